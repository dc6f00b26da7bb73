/*
 * Holds four independent pieces of the stage UI: the stage progress with its boss bar, a periodic
 * hint, the bottom menu and the stage-list item. Each builds its own widget tree in code and
 * stores handles that are tested before use. The progress part is driven from outside through
 * Refresh, which also subscribes to the boss's hit point event, so the bar then follows the fight
 * by itself. The hint runs on its own timer while enabled. The menu and the list item react to
 * clicks, opening screens or changing the game state.
 */
#include "screens/stage/UI_Stage_Widgets.h"

#include <any>
#include <string>
#include <utility>

#include "battle/CharacterManager.h"
#include "battle/GameCharacter.h"
#include "battle/ObserverManager.h"
#include "battle/Observer_Component.h"
#include "core/ContentsConditionManager.h"
#include "core/StateManager.h"
#include "core/VornaGlobal.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eMessageBoxType.h"
#include "core/ui/eUIType.h"
#include "core/ui/eVornaString.h"
#include "data/CalcStatType.h"
#include "data/CharacterTemplateData.h"
#include "data/CharacterTypes.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "guild/GuildTemplateManager.h"
#include "modes/WraithTowerTemplateManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "stage/StageInstanceData.h"
#include "stage/StageManager.h"

namespace {

using template_build::AddChild;
using template_build::AddLabel;

// The guild's current raid is not recorded on the client yet: no raid is current.
constexpr int32_t kNoCurrentRaid = -1;
// Episode numbers that choose the wording of the stage label in Refresh. The daily dungeon range
// includes both ends, so 7000 to 7004 are five episodes.
constexpr int32_t kCampaignEpisode = 1;
constexpr int32_t kWraithTowerEpisode = 6000;
constexpr int32_t kDailyDungeonFirstEpisode = 7000;
constexpr int32_t kDailyDungeonLastEpisode = 7004;

std::string Text(std::string_view strKey) { return StringTableManager::Instance()->GetString(strKey); }

std::string ReplaceArgument0(std::string strFormat, const std::string& strValue) {
  static constexpr std::string_view kArgument = "{0}";
  // The search resumes behind the inserted value, so a value that itself contains "{0}" cannot
  // loop forever. "Floor {0}" with "12" becomes "Floor 12", and repeated placeholders are all
  // replaced.
  for (size_t nAt = strFormat.find(kArgument); nAt != std::string::npos;
       nAt = strFormat.find(kArgument, nAt + strValue.size())) {
    strFormat.replace(nAt, kArgument.size(), strValue);
  }
  return strFormat;
}

// The icon sprite of that name on the image, which is enabled only when the sprite exists.
void SetImageIcon(const engine::Handle<ui::Image>& hImage, const std::string& strName) {
  ui::Image* pImage = hImage.Get();
  if (!pImage) return;
  std::shared_ptr<ui::Sprite> pSprite = strName.empty() ? nullptr : UIManager::Instance()->GetIconSprite(strName);
  // The sprite has to be tested before the next line moves it away; afterwards the pointer would
  // be empty and the image would be disabled.
  pImage->SetEnabled(pSprite != nullptr);
  pImage->SetSprite(std::move(pSprite));
}

using widget_util::SetActive;

using widget_util::OpenScreen;

bool IsLiveCharacter(const GameCharacter* pCharacter) {
  // Asks the manager whether it still holds this character. Stored character pointers go through
  // this test before they are used, because a character can leave while a widget remembers it.
  return pCharacter && CharacterManager::HasInstance() && CharacterManager::Instance()->HasCharacter(pCharacter);
}

template <class T>
void Bind(engine::GameObject& button, T* pTarget, void (T::*pMethod)()) {
  // An object without a button component is skipped silently.
  if (auto* pButton = button.GetComponent<ui::Button>()) pButton->OnClick().Add(engine::Action::Bind(pTarget, pMethod));
}

engine::GameObject* AddImageButton(engine::GameObject& parent, const char* szName, const char* szLabel,
                                   const char* szKey) {
  return template_build::AddButton(parent, szName, "Label", szLabel, szKey);
}

}  // namespace

// ---- stage progress ----

