#pragma once
// The operations through which every handler of the local game server pays and charges the
// player: granting and spending items (with their mission progress and the audit of the premium
// currency), paying drawn loot entries and skipped play time, writing reward entries, and posting
// mail. They act on the user of one change set, so what they touch goes out with the request's
// answer; outside a request (a partner callback) a change set of its own carries the flags to the
// next push and save.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/PacketTypes.h"
#include "core/VornaGlobal.h"
#include "data/InstanceTypes.h"
#include "data/ItemTypes.h"
#include "data/RewardPackageManager.h"
#include "platform/json/Json.h"
#include "server/GrantLinks.h"

class BaseDataBase;
class BaseItemTemplate;
class CharacterInstanceData;
class PacketChangeSet;

// One reward a redeemed coupon code gave.
struct stCouponReward {
  std::string m_strTemplate;
  int32_t m_nAmount = 0;
};

class ServerGrants {
 public:
  // The premium currency's template key.
  static constexpr std::string_view CASH_KEY = "CASH";
  static constexpr std::string_view CASH_INCREASED = "CASH INCREASED";
  static constexpr std::string_view CASH_DECREASED = "CASH DECREASED";
  static constexpr const char* COUPON_TITLE = "Claim code reward";
  static constexpr const char* REFERRAL_TITLE = "Referral reward";
  static constexpr int64_t kTicksPerMinute = 600'000'000;
  static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
  static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;
  static constexpr int64_t kPostBoxKeepTicks = 14 * kTicksPerDay;
  // A drawn or skipped count that would repeat a payment more often than this is a data error:
  // the part is skipped instead of holding the main thread.
  static constexpr double kMaxRepeat = 100'000;

  explicit ServerGrants(PacketChangeSet& changes);

  // ---- Granting and spending ----
  // Grants count of the key (nothing for a key without template) and counts item-get progress
  // for the key, item-group-get progress for its template's group; the premium currency is
  // audited, an empty reason reading "CASH INCREASED". False when nothing was added.
  bool _IncreaseItemCount(const std::string& strItemKey, double dCount, std::string_view strReason);
  // The first template of the kind; no audit, whatever the kind.
  bool _IncreaseItemCount(eItemType eKind, double dCount);
  // Spends count of the key. A spend the item records refuse (the handler did not check the
  // balance) takes nothing, counts no progress and writes no audit. False when refused.
  bool _DecreaseItemCount(const std::string& strItemKey, double dCount, std::string_view strReason);
  bool _DecreaseItemCount(eItemType eKind, double dCount, std::string_view strReason);
  // The premium-currency audit record, handed to the partner's tracking log.
  static void TrackingCashIncrease(std::string_view strReason, double dAmount, double dBefore, double dAfter);
  // The audit record of a priced purchase.
  static void TrackingGemLogs(std::string_view strReason, std::string_view strPackage, std::string_view strCostID,
                              double dCostAmount, double dBefore, double dAfter);
  // Kept for the handlers that name it; item changes are logged by the item records themselves.
  static void _ItemLog(const std::string& strItemKey, double dCount) {
    (void)strItemKey;
    (void)dCount;
  }

  // ---- Loot entries and skipped time ----
  // Pays one drawn item entry: boxes open (one level deep), held artifacts and costumes turn
  // into their duplicate reward, auto and speed products extend their time. Unless bGameReward,
  // the paid entries are appended to listPackage (may be null) in their package-list form;
  // without bAddDB nothing is paid and the entry is only listed. An entry whose product row or
  // package is missing is skipped alone.
  void _CalcItemPackage(stItemPackageInstance packageInstance, const json::NodePtr& listPackage,
                        const std::vector<std::string>* listHaveCharacter, bool bAddDB, bool bGameReward);
  // Pays one drawn tomb entry: one waiting tomb for each whole number below its count.
  void _CalcTombPackage(stItemPackageInstance packageInstance, const json::NodePtr& listPackage, bool bAddDB,
                        bool bGameReward);
  // Pays the bundle that stands for skipped play time and appends its reward entries (items,
  // then tombs) to listReward. Sets the user's last offline gold.
  void _SkipReward(const json::NodePtr& listReward, double dGold, double dEventCount, double dUnrefinedCount,
                   double dChestCount, double dTombCount, float fRewardPer);
  // {"TYPE": record kind, "TKEY": key, "COUNT": count as text}.
  static json::NodePtr _ToRewardItemDictionary(eInstanceDataType eType, const std::string& strKey, double dCount);
  static json::NodePtr _ToRewardItemDictionary(const stGameRewardItem& rewardItem);

