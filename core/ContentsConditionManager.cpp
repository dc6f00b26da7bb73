/*
 * Turns the condition table into rows and answers from them what is open to a user, which hint
 * comes next and which hero can be had. InitData fetches the text, _LoadContentsCondition walks
 * its sheets, and _AddContentsCondition stores each row that ContentsConditionData can read. One
 * list owns the rows; the maps by type and by hint priority only point into it. The queries
 * combine those maps with answers from the registered ContentsConditionSource, which is asked anew
 * at each call, so no per-user result is stored here.
 */
#include "core/ContentsConditionManager.h"

#include <array>
#include <utility>

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "platform/engine/Log.h"

namespace {

// Serves both directions of the name lookup, so a new enumerator needs an entry here or its rows
// are skipped. The size must grow with it: too small does not compile, while too large leaves a
// filler pair of value 0 and an empty name, and an empty CONDITION_TYPE would then read as WRAITH.
constexpr std::array<std::pair<eContentsConditionType, std::string_view>, 19> kContentsConditionNames{{
    {eContentsConditionType::WRAITH, "WRAITH"},
    {eContentsConditionType::ALTAR, "ALTAR"},
    {eContentsConditionType::TOMB, "TOMB"},
    {eContentsConditionType::SHOP, "SHOP"},
    {eContentsConditionType::CHARACTER_GET, "CHARACTER_GET"},
    {eContentsConditionType::ARTIFACT, "ARTIFACT"},
    {eContentsConditionType::HINT_MESSAGE, "HINT_MESSAGE"},
    {eContentsConditionType::ECO, "ECO"},
    {eContentsConditionType::GUILD, "GUILD"},
    {eContentsConditionType::GUILD_FOUND, "GUILD_FOUND"},
    {eContentsConditionType::REFINERY, "REFINERY"},
    {eContentsConditionType::ALTAR_2, "ALTAR_2"},
    {eContentsConditionType::ALTAR_3, "ALTAR_3"},
    {eContentsConditionType::PVP, "PVP"},
    {eContentsConditionType::EXCHANGE, "EXCHANGE"},
    {eContentsConditionType::DAILY_DUNGEON, "DAILY_DUNGEON"},
    {eContentsConditionType::BATTLE_SOUL, "BATTLE_SOUL"},
    {eContentsConditionType::INCUBATOR, "INCUBATOR"},
    {eContentsConditionType::REFERRAL, "REFERRAL"},
}};

void LogTableProblem(const std::string& strProblem) {
  engine::Log(std::string("Data table ") + VornaString::CONTENTS_CONDITION + ": " + strProblem);
}

}  // namespace

// The view points at a string literal and stays valid; a value outside the table gives an empty
// view.
std::string_view GetContentsConditionTypeName(eContentsConditionType eType) {
  for (const auto& [eValue, strName] : kContentsConditionNames) {
    if (eValue == eType) return strName;
  }
  return {};
}

// On failure eType keeps the value the caller gave it.
bool TryParseContentsConditionType(std::string_view strName, eContentsConditionType& eType) {
  for (const auto& [eValue, strValueName] : kContentsConditionNames) {
    if (strValueName == strName) {
      eType = eValue;
      return true;
    }
  }
  return false;
}

// ---- ContentsConditionData ----

bool ContentsConditionData::LoadData(const json::NodePtr& nodeData) {
  if (!nodeData || !nodeData->IsObject()) return false;
  eContentsConditionType eType = eContentsConditionType::WRAITH;
  // The type is settled before any member is written, so a refused row leaves the object as it
  // was.
  if (!TryParseContentsConditionType(VornaGlobal::GetString(nodeData, VornaString::CONDITION_TYPE), eType)) {
    return false;
  }
  m_eContentsConditionType = eType;
  m_strMissionConditionKey = VornaGlobal::GetString(nodeData, VornaString::MISSION_CONDITION_KEY);
  m_strTemplateKey = VornaGlobal::GetString(nodeData, VornaString::TEMPLATE_KEY);
  m_strDesc = VornaGlobal::GetString(nodeData, VornaString::CONDITION_DESC);
  m_strHint = VornaGlobal::GetString(nodeData, VornaString::HINT);
  m_nHintPriority = VornaGlobal::GetInteger(nodeData, VornaString::HINT_PRIORITY);
  m_strLinkPackageName = VornaGlobal::GetString(nodeData, VornaString::SHOP_TKEY);
  m_strPurchaseItemTKey = VornaGlobal::GetString(nodeData, VornaString::PURCHASE_ITEM_TKEY);
  m_dPurchaseItemCount = VornaGlobal::GetDouble(nodeData, VornaString::PURCHASE_ITEM_COST);
  return true;
}

// ---- ContentsConditionManager ----

void ContentsConditionManager::InitData() {
  // The callback runs inside this call, so the game data must be loaded before the manager is
  // made. With an absent or empty table it does not run at all, and with no rows every check
  // passes.
  LoadDataFile(VornaString::CONTENTS_CONDITION,
               DataFileLoaderFunc::Bind(this, &ContentsConditionManager::_LoadContentsCondition));
}

void ContentsConditionManager::_LoadContentsCondition(const std::string& strText) {
  const json::stParseResult parsed = json::Parse(strText);
  if (!parsed.Ok() || !parsed.m_Node->IsObject()) {
    LogTableProblem("not a JSON object of sheets; nothing read");
    return;
  }
  // Sheets only group rows: all of them feed the same lists, so table order means sheet after
  // sheet, then row after row. A bad sheet costs only its own rows.
  for (const auto& [strSheet, sheet] : parsed.m_Node->Members()) {
    if (!sheet || !sheet->IsArray()) {
      LogTableProblem("sheet " + strSheet + " is not an array of rows; skipped");
      continue;
    }
    for (const json::NodePtr& row : sheet->Elements()) _AddContentsCondition(row);
  }
}

