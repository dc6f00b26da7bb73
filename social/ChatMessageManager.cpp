#include "social/ChatMessageManager.h"

#include "platform/Services.h"
#include "platform/device/Preferences.h"

void ChatMessageManager::AddMessage(const stChatMessageData& message) {
  {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_listMessageData.push_back(message);
  }
  ACTION_ADD.Invoke(message);
}

void ChatMessageManager::AddGuildMessage(const stChatMessageData& message) { ACTION_GUILD_ADD.Invoke(message); }

bool ChatMessageManager::GetLastMessage(stChatMessageData& message) const {
  std::lock_guard<std::mutex> lock(m_Lock);
  if (m_listMessageData.empty()) return false;
  message = m_listMessageData.back();
  return true;
}

std::vector<stChatMessageData> ChatMessageManager::LIST_MESSAGE_DATA() const {
  std::lock_guard<std::mutex> lock(m_Lock);
  return m_listMessageData;
}

void ChatMessageManager::RefreshChat(bool bForceOff) {
  if (bForceOff || platform::Services::Prefs().GetInt("CHAT_OFF", 0) != 1) return;
  {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_listMessageData.clear();
  }
  ACTION_ADD.Invoke(stChatMessageData{});
}

void ChatMessageManager::RefreshGuildChat(bool bForceOff) {
  if (bForceOff || platform::Services::Prefs().GetInt("GUILD_CHAT_OFF", 0) != 1) return;
  ACTION_GUILD_ADD.Invoke(stChatMessageData{});
}
