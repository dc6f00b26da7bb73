/*
 * Looks up what the raid screens show: the player's guild, and the template, full hit points and
 * title of a raid's boss. The managers are checked for before use, so a missing one yields null, 0
 * or an empty name.
 */
#include "guild/ui/GuildRaidView.h"

#include "battle/CharacterManager.h"
#include "battle/GameCharacter.h"
#include "core/ui/WidgetUtil.h"
#include "data/CharacterTemplateData.h"
#include "data/StatType.h"
#include "data/UserManager.h"
#include "guild/GuildInstanceManager.h"
#include "guild/GuildTemplateManager.h"

namespace guild_raid_view {

GuildInstanceData* SelfGuild() {
  if (!UserManager::HasInstance()) return nullptr;
  const UserData* pSelf = UserManager::Instance()->GetSelf();
  const auto* pModel = pSelf ? pSelf->GetManager<GuildInstanceManager>() : nullptr;
  return pModel ? pModel->GetMemberGuild(UserManager::Instance()->SELF_USER_ID()) : nullptr;
}

const CharacterTemplateData* BossTemplate(const stGuildRaidInfo& raidInfo) {
  if (raidInfo.BOSS_TEMPLATE.empty() || !CharacterManager::HasInstance()) return nullptr;
  return CharacterManager::Instance()->GetTemplate(raidInfo.BOSS_TEMPLATE);
}

double BossFullHP(const stGuildRaidInfo& raidInfo) {
  const CharacterTemplateData* pTemplate = BossTemplate(raidInfo);
  if (!pTemplate) return 0;
  // A character of its own, never added to the field: only its stat table is read.
  GameCharacter boss;
  boss.SetTemplate(pTemplate);
  // A row with act 2 of episode 3 gives SetChange(1, 2, 3): act before episode, the reverse of the
  // order GetGuildRaidInfo takes them in.
  boss.CHARACTER_FACTOR().SetChange(1, raidInfo.ACT_ID, raidInfo.EPISODE_ID);
  return boss.CHARACTER_FACTOR().GetCharacterFactorData(eStatType::HP);
}

std::string BossTitle(const stGuildRaidInfo& raidInfo) {
  const CharacterTemplateData* pTemplate = BossTemplate(raidInfo);
  // The dash stays even when the name is empty.
  return widget_util::Localised("STRING_RESEARCH_TARGET") + "-" +
         (pTemplate ? widget_util::Localised(pTemplate->NAME()) : std::string());
}

}  // namespace guild_raid_view
