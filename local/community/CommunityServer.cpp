#include "local/community/CommunityServer.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "local/community/CommunityCompetitions.h"
#include "local/community/CommunityGuilds.h"

namespace community {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

std::string _ResultBody(int nResult) { return R"({"PACKET_RESULT":{"RESULT":)" + std::to_string(nResult) + "}}"; }

}  // namespace

class Connection;

struct CommunityServer::stImpl {
  explicit stImpl(int nPort) : m_nPort(nPort) {
    m_Guilds.SetAccountSource([this](int64_t lUserId) { return m_Competitions.AccountSummary(lUserId); });
  }

  void Accept();
  void Handle(const std::shared_ptr<Connection>& pConnection, const std::string& strText);
  // Moves the competitions on and sends what they push, four times a second.
  void Tick();
  int64_t Now() const { return m_fnClock ? m_fnClock() : SystemTicks(); }
  static int64_t SystemTicks() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return 621'355'968'000'000'000 + std::chrono::duration_cast<std::chrono::microseconds>(since).count() * 10;
  }

  const int m_nPort;
  asio::io_context m_io{1};
  tcp::acceptor m_acceptor{m_io};
  std::thread m_thread;
  // Socket thread only.
  std::vector<std::weak_ptr<Connection>> m_listConnection;
  asio::steady_timer m_timer{m_io};
  std::function<int64_t()> m_fnClock;

  mutable std::mutex m_lock;
  std::map<int, std::string> m_dicAnswer;
  CommunityCompetitions m_Competitions;
  CommunityGuilds m_Guilds;
  bool m_bStoreOpen = false;
  bool m_bDropRanking = false;
  bool m_bGarbleRanking = false;
  std::vector<stCommunityFrame> m_listReceived;
  bool m_bKeepReceived = false;
  bool m_bHoldLogin = false;
  size_t m_nAccepted = 0;
  size_t m_nOpen = 0;
};

class Connection : public std::enable_shared_from_this<Connection> {
 public:
  Connection(tcp::socket socket, CommunityServer::stImpl& server) : m_ws(std::move(socket)), m_Server(server) {}

  void Start() {
    beast::get_lowest_layer(m_ws).expires_after(std::chrono::seconds(30));
    http::async_read(m_ws.next_layer(), m_buffer, m_request,
                     [self = shared_from_this()](beast::error_code ec, size_t) { self->_OnRequest(ec); });
  }

  void Write(std::string strText) {
    if (m_bEnded) return;
    m_queueWrite.push_back(std::move(strText));
    if (m_queueWrite.size() == 1) _WriteNext();
  }

  void Drop(bool bCleanly) {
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
      m_ws.async_close(websocket::close_code::going_away, [self = shared_from_this()](beast::error_code ec) {
        if (ec) self->_CloseSocket();
      });
    } else if (!bCleanly) {
      _CloseSocket();
    }
  }

  bool m_bLoggedIn = false;
  int64_t m_lUserId = 0;

 private:
  void _OnRequest(beast::error_code ec) {
    if (ec) return _CloseSocket();
    if (!websocket::is_upgrade(m_request) || m_request.target() != CommunityServer::kPath) {
      auto pResponse = std::make_shared<http::response<http::string_body>>(http::status::not_found, 11);
      pResponse->body() = "no community here";
      pResponse->prepare_payload();
      return http::async_write(
          m_ws.next_layer(), *pResponse,
          [self = shared_from_this(), pResponse](beast::error_code, size_t) { self->_CloseSocket(); });
    }
    beast::get_lowest_layer(m_ws).expires_never();
    m_ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
    m_ws.async_accept(m_request, [self = shared_from_this()](beast::error_code ecAccept) {
      if (ecAccept) return self->_CloseSocket();
      {
        std::lock_guard lock(self->m_Server.m_lock);
        ++self->m_Server.m_nOpen;
      }
      self->m_bOpen = true;
      self->_Read();
      if (self->m_bDropWhenOpen) self->Drop(true);
    });
  }

  void _Read() {
    m_ws.async_read(m_buffer, [self = shared_from_this()](beast::error_code ec, size_t) {
      if (ec) return self->_Ended();
      const std::string strText = beast::buffers_to_string(self->m_buffer.data());
      self->m_buffer.consume(self->m_buffer.size());
      self->m_Server.Handle(self, strText);
      self->_Read();
    });
  }

  void _WriteNext() {
    m_ws.text(true);
    m_ws.async_write(asio::buffer(m_queueWrite.front()), [self = shared_from_this()](beast::error_code ec, size_t) {
      self->m_queueWrite.pop_front();
      if (ec) {
        self->m_queueWrite.clear();
        return;
      }
      if (!self->m_queueWrite.empty()) self->_WriteNext();
    });
  }

  void _Ended() {
    if (m_bEnded) return;
    m_bEnded = true;
    if (m_bOpen) {
      std::lock_guard lock(m_Server.m_lock);
      --m_Server.m_nOpen;
    }
    _CloseSocket();
  }

  void _CloseSocket() {
    beast::error_code ec;
    beast::get_lowest_layer(m_ws).socket().shutdown(tcp::socket::shutdown_both, ec);
    beast::get_lowest_layer(m_ws).socket().close(ec);
  }

  websocket::stream<beast::tcp_stream> m_ws;
  CommunityServer::stImpl& m_Server;
  beast::flat_buffer m_buffer;
  http::request<http::string_body> m_request;
  std::deque<std::string> m_queueWrite;
  bool m_bOpen = false;
  bool m_bClosing = false;
  bool m_bDropWhenOpen = false;
  bool m_bEnded = false;
};

