#include "platform/msgpack/MsgPack.h"

#include <exception>
#include <limits>
#include <msgpack.hpp>
#include <new>

#include "platform/text/Base64.h"

namespace msgpk {

const char* ReadResultText(eReadResult eResult) {
  switch (eResult) {
    case eReadResult::Ok:
      return "ok";
    case eReadResult::Truncated:
      return "the bytes end inside the value";
    case eReadResult::Malformed:
      return "malformed MessagePack";
    case eReadResult::TooDeep:
      return "nested too deep";
    case eReadResult::WrongType:
      return "a value of another type";
    case eReadResult::OutOfRange:
      return "an integer out of range";
    case eReadResult::End:
      return "no value left";
    case eReadResult::TooLarge:
      return "too large to hold";
    case eReadResult::NoFormatter:
      return "no formatter for the type";
  }
  return "unknown";
}

namespace {

constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
// 9999-12-31 23:59:59.9999999, the last tick there is.
constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;
constexpr int8_t kTimestampType = -1;

uint64_t ReadBigEndian(const uint8_t* p, size_t nBytes) {
  uint64_t l = 0;
  for (size_t i = 0; i < nBytes; ++i) l = (l << 8) | p[i];
  return l;
}

void AppendBigEndian(std::vector<uint8_t>& arr, uint64_t l, size_t nBytes) {
  for (size_t i = nBytes; i-- > 0;) arr.push_back(static_cast<uint8_t>(l >> (8 * i)));
}

}  // namespace

stTimestamp stTimestamp::FromTicks(int64_t lTicks) {
  const int64_t lDelta = lTicks - kUnixEpochTicks;
  int64_t lSeconds = lDelta / kTicksPerSecond;
  int64_t lRest = lDelta % kTicksPerSecond;
  if (lRest < 0) {
    lRest += kTicksPerSecond;
    --lSeconds;
  }
  return {lSeconds, static_cast<uint32_t>(lRest * 100)};
}

bool stTimestamp::ToTicks(int64_t& lTicks) const {
  constexpr int64_t kMinSeconds = -kUnixEpochTicks / kTicksPerSecond;
  constexpr int64_t kMaxSeconds = (kMaxTicks - kUnixEpochTicks) / kTicksPerSecond;
  if (m_lSeconds < kMinSeconds || m_lSeconds > kMaxSeconds || m_nNanoseconds >= 1'000'000'000) return false;
  lTicks = kUnixEpochTicks + m_lSeconds * kTicksPerSecond + m_nNanoseconds / 100;
  return true;
}

eValueType Value::Type() const {
  switch (m_value.index()) {
    case 0:
      return eValueType::Nil;
    case 1:
      return eValueType::Bool;
    case 2:
      return eValueType::Int;
    case 3:
      return eValueType::UInt;
    case 4:
      return eValueType::Double;
    case 5:
      return eValueType::String;
    case 6:
      return eValueType::Bin;
    case 7:
      return eValueType::Ext;
    case 8:
      return eValueType::Timestamp;
    case 9:
      return eValueType::Array;
    default:
      return eValueType::Map;
  }
}

std::string Value::ToText() const {
  switch (Type()) {
    case eValueType::Nil:
      return {};
    case eValueType::Bool:
      return *AsBool() ? "True" : "False";
    case eValueType::Int:
      return std::to_string(*AsInt());
    case eValueType::UInt:
      return std::to_string(*AsUInt());
    case eValueType::Double:
      return std::to_string(*AsDouble());
    case eValueType::String:
      return *AsString();
    case eValueType::Bin:
      return "byte[" + std::to_string(AsBytes()->size()) + "]";
    case eValueType::Ext:
      return "ext(" + std::to_string(AsExt()->m_nType) + ")[" + std::to_string(AsExt()->m_arrData.size()) + "]";
    case eValueType::Timestamp:
      return std::to_string(AsTimestamp()->m_lSeconds) + "s";
    case eValueType::Array: {
      std::string str = "[";
      for (const Value& item : *AsArray()) str += (str.size() > 1 ? ", " : "") + item.ToText();
      return str + "]";
    }
    case eValueType::Map: {
      std::string str = "{";
      for (const stMapEntry& entry : *AsMap())
        str += (str.size() > 1 ? ", " : "") + entry.m_key.ToText() + ": " + entry.m_value.ToText();
      return str + "}";
    }
    case eValueType::End:
      break;
  }
  return {};
}

// The packer's output end.
struct WriterStream {
  std::vector<uint8_t>& m_arrBytes;
  void write(const char* p, size_t n) { m_arrBytes.insert(m_arrBytes.end(), p, p + n); }
};

namespace {

bool FitsLength(size_t n) { return n <= std::numeric_limits<uint32_t>::max(); }

}  // namespace

template <class F>
void Writer::Pack(F&& fnPack) {
  try {
    WriterStream stream{m_arrBytes};
    msgpack::packer<WriterStream> packer(stream);
    fnPack(packer);
  } catch (const std::exception&) {
    m_bFailed = true;
  }
}

#define VORNA_PACK(body) Pack([&](msgpack::packer<WriterStream> & packer) body)

void Writer::WriteNil() {
  VORNA_PACK({ packer.pack_nil(); });
}
void Writer::WriteBool(bool b) {
  VORNA_PACK({
    if (b) {
      packer.pack_true();
    } else {
      packer.pack_false();
    }
  });
}
void Writer::WriteInt(int64_t l) {
  VORNA_PACK({ packer.pack_int64(l); });
}
void Writer::WriteUInt(uint64_t l) {
  VORNA_PACK({ packer.pack_uint64(l); });
}
void Writer::WriteDouble(double d) {
  VORNA_PACK({ packer.pack_double(d); });
}

void Writer::WriteString(std::string_view str) {
  if (!FitsLength(str.size())) {
    m_bFailed = true;
    return;
  }
  VORNA_PACK({
    packer.pack_str(static_cast<uint32_t>(str.size()));
    packer.pack_str_body(str.data(), static_cast<uint32_t>(str.size()));
  });
}

void Writer::WriteString(const std::optional<std::string>& str) {
  if (str) {
    WriteString(std::string_view(*str));
  } else {
    WriteNil();
  }
}

void Writer::WriteBin(std::span<const uint8_t> bytes) {
  if (!FitsLength(bytes.size())) {
    m_bFailed = true;
    return;
  }
  VORNA_PACK({
    packer.pack_bin(static_cast<uint32_t>(bytes.size()));
    packer.pack_bin_body(reinterpret_cast<const char*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
  });
}

void Writer::WriteArrayHeader(uint32_t nCount) {
  VORNA_PACK({ packer.pack_array(nCount); });
}
void Writer::WriteMapHeader(uint32_t nCount) {
  VORNA_PACK({ packer.pack_map(nCount); });
}

void Writer::WriteExt(int8_t nType, std::span<const uint8_t> data) {
  if (!FitsLength(data.size())) {
    m_bFailed = true;
    return;
  }
  VORNA_PACK({
    packer.pack_ext(data.size(), nType);
    packer.pack_ext_body(reinterpret_cast<const char*>(data.data()), static_cast<uint32_t>(data.size()));
  });
}

#undef VORNA_PACK

void Writer::WriteTimestamp(const stTimestamp& ts) {
  std::vector<uint8_t> arrBody;
  if ((ts.m_lSeconds >> 34) == 0) {
    const uint64_t lData = (static_cast<uint64_t>(ts.m_nNanoseconds) << 34) | static_cast<uint64_t>(ts.m_lSeconds);
    if ((lData & 0xFFFFFFFF00000000ULL) == 0) {
      AppendBigEndian(arrBody, lData, 4);
    } else {
      AppendBigEndian(arrBody, lData, 8);
    }
  } else {
    AppendBigEndian(arrBody, ts.m_nNanoseconds, 4);
    AppendBigEndian(arrBody, static_cast<uint64_t>(ts.m_lSeconds), 8);
  }
  WriteExt(kTimestampType, arrBody);
}

void Writer::WriteValue(const Value& value) {
  switch (value.Type()) {
    case eValueType::Nil:
    case eValueType::End:
      WriteNil();
      return;
    case eValueType::Bool:
      WriteBool(*value.AsBool());
      return;
    case eValueType::Int:
      WriteInt(*value.AsInt());
      return;
    case eValueType::UInt:
      WriteUInt(*value.AsUInt());
      return;
    case eValueType::Double:
      WriteDouble(*value.AsDouble());
      return;
    case eValueType::String:
      WriteString(std::string_view(*value.AsString()));
      return;
    case eValueType::Bin:
      WriteBin(*value.AsBytes());
      return;
    case eValueType::Ext:
      WriteExt(value.AsExt()->m_nType, value.AsExt()->m_arrData);
      return;
    case eValueType::Timestamp:
      WriteTimestamp(*value.AsTimestamp());
      return;
    case eValueType::Array:
      if (!FitsLength(value.AsArray()->size())) {
        m_bFailed = true;
        return;
      }
      WriteArrayHeader(static_cast<uint32_t>(value.AsArray()->size()));
      for (const Value& item : *value.AsArray()) WriteValue(item);
      return;
    case eValueType::Map:
      if (!FitsLength(value.AsMap()->size())) {
        m_bFailed = true;
        return;
      }
      WriteMapHeader(static_cast<uint32_t>(value.AsMap()->size()));
      for (const stMapEntry& entry : *value.AsMap()) {
        WriteValue(entry.m_key);
        WriteValue(entry.m_value);
      }
      return;
  }
}

void Writer::WriteRaw(std::span<const uint8_t> bytes) {
  m_arrBytes.insert(m_arrBytes.end(), bytes.begin(), bytes.end());
}

namespace {

// Turns msgpack-cxx's parse events into the reader's flat token list. Nothing is allocated for a
// claimed length: a container's token is added when its header is met, and a str, bin or ext is
// only reported once all its bytes are there.
class TokenVisitor {
 public:
  TokenVisitor(const char* pBase, std::vector<Reader::stToken>& listTokens, uint32_t nMaxDepth)
      : m_pBase(pBase), m_listTokens(listTokens), m_nMaxDepth(nMaxDepth) {}

  eReadResult m_eError = eReadResult::Ok;

  bool visit_nil() { return Leaf(eValueType::Nil); }
  bool visit_boolean(bool b) {
    Reader::stToken& token = Add(eValueType::Bool);
    token.m_b = b;
    return true;
  }
  bool visit_positive_integer(uint64_t l) {
    if (l <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
      Add(eValueType::Int).m_l = static_cast<int64_t>(l);
    } else {
      Add(eValueType::UInt).m_u = l;
    }
    return true;
  }
  bool visit_negative_integer(int64_t l) {
    Add(eValueType::Int).m_l = l;
    return true;
  }
  bool visit_float32(float f) { return visit_float64(f); }
  bool visit_float64(double d) {
    Add(eValueType::Double).m_d = d;
    return true;
  }
  bool visit_str(const char* p, uint32_t nSize) { return Body(eValueType::String, p, nSize); }
  bool visit_bin(const char* p, uint32_t nSize) { return Body(eValueType::Bin, p, nSize); }
  bool visit_ext(const char* p, uint32_t nSize) {
    // The size counts the type byte in front of the body.
    if (nSize < 1 || !p) return Fail(eReadResult::Malformed);
    Reader::stToken& token = Add(eValueType::Ext);
    token.m_nExtType = static_cast<int8_t>(static_cast<uint8_t>(p[0]));
    token.m_nOffset = static_cast<size_t>(p + 1 - m_pBase);
    token.m_nSize = nSize - 1;
    return true;
  }
  bool start_array(uint32_t nCount) { return Open(eValueType::Array, nCount); }
  bool start_array_item() { return true; }
  bool end_array_item() { return true; }
  bool end_array() { return Close(); }
  bool start_map(uint32_t nCount) { return Open(eValueType::Map, nCount); }
  bool start_map_key() { return true; }
  bool end_map_key() { return true; }
  bool start_map_value() { return true; }
  bool end_map_value() { return true; }
  bool end_map() { return Close(); }
  void parse_error(size_t, size_t) { m_eError = eReadResult::Malformed; }
  void insufficient_bytes(size_t, size_t) { m_eError = eReadResult::Truncated; }
  bool referenced() const { return false; }
  void set_referenced(bool) {}

 private:
  Reader::stToken& Add(eValueType eType) {
    Reader::stToken& token = m_listTokens.emplace_back();
    token.m_eType = eType;
    token.m_nEnd = m_listTokens.size();
    return token;
  }
  bool Leaf(eValueType eType) {
    Add(eType);
    return true;
  }
  bool Body(eValueType eType, const char* p, uint32_t nSize) {
    Reader::stToken& token = Add(eType);
    // An empty body may come with no pointer at all.
    token.m_nOffset = nSize == 0 || !p ? 0 : static_cast<size_t>(p - m_pBase);
    token.m_nSize = nSize;
    return true;
  }
  bool Open(eValueType eType, uint32_t nCount) {
    if (m_listOpen.size() >= m_nMaxDepth) return Fail(eReadResult::TooDeep);
    Add(eType).m_nSize = nCount;
    m_listOpen.push_back(m_listTokens.size() - 1);
    return true;
  }
  bool Close() {
    if (m_listOpen.empty()) return Fail(eReadResult::Malformed);
    m_listTokens[m_listOpen.back()].m_nEnd = m_listTokens.size();
    m_listOpen.pop_back();
    return true;
  }
  bool Fail(eReadResult eError) {
    m_eError = eError;
    return false;
  }

  const char* m_pBase;
  std::vector<Reader::stToken>& m_listTokens;
  uint32_t m_nMaxDepth;
  std::vector<size_t> m_listOpen;
};

}  // namespace

eReadResult Reader::Open(std::span<const uint8_t> bytes, const stReaderOptions& options) {
  m_bytes = bytes;
  m_listTokens.clear();
  m_nCursor = 0;
  m_nConsumed = 0;
  const uint32_t nMaxDepth = std::min(options.m_nMaxDepth, kMaxDepthLimit);
  const char* pBase = reinterpret_cast<const char*>(bytes.data());
  TokenVisitor visitor(pBase, m_listTokens, nMaxDepth);
  size_t nOffset = 0;
  eReadResult eResult = eReadResult::Ok;
  try {
    if (bytes.empty()) {
      eResult = eReadResult::Truncated;
    } else if (!msgpack::parse(pBase, bytes.size(), nOffset, visitor)) {
      eResult = visitor.m_eError == eReadResult::Ok ? eReadResult::Malformed : visitor.m_eError;
    }
  } catch (const std::bad_alloc&) {
    eResult = eReadResult::TooLarge;
  } catch (const std::exception&) {
    eResult = eReadResult::Malformed;
  }
  if (eResult != eReadResult::Ok || m_listTokens.empty()) {
    m_listTokens.clear();
    m_listTokens.shrink_to_fit();
    return eResult == eReadResult::Ok ? eReadResult::Malformed : eResult;
  }
  m_nConsumed = nOffset;
  return eReadResult::Ok;
}

eValueType Reader::PeekType() const {
  const stToken* pToken = Next();
  if (!pToken) return eValueType::End;
  if (pToken->m_eType == eValueType::Ext && pToken->m_nExtType == kTimestampType) return eValueType::Timestamp;
  return pToken->m_eType;
}

bool Reader::TryReadNil() {
  const stToken* pToken = Next();
  if (!pToken || pToken->m_eType != eValueType::Nil) return false;
  ++m_nCursor;
  return true;
}

eReadResult Reader::ReadNil() {
  if (AtEnd()) return eReadResult::End;
  return TryReadNil() ? eReadResult::Ok : eReadResult::WrongType;
}

eReadResult Reader::ReadArrayHeader(uint32_t& nCount) {
  const stToken* pToken = Next();
  if (!pToken) return eReadResult::End;
  if (pToken->m_eType != eValueType::Array) return eReadResult::WrongType;
  nCount = pToken->m_nSize;
  ++m_nCursor;
  return eReadResult::Ok;
}

eReadResult Reader::ReadMapHeader(uint32_t& nCount) {
  const stToken* pToken = Next();
  if (!pToken) return eReadResult::End;
  if (pToken->m_eType != eValueType::Map) return eReadResult::WrongType;
  nCount = pToken->m_nSize;
  ++m_nCursor;
  return eReadResult::Ok;
}

eReadResult Reader::ReadBool(bool& b) {
  const stToken* pToken = Next();
  if (!pToken) return eReadResult::End;
  if (pToken->m_eType != eValueType::Bool) return eReadResult::WrongType;
  b = pToken->m_b;
  ++m_nCursor;
  return eReadResult::Ok;
}

eReadResult Reader::ReadInt64(int64_t& l) {
  const stToken* pToken = Next();
  if (!pToken) return eReadResult::End;
  if (pToken->m_eType == eValueType::UInt) return eReadResult::OutOfRange;
  if (pToken->m_eType != eValueType::Int) return eReadResult::WrongType;
  l = pToken->m_l;
  ++m_nCursor;
  return eReadResult::Ok;
}

eReadResult Reader::ReadInt32(int32_t& n) {
  const stToken* pToken = Next();
  if (!pToken) return eReadResult::End;
  if (pToken->m_eType == eValueType::UInt) return eReadResult::OutOfRange;
  if (pToken->m_eType != eValueType::Int) return eReadResult::WrongType;
  if (pToken->m_l < std::numeric_limits<int32_t>::min() || pToken->m_l > std::numeric_limits<int32_t>::max())
    return eReadResult::OutOfRange;
  n = static_cast<int32_t>(pToken->m_l);
  ++m_nCursor;
  return eReadResult::Ok;
}

eReadResult Reader::ReadUInt64(uint64_t& l) {
  const stToken* pToken = Next();
  if (!pToken) return eReadResult::End;
  if (pToken->m_eType == eValueType::UInt) {
    l = pToken->m_u;
  } else if (pToken->m_eType == eValueType::Int) {
    if (pToken->m_l < 0) return eReadResult::OutOfRange;
    l = static_cast<uint64_t>(pToken->m_l);
  } else {
    return eReadResult::WrongType;
  }
  ++m_nCursor;
  return eReadResult::Ok;
}

eReadResult Reader::ReadUInt32(uint32_t& n) {
  const stToken* pToken = Next();
  if (!pToken) return eReadResult::End;
  if (pToken->m_eType == eValueType::UInt) return eReadResult::OutOfRange;
  if (pToken->m_eType != eValueType::Int) return eReadResult::WrongType;
  if (pToken->m_l < 0 || pToken->m_l > std::numeric_limits<uint32_t>::max()) return eReadResult::OutOfRange;
  n = static_cast<uint32_t>(pToken->m_l);
  ++m_nCursor;
  return eReadResult::Ok;
}

eReadResult Reader::ReadDouble(double& d) {
  const stToken* pToken = Next();
  if (!pToken) return eReadResult::End;
  switch (pToken->m_eType) {
    case eValueType::Double:
      d = pToken->m_d;
      break;
    case eValueType::Int:
      d = static_cast<double>(pToken->m_l);
      break;
    case eValueType::UInt:
      d = static_cast<double>(pToken->m_u);
      break;
    default:
      return eReadResult::WrongType;
  }
  ++m_nCursor;
  return eReadResult::Ok;
}

eReadResult Reader::ReadString(std::string_view& str) {
  const stToken* pToken = Next();
  if (!pToken) return eReadResult::End;
  if (pToken->m_eType != eValueType::String) return eReadResult::WrongType;
  str = std::string_view(reinterpret_cast<const char*>(m_bytes.data()) + pToken->m_nOffset, pToken->m_nSize);
  ++m_nCursor;
  return eReadResult::Ok;
}

eReadResult Reader::ReadStringOrNil(std::optional<std::string>& str) {
  if (TryReadNil()) {
    str.reset();
    return eReadResult::Ok;
  }
  std::string_view view;
  const eReadResult eResult = ReadString(view);
  if (eResult == eReadResult::Ok) str = std::string(view);
  return eResult;
}

eReadResult Reader::ReadBin(std::span<const uint8_t>& bytes) {
  const stToken* pToken = Next();
  if (!pToken) return eReadResult::End;
  if (pToken->m_eType != eValueType::Bin) return eReadResult::WrongType;
  bytes = m_bytes.subspan(pToken->m_nOffset, pToken->m_nSize);
  ++m_nCursor;
  return eReadResult::Ok;
}

eReadResult Reader::ReadBinOrNil(std::optional<std::vector<uint8_t>>& bytes) {
  if (TryReadNil()) {
    bytes.reset();
    return eReadResult::Ok;
  }
  std::span<const uint8_t> view;
  const eReadResult eResult = ReadBin(view);
  if (eResult == eReadResult::Ok) bytes = std::vector<uint8_t>(view.begin(), view.end());
  return eResult;
}

eReadResult Reader::ReadExt(int8_t& nType, std::span<const uint8_t>& data) {
  const stToken* pToken = Next();
  if (!pToken) return eReadResult::End;
  if (pToken->m_eType != eValueType::Ext) return eReadResult::WrongType;
  nType = pToken->m_nExtType;
  data = m_bytes.subspan(pToken->m_nOffset, pToken->m_nSize);
  ++m_nCursor;
  return eReadResult::Ok;
}

eReadResult Reader::ReadTimestamp(stTimestamp& ts) {
  const stToken* pToken = Next();
  if (!pToken) return eReadResult::End;
  if (pToken->m_eType != eValueType::Ext || pToken->m_nExtType != kTimestampType) return eReadResult::WrongType;
  const uint8_t* p = m_bytes.data() + pToken->m_nOffset;
  stTimestamp read;
  switch (pToken->m_nSize) {
    case 4:
      read.m_lSeconds = static_cast<int64_t>(ReadBigEndian(p, 4));
      break;
    case 8: {
      const uint64_t lData = ReadBigEndian(p, 8);
      read.m_nNanoseconds = static_cast<uint32_t>(lData >> 34);
      read.m_lSeconds = static_cast<int64_t>(lData & 0x3FFFFFFFFULL);
      break;
    }
    case 12:
      read.m_nNanoseconds = static_cast<uint32_t>(ReadBigEndian(p, 4));
      read.m_lSeconds = static_cast<int64_t>(ReadBigEndian(p + 4, 8));
      break;
    default:
      return eReadResult::Malformed;
  }
  if (read.m_nNanoseconds >= 1'000'000'000) return eReadResult::Malformed;
  ts = read;
  ++m_nCursor;
  return eReadResult::Ok;
}

eReadResult Reader::ReadValue(Value& value) {
  if (AtEnd()) return eReadResult::End;
  const size_t nStart = m_nCursor;
  Value read;
  const eReadResult eResult = ReadValueAt(read);
  if (eResult != eReadResult::Ok) {
    m_nCursor = nStart;
    return eResult;
  }
  value = std::move(read);
  return eReadResult::Ok;
}

// Recursion is bounded by the depth limit Open enforced.
eReadResult Reader::ReadValueAt(Value& value) {
  const stToken* pToken = Next();
  if (!pToken) return eReadResult::End;
  switch (PeekType()) {
    case eValueType::Nil:
      ++m_nCursor;
      value = Value();
      return eReadResult::Ok;
    case eValueType::Bool:
      ++m_nCursor;
      value = Value(pToken->m_b);
      return eReadResult::Ok;
    case eValueType::Int:
      ++m_nCursor;
      value = Value(pToken->m_l);
      return eReadResult::Ok;
    case eValueType::UInt:
      ++m_nCursor;
      value = Value(pToken->m_u);
      return eReadResult::Ok;
    case eValueType::Double:
      ++m_nCursor;
      value = Value(pToken->m_d);
      return eReadResult::Ok;
    case eValueType::String: {
      std::string_view str;
      const eReadResult eResult = ReadString(str);
      if (eResult == eReadResult::Ok) value = Value(std::string(str));
      return eResult;
    }
    case eValueType::Bin: {
      std::span<const uint8_t> bytes;
      const eReadResult eResult = ReadBin(bytes);
      if (eResult == eReadResult::Ok) value = Value::FromBytes(Value::Bytes(bytes.begin(), bytes.end()));
      return eResult;
    }
    case eValueType::Timestamp: {
      stTimestamp ts;
      if (ReadTimestamp(ts) == eReadResult::Ok) {
        value = Value(ts);
        return eReadResult::Ok;
      }
      // An ill-formed timestamp is still a value: keep it as the extension it is.
      [[fallthrough]];
    }
    case eValueType::Ext: {
      stExt ext;
      std::span<const uint8_t> data;
      const eReadResult eResult = ReadExt(ext.m_nType, data);
      if (eResult == eReadResult::Ok) {
        ext.m_arrData.assign(data.begin(), data.end());
        value = Value(std::move(ext));
      }
      return eResult;
    }
    case eValueType::Array: {
      const uint32_t nCount = pToken->m_nSize;
      ++m_nCursor;
      Value::Array list;
      list.reserve(nCount);
      for (uint32_t i = 0; i < nCount; ++i) {
        const eReadResult eResult = ReadValueAt(list.emplace_back());
        if (eResult != eReadResult::Ok) return eResult;
      }
      value = Value(std::move(list));
      return eReadResult::Ok;
    }
    case eValueType::Map: {
      const uint32_t nCount = pToken->m_nSize;
      ++m_nCursor;
      Value::Map dic;
      dic.reserve(nCount);
      for (uint32_t i = 0; i < nCount; ++i) {
        stMapEntry& entry = dic.emplace_back();
        eReadResult eResult = ReadValueAt(entry.m_key);
        if (eResult == eReadResult::Ok) eResult = ReadValueAt(entry.m_value);
        if (eResult != eReadResult::Ok) return eResult;
      }
      value = Value(std::move(dic));
      return eReadResult::Ok;
    }
    case eValueType::End:
      break;
  }
  return eReadResult::End;
}

eReadResult Reader::Skip() {
  const stToken* pToken = Next();
  if (!pToken) return eReadResult::End;
  m_nCursor = pToken->m_nEnd;
  return eReadResult::Ok;
}

}  // namespace msgpk
