#pragma once
// The partner service's client over a transport T: the two-step handshake that opens a verified
// session, every call encrypted under the session secret with its completion kept by nonce, and
// the answers handed to those completions or to the fixed handlers of their error codes.
//
// Every completion ends: an answer, or (false, reason, empty value) when the call was made before
// the session was verified, its frame was dropped by the transport, or its answer cannot be read.
// Only the two stops that freeze the game (a held transport, a sign-in on another device) leave
// them waiting. Failures found while sending are reported at the next Update, never inside the
// call that sent.

#include <any>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "account/rpc/ClientTypes.h"
#include "account/rpc/Protocol.h"
#include "account/rpc/SessionCodec.h"
#include "platform/device/RsaKey.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace rpc {

class ClientSession {
 public:
  explicit ClientSession(ClientState eState) : state(eState) {}

  std::string SecretKey;
  std::string id;
  ClientState state;
  std::string ReconnectedToken;

  // The XML public form, "" when there is none.
  std::string ServerPublicKey() const { return m_serverRSA.IsValid() ? m_serverRSA.ToXml(false) : std::string(); }
  void ServerPublicKey(const std::string& strXml) {
    device::RsaKey key;
    if (device::RsaKey::FromXml(strXml, key) == device::eCryptoResult::Ok) m_serverRSA = key;
  }
  std::string PublicKey() const { return codec::DevicePublicKey(); }
  std::string PrivateKey() const { return codec::DevicePrivateKey(); }
  const device::RsaKey& ServerRSA() const { return m_serverRSA; }

 private:
  device::RsaKey m_serverRSA;
};

// The error codes the client answers itself instead of the completion.
class NetworkResponseHandler {
 public:
  static constexpr const char* kDeviceSwitchText =
      "User was signed in, but is no longer due to switching to another device.";

  // USER_NOT_FOUND: the account was signed in on another device; the game stops here.
  void HandleItemNotFound(const stResponse& response);
  void ForceClose(const std::string& strReason);
};

// The verification text the client expects; one deployment setting shared with the service.
const std::string& VerificationText();

template <class T>
class ClientNetwork {
 public:
  static constexpr const char* kNotReady = "Server is not ready!";

  ClientNetwork() {
    _responseHandler[NetworkResponseErrorCode::USER_NOT_FOUND] = [this](const stResponse& response) {
      _networkResponseHandler.HandleItemNotFound(response);
    };
  }
  ClientNetwork(const ClientNetwork&) = delete;
  ClientNetwork& operator=(const ClientNetwork&) = delete;

  bool IsAvoidLoading = false;

  void SetData(const std::string& strAddress, int nPort) {
    _client = std::make_unique<T>();
    engine::Log("Connect Server: " + strAddress + ":" + std::to_string(nPort));
    _client->OnMessage.Add([this](MessageType type, const std::string& payload) { OnMessage(type, payload); });
    _client->OnServerClose.Add([this] { OnServerClose(); });
    _client->OnServerConnected.Add([this] { OnServerConnected(); });
    _client->OnServerError.Add([this](const stProtocolError& error) { OnServerError(error); });
    if constexpr (requires(T & t) { t.OnRequestDropped; }) {
      _client->OnRequestDropped.Add([this](int32_t nAck, const std::string& strReason) { OnDropped(nAck, strReason); });
    }
    _client->Start(strAddress, nPort);
  }

  T* Transport() const { return _client.get(); }
  const ClientSession* Session() const { return _clientSession.get(); }
  bool IsClientReady() const { return _clientSession && _clientSession->state == ClientState::Verified; }

  static int32_t RaiseAck() {
    (void)&s_resetHook;  // a template's static is made only where it is used
    return ++s_nCurrAckCounter;
  }
  static int32_t GetAck() { return s_nCurrAckCounter; }

  // The per-frame step: first the failures found while sending, then the transport.
  void Update() {
    while (!m_listDeferred.empty()) {
      auto fn = std::move(m_listDeferred.front());
      m_listDeferred.pop_front();
      fn();
    }
    if constexpr (requires(T & t) { t.UpdateMe(); }) {
      if (_client) _client->UpdateMe();
    }
  }