void CommunityServer::stImpl::Accept() {
  m_acceptor.async_accept([this](beast::error_code ec, tcp::socket socket) {
    if (ec) return;  // closed by Stop
    {
      std::lock_guard lock(m_lock);
      ++m_nAccepted;
    }
    auto pConnection = std::make_shared<Connection>(std::move(socket), *this);
    std::erase_if(m_listConnection, [](const std::weak_ptr<Connection>& p) { return p.expired(); });
    m_listConnection.push_back(pConnection);
    pConnection->Start();
    Accept();
  });
}

void CommunityServer::stImpl::Handle(const std::shared_ptr<Connection>& pConnection, const std::string& strText) {
  stCommunityFrame frame;
  // An unreadable frame has no type to be answered under: the notice of an unknown request says
  // that it was not served.
  if (!ReadCommunityFrame(strText, frame)) {
    pConnection->Write(WriteCommunityFrame(kUnknownRequestPacket, _ResultBody(kUnservedResult)));
    return;
  }
  std::string strAnswer;
  bool bAnswer = true;
  std::vector<std::string> listEcho;
  {
    std::lock_guard lock(m_lock);
    if (m_bKeepReceived) m_listReceived.push_back(frame);
    if (frame.m_nPacket == kLoginPacket && frame.m_Body) {
      pConnection->m_bLoggedIn = true;
      pConnection->m_lUserId = frame.m_Body->Get("ID") ? frame.m_Body->Get("ID")->AsLong() : 0;
    }
    if (pConnection->m_bLoggedIn) m_Guilds.Touch(pConnection->m_lUserId, Now());
    const auto it = m_dicAnswer.find(frame.m_nPacket);
    if (it != m_dicAnswer.end()) {
      strAnswer = it->second;
    } else if (frame.m_nPacket == kLoginPacket) {
      // The guilds add the player's member record and, in a guild, the whole guild.
      bAnswer = !m_bHoldLogin;
      strAnswer = _ResultBody(frame.m_Body ? 0 : 2);
      if (frame.m_Body) {
        json::NodePtr login = json::Parse(strAnswer).m_Node;
        m_Guilds.AddLogin(pConnection->m_lUserId, *login, Now());
        strAnswer = login->ToString();
      }
      // The competitions and the player's standings follow the login answer, then the mail
      // still unacknowledged.
      if (bAnswer && frame.m_Body) {
        if (std::string strLogin = m_Competitions.Login(pConnection->m_lUserId, Now()); !strLogin.empty())
          listEcho.push_back(std::move(strLogin));
        if (std::string strMail = m_Competitions.PendingMail(pConnection->m_lUserId); !strMail.empty())
          listEcho.push_back(std::move(strMail));
      }
    } else if (frame.m_nPacket == kSyncAccountDataPacket) {
      m_Competitions.SyncAccount(pConnection->m_lUserId, frame.m_Body);
      strAnswer = _ResultBody(0);
    } else if (frame.m_nPacket == kWithDrawPacket) {
      // Withdrawing what is already gone is no failure: a repeated withdrawal succeeds too.
      m_Guilds.Withdraw(pConnection->m_lUserId, Now());
      m_Competitions.ForgetAccount(pConnection->m_lUserId);
      strAnswer = _ResultBody(0);
    } else if (frame.m_nPacket == kPostResultPacket) {
      m_Competitions.Acknowledge(pConnection->m_lUserId, frame.m_Body);
      bAnswer = false;  // an acknowledgement is not answered
    } else if (frame.m_nPacket == kBreezeMissionValuePacket) {
      if (pConnection->m_bLoggedIn) (void)m_Competitions.AddValue(pConnection->m_lUserId, frame.m_Body, Now());
      bAnswer = false;  // a report is not answered
    } else if (frame.m_nPacket == kBreezeRankingPacket) {
      bAnswer = !m_bDropRanking;
      strAnswer = m_bGarbleRanking ? std::string("{\"BREEZE_RANKING\": [") : m_Competitions.Ranking(frame.m_Body);
    } else if (CommunityGuilds::Serves(frame.m_nPacket)) {
      strAnswer =
          m_Guilds.Handle(frame.m_nPacket, pConnection->m_bLoggedIn ? pConnection->m_lUserId : 0, frame.m_Body, Now());
    } else {
      strAnswer = _ResultBody(kUnservedResult);
    }
  }
  if (bAnswer) pConnection->Write(WriteCommunityFrame(frame.m_nPacket, strAnswer));
  for (const std::string& strEcho : listEcho) pConnection->Write(WriteCommunityFrame(kEchoPacket, strEcho));
}

