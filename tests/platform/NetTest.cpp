#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "peers/HttpPeer.h"
#include "platform/device/Files.h"
#include "platform/net/Http.h"
#include "support/TempFolder.h"

namespace {

using RequestPtr = std::shared_ptr<net::HttpRequest>;

std::string BigBody() {
  std::string body(1 << 20, '\0');
  for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>(i * 7 % 251);
  return body;
}

// Fixed routes, so the peer's thread shares no state with the test.
stHttpPeerResponse Answer(const stHttpPeerRequest& request) {
  if (request.m_strPath == "/missing") return {404, "missing", "text/plain"};
  if (request.m_strPath == "/big") return {200, BigBody(), "application/octet-stream"};
  return {200, "echo:" + request.m_strMethod + " " + request.m_strPath, "text/plain"};
}

// Polls in a bounded loop; false if some request is still running after ~10 s without activity.
// The bound counts quiet waits rather than reading the machine's clock.
bool RunUntilDone(net::IHttpClient& client, const std::vector<RequestPtr>& requests,
                  std::vector<float>* pProgress = nullptr) {
  auto allDone = [&requests] {
    return std::all_of(requests.begin(), requests.end(), [](const RequestPtr& p) { return p->IsDone(); });
  };
  client.Poll();
  for (int nQuiet = 0; !allDone() && nQuiet < 200;) {
    if (!client.WaitForActivity(50)) ++nQuiet;
    client.Poll();
    if (pProgress) pProgress->push_back(requests.front()->DownloadProgress());
  }
  return allDone();
}

class HttpTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(m_peer.Port(), 0); }

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_peer.Port()) + path; }

  std::optional<stHttpPeerRequest> Received(const std::string& path) const {
    for (const stHttpPeerRequest& request : m_peer.Requests()) {
      if (request.m_strPath == path) return request;
    }
    return std::nullopt;
  }

  static std::string Header(const stHttpPeerRequest& request, const std::string& name) {
    auto it = request.m_mapHeaders.find(name);
    return it == request.m_mapHeaders.end() ? "<none>" : it->second;
  }

  HttpPeer m_peer{&Answer};
  net::CurlHttpClient m_client;
};

TEST_F(HttpTest, GetSendsHeadersAndReadsTheAnswer) {
  RequestPtr pRequest = m_client.Get(Url("/time?zone=utc"), {{"Content-Type", "application/text"}, {"X-Empty", ""}});
  ASSERT_TRUE(RunUntilDone(m_client, {pRequest}));

  EXPECT_EQ(pRequest->Status(), 200);
  EXPECT_EQ(pRequest->Error(), "");
  EXPECT_EQ(pRequest->Text(), "echo:GET /time?zone=utc");
  EXPECT_EQ(pRequest->DownloadedBytes(), pRequest->Text().size());
  EXPECT_EQ(pRequest->DownloadProgress(), 1.0f);
  std::optional<stHttpPeerRequest> received = Received("/time?zone=utc");
  ASSERT_TRUE(received);
  EXPECT_EQ(received->m_strMethod, "GET");
  EXPECT_EQ(Header(*received, "content-type"), "application/text");
  EXPECT_EQ(Header(*received, "x-empty"), "");
  EXPECT_EQ(received->m_strBody, "");
}

TEST_F(HttpTest, BodiesArriveWithTheirMethodAndContentType) {
  struct stCase {
    std::string m_strPath;
    bool m_bPut;
    std::string m_strBody;
    std::vector<net::stHttpHeader> m_vHeaders;
    std::string m_strMethod;
    std::string m_strContentType;
  };
  const std::vector<stCase> cases = {
      {"/log", true, "line one\nline two", {{"Content-Type", "application/text"}}, "PUT", "application/text"},
      {"/coupon", true, R"({"code":"A1"})", {{"content-type", "application/json"}}, "PUT", "application/json"},
      {"/ledger?key=k", false, R"({"n":1})", {{"Content-Type", "application/json"}}, "POST", "application/json"},
      // Over 1 MiB, where curl would otherwise ask for "100 Continue".
      {"/raw", false, std::string((1 << 20) + 1, 'z'), {}, "POST", "application/octet-stream"},
  };
  // All at once: each answer must reach its own request.
  std::vector<RequestPtr> requests;
  for (const stCase& c : cases) {
    requests.push_back(c.m_bPut ? m_client.Put(Url(c.m_strPath), c.m_strBody, c.m_vHeaders)
                                : m_client.Post(Url(c.m_strPath), c.m_strBody, c.m_vHeaders));
  }
  ASSERT_TRUE(RunUntilDone(m_client, requests));

  for (size_t i = 0; i < cases.size(); ++i) {
    const stCase& c = cases[i];
    SCOPED_TRACE(c.m_strPath);
    EXPECT_EQ(requests[i]->Status(), 200);
    EXPECT_EQ(requests[i]->Text(), "echo:" + c.m_strMethod + " " + c.m_strPath);
    std::optional<stHttpPeerRequest> received = Received(c.m_strPath);
    ASSERT_TRUE(received);
    EXPECT_EQ(received->m_strMethod, c.m_strMethod);
    EXPECT_EQ(received->m_strBody, c.m_strBody);
    EXPECT_EQ(Header(*received, "content-type"), c.m_strContentType);
    EXPECT_EQ(Header(*received, "expect"), "<none>");
  }
}

