/*
 * Answers the stage, kill and run-statistics requests of a player by paying rewards and moving
 * progress records. Each handler pairs a Check, which reads the request into a plan and refuses it
 * with a result code, with an Apply, which does the paying and moving through the change set. A
 * clear, a jump and a set pay for the stage the record stands on and move the record afterwards,
 * so the order of those steps decides what is paid. Rewards are granted through ServerGrants and
 * listed separately in a JSON array that goes into the answer's extra body. Campaign, tower and
 * dungeon stages share this code and are told apart by episode and team kind. Gold from kills also
 * waits with the missions until the run's statistics collect it.
 */
#include "stage/StagePacketHandlers.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <mutex>
#include <string>

#include "buildings/PetIncubatorInstanceManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "data/CharacterInstanceManager.h"
#include "data/CharacterTemplateData.h"
#include "data/FactorTable.h"
#include "data/FormulaManager.h"
#include "data/InfoInstanceManager.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/RewardPackageManager.h"
#include "data/UserData.h"
#include "data/UserInstance.h"
#include "growth/RebirthFactory.h"
#include "growth/TeamInstanceData.h"
#include "growth/TeamInstanceManager.h"
#include "server/BaseDataBase.h"
#include "server/ServerDataSet.h"
#include "server/ServerGrants.h"
#include "server/VirtualServerBodyMaker.h"
#include "shop/SecretShopInstanceManager.h"
#include "social/RankingSystemManager.h"
#include "stage/GamePlayData.h"
#include "stage/StageInstanceManager.h"
#include "stage/StageManager.h"

