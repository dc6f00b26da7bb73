/*
 * Mirrors two cloud chats into local lists and writes the player's own lines and black list back.
 * A refresh builds a query and hangs a child listener on it; each added or removed child goes
 * through _OnChild, which parses it, to _Add or _Remove, which change the list under its lock and
 * announce the change. Both chats share this path, each described by an stChat that refers to its
 * list, lock and events. Reports and translations go out through other managers and end in
 * callbacks here.
 */
#include "social/ChatMessageManager.h"

#include <algorithm>
#include <utility>

#include "core/VornaGlobal.h"
#include "core/VornaLogManager.h"
#include "core/VornaTimeManager.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/UIManager.h"
#include "core/ui/eVornaString.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "platform/Services.h"
#include "platform/device/Preferences.h"
#include "platform/engine/Log.h"
#include "platform/text/NumberFormat.h"
#include "server/ClientNetworkManager.h"
#include "social/ArenaInstanceData.h"
#include "social/GoogleTranslateManager.h"

namespace {

// The options' chat switches, read as the option screen writes them: on only when exactly 1.
bool IsChatOff() { return platform::Services::Prefs().GetInt("CHAT_OFF", 0) == 1; }
bool IsGuildChatOff() { return platform::Services::Prefs().GetInt("GUILD_CHAT_OFF", 0) == 1; }

// Below this node, "NORMAL" and "GUILD" plus guild id hold the lines, "BLACK_LIST" plus user id
// the blocked nicknames, and "BAD_USER" plus reported and reporting user the marks.
cloud::DatabaseReference ChatRoot() { return VornaGlobal::GetFirebaseCommunityRoot().Child("COMMUNITY").Child("CHAT"); }

UserData* Self() { return UserManager::HasInstance() ? UserManager::Instance()->GetSelf() : nullptr; }

// The player's guild id as decimal text and its name; "" for both without a guild (or while the
// guild record has not come).
std::pair<std::string, std::string> SelfGuild() {
  const UserData* pSelf = Self();
  const BaseInstanceData* pGuild = pSelf ? pSelf->GetMyGuildData() : nullptr;
  if (!pGuild) return {};
  return {pGuild->UNIQUE_ID_STRING(), VornaGlobal::GetString(pGuild->ToDictionary(), "NAME")};
}

bool ReadDecimal(const json::Node& node, int64_t& lValue) {
  if (node.Kind() == json::eKind::Int) {
    lValue = node.AsLong();
    return true;
  }
  return node.Kind() == json::eKind::String && text::TryParseLong(node.AsString(), lValue);
}

// Each "{0}", "{1}" … of the format replaced by its argument.
std::string FormatArgs(std::string strFormat, const std::vector<std::string>& listArgs) {
  for (size_t i = 0; i < listArgs.size(); ++i) {
    const std::string strMark = "{" + std::to_string(i) + "}";
    // The search goes on behind the inserted text: an argument that itself holds "{0}" would
    // otherwise be found again and again and the loop would not end.
    for (size_t nAt = strFormat.find(strMark); nAt != std::string::npos;
         nAt = strFormat.find(strMark, nAt + listArgs[i].size())) {
      strFormat.replace(nAt, strMark.size(), listArgs[i]);
    }
  }
  return strFormat;
}

}  // namespace

// ---- stChatMessageData ----