UI_Stage_StagePoint_EventHandler* UI_Stage_StagePoint_EventHandler::Build(engine::GameObject& parent) {
  engine::GameObject* pRoot = AddChild(parent, kObjectName);
  auto* pHandler = pRoot->AddComponent<UI_Stage_StagePoint_EventHandler>();
  pHandler->m_StageNumberLabel = AddLabel(*pRoot, "StageNumberLabel", "");
  pHandler->m_SymbolImage = AddChild(*pRoot, "SymbolImage")->AddComponent<ui::Image>();
  // Stays off until Refresh finds a symbol for the stage.
  pHandler->m_SymbolImage->SetEnabled(false);

  engine::GameObject* pBoss = AddChild(*pRoot, "BossHPObject");
  pHandler->m_BossHPObject = pBoss;
  pBoss->AddComponent<ui::Image>();
  pHandler->m_BossHPBar = AddChild(*pBoss, "BossHPBar")->AddComponent<ui::Image>();
  pHandler->m_BossHPLabel = AddLabel(*pBoss, "BossHPLabel", "");
  pHandler->m_BossIconImage = AddChild(*pBoss, "BossIconImage")->AddComponent<ui::Image>();
  // The boss group and the normal stage group take turns; Refresh shows one of them and hides the
  // other.
  pBoss->SetActive(false);

  engine::GameObject* pNormal = AddChild(*pRoot, "NormalStageObject");
  pHandler->m_NormalStageObject = pNormal;
  // The points are stored in index order, which Refresh relies on when it lights them from the
  // left end of the array up to the current one.
  for (int32_t n = 0; n < kPointCount; ++n) {
    engine::GameObject* pPoint = AddChild(*pNormal, ("Point_" + std::to_string(n)).c_str());
    pPoint->AddComponent<ui::Image>();
    pHandler->m_arrPoint[static_cast<size_t>(n)] = pPoint;
  }
  engine::GameObject* pCursor = AddChild(*pNormal, "CursorObject");
  pCursor->AddComponent<ui::Image>();
  pHandler->m_CursorObject = pCursor;
  return pHandler;
}

void UI_Stage_StagePoint_EventHandler::_StopWatching() {
  if (IsLiveCharacter(m_BossObserver)) {
    // Remove is given a delegate built from the same object and method as the one added in
    // Refresh. If the character is already gone its event is not touched, and the pointer is
    // cleared either way.
    m_BossObserver->CHARACTER_FACTOR().REFRESH_HP().Remove(
        engine::Delegate<void()>::Bind(this, &UI_Stage_StagePoint_EventHandler::RefreshBossHP));
  }
  m_BossObserver = nullptr;
}

// Without this the boss's event would keep a delegate to a destroyed handler.
void UI_Stage_StagePoint_EventHandler::OnDestroy() { _StopWatching(); }

void UI_Stage_StagePoint_EventHandler::Refresh(const StageInstanceData* pRecord) {
  // Without a record the points are drawn as for stage 1, and the label further down keeps its
  // text.
  const int32_t nStage = pRecord ? pRecord->CURRENT_STAGE() : 1;
  // Has to come before a new boss is stored: it drops the old subscription, so repeated refreshes
  // do not add the delegate twice to the same boss.
  _StopWatching();

  GameCharacter* pBoss = nullptr;
  if (ObserverManager::HasInstance()) {
    // Looks through the opposing team for a boss. The loop does not stop at the first match, so
    // with several bosses the last one is shown.
    for (Observer_Component* pObserver : ObserverManager::Instance()->GetTeamObservers(eTeamType::TEAM_2)) {
      GameCharacter* pCharacter = pObserver ? pObserver->SELF_CHARACTER() : nullptr;
      const CharacterTemplateData* pTemplate = pCharacter ? pCharacter->CHARACTER_TEMPLATE() : nullptr;
      if (pTemplate && pTemplate->CHARACTER_TYPE() == eCharacterType::MON_BOSS) pBoss = pCharacter;
    }
  }
  SetActive(m_BossHPObject, pBoss != nullptr);
  SetActive(m_NormalStageObject, pBoss == nullptr);

  {
    const WraithTowerTemplateData* pFloor = WraithTowerTemplateManager::Instance()->GetWraithTowerTemplateData(nStage);
    if (pFloor && !pFloor->CHARACTER_SYMBOL_IMAGE.empty()) SetImageIcon(m_SymbolImage, pFloor->CHARACTER_SYMBOL_IMAGE);
  }

  if (pBoss) {
    m_BossObserver = pBoss;
    // The event reports later changes, so RefreshBossHP is also called once directly to draw the
    // present value.
    pBoss->CHARACTER_FACTOR().REFRESH_HP().Add(
        engine::Delegate<void()>::Bind(this, &UI_Stage_StagePoint_EventHandler::RefreshBossHP));
    RefreshBossHP();
    stGuildRaidInfo raidInfo;
    const bool bRaid = GuildTemplateManager::Instance()->GetGuildRaidInfo(kNoCurrentRaid, raidInfo);
    SetImageIcon(m_BossIconImage, bRaid ? raidInfo.ICON : std::string());
  } else {
    // Stages run in blocks of kPointCount, and the last stage of a block has remainder 0. If the
    // count were 5, stage 7 would give remainder 2 and index 1, lighting points 0 and 1, while
    // stage 10 would give remainder 0 and index 4, lighting all five.
    const int32_t nInBlock = nStage % kPointCount;
    const int32_t nCurrent = nInBlock == 0 ? kPointCount - 1 : nInBlock - 1;
    for (int32_t n = 0; n < kPointCount; ++n) SetActive(m_arrPoint[static_cast<size_t>(n)], n <= nCurrent);
    engine::GameObject* pCursor = m_CursorObject.Get();
    // A negative stage number has a negative remainder in C++, so the index is tested before it is
    // used; in that case no point is lit and the cursor stays where it was.
    engine::GameObject* pPoint = nCurrent >= 0 ? m_arrPoint[static_cast<size_t>(nCurrent)].Get() : nullptr;
    if (pCursor && pPoint) {
      if (auto* pCursorRect = pCursor->GetComponent<ui::RectTransform>()) {
        if (auto* pPointRect = pPoint->GetComponent<ui::RectTransform>()) {
          // The cursor copies the point's anchored position. Both are children of the normal stage
          // object, so the coordinates share one parent.
          pCursorRect->SetAnchoredPosition(pPointRect->AnchoredPosition());
        }
      }
    }
  }

  ui::Label* pLabel = m_StageNumberLabel.Get();
  if (!pRecord || !pLabel) return;
  const int32_t nEpisode = pRecord->EPISODE_ID();
  // Campaign and daily dungeon put the number behind the text, the wraith tower puts it into the
  // text's placeholder. In other episodes the label is left as it was.
  if (nEpisode == kCampaignEpisode || (nEpisode >= kDailyDungeonFirstEpisode && nEpisode <= kDailyDungeonLastEpisode)) {
    pLabel->SetText(Text(ToString(eVornaString::STRING_RANKING_STAGE)) + " " + std::to_string(nStage));
  } else if (nEpisode == kWraithTowerEpisode) {
    pLabel->SetText(ReplaceArgument0(Text(ToString(eVornaString::STRING_WRAITH_TOWER_STAGE)), std::to_string(nStage)));
  }
}

