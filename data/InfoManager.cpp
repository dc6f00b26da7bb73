/*
 * Fills the in-memory tables from their data files and answers lookups by copying rows out.
 * InitData binds one reader to a file; the reader walks the sheets under the JSON root, skips
 * sheets of the wrong shape and hands the rows on to be filed. Keyed rows follow a first-row-wins
 * rule, whereas the automatic-mode buffs go straight into a shared factor table that has no such
 * check here. Row lookups overwrite the caller's row even on a miss, so no stale data is left in
 * it.
 */
#include "data/InfoManager.h"

#include <array>
#include <utility>

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "data/StatType.h"
#include "data/TableLog.h"

namespace {

// Serves both directions, name to switch and switch to name. A new switch needs its row here and a
// larger array count, or its table rows are dropped as unknown.
constexpr std::array<std::pair<eContentsOnOffType, std::string_view>, 6> kContentsOnOffNames{{
    {eContentsOnOffType::NONE, "NONE"},
    {eContentsOnOffType::COUPON, "COUPON"},
    {eContentsOnOffType::PET, "PET"},
    {eContentsOnOffType::SECRET, "SECRET"},
    {eContentsOnOffType::SOUL_STONE, "SOUL_STONE"},
    {eContentsOnOffType::WHEEL, "WHEEL"},
}};

}  // namespace

// The name doubles as the row key in "SPEED_INFO", so changing a text here breaks the lookup by
// enumerator. A value outside the enumeration gives an empty name, which finds no row because
// _AddSpeedInfo refuses empty keys.
std::string_view GetSpeedInfoKeyName(eSpeedInfoKey eKey) {
  switch (eKey) {
    case eSpeedInfoKey::DOUBLE:
      return "DOUBLE";
    case eSpeedInfoKey::TRIPLE:
      return "TRIPLE";
  }
  return {};
}

// As with the speed names, these texts must equal the row keys, here those of "AUTO_INFO".
std::string_view GetAutoInfoKeyName(eAutoInfoKey eKey) {
  switch (eKey) {
    case eAutoInfoKey::DAY:
      return "DAY";
    case eAutoInfoKey::WEEK:
      return "WEEK";
  }
  return {};
}

std::string_view GetContentsOnOffTypeName(eContentsOnOffType eType) {
  for (const auto& [eEntry, strName] : kContentsOnOffNames) {
    if (eEntry == eType) return strName;
  }
  return {};
}

// On failure the caller's variable is not touched, so a default set beforehand survives.
bool TryParseContentsOnOffType(std::string_view strName, eContentsOnOffType& eType) {
  for (const auto& [eEntry, strEntry] : kContentsOnOffNames) {
    if (strEntry == strName) {
      eType = eEntry;
      return true;
    }
  }
  return false;
}

// ---- stContentOnOff ----

void stContentOnOff::Parse(const json::NodePtr& dicData) {
  if (!dicData || !dicData->IsObject()) return;
  eContentsOnOffType eType = eContentsOnOffType::NONE;
  // Both fields are written only after the name is recognised. A row with an unknown name
  // therefore keeps the type NONE, which _LoadContentsOnOff uses as its sign to skip it.
  if (!TryParseContentsOnOffType(VornaGlobal::GetString(dicData, "TYPE"), eType)) return;
  TYPE = eType;
  ENABLED = VornaGlobal::GetInteger(dicData, "ENABLED");
}

// ---- Loading ----

void InfoManager::InitData() {
  // The five loads do not depend on one another, as no reader looks at another table's rows.
  LoadDataFile(VornaString::SPEED_INFO, DataFileLoaderFunc::Bind(this, &InfoManager::_LoadSpeedInfo));
  LoadDataFile(VornaString::UI_TOP_CONTENTS, DataFileLoaderFunc::Bind(this, &InfoManager::_LoadUITopContents));
  LoadDataFile(VornaString::USER_INFO, DataFileLoaderFunc::Bind(this, &InfoManager::_LoadUserInfo));
  LoadDataFile(VornaString::AUTO_INFO, DataFileLoaderFunc::Bind(this, &InfoManager::_LoadAutoInfo));
  LoadDataFile(VornaString::CONTENTS_ON_OFF, DataFileLoaderFunc::Bind(this, &InfoManager::_LoadContentsOnOff));
}

