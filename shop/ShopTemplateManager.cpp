/*
 * Loads the shop catalogue from two tables and answers lookups in it. Product rows fill
 * ShopTemplateData records, while the list table is split by sheet name into dated layouts and
 * named product lists. A reader takes the current layout, asks it for a tab's list name and passes
 * that name to GetShopListData. An empty name stands for "no list" along that whole path and ends
 * in null.
 */
#include "shop/ShopTemplateManager.h"

#include <charconv>

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "core/VornaTimeManager.h"
#include "data/TableLog.h"
#include "data/TableRows.h"

namespace {

// The one sheet name that holds layouts; any other array sheet becomes a product list under its
// own name.
constexpr const char* kShopDate = "SHOP_DATE";

// A missing array gives an empty list. Elements that are not text are dropped, so positions in the
// result can differ from those in the table.
std::vector<std::string> ReadTextArray(const json::NodePtr& nodeData, std::string_view strKey) {
  std::vector<std::string> listText;
  if (const json::NodePtr arr = VornaGlobal::GetArray(nodeData, strKey)) {
    for (const json::NodePtr& node : arr->Elements()) {
      if (node->IsString()) listText.push_back(node->AsString());
    }
  }
  return listText;
}

}  // namespace

// "GOLD_7" loses its prefix, "7" is read as 7 and 7 is returned. "GOLD_07" stops at the leading
// zero and "GOLD_11" at the range check, both giving NONE.
eShopGoldType ParseShopGoldType(std::string_view strName) {
  constexpr std::string_view kPrefix = "GOLD_";
  if (!strName.starts_with(kPrefix)) return eShopGoldType::NONE;
  const std::string_view strNumber = strName.substr(kPrefix.size());
  // Only the exact names of the values: no sign, no leading zero.
  if (strNumber.empty() || strNumber[0] == '0') return eShopGoldType::NONE;
  int32_t nValue = 0;
  const auto [pEnd, ec] = std::from_chars(strNumber.data(), strNumber.data() + strNumber.size(), nValue);
  // from_chars stops at the first character that is no digit without reporting an error, so the
  // end pointer has to be compared too: "GOLD_5x" would otherwise pass as 5. It also accepts a
  // minus sign, which the lower bound turns away.
  if (ec != std::errc() || pEnd != strNumber.data() + strNumber.size() || nValue < 1 || nValue > 10) {
    return eShopGoldType::NONE;
  }
  // The enum declares only NONE, but its fixed int32_t base makes 1 to 10 valid values as well.
  return static_cast<eShopGoldType>(nValue);
}

void ShopTemplateData::LoadData(const std::string& strKey, const json::NodePtr& nodeData) {
  BaseTemplateData::LoadData(strKey, nodeData);
  // The buy and cost types are stored as the enumerators' numbers and cast directly; GOLD_TYPE
  // below is stored as a name and needs the parser.
  m_eShopBuyType = static_cast<eShopBuyType>(VornaGlobal::GetInteger(nodeData, "BUY_TYPE"));
  m_lBuyCount = VornaGlobal::GetLong(nodeData, "BUY_COUNT");
  m_eBuyCostType = static_cast<eShopBuyCostType>(VornaGlobal::GetInteger(nodeData, "COST_TYPE"));
  m_strCostID = VornaGlobal::GetString(nodeData, "COST_ID");
  m_dCostCount = VornaGlobal::GetDouble(nodeData, "COST_COUNT");
  m_strPackageName = VornaGlobal::GetString(nodeData, "PACKAGE_NAME");
  m_nPackageCount = VornaGlobal::GetInteger(nodeData, "PACKAGE_COUNT");
  m_listDailyPassTKey = ReadTextArray(nodeData, "DAILY_PASS_TKEY");
  m_listCharTKey = ReadTextArray(nodeData, "CHAR_TKEY");
  m_strCharRewardItemTKey = VornaGlobal::GetString(nodeData, "CHAR_REWARD_TKEY");
  m_dCharRewardItemCount = VornaGlobal::GetDouble(nodeData, "CHAR_REWARD_COUNT");
  m_strName = VornaGlobal::GetString(nodeData, "NAME");
  m_strIcon = VornaGlobal::GetString(nodeData, "ICON");
  m_strDesc = VornaGlobal::GetString(nodeData, "DESC");
  m_nSize = VornaGlobal::GetInteger(nodeData, "SIZE");
  m_nBadge = VornaGlobal::GetInteger(nodeData, "BADGE");
  m_eGoldType = ParseShopGoldType(VornaGlobal::GetString(nodeData, "GOLD_TYPE"));
  m_nRenewalVersion = VornaGlobal::GetInteger(nodeData, "RENEWAL_VERSION");
  m_strRenewalRewardTKey = VornaGlobal::GetString(nodeData, "RENEWAL_REWARD_TKEY");
  m_dRenewalRewardCount = VornaGlobal::GetDouble(nodeData, "RENEWAL_REWARD_COUNT");
  m_nRequireAccountLevel = VornaGlobal::GetInteger(nodeData, "ACCOUNT_LEVEL");
  m_nRequireMaxAccountLevel = VornaGlobal::GetInteger(nodeData, "MAX_ACCOUNT_LEVEL");
  m_nInitCount = VornaGlobal::GetInteger(nodeData, "INIT_COUNT");
  m_strInitRequireTKey = VornaGlobal::GetString(nodeData, "INIT_REQUIRE_TKEY");
  m_dInitRequireCount = VornaGlobal::GetDouble(nodeData, "INIT_REQUIRE_COUNT");
}

