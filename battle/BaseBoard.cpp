/*
 * Places pooled widgets over characters and feeds them their values. Each step, UpdateBoard ages
 * the board, finds the world camera and the bone through lazily filled handles, and carries the
 * bone's point from one camera's view into the other's. Values arrive through SetData, where the
 * key decides what a board accepts: an HP board stays subscribed to its character, while a damage
 * board just writes its label. InitData empties the handles, so observer, cameras and custom bone
 * name must be set after it.
 */
#include "battle/BaseBoard.h"

#include "battle/CameraController.h"
#include "battle/GameCharacter.h"
#include "core/VornaGlobal.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraProjection.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

BaseBoard::BaseBoard() : m_AttachBoneName(VornaGlobal::BOARD_BONE) {}

// m_DestroyTime, m_AttachBoard and m_AttachBoneName are left alone: they are the board's settings
// and outlast each use.
void BaseBoard::InitData() {
  m_CustomBoneName.clear();
  m_bRefreshBone = false;
  m_Observer.Reset();
  m_UICamera.Reset();
  m_WorldCamera.Reset();
  m_BoardTransform.Reset();
  m_Position = {};
  m_ElapsedTime = 0;
  m_bArenaBoard = false;
}

void BaseBoard::UI_CAMERA(render::Camera* pCamera) { m_UICamera = pCamera; }

void BaseBoard::SetData(const std::string& /*strKey*/, const ObjectArgs& /*args*/) {}

void BaseBoard::CUSTOM_BONE_NAME(std::string strName) {
  m_CustomBoneName = std::move(strName);
  m_bRefreshBone = true;
}

// Without an observer this returns whatever the handle still holds. If the custom bone is missing,
// the attach bone is cached in its place, and the custom name is not tried again until it is set
// anew or the cached bone is gone.
engine::Transform* BaseBoard::ATTACK_BONE() {
  BaseObject* pObserver = m_Observer.Get();
  // A lookup that found nothing is tried again on the next step: the bone may come later.
  if (!pObserver || (m_BoardTransform && !m_bRefreshBone)) return m_BoardTransform.Get();
  engine::Transform* pBone = nullptr;
  if (!m_CustomBoneName.empty()) pBone = pObserver->GetChild(m_CustomBoneName);
  if (!pBone) pBone = pObserver->GetChild(m_AttachBoneName);
  m_bRefreshBone = false;
  m_BoardTransform = pBone;
  return pBone;
}

// The arena flag counts only while no camera is cached, so ARENA_BOARD must be set before the
// first call.
render::Camera* BaseBoard::WORLD_CAMERA() {
  if (m_WorldCamera) return m_WorldCamera.Get();
  const CameraController* pController =
      m_bArenaBoard ? CameraController::ArenaInstance() : CameraController::Instance();
  if (pController) m_WorldCamera = pController->MAIN_CAMERA();
  return m_WorldCamera.Get();
}

void BaseBoard::UpdateBoard() {
  // Ageing comes before the early return, so a board that cannot be placed still reaches the end
  // of its lifetime.
  m_ElapsedTime += engine::World().FixedDeltaTime();
  const render::Camera* pUICamera = m_UICamera.Get();
  const render::Camera* pWorldCamera = WORLD_CAMERA();
  const engine::Transform* pBone = ATTACK_BONE();
  if (!pUICamera || !pWorldCamera || !pBone) return;
  // A board that does not follow takes the bone's point only while m_Position still has its reset
  // value, then keeps it.
  if (m_AttachBoard || m_Position == engine::Vector3{}) m_Position = pBone->Position();
  const engine::Vector3 vViewport = render::WorldToViewportPoint(*pWorldCamera, m_Position);
  SelfTransform()->SetPosition(render::ViewportToWorldPoint(*pUICamera, vViewport));
}

