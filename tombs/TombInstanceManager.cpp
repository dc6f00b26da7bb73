/*
 * Owns the player's tombs by id and answers questions about them: free places, one pillager's
 * tombs, finished tombs, waiting tombs in order. The queries walk the whole container and compare
 * stored times with the current clock, so their answers change as time passes without any call
 * here. New, stored and client-side tombs all enter through the AddInstanceData that takes
 * ownership, and removals also note the id for deletion. The manager's own three values are saved
 * apart from the tombs, as an object or as a file row.
 */
#include "tombs/TombInstanceManager.h"

#include <algorithm>
#include <cstdint>

#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "data/RecordFields.h"
#include "tombs/TombSearchManager.h"
#include "tombs/TombTemplateManager.h"

namespace {

int64_t CurrentTicks() { return VornaTimeManager::Instance()->CURRENT_TICKS(); }

}  // namespace

bool TombInstanceManager::AddInstanceData(std::unique_ptr<TombInstanceData> pTombData) {
  if (!pTombData) return false;
  // Read before the move: argument evaluation order is not fixed, so inside the call the pointer
  // might already be emptied when UNIQUE_ID() runs.
  const int64_t lUniqueID = pTombData->UNIQUE_ID();
  return m_dicTombInstanceData.Add(lUniqueID, std::move(pTombData));
}

bool TombInstanceManager::RemoveInstanceData(int64_t lUniqueID) {
  // An id not held stops here, so only tombs that were really in the storage are noted as deleted.
  if (!m_dicTombInstanceData.Remove(lUniqueID)) return false;
  _AddDeleteData(lUniqueID);
  return true;
}

bool TombInstanceManager::ReadData(const std::string& strText) {
  auto pTombData = std::make_unique<TombInstanceData>();
  pTombData->Parse(strText);
  pTombData->FRESH_DATA(false);
  return AddInstanceData(std::move(pTombData));
}

TombInstanceData* TombInstanceManager::AddInstanceData(const TombTemplateData* pTemplate, int32_t nAccountLevel) {
  if (!pTemplate) return nullptr;
  auto pTombData = std::make_unique<TombInstanceData>();
  pTombData->TOMB_TEMPLATE_KEY(pTemplate->KEY());
  // This setter marks the record; the key's setter above does not.
  pTombData->ACCOUNT_LEVEL(nAccountLevel);
  // Taken before ownership moves away. If the add is refused the tomb is destroyed, so the caller
  // gets null and not this pointer.
  TombInstanceData* pAdded = pTombData.get();
  return AddInstanceData(std::move(pTombData)) ? pAdded : nullptr;
}

int32_t TombInstanceManager::GetRestCount() const {
  const TombPublicData* pPublic = TombTemplateManager::Instance()->GetTombPublicData();
  const int64_t lBase = pPublic->GetPublicDataInt(eTombPublicDataType::MAX_TOMB_COUNT);
  const int64_t lAdd = pPublic->GetPublicDataInt(eTombPublicDataType::MAX_TOMB_COUNT_ADD);
  int64_t lWaiting = 0;
  // With a base of 10, 5 more per level, level 2 and 8 waiting tombs the result is 10 + 5 * 2 - 8
  // = 12. Tombs with a pillager, finished ones included, take no place.
  for (const auto& [lUniqueID, pTombData] : m_dicTombInstanceData) {
    if (pTombData->TARGET_PILLAGER().empty()) ++lWaiting;
  }
  // Table values times a stored level: kept in range rather than wrapped.
  const int64_t lRest = lBase + lAdd * m_nStorageLevel - lWaiting;
  return static_cast<int32_t>(std::clamp<int64_t>(lRest, INT32_MIN, INT32_MAX));
}

BaseInstanceData* TombInstanceManager::GetAnswerRecord(int64_t lUniqueID) const { return GetInstanceData(lUniqueID); }

BaseInstanceData* TombInstanceManager::AddAnswerRecord(int64_t lUniqueID, const json::NodePtr& value) {
  auto pData = std::make_unique<TombInstanceData>(lUniqueID);
  pData->ParseFromServer(value);
  // Comes after the read, since the id is one of the fields the read may set, and before the add,
  // which files the tomb under the id it then holds.
  KeepAnswerID(*pData, lUniqueID);
  TombInstanceData* pTomb = pData.get();
  return AddInstanceData(std::move(pData)) ? pTomb : nullptr;
}

void TombInstanceManager::ReadAnswerRecord(BaseInstanceData& data, const json::NodePtr& value) {
  // The tomb is updated in place, so pointers to it stay good. A record of another type is left as
  // it is.
  if (auto* pTomb = dynamic_cast<TombInstanceData*>(&data)) pTomb->ParseFromServer(value);
}

void TombInstanceManager::RemoveAnswerRecord(int64_t lUniqueID) { RemoveInstanceData(lUniqueID); }