std::string ShopDateData::GetTabList(eShopTabType eType) const {
  const auto it = DIC_TAB_LIST.find(eType);
  return it == DIC_TAB_LIST.end() ? std::string() : it->second;
}

std::string ShopDateData::GetTabList(std::string_view strTabName) const {
  // A name that is no tab ends in the same empty text as a tab the layout leaves out, so callers
  // cannot tell the two apart.
  const std::optional<eShopTabType> eType = ParseShopTabType(strTabName);
  return eType ? GetTabList(*eType) : std::string();
}

void ShopTemplateManager::InitData() {
  LoadDataFile(VornaString::SHOP_TEMPLATE, DataFileLoaderFunc::Bind(this, &ShopTemplateManager::_LoadShopTemplate));
  LoadDataFile(VornaString::SHOP_LIST, DataFileLoaderFunc::Bind(this, &ShopTemplateManager::_LoadShopList));
}

void ShopTemplateManager::_LoadShopList(const std::string& strText) {
  const json::NodePtr root = ParseTableRoot(strText, VornaString::SHOP_LIST);
  if (!root) return;
  for (const auto& [strKey, sheet] : root->Members()) {
    if (!sheet->IsArray()) continue;
    if (strKey == kShopDate) {
      ForEachRow(sheet, [&](const json::NodePtr& row) {
        auto pDate = std::make_unique<ShopDateData>();
        pDate->DATE = stTemplateDate::Read(row);
        for (int32_t i = 0; i < kShopTabTypeCount; ++i) {
          const auto eTab = static_cast<eShopTabType>(i);
          // The column is named after the tab itself. An empty cell adds no entry, and GetTabList
          // then answers with empty text for that tab.
          std::string strList = VornaGlobal::GetString(row, GetShopTabTypeName(eTab));
          if (!strList.empty()) pDate->DIC_TAB_LIST.emplace(eTab, std::move(strList));
        }
        // Copied out first because the order in which call arguments are evaluated is not fixed:
        // pDate could already be moved from when its DATE is read.
        const stTemplateDate date = pDate->DATE;
        m_listShopDateData.Add(date, std::move(pDate));
      });
      continue;
    }
    if (m_dicShopListData.Contains(strKey)) {
      LogTableError(VornaString::SHOP_LIST, strKey, "list listed twice; the first is kept");
      continue;
    }
    auto pList = std::make_unique<ShopListData>();
    for (const json::NodePtr& row : sheet->Elements()) {
      stShopListData entry;
      entry.TAB_KEY = VornaGlobal::GetString(row, "TAB_KEY");
      if (!row->IsObject() || entry.TAB_KEY.empty()) continue;
      entry.SHOP_TEMPLATE_KEY = VornaGlobal::GetString(row, VornaString::TEMPLATE_KEY);
      entry.SHOP_EVENT_PREFAB = VornaGlobal::GetString(row, "EVENT_PREFAB");
      entry.SHOP_TEMPLATE_KEY_2 = VornaGlobal::GetString(row, VornaString::TEMPLATE_KEY_2);
      entry.SHOP_TEMPLATE_KEY_3 = VornaGlobal::GetString(row, VornaString::TEMPLATE_KEY_3);
      entry.PACKAGE_TYPE = static_cast<ePackageType>(VornaGlobal::GetInteger(row, "TYPE"));
      pList->LIST_SHOP_TEMPLATE_KEY.push_back(std::move(entry));
    }
    // The list is added even when all its rows were skipped, so a known key can give a list
    // without entries rather than null.
    m_dicShopListData.Add(strKey, std::move(pList));
  }
}

const ShopListData* ShopTemplateManager::GetShopListData(std::string_view strKey) const {
  if (strKey.empty()) return nullptr;
  const auto* ppData = m_dicShopListData.Find(strKey);
  // Find yields the address of the owning pointer, hence the second step. The manager keeps
  // ownership of the list.
  return ppData ? ppData->get() : nullptr;
}

const ShopDateData* ShopTemplateManager::GetCurrentDateShopListData() const {
  // The clock is read on each call, so two calls can return different layouts when a date boundary
  // falls between them.
  return m_listShopDateData.GetCurrent(VornaTimeManager::Instance()->CURRENT_TICKS());
}
