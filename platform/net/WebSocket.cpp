/*
 * Runs each socket on one io_context thread of its own, to which the calls that act on the
 * connection post their work. ConnectAsync claims the state, then builds a plain or TLS session on
 * that thread. The session goes through resolve, connect, TLS where used and the WebSocket
 * handshake into a read loop, each step started by the callback of the one before. Because that
 * work shares one thread, a session's flags and write queue need no lock. The state is atomic, and
 * the handlers are copied under a mutex and called outside it.
 */
#include "platform/net/WebSocket.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <chrono>
#include <deque>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>

namespace net {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;

namespace {

// The five-digit limit keeps std::stoi from overflowing, as 99999 is the largest value it can see.
// "0" and "65536" fail the range, while "00080" passes.
bool _IsPort(const std::string& strPort) {
  if (strPort.empty() || strPort.size() > 5) return false;
  for (char c : strPort) {
    if (c < '0' || c > '9') return false;
  }
  const int nPort = std::stoi(strPort);
  return nPort >= 1 && nPort <= 65535;
}

// A connect that hangs (an address that swallows packets) gives up instead of waiting forever.
constexpr auto kConnectTimeout = std::chrono::seconds(30);

// Lets the core hold a plain or a TLS session through one pointer. Its calls are made on the
// socket's thread.
class ISession {
 public:
  virtual ~ISession() = default;
  virtual void Start() = 0;
  virtual void Write(std::string strText) = 0;
  virtual void Close() = 0;
  // Drops the connection at once, with no closing handshake and no more events.
  virtual void Abort() = 0;
};

// What the socket's handle and its connections share. The io members are touched only on the
// socket's thread; the state, the handlers and the shutdown flag from any thread.
struct stSocketCore {
  explicit stSocketCore(std::string strUrl) : m_Work(asio::make_work_guard(m_Io)), m_strUrl(std::move(strUrl)) {}

  // Calls one handler from a copy taken under the lock. The lock is released first, so a handler
  // may call SetEvents on its own socket without deadlocking on the mutex. Nothing fires once
  // shutdown has begun.
  template <class F, class... Args>
  void Fire(F stWebSocketEvents::*pEvent, Args&&... args) {
    if (m_bShutdown) return;
    F fnEvent;
    {
      std::lock_guard lock(m_EventLock);
      fnEvent = m_Events.*pEvent;
    }
    if (!fnEvent) return;
    try {
      fnEvent(std::forward<Args>(args)...);
    } catch (...) {
      // A handler's failure stays on the socket's thread and does not end the connection.
    }
  }
  CertificateCheck Check() {
    std::lock_guard lock(m_EventLock);
    return m_fnCheck;
  }
  std::string TrustedFile() {
    std::lock_guard lock(m_EventLock);
    return m_strTrustedFile;
  }

  // Declared first and so destroyed last: the work guard and a session's resolver and socket refer
  // to it.
  asio::io_context m_Io;
  // Keeps run() from returning while no connection has anything pending, so the thread lives on
  // between connects until the destructor resets the guard.
  asio::executor_work_guard<asio::io_context::executor_type> m_Work;
  const std::string m_strUrl;
  std::atomic<eWebSocketState> m_eState{eWebSocketState::CLOSED};
  std::atomic<bool> m_bShutdown{false};
  std::mutex m_EventLock;
  stWebSocketEvents m_Events;
  CertificateCheck m_fnCheck;
  std::string m_strTrustedFile;
  std::shared_ptr<ISession> m_pSession;  // socket thread only
};

// One connection from resolve to end; a reconnect makes a new session. Pending callbacks own it
// through shared_from_this, so it can outlive its place in m_pSession. It ends once, through _Fail
// before it opened or _Ended after, with m_bEnded guarding both.
template <bool bSecure>
class Session final : public ISession, public std::enable_shared_from_this<Session<bSecure>> {
  using Stream = std::conditional_t<bSecure, websocket::stream<beast::ssl_stream<beast::tcp_stream>>,
                                    websocket::stream<beast::tcp_stream>>;

