/*
 * Loads the timed drop and shop events from one data file and answers which one holds at the
 * server clock's now. _LoadTextAsset sorts the rows by sheet into two date lists, which own the
 * records and choose among them by time. The getters go back to a list only when their cached
 * pointer is null or has expired, so an answer can lag behind the clock by up to kCacheTicks.
 */
#include "missions/GameEventManager.h"

#include <memory>

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "core/VornaTimeManager.h"
#include "data/TableLog.h"
#include "data/TableRows.h"

namespace {
constexpr const char* kGameShopEvent = "GAME_SHOP_EVENT";
}

void GameEventData::LoadData(const json::NodePtr& nodeData) {
  m_Date = stTemplateDate::Read(nodeData);
  m_eEventTarget = static_cast<eGameEventTarget>(VornaGlobal::GetInteger(nodeData, "TARGET"));
  m_nRewardType = VornaGlobal::GetInteger(nodeData, "REWARD_TYPE");
  m_strRewardTKey = VornaGlobal::GetString(nodeData, "REWARD_TKEY");
  m_dRewardCount = VornaGlobal::GetDouble(nodeData, "REWARD_COUNT");
  m_strStringTableKey = VornaGlobal::GetString(nodeData, "STRING_TABLE");
  m_dProbability = VornaGlobal::GetDouble(nodeData, "PROBABILITY");
  m_nProbabilitySkip = VornaGlobal::GetInteger(nodeData, "PROBABILITY_SKIP");
  m_nStageMinCount = VornaGlobal::GetInteger(nodeData, "STAGE_MIN_COUNT");
  m_nStageMaxCount = VornaGlobal::GetInteger(nodeData, "STAGE_MAX_COUNT");
  m_strRewardPrefab = VornaGlobal::GetString(nodeData, "REWARD_PREFAB");
}

int32_t GameEventData::GetRandomCount() const {
  // Also covers a maximum left at 0: minimum 5 and maximum 0 give 5, and no empty range reaches
  // IntRandom.
  if (m_nStageMaxCount <= m_nStageMinCount) return m_nStageMinCount;
  // IntRandom excludes its upper end.
  return VornaGlobal::IntRandom(m_nStageMinCount, m_nStageMaxCount + 1);
}

void GameShopEventData::LoadData(const json::NodePtr& nodeData) {
  m_Date = stTemplateDate::Read(nodeData);
  // The number is cast unchecked, so a type the enum does not name is stored as it is and matches
  // neither MISSION nor CHEST.
  m_eEventType = static_cast<eGameEventType>(VornaGlobal::GetInteger(nodeData, "TYPE"));
  m_strUseItemTKey = VornaGlobal::GetString(nodeData, "USE_ITEM_TKEY");
  m_strPrefabName = VornaGlobal::GetString(nodeData, "PREFAB_NAME");
  m_strUIName = VornaGlobal::GetString(nodeData, "UI_NAME");
}

void GameEventManager::InitData() {
  LoadDataFile(VornaString::GAME_EVENT_DATA, DataFileLoaderFunc::Bind(this, &GameEventManager::_LoadTextAsset));
}

void GameEventManager::_LoadTextAsset(const std::string& strText) {
  const json::NodePtr root = ParseTableRoot(strText, VornaString::GAME_EVENT_DATA);
  // Without a root the lists stay as they were.
  if (!root) return;
  ForEachSheetRow(
      root,
      [&](const std::string& strSheet, const json::NodePtr& row) {
        // Rows of every other sheet are read as drop events, so a new kind of sheet needs its own
        // branch here.
        if (strSheet == kGameShopEvent) {
          auto pData = std::make_unique<GameShopEventData>();
          pData->LoadData(row);
          // Copied out before the call: the order in which arguments are evaluated is not fixed,
          // and pData may already be moved from when its date is read.
          const stTemplateDate date = pData->DATE();
          m_listGameShopEvent.Add(date, std::move(pData));
        } else {
          auto pData = std::make_unique<GameEventData>();
          pData->LoadData(row);
          const stTemplateDate date = pData->DATE();
          m_listGameEvent.Add(date, std::move(pData));
        }
      },
      VornaString::GAME_EVENT_DATA, "a row that is not an object was skipped");
}

const GameEventData* GameEventManager::GetCurrentDateGameEventData() {
  const int64_t lNow = VornaTimeManager::Instance()->CURRENT_TICKS();
  if (m_pCacheGameEvent && lNow < m_lNextGameEventTicks) return m_pCacheGameEvent;
  m_pCacheGameEvent = m_listGameEvent.GetCurrent(lNow);
  // An event found at tick 1,000,000,000 is reused through tick 1,599,999,999 and looked up again
  // at 1,600,000,000.
  m_lNextGameEventTicks = lNow + kCacheTicks;
  return m_pCacheGameEvent;
}

const GameShopEventData* GameEventManager::GetCurrentDataGameShopEventData(eGameEventType eType) {
  const int64_t lNow = VornaTimeManager::Instance()->CURRENT_TICKS();
  const auto nType = static_cast<int32_t>(eType);
  // The type's number is the index into the two cache slots, MISSION 0 and CHEST 1. Another value
  // skips the cache, as it would index outside the arrays.
  const bool bCached = nType == 0 || nType == 1;
  if (bCached && m_pCacheShopEvent[nType] && lNow < m_lNextShopEventTicks[nType]) return m_pCacheShopEvent[nType];
  const GameShopEventData* pData = m_listGameShopEvent.GetCurrent(
      lNow, [eType](const GameShopEventData& data) { return data.EVENT_TYPE() == eType; });
  // The table keeps a single default row; it must not stand in for an event of another type, or
  // the mission button would show and open the chest event.
  if (pData && pData->EVENT_TYPE() != eType) pData = nullptr;
  if (bCached) {
    // Null is stored too, which clears an expired event; the test above asks for a non-null
    // pointer, so the next call searches again.
    m_pCacheShopEvent[nType] = pData;
    m_lNextShopEventTicks[nType] = lNow + kCacheTicks;
  }
  return pData;
}
