#include "shop/SecretShopInstanceData.h"

#include <utility>

#include "core/VornaGlobal.h"
#include "data/RecordFields.h"
#include "data/RewardPackageManager.h"

namespace {

constexpr const char* kListKeys[] = {"SHOP_DATA", "NEXT_SHOP_DATA", "AFTER_NEXT_SHOP_DATA"};

}  // namespace

json::NodePtr stSecretShopData::ToDictionary() const {
  json::NodePtr dicData = json::Node::MakeObject();
  dicData->Set("SHOP_TKEY", json::Node::MakeString(SHOP_TKEY));
  dicData->Set("SHOP_COUNT", json::Node::MakeDouble(SHOP_COUNT));
  dicData->Set("BUY_COUNT", json::Node::MakeInt(BUY_COUNT));
  return dicData;
}

stSecretShopData stSecretShopData::Parse(const json::NodePtr& dicData) {
  return {VornaGlobal::GetString(dicData, "SHOP_TKEY"), VornaGlobal::GetDouble(dicData, "SHOP_COUNT"),
          VornaGlobal::GetInteger(dicData, "BUY_COUNT")};
}

bool SecretShopInstanceData::IsCompleteCondition() const {
  const SecretShopTemplateData* pTemplate = SecretShopTemplateManager::Instance()->GetCurrentSecretShopTemplate();
  return pTemplate && m_lConditionValue >= pTemplate->REQUIRE_STAGE_CONDITION();
}

void SecretShopInstanceData::InitConditionValue(const SecretShopTemplateData* pTemplate) {
  if (pTemplate) CONDITION_VALUE(0);
}

void SecretShopInstanceData::RefreshShopList(const SecretShopTemplateData* pTemplate, int32_t nAccountLevel) {
  if (!pTemplate) return;
  const size_t nAfterNext = m_listAfterNext.size();
  if (!m_listNext.empty()) m_listCurrent = m_listNext;
  if (nAfterNext != 0) {
    m_listNext = std::move(m_listAfterNext);
    m_listAfterNext.clear();
  }
  ItemPackageTemplate* pPackage = RewardPackageManager::Instance()->GetItemPackageTemplate(pTemplate->PACKAGE_NAME());
  if (!pPackage) return;
  for (std::vector<stSecretShopData>* pList : {&m_listCurrent, &m_listNext, &m_listAfterNext}) {
    if (!pList->empty()) continue;
    for (const stItemPackageInstance& drawn :
         pPackage->GetPackageInstance(pTemplate->PACKAGE_COUNT(), nAccountLevel, nullptr, 1)) {
      if (drawn.ITEM_PACKAGE_TYPE == eItemPackageType::E_ITEM_PACKAGE_SECRET_SHOP) pList->push_back({drawn.DATA_KEY()});
    }
  }
  MODIFIER(true);
}

const RecordSchema<SecretShopInstanceData>& SecretShopInstanceData::FIELDS() {
  using Record = SecretShopInstanceData;
  using Field = RecordField<Record>;
  static const RecordSchema<Record> s_schema({
      IdField<Record>(),
      Field(
          "TYPE", eFieldKind::INT,
          [](const Record& record) -> FieldValue { return static_cast<int64_t>(record.m_eSecretShopDataType); },
          [](Record& record, FieldValue value) {
            record.SECRET_SHOP_DATA_TYPE(static_cast<eSecretShopDataType>(record_fields::AsLong(value)));
          },
          int64_t{0}),
      Field(
          "CON_V", eFieldKind::LONG, [](const Record& record) -> FieldValue { return record.m_lConditionValue; },
          [](Record& record, FieldValue value) { record.CONDITION_VALUE(record_fields::AsLong(value)); }, int64_t{0}),
      Field(
          "PACKAGE_NAME", eFieldKind::TEXT, [](const Record& record) -> FieldValue { return record.m_strPackageName; },
          [](Record& record, FieldValue value) { record.PACKAGE_NAME(record_fields::AsText(value)); }, std::string()),
      Field(
          "REDPOINT_TYPE", eFieldKind::INT,
          [](const Record& record) -> FieldValue { return static_cast<int64_t>(record.m_eRedPointType); },
          [](Record& record, FieldValue value) {
            record.RefreshRedPointCondition(static_cast<eRedPointType>(record_fields::AsLong(value)));
          },
          int64_t{0}),
  });
  return s_schema;
}

json::NodePtr SecretShopInstanceData::ToDictionary() const {
  json::NodePtr dicData = FIELDS().WriteObject(*this, eRecordForm::STORE);
  const std::vector<stSecretShopData>* arrList[] = {&m_listCurrent, &m_listNext, &m_listAfterNext};
  for (size_t i = 0; i < 3; ++i) {
    if (arrList[i]->empty()) continue;
    json::NodePtr arrData = json::Node::MakeArray();
    for (const stSecretShopData& entry : *arrList[i]) arrData->Add(entry.ToDictionary());
    dicData->Set(kListKeys[i], arrData);
  }
  return dicData;
}

bool SecretShopInstanceData::Parse(const json::NodePtr& nodeData) {
  if (!nodeData || !nodeData->IsObject()) return false;
  FIELDS().ReadObject(*this, nodeData, eRecordForm::STORE);
  std::vector<stSecretShopData>* arrList[] = {&m_listCurrent, &m_listNext, &m_listAfterNext};
  for (size_t i = 0; i < 3; ++i) {
    const json::NodePtr arrData = nodeData->Get(kListKeys[i]);
    if (!arrData || !arrData->IsArray()) continue;
    arrList[i]->clear();
    for (const json::NodePtr& entry : arrData->Elements()) {
      if (entry && entry->IsObject()) arrList[i]->push_back(stSecretShopData::Parse(entry));
    }
  }
  MODIFIER(true);
  return true;
}
