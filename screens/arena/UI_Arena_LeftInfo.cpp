/*
 * Draws the arena's left panel: the own league figures and a live view of the fight with one of
 * four overlays on top. A routine runs RefreshView at a fixed step while the panel is enabled, and
 * the arena manager's game state decides which overlay is shown and refreshed. Refresh, apart from
 * that loop, fills the league figures from the own profile. The view can be enlarged in a popup
 * built by the same BuildPanel; the small panel hides meanwhile and comes back through the popup's
 * close event, which fires when the popup is destroyed.
 */
#include "screens/arena/UI_Arena_LeftInfo.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "battle/BoardManager.h"
#include "battle/GameCharacter.h"
#include "battle/ObserverManager.h"
#include "battle/Observer_Component.h"
#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eUIType.h"
#include "data/CharacterInstanceData.h"
#include "data/CharacterTemplateData.h"
#include "data/UserData.h"
#include "data/UserInstance.h"
#include "data/UserManager.h"
#include "platform/assets/Assets.h"
#include "platform/render/Camera.h"
#include "platform/render/Render.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "screens/growth/UI_TeamSetting.h"
#include "screens/stage/UI_Stage_Arena.h"
#include "social/ArenaInstanceData.h"
#include "social/ArenaInstanceManager.h"
#include "social/ArenaTemplateManager.h"
#include "stage/ArenaGameManager.h"

namespace {

using template_build::AddChild;
using template_build::AddImage;
using template_build::AddLabel;
using widget_util::Localised;
using widget_util::SetActive;
using widget_util::SetText;

constexpr int kArenaSlotCount = 5;
constexpr int kArenaResultCount = 3;
constexpr int kArenaArrowCount = 3;
constexpr int kArenaRewardSlots = 3;

// Null while no arena manager exists; the state switches below treat that like
// eArenaGameState::NONE.
ArenaGameManager* LeftArena() { return ArenaGameManager::HasInstance() ? ArenaGameManager::Instance() : nullptr; }

const UserData* LeftSelf() { return UserManager::HasInstance() ? UserManager::Instance()->GetSelf() : nullptr; }

const ArenaInstanceData* LeftOwnProfile() { return UI_Arena_BaseInfo_EventHandler::OWN_PROFILE(); }

void ArenaViewIcon(const engine::Handle<ui::Image>& hImage, const std::string& strItemKey) {
  UI_Arena_BaseInfo_EventHandler::ShowItemIcon(hImage.Get(), strItemKey);
}

// An index outside the list matches no entry and so hides them all.
void ViewShowOnly(const std::vector<engine::Handle<engine::GameObject>>& arrObject, int64_t lIndex) {
  for (size_t i = 0; i < arrObject.size(); ++i) SetActive(arrObject[i], static_cast<int64_t>(i) == lIndex);
}

// Empties both the character and the costume of each slot, so the next character put there does
// not inherit the old costume.
void ViewClearSlots(const ArenaSlotRow& arrSlot) {
  for (const auto& hSlot : arrSlot) {
    if (UI_Team_DeathKnight_EventHandler* pSlot = hSlot.Get()) {
      pSlot->CHAR_INSTANCE_DATA(nullptr);
      pSlot->COSTUME_KEY("");
    }
  }
}

// A side's live members, highest priority first.
std::vector<Observer_Component*> SideInPriority(eTeamType eSide) {
  std::vector<Observer_Component*> listSide = ObserverManager::HasInstance()
                                                  ? ObserverManager::Instance()->GetTeamObservers(eSide)
                                                  : std::vector<Observer_Component*>{};
  // Members without a character or a template hand in no priority at all, which differs from a
  // priority of 0.
  arena_view::PriorityOrder(listSide, [](const Observer_Component* pObserver) -> std::optional<int32_t> {
    const GameCharacter* pCharacter = pObserver ? pObserver->SELF_CHARACTER() : nullptr;
    const CharacterTemplateData* pTemplate = pCharacter ? pCharacter->CHARACTER_TEMPLATE() : nullptr;
    return pTemplate ? std::optional<int32_t>(pTemplate->PRIORITY()) : std::nullopt;
  });
  return listSide;
}

bool IsArenaPet(const GameCharacter* pCharacter) {
  const CharacterTemplateData* pTemplate = pCharacter ? pCharacter->CHARACTER_TEMPLATE() : nullptr;
  const int32_t nType = pTemplate ? static_cast<int32_t>(pTemplate->CHARACTER_TYPE()) : 0;
  // Both ends count as pets. A character without a template has type 0 here and is therefore not
  // taken for one.
  return nType >= 50 && nType <= 99;
}

// Fills the row from the side's members and returns the side's bar fill.
float ViewShowSide(const ArenaSlotRow& arrSlot, eTeamType eSide) {
  double dSum = 0;
  int32_t nCount = 0;
  const std::vector<Observer_Component*> listSide = SideInPriority(eSide);
  for (size_t i = 0; i < listSide.size(); ++i) {
    GameCharacter* pCharacter = listSide[i] ? listSide[i]->SELF_CHARACTER() : nullptr;
    // Pets are left out of both the bar and the slots.
    if (!pCharacter || IsArenaPet(pCharacter)) continue;
    dSum += pCharacter->CHARACTER_FACTOR().CURRENT_HP_PER();
    ++nCount;
    // Tested after the sum, so a member beyond the last slot still counts for the side's bar
    // although no slot shows it.
    if (i >= arrSlot.size()) continue;
    if (UI_Team_DeathKnight_EventHandler* pSlot = arrSlot[i].Get()) {
      pSlot->CHAR_INSTANCE_DATA(listSide[i]->CHAR_INSTANCE_DATA());
      pSlot->COSTUME_KEY(listSide[i]->COSTUME_NAME());
    }
  }
  // The sum goes in together with the number of members counted, so the bar speaks for the whole
  // side and not for a single fighter.
  return UI_Arena_Stage_Main::SideFill(dSum, nCount);
}

void ViewSetFill(const engine::Handle<ui::Image>& hBar, float fFill) {
  if (ui::Image* pBar = hBar.Get()) pBar->SetFillAmount(fFill);
}

ArenaSlotRow BuildSlotRow(engine::GameObject& parent) {
  ArenaSlotRow arrSlot;
  engine::GameObject* pRow = AddChild(parent, "Slots");
  for (int n = 0; n < kArenaSlotCount; ++n) {
    const std::string strName = "Slot_" + std::to_string(n);
    engine::GameObject* pSlot = UI_Team_DeathKnight_EventHandler::Build(*pRow, strName.c_str(), eIconType::ARENA);
    // A slot that could not be built is stored as null, so the later slots keep their positions;
    // users of the row test each handle.
    arrSlot.emplace_back(pSlot ? pSlot->GetComponent<UI_Team_DeathKnight_EventHandler>() : nullptr);
  }
  return arrSlot;
}

ui::Image* AddFillBar(engine::GameObject& parent, const char* szName) {
  engine::GameObject* pBar = AddImage(parent, szName);
  // Returns the inner image, whose fill amount is changed later; the outer one is just its
  // background.
  return AddImage(*pBar, "Image_Fill")->GetComponent<ui::Image>();
}

}  // namespace

