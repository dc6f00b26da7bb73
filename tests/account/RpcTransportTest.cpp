/*
 * Tests the frame transport below the session: queueing, posting as a form, unpacking answers,
 * counting failures and refusing addresses. Send only queues; UpdateMe posts one frame and, on a
 * later call, takes in its answer and raises either OnMessage or OnRequestDropped. Most tests use
 * the fixture's fake HTTP client and supply status and body by hand, so each step can be checked
 * between updates. The last one replaces it with the real client and a local peer to see the body
 * as it travels.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "account/rpc/HttpRequest.h"
#include "core/VornaGlobal.h"
#include "core/ui/UIManager.h"
#include "peers/HttpPeer.h"
#include "platform/Services.h"
#include "platform/device/Application.h"
#include "platform/text/Base64.h"
#include "support/CoreFixture.h"

namespace {

using rpc::HttpRequest;
using rpc::MessageType;

// Exactly as long as the id that the transport cuts from the front of its first answer. It goes in
// front of the frame as plain text, outside the Base64.
const std::string kClientId(32, 'C');

// One answer frame: the payload with its type byte, in Base64.
std::string Frame(const std::string& strPayload, MessageType type) {
  // The type comes after the payload, so an empty payload still makes a frame of one byte, while
  // no bytes at all are not a frame.
  return text::Base64Encode(strPayload + std::string(1, static_cast<char>(type)));
}

std::string Header(const FakeHttpClient::stSent& sent, const std::string& strName) {
  for (const auto& header : sent.m_listHeaders) {
    if (header.m_strName == strName) return header.m_strValue;
  }
  // Keeps a missing header apart from one sent with an empty value; the ClientID checks depend on
  // that difference.
  return "<none>";
}

class RpcTransportTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    // The listeners are attached before Start, and what they record is the only view the tests
    // have of delivered and dropped frames.
    m_transport.OnMessage.Add(
        [this](MessageType type, const std::string& strPayload) { m_listMessages.emplace_back(type, strPayload); });
    m_transport.OnRequestDropped.Add([this](int32_t nAck, const std::string&) { m_listDropped.push_back(nAck); });
    m_transport.Start("https://partner.example", 7070);
  }
  // Sends one frame and runs it to an answer with the given status and body.
  void RoundTrip(long lStatus, const std::string& strBody, int32_t nAck = 0) {
    // Needs an idle transport with an empty queue. The first update posts this frame, the answer
    // is put on the newest request, and the second update takes it in. With another frame still in
    // flight, the answer would go to that one.
    m_transport.Send(nAck, "x", MessageType::Request);
    m_transport.UpdateMe();
    m_pHttp->Answer(m_pHttp->m_listSent.size() - 1, lStatus, strBody);
    m_transport.UpdateMe();
  }
  size_t CountLogged(const std::string& strLine) const {
    size_t n = 0;
    for (const auto& str : m_listLog) n += str == strLine ? 1 : 0;
    return n;
  }

  HttpRequest m_transport;
  std::vector<std::pair<MessageType, std::string>> m_listMessages;
  std::vector<int32_t> m_listDropped;
};

TEST_F(RpcTransportTest, OneFrameInFlightInQueueOrderAndTheFirstAnswerCarriesTheClientId) {
  m_transport.Send(1, "first", MessageType::OpenConnection);
  m_transport.Send(2, "second", MessageType::VerifySigned);
  EXPECT_TRUE(m_pHttp->m_listSent.empty());  // nothing goes out inside Send

  m_transport.UpdateMe();
  // Two frames are queued but one is posted. The route comes from the message type given to Send,
  // and the port from Start is appended to the host.
  ASSERT_EQ(m_pHttp->m_listSent.size(), 1u);
  EXPECT_EQ(m_pHttp->m_listSent[0].m_strUrl, "https://partner.example:7070/rpc_open_connection");
  EXPECT_EQ(Header(m_pHttp->m_listSent[0], "ClientID"), "");
  EXPECT_EQ(Header(m_pHttp->m_listSent[0], "Version"), "1.0.0");
  EXPECT_TRUE(Logged("SendRequest:[https://partner.example:7070/rpc_open_connection]"));
  m_transport.UpdateMe();
  EXPECT_EQ(m_pHttp->m_listSent.size(), 1u);  // waits for its answer

  // The type byte decides, not the route: a response to the open-connection post is a response.
  m_pHttp->Answer(0, 200, kClientId + Frame("one", MessageType::Response));
  m_transport.UpdateMe();
  EXPECT_EQ(m_pHttp->m_listSent.size(), 1u);  // the next one starts in the next frame
  ASSERT_EQ(m_listMessages.size(), 1u);
  EXPECT_EQ(m_listMessages[0], std::make_pair(MessageType::Response, std::string("one")));
  EXPECT_EQ(m_transport.ClientID(), kClientId);

  m_transport.UpdateMe();
  ASSERT_EQ(m_pHttp->m_listSent.size(), 2u);
  EXPECT_EQ(m_pHttp->m_listSent[1].m_strUrl, "https://partner.example:7070/rpc_verify_signed");
  // Prepared before the first answer: still no id.
  EXPECT_EQ(Header(m_pHttp->m_listSent[1], "ClientID"), "");

  // Later answers are read whole, however long; an empty payload is a frame too.
  const std::string strLong(100, 'z');
  m_pHttp->Answer(1, 200, Frame(strLong, MessageType::VerifySigned));
  m_transport.UpdateMe();
  ASSERT_EQ(m_listMessages.size(), 2u);
  EXPECT_EQ(m_listMessages[1], std::make_pair(MessageType::VerifySigned, strLong));
  // Queued when the id is already known, so this third request is the first to carry it in its
  // header.
  RoundTrip(200, Frame("", MessageType::Pong));
  EXPECT_EQ(m_listMessages.back(), std::make_pair(MessageType::Pong, std::string()));
  EXPECT_EQ(Header(m_pHttp->m_listSent[2], "ClientID"), kClientId);
  EXPECT_EQ(m_transport.ClientID(), kClientId);
}

TEST_F(RpcTransportTest, FormFieldsInOrderWithDataEscapedForTheForm) {
  // Bytes whose Base64 text holds + / and =.
  const std::string strData("\xfb\xff\xbf", 3);
  ASSERT_EQ(text::Base64Encode(strData), "+/+/");
  // The three bytes alone encode without padding. The added "a" encodes as "YQ==" and brings in
  // the equals signs, so all three characters that need escaping occur.
  m_transport.Send(0, strData + "a", MessageType::Request);
  m_transport.UpdateMe();
  const auto& fields = m_pHttp->m_listSent.at(0).m_strBody;
  // No tick runs in this test, so the clock still shows the moment of sending. Time and Sign carry
  // the same number.
  const std::string strTicks = std::to_string(world.UtcNowTicks());
  EXPECT_EQ(fields, "Time=" + strTicks + "&Data=%2B%2F%2B%2FYQ%3D%3D&Sign=" + strTicks);
}

TEST_F(RpcTransportTest, AShortFirstBodyFailsAndABodyThatIsNoFrameIsDroppedBothReported) {
  struct stCase {
    const char* m_szName;
    std::string m_strBody;
  };
  // The first body is 5 characters, too few for the id of 32. The other two hold a complete id
  // followed by something that is no frame: text outside the Base64 alphabet, and nothing at all.
  const std::vector<stCase> listCases = {
      {"shorter than an id", "short"},
      {"not base64", kClientId + "***"},
      {"no bytes", kClientId},
  };
  // Counts up with each case (10, 11, 12), so the drop reported can be matched to the frame just
  // sent.
  int32_t nAck = 10;
  for (const auto& c : listCases) {
    SCOPED_TRACE(c.m_szName);
    // Each case is the first answer of a fresh transport.
    HttpRequest transport;
    bool bMessage = false;
    std::vector<int32_t> listDropped;
    transport.OnMessage.Add([&bMessage](MessageType, const std::string&) { bMessage = true; });
    transport.OnRequestDropped.Add([&listDropped](int32_t n, const std::string&) { listDropped.push_back(n); });
    transport.Start("https://partner.example", 7070);
    transport.Send(nAck, "x", MessageType::Request);
    transport.UpdateMe();
    m_pHttp->Answer(m_pHttp->m_listSent.size() - 1, 200, c.m_strBody);
    transport.UpdateMe();
    EXPECT_FALSE(bMessage);
    EXPECT_EQ(listDropped, std::vector<int32_t>({nAck}));
    EXPECT_FALSE(transport.IsSending());
    // A first answer too short for the id is a failed request; the others were answers.
    const bool bShort = c.m_strBody.size() < 32;
    // The failure count concerns requests, not contents: a body with a full id counts as answered
    // even though its frame is dropped.
    EXPECT_EQ(transport.FailedCount(), bShort ? 1 : 0);
    if (bShort) {
      EXPECT_EQ(transport.ClientID(), "");
      EXPECT_TRUE(Logged("[1/5]Request Error: Code 200 Response=short"));
    }
    ++nAck;
  }
}

TEST_F(RpcTransportTest, FiveFailuresAreLoggedAndDroppedTheSixthHolds) {
  // A success in between starts the count again.
  for (int i = 0; i < 4; ++i) RoundTrip(502, "bad gateway", 3);
  RoundTrip(200, kClientId + Frame("ok", MessageType::Response));
  for (int i = 0; i < 4; ++i) RoundTrip(0, "");
  EXPECT_FALSE(m_transport.IsHold());
  // Each failed frame is reported by the ack it was sent with: 3 for the first four, then the
  // default 0.
  EXPECT_EQ(m_listDropped, std::vector<int32_t>({3, 3, 3, 3, 0, 0, 0, 0}));

  // Fifth in a row after the reset. It is still logged and dropped like the others, and the game
  // goes on.
  RoundTrip(404, "gone");
  EXPECT_TRUE(Logged("[5/5]Request Error: Code 404 Response=gone"));
  EXPECT_TRUE(Logged("[1/5]Request Error: Code 502 Response=bad gateway"));
  EXPECT_FALSE(m_transport.IsHold());
  EXPECT_FALSE(VornaGlobal::isMaintenance);

  // Marks where the log ends now, so that only lines added by the sixth failure are searched.
  const size_t nLogLines = m_listLog.size();
  RoundTrip(502, "sixth");
  EXPECT_TRUE(m_transport.IsHold());
  EXPECT_TRUE(VornaGlobal::isMaintenance);
  EXPECT_EQ(world.TimeScale(), 0.f);
  ASSERT_EQ(UIManager::Instance()->MESSAGE_BOX_DATA().size(), 1u);
  EXPECT_EQ(UIManager::Instance()->MESSAGE_BOX_DATA()[0].DESC, HttpRequest::kConnectionText);
  // The sixth failure is not logged, and its frame is not reported dropped: the game stops here.
  for (size_t i = nLogLines; i < m_listLog.size(); ++i)
    EXPECT_EQ(m_listLog[i].find("Request Error"), std::string::npos);
  // 4 + 4 + 1 drops; the sixth failure adds none.
  EXPECT_EQ(m_listDropped.size(), 9u);

  // Held: nothing more goes out, queued or new.
  const size_t nSent = m_pHttp->m_listSent.size();
  m_transport.Send(0, "later", MessageType::Request);
  for (int i = 0; i < 3; ++i) m_transport.UpdateMe();
  EXPECT_EQ(m_pHttp->m_listSent.size(), nSent);
  // Submitting the message box is what asks the application to quit; the hold alone does not end
  // the program.
  UIManager::Instance()->MESSAGE_BOX_DATA()[0].ON_SUBMIT();
  EXPECT_TRUE(device::Application::IsQuitRequested());
}

TEST_F(RpcTransportTest, MaintenanceHoldsAtOnceEvenAsTheFirstAnswer) {
  m_transport.Send(0, "a", MessageType::OpenConnection);
  // Queued behind the first so that a transport which failed to hold would post it in the third
  // update.
  m_transport.Send(0, "b", MessageType::Request);
  m_transport.UpdateMe();
  m_pHttp->Answer(0, 500, "down");
  m_transport.UpdateMe();
  m_transport.UpdateMe();
  EXPECT_TRUE(m_transport.IsHold());
  EXPECT_TRUE(VornaGlobal::isMaintenance);
  EXPECT_EQ(world.TimeScale(), 0.f);
  // Status 500 is logged without the "[n/5]" counter, since it does not wait for a number of
  // failures.
  EXPECT_EQ(CountLogged("Request Error: Code 500 Response=down"), 1u);
  ASSERT_EQ(UIManager::Instance()->MESSAGE_BOX_DATA().size(), 1u);
  EXPECT_EQ(UIManager::Instance()->MESSAGE_BOX_DATA()[0].DESC, HttpRequest::kMaintenanceText);
  EXPECT_EQ(m_pHttp->m_listSent.size(), 1u);
  EXPECT_TRUE(m_listDropped.empty());
}

TEST_F(RpcTransportTest, PlainHttpOnlyForLoopbackHosts) {
  // Plain http depends on the actual host, not on how the address begins. A loopback name
  // continued by further labels is refused, and text before an @ is user information, so only what
  // follows it counts. The whole 127.x.x.x range is loopback, and the scheme is compared without
  // regard to case.
  const std::vector<std::pair<std::string, bool>> listCases = {
      {"https://partner.example:443/rpc_call", true},
      {"HTTPS://Partner.Example/", true},
      {"http://127.0.0.1:5000/rpc_call", true},
      {"http://127.8.9.10/", true},
      {"http://localhost:80/", true},
      {"http://[::1]:8080/", true},
      {"http://partner.example:80/", false},
      {"http://127.0.0.1.evil.example/", false},
      {"http://localhost.evil.example/", false},
      {"http://evil.example@127.0.0.1/", true},
      {"http://127.0.0.1@evil.example/", false},
      {"http://[::1].evil/", false},
      {"file:///etc/passwd", false},
      {"ftp://127.0.0.1/", false},
  };
  for (const auto& [strUrl, bAllowed] : listCases) EXPECT_EQ(HttpRequest::IsAllowedAddress(strUrl), bAllowed) << strUrl;

  // A refused address never reaches the HTTP client and counts as a failed request.
  HttpRequest plain;
  plain.Start("http://partner.example", 80);
  plain.Send(0, "x", MessageType::Request);
  // Two updates leave the count at 1, so a single refused frame is counted once.
  plain.UpdateMe();
  plain.UpdateMe();
  EXPECT_TRUE(m_pHttp->m_listSent.empty());
  EXPECT_EQ(plain.FailedCount(), 1);
}

// Over a real socket: the form body as it travels, with each percent sign of "Data" escaped again.
TEST_F(RpcTransportTest, TheFormTravelsWithDataEscapedTwice) {
  HttpPeer peer([](const stHttpPeerRequest&) {
    return stHttpPeerResponse{200, kClientId + Frame("r", MessageType::Response)};
  });
  ASSERT_NE(peer.Port(), 0);
  // From here on requests go to the socket and m_pHttp no longer sees them, so this test reads
  // them from the peer.
  platform::Services::SetHttp(std::make_unique<net::CurlHttpClient>());
  HttpRequest transport;
  bool bAnswered = false;
  transport.OnMessage.Add([&bAnswered](MessageType, const std::string&) { bAnswered = true; });
  transport.Start("http://127.0.0.1", peer.Port());
  transport.Send(0, std::string("\xfb\xff\xbf", 3) + "a", MessageType::Request);
  // Ends at the first answer or after 2000 rounds. The transport is no component of the world, so
  // ticking alone does not drive it and UpdateMe is called by hand.
  for (int i = 0; i < 2000 && !bAnswered; ++i) {
    platform::Services::Http().WaitForActivity(5);
    world.Tick(0.01);
    transport.UpdateMe();
  }
  // On failure, prints the number of failed requests and the last log line, the quickest hint at
  // what went wrong on the socket.
  ASSERT_TRUE(bAnswered) << transport.FailedCount() << (m_listLog.empty() ? "" : m_listLog.back());
  const auto listRequests = peer.Requests();
  ASSERT_EQ(listRequests.size(), 1u);
  EXPECT_EQ(listRequests[0].m_strPath, "/rpc_call");
  EXPECT_EQ(listRequests[0].m_mapHeaders.at("content-type"), "application/x-www-form-urlencoded");
  // The peer is asked for header names in lower case, although the transport sets "ClientID" and
  // "Version".
  EXPECT_EQ(listRequests[0].m_mapHeaders.at("clientid"), "");
  EXPECT_EQ(listRequests[0].m_mapHeaders.at("version"), "1.0.0");
  const std::string& strBody = listRequests[0].m_strBody;
  // The transport hands over %2B for a plus sign, as the form test shows. On the wire its percent
  // sign has become %25, giving %252B, so a receiver has to unescape Data twice to get back to the
  // Base64 text.
  EXPECT_NE(strBody.find("&Data=%252B%252F%252B%252FYQ%253D%253D&"), std::string::npos) << strBody;
  // rfind with position 0 tests only the very beginning, so this asks whether the body starts with
  // "Time=".
  EXPECT_EQ(strBody.rfind("Time=", 0), 0u);
  EXPECT_NE(strBody.find("&Sign="), std::string::npos);
}

}  // namespace
