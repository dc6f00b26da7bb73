/*
 * Fills four lookup tables from one exchange text, three keyed by source item and one by shop
 * type, and answers lookups with pointers into them. Loading runs from InitData through the bound
 * callback to one reader per sheet kind, so a lookup finds no rows before that callback has run.
 * The exchange requests take their ratio from the lookup that names a table.
 */
#include "shop/ExchangeTemplateManager.h"

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "data/TableLog.h"

// Both counts are per exchange unit: with ITEM_COUNT 10 and ITEM_REWARD_COUNT 2, three units cost
// 30 of ITEM_TKEY and give 6 of ITEM_REWARD_TKEY.
void ExchangeTemplateData::Parse(const json::NodePtr& nodeData) {
  ITEM_TKEY = VornaGlobal::GetString(nodeData, "ITEM_TKEY");
  ITEM_COUNT = VornaGlobal::GetDouble(nodeData, "ITEM_COUNT");
  TAB_TYPE = VornaGlobal::GetInteger(nodeData, "TAB_TYPE");
  ITEM_RANK_TAB_TYPE = VornaGlobal::GetInteger(nodeData, "ITEM_RANK_TAB_TYPE");
  ITEM_REWARD_TKEY = VornaGlobal::GetString(nodeData, "ITEM_REWARD_TKEY");
  ITEM_REWARD_COUNT = VornaGlobal::GetDouble(nodeData, "ITEM_REWARD_COUNT");
}

void ExchangeTemplateManager::InitData() {
  LoadDataFile(VornaString::EXCHANGE_TEMPLATE,
               DataFileLoaderFunc::Bind(this, &ExchangeTemplateManager::_LoadTextAsset));
}

void ExchangeTemplateManager::_LoadTextAsset(const std::string& strText) {
  const json::NodePtr root = ParseTableRoot(strText, VornaString::EXCHANGE_TEMPLATE);
  if (!root) return;
  // A key listed twice ends the load there: the rows read before it stay.
  for (const auto& member : root->Members()) {
    const std::string& strSheet = member.first;
    const json::NodePtr& sheet = member.second;
    if (!sheet->IsArray()) continue;
    // Stays true for a sheet of another name, which is passed over without ending the load.
    bool bRead = true;
    if (strSheet == "EXCHANGE_TEMPLATE_PET") {
      bRead = _LoadExchange(strSheet, sheet, m_dicExchangePetData);
    } else if (strSheet == "EXCHANGE_TEMPLATE_WEAPON") {
      bRead = _LoadExchange(strSheet, sheet, m_dicExchangeWeaponData);
    } else if (strSheet == "EXCHANGE_TEMPLATE_ITEM") {
      bRead = _LoadExchange(strSheet, sheet, m_dicExchangeItemData);
    } else if (strSheet == "EXCHANGE_SHOP_TEMPLATE") {
      bRead = _LoadShops(strSheet, sheet);
    }
    // This leaves the whole load, not just the sheet: a key repeated in a pet sheet that comes
    // first leaves the weapon, item and shop tables empty.
    if (!bRead) return;
  }
}

// Keys are unique within one table only; the same source may stand in the pet and the item table
// with a different target in each.
bool ExchangeTemplateManager::_LoadExchange(const std::string& strSheet, const json::NodePtr& sheet,
                                            ExchangeDictionary& dicData) {
  for (const json::NodePtr& row : sheet->Elements()) {
    if (!row || !row->IsObject()) continue;
    auto pData = std::make_unique<ExchangeTemplateData>();
    pData->Parse(row);
    // Copied because the row is moved into the dictionary, while the error text still needs its
    // key.
    const std::string strKey = pData->ITEM_TKEY;
    if (!dicData.Add(strKey, std::move(pData))) {
      LogTableError(VornaString::EXCHANGE_TEMPLATE, strSheet + " " + strKey,
                    "listed twice; the rest of the table was not read");
      return false;
    }
  }
  return true;
}

bool ExchangeTemplateManager::_LoadShops(const std::string& strSheet, const json::NodePtr& sheet) {
  for (const json::NodePtr& row : sheet->Elements()) {
    if (!row || !row->IsObject()) continue;
    ExchangeShopTemplateData data;
    data.DATA_TYPE = static_cast<eExchangeShopType>(VornaGlobal::GetInteger(row, "DATA_TYPE"));
    data.PACKAGE_NAME = VornaGlobal::GetString(row, "PACKAGE_NAME");
    // emplace never overwrites, so the first row of a shop type stays and .second reports the
    // repeat.
    if (!m_dicExchangeShopData.emplace(data.DATA_TYPE, data).second) {
      LogTableError(VornaString::EXCHANGE_TEMPLATE, strSheet,
                    "shop type listed twice; the rest of the table was not read");
      return false;
    }
  }
  return true;
}

const ExchangeTemplateData* ExchangeTemplateManager::GetExchangeData(eExchangePageType eType,
                                                                     std::string_view strKey) const {
  const ExchangeDictionary* pDic = nullptr;
  switch (eType) {
    case eExchangePageType::PET:
      pDic = &m_dicExchangePetData;
      break;
    case eExchangePageType::WEAPON:
      pDic = &m_dicExchangeWeaponData;
      break;
    case eExchangePageType::ITEM:
      pDic = &m_dicExchangeItemData;
      break;
    default:
      // SHOP and MAGIC_STONE have no ratio table here. The answer is not null, so a null test does
      // not tell it from a hit; its keys are empty and its counts 0.
      return &m_EmptyData;
  }
  const auto* ppData = pDic->Find(strKey);
  return ppData ? ppData->get() : nullptr;
}

// The first hit wins: a source in both the pet and the item table gives its pet row, whatever
// target the caller wants. A caller that knows the target asks table by table instead.
const ExchangeTemplateData* ExchangeTemplateManager::GetExchangeData(std::string_view strKey) const {
  for (const ExchangeDictionary* pDic : {&m_dicExchangePetData, &m_dicExchangeWeaponData, &m_dicExchangeItemData}) {
    if (const auto* ppData = pDic->Find(strKey)) return ppData->get();
  }
  return nullptr;
}

const ExchangeShopTemplateData* ExchangeTemplateManager::GetExchangeShopData(eExchangeShopType eType) const {
  const auto it = m_dicExchangeShopData.find(eType);
  return it == m_dicExchangeShopData.end() ? nullptr : &it->second;
}
