// The community server's one store, dispatcher and content reader without sockets: migrations per
// feature, a transaction per frame, the actor, the login check, the login answer the features
// build, the withdrawal across every feature, and the packed tables each feature asks for.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameDataManager.h"
#include "local/community/CommunityAccounts.h"
#include "local/community/CommunityCompetitions.h"
#include "local/community/CommunityContent.h"
#include "local/community/CommunityDispatcher.h"
#include "local/partner/CommunityToken.h"
#include "platform/device/SqlDatabase.h"
#include "support/TempFolder.h"

namespace {

using community::CommunityDispatcher;
using community::CommunityStore;
using community::stCommunityFrame;
using community::stCommunitySession;

// Frame type the tests claim for themselves. It has to be one that no feature registered before
// the notes feature reads, since AddFeature refuses a second reader and SetUp would then fail.
constexpr int kNotePacket = 90;

// A feature of the tests' own: frame 90 writes a note and refuses when the body says so, every
// frame stamps the user, the login lists the user's notes and pushes two frames after its answer.
class NotesFeature : public community::ICommunityFeature {
 public:
  // Keeps a reference to the environment, so the dispatcher that owns it must outlive the feature.
  // The name becomes the prefix of the table names, which lets two instances share one store.
  NotesFeature(const community::stCommunityEnv& env, std::string strName) : m_Env(env), m_strName(std::move(strName)) {}
  std::string_view Name() const override { return m_strName; }
  std::vector<std::string> Migrations() const override {
    // user_id is the primary key of the seen table but not of the note table: a user has one
    // stamp, replaced each time, and as many notes as frames were accepted.
    return {"CREATE TABLE " + m_strName + "_note (user_id INTEGER NOT NULL, text TEXT NOT NULL);",
            "CREATE TABLE " + m_strName + "_seen (user_id INTEGER PRIMARY KEY, ticks INTEGER NOT NULL);"};
  }
  void AddHandlers(community::ICommunityHandlers& handlers) override {
    // Zero means the feature reads no frame type. That lets a second instance join a server where
    // frame 90 already has its reader.
    if (m_nPacket == 0) return;
    handlers.AddHandler(m_nPacket,
                        [this](const community::stCommunityRequest& request, community::stCommunityAnswer& answer) {
                          // The row is written before the result is known, so a refused frame has
                          // already changed the store. The dispatcher's rollback is what makes the
                          // note count stay put.
                          m_Env.m_Store.Exec("INSERT INTO " + m_strName + "_note (user_id, text) VALUES (?, ?)",
                                             {request.m_lUserId, community::RowText(request.m_Body, "TEXT")});
                          // A body without REFUSE gives 0, which is success. A null body, as
                          // "garbage" produces, takes the same path and still leaves a note.
                          answer.m_nResult = community::RowInt(request.m_Body, "REFUSE");
                          // The push is queued even when the frame is refused, so a test that sees
                          // no push after a refusal sees the dispatcher dropping it.
                          answer.m_listPush.push_back({request.m_lUserId, 1, "{\"NOTED\":1}"});
                        });
  }
  void Touch(const community::stCommunityRequest& request) override {
    m_Env.m_Store.Exec("INSERT OR REPLACE INTO " + m_strName + "_seen (user_id, ticks) VALUES (?, ?)",
                       {request.m_lUserId, request.m_lNowTicks});
  }
  // Adds the note count to the shared login answer under the feature's own name, then queues two
  // pushes whose texts differ, so that both the order of features and the order within one can be
  // checked.
  void Login(const community::stCommunityRequest& request, community::stCommunityLogin& login) override {
    login.m_Answer->Set(m_strName,
                        json::Node::MakeInt(m_Env.m_Store.QueryLong(
                            "SELECT COUNT(*) FROM " + m_strName + "_note WHERE user_id = ?", {request.m_lUserId})));
    login.m_listPush.push_back({request.m_lUserId, 1, "{\"" + m_strName + "\":\"first\"}"});
    login.m_listPush.push_back({request.m_lUserId, 1, "{\"" + m_strName + "\":\"second\"}"});
  }
  bool Withdraw(int64_t lUserId) override {
    // The flag is tested last, so both deletes have already run when a failure is reported. Rows
    // still present afterwards therefore prove a rollback and not a delete that was skipped.
    return m_Env.m_Store.Exec("DELETE FROM " + m_strName + "_note WHERE user_id = ?", {lUserId}) &&
           m_Env.m_Store.Exec("DELETE FROM " + m_strName + "_seen WHERE user_id = ?", {lUserId}) && m_bWithdraws;
  }

