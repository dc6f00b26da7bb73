#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/GeneratedResolver.h"
#include "account/PartnerRecords.h"
#include "data/CharacterInstanceManager.h"
#include "data/CharacterTemplateData.h"
#include "data/CharacterTemplateSource.h"
#include "data/ItemInstanceData.h"
#include "local/partner/Pack.h"
#include "platform/device/Crypto.h"
#include "support/CoreFixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes ToBytes(const std::string& str) { return Bytes(str.begin(), str.end()); }
std::string Hex(const Bytes& arr) { return device::HexLower(arr); }
std::string HexOf(std::string_view str) { return device::HexLower(Bytes(str.begin(), str.end())); }

const MessagePackSerializerOptions& Options() {
  static const MessagePackSerializerOptions s_options{&GeneratedResolver::Instance(), msgpk::kDefaultMaxDepth};
  return s_options;
}

template <class T>
Bytes Encode(const T& value) {
  return MessagePackSerializer::Serialize(value, Options());
}
template <class T>
msgpk::eReadResult Decode(const std::string& strBytes, std::optional<T>& value) {
  const Bytes arr = ToBytes(strBytes);
  return MessagePackSerializer::Deserialize(arr, value, Options());
}

// The keys of a written map in their order, read back with the service's own reader.
std::vector<std::string> KeysOf(const Bytes& arr) {
  partner::stPackValue value;
  std::string strError;
  EXPECT_TRUE(partner::Unpack(std::string(arr.begin(), arr.end()), value, strError)) << strError;
  std::vector<std::string> list;
  for (const auto& entry : value.m_listEntries) list.push_back(entry.m_key.m_strValue);
  return list;
}

class PartnerRecordsTest : public CoreFixture {};

TEST_F(PartnerRecordsTest, EveryRecordWritesEveryKeyInItsOrder) {
  struct stCase {
    const char* m_szRecord;
    std::function<Bytes()> m_fnEncode;
    std::vector<std::string> m_listKeys;
  };
  const std::vector<stCase> listCases = {
      {"UserDataModel",
       [] { return Encode(UserDataModel()); },
       {"id", "session_token", "wallet", "unique_id", "user_id", "access_token", "isPelluxBuff", "ismigrated",
        "referral_code", "invited_by", "community_token"}},
      {"UserInfo", [] { return Encode(UserInfo()); }, {"id", "email", "mm_address", "username", "asset_count"}},
      {"PlayerDataModel",
       [] { return Encode(PlayerDataModel()); },
       {"id", "user_index", "nickname", "nickname_change_count", "portrait", "last_request_ticks"}},
      {"StageDataModel",
       [] { return Encode(StageDataModel()); },
       {"id", "episode", "act_id", "current_stage", "clear_count", "start_ticks", "template", "component"}},
      {"CharacterDataClient",
       [] { return Encode(CharacterDataClient()); },
       {"UNIQUE_ID", "TEMPLATE_DATA", "CHARACTER_LEVEL", "CHARACTER_ENHANCE", "CHARACTER_RANK", "STORAGE_TYPE",
        "STAGE_WRAITH", "IS_AURA"}},
      {"CharacterNFTData", [] { return Encode(CharacterNFTData()); }, {"UNIQUE_ID", "TEMPLATE_DATA"}},
      {"SkillDataModel",
       [] { return Encode(SkillDataModel()); },
       {"id", "user_index", "level", "skill_data", "target_character"}},
      {"ItemDataModel",
       [] { return Encode(ItemDataModel()); },
       {"id", "user_index", "inven_target", "inven_type", "level", "renewal_version", "super_level", "template",
        "count", "last_charge_ticks"}},
      {"RewardInfo", [] { return Encode(RewardInfo()); }, {"template", "amount"}},
      {"CharacterDataClientArray", [] { return Encode(CharacterDataClientArray()); }, {"array"}},
      {"CharacterNFTDataArray", [] { return Encode(CharacterNFTDataArray()); }, {"array"}},
      {"SkillDataClientArray", [] { return Encode(SkillDataClientArray()); }, {"array"}},
      {"ItemDataModelArray", [] { return Encode(ItemDataModelArray()); }, {"array"}},
      {"StageDataModelArray", [] { return Encode(StageDataModelArray()); }, {"stageArray"}},
      {"RewardInfoModelArray", [] { return Encode(RewardInfoModelArray()); }, {"rewardArray"}},
  };
  for (const stCase& test : listCases) EXPECT_EQ(KeysOf(test.m_fnEncode()), test.m_listKeys) << test.m_szRecord;
}

