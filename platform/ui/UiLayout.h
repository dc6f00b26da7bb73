#pragma once
// A template's layout as data: per widget, named by its object path below the template's root,
// the box, tint, font size, alignment and sprite that replace the code's defaults. Laid out in the
// canvas reference resolution (1080 x 1920 portrait, y up). Read from JSON:
//   {"template":"Pf_Ui_Title","widgets":{"":{"anchorMin":[0,0],"anchorMax":[1,1]},
//    "Buttons/Guest":{"size":[600,140],"position":[0,-300],"color":"#3A7BD5","sprite":"btn_blue"},
//    "Buttons/Guest/Text":{"fontSize":44,"align":"center"}}}

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/ui/Graphic.h"

namespace ui {

// Every field left empty keeps what the template's code set.
struct stWidgetLayout {
  std::optional<engine::Vector2> m_vAnchorMin;
  std::optional<engine::Vector2> m_vAnchorMax;
  std::optional<engine::Vector2> m_vPivot;
  std::optional<engine::Vector2> m_vSize;      // the size delta, never negative
  std::optional<engine::Vector2> m_vPosition;  // the anchored position
  std::optional<engine::Color> m_color;        // the object's Graphic
  std::optional<float> m_fFontSize;            // the object's Label
  std::optional<eTextAlign> m_eAlign;          // the object's Label
  std::optional<std::string> m_strSprite;      // the object's Image
};

struct stUiLayout {
  // The template's layout name (see LayoutName).
  std::string m_strTemplate;
  // In file order; "" is the root itself.
  std::vector<std::pair<std::string, stWidgetLayout>> m_listWidgets;
};

// The name a template's layout goes by, in its file name and its "template" member: the template's
// name after its last '/' ("Title/Pf_Ui_Title" is laid out by Pf_Ui_Title.json).
std::string_view LayoutName(std::string_view strTemplate);

// False on anything but a well-formed layout: bad JSON, an unknown or repeated member or path, a
// value of the wrong type, a negative size or font size, a number that is not finite as a float.
// strError then names the path and the member; layout is left empty.
bool ParseUiLayout(std::string_view strJson, stUiLayout& layout, std::string& strError);

// Applies every entry to the tree under root. Every entry is checked first (its path names exactly
// one object, and the object has the component each member sets), and nothing changes unless all
// are good; strError then names the first bad path. Every box of the tree is then marked laid out.
bool ApplyUiLayout(engine::GameObject& root, const stUiLayout& layout, std::string& strError);

}  // namespace ui
