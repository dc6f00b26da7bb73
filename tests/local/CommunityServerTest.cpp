// The local community server and the WebSocket client against each other over loopback, and the
// two ends' frame readers.

#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/GameDataManager.h"
#include "local/CommunityPeer.h"
#include "local/community/CommunityServer.h"
#include "local/partner/CommunityToken.h"
#include "platform/common/DateTime.h"
#include "platform/device/Files.h"
#include "platform/net/WebSocket.h"
#include "platform/text/Base64.h"
#include "server/VirtualServerCommunity.h"
#include "support/SelfSignedCertificate.h"
#include "support/TempFolder.h"

namespace {

// Builds a frame by hand, so tests can send what the real writers would not produce. strPacket is
// pasted in raw: passing 33 with its own quotes gives decimal text, passing it bare gives a JSON
// number. The body text is encoded without being parsed, so "not json" travels as valid Base64
// around an unreadable body.
std::string Frame(const std::string& strPacket, const std::string& strBodyText) {
  return R"({"PACKET":)" + strPacket + R"(,"BODY":")" + text::Base64Encode(strBodyText) + R"("})";
}

// Pins the exact wire text, then reads it back. LOGIN goes out as the decimal text "5", and the
// eight bytes of {"ID":7} become twelve Base64 characters, the last one padding. Both writers have
// to give identical strings, so a change of member order or number format in one of them fails
// here.
TEST(CommunityFrameTest, BothEndsWriteAndReadTheSameFrame) {
  json::NodePtr body = json::Node::MakeObject();
  body->Set("ID", json::Node::MakeInt(7));
  const std::string strFrame = WriteCommunityPacket(eCommunityPacketType::LOGIN, body);
  EXPECT_EQ(strFrame, R"({"PACKET":"5","BODY":"eyJJRCI6N30="})");
  EXPECT_EQ(community::WriteCommunityFrame(5, R"({"ID":7})"), strFrame);

  community::stCommunityFrame frame;
  ASSERT_TRUE(community::ReadCommunityFrame(strFrame, frame));
  EXPECT_EQ(frame.m_nPacket, 5);
  EXPECT_EQ(frame.m_Body->Get("ID")->AsLong(), 7);
}

// Runs each text through the game's reader and the server's reader and requires the same verdict
// from both. A frame is dropped when its outer JSON or its Base64 cannot be read; a missing packet
// number or an unusable body still leaves a kept frame, with 0 or a null body in its place.
TEST(CommunityFrameTest, TheLinkReadsWhatItCanAndDropsTheRest) {
  struct stCase {
    std::string m_strText;
    bool m_bKept;
    int m_nPacket;
    bool m_bBody;
  };
  // Columns are the text, whether it is kept, the packet number and whether a body object results.
  // The row with "e30" is the Base64 of {} without its final "=", which is enough to drop the
  // whole frame, while well-formed Base64 around bad JSON merely loses the body.
  const std::vector<stCase> listCase = {
      {Frame(R"("33")", R"({"A":1})"), true, 33, true},
      {Frame("33", R"({"A":1})"), true, 33, true},                                 // a number as well as decimal text
      {R"({"BODY":")" + text::Base64Encode("{}") + R"(","X":1})", true, 0, true},  // no PACKET, extra member
      {Frame("1", "[1,2]"), true, 1, false},                                       // a body that is no object is none
      {Frame("1", "not json"), true, 1, false},                                    //
      {R"({"PACKET":"1"})", true, 1, false},                                       // no BODY at all
      {R"({"PACKET":"1","BODY":"e30"})", false, 0, false},                         // not Base64 (no padding)
      {R"([{"PACKET":"1"}])", false, 0, false},                                    // not an object
      {"{\"PACKET\":", false, 0, false},                                           // not JSON
  };
  for (const stCase& row : listCase) {
    SCOPED_TRACE(row.m_strText);
    stCommunityPacketData packet;
    ASSERT_EQ(ReadCommunityPacket(row.m_strText, packet), row.m_bKept);
    community::stCommunityFrame frame;
    EXPECT_EQ(community::ReadCommunityFrame(row.m_strText, frame), row.m_bKept);
    // For a dropped frame the return value is the whole contract; what the readers leave in packet
    // and frame is not examined.
    if (!row.m_bKept) continue;
    EXPECT_EQ(static_cast<int>(packet.m_ePacketType), row.m_nPacket);
    EXPECT_EQ(packet.m_BodyData != nullptr, row.m_bBody);
    EXPECT_EQ(frame.m_nPacket, row.m_nPacket);
    EXPECT_EQ(frame.m_Body != nullptr, row.m_bBody);
  }
}

// One socket with every event recorded.
class RecordingSocket {
 public:
  // The handlers are installed before the caller can start a connect, so the first event is
  // already recorded. They capture this, so the object has to stay at one address for as long as
  // the socket lives.
  explicit RecordingSocket(const std::string& strUrl) : m_pSocket(net::BeastWebSocketFactory().Create(strUrl)) {
    m_pSocket->SetEvents({
        [this] { Add("open"); },
        [this] { Add("close"); },
        [this](const std::optional<std::string>& strError) { Add(strError ? "error" : "error-none"); },
        [this](const std::string& strText) {
          std::lock_guard lock(m_lock);
          m_listMessage.push_back(strText);
        },
    });
  }
  // Returns a copy made under the lock. Callers can index or compare it freely while the socket's
  // thread goes on appending, but two calls may see different lists, so related checks should work
  // on one copy.
  std::vector<std::string> Events() const {
    std::lock_guard lock(m_lock);
    return m_listEvent;
  }
  std::vector<std::string> Messages() const {
    std::lock_guard lock(m_lock);
    return m_listMessage;
  }
  // The two operators give the wrapper a double face: socket->Send() reaches the client under
  // test, socket.Messages() reaches the recording.
  net::IWebSocket& operator*() { return *m_pSocket; }
  net::IWebSocket* operator->() { return m_pSocket.get(); }

