/*
 * Shows a newly gained hero over a held battle, with its texts, its symbol and a live model. The
 * caller sets the template and then refreshes: the texts are filled at once, while a routine loads
 * the model and places it when ready. Enabling takes a hold on the battle and hides the wealth
 * bar; disabling undoes both and stops the routine. Leaving destroys the screen, and the team
 * shortcut leaves first and then opens the team screen through a static callback.
 */
#include "screens/growth/UI_CharacterGet.h"

#include <memory>
#include <string>
#include <vector>

#include "battle/ObserverManager.h"
#include "battle/Observer_Component.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_PopupComponents.h"
#include "data/CharacterInstanceData.h"
#include "data/CharacterInstanceManager.h"
#include "data/CharacterTemplateData.h"
#include "data/UserManager.h"
#include "platform/anim/Skeleton.h"
#include "platform/assets/Assets.h"
#include "platform/render/Renderers.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Find.h"
#include "platform/ui/Sprite.h"
#include "screens/UiModel.h"
#include "screens/growth/GrowthScreenParts.h"
#include "screens/growth/UI_TeamSetting.h"
#include "stage/GameManager.h"
#include "stage/StageInstanceManager.h"

namespace {

using template_build::AddButton;
using template_build::AddChild;
using template_build::AddLabel;

}  // namespace

void RegisterCharacterGetTemplates() {
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Character_Get)),
                                          &UI_CharacterGet_Reveal::BuildTemplate);
}

void UI_CharacterGet_Reveal::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  // An empty child that marks where the model is placed once it has loaded.
  AddChild(root, kPosition);
  AddChild(root, kSymbol)->AddComponent<ui::Image>();
  AddLabel(root, kNickName, "");
  AddLabel(root, kName, "");
  AddLabel(root, kDesc1, "");
  AddLabel(root, kDesc2, "");
  AddButton(root, kTeamSetting, "Label", "Team", "STRING_TEAM_SETTING");
  AddButton(root, kExitButton, "Label", "OK");
  root.AddComponent<ui::Animator>();
  root.AddComponent<UI_PopupStack_Request>();
  auto* pMain = root.AddComponent<UI_CharacterGet_Reveal>();
  template_build::BindButton(root, kTeamSetting, pMain, &UI_CharacterGet_Reveal::OnClickTeamSetting);
  template_build::BindButton(root, kExitButton, pMain, &UI_CharacterGet_Reveal::OnClickExit);
}

void UI_CharacterGet_Reveal::Awake() {
  engine::GameObject& self = *SelfObject();
  if (!m_SymbolImage) m_SymbolImage = ui::FindWidget<ui::Image>(self, kSymbol);
  if (!m_NickNameLabel) m_NickNameLabel = ui::FindWidget<ui::Label>(self, kNickName);
  if (!m_NameLabel) m_NameLabel = ui::FindWidget<ui::Label>(self, kName);
  if (!m_Desc1Label) m_Desc1Label = ui::FindWidget<ui::Label>(self, kDesc1);
  if (!m_Desc2Label) m_Desc2Label = ui::FindWidget<ui::Label>(self, kDesc2);
  if (!m_TeamSettingObject) m_TeamSettingObject = ui::FindInChildren(self, kTeamSetting);
  if (!m_CharacterPosition) {
    engine::GameObject* pPosition = ui::FindInChildren(self, kPosition);
    m_CharacterPosition = pPosition ? pPosition->GetTransform() : nullptr;
  }
  // The animator is on the screen's own object, not on a named child as the widgets above are.
  if (!m_Animator) m_Animator = self.GetComponent<ui::Animator>();
}

void UI_CharacterGet_Reveal::OnEnable() {
  if (UIManager::HasInstance()) UIManager::Instance()->HideUI(eUIType::Pf_Ui_Top_Wealth);
  // Through the game manager, so a speed change while the reveal is up keeps the battle still.
  if (GameManager::HasInstance() && !m_bPaused) {
    GameManager::Instance()->HoldPause(true);
    m_bPaused = true;
  }
}

// Undoes what OnEnable did, and also ends a model load that is still running.
void UI_CharacterGet_Reveal::OnDisable() {
  StopAllRoutines();
  // A stopped routine never reaches the line that clears this flag. Left true, it would keep
  // Refresh from starting another build.
  m_bMaking = false;
  // Released only if this screen took the hold, so a pause held by something else is left alone.
  if (m_bPaused && GameManager::HasInstance()) GameManager::Instance()->HoldPause(false);
  m_bPaused = false;
  if (UIManager::HasInstance()) UIManager::Instance()->ShowUI(eUIType::Pf_Ui_Top_Wealth);
}

// Can be called again while the model loads or stands: the texts are rewritten, but no second
// build starts. Without a template it does nothing.
void UI_CharacterGet_Reveal::Refresh() {
  RefreshCharacterInfo();
  if (!m_ObserverComponent && !m_bMaking && m_CharTemplateData) {
    // Set before the start because the routine clears the flag itself. Set afterwards, it could
    // stay true when the routine ends early.
    m_bMaking = true;
    StartRoutine(_MakeCharacter());
  }
}

