/*
 * Keeps the state of one battle-soul run and moves it between memory, JSON and a database row.
 * Fights read the rest HP from it, where a missing key means full HP, and the setters for HP and
 * opponent mark the record as modified. Beaten opponents are kept by stage as short summaries
 * taken from the stored profile. One schema in FIELDS describes the saved fields, and
 * ToDictionary, Parse and GetSaveQuery all work from it.
 */
#include "modes/BattleSoulInstanceData.h"

#include <cmath>
#include <utility>

#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "data/RecordFields.h"
#include "modes/BattleSoulTemplateManager.h"
#include "social/ArenaInstanceData.h"

namespace {

json::NodePtr RestHPObject(const std::map<std::string, float>& dic) {
  json::NodePtr node = json::Node::MakeObject();
  for (const auto& [strKey, fValue] : dic) node->Set(strKey, json::Node::MakeDouble(fValue));
  return node;
}

// Null stands alike for empty text, broken JSON and JSON that is no object. The callers differ:
// the opponent keeps its old value on null, while rest HP and clear data become empty.
json::NodePtr ParseObjectText(const std::string& strText) {
  if (strText.empty()) return nullptr;
  json::stParseResult parsed = json::Parse(strText);
  return parsed.Ok() && parsed.m_Node->IsObject() ? parsed.m_Node : nullptr;
}

}  // namespace

// ---- BattleSoulClearData ----

json::NodePtr BattleSoulClearData::ToDictionary() const {
  json::NodePtr node = json::Node::MakeObject();
  node->Set("NICK", json::Node::MakeString(NICK_NAME));
  node->Set("ACCOUNT_LEVEL", json::Node::MakeInt(ACCOUNT_LEVEL));
  json::NodePtr listCharacter = json::Node::MakeArray();
  for (const stBattleSoulClearDataCharacter& character : LIST_CHARACTER) {
    json::NodePtr entry = json::Node::MakeObject();
    entry->Set("TEMPLATE_KEY", json::Node::MakeString(character.CHAR_TEMPLATE_KEY));
    entry->Set("RANK", json::Node::MakeInt(character.RANK));
    entry->Set("ENHANCE", json::Node::MakeInt(character.ENHANCE));
    entry->Set("COSTUME_TKEY", json::Node::MakeString(character.COSTUME_TKEY));
    listCharacter->Add(std::move(entry));
  }
  node->Set("CHAR_LIST", std::move(listCharacter));
  return node;
}

// A node that is no object leaves the old values; an object without CHAR_LIST replaces name and
// level and leaves the list empty.
void BattleSoulClearData::Parse(const json::NodePtr& nodeData) {
  if (!nodeData || !nodeData->IsObject()) return;
  NICK_NAME = VornaGlobal::GetString(nodeData, "NICK");
  ACCOUNT_LEVEL = VornaGlobal::GetInteger(nodeData, "ACCOUNT_LEVEL");
  LIST_CHARACTER.clear();
  const json::NodePtr listCharacter = VornaGlobal::GetArray(nodeData, "CHAR_LIST");
  if (!listCharacter) return;
  for (const json::NodePtr& entry : listCharacter->Elements()) {
    if (!entry || !entry->IsObject()) continue;
    // Filled by position, with ENHANCE before RANK, the other way round than ToDictionary writes
    // them. Both are whole numbers, so a swap would compile and go unnoticed.
    LIST_CHARACTER.push_back({VornaGlobal::GetString(entry, "TEMPLATE_KEY"), VornaGlobal::GetInteger(entry, "ENHANCE"),
                              VornaGlobal::GetInteger(entry, "RANK"), VornaGlobal::GetString(entry, "COSTUME_TKEY")});
  }
}

// Reduces an arena profile to the summary. The parse result is ignored: what the profile holds
// after a failed read is taken as it is. The pet sits apart in the profile and is not copied.
void BattleSoulClearData::ReadProfile(const json::NodePtr& dicProfile) {
  ArenaInstanceData profile;
  (void)profile.Parse(dicProfile);
  NICK_NAME = profile.ACCOUNT_DATA().NICKNAME();
  ACCOUNT_LEVEL = profile.ACCOUNT_DATA().ACCOUNT_LEVEL();
  LIST_CHARACTER.clear();
  for (const auto& [strKey, pCharacter] : profile.DIC_ARENA_CHARACTER_DATA()) {
    LIST_CHARACTER.push_back(
        {pCharacter->CHAR_TEMPLATE_KEY(), pCharacter->ENHANCE(), pCharacter->RANK(), pCharacter->COSTUME_TKEY()});
  }
}

// ---- BattleSoulInstanceData ----

BattleSoulInstanceData::BattleSoulInstanceData() : m_dicLastEnemyInfo(json::Node::MakeObject()) {}