// ---- Wait overlay ----

void UI_Arena_Stage_Wait::Refresh() {
  const ArenaInstanceManager* pArena = UI_Arena_BaseInfo_EventHandler::RECORDS();
  // Without arena records the overlay keeps its last text.
  if (!pArena) return;
  const std::string strSeason = std::to_string(pArena->RUNNING_SEASON());
  switch (pArena->ARENA_STATE()) {
    case eArenaState::ING: {
      SetActive(m_WaitObject, true);
      SetActive(m_FinishObject, false);
      const int64_t lNow = VornaTimeManager::HasInstance() ? VornaTimeManager::Instance()->CURRENT_TICKS() : 0;
      // Once the check instant has passed, the difference would be negative, so the label stays at
      // zero until the season state changes.
      const int64_t lLeft = std::max<int64_t>(pArena->SEASON_CHECK_TICKS() - lNow, 0);
      SetText(m_SeasonEndTimeLabel,
              widget_util::FormatText(Localised("STRING_ARENA_WAIT_FORMAT"),
                                      {strSeason, VornaGlobal::ConvertVornaTime(lLeft, kTimeParts)}));
      break;
    }
    // Both states show the same finish message, with the season number as its only argument.
    case eArenaState::STOP:
    case eArenaState::CALC:
      SetActive(m_WaitObject, false);
      SetActive(m_FinishObject, true);
      SetText(m_SeasonEndMessageLabel, widget_util::FormatText(Localised("STRING_ARENA_CALC_FORMAT"), {strSeason}));
      break;
    case eArenaState::NONE:
      break;
  }
}

// ---- Start overlay ----

void UI_Arena_Stage_Start::Refresh() {
  // The two sides have different sources: the own one is the profile from the community server,
  // the target is the enemy held by the arena manager.
  _RefreshSide(m_Self, LeftOwnProfile());
  const ArenaGameManager* pArena = LeftArena();
  _RefreshSide(m_Target, pArena ? &pArena->ENEMY_CHARACTER_INFO() : nullptr);
}

