#pragma once
// The weapon upgrade popup over the weapon view: the weapon's stats with a preview of one more
// level or of the one-time super upgrade, and the page that performs either.

#include <string>
#include <vector>

#include "core/CacheObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "screens/growth/UI_EquipmentWeapon.h"

class ItemInstanceData;
class UI_Equipment_WeaponEnhance_Main;
class UI_Stat_EventHandler;

namespace ui {
class Button;
class Image;
class Label;
}  // namespace ui

// Gives Pf_Ui_Equipment_Upgrade_Popup and the weapon effect their trees.
void RegisterWeaponEnhanceTemplates();

class UI_Equipment_WeaponEnhance_BasePage : public CacheObject {
 public:
  static constexpr const char* kPrevLevelLabel = "Label_PrevLevel";
  static constexpr const char* kNextLevelLabel = "Label_NextLevel";
  static constexpr const char* kRequireIcon = "Image_RequireItem";
  static constexpr const char* kRequireCount = "Label_RequireCount";

  UI_Equipment_WeaponEnhance_Main* PARENT_HANDLER() const { return m_ParentHandler; }
  void PARENT_HANDLER(UI_Equipment_WeaponEnhance_Main* pParent) { m_ParentHandler = pParent; }

  virtual void Refresh() {}

  engine::Handle<ui::Label> m_PrevLevelLabel;
  engine::Handle<ui::Label> m_NextLevelLabel;
  engine::Handle<ui::Image> m_RequireItemIcon;
  engine::Handle<ui::Label> m_RequireItemCountLabel;

 protected:
  static engine::GameObject* BuildCommon(engine::GameObject& parent, const char* szName);
  // Awake may come after the popup first refreshes the page.
  virtual void _BindWidgets();
  void Awake() override { _BindWidgets(); }
  const ItemInstanceData* _Weapon() const;
  // Shows "MAX" with no cost, or the next level's cost.
  void _ShowMax(const std::string& strPrevLevel);
  void _ShowCost(const std::string& strPrevLevel, const std::string& strNextLevel, const std::string& strIconItem,
                 double dCount, bool bEnough);
  // The redraw every answer brings, success or not.
  void _AfterAnswer(bool bSetBonus);

  engine::Handle<ui::Button> m_ActionButton;

 private:
  UI_Equipment_WeaponEnhance_Main* m_ParentHandler = nullptr;
};

// One level per press, whatever the multiple-enhance option says.
class UI_Equipment_WeaponEnhance_EnhancePage : public UI_Equipment_WeaponEnhance_BasePage {
 public:
  static constexpr const char* kEnhanceDarkStoneLabel = "Label_EnhanceDarkStone";
  static constexpr const char* kDarkStoneLabel = "Label_DarkStone";
  static constexpr const char* kLevelUpButton = "Btn_LevelUp";

  static engine::GameObject* Build(engine::GameObject& parent, const char* szName);

  void Refresh() override;
  void OnClickLevelUp();

  // [0] enhanced dark stones, [1] dark stones.
  std::vector<engine::Handle<ui::Label>> m_arrMaterialCount;

 protected:
  void _BindWidgets() override;
};

// The one-time super upgrade, which raises the level cap to the super cost row's.
class UI_Equipment_WeaponEnhance_SuperPage : public UI_Equipment_WeaponEnhance_BasePage {
 public:
  static constexpr const char* kSuperStoneLabel = "Label_SuperStone";
  static constexpr const char* kUpgradeButton = "Btn_Upgrade";

  static engine::GameObject* Build(engine::GameObject& parent, const char* szName);

  void Refresh() override;
  void OnClickSuperUpgrade();

  engine::Handle<ui::Label> m_MaterialCountLabel;

 protected:
  void _BindWidgets() override;
};

class UI_Equipment_WeaponEnhance_Main : public CacheObject {
 public:
  static constexpr const char* kNameLabel = "Label_ItemName";
  static constexpr const char* kCellPosition = "CellPosition";
  static constexpr const char* kEffectPosition = "EffectPosition";
  static constexpr const char* kEquipStats = "EquipStats";
  static constexpr const char* kHaveStats = "HaveStats";
  static constexpr const char* kExitButton = "Btn_Exit";
  static constexpr const char* kEnhancePage = "Page_Enhance";
  static constexpr const char* kSuperPage = "Page_Super";
  // Tab buttons are named this followed by their index: 0 previews a level, 1 the super upgrade.
  static constexpr const char* kTabPrefix = "Tabs/Btn_Tab_";
  static constexpr int kStatRowCount = 2;
  static constexpr int kSuperTab = 1;

  static void BuildTemplate(engine::GameObject& root);

  // The page the current tab shows; the popup refreshes only that one.
  UI_Equipment_WeaponEnhance_BasePage* BASE_PAGE() const { return m_BasePage.Get(); }
  int TAB_INDEX() const { return m_nTabIndex; }
  // The weapon page the popup was opened from; it goes with that page.
  UI_Equipment_Page_Weapon* PARENT_HANDLER() const { return m_ParentHandler.Get(); }
  void PARENT_HANDLER(UI_Equipment_Page_Weapon* pPage) { m_ParentHandler = pPage; }
  const ItemInstanceData* ITEM_INSTANCE_DATA() const { return m_ItemInstanceData; }
  void ITEM_INSTANCE_DATA(const ItemInstanceData* pItem) { m_ItemInstanceData = pItem; }
  const engine::Prefab* CELL_TEMPLATE() const { return m_CellTemplate; }
  void CELL_TEMPLATE(const engine::Prefab* pTemplate) { m_CellTemplate = pTemplate; }

  void Refresh();
  void OnClickTab(int nIndex);
  void OnClickExit();
  void RunEffect();

  std::vector<engine::Handle<UI_Stat_EventHandler>> m_arrEquipStat;
  std::vector<engine::Handle<UI_Stat_EventHandler>> m_arrHaveStat;
  engine::Handle<ui::Label> m_ItemNameLabel;
  engine::Handle<engine::Transform> m_CellPosition;
  engine::Handle<engine::Transform> m_EffectPosition;
  engine::Handle<engine::Prefab> m_EffectTemplate;

 protected:
  void Awake() override;
  // Awake may come after the opener first refreshes the popup.
  void _BindWidgets();

 private:
  void _RefreshCell();
  void _RefreshStat();

  engine::Handle<UI_Equipment_WeaponEnhance_BasePage> m_BasePage;
  // Indexed by tab.
  std::vector<engine::Handle<UI_Equipment_WeaponEnhance_BasePage>> m_arrPage;
  int m_nTabIndex = kSuperTab;
  engine::Handle<UI_Equipment_Page_Weapon> m_ParentHandler;
  const ItemInstanceData* m_ItemInstanceData = nullptr;
  engine::Handle<engine::GameObject> m_Cell;
  const engine::Prefab* m_CellTemplate = nullptr;
};
