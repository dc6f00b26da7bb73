/*
 * Accepts WebSocket clients, over TLS or plain TCP, and passes their text frames to a dispatcher
 * whose features produce answers and pushes. An admitted socket becomes a connection object that
 * does the optional TLS handshake, checks the HTTP upgrade, then reads one frame after another;
 * Handle serves a frame and Deliver queues what comes back. Connections and their sessions are
 * used on the loop's thread, so calls from outside post their work there, while the dispatcher,
 * counters and fault table sit behind one mutex. Seeds, keys, TLS and the listening address must
 * be set before Start. Stop ends the timer and the sockets.
 */
#include "local/community/CommunityServer.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "local/community/CommunityAccounts.h"
#include "local/community/CommunityArena.h"
#include "local/community/CommunityBattleSoul.h"
#include "local/community/CommunityChatFeature.h"
#include "local/community/CommunityCompetitions.h"
#include "local/community/CommunityGuildFeature.h"
#include "local/partner/LoopbackServer.h"

namespace community {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;

namespace {

// What a garbled answer carries instead of its body: no JSON reader takes it.
constexpr const char* kGarbledBody = R"({"PACKET_RESULT":{"RESULT":)";

}  // namespace

// Declared ahead because stImpl keeps weak pointers to connections, while the connection template
// below needs stImpl complete.
class Connection;

// State shared by the public methods and the connections. The connection list belongs to the
// socket thread and has no lock; from m_lock down to m_nOpen the fields are reached from several
// threads and are used under the lock while the server runs.
struct CommunityServer::stImpl {
  explicit stImpl(int nPort, uint64_t uSeed) : m_nPort(nPort), m_Dispatcher(uSeed) {}

  bool Tls() const { return m_Tls.has_value(); }

  void Accept(tcp::socket socket);
  void Handle(const std::shared_ptr<Connection>& pConnection, const std::string& strText);
  void Deliver(const std::shared_ptr<Connection>& pConnection, stCommunityOutgoing outgoing);
  // Moves the features' clocks on and sends what they push, four times a second.
  void Tick();

  const int m_nPort;
  // Set before Start only.
  std::string m_strListen = "127.0.0.1";
  // Holding a value is what makes the server a TLS one: Accept picks the stream type by it, and
  // each TLS stream is built on this context.
  std::optional<ssl::context> m_Tls;
  bool m_bPartnerKey = false;
  // Socket thread only.
  std::vector<std::weak_ptr<Connection>> m_listConnection;

  // Not recursive: code that runs inside the dispatcher under this lock must not call a
  // CommunityServer method that takes it again.
  mutable std::mutex m_lock;
  CommunityDispatcher m_Dispatcher;
  // Borrowed: the dispatcher owns the feature once the constructor has added it.
  CommunityAccounts* m_pAccounts = nullptr;
  // Keyed by packet number; a type with no entry is served normally.
  std::map<int, CommunityServer::stFrameFault> m_dicFault;
  std::vector<stCommunityFrame> m_listReceived;
  bool m_bKeepReceived = false;
  size_t m_nAccepted = 0;
  size_t m_nOpen = 0;
  // After the state the connections use: its loop, and the connections its handlers still hold,
  // go before that state does.
  partner::LoopbackServer m_Loopback;
  // Built on the loop's Io(), so it is declared after m_Loopback and destroyed before it.
  asio::steady_timer m_timer{m_Loopback.Io()};
};

// One connection, over TLS or not: what the server's side sees of it.
class Connection : public std::enable_shared_from_this<Connection> {
 public:
  virtual ~Connection() = default;
  virtual void Start() = 0;
  virtual void Write(std::string strText) = 0;
  // A closing handshake once what is queued has gone out (a refused login hears why first).
  virtual void CloseAfterWrites() = 0;
  // True asks for a closing handshake, false shuts the socket at once.
  virtual void Drop(bool bCleanly) = 0;

  // The dispatcher gets it with each frame; Deliver, Tick and Push read the login flag and user id
  // from it to choose who is sent what.
  stCommunitySession m_Session;
};

// The same connection logic for both transports. Each pending operation captures a shared pointer
// to the object, and the server's list holds only weak ones, so a connection lives as long as some
// handler is outstanding and is freed when the last one returns without starting another.
template <bool bTls>
class StreamConnection final : public Connection {
  using Stream = std::conditional_t<bTls, websocket::stream<beast::ssl_stream<beast::tcp_stream>>,
                                    websocket::stream<beast::tcp_stream>>;