namespace {

using Body = ePacketBodyType;

// Stat percentages are applied with the single-precision 0.01, widened.
constexpr double kPercentStep = static_cast<double>(0.01f);
constexpr int32_t kCampaignEpisode = 1;
constexpr int32_t kTowerEpisode = 6000;
// Team kinds split the stages into ranges: below 600 needs no stored team, 600 to 699 is the tower
// and 700 upwards is a dungeon. The range tests below rely on these two bounds staying in this
// order.
constexpr int32_t kTowerTeamKind = 600;
constexpr int32_t kDungeonTeamKind = 700;

// May answer null when no stat source is set. StatOf reads a null table as 0, so callers can pass
// the result on unchecked and simply get no bonus.
const FactorTable* LiveTeamStat() {
  const ITeamStatSource* pSource = UserData::TeamStats::Get();
  return pSource ? pSource->GetTeamStat(eTeamType::TEAM_1) : nullptr;
}
double StatOf(const FactorTable* pTable, eStatType eStat) { return pTable ? pTable->GetFactorData(eStat) : 0; }

// Half open: 600 and 699 belong to the tower, 700 already belongs to the dungeons.
bool IsTowerKind(int32_t nTeamKind) { return nTeamKind >= kTowerTeamKind && nTeamKind < kDungeonTeamKind; }

// A tower team's bonuses as its own preset gives them, whatever the campaign team wears now.
const FactorTable* TowerTeamStat(const BaseDataBase& user, const StageTemplateData& stageTemplate) {
  const ITeamStatSource* pSource = UserData::TeamStats::Get();
  const auto* pTeams = user.GetManager<TeamInstanceManager>();
  const TeamInstanceData* pTeam =
      pTeams ? pTeams->GetInstanceData(static_cast<eTeamInstanceType>(stageTemplate.TEAM_INSTANCE_TYPE())) : nullptr;
  // Without a source or a stored team the answer is null, which the later bonus lookups read as 0
  // per cent; the base counts are then paid unchanged.
  if (!pSource || !pTeam) return nullptr;
  return pSource->GetTeamStatSimulation(eTeamType::TEAM_1, pTeam->SELECT_EQUIP_INSTANCE_TYPE(), 5);
}

// Chooses the bonuses for a clear: a tower stage uses the preset stored with its own team, any
// other stage the team as it stands now.
const FactorTable* StageTeamStat(const BaseDataBase& user, const StageTemplateData& stageTemplate) {
  return IsTowerKind(stageTemplate.TEAM_INSTANCE_TYPE()) ? TowerTeamStat(user, stageTemplate) : LiveTeamStat();
}

// Returned by value so that a caller can keep it in a local and hand out its address while a
// package is drawn and paid.
std::vector<std::string> HaveCharacters(BaseDataBase& user) {
  auto* pCharacters = user.GetManager<CharacterInstanceManager>();
  return pCharacters ? pCharacters->GetHaveCharacterTemplateList() : std::vector<std::string>{};
}

// Only lists a reward for the answer and pays nothing. The grant is a separate call, so a changed
// count has to reach both or the client is shown something other than what was paid.
void AddEntry(const json::NodePtr& arrReward, eInstanceDataType eType, const std::string& strKey, double dCount) {
  arrReward->Add(ServerGrants::_ToRewardItemDictionary(eType, strKey, dCount));
}

// The stage's template and the player's progress record of it.
struct stStageTarget {
  // Neither pointer is owned here. Both are set once FindStage succeeds; after a refusal the
  // template may be set while the record is null.
  const StageTemplateData* m_pTemplate = nullptr;
  StageInstanceData* m_pRecord = nullptr;
};

// The template is looked up first because the record is found through it. An unknown stage and a
// known stage the player has no record of give the same refusal, so an Apply that follows a
// success can use both pointers without testing them.
ePacketResult FindStage(const stPacketRequest& request, stStageTarget& target) {
  target.m_pTemplate = StageManager::Instance()->GetStage(request.m_Data.GetInteger(Body::INT_DATA_1),
                                                          request.m_Data.GetInteger(Body::INT_DATA_2));
  if (!target.m_pTemplate) return ePacketResult::UNKNOWN_STAGE;
  const auto* pStages = request.m_User.GetManager<StageInstanceManager>();
  target.m_pRecord = pStages ? pStages->GetStageInstanceData(target.m_pTemplate) : nullptr;
  return target.m_pRecord ? ePacketResult::SUCCESS : ePacketResult::UNKNOWN_STAGE;
}

// A tower or dungeon stage fights with the stored team of its kind.
ePacketResult CheckStageTeam(const stPacketRequest& request, const StageTemplateData& stageTemplate) {
  // A kind of 600 or more is itself the key of the stored team: a stage of kind 650 needs the
  // player's team stored under 650.
  if (stageTemplate.TEAM_INSTANCE_TYPE() < kTowerTeamKind) return ePacketResult::SUCCESS;
  const auto* pTeams = request.m_User.GetManager<TeamInstanceManager>();
  const auto eKind = static_cast<eTeamInstanceType>(stageTemplate.TEAM_INSTANCE_TYPE());
  return pTeams && pTeams->GetInstanceData(eKind) ? ePacketResult::SUCCESS : ePacketResult::UNKNOWN_TEAM;
}

// The sections of a paying stage answer in a fixed order, the record flagged.
StageInstanceData& EditRecord(PacketChangeSet& changes, StageInstanceData& record,
                              std::initializer_list<Body> listSection) {
  // STAGE_UPDATE is opened before the listed sections, and those are opened in list order, whether
  // or not anything in them changes later. Reordering these calls would change the order fixed for
  // the answer.
  changes.Edit(Body::STAGE_UPDATE);
  changes.Touch(Body::STAGE_UPDATE, record);
  for (const Body eSection : listSection) changes.Edit(eSection);
  return record;
}
// Clear and jump order their sections differently: here INFO_UPDATE comes before the shops, in a
// jump after them. The lists are not interchangeable, even where they name the same sections. The
// array behind each list lives as long as the list object itself, so these namespace-scope lists
// can be passed by value.
const std::initializer_list<Body> kClearSections = {Body::MISSION_UPDATE,       Body::INFO_UPDATE,
                                                    Body::TOMB_UPDATE,          Body::SECRET_SHOP_UPDATE,
                                                    Body::PET_INCUBATOR_UPDATE, Body::ITEM_UPDATE};
const std::initializer_list<Body> kJumpSections = {Body::MISSION_UPDATE, Body::SECRET_SHOP_UPDATE, Body::INFO_UPDATE,
                                                   Body::PET_INCUBATOR_UPDATE, Body::ITEM_UPDATE};
// A set neither looks for a tomb nor advances shops and incubators, so it opens none of their
// sections.
const std::initializer_list<Body> kSetSections = {Body::MISSION_UPDATE, Body::INFO_UPDATE, Body::ITEM_UPDATE};

// The campaign's secret shops and incubators follow the stages cleared or jumped; a clear counts
// for the shops only while the clock can be trusted, a jump always.
void AdvanceShopsAndIncubators(PacketChangeSet& changes, int32_t nStages, bool bJump) {
  BaseDataBase& user = changes.USER();
  // When a clear is skipped here, the shop data is not refreshed either. The incubators below sit
  // outside this test and advance in both cases.
  if (bJump || VornaTimeManager::Instance()->IsValidTime()) {
    if (auto* pShops = changes.Edit<SecretShopInstanceManager>(Body::SECRET_SHOP_UPDATE)) {
      // Only the jump passes its count to the shops; a clear steps them by the call without a
      // count, so nStages reaches just the incubators then.
      if (bJump) {
        pShops->JumpStageValue(nStages);
      } else {
        pShops->IncreaseStageValue();
      }
      pShops->ChangeShopData(user.GetAccountLevel());
    }
  }
  if (auto* pIncubators = changes.Edit<PetIncubatorInstanceManager>(Body::PET_INCUBATOR_UPDATE))
    pIncubators->IncreaseStageValue(nStages);
}

void SetInfo(PacketChangeSet& changes, eInfoDataType eInfo, double dValue) {
  // Does nothing when the change set yields no info manager, so callers need no test of their own.
  if (auto* pInfo = changes.Edit<InfoInstanceManager>(Body::INFO_UPDATE)) pInfo->SetInstanceDataValue(eInfo, dValue);
}

// The unrefined stones a cleared stage pays, raised by the team's stone bonus.
double ClearStones(int32_t nStage, const FactorTable* pTeamStat) {
  // A count of zero or less is handed back as it is, and callers pay only what is above 0.
  double dStones = RebirthFactory::Instance()->GetCurrentStageRebirthCount(nStage);
  if (dStones <= 0) return dStones;
  const double dBonus = StatOf(pTeamStat, eStatType::CONTENT_BATTLE_REBIRTH_STONE_PER);
  // The bonus is a percentage of the base, rounded up to whole stones: 10 stones with a bonus of
  // 25 come to just under 12.5 and pay 13. The widened 0.01f lies slightly below 0.01, so 100
  // stones with a bonus of 10 come to just under 110 and the rounding gives 110, not 111. Without
  // a bonus the base is not rounded.
  return dBonus > 0 ? std::ceil(dStones + dStones * dBonus * kPercentStep) : dStones;
}

// A stage-complete package that pays at the stage: its item and count.
bool StagePackageCount(const std::string& strKey, int32_t nStage, const RewardPackageTemplate*& pPackage,
                       double& dCount) {
  // The package pointer is written even when the answer is false, and the count may be too.
  // Callers may use either of them only after a true.
  pPackage = strKey.empty() ? nullptr : RewardPackageManager::Instance()->GetPackageTemplate(strKey);
  if (!pPackage || pPackage->PACKAGE_TYPE() != eRewardPackageType::STAGE_COMPLETE_REWARD ||
      pPackage->ITEM_TKEY().empty()) {
    return false;
  }
  // The count depends on the stage, so a valid package can still pay nothing at a given stage; it
  // is then skipped like an unknown one.
  dCount = pPackage->GetItemCount(nStage);
  return dCount > 0;
}

// A tower stage's package: soul and bone counts grow with the team's bonuses, and a random item
// opens its own package instead of being paid. True when the item itself is still to be paid.
bool TowerAdjust(ServerGrants& grants, BaseDataBase& user, const BaseItemTemplate* pItem, const FactorTable* pTeamStat,
                 double& dCount, const json::NodePtr& arrReward) {
  // With no template there is no type to adjust by, so the caller pays the item under its key with
  // the count unchanged.
  if (!pItem) return true;
  switch (pItem->ITEM_TYPE()) {
    case eItemType::ITEM_TYPE_SOUL_OF_DEATH:
      // Changes the caller's count in place, so the payment and the listed entry both carry the
      // raised number. A count of 200 with a bonus of 50 becomes about 300; unlike the stones of a
      // clear it is not rounded here.
      dCount += dCount * StatOf(pTeamStat, eStatType::CONTENT_WRAITH_SOUL_OF_DEATH_PER) * kPercentStep;
      return true;
    case eItemType::ITEM_TYPE_BONE_PIECE:
      dCount += dCount * StatOf(pTeamStat, eStatType::CONTENT_WRAITH_BONE_PER) * kPercentStep;
      return true;
    case eItemType::ITEM_TYPE_RANDOM_ITEM: {
      ItemPackageTemplate* pBox = RewardPackageManager::Instance()->GetItemPackageTemplate(pItem->PACKAGE_NAME());
      // Without a package to open, the random item itself is paid as an ordinary item.
      if (!pBox) return true;
      const std::vector<std::string> listHave = HaveCharacters(user);
      bool bOpened = false;
      for (const stItemPackageInstance& drawn : pBox->GetPackageInstance(1, user.GetAccountLevel(), &listHave, 1)) {
        // Only tomb and item draws are handled. Entries are listed under their own data type, so a
        // tomb is not shown as an item.
        if (drawn.ITEM_PACKAGE_TYPE == eItemPackageType::E_ITEM_PACKAGE_TOMB) {
          grants._CalcTombPackage(drawn, nullptr, true, true);
          AddEntry(arrReward, eInstanceDataType::TOMB_DATA, drawn.DATA_KEY(), drawn.COUNT());
          bOpened = true;
        } else if (drawn.ITEM_PACKAGE_TYPE == eItemPackageType::E_ITEM_PACKAGE_ITEM) {
          grants._CalcItemPackage(drawn, nullptr, &listHave, true, true);
          AddEntry(arrReward, eInstanceDataType::ITEM_DATA, drawn.DATA_KEY(), drawn.COUNT());
          bOpened = true;
        }
      }
      // False tells the caller that the contents were handled here and that the box must not be
      // paid or listed as well. If the draw held neither a tomb nor an item, the answer is true
      // and the box itself is paid.
      return !bOpened;
    }
    default:
      return true;
  }
}

// The item package drawn once and paid entry by entry, each listed.
void PayDrawnPackage(ServerGrants& grants, BaseDataBase& user, const std::string& strPackage,
                     const std::string& strReason, const json::NodePtr& arrReward) {
  // An empty name is not looked up and, like an unknown package, ends without a reward.
  ItemPackageTemplate* pPackage =
      strPackage.empty() ? nullptr : RewardPackageManager::Instance()->GetItemPackageTemplate(strPackage);
  if (!pPackage) return;
  const std::vector<std::string> listHave = HaveCharacters(user);
  for (const stItemPackageInstance& drawn : pPackage->GetPackageInstance(1, user.GetAccountLevel(), &listHave, 1)) {
    // An entry is listed only when the grant reports success, so a refused one does not show up in
    // the answer.
    if (grants._IncreaseItemCount(drawn.DATA_KEY(), drawn.COUNT(), strReason))
      AddEntry(arrReward, eInstanceDataType::ITEM_DATA, drawn.DATA_KEY(), drawn.COUNT());
  }
}

void PayCampaignStonesAndChest(ServerGrants& grants, BaseDataBase& user, int32_t nStage, const FactorTable* pTeamStat,
                               const json::NodePtr& arrReward) {
  const double dStones = ClearStones(nStage, pTeamStat);
  if (dStones > 0) {
    grants._IncreaseItemCount(eItemType::ITEM_TYPE_UNREFIEND_REBIRTH, dStones);
    // The stones are paid by item type, but an entry needs a key, so the template is fetched just
    // to list them.
    if (const BaseItemTemplate* pStone =
            ItemTemplateManager::Instance()->GetItemTemplate(eItemType::ITEM_TYPE_UNREFIEND_REBIRTH)) {
      AddEntry(arrReward, eInstanceDataType::ITEM_DATA, pStone->KEY(), dStones);
    }
  }
  const ChestPublicInfo& chest = ItemTemplateManager::Instance()->CHEST_PUBLIC_INFO();
  const int64_t lMultiple = chest.MULTIPLE();
  // A multiple of 0 leaves the stage itself as the remainder, so no stage from 1 up qualifies.
  const int64_t lRemainder = lMultiple == 0 ? nStage : nStage % lMultiple;
  // With a multiple of 10, stage 30 leaves 0 and goes on to the roll, while stage 34 leaves 4 and
  // stops here. Testing for 0 first is needed because a remainder by zero is undefined.
  if (lRemainder != 0) return;
  // The chest is found when its chance is at least the roll: a chance of 30 passes on a roll of 30
  // and fails on 31.
  if (chest.CHEST_FIND_CHANCE_PER() < VornaGlobal::IntRandom(0, 100)) return;
  PayDrawnPackage(grants, user, chest.PACKAGE_NAME(), "", arrReward);
}

// At most one tomb, found by the stage's own find key at the stage being cleared.
void FindTomb(PacketChangeSet& changes, const StageTemplateData& stageTemplate, int32_t nStage,
              const json::NodePtr& arrReward) {
  IGrantContent* pContent = GrantContent::Get();
  BaseDataBase& user = changes.USER();
  // The cheap reasons to stop come first: a stage without a find key, no content source, or no
  // room left for another tomb.
  if (stageTemplate.FIND_TOMB_TKEY().empty() || !pContent || pContent->GetTombRestCount(user) <= 0) return;
  const int32_t nAccountLevel = user.GetAccountLevel();
  const int32_t nGroup = pContent->GetStageFindTombGroup(stageTemplate.FIND_TOMB_TKEY(), nAccountLevel, nStage);
  // Group 0 means that no tomb is found at this stage.
  if (nGroup == 0) return;
  const std::string strTomb = pContent->DrawTombOfGroup(nAccountLevel, nGroup);
  int32_t nRankGroup = 0;
  // The rank group is resolved before the tomb is added, because the missions below count by it.
  // Were it looked up afterwards, a tomb without a rank group would already belong to the player
  // when the lookup failed.
  if (strTomb.empty() || !pContent->GetTombRankGroup(strTomb, nRankGroup)) return;
  // A tomb that could not be added moves no mission and is not listed.
  if (!pContent->AddTomb(changes, strTomb, nAccountLevel)) return;
  if (IGrantMissionProgress* pMissions = GrantMissionProgress::Get()) {
    pMissions->ApplyTombGet(changes, nRankGroup, 1);
    pMissions->ApplyTombGetTotal(changes, 1);
  }
  AddEntry(arrReward, eInstanceDataType::TOMB_DATA, strTomb, 1);
}

// The best score to write: the cached own row's, raised to the reached score when that is higher
// (the cache follows); the reached score when no own row of the season is held.
double BestRankingScore(eRankingType eType, int32_t nSeason, double dReached) {
  IRankingSystemData* pCache = RankingSystemManager::Instance()->GetRankingSystemData(eType);
  if (!pCache) return dReached;
  // Held until the function returns, so that testing the row, comparing the score and raising the
  // cache are one step for other threads that take this lock.
  std::lock_guard<std::mutex> lock(pCache->LOCK());
  double dBest = 0;
  if (!pCache->ValidMyRankingData(nSeason)) return dReached;
  pCache->GetMyRankingScore(nSeason, dBest);
  // With 120 cached and 115 reached, 120 is written again and the cache stays. With 130 reached,
  // the cache is raised to 130 and 130 is written. A lower result therefore does not replace a
  // better row that is held here.
  if (dBest < dReached) {
    pCache->RefreshMyRankingData(nSeason, dReached);
    dBest = dReached;
  }
  return dBest;
}

// The stage board, and the tower's once the player has climbed it. A player whose account another
// device has taken over is paid but writes no row.
void WriteLeaderboards(PacketChangeSet& changes, const StageInstanceData& record) {
  BaseDataBase& user = changes.USER();
  const UserInstance& account = user.USER_INSTANCE();
  // Account level and portrait travel with the score as one JSON text, the same for both boards.
  json::NodePtr dicData = json::Node::MakeObject();
  dicData->Set("LEVEL", json::Node::MakeInt(user.GetAccountLevel()));
  dicData->Set("PORTRAIT", json::Node::MakeString(account.SELECT_PORTRAIT_TKEY()));
  const std::string strData = dicData->ToString();
  const std::string strUserID = std::to_string(account.USER_ID());
  RankingSystemManager* pRanking = RankingSystemManager::Instance();

  // The week's board holds the campaign stage: a tower clear writes the campaign's, not its floor.
  const auto* pInfos = user.GetManager<InfoInstanceManager>();
  // Holds for a campaign record, which is already on its new stage. For any other episode the next
  // lines replace it with the stored highest campaign stage, or with 0 when there is no info
  // manager.
  double dReached = record.CURRENT_STAGE();
  if (record.TEMPLATE_DATA()->EPISODE_ID() != kCampaignEpisode)
    dReached = pInfos ? pInfos->GetInstanceDataValue(eInfoDataType::INFO_MAX_STAGE) : 0;
  const double dStage = BestRankingScore(eRankingType::MAX_STAGE, VornaGlobal::GetVornaSeason(), dReached);
  // The row changes with every clear: it goes with the next save's transaction, not one of its own.
  if (!user.DUPLICATE_LOGIN()) {
    // The write runs later, when this function's locals are gone, so the lambda holds its own
    // copies of the texts and the score. Capturing by reference would leave it reading dead
    // variables.
    user.WriteWithNextSave([strUserID, strNickName = account.NICK_NAME(), dStage, strData] {
      RankingSystemManager::Instance()->SendStageRanking(strUserID, strNickName, dStage, strData);
    });
  }

  const auto* pStages = user.GetManager<StageInstanceManager>();
  const StageInstanceData* pTower = pStages ? pStages->GetStageInstanceData(kTowerEpisode, 1) : nullptr;
  // No tower record means the player has not entered the tower, so its info value and its board
  // are left alone.
  if (!pTower) return;
  // The record stands on the floor to fight next, so the highest cleared floor is one below it: a
  // record at 13 means floor 12 is done.
  const double dFloor = pTower->CURRENT_STAGE() - 1;
  SetInfo(changes, eInfoDataType::INFO_MAX_WRAITH_TOWER, dFloor);
  // The tower board uses one fixed season constant, where the stage board asks for the current
  // season.
  const double dBest =
      BestRankingScore(eRankingType::MAX_WRAITH_TOWER, RankingSystemManager::WRAITH_TOWER_SEASON, dFloor);
  if (!user.DUPLICATE_LOGIN()) pRanking->SendWraithTowerRanking(strUserID, account.NICK_NAME(), dBest, strData);
}

// The clear rule: stones and chest of a campaign stage, a tomb, the stage's packages, the advance
// and the campaign's highest stage. Answers the reward entries.
json::NodePtr StageClearReward(PacketChangeSet& changes, StageInstanceData& record, const FactorTable* pTeamStat) {
  // Everything is paid for the stage the record stands on at entry, and only then does the record
  // advance. The caller must have opened the sections beforehand and must count a completed act
  // itself.
  const StageTemplateData& stageTemplate = *record.TEMPLATE_DATA();
  BaseDataBase& user = changes.USER();
  ServerGrants grants(changes);
  json::NodePtr arrReward = json::Node::MakeArray();
  // Taken before the advance, so that stones, tomb and packages are all worked out for the stage
  // just cleared and not for the next one.
  const int32_t nStage = record.CURRENT_STAGE();
  const bool bCampaign = stageTemplate.EPISODE_ID() == kCampaignEpisode;
  if (bCampaign) PayCampaignStonesAndChest(grants, user, nStage, pTeamStat, arrReward);
  FindTomb(changes, stageTemplate, nStage, arrReward);

  const int32_t nTeamKind = stageTemplate.TEAM_INSTANCE_TYPE();
  // A copy on purpose: the floor reward is appended below, and the template's own list must not
  // grow with it.
  std::vector<std::string> listKey = stageTemplate.ARR_REWARD_PACKAGE();
  // Every few floors the tower adds its floor reward.
  if (IGrantContent* pContent = GrantContent::Get()) {
    const std::string strFloorReward = pContent->GetWraithTowerRewardKey(stageTemplate, nStage);
    if (!strFloorReward.empty()) listKey.push_back(strFloorReward);
  }
  const std::string strReason = "Stage " + std::to_string(stageTemplate.EPISODE_ID()) + ", " +
                                std::to_string(stageTemplate.ACT_ID()) + ": STAGE_COMPLETE_REWARD";
  // A dungeon whose package pays leaves from inside this loop, so the advance, the info values and
  // the leaderboards after it are skipped. The entries gathered until then, such as a found tomb,
  // are still answered.
  for (const std::string& strKey : listKey) {
    const RewardPackageTemplate* pPackage = nullptr;
    double dCount = 0;
    if (!StagePackageCount(strKey, nStage, pPackage, dCount)) continue;
    // A dungeon's packages are paid by its own clear; its first positive package ends the rule
    // with the stage where it is.
    if (nTeamKind >= kDungeonTeamKind) return arrReward;
    const BaseItemTemplate* pItem = ItemTemplateManager::Instance()->GetItemTemplate(pPackage->ITEM_TKEY());
    // Skips the payment when a random item was opened in its place. In the other cases dCount may
    // have been raised here, and both calls below use the raised value.
    if (IsTowerKind(nTeamKind) && !TowerAdjust(grants, user, pItem, pTeamStat, dCount, arrReward)) continue;
    grants._IncreaseItemCount(pPackage->ITEM_TKEY(), dCount, strReason);
    AddEntry(arrReward, eInstanceDataType::ITEM_DATA, pPackage->ITEM_TKEY(), dCount);
  }

  // Moves the record only after all packages are paid. The info value and the leaderboards below
  // read CURRENT_STAGE again and so see the stage now reached.
  record.IncreaseStageValue(1);
  if (bCampaign) {
    AdvanceShopsAndIncubators(changes, 1, false);
    SetInfo(changes, eInfoDataType::INFO_MAX_STAGE, record.CURRENT_STAGE());
  }
  // Comes last because it reads the advanced record, and for a tower clear the stored campaign
  // stage as well.
  WriteLeaderboards(changes, record);
  return arrReward;
}

// ---- STAGE_START ----
struct stStageStart {
  struct stPlan {
    int32_t m_nEpisode = 0;
    int32_t m_nAct = 0;
    StageInstanceData* m_pRecord = nullptr;
    const StageTemplateData* m_pTemplate = nullptr;
  };
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    plan.m_nEpisode = request.m_Data.GetInteger(Body::INT_DATA_1);
    plan.m_nAct = request.m_Data.GetInteger(Body::INT_DATA_2);
    plan.m_pTemplate = StageManager::Instance()->GetStage(plan.m_nEpisode, plan.m_nAct);
    const auto* pStages = request.m_User.GetManager<StageInstanceManager>();
    if (!plan.m_pTemplate || !pStages) return ePacketResult::UNKNOWN_STAGE;
    // A missing record is no refusal here, unlike in FindStage: a stage started for the first time
    // has none, and Apply creates it.
    plan.m_pRecord = pStages->GetStageInstanceData(plan.m_pTemplate);
    const std::string& strCost = plan.m_pTemplate->JOIN_COST_ITEM_TKEY();
    // The same condition guards the payment in Apply. Keep the two alike, or a cost could be taken
    // that was not checked. An empty key or a count below 1 means free entry.
    if (!strCost.empty() && plan.m_pTemplate->JOIN_COST_ITEM_COUNT() >= 1) {
      const auto* pItems = request.m_User.GetManager<ItemInstanceManager>();
      // Holding exactly the cost is enough: with a cost of 3, a stock of 3 passes and a stock of 2
      // is refused.
      if (!pItems || pItems->GetItemCount(strCost) < plan.m_pTemplate->JOIN_COST_ITEM_COUNT())
        return ePacketResult::NOT_ENOUGH_ITEM;
    }
    return ePacketResult::SUCCESS;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    auto* pStages = changes.Edit<StageInstanceManager>(Body::STAGE_UPDATE);
    changes.Edit(Body::ITEM_UPDATE);
    const StageInstanceData* pRecord = plan.m_pRecord;
    // The first start of a stage creates its record through the editable manager; later starts
    // reuse the one found by Check.
    if (!pRecord && pStages) pRecord = pStages->AddStageInstanceData(plan.m_nEpisode, plan.m_nAct);
    if (pRecord) {
      // Called for whatever episode is started, not just the tower; the episode goes along as an
      // argument so that the callee can decide.
      if (IGrantContent* pContent = GrantContent::Get())
        pContent->MakeWraithTowerRecord(changes, plan.m_nEpisode, pRecord->CURRENT_STAGE());
    }
    const std::string& strCost = plan.m_pTemplate->JOIN_COST_ITEM_TKEY();
    if (!strCost.empty() && plan.m_pTemplate->JOIN_COST_ITEM_COUNT() >= 1) {
      // Taken at the start of the stage, so neither STAGE_END nor STAGE_FAILED deals with the
      // entry cost.
      ServerGrants(changes)._DecreaseItemCount(strCost, plan.m_pTemplate->JOIN_COST_ITEM_COUNT(),
                                               GetPacketMessageTypeName(request.m_eType) + " Join Cost: " + strCost);
    }
  }
};

