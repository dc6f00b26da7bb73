#include "platform/net/Http.h"

#include <curl/curl.h>
#include <strings.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <string_view>

#include "platform/engine/Log.h"

namespace net {

bool IsAllowedAddress(const std::string& strUrl) {
  std::string strLower = strUrl;
  for (char& c : strLower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (strLower.rfind("https://", 0) == 0) return true;
  constexpr std::string_view kPlain = "http://";
  if (strLower.rfind(kPlain, 0) != 0) return false;
  std::string_view host = std::string_view(strLower).substr(kPlain.size());
  host = host.substr(0, host.find_first_of("/?#"));
  if (const size_t nAt = host.rfind('@'); nAt != std::string_view::npos) host.remove_prefix(nAt + 1);
  if (host.rfind("[::1]", 0) == 0) return host.size() == 5 || host[5] == ':';
  host = host.substr(0, host.find(':'));
  if (host == "localhost") return true;
  // 127.0.0.0/8, written as four decimal parts.
  if (host.rfind("127.", 0) != 0) return false;
  int nParts = 2;
  bool bDigit = false;
  for (const char c : host.substr(4)) {
    if (c == '.') {
      if (!bDigit) return false;
      ++nParts;
      bDigit = false;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      bDigit = true;
    } else {
      return false;
    }
  }
  return nParts == 4 && bDigit;
}

// ---- HttpRequest and the writer side every client shares ----

float HttpRequest::DownloadProgress() const {
  if (m_bDone && m_lStatus != 0) return 1.0f;
  if (m_uExpected == 0) return 0.0f;
  return std::min(1.0f, static_cast<float>(static_cast<double>(m_uDownloaded) / static_cast<double>(m_uExpected)));
}

void IHttpClient::AppendBody(HttpRequest& request, const char* data, size_t size) {
  request.m_strText.append(data, size);
  request.m_uDownloaded += size;
}

void IHttpClient::Finish(HttpRequest& request, long status, std::string error) {
  request.m_lStatus = status;
  request.m_strError = std::move(error);
  if (status == 0) request.m_strText.clear();
  request.m_bDone = true;
}

// ---- CurlHttpClient ----

namespace {

constexpr long kConnectTimeoutMs = 10000;
constexpr long kLowSpeedBytesPerSecond = 1;
constexpr long kLowSpeedSeconds = 30;

bool CurlReady() {
  static std::once_flag s_once;
  static bool s_bReady = false;
  std::call_once(s_once, [] { s_bReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
  return s_bReady;
}

}  // namespace

std::string PercentEncode(std::string_view text) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    auto b = static_cast<unsigned char>(c);
    if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' || b == '.' ||
        b == '_' || b == '~') {
      out.push_back(c);
    } else {
      out.push_back('%');
      out.push_back(kDigits[b >> 4]);
      out.push_back(kDigits[b & 0x0F]);
    }
  }
  return out;
}

namespace {

std::string FormUrlEncode(const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string body;
  for (const auto& [name, value] : fields) {
    if (!body.empty()) body.push_back('&');
    body += PercentEncode(name);
    body.push_back('=');
    body += PercentEncode(value);
  }
  return body;
}

bool HasHeader(const std::vector<stHttpHeader>& headers, const char* name) {
  return std::any_of(headers.begin(), headers.end(),
                     [name](const stHttpHeader& h) { return ::strcasecmp(h.m_strName.c_str(), name) == 0; });
}

}  // namespace

struct CurlHttpClient::stTransfer {
  CURL* m_pEasy = nullptr;
  curl_slist* m_pHeaders = nullptr;
  std::shared_ptr<HttpRequest> m_pRequest;
  std::string m_strBody;  // curl reads the upload from here, so it lives as long as the transfer
  char m_szError[CURL_ERROR_SIZE] = {};
  bool m_bLengthKnown = false;

