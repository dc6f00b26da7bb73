#pragma once
// What the fight did since the last result request (skill uses, kills, play time), which travels
// to the local game server as the text of the play-data request, and the reward view of one stage
// for the side-mode result screens.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/VornaGlobal.h"
#include "data/InstanceTypes.h"
#include "data/OrderedDictionary.h"
#include "platform/json/Json.h"

class GamePlayData {
 public:
  GamePlayData() = default;

  const OrderedDictionary<int32_t>& DIC_SKILL_USE() const { return m_dicSkillUse; }
  const OrderedDictionary<int32_t>& DIC_MONSTER_KILL() const { return m_dicMonsterKill; }
  // Play time on the clock, in 100-ns ticks.
  int64_t ELAPSED_PLAY_TIME() const { return m_lElapsedPlayTime; }
  void ELAPSED_PLAY_TIME(int64_t lTicks) { m_lElapsedPlayTime = lTicks; }

  void ClearData();
  void AddSkillUse(const std::string& strSkillDataName);
  void AddKillMonster(const std::string& strCharTKEY, int32_t nCount);
  bool IsEmpty() const;

  // {"SKILL": [{"SKILL_NAME", "COUNT"}], "MONSTER_LIST": [{"CHARACTER_TKEY", "COUNT"}],
  // "ELAPSED_TIME": ticks}, each member only with content, entries in first-use order; {} when
  // nothing was recorded.
  json::NodePtr ToDictionary() const;
  std::string ToString() const;
  // Adds what the text lists to this record. A text that is no object changes nothing; a member
  // of the wrong kind reads as absent; a key listed twice adds both counts.
  void Parse(std::string_view strData);

 private:
  static void _Add(OrderedDictionary<int32_t>& dicCount, const std::string& strKey, int32_t nCount);

  OrderedDictionary<int32_t> m_dicSkillUse;
  OrderedDictionary<int32_t> m_dicMonsterKill;
  int64_t m_lElapsedPlayTime = 0;
};

// The rewards the answers filed under one stage, one entry per item key in first-arrival order.
class GameRewardItem {
 public:
  // Merges into the entry of the same key, whatever its type: the count grows, the first entry's
  // type and place stay.
  void AddItem(const stGameRewardItem& gameRewardItemData);
  const std::vector<stGameRewardItem>& LIST_GAME_REWARD_ITEM() const { return m_listRewardItem; }

 private:
  std::vector<stGameRewardItem> m_listRewardItem;
};
