/*
 * Turns the JSON tables for items, weapons and chest constants into in-memory dictionaries and
 * answers lookups from them. InitData hands each table's text to a loader, and the loaders keep
 * the first entry on a clash. Templates and weapon tables are owned by their key dictionaries,
 * while the by-kind index holds plain pointers into them, so an owned entry must outlive its index
 * entry. The last part combines a template's sub stat sheets with levels into a new FactorTable
 * that the caller owns.
 */
#include "data/ItemTemplateManager.h"

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "data/ItemInstanceData.h"
#include "data/StatSheetTable.h"
#include "data/TableLog.h"

// ---- ChestPublicInfo ----

bool ChestPublicInfo::AddIntData(const std::string& strDataType, int32_t nValue) {
  // emplace leaves an existing entry untouched and reports false, so one call both tests and
  // inserts. Integers and texts live in separate maps, so the same name may appear once in each.
  if (!m_dicIntData.emplace(strDataType, nValue).second) {
    LogTableError(VornaString::CHEST_PUBLIC, strDataType, "integer value listed twice; the first is kept");
    return false;
  }
  return true;
}

bool ChestPublicInfo::AddStringData(const std::string& strDataType, const std::string& strValue) {
  if (!m_dicStringData.emplace(strDataType, strValue).second) {
    LogTableError(VornaString::CHEST_PUBLIC, strDataType, "text value listed twice; the first is kept");
    return false;
  }
  return true;
}

// An absent name reads as 0, the same as a stored 0. Without a MULTIPLE row, MULTIPLE() therefore
// gives 0, which means no stage can yield a chest.
int32_t ChestPublicInfo::_GetInt(std::string_view strName) const {
  const auto it = m_dicIntData.find(strName);
  return it == m_dicIntData.end() ? 0 : it->second;
}

std::string ChestPublicInfo::_GetString(std::string_view strName) const {
  const auto it = m_dicStringData.find(strName);
  return it == m_dicStringData.end() ? std::string() : it->second;
}

// ---- Loading ----

void ItemTemplateManager::InitData() {
  LoadDataFile(VornaString::ITEM_TEMPLATE, DataFileLoaderFunc::Bind(this, &ItemTemplateManager::_LoadItemTemplate));
  LoadDataFile(VornaString::WEAPON_TABLE, DataFileLoaderFunc::Bind(this, &ItemTemplateManager::_LoadWeaponTable));
  LoadDataFile(VornaString::CHEST_PUBLIC, DataFileLoaderFunc::Bind(this, &ItemTemplateManager::_LoadChestPublic));
}

void ItemTemplateManager::_LoadItemTemplate(const std::string& textAsset) {
  const json::NodePtr root = ParseTableRoot(textAsset, VornaString::ITEM_TEMPLATE);
  if (!root) return;
  for (const auto& [strSheet, sheet] : root->Members()) {
    // This sheet has to be split off before the object test below: its rows are an array, so that
    // test would skip it.
    if (strSheet == SUPER_PUBLIC) {
      _LoadSuperPublic(sheet);
      continue;
    }
    if (!sheet || !sheet->IsObject()) continue;
    // The dictionary is shared by all sheets, so the room asked for is what it already holds plus
    // this sheet: with 120 templates loaded and 30 in the sheet, 150.
    m_dicItemTemplateByKey.Reserve(m_dicItemTemplateByKey.Size() + sheet->Size());
    for (const auto& [strKey, node] : sheet->Members()) {
      // Keys must be unique across sheets, not just within one. Testing before the template is
      // built also keeps a refused row out of the by-kind index, which would otherwise point at a
      // destroyed object.
      if (m_dicItemTemplateByKey.Contains(strKey)) {
        LogTableError(VornaString::ITEM_TEMPLATE, strKey, "listed twice; the first row is kept");
        continue;
      }
      // A JSON null is passed on as a null pointer, so the template's constructor has one form of
      // "no record" to deal with instead of two.
      auto pTemplate = std::make_unique<BaseItemTemplate>(strKey, node && node->IsNull() ? nullptr : node);
      const BaseItemTemplate* pRaw = pTemplate.get();
      m_dicItemTemplateByKey.Add(strKey, std::move(pTemplate));
      // The template sits on the heap behind its unique_ptr, so this pointer stays valid when the
      // dictionary grows. emplace ignores later templates of the same kind, which makes table
      // order decide the one a lookup by kind returns.
      m_dicItemTemplateByType.emplace(pRaw->ITEM_TYPE(), pRaw);
    }
  }
}

