// Reports on the community server: the refusals in their order, the counts on both sides, the
// blocks of the "CHAT_INFO" rules with their end time and notice line in the cloud database, the
// standing in the login answer, and the withdrawal.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "local/community/CommunityAccounts.h"
#include "local/community/CommunityChatFeature.h"
#include "local/community/CommunityDispatcher.h"
#include "platform/cloud/Database.h"

namespace {

using community::CommunityChatFeature;

constexpr int64_t kDay = CommunityChatFeature::kTicksPerDay;
// One report needs three reporters to reach the 3 to 9 band, which gives 10 minutes for each count
// inside it. The game master is listed by nickname, so the summary row that names user 7 "Guard"
// is what makes that user one.
constexpr const char* kChatRules = R"({"CHAT_INFO":[{"MAX_REPORT_COUNT":5,"RETRY_REPORT_HOUR":24,"MAX_BLOCK_COUNT":1,
    "GM_ADD_REPORT_COUNT":3,"GM":["Guard"]}],"BLOCK":[{"START_BLOCK_NUM":3,"END_BLOCK_NUM":9,"BLOCK_MINUTE":10}]})";

class CommunityChatTest : public ::testing::Test {
 protected:
  // The clock must be set and the features added before any report is handled. The features move
  // into the dispatcher, so the accounts reference and the chat pointer are taken first; after the
  // move the local pointers are null.
  void SetUp() override {
    cloud::Open("", "");
    // The clock reads m_lNow at each call, so a test moves time just by changing that member.
    m_Server.SetClock([this] { return m_lNow; });
    std::string strError;
    auto pAccounts = std::make_unique<community::CommunityAccounts>(m_Server.Env());
    community::CommunityAccounts& accounts = *pAccounts;
    ASSERT_TRUE(m_Server.AddFeature(std::move(pAccounts), strError));
    auto pChat = std::make_unique<CommunityChatFeature>(m_Server.Env(), accounts);
    m_pChat = pChat.get();
    ASSERT_TRUE(m_Server.AddFeature(std::move(pChat), strError));
    ASSERT_TRUE(m_Server.OpenStore("", strError)) << strError;
    ASSERT_TRUE(m_pChat->LoadTable("CHAT_INFO", kChatRules));
    for (const auto& [lUser, szName] : {std::pair<int64_t, const char*>{1, "Ann"},
                                        {2, "Bo"},
                                        {3, "Cid"},
                                        {4, "Dee"},
                                        {5, "Eve"},
                                        {6, "Fay"},
                                        {7, "Guard"},
                                        {9, "Troll"}}) {
      // The summaries go straight into the store, without an account packet. Their nicknames are
      // what the answers and the notices show for a target. User 8 has no row.
      m_Server.Store().Exec("INSERT INTO summary (user_id, body) VALUES (?, ?)",
                            {lUser, std::string(R"({"NICK_NAME":")") + szName + "\"}"});
    }
  }
  void TearDown() override { cloud::Shutdown(); }
  // Sends one report through the dispatcher as a signed-in user. The result code goes to nResult,
  // and the return value is the first answer parsed, or null when there is no answer.
  json::NodePtr Report(int64_t lUser, const std::string& strBody, int32_t& nResult) {
    community::stCommunitySession session{true, lUser};
    const json::stParseResult parsed = json::Parse(strBody);
    // The dispatcher gets a parsed node only for a JSON object; for broken JSON or another kind of
    // value it gets null beside the raw text.
    const auto outgoing =
        m_Server.Handle(session, {CommunityChatFeature::kReportPacket, strBody,
                                  parsed.Ok() && parsed.m_Node->IsObject() ? parsed.m_Node : nullptr});
    nResult = outgoing.m_nResult;
    return outgoing.m_listAnswer.empty() ? nullptr : json::Parse(outgoing.m_listAnswer[0].m_strBody).m_Node;
  }
  int32_t ReportResult(int64_t lUser, int64_t lTarget) {
    int32_t nResult = -1;
    Report(lUser, R"({"TARGET_UNIQUE_ID":)" + std::to_string(lTarget) + "}", nResult);
    return nResult;
  }
  // Reads a cloud path as raw JSON, which is empty where nothing is stored. The first wait lets
  // pending writes land. The second lets the callback finish, since it writes into a local
  // variable that is gone once this returns.
  static std::string Raw(const std::string& strPath) {
    std::string strValue;
    cloud::WaitIdle();
    cloud::Database::DefaultInstance().GetReference(strPath).GetValueAsync(
        [&strValue](const cloud::stGetResult& r) { strValue = r.m_Snapshot.GetRawJsonValue(); });
    cloud::WaitIdle();
    return strValue;
  }

