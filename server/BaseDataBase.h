#pragma once
// The local game server's copy of the player, the one that is saved: a user with the store's 24
// record managers, and the contract of the store behind it.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/PacketTypes.h"
#include "data/UserData.h"
#include "platform/common/AnyValue.h"
#include "platform/engine/Routine.h"
#include "server/ServerDataSet.h"

// What the local game server asks of the store behind its copy of the player.
class IDataBase {
 public:
  virtual ~IDataBase() = default;
  // Fills the user row and every manager from the store, then calls fnComplete; the login does
  // not read the bool it is given.
  virtual engine::Routine Load(std::string strUserID, std::function<void(bool)> fnComplete, bool bIsMigrated) = 0;
  virtual bool Save() = 0;
  virtual void InitData() = 0;
};

// The server's record managers are made in this order; the names not registered by any folder
// yet are the managers still to land (wraith, altar, refinery, pet incubator, wraith tower and
// battle soul), and the store copy simply has none of them until they do.
class BaseDataBase : public UserData, public IDataBase {
 public:
  BaseDataBase();
  explicit BaseDataBase(std::string strUniqueID);
  // The remote log forgets this user when it still points at it.
  ~BaseDataBase() override;

  // Item and mail records of the remote log carry this user's id from here on, and every message
  // type from 1 to 1048 gets its empty request data set (once; a later call keeps them).
  void InitData() override;
  // The base has no store behind it: its load finds nothing and completes at once (every login
  // is a new account), its save writes nothing, and it keeps no tracking log.
  engine::Routine Load(std::string strUserID, std::function<void(bool)> fnComplete, bool bIsMigrated) override;
  // Writes the user's changed records at once; false when nothing could be written.
  bool Save() override { return false; }
  // The store's own watch over saving, started by the login right after the load.
  virtual engine::Routine HandleSaveData();
  // A cloud write outside the player's records (a leaderboard row) that need not be on the disk
  // before the next save: a store that groups its save's writes into one transaction holds it for
  // that one, so a clear costs no sync of its own; the base runs it at once.
  virtual void WriteWithNextSave(std::function<void()> fnWrite) {
    if (fnWrite) fnWrite();
  }
  // One tracking record of the partner service for the user.
  virtual void SaveTracking(const std::string& strUserID, const AnyDictionary& dicData) {
    (void)strUserID;
    (void)dicData;
  }

  // The loaded account already existed; a login that finds it false prepares a new account.
  bool ACCOUNT_VALID() const { return m_bAccountValid; }
  void ACCOUNT_VALID(bool bValid) { m_bAccountValid = bValid; }
  // False while a load runs; set by the store implementations.
  bool LOAD_COMPLETE() const { return m_bLoadComplete; }
  // Why the last load found the stored player damaged, in one line; "" when it did not. Such a
  // load fails, and the login answers DAMAGED_SAVE with this text instead of making a new account.
  const std::string& DAMAGED_SAVE() const { return m_strDamagedSave; }
  void DAMAGED_SAVE(std::string strWhy) { m_strDamagedSave = std::move(strWhy); }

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
  void AddPacketInt(ePacketMessageType eType, ePacketBodyType eKey, int32_t nValue, bool bExact = true);
  void AddPacketLong(ePacketMessageType eType, ePacketBodyType eKey, int64_t lValue);
  void AddPacketFloat(ePacketMessageType eType, ePacketBodyType eKey, float fValue);
  void AddPacketDouble(ePacketMessageType eType, ePacketBodyType eKey, double dValue);
  void AddPacketDictionary(ePacketMessageType eType, ePacketBodyType eKey, json::NodePtr dicValue);
  void AddPacketArray(ePacketMessageType eType, ePacketBodyType eKey, json::NodePtr arrValue);
  size_t PacketDataCount() const { return m_DataSet.size(); }

  // The gold of the last offline payout, which an offline-gold claim can double; kept in memory
  // only, so a restart loses an unclaimed amount.
  double LAST_OFFLINE_GOLD() const { return m_dLastOffLineGold; }
  void LAST_OFFLINE_GOLD(double dGold) { m_dLastOffLineGold = dGold; }

  // Play ticks of the runs reported since the last play step was counted; memory only.
  int64_t PLAY_TIME_ACCUMULATOR() const { return m_lPlayTimeAccumulator; }
  void PLAY_TIME_ACCUMULATOR(int64_t lTicks) { m_lPlayTimeAccumulator = lTicks; }

 protected:
  void LOAD_COMPLETE(bool bComplete) { m_bLoadComplete = bComplete; }
  // A load begins from an empty account, so that a login finding nothing stored under its id
  // makes a new player rather than carrying on the one loaded before.
  void _StartEmptyAccount();

  bool m_bDuplicateLogin = false;
  bool m_bAccountValid = false;
  bool m_bLoadComplete = false;
  std::string m_strDamagedSave;
  double m_dLastOffLineGold = 0;
  int64_t m_lPlayTimeAccumulator = 0;
  // Indexed by message type number - 1.
  std::vector<ServerDataSet> m_DataSet;
};
