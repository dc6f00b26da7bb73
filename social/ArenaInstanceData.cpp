/*
 * Turns arena records into JSON and back, and builds the copy of a player's team that opponents
 * fight. Parsing runs from the profile down into its heroes, pet and account summary, and writing
 * walks the same tree upwards, so the keys of each Parse and ToDictionary pair must change
 * together. The snapshot goes the other way, from live data: it finds or makes the team, asks for
 * a stat simulation, then fills one saved hero per usable member from the record, the gear, the
 * skills and that simulation. Skill lists and match lists are guarded by their own mutexes; the
 * other fields have no lock.
 */
#include "social/ArenaInstanceData.h"

#include <string_view>
#include <utility>

#include "battle/CharacterManager.h"
#include "battle/GameCharacter.h"
#include "battle/SkillInstanceData.h"
#include "battle/SkillInstanceManager.h"
#include "battle/SkillManager.h"
#include "core/VornaGlobal.h"
#include "data/CharacterFactorTable.h"
#include "data/CharacterInstanceData.h"
#include "data/CharacterInstanceManager.h"
#include "data/CharacterTemplateData.h"
#include "data/FactorTable.h"
#include "data/InstanceComponent.h"
#include "data/ItemInstanceData.h"
#include "data/ItemInstanceManager.h"
#include "data/UserData.h"
#include "growth/TeamInstanceData.h"
#include "growth/TeamInstanceManager.h"

namespace {

// As text a 64-bit id keeps all its digits even in a JSON reader that holds numbers as doubles,
// where 9007199254740993 would come back as 9007199254740992.
json::NodePtr _IdText(int64_t lID) { return json::Node::MakeString(std::to_string(lID)); }
json::NodePtr _Int(int64_t lValue) { return json::Node::MakeInt(lValue); }

// The community server writes these 64-bit fields as 32-bit numbers; the reader keeps to that.
int64_t _Wide(const json::NodePtr& nodeData, std::string_view strKey) {
  // The value widens only after a 32-bit read. The profile's scores and rankings go through here,
  // while history, ranking and result rows read keys of the same name with GetLong.
  return VornaGlobal::GetInteger(nodeData, strKey);
}

}  // namespace

// ---- ArenaCharacterData ----

void ArenaCharacterData::CHAR_TEMPLATE_KEY(std::string strKey) {
  // The key is moved into the member first, so the lookup below must use the member and not the
  // emptied parameter.
  m_strCharTemplateKey = std::move(strKey);
  // The template is looked up once, at this moment. If the key is set before CharacterManager
  // exists, the pointer stays null until the key is set again.
  m_pTemplateData = m_strCharTemplateKey.empty() || !CharacterManager::HasInstance()
                        ? nullptr
                        : CharacterManager::Instance()->GetTemplate(m_strCharTemplateKey);
}

// The plain fields are overwritten on every call, whether or not the node has them; only the stats
// and skills survive a node that lacks their key.
void ArenaCharacterData::Parse(const json::NodePtr& nodeData) {
  if (!nodeData || !nodeData->IsObject()) return;
  CHAR_TEMPLATE_KEY(VornaGlobal::GetString(nodeData, "CHAR_TKEY"));
  m_nEnhance = VornaGlobal::GetInteger(nodeData, "ENHANCE");
  m_nRank = VornaGlobal::GetInteger(nodeData, "RANK");
  m_strWeaponTKey = VornaGlobal::GetString(nodeData, "EQUIP_TKEY");
  m_nWeaponLevel = VornaGlobal::GetInteger(nodeData, "WEAPON_LEVEL");
  m_nWeaponSuperLevel = VornaGlobal::GetInteger(nodeData, "WEAPON_SUPER_LEVEL");
  m_strCostumeTKey = VornaGlobal::GetString(nodeData, "COSTUME_TKEY");
  if (const json::NodePtr dicStat = nodeData->Get("STAT")) {
    m_dicStatValue.Clear();
    // A stat whose value is a null pointer is kept with the value 0 rather than dropped, so its
    // name still appears in the table.
    for (const auto& [strName, value] : dicStat->Members()) m_dicStatValue.Add(strName, value ? value->AsDouble() : 0);
  }
  if (const json::NodePtr arrSkill = nodeData->Get("SKILL")) {
    // The lock covers both the clearing and the refill, so a reader on another thread gets the old
    // list or the new one, never a half-filled mix.
    std::lock_guard lock(m_SkillLock);
    m_listSkill.clear();
    for (const json::NodePtr& skill : arrSkill->Elements()) {
      // Each skill is held as its JSON text, not as a node. ToDictionary has to parse it again,
      // and LIST_SKILL can hand out plain string copies that share nothing with the source tree.
      if (skill && !skill->IsNull()) m_listSkill.push_back(skill->ToString());
    }
  }
}

