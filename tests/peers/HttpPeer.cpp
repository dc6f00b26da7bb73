/*
 * Accepts loopback connections on one background thread and serves them one after another. Serve
 * collects bytes until the head and the announced body are complete, hands the parsed request to
 * the handler, records it and sends the answer. Sockets are non-blocking and each wait also
 * watches the wake pipe, so the destructor can interrupt a wait for a client. The request list is
 * shared with other threads and guarded by the mutex.
 */
#include "peers/HttpPeer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <optional>

namespace {

constexpr size_t kMaxHeaderBytes = 64 * 1024;
constexpr size_t kMaxBodyBytes = 64 * 1024 * 1024;
constexpr int kConnectionTimeoutMs = 5000;

// The lambda takes unsigned char because tolower is undefined for negative char values.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Request line and headers; nullopt when malformed.
std::optional<stHttpPeerRequest> ParseHead(std::string_view head) {
  stHttpPeerRequest request;
  size_t nEnd = head.find("\r\n");
  std::string_view line = head.substr(0, nEnd);
  size_t nSpace1 = line.find(' ');
  size_t nSpace2 = nSpace1 == std::string_view::npos ? nSpace1 : line.find(' ', nSpace1 + 1);
  // For "GET /a?x=1 HTTP/1.1" the spaces are at 3 and 10, so the path is the 6 characters from 4.
  // A missing first space makes the second npos too, and this one test covers both.
  if (nSpace2 == std::string_view::npos || line.substr(nSpace2 + 1).substr(0, 5) != "HTTP/") return std::nullopt;
  request.m_strMethod = line.substr(0, nSpace1);
  request.m_strPath = line.substr(nSpace1 + 1, nSpace2 - nSpace1 - 1);
  while (nEnd != std::string_view::npos) {
    // Skips the line and its CRLF; the next nEnd counts from the shortened view. When no CRLF is
    // left, nEnd is npos and this pass handles the last line.
    head.remove_prefix(nEnd + 2);
    nEnd = head.find("\r\n");
    line = head.substr(0, nEnd);
    if (line.empty()) continue;
    size_t nColon = line.find(':');
    if (nColon == std::string_view::npos || nColon == 0) return std::nullopt;
    std::string name = Lower(std::string(line.substr(0, nColon)));
    std::string value(Trim(line.substr(nColon + 1)));
    auto [it, bNew] = request.m_mapHeaders.emplace(name, value);
    // Repeated headers are joined with a comma, so two Content-Length lines of 5 become "5, 5",
    // which Serve refuses as a bad length.
    if (!bNew) it->second += ", " + value;
  }
  return request;
}

std::string ReasonPhrase(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 400:
      return "Bad Request";
    case 404:
      return "Not Found";
    case 413:
      return "Payload Too Large";
    case 500:
      return "Internal Server Error";
    case 501:
      return "Not Implemented";
    default:
      return "Status";
  }
}

}  // namespace

HttpPeer::HttpPeer(Handler handler) : m_fnHandler(std::move(handler)) {
  // On this and the later early returns the port stays 0 and no thread starts; the destructor
  // copes with descriptors still at -1.
  if (::pipe2(m_aWakeFds, O_CLOEXEC | O_NONBLOCK) != 0) return;
  m_nListenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (m_nListenFd < 0) return;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;  // the system picks a free port
  socklen_t nLength = sizeof address;
  if (::bind(m_nListenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(m_nListenFd, 16) != 0 ||
      ::getsockname(m_nListenFd, reinterpret_cast<sockaddr*>(&address), &nLength) != 0) {
    return;
  }
  m_nPort = ntohs(address.sin_port);
  // Started last, when the socket is listening and the port is set, because Run uses these members
  // without a lock.
  m_thread = std::thread([this] { Run(); });
}

HttpPeer::~HttpPeer() {
  // The byte is never read, so the pipe stays readable and ends the current wait as well as the
  // next one in Run. A handler already running is not interrupted; the join waits for it.
  if (m_aWakeFds[1] >= 0) {
    char c = 1;
    [[maybe_unused]] ssize_t n = ::write(m_aWakeFds[1], &c, 1);
  }
  if (m_thread.joinable()) m_thread.join();
  // Closed only after the join, since the thread polls these descriptors until it returns.
  for (int fd : {m_nListenFd, m_aWakeFds[0], m_aWakeFds[1]}) {
    if (fd >= 0) ::close(fd);
  }
}

std::vector<stHttpPeerRequest> HttpPeer::Requests() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_vRequests;
}

