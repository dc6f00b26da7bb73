/*
 * Checks the game clock, which counts frame time from zero until a server answer sets it. A
 * request goes out when the clock is first used, and an answer takes effect only on later frames,
 * hence the world.Tick calls after each one. The tests play the server by answering recorded
 * requests, except the last, which runs the curl client against a local HTTP peer. Expected values
 * are in ticks of 100 ns.
 */
#include <gtest/gtest.h>

#include "core/NetworkingSettings.h"
#include "core/VornaTimeManager.h"
#include "peers/HttpPeer.h"
#include "support/CoreFixture.h"

namespace {

struct stSettings : INetworkingSettings {
  std::string m_strAddr;
  int m_nPort = 0;
  std::string ServerAddr() const override { return m_strAddr; }
  int ServerPort() const override { return m_nPort; }
};

class ClockTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    m_settings.m_strAddr = "https://time.example";
    m_settings.m_nPort = 5858;
    INetworkingSettings::SetCurrent(&m_settings);
  }
  void TearDown() override {
    // The settings are registered by address and live in this fixture, so they must be withdrawn
    // before the fixture is destroyed.
    INetworkingSettings::SetCurrent(nullptr);
    CoreFixture::TearDown();
  }
  stSettings m_settings;
};

// 24 x 3600 s x 10'000'000 ticks; this is also the smallest answer the clock accepts.
constexpr int64_t kDay = 864'000'000'000;
constexpr int64_t kSomeTime = 638'000'000'000'000'000;

TEST_F(ClockTest, RunsOnFrameTimeUntilTheFirstAnswer) {
  VornaTimeManager* pClock = VornaTimeManager::Instance();
  // No frame has run yet, so the request came from the first call of Instance().
  ASSERT_EQ(m_pHttp->m_listSent.size(), 1u);
  EXPECT_EQ(m_pHttp->m_listSent[0].m_strUrl, "https://time.example:5858/get-time");
  EXPECT_EQ(m_pHttp->m_listSent[0].m_listHeaders.at(0).m_strValue, "application/text");
  world.Tick(0.5);
  world.Tick(0.5);
  // Two frames of half a second make one second, counted from 0; that is why the date is still in
  // year 1.
  EXPECT_EQ(pClock->CURRENT_TICKS(), 10'000'000);
  EXPECT_EQ(pClock->NOW().Year(), 1);
  EXPECT_FALSE(pClock->INIT_TIME());
  EXPECT_FALSE(pClock->IsValidTime());
}

TEST_F(ClockTest, AcceptsAnswersFromOneDayOn) {
  VornaTimeManager* pClock = VornaTimeManager::Instance();
  // The first value is one tick short of a day. The last is exactly one day, and its surrounding
  // blanks must not spoil the parsing.
  for (const auto& [strBody, bAccepted] : std::vector<std::pair<std::string, bool>>{
           {"863999999999", false}, {"-1", false}, {"not a number", false}, {"", false}, {" 864000000000 ", true}}) {
    // Cleared by hand so that each case shows its own result and not that of an earlier one.
    pClock->INIT_TIME(false);
    pClock->VornaTimeRefresh();
    m_pHttp->Answer(m_pHttp->m_listSent.size() - 1, 200, strBody);
    // Frames of 0 s let the answer through without adding time, so the ticks can be compared
    // exactly below.
    world.Tick(0);
    world.Tick(0);
    EXPECT_EQ(pClock->INIT_TIME(), bAccepted) << strBody;
  }
  EXPECT_EQ(pClock->CURRENT_TICKS(), kDay);
  EXPECT_EQ(pClock->LAST_REQUEST_TICKS(), kDay);
  EXPECT_TRUE(Logged("REFRESH_TIME_ERROR"));
  // A failed transfer counts as no answer.
  pClock->VornaTimeRefresh();
  m_pHttp->Answer(m_pHttp->m_listSent.size() - 1, 0, "");
  world.Tick(0);
  EXPECT_EQ(pClock->LAST_REQUEST_TICKS(), kDay);
}

TEST_F(ClockTest, LongFramesAreNotAddedAndAskAgain) {
  VornaTimeManager* pClock = VornaTimeManager::Instance();
  world.Tick(0);  // the host starts
  pClock->_RefreshTime(kSomeTime);
  world.Tick(9.99);
  // The frame time passes through single precision, where 9.99 is not quite 9.99, so the expected
  // value repeats the same conversion.
  EXPECT_EQ(pClock->CURRENT_TICKS(), kSomeTime + static_cast<int64_t>(static_cast<double>(9.99f) * 1e7));
  const size_t nSent = m_pHttp->m_listSent.size();
  const int64_t lBefore = pClock->CURRENT_TICKS();
  world.Tick(10.0);
  // At 10 s the frame is dropped whole instead of being cut to a limit, and the server is asked
  // for the time instead.
  EXPECT_EQ(pClock->CURRENT_TICKS(), lBefore);
  EXPECT_EQ(m_pHttp->m_listSent.size(), nSent + 1);
  EXPECT_TRUE(Logged("Error Add Time -- 10"));
  // Every 30 s of running time a new request goes out.
  for (int i = 0; i < 5; ++i) world.Tick(5);
  EXPECT_EQ(m_pHttp->m_listSent.size(), nSent + 1);
  world.Tick(5);
  EXPECT_EQ(m_pHttp->m_listSent.size(), nSent + 2);
}

