#pragma once
// What the community server tells of arena players: a player's arena profile with its saved team,
// one saved hero, one fight of the history, one row of a ranking or opponent list, and the score
// change of the fight just reported. The arena fight, the battle-soul ladder and the screens read
// these forms; none of them is ever stored.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "data/BaseInstanceData.h"
#include "data/OrderedDictionary.h"
#include "platform/json/Json.h"
#include "social/AccountData.h"

class CharacterInstanceData;
class CharacterTemplateData;
class FactorTable;
class TeamInstanceManager;
class UserData;
enum class eTeamInstanceType : int32_t;

enum class eArenaLeagueType : int32_t { LEAGUE_TYPE_1 = 0, LEAGUE_TYPE_2 = 1 };

// One saved hero (or the pet) of a team. The arena fight puts its weapon, costume, stats and
// skills on the scene character; the character record it turns into carries only the growth.
class ArenaCharacterData {
 public:
  ArenaCharacterData() = default;
  ArenaCharacterData(const ArenaCharacterData&) = delete;
  ArenaCharacterData& operator=(const ArenaCharacterData&) = delete;

  // Nothing changes for a node that is not an object. "STAT" and "SKILL", when present, replace
  // the held stats and skills.
  void Parse(const json::NodePtr& nodeData);
  // "CHAR_TKEY", "ENHANCE", "RANK", "EQUIP_TKEY", "WEAPON_LEVEL", "WEAPON_SUPER_LEVEL",
  // "COSTUME_TKEY", "STAT" {name: value}, "SKILL" [skill records].
  json::NodePtr ToDictionary() const;
  // A new record (with a new id on every call) of the template at level 1 with the saved rank and
  // enhance.
  std::unique_ptr<CharacterInstanceData> ToCharacterInstanceData() const;
  // The table's stats other than 0, by stat name; null keeps the held stats.
  void SetFactorTable(const FactorTable* pFactorTable);
  void ClearSkill();
  // Keeps the record's JSON text; null is ignored.
  void AddSkill(const json::NodePtr& dicSkill);

  const std::string& CHAR_TEMPLATE_KEY() const { return m_strCharTemplateKey; }
  // Also looks the template up.
  void CHAR_TEMPLATE_KEY(std::string strKey);
  // Null for an empty key or one without a template.
  const CharacterTemplateData* TEMPLATE_DATA() const { return m_pTemplateData; }
  int32_t ENHANCE() const { return m_nEnhance; }
  void ENHANCE(int32_t nEnhance) { m_nEnhance = nEnhance; }
  int32_t RANK() const { return m_nRank; }
  void RANK(int32_t nRank) { m_nRank = nRank; }
  const std::string& WEAPON_TKEY() const { return m_strWeaponTKey; }
  void WEAPON_TKEY(std::string strKey) { m_strWeaponTKey = std::move(strKey); }
  int32_t WEAPON_LEVEL() const { return m_nWeaponLevel; }
  void WEAPON_LEVEL(int32_t nLevel) { m_nWeaponLevel = nLevel; }
  int32_t WEAPON_SUPER_LEVEL() const { return m_nWeaponSuperLevel; }
  void WEAPON_SUPER_LEVEL(int32_t nLevel) { m_nWeaponSuperLevel = nLevel; }
  const std::string& COSTUME_TKEY() const { return m_strCostumeTKey; }
  void COSTUME_TKEY(std::string strKey) { m_strCostumeTKey = std::move(strKey); }
  // Stat name -> value, in the order read.
  const OrderedDictionary<double>& DIC_STAT_VALUE() const { return m_dicStatValue; }
  // A copy taken under the list's lock: each skill record's JSON text.
  std::vector<std::string> LIST_SKILL() const;

 private:
  std::string m_strCharTemplateKey;
  const CharacterTemplateData* m_pTemplateData = nullptr;
  int32_t m_nEnhance = 0;
  int32_t m_nRank = 0;
  std::string m_strWeaponTKey;
  int32_t m_nWeaponLevel = 0;
  int32_t m_nWeaponSuperLevel = 0;
  std::string m_strCostumeTKey;
  OrderedDictionary<double> m_dicStatValue;
  // The arena fight's set-up reads the skills from its own routine.
  mutable std::mutex m_SkillLock;
  std::vector<std::string> m_listSkill;
};

