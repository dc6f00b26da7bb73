#pragma once
// The battle-soul ladder's main screen: one tile per stage of the ladder (the current one marked,
// those below it cleared), the reward preview a tile above the current stage opens, and the
// entries to the run's hero care and to the return to stage 1.

#include <cstdint>
#include <vector>

#include "core/CacheObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

class BattleSoulInstanceData;
class UI_BattleSoul_Main;
namespace ui {
class Image;
class Label;
}  // namespace ui

// The run of the ladder's default template the player holds; null before the first start.
BattleSoulInstanceData* LadderRun();
// The stage the run fights next; 1 without a run.
int32_t LadderCurrentStage(const BattleSoulInstanceData* pRun);

// Shows what clearing a stage of the run's ladder pays: the clear package's entries, then the
// bonus package's, entry i in slot i; an entry naming no item leaves its slot hidden. A stage
// outside the ladder, a run without a ladder and entries past the last slot show nothing.
struct stLadderRewardSlots {
  std::vector<engine::Handle<engine::GameObject>> m_arrRewardObject;
  std::vector<engine::Handle<ui::Image>> m_arrRewardIconImage;
  std::vector<engine::Handle<ui::Label>> m_arrRewardCountLabel;

  void Show(const BattleSoulInstanceData* pRun, int32_t nStage) const;
};

class UI_BattleSoul_StageGridItem : public CacheObject {
 public:
  static constexpr const char* kOnObject = "On";
  static constexpr const char* kOffObject = "Off";
  static constexpr const char* kSelectObject = "Select";

  UI_BattleSoul_Main* PARENT_HANDLER() const { return m_ParentHandler.Get(); }
  void PARENT_HANDLER(UI_BattleSoul_Main* pParent) { m_ParentHandler = pParent; }

  void Refresh();
  void OnClickTouch();
  void _LoadComplete(engine::GameObject* pMakeUI);

  int32_t m_StageNumber = 1;
  std::vector<engine::Handle<ui::Label>> m_arrStageNumberLabel;
  engine::Handle<engine::GameObject> m_onObject;
  engine::Handle<engine::GameObject> m_offObject;
  engine::Handle<engine::GameObject> m_selectObject;

 private:
  engine::Handle<UI_BattleSoul_Main> m_ParentHandler;
};

class UI_BattleSoul_Stage_Preview_Reward : public CacheObject {
 public:
  void Refresh();
  void _RefreshRewardItem();
  void OnClickExit();

  int32_t SELECT_STAGE() const { return m_nSelectStage; }
  void SELECT_STAGE(int32_t nStage) { m_nSelectStage = nStage; }
  BattleSoulInstanceData* BATTLE_SOUL_INSTANCE_DATA() const { return m_pRun; }
  void BATTLE_SOUL_INSTANCE_DATA(BattleSoulInstanceData* pRun) { m_pRun = pRun; }

  stLadderRewardSlots m_RewardSlots;

 private:
  int32_t m_nSelectStage = 1;
  BattleSoulInstanceData* m_pRun = nullptr;
};

class UI_BattleSoul_Main : public CacheObject {
 public:
  static constexpr int kStages = 3;
  static constexpr int kRewardSlots = 4;

  static void RegisterTemplate();
  static void BuildTemplate(engine::GameObject& root);

  BattleSoulInstanceData* BATTLE_SOUL_INSTANCE_DATA() const { return m_pRun; }

  void Refresh();
  void OnClickPreviewReward(int32_t nSelectStage);
  void OnClickCharacterManagement();
  void OnClickInitStage();
  void OnClickHelp();
  void OnClickHelpClose();
  void OnClickExit();

  std::vector<engine::Handle<UI_BattleSoul_StageGridItem>> m_arrStageHandler;
  std::vector<engine::Handle<engine::GameObject>> m_arrPreviewRewardPosition;
  engine::Handle<engine::GameObject> m_helpObject;
  engine::Handle<UI_BattleSoul_Stage_Preview_Reward> m_previewHandler;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  BattleSoulInstanceData* m_pRun = nullptr;
};
