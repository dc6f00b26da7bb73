/*
 * Shows a low-activity screen with stage, clock and battery while the game goes on, and levels up
 * heroes and casts the dark spell in its place. OnEnable starts three endless routines, then turns
 * off the main camera, mutes the sound and changes options, after saving the volumes and the save
 * delay; OnDisable puts these back. The display routine calls Refresh, the level-up routine calls
 * LevelUpPass and lets its result choose the next pause, and the spell routine calls
 * CastDarkSpell. Team members are read once per showing and kept as ids, which each pass resolves
 * to records again.
 */
#include "account/ui/UI_Eco_Main.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "account/ui/UI_AutoLevelUP_Main.h"
#include "battle/BaseAI.h"
#include "battle/CameraController.h"
#include "battle/CharacterManager.h"
#include "battle/DarkSpellManager.h"
#include "battle/GameCharacter.h"
#include "battle/Observer_Component.h"
#include "core/SoundManager.h"
#include "core/VornaTimeManager.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eUIType.h"
#include "data/CharacterInstanceData.h"
#include "data/CharacterInstanceManager.h"
#include "data/FactorTable.h"
#include "data/InstanceComponent.h"
#include "data/ItemInstanceManager.h"
#include "data/StatType.h"
#include "data/UpgradeCostManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "growth/TeamInstanceData.h"
#include "growth/TeamInstanceManager.h"
#include "platform/Services.h"
#include "platform/assets/Assets.h"
#include "platform/common/DateTime.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "server/ClientNetworkManager.h"
#include "social/ChatMessageManager.h"
#include "stage/AutoInstanceData.h"
#include "stage/AutoInstanceManager.h"
#include "stage/GameManager.h"
#include "stage/StageInstanceManager.h"
#include "stage/StageManager.h"

namespace {

using template_build::AddLabel;
using widget_util::SetText;

// Gives null for a null record, so callers can pass a failed lookup straight in and check only the
// result.
const CharacterLevelComponent* EcoLevelComponent(const CharacterInstanceData* pRecord) {
  return pRecord ? static_cast<const CharacterLevelComponent*>(
                       pRecord->GetComponent(eInstanceComponentType::CHARACTER_LEVEL))
                 : nullptr;
}

// Needs both the device switch and a pass that has not ended. The comparison is strict, so at the
// exact end tick the pass is already over, in line with RemainTicks giving 0 there.
bool EcoPassActive() {
  if (!UI_AutoLevelUP_Main::IsAutoLevelUpOn() || !VornaTimeManager::HasInstance()) return false;
  const AutoInstanceManager* pAutos = SelfManager<AutoInstanceManager>();
  const AutoInstanceData* pPass = pAutos ? pAutos->GetInstanceData(eAutoInstanceType::LEVEL_UP) : nullptr;
  return pPass && VornaTimeManager::Instance()->CURRENT_TICKS() < pPass->END_TICKS();
}

void EcoChatRefresh(bool bForceOff) {
  if (!ChatMessageManager::HasInstance()) return;
  ChatMessageManager::Instance()->RefreshChat(bForceOff);
  ChatMessageManager::Instance()->RefreshGuildChat(bForceOff);
}

void EcoTopBar(bool bHide) {
  if (UIManager::HasInstance())
    UIManager::Instance()->MakePreLoadUI(eUIType::Pf_Ui_Priority_3, eUIType::Pf_Ui_Top_Wealth, nullptr, bHide);
}

}  // namespace

void UI_Eco_Main::BuildTemplate(engine::GameObject& root) {
  // The rect transform is added only when the root has none, before the image and the child
  // widgets are put on it.
  if (!root.GetComponent<ui::RectTransform>()) root.AddComponent<ui::RectTransform>();
  root.AddComponent<ui::Image>();
  AddLabel(root, "Label_Title", "ECO MODE");
  AddLabel(root, kStageLabel, "");
  AddLabel(root, kTimeLabel, "");
  engine::GameObject* pSlider = template_build::AddImage(root, kBatterySlider);
  auto* pBar = pSlider->AddComponent<ui::Slider>();
  // The 0 to 1 range matches the clamped battery level that Refresh writes. The bar only displays,
  // so it is not interactable.
  pBar->SetMinValue(0);
  pBar->SetMaxValue(1);
  pBar->SetInteractable(false);
  template_build::AddImage(*pSlider, kBatteryFill);
  AddLabel(root, kBatteryLabel, "");
  template_build::AddButton(root, kExitButton, "Label", "Exit eco mode");
  auto* pMain = root.AddComponent<UI_Eco_Main>();
  template_build::BindButton(root, kExitButton, pMain, &UI_Eco_Main::OnClickExit);
}

void UI_Eco_Main::RegisterTemplate() {
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Eco)), &UI_Eco_Main::BuildTemplate);
}

