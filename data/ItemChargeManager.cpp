/*
 * Refills item stacks over time by rules read from a JSON table. Loading flattens the rows of
 * every sheet into one list, and a check walks that list against one user's items, creating
 * missing stacks at their maximum and charging the others by calendar day or by elapsed minutes.
 * The progress of a charge lives in the item itself, as its count and last charge ticks, so the
 * manager keeps no state per user.
 */
#include "data/ItemChargeManager.h"

#include <algorithm>

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "core/VornaTimeManager.h"
#include "data/ItemInstanceManager.h"
#include "data/TableLog.h"
#include "data/UserData.h"
#include "platform/common/DateTime.h"

namespace {

// Adds CHARGE_COUNT for each calendar day since the last recorded one, up to MAX_COUNT. With 2 a
// day, a maximum of 10 and a count of 3, three days give 3 + 6 = 9, and five days give 13, cut to
// 10.
void ChargeByDay(const ItemChargeInfo& info, ItemInstanceData& itemData, int64_t lToday) {
  const int64_t lLast = std::max<int64_t>(itemData.LAST_CHARGE_TICKS(), 0);
  const double dCount = itemData.COUNT();
  // A stack that is full or never touched only records the day; a clock that went back restarts it.
  if (lLast == 0 || dCount >= info.MAX_COUNT || lToday < lLast) {
    // Moving the day forward while the stack is full means those days are not credited later, once
    // items are spent.
    itemData.LAST_CHARGE_TICKS(lToday);
    return;
  }
  if (lLast == lToday) return;
  // The stored stamp is cut to its date so that days are counted by midnight: a stamp of 23:00
  // yesterday counts as one day, not as one hour.
  const int64_t lDays = (lToday - DateTime(lLast).Date().Ticks()) / DateTime::kTicksPerDay;
  // A CHARGE_COUNT of 0 means a full refill on a new day, however many days have passed.
  const double dAdd = info.CHARGE_COUNT == 0 ? info.MAX_COUNT : info.CHARGE_COUNT * static_cast<double>(lDays);
  itemData.COUNT(std::min(dCount + dAdd, info.MAX_COUNT));
  itemData.LAST_CHARGE_TICKS(lToday);
}

// Adds CHARGE_COUNT for each whole interval of CHARGE_TIME minutes since the stamp. With 30
// minutes and a count of 1, 75 minutes give 2 items. A stamp of 0 means that no timer runs.
void ChargeByTime(const ItemChargeInfo& info, ItemInstanceData& itemData, int64_t lNow) {
  const int64_t lLast = std::max<int64_t>(itemData.LAST_CHARGE_TICKS(), 0);
  const double dCount = itemData.COUNT();
  // A full stack keeps no running timer.
  if (dCount >= info.MAX_COUNT) {
    itemData.LAST_CHARGE_TICKS(0);
    return;
  }
  if (lLast == 0) {
    // The first check that finds the stack below its maximum starts the timer and adds nothing;
    // time spent full earns no charge.
    itemData.LAST_CHARGE_TICKS(lNow);
    return;
  }
  // An interval too long to express in ticks never passes.
  int64_t lInterval = 0;
  if (__builtin_mul_overflow(info.CHARGE_TIME, DateTime::kTicksPerMinute, &lInterval)) return;
  const int64_t lElapsed = lNow - lLast;
  // A clock set back leaves the stamp alone, so charging waits until the time passes it again. The
  // zero test guards the division below.
  if (lElapsed <= 0 || lInterval == 0) return;
  const int64_t lIntervals = lElapsed / lInterval;
  // The stamp must stay as it is here: moving it on every check would keep a partly elapsed
  // interval from ever completing.
  if (lIntervals <= 0) return;
  itemData.COUNT(std::min(dCount + info.CHARGE_COUNT * static_cast<double>(lIntervals), info.MAX_COUNT));
  // The timer restarts at the step; the part of an interval already elapsed is dropped.
  itemData.LAST_CHARGE_TICKS(lNow);
}

}  // namespace

// ---- ItemChargeInfo ----

