/*
 * Keeps each request in a list and hands the caller a shared handle to it, without any network
 * traffic. The verbs all end in Record, and a request stays open until the test passes its index
 * to Answer, which fills in the same object the caller holds.
 */
#pragma once
// An HTTP client that records what was asked and answers only when the test says so.

#include <memory>
#include <string>
#include <vector>

#include "platform/net/Http.h"

class FakeHttpClient : public net::IHttpClient {
 public:
  struct stSent {
    std::string m_strMethod;
    std::string m_strUrl;
    std::vector<net::stHttpHeader> m_listHeaders;
    std::string m_strBody;
    std::shared_ptr<net::HttpRequest> m_request;
  };

  std::shared_ptr<net::HttpRequest> Get(std::string url, std::vector<net::stHttpHeader> headers = {}) override {
    return Record("GET", std::move(url), std::move(headers), {});
  }
  std::shared_ptr<net::HttpRequest> Put(std::string url, std::string body,
                                        std::vector<net::stHttpHeader> headers = {}) override {
    return Record("PUT", std::move(url), std::move(headers), std::move(body));
  }
  std::shared_ptr<net::HttpRequest> PostForm(std::string url, std::vector<std::pair<std::string, std::string>> fields,
                                             std::vector<net::stHttpHeader> headers = {}) override {
    std::string strBody;
    // Fields are joined in the given order and written as they are, with no percent-encoding: a=1
    // and b=2 become "a=1&b=2".
    for (const auto& [k, v] : fields) strBody += (strBody.empty() ? "" : "&") + k + "=" + v;
    return Record("POST", std::move(url), std::move(headers), std::move(strBody));
  }
  std::shared_ptr<net::HttpRequest> Post(std::string url, std::string body,
                                         std::vector<net::stHttpHeader> headers = {}) override {
    return Record("POST", std::move(url), std::move(headers), std::move(body));
  }
  // Does nothing, so code that polls in a loop sees no progress until the test calls Answer.
  void Poll() override {}
  bool WaitForActivity(int) override { return false; }

  // Completes request nIndex; status 0 means the transfer failed.
  void Answer(size_t nIndex, long lStatus, const std::string& strBody) {
    // The index counts requests from 0 in sending order; at() throws std::out_of_range for one
    // that was never sent.
    net::HttpRequest& request = *m_listSent.at(nIndex).m_request;
    // The body goes in before Finish, so it is there once the request counts as done. With status
    // 0 strBody is ignored.
    if (lStatus != 0) AppendBody(request, strBody.data(), strBody.size());
    Finish(request, lStatus, lStatus == 0 ? "failed" : "");
  }

  std::vector<stSent> m_listSent;

 private:
  std::shared_ptr<net::HttpRequest> Record(std::string strMethod, std::string strUrl,
                                           std::vector<net::stHttpHeader> headers, std::string strBody) {
    auto request = std::make_shared<net::HttpRequest>();
    // The request is copied into the entry, not moved, because the caller receives it too.
    m_listSent.push_back({std::move(strMethod), std::move(strUrl), std::move(headers), std::move(strBody), request});
    return request;
  }
};
