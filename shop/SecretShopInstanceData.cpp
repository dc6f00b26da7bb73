/*
 * Keeps a user's secret shop as three product lists (current, next and after next) that move up
 * one place at a refresh, with new products drawn for a list left empty. Lookups and purchases
 * work on the current list alone. The record is saved in two forms: a row, where each list is JSON
 * text in its own column, and a store object, where each list is an array. Both build their
 * products through the same pair of conversions, so a product field added there reaches both.
 */
#include "shop/SecretShopInstanceData.h"

#include <utility>

#include "core/VornaGlobal.h"
#include "data/RecordFields.h"
#include "data/RewardPackageManager.h"
#include "shop/ShopTemplateManager.h"

namespace {

// The order is current, next, after next. The schema below and the arrays in ToDictionary and
// Parse pair with these names by index, so a reordering here would swap lists in the saved data.
constexpr const char* kListKeys[] = {"SHOP_DATA", "NEXT_SHOP_DATA", "AFTER_NEXT_SHOP_DATA"};

// A list's file column: a compact JSON array of its products, empty text for none.
std::string ListToText(const std::vector<stSecretShopData>& listData) {
  // Gives the same empty text as the column's default in the schema, not "[]".
  if (listData.empty()) return std::string();
  json::NodePtr arrData = json::Node::MakeArray();
  for (const stSecretShopData& entry : listData) arrData->Add(entry.ToDictionary());
  return arrData->ToString();
}

// Empty text, or text that is no JSON array, reads as no products; entries that are no object
// are skipped as the store form's reader skips them.
std::vector<stSecretShopData> ListFromText(const std::string& strText) {
  std::vector<stSecretShopData> listData;
  if (strText.empty()) return listData;
  const json::stParseResult parsed = json::Parse(strText);
  // Damaged text costs only this one list; the record's other fields are still read.
  if (!parsed.Ok() || !parsed.m_Node->IsArray()) return listData;
  for (const json::NodePtr& entry : parsed.m_Node->Elements()) {
    if (entry && entry->IsObject()) listData.push_back(stSecretShopData::Parse(entry));
  }
  return listData;
}

}  // namespace

json::NodePtr stSecretShopData::ToDictionary() const {
  json::NodePtr dicData = json::Node::MakeObject();
  dicData->Set("SHOP_TKEY", json::Node::MakeString(SHOP_TKEY));
  dicData->Set("SHOP_COUNT", json::Node::MakeDouble(SHOP_COUNT));
  dicData->Set("BUY_COUNT", json::Node::MakeInt(BUY_COUNT));
  return dicData;
}

stSecretShopData stSecretShopData::Parse(const json::NodePtr& dicData) {
  // The values fill the product by position (key, shop count, buy count), so they must follow the
  // order of its members.
  return {VornaGlobal::GetString(dicData, "SHOP_TKEY"), VornaGlobal::GetDouble(dicData, "SHOP_COUNT"),
          VornaGlobal::GetInteger(dicData, "BUY_COUNT")};
}

// Measured against the template in force now, so the answer can change when the template does.
// Reaching the mark is enough: for a required 50, a value of 49 fails and 50 passes. Without a
// template the condition is never complete.
bool SecretShopInstanceData::IsCompleteCondition() const {
  const SecretShopTemplateData* pTemplate = SecretShopTemplateManager::Instance()->GetCurrentSecretShopTemplate();
  return pTemplate && m_lConditionValue >= pTemplate->REQUIRE_STAGE_CONDITION();
}

// The template serves only as a switch: without one the progress made so far is kept.
void SecretShopInstanceData::InitConditionValue(const SecretShopTemplateData* pTemplate) {
  if (pTemplate) CONDITION_VALUE(0);
}

