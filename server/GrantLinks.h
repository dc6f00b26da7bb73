#pragma once
// What the shared grant operations of the local game server need of the folders above it: the
// mission counters, the partner's audit of premium-currency changes, and the feature records and
// tables a reward touches (artifacts and costumes already owned, the automatic level-up, speed
// time and daily passes, tombs), the drop event, the mailbox and the shop's product grant. Each is a
// registered interface; while none is registered the grants simply skip that part, as they do for
// a missing table row.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/PacketTypes.h"
#include "core/RegisteredInterface.h"
#include "data/ItemTypes.h"
#include "platform/json/Json.h"

class BaseDataBase;
class PacketChangeSet;
class StageTemplateData;
struct stSpeedInfo;

// The kind of reward a mail carries.
enum class ePostRewardType : int32_t { ITEM = 0, TOMB = 1, SHOP = 2 };

// Counts mission progress in the store the change set edits; the records it changes go out with
// the request's answer.
class IGrantMissionProgress {
 public:
  virtual ~IGrantMissionProgress() = default;
  virtual void ApplyItemGet(PacketChangeSet& changes, const std::string& strItemKey, double dCount) = 0;
  virtual void ApplyItemGroupGet(PacketChangeSet& changes, const std::string& strGroup, double dCount) = 0;
  virtual void ApplyItemUse(PacketChangeSet& changes, const std::string& strItemKey, double dCount) = 0;
  virtual void ApplyItemGroupUse(PacketChangeSet& changes, const std::string& strGroup, double dCount) = 0;
  virtual void ApplyTombGet(PacketChangeSet& changes, int32_t nRankGroup, double dCount) = 0;
  virtual void ApplyTombGetTotal(PacketChangeSet& changes, double dCount) = 0;
  // An item was put on (a weapon into a preset, a costume worn).
  virtual void ApplyEquip(PacketChangeSet& /*changes*/, const std::string& /*strItemKey*/, double /*dCount*/) {}
  // The campaign's and growth's counters; a mission store without such missions counts nothing.
  virtual void ApplyCharacterLevelUp(PacketChangeSet& /*changes*/, double /*dLevels*/) {}
  virtual void ApplySkillUse(PacketChangeSet& /*changes*/, const std::string& /*strSkillKey*/, double /*dCount*/) {}
  virtual void ApplyMonsterKill(PacketChangeSet& /*changes*/, const std::string& /*strMonsterKey*/, double /*dCount*/) {
  }
  virtual void ApplyMonsterGroupKill(PacketChangeSet& /*changes*/, const std::string& /*strGroup*/, double /*dCount*/) {
  }
  virtual void ApplyMonsterTotalKill(PacketChangeSet& /*changes*/, double /*dCount*/) {}
  virtual void ApplyPlayOnTimeTotal(PacketChangeSet& /*changes*/, double /*dCount*/) {}
  virtual void ApplyRebirthCount(PacketChangeSet& /*changes*/, double /*dCount*/) {}
  // nRebirthType is the rebirth row's type value.
  virtual void ApplyRebirthTypeCount(PacketChangeSet& /*changes*/, int32_t /*nRebirthType*/, double /*dCount*/) {}
  // A mission of the set kind (an eMissionInfoType number) was completed; a non-empty target key
  // counts only the missions of that template.
  virtual void ApplyMissionComplete(PacketChangeSet& /*changes*/, int32_t /*nSetKind*/,
                                    const std::string& /*strTargetKey*/, double /*dCount*/) {}
  virtual void ApplyBattleSoulClear(PacketChangeSet& /*changes*/, int32_t /*nEpisode*/, int32_t /*nAct*/,
                                    int32_t /*nStage*/, double /*dCount*/) {}
  // Tombs pillaged (of a rank, 0 for any) and pillages started, and refinery runs of a recipe item.
  virtual void ApplyTombPillageRank(PacketChangeSet& /*changes*/, int32_t /*nRank*/, double /*dCount*/) {}
  virtual void ApplyTombPillageRankTotal(PacketChangeSet& /*changes*/, double /*dCount*/) {}
  virtual void ApplyTombStart(PacketChangeSet& /*changes*/, double /*dCount*/) {}
  virtual void ApplyRefineStart(PacketChangeSet& /*changes*/, const std::string& /*strItemKey*/, double /*dCount*/) {}
  // Monster gold waits here until the run's play statistics count it; taking it resets it.
  virtual void AddGoldMission(PacketChangeSet& /*changes*/, double /*dGold*/) {}
  virtual double GetGoldAndInit(PacketChangeSet& /*changes*/) { return 0; }
};

