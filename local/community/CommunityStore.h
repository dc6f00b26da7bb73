#pragma once
// The community server's one SQLite store: one file beside the game's data ("community.db"), or
// memory for the tests. Every feature registers its own migrations, one script per schema step;
// the store keeps each feature's version and applies the steps it has not run yet, each in a
// transaction of its own, at Open or at registration. Statements bind their parameters: no
// outside text is ever spliced into SQL.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/common/AnyValue.h"

namespace device {
class SqlConnection;
}

namespace community {

class CommunityStore {
 public:
  CommunityStore();
  ~CommunityStore();
  CommunityStore(const CommunityStore&) = delete;
  CommunityStore& operator=(const CommunityStore&) = delete;

  // The file, made when missing; an empty path keeps the store in memory. Runs every registered
  // feature's pending steps; false (with the reason) when the file or a step fails.
  bool Open(const std::string& strPath, std::string& strError);
  bool IsOpen() const;
  void Close();

  // A feature's schema: listStep[i] moves its tables from version i to i + 1. A shipped step is
  // never edited: a change of schema is a new step at the end. Registering runs the pending
  // steps at once when the store is open; false when one fails (its step is rolled back).
  bool Register(std::string_view strFeature, std::vector<std::string> listStep, std::string& strError);
  // The feature's applied version, 0 before its first step.
  int Version(std::string_view strFeature);

  // One statement, parameters bound in order to its "?" marks. False on any failure (a closed
  // store, a statement the engine refuses).
  bool Exec(const std::string& strSql, const std::vector<AnyValue>& listParams = {});
  // The rows of one statement, empty on failure.
  std::vector<std::vector<AnyValue>> Query(const std::string& strSql, const std::vector<AnyValue>& listParams = {});
  // The first column of the first row as a number, or lDefault without a row.
  int64_t QueryLong(const std::string& strSql, const std::vector<AnyValue>& listParams = {}, int64_t lDefault = 0);

  // One transaction at a time: the dispatcher opens one around each frame, so features never
  // begin their own. Commit reports a failed commit (the transaction is then rolled back).
  bool Begin();
  bool Commit();
  void Rollback();
  bool InTransaction() const { return m_bInTransaction; }

 private:
  bool _Migrate(const std::string& strFeature, const std::vector<std::string>& listStep, std::string& strError);

  std::unique_ptr<device::SqlConnection> m_pDb;
  std::vector<std::pair<std::string, std::vector<std::string>>> m_listFeature;
  bool m_bInTransaction = false;
};

}  // namespace community
