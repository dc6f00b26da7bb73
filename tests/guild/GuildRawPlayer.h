#pragma once
// Another game's player at the local community server: frames written by hand on a socket of its
// own, logged in as its user (the client layer is one per process, so a second game cannot run).

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "local/CommunityPeer.h"
#include "local/community/CommunityFrame.h"
#include "platform/json/Json.h"
#include "platform/net/WebSocket.h"

class GuildRawPlayer {
 public:
  static constexpr int kLogin = 5;
  static constexpr int kMake = 13;
  static constexpr int kSummary = 33;

  // With a summary, the account's summary is sent after the login, as a game sends its own.
  GuildRawPlayer(const std::string& strUrl, int64_t lUserId, const std::string& strSummary = "")
      : m_pSocket(net::BeastWebSocketFactory().Create(strUrl)) {
    m_pSocket->SetEvents({
        [] {},
        [] {},
        [](const std::optional<std::string>&) {},
        [this](const std::string& strText) {
          std::lock_guard lock(m_lock);
          m_listMessage.push_back(strText);
        },
    });
    m_pSocket->ConnectAsync();
    m_bOpen = WaitForThreads([&] { return m_pSocket->IsOpen(); });
    if (m_bOpen) m_Login = Ask(kLogin, R"({"ID":)" + std::to_string(lUserId) + "}");
    m_bReady = m_Login && (strSummary.empty() || Ask(kSummary, strSummary));
  }
  ~GuildRawPlayer() { m_pSocket->Close(); }
  GuildRawPlayer(const GuildRawPlayer&) = delete;
  GuildRawPlayer& operator=(const GuildRawPlayer&) = delete;

  // One frame and the body of its answer (pushes between are passed over); null when none came
  // or it did not read.
  json::NodePtr Ask(int nPacket, const std::string& strBody) {
    size_t nSeen = Count();
    if (!m_pSocket->Send(community::WriteCommunityFrame(nPacket, strBody))) return nullptr;
    std::optional<community::stCommunityFrame> answer;
    (void)WaitForThreads([&] {
      std::lock_guard lock(m_lock);
      for (; nSeen < m_listMessage.size() && !answer; ++nSeen) {
        community::stCommunityFrame frame;
        if (community::ReadCommunityFrame(m_listMessage[nSeen], frame) && frame.m_nPacket == nPacket) answer = frame;
      }
      return answer.has_value();
    });
    return answer ? answer->m_Body : nullptr;
  }
  // The result an answer's body carries, -1 when there is none.
  static int Result(const json::NodePtr& body) {
    const json::NodePtr result = body ? body->Get("PACKET_RESULT") : nullptr;
    return result && result->Get("RESULT") ? result->Get("RESULT")->AsInt() : -1;
  }
  // Founds a guild (the community server asks no cost); the answer's result.
  int Found(const std::string& strName, int nCondition) {
    return Result(
        Ask(kMake, R"({"GUILD_NAME":")" + strName + R"(","JOIN_CONDITION":)" + std::to_string(nCondition) + "}"));
  }

  // The bodies of the pushes (ECHO frames) received so far, in order.
  std::vector<json::NodePtr> Pushes() const {
    std::lock_guard lock(m_lock);
    std::vector<json::NodePtr> listPush;
    for (const std::string& strMessage : m_listMessage) {
      community::stCommunityFrame frame;
      if (community::ReadCommunityFrame(strMessage, frame) && frame.m_nPacket == 1 && frame.m_Body)
        listPush.push_back(frame.m_Body);
    }
    return listPush;
  }

  // The socket opened; the login was answered; and so was the summary, when one was given.
  bool m_bOpen = false;
  bool m_bReady = false;
  json::NodePtr m_Login;

 private:
  size_t Count() const {
    std::lock_guard lock(m_lock);
    return m_listMessage.size();
  }
  mutable std::mutex m_lock;
  std::vector<std::string> m_listMessage;
  std::unique_ptr<net::IWebSocket> m_pSocket;
};
