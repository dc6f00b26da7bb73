/*
 * Null-tolerant shortcuts to the player's own data, the string table and the warning box, so chat
 * code can call them before the managers exist. Each checks its manager and falls back to null, a
 * plain string or doing nothing.
 */
#pragma once
// What the chat screen and its panels read of the player, and the one box they show.

#include <functional>
#include <string>
#include <utility>

#include "core/ui/StringTableManager.h"
#include "core/ui/UIManager.h"
#include "core/ui/eVornaString.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "social/ChatInfoInstanceManager.h"

namespace chat_screen {

inline UserData* SelfUser() { return UserManager::HasInstance() ? UserManager::Instance()->GetSelf() : nullptr; }

inline std::string SelfNickName() {
  const UserData* pSelf = SelfUser();
  return pSelf ? pSelf->USER_INSTANCE().NICK_NAME() : std::string();
}

// Gives "0" when no user is loaded, never an empty string.
inline std::string SelfUserID() {
  const UserData* pSelf = SelfUser();
  return std::to_string(pSelf ? pSelf->USER_INSTANCE().USER_ID() : 0);
}

// The player's chat standing; null until the community server sent one.
inline const ChatInfoInstanceData* SelfChatInfo() {
  const UserData* pSelf = SelfUser();
  const auto* pManager = pSelf ? pSelf->GetManager<ChatInfoInstanceManager>() : nullptr;
  // pSelf needs no check of its own here: pManager can only be set when pSelf was.
  return pManager ? pManager->GetChatInfoInstanceData(pSelf->USER_INSTANCE().USER_ID()) : nullptr;
}

// Without a string table the key's own name is shown, so the text is not blank.
inline std::string Text(eVornaString eKey) {
  return StringTableManager::HasInstance() ? StringTableManager::Instance()->GetString(eKey)
                                           : std::string(ToString(eKey));
}

// Without a UIManager the warning is dropped and onSubmit never runs, so callers must not rely on
// it for cleanup.
inline void ShowWarning(std::string strText, eMessageBoxType eType = eMessageBoxType::OK,
                        std::function<void()> onSubmit = {}) {
  if (!UIManager::HasInstance()) return;
  UIManager::Instance()->OpenMessageBox(eMessageBoxTitleType::STRING_MSG_TITLE_WARNING, std::move(strText), eType,
                                        std::move(onSubmit), nullptr, eUIType::Pf_Ui_Priority_2);
}

}  // namespace chat_screen