void ContentsConditionManager::_AddContentsCondition(const json::NodePtr& nodeData) {
  auto pCondition = std::make_unique<ContentsConditionData>();
  if (!pCondition->LoadData(nodeData)) {
    // A gate left out stays open, so the skipped row is worth a line in the log.
    LogTableProblem("a row without a known CONDITION_TYPE was skipped");
    return;
  }
  // Taken before the move empties pCondition. The pointer stays good when the list grows, because
  // the vector moves its unique_ptrs and not the rows they own.
  const ContentsConditionData* pRow = pCondition.get();
  m_listContentsCondition.push_back(std::move(pCondition));
  m_dicContentsCondition[pRow->CONTENTS_CONDITION_TYPE()].push_back(pRow);
  // The map sorts its keys upwards, so priorities 20, 10 and 15 are visited as 10, 15, 20, and
  // rows of equal priority keep table order.
  if (pRow->HINT_PRIORITY() != 0) m_dicPriorityCondition[pRow->HINT_PRIORITY()].push_back(pRow);
}

// A list comes into being with its first row, so a non-null result holds at least one. It belongs
// to the manager and must not outlive it.
const std::vector<const ContentsConditionData*>* ContentsConditionManager::GetContentsConditionList(
    eContentsConditionType eType) const {
  const auto it = m_dicContentsCondition.find(eType);
  return it == m_dicContentsCondition.end() ? nullptr : &it->second;
}

bool ContentsConditionManager::_IsConditionComplete(const ContentsConditionData& condition, const UserData& user) {
  // A gate without a condition, or with no mission system to ask, never closes its contents.
  if (condition.MISSION_CONDITION_KEY().empty()) return true;
  const IContentsConditionSource* pSource = ContentsConditionSource::Get();
  return !pSource || pSource->IsMissionConditionComplete(condition.MISSION_CONDITION_KEY(), 0, user);
}

// With no source registered this says false while _IsConditionComplete says true, so
// ContentsCharacterGetCheck then names the first row that has a template key.
bool ContentsConditionManager::_HasCharacter(const UserData& user, const std::string& strTemplateKey) {
  const IContentsConditionSource* pSource = ContentsConditionSource::Get();
  return pSource && pSource->HasCharacter(user, strTemplateKey);
}

bool ContentsConditionManager::ContentsConditionCheck(eContentsConditionType eType, const UserData* pUser,
                                                      const ContentsConditionData*& pCondition) const {
  // Cleared first, so a caller that gets true also gets null and never a row from an earlier
  // check.
  pCondition = nullptr;
  // Before login nothing is gated: the screens shown then must all work.
  if (!pUser) return true;
  const auto* pList = GetContentsConditionList(eType);
  if (!pList) return true;
  for (const ContentsConditionData* pRow : *pList) {
    // All rows of a type must hold: with the first complete and the second and third not, the
    // second is reported.
    if (!_IsConditionComplete(*pRow, *pUser)) {
      pCondition = pRow;
      return false;
    }
  }
  return true;
}

bool ContentsConditionManager::ContentsConditionCheck(eContentsConditionType eType, const UserData* pUser) const {
  const ContentsConditionData* pCondition = nullptr;
  return ContentsConditionCheck(eType, pUser, pCondition);
}

const ContentsConditionData* ContentsConditionManager::ContentsPriorityGetData(const UserData* pUser) const {
  // Without CHARACTER_GET rows the hints of other types are not considered either.
  if (!GetContentsConditionList(eContentsConditionType::CHARACTER_GET) || !pUser) return nullptr;
  for (const auto& [nPriority, listRow] : m_dicPriorityCondition) {
    for (const ContentsConditionData* pRow : listRow) {
      // An owned hero settles its hint even if its mission condition is still incomplete. If
      // priority 10 is an owned hero, 20 a complete condition and 30 an incomplete one, the row of
      // 30 is returned.
      if (pRow->CONTENTS_CONDITION_TYPE() == eContentsConditionType::CHARACTER_GET &&
          _HasCharacter(*pUser, pRow->TEMPLATE_KEY())) {
        continue;
      }
      if (_IsConditionComplete(*pRow, *pUser)) continue;
      return pRow;
    }
  }
  return nullptr;
}

const ContentsConditionData* ContentsConditionManager::ContentsCharacterGetData(
    const std::string& strTemplateKey) const {
  const auto* pList = GetContentsConditionList(eContentsConditionType::CHARACTER_GET);
  if (!pList) return nullptr;
  for (const ContentsConditionData* pRow : *pList) {
    // The check for an empty key keeps a search for "" from matching a row that names no hero.
    if (!pRow->TEMPLATE_KEY().empty() && pRow->TEMPLATE_KEY() == strTemplateKey) return pRow;
  }
  return nullptr;
}

std::string ContentsConditionManager::ContentsCharacterGetCheck(const UserData* pUser) const {
  const auto* pList = GetContentsConditionList(eContentsConditionType::CHARACTER_GET);
  if (!pUser || !pList) return {};
  for (const ContentsConditionData* pRow : *pList) {
    // A closed row does not end the search: with the first hero owned, the second closed and the
    // third complete, the third is returned. One complete row is enough for a hero listed twice,
    // whereas ContentsConditionCheck needs them all.
    if (pRow->TEMPLATE_KEY().empty() || _HasCharacter(*pUser, pRow->TEMPLATE_KEY())) continue;
    if (_IsConditionComplete(*pRow, *pUser)) return pRow->TEMPLATE_KEY();
  }
  return {};
}
