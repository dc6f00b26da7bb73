#pragma once
// WebSocket client: made with an address, connected asynchronously, sends text frames. Its events
// (open, close, error, message) run on the socket's own thread; callers hand them over to the main
// thread themselves. Every call may be made from any thread, the event handlers included.

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace net {

enum class eWebSocketState : int { CLOSED = 0, CONNECTING = 1, OPEN = 2, CLOSING = 3 };

struct stWebSocketEvents {
  std::function<void()> m_fnOpen;
  // A connection that was open has ended, from either side.
  std::function<void()> m_fnClose;
  // A connect that failed or a connection that broke; the failure's text, or none when the
  // socket cannot name it.
  std::function<void(const std::optional<std::string>& strError)> m_fnError;
  std::function<void(const std::string& strText)> m_fnMessage;
};

// Given whether the platform's standard validation found the server certificate at fault (chain
// to a trusted root, validity, host name); true accepts the certificate.
using CertificateCheck = std::function<bool(bool bPolicyErrors)>;

class IWebSocket {
 public:
  virtual ~IWebSocket() = default;

  virtual const std::string& Url() const = 0;
  // Used for "wss://" addresses from the next connect on; without one, the standard validation
  // decides alone.
  virtual void SetCertificateCheck(CertificateCheck fnCheck) = 0;
  // A PEM file of certificates trusted beside the system's roots, for "wss://" addresses from the
  // next connect on (a world with its own certificate); "" for none. A file that does not read
  // fails the connect.
  virtual void SetTrustedCertificates(std::string strPemFile) { (void)strPemFile; }
  // Replaces every bound handler, so binding twice never doubles an event.
  virtual void SetEvents(stWebSocketEvents events) = 0;
  // Starts a connect unless one runs or the socket is open.
  virtual void ConnectAsync() = 0;
  // Queues one text frame; false when the socket is not open.
  virtual bool Send(std::string strText) = 0;
  // Closes the connection (or abandons the connect); an open connection then raises its close.
  virtual void Close() = 0;
  virtual eWebSocketState State() const = 0;
  bool IsOpen() const { return State() == eWebSocketState::OPEN; }
};

class IWebSocketFactory {
 public:
  virtual ~IWebSocketFactory() = default;
  // Any text is accepted here; an address that is not "ws://" or "wss://" fails at connect.
  virtual std::unique_ptr<IWebSocket> Create(std::string strUrl) = 0;
};

// Sockets on Boost.Beast, each with its own thread; "wss://" over OpenSSL with the system's
// trusted roots and host-name checking.
class BeastWebSocketFactory final : public IWebSocketFactory {
 public:
  std::unique_ptr<IWebSocket> Create(std::string strUrl) override;
};

// The factory the game makes its sockets with: a BeastWebSocketFactory unless one was set (in the
// tests mode of platform::Services a missing one stops the program, as for every service);
// platform::Services::Reset drops it. Main thread.
IWebSocketFactory& WebSockets();
void SetWebSockets(std::unique_ptr<IWebSocketFactory> pFactory);

struct stWebSocketAddress {
  bool m_bSecure = false;
  std::string m_strHost;
  std::string m_strPort;
  std::string m_strPath;
};
// "ws[s]://host[:port][/path]"; the port defaults to 80 or 443 and the path to "/".
bool ParseWebSocketAddress(const std::string& strUrl, stWebSocketAddress& address);

}  // namespace net