json::NodePtr ArenaCharacterData::ToDictionary() const {
  json::NodePtr dic = json::Node::MakeObject();
  dic->Set("CHAR_TKEY", json::Node::MakeString(m_strCharTemplateKey));
  dic->Set("ENHANCE", _Int(m_nEnhance));
  dic->Set("RANK", _Int(m_nRank));
  dic->Set("EQUIP_TKEY", json::Node::MakeString(m_strWeaponTKey));
  dic->Set("WEAPON_LEVEL", _Int(m_nWeaponLevel));
  dic->Set("WEAPON_SUPER_LEVEL", _Int(m_nWeaponSuperLevel));
  dic->Set("COSTUME_TKEY", json::Node::MakeString(m_strCostumeTKey));
  json::NodePtr dicStat = json::Node::MakeObject();
  for (const auto& [strName, dValue] : m_dicStatValue) dicStat->Set(strName, json::Node::MakeDouble(dValue));
  dic->Set("STAT", dicStat);
  json::NodePtr arrSkill = json::Node::MakeArray();
  {
    std::lock_guard lock(m_SkillLock);
    for (const std::string& strSkill : m_listSkill) {
      // The held text becomes a node again here. A text that does not parse is left out without an
      // error, so three held skills with one unreadable text give a "SKILL" array of two.
      const json::stParseResult parsed = json::Parse(strSkill);
      if (parsed.Ok()) arrSkill->Add(parsed.m_Node);
    }
  }
  dic->Set("SKILL", arrSkill);
  return dic;
}

// The order matters: the key is set before the template is resolved, and the components are set up
// before they are fetched. A component that is absent or of another type is skipped, and its saved
// value is then not carried over. The caller owns the record.
std::unique_ptr<CharacterInstanceData> ArenaCharacterData::ToCharacterInstanceData() const {
  auto pCharacter = std::make_unique<CharacterInstanceData>();
  pCharacter->TEMPLATE_KEY(m_strCharTemplateKey);
  pCharacter->ResolveTemplate();
  pCharacter->InitComponentData();
  if (auto* pRank =
          dynamic_cast<CharacterRankComponent*>(pCharacter->GetComponent(eInstanceComponentType::CHARACTER_RANK)))
    pRank->RANK(m_nRank);
  if (auto* pEnhance =
          dynamic_cast<CharacterEnhanceComponent*>(pCharacter->GetComponent(eInstanceComponentType::CHARACTER_ENHANCE)))
    pEnhance->ENHANCE(m_nEnhance);
  return pCharacter;
}

void ArenaCharacterData::SetFactorTable(const FactorTable* pFactorTable) {
  if (!pFactorTable) return;
  // The held stats are replaced, not merged: a stat held before but missing from the table is gone
  // afterwards.
  m_dicStatValue.Clear();
  for (const auto& [eStat, dValue] : pFactorTable->DIC_DATA()) {
    // Stats are filed under their name, the same form that Parse reads from "STAT". A table with
    // one stat at 12.5 and another at 0 leaves a single entry, so a missing name has to be read as
    // 0.
    if (dValue != 0) m_dicStatValue.Add(std::string(GetStatTypeName(eStat)), dValue);
  }
}

void ArenaCharacterData::ClearSkill() {
  std::lock_guard lock(m_SkillLock);
  m_listSkill.clear();
}

