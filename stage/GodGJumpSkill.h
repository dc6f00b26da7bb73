#pragma once
// GodG's warp: clears a drawn number of campaign stages at once. Each warp sends the campaign's
// stage end and counts the stage's phase monsters as kills; once every warp is sent the counted
// kills go out as one play record.

#include <cstdint>
#include <string>

#include "battle/BaseSkill.h"
#include "core/PacketTypes.h"
#include "data/OrderedDictionary.h"
#include "platform/json/Json.h"

// Adds the warp component to its skill-object template.
void RegisterGodGJumpSkill();

class GodGJumpSkill final : public BaseSkill {
 public:
  // 2 s of 100-ns ticks shared among the warps.
  static constexpr int64_t kJumpTicks = 10'000'000;

  void InitSkill() override;
  // One warp per step once the interval since the last one has passed; with none left the skill
  // ends and sends the counted kills.
  void UpdateSkill() override;
  void ClearSkill() override;
  // Whatever the result: the stage number, the mode's cleared-stage count and the rewards.
  void OnReceivedStageEnd(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody);

  int32_t JUMP_STAGE() const { return m_nJumpStage; }
  int64_t SPLIT_JUMP_TIME() const { return m_lSplitJumpTime; }
  const OrderedDictionary<int32_t>& MONSTER_KILL_COUNT() const { return m_dicMonsterKillCount; }

 private:
  void _Jump();

  int32_t m_nJumpStage = 0;
  int64_t m_lSplitJumpTime = 0;
  int64_t m_lJumpStartTicks = 0;
  int32_t m_nNotedAccountLevel = 0;
  OrderedDictionary<int32_t> m_dicMonsterKillCount;
};
