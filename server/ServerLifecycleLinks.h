#pragma once
// What the login, the periodic pass and the offline progress of the local game server need of the
// feature folders above it: the records of a new account that only a feature can make, the daily
// refreshes, the live reward events, the campaign line-up's warp bonus and the offline stage, and
// the partner session's community token for the community login.
// One registered interface; while none is registered, or a member is not overridden, that part
// changes nothing, as a missing table row would.

#include <cstdint>
#include <string>
#include <vector>

#include "core/RegisteredInterface.h"

class BaseDataBase;
class PacketChangeSet;
struct stInitTeamData;

// The kinds of live event; only the reward kinds are paid by the periodic pass, the multiplier and
// sale kinds are kept and nothing acts on them.
enum class eEventSystemDataType : int32_t {
  NONE = 0,
  REWARD_ITEM = 1,
  REWARD_TOMB = 2,
  UNDEFINED_REBIRTH_STONE_MULTIPLE = 3,
  REBIRTH_MULTIPLE = 4,
  SPEED_TRIPLE_SALE = 5,
};

// One live event due now and not yet completed.
struct stLiveRewardEvent {
  std::string KEY;
  eEventSystemDataType EVENT_TYPE = eEventSystemDataType::NONE;
  std::string POSTBOX_TITLE;
  std::string POSTBOX_DESC;
  std::string ITEM_TKEY;
  double ITEM_COUNT = 0;
  bool HAVE_DATE = false;
};

// How far the campaign gets in a span of offline time, and what the skipped stages pay.
struct stOffLineResult {
  double LIMIT_STAGE = 0;
  double GOLD_COUNT = 0;
  double UNREFINED_STONE_COUNT = 0;
  double TOMB_COUNT = 0;
  double CHEST_COUNT = 0;
  double EVENT_COUNT = 0;
};

// The warp hero's numbers: its warp distance and its cool time, whole numbers.
struct stWarpBonus {
  int32_t m_nWarp = 0;
  int32_t m_nCool = 0;
};

class IServerLifecycleLinks {
 public:
  virtual ~IServerLifecycleLinks() = default;

  // ---- A new account ----
  // One starting team of the row's kind holding the player's characters of its templates.
  virtual void AddInitTeam(PacketChangeSet& changes, const stInitTeamData& row) {
    registered_interfaces::NoteUnanswered("IServerLifecycleLinks::AddInitTeam");
    (void)changes;
    (void)row;
  }
  // The altar of that template; "ALTAR Null" in the device log when the template is missing.
  virtual void MakeAltar(PacketChangeSet& changes, const std::string& strAltarKey) {
    registered_interfaces::NoteUnanswered("IServerLifecycleLinks::MakeAltar");
    (void)changes;
    (void)strAltarKey;
  }
  virtual void MakeRefinery(PacketChangeSet& changes) {
    registered_interfaces::NoteUnanswered("IServerLifecycleLinks::MakeRefinery");
    (void)changes;
  }
  virtual void MakeSpecialAttend(PacketChangeSet& changes) {
    registered_interfaces::NoteUnanswered("IServerLifecycleLinks::MakeSpecialAttend");
    (void)changes;
  }
  // Posts the renewal reward of every shop record whose template's version moved on, and
  // removes the records of shops that are gone.
  virtual void ShopRenewalRewards(PacketChangeSet& changes) {
    registered_interfaces::NoteUnanswered("IServerLifecycleLinks::ShopRenewalRewards");
    (void)changes;
  }