bool TombInstanceManager::ReadRowRecord(const std::vector<AnyValue>& listRow) {
  TombInstanceData data(0);
  // Reading starts at column 1 because column 0 holds the user id. The temporary record is turned
  // into text and filed through ReadStoreRecord, so both sources share one path; a row that fails
  // to read adds nothing.
  return TombInstanceData::FIELDS().ReadRow(data, listRow, 1) && ReadStoreRecord(data.ToString());
}

int32_t TombInstanceManager::GetInstanceDataCount(std::string_view strPillager) const {
  std::vector<TombInstanceData*> listTombs;
  return GetInstanceData(strPillager, listTombs);
}

int32_t TombInstanceManager::GetCompleteDataCount(std::string_view strPillager) const {
  if (strPillager.empty()) return 0;
  const int64_t lNow = CurrentTicks();
  int32_t nCount = 0;
  for (const auto& [lUniqueID, pTomb] : m_dicTombInstanceData) {
    // Only the end time is compared; the start plays no part in this count.
    if (pTomb->TARGET_PILLAGER() == strPillager && pTomb->END_TIME_TICKS() <= lNow) ++nCount;
  }
  return nCount;
}

int32_t TombInstanceManager::GetInstanceData(std::string_view strPillager,
                                             std::vector<TombInstanceData*>& listOut) const {
  if (strPillager.empty()) return 0;
  int32_t nCount = 0;
  for (const auto& [lUniqueID, pTomb] : m_dicTombInstanceData) {
    if (pTomb->TARGET_PILLAGER() != strPillager) continue;
    // The storage keeps ownership, so these pointers last only as long as the tombs stay in it.
    // listOut is not cleared first, and the returned count covers just what this call appended.
    listOut.push_back(pTomb.get());
    ++nCount;
  }
  return nCount;
}

TombInstanceData* TombInstanceManager::GetInstanceData(std::string_view strPillager) const {
  if (strPillager.empty()) return nullptr;
  const int64_t lNow = CurrentTicks();
  for (const auto& [lUniqueID, pTomb] : m_dicTombInstanceData) {
    const int64_t lStart = pTomb->START_TIME_TICKS();
    // An unset start counts as started. The end is not looked at, so a finished tomb can be the
    // one returned.
    if (pTomb->TARGET_PILLAGER() == strPillager && (lStart == 0 || lStart <= lNow)) return pTomb.get();
  }
  return nullptr;
}

TombInstanceData* TombInstanceManager::GetReserveInstanceData(std::string_view strPillager) const {
  if (strPillager.empty()) return nullptr;
  const int64_t lNow = CurrentTicks();
  for (const auto& [lUniqueID, pTomb] : m_dicTombInstanceData) {
    // The strict comparison complements the test for started tombs: one starting exactly now
    // belongs there and not here.
    if (pTomb->TARGET_PILLAGER() == strPillager && lNow < pTomb->START_TIME_TICKS()) return pTomb.get();
  }
  return nullptr;
}

std::vector<TombInstanceData*> TombInstanceManager::_CompleteOf(std::string_view strPillager) const {
  std::vector<TombInstanceData*> listComplete;
  if (strPillager.empty()) return listComplete;
  const int64_t lNow = CurrentTicks();
  for (const auto& [lUniqueID, pTomb] : m_dicTombInstanceData) {
    const int64_t lStart = pTomb->START_TIME_TICKS();
    // Here a start equal to now does not count yet; it must be past or unset.
    if (pTomb->TARGET_PILLAGER() == strPillager && (lStart == 0 || lStart < lNow) && pTomb->END_TIME_TICKS() <= lNow) {
      listComplete.push_back(pTomb.get());
    }
  }
  // Tombs with equal starts keep their storage order, which makes the first and last picks
  // repeatable. An unset start, being 0, sorts ahead of positive ones.
  std::stable_sort(listComplete.begin(), listComplete.end(),
                   [](const TombInstanceData* pA, const TombInstanceData* pB) {
                     return pA->START_TIME_TICKS() < pB->START_TIME_TICKS();
                   });
  return listComplete;
}

TombInstanceData* TombInstanceManager::GetCompleteInstanceDataFirst(std::string_view strPillager) const {
  const std::vector<TombInstanceData*> listComplete = _CompleteOf(strPillager);
  return listComplete.empty() ? nullptr : listComplete.front();
}

TombInstanceData* TombInstanceManager::GetCompleteInstanceDataSecond(std::string_view strPillager) const {
  const std::vector<TombInstanceData*> listComplete = _CompleteOf(strPillager);
  // The last of the list, not its second entry: with three finished tombs it is the third. With a
  // single one it is the same pointer GetCompleteInstanceDataFirst returns, so a caller using both
  // must compare them.
  return listComplete.empty() ? nullptr : listComplete.back();
}

std::vector<TombInstanceData*> TombInstanceManager::GetCompleteList() const {
  std::vector<TombInstanceData*> listComplete;
  for (const auto& [lUniqueID, pTomb] : m_dicTombInstanceData) {
    if (pTomb->GetTombStatus() == eTombStatus::COMPLETE) listComplete.push_back(pTomb.get());
  }
  return listComplete;
}