  // Just past the start of a day, so small steps stay within that day and adding kDay lands in the
  // next.
  int64_t m_lNow = 700 * kDay + 1000;
  community::CommunityDispatcher m_Server;
  CommunityChatFeature* m_pChat = nullptr;
};

TEST_F(CommunityChatTest, ReportsAreRefusedInOrderAndTheThirdBlocksWithANoticeFromTheServer) {
  int32_t nResult = -1;
  // The target id is accepted as text here and as a number in later reports.
  const json::NodePtr answer = Report(1, R"({"TARGET_UNIQUE_ID":"9"})", nResult);
  ASSERT_EQ(nResult, 0);
  EXPECT_EQ(answer->Get("TARGET")->AsString(), "Troll");
  const json::NodePtr section = answer->Get("CHAT_INFO_UPDATE");
  ASSERT_TRUE(section && section->IsObject());
  EXPECT_EQ(section->Get("ID")->AsString(), "1");
  EXPECT_EQ(section->Get("SEND_REPORT_COUNT")->AsLong(), 1);
  // REPORT_USER maps the target's id to the tick of the report, which is what the 24 hour retry
  // rule needs.
  EXPECT_EQ(section->Get("REPORT_USER")->Get("9")->AsLong(), m_lNow);
  EXPECT_EQ(section->Get("BLOCK_INFO"), nullptr);

  EXPECT_EQ(ReportResult(1, 9), CommunityChatFeature::kAlreadySendReportUser);
  EXPECT_EQ(ReportResult(1, 7), CommunityChatFeature::kNotReportGM);
  // A missing target, a target that is not a number and user 1 reporting itself all end in the
  // same result.
  for (const char* szBody : {"{}", R"({"TARGET_UNIQUE_ID":"x"})", R"({"TARGET_UNIQUE_ID":1})"}) {
    Report(1, szBody, nResult);
    EXPECT_EQ(nResult, community::kUnreadableBodyResult) << szBody;
  }
  EXPECT_EQ(ReportResult(2, 9), 0);
  // Two reports are still below START_BLOCK_NUM, so no end time is written.
  EXPECT_EQ(Raw("COMMUNITY/CHAT/BLOCK/9"), "");

  // The third report starts the one block the rules allow: 10 minutes, a notice as the police.
  const json::NodePtr third = Report(3, R"({"TARGET_UNIQUE_ID":9})", nResult);
  ASSERT_EQ(nResult, 0);
  const json::NodePtr block = third->Get("CHAT_INFO_UPDATE")->Get("BLOCK_INFO");
  ASSERT_TRUE(block && block->IsObject());
  EXPECT_EQ(block->Get("ADD_BLOCK_TICKS")->AsLong(), 10 * CommunityChatFeature::kTicksPerMinute);
  EXPECT_EQ(block->Get("TARGET_NICKNAME")->AsString(), "Troll");
  // The cloud holds the tick at which the block ends, while the answer above carries only its
  // length.
  EXPECT_EQ(Raw("COMMUNITY/CHAT/BLOCK/9"), std::to_string(m_lNow + 10 * CommunityChatFeature::kTicksPerMinute));
  // Notices are keyed by the tick they are written at, which is why two in one tick need different
  // keys.
  const std::string strNotice = Raw("COMMUNITY/CHAT/NORMAL/" + std::to_string(m_lNow));
  EXPECT_NE(strNotice.find(R"("SENDER":"VORNA_POLICE")"), std::string::npos) << strNotice;
  EXPECT_NE(strNotice.find(R"("ID":"0")"), std::string::npos);
  EXPECT_NE(strNotice.find("Troll"), std::string::npos);
  // A second block in the same tick gets a notice of its own; the first one stays.
  for (int64_t lReporter : {4, 5, 6}) EXPECT_EQ(ReportResult(lReporter, 2), 0);
  // Users 4, 5 and 6 have just blocked user 2 without the clock moving. The key for m_lNow was
  // taken, so Bo's notice went to the next tick.
  EXPECT_EQ(Raw("COMMUNITY/CHAT/NORMAL/" + std::to_string(m_lNow)), strNotice);
  EXPECT_NE(Raw("COMMUNITY/CHAT/NORMAL/" + std::to_string(m_lNow + 1)).find("Bo"), std::string::npos);

  // No more blocks than MAX_BLOCK_COUNT; five reports a day, the count starting again tomorrow.
  m_lNow += 2;
  // The report itself is still accepted; only a second block for user 9 is held back.
  EXPECT_EQ(ReportResult(4, 9), 0);
  EXPECT_EQ(Raw("COMMUNITY/CHAT/NORMAL/" + std::to_string(m_lNow)), "");
  // The first report on user 9 and these four make five. The refused attempts in between did not
  // count, or one of these would already fail.
  for (int64_t lTarget : {2, 3, 4, 5}) EXPECT_EQ(ReportResult(1, lTarget), 0);
  EXPECT_EQ(ReportResult(1, 6), CommunityChatFeature::kSendReportExceed);
  m_lNow += kDay;
  EXPECT_EQ(ReportResult(1, 6), 0);
}

