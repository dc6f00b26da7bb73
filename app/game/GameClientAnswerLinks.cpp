/*
 * Carries records from server answers over to the battle side: which character an item counts for,
 * which characters fight, which passive buffs run, and the dark mage's level. The Apply and
 * Register methods add or refresh those links, and the Forget methods cut them again. The managers
 * are handed addresses of the records, so a Forget call has to come while its record still exists.
 * Arena, breeze, guild and chat sections are routed to the managers that hang on the user data.
 */
#include "app/game/GameClientAnswerLinks.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/CharacterManager.h"
#include "battle/GameCharacter.h"
#include "battle/ObserverManager.h"
#include "battle/Observer_Component.h"
#include "battle/SkillBuffManager.h"
#include "battle/SkillInstanceData.h"
#include "battle/SkillManager.h"
#include "core/VornaGlobal.h"
#include "data/BaseItemTemplate.h"
#include "data/CharacterInstanceData.h"
#include "data/CharacterInstanceManager.h"
#include "data/CharacterTemplateData.h"
#include "data/ItemInstanceData.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/UserData.h"
#include "guild/GuildInstanceManager.h"
#include "missions/BreezeMissionInstanceManager.h"
#include "server/ClientBodyProcess.h"
#include "shop/CostumeTemplateManager.h"
#include "social/ArenaInstanceManager.h"
#include "social/ChatInfoInstanceManager.h"
#include "social/ChatMessageManager.h"

// Files the item under its template's target character and, for some types, under a second one as
// well. An item without a template is not filed at all.
void GameClientAnswerLinks::RegisterHaveItem(const UserData& self, const ItemInstanceData& item) {
  (void)self;
  const BaseItemTemplate* pTemplate = item.ITEM_TEMPLATE();
  if (!pTemplate) return;
  CharacterManager* pCharacters = CharacterManager::Instance();
  pCharacters->PushHaveItem(ItemTemplateManager::Instance()->GetTargetTableCharKey(pTemplate), &item);
  const eItemType eType = pTemplate->ITEM_TYPE();
  // A range test on the enum: every type whose value lies between the two ends counts as a soul
  // stone, so a new type put between them would be filed here too.
  if (eType >= eItemType::ITEM_TYPE_CROW_SOUL_STONE && eType <= eItemType::ITEM_TYPE_DARK_MUMMY_SOUL_STONE) {
    pCharacters->PushHaveItem(pCharacters->GetTargetSoulCharacterTKey(item.TEMPLATE_KEY()), &item);
  } else if (eType == eItemType::ITEM_TYPE_PORTRAIT || eType == eItemType::ITEM_TYPE_ARTIFACT) {
    // Portraits and artifacts also count for the dark mage; without its template only the first
    // entry is made.
    if (const CharacterTemplateData* pDarkMage = pCharacters->GetDarkmageOrDeathTemplate(eCharacterType::DARK_MAGE)) {
      pCharacters->PushHaveItem(pDarkMage->KEY(), &item);
    }
  } else if (eType == eItemType::ITEM_TYPE_COSTUME) {
    if (const CostumeTemplateData* pCostume =
            CostumeTemplateManager::Instance()->GetTemplateData(item.TEMPLATE_KEY())) {
      pCharacters->PushHaveItem(pCostume->CHAR_TKEY(), &item);
    }
  }
}

// Only the address is passed, with no key, so this must be the same object that was registered and
// not a copy.
void GameClientAnswerLinks::ForgetHaveItem(const ItemInstanceData& item) {
  CharacterManager::Instance()->PopHaveItem(&item);
}

