/*
 * Owns the characters of the battle and the tables they are built from, and keeps their stats
 * current. Table files fill the dictionaries first; AddCharacter then builds a character from its
 * template, registers it and marks its side's stat table. Marked tables are rebuilt only when
 * GetTeamStat reads them, and that rebuild also refreshes the members. Item, set and guild bonuses
 * are attached to characters as named tables, replaced by removing the name and adding it again.
 * Simulations run on copies, so asking about another storage leaves the live characters alone.
 * Lookups and enemy searches walk the registry in order of registration.
 */
#include "battle/CharacterManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/BattleHost.h"
#include "battle/SkillInstanceManager.h"
#include "battle/SkillManager.h"
#include "core/VornaString.h"
#include "core/VornaTimeManager.h"
#include "data/BaseItemTemplate.h"
#include "data/CharacterInstanceData.h"
#include "data/ItemInstanceData.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/StatSheetTable.h"
#include "data/TableLog.h"
#include "data/UserManager.h"
#include "data/WeaponTableData.h"
#include "platform/assets/Assets.h"
#include "platform/assets/DataAsset.h"
#include "platform/common/DateTime.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/json/Json.h"

namespace {

// Halves to even; a sum out of int range (damaged data) saturates instead of overflowing.
int32_t RoundToLevel(double dValue) {
  // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
  const double dRounded = std::nearbyint(dValue);
  // Written as a negated comparison so that NaN, for which every comparison is false, also ends
  // here and never reaches the cast.
  if (!(dRounded > -2147483648.0)) return std::numeric_limits<int32_t>::min();
  if (dRounded >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(dRounded);
}

// These names and prefixes are the keys of the item tables on a character. Adding and removing
// must build the same key, or an old bonus stays beside the new one.
const std::string EQUIP_WEAPON = "EQUIP_WEAPON";
constexpr std::string_view SKILL_CLIENT_BUNDLE = "skill_client";
const std::string SET_STAT = "SET_STAT";
const std::string HAVE_PREFIX = "HAVE_";
const std::string GUILD_PREFIX = "GUILD_";

}  // namespace

void CharacterManager::InitData() {
  LoadDataFile(VornaString::CHARACTER_TEMPLATE,
               DataFileLoaderFunc::Bind(this, &CharacterManager::_LoadCharacterTemplate));
  LoadDataFile(VornaString::CHARACTER_INFO_TABLE,
               DataFileLoaderFunc::Bind(this, &CharacterManager::_LoadCharacterInfoTable));
  LoadDataFile(VornaString::CHARACTER_SOUL_TABLE,
               DataFileLoaderFunc::Bind(this, &CharacterManager::_LoadCharacterSoulTable));
  // Started once, even if InitData runs again; a second routine would poll the same loads twice as
  // often.
  if (!m_updateCharacter) m_updateCharacter = StartRoutine(UpdateCharacter());
}

void CharacterManager::_AddCharEffectLoad(const std::string& strName,
                                          std::shared_ptr<assets::AsyncOperation> operation) {
  // A name already loaded or in flight is dropped here, so each name has at most one pending
  // operation.
  if (!operation || IsCharEffectLoaded(strName) || IsCharEffectLoading(strName)) return;
  m_dicCharEffectLoad.emplace(strName, std::move(operation));
}

engine::Routine CharacterManager::UpdateCharacter() {
  while (true) {
    // Waits in real time, so effect loads are still collected when the game's time scale is
    // changed.
    co_await engine::WaitRealSeconds{kCharEffectPollSeconds};
    _UpdateCharEffectLoad();
  }
}

// Collects the finished loads and leaves the others for the next poll. A finished load leaves the
// pending map whether or not it delivered a set.
void CharacterManager::_UpdateCharEffectLoad() {
  if (m_dicCharEffectLoad.empty()) return;
  for (auto it = m_dicCharEffectLoad.begin(); it != m_dicCharEffectLoad.end();) {
    if (!it->second->IsDone()) {
      ++it;
      continue;
    }
    if (assets::AssetBundle* pBundle = it->second->Bundle()) {
      if (const json::NodePtr node = assets::LoadDataAsset(*pBundle, it->first)) {
        auto pSet = std::make_unique<CharacterEffectDataSet>(node);
        // The key is copied out first: the call below also moves pSet, and the order in which its
        // arguments are evaluated is not fixed, so reading the key through pSet there could meet
        // an empty pointer. The set is stored under the key it names itself, while the loading and
        // loaded marks use the asset name.
        const std::string strKey = pSet->m_CharacterTemplateKey;
        SetLoadedCharEffectData(strKey, std::move(pSet));
      }
    }
    // Marked even when the bundle or the asset was missing, so a failed load is not tried again.
    // It must come before the erase, which destroys the string that it->first refers to.
    m_setLoadedCharEffect.insert(it->first);
    it = m_dicCharEffectLoad.erase(it);
    // The bundle's count drops; other loads from it (skill client data) keep what they hold.
    if (assets::AssetBundle* pSkillClient = assets::AssetBundleManager::GetLoadedBundle(SKILL_CLIENT_BUNDLE))
      pSkillClient->Release();
  }
}

// Only starts the load; the set becomes visible through GetLoadedCharEffectData after a later poll
// has collected it.
void CharacterManager::LoadCharacterEffectData(std::string_view strTemplateKey) {
  // A key looked up once is not looked up again: most characters (the dark mage, GodG, the
  // monsters) have no effect set by design, and each new lookup would log the miss again.
  if (strTemplateKey.empty() || IsCharEffectLoading(strTemplateKey) || IsCharEffectLoaded(strTemplateKey) ||
      GetLoadedCharEffectData(strTemplateKey))
    return;
  // Nor is a set the loaded bundle does not list.
  if (const assets::AssetBundle* pBundle = assets::AssetBundleManager::GetLoadedBundle(SKILL_CLIENT_BUNDLE);
      pBundle && !pBundle->Contains(strTemplateKey)) {
    // Marked as loaded without any data: later requests return at once and the lookup keeps giving
    // null.
    m_setLoadedCharEffect.emplace(strTemplateKey);
    return;
  }
  // Also reached when the bundle is not loaded yet, since its contents cannot be checked before
  // then.
  _AddCharEffectLoad(std::string(strTemplateKey),
                     assets::AssetBundleManager::LoadAssetAsync(SKILL_CLIENT_BUNDLE, strTemplateKey));
}

// Null covers three cases alike: still loading, load failed and no set for this key. Callers have
// to be able to go on without one.
const CharacterEffectDataSet* CharacterManager::GetLoadedCharEffectData(std::string_view strTemplateKey) const {
  const auto it = m_dicCharEffectData.find(strTemplateKey);
  return it != m_dicCharEffectData.end() ? it->second.get() : nullptr;
}

void CharacterManager::SetLoadedCharEffectData(std::string_view strTemplateKey,
                                               std::unique_ptr<CharacterEffectDataSet> pSet) {
  // The first set for a key stays, so pointers given out earlier remain valid; a later one is
  // destroyed along with the argument.
  if (strTemplateKey.empty() || !pSet || m_dicCharEffectData.count(strTemplateKey)) return;
  m_dicCharEffectData.emplace(std::string(strTemplateKey), std::move(pSet));
}

// Flattens the sheets of the file into one dictionary. A template key must therefore be unique
// across sheets, not just inside its own.
void CharacterManager::_LoadCharacterTemplate(const std::string& strText) {
  constexpr std::string_view strTable = VornaString::CHARACTER_TEMPLATE;
  const json::NodePtr root = ParseTableRoot(strText, strTable);
  if (!root) return;
  for (const auto& [strSheet, sheet] : root->Members()) {
    if (!sheet->IsObject()) {
      LogTableError(strTable, strSheet, "sheet is not an object; skipped");
      continue;
    }
    // Room for this sheet on top of the earlier ones; skipped rows only leave some of it unused.
    m_dicTemplateData.Reserve(m_dicTemplateData.Size() + sheet->Size());
    for (const auto& [strKey, node] : sheet->Members()) {
      if (!node->IsObject()) {
        LogTableError(strTable, strKey, "template is not an object; skipped");
        continue;
      }
      // Tested before the template is built, so the hero list below cannot receive a pointer to a
      // template that is then thrown away.
      if (m_dicTemplateData.Contains(strKey)) {
        LogTableError(strTable, strKey, "listed twice; the first row is kept");
        continue;
      }
      auto pTemplate = std::make_unique<CharacterTemplateData>(strKey, node);
      // The list holds plain pointers. They stay valid after the move, because moving the
      // unique_ptr does not move the template it owns.
      if (IsHeroType(pTemplate->CHARACTER_TYPE())) m_listDarkmageDeathTemplateData.push_back(pTemplate.get());
      m_dicTemplateData.Add(strKey, std::move(pTemplate));
    }
  }
}

namespace {

// Both per-character tables are objects of character key -> array of rows.
template <class Table, class Dictionary, class Fill>
void LoadRowsByCharacter(const std::string& strText, std::string_view strTable, Dictionary& dic, Fill fnFill) {
  const json::NodePtr root = ParseTableRoot(strText, strTable);
  if (!root) return;
  for (const auto& [strKey, rows] : root->Members()) {
    if (!rows->IsArray()) {
      LogTableError(strTable, strKey, "rows are not an array; skipped");
      continue;
    }
    // An existing table is never replaced, so pointers handed out by the getters survive a
    // repeated key or a second load.
    if (dic.Contains(strKey)) {
      LogTableError(strTable, strKey, "listed twice; the first row is kept");
      continue;
    }
    auto pTable = std::make_unique<Table>();
    // Filled before it is added, so the dictionary does not hold a table that is still empty.
    fnFill(*pTable, strKey, rows);
    dic.Add(strKey, std::move(pTable));
  }
}

}  // namespace

void CharacterManager::_LoadCharacterInfoTable(const std::string& strText) {
  LoadRowsByCharacter<CharacterInfoTable>(strText, VornaString::CHARACTER_INFO_TABLE, m_dicCharacterInfoTable,
                                          [](CharacterInfoTable& table, const std::string& strKey,
                                             const json::NodePtr& rows) { table.Parse(strKey, rows); });
}

void CharacterManager::_LoadCharacterSoulTable(const std::string& strText) {
  LoadRowsByCharacter<CharacterSoulTable>(strText, VornaString::CHARACTER_SOUL_TABLE, m_dicCharacterSoulTable,
                                          [](CharacterSoulTable& table, const std::string& strKey,
                                             const json::NodePtr& rows) { table.LoadData(strKey, rows); });
}

// The result belongs to the manager. An empty or unknown key gives null, which AddCharacter uses
// to refuse a character.
const CharacterTemplateData* CharacterManager::GetTemplate(std::string_view strTemplateKey) const {
  if (strTemplateKey.empty()) return nullptr;
  const auto* ppTemplate = m_dicTemplateData.Find(strTemplateKey);
  return ppTemplate ? ppTemplate->get() : nullptr;
}

// Looks only at the templates of hero type gathered while loading. If several share the type, the
// first in file order is returned.
const CharacterTemplateData* CharacterManager::GetDarkmageOrDeathTemplate(eCharacterType eType) const {
  for (const CharacterTemplateData* pTemplate : m_listDarkmageDeathTemplateData) {
    if (pTemplate->CHARACTER_TYPE() == eType) return pTemplate;
  }
  return nullptr;
}

// Gives null instead of an empty list when no such template was loaded, so callers test the
// pointer and not the size.
const std::vector<const CharacterTemplateData*>* CharacterManager::GetListDeathTemplate() const {
  return m_listDarkmageDeathTemplateData.empty() ? nullptr : &m_listDarkmageDeathTemplateData;
}

std::vector<std::string> CharacterManager::listTemplateKeys() const {
  std::vector<std::string> listKeys;
  listKeys.reserve(m_dicTemplateData.Size());
  for (const auto& entry : m_dicTemplateData) listKeys.push_back(entry.first);
  return listKeys;
}

const CharacterInfoTable* CharacterManager::GetCharacterInfoTable(std::string_view strCharacterTID) const {
  if (strCharacterTID.empty()) return nullptr;
  const auto* ppInfo = m_dicCharacterInfoTable.Find(strCharacterTID);
  return ppInfo ? ppInfo->get() : nullptr;
}

const CharacterSoulTable* CharacterManager::GetCharacterSoulTable(std::string_view strCharacterTID) const {
  if (strCharacterTID.empty()) return nullptr;
  const auto* ppSoul = m_dicCharacterSoulTable.Find(strCharacterTID);
  return ppSoul ? ppSoul->get() : nullptr;
}

std::string CharacterManager::GetCharacterIcon(const CharacterInstanceData* pRecord, int32_t nRank,
                                               const ItemInstanceData* pCostume) const {
  // A costume decides the icon alone: with one given, record and rank are not looked at, and a
  // costume without a template gives an empty name rather than the character's own icon.
  if (pCostume) return pCostume->ITEM_TEMPLATE() ? pCostume->ITEM_TEMPLATE()->ICON_NAME() : std::string();
  // Ranks start at 1 here; 0 or less has no icon.
  if (!pRecord || nRank <= 0) return {};
  const CharacterInfoTable* pInfo = GetCharacterInfoTable(pRecord->TEMPLATE_KEY());
  return pInfo ? pInfo->GetIconName(nRank) : std::string();
}

std::string CharacterManager::GetCharacterIcon(const CharacterInstanceData* pRecord, int32_t nRank,
                                               std::string_view strCostumeKey) const {
  // The cast selects the overload that takes a costume record, which then falls back to the icon
  // of the character's rank.
  if (strCostumeKey.empty()) return GetCharacterIcon(pRecord, nRank, static_cast<const ItemInstanceData*>(nullptr));
  const BaseItemTemplate* pTemplate = ItemTemplateManager::Instance()->GetItemTemplate(strCostumeKey);
  return pTemplate ? pTemplate->ICON_NAME() : std::string();
}

// Searches backwards, from a soul item to the character it belongs to, by scanning all soul rows.
// The first match wins and an empty string means that no character uses the item.
std::string CharacterManager::GetTargetSoulCharacterTKey(std::string_view strItemKey) const {
  for (const auto& [strKey, pSoul] : m_dicCharacterSoulTable) {
    for (const stCharacterSoulInfo& info : pSoul->LIST_INFO()) {
      if (info.IsVaild(strItemKey)) return strKey;
    }
  }
  return {};
}

// ---- registry ----

GameCharacter* CharacterManager::AddCharacter(CharacterInstanceData* pRecord, std::string_view strTemplateKey,
                                              eTeamType eTeam, double dDefaultHPPer) {
  // Added without an observer, such a character is passed over by the enemy searches, because
  // _IsEnemy demands one.
  return AddCharacter(pRecord, nullptr, strTemplateKey, eTeam, dDefaultHPPer, false);
}

namespace {

// Types listed here get their level from the current stage in AddCharacter; for the others that
// step is left out.
bool TakesStageLevel(eCharacterType eType) {
  switch (eType) {
    case eCharacterType::MON_NORMAL:
    case eCharacterType::MON_ELITE:
    case eCharacterType::MON_SUPER_ELITE:
    case eCharacterType::MON_BOSS:
    case eCharacterType::MON_BONE_MIMIC:
    case eCharacterType::MON_REBIRTH_STONE_UNREFINED_MIMIC:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Builds, registers and equips one character, and returns a pointer that the registry owns. The
// steps depend on each other: record, template and side are set before the character enters the
// registry, and the registry entry exists before team stats and items are handled. Null means an
// unknown template or a record already in use, and in both cases nothing has been registered.
GameCharacter* CharacterManager::AddCharacter(CharacterInstanceData* pRecord, BaseObject* pObserver,
                                              std::string_view strTemplateKey, eTeamType eTeam, double dDefaultHPPer,
                                              bool bRaidRun) {
  const CharacterTemplateData* pTemplate = GetTemplate(strTemplateKey);
  if (!pTemplate) return nullptr;
  // A record may drive only one character, since lookups by record return the first match.
  // Characters without a record skip this test, so any number of them can share a template.
  if (pRecord && GetGameCharacter(pRecord)) {
    engine::Log("Character record " + std::to_string(pRecord->UNIQUE_ID()) + " is registered already; refused");
    return nullptr;
  }
  auto pCharacter = std::make_unique<GameCharacter>();
  GameCharacter* pRaw = pCharacter.get();
  pRaw->CHARACTER_INSTANCE_DATA(pRecord);
  pRaw->OBSERVER_COMPONENT(pObserver);
  pRaw->SetTemplate(pTemplate);
  // No team level bonus yet. It comes with the next rebuild of the side's table, which calls
  // Refresh again with the real value.
  pRaw->Refresh(0);
  pRaw->TEAM_TYPE(eTeam);
  m_listCharacter.push_back(std::move(pCharacter));
  // The own side is also kept in a separate list of plain pointers, from which the combat totals
  // are summed. RemoveCharacter has to clear it together with the registry.
  if (eTeam == eTeamType::TEAM_1 &&
      std::find(m_listMyTeamCharacter.begin(), m_listMyTeamCharacter.end(), pRaw) == m_listMyTeamCharacter.end()) {
    m_listMyTeamCharacter.push_back(pRaw);
  }
  if (TakesStageLevel(pTemplate->CHARACTER_TYPE())) {
    // An empty result means there is no stage to take a level from, and the factors stay as the
    // template set them.
    if (const std::optional<stStageLevel> stage = battle_host::GetStageLevel(bRaidRun)) {
      // In a raid run the stage argument is fixed at 1, while act and episode still come from the
      // host.
      pRaw->CHARACTER_FACTOR().SetChange(bRaidRun ? 1 : stage->STAGE, stage->ACT, stage->EPISODE);
    }
  }
  // Kept after the stage step, so that the stage values are already in place when the starting HP
  // is set.
  pRaw->CHARACTER_FACTOR().InitHP(dDefaultHPPer);
  // HasInstance is asked first so that a battle without a user manager can still add characters;
  // their skills are then set up with a null manager.
  UserData* pSelf = UserManager::HasInstance() ? UserManager::Instance()->GetSelf() : nullptr;
  pRaw->InitSkills(pSelf ? pSelf->GetManager<SkillInstanceManager>() : nullptr);
  // The skills' looks and the template's effect set arrive in the background; a use before then
  // only shows no effect.
  SkillManager* pSkillManager = SkillManager::Instance();
  for (const std::vector<std::string>* pList : {&pTemplate->LIST_NORMAL_ATTACK(), &pTemplate->LIST_SKILL()}) {
    for (const std::string& strKey : *pList) {
      // Keys without skill data are left out, so no client data is requested for a skill the
      // tables do not know.
      if (pSkillManager->GetSkillData(strKey)) pSkillManager->LoadSkillClientData(strKey);
    }
  }
  // This only marks the table. Adding ten characters in a row therefore costs one rebuild, at the
  // next read, and not ten.
  RefreshTeamStat(eTeam);
  // Items pushed for this template before the character existed are attached now; PushHaveItem
  // could only reach the characters registered at that time.
  ApplyHaveItem(pRaw);
  LoadCharacterEffectData(pTemplate->KEY());
  pRaw->CHARACTER_FACTOR().RefreshSkillFactor();
  return pRaw;
}

// Destroys the character, so pointers to it held elsewhere are invalid afterwards. A pointer that
// is not registered is ignored.
void CharacterManager::RemoveCharacter(const GameCharacter* pCharacter) {
  if (!pCharacter) return;
  const auto it = std::find_if(m_listCharacter.begin(), m_listCharacter.end(),
                               [pCharacter](const auto& pEntry) { return pEntry.get() == pCharacter; });
  if (it == m_listCharacter.end()) return;
  // Read before the erase below, which destroys the character; the mark afterwards needs the side
  // it belonged to.
  const eTeamType eTeam = pCharacter->TEAM_TYPE();
  // The list of plain pointers is cleaned before the owner goes, so it never holds a destroyed
  // character.
  std::erase(m_listMyTeamCharacter, pCharacter);
  m_listCharacter.erase(it);
  RefreshTeamStat(eTeam);
}

void CharacterManager::RemoveCharacter(const CharacterInstanceData* pRecord) {
  if (pRecord) RemoveCharacter(GetGameCharacter(pRecord));
}

bool CharacterManager::HasCharacter(const CharacterInstanceData* pRecord) const {
  return pRecord && GetGameCharacter(pRecord) != nullptr;
}

// Compares addresses only and does not read the character passed in.
bool CharacterManager::HasCharacter(const GameCharacter* pCharacter) const {
  return pCharacter && std::any_of(m_listCharacter.begin(), m_listCharacter.end(),
                                   [pCharacter](const auto& pEntry) { return pEntry.get() == pCharacter; });
}

// With several characters of the type, the one registered first is returned, whatever its side.
GameCharacter* CharacterManager::GetGameCharacter(eCharacterType eType) const {
  for (const auto& pCharacter : m_listCharacter) {
    const CharacterTemplateData* pTemplate = pCharacter->CHARACTER_TEMPLATE();
    if (pTemplate && pTemplate->CHARACTER_TYPE() == eType) return pCharacter.get();
  }
  return nullptr;
}

// The side is part of the search because each side may have a dark mage of its own; the bonuses
// for sets and guild artifacts go to the one of TEAM_1.
GameCharacter* CharacterManager::GetDarkMageCharacter(eTeamType eTeam) const {
  for (const auto& pCharacter : m_listCharacter) {
    const CharacterTemplateData* pTemplate = pCharacter->CHARACTER_TEMPLATE();
    if (pCharacter->TEAM_TYPE() == eTeam && pTemplate && pTemplate->CHARACTER_TYPE() == eCharacterType::DARK_MAGE) {
      return pCharacter.get();
    }
  }
  return nullptr;
}

// ---- team stat tables ----

FactorTable* CharacterManager::GetTeamStat(eTeamType eTeam) {
  // TEAM_2 has no shared table, so callers must be ready for null.
  if (eTeam == eTeamType::TEAM_2) return nullptr;
  TeamFactorTableData& data = dicTeamFactorTable[eTeam];  // a new entry starts marked
  FactorTable& table = *data.TEAM_FACTOR_TABLE;
  if (data.REFRESH && !data.LOCK_STAT) {
    // Cleared before the rebuild. Work on the members can ask for team tables again, and with the
    // mark still set a request for this side would start the rebuild anew inside itself. A mark
    // set during the rebuild also survives for the next read.
    data.REFRESH = false;
    _RebuildTeamStat(eTeam, table);
  }
  return &table;
}

FactorTable* CharacterManager::GetTeamStat(const GameCharacter* pCharacter) {
  return pCharacter ? GetTeamStat(pCharacter->TEAM_TYPE()) : nullptr;
}

std::vector<GameCharacter*> CharacterManager::_GetTeamMembers(eTeamType eTeam) const {
  std::vector<GameCharacter*> listMembers;
  for (const auto& pCharacter : m_listCharacter) {
    const CharacterTemplateData* pTemplate = pCharacter->CHARACTER_TEMPLATE();
    // OTHER takes its own members and, from every side, characters whose type value is above 49. A
    // TEAM_3 character of type value 50 is thus in the lists of both TEAM_3 and OTHER.
    const bool bMember = eTeam == eTeamType::OTHER
                             ? pCharacter->TEAM_TYPE() == eTeamType::OTHER ||
                                   (pTemplate && static_cast<int32_t>(pTemplate->CHARACTER_TYPE()) > 49)
                             : pCharacter->TEAM_TYPE() == eTeam;
    if (bMember) listMembers.push_back(pCharacter.get());
  }
  return listMembers;
}

// Works in two passes over the members: the first collects what they export into the emptied
// table, the second feeds the finished table back to them. Called only through GetTeamStat, which
// handles the mark and the lock.
void CharacterManager::_RebuildTeamStat(eTeamType eTeam, FactorTable& table) {
  table.InitData();
  // Gathered first: healing a member below may rebuild another side's table, never this list.
  const std::vector<GameCharacter*> listMembers = _GetTeamMembers(eTeam);
  for (GameCharacter* pMember : listMembers) {
    pMember->CHARACTER_FACTOR().CompleteRefreshTeamStat();
    pMember->CHARACTER_FACTOR().ExportTeamStat(table);
  }
  // The level bonus is valid only now that every member has exported. A table value of 3.5 becomes
  // 4 levels.
  const int32_t nLevelAdd = RoundToLevel(table.GetFactorData(eStatType::CONTENT_TEAM_LEVEL_ADD));
  // A separate pass, because a member refreshed during the first one would miss the exports of
  // those after it.
  for (GameCharacter* pMember : listMembers) {
    pMember->CHARACTER_FACTOR().IncreaseCurrentHP(0);
    pMember->Refresh(nLevelAdd);
  }
}

void CharacterManager::RefreshTeamStat(eTeamType eTeam) {
  const auto it = dicTeamFactorTable.find(eTeam);
  // A side without an entry needs no mark: GetTeamStat creates new entries already marked.
  if (it != dicTeamFactorTable.end()) it->second.REFRESH = true;
}

void CharacterManager::RefreshAllTeamStat() {
  // Locked sides are marked too, but GetTeamStat leaves their tables alone while the lock holds.
  for (auto& [eTeam, data] : dicTeamFactorTable) data.REFRESH = true;
}

namespace {

std::string_view TeamTypeName(eTeamType eTeam) {
  // Indexed by the enum's value, so the order here must follow eTeamType. These names go into the
  // keys of the simulation caches; two equal names would make two sides share an entry.
  static constexpr std::string_view kNames[] = {"TEAM_1",      "TEAM_2",           "TEAM_3",
                                                "TEAM_4",      "TEAM_5",           "ARENA_SELF",
                                                "ARENA_ENEMY", "BATTLE_SOUL_SELF", "BATTLE_SOUL_ENEMY",
                                                "OTHER"};
  const auto nIndex = static_cast<size_t>(eTeam);
  // A negative value turns into a huge index in the cast above, so this one comparison catches
  // both ends.
  return nIndex < std::size(kNames) ? kNames[nIndex] : std::string_view();
}

// The record does not hold every bit of the storage: the character is not placed in it.
bool IsPlaced(const GameCharacter& character, eItemStorageType eStorageType) {
  const CharacterInstanceData* pRecord = character.CHARACTER_INSTANCE_DATA();
  const auto nStorage = static_cast<int32_t>(eStorageType);
  const int32_t nHeld = pRecord ? static_cast<int32_t>(pRecord->STORAGE_TYPE()) : 0;
  // Keeps the bits that are asked for but not held. Asking for 6 with 2 held leaves 4, so the
  // character is not placed; with 7 held nothing is left. Asking for 0 is true even without a
  // record.
  return (nStorage & ~nHeld) == 0;
}

void AddSetBonuses(const std::map<std::string, stSetItemInfo>& dicSet, FactorTable& table) {
  for (const auto& [strSetKey, info] : dicSet) {
    // Sets nobody wears are passed over, and so are sets for which the host makes no table.
    if (info.SET_ITEM_COUNT == 0) continue;
    if (const auto pBonus = battle_host::MakeSetFactorTable(strSetKey, info.SET_ITEM_COUNT, info.LIST_WEAPON_LEVEL))
      table.CopyFactorData(*pBonus);
  }
}

}  // namespace

ItemInstanceManager* CharacterManager::_PlayerItems() {
  // Both steps can fail, so every caller checks for null; without a local user no weapons or soul
  // items are found.
  UserData* pSelf = UserManager::HasInstance() ? UserManager::Instance()->GetSelf() : nullptr;
  return pSelf ? pSelf->GetManager<ItemInstanceManager>() : nullptr;
}

ItemInstanceData* CharacterManager::_EquipWeapon(const GameCharacter& character, eItemStorageType eStorageType) {
  const ItemInstanceManager* pItems = _PlayerItems();
  const CharacterInstanceData* pRecord = character.CHARACTER_INSTANCE_DATA();
  // Weapons are found through the record's unique ID and the storage, so a character without a
  // record never has one here.
  return pItems && pRecord ? pItems->GetEquipWeapon(pRecord->UNIQUE_ID(), eStorageType) : nullptr;
}

// The set comes from the row for this weapon in the character's own weapon table, not from the
// weapon alone. The same weapon can therefore count towards different sets on different
// characters. An empty key means no set.
std::string CharacterManager::_WeaponSetKey(const GameCharacter& character, const ItemInstanceData& weapon) {
  const CharacterTemplateData* pTemplate = character.CHARACTER_TEMPLATE();
  if (!pTemplate) return {};
  const WeaponTableData* pTable = ItemTemplateManager::Instance()->GetWeaponTableData(pTemplate->KEY());
  const stWeaponData* pRow = pTable ? pTable->GetWeaponData(weapon.TEMPLATE_KEY()) : nullptr;
  return pRow ? pRow->SET_TID : std::string();
}

// Adds or removes the template's equip sheet depending on whether the character is placed in the
// storage. The table is passed separately because ApplyEquipPet gives the live one and
// _SimulateTeam a copy.
void CharacterManager::_PlacePresetSheet(GameCharacter& character, CharacterFactorTable& table,
                                         eItemStorageType eStorageType) {
  FactorTable* pBase = table.CHAR_FACTOR_TABLE().get();
  if (!pBase) return;
  if (!IsPlaced(character, eStorageType)) {
    // The base table is set up again only if a sheet was really removed; a character that never
    // had one costs nothing.
    if (pBase->RemoveSheet(FactorTable::EQUIP_CHAR_SHEET)) pBase->InitData();
    return;
  }
  const CharacterTemplateData* pTemplate = character.CHARACTER_TEMPLATE();
  // The test for an existing sheet makes repeated calls harmless: the sheet is added once however
  // often the storage is applied.
  if (!pTemplate || pTemplate->EQUIP_SHEET_NAME().empty() || pBase->IsSheet(FactorTable::EQUIP_CHAR_SHEET)) return;
  const BaseStatSheet* pSheet = StatSheetTable::Instance()->GetStatSheet(pTemplate->EQUIP_SHEET_NAME());
  if (!pSheet) return;
  pBase->AddSheet(FactorTable::EQUIP_CHAR_SHEET, pSheet);
  table.REFRESH_TEAM_STAT(true);
  // Has to follow AddSheet, so that the new sheet is included when the table is set up again.
  pBase->InitData();
}

// Computes a side's table as it would be with the equipment of another storage. It follows the
// export pass of _RebuildTeamStat, but on copies, and has no second pass, so no member is healed
// or refreshed. The copies go to pClones if the caller wants them and are destroyed otherwise.
void CharacterManager::_SimulateTeam(eTeamType eTeam, eItemStorageType eStorageType, FactorTable& table,
                                     std::vector<std::unique_ptr<CharacterFactorTable>>* pClones) {
  table.InitData();
  std::map<std::string, stSetItemInfo> dicSet;
  for (GameCharacter* pMember : _GetTeamMembers(eTeam)) {
    // A private copy: exporting it must not clear the member's own marks or touch its HP.
    std::unique_ptr<CharacterFactorTable> pClone = pMember->CHARACTER_FACTOR().Clone();
    _PlacePresetSheet(*pMember, *pClone, eStorageType);
    if (const ItemInstanceData* pWeapon = _EquipWeapon(*pMember, eStorageType)) {
      // The copy arrives with the live weapon attached, which has to go before the simulated one
      // takes the name. A member without a weapon in this storage keeps what the copy brought
      // along.
      pClone->RemoveItemFactorTable(EQUIP_WEAPON);
      if (std::shared_ptr<FactorTable> pWeaponTable = _MakeEquipFactor(pWeapon))
        pClone->AddItemFactorTable(EQUIP_WEAPON, std::move(pWeaponTable));
      const std::string strSetKey = _WeaponSetKey(*pMember, *pWeapon);
      if (!strSetKey.empty()) {
        // A new key starts an entry. Two weapons of one set at levels 10 and 20 end as count 2
        // with the levels {10, 20}.
        stSetItemInfo& info = dicSet[strSetKey];
        ++info.SET_ITEM_COUNT;
        info.LIST_WEAPON_LEVEL.push_back(pWeapon->ITEM_LEVEL());
      }
    }
    // Exported before the move below, which leaves pClone empty.
    pClone->ExportTeamStat(table);
    if (pClones) pClones->push_back(std::move(pClone));
  }
  // Set bonuses depend on the final counts, so they wait until all members have been seen.
  AddSetBonuses(dicSet, table);
}

namespace {

int64_t CacheEndTicks(int64_t lNow, double dCacheSeconds) {
  // A clock set back by a server answer shortens the entry instead of stretching it.
  const double dSpan = std::max(0.0, dCacheSeconds) * static_cast<double>(DateTime::kTicksPerSecond);
  // Zero or negative seconds put the end at the present tick. The caches require an end later than
  // now, so such an entry is rebuilt at the next request.
  return lNow + static_cast<int64_t>(dSpan);
}

std::string SimulationKey(eTeamType eTeam, eItemStorageType eStorageType) {
  return std::string(TeamTypeName(eTeam)) + std::string(GetItemStorageTypeName(eStorageType));
}

}  // namespace

// The seconds given count only when this call builds the table; a hit returns the stored one with
// the end it already has. The pointer stays owned by the cache.
FactorTable* CharacterManager::GetTeamStatSimulation(eTeamType eTeam, eItemStorageType eStorageType,
                                                     double dCacheSeconds) {
  if (eTeam == eTeamType::TEAM_2) return nullptr;
  const int64_t lNow = VornaTimeManager::Instance()->CURRENT_TICKS();
  // The first request for a key creates an entry without a table, which the test below treats like
  // an expired one.
  stCacheFactorTable& entry = m_dicCacheFactorTable[SimulationKey(eTeam, eStorageType)];
  // The entry's table is rebuilt in place: callers may hold the pointer across the expiry.
  if (entry.FACTOR_TABLE && entry.END_TICKS > lNow) return entry.FACTOR_TABLE.get();
  if (!entry.FACTOR_TABLE) entry.FACTOR_TABLE = std::make_unique<FactorTable>();
  _SimulateTeam(eTeam, eStorageType, *entry.FACTOR_TABLE, nullptr);
  entry.END_TICKS = CacheEndTicks(lNow, dCacheSeconds);
  return entry.FACTOR_TABLE.get();
}

const stArenaFactorTable* CharacterManager::GetTeamStatArenaSimulation(eTeamType eTeam, eItemStorageType eStorageType,
                                                                       double dCacheSeconds) {
  if (eTeam == eTeamType::TEAM_2) return nullptr;
  const int64_t lNow = VornaTimeManager::Instance()->CURRENT_TICKS();
  stArenaFactorTable& entry = m_dicArenaFactorTable[SimulationKey(eTeam, eStorageType)];
  if (entry.FACTOR_TABLE && entry.END_TICKS > lNow) return &entry;
  if (!entry.FACTOR_TABLE) entry.FACTOR_TABLE = std::make_unique<FactorTable>();
  // The copies of the last run are destroyed here. The entry and its team table keep their
  // addresses across a rebuild, but pointers to single character tables do not survive it.
  entry.LIST_CHAR_FACTOR_TABLE.clear();
  _SimulateTeam(eTeam, eStorageType, *entry.FACTOR_TABLE, &entry.LIST_CHAR_FACTOR_TABLE);
  entry.END_TICKS = CacheEndTicks(lNow, dCacheSeconds);
  return &entry;
}

void CharacterManager::RefreshTeamSkillStat(GameCharacter* pCharacter) {
  if (!pCharacter) return;
  // Without a table for the side nothing is done; entries appear with the first GetTeamStat or
  // SetTeamStat.
  const auto it = dicTeamFactorTable.find(pCharacter->TEAM_TYPE());
  if (it == dicTeamFactorTable.end()) return;
  // The skill factors are renewed before the mark is set, so the next rebuild exports the new
  // values.
  pCharacter->CHARACTER_FACTOR().RefreshSkillFactor();
  it->second.REFRESH = true;
}

void CharacterManager::RefreshTeamSkillStat(const CharacterInstanceData* pRecord) {
  if (!pRecord) return;
  // Goes by unique ID and not by record pointer, so every character with this ID is refreshed,
  // whichever side it is on.
  for (GameCharacter* pCharacter : GetGameCharacterList(pRecord->UNIQUE_ID())) RefreshTeamSkillStat(pCharacter);
}

// Gives a side fixed values instead of values computed from its members. The old table is
// destroyed, so pointers from an earlier GetTeamStat for this side become invalid.
void CharacterManager::SetTeamStat(eTeamType eTeam, const std::map<eStatType, double>& dicStat) {
  TeamFactorTableData& data = dicTeamFactorTable[eTeam];
  data.TEAM_FACTOR_TABLE = std::make_unique<FactorTable>();
  for (const auto& [eStat, dValue] : dicStat) {
    const auto nStat = static_cast<int32_t>(eStat);
    // Only stats between TEAM_STAT_FIRST and TEAM_STAT_LAST, both included, are taken over; zeros
    // would add nothing.
    if (nStat < TEAM_STAT_FIRST || nStat > TEAM_STAT_LAST || dValue == 0) continue;
    data.TEAM_FACTOR_TABLE->IncreaseData(eStat, dValue, eStatFormulaType::PLUS);
  }
  data.REFRESH = false;
  // The lock keeps later marks from replacing the given values with computed ones. It ends when
  // RemoveTeamStat erases the entry.
  data.LOCK_STAT = true;
}

// Also removes a lock. The next GetTeamStat makes a fresh, marked entry and computes it from the
// members.
void CharacterManager::RemoveTeamStat(eTeamType eTeam) { dicTeamFactorTable.erase(eTeam); }

// ---- item stat tables ----

std::unique_ptr<FactorTable> CharacterManager::_MakeEquipFactor(const ItemInstanceData* pItem) {
  // Any gap on the way from item to template to sheet list gives null, and callers then attach no
  // table.
  const BaseItemTemplate* pTemplate = pItem ? pItem->ITEM_TEMPLATE() : nullptr;
  const std::vector<std::string>* pSheets = pTemplate ? pTemplate->LIST_MAIN_STAT_SHEET_NAME() : nullptr;
  if (!pSheets) return nullptr;
  auto pTable = std::make_unique<FactorTable>();
  for (size_t i = 0; i < pSheets->size(); ++i) {
    const BaseStatSheet* pSheet = StatSheetTable::Instance()->GetStatSheet((*pSheets)[i]);
    // The index makes the name unique when a template lists a sheet twice: "A" at 0 and 2 is added
    // as "A0" and "A2". An unknown sheet is skipped without shifting the numbers of the others.
    if (pSheet) pTable->AddSheet((*pSheets)[i] + std::to_string(i), pSheet);
  }
  // Level, rank and super level are applied once, after all sheets are in.
  pTable->SetChange(pItem->ITEM_LEVEL(), 0, pTemplate->RANK(), pItem->SUPER_LEVEL());
  return pTable;
}

void CharacterManager::ApplyEquipItem(GameCharacter* pCharacter, eItemStorageType eStorageType) {
  if (!pCharacter || !pCharacter->CHARACTER_INSTANCE_DATA()) return;
  // With no weapon in the storage the character's current weapon table is left as it is.
  if (const ItemInstanceData* pWeapon = _EquipWeapon(*pCharacter, eStorageType)) ApplyEquipItem(pCharacter, pWeapon);
}

void CharacterManager::ApplyEquipItem(const CharacterInstanceData* pRecord, eItemStorageType eStorageType) {
  ApplyEquipItem(GetGameCharacter(pRecord), eStorageType);
}

void CharacterManager::ApplyEquipItem(std::string_view strTemplateKey, eItemStorageType eStorageType) {
  ApplyEquipItem(GetGameCharacter(strTemplateKey), eStorageType);
}

void CharacterManager::ApplyEquipItem(GameCharacter* pCharacter, const ItemInstanceData* pWeapon) {
  if (!pCharacter || !pWeapon) return;
  CharacterFactorTable& table = pCharacter->CHARACTER_FACTOR();
  // Removed even if no new table can be made below, so the stats of the previous weapon never
  // outlast the change.
  table.RemoveItemFactorTable(EQUIP_WEAPON);
  if (std::shared_ptr<FactorTable> pTable = _MakeEquipFactor(pWeapon))
    table.AddItemFactorTable(EQUIP_WEAPON, std::move(pTable));
}

// Counts sets over the live characters of TEAM_1 that have a record and a type value of at most
// 49. Each weapon adds one to its set and its level to the list, so the count and the list length
// agree.
std::map<std::string, stSetItemInfo> CharacterManager::GetSetItemCount(eItemStorageType eStorageType) const {
  std::map<std::string, stSetItemInfo> dicSet;
  for (const auto& pCharacter : m_listCharacter) {
    const CharacterTemplateData* pTemplate = pCharacter->CHARACTER_TEMPLATE();
    if (pCharacter->TEAM_TYPE() != eTeamType::TEAM_1 || !pCharacter->CHARACTER_INSTANCE_DATA() || !pTemplate ||
        static_cast<int32_t>(pTemplate->CHARACTER_TYPE()) > 49)
      continue;
    const ItemInstanceData* pWeapon = _EquipWeapon(*pCharacter, eStorageType);
    if (!pWeapon) continue;
    const std::string strSetKey = _WeaponSetKey(*pCharacter, *pWeapon);
    if (strSetKey.empty()) continue;
    stSetItemInfo& info = dicSet[strSetKey];
    ++info.SET_ITEM_COUNT;
    info.LIST_WEAPON_LEVEL.push_back(pWeapon->ITEM_LEVEL());
  }
  return dicSet;
}

// Builds the whole map for one key, so a caller that needs several sets does better with the other
// overload. An unknown key gives a default info.
stSetItemInfo CharacterManager::GetSetItemCount(std::string_view strSetKey, eItemStorageType eStorageType) const {
  const std::map<std::string, stSetItemInfo> dicSet = GetSetItemCount(eStorageType);
  const auto it = dicSet.find(std::string(strSetKey));
  return it != dicSet.end() ? it->second : stSetItemInfo{};
}

void CharacterManager::ApplyEquipSetItem(eItemStorageType eStorageType) {
  auto pTable = std::make_shared<FactorTable>();
  AddSetBonuses(GetSetItemCount(eStorageType), *pTable);
  GameCharacter* pDarkMage = GetDarkMageCharacter(eTeamType::TEAM_1);
  if (!pDarkMage) return;
  // All set bonuses share one table on the dark mage. It is replaced even when no set is worn,
  // which is how the bonuses of a set taken off disappear.
  pDarkMage->CHARACTER_FACTOR().RemoveItemFactorTable(SET_STAT);
  pDarkMage->CHARACTER_FACTOR().AddItemFactorTable(SET_STAT, std::move(pTable));
}

void CharacterManager::ApplyEquipPet(eItemStorageType eStorageType) {
  for (const auto& pCharacter : m_listCharacter) {
    if (pCharacter->TEAM_TYPE() != eTeamType::TEAM_1 || !pCharacter->CHARACTER_INSTANCE_DATA()) continue;
    // Changes the live tables; characters no longer placed in the storage lose their sheet in the
    // same pass.
    _PlacePresetSheet(*pCharacter, pCharacter->CHARACTER_FACTOR(), eStorageType);
  }
}

// The items are not owned. PopHaveItem has to be called before an item is destroyed, because
// ApplyHaveItem reads the stored pointers whenever a matching character is added.
void CharacterManager::PushHaveItem(std::string_view strTemplateKey, const ItemInstanceData* pItem) {
  if (strTemplateKey.empty() || !pItem) return;
  auto it = m_dicPushHaveItem.find(strTemplateKey);
  if (it == m_dicPushHaveItem.end())
    it = m_dicPushHaveItem.emplace(std::string(strTemplateKey), std::vector<const ItemInstanceData*>()).first;
  // An item is listed once, but pushing it again still applies it below, which brings its table up
  // to date after a change to the item.
  if (std::find(it->second.begin(), it->second.end(), pItem) == it->second.end()) it->second.push_back(pItem);
  ApplyHaveItem(strTemplateKey);
}

void CharacterManager::PopHaveItem(const ItemInstanceData* pItem) {
  if (!pItem) return;
  for (auto& [strTemplateKey, listItem] : m_dicPushHaveItem) {
    // The search goes on after a hit, since one item can have been pushed for several templates.
    if (std::erase(listItem, pItem) == 0) continue;
    const std::string strKey = HAVE_PREFIX + pItem->TEMPLATE_KEY();
    for (const auto& pCharacter : m_listCharacter) {
      const CharacterTemplateData* pTemplate = pCharacter->CHARACTER_TEMPLATE();
      if (pTemplate && pTemplate->KEY() == strTemplateKey) pCharacter->CHARACTER_FACTOR().RemoveItemFactorTable(strKey);
    }
    // Two items with the same template key share one table name, so the removal above also took
    // the other item's bonus away. Applying the list again puts it back.
    ApplyHaveItem(std::string_view(strTemplateKey));
  }
}

void CharacterManager::ApplyHaveItem(GameCharacter* pCharacter) {
  if (!pCharacter || !pCharacter->CHARACTER_TEMPLATE()) return;
  const auto it = m_dicPushHaveItem.find(pCharacter->CHARACTER_TEMPLATE()->KEY());
  if (it == m_dicPushHaveItem.end()) return;
  CharacterFactorTable& table = pCharacter->CHARACTER_FACTOR();
  for (const ItemInstanceData* pItem : it->second) {
    const std::string strKey = HAVE_PREFIX + pItem->TEMPLATE_KEY();
    // Makes the method repeatable: each run replaces the table under this name and does not add a
    // second one. Of two items with the same template key the later in the list remains.
    table.RemoveItemFactorTable(strKey);
    if (std::shared_ptr<FactorTable> pTable = ItemTemplateManager::Instance()->MakeHaveFactor(pItem))
      table.AddItemFactorTable(strKey, std::move(pTable));
  }
}

void CharacterManager::ApplyHaveItem(std::string_view strTemplateKey) {
  if (strTemplateKey.empty()) return;
  for (const auto& pCharacter : m_listCharacter) {
    const CharacterTemplateData* pTemplate = pCharacter->CHARACTER_TEMPLATE();
    if (pTemplate && pTemplate->KEY() == strTemplateKey) ApplyHaveItem(pCharacter.get());
  }
}

// Replaces the guild tables on the dark mage of TEAM_1. The names added are remembered in
// m_listGuildTableKey, because the next run must remove exactly those, including artifacts the
// guild no longer has.
void CharacterManager::ApplyHaveGuildArtifact() {
  GameCharacter* pDarkMage = GetDarkMageCharacter(eTeamType::TEAM_1);
  if (!pDarkMage) return;
  CharacterFactorTable& table = pDarkMage->CHARACTER_FACTOR();
  // By name: an owned item whose key holds "GUILD_" keeps its "HAVE_" table.
  for (const std::string& strKey : m_listGuildTableKey) table.RemoveItemFactorTable(strKey);
  m_listGuildTableKey.clear();
  const auto listArtifact = battle_host::GetGuildArtifacts();
  // Without a list the old bonuses are gone already and no new ones are added.
  if (!listArtifact) return;
  for (const auto& [strItemKey, nLevel] : *listArtifact) {
    std::shared_ptr<FactorTable> pTable = ItemTemplateManager::Instance()->MakeGuildArtifactFactor(strItemKey, nLevel);
    if (!pTable) continue;
    const std::string strKey = GUILD_PREFIX + strItemKey;
    // If the list names an artifact twice, the later entry replaces the earlier one.
    table.RemoveItemFactorTable(strKey);
    table.AddItemFactorTable(strKey, std::move(pTable));
    m_listGuildTableKey.push_back(strKey);
  }
}

// Returns the first match in order of registration. Characters without a record are left out even
// for a storage of 0, which IsPlaced alone would accept.
GameCharacter* CharacterManager::GetEquipCharacter(eTeamType eTeam, eItemStorageType eStorageType) const {
  for (const auto& pCharacter : m_listCharacter) {
    if (pCharacter->TEAM_TYPE() == eTeam && pCharacter->CHARACTER_INSTANCE_DATA() &&
        IsPlaced(*pCharacter, eStorageType))
      return pCharacter.get();
  }
  return nullptr;
}

std::unique_ptr<FactorTable> CharacterManager::_MakeSoulFactor(const std::vector<std::string>& listSoulItemKey) const {
  auto pTable = std::make_unique<FactorTable>();
  const ItemInstanceManager* pItems = _PlayerItems();
  for (const std::string& strKey : listSoulItemKey) {
    const BaseItemTemplate* pTemplate = ItemTemplateManager::Instance()->GetItemTemplate(strKey);
    const ItemInstanceData* pItem = pItems ? pItems->GetItem(std::string_view(strKey)) : nullptr;
    const std::vector<std::string>* pSheets = pTemplate ? pTemplate->LIST_SUB_STAT_SHEET_NAME() : nullptr;
    // A soul item counts only if the player owns it and its template has sub stat sheets. If none
    // qualifies, the result is an empty table and not null, unlike in _MakeEquipFactor.
    if (!pItem || !pSheets) continue;
    for (size_t i = 0; i < pSheets->size(); ++i) {
      if (const BaseStatSheet* pSheet = StatSheetTable::Instance()->GetStatSheet((*pSheets)[i]))
        pTable->AddSheet((*pSheets)[i] + std::to_string(i), pSheet);
    }
    pTable->SetChange(pItem->ITEM_LEVEL(), 0, 0, 0);
  }
  return pTable;
}

// ---- combat power ----

double CharacterManager::GetCalcTotalCombat() {
  double dTotal = 0;
  // A copy: reading a value may rebuild a team table, which refreshes the members.
  const std::vector<GameCharacter*> listTeam = m_listMyTeamCharacter;
  for (GameCharacter* pCharacter : listTeam) {
    if (pCharacter) dTotal += pCharacter->CHARACTER_FACTOR().GetCalcFactorData(eCalcStatType::COMBAT, true);
  }
  return dTotal;
}

double CharacterManager::GetCalcSimulationTotalCombat(eItemStorageType eStorageType) {
  double dTotal = 0;
  // Copied for the same reason as in GetCalcTotalCombat: the member list must not change under the
  // loop while values are read.
  const std::vector<GameCharacter*> listTeam = m_listMyTeamCharacter;
  for (GameCharacter* pCharacter : listTeam) {
    if (pCharacter) {
      dTotal += pCharacter->CHARACTER_FACTOR().GetCalcSimulationFactorData(eCalcStatType::COMBAT, eStorageType, true);
    }
  }
  return dTotal;
}

GameCharacter* CharacterManager::GetSearchEnemy(const GameCharacter* pSelf, float fRadius) const {
  return _SearchEnemy(pSelf, fRadius, false);
}

GameCharacter* CharacterManager::GetSearchEnemyRear(const GameCharacter* pSelf, float fRadius) const {
  return _SearchEnemy(pSelf, fRadius, true);
}

// Decides who can be a target for the side eTeam. Dark mages and pets never are, and neither is a
// character without an observer, one being destroyed or one in the die state.
bool CharacterManager::_IsEnemy(const GameCharacter& character, eTeamType eTeam) {
  if (!character.OBSERVER_COMPONENT() || character.TEAM_TYPE() == eTeam) return false;
  const CharacterTemplateData* pTemplate = character.CHARACTER_TEMPLATE();
  if (!pTemplate || pTemplate->CHARACTER_TYPE() == eCharacterType::DARK_MAGE || IsPetType(pTemplate->CHARACTER_TYPE()))
    return false;
  return !character.DESTROY_CHARACTER() && character.OBJECT_STATE() != eBaseObjectState::STATE_DIE;
}

namespace {

float Distance(const engine::Vector3& a, const engine::Vector3& b) {
  const engine::Vector3 d = a - b;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

}  // namespace

// Shared by the nearest and the rear search, which differ only in the starting value of fBest and
// in the comparison. Null means no searcher transform or nobody in range.
GameCharacter* CharacterManager::_SearchEnemy(const GameCharacter* pSelf, float fRadius, bool bRear) const {
  const engine::Transform* pSelfTransform = pSelf ? pSelf->SelfTransform() : nullptr;
  if (!pSelfTransform) return nullptr;
  const engine::Vector3 vSelf = pSelfTransform->Position();
  GameCharacter* pFound = nullptr;
  // Nearest: the edge within the radius, later of equals wins. Rear: the farthest edge in
  // (0, radius], earlier of equals wins.
  float fBest = bRear ? 0.f : fRadius;
  for (const auto& pCharacter : m_listCharacter) {
    if (!_IsEnemy(*pCharacter, pSelf->TEAM_TYPE())) continue;
    const engine::Transform* pTransform = pCharacter->SelfTransform();
    if (!pTransform) continue;
    const engine::CharacterController* pController = pCharacter->SelfController();
    // The controller's radius is scaled by x only. Without a controller the target counts as a
    // point.
    const float fEdge = pController ? pController->m_fRadius * pTransform->LocalScale().x : 0.f;
    // Measures to the target's edge: a centre 5 away with radius 0.5 and scale 2 is at 4.
    // Overlapping characters give a negative distance, which the nearest search accepts and the
    // rear search rejects.
    const float fDistance = Distance(pTransform->Position(), vSelf) - fEdge;
    // With edges at 2, 5 and 7 and a radius of 6, the nearest search returns the one at 2 and the
    // rear search the one at 5.
    if (bRear ? (fDistance <= fRadius && fDistance > fBest) : fDistance <= fBest) {
      pFound = pCharacter.get();
      fBest = fDistance;
    }
  }
  return pFound;
}

std::vector<GameCharacter*> CharacterManager::GetSearchEnemys(const engine::Vector3& vPosition, eTeamType eTeam,
                                                              float fRadius) const {
  std::vector<GameCharacter*> listFound;
  for (const auto& pCharacter : m_listCharacter) {
    if (!_IsEnemy(*pCharacter, eTeam)) continue;
    const engine::Transform* pTransform = pCharacter->SelfTransform();
    // Measures to the centre and excludes the radius itself, unlike _SearchEnemy, so a large
    // target whose edge alone is inside is not listed.
    if (pTransform && Distance(pTransform->Position(), vPosition) < fRadius) listFound.push_back(pCharacter.get());
  }
  return listFound;
}

// Matches the record object itself and not its ID; another record with the same unique ID is not
// found here.
GameCharacter* CharacterManager::GetGameCharacter(const CharacterInstanceData* pRecord) const {
  if (!pRecord) return nullptr;
  for (const auto& pCharacter : m_listCharacter) {
    if (pCharacter->CHARACTER_INSTANCE_DATA() == pRecord) return pCharacter.get();
  }
  return nullptr;
}

// Several characters can share a template, and only the first registered is returned.
GameCharacter* CharacterManager::GetGameCharacter(std::string_view strTemplateKey) const {
  if (strTemplateKey.empty()) return nullptr;
  for (const auto& pCharacter : m_listCharacter) {
    const CharacterTemplateData* pTemplate = pCharacter->CHARACTER_TEMPLATE();
    if (pTemplate && pTemplate->KEY() == strTemplateKey) return pCharacter.get();
  }
  return nullptr;
}

GameCharacter* CharacterManager::GetGameCharacterByID(int64_t lUniqueID) const {
  for (const auto& pCharacter : m_listCharacter) {
    const CharacterInstanceData* pRecord = pCharacter->CHARACTER_INSTANCE_DATA();
    if (pRecord && pRecord->UNIQUE_ID() == lUniqueID) return pCharacter.get();
  }
  return nullptr;
}

// Returns every character with the ID, where GetGameCharacterByID stops at the first. Skill
// changes use this one so that no character with the ID is missed.
std::vector<GameCharacter*> CharacterManager::GetGameCharacterList(int64_t lUniqueID) const {
  std::vector<GameCharacter*> listFound;
  for (const auto& pCharacter : m_listCharacter) {
    const CharacterInstanceData* pRecord = pCharacter->CHARACTER_INSTANCE_DATA();
    if (pRecord && pRecord->UNIQUE_ID() == lUniqueID) listFound.push_back(pCharacter.get());
  }
  return listFound;
}

void CharacterManager::RefreshCharacter(const CharacterInstanceData* pRecord) {
  GameCharacter* pCharacter = GetGameCharacter(pRecord);
  if (!pCharacter) return;
  // Reading the table may rebuild it and refresh all members first; the call below then repeats
  // the result for this one. TEAM_2 has no table and gets a bonus of 0.
  const FactorTable* pTable = GetTeamStat(pCharacter->TEAM_TYPE());
  pCharacter->Refresh(pTable ? RoundToLevel(pTable->GetFactorData(eStatType::CONTENT_TEAM_LEVEL_ADD)) : 0);
}

void CharacterManager::ForgetSkillData(const SkillInstanceData* pRecord) {
  if (!pRecord) return;
  // All characters are told, without looking at the record's target ID, so none is left out if
  // that ID does not lead to it.
  for (const auto& pCharacter : m_listCharacter) pCharacter->ForgetSkillInstanceData(pRecord);
}

void CharacterManager::NewSkillData(SkillInstanceData* pRecord) {
  // A target ID of 0 stands for no character, so such a record is not handed to anyone.
  if (!pRecord || pRecord->TARGET_CHARACTER_ID() == 0) return;
  for (GameCharacter* pCharacter : GetGameCharacterList(pRecord->TARGET_CHARACTER_ID())) {
    pCharacter->SetSkillInstanceData(pRecord);
  }
}