void InfoManager::_LoadSpeedInfo(const std::string& textAsset) {
  const json::NodePtr root = ParseTableRoot(textAsset, VornaString::SPEED_INFO);
  if (!root) return;
  for (const auto& [strSheet, sheet] : root->Members()) {
    // Rows of this table are the members of an object, with the member name as row key, so a sheet
    // that is an array is passed over. The sheet name plays no part: a key that appears in two
    // sheets counts as listed twice.
    if (!sheet || !sheet->IsObject()) continue;
    for (const auto& [strKey, node] : sheet->Members()) _AddSpeedInfo(strKey, node);
  }
}

void InfoManager::_AddSpeedInfo(const std::string& strKey, const json::NodePtr& nodeData) {
  if (strKey.empty()) return;
  if (m_dicSpeedInfo.contains(strKey)) {
    LogTableError(VornaString::SPEED_INFO, strKey, "listed twice; the first row is kept");
    return;
  }
  stSpeedInfo info;
  info.KEY = strKey;
  info.TITLE = VornaGlobal::GetString(nodeData, "TITLE");
  info.DESC = VornaGlobal::GetString(nodeData, "DESC");
  info.COST_TYPE = VornaGlobal::GetInteger(nodeData, VornaString::COST_TYPE);
  info.COST_ITEM_TKEY = VornaGlobal::GetString(nodeData, VornaString::COST_ITEM_TKEY);
  info.COST_ITEM_COUNT = VornaGlobal::GetDouble(nodeData, VornaString::COST_ITEM_COUNT);
  info.SPEED = VornaGlobal::GetFloat(nodeData, "SPEED");
  info.MINUTE = VornaGlobal::GetInteger(nodeData, "MINUTE");
  info.ICON = VornaGlobal::GetString(nodeData, "ICON");
  if (const json::NodePtr arrPackage = VornaGlobal::GetArray(nodeData, "PACKAGE")) {
    for (const json::NodePtr& element : arrPackage->Elements()) {
      // A null element becomes an empty text instead of being left out, because the position tells
      // the shorter package from the longer one. With [null, "B"], "B" stays second.
      info.LIST_SPEED_PACKAGE.push_back(element ? element->AsString() : std::string());
    }
  }
  m_dicSpeedInfo.emplace(strKey, std::move(info));
}

void InfoManager::_LoadUITopContents(const std::string& textAsset) {
  const json::NodePtr root = ParseTableRoot(textAsset, VornaString::UI_TOP_CONTENTS);
  if (!root) return;
  for (const auto& [strSheet, sheet] : root->Members()) {
    if (!sheet || !sheet->IsArray()) continue;
    for (const json::NodePtr& element : sheet->Elements()) _AddTopContents(element);
  }
}

// The rows are array elements, so the key comes from a field of the row and not from a member
// name. Several JSON names differ from the fields they fill, such as "TITLE_NAME" for TITLE and
// the "WEALTH_" names for the four slots.
void InfoManager::_AddTopContents(const json::NodePtr& nodeData) {
  if (!nodeData || nodeData->IsNull()) return;
  stTopContents contents;
  // The empty text is a valid contents key.
  contents.CONTENTS_TYPE = VornaGlobal::GetString(nodeData, VornaString::CONTENTS_TYPE);
  if (m_dicTopContents.Contains(contents.CONTENTS_TYPE)) {
    LogTableError(VornaString::UI_TOP_CONTENTS, contents.CONTENTS_TYPE, "listed twice; the first row is kept");
    return;
  }
  contents.BACK_MODE = VornaGlobal::GetInteger(nodeData, "BACK_MODE");
  contents.TITLE = VornaGlobal::GetString(nodeData, "TITLE_NAME");
  contents.ICON = VornaGlobal::GetString(nodeData, "ICON");
  contents.ITEM_TKEY_1 = VornaGlobal::GetString(nodeData, "WEALTH_ITEM_TKEY_1");
  contents.ITEM_TKEY_2 = VornaGlobal::GetString(nodeData, "WEALTH_ITEM_TKEY_2");
  contents.ITEM_TKEY_3 = VornaGlobal::GetString(nodeData, "WEALTH_ITEM_TKEY_3");
  contents.ITEM_TKEY_4 = VornaGlobal::GetString(nodeData, "WEALTH_ITEM_TKEY_4");
  contents.ITEM_EVENT_1 = VornaGlobal::GetString(nodeData, "WEALTH_BUTTON_EVENT_1");
  contents.ITEM_EVENT_2 = VornaGlobal::GetString(nodeData, "WEALTH_BUTTON_EVENT_2");
  contents.ITEM_EVENT_3 = VornaGlobal::GetString(nodeData, "WEALTH_BUTTON_EVENT_3");
  contents.ITEM_EVENT_4 = VornaGlobal::GetString(nodeData, "WEALTH_BUTTON_EVENT_4");
  // The key is copied out first, because the row that holds it is moved in the same call.
  std::string strKey = contents.CONTENTS_TYPE;
  m_dicTopContents.Add(std::move(strKey), std::move(contents));
}

