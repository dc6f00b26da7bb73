/*
 * Loads stage backgrounds from a small table and a fake asset bundle and checks how they are
 * pooled, measured, moved and shown. A first request starts a bundle load that ends on a later
 * frame; taking its prefab hands the template to the pool and releases the bundle, and later
 * requests are served from the pool. World ticks drive the loads, the layers that follow the
 * camera and the routine behind the samurai skill scene. The campaign tests put a game run on top,
 * which shows or hides that scene according to a stored option and the player's team. Tables and
 * bundles therefore come first, then the request, then ticks, then the check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/CameraController.h"
#include "battle/CharacterManager.h"
#include "battle/GameCharacter.h"
#include "battle/SkillInstanceData.h"
#include "battle/SkillManager.h"
#include "core/GameObjectPoolManager.h"
#include "data/CharacterInstanceManager.h"
#include "data/DataFixture.h"
#include "data/UserManager.h"
#include "growth/GrowthRegistration.h"
#include "growth/TeamInstanceData.h"
#include "growth/TeamInstanceManager.h"
#include "platform/Services.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Transform.h"
#include "platform/render/Renderers.h"
#include "stage/BackgroundEvent.h"
#include "stage/BackgroundTemplateManager.h"
#include "stage/GameRunning.h"
#include "stage/SamuraiSkillBackground.h"
#include "stage/StageInstanceManager.h"
#include "stage/StageRegistration.h"

namespace {

// Fixture with a background table and one bundle, "background", that holds four templates. Loads
// advance by world ticks, so a test has to step frames before it takes a prefab.
class BackgroundTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    // The table holds two rows of TYPE 1, in G1 and G2, to show which one becomes the warp
    // background. BG_LOST names a bundle that the manifest below does not list, so its load has to
    // fail.
    LoadTables({{"BACKGROUND_TEMPLATE", R"({
        "G1":{"BG_WARP_OLD":{"PREFAB_NAME":"Pf_Bg_Old","BUNDLE_NAME":"background","TYPE":1},
              "BG_1":{"PREFAB_NAME":"Pf_Bg_1","BUNDLE_NAME":"background","TYPE":0}},
        "G2":{"BG_WARP":{"PREFAB_NAME":"Pf_Bg_Warp","BUNDLE_NAME":"background","TYPE":1},
              "BG_SAMURAI":{"PREFAB_NAME":"Pf_Bg_Samurai","BUNDLE_NAME":"background","TYPE":2},
              "BG_MOON":{"PREFAB_NAME":"Pf_Bg_Moon","BUNDLE_NAME":"background","TYPE":3},
              "BG_LOST":{"PREFAB_NAME":"Pf_Bg_Lost","BUNDLE_NAME":"nowhere","TYPE":0}}})"}});
    assets::AssetBundleManager::SetManifest({"background"});
    assets::AssetBundleManager::AddBundle("background", {{"Pf_Bg_1", assets::eAssetType::Template},
                                                         {"Pf_Bg_Warp", assets::eAssetType::Template},
                                                         {"Pf_Bg_Samurai", assets::eAssetType::Template},
                                                         {"Pf_Bg_Moon", assets::eAssetType::Template}});
    m_pManager = BackgroundTemplateManager::Instance();
  }
  void StepUntilDone(const stBackgroundLoadData& load) {
    // Ten frames at most, so a load that hangs fails the test and does not block it. The assert
    // below leaves just this helper; the calling test goes on after it.
    for (int i = 0; i < 10 && !load.IsDone(); ++i) world.Tick(0.02);
    ASSERT_TRUE(load.IsDone());
  }
  BackgroundTemplateManager* m_pManager = nullptr;
};

TEST_F(BackgroundTest, AFirstRequestLoadsFromTheBundleAndLaterOnesTakeThePooledTemplate) {
  EXPECT_EQ(m_pManager->WARP_BACKGROUND_KEY(), "BG_WARP") << "of two warp keys the last read";
  EXPECT_EQ(m_pManager->GetBackgroundPrefabData("nope"), nullptr);

  // An empty key falls back to the warp background, as the name Pf_Bg_Warp below shows, whereas an
  // unknown key gives null.
  const auto pFirst = m_pManager->GetStageBackgroundPrefabData("");
  ASSERT_NE(pFirst, nullptr);
  EXPECT_EQ(pFirst->loadMode, eBackGroundLoadMode::OPERATION);
  EXPECT_EQ(pFirst->BUNDLE_NAME, "background");
  EXPECT_FALSE(pFirst->IsDone()) << "a load finishes on a later frame";
  StepUntilDone(*pFirst);
  // Taking the prefab is the step that matters: it puts the template into the pool and unloads the
  // bundle. A load that is merely done still keeps its bundle.
  engine::Prefab* pTemplate = pFirst->GetBackgroundPrefab();
  ASSERT_NE(pTemplate, nullptr);
  EXPECT_EQ(pTemplate->Name(), "Pf_Bg_Warp");
  EXPECT_EQ(GameObjectPoolManager::Instance()->GetPrefabData("Pf_Bg_Warp"), pTemplate);
  EXPECT_EQ(assets::AssetBundleManager::GetLoadedBundle("background"), nullptr) << "unloaded once taken";

  // The same template through another call: the pool has it now, so the handle is done without a
  // tick and no bundle is loaded.
  const auto pSecond = m_pManager->GetWarpBackgroundPrefabData();
  ASSERT_NE(pSecond, nullptr);
  EXPECT_EQ(pSecond->loadMode, eBackGroundLoadMode::POOL_DATA);
  EXPECT_TRUE(pSecond->IsDone());
  EXPECT_EQ(pSecond->GetBackgroundPrefab(), pTemplate);
  engine::GameObject* pTile = GameObjectPoolManager::Instance()->GetPoolData(pTemplate, true);
  ASSERT_NE(pTile, nullptr) << "the template outlives its bundle";
  EXPECT_EQ(pTile->Name(), "Pf_Bg_Warp(Clone)");
}

TEST_F(BackgroundTest, TwoLoadsFromOneBundleBothFinishBeforeItIsUnloaded) {
  // Both requests are open before any frame runs, so they share one bundle. If taking the first
  // prefab unloaded it, the second load would lose its source.
  const auto pSamurai = m_pManager->GetSamuraiSkillBackgroundPrefabData();
  const auto pMoon = m_pManager->GetSamuraiSkillMoonPrefabData();
  ASSERT_NE(pSamurai, nullptr);
  ASSERT_NE(pMoon, nullptr);
  StepUntilDone(*pSamurai);
  StepUntilDone(*pMoon);
  ASSERT_NE(pSamurai->GetBackgroundPrefab(), nullptr);
  EXPECT_NE(assets::AssetBundleManager::GetLoadedBundle("background"), nullptr) << "the moon still needs it";
  ASSERT_NE(pMoon->GetBackgroundPrefab(), nullptr);
  EXPECT_EQ(assets::AssetBundleManager::GetLoadedBundle("background"), nullptr);

  // A bundle that cannot be loaded ends the request with no template.
  const auto pLost = m_pManager->GetBackgroundPrefabData("BG_LOST");
  // A failing bundle still gives a handle, which ends as done with a null prefab. Callers thus
  // have two cases to check: no handle for an unknown key, and no prefab after a failed load.
  ASSERT_NE(pLost, nullptr);
  StepUntilDone(*pLost);
  EXPECT_EQ(pLost->GetBackgroundPrefab(), nullptr);
  // A handle without a load is never done.
  stBackgroundLoadData empty;
  EXPECT_FALSE(empty.IsDone());
  EXPECT_EQ(empty.GetBackgroundPrefab(), nullptr);
}

TEST_F(BackgroundTest, ATilesWidthIsItsCullingSpriteTimesItsWorldScale) {
  engine::GameObject* pTile = engine::GameObject::Create("Tile");
  auto* pEvent = pTile->AddComponent<BackgroundEvent>();
  EXPECT_FLOAT_EQ(pEvent->GAP(), 0) << "no culling object";
  engine::GameObject* pCulling = engine::GameObject::Create("Culling", pTile->GetTransform());
  pCulling->GetTransform()->SetLocalScale({2, 1, 1});
  pEvent->CULLING_CHECK_OBJECT(pCulling);
  // A width of 0 from a failed measurement must not be kept, or the sprite added next would go
  // unnoticed.
  EXPECT_FLOAT_EQ(pEvent->GAP(), 0) << "no sprite to measure; not stored";
  engine::GameObject* pSprite = engine::GameObject::Create("Sprite", pCulling->GetTransform());
  pSprite->AddComponent<render::SpriteRenderer>()->SetSize({4, 3});
  pTile->GetTransform()->SetLocalScale({1.5f, 1, 1});
  // The world scale multiplies through the parents: 1.5 on the tile times 2 on the culling object
  // is 3, and 3 times the sprite width 4 is 12.
  EXPECT_FLOAT_EQ(pEvent->GAP(), 12) << "size 4 times world scale 3";
  pTile->GetTransform()->SetLocalScale({1, 1, 1});
  // With the tile back at scale 1 a new measurement would give 8; the 12 shows that the first good
  // width is held.
  EXPECT_FLOAT_EQ(pEvent->GAP(), 12) << "measured once";
}

// Battle camera for the tests. It reads the position through the pointer at each call, so a test
// moves the camera by changing its own vector after registration.
struct stFakeCamera : IBattleCameraPosition {
  explicit stFakeCamera(engine::Vector3* pPosition) : m_pPosition(pPosition) {}
  bool GetBattleCameraPosition(engine::Vector3& vPosition) const override {
    vPosition = *m_pPosition;
    return true;
  }
  engine::Vector3* m_pPosition;
};

TEST_F(BackgroundTest, ALayerFollowsTheCameraAtNineTenthsAfterTheFramesUpdates) {
  engine::GameObject* pReset = engine::GameObject::Create("Reset");
  // The two layers differ in one thing: this one gets a Reset, which notes a starting point, and
  // the other does not.
  pReset->GetTransform()->SetPosition({3, 2, 1});
  auto* pResetLayer = pReset->AddComponent<BackgroundMoveEvent>();
  engine::GameObject* pNever = engine::GameObject::Create("Never");
  auto* pNeverLayer = pNever->AddComponent<BackgroundMoveEvent>();
  pNeverLayer->UPDATE_MOVE_EVENT(true);

  world.Tick(0.02);
  EXPECT_FLOAT_EQ(pNever->GetTransform()->Position().x, 0) << "no battle camera: the layer stays";

  engine::Vector3 vCamera(1, 0, -10);
  BackgroundMoveEvent::BattleCamera::Register(std::make_unique<stFakeCamera>(&vCamera));
  // Notes the layer at x = 3 and the camera at x = 1. Later positions are worked out from this
  // pair.
  pResetLayer->Reset();
  vCamera.x = 11;
  world.Tick(0.02);
  EXPECT_FLOAT_EQ(pReset->GetTransform()->Position().x, 3) << "switched off";
  // The camera moved while the layer was switched off, yet the first frame after switching on
  // covers the full distance: 3 + 0.9 * (11 - 1) = 12. The place follows from the noted start, not
  // from steps added up per frame.
  pResetLayer->UPDATE_MOVE_EVENT(true);
  world.Tick(0.02);
  EXPECT_FLOAT_EQ(pReset->GetTransform()->Position().x, 12) << "the camera moved 10, the layer 9";
  EXPECT_FLOAT_EQ(pReset->GetTransform()->Position().y, 2);
  EXPECT_FLOAT_EQ(pReset->GetTransform()->Position().z, 1);
  // Without a Reset the start is 0 for layer and camera alike, so the layer lands at 0.9 * 11 =
  // 9.9.
  EXPECT_FLOAT_EQ(pNever->GetTransform()->Position().x, 0.9f * 11) << "never reset: 0.9 x camera x";
}

// Empty component that exists to run the routine, which needs a component as its host.
class SamuraiHost : public engine::Component {};

TEST_F(BackgroundTest, TheSamuraiSkillSceneWaitsWhileTheOptionKeepsItOff) {
  platform::Services::Prefs().SetInt(SamuraiSkillBackground::kSkillActionOffKey, 1);
  engine::GameObject* pAnchor = engine::GameObject::Create("BackgroundAnchor");
  pAnchor->GetTransform()->SetPosition({7, 1, 0});
  auto* pHost = engine::GameObject::Create("Host")->AddComponent<SamuraiHost>();
  stSamuraiSkillBackground shown;
  // The routine fills the given struct as it goes, so the struct has to stay alive while the
  // routine runs.
  pHost->StartRoutine(SamuraiSkillBackground::Show(pAnchor->GetTransform(), &shown));
  // 200 frames of 0.05 make ten seconds, far more than the loads need, so the option is the one
  // thing holding the scene back.
  for (int i = 0; i < 200; ++i) world.Tick(0.05);
  EXPECT_FALSE(shown.SHOWN) << "however long the skill lasts";
  EXPECT_NE(assets::AssetBundleManager::GetLoadedBundle("background"), nullptr) << "loaded, not taken";

  platform::Services::Prefs().SetInt(SamuraiSkillBackground::kSkillActionOffKey, 0);
  // One frame is enough: the loads ended long ago and the routine looks at the option again on
  // each frame.
  world.Tick(0.05);
  ASSERT_TRUE(shown.SHOWN);
  EXPECT_EQ(shown.MOON->GetTransform()->Parent(), pAnchor->GetTransform());
  EXPECT_FLOAT_EQ(shown.BACKGROUND->GetTransform()->Position().x, 7);
  EXPECT_EQ(shown.BACKGROUND->Name(), "Pf_Bg_Samurai(Clone)");
  EXPECT_EQ(assets::AssetBundleManager::GetLoadedBundle("background"), nullptr);
}

// Opens the run's flag and its backdrop handles to the tests. The flag is true while a backdrop is
// being made and false once it is shown.
class BackdropRun : public NormalGameRunning {
 public:
  using NormalGameRunning::m_bBackgroundRun;
  using NormalGameRunning::m_SamuraiBackground;
};

// The campaign's backdrop: one making at a time, nothing while skill actions are off, and a hide
// gives both parts back to the pool.
TEST_F(BackgroundTest, TheCampaignShowsTheSamuraiBackdropOnceAndHidesBothParts) {
  platform::Services::Prefs().SetInt(SamuraiSkillBackground::kSkillActionOffKey, 1);
  engine::GameObject* pCameraObject = engine::GameObject::Create("Camera");
  auto* pCamera = pCameraObject->AddComponent<CameraController>();
  engine::GameObject* pAnchor = engine::GameObject::Create("BackgroundAnchor");
  // The moon is hung below this transform, so the camera has to know it before the backdrop is
  // asked for.
  pCamera->m_BackgroundActorTransform = pAnchor->GetTransform();
  BackdropRun run;
  run.ShowSamuraiBackground();
  EXPECT_TRUE(run.m_bBackgroundRun);
  // A second request while the first is still waiting must not start another making, which would
  // take a second pair of parts.
  run.ShowSamuraiBackground();
  for (int i = 0; i < 100; ++i) world.Tick(0.05);
  EXPECT_FALSE(run.m_SamuraiBackground.SHOWN) << "skill actions are off";
  EXPECT_TRUE(run.m_bBackgroundRun);

  platform::Services::Prefs().SetInt(SamuraiSkillBackground::kSkillActionOffKey, 0);
  world.Tick(0.05);
  ASSERT_TRUE(run.m_SamuraiBackground.SHOWN);
  EXPECT_FALSE(run.m_bBackgroundRun);
  // Kept to compare after the next request: the same object must still be held, so a shown
  // backdrop is not made again.
  const engine::GameObject* pBackground = run.m_SamuraiBackground.BACKGROUND.Get();
  engine::GameObject* pMoon = run.m_SamuraiBackground.MOON.Get();
  EXPECT_EQ(pMoon->GetTransform()->Parent(), pAnchor->GetTransform());
  run.ShowSamuraiBackground();
  EXPECT_FALSE(run.m_bBackgroundRun) << "shown already";
  EXPECT_EQ(run.m_SamuraiBackground.BACKGROUND.Get(), pBackground);

  run.HideSamuraiBackground();
  EXPECT_FALSE(run.m_SamuraiBackground.BACKGROUND);
  EXPECT_FALSE(run.m_SamuraiBackground.MOON);
  EXPECT_FALSE(pMoon->ActiveSelf()) << "back in the pool";
  // Now both handles are empty, and hiding once more has to get through without touching a part.
  run.HideSamuraiBackground();
}

// The skill-actions switch walks the campaign team: only a samurai on the field whose active
// skills reach "DSMR_S_1" through owned records changes the backdrop.
TEST_F(BackgroundTest, TheSkillActionsSwitchFollowsATeamSamuraiThatOwnsItsStageSkill) {
  // Replaces the fixture's table with the two parts the scene needs and adds heroes: type 12 is
  // the samurai, and CHAR_HERO has the right skill with the wrong type. CHAR_SAMURAI has SK_FIRST
  // ahead of DSMR_S_1, so an unowned first skill can block the way to the second.
  LoadTables({{"BACKGROUND_TEMPLATE", R"({"G":{"BG_SAMURAI":{"PREFAB_NAME":"Pf_Bg_Samurai","BUNDLE_NAME":"background",
                 "TYPE":2},"BG_MOON":{"PREFAB_NAME":"Pf_Bg_Moon","BUNDLE_NAME":"background","TYPE":3}}})"},
              {"CHARACTER_TEMPLATE", R"({"HERO":{
                 "CHAR_HERO":{"CHARACTER_TYPE":2,"SKILL":["DSMR_S_1"]},
                 "CHAR_SAMURAI":{"CHARACTER_TYPE":12,"SKILL":["SK_FIRST","DSMR_S_1"]},
                 "CHAR_SAMURAI_PLAIN":{"CHARACTER_TYPE":12,"SKILL":["SK_FIRST"]}}})"},
              {"SKILL_DATA", R"({"SKILL_DATA":{"SK_FIRST":{"TYPE":1},"DSMR_S_1":{"TYPE":1,"BUFF_TIME":-1}}})"}});
  // The registrations come before the self player's managers are fetched, and the assert further
  // down ends the test if one of the three is missing.
  RegisterStageInstanceTypes();
  RegisterGrowthInstanceTypes();
  platform::Services::Prefs().SetInt(SamuraiSkillBackground::kSkillActionOffKey, 0);
  engine::GameObject* pCameraObject = engine::GameObject::Create("Camera");
  pCameraObject->AddComponent<CameraController>()->m_BackgroundActorTransform =
      engine::GameObject::Create("BackgroundAnchor")->GetTransform();

  UserManager::Instance()->SELF_USER_ID(7);
  UserData* pSelf = UserManager::Instance()->GetSelf();
  auto* pCharacters = pSelf->GetManager<CharacterInstanceManager>();
  auto* pTeams = pSelf->GetManager<TeamInstanceManager>();
  auto* pStages = pSelf->GetManager<StageInstanceManager>();
  ASSERT_TRUE(pCharacters && pTeams && pStages);
  // Creates a record for team kind 0 alone. The last case below picks kind 1 and so finds no team.
  ASSERT_TRUE(pTeams->ReadData(R"({"ID":"5","TYPE":0,"EQUIP":0,"CHAR_LIST":[]})"));
  TeamInstanceData* pTeam = pTeams->GetInstanceData(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_1);
  ASSERT_NE(pTeam, nullptr);

  // Each record owns every active skill of its character, but for the skills named in listUnowned.
  std::vector<std::unique_ptr<SkillInstanceData>> listSkillRecord;
  // Adds a character to the player and, if wanted, puts it on the field with records for its
  // active skills. A character off the field ends after the first half: owned, but without a
  // GameCharacter.
  const auto Member = [&](int64_t lID, const char* pKey, bool bOnField, std::vector<std::string> listUnowned = {}) {
    auto pRecord = CharacterInstanceManager::CreateInstanceData(lID, nullptr);
    pRecord->TEMPLATE_KEY(pKey);
    pRecord->TEMPLATE_DATA(CharacterManager::Instance()->GetTemplate(pKey));
    CharacterInstanceData* pAdded = pCharacters->AddCharacter(std::move(pRecord));
    if (!bOnField) return;
    GameCharacter* pCharacter = CharacterManager::Instance()->AddCharacter(pAdded, pKey, eTeamType::TEAM_1, 1.0);
    ASSERT_NE(pCharacter, nullptr);
    // InitSkills comes before the loop, which walks the active skills and ties a record to each.
    pCharacter->InitSkills();
    for (GameCharacterSkillData& skill : pCharacter->LIST_ACTIVE_SKILL()) {
      const std::string& strKey = skill.SKILL_DATA->KEY();
      if (std::find(listUnowned.begin(), listUnowned.end(), strKey) != listUnowned.end()) continue;
      // The skill keeps a raw pointer, so the list owns the records for the rest of the test. They
      // are held through unique_ptr, so their addresses stay the same when the vector grows. Ids
      // count up from 100.
      listSkillRecord.push_back(
          std::make_unique<SkillInstanceData>(static_cast<int64_t>(100 + listSkillRecord.size())));
      listSkillRecord.back()->SKILL_DATA_KEY(strKey);
      skill.m_SkillInstanceData = listSkillRecord.back().get();
    }
  };
  Member(11, "CHAR_HERO", true);
  Member(12, "CHAR_SAMURAI", true);
  // For member 13 the skill DSMR_S_1 is owned but SK_FIRST in front of it is not, which makes it
  // the member that ends the walk.
  Member(13, "CHAR_SAMURAI", true, {"SK_FIRST"});
  Member(14, "CHAR_SAMURAI", false);
  Member(15, "CHAR_SAMURAI_PLAIN", true);

  struct stCase {
    std::vector<int64_t> m_listMember;
    int32_t m_nCampaignTeam;
    bool m_bFollows;
  };
  for (const stCase& c : std::vector<stCase>{
           {{12}, 0, true},
           {{11, 15, 12}, 0, true},  // not a samurai, then a samurai without the skill: walked past
           {{11}, 0, false},         // the skill on another kind of hero does not count
           {{13, 12}, 0, false},     // an unowned skill ahead of it ends the walk, the team too
           {{14}, 0, false},         // owned but not on the field
           {{12}, 1, false},         // the campaign fights with a team kind that has no record
       }) {
    // The team record is shared by the cases, so the members of the case before have to go first.
    pTeam->ClearCharacter();
    for (int64_t lID : c.m_listMember) pTeam->AddCharacter(lID);
    pStages->CAMPAIGN_TEAM_INSTANCE_TYPE(c.m_nCampaignTeam);
    const std::string strCase = ::testing::PrintToString(c.m_listMember) + " team " + std::to_string(c.m_nCampaignTeam);

    // A new run per case starts with no backdrop and a clear flag; the pool stays, which is why
    // later cases can show the parts at once.
    BackdropRun run;
    run.SetSamuraiBackground(false);
    // Making or made at once: the parts come from the pool once they were loaded.
    EXPECT_EQ(run.m_bBackgroundRun || run.m_SamuraiBackground.SHOWN, c.m_bFollows) << strCase;
    for (int i = 0; i < 5; ++i) world.Tick(0.05);
    EXPECT_EQ(run.m_SamuraiBackground.SHOWN, c.m_bFollows) << strCase;

    // Switched off: a followed team hides both parts, any other leaves a shown backdrop alone.
    if (!c.m_bFollows) run.ShowSamuraiBackground();
    for (int i = 0; i < 5; ++i) world.Tick(0.05);
    ASSERT_TRUE(run.m_SamuraiBackground.SHOWN) << strCase;
    // Both objects are remembered before the switch, because hiding empties the handles and the
    // parts could then not be checked.
    engine::GameObject* pBackground = run.m_SamuraiBackground.BACKGROUND.Get();
    engine::GameObject* pMoon = run.m_SamuraiBackground.MOON.Get();
    // The argument is the "off" state: false above asked for the backdrop, true now asks to remove
    // it.
    run.SetSamuraiBackground(true);
    if (c.m_bFollows) {
      EXPECT_FALSE(run.m_SamuraiBackground.BACKGROUND || run.m_SamuraiBackground.MOON) << strCase;
      EXPECT_FALSE(pBackground->ActiveSelf() || pMoon->ActiveSelf()) << strCase << ": both back in the pool";
    } else {
      EXPECT_EQ(run.m_SamuraiBackground.BACKGROUND.Get(), pBackground) << strCase;
      EXPECT_TRUE(pBackground->ActiveSelf() && pMoon->ActiveSelf()) << strCase;
      // The switch left this backdrop standing, so it is hidden by hand and its parts are back in
      // the pool for the next case.
      run.HideSamuraiBackground();
    }
  }
}

}  // namespace