void ItemTemplateManager::_LoadSuperPublic(const json::NodePtr& nodeData) {
  if (!nodeData || !nodeData->IsArray()) return;
  for (const json::NodePtr& element : nodeData->Elements()) {
    if (!element || !element->IsObject()) continue;
    stSuperUpgradeData data;
    data.RANK = VornaGlobal::GetInteger(element, "RANK");
    data.UPGRADE_TKEY = VornaGlobal::GetString(element, "UPGRADE_S_ITEM_TKEY");
    data.UPGRADE_COUNT = VornaGlobal::GetDouble(element, "UPGRADE_S_ITEM_COUNT");
    if (!m_dicSuperUpgradeData.emplace(data.RANK, data).second) {
      LogTableError(VornaString::ITEM_TEMPLATE, std::string(SUPER_PUBLIC) + " rank " + std::to_string(data.RANK),
                    "listed twice; the first row is kept");
    }
  }
}

// Finds or creates the character's table, so rows met later for the same character extend the
// existing one. Null comes back only for an empty id.
WeaponTableData* ItemTemplateManager::_AddWeaponTable(const std::string& strCharacterTID) {
  if (strCharacterTID.empty()) return nullptr;
  if (std::unique_ptr<WeaponTableData>* ppTable = m_dicWeaponTable.Find(strCharacterTID)) return ppTable->get();
  auto pTable = std::make_unique<WeaponTableData>();
  pTable->TARGET_CHARACTER_TID(strCharacterTID);
  WeaponTableData* pRaw = pTable.get();
  m_dicWeaponTable.Add(strCharacterTID, std::move(pTable));
  return pRaw;
}

void ItemTemplateManager::_LoadWeaponTable(const std::string& textAsset) {
  const json::NodePtr root = ParseTableRoot(textAsset, VornaString::WEAPON_TABLE);
  if (!root) return;
  for (const auto& [strCharacterTID, arrRow] : root->Members()) {
    if (!arrRow || !arrRow->IsArray()) continue;
    WeaponTableData* pTable = _AddWeaponTable(strCharacterTID);
    if (!pTable) continue;
    for (const json::NodePtr& row : arrRow->Elements()) {
      // A weapon another character already owns stays out of this character's table too, so it can
      // neither be equipped on this character nor become its default weapon.
      const auto itOwner = m_dicItemTargetCharTID.find(VornaGlobal::GetString(row, "ITEM_TID"));
      // Ownership goes by load order: if weapon W is filed under A and then appears under B, the
      // map holds W -> A and B's row is skipped. A repeat under the same character passes this
      // test and is left to AddWeaponData.
      if (itOwner != m_dicItemTargetCharTID.end() && itOwner->second != strCharacterTID) {
        LogTableError(
            VornaString::WEAPON_TABLE, itOwner->first,
            "weapon listed under " + strCharacterTID + " and " + itOwner->second + "; the first character keeps it");
        continue;
      }
      const std::string strItemTID = pTable->AddWeaponData(row);
      if (strItemTID.empty()) continue;
      // The owner is recorded only once AddWeaponData has answered with an id, so a row it turns
      // down does not claim the weapon and a later character can still list it.
      m_dicItemTargetCharTID.emplace(strItemTID, strCharacterTID);
    }
    // Copies the finished table into the flat index, which lets GetWeaponData find a weapon
    // without knowing its character.
    for (const auto& [strItemTID, weaponData] : pTable->DIC_WEAPON_DATA())
      m_dicWeaponData.emplace(strItemTID, weaponData);
  }
}

void ItemTemplateManager::_LoadChestPublic(const std::string& textAsset) {
  const json::NodePtr root = ParseTableRoot(textAsset, VornaString::CHEST_PUBLIC);
  if (!root) return;
  for (const auto& [strSheet, sheet] : root->Members()) {
    if (!sheet || !sheet->IsArray()) continue;
    for (const json::NodePtr& row : sheet->Elements()) {
      const std::string strName = VornaGlobal::GetString(row, "TYPE");
      const std::string strKind = VornaGlobal::GetString(row, "DATA_TYPE");
      // Rows of any other DATA_TYPE are passed over without a log entry.
      if (strKind == "INTEGER") {
        m_ChestPublicInfo.AddIntData(strName, VornaGlobal::GetInteger(row, "VALUE"));
      } else if (strKind == "STRING") {
        m_ChestPublicInfo.AddStringData(strName, VornaGlobal::GetString(row, "VALUE"));
      }
    }
  }
}

