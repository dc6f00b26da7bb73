#pragma once
// The battle-soul fight's result: the clear or the defeat look with the stage fought, the drawn
// rewards, and the way back to the campaign.

#include <cstdint>
#include <utility>
#include <vector>

#include "core/CacheObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/json/Json.h"

class BattleSoulInstanceData;
namespace ui {
class Image;
class Label;
}  // namespace ui

class UI_BattleSoul_Stage_Result : public CacheObject {
 public:
  static constexpr int32_t kRewardSlots = 4;
  static constexpr const char* kClearObject = "Clear";
  static constexpr const char* kFailObject = "Fail";
  static constexpr const char* kStageNumberLabel = "Label_Stage";
  static constexpr const char* kExitButton = "Btn_Exit";

  static void BuildTemplate(engine::GameObject& root);
  static void RegisterTemplate();

  // Nothing outside a battle-soul fight with a run. The run has moved on after a clear: the stage
  // fought is then the one before its current stage.
  void Refresh();
  void OnClickExit();

  BattleSoulInstanceData* BATTLE_SOUL_INSTANCE_DATA() const { return m_battleSoulInstanceData; }
  void BATTLE_SOUL_INSTANCE_DATA(BattleSoulInstanceData* pRun) { m_battleSoulInstanceData = pRun; }
  const json::NodePtr& ARR_REWARD() const { return m_arrReward; }
  void ARR_REWARD(json::NodePtr arrReward) { m_arrReward = std::move(arrReward); }
  // Whether the fight was won, as the run reported it.
  bool IS_CLEAR() const { return m_bClear; }
  void IS_CLEAR(bool bClear) { m_bClear = bClear; }

  engine::Handle<engine::GameObject> m_ClearObject;
  engine::Handle<engine::GameObject> m_FailObject;
  std::vector<engine::Handle<ui::Label>> m_arrStageNumberLabel;
  std::vector<engine::Handle<engine::GameObject>> m_arrRewardObject;
  std::vector<engine::Handle<ui::Image>> m_arrRewardIconImage;
  std::vector<engine::Handle<ui::Label>> m_arrRewardCountLabel;

 protected:
  void Awake() override;

 private:
  static void _OnReceivedExit();

  BattleSoulInstanceData* m_battleSoulInstanceData = nullptr;
  json::NodePtr m_arrReward;
  bool m_bClear = false;
};
