/*
 * Places the player team and a phase's monsters in their lanes, runs whole battles on a ticking
 * world and checks sorting orders, the outcome and that a seed repeats a fight exactly. One
 * fixture assembles the fighters by hand around a tiny skeleton, the other loads packed skeletons
 * and leaves the character's setup to its observer component. In both, the base SetUp runs before
 * Fresh, which loads the tables and builds the scene that Place needs. Fight then seeds the random
 * source, places both sides, ticks frame by frame and returns a text trace that two runs can be
 * compared by.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "battle/AI_Factory.h"
#include "battle/BaseAI.h"
#include "battle/BattleRegistration.h"
#include "battle/CharacterManager.h"
#include "battle/GameCharacter.h"
#include "battle/ObserverManager.h"
#include "battle/Observer_Component.h"
#include "battle/SkillManager.h"
#include "battle/SpawnArea.h"
#include "core/VornaGlobal.h"
#include "data/CharacterInstanceData.h"
#include "platform/anim/Skeleton.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/render/Renderers.h"
#include "stage/PhaseTemplateManager.h"
#include "stage/StageScene.h"
#include "support/CoreFixture.h"
#include "support/PackedContent.h"

namespace {

// Only names and durations are given, with no events, unlike the packed skeletons whose combo
// events cast skills.
constexpr const char* kSkeleton = R"({"animations":[
  {"name":"Idle","duration":1},{"name":"Run","duration":0.5},{"name":"Wait","duration":1},
  {"name":"Spawn","duration":0.5},{"name":"Die","duration":0.6},{"name":"Hit","duration":0.2}],
  "skins":["default"]})";

// The team of "MAIN_CHARACTER" against the first phase of "PHASE_NORMAL_1", placed in their lanes
// on the battle scene, with the game's own characters and AI kinds.
class LaneFightTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    Fresh();
  }
  // The game's content, the AI table and the battle scene in a world of their own.
  void Fresh() {
    // A failing ASSERT leaves only the function it stands in, so the rest of Fresh is skipped but
    // its caller goes on.
    ASSERT_TRUE(LoadPackedGameData());
    m_pSkeletonData = anim::SkeletonData::Parse(kSkeleton);
    // Comes before any Make call, which asks the factory for the AI of the character's template.
    AI_Factory::InitDelegate();
    stage_scene::Build();
    m_listRecord.clear();
    m_listAI.clear();
  }

  // Places every entry of the phase on its side; the team list position separates one lane's
  // heroes, monsters take offset 0.
  void Place(const char* szTemplate, eTeamType eTeam) {
    const PhaseTemplateData* pTemplate = PhaseTemplateManager::Instance()->GetPhaseTemplate(szTemplate);
    ASSERT_NE(pTemplate, nullptr) << szTemplate;
    const PhaseDataInfo* pPhase = pTemplate->GetPhase(0);
    ASSERT_NE(pPhase, nullptr);
    int nOffset = 0;
    for (const stPhaseInfo& info : pPhase->LIST_PHASE_INFO) {
      GameCharacter* pCharacter = Make(info.PREFAB_KEY, eTeam);
      ASSERT_NE(pCharacter, nullptr) << info.PREFAB_KEY;
      // The offset is raised only in the TEAM_1 branch, so the nine heroes get 0 to 8 in list
      // order and two heroes of one lane never share a sorting order.
      SpawnArea::Instance()->Set(pCharacter, info.AREA_TYPE, info.POSITION_X, true, true,
                                 eTeam == eTeamType::TEAM_1 ? nOffset++ : 0);
    }
  }

  GameCharacter* Make(const std::string& strKey, eTeamType eTeam) {
    // The size is read before the record goes in, so the first id is 1 and the ninth is 9. Each
    // record has its own allocation, so its address stays the same when the vector grows.
    m_listRecord.push_back(std::make_unique<CharacterInstanceData>(static_cast<int64_t>(m_listRecord.size() + 1)));
    m_listRecord.back()->TEMPLATE_KEY(strKey);
    GameCharacter* pCharacter =
        CharacterManager::Instance()->AddCharacter(m_listRecord.back().get(), strKey, eTeam, 1.0);
    if (!pCharacter) return nullptr;
    pCharacter->InitSkills();
    engine::GameObject* pObject = engine::GameObject::Create(strKey);
    pObject->AddComponent<engine::CharacterController>()->m_fRadius = 0.5f;
    // A child with a renderer is needed for the sorting test, which looks it up through
    // GetComponentInChildren. SpawnArea turns its order of 100 into the lane's order.
    engine::GameObject::Create("Body", pObject->GetTransform())
        ->AddComponent<render::MeshRenderer>()
        ->SetSortingOrder(100);
    auto* pHub = pObject->AddComponent<Observer_Component>();
    pHub->SetCharacter(pCharacter);
    auto* pSkeleton = pObject->AddComponent<anim::SkeletonAnimation>();
    pSkeleton->SetSkeletonData(m_pSkeletonData);
    // InitData runs last, after the hub, the skeleton and the character have been handed over. A
    // null AI is accepted: the fighter is then still registered as an observer, but has no part in
    // the trace.
    if (BaseAI* pAI = AI_Factory::CreateAI(*pObject, pCharacter->CHARACTER_TEMPLATE()->AI_TYPE())) {
      pAI->OBSERVER_COMPONENT(pHub);
      pAI->SKELETON_DATA(pSkeleton);
      pAI->SELF_CHARACTER(pCharacter);
      pAI->InitData();
      m_listAI.emplace_back(pAI);
    }
    ObserverManager::Instance()->AddObserver(pHub);
    return pCharacter;
  }

  // Every frame: each fighter's state and position, so two runs can be compared frame by frame.
  std::string Fight(uint64_t uSeed, int nMaxFrames) {
    // Seeding comes before the placing, so random numbers drawn while the fighters are made belong
    // to the repeated sequence too.
    VornaGlobal::SeedRandom(uSeed);
    Place("MAIN_CHARACTER", eTeamType::TEAM_1);
    Place("PHASE_NORMAL_1", eTeamType::TEAM_2);
    std::ostringstream trace;
    for (int i = 0; i < nMaxFrames; ++i) {
      // A frame is 0.02 s, so the 600 frames the test allows are at most 12 s of battle.
      engine::World().Tick(0.02);
      for (const auto& ai : m_listAI) {
        const BaseAI* pAI = ai.Get();
        if (!pAI) continue;
        // The stream prints six significant digits by default, so positions that differ by less
        // than that give the same trace.
        trace << static_cast<int>(pAI->CURRENT_AI_STATE()) << '@' << pAI->GetTransform()->Position().x << ' ';
      }
      trace << '\n';
      // Checked after the frame has been written, so the frame in which a side falls is still in
      // the trace.
      const ObserverManager* pObservers = ObserverManager::Instance();
      if (pObservers->AllDieCheck(eTeamType::TEAM_1) || pObservers->AllDieCheck(eTeamType::TEAM_2)) break;
    }
    return trace.str();
  }

  // One parsed skeleton shared by the fighters of a run; Fresh replaces it.
  std::shared_ptr<anim::SkeletonData> m_pSkeletonData;
  // Owns the records whose raw pointers go to AddCharacter. A second run calls the base SetUp
  // before Fresh clears this list, so the records outlive that call.
  std::vector<std::unique_ptr<CharacterInstanceData>> m_listRecord;
  // Handles instead of pointers, because an AI may be gone while the fight still runs; Fight skips
  // those whose Get gives null.
  std::vector<engine::Handle<BaseAI>> m_listAI;
};

TEST_F(LaneFightTest, TheTeamStandsInItsLanesWithLowerLanesInFront) {
  Place("MAIN_CHARACTER", eTeamType::TEAM_1);
  const ObserverManager::ObserverList* pTeam = ObserverManager::Instance()->GetTeamList(eTeamType::TEAM_1);
  ASSERT_NE(pTeam, nullptr);
  ASSERT_EQ(pTeam->size(), 9u);
  // Dark mage in the centre lane (offset 0), Rachel on top (1), Raul at the bottom (2), the pet in
  // the pet flying lane (3), God G between the centre and the bottom (4), Dinga between the top and
  // the centre (5), the dark samurai at the bottom (6), the other two pets in the pet lane (7, 8): a
  // body part of order 100 lands on the lane's order plus the offset.
  const int arrOrder[] = {250, 51, 452, 44, 354, 155, 456, 48, 49};
  for (size_t i = 0; i < pTeam->size(); ++i) {
    const Observer_Component* pHub = (*pTeam)[i].Get();
    ASSERT_NE(pHub, nullptr);
    const auto* pBody = pHub->GetGameObject()->GetComponentInChildren<render::MeshRenderer>();
    EXPECT_EQ(pBody->SortingOrder(), arrOrder[i]) << i;
    EXPECT_EQ(pBody->SortingLayerName(), "Character");
  }
  const engine::Transform* pRachel = (*pTeam)[1]->GetTransform();
  // The hero hangs under the area's transform, so the x checked next is measured from the lane and
  // not from the world's origin.
  EXPECT_EQ(pRachel->Parent(), SpawnArea::Instance()->GetAreaTransform(ePhaseAreaType::TOP_AREA));
  EXPECT_FLOAT_EQ(pRachel->LocalPosition().x, -4);
}

TEST_F(LaneFightTest, TheSameSeedGivesTheSameFightFrameByFrame) {
  const std::string strFirst = Fight(11, 600);
  ASSERT_FALSE(strFirst.empty());
  // The heroes run at the monsters: somebody moved.
  EXPECT_NE(strFirst.substr(0, strFirst.find('\n')), strFirst.substr(strFirst.rfind('\n', strFirst.size() - 2) + 1));
  // Repeats the two steps of the fixture's SetUp in the same order, so the second fight starts
  // from newly loaded tables and a new scene, not from what the first one left.
  CoreFixture::SetUp();
  Fresh();
  EXPECT_EQ(Fight(11, 600), strFirst);
}

// The same fight with the packed skeletons and skill client data: the animations' combo events
// cast the skills, whose hits take HP, until one side is wiped out.
class PackedLaneFightTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    Fresh();
  }
  void Fresh() {
    // Cleared ahead of the loading, after the base SetUp has already run.
    m_listRecord.clear();
    m_listHub.clear();
    ASSERT_TRUE(LoadPackedGameData());
    // The manifest has to be loaded before Place, which asks for the skeletons by bundle name.
    ASSERT_TRUE(assets::AssetBundleManager::LoadManifestFile(VORNA_PACKED_CONTENT_DIR, "Linux"));
    RegisterBattleInstanceTypes();
    AI_Factory::InitDelegate();
    stage_scene::Build();
  }

  void Place(const char* szTemplate, eTeamType eTeam) {
    const PhaseDataInfo* pPhase = PhaseTemplateManager::Instance()->GetPhaseTemplate(szTemplate)->GetPhase(0);
    int nOffset = 0;
    for (const stPhaseInfo& info : pPhase->LIST_PHASE_INFO) {
      // The phase table names only a prefab key; this entry gives the bundle and the prefab name,
      // from which the skeleton's asset name is built by adding "_SkeletonData".
      stCharacterPrefabData entry;
      ASSERT_TRUE(ObserverManager::Instance()->GetPrefabData(info.PREFAB_KEY, entry)) << info.PREFAB_KEY;
      const auto pLoad =
          assets::AssetBundleManager::LoadAssetAsync(entry.BUNDLE_NAME, entry.PREFAB_NAME + "_SkeletonData");
      const CharacterTemplateData* pTemplate = CharacterManager::Instance()->GetTemplate(info.PREFAB_KEY);
      ASSERT_NE(pTemplate, nullptr);
      // Both the normal attacks and the skills are asked for before the fight, since the combo
      // events cast them during it.
      for (const auto* pList : {&pTemplate->LIST_NORMAL_ATTACK(), &pTemplate->LIST_SKILL()}) {
        for (const std::string& strSkill : *pList) SkillManager::Instance()->LoadSkillClientData(strSkill);
      }
      // The load gets on as the world ticks, with at most 30 ticks or 0.6 s of world time for each
      // entry. The same ticks also reach the fighters placed before this one.
      for (int i = 0; i < 30 && !pLoad->IsDone(); ++i) engine::World().Tick(0.02);
      ASSERT_TRUE(pLoad->IsDone()) << info.PREFAB_KEY;
      ASSERT_NE(pLoad->Bundle(), nullptr) << info.PREFAB_KEY << " " << entry.BUNDLE_NAME << " " << entry.PREFAB_NAME;

      m_listRecord.push_back(std::make_unique<CharacterInstanceData>(static_cast<int64_t>(m_listRecord.size() + 1)));
      m_listRecord.back()->TEMPLATE_KEY(info.PREFAB_KEY);
      engine::GameObject* pObject = engine::GameObject::Create(entry.PREFAB_NAME);
      pObject->AddComponent<engine::CharacterController>()->m_fRadius = 0.5f;
      engine::GameObject::Create("Board", pObject->GetTransform());
      auto* pSkeleton = pObject->AddComponent<anim::SkeletonAnimation>();
      pSkeleton->SetSkeletonData(anim::LoadSkeletonData(*pLoad->Bundle(), entry.PREFAB_NAME + "_SkeletonData"));
      auto* pHub = pObject->AddComponent<Observer_Component>();
      // The skeleton is set before InitObserver, and the character is read from the hub only after
      // it, when SpawnArea needs it.
      pHub->SKELETON(pSkeleton, nullptr);
      pHub->InitObserver(m_listRecord.back().get(), eTeam, eAIType::NONE, true, nullptr);
      ObserverManager::Instance()->AddObserver(pHub);
      SpawnArea::Instance()->Set(pHub->SELF_CHARACTER(), info.AREA_TYPE, info.POSITION_X, true, true,
                                 eTeam == eTeamType::TEAM_1 ? nOffset++ : 0);
      m_listHub.emplace_back(pHub);
    }
  }

  std::string Fight(uint64_t uSeed, int nMaxFrames, bool& bWiped) {
    VornaGlobal::SeedRandom(uSeed);
    Place("MAIN_CHARACTER", eTeamType::TEAM_1);
    Place("PHASE_NORMAL_1", eTeamType::TEAM_2);
    std::ostringstream trace;
    bWiped = false;
    for (int i = 0; i < nMaxFrames && !bWiped; ++i) {
      engine::World().Tick(0.02);
      for (const auto& hub : m_listHub) {
        const Observer_Component* pHub = hub.Get();
        if (!pHub || !pHub->SELF_CHARACTER()) continue;
        const BaseAI* pAI = pHub->AI();
        // An AI state of -1 marks a hub without AI. The HP share is part of the trace, so two
        // fights with equal movement but different damage do not compare equal.
        trace << (pAI ? static_cast<int>(pAI->CURRENT_AI_STATE()) : -1) << '@' << pHub->GetTransform()->Position().x
              << ':' << pHub->SELF_CHARACTER()->CHARACTER_FACTOR().CURRENT_HP_PER() << ' ';
      }
      trace << '\n';
      const ObserverManager* pObservers = ObserverManager::Instance();
      // Ends the loop after this frame's line. It stays false when the frames run out first, which
      // lets the test tell a decided fight from one cut short.
      bWiped = pObservers->AllDieCheck(eTeamType::TEAM_1) || pObservers->AllDieCheck(eTeamType::TEAM_2);
    }
    return trace.str();
  }

  std::vector<std::unique_ptr<CharacterInstanceData>> m_listRecord;
  std::vector<engine::Handle<Observer_Component>> m_listHub;
};

TEST_F(PackedLaneFightTest, OneSideIsWipedOutAndTheSameSeedGivesTheSameFight) {
  bool bWiped = false;
  // 6000 frames of 0.02 s are the two minutes named in the message.
  const std::string strFirst = Fight(5, 6000, bWiped);
  ASSERT_TRUE(bWiped) << "no side fell within two minutes";
  // The two skeletons of the first phase fall to the team, which stands.
  EXPECT_TRUE(ObserverManager::Instance()->AllDieCheck(eTeamType::TEAM_2));
  EXPECT_FALSE(ObserverManager::Instance()->AllDieCheck(eTeamType::TEAM_1));
  CoreFixture::SetUp();
  Fresh();
  bool bAgain = false;
  EXPECT_EQ(Fight(5, 6000, bAgain), strFirst);
  // The trace alone does not say why the loop ended, so the second run's own flag is checked as
  // well.
  EXPECT_TRUE(bAgain);
}

}  // namespace
