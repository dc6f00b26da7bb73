#pragma once
// One battle-soul fight: the player's team 400 against the run's current opponent, another
// player's saved arena team, both sides starting with the HP they kept from the run's earlier
// fights. No waves and no timer: the fight ends when one side has no living fighter, and the
// rest HP of both sides goes to the local game server with the result.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/SkillInstanceData.h"
#include "data/CharacterInstanceData.h"
#include "data/CharacterTypes.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "social/ArenaInstanceData.h"
#include "stage/BaseGameRunning.h"
#include "stage/GameRunning.h"

class BattleSoulInstanceData;
struct stPhaseInfo;
namespace engine {
class GameObject;
}

class BattleSoulGameRunning : public BaseGameRunning {
 public:
  // The stored-team kind of the battle-soul ladder.
  static constexpr int32_t kBattleSoulTeamType = 400;
  static constexpr float kTransitionPollSeconds = 0.3f;
  static constexpr float kCountSeconds = 1.f;
  static constexpr float kEndSeconds = 1.f;
  static constexpr float kCameraCheckSeconds = 0.5f;
  static constexpr const char* kBackground = "BACKGROUND_BATTLE_SOUL_1";

  BattleSoulGameRunning();
  ~BattleSoulGameRunning() override;

  eGameRunningType RUNNING_TYPE() const override { return eGameRunningType::BATTLE_SOUL_RUNNING; }
  // Keeps the run and reads its opponent into the profile: the only time the profile is read, so
  // a change of opponent during the fight is not seen. No run: nothing happens.
  void SetBattleSoulInstanceData(BattleSoulInstanceData* pRun);
  void SetStageData(const StageTemplateData* pStage, StageInstanceData* pRecord) override;
  void InitGame() override;
  // The elapsed game seconds count towards the camera check.
  void UpdateGame(float fElapsedTime) override;
  // The fight is set up again from the same profile and the run's current rest HP.
  void ClearGame() override;
  int32_t GetTeamType() const override { return kBattleSoulTeamType; }
  void DestroyData() override;
  bool IsJumpMode() const override { return false; }
  bool Ready() const override { return m_listTransitionData.empty(); }
  // The answer of the result report opens the result screen; bComplete and fDelayTime are not
  // used, and a clear stage above 0 (the clear's answer) gives the clear look.
  void Next(bool bComplete, int32_t nClearStage, float fDelayTime, const json::NodePtr& dicResult) override;
  bool IsUpdateStop() const override { return m_bUpdateStop; }
  virtual void ClearFunction();
  virtual void FailedFunction();
  // The made characters drop the stage's skill stats and fight at level one.
  virtual void _MakeCharacterRefresh(const std::vector<Observer_Component*>& listMakeCharacter);

  float DISTANCE() const { return m_Distance; }
  void DISTANCE(float fDistance) { m_Distance = fDistance; }
  ArenaInstanceData& ENEMY_CHARACTER_INFO() { return *m_EnemyCharacterInfo; }
  const ArenaInstanceData& ENEMY_CHARACTER_INFO() const { return *m_EnemyCharacterInfo; }
  BattleSoulInstanceData* BATTLE_SOUL_INSTANCE_DATA() const { return m_battleSoulInstanceData; }
  const json::NodePtr& ARR_REWARD() const { return m_arrReward; }
  size_t BACKGROUND_COUNT() const { return m_listBackground.size(); }
  size_t BACK_OBJECT_COUNT() const { return m_listBackObject.size(); }
  const std::vector<engine::Handle<Observer_Component>>& LIST_SELF() const { return m_listSelf; }
  const std::vector<engine::Handle<Observer_Component>>& LIST_ENEMY() const { return m_listEnemy; }

  // {template key: HP fraction} of the listed characters below full HP, the dead at 0; the own
  // side lists no pets, the opponent's lists its pet.
  json::NodePtr RestHPObject(bool bEnemy) const;

  engine::Routine _UpdateTransition();
  engine::Routine StartTransition(float fDelayTime);
  engine::Routine _MakeBackground();

 private:
  // One saved character on its side, at its rest HP, turned and placed by its MAIN_CHARACTER
  // entry (mirrored for the opponent); a dead one is not made.
  engine::Routine _MakeCharacter(const ArenaCharacterData* pSaved, eTeamType eTeam, bool bCameraTarget,
                                 const std::vector<stPhaseInfo>* pPlacement, int nIndex,
                                 std::vector<engine::Handle<Observer_Component>>* pFormer,
                                 std::vector<Observer_Component*>* pMade);
  // The rest HP the run keeps for the key on the side; 1 without an entry or without a run.
  float _RestHP(const std::string& strKey, eTeamType eTeam) const;
  void _StartEnd(bool bClear);
  engine::Routine _EndRoutine(bool bClear);

  std::vector<stTransitionData> m_listTransitionData;
  float m_Distance = 35;
  std::vector<engine::Handle<engine::GameObject>> m_listBackground;
  std::vector<engine::Handle<engine::GameObject>> m_listBackObject;
  std::unique_ptr<ArenaInstanceData> m_EnemyCharacterInfo;
  BattleSoulInstanceData* m_battleSoulInstanceData = nullptr;
  eTeamType m_SelfTeamType = eTeamType::BATTLE_SOUL_SELF;
  eTeamType m_EnemyTeamType = eTeamType::BATTLE_SOUL_ENEMY;
  std::vector<engine::Handle<Observer_Component>> m_listSelf;
  std::vector<engine::Handle<Observer_Component>> m_listEnemy;
  float m_fCameraCheckElapsedTime = 0;
  std::vector<engine::Handle<Observer_Component>> m_listCameraCheckObserver;
  bool bUpdateTransition = true;
  bool m_bUpdateStop = true;
  json::NodePtr m_arrReward;
  // The player's side of the set-up, and the records the made characters were built from.
  std::vector<std::unique_ptr<ArenaCharacterData>> m_listSelfCharacter;
  std::unique_ptr<ArenaCharacterData> m_SelfPet;
  std::vector<std::unique_ptr<CharacterInstanceData>> m_listCharacterRecord;
  std::vector<std::unique_ptr<SkillInstanceData>> m_listSkillRecord;
  engine::RoutineHandle m_TransitionRoutine;
  engine::RoutineHandle m_EndRoutine;
};

// Hands the game manager the battle-soul fight for its running type 6.
void RegisterBattleSoulGameRunning();