void UI_Arena_Stage_Start::_RefreshSide(stArenaStartSide& side, const ArenaInstanceData* pProfile) {
  // A missing profile leaves that side as it was last drawn.
  if (!pProfile) return;
  const AccountData& account = pProfile->ACCOUNT_DATA();
  SetText(side.m_NickNameLabel, VornaGlobal::MarkupSafeName(account.NICKNAME()));
  SetText(side.m_AccountLevelLabel, std::to_string(account.ACCOUNT_LEVEL()));
  SetText(side.m_RankingLabel, arena_view::RankLabel(pProfile->RANKING()));
  ArenaViewIcon(side.m_PortraitImage, account.PORTRAIT());
  // The slots were given raw pointers to the characters of the old list. They are cleared before
  // the list is replaced, since the replacement may free those characters while a slot still
  // points to them.
  ViewClearSlots(side.m_arrSlot);
  side.m_listCharacter = arena_view::MakeCharacterList(*pProfile);
  for (size_t i = 0; i < side.m_listCharacter.size() && i < side.m_arrSlot.size(); ++i) {
    if (UI_Team_DeathKnight_EventHandler* pSlot = side.m_arrSlot[i].Get()) {
      pSlot->COSTUME_KEY(side.m_listCharacter[i].COSTUME_KEY);
      // The slot gets a plain pointer, and m_listCharacter keeps the character alive for as long
      // as it is shown.
      pSlot->CHAR_INSTANCE_DATA(side.m_listCharacter[i].ARENA_CHARACTER.get());
    }
  }
}

// ---- Main overlay ----

void UI_Arena_Stage_Main::Awake() {
  // The binding is kept in a member because OnDestroy has to hand the same one back. Through it
  // the arena manager can have the slots emptied, so they let go of the fighters' data.
  m_FightEnd = ArenaGameManager::StageRefresh::Bind(this, &UI_Arena_Stage_Main::_ClearSlots);
  if (ArenaGameManager* pArena = LeftArena()) pArena->AddRefreshFunc(m_FightEnd);
}

// Without this the manager would keep a binding to a destroyed overlay.
void UI_Arena_Stage_Main::OnDestroy() {
  if (ArenaGameManager* pArena = LeftArena()) pArena->RemoveRefreshFunc(m_FightEnd);
}

void UI_Arena_Stage_Main::_ClearSlots() {
  ViewClearSlots(m_arrSelfSlot);
  ViewClearSlots(m_arrEnemySlot);
}

// Brings the overlay to the state before a fight: empty slots and names, full bars and the whole
// fight time. RefreshView calls it while the start overlay is up, so the next fight does not begin
// with the last one's values.
void UI_Arena_Stage_Main::Reset() {
  _ClearSlots();
  for (const auto* pLabel :
       {&m_SelfNickNameLabel, &m_SelfAccountLevelLabel, &m_EnemyNickNameLabel, &m_EnemyAccountLevelLabel})
    SetText(*pLabel, "");
  for (const auto* pImage : {&m_SelfPortraitImage, &m_EnemyPortraitImage}) widget_util::SetIcon(pImage->Get(), "");
  ViewSetFill(m_SelfHPBar, 1);
  ViewSetFill(m_EnemyHPBar, 1);
  SetText(m_TimeLabel, std::to_string(static_cast<int>(kFightSeconds)));
}

void UI_Arena_Stage_Main::Refresh() {
  const ArenaGameManager* pArena = LeftArena();
  // No arena manager counts as NONE and resets the overlay; states not listed leave it unchanged.
  switch (pArena ? pArena->ARENA_GAME_STATE() : eArenaGameState::NONE) {
    case eArenaGameState::NONE:
      Reset();
      break;
    case eArenaGameState::BATTLE_COUNT:
      _RefreshBattleInfo(true);
      _RefreshTime();
      break;
    case eArenaGameState::BATTLE:
      _RefreshBattleInfo(false);
      _RefreshTime();
      break;
    default:
      break;
  }
}