 public:
  StreamConnection(tcp::socket socket, CommunityServer::stImpl& server)
      : m_ws(_MakeStream(std::move(socket), server)), m_Server(server) {}

  // Must run after make_shared has returned, since Self() needs an owning shared pointer; that is
  // why the constructor starts nothing. The 30 s deadline stays in force until _OnRequest lifts it
  // for a valid upgrade.
  void Start() override {
    beast::get_lowest_layer(m_ws).expires_after(std::chrono::seconds(30));
    if constexpr (bTls) {
      // The handshake falls under the same 30 s as the upgrade request.
      m_ws.next_layer().async_handshake(ssl::stream_base::server, [self = Self()](beast::error_code ec) {
        if (ec) return self->_CloseSocket();
        self->_ReadRequest();
      });
    } else {
      _ReadRequest();
    }
  }

  // Beast allows one write at a time. A size of 1 after the push means nothing was being sent, so
  // this call starts the chain; with three quick calls the first starts sending and the other two
  // just wait in the queue for _WriteNext.
  void Write(std::string strText) override {
    if (m_bEnded) return;
    m_queueWrite.push_back(std::move(strText));
    if (m_queueWrite.size() == 1) _WriteNext();
  }

  // With an empty queue no write handler will come to act on the flag, so the close starts here.
  void CloseAfterWrites() override {
    if (m_queueWrite.empty()) return Drop(true);
    m_bCloseAfterWrites = true;
  }

  // Never lowers m_nOpen itself: closing makes the pending read fail, and its handler does the
  // counting in _Ended.
  void Drop(bool bCleanly) override {
    if (m_bEnded) return;
    if (bCleanly && !m_bOpen) {
      // Not upgraded yet: the closing handshake waits until the reader runs, so that it never
      // reads beside the upgrade.
      m_bDropWhenOpen = true;
      return;
    }
    // One closing handshake per connection: a second would read beside the first.
    if (bCleanly && !m_bClosing) {
      m_bClosing = true;
      // Only a failed handshake needs the socket closed here; after a good one the outstanding
      // read ends with an error and _Ended closes it.
      m_ws.async_close(websocket::close_code::going_away, [self = Self()](beast::error_code ec) {
        if (ec) self->_CloseSocket();
      });
    } else if (!bCleanly) {
      _CloseSocket();
    }
  }

 private:
  // The context is dereferenced only in the TLS variant, which Accept creates only when m_Tls
  // holds a value.
  static Stream _MakeStream(tcp::socket socket, CommunityServer::stImpl& server) {
    if constexpr (bTls) {
      return Stream(std::move(socket), *server.m_Tls);
    } else {
      (void)server;
      return Stream(std::move(socket));
    }
  }

  std::shared_ptr<StreamConnection> Self() { return std::static_pointer_cast<StreamConnection>(shared_from_this()); }

  // Reads plain HTTP on the layer below the WebSocket, so the path can be checked before the
  // upgrade is accepted.
  void _ReadRequest() {
    http::async_read(m_ws.next_layer(), m_buffer, m_request,
                     [self = Self()](beast::error_code ec, size_t) { self->_OnRequest(ec); });
  }

  void _OnRequest(beast::error_code ec) {
    if (ec) return _CloseSocket();
    // The target is compared whole, so "/Community?x=1" is answered with 404 just like any other
    // path.
    if (!websocket::is_upgrade(m_request) || m_request.target() != CommunityServer::kPath) {
      // Shared and captured by the handler because async_write keeps only a reference to the
      // message; it must live until the write is done. The 11 stands for HTTP/1.1.
      auto pResponse = std::make_shared<http::response<http::string_body>>(http::status::not_found, 11);
      pResponse->body() = "no community here";
      pResponse->prepare_payload();
      return http::async_write(m_ws.next_layer(), *pResponse,
                               [self = Self(), pResponse](beast::error_code, size_t) { self->_CloseSocket(); });
    }
    // From here the WebSocket stream's own timeouts apply; the TCP stream's deadline left running
    // would cut off a healthy connection after 30 s.
    beast::get_lowest_layer(m_ws).expires_never();
    m_ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
    // The reader below bounds a frame itself, so that a long one is refused and the connection
    // goes on (Beast's own limit would fail the connection).
    m_ws.read_message_max(0);
    // The request was already read above, so it is handed over instead of being read again.
    m_ws.async_accept(m_request, [self = Self()](beast::error_code ecAccept) {
      if (ecAccept) return self->_CloseSocket();
      {
        // Counted together with setting m_bOpen, which tells _Ended that there is a count to take
        // back.
        std::lock_guard lock(self->m_Server.m_lock);
        ++self->m_Server.m_nOpen;
      }
      self->m_bOpen = true;
      self->_Read();
      if (self->m_bDropWhenOpen) self->Drop(true);
    });
  }

