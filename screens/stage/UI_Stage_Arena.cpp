/*
 * Builds the arena panel, redraws it from the arena loop's state and turns arena records into
 * display text and lists. While the panel is enabled, a routine calls Refresh every half second of
 * real time; Refresh reads the state from ArenaGameManager and shows the opponent, the two battle
 * rows or the result. The opponent's slots show records the panel owns in m_listEnemyCharacter.
 * The battle slots only borrow records from the running fight, so they must be cleared before
 * those records go; the callback registered in Awake does that. The arena_view functions keep no
 * state of their own.
 */
#include "screens/stage/UI_Stage_Arena.h"

#include <cstdio>
#include <string>

#include "battle/GameCharacter.h"
#include "battle/ObserverManager.h"
#include "battle/Observer_Component.h"
#include "core/VornaGlobal.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eUIType.h"
#include "core/ui/eVornaString.h"
#include "data/CharacterInstanceData.h"
#include "data/CharacterTemplateData.h"
#include "data/CharacterTypes.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "screens/guild/UI_Guild_Account_Info_Main.h"
#include "screens/stage/StageHeroStrip.h"
#include "social/ArenaInstanceData.h"
#include "stage/ArenaGameManager.h"

namespace {

using template_build::AddChild;
using template_build::AddImage;
using template_build::AddLabel;
using widget_util::SetActive;
using widget_util::SetText;

// Gives no value without a template, which PriorityOrder reads as "leave this element where it is"
// rather than as a lowest priority.
std::optional<int32_t> TemplatePriority(const CharacterTemplateData* pTemplate) {
  if (!pTemplate) return std::nullopt;
  return pTemplate->PRIORITY();
}

// Slots are named from 1, so a row of five holds Slot_1 to Slot_5.
std::string SlotName(int nSlot) { return "Slot_" + std::to_string(nSlot); }

// A row of hero strip slots for display only: the level-up parts of the strip are left out of
// sight and reach, since the records shown are not the player's to level.
std::vector<engine::Handle<UI_Stage_DeathKnight_EventHandler>> AddHeroSlots(engine::GameObject& parent,
                                                                            const char* szName) {
  engine::GameObject* pRow = AddChild(parent, szName);
  std::vector<engine::Handle<UI_Stage_DeathKnight_EventHandler>> listSlot;
  for (int nSlot = 1; nSlot <= UI_Stage_Arena_EventHandler::kHeroSlots; ++nSlot) {
    engine::GameObject* pSlot = AddChild(*pRow, SlotName(nSlot).c_str());
    UI_Stage_DeathKnight_EventHandler::BuildTemplate(*pSlot);
    for (const char* szPart :
         {UI_Stage_DeathKnight_EventHandler::kCostLabel, UI_Stage_DeathKnight_EventHandler::kProgressBar,
          UI_Stage_DeathKnight_EventHandler::kUpgradeButton}) {
      // A part the slot template does not contain is passed over.
      if (engine::GameObject* pPart = ui::FindInChildren(*pSlot, szPart)) pPart->SetActive(false);
    }
    // BuildTemplate has to put the handler on the slot's own object, because it is fetched from
    // there and not from a child.
    auto* pHandler = pSlot->GetComponent<UI_Stage_DeathKnight_EventHandler>();
    pHandler->m_IconType = eIconType::ARENA;
    listSlot.emplace_back(pHandler);
  }
  return listSlot;
}

void ShowInSlot(const engine::Handle<UI_Stage_DeathKnight_EventHandler>& hSlot, CharacterInstanceData* pRecord,
                const std::string& strCostume) {
  // The slot gets a plain pointer, so the caller must keep the record alive until the slot is
  // given another one or null. A slot that has been destroyed is skipped.
  UI_Stage_DeathKnight_EventHandler* pSlot = hSlot.Get();
  if (!pSlot) return;
  pSlot->CHAR_INSTANCE_DATA(pRecord);
  pSlot->COSTUME_KEY(strCostume);
}

// Giving each slot a null record and an empty costume is how a row drops its borrowed pointers; it
// has to happen before the records themselves are freed.
void ClearSlots(const std::vector<engine::Handle<UI_Stage_DeathKnight_EventHandler>>& listSlot) {
  for (const auto& hSlot : listSlot) ShowInSlot(hSlot, nullptr, "");
}

// Returns the inner fill image, not the bar's background, since the fill is the part SetFill
// changes later. It starts full.
engine::Handle<ui::Image> AddBar(engine::GameObject& parent, const char* szName) {
  engine::GameObject* pBar = AddImage(parent, szName);
  ui::Image* pFill = AddImage(*pBar, "Image_Fill")->GetComponent<ui::Image>();
  pFill->SetFillAmount(1);
  return pFill;
}

// The mean hit-point fraction of a side's non-pet members, with the first of them in the slots.
float ShowSide(eTeamType eTeam, const std::vector<engine::Handle<UI_Stage_DeathKnight_EventHandler>>& listSlot) {
  // The caller has to make sure the ObserverManager exists; _RefreshBattleInfo does so. The list
  // is a local one, so sorting it leaves the manager's own order alone.
  std::vector<Observer_Component*> listObserver = ObserverManager::Instance()->GetTeamObservers(eTeam);
  arena_view::PriorityOrder(listObserver, [](const Observer_Component* pObserver) {
    const GameCharacter* pCharacter = pObserver->SELF_CHARACTER();
    return TemplatePriority(pCharacter ? pCharacter->CHARACTER_TEMPLATE() : nullptr);
  });
  double dSum = 0;
  size_t nCount = 0;
  for (Observer_Component* pObserver : listObserver) {
    const GameCharacter* pCharacter = pObserver->SELF_CHARACTER();
    // Only a known pet type is left out: a character without a template still counts as a hero.
    const CharacterTemplateData* pTemplate = pCharacter->CHARACTER_TEMPLATE();
    // A pet takes no slot: the heroes fill them from the first.
    if (pTemplate && IsPetType(pTemplate->CHARACTER_TYPE())) continue;
    // Heroes beyond the last slot are not drawn, but they still count towards the bar.
    if (nCount < listSlot.size())
      ShowInSlot(listSlot[nCount], pObserver->CHAR_INSTANCE_DATA(), pObserver->COSTUME_NAME());
    // Three heroes at 1.0, 0.5 and 0 add up to 1.5, and 1.5 / 3 fills the bar to 0.5. A fallen
    // hero that is still listed therefore pulls the bar down.
    dSum += pCharacter->CHARACTER_FACTOR().CURRENT_HP_PER();
    ++nCount;
  }
  // A slot left over holds no record: the one it held may have gone with its character.
  for (size_t n = nCount; n < listSlot.size(); ++n) ShowInSlot(listSlot[n], nullptr, "");
  // A side without a fighter shows an empty bar rather than 0 / 0.
  return nCount == 0 ? 0.f : static_cast<float>(dSum / static_cast<double>(nCount));
}

void SetFill(const engine::Handle<ui::Image>& hBar, float fFill) {
  if (ui::Image* pBar = hBar.Get()) pBar->SetFillAmount(fFill);
}

}  // namespace

