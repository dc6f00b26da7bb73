/*
 * Keeps the state of one incubator slot and does the arithmetic of hatching and of the early
 * finish price. The key setters pair a stored key with its table row, Running starts a count,
 * IncreaseConditionValue and ImmediatelyEnd raise it, IsComplete compares it with the shortened
 * stage condition, and End empties the slot again. IsRunning looks at the keys alone while the
 * arithmetic needs the rows, so a slot with a key unknown to the tables can be running but is
 * neither complete nor given a discount.
 */
#include "buildings/PetIncubatorInstanceData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "buildings/PetTemplateManager.h"
#include "core/VornaTimeManager.h"
#include "data/RecordFields.h"

namespace {

// The share of the stage condition that one watched ad removes: 0.1 takes 10 off a condition of
// 100.
double AdsDecrease() { return PetTemplateManager::Instance()->PET_PUBLIC().GetDecreaseViewADSCondition(); }

// A stored counter near the top of the range must not wrap into a negative count.
int64_t SaturatingAdd(int64_t lValue, int64_t lAdd) {
  int64_t lSum = 0;
  if (!__builtin_add_overflow(lValue, lAdd, &lSum)) return lSum;
  // Two values of opposite sign cannot overflow, so the sign of lAdd alone tells which end was
  // passed: the largest value plus 1 stays the largest value.
  return lAdd > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

// Half to even, as the price discounts are rounded.
double RoundHalfEven(float fValue) { return static_cast<double>(std::nearbyint(fValue)); }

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
  // Looked up by the member, because strKey has been moved from by now.
  m_pSlotTemplate = PetTemplateManager::Instance()->GetSlotTemplate(m_strSlotTKey);
  MODIFIER(true);
}

// Takes the row as given instead of looking it up; a null slot clears the key too, so key and row
// stay a pair.
void PetIncubatorInstanceData::SLOT_TEMPLATE_DATA(const PetSlotTemplate* pSlot) {
  m_pSlotTemplate = pSlot;
  m_strSlotTKey = pSlot ? pSlot->KEY() : std::string();
}

void PetIncubatorInstanceData::INCUBATOR_TKEY(std::string strKey) {
  m_strIncubatorTKey = std::move(strKey);
  m_pIncubatorInfo = PetTemplateManager::Instance()->GetIncubatorInfo(m_strIncubatorTKey);
  MODIFIER(true);
}

// An unknown key is still kept as text, so saving writes it back unchanged although the row is
// null.
void PetIncubatorInstanceData::EGG_TKEY(std::string strKey) {
  m_strEggTKey = std::move(strKey);
  m_pEggInfo = PetTemplateManager::Instance()->GetEggInfo(m_strEggTKey);
  MODIFIER(true);
}

// Both shares are taken from the full condition, not one after the other. With a condition of 100,
// a decrease of 0.2 and one ad at 0.1 the need is 100 - 20 - 10 = 70, so a count of 70 completes
// the egg and 69 does not.
bool PetIncubatorInstanceData::IsComplete() const {
  if (!IsRunning() || !m_pIncubatorInfo || !m_pEggInfo) return false;
  const double dCondition = static_cast<double>(m_pEggInfo->STAGE_CONDITION());
  const double dNeed = (dCondition - m_pIncubatorInfo->DECREASE_STAGE_CONDITION() * dCondition) -
                       (AdsDecrease() * m_nViewAdsCount) * dCondition;
  // Shares above the whole condition give a negative need, which is raised to 0; the egg is then
  // complete from a count of 0.
  return std::max(dNeed, 0.0) <= static_cast<double>(m_lConditionValue);
}

// Completion is tested before the addition, so the last step may overshoot: with a need of 70, a
// count of 65 and 10 stages give 75, and later calls add nothing.
void PetIncubatorInstanceData::IncreaseConditionValue(int64_t lStages) {
  if (!IsRunning() || IsComplete()) return;
  CONDITION_VALUE(SaturatingAdd(m_lConditionValue, lStages));
}

void PetIncubatorInstanceData::SetIncubator(std::string strIncubatorKey) {
  // Another incubator under a hatching egg would change the need that IsComplete works out from
  // the incubator's row.
  if (!IsRunning()) INCUBATOR_TKEY(std::move(strIncubatorKey));
}

void PetIncubatorInstanceData::Running(std::string strEggKey) {
  if (strEggKey.empty() || m_strIncubatorTKey.empty()) return;
  // The watched ads are left alone here, so a caller that grants an ad sets VIEW_ADS_COUNT itself;
  // End is what resets it.
  EGG_TKEY(std::move(strEggKey));
  CONDITION_VALUE(0);
  START_TICKS(VornaTimeManager::Instance()->CURRENT_TICKS());
}

void PetIncubatorInstanceData::Running(const PetEggInfo* pEgg) {
  if (pEgg) Running(pEgg->ITEM_TKEY());
}

// Clearing the egg key is what stops the slot from running and lets SetIncubator work again.
// Whatever a caller still needs, such as the egg key or the rewards, must be read before this
// call.
void PetIncubatorInstanceData::End() {
  EGG_TKEY(std::string());
  CONDITION_VALUE(0);
  START_TICKS(0);
  VIEW_ADS_COUNT(0);
  m_listPackageItem.clear();
}

// Adds the full condition on top of the count, not the remainder: 30 counted of 100 becomes 130.
// The egg and its rewards stay in the slot until End.
void PetIncubatorInstanceData::ImmediatelyEnd() {
  if (!IsRunning() || IsComplete() || !m_pEggInfo) return;
  CONDITION_VALUE(SaturatingAdd(m_lConditionValue, m_pEggInfo->STAGE_CONDITION()));
}

// Divides the stages removed by the incubator and the ads by the product of the table's two
// decrease numbers. With 25 stages removed and the numbers 5 and 2 the quotient is 25 / 10 = 2.5,
// which rounds to 2.
double PetIncubatorInstanceData::GetIncubatorAndADSDiscounts() const {
  if (!IsRunning() || !m_pEggInfo || !m_pIncubatorInfo) return 0;
  const double dCondition = static_cast<double>(m_pEggInfo->STAGE_CONDITION());
  // The same two shares that IsComplete subtracts; a change to one formula has to be made in the
  // other, or price and need no longer agree.
  const double dRemoved =
      m_pIncubatorInfo->DECREASE_STAGE_CONDITION() * dCondition + (AdsDecrease() * m_nViewAdsCount) * dCondition;
  // Multiplied as 64-bit integers that wrap, as the table's two numbers are.
  const auto lDivisor = static_cast<int64_t>(static_cast<uint64_t>(m_pEggInfo->END_DECREASE_COUNT_CONDITION()) *
                                             static_cast<uint64_t>(m_pEggInfo->END_DECREASE_COUNT()));
  // Nothing removed over no steps would be NaN, a price every check lets through: no discount.
  if (lDivisor == 0 && dRemoved == 0) return 0;
  return RoundHalfEven(static_cast<float>(dRemoved / static_cast<double>(lDivisor)));
}

double PetIncubatorInstanceData::GetNowConditionDiscounts() const {
  if (!IsRunning() || !m_pEggInfo || !m_pIncubatorInfo || m_lConditionValue < 1) return 0;
  const int64_t lStep = m_pEggInfo->END_DECREASE_COUNT_CONDITION();
  // Whole steps only: 37 stages with a step of 10 make 3 steps, and at 5 per step the discount is
  // 15. A step of 0 counts as no steps instead of dividing by 0.
  const int64_t lSteps = lStep == 0 ? 0 : m_lConditionValue / lStep;
  return RoundHalfEven(
      static_cast<float>(static_cast<double>(m_pEggInfo->END_DECREASE_COUNT()) * static_cast<double>(lSteps)));
}

// Builds a new array on each call, so a caller may append to it without changing the slot's own
// list.
json::NodePtr PetIncubatorInstanceData::ItemPackageListToArray() const {
  json::NodePtr arrItem = json::Node::MakeArray();
  for (const stItemPackageInstance& item : m_listPackageItem) arrItem->Add(item.ToDictionary());
  return arrItem;
}

void PetIncubatorInstanceData::AddPackageItemList(const json::NodePtr& arrItem) {
  // An empty list replaced by nothing leaves the record unmarked; dropping old entries or adding
  // new ones marks it.
  if (!m_listPackageItem.empty()) MODIFIER(true);
  m_listPackageItem.clear();
  if (!arrItem || !arrItem->IsArray()) return;
  for (const json::NodePtr& item : arrItem->Elements()) {
    if (!item || !item->IsObject()) continue;
    m_listPackageItem.push_back(stItemPackageInstance::Parse(item));
    MODIFIER(true);
  }
}

// Built once, on the first call. Reading goes through the key setters, so a key read from a row or
// a store object also finds its table row.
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
              IntField<Record, &Record::m_nViewAdsCount, &Record::VIEW_ADS_COUNT>("VIEW_ADS_COUNT"),
              Field(
                  "ITEM_LIST", eFieldKind::NONE,
                  // The drawn items' file column: a compact JSON array, empty text for none.
                  [](const Record& record) -> FieldValue {
                    return record.HasPackageItemList() ? record.ItemPackageListToArray()->ToString() : std::string();
                  },
                  [](Record& record, FieldValue value) {
                    // Replaces the whole list, so empty text leaves no earlier rewards behind;
                    // this setter does not mark the record.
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
  if (!m_listPackageItem.empty()) dicData->Set("ITEM_LIST", ItemPackageListToArray());
  return dicData;
}

bool PetIncubatorInstanceData::Parse(const json::NodePtr& nodeData) {
  if (!nodeData || !nodeData->IsObject()) return false;
  FIELDS().ReadObject(*this, nodeData, eRecordForm::STORE);
  // The field table does not read the list from a store object, so it is emptied first; otherwise
  // an object without ITEM_LIST would keep the earlier rewards.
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
