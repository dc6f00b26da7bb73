#pragma once
// The community token the partner service hands out with every session it opens: a user id and
// the instant it stops being good, signed with the service's key, so that a community server
// holding only the service's public key can tell a login it signed from any other. Text form:
// Base64 of the compact JSON {"ID", "EXPIRES"} (UTC 100-ns ticks), ".", Base64 of the signature.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "local/partner/Cipher.h"

namespace partner {

struct stCommunityToken {
  int64_t m_lUserId = 0;
  int64_t m_lExpiresTicks = 0;
};

// The longest token text read: anything longer is no token (a 4096-bit key's one is under 1 KB).
constexpr size_t kMaxCommunityTokenBytes = 2048;

// Empty when the key cannot sign.
std::string MakeCommunityToken(const RsaKey& key, const stCommunityToken& token);
// The token's contents when the text is one the key's owner signed; nullopt for anything else.
// The expiry is not looked at here: the caller holds the clock.
std::optional<stCommunityToken> ReadCommunityToken(std::string_view strText, const RsaKey& key);

}  // namespace partner
