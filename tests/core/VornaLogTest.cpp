/*
 * Checks that VornaLogManager turns game events into one-line text records and sends them as HTTP
 * requests, which FakeHttpClient collects. Item and mail records need the user given to
 * InitVornaLog, whose id is read through IVornaLogUser at the moment of logging, while reports of
 * a bad user carry both ids themselves. Sending pauses between the start and the completion of a
 * login's load, and with an empty AUTH_SERVER_URL the lines are appended to a local file instead.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/VornaLogManager.h"
#include "core/VornaString.h"
#include "platform/device/Files.h"
#include "support/CoreFixture.h"
#include "support/TempFolder.h"

namespace {

struct FakeLogUser : IVornaLogUser {
  bool GetLogUserID(int64_t& lUserID) const override {
    // Leaves lUserID untouched, so a caller that ignored the result would log whatever it held
    // before.
    if (!m_bHasRecord) return false;
    lUserID = m_lUserID;
    return true;
  }
  bool m_bHasRecord = true;
  int64_t m_lUserID = 9007199254740993;
};

class VornaLogTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    VornaString::AUTH_SERVER_URL = "https://account.test:5858";
    m_pLog = VornaLogManager::Instance();
  }
  void TearDown() override {
    VornaString::ResetSettings();
    CoreFixture::TearDown();
  }
  // at() throws on a missing request, so the test fails at that point instead of reading past the
  // list.
  const FakeHttpClient::stSent& Sent(size_t nIndex) const { return m_pHttp->m_listSent.at(nIndex); }

  VornaLogManager* m_pLog = nullptr;
  FakeLogUser m_user;
};

constexpr const char* kMail =
    R"({"ID":"123","SENDER":"GM","TITLE":"Gift","DESC":"For you","REWARD_TYPE":1,"REWARD_TKEY":"CASH","REWARD_COUNT":50,"RECV":0,"DATE":637000000000000000})";

TEST_F(VornaLogTest, EachRecordIsOnePutOfItsLine) {
  m_pLog->InitVornaLog(&m_user);
  m_pLog->AddItemLog("CASH", -50, 120);
  m_pLog->AddPostBoxLog(json::Parse(kMail).m_Node);
  m_pLog->AddBadUserLog(5, 9007199254740993);
  ASSERT_EQ(m_pHttp->m_listSent.size(), 3u);

  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(Sent(i).m_strMethod, "PUT");
    EXPECT_EQ(Sent(i).m_strUrl, "https://account.test:5858");
    ASSERT_EQ(Sent(i).m_listHeaders.size(), 1u);
    EXPECT_EQ(Sent(i).m_listHeaders[0].m_strName, "Content-Type");
    EXPECT_EQ(Sent(i).m_listHeaders[0].m_strValue, "application/text");
  }
  // NEXT is derived: 120 + (-50) = 70. The id is written as text here, but as a number in the
  // report record below.
  EXPECT_EQ(Sent(0).m_strBody,
            R"(S_LOG&0&{"USER_ID":"9007199254740993","TKEY":"CASH","ADD":-50,"PREV":120,"NEXT":70})");
  // The expected line is the mail text without its closing brace, with USER_ID appended; field
  // order and number spelling must therefore survive the parse.
  EXPECT_EQ(Sent(1).m_strBody, std::string("S_LOG&2&") + std::string(kMail).substr(0, std::string(kMail).size() - 1) +
                                   R"(,"USER_ID":"9007199254740993"})");
  EXPECT_EQ(Sent(2).m_strBody, R"(S_LOG&3&{"USER_ID":5,"TARGET":9007199254740993})");

  // The answers are not read; a refused record is simply lost.
  m_pHttp->Answer(0, 500, "no");
  m_pHttp->Answer(1, 0, "");
  world.Tick(0.02);
  EXPECT_EQ(m_pHttp->m_listSent.size(), 3u);
}

TEST_F(VornaLogTest, RecordsThatMustNotBeSent) {
  m_pLog->AddItemLog("CASH", 10, 0);                 // no target user yet
  m_pLog->AddPostBoxLog(json::Parse(kMail).m_Node);  // no target user yet
  EXPECT_TRUE(m_pHttp->m_listSent.empty());
  m_pLog->AddBadUserLog(1, 2);  // reports need no target user
  EXPECT_EQ(m_pHttp->m_listSent.size(), 1u);

  m_pLog->InitVornaLog(&m_user);
  // Changed after InitVornaLog: the manager was given a pointer and has to ask it again for a new
  // record.
  m_user.m_bHasRecord = false;
  m_pLog->AddItemLog("CASH", 10, 0);
  m_user.m_bHasRecord = true;
  // The id is available again, so the currency alone keeps this record back.
  m_pLog->AddItemLog("GOLD", 10, 0);
  m_pLog->AddPostBoxLog(nullptr);
  // Valid JSON, but an array rather than the object a mail must be.
  m_pLog->AddPostBoxLog(json::Parse("[1]").m_Node);
  m_pLog->AddBadUserLog(0, 5);
  m_pLog->AddBadUserLog(5, 0);
  EXPECT_EQ(m_pHttp->m_listSent.size(), 1u);

  m_pLog->LOG_ENABLE(false);
  m_pLog->AddItemLog("CASH", 10, 0);
  m_pLog->AddPostBoxLog(json::Parse(kMail).m_Node);
  m_pLog->AddBadUserLog(1, 2);
  EXPECT_EQ(m_pHttp->m_listSent.size(), 1u);
}

TEST_F(VornaLogTest, LoggingResumesOnceALoginsLoadIsComplete) {
  m_pLog->InitVornaLog(&m_user);
  m_pLog->OnLoginLoadStarted();
  m_pLog->AddItemLog("CASH", 1000, 0);  // the account's own records coming in
  EXPECT_FALSE(m_pLog->LOG_ENABLE());
  m_pLog->OnLoginLoadCompleted();
  EXPECT_TRUE(m_pLog->LOG_ENABLE());
  m_pLog->AddItemLog("CASH", -10, 1000);
  // A single request shows that the record made during the load was dropped, not queued for later.
  ASSERT_EQ(m_pHttp->m_listSent.size(), 1u);
  EXPECT_EQ(Sent(0).m_strBody.rfind("S_LOG&0&", 0), 0u);

  // A second login does the same.
  m_pLog->OnLoginLoadStarted();
  m_pLog->OnLoginLoadCompleted();
  m_pLog->AddBadUserLog(1, 2);
  EXPECT_EQ(m_pHttp->m_listSent.size(), 2u);
}

TEST_F(VornaLogTest, WithoutAnAccountServerTheLinesGoToALocalFile) {
  TempFolder folder;
  ASSERT_FALSE(folder.Path().empty());
  m_pDevice->m_strDataPath = folder.Path();
  VornaString::AUTH_SERVER_URL.clear();
  m_pLog->InitVornaLog(&m_user);
  m_pLog->AddItemLog("CASH", 5, 1);
  m_pLog->AddBadUserLog(1, 2);
  EXPECT_TRUE(m_pHttp->m_listSent.empty());
  EXPECT_EQ(device::ReadText(folder / VornaLogManager::LOCAL_LOG_FILE).value_or(""),
            "S_LOG&0&{\"USER_ID\":\"9007199254740993\",\"TKEY\":\"CASH\",\"ADD\":5,\"PREV\":1,\"NEXT\":6}\n"
            "S_LOG&3&{\"USER_ID\":1,\"TARGET\":2}\n");
}

}  // namespace
