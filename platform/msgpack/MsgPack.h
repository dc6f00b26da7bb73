#pragma once
// MessagePack writing and reading on msgpack-cxx, with results instead of exceptions. The reader
// parses one value up front (bounded depth, nothing allocated for a length the bytes do not
// hold), then hands it out piece by piece the way record formatters pull their fields.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace msgpk {

enum class eReadResult : uint8_t {
  Ok,
  Truncated,    // the bytes end inside the value
  Malformed,    // a byte that starts no value, or an extension body of the wrong size
  TooDeep,      // nesting past the reader's depth limit
  WrongType,    // the next value is of another kind than the one asked for
  OutOfRange,   // an integer that does not fit the field it is read into
  End,          // nothing left to read
  TooLarge,     // more memory than could be had
  NoFormatter,  // a type no formatter is registered for (a programming error upstream)
};

const char* ReadResultText(eReadResult eResult);

// Sure to hold the partner records (a wrapper map, its array, a record, a value map inside it)
// with room for nested parameters, and shallow enough that recursive readers stay cheap.
constexpr uint32_t kDefaultMaxDepth = 64;
// The largest depth a caller may ask for; readers of values recurse once per level.
constexpr uint32_t kMaxDepthLimit = 512;

// The timestamp extension (type -1): seconds since 1970-01-01 UTC and the nanoseconds after them.
struct stTimestamp {
  int64_t m_lSeconds = 0;
  uint32_t m_nNanoseconds = 0;

  // Ticks are 100 ns since 0001-01-01 00:00 UTC.
  static stTimestamp FromTicks(int64_t lTicks);
  // False when the instant lies outside the tick range.
  bool ToTicks(int64_t& lTicks) const;
  constexpr bool operator==(const stTimestamp&) const = default;
};

enum class eValueType : uint8_t { Nil, Bool, Int, UInt, Double, String, Bin, Ext, Timestamp, Array, Map, End };

struct stExt {
  int8_t m_nType = 0;
  std::vector<uint8_t> m_arrData;
  bool operator==(const stExt&) const = default;
};

struct stMapEntry;

// Any MessagePack value, kept in the order read. Integers that fit int64 are Int, larger ones UInt.
class Value {
 public:
  using Array = std::vector<Value>;
  using Map = std::vector<stMapEntry>;
  using Bytes = std::vector<uint8_t>;

  Value() = default;
  // Implicit on purpose: a value stands for what it holds. Defined below stMapEntry, which the
  // variant needs complete.
  Value(bool b);
  template <std::integral T>
  requires(!std::same_as<T, bool>) Value(T n);
  Value(double d);
  Value(std::string str);
  Value(const char* psz);
  Value(stTimestamp ts);
  Value(stExt ext);
  Value(Array list);
  Value(Map dic);
  static Value FromBytes(Bytes arr);

  eValueType Type() const;
  bool IsNil() const { return Type() == eValueType::Nil; }
  // Each gives nullptr when the value is of another kind.
  const bool* AsBool() const { return std::get_if<bool>(&m_value); }
  const int64_t* AsInt() const { return std::get_if<int64_t>(&m_value); }
  const uint64_t* AsUInt() const { return std::get_if<uint64_t>(&m_value); }
  const double* AsDouble() const { return std::get_if<double>(&m_value); }
  const std::string* AsString() const { return std::get_if<std::string>(&m_value); }
  const Bytes* AsBytes() const { return std::get_if<Bytes>(&m_value); }
  const stExt* AsExt() const { return std::get_if<stExt>(&m_value); }
  const stTimestamp* AsTimestamp() const { return std::get_if<stTimestamp>(&m_value); }
  const Array* AsArray() const { return std::get_if<Array>(&m_value); }
  const Map* AsMap() const { return std::get_if<Map>(&m_value); }

  // A short text for logs: texts as they are, numbers in decimal, flags True/False, nil as "",
  // bytes as "byte[n]", arrays as "[a, b]" and maps as "{k: v}".
  std::string ToText() const;

  bool operator==(const Value& other) const;

 private:
  std::variant<std::monostate, bool, int64_t, uint64_t, double, std::string, Bytes, stExt, stTimestamp, Array, Map>
      m_value;
};

struct stMapEntry {
  Value m_key;
  Value m_value;
  bool operator==(const stMapEntry&) const = default;
};

inline Value::Value(bool b) : m_value(b) {}
template <std::integral T>
requires(!std::same_as<T, bool>) inline Value::Value(T n) {
  if constexpr (std::is_signed_v<T>) {
    m_value = static_cast<int64_t>(n);
  } else if (static_cast<uint64_t>(n) <= static_cast<uint64_t>(INT64_MAX)) {
    m_value = static_cast<int64_t>(n);
  } else {
    m_value = static_cast<uint64_t>(n);
  }
}
inline Value::Value(double d) : m_value(d) {}
inline Value::Value(std::string str) : m_value(std::move(str)) {}
inline Value::Value(const char* psz) : m_value(std::string(psz)) {}
inline Value::Value(stTimestamp ts) : m_value(ts) {}
inline Value::Value(stExt ext) : m_value(std::move(ext)) {}
inline Value::Value(Array list) : m_value(std::move(list)) {}
inline Value::Value(Map dic) : m_value(std::move(dic)) {}
inline Value Value::FromBytes(Bytes arr) {
  Value value;
  value.m_value = std::move(arr);
  return value;
}
inline bool Value::operator==(const Value& other) const { return m_value == other.m_value; }