// ---- arena_view ----

namespace arena_view {

// Converts each saved hero into a record of its own, so the result does not depend on the slots or
// on an earlier list.
std::vector<stArenaCharacterData> MakeCharacterList(const ArenaInstanceData& profile) {
  std::vector<stArenaCharacterData> listCharacter;
  for (const auto& [strKey, pSaved] : profile.DIC_ARENA_CHARACTER_DATA()) {
    // A hero whose template is gone cannot be drawn, and the fight leaves it out too.
    if (!pSaved || !pSaved->TEMPLATE_DATA()) continue;
    // The shared pointer takes ownership of the converted record: it lives as long as some copy of
    // this list entry does.
    listCharacter.push_back(
        {std::shared_ptr<CharacterInstanceData>(pSaved->ToCharacterInstanceData()), pSaved->COSTUME_TKEY()});
  }
  // Heroes of equal priority stay in the order the dictionary gave them.
  PriorityOrder(listCharacter, [](const stArenaCharacterData& character) {
    return TemplatePriority(character.ARENA_CHARACTER->TEMPLATE_DATA());
  });
  return listCharacter;
}

std::string ChangeText(int64_t lPrev, int64_t lNext, bool bLowerIsBetter) {
  if (lPrev == lNext) return "";
  // The distance in unsigned arithmetic: the values come from other players' records and may lie
  // further apart than a signed difference holds.
  const bool bRose = lNext > lPrev;
  // The smaller value is always subtracted from the larger, so the wrapped unsigned result is the
  // true distance: -5 to 7 gives 12, and the two ends of the signed range give
  // 18446744073709551615.
  const uint64_t uAmount = bRose ? static_cast<uint64_t>(lNext) - static_cast<uint64_t>(lPrev)
                                 : static_cast<uint64_t>(lPrev) - static_cast<uint64_t>(lNext);
  // The sign follows gain or loss, not the direction of the number. A rank going from 10 to 7 has
  // not risen, and lower is better, so it is a gain shown as a green +3.
  const bool bGain = bRose != bLowerIsBetter;
  const engine::Color color = bGain ? engine::Color{0, 1, 0, 1} : engine::Color{1, 0, 0, 1};
  return " <color=" + VornaGlobal::GetColorToHexString(color) + "> (" + (bGain ? "+" : "-") + std::to_string(uAmount) +
         ")</color>";
}

// Measured from zero: -12 reads as a loss of 12, and 0 gives an empty text.
std::string ChangeText(int64_t lGain) { return ChangeText(0, lGain, false); }

// A score going from 1000 to 1012 shows 1012 followed by a green (+12); an unchanged score shows
// the number alone.
std::string ScoreText(int64_t lPrevScore, int64_t lNextScore) {
  return std::to_string(lNextScore) + ChangeText(lPrevScore, lNextScore, false);
}

std::string RankText(int64_t lPrevRanking, int64_t lNextRanking) {
  return std::to_string(lNextRanking) + ChangeText(lPrevRanking, lNextRanking, true);
}

std::string RankLabel(int64_t lRanking) {
  return std::to_string(lRanking) +
         widget_util::Localised(std::string(ToString(eVornaString::STRING_ARENA_NUMBER_RANK)));
}

// The format rounds to a whole number: 0.667 becomes 66.7 and prints as 67%. The buffer size is
// passed along, so an absurdly large value is cut short instead of running past the end.
std::string PercentText(double dFraction) {
  char szText[32];
  std::snprintf(szText, sizeof(szText), "%.0f%%", dFraction * 100);
  return szText;
}

std::string WeeklyRecordText(const ArenaInstanceData& profile) {
  // The first count is widened before adding, so the sum is made in 64 bits. 3 wins, 2 losses and
  // 1 draw give 6 fights; draws appear only in that total.
  const int64_t lFights = static_cast<int64_t>(profile.WEEK_WIN()) + profile.WEEK_LOSE() + profile.WEEK_DRAW();
  return widget_util::FormatText(
      widget_util::Localised(std::string(ToString(eVornaString::STRING_ARENA_RANKING_WEEKLY_RECORD))),
      {std::to_string(profile.RANKING()), std::to_string(lFights), std::to_string(profile.WEEK_WIN()),
       std::to_string(profile.WEEK_LOSE())});
}

}  // namespace arena_view

