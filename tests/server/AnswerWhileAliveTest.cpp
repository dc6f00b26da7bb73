/*
 * Checks that a callback bound to a component delivers its result while the component's object
 * lives, and that calling it after the object was destroyed does nothing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/GameObject.h"
#include "server/AnswerWhileAlive.h"
#include "support/CoreFixture.h"

namespace {

class AnswerProbe : public engine::Component {
 public:
  void OnAnswer(ePacketMessageType, ePacketResult eResult, const json::NodePtr&) { m_listResult.push_back(eResult); }
  std::vector<ePacketResult> m_listResult;
};

class AnswerWhileAliveTest : public CoreFixture {};

TEST_F(AnswerWhileAliveTest, AnAnswerReachesItsScreenOnlyWhileTheScreenLives) {
  engine::GameObject* pScreen = engine::GameObject::Create("Screen");
  auto* pProbe = pScreen->AddComponent<AnswerProbe>();
  const OnPacketComplete answer = AnswerWhileAlive(pProbe, &AnswerProbe::OnAnswer);
  answer(ePacketMessageType::NONE, ePacketResult::SUCCESS, nullptr);
  EXPECT_EQ(pProbe->m_listResult, std::vector<ePacketResult>{ePacketResult::SUCCESS});
  // Closed before a forwarded request's answer came: the answer goes nowhere.
  engine::Destroy(pScreen);
  // Tried right after Destroy and again after a tick, so both moments are covered. pProbe is not
  // read from here on, since the component may already be gone.
  answer(ePacketMessageType::NONE, ePacketResult::SUCCESS, nullptr);
  world.Tick(0.1);
  answer(ePacketMessageType::NONE, ePacketResult::SUCCESS, nullptr);
}

}  // namespace
