#pragma once
// GodG's warp: clears a drawn number of campaign stages at once. Each warp sends the campaign's
// stage end and counts the stage's phase monsters as kills; once every warp is sent the counted
// kills go out as one play record. The split time is the warp effect's pace on the stage screen.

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

  // Draws the warps and sends them all, then the counted kills: the run reports the warp stage as
  // soon as the hero's cast animation ends, and a long frame can end it within one update.
  void InitSkill() override;
  void UpdateSkill() override;
  void ClearSkill() override;
  // Whatever the result: the stage number, the mode's cleared-stage count and the rewards.
  void OnReceivedStageEnd(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody);

  // The number of stages drawn for this cast.
  int32_t JUMP_STAGE() const { return m_nJumpStage; }
  int64_t SPLIT_JUMP_TIME() const { return m_lSplitJumpTime; }
  const OrderedDictionary<int32_t>& MONSTER_KILL_COUNT() const { return m_dicMonsterKillCount; }

 private:
  void _Jump();

  int32_t m_nJumpStage = 0;
  int32_t m_nLeftStage = 0;
  int64_t m_lSplitJumpTime = 0;
  int64_t m_lJumpStartTicks = 0;
  int32_t m_nNotedAccountLevel = 0;
  OrderedDictionary<int32_t> m_dicMonsterKillCount;
};