void CommunityServer::stImpl::Tick() {
  std::vector<int64_t> listOnline;
  for (const auto& pWeak : m_listConnection) {
    if (auto pConnection = pWeak.lock(); pConnection && pConnection->m_bLoggedIn) {
      listOnline.push_back(pConnection->m_lUserId);
    }
  }
  std::vector<stCompetitionPush> listPush;
  {
    std::lock_guard lock(m_lock);
    listPush = m_Competitions.Tick(Now(), listOnline);
  }
  for (const stCompetitionPush& push : listPush) {
    const std::string strFrame = WriteCommunityFrame(kEchoPacket, push.m_strBody);
    for (const auto& pWeak : m_listConnection) {
      auto pConnection = pWeak.lock();
      if (pConnection && pConnection->m_bLoggedIn && pConnection->m_lUserId == push.m_lUserId) {
        pConnection->Write(strFrame);
      }
    }
  }
  m_timer.expires_after(std::chrono::milliseconds(250));
  m_timer.async_wait([this](beast::error_code ec) {
    if (!ec) Tick();
  });
}

CommunityServer::CommunityServer(int nPort) : m_pImpl(std::make_unique<stImpl>(nPort)) {}

CommunityServer::~CommunityServer() { Stop(); }

void CommunityServer::SetClock(std::function<int64_t()> fnNowTicks) {
  std::lock_guard lock(m_pImpl->m_lock);
  m_pImpl->m_fnClock = std::move(fnNowTicks);
}

bool CommunityServer::OpenStore(const std::string& strPath, std::string& strError) {
  std::lock_guard lock(m_pImpl->m_lock);
  m_pImpl->m_bStoreOpen = m_pImpl->m_Competitions.Open(strPath, strError) && m_pImpl->m_Guilds.Open(strPath, strError);
  return m_pImpl->m_bStoreOpen;
}

bool CommunityServer::LoadGameData(std::string_view strGameData, std::string& strError) {
  std::lock_guard lock(m_pImpl->m_lock);
  return m_pImpl->m_Competitions.LoadGameData(strGameData, strError) &&
         m_pImpl->m_Guilds.LoadGameData(strGameData, strError);
}