// ---- Result part ----

void UI_Stage_Arena_Result_EventHandler::Refresh() {
  if (!ArenaGameManager::HasInstance()) return;
  const stArenaResultData& result = ArenaGameManager::Instance()->ARENA_RESULT_DATA();
  SetText(m_ScoreLabel, arena_view::ScoreText(result.PREV_SCORE, result.NEXT_SCORE));
  SetText(m_RankingLabel, arena_view::RankText(result.PREV_RANKING, result.NEXT_RANKING));
  // RESULT_DATA is the index of the one outcome object to show: 1 shows the second and hides the
  // others. A value outside the list hides them all.
  for (size_t n = 0; n < m_arrResultObject.size(); ++n) {
    SetActive(m_arrResultObject[n], static_cast<int64_t>(n) == result.RESULT_DATA);
  }
}

// ---- Panel: the template ----

UI_Stage_Arena_EventHandler* UI_Stage_Arena_EventHandler::Build(engine::GameObject& parent) {
  engine::GameObject* pRoot = AddImage(parent, kObjectName);
  auto* pButton = pRoot->AddComponent<ui::Button>();
  auto* pPanel = pRoot->AddComponent<UI_Stage_Arena_EventHandler>();
  pPanel->m_Button = pButton;
  pButton->OnClick().Add(engine::Action::Bind(pPanel, &UI_Stage_Arena_EventHandler::OnClickArenaUI));

  // The decorations stay hidden until _SetRunning first shows them.
  for (int n = 1; n <= 2; ++n) {
    engine::GameObject* pDecoration = AddImage(*pRoot, ("BackGround_" + std::to_string(n)).c_str());
    pDecoration->SetActive(false);
    pPanel->m_arrBackGroundObject.emplace_back(pDecoration);
  }

  engine::GameObject* pBody = AddImage(*pRoot, "ArenaObject");
  pPanel->m_ArenaObject = pBody;
  engine::GameObject* pEnemy = AddChild(*pBody, "EnemyInfo");
  pPanel->m_EnemyInfoObject = pEnemy;
  pPanel->m_PortraitImage = AddImage(*pEnemy, "Image_Portrait")->GetComponent<ui::Image>();
  pPanel->m_RankingLabel = AddLabel(*pEnemy, "Label_Ranking", "");
  pPanel->m_AccountLevelLabel = AddLabel(*pEnemy, "Label_AccountLevel", "");
  pPanel->m_NickNameLabel = AddLabel(*pEnemy, "Label_NickName", "");
  pPanel->m_arrDeathKnight = AddHeroSlots(*pEnemy, "Team");

  engine::GameObject* pBattle = AddChild(*pBody, "BattleInfo");
  pPanel->m_BattleInfoObject = pBattle;
  auto* pAnimator = pBattle->AddComponent<ui::Animator>();
  // Both states exist so that the count can be started from Idle by the value _RefreshBattleInfo
  // sets.
  pAnimator->AddState("Idle", 0);
  pAnimator->AddState("Count", 0);
  pAnimator->AddIntTransition("State", kCountAnimationState, "Count");
  pPanel->m_BattleAnimator = pAnimator;
  pPanel->m_arrBattleSelfDeathKnight = AddHeroSlots(*pBattle, "SelfTeam");
  pPanel->m_arrBattleEnemyDeathKnight = AddHeroSlots(*pBattle, "EnemyTeam");
  pPanel->m_BattleSelfHPBar = AddBar(*pBattle, "SelfHPBar");
  pPanel->m_BattleEnemyHPBar = AddBar(*pBattle, "EnemyHPBar");
  AddLabel(*pBattle, "Label_Versus", "VS");
  pBattle->SetActive(false);
  pBody->SetActive(false);

  engine::GameObject* pResult = AddImage(*pRoot, "Result");
  auto* pResultHandler = pResult->AddComponent<UI_Stage_Arena_Result_EventHandler>();
  // The order is that of the RESULT_DATA values, since Refresh picks the object by index: 0 is a
  // draw, 1 a loss, 2 a win. Reordering the texts would mislabel results.
  constexpr const char* kResultTexts[kResultCount] = {"Draw", "Lose", "Win"};
  for (int n = 0; n < kResultCount; ++n) {
    engine::GameObject* pOutcome = AddChild(*pResult, ("Result_" + std::to_string(n)).c_str());
    AddLabel(*pOutcome, "Label", kResultTexts[n]);
    pResultHandler->m_arrResultObject.emplace_back(pOutcome);
  }
  pResultHandler->m_ScoreLabel = AddLabel(*pResult, "Label_Score", "");
  pResultHandler->m_RankingLabel = AddLabel(*pResult, "Label_Ranking", "");
  pResult->SetActive(false);
  pPanel->m_ResultHandler = pResultHandler;
  // Last, so it is drawn over the body and the result.
  AddLabel(*pRoot, "Label_Title", "Arena");
  return pPanel;
}

