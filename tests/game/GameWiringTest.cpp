// What the game's wiring answers once it is put together as the executable does: the account
// summary the community server receives, the guild raid's mission reports, and the one list of
// what nothing answers yet.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "WholeGameFixture.h"
#include "account/UserDataGlobal.h"
#include "battle/CharacterManager.h"
#include "core/RegisteredInterface.h"
#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "local/community/CommunityServer.h"
#include "local/partner/Cipher.h"
#include "local/partner/PartnerService.h"
#include "missions/MissionsGrantLinks.h"
#include "platform/cloud/Database.h"
#include "platform/device/Files.h"
#include "platform/json/Json.h"
#include "platform/net/WebSocket.h"
#include "server/ClientBodyProcess.h"
#include "server/ClientNetworkManager.h"
#include "server/PacketHandler.h"
#include "server/VirtualServerManager.h"
#include "store/FirebaseDataBase.h"

namespace {

class GameWiringTest : public WholeGameFixture {
 protected:
  void SetUp() override {
    WholeGameFixture::SetUp();
    net::SetWebSockets(std::make_unique<net::BeastWebSocketFactory>());
    std::string strError;
    ASSERT_TRUE(m_Community.Start(strError)) << strError;
  }
  void TearDown() override {
    WholeGameFixture::TearDown();
    m_Community.Stop();
  }
  void OnBoot() override {
    VornaString::COMMUNITY_SERVER_IP = m_pCommunity->Address();
    VornaString::COMMUNITY_TEST_SERVER_IP = m_pCommunity->Address();
  }
  static FirebaseDataBase* Store() {
    const VirtualServerManager* pServer = ClientNetworkManager::Instance()->VIRTUAL_SERVER();
    return pServer ? dynamic_cast<FirebaseDataBase*>(pServer->DATABASE()) : nullptr;
  }
  // The best stage score of the player's weekly board rows as the database holds them; 0 without one.
  static double StoredStageScore(int64_t lUserID) {
    cloud::WaitIdle();
    std::mutex mutex;
    std::string strRaw;
    VornaGlobal::GetFirebaseRoot()
        .Child("COMMUNITY")
        .Child("RANKING")
        .Child("MAX_STAGE")
        .GetValueAsync([&](const cloud::stGetResult& result) {
          std::lock_guard lock(mutex);
          if (result.m_bCompleted) strRaw = result.m_Snapshot.GetRawJsonValue();
        });
    cloud::WaitIdle();
    std::lock_guard lock(mutex);
    const json::NodePtr boards = json::Parse(strRaw).m_Node;
    double dBest = 0;
    if (!boards || !boards->IsObject()) return dBest;
    for (const auto& [strWeek, week] : boards->Members()) {
      const json::NodePtr row = week ? week->Get(std::to_string(lUserID)) : nullptr;
      const json::NodePtr score = row ? row->Get("STAGE_SCORE") : nullptr;
      if (score && score->IsNumber()) dBest = std::max(dBest, score->AsDouble());
    }
    return dBest;
  }
  static int64_t SelfUserID() {
    const UserData* pSelf = UserManager::Instance()->GetSelf();
    return pSelf ? pSelf->USER_INSTANCE().USER_ID() : 0;
  }