// One player's arena profile, filed under the player's user id.
class ArenaInstanceData : public BaseInstanceData {
 public:
  explicit ArenaInstanceData(int64_t lUserID = 0);

  // False for a node that is not an object. Every number is read (0 when absent); "MATCH_LIST",
  // "CHAR", "PET" and "ACCOUNT_DATA" replace what is held only when present.
  bool Parse(const json::NodePtr& nodeData) override;
  using BaseInstanceData::Parse;
  // Every field but "PER", which only the community server works out.
  json::NodePtr ToDictionary() const override;
  // The same with the account summary's short form.
  json::NodePtr ToSimpleDictionary() const;
  // Empties what a new profile of another player replaces (id, league, score, rank, heroes,
  // summary); the season, previous-season values, counts, match list and pet stay.
  void ClearData();

  int32_t LEAGUE_TYPE() const { return m_nLeagueType; }
  void LEAGUE_TYPE(int32_t nLeague) { m_nLeagueType = nLeague; }
  int32_t SEASON() const { return m_nSeason; }
  void SEASON(int32_t nSeason) { m_nSeason = nSeason; }
  int64_t SCORE() const { return m_lScore; }
  void SCORE(int64_t lScore) { m_lScore = lScore; }
  int64_t RANKING() const { return m_lRanking; }
  void RANKING(int64_t lRanking) { m_lRanking = lRanking; }
  int64_t PREV_RANKING() const { return m_lPrevRanking; }
  void PREV_RANKING(int64_t lRanking) { m_lPrevRanking = lRanking; }
  int32_t PREV_SEASON() const { return m_nPrevSeason; }
  void PREV_SEASON(int32_t nSeason) { m_nPrevSeason = nSeason; }
  int32_t PREV_LEAGUE_TYPE() const { return m_nPrevLeagueType; }
  void PREV_LEAGUE_TYPE(int32_t nLeague) { m_nPrevLeagueType = nLeague; }
  int64_t PREV_SCORE() const { return m_lPrevScore; }
  void PREV_SCORE(int64_t lScore) { m_lPrevScore = lScore; }
  int32_t TOTAL_WIN() const { return m_nTotalWin; }
  void TOTAL_WIN(int32_t nCount) { m_nTotalWin = nCount; }
  int32_t TOTAL_DRAW() const { return m_nTotalDraw; }
  void TOTAL_DRAW(int32_t nCount) { m_nTotalDraw = nCount; }
  int32_t TOTAL_LOSE() const { return m_nTotalLose; }
  void TOTAL_LOSE(int32_t nCount) { m_nTotalLose = nCount; }
  int32_t WEEK_WIN() const { return m_nWeekWin; }
  void WEEK_WIN(int32_t nCount) { m_nWeekWin = nCount; }
  int32_t WEEK_DRAW() const { return m_nWeekDraw; }
  void WEEK_DRAW(int32_t nCount) { m_nWeekDraw = nCount; }
  int32_t WEEK_LOSE() const { return m_nWeekLose; }
  void WEEK_LOSE(int32_t nCount) { m_nWeekLose = nCount; }
  double PER() const { return m_dPer; }
  void PER(double dPer) { m_dPer = dPer; }
  // A copy taken under the list's lock.
  std::vector<int64_t> LIST_MATCH_LIST() const;
  void LIST_MATCH_LIST(std::vector<int64_t> listID);
  // Template key -> saved hero, at most one per template.
  const OrderedDictionary<std::unique_ptr<ArenaCharacterData>>& DIC_ARENA_CHARACTER_DATA() const {
    return m_dicArenaCharacterData;
  }
  // False, keeping the held one, for an empty key or a template already held.
  bool AddArenaCharacterData(std::unique_ptr<ArenaCharacterData> pCharacter);
  AccountData& ACCOUNT_DATA() { return m_AccountData; }
  const AccountData& ACCOUNT_DATA() const { return m_AccountData; }
  // Always there; an empty template key means no pet.
  ArenaCharacterData& PET_DATA() { return m_PetData; }
  const ArenaCharacterData& PET_DATA() const { return m_PetData; }

