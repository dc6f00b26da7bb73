#pragma once
// The prize wheel: spends the active wheel's tickets, turns to the slice of the first prize won and
// then lists every prize in a reward popup.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/CacheObject.h"
#include "core/PacketTypes.h"
#include "data/RewardPackageManager.h"
#include "platform/engine/Object.h"
#include "platform/json/Json.h"
#include "shop/RouletteTemplateManager.h"

class ItemPackageTemplate;
class UI_Reward_Wealth_GridItem;
namespace engine {
class Prefab;
}
namespace ui {
class Button;
class Image;
class Label;
class RotateTween;
}  // namespace ui

// One slice of the wheel: the prize of one package entry.
class UI_Roulette_RewardItem_Handler : public CacheObject {
 public:
  const stItemPackageInfo* PACKAGE_INFO() const { return m_pPackageInfo; }
  void PACKAGE_INFO(const stItemPackageInfo* pInfo) { m_pPackageInfo = pInfo; }

  void Refresh();
  void SelectPie();
  // The entry gives exactly this prize: its key and its largest count.
  bool Check(const std::string& strKey, double dCount) const;
  // The entry gives this key at some count.
  bool CheckKey(const std::string& strKey) const;

  engine::Handle<ui::Image> m_IconImage;
  engine::Handle<ui::Label> m_ItemCountLabel;
  engine::Handle<engine::GameObject> m_SelectObject;

 private:
  const stItemPackageInfo* m_pPackageInfo = nullptr;
};

// Screen Pf_Ui_Attendance_Wheel_Popup (any wheel's PREFAB carries this component).
class UI_Roulette_Main : public CacheObject {
 public:
  static constexpr float kSliceDegrees = 45.f;
  static void BuildTemplate(engine::GameObject& root);

  const std::optional<RouletteInfo>& INFO() const { return m_Info; }
  bool RUNNING() const { return m_bRunning; }
  int32_t LAST_INDEX() const { return m_nLastIndex; }
  float DEFAULT_VALUE() const { return m_fDefaultValue; }
  const std::vector<stItemPackageInstance>& LIST_PACKAGE_INSTANCE() const { return m_ListPackageInstance; }

  void OnReceivedRequestRoulette(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody);
  void Refresh();
  void _RefreshPackageItem();
  void OnClickStart();
  void OnClickAtOnceStart();
  void OnReceivedResult(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody);
  void OnCompleteTween();
  void OnClickExit();

  engine::Handle<ui::RotateTween> m_RotateAnimation;
  std::vector<engine::Handle<UI_Roulette_RewardItem_Handler>> m_arrRewardItemHandler;
  engine::Handle<ui::Label> m_RequireItemCount;
  engine::Handle<ui::Button> m_StartButton;
  engine::Handle<ui::Button> m_StartAtOnceButton;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  const RouletteTemplateData* _Roulette() const;
  const ItemPackageTemplate* _Package() const;
  void _LoadRewardPopup(engine::GameObject* pMade);

  std::optional<RouletteInfo> m_Info;
  std::vector<stItemPackageInstance> m_ListPackageInstance;
  bool m_bRunning = false;
  int32_t m_nLastIndex = 0;
  float m_fDefaultValue = -3600.f;
};

// Screen Pf_Ui_Attendance_Wheel_Reward_Popup: every prize of the last spin.
class UI_Roulette_Reward_Main : public CacheObject {
 public:
  static void BuildTemplate(engine::GameObject& root);

  const std::vector<stItemPackageInstance>& LIST_ITEM_PACKAGE_INSTANCE() const { return m_listPackageInstance; }
  void LIST_ITEM_PACKAGE_INSTANCE(std::vector<stItemPackageInstance> list) { m_listPackageInstance = std::move(list); }
  const std::vector<engine::Handle<UI_Reward_Wealth_GridItem>>& GRID_ITEMS() const { return m_listGridItem; }

  void Refresh();
  void _ClearPage();
  void OnClickExit();

  engine::Handle<engine::Prefab> m_prefabGridItem;
  engine::Handle<engine::GameObject> m_gridLayoutTransform;

 private:
  std::vector<engine::Handle<UI_Reward_Wealth_GridItem>> m_listGridItem;
  std::vector<stItemPackageInstance> m_listPackageInstance;
};

// Registers the wheel screen and its reward popup.
void RegisterRouletteTemplates();
