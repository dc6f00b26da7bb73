#pragma once
// The records the partner account service answers with, and their MessagePack formatters. Unlike
// the protocol records these are maps on the wire: every field is written under its key, always,
// and a reader takes the keys it knows in any order, skips the others, and leaves a field whose
// key did not come empty. One key table per record drives both directions.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "account/MessagePackSerializer.h"
#include "data/CharacterDataClient.h"
#include "data/ItemDataModel.h"

// A list of records as the service sends it: an element may be nil (absent).
template <class R>
using RecordList = std::vector<std::optional<R>>;

// The partner account of the logged-in player.
struct UserDataModel {
  // A record made here starts with no account number and empty codes; a decoded one takes only
  // what its map holds.
  UserDataModel() : id(-1), referral_code(std::string()), invited_by(std::string()) {}

  int32_t id;
  std::optional<std::string> session_token;
  std::optional<std::string> wallet;
  int64_t unique_id = 0;
  std::optional<std::string> user_id;
  std::optional<std::string> access_token;
  bool isPelluxBuff = false;
  int32_t ismigrated = 0;
  std::optional<std::string> referral_code;
  std::optional<std::string> invited_by;
  // Signed by the service for the community login; a service that sends none leaves it absent.
  std::optional<std::string> community_token;
};

struct UserInfo {
  int64_t id = 0;
  std::optional<std::string> email;
  std::optional<std::string> mm_address;
  std::optional<std::string> username;
  int32_t asset_count = 0;
};

// The player's account row as the service keeps it.
struct PlayerDataModel {
  int64_t id = 0;
  int32_t user_index = 0;
  std::optional<std::string> nickname;
  int32_t nickname_change_count = 0;
  std::optional<std::string> portrait;
  int64_t last_request_ticks = 0;
};

struct StageDataModel {
  int64_t id = 0;
  int32_t episode = 0;
  int32_t act_id = 0;
  int32_t current_stage = 0;
  int32_t clear_count = 0;
  int64_t start_ticks = 0;
  std::optional<std::string> template_;  // "template" on the wire
  std::optional<std::string> component;
};

// One partner-brand hero the player's partner account owns; its id is also its character
// record's id in the game.
struct CharacterNFTData {
  int64_t UNIQUE_ID = 0;
  std::optional<std::string> TEMPLATE_DATA;
};

struct SkillDataModel {
  int64_t id = 0;
  int32_t user_index = 0;
  int32_t level = 0;
  std::optional<std::string> skill_data;
  int64_t target_character = 0;
};

// One coupon reward.
struct RewardInfo {
  std::optional<std::string> template_;  // "template" on the wire
  int32_t amount = 0;
};

// The wrappers: a map of one entry holding the list.
struct CharacterDataClientArray {
  std::optional<RecordList<CharacterDataClient>> array;
};
struct CharacterNFTDataArray {
  std::optional<RecordList<CharacterNFTData>> array;
};
struct SkillDataClientArray {
  std::optional<RecordList<SkillDataModel>> array;
};
struct ItemDataModelArray {
  std::optional<RecordList<ItemDataModel>> array;
};
struct StageDataModelArray {
  std::optional<RecordList<StageDataModel>> stageArray;
};
struct RewardInfoModelArray {
  std::optional<RecordList<RewardInfo>> rewardArray;
};

namespace partner_fields {

// Text kept as a plain string reads nil as empty and writes itself as str.
inline void Write(msgpk::Writer& writer, const std::string& str) { writer.WriteString(std::string_view(str)); }
inline msgpk::eReadResult Read(msgpk::Reader& reader, std::string& str) {
  std::optional<std::string> read;
  const msgpk::eReadResult eResult = reader.ReadStringOrNil(read);
  if (eResult == msgpk::eReadResult::Ok) str = read.value_or("");
  return eResult;
}
template <class T>
void Write(msgpk::Writer& writer, const T& value) {
  msgpack_fields::Write(writer, value);
}
template <class T>
msgpk::eReadResult Read(msgpk::Reader& reader, T& value) {
  return msgpack_fields::Read(reader, value);
}

// The value a field holds when its key did not come.
template <class T>
void Clear(T& value) {
  value = T{};
}

// The key once as MessagePack str bytes, so writing copies bytes and matching compares them.
std::vector<uint8_t> EncodeKey(std::string_view strKey);
// The key of a map entry as the bytes of its str form; WrongType for another kind of key.
msgpk::eReadResult ReadKey(msgpk::Reader& reader, std::string_view& strKey);

}  // namespace partner_fields

template <class R>
using MapField = std::variant<std::optional<std::string> R::*, std::string R::*, bool R::*, int32_t R::*, int64_t R::*>;

