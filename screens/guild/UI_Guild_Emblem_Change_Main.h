/*
 * Declares the grid cell, the picker and the confirmation, which pass three table indexes (frame,
 * symbol, colour) from one to the next. Accessors come in pairs of the same name, where the form
 * with an argument sets and the form without one reads. Most setters only store a value, so the
 * caller fills an object first and then calls its Refresh to bring the screen up to date. Links
 * between the objects are engine handles that are tested on use, not owning pointers.
 */
#pragma once
// The emblem popups: the picker (Pf_Ui_Guild_Emblem_Change_Popup), a frame, a symbol and a
// colour on three tabs with a live preview, and its confirmation
// (Pf_Ui_Guild_Emblem_Change_Ok_Popup). They serve the player's own guild, where the change is
// paid, and the guild being founded, where the community server's INVALID_GUILD answer hands the
// choice to the make page.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/CacheObject.h"
#include "core/PacketTypes.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/json/Json.h"

// The cell comes before the picker and refers to it, so the name is needed early.
class UI_Guild_Emblem_Change_Main;

namespace ui {
class Button;
class Image;
class Label;
}  // namespace ui

// Also the tab indexes of the emblem popup.
enum class eEmblemGridItemMode : int32_t { FRAME = 0, SYMBOL = 1, COLOR = 2 };

// One selectable entry of the picker's grid. It is pooled and reused across tabs, so its owner
// must set all of its values again before each Refresh.
class UI_Guild_Emblem_GridItem : public CacheObject {
 public:
  // Serves both to register the template and to look up its prefab, so the two cannot drift apart.
  static constexpr const char* kTemplateName = "Pf_Ui_Guild_Emblem_GridItem";
  static void BuildTemplate(engine::GameObject& root);

  UI_Guild_Emblem_Change_Main* PARENT_HANDLER() const { return m_Parent.Get(); }
  void PARENT_HANDLER(UI_Guild_Emblem_Change_Main* pParent);
  // Decides which image the cell shows and which of the picker's three choices a click changes.
  eEmblemGridItemMode MODE() const { return m_eMode; }
  void MODE(eEmblemGridItemMode eMode) { m_eMode = eMode; }
  // The key of the row in the guild tables, not the cell's position in the grid.
  int32_t INDEX() const { return m_nIndex; }
  void INDEX(int32_t nIndex) { m_nIndex = nIndex; }
  const std::string& ICON_NAME() const { return m_strIconName; }
  void ICON_NAME(std::string strIconName) { m_strIconName = std::move(strIconName); }
  engine::Color IMAGE_COLOR() const { return m_ImageColor; }
  void IMAGE_COLOR(engine::Color color) { m_ImageColor = color; }
  bool SELECT_ITEM() const { return m_bSelect; }
  // Shows or hides the select mark.
  void SELECT_ITEM(bool bSelect);

  void Refresh();
  void OnClickItem();

  engine::Handle<ui::Image> m_IconImage;
  engine::Handle<ui::Image> m_ColorImage;
  engine::Handle<engine::GameObject> m_SelectObject;

 private:
  // Tested on each click; without a picker the click has no effect.
  engine::Handle<UI_Guild_Emblem_Change_Main> m_Parent;
  eEmblemGridItemMode m_eMode = eEmblemGridItemMode::FRAME;
  int32_t m_nIndex = 0;
  std::string m_strIconName;
  // Drawn only in COLOR mode.
  engine::Color m_ImageColor{1, 1, 1, 1};
  bool m_bSelect = false;
};

// The picker. It keeps the current choice apart from the starting point, and the difference
// between the two decides whether Apply is enabled.
class UI_Guild_Emblem_Change_Main : public CacheObject {
 public:
  // Must match the number of eEmblemGridItemMode values: it sizes the tab arrays and bounds
  // OnClickTab.
  static constexpr int32_t kTabCount = 3;
  static void BuildTemplate(engine::GameObject& root);
  // Registers both popups and the cell.
  static void RegisterTemplate();

