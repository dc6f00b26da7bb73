#pragma once
// One arena fight on the second battlefield: the player's arena team on ARENA_SELF against the
// opponent's saved team on ARENA_ENEMY, both rebuilt from saved records at level one with fixed
// stats. The battle engine fights; the run finds the outcome and hands it to ArenaGameManager.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/SkillInstanceData.h"
#include "data/CharacterInstanceData.h"
#include "data/CharacterTypes.h"
#include "data/StatType.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "social/ArenaInstanceData.h"
#include "stage/BaseGameRunning.h"
#include "stage/GameRunning.h"

class AccountData;
class PhaseTemplateData;
class PhaseDataInfo;
struct stPhaseInfo;
namespace engine {
class GameObject;
}

class ArenaGameRunning : public BaseGameRunning {
 public:
  static constexpr float kTransitionPollSeconds = 0.3f;
  // The server-clock limit of a fight, from the start of its set-up (90 s).
  static constexpr int64_t kEndTicks = 900'000'000;
  static constexpr float kCountSeconds = 3.f;
  static constexpr float kClearSeconds = 3.f;
  static constexpr float kFailedSeconds = 3.f;
  static constexpr float kTicksOverSeconds = 1.f;
  // The stored-team kind of the arena.
  static constexpr int32_t kArenaTeamType = 1000;
  // Where the arena's background is laid out, far from the campaign's.
  static constexpr float kBackgroundX = 89995.f;

  ArenaGameRunning();
  ~ArenaGameRunning() override;

  eGameRunningType RUNNING_TYPE() const override { return eGameRunningType::ARENA_RUNNING; }
  void SetStageData(const StageTemplateData* pStage, StageInstanceData* pRecord) override;
  void InitGame() override;
  // The elapsed time is not used: the outcome checks read the sides and the server clock.
  void UpdateGame(float fElapsedTime) override;
  void ClearGame() override;
  int32_t GetTeamType() const override { return kArenaTeamType; }
  void DestroyData() override;
  bool IsJumpMode() const override { return false; }
  bool Ready() const override { return m_listTransitionData.empty(); }
  void Next(bool bComplete, int32_t nClearStage, float fDelayTime, const json::NodePtr& dicResult) override;
  // The manager's game-time guard: the fight is reported as a draw.
  void TimeOutFailed() override;
  bool IsUpdateStop() const override { return m_bUpdateStop; }
  virtual void ClearFunction();
  virtual void FailedFunction();
  // The made characters drop the stage's skill stats and fight at level one.
  virtual void _MakeCharacterRefresh(const std::vector<Observer_Component*>& listMakeCharacter);

  float DISTANCE() const { return m_Distance; }
  void DISTANCE(float fDistance) { m_Distance = fDistance; }
  ArenaInstanceData& ENEMY_CHARACTER_INFO() { return *m_EnemyCharacterInfo; }
  const ArenaInstanceData& ENEMY_CHARACTER_INFO() const { return *m_EnemyCharacterInfo; }
  int64_t END_TICKS() const { return m_lEndTicks; }
  size_t BACKGROUND_COUNT() const { return m_listBackground.size(); }
  size_t BACK_OBJECT_COUNT() const { return m_listBackObject.size(); }

  engine::Routine _UpdateTransition();
  engine::Routine StartTransition(const PhaseTemplateData* phaseTemplateData, float fDelayTime);
  engine::Routine _MakeBackground(std::string strBackgroundTemplate);
  // Moves the first tile behind the last once it has left the arena camera's view.
  void _RefreshBackground();
  engine::Routine _MakeEnemyCharacter();

 private:
  // One saved record becomes a scene character on the side, turned and placed by the
  // MAIN_CHARACTER entry of its template (mirrored for the opponent); made ones join pMade.
  engine::Routine _PrepareCharacter(const ArenaCharacterData* pSaved, eTeamType eTeam, engine::Vector3 vRotation,
                                    const std::vector<stPhaseInfo>* pPlacement, int nIndex,
                                    std::vector<Observer_Component*>* pMade);
  engine::Routine _ClearRoutine();
  engine::Routine _FailedRoutine();
  engine::Routine _TicksOverRoutine();
  void _ResetPhase();
  void _ReleaseBackground();
  void _StartOutcome(engine::Routine routine);

  std::vector<stTransitionData> m_listTransitionData;
  float m_Distance = 35;
  std::unique_ptr<ArenaInstanceData> m_EnemyCharacterInfo;
  // The player's side of the set-up, held while its characters are made.
  std::vector<std::unique_ptr<ArenaCharacterData>> m_listSelfCharacter;
  std::unique_ptr<ArenaCharacterData> m_SelfPet;
  // The character records the made scene characters were built from.
  std::vector<std::unique_ptr<CharacterInstanceData>> m_listCharacterRecord;
  std::vector<std::unique_ptr<SkillInstanceData>> m_listSkillRecord;
  int64_t m_lEndTicks = 0;
  bool bUpdateTransition = true;
  bool m_bUpdateStop = true;
  std::vector<engine::Handle<engine::GameObject>> m_listBackground;
  std::vector<engine::Handle<engine::GameObject>> m_listBackObject;
  const PhaseTemplateData* m_PhaseTemplateData = nullptr;
  const PhaseDataInfo* m_CurrentDataInfo = nullptr;
  const PhaseDataInfo* m_NextDataInfo = nullptr;
  int32_t m_nCurrentPhaseNumber = 0;
  float m_fPhaseElapsedTime = 0;
  float m_fCameraCheckElapsedTime = 0;
  std::vector<stMonsterSpawnInfo> m_listLoadData;
  std::vector<engine::Handle<Observer_Component>> m_listMonster;
  engine::RoutineHandle m_TransitionRoutine;
  engine::RoutineHandle m_OutcomeRoutine;
};

// What the fights against saved teams (the arena's, the battle-soul ladder's) share in making a
// side from saved records.
namespace saved_side {

// Heroes with a template, highest priority first, then the pet when it has a key.
std::vector<const ArenaCharacterData*> Order(std::vector<const ArenaCharacterData*> listHero,
                                             const ArenaCharacterData* pPet);
// The side's team stat table from a saved account summary.
std::map<eStatType, double> TeamStat(const AccountData& account);
// The scene character made from a saved record fights as it was saved: its costume and weapon,
// fully visible, at the HP fraction with its AI cleared, the saved stats fixed and the saved skills
// handed to it (the skill records made are kept in listSkill).
void Dress(Observer_Component& observer, const ArenaCharacterData& saved, const CharacterInstanceData& record,
           double dHP, std::vector<std::unique_ptr<SkillInstanceData>>& listSkill);
// The first placement entry of the character key; null without one.
const stPhaseInfo* FindPlacement(const std::vector<stPhaseInfo>& listPlacement, std::string_view strKey);

}  // namespace saved_side