template <class R>
struct stMapField {
  std::string_view m_strKey;
  MapField<R> m_member;
};

template <class R, size_t N>
class MapRecordFormatter : public IMessagePackFormatterOf<R> {
 public:
  explicit MapRecordFormatter(const std::array<stMapField<R>, N>& arrFields) : m_arrFields(arrFields) {
    for (size_t i = 0; i < N; ++i) m_arrKeys[i] = partner_fields::EncodeKey(m_arrFields[i].m_strKey);
  }

  void Serialize(msgpk::Writer& writer, const R* value, const MessagePackSerializerOptions&) const override {
    if (!value) {
      writer.WriteNil();
      return;
    }
    writer.WriteMapHeader(static_cast<uint32_t>(N));
    for (size_t i = 0; i < N; ++i) {
      writer.WriteRaw(m_arrKeys[i]);
      std::visit([&](auto pMember) { partner_fields::Write(writer, value->*pMember); }, m_arrFields[i].m_member);
    }
  }

  msgpk::eReadResult Deserialize(msgpk::Reader& reader, const MessagePackSerializerOptions&,
                                 std::optional<R>& value) const override {
    if (reader.TryReadNil()) {
      value.reset();
      return msgpk::eReadResult::Ok;
    }
    uint32_t nCount = 0;
    msgpk::eReadResult eResult = reader.ReadMapHeader(nCount);
    if (eResult != msgpk::eReadResult::Ok) return eResult;
    R read;
    for (const stMapField<R>& field : m_arrFields) {
      std::visit([&](auto pMember) { partner_fields::Clear(read.*pMember); }, field.m_member);
    }
    for (uint32_t i = 0; i < nCount && eResult == msgpk::eReadResult::Ok; ++i) {
      std::string_view strKey;
      if ((eResult = partner_fields::ReadKey(reader, strKey)) != msgpk::eReadResult::Ok) break;
      const stMapField<R>* pField = Find(strKey);
      if (!pField) {
        eResult = reader.Skip();
        continue;
      }
      // A later entry of the same key overwrites the earlier one.
      eResult = std::visit([&](auto pMember) { return partner_fields::Read(reader, read.*pMember); }, pField->m_member);
    }
    if (eResult == msgpk::eReadResult::Ok) value = std::move(read);
    return eResult;
  }

 private:
  const stMapField<R>* Find(std::string_view strKey) const {
    for (const stMapField<R>& field : m_arrFields) {
      if (field.m_strKey == strKey) return &field;
    }
    return nullptr;
  }

  std::array<stMapField<R>, N> m_arrFields;
  std::array<std::vector<uint8_t>, N> m_arrKeys;
};

// A list of records through the element's formatter: nil for an absent list or element.
template <class R, class F>
class RecordListFormatter final : public IMessagePackFormatterOf<RecordList<R>> {
 public:
  void Serialize(msgpk::Writer& writer, const RecordList<R>* value,
                 const MessagePackSerializerOptions& options) const override {
    if (!value) {
      writer.WriteNil();
      return;
    }
    writer.WriteArrayHeader(static_cast<uint32_t>(value->size()));
    for (const std::optional<R>& element : *value) m_element.Serialize(writer, element ? &*element : nullptr, options);
  }

  msgpk::eReadResult Deserialize(msgpk::Reader& reader, const MessagePackSerializerOptions& options,
                                 std::optional<RecordList<R>>& value) const override {
    if (reader.TryReadNil()) {
      value.reset();
      return msgpk::eReadResult::Ok;
    }
    uint32_t nCount = 0;
    msgpk::eReadResult eResult = reader.ReadArrayHeader(nCount);
    if (eResult != msgpk::eReadResult::Ok) return eResult;
    RecordList<R> read;
    // The reader parsed the whole value up front, so the count is backed by bytes.
    read.reserve(nCount);
    for (uint32_t i = 0; i < nCount; ++i) {
      std::optional<R> element;
      if ((eResult = m_element.Deserialize(reader, options, element)) != msgpk::eReadResult::Ok) return eResult;
      read.push_back(std::move(element));
    }
    value = std::move(read);
    return msgpk::eReadResult::Ok;
  }

 private:
  F m_element;
};

// A wrapper: a map of one entry whose value is the list; other keys are skipped.
template <class W, class R, class F>
class RecordWrapperFormatter : public IMessagePackFormatterOf<W> {
 public:
  RecordWrapperFormatter(std::string_view strKey, std::optional<RecordList<R>> W::*pMember)
      : m_strKey(strKey), m_arrKey(partner_fields::EncodeKey(strKey)), m_pMember(pMember) {}