void InfoManager::_LoadUserInfo(const std::string& textAsset) {
  const json::NodePtr root = ParseTableRoot(textAsset, VornaString::USER_INFO);
  if (!root) return;
  for (const auto& [strSheet, sheet] : root->Members()) {
    if (!sheet || !sheet->IsArray()) continue;
    // This sheet holds a price and no rules, so it is handled apart and must not reach
    // _AddUserInfo. Array sheets of any other name are read as rule rows.
    if (strSheet == VornaString::USER_NICKNAME_COST) {
      // Only the first row is the price; an empty sheet leaves the price as it was.
      if (sheet->Size() == 0) continue;
      const json::NodePtr first = sheet->At(0);
      m_NickNameCost = stUserNickNameCost{};
      m_NickNameCost.FREE_COUNT = VornaGlobal::GetInteger(first, "FREE_COUNT");
      m_NickNameCost.REQUIRE_ITEM_TKEY = VornaGlobal::GetString(first, "REQUIRE_ITEM_TKEY");
      m_NickNameCost.REQUIRE_ITEM_COUNT = VornaGlobal::GetDouble(first, "REQUIRE_ITEM_COUNT");
      continue;
    }
    for (const json::NodePtr& element : sheet->Elements()) {
      if (element && !element->IsNull()) _AddUserInfo(element);
    }
  }
}

void InfoManager::_AddUserInfo(const json::NodePtr& nodeData) {
  stInfoData info;
  // A row whose kind is unknown is dropped without a log line. Names are case-sensitive: "MAX"
  // sets the maximum rule, while "max" is not recognised and gives NONE, which freezes the value
  // after its first report.
  if (!TryParseInfoDataType(VornaGlobal::GetString(nodeData, "DATA_TYPE"), info.DATA_TYPE)) return;
  // A rule that names no value type leaves the value unchanged after it is made.
  if (!TryParseInfoValueType(VornaGlobal::GetString(nodeData, "VALUE_TYPE"), info.VALUE_TYPE)) {
    info.VALUE_TYPE = eInfoValueType::NONE;
  }
  info.GROUP = VornaGlobal::GetInteger(nodeData, "GROUP");
  // The result of emplace tells whether the row was filed; a kind already present keeps its
  // earlier rule.
  if (!m_dicInfoData.emplace(info.DATA_TYPE, info).second) {
    LogTableError(VornaString::USER_INFO, GetInfoDataTypeName(info.DATA_TYPE), "listed twice; the first row is kept");
  }
}

void InfoManager::_LoadAutoInfo(const std::string& textAsset) {
  const json::NodePtr root = ParseTableRoot(textAsset, VornaString::AUTO_INFO);
  if (!root) return;
  for (const auto& [strSheet, sheet] : root->Members()) {
    if (!sheet) continue;
    // The two sheets differ in shape as well as in purpose: products are an object keyed by row
    // name, buffs an array. A sheet must match in both name and shape to be read.
    if (strSheet == "AUTO_INFO" && sheet->IsObject()) {
      for (const auto& [strKey, node] : sheet->Members()) _AddAutoInfo(strKey, node);
    } else if (strSheet == "AUTO_BUFF" && sheet->IsArray()) {
      for (const json::NodePtr& element : sheet->Elements()) {
        if (element && !element->IsNull()) _AddAutoBuff(element, m_AutoFactorTable);
      }
    }
  }
}

// Mirrors _AddSpeedInfo, with the length given in days.
void InfoManager::_AddAutoInfo(const std::string& strKey, const json::NodePtr& nodeData) {
  if (strKey.empty()) return;
  if (m_dicAutoinfo.contains(strKey)) {
    LogTableError(VornaString::AUTO_INFO, strKey, "listed twice; the first row is kept");
    return;
  }
  stAutoInfo info;
  info.KEY = strKey;
  info.TITLE = VornaGlobal::GetString(nodeData, "TITLE");
  info.DESC = VornaGlobal::GetString(nodeData, "DESC");
  info.COST_TYPE = VornaGlobal::GetInteger(nodeData, VornaString::COST_TYPE);
  info.COST_ITEM_TKEY = VornaGlobal::GetString(nodeData, VornaString::COST_ITEM_TKEY);
  info.COST_ITEM_COUNT = VornaGlobal::GetDouble(nodeData, VornaString::COST_ITEM_COUNT);
  info.DAYS = VornaGlobal::GetInteger(nodeData, "DAYS");
  m_dicAutoinfo.emplace(strKey, std::move(info));
}