  // ---- Product items outside a package ----
  // Whether an automatic (6001) or speed (6000) item can be paid: UNKNOWN_AUTO_LEVELUP or
  // UNKNOWN_SPEED_TYPE without its info row, ITEM_PACKAGE_EMPTY without its package or with a
  // package count of 0; SUCCESS for every other kind.
  static ePacketResult CheckProductItem(const BaseItemTemplate& itemTemplate);
  // The product item's effect repeated nTimes, as one package entry of it pays once each: the
  // automatic level-up runs DAYS days longer, or a speed draw runs the triple-speed pass h hours
  // longer or fills the triple bank. The first entry the last draw gave is written to lastDrawn.
  // False, paying nothing, for a product CheckProductItem refuses or a repeat count out of range.
  bool _ApplyProductTimes(const BaseItemTemplate& productTemplate, double dTimes, stItemPackageInstance& lastDrawn);

  // ---- Reward lists ----
  // The result entries of listReward with each "TEMPLATE" once, in the order of its first
  // appearance: counts added, the first entry's "TYPE" kept; elements that are no object are
  // skipped, and a null list gives an empty array.
  static json::NodePtr _MergePackageInstance(const json::NodePtr& listReward);
  // Folds listAdd into listTarget by the same rule (listTarget keeps its order, new keys go last);
  // an object instead of a list folds as one entry.
  static void _MergePackageInstance(const json::NodePtr& listTarget, const json::NodePtr& listAdd);

  // ---- Equipment ----
  // Equips the character's default weapon (its weapon table's marked item) in EQUIP_1, granting
  // one first when the player holds none; nothing without a weapon table, marked item or template.
  void _DefaultEquipItem(CharacterInstanceData& character);

  // ---- Mail ----
  // Posts one mail, deleted 14 days from now unread; key and count are kept as given. False when
  // no mailbox took it.
  bool PushPostBox(const std::string& strTitle, const std::string& strDesc, ePostRewardType eRewardType,
                   const std::string& strRewardKey, double dCount);
  void PushPostBox(const std::string& strTitle, const std::string& strDesc, int32_t nRewardType,
                   const std::string& strRewardKey, double dCount);
  // One mail per reward whose key names an item template and whose amount is positive; the
  // others are dropped.
  void AddCouponItems(const std::vector<stCouponReward>& listReward);
  // The referral record's SEED of its item, when the item template exists.
  void AddReferralReward(const RewardPackageTemplate* pReward);
  // The partner's coupon answer: an array of {"template": key, "amount": integer}; elements
  // that are not objects, or without a text key, are dropped.
  static std::vector<stCouponReward> ParseCouponRewards(const json::NodePtr& arrReward);

 private:
  struct stRewardLine {
    std::string m_strKey;
    double m_dCount = 0;
  };
  static void _AddLine(std::vector<stRewardLine>& listLine, const std::string& strKey, double dCount);

  // False when the entry must not be paid (a missing product row or package).
  bool _ApplyProduct(const BaseItemTemplate& productTemplate, double dCount);
  bool _ExtendAuto(const BaseItemTemplate& autoTemplate, double dCount);
  bool _AddTripleSpeed(const BaseItemTemplate& speedTemplate, double dTimes, stItemPackageInstance* pLastDrawn);
  void _ConvertDuplicate(const BaseItemTemplate& itemTemplate, stItemPackageInstance& packageInstance) const;
  void _AddTomb(const std::string& strTombKey, int32_t nRankGroup);
  static void _List(const json::NodePtr& listPackage, const stItemPackageInstance& packageInstance);

  PacketChangeSet& m_Changes;
  BaseDataBase& m_User;
};
