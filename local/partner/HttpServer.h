#pragma once
// A small HTTP/1.1 server on 127.0.0.1 with its own thread: every request is read whole (the body
// capped) and answered by one handler on that thread. Boost stays inside the .cpp.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace partner {

struct stHttpAsk {
  std::string m_strMethod;  // "GET", "POST", ...
  std::string m_strTarget;  // path with query, as sent
  std::string m_strClientId;
  bool m_bHasClientId = false;
  std::string m_strBody;
  std::string m_strAuthorization = {};  // the "Authorization" header, "" without one
};

struct stHttpReply {
  int m_nStatus = 200;
  std::string m_strBody;
  // Break the answer off after its head and close, as an answer lost on the way looks to the
  // client (a connection closed before any answer would only make the client send again).
  bool m_bDrop = false;
};

class HttpServer {
 public:
  using Handler = std::function<stHttpReply(const stHttpAsk&)>;

  HttpServer(Handler handler, size_t nMaxBodyBytes);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Listens on a loopback port (0: an ephemeral one) and starts the thread.
  bool Start(std::string& strError, int nPort = 0);
  // Closes every connection and joins the thread; safe to call twice.
  void Stop();
  int Port() const { return m_nPort; }

 private:
  struct stImpl;
  std::unique_ptr<stImpl> m_pImpl;
  int m_nPort = 0;
};

}  // namespace partner
