// The daily quiz answer and the coupon code of the local game server. The quiz is judged at once;
// the coupon's answer comes frames later, once the coupon service (a fake HTTP client here) has
// replied, so its rows step frames before they read the answer.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/VornaString.h"
#include "core/VornaTimeManager.h"
#include "data/InstanceManagerRegistry.h"
#include "missions/CouponExchange.h"
#include "missions/MissionsRegistration.h"
#include "missions/PostBoxInstanceManager.h"
#include "missions/QuizInstanceManager.h"
#include "platform/text/Base64.h"
#include "platform/text/Zlib.h"
#include "server/PacketTableFixture.h"
#include "support/TempFolder.h"
#include "support/TestRuntime.h"

namespace {

using Msg = ePacketMessageType;
using Body = ePacketBodyType;
using Result = ePacketResult;
using Mails = std::vector<std::tuple<std::string, int32_t, std::string, double>>;

// Ticks are 100 ns long, ten million to the second: 86,400 seconds make 864,000,000,000 ticks and
// 60 seconds make 600,000,000.
constexpr int64_t kQuizDay = 864'000'000'000LL;
constexpr int64_t kQuizMinute = 600'000'000LL;
// 00:00 of the pinned start day.
constexpr int64_t kQuizToday = test_runtime::kStartTicks - test_runtime::kStartTicks % kQuizDay;

// A right answer for each question: 2, then 1, then 3; an item, a tomb, then a type that mails nothing.
constexpr const char* kQuizTable = R"({
  "QUIZ_TEMPLATE": {"QZ": {"START_DATE": "2025-03-01", "END_DATE": "2025-03-31", "QUIZ_INFO_TKEY": "QI"},
                    "QZ_EMPTY": {"START_DATE": "2025-03-01", "END_DATE": "2025-03-31", "QUIZ_INFO_TKEY": "NONE"}},
  "QI": [{"QUESTION": "Q1", "CORRECT": 2, "REWARD_TYPE": 0, "REWARD_TKEY": "CASH", "REWARD_COUNT": 10,
          "POST_TITLE": "T1", "POST_DESC": "D1"},
         {"QUESTION": "Q2", "CORRECT": 1, "REWARD_TYPE": 1, "REWARD_TKEY": "TOMB_A", "REWARD_COUNT": 1,
          "POST_TITLE": "T2", "POST_DESC": "D2"},
         {"QUESTION": "Q3", "CORRECT": 3, "REWARD_TYPE": 2, "REWARD_TKEY": "CASH", "REWARD_COUNT": 5}]})";

// Each test gets a fresh server, its own data folder and the quiz tables. Quiz requests are read
// back right after sending; coupon requests go through SendCoupon, a reply from the fake HTTP
// client and then CouponAnswer, in that order.
class QuizCouponRequestsTest : public PacketTableFixture {
 protected:
  // The base fixture goes first because the device and table helpers used below belong to it. The
  // server is made last, once tables, clock, manager types, packet handlers and the coupon address
  // are all in place.
  void SetUp() override {
    PacketTableFixture::SetUp();
    // A mail posted is also logged in the data folder.
    m_pDevice->m_strDataPath = m_Folder.Path();
    LoadTables({{VornaString::QUIZ_TEMPLATE, kQuizTable}});
    // Pins the clock to the start tick, so the server's day is kQuizToday until a test moves it.
    VornaTimeManager::Instance()->_RefreshTime(test_runtime::kStartTicks);
    RegisterMissionsInstanceTypes();
    RegisterMissionsPacketHandlers();
    VornaString::COUPON_SERVER_URL = "https://coupons.example/coupon";
    MakeServer(true);
  }
  void TearDown() override {
    // The address is a static string shared by the whole test program, so a value set here or
    // changed inside a test must not reach the next one.
    VornaString::COUPON_SERVER_URL.clear();
    // These names are registered through a static call, so they are not tied to this fixture's
    // lifetime. Each is given a factory that yields an empty pointer, which leaves later tests
    // without a mission manager under that name.
    for (const char* szName : {"MissionInstanceManager", "PostBoxInstanceManager", "DailyPassInstanceManager",
                               "AttendanceInstanceManager", "BreezeMissionInstanceManager", "QuizInstanceManager"}) {
      InstanceManagerRegistry::Register(szName, [] { return std::unique_ptr<BaseInstanceManager>(); });
    }
    PacketTableFixture::TearDown();
  }

