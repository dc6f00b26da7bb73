#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "battle/AI_Factory.h"
#include "battle/BaseAI.h"
#include "battle/CharacterManager.h"
#include "battle/GameCharacter.h"
#include "battle/ObserverManager.h"
#include "battle/Observer_Component.h"
#include "battle/SpawnArea.h"
#include "core/VornaGlobal.h"
#include "data/CharacterInstanceData.h"
#include "platform/anim/Skeleton.h"
#include "platform/engine/Engine.h"
#include "platform/render/Renderers.h"
#include "stage/PhaseTemplateManager.h"
#include "stage/StageScene.h"
#include "support/CoreFixture.h"
#include "support/PackedContent.h"

namespace {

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
    ASSERT_TRUE(LoadPackedGameData());
    m_pSkeletonData = anim::SkeletonData::Parse(kSkeleton);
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
      SpawnArea::Instance()->Set(pCharacter, info.AREA_TYPE, info.POSITION_X, true, true,
                                 eTeam == eTeamType::TEAM_1 ? nOffset++ : 0);
    }
  }

  GameCharacter* Make(const std::string& strKey, eTeamType eTeam) {
    m_listRecord.push_back(std::make_unique<CharacterInstanceData>(static_cast<int64_t>(m_listRecord.size() + 1)));
    m_listRecord.back()->TEMPLATE_KEY(strKey);
    GameCharacter* pCharacter =
        CharacterManager::Instance()->AddCharacter(m_listRecord.back().get(), strKey, eTeam, 1.0);
    if (!pCharacter) return nullptr;
    pCharacter->InitSkills();
    engine::GameObject* pObject = engine::GameObject::Create(strKey);
    pObject->AddComponent<engine::CharacterController>()->m_fRadius = 0.5f;
    engine::GameObject::Create("Body", pObject->GetTransform())
        ->AddComponent<render::MeshRenderer>()
        ->SetSortingOrder(100);
    auto* pHub = pObject->AddComponent<Observer_Component>();
    pHub->SetCharacter(pCharacter);
    auto* pSkeleton = pObject->AddComponent<anim::SkeletonAnimation>();
    pSkeleton->SetSkeletonData(m_pSkeletonData);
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
    VornaGlobal::SeedRandom(uSeed);
    Place("MAIN_CHARACTER", eTeamType::TEAM_1);
    Place("PHASE_NORMAL_1", eTeamType::TEAM_2);
    std::ostringstream trace;
    for (int i = 0; i < nMaxFrames; ++i) {
      engine::World().Tick(0.02);
      for (const auto& ai : m_listAI) {
        const BaseAI* pAI = ai.Get();
        if (!pAI) continue;
        trace << static_cast<int>(pAI->CURRENT_AI_STATE()) << '@' << pAI->GetTransform()->Position().x << ' ';
      }
      trace << '\n';
      const ObserverManager* pObservers = ObserverManager::Instance();
      if (pObservers->AllDieCheck(eTeamType::TEAM_1) || pObservers->AllDieCheck(eTeamType::TEAM_2)) break;
    }
    return trace.str();
  }

  std::shared_ptr<anim::SkeletonData> m_pSkeletonData;
  std::vector<std::unique_ptr<CharacterInstanceData>> m_listRecord;
  std::vector<engine::Handle<BaseAI>> m_listAI;
};

TEST_F(LaneFightTest, TheTeamStandsInItsLanesWithLowerLanesInFront) {
  Place("MAIN_CHARACTER", eTeamType::TEAM_1);
  const ObserverManager::ObserverList* pTeam = ObserverManager::Instance()->GetTeamList(eTeamType::TEAM_1);
  ASSERT_NE(pTeam, nullptr);
  ASSERT_EQ(pTeam->size(), 4u);
  // Dark mage in the centre lane (offset 0), Rachel on top (1), Raul at the bottom (2), the pet in
  // the pet flying lane (3): a body part of order 100 lands on the lane's order plus the offset.
  const int arrOrder[] = {250, 51, 452, 44};
  for (size_t i = 0; i < pTeam->size(); ++i) {
    const Observer_Component* pHub = (*pTeam)[i].Get();
    ASSERT_NE(pHub, nullptr);
    const auto* pBody = pHub->GetGameObject()->GetComponentInChildren<render::MeshRenderer>();
    EXPECT_EQ(pBody->SortingOrder(), arrOrder[i]) << i;
    EXPECT_EQ(pBody->SortingLayerName(), "Character");
  }
  const engine::Transform* pRachel = (*pTeam)[1]->GetTransform();
  EXPECT_EQ(pRachel->Parent(), SpawnArea::Instance()->GetAreaTransform(ePhaseAreaType::TOP_AREA));
  EXPECT_FLOAT_EQ(pRachel->LocalPosition().x, -4);
}

TEST_F(LaneFightTest, TheSameSeedGivesTheSameFightFrameByFrame) {
  const std::string strFirst = Fight(11, 600);
  ASSERT_FALSE(strFirst.empty());
  // The heroes run at the monsters: somebody moved.
  EXPECT_NE(strFirst.substr(0, strFirst.find('\n')), strFirst.substr(strFirst.rfind('\n', strFirst.size() - 2) + 1));
  CoreFixture::SetUp();
  Fresh();
  EXPECT_EQ(Fight(11, 600), strFirst);
}

}  // namespace