void UI_Arena_Stage_Main::_RefreshBattleInfo(bool bCount) {
  const ArenaGameManager* pArena = LeftArena();
  // Outside a running game there is nobody to read from, so the last values stay.
  if (!pArena || !pArena->GAME_RUNNING()) return;
  if (bCount && !m_bRunAnimation) {
    widget_util::SetState(m_Animator, 1);
    m_bRunAnimation = true;
  } else {
    m_bRunAnimation = false;
  }
  // ViewShowSide does two jobs in this one call: it fills the side's slots and returns the amount
  // for its bar.
  ViewSetFill(m_SelfHPBar, ViewShowSide(m_arrSelfSlot, eTeamType::ARENA_SELF));
  ViewSetFill(m_EnemyHPBar, ViewShowSide(m_arrEnemySlot, eTeamType::ARENA_ENEMY));

  // The own name, level and portrait come from the user's data and not from the arena profile, so
  // they show even when the community server has sent no profile.
  if (const UserData* pSelf = LeftSelf()) {
    SetText(m_SelfNickNameLabel, VornaGlobal::MarkupSafeName(pSelf->USER_INSTANCE().NICK_NAME()));
    SetText(m_SelfAccountLevelLabel, std::to_string(pSelf->GetAccountLevel()));
    ArenaViewIcon(m_SelfPortraitImage, pSelf->USER_INSTANCE().SELECT_PORTRAIT_TKEY());
  }
  const AccountData& enemy = pArena->ENEMY_CHARACTER_INFO().ACCOUNT_DATA();
  SetText(m_EnemyAccountLevelLabel, std::to_string(enemy.ACCOUNT_LEVEL()));
  SetText(m_EnemyNickNameLabel, VornaGlobal::MarkupSafeName(enemy.NICKNAME()));
  ArenaViewIcon(m_EnemyPortraitImage, enemy.PORTRAIT());
}

void UI_Arena_Stage_Main::_RefreshTime() {
  const ArenaGameManager* pArena = LeftArena();
  // The elapsed time is taken from the length of a fight and held at zero once the time is up. The
  // cast below drops the fraction, so 7.9 seconds read "7" and the last 0.8 seconds read "0".
  const float fLeft = std::max(kFightSeconds - (pArena ? pArena->RAID_ELAPSED_TIME() : 0.f), 0.f);
  SetText(m_TimeLabel, std::to_string(static_cast<int>(fLeft)));
}

// ---- Result overlay ----

void UI_Arena_Stage_Result::Refresh() {
  const ArenaGameManager* pArena = LeftArena();
  if (!pArena) return;
  const stArenaResultData& result = pArena->ARENA_RESULT_DATA();
  SetText(m_ScoreLabel, arena_view::ScoreText(result.PREV_SCORE, result.NEXT_SCORE));
  SetText(m_RankingLabel, std::to_string(result.NEXT_RANKING));
  // A label of its own beside the rank: the change without the space that follows a value.
  std::string strRankChange = arena_view::ChangeText(result.PREV_RANKING, result.NEXT_RANKING, true);
  if (!strRankChange.empty() && strRankChange.front() == ' ') strRankChange.erase(0, 1);
  SetText(m_RankingChangeLabel, strRankChange);
  // RESULT_DATA is used directly as the index of the label to show; BuildPanel adds the labels in
  // that order. A value outside 0 to 2 shows none of them.
  ViewShowOnly(m_arrResultObject, result.RESULT_DATA);
  int32_t nArrow = 0;
  // A smaller rank is the better one: going from 12 to 9 gives 2, the up arrow, and from 9 to 12
  // gives 1, the down arrow. Equal ranks, or a previous rank of 0, keep 0, the dash.
  if (result.PREV_RANKING != 0 && result.PREV_RANKING != result.NEXT_RANKING)
    nArrow = result.NEXT_RANKING < result.PREV_RANKING ? 2 : 1;
  ViewShowOnly(m_arrRankingArrowObject, nArrow);

  const ArenaInstanceData* pOwn = LeftOwnProfile();
  SetText(m_NickNameLabel, pOwn ? VornaGlobal::MarkupSafeName(pOwn->ACCOUNT_DATA().NICKNAME()) : std::string());
  // Without an own profile the name is empty and the level reads 1.
  SetText(m_AccountLevelLabel, std::to_string(pOwn ? pOwn->ACCOUNT_DATA().ACCOUNT_LEVEL() : 1));
  ArenaViewIcon(m_PortraitImage, pOwn ? pOwn->ACCOUNT_DATA().PORTRAIT() : std::string());

  // The slots are emptied before the rewards are read, so a shorter list, or none at all, does not
  // leave icons and counts from an earlier fight.
  for (const auto& hIcon : m_arrRewardIconImage) {
    if (ui::Image* pIcon = hIcon.Get()) pIcon->SetEnabled(false);
  }
  for (const auto& hCount : m_arrRewardCountLabel) SetText(hCount, "");
  // A result whose reward field is missing or is not an array ends here, with the reward slots
  // blank.
  if (!result.ARR_REWARD_ITEM || !result.ARR_REWARD_ITEM->IsArray()) return;
  const auto& listEntry = result.ARR_REWARD_ITEM->Elements();
  for (size_t i = 0; i < listEntry.size(); ++i) {
    stGameRewardItem reward;
    // An unreadable entry is skipped but still uses up its position: if the second of three is
    // malformed, the slots 0 and 2 are filled and slot 1 stays blank.
    if (!listEntry[i] || !listEntry[i]->IsObject() || !VornaGlobal::ParseRewardItemDictionary(listEntry[i], reward))
      continue;
    // Entries beyond the last slot are dropped; with three slots a fourth reward is not shown.
    if (i < m_arrRewardIconImage.size()) ArenaViewIcon(m_arrRewardIconImage[i], reward.ITEM_TKEY);
    if (i < m_arrRewardCountLabel.size())
      SetText(m_arrRewardCountLabel[i], VornaGlobal::ConvertVornaNumber(reward.ITEM_COUNT, 0));
  }
}