 private:
  // Called from the socket's handlers, off the test's thread, hence the lock. Errors are stored as
  // "error" or "error-none", so a test can tell whether the callback carried a text without
  // depending on its wording.
  void Add(const char* szEvent) {
    std::lock_guard lock(m_lock);
    m_listEvent.emplace_back(szEvent);
  }
  // Mutable so that the const readers can lock it. It guards both lists below.
  mutable std::mutex m_lock;
  std::vector<std::string> m_listEvent;
  std::vector<std::string> m_listMessage;
  // Declared last on purpose of lifetime: members are destroyed in reverse order, so the socket
  // goes first, while the mutex and the lists its handlers write to still exist. Moving it up
  // would let a late event touch destroyed members.
  std::unique_ptr<net::IWebSocket> m_pSocket;
};

// Gives each test a running server of its own, so logins, summaries and faults set in one test
// cannot reach another.
class CommunitySocketTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so the bodies can rely on a started
  // server and a usable Address().
  void SetUp() override {
    std::string strError;
    ASSERT_TRUE(m_Peer.Start(strError)) << strError;
  }
  community::CommunityServer m_Peer;
};

// Follows one connection from before its opening to a server push. The answers arrive in the order
// of the requests, which is why the messages can be checked by index: 0 for the login, 1 for the
// summary, 2 for the unserved type.
TEST_F(CommunitySocketTest, ConnectsLogsInAndIsAnsweredOnItsThread) {
  RecordingSocket socket(m_Peer.Address());
  // Send reports false instead of queueing; the message count of exactly three further down would
  // show it if "early" were delivered later.
  EXPECT_FALSE(socket->Send("early"));  // not open yet
  socket->ConnectAsync();
  // The socket is open on its own thread before the open event reaches this one.
  ASSERT_TRUE(WaitForThreads([&] { return socket->IsOpen() && !socket.Events().empty(); }));
  EXPECT_EQ(socket.Events(), std::vector<std::string>{"open"});

  ASSERT_TRUE(socket->Send(community::WriteCommunityFrame(5, R"({"ID":42})")));
  ASSERT_TRUE(socket->Send(community::WriteCommunityFrame(33, R"({"NICKNAME":"Ann"})")));
  ASSERT_TRUE(socket->Send(community::WriteCommunityFrame(999, "{}")));
  ASSERT_TRUE(WaitForThreads([&] { return socket.Messages().size() == 3; }));
  community::stCommunityFrame login;
  ASSERT_TRUE(community::ReadCommunityFrame(socket.Messages()[0], login));
  EXPECT_EQ(login.m_nPacket, 5);
  EXPECT_EQ(login.m_Body->Get("PACKET_RESULT")->ToString(), R"({"RESULT":0})");
  EXPECT_EQ(login.m_Body->Get("SELF_MEMBER")->Get("ID")->AsLong(), 42) << "the guilds' part of the login";
  // A request this server does not serve yet is still answered, as not served.
  EXPECT_EQ(socket.Messages()[2], community::WriteCommunityFrame(999, R"({"PACKET_RESULT":{"RESULT":88}})"));
  // Packet 33 names no user. The server files its body, unchanged, under the ID that packet 5 gave
  // this connection.
  EXPECT_EQ(m_Peer.AccountSummary(42), R"({"NICKNAME":"Ann"})");

  // Pushes reach logged-in connections only.
  RecordingSocket silent(m_Peer.Address());
  silent->ConnectAsync();
  // OpenCount includes connections that have not logged in, so waiting for 2 makes sure the silent
  // one is known to the server before the push goes out.
  ASSERT_TRUE(WaitForThreads([&] { return silent->IsOpen() && m_Peer.OpenCount() == 2; }));
  m_Peer.Push(1, R"({"N":1})");
  // Three answers are already there, so the push is the fourth message, at index 3.
  ASSERT_TRUE(WaitForThreads([&] { return socket.Messages().size() == 4; }));
  EXPECT_EQ(socket.Messages()[3], community::WriteCommunityFrame(1, R"({"N":1})"));
  EXPECT_TRUE(silent.Messages().empty());
}

// The guilds over the wire: the actor is the connection's login user, whatever the body names.
TEST_F(CommunitySocketTest, GuildFramesActAsTheConnectionsUserAndOnlyAfterItsLogin) {
  // The level rows come from the packed content, as the game's do.
  std::string strError;
  // The content is a JSON object in which both the table name and the table text are packed. The
  // table holds one row, level 1 with MEMBER 5; without loaded rows the guild requests below would
  // have no level data to work from.
  ASSERT_TRUE(m_Peer.LoadGameData("{\"" + GameDataManager::PackText("GUILD_TEMPLATE") + "\":\"" +
                                      GameDataManager::PackText(R"({"GUILD_TEMPLATE":[{"LEVEL":1,"MEMBER":5}]})") +
                                      "\"}",
                                  strError))
      << strError;
  // Waits for the answer at an index and reads it. The index equals the number of frames sent
  // earlier on that connection, since each one gets its answer in turn. It uses EXPECT because the
  // fatal macros cannot return a value, and at() so that a missing message throws instead of
  // reading past the end.
  const auto answerAt = [](RecordingSocket& socket, size_t nIndex) {
    EXPECT_TRUE(WaitForThreads([&] { return socket.Messages().size() > nIndex; }));
    community::stCommunityFrame frame;
    EXPECT_TRUE(community::ReadCommunityFrame(socket.Messages().at(nIndex), frame));
    return frame;
  };
  RecordingSocket master(m_Peer.Address());
  master->ConnectAsync();
  ASSERT_TRUE(WaitForThreads([&] { return master->IsOpen(); }));
  ASSERT_TRUE(master->Send(community::WriteCommunityFrame(13, R"({"GUILD_NAME":"Early"})")));
  // Index 0 is the founding attempt made before the login; it is refused, yet still takes up a
  // place, so the login is at 1 and the second attempt at 2.
  EXPECT_EQ(answerAt(master, 0).m_Body->Get("PACKET_RESULT")->Get("RESULT")->AsInt(), 1000) << "no login yet";
  ASSERT_TRUE(master->Send(community::WriteCommunityFrame(5, R"({"ID":42})")));
  ASSERT_TRUE(master->Send(community::WriteCommunityFrame(13, R"({"GUILD_NAME":"Wire"})")));
  const community::stCommunityFrame made = answerAt(master, 2);
  ASSERT_EQ(made.m_nPacket, 13);
  ASSERT_NE(made.m_Body->Get("SELF_MEMBER"), nullptr);
  EXPECT_EQ(made.m_Body->Get("SELF_MEMBER")->Get("ID")->AsLong(), 42);
  // The server chooses the guild's ID, so it is taken from the founding answer and pasted as a
  // JSON number into the later bodies.
  const std::string strGuild = std::to_string(made.m_Body->Get("GUILD_UPDATE")->Get("ID")->AsLong());

  RecordingSocket member(m_Peer.Address());
  member->ConnectAsync();
  ASSERT_TRUE(WaitForThreads([&] { return member->IsOpen(); }));
  ASSERT_TRUE(member->Send(community::WriteCommunityFrame(5, R"({"ID":43})")));
  ASSERT_TRUE(member->Send(community::WriteCommunityFrame(20, R"({"GUILD_ID":)" + strGuild + "}")));
  // A junior naming the master changes nothing of the master.
  ASSERT_TRUE(member->Send(community::WriteCommunityFrame(31, R"({"USER_ID":42,"MEMBER":2})")));
  EXPECT_EQ(answerAt(member, 1).m_Body->Get("SELF_MEMBER")->Get("STATUS")->AsInt(), 2);
  // Waiting for this answer also fixes the order between the two connections: the join and the
  // refused change are both finished before the master asks for the member list. Asked earlier,
  // the list could still hold one member.
  EXPECT_EQ(answerAt(member, 2).m_Body->Get("PACKET_RESULT")->Get("RESULT")->AsInt(), 1007);
  ASSERT_TRUE(master->Send(community::WriteCommunityFrame(8, R"({"GUILD_ID":)" + strGuild + "}")));
  const community::stCommunityFrame list = answerAt(master, 3);
  ASSERT_EQ(list.m_Body->Get("GUILD_MEMBER_MANY")->Size(), 2u);
  // Proves that the refused frame had no effect: the first listed member still has STATUS 1000,
  // not the 2 that the junior asked for. This 1000 is a member status and has nothing to do with
  // the RESULT 1000 seen above.
  EXPECT_EQ(list.m_Body->Get("GUILD_MEMBER_MANY")->At(0)->Get("STATUS")->AsInt(), 1000);
}