bool stChatMessageData::ReadLine(const std::string& strKey, const json::NodePtr& value, stChatMessageData& line) {
  int64_t lTicks = 0;
  // all_of is true for an empty key, hence the separate test. Requiring digits alone refuses a key
  // such as "-5" before it is parsed.
  const bool bDecimal =
      !strKey.empty() && std::all_of(strKey.begin(), strKey.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!value || !value->IsObject() || !bDecimal || !text::TryParseLong(strKey, lTicks)) return false;
  int64_t lUserID = 0;
  // A missing "ID" is accepted and leaves the user id 0; one that is present but unreadable
  // refuses the whole line.
  if (const json::Node* pID = value->Find("ID"); pID && !ReadDecimal(*pID, lUserID)) return false;
  stChatMessageData read;
  read.SENDER = VornaGlobal::GetString(value, "SENDER");
  read.MESSAGE = VornaGlobal::GetString(value, "MESSAGE");
  read.PORTRAIT = VornaGlobal::GetString(value, "PORTRAIT");
  read.GUILD_NAME = VornaGlobal::GetString(value, "GUILD_NAME");
  read.USER_ID = lUserID;
  read.TICKS = lTicks;
  read.LEAGUE_TYPE = VornaGlobal::GetInteger(value, "LEAGUE_TYPE");
  read.SCORE = VornaGlobal::GetLong(value, "SCORE");
  line = std::move(read);
  return true;
}

json::NodePtr stChatMessageData::ToLineRecord() const {
  json::NodePtr dic = json::Node::MakeObject();
  dic->Set("SENDER", json::Node::MakeString(SENDER));
  dic->Set("ID", json::Node::MakeString(std::to_string(USER_ID)));
  dic->Set("MESSAGE", json::Node::MakeString(MESSAGE));
  dic->Set("PORTRAIT", json::Node::MakeString(PORTRAIT));
  dic->Set("GUILD_NAME", json::Node::MakeString(GUILD_NAME));
  dic->Set("LEAGUE_TYPE", json::Node::MakeInt(LEAGUE_TYPE));
  dic->Set("SCORE", json::Node::MakeInt(SCORE));
  return dic;
}

// ---- subscriptions ----

ChatMessageManager::~ChatMessageManager() {
  // The listeners hold this manager and the address of its stChat members, so both must be off
  // before those members are destroyed.
  _Detach(m_World);
  _Detach(m_Guild);
}

void ChatMessageManager::InitData() {
  RefreshChat(false);
  RefreshGuildChat(false);
}

void ChatMessageManager::_Detach(stChat& chat) {
  // Id 0 stands for no listener, so a second call does nothing. The query is kept, and _Attach can
  // hang a new listener on it.
  if (chat.m_Query && chat.m_nListenerID != 0) chat.m_Query->RemoveChildListener(chat.m_nListenerID);
  chat.m_nListenerID = 0;
}

// m_Query must be set and the former listener detached first: only one id is kept, so after
// attaching twice the first listener could no longer be removed.
void ChatMessageManager::_Attach(stChat& chat) {
  stChat* pChat = &chat;
  chat.m_nListenerID =
      chat.m_Query->AddChildListener([this, pChat](cloud::eChildEvent eKind, const cloud::stGetResult& r) {
        // A changed child (an overwritten key) is not a new line.
        if (eKind != cloud::eChildEvent::Changed) _OnChild(*pChat, eKind == cloud::eChildEvent::Added, r);
      });
}

void ChatMessageManager::RefreshChat(bool bForceOff) {
  const bool bChatOff = IsChatOff();
  // The reload is asked for even with the world chat off, as guild lines are filtered by the same
  // black list.
  if (const UserData* pSelf = Self()) {
    ChatRoot()
        .Child("BLACK_LIST")
        .Child(std::to_string(pSelf->USER_INSTANCE().USER_ID()))
        .GetValueAsync([pBlackList = m_pBlackList](const cloud::stGetResult& r) { _ApplyBlackList(*pBlackList, r); });
  }
  // Built once, as _GetChatDir() is constant. Keys are send ticks, so the last kMaxLine by key are
  // the newest lines.
  if (!m_World.m_Query) m_World.m_Query = ChatRoot().Child(_GetChatDir()).OrderByKey().LimitToLast(kMaxLine);
  _Detach(m_World);
  if (bChatOff && !bForceOff) {
    {
      std::lock_guard lock(m_MessageLock);
      m_listMessageData.clear();
    }
    if (ACTION_ADD.Count() > 0) ACTION_ADD.Invoke(stChatMessageData{});
    return;
  }
  _Attach(m_World);
}

