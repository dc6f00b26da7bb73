/*
 * Answers questions about the stored partner session and empties it on an engine reset; absent
 * data gives false, an empty string or 0.
 */
#include "account/UserDataGlobal.h"

#include "data/CharacterInstanceData.h"
#include "platform/engine/Engine.h"

const engine::ResetHook UserDataGlobal::s_resetHook([] {
  userData.reset();
  nftData.reset();
  dictNFT.clear();
});

bool UserDataGlobal::IsNFT(int64_t tokenId) {
  if (!nftData) return false;
  for (const std::optional<CharacterNFTData>& entry : *nftData) {
    if (entry && entry->UNIQUE_ID == tokenId) return true;
  }
  return false;
}

std::string UserDataGlobal::SessionToken() {
  return userData ? userData->session_token.value_or(std::string()) : std::string();
}

std::string UserDataGlobal::CommunityToken() {
  return userData ? userData->community_token.value_or(std::string()) : std::string();
}

// A non-empty token implies that userData is present, which is what allows the dereference.
int64_t UserDataGlobal::CommunityUserId() { return CommunityToken().empty() ? 0 : userData->unique_id; }