TEST_F(PartnerRecordsTest, ValuesTakeTheirShortestFormsAndAbsentOnesNil) {
  EXPECT_EQ(Hex(Encode(RewardInfo())), "82a8" + HexOf("template") + "c0a6" + HexOf("amount") + "00");
  // A fresh account record has no number and empty codes; its other texts are absent.
  EXPECT_EQ(Hex(Encode(UserDataModel())), "8ba2" + HexOf("id") + "ff" + "ad" + HexOf("session_token") + "c0" + "a6" +
                                              HexOf("wallet") + "c0" + "a9" + HexOf("unique_id") + "00" + "a7" +
                                              HexOf("user_id") + "c0" + "ac" + HexOf("access_token") + "c0" + "ac" +
                                              HexOf("isPelluxBuff") + "c2" + "aa" + HexOf("ismigrated") + "00" + "ad" +
                                              HexOf("referral_code") + "a0" + "aa" + HexOf("invited_by") + "a0" + "af" +
                                              HexOf("community_token") + "c0");
  CharacterNFTData hero;
  hero.UNIQUE_ID = 5'000'000'000;
  hero.TEMPLATE_DATA = "CORVIK";
  EXPECT_EQ(Hex(Encode(hero)), "82a9" + HexOf("UNIQUE_ID") + "cf000000012a05f200" + "ad" + HexOf("TEMPLATE_DATA") +
                                   "a6" + HexOf("CORVIK"));
  RewardInfo reward;
  reward.template_ = "GOLD";
  reward.amount = -40;
  // A list keeps an absent element as nil; an absent wrapper list is nil too.
  EXPECT_EQ(Hex(Encode(RecordList<RewardInfo>{reward, std::nullopt})),
            "9282a8" + HexOf("template") + "a4" + HexOf("GOLD") + "a6" + HexOf("amount") + "d0d8" + "c0");
  EXPECT_EQ(Hex(Encode(RewardInfoModelArray())), "81ab" + HexOf("rewardArray") + "c0");
  EXPECT_EQ(Hex(MessagePackSerializer::SerializeOptional<RewardInfo>(nullptr, Options())), "c0");
}

TEST_F(PartnerRecordsTest, ReadingTakesWhatTheMapHolds) {
  // No "id", "referral_code" or "invited_by": the reader's empties, not the constructor's.
  partner::PackWriter user;
  user.MapHeader(3);
  user.Str("session_token");
  user.Str("st_1");
  user.Str("isPelluxBuff");
  user.Bool(true);
  user.Str("unique_id");
  user.Int(-7);
  std::optional<UserDataModel> read;
  ASSERT_EQ(Decode(user.Bytes(), read), msgpk::eReadResult::Ok);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->id, 0);
  EXPECT_FALSE(read->referral_code);
  EXPECT_FALSE(read->invited_by);
  EXPECT_FALSE(read->wallet);
  EXPECT_EQ(read->session_token, "st_1");
  EXPECT_TRUE(read->isPelluxBuff);
  EXPECT_EQ(read->unique_id, -7);

  // Unknown keys are skipped whole however deep, case counts, and a repeated key keeps the later.
  partner::PackWriter item;
  item.MapHeader(6);
  item.Str("extra");
  item.MapHeader(1);
  item.Str("deep");
  item.ArrayHeader(2);
  item.MapHeader(1);
  item.Str("level");
  item.Int(99);
  item.Nil();
  item.Str("level");
  item.Int(3);
  item.Str("LEVEL");
  item.Int(50);
  item.Str("level");
  item.Int(4);
  item.Str("count");
  item.Str("12.5");
  item.Str("id");
  item.Int(8);
  std::optional<ItemDataModel> model;
  ASSERT_EQ(Decode(item.Bytes(), model), msgpk::eReadResult::Ok);
  ASSERT_TRUE(model);
  EXPECT_EQ(model->level, 4);
  EXPECT_EQ(model->id, 8);
  EXPECT_EQ(model->count, "12.5");
  EXPECT_EQ(model->template_, "");

  std::optional<RewardInfo> none;
  ASSERT_EQ(Decode(std::string("\xc0", 1), none), msgpk::eReadResult::Ok);
  EXPECT_FALSE(none);
}