// The refresh runs on every call, while the figures in the scene are redrawn only on a rank
// change. With bNew and bRankChanged both false, a known character just gets its values refreshed.
void GameClientAnswerLinks::ApplyCharacter(const UserData& self, CharacterInstanceData& record, bool bNew,
                                           bool bRankChanged) {
  CharacterManager* pCharacters = CharacterManager::Instance();
  // Every owned character fights for the player's totals at once; its scene object comes with a run.
  if (bNew && !pCharacters->HasCharacter(&record)) {
    // The HasCharacter test above keeps a record that is announced as new twice from being added
    // twice.
    pCharacters->AddCharacter(&record, record.TEMPLATE_KEY(), eTeamType::TEAM_1, 1.0);
  }
  pCharacters->RefreshCharacter(&record);
  if (!bRankChanged) return;
  const std::vector<Observer_Component*> listObserver = ObserverManager::Instance()->GetObservers(&record);
  if (listObserver.empty()) return;
  const auto* pItems = self.GetManager<ItemInstanceManager>();
  const ItemInstanceData* pCostume =
      pItems ? pItems->GetEquipWeapon(record.UNIQUE_ID(), eItemStorageType::COSTUME) : nullptr;
  // The costume may be null here, when none is worn or there is no item manager; the look is still
  // refreshed, with null passed on.
  for (Observer_Component* pObserver : listObserver) {
    if (pObserver) _LookRefresh(*pObserver, pCostume);
  }
}

// Cuts the battle side's links to a character record. The buffs are cleared first, ahead of the
// early returns, so that this also happens when the record has no battle character.
void GameClientAnswerLinks::ForgetCharacter(const CharacterInstanceData& record) {
  // Its passive buffs point at the record as their owner.
  SkillBuffManager::Instance()->Clear(&record);
  CharacterManager* pCharacters = CharacterManager::Instance();
  GameCharacter* pCharacter = pCharacters->GetGameCharacter(&record);
  if (!pCharacter) return;
  // A character on the field keeps fighting to the end of its run, only without the record;
  // one without a scene character goes with it.
  const std::vector<Observer_Component*> listObserver = ObserverManager::Instance()->GetObservers(&record);
  if (listObserver.empty()) {
    pCharacters->RemoveCharacter(pCharacter);
    return;
  }
  for (Observer_Component* pObserver : listObserver) {
    // An observer that holds another record by now keeps it; only a link to this one is cleared.
    if (pObserver && pObserver->CHAR_INSTANCE_DATA() == &record) pObserver->CHAR_INSTANCE_DATA(nullptr);
  }
  pCharacter->CHARACTER_INSTANCE_DATA(nullptr);
}

// Applies a new or changed skill record. The cast is unchecked, so the caller must pass a
// SkillInstanceData. The passive part is reached only by a NORMAL skill whose target character has
// a record and a template.
void GameClientAnswerLinks::ApplySkill(const UserData& self, BaseInstanceData& skill, bool bNew) {
  auto& skillData = static_cast<SkillInstanceData&>(skill);
  CharacterManager* pCharacters = CharacterManager::Instance();
  // Done before the filters below, so a new skill is made known even when it is no passive.
  if (bNew) pCharacters->NewSkillData(&skillData);
  const SkillData* pData = SkillManager::Instance()->GetSkillData(skillData.SKILL_DATA_KEY());
  if (!pData || pData->SKILL_DATA_TYPE() != eSkillDataType::NORMAL) return;
  const auto* pRecords = self.GetManager<CharacterInstanceManager>();
  const CharacterInstanceData* pCharacter =
      pRecords ? pRecords->GetCharacter(skillData.TARGET_CHARACTER_ID()) : nullptr;
  const CharacterTemplateData* pTemplate = pCharacter ? pCharacter->TEMPLATE_DATA() : nullptr;
  if (!pTemplate) return;
  const std::vector<std::string>& listPassive = pTemplate->LIST_PASSIVE();
  // The skill must be on the character's own passive list: with a list of "A" and "B", a skill
  // keyed "C" stops here and adds no buff.
  if (std::find(listPassive.begin(), listPassive.end(), skillData.SKILL_DATA_KEY()) == listPassive.end()) return;
  // The buff goes in before the stat refresh, so that the refresh can count it. This runs for
  // changed skills as well as new ones.
  _AddPassiveBuff(*pCharacter, skillData);
  pCharacters->RefreshTeamSkillStat(pCharacter);
}

