// One battle frame on a full lane: the dark mage, two heroes and a pet against 20 monsters, each
// with its AI pass (searches, runs, attacks, skills) and an HP board plus a damage number over it,
// so the board step moves 48 boards through the two cameras; against the same frame with the
// board step off.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/AI_Factory.h"
#include "battle/BaseAI.h"
#include "battle/BoardManager.h"
#include "battle/BoardTemplates.h"
#include "battle/CameraController.h"
#include "battle/CharacterManager.h"
#include "battle/GameCharacter.h"
#include "battle/ObserverManager.h"
#include "battle/Observer_Component.h"
#include "battle/SpawnArea.h"
#include "core/GameDataManager.h"
#include "core/ManagerBase.h"
#include "core/VornaGlobal.h"
#include "core/ui/UIManager.h"
#include "data/CharacterInstanceData.h"
#include "platform/anim/Skeleton.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FollowCamera.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraProjection.h"

namespace {

// Builds a complete battle in memory and times single world ticks of it. The JSON tables are
// packed into the data manager first, then the managers, the lane and its camera are created, and
// each character is added with its record, game object, AI and boards. The field is ticked into
// the fight before timing starts. Both benchmarks share this setup through one runner and differ
// in one switch, so the gap between their times is the cost of the board step.
constexpr int kMonsters = 20;

// The keys tie the tables together: SHEET names an entry of kSheets, and the attack and skill
// names are entries of kSkills. A renamed key has to change in each table that uses it.
constexpr const char* kTemplates = R"({
  "HERO":{"CHAR_DM":{"SHEET":"S_HERO","CHARACTER_TYPE":1,"AI":"DARK_MAGE_AI","NORMAL_ATTACK":["SK_ATTACK"]},
          "CHAR_KNIGHT":{"SHEET":"S_HERO","CHARACTER_TYPE":2,"AI":"DEATH_KNIGHT_AI",
                         "NORMAL_ATTACK":["SK_ATTACK","SK_ATTACK_2"],"SKILL":["SK_AREA"]},
          "CHAR_LANCE":{"SHEET":"S_HERO","CHARACTER_TYPE":3,"AI":"DEATH_LANCE_AI",
                        "NORMAL_ATTACK":["SK_ATTACK","SK_ATTACK_2"],"SKILL":["SK_AREA"]}},
  "PET":{"PET_A":{"SHEET":"S_HERO","CHARACTER_TYPE":50,"AI":"PET_AI","NORMAL_ATTACK":["SK_ATTACK"]}},
  "MONSTER":{"MON_A":{"SHEET":"S_MON","CHARACTER_TYPE":100,"AI":"MON_NORMAL","NORMAL_ATTACK":["SK_ATTACK"]}}})";
constexpr const char* kSheets = R"({
  "S_HERO":[{"STAT_NAME":"HP","STAT":1000},{"STAT_NAME":"ATTACK_SPEED","STAT":1},{"STAT_NAME":"MOVE_SPEED","STAT":4}],
  "S_MON":[{"STAT_NAME":"HP","STAT":500},{"STAT_NAME":"ATTACK_SPEED","STAT":1},{"STAT_NAME":"MOVE_SPEED","STAT":2}]})";
constexpr const char* kSkills = R"({"SKILL_DATA":{"SK_ATTACK":{"RANGE":2},"SK_ATTACK_2":{"RANGE":3},
  "SK_AREA":{"TYPE":1,"RANGE":6,"COOLTIME":5}}})";
constexpr const char* kSkeleton = R"({"animations":[
  {"name":"Idle","duration":1},{"name":"Run","duration":0.5},{"name":"Die","duration":0.6},
  {"name":"Attack_1","duration":0.4},{"name":"Attack_2","duration":0.4}],"skins":["default"]})";

