#include <gtest/gtest.h>

#include <vector>

#include "core/ui/UI_RedPoint.h"
#include "support/CoreFixture.h"

namespace {

using engine::GameObject;

// A badge whose check takes a few frames and then shows its marker.
class TestBadge : public UI_RedPoint_Base {
 public:
  engine::Routine CheckRedPoint() override {
    ++m_nChecks;
    for (int n = 0; n < m_nFrames; ++n) co_await engine::NextFrame{};
    SetRedpointEnable(true);
  }
  int m_nFrames = 1;
  int m_nChecks = 0;
};

class RedPointTest : public CoreFixture {
 protected:
  static constexpr double kFrame = 0.1;

  // An inactive object with a badge and its hidden marker; the badge joins when activated.
  TestBadge* MakeBadge(int nFrames) {
    GameObject* pObject = GameObject::Create("Badge");
    pObject->SetActive(false);
    auto* pBadge = pObject->AddComponent<TestBadge>();
    pBadge->m_nFrames = nFrames;
    GameObject* pMarker = GameObject::Create("Marker", pObject->GetTransform());
    pMarker->SetActive(false);
    pBadge->m_RedPointObject = pMarker;
    return pBadge;
  }
  void Frames(int nCount) {
    for (int n = 0; n < nCount; ++n) world.Tick(kFrame);
  }
  size_t Listed() const { return RedPointManager::Instance()->LIST_RED_POINT_HANDLER().size(); }
};

TEST_F(RedPointTest, FirstCheckRunsAtOnceThenEveryPassAfterARestOfOneAndAHalfSeconds) {
  TestBadge* pBadge = MakeBadge(1);
  pBadge->GetGameObject()->SetActive(true);
  EXPECT_EQ(pBadge->m_nChecks, 1);
  EXPECT_FALSE(pBadge->m_RedPointObject->ActiveSelf());
  EXPECT_EQ(Listed(), 0u);
  Frames(1);
  EXPECT_TRUE(pBadge->m_RedPointObject->ActiveSelf());
  EXPECT_EQ(Listed(), 1u);

  // Times of the following checks: the pass rests 1.5 s after the one-frame check ended.
  std::vector<double> listAt;
  for (int n = 0; n < 60 && listAt.size() < 3; ++n) {
    const int nBefore = pBadge->m_nChecks;
    Frames(1);
    if (pBadge->m_nChecks != nBefore) listAt.push_back(world.RealTimeSinceStartup());
  }
  ASSERT_EQ(listAt.size(), 3u);
  for (size_t n = 1; n < listAt.size(); ++n) {
    EXPECT_GE(listAt[n] - listAt[n - 1], 1.5);
    EXPECT_LE(listAt[n] - listAt[n - 1], 1.5 + 2 * kFrame + 1e-6);
  }
}

TEST_F(RedPointTest, ABadgeToggledDuringItsFirstCheckStaysListedAndEnablingAgainListsItTwice) {
  TestBadge* pBadge = MakeBadge(3);
  GameObject* pObject = pBadge->GetGameObject();
  pObject->SetActive(true);
  pObject->SetActive(false);
  Frames(4);
  // Its check finished although the badge was switched off, and it is polled from then on.
  EXPECT_TRUE(pBadge->m_RedPointObject->ActiveSelf());
  ASSERT_EQ(Listed(), 1u);
  const int nChecks = pBadge->m_nChecks;
  Frames(20);
  EXPECT_EQ(pBadge->m_nChecks, nChecks + 1);

  TestBadge* pTwice = MakeBadge(3);
  pTwice->GetGameObject()->SetActive(true);
  pTwice->GetGameObject()->SetActive(false);
  pTwice->GetGameObject()->SetActive(true);
  Frames(4);
  EXPECT_EQ(Listed(), 3u);
  const int nTwice = pTwice->m_nChecks;
  Frames(25);
  EXPECT_EQ(pTwice->m_nChecks, nTwice + 2);
  pTwice->GetGameObject()->SetActive(false);
  EXPECT_EQ(Listed(), 2u);
}

TEST_F(RedPointTest, ABadgeDestroyedDuringItsCheckIsDroppedAndThePassGoesOn) {
  TestBadge* pFirst = MakeBadge(1);
  TestBadge* pSecond = MakeBadge(1);
  pFirst->GetGameObject()->SetActive(true);
  Frames(2);
  pSecond->GetGameObject()->SetActive(true);
  Frames(2);
  ASSERT_EQ(Listed(), 2u);
  pFirst->m_nFrames = 5;
  const engine::Handle<TestBadge> hFirst(pFirst);

  // Wait for the pass to start on the first badge, then destroy it halfway through its check.
  for (int n = 0; n < 30 && pFirst->m_nChecks < 2; ++n) Frames(1);
  ASSERT_EQ(pFirst->m_nChecks, 2);
  const int nSecond = pSecond->m_nChecks;
  engine::Destroy(pFirst->GetGameObject());
  Frames(2);
  EXPECT_EQ(hFirst.Get(), nullptr);
  EXPECT_EQ(pSecond->m_nChecks, nSecond + 1);
  Frames(20);
  EXPECT_EQ(Listed(), 1u);
  EXPECT_EQ(pSecond->m_nChecks, nSecond + 2);
}

}  // namespace
