// The WebSocket client's certificate check against a TLS peer on loopback whose certificate is
// self-signed: refused by the standard validation, accepted only when the check bound to the
// socket says so, and that check is told of the policy errors.

#include <gtest/gtest.h>

#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/device/Files.h"
#include "platform/net/WebSocket.h"
#include "support/SelfSignedCertificate.h"
#include "support/TempFolder.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;

// Accepts TLS WebSocket connections and counts those that opened.
class TlsPeer {
 public:
  explicit TlsPeer(const test_tls::stPem& pem) : m_Ssl(ssl::context::tls_server) {
    m_Ssl.use_certificate_chain(asio::buffer(pem.m_strCert));
    m_Ssl.use_private_key(asio::buffer(pem.m_strKey), ssl::context::pem);
    const tcp::endpoint endpoint(asio::ip::address_v4::loopback(), 0);
    m_Acceptor.open(endpoint.protocol());
    m_Acceptor.bind(endpoint);
    m_Acceptor.listen();
    m_nPort = m_Acceptor.local_endpoint().port();
    Accept();
    m_Thread = std::thread([this] { m_Io.run(); });
  }
  ~TlsPeer() {
    asio::post(m_Io, [this] {
      beast::error_code ec;
      m_Acceptor.close(ec);
      m_Io.stop();
    });
    m_Thread.join();
  }
  std::string Url() const { return "wss://127.0.0.1:" + std::to_string(m_nPort) + "/Community"; }
  int Opened() const { return m_nOpened; }

 private:
  using Stream = beast::websocket::stream<beast::ssl_stream<beast::tcp_stream>>;
  void Accept() {
    m_Acceptor.async_accept([this](beast::error_code ec, tcp::socket socket) {
      if (ec) return;
      auto pStream = std::make_shared<Stream>(std::move(socket), m_Ssl);
      pStream->next_layer().async_handshake(ssl::stream_base::server, [this, pStream](beast::error_code ecTls) {
        if (ecTls) return;
        pStream->async_accept([this, pStream](beast::error_code ecWs) {
          if (ecWs) return;
          ++m_nOpened;
          auto pBuffer = std::make_shared<beast::flat_buffer>();
          pStream->async_read(*pBuffer, [pStream, pBuffer](beast::error_code, size_t) {});
        });
      });
      Accept();
    });
  }

  asio::io_context m_Io;
  ssl::context m_Ssl;
  tcp::acceptor m_Acceptor{m_Io};
  int m_nPort = 0;
  std::atomic<int> m_nOpened{0};
  std::thread m_Thread;
};

template <class F>
bool WaitForThreads(F fnDone) {
  for (int i = 0; i < 5000 && !fnDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return fnDone();
}

// One socket to the peer with its open and error events, and what its check was told, recorded.
class WatchedTlsSocket {
 public:
  explicit WatchedTlsSocket(const std::string& strUrl) : m_pSocket(net::BeastWebSocketFactory().Create(strUrl)) {
    m_pSocket->SetEvents(
        {[this] { Add("open"); }, {}, [this](const std::optional<std::string>&) { Add("error"); }, {}});
  }
  // Binds a check that records the policy errors it is told of and answers bAccept (or, when
  // none is given, accepts only a certificate without errors).
  void Check(std::optional<bool> bAccept) {
    m_pSocket->SetCertificateCheck([this, bAccept](bool bPolicyErrors) {
      std::lock_guard guard(m_lock);
      m_listPolicyErrors.push_back(bPolicyErrors);
      return bAccept.value_or(!bPolicyErrors);
    });
  }
  // Connects and waits for the first event.
  bool Connect() {
    m_pSocket->ConnectAsync();
    return WaitForThreads([this] { return !Events().empty(); });
  }
  std::vector<std::string> Events() const {
    std::lock_guard guard(m_lock);
    return m_listEvent;
  }
  std::vector<bool> PolicyErrors() const {
    std::lock_guard guard(m_lock);
    return m_listPolicyErrors;
  }
  net::IWebSocket* operator->() { return m_pSocket.get(); }

 private:
  void Add(const char* szEvent) {
    std::lock_guard guard(m_lock);
    m_listEvent.emplace_back(szEvent);
  }

  mutable std::mutex m_lock;
  std::vector<std::string> m_listEvent;
  std::vector<bool> m_listPolicyErrors;
  std::unique_ptr<net::IWebSocket> m_pSocket;
};

TEST(WebSocketTlsTest, AnUntrustedCertificateIsRefusedUnlessTheBoundCheckAcceptsIt) {
  const test_tls::stPem pem = test_tls::SelfSigned();
  TlsPeer peer(pem);
  for (const bool bAccept : {false, true}) {
    SCOPED_TRACE(bAccept);
    WatchedTlsSocket socket(peer.Url());
    if (bAccept) socket.Check(true);
    ASSERT_TRUE(socket.Connect());
    // The peer counts the connection once its own accept has finished, which may come later.
    EXPECT_TRUE(WaitForThreads([&] { return peer.Opened() == (bAccept ? 1 : 0); }));
    EXPECT_EQ(socket.Events(), std::vector<std::string>{bAccept ? "open" : "error"});
    if (bAccept) {
      ASSERT_FALSE(socket.PolicyErrors().empty());
      EXPECT_TRUE(socket.PolicyErrors().front());
    }
  }
}

// A world with its own certificate: trusted through the file named beside the system's roots,
// host name still checked; a file that does not read fails the connect instead of trusting less.
TEST(WebSocketTlsTest, ACertificateFileNamedForTheSocketIsTrustedBesideTheSystemRoots) {
  const test_tls::stPem pem = test_tls::SelfSigned();
  TlsPeer peer(pem);
  TempFolder folder;
  const std::string strCertFile = folder / "world.crt";
  ASSERT_TRUE(device::WriteText(strCertFile, pem.m_strCert));
  for (const bool bReadable : {true, false}) {
    SCOPED_TRACE(bReadable);
    WatchedTlsSocket socket(peer.Url());
    socket.Check(std::nullopt);
    socket->SetTrustedCertificates(bReadable ? strCertFile : folder / "missing.crt");
    ASSERT_TRUE(socket.Connect());
    EXPECT_EQ(socket.Events(), std::vector<std::string>{bReadable ? "open" : "error"});
    for (const bool bErrors : socket.PolicyErrors()) EXPECT_FALSE(bErrors);
  }
  EXPECT_TRUE(WaitForThreads([&] { return peer.Opened() == 1; }));
}

}  // namespace
