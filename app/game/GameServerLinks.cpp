/*
 * Serves the local game server's lifecycle calls by handing them to the managers and functions
 * that own the records and tables concerned. Methods that change records reach them through the
 * PacketChangeSet, mostly by Edit with a packet body type, and leave things as they are when the
 * manager is missing. The boolean refreshes pass on what the manager's own refresh answers, or
 * false without a manager. The class keeps no state between calls. RegisterGameServerLinks
 * installs the one object through which the server reaches these methods.
 */
#include "app/game/GameServerLinks.h"

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "account/UserDataGlobal.h"
#include "buildings/AltarPacketHandlers.h"
#include "buildings/PetIncubatorInstanceManager.h"
#include "buildings/RefineryPacketHandlers.h"
#include "core/VornaTimeManager.h"
#include "core/ui/StringTableManager.h"
#include "data/CharacterInstanceManager.h"
#include "data/InitItemManager.h"
#include "growth/TeamInstanceData.h"
#include "growth/TeamInstanceManager.h"
#include "missions/AttendanceInstanceManager.h"
#include "missions/DailyPassGrants.h"
#include "missions/DailyPassInstanceData.h"
#include "missions/DailyPassInstanceManager.h"
#include "missions/DailyPassTemplateManager.h"
#include "missions/EventSystemManager.h"
#include "missions/MissionInstanceManager.h"
#include "missions/PostBoxInstanceData.h"
#include "missions/PostBoxInstanceManager.h"
#include "modes/DailyDungeonInstanceManager.h"
#include "modes/WraithTowerInstanceManager.h"
#include "server/BaseDataBase.h"
#include "server/PacketHandler.h"
#include "server/ServerGrants.h"
#include "shop/SecretShopInstanceManager.h"
#include "shop/ShopInstanceManager.h"
#include "shop/ShopTemplateManager.h"
#include "stage/OffLineManager.h"
#include "stage/OfflineWarpBonus.h"
#include "stage/StageInstanceData.h"
#include "stage/StageInstanceManager.h"
#include "stage/StageManager.h"

// The row names characters by template key while a team holds unique ids, so the characters must
// be in the player's records before their team is made. A key the player does not hold is skipped:
// three keys with one not held give a team of two. A type for which no team can be created leaves
// the records untouched.
void GameServerLinks::AddInitTeam(PacketChangeSet& changes, const stInitTeamData& row) {
  auto* pTeams = changes.Edit<TeamInstanceManager>(ePacketBodyType::TEAM_UPDATE);
  const auto* pCharacters = changes.USER().GetManager<CharacterInstanceManager>();
  if (!pTeams) return;
  std::unique_ptr<TeamInstanceData> pTeam =
      TeamInstanceManager::CreateInstanceData(static_cast<eTeamInstanceType>(row.TEAM_INSTANCE_TYPE));
  if (!pTeam) return;
  for (const std::string& strKey : row.LIST_CHARACTER_TEMPLATE) {
    const CharacterInstanceData* pMember = pCharacters ? pCharacters->GetCharacter(std::string_view(strKey)) : nullptr;
    if (pMember) pTeam->AddCharacter(pMember->UNIQUE_ID());
  }
  // Both marks are set while pTeam still owns the team; after the move below the pointer is empty.
  pTeam->FRESH_DATA(true);
  pTeam->MODIFIER(true);
  pTeams->AddInstanceData(std::move(pTeam));
}

void GameServerLinks::MakeAltar(PacketChangeSet& changes, const std::string& strAltarKey) {
  ::MakeAltar(changes, strAltarKey);
}

void GameServerLinks::MakeRefinery(PacketChangeSet& changes) { ::MakeRefinery(changes); }
void GameServerLinks::MakeSpecialAttend(PacketChangeSet& changes) {
  const BaseDataBase& user = changes.USER();
  // The held calendars are read through the user first. Edit is asked for further down, once a
  // calendar has really been chosen, so a login with nothing to add does not ask for an attendance
  // update.
  const auto* pHeld = user.GetManager<AttendanceInstanceManager>();
  // Held records of any special calendar, also one whose window closed, block a new one.
  if (!pHeld || pHeld->GetInstanceData(eAttendanceGroup::SPECIAL)) return;
  // The login has not stamped this request yet: the stamp is the last one before it.
  const AttendanceTemplateData* pSpecial = AttendanceTemplateManager::Instance()->GetCurrentSpecialAttend(
      user.GetAccountLevel(), user.USER_INSTANCE().LAST_REQUEST_TICKS());
  if (!pSpecial) return;
  if (auto* pRecords = changes.Edit<AttendanceInstanceManager>(ePacketBodyType::ATTEND_UPDATE))
    pRecords->AddInstanceData(pSpecial);
}