// Packs each table's name and JSON text separately and joins them as string members of one JSON
// object. It has to run before characters are added, since they are created by template key.
void LoadTables() {
  const std::vector<std::pair<std::string, std::string>> listTables = {
      {"CHARACTER_TEMPLATE", kTemplates}, {"STAT_SHEET", kSheets}, {"SKILL_DATA", kSkills}};
  std::string strFile = "{";
  for (const auto& [strKey, strText] : listTables) {
    // At size 1 the string holds just the opening brace, so the first entry gets no comma before
    // it.
    if (strFile.size() > 1) strFile += ',';
    strFile.append("\"").append(GameDataManager::PackText(strKey)).append("\":\"");
    strFile.append(GameDataManager::PackText(strText)).append("\"");
  }
  strFile += '}';
  GameDataManager::Instance()->_LoadData(strFile);
}

// Advances the world in steps of 0.02 s, the same step as the timed loop; 50 ticks are one
// simulated second.
void Ticks(int nCount) {
  for (int i = 0; i < nCount; ++i) engine::World().Tick(0.02);
}

// Owns the data behind the characters for the length of one benchmark. The destructor body resets
// the runtime before the members are destroyed, so the records and the skeleton data outlive the
// reset.
class LaneField {
 public:
  LaneField() {
    engine::SetLogSink([](std::string_view) {});
    engine::ResetRuntime();
    LoadTables();
    // A fixed seed starts the random sequence at the same point for both benchmarks.
    VornaGlobal::SeedRandom(3);
    assets::AssetBundleManager::SetManifest({"ui"});
    assets::AssetBundleManager::AddBundle("ui", {{"Pf_Ui_BoardManager", assets::eAssetType::Template},
                                                 {"Pf_Ui_ArenaBoardManager", assets::eAssetType::Template}});
    board_templates::Register();
    UIManager::Instance();
    Ticks(5);
    BoardManager::Instance();
    Ticks(5);
    // Comes before the first Add, which asks the factory for an AI.
    AI_Factory::InitDelegate();
    // Parsed once; every character's skeleton component is given this same data.
    m_pSkeletonData = anim::SkeletonData::Parse(kSkeleton);

    engine::GameObject* pField = engine::GameObject::Create("SpawnArea");
    auto* pArea = pField->AddComponent<SpawnArea>();
    pArea->m_CenterAreaTransform = engine::GameObject::Create("Center", pField->GetTransform())->GetTransform();
    pArea->m_TopAreaTransform = engine::GameObject::Create("Top", pField->GetTransform())->GetTransform();
    engine::GameObject* pCamera = engine::GameObject::Create("Main Camera");
    auto* pMain = pCamera->AddComponent<render::Camera>();
    pCamera->AddComponent<render::OrthographicLens>();
    pCamera->AddComponent<engine::FollowCamera2D>();
    pCamera->AddComponent<engine::CameraRails>();
    pCamera->AddComponent<CameraController>()->m_MainCamera = pMain;

    int nOffset = 0;
    // The team gets x from -6 to -3 in steps of 1, with offsets 0 to 3.
    for (const char* szKey : {"CHAR_DM", "CHAR_KNIGHT", "CHAR_LANCE", "PET_A"}) {
      Add(szKey, eTeamType::TEAM_1, -6.f + static_cast<float>(nOffset), nOffset);
      ++nOffset;
    }
    // Monsters get x = 4, 5.5, 7 and so on up to 32.5 for the twentieth, all with offset 0.
    for (int i = 0; i < kMonsters; ++i) Add("MON_A", eTeamType::TEAM_2, 4.f + static_cast<float>(i) * 1.5f, 0);
    // Only team members enter m_listTeam, so its last entry is the pet, added last in the loop
    // above.
    CameraController::Instance()->ChangeTarget(m_listTeam.back());
    Ticks(50);  // into the fight
  }
  ~LaneField() { engine::ResetRuntime(); }

