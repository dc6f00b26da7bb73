#pragma once
// The partner session of the logged-in player, in memory only: the partner account record, the
// partner-brand heroes the account owns as the last store load was told, and those heroes as
// character records. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "account/PartnerRecords.h"

class CharacterInstanceData;

namespace engine {
struct ResetHook;
}  // namespace engine

class UserDataGlobal {
 public:
  UserDataGlobal() = delete;

  // Absent before login; every partner call after it reads the session token from here.
  static inline std::optional<UserDataModel> userData;
  // Absent before the store's load was answered, and when the service failed.
  static inline std::optional<RecordList<CharacterNFTData>> nftData;
  // By character template key; rebuilt by every store load.
  static inline std::map<std::string, std::shared_ptr<CharacterInstanceData>> dictNFT;

  // tokenId is a character's unique id: one of the account's partner heroes.
  static bool IsNFT(int64_t tokenId);
  // The session token, "" before login.
  static std::string SessionToken();
  // The session's community token, "" before login or when the service sent none.
  static std::string CommunityToken();
  // The account id the community token names: 0 before login or without a token.
  static int64_t CommunityUserId();

 private:
  static const engine::ResetHook s_resetHook;
};