 private:
  json::NodePtr _ToDictionary(const json::NodePtr& dicAccount) const;

  int32_t m_nLeagueType = 0;
  int32_t m_nSeason = 0;
  int64_t m_lScore = 0;
  int64_t m_lRanking = 0;
  int64_t m_lPrevRanking = 0;
  int32_t m_nPrevSeason = 0;
  int32_t m_nPrevLeagueType = 0;
  int64_t m_lPrevScore = 0;
  int32_t m_nTotalWin = 0;
  int32_t m_nTotalDraw = 0;
  int32_t m_nTotalLose = 0;
  int32_t m_nWeekWin = 0;
  int32_t m_nWeekDraw = 0;
  int32_t m_nWeekLose = 0;
  double m_dPer = 0;
  mutable std::mutex m_MatchLock;
  std::vector<int64_t> m_listMatchList;
  OrderedDictionary<std::unique_ptr<ArenaCharacterData>> m_dicArenaCharacterData;
  AccountData m_AccountData;
  ArenaCharacterData m_PetData;
};

// One fight of the arena history; its id is what a revenge names.
class ArenaHistoryData : public BaseInstanceData {
 public:
  explicit ArenaHistoryData(int64_t lUniqueID = 0) : BaseInstanceData(lUniqueID) {}

  bool Parse(const json::NodePtr& nodeData) override;
  using BaseInstanceData::Parse;
  json::NodePtr ToDictionary() const override;

  int64_t SELF_ID() const { return m_lSelfID; }
  void SELF_ID(int64_t lValue) { m_lSelfID = lValue; }
  int64_t TARGET_USER_ID() const { return m_lTargetUserID; }
  void TARGET_USER_ID(int64_t lValue) { m_lTargetUserID = lValue; }
  int64_t PREV_SCORE() const { return m_lPrevScore; }
  void PREV_SCORE(int64_t lValue) { m_lPrevScore = lValue; }
  int64_t PREV_RANKING() const { return m_lPrevRanking; }
  void PREV_RANKING(int64_t lValue) { m_lPrevRanking = lValue; }
  int64_t NEXT_SCORE() const { return m_lNextScore; }
  void NEXT_SCORE(int64_t lValue) { m_lNextScore = lValue; }
  int64_t NEXT_RANKING() const { return m_lNextRanking; }
  void NEXT_RANKING(int64_t lValue) { m_lNextRanking = lValue; }
  int64_t TARGET_SCORE() const { return m_lTargetScore; }
  void TARGET_SCORE(int64_t lValue) { m_lTargetScore = lValue; }
  int64_t TARGET_RANKING() const { return m_lTargetRanking; }
  void TARGET_RANKING(int64_t lValue) { m_lTargetRanking = lValue; }
  int32_t LEAGUE_TYPE() const { return m_nLeagueType; }
  void LEAGUE_TYPE(int32_t nValue) { m_nLeagueType = nValue; }
  int32_t SEASON() const { return m_nSeason; }
  void SEASON(int32_t nValue) { m_nSeason = nValue; }
  int32_t RESULT() const { return m_nResult; }
  void RESULT(int32_t nValue) { m_nResult = nValue; }
  int32_t COMBAT_TYPE() const { return m_nCombatType; }
  void COMBAT_TYPE(int32_t nValue) { m_nCombatType = nValue; }
  int64_t TIME_TICKS() const { return m_lTimeTicks; }
  void TIME_TICKS(int64_t lValue) { m_lTimeTicks = lValue; }
  const std::string& SELF_PORTRAIT() const { return m_strSelfPortrait; }
  void SELF_PORTRAIT(std::string strValue) { m_strSelfPortrait = std::move(strValue); }
  const std::string& SELF_NICKNAME() const { return m_strSelfNickname; }
  void SELF_NICKNAME(std::string strValue) { m_strSelfNickname = std::move(strValue); }
  const std::string& SELF_GUILDNAME() const { return m_strSelfGuildname; }
  void SELF_GUILDNAME(std::string strValue) { m_strSelfGuildname = std::move(strValue); }
  int32_t SELF_ACCOUNT_LEVEL() const { return m_nSelfAccountLevel; }
  void SELF_ACCOUNT_LEVEL(int32_t nValue) { m_nSelfAccountLevel = nValue; }
  const std::string& TARGET_PORTRAIT() const { return m_strTargetPortrait; }
  void TARGET_PORTRAIT(std::string strValue) { m_strTargetPortrait = std::move(strValue); }
  const std::string& TARGET_NICKNAME() const { return m_strTargetNickname; }
  void TARGET_NICKNAME(std::string strValue) { m_strTargetNickname = std::move(strValue); }
  const std::string& TARGET_GUILDNAME() const { return m_strTargetGuildname; }
  void TARGET_GUILDNAME(std::string strValue) { m_strTargetGuildname = std::move(strValue); }
  int32_t TARGET_ACCOUNT_LEVEL() const { return m_nTargetAccountLevel; }
  void TARGET_ACCOUNT_LEVEL(int32_t nValue) { m_nTargetAccountLevel = nValue; }
  int32_t REVENGE_COUNT() const { return m_nRevengeCount; }
  void REVENGE_COUNT(int32_t nValue) { m_nRevengeCount = nValue; }