void ItemChargeInfo::Parse(const json::NodePtr& nodeData) {
  ITEM_TKEY = VornaGlobal::GetString(nodeData, "ITEM_TKEY");
  // The number is cast unchecked; one that is neither DAY nor TIME matches no case in CheckCharge,
  // so an existing stack is not charged.
  CHARGE_TYPE = static_cast<eItemChargeType>(VornaGlobal::GetInteger(nodeData, "CHARGE_TYPE"));
  CHARGE_TIME = VornaGlobal::GetLong(nodeData, "CHARGE_TIME");
  CHARGE_COUNT = VornaGlobal::GetDouble(nodeData, "CHARGE_COUNT");
  MAX_COUNT = VornaGlobal::GetDouble(nodeData, "MAX_COUNT");
}

// ---- ItemChargeManager ----

void ItemChargeManager::InitData() {
  LoadDataFile(VornaString::ITEM_CHARGE, DataFileLoaderFunc::Bind(this, &ItemChargeManager::_LoadItemCharge));
}

void ItemChargeManager::_LoadItemCharge(const std::string& textAsset) {
  // A table read again replaces the rules it gave before.
  m_listChargeInfo.clear();
  if (textAsset.empty()) return;
  json::stParseResult parsed = json::Parse(textAsset);
  if (!parsed.Ok()) {
    LogTableError(VornaString::ITEM_CHARGE, {}, "not JSON (" + parsed.m_strError + "); nothing read");
    return;
  }
  if (!parsed.m_Node->IsObject()) {
    LogTableError(VornaString::ITEM_CHARGE, {}, "root is not an object; nothing read");
    return;
  }
  for (const auto& [strSheet, sheet] : parsed.m_Node->Members()) {
    if (!sheet || !sheet->IsArray()) {
      LogTableError(VornaString::ITEM_CHARGE, strSheet, "sheet is not an array; skipped");
      continue;
    }
    for (const json::NodePtr& element : sheet->Elements()) {
      // Null rows are passed over without a log entry, unlike rows of another wrong type.
      if (!element || element->IsNull()) continue;
      if (!element->IsObject()) {
        LogTableError(VornaString::ITEM_CHARGE, strSheet, "a row is not an object; skipped");
        continue;
      }
      ItemChargeInfo& info = m_listChargeInfo.emplace_back();
      info.Parse(element);
    }
  }
}

// The first rule in table order wins when a key occurs twice. The pointer refers into the list and
// is invalid once the table is loaded again.
const ItemChargeInfo* ItemChargeManager::GetChargeInfo(std::string_view strTemplateKey) const {
  for (const ItemChargeInfo& info : m_listChargeInfo) {
    if (info.ITEM_TKEY == strTemplateKey) return &info;
  }
  return nullptr;
}

bool ItemChargeManager::CheckCharge(ItemInstanceManager& itemManager) const {
  const VornaTimeManager* pClock = VornaTimeManager::Instance();
  // The time is read once, so all rules of a pass are judged against the same moment.
  const int64_t lNow = pClock->CURRENT_TICKS();
  const int64_t lToday = pClock->TODAY_DATE_TICKS();
  bool bChanged = false;
  for (const ItemChargeInfo& info : m_listChargeInfo) {
    ItemInstanceData* pItemData = itemManager.GetItem(info.ITEM_TKEY);
    if (!pItemData) {
      // Nothing to report yet: the next step starts the new stack's timer and reports it.
      itemManager.IncreaseItem(info.ITEM_TKEY, info.MAX_COUNT);
      continue;
    }
    switch (info.CHARGE_TYPE) {
      case eItemChargeType::DAY:
        ChargeByDay(info, *pItemData, lToday);
        break;
      case eItemChargeType::TIME:
        ChargeByTime(info, *pItemData, lNow);
        break;
    }
    // This reads the item's change flag rather than the result of the charge, so a stack flagged
    // earlier and not yet cleared also makes the result true.
    bChanged = bChanged || pItemData->MODIFIER();
  }
  return bChanged;
}

bool ItemChargeManager::CheckCharge(UserData* pUserData) const {
  if (!pUserData) return false;
  ItemInstanceManager* pItemManager = pUserData->GetManager<ItemInstanceManager>();
  // A user without an item manager reports no change, as does a null user.
  return pItemManager && CheckCharge(*pItemManager);
}
