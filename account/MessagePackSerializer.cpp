/*
 * Turns values into MessagePack and back at two levels. The msgpack_fields overloads handle single
 * fields, chosen at compile time by the field's type, while the resolvers look up a formatter
 * object at run time by std::type_index. StandardResolver fills its table with PlainFormatter
 * instances, which deal with nil themselves and leave the present value to WritePlain or
 * ReadPlain. Read failures travel back as eReadResult codes, and an output is assigned after its
 * read has succeeded. The default options are shared static state that a reset hook restores.
 */
#include "account/MessagePackSerializer.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace msgpack_fields {

// The argument's static type picks the wire form. Among these overloads a bare string literal
// would go to bool, since pointer-to-bool is a standard conversion and beats the one to optional,
// so pass a std::string or an optional.
void Write(msgpk::Writer& writer, const std::optional<std::string>& str) { writer.WriteString(str); }
void Write(msgpk::Writer& writer, bool b) { writer.WriteBool(b); }
void Write(msgpk::Writer& writer, int32_t n) { writer.WriteInt(n); }
void Write(msgpk::Writer& writer, uint32_t n) { writer.WriteUInt(n); }
void Write(msgpk::Writer& writer, int64_t l) { writer.WriteInt(l); }

// Absent and empty stay distinct: nullopt becomes nil, while a present vector of size 0 is still
// written as binary data.
void Write(msgpk::Writer& writer, const std::optional<std::vector<uint8_t>>& bytes) {
  if (bytes) {
    writer.WriteBin(*bytes);
  } else {
    writer.WriteNil();
  }
}

void Write(msgpk::Writer& writer, const DateTime& time) {
  writer.WriteTimestamp(msgpk::stTimestamp::FromTicks(time.Ticks()));
}

void Write(msgpk::Writer& writer, const ParameterMap& dic) {
  // The header announces the number of pairs, so exactly that many keys and values must follow, in
  // the map's own order.
  writer.WriteMapHeader(static_cast<uint32_t>(dic.size()));
  for (const auto& [strKey, value] : dic) {
    writer.WriteString(std::string_view(strKey));
    writer.WriteValue(value);
  }
}

void Write(msgpk::Writer& writer, const std::optional<ParameterMap>& dic) {
  if (dic) {
    // Dereferencing selects the plain ParameterMap overload, so this does not call itself.
    Write(writer, *dic);
  } else {
    writer.WriteNil();
  }
}

msgpk::eReadResult Read(msgpk::Reader& reader, std::optional<std::string>& str) { return reader.ReadStringOrNil(str); }
msgpk::eReadResult Read(msgpk::Reader& reader, bool& b) { return reader.ReadBool(b); }
msgpk::eReadResult Read(msgpk::Reader& reader, int32_t& n) { return reader.ReadInt32(n); }
msgpk::eReadResult Read(msgpk::Reader& reader, uint32_t& n) { return reader.ReadUInt32(n); }
msgpk::eReadResult Read(msgpk::Reader& reader, int64_t& l) { return reader.ReadInt64(l); }
msgpk::eReadResult Read(msgpk::Reader& reader, std::optional<std::vector<uint8_t>>& bytes) {
  return reader.ReadBinOrNil(bytes);
}

msgpk::eReadResult Read(msgpk::Reader& reader, DateTime& time) {
  msgpk::stTimestamp ts;
  const msgpk::eReadResult eResult = reader.ReadTimestamp(ts);
  if (eResult != msgpk::eReadResult::Ok) return eResult;
  int64_t lTicks = 0;
  // A timestamp can be well formed and still not fit the tick count; that gives OutOfRange and
  // leaves time as it was.
  if (!ts.ToTicks(lTicks)) return msgpk::eReadResult::OutOfRange;
  time = DateTime(lTicks);
  return msgpk::eReadResult::Ok;
}