TEST_F(PartnerRecordsTest, IntegersReadFromAnyFormThatFitsAndOthersAreErrors) {
  struct stCase {
    const char* m_szWhat;
    std::string m_strValue;  // the bytes of "amount"
    msgpk::eReadResult m_eResult;
    int32_t m_nAmount;
  };
  const std::vector<stCase> listCases = {
      {"a positive fixint", "\x05", msgpk::eReadResult::Ok, 5},
      {"a uint8 of 200", "\xcc\xc8", msgpk::eReadResult::Ok, 200},
      {"200 as int32", std::string("\xd2\x00\x00\x00\xc8", 5), msgpk::eReadResult::Ok, 200},
      {"a negative fixint", "\xfb", msgpk::eReadResult::Ok, -5},
      {"-5 as int32", "\xd2\xff\xff\xff\xfb", msgpk::eReadResult::Ok, -5},
      {"a uint64 of 0", std::string("\xcf\0\0\0\0\0\0\0\0", 9), msgpk::eReadResult::Ok, 0},
      {"a value past int32", std::string("\xce\x80\x00\x00\x00", 5), msgpk::eReadResult::OutOfRange, 0},
      {"a text", "\xa1x", msgpk::eReadResult::WrongType, 0},
      {"a flag", "\xc3", msgpk::eReadResult::WrongType, 0},
  };
  for (const stCase& test : listCases) {
    const std::string strMap =
        "\x81\xa6"
        "amount" +
        test.m_strValue;
    std::optional<RewardInfo> read;
    EXPECT_EQ(Decode(strMap, read), test.m_eResult) << test.m_szWhat;
    if (test.m_eResult == msgpk::eReadResult::Ok) {
      ASSERT_TRUE(read) << test.m_szWhat;
      EXPECT_EQ(read->amount, test.m_nAmount) << test.m_szWhat;
    } else {
      EXPECT_FALSE(read) << test.m_szWhat;
    }
  }
  // A record in array form, a text field of another kind and a key that is no text are errors.
  std::optional<RewardInfo> read;
  EXPECT_EQ(Decode(std::string("\x92\xa4GOLD\x05"), read), msgpk::eReadResult::WrongType);
  EXPECT_EQ(Decode(std::string("\x81\xa8template\x05"), read), msgpk::eReadResult::WrongType);
  EXPECT_EQ(Decode(std::string("\x81\x01\x05"), read), msgpk::eReadResult::WrongType);
  std::optional<CharacterNFTData> hero;
  EXPECT_EQ(Decode(std::string("\x81\xa9UNIQUE_ID\xcf\xff\xff\xff\xff\xff\xff\xff\xff"), hero),
            msgpk::eReadResult::OutOfRange);
  EXPECT_FALSE(read);
  EXPECT_FALSE(hero);
}

