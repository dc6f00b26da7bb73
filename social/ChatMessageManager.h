#pragma once
// The client's chat: the world chat every player shares and the chat of the player's guild. The
// lines live in the community part of the cloud database, one child per line keyed by its send
// ticks; two child listeners keep the newest 60 of each chat here and the four events tell the
// screens of every change. The player's black list of nicknames lives there too.
//
// The line lists change on the main thread only (child events are delivered there), so screens
// read them without locks. The black list is also reloaded by a database completion on the
// worker thread, so it is only ever read under its lock.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/ManagerBase.h"
#include "core/PacketTypes.h"
#include "core/VornaString.h"
#include "platform/cloud/Database.h"
#include "platform/engine/Delegate.h"
#include "platform/json/Json.h"

// Every member has an initialiser, so a line can be written as {sender, message} or by names.
struct stChatMessageData {
  std::string SENDER = {};
  std::string MESSAGE = {};
  std::string PORTRAIT = {};
  std::string GUILD_NAME = {};
  int64_t USER_ID = 0;
  // The line's key in the chat, which names it in the lists.
  int64_t TICKS = 0;
  // -1 when the sender had no arena profile.
  int32_t LEAGUE_TYPE = 0;
  int64_t SCORE = 0;
  // The line in the reader's language; "" until one came, and after a failed translation.
  std::string TRANSLATE = {};
  // The language code of TRANSLATE; set by a translation even when it came back empty.
  std::string TRANSLATE_LANGUAGE = {};

  const std::string& GetMessage() const { return TRANSLATE.empty() ? MESSAGE : TRANSLATE; }

  // One child of a chat as another player's device wrote it: false, line untouched, for a value
  // that is no object, a key that is no decimal number or an "ID" that is neither a number nor
  // decimal text. Missing texts read as "", missing numbers as 0.
  static bool ReadLine(const std::string& strKey, const json::NodePtr& value, stChatMessageData& line);
  // The line record as it is written (without the key): "SENDER", "ID" as decimal text,
  // "MESSAGE", "PORTRAIT", "GUILD_NAME", "LEAGUE_TYPE", "SCORE".
  json::NodePtr ToLineRecord() const;
};

class ChatMessageManager : public BaseManager<ChatMessageManager> {
 public:
  using ChatAction = engine::MulticastDelegate<void(const stChatMessageData&)>;
  // Lines kept per chat, and the window of the newest keys each listener follows.
  static constexpr int kMaxLine = 60;
  // The sender of system lines (user id 0), shown as the string-table text of this key. Only the
  // community server may write such lines.
  static constexpr const char* VORNA_POLICE = VornaString::VORNA_POLICE;

  // Subscribes both chats as the options allow.
  void InitData() override;
  ~ChatMessageManager() override;

  // Reads the black list again and (re)attaches the world chat's listener; with the chat off and
  // no force the kept lines go and the empty line is announced. A forced refresh attaches even
  // with the chat off (lines still drop on arrival).
  void RefreshChat(bool bForceOff);
  // The same for the chat of the player's current guild; a guild change adds the new guild's
  // lines to the kept ones, which leave by trimming.
  void RefreshGuildChat(bool bForceOff);

  // Writes one line in the player's name; nothing is added here, the listener brings it back.
  // No guild: no guild line is written.
  void SendChatMessage(int64_t lUserID, const std::string& strSender, const std::string& strMessage,
                       const std::string& strPortrait);
  void SendGuildChatMessage(int64_t lUserID, const std::string& strSender, const std::string& strMessage,
                            const std::string& strPortrait);
  // A block a report just imposed ("ADD_BLOCK_TICKS", "TARGET_NICKNAME"): true when one was. The
  // community server posts the notice line itself, so nothing is written from the device.
  bool SendBlockMessage(const json::NodePtr& dicBlockInfo);

  // Adds / removes a nickname on the black list of user strUserID and writes the whole list.
  // Blocking drops the sender's world lines at once; guild lines already here stay.
  void SendBlackList(const std::string& strUserID, const std::string& blackUserID);
  void RemoveBlackList(const std::string& strUserID, const std::string& removeBlackUserID);
  void RemoveChatMessageDataByNickName(const std::string& strNickName);
  void SendBadUserReport(const std::string& strUserID, const std::string& badUserID);

  // Reports the sender of TEMP_REPORT_MESSAGE_DATA through the community server.
  void SendReportUser();
  // On success: the report goes to the remote log and a box tells the reported nickname.
  void OnReceivedSendReportUser(ePacketMessageType eMessageType, ePacketResult ePacketResult,
                                const json::NodePtr& objectData);