  // As a fixture member it is destroyed only after TearDown has run, so the folder still exists
  // while the server is being taken down.
  TempFolder m_Folder;

  static QuizInstanceManager& Quizzes(BaseDataBase& store) { return *store.GetManager<QuizInstanceManager>(); }
  // Reduces each mail to title, reward type, key and count, leaving out its ID so that rows need
  // not predict it. The tests here expect at most one mail at a time, so the container's order
  // does not matter.
  static Mails MailsOf(BaseDataBase& store) {
    Mails listMail;
    for (const auto& [lID, pMail] : store.GetManager<PostBoxInstanceManager>()->DIC_POSTBOX_INSTANCE_DATA())
      listMail.emplace_back(pMail->TITLE(), pMail->REWARD_TYPE(), pMail->REWARD_TKEY(), pMail->REWARD_COUNT());
    return listMail;
  }
  // A settled record of QZ: owed to nobody.
  static std::function<void(BaseDataBase&)> Record(int32_t nProcess, int64_t lLastDay) {
    // The values are captured by copy because the setup runs later, after Record has returned. The
    // lambda returns void, which the ASSERT_TRUE inside it requires.
    return [=](BaseDataBase& store) {
      auto pRecord =
          QuizInstanceManager::CreateInstanceData(77, QuizTemplateManager::Instance()->GetTemplateData("QZ"));
      pRecord->PROCESS_COUNT(nProcess);
      pRecord->LAST_QUIZ_DATE_TICKS(lLastDay);
      // Both flags are cleared after the setters, so whatever the setters did to them is wiped and
      // the record starts as one with nothing left to save.
      pRecord->MODIFIER(false);
      pRecord->FRESH_DATA(false);
      ASSERT_TRUE(Quizzes(store).AddInstanceData(std::move(pRecord)));
    };
  }
  // Answer("QZ", 2) gives {"STRING_DATA_1": {"STRING": "QZ"}, "INT_DATA_1": {"INT": 2}}. The key
  // is pasted in unescaped, so it must hold no quotes or backslashes.
  static std::string Answer(const char* szKey, int nAnswer) {
    return std::string(R"({"STRING_DATA_1": {"STRING": ")") + szKey + R"("}, "INT_DATA_1": {"INT": )" +
           std::to_string(nAnswer) + "}}";
  }
  // The verdict of a judged quiz: 1 for right, 0 for wrong. A wrong answer still has the result
  // SUCCESS, so the result alone does not tell them apart.
  static int64_t Int1(const json::NodePtr& answer) {
    return answer->Get(GetPacketBodyTypeName(Body::SERVER_INT_DATA_1))->AsLong();
  }
  json::NodePtr Quiz(int nAnswer) { return Send(Msg::QUIZ_CORRECT, json::Parse(Answer("QZ", nAnswer)).m_Node); }

  // Wraps a reply the way the exchange expects it: deflated first, then Base64. The failing rows
  // of the coupon test break one of these layers or the JSON inside.
  static std::string Packed(const std::string& strJson) {
    std::string strDeflated;
    EXPECT_EQ(text::Deflate(strJson, strDeflated), text::eZlibResult::Ok);
    return text::Base64Encode(strDeflated);
  }
  static std::string CouponBody(const std::string& strCode) {
    return R"({"STRING_DATA_1": {"STRING": ")" + strCode + R"("}})";
  }
  // Old answers are dropped first, so that CouponAnswer can only find one that came after this
  // request. No frame is stepped here, which lets a test look at the outgoing HTTP request first.
  void SendCoupon(const std::string& strBody) {
    m_listAnswer.clear();
    m_pServer->ReceivedMessage(Msg::COUPON_NUMBER, json::Parse(strBody).m_Node);
  }
  // Steps four frames of 0.02 s and returns the first coupon answer in the list, or null if there
  // is none. It does not empty the list, so a second call without a clear in between finds the
  // same answer again.
  json::NodePtr CouponAnswer() {
    for (int n = 0; n < 4; ++n) world.Tick(0.02);
    for (const auto& [eType, answer] : m_listAnswer) {
      if (eType == Msg::COUPON_NUMBER) return answer;
    }
    return nullptr;
  }
  // Reads through the answer without a null check, so callers assert that it exists first.
  static std::tuple<Result, std::string, double> Outcome(const json::NodePtr& answer) {
    return {ResultOf(answer), answer->Get(GetPacketBodyTypeName(Body::SERVER_STRING_DATA_1))->AsString(),
            answer->Get(GetPacketBodyTypeName(Body::SERVER_DOUBLE_DATA_1))->AsDouble()};
  }
};

// The sections of a judged answer, the same whether it was right or wrong. Refused requests expect
// none.
const std::vector<Body> kQuizSections = {Body::POSTBOX_UPDATE, Body::QUIZ_UPDATE, Body::ITEM_UPDATE,
                                         Body::MISSION_UPDATE};

TEST_F(QuizCouponRequestsTest, QuizAnswersAreJudgedOncePerServerDay) {
  // Builds the check for a judged row: the verdict, the number of questions passed, the index of
  // the question just judged and the mails. The day is stamped as today in every case, so a wrong
  // answer also uses it up.
  auto fnJudged = [](int64_t lRight, int32_t nProcess, int32_t nLast, Mails listMail) {
    return [=](const json::NodePtr& answer, BaseDataBase& store) {
      EXPECT_EQ(Int1(answer), lRight);
      const QuizInstanceData* pRecord = Quizzes(store).GetInstanceData(std::string_view("QZ"));
      ASSERT_TRUE(pRecord);
      EXPECT_EQ(pRecord->PROCESS_COUNT(), nProcess);
      EXPECT_EQ(pRecord->LAST_QUIZ_INDEX(), nLast);
      EXPECT_EQ(pRecord->LAST_QUIZ_DATE_TICKS(), kQuizToday);
      EXPECT_EQ(MailsOf(store), listMail);
      EXPECT_EQ(UpdatedIds(answer, Body::QUIZ_UPDATE).size(), 1u);
    };
  };
  // The passed count picks the question. Record(1, yesterday) is asked index 1, whose right answer
  // is 1, and ends with count 2 and last index 1. Record(3, yesterday) points past indexes 0 to 2,
  // so even 3 is wrong and the count stays 3. A null setup starts with no quiz record.
  RunRows(Msg::QUIZ_CORRECT,
          {
              {"unknown quiz", nullptr, Answer("NO_QUIZ", 2), Result::UNKNOWN_QUIZ, {}, nullptr},
              {"a key that is no text",
               nullptr,
               R"({"STRING_DATA_1": {"STRING": 5}, "INT_DATA_1": {"INT": 2}})",
               Result::UNKNOWN_QUIZ,
               {},
               nullptr},
              {"answered today already", Record(0, kQuizToday), Answer("QZ", 2), Result::ALREADY_QUIZ, {}, nullptr},
              {"first answer right: the item is mailed", nullptr, Answer("QZ", 2), Result::SUCCESS, kQuizSections,
               fnJudged(1, 1, 0, {{"T1", 0, "CASH", 10}})},
              {"second question right: a tomb", Record(1, kQuizToday - kQuizDay), Answer("QZ", 1), Result::SUCCESS,
               kQuizSections, fnJudged(1, 2, 1, {{"T2", 1, "TOMB_A", 1}})},
              {"type 2 advances and mails nothing", Record(2, kQuizToday - kQuizDay), Answer("QZ", 3), Result::SUCCESS,
               kQuizSections, fnJudged(1, 3, 2, {})},
              {"wrong answer uses the day", Record(0, kQuizToday - kQuizDay), Answer("QZ", 1), Result::SUCCESS,
               kQuizSections, fnJudged(0, 0, 0, {})},
              {"no answer number reads 0, a wrong one", Record(0, 0), R"({"STRING_DATA_1": {"STRING": "QZ"}})",
               Result::SUCCESS, kQuizSections, fnJudged(0, 0, 0, {})},
              {"past the last question every answer is wrong", Record(3, kQuizToday - kQuizDay), Answer("QZ", 3),
               Result::SUCCESS, kQuizSections, fnJudged(0, 3, 3, {})},
          });
}

TEST_F(QuizCouponRequestsTest, AWrongAnswerBringsTheSameQuestionBackTheNextDay) {
  VornaTimeManager& time = *VornaTimeManager::Instance();
  // Day 1 at 23:59: wrong.
  time._RefreshTime(kQuizToday + kQuizDay - kQuizMinute);
  // The first question wants 2, so 1 is wrong. The right answer a moment later is still refused,
  // because the day has been spent.
  ASSERT_EQ(Int1(Quiz(1)), 0);
  EXPECT_EQ(ResultOf(Quiz(2)), Result::ALREADY_QUIZ);
  // Day 2 at 00:01: the same question, now right, and mailed.
  time._RefreshTime(kQuizToday + kQuizDay + kQuizMinute);
  // Only two minutes have passed since the wrong answer, so it is the change of date that opens
  // the quiz again, not a wait of 24 hours.
  ASSERT_EQ(Int1(Quiz(2)), 1);
  EXPECT_EQ(MailsOf(Store()), (Mails{{"T1", 0, "CASH", 10}}));
  // Day 3: the next question; its answer 1 is right where the first's 2 was.
  time._RefreshTime(kQuizToday + 2 * kQuizDay + kQuizMinute);
  EXPECT_EQ(Int1(Quiz(1)), 1);
  EXPECT_EQ(Quizzes(Store()).GetInstanceData(std::string_view("QZ"))->PROCESS_COUNT(), 2);
}

TEST_F(QuizCouponRequestsTest, QuizRecordFormsAndAStoredRecordThatIsNoObject) {
  QuizInstanceManager records;
  // A manager of its own, apart from the store's, so adding and removing here leaves the server's
  // records alone.
  QuizInstanceData* pRead = records.ReadData(
      R"({"ID": "42", "PROCESS_COUNT": 2, "LAST_QUIZ_INDEX": 1, "LAST_DATE": 638773632000000000, "QUIZ_TKEY": "QZ"})");
  ASSERT_TRUE(pRead);
  EXPECT_FALSE(pRead->FRESH_DATA());
  EXPECT_EQ(pRead->QUIZ_TEMPLATE_DATA(), QuizTemplateManager::Instance()->GetTemplateData("QZ"));
  // The text form survives a round trip: the ID stays a quoted string and the fields keep their
  // order.
  EXPECT_EQ(pRead->ToString(),
            R"({"ID":"42","PROCESS_COUNT":2,"LAST_QUIZ_INDEX":1,"LAST_DATE":638773632000000000,"QUIZ_TKEY":"QZ"})");
  const stDBStatement row = pRead->GetSaveQuery(9);
  // The owner's ID given to GetSaveQuery comes first, then the record's ID as a number although
  // the text held "42", and the template key comes last.
  ASSERT_EQ(row.PARAMS.size(), 6u);
  EXPECT_EQ(row.PARAMS[0], AnyValue(int64_t{9}));
  EXPECT_EQ(row.PARAMS[1], AnyValue(int64_t{42}));
  EXPECT_EQ(row.PARAMS[5], AnyValue(std::string("QZ")));
  EXPECT_FALSE(records.ReadStoreRecord("[1]"));
  // Adding a quiz that already has a record returns that same record and makes no duplicate.
  EXPECT_EQ(records.AddInstanceData(QuizTemplateManager::Instance()->GetTemplateData("QZ")), pRead);
  EXPECT_EQ(records.AddInstanceData(nullptr), nullptr);
  EXPECT_TRUE(records.RemoveInstanceData(42));
  EXPECT_FALSE(records.RemoveInstanceData(42));
  // Removing a record leaves no entry behind in the list of deletions.
  EXPECT_TRUE(records.DIC_DELETE_DATA().empty());
}

TEST_F(QuizCouponRequestsTest, CouponRepliesBecomeResultsAndOnlyAPayingOneMails) {
  struct stCase {
    const char* m_szName;
    long m_lStatus;
    std::string m_strReply;
    Result m_eResult;
    std::string m_strKey;
    double m_dCount;
  };
  // A coupon pays only with result 0, a key and a count. "no key" and "no count" are refused but
  // still show the half they had, 5 or CASH, while "used" shows neither although its reply held
  // both. "server error" carries a paying body, which shows that the status decides before the
  // body does.
  const std::vector<stCase> listCase = {
      {"paid", 200, Packed(R"({"RESULT": 0, "TKEY": "CASH", "COUNT": 100})"), Result::SUCCESS, "CASH", 100},
      {"used", 200, Packed(R"({"RESULT": 1, "TKEY": "CASH", "COUNT": 100})"), Result::ALREADY_COUPON, "", 0},
      {"invalid", 200, Packed(R"({"RESULT": 2})"), Result::INVALID_COUPON, "", 0},
      {"no key", 200, Packed(R"({"RESULT": 0, "TKEY": "", "COUNT": 5})"), Result::INVALID_COUPON, "", 5},
      {"no count", 200, Packed(R"({"RESULT": 0, "TKEY": "CASH", "COUNT": 0})"), Result::INVALID_COUPON, "CASH", 0},
      {"an unknown result pays nothing", 200, Packed(R"({"RESULT": 7, "TKEY": "CASH", "COUNT": 1})"),
       Result::INVALID_COUPON, "", 0},
      {"failed connection", 0, "", Result::NETWORK_DISCONNECTED, "", 0},
      {"server error", 500, Packed(R"({"RESULT": 0, "TKEY": "CASH", "COUNT": 1})"), Result::NETWORK_DISCONNECTED, "",
       0},
      {"empty body", 200, "", Result::NETWORK_DISCONNECTED, "", 0},
      {"not Base64", 200, "{not base64}", Result::NETWORK_DISCONNECTED, "", 0},
      {"Base64 of no zlib stream", 200, text::Base64Encode("plain"), Result::NETWORK_DISCONNECTED, "", 0},
      {"no object", 200, Packed("[0]"), Result::NETWORK_DISCONNECTED, "", 0},
      {"a count that is text", 200, Packed(R"({"RESULT": 0, "TKEY": "CASH", "COUNT": "5"})"),
       Result::NETWORK_DISCONNECTED, "", 0},
  };
  m_pDevice->m_strAppVersion = "1.2.3";
  for (const stCase& c : listCase) {
    SCOPED_TRACE(c.m_szName);
    // A new server for each row gives an empty post box, so a mail from an earlier row cannot be
    // counted. The user ID belongs to the new store and has to be set after this.
    MakeServer(true);
    Store().USER_INSTANCE().USER_ID(31);
    m_pHttp->m_listSent.clear();
    SendCoupon(CouponBody("SPRING"));
    ASSERT_EQ(m_pHttp->m_listSent.size(), 1u);
    const FakeHttpClient::stSent& sent = m_pHttp->m_listSent[0];
    EXPECT_EQ(sent.m_strMethod, "PUT");
    EXPECT_EQ(sent.m_strUrl, "https://coupons.example/coupon");
    ASSERT_EQ(sent.m_listHeaders.size(), 1u);
    EXPECT_EQ(sent.m_listHeaders[0].m_strName, "Content-Type");
    EXPECT_EQ(sent.m_listHeaders[0].m_strValue, "application/json");
    EXPECT_EQ(sent.m_strBody, R"({"USER_ID":"31","COUPON_NUMBER":"SPRING","VERSION":"1.2.3"})");
    EXPECT_EQ(CouponAnswer(), nullptr) << "answered before the service replied";
    // A weak pointer does not keep the request alive, so it can show below that every owner has
    // let go.
    const std::weak_ptr<net::HttpRequest> pHeld = sent.m_request;
    m_pHttp->Answer(0, c.m_lStatus, c.m_strReply);
    // Drops the fake client's own entry, so that it cannot hold the request. From here on the
    // reference "sent" points to a destroyed element and must not be used.
    m_pHttp->m_listSent.clear();
    const json::NodePtr answer = CouponAnswer();
    ASSERT_TRUE(answer);
    EXPECT_TRUE(pHeld.expired()) << "the request is released";
    EXPECT_EQ(Outcome(answer), std::make_tuple(c.m_eResult, c.m_strKey, c.m_dCount));
    // Both sections come in this order in every row, including the refused ones that post no mail.
    EXPECT_EQ(SectionsOf(answer), (std::vector<Body>{Body::ITEM_UPDATE, Body::POSTBOX_UPDATE}));
    const Mails listMail = MailsOf(Store());
    // Key and count are written out because "paid" is the only row that succeeds. Another paying
    // row would need its own values here.
    if (c.m_eResult == Result::SUCCESS) {
      EXPECT_EQ(listMail, (Mails{{"STRING_MSG_TITLE_COUPON_SUCCESS", 0, "CASH", 100}}));
      EXPECT_EQ(UpdatedIds(answer, Body::POSTBOX_UPDATE).size(), 1u);
    } else {
      EXPECT_TRUE(listMail.empty());
    }
  }
}

TEST_F(QuizCouponRequestsTest, ACodeThatIsEmptyOrNoTextIsRefusedWithoutAskingTheService) {
  for (const std::string& strBody :
       {CouponBody(""), std::string(R"({"STRING_DATA_1": {"STRING": 1234}})"), std::string("{}")}) {
    SCOPED_TRACE(strBody);
    // Comparing the whole store before and after shows that a refusal changes nothing, which also
    // lets the three bodies share one server.
    const std::string strBefore = Snapshot(Store());
    SendCoupon(strBody);
    const json::NodePtr answer = CouponAnswer();
    ASSERT_TRUE(answer);
    EXPECT_EQ(Outcome(answer), std::make_tuple(Result::INVALID_COUPON, std::string(), 0.0));
    EXPECT_TRUE(m_pHttp->m_listSent.empty());
    EXPECT_EQ(Snapshot(Store()), strBefore);
  }
}

TEST_F(QuizCouponRequestsTest, OverlappingExchangesKeepTheirOwnStateAndALateReplyAfterTheServerIsGoneIsDropped) {
  SendCoupon(CouponBody("FIRST"));
  SendCoupon(CouponBody("SECOND"));
  ASSERT_EQ(m_pHttp->m_listSent.size(), 2u);
  // The second request is answered first, and its reply must not be taken for the first one's.
  m_pHttp->Answer(1, 200, Packed(R"({"RESULT": 0, "TKEY": "ORE", "COUNT": 2})"));
  json::NodePtr answer = CouponAnswer();
  ASSERT_TRUE(answer);
  EXPECT_EQ(Outcome(answer), std::make_tuple(Result::SUCCESS, std::string("ORE"), 2.0));
  // Without this clear, CouponAnswer would return the ORE answer again, as it takes the first
  // match.
  m_listAnswer.clear();
  m_pHttp->Answer(0, 200, Packed(R"({"RESULT": 1})"));
  answer = CouponAnswer();
  ASSERT_TRUE(answer);
  EXPECT_EQ(Outcome(answer), std::make_tuple(Result::ALREADY_COUPON, std::string(), 0.0));

  SendCoupon(CouponBody("LATE"));
  // The server goes away while the third request is still waiting. The reply to index 2 must then
  // neither crash nor produce an answer.
  m_pServer.reset();
  m_pHttp->Answer(2, 200, Packed(R"({"RESULT": 0, "TKEY": "ORE", "COUNT": 2})"));
  m_listAnswer.clear();
  EXPECT_EQ(CouponAnswer(), nullptr);
}

TEST_F(QuizCouponRequestsTest, PlainHttpGoesOnlyToThisMachine) {
  // The server was made with the https address, yet this change takes effect, so the address is
  // read at each request and not kept from the start.
  VornaString::COUPON_SERVER_URL = "http://coupons.example/coupon";
  SendCoupon(CouponBody("SPRING"));
  EXPECT_TRUE(m_pHttp->m_listSent.empty());
  json::NodePtr answer = CouponAnswer();
  ASSERT_TRUE(answer);
  EXPECT_EQ(ResultOf(answer), Result::NETWORK_DISCONNECTED);
  VornaString::COUPON_SERVER_URL = "http://127.0.0.1:9000/coupon";
  SendCoupon(CouponBody("SPRING"));
  // The count is 1 because the refused request never reached the client; only the loopback one
  // did.
  EXPECT_EQ(m_pHttp->m_listSent.size(), 1u);
}

}  // namespace
