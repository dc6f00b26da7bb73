#pragma once
// What the raid screens read of the player's guild and of a raid's boss.

#include <string>

class CharacterTemplateData;
class GuildInstanceData;
class GuildRaidInstanceData;
struct stGuildRaidInfo;

namespace guild_raid_view {

// The guild the player is a member of; null outside one (an applicant included).
GuildInstanceData* SelfGuild();
// The boss's template of the raid row; null without one.
const CharacterTemplateData* BossTemplate(const stGuildRaidInfo& raidInfo);
// The boss's full hit points: its HP at level 1, enhance = the row's act, rank = its episode;
// 0 without a template.
double BossFullHP(const stGuildRaidInfo& raidInfo);
// "<research target>-<boss name>"; the name is empty without a template.
std::string BossTitle(const stGuildRaidInfo& raidInfo);

}  // namespace guild_raid_view
