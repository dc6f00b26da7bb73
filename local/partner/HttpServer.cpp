#include "local/partner/HttpServer.h"

#include <array>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <optional>

#include "local/partner/LoopbackServer.h"

namespace partner {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

// A client that stops talking is let go, so a stuck peer cannot keep the thread's sockets.
constexpr auto kIdleTimeout = std::chrono::seconds(30);

class Connection : public std::enable_shared_from_this<Connection> {
 public:
  Connection(tcp::socket socket, const HttpServer::Handler& handler, size_t nMaxBodyBytes)
      : m_stream(std::move(socket)), m_handler(handler), m_nMaxBodyBytes(nMaxBodyBytes) {}

  void Read() {
    m_parser.emplace();
    m_parser->body_limit(m_nMaxBodyBytes);
    m_stream.expires_after(kIdleTimeout);
    http::async_read(m_stream, m_buffer, *m_parser,
                     [self = shared_from_this()](beast::error_code ec, size_t) { self->OnRead(ec); });
  }

 private:
  void OnRead(beast::error_code ec) {
    if (ec == http::error::end_of_stream || ec == beast::error::timeout || ec == asio::error::operation_aborted) {
      return Close();
    }
    if (ec == http::error::body_limit) {
      // The client is still sending: closing now would reset the connection before it reads why.
      m_bDrainAfterReply = true;
      return Reply({413, "body too large", false}, false);
    }
    if (ec) return Reply({400, "malformed request", false}, false);
    const auto& request = m_parser->get();
    stHttpAsk ask;
    ask.m_strMethod = std::string(request.method_string());
    ask.m_strTarget = std::string(request.target());
    if (const auto it = request.find("ClientID"); it != request.end()) {
      ask.m_bHasClientId = true;
      ask.m_strClientId = std::string(it->value());
    }
    ask.m_strBody = request.body();
    if (const auto it = request.find(http::field::authorization); it != request.end()) {
      ask.m_strAuthorization = std::string(it->value());
    }
    stHttpReply reply;
    try {
      reply = m_handler(ask);
    } catch (...) {
      // The handler reports failures as statuses; anything thrown past it is still no crash.
      reply = {500, "internal error", false};
    }
    if (reply.m_bDrop) return BreakOff();
    Reply(reply, request.keep_alive());
  }

  void Reply(const stHttpReply& reply, bool bKeepAlive) {
    auto pResponse =
        std::make_shared<http::response<http::string_body>>(static_cast<http::status>(reply.m_nStatus), 11);
    pResponse->set(http::field::content_type, "text/plain");
    pResponse->keep_alive(bKeepAlive);
    pResponse->body() = reply.m_strBody;
    pResponse->prepare_payload();
    http::async_write(m_stream, *pResponse,
                      [self = shared_from_this(), pResponse, bKeepAlive](beast::error_code ec, size_t) {
                        if (!ec && self->m_bDrainAfterReply) return self->Drain();
                        if (ec || !bKeepAlive) return self->Close();
                        self->Read();
                      });
  }

  // Stops sending and reads what the client still sends until it closes (or the idle timeout).
  void Drain() {
    beast::error_code ec;
    m_stream.socket().shutdown(tcp::socket::shutdown_send, ec);
    m_stream.expires_after(kIdleTimeout);
    m_stream.async_read_some(asio::buffer(m_arrDiscard), [self = shared_from_this()](beast::error_code e, size_t) {
      if (e) return self->Close();
      self->Drain();
    });
  }

  void BreakOff() {
    static constexpr std::string_view kHead = "HTTP/1.1 200 OK\r\nContent-Length: 64\r\nConnection: close\r\n\r\n";
    asio::async_write(m_stream, asio::buffer(kHead.data(), kHead.size()),
                      [self = shared_from_this()](beast::error_code, size_t) { self->Close(); });
  }

  void Close() {
    beast::error_code ec;
    m_stream.socket().shutdown(tcp::socket::shutdown_both, ec);
    m_stream.socket().close(ec);
  }

  beast::tcp_stream m_stream;
  beast::flat_buffer m_buffer;
  std::optional<http::request_parser<http::string_body>> m_parser;
  const HttpServer::Handler& m_handler;
  size_t m_nMaxBodyBytes;
  bool m_bDrainAfterReply = false;
  std::array<char, 16 * 1024> m_arrDiscard{};
};

}  // namespace

struct HttpServer::stImpl {
  HttpServer::Handler m_handler;
  size_t m_nMaxBodyBytes = 0;
  // Last: its thread and pending handlers go before the handler they call.
  LoopbackServer m_Loopback;
};

HttpServer::HttpServer(Handler handler, size_t nMaxBodyBytes) : m_pImpl(std::make_unique<stImpl>()) {
  m_pImpl->m_handler = std::move(handler);
  m_pImpl->m_nMaxBodyBytes = nMaxBodyBytes;
}

HttpServer::~HttpServer() { Stop(); }

bool HttpServer::Start(std::string& strError, int nPort) {
  stImpl* pImpl = m_pImpl.get();
  const bool bStarted = pImpl->m_Loopback.Start(
      nPort,
      [pImpl](tcp::socket socket) {
        std::make_shared<Connection>(std::move(socket), pImpl->m_handler, pImpl->m_nMaxBodyBytes)->Read();
      },
      strError);
  m_nPort = pImpl->m_Loopback.Port();
  return bStarted;
}

void HttpServer::Stop() { m_pImpl->m_Loopback.Stop(); }

}  // namespace partner