// ---- Lookups ----

const BaseItemTemplate* ItemTemplateManager::GetItemTemplate(eItemType eType) const {
  const auto it = m_dicItemTemplateByType.find(eType);
  return it == m_dicItemTemplateByType.end() ? nullptr : it->second;
}

const BaseItemTemplate* ItemTemplateManager::GetItemTemplate(std::string_view strKey) const {
  if (strKey.empty()) return nullptr;
  const std::unique_ptr<BaseItemTemplate>* ppTemplate = m_dicItemTemplateByKey.Find(strKey);
  return ppTemplate ? ppTemplate->get() : nullptr;
}

stSuperUpgradeData ItemTemplateManager::GetSuperUpgrade(int32_t nRank) const {
  const auto it = m_dicSuperUpgradeData.find(nRank);
  return it == m_dicSuperUpgradeData.end() ? stSuperUpgradeData{} : it->second;
}

// On false the caller's weaponData keeps its previous contents.
bool ItemTemplateManager::GetWeaponData(std::string_view strWeaponItemTID, stWeaponData& weaponData) const {
  const auto it = m_dicWeaponData.find(std::string(strWeaponItemTID));
  if (it == m_dicWeaponData.end()) return false;
  weaponData = it->second;
  return true;
}

const WeaponTableData* ItemTemplateManager::GetWeaponTableData(std::string_view strCharacterTID) const {
  if (strCharacterTID.empty()) return nullptr;
  const std::unique_ptr<WeaponTableData>* ppTable = m_dicWeaponTable.Find(strCharacterTID);
  return ppTable ? ppTable->get() : nullptr;
}

std::string ItemTemplateManager::GetTargetTableCharKey(const BaseItemTemplate* pItemTemplate) const {
  if (!pItemTemplate) return std::string();
  const auto it = m_dicItemTargetCharTID.find(pItemTemplate->KEY());
  return it == m_dicItemTargetCharTID.end() ? std::string() : it->second;
}

// ---- Stat tables ----

std::unique_ptr<FactorTable> ItemTemplateManager::_MakeSubSheetFactor(const BaseItemTemplate* pTemplate, int32_t nLevel,
                                                                      int32_t nSuper) const {
  // Both public factor makers rely on this test, as they pass on whatever template they found,
  // null included.
  if (!pTemplate) return nullptr;
  const std::vector<std::string>* pList = pTemplate->LIST_SUB_STAT_SHEET_NAME();
  if (!pList || pList->empty()) return nullptr;
  auto pTable = std::make_unique<FactorTable>();
  // Sheets are fetched on each call, not when templates load, so the stat sheet table has to be
  // available by the time a factor is requested.
  const StatSheetTable* pSheets = StatSheetTable::Instance();
  for (size_t i = 0; i < pList->size(); ++i) {
    const std::string& strName = (*pList)[i];
    // A missing sheet is left out; the others keep their list positions in their keys.
    if (const BaseStatSheet* pSheet = pSheets->GetStatSheet(strName))
      pTable->AddSheet(strName + std::to_string(i), pSheet);
  }
  pTable->SetChange(nLevel, 0, pTemplate->RANK(), nSuper);
  return pTable;
}

// Level and super level come from the record; its count plays no part.
std::unique_ptr<FactorTable> ItemTemplateManager::MakeHaveFactor(const ItemInstanceData* pItemInstanceData) const {
  if (!pItemInstanceData) return nullptr;
  return _MakeSubSheetFactor(pItemInstanceData->ITEM_TEMPLATE(), pItemInstanceData->ITEM_LEVEL(),
                             pItemInstanceData->SUPER_LEVEL());
}

std::unique_ptr<FactorTable> ItemTemplateManager::MakeGuildArtifactFactor(std::string_view strItemTKEY,
                                                                          int32_t nLevel) const {
  // Only the level varies here, since the super level is fixed at 0.
  return _MakeSubSheetFactor(GetItemTemplate(strItemTKEY), nLevel, 0);
}