// ---- STAGE_END ----
struct stStageEnd {
  struct stPlan {
    stStageTarget m_Target;
  };
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    const ePacketResult eResult = FindStage(request, plan.m_Target);
    if (!IsPacketSuccess(eResult)) return eResult;
    // Checked before the clear count moves: a refused clear leaves the record as it was.
    return CheckStageTeam(request, *plan.m_Target.m_pTemplate);
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    (void)request;
    StageInstanceData& record = EditRecord(changes, *plan.m_Target.m_pRecord, kClearSections);
    json::NodePtr dicAnswer = json::Node::MakeObject();
    // IS_MAX is read before the reward step advances the record; read later, it would judge the
    // stage moved to and not the one cleared. The tower counts each cleared floor as a completion,
    // the other episodes only a clear at the maximum.
    if (record.IS_MAX() || plan.m_Target.m_pTemplate->EPISODE_ID() == kTowerEpisode) {
      record.CLEAR_COUNT(record.CLEAR_COUNT() + 1);
      dicAnswer->Set("COMPLETE", json::Node::MakeInt(1));
    }
    const json::NodePtr arrReward =
        StageClearReward(changes, record, StageTeamStat(changes.USER(), *plan.m_Target.m_pTemplate));
    // Read after the advance, so the answer names the stage the record now stands on. A jump or a
    // set answers under the same key with the stage it paid for.
    dicAnswer->Set("CLEAR_STAGE", json::Node::MakeInt(record.CURRENT_STAGE()));
    VirtualServerBodyMaker::SetArrayData1(changes.EXTRA(), arrReward);
    VirtualServerBodyMaker::SetDictionaryData1(changes.EXTRA(), dicAnswer);
  }
};