// Undoes ApplySkill: the record leaves the character manager, then the buff manager, whose
// returned owners show whose teams need new stats.
void GameClientAnswerLinks::ForgetSkill(const BaseInstanceData& skill) {
  const auto* pSkill = static_cast<const SkillInstanceData*>(&skill);
  CharacterManager* pCharacters = CharacterManager::Instance();
  pCharacters->ForgetSkillData(pSkill);
  // A passive buff reads its record at every stat refresh; the characters it lifted are refreshed
  // without it.
  for (const CharacterInstanceData* pOwner : SkillBuffManager::Instance()->RemoveSkill(pSkill)) {
    pCharacters->RefreshTeamSkillStat(pOwner);
  }
}

// Brings the player's level to the dark mage in battle. Without a dark mage on the player's team
// nothing happens.
void GameClientAnswerLinks::ApplyStage(const UserData& self) {
  GameCharacter* pDarkMage = CharacterManager::Instance()->GetDarkMageCharacter(eTeamType::TEAM_1);
  if (!pDarkMage) return;
  CharacterFactorTable& table = pDarkMage->CHARACTER_FACTOR();
  // Only the level changes; enhance and rank are fed back as they stand. Level 12 on a table with
  // enhance 3 and rank 2 gives SetChange(12, 3, 2).
  table.SetChange(self.GetDarkMageLevel(), table.ENHANCE(), table.RANK());
}

// Hands one section of an answer to the manager that keeps it. A null section is ignored, and so
// is one whose manager the user data does not have.
void GameClientAnswerLinks::ReadCommunitySection(ePacketMessageType eType, ePacketBodyType eSection,
                                                 const json::NodePtr& section, UserData& self) {
  (void)eType;
  if (!section) return;
  auto* pArena = self.GetManager<ArenaInstanceManager>();
  switch (eSection) {
    case ePacketBodyType::ARENA_UPDATE:
      if (!pArena) return;
      for (const auto& [strKey, value] : section->Members()) {
        int64_t lUserID = 0;
        // The member names are user ids. A name that does not parse skips just that entry, and the
        // loop goes on; a value that is no object still gets its record, parsed with null.
        if (!ClientBodyProcess::ParseRecordID(strKey, lUserID)) continue;
        (void)pArena->AddArenaInstanceData(lUserID)->Parse(value && value->IsObject() ? value : nullptr);
      }
      break;
    case ePacketBodyType::ARENA_LEAGUE_STATE:
      if (pArena) (void)pArena->Parse(section);
      break;
    case ePacketBodyType::ARENA_RANKING:
      if (pArena && section->IsObject()) {
        pArena->SetRankingData(VornaGlobal::GetInteger(section, "LEAGUE"), VornaGlobal::GetInteger(section, "SEASON"),
                               VornaGlobal::GetArray(section, "RANKING"));
      }
      break;
    case ePacketBodyType::BREEZE_STATE_UPDATE:
      if (auto* pBreeze = self.GetManager<BreezeMissionInstanceManager>()) pBreeze->ApplyStateSection(section);
      break;
    case ePacketBodyType::BREEZE_MISSION_UPDATE:
      if (auto* pBreeze = self.GetManager<BreezeMissionInstanceManager>()) pBreeze->ApplyMissionSection(section);
      break;
    case ePacketBodyType::BREEZE_RANKING:
      if (auto* pBreeze = self.GetManager<BreezeMissionInstanceManager>()) pBreeze->ApplyRankingSection(section);
      break;
    case ePacketBodyType::GUILD_RECOMMEND:
    case ePacketBodyType::GUILD_UPDATE:
    case ePacketBodyType::GUILD_DELETE:
    case ePacketBodyType::SELF_MEMBER:
    case ePacketBodyType::MEMBER_INFO_LIST:
    case ePacketBodyType::REFRESH_RAID:
      _ReadGuildSection(eType, eSection, section, self);
      break;
    case ePacketBodyType::CHAT_INFO_UPDATE:
      // A report answer: the standing first, so the report's callback reads the new counts.
      if (auto* pChatInfo = self.GetManager<ChatInfoInstanceManager>();
          pChatInfo && pChatInfo->ApplyChatInfo(section)) {
        const json::NodePtr dicBlockInfo = VornaGlobal::GetObject(section, "BLOCK_INFO");
        // Reached only if ApplyChatInfo accepted the section, and sent only if the chat message
        // manager already exists.
        if (dicBlockInfo && ChatMessageManager::HasInstance())
          ChatMessageManager::Instance()->SendBlockMessage(dicBlockInfo);
      }
      break;
    default:
      // Ranking records are not kept on the device.
      break;
  }
}

