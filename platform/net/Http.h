#pragma once
// Network layer: HTTP requests started and polled from the main thread.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace net {

class IHttpClient;

// Whether a service address may carry the player's data: https anywhere, plain http only to this
// machine (localhost, 127.0.0.0/8, [::1]).
bool IsAllowedAddress(const std::string& strUrl);

// A text as one query or form value: every byte but the unreserved ones as %XX.
std::string PercentEncode(std::string_view text);

// One request's state, shared between the caller and the client that runs it. Dropping the
// last reference releases it; the client keeps its own while the transfer runs.
class HttpRequest {
 public:
  bool IsDone() const { return m_bDone; }
  // The answer's status code; 0 while running and when no answer came. Successful file://
  // reads report 200. A status of 400 or more also sets Error() but keeps the body.
  long Status() const { return m_lStatus; }
  const std::string& Text() const { return m_strText; }
  std::span<const uint8_t> Bytes() const {
    return {reinterpret_cast<const uint8_t*>(m_strText.data()), m_strText.size()};
  }
  // Empty on success.
  const std::string& Error() const { return m_strError; }
  // 0..1 while the length is known, 1 once answered.
  float DownloadProgress() const;
  uint64_t DownloadedBytes() const { return m_uDownloaded; }

 private:
  friend class IHttpClient;

  std::string m_strText;
  std::string m_strError;
  uint64_t m_uDownloaded = 0;
  uint64_t m_uExpected = 0;  // 0 = length not known
  long m_lStatus = 0;
  bool m_bDone = false;
};

struct stHttpHeader {
  std::string m_strName;
  std::string m_strValue;
};

class IHttpClient {
 public:
  virtual ~IHttpClient() = default;

  virtual std::shared_ptr<HttpRequest> Get(std::string url, std::vector<stHttpHeader> headers = {}) = 0;
  virtual std::shared_ptr<HttpRequest> Put(std::string url, std::string body,
                                           std::vector<stHttpHeader> headers = {}) = 0;
  // Sends the fields as "application/x-www-form-urlencoded" unless a header names another type.
  virtual std::shared_ptr<HttpRequest> PostForm(std::string url,
                                                std::vector<std::pair<std::string, std::string>> fields,
                                                std::vector<stHttpHeader> headers = {}) = 0;
  virtual std::shared_ptr<HttpRequest> Post(std::string url, std::string body,
                                            std::vector<stHttpHeader> headers = {}) = 0;

  // Advances every transfer as far as it can go without blocking.
  virtual void Poll() = 0;
  // Blocks up to timeoutMs until a transfer has something to do; true if one has. For tests
  // and tools; the game polls once per frame instead.
  virtual bool WaitForActivity(int timeoutMs) = 0;

 protected:
  // The only writers of a request's state, for every client implementation.
  static void AppendBody(HttpRequest& request, const char* data, size_t size);
  static void SetExpectedBytes(HttpRequest& request, uint64_t total) { request.m_uExpected = total; }
  // A status of 0 means no answer: the body is dropped and error must say why.
  static void Finish(HttpRequest& request, long status, std::string error);
};

// libcurl's multi interface on the caller's thread. Certificates are checked the standard way;
// a connect gives up after 10 s and a transfer that stalls for 30 s fails.
class CurlHttpClient final : public IHttpClient {
 public:
  CurlHttpClient();
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  std::shared_ptr<HttpRequest> Get(std::string url, std::vector<stHttpHeader> headers = {}) override;
  std::shared_ptr<HttpRequest> Put(std::string url, std::string body, std::vector<stHttpHeader> headers = {}) override;
  std::shared_ptr<HttpRequest> PostForm(std::string url, std::vector<std::pair<std::string, std::string>> fields,
                                        std::vector<stHttpHeader> headers = {}) override;
  std::shared_ptr<HttpRequest> Post(std::string url, std::string body, std::vector<stHttpHeader> headers = {}) override;
  void Poll() override;
  bool WaitForActivity(int timeoutMs) override;

 private:
  struct stTransfer;

  enum class eMethod { eGet, ePost, ePut };

  std::shared_ptr<HttpRequest> Start(std::string url, eMethod method, std::string body,
                                     const std::vector<stHttpHeader>& headers, const char* defaultContentType);
  void Complete(stTransfer& transfer, int curlCode);
  static size_t OnData(char* data, size_t size, size_t count, void* user);

  void* m_pMulti = nullptr;  // CURLM*, opaque so that callers need no curl headers
  std::vector<std::unique_ptr<stTransfer>> m_vTransfers;
};

}  // namespace net