// Buff rows have no key and are not checked for repeats; two rows naming the same stat both reach
// the factor table. Reading the same text twice would therefore pass its buffs twice, unlike the
// keyed rows, so this table should be loaded once. A row with an unknown stat name is dropped.
void InfoManager::_AddAutoBuff(const json::NodePtr& nodeData, FactorTable& factorTable) {
  eStatType eStat{};
  if (!TryParseStatType(VornaGlobal::GetString(nodeData, "STAT_NAME"), eStat)) return;
  factorTable.IncreaseData(eStat, VornaGlobal::GetDouble(nodeData, "STAT_VALUE"), eStatFormulaType::PLUS, 0);
}

void InfoManager::_LoadContentsOnOff(const std::string& textAsset) {
  const json::NodePtr root = ParseTableRoot(textAsset, VornaString::CONTENTS_ON_OFF);
  if (!root) return;
  for (const auto& [strSheet, sheet] : root->Members()) {
    if (!sheet || !sheet->IsArray()) continue;
    for (const json::NodePtr& element : sheet->Elements()) {
      // A new row is made for each element, so a failed Parse cannot inherit the switch before it.
      // Null elements need no check here, since Parse returns early on them.
      stContentOnOff contents;
      contents.Parse(element);
      if (contents.TYPE == eContentsOnOffType::NONE) continue;
      if (!m_dicContensOnOff.emplace(contents.TYPE, contents).second) {
        LogTableError(VornaString::CONTENTS_ON_OFF, GetContentsOnOffTypeName(contents.TYPE),
                      "listed twice; the first row is kept");
      }
    }
  }
}

// ---- Lookups ----

bool InfoManager::GetInfoData(eInfoDataType eDataType, stInfoData& infoData) const {
  const auto it = m_dicInfoData.find(eDataType);
  if (it == m_dicInfoData.end()) {
    infoData = stInfoData{};
    return false;
  }
  infoData = it->second;
  return true;
}

bool InfoManager::GetDefaultSpeedInfo(stSpeedInfo& speedInfo) const {
  return GetSpeedInfo(DEFAULT_SPEED_KEY, speedInfo);
}

namespace {

// The row of that key into out, or an empty row and false.
template <class Map, class Row>
bool CopyRow(const Map& dicRows, std::string_view strKey, Row& out) {
  // The maps are keyed by std::string and their plain find takes no string_view, hence the
  // temporary string.
  const auto it = dicRows.find(std::string(strKey));
  out = it == dicRows.end() ? Row{} : it->second;
  return it != dicRows.end();
}

}  // namespace

bool InfoManager::GetSpeedInfo(std::string_view strKey, stSpeedInfo& speedInfo) const {
  return CopyRow(m_dicSpeedInfo, strKey, speedInfo);
}

bool InfoManager::GetSpeedInfo(eSpeedInfoKey eKey, stSpeedInfo& speedInfo) const {
  return GetSpeedInfo(GetSpeedInfoKeyName(eKey), speedInfo);
}

bool InfoManager::GetAutoInfo(std::string_view strKey, stAutoInfo& autoInfo) const {
  return CopyRow(m_dicAutoinfo, strKey, autoInfo);
}

bool InfoManager::GetAutoInfo(eAutoInfoKey eKey, stAutoInfo& autoInfo) const {
  return GetAutoInfo(GetAutoInfoKeyName(eKey), autoInfo);
}

bool InfoManager::GetTopContents(std::string_view strKey, stTopContents& topContents) const {
  const stTopContents* pContents = m_dicTopContents.Find(strKey);
  if (!pContents) {
    topContents = stTopContents{};
    return false;
  }
  topContents = *pContents;
  return true;
}

bool InfoManager::GetDefaultTopContents(stTopContents& topContents) const {
  if (m_dicTopContents.Empty()) {
    topContents = stTopContents{};
    return false;
  }
  // Relies on the ordered container: begin() is the first row that was filed, not the smallest
  // key.
  topContents = m_dicTopContents.begin()->second;
  return true;
}

// Presence and state are separate questions. A row with ENABLED 0 is valid but off, one with 1 is
// valid and on, and a switch without a row is neither.
bool InfoManager::IsValidContents(eContentsOnOffType eType) const { return m_dicContensOnOff.contains(eType); }

bool InfoManager::IsContentsOn(eContentsOnOffType eType) const {
  const auto it = m_dicContensOnOff.find(eType);
  return it != m_dicContensOnOff.end() && it->second.ENABLED > 0;
}