  // ---- Daily refreshes: each answers whether it changed something ----
  virtual bool CheckDailyPassReward(PacketChangeSet& changes, const std::vector<std::string>& listHaveCharacter) {
    registered_interfaces::NoteUnanswered("IServerLifecycleLinks::CheckDailyPassReward");
    (void)changes;
    (void)listHaveCharacter;
    return false;
  }
  // The daily and weekly reset; bLogin also tops up the eternal, event and guide missions.
  virtual bool RefreshMission(PacketChangeSet& changes, bool bLogin) {
    registered_interfaces::NoteUnanswered("IServerLifecycleLinks::RefreshMission");
    (void)changes;
    (void)bLogin;
    return false;
  }
  virtual bool RefreshWraithTower(PacketChangeSet& changes) {
    registered_interfaces::NoteUnanswered("IServerLifecycleLinks::RefreshWraithTower");
    (void)changes;
    return false;
  }
  virtual bool RefreshShop(PacketChangeSet& changes) {
    registered_interfaces::NoteUnanswered("IServerLifecycleLinks::RefreshShop");
    (void)changes;
    return false;
  }
  virtual bool RefreshPostBox(PacketChangeSet& changes) {
    registered_interfaces::NoteUnanswered("IServerLifecycleLinks::RefreshPostBox");
    (void)changes;
    return false;
  }
  virtual bool RefreshDailyDungeon(PacketChangeSet& changes) {
    registered_interfaces::NoteUnanswered("IServerLifecycleLinks::RefreshDailyDungeon");
    (void)changes;
    return false;
  }
  // The secret shop of the current secret-shop template.
  virtual bool RefreshSecretPackage(PacketChangeSet& changes) {
    registered_interfaces::NoteUnanswered("IServerLifecycleLinks::RefreshSecretPackage");
    (void)changes;
    return false;
  }

  // ---- Live events ----
  virtual std::vector<stLiveRewardEvent> GetCurrentValidEvent(int64_t lNowTicks) const {
    registered_interfaces::NoteUnanswered("IServerLifecycleLinks::GetCurrentValidEvent");
    (void)lNowTicks;
    return {};
  }
  // Today's completion of the event, with a delivery record queued for the store when asked.
  virtual void CompleteEvent(const std::string& strKey, bool bHaveDate, bool bDeliver) {
    registered_interfaces::NoteUnanswered("IServerLifecycleLinks::CompleteEvent");
    (void)strKey;
    (void)bHaveDate;
    (void)bDeliver;
  }

  // ---- Offline progress ----
  // The first warp hero of the campaign line-up that is on the field with its skill ready;
  // false when there is none.
  virtual bool GetWarpBonus(const BaseDataBase& user, stWarpBonus& bonus) const {
    registered_interfaces::NoteUnanswered("IServerLifecycleLinks::GetWarpBonus");
    (void)user;
    (void)bonus;
    return false;
  }
  virtual stOffLineResult GetOffLineStage(const BaseDataBase& user, double dSeconds) const {
    registered_interfaces::NoteUnanswered("IServerLifecycleLinks::GetOffLineStage");
    (void)user;
    (void)dSeconds;
    return {};
  }
  // Moves the campaign stage record to the reached stage; before and after stay 0 without one.
  virtual void SetCampaignStage(PacketChangeSet& changes, double dLimitStage, int32_t& nBefore, int32_t& nAfter) {
    registered_interfaces::NoteUnanswered("IServerLifecycleLinks::SetCampaignStage");
    (void)changes;
    (void)dLimitStage;
    nBefore = 0;
    nAfter = 0;
  }
  // Stages skipped offline count for the secret shops and the running pet incubators.
  virtual void JumpStageValue(PacketChangeSet& changes, int32_t nStages) {
    registered_interfaces::NoteUnanswered("IServerLifecycleLinks::JumpStageValue");
    (void)changes;
    (void)nStages;
  }
  // The premium-currency price of claiming the offline gold once more.
  virtual int32_t GetOffLineCashCost() const {
    registered_interfaces::NoteUnanswered("IServerLifecycleLinks::GetOffLineCashCost");
    return 0;
  }

  // ---- The community login ----
  // The community token the partner service signed for the signed-in session, sent with the
  // community login beside the user id; "" for none (a server in this process trusts the id).
  virtual std::string CommunityLoginToken() const {
    registered_interfaces::NoteUnanswered("IServerLifecycleLinks::CommunityLoginToken");
    return {};
  }
};

using ServerLifecycleLinks = RegisteredInterface<IServerLifecycleLinks>;

// The registered links, or one that changes nothing.
IServerLifecycleLinks& ServerLinks();
