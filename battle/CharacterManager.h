#pragma once
// The character manager: the character tables ("CHARACTER_TEMPLATE", "CHARACTER_INFO_TABLE",
// "CHARACTER_SOUL_TABLE"), the registry of runtime characters and one team stat table per side.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/CharacterEffectData.h"
#include "battle/GameCharacter.h"
#include "core/ManagerBase.h"
#include "data/CharacterFactorTable.h"
#include "data/CharacterTemplateData.h"
#include "data/CharacterTypes.h"
#include "data/FactorTable.h"
#include "data/ItemTypes.h"
#include "data/OrderedDictionary.h"
#include "data/SetItemInfo.h"

struct TeamFactorTableData {
  std::unique_ptr<FactorTable> TEAM_FACTOR_TABLE = std::make_unique<FactorTable>();
  bool REFRESH = true;     // rebuild at the next read
  bool LOCK_STAT = false;  // never rebuilt (tables filled from an opponent's summary)
};

// A side's team table as it would be in one equipment set, kept for a few seconds so a screen
// asking many values of many characters builds it once.
struct stCacheFactorTable {
  std::unique_ptr<FactorTable> FACTOR_TABLE = std::make_unique<FactorTable>();
  int64_t END_TICKS = 0;  // server clock
};

// The arena's form of a simulated team table: also the members' simulated stat tables, in
// registration order, for the arena's combat power of each member.
struct stArenaFactorTable {
  std::unique_ptr<FactorTable> FACTOR_TABLE = std::make_unique<FactorTable>();
  std::vector<std::unique_ptr<CharacterFactorTable>> LIST_CHAR_FACTOR_TABLE;
  int64_t END_TICKS = 0;  // server clock
};

class ItemInstanceData;
class ItemInstanceManager;

namespace assets {
class AsyncOperation;
}

class CharacterManager : public BaseManager<CharacterManager> {
 public:
  static constexpr double kCharEffectPollSeconds = 0.5;

  // Asks for the three tables and starts UpdateCharacter.
  void InitData() override;

  // ---- character effects ----
  // A character effect's load in flight, polled by UpdateCharacter; a name already loaded or
  // pending, or a missing operation, is ignored.
  void _AddCharEffectLoad(const std::string& strName, std::shared_ptr<assets::AsyncOperation> operation);
  bool IsCharEffectLoaded(std::string_view strName) const { return m_setLoadedCharEffect.count(strName) > 0; }
  bool IsCharEffectLoading(std::string_view strName) const { return m_dicCharEffectLoad.count(strName) > 0; }
  // Every 0.5 s of real time, for the whole run: moves finished effect loads into the loaded set.
  engine::Routine UpdateCharacter();
  // Finished loads: a loaded set is stored under its own template key (unless one is), the
  // bundle "skill_client" is released once per finished load, with or without an asset.
  void _UpdateCharEffectLoad();
  // Starts loading a template's effect set from "skill_client"; nothing for "", a key pending,
  // stored or looked up before (with or without a set), a key the loaded bundle does not list
  // (then marked looked up), or a load that cannot start.
  void LoadCharacterEffectData(std::string_view strTemplateKey);
  const CharacterEffectDataSet* GetLoadedCharEffectData(std::string_view strTemplateKey) const;
  void SetLoadedCharEffectData(std::string_view strTemplateKey, std::unique_ptr<CharacterEffectDataSet> pSet);

  // Table loaders. A key filed twice, a row of the wrong kind or a root that is not an object is
  // logged with the table and key and skipped; the first row stays and the load goes on.
  void _LoadCharacterTemplate(const std::string& strText);
  void _LoadCharacterInfoTable(const std::string& strText);
  void _LoadCharacterSoulTable(const std::string& strText);

  // ---- templates and side tables: null (or "") for "" and for keys without a row ----
  const CharacterTemplateData* GetTemplate(std::string_view strTemplateKey) const;
  const CharacterTemplateData* GetDarkmageOrDeathTemplate(eCharacterType eType) const;
  // The dark mage and heroes (types up to 49), in table order; null when there are none.
  const std::vector<const CharacterTemplateData*>* GetListDeathTemplate() const;
  std::vector<std::string> listTemplateKeys() const;
  const CharacterInfoTable* GetCharacterInfoTable(std::string_view strCharacterTID) const;
  const CharacterSoulTable* GetCharacterSoulTable(std::string_view strCharacterTID) const;
  // The character key of the first soul table, in table order, with a row of that soul item.
  std::string GetTargetSoulCharacterTKey(std::string_view strItemKey) const;
  // A worn costume's item icon ("" when its template has none); without one, the info table's
  // icon of the rank for the record's template ("" for a rank below 1, a null record or a
  // character without info).
  std::string GetCharacterIcon(const CharacterInstanceData* pRecord, int32_t nRank,
                               const ItemInstanceData* pCostume) const;
  // The costume named by its template key ("" for none): the icon of the item template of
  // that key, "" when there is no such item template.
  std::string GetCharacterIcon(const CharacterInstanceData* pRecord, int32_t nRank,
                               std::string_view strCostumeKey) const;