// ---- STAGE_FAILED ----
struct stStageFailed {
  struct stPlan {
    stStageTarget m_Target;
  };
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    const ePacketResult eResult = FindStage(request, plan.m_Target);
    if (!IsPacketSuccess(eResult)) return eResult;
    const StageTemplateData& stageTemplate = *plan.m_Target.m_pTemplate;
    // Only a failed tower run pays, and its pay depends on the stored team's bonuses. A failed
    // dungeon run pays nothing, so it is not refused for a missing team.
    return IsTowerKind(stageTemplate.TEAM_INSTANCE_TYPE()) ? CheckStageTeam(request, stageTemplate)
                                                           : ePacketResult::SUCCESS;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    (void)request;
    StageInstanceData& record = *plan.m_Target.m_pRecord;
    const StageTemplateData& stageTemplate = *plan.m_Target.m_pTemplate;
    changes.Edit(Body::STAGE_UPDATE);
    json::NodePtr dicAnswer = json::Node::MakeObject();
    // Left null unless the tower branch fills it, so that other failures send no reward array. A
    // failure below kind 600 answers just an empty dictionary and leaves the record alone.
    json::NodePtr arrReward;
    if (stageTemplate.TEAM_INSTANCE_TYPE() >= kDungeonTeamKind) {
      changes.Touch(Body::STAGE_UPDATE, record);
      // The value returned by the decrease goes into the answer before the record is reset on the
      // next line. Swapping the two would report a stage worked out from the reset record.
      dicAnswer->Set("DAILY_DUNGEON_FAILED_STAGE", json::Node::MakeInt(record.DecreaseStageValue()));
      record.InitStageValue();
    } else if (IsTowerKind(stageTemplate.TEAM_INSTANCE_TYPE())) {
      // Pays from the template's list of failure packages at the floor that was lost. The record
      // does not move, so the same floor stays next.
      arrReward = _NotRecordRankingStageReward(changes, record.CURRENT_STAGE(), stageTemplate, false, false,
                                               eNotRecordRankingStageRewardType::WRAITH_TOWER_FAILED,
                                               TowerTeamStat(changes.USER(), stageTemplate));
      dicAnswer->Set("WRAITH_TOWER_FAILED_STAGE", json::Node::MakeInt(record.CURRENT_STAGE()));
    }
    if (arrReward) VirtualServerBodyMaker::SetArrayData1(changes.EXTRA(), arrReward);
    VirtualServerBodyMaker::SetDictionaryData1(changes.EXTRA(), dicAnswer);
  }
};

