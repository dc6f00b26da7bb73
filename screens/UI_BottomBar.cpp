/*
 * Builds the bottom bar's widget tree and runs it afterwards. A toggle's change event lands in the
 * bar handler, which shows the page with the toggle's index and hides the others. Pages hold a
 * handle to the bar, given to them in Awake, and close by asking it to switch everything off. The
 * contents page also asks the state manager for another game state, for the campaign only once the
 * stage start has been answered.
 */
#include "screens/UI_BottomBar.h"

#include <string>
#include <utility>

#include "core/StateManager.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/WidgetUtil.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "screens/UI_TopBar.h"

namespace {

// fT is clamped to 0..1, so a step past the end lands on fTo: Lerp(100, 300, 1.4) gives 300 and
// not 380.
float Lerp(float fFrom, float fTo, float fT) {
  fT = fT < 0 ? 0 : (fT > 1 ? 1 : fT);
  return fFrom + (fTo - fFrom) * fT;
}

using widget_util::SetActive;

}  // namespace

// ---- Pages ----

void UI_Bottom_BasePage_EventHandler::OnClickSizeToggle() {
  if (!GetComponent<ui::RectTransform>()) return;
  // The target is chosen from the old flag, and the flag flips at once, not when the animation
  // ends.
  StartRoutine(_SizeChange(m_bSizeUp ? m_Min : m_Max));
  m_bSizeUp = !m_bSizeUp;
  if (engine::GameObject* pButton = m_SizeButtonObject.Get()) {
    // The arrow turns about the view axis only: its angle changes sign.
    engine::Transform* pTransform = pButton->GetTransform();
    engine::Quaternion q = pTransform->LocalRotation();
    // A turn about z alone has x and y at 0, so negating z gives the opposite turn: 90 degrees (z
    // 0.707, w 0.707) becomes -90.
    q.z = -q.z;
    pTransform->SetLocalRotation(q);
  }
}

engine::Routine UI_Bottom_BasePage_EventHandler::_SizeChange(stPageSizeAndPosition target) {
  float fTime = 0;
  for (;;) {
    // Fetched again after each wait, since the rect may have gone in the meantime.
    auto* pRect = GetComponent<ui::RectTransform>();
    if (!pRect) co_return;
    fTime += engine::Engine::Instance().SmoothDeltaTime();
    if (fTime > kSizeSeconds) {
      pRect->SetAnchoredPosition({pRect->AnchoredPosition().x, target.POSITION_Y});
      pRect->SetSizeDelta({pRect->SizeDelta().x, target.SIZE});
      co_return;
    }
    // Reaches 1 at 0.2 s, in step with kSizeSeconds, so a change of that length needs a new factor
    // here. At 0.1 s a height of 100 heading for 300 is set to 200, half of what remains.
    const float fT = fTime * 5;
    pRect->SetAnchoredPosition({pRect->AnchoredPosition().x, Lerp(pRect->AnchoredPosition().y, target.POSITION_Y, fT)});
    pRect->SetSizeDelta({pRect->SizeDelta().x, Lerp(pRect->SizeDelta().y, target.SIZE, fT)});
    co_await engine::NextFrame{};
  }
}

// Closing goes through the bar, so the page's toggle is switched off with it; hiding just the page
// would leave that toggle on.
void UI_Bottom_BasePage_EventHandler::OnClickClose() {
  if (UI_BottomAlways_EventHandler* pParent = m_ParentHandler.Get()) pParent->SetToggleOff();
}

void UI_Bottom_ContentsPage_EventHandler::OnClickSelectLobby() {
  StateManager* pStates = StateManager::Instance();
  if (!pStates || pStates->GetCurrentContentState() == eContentState::LOBBY) return;
  pStates->ChangeState(eStateType::STATE_TYPE_LOBBY);
  OnClickClose();
}

void UI_Bottom_ContentsPage_EventHandler::OnClickSelectCampaign() {
  StateManager* pStates = StateManager::Instance();
  // Only a running campaign stops the request here; the state manager is looked up afresh when the
  // answer arrives.
  if (pStates && pStates->GetCurrentContentState() == eContentState::CAMPAIGN) return;
  ITopBarLinks* pLinks = TopBarLinks::Get();
  if (!pLinks) return;
  // The answer comes later: the page may be gone by then.
  engine::Handle<UI_Bottom_ContentsPage_EventHandler> hSelf(this);
  pLinks->SendCampaignStageStart([hSelf](std::any selectedStage) {
    // With the page gone there is nothing to close, but the answered stage is still entered.
    if (UI_Bottom_ContentsPage_EventHandler* pSelf = hSelf.Get()) {
      pSelf->_OnReceivedStageStart(std::move(selectedStage));
    } else if (StateManager* pStateManager = StateManager::Instance()) {
      pStateManager->ChangeState(eStateType::STATE_TYPE_STAGE, {std::move(selectedStage)});
    }
  });
}

void UI_Bottom_ContentsPage_EventHandler::_OnReceivedStageStart(std::any selectedStage) {
  if (StateManager* pStates = StateManager::Instance()) {
    pStates->ChangeState(eStateType::STATE_TYPE_STAGE, {std::move(selectedStage)});
  }
  OnClickClose();
}

// ---- UI_BottomAlways_EventHandler ----

namespace {

// Gives the page types one function signature, so that they fit into one table of makers.
template <class T>
UI_Bottom_BasePage_EventHandler* AddPage(engine::GameObject& page) {
  return page.AddComponent<T>();
}

}  // namespace