TEST_F(CommunityChatTest, TheLoginCarriesTheOwnStandingAndAWithdrawalRemovesIt) {
  EXPECT_EQ(ReportResult(7, 9), 0);  // a game master's report counts GM_ADD_REPORT_COUNT
  community::stCommunityLogin login{community::ResultObject(0), {}};
  // Login is called on the feature itself and adds its section to the answer prepared in the login
  // structure.
  m_pChat->Login({9, 0, nullptr, "", m_lNow}, login);
  const json::NodePtr record = login.m_Answer->Get("CHAT_INFO_UPDATE");
  ASSERT_TRUE(record && record->IsObject());
  EXPECT_EQ(record->Get("ID")->AsString(), "9");
  // One report from Guard counts as 3, which reaches the block band at once and gives the 10
  // minutes checked next.
  EXPECT_EQ(record->Get("RECEIVE_REPORT_COUNT")->AsLong(), 3);
  EXPECT_EQ(record->Get("BLOCK_TICKS")->AsString(),
            std::to_string(m_lNow + 10 * CommunityChatFeature::kTicksPerMinute));
  // The block count is kept out of the record that the player receives.
  EXPECT_EQ(record->Get("BLOCK_COUNT"), nullptr);

  EXPECT_TRUE(m_pChat->Withdraw(9));
  // The standing is gone from the store as well, not only from later answers.
  EXPECT_EQ(m_Server.Store().QueryLong("SELECT COUNT(*) FROM chat_standing WHERE user_id = 9"), 0);
  // The lower bound is left out and the upper one included: going from 2 to 4 takes in 3 and 4, 10
  // minutes each, so 20. From 4 to 4 nothing is added.
  EXPECT_EQ(m_pChat->GetBlockMinute(2, 4), 20);
  EXPECT_EQ(m_pChat->GetBlockMinute(4, 4), 0);
  // The table must be a JSON object at its root; an array is refused.
  EXPECT_FALSE(m_pChat->LoadTable("CHAT_INFO", "[1]"));
}

}  // namespace