void UI_Stage_StagePoint_EventHandler::RefreshBossHP() {
  // The boss may have been removed since it was stored, so it is checked again on each call.
  if (!IsLiveCharacter(m_BossObserver)) return;
  CharacterFactorTable& factor = m_BossObserver->CHARACTER_FACTOR();
  // A dead boss counts as 0 whatever its factor table says, so the bar ends empty.
  const double dFraction =
      m_BossObserver->OBJECT_STATE() == eBaseObjectState::STATE_DIE ? 0.0 : factor.CURRENT_HP_PER();
  if (ui::Image* pBar = m_BossHPBar.Get()) pBar->SetFillAmount(static_cast<float>(dFraction));
  if (ui::Label* pLabel = m_BossHPLabel.Get()) {
    // The label shows an amount rather than a percentage: a maximum of 2000 at a fraction of 0.25
    // is passed on as 500 and then formatted.
    const double dMaxHP = factor.GetCalcFactorData(eCalcStatType::HP, true);
    pLabel->SetText(VornaGlobal::ConvertVornaNumber(dMaxHP * dFraction, 0));
  }
}

// ---- hint ----

UI_Stage_Hint_EventHandler* UI_Stage_Hint_EventHandler::Build(engine::GameObject& parent) {
  engine::GameObject* pRoot = AddChild(parent, kObjectName);
  auto* pHandler = pRoot->AddComponent<UI_Stage_Hint_EventHandler>();
  // The handler sits on the root and hides this child, so its routine keeps running while no hint
  // is visible.
  engine::GameObject* pShown = AddChild(*pRoot, "DisableObject");
  pShown->AddComponent<ui::Image>();
  pHandler->m_DisableObject = pShown;
  pHandler->m_HintMessageLabel = AddLabel(*pShown, "HintMessageLabel", "");
  return pHandler;
}

void UI_Stage_Hint_EventHandler::OnEnable() {
  // Starts hidden; the first hint can appear once the routine's first wait is over.
  SetActive(m_DisableObject, false);
  m_HintRoutine = StartRoutine(_UpdateHint());
}

void UI_Stage_Hint_EventHandler::OnDisable() {
  // Stopping the routine here and clearing the handle keeps a later OnEnable from running two
  // timers side by side.
  if (m_HintRoutine) StopRoutine(m_HintRoutine);
  m_HintRoutine = {};
}