// Pays one mail per product whose content was renewed after it was bought. With a renewal version
// of 2, a reward step of 1, a reward count of 100 and 3 purchases, the step becomes 2 and one mail
// with 300 goes out. A second call finds 2 >= 2 and sends nothing.
void GameServerLinks::ShopRenewalRewards(PacketChangeSet& changes) {
  auto* pShops = changes.Edit<ShopInstanceManager>(ePacketBodyType::SHOP_UPDATE);
  if (!pShops) return;
  ServerGrants grants(changes);
  // Records whose product is no longer in the table are noted here and removed after the loop,
  // since removing them inside it would change the container being walked.
  std::vector<int64_t> listGone;
  for (const auto& [lUniqueID, pShopData] : pShops->DIC_SHOP_INSTANCE_DATA()) {
    const ShopTemplateData* pTemplate = pShopData->SHOP_TEMPLATE();
    if (!pTemplate) {
      listGone.push_back(lUniqueID);
      continue;
    }
    // Bought before the product's content changed: each purchase then is made good once.
    if (pShopData->REWARD_STEP() >= pTemplate->RENEWAL_VERSION() || pTemplate->RENEWAL_REWARD_TKEY().empty() ||
        pTemplate->RENEWAL_REWARD_COUNT() == 0 || pShopData->BUY_COUNT() == 0) {
      continue;
    }
    pShopData->REWARD_STEP(pTemplate->RENEWAL_VERSION());
    grants.PushPostBox(StringTableManager::Instance()->GetString(pTemplate->NAME()), "", ePostRewardType::ITEM,
                       pTemplate->RENEWAL_REWARD_TKEY(),
                       pTemplate->RENEWAL_REWARD_COUNT() * static_cast<double>(pShopData->BUY_COUNT()));
  }
  for (const int64_t lUniqueID : listGone) pShops->RemoveInstanceData(lUniqueID);
}

bool GameServerLinks::RefreshShop(PacketChangeSet& changes) {
  auto* pShops = changes.USER().GetManager<ShopInstanceManager>();
  return pShops && pShops->RefreshShop();
}

bool GameServerLinks::RefreshSecretPackage(PacketChangeSet& changes) {
  auto* pShops = changes.Edit<SecretShopInstanceManager>(ePacketBodyType::SECRET_SHOP_UPDATE);
  return pShops && pShops->RefreshSecretPackage(changes.USER());
}

bool GameServerLinks::CheckDailyPassReward(PacketChangeSet& changes,
                                           const std::vector<std::string>& listHaveCharacter) {
  return DailyPassGrants::_CheckDailyPassReward(changes, listHaveCharacter);
}

bool GameServerLinks::RefreshPostBox(PacketChangeSet& changes) {
  auto* pMail = changes.Edit<PostBoxInstanceManager>(ePacketBodyType::POSTBOX_UPDATE);
  return pMail && pMail->RefreshPostBox();
}

// The periodic call stops after the daily and weekly rebuild. At login the three top-ups run as
// well, but their outcome does not enter the result: false at login can still mean that records
// were added.
bool GameServerLinks::RefreshMission(PacketChangeSet& changes, bool bLogin) {
  auto* pMissions = changes.Edit<MissionInstanceManager>(ePacketBodyType::MISSION_UPDATE);
  if (!pMissions) return false;
  const bool bRebuilt = pMissions->RefreshMission();
  if (!bLogin) return bRebuilt;
  pMissions->RefreshEternalMission();
  pMissions->RefreshEventMission();
  pMissions->RefreshGuideMission();
  // The login answer carries every record, so only the rebuilds are worth telling.
  return bRebuilt;
}

