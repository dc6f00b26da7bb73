#include "social/ChatMessageManager.h"

#include <utility>

#include "core/ui/StringTableManager.h"
#include "platform/Services.h"
#include "platform/device/Preferences.h"
#include "social/GoogleTranslateManager.h"

namespace {

// The options' chat switches, read as the option screen writes them: on only when exactly 1.
bool IsChatOff() { return platform::Services::Prefs().GetInt("CHAT_OFF", 0) == 1; }
bool IsGuildChatOff() { return platform::Services::Prefs().GetInt("GUILD_CHAT_OFF", 0) == 1; }

}  // namespace

void ChatMessageManager::AddMessage(const stChatMessageData& message) {
  if (IsChatOff()) return;
  {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_listMessageData.push_back(message);
  }
  ACTION_ADD.Invoke(message);
}

void ChatMessageManager::AddGuildMessage(const stChatMessageData& message) {
  if (IsGuildChatOff()) return;
  ACTION_GUILD_ADD.Invoke(message);
}

void ChatMessageManager::Translate(const stChatMessageData& chatMessageData, std::function<void()> refreshAction) {
  std::string strTarget = StringTableManager::Instance()->GetLanguage();
  if (chatMessageData.TRANSLATE_LANGUAGE == strTarget) return;
  GoogleTranslateManager::Instance()->Translate(
      chatMessageData, std::move(strTarget),
      [this](const stChatMessageData& line, const std::string& strLanguage, const std::string& strText) {
        _TranslateResult(line, strLanguage, strText);
      },
      std::move(refreshAction));
}

void ChatMessageManager::_TranslateResult(const stChatMessageData& chatMessageData, const std::string& targetLanguage,
                                          const std::string& strText) {
  // The line is found again by its key: the list may have changed while the request ran.
  std::lock_guard<std::mutex> lock(m_Lock);
  for (stChatMessageData& line : m_listMessageData) {
    if (line.TICKS != chatMessageData.TICKS) continue;
    line.TRANSLATION = strText;
    line.TRANSLATE_LANGUAGE = targetLanguage;
    return;
  }
}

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
  if (bForceOff || !IsChatOff()) return;
  {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_listMessageData.clear();
  }
  ACTION_ADD.Invoke(stChatMessageData{});
}

void ChatMessageManager::RefreshGuildChat(bool bForceOff) {
  if (bForceOff || !IsGuildChatOff()) return;
  ACTION_GUILD_ADD.Invoke(stChatMessageData{});
}