void HPBoard::SetData(const std::string& strKey, const ObjectArgs& args) {
  if (strKey != "HP" || args.empty()) return;
  GameCharacter* pCharacter = AnyPointer<GameCharacter>(args.front());
  if (!pCharacter) return;
  // Dropping the old subscription first keeps a repeated call for the same character from adding a
  // second one. Bad arguments return earlier and leave the present subscription in place.
  _StopListening();
  m_SelfCharacter = pCharacter;
  pCharacter->CHARACTER_FACTOR().REFRESH_HP().Add(engine::Action::Bind(this, &HPBoard::_RefreshBoard));
  _RefreshBoard();
}

void HPBoard::_StopListening() {
  if (m_SelfCharacter) {
    m_SelfCharacter->CHARACTER_FACTOR().REFRESH_HP().Remove(engine::Action::Bind(this, &HPBoard::_RefreshBoard));
  }
  m_SelfCharacter = nullptr;
}

// InitData does not unsubscribe, so an HP board has to be retired through here while its character
// still exists.
void HPBoard::DestroyData() {
  BaseBoard::DestroyData();
  _StopListening();
}

void HPBoard::_RefreshBoard() {
  ui::Scrollbar* pScroll = m_hpScroll.Get();
  if (!m_SelfCharacter || !pScroll) return;
  const bool bDead = m_SelfCharacter->OBJECT_STATE() == eBaseObjectState::STATE_DIE;
  // Death forces an empty bar whatever the HP fraction says. A living character at 0.4 gets a bar
  // of 0.4 with the images shown; at 1 the images are hidden.
  const float fFraction = bDead ? 0.f : static_cast<float>(m_SelfCharacter->CHARACTER_FACTOR().CURRENT_HP_PER());
  const bool bShowImages = fFraction < 1;
  for (const auto& image : m_arrImage) {
    if (ui::Image* pImage = image.Get(); pImage && pImage->Enabled() != bShowImages) pImage->SetEnabled(bShowImages);
  }
  pScroll->SetSize(fFraction);
}

void DamageBoard::SetData(const std::string& strKey, const ObjectArgs& args) {
  if (strKey != "DAMAGE" || args.empty()) return;
  // The cast matches a double exactly: an int or float argument leaves the label unchanged.
  const double* pValue = std::any_cast<double>(&args.front());
  ui::Label* pLabel = m_DamageLabel.Get();
  if (pValue && pLabel) pLabel->SetText(VornaGlobal::ConvertVornaNumber(*pValue, 0));
}

// Slots do not follow the enum values: BOARD_SELF_CRITICAL is 5 but has slot 3, and
// BOARD_ENEMY_DAMAGE is 4 with slot 4. The result is -1 for a type without a slot, which callers
// must test before indexing.
int BoardData::_Slot(eBoardType eType) {
  switch (eType) {
    case eBoardType::BOARD_SELF_HP:
      return 0;
    case eBoardType::BOARD_ENEMY_HP:
      return 1;
    case eBoardType::BOARD_SELF_DAMAGE:
      return 2;
    case eBoardType::BOARD_SELF_CRITICAL:
      return 3;
    case eBoardType::BOARD_ENEMY_DAMAGE:
      return 4;
    case eBoardType::BOARD_ENEMY_CRITICAL:
      return 5;
    case eBoardType::BOARD_MISS:
      return 6;
    case eBoardType::BOARD_NONE:
      break;
  }
  return -1;
}

// Replaces and frees an earlier template in the slot. A template for a type without a slot is
// freed on return.
void BoardData::SetTemplate(eBoardType eType, std::unique_ptr<engine::Prefab> pTemplate) {
  const int nSlot = _Slot(eType);
  if (nSlot >= 0) m_arrTemplate[static_cast<size_t>(nSlot)] = std::move(pTemplate);
}

engine::Prefab* BoardData::GetTemplate(eBoardType eType) const {
  const int nSlot = _Slot(eType);
  return nSlot >= 0 ? m_arrTemplate[static_cast<size_t>(nSlot)].get() : nullptr;
}