 public:
  Session(stSocketCore& core, stWebSocketAddress address)
      : m_Core(core),
        m_Address(std::move(address)),
        m_Ssl(ssl::context::tls_client),
        m_Resolver(core.m_Io),
        m_Stream(_MakeStream()) {}

  void Start() override {
    // A trusted file that did not load is reported here and not in the constructor, because
    // _SetState works only once m_pSession points to this session.
    if (m_ecTrust) return _Fail(m_ecTrust);
    m_Resolver.async_resolve(
        m_Address.m_strHost, m_Address.m_strPort,
        [self = this->shared_from_this()](beast::error_code ec, tcp::resolver::results_type results) {
          self->_OnResolve(ec, results);
        });
  }

  void Write(std::string strText) override {
    if (m_bEnded || m_bClosing) return;
    m_queueWrite.push_back(std::move(strText));
    // Beast allows one write at a time on a stream, so only the push that brings the size to 1
    // starts one. With a frame in flight a second push makes it 2, and the running write's
    // callback sends it later.
    if (m_queueWrite.size() == 1) _WriteNext();
  }

  void Abort() override {
    m_bClosing = true;
    m_Resolver.cancel();
    beast::error_code ignored;
    beast::get_lowest_layer(m_Stream).socket().close(ignored);
  }

  void Close() override {
    if (m_bClosing || m_bEnded) return;
    m_bClosing = true;
    if (!m_bOpen) {
      // Abandons the connect: its pending step fails at once and ends the session quietly.
      m_Resolver.cancel();
      beast::error_code ignored;
      beast::get_lowest_layer(m_Stream).socket().close(ignored);
      return;
    }
    _SetState(eWebSocketState::CLOSING);
    // The pending read sees the connection end and raises the close event through _Ended, so this
    // callback has only the failure to handle.
    m_Stream.async_close(websocket::close_code::normal, [self = this->shared_from_this()](beast::error_code ec) {
      // A close the peer did not take still ends the connection.
      if (ec) {
        beast::error_code ignored;
        beast::get_lowest_layer(self->m_Stream).socket().close(ignored);
      }
    });
  }

 private:
  // Runs as the initializer of m_Stream, so it may use only members declared above it. Were
  // m_ecTrust declared below m_Stream, its own initialization would wipe the load error stored
  // here.
  Stream _MakeStream() {
    if constexpr (bSecure) {
      beast::error_code ec;
      m_Ssl.set_default_verify_paths(ec);
      // load_verify_file adds to the certificate store, so the system's roots stay trusted beside
      // the file's.
      if (const std::string strTrusted = m_Core.TrustedFile(); !strTrusted.empty())
        m_Ssl.load_verify_file(strTrusted, m_ecTrust);
      return Stream(m_Core.m_Io, m_Ssl);
    } else {
      return Stream(m_Core.m_Io);
    }
  }

  // A replaced session can still have callbacks under way; this test keeps them from overwriting
  // its successor's state.
  bool _IsCurrent() const { return m_Core.m_pSession.get() == this; }
  void _SetState(eWebSocketState eState) {
    if (_IsCurrent()) m_Core.m_eState = eState;
  }

  void _OnResolve(beast::error_code ec, const tcp::resolver::results_type& results) {
    if (ec) return _Fail(ec);
    // One deadline covers the TCP connect and the TLS handshake together: if connecting takes 12
    // s, TLS has 18 s left. The resolve before it is not counted.
    beast::get_lowest_layer(m_Stream).expires_after(kConnectTimeout);
    beast::get_lowest_layer(m_Stream).async_connect(
        results, [self = this->shared_from_this()](beast::error_code ecConnect, const tcp::endpoint&) {
          self->_OnConnect(ecConnect);
        });
  }

