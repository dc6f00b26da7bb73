/*
 * Loads the secret shop's table and picks the template whose window holds the present time. Each
 * row of the template sheet becomes a record filed under its date window, and the public sheet
 * gives the price of a manual refresh. The table has to be loaded before a lookup can find
 * anything.
 */
#include "shop/SecretShopTemplateManager.h"

#include <memory>

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "core/VornaTimeManager.h"
#include "data/TableLog.h"
#include "data/TableRows.h"

void SecretShopTemplateData::LoadData(const std::string& strKey, const json::NodePtr& nodeData) {
  BaseTemplateData::LoadData(strKey, nodeData);
  m_Date = stTemplateDate::Read(nodeData);
  m_strPackageName = VornaGlobal::GetString(nodeData, "PACKAGE_NAME");
  m_nPackageCount = VornaGlobal::GetInteger(nodeData, "PACKAGE_COUNT");
  m_lRequireStageCondition = VornaGlobal::GetLong(nodeData, "REQUIRE_CONDITION_VALUE");
}

void SecretShopTemplateManager::InitData() {
  LoadDataFile(VornaString::SECRET_SHOP_TEMPLATE,
               DataFileLoaderFunc::Bind(this, &SecretShopTemplateManager::_LoadTextAsset));
}

void SecretShopTemplateManager::_LoadTextAsset(const std::string& strText) {
  const json::NodePtr root = ParseTableRoot(strText, VornaString::SECRET_SHOP_TEMPLATE);
  if (!root) return;
  for (const auto& member : root->Members()) {
    // Named references, not bindings: the row visitors capture them.
    const std::string& strName = member.first;
    const json::NodePtr& sheet = member.second;
    // A member that is no array is passed over and the read goes on, as it does for a sheet of
    // another name.
    if (!sheet->IsArray()) continue;
    if (strName == VornaString::SECRET_SHOP_TEMPLATE) {
      ForEachRow(sheet, [&](const json::NodePtr& row) {
        auto pData = std::make_unique<SecretShopTemplateData>();
        // The rows all get the sheet's name as their key, so their date windows tell them apart.
        pData->LoadData(strName, row);
        // Copied out first, since pData is moved from in the same call that needs the date.
        const stTemplateDate date = pData->DATE();
        m_listTemplateData.Add(date, std::move(pData));
      });
    } else if (strName == VornaString::PUBLIC) {
      // Only the first row is used. When it is missing, templates from earlier sheets stay loaded
      // and the price keeps the value it had.
      const json::NodePtr row = sheet->At(0);
      if (!row || !row->IsObject()) {
        // A public sheet without its row ends the read; the sheets after it are not read.
        LogTableError(VornaString::SECRET_SHOP_TEMPLATE, strName, "no public row; the rest of the table is not read");
        return;
      }
      m_PublicData.REFRESH_ITEM_TKEY = VornaGlobal::GetString(row, "REFRESH_ITEM_TKEY");
      m_PublicData.REFRESH_ITEM_COUNT = VornaGlobal::GetDouble(row, "REFRESH_ITEM_COUNT");
    }
  }
}

const SecretShopTemplateData* SecretShopTemplateManager::GetCurrentSecretShopTemplate() const {
  // The clock is read on each call, so two calls can give different templates; a caller that needs
  // one consistent answer keeps the first result.
  return m_listTemplateData.GetCurrent(VornaTimeManager::Instance()->CURRENT_TICKS());
}