engine::Routine UI_Stage_Hint_EventHandler::_UpdateHint() {
  for (;;) {
    // Waits before each pass, in real time, so the interval does not follow the game's speed. The
    // loop has no exit of its own and ends when OnDisable stops it.
    co_await engine::WaitRealSeconds{kHintSeconds};
    RefreshHint();
  }
}

void UI_Stage_Hint_EventHandler::RefreshHint() {
  // No condition and a condition with an empty hint are treated alike: the hint is hidden and the
  // old text stays in the label unseen.
  const ContentsConditionData* pCondition = ContentsConditionManager::Instance()->ContentsPriorityGetData(SelfUser());
  const std::string strKey = pCondition ? pCondition->HINT() : std::string();
  SetActive(m_DisableObject, !strKey.empty());
  if (strKey.empty()) return;
  if (ui::Label* pLabel = m_HintMessageLabel.Get()) pLabel->SetText(Text(strKey));
}

// ---- bottom menu ----

UI_Stage_BottomMenu_EventHandler* UI_Stage_BottomMenu_EventHandler::Build(engine::GameObject& parent) {
  engine::GameObject* pRoot = AddChild(parent, kObjectName);
  pRoot->AddComponent<ui::Image>();
  auto* pHandler = pRoot->AddComponent<UI_Stage_BottomMenu_EventHandler>();
  // Equipment and pets open without a check; the artifact button has an unlock condition, which
  // its click method tests.
  Bind(*AddImageButton(*pRoot, "Btn_Equipment", "Equipment", nullptr), pHandler,
       &UI_Stage_BottomMenu_EventHandler::OnClickEquipment);
  Bind(*AddImageButton(*pRoot, "Btn_Pet", "Pets", nullptr), pHandler, &UI_Stage_BottomMenu_EventHandler::OnClickPet);
  Bind(*AddImageButton(*pRoot, "Btn_Artifact", "Artifacts", "STRING_ARTIFACT"), pHandler,
       &UI_Stage_BottomMenu_EventHandler::OnClickArtifact);
  return pHandler;
}

void UI_Stage_BottomMenu_EventHandler::OnClickEquipment() {
  OpenScreen(eUIType::Pf_Ui_Equipment, eUIType::Pf_Ui_Priority_1);
}

void UI_Stage_BottomMenu_EventHandler::OnClickPet() { OpenScreen(eUIType::Pf_Ui_Pet, eUIType::Pf_Ui_Priority_1); }

void UI_Stage_BottomMenu_EventHandler::OnClickArtifact() {
  const ContentsConditionData* pCondition = nullptr;
  // The check hands back the condition through pCondition. When it fails, that condition's hint
  // becomes the message text, or an empty text if none was given.
  if (ContentsConditionManager::Instance()->ContentsConditionCheck(eContentsConditionType::ARTIFACT, SelfUser(),
                                                                   pCondition)) {
    OpenScreen(eUIType::Pf_Ui_Artifact, eUIType::Pf_Ui_Priority_2);
    return;
  }
  UIManager::Instance()->OpenMessageBox(Text("STRING_ARTIFACT"), pCondition ? Text(pCondition->HINT()) : std::string(),
                                        eMessageBoxType::OK, nullptr, nullptr, eUIType::Pf_Ui_Priority_2);
}

// ---- stage-list item ----

void UI_StageGrid_EventHandler::BuildTemplate(engine::GameObject& root) {
  // The root may already come with a rect transform, so one is added just when it is missing.
  if (!root.GetComponent<ui::RectTransform>()) root.AddComponent<ui::RectTransform>();
  root.AddComponent<ui::Image>();
  auto* pHandler = root.AddComponent<UI_StageGrid_EventHandler>();
  pHandler->m_StageNumberLabel = AddLabel(root, kNumberLabel, "");
  Bind(*AddImageButton(root, kStartButton, "Start", nullptr), pHandler, &UI_StageGrid_EventHandler::OnClickStageStart);
}

void UI_StageGrid_EventHandler::Refresh() {
  ui::Label* pLabel = m_StageNumberLabel.Get();
  // The stage data has to be assigned before this call; without it the label stays unchanged.
  // Episode 3 with act 12 reads "3 - 12".
  if (!pLabel || !m_StageTemplateData) return;
  pLabel->SetText(std::to_string(m_StageTemplateData->EPISODE_ID()) + " - " +
                  std::to_string(m_StageTemplateData->ACT_ID()));
}

void UI_StageGrid_EventHandler::OnClickStageStart() {
  if (StateManager* pStates = StateManager::Instance()) {
    // The state receives the stage data wrapped in std::any, which can be read back just as the
    // exact type of m_StageTemplateData. Changing that field's type means changing the reader too.
    pStates->ChangeState(eStateType::STATE_TYPE_STAGE, {std::any(m_StageTemplateData)});
  }
}
