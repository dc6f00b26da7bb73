#pragma once
// The chat lines the client has received: the world chat's lines, oldest first, and one event per
// new world or guild line for the screens that show the newest one. Community answers arrive on
// the main thread's pump, but the list is read under its lock because listeners of the cloud
// chat may fill it from a worker thread.

#include <mutex>
#include <string>
#include <vector>

#include "core/ManagerBase.h"
#include "platform/engine/Delegate.h"

struct stChatMessageData {
  std::string SENDER;
  std::string MESSAGE;
  // The line in the reader's language; "" when none came with it.
  std::string TRANSLATION;
  const std::string& GetMessage() const { return TRANSLATION.empty() ? MESSAGE : TRANSLATION; }
};

class ChatMessageManager : public BaseManager<ChatMessageManager> {
 public:
  using ChatAction = engine::MulticastDelegate<void(const stChatMessageData&)>;
  // The game masters' sender name, shown as the string-table text of this key.
  static constexpr const char* VORNA_POLICE = "STRING_NAME_VORNA_POLICE";

  void InitData() override {}

  // A world line: kept, then announced through ACTION_ADD.
  void AddMessage(const stChatMessageData& message);
  // A guild line: announced through ACTION_GUILD_ADD only.
  void AddGuildMessage(const stChatMessageData& message);
  // The newest world line; false while there is none.
  bool GetLastMessage(stChatMessageData& message) const;
  std::vector<stChatMessageData> LIST_MESSAGE_DATA() const;
  // The world chat after its switch changed: with the chat switched off ("CHAT_OFF" is 1) and no
  // force, the kept lines go and an empty line is announced; otherwise the lines stay.
  void RefreshChat(bool bForceOff);
  // The same for the guild chat and "GUILD_CHAT_OFF"; no guild line is kept.
  void RefreshGuildChat(bool bForceOff);

  ChatAction ACTION_ADD;
  ChatAction ACTION_GUILD_ADD;

 private:
  mutable std::mutex m_Lock;
  std::vector<stChatMessageData> m_listMessageData;
};