  // Translates a copy of the line into the text language, unless it already was: the kept line of
  // the same TICKS takes the text, then refreshAction runs.
  void Translate(const stChatMessageData& chatMessageData, std::function<void()> refreshAction);
  void _TranslateResult(const stChatMessageData& chatMessageData, const std::string& targetLanguage,
                        const std::string& strText);

  // The listener handlers: a faulted event, a malformed child or a changed one is skipped.
  void ChatChildAdded(const cloud::stGetResult& event);
  void ChatChildRemoved(const cloud::stGetResult& event);
  void GuildChatChildAdded(const cloud::stGetResult& event);
  void GuildChatChildRemoved(const cloud::stGetResult& event);

  void AddChatMessageData(int64_t lUserID, const std::string& strSender, const std::string& strMessage,
                          const std::string& strPortrait, const std::string& strGuildName, int64_t lTicks,
                          int32_t nLeagueType, int64_t lScore);
  void AddGuildChatMessageData(int64_t lUserID, const std::string& strSender, const std::string& strMessage,
                               const std::string& strPortrait, const std::string& strGuildName, int64_t lTicks,
                               int32_t nLeagueType, int64_t lScore);
  // A world / guild line: dropped while its chat is off ("CHAT_OFF" / "GUILD_CHAT_OFF" is 1) or
  // its sender is black-listed; else appended and announced, and the oldest lines beyond 60 go.
  void AddMessage(const stChatMessageData& message);
  void AddGuildMessage(const stChatMessageData& message);
  // The first line of that key goes, announced; an unknown key changes nothing.
  void RemoveChatMessageData(int64_t lTicks);
  void RemoveGuildChatMessageData(int64_t lTicks);
  void RemoveFirstChatMessageData();
  void RemoveFirstGuildChatMessageData();

  // The newest world line; false while there is none.
  bool GetLastMessage(stChatMessageData& message) const;
  // Main thread only.
  const std::vector<stChatMessageData>& LIST_MESSAGE_DATA() const { return m_listMessageData; }
  const std::vector<stChatMessageData>& LIST_GUILD_MESSAGE_DATA() const { return m_listGuildMessageData; }
  // Copies, taken under the black list's lock.
  std::vector<std::string> LIST_BLACK_LIST() const;
  const std::vector<std::string>& LIST_BAD_USER() const { return m_listBadUser; }

  static std::string _GetChatDir() { return "NORMAL"; }
  static void _BlackListCheck() {}

  ChatAction ACTION_ADD;
  ChatAction ACTION_REMOVE;
  ChatAction ACTION_GUILD_ADD;
  ChatAction ACTION_GUILD_REMOVE;
  // The line whose sender the chat screen is about to report.
  stChatMessageData TEMP_REPORT_MESSAGE_DATA;

 private:
  struct stChat;
  // Shared with the reload's completion, which may run on the worker after the manager is gone.
  struct stBlackList {
    std::recursive_mutex m_Lock;
    std::vector<std::string> m_list;
  };
  // The black list's reload, when it completes without fault and holds a list.
  static void _ApplyBlackList(stBlackList& blackList, const cloud::stGetResult& result);
  void _WriteBlackList(const std::string& strUserID);
  bool _IsBlackListed(const std::string& strSender) const;
  void _Add(stChat& chat, const stChatMessageData& message, bool bOff);
  void _Remove(stChat& chat, int64_t lTicks);
  void _RemoveFirst(stChat& chat);
  void _OnChild(stChat& chat, bool bAdded, const cloud::stGetResult& event);
  void _Attach(stChat& chat);
  void _Detach(stChat& chat);
  void _SendLine(const cloud::DatabaseReference& chatRef, int64_t lUserID, const std::string& strSender,
                 const std::string& strMessage, const std::string& strPortrait);

  // One chat's list, its lock, its events and its query.
  struct stChat {
    std::vector<stChatMessageData>& m_list;
    std::recursive_mutex& m_Lock;
    ChatAction& m_actionAdd;
    ChatAction& m_actionRemove;
    std::optional<cloud::Query> m_Query;
    int m_nListenerID = 0;
    bool m_bWorld = true;
  };

  std::vector<stChatMessageData> m_listMessageData;
  std::vector<stChatMessageData> m_listGuildMessageData;
  std::vector<std::string> m_listBadUser;
  mutable std::recursive_mutex m_MessageLock;
  mutable std::recursive_mutex m_GuildMessageLock;
  const std::shared_ptr<stBlackList> m_pBlackList = std::make_shared<stBlackList>();
  stChat m_World{m_listMessageData, m_MessageLock, ACTION_ADD, ACTION_REMOVE, std::nullopt, 0, true};
  stChat m_Guild{
      m_listGuildMessageData, m_GuildMessageLock, ACTION_GUILD_ADD, ACTION_GUILD_REMOVE, std::nullopt, 0, false};
  std::string m_lastGuildID;
};