  // A frame is read in pieces: past the limit what came is thrown away and the rest is read and
  // dropped as it arrives, so a long frame never holds more than the limit in memory.
  void _Read() {
    // Each call adds at most 16 KiB to m_buffer. A message of exactly 65,536 bytes is served; one
    // byte more sets m_bOversize, and the pieces are discarded until is_message_done() marks its
    // end.
    m_ws.async_read_some(m_buffer, kReadPiece, [self = Self()](beast::error_code ec, size_t) {
      if (ec) return self->_Ended();
      if (self->m_buffer.size() > CommunityServer::kMaxFrameBytes) {
        self->m_bOversize = true;
        self->m_buffer.consume(self->m_buffer.size());
      }
      if (!self->m_ws.is_message_done()) return self->_Read();
      // Reads and resets the flag in one step, so the next message starts unmarked.
      const bool bOversize = std::exchange(self->m_bOversize, false);
      const std::string strText = bOversize ? std::string() : beast::buffers_to_string(self->m_buffer.data());
      self->m_buffer.consume(self->m_buffer.size());
      if (bOversize) {
        self->Write(WriteCommunityFrame(CommunityServer::kUnknownRequestPacket, ResultBody(kUnservedResult)));
      } else {
        self->m_Server.Handle(self, strText);
      }
      // The next read starts only after this frame was handled, which keeps one connection's
      // frames in order. It also follows an abrupt Drop inside Handle: the read then fails on the
      // closed socket and leads to _Ended.
      self->_Read();
    });
  }

  void _WriteNext() {
    m_ws.text(true);
    // The front string stays in the queue until the handler runs, because the buffer only points
    // at it; push_back on a deque leaves that reference valid.
    m_ws.async_write(asio::buffer(m_queueWrite.front()), [self = Self()](beast::error_code ec, size_t) {
      self->m_queueWrite.pop_front();
      // What is still queued cannot be sent any more. The count and the end flag are left to the
      // reader.
      if (ec) {
        self->m_queueWrite.clear();
        return;
      }
      if (!self->m_queueWrite.empty()) {
        self->_WriteNext();
      } else if (std::exchange(self->m_bCloseAfterWrites, false)) {
        self->Drop(true);
      }
    });
  }

  // Reached from the reader's failure. m_bEnded lets it act once and makes later Write and Drop
  // calls do nothing; a connection that was never upgraded was never counted, hence the m_bOpen
  // test.
  void _Ended() {
    if (m_bEnded) return;
    m_bEnded = true;
    if (m_bOpen) {
      std::lock_guard lock(m_Server.m_lock);
      --m_Server.m_nOpen;
    }
    _CloseSocket();
  }

  // Errors go into a local code that is dropped, so closing a socket that is already shut changes
  // nothing.
  void _CloseSocket() {
    beast::error_code ec;
    beast::get_lowest_layer(m_ws).socket().shutdown(tcp::socket::shutdown_both, ec);
    beast::get_lowest_layer(m_ws).socket().close(ec);
  }

