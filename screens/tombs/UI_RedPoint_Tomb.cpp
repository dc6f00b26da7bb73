/*
 * Two badge checks walk the player's tomb records and switch a badge on when one record matches.
 * An ended excavation is a tomb with a pillager whose end time has come; a waiting tomb has no
 * pillager and a template of the badge's rank group. Both checks are static, so they can be asked
 * without a badge, and both give false when there is no tomb manager.
 */
#include "screens/tombs/UI_RedPoint_Tomb.h"

#include "core/VornaTimeManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "screens/buildings/UI_Refinery.h"
#include "tombs/TombInstanceData.h"
#include "tombs/TombInstanceManager.h"
#include "tombs/TombTemplateManager.h"

UI_RedPoint_Tomb* UI_RedPoint_Tomb::AddTo(engine::GameObject& button) {
  return refinery_screen::AddBadge<UI_RedPoint_Tomb>(button, kObject);
}

bool UI_RedPoint_Tomb::AnyEnded() {
  const TombInstanceManager* pTombs = SelfManager<TombInstanceManager>();
  if (!pTombs) return false;
  const int64_t lNow = VornaTimeManager::Instance()->CURRENT_TICKS();
  for (const auto& [lUniqueID, pTomb] : pTombs->DIC_TOMB_INSTANCE_DATA()) {
    // For whole ticks this means the end time is at or before now: an end of 500 counts at 500,
    // since 500 < 501, but not at 499.
    if (!pTomb->TARGET_PILLAGER().empty() && pTomb->END_TIME_TICKS() < lNow + 1) return true;
  }
  return false;
}

engine::Routine UI_RedPoint_Tomb::CheckRedPoint() {
  SetRedpointEnable(AnyEnded());
  co_return;
}

UI_RedPoint_TombArea* UI_RedPoint_TombArea::AddTo(engine::GameObject& tab, int32_t nRankGroup) {
  auto* pBadge = refinery_screen::AddBadge<UI_RedPoint_TombArea>(tab, kObject);
  // The badge is checked as soon as it is enabled: enabled again once it knows its group.
  engine::GameObject* pHolder = pBadge->GetGameObject();
  const bool bActive = pHolder->ActiveSelf();
  pHolder->SetActive(false);
  pBadge->m_nRankGroup = nRankGroup;
  pHolder->SetActive(bActive);
  return pBadge;
}

bool UI_RedPoint_TombArea::AnyWaiting(int32_t nRankGroup) {
  const TombInstanceManager* pTombs = SelfManager<TombInstanceManager>();
  if (!pTombs) return false;
  for (const auto& [lUniqueID, pTomb] : pTombs->DIC_TOMB_INSTANCE_DATA()) {
    if (!pTomb->TARGET_PILLAGER().empty()) continue;
    const TombTemplateData* pKind = pTomb->TOMB_TEMPLATE_DATA();
    if (pKind && pKind->RANK_GROUP() == nRankGroup) return true;
  }
  return false;
}

engine::Routine UI_RedPoint_TombArea::CheckRedPoint() {
  SetRedpointEnable(AnyWaiting(m_nRankGroup));
  co_return;
}