  int32_t DEFAULT_FRAME_INDEX() const { return m_nDefaultFrameIndex; }
  // Values set before the first Refresh after enabling become part of the starting point; set
  // later, they count as a change.
  void DEFAULT_FRAME_INDEX(int32_t nIndex) { m_nDefaultFrameIndex = nIndex; }
  int32_t DEFAULT_SYMBOL_INDEX() const { return m_nDefaultSymbolIndex; }
  void DEFAULT_SYMBOL_INDEX(int32_t nIndex) { m_nDefaultSymbolIndex = nIndex; }
  int32_t DEFAULT_COLOR_INDEX() const { return m_nDefaultColorIndex; }
  void DEFAULT_COLOR_INDEX(int32_t nIndex) { m_nDefaultColorIndex = nIndex; }
  // The next refresh takes the current choice as its starting point.
  void INIT(bool bInit) { m_bInit = bInit; }
  int32_t SELECT_INDEX() const { return m_nSelectIndex; }
  const std::vector<engine::Handle<UI_Guild_Emblem_GridItem>>& LIST_GRID_ITEM() const { return m_listGridItem; }

  void Refresh();
  void SelectIndex(eEmblemGridItemMode eMode, int32_t nIndex);
  void OnClickTab(int32_t nIndex);
  void OnClickApply();
  void OnClickExit();

  // Both arrays are indexed by tab number, so entry 2 belongs to the colour tab.
  std::array<engine::Handle<engine::GameObject>, kTabCount> m_arrTabOn;
  std::array<engine::Handle<engine::GameObject>, kTabCount> m_arrTabOff;
  engine::Handle<engine::GameObject> m_GridParent;
  engine::Handle<ui::Image> m_FrameImage;
  engine::Handle<ui::Image> m_SymbolImage;
  engine::Handle<ui::Button> m_ApplyButton;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void _RefreshTab();
  void _RefreshPreview();
  void _RefreshGridItem();
  void _RefreshSelect();
  void _RefreshApply();
  void _ReleaseGridItem();
  int32_t _TabIndex(eEmblemGridItemMode eMode) const;

  // The current choice, one index for each mode; it stays at 1 until a caller or a click sets it.
  int32_t m_nDefaultFrameIndex = 1;
  int32_t m_nDefaultSymbolIndex = 1;
  int32_t m_nDefaultColorIndex = 1;
  // Works once: Refresh clears it after taking the starting point.
  bool m_bInit = false;
  // The starting point that _RefreshApply compares the choice with; only Refresh writes it.
  int32_t m_LastFrameIndex = 1;
  int32_t m_LastSymbolIndex = 1;
  int32_t m_LastColorIndex = 1;
  // The open tab, starting at FRAME. Enabling the popup does not reset it.
  int32_t m_nSelectIndex = 0;
  // The cells on show, in slot order; its size gives the slot of the next cell.
  std::vector<engine::Handle<UI_Guild_Emblem_GridItem>> m_listGridItem;
};

// The confirmation. It holds its own copies of the indexes, so it can still send them when the
// picker is gone.
class UI_Guild_Emblem_Change_Ok_Main : public CacheObject {
 public:
  static void BuildTemplate(engine::GameObject& root);

  int32_t FRAME_INDEX() const { return m_nFrameIndex; }
  void FRAME_INDEX(int32_t nIndex) { m_nFrameIndex = nIndex; }
  int32_t SYMBOL_INDEX() const { return m_nSymbolIndex; }
  void SYMBOL_INDEX(int32_t nIndex) { m_nSymbolIndex = nIndex; }
  int32_t COLOR_INDEX() const { return m_nColorIndex; }
  void COLOR_INDEX(int32_t nIndex) { m_nColorIndex = nIndex; }
  UI_Guild_Emblem_Change_Main* PARENT_HANDLER() const { return m_Parent.Get(); }
  void PARENT_HANDLER(UI_Guild_Emblem_Change_Main* pParent);

  // Call it after the indexes have been set, since it draws the emblem from them.
  void Refresh();
  void OnClickChange();
  void OnClickExit();

  engine::Handle<ui::Image> m_FrameImage;
  engine::Handle<ui::Image> m_SymbolImage;
  engine::Handle<ui::Label> m_TitleLabel;
  engine::Handle<ui::Label> m_TextLabel;
  engine::Handle<ui::Button> m_ChangeButton;
  engine::Handle<ui::Label> m_ChangeLabel;

 protected:
  void Awake() override;

 private:
  void _OnReceivedEmblemChange(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& body);

  int32_t m_nFrameIndex = 1;
  int32_t m_nSymbolIndex = 1;
  int32_t m_nColorIndex = 1;
  // Used on the answer to refresh or close the picker; it may be empty by then.
  engine::Handle<UI_Guild_Emblem_Change_Main> m_Parent;
};