  Stream m_ws;
  CommunityServer::stImpl& m_Server;
  // Holds the upgrade request first, then the pieces of the current message.
  beast::flat_buffer m_buffer;
  http::request<http::string_body> m_request;
  // The front entry is the one being written; the rest wait in order.
  std::deque<std::string> m_queueWrite;
  bool m_bOpen = false;
  bool m_bClosing = false;
  bool m_bDropWhenOpen = false;
  bool m_bEnded = false;
  bool m_bOversize = false;
  bool m_bCloseAfterWrites = false;
  static constexpr size_t kReadPiece = 16 * 1024;
};

// Counts before the peer check, so AcceptedCount() includes peers that are then refused.
void CommunityServer::stImpl::Accept(tcp::socket socket) {
  {
    std::lock_guard lock(m_lock);
    ++m_nAccepted;
  }
  boost::system::error_code ec;
  // Fails when the peer has already gone; that is treated like a refused peer.
  const tcp::endpoint peer = socket.remote_endpoint(ec);
  if (ec || !CommunityServer::AdmitsPeer(Tls(), peer.address().to_string())) {
    socket.close(ec);
    return;
  }
  std::shared_ptr<Connection> pConnection;
  if (Tls()) {
    pConnection = std::make_shared<StreamConnection<true>>(std::move(socket), *this);
  } else {
    pConnection = std::make_shared<StreamConnection<false>>(std::move(socket), *this);
  }
  // Dead entries are cleared only here, so every walk over the list has to test lock() for null.
  std::erase_if(m_listConnection, [](const std::weak_ptr<Connection>& p) { return p.expired(); });
  m_listConnection.push_back(pConnection);
  pConnection->Start();
}

// Serves one frame in two steps: under the lock the fault is looked up and the dispatcher run,
// then, unlocked, the fault is applied to the outcome and the result delivered.
void CommunityServer::stImpl::Handle(const std::shared_ptr<Connection>& pConnection, const std::string& strText) {
  stCommunityFrame frame;
  // An unreadable frame has no type to be answered under: the notice of an unknown request says
  // that it was not served.
  if (!ReadCommunityFrame(strText, frame)) {
    pConnection->Write(WriteCommunityFrame(kUnknownRequestPacket, ResultBody(kUnservedResult)));
    return;
  }
  stCommunityOutgoing outgoing;
  CommunityServer::stFrameFault fault;
  {
    std::lock_guard lock(m_lock);
    if (m_bKeepReceived) m_listReceived.push_back(frame);
    // Copied, so it can still be used after the lock is released, even if another thread changes
    // the table meanwhile.
    if (const auto it = m_dicFault.find(frame.m_nPacket); it != m_dicFault.end()) fault = it->second;
    switch (fault.m_eKind) {
      case eFrameFault::Result:
        outgoing.m_listAnswer.push_back({frame.m_nPacket, ResultBody(fault.m_nResult)});
        break;
      case eFrameFault::Answer:
        outgoing.m_listAnswer.push_back({frame.m_nPacket, fault.m_strBody});
        break;
      case eFrameFault::CloseCleanly:
      case eFrameFault::CloseAbruptly:
        break;
      case eFrameFault::None:
      case eFrameFault::NoAnswer:
      case eFrameFault::Garble:
        // NoAnswer and Garble go through the dispatcher too: the request takes effect on the
        // server, and only its reply is spoiled afterwards.
        outgoing = m_Dispatcher.Handle(pConnection->m_Session, frame);
        break;
    }
  }
  switch (fault.m_eKind) {
    case eFrameFault::CloseCleanly:
    case eFrameFault::CloseAbruptly:
      pConnection->Drop(fault.m_eKind == eFrameFault::CloseCleanly);
      return;
    case eFrameFault::NoAnswer:
      // Served, and everything it would send lost on the way.
      outgoing.m_listAnswer.clear();
      outgoing.m_listPush.clear();
      break;
    case eFrameFault::Garble:
      // Only the answers are garbled; pushes caused by the same frame go out intact.
      for (auto& answer : outgoing.m_listAnswer) answer.m_strBody = kGarbledBody;
      break;
    default:
      break;
  }
  Deliver(pConnection, std::move(outgoing));
}

// Answers go to the asking connection first, then each push goes to every logged-in connection of
// its user: two links of one user both get it, and a user with none gets nothing. pConnection may
// be null when there are no answers and no close, as from Tick.
void CommunityServer::stImpl::Deliver(const std::shared_ptr<Connection>& pConnection, stCommunityOutgoing outgoing) {
  for (const auto& answer : outgoing.m_listAnswer)
    pConnection->Write(WriteCommunityFrame(answer.m_nPacket, answer.m_strBody));
  for (const stCommunityPush& push : outgoing.m_listPush) {
    const std::string strFrame = WriteCommunityFrame(push.m_nPacket, push.m_strBody);
    for (const auto& pWeak : m_listConnection) {
      auto pOther = pWeak.lock();
      if (pOther && pOther->m_Session.m_bLoggedIn && pOther->m_Session.m_lUserId == push.m_lUserId)
        pOther->Write(strFrame);
    }
  }
  // Comes after the answers are queued, so that they are sent before the closing handshake.
  if (outgoing.m_bClose) pConnection->CloseAfterWrites();
}

// Runs on the socket thread, which owns the list, so the online ids are gathered without the lock.
// A user with two logged-in connections is listed twice.
void CommunityServer::stImpl::Tick() {
  std::vector<int64_t> listOnline;
  for (const auto& pWeak : m_listConnection) {
    if (auto pConnection = pWeak.lock(); pConnection && pConnection->m_Session.m_bLoggedIn) {
      listOnline.push_back(pConnection->m_Session.m_lUserId);
    }
  }
  stCommunityOutgoing outgoing;
  {
    std::lock_guard lock(m_lock);
    outgoing.m_listPush = m_Dispatcher.Tick(listOnline);
  }
  Deliver(nullptr, std::move(outgoing));
  // Armed again only after the work is done, so ticks never overlap and the real interval is 250
  // ms plus the time the work took.
  m_timer.expires_after(std::chrono::milliseconds(250));
  // A cancelled wait arrives with an error and does not rearm; this is how Stop ends the cycle.
  m_timer.async_wait([this](beast::error_code ec) {
    if (!ec) Tick();
  });
}

// Features refer to each other by reference, so each is built after those it needs. Moving a
// unique_ptr into the dispatcher leaves the object where it is, so references taken before the
// move stay valid, but *pArena must be read before pArena is moved.
CommunityServer::CommunityServer(int nPort, uint64_t uSeed) : m_pImpl(std::make_unique<stImpl>(nPort, uSeed)) {
  CommunityDispatcher& dispatcher = m_pImpl->m_Dispatcher;
  auto pAccounts = std::make_unique<CommunityAccounts>(dispatcher.Env());
  m_pImpl->m_pAccounts = pAccounts.get();
  std::string strError;
  // The built-in features read disjoint frames and register on an unopened store: none can fail.
  (void)dispatcher.AddFeature(std::move(pAccounts), strError);
  auto pCompetitions = std::make_unique<CommunityCompetitions>(dispatcher.Env());
  auto pArena = std::make_unique<CommunityArena>(dispatcher.Env(), *pCompetitions);
  pArena->SetSeed(std::string(ArenaSeedText()));
  (void)dispatcher.AddFeature(std::move(pCompetitions), strError);
  (void)dispatcher.AddFeature(std::make_unique<CommunityGuildFeature>(dispatcher.Env(), *m_pImpl->m_pAccounts, uSeed),
                              strError);
  // The ladder draws its opponents from the arena's pool.
  auto pBattleSoul = std::make_unique<CommunityBattleSoul>(dispatcher.Env(), *pArena);
  (void)dispatcher.AddFeature(std::move(pArena), strError);
  (void)dispatcher.AddFeature(std::move(pBattleSoul), strError);
  (void)dispatcher.AddFeature(std::make_unique<CommunityChatFeature>(dispatcher.Env(), *m_pImpl->m_pAccounts),
                              strError);
}

// Ends the loop before m_pImpl is destroyed, since its handlers hold raw pointers into it.
CommunityServer::~CommunityServer() { Stop(); }

void CommunityServer::SetClock(std::function<int64_t()> fnNowTicks) {
  std::lock_guard lock(m_pImpl->m_lock);
  m_pImpl->m_Dispatcher.SetClock(std::move(fnNowTicks));
}

void CommunityServer::SetLoginCheck(LoginCheck fnCheck) {
  std::lock_guard lock(m_pImpl->m_lock);
  m_pImpl->m_Dispatcher.SetLoginCheck(std::move(fnCheck));
}

// Also sets the flag that ListenRefusal needs for an address beyond loopback. The clock lambda
// calls the dispatcher directly and takes no lock, as Handle already holds m_lock when it enters
// the dispatcher.
void CommunityServer::SetPartnerKey(partner::RsaKey key) {
  std::lock_guard lock(m_pImpl->m_lock);
  m_pImpl->m_bPartnerKey = true;
  CommunityDispatcher* pDispatcher = &m_pImpl->m_Dispatcher;
  pDispatcher->SetLoginCheck(PartnerTokenLoginCheck(std::make_shared<const partner::RsaKey>(std::move(key)),
                                                    [pDispatcher] { return pDispatcher->Now(); }));
}

// Optional: Start opens a store itself if none is open by then.
bool CommunityServer::OpenStore(const std::string& strPath, std::string& strError) {
  std::lock_guard lock(m_pImpl->m_lock);
  return m_pImpl->m_Dispatcher.OpenStore(strPath, strError);
}

bool CommunityServer::LoadGameData(std::string_view strGameData, std::string& strError) {
  std::lock_guard lock(m_pImpl->m_lock);
  return m_pImpl->m_Dispatcher.LoadGameData(strGameData, strError);
}

bool CommunityServer::AddFeature(std::unique_ptr<ICommunityFeature> pFeature, std::string& strError) {
  std::lock_guard lock(m_pImpl->m_lock);
  return m_pImpl->m_Dispatcher.AddFeature(std::move(pFeature), strError);
}

// Hands out the object without the lock, so the caller has to keep to the times and thread the
// header names.
CommunityDispatcher& CommunityServer::Dispatcher() { return m_pImpl->m_Dispatcher; }

void CommunityServer::SetListenAddress(std::string strAddress) { m_pImpl->m_strListen = std::move(strAddress); }

// Works on a local context and installs it only when both files were read, so a failure leaves the
// earlier setting as it was.
bool CommunityServer::SetTls(const std::string& strCertFile, const std::string& strKeyFile, std::string& strError) {
  ssl::context context(ssl::context::tls_server);
  boost::system::error_code ec;
  // With SSL 2 and 3 and TLS 1.0 and 1.1 turned off, TLS 1.2 is the oldest version accepted.
  context.set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3 |
                          ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1 | ssl::context::single_dh_use,
                      ec);
  if (!ec) context.use_certificate_chain_file(strCertFile, ec);
  if (ec) {
    strError = "cannot read the certificate " + strCertFile + ": " + ec.message();
    return false;
  }
  context.use_private_key_file(strKeyFile, ssl::context::pem, ec);
  if (ec) {
    strError = "cannot read the key " + strKeyFile + ": " + ec.message();
    return false;
  }
  m_pImpl->m_Tls.emplace(std::move(context));
  return true;
}