void ArenaCharacterData::AddSkill(const json::NodePtr& dicSkill) {
  if (!dicSkill || dicSkill->IsNull()) return;
  std::lock_guard lock(m_SkillLock);
  m_listSkill.push_back(dicSkill->ToString());
}

std::vector<std::string> ArenaCharacterData::LIST_SKILL() const {
  // The copy is finished before the lock is released, so the caller can walk it while another
  // thread adds or clears skills.
  std::lock_guard lock(m_SkillLock);
  return m_listSkill;
}

// ---- ArenaInstanceData ----

ArenaInstanceData::ArenaInstanceData(int64_t lUserID) : BaseInstanceData(lUserID) {}

// Fields are assigned one by one on the held profile. The id given to the constructor is replaced
// as well, so a caller that files profiles by id must take it after the parse.
bool ArenaInstanceData::Parse(const json::NodePtr& nodeData) {
  if (!nodeData || !nodeData->IsObject()) return false;
  m_UniqueID = VornaGlobal::GetLong(nodeData, "ID");
  m_nLeagueType = VornaGlobal::GetInteger(nodeData, "LEAGUE");
  m_lScore = _Wide(nodeData, "SCORE");
  m_lRanking = _Wide(nodeData, "RANKING");
  m_nSeason = VornaGlobal::GetInteger(nodeData, "SEASON");
  m_lPrevRanking = _Wide(nodeData, "PREV_RANKING");
  m_nPrevSeason = VornaGlobal::GetInteger(nodeData, "PREV_SEASON");
  m_nPrevLeagueType = VornaGlobal::GetInteger(nodeData, "PREV_LEAGUE");
  m_lPrevScore = _Wide(nodeData, "PREV_SCORE");
  m_nTotalWin = VornaGlobal::GetInteger(nodeData, "T_W");
  m_nTotalDraw = VornaGlobal::GetInteger(nodeData, "T_D");
  m_nTotalLose = VornaGlobal::GetInteger(nodeData, "T_L");
  m_nWeekWin = VornaGlobal::GetInteger(nodeData, "W_W");
  m_nWeekDraw = VornaGlobal::GetInteger(nodeData, "W_D");
  m_nWeekLose = VornaGlobal::GetInteger(nodeData, "W_L");
  m_dPer = VornaGlobal::GetDouble(nodeData, "PER");
  if (const json::NodePtr arrMatch = nodeData->Get("MATCH_LIST")) {
    std::lock_guard lock(m_MatchLock);
    m_listMatchList.clear();
    // A null element becomes 0 instead of being skipped, so the list keeps the length and
    // positions of the array.
    for (const json::NodePtr& id : arrMatch->Elements()) m_listMatchList.push_back(id ? id->AsLong() : 0);
  }
  if (const json::NodePtr arrChar = nodeData->Get("CHAR")) {
    // Clearing destroys the heroes held so far, so pointers taken earlier from
    // DIC_ARENA_CHARACTER_DATA must not be used after a parse that brings "CHAR".
    m_dicArenaCharacterData.Clear();
    for (const json::NodePtr& element : arrChar->Elements()) {
      if (!element || element->IsNull()) continue;
      auto pCharacter = std::make_unique<ArenaCharacterData>();
      pCharacter->Parse(element);
      // The result is ignored on purpose of the one-per-template rule: with two heroes of the same
      // template the first one read stays, and a hero without a template key is dropped.
      AddArenaCharacterData(std::move(pCharacter));
    }
  }
  // The pet is parsed in place, so references from PET_DATA stay valid. A "PET" that is not an
  // object leaves the held pet as it was.
  if (const json::NodePtr dicPet = nodeData->Get("PET")) m_PetData.Parse(dicPet);
  if (const json::NodePtr dicAccount = nodeData->Get("ACCOUNT_DATA")) m_AccountData.Parse(dicAccount);
  return true;
}

