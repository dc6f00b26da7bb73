#pragma once
// A stored team: the kind of battle it fights, the equipment preset its members fight with and
// the member characters in battle order.

#include <cstdint>
#include <vector>

#include "data/BaseInstanceData.h"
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

class TeamInstanceData : public BaseInstanceData {
 public:
  TeamInstanceData() = default;
  explicit TeamInstanceData(int64_t lUniqueID) : BaseInstanceData(lUniqueID) {}

  eInstanceDataType DATA_TYPE() const override { return eInstanceDataType::TEAM_DATA; }

  eTeamInstanceType TEAM_INSTANCE_TYPE() const { return m_TeamInstanceType; }
  void TEAM_INSTANCE_TYPE(eTeamInstanceType eType) { m_TeamInstanceType = eType; }
  eItemStorageType SELECT_EQUIP_INSTANCE_TYPE() const { return m_SelectEquipStorageType; }
  // No preset reads as the first one.
  void SELECT_EQUIP_INSTANCE_TYPE(eItemStorageType eType);
  const std::vector<int64_t>& LIST_CHARACTER() const { return m_listCharacter; }

  // Appends a member (id 0 is never stored); marks.
  void AddCharacter(int64_t lCharacterUniqueID);

  // The one table every form below is written and read from.
  static const RecordSchema<TeamInstanceData>& FIELDS();

  // {"ID": id text, "TYPE", "EQUIP", "CHAR_LIST": member ids}; the store and client forms alike.
  json::NodePtr ToDictionary() const override;
  using BaseInstanceData::Parse;
  bool Parse(const json::NodePtr& nodeData) override;

 private:
  std::vector<int64_t> m_listCharacter;
  eTeamInstanceType m_TeamInstanceType = eTeamInstanceType::E_TEAM_INSTANCE_TYPE_1;
  eItemStorageType m_SelectEquipStorageType = eItemStorageType::EQUIP_1;
};