  // Set it before the feature is handed to AddFeature, as the tests do, to claim another frame
  // type or, with zero, none.
  int m_nPacket = kNotePacket;
  // Read at each withdrawal, so a test can switch it through m_pNotes while the server runs.
  bool m_bWithdraws = true;

 private:
  const community::stCommunityEnv& m_Env;
  std::string m_strName;
};

// Builds a frame as a connection would deliver it: the raw text is kept, and the node is null both
// for text that does not parse and for valid JSON that is no object, such as [1].
stCommunityFrame DispatchFrame(int nPacket, const std::string& strBody) {
  const json::stParseResult parsed = json::Parse(strBody);
  return {nPacket, strBody, parsed.Ok() && parsed.m_Node->IsObject() ? parsed.m_Node : nullptr};
}

// The answers are compared as exact text, so spacing and key order count. For 1009 this gives
// {"PACKET_RESULT":{"RESULT":1009}}.
std::string ResultText(int nResult) { return R"({"PACKET_RESULT":{"RESULT":)" + std::to_string(nResult) + "}}"; }

class CommunityDispatcherTest : public ::testing::Test {
 protected:
  // All three features are registered before the store is opened, so opening it runs their
  // migration steps. The account and competition features come first, which puts the notes feature
  // last in turn.
  void SetUp() override {
    // The clock reads the member at each call, so a test moves the server's time just by assigning
    // m_lNow.
    m_Server.SetClock([this] { return m_lNow; });
    std::string strError;
    ASSERT_TRUE(m_Server.AddFeature(std::make_unique<community::CommunityAccounts>(m_Server.Env()), strError));
    ASSERT_TRUE(m_Server.AddFeature(std::make_unique<community::CommunityCompetitions>(m_Server.Env()), strError));
    auto pNotes = std::make_unique<NotesFeature>(m_Server.Env(), "notes");
    // The raw pointer is taken before ownership moves to the dispatcher. It stays usable for as
    // long as m_Server holds the feature.
    m_pNotes = pNotes.get();
    ASSERT_TRUE(m_Server.AddFeature(std::move(pNotes), strError)) << strError;
    ASSERT_TRUE(m_Server.OpenStore("", strError)) << strError;
  }
  community::stCommunityOutgoing Send(int64_t lUserId, int nPacket, const std::string& strBody) {
    // Each call gets a fresh session that is already logged in, so the login check is bypassed and
    // no login frame stamps the user.
    stCommunitySession session{true, lUserId};
    return m_Server.Handle(session, DispatchFrame(nPacket, strBody));
  }
  // The fallback of -1 tells a query that failed, for instance on a table without a user_id
  // column, from a table that holds no row of the user.
  int64_t Count(const std::string& strTable, int64_t lUserId) {
    return m_Server.Store().QueryLong("SELECT COUNT(*) FROM " + strTable + " WHERE user_id = ?", {lUserId}, -1);
  }
  // The user's rows in every table of the store that keys rows by user.
  int64_t RowsOf(int64_t lUserId) {
    int64_t lRows = 0;
    // The table list comes from SQLite's own catalogue, so a table added by a new feature is
    // counted without a change here. Tables without user_id give -1, which is raised to 0 so that
    // it does not lower the sum.
    for (const auto& table : m_Server.Store().Query("SELECT name FROM sqlite_master WHERE type = 'table'")) {
      lRows += std::max<int64_t>(0, Count(device::SqlText(table, 0), lUserId));
    }
    return lRows;
  }

