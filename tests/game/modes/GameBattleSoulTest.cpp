// The battle-soul ladder played for real: the whole game's client model and local game server
// against the local community server over the loopback WebSocket, the opponents drawn from its
// seed profiles; then the game started again on the same folder.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "data/UserManager.h"
#include "guild/GuildScreenFixture.h"
#include "modes/BattleSoulInstanceManager.h"
#include "modes/BattleSoulTemplateManager.h"
#include "server/ClientNetworkManager.h"
#include "server/VirtualServerManager.h"

namespace {

constexpr int kGetEnemyFrame = 62;
// The seed profiles by their account level.
const std::map<int32_t, std::string> kSeedsByLevel = {
    {1, "9000000000000001"}, {3, "9000000000000002"}, {8, "9000000000000003"}};

class GameBattleSoulTest : public GuildGameFixture {
 protected:
  static const BattleSoulTemplateData& Ladder() {
    return *BattleSoulTemplateManager::Instance()->GetDefaultTemplateData();
  }
  static BattleSoulInstanceData* RunOf(UserData* pUser) {
    auto* pRuns = pUser ? pUser->GetManager<BattleSoulInstanceManager>() : nullptr;
    return pRuns ? pRuns->GetInstanceData(std::string_view(Ladder().KEY())) : nullptr;
  }
  static BattleSoulInstanceData* ServerRun() { return RunOf(Client().VIRTUAL_SERVER()->DATABASE()); }
  static BattleSoulInstanceData* ClientRun() { return RunOf(UserManager::Instance()->GetSelf()); }
  // The seeds whose level lies in the window of the ladder row at the player's level.
  static std::set<std::string> SeedsFor(int32_t nStage) {
    const auto* pLadder =
        BattleSoulTemplateManager::Instance()->GetBattleSoulStageTemplateData(Ladder().BATTLE_SOUL_STAGE_LIST_KEY());
    const BattleSoulStageTemplateData& row = *(*pLadder)[static_cast<size_t>(nStage - 1)];
    const int32_t nLevel = Client().VIRTUAL_SERVER()->DATABASE()->GetAccountLevel();
    std::set<std::string> setID;
    for (const auto& [nSeedLevel, strID] : kSeedsByLevel) {
      if (nSeedLevel >= nLevel - row.RELATIVE_DECREASE_LEVEL() && nSeedLevel <= nLevel + row.RELATIVE_INCREASE_LEVEL())
        setID.insert(strID);
    }
    return setID;
  }
  // The run as the store keeps it: the cloud store drops the opponent profile's empty members and
  // orders its keys, so the opponent is named by its id.
  static std::string Stored(const BattleSoulInstanceData& run) {
    const json::NodePtr dic = run.ToDictionary();
    dic->Set("ENEMY_INFO", run.DIC_LAST_ENEMY_INFO()->Get("ID"));
    return dic->ToString();
  }
  static std::string OpponentID(const stGameAnswer& answer) {
    const json::NodePtr enemy = answer.m_Body ? answer.m_Body->Get("DICTIONARY_DATA_1") : nullptr;
    return enemy && enemy->Get("ID") ? enemy->Get("ID")->AsString() : "";
  }
};

TEST_F(GameBattleSoulTest, AStartAndAClearOfStageOneAgainstSeedOpponentsAndTheRunAfterARestart) {
  PlayToTheStage();
  ASSERT_NE(BattleSoulTemplateManager::Instance()->GetDefaultTemplateData(), nullptr);

  const stGameAnswer started = Ask([&](OnPacketComplete cb) { Client().SendBattleSoulInit(Ladder().KEY(), cb); });
  ASSERT_EQ(started.m_eResult, ePacketResult::SUCCESS) << (started.m_Body ? started.m_Body->ToString() : "");
  EXPECT_TRUE(SeedsFor(1).contains(OpponentID(started))) << started.m_Body->ToString();
  BattleSoulInstanceData* pRun = ClientRun();
  ASSERT_NE(pRun, nullptr);
  EXPECT_EQ(pRun->STAGE_NUMBER(), 1);
  EXPECT_EQ(pRun->DIC_LAST_ENEMY_INFO()->Get("ID")->AsString(), OpponentID(started));

  EXPECT_EQ(Ask([&](OnPacketComplete cb) { Client().SendBattleSoulStageStart(pRun, cb); }).m_eResult,
            ePacketResult::SUCCESS);
  const std::string strBeaten = pRun->DIC_LAST_ENEMY_INFO()->Get("ACCOUNT_DATA")->Get("NICK_NAME")->AsString();
  const stGameAnswer cleared = Ask([&](OnPacketComplete cb) {
    Client().SendBattleSoulStageComplete(pRun->UNIQUE_ID(), json::Node::MakeObject(), cb);
  });
  ASSERT_EQ(cleared.m_eResult, ePacketResult::SUCCESS) << (cleared.m_Body ? cleared.m_Body->ToString() : "");
  ASSERT_TRUE(cleared.m_Body->Get("ARRAY_DATA_1")) << cleared.m_Body->ToString();
  EXPECT_GT(cleared.m_Body->Get("ARRAY_DATA_1")->Size(), 0u);
  EXPECT_TRUE(SeedsFor(2).contains(OpponentID(cleared))) << cleared.m_Body->ToString();
  EXPECT_EQ(pRun->STAGE_NUMBER(), 2);
  ASSERT_NE(pRun->GetClearData(1), nullptr);
  EXPECT_EQ(pRun->GetClearData(1)->NICK_NAME, strBeaten);
  EXPECT_EQ(pRun->ToDictionary()->ToString(), ServerRun()->ToDictionary()->ToString()) << "the client mirrors the run";

  // The community server's faults reach the plain request's answer; none changes the run.
  const std::string strRun = Stored(*ServerRun());
  using Fault = community::CommunityServer::eFrameFault;
  const auto fnAsk = [&] { return Ask([&](OnPacketComplete cb) { Client().SendGetBattleSoulEnemy(cb); }).m_eResult; };
  m_pCommunity->SetFault(kGetEnemyFrame, {Fault::Result, 1020});
  EXPECT_EQ(static_cast<int>(fnAsk()), 1020) << "an error result arrives unchanged";
  m_pCommunity->SetFault(kGetEnemyFrame, {Fault::Garble});
  EXPECT_EQ(fnAsk(), ePacketResult::EXPIRATION_DATE);
  m_pCommunity->SetAnswer(kGetEnemyFrame,
                          R"({"ID":")" + pRun->UNIQUE_ID_STRING() + R"(","MESSAGE":101,"ENEMY_INFO":{}})");
  EXPECT_EQ(fnAsk(), ePacketResult::EXPIRATION_DATE) << "another type echoed";
  m_pCommunity->SetAnswer(kGetEnemyFrame, R"({"ID":"1","MESSAGE":1048,"ENEMY_INFO":{"CHAR":[{"CHAR_TKEY":"X"}]}})");
  EXPECT_EQ(fnAsk(), ePacketResult::EXPIRATION_DATE) << "another run echoed";
  m_pCommunity->ClearFaults();
  EXPECT_EQ(Stored(*ServerRun()), strRun);

  // Saved, the run is loaded back by the next start of the game.
  for (int i = 0; i < 120; ++i) Frame();
  Boot();
  ASSERT_TRUE(PlayUntil([&] { return Played("the stage state on 1-1"); }, 3600)) << Lines();
  ASSERT_NE(ServerRun(), nullptr);
  EXPECT_EQ(Stored(*ServerRun()), strRun);
  ASSERT_NE(ClientRun(), nullptr);
  EXPECT_EQ(ClientRun()->STAGE_NUMBER(), 2);
}

}  // namespace