  void Serialize(msgpk::Writer& writer, const W* value, const MessagePackSerializerOptions& options) const override {
    if (!value) {
      writer.WriteNil();
      return;
    }
    writer.WriteMapHeader(1);
    writer.WriteRaw(m_arrKey);
    const auto& list = value->*m_pMember;
    m_list.Serialize(writer, list ? &*list : nullptr, options);
  }

  msgpk::eReadResult Deserialize(msgpk::Reader& reader, const MessagePackSerializerOptions& options,
                                 std::optional<W>& value) const override {
    if (reader.TryReadNil()) {
      value.reset();
      return msgpk::eReadResult::Ok;
    }
    uint32_t nCount = 0;
    msgpk::eReadResult eResult = reader.ReadMapHeader(nCount);
    if (eResult != msgpk::eReadResult::Ok) return eResult;
    W read;
    for (uint32_t i = 0; i < nCount && eResult == msgpk::eReadResult::Ok; ++i) {
      std::string_view strKey;
      if ((eResult = partner_fields::ReadKey(reader, strKey)) != msgpk::eReadResult::Ok) break;
      eResult = strKey == m_strKey ? m_list.Deserialize(reader, options, read.*m_pMember) : reader.Skip();
    }
    if (eResult == msgpk::eReadResult::Ok) value = std::move(read);
    return eResult;
  }

 private:
  std::string_view m_strKey;
  std::vector<uint8_t> m_arrKey;
  std::optional<RecordList<R>> W::*m_pMember;
  RecordListFormatter<R, F> m_list;
};

class UserDataModelFormatter final : public MapRecordFormatter<UserDataModel, 11> {
 public:
  UserDataModelFormatter();
};
class UserInfoFormatter final : public MapRecordFormatter<UserInfo, 5> {
 public:
  UserInfoFormatter();
};
class PlayerDataModelFormatter final : public MapRecordFormatter<PlayerDataModel, 6> {
 public:
  PlayerDataModelFormatter();
};
class StageDataModelFormatter final : public MapRecordFormatter<StageDataModel, 8> {
 public:
  StageDataModelFormatter();
};
class CharacterDataClientFormatter final : public MapRecordFormatter<CharacterDataClient, 8> {
 public:
  CharacterDataClientFormatter();
};
class CharacterNFTDataFormatter final : public MapRecordFormatter<CharacterNFTData, 2> {
 public:
  CharacterNFTDataFormatter();
};
class SkillDataModelFormatter final : public MapRecordFormatter<SkillDataModel, 5> {
 public:
  SkillDataModelFormatter();
};
class ItemDataModelFormatter final : public MapRecordFormatter<ItemDataModel, 10> {
 public:
  ItemDataModelFormatter();
};
class RewardInfoFormatter final : public MapRecordFormatter<RewardInfo, 2> {
 public:
  RewardInfoFormatter();
};

using CharacterDataClientListFormatter = RecordListFormatter<CharacterDataClient, CharacterDataClientFormatter>;
using CharacterNFTDataListFormatter = RecordListFormatter<CharacterNFTData, CharacterNFTDataFormatter>;
using ItemDataModelListFormatter = RecordListFormatter<ItemDataModel, ItemDataModelFormatter>;
using RewardInfoListFormatter = RecordListFormatter<RewardInfo, RewardInfoFormatter>;
using SkillDataModelListFormatter = RecordListFormatter<SkillDataModel, SkillDataModelFormatter>;
using StageDataModelListFormatter = RecordListFormatter<StageDataModel, StageDataModelFormatter>;

class CharacterDataClientArrayFormatter final
    : public RecordWrapperFormatter<CharacterDataClientArray, CharacterDataClient, CharacterDataClientFormatter> {
 public:
  CharacterDataClientArrayFormatter();
};
class CharacterNFTDataArrayFormatter final
    : public RecordWrapperFormatter<CharacterNFTDataArray, CharacterNFTData, CharacterNFTDataFormatter> {
 public:
  CharacterNFTDataArrayFormatter();
};
class SkillDataClientArrayFormatter final
    : public RecordWrapperFormatter<SkillDataClientArray, SkillDataModel, SkillDataModelFormatter> {
 public:
  SkillDataClientArrayFormatter();
};
class ItemDataModelArrayFormatter final
    : public RecordWrapperFormatter<ItemDataModelArray, ItemDataModel, ItemDataModelFormatter> {
 public:
  ItemDataModelArrayFormatter();
};
class StageDataModelArrayFormatter final
    : public RecordWrapperFormatter<StageDataModelArray, StageDataModel, StageDataModelFormatter> {
 public:
  StageDataModelArrayFormatter();
};
class RewardInfoModelArrayFormatter final
    : public RecordWrapperFormatter<RewardInfoModelArray, RewardInfo, RewardInfoFormatter> {
 public:
  RewardInfoModelArrayFormatter();
};