msgpk::eReadResult Read(msgpk::Reader& reader, std::optional<ParameterMap>& dic) {
  // Nil has to be tested before the header is read. It yields an empty optional, whereas a map
  // with count 0 yields a present map without entries.
  if (reader.TryReadNil()) {
    dic.reset();
    return msgpk::eReadResult::Ok;
  }
  uint32_t nCount = 0;
  msgpk::eReadResult eResult = reader.ReadMapHeader(nCount);
  if (eResult != msgpk::eReadResult::Ok) return eResult;
  // Entries gather in a local map, so a failure part way leaves dic untouched: with a count of 2
  // and an unreadable second value, the first pair is dropped too. The reader has moved on by then
  // and is not rewound.
  ParameterMap read;
  read.reserve(nCount);
  for (uint32_t i = 0; i < nCount; ++i) {
    std::string_view strKey;
    if ((eResult = reader.ReadString(strKey)) != msgpk::eReadResult::Ok) return eResult;
    msgpk::Value value;
    if ((eResult = reader.ReadValue(value)) != msgpk::eReadResult::Ok) return eResult;
    // Pairs are appended without a lookup, so wire order is kept and a repeated key gives two
    // entries.
    read.emplace_back(std::string(strKey), std::move(value));
  }
  dic = std::move(read);
  return msgpk::eReadResult::Ok;
}

}  // namespace msgpack_fields

namespace {

// These overloads see present values only, because PlainFormatter has already handled null and
// nil.
void WritePlain(msgpk::Writer& writer, bool b) { writer.WriteBool(b); }
void WritePlain(msgpk::Writer& writer, int32_t n) { writer.WriteInt(n); }
void WritePlain(msgpk::Writer& writer, uint32_t n) { writer.WriteUInt(n); }
void WritePlain(msgpk::Writer& writer, int64_t l) { writer.WriteInt(l); }
void WritePlain(msgpk::Writer& writer, uint64_t l) { writer.WriteUInt(l); }
void WritePlain(msgpk::Writer& writer, double d) { writer.WriteDouble(d); }
void WritePlain(msgpk::Writer& writer, const std::string& str) { writer.WriteString(std::string_view(str)); }
void WritePlain(msgpk::Writer& writer, const std::vector<uint8_t>& bytes) { writer.WriteBin(bytes); }
void WritePlain(msgpk::Writer& writer, const DateTime& time) { msgpack_fields::Write(writer, time); }
void WritePlain(msgpk::Writer& writer, const msgpk::Value& value) { writer.WriteValue(value); }

msgpk::eReadResult ReadPlain(msgpk::Reader& reader, bool& b) { return reader.ReadBool(b); }
msgpk::eReadResult ReadPlain(msgpk::Reader& reader, int32_t& n) { return reader.ReadInt32(n); }
msgpk::eReadResult ReadPlain(msgpk::Reader& reader, uint32_t& n) { return reader.ReadUInt32(n); }
msgpk::eReadResult ReadPlain(msgpk::Reader& reader, int64_t& l) { return reader.ReadInt64(l); }
msgpk::eReadResult ReadPlain(msgpk::Reader& reader, uint64_t& l) { return reader.ReadUInt64(l); }
msgpk::eReadResult ReadPlain(msgpk::Reader& reader, double& d) { return reader.ReadDouble(d); }
msgpk::eReadResult ReadPlain(msgpk::Reader& reader, std::string& str) {
  std::string_view view;
  const msgpk::eReadResult eResult = reader.ReadString(view);
  // The view is copied into an owned string, and only on success, so str keeps its old content
  // after a failed read.
  if (eResult == msgpk::eReadResult::Ok) str = std::string(view);
  return eResult;
}
msgpk::eReadResult ReadPlain(msgpk::Reader& reader, std::vector<uint8_t>& bytes) {
  std::span<const uint8_t> view;
  const msgpk::eReadResult eResult = reader.ReadBin(view);
  if (eResult == msgpk::eReadResult::Ok) bytes.assign(view.begin(), view.end());
  return eResult;
}
msgpk::eReadResult ReadPlain(msgpk::Reader& reader, DateTime& time) { return msgpack_fields::Read(reader, time); }
msgpk::eReadResult ReadPlain(msgpk::Reader& reader, msgpk::Value& value) { return reader.ReadValue(value); }

// Adapts one WritePlain/ReadPlain pair to the formatter interface. T must be
// default-constructible, and both overloads for it must be declared above.
template <class T>
class PlainFormatter final : public IMessagePackFormatterOf<T> {
 public:
  void Serialize(msgpk::Writer& writer, const T* value, const MessagePackSerializerOptions&) const override {
    if (value) {
      WritePlain(writer, *value);
    } else {
      writer.WriteNil();
    }
  }
  msgpk::eReadResult Deserialize(msgpk::Reader& reader, const MessagePackSerializerOptions&,
                                 std::optional<T>& value) const override {
    // Nil counts as a successful read with no value. This holds for msgpk::Value as well: a
    // top-level nil comes back as an empty optional, not as a Value holding nil.
    if (reader.TryReadNil()) {
      value.reset();
      return msgpk::eReadResult::Ok;
    }
    T read{};
    const msgpk::eReadResult eResult = ReadPlain(reader, read);
    if (eResult == msgpk::eReadResult::Ok) value = std::move(read);
    return eResult;
  }
};

// Registers the formatter under the exact type T; emplace keeps the existing entry if T is added
// twice.
template <class T>
void AddPlain(std::unordered_map<std::type_index, std::unique_ptr<IMessagePackFormatter>>& dic) {
  dic.emplace(std::type_index(typeid(T)), std::make_unique<PlainFormatter<T>>());
}

}  // namespace

