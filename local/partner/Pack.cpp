/*
 * Turns values into MessagePack bytes and parses such bytes back into a tree of stPackValue. The
 * writer appends to one string and picks the shortest form for an integer, a length or a count.
 * The parser consumes a view from front to back, choosing by the tag byte and recursing for arrays
 * and maps. The first failure ends the whole parse, and Unpack passes its reason on.
 */
#include "local/partner/Pack.h"

#include <cstring>
#include <limits>

namespace partner {

// Most significant byte first, as MessagePack wants. Bytes above nBytes are dropped, so the caller
// picks a width that holds the value.
void PackWriter::BigEndian(uint64_t uValue, int nBytes) {
  for (int i = nBytes - 1; i >= 0; --i) Byte(static_cast<uint8_t>(uValue >> (8 * i)));
}

// Non-negative values take the unsigned forms, negative ones the signed: 200 becomes cc c8, and
// -200 becomes d1 ff 38.
void PackWriter::Int(int64_t lValue) {
  if (lValue >= 0) {
    const auto u = static_cast<uint64_t>(lValue);
    if (u <= 0x7f) return Byte(static_cast<uint8_t>(u));
    if (u <= 0xff) return Byte(0xcc), Byte(static_cast<uint8_t>(u));
    if (u <= 0xffff) return Byte(0xcd), BigEndian(u, 2);
    if (u <= 0xffffffffu) return Byte(0xce), BigEndian(u, 4);
    return Byte(0xcf), BigEndian(u, 8);
  }
  // From -32 to -1 the low byte is itself the tag: -1 is ff and -32 is e0.
  if (lValue >= -32) return Byte(static_cast<uint8_t>(lValue));
  const auto u = static_cast<uint64_t>(lValue);
  if (lValue >= -128) return Byte(0xd0), Byte(static_cast<uint8_t>(u));
  if (lValue >= -32768) return Byte(0xd1), BigEndian(u, 2);
  if (lValue >= std::numeric_limits<int32_t>::min()) return Byte(0xd2), BigEndian(u, 4);
  return Byte(0xd3), BigEndian(u, 8);
}

// The length counts bytes, not characters. Up to 31 it fits in the tag; 40 bytes start with d9 28.
void PackWriter::Str(std::string_view str) {
  const size_t n = str.size();
  if (n <= 31) {
    Byte(static_cast<uint8_t>(0xa0 | n));
  } else if (n <= 0xff) {
    Byte(0xd9), Byte(static_cast<uint8_t>(n));
  } else if (n <= 0xffff) {
    Byte(0xda), BigEndian(n, 2);
  } else {
    Byte(0xdb), BigEndian(n, 4);
  }
  m_strBytes.append(str);
}

// Binary data has no form with the length in the tag, so even an empty value takes two bytes, c4
// 00.
void PackWriter::Bin(std::string_view bytes) {
  const size_t n = bytes.size();
  if (n <= 0xff) {
    Byte(0xc4), Byte(static_cast<uint8_t>(n));
  } else if (n <= 0xffff) {
    Byte(0xc5), BigEndian(n, 2);
  } else {
    Byte(0xc6), BigEndian(n, 4);
  }
  m_strBytes.append(bytes);
}

// The caller must write exactly nCount values next; nothing here checks that it does.
void PackWriter::ArrayHeader(uint32_t nCount) {
  if (nCount <= 15) return Byte(static_cast<uint8_t>(0x90 | nCount));
  if (nCount <= 0xffff) return Byte(0xdc), BigEndian(nCount, 2);
  Byte(0xdd), BigEndian(nCount, 4);
}

// nCount is the number of pairs, so twice as many values must follow, each key before its item.
void PackWriter::MapHeader(uint32_t nCount) {
  if (nCount <= 15) return Byte(static_cast<uint8_t>(0x80 | nCount));
  if (nCount <= 0xffff) return Byte(0xde), BigEndian(nCount, 2);
  Byte(0xdf), BigEndian(nCount, 4);
}

// The extension type is -1, the byte ff. Seconds below 2^34 share 64 bits with the nanoseconds
// above them. One second exactly fits the 4-byte form, d6 ff 00 00 00 01; one nanosecond more sets
// bit 34 and needs the 8-byte form.
void PackWriter::Timestamp(int64_t lSeconds, uint32_t nNanoseconds) {
  if (lSeconds >= 0 && (static_cast<uint64_t>(lSeconds) >> 34) == 0) {
    const uint64_t uData = (static_cast<uint64_t>(nNanoseconds) << 34) | static_cast<uint64_t>(lSeconds);
    if ((uData & 0xffffffff00000000ull) == 0) return Byte(0xd6), Byte(0xff), BigEndian(uData, 4);
    return Byte(0xd7), Byte(0xff), BigEndian(uData, 8);
  }
  // Negative or larger seconds take 12 bytes of data: the nanoseconds in 4, then the signed
  // seconds in 8.
  Byte(0xc7), Byte(12), Byte(0xff), BigEndian(nNanoseconds, 4), BigEndian(static_cast<uint64_t>(lSeconds), 8);
}

void PackWriter::Value(const stPackValue& value) {
  using eKind = stPackValue::eKind;
  switch (value.m_eKind) {
    case eKind::eNil:
      return Nil();
    case eKind::eBool:
      return Bool(value.m_bValue);
    case eKind::eInt:
      return Int(value.m_lValue);
    // Floats go out as 8-byte doubles, also when they were read from the 4-byte form.
    case eKind::eFloat: {
      uint64_t u = 0;
      std::memcpy(&u, &value.m_dValue, sizeof u);
      Byte(0xcb);
      return BigEndian(u, 8);
    }
    case eKind::eStr:
      return Str(value.m_strValue);
    case eKind::eBin:
      return Bin(value.m_strValue);
    case eKind::eArray:
      ArrayHeader(static_cast<uint32_t>(value.m_listItems.size()));
      for (const auto& item : value.m_listItems) Value(item);
      return;
    case eKind::eMap:
      MapHeader(static_cast<uint32_t>(value.m_listEntries.size()));
      for (const auto& [key, item] : value.m_listEntries) {
        Value(key);
        Value(item);
      }
      return;
    case eKind::eExt: {
      const size_t n = value.m_strValue.size();
      // These five sizes have tags of their own, d4 to d8, that imply the length. Other sizes, 0
      // and 3 among them, write the length before the type byte.
      if (n == 1 || n == 2 || n == 4 || n == 8 || n == 16) {
        Byte(static_cast<uint8_t>(0xd4 + (n == 1 ? 0 : n == 2 ? 1 : n == 4 ? 2 : n == 8 ? 3 : 4)));
      } else if (n <= 0xff) {
        Byte(0xc7), Byte(static_cast<uint8_t>(n));
      } else if (n <= 0xffff) {
        Byte(0xc8), BigEndian(n, 2);
      } else {
        Byte(0xc9), BigEndian(n, 4);
      }
      Byte(static_cast<uint8_t>(value.m_nExtType));
      m_strBytes.append(value.m_strValue);
      return;
    }
  }
}

// The loop runs to the end so that a repeated key gives its last value. The pointer aims into this
// value's own entries and is valid only while they stay unchanged.
const stPackValue* stPackValue::Find(std::string_view strKey) const {
  const stPackValue* pFound = nullptr;
  for (const auto& [key, value] : m_listEntries) {
    if (key.m_eKind == eKind::eStr && key.m_strValue == strKey) pFound = &value;
  }
  return pFound;
}

namespace {

// The outermost value has depth 0. The limit bounds the recursion, and with it the stack that
// nested input can use.
constexpr int kMaxDepth = 64;

// Walks the bytes once. m_nPos never passes the end, so the subtractions of it from the size
// cannot wrap.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : m_bytes(bytes) {}

