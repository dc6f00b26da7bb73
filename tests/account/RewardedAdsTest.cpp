#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ScreenTestFixture.h"
#include "account/FacebookADSManager.h"
#include "account/OrvelADSManager.h"
#include "core/ui/UI_Loading.h"
#include "core/ui/UI_MessageBox_Main.h"
#include "platform/Services.h"
#include "platform/services/AudienceAds.h"

namespace {

using eOutcome = services::LocalRewardedAds::eOutcome;

class RewardedAdsTest : public ScreenTestFixture {
 protected:
  void SetUp() override {
    ScreenTestFixture::SetUp();
    auto pAds = std::make_unique<services::LocalRewardedAds>();
    m_pAds = pAds.get();
    m_pAds->SetShowSeconds(2);
    platform::Services::SetRewardedAds(std::move(pAds));
    auto pAttribution = std::make_unique<services::LocalAttribution>();
    m_pAttribution = pAttribution.get();
    platform::Services::SetAttribution(std::move(pAttribution));
    engine::Prefab* pLoading = assets::Resources::LoadTemplate(UI_MiniLoading_Main::kTemplateName);
    ASSERT_NE(pLoading, nullptr);
    engine::Instantiate(*pLoading);
    UI_MiniLoading_Main::Instance()->Hide();
    m_pManager = OrvelADSManager::Instance();
  }
  // A request whose answers are collected in listAnswers.
  void Request(std::vector<bool>& listAnswers) {
    m_pManager->ShowADSReward([&listAnswers](bool bGrant) { listAnswers.push_back(bGrant); });
  }
  int AdViews() const {
    return static_cast<int>(std::count(m_pAttribution->m_listEvents.begin(), m_pAttribution->m_listEvents.end(),
                                       std::string("af_ad_view")));
  }
  static bool Loading() { return UI_MiniLoading_Main::Instance()->GetGameObject()->ActiveSelf(); }
  bool PressBoxOk() {
    stUIStatus status;
    if (!m_pUI->IsShowingMessageBox() || !m_pUI->GetLoadUI(eUIType::Pf_Ui_MessageBox, status)) return false;
    return Click(*status.UI_OBJECT, UI_MessageBox_Main::kOkButton);
  }