  void _OnConnect(beast::error_code ec) {
    if (ec) return _Fail(ec);
    if constexpr (bSecure) {
      auto& tls = m_Stream.next_layer();
      // The host name goes out for servers that serve several names, and is checked on the way
      // back: a certificate for another name is refused like an untrusted one.
      if (!SSL_set_tlsext_host_name(tls.native_handle(), m_Address.m_strHost.c_str())) {
        return _Fail(beast::error_code(static_cast<int>(::ERR_get_error()), asio::error::get_ssl_category()));
      }
      tls.set_verify_mode(ssl::verify_peer, ec);
      if (ec) return _Fail(ec);
      // OpenSSL runs this for the certificates of the chain in turn, so fnCheck may be asked
      // several times in one connect. When set, its answer replaces the standard verdict both
      // ways: it may accept a faulty certificate or refuse a valid one, and a throw refuses. The
      // check is copied here, so a later SetCertificateCheck does not touch this connect.
      tls.set_verify_callback(
          [strHost = m_Address.m_strHost, fnCheck = m_Core.Check()](bool bPreverified, ssl::verify_context& context) {
            const bool bValid = ssl::host_name_verification(strHost)(bPreverified, context);
            if (!fnCheck) return bValid;
            try {
              return fnCheck(!bValid);
            } catch (...) {
              return false;
            }
          },
          ec);
      if (ec) return _Fail(ec);
      tls.async_handshake(ssl::stream_base::client, [self = this->shared_from_this()](beast::error_code ecTls) {
        if (ecTls) return self->_Fail(ecTls);
        self->_Handshake();
      });
    } else {
      _Handshake();
    }
  }

  void _Handshake() {
    // The websocket stream's own timeouts take over from here. Left running, the connect deadline
    // would cut off an open connection.
    beast::get_lowest_layer(m_Stream).expires_never();
    m_Stream.set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
    m_Stream.async_handshake(m_Address.m_strHost + ":" + m_Address.m_strPort, m_Address.m_strPath,
                             [self = this->shared_from_this()](beast::error_code ec) { self->_OnHandshake(ec); });
  }

  void _OnHandshake(beast::error_code ec) {
    if (ec) return _Fail(ec);
    // Close can run after the handshake finished but before this callback. Ending here keeps an
    // abandoned connect from raising an open event.
    if (m_bClosing) return _Fail(asio::error::operation_aborted);
    m_bOpen = true;
    // Set before the event, so that an open handler can already Send.
    _SetState(eWebSocketState::OPEN);
    m_Core.Fire(&stWebSocketEvents::m_fnOpen);
    _Read();
  }

  // Keeps one read pending while the connection lives, which also lets Beast answer pings and
  // notice the peer's close. The next read starts only after the message handler returns, so a
  // slow handler holds back later messages.
  void _Read() {
    m_Stream.async_read(m_Buffer, [self = this->shared_from_this()](beast::error_code ec, size_t) {
      if (ec) return self->_Ended(ec);
      const std::string strText = beast::buffers_to_string(self->m_Buffer.data());
      self->m_Buffer.consume(self->m_Buffer.size());
      self->m_Core.Fire(&stWebSocketEvents::m_fnMessage, strText);
      self->_Read();
    });
  }

  void _WriteNext() {
    m_Stream.text(true);
    // The buffer only points at the front string, which must stay in place until the write
    // completes. Later push_back calls on a deque do not move it.
    m_Stream.async_write(asio::buffer(m_queueWrite.front()),
                         [self = this->shared_from_this()](beast::error_code ec, size_t) {
                           self->m_queueWrite.pop_front();
                           // A failed write ends the connection; the reader reports it.
                           if (ec) {
                             self->m_queueWrite.clear();
                             return;
                           }
                           if (!self->m_queueWrite.empty() && !self->m_bEnded) self->_WriteNext();
                         });
  }