// Ownership passes in by value, so a refused hero is destroyed with the parameter and is not
// handed back to the caller.
bool ArenaInstanceData::AddArenaCharacterData(std::unique_ptr<ArenaCharacterData> pCharacter) {
  if (!pCharacter || pCharacter->CHAR_TEMPLATE_KEY().empty()) return false;
  // The key is copied out before the call below, which moves the pointer; reading it through
  // pCharacter in that same call would depend on the order in which the arguments are evaluated.
  std::string strKey = pCharacter->CHAR_TEMPLATE_KEY();
  return m_dicArenaCharacterData.Add(std::move(strKey), std::move(pCharacter));
}

// Shared body of the full and the short form. The account node is built by the caller and is the
// one part in which the two differ.
json::NodePtr ArenaInstanceData::_ToDictionary(const json::NodePtr& dicAccount) const {
  json::NodePtr dic = json::Node::MakeObject();
  dic->Set("ID", _IdText(m_UniqueID));
  dic->Set("LEAGUE", _Int(m_nLeagueType));
  dic->Set("SCORE", _Int(m_lScore));
  dic->Set("RANKING", _Int(m_lRanking));
  dic->Set("SEASON", _Int(m_nSeason));
  dic->Set("PREV_RANKING", _Int(m_lPrevRanking));
  dic->Set("PREV_SEASON", _Int(m_nPrevSeason));
  dic->Set("PREV_LEAGUE", _Int(m_nPrevLeagueType));
  dic->Set("PREV_SCORE", _Int(m_lPrevScore));
  dic->Set("T_W", _Int(m_nTotalWin));
  dic->Set("T_D", _Int(m_nTotalDraw));
  dic->Set("T_L", _Int(m_nTotalLose));
  dic->Set("W_W", _Int(m_nWeekWin));
  dic->Set("W_D", _Int(m_nWeekDraw));
  dic->Set("W_L", _Int(m_nWeekLose));
  json::NodePtr arrChar = json::Node::MakeArray();
  // No null check is needed on the heroes: AddArenaCharacterData is the one way into the
  // dictionary and it refuses null.
  for (const auto& [strKey, pCharacter] : m_dicArenaCharacterData) arrChar->Add(pCharacter->ToDictionary());
  dic->Set("CHAR", arrChar);
  dic->Set("ACCOUNT_DATA", dicAccount);
  dic->Set("PET", m_PetData.ToDictionary());
  json::NodePtr arrMatch = json::Node::MakeArray();
  // The list is read through the locking getter, so the lock is already free while the array is
  // built. This function must not be called with m_MatchLock held, since std::mutex cannot be
  // locked twice by one thread. The match ids go out as numbers, unlike "ID".
  for (const int64_t lID : LIST_MATCH_LIST()) arrMatch->Add(_Int(lID));
  dic->Set("MATCH_LIST", arrMatch);
  return dic;
}

json::NodePtr ArenaInstanceData::ToDictionary() const { return _ToDictionary(m_AccountData.ToDictionary()); }

json::NodePtr ArenaInstanceData::ToSimpleDictionary() const {
  return _ToDictionary(m_AccountData.ToSimpleDictionary());
}

void ArenaInstanceData::ClearData() {
  m_UniqueID = 0;
  m_nLeagueType = 0;
  m_lScore = 0;
  m_lRanking = 0;
  // This frees the hero objects, so pointers to them end here. The account summary below is
  // emptied in place and references to it stay valid.
  m_dicArenaCharacterData.Clear();
  m_AccountData.Clear();
}

std::vector<int64_t> ArenaInstanceData::LIST_MATCH_LIST() const {
  std::lock_guard lock(m_MatchLock);
  return m_listMatchList;
}

void ArenaInstanceData::LIST_MATCH_LIST(std::vector<int64_t> listID) {
  // The new list arrives by value, so any copying is done before the lock is taken and only the
  // move happens under it.
  std::lock_guard lock(m_MatchLock);
  m_listMatchList = std::move(listID);
}

// ---- ArenaHistoryData ----