  // Expects a fresh value: it sets only the fields of the kind it finds and appends to the lists
  // without clearing them.
  bool Read(stPackValue& value, int nDepth) {
    if (nDepth > kMaxDepth) return Fail("nested too deeply");
    uint8_t uTag = 0;
    if (!Byte(uTag)) return false;
    using eKind = stPackValue::eKind;
    // The tags that carry a value or length themselves are sorted out first; c0 to df are left for
    // the switch.
    if (uTag <= 0x7f) return Int(value, uTag);
    if (uTag >= 0xe0) return Int(value, static_cast<int8_t>(uTag));
    if ((uTag & 0xf0) == 0x80) return Map(value, uTag & 0x0f, nDepth);
    if ((uTag & 0xf0) == 0x90) return Array(value, uTag & 0x0f, nDepth);
    if ((uTag & 0xe0) == 0xa0) return Bytes(value, eKind::eStr, uTag & 0x1f);
    uint64_t u = 0;
    switch (uTag) {
      case 0xc0:
        value.m_eKind = eKind::eNil;
        return true;
      case 0xc2:
      case 0xc3:
        value.m_eKind = eKind::eBool;
        value.m_bValue = uTag == 0xc3;
        return true;
      case 0xc4:
      case 0xc5:
      case 0xc6:
        // The tag's distance from the first of its group gives the width of the length: c4, c5 and
        // c6 are followed by 1, 2 and 4 bytes.
        return Number(u, 1 << (uTag - 0xc4)) && Bytes(value, eKind::eBin, u);
      case 0xc7:
      case 0xc8:
      case 0xc9:
        return Number(u, 1 << (uTag - 0xc7)) && Ext(value, u);
      case 0xca: {
        if (!Number(u, 4)) return false;
        const auto u32 = static_cast<uint32_t>(u);
        float f = 0;
        std::memcpy(&f, &u32, sizeof f);
        value.m_eKind = eKind::eFloat;
        value.m_dValue = f;
        return true;
      }
      case 0xcb: {
        if (!Number(u, 8)) return false;
        double d = 0;
        std::memcpy(&d, &u, sizeof d);
        value.m_eKind = eKind::eFloat;
        value.m_dValue = d;
        return true;
      }
      case 0xcc:
      case 0xcd:
      case 0xce:
      case 0xcf:
        if (!Number(u, 1 << (uTag - 0xcc))) return false;
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return Fail("integer too large");
        return Int(value, static_cast<int64_t>(u));
      case 0xd0:
        // The cast to the narrow signed type restores the sign: d0 ff reads 255 and becomes -1.
        return Number(u, 1) && Int(value, static_cast<int8_t>(u));
      case 0xd1:
        return Number(u, 2) && Int(value, static_cast<int16_t>(u));
      case 0xd2:
        return Number(u, 4) && Int(value, static_cast<int32_t>(u));
      case 0xd3:
        return Number(u, 8) && Int(value, static_cast<int64_t>(u));
      case 0xd4:
      case 0xd5:
      case 0xd6:
      case 0xd7:
      case 0xd8:
        return Ext(value, size_t{1} << (uTag - 0xd4));
      case 0xd9:
      case 0xda:
      case 0xdb:
        return Number(u, 1 << (uTag - 0xd9)) && Bytes(value, eKind::eStr, u);
      case 0xdc:
      case 0xdd:
        return Number(u, 2 << (uTag - 0xdc)) && Array(value, u, nDepth);
      case 0xde:
      case 0xdf:
        return Number(u, 2 << (uTag - 0xde)) && Map(value, u, nDepth);
      // Only c1 gets here, a tag that MessagePack leaves unused.
      default:
        return Fail("unknown tag");
    }
  }