bool GameServerLinks::RefreshDailyDungeon(PacketChangeSet& changes) {
  auto* pDungeons = changes.Edit<DailyDungeonInstanceManager>(ePacketBodyType::DAILY_DUNGEON_UPDATE);
  return pDungeons && pDungeons->RefreshDailyDungeon();
}

bool GameServerLinks::RefreshWraithTower(PacketChangeSet& changes) {
  auto* pTowers = changes.Edit<WraithTowerInstanceManager>(ePacketBodyType::WRAITH_TOWER_UPDATE);
  return pTowers && pTowers->RefreshWraithTower();
}

std::vector<stLiveRewardEvent> GameServerLinks::GetCurrentValidEvent(int64_t lNowTicks) const {
  std::vector<stLiveRewardEvent> listDue;
  for (const EventSystemData* pEvent : EventSystemManager::Instance()->GetCurrentValidEvent(lNowTicks)) {
    // The values are matched to stLiveRewardEvent by position. Swapping two neighbours of the same
    // type would still compile and would put the wrong text in the mail.
    listDue.push_back({pEvent->KEY, pEvent->EVENT_TYPE, pEvent->POSTBOX_TITLE, pEvent->POSTBOX_DESC, pEvent->ITEM_TKEY,
                       pEvent->ITEM_COUNT, pEvent->HAVE_DATE});
  }
  return listDue;
}

void GameServerLinks::CompleteEvent(const std::string& strKey, bool bHaveDate, bool bDeliver) {
  EventSystemManager::Instance()->CompleteEvent(strKey, bHaveDate, bDeliver);
}

void GameServerLinks::SetCampaignStage(PacketChangeSet& changes, double dLimitStage, int32_t& nBefore,
                                       int32_t& nAfter) {
  nBefore = 0;
  nAfter = 0;
  auto* pStages = changes.Edit<StageInstanceManager>(ePacketBodyType::STAGE_UPDATE);
  StageInstanceData* pStage =
      pStages ? pStages->GetStageInstanceData(StageManager::Instance()->GetNormalStage()) : nullptr;
  if (!pStage) return;
  nBefore = pStage->CURRENT_STAGE();
  nAfter = nBefore;
  // Halves go to the even neighbour, as every rounding of the game does. Time away never moves
  // the campaign back, whatever an offline table gives.
  const double dReached = std::nearbyint(dLimitStage);
  // Written as a negated comparison so that a value that is not a number is turned away too. The
  // upper bound keeps the cast below within the range of int32_t.
  if (!(dReached > nBefore) || dReached > 2'000'000'000.0) return;
  pStage->CURRENT_STAGE(static_cast<int32_t>(dReached));
  pStage->MODIFIER(true);
  nAfter = pStage->CURRENT_STAGE();
}

bool GameServerLinks::GetWarpBonus(const BaseDataBase& user, stWarpBonus& bonus) const {
  return GetOfflineWarpBonus(user, bonus.m_nWarp, bonus.m_nCool);
}

stOffLineResult GameServerLinks::GetOffLineStage(const BaseDataBase& user, double dSeconds) const {
  return OffLineManager::Instance()->GetOffLineStage(&user, dSeconds);
}

// The secret shop counts the stages before ChangeShopData runs with the account level. The
// incubators are handled on their own, so a missing shop manager does not keep them from
// advancing.
void GameServerLinks::JumpStageValue(PacketChangeSet& changes, int32_t nStages) {
  if (auto* pShops = changes.Edit<SecretShopInstanceManager>(ePacketBodyType::SECRET_SHOP_UPDATE)) {
    pShops->JumpStageValue(nStages);
    pShops->ChangeShopData(changes.USER().GetAccountLevel());
  }
  if (auto* pIncubators = changes.Edit<PetIncubatorInstanceManager>(ePacketBodyType::PET_INCUBATOR_UPDATE))
    pIncubators->IncreaseStageValue(nStages);
}

int32_t GameServerLinks::GetOffLineCashCost() const {
  return OffLineManager::Instance()->GetDataInt(eOffLineDataType::CASH_COST);
}

std::string GameServerLinks::CommunityLoginToken() const { return UserDataGlobal::CommunityToken(); }

// Ownership of the links object passes to ServerLifecycleLinks.
void RegisterGameServerLinks() { ServerLifecycleLinks::Register(std::make_unique<GameServerLinks>()); }