// ---- Left panel ----

void UI_Arena_Left_Info_EventHandler::BuildPanel(engine::GameObject& parent, UI_Arena_Left_Info_EventHandler& panel) {
  // Builds the tree under any parent and stores the handles in the given panel, so the side panel
  // and the enlarged popup share one layout. "Panel" and "View" are siblings: hiding m_PanelObject
  // takes away the league figures but not the view.
  engine::GameObject* pPanel = AddImage(parent, "Panel");
  panel.m_PanelObject = pPanel;
  panel.m_LeagueImage = AddImage(*pPanel, "Image_League")->GetComponent<ui::Image>();
  panel.m_LeagueNameLabel = AddLabel(*pPanel, "Label_LeagueName", "");
  panel.m_LeagueRankingLabel = AddLabel(*pPanel, "Label_WeeklyRecord", "");
  panel.m_LeagueRankingPerLabel = AddLabel(*pPanel, "Label_RankPer", "");
  panel.m_ScoreLabel = AddLabel(*pPanel, "Label_Score", "");

  engine::GameObject* pView = AddImage(parent, "View");
  // The two images are created without a texture; OnEnable names the ones the cameras draw to.
  panel.m_GameRawImage = AddChild(*pView, "RawImage_Game")->AddComponent<ui::RawImage>();
  panel.m_BoardRawImage = AddChild(*pView, "RawImage_Board")->AddComponent<ui::RawImage>();

  engine::GameObject* pWaitObject = AddChild(*pView, "Stage_Wait");
  auto* pWait = pWaitObject->AddComponent<UI_Arena_Stage_Wait>();
  pWait->m_WaitObject = AddChild(*pWaitObject, "Wait");
  pWait->m_SeasonEndTimeLabel = AddLabel(*pWait->m_WaitObject.Get(), "Label_Time", "");
  pWait->m_FinishObject = AddChild(*pWaitObject, "Finish");
  pWait->m_SeasonEndMessageLabel = AddLabel(*pWait->m_FinishObject.Get(), "Label_Message", "");
  panel.m_stageWaitHandler = pWait;

  engine::GameObject* pStartObject = AddChild(*pView, "Stage_Start");
  auto* pStart = pStartObject->AddComponent<UI_Arena_Stage_Start>();
  // Both sides have the same parts, so one loop builds them and pSide selects the struct that
  // receives the handles.
  for (auto [pSide, szName] : {std::pair{&pStart->m_Self, "Self"}, std::pair{&pStart->m_Target, "Target"}}) {
    engine::GameObject* pSideObject = AddImage(*pStartObject, szName);
    pSide->m_PortraitImage = AddImage(*pSideObject, "Image_Portrait")->GetComponent<ui::Image>();
    pSide->m_AccountLevelLabel = AddLabel(*pSideObject, "Label_Level", "");
    pSide->m_NickNameLabel = AddLabel(*pSideObject, "Label_NickName", "");
    pSide->m_RankingLabel = AddLabel(*pSideObject, "Label_Rank", "");
    pSide->m_arrSlot = BuildSlotRow(*pSideObject);
  }
  AddLabel(*pStartObject, "Label_Versus", "VS");
  panel.m_stageStartHandler = pStart;

  engine::GameObject* pMainObject = AddChild(*pView, "Stage_Main");
  auto* pMain = pMainObject->AddComponent<UI_Arena_Stage_Main>();
  pMain->m_Animator = pMainObject->AddComponent<ui::Animator>();
  engine::GameObject* pSelf = AddChild(*pMainObject, "Self");
  pMain->m_SelfPortraitImage = AddImage(*pSelf, "Image_Portrait")->GetComponent<ui::Image>();
  pMain->m_SelfAccountLevelLabel = AddLabel(*pSelf, "Label_Level", "");
  pMain->m_SelfNickNameLabel = AddLabel(*pSelf, "Label_NickName", "");
  pMain->m_SelfHPBar = AddFillBar(*pSelf, "HPBar");
  pMain->m_arrSelfSlot = BuildSlotRow(*pSelf);
  engine::GameObject* pEnemy = AddChild(*pMainObject, "Enemy");
  pMain->m_EnemyPortraitImage = AddImage(*pEnemy, "Image_Portrait")->GetComponent<ui::Image>();
  pMain->m_EnemyAccountLevelLabel = AddLabel(*pEnemy, "Label_Level", "");
  pMain->m_EnemyNickNameLabel = AddLabel(*pEnemy, "Label_NickName", "");
  pMain->m_EnemyHPBar = AddFillBar(*pEnemy, "HPBar");
  pMain->m_arrEnemySlot = BuildSlotRow(*pEnemy);
  pMain->m_TimeLabel = AddLabel(*pMainObject, "Label_Time", "90");
  panel.m_stageMainHandler = pMain;

  engine::GameObject* pResultObject = AddImage(*pView, "Stage_Result");
  auto* pResult = pResultObject->AddComponent<UI_Arena_Stage_Result>();
  pResult->m_PortraitImage = AddImage(*pResultObject, "Image_Portrait")->GetComponent<ui::Image>();
  pResult->m_AccountLevelLabel = AddLabel(*pResultObject, "Label_Level", "");
  pResult->m_NickNameLabel = AddLabel(*pResultObject, "Label_NickName", "");
  // By RESULT_DATA as the arena reports it: draw, loss, win.
  engine::GameObject* pResults = AddChild(*pResultObject, "Results");
  const char* const kResultText[kArenaResultCount] = {"DRAW", "LOSE", "WIN"};
  for (int n = 0; n < kArenaResultCount; ++n)
    pResult->m_arrResultObject.emplace_back(
        AddLabel(*pResults, ("Result_" + std::to_string(n)).c_str(), kResultText[n])->GetGameObject());
  pResult->m_RankingLabel = AddLabel(*pResultObject, "Label_Ranking", "");
  pResult->m_RankingChangeLabel = AddLabel(*pResultObject, "Label_RankingChange", "");
  engine::GameObject* pArrows = AddChild(*pResultObject, "Arrows");
  // The order has to match the index worked out in UI_Arena_Stage_Result::Refresh: 0 for no
  // change, 1 for down, 2 for up.
  const char* const kArrowText[kArenaArrowCount] = {"-", "v", "^"};
  for (int n = 0; n < kArenaArrowCount; ++n)
    pResult->m_arrRankingArrowObject.emplace_back(
        AddLabel(*pArrows, ("Arrow_" + std::to_string(n)).c_str(), kArrowText[n])->GetGameObject());
  pResult->m_ScoreLabel = AddLabel(*pResultObject, "Label_Score", "");
  engine::GameObject* pRewards = AddChild(*pResultObject, "Rewards");
  for (int n = 0; n < kArenaRewardSlots; ++n) {
    engine::GameObject* pReward = AddChild(*pRewards, ("Reward_" + std::to_string(n)).c_str());
    // Icon and count are added in the same round, so one index reaches both parts of a reward.
    pResult->m_arrRewardIconImage.emplace_back(AddImage(*pReward, "Image_Icon")->GetComponent<ui::Image>());
    pResult->m_arrRewardCountLabel.emplace_back(AddLabel(*pReward, "Label_Count", ""));
  }
  panel.m_stageResultHandler = pResult;
}