void UI_BottomAlways_EventHandler::BuildTemplate(engine::GameObject& root) {
  using template_build::AddChild;
  using Handler = UI_BottomAlways_EventHandler;
  engine::GameObject* pBar = AddChild(root, "BottomAlways");
  auto* pGroup = pBar->AddComponent<ui::ToggleGroup>();
  // Needed for a closed bar, where no toggle of the group is on.
  pGroup->SetAllowSwitchOff(true);
  auto* pHandler = pBar->AddComponent<Handler>();
  pHandler->m_ToggleGroup = pGroup;

  using PageMaker = UI_Bottom_BasePage_EventHandler* (*)(engine::GameObject&);
  // Makers, actions and the numbered names share the index n, so an entry must keep the same place
  // in both tables, and the page order must match the indices the OnClick methods pass to
  // _PageToggle.
  const PageMaker arrMakers[kPageCount] = {
      &AddPage<UI_Bottom_DarkmagePage_EventHandler>, &AddPage<UI_Bottom_DeathPage_EventHandler>,
      &AddPage<UI_Bottom_ContentsPage_EventHandler>, &AddPage<UI_Bottom_BasePage_EventHandler>,
      &AddPage<UI_Bottom_BasePage_EventHandler>};
  void (Handler::*const arrActions[kPageCount])(bool) = {&Handler::OnClickDarkMage, &Handler::OnClickDeath,
                                                         &Handler::OnClickContents, &Handler::OnClickGuild,
                                                         &Handler::OnClickCash};
  for (int n = 0; n < kPageCount; ++n) {
    const std::string strToggle = kTogglePrefix + std::to_string(n);
    auto* pToggle = AddChild(*pBar, strToggle.c_str())->AddComponent<ui::Toggle>();
    pToggle->SetGroup(pGroup);
    pToggle->OnValueChanged().Add(engine::Delegate<void(bool)>::Bind(pHandler, arrActions[n]));

    const std::string strPage = kPagePrefix + std::to_string(n);
    engine::GameObject* pPageObject = AddChild(*pBar, strPage.c_str());
    UI_Bottom_BasePage_EventHandler* pPage = arrMakers[n](*pPageObject);
    engine::GameObject* pSize = AddChild(*pPageObject, "Btn_Size");
    pSize->AddComponent<ui::Button>()->OnClick().Add(
        engine::Action::Bind(pPage, &UI_Bottom_BasePage_EventHandler::OnClickSizeToggle));
    pPage->m_SizeButtonObject = pSize;
    AddChild(*pPageObject, "Btn_Close")
        ->AddComponent<ui::Button>()
        ->OnClick()
        .Add(engine::Action::Bind(pPage, &UI_Bottom_BasePage_EventHandler::OnClickClose));
    pHandler->m_arrPageHandler.emplace_back(pPage);
  }

  // Stays outside the toggle group, so it can be on together with a page's toggle.
  auto* pToggleUI = AddChild(*pBar, kToggleUIButton)->AddComponent<ui::Toggle>();
  pToggleUI->OnValueChanged().Add(engine::Delegate<void(bool)>::Bind(pHandler, &Handler::OnClickToggleUI));
  pHandler->m_ToggleButton = pToggleUI;
  pHandler->m_UpImageObject = AddChild(*pToggleUI->GetGameObject(), "Img_Up");
  pHandler->m_DownImageObject = AddChild(*pToggleUI->GetGameObject(), "Img_Down");
  for (int n = 0; n < kToggleUICount; ++n) {
    const std::string strName = kToggleUIPrefix + std::to_string(n);
    pHandler->m_arrToggleUIObject.emplace_back(AddChild(*pBar, strName.c_str()));
  }
}

void UI_BottomAlways_EventHandler::Awake() {
  for (const auto& hPage : m_arrPageHandler) {
    if (UI_Bottom_BasePage_EventHandler* pPage = hPage.Get()) pPage->PARENT_HANDLER(this);
  }
  SetToggleOff();
  // Hidden directly, so the start state does not depend on a change event from the toggle.
  for (const auto& hObject : m_arrToggleUIObject) SetActive(hObject, false);
}

void UI_BottomAlways_EventHandler::SetToggleOff() {
  for (const auto& hPage : m_arrPageHandler) {
    if (UI_Bottom_BasePage_EventHandler* pPage = hPage.Get()) pPage->GetGameObject()->SetActive(false);
  }
  if (ui::ToggleGroup* pGroup = m_ToggleGroup.Get()) pGroup->SetAllTogglesOff(true);
  if (ui::Toggle* pToggle = m_ToggleButton.Get()) pToggle->SetIsOn(false);
}

// An off event hides all pages whatever its index: (2, true) leaves page 2 alone active, (2,
// false) leaves none. When one toggle replaces another, the on event therefore has to come after
// the off event.
void UI_BottomAlways_EventHandler::_PageToggle(int nIndex, bool bOn) {
  for (size_t n = 0; n < m_arrPageHandler.size(); ++n) {
    UI_Bottom_BasePage_EventHandler* pPage = m_arrPageHandler[n].Get();
    if (!pPage) continue;
    pPage->GetGameObject()->SetActive(static_cast<int>(n) == nIndex && bOn);
  }
}

void UI_BottomAlways_EventHandler::OnClickToggleUI(bool bOn) {
  for (const auto& hObject : m_arrToggleUIObject) SetActive(hObject, bOn);
  SetActive(m_UpImageObject, !bOn);
  SetActive(m_DownImageObject, bOn);
}

// ---- UI_ADS_Button_Handler ----

void UI_ADS_Button_Handler::OnButtonTrue() {
  if (ui::Button* pButton = m_ADSButton.Get()) pButton->SetInteractable(true);
}

void UI_ADS_Button_Handler::OnButtonFalse() {
  if (ui::Button* pButton = m_ADSButton.Get()) pButton->SetInteractable(false);
}