// ---- Panel: lifecycle ----

void UI_Stage_Arena_EventHandler::Awake() {
  s_Instance = this;
  // The delegate is kept in a member so that OnDestroy removes the very one that was added.
  m_FightEnd = ArenaGameManager::StageRefresh::Bind(this, &UI_Stage_Arena_EventHandler::_ClearBattleSlots);
  ArenaGameManager::Instance()->AddRefreshFunc(m_FightEnd);
}

void UI_Stage_Arena_EventHandler::OnDestroy() {
  // The manager may already be gone at shutdown. While it exists, the callback must come off, or
  // it would call into a destroyed panel.
  if (ArenaGameManager::HasInstance()) ArenaGameManager::Instance()->RemoveRefreshFunc(m_FightEnd);
}

void UI_Stage_Arena_EventHandler::OnEnable() { m_RefreshRoutine = StartRoutine(_UpdateRefresh()); }

void UI_Stage_Arena_EventHandler::OnDisable() {
  StopRoutine(m_RefreshRoutine);
  m_RefreshRoutine = {};
}

engine::Routine UI_Stage_Arena_EventHandler::_UpdateRefresh() {
  for (;;) {
    // Refreshing before the wait makes the panel current as soon as it is enabled, not half a
    // second later.
    Refresh();
    co_await engine::WaitRealSeconds{kRefreshSeconds};
  }
}

