#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for tests: one request per connection, answered by a
// handler on the peer's own thread.

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct stHttpPeerRequest {
  std::string m_strMethod;
  std::string m_strPath;                            // as sent, query included
  std::map<std::string, std::string> m_mapHeaders;  // names in lower case
  std::string m_strBody;
};

struct stHttpPeerResponse {
  int m_nStatus = 200;
  std::string m_strBody;
  std::string m_strContentType = "text/plain";
};

class HttpPeer {
 public:
  using Handler = std::function<stHttpPeerResponse(const stHttpPeerRequest&)>;

  explicit HttpPeer(Handler handler);
  ~HttpPeer();
  HttpPeer(const HttpPeer&) = delete;
  HttpPeer& operator=(const HttpPeer&) = delete;

  // 0 if the peer could not listen.
  int Port() const { return m_nPort; }
  // Every request answered so far, in order.
  std::vector<stHttpPeerRequest> Requests() const;

 private:
  void Run();
  void Serve(int fd);
  bool WaitFor(int fd, short events, int timeoutMs) const;

  Handler m_fnHandler;
  int m_nListenFd = -1;
  int m_aWakeFds[2] = {-1, -1};  // written by the destructor to stop the thread at once
  int m_nPort = 0;
  mutable std::mutex m_mutex;
  std::vector<stHttpPeerRequest> m_vRequests;
  std::thread m_thread;
};