  // ---- registry ----
  // Makes and registers the runtime character of a template on a side, at the given HP
  // fraction; null, registering nothing, when the template is unknown. pRecord may be null for
  // a character that fights without a record.
  GameCharacter* AddCharacter(CharacterInstanceData* pRecord, std::string_view strTemplateKey, eTeamType eTeam,
                              double dDefaultHPPer);
  // The full form: linked to pObserver (may be null); stage monsters take their level, enhance
  // and rank from the running stage (bRaidRun: level 1 and the selected raid stage's act and
  // episode). A record already registered is refused (null, logged).
  GameCharacter* AddCharacter(CharacterInstanceData* pRecord, BaseObject* pObserver, std::string_view strTemplateKey,
                              eTeamType eTeam, double dDefaultHPPer, bool bRaidRun);
  // Unregisters and destroys the character and marks its side's team table.
  void RemoveCharacter(const GameCharacter* pCharacter);
  bool HasCharacter(const GameCharacter* pCharacter) const;
  // The same by the record the character is registered under; nothing (false) for null and
  // for a record that is not registered.
  void RemoveCharacter(const CharacterInstanceData* pRecord);
  bool HasCharacter(const CharacterInstanceData* pRecord) const;
  // The first registered character whose template has that type, or null.
  GameCharacter* GetGameCharacter(eCharacterType eType) const;
  GameCharacter* GetDarkMageCharacter(eTeamType eTeam) const;
  // The nearest (Rear: the farthest) live enemy of pSelf on the scene within fRadius along x: a
  // registered character of another side, not destroyed, not dead, with a scene character.
  GameCharacter* GetSearchEnemy(const GameCharacter* pSelf, float fRadius) const;
  GameCharacter* GetSearchEnemyRear(const GameCharacter* pSelf, float fRadius) const;
  // Every enemy of eTeam whose plain distance from vPosition is below fRadius, registration order.
  std::vector<GameCharacter*> GetSearchEnemys(const engine::Vector3& vPosition, eTeamType eTeam, float fRadius) const;
  // ---- lookups: null or an empty list for null and unknown ----
  GameCharacter* GetGameCharacter(const CharacterInstanceData* pRecord) const;
  GameCharacter* GetGameCharacter(std::string_view strTemplateKey) const;
  GameCharacter* GetGameCharacterByID(int64_t lUniqueID) const;
  std::vector<GameCharacter*> GetGameCharacterList(int64_t lUniqueID) const;
  // Refresh with the side's CONTENT_TEAM_LEVEL_ADD (0 without a table).
  void RefreshCharacter(const CharacterInstanceData* pRecord);
  // A skill record arriving: every character of its target id takes it.
  void NewSkillData(SkillInstanceData* pRecord);
  // A skill record about to be dropped: no character keeps it.
  void ForgetSkillData(const SkillInstanceData* pRecord);
  // Every registered TEAM_1 character, once each, in registration order.
  const std::vector<GameCharacter*>& LIST_MY_CHARACTER() const { return m_listMyTeamCharacter; }

  // ---- team stat tables ----
  // The table of a side, rebuilt first when marked and not locked; TEAM_2 has none (null).
  FactorTable* GetTeamStat(eTeamType eTeam);
  FactorTable* GetTeamStat(const GameCharacter* pCharacter);
  // Marks the side's table for rebuild when it has one.
  void RefreshTeamStat(eTeamType eTeam);
  void RefreshAllTeamStat();
  // The side's table as it would be with every member in the equipment set eStorageType, made
  // from private copies of the members' stat tables; the same table is answered for
  // dCacheSeconds of server time per side and set. TEAM_2 has none (null).
  FactorTable* GetTeamStatSimulation(eTeamType eTeam, eItemStorageType eStorageType, double dCacheSeconds);
  // The same, kept apart from it, with the members' simulated tables; null for TEAM_2.
  const stArenaFactorTable* GetTeamStatArenaSimulation(eTeamType eTeam, eItemStorageType eStorageType,
                                                       double dCacheSeconds);
  // Marks the character's skill totals and its side's table, when the side has a table.
  void RefreshTeamSkillStat(GameCharacter* pCharacter);
  void RefreshTeamSkillStat(const CharacterInstanceData* pRecord);
  // An opponent's side from its account summary: stats 29 to 85 other than 0 (PLUS), locked.
  void SetTeamStat(eTeamType eTeam, const std::map<eStatType, double>& dicStat);
  void RemoveTeamStat(eTeamType eTeam);