void UI_Arena_Left_Info_EventHandler::OnEnable() {
  if (ArenaGameManager* pArena = LeftArena()) {
    if (ui::RawImage* pGame = m_GameRawImage.Get()) {
      const render::RenderTexture* pTexture = pArena->RENDER_TEXTURE();
      // Without a render texture the name is cleared, so the image does not keep pointing to an
      // earlier one.
      pGame->SetTextureName(pTexture ? pTexture->Name() : std::string());
    }
  }
  const BoardManager* pBoards = BoardManager::HasInstance() ? BoardManager::Instance() : nullptr;
  const render::Camera* pBoardCamera = pBoards ? pBoards->ARENA_BOARD_UI_CAMERA() : nullptr;
  if (ui::RawImage* pBoard = m_BoardRawImage.Get(); pBoard && pBoardCamera && pBoardCamera->TargetTexture())
    pBoard->SetTextureName(pBoardCamera->TargetTexture()->Name());
  // The guard keeps a single refresh loop per panel.
  if (!m_ViewRoutine) m_ViewRoutine = StartRoutine(_ViewRoutine());
}

void UI_Arena_Left_Info_EventHandler::OnDisable() {
  if (m_ViewRoutine) StopRoutine(m_ViewRoutine);
  // The handle has to be cleared as well, or the guard in OnEnable would stop the loop from
  // starting again.
  m_ViewRoutine = {};
}