// The opponent starts as an empty object, not as null, because the schema's getter calls ToString
// on it without a test. The opponent setter and InitBattleSoul keep to this.
BattleSoulInstanceData::BattleSoulInstanceData(int64_t lUniqueID)
    : BaseInstanceData(lUniqueID), m_dicLastEnemyInfo(json::Node::MakeObject()) {}

void BattleSoulInstanceData::TEMPLATE_KEY(std::string_view strKey) {
  m_templateKey = std::string(strKey);
  m_templateData = BattleSoulTemplateManager::Instance()->GetBattleSoulTemplateData(strKey);
}

// Null drops the template but leaves the key, and the key is what gets saved.
void BattleSoulInstanceData::TEMPLATE_DATA(const BattleSoulTemplateData* pTemplate) {
  m_templateData = pTemplate;
  if (pTemplate) m_templateKey = pTemplate->KEY();
}

void BattleSoulInstanceData::DIC_LAST_ENEMY_INFO(json::NodePtr dicEnemy) {
  m_dicLastEnemyInfo = dicEnemy && dicEnemy->IsObject() ? std::move(dicEnemy) : json::Node::MakeObject();
  MODIFIER(true);
}

// Starts over at stage 1 with both sides at full HP, since empty maps mean no HP lost. Template
// and clear data stay as they are.
void BattleSoulInstanceData::InitBattleSoul() {
  m_dicLastEnemyInfo = json::Node::MakeObject();
  m_nStageNumber = 1;
  m_buyCount = 0;
  m_refreshCount = 0;
  m_resetCount = 0;
  m_lDateTicks = VornaTimeManager::Instance()->TODAY_DATE_TICKS();
  m_dicRestHP.clear();
  m_dicRestEnemyHP.clear();
  MODIFIER(true);
}

// Overwrites by key. With A at 0.5 and B at 0 held and only A at 0.2 given, A becomes 0.2 and B
// stays 0; with bClear only A is left. Clearing comes before the node is tested, so null with
// bClear empties the map. Values that are no numbers are skipped, and the range is not checked.
void BattleSoulInstanceData::_MergeRestHP(std::map<std::string, float>& dic, const json::NodePtr& dicRestHP,
                                          bool bClear) {
  if (bClear) dic.clear();
  if (!dicRestHP || !dicRestHP->IsObject()) return;
  for (const auto& [strKey, value] : dicRestHP->Members()) {
    if (value && value->IsNumber()) dic[strKey] = value->AsFloat();
  }
}

void BattleSoulInstanceData::SetRestHP(const json::NodePtr& dicRestHP, bool bClear) {
  _MergeRestHP(m_dicRestHP, dicRestHP, bClear);
  MODIFIER(true);
}

void BattleSoulInstanceData::SetRestEnemyHP(const json::NodePtr& dicRestHP, bool bClear) {
  _MergeRestHP(m_dicRestEnemyHP, dicRestHP, bClear);
  MODIFIER(true);
}

// The value is a fraction of full HP; at 0 or below the next set-up does not make the character.
void BattleSoulInstanceData::SetRestHP(const std::string& strCharKey, float fRestHP) {
  m_dicRestHP[strCharKey] = fRestHP;
  MODIFIER(true);
}

void BattleSoulInstanceData::SetRestEnemyHP(const std::string& strCharKey, float fRestHP) {
  m_dicRestEnemyHP[strCharKey] = fRestHP;
  MODIFIER(true);
}

// The whole side counts as unhurt afterwards, its dead included.
void BattleSoulInstanceData::ClearRestHP() {
  m_dicRestHP.clear();
  MODIFIER(true);
}

void BattleSoulInstanceData::ClearRestEnemyHP() {
  m_dicRestEnemyHP.clear();
  MODIFIER(true);
}

// Replaces the whole map, so null leaves it empty. A value that is no object still gets its key,
// with a default summary. MODIFIER is not raised here; Parse raises it after a load.
void BattleSoulInstanceData::SetClearData(const json::NodePtr& dicClearStage) {
  m_dicClearData.clear();
  if (!dicClearStage || !dicClearStage->IsObject()) return;
  for (const auto& [strKey, value] : dicClearStage->Members()) m_dicClearData[strKey].Parse(value);
}

// Must run while stage number and opponent are still those of the won fight. A second call for the
// same stage overwrites the first.
void BattleSoulInstanceData::SetCurrentEnemyClearData() {
  BattleSoulClearData clearData;
  clearData.ReadProfile(m_dicLastEnemyInfo);
  m_dicClearData[ClearKey(m_nStageNumber)] = std::move(clearData);
  MODIFIER(true);
}

