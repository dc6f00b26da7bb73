/*
 * Declares the read-only mission tables and the singleton that owns them. The three loaders fill
 * the dictionaries, and the lookups then hand out const pointers or copies, so nothing is found
 * until the loaders have run. A ladder step names its condition by key rather than by pointer,
 * which lets the ladders and the conditions live in separate dictionaries. The sets are kept apart
 * from both, keyed by eMissionInfoType.
 */
#pragma once
// Missions and their conditions ("MISSION_TEMPLATE", "MISSION_CONDITION", "MISSION_INFO"): the
// step ladders, the condition records every unlock test starts from, and each set's make-up.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ManagerBase.h"
#include "data/OrderedDictionary.h"
#include "platform/json/Json.h"

// The numbers matter as much as the names: ApplyMissionComplete casts a plain set-kind number to
// this type. Such a cast checks nothing, so a variable of this type can hold a value between the
// listed ones, such as 50.
enum class eMissionInfoType : int32_t {
  DAILY = 0,
  WEEKLY = 1,
  ACHIEVEMENT = 2,
  PORTRAIT = 3,
  EVENT = 4,
  GUIDE = 5,
  RAID_1 = 100,
  RAID_2 = 101,
  RAID_3 = 102,
  RAID_4 = 103,
  RAID_5 = 104,
  EVENT_MISSION = 1000,
};
// Exact, case-sensitive match of an enumerator name.
bool TryParseMissionInfoType(std::string_view strName, eMissionInfoType& eType);
// The enumerator's name; "" for a value outside the enumeration.
std::string_view GetMissionInfoTypeName(eMissionInfoType eType);

enum class eMissionRewardType : int32_t { ITEM = 0, TOMB = 1, PACKAGE = 2 };
// Tells which ladder a step was taken from. NONE is the answer when there is no step, so test for
// it before using the step that came with it.
enum class eMissionTemplateSpecialType : int32_t { NONE = 0, NORMAL = 1, SPECIAL = 2 };

// The numbers leave the process's mission code as plain integers when progress is announced to the
// listener, so renumbering changes what the listener receives. REBIRTH_COUNT_NORMAL, _DOUBLE and
// _TRIPLE must stay consecutive and in this order, because the rebirth counter adds the rebirth
// type (0 to 2) to the first of them.
enum class eMissionConditionType : int32_t {
  NONE = 0,
  ITEM_GET = 1,
  ITEM_USE = 2,
  ITEM_LEVEL = 3,
  ITEM_GROUP_GET = 4,
  ITEM_GROUP_USE = 5,
  ITEM_EQUIP = 6,
  ITEM_EQUIP_GROUP = 7,
  ITEM_GET_COUNT = 8,
  ITEM_USE_COUNT = 9,
  CHARACTER_LEVEL = 100,
  CHARACTER_RANK = 101,
  CHARACTER_ENHANCE = 102,
  CHARACTER_ENHANCE_TOTAL = 103,
  CHARACTER_RANK_TOTAL = 104,
  CHARACTER_LEVELUP_SUM = 105,
  MONSTER_KILL = 200,
  MONSTER_GROUP_KILL = 201,
  MONSTER_KILL_TOTAL = 202,
  MISSION_ACHIEVEMENT_COMPLETE = 300,
  MISSION_COMPLETE = 301,
  STAGE_MAX = 1000,
  STAGE_CLEAR_COUNT = 1001,
  BATTLE_SOUL_CLEAR_COUNT = 1002,
  REBIRTH_COUNT = 2000,
  REBIRTH_COUNT_RESET = 2001,
  REBIRTH_COUNT_NORMAL = 2002,
  REBIRTH_COUNT_DOUBLE = 2003,
  REBIRTH_COUNT_TRIPLE = 2004,
  TOMB_GET = 3000,
  TOMB_GET_TOTAL = 3001,
  TOMB_PILLAGE_RANK = 3002,
  TOMB_PILLAGE_RANK_TOTAL = 3003,
  TOMB_START = 3004,
  ALTAR_LEVEL = 4000,
  ACOLYTE_LEVEL = 4001,
  REFINERY_START = 4500,
  ACCOUNT_LEVEL = 5000,
  PLAY_ON_TIME = 5001,
  MAX_ACCOUNT_LEVEL = 5002,
  SKILL_USE = 6000,
  SKILL_LEVEL_UP = 6001,
  GUILD_LEVEL = 7000,
  GUILD_RAID_INDEX_CLEAR = 7001,
};
// The values have wide gaps (9 to 100, 105 to 200), so comparing a number with the first and last
// kind cannot tell whether it names one.
bool IsMissionConditionType(int32_t nValue);

// One step of a mission ladder.
struct stMissionTemplateData {
  int32_t SPECIAL_TYPE = 0;
  std::string MISSION_CONDITION_KEY;
  std::string ICON;
  std::string NAME;
  std::string DESC;
  std::string DESC_2;
  eMissionRewardType REWARD_ITEM_TYPE = eMissionRewardType::ITEM;
  std::string REWARD_ITEM_TKEY;
  // A double, handed unrounded to the item grant when a portrait step pays out.
  double REWARD_ITEM_COUNT = 0;
  std::string ADVICE_TKEY;
  int32_t ADVICE_TYPE = 0;
  int32_t PORTRAIT_TYPE = 0;
  int32_t PORTRAIT_HIDE = 0;
  int32_t REQUIRE_LEVEL = 0;  // special steps: normal steps before it in the file
};

