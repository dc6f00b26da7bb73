#pragma once
// Typed MessagePack for the partner account protocol: a formatter writes and reads one type, a
// resolver finds the formatter of a type, and the serializer encodes or decodes one value with the
// default resolver chain (Startup::Initialize puts the protocol's records into it).

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/common/DateTime.h"
#include "platform/msgpack/MsgPack.h"

namespace engine {
struct ResetHook;
}  // namespace engine

class IFormatterResolver;

// A map of text to value in its entries' order: the parameters of a remote call.
using ParameterMap = std::vector<std::pair<std::string, msgpk::Value>>;

struct MessagePackSerializerOptions {
  // The formatters; none means the standard one for plain values only.
  const IFormatterResolver* Resolver = nullptr;
  uint32_t MaxDepth = msgpk::kDefaultMaxDepth;
};

class IMessagePackFormatter {
 public:
  virtual ~IMessagePackFormatter() = default;
};

template <class T>
class IMessagePackFormatterOf : public IMessagePackFormatter {
 public:
  // nullptr is nil.
  virtual void Serialize(msgpk::Writer& writer, const T* value, const MessagePackSerializerOptions& options) const = 0;
  // nil gives an absent value. Any other result than Ok leaves value as it was.
  virtual msgpk::eReadResult Deserialize(msgpk::Reader& reader, const MessagePackSerializerOptions& options,
                                         std::optional<T>& value) const = 0;
};

class IFormatterResolver {
 public:
  virtual ~IFormatterResolver() = default;
  // The formatter of a type, kept by the resolver, or nullptr when it knows no such type.
  virtual const IMessagePackFormatter* GetFormatter(std::type_index type) const = 0;

  template <class T>
  const IMessagePackFormatterOf<T>* GetFormatter() const {
    return dynamic_cast<const IMessagePackFormatterOf<T>*>(GetFormatter(std::type_index(typeid(T))));
  }
};

// Plain values in their standard MessagePack forms: bool, int32_t, uint32_t, int64_t, uint64_t,
// double, std::string (str), std::vector<uint8_t> (bin), DateTime (timestamp -1) and msgpk::Value.
class StandardResolver : public IFormatterResolver {
 public:
  static const StandardResolver& Instance();
  const IMessagePackFormatter* GetFormatter(std::type_index type) const override;

 private:
  StandardResolver();
  std::unordered_map<std::type_index, std::unique_ptr<IMessagePackFormatter>> m_dicFormatters;
};

// Asks its resolvers in order; the first that knows the type answers.
class CompositeResolver : public IFormatterResolver {
 public:
  explicit CompositeResolver(std::vector<const IFormatterResolver*> listResolvers)
      : m_listResolvers(std::move(listResolvers)) {}
  const IMessagePackFormatter* GetFormatter(std::type_index type) const override;

 private:
  std::vector<const IFormatterResolver*> m_listResolvers;
};

class MessagePackSerializer {
 public:
  MessagePackSerializer() = delete;

  // What every encode and decode uses unless told otherwise. Main thread only.
  static MessagePackSerializerOptions DefaultOptions;

  // The value's bytes; a type without a formatter is a programming error: logged, no bytes.
  template <class T>
  static std::vector<uint8_t> Serialize(const T& value, const MessagePackSerializerOptions& options = DefaultOptions) {
    return SerializeOptional(&value, options);
  }
  template <class T>
  static std::vector<uint8_t> SerializeOptional(const T* value,
                                                const MessagePackSerializerOptions& options = DefaultOptions) {
    const IMessagePackFormatterOf<T>* pFormatter = Formatter<T>(options);
    if (!pFormatter) return {};
    msgpk::Writer writer;
    pFormatter->Serialize(writer, value, options);
    if (writer.Failed()) return {};
    return writer.TakeBytes();
  }

  // Reads the first value of bytes as a T; bytes after it (cipher padding) are ignored. nil
  // gives an absent value.
  template <class T>
  static msgpk::eReadResult Deserialize(std::span<const uint8_t> bytes, std::optional<T>& value,
                                        const MessagePackSerializerOptions& options = DefaultOptions) {
    const IMessagePackFormatterOf<T>* pFormatter = Formatter<T>(options);
    if (!pFormatter) return msgpk::eReadResult::NoFormatter;
    msgpk::Reader reader;
    const msgpk::eReadResult eOpened = reader.Open(bytes, {.m_nMaxDepth = options.MaxDepth});
    if (eOpened != msgpk::eReadResult::Ok) return eOpened;
    return pFormatter->Deserialize(reader, options, value);
  }

 private:
  template <class T>
  static const IMessagePackFormatterOf<T>* Formatter(const MessagePackSerializerOptions& options) {
    const IFormatterResolver& resolver = options.Resolver ? *options.Resolver : StandardResolver::Instance();
    const IMessagePackFormatterOf<T>* pFormatter = resolver.GetFormatter<T>();
    if (!pFormatter) LogMissingFormatter(typeid(T).name());
    return pFormatter;
  }
  static void LogMissingFormatter(const char* pszType);

  static const engine::ResetHook s_resetHook;
};

// The pieces the record formatters are made of, shared with the formatters of the partner records.
// A read that fails ends the decoding of the whole value: where the reader stands then is of no
// further use.
namespace msgpack_fields {

void Write(msgpk::Writer& writer, const std::optional<std::string>& str);
void Write(msgpk::Writer& writer, bool b);
void Write(msgpk::Writer& writer, int32_t n);
void Write(msgpk::Writer& writer, uint32_t n);
void Write(msgpk::Writer& writer, int64_t l);
void Write(msgpk::Writer& writer, const std::optional<std::vector<uint8_t>>& bytes);
void Write(msgpk::Writer& writer, const DateTime& time);
void Write(msgpk::Writer& writer, const ParameterMap& dic);
void Write(msgpk::Writer& writer, const std::optional<ParameterMap>& dic);

msgpk::eReadResult Read(msgpk::Reader& reader, std::optional<std::string>& str);
msgpk::eReadResult Read(msgpk::Reader& reader, bool& b);
msgpk::eReadResult Read(msgpk::Reader& reader, int32_t& n);
msgpk::eReadResult Read(msgpk::Reader& reader, uint32_t& n);
msgpk::eReadResult Read(msgpk::Reader& reader, int64_t& l);
msgpk::eReadResult Read(msgpk::Reader& reader, std::optional<std::vector<uint8_t>>& bytes);
// The timestamp extension; an instant outside the tick range is OutOfRange.
msgpk::eReadResult Read(msgpk::Reader& reader, DateTime& time);
// nil, or a map whose keys are all str.
msgpk::eReadResult Read(msgpk::Reader& reader, std::optional<ParameterMap>& dic);

}  // namespace msgpack_fields