TEST_F(ClockTest, ValidForExactly120SecondsAndOnlyWithReachability) {
  VornaTimeManager* pClock = VornaTimeManager::Instance();
  world.Tick(0);
  pClock->_RefreshTime(kSomeTime);
  // 24 x 5 s lands exactly on the limit, which still counts as valid; one tick more, made below by
  // moving the last request back, does not.
  for (int i = 0; i < 24; ++i) world.Tick(5);  // exactly 120 s of clock time
  EXPECT_EQ(pClock->CURRENT_TICKS(), kSomeTime + 1'200'000'000);
  EXPECT_TRUE(pClock->IsValidTime());
  pClock->LAST_REQUEST_TICKS(kSomeTime - 1);
  EXPECT_FALSE(pClock->IsValidTime());
  pClock->LAST_REQUEST_TICKS(kSomeTime);
  m_pDevice->m_bInternetReachable = false;
  EXPECT_FALSE(pClock->IsValidTime());
  m_pDevice->m_bInternetReachable = true;
  pClock->LAST_REQUEST_TICKS(0);  // as after going to the background
  EXPECT_FALSE(pClock->IsValidTime());
}

TEST_F(ClockTest, SpanUnitsAreHundredSecondsSince1970) {
  const int64_t kEpoch = VornaTimeManager::EpochOffsetTicks;
  // A unit is 1'000'000'000 ticks and fractions are dropped, so one tick less gives 0. Values not
  // above the epoch are returned unchanged, which is why 0 and kEpoch map to themselves.
  for (const auto& [lTicks, lSpan] : std::vector<std::pair<int64_t, int64_t>>{{kEpoch + 999'999'999, 0},
                                                                              {kEpoch + 1'000'000'000, 1},
                                                                              {0, 0},
                                                                              {kEpoch, kEpoch},
                                                                              {kEpoch + 25'000'000'000, 25}}) {
    EXPECT_EQ(VornaTimeManager::ToSpanTicks(lTicks), lSpan) << lTicks;
  }
  EXPECT_EQ(VornaTimeManager::FromSpanTicks(1), kEpoch + 1'000'000'000);
  EXPECT_EQ(VornaTimeManager::FromSpanTicks(0), kEpoch);
  // A value above the epoch is taken as ticks already and passes through unchanged.
  EXPECT_EQ(VornaTimeManager::FromSpanTicks(kEpoch + 5), kEpoch + 5);
}

TEST_F(ClockTest, WithoutAnAccountServerTheDeviceClockAnswers) {
  // Settings and clock must be changed before the first Instance(), because that call decides
  // where the time comes from.
  INetworkingSettings::SetCurrent(nullptr);
  world.SetClock(std::make_unique<engine::SteppedClock>(kSomeTime));
  VornaTimeManager* pClock = VornaTimeManager::Instance();
  EXPECT_TRUE(pClock->INIT_TIME());
  EXPECT_EQ(pClock->CURRENT_TICKS(), kSomeTime);
  EXPECT_TRUE(pClock->IsValidTime());
  EXPECT_TRUE(m_pHttp->m_listSent.empty());
}

TEST_F(ClockTest, AsksTheTimeEndpointOverHttp) {
  HttpPeer peer([](const stHttpPeerRequest& request) {
    stHttpPeerResponse response;
    // The body for any other path, 404, is far below one day of ticks, so a request to the wrong
    // path would be refused and the test would fail.
    response.m_strBody = request.m_strPath == "/get-time" ? "638000000000000000" : "404";
    return response;
  });
  ASSERT_NE(peer.Port(), 0);
  // Replaces the recording client before the clock is first used, so the first request already
  // goes over the network.
  platform::Services::SetHttp(std::make_unique<net::CurlHttpClient>());
  m_settings.m_strAddr = "http://127.0.0.1";
  m_settings.m_nPort = peer.Port();
  VornaTimeManager* pClock = VornaTimeManager::Instance();
  // The number of tries is limited, so a missing answer ends in the failed assertion below and not
  // in an endless loop.
  for (int i = 0; i < 200 && !pClock->INIT_TIME(); ++i) {
    platform::Services::Http().WaitForActivity(50);
    world.Tick(0);
  }
  ASSERT_TRUE(pClock->INIT_TIME());
  EXPECT_EQ(pClock->CURRENT_TICKS(), kSomeTime);
  ASSERT_EQ(peer.Requests().size(), 1u);
  EXPECT_EQ(peer.Requests()[0].m_strMethod, "GET");
  EXPECT_EQ(peer.Requests()[0].m_mapHeaders.at("content-type"), "application/text");
}

}  // namespace
