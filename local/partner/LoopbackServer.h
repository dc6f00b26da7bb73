#pragma once
// The accept loop the local services share: an acceptor (on 127.0.0.1 unless told) and the one thread
// that runs their sockets. Its interface holds Asio types: include it only from a .cpp that uses
// Boost (the services' own headers keep Boost out).

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <functional>
#include <string>
#include <thread>

namespace partner {

class LoopbackServer {
 public:
  using Accepted = std::function<void(boost::asio::ip::tcp::socket)>;

  LoopbackServer() = default;
  ~LoopbackServer() { Stop(); }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  boost::asio::io_context& Io() { return m_io; }
  // Listens on 127.0.0.1:nPort (0: an ephemeral port), hands every accepted socket to fnAccepted
  // on the thread, and starts the thread. True at once when already started.
  bool Start(int nPort, Accepted fnAccepted, std::string& strError);
  // The same on another address of this machine ("0.0.0.0", "::", or one of its own): for a
  // service that has made its connections safe to reach from elsewhere.
  bool Start(const std::string& strAddress, int nPort, Accepted fnAccepted, std::string& strError);
  // On the thread: fnClose (the service ends its own connections and timers), then the acceptor
  // closes and the loop stops; joins the thread. Safe to call twice.
  void Stop(const std::function<void()>& fnClose = {});
  bool Running() const { return m_thread.joinable(); }
  int Port() const { return m_nPort; }

 private:
  void _Accept();

  boost::asio::io_context m_io{1};
  boost::asio::ip::tcp::acceptor m_acceptor{m_io};
  Accepted m_fnAccepted;
  std::thread m_thread;
  int m_nPort = 0;
};

}  // namespace partner