// Limits the level to 0..1 and drops the fraction: 0.5 gives "50%", 1.2 gives "100%" and a
// negative level gives "0%". The small addition keeps a product just under a whole number, such as
// 56.99999, from being cut to 56.
std::string UI_Eco_Main::BatteryText(float fLevel) {
  const float fClamped = fLevel > 0 ? std::min(fLevel, 1.f) : 0.f;
  return std::to_string(static_cast<int>(fClamped * 100.f + 1e-4f)) + "%";
}

// Expects ticks already shifted to local time. Hours 0 and 12 both show as 12: 00:05 gives "AM
// 12:05", 12:00 gives "PM 12:00" and 13:07 gives "PM 01:07".
std::string UI_Eco_Main::ClockText(int64_t lLocalTicks) {
  const DateTime time(lLocalTicks);
  const int nHour = time.Hour();
  const int nHour12 = nHour % 12 == 0 ? 12 : nHour % 12;
  char szText[16];
  // The % 100 holds each number to two digits, so the text, at most eight characters and its
  // terminator, fits the buffer.
  std::snprintf(szText, sizeof(szText), "%s %02d:%02d", nHour < 12 ? "AM" : "PM", nHour12 % 100, time.Minute() % 100);
  return szText;
}

void UI_Eco_Main::Awake() {
  engine::GameObject& self = *SelfObject();
  m_CurrentStageLabel = ui::FindWidget<ui::Label>(self, kStageLabel);
  m_CurrentTimeLabel = ui::FindWidget<ui::Label>(self, kTimeLabel);
  m_RestBatteryLabel = ui::FindWidget<ui::Label>(self, kBatteryLabel);
  m_BatterySlider = ui::FindWidget<ui::Slider>(self, kBatterySlider);
}

// Does nothing when there is no controller or no main camera, so it can run in both OnEnable and
// OnDisable whatever state the battle scene is in.
void UI_Eco_Main::_SetMainCamera(bool bEnabled) {
  CameraController* pController = CameraController::Instance();
  if (render::Camera* pCamera = pController ? pController->MAIN_CAMERA() : nullptr) pCamera->SetEnabled(bEnabled);
}

void UI_Eco_Main::OnEnable() {
  Refresh();
  StartRoutine(_RefreshRoutine());
  StartRoutine(_LevelUpRoutine());
  StartRoutine(_DarkSpellRoutine());
  _SetMainCamera(false);
  OptionManager* pOptions = OptionManager::Instance();
  pOptions->ECO_MODE(true);
  pOptions->SetModeOption(false);
  EcoChatRefresh(true);
  SoundManager* pSound = SoundManager::Instance();
  // Both volumes must be read before they are set to 0 below; read afterwards, they would make
  // OnDisable restore silence.
  m_fPrevBGMSound = pSound->BGM_VOLUME();
  m_fPrevEffectSound = pSound->EFFECT_VOLUME();
  // The save delay stays at its fixed value, so the slower choice here is recorded only.
  m_prevRequestTime = pOptions->SAVE_REQUEST_TIME();
  // Only a delay of TIME_5 or lower is replaced by TIME_10; a longer one is left as it is. The
  // previous value was stored just above, for OnDisable to put back.
  if (m_prevRequestTime <= eSaveRequestTime::TIME_5) pOptions->NONE_SAVE_REQUEST_TIME(eSaveRequestTime::TIME_10);
  pSound->BGM_VOLUME(0);
  pSound->EFFECT_VOLUME(0);
  EcoTopBar(true);
  // Set last, once everything OnDisable restores has been saved.
  m_bShown = true;
}

void UI_Eco_Main::OnDisable() {
  // Only what showing changed is put back.
  if (!m_bShown) return;
  m_bShown = false;
  // Makes the next showing read the team and its stats again, as they may have changed while this
  // screen was closed.
  m_bMembersRead = false;
  _SetMainCamera(true);
  OptionManager* pOptions = OptionManager::Instance();
  pOptions->ECO_MODE(false);
  pOptions->SetModeOption(pOptions->MODE_TYPE());
  EcoChatRefresh(false);
  pOptions->SAVE_REQUEST_TIME(m_prevRequestTime);
  SoundManager* pSound = SoundManager::Instance();
  pSound->BGM_VOLUME(m_fPrevBGMSound);
  pSound->EFFECT_VOLUME(m_fPrevEffectSound);
  EcoTopBar(false);
  if (UIManager::HasInstance()) UIManager::Instance()->RootUIEnable();
}