bool ArenaHistoryData::Parse(const json::NodePtr& nodeData) {
  m_UniqueID = VornaGlobal::GetLong(nodeData, "ID");
  SELF_ID = VornaGlobal::GetLong(nodeData, "SELF_ID");
  TARGET_USER_ID = VornaGlobal::GetLong(nodeData, "TARGET_ID");
  PREV_SCORE = VornaGlobal::GetLong(nodeData, "PREV_SCORE");
  PREV_RANKING = VornaGlobal::GetLong(nodeData, "PREV_RANKING");
  NEXT_SCORE = VornaGlobal::GetLong(nodeData, "NEXT_SCORE");
  NEXT_RANKING = VornaGlobal::GetLong(nodeData, "NEXT_RANKING");
  TARGET_SCORE = VornaGlobal::GetLong(nodeData, "TARGET_SCORE");
  TARGET_RANKING = VornaGlobal::GetLong(nodeData, "TARGET_RANKING");
  LEAGUE_TYPE = VornaGlobal::GetInteger(nodeData, "LEAGUE");
  SEASON = VornaGlobal::GetInteger(nodeData, "SEASON");
  RESULT = VornaGlobal::GetInteger(nodeData, "RESULT");
  COMBAT_TYPE = VornaGlobal::GetInteger(nodeData, "COMBAT");
  TIME_TICKS = VornaGlobal::GetLong(nodeData, "TIME");
  // The short keys come in two matching sets: S_ for the player's own side and T_ for the target,
  // with A_L for the account level. ToDictionary writes the same keys.
  SELF_PORTRAIT = VornaGlobal::GetString(nodeData, "S_P");
  SELF_NICKNAME = VornaGlobal::GetString(nodeData, "S_N");
  SELF_GUILDNAME = VornaGlobal::GetString(nodeData, "S_G");
  SELF_ACCOUNT_LEVEL = VornaGlobal::GetInteger(nodeData, "S_A_L");
  TARGET_PORTRAIT = VornaGlobal::GetString(nodeData, "T_P");
  TARGET_NICKNAME = VornaGlobal::GetString(nodeData, "T_N");
  TARGET_GUILDNAME = VornaGlobal::GetString(nodeData, "T_G");
  TARGET_ACCOUNT_LEVEL = VornaGlobal::GetInteger(nodeData, "T_A_L");
  REVENGE_COUNT = VornaGlobal::GetInteger(nodeData, "REVENGE");
  return true;
}

json::NodePtr ArenaHistoryData::ToDictionary() const {
  json::NodePtr dic = json::Node::MakeObject();
  dic->Set("ID", _IdText(m_UniqueID));
  dic->Set("SELF_ID", _IdText(SELF_ID));
  dic->Set("TARGET_ID", _IdText(TARGET_USER_ID));
  dic->Set("PREV_SCORE", _Int(PREV_SCORE));
  dic->Set("PREV_RANKING", _Int(PREV_RANKING));
  dic->Set("NEXT_SCORE", _Int(NEXT_SCORE));
  dic->Set("NEXT_RANKING", _Int(NEXT_RANKING));
  dic->Set("TARGET_SCORE", _Int(TARGET_SCORE));
  dic->Set("TARGET_RANKING", _Int(TARGET_RANKING));
  dic->Set("LEAGUE", _Int(LEAGUE_TYPE));
  dic->Set("SEASON", _Int(SEASON));
  dic->Set("RESULT", _Int(RESULT));
  dic->Set("COMBAT", _Int(COMBAT_TYPE));
  dic->Set("TIME", _Int(TIME_TICKS));
  dic->Set("S_P", json::Node::MakeString(SELF_PORTRAIT));
  dic->Set("S_N", json::Node::MakeString(SELF_NICKNAME));
  dic->Set("S_G", json::Node::MakeString(SELF_GUILDNAME));
  dic->Set("S_A_L", _Int(SELF_ACCOUNT_LEVEL));
  dic->Set("T_P", json::Node::MakeString(TARGET_PORTRAIT));
  dic->Set("T_N", json::Node::MakeString(TARGET_NICKNAME));
  dic->Set("T_G", json::Node::MakeString(TARGET_GUILDNAME));
  dic->Set("T_A_L", _Int(TARGET_ACCOUNT_LEVEL));
  dic->Set("REVENGE", _Int(REVENGE_COUNT));
  return dic;
}

