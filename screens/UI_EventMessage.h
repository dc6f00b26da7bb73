#pragma once
// The event messages over a battle: one short line per obtained item or tomb, shown for a few
// seconds of real time and then faded out and removed, each line on its own timer.

#include <cstdint>
#include <functional>
#include <string>

#include "core/CacheObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"

class BaseItemTemplate;
class TombTemplateData;

namespace ui {
class CanvasGroup;
class Image;
class Label;
class LayoutGroup;
}  // namespace ui

enum class eEventMessageGridType : int32_t {
  ITEM = 0,
  TOMB = 1,
};

class UI_EventMessage_GridItem : public CacheObject {
 public:
  // The line template in the "ui" bundle and its parts.
  static constexpr const char* kTemplateName = "Pf_Ui_EventMessage_GridItem";
  static constexpr const char* kIconImage = "Image_Icon";
  static constexpr const char* kMessageLabel = "Label_Message";
  static constexpr const char* kTombIcon = "Ui_Icon_Item_Map";
  static constexpr const char* kItemGetKey = "STRING_EVENT_MESSAGE_ITEM_GET";
  static constexpr const char* kTombGetKey = "STRING_EVENT_MESSAGE_TOMB_GET";
  static constexpr float kDestroyDelay = 0.2f;

  static void BuildTemplate(engine::GameObject& root);

  const TombTemplateData* TOMB_TEMPLATE() const { return m_TombTemplateData; }
  void TOMB_TEMPLATE(const TombTemplateData* pTomb) {
    m_TombTemplateData = pTomb;
    m_eventMessageGridType = eEventMessageGridType::TOMB;
  }
  const BaseItemTemplate* ITEM_TEMPLATE() const { return m_ItemTemplate; }
  void ITEM_TEMPLATE(const BaseItemTemplate* pItem) {
    m_ItemTemplate = pItem;
    m_eventMessageGridType = eEventMessageGridType::ITEM;
  }
  double ITEM_COUNT() const { return m_ItemCount; }
  void ITEM_COUNT(double dCount) { m_ItemCount = dCount; }
  eEventMessageGridType GRID_TYPE() const { return m_eventMessageGridType; }

  // Icon and text by the line's type; nothing without the template of that type.
  void Refresh();
  // Shows the line for m_WaitTime seconds, fades it over m_FadeOutTime seconds and destroys it
  // kDestroyDelay seconds after it reached nothing, all in real time.
  void StartFadeOutAndDestroy();

  engine::Handle<ui::Image> m_ItemIconImage;
  engine::Handle<ui::Label> m_ItemMessageLabel;
  engine::Handle<ui::CanvasGroup> m_CanvasGroup;
  float m_WaitTime = 3.f;
  float m_FadeOutTime = 3.f;

 protected:
  void Awake() override;

 private:
  engine::Routine _FadeOutAndDestroy();
  void _SetIcon(const std::string& strIconName);

  const TombTemplateData* m_TombTemplateData = nullptr;
  const BaseItemTemplate* m_ItemTemplate = nullptr;
  double m_ItemCount = 0;
  eEventMessageGridType m_eventMessageGridType = eEventMessageGridType::ITEM;
};

// The component of the Pf_Ui_EventMessage screen, made in advance on layer 3 by the stage state.
class UI_EventMessage_Main : public CacheObject {
 public:
  static constexpr const char* kLayoutGroup = "Grid_Message";

  // The screen's template; its line template is taken from the "ui" bundle when that is loaded.
  static void BuildTemplate(engine::GameObject& root);
  // Registers the screen and line templates (replacing the screen manager's plain screen).
  static void RegisterTemplate();

  // Each adds one line under the layout group; without a line template or a layout group nothing
  // happens.
  void AddNewItem(const TombTemplateData* pTomb);
  void AddNewItem(const BaseItemTemplate* pItem, double dCount);
  // A line for the obtained tomb or item on the Pf_Ui_EventMessage screen; nothing while that
  // screen is not made or carries no UI_EventMessage_Main.
  static void AddEventMessage(const TombTemplateData* pTomb);
  static void AddEventMessage(const BaseItemTemplate* pItem, double dCount);

  engine::Handle<ui::LayoutGroup> m_layoutGroup;
  engine::Handle<engine::Prefab> m_prefabGridItem;

 protected:
  void Awake() override;

 private:
  // The new line, or null when none could be made or it carries no line component.
  UI_EventMessage_GridItem* _MakeLine();
};
