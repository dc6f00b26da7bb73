// The WebSocket client's certificate check against a TLS peer on loopback whose certificate is
// self-signed: refused by the standard validation, accepted only when the check bound to the
// socket says so, and that check is told of the policy errors.

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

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

#include "platform/net/WebSocket.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;

struct stPem {
  std::string m_strCert;
  std::string m_strKey;
};

std::string BioText(BIO* pBio) {
  char* pData = nullptr;
  const long nSize = BIO_get_mem_data(pBio, &pData);
  return std::string(pData, static_cast<size_t>(nSize));
}

// A certificate for 127.0.0.1 that no trusted root signed.
stPem SelfSigned() {
  EVP_PKEY* pKey = EVP_EC_gen("P-256");
  X509* pCert = X509_new();
  X509_set_version(pCert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(pCert), 1);
  X509_gmtime_adj(X509_getm_notBefore(pCert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(pCert), 3600);
  X509_set_pubkey(pCert, pKey);
  X509_NAME* pName = X509_get_subject_name(pCert);
  X509_NAME_add_entry_by_txt(pName, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  X509_set_issuer_name(pCert, pName);
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, pCert, pCert, nullptr, nullptr, 0);
  X509_EXTENSION* pExtension = X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, "IP:127.0.0.1");
  X509_add_ext(pCert, pExtension, -1);
  X509_EXTENSION_free(pExtension);
  X509_sign(pCert, pKey, EVP_sha256());
  BIO* pCertBio = BIO_new(BIO_s_mem());
  BIO* pKeyBio = BIO_new(BIO_s_mem());
  PEM_write_bio_X509(pCertBio, pCert);
  PEM_write_bio_PrivateKey(pKeyBio, pKey, nullptr, nullptr, 0, nullptr, nullptr);
  stPem pem{BioText(pCertBio), BioText(pKeyBio)};
  BIO_free(pCertBio);
  BIO_free(pKeyBio);
  X509_free(pCert);
  EVP_PKEY_free(pKey);
  return pem;
}

// Accepts TLS WebSocket connections and counts those that opened.
class TlsPeer {
 public:
  explicit TlsPeer(const stPem& pem) : m_Ssl(ssl::context::tls_server) {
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

TEST(WebSocketTlsTest, AnUntrustedCertificateIsRefusedUnlessTheBoundCheckAcceptsIt) {
  const stPem pem = SelfSigned();
  TlsPeer peer(pem);
  for (const bool bAccept : {false, true}) {
    SCOPED_TRACE(bAccept);
    std::mutex lock;
    std::vector<std::string> listEvent;
    std::vector<bool> listPolicyErrors;
    auto pSocket = net::BeastWebSocketFactory().Create(peer.Url());
    pSocket->SetEvents({[&] {
                          std::lock_guard guard(lock);
                          listEvent.emplace_back("open");
                        },
                        {},
                        [&](const std::optional<std::string>&) {
                          std::lock_guard guard(lock);
                          listEvent.emplace_back("error");
                        },
                        {}});
    if (bAccept) {
      pSocket->SetCertificateCheck([&](bool bPolicyErrors) {
        std::lock_guard guard(lock);
        listPolicyErrors.push_back(bPolicyErrors);
        return true;
      });
    }
    pSocket->ConnectAsync();
    ASSERT_TRUE(WaitForThreads([&] {
      std::lock_guard guard(lock);
      return !listEvent.empty();
    }));
    // The peer counts the connection once its own accept has finished, which may come later.
    EXPECT_TRUE(WaitForThreads([&] { return peer.Opened() == (bAccept ? 1 : 0); }));
    std::lock_guard guard(lock);
    EXPECT_EQ(listEvent, std::vector<std::string>{bAccept ? "open" : "error"});
    if (bAccept) {
      ASSERT_FALSE(listPolicyErrors.empty());
      EXPECT_TRUE(listPolicyErrors.front());
    }
  }
}

}  // namespace
