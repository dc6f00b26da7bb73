/*
 * Instantiates the logo template, then polls its handler on updates until the animation ends and
 * asks for the title state.
 */
#include "core/states/LogoState.h"

#include "platform/assets/Assets.h"
#include "platform/engine/Prefab.h"

void LogoState::StartState() {
  engine::Prefab* pTemplate = assets::Resources::LoadTemplate("Pf_Ui_Logo");
  if (!pTemplate) return;  // without the logo the state never ends
  engine::GameObject* pLogo = engine::Instantiate(*pTemplate);
  _DefaultObjectLoadComplete(pLogo);
  m_Handler = pLogo->GetComponentInChildren<ILogoHandler>(true);
  m_HandlerObject = pLogo;
}

void LogoState::UpdateState() {
  // The raw handler pointer cannot tell that its object is gone, so the object's handle is tested
  // with it.
  if (m_Handler && m_HandlerObject && m_Handler->END_ANIMATION() && !m_bEnd) {
    m_bEnd = true;
    ChangeState(eStateType::STATE_TYPE_TITLE);
  }
}

void LogoState::EndState() {
  BaseState::EndState();
  m_Handler = nullptr;
  m_HandlerObject.Reset();
  m_bEnd = false;
}
