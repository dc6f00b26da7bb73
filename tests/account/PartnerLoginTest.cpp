// The guest and partner-account logins against the local partner service over loopback.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "PartnerLoopbackFixture.h"
#include "account/GameLoginSystem.h"
#include "account/LoginProviders.h"
#include "account/UserDataGlobal.h"

namespace {

class PartnerLoginTest : public PartnerLoopbackFixture {
 protected:
  std::string Seed() const override {
    return R"({"accounts": [{"user_id": "mail-user", "email": "a@b.c", "password": "pw-Secret-1", "wallet": "w-1",
                             "referral_code": "REF1"}]})";
  }
  std::optional<bool> Run(IGameLogin& login) {
    std::optional<bool> result;
    login.Login([&result](bool b) { result = b; });
    Pump([&result] { return result.has_value(); });
    return result;
  }
  size_t Calls(const char* szMethod) {
    size_t n = 0;
    for (const auto& call : m_pService->SeenCalls()) n += call.m_strMethod == szMethod ? 1 : 0;
    return n;
  }
};

TEST_F(PartnerLoginTest, GuestGetsThisDevicesAccountAndKeepsItForTheRun) {
  DebugLogin guest;
  guest.InitData();
  // Before the partner client exists the login fails instead of waiting for good.
  EXPECT_EQ(Run(guest), false);
  Connect();

  EXPECT_EQ(Run(guest), true);
  ASSERT_TRUE(guest.userInfo && UserDataGlobal::userData);
  const std::string strID = guest.GetUserID();
  EXPECT_EQ(strID.rfind("guest-", 0), 0u) << strID;
  EXPECT_EQ(UserDataGlobal::userData->user_id, strID);
  EXPECT_TRUE(guest.IS_LOGIN());

  // A second login of the run sends the held account, whatever is typed now.
  guest.GuestID = "someone-else";
  EXPECT_EQ(Run(guest), true);
  EXPECT_EQ(guest.GetUserID(), strID);

  // A typed id that belongs to another device is refused, and nothing is kept from it.
  DebugLogin other;
  other.GuestID = "mail-user";
  UserDataGlobal::userData.reset();
  EXPECT_EQ(Run(other), false);
  EXPECT_FALSE(other.userInfo);
  EXPECT_FALSE(UserDataGlobal::userData);
  EXPECT_FALSE(other.IS_LOGIN());
  EXPECT_EQ(other.GetUserID(), "mail-user");
}

TEST_F(PartnerLoginTest, PartnerAccountByMailWithItsUserIdElseItsWallet) {
  Connect();
  QZLogin partner;
  partner.InitData();
  EXPECT_EQ(partner.GetUserID(), "");
  for (const auto& [szMail, szPassword] : {std::pair{"", "pw"}, std::pair{"a@b.c", ""}}) {
    partner.Email = szMail;
    partner.Password = szPassword;
    EXPECT_EQ(Run(partner), false);
  }
  EXPECT_EQ(Calls("LoginQZAccount"), 0u) << "an empty field sends nothing";

  partner.Email = "a@b.c";
  partner.Password = "wrong";
  EXPECT_EQ(Run(partner), false);
  EXPECT_FALSE(UserDataGlobal::userData);
  EXPECT_EQ(Calls("GetUserInfo"), 0u);

  partner.Password = "pw-Secret-1";
  EXPECT_EQ(Run(partner), true);
  EXPECT_EQ(partner.GetUserID(), "mail-user");
  EXPECT_FALSE(partner.accessToken.empty());

  ASSERT_TRUE(UserDataGlobal::userData);
  EXPECT_EQ(UserDataGlobal::userData->user_id, "mail-user");
  // An account without a user id logs in with its wallet.
  partner.userInfo->user_id = "";
  partner.userInfo->wallet = "w-only";
  EXPECT_EQ(partner.GetUserID(), "w-only");

  for (const std::string& strLine : m_listLog) {
    EXPECT_EQ(strLine.find("pw-Secret"), std::string::npos) << strLine;
    EXPECT_EQ(strLine.find(partner.accessToken), std::string::npos) << strLine;
  }
}

}  // namespace