StandardResolver::StandardResolver() {
  AddPlain<bool>(m_dicFormatters);
  AddPlain<int32_t>(m_dicFormatters);
  AddPlain<uint32_t>(m_dicFormatters);
  AddPlain<int64_t>(m_dicFormatters);
  AddPlain<uint64_t>(m_dicFormatters);
  AddPlain<double>(m_dicFormatters);
  AddPlain<std::string>(m_dicFormatters);
  AddPlain<std::vector<uint8_t>>(m_dicFormatters);
  AddPlain<DateTime>(m_dicFormatters);
  AddPlain<msgpk::Value>(m_dicFormatters);
}

const StandardResolver& StandardResolver::Instance() {
  // Built on the first call, which makes it usable during the initialisation of other statics; the
  // language guarantees a single construction even with concurrent first calls.
  static const StandardResolver s_resolver;
  return s_resolver;
}

// The match is exact, with no numeric widening: double is found, float gives nullptr. The resolver
// keeps ownership of the returned formatter.
const IMessagePackFormatter* StandardResolver::GetFormatter(std::type_index type) const {
  const auto it = m_dicFormatters.find(type);
  return it == m_dicFormatters.end() ? nullptr : it->second.get();
}

const IMessagePackFormatter* CompositeResolver::GetFormatter(std::type_index type) const {
  // The first resolver that knows the type wins, so list order sets priority: a custom formatter
  // for std::string takes effect only if its resolver stands before StandardResolver. Entries are
  // dereferenced unchecked and must not be null.
  for (const IFormatterResolver* pResolver : m_listResolvers) {
    if (const IMessagePackFormatter* pFormatter = pResolver->GetFormatter(type)) return pFormatter;
  }
  return nullptr;
}

MessagePackSerializerOptions MessagePackSerializer::DefaultOptions;

// Defined after DefaultOptions so that the options already exist when the hook is constructed.
// Running it replaces the options as a whole, discarding earlier changes to them.
const engine::ResetHook MessagePackSerializer::s_resetHook([] { DefaultOptions = MessagePackSerializerOptions(); });

void MessagePackSerializer::LogMissingFormatter(const char* pszType) {
  // pszType must point to a valid string, as it is appended to a std::string.
  engine::Log(std::string("MessagePack: no formatter for the type ") + pszType);
}
