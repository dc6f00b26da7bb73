/*
 * Tells the client and the store about dropped records, and finds held records for answers. Each
 * dropped id carries one delivery mark per side; writing the ids out and marking them are separate
 * steps unless the caller asks for both, and an entry is erased once both marks are set. Record
 * lookups go through the virtual GetInstanceDataList(), so its order decides the order of their
 * results.
 */
#include "data/BaseInstanceManager.h"

#include <algorithm>
#include <unordered_set>

#include "core/PoolManager.h"
#include "data/BaseInstanceData.h"

bool BaseInstanceManager::Parse(const std::string& strText) {
  json::stParseResult parsed = json::Parse(strText);
  return Parse(parsed.Ok() && parsed.m_Node->IsObject() ? parsed.m_Node : nullptr);
}

std::string BaseInstanceManager::ToString() const {
  const json::NodePtr node = ToDictionary();
  return node ? node->ToString() : std::string("{}");
}

void BaseInstanceManager::_AddDeleteData(int64_t lUniqueID) {
  for (const auto& entry : m_dicDeleteData) {
    if (entry.first == lUniqueID) return;
  }
  m_dicDeleteData.emplace_back(lUniqueID, stDeleteDataInfo{});
}

void BaseInstanceManager::ClientDeleteDataToArray(const json::NodePtr& sectionData, bool bCompleteDelivery) {
  // Without a section nothing reaches the client, so nothing may count as sent.
  if (!sectionData) return;
  // Created at the first unsent id, so a section with nothing to delete gets no "DELETE" member.
  json::NodePtr arrDelete;
  for (const auto& [lUniqueID, info] : m_dicDeleteData) {
    if (info.CLIENT_DELIVERY) continue;
    if (!arrDelete) arrDelete = json::Node::MakeArray();
    arrDelete->Add(json::Node::MakeInt(lUniqueID));
  }
  if (!arrDelete) return;
  sectionData->Set(DELETE_DATA, arrDelete);
  if (bCompleteDelivery) CompleteClientDelivery();
}

// Marks every entry, not just those last written. After writing with bCompleteDelivery false, call
// this before another id is dropped, or that id counts as sent without having been.
void BaseInstanceManager::CompleteClientDelivery() {
  for (auto& entry : m_dicDeleteData) entry.second.CLIENT_DELIVERY = true;
  ClearCompleteDeleteData();
}

// The shared empty value is static so that the returned reference stays valid for a short row.
const AnyValue& BaseInstanceManager::_RowColumn(const std::vector<AnyValue>& listRow, size_t nColumn) {
  static const AnyValue s_none;
  return nColumn < listRow.size() ? listRow[nColumn] : s_none;
}

std::vector<int64_t> BaseInstanceManager::DBDeleteDataEnumerable() const {
  std::vector<int64_t> listID;
  for (const auto& [lUniqueID, info] : m_dicDeleteData) {
    if (!info.DB_DELIVERY) listID.push_back(lUniqueID);
  }
  return listID;
}

bool BaseInstanceManager::DBDeleteDataToArray(stDBStatement& outStatement, bool bCompleteDelivery) {
  outStatement = stDBStatement{};
  for (const auto& [lUniqueID, info] : m_dicDeleteData) {
    if (!info.DB_DELIVERY) outStatement.PARAMS.emplace_back(lUniqueID);
  }
  // Stops before an IN list without places is built; the statement stays empty.
  if (outStatement.PARAMS.empty()) return false;
  outStatement.QUERY = "DELETE FROM " + GetInstanceDataTypeName(INSTANCE_DATA_TYPE()) + " WHERE UniqueID IN (";
  // One place per bound id: three pending ids give "IN (?,?,?)".
  for (size_t i = 0; i < outStatement.PARAMS.size(); ++i) outStatement.QUERY += i == 0 ? "?" : ",?";
  outStatement.QUERY += ")";
  if (bCompleteDelivery) CompleteDBDelivery();
  return true;
}

// Like the client's counterpart, this marks every entry, including ids added after the statement
// was built.
void BaseInstanceManager::CompleteDBDelivery() {
  for (auto& entry : m_dicDeleteData) entry.second.DB_DELIVERY = true;
  ClearCompleteDeleteData();
}

void BaseInstanceManager::ReopenDBDelivery(int64_t lUniqueID) {
  for (auto& entry : m_dicDeleteData) {
    if (entry.first == lUniqueID) {
      entry.second.DB_DELIVERY = false;
      return;
    }
  }
  // The entry may already be erased. If id 7 was sent to the client and then marked for the store,
  // it is gone; a refusal puts it back as {true, false}, so the store's list names it again while
  // the client's skips it.
  m_dicDeleteData.emplace_back(lUniqueID, stDeleteDataInfo{true, false});
}

void BaseInstanceManager::ClearCompleteDeleteData() {
  // The list is borrowed from the pool by reference, so it is emptied again at the end rather than
  // left holding these ids.
  std::vector<int64_t>& listComplete = PoolManager::Instance()->GetListLong();
  for (const auto& [lUniqueID, info] : m_dicDeleteData) {
    if (info.CLIENT_DELIVERY && info.DB_DELIVERY) listComplete.push_back(lUniqueID);
  }
  if (!listComplete.empty()) {
    // Matching by id alone is enough because adding and reopening both search for the id first, so
    // it has one entry.
    std::erase_if(m_dicDeleteData, [&listComplete](const auto& entry) {
      return std::find(listComplete.begin(), listComplete.end(), entry.first) != listComplete.end();
    });
  }
  listComplete.clear();
}

json::NodePtr BaseInstanceManager::ToAnswerDictionary(const BaseInstanceData& data) const {
  return data.ToClientDictionary();
}

std::vector<BaseInstanceData*> BaseInstanceManager::SelectHeld(const std::vector<BaseInstanceData*>& listData) const {
  std::vector<BaseInstanceData*> listHeld;
  if (listData.empty()) return listHeld;
  std::unordered_set<const BaseInstanceData*> setWanted(listData.begin(), listData.end());
  for (BaseInstanceData* pData : GetInstanceDataList()) {
    // Erasing from the set succeeds once per pointer, which removes duplicates: held A, B, C and
    // wanted C, A, C give A, C. Wanted pointers are only compared, so one this manager does not
    // hold simply drops out.
    if (pData && setWanted.erase(pData) > 0) listHeld.push_back(pData);
  }
  return listHeld;
}

BaseInstanceData* BaseInstanceManager::GetAnswerRecord(int64_t lUniqueID) const {
  for (BaseInstanceData* pData : GetInstanceDataList()) {
    if (pData && pData->UNIQUE_ID() == lUniqueID) return pData;
  }
  return nullptr;
}

void BaseInstanceManager::KeepAnswerID(BaseInstanceData& data, int64_t lUniqueID) {
  // Setting the id raises both change flags, so an equal id is left alone; otherwise every answer
  // read would mark its record as changed.
  if (data.UNIQUE_ID() != lUniqueID) data.UNIQUE_ID(lUniqueID);
}

void BaseInstanceManager::ReadAnswerRecord(BaseInstanceData& data, const json::NodePtr& value) { data.Parse(value); }