// ---- STAGE_JUMP and STAGE_SET ----
// Both pay one stage's stones (unlisted), the first item at the act's last stage and the stage's
// packages, then move the record.
void PayOneStage(PacketChangeSet& changes, StageInstanceData& record, bool bSet, const json::NodePtr& arrReward,
                 const json::NodePtr& dicAnswer) {
  const StageTemplateData& stageTemplate = *record.TEMPLATE_DATA();
  ServerGrants grants(changes);
  const int32_t nStage = record.CURRENT_STAGE();
  const std::string strEpisode = std::to_string(stageTemplate.EPISODE_ID());
  const std::string strAct = std::to_string(stageTemplate.ACT_ID());
  // Uses the bonuses of the team as it stands now, with no regard to the stage's team kind.
  const double dStones = ClearStones(nStage, LiveTeamStat());
  if (dStones > 0) grants._IncreaseItemCount(eItemType::ITEM_TYPE_UNREFIEND_REBIRTH, dStones);

  if (record.IS_MAX()) {
    // Read before the count is raised. At the act's last stage a count of 0 pays the first item
    // and becomes 1, so the next time the count still rises but the item is not paid again.
    const bool bFirst = record.CLEAR_COUNT() == 0;
    record.CLEAR_COUNT(record.CLEAR_COUNT() + 1);
    dicAnswer->Set("COMPLETE", json::Node::MakeInt(1));
    if (bFirst && !stageTemplate.FIRST_ITEM_TKEY().empty() && stageTemplate.FIRST_ITEM_COUNT() > 0) {
      const std::string strReason = bSet ? "Stage[" + strEpisode + " / " + strAct + "] First Reward"
                                         : "StageJump_" + strEpisode + ", " + strAct + ": First Reward";
      grants._IncreaseItemCount(stageTemplate.FIRST_ITEM_TKEY(), stageTemplate.FIRST_ITEM_COUNT(), strReason);
      AddEntry(arrReward, eInstanceDataType::ITEM_DATA, stageTemplate.FIRST_ITEM_TKEY(),
               stageTemplate.FIRST_ITEM_COUNT());
    }
  }

  for (const std::string& strKey : stageTemplate.ARR_REWARD_PACKAGE()) {
    const RewardPackageTemplate* pPackage = nullptr;
    double dCount = 0;
    if (!StagePackageCount(strKey, nStage, pPackage, dCount)) continue;
    const BaseItemTemplate* pItem = ItemTemplateManager::Instance()->GetItemTemplate(pPackage->ITEM_TKEY());
    // A set lists guild experience without paying it: the guild's own clears pay that.
    const bool bGuildExp = bSet && pItem && pItem->ITEM_TYPE() == eItemType::ITEM_TYPE_GUILD_EXP;
    // Skips only the grant; the entry below is listed in either case.
    if (!bGuildExp) {
      const std::string strReason = bSet ? "Stage[" + strEpisode + " / " + strAct +
                                               "] STAGE_COMPLETE_REWARD - Current Stage: " + std::to_string(nStage)
                                         : "Stage " + strEpisode + ", " + strAct + ": STAGE_COMPLETE_REWARD";
      grants._IncreaseItemCount(pPackage->ITEM_TKEY(), dCount, strReason);
    }
    AddEntry(arrReward, eInstanceDataType::ITEM_DATA, pPackage->ITEM_TKEY(), dCount);
  }
  // Uses the stage saved at the top, which is the one paid for, as the record has yet to move.
  dicAnswer->Set("CLEAR_STAGE", json::Node::MakeInt(nStage));
}