bool CommunityServer::Start(std::string& strError) {
  if (m_pImpl->m_thread.joinable()) return true;
  {
    std::lock_guard lock(m_pImpl->m_lock);
    if (!m_pImpl->m_bStoreOpen &&
        (!m_pImpl->m_Competitions.Open("", strError) || !m_pImpl->m_Guilds.Open("", strError)))
      return false;
    m_pImpl->m_bStoreOpen = true;
  }
  beast::error_code ec;
  const tcp::endpoint endpoint(asio::ip::address_v4::loopback(), static_cast<unsigned short>(m_pImpl->m_nPort));
  m_pImpl->m_acceptor.open(endpoint.protocol(), ec);
  if (!ec) m_pImpl->m_acceptor.set_option(asio::socket_base::reuse_address(true), ec);
  if (!ec) m_pImpl->m_acceptor.bind(endpoint, ec);
  if (!ec) m_pImpl->m_acceptor.listen(asio::socket_base::max_listen_connections, ec);
  if (ec) {
    strError = "cannot listen on 127.0.0.1: " + ec.message();
    m_pImpl->m_acceptor.close(ec);
    return false;
  }
  m_nPort = m_pImpl->m_acceptor.local_endpoint(ec).port();
  m_pImpl->Accept();
  asio::post(m_pImpl->m_io, [pImpl = m_pImpl.get()] { pImpl->Tick(); });
  m_pImpl->m_thread = std::thread([pImpl = m_pImpl.get()] {
    for (;;) {
      try {
        pImpl->m_io.run();
        return;
      } catch (...) {
        // One connection's failure must not stop the others.
      }
    }
  });
  return true;
}

void CommunityServer::Stop() {
  if (!m_pImpl->m_thread.joinable()) return;
  asio::post(m_pImpl->m_io, [pImpl = m_pImpl.get()] {
    beast::error_code ec;
    pImpl->m_acceptor.close(ec);
    pImpl->m_timer.cancel();
    for (const auto& pWeak : pImpl->m_listConnection) {
      if (auto pConnection = pWeak.lock()) pConnection->Drop(false);
    }
    pImpl->m_io.stop();
  });
  m_pImpl->m_thread.join();
}

std::string CommunityServer::Address() const {
  return "ws://127.0.0.1:" + std::to_string(m_nPort) + CommunityServer::kPath;
}

void CommunityServer::Push(int nPacket, std::string strBodyText) {
  asio::post(m_pImpl->m_io, [pImpl = m_pImpl.get(), strFrame = WriteCommunityFrame(nPacket, strBodyText)] {
    for (const auto& pWeak : pImpl->m_listConnection) {
      if (auto pConnection = pWeak.lock(); pConnection && pConnection->m_bLoggedIn) pConnection->Write(strFrame);
    }
  });
}

std::string CommunityServer::AccountSummary(int64_t lUserId) const {
  std::lock_guard lock(m_pImpl->m_lock);
  return m_pImpl->m_Competitions.AccountSummary(lUserId);
}

void CommunityServer::SetAnswer(int nPacket, std::string strBodyText) {
  std::lock_guard lock(m_pImpl->m_lock);
  m_pImpl->m_dicAnswer[nPacket] = std::move(strBodyText);
}

void CommunityServer::HoldLoginAnswers(bool bHold) {
  std::lock_guard lock(m_pImpl->m_lock);
  m_pImpl->m_bHoldLogin = bHold;
}

void CommunityServer::DropRankingAnswers(bool bDrop) {
  std::lock_guard lock(m_pImpl->m_lock);
  m_pImpl->m_bDropRanking = bDrop;
}

void CommunityServer::GarbleRankingAnswers(bool bGarble) {
  std::lock_guard lock(m_pImpl->m_lock);
  m_pImpl->m_bGarbleRanking = bGarble;
}

void CommunityServer::DropConnections(bool bCleanly) {
  asio::post(m_pImpl->m_io, [pImpl = m_pImpl.get(), bCleanly] {
    for (const auto& pWeak : pImpl->m_listConnection) {
      if (auto pConnection = pWeak.lock()) pConnection->Drop(bCleanly);
    }
  });
}

size_t CommunityServer::AcceptedCount() const {
  std::lock_guard lock(m_pImpl->m_lock);
  return m_pImpl->m_nAccepted;
}

size_t CommunityServer::OpenCount() const {
  std::lock_guard lock(m_pImpl->m_lock);
  return m_pImpl->m_nOpen;
}

void CommunityServer::KeepReceived(bool bKeep) {
  std::lock_guard lock(m_pImpl->m_lock);
  m_pImpl->m_bKeepReceived = bKeep;
}

std::vector<stCommunityFrame> CommunityServer::Received() const {
  std::lock_guard lock(m_pImpl->m_lock);
  return m_pImpl->m_listReceived;
}

}  // namespace community