// The guild part of the routing. The message type is needed because the same GUILD_UPDATE section
// either rebuilds or merges, depending on the answer it came in.
void GameClientAnswerLinks::_ReadGuildSection(ePacketMessageType eType, ePacketBodyType eSection,
                                              const json::NodePtr& section, UserData& self) {
  auto* pModel = self.GetManager<GuildInstanceManager>();
  if (!pModel) return;
  const int64_t lSelfID = self.USER_INSTANCE().USER_ID();
  switch (eSection) {
    case ePacketBodyType::GUILD_RECOMMEND:
      pModel->ParseRecommend(section);
      break;
    case ePacketBodyType::GUILD_UPDATE:
      // The community login's answer rebuilds the guild; the others merge into it.
      pModel->ParseGuildUpdate(section, eType == ePacketMessageType::GUILD_UPDATE);
      // Runs after the parse, so the artifacts are taken from the updated guild.
      CharacterManager::Instance()->ApplyHaveGuildArtifact();
      break;
    case ePacketBodyType::GUILD_DELETE:
      pModel->ParseGuildDelete(section);
      break;
    case ePacketBodyType::SELF_MEMBER: {
      const GuildMemberInstanceData* pBefore = pModel->GetMemberData(VornaGlobal::GetLong(section, "ID"));
      // Kept as a bool before the parse, since pBefore may point at the very record that
      // ParseSelfMember rewrites. A member who had a guild and now has none, or no record,
      // triggers the artifact update; one who had none before does not.
      const bool bHadGuild = pBefore && pBefore->HasGuild();
      const GuildMemberInstanceData* pAfter = pModel->ParseSelfMember(section);
      // Leaving a guild takes its artifacts off the dark mage.
      if (bHadGuild && !(pAfter && pAfter->HasGuild())) CharacterManager::Instance()->ApplyHaveGuildArtifact();
      break;
    }
    case ePacketBodyType::MEMBER_INFO_LIST:
      pModel->ParseMemberInfoList(section);
      break;
    case ePacketBodyType::REFRESH_RAID:
      // Uses the player's own guild; a player without one drops the section.
      if (GuildInstanceData* pGuild = pModel->GetMemberGuild(lSelfID)) pGuild->RefreshRaid(section);
      break;
    default:
      break;
  }
}

void GameClientAnswerLinks::_LookRefresh(Observer_Component& observer, const ItemInstanceData* pCostume) {
  observer.LookRefresh(pCostume);
}

// The buff is given both addresses, character as owner and skill as source, which is why
// ForgetCharacter and ForgetSkill have to remove it before either record goes away.
void GameClientAnswerLinks::_AddPassiveBuff(const CharacterInstanceData& character, const BaseInstanceData& skill) {
  SkillBuffManager::Instance()->AddBuff(&character, static_cast<const SkillInstanceData*>(&skill));
}

// Hands ownership of the one instance to ClientAnswerLinks.
void RegisterGameClientAnswerLinks() { ClientAnswerLinks::Register(std::make_unique<GameClientAnswerLinks>()); }