 private:
  // Creates one character and wires it up in dependency order: record, character, game object,
  // hub, skeleton, AI, then lane position and boards.
  void Add(const char* szKey, eTeamType eTeam, float fX, int nOffset) {
    // The id is taken from the size before the push, so ids run from 1 to 24. Each record has its
    // own allocation, so the raw pointer handed to AddCharacter stays valid when the vector grows.
    m_listRecord.push_back(std::make_unique<CharacterInstanceData>(static_cast<int64_t>(m_listRecord.size() + 1)));
    m_listRecord.back()->TEMPLATE_KEY(szKey);
    GameCharacter* pCharacter =
        CharacterManager::Instance()->AddCharacter(m_listRecord.back().get(), szKey, eTeam, 1.0);
    pCharacter->InitSkills();
    engine::GameObject* pObject = engine::GameObject::Create(szKey);
    pObject->AddComponent<engine::CharacterController>()->m_fRadius = 0.5f;
    // The Board child, 2 units above the character, exists before CalcBone is called on the hub.
    engine::GameObject::Create("Board", pObject->GetTransform())->GetTransform()->SetLocalPosition({0, 2, 0});
    auto* pHub = pObject->AddComponent<Observer_Component>();
    pHub->SetCharacter(pCharacter);
    pHub->CalcBone();
    auto* pSkeleton = pObject->AddComponent<anim::SkeletonAnimation>();
    pSkeleton->SetSkeletonData(m_pSkeletonData);
    // Without an AI for the type, the character still gets its place and its boards. The hub,
    // skeleton and character are set before InitData is called.
    if (BaseAI* pAI = AI_Factory::CreateAI(*pObject, pCharacter->CHARACTER_TEMPLATE()->AI_TYPE())) {
      pAI->OBSERVER_COMPONENT(pHub);
      pAI->SKELETON_DATA(pSkeleton);
      pAI->SELF_CHARACTER(pCharacter);
      pAI->InitData();
    }
    ObserverManager::Instance()->AddObserver(pHub);
    SpawnArea::Instance()->Set(pCharacter,
                               eTeam == eTeamType::TEAM_1 ? ePhaseAreaType::TOP_AREA : ePhaseAreaType::CENTER_AREA, fX,
                               true, true, nOffset);
    BoardManager* pBoards = BoardManager::Instance();
    // The HP board depends on the team, while the damage board below is the enemy kind for both,
    // giving two boards for each of the 24 characters.
    pBoards->AddBoard(pCharacter, eTeam == eTeamType::TEAM_1 ? eBoardType::BOARD_SELF_HP : eBoardType::BOARD_ENEMY_HP,
                      false);
    if (BaseBoard* pDamage = pBoards->AddBoard(pCharacter, eBoardType::BOARD_ENEMY_DAMAGE, false)) {
      pDamage->m_DestroyTime = 0;  // stays, so every frame steps the same boards
    }
    if (eTeam == eTeamType::TEAM_1) m_listTeam.push_back(pObject->GetTransform());
  }

  std::shared_ptr<anim::SkeletonData> m_pSkeletonData;
  std::vector<std::unique_ptr<CharacterInstanceData>> m_listRecord;
  // Not owned: the transforms belong to the runtime's game objects.
  std::vector<engine::Transform*> m_listTeam;
};

// Setup stays outside the timed loop, and the switch is set after it, so both variants warm up
// alike. The fight moves on with every iteration, so later frames are not copies of the first.
void RunFrames(benchmark::State& state, bool bBoards) {
  LaneField field;
  BoardManager::Instance()->SetBoardStep(bBoards);
  for (auto _ : state) engine::World().Tick(0.02);
  // One item is one frame, so the reported rate is frames per second.
  state.SetItemsProcessed(state.iterations());
}

void BM_LaneFrameWithBoards(benchmark::State& state) { RunFrames(state, true); }
void BM_LaneFrameWithoutBoards(benchmark::State& state) { RunFrames(state, false); }

}  // namespace

BENCHMARK(BM_LaneFrameWithBoards);
BENCHMARK(BM_LaneFrameWithoutBoards);