engine::Routine UI_Arena_Left_Info_EventHandler::_ViewRoutine() {
  for (;;) {
    // Draws before waiting, so the view does not stay stale for the length of the first step.
    RefreshView();
    co_await engine::WaitSeconds{kViewSeconds};
  }
}

// Shows the given overlay and hides the others. Missing overlays are skipped, so passing null
// hides all that exist.
void UI_Arena_Left_Info_EventHandler::_ShowOverlay(const CacheObject* pShown) {
  const CacheObject* arrOverlay[] = {m_stageWaitHandler.Get(), m_stageStartHandler.Get(), m_stageMainHandler.Get(),
                                     m_stageResultHandler.Get()};
  for (const CacheObject* pOverlay : arrOverlay) {
    if (pOverlay) pOverlay->GetGameObject()->SetActive(pOverlay == pShown);
  }
}

void UI_Arena_Left_Info_EventHandler::RefreshView() {
  const ArenaGameManager* pArena = LeftArena();
  switch (pArena ? pArena->ARENA_GAME_STATE() : eArenaGameState::NONE) {
    case eArenaGameState::NONE:
      _ShowOverlay(m_stageWaitHandler.Get());
      if (UI_Arena_Stage_Wait* pWait = m_stageWaitHandler.Get()) pWait->Refresh();
      // With no game left there is nothing to enlarge, so a popup that is still open is closed.
      if (m_BlowStatus == eArenaBlowStatus::BLOW_UP) _CloseBlowUp();
      break;
    // While an opponent is being searched for, the overlay shown last simply stays.
    case eArenaGameState::SEARCH:
      break;
    case eArenaGameState::BATTLE_WAIT:
      _ShowOverlay(m_stageStartHandler.Get());
      if (UI_Arena_Stage_Start* pStart = m_stageStartHandler.Get()) pStart->Refresh();
      // The main overlay is hidden at this point; it is prepared here so that it starts clean when
      // the countdown shows it.
      if (UI_Arena_Stage_Main* pMain = m_stageMainHandler.Get()) pMain->Reset();
      break;
    case eArenaGameState::BATTLE_COUNT:
    case eArenaGameState::BATTLE:
      _ShowOverlay(m_stageMainHandler.Get());
      if (UI_Arena_Stage_Main* pMain = m_stageMainHandler.Get()) pMain->Refresh();
      break;
    case eArenaGameState::BATTLE_END:
      _ShowOverlay(m_stageResultHandler.Get());
      if (UI_Arena_Stage_Result* pResult = m_stageResultHandler.Get()) pResult->Refresh();
      break;
  }
}

void UI_Arena_Left_Info_EventHandler::Refresh() {
  const ArenaInstanceData* pOwn = LeftOwnProfile();
  // Before the community server has sent a profile, the figures stay as they are.
  if (!pOwn) return;
  stArenaLeague league;
  if (ArenaTemplateManager::HasInstance())
    ArenaTemplateManager::Instance()->GetLeagueType(static_cast<eArenaLeagueType>(pOwn->LEAGUE_TYPE()), league);
  // An unset league name is shown as empty text and is not looked up as a string key.
  SetText(m_LeagueNameLabel, league.LEAGUE_NAME.empty() ? std::string() : Localised(league.LEAGUE_NAME));
  widget_util::SetIcon(m_LeagueImage.Get(), league.ICON_NAME);
  SetText(m_LeagueRankingLabel, arena_view::WeeklyRecordText(*pOwn));
  SetText(m_ScoreLabel, std::to_string(pOwn->SCORE()));
  // The first three places are shown by rank, everyone below by percentage: rank 3 uses RankLabel,
  // rank 4 already PercentText.
  SetText(m_LeagueRankingPerLabel,
          pOwn->RANKING() < 4 ? arena_view::RankLabel(pOwn->RANKING()) : arena_view::PercentText(pOwn->PER()));
}

