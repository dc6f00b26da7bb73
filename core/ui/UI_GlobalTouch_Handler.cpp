/*
 * On a frame where the pointer goes down, takes an effect from the object pool, places it under
 * the Pf_Ui_Priority_3 layer at the pointer and gives it back to the pool after kEffectSeconds.
 * The layer and the prefab are checked before the pool is asked, so those early returns leave no
 * effect taken out.
 */
#include "core/ui/UI_GlobalTouch_Handler.h"

#include <cmath>
#include <vector>

#include "core/GameObjectPoolManager.h"
#include "core/ui/UIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace {

// Sets the object first and then goes down through its children, so an effect of whatever depth
// ends up on one layer.
void SetLayerRecursively(engine::GameObject& object, int nLayer) {
  object.SetLayer(nLayer);
  for (engine::Transform* pChild : object.GetTransform()->Children())
    SetLayerRecursively(*pChild->GetGameObject(), nLayer);
}

}  // namespace

void UI_GlobalTouch_Handler::Update() {
  if (!ui::Input::GetPointerDown()) return;
  const engine::Vector2 vPointer = ui::Input::PointerPosition();

  if (!UIManager::HasInstance()) return;
  stUIStatus status;
  if (!UIManager::Instance()->GetLoadUI(eUIType::Pf_Ui_Priority_3, status)) return;
  engine::GameObject* pLayer = status.UI_OBJECT.Get();
  if (!engine::IsAlive(pLayer)) return;
  engine::Prefab* pPrefab = m_prefabTouchEffect.Get();
  if (!pPrefab) return;

  engine::GameObject* pEffect = GameObjectPoolManager::Instance()->GetPoolData(pPrefab, true);
  if (!pEffect) return;

  // Screen pixels to the layer's own units, from the screen's centre.
  const float fScreenWidth = static_cast<float>(ui::Screen::Width());
  const float fScreenHeight = static_cast<float>(ui::Screen::Height());
  engine::Vector2 vLayerSize{fScreenWidth, fScreenHeight};
  if (const auto* pRect = pLayer->GetComponent<ui::RectTransform>()) vLayerSize = pRect->Size();
  // With a 1920x1080 screen and a 1280x720 layer both scales are 2/3, so a pointer at (1440, 810)
  // is (480, 270) from the centre and lands at (320, 180). A screen size of 0 gives scale 1
  // instead of a division by zero.
  const float fScaleX = fScreenWidth > 0 ? vLayerSize.x / fScreenWidth : 1.f;
  const float fScaleY = fScreenHeight > 0 ? vLayerSize.y / fScreenHeight : 1.f;
  const engine::Vector3 vLocal{(vPointer.x - std::floor(fScreenWidth / 2)) * fScaleX,
                               (vPointer.y - std::floor(fScreenHeight / 2)) * fScaleY, 0};

  SetLayerRecursively(*pEffect, engine::GameObject::NameToLayer("UI"));
  engine::Transform* pTransform = pEffect->GetTransform();
  pTransform->SetParent(pLayer->GetTransform(), false);
  // Set after the parent, since both values are relative to it, and set on every use, since a
  // pooled effect may still carry the position of an earlier touch.
  pTransform->SetLocalPosition(vLocal);
  pTransform->SetLocalScale({kEffectScale, kEffectScale, kEffectScale});
  GameObjectPoolManager::Instance()->ReleasePoolData(pEffect, kEffectSeconds);
}
