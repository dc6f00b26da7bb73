// The options screen's partner-account link form against the local partner service over
// loopback: presses that do not fit are ignored, a link and an unlink reach the service, and the
// password reaches nothing but the call.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "PartnerLoopbackFixture.h"
#include "account/PartnerServices.h"
#include "account/UserDataGlobal.h"
#include "account/ui/UI_Option.h"
#include "core/ui/UIManager.h"
#include "platform/engine/Prefab.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Find.h"
#include "platform/ui/InputField.h"

namespace {

constexpr const char* kBindingPassword = "hunter2-secret";

class OptionBindingTest : public PartnerLoopbackFixture {
 protected:
  std::string Seed() const override {
    return std::string(R"({"accounts": [{"user_id": "mail-user", "email": "a@b.c", "password": ")") + kBindingPassword +
           R"(", "wallet": ""}]})";
  }
  void SetUp() override {
    PartnerLoopbackFixture::SetUp();
    // The boxes stay queued for the test to read: the queue's pass runs on real time, so whether a
    // box were already made (and, with no screen behind it, dropped) would depend on the load.
    UIManager::Instance()->bQueueMessage = false;
    Connect();
    bool bDone = false;
    m_pController->Get<AccountService>().LoginGuestAccount(
        "guest-1", [&bDone](bool, const std::string&, std::optional<UserDataModel> user) {
          UserDataGlobal::userData = std::move(user);
          bDone = true;
        });
    ASSERT_TRUE(Pump([&] { return bDone; }));
    ASSERT_TRUE(UserDataGlobal::userData);
    engine::Prefab prefab(UI_Option_Main::kTemplateName, &UI_Option_Main::BuildTemplate);
    m_pScreen = engine::Instantiate(prefab);
    m_pForm = m_pScreen->GetComponentInChildren<UI_Option_BindingAccount>(true);
    ASSERT_TRUE(m_pForm);
  }
  void TearDown() override {
    UserDataGlobal::userData.reset();
    PartnerLoopbackFixture::TearDown();
  }
  void Fill(const std::string& strEmail, const std::string& strPassword) {
    m_pForm->inputEmail->SetText(strEmail);
    m_pForm->inputPassword->SetText(strPassword);
  }
  bool Idle() const {
    const rpc::HttpRequest* pTransport = m_pController->clientHttp()->Transport();
    return !pTransport->IsSending() && pTransport->QueuedCount() == 0;
  }
  std::string LastTitle() const {
    const auto& listBox = UIManager::Instance()->MESSAGE_BOX_DATA();
    return listBox.empty() ? "" : listBox.back().TITLE;
  }

  engine::GameObject* m_pScreen = nullptr;
  UI_Option_BindingAccount* m_pForm = nullptr;
};

TEST_F(OptionBindingTest, ALinkBindsTheWalletAndPressesThatDoNotFitSendNothing) {
  for (const auto& [strEmail, strPassword] :
       {std::pair<std::string, std::string>{"", kBindingPassword}, std::pair<std::string, std::string>{"a@b.c", ""}}) {
    Fill(strEmail, strPassword);
    m_pForm->OnClickSignIn();
    EXPECT_TRUE(Idle()) << "an empty field sends nothing";
  }
  m_pForm->OnClickSignOut();
  EXPECT_TRUE(Idle()) << "nothing to unlink without a wallet";

  Fill("a@b.c", kBindingPassword);
  m_pForm->OnClickSignIn();
  ASSERT_TRUE(Pump([&] { return LastTitle() == "LINK ACCOUNT SUCCESS"; }));
  EXPECT_EQ(UserDataGlobal::userData->wallet.value_or(""), "wallet-mail-user");

  m_pForm->OnClickSignIn();
  EXPECT_TRUE(Idle()) << "no second link while linked";
  m_pForm->OnClickSignOut();
  ASSERT_TRUE(Pump([&] { return LastTitle() == "UNLINK ACCOUNT SUCCESS"; }));

  for (const std::string& strLine : m_listLog) EXPECT_EQ(strLine.find(kBindingPassword), std::string::npos) << strLine;
}

TEST_F(OptionBindingTest, AWrongPasswordKeepsTheRecordAndShowsNothing) {
  const std::string strToken = UserDataGlobal::SessionToken();
  Fill("a@b.c", "wrong");
  m_pForm->OnClickSignIn();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(UserDataGlobal::SessionToken(), strToken);
  EXPECT_EQ(LastTitle(), "");
}

}  // namespace
