#pragma once
// The local game server's copy of the player, the one that is saved: a user with the store's 24
// record managers, and the contract of the store behind it.

#include <cstdint>
#include <string>
#include <vector>

#include "core/PacketTypes.h"
#include "data/UserData.h"
#include "server/ServerDataSet.h"

class BaseDataBase : public UserData {
 public:
  BaseDataBase();
  explicit BaseDataBase(std::string strUniqueID);
  // The remote log forgets this user when it still points at it.
  ~BaseDataBase() override;

  // Item and mail records of the remote log carry this user's id from here on, and every message
  // type from 1 to 1048 gets its empty request data set (once; a later call keeps them).
  virtual void InitData();
  // Writes the user's changed records at once; false when nothing could be written. The base
  // has no store behind it.
  virtual bool Save() { return false; }

  // Another device has taken the account over; nothing is saved any more.
  bool DUPLICATE_LOGIN() const { return m_bDuplicateLogin; }
  void DUPLICATE_LOGIN(bool bDuplicate) { m_bDuplicateLogin = bDuplicate; }

  // The request data set of a message type; null outside 1..1048 or before InitData, and then
  // the operations below do nothing.
  ServerDataSet* GetPacketData(ePacketMessageType eType);
  const ServerDataSet* GetPacketData(ePacketMessageType eType) const;
  void ClearPacketData(ePacketMessageType eType);
  // The request-body reader fills the data sets through these; a type without a set drops the value.
  void AddPacketString(ePacketMessageType eType, ePacketBodyType eKey, std::string strValue);
  void AddPacketInt(ePacketMessageType eType, ePacketBodyType eKey, int32_t nValue);
  void AddPacketLong(ePacketMessageType eType, ePacketBodyType eKey, int64_t lValue);
  void AddPacketFloat(ePacketMessageType eType, ePacketBodyType eKey, float fValue);
  void AddPacketDouble(ePacketMessageType eType, ePacketBodyType eKey, double dValue);
  void AddPacketDictionary(ePacketMessageType eType, ePacketBodyType eKey, json::NodePtr dicValue);
  void AddPacketArray(ePacketMessageType eType, ePacketBodyType eKey, json::NodePtr arrValue);
  size_t PacketDataCount() const { return m_DataSet.size(); }

 protected:
  bool m_bDuplicateLogin = false;
  // Indexed by message type number - 1.
  std::vector<ServerDataSet> m_DataSet;
};
