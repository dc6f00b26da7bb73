#pragma once
// The local game server's profile requests: a new nickname (free for the first changes, then
// paid with the cost row's item), the selected portrait (any owned portrait item), and the report
// of another player, which the community server decides.

#include <cstddef>
#include <string>
#include <vector>

#include "core/PacketTypes.h"
#include "server/PacketHandler.h"

// The longest nickname, in EUC-KR bytes.
constexpr size_t kMaxNickNameBytes = 16;

// Whether a name may be stored as a nickname: text of 1 to 16 EUC-KR bytes with no control
// character. The screens clean names further; this only keeps the store from holding garbage.
bool IsStorableNickName(const std::string& strNickName);

// NICK_NAME_CHANGE, PORTRAIT_CHANGE and SEND_REPORT_USER.
const std::vector<stPacketHandlerEntry>& GetProfilePacketHandlers();