// The mission conditions' unlock test, by key, for the requests a condition opens.
class IGrantMissionCondition {
 public:
  virtual ~IGrantMissionCondition() = default;
  // Whether the mission table holds a condition of that key.
  virtual bool HasMissionCondition(const std::string& strKey) const = 0;
  // Whether the condition is complete for the user; an empty or unknown key is complete.
  virtual bool IsMissionConditionComplete(const BaseDataBase& user, const std::string& strKey) const = 0;
};

// The partner's tracking log: it stamps the record, stores it in the store's tracking log and
// reports a premium-currency balance change to the partner's ledger. Fire and forget.
class IGrantTracking {
 public:
  virtual ~IGrantTracking() = default;
  // dicRecord is an object whose members keep the order they were written in.
  virtual void TrackingPlayerLogs(const json::NodePtr& dicRecord) = 0;
};

// The current drop event's reward.
struct stDropEvent {
  std::string REWARD_TKEY;
  // The event target's name and the event's string-table key, for the reason text.
  std::string EVENT_TARGET;
  std::string STRING_TABLE_KEY;
  // What a carrying monster drops when it dies: only an item reward pays there.
  double REWARD_COUNT = 0;
  ePostRewardType REWARD_TYPE = ePostRewardType::ITEM;
  // When the event began; offline time pays event items only for an event already on.
  int64_t START_TICKS = 0;
};

// One mail as the mailbox files it.
struct stPostBoxMail {
  std::string TITLE;
  std::string DESC;
  ePostRewardType REWARD_TYPE = ePostRewardType::ITEM;
  std::string REWARD_TKEY;
  double REWARD_COUNT = 0;
  // Server-clock ticks at which the mail is deleted unread.
  int64_t DELETE_TICKS = 0;
};

// The feature records and tables of a reward, across the feature folders: the game's wiring
// registers one implementation. Every lookup answers "nothing there" with false,
// 0 or an empty key, and the grant then pays nothing for that part.
class IGrantContent {
 public:
  virtual ~IGrantContent() = default;

  // An artifact (artifact table row) or costume (costume template) the player already holds
  // turns into its duplicate reward; false when the kind has none or the row's key is empty.
  virtual bool GetDuplicateReward(eItemType eKind, const std::string& strItemKey, std::string& strRewardKey,
                                  double& dRewardCount) const = 0;

  // The end of the level-up automatic record, which is made (end 0) when missing; false when
  // the user keeps no automatic records.
  virtual bool GetLevelUpAutoEnd(PacketChangeSet& changes, int64_t& lEndTicks) = 0;
  virtual void SetLevelUpAutoEnd(PacketChangeSet& changes, int64_t lEndTicks) = 0;

  // The speed record of that speed-info key, made when missing.
  virtual void EnsureSpeedRecord(PacketChangeSet& changes, const std::string& strSpeedKey) = 0;
  virtual void AddSpeedTicks(PacketChangeSet& changes, const std::string& strSpeedKey, int64_t lTicks) = 0;
  // The player's first daily pass that grants triple speed among the passes of the row's speed
  // packages (products in order, their passes in order): its start and its template's days.
  virtual bool FindTripleSpeedPass(const BaseDataBase& user, const stSpeedInfo& speedInfo, int64_t& lStartTicks,
                                   int32_t& nDays) const = 0;
  virtual void SetTripleSpeedPassStart(PacketChangeSet& changes, const stSpeedInfo& speedInfo, int64_t lStartTicks) = 0;