const StageInstanceData* UI_Eco_Main::_StageInstanceData() {
  const StageInstanceManager* pStages = SelfManager<StageInstanceManager>();
  if (!pStages) return nullptr;
  // Kept by id once found: a record the answers replaced is never reached through a stale pointer.
  if (m_lStageInstanceID != 0) return pStages->GetStageInstanceData(m_lStageInstanceID);
  const StageInstanceData* pStage =
      StageManager::HasInstance() ? pStages->GetStageInstanceData(StageManager::Instance()->GetNormalStage()) : nullptr;
  if (pStage) m_lStageInstanceID = pStage->UNIQUE_ID();
  return pStage;
}

// The bar gets the clamped level, while the label gets the raw one because BatteryText clamps by
// itself. When no stage record is found, the stage label keeps its last text.
void UI_Eco_Main::Refresh() {
  const float fBattery = platform::Services::Device().BatteryLevel();
  const float fShown = fBattery > 0 ? std::min(fBattery, 1.f) : 0.f;
  if (ui::Slider* pSlider = m_BatterySlider.Get()) {
    // Sets the bar without raising its change event, since this is a display update and not player
    // input.
    pSlider->SetValueWithoutNotify(fShown);
    if (auto* pFill = ui::FindWidget<ui::Image>(*pSlider->GetGameObject(), kBatteryFill)) pFill->SetFillAmount(fShown);
  }
  SetText(m_RestBatteryLabel, BatteryText(fBattery));
  const int64_t lUtcTicks = engine::Engine::Instance().UtcNowTicks();
  // The engine clock is in UTC, so the device's offset is added before the 12-hour text is made.
  SetText(m_CurrentTimeLabel, ClockText(lUtcTicks + platform::Services::Device().LocalUtcOffsetTicks()));
  if (const StageInstanceData* pStage = _StageInstanceData())
    SetText(m_CurrentStageLabel, std::to_string(pStage->CURRENT_STAGE()));
}

engine::Routine UI_Eco_Main::_RefreshRoutine() {
  for (;;) {
    Refresh();
    co_await engine::WaitRealSeconds{kRefreshSeconds};
  }
}

// Queues a Skill state on the dark mage's AI instead of casting directly. It does so only with the
// gauge enabled, no spell in use and the gauge full: 100 of 100 passes, 99 of 100 does not.
void UI_Eco_Main::CastDarkSpell() {
  if (!DarkSpellManager::HasInstance()) return;
  DarkSpellManager* pSpell = DarkSpellManager::Instance();
  if (!pSpell->ENABLE_RPS() || pSpell->DARKSPELL_STATUS() == eDarkSpellStatus::USE) return;
  const double dMax = pSpell->DARKSPELL_MAX();
  // Written as a negated comparison so that zero, a negative maximum and NaN all stop here, before
  // the division.
  if (!(dMax > 0) || pSpell->CURRENT_DARKSPELL() / dMax < 1) return;
  GameCharacter* pDarkMage = pSpell->DARK_MAGE_CHARACTER();
  auto* pObserver = pDarkMage ? dynamic_cast<Observer_Component*>(pDarkMage->OBSERVER_COMPONENT()) : nullptr;
  if (BaseAI* pAI = pObserver ? pObserver->AI() : nullptr) pAI->AddNextAI(eAIStateType::Skill, nullptr, {});
}

// Waits before the first check, so nothing is cast at the moment the screen opens. The switch is
// read again on each round, and an empty APPLY_DAILY_SPEED also holds the cast back.
engine::Routine UI_Eco_Main::_DarkSpellRoutine() {
  for (;;) {
    co_await engine::WaitRealSeconds{kDarkSpellSeconds};
    if (UI_AutoLevelUP_Main::IsAutoDarkSpellOn() && GameManager::HasInstance() &&
        !GameManager::Instance()->APPLY_DAILY_SPEED().empty())
      CastDarkSpell();
  }
}

// Caches the campaign team's member ids and the two team stats that change level-up cost and level
// limit. The flag is set first, so this runs once per showing even if a manager is missing; the
// list is then empty and the stats are 0.
void UI_Eco_Main::_ReadMembers() {
  m_bMembersRead = true;
  m_listMember.clear();
  const StageInstanceManager* pStages = SelfManager<StageInstanceManager>();
  const TeamInstanceManager* pTeams = SelfManager<TeamInstanceManager>();
  const TeamInstanceData* pTeam =
      pTeams && pStages
          ? pTeams->GetInstanceData(static_cast<eTeamInstanceType>(pStages->CAMPAIGN_TEAM_INSTANCE_TYPE()))
          : nullptr;
  const FactorTable* pTeamStat =
      CharacterManager::HasInstance() ? CharacterManager::Instance()->GetTeamStat(eTeamType::TEAM_1) : nullptr;
  m_dCostDecrease = pTeamStat ? pTeamStat->GetFactorData(eStatType::CONTENT_TEAM_LEVEL_COST_DECREASE_PER) : 0;
  // Rounds to the nearest whole level before the cast, because a plain cast would turn a stored
  // 4.9999 into 4.
  m_nLevelLimitAdd =
      pTeamStat ? static_cast<int32_t>(std::nearbyint(pTeamStat->GetFactorData(eStatType::TEAM_LEVEL_LIMIT_ADD))) : 0;
  if (pTeam) m_listMember = pTeam->LIST_CHARACTER();
}