void ChatMessageManager::RefreshGuildChat(bool bForceOff) {
  const bool bOff = IsGuildChatOff() && !bForceOff;
  const std::string strGuildID = SelfGuild().first;
  // Without a guild id no new query is built, so a guild that becomes known later needs another
  // refresh. The old listener is detached before m_Query is replaced, because removing it goes
  // through the query it was added to.
  if (!strGuildID.empty() && (strGuildID != m_lastGuildID || !m_Guild.m_Query)) {
    _Detach(m_Guild);
    m_Guild.m_Query = ChatRoot().Child("GUILD").Child(strGuildID).OrderByKey().LimitToLast(kMaxLine);
    m_lastGuildID = strGuildID;
  }
  if (m_Guild.m_Query) {
    _Detach(m_Guild);
    if (!bOff) {
      _Attach(m_Guild);
      return;
    }
    std::lock_guard lock(m_GuildMessageLock);
    m_listGuildMessageData.clear();
  }
  // The guild lock has ended with the block above. With the chat off the event comes even when no
  // guild query was ever built.
  if (bOff && ACTION_GUILD_ADD.Count() > 0) ACTION_GUILD_ADD.Invoke(stChatMessageData{});
}

// ---- receiving ----

void ChatMessageManager::_OnChild(stChat& chat, bool bAdded, const cloud::stGetResult& event) {
  if (event.m_bFaulted || event.m_bCanceled) {
    engine::Log("[chat] a chat listener failed: " + event.m_strError);
    return;
  }
  stChatMessageData line;
  // Removals pass the same parsing, since _Remove looks the line up by the TICKS taken from the
  // key.
  if (!event.m_Snapshot.Exists() ||
      !stChatMessageData::ReadLine(event.m_Snapshot.Key(), event.m_Snapshot.Value(), line))
    return;
  if (!bAdded) {
    _Remove(chat, line.TICKS);
    return;
  }
  if (chat.m_bWorld) {
    AddMessage(line);
  } else {
    AddGuildMessage(line);
  }
}

void ChatMessageManager::ChatChildAdded(const cloud::stGetResult& event) { _OnChild(m_World, true, event); }
void ChatMessageManager::ChatChildRemoved(const cloud::stGetResult& event) { _OnChild(m_World, false, event); }
void ChatMessageManager::GuildChatChildAdded(const cloud::stGetResult& event) { _OnChild(m_Guild, true, event); }
void ChatMessageManager::GuildChatChildRemoved(const cloud::stGetResult& event) { _OnChild(m_Guild, false, event); }

void ChatMessageManager::AddChatMessageData(int64_t lUserID, const std::string& strSender,
                                            const std::string& strMessage, const std::string& strPortrait,
                                            const std::string& strGuildName, int64_t lTicks, int32_t nLeagueType,
                                            int64_t lScore) {
  // The values match the fields of stChatMessageData by position, so a field moved there must be
  // followed here, in AddGuildChatMessageData and in _SendLine; neighbours of the same type would
  // swap without a compile error.
  AddMessage({strSender, strMessage, strPortrait, strGuildName, lUserID, lTicks, nLeagueType, lScore, "", ""});
}

void ChatMessageManager::AddGuildChatMessageData(int64_t lUserID, const std::string& strSender,
                                                 const std::string& strMessage, const std::string& strPortrait,
                                                 const std::string& strGuildName, int64_t lTicks, int32_t nLeagueType,
                                                 int64_t lScore) {
  AddGuildMessage({strSender, strMessage, strPortrait, strGuildName, lUserID, lTicks, nLeagueType, lScore, "", ""});
}

// The switch is read for each line, so turning the chat off drops new lines at once, even while a
// listener is still attached.
void ChatMessageManager::AddMessage(const stChatMessageData& message) { _Add(m_World, message, IsChatOff()); }

