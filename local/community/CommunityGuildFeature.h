#pragma once
// The guilds as a feature of the one dispatcher: the guild module on the server's store, its
// frames, its part of the login, the last-request stamp and the withdrawal. The module itself
// stays free of the dispatcher, so its rules are tested on a store of their own.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "local/community/CommunityFeature.h"
#include "local/community/CommunityGuilds.h"

namespace community {

class CommunityAccounts;

class CommunityGuildFeature : public ICommunityFeature {
 public:
  // The account summaries give the join rules and member forms their names and levels.
  CommunityGuildFeature(const stCommunityEnv& env, const CommunityAccounts& accounts, uint64_t uSeed);

  std::string_view Name() const override { return CommunityGuilds::kName; }
  std::vector<std::string> Migrations() const override { return CommunityGuilds::Migrations(); }
  std::vector<std::string> TableKeys() const override { return CommunityGuilds::TableKeys(); }
  bool LoadTable(std::string_view strKey, std::string_view strText) override {
    return m_Guilds.LoadTable(strKey, strText);
  }
  void AddHandlers(ICommunityHandlers& handlers) override;
  void Login(const stCommunityRequest& request, stCommunityLogin& login) override;
  void Touch(const stCommunityRequest& request) override;
  bool Withdraw(int64_t lUserId) override;

  CommunityGuilds& Guilds() { return m_Guilds; }

 private:
  const stCommunityEnv& m_Env;
  CommunityGuilds m_Guilds;
};

}  // namespace community
