/*
 * Holds one user's mails and moves them between the store, the server's answers and the client's
 * copy. Whether a mail comes from a grant, stored text, a database row or an answer, it is filed
 * through the AddInstanceData overload that takes ownership, and each removal goes through
 * RemoveInstanceData, which notes the id as deleted. Deletion dates are ticks of the local clock,
 * so answers carry the ticks left instead of relying on both clocks agreeing.
 */
#include "missions/PostBoxInstanceManager.h"

#include <utility>

#include "core/VornaTimeManager.h"
#include "data/RecordFields.h"
#include "platform/engine/Log.h"

// The rest is relative so that the clocks may differ: deletion at 1000 with the server at 400
// sends 600, and a client whose clock reads 450 files the mail as due at 1050.
json::NodePtr PostBoxInstanceManager::ToAnswerDictionary(const BaseInstanceData& data) const {
  json::NodePtr dicAnswer = data.ToClientDictionary();
  if (const auto* pMail = dynamic_cast<const PostBoxInstanceData*>(&data)) {
    const int64_t lRest = pMail->GetRestTicks(VornaTimeManager::Instance()->CURRENT_TICKS());
    dicAnswer->Set("REST_DATE", json::Node::MakeInt(lRest));
  }
  return dicAnswer;
}

PostBoxInstanceData* PostBoxInstanceManager::AddInstanceData(std::string strTitle, std::string strDesc,
                                                             int32_t nRewardType, std::string strRewardTKey,
                                                             double dRewardCount, int64_t lDateToDelete) {
  auto pMail = std::make_unique<PostBoxInstanceData>();
  pMail->Set(std::move(strTitle), std::move(strDesc), nRewardType, std::move(strRewardTKey), dRewardCount,
             lDateToDelete);
  return AddInstanceData(std::move(pMail));
}

PostBoxInstanceData* PostBoxInstanceManager::AddInstanceData(std::unique_ptr<PostBoxInstanceData> pPostBoxData) {
  if (!pPostBoxData) return nullptr;
  // The id and the raw pointer are taken before the move empties pPostBoxData. When Add refuses
  // the id the record is destroyed, so pAdded must not be returned then.
  const int64_t lUniqueID = pPostBoxData->UNIQUE_ID();
  PostBoxInstanceData* pAdded = pPostBoxData.get();
  if (!m_dicPostBoxInstanceData.Add(lUniqueID, std::move(pPostBoxData))) {
    engine::Log("Mail " + std::to_string(lUniqueID) + " is held already; the new record is dropped");
    return nullptr;
  }
  return pAdded;
}

void PostBoxInstanceManager::RemoveInstanceData(int64_t lUniqueID) {
  // Only a mail that was really held is noted, so removing the same id twice owes one deletion.
  if (m_dicPostBoxInstanceData.Remove(lUniqueID)) _AddDeleteData(lUniqueID);
}

bool PostBoxInstanceManager::RefreshPostBox() {
  const int64_t lNow = VornaTimeManager::Instance()->CURRENT_TICKS();
  m_listExpired.clear();
  // Expired ids are gathered first and removed in a second loop, because a removal here would
  // change the dictionary being walked.
  for (const auto& [lUniqueID, pMail] : m_dicPostBoxInstanceData) {
    if (lNow >= pMail->DATE_TO_DELETE()) m_listExpired.push_back(lUniqueID);
  }
  for (const int64_t lUniqueID : m_listExpired) RemoveInstanceData(lUniqueID);
  const bool bRemoved = !m_listExpired.empty();
  m_listExpired.clear();
  return bRemoved;
}

PostBoxInstanceData* PostBoxInstanceManager::ReadData(const std::string& strJsonData) {
  auto pMail = std::make_unique<PostBoxInstanceData>();
  pMail->Parse(strJsonData);
  pMail->FRESH_DATA(false);
  return AddInstanceData(std::move(pMail));
}

BaseInstanceData* PostBoxInstanceManager::GetAnswerRecord(int64_t lUniqueID) const {
  return GetInstanceData(lUniqueID);
}

BaseInstanceData* PostBoxInstanceManager::AddAnswerRecord(int64_t lUniqueID, const json::NodePtr& value) {
  auto pData = std::make_unique<PostBoxInstanceData>(lUniqueID);
  pData->ParseFromServer(value, VornaTimeManager::Instance()->CURRENT_TICKS());
  // Runs after the parse, which can set the id from the body, and before the add, which files the
  // mail under UNIQUE_ID().
  KeepAnswerID(*pData, lUniqueID);
  return AddInstanceData(std::move(pData));
}

void PostBoxInstanceManager::ReadAnswerRecord(BaseInstanceData& data, const json::NodePtr& value) {
  if (auto* pMail = dynamic_cast<PostBoxInstanceData*>(&data)) {
    pMail->ParseFromServer(value, VornaTimeManager::Instance()->CURRENT_TICKS());
  } else {
    BaseInstanceManager::ReadAnswerRecord(data, value);
  }
}

void PostBoxInstanceManager::RemoveAnswerRecord(int64_t lUniqueID) { RemoveInstanceData(lUniqueID); }

bool PostBoxInstanceManager::ReadRowRecord(const std::vector<AnyValue>& listRow) {
  // Column 0 is the user id, so reading starts at column 1. The scratch record is only turned into
  // store text, which then takes the same path as any stored mail.
  PostBoxInstanceData data(0);
  return PostBoxInstanceData::FIELDS().ReadRow(data, listRow, 1) && ReadStoreRecord(data.ToString());
}