// The pointer leads into the map and must not be kept past SetClearData, which empties it.
const BattleSoulClearData* BattleSoulInstanceData::GetClearData(int32_t nStage) const {
  const auto it = m_dicClearData.find(ClearKey(nStage));
  return it == m_dicClearData.end() ? nullptr : &it->second;
}

json::NodePtr BattleSoulInstanceData::RestHPToDictionary(bool bEnemy) const {
  return RestHPObject(bEnemy ? m_dicRestEnemyHP : m_dicRestHP);
}

json::NodePtr BattleSoulInstanceData::ClearDataToDictionary() const {
  json::NodePtr node = json::Node::MakeObject();
  for (const auto& [strKey, clearData] : m_dicClearData) node->Set(strKey, clearData.ToDictionary());
  return node;
}

const RecordSchema<BattleSoulInstanceData>& BattleSoulInstanceData::FIELDS() {
  using Record = BattleSoulInstanceData;
  using Field = RecordField<Record>;
  // Built on the first call and shared by all records. TEMPLATE is read through its setter, so a
  // load also looks up the template. DATE is text in the store form but a number in the row.
  static const RecordSchema<Record> s_schema =
      RecordSchema<Record>(
          {
              IdField<Record>(),
              Field(
                  "TEMPLATE", eFieldKind::TEXT, [](const Record& record) -> FieldValue { return record.m_templateKey; },
                  [](Record& record, FieldValue value) { record.TEMPLATE_KEY(record_fields::AsText(value)); },
                  std::string()),
              Field(
                  "DATE", eFieldKind::LONG_TEXT, [](const Record& record) -> FieldValue { return record.m_lDateTicks; },
                  [](Record& record, FieldValue value) { record.DATE_TICKS(record_fields::AsLong(value)); }, int64_t{0})
                  .Row(eFieldKind::LONG),
              IntField<Record, &Record::m_nStageNumber, &Record::STAGE_NUMBER>("STAGE"),
              IntField<Record, &Record::m_buyCount, &Record::BUY_COUNT>("BUY_COUNT"),
              IntField<Record, &Record::m_refreshCount, &Record::REFRESH_COUNT>("BATTLE_SOUL_REFRESH_COUNT"),
              IntField<Record, &Record::m_resetCount, &Record::RESET_COUNT>("BATTLE_SOUL_REFRESH_BUY_COUNT"),
              // What is no object leaves the opponent held.
              Field(
                  "ENEMY_INFO", eFieldKind::JSON_OBJECT,
                  [](const Record& record) -> FieldValue { return record.m_dicLastEnemyInfo->ToString(); },
                  [](Record& record, FieldValue value) {
                    if (json::NodePtr dic = ParseObjectText(record_fields::AsText(value)))
                      record.DIC_LAST_ENEMY_INFO(std::move(dic));
                  },
                  std::string()),
              Field(
                  "REST_HP", eFieldKind::JSON_OBJECT,
                  [](const Record& record) -> FieldValue { return record.RestHPToDictionary(false)->ToString(); },
                  [](Record& record, FieldValue value) {
                    // Replaces instead of merging, so no HP held before the load survives it.
                    _MergeRestHP(record.m_dicRestHP, ParseObjectText(record_fields::AsText(value)), true);
                  },
                  std::string()),
              Field(
                  "REST_ENEMY_HP", eFieldKind::JSON_OBJECT,
                  [](const Record& record) -> FieldValue { return record.RestHPToDictionary(true)->ToString(); },
                  [](Record& record, FieldValue value) {
                    _MergeRestHP(record.m_dicRestEnemyHP, ParseObjectText(record_fields::AsText(value)), true);
                  },
                  std::string()),
              Field(
                  "CLEAR_STAGE", eFieldKind::JSON_OBJECT,
                  [](const Record& record) -> FieldValue { return record.ClearDataToDictionary()->ToString(); },
                  [](Record& record, FieldValue value) {
                    record.SetClearData(ParseObjectText(record_fields::AsText(value)));
                  },
                  std::string()),
          })
          .RowLikeStore();
  return s_schema;
}

json::NodePtr BattleSoulInstanceData::ToDictionary() const { return FIELDS().WriteObject(*this, eRecordForm::STORE); }

bool BattleSoulInstanceData::Parse(const json::NodePtr& nodeData) {
  FIELDS().ReadObject(*this, nodeData, eRecordForm::STORE);
  MODIFIER(true);
  return true;
}

// The user ID is no field of the record, so it is passed beside the schema's values.
stDBStatement BattleSoulInstanceData::GetSaveQuery(int64_t lUserID) const {
  return FIELDS().WriteRowStatement(*this, GetSaveQueryFirst(), {AnyValue(lUserID)});
}
