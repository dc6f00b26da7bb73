#pragma once
// The store that keeps the player in one SQLite file on the device, "UserDB.db" in the data
// folder: a table for the account row, one per record kind and one per manager kind with fields
// of its own. It fills the same contract as the cloud store; the game does not select it.
//
// A save is one transaction. What it wrote stops being owed to the store (fresh flags cleared,
// deletions marked delivered) only once the commit succeeded, so a refused or failed save loses
// nothing: the next save writes it all again.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/InstanceTypes.h"
#include "platform/device/SqlDatabase.h"
#include "server/BaseDataBase.h"

class VirtualDataBase : public BaseDataBase {
 public:
  static constexpr const char* kFileName = "UserDB.db";
  // The built-in text resource whose statements create the tables of a new file.
  static constexpr const char* kTableScript = "UserDBTable";
  // SQLite's default limit of parameters per statement is 999; a deletion list is cut below it.
  static constexpr size_t kDeleteChunk = 500;

  // When the save writes a kind's manager row.
  enum class eManagerRow { NONE, WHEN_FRESH, ALWAYS };
  struct stKind {
    eInstanceDataType m_eRecordKind = eInstanceDataType::NONE;
    eInstanceManagerType m_eManagerKind = eInstanceManagerType::NONE;
    // The manager table exists (the load reads it), whether or not the save writes it.
    bool m_bManagerTable = false;
    eManagerRow m_eManagerRow = eManagerRow::NONE;
  };
  // The 24 kinds in the order of every load and save.
  static const std::vector<stKind>& KINDS();
  // The statements that create the 37 tables.
  static const std::string& TABLE_SCRIPT();
  // Makes TABLE_SCRIPT the built-in text resource kTableScript (once).
  static void RegisterBuiltInScript();

  // The file lives in the device's persistent data folder unless a folder is given.
  VirtualDataBase();
  explicit VirtualDataBase(std::string strFolder);
  ~VirtualDataBase() override;

  // Runs to its end in its first step. The completion gets false, and LOAD_COMPLETE stays unset
  // so no save can overwrite the file with a half-read player, when the file cannot be opened or
  // read; a row a manager refuses is left out (and logged) and the load goes on.
  engine::Routine Load(std::string strUniqueID, std::function<void(bool)> fnComplete, bool bIsMigrated) override;
  // One transaction; false, with every flag left as it was, when nothing could be written (no
  // completed load, or the file refused a statement or the commit).
  bool Save() override;

  bool DB_CONNECT() const { return m_bConnectDB; }
  std::string FILE_PATH() const { return m_strFolder + "/" + kFileName; }
  // The reason the last load or save failed; empty after one that succeeded.
  const std::string& LAST_ERROR() const { return m_strLastError; }
  // Rows of the last load that no manager took.
  int32_t SKIPPED_ROWS() const { return m_nSkippedRows; }

 private:
  struct stSaveList {
    std::vector<stDBStatement> m_listStatement;
    // What the save no longer owes once the commit succeeded.
    std::vector<std::function<void()>> m_listAfterCommit;
  };

  bool _Load(const std::string& strUniqueID);
  bool _ConnectDB();
  bool _TableCheck();
  bool _LoadAccount(const std::string& strUniqueID);
  bool _LoadKind(const stKind& kind, BaseInstanceManager& manager, int64_t lUserID);
  void _SaveAccount(stSaveList& save);
  void _SaveKind(const stKind& kind, BaseInstanceManager& manager, int64_t lUserID, stSaveList& save);
  bool _Execute(const std::vector<stDBStatement>& listStatement);
  BaseInstanceManager* _FindManager(eInstanceManagerType eKind) const;
  void _StateChangeEventHandler(device::SqlConnection::eState eState);
  bool _Fail(std::string strError);

  std::string m_strFolder;
  std::unique_ptr<device::SqlConnection> m_Connection;
  bool m_bConnectDB = false;
  std::string m_strLastError;
  int32_t m_nSkippedRows = 0;
};