void UI_Stage_Arena_EventHandler::OnClickArenaUI() {
  if (UIManager::HasInstance()) widget_util::OpenScreen(eUIType::Pf_Ui_Pvp, eUIType::Pf_Ui_Priority_1);
}

// ---- Panel: refresh ----

void UI_Stage_Arena_EventHandler::Refresh() {
  if (!ArenaGameManager::HasInstance()) return;
  const eArenaGameState eState = ArenaGameManager::Instance()->ARENA_GAME_STATE();
  // Any state other than the count re-arms the animation, so the next fight's count plays again.
  if (eState != eArenaGameState::BATTLE_COUNT) m_bRunAnimation = false;
  switch (eState) {
    case eArenaGameState::NONE:
      // Only the body is hidden. The root has to stay active, since disabling it would stop the
      // routine that notices the next fight.
      SetActive(m_ArenaObject, false);
      widget_util::ShowPart(m_ResultHandler, false);
      if (ui::Button* pButton = m_Button.Get()) pButton->SetInteractable(false);
      break;
    case eArenaGameState::SEARCH:
      // A search changes nothing on screen: what the previous state showed, such as the last
      // result, stays up.
      break;
    case eArenaGameState::BATTLE_WAIT:
      SetActive(m_BattleInfoObject, false);
      _ClearBattleSlots();
      _SetRunning();
      SetActive(m_EnemyInfoObject, true);
      _RefreshEnemyInfo();
      break;
    case eArenaGameState::BATTLE_COUNT:
    case eArenaGameState::BATTLE:
      // The count and the fight share one view; the flag passed below only decides whether the
      // count animation may start.
      _SetRunning();
      SetActive(m_EnemyInfoObject, false);
      SetActive(m_BattleInfoObject, true);
      _RefreshBattleInfo(eState == eArenaGameState::BATTLE_COUNT);
      break;
    case eArenaGameState::BATTLE_END:
      SetActive(m_ArenaObject, false);
      // Showing the result enables its handler, which fills in its own labels from OnEnable.
      widget_util::ShowPart(m_ResultHandler, true);
      break;
  }
}

