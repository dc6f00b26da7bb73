/*
 * Carries the client's binary frames over HTTP form posts, one request in flight at a time. Send
 * only queues a prepared request; UpdateMe starts the front one and on later calls polls it until
 * it is done. A good answer is Base64 text whose last decoded byte is the message type, and it
 * goes out through OnMessage. A failure either drops that one request through OnRequestDropped or
 * puts the whole transport on hold, after which UpdateMe does nothing.
 */
#include "account/rpc/HttpRequest.h"

#include <cctype>
#include <cstdio>

#include "core/VornaGlobal.h"
#include "core/ui/UIManager.h"
#include "platform/Services.h"
#include "platform/device/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/net/Http.h"
#include "platform/text/Base64.h"

namespace rpc {

HttpRequest::HttpRequest() {
  m_dicBindingRoute = {{MessageType::OpenConnection, "rpc_open_connection"},
                       {MessageType::VerifySigned, "rpc_verify_signed"},
                       {MessageType::Request, "rpc_call"}};
}

void HttpRequest::Start(const std::string& strAddress, int nPort) {
  m_strServerUrl = strAddress + ":" + std::to_string(nPort) + "/";
  engine::Log("On Server Start");
  // No connection is opened here; the event fires inside this call, so listeners have to be added
  // before Start. ClientNetwork reacts by queueing the handshake, which needs the URL set above.
  OnServerConnected.Invoke();
}

std::string HttpRequest::EscapeDataString(const std::string& strText) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string strOut;
  strOut.reserve(strText.size());
  for (const char c : strText) {
    // The unsigned cast keeps bytes above 127 valid for isalnum and as table indexes. A plus sign
    // is 0x2B, so its halves 2 and 11 give %2B.
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || c == '-' || c == '.' || c == '_' || c == '~') {
      strOut.push_back(c);
    } else {
      strOut.push_back('%');
      strOut.push_back(kHex[u >> 4]);
      strOut.push_back(kHex[u & 15]);
    }
  }
  return strOut;
}

bool HttpRequest::IsAllowedAddress(const std::string& strUrl) { return net::IsAllowedAddress(strUrl); }

void HttpRequest::Send(int32_t nAck, const std::string& data, MessageType messageType) {
  const auto it = m_dicBindingRoute.find(messageType);
  if (it == m_dicBindingRoute.end()) {
    engine::Log(std::string("Request Error: no route for ") + ToString(messageType));
    return;
  }
  const std::string strTicks = std::to_string(engine::Engine::Instance().UtcNowTicks());
  stPrepared request;
  request.m_strUrl = m_strServerUrl + it->second;
  // The form encoding escapes "Data" once more, so each of its percent signs travels as %25.
  request.m_listFields = {{"Time", strTicks},
                          {"Data", EscapeDataString(text::Base64Encode(data))},
                          {"Sign", std::to_string(engine::Engine::Instance().UtcNowTicks())}};
  // The ClientID is the one known when the request is queued, empty until the first answer has
  // been read.
  request.m_listHeaders = {{"Version", platform::Services::Device().AppVersion()}, {"ClientID", m_strClientID}};
  request.m_nAck = nAck;
  m_listRequestQueue.push_back(std::move(request));
}

void HttpRequest::Hold(const char* szText) {
  VornaGlobal::isMaintenance = true;
  engine::Engine::Instance().SetTimeScale(0);
  UIManager::Instance()->OpenMessageBox("ERROR", szText, eMessageBoxType::OK, &device::Application::Quit, nullptr,
                                        eUIType::Pf_Ui_Priority_2, "", "");
  m_bIsHold = true;
}

void HttpRequest::Drop(int32_t nAck, const std::string& strReason) { OnRequestDropped.Invoke(nAck, strReason); }

void HttpRequest::UpdateMe() {
  if (m_bIsHold) return;
  if (!m_currentRequest) {
    if (m_listRequestQueue.empty()) return;
    m_currentRequest = std::move(m_listRequestQueue.front());
    m_listRequestQueue.pop_front();
    stPrepared& request = *m_currentRequest;
    engine::Log("SendRequest:[" + request.m_strUrl + "]");
    // A refused address leaves m_request null; the next UpdateMe then sees status 0 and takes the
    // ordinary failure path.
    if (IsAllowedAddress(request.m_strUrl)) {
      request.m_request =
          platform::Services::Http().PostForm(request.m_strUrl, request.m_listFields, request.m_listHeaders);
    }
    return;
  }
  if (m_currentRequest->m_request && !m_currentRequest->m_request->IsDone()) return;

  // Copied out first, because the request is reset before the handlers run.
  const int32_t nAck = m_currentRequest->m_nAck;
  const long lStatus = m_currentRequest->m_request ? m_currentRequest->m_request->Status() : 0;
  std::string strBody = m_currentRequest->m_request ? m_currentRequest->m_request->Text() : std::string();
  // Only the first answer of the process carries the id; one too short to hold it counts as a
  // failed request.
  const bool bNoClientId = lStatus == 200 && m_strClientID.empty() && strBody.size() < kClientIdLength;
  if (lStatus == 200 && !bNoClientId) {
    // A 200 answer that gets here restarts the count, so only failures in a row add up.
    m_nFailedCount = 0;
    m_currentRequest.reset();
    if (m_strClientID.empty()) {
      m_strClientID = strBody.substr(0, kClientIdLength);
      strBody.erase(0, kClientIdLength);
    }
    std::string bytes;
    if (!text::Base64Decode(strBody, bytes) || bytes.empty()) {
      engine::Log("Request Error: the answer is not a frame");
      return Drop(nAck, "the answer is not a frame");
    }
    // A decoded answer of 17 bytes is a 16-byte payload followed by its type byte.
    const auto type = static_cast<MessageType>(static_cast<uint8_t>(bytes.back()));
    bytes.pop_back();
    // Set only while the handlers run, so that one that cannot read the payload can learn which
    // request it belongs to; 0 means none.
    m_nAnsweredAck = nAck;
    OnMessage.Invoke(type, bytes);
    m_nAnsweredAck = 0;
    return;
  }
  if (lStatus == 500) {
    Hold(kMaintenanceText);
    engine::Log("Request Error: Code " + std::to_string(lStatus) + " Response=" + strBody);
    return;
  }
  // The failed request is dropped, not sent again. With a limit of 3, for example, the first three
  // failures in a row are dropped and the fourth holds the transport.
  if (m_nFailedCount < m_nTotalFailed) {
    ++m_nFailedCount;
    engine::Log("[" + std::to_string(m_nFailedCount) + "/" + std::to_string(m_nTotalFailed) + "]Request Error: Code " +
                std::to_string(lStatus) + " Response=" + strBody);
    m_currentRequest.reset();
    return Drop(nAck, "Request Error: Code " + std::to_string(lStatus));
  }
  Hold(kConnectionText);
}

}  // namespace rpc