  // Declared before m_Server and therefore destroyed after it, so the clock's value outlives the
  // server that reads it.
  int64_t m_lNow = 5'000'000;
  CommunityDispatcher m_Server;
  NotesFeature* m_pNotes = nullptr;
};

TEST_F(CommunityDispatcherTest, ARefusalChangesNothingAndASuccessIsKeptWithItsPushes) {
  struct stCase {
    const char* m_szBody;
    int m_nResult;
    int64_t m_lNotes;
    size_t m_nPushes;
  };
  // The rows share one store and build on each other: the notes go 0, 1, 2. The refusal must come
  // first, because a stamp left by an earlier success would hide whether the refused frame's own
  // stamp was rolled back.
  for (const stCase& row : {stCase{R"({"TEXT":"a","REFUSE":1009})", 1009, 0, 0}, stCase{R"({"TEXT":"b"})", 0, 1, 1},
                            stCase{"garbage", 0, 2, 1}}) {
    SCOPED_TRACE(row.m_szBody);
    const auto outgoing = Send(1, kNotePacket, row.m_szBody);
    EXPECT_EQ(outgoing.m_nResult, row.m_nResult);
    ASSERT_EQ(outgoing.m_listAnswer.size(), 1u);
    EXPECT_EQ(outgoing.m_listAnswer[0].m_strBody, ResultText(row.m_nResult));
    EXPECT_EQ(outgoing.m_listPush.size(), row.m_nPushes);
    EXPECT_EQ(Count("notes_note", 1), row.m_lNotes);
    EXPECT_EQ(Count("notes_seen", 1), row.m_lNotes > 0 ? 1 : 0) << "the stamp goes with its frame";
  }
  // A frame type without a reader still gets an answer, with its own result code. An array body
  // for frame 33 is refused as unreadable, although the notes handler accepts a null body, and
  // leaves no summary row.
  EXPECT_EQ(Send(1, 12, "{}").m_listAnswer[0].m_strBody, ResultText(community::kUnservedResult));
  EXPECT_EQ(Send(1, 33, "[1]").m_nResult, community::kUnreadableBodyResult);
  EXPECT_EQ(Count("summary", 1), 0);
}

TEST_F(CommunityDispatcherTest, TheActorIsTheConnectionsUserAndNoFrameActsBeforeTheLogin) {
  // The session belongs to user 1 while the body names user 2 twice. The summary must land under
  // 1.
  EXPECT_EQ(Send(1, 33, R"({"ID":2,"USER_ID":2,"NICK_NAME":"Ann"})").m_nResult, 0);
  EXPECT_EQ(Count("summary", 1), 1);
  EXPECT_EQ(Count("summary", 2), 0) << "an id in the body names no actor";

  stCommunitySession session;
  // The session is not logged in, so frames with a reader, the notes frame and the withdrawal
  // among them, must get the same invalid user answer before any handler can write.
  for (const int nPacket : {33, kNotePacket, 32, 57, 59, 60}) {
    const auto outgoing = m_Server.Handle(session, DispatchFrame(nPacket, R"({"TEXT":"x"})"));
    ASSERT_EQ(outgoing.m_listAnswer.size(), 1u);
    EXPECT_EQ(outgoing.m_listAnswer[0].m_strBody, ResultText(community::kInvalidUserResult)) << nPacket;
  }
  // Id 0 is one the login refuses, so a row under it would mean that a frame was served for no
  // user.
  EXPECT_EQ(RowsOf(0), 0);
  EXPECT_FALSE(session.m_bLoggedIn);
}

TEST_F(CommunityDispatcherTest, TheLoginCheckAcceptsOrRefusesTheUserAndARefusalClosesAndStoresNothing) {
  struct stCase {
    const char* m_szBody;
    bool m_bAccepted;
  };
  // An id must be a positive whole JSON number. The largest 64-bit value is still accepted; zero,
  // a negative, a fraction, a number in quotes, a missing id and a body that is no object are
  // refused.
  for (const stCase& row : {stCase{R"({"ID":7})", true}, stCase{R"({"ID":9223372036854775807})", true},
                            stCase{R"({"ID":0})", false}, stCase{R"({"ID":-3})", false}, stCase{R"({"ID":"7"})", false},
                            stCase{R"({"ID":1.5})", false}, stCase{"{}", false}, stCase{"[7]", false}}) {
    SCOPED_TRACE(row.m_szBody);
    // The session starts out logged in as user 3, so a refused login has to log it out as well,
    // not merely leave it as it was.
    stCommunitySession session{true, 3};
    const auto outgoing = m_Server.Handle(session, DispatchFrame(5, row.m_szBody));
    EXPECT_EQ(session.m_bLoggedIn, row.m_bAccepted);
    EXPECT_EQ(outgoing.m_bClose, !row.m_bAccepted);
    if (!row.m_bAccepted) {
      EXPECT_EQ(outgoing.m_listAnswer.at(0).m_strBody, ResultText(community::kInvalidUserResult));
      EXPECT_TRUE(outgoing.m_listPush.empty());
    }
  }
  // The old user 3 gets no row from these logins: an accepted one is stamped under the id it
  // brought, here 7.
  EXPECT_EQ(RowsOf(3), 0);
  EXPECT_EQ(Count("notes_seen", 7), 1);

  // A check that refuses everyone, as a server serving other machines may.
  m_Server.SetLoginCheck([](const json::NodePtr&, int64_t&) { return false; });
  stCommunitySession session;
  // Id 8 would pass the default check, so this refusal can come only from the check set just
  // above.
  const auto outgoing = m_Server.Handle(session, DispatchFrame(5, R"({"ID":8})"));
  EXPECT_TRUE(outgoing.m_bClose);
  EXPECT_EQ(outgoing.m_listAnswer.at(0).m_strBody, ResultText(community::kInvalidUserResult));
  EXPECT_EQ(RowsOf(8), 0);
}

// The partner service's key and one that is not it: made once, a key pair takes a while.
const partner::RsaKey& DispatchPartnerKey(bool bGenuine) {
  // Both keys are made at the first call, whichever is asked for, and then shared by later calls.
  // The tests may hold the returned references because function statics live until the program
  // ends.
  static const partner::RsaKey s_genuine = *partner::RsaKey::Generate();
  static const partner::RsaKey s_forger = *partner::RsaKey::Generate();
  return bGenuine ? s_genuine : s_forger;
}

TEST_F(CommunityDispatcherTest, ThePartnerTokenCheckTakesOnlyAGoodTokenForItsIdAndRefusesTheRestStoringNothing) {
  const partner::RsaKey& genuine = DispatchPartnerKey(true);
  // The check is given a key rebuilt from the public XML alone, which is all it takes to verify a
  // signature. It takes its time from the server, so moving m_lNow also moves the expiry test.
  m_Server.SetLoginCheck(community::PartnerTokenLoginCheck(
      std::make_shared<const partner::RsaKey>(*partner::RsaKey::FromXml(genuine.PublicXml())),
      [this] { return m_Server.Now(); }));
  const int64_t lExpires = m_lNow + 1000;
  const std::string strGood = partner::MakeCommunityToken(genuine, {7, lExpires});
  std::string strTampered = strGood;
  // Picks a letter that differs from the one in place, so the token surely changes while its
  // length stays the same.
  strTampered[2] = strTampered[2] == 'A' ? 'B' : 'A';
  // The token goes into the JSON text without escaping, so it must hold no quote or backslash.
  auto login = [](int64_t lId, const std::string& strToken) {
    return R"({"ID":)" + std::to_string(lId) + R"(,"TOKEN":")" + strToken + R"("})";
  };
  struct stCase {
    const char* m_szWhat;
    std::string m_strBody;
    bool m_bAccepted;
  };
  // Each refused row breaks one thing about the good login. In the row for another user the token
  // is genuine but made out to user 7, while the body asks for 8.
  const std::vector<stCase> listCases = {
      {"a good token", login(7, strGood), true},
      {"a forged signature", login(7, partner::MakeCommunityToken(DispatchPartnerKey(false), {7, lExpires})), false},
      {"another user's token", login(8, strGood), false},
      {"a changed token", login(7, strTampered), false},
      {"no token", R"({"ID":7})", false},
      {"a token that is no text", R"({"ID":7,"TOKEN":7})", false},
      {"a token that is no token", login(7, "not.a-token"), false},
  };
  for (const stCase& row : listCases) {
    SCOPED_TRACE(row.m_szWhat);
    stCommunitySession session;
    const auto outgoing = m_Server.Handle(session, DispatchFrame(5, row.m_strBody));
    EXPECT_EQ(session.m_bLoggedIn, row.m_bAccepted);
    EXPECT_EQ(outgoing.m_bClose, !row.m_bAccepted);
    if (!row.m_bAccepted) {
      EXPECT_EQ(outgoing.m_listAnswer.at(0).m_strBody, ResultText(community::kInvalidUserResult));
      EXPECT_EQ(RowsOf(8), 0);
    }
  }
  EXPECT_EQ(Count("notes_seen", 7), 1);

  // The same token once the server's clock reaches its expiry: not even the login's stamp is kept.
  ASSERT_TRUE(m_Server.Store().Exec("DELETE FROM notes_seen", {}));
  // Taken after the stamps are deleted and compared later, not expected to be zero, because the
  // accepted login may have left rows of user 7 in other features' tables.
  const int64_t lRowsBefore = RowsOf(7);
  // The clock stands exactly on the expiry, 5,001,000: a token is good before that tick and
  // refused at it.
  m_lNow = lExpires;
  stCommunitySession session;
  const auto outgoing = m_Server.Handle(session, DispatchFrame(5, login(7, strGood)));
  EXPECT_FALSE(session.m_bLoggedIn);
  EXPECT_TRUE(outgoing.m_bClose);
  EXPECT_EQ(outgoing.m_listAnswer.at(0).m_strBody, ResultText(community::kInvalidUserResult));
  EXPECT_EQ(RowsOf(7), lRowsBefore);
  EXPECT_EQ(Count("notes_seen", 7), 0);
}

TEST_F(CommunityDispatcherTest, TheLoginAnswerIsBuiltByTheFeaturesInTurnAndTheirPushesFollowIt) {
  std::string strError;
  ASSERT_TRUE(m_Server.AddFeature(
      [&] {
        // This feature joins a store that is already open, so its tables are made at once. It must
        // give up frame 90, which the notes feature reads, or AddFeature would refuse it.
        auto pLater = std::make_unique<NotesFeature>(m_Server.Env(), "later");
        pLater->m_nPacket = 0;
        return pLater;
      }(),
      strError))
      << strError;
  Send(4, kNotePacket, R"({"TEXT":"kept"})");
  stCommunitySession session;
  const auto outgoing = m_Server.Handle(session, DispatchFrame(5, R"({"ID":4})"));
  ASSERT_EQ(outgoing.m_listAnswer.size(), 1u);
  // The one note sent before the login was written by the notes feature, hence 1 and 0. The keys
  // stand in the order the features were added, after the result.
  EXPECT_EQ(outgoing.m_listAnswer[0].m_strBody, R"({"PACKET_RESULT":{"RESULT":0},"notes":1,"later":0})");
  std::vector<std::string> listPush;
  for (const auto& push : outgoing.m_listPush) listPush.push_back(push.m_strBody);
  // Pushes are grouped by feature, in the order of the features, and keep the order in which each
  // feature queued them.
  EXPECT_EQ(listPush, (std::vector<std::string>{R"({"notes":"first"})", R"({"notes":"second"})", R"({"later":"first"})",
                                                R"({"later":"second"})"}));
}

TEST_F(CommunityDispatcherTest, AWithdrawalDeletesTheUserFromEveryTableInOneTransaction) {
  std::string strError;
  // Table names and contents are both packed, as the game data carries them. The template's dates
  // span years 1 to 9999, so the fixture's small clock value falls inside the competition.
  ASSERT_TRUE(m_Server.LoadGameData("{\"" + GameDataManager::PackText("BREEZE_MISSION_TEMPLATE") + "\":\"" +
                                        GameDataManager::PackText(R"({"BREEZE_MISSION_TEMPLATE":[{"TEMPLATE_KEY":"K",
                                          "START_DATE":"0001-01-01","END_DATE":"9999-01-01"}]})") +
                                        "\"}",
                                    strError))
      << strError;
  for (const int64_t lUser : {1, 2}) {
    stCommunitySession session;
    m_Server.Handle(session, DispatchFrame(5, "{\"ID\":" + std::to_string(lUser) + "}"));
    Send(lUser, 33, R"({"NICK_NAME":"A"})");
    Send(lUser, kNotePacket, R"({"TEXT":"n"})");
  }
  ASSERT_EQ(Count("standing", 1), 1);
  // The four rows are one each in standing, summary, notes_note and notes_seen. A new table keyed
  // by user that these frames fill would change this number.
  ASSERT_EQ(RowsOf(1), 4);

  // One feature failing its delete fails the withdrawal: nothing of the others goes either.
  m_pNotes->m_bWithdraws = false;
  EXPECT_NE(Send(1, 32, "{}").m_nResult, 0);
  EXPECT_EQ(RowsOf(1), 4);
  m_pNotes->m_bWithdraws = true;
  // The second pass finds nothing left to delete and must still answer success.
  for (int nTime = 0; nTime < 2; ++nTime) {
    EXPECT_EQ(Send(1, 32, "{}").m_listAnswer.at(0).m_strBody, ResultText(0)) << "a repeated withdrawal succeeds too";
  }
  // The withdrawal's own frame stamps nothing after the delete: the stamp comes before it.
  EXPECT_EQ(RowsOf(1), 0);
  EXPECT_EQ(RowsOf(2), 4);
}