void ChatMessageManager::AddGuildMessage(const stChatMessageData& message) { _Add(m_Guild, message, IsGuildChatOff()); }

bool ChatMessageManager::_IsBlackListed(const std::string& strSender) const {
  std::lock_guard lock(m_pBlackList->m_Lock);
  return std::find(m_pBlackList->m_list.begin(), m_pBlackList->m_list.end(), strSender) != m_pBlackList->m_list.end();
}

void ChatMessageManager::_Add(stChat& chat, const stChatMessageData& message, bool bOff) {
  if (bOff || _IsBlackListed(message.SENDER)) return;
  size_t nSize = 0;
  {
    std::lock_guard lock(chat.m_Lock);
    stChatMessageData& line = chat.m_list.emplace_back(message);
    // The kept copy starts without a translation, whatever the caller's line held, so GetMessage()
    // gives the original until a translation is stored.
    line.TRANSLATE.clear();
    line.TRANSLATE_LANGUAGE.clear();
    // Handlers run with the lock held; the mutex is recursive, so one that calls GetLastMessage()
    // on this thread does not block itself.
    chat.m_actionAdd.Invoke(line);
    nSize = chat.m_list.size();
  }
  // With 60 lines kept, a new one makes 61 and the loop runs once. Handlers of the add event
  // therefore see the list before it is trimmed; _RemoveFirst announces each line that goes.
  for (size_t n = nSize; n > static_cast<size_t>(kMaxLine); --n) _RemoveFirst(chat);
}

void ChatMessageManager::_RemoveFirst(stChat& chat) {
  std::lock_guard lock(chat.m_Lock);
  if (chat.m_list.empty()) return;
  // Copied before the erase, which destroys the element, as the handlers receive the line after it
  // has left the list.
  const stChatMessageData line = chat.m_list.front();
  chat.m_list.erase(chat.m_list.begin());
  chat.m_actionRemove.Invoke(line);
}

void ChatMessageManager::_Remove(stChat& chat, int64_t lTicks) {
  std::lock_guard lock(chat.m_Lock);
  auto it = std::find_if(chat.m_list.begin(), chat.m_list.end(),
                         [lTicks](const stChatMessageData& line) { return line.TICKS == lTicks; });
  // Happens for a line that was trimmed or filtered before its removal event came.
  if (it == chat.m_list.end()) return;
  const stChatMessageData line = *it;
  chat.m_list.erase(it);
  chat.m_actionRemove.Invoke(line);
}

void ChatMessageManager::RemoveChatMessageData(int64_t lTicks) { _Remove(m_World, lTicks); }
void ChatMessageManager::RemoveGuildChatMessageData(int64_t lTicks) { _Remove(m_Guild, lTicks); }
void ChatMessageManager::RemoveFirstChatMessageData() { _RemoveFirst(m_World); }
void ChatMessageManager::RemoveFirstGuildChatMessageData() { _RemoveFirst(m_Guild); }

bool ChatMessageManager::GetLastMessage(stChatMessageData& message) const {
  std::lock_guard lock(m_MessageLock);
  if (m_listMessageData.empty()) return false;
  message = m_listMessageData.back();
  return true;
}

// ---- sending ----

void ChatMessageManager::_SendLine(const cloud::DatabaseReference& chatRef, int64_t lUserID,
                                   const std::string& strSender, const std::string& strMessage,
                                   const std::string& strPortrait) {
  // TICKS stays 0 because the key carries them; league -1 and score 0 stand unless an arena record
  // is found below. The guild name is looked up at sending time.
  stChatMessageData line{strSender, strMessage, strPortrait, SelfGuild().second, lUserID, 0, -1, 0, "", ""};
  const UserData* pSelf = Self();
  if (const auto* pArena = static_cast<const ArenaInstanceData*>(pSelf ? pSelf->GetMyArenaData() : nullptr)) {
    line.LEAGUE_TYPE = pArena->LEAGUE_TYPE();
    line.SCORE = pArena->SCORE();
  }
  const int64_t lTicks = VornaTimeManager::Instance()->CURRENT_TICKS();
  chatRef.Child(std::to_string(lTicks)).SetJsonValueAsync(line.ToLineRecord());
}