  services::LocalRewardedAds* m_pAds = nullptr;
  services::LocalAttribution* m_pAttribution = nullptr;
  OrvelADSManager* m_pManager = nullptr;
};

TEST_F(RewardedAdsTest, EachOutcomeGivesItsAnswerOnceAndCountsOneAdView) {
  struct stCase {
    const char* m_szName;
    bool m_bAvailable;
    eOutcome m_eOutcome;
    bool m_bExpected;
  };
  for (const stCase& c :
       {stCase{"watched", true, eOutcome::Complete, true}, stCase{"skipped", true, eOutcome::Cancel, false},
        stCase{"failed", true, eOutcome::Fail, false}, stCase{"no video", false, eOutcome::Complete, true}}) {
    SCOPED_TRACE(c.m_szName);
    m_pAds->SetAvailable(c.m_bAvailable);
    m_pAds->SetOutcome(c.m_eOutcome);
    const int nViews = AdViews();
    std::vector<bool> listAnswers;
    Request(listAnswers);
    EXPECT_EQ(AdViews(), nViews + 1);
    // A video keeps the indicator up until it ends; without one the box replaces it.
    EXPECT_EQ(Loading(), c.m_bAvailable);
    Frames(10, 0.25);
    if (!c.m_bAvailable) {
      EXPECT_TRUE(listAnswers.empty());
      ASSERT_TRUE(m_pUI->IsShowingMessageBox());
      EXPECT_TRUE(PressBoxOk());
      Frames(2, 0.25);
    }
    EXPECT_FALSE(Loading());
    EXPECT_EQ(listAnswers, std::vector<bool>{c.m_bExpected});
    EXPECT_FALSE(m_pManager->HAS_PENDING_RESULT());
    EXPECT_FALSE(m_pUI->IsShowingMessageBox());
  }
}

TEST_F(RewardedAdsTest, ANewerRequestReplacesThePendingOneWhichIsNeverAnswered) {
  std::vector<bool> listFirst, listSecond;
  Request(listFirst);
  Request(listSecond);  // the first video still plays: no second video, so the box
  EXPECT_EQ(AdViews(), 2);
  Frames(2, 0.25);
  ASSERT_TRUE(PressBoxOk());
  EXPECT_EQ(listSecond, std::vector<bool>{true});
  Frames(10, 0.25);  // the first video's end finds nothing pending
  EXPECT_TRUE(listFirst.empty());
  EXPECT_EQ(listSecond, std::vector<bool>{true});

  // A box still open when a new request comes answers, on OK, the newer request.
  std::vector<bool> listBoxed, listNewer;
  m_pAds->SetAvailable(false);
  Request(listBoxed);
  Frames(2, 0.25);
  ASSERT_TRUE(m_pUI->IsShowingMessageBox());
  m_pAds->SetAvailable(true);
  m_pAds->SetOutcome(eOutcome::Cancel);
  Request(listNewer);
  ASSERT_TRUE(PressBoxOk());
  EXPECT_TRUE(listBoxed.empty());
  EXPECT_EQ(listNewer, std::vector<bool>{true});
  Frames(10, 0.25);  // the video's own end finds nothing pending
  EXPECT_EQ(listNewer, std::vector<bool>{true});
}

TEST_F(RewardedAdsTest, ConsentIsLeftAsItWas) {
  std::vector<bool> listAnswers;
  Request(listAnswers);
  EXPECT_FALSE(m_pAds->GetConsent());  // never given: not switched on for the player
  m_pAds->SetConsent(true);
  Request(listAnswers);
  EXPECT_TRUE(m_pAds->GetConsent());
}

TEST_F(RewardedAdsTest, TheAudienceNetworkAdLoadsShowsOnceAndLogs) {
  engine::GameObject* pHost = engine::GameObject::Create("FacebookADSManager");
  auto* pManager = pHost->AddComponent<FacebookADSManager>();
  EXPECT_TRUE(services::AudienceRewardedAd::IsNetworkInitialized());
  pManager->ShowRewardedVideo();  // nothing loaded: nothing shown
  EXPECT_FALSE(Logged("Rewarded video ad did close."));

  services::AudienceRewardedAd::SetLoadError("no fill");
  pManager->LoadRewardedVideo();
  EXPECT_TRUE(Logged("RewardedVideo ad failed to load with error: no fill"));
  EXPECT_FALSE(pManager->IS_LOADED());

  services::AudienceRewardedAd::SetLoadError("");
  pManager->LoadRewardedVideo();
  EXPECT_TRUE(Logged("RewardedVideo ad loaded."));
  ASSERT_TRUE(pManager->IS_LOADED());
  EXPECT_EQ(pManager->REWARDED_VIDEO_AD()->PlacementId(), FacebookADSManager::PLACEMENT_ID);
  pManager->ShowRewardedVideo();
  EXPECT_FALSE(pManager->IS_LOADED());
  EXPECT_TRUE(pManager->DID_CLOSE());
  EXPECT_TRUE(Logged("RewardedVideo ad logged impression."));
  EXPECT_TRUE(Logged("Rewarded video ad did close."));
  EXPECT_TRUE(pManager->REWARDED_VIDEO_AD()->IsDisposed());
  EXPECT_FALSE(Logged("Rewarded video activity destroyed without being closed first."));

  // An ad whose activity goes before it closed tells the game not to reward.
  pManager->LoadRewardedVideo();
  pManager->REWARDED_VIDEO_AD()->Dispose();
  EXPECT_TRUE(Logged("Game should resume. User should not get a reward."));

  engine::Destroy(pHost);
  Frames(1);
  EXPECT_TRUE(Logged("RewardedVideoAdTest was destroyed!"));
}

}  // namespace
