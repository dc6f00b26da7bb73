#pragma once
// The accounts as the community server keeps them: the last account summary each user sent
// (SYNC_ACCOUNT_DATA 33), which the rankings and the guilds read for names, portraits and levels,
// dropped on a withdrawal.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "local/community/CommunityFeature.h"

namespace community {

class CommunityAccounts : public ICommunityFeature {
 public:
  static constexpr int kSyncAccountDataPacket = 33;
  // The table other features join for a user's summary: summary (user_id, body).
  static constexpr const char* kSummaryTable = "summary";

  explicit CommunityAccounts(const stCommunityEnv& env) : m_Env(env) {}

  std::string_view Name() const override { return "account"; }
  std::vector<std::string> Migrations() const override;
  void AddHandlers(ICommunityHandlers& handlers) override;
  bool Withdraw(int64_t lUserId) override;

  // The compact JSON of the user's last summary, or "" for none; and the same read as an object
  // (null for none).
  std::string SummaryText(int64_t lUserId) const;
  json::NodePtr Summary(int64_t lUserId) const;

 private:
  const stCommunityEnv& m_Env;
};

}  // namespace community