void ChatMessageManager::SendChatMessage(int64_t lUserID, const std::string& strSender, const std::string& strMessage,
                                         const std::string& strPortrait) {
  _SendLine(ChatRoot().Child(_GetChatDir()), lUserID, strSender, strMessage, strPortrait);
}

void ChatMessageManager::SendGuildChatMessage(int64_t lUserID, const std::string& strSender,
                                              const std::string& strMessage, const std::string& strPortrait) {
  const std::string strGuildID = SelfGuild().first;
  if (strGuildID.empty()) return;
  _SendLine(ChatRoot().Child("GUILD").Child(strGuildID), lUserID, strSender, strMessage, strPortrait);
}

bool ChatMessageManager::SendBlockMessage(const json::NodePtr& dicBlockInfo) {
  if (!dicBlockInfo || !dicBlockInfo->IsObject()) return false;
  return VornaGlobal::GetLong(dicBlockInfo, "ADD_BLOCK_TICKS") > 0;
}

// ---- black list ----

void ChatMessageManager::_ApplyBlackList(stBlackList& blackList, const cloud::stGetResult& result) {
  // On a failed read or a missing array the list held so far stays. A good answer replaces it
  // whole instead of merging, so an empty array clears it.
  if (!result.m_bCompleted) return;
  const json::NodePtr arrBlack = VornaGlobal::GetArray(result.m_Snapshot.Value(), "BLACK_USER_ID");
  if (!arrBlack) return;
  std::lock_guard lock(blackList.m_Lock);
  blackList.m_list.clear();
  for (const json::NodePtr& name : arrBlack->Elements()) {
    if (name && name->Kind() == json::eKind::String) blackList.m_list.push_back(name->AsString());
  }
}

std::vector<std::string> ChatMessageManager::LIST_BLACK_LIST() const {
  std::lock_guard lock(m_pBlackList->m_Lock);
  return m_pBlackList->m_list;
}

void ChatMessageManager::_WriteBlackList(const std::string& strUserID) {
  json::NodePtr arrBlack = json::Node::MakeArray();
  // LIST_BLACK_LIST() returns a copy, so the lock is not held while the record is built and sent.
  // The stored record is overwritten whole, so the list must be changed before this is called.
  for (const std::string& strName : LIST_BLACK_LIST()) arrBlack->Add(json::Node::MakeString(strName));
  json::NodePtr dic = json::Node::MakeObject();
  dic->Set("BLACK_USER_ID", arrBlack);
  ChatRoot().Child("BLACK_LIST").Child(strUserID).SetJsonValueAsync(dic);
}

// blackUserID holds a nickname, as _IsBlackListed compares it with SENDER; strUserID only picks
// the record to write.
void ChatMessageManager::SendBlackList(const std::string& strUserID, const std::string& blackUserID) {
  if (strUserID.empty() || blackUserID.empty()) return;
  {
    // The lock ends with this block, so the remove handlers and the database write below run
    // without it. A name already listed returns early and writes nothing.
    std::lock_guard lock(m_pBlackList->m_Lock);
    if (std::find(m_pBlackList->m_list.begin(), m_pBlackList->m_list.end(), blackUserID) != m_pBlackList->m_list.end())
      return;
    m_pBlackList->m_list.push_back(blackUserID);
  }
  RemoveChatMessageDataByNickName(blackUserID);
  _WriteBlackList(strUserID);
}

