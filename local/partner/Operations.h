#pragma once
// The partner service's operations: one answer per Class/Method of a call, read from and written
// to the service's store. Results are written by the service's own record writer.

#include <cstdint>
#include <optional>
#include <string>

#include "local/partner/Cipher.h"
#include "local/partner/Pack.h"
#include "local/partner/PartnerStore.h"

namespace partner {

struct stCallContext {
  std::string m_strDeviceKey;  // digest of the calling session's device key
  int64_t m_lNowTicks = 0;
  // Signs the community token of every session opened; none: the token is left empty.
  const RsaKey* m_pTokenKey = nullptr;
  int64_t m_lCommunityTokenTicks = 0;  // a token's life from the session's start
};

struct stCallResult {
  bool m_bSuccess = false;
  std::string m_strPhrase;
  std::string m_strResultType;
  std::optional<std::string> m_result;  // one MessagePack value; none is nil on the wire
  int32_t m_nCode = 0;
};

// Result type names, the same on both sides.
namespace result_type {
constexpr const char* kBoolean = "Boolean";
constexpr const char* kInt32 = "Int32";
constexpr const char* kInt64 = "Int64";
constexpr const char* kString = "String";
constexpr const char* kDictionary = "Dictionary";
}  // namespace result_type

// parameters is the request's Parameter value (a map, or nil). Nothing in the store changes
// unless the call succeeds.
// The account of a current session token, or none.
std::optional<stAccount> SessionAccount(PartnerStore& store, const std::string& strToken);

// The gems ledger's transaction body: one JSON object with an integer "user_id", non-negative
// 32-bit integers "dr_amount" and "cr_amount" and a string "particular" (1024 bytes at most).
// False, with why in strError, for anything else.
bool ReadGemsTransaction(const std::string& strBody, stGemsTransaction& out, std::string& strError);

stCallResult RunOperation(PartnerStore& store, const stCallContext& context, const std::string& strClass,
                          const std::string& strMethod, const stPackValue& parameters);

}  // namespace partner
