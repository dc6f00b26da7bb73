#pragma once
// The comeback screens: after time away, what the offline progress paid (stages, time, rewards),
// with an offer to receive the offline gold once more for a video or for premium currency, and
// the popup that shows the gold of a successful claim.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/CacheObject.h"
#include "core/PacketTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Routine.h"
#include "platform/json/Json.h"
#include "stage/OffLineProcessInfo.h"

class UI_Reward_Wealth_GridItem;

namespace ui {
class Button;
class Label;
}  // namespace ui

class UI_Comeback_Gold_Main : public CacheObject {
 public:
  static constexpr const char* kGoldLabel = "Label_Gold";
  static constexpr const char* kCloseButton = "Btn_Close";

  static void BuildTemplate(engine::GameObject& root);

  void Refresh();
  void OnClickClose();
  double GOLD() const { return m_Gold; }
  void GOLD(double dGold) { m_Gold = dGold; }

  engine::Handle<ui::Label> m_GoldLabel;

 protected:
  void Awake() override;

 private:
  double m_Gold = 0;
};

class UI_ComeBack_Main : public CacheObject {
 public:
  static constexpr const char* kPrevStageLabel = "Label_PrevStage";
  static constexpr const char* kNextStageLabel = "Label_NextStage";
  static constexpr const char* kOffLineTimeLabel = "Label_OffLineTime";
  static constexpr const char* kRewardGrid = "Grid_Reward";
  static constexpr const char* kPriceLabel = "Label_TriplePrice";
  static constexpr const char* kTripleButton = "Btn_Cash";
  static constexpr const char* kADSButton = "Btn_ADS";
  static constexpr const char* kCloseButton = "Btn_Close";
  // OFFLINE_GOLD's cost types.
  static constexpr int32_t kCostItem = 0;
  static constexpr int32_t kCostADS = 1;

  // Gives Pf_Ui_Comeback and Pf_Ui_Comeback_Succeess_Popup their trees.
  static void RegisterTemplate();
  static void BuildTemplate(engine::GameObject& root);

  void Refresh();
  void OnClickADS();
  void OnClickCash();
  void OnClickClose();

  const std::shared_ptr<OffLineProcessInfo>& OFFLINE_PROCESS_INFO() const { return m_ProcessInfo; }
  void OFFLINE_PROCESS_INFO(std::shared_ptr<OffLineProcessInfo> pInfo) { m_ProcessInfo = std::move(pInfo); }
  bool ADS_TOUCH() const { return bADSTouch; }
  const std::vector<engine::Handle<UI_Reward_Wealth_GridItem>>& GRID_ITEMS() const { return m_listGridItem; }

  // The gold of the last successful claim, for the gold popup.
  static inline double m_addGold = 0;

  engine::Handle<ui::Label> m_PrevStageLabel;
  engine::Handle<ui::Label> m_NextStageLabel;
  engine::Handle<ui::Label> m_OffLineTimeLabel;
  engine::Handle<engine::GameObject> m_gridLayoutTransform;
  engine::Handle<engine::Prefab> m_prefabGridItem;
  engine::Handle<ui::Label> m_TripleRequireItemCountLabel;
  engine::Handle<ui::Button> m_TripleButton;

 protected:
  void Awake() override;

 private:
  // Every answer closes the screen; a success shows the gold popup.
  static void _OnCompleteOffLineGold(engine::Handle<UI_ComeBack_Main> hScreen, ePacketResult eResult,
                                     const json::NodePtr& body);
  static void _SendOffLineGold(engine::Handle<UI_ComeBack_Main> hScreen, int32_t nCostType);
  static engine::Routine _SendCashNextFrame(engine::Handle<UI_ComeBack_Main> hScreen);
  void _Close();

  std::shared_ptr<OffLineProcessInfo> m_ProcessInfo;
  std::vector<engine::Handle<UI_Reward_Wealth_GridItem>> m_listGridItem;
  bool bADSTouch = false;
};