// Opens the enlarged view and hides the league figures meanwhile. The click is ignored when the
// view is already enlarged or no game is going on.
void UI_Arena_Left_Info_EventHandler::OnClickBlowUp() {
  const ArenaGameManager* pArena = LeftArena();
  if (m_BlowStatus == eArenaBlowStatus::BLOW_UP || !pArena || pArena->ARENA_GAME_STATE() == eArenaGameState::NONE ||
      !UIManager::HasInstance())
    return;
  // Set before MakeUI, because its callback may call BlowDownEvent when no usable popup arrives;
  // setting the status afterwards would overwrite that and leave the button blocked.
  m_BlowStatus = eArenaBlowStatus::BLOW_UP;
  SetActive(m_PanelObject, false);
  // The popup can outlast this panel, so both callbacks hold a handle and do nothing once the
  // panel is gone.
  engine::Handle<UI_Arena_Left_Info_EventHandler> hSelf(this);
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Pvp_Blow_Up,
      [hSelf](eUIType, eUIType, engine::GameObject* pMade) {
        auto* pPopup = pMade ? pMade->GetComponent<UI_Arena_BlowUp_EventHandler>() : nullptr;
        if (!pPopup) {
          // Nothing to wait for: the panel comes back at once.
          if (UI_Arena_Left_Info_EventHandler* pSelf = hSelf.Get()) pSelf->BlowDownEvent();
          return;
        }
        // The event is run from the popup's OnDestroy, so the panel returns whichever way the
        // popup goes: by its own button, by _CloseBlowUp or by other code.
        pPopup->CLOSE_EVENT(engine::Action([hSelf] {
          if (UI_Arena_Left_Info_EventHandler* pSelf = hSelf.Get()) pSelf->BlowDownEvent();
        }));
        UIManager::Instance()->AddStackUI(pMade, false);
      },
      false);
}

// Sets both values outright, so a repeated call changes nothing more.
void UI_Arena_Left_Info_EventHandler::BlowDownEvent() {
  m_BlowStatus = eArenaBlowStatus::BLOW_DOWN;
  SetActive(m_PanelObject, true);
}

void UI_Arena_Left_Info_EventHandler::_CloseBlowUp() {
  if (!UIManager::HasInstance()) return;
  stUIStatus status;
  engine::GameObject* pPopup =
      UIManager::Instance()->GetLoadUI(eUIType::Pf_Ui_Pvp_Blow_Up, status) ? status.UI_OBJECT.Get() : nullptr;
  // CloseStackUI closes whatever is on top, so it is called only when that is the popup; otherwise
  // it would close an unrelated screen. Destroying the popup then leads back to BlowDownEvent
  // through its close event.
  if (pPopup && UIManager::Instance()->IsTopStackUI(pPopup)) UIManager::Instance()->CloseStackUI();
  UIManager::Instance()->DestroyUI(eUIType::Pf_Ui_Pvp_Blow_Up);
  // A popup that never came still gives the panel back.
  if (m_BlowStatus == eArenaBlowStatus::BLOW_UP && !pPopup) BlowDownEvent();
}

// ---- Enlarged view ----

void UI_Arena_BlowUp_EventHandler::BuildTemplate(engine::GameObject& root) {
  engine::GameObject* pFrame = template_build::AddPopupBackdrop(root);
  auto* pPopup = root.AddComponent<UI_Arena_BlowUp_EventHandler>();
  // The popup is itself a left panel and is passed as one, so it gets its own overlays and keeps
  // them current with the inherited refresh loop.
  BuildPanel(*pFrame, *pPopup);
  // The button has to exist before the next line, which refers to it by the same name.
  template_build::AddButton(root, "Btn_BlowDown", "Label", "X");
  template_build::BindButton(root, "Btn_BlowDown", pPopup, &UI_Arena_BlowUp_EventHandler::OnClickBlowDown);
}

// Takes the popup off the stack if it is on top, then destroys it. The small panel is not touched
// here; the close event takes care of that.
void UI_Arena_BlowUp_EventHandler::OnClickBlowDown() {
  if (!UIManager::HasInstance()) return;
  if (UIManager::Instance()->IsTopStackUI(SelfObject())) UIManager::Instance()->CloseStackUI();
  UIManager::Instance()->DestroyUI(eUIType::Pf_Ui_Pvp_Blow_Up);
}

void UI_Arena_BlowUp_EventHandler::OnDestroy() {
  UI_Arena_Left_Info_EventHandler::OnDestroy();
  // The event is moved into a local and the member emptied before the call, so it runs once at
  // most, even if the callback leads back to this object. The base class has finished its own
  // cleanup by then.
  engine::Action closeEvent = std::move(m_CloseEvent);
  m_CloseEvent = {};
  if (closeEvent) closeEvent();
}