// Runs on every timed refresh of a wait or a fight, so each step here has to be harmless when
// repeated.
void UI_Stage_Arena_EventHandler::_SetRunning() {
  SetActive(m_ArenaObject, true);
  widget_util::ShowPart(m_ResultHandler, false);
  if (ui::Button* pButton = m_Button.Get()) pButton->SetInteractable(true);
  for (const auto& hDecoration : m_arrBackGroundObject) SetActive(hDecoration, true);
}

void UI_Stage_Arena_EventHandler::_RefreshEnemyInfo() {
  const ArenaInstanceData& enemy = ArenaGameManager::Instance()->ENEMY_CHARACTER_INFO();
  const AccountData& account = enemy.ACCOUNT_DATA();
  // Labels read colour tags, as ChangeText relies on, so a name chosen by another player goes
  // through the name filter first.
  SetText(m_NickNameLabel, VornaGlobal::MarkupSafeName(account.NICKNAME()));
  SetText(m_AccountLevelLabel, std::to_string(account.ACCOUNT_LEVEL()));
  const std::string strIcon = UI_Guild_Account_Info_Main::PortraitIcon(account.PORTRAIT());
  // Without an icon name the portrait keeps the picture it had.
  if (!strIcon.empty()) widget_util::SetIcon(m_PortraitImage.Get(), strIcon);
  SetText(m_RankingLabel, arena_view::RankLabel(enemy.RANKING()));
  // The slots let go of the old records before the list holding them is replaced.
  ClearSlots(m_arrDeathKnight);
  m_listEnemyCharacter = arena_view::MakeCharacterList(enemy);
  // With fewer heroes than slots, the remaining slots keep the cleared state set above.
  for (size_t n = 0; n < m_listEnemyCharacter.size() && n < m_arrDeathKnight.size(); ++n) {
    ShowInSlot(m_arrDeathKnight[n], m_listEnemyCharacter[n].ARENA_CHARACTER.get(), m_listEnemyCharacter[n].COSTUME_KEY);
  }
}

void UI_Stage_Arena_EventHandler::_RefreshBattleInfo(bool bCountAnimation) {
  // A fight that is not running has no records to lend, so the rows are emptied; the bars keep
  // their last fill.
  if (!ArenaGameManager::Instance()->GAME_RUNNING() || !ObserverManager::HasInstance()) {
    _ClearBattleSlots();
    return;
  }
  // The count plays once per count, however many refreshes it lasts.
  if (bCountAnimation && !m_bRunAnimation) {
    widget_util::SetState(m_BattleAnimator, kCountAnimationState);
    m_bRunAnimation = true;
  }
  // ShowSide fills the slots as well as working out the bar, so it has to be called even when only
  // the slots matter.
  SetFill(m_BattleSelfHPBar, ShowSide(eTeamType::ARENA_SELF, m_arrBattleSelfDeathKnight));
  SetFill(m_BattleEnemyHPBar, ShowSide(eTeamType::ARENA_ENEMY, m_arrBattleEnemyDeathKnight));
}

// Also bound as the arena manager's refresh callback. If the fight goes on after such a call, the
// next timed refresh fills the rows again.
void UI_Stage_Arena_EventHandler::_ClearBattleSlots() {
  ClearSlots(m_arrBattleSelfDeathKnight);
  ClearSlots(m_arrBattleEnemyDeathKnight);
}