  // Before the connection opened: an error, unless the caller abandoned the connect.
  void _Fail(beast::error_code ec) {
    if (m_bEnded) return;
    m_bEnded = true;
    // The state is CLOSED before the event fires, so an error handler may call ConnectAsync
    // straight away.
    _SetState(eWebSocketState::CLOSED);
    if (!m_bClosing) m_Core.Fire(&stWebSocketEvents::m_fnError, std::optional<std::string>(ec.message()));
  }

  // After it opened: a close, preceded by an error when it broke rather than closed.
  void _Ended(beast::error_code ec) {
    if (m_bEnded) return;
    m_bEnded = true;
    _SetState(eWebSocketState::CLOSED);
    if (ec != websocket::error::closed && !m_bClosing) {
      m_Core.Fire(&stWebSocketEvents::m_fnError, std::optional<std::string>(ec.message()));
    }
    // Comes before any step of a reconnect the error handler asked for, since ConnectAsync only
    // posts the new session to this thread.
    m_Core.Fire(&stWebSocketEvents::m_fnClose);
  }

  stSocketCore& m_Core;
  const stWebSocketAddress m_Address;
  ssl::context m_Ssl;
  // The trusted file that did not read: the connect fails with it.
  beast::error_code m_ecTrust;
  tcp::resolver m_Resolver;
  Stream m_Stream;
  beast::flat_buffer m_Buffer;
  std::deque<std::string> m_queueWrite;
  bool m_bOpen = false;
  bool m_bClosing = false;
  bool m_bEnded = false;
};

// The handle the caller owns. Posted lambdas carry the core as a raw pointer, which holds because
// the thread keeps its own shared_ptr until run() returns.
class BeastWebSocket final : public IWebSocket {
 public:
  explicit BeastWebSocket(std::string strUrl) : m_pCore(std::make_shared<stSocketCore>(std::move(strUrl))) {
    m_Thread = std::thread([pCore = m_pCore] {
      for (;;) {
        try {
          pCore->m_Io.run();
          return;
        } catch (...) {
          // A throw out of a completion loses that step only; the others still run.
        }
      }
    });
  }

  ~BeastWebSocket() override {
    // Set first, so no further handler starts; one already running still finishes.
    m_pCore->m_bShutdown = true;
    // Closing the socket makes the pending steps complete with an error, and with the guard
    // released run() returns after the last of them.
    asio::post(m_pCore->m_Io, [pCore = m_pCore.get()] {
      if (pCore->m_pSession) pCore->m_pSession->Abort();
      pCore->m_pSession.reset();
      pCore->m_Work.reset();
    });
    // Dropped from one of its own events: the thread ends by itself once the connection has.
    if (m_Thread.get_id() == std::this_thread::get_id()) {
      m_Thread.detach();
    } else {
      // Waits for a running handler, so the destroying thread must not hold a lock that the
      // handler needs.
      m_Thread.join();
    }
  }
  BeastWebSocket(const BeastWebSocket&) = delete;
  BeastWebSocket& operator=(const BeastWebSocket&) = delete;

  const std::string& Url() const override { return m_pCore->m_strUrl; }

  void SetCertificateCheck(CertificateCheck fnCheck) override {
    std::lock_guard lock(m_pCore->m_EventLock);
    m_pCore->m_fnCheck = std::move(fnCheck);
  }

  void SetTrustedCertificates(std::string strPemFile) override {
    std::lock_guard lock(m_pCore->m_EventLock);
    m_pCore->m_strTrustedFile = std::move(strPemFile);
  }

  void SetEvents(stWebSocketEvents events) override {
    std::lock_guard lock(m_pCore->m_EventLock);
    m_pCore->m_Events = std::move(events);
  }

