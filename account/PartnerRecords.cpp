/*
 * Supplies the key tables that turn the partner records into MessagePack maps and back. Each
 * constructor hands its base a list of wire keys paired with member pointers; the base encodes the
 * keys once, writes the fields in table order and, when reading, finds a field by its key. The
 * member's type selects the Read and Write overload, so changing a type in the record also changes
 * its wire form. The wrapper formatters at the end name only the one key that holds their list.
 */
#include "account/PartnerRecords.h"

namespace partner_fields {

// Serialize copies these bytes in front of each value with WriteRaw, so they must be a complete
// str with its header. In MessagePack's short str form "id" is the three bytes A2 69 64.
std::vector<uint8_t> EncodeKey(std::string_view strKey) {
  msgpk::Writer writer;
  writer.WriteString(strKey);
  return writer.TakeBytes();
}

// A key that is not str ends the decoding of the whole record, even where the entry would
// otherwise be skipped as unknown. Callers compare the view before they read the value that
// follows.
msgpk::eReadResult ReadKey(msgpk::Reader& reader, std::string_view& strKey) { return reader.ReadString(strKey); }

}  // namespace partner_fields

// The formatter keeps views of the keys, not copies, so they must outlive it, as string literals
// do. The row count must match the 11 in the base class: a spare row would hold an empty key and a
// null member pointer. Decoding clears every listed field first, so a map without "id" gives id 0,
// not the -1 of a newly made record.
UserDataModelFormatter::UserDataModelFormatter()
    : MapRecordFormatter({{{"id", &UserDataModel::id},
                           {"session_token", &UserDataModel::session_token},
                           {"wallet", &UserDataModel::wallet},
                           {"unique_id", &UserDataModel::unique_id},
                           {"user_id", &UserDataModel::user_id},
                           {"access_token", &UserDataModel::access_token},
                           {"isPelluxBuff", &UserDataModel::isPelluxBuff},
                           {"ismigrated", &UserDataModel::ismigrated},
                           {"referral_code", &UserDataModel::referral_code},
                           {"invited_by", &UserDataModel::invited_by},
                           {"community_token", &UserDataModel::community_token}}}) {}

UserInfoFormatter::UserInfoFormatter()
    : MapRecordFormatter({{{"id", &UserInfo::id},
                           {"email", &UserInfo::email},
                           {"mm_address", &UserInfo::mm_address},
                           {"username", &UserInfo::username},
                           {"asset_count", &UserInfo::asset_count}}}) {}

PlayerDataModelFormatter::PlayerDataModelFormatter()
    : MapRecordFormatter({{{"id", &PlayerDataModel::id},
                           {"user_index", &PlayerDataModel::user_index},
                           {"nickname", &PlayerDataModel::nickname},
                           {"nickname_change_count", &PlayerDataModel::nickname_change_count},
                           {"portrait", &PlayerDataModel::portrait},
                           {"last_request_ticks", &PlayerDataModel::last_request_ticks}}}) {}

// The wire key "template" is a C++ keyword, hence the member template_. Only the key text reaches
// the service, so members can be renamed freely but keys cannot.
StageDataModelFormatter::StageDataModelFormatter()
    : MapRecordFormatter({{{"id", &StageDataModel::id},
                           {"episode", &StageDataModel::episode},
                           {"act_id", &StageDataModel::act_id},
                           {"current_stage", &StageDataModel::current_stage},
                           {"clear_count", &StageDataModel::clear_count},
                           {"start_ticks", &StageDataModel::start_ticks},
                           {"template", &StageDataModel::template_},
                           {"component", &StageDataModel::component}}}) {}

CharacterDataClientFormatter::CharacterDataClientFormatter()
    : MapRecordFormatter({{{"UNIQUE_ID", &CharacterDataClient::UNIQUE_ID},
                           {"TEMPLATE_DATA", &CharacterDataClient::TEMPLATE_DATA},
                           {"CHARACTER_LEVEL", &CharacterDataClient::CHARACTER_LEVEL},
                           {"CHARACTER_ENHANCE", &CharacterDataClient::CHARACTER_ENHANCE},
                           {"CHARACTER_RANK", &CharacterDataClient::CHARACTER_RANK},
                           {"STORAGE_TYPE", &CharacterDataClient::STORAGE_TYPE},
                           {"STAGE_WRAITH", &CharacterDataClient::STAGE_WRAITH},
                           {"IS_AURA", &CharacterDataClient::IS_AURA}}}) {}

CharacterNFTDataFormatter::CharacterNFTDataFormatter()
    : MapRecordFormatter(
          {{{"UNIQUE_ID", &CharacterNFTData::UNIQUE_ID}, {"TEMPLATE_DATA", &CharacterNFTData::TEMPLATE_DATA}}}) {}

SkillDataModelFormatter::SkillDataModelFormatter()
    : MapRecordFormatter({{{"id", &SkillDataModel::id},
                           {"user_index", &SkillDataModel::user_index},
                           {"level", &SkillDataModel::level},
                           {"skill_data", &SkillDataModel::skill_data},
                           {"target_character", &SkillDataModel::target_character}}}) {}

// A member must have one of the types MapField lists; any other does not compile until it is added
// there along with its Read and Write.
ItemDataModelFormatter::ItemDataModelFormatter()
    : MapRecordFormatter({{{"id", &ItemDataModel::id},
                           {"user_index", &ItemDataModel::user_index},
                           {"inven_target", &ItemDataModel::inven_target},
                           {"inven_type", &ItemDataModel::inven_type},
                           {"level", &ItemDataModel::level},
                           {"renewal_version", &ItemDataModel::renewal_version},
                           {"super_level", &ItemDataModel::super_level},
                           {"template", &ItemDataModel::template_},
                           {"count", &ItemDataModel::count},
                           {"last_charge_ticks", &ItemDataModel::last_charge_ticks}}}) {}

RewardInfoFormatter::RewardInfoFormatter()
    : MapRecordFormatter({{{"template", &RewardInfo::template_}, {"amount", &RewardInfo::amount}}}) {}

// The key must match the service's exactly. A list under another key is skipped as unknown, and
// the decode still reports Ok with the list absent.
CharacterDataClientArrayFormatter::CharacterDataClientArrayFormatter()
    : RecordWrapperFormatter("array", &CharacterDataClientArray::array) {}
CharacterNFTDataArrayFormatter::CharacterNFTDataArrayFormatter()
    : RecordWrapperFormatter("array", &CharacterNFTDataArray::array) {}
// The elements are SkillDataModel records, although the wrapper is named after SkillDataClient.
SkillDataClientArrayFormatter::SkillDataClientArrayFormatter()
    : RecordWrapperFormatter("array", &SkillDataClientArray::array) {}
ItemDataModelArrayFormatter::ItemDataModelArrayFormatter()
    : RecordWrapperFormatter("array", &ItemDataModelArray::array) {}
// The stage and reward wrappers use keys of their own, "stageArray" and "rewardArray", where the
// four above share "array".
StageDataModelArrayFormatter::StageDataModelArrayFormatter()
    : RecordWrapperFormatter("stageArray", &StageDataModelArray::stageArray) {}
RewardInfoModelArrayFormatter::RewardInfoModelArrayFormatter()
    : RecordWrapperFormatter("rewardArray", &RewardInfoModelArray::rewardArray) {}