// With lists A, B and C the refresh gives B, C and a fresh draw D. On a new record all three are
// empty, so each gets a draw of its own. The move has to come before the draw, because the draw
// fills only empty lists.
void SecretShopInstanceData::RefreshShopList(const SecretShopTemplateData* pTemplate, int32_t nAccountLevel) {
  if (!pTemplate) return;
  const size_t nAfterNext = m_listAfterNext.size();
  if (!m_listNext.empty()) m_listCurrent = m_listNext;
  if (nAfterNext != 0) {
    m_listNext = std::move(m_listAfterNext);
    // A moved-from vector has no guaranteed content; clearing it makes sure the loop below sees an
    // empty list and draws for it.
    m_listAfterNext.clear();
  }
  ItemPackageTemplate* pPackage = RewardPackageManager::Instance()->GetItemPackageTemplate(pTemplate->PACKAGE_NAME());
  if (!pPackage) return;
  for (std::vector<stSecretShopData>* pList : {&m_listCurrent, &m_listNext, &m_listAfterNext}) {
    if (!pList->empty()) continue;
    // One draw per empty list, at the account level given now, so the two later lists hold
    // products picked before their turn comes.
    for (const stItemPackageInstance& drawn :
         pPackage->GetPackageInstance(pTemplate->PACKAGE_COUNT(), nAccountLevel, nullptr, 1)) {
      // Entries of other kinds are dropped, so a list can end up shorter than PACKAGE_COUNT. Only
      // the key is given; the two counts start at the struct's defaults.
      if (drawn.ITEM_PACKAGE_TYPE == eItemPackageType::E_ITEM_PACKAGE_SECRET_SHOP) pList->push_back({drawn.DATA_KEY()});
    }
  }
  MODIFIER(true);
}

// Finds a product whether sold or not. The pointer leads into the current list and is no longer
// valid once a refresh or a parse replaces that list.
const stSecretShopData* SecretShopInstanceData::GetSecretProductData(std::string_view strShopKey) const {
  for (const stSecretShopData& entry : m_listCurrent) {
    if (entry.SHOP_TKEY == strShopKey) return &entry;
  }
  return nullptr;
}

// Nothing here keeps a key from standing in the list twice. With a sold A before an unsold A this
// returns the second, where GetSecretProductData returns the first.
const stSecretShopData* SecretShopInstanceData::GetUnsoldProductData(std::string_view strShopKey) const {
  for (const stSecretShopData& entry : m_listCurrent) {
    if (entry.SHOP_TKEY == strShopKey && entry.BUY_COUNT < 1) return &entry;
  }
  return nullptr;
}

// Marks one entry per purchase: with A listed twice, the first two calls each mark one and return
// true, and a third returns false and changes nothing. It picks the same entry as
// GetUnsoldProductData, the first one with BUY_COUNT below 1.
bool SecretShopInstanceData::BuyRefreshListData(const ShopTemplateData* pProduct) {
  if (!pProduct) return false;
  for (stSecretShopData& entry : m_listCurrent) {
    if (entry.SHOP_TKEY != pProduct->KEY() || entry.BUY_COUNT >= 1) continue;
    entry.SHOP_COUNT += 1;
    entry.BUY_COUNT += 1;
    MODIFIER(true);
    return true;
  }
  return false;
}

