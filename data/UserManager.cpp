/*
 * Finds users by id and makes missing ones on demand, each owned by the map and given the client's
 * managers.
 */
#include "data/UserManager.h"

UserData* UserManager::GetSelf() { return m_selfUserID == 0 ? nullptr : GetUserData(m_selfUserID, true); }

UserData* UserManager::GetUserData(int64_t lUserID, bool bMake) {
  const auto it = m_dicUserData.find(lUserID);
  if (it != m_dicUserData.end()) return it->second.get();
  return bMake ? AddUserData(lUserID) : nullptr;
}

UserData* UserManager::AddUserData(int64_t lUserID) {
  // The lookup inserts an empty slot for a new id, filled through the reference. The id only files
  // the user; the row's own USER_ID starts random.
  std::unique_ptr<UserData>& pUserData = m_dicUserData[lUserID];
  if (!pUserData) {
    pUserData = std::make_unique<UserData>();
    MakeManager(*pUserData, eInstanceManagerUseTarget::CLIENT);
  }
  return pUserData.get();
}

void UserManager::MakeManager(UserData& userData, eInstanceManagerUseTarget eUseTarget) {
  userData.MakeManager(eUseTarget);
}

UserData* SelfUser() { return UserManager::HasInstance() ? UserManager::Instance()->GetSelf() : nullptr; }
