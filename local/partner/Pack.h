#pragma once
// The partner service's own MessagePack writer and reader. The game's client has its own codec;
// the service keeps a separate one so that each side's tests check the other's bytes.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace partner {

struct stPackValue;
struct stPackEntry;

class PackWriter {
 public:
  void Nil() { m_strBytes.push_back(static_cast<char>(0xc0)); }
  void Bool(bool b) { m_strBytes.push_back(static_cast<char>(b ? 0xc3 : 0xc2)); }
  // The shortest form for the value.
  void Int(int64_t lValue);
  void Str(std::string_view str);
  // Nil when absent.
  void OptStr(const std::optional<std::string>& str) { str ? Str(*str) : Nil(); }
  void Bin(std::string_view bytes);
  void ArrayHeader(uint32_t nCount);
  void MapHeader(uint32_t nCount);
  // The timestamp extension in the form its value needs.
  void Timestamp(int64_t lSeconds, uint32_t nNanoseconds);
  // Writes a read value back in the shortest forms.
  void Value(const stPackValue& value);
  // Appends bytes that already are one MessagePack value.
  void Raw(std::string_view bytes) { m_strBytes.append(bytes); }

  const std::string& Bytes() const { return m_strBytes; }
  std::string Take() { return std::move(m_strBytes); }

 private:
  void Byte(uint8_t u) { m_strBytes.push_back(static_cast<char>(u)); }
  void BigEndian(uint64_t uValue, int nBytes);

  std::string m_strBytes;
};

// One read value. Integers keep their sign: an unsigned value above INT64_MAX is refused.
struct stPackValue {
  enum class eKind { eNil, eBool, eInt, eFloat, eStr, eBin, eArray, eMap, eExt };
  eKind m_eKind = eKind::eNil;
  bool m_bValue = false;
  int64_t m_lValue = 0;
  double m_dValue = 0;
  std::string m_strValue;  // str, bin, ext data
  int8_t m_nExtType = 0;
  std::vector<stPackValue> m_listItems;    // array
  std::vector<stPackEntry> m_listEntries;  // map, in order

  bool IsNil() const { return m_eKind == eKind::eNil; }
  // A map entry by its str key (the last one wins), or nullptr.
  const stPackValue* Find(std::string_view strKey) const;
};

struct stPackEntry {
  stPackValue m_key;
  stPackValue m_value;
};

// Reads one value from the start of the bytes; what follows it is ignored (the session cipher's
// zero padding). False with a reason on truncated, malformed or too deeply nested input.
bool Unpack(std::string_view bytes, stPackValue& value, std::string& strError);

}  // namespace partner