struct stStageJump {
  struct stPlan {
    stStageTarget m_Target;
    int32_t m_nCount = 0;
  };
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    const ePacketResult eResult = FindStage(request, plan.m_Target);
    if (!IsPacketSuccess(eResult)) return eResult;
    // The number of stages to move on. It does not multiply the pay: a jump of 50 still pays for
    // one stage.
    plan.m_nCount = request.m_Data.GetInteger(Body::INT_DATA_3);
    // A jump of none or backwards would pay a stage without moving on.
    return plan.m_nCount >= 1 ? ePacketResult::SUCCESS : ePacketResult::NOT_ENOUGH_COUNT;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    (void)request;
    StageInstanceData& record = EditRecord(changes, *plan.m_Target.m_pRecord, kJumpSections);
    json::NodePtr arrReward = json::Node::MakeArray();
    json::NodePtr dicAnswer = json::Node::MakeObject();
    // Has to come before the increase, because it pays for whatever stage the record stands on.
    PayOneStage(changes, record, false, arrReward, dicAnswer);
    record.IncreaseStageValue(plan.m_nCount);
    // The whole jump counts, also the part the act's last stage cut off.
    AdvanceShopsAndIncubators(changes, plan.m_nCount, true);
    // Reads the record after the move, so the stored value is the stage really reached, even when
    // the act's end cut the jump short.
    SetInfo(changes, eInfoDataType::INFO_MAX_STAGE, record.CURRENT_STAGE());
    VirtualServerBodyMaker::SetArrayData1(changes.EXTRA(), arrReward);
    VirtualServerBodyMaker::SetDictionaryData1(changes.EXTRA(), dicAnswer);
  }
};

struct stStageSet {
  struct stPlan {
    stStageTarget m_Target;
    int32_t m_nStage = 0;
  };
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    const ePacketResult eResult = FindStage(request, plan.m_Target);
    if (!IsPacketSuccess(eResult)) return eResult;
    // std::clamp needs a lower bound that is not above the upper one, which the inner std::max
    // ensures for an act whose maximum is below its minimum. For an act from 101 to 200, a request
    // for 250 gives 200 and one for 50 gives 101; with a maximum of 0 the result would be 101 for
    // any request.
    const StageTemplateData& stageTemplate = *plan.m_Target.m_pTemplate;
    // Kept inside the act: below its first stage no row of the act would apply.
    plan.m_nStage = std::clamp(request.m_Data.GetInteger(Body::INT_DATA_3), stageTemplate.STAGE_LEVEL_MIN(),
                               std::max(stageTemplate.STAGE_LEVEL_MIN(), stageTemplate.STAGE_LEVEL_MAX()));
    return ePacketResult::SUCCESS;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    (void)request;
    StageInstanceData& record = EditRecord(changes, *plan.m_Target.m_pRecord, kSetSections);
    json::NodePtr arrReward = json::Node::MakeArray();
    json::NodePtr dicAnswer = json::Node::MakeObject();
    // Pays for the stage being left, not for the one being set, so it has to run before
    // SetStageValue.
    PayOneStage(changes, record, true, arrReward, dicAnswer);
    // The target is absolute and may lie below the current stage, as Check limits it only to the
    // act's range.
    record.SetStageValue(plan.m_nStage);
    SetInfo(changes, eInfoDataType::INFO_MAX_STAGE, record.CURRENT_STAGE());
    VirtualServerBodyMaker::SetArrayData1(changes.EXTRA(), arrReward);
    VirtualServerBodyMaker::SetDictionaryData1(changes.EXTRA(), dicAnswer);
  }
};