  ~stTransfer() {
    if (m_pEasy) curl_easy_cleanup(m_pEasy);
    curl_slist_free_all(m_pHeaders);
  }
};

CurlHttpClient::CurlHttpClient() {
  if (CurlReady()) m_pMulti = curl_multi_init();
  if (!m_pMulti) engine::Log("http: libcurl could not be initialised; every request will fail");
}

CurlHttpClient::~CurlHttpClient() {
  for (auto& pTransfer : m_vTransfers) {
    curl_multi_remove_handle(m_pMulti, pTransfer->m_pEasy);
    // Callers may still hold the request and poll it; it must not stay pending forever.
    Finish(*pTransfer->m_pRequest, 0, "cancelled: the HTTP client was closed");
  }
  m_vTransfers.clear();
  if (m_pMulti) curl_multi_cleanup(m_pMulti);
}

std::shared_ptr<HttpRequest> CurlHttpClient::Get(std::string url, std::vector<stHttpHeader> headers) {
  return Start(std::move(url), eMethod::eGet, {}, headers, nullptr);
}

std::shared_ptr<HttpRequest> CurlHttpClient::Put(std::string url, std::string body, std::vector<stHttpHeader> headers) {
  return Start(std::move(url), eMethod::ePut, std::move(body), headers, "application/octet-stream");
}

std::shared_ptr<HttpRequest> CurlHttpClient::PostForm(std::string url,
                                                      std::vector<std::pair<std::string, std::string>> fields,
                                                      std::vector<stHttpHeader> headers) {
  return Start(std::move(url), eMethod::ePost, FormUrlEncode(fields), headers, "application/x-www-form-urlencoded");
}

std::shared_ptr<HttpRequest> CurlHttpClient::Post(std::string url, std::string body,
                                                  std::vector<stHttpHeader> headers) {
  return Start(std::move(url), eMethod::ePost, std::move(body), headers, "application/octet-stream");
}

std::shared_ptr<HttpRequest> CurlHttpClient::Start(std::string url, eMethod method, std::string body,
                                                   const std::vector<stHttpHeader>& headers,
                                                   const char* defaultContentType) {
  auto pRequest = std::make_shared<HttpRequest>();
  auto pTransfer = std::make_unique<stTransfer>();
  pTransfer->m_pRequest = pRequest;
  pTransfer->m_strBody = std::move(body);
  if (m_pMulti) pTransfer->m_pEasy = curl_easy_init();
  if (!pTransfer->m_pEasy) {
    Finish(*pRequest, 0, "the HTTP client is not available");
    return pRequest;
  }

  CURL* pEasy = pTransfer->m_pEasy;
  curl_easy_setopt(pEasy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(pEasy, CURLOPT_PRIVATE, pTransfer.get());
  curl_easy_setopt(pEasy, CURLOPT_WRITEFUNCTION, &CurlHttpClient::OnData);
  curl_easy_setopt(pEasy, CURLOPT_WRITEDATA, pTransfer.get());
  curl_easy_setopt(pEasy, CURLOPT_ERRORBUFFER, pTransfer->m_szError);
  curl_easy_setopt(pEasy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(pEasy, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
  curl_easy_setopt(pEasy, CURLOPT_LOW_SPEED_LIMIT, kLowSpeedBytesPerSecond);
  curl_easy_setopt(pEasy, CURLOPT_LOW_SPEED_TIME, kLowSpeedSeconds);
  curl_easy_setopt(pEasy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(pEasy, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(pEasy, CURLOPT_PROTOCOLS_STR, "http,https,file");
  // A server's redirect must never reach into local files.
  curl_easy_setopt(pEasy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");

  curl_slist* pHeaders = nullptr;
  auto add = [&pHeaders](const std::string& line) {
    if (curl_slist* pNext = curl_slist_append(pHeaders, line.c_str())) pHeaders = pNext;
  };
  for (const stHttpHeader& header : headers) {
    // "Name;" is curl's spelling for a header with an empty value ("Name:" would remove it).
    add(header.m_strValue.empty() ? header.m_strName + ";" : header.m_strName + ": " + header.m_strValue);
  }
  if (method != eMethod::eGet) {
    curl_easy_setopt(pEasy, CURLOPT_POSTFIELDS, pTransfer->m_strBody.data());
    curl_easy_setopt(pEasy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(pTransfer->m_strBody.size()));
    if (method == eMethod::ePut) curl_easy_setopt(pEasy, CURLOPT_CUSTOMREQUEST, "PUT");
    if (defaultContentType && !HasHeader(headers, "Content-Type"))
      add(std::string("Content-Type: ") + defaultContentType);
    // Our servers do not answer "100 Continue"; waiting for it would only add a delay.
    if (!HasHeader(headers, "Expect")) add("Expect:");
  }
  pTransfer->m_pHeaders = pHeaders;
  curl_easy_setopt(pEasy, CURLOPT_HTTPHEADER, pHeaders);

  if (curl_multi_add_handle(m_pMulti, pEasy) != CURLM_OK) {
    Finish(*pRequest, 0, "the HTTP request could not be started");
    return pRequest;
  }
  m_vTransfers.push_back(std::move(pTransfer));
  return pRequest;
}

size_t CurlHttpClient::OnData(char* data, size_t size, size_t count, void* user) {
  auto* pTransfer = static_cast<stTransfer*>(user);
  if (!pTransfer->m_bLengthKnown) {
    curl_off_t nLength = -1;
    if (curl_easy_getinfo(pTransfer->m_pEasy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &nLength) == CURLE_OK &&
        nLength > 0) {
      SetExpectedBytes(*pTransfer->m_pRequest, static_cast<uint64_t>(nLength));
      pTransfer->m_bLengthKnown = true;
    }
  }
  AppendBody(*pTransfer->m_pRequest, data, size * count);
  return size * count;
}

void CurlHttpClient::Poll() {
  if (!m_pMulti || m_vTransfers.empty()) return;
  int nRunning = 0;
  curl_multi_perform(m_pMulti, &nRunning);
  int nLeft = 0;
  while (CURLMsg* pMessage = curl_multi_info_read(m_pMulti, &nLeft)) {
    if (pMessage->msg != CURLMSG_DONE) continue;
    CURL* pEasy = pMessage->easy_handle;
    CURLcode code = pMessage->data.result;
    char* pPrivate = nullptr;
    curl_easy_getinfo(pEasy, CURLINFO_PRIVATE, &pPrivate);
    Complete(*reinterpret_cast<stTransfer*>(pPrivate), code);
  }
}

void CurlHttpClient::Complete(stTransfer& transfer, int curlCode) {
  auto code = static_cast<CURLcode>(curlCode);
  if (code == CURLE_OK) {
    long lStatus = 0;
    curl_easy_getinfo(transfer.m_pEasy, CURLINFO_RESPONSE_CODE, &lStatus);
    if (lStatus == 0) lStatus = 200;  // file:// has no status line
    Finish(*transfer.m_pRequest, lStatus, lStatus >= 400 ? "HTTP status " + std::to_string(lStatus) : std::string());
  } else {
    Finish(*transfer.m_pRequest, 0, transfer.m_szError[0] ? transfer.m_szError : curl_easy_strerror(code));
  }
  curl_multi_remove_handle(m_pMulti, transfer.m_pEasy);
  auto it = std::find_if(m_vTransfers.begin(), m_vTransfers.end(),
                         [&transfer](const std::unique_ptr<stTransfer>& p) { return p.get() == &transfer; });
  if (it != m_vTransfers.end()) m_vTransfers.erase(it);
}

bool CurlHttpClient::WaitForActivity(int timeoutMs) {
  if (!m_pMulti || m_vTransfers.empty()) return false;
  int nActive = 0;
  if (curl_multi_poll(m_pMulti, nullptr, 0, timeoutMs, &nActive) != CURLM_OK) return false;
  return nActive > 0;
}

}  // namespace net
