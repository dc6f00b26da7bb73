#pragma once
// The reward result popups: they take an answer's drawn results, sort them into panels and reveal
// them one cell after another, in pages; the player can speed the reveal up and leave only once it
// has finished.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/RegisteredInterface.h"
#include "core/ui/UI_DeferredPopups.h"
#include "data/RewardPackageManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/json/Json.h"

class BaseItemTemplate;
class UI_Reward_Wealth_GridItem;

namespace ui {
class Label;
class LayoutGroup;
}  // namespace ui

// The weapon cell of the growth screens, which are not written yet. Registered through
// RegisteredInterface; without one a cell that carries a UI_Reward_Wealth_GridItem shows the
// weapon's icon and count.
class IRewardWeaponCellBinder {
 public:
  virtual ~IRewardWeaponCellBinder() = default;
  // Binds a cell made from a weapon cell template: no parent screen, no character, the drawn count
  // as its added count, the template not equipped, no toggle group, toggle usable, no detail button.
  virtual void BindWeaponCell(engine::GameObject& cell, const BaseItemTemplate& weapon, double dAddCount) = 0;
};

// Parts both popups' templates share.
struct stRewardPopupParts {
  static constexpr const char* kPageCountLabel = "Label_PageCount";
  static constexpr const char* kLeftButton = "Btn_Left";
  static constexpr const char* kRightButton = "Btn_Right";
  static constexpr const char* kWeaponPanel = "Panel_Weapon";
  static constexpr const char* kWeaponLayout = "Panel_Weapon/Grid_Weapon";
  static constexpr const char* kWealthPanel = "Panel_Wealth";
  static constexpr const char* kWealthLayout = "Panel_Wealth/Grid_Wealth";
  static constexpr const char* kSkipButton = "Btn_Skip";
  static constexpr const char* kExitButton = "Btn_Exit";
  // Weapon cell templates are named this followed by the weapon rank (1 to kWeaponRankCount).
  static constexpr const char* kWeaponCellTemplate = "Pf_Ui_Reward_WeaponGridItem_";
  static constexpr int kWeaponRankCount = 8;
};

// What both popups share: cells in numbered pages under one layout, the page label, the arrows
// shown once the reveal has finished, the skip button and the exit.
template <class TBase, class TCellHandle>
class UI_RewardPagedPopup : public TBase {
 public:
  void OnClickSkip();
  void OnClickPrev();
  void OnClickNext();
  void OnClickExit();
  void NextPage();
  void PrevPage();
  bool COMPLETE() const { return m_bComplete; }
  int CURRENT_PAGE() const { return m_nCurrentPage; }

  engine::Handle<ui::Label> m_PageCountLabel;
  engine::Handle<engine::GameObject> m_leftObject;
  engine::Handle<engine::GameObject> m_rightObject;
  engine::Handle<engine::GameObject> m_SkipButtonObject;

 protected:
  // The layout the current page's cells stand in.
  virtual const engine::Handle<ui::LayoutGroup>& _PageLayout() const = 0;
  // Finds the shared parts not given yet and binds the four buttons.
  void _BindPageParts();
  // Page 1, no arrows: a reveal begins.
  void _BeginReveal();
  // The arrows and the exit unlock.
  void _EndReveal();
  void _RefreshPageNumber();
  void _RefreshArrowButton();

  std::map<int, std::vector<TCellHandle>> m_dicPage;
  bool m_bComplete = false;
  int m_nCurrentPage = 1;
  bool m_bAnimationSkip = false;

 private:
  void _MovePage(int nStep);
};

// Screens 53 Pf_Ui_Reward_ResultPopup and 54 Pf_Ui_Reward_Big_ResultPopup, and the result part of
// the chest-opening popup: weapons in a paged panel, everything else in a second panel.
class UI_Chest_ResultPopup : public UI_RewardPagedPopup<UI_Chest_ResultPopupBase, engine::Handle<engine::GameObject>> {
 public:
  static constexpr int kWeaponPageSize = 14;