// The guilds live in the store file beside the competitions: a restarted server on the same file
// still has them.
TEST(CommunityGuildStoreTest, GuildsSurviveARestartOnTheSameStoreFile) {
  // The file name is fixed, so a file left by an interrupted run is removed first; otherwise the
  // first pass would start with a guild already stored.
  const std::string strPath = ::testing::TempDir() + "community_guild_restart.db";
  std::remove(strPath.c_str());
  const std::string strGameData = "{\"" + GameDataManager::PackText("GUILD_TEMPLATE") + "\":\"" +
                                  GameDataManager::PackText(R"({"GUILD_TEMPLATE":[{"LEVEL":1,"MEMBER":5}]})") + "\"}";
  // The first pass founds the guild and the second merely logs in. The server is built anew each
  // time, so what the second pass sees can come from nowhere but the file.
  for (int nRun = 0; nRun < 2; ++nRun) {
    community::CommunityServer server;
    std::string strError;
    // Store first, then content, then Start, so that the server has both before a client can
    // connect.
    ASSERT_TRUE(server.OpenStore(strPath, strError)) << strError;
    ASSERT_TRUE(server.LoadGameData(strGameData, strError)) << strError;
    ASSERT_TRUE(server.Start(strError)) << strError;
    RecordingSocket socket(server.Address());
    socket->ConnectAsync();
    ASSERT_TRUE(WaitForThreads([&] { return socket->IsOpen(); }));
    ASSERT_TRUE(socket->Send(community::WriteCommunityFrame(5, R"({"ID":42})")));
    if (nRun == 0) {
      ASSERT_TRUE(socket->Send(community::WriteCommunityFrame(13, R"({"GUILD_NAME":"Kept"})")));
    }
    // The first pass expects two answers, for the login and the founding, the second just the
    // login's. Waiting for the founding answer before Stop keeps the server from being ended with
    // that request still under way.
    ASSERT_TRUE(WaitForThreads([&] { return socket.Messages().size() == (nRun == 0 ? 2u : 1u); }));
    community::stCommunityFrame login;
    ASSERT_TRUE(community::ReadCommunityFrame(socket.Messages()[0], login));
    if (nRun == 1) {
      ASSERT_NE(login.m_Body->Get("GUILD_UPDATE"), nullptr) << "the guild is back after the restart";
      EXPECT_EQ(login.m_Body->Get("GUILD_UPDATE")->Get("NAME")->AsString(), "Kept");
    }
    // Ends this server before the next pass opens the same path with a new one.
    server.Stop();
  }
  std::remove(strPath.c_str());
}

// Covers the recording switch and the reply to unreadable text. Such text has no packet number to
// answer under, so the reply goes out as packet 3 with RESULT 88, and the connection stays usable.
TEST_F(CommunitySocketTest, KeepsFramesOnlyWhenAskedAndAnswersAnUnreadableOne) {
  RecordingSocket socket(m_Peer.Address());
  socket->ConnectAsync();
  ASSERT_TRUE(WaitForThreads([&] { return socket->IsOpen(); }));
  const std::string strUnserved = R"({"PACKET_RESULT":{"RESULT":88}})";
  ASSERT_TRUE(socket->Send(community::WriteCommunityFrame(12, "{}")));
  ASSERT_TRUE(socket->Send("not a frame"));
  ASSERT_TRUE(WaitForThreads([&] { return socket.Messages().size() == 2; }));
  EXPECT_EQ(socket.Messages()[1], community::WriteCommunityFrame(3, strUnserved));
  // Two messages have been handled by now, yet nothing was kept, because recording is off until it
  // is asked for.
  EXPECT_TRUE(m_Peer.Received().empty());

  m_Peer.KeepReceived(true);
  ASSERT_TRUE(socket->Send(R"({"PACKET":"12","BODY":"e30"})"));  // "BODY" is not Base64
  ASSERT_TRUE(socket->Send(community::WriteCommunityFrame(14, "{}")));
  ASSERT_TRUE(WaitForThreads([&] { return socket.Messages().size() == 4; }));
  EXPECT_EQ(socket.Messages()[2], community::WriteCommunityFrame(3, strUnserved));
  EXPECT_EQ(socket.Messages()[3], community::WriteCommunityFrame(14, R"({"PACKET_RESULT":{"RESULT":1000}})"))
      << "a frame before the login has no user to act as";
  // Two more messages arrived after the switch, but one of them could not be read as a frame. The
  // record therefore holds a single entry, packet 14, and nothing from before the switch.
  ASSERT_EQ(m_Peer.Received().size(), 1u);
  EXPECT_EQ(m_Peer.Received()[0].m_nPacket, 14);
}