  void ConnectAsync() override {
    eWebSocketState eExpected = eWebSocketState::CLOSED;
    // The exchange lets one of several concurrent callers through. In any state but CLOSED,
    // CLOSING included, the call does nothing.
    if (!m_pCore->m_eState.compare_exchange_strong(eExpected, eWebSocketState::CONNECTING)) return;
    asio::post(m_pCore->m_Io, [pCore = m_pCore.get()] {
      stWebSocketAddress address;
      if (!ParseWebSocketAddress(pCore->m_strUrl, address)) {
        pCore->m_pSession.reset();
        pCore->m_eState = eWebSocketState::CLOSED;
        pCore->Fire(&stWebSocketEvents::m_fnError,
                    std::optional<std::string>("not a ws:// or wss:// address: " + pCore->m_strUrl));
        return;
      }
      try {
        if (address.m_bSecure) {
          pCore->m_pSession = std::make_shared<Session<true>>(*pCore, std::move(address));
        } else {
          pCore->m_pSession = std::make_shared<Session<false>>(*pCore, std::move(address));
        }
      } catch (const std::exception& e) {
        pCore->m_pSession.reset();
        pCore->m_eState = eWebSocketState::CLOSED;
        pCore->Fire(&stWebSocketEvents::m_fnError, std::optional<std::string>(e.what()));
        return;
      }
      pCore->m_pSession->Start();
    });
  }

  bool Send(std::string strText) override {
    // A snapshot on the caller's thread: the connection may end before the posted Write runs,
    // which then drops the text. True means queued, not delivered.
    if (m_pCore->m_eState != eWebSocketState::OPEN) return false;
    asio::post(m_pCore->m_Io, [pCore = m_pCore.get(), strText = std::move(strText)]() mutable {
      if (pCore->m_pSession) pCore->m_pSession->Write(std::move(strText));
    });
    return true;
  }

  void Close() override {
    // Posted work runs in order, so a Close right after ConnectAsync on the same thread finds the
    // new session and abandons it.
    asio::post(m_pCore->m_Io, [pCore = m_pCore.get()] {
      if (pCore->m_pSession) pCore->m_pSession->Close();
    });
  }

  eWebSocketState State() const override { return m_pCore->m_eState; }

 private:
  std::shared_ptr<stSocketCore> m_pCore;
  std::thread m_Thread;
};

}  // namespace

bool ParseWebSocketAddress(const std::string& strUrl, stWebSocketAddress& address) {
  address = {};
  std::string strRest;
  if (strUrl.rfind("wss://", 0) == 0) {
    address.m_bSecure = true;
    strRest = strUrl.substr(6);
  } else if (strUrl.rfind("ws://", 0) == 0) {
    strRest = strUrl.substr(5);
  } else {
    return false;
  }
  const size_t nSlash = strRest.find('/');
  const std::string strHostPort = strRest.substr(0, nSlash);
  address.m_strPath = nSlash == std::string::npos ? "/" : strRest.substr(nSlash);
  std::string strPort;
  // Brackets set off an IPv6 host, whose own colons would otherwise be taken for the port's:
  // "[::1]:9000" gives host "::1" and port "9000".
  if (!strHostPort.empty() && strHostPort.front() == '[') {
    const size_t nClose = strHostPort.find(']');
    if (nClose == std::string::npos) return false;
    address.m_strHost = strHostPort.substr(1, nClose - 1);
    const std::string strAfter = strHostPort.substr(nClose + 1);
    if (!strAfter.empty()) {
      if (strAfter.front() != ':') return false;
      strPort = strAfter.substr(1);
      if (!_IsPort(strPort)) return false;
    }
  } else {
    const size_t nColon = strHostPort.find(':');
    address.m_strHost = strHostPort.substr(0, nColon);
    if (nColon != std::string::npos) {
      strPort = strHostPort.substr(nColon + 1);
      // A colon with nothing after it fails here, as _IsPort refuses an empty text.
      if (!_IsPort(strPort)) return false;
    }
  }
  if (address.m_strHost.empty()) return false;
  address.m_strPort = !strPort.empty() ? strPort : (address.m_bSecure ? "443" : "80");
  return true;
}

std::unique_ptr<IWebSocket> BeastWebSocketFactory::Create(std::string strUrl) {
  return std::make_unique<BeastWebSocket>(std::move(strUrl));
}

}  // namespace net
