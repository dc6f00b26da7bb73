#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/Http.h"

// HTTP through which a frame can wait for every request made so far to finish, so that when an
// answer arrives depends on the frames alone and not on how fast the machine serves it.
class SettlingHttp : public net::IHttpClient {
 public:
  explicit SettlingHttp(std::unique_ptr<net::IHttpClient> pInner) : m_pInner(std::move(pInner)) {}
  std::shared_ptr<net::HttpRequest> Get(std::string url, std::vector<net::stHttpHeader> headers) override {
    return Track(m_pInner->Get(std::move(url), std::move(headers)));
  }
  std::shared_ptr<net::HttpRequest> Put(std::string url, std::string body,
                                        std::vector<net::stHttpHeader> headers) override {
    return Track(m_pInner->Put(std::move(url), std::move(body), std::move(headers)));
  }
  std::shared_ptr<net::HttpRequest> PostForm(std::string url, std::vector<std::pair<std::string, std::string>> fields,
                                             std::vector<net::stHttpHeader> headers) override {
    return Track(m_pInner->PostForm(std::move(url), std::move(fields), std::move(headers)));
  }
  std::shared_ptr<net::HttpRequest> Post(std::string url, std::string body,
                                         std::vector<net::stHttpHeader> headers) override {
    return Track(m_pInner->Post(std::move(url), std::move(body), std::move(headers)));
  }
  void Poll() override { m_pInner->Poll(); }
  bool WaitForActivity(int timeoutMs) override { return m_pInner->WaitForActivity(timeoutMs); }

  // False when a request was still open after the timeout.
  bool Settle(std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
      m_pInner->Poll();
      std::erase_if(m_listOpen, [](const std::weak_ptr<net::HttpRequest>& pWeak) {
        const std::shared_ptr<net::HttpRequest> pRequest = pWeak.lock();
        return !pRequest || pRequest->IsDone();
      });
      if (m_listOpen.empty()) return true;
      if (std::chrono::steady_clock::now() > deadline) return false;
      m_pInner->WaitForActivity(10);
    }
  }

 private:
  std::shared_ptr<net::HttpRequest> Track(std::shared_ptr<net::HttpRequest> pRequest) {
    if (pRequest && !pRequest->IsDone()) m_listOpen.push_back(pRequest);
    return pRequest;
  }
  std::unique_ptr<net::IHttpClient> m_pInner;
  std::vector<std::weak_ptr<net::HttpRequest>> m_listOpen;
};
