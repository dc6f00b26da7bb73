#pragma once
// A stored team: the kind of battle it fights, the equipment preset its members fight with and
// the member characters in battle order.

#include <cstdint>
#include <string>
#include <vector>

#include "data/BaseInstanceData.h"
#include "data/InstanceTypes.h"
#include "data/ItemTypes.h"

enum class eTeamInstanceType : int32_t {
  E_TEAM_INSTANCE_TYPE_1 = 0,
  E_TEAM_INSTANCE_TYPE_2 = 1,
  E_TEAM_INSTANCE_TYPE_3 = 2,
  E_TEAM_INSTANCE_TYPE_WRAITH_1 = 100,
  E_TEAM_INSTANCE_TYPE_WRAITH_2 = 101,
  E_TEAM_INSTANCE_TYPE_WRAITH_3 = 102,
  E_TEAM_INSTANCE_TYPE_WRAITH_4 = 103,
  E_TEAM_INSTANCE_TYPE_WRAITH_5 = 104,
  E_TEAM_INSTANCE_TYPE_WRAITH_6 = 105,
  E_TEAM_INSTANCE_TYPE_WRAITH_7 = 106,
  E_TEAM_INSTANCE_TYPE_WRAITH_8 = 107,
  E_TEAM_INSTANCE_TYPE_WRAITH_9 = 108,
  E_TEAM_INSTANCE_TYPE_WRAITH_10 = 109,
  E_TEAM_INSTANCE_TYPE_WRAITH_11 = 110,
  E_TEAM_INSTANCE_TYPE_WRAITH_12 = 111,
  E_TEAM_INSTANCE_TYPE_WRAITH_13 = 112,
  E_TEAM_INSTANCE_TYPE_WRAITH_14 = 113,
  E_TEAM_INSTANCE_TYPE_WRAITH_15 = 114,
  E_TEAM_INSTANCE_TYPE_WRAITH_16 = 115,
  E_TEAM_INSTANCE_TYPE_BATTLE_SOUL = 400,
  E_TEAM_INSTANCE_TYPE_RAID_1 = 500,
  E_TEAM_INSTANCE_TYPE_RAID_2 = 501,
  E_TEAM_INSTANCE_TYPE_RAID_3 = 502,
  E_TEAM_INSTANCE_TYPE_RAID_4 = 503,
  E_TEAM_INSTANCE_TYPE_RAID_5 = 504,
  E_TEAM_INSTANCE_TYPE_WRAITH_TOWER = 600,
  E_TEAM_INSTANCE_TYPE_DAILY_DUNGEON = 700,
  E_TEAM_INSTANCE_TYPE_ARENA_1 = 1000,
};

template <class R>
class RecordSchema;
class CharacterInstanceData;
class CharacterInstanceManager;

// The members a team of the kind may hold: 6 below 400 (campaign and wraith areas), 5 for the
// battle soul (400s), 7 for raids (500s), 5 for the wraith tower (600s), the daily dungeon
// (700-999) and the arena (1000 on).
int32_t GetTeamMaxCharacter(eTeamInstanceType eType);
// The kind's enumerator name ("E_TEAM_INSTANCE_TYPE_DAILY_DUNGEON"); the number as text for a kind
// without one.
std::string GetTeamInstanceTypeName(eTeamInstanceType eType);
class TeamInstanceData : public BaseInstanceData {
 public:
  TeamInstanceData() = default;
  explicit TeamInstanceData(int64_t lUniqueID) : BaseInstanceData(lUniqueID) {}

  eInstanceDataType DATA_TYPE() const override { return eInstanceDataType::TEAM_DATA; }

  eTeamInstanceType TEAM_INSTANCE_TYPE() const { return m_TeamInstanceType; }
  void TEAM_INSTANCE_TYPE(eTeamInstanceType eType) { m_TeamInstanceType = eType; }
  eItemStorageType SELECT_EQUIP_INSTANCE_TYPE() const { return m_SelectEquipStorageType; }
  // Anything but one of the ten presets (0, several bits, the costume bit) reads as the first
  // one, so a team always fights with a preset that exists; marks.
  void SELECT_EQUIP_INSTANCE_TYPE(eItemStorageType eType);
  const std::vector<int64_t>& LIST_CHARACTER() const { return m_listCharacter; }
  int32_t CHARACTER_COUNT() const { return static_cast<int32_t>(m_listCharacter.size()); }
  // The kind's cap is reached (nothing stops a stored team from holding more).
  bool IS_MAX() const { return CHARACTER_COUNT() >= GetTeamMaxCharacter(m_TeamInstanceType); }

  // Appends a member (id 0 is never stored); marks. No duplicate or cap check.
  void AddCharacter(int64_t lCharacterUniqueID);
  // Drops the first occurrence; marks even when absent; whether it was there.
  bool RemoveCharacter(int64_t lCharacterUniqueID);
  bool HasCharacter(int64_t lCharacterUniqueID) const;
  void ClearCharacter();
  // Copies kind and preset to the target and appends these members to the target's; marks both.
  void CloneData(TeamInstanceData* pTarget);
  // Appends the non-zero ids of a JSON array text; anything else adds nothing.
  void ParseCharacterList(const std::string& strText);
  // The members that have a character record, in battle order. Every use of a team goes through
  // this: the server stores the ids a client sends, so an id may name no character, and such a
  // member is left out rather than failing the battle, the combat power or a screen.
  std::vector<CharacterInstanceData*> GetCharacterList(const CharacterInstanceManager* pCharacters) const;

  // The one table every form below is written and read from.
  static const RecordSchema<TeamInstanceData>& FIELDS();

  // {"ID": id text, "TYPE", "EQUIP", "CHAR_LIST": member ids}; the store and client forms alike.
  json::NodePtr ToDictionary() const override;
  using BaseInstanceData::Parse;
  bool Parse(const json::NodePtr& nodeData) override;
  // The local file store's row: user id, id, kind, preset and the members' JSON array text, every
  // value a bound parameter.
  stDBStatement GetSaveQuery(int64_t lUserID) const override;

 private:
  std::vector<int64_t> m_listCharacter;
  eTeamInstanceType m_TeamInstanceType = eTeamInstanceType::E_TEAM_INSTANCE_TYPE_1;
  eItemStorageType m_SelectEquipStorageType = eItemStorageType::EQUIP_1;
};