// ---- stArenaRankingData, stArenaResultData ----

bool stArenaRankingData::Parse(const json::NodePtr& nodeData) {
  if (!nodeData || !nodeData->IsObject()) return false;
  USER_ID = VornaGlobal::GetLong(nodeData, "ID");
  SEASON = VornaGlobal::GetInteger(nodeData, "SEASON");
  // A ranking row names its league "LEAGUE_TYPE", while profiles and history entries use "LEAGUE";
  // a node of one kind therefore does not supply the league to the other.
  LEAGUE_TYPE = VornaGlobal::GetInteger(nodeData, "LEAGUE_TYPE");
  SCORE = VornaGlobal::GetLong(nodeData, "SCORE");
  RANKING = VornaGlobal::GetLong(nodeData, "RANKING");
  PREV_RANKING = VornaGlobal::GetLong(nodeData, "PREV_RANKING");
  PORTRAIT = VornaGlobal::GetString(nodeData, "PORTRAIT");
  ACCOUNT_LEVEL = VornaGlobal::GetInteger(nodeData, "A_L");
  NICK_NAME = VornaGlobal::GetString(nodeData, "NICKNAME");
  GUILD_NAME = VornaGlobal::GetString(nodeData, "GUILD_NAME");
  return true;
}

json::NodePtr stArenaRankingData::ToDictionary() const {
  json::NodePtr dic = json::Node::MakeObject();
  dic->Set("ID", _IdText(USER_ID));
  dic->Set("SEASON", _Int(SEASON));
  dic->Set("LEAGUE_TYPE", _Int(LEAGUE_TYPE));
  dic->Set("SCORE", _Int(SCORE));
  dic->Set("RANKING", _Int(RANKING));
  dic->Set("PREV_RANKING", _Int(PREV_RANKING));
  return dic;
}

// Goes through ToDictionary, so the text has the same reduced set of fields.
std::string stArenaRankingData::ToString() const { return ToDictionary()->ToString(); }

// Only the numbers are replaced. A result object used for a second fight still holds the first
// fight's rewards until ARR_REWARD_ITEM is set again.
bool stArenaResultData::Parse(const json::NodePtr& nodeData) {
  if (!nodeData || !nodeData->IsObject()) return false;
  PREV_SCORE = VornaGlobal::GetLong(nodeData, "PREV_SCORE");
  NEXT_SCORE = VornaGlobal::GetLong(nodeData, "NEXT_SCORE");
  PREV_RANKING = VornaGlobal::GetLong(nodeData, "PREV_RANKING");
  NEXT_RANKING = VornaGlobal::GetLong(nodeData, "NEXT_RANKING");
  RESULT_DATA = VornaGlobal::GetInteger(nodeData, "RESULT_DATA");
  return true;
}

// ---- The team snapshot ----