TEST_F(CommunityDispatcherTest, EachFrameTypeHasOneReader) {
  struct stCase {
    const char* m_szName;
    int m_nPacket;
  };
  // Frame 90 belongs to the notes feature, while 5 and 32, the login and the withdrawal, are taken
  // by the dispatcher itself. The names are all new, so just the frame type can cause the refusal.
  for (const stCase& row : {stCase{"again", kNotePacket}, stCase{"login", 5}, stCase{"withdrawal", 32}}) {
    auto pFeature = std::make_unique<NotesFeature>(m_Server.Env(), row.m_szName);
    pFeature->m_nPacket = row.m_nPacket;
    std::string strError;
    EXPECT_FALSE(m_Server.AddFeature(std::move(pFeature), strError)) << row.m_szName;
    // A refused feature must not stay reachable by its name.
    EXPECT_EQ(m_Server.Feature(row.m_szName), nullptr);
  }
  std::string strError;
  EXPECT_FALSE(m_Server.AddFeature(std::make_unique<NotesFeature>(m_Server.Env(), "notes"), strError))
      << "a second feature of one name";
}

TEST(CommunityStoreTest, EachFeaturesStepsRunOnceInOrderAndSurviveAReopen) {
  TempFolder folder;
  const std::string strPath = folder / "community.db";
  std::string strError;
  {
    // The inner scope destroys the store, so that the next one opens the file afresh.
    CommunityStore store;
    // Registering before the store is open only records the steps; Open runs them. The version is
    // the number of steps done.
    ASSERT_TRUE(store.Register("a", {"CREATE TABLE a (x INTEGER);"}, strError));
    ASSERT_TRUE(store.Open(strPath, strError)) << strError;
    EXPECT_EQ(store.Version("a"), 1);
    EXPECT_TRUE(store.Exec("INSERT INTO a (x) VALUES (?)", {int64_t{5}}));
    // Registered on an open store: its steps run at once.
    ASSERT_TRUE(store.Register("b", {"CREATE TABLE b (y TEXT);"}, strError));
    EXPECT_EQ(store.Version("b"), 1);
  }
  {
    CommunityStore store;
    // The same first step with a second one appended. The first must not run again: a plain CREATE
    // TABLE would fail on the table that is already there.
    ASSERT_TRUE(store.Register("a", {"CREATE TABLE a (x INTEGER);", "ALTER TABLE a ADD COLUMN z TEXT;"}, strError));
    ASSERT_TRUE(store.Register("b", {"CREATE TABLE b (y TEXT);"}, strError));
    ASSERT_TRUE(store.Open(strPath, strError)) << strError;
    EXPECT_EQ(store.Version("a"), 2);
    EXPECT_EQ(store.QueryLong("SELECT x FROM a WHERE z IS NULL"), 5);
    // A failing step is rolled back whole and its version stays.
    EXPECT_FALSE(store.Register("c", {"CREATE TABLE c (v INTEGER); CREATE TABLE c (v INTEGER);"}, strError));
    // The second CREATE of the step fails because the first one worked, so the missing table shows
    // that the first was undone with it.
    EXPECT_EQ(store.Version("c"), 0);
    EXPECT_EQ(store.QueryLong("SELECT COUNT(*) FROM sqlite_master WHERE name = 'c'"), 0);
  }
  // A store a newer server wrote is not read as an older one.
  CommunityStore older;
  // This server knows one step for a, while the file records two, so Open must refuse it and leave
  // the store closed.
  ASSERT_TRUE(older.Register("a", {"CREATE TABLE a (x INTEGER);"}, strError));
  EXPECT_FALSE(older.Open(strPath, strError));
  EXPECT_NE(strError.find("newer"), std::string::npos) << strError;
  EXPECT_FALSE(older.IsOpen());
}