  // Without a completion: Ack stays 0 and nothing is kept.
  void Execute(stRequest request) { Send(std::move(request), nullptr); }
  template <class R>
  void Execute(stRequest request, std::function<void(bool, const std::string&, R)> completion) {
    Send(std::move(request), completion ? std::make_unique<ActionCallback<R>>(std::move(completion)) : nullptr);
  }

  bool PutCallback(const std::string& strNonce, std::unique_ptr<IActionCallback> callback) {
    return dictCallbackMessage.emplace(strNonce, std::move(callback)).second;
  }
  std::unique_ptr<IActionCallback> PopCallback(const std::string& strNonce) {
    const auto it = dictCallbackMessage.find(strNonce);
    if (it == dictCallbackMessage.end()) return nullptr;
    auto callback = std::move(it->second);
    dictCallbackMessage.erase(it);
    for (auto itAck = m_dicAckNonce.begin(); itAck != m_dicAckNonce.end(); ++itAck) {
      if (itAck->second == strNonce) {
        m_dicAckNonce.erase(itAck);
        break;
      }
    }
    return callback;
  }
  size_t PendingCount() const { return dictCallbackMessage.size(); }

  void Ping(std::function<void(bool, const std::string&, int64_t)> completion) {
    if (!IsClientReady()) {
      engine::Log(kNotReady);
      if (completion) completion(false, kNotReady, -10000);
      return;
    }
    PingMessage message;
    message.Nonce = codec::RandomString(32);
    message.Ticks = engine::Engine::Instance().UtcNowTicks();
    _client->Ping(message);
    if (completion) dictCallbackPing[*message.Nonce] = std::move(completion);
  }

  void OnServerConnected() {
    _clientSession = std::make_unique<ClientSession>(ClientState::Connected);
    stHandShake message;
    message.m_strPublicKey = _clientSession->PublicKey();
    message.m_nAck = RaiseAck();
    message.m_strNonce = codec::RandomString(32);
    const std::string bytes = codec::EncodeHandShake(message);
    _client->Send(message.m_nAck, bytes, MessageType::OpenConnection);
    engine::Log("OnServerConnected");
  }

  void OnMessage(MessageType type, const std::string& payload) {
    engine::Log("OnMsg:[" + std::string(ToString(type)) + "] " + std::to_string(payload.size()) + " - " +
                ToString(_clientSession ? _clientSession->state : ClientState::None));
    if (!_clientSession) return;
    switch (type) {
      case MessageType::OpenConnection:
        return OnOpenConnection(payload);
      case MessageType::VerifySigned:
        return OnVerifySigned(payload);
      case MessageType::Response:
        return OnResponse(payload);
      case MessageType::Pong:
        return OnPong(payload);
      default:
        engine::Log("Message Wrong Type");
    }
  }

  void OnServerClose() { engine::Log("OnServerClose"); }
  void OnServerError(const stProtocolError& error) { engine::Log("OnServerError:" + error.m_strMessage); }
  void CloseClient() {}

 private:
  void OnOpenConnection(const std::string& payload) {
    const auto plain = codec::RsaDecrypt(payload, _clientSession->PrivateKey());
    const auto answer = plain ? codec::DecodeHandShake(*plain) : std::nullopt;
    if (!answer) {
      engine::Log("Error: the handshake answer does not decrypt or decode");
      return;
    }
    _clientSession->ServerPublicKey(answer->m_strPublicKey.value_or(""));
    _clientSession->SecretKey = answer->m_strSecretKey.value_or("");
    stHandShake message;
    message.m_strRandomMessage = answer->m_strRandomMessage;
    message.m_nAck = RaiseAck();
    message.m_strNonce = codec::RandomString(32);
    _clientSession->state = ClientState::Handshaked;
    _client->Send(message.m_nAck, codec::AesEncrypt(codec::EncodeHandShake(message), _clientSession->SecretKey),
                  MessageType::VerifySigned);
  }

  void OnVerifySigned(const std::string& payload) {
    const auto plain = codec::AesDecrypt(payload, _clientSession->SecretKey);
    const auto answer = plain ? codec::DecodeHandShake(*plain) : std::nullopt;
    if (answer && answer->m_strRandomMessage == VerificationText()) _clientSession->state = ClientState::Verified;
  }

