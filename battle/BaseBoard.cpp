#include "battle/BaseBoard.h"

#include "battle/BaseObject.h"
#include "battle/CharacterManager.h"
#include "battle/GameCharacter.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Graphic.h"

void BaseBoard::CHARACTER(GameCharacter* pCharacter, BaseObject* pObserver) {
  m_pCharacter = pCharacter;
  m_observer = pObserver;
  m_pBone = nullptr;
}

void BaseBoard::UpdateBoard() {
  BaseObject* pObserver = m_observer.Get();
  engine::Transform* pSelf = SelfTransform();
  if (!pObserver || !pSelf) return;
  if (!m_pBone) m_pBone = pObserver->GetChild(m_strBoneName);
  engine::Transform* pFollow = m_pBone ? m_pBone : pObserver->SelfTransform();
  if (pFollow) pSelf->SetPosition(pFollow->Position());
}

void DamageBoard::SetData(std::string_view strKey, const ObjectArgs& args) {
  if (strKey != "DAMAGE" || args.empty()) return;
  const double* pDamage = std::any_cast<double>(&args.front());
  if (!pDamage) return;
  m_strDamageText = VornaGlobal::ConvertVornaNumber(*pDamage, 0);
  engine::GameObject* pObject = SelfObject();
  if (ui::Label* pLabel = pObject ? pObject->GetComponentInChildren<ui::Label>(true) : nullptr) {
    pLabel->SetText(m_strDamageText);
  }
}

void HPBoard::SetData(std::string_view strKey, const ObjectArgs& args) {
  if (strKey != "HP" || args.empty()) return;
  m_pShown = AnyPointer<GameCharacter>(args.front());
  UpdateBoard();
}

void HPBoard::UpdateBoard() {
  BaseBoard::UpdateBoard();
  // The character may have left the registry before its board was cleared.
  if (m_pShown && CharacterManager::Instance()->HasCharacter(m_pShown)) {
    m_dFill = m_pShown->CHARACTER_FACTOR().CURRENT_HP_PER();
  }
}
