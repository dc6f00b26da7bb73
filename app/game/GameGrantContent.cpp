/*
 * Serves the grants' content interface by forwarding each call to the feature managers. Lookups
 * read the shared template tables or the given user's managers, while writes ask the change set
 * for an editable manager under the body type whose section of the answer they belong to. The
 * class keeps no state of its own, so what one call changes reaches the next only through the
 * change set or the user. A missing manager or table row is not an error here: it comes back as
 * false, zero, null or an empty string, or the write does nothing.
 */
#include "app/game/GameGrantContent.h"

#include <memory>
#include <utility>

#include "data/InfoManager.h"
#include "growth/ArtifactTableManager.h"
#include "missions/DailyPassInstanceManager.h"
#include "missions/DailyPassTemplateManager.h"
#include "modes/WraithTowerPacketHandlers.h"
#include "server/BaseDataBase.h"
#include "server/PacketHandler.h"
#include "shop/CostumeTemplateManager.h"
#include "shop/ShopProductGrant.h"
#include "shop/SpeedInstanceManager.h"
#include "stage/AutoInstanceManager.h"
#include "stage/StageManager.h"
#include "tombs/FindTombTemplateManager.h"
#include "tombs/TombInstanceManager.h"
#include "tombs/TombTemplateManager.h"

namespace {

// The bank of the key, made and flagged for the answer when the user has none; null when the
// user keeps no speed banks.
SpeedInstanceData* SpeedBank(PacketChangeSet& changes, const std::string& strSpeedKey) {
  auto* pSpeeds = changes.Edit<SpeedInstanceManager>(ePacketBodyType::SPEED_UPDATE);
  if (!pSpeeds) return nullptr;
  if (SpeedInstanceData* pBank = pSpeeds->GetInstanceData(strSpeedKey)) return pBank;
  auto pNew = SpeedInstanceManager::CreateInstanceData();
  pNew->SPEED_INFO_TKEY(strSpeedKey);
  SpeedInstanceData* pBank = pSpeeds->AddInstanceData(std::move(pNew));
  // Setting the key marks nothing, yet a new bank must reach the client and the store.
  if (pBank) changes.Touch(ePacketBodyType::SPEED_UPDATE, *pBank);
  return pBank;
}

// Finds the user's LEVEL_UP record or adds one, so the getter and the setter below work on the
// same record whichever runs first. Null when the user has no such manager.
AutoInstanceData* LevelUpAuto(PacketChangeSet& changes) {
  auto* pAutos = changes.Edit<AutoInstanceManager>(ePacketBodyType::AUTO_UPDATE);
  if (!pAutos) return nullptr;
  if (AutoInstanceData* pAuto = pAutos->GetInstanceData(eAutoInstanceType::LEVEL_UP)) return pAuto;
  return pAutos->AddInstanceData(AutoInstanceManager::CreateInstanceData(eAutoInstanceType::LEVEL_UP));
}

}  // namespace

// The kind picks the table. An unknown key and a row with an empty reward key both give false, as
// does a kind other than these two, and the outputs are written only when the result is true.
bool GameGrantContent::GetDuplicateReward(eItemType eKind, const std::string& strItemKey, std::string& strRewardKey,
                                          double& dRewardCount) const {
  if (eKind == eItemType::ITEM_TYPE_ARTIFACT) {
    const ArtifactTableData* pArtifact = ArtifactTableManager::Instance()->GetTableData(strItemKey);
    if (!pArtifact || pArtifact->ITEM_REWARD_TKEY().empty()) return false;
    strRewardKey = pArtifact->ITEM_REWARD_TKEY();
    dRewardCount = pArtifact->ITEM_REWARD_COUNT();
    return true;
  }
  if (eKind == eItemType::ITEM_TYPE_COSTUME) {
    const CostumeTemplateData* pCostume = CostumeTemplateManager::Instance()->GetTemplateData(strItemKey);
    if (!pCostume || pCostume->ITEM_REWARD_TKEY().empty()) return false;
    strRewardKey = pCostume->ITEM_REWARD_TKEY();
    dRewardCount = pCostume->ITEM_REWARD_COUNT();
    return true;
  }
  return false;
}

// Not const, because asking for the end can add the record. On false lEndTicks keeps the caller's
// value.
bool GameGrantContent::GetLevelUpAutoEnd(PacketChangeSet& changes, int64_t& lEndTicks) {
  const AutoInstanceData* pAuto = LevelUpAuto(changes);
  if (!pAuto) return false;
  lEndTicks = pAuto->END_TICKS();
  return true;
}

// Replaces the end instead of adding to it, so extending the time takes a read through
// GetLevelUpAutoEnd first.
void GameGrantContent::SetLevelUpAutoEnd(PacketChangeSet& changes, int64_t lEndTicks) {
  if (AutoInstanceData* pAuto = LevelUpAuto(changes)) pAuto->END_TICKS(lEndTicks);
}