// Makes one round of level-up requests and returns whether the pass is active, not whether a
// request was sent; _LevelUpRoutine picks its pause from that.
bool UI_Eco_Main::LevelUpPass() {
  if (!m_bMembersRead) _ReadMembers();
  const ItemInstanceManager* pItems = SelfManager<ItemInstanceManager>();
  const double dGold = pItems ? pItems->GetGoldCount() : 0;
  if (!EcoPassActive()) return false;
  // Members are kept by id: a record an answer dropped meanwhile is skipped, never reached.
  const CharacterInstanceManager* pCharacters = SelfManager<CharacterInstanceManager>();
  std::vector<stEcoLevelUpData> listData;
  int32_t nHighest = 0;
  bool bAllEqual = true;
  for (int64_t lID : m_listMember) {
    CharacterInstanceData* pRecord = pCharacters ? pCharacters->GetCharacter(lID) : nullptr;
    const CharacterLevelComponent* pLevel = EcoLevelComponent(pRecord);
    if (!pLevel) continue;
    // Compares each member with the first one collected, before being added itself. Levels 10, 10,
    // 12 give false; a single member leaves it true.
    if (!listData.empty() && pLevel->LEVEL() != listData.front().LEVEL) bAllEqual = false;
    nHighest = std::max(nHighest, pLevel->LEVEL());
    listData.push_back({pLevel->LEVEL(), pRecord});
  }
  // The lowest levels are handled first, and the stable sort keeps members of equal level in team
  // order.
  std::stable_sort(listData.begin(), listData.end(),
                   [](const stEcoLevelUpData& a, const stEcoLevelUpData& b) { return a.LEVEL < b.LEVEL; });
  // Each failed check skips only that member, and the rest of the team is still tried.
  for (const stEcoLevelUpData& data : listData) {
    stUpgradeCost upgradeCost;
    const CharacterLevelComponent* pLevel = EcoLevelComponent(data.CHAR_INSTANCE_DATA);
    if (!pLevel || !UpgradeCostManager::HasInstance() ||
        !UpgradeCostManager::Instance()->GetUpgradeCost(pLevel->UPGRADE_COST_KEY(), upgradeCost))
      continue;
    if (upgradeCost.IsMax(m_nLevelLimitAdd, data.LEVEL)) continue;
    // A member the CharacterManager has no game character for is passed over, although its level
    // still counted towards nHighest and bAllEqual.
    if (!CharacterManager::HasInstance() || !CharacterManager::Instance()->GetGameCharacter(data.CHAR_INSTANCE_DATA))
      continue;
    int32_t nStep = 0;
    double dCost = 0;
    // Only the yes or no is used here; the step and cost outputs are not read afterwards.
    if (!upgradeCost.CheckLevelUp(nStep, dCost, data.LEVEL, 1, m_dCostDecrease, m_nLevelLimitAdd, dGold)) continue;
    int32_t nCount = 0;
    if (bAllEqual) {
      // A level team climbs together towards the raised limit, at most kMaxLevelStep at a time:
      // with MAX 100, 5 added and level 98, the count is the smaller of 7 and that cap.
      nCount = std::min(upgradeCost.MAX + m_nLevelLimitAdd - data.LEVEL, kMaxLevelStep);
    } else if (data.LEVEL < nHighest) {
      // An uneven team is first brought up to its highest member: levels 10, 12 and 15 ask for 5,
      // 3 and nothing. This catch-up count is not capped by kMaxLevelStep.
      nCount = nHighest - data.LEVEL;
    }
    if (nCount < 1 || !ClientNetworkManager::HasInstance()) continue;
    ClientNetworkManager::Instance()->SendCharacterLevelUP(data.CHAR_INSTANCE_DATA, nCount, {});
  }
  return true;
}

// The first pause has its own length; after that each pause follows the last pass, so a pass
// bought or ended meanwhile changes the rhythm from the next round on.
engine::Routine UI_Eco_Main::_LevelUpRoutine() {
  co_await engine::WaitRealSeconds{kLevelUpFirstSeconds};
  for (;;) {
    const bool bActive = LevelUpPass();
    co_await engine::WaitRealSeconds{bActive ? kLevelUpActiveSeconds : kLevelUpInactiveSeconds};
  }
}

// Only asks for the screen to be destroyed. The camera, sound and options are restored in
// OnDisable, so that work is not tied to this button.
void UI_Eco_Main::OnClickExit() {
  if (UIManager::HasInstance()) UIManager::Instance()->DestroyUI(eUIType::Pf_Ui_Eco);
}
