/*
 * Moves one product's purchase record between memory, the store and the client. The schema in
 * FIELDS is shared by all of these paths: it names each field, reads it from the record and writes
 * it back. Loading the template key also binds the product pointer. The store keeps the last
 * purchase as an absolute tick, while the client form carries the time elapsed since, so
 * ToClientDictionary and ParseFromServer must stay a matching pair.
 */
#include "shop/ShopInstanceData.h"

#include <utility>

#include "core/VornaTimeManager.h"
#include "data/RecordFields.h"
#include "shop/ShopTemplateManager.h"

using record_fields::TicksBetween;

void ShopInstanceData::TEMPLATE_KEY(std::string strKey) {
  m_strTemplateKey = std::move(strKey);
  // The lookup reads the member because strKey has already been moved from.
  m_pTemplate = ShopTemplateManager::Instance()->GetTemplateData(m_strTemplateKey);
}

void ShopInstanceData::SHOP_TEMPLATE(const ShopTemplateData* pTemplate) {
  m_pTemplate = pTemplate;
  // A null product clears the pointer but keeps the old key, so the record can still be saved and
  // found by that key.
  if (pTemplate) m_strTemplateKey = pTemplate->KEY();
}

const RecordSchema<ShopInstanceData>& ShopInstanceData::FIELDS() {
  using Record = ShopInstanceData;
  using Field = RecordField<Record>;
  // The file row's columns are the store members in their order.
  static const RecordSchema<Record> s_schema =
      RecordSchema<Record>(
          {
              IdField<Record>(),
              Field(
                  "TEMPLATE", eFieldKind::TEXT,
                  [](const Record& record) -> FieldValue { return record.m_strTemplateKey; },
                  [](Record& record, FieldValue value) { record.TEMPLATE_KEY(record_fields::AsText(value)); },
                  std::string()),
              Field(
                  "BUY_COUNT", eFieldKind::INT,
                  [](const Record& record) -> FieldValue { return int64_t{record.m_nBuyCount}; },
                  [](Record& record, FieldValue value) {
                    record.m_nBuyCount = static_cast<int32_t>(record_fields::AsLong(value));
                  },
                  int64_t{0}),
              Field(
                  "LAST_BUY_TICKS", eFieldKind::LONG,
                  [](const Record& record) -> FieldValue { return record.m_lLastBuyTicks; },
                  [](Record& record, FieldValue value) { record.m_lLastBuyTicks = record_fields::AsLong(value); },
                  int64_t{0}),
              Field(
                  "REWARD_STEP", eFieldKind::INT,
                  [](const Record& record) -> FieldValue { return int64_t{record.m_nRewardStep}; },
                  [](Record& record, FieldValue value) {
                    // A record read without this key gets 0, while a newly constructed one starts
                    // at 1.
                    record.m_nRewardStep = static_cast<int32_t>(record_fields::AsLong(value));
                  },
                  int64_t{0}),
              Field(
                  "TOTAL_BUY_COUNT", eFieldKind::INT,
                  [](const Record& record) -> FieldValue { return int64_t{record.m_nTotalBuyCount}; },
                  [](Record& record, FieldValue value) {
                    record.m_nTotalBuyCount = static_cast<int32_t>(record_fields::AsLong(value));
                  },
                  int64_t{0}),
              Field(
                  "INIT_COUNT", eFieldKind::INT,
                  [](const Record& record) -> FieldValue { return int64_t{record.m_nInitCount}; },
                  [](Record& record, FieldValue value) {
                    record.m_nInitCount = static_cast<int32_t>(record_fields::AsLong(value));
                  },
                  int64_t{0}),
          })
          .RowLikeStore();
  return s_schema;
}

stDBStatement ShopInstanceData::GetSaveQuery(int64_t lUserID) const {
  return FIELDS().WriteRowStatement(*this, GetSaveQueryFirst(), {AnyValue(lUserID)});
}

json::NodePtr ShopInstanceData::ToDictionary() const { return FIELDS().WriteObject(*this, eRecordForm::STORE); }

bool ShopInstanceData::Parse(const json::NodePtr& nodeData) {
  if (!nodeData || !nodeData->IsObject()) return false;
  FIELDS().ReadObject(*this, nodeData, eRecordForm::STORE);
  // The schema writes the members directly, past the marking setters, so the mark is set here once
  // for the whole read.
  MODIFIER(true);
  return true;
}

json::NodePtr ShopInstanceData::ToClientDictionary() const {
  json::NodePtr node = ToDictionary();
  // With the clock at 5000 and the last purchase at 3000, the client is sent 2000. A record with
  // no purchase sends 0 instead of the whole clock value.
  const int64_t lElapsed =
      m_lLastBuyTicks != 0 ? TicksBetween(VornaTimeManager::Instance()->CURRENT_TICKS(), m_lLastBuyTicks) : 0;
  node->Set("LAST_BUY_TICKS", json::Node::MakeInt(lElapsed));
  return node;
}

void ShopInstanceData::ParseFromServer(const json::NodePtr& nodeData) {
  if (!nodeData || !nodeData->IsObject()) return;
  FIELDS().ReadObject(*this, nodeData, eRecordForm::CLIENT);
  // Until this line the member holds the elapsed ticks just read, so the read has to come first.
  // With this side's clock at 9000 and 2000 elapsed, the purchase lands at 7000 on the local
  // clock.
  m_lLastBuyTicks = TicksBetween(VornaTimeManager::Instance()->CURRENT_TICKS(), m_lLastBuyTicks);
  MODIFIER(true);
}