void ChatMessageManager::RemoveBlackList(const std::string& strUserID, const std::string& removeBlackUserID) {
  if (strUserID.empty() || removeBlackUserID.empty()) return;
  {
    std::lock_guard lock(m_pBlackList->m_Lock);
    auto it = std::find(m_pBlackList->m_list.begin(), m_pBlackList->m_list.end(), removeBlackUserID);
    // A name that is not listed causes no write.
    if (it == m_pBlackList->m_list.end()) return;
    m_pBlackList->m_list.erase(it);
  }
  _WriteBlackList(strUserID);
}

void ChatMessageManager::RemoveChatMessageDataByNickName(const std::string& strNickName) {
  std::lock_guard lock(m_MessageLock);
  for (auto it = m_listMessageData.begin(); it != m_listMessageData.end();) {
    if (it->SENDER != strNickName) {
      ++it;
      continue;
    }
    const stChatMessageData line = *it;
    it = m_listMessageData.erase(it);
    // The handlers run in the middle of this walk, so they must not add or remove world lines:
    // that would invalidate the iterator.
    ACTION_REMOVE.Invoke(line);
  }
}

void ChatMessageManager::SendBadUserReport(const std::string& strUserID, const std::string& badUserID) {
  if (strUserID.empty() || badUserID.empty()) return;
  m_listBadUser.push_back(badUserID);
  // The reporter's id is the last key, so reporting the same user again overwrites the same 1,
  // while m_listBadUser gets an entry each time.
  ChatRoot().Child("BAD_USER").Child(badUserID).Child(strUserID).SetValueAsync(int64_t{1});
}

// ---- reports ----

void ChatMessageManager::SendReportUser() {
  // TEMP_REPORT_MESSAGE_DATA must be filled before the call and kept until the answer, because the
  // handler reads its USER_ID again for the log.
  ClientNetworkManager::Instance()->SendReportUser(
      TEMP_REPORT_MESSAGE_DATA.USER_ID, OnPacketComplete::Bind(this, &ChatMessageManager::OnReceivedSendReportUser));
}

void ChatMessageManager::OnReceivedSendReportUser(ePacketMessageType eMessageType, ePacketResult ePacketResult,
                                                  const json::NodePtr& objectData) {
  (void)eMessageType;
  if (ePacketResult != ePacketResult::SUCCESS) return;
  if (const UserData* pSelf = Self())
    VornaLogManager::Instance()->AddBadUserLog(pSelf->USER_INSTANCE().USER_ID(), TEMP_REPORT_MESSAGE_DATA.USER_ID);
  // Tested after the log entry, so the report is logged even when there is no UI manager to show
  // the box.
  if (!UIManager::HasInstance()) return;
  const std::string strText =
      FormatArgs(StringTableManager::Instance()->GetString(eVornaString::STRING_CHAT_REPORT_SUCCESS),
                 {VornaGlobal::GetString(objectData, "TARGET")});
  UIManager::Instance()->OpenMessageBox(eMessageBoxTitleType::STRING_MSG_TITLE_SUCCESS, strText, eMessageBoxType::OK,
                                        nullptr, nullptr, eUIType::Pf_Ui_Priority_2);
}

// ---- translation ----

void ChatMessageManager::Translate(const stChatMessageData& chatMessageData, std::function<void()> refreshAction) {
  std::string strTarget = StringTableManager::Instance()->GetLanguage();
  // The language is compared on the line passed in, not on the kept one. An equal code returns
  // without running refreshAction.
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
  // The line is found again by its key: the lists may have changed while the request ran.
  for (stChat* pChat : {&m_World, &m_Guild}) {
    std::lock_guard lock(pChat->m_Lock);
    for (stChatMessageData& line : pChat->m_list) {
      // The search ends at the first match, world lines first. A line trimmed meanwhile matches
      // nothing, and its text is dropped.
      if (line.TICKS != chatMessageData.TICKS) continue;
      // MESSAGE is left as it is, so with an empty strText GetMessage() still gives the original;
      // the language set below lets Translate skip the line next time.
      line.TRANSLATE = strText;
      line.TRANSLATE_LANGUAGE = targetLanguage;
      return;
    }
  }
}