// Called for its side effect, so the bank is dropped; a second call with the same key finds the
// first bank and adds nothing.
void GameGrantContent::EnsureSpeedRecord(PacketChangeSet& changes, const std::string& strSpeedKey) {
  SpeedBank(changes, strSpeedKey);
}

void GameGrantContent::AddSpeedTicks(PacketChangeSet& changes, const std::string& strSpeedKey, int64_t lTicks) {
  if (SpeedInstanceData* pBank = SpeedBank(changes, strSpeedKey)) pBank->IncreaseTicks(lTicks);
}

bool GameGrantContent::FindTripleSpeedPass(const BaseDataBase& user, const stSpeedInfo& speedInfo, int64_t& lStartTicks,
                                           int32_t& nDays) const {
  const auto* pPasses = user.GetManager<DailyPassInstanceManager>();
  const DailyPassInstanceData* pPass =
      pPasses ? ShopProductGrant::FindTripleSpeedPass(*pPasses, speedInfo, true) : nullptr;
  // The days come from the template, so a pass without one counts as not found, and neither output
  // is touched.
  if (!pPass || !pPass->DAILY_PASS_TEMPLATE()) return false;
  lStartTicks = pPass->START_DATE_TICKS();
  nDays = pPass->DAILY_PASS_TEMPLATE()->DAYS();
  return true;
}

// Uses the same lookup and arguments as FindTripleSpeedPass, so it moves the pass that was read
// there. It never creates a pass.
void GameGrantContent::SetTripleSpeedPassStart(PacketChangeSet& changes, const stSpeedInfo& speedInfo,
                                               int64_t lStartTicks) {
  auto* pPasses = changes.Edit<DailyPassInstanceManager>(ePacketBodyType::DAILY_PASS_UPDATE);
  if (!pPasses) return;
  if (DailyPassInstanceData* pPass = ShopProductGrant::FindTripleSpeedPass(*pPasses, speedInfo, true))
    pPass->START_DATE_TICKS(lStartTicks);
}

bool GameGrantContent::GetTombRankGroup(const std::string& strTombKey, int32_t& nRankGroup) const {
  const TombTemplateData* pTomb = TombTemplateManager::Instance()->GetTemplateData(strTombKey);
  if (!pTomb) return false;
  nRankGroup = pTomb->RANK_GROUP();
  return true;
}

bool GameGrantContent::AddTomb(PacketChangeSet& changes, const std::string& strTombKey, int32_t nAccountLevel) {
  const TombTemplateData* pTomb = TombTemplateManager::Instance()->GetTemplateData(strTombKey);
  // The template is checked first, so an unknown key never opens the tomb section for editing.
  auto* pTombs = pTomb ? changes.Edit<TombInstanceManager>(ePacketBodyType::TOMB_UPDATE) : nullptr;
  return pTombs && pTombs->AddInstanceData(pTomb, nAccountLevel);
}

// Zero also stands for a user without a tomb manager.
int32_t GameGrantContent::GetTombRestCount(const BaseDataBase& user) const {
  const auto* pTombs = user.GetManager<TombInstanceManager>();
  return pTombs ? pTombs->GetRestCount() : 0;
}

int32_t GameGrantContent::GetCampaignFindTombGroup(int32_t nAccountLevel) const {
  const StageTemplateData* pStage = StageManager::Instance()->GetNormalStage();
  if (!pStage) return 0;
  // The campaign looks up its find key with stage 0, where GetStageFindTombGroup passes the
  // caller's stage.
  return FindTombTemplateManager::Instance()->GetFindRandomTombTemplateKey(pStage->FIND_TOMB_TKEY(), nAccountLevel, 0);
}

int32_t GameGrantContent::GetStageFindTombGroup(const std::string& strFindKey, int32_t nAccountLevel,
                                                int32_t nStage) const {
  return FindTombTemplateManager::Instance()->GetFindRandomTombTemplateKey(strFindKey, nAccountLevel, nStage);
}

// The draw is random, so equal arguments can give different keys; an empty key means nothing was
// drawn.
std::string GameGrantContent::DrawTombOfGroup(int32_t nAccountLevel, int32_t nGroup) const {
  const TombTemplateData* pTomb = TombTemplateManager::Instance()->GetTemplateGroupRandom(nAccountLevel, nGroup);
  return pTomb ? pTomb->KEY() : std::string();
}

const StageTemplateData* GameGrantContent::GetCampaignStage() const {
  return StageManager::Instance()->GetNormalStage();
}

bool GameGrantContent::MakeWraithTowerRecord(PacketChangeSet& changes, int32_t nEpisode, int32_t nFloor) {
  // The leading :: reaches the free function; without it the name would find this method, which
  // would call itself without end.
  return ::MakeWraithTowerRecord(changes, nEpisode, nFloor);
}

std::string GameGrantContent::GetWraithTowerRewardKey(const StageTemplateData& stageTemplate, int32_t nFloor) const {
  return ::GetWraithTowerRewardKey(stageTemplate, nFloor);
}

void RegisterGameGrantContent() { GrantContent::Register(std::make_unique<GameGrantContent>()); }