// Checks the event order for both kinds of ending and that one socket object can be used for a
// second connection afterwards. An error comes in addition to the close and before it, so a
// listener can treat "close" as the last word in either case.
TEST_F(CommunitySocketTest, AnEndedConnectionRaisesCloseAndABrokenOneAnErrorFirst) {
  for (const bool bCleanly : {true, false}) {
    SCOPED_TRACE(bCleanly);
    RecordingSocket socket(m_Peer.Address());
    socket->ConnectAsync();
    ASSERT_TRUE(WaitForThreads([&] { return socket->IsOpen(); }));
    m_Peer.DropConnections(bCleanly);
    // A clean end gives two events, open and close; a broken one gives three, with the error
    // between them.
    ASSERT_TRUE(WaitForThreads([&] { return socket.Events().size() == (bCleanly ? 2u : 3u); }));
    const std::vector<std::string> listExpected =
        bCleanly ? std::vector<std::string>{"open", "close"} : std::vector<std::string>{"open", "error", "close"};
    EXPECT_EQ(socket.Events(), listExpected);
    EXPECT_FALSE(socket->IsOpen());
    EXPECT_FALSE(socket->Send("late"));

    // The same socket connects again.
    socket->ConnectAsync();
    ASSERT_TRUE(WaitForThreads([&] { return socket->IsOpen(); }));
    socket->Close();
    // The second connection adds an open and a close: 2 + 2 = 4 after a clean drop, 3 + 2 = 5
    // after a broken one. Waiting for the count matters because IsOpen() can turn true before the
    // open event has been recorded.
    ASSERT_TRUE(WaitForThreads([&] { return socket.Events().size() == listExpected.size() + 2; }));
    EXPECT_EQ(socket.Events().back(), "close");  // our own close raises no error
  }
}

// A connection that never opened has nothing to close, so the client reports a single error and
// ends in CLOSED. Code that reconnects on "close" alone would not hear of these failures.
TEST_F(CommunitySocketTest, AConnectThatCannotOpenRaisesOneErrorAndNoClose) {
  const std::string strPort = std::to_string(m_Peer.Port());
  // Four causes in turn: a path the server does not serve, TLS against a plain port, a scheme that
  // is no WebSocket, and a port above 65535. The last two are wrapped in std::string because a
  // braced list in a range-for needs elements of one type.
  for (const std::string& strUrl : {"ws://127.0.0.1:" + strPort + "/Elsewhere",
                                    // A secure address to a server without TLS fails the handshake.
                                    "wss://127.0.0.1:" + strPort + "/Community", std::string("http://127.0.0.1/"),
                                    std::string("ws://127.0.0.1:99999/Community")}) {
    SCOPED_TRACE(strUrl);
    RecordingSocket socket(strUrl);
    socket->ConnectAsync();
    ASSERT_TRUE(WaitForThreads([&] { return !socket.Events().empty(); }));
    EXPECT_EQ(socket.Events(), std::vector<std::string>{"error"});
    EXPECT_EQ(socket->State(), net::eWebSocketState::CLOSED);
  }
}

// The competitions over the socket: the login's push, a counted report, the ranking and its fault
// switches, on the packed tables the game gets and a stepped clock.
TEST(CommunityCompetitionSocketTest, ALoginHearsTheCompetitionsAndARankingFollowsTheReports) {
  // Writes one "key":"value" member with both sides packed; the caller adds the commas and the
  // outer braces.
  const auto pack = [](const char* szKey, const char* szText) {
    return "\"" + GameDataManager::PackText(szKey) + "\":\"" + GameDataManager::PackText(szText) + "\"";
  };
  const std::string strGameData =
      "{" + pack("MISSION_CONDITION", R"({"A":{"KILLS":{"TYPE":202}}})") + "," +
      pack("BREEZE_MISSION_TEMPLATE", R"({"BREEZE_MISSION_TEMPLATE":[{"TEMPLATE_KEY":"KILL","CONDITION_KEY":"KILLS",
          "START_DATE":"2026-01-01","END_DATE":"2026-12-30"}]})") +
      "}";
  community::CommunityServer server;
  // The date lies between the START_DATE and END_DATE of the mission above, so the competition is
  // running whatever the real date is. The value is atomic because the server may read its clock
  // from a thread other than the test's.
  std::atomic<int64_t> lNow{DateTime::FromDate(2026, 6, 1).Ticks()};
  server.SetClock([&lNow] { return lNow.load(); });
  std::string strError;
  ASSERT_TRUE(server.LoadGameData(strGameData, strError)) << strError;
  ASSERT_TRUE(server.Start(strError)) << strError;
  RecordingSocket socket(server.Address());
  socket->ConnectAsync();
  ASSERT_TRUE(WaitForThreads([&] { return socket->IsOpen(); }));
  ASSERT_TRUE(socket->Send(community::WriteCommunityFrame(5, R"({"ID":42})")));
  // A login now yields two messages: the answer, then the push with the state of the competitions.
  // At least two is asked for, so further pushes do not break the wait.
  ASSERT_TRUE(WaitForThreads([&] { return socket.Messages().size() >= 2; }));
  community::stCommunityFrame frame;
  ASSERT_TRUE(community::ReadCommunityFrame(socket.Messages()[1], frame));
  EXPECT_EQ(frame.m_nPacket, community::CommunityServer::kEchoPacket);
  // Compares just the beginning of the update; the fields after STATE are left open.
  EXPECT_NE(frame.m_strBody.find(R"("BREEZE_STATE_UPDATE":{"NEW":[{"ID":"1","TKEY":"KILL","STATE":1)"),
            std::string::npos);

  // The order counts. The summary supplies the name and level shown in the ranking, the report
  // supplies the score, and the ranking is asked for last: COUNT 4 returns as VALUE 4,
  // ACCOUNT_LEVEL 3 as A_L 3 and NICK_NAME as NICKNAME.
  ASSERT_TRUE(socket->Send(community::WriteCommunityFrame(33, R"({"NICK_NAME":"Ann","ACCOUNT_LEVEL":3})")));
  ASSERT_TRUE(socket->Send(community::WriteCommunityFrame(59, R"({"MISSION_CONDITION":202,"DATA":{"COUNT":4}})")));
  ASSERT_TRUE(socket->Send(community::WriteCommunityFrame(60, R"({"TKEY":"KILL"})")));
  // Finds the first answer by packet number, not by index, since pushes can come in between. It
  // returns an empty string while there is none, which the wait below uses as its condition. Being
  // the first match, it cannot tell a second ranking answer from the first.
  const auto answerOf = [&](int nPacket) {
    for (const std::string& strMessage : socket.Messages()) {
      community::stCommunityFrame answer;
      if (community::ReadCommunityFrame(strMessage, answer) && answer.m_nPacket == nPacket) return answer.m_strBody;
    }
    return std::string();
  };
  ASSERT_TRUE(WaitForThreads([&] { return !answerOf(60).empty(); }));
  EXPECT_EQ(answerOf(60), R"({"PACKET_RESULT":{"RESULT":0},"BREEZE_RANKING":{"TKEY":"KILL","RANKING":[{"USER_ID":"42",)"
                          R"("RANKING":1,"VALUE":4,"PORTRAIT":"","A_L":3,"NICKNAME":"Ann","GUILD_NAME":""}]}})");
  EXPECT_EQ(server.AccountSummary(42), R"({"NICK_NAME":"Ann","ACCOUNT_LEVEL":3})");

  // Dropped, then garbled: the request after a dropped one is answered first.
  using eFault = community::CommunityServer::eFrameFault;
  server.SetFault(60, {eFault::NoAnswer});
  // Marks where the new messages begin. The dropped request leaves no trace, so the first message
  // from this index on belongs to something else, and seeing it shows that the server has not
  // stalled on the silent one.
  const size_t nBefore = socket.Messages().size();
  ASSERT_TRUE(socket->Send(community::WriteCommunityFrame(60, R"({"TKEY":"KILL"})")));
  ASSERT_TRUE(socket->Send(community::WriteCommunityFrame(12, "{}")));
  ASSERT_TRUE(WaitForThreads([&] { return socket.Messages().size() > nBefore; }));
  ASSERT_TRUE(community::ReadCommunityFrame(socket.Messages()[nBefore], frame));
  EXPECT_NE(frame.m_nPacket, 60);
  server.SetFault(60, {eFault::Garble});
  ASSERT_TRUE(socket->Send(community::WriteCommunityFrame(60, R"({"TKEY":"KILL"})")));
  // Looks at the newest message, which before this request was not a ranking answer, so a match
  // has to be the garbled one. The lambda fills the outer frame, which is then checked below. The
  // list is copied once so that back() refers to a vector that is still alive.
  ASSERT_TRUE(WaitForThreads([&] {
    const std::vector<std::string> listMessage = socket.Messages();
    return community::ReadCommunityFrame(listMessage.back(), frame) && frame.m_nPacket == 60;
  }));
  EXPECT_EQ(frame.m_Body, nullptr) << "a garbled answer has no readable body";
}

