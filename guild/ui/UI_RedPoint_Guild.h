#pragma once
// The guild badges: guild work waiting for the player, decided from the player's own guild records
// alone. The combined badge sits on the way into the guild home.

#include "core/ui/UI_RedPoint.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"

class GuildInstanceData;
class GuildMemberInstanceData;

namespace guild_badge {
// The marker's sprite in the icon bundle.
inline constexpr const char* kBadgeIcon = "Ui_Icon_RedPoint";
// The player's member record and guild; null when missing.
const GuildMemberInstanceData* SelfMember();
const GuildInstanceData* SelfGuild();
// An attendance window can be attended now.
bool CanAttend();
// A finished, supported chest whose reward the player, as its owner or its supporter, has not
// taken; as both, neither reward may have been taken.
bool CanReceiveChest();
// The guild has join requests waiting.
bool HasRequests();
}  // namespace guild_badge

class UI_RedPoint_GuildAttend : public UI_RedPoint_Base {
 public:
  static constexpr const char* kObject = "RedPoint_GuildAttend";
  static UI_RedPoint_GuildAttend* AddTo(engine::GameObject& button);
  engine::Routine CheckRedPoint() override;
};

class UI_RedPoint_GuildRequest : public UI_RedPoint_Base {
 public:
  static constexpr const char* kObject = "RedPoint_GuildRequest";
  static UI_RedPoint_GuildRequest* AddTo(engine::GameObject& button);
  engine::Routine CheckRedPoint() override;
};

class UI_RedPoint_GuildWeapon : public UI_RedPoint_Base {
 public:
  static constexpr const char* kObject = "RedPoint_GuildWeapon";
  static UI_RedPoint_GuildWeapon* AddTo(engine::GameObject& button);
  engine::Routine CheckRedPoint() override;
};

// Join requests count here only for those who may accept them.
class UI_RedPoint_Guild : public UI_RedPoint_Base {
 public:
  static constexpr const char* kObject = "RedPoint_Guild";
  static UI_RedPoint_Guild* AddTo(engine::GameObject& button);
  static bool IsLit();
  engine::Routine CheckRedPoint() override;
};
