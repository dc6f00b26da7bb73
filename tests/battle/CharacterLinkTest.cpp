/*
 * Drives scene characters, their runtime characters and the loading managers through a hand-ticked
 * engine world, and checks what has changed after a given number of ticks. A test builds game
 * objects or asset bundles in memory, triggers one operation and then calls Frames, because
 * routines, destruction and asynchronous loads progress as the world ticks. The expected values
 * belong to exact tick counts, so another tick length or an extra Frames call shifts them. Bundles
 * and the manifest are registered before the first load that needs them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/CharacterManager.h"
#include "battle/GameCharacter.h"
#include "battle/ObserverManager.h"
#include "battle/Observer_Component.h"
#include "battle/SkillManager.h"
#include "core/GameObjectPoolManager.h"
#include "data/DataFixture.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/render/Renderers.h"

namespace {

class CharacterLinkTest : public DataFixture {
 protected:
  // Each tick is one frame for the running routines. With the default of 0.02 s, fifty ticks make
  // one simulated second, which is how the time limits below are reckoned.
  static void Frames(int nCount, double dSeconds = 0.02) {
    for (int i = 0; i < nCount; ++i) engine::World().Tick(dSeconds);
  }
};

// The walk goes down into Center before it reaches the root's second child. The nested Board is
// therefore filed first and beats the later Board, although that one sits closer to the root.
TEST_F(CharacterLinkTest, BonesAreFiledDepthFirstAndTheFirstOfADuplicateNameWins) {
  auto* pRoot = engine::GameObject::Create("Hero");
  auto* pHub = pRoot->AddComponent<Observer_Component>();
  auto* pCenter = engine::GameObject::Create("Center", pRoot->GetTransform());
  auto* pDeep = engine::GameObject::Create("Board", pCenter->GetTransform());
  auto* pLater = engine::GameObject::Create("Board", pRoot->GetTransform());
  // This child carries the root's own name, so a lookup of Hero that returned the root's transform
  // would show that the walk had filed its starting point.
  engine::GameObject::Create("Hero", pLater->GetTransform());
  pHub->CalcBone();
  EXPECT_EQ(pHub->GetChild("Center"), pCenter->GetTransform());
  EXPECT_EQ(pHub->GetChild("Board"), pDeep->GetTransform());
  EXPECT_NE(pHub->GetChild("Hero"), pRoot->GetTransform());  // the root itself is not a bone
  EXPECT_EQ(pHub->GetChild("Shadow"), nullptr);
  // A runtime character reaches the bones through its scene character, and has none unlinked.
  GameCharacter character;
  EXPECT_EQ(character.GetChild("Center"), nullptr);
  character.OBSERVER_COMPONENT(pHub);
  EXPECT_EQ(character.GetChild("Board"), pDeep->GetTransform());
  // The losing duplicate is not dropped silently: the log names the root in brackets and then the
  // bone.
  EXPECT_TRUE(LoggedContaining("DUPLICATE BONE (Hero) - Board"));
}

TEST_F(CharacterLinkTest, LogicCharacterForwardsToItsSceneCharacterOnceLinked) {
  // A type without a sheet is enough here, since the test looks at the state and never at stats.
  LoadTables({{"CHARACTER_TEMPLATE", R"({"HERO":{"CHAR_A":{"CHARACTER_TYPE":2}}})"}});
  GameCharacter* pCharacter = CharacterManager::Instance()->AddCharacter(nullptr, "CHAR_A", eTeamType::TEAM_1, 1.0);
  std::vector<eBaseObjectState> listSeen;
  pCharacter->StateChangeAction.Add([&listSeen](BaseCharacter*, eBaseObjectState e) { listSeen.push_back(e); });
  EXPECT_EQ(pCharacter->SelfTransform(), nullptr);
  pCharacter->OBJECT_STATE(eBaseObjectState::STATE_DIE);  // not linked: kept on the character
  // Back to normal before the link is made, so that the STATE_DIE set afterwards is a change
  // again.
  pCharacter->OBJECT_STATE(eBaseObjectState::STATE_NORMAL);

  auto* pObject = engine::GameObject::Create("A");
  auto* pHub = pObject->AddComponent<Observer_Component>();
  pHub->SetCharacter(pCharacter);
  EXPECT_EQ(pCharacter->SelfTransform(), pObject->GetTransform());
  pCharacter->OBJECT_STATE(eBaseObjectState::STATE_DIE);
  EXPECT_EQ(pHub->OBJECT_STATE(), eBaseObjectState::STATE_DIE);
  // The listener was added before the link and is not moved or added again. It sees one sequence:
  // die and normal while unlinked, then die set through the linked character.
  EXPECT_EQ(listSeen, (std::vector<eBaseObjectState>{eBaseObjectState::STATE_DIE, eBaseObjectState::STATE_NORMAL,
                                                     eBaseObjectState::STATE_DIE}));
  // The link works in both directions: a state set on the scene character is the one the runtime
  // character reports.
  pHub->OBJECT_STATE(eBaseObjectState::STATE_NORMAL);
  EXPECT_EQ(pCharacter->OBJECT_STATE(), eBaseObjectState::STATE_NORMAL);

  // A destroyed scene character unlinks.
  engine::Destroy(pObject);
  // One tick lets the destruction take effect before the link is checked.
  Frames(1);
  EXPECT_EQ(pCharacter->OBSERVER_COMPONENT(), nullptr);
  // Without its scene character the runtime character still answers, with the state last set
  // before the destruction.
  EXPECT_EQ(pCharacter->OBJECT_STATE(), eBaseObjectState::STATE_NORMAL);
}

// A new flash replaces the running one instead of queuing behind it. Counted in ticks: the first
// starts at 0, two more start at 1, the fill is still on at 3 and goes off at 4.
TEST_F(CharacterLinkTest, TwoHitsInOneFrameLeaveOneFlashEndingThreeFramesAfterTheSecond) {
  auto* pObject = engine::GameObject::Create("A");
  auto* pHub = pObject->AddComponent<Observer_Component>();
  auto* pRenderer = pObject->AddComponent<render::MeshRenderer>();
  pHub->StartHitFlash();  // no block yet: nothing
  EXPECT_EQ(pRenderer->PropertyBlockApplyCount(), 0);

  render::MaterialPropertyBlock block;
  pHub->SetHitFlashTarget(pRenderer, &block);
  pHub->StartHitFlash();
  Frames(1);
  pHub->StartHitFlash();
  pHub->StartHitFlash();
  EXPECT_FLOAT_EQ(pRenderer->AppliedPropertyBlock().GetFloat("_FillAlpha"), 0.5f);
  EXPECT_EQ(pRenderer->AppliedPropertyBlock().GetColor("_FillColor"), (engine::Color{1, 1, 1, 1}));
  // Three ticks have now passed since the first flash. Had its routine survived the restart, it
  // would have switched the fill off by this point.
  Frames(2);
  EXPECT_FLOAT_EQ(pRenderer->AppliedPropertyBlock().GetFloat("_FillAlpha"), 0.5f);
  Frames(1);
  EXPECT_FLOAT_EQ(pRenderer->AppliedPropertyBlock().GetFloat("_FillAlpha"), 0.f);
  EXPECT_EQ(pRenderer->PropertyBlockApplyCount(), 4);  // three flashes switched on, only the last one off
}

TEST_F(CharacterLinkTest, KnockBackTakesTenStepsOfTwoFramesAndEndsExactlyAtTheGoal) {
  auto* pObject = engine::GameObject::Create("A");
  pObject->GetTransform()->SetPosition({1, 2, 0});
  auto* pHub = pObject->AddComponent<Observer_Component>();
  Frames(1);  // the frame time is 0.02 from here on
  // Taken before the start, so that the last check can tell a routine that has ended from one that
  // merely no longer moves the object.
  const size_t nRoutines = engine::World().RoutineCount();
  // The goal is 1 - 3 = -2 on x, reached in ten steps of 0.3. Step n shows up at index 2 * (n - 1)
  // of listX: the ninth at 16 with 1 - 2.7 = -1.7, the tenth at 18.
  pHub->StartKnockBack({-1, 0, 0}, 3, 0.2f);
  // The first step runs at once, then one step every second frame.
  std::vector<float> listX{pObject->GetTransform()->Position().x};
  // The tenth step falls on index 18, so 24 ticks leave room for the final placement and for the
  // routine to finish.
  for (int i = 0; i < 24; ++i) {
    Frames(1);
    listX.push_back(pObject->GetTransform()->Position().x);
  }
  EXPECT_FLOAT_EQ(listX[0], 0.7f);
  EXPECT_EQ(listX[1], listX[0]);
  EXPECT_FLOAT_EQ(listX[2], 0.4f);
  EXPECT_FLOAT_EQ(listX[16], -1.7f);   // the ninth step
  // Ten float steps may add up to slightly more or less than 3, hence the tolerance here and the
  // exact comparison for the last entry.
  EXPECT_NEAR(listX[18], -2.f, 1e-5);  // the tenth
  EXPECT_EQ(listX.back(), -2.f);       // set exactly at the end
  EXPECT_EQ(pObject->GetTransform()->Position().y, 2.f);
  EXPECT_EQ(engine::World().RoutineCount(), nRoutines);
}

TEST_F(CharacterLinkTest, RegistriesCollectFinishedLoadsOnTheirOwnPace) {
  assets::AssetBundleManager::SetManifest({"effect"});
  assets::AssetBundleManager::AddBundle("effect", {{"Fx_Buff", assets::eAssetType::Text, 0, 0, 0, "{}"}});
  CharacterManager* pCharacters = CharacterManager::Instance();
  pCharacters->_AddCharEffectLoad("Fx_Buff", assets::AssetBundleManager::LoadAssetAsync("effect", "Fx_Buff"));
  // An entry without a load operation behind it must be tolerated and must never count as loaded.
  pCharacters->_AddCharEffectLoad("Fx_None", nullptr);
  Frames(20);  // 0.4 s of real time: the loads are done but not yet collected
  EXPECT_TRUE(pCharacters->IsCharEffectLoading("Fx_Buff"));
  // 26 ticks of 0.02 s make 0.52 s, so the collection has to happen between 0.4 s and 0.52 s.
  Frames(6);
  EXPECT_TRUE(pCharacters->IsCharEffectLoaded("Fx_Buff"));
  EXPECT_FALSE(pCharacters->IsCharEffectLoading("Fx_Buff"));
  EXPECT_FALSE(pCharacters->IsCharEffectLoaded("Fx_None"));

  // The pre-load pump, when run, pools one instance of each finished template and lowers the
  // load count once when its list runs empty.
  assets::AssetRegistry::RegisterTemplate(
      "Pf_Test_Char", [](engine::GameObject& root) { engine::GameObject::Create("Center", root.GetTransform()); });
  assets::AssetBundleManager::AddBundle("character", {{"Pf_Test_Char", assets::eAssetType::Template}});
  assets::AssetBundleManager::SetManifest({"effect", "character"});
  ObserverManager* pObservers = ObserverManager::Instance();
  auto pLoad = std::make_shared<stCharacterLoadData>();
  pLoad->PREFAB_NAME = "Pf_Test_Char";
  pLoad->operation = assets::AssetBundleManager::LoadAssetAsync("character", "Pf_Test_Char");
  pObservers->_AddPreLoad(pLoad);
  // Set by hand to match the one entry in the list. The pump lowers it once at the end, so it must
  // finish at exactly 0.
  pObservers->LOAD_COUNT(1);
  // The pump is a routine and needs a component to run on; this object has no other part in the
  // test.
  auto* pHost = engine::GameObject::Create("Host")->AddComponent<Observer_Component>();
  pHost->StartRoutine(pObservers->_PreLoadUpdate());
  EXPECT_EQ(pObservers->PRE_LOAD_COUNT(), 1u);
  Frames(3);
  EXPECT_EQ(pObservers->PRE_LOAD_COUNT(), 0u);
  EXPECT_EQ(pObservers->LOAD_COUNT(), 0);
  // The pool is asked by template, so the same template is fetched from the loaded bundle to serve
  // as the key.
  const engine::Prefab* pTemplate =
      assets::AssetBundleManager::GetLoadedBundle("character")->LoadTemplate("Pf_Test_Char");
  EXPECT_TRUE(GameObjectPoolManager::Instance()->HasPrefabData(pTemplate));
}

TEST_F(CharacterLinkTest, ClientDataArrivesEvenWhenItsBundleIsUnloadedWhileTheLoadWaits) {
  assets::AssetBundleManager::SetManifest({"skill_client"});
  assets::AssetBundleManager::AddBundle("skill_client",
                                        {{"SK_A", assets::eAssetType::Text, 0, 0, 0, R"({"m_strKey":"SK_A"})"},
                                         {"SK_B", assets::eAssetType::Text, 0, 0, 0, R"({"m_strKey":"SK_B"})"}});
  SkillManager* pManager = SkillManager::Instance();
  // No tick runs between this request and the unload below, so the load is still waiting when its
  // bundle goes away.
  pManager->LoadSkillClientData("SK_A");
  // Another user of the bundle (an effect set that finished) lets go of it meanwhile.
  assets::AssetBundleManager::UnloadBundle("skill_client");
  Frames(2);
  // The bundle has been let go at least once by now, so this request shows that loading still
  // works after an unload.
  pManager->LoadSkillClientData("SK_B");
  Frames(2);
  EXPECT_NE(pManager->GetLoadedClientData("SK_A"), nullptr);
  EXPECT_NE(pManager->GetLoadedClientData("SK_B"), nullptr);
  EXPECT_EQ(assets::AssetBundleManager::GetLoadedBundle("skill_client"), nullptr);  // let go once all are in
}

TEST_F(CharacterLinkTest, ClientDataReadsItsFieldsWithDefaultsAndIsFiledUnderItsOwnKey) {
  // A record built from null is valid and answers every getter used here with its default.
  const SkillClientData empty(nullptr);
  EXPECT_EQ(empty.RANGE_MOVE_TYPE(), eRangeSkillMoveType::LINE_MOVE);
  EXPECT_EQ(empty.RANGE_CURVED_HEIGHT_TYPE(), eRangeCurvedHeightType::NORMAL);
  EXPECT_FLOAT_EQ(empty.MISSILE_SPEED(), 30.f);

  assets::AssetBundleManager::SetManifest({"skill_client"});
  // The m_strKey of SK_FIRE differs from its asset name, which lets the lookups below tell the two
  // apart. The number 7 among the effects and the cut-off text of SK_BROKEN are the damaged input.
  assets::AssetBundleManager::AddBundle(
      "skill_client",
      {{"SK_FIRE", assets::eAssetType::Text, 0, 0, 0,
        R"({"m_strKey":"SK_FIRE_REAL","m_strAnimationName":"Skill_Fire","m_skillMoveType":1,"m_fMissileSpeed":12,
            "m_listEffectData":[{"m_Type":2,"m_AttachBoneName":"Hand","m_nComboIndex":2,"m_FollowBone":true,
                                 "m_prefabObject":"Pf_Fx_Fire","m_EffectSize":{"x":2,"y":2,"z":1},"m_Time":0.5,
                                 "m_BuffEffectTargetType":2},7]})"},
       {"SK_BROKEN", assets::eAssetType::Text, 0, 0, 0, R"({"m_strKey":)"}});
  SkillManager* pManager = SkillManager::Instance();
  pManager->LoadSkillClientData("SK_FIRE");
  pManager->LoadSkillClientData("SK_FIRE");  // pending: no second load
  pManager->LoadSkillClientData("SK_BROKEN");
  pManager->LoadSkillClientData("");
  EXPECT_TRUE(pManager->IsClientDataPending("SK_FIRE"));
  Frames(3);
  EXPECT_FALSE(pManager->IsClientDataPending("SK_FIRE"));
  // A text that cannot be parsed must clear its pending mark too. Otherwise the name would stay
  // pending, and later requests for it would be ignored.
  EXPECT_FALSE(pManager->IsClientDataPending("SK_BROKEN"));
  // Requests are tracked by asset name but results are filed by m_strKey, so the name that was
  // asked for finds nothing.
  EXPECT_EQ(pManager->GetLoadedClientData("SK_FIRE"), nullptr);
  EXPECT_EQ(pManager->GetLoadedClientData("SK_BROKEN"), nullptr);
  EXPECT_TRUE(LoggedContaining("SK_BROKEN"));

  const SkillClientData* pData = pManager->GetLoadedClientData("SK_FIRE_REAL");
  ASSERT_NE(pData, nullptr);
  EXPECT_EQ(pData->ANIMATION_NAME(), "Skill_Fire");
  EXPECT_EQ(pData->RANGE_MOVE_TYPE(), eRangeSkillMoveType::CURVE_MOVE);
  // Defaults apply field by field: this record sets a move type but no curved height type.
  EXPECT_EQ(pData->RANGE_CURVED_HEIGHT_TYPE(), eRangeCurvedHeightType::NORMAL);
  EXPECT_FLOAT_EQ(pData->MISSILE_SPEED(), 12.f);
  ASSERT_EQ(pData->LIST_EFFECT_DATA().size(), 1u);  // the entry that is not an object is skipped
  const stSkillClientData& effect = pData->LIST_EFFECT_DATA()[0];
  EXPECT_EQ(effect.m_Type, eSkillEffectType::SKILL_EFFECT_MISSILE);
  EXPECT_EQ(effect.m_AttachBoneName, "Hand");
  EXPECT_EQ(effect.m_nComboIndex, 2);
  EXPECT_TRUE(effect.m_FollowBone);
  EXPECT_EQ(effect.m_prefabObject, "Pf_Fx_Fire");
  EXPECT_EQ(effect.m_EffectSize, (engine::Vector3{2, 2, 1}));
  // The entry has no rotation, so the field keeps its default vector while its neighbours are
  // filled from the text.
  EXPECT_EQ(effect.m_EffectRotation, (engine::Vector3{}));
  EXPECT_FLOAT_EQ(effect.m_Time, 0.5f);
  EXPECT_EQ(effect.m_BuffEffectTargetType, eBuffEffectTargetType::TARGET);
}

}  // namespace