TEST_F(PartnerRecordsTest, WrappersAndListsKeepTheirElements) {
  partner::PackWriter list;
  list.MapHeader(1);
  list.Str("array");
  list.ArrayHeader(2);
  list.Nil();
  list.MapHeader(1);
  list.Str("UNIQUE_ID");
  list.Int(12);
  std::optional<CharacterNFTDataArray> wrapper;
  ASSERT_EQ(Decode(list.Bytes(), wrapper), msgpk::eReadResult::Ok);
  ASSERT_TRUE(wrapper && wrapper->array);
  ASSERT_EQ(wrapper->array->size(), 2u);
  EXPECT_FALSE((*wrapper->array)[0]);
  EXPECT_EQ((*wrapper->array)[1]->UNIQUE_ID, 12);
  EXPECT_FALSE((*wrapper->array)[1]->TEMPLATE_DATA);

  // Spelled differently, the key is someone else's: a wrapper with no list.
  partner::PackWriter other;
  other.MapHeader(1);
  other.Str("Array");
  other.ArrayHeader(1);
  other.Nil();
  wrapper.reset();
  ASSERT_EQ(Decode(other.Bytes(), wrapper), msgpk::eReadResult::Ok);
  ASSERT_TRUE(wrapper);
  EXPECT_FALSE(wrapper->array);

  // A list written as a map is no list.
  std::optional<RecordList<RewardInfo>> rewards;
  EXPECT_EQ(Decode(std::string("\x80"), rewards), msgpk::eReadResult::WrongType);
  StageDataModelArray stages;
  stages.stageArray = RecordList<StageDataModel>{StageDataModel()};
  std::optional<StageDataModelArray> back;
  const Bytes arr = Encode(stages);
  ASSERT_EQ(MessagePackSerializer::Deserialize(arr, back, Options()), msgpk::eReadResult::Ok);
  EXPECT_EQ(Encode(*back), arr);
}

class PartnerRecordReadersTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    m_hero =
        std::make_unique<CharacterTemplateData>("CHAR_HERO", json::Parse(R"({"CHARACTER_TYPE": 2, "DEFAULT_RANK": 1,
                                     "COMPONENT": ["CHARACTER_LEVEL", "CHARACTER_ENHANCE", "CHARACTER_RANK"]})")
                                                                 .m_Node);
    RegisterCharacterTemplates([this](std::string_view strKey) -> const CharacterTemplateData* {
      return strKey == "CHAR_HERO" ? m_hero.get() : nullptr;
    });
  }
  void TearDown() override {
    RegisterCharacterTemplates(nullptr);
    CoreFixture::TearDown();
  }
  std::unique_ptr<CharacterTemplateData> m_hero;
};

TEST_F(PartnerRecordReadersTest, DecodedRecordsReachTheGameRecords) {
  // The stack count is decimal text: a number reads as it is, anything else as 0.
  for (const auto& [strCount, dExpected] : std::vector<std::pair<std::string, double>>{{"12.5", 12.5}, {"abc", 0}}) {
    partner::PackWriter writer;
    writer.MapHeader(1);
    writer.Str("count");
    writer.Str(strCount);
    std::optional<ItemDataModel> model;
    ASSERT_EQ(Decode(writer.Bytes(), model), msgpk::eReadResult::Ok);
    ItemInstanceData item;
    item.Parse(*model);
    EXPECT_EQ(item.COUNT(), dExpected) << strCount;
  }

  // A character of a template the game does not have is skipped; the others are read.
  partner::PackWriter writer;
  writer.ArrayHeader(2);
  for (const char* szTemplate : {"CHAR_GONE", "CHAR_HERO"}) {
    writer.MapHeader(3);
    writer.Str("TEMPLATE_DATA");
    writer.Str(szTemplate);
    writer.Str("UNIQUE_ID");
    writer.Int(szTemplate[5] == 'G' ? 1 : 2);
    writer.Str("CHARACTER_LEVEL");
    writer.Int(30);
  }
  std::optional<RecordList<CharacterDataClient>> list;
  ASSERT_EQ(Decode(writer.Bytes(), list), msgpk::eReadResult::Ok);
  ASSERT_TRUE(list);
  CharacterInstanceManager manager;
  int nRead = 0;
  for (const auto& character : *list) nRead += manager.ReadData(*character, 0) ? 1 : 0;
  EXPECT_EQ(nRead, 1);
  EXPECT_EQ(manager.GetCharacter(int64_t{1}), nullptr);
  ASSERT_NE(manager.GetCharacter(int64_t{2}), nullptr);
}

}  // namespace
