#pragma once
// Making weapons together: the weapon popup (Pf_Ui_Guild_Weapon_Popup) with the player's own
// chests and offers on one page and the chests the player may support on the other, its rows, the
// paid offer refresh and the reward popup after a select or a support. The rows read the client
// guild model each time they refresh and send the four chest requests; the community server keeps
// every limit and timer.

#include <array>
#include <cstdint>
#include <vector>

#include "core/CacheObject.h"
#include "core/PacketTypes.h"
#include "core/ui/UI_DeferredPopups.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Routine.h"
#include "platform/json/Json.h"

class GuildChestInstanceData;
class UI_Equipment_WeaponGridItem;
class UI_Guild_Weapon_GridItem;
class UI_Reward_Wealth_GridItem;
struct stItemPackageInfo;

namespace ui {
class Button;
class Image;
class Label;
}  // namespace ui

// Every template this file builds.
void RegisterGuildWeaponTemplates();

enum class eGuildWeaponGridStatus : int32_t { SUPPORT = 0, SELECT = 1, RECV = 2, WAIT = 3 };

class UI_Guild_Weapon_Page : public CacheObject {
 public:
  // One weapon cell template per weapon rank, rank 1 first.
  static constexpr int kCellTemplateCount = 8;

  virtual void Refresh() {}
  const std::vector<engine::Handle<UI_Guild_Weapon_GridItem>>& LIST_GRID_ITEM() const { return m_listGridItem; }
  // The offered weapon of an entry index of the chest loot table; null without one.
  static const stItemPackageInfo* OfferedWeapon(int32_t nIndex);

  std::array<engine::Handle<engine::Prefab>, kCellTemplateCount> m_arrWeaponCellTemplate;
  engine::Handle<engine::Prefab> m_GridItemTemplate;
  engine::Handle<engine::GameObject> m_gridLayoutTransform;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void _ClearGridItem();
  // A row of the offered weapon, for the chest when one is given (an offer of the player's own
  // otherwise); nothing without an offered weapon.
  void _AddGridItem(const stItemPackageInfo* pWeapon, const GuildChestInstanceData* pChest);

  std::vector<engine::Handle<UI_Guild_Weapon_GridItem>> m_listGridItem;
};

class UI_Guild_Weapon_RequestPage : public UI_Guild_Weapon_Page {
 public:
  void Refresh() override;
  void OnClickRefresh();

  engine::Handle<ui::Label> m_DailyOpenCountLabel;
  engine::Handle<ui::Label> m_RefreshTimeLabel;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine _RefreshTimeRoutine();
  engine::RoutineHandle m_TimeRoutine;
};

class UI_Guild_Weapon_SupportPage : public UI_Guild_Weapon_Page {
 public:
  void Refresh() override;

  engine::Handle<ui::Label> m_DailyTouchCountLabel;
  engine::Handle<ui::Label> m_SupportTimeLabel;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine _SupportTimeRoutine();
  engine::RoutineHandle m_TimeRoutine;
};

class UI_Guild_Weapon_GridItem : public CacheObject {
 public:
  static constexpr const char* kTemplateName = "Pf_Ui_Guild_Weapon_GridItem";
  static void BuildTemplate(engine::GameObject& root);

  void WEAPON_CELL_TEMPLATE(engine::Prefab* pTemplate) { m_WeaponCellTemplate = pTemplate; }
  const stItemPackageInfo* ITEM_PACKAGE_INFO() const { return m_pItemPackageInfo; }
  void ITEM_PACKAGE_INFO(const stItemPackageInfo* pInfo) { m_pItemPackageInfo = pInfo; }
  // The chest is looked up in the guild model by its id each time: an answer may take it away
  // while the row is shown. Null for an offer.
  const GuildChestInstanceData* CHEST_INSTANCE_DATA() const;
  void CHEST_INSTANCE_DATA(const GuildChestInstanceData* pChest);
  UI_Guild_Weapon_Page* PARENT_HANDLER() const { return m_Parent.Get(); }
  void PARENT_HANDLER(UI_Guild_Weapon_Page* pParent) { m_Parent = pParent; }
  eGuildWeaponGridStatus GRID_STATUS() const { return m_gridStatus; }
  UI_Equipment_WeaponGridItem* WEAPON_CELL() const { return m_WeaponCell.Get(); }

  void Run();
  void Refresh();
  // The row's inputs forgotten and its weapon cell destroyed, before it goes back to the pool.
  void Clear();
  void OnClickSelect();
  void OnClickSupport();
  void OnClickOpen();

