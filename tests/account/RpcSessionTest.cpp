/*
 * Drives the real networking client against a partner service over a loopback socket, from
 * handshake to completions. The controller queues its handshake on the first world tick, calls are
 * accepted once verification is done, and answers are delivered as Pump waits on the socket and
 * steps frames. Faults set on the service then show which failures end a call with false and which
 * hold the transport, stop game time and leave the call waiting. The order of setting a fault and
 * connecting decides which exchange it hits.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/NetworkingController.h"
#include "account/PartnerRecords.h"
#include "account/rpc/ClientStub.h"
#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "core/ui/UIManager.h"
#include "local/PartnerTestDevice.h"
#include "local/partner/PartnerService.h"
#include "platform/Services.h"
#include "support/CoreFixture.h"
#include "support/SeenCompletion.h"
#include "support/TempFolder.h"

namespace {

using rpc::TextMap;

// The one account the service starts with; the sign-in test needs these exact values. Its password
// is also the word that test searches the log for.
const char* kSeed =
    R"({"accounts": [{"user_id": "mail-user", "email": "a@b.c", "password": "secret", "wallet": "0xW"}]})";

// A stub with a few of the service's operations, enough to drive the session.
class TestAccountService : public rpc::ClientStub<rpc::HttpRequest> {
 public:
  using ClientStub::ClientStub;

  void GetDemoData(const std::string& strSignMsg, std::function<void(bool, const std::string&, TextMap)> fn) {
    // The argument list is positional and has to match the names in this operation's row of
    // Operations(): "hi" comes back under the key "SignMsg".
    Execute<TextMap>("GetDemoData", std::move(fn), {strSignMsg});
  }
  void Ping(const std::string& strToken, std::function<void(bool, const std::string&, int32_t)> fn) {
    Execute<int32_t>("Ping", std::move(fn), {strToken});
  }
  void LoginQZAccount(const std::string& strEmail, const std::string& strPassword,
                      std::function<void(bool, const std::string&, std::string)> fn) {
    Execute<std::string>("LoginQZAccount", std::move(fn), {strEmail, strPassword});
  }
  void GetUserInfo(const std::string& strAccess,
                   std::function<void(bool, const std::string&, std::optional<UserDataModel>)> fn) {
    Execute<std::optional<UserDataModel>>("GetUserInfo", std::move(fn), {strAccess});
  }

 protected:
  // The service name, which differs from the name of this C++ class.
  std::string TypeName() const override { return "AccountService"; }
  const std::vector<stOperation>& Operations() const override {
    // Static because the function returns a reference, which has to outlive the call. Each row
    // pairs an operation with its parameter names in the order the methods above pass their
    // values.
    static const std::vector<stOperation> s_list = {{"GetDemoData", {"SignMsg"}},
                                                    {"Ping", {"SessionToken"}},
                                                    {"LoginQZAccount", {"Email", "Password"}},
                                                    {"GetUserInfo", {"accessToken"}}};
    return s_list;
  }
};

class RpcSessionTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    m_pDevice->m_strDataPath = m_deviceFolder.Path();  // the device key file
    m_pHttp = nullptr;                                 // replaced by the real client: these tests go over loopback
    platform::Services::SetHttp(std::make_unique<net::CurlHttpClient>());
    // The service gets its own folder, the same verification text the client checks, a clock
    // controlled by the test and the seed account. The clock function reads a fixture member, so
    // the service must not outlive the fixture.
    m_pService = std::make_unique<partner::PartnerService>(partner::stPartnerConfig{
        m_folder.Path(), VornaString::PARTNER_VERIFY_TEXT, [this] { return m_lServiceNow.load(); }, kSeed});
    std::string strError;
    ASSERT_TRUE(m_pService->Start(strError)) << strError;
  }
  void TearDown() override {
    // Stopped before the base fixture is taken down, while the members it uses still exist.
    m_pService->Stop();
    CoreFixture::TearDown();
  }

  // Sets address and port but runs no frame. The client is started by the next tick, so a test can
  // still set a fault or look at the state right after that start.
  NetworkingController* Controller() {
    auto* pController = engine::GameObject::Create("Networking")->AddComponent<NetworkingController>();
    pController->serverAddr = partner::PartnerService::kAddress;
    pController->svPort = m_pService->Port();
    return pController;
  }
  // Steps frames until the condition holds; the loopback socket is waited on, game time is stepped.
  bool Pump(const std::function<bool()>& fnDone, int nMaxFrames = 5000) {
    // Bounds the wait so that a lost answer fails the test instead of hanging it. Each round adds
    // 1/30 second of game time, so the default of 5000 frames amounts to about 167 seconds of it.
    for (int i = 0; i < nMaxFrames; ++i) {
      if (fnDone()) return true;
      platform::Services::Http().WaitForActivity(2);
      world.Tick(1.0 / 30);
    }
    // Looks once more, since the last tick may have fulfilled the condition.
    return fnDone();
  }
  // Until nothing is queued or in flight.
  bool Settle(NetworkingController* pController) {
    return Pump([pController] {
      const rpc::HttpRequest* pTransport = pController->clientHttp()->Transport();
      // A hold counts as settled: a held transport sends nothing more, so waiting for its queue to
      // drain could go on until the frame limit.
      return pTransport->IsHold() || (!pTransport->IsSending() && pTransport->QueuedCount() == 0);
    });
  }
  NetworkingController* Connected() {
    NetworkingController* pController = Controller();
    world.Tick(0);  // starts: the handshake is queued
    // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that returns
    // void.
    EXPECT_TRUE(Pump([pController] { return pController->clientHttp()->IsClientReady(); }));
    return pController;
  }
  size_t CountLogged(const std::string& strLine) const {
    size_t n = 0;
    for (const auto& str : m_listLog) n += str == strLine ? 1 : 0;
    return n;
  }

  TempFolder m_folder;
  TempFolder m_deviceFolder;
  // Atomic, so that the service may read its time from another thread than the test's.
  std::atomic<int64_t> m_lServiceNow{638'773'686'000'000'000};
  // Declared last and therefore destroyed first, before the folder and the clock it was given.
  std::unique_ptr<partner::PartnerService> m_pService;
};

TEST_F(RpcSessionTest, HandshakeVerifiesThenCallsCompleteWithTheirResults) {
  NetworkingController* pController = Controller();
  world.Tick(0);
  ASSERT_NE(pController->clientHttp(), nullptr);
  EXPECT_EQ(pController->clientHttp()->Session()->state, rpc::ClientState::Connected);
  // Acks are counted up as they are used: 1 for the handshake, 2 once verification is through, 3
  // for the first call with a completion.
  EXPECT_EQ(NetworkingController::Client::GetAck(), 1);

  // Called before verification: logged, nothing sent, and the completion ends at the next frame.
  stSeen<TextMap> early;
  pController->Get<TestAccountService>().GetDemoData("early", early.Fn());
  EXPECT_TRUE(Logged("Server is not ready!"));
  EXPECT_EQ(early.m_nCalls, 0);
  world.Tick(1.0 / 30);
  EXPECT_EQ(early.m_nCalls, 1);
  EXPECT_FALSE(early.m_bSuccess);
  EXPECT_EQ(early.m_strPhrase, "Server is not ready!");

  ASSERT_TRUE(Pump([pController] { return pController->clientHttp()->IsClientReady(); }));
  EXPECT_EQ(NetworkingController::Client::GetAck(), 2);
  EXPECT_EQ(pController->clientHttp()->Transport()->ClientID().size(), 32u);
  // Two further frames make sure that the connected message was logged once and is not repeated
  // with each update.
  world.Tick(1.0 / 30);
  world.Tick(1.0 / 30);
  EXPECT_EQ(CountLogged("<color=green>Client Connected</color>"), 1u);

  stSeen<TextMap> demo;
  pController->Get<TestAccountService>().GetDemoData("hi", demo.Fn());
  EXPECT_EQ(NetworkingController::Client::GetAck(), 3);
  // Without a completion the ack stays 0 and the counter where it was.
  pController->Get<TestAccountService>().GetDemoData("quiet", nullptr);
  EXPECT_EQ(NetworkingController::Client::GetAck(), 3);
  ASSERT_TRUE(Settle(pController));
  EXPECT_EQ(demo.m_nCalls, 1);
  EXPECT_TRUE(demo.m_bSuccess);
  EXPECT_EQ(demo.m_value, (TextMap{{"SignMsg", "hi"}}));
  // No completion is left registered after its answer, and the call without one left no entry
  // either.
  EXPECT_EQ(pController->clientHttp()->PendingCount(), 0u);

  // An operation the service does not have: a failure with the service's phrase.
  stSeen<TextMap> unknown;
  // Goes to the client directly, since the stub's table has no such operation. The request is
  // built with ack 0, yet its completion is still reached.
  pController->clientHttp()->Execute<TextMap>({"AccountService", "NoSuch", {}, "NONCEUNKNOWN", 0}, unknown.Fn());
  ASSERT_TRUE(Pump([&unknown] { return unknown.m_nCalls > 0; }));
  EXPECT_FALSE(unknown.m_bSuccess);
  EXPECT_NE(unknown.m_strPhrase.find("NoSuch"), std::string::npos);
}

TEST_F(RpcSessionTest, MaintenanceHoldsAndLeavesTheCallWaiting) {
  NetworkingController* pController = Connected();
  // Set after connecting, so the handshake passes and the fault meets the call that follows.
  m_pService->SetFault(partner::eFault::eStatus500);
  stSeen<TextMap> call;
  pController->Get<TestAccountService>().GetDemoData("x", call.Fn());
  ASSERT_TRUE(Pump([pController] { return pController->clientHttp()->Transport()->IsHold(); }));
  EXPECT_TRUE(VornaGlobal::isMaintenance);
  EXPECT_EQ(world.TimeScale(), 0.f);
  ASSERT_EQ(UIManager::Instance()->MESSAGE_BOX_DATA().size(), 1u);
  EXPECT_EQ(UIManager::Instance()->MESSAGE_BOX_DATA()[0].DESC, rpc::HttpRequest::kMaintenanceText);
  // Ten more frames give a late completion the chance to show up; the call must stay open while
  // the game is held.
  for (int i = 0; i < 10; ++i) world.Tick(1.0 / 30);
  EXPECT_EQ(call.m_nCalls, 0);
}

TEST_F(RpcSessionTest, FiveFailedCallsCompleteWithFalseTheSixthHolds) {
  NetworkingController* pController = Connected();
  // With -1 the fault lasts for all six calls. Left out, it is used up by one answer, as the test
  // of lost and garbled answers shows.
  m_pService->SetFault(partner::eFault::eStatus502, -1);
  // Given its full size at once, so that no element moves after its completion has been handed
  // out.
  std::vector<stSeen<TextMap>> listCalls(6);
  for (auto& call : listCalls) pController->Get<TestAccountService>().GetDemoData("x", call.Fn());
  ASSERT_TRUE(Pump([pController] { return pController->clientHttp()->Transport()->IsHold(); }));
  // Calls are answered in the order they were made, so call i is failure number i + 1 in the log.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(listCalls[i].m_nCalls, 1) << i;
    EXPECT_FALSE(listCalls[i].m_bSuccess);
    EXPECT_TRUE(Logged("[" + std::to_string(i + 1) + "/5]Request Error: Code 502 Response=bad gateway"));
  }
  EXPECT_EQ(listCalls[5].m_nCalls, 0);
  EXPECT_EQ(UIManager::Instance()->MESSAGE_BOX_DATA().at(0).DESC, rpc::HttpRequest::kConnectionText);
  EXPECT_TRUE(VornaGlobal::isMaintenance);
}

TEST_F(RpcSessionTest, LostAndGarbledAnswersEndTheirCalls) {
  NetworkingController* pController = Connected();
  for (const auto fault : {partner::eFault::eGarble, partner::eFault::eDrop}) {
    m_pService->SetFault(fault);
    // A fresh record in each round, so the wait below cannot be satisfied by the previous fault's
    // completion.
    stSeen<TextMap> call;
    pController->Get<TestAccountService>().GetDemoData("x", call.Fn());
    ASSERT_TRUE(Pump([&call] { return call.m_nCalls > 0; }));
    EXPECT_FALSE(call.m_bSuccess);
    EXPECT_TRUE(call.m_value.empty());
  }
  // The session goes on.
  stSeen<TextMap> next;
  // No fault is cleared by hand here. The call succeeds because the last one has been used up and
  // the session itself is still valid.
  pController->Get<TestAccountService>().GetDemoData("y", next.Fn());
  ASSERT_TRUE(Pump([&next] { return next.m_nCalls > 0; }));
  EXPECT_TRUE(next.m_bSuccess);
}

TEST_F(RpcSessionTest, AWrongVerificationTextLeavesTheClientUnready) {
  // Has to be set before the first tick, because it concerns the verification that the handshake
  // leads to.
  m_pService->SetFault(partner::eFault::eWrongVerification);
  NetworkingController* pController = Controller();
  world.Tick(0);
  // Waits for the traffic to end, not for readiness, which does not come here; Connected() would
  // run to its frame limit and fail.
  ASSERT_TRUE(Settle(pController));
  EXPECT_EQ(pController->clientHttp()->Session()->state, rpc::ClientState::Handshaked);
  EXPECT_FALSE(pController->clientHttp()->IsClientReady());
  stSeen<TextMap> call;
  pController->Get<TestAccountService>().GetDemoData("x", call.Fn());
  world.Tick(1.0 / 30);
  EXPECT_EQ(call.m_nCalls, 1);
  EXPECT_EQ(call.m_strPhrase, "Server is not ready!");
  EXPECT_FALSE(Logged("<color=green>Client Connected</color>"));
}

TEST_F(RpcSessionTest, ASignInOnAnotherDeviceFreezesTheGame) {
  NetworkingController* pController = Connected();
  stSeen<std::string> access;
  pController->Get<TestAccountService>().LoginQZAccount("a@b.c", "secret", access.Fn());
  ASSERT_TRUE(Pump([&access] { return access.m_nCalls > 0; }));
  ASSERT_FALSE(access.m_value.empty());
  stSeen<std::optional<UserDataModel>> user;
  // The sign-in yields an access token, and exchanging that for the user record yields the session
  // token that Ping sends.
  pController->Get<TestAccountService>().GetUserInfo(access.m_value, user.Fn());
  ASSERT_TRUE(Pump([&user] { return user.m_nCalls > 0; }));
  ASSERT_TRUE(user.m_value);
  const std::string strToken = user.m_value->session_token.value_or("");
  // Also guards the log check at the end: searching for an empty text succeeds at position 0 and
  // would flag each line.
  ASSERT_FALSE(strToken.empty());

  PartnerTestDevice second(*m_pService);
  ASSERT_TRUE(second.Connect(VornaString::PARTNER_VERIFY_TEXT));
  const auto other = second.Call("AccountService", "LoginQZAccount", {{"Email", "a@b.c"}, {"Password", "secret"}});
  // The second device goes through the same two steps as the first, sign-in and user record,
  // before the first device pings with its older session token.
  ASSERT_TRUE(second.Call("AccountService", "GetUserInfo", {{"accessToken", other.m_result.m_strValue}}).m_bSuccess);

  stSeen<int32_t> ping;
  pController->Get<TestAccountService>().Ping(strToken, ping.Fn());
  // Settle returns on the hold. Waiting for the ping's completion would fail, since that call is
  // left open.
  ASSERT_TRUE(Settle(pController));
  EXPECT_EQ(ping.m_nCalls, 0);
  EXPECT_TRUE(VornaGlobal::isMaintenance);
  EXPECT_EQ(world.TimeScale(), 0.f);
  ASSERT_EQ(UIManager::Instance()->MESSAGE_BOX_DATA().size(), 1u);
  EXPECT_EQ(UIManager::Instance()->MESSAGE_BOX_DATA()[0].DESC, rpc::NetworkResponseHandler::kDeviceSwitchText);
  // Neither the password nor a token reaches the log.
  for (const auto& strLine : m_listLog) {
    EXPECT_EQ(strLine.find("secret"), std::string::npos) << strLine;
    EXPECT_EQ(strLine.find(strToken), std::string::npos) << strLine;
  }
}

}  // namespace
