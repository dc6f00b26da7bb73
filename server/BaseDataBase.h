#pragma once
// The local game server's copy of the player, the one that is saved: a user with the store's 24
// record managers, and the contract of the store behind it.

#include <string>

#include "data/UserData.h"

class BaseDataBase : public UserData {
 public:
  BaseDataBase();
  explicit BaseDataBase(std::string strUniqueID);
  // The remote log forgets this user when it still points at it.
  ~BaseDataBase() override;

  // Item and mail records of the remote log carry this user's id from here on.
  virtual void InitData();
  // Writes the user's changed records at once; false when nothing could be written. The base
  // has no store behind it.
  virtual bool Save() { return false; }

  // Another device has taken the account over; nothing is saved any more.
  bool DUPLICATE_LOGIN() const { return m_bDuplicateLogin; }
  void DUPLICATE_LOGIN(bool bDuplicate) { m_bDuplicateLogin = bDuplicate; }

 protected:
  bool m_bDuplicateLogin = false;
};