 private:
  int64_t m_lSelfID = 0;
  int64_t m_lTargetUserID = 0;
  int64_t m_lPrevScore = 0;
  int64_t m_lPrevRanking = 0;
  int64_t m_lNextScore = 0;
  int64_t m_lNextRanking = 0;
  int64_t m_lTargetScore = 0;
  int64_t m_lTargetRanking = 0;
  int32_t m_nLeagueType = 0;
  int32_t m_nSeason = 0;
  int32_t m_nResult = 0;
  int32_t m_nCombatType = 0;
  int64_t m_lTimeTicks = 0;
  std::string m_strSelfPortrait;
  std::string m_strSelfNickname;
  std::string m_strSelfGuildname;
  int32_t m_nSelfAccountLevel = 0;
  std::string m_strTargetPortrait;
  std::string m_strTargetNickname;
  std::string m_strTargetGuildname;
  int32_t m_nTargetAccountLevel = 0;
  int32_t m_nRevengeCount = 0;
};

// One row of a league ranking or of an opponent list.
struct stArenaRankingData {
  int64_t USER_ID = 0;
  int32_t SEASON = 0;
  int32_t LEAGUE_TYPE = 0;
  int64_t SCORE = 0;
  int64_t RANKING = 0;
  int64_t PREV_RANKING = 0;
  std::string PORTRAIT;
  int32_t ACCOUNT_LEVEL = 0;
  std::string NICK_NAME;
  std::string GUILD_NAME;

  // False, leaving the row as it was, for a node that is not an object.
  bool Parse(const json::NodePtr& nodeData);
  // The ranking fields only: no portrait, level, nickname or guild name.
  json::NodePtr ToDictionary() const;
  std::string ToString() const;
};

// The score and rank change of the fight just reported, with the rewards the fight granted.
struct stArenaResultData {
  int64_t PREV_SCORE = 0;
  int64_t NEXT_SCORE = 0;
  int64_t PREV_RANKING = 0;
  int64_t NEXT_RANKING = 0;
  int32_t RESULT_DATA = 0;
  // Set by the arena loop from the answer's reward list; the parse leaves it.
  json::NodePtr ARR_REWARD_ITEM;

  // False, leaving the row as it was, for a node that is not an object.
  bool Parse(const json::NodePtr& nodeData);
};

// The player's team as other players fight it.
struct stArenaTeamSnapshot {
  // In member order.
  std::vector<std::unique_ptr<ArenaCharacterData>> LIST_CHARACTER;
  AccountData ACCOUNT_DATA;
  // Null without a pet.
  std::unique_ptr<ArenaCharacterData> PET_DATA;
  // The team of the type did not exist and was made from the campaign team.
  bool MADE_TEAM = false;
};

// Snapshots the player's team of the type, making it from the campaign team first when the player
// has none (the new record is added to pTeams, the player's own team manager when null). Members
// without a character record or a live character are left out.
stArenaTeamSnapshot TakeArenaTeamSnapshot(UserData& user, eTeamInstanceType eType,
                                          TeamInstanceManager* pTeams = nullptr);