// Holds one mission's two ladders, normal and special, each with its own length. A player's record
// therefore needs two levels to say where it stands, and both go into each step lookup.
class MissionTemplateData {
 public:
  explicit MissionTemplateData(std::string strKey) : m_strKey(std::move(strKey)) {}
  const std::string& KEY() const { return m_strKey; }
  // Derived from the steps added so far, so it is final once the last AddStep is done: three
  // normal steps give 3, whatever the special ladder holds.
  int32_t MAX_LEVEL() const { return static_cast<int32_t>(m_listData.size()); }
  int32_t MAX_SPECIAL_LEVEL() const { return static_cast<int32_t>(m_listHighData.size()); }
  void AddStep(stMissionTemplateData step);
  // The step a record at (level, special level) stands on; a zeroed step and NONE past the end.
  eMissionTemplateSpecialType GetMissionTemplateData(int32_t nLevel, int32_t nSpecialLevel,
                                                     stMissionTemplateData& step) const;
  // The same step without copying it; null past the end.
  const stMissionTemplateData* FindMissionTemplateData(int32_t nLevel, int32_t nSpecialLevel) const;

 private:
  std::string m_strKey;
  // Steps are stored by value, so adding one can move the others in memory. A pointer from
  // FindMissionTemplateData must not be kept across AddStep.
  std::vector<stMissionTemplateData> m_listData;
  std::vector<stMissionTemplateData> m_listHighData;
};

class MissionConditionData {
 public:
  // False (nothing read) when the row's "TYPE" is no condition kind.
  bool LoadData(const std::string& strKey, const json::NodePtr& nodeData);

  const std::string& KEY() const { return m_strKey; }
  eMissionConditionType CONDITION_TYPE() const { return m_eConditionType; }
  const std::string& TID() const { return m_strTID; }
  const std::string& CHAR_ID() const { return m_strCharID; }
  const std::string& GROUP() const { return m_strGroup; }
  int32_t RANK_ENHANCE_LEVEL() const { return m_nRankEnhanceLevel; }
  int32_t EPISODE() const { return m_nEpisode; }
  int32_t ACT() const { return m_nAct; }
  int32_t STAGE() const { return m_nStage; }
  double COUNT() const { return m_dCount; }
  eMissionInfoType INFO_TYPE() const { return m_eInfoType; }

 private:
  std::string m_strKey;
  // NONE until a row has been accepted, so a record whose LoadData returned false still reads as
  // having no condition.
  eMissionConditionType m_eConditionType = eMissionConditionType::NONE;
  std::string m_strTID;
  std::string m_strCharID;
  std::string m_strGroup;
  int32_t m_nRankEnhanceLevel = 0;
  int32_t m_nEpisode = 0;
  int32_t m_nAct = 0;
  int32_t m_nStage = 0;
  double m_dCount = 0;
  // The default equals a real kind, so DAILY here does not prove that the row named one.
  eMissionInfoType m_eInfoType = eMissionInfoType::DAILY;
};

struct stDynamicMissionData {
  int32_t DYNAMIC = 0;
  std::string MISSION_TKEY;
};

struct MissionInfoData {
  std::vector<std::string> LIST_STATIC_MISSION;
  std::vector<stDynamicMissionData> LIST_DYNAMIC_MISSION;
};

// The zeroed form reads as DAILY with a maximum of 0. Only the return value of
// GetMissionPublicInfo tells a missing entry from a daily one.
struct stMissionPublicInfo {
  eMissionInfoType MISSION_INFO_TYPE = eMissionInfoType::DAILY;
  int32_t MISSION_MAX_COUNT = 0;
};

class MissionTemplateManager : public BaseManager<MissionTemplateManager> {
 public:
  void InitData() override;
  void _LoadMissionTemplate(const std::string& strText);
  void _LoadMissionCondition(const std::string& strText);
  void _LoadMissionInfo(const std::string& strText);

  // Null for "" and unknown keys.
  const MissionTemplateData* GetMissionTemplateData(std::string_view strKey) const;
  // The manager keeps ownership; callers must not delete the record or hold it beyond its entry in
  // the dictionary.
  const MissionConditionData* GetMissionConditionData(std::string_view strKey) const;
  const MissionInfoData* GetMissionInfoData(eMissionInfoType eType) const;
  // False, with a zeroed answer, when the kind has no "PUBLIC" entry.
  bool GetMissionPublicInfo(eMissionInfoType eType, stMissionPublicInfo& publicInfo) const;

 private:
  // Each record sits behind its own unique_ptr, so its address does not change when the dictionary
  // grows, and pointers already handed out survive later additions.
  OrderedDictionary<std::unique_ptr<MissionTemplateData>> m_dicMissionTemplateData;
  OrderedDictionary<std::unique_ptr<MissionConditionData>> m_dicMissionConditionData;
  // Separate from the set make-up below: a kind can have an entry in one map and none in the
  // other, so finding one says nothing about the other.
  std::map<eMissionInfoType, stMissionPublicInfo> m_dicMissionPublicInfo;
  std::map<eMissionInfoType, MissionInfoData> m_dicMissionInfoData;
};