  void OnResponse(const std::string& payload) {
    if (_clientSession->state != ClientState::Verified) {
      engine::Log("Recv Wrong Message");
      return;
    }
    const auto plain = codec::AesDecrypt(payload, _clientSession->SecretKey);
    const auto response = plain ? codec::DecodeResponse(*plain) : std::nullopt;
    if (!response) {
      engine::Log("Error: the answer does not decrypt or decode");
      // One frame is in flight at a time, so the answer belongs to the frame the transport names.
      return FailAnswered("The answer could not be read");
    }
    AckMessage ack;
    ack.Nonce = response->m_strNonce;
    ack.Ack = response->m_nAck;
    _client->SendAck(ack);
    std::unique_ptr<IActionCallback> callback = PopCallback(response->m_strNonce);
    engine::Log(std::string(response->m_bSuccess ? "<color=green>" : "<color=red>") + "[" +
                (response->m_bSuccess ? "True" : "False") + "] Recv: " + response->m_strPhrase + " - " +
                response->m_strResultType + "</color>");
    if (!callback) return;
    if (response->m_bSuccess) {
      std::any result;
      if (response->m_result && !response->m_result->empty()) {
        const ResultDecoder* pDecoder = ResultTypes::Find(response->m_strResultType);
        if (!pDecoder || !(*pDecoder)(*response->m_result, result)) {
          engine::Log("Error: the result " + response->m_strResultType + " cannot be read");
          return callback->Fail("The answer's result could not be read");
        }
      }
      if (!callback->Invoke(true, response->m_strPhrase, result)) {
        engine::Log("Error: the result " + response->m_strResultType + " is not of the completion's type");
        callback->Fail("The answer's result is of another type");
      }
      return;
    }
    if (const auto it = _responseHandler.find(response->m_nCode); it != _responseHandler.end()) {
      return it->second(*response);
    }
    callback->Fail(response->m_strPhrase);
  }

  void OnPong(const std::string& payload) {
    const auto pong = codec::DecodePong(payload);
    if (!pong) return;
    const auto it = dictCallbackPing.find(pong->m_strNonce);
    if (it == dictCallbackPing.end()) return;
    auto completion = std::move(it->second);
    dictCallbackPing.erase(it);
    completion(true, "ping", engine::Engine::Instance().UtcNowTicks() - pong->m_lTicks);
  }

  void Send(stRequest request, std::unique_ptr<IActionCallback> callback) {
    if (!IsClientReady()) {
      engine::Log(kNotReady);
      if (callback) {
        std::shared_ptr<IActionCallback> pending(std::move(callback));
        m_listDeferred.emplace_back([pending] { pending->Fail(kNotReady); });
      }
      return;
    }
    IsAvoidLoading = false;
    if (callback) {
      request.m_nAck = RaiseAck();
      if (PutCallback(request.m_strNonce, std::move(callback))) m_dicAckNonce[request.m_nAck] = request.m_strNonce;
    }
    _client->Send(request.m_nAck, codec::AesEncrypt(codec::EncodeRequest(request), _clientSession->SecretKey),
                  MessageType::Request);
  }

  void FailNonceOf(int32_t nAck, const std::string& strReason) {
    const auto it = m_dicAckNonce.find(nAck);
    if (nAck == 0 || it == m_dicAckNonce.end()) return;
    if (auto callback = PopCallback(it->second)) callback->Fail(strReason);
  }
  void FailAnswered(const std::string& strReason) {
    if constexpr (requires(T & t) { t.AnsweredAck(); }) FailNonceOf(_client->AnsweredAck(), strReason);
  }
  void OnDropped(int32_t nAck, const std::string& strReason) { FailNonceOf(nAck, strReason); }

  static inline int32_t s_nCurrAckCounter = 0;
  static inline const engine::ResetHook s_resetHook{[] { s_nCurrAckCounter = 0; }};

  std::unique_ptr<T> _client;
  std::unique_ptr<ClientSession> _clientSession;
  std::map<std::string, std::unique_ptr<IActionCallback>> dictCallbackMessage;
  std::map<std::string, std::function<void(bool, const std::string&, int64_t)>> dictCallbackPing;
  // The ack of each kept completion's frame, which is how the transport names a frame it dropped.
  std::map<int32_t, std::string> m_dicAckNonce;
  std::deque<std::function<void()>> m_listDeferred;
  NetworkResponseHandler _networkResponseHandler;
  std::map<int32_t, std::function<void(const stResponse&)>> _responseHandler;
};

}  // namespace rpc