// False on timeout or when the peer is being stopped.
bool HttpPeer::WaitFor(int fd, short events, int timeoutMs) const {
  pollfd fds[2] = {{fd, events, 0}, {m_aWakeFds[0], POLLIN, 0}};
  // The clamp matters: poll takes a negative timeout as "wait forever", and msLeft goes negative
  // once the deadline has passed.
  int n = ::poll(fds, 2, std::max(timeoutMs, 0));
  // Errors and hang-ups count as ready too; the recv or send that follows reports them.
  return n > 0 && fds[1].revents == 0 && fds[0].revents != 0;
}

void HttpPeer::Run() {
  for (;;) {
    pollfd fds[2] = {{m_nListenFd, POLLIN, 0}, {m_aWakeFds[0], POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) continue;
    if (fds[1].revents != 0) return;
    int fd = ::accept4(m_nListenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) continue;
    Serve(fd);
    ::close(fd);
  }
}

void HttpPeer::Serve(int fd) {
  // One deadline covers the whole connection, so a client sending a byte at a time can't extend
  // it.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kConnectionTimeoutMs);
  auto msLeft = [&deadline] {
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count());
  };
  auto reply = [&](const stHttpPeerResponse& response) {
    std::string text = "HTTP/1.1 " + std::to_string(response.m_nStatus) + " " + ReasonPhrase(response.m_nStatus) +
                       "\r\nContent-Type: " + response.m_strContentType +
                       "\r\nContent-Length: " + std::to_string(response.m_strBody.size()) +
                       "\r\nConnection: close\r\n\r\n" + response.m_strBody;
    size_t nSent = 0;
    while (nSent < text.size() && WaitFor(fd, POLLOUT, msLeft())) {
      // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise SIGPIPE
      // could end the test process. A partial send moves nSent on and the loop sends the rest.
      ssize_t n = ::send(fd, text.data() + nSent, text.size() - nSent, MSG_NOSIGNAL);
      if (n < 0 && errno != EAGAIN && errno != EINTR) return;
      if (n > 0) nSent += static_cast<size_t>(n);
    }
  };

  std::string data;
  std::optional<stHttpPeerRequest> request;
  size_t nBodyStart = 0;
  size_t nBodyLength = 0;
  for (;;) {
    if (!request) {
      // Searches all the data received so far, so a blank line split between two reads is still
      // found.
      size_t nHeadEnd = data.find("\r\n\r\n");
      if (nHeadEnd != std::string::npos) {
        request = ParseHead(std::string_view(data).substr(0, nHeadEnd));
        if (!request) return reply({400, "malformed request", "text/plain"});
        if (request->m_mapHeaders.count("transfer-encoding")) return reply({501, "chunked bodies", "text/plain"});
        auto it = request->m_mapHeaders.find("content-length");
        if (it != request->m_mapHeaders.end()) {
          const std::string& text = it->second;
          auto [pEnd, ec] = std::from_chars(text.data(), text.data() + text.size(), nBodyLength);
          // The whole value must be digits: "12x" stops early, an empty value or "-1" does not
          // parse, and a number too large for size_t gives a range error. Each gets a 400.
          if (ec != std::errc() || pEnd != text.data() + text.size()) return reply({400, "bad length", "text/plain"});
          if (nBodyLength > kMaxBodyBytes) return reply({413, "body too large", "text/plain"});
        }
        nBodyStart = nHeadEnd + 4;
      } else if (data.size() > kMaxHeaderBytes) {
        return reply({400, "header too large", "text/plain"});
      }
    }
    // Without a Content-Length the body length stays 0, so the request is complete as soon as its
    // head is.
    if (request && data.size() >= nBodyStart + nBodyLength) break;
    if (!WaitFor(fd, POLLIN, msLeft())) return;
    char buffer[16 * 1024];
    ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n == 0) return;  // the client gave up
    if (n < 0) {
      if (errno == EAGAIN || errno == EINTR) continue;
      return;
    }
    data.append(buffer, static_cast<size_t>(n));
  }

  // Bytes beyond the announced length are dropped.
  request->m_strBody = data.substr(nBodyStart, nBodyLength);
  stHttpPeerResponse response = m_fnHandler(*request);
  {
    // Recorded before the reply is sent, so a client that has its answer already finds the request
    // in Requests(). The lock is taken after the handler returns, so a handler may call Requests()
    // itself. Requests refused above or cut short are not recorded.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_vRequests.push_back(std::move(*request));
  }
  reply(response);
}
