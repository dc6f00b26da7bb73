#pragma once
// The weapon tab of the hero growth screen: one cell per weapon of the hero's weapon table, the
// two dark-stone stocks, and the set bonus rows the weapon view lists.

#include <string>
#include <vector>

#include "core/CacheObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "screens/growth/UI_Equipment.h"

class BaseItemTemplate;
class CharacterInstanceData;
class ItemInstanceData;
class UI_Equipment_WeaponPopup;
struct stSetItemInfo;
struct stSetItemStat;

namespace ui {
class Image;
class Label;
class Toggle;
class ToggleGroup;
}  // namespace ui

// Gives the weapon cells their templates.
void RegisterEquipmentWeaponTemplates();

// One bonus row of a weapon set: its name with the weapons it needs, and its value or "???".
class UI_Equipment_SetStat : public CacheObject {
 public:
  static constexpr const char* kNameLabel = "Label_StatName";
  static constexpr const char* kValueLabel = "Label_StatValue";

  static engine::GameObject* Build(engine::GameObject& parent, const char* szName);

  void Refresh(const stSetItemStat& stat, stSetItemInfo info);

  engine::Handle<ui::Label> m_NameLabel;
  engine::Handle<ui::Label> m_ValueLabel;

 protected:
  void Awake() override;
  // Awake may come after a parent screen first refreshes the widget.
  void _BindWidgets();
};

class UI_Equipment_Page_Weapon;

// One weapon: the owned copies against the next level's cost, its level and its marks.
class UI_Equipment_WeaponGridItem : public CacheObject {
 public:
  // Cell templates are named this followed by the weapon rank (1 to kRankCount).
  static constexpr const char* kTemplatePrefix = "Pf_Ui_Equipment_WeaponGridItem_";
  static constexpr int kRankCount = 8;
  static constexpr const char* kCountBar = "Bar/Fill";
  static constexpr const char* kReadyMark = "Mark_Ready";
  static constexpr const char* kIcon = "Image_Icon";
  static constexpr const char* kEquipMark = "Mark_Equip";
  static constexpr const char* kCountLabel = "Label_Count";
  static constexpr const char* kLevelLabel = "Label_ItemLevel";
  static constexpr const char* kOwnedOnly = "Owned";
  static constexpr const char* kNotOwnedOnly = "NotOwned";
  static constexpr const char* kAddCountLabel = "Label_AddCount";
  static constexpr const char* kSuperMark = "Mark_Super";
  static constexpr const char* kDetailButton = "Btn_DetailView";

  static std::string TemplateName(int nRank) { return kTemplatePrefix + std::to_string(nRank); }
  static void BuildTemplate(engine::GameObject& root);

  CharacterInstanceData* CHAR_INSTANCE_DATA() const { return m_CharInstanceData; }
  void CHAR_INSTANCE_DATA(CharacterInstanceData* pRecord) { m_CharInstanceData = pRecord; }
  // The owned record of the cell's weapon, looked up on first use; null while not owned.
  const ItemInstanceData* ITEM_INSTANCE_DATA();
  void ITEM_INSTANCE_DATA(const ItemInstanceData* pItem) { m_ItemInstanceData = pItem; }
  const BaseItemTemplate* EQUIP_ITEM_TEMPLATE() const { return m_EquipItemTemplate; }
  UI_Equipment_Page_Weapon* PARENT_HANDLER() const { return m_ParentHandler; }
  void PARENT_HANDLER(UI_Equipment_Page_Weapon* pPage) { m_ParentHandler = pPage; }
  double ADD_COUNT() const { return m_dAddCount; }
  void ADD_COUNT(double dCount) { m_dAddCount = dCount; }

  void Set(const BaseItemTemplate* pTemplate, bool bEquip, ui::ToggleGroup* pGroup, bool bToggleOff,
           bool bDetailViewButton);
  void Refresh(bool bEquip);
  void OnValueChange(bool bOn);
  void OnClickDetailView();

  engine::Handle<ui::Image> m_CountBar;
  engine::Handle<engine::GameObject> m_ReadyMark;
  engine::Handle<ui::Image> m_Icon;
  engine::Handle<engine::GameObject> m_EquipMark;
  engine::Handle<ui::Label> m_CountLabel;
  engine::Handle<ui::Label> m_LevelLabel;
  engine::Handle<ui::Toggle> m_Toggle;
  std::vector<engine::Handle<engine::GameObject>> m_arrNotHaveDisable;
  std::vector<engine::Handle<engine::GameObject>> m_arrNotHaveEnable;
  engine::Handle<ui::Label> m_AddCountLabel;
  engine::Handle<engine::GameObject> m_SuperMark;
  engine::Handle<engine::GameObject> m_DetailButton;

 protected:
  void Awake() override;
  // Awake may come after a parent screen first refreshes the widget.
  void _BindWidgets();

 private:
  CharacterInstanceData* m_CharInstanceData = nullptr;
  const ItemInstanceData* m_ItemInstanceData = nullptr;
  const BaseItemTemplate* m_EquipItemTemplate = nullptr;
  UI_Equipment_Page_Weapon* m_ParentHandler = nullptr;
  double m_dAddCount = 0;
  bool m_bDetailView = false;
};

// The weapon tab: the hero's weapons as cells and the dark-stone stocks.
class UI_Equipment_Page_Weapon : public UI_Equipment_BasePage {
 public:
  static constexpr const char* kGrid = "Grid";
  static constexpr const char* kEnhanceDarkStoneLabel = "Label_EnhanceDarkStone";
  static constexpr const char* kDarkStoneLabel = "Label_DarkStone";
  static constexpr const char* kPopup = "WeaponPopup";

  static engine::GameObject* Build(engine::GameObject& parent, const char* szName);

  void RefreshPage() override;
  void ClearPage() override;
  void OpenWeaponPopup(CharacterInstanceData* pRecord, const ItemInstanceData* pItem);
  void RefreshGridItem();
  void RefreshGridItem(const ItemInstanceData* pItem);
  void RefreshDarkStoneCount();

  const std::vector<engine::Handle<UI_Equipment_WeaponGridItem>>& CELLS() const { return m_listCell; }

  std::vector<engine::Handle<engine::Prefab>> m_arrWeaponGridItem;
  engine::Handle<engine::Transform> m_Grid;
  engine::Handle<ui::ToggleGroup> m_ToggleGroup;
  engine::Handle<UI_Equipment_WeaponPopup> m_WeaponPopup;
  engine::Handle<ui::Label> m_EnhanceDarkStoneLabel;
  engine::Handle<ui::Label> m_DarkStoneLabel;

 protected:
  void Awake() override;
  // Awake may come after the screen first refreshes the page.
  void _BindWidgets();

 private:
  const BaseItemTemplate* _EquippedTemplate() const;
  const engine::Prefab* _CellTemplateOf(const BaseItemTemplate* pTemplate) const;

  std::vector<engine::Handle<UI_Equipment_WeaponGridItem>> m_listCell;
};
