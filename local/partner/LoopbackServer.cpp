#include "local/partner/LoopbackServer.h"

#include <boost/asio/post.hpp>
#include <utility>

namespace partner {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

bool LoopbackServer::Start(int nPort, Accepted fnAccepted, std::string& strError) {
  // Loopback only: serving other machines needs TLS and a checked login first.
  return Start("127.0.0.1", nPort, std::move(fnAccepted), strError);
}

bool LoopbackServer::Start(const std::string& strAddress, int nPort, Accepted fnAccepted, std::string& strError) {
  if (m_thread.joinable()) return true;
  boost::system::error_code ec;
  const asio::ip::address address = asio::ip::make_address(strAddress, ec);
  if (ec) {
    strError = "not an address of this machine: " + strAddress;
    return false;
  }
  m_fnAccepted = std::move(fnAccepted);
  const tcp::endpoint endpoint(address, static_cast<unsigned short>(nPort));
  m_acceptor.open(endpoint.protocol(), ec);
  if (!ec) m_acceptor.set_option(asio::socket_base::reuse_address(true), ec);
  if (!ec) m_acceptor.bind(endpoint, ec);
  if (!ec) m_acceptor.listen(asio::socket_base::max_listen_connections, ec);
  if (ec) {
    strError = "cannot listen on " + strAddress + ": " + ec.message();
    m_acceptor.close(ec);
    return false;
  }
  m_nPort = m_acceptor.local_endpoint(ec).port();
  _Accept();
  m_thread = std::thread([this] {
    for (;;) {
      try {
        m_io.run();
        return;
      } catch (...) {
        // One connection's failure must not stop the others.
      }
    }
  });
  return true;
}

void LoopbackServer::_Accept() {
  m_acceptor.async_accept([this](boost::system::error_code ec, tcp::socket socket) {
    if (ec) return;  // closed by Stop
    m_fnAccepted(std::move(socket));
    _Accept();
  });
}

void LoopbackServer::Stop(const std::function<void()>& fnClose) {
  if (!m_thread.joinable()) return;
  // The acceptor and the connections belong to the thread; it closes them itself.
  asio::post(m_io, [this, &fnClose] {
    if (fnClose) fnClose();
    boost::system::error_code ec;
    m_acceptor.close(ec);
    m_io.stop();
  });
  m_thread.join();
}

}  // namespace partner
