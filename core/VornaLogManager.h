#pragma once
// The remote log: short records of premium-currency changes, mail put into a player's mailbox and
// reports of one player by another, each sent as one HTTP PUT of a text line
// "S_LOG&<type>&<compact JSON>" to the account server. Nothing is read back or retried. With no
// account server configured the lines are appended to a local file instead.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/ManagerBase.h"
#include "platform/engine/Routine.h"
#include "platform/json/Json.h"

// What the log needs of the player whose records it reports; the per-user data provides it.
class IVornaLogUser {
 public:
  virtual ~IVornaLogUser() = default;
  // False while the user has no user record yet.
  virtual bool GetLogUserID(int64_t& lUserID) const = 0;
};

class VornaLogManager : public BaseManager<VornaLogManager> {
 public:
  enum eLogType : int {
    LOG_TYPE_ITEM = 0,
    LOG_TYPE_POST_BOX = 2,
    LOG_TYPE_BAD_USER = 3,
  };
  static constexpr const char* CASH = "CASH";
  static constexpr const char* LOG_PREFIX = "S_LOG&";
  // In the persistent data folder, one line per record.
  static constexpr const char* LOCAL_LOG_FILE = "vorna_log.txt";

  bool LOG_ENABLE() const { return m_bLogEnable; }
  void LOG_ENABLE(bool bEnable) { m_bLogEnable = bEnable; }

  // The user whose id goes into item and mail records; it must outlive its use here or be
  // replaced (null clears it).
  void InitVornaLog(const IVornaLogUser* pUserData) { m_TargetUserData = pUserData; }
  const IVornaLogUser* TARGET_USER_DATA() const { return m_TargetUserData; }

  // A login's load grants and rewrites records that are no changes of the player's own: the log
  // is off from the start of the load and on again once it is complete.
  void OnLoginLoadStarted() { m_bLogEnable = false; }
  void OnLoginLoadCompleted() { m_bLogEnable = true; }

  // Type 0, only for "CASH": addCount is the change (negative for a decrease), currentCount the
  // count before it.
  void AddItemLog(std::string_view strItemTKEY, double addCount, double currentCount);
  // Type 2: the mail record's store form, with the target user's id appended.
  void AddPostBoxLog(const json::NodePtr& postBoxStoreForm);
  // Type 3: needs both ids, not the target user.
  void AddBadUserLog(int64_t lSendUser, int64_t lReceiveUser);

  // The wire line of one record.
  static std::string MakeLogLine(int nType, std::string_view strData);

 private:
  bool TargetUserID(int64_t& lUserID) const;
  void Send(int nType, const json::NodePtr& data);
  engine::Routine _SendLog(int nType, std::string strData);
  static void WriteLocalLog(const std::string& strLine);

  bool m_bLogEnable = true;
  const IVornaLogUser* m_TargetUserData = nullptr;
};
