/*
 * Loads the two prefabs, waits through the loads and the option, then takes both objects from the
 * pool and hands them to the caller. The tests before and after the wait end the routine early.
 * The out record is written only in the last step, so an early end leaves it as the caller passed
 * it.
 */
#include "stage/SamuraiSkillBackground.h"

#include <memory>

#include "core/GameObjectPoolManager.h"
#include "platform/Services.h"
#include "stage/BackgroundEvent.h"
#include "stage/BackgroundTemplateManager.h"

bool SamuraiSkillBackground::IsSkillActionOff() {
  return platform::Services::Prefs().GetInt(kSkillActionOffKey, 0) == 1;
}

engine::Routine SamuraiSkillBackground::Show(engine::Transform* pAnchor, stSamuraiSkillBackground* pOut) {
  BackgroundTemplateManager* pBackgrounds = BackgroundTemplateManager::Instance();
  const std::shared_ptr<stBackgroundLoadData> pBackgroundLoad = pBackgrounds->GetSamuraiSkillBackgroundPrefabData();
  const std::shared_ptr<stBackgroundLoadData> pMoonLoad = pBackgrounds->GetSamuraiSkillMoonPrefabData();
  if (!pBackgroundLoad || !pMoonLoad) co_return;
  // Frames pass before the anchor is used, so it is held by handle and tested again after the
  // wait.
  const engine::Handle<engine::Transform> anchor(pAnchor);
  while (!pBackgroundLoad->IsDone() || !pMoonLoad->IsDone() || IsSkillActionOff()) co_await engine::NextFrame{};
  engine::Prefab* pBackgroundTemplate = pBackgroundLoad->GetBackgroundPrefab();
  engine::Prefab* pMoonTemplate = pMoonLoad->GetBackgroundPrefab();
  if (!pBackgroundTemplate || !pMoonTemplate || !anchor) co_return;
  GameObjectPoolManager* pPool = GameObjectPoolManager::Instance();
  engine::GameObject* pMoon = pPool->GetPoolData(pMoonTemplate, true);
  engine::GameObject* pBackground = pPool->GetPoolData(pBackgroundTemplate, true);
  if (!pMoon || !pBackground) co_return;
  pMoon->GetTransform()->SetParent(anchor.Get(), false);
  pBackground->GetTransform()->SetPosition(anchor->Position());
  // A backdrop without this component is still shown, just without the reset.
  if (auto* pMove = pBackground->GetComponent<BackgroundMoveEvent>()) {
    pMove->Reset();
    pMove->UPDATE_MOVE_EVENT(true);
  }
  pOut->BACKGROUND = pBackground;
  pOut->MOON = pMoon;
  pOut->SHOWN = true;
}
