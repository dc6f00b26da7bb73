#pragma once
// What the partner client's session is made of: its states, the completions it keeps under each
// request's nonce, the result types it can decode, and the error codes with fixed handlers.

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace rpc {

enum class ClientState : int32_t {
  None = 0,
  Connected = 1,
  Handshaked = 2,
  Verified = 3,
  WaitingForReConnect = 4,
  ReConnecting = 5,
  Disconnected = 6,
};

const char* ToString(ClientState state);

struct NetworkResponseErrorCode {
  static constexpr int32_t SERVER_MAINTENANCE = -1000;
  static constexpr int32_t USER_NOT_FOUND = -3001;
};

// A text-to-text map result.
using TextMap = std::map<std::string, std::string>;

class IActionCallback {
 public:
  virtual ~IActionCallback() = default;
  // False, without calling anything, when the result is of another type than the completion's.
  virtual bool Invoke(bool bSuccess, const std::string& strPhrase, const std::any& result) = 0;
  // The completion with the empty value of its type: a request that will get no usable answer.
  virtual void Fail(const std::string& strReason) = 0;
};

// T is bool, int32_t, int64_t, std::string, TextMap, or std::optional of a record or of a vector
// of records; an empty result gives T's empty value (false, 0, "", nullopt).
template <class T>
class ActionCallback final : public IActionCallback {
 public:
  using Action = std::function<void(bool, const std::string&, T)>;
  explicit ActionCallback(Action fnAction) : action(std::move(fnAction)) {}

  bool Invoke(bool bSuccess, const std::string& strPhrase, const std::any& result) override {
    if (!result.has_value()) {
      if (action) action(bSuccess, strPhrase, T{});
      return true;
    }
    const T* pValue = std::any_cast<T>(&result);
    if (!pValue) return false;
    if (action) action(bSuccess, strPhrase, *pValue);
    return true;
  }
  void Fail(const std::string& strReason) override {
    if (action) action(false, strReason, T{});
  }

  Action action;
};

// Decodes one result's MessagePack bytes into the std::any its completion's type reads.
using ResultDecoder = std::function<bool(std::span<const uint8_t>, std::any&)>;

// The result types by the name answers give them: "Boolean", "Int32", "Int64", "String",
// "Dictionary", and each record's plain name with its array as the name + "[]".
class ResultTypes {
 public:
  static const ResultDecoder* Find(const std::string& strName);
  static void Register(std::string strName, ResultDecoder decoder);
};

}  // namespace rpc