namespace {

// An existing team is returned as it is, even when it has no members; the campaign team is copied
// only into a newly made one. bMade is written only on success, so the caller must start it at
// false.
TeamInstanceData* _FindOrMakeTeam(eTeamInstanceType eType, TeamInstanceManager& teams, bool& bMade) {
  if (TeamInstanceData* pTeam = teams.GetInstanceData(eType)) return pTeam;
  auto pNew = TeamInstanceManager::CreateInstanceData(eType);
  // The snapshot later reads this preset back from the team to choose weapons, simulation and pet,
  // so a new team is measured with EQUIP_1.
  pNew->SELECT_EQUIP_INSTANCE_TYPE(eItemStorageType::EQUIP_1);
  // If the type asked for is itself the campaign type and is missing, this lookup finds nothing
  // and the new team starts empty.
  if (const TeamInstanceData* pCampaign = teams.GetInstanceData(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_1)) {
    for (const int64_t lID : pCampaign->LIST_CHARACTER()) {
      if (pNew->IS_MAX()) break;
      pNew->AddCharacter(lID);
    }
  }
  pNew->MODIFIER(true);
  // The raw pointer is taken before the move because pNew is null afterwards. It may be used only
  // if the manager accepted the team, hence the return of null on refusal.
  TeamInstanceData* pTeam = pNew.get();
  if (!teams.AddInstanceData(std::move(pNew))) return nullptr;
  bMade = true;
  return pTeam;
}

// The character's attacks and skills, and the passives of its template: a NORMAL passive is
// applied as a buff and has no skill entry of its own.
bool _CarriesSkill(GameCharacter& live, const SkillData* pSkillData) {
  // Skills are matched by the address of their SkillData, not by key, so this relies on the live
  // character and SkillManager handing out the same object for the same skill.
  const auto holds = [pSkillData](const std::vector<GameCharacterSkillData>& listSkill) {
    for (const GameCharacterSkillData& skill : listSkill) {
      if (skill.SKILL_DATA == pSkillData) return true;
    }
    return false;
  };
  if (holds(live.LIST_NORMAL_ATTACK()) || holds(live.LIST_ACTIVE_SKILL()) || holds(live.LIST_DEPENDENCY_SKILL()))
    return true;
  const CharacterTemplateData* pTemplate = live.CHARACTER_TEMPLATE();
  if (!pTemplate) return false;
  for (const std::string& strKey : pTemplate->LIST_PASSIVE()) {
    // An unknown key that yields null cannot match by accident, because the caller has already
    // skipped records without skill data.
    if (SkillManager::Instance()->GetSkillData(strKey) == pSkillData) return true;
  }
  return false;
}

void _SnapshotSkills(const UserData& user, int64_t lCharacterID, GameCharacter& live, ArenaCharacterData& saved) {
  const auto* pSkills = user.GetManager<SkillInstanceManager>();
  const std::vector<SkillInstanceData*>* pList = pSkills ? pSkills->GetSkillList(lCharacterID) : nullptr;
  // Without a skill list the function leaves before the clear, so the saved skills are untouched;
  // an existing but empty list does clear them.
  if (!pList) return;
  saved.ClearSkill();
  for (const SkillInstanceData* pSkill : *pList) {
    const SkillData* pSkillData = pSkill ? pSkill->SKILL_DATA() : nullptr;
    if (!pSkillData) continue;
    // Active skills are always saved; a passive one only while the character carries it.
    if (_CarriesSkill(live, pSkillData) || pSkillData->SKILL_DATA_TYPE() != eSkillDataType::NORMAL)
      saved.AddSkill(pSkill->ToDictionary());
  }
}

// A record without the component counts as rank 0. _Enhance below follows the same rule, and
// ToCharacterInstanceData writes both values back into the same components.
int32_t _Rank(const CharacterInstanceData& record) {
  const auto* pRank =
      dynamic_cast<const CharacterRankComponent*>(record.GetComponent(eInstanceComponentType::CHARACTER_RANK));
  return pRank ? pRank->RANK() : 0;
}

int32_t _Enhance(const CharacterInstanceData& record) {
  const auto* pEnhance =
      dynamic_cast<const CharacterEnhanceComponent*>(record.GetComponent(eInstanceComponentType::CHARACTER_ENHANCE));
  return pEnhance ? pEnhance->ENHANCE() : 0;
}

// Draws on three sources: the record gives template and growth, the item manager gives the gear,
// and the live character selects the skills and the stat table. Whatever is missing leaves its
// fields at their defaults, so the result is never null.
std::unique_ptr<ArenaCharacterData> _SnapshotMember(const UserData& user, const CharacterInstanceData& record,
                                                    GameCharacter& live, eItemStorageType ePreset,
                                                    const stArenaFactorTable* pSimulation) {
  auto pSaved = std::make_unique<ArenaCharacterData>();
  pSaved->CHAR_TEMPLATE_KEY(record.TEMPLATE_KEY());
  pSaved->ENHANCE(_Enhance(record));
  pSaved->RANK(_Rank(record));
  if (const auto* pItems = user.GetManager<ItemInstanceManager>()) {
    // The weapon comes from the team's preset, so a character with different weapons in two
    // presets is saved with the one this team uses. The costume below has its own storage type and
    // does not depend on the preset.
    if (const ItemInstanceData* pWeapon = pItems->GetEquipWeapon(record.UNIQUE_ID(), ePreset)) {
      pSaved->WEAPON_TKEY(pWeapon->TEMPLATE_KEY());
      pSaved->WEAPON_LEVEL(pWeapon->ITEM_LEVEL());
      pSaved->WEAPON_SUPER_LEVEL(pWeapon->SUPER_LEVEL());
    }
    if (const ItemInstanceData* pCostume = pItems->GetEquipWeapon(record.UNIQUE_ID(), eItemStorageType::COSTUME))
      pSaved->COSTUME_TKEY(pCostume->TEMPLATE_KEY());
  }
  _SnapshotSkills(user, record.UNIQUE_ID(), live, *pSaved);
  if (pSimulation) {
    for (const auto& pTable : pSimulation->LIST_CHAR_FACTOR_TABLE) {
      // The table is matched by the address of the live character, so the simulation must have
      // been built on the same GameCharacter objects. If none matches, the hero is saved without
      // stats.
      if (!pTable || pTable->TARGET_CHARACTER() != &live) continue;
      FactorTable exported;
      pTable->ExportExcludeTeamStat(exported);
      // SetFactorTable copies the values, so the local table may go out of scope right after.
      pSaved->SetFactorTable(&exported);
      break;
    }
  }
  return pSaved;
}

}  // namespace