bool CommunityServer::AdmitsPeer(bool bTls, const std::string& strPeerAddress) {
  if (bTls) return true;
  boost::system::error_code ec;
  const asio::ip::address address = asio::ip::make_address(strPeerAddress, ec);
  if (ec) return false;
  // An IPv4 peer on a dual-stack socket arrives as ::ffff:a.b.c.d.
  if (address.is_v6() && address.to_v6().is_v4_mapped())
    return asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6()).is_loopback();
  return address.is_loopback();
}

// Only numeric addresses parse: a host name such as "localhost" is not resolved and gets the first
// message. Beyond loopback, TLS alone or the partner key alone is not enough.
std::string CommunityServer::ListenRefusal(const std::string& strAddress, bool bTls, bool bPartnerKey) {
  boost::system::error_code ec;
  const asio::ip::address address = asio::ip::make_address(strAddress, ec);
  if (ec) return "not an address of this machine: " + strAddress;
  if (address.is_loopback() || (bTls && bPartnerKey)) return {};
  return "listening on " + strAddress + " serves other machines: it needs --tls-cert, --tls-key and --partner-key";
}

// Checks the address and opens the store before listening, so no client can arrive before there is
// a store. A call while running returns true and changes nothing.
bool CommunityServer::Start(std::string& strError) {
  stImpl* pImpl = m_pImpl.get();
  if (pImpl->m_Loopback.Running()) return true;
  if (std::string strRefusal = ListenRefusal(pImpl->m_strListen, pImpl->Tls(), pImpl->m_bPartnerKey);
      !strRefusal.empty()) {
    strError = std::move(strRefusal);
    return false;
  }
  {
    std::lock_guard lock(pImpl->m_lock);
    if (!pImpl->m_Dispatcher.Store().IsOpen() && !pImpl->m_Dispatcher.OpenStore("", strError)) return false;
  }
  if (!pImpl->m_Loopback.Start(
          pImpl->m_strListen, pImpl->m_nPort, [pImpl](tcp::socket socket) { pImpl->Accept(std::move(socket)); },
          strError)) {
    return false;
  }
  // Read back from the listener, because a requested port of 0 is replaced by the one actually
  // taken.
  m_nPort = pImpl->m_Loopback.Port();
  // Posted rather than called, since Tick uses the connection list and the timer, which belong to
  // the loop's thread.
  asio::post(pImpl->m_Loopback.Io(), [pImpl] { pImpl->Tick(); });
  return true;
}