// One table drives both saved forms, and it is built once, on the first call. Each field pairs a
// getter with a setter and a default. The list fields have kind NONE, which keeps them out of the
// store form, and Row(TEXT) brings them back as text columns. The explicit row order differs from
// the order of declaration: PACKAGE_NAME comes last there, so a new row field needs a place in
// that list too.
const RecordSchema<SecretShopInstanceData>& SecretShopInstanceData::FIELDS() {
  using Record = SecretShopInstanceData;
  using Field = RecordField<Record>;
  // The lists are written into the store form by hand (a list without products has no key there),
  // so in this table they belong to the file row alone.
  static const RecordSchema<Record> s_schema =
      RecordSchema<Record>(
          {
              IdField<Record>(),
              Field(
                  "TYPE", eFieldKind::INT,
                  [](const Record& record) -> FieldValue { return static_cast<int64_t>(record.m_eSecretShopDataType); },
                  [](Record& record, FieldValue value) {
                    record.SECRET_SHOP_DATA_TYPE(static_cast<eSecretShopDataType>(record_fields::AsLong(value)));
                  },
                  int64_t{0}),
              Field(
                  "CON_V", eFieldKind::LONG,
                  [](const Record& record) -> FieldValue { return record.m_lConditionValue; },
                  [](Record& record, FieldValue value) { record.CONDITION_VALUE(record_fields::AsLong(value)); },
                  int64_t{0}),
              Field(
                  "PACKAGE_NAME", eFieldKind::TEXT,
                  [](const Record& record) -> FieldValue { return record.m_strPackageName; },
                  [](Record& record, FieldValue value) { record.PACKAGE_NAME(record_fields::AsText(value)); },
                  std::string()),
              Field(
                  "REDPOINT_TYPE", eFieldKind::INT,
                  [](const Record& record) -> FieldValue { return static_cast<int64_t>(record.m_eRedPointType); },
                  [](Record& record, FieldValue value) {
                    record.RefreshRedPointCondition(static_cast<eRedPointType>(record_fields::AsLong(value)));
                  },
                  int64_t{0}),
              Field(
                  kListKeys[0], eFieldKind::NONE,
                  [](const Record& record) -> FieldValue { return ListToText(record.m_listCurrent); },
                  [](Record& record, FieldValue value) {
                    record.m_listCurrent = ListFromText(record_fields::AsText(value));
                  },
                  std::string())
                  .Row(eFieldKind::TEXT),
              Field(
                  kListKeys[1], eFieldKind::NONE,
                  [](const Record& record) -> FieldValue { return ListToText(record.m_listNext); },
                  [](Record& record, FieldValue value) {
                    record.m_listNext = ListFromText(record_fields::AsText(value));
                  },
                  std::string())
                  .Row(eFieldKind::TEXT),
              Field(
                  kListKeys[2], eFieldKind::NONE,
                  [](const Record& record) -> FieldValue { return ListToText(record.m_listAfterNext); },
                  [](Record& record, FieldValue value) {
                    record.m_listAfterNext = ListFromText(record_fields::AsText(value));
                  },
                  std::string())
                  .Row(eFieldKind::TEXT),
          })
          .RowLikeStore()
          .Order(eRecordForm::ROW,
                 {"ID", "TYPE", "CON_V", "REDPOINT_TYPE", kListKeys[0], kListKeys[1], kListKeys[2], "PACKAGE_NAME"});
  return s_schema;
}

// The user id is not a field of the schema, so it is handed over beside the record's own values.
stDBStatement SecretShopInstanceData::GetSaveQuery(int64_t lUserID) const {
  return FIELDS().WriteRowStatement(*this, GetSaveQueryFirst(), {AnyValue(lUserID)});
}

json::NodePtr SecretShopInstanceData::ToDictionary() const {
  json::NodePtr dicData = FIELDS().WriteObject(*this, eRecordForm::STORE);
  const std::vector<stSecretShopData>* arrList[] = {&m_listCurrent, &m_listNext, &m_listAfterNext};
  for (size_t i = 0; i < 3; ++i) {
    // Leaves the key out altogether, unlike the row form, which writes empty text.
    if (arrList[i]->empty()) continue;
    json::NodePtr arrData = json::Node::MakeArray();
    for (const stSecretShopData& entry : *arrList[i]) arrData->Add(entry.ToDictionary());
    dicData->Set(kListKeys[i], arrData);
  }
  return dicData;
}

// Only input that is no object is refused, and then the record is untouched. The schema reads the
// plain fields first; the lists follow by hand, as ToDictionary writes them.
bool SecretShopInstanceData::Parse(const json::NodePtr& nodeData) {
  if (!nodeData || !nodeData->IsObject()) return false;
  FIELDS().ReadObject(*this, nodeData, eRecordForm::STORE);
  std::vector<stSecretShopData>* arrList[] = {&m_listCurrent, &m_listNext, &m_listAfterNext};
  for (size_t i = 0; i < 3; ++i) {
    const json::NodePtr arrData = nodeData->Get(kListKeys[i]);
    // A list whose key is absent or holds no array stays as it was, while an empty array does
    // empty it.
    if (!arrData || !arrData->IsArray()) continue;
    // Cleared first so that the read products replace the old ones instead of joining them.
    arrList[i]->clear();
    for (const json::NodePtr& entry : arrData->Elements()) {
      if (entry && entry->IsObject()) arrList[i]->push_back(stSecretShopData::Parse(entry));
    }
  }
  MODIFIER(true);
  return true;
}
