/*
 * Turns the result bytes of a partner answer into typed values, and stops the game for an error
 * that has a fixed handler. A table maps result type names to decoders; ClientNetwork looks a name
 * up with ResultTypes::Find, runs the decoder and passes the filled std::any to the completion
 * kept for that answer. ActionCallback reads the value with any_cast, which needs the exact type,
 * so a decoder's stored type and its completions' parameter type must change together.
 */
#include "account/rpc/ClientNetwork.h"

#include <map>

#include "account/PartnerRecords.h"
#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "core/ui/UIManager.h"
#include "platform/device/Application.h"

namespace rpc {

const char* ToString(ClientState state) {
  switch (state) {
    case ClientState::None:
      return "None";
    case ClientState::Connected:
      return "Connected";
    case ClientState::Handshaked:
      return "Handshaked";
    case ClientState::Verified:
      return "Verified";
    case ClientState::WaitingForReConnect:
      return "WaitingForReConnect";
    case ClientState::ReConnecting:
      return "ReConnecting";
    case ClientState::Disconnected:
      return "Disconnected";
  }
  return "Unknown";
}

namespace {

std::span<const uint8_t> Span(std::span<const uint8_t> bytes) { return bytes; }

// Builds a decoder whose value is stored as T itself, not as an optional. The result is assigned
// only after both the open and the read succeeded, so a failed decode leaves it untouched.
template <class T, class F>
ResultDecoder Plain(F fnRead) {
  return [fnRead](std::span<const uint8_t> bytes, std::any& result) {
    msgpk::Reader reader;
    T value{};
    if (reader.Open(Span(bytes)) != msgpk::eReadResult::Ok || fnRead(reader, value) != msgpk::eReadResult::Ok) {
      return false;
    }
    result = std::move(value);
    return true;
  };
}

// A record, or a list of records, through its formatter; the completion reads std::optional of it.
template <class T, class F>
ResultDecoder Record() {
  return [](std::span<const uint8_t> bytes, std::any& result) {
    static const F s_formatter;
    msgpk::Reader reader;
    std::optional<T> value;
    if (reader.Open(Span(bytes)) != msgpk::eReadResult::Ok ||
        s_formatter.Deserialize(reader, MessagePackSerializerOptions(), value) != msgpk::eReadResult::Ok) {
      return false;
    }
    result = std::move(value);
    return true;
  };
}

template <class R, class F>
void AddRecord(std::map<std::string, ResultDecoder>& dic, const std::string& strName) {
  // One call gives two names: for UserInfo, "UserInfo" stores an optional record and "UserInfo[]"
  // an optional RecordList of them.
  dic[strName] = Record<R, F>();
  dic[strName + "[]"] = Record<RecordList<R>, RecordListFormatter<R, F>>();
}

// Built on first use and shared by Find and Register, so a Register call made during static
// initialisation still finds the built-in entries in place.
std::map<std::string, ResultDecoder>& Registry() {
  static std::map<std::string, ResultDecoder> s_dicTypes = [] {
    std::map<std::string, ResultDecoder> dic;
    dic["Boolean"] = Plain<bool>([](msgpk::Reader& r, bool& b) { return r.ReadBool(b); });
    dic["Int32"] = Plain<int32_t>([](msgpk::Reader& r, int32_t& n) { return r.ReadInt32(n); });
    dic["Int64"] = Plain<int64_t>([](msgpk::Reader& r, int64_t& l) { return r.ReadInt64(l); });
    dic["String"] = Plain<std::string>([](msgpk::Reader& r, std::string& str) {
      std::optional<std::string> text;
      const auto eResult = r.ReadStringOrNil(text);
      // A nil string becomes an empty one, since the completion's plain std::string cannot express
      // absence.
      str = text.value_or("");
      return eResult;
    });
    dic["Dictionary"] = Plain<TextMap>([](msgpk::Reader& r, TextMap& dicOut) {
      if (r.TryReadNil()) return msgpk::eReadResult::Ok;
      uint32_t nCount = 0;
      if (const auto e = r.ReadMapHeader(nCount); e != msgpk::eReadResult::Ok) return e;
      for (uint32_t i = 0; i < nCount; ++i) {
        std::string_view key;
        std::optional<std::string> value;
        if (const auto e = r.ReadString(key); e != msgpk::eReadResult::Ok) return e;
        if (const auto e = r.ReadStringOrNil(value); e != msgpk::eReadResult::Ok) return e;
        // The key is copied out of its view. A repeated key keeps its last value, and a nil value
        // is stored as an empty string.
        dicOut[std::string(key)] = value.value_or("");
      }
      return msgpk::eReadResult::Ok;
    });
    AddRecord<UserDataModel, UserDataModelFormatter>(dic, "UserDataModel");
    AddRecord<UserInfo, UserInfoFormatter>(dic, "UserInfo");
    AddRecord<PlayerDataModel, PlayerDataModelFormatter>(dic, "PlayerDataModel");
    AddRecord<StageDataModel, StageDataModelFormatter>(dic, "StageDataModel");
    AddRecord<CharacterDataClient, CharacterDataClientFormatter>(dic, "CharacterDataClient");
    AddRecord<CharacterNFTData, CharacterNFTDataFormatter>(dic, "CharacterNFTData");
    AddRecord<SkillDataModel, SkillDataModelFormatter>(dic, "SkillDataModel");
    AddRecord<ItemDataModel, ItemDataModelFormatter>(dic, "ItemDataModel");
    AddRecord<RewardInfo, RewardInfoFormatter>(dic, "RewardInfo");
    return dic;
  }();
  return s_dicTypes;
}

}  // namespace

const ResultDecoder* ResultTypes::Find(const std::string& strName) {
  const auto& dic = Registry();
  const auto it = dic.find(strName);
  // The pointer stays valid when other names are registered later, because std::map does not move
  // its elements.
  return it == dic.end() ? nullptr : &it->second;
}

void ResultTypes::Register(std::string strName, ResultDecoder decoder) {
  // An existing name is replaced, so this can also override a built-in decoder.
  Registry()[std::move(strName)] = std::move(decoder);
}

const std::string& VerificationText() { return VornaString::PARTNER_VERIFY_TEXT; }

void NetworkResponseHandler::HandleItemNotFound(const stResponse&) {
  // OnResponse has already taken the completion out of its map and does not call it for this code;
  // what the player gets instead is a frozen game and a box whose OK quits.
  VornaGlobal::isMaintenance = true;
  engine::Engine::Instance().SetTimeScale(0);
  UIManager::Instance()->OpenMessageBox("ERROR", kDeviceSwitchText, eMessageBoxType::OK, &device::Application::Quit,
                                        nullptr, eUIType::Pf_Ui_Priority_2, "", "");
}

void NetworkResponseHandler::ForceClose(const std::string&) { device::Application::Quit(); }

}  // namespace rpc
