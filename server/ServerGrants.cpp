/*
 * Pays rewards and takes costs for one user, with edits going through the change set. Loot enters
 * through _CalcItemPackage and _CalcTombPackage, which open boxes, swap duplicates, apply timed
 * products and end in _IncreaseItemCount or _AddTomb; _SkipReward pays skipped time through the
 * same two. Those low-level methods also advance missions, and cash changes made by item key leave
 * a tracking record. Content, missions, drop events, tracking and mail are reached through Get()
 * calls that may give null, and their share of the work is then left out. The mail methods hand a
 * reward to the mailbox, not to the stock.
 */
#include "server/ServerGrants.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "core/VornaLogManager.h"
#include "core/VornaString.h"
#include "core/VornaTimeManager.h"
#include "data/BaseItemTemplate.h"
#include "data/CharacterInstanceManager.h"
#include "data/InfoInstanceManager.h"
#include "data/InfoManager.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/TableLog.h"
#include "platform/text/NumberFormat.h"
#include "server/BaseDataBase.h"
#include "server/PacketHandler.h"

namespace {

// Gives the enumerator's own spelling for the audit reasons built in _CalcItemPackage and
// _SkipReward. A value outside the list reads as "0".
std::string_view PackageTypeName(eItemPackageType eType) {
  switch (eType) {
    case eItemPackageType::E_ITEM_PACKAGE_ITEM:
      return "E_ITEM_PACKAGE_ITEM";
    case eItemPackageType::E_ITEM_PACKAGE_TOMB:
      return "E_ITEM_PACKAGE_TOMB";
    case eItemPackageType::E_ITEM_PACKAGE_GOLD:
      return "E_ITEM_PACKAGE_GOLD";
    case eItemPackageType::E_ITEM_PACKAGE_DAILY_PASS:
      return "E_ITEM_PACKAGE_DAILY_PASS";
    case eItemPackageType::E_ITEM_PACKAGE_CHARACTER:
      return "E_ITEM_PACKAGE_CHARACTER";
    case eItemPackageType::E_ITEM_PACKAGE_SECRET_SHOP:
      return "E_ITEM_PACKAGE_SECRET_SHOP";
    case eItemPackageType::E_ITEM_PACKAGE_EXCHANGE_SHOP:
      return "E_ITEM_PACKAGE_EXCHANGE_SHOP";
    case eItemPackageType::E_ITEM_PACKAGE_LOSING:
      return "E_ITEM_PACKAGE_LOSING";
  }
  return "0";
}

const BaseItemTemplate* ItemTemplate(std::string_view strKey) {
  return ItemTemplateManager::Instance()->GetItemTemplate(strKey);
}

ItemPackageTemplate* ItemPackage(std::string_view strName) {
  return RewardPackageManager::Instance()->GetItemPackageTemplate(strName);
}

int64_t NowTicks() { return VornaTimeManager::Instance()->CURRENT_TICKS(); }

// A tick span of dUnits units, or false when it does not fit the clock.
bool ToTicks(double dUnits, int64_t lUnitTicks, int64_t& lTicks) {
  // The range is tested before the cast, because converting a double outside the int64_t range is
  // undefined; 9.2e18 lies just under the largest int64_t, about 9.223e18. A fraction of a tick is
  // cut off towards zero, and lTicks stays unwritten on failure.
  const double dTicks = dUnits * static_cast<double>(lUnitTicks);
  if (!std::isfinite(dTicks) || std::fabs(dTicks) >= 9.2e18) return false;
  lTicks = static_cast<int64_t>(dTicks);
  return true;
}

// Clock arithmetic on stored values saturates instead of wrapping around.
int64_t AddTicks(int64_t lTicks, int64_t lAdd) {
  int64_t lSum = 0;
  // An addition can only overflow when both operands have the same sign, so the sign of lAdd alone
  // tells which end was passed. A start near the maximum plus a positive span gives the maximum,
  // which a comparison with now still sees as later.
  if (!__builtin_add_overflow(lTicks, lAdd, &lSum)) return lSum;
  return lAdd > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

int64_t DaysToTicks(int32_t nDays) {
  int64_t lTicks = 0;
  // The sign of nDays picks the end to stop at; zero days cannot overflow and give 0.
  if (!__builtin_mul_overflow(static_cast<int64_t>(nDays), ServerGrants::kTicksPerDay, &lTicks)) return lTicks;
  return nDays > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

// False (logged) for a count of repeated payments no table should give.
bool InRepeatRange(double dCount, std::string_view strWhat) {
  // NaN needs its own test since it compares false with the limit. Zero and negative counts pass,
  // and the callers' loops then run no times.
  if (std::isnan(dCount) || dCount > ServerGrants::kMaxRepeat) {
    LogTableError("", strWhat, "count " + text::FormatGeneral(dCount) + " is out of range; nothing is paid");
    return false;
  }
  return true;
}

}  // namespace

// The user is taken from the change set, so a caller cannot pair the changes of one player with
// the data of another.
ServerGrants::ServerGrants(PacketChangeSet& changes) : m_Changes(changes), m_User(changes.USER()) {}

// ---- Granting and spending ----

bool ServerGrants::_IncreaseItemCount(const std::string& strItemKey, double dCount, std::string_view strReason) {
  // strReason is used only for the cash tracking record, where an empty one becomes
  // CASH_INCREASED. The result says whether the stock took the item; the missions are told in
  // either case.
  auto* pItems = m_Changes.Edit<ItemInstanceManager>(ePacketBodyType::ITEM_UPDATE);
  // The balance must be read before IncreaseItem, or the record would show the new amount twice.
  const double dBefore = pItems ? pItems->GetItemCount(CASH_KEY) : 0;
  const BaseItemTemplate* pTemplate = ItemTemplate(strItemKey);
  const bool bAdded = pItems && pTemplate && pItems->IncreaseItem(pTemplate, dCount);
  if (bAdded && strItemKey == CASH_KEY) {
    TrackingCashIncrease(strReason.empty() ? CASH_INCREASED : strReason, dCount, dBefore,
                         pItems->GetItemCount(CASH_KEY));
  }
  // Missions whose target key is empty count any key, a key without template included.
  if (IGrantMissionProgress* pMissions = GrantMissionProgress::Get()) {
    pMissions->ApplyItemGet(m_Changes, strItemKey, dCount);
    if (pTemplate) pMissions->ApplyItemGroupGet(m_Changes, pTemplate->GROUP(), dCount);
  }
  return bAdded;
}

bool ServerGrants::_IncreaseItemCount(eItemType eKind, double dCount) {
  const BaseItemTemplate* pTemplate = ItemTemplateManager::Instance()->GetItemTemplate(eKind);
  // With no template there is no key or group to report, so unlike the overload by key this one
  // returns before the missions are told.
  if (!pTemplate) return false;
  auto* pItems = m_Changes.Edit<ItemInstanceManager>(ePacketBodyType::ITEM_UPDATE);
  const bool bAdded = pItems && pItems->IncreaseItem(pTemplate, dCount);
  if (IGrantMissionProgress* pMissions = GrantMissionProgress::Get()) {
    pMissions->ApplyItemGet(m_Changes, pTemplate->KEY(), dCount);
    pMissions->ApplyItemGroupGet(m_Changes, pTemplate->GROUP(), dCount);
  }
  return bAdded;
}

bool ServerGrants::_DecreaseItemCount(const std::string& strItemKey, double dCount, std::string_view strReason) {
  auto* pItems = m_Changes.Edit<ItemInstanceManager>(ePacketBodyType::ITEM_UPDATE);
  if (!pItems) return false;
  // Read before the spend so that the tracking record can show both sides of it. For other keys
  // than the cash key the value goes unused.
  const double dBefore = pItems->GetItemCount(strItemKey);
  // A refused spend took nothing: counting or auditing it would report a use that never was.
  if (!pItems->DecreaseItemCount(strItemKey, dCount)) return false;
  IGrantMissionProgress* pMissions = GrantMissionProgress::Get();
  if (pMissions) pMissions->ApplyItemUse(m_Changes, strItemKey, dCount);
  if (strItemKey == CASH_KEY) {
    // The amount stays positive for a spend; the reason and the two balances show the direction.
    // Spending 30 out of 100 records CostAmount 30, LastAmount 100 and NewAmount 70.
    TrackingCashIncrease(strReason.empty() ? CASH_DECREASED : strReason, dCount, dBefore,
                         pItems->GetItemCount(CASH_KEY));
  }
  const BaseItemTemplate* pTemplate = ItemTemplate(strItemKey);
  if (pMissions && pTemplate) pMissions->ApplyItemGroupUse(m_Changes, pTemplate->GROUP(), dCount);
  return true;
}

bool ServerGrants::_DecreaseItemCount(eItemType eKind, double dCount, std::string_view strReason) {
  const BaseItemTemplate* pTemplate = ItemTemplateManager::Instance()->GetItemTemplate(eKind);
  if (!pTemplate) return false;
  // Goes through the overload by key, so cash spent by its kind is tracked as well.
  return _DecreaseItemCount(pTemplate->KEY(), dCount, strReason);
}

void ServerGrants::TrackingCashIncrease(std::string_view strReason, double dAmount, double dBefore, double dAfter) {
  // Without a tracking receiver the payment stands and goes unrecorded.
  IGrantTracking* pTracking = GrantTracking::Get();
  if (!pTracking) return;
  const json::NodePtr dicRecord = json::Node::MakeObject();
  dicRecord->Set("MessageType", json::Node::MakeString(std::string(strReason)));
  dicRecord->Set("CostID", json::Node::MakeString(std::string(CASH_KEY)));
  dicRecord->Set("CostAmount", json::Node::MakeDouble(dAmount));
  dicRecord->Set("LastAmount", json::Node::MakeDouble(dBefore));
  dicRecord->Set("NewAmount", json::Node::MakeDouble(dAfter));
  pTracking->TrackingPlayerLogs(dicRecord);
}

void ServerGrants::TrackingGemLogs(std::string_view strReason, std::string_view strPackage, std::string_view strCostID,
                                   double dCostAmount, double dBefore, double dAfter) {
  // Names its balances LastCostAmount and NewCostAmount, where TrackingCashIncrease uses
  // LastAmount and NewAmount, and adds the package. A reader of these records has to tell the two
  // shapes apart.
  IGrantTracking* pTracking = GrantTracking::Get();
  if (!pTracking) return;
  const json::NodePtr dicRecord = json::Node::MakeObject();
  dicRecord->Set("MessageType", json::Node::MakeString(std::string(strReason)));
  dicRecord->Set("Package", json::Node::MakeString(std::string(strPackage)));
  dicRecord->Set("CostID", json::Node::MakeString(std::string(strCostID)));
  dicRecord->Set("CostAmount", json::Node::MakeDouble(dCostAmount));
  dicRecord->Set("LastCostAmount", json::Node::MakeDouble(dBefore));
  dicRecord->Set("NewCostAmount", json::Node::MakeDouble(dAfter));
  pTracking->TrackingPlayerLogs(dicRecord);
}

// ---- Loot entries ----

void ServerGrants::_List(const json::NodePtr& listPackage, const stItemPackageInstance& packageInstance) {
  // Writes the entry as it is at this moment, so callers have to finish converting and scaling it
  // first. A null list, or a node that is no array, is passed over without an error.
  if (listPackage && listPackage->IsArray()) listPackage->Add(packageInstance.ToDictionary());
}

void ServerGrants::_ConvertDuplicate(const BaseItemTemplate& itemTemplate,
                                     stItemPackageInstance& packageInstance) const {
  // Swaps an artifact or costume the user already holds for its substitute reward, in place, so
  // the caller pays and lists the new key and count. It has to run before the item is paid, since
  // afterwards a first copy would look like a duplicate. With no substitute known the entry stays
  // as drawn.
  const eItemType eKind = itemTemplate.ITEM_TYPE();
  if (eKind != eItemType::ITEM_TYPE_ARTIFACT && eKind != eItemType::ITEM_TYPE_COSTUME) return;
  const IGrantContent* pContent = GrantContent::Get();
  const auto* pItems = m_User.GetManager<ItemInstanceManager>();
  if (!pContent || !pItems || !(pItems->GetItemCount(packageInstance.DATA_KEY()) > 0)) return;
  std::string strRewardKey;
  double dRewardCount = 0;
  if (!pContent->GetDuplicateReward(eKind, packageInstance.DATA_KEY(), strRewardKey, dRewardCount) ||
      strRewardKey.empty()) {
    return;
  }
  packageInstance.DATA_KEY(std::move(strRewardKey));
  packageInstance.COUNT(dRewardCount);
}

ePacketResult ServerGrants::CheckProductItem(const BaseItemTemplate& itemTemplate) {
  // Tells whether a timed product has the table rows it needs, without changing anything. Item
  // types other than AUTO and SPEED need none and give SUCCESS, so SUCCESS does not prove that the
  // item is a product.
  const eItemType eKind = itemTemplate.ITEM_TYPE();
  if (eKind == eItemType::ITEM_TYPE_AUTO) {
    stAutoInfo autoInfo;
    if (!InfoManager::Instance()->GetAutoInfo(eAutoInfoKey::DAY, autoInfo)) return ePacketResult::UNKNOWN_AUTO_LEVELUP;
  } else if (eKind == eItemType::ITEM_TYPE_SPEED) {
    stSpeedInfo speedInfo;
    if (!InfoManager::Instance()->GetSpeedInfo(eSpeedInfoKey::TRIPLE, speedInfo))
      return ePacketResult::UNKNOWN_SPEED_TYPE;
  } else {
    return ePacketResult::SUCCESS;
  }
  // A package count of 0 gives the same result as a name without a package.
  if (itemTemplate.PACKAGE_COUNT() == 0 || !ItemPackage(itemTemplate.PACKAGE_NAME()))
    return ePacketResult::ITEM_PACKAGE_EMPTY;
  return ePacketResult::SUCCESS;
}

bool ServerGrants::_ExtendAuto(const BaseItemTemplate& autoTemplate, double dCount) {
  const ePacketResult eCheck = CheckProductItem(autoTemplate);
  if (eCheck == ePacketResult::ITEM_PACKAGE_EMPTY) {
    LogTableError(VornaString::ITEM_TEMPLATE, autoTemplate.KEY(), "automatic product without its package");
    return false;
  }
  stAutoInfo autoInfo;
  if (eCheck != ePacketResult::SUCCESS || !InfoManager::Instance()->GetAutoInfo(eAutoInfoKey::DAY, autoInfo)) {
    LogTableError("AUTO_INFO", GetAutoInfoKeyName(eAutoInfoKey::DAY), "row missing; the product is not paid");
    return false;
  }
  // The span is the count times the days of the row: 2 products at 7 days add 14 days. Writing the
  // test as !(dCount >= 0) also refuses NaN, and the last condition catches a negative DAYS in the
  // table.
  int64_t lAddTicks = 0;
  // A negative count would move a running end back in time.
  if (!(dCount >= 0) || !ToTicks(dCount * autoInfo.DAYS, kTicksPerDay, lAddTicks) || lAddTicks < 0) {
    LogTableError(VornaString::ITEM_TEMPLATE, autoTemplate.KEY(), "automatic time out of range");
    return false;
  }
  IGrantContent* pContent = GrantContent::Get();
  int64_t lEndTicks = 0;
  // With no content, or no end to read, there is nothing to extend; the product still counts as
  // applied and the caller goes on with the item.
  if (!pContent || !pContent->GetLevelUpAutoEnd(m_Changes, lEndTicks)) return true;
  // A running automatic level-up is extended; an ended one starts again from now.
  pContent->SetLevelUpAutoEnd(m_Changes, ExtendSubscriptionEndTicks(lEndTicks, NowTicks(), lAddTicks));
  return true;
}

bool ServerGrants::_AddTripleSpeed(const BaseItemTemplate& speedTemplate, double dTimes,
                                   stItemPackageInstance* pLastDrawn) {
  stSpeedInfo speedInfo;
  if (!InfoManager::Instance()->GetSpeedInfo(eSpeedInfoKey::TRIPLE, speedInfo)) {
    LogTableError("SPEED_INFO", GetSpeedInfoKeyName(eSpeedInfoKey::TRIPLE), "row missing; the product is not paid");
    return false;
  }
  if (!InRepeatRange(dTimes, speedTemplate.KEY())) return false;
  IGrantContent* pContent = GrantContent::Get();
  // Each round makes its own draw, whose COUNT is read as hours. n takes the whole numbers below
  // dTimes, so 2 gives two rounds, 2.5 three and 0 none. The draw happens even when pContent is
  // null, which keeps pLastDrawn filled for the caller's listing.
  for (int32_t n = 0; n < dTimes; ++n) {
    // Comes ahead of AddSpeedTicks below, which works on the record of the same key.
    if (pContent) pContent->EnsureSpeedRecord(m_Changes, speedInfo.KEY);
    ItemPackageTemplate* pPackage = ItemPackage(speedTemplate.PACKAGE_NAME());
    if (!pPackage) {
      LogTableError(VornaString::ITEM_TEMPLATE, speedTemplate.KEY(), "speed product without its package");
      return false;
    }
    const std::vector<stItemPackageInstance> listDrawn =
        pPackage->GetPackageInstance(1, m_User.GetAccountLevel(), nullptr, 1);
    if (listDrawn.empty()) continue;
    if (pLastDrawn) *pLastDrawn = listDrawn.front();
    const double dHours = listDrawn.front().COUNT();
    // The draw is converted in two ways: as plain hours for moving a pass, and as hours times
    // MINUTE for the speed record. A draw of 3 with MINUTE 60 gives 3 hours for the pass or 180
    // minutes for the record, and only one of them is used.
    int64_t lPassTicks = 0;
    int64_t lSpeedTicks = 0;
    if (!ToTicks(dHours, kTicksPerHour, lPassTicks) ||
        !ToTicks(dHours * speedInfo.MINUTE, kTicksPerMinute, lSpeedTicks)) {
      LogTableError("ITEM_PACKAGE_TEMPLATE", speedTemplate.PACKAGE_NAME(), "speed hours out of range");
      continue;
    }
    if (!pContent) continue;
    // A running triple-speed pass already gives the speed, so its days move on instead.
    int64_t lStartTicks = 0;
    int32_t nDays = 0;
    // A pass runs while its start plus its days is at least now plus one tick, so one that ends
    // exactly now counts as over. Moving the start moves the end by the same span: a 30-day pass
    // whose start moves by 3 hours also ends 3 hours later. FindTripleSpeedPass has to come first
    // because it fills both values that the sum reads.
    if (pContent->FindTripleSpeedPass(m_User, speedInfo, lStartTicks, nDays) &&
        AddTicks(lStartTicks, DaysToTicks(nDays)) >= AddTicks(NowTicks(), 1)) {
      pContent->SetTripleSpeedPassStart(m_Changes, speedInfo, AddTicks(lStartTicks, lPassTicks));
    } else {
      pContent->AddSpeedTicks(m_Changes, speedInfo.KEY, lSpeedTicks);
    }
  }
  return true;
}

bool ServerGrants::_ApplyProduct(const BaseItemTemplate& productTemplate, double dCount) {
  // Runs the timed effect of a product; for other item types true just lets the caller go on. An
  // automatic product takes dCount as its multiplier, whereas a speed product is repeated by the
  // PACKAGE_COUNT of its template.
  switch (productTemplate.ITEM_TYPE()) {
    case eItemType::ITEM_TYPE_AUTO:
      return _ExtendAuto(productTemplate, dCount);
    case eItemType::ITEM_TYPE_SPEED:
      return _AddTripleSpeed(productTemplate, productTemplate.PACKAGE_COUNT(), nullptr);
    default:
      return true;
  }
}

bool ServerGrants::_ApplyProductTimes(const BaseItemTemplate& productTemplate, double dTimes,
                                      stItemPackageInstance& lastDrawn) {
  // Both tests stand ahead of the two branches, so a refused product has changed nothing yet.
  if (CheckProductItem(productTemplate) != ePacketResult::SUCCESS || !InRepeatRange(dTimes, productTemplate.KEY()))
    return false;
  if (productTemplate.ITEM_TYPE() == eItemType::ITEM_TYPE_SPEED)
    return _AddTripleSpeed(productTemplate, dTimes, &lastDrawn);
  // An item that is no timed product passes CheckProductItem with SUCCESS and is turned away here,
  // whereas _ApplyProduct lets it through.
  if (productTemplate.ITEM_TYPE() != eItemType::ITEM_TYPE_AUTO || !_ExtendAuto(productTemplate, dTimes)) return false;
  // The days come from the automatic row; the draw only names the entry the answer lists.
  const std::vector<stItemPackageInstance> listDrawn =
      ItemPackage(productTemplate.PACKAGE_NAME())->GetPackageInstance(1, m_User.GetAccountLevel(), nullptr, 1);
  // The package pointer above is used untested because CheckProductItem has already found a
  // package by the same name. An empty draw leaves lastDrawn as the caller set it, and the result
  // is still true because the time was handled by _ExtendAuto.
  if (!listDrawn.empty()) lastDrawn = listDrawn.front();
  return true;
}

json::NodePtr ServerGrants::_MergePackageInstance(const json::NodePtr& listReward) {
  // Folds into a new array, so the given list keeps its entries unmerged.
  const json::NodePtr listMerged = json::Node::MakeArray();
  _MergePackageInstance(listMerged, listReward);
  return listMerged;
}

void ServerGrants::_MergePackageInstance(const json::NodePtr& listTarget, const json::NodePtr& listAdd) {
  if (!listTarget || !listTarget->IsArray() || !listAdd) return;
  // Adds one entry to the target by DATA_KEY: the first held entry with that key takes the count,
  // otherwise a new entry is appended. Merging A 2, B 1, A 3 into an empty list gives A 5, B 1, in
  // order of first appearance. Nodes that are no objects are skipped on both sides.
  auto fnFold = [&](const json::NodePtr& entry) {
    if (!entry || !entry->IsObject()) return;
    const stItemPackageInstance added = stItemPackageInstance::Parse(entry);
    for (const json::NodePtr& heldEntry : listTarget->Elements()) {
      if (!heldEntry || !heldEntry->IsObject()) continue;
      stItemPackageInstance merged = stItemPackageInstance::Parse(heldEntry);
      if (merged.DATA_KEY() != added.DATA_KEY()) continue;
      merged.COUNT(merged.COUNT() + added.COUNT());
      // Only COUNT is rewritten, in the form ToDictionary gives it, so the other fields of the
      // held entry stay as they were at its first appearance.
      heldEntry->Set("COUNT", merged.ToDictionary()->Get("COUNT"));
      return;
    }
    // A fresh dictionary goes in instead of the source node, so later sums here do not change the
    // list the entry came from.
    listTarget->Add(added.ToDictionary());
  };
  if (listAdd->IsObject()) {
    fnFold(listAdd);
  } else if (listAdd->IsArray()) {
    for (const json::NodePtr& entry : listAdd->Elements()) fnFold(entry);
  }
}

void ServerGrants::_CalcItemPackage(stItemPackageInstance packageInstance, const json::NodePtr& listPackage,
                                    const std::vector<std::string>* listHaveCharacter, bool bAddDB, bool bGameReward) {
  // Pays one loot entry. With bAddDB false it is a preview that lists without paying, with
  // bGameReward true nothing is listed, and a key without a template is dropped. A plain item is
  // handled at once; a random box is drawn, and its contents take its place in the list.
  const BaseItemTemplate* pTemplate = ItemTemplate(packageInstance.DATA_KEY());
  if (!pTemplate) return;
  const int32_t nAccountLevel = m_User.GetAccountLevel();

  if (pTemplate->ITEM_TYPE() != eItemType::ITEM_TYPE_RANDOM_ITEM) {
    if (bAddDB) {
      // Conversion comes first because it may change both key and count. The product effect comes
      // before the stock, so when it fails the entry is neither paid nor listed.
      _ConvertDuplicate(*pTemplate, packageInstance);
      if (!_ApplyProduct(*pTemplate, packageInstance.COUNT())) return;
      _IncreaseItemCount(packageInstance.DATA_KEY(), packageInstance.COUNT(),
                         "CalcRandItemPackage: " + std::string(PackageTypeName(packageInstance.ITEM_PACKAGE_TYPE)) +
                             " - " + packageInstance.DATA_KEY() + ":" + text::FormatGeneral(packageInstance.COUNT()));
    }
    if (!bGameReward) _List(listPackage, packageInstance);
    return;
  }

  ItemPackageTemplate* pPackage = ItemPackage(pTemplate->PACKAGE_NAME());
  if (!pPackage) {
    LogTableError(VornaString::ITEM_TEMPLATE, pTemplate->KEY(), "box without its package");
    return;
  }
  // Drawn once for the whole entry; the entry's count multiplies the results instead of repeating
  // the draw.
  const std::vector<stItemPackageInstance> listDrawn = pPackage->GetPackageInstance(
      pTemplate->PACKAGE_COUNT(), nAccountLevel, listHaveCharacter, pTemplate->PACKAGE_LOOP_COUNT());
  // Names both the box and the item paid out of it. It has to be called after conversion and
  // scaling, so that the text carries the final key and count.
  auto reasonOf = [&](const stItemPackageInstance& paid) {
    return "CalcRandItemPackage: " + std::string(PackageTypeName(paid.ITEM_PACKAGE_TYPE)) + " - " + pTemplate->KEY() +
           " - " + paid.DATA_KEY() + ":" + text::FormatGeneral(paid.COUNT());
  };
  for (stItemPackageInstance drawn : listDrawn) {
    // The unscaled count is kept because the inner box below multiplies by it. For an entry of 3
    // boxes and a drawn count of 2, drawn becomes 6 while dDrawnCount stays 2.
    const double dDrawnCount = drawn.COUNT();
    drawn.COUNT(dDrawnCount * packageInstance.COUNT());
    if (bAddDB) {
      // Only the paying path looks up the drawn key and opens an inner box; in a preview an inner
      // box is listed as itself.
      const BaseItemTemplate* pInner = ItemTemplate(drawn.DATA_KEY());
      if (!pInner) continue;
      if (pInner->ITEM_TYPE() == eItemType::ITEM_TYPE_RANDOM_ITEM) {
        // One level down only, and by the inner box's drawn count: a payment cannot recurse.
        ItemPackageTemplate* pInnerPackage = ItemPackage(pInner->PACKAGE_NAME());
        if (!pInnerPackage) {
          LogTableError(VornaString::ITEM_TEMPLATE, pInner->KEY(), "box without its package");
          continue;
        }
        for (stItemPackageInstance innerDrawn : pInnerPackage->GetPackageInstance(
                 pInner->PACKAGE_COUNT(), nAccountLevel, listHaveCharacter, pInner->PACKAGE_LOOP_COUNT())) {
          // With a dDrawnCount of 2, an inner draw of 5 becomes 10.
          innerDrawn.COUNT(dDrawnCount * innerDrawn.COUNT());
          if (!ItemTemplate(innerDrawn.DATA_KEY())) continue;
          _IncreaseItemCount(innerDrawn.DATA_KEY(), innerDrawn.COUNT(), reasonOf(innerDrawn));
          if (!bGameReward) _List(listPackage, innerDrawn);
        }
        // The inner box is neither added to the stock nor listed, as its contents stand in for it.
        continue;
      }
      _ConvertDuplicate(*pInner, drawn);
      // A product whose row or package is missing costs only its own entry.
      if (!_ApplyProduct(*pInner, drawn.COUNT())) continue;
      _IncreaseItemCount(drawn.DATA_KEY(), drawn.COUNT(), reasonOf(drawn));
    }
    if (!bGameReward) _List(listPackage, drawn);
  }
}

void ServerGrants::_AddTomb(const std::string& strTombKey, int32_t nRankGroup) {
  IGrantContent* pContent = GrantContent::Get();
  // The missions hear of a tomb only when the content accepted it. nRankGroup serves the mission
  // count alone and is not compared with the key here, so callers look it up with GetTombRankGroup
  // first.
  if (!pContent || !pContent->AddTomb(m_Changes, strTombKey, m_User.GetAccountLevel())) return;
  if (IGrantMissionProgress* pMissions = GrantMissionProgress::Get()) {
    pMissions->ApplyTombGet(m_Changes, nRankGroup, 1);
    pMissions->ApplyTombGetTotal(m_Changes, 1);
  }
}

void ServerGrants::_CalcTombPackage(stItemPackageInstance packageInstance, const json::NodePtr& listPackage,
                                    bool bAddDB, bool bGameReward) {
  const IGrantContent* pContent = GrantContent::Get();
  int32_t nRankGroup = 0;
  // The rank group lookup doubles as the test that the tomb key is known; an unknown key is
  // neither paid nor listed.
  if (!pContent || !pContent->GetTombRankGroup(packageInstance.DATA_KEY(), nRankGroup)) return;
  if (bAddDB) {
    if (!InRepeatRange(packageInstance.COUNT(), packageInstance.DATA_KEY())) return;
    // Every whole number k >= 0 below the count: 2.5 gives three tombs, 0 none.
    for (int64_t k = 0; static_cast<double>(k) < packageInstance.COUNT(); ++k)
      _AddTomb(packageInstance.DATA_KEY(), nRankGroup);
  }
  if (!bGameReward) _List(listPackage, packageInstance);
}

// ---- Skipped time ----

void ServerGrants::_AddLine(std::vector<stRewardLine>& listLine, const std::string& strKey, double dCount) {
  // Keeps one line per key in order of first payment: payments of 5 and 3 under one key leave a
  // single line of 8.
  for (stRewardLine& line : listLine) {
    if (line.m_strKey == strKey) {
      line.m_dCount += dCount;
      return;
    }
  }
  listLine.push_back({strKey, dCount});
}

void ServerGrants::_SkipReward(const json::NodePtr& listReward, double dGold, double dEventCount,
                               double dUnrefinedCount, double dChestCount, double dTombCount, float fRewardPer) {
  // A negative amount switches its part of the reward off, and fRewardPer scales the four counts
  // but not the gold. Scaling comes before the rounding below: 2.5 at a rate of 2 becomes 5 and
  // pays 5, where rounding first would pay 4. A rate of 0 or less leaves the counts as they are.
  if (fRewardPer > 0) {
    for (double* pCount : {&dEventCount, &dUnrefinedCount, &dChestCount, &dTombCount}) {
      if (*pCount > 0) *pCount *= fRewardPer;
    }
  }
  std::vector<stRewardLine> listItem;
  std::vector<stRewardLine> listTomb;
  const int32_t nAccountLevel = m_User.GetAccountLevel();
  const ItemTemplateManager& itemTemplates = *ItemTemplateManager::Instance();

  // A negative dGold skips the whole block and so keeps the offline gold stored earlier, while 0
  // does enter and resets it.
  if (dGold >= 0) {
    // Only gold that was paid can be claimed again.
    m_User.LAST_OFFLINE_GOLD(0);
    const double dPaid = std::floor(dGold);
    const BaseItemTemplate* pGold = itemTemplates.GetItemTemplate(eItemType::ITEM_TYPE_GOLD);
    if (pGold && _IncreaseItemCount(pGold->KEY(), dPaid, "")) {
      if (auto* pInfo = m_Changes.Edit<InfoInstanceManager>(ePacketBodyType::INFO_UPDATE))
        pInfo->SetInstanceDataValue(eInfoDataType::INFO_TOTAL_GOLD, dPaid);
      _AddLine(listItem, pGold->KEY(), dPaid);
      m_User.LAST_OFFLINE_GOLD(dPaid);
    }
  }

  stDropEvent dropEvent;
  const IGrantDropEvent* pDropEvent = GrantDropEvent::Get();
  // The order of these conditions matters: GetCurrentDropEvent fills dropEvent, whose REWARD_TKEY
  // the last one reads. That template test also keeps an unknown key away from _IncreaseItemCount,
  // which would still tell the missions about it.
  if (dEventCount >= 0 && pDropEvent && pDropEvent->GetCurrentDropEvent(dropEvent) &&
      itemTemplates.GetItemTemplate(dropEvent.REWARD_TKEY)) {
    const double dPaid = std::floor(dEventCount);
    if (_IncreaseItemCount(dropEvent.REWARD_TKEY, dPaid,
                           "SkipReward: [" + dropEvent.EVENT_TARGET + "] " + dropEvent.STRING_TABLE_KEY)) {
      _AddLine(listItem, dropEvent.REWARD_TKEY, dPaid);
    }
  }

  // A count under 1 would round down to nothing, so 0.9 pays nothing and adds no line; the gold
  // and event parts do run for 0.
  if (dUnrefinedCount >= 1) {
    const double dPaid = std::floor(dUnrefinedCount);
    const BaseItemTemplate* pStone = itemTemplates.GetItemTemplate(eItemType::ITEM_TYPE_UNREFIEND_REBIRTH);
    if (pStone && _IncreaseItemCount(pStone->KEY(), dPaid, "")) _AddLine(listItem, pStone->KEY(), dPaid);
  }

  ItemPackageTemplate* pChest = ItemPackage(itemTemplates.CHEST_PUBLIC_INFO().PACKAGE_NAME());
  // The range test bounds the loop below. A count beyond it costs only the chests, and the other
  // parts are still paid.
  if (dChestCount >= 0 && pChest && InRepeatRange(dChestCount, "chest")) {
    const auto lChest = static_cast<int64_t>(std::floor(dChestCount));
    // The characters held are read once ahead of the loop, so the chests of one call are all drawn
    // against the same list.
    std::vector<std::string> listHave;
    if (auto* pCharacters = m_User.GetManager<CharacterInstanceManager>())
      listHave = pCharacters->GetHaveCharacterTemplateList();
    // Each chest is a draw of its own, so 3 chests can give different items; _AddLine then folds
    // equal keys together.
    for (int64_t n = 0; n < lChest; ++n) {
      for (const stItemPackageInstance& drawn : pChest->GetPackageInstance(1, nAccountLevel, &listHave, 1)) {
        if (_IncreaseItemCount(drawn.DATA_KEY(), drawn.COUNT(),
                               "SkipReward:[Chest] " + std::string(PackageTypeName(drawn.ITEM_PACKAGE_TYPE)) + " - " +
                                   drawn.DATA_KEY())) {
          _AddLine(listItem, drawn.DATA_KEY(), drawn.COUNT());
        }
      }
    }
  }

  const IGrantContent* pContent = GrantContent::Get();
  if (dTombCount >= 0 && pContent && InRepeatRange(dTombCount, "tomb")) {
    const int32_t nGroup = pContent->GetCampaignFindTombGroup(nAccountLevel);
    // Group 0 gives no tombs, whatever the count.
    const int64_t lTomb = nGroup == 0 ? 0 : static_cast<int64_t>(std::floor(dTombCount));
    for (int64_t n = 0; n < lTomb; ++n) {
      // Storage room only shrinks here, so the remaining repetitions would pay nothing either.
      if (pContent->GetTombRestCount(m_User) <= 0) break;
      const std::string strTombKey = pContent->DrawTombOfGroup(nAccountLevel, nGroup);
      int32_t nRankGroup = 0;
      // A failed draw uses up its repetition, so fewer tombs than dTombCount may come out.
      if (strTombKey.empty() || !pContent->GetTombRankGroup(strTombKey, nRankGroup)) continue;
      _AddTomb(strTombKey, nRankGroup);
      _AddLine(listTomb, strTombKey, 1);
    }
  }

  // The payments are finished by now, so a missing list only costs the answer its lines. Items are
  // listed ahead of tombs, each kind under its own TYPE.
  if (!listReward || !listReward->IsArray()) return;
  for (const stRewardLine& line : listItem)
    listReward->Add(_ToRewardItemDictionary(eInstanceDataType::ITEM_DATA, line.m_strKey, line.m_dCount));
  for (const stRewardLine& line : listTomb)
    listReward->Add(_ToRewardItemDictionary(eInstanceDataType::TOMB_DATA, line.m_strKey, line.m_dCount));
}

json::NodePtr ServerGrants::_ToRewardItemDictionary(eInstanceDataType eType, const std::string& strKey, double dCount) {
  const json::NodePtr dicReward = json::Node::MakeObject();
  // TYPE goes out as a number but COUNT as text, so a reader has to parse the count.
  dicReward->Set("TYPE", json::Node::MakeInt(static_cast<int64_t>(eType)));
  dicReward->Set("TKEY", json::Node::MakeString(strKey));
  dicReward->Set("COUNT", json::Node::MakeString(text::FormatGeneral(dCount)));
  return dicReward;
}

json::NodePtr ServerGrants::_ToRewardItemDictionary(const stGameRewardItem& rewardItem) {
  return _ToRewardItemDictionary(rewardItem.TYPE, rewardItem.ITEM_TKEY, rewardItem.ITEM_COUNT);
}

// ---- Equipment ----

void ServerGrants::_DefaultEquipItem(CharacterInstanceData& character) {
  // Puts the character's default weapon into EQUIP_1. A character with no weapon row, or with an
  // empty default key, is left as it is.
  const WeaponTableData* pWeapons = ItemTemplateManager::Instance()->GetWeaponTableData(character.TEMPLATE_KEY());
  if (!pWeapons || pWeapons->DEFAULT_WEAPON_TID().empty()) return;
  const std::string& strWeaponKey = pWeapons->DEFAULT_WEAPON_TID();
  auto* pItems = m_Changes.Edit<ItemInstanceManager>(ePacketBodyType::ITEM_UPDATE);
  if (!pItems) return;
  ItemInstanceData* pWeapon = pItems->GetItem(strWeaponKey);
  // Granted only when not already held, so a repeated call adds no second copy. The item has to be
  // looked up again afterwards because the first lookup gave null.
  if (!pWeapon && ItemTemplate(strWeaponKey)) {
    _IncreaseItemCount(strWeaponKey, 1, "");
    pWeapon = pItems->GetItem(strWeaponKey);
  }
  // Still null when the key has no template or the grant failed; nothing is equipped then.
  if (!pWeapon) return;
  pItems->EquipWeapon(character.UNIQUE_ID(), eItemStorageType::EQUIP_1, pWeapon);
  m_Changes.Touch(ePacketBodyType::ITEM_UPDATE, *pWeapon);
}

// ---- Mail ----

bool ServerGrants::PushPostBox(const std::string& strTitle, const std::string& strDesc, ePostRewardType eRewardType,
                               const std::string& strRewardKey, double dCount) {
  IGrantMailbox* pMailbox = GrantMailbox::Get();
  if (!pMailbox) return false;
  // The expiry is fixed when the mail is made, as now plus kPostBoxKeepTicks.
  const stPostBoxMail mail{strTitle, strDesc, eRewardType, strRewardKey, dCount, NowTicks() + kPostBoxKeepTicks};
  const json::NodePtr storeForm = pMailbox->AddPostBox(m_Changes, mail);
  // A null form means that the mail was not taken. Logging waits for this test, so the log holds
  // no mail that the mailbox refused.
  if (!storeForm) return false;
  VornaLogManager::Instance()->AddPostBoxLog(storeForm);
  return true;
}

void ServerGrants::PushPostBox(const std::string& strTitle, const std::string& strDesc, int32_t nRewardType,
                               const std::string& strRewardKey, double dCount) {
  // Takes the reward type as a plain integer and drops the result, so a caller that must know
  // whether the mail went in needs the other overload.
  PushPostBox(strTitle, strDesc, static_cast<ePostRewardType>(nRewardType), strRewardKey, dCount);
}

void ServerGrants::AddCouponItems(const std::vector<stCouponReward>& listReward) {
  // Each reward becomes a mail of its own, and an entry that is skipped does not stop the rest.
  for (const stCouponReward& reward : listReward) {
    // A partner answer of nothing or less than nothing pays nothing and takes nothing.
    if (reward.m_nAmount <= 0 || !ItemTemplate(reward.m_strTemplate)) continue;
    PushPostBox(COUPON_TITLE, "", ePostRewardType::ITEM, reward.m_strTemplate, reward.m_nAmount);
  }
}

void ServerGrants::AddReferralReward(const RewardPackageTemplate* pReward) {
  // A missing reward row, or one whose item has no template, sends nothing. The mailed count is
  // the row's SEED.
  if (!pReward || !ItemTemplate(pReward->ITEM_TKEY())) return;
  PushPostBox(REFERRAL_TITLE, "", ePostRewardType::ITEM, pReward->ITEM_TKEY(), pReward->SEED());
}

std::vector<stCouponReward> ServerGrants::ParseCouponRewards(const json::NodePtr& arrReward) {
  std::vector<stCouponReward> listReward;
  if (!arrReward || !arrReward->IsArray()) return listReward;
  // Keeps what is readable and passes over an element that is no object or has no string under
  // "template". Amounts are not judged here; AddCouponItems drops those of 0 or less.
  for (const json::NodePtr& element : arrReward->Elements()) {
    if (!element || !element->IsObject()) continue;
    const json::NodePtr key = element->Get("template");
    if (!key || !key->IsString()) continue;
    listReward.push_back({key->AsString(), VornaGlobal::GetInteger(element, "amount")});
  }
  return listReward;
}