std::vector<TombInstanceData*> TombInstanceManager::GetWaitTombInstanceDataList(int32_t nSortType) const {
  const TombSearchManager* pSearch = TombSearchManager::Instance();
  const std::vector<std::string>& listKey = pSearch->LIST_KEY();
  std::vector<std::pair<const TombTemplateData*, TombInstanceData*>> listWait;
  for (const auto& [lUniqueID, pTomb] : m_dicTombInstanceData) {
    if (pTomb->GetTombStatus() != eTombStatus::WAIT) continue;
    const TombTemplateData* pKind = pTomb->TOMB_TEMPLATE_DATA();
    const int32_t nRankGroup = pKind ? TombTemplateManager::GetTombRankGroup(pKind->RANK_GROUP()) : 0;
    // Guards the index below, since group n reads entry n - 1. A tomb without a kind has group 0
    // and ends here, which is why the sort may use the kind without a null check.
    if (nRankGroup == 0 || static_cast<size_t>(nRankGroup) > listKey.size()) continue;
    const int32_t nBit = 1 << nRankGroup;
    // Keeps the tomb when the stored choice has no bit set besides the group's own. For group 3
    // the bit is 8: a choice of 0 or 8 gives 8 and stays, a choice of 1 gives 9 and drops the
    // tomb.
    if ((pSearch->GetInteger(listKey[nRankGroup - 1]) | nBit) > nBit) continue;
    listWait.emplace_back(pKind, pTomb.get());
  }
  const bool bAscending = nSortType == 0;
  std::stable_sort(listWait.begin(), listWait.end(), [bAscending](const auto& a, const auto& b) {
    // Sort 0 turns rank 2 with 10 minutes, rank 1 with 30 and rank 1 with 60 into 1/60, 1/30,
    // 2/10; any other value gives 2/10, 1/30, 1/60. Full ties keep storage order in both
    // directions.
    if (a.first->RANK() != b.first->RANK())
      return bAscending ? a.first->RANK() < b.first->RANK() : a.first->RANK() > b.first->RANK();
    return bAscending ? a.first->TIME_MINUTE() > b.first->TIME_MINUTE()
                      : a.first->TIME_MINUTE() < b.first->TIME_MINUTE();
  });
  std::vector<TombInstanceData*> listTombs;
  listTombs.reserve(listWait.size());
  for (const auto& [pKind, pTomb] : listWait) listTombs.push_back(pTomb);
  return listTombs;
}

json::NodePtr TombInstanceManager::ToDictionary() const {
  // The tombs are not part of this form; each is written through its own record.
  json::NodePtr node = json::Node::MakeObject();
  node->Set("STORAGE_TYPE", json::Node::MakeInt(static_cast<int32_t>(m_SelectEquipStorageType)));
  node->Set("STORAGE_LEVEL", json::Node::MakeInt(m_nStorageLevel));
  node->Set("MANAGER_OPEN", json::Node::MakeInt(m_nManagerOpen));
  return node;
}

bool TombInstanceManager::Parse(const json::NodePtr& nodeData) {
  // Anything but an object is no manager form: the values held stay.
  if (!nodeData || !nodeData->IsObject()) return false;
  // All three values go through the setters, so loading also calls MODIFIER(true) on the manager.
  SELECT_EQUIP_INSTANCE_TYPE(static_cast<eItemStorageType>(VornaGlobal::GetInteger(nodeData, "STORAGE_TYPE")));
  STORAGE_LEVEL(VornaGlobal::GetInteger(nodeData, "STORAGE_LEVEL"));
  MANAGER_OPEN(VornaGlobal::GetInteger(nodeData, "MANAGER_OPEN"));
  return true;
}

stDBStatement TombInstanceManager::GetSaveQuery(int64_t lUserID) const {
  stDBStatement statement;
  // The statement names no columns, so the parameters must follow the table's column order.
  // ReadManager picks the values up by the same positions, and a change to one needs the other
  // changed too.
  statement.QUERY = "INSERT OR REPLACE INTO " + GetInstanceManagerTypeName(MANAGER_TYPE()) + " VALUES (?,?,?,?)";
  statement.PARAMS = {AnyValue(lUserID), AnyValue(static_cast<int32_t>(m_SelectEquipStorageType)),
                      AnyValue(m_nStorageLevel), AnyValue(m_nManagerOpen)};
  return statement;
}

void TombInstanceManager::ReadManager(const std::vector<AnyValue>& listRow) {
  if (listRow.empty()) return;
  SELECT_EQUIP_INSTANCE_TYPE(static_cast<eItemStorageType>(VornaGlobal::GetInteger(_RowColumn(listRow, 1))));
  STORAGE_LEVEL(VornaGlobal::GetInteger(_RowColumn(listRow, 2)));
  MANAGER_OPEN(VornaGlobal::GetInteger(_RowColumn(listRow, 3)));
}