TEST_F(HttpTest, FormPostPercentEncodesFields) {
  RequestPtr pForm = m_client.PostForm(Url("/rpc"), {{"name", "a b&c=d"}, {"\xC3\xBC", "100%+~._-"}, {"empty", ""}},
                                       {{"Authorization", "Bearer tok"}});
  RequestPtr pTyped = m_client.PostForm(Url("/translate"), {{"q", "hi"}},
                                        {{"Content-Type", "application/text"}, {"Authorization", "Bearer tok"}});
  ASSERT_TRUE(RunUntilDone(m_client, {pForm, pTyped}));

  std::optional<stHttpPeerRequest> form = Received("/rpc");
  ASSERT_TRUE(form);
  EXPECT_EQ(form->m_strMethod, "POST");
  EXPECT_EQ(form->m_strBody, "name=a%20b%26c%3Dd&%C3%BC=100%25%2B~._-&empty=");
  EXPECT_EQ(Header(*form, "content-type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(Header(*form, "authorization"), "Bearer tok");

  std::optional<stHttpPeerRequest> typed = Received("/translate");
  ASSERT_TRUE(typed);
  EXPECT_EQ(typed->m_strBody, "q=hi");
  EXPECT_EQ(Header(*typed, "content-type"), "application/text");
}

TEST_F(HttpTest, LargeDownloadReportsProgressAndExactBytes) {
  RequestPtr pRequest = m_client.Get(Url("/big"));
  std::vector<float> progress;
  ASSERT_TRUE(RunUntilDone(m_client, {pRequest}, &progress));

  const std::string expected = BigBody();
  ASSERT_EQ(pRequest->Bytes().size(), expected.size());
  EXPECT_TRUE(std::equal(pRequest->Bytes().begin(), pRequest->Bytes().end(),
                         reinterpret_cast<const uint8_t*>(expected.data())));
  EXPECT_EQ(pRequest->DownloadedBytes(), expected.size());
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_GE(progress.front(), 0.0f);
  EXPECT_EQ(progress.back(), 1.0f);
}

TEST_F(HttpTest, ErrorStatusKeepsTheBodyAndSetsError) {
  RequestPtr pRequest = m_client.Get(Url("/missing"));
  ASSERT_TRUE(RunUntilDone(m_client, {pRequest}));
  EXPECT_EQ(pRequest->Status(), 404);
  EXPECT_NE(pRequest->Error(), "");
  EXPECT_EQ(pRequest->Text(), "missing");
}

TEST(HttpFailureTest, RequestsWithoutAnAnswerFinishWithStatusZeroAndAnError) {
  int nClosedPort = 0;
  {
    HttpPeer peer(&Answer);
    nClosedPort = peer.Port();
  }
  ASSERT_NE(nClosedPort, 0);
  TempFolder folder;
  const std::vector<std::string> urls = {
      "http://127.0.0.1:" + std::to_string(nClosedPort) + "/refused",
      "file://" + folder.Path() + "/missing.txt",
      "ftp://127.0.0.1/not-allowed",
      "not a url",
  };
  net::CurlHttpClient client;
  std::vector<RequestPtr> requests;
  for (const std::string& url : urls) requests.push_back(client.Get(url));
  ASSERT_TRUE(RunUntilDone(client, requests));
  for (size_t i = 0; i < urls.size(); ++i) {
    SCOPED_TRACE(urls[i]);
    EXPECT_EQ(requests[i]->Status(), 0);
    EXPECT_NE(requests[i]->Error(), "");
    EXPECT_EQ(requests[i]->Text(), "");
  }
}

TEST(HttpFileTest, FileUrlReadsTheFile) {
  TempFolder folder;
  const std::string strContent = "packaged\nfile \xE2\x9C\x93";
  ASSERT_TRUE(device::WriteText(folder / "asset.txt", strContent));
  net::CurlHttpClient client;
  RequestPtr pRequest = client.Get("file://" + (folder / "asset.txt"));
  ASSERT_TRUE(RunUntilDone(client, {pRequest}));
  EXPECT_EQ(pRequest->Status(), 200);
  EXPECT_EQ(pRequest->Error(), "");
  EXPECT_EQ(pRequest->Text(), strContent);
  EXPECT_EQ(pRequest->DownloadProgress(), 1.0f);
}

TEST(HttpLifetimeTest, ClosingTheClientFinishesPendingRequests) {
  auto pClient = std::make_unique<net::CurlHttpClient>();
  HttpPeer peer(&Answer);
  RequestPtr pRequest = pClient->Get("http://127.0.0.1:" + std::to_string(peer.Port()) + "/never-polled");
  EXPECT_FALSE(pRequest->IsDone());
  pClient.reset();
  EXPECT_TRUE(pRequest->IsDone());
  EXPECT_EQ(pRequest->Status(), 0);
  EXPECT_NE(pRequest->Error(), "");
}

}  // namespace