  engine::Handle<ui::Label> m_ItemNameLabel;
  engine::Handle<ui::Label> m_ItemTypeLabel;
  engine::Handle<ui::Label> m_OwnerLabel;
  engine::Handle<ui::Label> m_SupporterLabel;
  engine::Handle<ui::Label> m_TimeLabel;
  engine::Handle<engine::GameObject> m_NickNameObject;
  engine::Handle<engine::GameObject> m_SupportObject;
  engine::Handle<engine::GameObject> m_SelectObject;
  engine::Handle<engine::GameObject> m_RecvObject;
  engine::Handle<engine::GameObject> m_WaitObject;
  engine::Handle<ui::Button> m_SupportButton;
  engine::Handle<ui::Button> m_SelectButton;
  engine::Handle<ui::Button> m_RecvButton;
  engine::Handle<engine::Transform> m_ItemGridPosition;

 protected:
  void OnDisable() override;

 private:
  engine::Routine _RefreshRoutine();
  void _ShowOnly(const engine::Handle<engine::GameObject>& hShown);
  void _RefreshOffer();
  void _RefreshChest(const GuildChestInstanceData& chest);
  void _OnReceivedPoints(int32_t nMode, ePacketResult eResult, const json::NodePtr& body);

  engine::Handle<engine::Prefab> m_WeaponCellTemplate;
  const stItemPackageInfo* m_pItemPackageInfo = nullptr;
  int64_t m_lChestID = 0;
  engine::Handle<UI_Guild_Weapon_Page> m_Parent;
  engine::Handle<UI_Equipment_WeaponGridItem> m_WeaponCell;
  eGuildWeaponGridStatus m_gridStatus = eGuildWeaponGridStatus::SELECT;
  engine::RoutineHandle m_Routine;
};

class UI_Guild_Weapon_Main : public CacheObject {
 public:
  static constexpr int kTabCount = 2;
  static constexpr int kRequestTab = 0;
  static constexpr int kSupportTab = 1;
  static void BuildTemplate(engine::GameObject& root);

  int CURRENT_TAB_INDEX() const { return m_nCurrentTabIndex; }
  UI_Guild_Weapon_Page* PAGE(int nIndex) const;
  void Refresh();
  void OnClickTab(int nIndex);
  void OnClickExit();

  std::array<engine::Handle<engine::GameObject>, kTabCount> m_arrTabOn;
  std::array<engine::Handle<engine::GameObject>, kTabCount> m_arrTabOff;
  std::array<engine::Handle<UI_Guild_Weapon_Page>, kTabCount> m_arrWeaponPage;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  int m_nCurrentTabIndex = kRequestTab;
};

class UI_Guild_Weapon_Refresh_Main : public CacheObject {
 public:
  static void BuildTemplate(engine::GameObject& root);

  void Refresh();
  void OnClickRefresh();
  void OnClickExit();

  engine::Handle<ui::Label> m_RefreshCountLabel;
  engine::Handle<ui::Label> m_CostLabel;
  engine::Handle<ui::Image> m_CostIcon;
  engine::Handle<ui::Button> m_RefreshButton;

 protected:
  void Awake() override;
  void OnEnable() override;
};

enum class eWeaponRewardPopupMode : int32_t { MAKE_WEAPON = 0, SUPPORT_WEAPON = 1 };

// The screen framework hands the queued mode and rewards to the base's SetMode.
class UI_Guild_WeaponReward_Popup : public UI_Guild_WeaponReward_Main {
 public:
  static void BuildTemplate(engine::GameObject& root);

  void SetMode(int nMode, json::NodePtr arrReward) override;
  eWeaponRewardPopupMode WEAPON_REWARD_POPUP_MODE() const { return m_weaponRewardPopupMode; }
  const std::vector<engine::Handle<UI_Reward_Wealth_GridItem>>& LIST_GRID_ITEM() const { return m_listGridItem; }
  void Refresh();
  void OnClickExit();

  engine::Handle<ui::Label> m_TitleLabel;
  engine::Handle<ui::Label> m_DescLabel;
  engine::Handle<engine::Prefab> m_GridItemTemplate;
  engine::Handle<engine::GameObject> m_GridParent;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  eWeaponRewardPopupMode m_weaponRewardPopupMode = eWeaponRewardPopupMode::MAKE_WEAPON;
  std::vector<engine::Handle<UI_Reward_Wealth_GridItem>> m_listGridItem;
};

// The weapon list popup's component: it has no behaviour of its own.
class UI_Guild_Weapon_List_Main : public CacheObject {
 public:
  static void BuildTemplate(engine::GameObject& root);
};