// A store made before its schema had versions: the first steps find their tables and keep the rows.
TEST(CommunityStoreTest, AStoreFromBeforeTheVersionsKeepsItsRows) {
  TempFolder folder;
  const std::string strPath = folder / "community.db";
  {
    CommunityStore store;
    std::string strError;
    // Opened without any feature, the store makes just its version table, which a later statement
    // in the list drops. What remains looks like a file that has no versions.
    ASSERT_TRUE(store.Open(strPath, strError)) << strError;
    for (const char* pSql :
         {"CREATE TABLE standing (tkey TEXT NOT NULL, user_id INTEGER NOT NULL, value REAL NOT NULL DEFAULT 0, reached "
          "INTEGER NOT NULL DEFAULT 0, paid INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (tkey, user_id))",
          "CREATE TABLE summary (user_id INTEGER PRIMARY KEY, body TEXT NOT NULL)",
          "CREATE TABLE mail (id INTEGER PRIMARY KEY AUTOINCREMENT, user_id INTEGER NOT NULL, item TEXT NOT NULL, "
          "count REAL NOT NULL, title TEXT NOT NULL, desc TEXT NOT NULL)",
          "DROP TABLE schema_version", "INSERT INTO summary (user_id, body) VALUES (4, '{\"NICK_NAME\":\"Old\"}')",
          "INSERT INTO standing (tkey, user_id, value) VALUES ('K', 4, 9)"}) {
      ASSERT_TRUE(store.Exec(pSql)) << pSql;
    }
  }
  CommunityDispatcher server;
  std::string strError;
  auto pAccounts = std::make_unique<community::CommunityAccounts>(server.Env());
  // The reference is taken before the feature moves into the server, which keeps it alive to the
  // end of the test.
  const community::CommunityAccounts& accounts = *pAccounts;
  ASSERT_TRUE(server.AddFeature(std::move(pAccounts), strError));
  ASSERT_TRUE(server.AddFeature(std::make_unique<community::CommunityCompetitions>(server.Env()), strError));
  ASSERT_TRUE(server.OpenStore(strPath, strError)) << strError;
  EXPECT_EQ(server.Store().Version("account"), 1);
  EXPECT_EQ(server.Store().Version("competition"), 1);
  EXPECT_EQ(accounts.SummaryText(4), R"({"NICK_NAME":"Old"})");
  EXPECT_EQ(server.Store().QueryLong("SELECT value FROM standing WHERE user_id = 4"), 9);
}