// Cancelling the timer and closing the sockets makes the pending operations finish with errors,
// and their handlers then let go of the connections. No closing handshake is tried, so no peer's
// reply is waited for.
void CommunityServer::Stop() {
  stImpl* pImpl = m_pImpl.get();
  pImpl->m_Loopback.Stop([pImpl] {
    pImpl->m_timer.cancel();
    for (const auto& pWeak : pImpl->m_listConnection) {
      if (auto pConnection = pWeak.lock()) pConnection->Drop(false);
    }
  });
}

std::string CommunityServer::Address() const {
  const std::string& strListen = m_pImpl->m_strListen;
  const std::string strHost = strListen.find(':') != std::string::npos ? "[" + strListen + "]" : strListen;
  return (m_pImpl->Tls() ? "wss://" : "ws://") + strHost + ":" + std::to_string(m_nPort) + CommunityServer::kPath;
}

// Returns before anything is sent. The frame is built once on the caller's thread, and who is
// logged in is decided when the posted work runs.
void CommunityServer::Push(int nPacket, std::string strBodyText) {
  asio::post(m_pImpl->m_Loopback.Io(), [pImpl = m_pImpl.get(), strFrame = WriteCommunityFrame(nPacket, strBodyText)] {
    for (const auto& pWeak : pImpl->m_listConnection) {
      if (auto pConnection = pWeak.lock(); pConnection && pConnection->m_Session.m_bLoggedIn)
        pConnection->Write(strFrame);
    }
  });
}