// ---- MONSTER_KILL ----
// A killed monster's drop: a bone mimic opens the chest table's bone package, a stone mimic pays
// unrefined stones by its formula, any other monster its gold.
struct stMonsterKill {
  struct stPlan {
    const CharacterTemplateData* m_pMonster = nullptr;
    stStageTarget m_Target;
    bool m_bEventDrop = false;
  };
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    plan.m_pMonster = CharacterInstanceData::FindTemplate(request.m_Data.GetString(Body::STRING_DATA_1));
    if (!plan.m_pMonster) return ePacketResult::UNKNOWN_CHARACTER;
    // The client sets the flag when the monster carried the drop event.
    plan.m_bEventDrop = request.m_Data.GetInteger(Body::INT_DATA_3) > 0;
    // The drop formulas need the stage template, and the gold formula also needs the record's
    // current stage, so a kill without a known stage is refused.
    return FindStage(request, plan.m_Target);
  }
  // The current drop event's item, when it pays one.
  static void PayEventDrop(ServerGrants& grants, const json::NodePtr& arrReward) {
    const IGrantDropEvent* pEvents = GrantDropEvent::Get();
    stDropEvent dropEvent;
    if (!pEvents || !pEvents->GetCurrentDropEvent(dropEvent)) return;
    // Written as a negated comparison so that a count which is not a number is refused too;
    // testing for zero or less would let it through.
    if (dropEvent.REWARD_TKEY.empty() || !(dropEvent.REWARD_COUNT > 0) ||
        dropEvent.REWARD_TYPE != ePostRewardType::ITEM) {
      return;
    }
    if (grants._IncreaseItemCount(dropEvent.REWARD_TKEY, dropEvent.REWARD_COUNT,
                                  "MonsterKill[" + dropEvent.EVENT_TARGET + "]")) {
      AddEntry(arrReward, eInstanceDataType::ITEM_DATA, dropEvent.REWARD_TKEY, dropEvent.REWARD_COUNT);
    }
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    (void)request;
    changes.Edit(Body::ITEM_UPDATE);
    BaseDataBase& user = changes.USER();
    ServerGrants grants(changes);
    json::NodePtr arrReward = json::Node::MakeArray();
    const eCharacterType eType = plan.m_pMonster->CHARACTER_TYPE();
    const std::string strReason = "MonsterKill[" + std::to_string(static_cast<int32_t>(eType)) + "]";
    // Filled in by the formula calls below; its value is used only when they answer true.
    stFormulaReturnValue value;
    if (eType == eCharacterType::MON_BONE_MIMIC) {
      PayDrawnPackage(grants, user, ItemTemplateManager::Instance()->CHEST_PUBLIC_INFO().BONE_PACKAGE_NAME(), strReason,
                      arrReward);
    } else if (eType == eCharacterType::MON_REBIRTH_STONE_UNREFINED_MIMIC) {
      const BaseItemTemplate* pStone =
          ItemTemplateManager::Instance()->GetItemTemplate(eItemType::ITEM_TYPE_UNREFIEND_REBIRTH);
      if (pStone && FormulaManager::Instance()->GetMimicUnrefinedStone(
                        value, plan.m_pMonster, plan.m_Target.m_pTemplate, user.GetAccountLevel())) {
        // Rounded up to whole stones, so a formula value of 2.1 pays 3.
        const double dStones = std::ceil(value.VALUE);
        if (grants._IncreaseItemCount(pStone->KEY(), dStones, strReason))
          AddEntry(arrReward, eInstanceDataType::ITEM_DATA, pStone->KEY(), dStones);
      }
    } else if (FormulaManager::Instance()->GetMonsterGold(value, plan.m_pMonster, plan.m_Target.m_pTemplate,
                                                          plan.m_Target.m_pRecord->CURRENT_STAGE())) {
      // Gold is paid as the formula gives it, without rounding, and is not listed in the reward
      // array.
      grants._IncreaseItemCount(eItemType::ITEM_TYPE_GOLD, value.VALUE);
      // Counted once more when the run's statistics arrive: mission targets are tuned on that.
      if (IGrantMissionProgress* pMissions = GrantMissionProgress::Get())
        pMissions->AddGoldMission(changes, value.VALUE);
    }
    // Paid on top of the monster's own drop, whichever branch above ran, and listed after it.
    if (plan.m_bEventDrop) PayEventDrop(grants, arrReward);
    VirtualServerBodyMaker::SetArrayData1(changes.EXTRA(), arrReward);
  }
};

// ---- PLAY_DATA ----
// The run's statistics count skill uses, kills and play time for the missions and the player's
// totals, and hand over the monster gold waiting since the kills. A text that does not read counts
// nothing and still succeeds.
struct stPlayData {
  // One play step per minute of play, however the runs split it; the rest beyond it is dropped.
  static constexpr int64_t kPlayStepTicks = 600'000'000;
  struct stPlan {
    GamePlayData m_PlayData;
  };
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    // The result of Parse is not tested here, and Apply works with whatever counts the parsed data
    // holds.
    plan.m_PlayData.Parse(request.m_Data.GetString(Body::STRING_DATA_1));
    return ePacketResult::SUCCESS;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    (void)request;
    changes.Edit(Body::MISSION_UPDATE);
    auto* pInfo = changes.Edit<InfoInstanceManager>(Body::INFO_UPDATE);
    IGrantMissionProgress* pMissions = GrantMissionProgress::Get();
    const GamePlayData& playData = plan.m_PlayData;
    if (pMissions) {
      for (const auto& [strSkill, nUses] : playData.DIC_SKILL_USE()) pMissions->ApplySkillUse(changes, strSkill, nUses);
      double dTotal = 0;
      // Each kill count is applied to the monster's own key, to its group if it has one, and to
      // the overall total. With 3 kills of one monster and 2 of another the total is 5, applied
      // once after the loop.
      for (const auto& [strMonster, nKills] : playData.DIC_MONSTER_KILL()) {
        pMissions->ApplyMonsterKill(changes, strMonster, nKills);
        // Needed for the group alone: a key without a template still counts for its own missions
        // and for the total.
        const CharacterTemplateData* pMonster = CharacterInstanceData::FindTemplate(strMonster);
        if (pMonster && !pMonster->GROUP().empty())
          pMissions->ApplyMonsterGroupKill(changes, pMonster->GROUP(), nKills);
        dTotal += nKills;
      }
      if (dTotal > 0) pMissions->ApplyMonsterTotalKill(changes, dTotal);
    }
    BaseDataBase& user = changes.USER();
    const int64_t lElapsed = playData.ELAPSED_PLAY_TIME();
    if (lElapsed > 0) {
      // Receives the play time of this run alone; the accumulator below is kept separately and
      // serves only the play-time mission.
      if (pInfo) pInfo->SetInstanceDataValue(eInfoDataType::INFO_TOTAL_PLAY_TIME, static_cast<double>(lElapsed));
      int64_t lAccumulated = 0;
      // Adding signed numbers past their limit is undefined in C++, so the builtin reports it and
      // the sum is held at the largest value. That is above the step, so it counts one step and
      // starts again from 0.
      if (__builtin_add_overflow(user.PLAY_TIME_ACCUMULATOR(), lElapsed, &lAccumulated))
        lAccumulated = std::numeric_limits<int64_t>::max();
      // The sum must exceed the step: exactly 600,000,000 does not count yet. With 400,000,000
      // stored and 300,000,000 played the sum is 700,000,000, which counts one step and stores 0,
      // not the 100,000,000 left over.
      if (lAccumulated > kPlayStepTicks) {
        if (pMissions) pMissions->ApplyPlayOnTimeTotal(changes, 1);
        lAccumulated = 0;
      }
      user.PLAY_TIME_ACCUMULATOR(lAccumulated);
    }
    // Fetches the gold that MONSTER_KILL left with the missions. It is called once and the amount
    // is kept, since both the missions and the total need it.
    const double dGold = pMissions ? pMissions->GetGoldAndInit(changes) : 0;
    // An amount above 0 also proves that pMissions is set, because without it the amount is 0; the
    // calls inside rely on that.
    if (dGold > 0) {
      if (const BaseItemTemplate* pGold = ItemTemplateManager::Instance()->GetItemTemplate(eItemType::ITEM_TYPE_GOLD)) {
        pMissions->ApplyItemGet(changes, pGold->KEY(), dGold);
        pMissions->ApplyItemGroupGet(changes, pGold->GROUP(), dGold);
      }
      if (pInfo) pInfo->SetInstanceDataValue(eInfoDataType::INFO_TOTAL_GOLD, dGold);
    }
  }
};