TEST(CommunityContentTest, ReadsOnlyTheWantedTablesAndSkipsWhatDoesNotUnpack) {
  // Four entries: one good, one good but not asked for, one whose value is not packed text and one
  // whose value is a number. ABSENT is asked for but not in the data.
  const std::string strData = "{\"" + GameDataManager::PackText("WANTED") + "\":\"" + GameDataManager::PackText("{}") +
                              "\",\"" + GameDataManager::PackText("OTHER") + "\":\"" + GameDataManager::PackText("[]") +
                              "\",\"" + GameDataManager::PackText("BROKEN") + "\":\"not packed\",\"" +
                              GameDataManager::PackText("NUMBER") + "\":5}";
  std::map<std::string, std::string, std::less<>> dicTable;
  std::string strError;
  ASSERT_TRUE(community::ReadPackedTables(strData, {"WANTED", "BROKEN", "NUMBER", "ABSENT"}, dicTable, strError));
  // The whole map is compared, so a skipped table must leave no empty entry. Unreadable entries do
  // not fail the call; only the top level not being an object does, in the next check.
  EXPECT_EQ(dicTable, (std::map<std::string, std::string, std::less<>>{{"WANTED", "{}"}}));
  EXPECT_FALSE(community::ReadPackedTables("[1]", {"WANTED"}, dicTable, strError));
  EXPECT_FALSE(strError.empty());
}

}  // namespace