std::string CommunityServer::AccountSummary(int64_t lUserId) const {
  std::lock_guard lock(m_pImpl->m_lock);
  return m_pImpl->m_pAccounts->SummaryText(lUserId);
}

// A fault stays in force for every later frame of its type until it is replaced, set to None or
// cleared.
void CommunityServer::SetFault(int nPacket, stFrameFault fault) {
  std::lock_guard lock(m_pImpl->m_lock);
  if (fault.m_eKind == eFrameFault::None) {
    m_pImpl->m_dicFault.erase(nPacket);
  } else {
    m_pImpl->m_dicFault[nPacket] = std::move(fault);
  }
}

void CommunityServer::ClearFaults() {
  std::lock_guard lock(m_pImpl->m_lock);
  m_pImpl->m_dicFault.clear();
}

// Posted to the loop, so connections may still be open when this returns.
void CommunityServer::DropConnections(bool bCleanly) {
  asio::post(m_pImpl->m_Loopback.Io(), [pImpl = m_pImpl.get(), bCleanly] {
    for (const auto& pWeak : pImpl->m_listConnection) {
      if (auto pConnection = pWeak.lock()) pConnection->Drop(bCleanly);
    }
  });
}

size_t CommunityServer::AcceptedCount() const {
  std::lock_guard lock(m_pImpl->m_lock);
  return m_pImpl->m_nAccepted;
}

// Counts upgraded connections only; one still in its handshake is not included, and one being
// closed counts until its reader has ended.
size_t CommunityServer::OpenCount() const {
  std::lock_guard lock(m_pImpl->m_lock);
  return m_pImpl->m_nOpen;
}

// Switching it off stops the collecting but leaves the frames already kept.
void CommunityServer::KeepReceived(bool bKeep) {
  std::lock_guard lock(m_pImpl->m_lock);
  m_pImpl->m_bKeepReceived = bKeep;
}

// Returns a copy, so the caller can read it while new frames keep arriving.
std::vector<stCommunityFrame> CommunityServer::Received() const {
  std::lock_guard lock(m_pImpl->m_lock);
  return m_pImpl->m_listReceived;
}

}  // namespace community
