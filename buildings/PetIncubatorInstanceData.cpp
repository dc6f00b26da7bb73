#include "buildings/PetIncubatorInstanceData.h"

#include <algorithm>
#include <utility>

#include "buildings/PetTemplateManager.h"
#include "data/FactorTable.h"
#include "data/RecordFields.h"
#include "data/UserData.h"

namespace {

// The single-precision 0.1 an ad takes off when the table names no other share.
constexpr double kDefaultAdsDecrease = static_cast<double>(0.1f);
constexpr double kPer = static_cast<double>(0.01f);

double AdsDecrease() {
  const double dStored = PetTemplateManager::Instance()->PET_PUBLIC().DECREASE_VIEW_ADS_CONDITION;
  return dStored != 0 ? dStored : kDefaultAdsDecrease;
}

// The incubator's share with the battle team's pet bonus, read anew each time.
double IncubatorDecrease(const PetIncubatorInfo& incubator) {
  const ITeamStatSource* pSource = UserData::TeamStats::Get();
  const FactorTable* pTable = pSource ? pSource->GetTeamStat(eTeamType::TEAM_1) : nullptr;
  const double dBonus = pTable ? pTable->GetFactorData(eStatType::CONTENT_PET_CONDITION_DECREASE_PER) : 0;
  return dBonus > 0 ? incubator.DECREASE_STAGE_CONDITION() + dBonus * kPer : incubator.DECREASE_STAGE_CONDITION();
}

// The drawn items' file column: a compact JSON array, empty text for none.
std::string ItemsToText(const std::vector<stItemPackageInstance>& listItem) {
  if (listItem.empty()) return std::string();
  json::NodePtr arrItem = json::Node::MakeArray();
  for (const stItemPackageInstance& item : listItem) arrItem->Add(item.ToDictionary());
  return arrItem->ToString();
}

// Empty text, or text that is no JSON array, gives no items; entries that are no object are
// skipped as the store form's reader skips them.
std::vector<stItemPackageInstance> ItemsFromText(const std::string& strText) {
  std::vector<stItemPackageInstance> listItem;
  if (strText.empty()) return listItem;
  const json::stParseResult parsed = json::Parse(strText);
  if (!parsed.Ok() || !parsed.m_Node->IsArray()) return listItem;
  for (const json::NodePtr& item : parsed.m_Node->Elements()) {
    if (item && item->IsObject()) listItem.push_back(stItemPackageInstance::Parse(item));
  }
  return listItem;
}

}  // namespace

void PetIncubatorInstanceData::SLOT_TKEY(std::string strKey) {
  m_strSlotTKey = std::move(strKey);
  MODIFIER(true);
}

void PetIncubatorInstanceData::INCUBATOR_TKEY(std::string strKey) {
  m_strIncubatorTKey = std::move(strKey);
  m_pIncubatorInfo = PetTemplateManager::Instance()->GetIncubatorInfo(m_strIncubatorTKey);
  MODIFIER(true);
}

void PetIncubatorInstanceData::EGG_TKEY(std::string strKey) {
  m_strEggTKey = std::move(strKey);
  m_pEggInfo = PetTemplateManager::Instance()->GetEggInfo(m_strEggTKey);
  MODIFIER(true);
}

bool PetIncubatorInstanceData::IsComplete() const {
  if (!IsRunning() || !m_pIncubatorInfo || !m_pEggInfo) return false;
  const double dCondition = static_cast<double>(m_pEggInfo->STAGE_CONDITION());
  const double dNeed =
      (dCondition - IncubatorDecrease(*m_pIncubatorInfo) * dCondition) - (AdsDecrease() * m_nViewAdsCount) * dCondition;
  return std::max(dNeed, 0.0) <= static_cast<double>(m_lConditionValue);
}

void PetIncubatorInstanceData::IncreaseConditionValue(int64_t lStages) {
  if (!IsRunning() || IsComplete()) return;
  CONDITION_VALUE(m_lConditionValue + lStages);
}

