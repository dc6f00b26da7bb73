/*
 * Tests skeleton playback from parsed JSON to the components that show it. Text is parsed into
 * shared data, an animation state plays that data as time is fed to it, and the world and UI
 * components wrap such a state and let the world's tick advance it. The fixture collects playback
 * callbacks and log lines in two lists, so the tests can compare the exact order of events and
 * count reported failures. Loading data assets from a bundle and renderer sorting with property
 * blocks are checked here too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/anim/Skeleton.h"
#include "platform/assets/Assets.h"
#include "platform/assets/DataAsset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/Renderers.h"

namespace {

// The shared data set. "Attack" lasts 0.5 with events at 0.1 and 0.3, and the time steps in the
// tests below are chosen around those numbers; "Idle" has no events.
constexpr const char* kSkeleton = R"({"animations":[
  {"name":"Attack","duration":0.5,"events":[{"name":"Effect_1","time":0.1},{"name":"Combo","time":0.3}]},
  {"name":"Idle","duration":1.0}],
  "skins":["default","gold"],"slots":["body"]})";

class SkeletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ResetRuntime();
    // The sink captures the fixture, so it may not stay installed once the fixture is destroyed.
    engine::SetLogSink([this](std::string_view strLine) { m_listLog.emplace_back(strLine); });
  }
  void TearDown() override {
    // Dropped before the reset, so whatever the reset logs no longer lands in this fixture's list.
    engine::SetLogSink({});
    engine::ResetRuntime();
  }

  // Records every callback as "start:Name", "event:Name" or "complete:Name".
  void Listen(anim::AnimationState& state) {
    // These callbacks write into the fixture, so the state passed in must not fire after the
    // fixture is gone. States made in a test body end with it, and those on components are reset
    // in TearDown.
    state.Start.Add([this](anim::TrackEntry* p) { m_listSeen.push_back("start:" + p->AnimationName()); });
    state.Complete.Add([this](anim::TrackEntry* p) { m_listSeen.push_back("complete:" + p->AnimationName()); });
    state.Event.Add([this](anim::TrackEntry*, const std::string& s) { m_listSeen.push_back("event:" + s); });
  }

  std::vector<std::string> m_listSeen;
  std::vector<std::string> m_listLog;
};

TEST_F(SkeletonTest, DataListsAnimationsWithEventsInTimeOrder) {
  auto pData = anim::SkeletonData::Parse(kSkeleton);
  ASSERT_NE(pData, nullptr);
  EXPECT_EQ(pData->FirstAnimation()->Name(), "Attack");
  EXPECT_EQ(pData->Animations().size(), 2u);
  EXPECT_FLOAT_EQ(pData->FindAnimation("Idle")->Duration(), 1.f);
  // Names match by exact case.
  EXPECT_EQ(pData->FindAnimation("idle"), nullptr);
  EXPECT_EQ(pData->FindAnimation("Attack")->Events()[1].m_strName, "Combo");
  EXPECT_TRUE(pData->HasSkin("gold"));
}

TEST_F(SkeletonTest, MalformedDataLoadsNothing) {
  // The rejected inputs cover text that is no JSON object, wrong container types, missing names,
  // bad durations, a duplicate animation, an event at 2 in an animation of length 1, and
  // attachments that name an unlisted slot, an unknown type, an unlisted region or non-numeric
  // uvs. One bad part refuses the whole skeleton; nothing is loaded partly.
  const char* arrBad[] = {
      "",
      "[1]",
      R"({"animations":{}})",
      R"({"animations":[{"duration":1}]})",
      R"({"animations":[{"name":"A","duration":-1}]})",
      R"({"animations":[{"name":"A","duration":"x"}]})",
      R"({"animations":[{"name":"A"},{"name":"A"}]})",
      R"({"animations":[{"name":"A","duration":1,"events":[{"name":"E","time":2}]}]})",
      R"({"animations":[{"name":"A","duration":1,"events":[{"time":0.5}]}]})",
      R"({"skins":[3]})",
      R"({"atlas":{}})",
      R"({"atlas":[{"regions":[]}]})",
      R"({"atlas":[{"name":"a","regions":[{"width":3}]}]})",
      R"({"slots":["hand"],"attachments":{"foot":{"type":"region","region":"r"}}})",
      R"({"slots":["hand"],"atlas":[{"name":"a","regions":[{"name":"r"}]}],"attachments":{"hand":{"type":"x","region":"r"}}})",
      R"({"slots":["hand"],"atlas":[{"name":"a","regions":[{"name":"r"}]}],"attachments":{"hand":{"type":"mesh","region":"q"}}})",
      R"({"slots":["hand"],"atlas":[{"name":"a","regions":[{"name":"r"}]}],"attachments":{"hand":{"type":"mesh","region":"r","uvs":["x"]}}})",
  };
  for (const char* pText : arrBad) {
    std::string strError;
    // The input is printed on failure, because the loop gives no other hint which entry went
    // wrong.
    EXPECT_EQ(anim::SkeletonData::Parse(pText, &strError), nullptr) << pText;
    EXPECT_FALSE(strError.empty()) << pText;
  }
}

TEST_F(SkeletonTest, BundleAssetLoadsOrLogs) {
  assets::AssetBundle bundle("character", {{"Hero_Skeleton", assets::eAssetType::Text, 0, 0, 0, kSkeleton},
                                           {"Broken", assets::eAssetType::Text, 0, 0, 0, "{\"animations\":5}"}});
  EXPECT_NE(anim::LoadSkeletonData(bundle, "Hero_Skeleton"), nullptr);
  EXPECT_EQ(anim::LoadSkeletonData(bundle, "Broken"), nullptr);
  EXPECT_EQ(anim::LoadSkeletonData(bundle, "Missing"), nullptr);
  // Three loads, two of them failing, leave two lines. The good load is silent, and the lines
  // follow the order of the calls.
  ASSERT_EQ(m_listLog.size(), 2u);
  EXPECT_NE(m_listLog[0].find("Broken"), std::string::npos);
}

TEST_F(SkeletonTest, EventsAndCompleteFireAsTimePassesAndAgainOnEachLoop) {
  anim::AnimationState state(anim::SkeletonData::Parse(kSkeleton));
  Listen(state);
  ASSERT_NE(state.SetAnimation(0, "Attack", true), nullptr);
  // Start fires inside SetAnimation, before any time has passed, so listeners must be attached
  // first.
  EXPECT_EQ(m_listSeen, std::vector<std::string>{"start:Attack"});
  state.Update(0.1f);  // an event exactly at the passed time fires
  // Time is now 0.2, between both events, so nothing new may fire.
  state.Update(0.1f);
  EXPECT_EQ(m_listSeen.back(), "event:Effect_1");
  // Moves from 0.2 to 0.4 and passes "Combo" at 0.3.
  state.Update(0.2f);
  state.Update(0.2f);  // past the end: complete, then the next loop's first event
  EXPECT_EQ(m_listSeen, (std::vector<std::string>{"start:Attack", "event:Effect_1", "event:Combo", "complete:Attack",
                                                  "event:Effect_1"}));
  // The track time wraps with the loop: 0.6 passed in all, less the duration 0.5, leaves 0.1. The
  // tolerance absorbs the rounding of the summed steps.
  EXPECT_NEAR(state.GetCurrent(0)->TrackTime(), 0.1f, 1e-5);
  // Stays true in the second loop: it tells that the end was reached once, not that playback has
  // stopped.
  EXPECT_TRUE(state.GetCurrent(0)->IsComplete());
}

TEST_F(SkeletonTest, NonLoopingCompletesOnceAndTimeScaleAndRewindApply) {
  anim::AnimationState state(anim::SkeletonData::Parse(kSkeleton));
  Listen(state);
  state.SetTimeScale(2);
  anim::TrackEntry* pEntry = state.SetAnimation(0, "Attack", false);
  // Scaled by 2, this is 0.5 of track time, exactly the end, so both events and the completion
  // fire in one step.
  state.Update(0.25f);
  state.Update(1.f);
  EXPECT_EQ(m_listSeen.back(), "complete:Attack");
  EXPECT_EQ(std::count(m_listSeen.begin(), m_listSeen.end(), "complete:Attack"), 1);
  // Rewinding arms the events again. The next 0.1 counts as 0.2, which passes "Effect_1" at 0.1
  // but not "Combo" at 0.3.
  pEntry->SetTrackTime(0);
  state.Update(0.1f);
  EXPECT_EQ(m_listSeen.back(), "event:Effect_1");
  // An unknown name returns null and leaves the current entry playing, so the old pointer still
  // holds.
  EXPECT_EQ(state.SetAnimation(0, "Nope", true), nullptr);
  EXPECT_EQ(state.GetCurrent(0), pEntry);
  // Track 1 is refused even though "Idle" exists.
  EXPECT_EQ(state.SetAnimation(1, "Idle", true), nullptr);
}

TEST_F(SkeletonTest, WorldSkeletonKeepsTheSameNameAndUiSkeletonUsesRealTime) {
  auto pData = anim::SkeletonData::Parse(kSkeleton);
  auto* pObject = engine::GameObject::Create("Hero");
  auto* pWorld = pObject->AddComponent<anim::SkeletonAnimation>();
  // The component is not valid until it has data, so the data is set before its animation state is
  // used.
  EXPECT_FALSE(pWorld->IsValid());
  pWorld->SetSkeletonData(pData);
  Listen(*pWorld->GetAnimationState());
  pWorld->SetLoop(true);
  pWorld->SetAnimationName("Idle");
  // Setting the name that already plays does not restart it, and an unknown name is ignored. That
  // is why only one start is recorded below.
  pWorld->SetAnimationName("Idle");
  pWorld->SetAnimationName("Missing");
  EXPECT_EQ(pWorld->AnimationName(), "Idle");
  EXPECT_EQ(m_listSeen, std::vector<std::string>{"start:Idle"});

  auto* pUi = engine::GameObject::Create("Portrait")->AddComponent<anim::SkeletonGraphic>();
  pUi->SetSkeletonData(pData);
  pUi->SetUnscaledTime(true);
  pUi->GetAnimationState()->SetAnimation(0, "Idle", false);
  // At scale 0 the tick of 0.25 is worth nothing to the world skeleton, while the one on unscaled
  // time still moves by the full 0.25.
  engine::World().SetTimeScale(0);
  engine::World().Tick(0.25);
  EXPECT_FLOAT_EQ(pWorld->GetAnimationState()->GetCurrent(0)->TrackTime(), 0.f);
  EXPECT_FLOAT_EQ(pUi->GetAnimationState()->GetCurrent(0)->TrackTime(), 0.25f);

  EXPECT_EQ(pWorld->Skin(), "default");
  EXPECT_TRUE(pWorld->SetSkin("gold"));
  // A skin the data lacks is refused and the chosen one stays.
  EXPECT_FALSE(pWorld->SetSkin("silver"));
  EXPECT_EQ(pWorld->Skin(), "gold");
  pWorld->SetAlpha(0.3f);
  // Going back to the setup pose also restores full alpha.
  pWorld->SetSlotsToSetupPose();
  EXPECT_FLOAT_EQ(pWorld->Alpha(), 1.f);
}

TEST_F(SkeletonTest, DataAssetIsAnObjectOrNothing) {
  // "List" is valid JSON but not an object, and "Cut" ends in the middle of a member. Both are
  // treated like the asset that does not exist: null and a log line.
  assets::AssetBundle bundle("skill_client", {{"Good", assets::eAssetType::Text, 0, 0, 0, R"({"m_strKey":"A"})"},
                                              {"List", assets::eAssetType::Text, 0, 0, 0, "[]"},
                                              {"Cut", assets::eAssetType::Text, 0, 0, 0, R"({"m_strKey":)"}});
  ASSERT_NE(assets::LoadDataAsset(bundle, "Good"), nullptr);
  EXPECT_EQ(assets::LoadDataAsset(bundle, "Good")->Get("m_strKey")->AsString(), "A");
  EXPECT_EQ(assets::LoadDataAsset(bundle, "List"), nullptr);
  EXPECT_EQ(assets::LoadDataAsset(bundle, "Cut"), nullptr);
  EXPECT_EQ(assets::LoadDataAsset(bundle, "None"), nullptr);
  EXPECT_EQ(m_listLog.size(), 3u);
}

TEST_F(SkeletonTest, RendererSortingAndPropertyBlock) {
  auto* pRenderer = engine::GameObject::Create("Body")->AddComponent<render::MeshRenderer>();
  pRenderer->SetSortingLayerName("Character");
  EXPECT_EQ(pRenderer->SortingLayerID(), 1);
  pRenderer->SetSortingLayerName("Nowhere");
  // An unknown layer name falls back to "Default"; it does not keep "Character" from before.
  EXPECT_EQ(pRenderer->SortingLayerName(), "Default");
  pRenderer->SetSortingOrder(7);
  EXPECT_EQ(pRenderer->SortingOrder(), 7);

  render::MaterialPropertyBlock block;
  block.SetFloat("_FillAlpha", 0.5f);
  block.SetColor("_FillColor", engine::Color{1, 1, 1, 1});
  pRenderer->SetPropertyBlock(block);
  block.SetFloat("_FillAlpha", 0);  // not applied until set again
  EXPECT_FLOAT_EQ(pRenderer->AppliedPropertyBlock().GetFloat("_FillAlpha"), 0.5f);
  EXPECT_EQ(pRenderer->AppliedPropertyBlock().GetColor("_FillColor"), (engine::Color{1, 1, 1, 1}));
  // A property the block never received reads as 0.
  EXPECT_FLOAT_EQ(pRenderer->AppliedPropertyBlock().GetFloat("_Unset"), 0.f);
}

// Slots start with their setup attachments, take new ones, and go back to the setup pose.
TEST_F(SkeletonTest, SlotsCarryRegionAndMeshAttachmentsOfTheFirstAtlas) {
  // "empty" is a slot without an attachment, and "bow" exists only in the second atlas, so the
  // lookups below can tell the atlases and slots apart.
  auto pData = anim::SkeletonData::Parse(R"({"slots":["hand","back","empty"],
    "atlas":[{"name":"main","regions":[{"name":"sword","u":0.5,"v":0,"u2":1,"v2":0.5,"width":100,"height":20},
                                       {"name":"axe","width":50,"height":50}]},
             {"name":"second","regions":[{"name":"bow"}]}],
    "attachments":{"hand":{"type":"region","region":"sword"},"back":{"type":"mesh","region":"axe","uvs":[0,0,1,1]}}})");
  ASSERT_NE(pData, nullptr);
  ASSERT_EQ(pData->Atlases().size(), 2u);
  // Each atlas finds its own regions only; the search does not go on to the next one.
  EXPECT_EQ(pData->Atlases().front()->FindRegion("bow"), nullptr);
  engine::GameObject* pObject = engine::GameObject::Create("Hero");
  auto* pSkeleton = pObject->AddComponent<anim::SkeletonAnimation>();
  pSkeleton->SetSkeletonData(pData);
  EXPECT_EQ(pSkeleton->FindSlot("missing"), nullptr);
  ASSERT_NE(pSkeleton->FindSlot("empty"), nullptr);
  EXPECT_EQ(pSkeleton->FindSlot("empty")->GetAttachment(), nullptr);

  // A region attachment is the region's quad at 0.01 per pixel, placed and turned.
  auto* pHand = dynamic_cast<anim::RegionAttachment*>(pSkeleton->FindSlot("hand")->GetAttachment());
  ASSERT_NE(pHand, nullptr);
  // 100 pixels * 0.01 = 1 unit.
  EXPECT_FLOAT_EQ(pHand->Width(), 1);
  anim::RegionAttachment placed("sword", *pData->Atlases().front()->FindRegion("sword"), 0.01f);
  placed.m_fX = 2;
  placed.m_fRotation = 90;
  placed.m_fScaleX = 2;
  // The corners are computed here from the fields, so this call has to follow the changes to them.
  // Scaling comes first: width 1 * 2 gives half a width of 1, and height 20 * 0.01 gives half a
  // height of 0.1.
  placed.UpdateOffset();
  // Bottom-left corner (-1, -0.1) turned a quarter: (0.1, -1), then moved by x.
  EXPECT_NEAR(placed.Offsets()[0], 2.1f, 1e-5);
  EXPECT_NEAR(placed.Offsets()[1], -1, 1e-5);

  // A mesh takes another region: its vertices map into that region's corners.
  auto* pBack = dynamic_cast<anim::MeshAttachment*>(pSkeleton->FindSlot("back")->GetAttachment());
  ASSERT_NE(pBack, nullptr);
  pBack->SetRegion(*pData->Atlases().front()->FindRegion("sword"));
  EXPECT_EQ(pBack->Region()->m_strName, "sword");
  // The mesh's own uvs 0 to 1 are stretched over the region: u becomes 0.5 + 0 * 0.5 = 0.5 and 0.5
  // + 1 * 0.5 = 1, v becomes 0 and 0.5.
  EXPECT_EQ(pBack->UVs(), (std::vector<float>{0.5f, 0, 1, 0.5f}));

  // Emptying the slot does not destroy its setup attachment; the same object, not a copy, comes
  // back with the setup pose.
  pSkeleton->FindSlot("hand")->SetAttachment(nullptr);
  pSkeleton->SetSlotsToSetupPose();
  EXPECT_EQ(pSkeleton->FindSlot("hand")->GetAttachment(), pHand);
}

}  // namespace
