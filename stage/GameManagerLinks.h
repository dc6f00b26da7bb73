#pragma once
// What the battle's owner asks of the features beside the stage run: the player's speed banks and
// daily passes, the shop's products, the partner account, analytics, the guild raid rows, the side
// modes, the drop events and the screens. The game's wiring registers one implementation; without
// it every answer is "nothing there" and every report goes nowhere.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/RegisteredInterface.h"
#include "data/DailyPassStatus.h"
#include "platform/json/Json.h"

class BaseInstanceData;
class GameCharacter;
class StageTemplateData;
struct OffLineProcessInfo;
namespace engine {
class GameObject;
}

// A speed bank of the player: time bought at the speed of one "SPEED_INFO" row.
struct stSpeedBank {
  int64_t UNIQUE_ID = 0;
  std::string SPEED_INFO_TKEY;
  int64_t REST_TICKS = 0;
};

// A daily pass of the player, with what its template says.
struct stDailyPass {
  int64_t START_DATE_TICKS = 0;
  int32_t DAYS = 0;
  int32_t TRIPLE_SPEED = 0;  // 1: the pass grants triple speed
};

// The stored team the campaign fights with: its members in record order and its equipment preset.
struct stCampaignTeam {
  std::vector<int64_t> LIST_CHARACTER;
  int32_t SELECT_EQUIP = 1;  // an eItemStorageType preset bit
};

// The drop event running now, as the stage transition rolls it.
struct stStageDropEvent {
  int32_t EVENT_TARGET = 0;  // 1 monsters carry it, 2 the stage screen opens its dialog
  double PROBABILITY = 0;
  int32_t PROBABILITY_SKIP = 0;
  std::string REWARD_TKEY;
  double REWARD_COUNT = 0;
  // How many monsters of a stage carry a MONSTER event: drawn from this range, both ends included.
  int32_t STAGE_MIN_COUNT = 0;
  int32_t STAGE_MAX_COUNT = 0;
};

class IGameManagerLinks {
 public:
  virtual ~IGameManagerLinks() = default;

  // False while the player has no speed-bank records at all: the speed is then left alone.
  virtual bool HasSpeedManager() const { return false; }
  // The player's switch for applying speed boosts.
  virtual bool IsSpeedUse() const { return false; }
  // The bank with time left whose row is fastest (the first of equals); false without one.
  virtual bool GetFastSpeedBank(stSpeedBank& /*bank*/) const { return false; }
  // Drains the bank by the ticks, not below 0, marking it changed; its remaining ticks, 0 when
  // the bank is gone.
  virtual int64_t DecreaseSpeedBankTicks(int64_t /*lUniqueID*/, int64_t /*lTicks*/) { return 0; }
  // {unique id: {"REST": ticks}} of every changed bank; their changed flags are cleared.
  virtual json::NodePtr TakeChangedSpeedBanks() { return json::Node::MakeObject(); }

  // The daily-pass keys a shop product grants, in order; empty for an unknown product.
  virtual std::vector<std::string> GetShopDailyPassKeys(std::string_view /*strShopKey*/) const { return {}; }
  // The player's pass of that template; false when the player has none.
  virtual bool GetDailyPass(std::string_view /*strTemplateKey*/, stDailyPass& /*pass*/) const { return false; }
  // END also for a pass the player no longer has.
  virtual eDailyPassStatus DailyAvailable(std::string_view /*strTemplateKey*/) const { return eDailyPassStatus::END; }

  // The partner account's buff flag.
  virtual bool IsPelluxBuff() const { return false; }
  // The analytics event of a cleared stage.
  virtual void TrackStage(int32_t /*nStage*/) {}
  // The raid index of the guild-raid row of that episode and act; 0 without a row.
  virtual int32_t GetGuildRaidIndex(int32_t /*nEpisode*/, int32_t /*nAct*/) const { return 0; }
  // Whether the episode is a daily dungeon's.
  virtual bool IsDailyDungeon(int32_t /*nEpisode*/) const { return false; }
  // Whether the transition marked the monster with a drop event.
  virtual bool IsDropEventMonster(const GameCharacter& /*monster*/) const { return false; }

  // The stored team of that kind; false when the player keeps none.
  virtual bool GetCampaignTeam(int32_t /*nTeamType*/, stCampaignTeam& /*team*/) const { return false; }
  // The drop event of the current date; false when none runs.
  virtual bool GetCurrentDropEvent(stStageDropEvent& /*dropEvent*/) const { return false; }
  // The stage screen opens the event's dialog.
  virtual void ShowDropEventDialog() {}
  // The stage screen redraws its stage number and event widgets after a transition.
  virtual void RefreshStageScreen() {}

  // The event-message lines of a reward, when the key names a tomb or an item template.
  virtual void ShowTombEventMessage(const std::string& /*strTombTKEY*/) {}
  virtual void ShowItemEventMessage(const std::string& /*strItemTKEY*/, double /*dCount*/) {}
  // Hand the made popups what they show.
  virtual void BindRebirthPopup(engine::GameObject& /*popup*/, const json::NodePtr& /*arrRewardItem*/) {}
  virtual void BindComebackPopup(engine::GameObject& /*popup*/, const OffLineProcessInfo& /*info*/) {}
  // The daily dungeon's result screen: the act played and the sub-stages cleared in the run.
  virtual void BindDailyDungeonResult(engine::GameObject& /*popup*/, const StageTemplateData* /*pStage*/,
                                      int32_t /*nClearStage*/) {}
  // The tower's result screen: the floor's stage, whether it was won and the floor the answer named.
  virtual void BindWraithTowerResult(engine::GameObject& /*screen*/, const StageTemplateData* /*pStage*/,
                                     bool /*bClear*/, int32_t /*nClearStage*/) {}
  // The guild raid's result screen: the raid stage fought, the answer's reward list and the
  // player's contribution row (either may be null when the answer lacks it).
  virtual void BindGuildRaidResult(engine::GameObject& /*screen*/, const StageTemplateData* /*pStage*/,
                                   const json::NodePtr& /*arrReward*/, const json::NodePtr& /*dicSelfRaidUser*/) {}
  // The battle-soul result screen: the run fought, the answer's reward list (null without one) and
  // whether the fight was won.
  virtual void BindBattleSoulResult(engine::GameObject& /*screen*/, BaseInstanceData* /*pRun*/,
                                    const json::NodePtr& /*arrReward*/, bool /*bClear*/) {}

  // The stage screen's warp effect and its stage number; nothing while the screen is not there.
  // The community page's home, asked for by the stage state's second parameter.
  virtual void OpenCommunityHome() {}
  virtual void RunWarpEffect() {}
  virtual void RefreshStageID() {}
  // Attribution analytics: the player's account has just reached level 5, or level 10.
  virtual void ReportAccountLevel(int32_t /*nLevel*/) {}
};

using GameManagerLinks = RegisteredInterface<IGameManagerLinks>;