  static void BuildTemplate(engine::GameObject& root);
  // The same view; not stacked, it is the part of another popup and closes with it.
  static void BuildView(engine::GameObject& root, bool bStacked);
  // Registers screens 53 and 54, the wealth cell and a plain weapon cell per rank (the weapon
  // cells only where nothing was registered yet).
  static void RegisterTemplate();

  const json::NodePtr& ARR_REWARD_ITEM() const { return m_arrRewardItem; }
  void ARR_REWARD_ITEM(json::NodePtr arrRewardItem) { m_arrRewardItem = std::move(arrRewardItem); }

  void RunAnimation() override;
  void ClearData();
  const std::map<int, std::vector<engine::Handle<engine::GameObject>>>& WEAPON_PAGES() const { return m_dicPage; }
  const std::vector<engine::Handle<UI_Reward_Wealth_GridItem>>& WEALTH_CELLS() const { return m_listWealthGridItem; }
  const std::vector<stItemPackageInstance>& LIST_WEAPON() const { return m_listWeapon; }
  const std::vector<stItemPackageInstance>& LIST_WEALTH() const { return m_listWealth; }

  engine::Handle<engine::Prefab> m_prefabWealthGridItem;
  // By weapon rank: index rank − 1, ranks below 1 at index 0.
  std::vector<engine::Handle<engine::Prefab>> m_arrPrefabWeaponGridItem;
  engine::Handle<ui::LayoutGroup> m_weaponLayoutGroup;
  engine::Handle<ui::LayoutGroup> m_wealthLayoutGroup;
  engine::Handle<engine::GameObject> m_WeaponPanelObject;
  engine::Handle<engine::GameObject> m_WealthPanelObject;
  bool m_bWeaponPage = true;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  const engine::Handle<ui::LayoutGroup>& _PageLayout() const override { return m_weaponLayoutGroup; }

 private:
  engine::Routine _RunAnimation();
  engine::Routine _RunWeapon();
  engine::Routine _RunWealth();
  void _DestroyCells();

  std::vector<engine::Handle<UI_Reward_Wealth_GridItem>> m_listWealthGridItem;
  std::vector<stItemPackageInstance> m_listWeapon;
  std::vector<stItemPackageInstance> m_listWealth;
  std::vector<std::string> listIcon;
  bool m_bWeaponRunning = false;
  bool m_bWealthRunning = false;
};

// Screen 55 Pf_Ui_Reward_Big_ItemPopup: everything but weapons and characters, in pages.
class UI_Chest_Item_ResultPopup
    : public UI_RewardPagedPopup<UI_Chest_Item_ResultPopupBase, engine::Handle<UI_Reward_Wealth_GridItem>> {
 public:
  static constexpr int kPageSize = 27;
  static constexpr float kSkipButtonDelay = 0.3f;

  static void BuildTemplate(engine::GameObject& root);
  // Registers screen 55 and the wealth cell.
  static void RegisterTemplate();

  const json::NodePtr& ARR_REWARD_ITEM() const { return m_arrRewardItem; }
  void ARR_REWARD_ITEM(json::NodePtr arrRewardItem) { m_arrRewardItem = std::move(arrRewardItem); }

  void RunAnimation() override;
  void ClearData();
  const std::map<int, std::vector<engine::Handle<UI_Reward_Wealth_GridItem>>>& WEALTH_PAGES() const {
    return m_dicPage;
  }
  const std::vector<stItemPackageInstance>& LIST_WEALTH() const { return m_listWealth; }

  engine::Handle<engine::Prefab> m_prefabWealthGridItem;
  engine::Handle<ui::LayoutGroup> m_wealthLayoutGroup;
  engine::Handle<engine::GameObject> m_WealthPanelObject;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  const engine::Handle<ui::LayoutGroup>& _PageLayout() const override { return m_wealthLayoutGroup; }

 private:
  engine::Routine _RunAnimation();
  engine::Routine _RunWealth();
  engine::Routine _RunButton();
  void _DestroyCells();

  std::vector<stItemPackageInstance> m_listWealth;
  std::vector<std::string> listIcon;
  int nTotalCount = 0;
  bool m_bWealthRunning = false;
};