void UI_CharacterGet_Reveal::RefreshCharacterInfo() {
  const CharacterTemplateData* pTemplate = m_CharTemplateData;
  if (!pTemplate) return;
  if (ui::Image* pSymbol = m_SymbolImage.Get()) {
    pSymbol->SetSprite(UIManager::HasInstance() && !pTemplate->COLOR_SYMBOL().empty()
                           ? UIManager::Instance()->GetIconSprite(pTemplate->COLOR_SYMBOL())
                           : nullptr);
    // Without a sprite the image is switched off, so no blank picture is left on the screen.
    pSymbol->SetEnabled(pSymbol->GetSprite() != nullptr);
  }
  growth_screen::SetText(m_NickNameLabel, growth_screen::Text(pTemplate->NICK_NAME()));
  growth_screen::SetText(m_NameLabel, growth_screen::Text(pTemplate->NAME()));
  growth_screen::SetText(m_Desc1Label, growth_screen::Text(pTemplate->DESC_1()));
  growth_screen::SetText(m_Desc2Label, growth_screen::Text(pTemplate->DESC_2()));
  // The shortcut is shown or hidden on each refresh, so ENABLE_TEAM_SETTING must be set before
  // Refresh to take effect.
  growth_screen::SetActive(m_TeamSettingObject, m_bEnableTeamSetting);
}

// Loads the hero over several frames and puts it on the stand. Each early end leaves the screen
// with its texts and no model.
engine::Routine UI_CharacterGet_Reveal::_MakeCharacter() {
  const CharacterTemplateData* pTemplate = m_CharTemplateData;
  const CharacterInstanceManager* pCharacters = SelfManager<CharacterInstanceManager>();
  // The model is built from the user's own record, so a hero that isn't in the character manager
  // yet gets no model.
  const CharacterInstanceData* pRecord =
      pTemplate && pCharacters ? pCharacters->GetCharacter(pTemplate->KEY()) : nullptr;
  if (!pRecord || !ObserverManager::HasInstance()) {
    m_bMaking = false;
    co_return;
  }
  std::shared_ptr<stCharacterLoadData> pLoad = ObserverManager::Instance()->CreateCharacter(pRecord, "");
  while (pLoad && !pLoad->IsDone()) co_await engine::NextFrame{};
  m_bMaking = false;
  // The load object is checked again after the wait: the build goes on only if it still carries
  // the record asked for.
  if (!pLoad || pLoad->charData != pRecord) co_return;
  Observer_Component* pCharacter = pLoad->GetCharacterInstance(eTeamType::OTHER, false, nullptr, eAIType::NONE);
  if (!pCharacter) co_return;
  // Out of its side's list: the battle must never see the revealed hero.
  ObserverManager::Instance()->RemoveObserver(pCharacter, false);
  m_ObserverComponent = pCharacter;
  engine::GameObject* pObject = pCharacter->GetGameObject();
  ui_model::PlaceInUi(*pObject, m_CharacterPosition.Get(), kSortingOrder);
  // One hero type plays "Dance"; the others play "Idle".
  const char* szAnimation = pTemplate->CHARACTER_TYPE() == eCharacterType::TOMB_PILLAGER ? "Dance" : "Idle";
  // A hero may come with either of two skeleton components. The first is looped through the shared
  // helper, while the second is set to unscaled time and looped directly on track 0.
  if (pObject->GetComponentInChildren<anim::SkeletonAnimation>(true)) {
    ui_model::Loop(*pObject, szAnimation);
  } else if (auto* pGraphic = pObject->GetComponentInChildren<anim::SkeletonGraphic>(true)) {
    // It keeps moving while the game's time scale is 0.
    pGraphic->SetUnscaledTime(true);
    if (anim::AnimationState* pState = pGraphic->GetAnimationState()) pState->SetAnimation(0, szAnimation, true);
  }
  // The animator moves to state 1 once the model is in place, so a failed load doesn't trigger it.
  if (ui::Animator* pAnimator = m_Animator.Get()) pAnimator->SetInteger("State", 1);
}

void UI_CharacterGet_Reveal::OnClickExit() {
  if (!UIManager::HasInstance()) return;
  UIManager* pUI = UIManager::Instance();
  engine::GameObject* pSelf = SelfObject();
  // The stack is asked first, because closing the stack's popup for a screen that isn't on it
  // would close some other popup.
  if (pUI->HasStackPopupUI(pSelf)) pUI->CloseStackPopupUI();
  // Destroyed, so the next reveal starts from a fresh screen without a built character.
  if (engine::IsAlive(pSelf)) pUI->DestroyUI(pSelf);
}

void UI_CharacterGet_Reveal::OnClickTeamSetting() {
  // Leaving comes first and may destroy this object, so the lines below use no member and pass a
  // static function as the callback.
  OnClickExit();
  if (!UIManager::HasInstance()) return;
  UIManager::Instance()->MakeUI(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_TeamSetting,
                                &UI_CharacterGet_Reveal::_LoadTeamSetting, false);
}

void UI_CharacterGet_Reveal::_LoadTeamSetting(eUIType, eUIType, engine::GameObject* pMade) {
  UI_TeamSetting_Main* pTeamSetting = pMade ? pMade->GetComponent<UI_TeamSetting_Main>() : nullptr;
  if (!pTeamSetting) return;
  const StageInstanceManager* pStages = SelfManager<StageInstanceManager>();
  // The team screen opens on the team the campaign uses, or on kind 0 when there is no stage
  // manager. It is set before RefreshToggle so the refresh can go by it.
  pTeamSetting->TEAM_INSTANCE_TYPE(
      static_cast<eTeamInstanceType>(pStages ? pStages->CAMPAIGN_TEAM_INSTANCE_TYPE() : 0));
  pTeamSetting->RefreshToggle();
  pTeamSetting->EXIT_ACTION({});
}