const RecordSchema<PetIncubatorInstanceData>& PetIncubatorInstanceData::FIELDS() {
  using Record = PetIncubatorInstanceData;
  using Field = RecordField<Record>;
  // The items are written into the store form by hand (no key when there are none), so in this
  // table they belong to the file row alone.
  static const RecordSchema<Record> s_schema =
      RecordSchema<Record>(
          {
              IdField<Record>(),
              Field(
                  "EGG_INFO", eFieldKind::TEXT, [](const Record& record) -> FieldValue { return record.m_strEggTKey; },
                  [](Record& record, FieldValue value) { record.EGG_TKEY(record_fields::AsText(value)); },
                  std::string()),
              Field(
                  "INCUBATOR_INFO", eFieldKind::TEXT,
                  [](const Record& record) -> FieldValue { return record.m_strIncubatorTKey; },
                  [](Record& record, FieldValue value) { record.INCUBATOR_TKEY(record_fields::AsText(value)); },
                  std::string()),
              Field(
                  "SLOT_TEMPLATE", eFieldKind::TEXT,
                  [](const Record& record) -> FieldValue { return record.m_strSlotTKey; },
                  [](Record& record, FieldValue value) { record.SLOT_TKEY(record_fields::AsText(value)); },
                  std::string()),
              Field(
                  "START_TIME", eFieldKind::LONG,
                  [](const Record& record) -> FieldValue { return record.m_lStartTicks; },
                  [](Record& record, FieldValue value) { record.START_TICKS(record_fields::AsLong(value)); },
                  int64_t{0}),
              Field(
                  "CONDITION_VALUE", eFieldKind::LONG,
                  [](const Record& record) -> FieldValue { return record.m_lConditionValue; },
                  [](Record& record, FieldValue value) { record.CONDITION_VALUE(record_fields::AsLong(value)); },
                  int64_t{0}),
              Field(
                  "VIEW_ADS_COUNT", eFieldKind::INT,
                  [](const Record& record) -> FieldValue { return static_cast<int64_t>(record.m_nViewAdsCount); },
                  [](Record& record, FieldValue value) {
                    record.VIEW_ADS_COUNT(static_cast<int32_t>(record_fields::AsLong(value)));
                  },
                  int64_t{0}),
              Field(
                  "ITEM_LIST", eFieldKind::NONE,
                  [](const Record& record) -> FieldValue { return ItemsToText(record.m_listPackageItem); },
                  [](Record& record, FieldValue value) {
                    record.m_listPackageItem = ItemsFromText(record_fields::AsText(value));
                  },
                  std::string())
                  .Row(eFieldKind::TEXT),
          })
          .RowLikeStore()
          .Order(eRecordForm::ROW, {"ID", "SLOT_TEMPLATE", "EGG_INFO", "INCUBATOR_INFO", "START_TIME",
                                    "CONDITION_VALUE", "VIEW_ADS_COUNT", "ITEM_LIST"});
  return s_schema;
}

stDBStatement PetIncubatorInstanceData::GetSaveQuery(int64_t lUserID) const {
  return FIELDS().WriteRowStatement(*this, GetSaveQueryFirst(), {AnyValue(lUserID)});
}

json::NodePtr PetIncubatorInstanceData::ToDictionary() const {
  json::NodePtr dicData = FIELDS().WriteObject(*this, eRecordForm::STORE);
  if (!m_listPackageItem.empty()) {
    json::NodePtr arrItem = json::Node::MakeArray();
    for (const stItemPackageInstance& item : m_listPackageItem) arrItem->Add(item.ToDictionary());
    dicData->Set("ITEM_LIST", arrItem);
  }
  return dicData;
}

bool PetIncubatorInstanceData::Parse(const json::NodePtr& nodeData) {
  if (!nodeData || !nodeData->IsObject()) return false;
  FIELDS().ReadObject(*this, nodeData, eRecordForm::STORE);
  m_listPackageItem.clear();
  const json::NodePtr arrItem = nodeData->Get("ITEM_LIST");
  if (arrItem && arrItem->IsArray()) {
    for (const json::NodePtr& item : arrItem->Elements()) {
      if (item && item->IsObject()) m_listPackageItem.push_back(stItemPackageInstance::Parse(item));
    }
  }
  MODIFIER(true);
  return true;
}