// A socket of its own, logged in as user 42 (the login answered).
std::unique_ptr<RecordingSocket> LoggedIn(const community::CommunityServer& server) {
  // Held by pointer because the wrapper cannot be moved: it owns a mutex, and its handlers keep
  // its address.
  auto pSocket = std::make_unique<RecordingSocket>(server.Address());
  (*pSocket)->ConnectAsync();
  EXPECT_TRUE(WaitForThreads([&] { return (*pSocket)->IsOpen(); }));
  EXPECT_TRUE((*pSocket)->Send(community::WriteCommunityFrame(5, R"({"ID":42})")));
  // The login answer is at index 0 when this returns, so a caller's own answers start at index 1.
  EXPECT_TRUE(WaitForThreads([&] { return !pSocket->Messages().empty(); }));
  return pSocket;
}

const std::string kUnservedBody = R"({"PACKET_RESULT":{"RESULT":88}})";
// A packet type no feature reads.
constexpr int kUnservedPacket = 999;

// Sends one frame above the limit and one below it on the same connection. The refusal uses the
// same packet 3 reply as unreadable text, and the frames after it are served as usual.
TEST_F(CommunitySocketTest, AFrameAboveTheLimitIsRefusedAndTheConnectionGoesOn) {
  const auto pSocket = LoggedIn(m_Peer);
  RecordingSocket& socket = *pSocket;
  const auto summary = [](size_t nName) { return R"({"NICK_NAME":")" + std::string(nName, 'a') + "\"}"; };
  // The limit applies to the encoded frame, and Base64 adds a third. The 50,016 bytes of the long
  // body grow to about 66,700 with the wrapper, the 48,016 of the other to about 64,000. The two
  // asserts below confirm that the limit lies between them.
  const std::string strLong = community::WriteCommunityFrame(33, summary(50'000));
  const std::string strAtLimit = community::WriteCommunityFrame(33, summary(48'000));
  ASSERT_GT(strLong.size(), community::CommunityServer::kMaxFrameBytes);
  ASSERT_LE(strAtLimit.size(), community::CommunityServer::kMaxFrameBytes);
  ASSERT_TRUE(socket->Send(strLong));
  ASSERT_TRUE(socket->Send(community::WriteCommunityFrame(kUnservedPacket, "{}")));
  ASSERT_TRUE(WaitForThreads([&] { return socket.Messages().size() == 3; }));
  EXPECT_EQ(socket.Messages()[1], community::WriteCommunityFrame(3, kUnservedBody));
  EXPECT_EQ(socket.Messages()[2], community::WriteCommunityFrame(kUnservedPacket, kUnservedBody));
  // The refused summary was not stored, not even in part; user 42 has none until the shorter one
  // arrives.
  EXPECT_EQ(m_Peer.AccountSummary(42), "");
  ASSERT_TRUE(socket->Send(strAtLimit));
  ASSERT_TRUE(WaitForThreads([&] { return socket.Messages().size() == 4; }));
  EXPECT_EQ(m_Peer.AccountSummary(42), summary(48'000));
  EXPECT_TRUE(socket->IsOpen());
}

// The same switches hold for every frame type; here the summary, whose effect the server shows.
TEST_F(CommunitySocketTest, EveryFrameTypeCanBeRefusedSilencedGarbledOrClosedOn) {
  using eFault = community::CommunityServer::eFrameFault;
  struct stCase {
    const char* m_szName;
    community::CommunityServer::stFrameFault m_Fault;
    // Whether the request still takes effect. NoAnswer and Garble let the server do the work and
    // spoil just the reply, so the summary is stored; the other faults step in before it, so it is
    // not.
    bool m_bServed;
    // The answer to the summary, "" for none; "garbled" for one whose body is no JSON.
    std::string m_strAnswer;
    bool m_bClosed;
  };
  for (const stCase& row : {
           stCase{"result", {eFault::Result, 1009}, false, R"({"PACKET_RESULT":{"RESULT":1009}})", false},
           stCase{"answer", {eFault::Answer, 0, "not json"}, false, "not json", false},
           stCase{"silent", {eFault::NoAnswer}, true, "", false},
           stCase{"garbled", {eFault::Garble}, true, "garbled", false},
           stCase{"closed", {eFault::CloseCleanly}, false, "", true},
           stCase{"broken", {eFault::CloseAbruptly}, false, "", true},
       }) {
    SCOPED_TRACE(row.m_szName);
    const auto pSocket = LoggedIn(m_Peer);
    RecordingSocket& socket = *pSocket;
    // Set after LoggedIn and for packet 33 alone, so the login and the marker frame below are
    // answered normally.
    m_Peer.SetFault(33, row.m_Fault);
    const std::string strSummary = std::string(R"({"NICK_NAME":")") + row.m_szName + "\"}";
    ASSERT_TRUE(socket->Send(community::WriteCommunityFrame(33, strSummary)));
    // A server that closes on the first frame may already be gone when the second goes out.
    const bool bSent = socket->Send(community::WriteCommunityFrame(kUnservedPacket, "{}"));
    // For a closing fault, either result of the second Send is right, depending on how fast the
    // close arrives. For the others the connection must still be open.
    if (!row.m_bClosed) {
      ASSERT_TRUE(bSent);
    }
    if (row.m_bClosed) {
      // The last event is "close" for both closing faults, since a broken connection reports its
      // error first. The single message checked next is the login's answer.
      ASSERT_TRUE(WaitForThreads([&] { return !socket->IsOpen() && socket.Events().back() == "close"; }));
      EXPECT_EQ(socket.Messages().size(), 1u);
    } else {
      // The unserved frame serves as a marker. Answers keep the order of the requests, so once its
      // answer is here, anything the summary was going to get has arrived too, and a missing
      // answer is really missing and not just late.
      ASSERT_TRUE(WaitForThreads(
          [&] { return socket.Messages().back() == community::WriteCommunityFrame(kUnservedPacket, kUnservedBody); }));
      const std::vector<std::string> listMessage = socket.Messages();
      // Login and marker make two messages; an answered summary adds a third between them, at
      // index 1.
      ASSERT_EQ(listMessage.size(), row.m_strAnswer.empty() ? 2u : 3u);
      if (row.m_strAnswer == "garbled") {
        community::stCommunityFrame frame;
        ASSERT_TRUE(community::ReadCommunityFrame(listMessage[1], frame));
        EXPECT_EQ(frame.m_nPacket, 33);
        EXPECT_EQ(frame.m_Body, nullptr);
      } else if (!row.m_strAnswer.empty()) {
        EXPECT_EQ(listMessage[1], community::WriteCommunityFrame(33, row.m_strAnswer));
      }
    }
    // Each row uses its own name as NICK_NAME. User 42's summary stays on the server from row to
    // row, so with one shared text a value stored by the "garbled" row would make "closed" and
    // "broken" look served.
    EXPECT_EQ(m_Peer.AccountSummary(42) == strSummary, row.m_bServed);
    m_Peer.ClearFaults();
  }
}

TEST_F(CommunitySocketTest, ARefusedLoginIsAnsweredAsAnInvalidUserAndClosed) {
  // The check stands in for the server's own decision and turns down whoever comes. It is set
  // before the socket connects, so the login below is sure to meet it.
  m_Peer.SetLoginCheck([](const json::NodePtr&, int64_t&) { return false; });
  RecordingSocket socket(m_Peer.Address());
  socket->ConnectAsync();
  ASSERT_TRUE(WaitForThreads([&] { return socket->IsOpen(); }));
  ASSERT_TRUE(socket->Send(community::WriteCommunityFrame(5, R"({"ID":42})")));
  // The refusal is sent before the connection ends, so the client can learn the reason. The events
  // hold no error, which shows that the server closed cleanly.
  ASSERT_TRUE(WaitForThreads([&] { return !socket->IsOpen() && socket.Events().back() == "close"; }));
  EXPECT_EQ(socket.Messages(),
            std::vector<std::string>{community::WriteCommunityFrame(5, R"({"PACKET_RESULT":{"RESULT":1000}})")});
  EXPECT_EQ(socket.Events(), (std::vector<std::string>{"open", "close"}));
}

// A server for other machines: wss:// with the world's own certificate, which the link trusts
// through the file it is given, and every login checked against the partner service's key on the
// server's clock. A plain ws:// connection to it does not open.
TEST(CommunityTlsTest, OverTlsOnlyALoginWithAGoodPartnerTokenIsTaken) {
  TempFolder folder;
  const test_tls::stPem pem = test_tls::SelfSigned();
  ASSERT_TRUE(device::WriteText(folder / "world.crt", pem.m_strCert));
  ASSERT_TRUE(device::WriteTextPrivate(folder / "world.key", pem.m_strKey));
  const auto partnerKey = partner::RsaKey::Generate();
  ASSERT_TRUE(partnerKey);
  const int64_t lNow = 638'773'686'000'000'000;
  community::CommunityServer server;
  // The clock stands still at lNow and the token below carries lNow + 1, so it is valid by a
  // single step and the result does not depend on the machine's date.
  server.SetClock([lNow] { return lNow; });
  std::string strError;
  // A failed SetTls names the missing file and does not spoil the server: the same object accepts
  // a good pair right after.
  EXPECT_FALSE(server.SetTls(folder / "missing.crt", folder / "world.key", strError));
  EXPECT_NE(strError.find("missing.crt"), std::string::npos) << strError;
  ASSERT_TRUE(server.SetTls(folder / "world.crt", folder / "world.key", strError)) << strError;
  // Passes the key through its public XML form, so the server can check tokens but holds nothing
  // to sign them with. The private half stays in partnerKey, which signs the token below.
  server.SetPartnerKey(*partner::RsaKey::FromXml(partnerKey->PublicXml()));
  ASSERT_TRUE(server.Start(strError)) << strError;
  ASSERT_EQ(server.Address().rfind("wss://127.0.0.1:", 0), 0u) << server.Address();

  const std::string strToken = partner::MakeCommunityToken(*partnerKey, {42, lNow + 1});
  struct stCase {
    const char* m_szWhat;
    std::string m_strBody;
    std::string m_strAnswerStart;
  };
  // The good answer is compared by its start, with the outer object still open, because more
  // sections follow the result. The refusals contain their closing braces and so leave no room for
  // anything further. The second row reuses user 42's token for ID 43, which shows that the token
  // is tied to its user.
  const std::vector<stCase> listCases = {
      {"a good token", R"({"ID":42,"TOKEN":")" + strToken + R"("})", R"({"PACKET_RESULT":{"RESULT":0})"},
      {"another user's token", R"({"ID":43,"TOKEN":")" + strToken + R"("})", R"({"PACKET_RESULT":{"RESULT":1000}})"},
      {"no token", R"({"ID":42})", R"({"PACKET_RESULT":{"RESULT":1000}})"},
  };
  for (const stCase& row : listCases) {
    SCOPED_TRACE(row.m_szWhat);
    RecordingSocket socket(server.Address());
    // The certificate is self-signed, so without this call, made before the connect, the handshake
    // would have no reason to accept it.
    socket->SetTrustedCertificates(folder / "world.crt");
    socket->ConnectAsync();
    ASSERT_TRUE(WaitForThreads([&] { return socket->IsOpen(); })) << ::testing::PrintToString(socket.Events());
    ASSERT_TRUE(socket->Send(community::WriteCommunityFrame(5, row.m_strBody)));
    ASSERT_TRUE(WaitForThreads([&] { return !socket.Messages().empty(); }));
    community::stCommunityFrame answer;
    ASSERT_TRUE(community::ReadCommunityFrame(socket.Messages()[0], answer));
    EXPECT_EQ(answer.m_strBody.rfind(row.m_strAnswerStart, 0), 0u) << answer.m_strBody;
    socket->Close();
  }
  EXPECT_EQ(server.AccountSummary(43), "");

  // Uses the right port and path, so the missing TLS is the one thing that can keep this
  // connection from opening.
  RecordingSocket plain("ws://127.0.0.1:" + std::to_string(server.Port()) + "/Community");
  plain->ConnectAsync();
  ASSERT_TRUE(WaitForThreads([&] { return !plain.Events().empty(); }));
  EXPECT_EQ(plain.Events().front(), "error");
}

// Whom a server admits, and where it may listen: plain connections only from this machine (no
// other host's address can be made in a test, so the decision is asked directly), and an
// address other machines reach only with TLS and the partner key.
TEST(CommunityTlsTest, PlainPeersOnlyFromThisMachineAndOtherAddressesOnlyWithTlsAndAKey) {
  struct stPeer {
    const char* m_szAddress;
    bool m_bTls;
    bool m_bAdmitted;
  };
  for (const stPeer& row :
       {stPeer{"127.0.0.1", false, true}, stPeer{"127.8.9.10", false, true}, stPeer{"::1", false, true},
        stPeer{"::ffff:127.0.0.1", false, true}, stPeer{"192.168.1.20", false, false},
        stPeer{"::ffff:10.0.0.5", false, false}, stPeer{"2001:db8::1", false, false},
        stPeer{"192.168.1.20", true, true}, stPeer{"not an address", false, false}}) {
    EXPECT_EQ(community::CommunityServer::AdmitsPeer(row.m_bTls, row.m_szAddress), row.m_bAdmitted)
        << row.m_szAddress << " tls " << row.m_bTls;
  }
  struct stListen {
    const char* m_szAddress;
    bool m_bTls;
    bool m_bKey;
    bool m_bRefused;
  };
  for (const stListen& row : {stListen{"127.0.0.1", false, false, false}, stListen{"::1", false, false, false},
                              stListen{"0.0.0.0", false, false, true}, stListen{"0.0.0.0", true, false, true},
                              stListen{"0.0.0.0", false, true, true}, stListen{"0.0.0.0", true, true, false},
                              stListen{"10.1.2.3", true, true, false}, stListen{"host.example", true, true, true}}) {
    // An empty string means the address may be used; otherwise the text is the reason, kept to one
    // line.
    const std::string strRefusal = community::CommunityServer::ListenRefusal(row.m_szAddress, row.m_bTls, row.m_bKey);
    EXPECT_EQ(!strRefusal.empty(), row.m_bRefused) << row.m_szAddress << ": " << strRefusal;
    EXPECT_EQ(strRefusal.find('\n'), std::string::npos);
  }
  community::CommunityServer server;
  server.SetListenAddress("0.0.0.0");
  std::string strError;
  // Start applies the same rule: with neither TLS nor a key set, it fails on this address and its
  // error names the missing option.
  EXPECT_FALSE(server.Start(strError));
  EXPECT_NE(strError.find("--partner-key"), std::string::npos) << strError;
}

// The vorna-community program itself, started on a free port on a data folder of its own: it
// says where it serves, a game's frames are answered there, and a stop signal ends it cleanly.
TEST(CommunityProgramTest, StartedOnAFreePortItServesAFrameAndStopsOnASignal) {
  TempFolder folder;
  // The guild level rows of the content it serves.
  ASSERT_TRUE(device::WriteText(folder / "GAME_DATA.json",
                                "{\"" + GameDataManager::PackText("GUILD_TEMPLATE") + "\":\"" +
                                    GameDataManager::PackText(R"({"GUILD_TEMPLATE":[{"LEVEL":1,"MEMBER":5}]})") +
                                    "\"}"));
  int arrPipe[2] = {-1, -1};
  ASSERT_EQ(::pipe(arrPipe), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // In the child, standard output becomes the pipe's write end, and the read end, which it has no
  // use for, is closed.
  posix_spawn_file_actions_adddup2(&actions, arrPipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, arrPipe[0]);
  const std::string strData = folder / "world";
  // Port 0 asks for a free port, so the real one has to be read from the program's output.
  std::vector<std::string> listArg = {VORNA_COMMUNITY_PROGRAM, "--port", "0", "--data", strData, "--content",
                                      folder.Path(),           "--seed", "7"};
  std::vector<char*> listArgv;
  // posix_spawn takes writable char pointers ended by a null. They point into the strings of
  // listArg, which must not be changed or resized from here on.
  for (std::string& strArg : listArg) listArgv.push_back(strArg.data());
  listArgv.push_back(nullptr);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, VORNA_COMMUNITY_PROGRAM, &actions, nullptr, listArgv.data(), environ), 0);
  // The parent closes its own copy of the write end next. While it stayed open, read() could never
  // report the end of the output, and a program that died early would not be noticed before the
  // poll timeout.
  posix_spawn_file_actions_destroy(&actions);
  ::close(arrPipe[1]);

  // Its first line names its address.
  std::string strOut;
  const std::string strPrefix = "vorna-community: serving ";
  // Collects output until a full line is there, since one read may return part of it. A silence of
  // 20 seconds or the end of the output leaves the loop without a line; the address then stays
  // empty and the checks below fail, while the clean-up still runs.
  while (strOut.find('\n') == std::string::npos) {
    pollfd poll{arrPipe[0], POLLIN, 0};
    if (::poll(&poll, 1, 20'000) <= 0) break;
    char arrBuffer[256];
    const ssize_t nRead = ::read(arrPipe[0], arrBuffer, sizeof(arrBuffer));
    if (nRead <= 0) break;
    strOut.append(arrBuffer, static_cast<size_t>(nRead));
  }
  const size_t nStart = strOut.find(strPrefix);
  const size_t nEnd = strOut.find('\n');
  const std::string strAddress = nStart == std::string::npos || nEnd == std::string::npos
                                     ? std::string()
                                     : strOut.substr(nStart + strPrefix.size(), nEnd - nStart - strPrefix.size());
  EXPECT_EQ(strAddress.rfind("ws://127.0.0.1:", 0), 0u) << strOut;
  EXPECT_NE(strAddress.find("/Community"), std::string::npos) << strOut;
  if (!strAddress.empty()) {
    RecordingSocket socket(strAddress);
    socket->ConnectAsync();
    ASSERT_TRUE(WaitForThreads([&] { return socket->IsOpen(); }));
    ASSERT_TRUE(socket->Send(community::WriteCommunityFrame(5, R"({"ID":42})")));
    ASSERT_TRUE(socket->Send(community::WriteCommunityFrame(60, R"({"TKEY":"NONE"})")));
    ASSERT_TRUE(WaitForThreads([&] { return socket.Messages().size() == 2; }));
    // The login answer carries the features' sections after its result.
    community::stCommunityFrame login;
    ASSERT_TRUE(community::ReadCommunityFrame(socket.Messages()[0], login));
    EXPECT_EQ(login.m_nPacket, 5);
    // The trailing comma in the expected start is deliberate: it proves that more sections follow
    // the result.
    EXPECT_EQ(login.m_strBody.rfind(R"({"PACKET_RESULT":{"RESULT":0},)", 0), 0u) << login.m_strBody;
    // A ranking for a TKEY that the loaded content does not have is answered with RESULT 7, not
    // left unanswered.
    EXPECT_EQ(socket.Messages()[1], community::WriteCommunityFrame(60, R"({"PACKET_RESULT":{"RESULT":7}})"));
    // A guild founded from one game is found by a second game's search on its own connection
    // (no assertion here: the program must still be stopped below).
    EXPECT_TRUE(socket->Send(community::WriteCommunityFrame(13, R"({"GUILD_NAME":"Wide"})")));
    EXPECT_TRUE(WaitForThreads([&] { return socket.Messages().size() == 3; }));
    RecordingSocket second(strAddress);
    second->ConnectAsync();
    EXPECT_TRUE(WaitForThreads([&] { return second->IsOpen(); }));
    EXPECT_TRUE(second->Send(community::WriteCommunityFrame(5, R"({"ID":43})")));
    // Searches with "Wid" for the guild named "Wide", so a part of the name has to be enough.
    EXPECT_TRUE(second->Send(community::WriteCommunityFrame(11, R"({"GUILD_NAME":"Wid"})")));
    EXPECT_TRUE(WaitForThreads([&] { return second.Messages().size() == 2; }));
    community::stCommunityFrame search;
    // Each step is checked before the next is used, so a missing answer or section gives null and
    // a failed expectation instead of a crash that would leave the program running.
    const json::NodePtr found =
        second.Messages().size() == 2 && community::ReadCommunityFrame(second.Messages()[1], search) && search.m_Body
            ? search.m_Body->Get("GUILD_RECOMMEND")
            : nullptr;
    // GUILD_RECOMMEND is an object keyed by position, not an array, hence Get("0") and not At(0).
    EXPECT_TRUE(found && found->Size() == 1u && found->Get("0") && found->Get("0")->Get("NAME") &&
                found->Get("0")->Get("NAME")->AsString() == "Wide")
        << search.m_strBody;
    second->Close();
    socket->Close();
  }
  ::kill(pid, SIGTERM);
  int nStatus = 0;
  ASSERT_EQ(::waitpid(pid, &nStatus, 0), pid);
  ::close(arrPipe[0]);
  // WIFEXITED is false for a process that the signal itself killed, so this passes only if the
  // program caught SIGTERM and returned 0 on its own.
  EXPECT_TRUE(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0) << nStatus;
  EXPECT_TRUE(std::filesystem::exists(strData + "/community.db"));
}

TEST(WebSocketAddressTest, ReadsSchemeHostPortAndPath) {
  struct stCase {
    const char* m_szUrl;
    bool m_bOk;
    bool m_bSecure;
    const char* m_szHost;
    const char* m_szPort;
    const char* m_szPath;
  };
  // Defaults and edges: wss without a port gets 443, a missing path becomes "/", a query stays
  // part of the path, and an IPv6 host loses its brackets. Port 0, a port that is no number, an
  // empty host, another scheme and an unclosed bracket are rejected.
  for (const stCase& row : {
           stCase{"wss://community.example:1809/Community", true, true, "community.example", "1809", "/Community"},
           stCase{"ws://127.0.0.1:1809/Community", true, false, "127.0.0.1", "1809", "/Community"},
           stCase{"wss://host", true, true, "host", "443", "/"},
           stCase{"ws://[::1]:80/x?y=1", true, false, "::1", "80", "/x?y=1"},
           stCase{"ws://host:0/", false, false, "", "", ""},
           stCase{"ws://host:http/", false, false, "", "", ""},
           stCase{"ws://:1809/", false, false, "", "", ""},
           stCase{"https://host/", false, false, "", "", ""},
           stCase{"ws://[::1/", false, false, "", "", ""},
       }) {
    SCOPED_TRACE(row.m_szUrl);
    net::stWebSocketAddress address;
    ASSERT_EQ(net::ParseWebSocketAddress(row.m_szUrl, address), row.m_bOk);
    // The empty strings in the rejected rows are fillers; what a failed parse leaves in address is
    // not checked.
    if (!row.m_bOk) continue;
    EXPECT_EQ(address.m_bSecure, row.m_bSecure);
    EXPECT_EQ(address.m_strHost, row.m_szHost);
    EXPECT_EQ(address.m_strPort, row.m_szPort);
    EXPECT_EQ(address.m_strPath, row.m_szPath);
  }
}

}  // namespace