  // The tomb template's rank group; false when there is no such template.
  virtual bool GetTombRankGroup(const std::string& strTombKey, int32_t& nRankGroup) const = 0;
  // One waiting tomb of the template at the account level; false when none was added.
  virtual bool AddTomb(PacketChangeSet& changes, const std::string& strTombKey, int32_t nAccountLevel) = 0;
  // Free places of the player's tomb storage.
  virtual int32_t GetTombRestCount(const BaseDataBase& user) const = 0;
  // The tomb group the campaign stage's find key gives at the account level (stage 0); 0 for none.
  virtual int32_t GetCampaignFindTombGroup(int32_t nAccountLevel) const = 0;
  // The tomb group a cleared stage finds: the find key's rules at the stage being cleared; 0 for none.
  virtual int32_t GetStageFindTombGroup(const std::string& /*strFindKey*/, int32_t /*nAccountLevel*/,
                                        int32_t /*nStage*/) const {
    return 0;
  }
  // A tomb template key of the group drawn by weight; empty for none.
  virtual std::string DrawTombOfGroup(int32_t nAccountLevel, int32_t nGroup) const = 0;
  // The campaign's stage template, which prices bought gold; null for none.
  virtual const StageTemplateData* GetCampaignStage() const { return nullptr; }
  // On a tower floor (a floor the tower's rows know), the player's tower record of the episode,
  // made with no sequential start used when missing, goes with the answer; false on any other.
  virtual bool MakeWraithTowerRecord(PacketChangeSet& /*changes*/, int32_t /*nEpisode*/, int32_t /*nFloor*/) {
    return false;
  }
  // The stage's floor-reward package key when the won floor earns it; empty otherwise.
  virtual std::string GetWraithTowerRewardKey(const StageTemplateData& /*stageTemplate*/, int32_t /*nFloor*/) const {
    return {};
  }
};

// The drop event in force by the server clock.
class IGrantDropEvent {
 public:
  virtual ~IGrantDropEvent() = default;
  // False when no drop event is current.
  virtual bool GetCurrentDropEvent(stDropEvent& dropEvent) const = 0;
};

// The player's mailbox.
class IGrantMailbox {
 public:
  virtual ~IGrantMailbox() = default;
  // Files the mail with a fresh id, marked for the client and the store; its store form for the
  // remote log, or null when the user has no mailbox.
  virtual json::NodePtr AddPostBox(PacketChangeSet& changes, const stPostBoxMail& mail) = 0;
};

// The shop's product grant, for the requests that hand out a shop product: the shop's own
// purchases, the secret shop and the shop mail.
class IGrantShopProduct {
 public:
  virtual ~IGrantShopProduct() = default;
  // UNKNOWN_SHOP_ITEM for a key no product has, NOT_ENOUGH_LEVEL for an account level outside the
  // product's bounds, else SUCCESS.
  virtual ePacketResult CheckProduct(const BaseDataBase& user, const std::string& strShopKey) const = 0;
  // Grants the product's characters, package, daily passes and gold, in that order, appending
  // the reward entries to listReward. An owned character's item is granted with the reason
  // strReasonPrefix + shop key + " - " + the product's name. Nothing for an unknown key.
  virtual void GrantProduct(PacketChangeSet& changes, const std::string& strShopKey, std::string_view strReasonPrefix,
                            const json::NodePtr& listReward) = 0;
  // One more purchase of the product on the player's shop state (made at the first), as a buy
  // counts it; nothing for an unknown key.
  virtual void CountProduct(PacketChangeSet& changes, const std::string& strShopKey) = 0;
};

using GrantMissionProgress = RegisteredInterface<IGrantMissionProgress>;
using GrantMissionCondition = RegisteredInterface<IGrantMissionCondition>;
using GrantTracking = RegisteredInterface<IGrantTracking>;
using GrantContent = RegisteredInterface<IGrantContent>;
using GrantDropEvent = RegisteredInterface<IGrantDropEvent>;
using GrantMailbox = RegisteredInterface<IGrantMailbox>;
using GrantShopProduct = RegisteredInterface<IGrantShopProduct>;