// The name only goes into the grant reasons. There is no default case, so a compiler that checks
// enum switches can point out a kind added later; a value outside the listed kinds gives an empty
// text.
const char* RewardKindName(eNotRecordRankingStageRewardType eKind) {
  switch (eKind) {
    case eNotRecordRankingStageRewardType::WRAITH_TOWER_MOPUP:
      return "WRAITH_TOWER_MOPUP";
    case eNotRecordRankingStageRewardType::WRAITH_TOWER_FAILED:
      return "WRAITH_TOWER_FAILED";
    case eNotRecordRankingStageRewardType::DAILY_DUNGEON_DUNGEON_CLEAR:
      return "DAILY_DUNGEON_DUNGEON_CLEAR";
  }
  return "";
}

}  // namespace

// Pays a stage's packages without touching a record or a leaderboard: the stage comes in as a
// number and the result is just the list of entries. The kind decides which of the template's
// package lists is used, and STAGE_FAILED comes through here for a lost tower floor.
json::NodePtr _NotRecordRankingStageReward(PacketChangeSet& changes, int32_t nStage,
                                           const StageTemplateData& stageTemplate, bool bFirst, bool bReward,
                                           eNotRecordRankingStageRewardType eKind, const FactorTable* pTeamStat) {
  json::NodePtr arrReward = json::Node::MakeArray();
  // Points into the template instead of copying, as the list is only read. A dungeon clear keeps
  // this default, the other kinds switch it below.
  const std::vector<std::string>* pKeys = &stageTemplate.ARR_REWARD_PACKAGE();
  if (eKind == eNotRecordRankingStageRewardType::DAILY_DUNGEON_DUNGEON_CLEAR) {
    // bReward matters for a dungeon clear alone. When it is false the function leaves before the
    // first item as well, with an empty array and not a null one.
    if (!bReward) return arrReward;
  } else if (eKind == eNotRecordRankingStageRewardType::WRAITH_TOWER_FAILED) {
    pKeys = &stageTemplate.ARR_FAIL_REWARD_PACKAGE();
  } else {
    pKeys = &stageTemplate.ARR_MOPUP_REWARD_PACKAGE();
  }
  ServerGrants grants(changes);
  const std::string strKind = RewardKindName(eKind);
  // The first item depends on the caller's bFirst and not on a clear count read here, so the
  // caller has to know whether this is the first time.
  if (bFirst && !stageTemplate.FIRST_ITEM_TKEY().empty() && stageTemplate.FIRST_ITEM_COUNT() > 0) {
    grants._IncreaseItemCount(stageTemplate.FIRST_ITEM_TKEY(), stageTemplate.FIRST_ITEM_COUNT(),
                              "Ranking Reward[NotRecordRankingStageReward] " + strKind);
    AddEntry(arrReward, eInstanceDataType::ITEM_DATA, stageTemplate.FIRST_ITEM_TKEY(),
             stageTemplate.FIRST_ITEM_COUNT());
  }
  const std::string strReason =
      "Ranking Reward[NotRecordRankingStageReward] " + strKind + " " +
      GetTeamInstanceTypeName(static_cast<eTeamInstanceType>(stageTemplate.TEAM_INSTANCE_TYPE()));
  for (const std::string& strKey : *pKeys) {
    const RewardPackageTemplate* pPackage = nullptr;
    double dCount = 0;
    if (!StagePackageCount(strKey, nStage, pPackage, dCount)) continue;
    const BaseItemTemplate* pItem = ItemTemplateManager::Instance()->GetItemTemplate(pPackage->ITEM_TKEY());
    // Same rule as in a tower clear: bonuses raise the count, and a random item that was opened is
    // not paid again. The choice follows the stage's team kind and not eKind, and pTeamStat is
    // used only here.
    if (IsTowerKind(stageTemplate.TEAM_INSTANCE_TYPE()) &&
        !TowerAdjust(grants, changes.USER(), pItem, pTeamStat, dCount, arrReward)) {
      continue;
    }
    grants._IncreaseItemCount(pPackage->ITEM_TKEY(), dCount, strReason);
    AddEntry(arrReward, eInstanceDataType::ITEM_DATA, pPackage->ITEM_TKEY(), dCount);
  }
  return arrReward;
}

const std::vector<stPacketHandlerEntry>& GetStagePacketHandlers() {
  // Built on the first call and kept for the rest of the program, so the returned reference stays
  // valid. The language makes this initialisation safe when several threads call at once. REBIRTH
  // takes its handler from MakeRebirthPacketHandler, while the others are made from the Check and
  // Apply pairs above.
  static const std::vector<stPacketHandlerEntry> s_listEntry = {
      {ePacketMessageType::STAGE_START, MakePacketHandler<stStageStart>()},
      {ePacketMessageType::STAGE_END, MakePacketHandler<stStageEnd>()},
      {ePacketMessageType::STAGE_FAILED, MakePacketHandler<stStageFailed>()},
      {ePacketMessageType::STAGE_JUMP, MakePacketHandler<stStageJump>()},
      {ePacketMessageType::STAGE_SET, MakePacketHandler<stStageSet>()},
      {ePacketMessageType::MONSTER_KILL, MakePacketHandler<stMonsterKill>()},
      {ePacketMessageType::PLAY_DATA, MakePacketHandler<stPlayData>()},
      {ePacketMessageType::REBIRTH, MakeRebirthPacketHandler()},
  };
  return s_listEntry;
}