stArenaTeamSnapshot TakeArenaTeamSnapshot(UserData& user, eTeamInstanceType eType, TeamInstanceManager* pTeams) {
  stArenaTeamSnapshot snapshot;
  if (!pTeams) pTeams = user.GetManager<TeamInstanceManager>();
  if (!pTeams) return snapshot;
  // This step can change the player's data, not just read it: a missing team is added to the
  // manager, and MADE_TEAM tells the caller so.
  TeamInstanceData* pTeam = _FindOrMakeTeam(eType, *pTeams, snapshot.MADE_TEAM);
  if (!pTeam) return snapshot;
  const eItemStorageType ePreset = pTeam->SELECT_EQUIP_INSTANCE_TYPE();
  CharacterManager* pCharacters = CharacterManager::Instance();
  // Requested once before the loop, since each member picks its own table out of it. A null result
  // does not stop the snapshot; the members are then saved without stats.
  const stArenaFactorTable* pSimulation = pCharacters->GetTeamStatArenaSimulation(eTeamType::TEAM_1, ePreset, 5.0);
  const auto* pRecords = user.GetManager<CharacterInstanceManager>();
  for (const int64_t lID : pTeam->LIST_CHARACTER()) {
    const CharacterInstanceData* pRecord = pRecords ? pRecords->GetCharacter(lID) : nullptr;
    // The live character is looked up only when the record exists, so one check on pLive also
    // covers the dereference of pRecord below.
    GameCharacter* pLive = pRecord ? pCharacters->GetGameCharacterByID(lID) : nullptr;
    if (!pLive) continue;
    // Skipped members leave no gap: if the second of three has no live character, the third lands
    // at index 1. An index here is therefore not a team slot.
    snapshot.LIST_CHARACTER.push_back(_SnapshotMember(user, *pRecord, *pLive, ePreset, pSimulation));
  }
  // Runs even when no member was saved. The simulation's shared table is only lent through get(),
  // and the simulation keeps owning it.
  snapshot.ACCOUNT_DATA.Parse(&user, pSimulation ? pSimulation->FACTOR_TABLE.get() : nullptr, nullptr, 0);
  // The pet is looked up by the same preset as the weapons, and only its template and growth are
  // saved; its gear, stats and skills stay empty.
  if (const CharacterInstanceData* pPet = pRecords ? pRecords->GetEquipCharacter(ePreset) : nullptr) {
    snapshot.PET_DATA = std::make_unique<ArenaCharacterData>();
    snapshot.PET_DATA->CHAR_TEMPLATE_KEY(pPet->TEMPLATE_KEY());
    snapshot.PET_DATA->ENHANCE(_Enhance(*pPet));
    snapshot.PET_DATA->RANK(_Rank(*pPet));
  }
  return snapshot;
}