  community::CommunityServer m_Community;
  // The server the games log in to.
  const community::CommunityServer* m_pCommunity = &m_Community;
};

TEST_F(GameWiringTest, TheCommunityLoginSendsThePlayersSummary) {
  StartPartner();
  Boot();
  ASSERT_TRUE(PlayUntil([&] { return Played("the stage state on 1-1"); }, 3600)) << Lines();
  const int64_t lUserID = SelfUserID();
  ASSERT_NE(lUserID, 0);
  // The first summary goes with the community login, maybe before the first-run nickname; the
  // next one comes 55 s later.
  auto fnSummary = [&] { return json::Parse(m_Community.AccountSummary(lUserID)).m_Node; };
  auto fnNamed = [&] {
    const json::NodePtr sent = fnSummary();
    const json::NodePtr nick = sent ? sent->Get("NICK_NAME") : nullptr;
    return nick && nick->IsString() && !nick->AsString().empty();
  };
  for (int i = 0; i < 5 * 70 && !fnNamed(); ++i) Frame(0.2);
  ASSERT_TRUE(fnNamed()) << m_Community.AccountSummary(lUserID);

  const json::NodePtr summary = fnSummary();
  ASSERT_TRUE(summary && summary->IsObject()) << m_Community.AccountSummary(lUserID);
  const UserData* pSelf = UserManager::Instance()->GetSelf();
  ASSERT_TRUE(summary->Get("NICK_NAME") && summary->Get("PORTRAIT"));
  EXPECT_EQ(summary->Get("NICK_NAME")->AsString(), pSelf->USER_INSTANCE().NICK_NAME());
  EXPECT_EQ(summary->Get("PORTRAIT")->AsString(), pSelf->USER_INSTANCE().SELECT_PORTRAIT_TKEY());
  EXPECT_FALSE(summary->Get("PORTRAIT")->AsString().empty());
  ASSERT_TRUE(summary->Get("ACCOUNT_LEVEL") && summary->Get("TOTAL_COMBAT"));
  EXPECT_EQ(summary->Get("ACCOUNT_LEVEL")->AsInt(), pSelf->GetAccountLevel());
  // The team's power as the battle holds it: above 0 with the starting heroes.
  EXPECT_GT(summary->Get("TOTAL_COMBAT")->AsDouble(), 0);
  const json::NodePtr stats = summary->Get("STAT");
  ASSERT_TRUE(stats && stats->IsObject());
  EXPECT_TRUE(stats->Get("MIMIC_ENCOUNTER_RATE_PER"));
  const json::NodePtr info = summary->Get("INFO_DATA");
  ASSERT_TRUE(info && info->IsObject());
}

// A shared world's server takes a login only with a token naming its id: a new account takes the
// id its partner session's token names, and the next start keeps it.
TEST_F(GameWiringTest, AServerCheckingPartnerTokensTakesTheGamesLogin) {
  StartPartner();
  const auto keyText = device::ReadText(m_data / partner::PartnerService::kPublicKeyFile);
  ASSERT_TRUE(keyText);
  auto key = partner::RsaKey::FromXml(*keyText);
  ASSERT_TRUE(key);
  community::CommunityServer checking;
  checking.SetClock([] { return s_lPartnerNow.load(); });
  checking.SetPartnerKey(std::move(*key));
  std::string strError;
  ASSERT_TRUE(checking.Start(strError)) << strError;
  m_pCommunity = &checking;
  for (const char* szStart : {"new account", "account loaded"}) {
    Boot();
    ASSERT_TRUE(PlayUntil([&] { return Played("the stage state on 1-1"); }, 3600)) << Lines();
    EXPECT_TRUE(Played(std::string("logged in: ") + szStart)) << Lines();
    ASSERT_TRUE(UserDataGlobal::userData);
    EXPECT_EQ(SelfUserID(), UserDataGlobal::userData->unique_id) << szStart;
    ASSERT_TRUE(PlayUntil([&] { return !checking.AccountSummary(SelfUserID()).empty(); }, 300)) << szStart;
    // Saved by the save that follows the next request.
    ClientNetworkManager::Instance()->_SendPacket(ePacketMessageType::ECHO, json::Node::MakeObject(), {});
    for (int i = 0; i < 4 * 30; ++i) Frame();
  }
  engine::ResetRuntime();
  checking.Stop();
}

// A clear's leaderboard row is written with the next save, in its one transaction, and not in a
// transaction (and a disk sync) of its own at the clear.
TEST_F(GameWiringTest, AClearsLeaderboardRowGoesWithTheNextSave) {
  StartPartner();
  Boot();
  ASSERT_TRUE(PlayUntil([&] { return Played("the stage state on 1-1"); }, 3600)) << Lines();
  const int64_t lUserID = SelfUserID();
  ASSERT_NE(Store(), nullptr);
  int nClears = 0;
  double dBefore = -1;
  double dAtClear = -1;
  VirtualServerManager* pServer = ClientNetworkManager::Instance()->VIRTUAL_SERVER();
  pServer->Register(ePacketMessageType::STAGE_END, [&](ePacketMessageType, const json::NodePtr&) {
    if (++nClears != 1) return;
    dAtClear = StoredStageScore(lUserID);
    EXPECT_GT(Store()->PENDING_NEXT_SAVE_WRITES(), 0u);
  });
  dBefore = StoredStageScore(lUserID);
  ASSERT_TRUE(PlayUntil([&] { return nClears >= 1; }, 30 * 300)) << Lines();
  // Right after the clear the database still holds the row as it was.
  EXPECT_EQ(dAtClear, dBefore);
  ASSERT_TRUE(Store()->Save());
  EXPECT_EQ(Store()->PENDING_NEXT_SAVE_WRITES(), 0u);
  EXPECT_GT(StoredStageScore(lUserID), dBefore);
}

// Every interface a lower layer calls that the game leaves unregistered, and every link of a
// registered one that answered "nothing there" while the game logged in and played, named with
// the subsystem that will answer it. A subsystem that lands takes its lines out; anything new
// that nothing answers fails here.
struct stUnanswered {
  const char* m_szName;
  const char* m_szSubsystem;
};
const std::vector<stUnanswered> kUnanswered = {
    // ---- growth/ (the weapon screens) ----
    {"IRewardWeaponCellBinder", "growth: the weapon cell of the growth screens"},
    // ---- account/ ----
    {"IDialogScreenShot", "account: the screenshot shared from the dialog"},
};

TEST_F(GameWiringTest, WhatNothingAnswersYetIsTheExpectedList) {
  StartPartner();
  Boot();
  ASSERT_TRUE(PlayUntil([&] { return Played("the stage state on 1-1"); }, 3600)) << Lines();
  // Long enough for the periodic pass's refresh group and a few clears.
  for (int i = 0; i < 5 * 60; ++i) Frame(0.2);

  std::set<std::string> setFound;
  for (const registered_interfaces::stInterface& entry : registered_interfaces::Interfaces()) {
    if (!entry.m_fnRegistered()) setFound.insert(entry.m_strName);
  }
  for (const std::string& strLink : registered_interfaces::UnansweredLinks()) setFound.insert(strLink);
  std::set<std::string> setExpected;
  for (const stUnanswered& entry : kUnanswered) setExpected.insert(entry.m_szName);
  for (const std::string& strName : setFound) {
    EXPECT_TRUE(setExpected.count(strName)) << strName << " is answered by nothing: answer it, or add it to the list "
                                            << "under the subsystem that will";
  }
  for (const std::string& strName : setExpected) {
    EXPECT_TRUE(setFound.count(strName)) << strName << " is answered now: take it off the list";
  }
}

// The guild model feeds the raid-mission reports: with a raid on a kill mission, a kill the local
// game server counts reaches the community server as one raid-mission frame while the player is a
// member of the guild, and as none while the player only asked to join.
TEST_F(GameWiringTest, AKillCountsForTheGuildRaidMissionOnlyForAMember) {
  StartPartner();
  Boot();
  ASSERT_TRUE(PlayUntil([&] { return Played("the stage state on 1-1"); }, 3600)) << Lines();
  ASSERT_NE(Store(), nullptr);
  m_Community.KeepReceived(true);
  const std::string strUserID = std::to_string(SelfUserID());
  auto fnStatus = [&](int nStatus) {
    const std::string strBody = R"({"GUILD_UPDATE":{"ID":8,"NAME":"Owls",
        "RAID":[{"ID":30,"INDEX":1,"STATUS":1,"M_D":"MISSION_DAILY_KILL","M_V":0}],
        "MEMBER":[{"ID":)" + strUserID +
                                R"(,"STATUS":)" + std::to_string(nStatus) + R"(,"GUILD_ID":8}]}})";
    ClientBodyProcess::ProcessBody(ePacketMessageType::GUILD_JOIN_PERMIT, json::Parse(strBody).m_Node);
  };
  // The counts of the raid-mission frames received, in order.
  auto fnRaidCounts = [&] {
    std::vector<double> listCount;
    for (const community::stCommunityFrame& frame : m_Community.Received()) {
      const json::NodePtr data = frame.m_nPacket == 42 && frame.m_Body ? frame.m_Body->Get("DATA") : nullptr;
      if (frame.m_nPacket == 42) listCount.push_back(data && data->Get("COUNT") ? data->Get("COUNT")->AsDouble() : -1);
    }
    return listCount;
  };
  auto fnWaitFrames = [&](size_t nCount) {
    for (int i = 0; i < 5000 && fnRaidCounts().size() < nCount; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return fnRaidCounts().size() >= nCount;
  };
  // The frame loop stands still meanwhile, so the campaign counts no kills of its own; each kill
  // carries its own count to tell the frames apart.
  auto fnKill = [&](double dCount) {
    PacketChangeSet changes(*Store());
    MissionProgressCounter().ApplyMonsterTotalKill(changes, dCount);
  };
  const size_t nBefore = fnRaidCounts().size();

  fnStatus(2);
  fnKill(1);
  ASSERT_TRUE(fnWaitFrames(nBefore + 1)) << "a member's kill";
  fnStatus(1);
  fnKill(2);
  // Frames keep their order on the one socket: had the applicant's kill gone out, it would be the
  // frame after the member's.
  fnStatus(2);
  fnKill(3);
  ASSERT_TRUE(fnWaitFrames(nBefore + 2));
  const std::vector<double> listCount = fnRaidCounts();
  EXPECT_EQ(std::vector<double>(listCount.begin() + static_cast<std::ptrdiff_t>(nBefore), listCount.end()),
            (std::vector<double>{1, 3}));
}

}  // namespace
