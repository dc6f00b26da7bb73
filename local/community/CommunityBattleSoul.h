#pragma once
// The battle-soul ladder's opponents on our community server: a player asks for someone to fight
// within a level window, and one profile of the arena's opponent pool is drawn for them. It keeps
// nothing of its own.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "local/community/CommunityFeature.h"

namespace community {

class CommunityArena;

class CommunityBattleSoul : public ICommunityFeature {
 public:
  static constexpr int kGetEnemyPacket = 62;
  // A body that is no object, or a level window that is no pair of numbers.
  static constexpr int32_t kBadRequestResult = 25;

  CommunityBattleSoul(const stCommunityEnv& env, CommunityArena& arena) : m_Env(env), m_Arena(arena) {}

  std::string_view Name() const override { return "battle_soul"; }
  std::vector<std::string> Migrations() const override { return {}; }
  void AddHandlers(ICommunityHandlers& handlers) override;
  bool Withdraw(int64_t lUserId) override {
    (void)lUserId;
    return true;
  }

 private:
  // {"ID", "MESSAGE", "MIN", "MAX"} -> {"ID", "MESSAGE" as they came, "ENEMY_INFO": a profile with a
  // saved hero whose level is within MIN..MAX, not the asker's}; no "ENEMY_INFO" without one.
  void _GetEnemy(const stCommunityRequest& request, stCommunityAnswer& answer);

  const stCommunityEnv& m_Env;
  CommunityArena& m_Arena;
};

}  // namespace community