  // ---- item stat tables ----
  // The weapon worn in the storage replaces "EQUIP_WEAPON"; without one the table stays.
  void ApplyEquipItem(GameCharacter* pCharacter, eItemStorageType eStorageType);
  void ApplyEquipItem(const CharacterInstanceData* pRecord, eItemStorageType eStorageType);
  void ApplyEquipItem(std::string_view strTemplateKey, eItemStorageType eStorageType);
  void ApplyEquipItem(GameCharacter* pCharacter, const ItemInstanceData* pWeapon);
  // "SET_STAT" on the TEAM_1 dark mage from the sets worn in the storage.
  void ApplyEquipSetItem(eItemStorageType eStorageType);
  std::map<std::string, stSetItemInfo> GetSetItemCount(eItemStorageType eStorageType) const;
  stSetItemInfo GetSetItemCount(std::string_view strSetKey, eItemStorageType eStorageType) const;
  // The template's "HAVE_SHEET" as "EQUIP_CHAR_SHEET" on TEAM_1 characters placed in the storage,
  // taken off those not placed.
  void ApplyEquipPet(eItemStorageType eStorageType);
  void PushHaveItem(std::string_view strTemplateKey, const ItemInstanceData* pItem);
  // The item leaves every owner list it was pushed on, and its "HAVE_" table the characters of
  // those templates (re-applied from the items that remain); the record may then be dropped.
  void PopHaveItem(const ItemInstanceData* pItem);
  void ApplyHaveItem(GameCharacter* pCharacter);
  void ApplyHaveItem(std::string_view strTemplateKey);
  // Replaces the dark mage's "GUILD_" tables (only those, by name) with the guild's artifacts.
  void ApplyHaveGuildArtifact();
  GameCharacter* GetEquipCharacter(eTeamType eTeam, eItemStorageType eStorageType) const;
  // The weapon's main sheets (name + index) at (item level, 0, template rank, super level).
  static std::unique_ptr<FactorTable> _MakeEquipFactor(const ItemInstanceData* pItem);
  std::unique_ptr<FactorTable> _MakeSoulFactor(const std::vector<std::string>& listSoulItemKey) const;

  // ---- combat power ----
  // The player's total: COMBAT with team stats summed over LIST_MY_CHARACTER, in list order.
  double GetCalcTotalCombat();
  // The same with every character's simulated COMBAT in that equipment set.
  double GetCalcSimulationTotalCombat(eItemStorageType eStorageType);

 private:
  GameCharacter* _SearchEnemy(const GameCharacter* pSelf, float fRadius, bool bRear) const;
  static bool _IsEnemy(const GameCharacter& character, eTeamType eTeam);
  std::vector<GameCharacter*> _GetTeamMembers(eTeamType eTeam) const;
  void _RebuildTeamStat(eTeamType eTeam, FactorTable& table);
  // The simulation both forms share; pClones (may be null) receives the members' tables.
  void _SimulateTeam(eTeamType eTeam, eItemStorageType eStorageType, FactorTable& table,
                     std::vector<std::unique_ptr<CharacterFactorTable>>* pClones);
  static ItemInstanceManager* _PlayerItems();
  static ItemInstanceData* _EquipWeapon(const GameCharacter& character, eItemStorageType eStorageType);
  static std::string _WeaponSetKey(const GameCharacter& character, const ItemInstanceData& weapon);
  static void _PlacePresetSheet(GameCharacter& character, CharacterFactorTable& table, eItemStorageType eStorageType);

  OrderedDictionary<std::unique_ptr<CharacterTemplateData>> m_dicTemplateData;
  std::vector<const CharacterTemplateData*> m_listDarkmageDeathTemplateData;
  OrderedDictionary<std::unique_ptr<CharacterInfoTable>> m_dicCharacterInfoTable;
  OrderedDictionary<std::unique_ptr<CharacterSoulTable>> m_dicCharacterSoulTable;
  // After the templates: characters point into them and go first.
  std::vector<std::unique_ptr<GameCharacter>> m_listCharacter;
  std::vector<GameCharacter*> m_listMyTeamCharacter;
  std::map<eTeamType, TeamFactorTableData> dicTeamFactorTable;
  std::map<std::string, stCacheFactorTable, std::less<>> m_dicCacheFactorTable;
  std::map<std::string, stArenaFactorTable, std::less<>> m_dicArenaFactorTable;
  std::map<std::string, std::vector<const ItemInstanceData*>, std::less<>> m_dicPushHaveItem;
  // Guild artifact table names on the dark mage, so only those come off.
  std::vector<std::string> m_listGuildTableKey;
  std::map<std::string, std::shared_ptr<assets::AsyncOperation>, std::less<>> m_dicCharEffectLoad;
  std::set<std::string, std::less<>> m_setLoadedCharEffect;
  std::map<std::string, std::unique_ptr<CharacterEffectDataSet>, std::less<>> m_dicCharEffectData;
  engine::RoutineHandle m_updateCharacter;
};
