/*
 * Turns packet enum values into their names, and body type names back into values. One macro
 * expands each list into a table of value and name, so a new list entry needs no change here; the
 * network modes are the exception, written out by hand. _NameOf scans these tables, while
 * TryParsePacketBodyType builds a hash map from the body table on its first call.
 */
#include "core/PacketTypes.h"

#include <iterator>
#include <unordered_map>

namespace {

template <class E>
struct stNamedValue {
  E m_eValue;
  std::string_view m_strName;
};

// Enum is the alias in whichever namespace expands the macro; number is not used here.
#define VORNA_PACKET_NAMED(name, number) {Enum::name, #name},

namespace message {
using Enum = ePacketMessageType;
constexpr stNamedValue<Enum> kNames[] = {VORNA_PACKET_MESSAGE_TYPES(VORNA_PACKET_NAMED)};
}  // namespace message
namespace body {
using Enum = ePacketBodyType;
constexpr stNamedValue<Enum> kNames[] = {VORNA_PACKET_BODY_TYPES(VORNA_PACKET_NAMED)};
}  // namespace body
namespace result {
using Enum = ePacketResult;
constexpr stNamedValue<Enum> kNames[] = {VORNA_PACKET_RESULTS(VORNA_PACKET_NAMED)};
}  // namespace result
namespace community {
using Enum = eCommunityPacketType;
constexpr stNamedValue<Enum> kNames[] = {VORNA_COMMUNITY_PACKET_TYPES(VORNA_PACKET_NAMED)};
}  // namespace community
namespace mode {
using Enum = eNetworkMode;
constexpr stNamedValue<Enum> kNames[] = {{Enum::NONE, "NONE"}, {Enum::VIRTUAL, "VIRTUAL"}, {Enum::REAL, "REAL"}};
}  // namespace mode

#undef VORNA_PACKET_NAMED

template <class E, size_t N>
std::string _NameOf(const stNamedValue<E> (&arrNames)[N], E eValue) {
  for (const stNamedValue<E>& named : arrNames) {
    if (named.m_eValue == eValue) return std::string(named.m_strName);
  }
  // A value without an entry comes out as its decimal number, so an unlisted 9999 gives "9999".
  return std::to_string(static_cast<int>(eValue));
}

}  // namespace

std::string GetPacketMessageTypeName(ePacketMessageType eType) { return _NameOf(message::kNames, eType); }
std::string GetPacketBodyTypeName(ePacketBodyType eType) { return _NameOf(body::kNames, eType); }
std::string GetPacketResultName(ePacketResult eResult) { return _NameOf(result::kNames, eResult); }
std::string GetCommunityPacketTypeName(eCommunityPacketType eType) { return _NameOf(community::kNames, eType); }
std::string GetNetworkModeName(eNetworkMode eMode) { return _NameOf(mode::kNames, eMode); }

bool TryParsePacketBodyType(std::string_view strName, ePacketBodyType& eType) {
  // Every request and answer key passes through here, so the names are hashed once.
  static const std::unordered_map<std::string_view, ePacketBodyType> dicByName = [] {
    std::unordered_map<std::string_view, ePacketBodyType> dic;
    // The keys view string literals, which last for the whole run. If a name came twice, emplace
    // would keep the first.
    for (const auto& named : body::kNames) dic.emplace(named.m_strName, named.m_eValue);
    return dic;
  }();
  const auto it = dicByName.find(strName);
  // On a miss eType keeps what the caller had in it.
  if (it == dicByName.end()) return false;
  eType = it->second;
  return true;
}

// Compares numbers, both ends included, so any body type numbered between the two bounds counts as
// a request slot.
bool IsRequestSlot(ePacketBodyType eType) {
  const int nValue = static_cast<int>(eType);
  return nValue >= static_cast<int>(ePacketBodyType::STRING_DATA_1) &&
         nValue <= static_cast<int>(ePacketBodyType::TO_ARRAY_2);
}

bool IsPacketSuccess(ePacketResult eResult) {
  return eResult == ePacketResult::SUCCESS || eResult == ePacketResult::SUCCESS_NEW_ACCOUNT;
}