// Appends values in MessagePack's shortest forms. Lengths past 32 bits cannot be written: such a
// call writes nothing and marks the writer failed.
class Writer {
 public:
  void WriteNil();
  void WriteBool(bool b);
  // Shortest form: positive fixint, uint8/16/32/64 for values >= 0; negative fixint, int8/16/32/64.
  void WriteInt(int64_t l);
  void WriteUInt(uint64_t l);
  void WriteDouble(double d);
  void WriteString(std::string_view str);
  // Nil when absent.
  void WriteString(const std::optional<std::string>& str);
  void WriteBin(std::span<const uint8_t> bytes);
  void WriteArrayHeader(uint32_t nCount);
  void WriteMapHeader(uint32_t nCount);
  void WriteExt(int8_t nType, std::span<const uint8_t> data);
  // The 32-, 64- or 96-bit form, whichever the instant needs.
  void WriteTimestamp(const stTimestamp& ts);
  void WriteValue(const Value& value);
  // Bytes that already are whole MessagePack values (keys encoded once, for example).
  void WriteRaw(std::span<const uint8_t> bytes);

  bool Failed() const { return m_bFailed; }
  const std::vector<uint8_t>& Bytes() const { return m_arrBytes; }
  std::vector<uint8_t> TakeBytes() { return std::move(m_arrBytes); }

 private:
  // Runs one msgpack-cxx packer call; whatever it throws marks the writer failed.
  template <class F>
  void Pack(F&& fnPack);

  std::vector<uint8_t> m_arrBytes;
  bool m_bFailed = false;
};

struct stReaderOptions {
  uint32_t m_nMaxDepth = kDefaultMaxDepth;
};

// Reads the first MessagePack value of a buffer; the bytes after it are ignored (the zero
// padding of a block cipher, for one). The buffer must outlive the reader. Every read either
// takes the next value and answers Ok, or answers why not and leaves the position alone.
class Reader {
 public:
  eReadResult Open(std::span<const uint8_t> bytes, const stReaderOptions& options = {});
  // The length of the value Open parsed.
  size_t ConsumedBytes() const { return m_nConsumed; }

  eValueType PeekType() const;
  // True, and moves past it, when the next value is nil.
  bool TryReadNil();
  eReadResult ReadNil();
  eReadResult ReadArrayHeader(uint32_t& nCount);
  eReadResult ReadMapHeader(uint32_t& nCount);
  eReadResult ReadBool(bool& b);
  // Any integer form, checked against the range of the type read into.
  eReadResult ReadInt64(int64_t& l);
  eReadResult ReadInt32(int32_t& n);
  eReadResult ReadUInt64(uint64_t& l);
  eReadResult ReadUInt32(uint32_t& n);
  // float32 or float64.
  eReadResult ReadDouble(double& d);
  // A view into the buffer.
  eReadResult ReadString(std::string_view& str);
  // A str, or nil for absent.
  eReadResult ReadStringOrNil(std::optional<std::string>& str);
  eReadResult ReadBin(std::span<const uint8_t>& bytes);
  // A bin, or nil for absent.
  eReadResult ReadBinOrNil(std::optional<std::vector<uint8_t>>& bytes);
  eReadResult ReadExt(int8_t& nType, std::span<const uint8_t>& data);
  // The extension -1 in any of its three forms.
  eReadResult ReadTimestamp(stTimestamp& ts);
  // The next value whole, however deep.
  eReadResult ReadValue(Value& value);
  // Moves past the next value whole.
  eReadResult Skip();
  bool AtEnd() const { return m_nCursor >= m_listTokens.size(); }

  // One parsed value; containers know where their last element ends. Internal to the reader.
  struct stToken {
    eValueType m_eType = eValueType::Nil;
    int8_t m_nExtType = 0;
    uint32_t m_nSize = 0;  // elements, entries or bytes
    size_t m_nEnd = 0;     // the index after this value and everything inside it
    size_t m_nOffset = 0;  // where a str, bin or ext body starts
    union {
      bool m_b;
      int64_t m_l;
      uint64_t m_u;
      double m_d;
    };
    stToken() : m_u(0) {}
  };

 private:
  const stToken* Next() const { return AtEnd() ? nullptr : &m_listTokens[m_nCursor]; }
  eReadResult ReadValueAt(Value& value);

  std::span<const uint8_t> m_bytes;
  std::vector<stToken> m_listTokens;
  size_t m_nCursor = 0;
  size_t m_nConsumed = 0;
};

}  // namespace msgpk