  std::string m_strError;

 private:
  bool Fail(const char* szWhy) {
    m_strError = szWhy;
    return false;
  }
  bool Byte(uint8_t& u) {
    if (m_nPos >= m_bytes.size()) return Fail("truncated");
    u = static_cast<uint8_t>(m_bytes[m_nPos++]);
    return true;
  }
  bool Number(uint64_t& u, int nBytes) {
    if (m_bytes.size() - m_nPos < static_cast<size_t>(nBytes)) return Fail("truncated");
    u = 0;
    for (int i = 0; i < nBytes; ++i) u = (u << 8) | static_cast<uint8_t>(m_bytes[m_nPos++]);
    return true;
  }
  bool Int(stPackValue& value, int64_t l) {
    value.m_eKind = stPackValue::eKind::eInt;
    value.m_lValue = l;
    return true;
  }
  bool Bytes(stPackValue& value, stPackValue::eKind eKind, uint64_t uLength) {
    if (m_bytes.size() - m_nPos < uLength) return Fail("truncated");
    value.m_eKind = eKind;
    value.m_strValue.assign(m_bytes.substr(m_nPos, uLength));
    m_nPos += uLength;
    return true;
  }
  bool Ext(stPackValue& value, uint64_t uLength) {
    uint8_t uType = 0;
    if (!Byte(uType) || !Bytes(value, stPackValue::eKind::eExt, uLength)) return false;
    value.m_nExtType = static_cast<int8_t>(uType);
    return true;
  }
  // Every element takes at least one byte, so the elements that headers have announced and that
  // are not read yet, at every level together, can never outnumber the bytes left. Checking each
  // count alone would let each of the nested levels claim the whole rest of the message. The
  // items are added as they are read, so nothing is allocated for what a count only claims.
  bool Announce(uint64_t uItems) {
    // An element longer than one byte can leave fewer bytes than announced elements.
    const size_t nLeft = m_bytes.size() - m_nPos;
    // With 10 bytes left and 4 elements pending, a count of 7 fails because only 6 are free. The
    // first test keeps the subtraction from wrapping.
    if (m_nAnnounced > nLeft || uItems > nLeft - m_nAnnounced) return Fail("truncated");
    m_nAnnounced += uItems;
    return true;
  }
  bool Next(stPackValue& item, int nDepth) {
    // The element stops being pending before its own header is read. For 91 91 01 the inner array
    // would otherwise be refused: 1 byte left, but 2 elements counted.
    --m_nAnnounced;
    return Read(item, nDepth + 1);
  }
  bool Array(stPackValue& value, uint64_t uCount, int nDepth) {
    if (!Announce(uCount)) return false;
    value.m_eKind = stPackValue::eKind::eArray;
    for (uint64_t i = 0; i < uCount; ++i) {
      if (!Next(value.m_listItems.emplace_back(), nDepth)) return false;
    }
    return true;
  }
  bool Map(stPackValue& value, uint64_t uCount, int nDepth) {
    // A count comes from at most 32 bits, so doubling it cannot overflow.
    if (!Announce(2 * uCount)) return false;
    value.m_eKind = stPackValue::eKind::eMap;
    for (uint64_t i = 0; i < uCount; ++i) {
      auto& [key, item] = value.m_listEntries.emplace_back();
      if (!Next(key, nDepth) || !Next(item, nDepth)) return false;
    }
    return true;
  }

  std::string_view m_bytes;
  size_t m_nPos = 0;
  // Announced by the headers read so far and not read yet.
  uint64_t m_nAnnounced = 0;
};

}  // namespace

// On failure the value may be partly filled; on success strError is left as it was.
bool Unpack(std::string_view bytes, stPackValue& value, std::string& strError) {
  Reader reader(bytes);
  value = stPackValue();
  if (reader.Read(value, 0)) return true;
  strError = reader.m_strError;
  return false;
}

}  // namespace partner
