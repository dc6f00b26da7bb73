#pragma once
// The client's users by user id, and which of them is the player. Users are filled only from
// answer bodies; before the first account update there is no player user.

#include <cstdint>
#include <map>
#include <memory>

#include "core/ManagerBase.h"
#include "data/UserData.h"

class UserManager : public BaseManager<UserManager> {
 public:
  int64_t SELF_USER_ID() const { return m_selfUserID; }
  void SELF_USER_ID(int64_t lUserID) { m_selfUserID = lUserID; }

  // Null while SELF_USER_ID is 0; otherwise the player's user, made when missing.
  UserData* GetSelf();
  // The user filed under the id; when there is none, a new one if bMake, else null.
  UserData* GetUserData(int64_t lUserID, bool bMake);
  // The existing user, or a new one with the client's managers.
  UserData* AddUserData(int64_t lUserID);
  static void MakeManager(UserData& userData, eInstanceManagerUseTarget eUseTarget);

 private:
  std::map<int64_t, std::unique_ptr<UserData>> m_dicUserData;
  int64_t m_selfUserID = 0;
};

// The player's own user; null before the user manager or the first account update made one.
UserData* SelfUser();
// A manager of the player's own user; null without the user or the manager.
template <class TManager>
TManager* SelfManager() {
  UserData* pSelf = SelfUser();
  return pSelf ? pSelf->GetManager<TManager>() : nullptr;
}
