/*
 * Plays the game without a person: once a frame Step looks for the screens on show, presses their
 * buttons through the UI event system and reports what came of it. Error screens, message boxes,
 * first-run choices and the nickname come first; then FollowTitle logs in and, on the stage,
 * FollowStage gives the turn to the first activity with something to do. An activity keeps its
 * progress in members and moves on a little per turn, with frame limits on its waits. Answers
 * arrive through network listeners that fill shared structs, or show in the player's records after
 * a press.
 */
#include "app/game/HeadlessPlayer.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "account/ui/UI_Account.h"
#include "account/ui/UI_AutoLevelUP_Main.h"
#include "account/ui/UI_Eco_Main.h"
#include "account/ui/UI_FirstRun.h"
#include "account/ui/UI_NickName_Change.h"
#include "account/ui/UI_Prologue.h"
#include "account/ui/UI_Title_EventHandler.h"
#include "battle/SkillInstanceData.h"
#include "battle/SkillInstanceManager.h"
#include "battle/SkillManager.h"
#include "buildings/AltarInstanceData.h"
#include "buildings/PetIncubatorInstanceManager.h"
#include "buildings/PetTemplateManager.h"
#include "buildings/RefineryInstanceManager.h"
#include "buildings/RefineryPacketHandlers.h"
#include "core/CacheObject.h"
#include "core/ContentsConditionManager.h"
#include "core/StateManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_Loading.h"
#include "core/ui/UI_MessageBox_Main.h"
#include "core/ui/UI_NetworkError_Main.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eMessageBoxType.h"
#include "data/BaseItemTemplate.h"
#include "data/CharacterInstanceManager.h"
#include "data/CharacterTemplateData.h"
#include "data/FactorTable.h"
#include "data/InfoInstanceManager.h"
#include "data/InfoManager.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/ItemTypes.h"
#include "data/RewardPackageManager.h"
#include "data/UserData.h"
#include "data/UserInstance.h"
#include "data/UserManager.h"
#include "growth/ArtifactTableManager.h"
#include "growth/RebirthFactory.h"
#include "growth/TeamInstanceData.h"
#include "growth/TeamInstanceManager.h"
#include "guild/GuildInstanceData.h"
#include "guild/GuildMemberInstanceData.h"
#include "guild/GuildRaidInstanceData.h"
#include "guild/GuildTemplateManager.h"
#include "guild/ui/UI_Guild_Raid_Fight.h"
#include "missions/BreezeMissionInstanceManager.h"
#include "missions/GameEventManager.h"
#include "missions/PostBoxInstanceManager.h"
#include "modes/BattleSoulInstanceData.h"
#include "modes/BattleSoulTemplateManager.h"
#include "modes/DailyDungeonInfoManager.h"
#include "modes/DailyDungeonInstanceData.h"
#include "modes/DailyDungeonInstanceManager.h"
#include "modes/WraithGameRunning.h"
#include "platform/Services.h"
#include "platform/common/DateTime.h"
#include "platform/device/Preferences.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Input.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "screens/UI_Chest_ResultPopup.h"
#include "screens/UI_TopBar.h"
#include "screens/arena/UI_Arena_Popups.h"
#include "screens/buildings/UI_Altar.h"
#include "screens/buildings/UI_Pet_Character.h"
#include "screens/buildings/UI_Pet_Incubator.h"
#include "screens/buildings/UI_Pet_Inventory.h"
#include "screens/buildings/UI_Refinery.h"
#include "screens/buildings/UI_Refinery_Popups.h"
#include "screens/growth/GrowthScreenParts.h"
#include "screens/growth/UI_Artifact.h"
#include "screens/growth/UI_CharacterGet.h"
#include "screens/growth/UI_Equipment.h"
#include "screens/growth/UI_EquipmentCostume.h"
#include "screens/growth/UI_EquipmentDetail.h"
#include "screens/growth/UI_EquipmentSkill.h"
#include "screens/growth/UI_EquipmentSoulStone.h"
#include "screens/growth/UI_EquipmentWeapon.h"
#include "screens/growth/UI_Rebirth.h"
#include "screens/growth/UI_TeamSetting.h"
#include "screens/growth/UI_WeaponDetail.h"
#include "screens/guild/UI_Guild_Attend_Main.h"
#include "screens/guild/UI_Guild_Main.h"
#include "screens/guild/UI_Guild_Management_Main.h"
#include "screens/guild/UI_Guild_Raid_Main.h"
#include "screens/guild/UI_Guild_Weapon_Main.h"
#include "screens/missions/UI_BreezeMission_Main.h"
#include "screens/missions/UI_GuideMission_Popups.h"
#include "screens/missions/UI_Mission_Main.h"
#include "screens/missions/UI_Month_Attend.h"
#include "screens/missions/UI_PostBox_Main.h"
#include "screens/missions/UI_Quiz_Main.h"
#include "screens/modes/UI_BattleSoul_Character_Management_Popup.h"
#include "screens/modes/UI_BattleSoul_Main.h"
#include "screens/modes/UI_BattleSoul_Stage.h"
#include "screens/modes/UI_BattleSoul_Stage_EnemyRefresh_Popup.h"
#include "screens/modes/UI_BattleSoul_Stage_Popup.h"
#include "screens/modes/UI_BattleSoul_Stage_Result.h"
#include "screens/modes/UI_DailyDungeon_Main.h"
#include "screens/modes/UI_DailyDungeon_Run.h"
#include "screens/modes/UI_WraithTower_Main.h"
#include "screens/modes/UI_WraithTower_Ranking_Main.h"
#include "screens/modes/UI_WraithTower_Result_Main.h"
#include "screens/shop/UI_Chest.h"
#include "screens/shop/UI_Event_Chest.h"
#include "screens/shop/UI_Exchange.h"
#include "screens/shop/UI_Roulette.h"
#include "screens/shop/UI_SecretShop.h"
#include "screens/shop/UI_Shop_Main.h"
#include "screens/shop/UI_Speed.h"
#include "screens/social/UI_Ranking_Main.h"
#include "screens/stage/StageHeroStrip.h"
#include "screens/stage/UI_ComeBack.h"
#include "screens/stage/UI_Stage_EventHandler.h"
#include "screens/tombs/UI_TombArea_Main.h"
#include "screens/tombs/UI_TombArea_Manager.h"
#include "screens/tombs/UI_Tomb_Main.h"
#include "server/BaseDataBase.h"
#include "server/ClientBodyProcess.h"
#include "server/ClientNetworkManager.h"
#include "server/VirtualServerManager.h"
#include "shop/CostumeTemplateManager.h"
#include "shop/ExchangeTemplateManager.h"
#include "shop/ShopTemplateManager.h"
#include "social/ChatMessageManager.h"
#include "stage/ArenaGameManager.h"
#include "stage/GameManager.h"
#include "stage/OffLineProcessInfo.h"
#include "stage/StageInstanceData.h"
#include "stage/StageManager.h"
#include "tombs/TombInstanceData.h"
#include "tombs/TombInstanceManager.h"
#include "tombs/TombTemplateManager.h"
namespace {

// Takes a null screen and a missing button alike as "not pressed", so callers can pass the result
// of ShownUI straight in. True says that the click was taken by the event system; it says nothing
// about whether the request behind the button succeeded.
bool PressIn(engine::GameObject* pScreen, const char* szButton) {
  engine::GameObject* pButton = pScreen ? ui::FindInChildren(*pScreen, szButton, false) : nullptr;
  return pButton && ui::EventSystem::Click(*pButton);
}

// The screen of that id while it is on show, else null.
engine::GameObject* ShownUI(eUIType eType) {
  // Asked first, so that merely looking for a screen does not reach for a UIManager that does not
  // exist yet.
  if (!UIManager::HasInstance()) return nullptr;
  stUIStatus status;
  engine::GameObject* pScreen = UIManager::Instance()->GetLoadUI(eType, status) ? status.UI_OBJECT.Get() : nullptr;
  // A screen that is loaded but hidden, or already destroyed, counts as not on show. Steps that
  // wait for a screen to vanish rely on this as much as those that wait for it to appear.
  return engine::IsAlive(pScreen) && pScreen->ActiveInHierarchy() ? pScreen : nullptr;
}

// Writes a whole number without exponent or decimals, for the report lines: 1234.6 becomes "1235".
// snprintf cuts a longer text to the buffer rather than running over it.
std::string NumberText(double dValue) {
  char arrBuffer[48];
  std::snprintf(arrBuffer, sizeof(arrBuffer), "%.0f", dValue);
  return arrBuffer;
}

// The leaderboard as read: rank 1's floor and the player's own rank.
std::string TowerBoardLine(const std::vector<stWraithRankData>& listRow) {
  if (listRow.empty()) return "wraith tower leaderboard: no rows";
  const UserData* pSelf = UserManager::Instance()->GetSelf();
  // The board holds user ids as text, so the player's own id is turned into text for the
  // comparison. Without a self user it stays empty, the loop skips the rows and the line says "not
  // listed".
  const std::string strSelf = pSelf ? std::to_string(pSelf->USER_INSTANCE().USER_ID()) : std::string();
  std::string strOwn = "not listed";
  for (const stWraithRankData& row : listRow) {
    if (strSelf.empty() || row.RANK_DATA.USER_ID != strSelf) continue;
    strOwn = std::to_string(row.RANK);
    break;
  }
  return "wraith tower leaderboard: rank 1 on floor " + NumberText(listRow.front().RANK_DATA.SCORE) + ", own rank " +
         strOwn;
}

}  // namespace

// Finds a screen by its object's name, the template's name with "(Clone)" behind it, and not by
// screen id. It serves the first-run screens, which Step presses before the player is on the
// stage.
bool HeadlessPlayer::Press(const char* szScreen, const char* szButton) {
  return PressIn(engine::GameObject::Find(std::string(szScreen) + "(Clone)"), szButton);
}

// Presses retry until kContentRetries presses were taken, then presses quit. The count rises after
// an accepted press, so a button that could not be clicked does not use up a retry. True ends the
// frame in Step, which keeps other steps from pressing beneath the error screen; false leaves the
// frame to them.
bool HeadlessPlayer::AnswerContentError() {
  engine::GameObject* pScreen = engine::GameObject::Find(std::string(UI_NetworkError_Main::kTemplateName) + "(Clone)");
  auto* pError = pScreen && pScreen->ActiveInHierarchy() ? pScreen->GetComponent<UI_NetworkError_Main>() : nullptr;
  if (!pError || !pError->IS_CONTENT_ERROR()) return false;
  if (m_nContentRetries < kContentRetries) {
    if (!PressIn(pScreen, UI_NetworkError_Main::kRetryButton)) return false;
    ++m_nContentRetries;
    Report("no content: retry " + std::to_string(m_nContentRetries) + " of " + std::to_string(kContentRetries));
  } else {
    if (!PressIn(pScreen, UI_NetworkError_Main::kQuitButton)) return false;
    Report("no content after " + std::to_string(kContentRetries) + " retries: leaving the game");
  }
  return true;
}

// The confirmation popup is looked for before the entry popup, as it follows the typed name and
// may lie over it. While the name is still being checked nothing is pressed, but the result is
// true all the same, so the frame ends there and the title and stage steps wait.
bool HeadlessPlayer::AnswerNickName() {
  auto fnShown = [](const char* szTemplate) {
    engine::GameObject* pScreen = engine::GameObject::Find(std::string(szTemplate) + "(Clone)");
    return pScreen && pScreen->ActiveInHierarchy() ? pScreen : nullptr;
  };
  if (engine::GameObject* pCheck = fnShown(UI_NickName_Change_Check_Main::kTemplateName)) {
    const auto* pMain = pCheck->GetComponent<UI_NickName_Change_Check_Main>();
    if (pMain && !pMain->IS_CHECKING() && PressIn(pCheck, UI_NickName_Change_Check_Main::kChangeButton))
      Report("nickname confirmed: " + pMain->NICKNAME());
    return true;
  }
  engine::GameObject* pEntry = fnShown(UI_NickName_Change_Main::kTemplateName);
  auto* pMain = pEntry ? pEntry->GetComponent<UI_NickName_Change_Main>() : nullptr;
  ui::InputField* pInput = pMain ? pMain->m_InputField.Get() : nullptr;
  if (!pInput) return false;
  // A name of the account's own: the user id's last digits keep it apart from other accounts.
  const UserData* pSelf = UserManager::HasInstance() ? UserManager::Instance()->GetSelf() : nullptr;
  const std::string strID = std::to_string(pSelf ? pSelf->USER_INSTANCE().USER_ID() : 0);
  // Uses at most the last six digits: id 123456789 gives "Hero456789", id 42 gives "Hero42", and
  // without a self user the name is "Hero0".
  pInput->Type("Hero" + strID.substr(strID.size() > 6 ? strID.size() - 6 : 0));
  // Editing ends before the submit button is pressed, as it does when a player leaves the field.
  pInput->EndEdit();
  if (PressIn(pEntry, UI_NickName_Change_Main::kSubmitButton)) Report("nickname typed: " + pInput->Text());
  return true;
}

// To be called once a frame. The first branch with something to answer ends the frame, so the
// order is a priority: content error, message box, language, agreement, push choices, nickname,
// and then the title or stage. The two reports ahead of them press nothing and therefore run even
// while a box is up.
void HeadlessPlayer::Step() {
  // This count is the clock for the reading time, the gap between taps and the patience limits,
  // which are given in frames. Where real seconds matter, as for the eco screen and the tomb
  // visits, the engine's time is used.
  ++m_lFrame;
  ReportOfflineReward();
  WatchArena();
  if (AnswerContentError()) return;
  UIManager* pUI = UIManager::Instance();
  if (pUI->IsShowingMessageBox()) {
    stUIStatus status;
    engine::GameObject* pBox = pUI->GetLoadUI(eUIType::Pf_Ui_MessageBox, status) ? status.UI_OBJECT.Get() : nullptr;
    const ui::Label* pText = pBox ? ui::FindWidget<ui::Label>(*pBox, UI_MessageBox_Main::kDescLabel) : nullptr;
    const std::string strText = pText ? pText->Text() : std::string();
    // The store review the hero growth screen asks for is declined: the run has no store to open.
    const std::string strReview = StringTableManager::Instance()->GetString(
        std::string(ToString(eMessageBoxDescType::STRING_MSG_REVIEW_REQUEST)));
    // The box is recognised by its translated text. The check for an empty text matters: without
    // it a box with no label could match a string that is missing from the table and be declined.
    if (!strText.empty() && strText == strReview && PressIn(pBox, UI_MessageBox_Main::kCancelButton)) {
      Report("message box declined: " + strText);
      return;
    }
    // A box has one or the other of these buttons, so both are tried. Whatever comes of it the
    // frame ends here, because a box on show is meant to be dealt with before the screens under
    // it.
    if (PressIn(pBox, UI_MessageBox_Main::kSubmitButton) || PressIn(pBox, UI_MessageBox_Main::kOkButton)) {
      Report("message box answered: " + strText);
    }
    return;
  }
  if (Press(UI_LanguageSelect_Handler::kTemplateName, "Button_OK")) {
    Report("language kept");
    return;
  }
  if (engine::GameObject::Find(std::string(UI_Agreement_Main::kTemplateName) + "(Clone)")) {
    Press(UI_Agreement_Main::kTemplateName, "Button_Terms");
    Press(UI_Agreement_Main::kTemplateName, "Button_Privacy");
    if (Press(UI_Agreement_Main::kTemplateName, "Button_Agree")) Report("terms and privacy accepted");
    return;
  }
  if (Press(UI_Push_Main::kTemplateName, "Button_Confirm")) {
    Report("push choices kept");
    return;
  }
  // Stands after the first-run screens and before FollowTitle. The prologue asks for the name, so
  // the popup can come up after the start was touched, and here it is answered in whichever state
  // it appears.
  if (AnswerNickName()) return;
  FollowTitle();
}

// Gives a screen kReadFrames frames on show before it is pressed. There is one pointer and one
// start frame for the whole player: asking about another screen starts the count again, so two
// screens asked about in turn would both stay unread. Callers therefore ask about the topmost
// screen. With a wait of, say, 30 frames, a popup first asked about at frame 100 counts as read
// from frame 130.
bool HeadlessPlayer::HasRead(const engine::GameObject* pPopup) {
  if (pPopup != m_pReading) {
    m_pReading = pPopup;
    m_lReadSince = m_lFrame;
  }
  return m_lFrame - m_lReadSince >= kReadFrames;
}

// Reports a battle once although the end state lasts many frames: m_bArenaResultShown follows the
// state, so the line is written on the frame the end state appears, and leaving that state arms
// the report for the next battle. It presses nothing.
void HeadlessPlayer::WatchArena() {
  if (!m_Choices.m_bArena || !m_bLoggedIn || !ArenaGameManager::HasInstance()) return;
  ArenaGameManager* pArena = ArenaGameManager::Instance();
  const bool bEnd = pArena->ARENA_GAME_STATE() == eArenaGameState::BATTLE_END;
  if (bEnd && !m_bArenaResultShown) {
    const stArenaResultData& result = pArena->ARENA_RESULT_DATA();
    // A result that is neither the win nor the lose value is reported as a draw.
    const int32_t nResult = pArena->LAST_RESULT();
    const char* szResult = nResult == ArenaGameManager::kResultWin    ? "win"
                           : nResult == ArenaGameManager::kResultLose ? "loss"
                                                                      : "draw";
    Report("arena: " + std::string(szResult) + ", score " + std::to_string(result.PREV_SCORE) + " \u2192 " +
           std::to_string(result.NEXT_SCORE) + ", rank " + std::to_string(result.PREV_RANKING) + " \u2192 " +
           std::to_string(result.NEXT_RANKING));
  }
  m_bArenaResultShown = bEnd;
}

void HeadlessPlayer::ReportOfflineReward() {
  const GameManager* pGame = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
  // Without a GameManager the reference is bound to the last reported info, which makes the
  // comparison below equal and ends the call.
  const std::shared_ptr<OffLineProcessInfo>& pInfo = pGame ? pGame->OFFLINE_PROCESS_INFO() : m_pLastOffline;
  // The last info is held by a shared pointer and not just by its address. It stays alive until
  // the next one is reported, so a new info cannot come to lie at the same address and be taken
  // for the old one.
  if (!pInfo || pInfo == m_pLastOffline) return;
  m_pLastOffline = pInfo;
  std::string strRewards;
  const json::NodePtr& pRewards = pInfo->ARR_REWARD();
  if (pRewards && pRewards->IsArray()) {
    // An entry without a key, or whose count is missing or no number, is left out of the line; the
    // rest are still listed.
    for (const json::NodePtr& pEntry : pRewards->Elements()) {
      const json::Node* pKey = pEntry && pEntry->IsObject() ? pEntry->Find("TKEY") : nullptr;
      const json::Node* pCount = pEntry && pEntry->IsObject() ? pEntry->Find("COUNT") : nullptr;
      if (!pKey || !pCount || !pCount->IsNumber()) continue;
      // Builds the list with its leading blank: two rewards give " A 5, B 2". The report puts a
      // comma before it, so the line reads "..., A 5, B 2", and without rewards neither comma nor
      // list appears.
      strRewards += (strRewards.empty() ? " " : ", ") + pKey->AsString() + " " + NumberText(pCount->AsDouble());
    }
  }
  // The offline gold is paid by the local game server beside the listed rewards.
  const VirtualServerManager* pServer =
      ClientNetworkManager::HasInstance() ? ClientNetworkManager::Instance()->VIRTUAL_SERVER() : nullptr;
  const double dGold = pServer && pServer->DATABASE() ? pServer->DATABASE()->LAST_OFFLINE_GOLD() : 0;
  Report("offline reward: " + NumberText(pInfo->TOTAL_SECOND()) + " s away, stage " +
         std::to_string(pInfo->START_STAGE()) + " to " + std::to_string(pInfo->LIMIT_STAGE()) + ", gold " +
         NumberText(dGold) + (strRewards.empty() ? std::string() : "," + strRewards));
}

// Gives one turn on the stage: at most one activity acts, and the next turn comes kTapFrames
// later. An activity answers true when it used the turn, which includes waiting for a screen or an
// answer, and false when it leaves the turn to the next. An activity that answered true without an
// end to its wait would therefore hold up the whole play.
void HeadlessPlayer::FollowStage() {
  // A held level-up button goes up on the frame after it went down: one tap, one level.
  if (engine::GameObject* pHeld = m_hHeldButton.Get()) {
    // Done ahead of the tap wait below. Behind it, the button would stay down until the next turn.
    ui::EventSystem::PointerUp(*pHeld);
    m_hHeldButton = {};
  }
  if (m_lFrame < m_lNextTap) return;
  // The ranking look opens its screen only over no other popup; while it is up no other step taps.
  if (m_Choices.m_bRanking && ViewRanking()) {
    m_lNextTap = m_lFrame + kTapFrames;
    return;
  }
  // The order is a priority, as the chain stops at the first true. Popups that cover the stage
  // come first. The steps for weapons, skills, buying heroes and costumes stand before VisitHeroes
  // because they work inside the visit it opened, and it closes the screen when its own presses
  // are done. FollowTombManager and FollowTombStorage stand before FollowTombs for the same
  // reason. A choice is tested before its step, so a step that is switched off is not called.
  if (AnswerComeback() || AnswerRebirth() || CloseRewardPopup() || (m_Choices.m_bArena && VisitArena()) ||
      (m_Choices.m_bDungeon && VisitDungeon()) || (m_Choices.m_bTower && VisitTower()) ||
      (m_Choices.m_bBattleSoul && (VisitBattleSoul() || VisitBattleSoulCare())) ||
      (m_Choices.m_bAttend && AttendCheckIns()) || (m_Choices.m_bMail && ReceiveMail()) ||
      (m_Choices.m_bQuiz && AnswerQuiz()) || (m_Choices.m_bShop && VisitShop()) ||
      (m_Choices.m_bGuide && ClaimGuide()) || (m_Choices.m_bMissions && ClaimMissions()) ||
      (m_Choices.m_bTeamEdit && EditTeam()) || (m_Choices.m_bArtifacts && VisitArtifacts()) ||
      (m_Choices.m_bOffers && TakeHeroOffer()) || (m_Choices.m_bRebirth && StartRebirth()) ||
      (m_Choices.m_bAltar && FollowAltar()) || FollowWheelAndExchange() ||
      (m_Choices.m_bRefinery && FollowRefinery()) || (m_Choices.m_bCompetition && ViewCompetition()) ||
      (m_Choices.m_bChat && VisitChat()) || (m_Choices.m_bWeapons && LevelWeapons()) ||
      (m_Choices.m_bHeroGrowth && m_Choices.m_bSkills && GrowSkillsAndSouls()) ||
      (m_Choices.m_bBuyHero && BuyNotOwnedHeroes()) || (m_Choices.m_bCostumes && WearCostumes()) ||
      (m_Choices.m_bHeroGrowth && VisitHeroes()) || (m_Choices.m_bChests && OpenChests()) || FollowBonusScreens() ||
      (m_Choices.m_bLevelUp && LevelUpCheapest()) || (m_Choices.m_bAccount && ViewAccount()) ||
      (m_Choices.m_bAutoLevelUp && m_Choices.m_bLevelUp && BuyAutoLevelUp()) ||
      (m_Choices.m_dEcoSeconds > 0 && FollowEco()) || (m_Choices.m_bPets && FollowPets()) ||
      (m_Choices.m_bTombs && FollowTombManager()) ||
      (m_Choices.m_bTombs && m_Choices.m_bTombStorage && FollowTombStorage()) ||
      (m_Choices.m_bTombs && FollowTombs()) ||
      (m_Choices.m_bGuild && (VisitGuild() || RunGuild() || FollowGuildRaid()))) {
    m_lNextTap = m_lFrame + kTapFrames;
  }
}

// Deals with two screens, the one shown on return and the popup that follows a claimed video. The
// popup is asked for first, since it is the later of the two. While either is on show the result
// is true, so no other activity starts before the player is back on the stage.
bool HeadlessPlayer::AnswerComeback() {
  if (engine::GameObject* pPopup = ShownUI(eUIType::Pf_Ui_Comeback_Succeess_Popup)) {
    if (!HasRead(pPopup)) return true;
    const auto* pGold = pPopup->GetComponent<UI_Comeback_Gold_Main>();
    if (PressIn(pPopup, UI_Comeback_Gold_Main::kCloseButton))
      Report("comeback gold received again: " + NumberText(pGold ? pGold->GOLD() : 0));
    return true;
  }
  engine::GameObject* pScreen = ShownUI(eUIType::Pf_Ui_Comeback);
  if (!pScreen) return false;
  const auto* pMain = pScreen->GetComponent<UI_ComeBack_Main>();
  // While the video plays the screen waits for its end.
  if (!HasRead(pScreen) || (pMain && pMain->ADS_TOUCH())) return true;
  // The video is tried when it was chosen. If its button cannot be pressed, or no video is wanted,
  // the screen is closed, so the run does not stay on this screen for want of an advertisement.
  if (m_Choices.m_bComebackVideo && PressIn(pScreen, UI_ComeBack_Main::kADSButton)) {
    Report("comeback: a video claims the offline gold again");
  } else if (PressIn(pScreen, UI_ComeBack_Main::kCloseButton)) {
    Report("comeback: closed");
  }
  return true;
}

// Finishes what StartRebirth began. The rebirth screen gets one press on its normal button, then
// m_bRebirthAsked holds further presses back until the answer replaces the screen with the success
// popup. StartRebirth clears that mark when it opens the screen again.
bool HeadlessPlayer::AnswerRebirth() {
  if (engine::GameObject* pPopup = ShownUI(eUIType::Pf_Ui_Rebirth_Success_Popup)) {
    if (!HasRead(pPopup)) return true;
    const auto* pMain = pPopup->GetComponent<UI_Rebirth_Success_Main>();
    // The stage the hero is back on is taken from the popup's own label, and the stage left behind
    // from m_nRebirthFrom, which was noted when the button was pressed: by now the record holds
    // the new stage. A missing label gives "?".
    const std::string strStage = pMain && pMain->m_CurrentStage ? pMain->m_CurrentStage->Text() : std::string("?");
    if (PressIn(pPopup, UI_Rebirth_Success_Main::kExitButton)) {
      Report("rebirth from stage " + std::to_string(m_nRebirthFrom) + ": back on stage " + strStage + " with " +
             std::to_string(pMain ? pMain->GRID_ITEMS().size() : 0) + " rewards");
    }
    return true;
  }
  engine::GameObject* pScreen = ShownUI(eUIType::Pf_Ui_Rebirth);
  if (!pScreen) return false;
  // After the confirmation the screen waits for its answer, which closes it.
  if (!HasRead(pScreen) || m_bRebirthAsked) return true;
  if (PressIn(pScreen, UI_Rebirth_Main::kNormalButton)) {
    m_bRebirthAsked = true;
    ++m_nRebirths;
    Report("rebirth: the normal kind asked for");
  }
  return true;
}

// Starts a rebirth when the campaign is stuck: the stage must be high enough for one, and
// kFlatResults stage results must have come in since the last new best stage. It presses the
// button that opens the rebirth screen; AnswerRebirth goes on from there.
bool HeadlessPlayer::StartRebirth() {
  if (!ClientNetworkManager::HasInstance()) return false;
  ClientNetworkManager* pNet = ClientNetworkManager::Instance();
  // Listens once per ClientNetworkManager: the remembered pointer keeps a second call from adding
  // the callback again, and a new manager gets its own. The callback captures the shared results
  // and not this object, so it stays valid even if it outlives the player.
  if (m_pListening != pNet) {
    m_pListening = pNet;
    std::shared_ptr<stStageResults> pResults = m_pStageResults;
    pNet->PACKET_COMPLETE_CB.Add([pResults](ePacketMessageType eType, ePacketResult, const json::NodePtr&) {
      if (eType != ePacketMessageType::STAGE_END && eType != ePacketMessageType::STAGE_FAILED) return;
      const StageInstanceData* pRecord =
          GameManager::HasInstance() ? GameManager::Instance()->STAGE_INSTANCE_DATA() : nullptr;
      const int32_t nStage = pRecord ? pRecord->CURRENT_STAGE() : 0;
      // Counts results that brought no progress. Stages 10, 11, 11, 10 give a best of 11 and a
      // flat count of 2, since repeating the best stage counts as flat too.
      if (nStage > pResults->m_nBest) {
        pResults->m_nBest = nStage;
        pResults->m_nFlat = 0;
      } else {
        ++pResults->m_nFlat;
      }
    });
  }
  UI_Stage_EventHandler* pStage = UI_Stage_EventHandler::Instance();
  const StageInstanceData* pRecord =
      GameManager::HasInstance() ? GameManager::Instance()->STAGE_INSTANCE_DATA() : nullptr;
  if (!pStage || !pRecord || pRecord->CURRENT_STAGE() < RebirthFactory::Instance()->MIN_REBIRTH_STAGE() ||
      m_pStageResults->m_nFlat < kFlatResults) {
    return false;
  }
  // What follows changes the counters, so it runs after an accepted press; a button that cannot be
  // pressed leaves the count as it is and the next turn tries again.
  if (!PressIn(pStage->SelfObject(), "Btn_Rebirth")) return false;
  // The next climb is counted from the stage the rebirth starts on.
  m_pStageResults->m_nFlat = 0;
  m_pStageResults->m_nBest = 0;
  m_bRebirthAsked = false;
  m_nRebirthFrom = pRecord->CURRENT_STAGE();
  Report("rebirth button pressed on stage " + std::to_string(m_nRebirthFrom));
  return true;
}

// Follows one visit to the first refinery line through its screens, looked for from the topmost
// down: result popup, recipe popup, refinery screen, quick menu, stage. m_eRefineryIntent carries
// the purpose of the visit across them. START and RECEIVE lead inwards, CLOSE makes the remaining
// screens leave by their exits, and NONE means that no visit is under way.
bool HeadlessPlayer::FollowRefinery() {
  using Intent = eRefineryIntent;
  const std::string strKey(kFirstRefineryKey);
  if (engine::GameObject* pResult = ShownUI(eUIType::Pf_Ui_Refinery_Receive_Popup)) {
    if (!HasRead(pResult)) return true;
    const auto* pPopup = pResult->GetComponent<UI_Refinery_ReceivedItem>();
    // Both parts are taken from the popup before its exit is pressed, and as shared nodes they
    // stay valid after it closes. A reward that is missing is written as "nothing"; a restore part
    // adds the returned items with "back" behind them.
    const json::NodePtr reward = pPopup ? pPopup->DIC_REWARD() : nullptr;
    const json::NodePtr restore = pPopup ? pPopup->DIC_RESTORE() : nullptr;
    if (PressIn(pResult, UI_Refinery_ReceivedItem::kExitButton)) {
      ++m_nRefineryReceipts;
      std::string strLine = "refinery received: ";
      strLine += reward ? NumberText(VornaGlobal::GetDouble(reward, "COUNT")) + " " +
                              VornaGlobal::GetString(reward, "TEMPLATE")
                        : std::string("nothing");
      if (restore) {
        strLine += ", " + NumberText(VornaGlobal::GetDouble(restore, "COUNT")) + " " +
                   VornaGlobal::GetString(restore, "TEMPLATE") + " back";
      }
      Report(strLine);
    }
    // Set even when the exit could not be pressed. The popup is then still on show at the next
    // turn and its exit is tried again.
    m_eRefineryIntent = Intent::CLOSE;
    return true;
  }
  if (engine::GameObject* pRecipe = ShownUI(eUIType::Pf_Ui_Refinery_Popup)) {
    if (!HasRead(pRecipe)) return true;
    auto* pPopup = pRecipe->GetComponent<UI_Refine_Main>();
    // Needs several turns, with one press in each: choose the first recipe, raise the run count to
    // 1, press start. A popup that appears without a START intent, or whose component is missing,
    // is simply closed.
    if (m_eRefineryIntent != Intent::START || !pPopup) {
      PressIn(pRecipe, UI_Refine_Main::kExitButton);
    } else if (pPopup->SELECT_INDEX() != 0) {
      PressIn(pRecipe, UI_Refine_Main::CellPath(0).c_str());
    } else if (pPopup->RUN_COUNT() < 1) {
      PressIn(pRecipe, "Btn_Plus1");
    } else {
      const RefineTemplateData* pRecipeData = RefineryTemplateManager::Instance()->GetRefineTemplateData(0);
      if (PressIn(pRecipe, UI_Refine_Main::kStartButton)) {
        ++m_nRefineryStarts;
        Report("refinery started: " + (pRecipeData ? pRecipeData->KEY() : std::string("?")) + ", 1 run");
      }
      // Pressed or not (the start stays shut while the run is not affordable), the screen closes.
      m_eRefineryIntent = Intent::CLOSE;
    }
    return true;
  }
  if (engine::GameObject* pScreen = ShownUI(eUIType::Pf_Ui_Refinery)) {
    if (!HasRead(pScreen)) return true;
    const std::string strPanel = "Lines/Refinery_1/";
    const auto Shows = [pScreen](const std::string& strPath) {
      engine::GameObject* pObject = ui::FindInChildren(*pScreen, strPath);
      return pObject && pObject->ActiveInHierarchy();
    };
    // The intent alone is not enough, the panel must also show the matching state. If the line
    // went on meanwhile, neither branch fits and the screen is closed, which ends the visit.
    if (m_eRefineryIntent == Intent::START && Shows(strPanel + UI_Refinery_Item::kIdleStatus)) {
      PressIn(pScreen, (strPanel + UI_Refinery_Item::kIdleStatus + "/" + UI_Refinery_IdleStatus::kStartButton).c_str());
      // The intent stays START here, because the recipe popup that this button opens still has to
      // act on it.
      m_eRefineryIntent = Intent::START;
    } else if (m_eRefineryIntent == Intent::RECEIVE && Shows(strPanel + UI_Refinery_Item::kSuccessStatus)) {
      PressIn(pScreen,
              (strPanel + UI_Refinery_Item::kSuccessStatus + "/" + UI_Refinery_SuccessStatus::kReceiveButton).c_str());
      // The result popup comes with the answer; a refusal leaves the screen to be closed.
      m_eRefineryIntent = Intent::CLOSE;
    } else {
      PressIn(pScreen, UI_Refinery_Main::kExitButton);
      m_eRefineryIntent = Intent::NONE;
    }
    return true;
  }
  if (engine::GameObject* pMenu = ShownUI(eUIType::Pf_Ui_Stage_Contents)) {
    if (!HasRead(pMenu)) return true;
    // The menu is left by its exit when the visit has nothing to do in the refinery, which also
    // covers a menu that shows up without a visit of this kind.
    if (m_eRefineryIntent == Intent::START || m_eRefineryIntent == Intent::RECEIVE) {
      PressIn(pMenu, "Grid_Buttons/Btn_Refinery");
    } else {
      PressIn(pMenu, "Btn_Exit");
    }
    return true;
  }
  m_eRefineryIntent = Intent::NONE;
  // A visit that came to nothing (a screen the game cannot make) is not tried again at once.
  if (m_lFrame < m_lRefineryNext) return false;
  UI_Stage_EventHandler* pStage = UI_Stage_EventHandler::Instance();
  const auto* pLines = SelfManager<RefineryInstanceManager>();
  const RefineryInstanceData* pLine = pLines ? pLines->GetInstanceData(strKey) : nullptr;
  const RefineryTemplateData* pTemplate = pLine ? pLine->REFINERY_TEMPLATE() : nullptr;
  if (!pStage || !pTemplate) return false;
  // The marker under the contents button tells that something can be received. It is asked for
  // first, so a finished run is collected before a new one is considered.
  engine::GameObject* pBadge =
      ui::FindInChildren(*pStage->SelfObject(), std::string("Btn_Contents/") + UI_RedPoint_Refinery::kMarker);
  if (pBadge && pBadge->ActiveInHierarchy()) {
    m_eRefineryIntent = Intent::RECEIVE;
  } else if (!pLine->IsRunning() && RefineryTemplateManager::Instance()->GetRefineCount() > 0) {
    const FactorTable* pStats = refinery_screen::TeamStats();
    // The price of one run is the sum of three parts: the team's bonus, the line's cost for its
    // mode and the base cost. With a base of 100, a mode cost of 20 and a bonus of -10, a run
    // needs 110 of the item. Without team stats the bonus is 0.
    const double dRunCost = (pStats ? pStats->GetFactorData(eStatType::CONTENT_REFINERY_DARK_STONE_COST_ADD) : 0) +
                            pLine->GetModeCostCount(false) + pTemplate->COST_ITEM_COUNT();
    const auto* pItems = SelfManager<ItemInstanceManager>();
    if (pItems && pItems->GetItemCount(pTemplate->COST_ITEM_TKEY()) >= dRunCost) m_eRefineryIntent = Intent::START;
  }
  if (m_eRefineryIntent == Intent::NONE) return false;
  if (!PressIn(pStage->SelfObject(), "Btn_Contents")) {
    m_eRefineryIntent = Intent::NONE;
    return false;
  }
  // Set as soon as the menu button was pressed, so that a visit which leads nowhere also waits
  // kRefineryVisitFrames before the next.
  m_lRefineryNext = m_lFrame + kRefineryVisitFrames;
  return true;
}

// Makes one visit per lit badge: collect from the altars that are ready, then open the manage
// popup of the others in turn and buy steps there. m_bAltarVisit marks the screens as this visit's
// own. Without it a shown menu or altar screen is left to the other activities by answering false.
bool HeadlessPlayer::FollowAltar() {
  if (engine::GameObject* pPopup = ShownUI(eUIType::Pf_Ui_Altar_Popup)) {
    if (!m_bAltarVisit) return false;
    if (!HasRead(pPopup)) return true;
    const auto* pManage = pPopup->GetComponent<UI_Altar_Manage_Main>();
    const AltarInstanceData* pAltar = pManage ? pManage->ALTAR_INSTANCE_DATA() : nullptr;
    const std::string strKey = pAltar ? pAltar->ALTAR_TEMPLATE_KEY() : std::string("?");
    using M = UI_Altar_Manage_Main;
    // A step is asked once: a refused one leaves its level, and is not asked again. The side
    // further behind goes first, so the gold is shared between the two. The answer comes within
    // the press: the level is read before it.
    const auto Buy = [&](const char* szSide, const char* szButton, int32_t nLevel) {
      // The set remembers what was asked for in this visit, under a text such as "KEY storage 3".
      // A granted step moves the level to 4 and so opens a new text; a refused one stays at 3,
      // finds its text in the set and is not pressed again. That is what brings the buying to an
      // end.
      if (!pAltar || !m_setAltarAsked.insert(strKey + " " + szSide + " " + std::to_string(nLevel)).second ||
          !PressIn(pPopup, szButton))
        return false;
      ++m_nAltarActions;
      Report("altar " + std::string(szSide) + " upgrade: " + strKey + " from level " + std::to_string(nLevel));
      return true;
    };
    const int32_t nStorage = pAltar ? pAltar->STORAGE_LEVEL() : 0;
    const int32_t nMake = pAltar ? pAltar->MAKE_LEVEL() : 0;
    // With storage at 3 and make at 5 the storage is tried first and make second; with 5 and 3 it
    // is the other way round. Equal levels favour the storage. The second side is tried when the
    // first could not be pressed or was asked before.
    const bool bStorageFirst = nStorage <= nMake;
    const bool bBought = (bStorageFirst && Buy("storage", M::kStorageButton, nStorage)) ||
                         Buy("make", M::kMakeButton, nMake) ||
                         (!bStorageFirst && Buy("storage", M::kStorageButton, nStorage));
    // Nothing left to ask on either side closes the popup, and the altar screen beneath it comes
    // back for the next altar.
    if (!bBought) PressIn(pPopup, M::kExitButton);
    return true;
  }
  if (engine::GameObject* pScreen = ShownUI(eUIType::Pf_Ui_Altar)) {
    if (!m_bAltarVisit) return false;
    if (!HasRead(pScreen)) return true;
    const char* arrPanel[] = {UI_Altar_Main::kLeftPanel, UI_Altar_Main::kCenterPanel, UI_Altar_Main::kRightPanel};
    for (const char* szPanel : arrPanel) {
      engine::GameObject* pObject = ui::FindInChildren(*pScreen, szPanel);
      auto* pPanel = pObject ? pObject->GetComponent<UI_Altar_Center_Info>() : nullptr;
      // The insertion into the set stands last on purpose. Tested earlier, it would use up the
      // altar's one attempt while its progress is still too low or its panel has no altar.
      if (!pPanel || !pPanel->ALTAR_INSTANCE_DATA() ||
          pPanel->PROGRESS_AMOUNT() < UI_Altar_Center_Info::kRecvProgress ||
          !m_setAltarAsked.insert(pPanel->m_AltarTKEY + " collect").second)
        continue;
      // The progress text is read before the press, as collecting changes it.
      const auto* pProgress = ui::FindWidget<ui::Label>(*pObject, UI_Altar_Center_Info::kProgressLabel);
      const std::string strProgress = pProgress ? pProgress->Text() : std::string();
      if (!PressIn(pObject, UI_Altar_Center_Info::kRecvButton)) continue;
      ++m_nAltarActions;
      Report("altar collected: " + pPanel->m_AltarTKEY + " at " + strProgress);
      return true;
    }
    // A loop of its own, so that the panels are first gone through for collecting and the manage
    // popups open afterwards. The mask has one bit per panel: after the left and the centre one it
    // is 3, and the right one adds 4.
    for (uint32_t n = 0; n < std::size(arrPanel); ++n) {
      engine::GameObject* pObject = ui::FindInChildren(*pScreen, arrPanel[n]);
      auto* pPanel = pObject ? pObject->GetComponent<UI_Altar_Center_Info>() : nullptr;
      if ((m_nAltarManaged & (1u << n)) != 0 || !pPanel || !pPanel->ALTAR_INSTANCE_DATA()) continue;
      // Marked before the press, so a manage button that cannot be pressed is passed over instead
      // of being tried at each turn.
      m_nAltarManaged |= 1u << n;
      if (PressIn(pObject, UI_Altar_Center_Info::kManageButton)) return true;
    }
    PressIn(pScreen, UI_Altar_Main::kExitButton);
    Report("altar screen closed");
    m_bAltarVisit = false;
    return true;
  }
  if (engine::GameObject* pMenu = ShownUI(eUIType::Pf_Ui_Stage_Contents)) {
    if (!m_bAltarVisit) return false;
    if (!HasRead(pMenu)) return true;
    // A menu without the altar's button leaves the visit.
    if (!PressIn(pMenu, "Grid_Buttons/Btn_Altar")) {
      PressIn(pMenu, "Btn_Exit");
      m_bAltarVisit = false;
    }
    return true;
  }
  // A visit whose screen never came (a screen the game cannot make) is over.
  m_bAltarVisit = false;
  // A lit badge alone does not reopen the altars at once, since what is left there may be
  // something this visit could not afford.
  if (m_lFrame < m_lAltarNext) return false;
  UI_Stage_EventHandler* pStage = UI_Stage_EventHandler::Instance();
  engine::GameObject* pBadge =
      pStage ? ui::FindInChildren(*pStage->SelfObject(), std::string("Btn_Contents/") + UI_RedPoint_Altar::kMarker)
             : nullptr;
  if (!pBadge || !pBadge->ActiveInHierarchy() || !PressIn(pStage->SelfObject(), "Btn_Contents")) return false;
  Report("altar badge on: opening the altar screen");
  // A new visit starts with an empty mask and an empty set, which lets steps that were refused
  // last time be asked for again.
  m_bAltarVisit = true;
  m_nAltarManaged = 0;
  m_setAltarAsked.clear();
  m_lAltarNext = m_lFrame + kAltarVisitFrames;
  return true;
}

// Closes what a reward or a new hero puts over the stage. It looks at one popup per turn and
// answers true as long as one is there, so the activities that wait for their screen to return
// stand still meanwhile.
bool HeadlessPlayer::CloseRewardPopup() {
  for (const eUIType eType : {eUIType::Pf_Ui_Reward_ResultPopup, eUIType::Pf_Ui_Reward_Big_ResultPopup,
                              eUIType::Pf_Ui_Reward_Big_ItemPopup}) {
    engine::GameObject* pPopup = ShownUI(eType);
    if (!pPopup) continue;
    if (!HasRead(pPopup)) return true;
    // Skip the reveal, then leave; the exit shows once the reveal is over.
    if (PressIn(pPopup, stRewardPopupParts::kExitButton)) {
      Report("reward popup closed: " + std::string(ToString(eType)));
    } else {
      PressIn(pPopup, stRewardPopupParts::kSkipButton);
    }
    return true;
  }
  // The popup for a new hero comes after the plain reward popups. It has three ways out, tried in
  // this order: the shortcut to the team, the exit, and removing it when neither button can be
  // pressed.
  engine::GameObject* pGet = ShownUI(eUIType::Pf_Ui_Character_Get);
  if (!pGet) return false;
  if (!HasRead(pGet)) return true;
  // The reveal pauses the battle; its shortcut leads to the campaign team with the new hero.
  auto* pReveal = pGet->GetComponent<UI_CharacterGet_Reveal>();
  const CharacterTemplateData* pTemplate = pReveal ? pReveal->CHAR_TEMPLATE_DATA() : nullptr;
  const engine::GameObject* pShortcut = ui::FindInChildren(*pGet, UI_CharacterGet_Reveal::kTeamSetting, false);
  // The shortcut is taken when team changes are wanted and the button is really on show.
  // m_strRevealedKey then tells EditTeam which hero the team screen was opened for.
  if (m_Choices.m_bTeamEdit && pTemplate && pShortcut && pShortcut->ActiveInHierarchy() &&
      PressIn(pGet, UI_CharacterGet_Reveal::kTeamSetting)) {
    m_strRevealedKey = pTemplate->KEY();
    m_bTeamTicked = false;
    Report("the new hero's reveal: to the campaign team with " + m_strRevealedKey);
  } else if (PressIn(pGet, UI_CharacterGet_Reveal::kExitButton)) {
    Report("the new hero's reveal closed");
  } else {
    // Removes the popup outright, as one without a usable button would cover the stage for the
    // rest of the run.
    UIManager::Instance()->DestroyUI(eUIType::Pf_Ui_Character_Get);
    Report("the new hero's popup closed");
  }
  return true;
}

// Puts the hero just revealed into the campaign team over two turns: the first ticks the hero's
// cell, the second saves. If the team is full, already has the hero, or no hero was revealed, the
// screen is left unchanged.
bool HeadlessPlayer::EditTeam() {
  engine::GameObject* pScreen = ShownUI(eUIType::Pf_Ui_TeamSetting);
  if (!pScreen) return false;
  if (!HasRead(pScreen)) return true;
  auto* pMain = pScreen->GetComponent<UI_TeamSetting_Main>();
  const TeamInstanceData* pTeam = pMain ? pMain->TEAM_INSTANCE_DATA() : nullptr;
  const CharacterInstanceManager* pCharacters = SelfManager<CharacterInstanceManager>();
  const CharacterInstanceData* pHero =
      pCharacters && !m_strRevealedKey.empty() ? pCharacters->GetCharacter(m_strRevealedKey) : nullptr;
  // The save lets go of the screen's copies: the size is read before.
  const int32_t nMembers = pTeam ? pTeam->CHARACTER_COUNT() : 0;
  // Reached with m_bTeamTicked set by the turn before. If the save button cannot be pressed, the
  // later branches decide, and as the hero now is in the screen's team they end at the exit.
  if (m_bTeamTicked && PressIn(pScreen, UI_TeamSetting_Main::kSaveButton)) {
    ++m_nTeamJoins;
    Report("team saved: " + m_strRevealedKey + " joins, " + std::to_string(nMembers) + " heroes");
  } else if (pTeam && pHero && !pTeam->IS_MAX() && !pTeam->HasCharacter(pHero->UNIQUE_ID()) && pHero->TEMPLATE_DATA() &&
             PressIn(pScreen, ("MyCharacters/Cell_" +
                               std::to_string(static_cast<int32_t>(pHero->TEMPLATE_DATA()->CHARACTER_TYPE())))
                                  .c_str())) {
    // The click does not prove that the hero was accepted, so the team is asked again. If the hero
    // is in, the function returns here and keeps the key and the mark for the saving turn;
    // otherwise the screen is left.
    m_bTeamTicked = pTeam->HasCharacter(pHero->UNIQUE_ID());
    if (m_bTeamTicked) return true;
    PressIn(pScreen, UI_TeamSetting_Main::kExitButton);
    Report("team left unchanged: " + m_strRevealedKey + " cannot join");
  } else {
    PressIn(pScreen, UI_TeamSetting_Main::kExitButton);
    Report("team left unchanged" + (m_strRevealedKey.empty() ? std::string() : ": no room for " + m_strRevealedKey));
  }
  // Both are cleared once the screen was saved or left. Otherwise the next opening of the team
  // screen would act on a hero from an earlier reveal.
  m_strRevealedKey.clear();
  m_bTeamTicked = false;
  return true;
}

// Opens the artifact screen now and then and takes one free, buyable or upgradable artifact per
// turn until none is offered, then closes it.
bool HeadlessPlayer::VisitArtifacts() {
  engine::GameObject* pScreen = ShownUI(eUIType::Pf_Ui_Artifact);
  if (!pScreen) {
    UI_Stage_EventHandler* pStage = UI_Stage_EventHandler::Instance();
    if (m_lFrame < m_lNextArtifactVisit || !pStage || UIManager::Instance()->GetStackPopupCount() > 0 ||
        !ContentsConditionManager::Instance()->ContentsConditionCheck(eContentsConditionType::ARTIFACT, SelfUser())) {
      return false;
    }
    // Set before the press, so that a button that cannot be pressed also waits for the next date
    // instead of being tried at each turn.
    m_lNextArtifactVisit = m_lFrame + kArtifactVisitFrames;
    return PressIn(pStage->SelfObject(), "Btn_Artifact");
  }
  if (!HasRead(pScreen)) return true;
  const auto* pMain = pScreen->GetComponent<UI_Artifact_Main>();
  const auto CanPress = [](engine::GameObject& cell, const char* szButton) {
    engine::GameObject* pButton = ui::FindInChildren(cell, szButton, false);
    const auto* pSelectable = pButton ? pButton->GetComponent<ui::Button>() : nullptr;
    return pButton && pButton->ActiveInHierarchy() && pSelectable && pSelectable->Interactable();
  };
  // The cells are gone through from the start at each turn, because the press before may have
  // changed what the earlier ones offer and can afford. The visit ends when a full pass finds no
  // button.
  for (const auto& hCell : pMain ? pMain->GRID_ITEMS() : std::vector<engine::Handle<UI_Artifact_GridItem>>{}) {
    UI_Artifact_GridItem* pCell = hCell.Get();
    const ArtifactTableData* pRow = pCell ? pCell->ARTIFACT_TABLE_DATA() : nullptr;
    if (!pRow) continue;
    engine::GameObject& cell = *pCell->GetGameObject();
    const BaseItemTemplate* pPrice = ItemTemplateManager::Instance()->GetItemTemplate(pRow->PURCHASE_ITEM_TKEY());
    // A price item of the cash type marks the artifact as premium, and its buy button is passed
    // over. An unknown price item does not count as premium here.
    const bool bPremium = pPrice && pPrice->ITEM_TYPE() == eItemType::ITEM_TYPE_CASH;
    // The free button is preferred, then buying, then upgrading. The chosen name is kept as a
    // pointer so that the report below can tell a level-up from a purchase.
    const char* szButton = CanPress(cell, UI_Artifact_GridItem::kFreeButton) ? UI_Artifact_GridItem::kFreeButton
                           : !bPremium && CanPress(cell, UI_Artifact_GridItem::kBuyButton)
                               ? UI_Artifact_GridItem::kBuyButton
                           : CanPress(cell, UI_Artifact_GridItem::kUpgradeButton) ? UI_Artifact_GridItem::kUpgradeButton
                                                                                  : nullptr;
    if (szButton && PressIn(&cell, szButton)) {
      ++m_nArtifactActions;
      Report(std::string("artifact ") + pRow->ITEM_TKEY() +
             (szButton == UI_Artifact_GridItem::kUpgradeButton ? ": level up" : ": bought"));
      return true;
    }
  }
  PressIn(pScreen, UI_Artifact_Main::kExitButton);
  Report("artifacts closed");
  return true;
}

// A claim goes in two parts: the panel's button sends the request, and the popup that follows is
// read and closed in a later turn. The claim is counted when the popup closes, so a refused
// request does not count.
bool HeadlessPlayer::ClaimGuide() {
  if (engine::GameObject* pPopup = ShownUI(eUIType::Pf_Ui_Guide_Mission_Reward_Popup)) {
    if (!HasRead(pPopup)) return true;
    const auto* pReward = pPopup->GetComponent<UI_GuideMission_Reward_Popup>();
    if (PressIn(pPopup, "Btn_Exit")) {
      ++m_nGuideClaims;
      const stMissionTemplateData* pStep = pReward ? &pReward->MISSION_TEMPLATE_DATA() : nullptr;
      const std::string strDesc = pStep && StringTableManager::HasInstance()
                                      ? StringTableManager::Instance()->GetString(pStep->DESC)
                                      : std::string();
      Report("guide step claimed: " + strDesc + (pStep ? ", reward " + pStep->REWARD_ITEM_TKEY : std::string()));
    }
    return true;
  }
  // The guide panel is part of the stage screen and needs no visit: it has to be on show with its
  // button enabled, and nothing else has to be opened.
  UI_Stage_EventHandler* pStage = UI_Stage_EventHandler::Instance();
  engine::GameObject* pPanel = pStage ? pStage->m_GuideMissionObject.Get() : nullptr;
  auto* pGuide = pPanel && pPanel->ActiveInHierarchy() ? pPanel->GetComponent<UI_GuideMission_Main>() : nullptr;
  ui::Button* pButton = pGuide ? pGuide->m_ClearButton.Get() : nullptr;
  // The claim waits for its answer: the button is pressed again only once the panel says so.
  if (!pButton || !pButton->GetGameObject()->ActiveInHierarchy() || !pButton->Interactable() ||
      (ClientNetworkManager::HasInstance() &&
       ClientNetworkManager::Instance()->GetPendingCallBack(ePacketMessageType::MISSION_COMPLETE))) {
    return false;
  }
  return ui::EventSystem::Click(*pButton->GetGameObject());
}

// Follows a mission screen that is open, the ordinary one with its tabs or the event's without,
// and otherwise opens one of them by its icon. An icon is pressed while its red marker is lit, as
// the marker says that there is something to claim.
bool HeadlessPlayer::ClaimMissions() {
  if (FollowMissionScreen(ShownUI(eUIType::Pf_Ui_Mission), true) ||
      FollowMissionScreen(ShownUI(eUIType::Pf_Ui_Mission_Event_Soul_Stone_2019), false)) {
    return true;
  }
  UI_Stage_EventHandler* pStage = UI_Stage_EventHandler::Instance();
  // FollowMissionScreen sets this date when it closes a screen. It gives the marker time to go
  // out, so the same screen is not opened again for rewards that were just claimed.
  if (!pStage || m_lFrame < m_lMissionRetry) return false;
  auto lit = [](engine::GameObject* pButton) {
    engine::GameObject* pMarker = pButton ? ui::FindInChildren(*pButton, "RedPoint", false) : nullptr;
    return pButton && pButton->ActiveInHierarchy() && pMarker && pMarker->ActiveSelf();
  };
  engine::GameObject* pMission = ui::FindInChildren(*pStage->SelfObject(), "Btn_Mission", false);
  if (lit(pMission) && ui::EventSystem::Click(*pMission)) return true;
  engine::GameObject* pEvent = pStage->m_EventMissionObject.Get();
  return lit(pEvent) && ui::EventSystem::Click(*pEvent);
}

// Walks Idle, Screen, Asked, Revealed and back to Idle. Opening the chest screen sets Screen,
// pressing its button sets Asked, and the reveal popup coming up sets Revealed, which proves that
// the chests were opened. Back on the screen, Revealed leads to the report and the exit.
bool HeadlessPlayer::OpenChests() {
  // A screen or answer that never comes ends the visit rather than the play.
  constexpr int64_t kChestPatienceFrames = 20 * 30;
  if (engine::GameObject* pPopup = ShownUI(eUIType::Pf_Ui_Chest_Inventory_Open_Popup)) {
    if (!HasRead(pPopup)) return true;
    m_eChestStep = eChestStep::Revealed;
    // The two skip buttons and the exit belong to different phases of the reveal, so the first
    // that can be pressed is taken and the rest waits for a later turn.
    if (PressIn(pPopup, "Btn_Skip")) return true;
    // The reveal's exit shows once it is over, and closes the whole popup.
    if (PressIn(pPopup, "Result/Btn_Exit")) return true;
    if (PressIn(pPopup, "Result/Btn_Skip")) return true;
    // After 600 frames the popup's own exit is pressed, for a reveal that did not come to its end.
    if (m_lFrame - m_lChestSince > kChestPatienceFrames) PressIn(pPopup, "Btn_Exit");
    return true;
  }
  if (engine::GameObject* pScreen = ShownUI(eUIType::Pf_Ui_Chest_Inventory)) {
    if (!HasRead(pScreen)) return true;
    const auto* pMain = pScreen->GetComponent<UI_Chest_Main>();
    const UI_Chest_GridItem* pCell = pMain && !pMain->m_arrGridItem.empty() ? pMain->m_arrGridItem[0].Get() : nullptr;
    const auto* pItems = SelfManager<ItemInstanceManager>();
    // The amount held before the press is kept as the number asked for, since after the answer the
    // chests are gone from the inventory and can no longer be counted there.
    const double dHeld = pCell && pItems ? pItems->GetItemCount(pCell->CHEST_TKEY()) : 0;
    const bool bWaiting =
        ClientNetworkManager::Instance()->GetPendingCallBack(ePacketMessageType::CHEST_OPEN) != nullptr;
    // Asked for in step Screen alone. The same screen comes back into view after the reveal with
    // step Revealed, and must then not open chests a second time.
    if (m_eChestStep == eChestStep::Screen && dHeld >= 1 && PressIn(pScreen, "Grid_Chest/Cell_Normal/Btn_Open")) {
      m_eChestStep = eChestStep::Asked;
      m_dChestsAsked = dHeld;
      m_lChestSince = m_lFrame;
      return true;
    }
    // While the request is pending, or within 600 frames of it, the turn is held so that nothing
    // closes the screen before the reveal popup arrives.
    if (m_eChestStep == eChestStep::Asked && (bWaiting || m_lFrame - m_lChestSince <= kChestPatienceFrames))
      return true;
    // The count rises here and not at the press, so a request that was refused or went unanswered
    // does not add to the chests opened.
    if (m_eChestStep == eChestStep::Revealed) {
      m_nChestsOpened += static_cast<int>(m_dChestsAsked);
      Report("chests opened: " + NumberText(m_dChestsAsked) + " " + (pCell ? pCell->CHEST_TKEY() : std::string()));
    }
    m_eChestStep = eChestStep::Idle;
    if (!PressIn(pScreen, "Btn_Exit")) UIManager::Instance()->CloseStackPopupUI();
    return true;
  }
  if (m_eChestStep != eChestStep::Idle) {
    // Neither screen is on show, though a visit was begun. It is given its 600 frames to appear
    // before the step falls back to Idle, and the lines below may then begin a new visit in the
    // same turn.
    if (m_lFrame - m_lChestSince <= kChestPatienceFrames) return true;
    m_eChestStep = eChestStep::Idle;
  }
  const auto* pItems = SelfManager<ItemInstanceManager>();
  UI_Stage_EventHandler* pStage = UI_Stage_EventHandler::Instance();
  if (!pItems || !pItems->IsValidItemCount(eItemType::ITEM_TYPE_CHEST) || !pStage) return false;
  if (!PressIn(pStage->SelfObject(), "Btn_Chest")) return false;
  m_eChestStep = eChestStep::Screen;
  m_lChestSince = m_lFrame;
  return true;
}

// Looks at the competition screen once a run. m_bCompetitionOpened is set by the press on the
// icon, m_bCompetitionDone after the report or after 600 frames without a screen; once done, the
// function no longer takes a turn.
bool HeadlessPlayer::ViewCompetition() {
  if (m_bCompetitionDone) return false;
  if (engine::GameObject* pScreen = ShownUI(eUIType::Pf_Ui_Pve)) {
    if (!HasRead(pScreen)) return true;
    const auto* pMain = pScreen->GetComponent<UI_BreezeMission_Main>();
    // The first tab names the competition, and the player's own row is then looked up in the
    // records by that key. Without an own row the report shows "-" as rank and 0 as value.
    const UI_BreezeMission_TabButton* pTab = pMain ? pMain->m_arrTab[0].Get() : nullptr;
    const std::string strKey = pTab ? pTab->BREEZE_MISSION_KEY() : std::string();
    BreezeMissionInstanceManager* pBreeze = SelfManager<BreezeMissionInstanceManager>();
    const BreezeMissionInstanceData* pOwn =
        pBreeze ? pBreeze->GetMissionTarget(strKey, UserManager::Instance()->SELF_USER_ID()) : nullptr;
    Report("competition " + strKey + ": rank " + (pOwn ? std::to_string(pOwn->RANKING()) : std::string("-")) +
           ", value " + NumberText(pOwn ? pOwn->VALUE() : 0));
    m_bCompetitionDone = true;
    if (!PressIn(pScreen, "Btn_Exit")) UIManager::Instance()->CloseStackPopupUI();
    return true;
  }
  if (m_bCompetitionOpened) {
    // A screen that never comes ends the look rather than the play.
    if (m_lFrame - m_lCompetitionSince > 20 * 30) m_bCompetitionDone = true;
    return !m_bCompetitionDone;
  }
  const BreezeMissionInstanceManager* pBreeze = SelfManager<BreezeMissionInstanceManager>();
  UI_Stage_EventHandler* pStage = UI_Stage_EventHandler::Instance();
  engine::GameObject* pIcon = pStage ? pStage->m_BreezeMissionObject.Get() : nullptr;
  // The icon alone is not enough: there must also be calculated competition data to look at, or
  // the turn goes to the next activity and the look is tried later.
  if (!pBreeze || pBreeze->GetBreezeMissionCalcInfos().empty() || !pIcon || !pIcon->ActiveInHierarchy()) return false;
  if (!ui::EventSystem::Click(*pIcon)) return false;
  m_bCompetitionOpened = true;
  m_lCompetitionSince = m_lFrame;
  return true;
}

// One visit per run, in steps: open the screen, switch automatic arena on and read the standing,
// look at the history, close. The fights themselves are not started here, and WatchArena reports
// their results separately.
bool HeadlessPlayer::VisitArena() {
  if (m_eArenaVisit == eArenaVisit::DONE) return false;
  engine::GameObject* pScreen = ShownUI(eUIType::Pf_Ui_Pvp);
  // A screen or popup that never comes ends the visit rather than the play.
  const bool bLate = m_lFrame - m_lArenaVisitSince > 20 * 30;
  switch (m_eArenaVisit) {
    case eArenaVisit::NONE: {
      const UserData* pUser = UserManager::HasInstance() ? UserManager::Instance()->GetSelf() : nullptr;
      // Not over another visit's screen: that visit's answer would close the arena in its place.
      if (!m_bLoggedIn || !pUser || !pUser->GetMyArenaData() || !ArenaGameManager::Instance()->HasTicket() ||
          UIManager::Instance()->GetStackCount() > 0)
        return false;
      // The screen is made directly by its id rather than through a stage button, which is why an
      // empty screen stack was asked for above.
      UIManager::Instance()->MakeUI(eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Pvp, nullptr, false);
      m_eArenaVisit = eArenaVisit::OPENING;
      m_lArenaVisitSince = m_lFrame;
      return true;
    }
    case eArenaVisit::OPENING: {
      if (!pScreen) {
        if (bLate) m_eArenaVisit = eArenaVisit::DONE;
        return !bLate;
      }
      if (!HasRead(pScreen)) return true;
      // The toggle is clicked when it is off, since a click on one that is on would switch the
      // automatic arena off. The report depends on ARENA_AUTO, which shows whether the switch took
      // effect.
      auto* pToggle = ui::FindWidget<ui::Toggle>(*pScreen, "Bottom/Toggle_Auto");
      if (pToggle && !pToggle->IsOn() && ui::EventSystem::Click(*pToggle->GetGameObject()) &&
          ArenaGameManager::Instance()->ARENA_AUTO())
        Report("arena: automatic arena on");
      const auto label = [pScreen](const char* szPath) {
        const ui::Label* pLabel = ui::FindWidget<ui::Label>(*pScreen, szPath);
        return pLabel ? pLabel->Text() : std::string();
      };
      Report("arena: league " + label("LeftInfo/Panel/Label_LeagueName") + ", score " +
             label("LeftInfo/Panel/Label_Score") + ", rank " + label("LeftInfo/Panel/Label_RankPer"));
      // The result of this press is not looked at. If the history does not open, the next step
      // waits its 600 frames and then goes on to closing.
      PressIn(pScreen, "Btn_History");
      m_eArenaVisit = eArenaVisit::HISTORY;
      m_lArenaVisitSince = m_lFrame;
      return true;
    }
    case eArenaVisit::HISTORY: {
      engine::GameObject* pHistory = ShownUI(eUIType::Pf_Ui_Pvp_History_Popup);
      // A popup that has not come yet keeps the turn until the limit; after it the function falls
      // through to closing without a history line.
      if (!pHistory && !bLate) return true;
      if (pHistory) {
        if (!HasRead(pHistory)) return true;
        const auto* pMain = pHistory->GetComponent<UI_Arena_History_Main>();
        const size_t nFights = pMain ? pMain->LIST_ARENA_HISTORY_DATA().size() : 0;
        if (!PressIn(pHistory, "Btn_Exit")) widget_util::CloseStackedPopup(pHistory);
        Report("arena: history looked at, " + std::to_string(nFights) + " fights");
      }
      m_eArenaVisit = eArenaVisit::CLOSING;
      return true;
    }
    case eArenaVisit::CLOSING:
      // The arena screen may be gone by itself, and then nothing needs closing. If it is there
      // without a usable exit, it is taken off the screen stack.
      if (pScreen && !PressIn(pScreen, "Btn_Exit")) UIManager::Instance()->CloseForceStackUI();
      Report("arena: screen closed");
      m_eArenaVisit = eArenaVisit::DONE;
      return true;
    case eArenaVisit::DONE:
      break;
  }
  return false;
}

// Opens the account popup once a run, notes the joining date and the combat value and closes it.
// It follows the same pattern as ViewCompetition, with one mark for opened and one for done.
bool HeadlessPlayer::ViewAccount() {
  if (m_bAccountDone) return false;
  if (engine::GameObject* pScreen = ShownUI(eUIType::Pf_Ui_Account_Info_Popup)) {
    if (!HasRead(pScreen)) return true;
    const auto LabelText = [pScreen](const char* szPath) {
      const ui::Label* pLabel = ui::FindWidget<ui::Label>(*pScreen, szPath);
      return pLabel ? pLabel->Text() : std::string();
    };
    // Read while the first page is in front; the press on the tab below then turns to the page
    // with the combat value.
    const std::string strJoined = LabelText("Page_0/Row_JoinTime/Label_Value");
    PressIn(pScreen, "Tab_2");
    Report("account: " + LabelText("Page_2/Row_TotalCombat/Label_Name") + " " +
           LabelText("Page_2/Row_TotalCombat/Label_Value") + ", joined " + strJoined);
    m_bAccountDone = true;
    if (!PressIn(pScreen, UI_Account_Main::kExitButton)) UIManager::Instance()->CloseStackPopupUI();
    return true;
  }
  if (m_bAccountOpened) {
    // A screen that never comes ends the look rather than the play.
    if (m_lFrame - m_lAccountSince > 20 * 30) m_bAccountDone = true;
    return !m_bAccountDone;
  }
  const InfoInstanceManager* pInfos = SelfManager<InfoInstanceManager>();
  // Waits until the recorded best stage is at least 2, so the look comes after some play and not
  // in the first moments of a new account.
  if (!pInfos || pInfos->GetInstanceDataValue(eInfoDataType::INFO_MAX_STAGE) < 2) return false;
  if (!PressIn(ShownUI(eUIType::Pf_Ui_Top_Wealth), UI_Top_Wealth_EventHandler::kAccount)) return false;
  m_bAccountOpened = true;
  m_lAccountSince = m_lFrame;
  return true;
}

// Writes one line into the chat and waits until it comes back in the message list, which shows the
// whole way there and back. The steps are NONE, OPENED, SENT and DONE, and the visit happens once
// a run.
bool HeadlessPlayer::VisitChat() {
  constexpr const char* kChatLine = "Hello from the headless player";
  if (m_eChatStep == eChatStep::DONE) return false;
  engine::GameObject* pScreen = ShownUI(eUIType::Pf_Ui_Chat);
  // The common way out: report, mark as done, then leave the screen by its exit, or take it off
  // the popup stack if the exit cannot be pressed. With no screen on show there is nothing to
  // close.
  const auto Finish = [&](const std::string& strLine) {
    Report(strLine);
    m_eChatStep = eChatStep::DONE;
    if (!PressIn(pScreen, "Btn_Exit") && pScreen) UIManager::Instance()->CloseStackPopupUI();
  };
  // A chat that never answers ends the visit rather than the play.
  const bool bLate = m_lFrame - m_lChatSince > 20 * 30;
  switch (m_eChatStep) {
    case eChatStep::NONE: {
      const InfoInstanceManager* pInfos = SelfManager<InfoInstanceManager>();
      if (!pInfos || pInfos->GetInstanceDataValue(eInfoDataType::INFO_MAX_STAGE) < 2 ||
          !ChatMessageManager::HasInstance())
        return false;
      UI_Stage_EventHandler* pStage = UI_Stage_EventHandler::Instance();
      if (!pStage || !PressIn(pStage->SelfObject(), "Btn_Chat")) return false;
      m_eChatStep = eChatStep::OPENED;
      m_lChatSince = m_lFrame;
      return true;
    }
    case eChatStep::OPENED: {
      if (!pScreen) {
        if (bLate) m_eChatStep = eChatStep::DONE;
        return !bLate;
      }
      if (!HasRead(pScreen)) return true;
      auto* pInput = ui::FindWidget<ui::InputField>(*pScreen, "InputField");
      // Typing comes before the submit, and a missing input field, a refused text or a submit
      // button that cannot be pressed ends the visit at once with the same line.
      if (!pInput || !pInput->Type(kChatLine) || !PressIn(pScreen, "Btn_Submit")) {
        Finish("chat: the line could not be written");
        return true;
      }
      m_eChatStep = eChatStep::SENT;
      m_lChatSince = m_lFrame;
      return true;
    }
    case eChatStep::SENT: {
      const UserData* pSelf = UserManager::Instance()->GetSelf();
      const std::string strNick = pSelf ? pSelf->USER_INSTANCE().NICK_NAME() : std::string();
      for (const stChatMessageData& line : ChatMessageManager::Instance()->LIST_MESSAGE_DATA()) {
        // Sender and text must both match. The text alone would also fit the line of another
        // player that runs the same program against the same chat.
        if (line.SENDER == strNick && line.MESSAGE == kChatLine) {
          Finish("chat: " + line.SENDER + ": " + line.MESSAGE);
          return true;
        }
      }
      if (bLate) Finish("chat: the line did not come back");
      return true;
    }
    case eChatStep::DONE:
      break;
  }
  return false;
}

// Looks at the ranking once a run. m_lRankingFrom serves two purposes: before the opening it is
// the earliest frame for it, with 0 for not yet set, and after the press it is the frame from
// which the wait for screen and list is counted.
bool HeadlessPlayer::ViewRanking() {
  if (m_bRankingDone) return false;
  const int32_t nWeek = VornaGlobal::GetVornaSeason();
  if (engine::GameObject* pScreen = ShownUI(eUIType::Pf_Ui_Ranking)) {
    const auto* pMain = pScreen->GetComponent<UI_Ranking_Main>();
    const UI_Ranking_Combat_GridItem* pOwn = pMain ? pMain->OwnRowItem() : nullptr;
    // The own row shows once the week's list has come; an answer that never comes ends the look.
    const bool bShown = pOwn && pOwn->GetGameObject()->ActiveSelf();
    // Holds the turn for up to 600 frames until the own row appears. The reading time is asked for
    // after that, so it does not run out while the screen is still empty.
    if (!bShown && m_lFrame - m_lRankingFrom <= 20 * 30) return true;
    if (!HasRead(pScreen)) return true;
    if (!bShown) {
      Report("ranking: week " + std::to_string(nWeek) + ", no answer");
    } else {
      const stRankData& own = pOwn->RANK_DATA();
      Report("ranking: week " + std::to_string(nWeek) + ", stage " + NumberText(own.RANK_DATA.SCORE) + ", rank " +
             pOwn->m_RankingLabel->Text() + " of " + std::to_string(pMain->LIST_RANK_DATA().size()));
    }
    m_bRankingDone = true;
    if (!PressIn(pScreen, "Btn_Exit")) UIManager::Instance()->CloseStackPopupUI();
    return true;
  }
  if (m_bRankingOpened) {
    // A screen that never comes ends the look rather than the play.
    if (m_lFrame - m_lRankingFrom > 20 * 30) m_bRankingDone = true;
    return !m_bRankingDone;
  }
  if (m_lRankingFrom == 0) {
    const InfoInstanceManager* pInfos = SelfManager<InfoInstanceManager>();
    if (!pInfos || pInfos->GetInstanceDataValue(eInfoDataType::INFO_MAX_STAGE) < 2) return false;
    // The cleared stage's row goes with the server's next save, at most a few seconds later.
    m_lRankingFrom = m_lFrame + 5 * 30;
  }
  UI_Stage_EventHandler* pStage = UI_Stage_EventHandler::Instance();
  // FollowStage calls this ahead of its other steps, so the date and the empty popup stack are
  // what keep the look from breaking into a visit that is already open.
  if (m_lFrame < m_lRankingFrom || !pStage || UIManager::Instance()->GetStackPopupCount() > 0) return false;
  if (!PressIn(pStage->SelfObject(), "Btn_Ranking")) return false;
  m_bRankingOpened = true;
  m_lRankingFrom = m_lFrame;
  return true;
}

// Buys the one-day pass for automatic level-ups, once a run: NONE opens the screen, OPENED presses
// buy, ASKED waits until the pass has time left, DONE ends it.
bool HeadlessPlayer::BuyAutoLevelUp() {
  if (m_eAutoStep == eAutoStep::DONE) return false;
  engine::GameObject* pScreen = ShownUI(eUIType::Pf_Ui_Auto_LevelUP);
  if (m_eAutoStep == eAutoStep::NONE) {
    stAutoInfo dayInfo;
    const auto* pItems = SelfManager<ItemInstanceManager>();
    // The order within the condition matters: GetAutoInfo fills dayInfo, and the cost comparison
    // after it reads it. A pass that is still running also holds the purchase back, which lets the
    // last step take remaining time as proof of a purchase.
    if (!InfoManager::Instance()->GetAutoInfo(eAutoInfoKey::DAY, dayInfo) || !pItems ||
        pItems->GetItemCount(dayInfo.COST_ITEM_TKEY) < dayInfo.COST_ITEM_COUNT ||
        UI_AutoLevelUP_Main::RemainTicks() > 0)
      return false;
    UI_Stage_EventHandler* pStage = UI_Stage_EventHandler::Instance();
    UI_Stage_Death_EventHandler* pStrip = pStage ? pStage->m_deathEventHandler.Get() : nullptr;
    if (!pStrip || !PressIn(pStrip->SelfObject(), UI_Stage_Death_EventHandler::kAutoButton)) return false;
    m_eAutoStep = eAutoStep::OPENED;
    // Set once, at the opening. The 600 frames therefore cover the whole purchase with its
    // confirmation box, and not its single steps.
    m_lAutoSince = m_lFrame;
    return true;
  }
  // A screen that never comes, or an answer that never comes, ends the purchase rather than the play.
  if (m_lFrame - m_lAutoSince > 20 * 30) {
    m_eAutoStep = eAutoStep::DONE;
    if (pScreen) PressIn(pScreen, UI_AutoLevelUP_Main::kCloseButton);
    return true;
  }
  if (!pScreen || !HasRead(pScreen)) return true;
  const std::string strBuy = std::string(UI_AutoLevelUP_Main::kDayPanel) + "/" + UI_AutoLevelUP_Main::kBuyButton;
  if (m_eAutoStep == eAutoStep::OPENED) {
    if (!PressIn(pScreen, strBuy.c_str())) {
      Report("auto level-up: the DAY pass cannot be bought");
      m_eAutoStep = eAutoStep::DONE;
      PressIn(pScreen, UI_AutoLevelUP_Main::kCloseButton);
      return true;
    }
    m_eAutoStep = eAutoStep::ASKED;
    return true;
  }
  // Asked: the box is answered by Step; the answer lengthens the pass.
  const int64_t lRemain = UI_AutoLevelUP_Main::RemainTicks();
  // No time left means that the answer has not come yet, or was a refusal; both wait here until
  // the limit above ends the purchase.
  if (lRemain <= 0) return true;
  const ui::Label* pRest = ui::FindWidget<ui::Label>(*pScreen, UI_AutoLevelUP_Main::kRestTimeLabel);
  // The pass reports remaining time, so its end is the current time plus that rest.
  const DateTime end(VornaTimeManager::Instance()->CURRENT_TICKS() + lRemain);
  char szEnd[40];
  // The remainders keep the fields to their widths, so the text has a fixed length: "2025-01-02
  // 03:04:05 UTC" is 23 characters and fits the buffer with its terminator.
  std::snprintf(szEnd, sizeof(szEnd), "%04d-%02d-%02d %02d:%02d:%02d UTC", end.Year() % 10000, end.Month() % 100,
                end.Day() % 100, end.Hour() % 100, end.Minute() % 100, end.Second() % 100);
  std::string strRest = pRest ? pRest->Text() : std::string();
  while (!strRest.empty() && strRest.back() == ' ') strRest.pop_back();
  Report(std::string("auto level-up: the DAY pass bought, it ends ") + szEnd + " (" + strRest + " left)");
  m_eAutoStep = eAutoStep::DONE;
  PressIn(pScreen, UI_AutoLevelUP_Main::kCloseButton);
  return true;
}

// Shows the power-saving screen once for m_dEcoSeconds. While it is up the function keeps the
// turn, so the other stage activities pause and nothing presses on the screen beneath.
bool HeadlessPlayer::FollowEco() {
  if (m_eEcoStep == eEcoStep::DONE) return false;
  const auto EcoLines = [](engine::GameObject* pEco) {
    const auto LabelText = [pEco](const char* szPath) {
      const ui::Label* pLabel = ui::FindWidget<ui::Label>(*pEco, szPath);
      return pLabel ? pLabel->Text() : std::string();
    };
    return "battery " + LabelText(UI_Eco_Main::kBatteryLabel) + ", clock " + LabelText(UI_Eco_Main::kTimeLabel) +
           ", stage " + LabelText(UI_Eco_Main::kStageLabel);
  };
  if (engine::GameObject* pEco = ShownUI(eUIType::Pf_Ui_Eco)) {
    // The engine's time is used here and not the frame count, since the choice is given in
    // seconds.
    const double dNow = engine::Engine::Instance().Time();
    // The first turn that sees the screen starts the clock and writes the opening line. With 60
    // seconds chosen and the screen first seen at 100.0, it is left on the first turn at 160.0 or
    // later.
    if (m_eEcoStep != eEcoStep::SHOWN) {
      m_eEcoStep = eEcoStep::SHOWN;
      m_dEcoStart = dNow;
      Report("eco: on, " + EcoLines(pEco));
      return true;
    }
    if (dNow - m_dEcoStart < m_Choices.m_dEcoSeconds) return true;
    Report("eco: off after " + NumberText(dNow - m_dEcoStart) + " s, " + EcoLines(pEco));
    m_eEcoStep = eEcoStep::DONE;
    PressIn(pEco, UI_Eco_Main::kExitButton);
    return true;
  }
  if (m_eEcoStep == eEcoStep::SHOWN) {
    // Left by something else: the look is over.
    m_eEcoStep = eEcoStep::DONE;
    return false;
  }
  const InfoInstanceManager* pInfos = SelfManager<InfoInstanceManager>();
  UI_Stage_EventHandler* pStage = UI_Stage_EventHandler::Instance();
  if (!pInfos || pInfos->GetInstanceDataValue(eInfoDataType::INFO_MAX_STAGE) < 2 || !pStage ||
      !PressIn(pStage->SelfObject(), "Btn_Contents"))
    return false;
  // The menu is made at once; its eco button is pressed in the same step, before the other
  // steps' menu visits can take the menu for theirs.
  engine::GameObject* pMenu = ShownUI(eUIType::Pf_Ui_Stage_Contents);
  // If the menu lacks the button, the menu is closed in the same step and the look is given up, as
  // it would come to the same end at each later try.
  if (!PressIn(pMenu, "Grid_Buttons/Btn_Eco")) {
    PressIn(pMenu, "Btn_Exit");
    Report("eco: the quick menu has no eco button");
    m_eEcoStep = eEcoStep::DONE;
  }
  return true;
}

// Claims the rewards of one mission screen, tab by tab: claim when the page offers it, go to the
// next tab, close after the last. A null screen answers false, so ClaimMissions can pass in a
// screen that is not on show. bTabs is false for the event screen, which has a single page.
bool HeadlessPlayer::FollowMissionScreen(engine::GameObject* pScreen, bool bTabs) {
  if (!pScreen) return false;
  // The mask of claimed tabs belongs to one opening of the screen, so another screen object starts
  // with an empty mask.
  if (pScreen != m_pMissionScreen) {
    m_pMissionScreen = pScreen;
    m_nMissionTabsClaimed = 0;
  }
  // A claim waits for its answer.
  if (!HasRead(pScreen) || (ClientNetworkManager::HasInstance() && ClientNetworkManager::Instance()->GetPendingCallBack(
                                                                       ePacketMessageType::MISSION_ALL_RECV))) {
    return true;
  }
  const auto* pMain = pScreen->GetComponent<UI_Mission_Main>();
  const UI_Mission_Page* pPage = ui::FindWidget<UI_Mission_Page>(*pScreen, "Page");
  const int32_t nTab = bTabs && pMain ? pMain->CURRENT_TAB() : 0;
  // One bit per tab: the daily tab is 1, the weekly 2 and the achievements 4.
  const uint32_t nBit = 1u << nTab;
  // A tab is claimed at most once per opening, even if its page still offers a claim afterwards.
  // Without the mask a claim that is refused would be sent again at each turn.
  if (pPage && pPage->ALL_RECV() && !(m_nMissionTabsClaimed & nBit) && PressIn(pScreen, "Btn_AllRecv")) {
    m_nMissionTabsClaimed |= nBit;
    ++m_nMissionClaims;
    // Indexed by the tab number, so the names must stand in the order of the tabs.
    static constexpr const char* kTabs[UI_Mission_Main::kTabCount] = {"daily", "weekly", "achievement"};
    Report(std::string("missions claimed: ") + (bTabs ? kTabs[nTab] : "event"));
    return true;
  }
  if (bTabs && nTab + 1 < UI_Mission_Main::kTabCount &&
      PressIn(pScreen, ("Tabs/Btn_Tab_" + std::to_string(nTab + 1)).c_str())) {
    return true;
  }
  PressIn(pScreen, "Btn_Exit");
  // The pointer is dropped so that a later screen which happens to lie at the same address is
  // still treated as new. The date then keeps the icons unpressed for 150 frames.
  m_pMissionScreen = nullptr;
  m_lMissionRetry = m_lFrame + 5 * 30;
  return true;
}

// The monthly calendar and the event and special ones share their handler, so AttendCheckIns
// treats whichever is on show in the same way. If several are, the first in this order is dealt
// with and the next follows once it is closed.
engine::GameObject* HeadlessPlayer::ShownCalendar() {
  for (const eUIType eType :
       {eUIType::Pf_Ui_Attendance_Popup, eUIType::Pf_Ui_Attendance_Event_7D_New_Year_2019,
        eUIType::Pf_Ui_Attendance_Event_15D_New_User, eUIType::Pf_Ui_Attendance_Event_15D_Return_User}) {
    if (engine::GameObject* pScreen = ShownUI(eType)) return pScreen;
  }
  return nullptr;
}

// Goes through three calendars a day: monthly, event, special. m_nAttendStep says which is next,
// m_lAttendAsked holds the frame at which its icon was pressed or -1, and m_strAttendBefore holds
// the progress text while a check-in awaits its answer.
bool HeadlessPlayer::AttendCheckIns() {
  constexpr int kLastStep = 3;
  // A screen that never came is given up after this many frames.
  constexpr int64_t kOpenFrames = 90;
  const int64_t lToday = VornaTimeManager::Instance()->TODAY_DATE_TICKS();
  // A new game day starts the three steps again, so a run that lasts past midnight checks in a
  // second time.
  if (lToday != m_lAttendDay) {
    m_lAttendDay = lToday;
    m_nAttendStep = 0;
    m_lAttendAsked = -1;
  }
  if (engine::GameObject* pScreen = ShownCalendar()) {
    if (!HasRead(pScreen)) return true;
    auto* pCalendar = pScreen->GetComponent<UI_Month_Attend_Handler>();
    const ui::Label* pProgress = pCalendar ? pCalendar->m_ProgressLabel.Get() : nullptr;
    const std::string strProgress = pProgress ? pProgress->Text() : std::string();
    if (ClientNetworkManager::HasInstance() &&
        ClientNetworkManager::Instance()->GetPendingCallBack(ePacketMessageType::ATTEND)) {
      return true;
    }
    // A text that is not empty says that a check-in was sent. The pending request is gone by now,
    // so the progress label decides: "3/28" before and "4/28" after is a success, an unchanged
    // label a refusal.
    if (!m_strAttendBefore.empty()) {
      // The answer came: a success moved the progress on.
      const AttendanceTemplateData* pAttend = pCalendar ? pCalendar->GetAttendTemplate() : nullptr;
      const bool bTaken = strProgress != m_strAttendBefore;
      m_nCheckIns += bTaken ? 1 : 0;
      Report(std::string(bTaken ? "attendance checked in: " : "attendance refused: ") +
             (pAttend ? pAttend->KEY() : std::string("?")) + ", " + strProgress);
      m_strAttendBefore.clear();
      return true;
    }
    ui::Button* pReceive = pCalendar ? pCalendar->m_ReceiveButton.Get() : nullptr;
    // The mark left by the icon's press allows one check-in per opening. It is taken back before
    // the click, so a button that stays enabled after a refusal is not pressed again, and the next
    // turn leaves the calendar.
    if (pReceive && pReceive->Interactable() && m_lAttendAsked >= 0) {
      m_lAttendAsked = -1;
      // An empty label is stored as "-", because an empty text would mean that no check-in is
      // under way.
      m_strAttendBefore = strProgress.empty() ? std::string("-") : strProgress;
      return ui::EventSystem::Click(*pReceive->GetGameObject());
    }
    PressIn(pScreen, UI_Month_Attend_Handler::kExitButton);
    ++m_nAttendStep;
    m_lAttendAsked = -1;
    return true;
  }
  if (m_nAttendStep >= kLastStep) return false;
  if (m_lAttendAsked >= 0) {
    // The icon was pressed but no calendar is up yet. The turn is held for 90 frames, after which
    // the day goes on with the next calendar.
    if (m_lFrame - m_lAttendAsked < kOpenFrames) return true;
    ++m_nAttendStep;
    m_lAttendAsked = -1;
    return true;
  }
  UI_Stage_EventHandler* pStage = UI_Stage_EventHandler::Instance();
  if (!pStage) return false;
  // The period and special icons are pressed only while their badge says a day can be taken.
  const auto Lit = [](const engine::Handle<engine::GameObject>& hIcon) {
    const engine::GameObject* pIcon = hIcon.Get();
    const auto* pBadge = pIcon ? pIcon->GetComponent<UI_RedPoint_Base>() : nullptr;
    const engine::GameObject* pMarker = pBadge ? pBadge->m_RedPointObject.Get() : nullptr;
    return pIcon && pIcon->ActiveInHierarchy() && pMarker && pMarker->ActiveSelf();
  };
  bool bPressed = false;
  // The monthly icon is pressed without looking at a badge; the calendar's own button then shows
  // whether today can be taken.
  if (m_nAttendStep == 0) {
    bPressed = PressIn(pStage->SelfObject(), "Btn_MonthAttend");
  } else if (m_nAttendStep == 1 && Lit(pStage->m_EventAttendIconObject)) {
    bPressed = PressIn(pStage->SelfObject(), "EventAttendObject");
  } else if (m_nAttendStep == 2 && Lit(pStage->m_SpecialAttendIconObject)) {
    bPressed = PressIn(pStage->SelfObject(), "SpecialAttendObject");
  }
  if (!bPressed) {
    // No icon for this step, or no day to take: the step is passed over and the turn goes to the
    // next activity, so calendars that offer nothing cost no waiting.
    ++m_nAttendStep;
    return false;
  }
  m_lAttendAsked = m_lFrame;
  return true;
}

// Opens the mailbox when its badge is lit, presses the button that receives everything once, and
// reports how much the number of held mails went down.
bool HeadlessPlayer::ReceiveMail() {
  const auto* pMails = SelfManager<PostBoxInstanceManager>();
  const size_t nHeld = pMails ? pMails->DIC_POSTBOX_INSTANCE_DATA().Size() : 0;
  if (engine::GameObject* pScreen = ShownUI(eUIType::Pf_Ui_PostBox)) {
    if (!HasRead(pScreen)) return true;
    if (ClientNetworkManager::HasInstance() &&
        ClientNetworkManager::Instance()->GetPendingCallBack(ePacketMessageType::POST_BOX_ALL_RECV)) {
      return true;
    }
    const auto* pMain = pScreen->GetComponent<UI_PostBox_Main>();
    const ui::Button* pAll = pMain ? pMain->m_AllRecvButton.Get() : nullptr;
    // Asked for once per opening. The number held is noted beforehand, as the answer removes the
    // received mails from the records.
    if (!m_bMailAsked && pAll && pAll->Interactable()) {
      m_bMailAsked = true;
      m_nMailBefore = nHeld;
      return PressIn(pScreen, UI_PostBox_Main::kAllReceiveButton);
    }
    if (m_bMailAsked) {
      ++m_nMailReceipts;
      // With 10 mails before and 3 now the line says "7 of 10, 3 left". The smaller of the two is
      // subtracted because the sizes are unsigned: with 2 before and 3 now, after new mail came
      // in, the result is 0 and not a huge number.
      Report("mail received: " + std::to_string(m_nMailBefore - std::min(m_nMailBefore, nHeld)) + " of " +
             std::to_string(m_nMailBefore) + ", " + std::to_string(nHeld) + " left");
    }
    m_bMailAsked = false;
    PressIn(pScreen, UI_PostBox_Main::kExitButton);
    // Mail it could not take (a full tomb store, expired mail not yet removed) is tried later.
    m_lMailNext = m_lFrame + 30 * 30;
    return true;
  }
  if (m_lFrame < m_lMailNext) return false;
  UI_Stage_EventHandler* pStage = UI_Stage_EventHandler::Instance();
  engine::GameObject* pButton = pStage ? ui::FindInChildren(*pStage->SelfObject(), "Btn_PostBox") : nullptr;
  const auto* pBadge = pButton ? pButton->GetComponent<UI_RedPoint_PostBox>() : nullptr;
  const engine::GameObject* pMarker = pBadge ? pBadge->m_RedPointObject.Get() : nullptr;
  // The badge and not the number of mails decides, so mail that the game itself does not announce
  // is left alone.
  if (!pMarker || !pMarker->ActiveSelf()) return false;
  // A screen that never came is asked for again a while later.
  m_lMailNext = m_lFrame + 90;
  return PressIn(pStage->SelfObject(), "Btn_PostBox");
}

// Takes part in the daily quiz once a day. It chooses the first answer whatever the question is:
// the point is to go through the screen and the request, not to be right.
bool HeadlessPlayer::AnswerQuiz() {
  if (engine::GameObject* pScreen = ShownUI(eUIType::Pf_Ui_Quiz_Event_1year_2019)) {
    if (!HasRead(pScreen)) return true;
    if (ClientNetworkManager::HasInstance() &&
        ClientNetworkManager::Instance()->GetPendingCallBack(ePacketMessageType::QUIZ_CORRECT)) {
      return true;
    }
    const auto* pQuiz = pScreen->GetComponent<UI_Quiz_Main>();
    const ui::Label* pQuestion = pQuiz ? pQuiz->m_QuestionLabel.Get() : nullptr;
    // m_bQuizAsked separates the two turns on this screen: the first answers and the next, once no
    // request is pending, clears the mark and leaves. A quiz that takes no answer any more is left
    // straight away.
    if (!m_bQuizAsked && pQuiz && pQuiz->IsAnswerOpen()) {
      m_bQuizAsked = true;
      ++m_nQuizAnswers;
      Report("quiz answered: 1 to " + (pQuestion ? pQuestion->Text() : std::string()));
      return PressIn(pScreen, UI_Quiz_Main::AnswerButtonName(1).c_str());
    }
    m_bQuizAsked = false;
    PressIn(pScreen, UI_Quiz_Main::kExitButton);
    return true;
  }
  const int64_t lToday = VornaTimeManager::Instance()->TODAY_DATE_TICKS();
  if (m_lQuizDay == lToday) return false;
  UI_Stage_EventHandler* pStage = UI_Stage_EventHandler::Instance();
  engine::GameObject* pHolder = pStage ? pStage->m_QuizPositionObject.Get() : nullptr;
  // The day is marked further down, after these checks. An icon that is not there yet therefore
  // leaves the quiz open for a later turn of the same day.
  if (!pHolder || !pHolder->ActiveInHierarchy() || !engine::IsAlive(pStage->m_QuizIconObject.Get())) return false;
  // Once a day, whether or not the screen comes: a quiz answered already is simply closed.
  m_lQuizDay = lToday;
  return ui::EventSystem::Click(*pHolder);
}

// Presses the hero offer's icon on the stage. The purchase's confirmation box is answered by Step,
// and the hero's reveal by CloseRewardPopup.
bool HeadlessPlayer::TakeHeroOffer() {
  UI_Stage_EventHandler* pStage = UI_Stage_EventHandler::Instance();
  engine::GameObject* pHolder = pStage ? pStage->m_CharacterGetObject.Get() : nullptr;
  if (!pHolder || !engine::IsAlive(pStage->m_MakeCharacterGetIconObject.Get())) return false;
  const std::string& strKey = pStage->MAKE_CHARACTER_TEMPLATE_KEY();
  // A refused offer keeps its icon; the player tries it again a while later, not every frame.
  if (strKey == m_strOfferTried && m_lFrame < m_lOfferRetry) return false;
  if (!ui::EventSystem::Click(*pHolder)) return false;
  m_strOfferTried = strKey;
  // The next 300 frames are closed for this hero alone. An offer for another hero has a different
  // key and can be taken at once.
  m_lOfferRetry = m_lFrame + 10 * 30;
  ++m_nOffersTaken;
  Report("the hero offer taken: " + strKey);
  return true;
}

// Levels the hero on the stage strip whose next level costs least. A slot without a hero, with a
// negative cost or with a gauge below 1 is passed over. With costs of 500, 120 and 300 the second
// is pressed, and among equal costs the first slot wins.
bool HeadlessPlayer::LevelUpCheapest() {
  UI_Stage_EventHandler* pStage = UI_Stage_EventHandler::Instance();
  UI_Stage_Death_EventHandler* pStrip = pStage ? pStage->m_deathEventHandler.Get() : nullptr;
  if (!pStrip) return false;
  UI_Stage_DeathKnight_EventHandler* pCheapest = nullptr;
  for (const auto& hSlot : pStrip->SLOTS()) {
    UI_Stage_DeathKnight_EventHandler* pSlot = hSlot.Get();
    if (!pSlot || !pSlot->CHAR_INSTANCE_DATA() || pSlot->NEXT_COST() < 0 || pSlot->GAUGE() < 1) continue;
    if (!pCheapest || pSlot->NEXT_COST() < pCheapest->NEXT_COST()) pCheapest = pSlot;
  }
  engine::GameObject* pButton =
      pCheapest ? ui::FindInChildren(*pCheapest->SelfObject(), UI_Stage_DeathKnight_EventHandler::kUpgradeButton, false)
                : nullptr;
  // The button is pressed down and not clicked. The release belongs to FollowStage, which lets go
  // of m_hHeldButton at its next call; leaving it out would keep the button held.
  if (!pButton || !ui::EventSystem::PointerDown(*pButton)) return false;
  m_hHeldButton = pButton;
  ++m_nLevelUps;
  return true;
}

namespace {

// Free of the premium currency and of real money: a video, or an item that is not the cash.
bool CostsNoPremium(const ShopTemplateData& product) {
  // A video is free of cost, a payment kind that is neither video nor item is turned down, and an
  // item is accepted unless it is the cash. A cost item that cannot be found is turned down as
  // well, so a doubtful product is not bought.
  if (product.BUY_COST_TYPE() == eShopBuyCostType::ADS) return true;
  if (product.BUY_COST_TYPE() != eShopBuyCostType::ITEM) return false;
  const BaseItemTemplate* pItem = ItemTemplateManager::Instance()->GetItemTemplate(product.COST_ID());
  return pItem && pItem->ITEM_TYPE() != eItemType::ITEM_TYPE_CASH;
}

// Turns an answer's rewards into text such as "A 3, B 10". Entries that are no objects are
// skipped. An array without a usable entry gives "nothing", while something that is no array gives
// an empty text.
std::string RewardText(const json::NodePtr& arrReward) {
  std::string strText;
  if (!arrReward || !arrReward->IsArray()) return strText;
  for (const json::NodePtr& pEntry : arrReward->Elements()) {
    if (!pEntry || !pEntry->IsObject()) continue;
    const stItemPackageInstance reward = stItemPackageInstance::Parse(pEntry);
    strText += (strText.empty() ? "" : ", ") + reward.DATA_KEY() + " " + NumberText(reward.COUNT());
  }
  return strText.empty() ? std::string("nothing") : strText;
}

}  // namespace

// Clears away what the visit may have left open, from the product popup down to the quick menu. A
// screen whose exit cannot be pressed is destroyed, as it would otherwise block the stage.
void HeadlessPlayer::_EndShopVisit(const std::string& strLine) {
  for (const eUIType eType :
       {eUIType::Pf_Ui_Shop_Popup, eUIType::Pf_Ui_Normal_Shop, eUIType::Pf_Ui_Shop, eUIType::Pf_Ui_Stage_Contents}) {
    if (engine::GameObject* pScreen = ShownUI(eType)) {
      if (!PressIn(pScreen, "Btn_Exit")) UIManager::Instance()->DestroyUI(eType);
    }
  }
  // Back to Idle and not to a final step: the shop is visited again once enough further stages are
  // cleared.
  m_eShopStep = eShopStep::Idle;
  m_strShopProduct.clear();
  Report(strLine);
}

// Goes from the quick menu through the shop chooser to the normal shop and buys the first product
// on its gold tab that costs no premium currency. One step is taken per turn, and a screen that
// has not come yet leaves the step as it is.
bool HeadlessPlayer::VisitShop() {
  if (!ClientNetworkManager::HasInstance()) return false;
  ClientNetworkManager* pNet = ClientNetworkManager::Instance();
  // As in StartRebirth, the callback is added once per network manager and writes into a shared
  // struct. It counts cleared stages for the timing of the visits and keeps the text of the last
  // purchase's answer.
  if (m_pShopListening != pNet) {
    m_pShopListening = pNet;
    std::shared_ptr<stShopAnswers> pAnswers = m_pShopAnswers;
    pNet->PACKET_COMPLETE_CB.Add(
        [pAnswers](ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody) {
          if (eType == ePacketMessageType::STAGE_END && IsPacketSuccess(eResult)) ++pAnswers->m_nCleared;
          if (eType != ePacketMessageType::SHOP_BUY) return;
          pAnswers->m_bAnswered = true;
          pAnswers->m_strGranted = IsPacketSuccess(eResult) ? RewardText(ClientBodyProcess::GetArrayData1(dicBody))
                                                            : "refused, " + GetPacketResultName(eResult);
        });
  }
  // Changing the step also sets its start frame, so the limit of 600 frames applies to the single
  // step and not to the visit as a whole.
  const auto fnNext = [this](eShopStep eStep) {
    m_eShopStep = eStep;
    m_lShopStepSince = m_lFrame;
  };
  // A step the screens never answer ends the visit rather than the play.
  if (m_eShopStep != eShopStep::Idle && m_lFrame - m_lShopStepSince > 20 * 30) {
    _EndShopVisit("shop visit given up: no answer from the shop");
    return true;
  }
  switch (m_eShopStep) {
    case eShopStep::Idle: {
      if (m_pShopAnswers->m_nCleared < m_nNextShopAt) return false;
      UI_Stage_EventHandler* pStage = UI_Stage_EventHandler::Instance();
      if (!pStage || !PressIn(pStage->SelfObject(), "Btn_Contents")) return false;
      // The next visit is due ten cleared stages after this one: opened at 7 clears, the shop is
      // opened again at 17 or later.
      m_nNextShopAt = m_pShopAnswers->m_nCleared + 10;
      ++m_nShopVisits;
      fnNext(eShopStep::Menu);
      return true;
    }
    case eShopStep::Menu: {
      engine::GameObject* pMenu = ShownUI(eUIType::Pf_Ui_Stage_Contents);
      if (pMenu && PressIn(pMenu, "Grid_Buttons/Btn_Shop")) fnNext(eShopStep::Chooser);
      return true;
    }
    case eShopStep::Chooser: {
      engine::GameObject* pChooser = ShownUI(eUIType::Pf_Ui_Shop);
      if (pChooser && PressIn(pChooser, "Btn_NormalShop")) fnNext(eShopStep::Shop);
      return true;
    }
    case eShopStep::Shop: {
      engine::GameObject* pScreen = ShownUI(eUIType::Pf_Ui_Normal_Shop);
      auto* pShop = pScreen ? pScreen->GetComponent<UI_ShopNormal_Main>() : nullptr;
      if (!pShop) return true;
      // The shop may open on another tab, and its cells belong to the tab chosen, so the first tab
      // is selected before the cells are read.
      if (pShop->SELECT_TAB_INDEX() != 0) pShop->OnClickTab(0);
      for (const auto& hCell : pShop->GRID_ITEMS()) {
        UI_Shop_GridItem* pCell = hCell.Get();
        const ShopTemplateData* pProduct = pCell ? pCell->SHOP_TEMPLATE_DATA() : nullptr;
        ui::Button* pButton = pCell ? pCell->m_PurchaseButton.Get() : nullptr;
        // A product is taken if its button is enabled and it costs neither the cash nor real
        // money. The first that fits is bought, in the order of the grid and not by price.
        if (!pProduct || !pButton || !pButton->Interactable() || !CostsNoPremium(*pProduct)) continue;
        if (!ui::EventSystem::Click(*pButton->GetGameObject())) continue;
        m_strShopProduct = pProduct->KEY();
        fnNext(eShopStep::Popup);
        return true;
      }
      _EndShopVisit("shop visit: nothing on the gold tab to buy without premium currency");
      return true;
    }
    case eShopStep::Popup: {
      engine::GameObject* pPopup = ShownUI(eUIType::Pf_Ui_Shop_Popup);
      if (!pPopup) return true;
      // Cleared before the press and not after it. The local game server can answer within the
      // press, and clearing the mark afterwards would throw that answer away.
      m_pShopAnswers->m_bAnswered = false;
      if (PressIn(pPopup, "Btn_Buy")) fnNext(eShopStep::Answer);
      return true;
    }
    case eShopStep::Answer:
      // A refused purchase leaves the popup open; a granted one closes it and queues its rewards,
      // which the reward popup's own choice closes first.
      if (!m_pShopAnswers->m_bAnswered) return true;
      // The popup's absence is the sign of a granted purchase, since a refusal leaves it open.
      if (ShownUI(eUIType::Pf_Ui_Shop_Popup) == nullptr) ++m_nShopPurchases;
      fnNext(eShopStep::Leave);
      return true;
    case eShopStep::Leave:
      // Rewards still queued, or their popup on show, hold the visit in this step. Closing the
      // shop under them would pull the screens away before the rewards were seen.
      if (!UIManager::Instance()->ADD_MAKE_UI_DATA().empty() || ShownUI(eUIType::Pf_Ui_Reward_ResultPopup)) return true;
      _EndShopVisit("shop: bought " + m_strShopProduct + ", granted " + m_pShopAnswers->m_strGranted);
      return true;
  }
  return false;
}

namespace {

// The panel's button while it is shown and on.
bool DungeonButtonOn(engine::GameObject* pMenu, const char* szPath) {
  engine::GameObject* pButton = pMenu ? ui::FindInChildren(*pMenu, szPath, false) : nullptr;
  const auto* pSelectable = pButton ? pButton->GetComponent<ui::Button>() : nullptr;
  return pSelectable && pButton->ActiveInHierarchy() && pSelectable->Interactable();
}

// The joins used are compared with the daily maximum: with a maximum of 3, two joins leave an
// entry and three do not. A dungeon without a record counts as not joined yet. The act may be null
// and is then treated the same way.
bool DungeonEntriesLeft(const StageTemplateData* pAct) {
  UserData* pSelf = UserManager::Instance()->GetSelf();
  const auto* pDungeons = pSelf ? pSelf->GetManager<DailyDungeonInstanceManager>() : nullptr;
  const DailyDungeonInstanceData* pRecord =
      pDungeons && pAct ? pDungeons->GetInstanceData(pAct->EPISODE_ID()) : nullptr;
  const int32_t nMax = DailyDungeonInfoManager::Instance()->DAILY_DUNGEON_PUBLIC().MAX_JOIN_COUNT;
  return (pRecord ? pRecord->JOIN_COUNT() : 0) < nMax;
}

// Every owned hero the team screen offers joins, then the team is kept; the heroes checked.
int FillTeamScreen(engine::GameObject& teamScreen) {
  // Counts the cells it clicks, not the size of the team: heroes already ticked are passed over,
  // as a further click would take them out again. The team screen may turn a hero away, and the
  // count does not show that.
  int nChecked = 0;
  std::vector<UI_TeamSetting_MyCharacters_GridItem*> listCell;
  teamScreen.GetComponentsInChildren(listCell);
  for (UI_TeamSetting_MyCharacters_GridItem* pCell : listCell) {
    engine::GameObject* pCheck = pCell->m_CheckObject.Get();
    engine::GameObject* pOwned = pCell->m_OwnedObject.Get();
    if (!pOwned || !pOwned->ActiveInHierarchy() || (pCheck && pCheck->ActiveSelf())) continue;
    pCell->OnClickCheck();
    ++nChecked;
  }
  PressIn(&teamScreen, UI_TeamSetting_Main::kSaveButton);
  return nChecked;
}

bool TeamIsEmpty(eTeamInstanceType eType) {
  UserData* pSelf = UserManager::Instance()->GetSelf();
  const auto* pTeams = pSelf ? pSelf->GetManager<TeamInstanceManager>() : nullptr;
  const TeamInstanceData* pTeam = pTeams ? pTeams->GetInstanceData(eType) : nullptr;
  // A team that has no record yet counts as empty, so a mode played for the first time gets its
  // team filled.
  return !pTeam || pTeam->LIST_CHARACTER().empty();
}

int32_t CampaignStageNow() {
  const GameManager* pGame = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
  const StageTemplateData* pStage = pGame ? pGame->SELECT_STAGE() : nullptr;
  // 0 is the answer whenever the selected stage does not belong to episode 1. The visits compare
  // the result with a lowest stage, so they also stay closed while another mode's stage is
  // selected.
  if (!pStage || pStage->EPISODE_ID() != 1) return 0;
  const StageInstanceData* pRecord = GameManager::Instance()->STAGE_INSTANCE_DATA();
  return pRecord ? pRecord->CURRENT_STAGE() : 0;
}

}  // namespace

// One visit per run, ending in Done. The way leads from the quick menu to the first dungeon's
// panel, fills the team if it is empty, plays runs as long as the result offers a next one, then
// uses Menu2 for one mop-up and one bought entry before it closes. During a run FollowTitle calls
// this function, as the run has a game state of its own.
bool HeadlessPlayer::VisitDungeon() {
  if (m_eDungeonStep == eDungeonStep::Done) return false;
  const auto fnNext = [this](eDungeonStep eStep) {
    m_eDungeonStep = eStep;
    m_lDungeonStepSince = m_lFrame;
  };
  // A step the screens never answer ends the visit rather than the play; a run gets longer.
  const int64_t lLimit = m_eDungeonStep == eDungeonStep::Run ? 20 * 30 * 30 : 20 * 30;
  // A run may take 18000 frames, the other steps 600. Idle is exempt, since the visit may wait
  // there as long as it likes for the campaign to get far enough.
  if (m_eDungeonStep != eDungeonStep::Idle && m_lFrame - m_lDungeonStepSince > lLimit) {
    _EndDungeonVisit("daily dungeon visit given up: no answer from the dungeon");
    return true;
  }
  engine::GameObject* pMenu = ShownUI(eUIType::Pf_Ui_Daily_Dungeon);
  auto* pPanel = pMenu ? pMenu->GetComponentInChildren<UI_DailyDungeon_StageInfo>(true) : nullptr;
  switch (m_eDungeonStep) {
    case eDungeonStep::Idle: {
      // The visit waits for campaign stage 3. Outside the campaign the stage is 0, so a run in
      // another mode does not start it.
      if (CampaignStageNow() < 3) return false;
      UI_Stage_EventHandler* pStage = UI_Stage_EventHandler::Instance();
      if (!pStage || !PressIn(pStage->SelfObject(), "Btn_Contents")) return false;
      fnNext(eDungeonStep::Menu);
      return true;
    }
    case eDungeonStep::Menu: {
      engine::GameObject* pContents = ShownUI(eUIType::Pf_Ui_Stage_Contents);
      if (pContents && PressIn(pContents, "Grid_Buttons/Btn_DailyDungeon")) fnNext(eDungeonStep::List);
      return true;
    }
    case eDungeonStep::List:
      if (pMenu && PressIn(pMenu, "ActInfo/Card_0/Btn_Enter")) fnNext(eDungeonStep::Panel);
      return true;
    case eDungeonStep::Panel: {
      if (!pPanel || !pPanel->GetGameObject()->ActiveInHierarchy() || !pPanel->SELECT_STAGE_TEMPLATE()) return true;
      // An empty team is filled first. The Team step leads back to this one, which then finds the
      // start button.
      if (TeamIsEmpty(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_DAILY_DUNGEON) &&
          PressIn(pMenu, "StageInfo/Team/Btn_Team")) {
        fnNext(eDungeonStep::Team);
        return true;
      }
      // A start button that is off, for instance with no entries left, does not end the visit:
      // Menu2 can still mop up or buy an entry back.
      if (DungeonButtonOn(pMenu, "StageInfo/Btn_Start") && PressIn(pMenu, "StageInfo/Btn_Start")) {
        fnNext(eDungeonStep::Run);
        return true;
      }
      fnNext(eDungeonStep::Menu2);
      return true;
    }
    case eDungeonStep::Team: {
      engine::GameObject* pTeamScreen = ShownUI(eUIType::Pf_Ui_TeamSetting);
      if (!pTeamScreen) return true;
      Report("daily dungeon: the team filled with " + std::to_string(FillTeamScreen(*pTeamScreen)) + " heroes");
      fnNext(eDungeonStep::Panel);
      return true;
    }
    case eDungeonStep::Run: {
      engine::GameObject* pResult = ShownUI(eUIType::Pf_Ui_Daily_Dungeon_Result);
      auto* pScreen = pResult ? pResult->GetComponent<UI_DailyDungeon_Result_Main>() : nullptr;
      // Held in this step until the result screen is up and has been read; during the fight itself
      // there is nothing to press.
      if (!pScreen || !HasRead(pResult)) return true;
      const StageTemplateData* pAct = pScreen->STAGE_TEMPLATE_DATA();
      int nCleared = 0;
      for (const auto& hClear : pScreen->m_arrClearObject) nCleared += hClear && hClear->ActiveSelf() ? 1 : 0;
      std::string strRewards;
      for (size_t i = 0; i < pScreen->m_arrRewardItemCountLabel.size(); ++i) {
        const ui::Label* pLabel = pScreen->m_arrRewardItemCountLabel[i].Get();
        // Slots without a reward have their count label switched off, so just the enabled ones
        // enter the line.
        if (pLabel && pLabel->Enabled()) strRewards += (strRewards.empty() ? "" : ", ") + pLabel->Text();
      }
      Report("daily dungeon run: act " + std::to_string(pAct ? pAct->ACT_ID() : 0) + ", " + std::to_string(nCleared) +
             " sub-stages cleared, rewards [" + strRewards + "]");
      // Going on to the next act restarts the step, which gives the new run its full 18000 frames.
      if (DungeonButtonOn(pResult, UI_DailyDungeon_Result_Main::kNextButton)) {
        PressIn(pResult, UI_DailyDungeon_Result_Main::kNextButton);
        fnNext(eDungeonStep::Run);
        return true;
      }
      // With an entry left the way leads back to the menu. Otherwise the campaign button ends the
      // visit, and mop-up and reset are not looked at.
      if (DungeonEntriesLeft(pAct) && PressIn(pResult, UI_DailyDungeon_Result_Main::kMenuButton)) {
        fnNext(eDungeonStep::Menu2);
      } else if (PressIn(pResult, UI_DailyDungeon_Result_Main::kCampaignButton)) {
        _EndDungeonVisit("daily dungeon: back to the campaign");
      }
      return true;
    }
    case eDungeonStep::Menu2: {
      if (!pPanel || !pPanel->GetGameObject()->ActiveInHierarchy()) {
        // Back from a run the menu shows its list: the dungeon is entered again.
        if (pMenu && PressIn(pMenu, "ActInfo/Card_0/Btn_Enter")) return true;
        if (!pMenu) _EndDungeonVisit("daily dungeon: the menu is gone");
        return true;
      }
      // The two marks allow one mop-up and one reset per visit. They are set before the press, so
      // the same button does not lead the visit round in circles.
      if (!m_bDungeonMopped && DungeonButtonOn(pMenu, "StageInfo/Btn_Mopup")) {
        m_bDungeonMopped = true;
        PressIn(pMenu, "StageInfo/Btn_Mopup");
        fnNext(eDungeonStep::Mopup);
        return true;
      }
      if (!m_bDungeonReset && DungeonButtonOn(pMenu, "StageInfo/Btn_Reset")) {
        m_bDungeonReset = true;
        PressIn(pMenu, "StageInfo/Btn_Reset");
        fnNext(eDungeonStep::Reset);
        return true;
      }
      // Two presses in a row: out of the stage panel to the list, then out of the dungeon screen.
      PressIn(pMenu, "StageInfo/Btn_Back");
      PressIn(pMenu, "ActInfo/Btn_Close");
      _EndDungeonVisit("daily dungeon: the menu closed");
      return true;
    }
    case eDungeonStep::Mopup: {
      engine::GameObject* pPopup = ShownUI(eUIType::Pf_Ui_Daily_Dungeon_Mop_up_Result);
      if (!pPopup) {
        // The watched video closed it; the reward popup it queued is closed by its own choice.
        if (m_lFrame - m_lDungeonStepSince > kReadFrames * 4) fnNext(eDungeonStep::Menu2);
        return true;
      }
      if (!HasRead(pPopup)) return true;
      std::string strRewards;
      for (const auto& hLabel : pPopup->GetComponent<UI_DailyDungeon_Mopup_Main>()->m_arrRewardCountLabel) {
        const ui::Label* pLabel = hLabel.Get();
        if (pLabel && !pLabel->Text().empty()) strRewards += (strRewards.empty() ? "" : ", ") + pLabel->Text();
      }
      Report("daily dungeon mop-up: rewards [" + strRewards + "], a video for more");
      PressIn(pPopup, "ADS/Btn_ADS");
      // Starts the wait afresh when the video button is pressed, so the time spent reading the
      // popup is not counted against the video.
      m_lDungeonStepSince = m_lFrame;
      return true;
    }
    case eDungeonStep::Reset: {
      engine::GameObject* pPopup = ShownUI(eUIType::Pf_Ui_Daily_Dungeon_Reset_Popup);
      // The popup is looked for right at the first turn of this step. If it is not there, the
      // reset is dropped without waiting and the visit returns to the menu.
      if (!pPopup) {
        fnNext(eDungeonStep::Menu2);
        return true;
      }
      if (!HasRead(pPopup)) return true;
      if (DungeonButtonOn(pPopup, "Btn_Buy")) {
        PressIn(pPopup, "Btn_Buy");
        Report("daily dungeon: an entry bought back");
      } else {
        PressIn(pPopup, "Btn_Close");
      }
      fnNext(eDungeonStep::Menu2);
      return true;
    }
    case eDungeonStep::Done:
      break;
  }
  return false;
}

// Marks the visit as finished and reports; it closes no screen. Callers that still have one open
// press its exit before they call.
void HeadlessPlayer::_EndDungeonVisit(const std::string& strLine) {
  Report(strLine);
  m_eDungeonStep = eDungeonStep::Done;
}

// Fights one floor of the wraith tower per run and looks at its leaderboard. The fight takes place
// in a game state of its own, so the function is called from FollowStage before and after it and
// from FollowTitle during it; the step kept in m_eTowerStep links the two.
bool HeadlessPlayer::VisitTower() {
  if (m_eTowerStep == eTowerStep::Done) return false;
  const auto fnNext = [this](eTowerStep eStep) {
    m_eTowerStep = eStep;
    m_lTowerStepSince = m_lFrame;
  };
  // A step the screens never answer ends the visit rather than the play; a fight gets longer.
  const int64_t lLimit = m_eTowerStep == eTowerStep::Fight ? 20 * 30 * 30 : 20 * 30;
  // A fight gets 18000 frames, the other steps 600. The end by limit is reported and the visit is
  // not begun again in this run.
  if (m_eTowerStep != eTowerStep::Idle && m_lFrame - m_lTowerStepSince > lLimit) {
    _EndTowerVisit("wraith tower visit given up: no answer from the tower");
    return true;
  }
  engine::GameObject* pTower = ShownUI(eUIType::Pf_Ui_Wraith_Tower);
  switch (m_eTowerStep) {
    case eTowerStep::Idle: {
      if (CampaignStageNow() < 3) return false;
      UI_Stage_EventHandler* pStage = UI_Stage_EventHandler::Instance();
      if (!pStage || !PressIn(pStage->SelfObject(), "Btn_Contents")) return false;
      fnNext(eTowerStep::Menu);
      return true;
    }
    case eTowerStep::Menu: {
      engine::GameObject* pContents = ShownUI(eUIType::Pf_Ui_Stage_Contents);
      if (pContents && PressIn(pContents, "Grid_Buttons/Btn_Wraith")) fnNext(eTowerStep::Screen);
      return true;
    }
    case eTowerStep::Screen: {
      if (!pTower || !HasRead(pTower)) return true;
      // The mark makes sure that the team is filled once at most. If the team stays empty after
      // that, the start button decides whether the visit goes on.
      if (!m_bTowerTeamFilled && TeamIsEmpty(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_WRAITH_TOWER) &&
          PressIn(pTower, "Bottom/Team/Btn_Team")) {
        m_bTowerTeamFilled = true;
        fnNext(eTowerStep::Team);
        return true;
      }
      if (!DungeonButtonOn(pTower, "Bottom/Btn_Start")) {
        PressIn(pTower, "Btn_Exit");
        _EndTowerVisit("wraith tower: no start to press, back to the campaign");
        return true;
      }
      const StageInstanceData* pRecord = UI_WraithTower_Main::STAGE_INSTANCE_DATA().m_pRecord;
      // The floor is noted before the start, for the lines after the fight, when the record may
      // already have moved on. Without a record it is floor 1.
      m_nTowerFloor = pRecord ? pRecord->CURRENT_STAGE() : 1;
      PressIn(pTower, "Bottom/Btn_Start");
      fnNext(eTowerStep::Fight);
      return true;
    }
    case eTowerStep::Team: {
      engine::GameObject* pTeamScreen = ShownUI(eUIType::Pf_Ui_TeamSetting);
      if (!pTeamScreen) return true;
      Report("wraith tower: the team filled with " + std::to_string(FillTeamScreen(*pTeamScreen)) + " heroes");
      fnNext(eTowerStep::Screen);
      return true;
    }
    case eTowerStep::Fight: {
      // The floor is fought in the tower's own state; a refused start leaves the tower screen up.
      const BaseState* pState = StateManager::Instance() ? StateManager::Instance()->CURRENT_STATE() : nullptr;
      // The state does not change on the frame of the press, so the start counts as refused when
      // the tower screen is still up after kReadFrames * 8 frames.
      if (!pState || pState->STATE_TYPE() != eStateType::STATE_TYPE_WRAITH) {
        if (pTower && m_lFrame - m_lTowerStepSince > kReadFrames * 8) {
          PressIn(pTower, "Btn_Exit");
          _EndTowerVisit("wraith tower: the start was refused, back to the campaign");
        }
        return true;
      }
      // Other modes have their own kind of running game; for those the cast gives null and the
      // step waits on.
      const auto* pRun = dynamic_cast<const WraithGameRunning*>(GameManager::Instance()->GAME_RUNNING());
      if (!pRun || !pRun->GAME_END()) return true;
      Report("wraith tower: floor " + std::to_string(m_nTowerFloor) + ", " + (pRun->m_bClear ? "won" : "lost"));
      fnNext(eTowerStep::Result);
      return true;
    }
    case eTowerStep::Result: {
      // The floor ends on the result screen: read, then back to the tower.
      engine::GameObject* pResult = ShownUI(eUIType::Pf_Ui_Wraith_Tower_Result);
      if (!pResult || !HasRead(pResult)) return true;
      const ui::Label* pFloor = ui::FindWidget<ui::Label>(*pResult, "Label_Floor");
      const auto* pScreen = pResult->GetComponent<UI_WraithTower_Result_Main>();
      Report("wraith tower result: " + (pFloor ? pFloor->Text() : std::string("no floor")) + ", " +
             std::to_string(pScreen ? pScreen->FILLED_SLOTS() : 0) + " rewards shown");
      if (PressIn(pResult, "Btn_Tower")) fnNext(eTowerStep::Back);
      return true;
    }
    case eTowerStep::Back:
      // The campaign's state again, with the tower screen back on top: its leaderboard next.
      if (!pTower || !HasRead(pTower)) return true;
      if (PressIn(pTower, "Right/Btn_Ranking")) fnNext(eTowerStep::Ranking);
      return true;
    case eTowerStep::Ranking: {
      engine::GameObject* pBoard = ShownUI(eUIType::Pf_Ui_Wraith_Tower_Ranking);
      const auto* pRanking = pBoard ? pBoard->GetComponent<UI_WraithTower_Ranking_Main>() : nullptr;
      if (!pRanking || !HasRead(pBoard)) return true;
      // The rows come from the community database; a board that stays empty is read as empty.
      const std::vector<stWraithRankData>& listRow = pRanking->LIST_RANK_DATA();
      // An empty list can mean that the rows are still on their way, so it is given kReadFrames *
      // 8 frames before it is reported as it is.
      if (listRow.empty() && m_lFrame - m_lTowerStepSince < kReadFrames * 8) return true;
      Report(TowerBoardLine(listRow));
      if (PressIn(pBoard, "Btn_Exit")) fnNext(eTowerStep::Leave);
      return true;
    }
    case eTowerStep::Leave:
      // The tower's exit is pressed when the leaderboard above it is gone and the tower has been
      // read again, since HasRead starts anew after another screen was looked at.
      if (!pTower || ShownUI(eUIType::Pf_Ui_Wraith_Tower_Ranking) || !HasRead(pTower)) return true;
      PressIn(pTower, "Btn_Exit");
      _EndTowerVisit("wraith tower: back to the campaign");
      return true;
    case eTowerStep::Done:
      break;
  }
  return false;
}

void HeadlessPlayer::_EndTowerVisit(const std::string& strLine) {
  Report(strLine);
  m_eTowerStep = eTowerStep::Done;
}

namespace {

// The answer's rewards as "KEY count, ..."; "nothing" for none.
std::string AnswerRewardText(const json::NodePtr& arrReward) {
  // Works on the answer's own reward format through ParseRewardItemDictionary; entries that cannot
  // be parsed are left out.
  std::string strText;
  if (arrReward && arrReward->IsArray()) {
    for (const json::NodePtr& pEntry : arrReward->Elements()) {
      stGameRewardItem reward;
      if (!pEntry || !pEntry->IsObject() || !VornaGlobal::ParseRewardItemDictionary(pEntry, reward)) continue;
      strText += (strText.empty() ? "" : ", ") + reward.ITEM_TKEY + " " + NumberText(reward.ITEM_COUNT);
    }
  }
  return strText.empty() ? std::string("nothing") : strText;
}

}  // namespace

// Fights the current stage of the battle-soul ladder once a run: menu, ladder, stage popup, team
// if empty, fight. The result screen ends the visit; a fight that goes on too long leaves through
// Pause and Leave instead. m_bBattleSoulFought then opens the way for VisitBattleSoulCare.
bool HeadlessPlayer::VisitBattleSoul() {
  if (m_eBattleSoulStep == eBattleSoulStep::Done) return false;
  const auto fnNext = [this](eBattleSoulStep eStep) {
    m_eBattleSoulStep = eStep;
    m_lBattleSoulStepSince = m_lFrame;
  };
  // A step the screens never answer ends the visit rather than the play; a fight that does not
  // end is left through its pause popup, so the campaign goes on. Heroes in this mode have their
  // HP scaled far above the damage they take, so one fight lasts many game minutes: the fight's
  // limit is a game hour at the shortest frame.
  const int64_t lLimit = m_eBattleSoulStep == eBattleSoulStep::Fight ? 30 * 60 * 60 : 20 * 30;
  // Tested before the general limit below: with the fight's screen up, the overlong fight is left
  // the way a player would leave it. Without that screen the general limit ends the visit.
  if (m_eBattleSoulStep == eBattleSoulStep::Fight && m_lFrame - m_lBattleSoulStepSince > lLimit &&
      ShownUI(eUIType::Pf_Ui_Dragon_Lair_Stage)) {
    fnNext(eBattleSoulStep::Pause);
    return true;
  }
  if (m_eBattleSoulStep != eBattleSoulStep::Idle && m_lFrame - m_lBattleSoulStepSince > lLimit) {
    _EndBattleSoulVisit("battle soul visit given up: no answer from the ladder");
    return true;
  }
  engine::GameObject* pLadder = ShownUI(eUIType::Pf_Ui_Dragon_Lair);
  engine::GameObject* pPopup = ShownUI(eUIType::Pf_Ui_Dragon_Lair_Stage_Info_Popup);
  switch (m_eBattleSoulStep) {
    case eBattleSoulStep::Idle: {
      // The visit waits until the campaign is past stage 10, so stage 11 is the first that opens
      // it.
      if (CampaignStageNow() <= 10) return false;
      UI_Stage_EventHandler* pStage = UI_Stage_EventHandler::Instance();
      if (!pStage || !PressIn(pStage->SelfObject(), "Btn_Contents")) return false;
      fnNext(eBattleSoulStep::Menu);
      return true;
    }
    case eBattleSoulStep::Menu: {
      engine::GameObject* pContents = ShownUI(eUIType::Pf_Ui_Stage_Contents);
      if (pContents && PressIn(pContents, "Grid_Buttons/Btn_BattleSoul")) fnNext(eBattleSoulStep::Ladder);
      return true;
    }
    case eBattleSoulStep::Ladder: {
      if (!pLadder || !HasRead(pLadder)) return true;
      m_nBattleSoulStage = LadderCurrentStage(LadderRun());
      // The stage's button carries its number. If it cannot be pressed, the ladder has no current
      // stage left, and the visit ends on the ladder's exit.
      if (!PressIn(pLadder, ("Stages/Stage_" + std::to_string(m_nBattleSoulStage)).c_str())) {
        PressIn(pLadder, "Btn_Exit");
        _EndBattleSoulVisit("battle soul: every stage of the ladder is cleared, back to the campaign");
        return true;
      }
      fnNext(eBattleSoulStep::Popup);
      return true;
    }
    case eBattleSoulStep::Popup: {
      if (!pPopup || !HasRead(pPopup)) return true;
      const bool bEmpty = TeamIsEmpty(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_BATTLE_SOUL);
      if (bEmpty && !m_bBattleSoulTeamFilled && PressIn(pPopup, "Team/Btn_Team")) {
        m_bBattleSoulTeamFilled = true;
        fnNext(eBattleSoulStep::Team);
        return true;
      }
      // Still empty after the one attempt to fill it: the popup and the ladder are closed in this
      // order, the upper one first.
      if (bEmpty) {
        PressIn(pPopup, "Btn_Exit");
        PressIn(pLadder, "Btn_Exit");
        _EndBattleSoulVisit("battle soul: no hero in the team, back to the campaign");
        return true;
      }
      PressIn(pPopup, UI_BattleSoul_Stage_Popup::kStartButton);
      fnNext(eBattleSoulStep::Fight);
      return true;
    }
    case eBattleSoulStep::Team: {
      engine::GameObject* pTeamScreen = ShownUI(eUIType::Pf_Ui_TeamSetting);
      if (!pTeamScreen) return true;
      Report("battle soul: the team filled with " + std::to_string(FillTeamScreen(*pTeamScreen)) + " heroes");
      fnNext(eBattleSoulStep::Popup);
      return true;
    }
    case eBattleSoulStep::Fight: {
      // The fight has a state of its own; a refused start leaves the popup up.
      const BaseState* pState = StateManager::Instance() ? StateManager::Instance()->CURRENT_STATE() : nullptr;
      // The same test as in the tower: the popup still up after kReadFrames * 8 frames, with the
      // game state unchanged, means that the start was refused.
      if (!pState || pState->STATE_TYPE() != eStateType::STATE_TYPE_BATTLE_SOUL) {
        if (pPopup && m_lFrame - m_lBattleSoulStepSince > kReadFrames * 8) {
          PressIn(pPopup, "Btn_Exit");
          PressIn(pLadder, "Btn_Exit");
          _EndBattleSoulVisit("battle soul: the start was refused, back to the campaign");
        }
        return true;
      }
      engine::GameObject* pResult = ShownUI(eUIType::Pf_Ui_Dragon_Lair_Stage_Result);
      const auto* pScreen = pResult ? pResult->GetComponent<UI_BattleSoul_Stage_Result>() : nullptr;
      if (!pScreen || !HasRead(pResult)) return true;
      // Set before the visit ends, as VisitBattleSoulCare waits for this mark. Leaving through the
      // pause popup sets it too, since heroes may have been hurt there as well.
      m_bBattleSoulFought = true;
      Report("battle soul: stage " + std::to_string(m_nBattleSoulStage) + ", " +
             (pScreen->IS_CLEAR() ? "won" : "lost") + ", rewards " + AnswerRewardText(pScreen->ARR_REWARD()));
      PressIn(pResult, UI_BattleSoul_Stage_Result::kExitButton);
      _EndBattleSoulVisit("battle soul: back to the campaign");
      return true;
    }
    case eBattleSoulStep::Pause:
      if (PressIn(ShownUI(eUIType::Pf_Ui_Dragon_Lair_Stage), UI_BattleSoul_Stage::kPauseButton))
        fnNext(eBattleSoulStep::Leave);
      return true;
    case eBattleSoulStep::Leave:
      if (PressIn(ShownUI(eUIType::Pf_Ui_Dragon_Lair_Pause_Popup), UI_BattleSoul_Pause_Popup::kCampaignButton)) {
        m_bBattleSoulFought = true;
        _EndBattleSoulVisit("battle soul: stage " + std::to_string(m_nBattleSoulStage) +
                            ", the fight did not end; left through the pause popup to the campaign");
      }
      return true;
    case eBattleSoulStep::Done:
      break;
  }
  return false;
}

void HeadlessPlayer::_EndBattleSoulVisit(const std::string& strLine) {
  Report(strLine);
  m_eBattleSoulStep = eBattleSoulStep::Done;
}

// After the fight, heals at most one hurt hero and tries the re-roll of the stage's enemies, which
// it then cancels, so the enemies stay as they were. It runs once a run and its steps lead from
// the ladder to the hero list, the recovery popup, the stage popup and the re-roll popup.
bool HeadlessPlayer::VisitBattleSoulCare() {
  if (!m_bBattleSoulFought || m_eBattleSoulCareStep == eBattleSoulCareStep::Done) return false;
  // Besides the step's start frame this starts the wait object, which is the one compared with the
  // limit; the frame is used by the Healing step alone.
  const auto fnNext = [this](eBattleSoulCareStep eStep) {
    m_eBattleSoulCareStep = eStep;
    m_lBattleSoulCareSince = m_lFrame;
    m_BattleSoulCareWait.Start(m_lFrame);
  };
  engine::GameObject* pLadder = ShownUI(eUIType::Pf_Ui_Dragon_Lair);
  engine::GameObject* pManagement = ShownUI(eUIType::Pf_Ui_Dragon_Lair_Character_Management_Popup);
  engine::GameObject* pRecovery = ShownUI(eUIType::Pf_Ui_Dragon_Lair_Recovery_Popup);
  engine::GameObject* pStagePopup = ShownUI(eUIType::Pf_Ui_Dragon_Lair_Stage_Info_Popup);
  engine::GameObject* pReroll = ShownUI(eUIType::Pf_Ui_Dragon_Lair_Stage_Refresh_Enemy_Popup);
  const auto* pRerollPopup = pReroll ? pReroll->GetComponent<UI_BattleSoul_Stage_EnemyRefresh_Popup>() : nullptr;
  // The re-roll waits on the community server; a step no screen answers ends the visit, closing
  // what is open on the way out.
  if (m_eBattleSoulCareStep != eBattleSoulCareStep::Idle &&
      m_BattleSoulCareWait.Over(m_lFrame, 20 * 30, CommunityAnswerPending())) {
    // A re-rolled enemy that is still open for a decision is cancelled before giving up. That
    // leads into the Cancel step with a new wait, and so to the ordinary end with its report.
    if (pRerollPopup && pRerollPopup->NEXT_ENEMY_INFO()) {
      PressIn(pReroll, UI_BattleSoul_Stage_EnemyRefresh_Popup::kCancelButton);
      fnNext(eBattleSoulCareStep::Cancel);
      return true;
    }
    _EndBattleSoulCare("battle soul care given up: no answer from the ladder");
    return true;
  }
  switch (m_eBattleSoulCareStep) {
    case eBattleSoulCareStep::Idle: {
      // The fight's result leads back to the ladder; a fight left early leads to the campaign.
      if (pLadder) {
        fnNext(eBattleSoulCareStep::Ladder);
        return true;
      }
      UI_Stage_EventHandler* pStage = UI_Stage_EventHandler::Instance();
      if (!pStage || !PressIn(pStage->SelfObject(), "Btn_Contents")) return false;
      fnNext(eBattleSoulCareStep::Menu);
      return true;
    }
    case eBattleSoulCareStep::Menu: {
      engine::GameObject* pContents = ShownUI(eUIType::Pf_Ui_Stage_Contents);
      if (pContents && PressIn(pContents, "Grid_Buttons/Btn_BattleSoul")) fnNext(eBattleSoulCareStep::Ladder);
      return true;
    }
    case eBattleSoulCareStep::Ladder:
      if (pLadder && HasRead(pLadder) && PressIn(pLadder, "Btn_CharacterManagement"))
        fnNext(eBattleSoulCareStep::Management);
      return true;
    case eBattleSoulCareStep::Management: {
      const auto* pList = pManagement ? pManagement->GetComponent<UI_BattleSoul_Character_Management_Popup>() : nullptr;
      if (!pList || !HasRead(pManagement)) return true;
      for (const auto& hItem : pList->ENTRIES()) {
        UI_BattleSoul_Character_Management_GridItem* pItem = hItem.Get();
        const float fRestHP = pItem ? pItem->REST_HP() : 1.0f;
        // Heroes at exactly 0 and at exactly 1 are passed over, so the first one in between is
        // healed, for instance one at 0.4. A missing entry is treated as 1 and falls out in the
        // same way.
        if (fRestHP == 0.0f || fRestHP == 1.0f || !pItem->CHAR_INSTANCE_DATA()) continue;
        if (PressIn(pItem->SelfObject(), UI_BattleSoul_Character_Management_GridItem::kTouchButton)) {
          // Kept for the report at the end. It is emptied again if the heal turns out not to be
          // affordable or is not accepted, and the report then says "none".
          m_strBattleSoulHealed = pItem->CHAR_INSTANCE_DATA()->TEMPLATE_KEY();
          fnNext(eBattleSoulCareStep::Recovery);
          return true;
        }
      }
      PressIn(pManagement, UI_BattleSoul_Character_Management_Popup::kExitButton);
      fnNext(eBattleSoulCareStep::Tile);
      return true;
    }
    case eBattleSoulCareStep::Recovery: {
      if (!pRecovery || !HasRead(pRecovery)) return true;
      const auto* pButton = ui::FindWidget<ui::Button>(*pRecovery, UI_BattleSoul_HeroCare_Popup::kActionButton);
      // The action button is enabled when the heal can be paid for, so an enabled button that
      // takes the click leads to the Healing step and the other cases leave the popup.
      if (pButton && pButton->IsInteractable() && PressIn(pRecovery, UI_BattleSoul_HeroCare_Popup::kActionButton)) {
        fnNext(eBattleSoulCareStep::Healing);
        return true;
      }
      // Not affordable: nothing is healed.
      m_strBattleSoulHealed.clear();
      PressIn(pRecovery, UI_BattleSoul_HeroCare_Popup::kExitButton);
      PressIn(pManagement, UI_BattleSoul_Character_Management_Popup::kExitButton);
      fnNext(eBattleSoulCareStep::Tile);
      return true;
    }
    case eBattleSoulCareStep::Healing:
      // A heal closes its popup; a refused one leaves it up until the limit.
      if (pRecovery && m_lFrame - m_lBattleSoulCareSince <= kReadFrames * 8) return true;
      // The popup still being there after the wait means that the heal did not go through; the
      // name is taken back and the popup closed. If it is gone, the heal succeeded and just the
      // hero list needs closing.
      if (pRecovery) {
        m_strBattleSoulHealed.clear();
        PressIn(pRecovery, UI_BattleSoul_HeroCare_Popup::kExitButton);
      }
      PressIn(pManagement, UI_BattleSoul_Character_Management_Popup::kExitButton);
      fnNext(eBattleSoulCareStep::Tile);
      return true;
    case eBattleSoulCareStep::Tile:
      // Waits until the hero list is gone, so that the press reaches the ladder itself.
      if (!pLadder || pManagement) return true;
      if (!PressIn(pLadder, ("Stages/Stage_" + std::to_string(LadderCurrentStage(LadderRun()))).c_str())) {
        _EndBattleSoulCare("battle soul care: healed " +
                           (m_strBattleSoulHealed.empty() ? "none" : m_strBattleSoulHealed) +
                           ", no current stage to re-roll");
        return true;
      }
      fnNext(eBattleSoulCareStep::StagePopup);
      return true;
    case eBattleSoulCareStep::StagePopup:
      if (pStagePopup && HasRead(pStagePopup) && PressIn(pStagePopup, "Btn_Refresh"))
        fnNext(eBattleSoulCareStep::Reroll);
      return true;
    case eBattleSoulCareStep::Reroll:
      if (!pRerollPopup || !HasRead(pReroll)) return true;
      // A change button that cannot be pressed means that no re-roll is left. The visit ends here
      // with what was healed.
      if (!PressIn(pReroll, UI_BattleSoul_Stage_EnemyRefresh_Popup::kChangeButton)) {
        _EndBattleSoulCare("battle soul care: healed " +
                           (m_strBattleSoulHealed.empty() ? "none" : m_strBattleSoulHealed) + ", no re-roll left");
        return true;
      }
      fnNext(eBattleSoulCareStep::Candidate);
      return true;
    case eBattleSoulCareStep::Candidate:
      // The new enemy comes with an answer from the community server, so the step waits for it to
      // appear before it is cancelled.
      if (!pRerollPopup || !pRerollPopup->NEXT_ENEMY_INFO()) return true;
      if (PressIn(pReroll, UI_BattleSoul_Stage_EnemyRefresh_Popup::kCancelButton)) fnNext(eBattleSoulCareStep::Cancel);
      return true;
    case eBattleSoulCareStep::Cancel: {
      // Here the wait is for the opposite: the candidate has to be gone, which shows that the
      // cancelling went through.
      if (pRerollPopup && pRerollPopup->NEXT_ENEMY_INFO()) return true;
      const BattleSoulInstanceData* pRun = LadderRun();
      const BattleSoulTemplateData* pTemplate = pRun ? pRun->TEMPLATE_DATA() : nullptr;
      // The template holds the number allowed and the run the number used: with 3 allowed and 1
      // used the line says "2/3".
      const std::string strLeft = pTemplate ? std::to_string(pTemplate->REFRESH_COUNT() - pRun->REFRESH_COUNT()) + "/" +
                                                  std::to_string(pTemplate->REFRESH_COUNT())
                                            : std::string("?");
      _EndBattleSoulCare("battle soul care: healed " +
                         (m_strBattleSoulHealed.empty() ? "none" : m_strBattleSoulHealed) +
                         ", re-rolled once and cancelled, re-rolls left " + strLeft);
      return true;
    }
    case eBattleSoulCareStep::Done:
      break;
  }
  return false;
}

// Reports before it closes. PressIn accepts screens that are not on show, so the whole list can be
// gone through without asking which are open.
void HeadlessPlayer::_EndBattleSoulCare(const std::string& strLine) {
  Report(strLine);
  m_eBattleSoulCareStep = eBattleSoulCareStep::Done;
  // Back to the campaign the way a player leaves: each open popup's exit, then the ladder's.
  for (const eUIType eType :
       {eUIType::Pf_Ui_Dragon_Lair_Recovery_Popup, eUIType::Pf_Ui_Dragon_Lair_Character_Management_Popup,
        eUIType::Pf_Ui_Dragon_Lair_Stage_Refresh_Enemy_Popup, eUIType::Pf_Ui_Dragon_Lair_Stage_Info_Popup,
        eUIType::Pf_Ui_Dragon_Lair}) {
    PressIn(ShownUI(eType), "Btn_Exit");
  }
}

// Has two halves, split by m_bTouched. Before the touch it follows the title: login choices,
// answer, touch to start. After it, the current game state decides who gets the frame: the
// prologue, the stage, or the one activity whose fight runs in a state of its own. The fights'
// calls keep to the same m_lNextTap rhythm as FollowStage.
void HeadlessPlayer::FollowTitle() {
  UI_Title_EventHandler* pTitle = UI_Title_EventHandler::Instance();
  if (m_bTouched) {
    const BaseState* pState = StateManager::Instance() ? StateManager::Instance()->CURRENT_STATE() : nullptr;
    if (!m_bStopped && pState && pState->STATE_TYPE() == eStateType::STATE_TYPE_PROLOGUE) FollowPrologue();
    // Written the first time the stage state is seen. It also opens the branches below, so no
    // stage activity runs before the stage was reached once.
    if (!m_bStageReported && pState && pState->STATE_TYPE() == eStateType::STATE_TYPE_STAGE) {
      m_bStageReported = true;
      const StageTemplateData* pStage = GameManager::HasInstance() ? GameManager::Instance()->SELECT_STAGE() : nullptr;
      Report(pStage
                 ? "the stage state on " + std::to_string(pStage->EPISODE_ID()) + "-" + std::to_string(pStage->ACT_ID())
                 : std::string("the stage state with no stage selected"));
    }
    if (m_bStageReported && pState && pState->STATE_TYPE() == eStateType::STATE_TYPE_STAGE) FollowStage();
    // The dungeon's run has a state of its own; only the visit plays there.
    if (m_bStageReported && pState && pState->STATE_TYPE() == eStateType::STATE_TYPE_DAILY_DUNGEON &&
        m_lFrame >= m_lNextTap && VisitDungeon())
      m_lNextTap = m_lFrame + kTapFrames;
    // So has a tower floor's fight.
    if (m_bStageReported && pState && pState->STATE_TYPE() == eStateType::STATE_TYPE_WRAITH && m_lFrame >= m_lNextTap &&
        VisitTower())
      m_lNextTap = m_lFrame + kTapFrames;
    // And the battle-soul ladder's.
    if (m_bStageReported && pState && pState->STATE_TYPE() == eStateType::STATE_TYPE_BATTLE_SOUL &&
        m_lFrame >= m_lNextTap && m_Choices.m_bBattleSoul && VisitBattleSoul())
      m_lNextTap = m_lFrame + kTapFrames;
    // And the guild raid's fight.
    if (m_bStageReported && pState && pState->STATE_TYPE() == eStateType::STATE_TYPE_RAID && m_lFrame >= m_lNextTap &&
        m_Choices.m_bGuild && FollowGuildRaid())
      m_lNextTap = m_lFrame + kTapFrames;
    return;
  }
  if (!pTitle) return;
  const bool bChoice = !pTitle->m_arrLoginSystemButtonObject.empty() && pTitle->m_arrLoginSystemButtonObject.front() &&
                       pTitle->m_arrLoginSystemButtonObject.front()->ActiveInHierarchy();
  // The login goes one frame after the choices were reported, as a player's tap would.
  if (bChoice && m_bLoginChoice && !m_bLoginPressed) PressLogin();
  // m_bLoginChoice still holds the value of the frame before when it is tested above, and is
  // updated just after this. That is what puts the login one frame behind the report.
  if (bChoice && !m_bLoginChoice) Report("the title shows the login choices");
  m_bLoginChoice = bChoice;

  const ePacketResult eResult = pTitle->LAST_PACKET_RESULT();
  // Waits until the title is through and holds a result; a negative value stands for no answer
  // yet. The mark limits the report to the first answer.
  if (!m_bAnswerReported && pTitle->m_bEnd && static_cast<int>(eResult) >= 0) {
    m_bAnswerReported = true;
    // The later touch depends on this, so a failed login leaves the player on the title.
    m_bLoggedIn = IsPacketSuccess(eResult);
    // The account's id and nickname, so two runs on one data folder show they are the same player.
    const UserData* pSelf = UserManager::HasInstance() ? UserManager::Instance()->GetSelf() : nullptr;
    std::string strAccount;
    if (m_bLoggedIn && pSelf) {
      strAccount = " account " + std::to_string(pSelf->USER_INSTANCE().USER_ID());
      if (!pSelf->USER_INSTANCE().NICK_NAME().empty()) strAccount += ", " + pSelf->USER_INSTANCE().NICK_NAME();
    }
    Report(eResult == ePacketResult::SUCCESS_NEW_ACCOUNT ? "logged in: new account"
           : eResult == ePacketResult::SUCCESS           ? "logged in: account loaded"
                                                         : "login failed: " + GetPacketResultName(eResult));
    if (!strAccount.empty()) Report("the player is" + strAccount);
    // Ends the frame after the report, so the touch to start comes on a later one.
    return;
  }
  // The touch is possible once the login object is on show. An accepted press sets m_bTouched, and
  // from the next frame the first half of the function takes over.
  if (m_bLoggedIn && pTitle->m_LoginObject && pTitle->m_LoginObject->ActiveInHierarchy() &&
      PressIn(pTitle->GetGameObject(), "Button_TouchStart")) {
    m_bTouched = true;
    Report(eResult == ePacketResult::SUCCESS_NEW_ACCOUNT ? "touch to start: to the prologue"
                                                         : "touch to start: STAGE_START for stage 1-1");
  }
}

// Presses Next once a frame until the prologue asks for a nickname, then waits for the popup to
// exist. From there AnswerNickName, which Step calls before this function, does the rest.
void HeadlessPlayer::FollowPrologue() {
  // Once the popup is shown, AnswerNickName types and confirms the name.
  if (m_bNicknameShown) return;
  engine::GameObject* pScreen = engine::GameObject::Find(std::string(UI_Prologue_Main::kTemplateName) + "(Clone)");
  UI_Prologue_Main* pPrologue = pScreen ? pScreen->GetComponent<UI_Prologue_Main>() : nullptr;
  if (!pPrologue) return;
  if (!pPrologue->NICKNAME_REQUESTED()) {
    if (PressIn(pScreen, UI_Prologue_Main::kNextButton)) ++m_nPrologueNext;
    // Asked a second time because the press above may have been the last one, in which case the
    // popup is looked for in the same frame.
    if (!pPrologue->NICKNAME_REQUESTED()) return;
    Report("the prologue played through: Next pressed " + std::to_string(m_nPrologueNext) + " times");
  }
  stUIStatus status;
  engine::GameObject* pPopup =
      UIManager::Instance()->GetLoadUI(eUIType::Pf_Ui_Nickname_Change_Popup, status) ? status.UI_OBJECT.Get() : nullptr;
  // Without the game's own screen, the screen id's placeholder is an empty object.
  if (pPopup && pPopup->GetComponent<CacheObject>()) {
    m_bNicknameShown = true;
    Report("the nickname popup is shown");
    return;
  }
  // Keeps FollowTitle from calling in here again, so the closing line is written once and the run
  // stays where it is.
  m_bStopped = true;
  Report("the nickname popup is not in this game yet, so the run stops at the end of the prologue");
}

// Chooses the button in two stages: first the partner or guest button, depending on the last login
// kept in the preferences, then the platform named in the run's choices, which overrides it.
void HeadlessPlayer::PressLogin() {
  UI_Title_EventHandler* pTitle = UI_Title_EventHandler::Instance();
  if (!pTitle) return;
  // The title never repeats a guest or partner login by itself; a player presses it again.
  const std::string strLast = platform::Services::Prefs().GetString(UI_Title_EventHandler::kLastLoginKey, "");
  const bool bPartner = strLast == "GLIMMERHORN";
  const char* szButton = bPartner ? "Button_QZLogin" : "Button_Guest";
  const char* szName = "guest";
  // A platform login chosen for the run; once made, the title repeats it by itself.
  if (m_Choices.m_strLogin == "google-play") {
    szButton = "Button_Google";
    szName = "Google Play";
  } else if (m_Choices.m_strLogin == "facebook") {
    szButton = "Button_Facebook";
    szName = "Facebook";
  }
  if (!PressIn(pTitle->GetGameObject(), szButton)) return;
  // Set after an accepted press, so a button that is not ready yet is tried again on the next
  // frame, and once it was taken the login is not pressed a second time.
  m_bLoginPressed = true;
  Report(strLast.empty() ? "first start: the " + std::string(szName) + " button pressed"
                         : "the last login was " + strLast + ": its button pressed");
}

namespace {

// Selected means that the hero's page can be used now, Trying that a press was made and the caller
// has to come back next turn, GaveUp that this hero is to be skipped.
enum class eHeroSelect { Selected, Trying, GaveUp };

// A hero cell is a toggle: one that shows on while another hero is selected turns off at the
// first press and selects at the second, so a step presses a few times, one press a call.
eHeroSelect SelectHeroCell(const UI_Equipment_Main& main, UI_Equipment_CharGridItem& cell, int& nTries) {
  // Three presses at most per hero. A cell that shows on by mistake needs two, the third is a
  // reserve, and the fourth call gives up. A hero that is selected already costs no press.
  constexpr int kHeroSelectTries = 3;
  if (main.CHAR_INSTANCE_DATA() == cell.CLONE_CHAR_INSTANCE_DATA()) {
    // The counter belongs to the caller and is set back on both ways out, so the next hero starts
    // with its full number of presses.
    nTries = 0;
    return eHeroSelect::Selected;
  }
  if (nTries++ < kHeroSelectTries) {
    ui::EventSystem::Click(*cell.GetGameObject());
    return eHeroSelect::Trying;
  }
  nTries = 0;
  return eHeroSelect::GaveUp;
}

}  // namespace

// Visits the growth screen after every kHeroVisitClears cleared stages and gives each hero that
// can grow one press on enhance or rank-up. The weapon, skill, purchase and costume steps use the
// same visit: they run earlier in FollowStage's chain and count themselves done for the current
// m_nHeroVisits.
bool HeadlessPlayer::VisitHeroes() {
  if (!ClientNetworkManager::HasInstance()) return false;
  ClientNetworkManager* pNet = ClientNetworkManager::Instance();
  if (m_pHeroListening != pNet) {
    m_pHeroListening = pNet;
    std::shared_ptr<stHeroAnswers> pAnswers = m_pHeroAnswers;
    pNet->PACKET_COMPLETE_CB.Add([pAnswers](ePacketMessageType eType, ePacketResult eResult, const json::NodePtr&) {
      if (eType == ePacketMessageType::STAGE_END && IsPacketSuccess(eResult)) ++pAnswers->m_nCleared;
      // Answers of other kinds leave the mark alone, so the press below is matched with an answer
      // to its own kind of request.
      if (eType != ePacketMessageType::DEATH_ENHANCE_AND_RANKUP) return;
      pAnswers->m_bAnswered = true;
      pAnswers->m_eResult = eResult;
    });
  }
  if (!m_bHeroVisiting) {
    UI_Stage_EventHandler* pStage = UI_Stage_EventHandler::Instance();
    if (m_pHeroAnswers->m_nCleared < m_nNextHeroVisitAt || !pStage || UIManager::Instance()->GetStackPopupCount() > 0 ||
        !PressIn(pStage->SelfObject(), "Btn_Equipment")) {
      return false;
    }
    // Counted from the clears at the opening of this visit, so a long visit does not push the next
    // one back.
    m_nNextHeroVisitAt = m_pHeroAnswers->m_nCleared + kHeroVisitClears;
    m_bHeroVisiting = true;
    m_lHeroVisitSince = m_lFrame;
    m_nHeroCell = 0;
    // A new number makes the other steps' own visit numbers differ from it, and with that their
    // work starts again for this visit.
    ++m_nHeroVisits;
    return true;
  }
  engine::GameObject* pScreen = ShownUI(eUIType::Pf_Ui_Equipment);
  auto* pMain = pScreen ? pScreen->GetComponent<UI_Equipment_Main>() : nullptr;
  if (!pMain) {
    // A screen that never shows ends the visit rather than the play.
    if (m_lFrame - m_lHeroVisitSince > 20 * 30) {
      m_bHeroVisiting = false;
      Report("hero visit given up: the growth screen did not open");
    }
    return true;
  }
  if (!HasRead(pScreen)) return true;
  const auto Enabled = [&](const char* szPath) {
    engine::GameObject* pButton = ui::FindInChildren(*pScreen, szPath);
    const auto* pSelectable = pButton ? pButton->GetComponent<ui::Button>() : nullptr;
    return pButton && pButton->ActiveInHierarchy() && pSelectable && pSelectable->Interactable() ? pButton : nullptr;
  };
  // The position is a member, as the loop leaves after one press and goes on with the next hero at
  // the next turn.
  while (m_nHeroCell < pMain->m_arrCharGridItem.size()) {
    UI_Equipment_CharGridItem* pCell = pMain->m_arrCharGridItem[m_nHeroCell].Get();
    const CharacterInstanceData* pRecord = pCell ? pCell->CHAR_INSTANCE_DATA() : nullptr;
    // A hero whose template names no growth steps has nothing to press.
    const CharacterTemplateData* pTemplate = pRecord ? pRecord->TEMPLATE_DATA() : nullptr;
    // Dummy records stand for heroes the player does not own, and their purchase is
    // BuyNotOwnedHeroes' business. Hidden cells are passed over too.
    const bool bGrows = pTemplate && !pTemplate->CONSTANT_UPGRADE_COST().empty() && !pRecord->IS_DUMMY() &&
                        pCell->GetGameObject()->ActiveInHierarchy();
    // The hero's cell first, unless it is the one selected.
    const eHeroSelect eSelect = bGrows ? SelectHeroCell(*pMain, *pCell, m_nHeroSelectTries) : eHeroSelect::GaveUp;
    if (eSelect == eHeroSelect::Trying) return true;
    // Moved on before the press, which is what gives a hero a single press per visit, whether the
    // press is granted or refused.
    ++m_nHeroCell;
    if (eSelect == eHeroSelect::GaveUp) continue;
    engine::GameObject* pButton = Enabled("Pages/Page_Character/Enhance/Btn_Enhance");
    const bool bEnhance = pButton != nullptr;
    // Rank-up is tried when enhance is not available. A hero with neither button enabled is passed
    // over and the loop looks at the next within the same turn.
    if (!pButton) pButton = Enabled("Pages/Page_Character/RankUp/Btn_RankUp");
    if (!pButton) continue;
    m_pHeroAnswers->m_bAnswered = false;
    if (!ui::EventSystem::Click(*pButton)) continue;
    // The local game server answers within the press.
    const CharacterInstanceManager* pRecords = SelfManager<CharacterInstanceManager>();
    // The report reads the hero from the player's records after the answer, and not from the cell,
    // whose record may still be the one from before.
    const CharacterInstanceData* pPlayer = pRecords ? pRecords->GetCharacter(pRecord->UNIQUE_ID()) : nullptr;
    stHeroPress press;
    press.m_strHero = pRecord->TEMPLATE_KEY();
    press.m_nEnhance = growth_screen::EnhanceOf(pPlayer);
    press.m_nRank = growth_screen::RankOf(pPlayer);
    // A press that brought no answer of this kind is noted as UNSERVED_REQUEST, so that an old
    // result is not taken for a new one.
    press.m_eResult = m_pHeroAnswers->m_bAnswered ? m_pHeroAnswers->m_eResult : ePacketResult::UNSERVED_REQUEST;
    m_listHeroPress.push_back(press);
    Report("hero " + press.m_strHero + (bEnhance ? " enhanced" : " ranked up") + ": enhance " +
           std::to_string(press.m_nEnhance) + ", rank " + std::to_string(press.m_nRank) + ", " +
           GetPacketResultName(press.m_eResult));
    return true;
  }
  PressIn(pScreen, UI_Equipment_Main::kExitButton);
  m_bHeroVisiting = false;
  Report("heroes closed");
  return true;
}

namespace {

// A bonus step's screen or answer that never comes ends that step rather than the play.
constexpr int64_t kBonusPatienceFrames = 20 * 30;
// Frames a badge gets for its next pass before the player looks at it again.
constexpr int64_t kBonusBadgeFrames = 3 * 30;

bool BonusButtonOn(const engine::Handle<ui::Button>& hButton) {
  const ui::Button* pButton = hButton.Get();
  return pButton && pButton->Interactable() && pButton->GetGameObject()->ActiveInHierarchy();
}

// The reward popups an answer queued are shown and closed by CloseRewardPopup first.
bool BonusRewardsPending() {
  // A reward may still be waiting in the queue of screens to make, so the queue is asked as well
  // as the popups. Looking at the popups alone would close a screen in the gap between the two.
  return !UIManager::Instance()->ADD_MAKE_UI_DATA().empty() || ShownUI(eUIType::Pf_Ui_Reward_ResultPopup) ||
         ShownUI(eUIType::Pf_Ui_Reward_Big_ItemPopup);
}

// Out by its exit while it shows; a screen another step hid under its own is removed.
void LeaveBonusScreen(eUIType eType) {
  if (engine::GameObject* pScreen = ShownUI(eType)) {
    if (!PressIn(pScreen, "Btn_Exit")) UIManager::Instance()->DestroyUI(eType);
    return;
  }
  stUIStatus status;
  // The screen exists but is not on show, so it has no exit to press; it is removed so that it
  // does not come back later on top of the stage.
  if (UIManager::Instance()->GetLoadUI(eType, status) && engine::IsAlive(status.UI_OBJECT.Get()))
    UIManager::Instance()->DestroyUI(eType);
}

}  // namespace

// Runs the secret shop, the speed boost and the event chest behind one listener. Each has its own
// mark for an answered request, while the result and the reward text are shared by the three, so
// they hold the latest answer.
bool HeadlessPlayer::FollowBonusScreens() {
  if (!ClientNetworkManager::HasInstance()) return false;
  ClientNetworkManager* pNet = ClientNetworkManager::Instance();
  if (m_pBonusListening != pNet) {
    m_pBonusListening = pNet;
    std::shared_ptr<stBonusAnswers> pAnswers = m_pBonusAnswers;
    pNet->PACKET_COMPLETE_CB.Add(
        [pAnswers](ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody) {
          if (eType == ePacketMessageType::SECRET_BUY) pAnswers->m_bSecretBuy = true;
          if (eType == ePacketMessageType::SPEED_BUY) pAnswers->m_bSpeedBuy = true;
          if (eType == ePacketMessageType::CHEST_OPEN) pAnswers->m_bChestOpen = true;
          // Packets of other kinds end here. Past this line they would overwrite the result that a
          // step is still going to read.
          if (eType != ePacketMessageType::SECRET_BUY && eType != ePacketMessageType::SPEED_BUY &&
              eType != ePacketMessageType::CHEST_OPEN)
            return;
          pAnswers->m_eResult = eResult;
          pAnswers->m_strGranted = IsPacketSuccess(eResult) ? RewardText(ClientBodyProcess::GetArrayData1(dicBody))
                                                            : "refused, " + GetPacketResultName(eResult);
        });
  }
  // The chain gives one of the three the turn. A visit under way in the first keeps answering
  // true, so the others wait until it is back in Idle.
  return (m_Choices.m_bSecretShop && VisitSecretShop()) || (m_Choices.m_bSpeed && TakeSpeedBoost()) ||
         (m_Choices.m_bEventChest && OpenEventChest());
}

// Opens the secret shop when its badge is lit, buys the first product that can be bought and
// leaves. Unlike the normal shop it does not look at the kind of price. It returns to Idle
// afterwards and may go again while the badge stays lit.
bool HeadlessPlayer::VisitSecretShop() {
  const auto fnNext = [this](eSecretShopStep eStep) {
    m_eSecretShopStep = eStep;
    m_lSecretShopSince = m_lFrame;
  };
  // Closes the popup before the shop below it and sets the earliest frame for the next look at the
  // badge. An empty line reports nothing.
  const auto fnEnd = [this](const std::string& strLine) {
    LeaveBonusScreen(eUIType::Pf_Ui_Shop_Popup);
    LeaveBonusScreen(eUIType::Pf_Ui_Shop_Zoziz_Secret_Store);
    m_eSecretShopStep = eSecretShopStep::Idle;
    m_lSecretShopNext = m_lFrame + kBonusBadgeFrames;
    if (!strLine.empty()) Report(strLine);
  };
  if (m_eSecretShopStep != eSecretShopStep::Idle && m_lFrame - m_lSecretShopSince > kBonusPatienceFrames) {
    // After the answer only the way out is left: the purchase was reported already.
    fnEnd(m_eSecretShopStep == eSecretShopStep::Leave ? "" : "secret shop visit given up: no answer from the shop");
    return true;
  }
  switch (m_eSecretShopStep) {
    case eSecretShopStep::Idle: {
      UI_Stage_EventHandler* pStage = UI_Stage_EventHandler::Instance();
      // The badge is given time to go out after a visit; looked at too early, it would open the
      // shop again for a product just bought.
      if (m_lFrame < m_lSecretShopNext || !pStage) return false;
      const engine::GameObject* pBadge = ui::FindInChildren(*pStage->SelfObject(), "Btn_SecretShop/RedPoint", false);
      if (!pBadge || !pBadge->ActiveInHierarchy() || !PressIn(pStage->SelfObject(), "Btn_SecretShop")) return false;
      fnNext(eSecretShopStep::Screen);
      return true;
    }
    case eSecretShopStep::Screen: {
      engine::GameObject* pScreen = ShownUI(eUIType::Pf_Ui_Shop_Zoziz_Secret_Store);
      const auto* pShop = pScreen ? pScreen->GetComponent<UI_SecretShop_Main>() : nullptr;
      if (!pShop || !HasRead(pScreen)) return true;
      for (const auto& hCell : pShop->GRID_ITEMS()) {
        UI_Shop_GridItem* pCell = hCell.Get();
        const ShopTemplateData* pProduct = pCell ? pCell->SHOP_TEMPLATE_DATA() : nullptr;
        if (!pProduct || !BonusButtonOn(pCell->m_PurchaseButton)) continue;
        if (!ui::EventSystem::Click(*pCell->m_PurchaseButton->GetGameObject())) continue;
        m_strSecretProduct = pProduct->KEY();
        fnNext(eSecretShopStep::Popup);
        return true;
      }
      fnEnd("secret shop: nothing affordable among " + std::to_string(pShop->GRID_ITEMS().size()) + " products");
      return true;
    }
    case eSecretShopStep::Popup: {
      engine::GameObject* pPopup = ShownUI(eUIType::Pf_Ui_Shop_Popup);
      if (!pPopup) return true;
      // Cleared ahead of the press for the same reason as in VisitShop. The answer comes later
      // here, after Step has dealt with the confirmation box.
      m_pBonusAnswers->m_bSecretBuy = false;
      // The confirmation box that follows is answered by the player's step for message boxes.
      if (PressIn(pPopup, "Btn_Buy")) fnNext(eSecretShopStep::Answer);
      return true;
    }
    case eSecretShopStep::Answer:
      // Waits for the purchase's own mark, as the shared result could still be that of a chest or
      // a speed purchase.
      if (!m_pBonusAnswers->m_bSecretBuy) return true;
      if (IsPacketSuccess(m_pBonusAnswers->m_eResult)) ++m_nSecretPurchases;
      Report("secret shop: bought " + m_strSecretProduct + ", granted " + m_pBonusAnswers->m_strGranted);
      fnNext(eSecretShopStep::Leave);
      return true;
    case eSecretShopStep::Leave:
      // A refused purchase leaves its popup above the shop; the shop shows again once it is gone.
      if (engine::GameObject* pPopup = ShownUI(eUIType::Pf_Ui_Shop_Popup)) {
        if (!PressIn(pPopup, "Btn_Exit")) UIManager::Instance()->DestroyUI(eUIType::Pf_Ui_Shop_Popup);
        return true;
      }
      // The shop has to be on show again before it is left. Until then the reward popups, which
      // CloseRewardPopup handles, lie over it.
      if (BonusRewardsPending() || !ShownUI(eUIType::Pf_Ui_Shop_Zoziz_Secret_Store)) return true;
      fnEnd("");
      return true;
  }
  return false;
}

// Takes the free video for double speed once a run and switches the boost on if it is off. The
// steps are Screen, Ad and Switch; without a video on offer, Ad is left out.
bool HeadlessPlayer::TakeSpeedBoost() {
  if (m_eSpeedStep == eSpeedStep::Done) return false;
  const auto fnNext = [this](eSpeedStep eStep) {
    m_eSpeedStep = eStep;
    m_lSpeedSince = m_lFrame;
  };
  // The ad plays for some seconds of real time before the purchase waits its second. Another
  // step's screen may take the stage meanwhile (the daily dungeon's run closes the popups): the
  // visit starts over, a few times at most.
  constexpr int kSpeedTries = 3;
  if (m_eSpeedStep != eSpeedStep::Idle && m_lFrame - m_lSpeedSince > kBonusPatienceFrames) {
    LeaveBonusScreen(eUIType::Pf_Ui_Stage_Speed);
    // The first two failures lead back to Idle for another try, and the third ends the step for
    // the run.
    m_eSpeedStep = ++m_nSpeedTries < kSpeedTries ? eSpeedStep::Idle : eSpeedStep::Done;
    Report("speed visit given up: no answer from the speed screen");
    return true;
  }
  engine::GameObject* pScreen = ShownUI(eUIType::Pf_Ui_Stage_Speed);
  auto* pSpeed = pScreen ? pScreen->GetComponent<UI_Speed_Main>() : nullptr;
  switch (m_eSpeedStep) {
    case eSpeedStep::Idle: {
      UI_Stage_EventHandler* pStage = UI_Stage_EventHandler::Instance();
      if (!pStage || !PressIn(pStage->SelfObject(), "Btn_SpeedUp")) return false;
      fnNext(eSpeedStep::Screen);
      return true;
    }
    case eSpeedStep::Screen:
      if (!pSpeed || !HasRead(pScreen)) return true;
      m_pBonusAnswers->m_bSpeedBuy = false;
      // A click on an enabled button leads to the wait for the video. In the other case the
      // remaining time is simply put to use in the Switch step.
      if (BonusButtonOn(pSpeed->m_ADSButton) && ui::EventSystem::Click(*pSpeed->m_ADSButton->GetGameObject())) {
        fnNext(eSpeedStep::Ad);
      } else {
        Report("speed: no ad offered, the x2 bank holds more than 40 minutes");
        fnNext(eSpeedStep::Switch);
      }
      return true;
    case eSpeedStep::Ad:
      if (!m_pBonusAnswers->m_bSpeedBuy) return true;
      if (IsPacketSuccess(m_pBonusAnswers->m_eResult)) ++m_nSpeedAds;
      Report("speed: the ad's x2 time " +
             std::string(IsPacketSuccess(m_pBonusAnswers->m_eResult)
                             ? "added"
                             : "refused, " + GetPacketResultName(m_pBonusAnswers->m_eResult)));
      fnNext(eSpeedStep::Switch);
      return true;
    case eSpeedStep::Switch: {
      if (!pSpeed) return true;
      const engine::GameObject* pStop = pSpeed->m_StopObject.Get();
      // The stop object is on show while the boost runs. The play button is therefore pressed when
      // it is not, as a press at the wrong time would be of no use.
      if (pStop && !pStop->ActiveSelf() && BonusButtonOn(pSpeed->m_PlayButton))
        ui::EventSystem::Click(*pSpeed->m_PlayButton->GetGameObject());
      // Read again after the press, so the report tells the state that the press led to.
      const bool bOn = pStop && pStop->ActiveSelf();
      Report("speed: x2 time " +
             (pSpeed->m_DoubleRestTimeLabel ? pSpeed->m_DoubleRestTimeLabel->Text() : std::string()) + ", boost " +
             (bOn ? "on" : "off"));
      LeaveBonusScreen(eUIType::Pf_Ui_Stage_Speed);
      m_eSpeedStep = eSpeedStep::Done;
      return true;
    }
    case eSpeedStep::Done:
      break;
  }
  return false;
}

// Opens the chests of a running chest event. It needs an event with a chest item, at least one
// such chest held and the event's icon on the stage. After the visit it returns to Idle and can go
// again for chests that are earned later.
bool HeadlessPlayer::OpenEventChest() {
  const auto fnNext = [this](eEventChestStep eStep) {
    m_eEventChestStep = eStep;
    m_lEventChestSince = m_lFrame;
  };
  const auto fnEnd = [this](const std::string& strLine) {
    LeaveBonusScreen(eUIType::Pf_Ui_Chest_Event_Christmas_2018);
    m_eEventChestStep = eEventChestStep::Idle;
    m_lEventChestNext = m_lFrame + kBonusBadgeFrames;
    if (!strLine.empty()) Report(strLine);
  };
  if (m_eEventChestStep != eEventChestStep::Idle && m_lFrame - m_lEventChestSince > kBonusPatienceFrames) {
    // After the answer only the way out is left: the opening was reported already.
    fnEnd(m_eEventChestStep == eEventChestStep::Leave
              ? ""
              : "event chest visit given up: no answer from the event chest screen");
    return true;
  }
  const auto* pItems = SelfManager<ItemInstanceManager>();
  switch (m_eEventChestStep) {
    case eEventChestStep::Idle: {
      UI_Stage_EventHandler* pStage = UI_Stage_EventHandler::Instance();
      engine::GameObject* pIcon = pStage ? pStage->m_EventChestObject.Get() : nullptr;
      const GameShopEventData* pEvent =
          GameEventManager::HasInstance()
              ? GameEventManager::Instance()->GetCurrentDataGameShopEventData(eGameEventType::CHEST)
              : nullptr;
      if (m_lFrame < m_lEventChestNext || !pEvent || pEvent->USE_ITEM_TKEY().empty() || !pItems ||
          !pItems->IsValidItemCount(pEvent->USE_ITEM_TKEY()) || !pIcon || !pIcon->ActiveInHierarchy())
        return false;
      if (!ui::EventSystem::Click(*pIcon)) return false;
      fnNext(eEventChestStep::Screen);
      return true;
    }
    case eEventChestStep::Screen: {
      engine::GameObject* pScreen = ShownUI(eUIType::Pf_Ui_Chest_Event_Christmas_2018);
      auto* pChest = pScreen ? pScreen->GetComponent<UI_Event_Chest_Main>() : nullptr;
      if (!pChest || !HasRead(pScreen)) return true;
      m_pBonusAnswers->m_bChestOpen = false;
      // The key and the amount held are noted before the press. The key is needed after it, when
      // the screen may be covered, and the amount to work out how many were opened.
      m_strEventChestKey = pChest->CHEST_TKEY();
      m_dEventChestsBefore = pItems ? pItems->GetItemCount(m_strEventChestKey) : 0;
      if (!BonusButtonOn(pChest->m_OpenButton) || !ui::EventSystem::Click(*pChest->m_OpenButton->GetGameObject())) {
        fnEnd("event chest: nothing to open");
        return true;
      }
      fnNext(eEventChestStep::Asked);
      return true;
    }
    case eEventChestStep::Asked: {
      if (!m_pBonusAnswers->m_bChestOpen) return true;
      if (IsPacketSuccess(m_pBonusAnswers->m_eResult)) ++m_nEventChestOpenings;
      // The number opened is the difference in the inventory: with 12 before and 2 left, the line
      // says 10.
      const double dLeft = pItems ? pItems->GetItemCount(m_strEventChestKey) : 0;
      Report("event chest opened: " + NumberText(m_dEventChestsBefore - dLeft) + " " + m_strEventChestKey +
             ", granted " + m_pBonusAnswers->m_strGranted);
      fnNext(eEventChestStep::Leave);
      return true;
    }
    case eEventChestStep::Leave:
      // The screen shows again once the result popup above it is closed.
      if (BonusRewardsPending() || !ShownUI(eUIType::Pf_Ui_Chest_Event_Christmas_2018)) return true;
      fnEnd("");
      return true;
  }
  return false;
}

// ---- The prize wheel and the exchange screen ----

bool HeadlessPlayer::FollowWheelAndExchange() {
  return (m_Choices.m_bWheel && SpinWheel()) || (m_Choices.m_bExchange && VisitExchange());
}

// Spins the prize wheel when its badge is lit. The steps are Idle, Screen, Spun and Leave; the
// reward popup sets Leave, and the wheel's screen, back in view, is then closed.
bool HeadlessPlayer::SpinWheel() {
  // A screen or answer that never comes ends the visit rather than the play.
  constexpr int64_t kWheelPatienceFrames = 20 * 30;
  if (engine::GameObject* pPopup = ShownUI(eUIType::Pf_Ui_Attendance_Wheel_Reward_Popup)) {
    if (!HasRead(pPopup)) return true;
    const auto* pReward = pPopup->GetComponent<UI_Roulette_Reward_Main>();
    std::string strPrizes;
    // The prizes are collected before the exit is pressed, since the popup that holds them closes
    // with it.
    for (const stItemPackageInstance& prize :
         pReward ? pReward->LIST_ITEM_PACKAGE_INSTANCE() : std::vector<stItemPackageInstance>{}) {
      strPrizes += (strPrizes.empty() ? "" : ", ") + prize.DATA_KEY() + " " + NumberText(prize.COUNT());
    }
    if (PressIn(pPopup, "Btn_Exit")) {
      ++m_nWheelSpins;
      Report("wheel spun: " + (strPrizes.empty() ? std::string("nothing") : strPrizes));
    }
    // Set even if the exit was not accepted. The popup is then met again at the next turn, and the
    // wheel screen below is already due for closing.
    m_eWheelStep = eWheelStep::Leave;
    return true;
  }
  if (engine::GameObject* pScreen = ShownUI(eUIType::Pf_Ui_Attendance_Wheel_Popup)) {
    if (!HasRead(pScreen)) return true;
    const auto* pMain = pScreen->GetComponent<UI_Roulette_Main>();
    const ClientNetworkManager* pNet = ClientNetworkManager::Instance();
    // Two requests count: the one for the wheel's information and the one for the spin. Start is
    // not pressed while either is open, or before the information has arrived.
    const bool bWaiting = pNet->GetPendingCallBack(ePacketMessageType::ROULETTE_REQUEST) ||
                          pNet->GetPendingCallBack(ePacketMessageType::ROULETTE_START);
    const ui::Button* pStart = pMain ? pMain->m_StartButton.Get() : nullptr;
    if (m_eWheelStep == eWheelStep::Screen && !bWaiting && pMain && pMain->INFO() && pStart && pStart->Interactable() &&
        PressIn(pScreen, "Btn_Start")) {
      m_eWheelStep = eWheelStep::Spun;
      m_lWheelSince = m_lFrame;
      return true;
    }
    const bool bTurning = bWaiting || (pMain && pMain->RUNNING());
    // A turning wheel is waited for however long it takes; the 600 frames apply when nothing is
    // turning and no request is open.
    if (m_eWheelStep != eWheelStep::Leave && (bTurning || m_lFrame - m_lWheelSince <= kWheelPatienceFrames))
      return true;
    if (m_eWheelStep != eWheelStep::Leave) Report("wheel visit given up: no prizes shown");
    m_eWheelStep = eWheelStep::Idle;
    // The badge is checked again only every 1.5 s: a spent ticket must not reopen the wheel.
    m_lWheelNext = m_lFrame + 30 * 30;
    if (!PressIn(pScreen, "Btn_Exit")) UIManager::Instance()->CloseStackPopupUI();
    return true;
  }
  if (m_eWheelStep != eWheelStep::Idle) {
    // Neither the wheel nor its popup is on show. The turn is held until the limit, then the visit
    // is dropped and the badge may start a new one.
    if (m_lFrame - m_lWheelSince <= kWheelPatienceFrames) return true;
    m_eWheelStep = eWheelStep::Idle;
  }
  UI_Stage_EventHandler* pStage = UI_Stage_EventHandler::Instance();
  if (m_lFrame < m_lWheelNext || !pStage) return false;
  const engine::GameObject* pBadge = ui::FindInChildren(*pStage->SelfObject(), "Btn_Roulette/RedPoint", false);
  if (!pBadge || !pBadge->ActiveInHierarchy() || !PressIn(pStage->SelfObject(), "Btn_Roulette")) return false;
  m_eWheelStep = eWheelStep::Screen;
  m_lWheelSince = m_lFrame;
  return true;
}

namespace {

// The first item of the item exchange table held worth one exchange, or null.
const ExchangeTemplateData* HeldExchangeRow() {
  const auto* pItems = SelfManager<ItemInstanceManager>();
  if (!pItems || !ExchangeTemplateManager::HasInstance()) return nullptr;
  for (const auto& [strKey, pRow] : ExchangeTemplateManager::Instance()->DIC_EXCHANGE_ITEM_DATA()) {
    // Rows with a count of 0 on either side are passed over, as they describe no exchange. With a
    // price of 10, holding 9 does not fit and holding 10 does.
    if (pRow && pRow->ITEM_COUNT > 0 && pRow->ITEM_REWARD_COUNT > 0 &&
        pItems->GetItemCount(pRow->ITEM_TKEY) >= pRow->ITEM_COUNT) {
      return pRow.get();
    }
  }
  return nullptr;
}

}  // namespace

// Exchanges the first item held in a sufficient amount, as many units as the popup allows, by way
// of the quick menu, the exchange screen and its item tab. Its steps are timed one by one, with
// 600 frames for each.
bool HeadlessPlayer::VisitExchange() {
  constexpr int64_t kExchangePatienceFrames = 20 * 30;
  const auto fnNext = [this](eExchangeStep eStep) {
    m_eExchangeStep = eStep;
    m_lExchangeSince = m_lFrame;
  };
  // Every end of the visit passes through here. It blocks the next visit for 900 frames, so an
  // exchange that is refused is not tried again straight away, and closes the popup before the
  // screen.
  const auto fnEnd = [&](const std::string& strLine) {
    if (!strLine.empty()) Report(strLine);
    m_eExchangeStep = eExchangeStep::Idle;
    m_lExchangeNext = m_lFrame + 30 * 30;
    for (const eUIType eType : {eUIType::Pf_Ui_Exchange_Popup, eUIType::Pf_Ui_Exchange_Shop}) {
      if (engine::GameObject* pScreen = ShownUI(eType)) {
        if (!PressIn(pScreen, "Btn_Exit")) UIManager::Instance()->CloseStackPopupUI();
      }
    }
  };
  if (m_eExchangeStep != eExchangeStep::Idle && m_lFrame - m_lExchangeSince > kExchangePatienceFrames) {
    fnEnd("exchange visit given up: no answer from the exchange screen");
    return true;
  }
  const auto* pItems = SelfManager<ItemInstanceManager>();
  switch (m_eExchangeStep) {
    case eExchangeStep::Idle: {
      UI_Stage_EventHandler* pStage = UI_Stage_EventHandler::Instance();
      if (m_lFrame < m_lExchangeNext || !pStage || !HeldExchangeRow()) return false;
      if (!PressIn(pStage->SelfObject(), "Btn_Contents")) return false;
      fnNext(eExchangeStep::Menu);
      return true;
    }
    case eExchangeStep::Menu: {
      engine::GameObject* pMenu = ShownUI(eUIType::Pf_Ui_Stage_Contents);
      if (pMenu && PressIn(pMenu, "Grid_Buttons/Btn_Exchange")) fnNext(eExchangeStep::Screen);
      return true;
    }
    case eExchangeStep::Screen: {
      engine::GameObject* pScreen = ShownUI(eUIType::Pf_Ui_Exchange_Shop);
      if (pScreen && HasRead(pScreen) && PressIn(pScreen, "Page_Exchange/SubTabs/Tab_2")) fnNext(eExchangeStep::Tab);
      return true;
    }
    case eExchangeStep::Tab: {
      engine::GameObject* pScreen = ShownUI(eUIType::Pf_Ui_Exchange_Shop);
      engine::GameObject* pPage = pScreen ? ui::FindInChildren(*pScreen, "Page_Exchange/Page_Item", false) : nullptr;
      const auto* pItemPage = pPage ? pPage->GetComponent<UI_Exchange_Page_Item>() : nullptr;
      // Looked up afresh and not remembered from the start of the visit, as the amounts held may
      // have changed since then.
      const ExchangeTemplateData* pRow = HeldExchangeRow();
      if (!pItemPage || !pRow) {
        fnEnd("exchange visit given up: no item worth an exchange on the item tab");
        return true;
      }
      for (const auto& hCell : pItemPage->GRID_ITEMS()) {
        UI_Exchange_Item_GridItem* pCell = hCell.Get();
        if (!pCell || pCell->EXCHANGE_ITEM_INFO().ITEM_TKEY != pRow->ITEM_TKEY) continue;
        // A cell whose button cannot be pressed ends the search; there is no second cell for the
        // same item worth trying.
        if (!PressIn(pCell->SelfObject(), "Btn_Exchange")) break;
        m_strExchangeKey = pRow->ITEM_TKEY;
        fnNext(eExchangeStep::Popup);
        return true;
      }
      fnEnd("exchange visit given up: no cell for " + pRow->ITEM_TKEY);
      return true;
    }
    case eExchangeStep::Popup: {
      engine::GameObject* pPopup = ShownUI(eUIType::Pf_Ui_Exchange_Popup);
      if (!pPopup || !HasRead(pPopup)) return true;
      const auto* pMain = pPopup->GetComponent<UI_Exchange_Popup>();
      ui::Slider* pSlider = pMain ? pMain->m_Slider.Get() : nullptr;
      // The slider goes to its maximum first and the units are read after that, so the number
      // reported is the one the popup is going to send.
      if (pSlider) pSlider->SetValue(pSlider->MaxValue());
      m_fExchangeUnits = pMain ? pMain->NOW_VALUE() : 0;
      m_dExchangeHeld = pItems ? pItems->GetItemCount(m_strExchangeKey) : 0;
      if (!PressIn(pPopup, "Btn_Exchange")) {
        fnEnd("exchange of " + m_strExchangeKey + " not offered by its popup");
        return true;
      }
      fnNext(eExchangeStep::Answer);
      return true;
    }
    case eExchangeStep::Answer: {
      // Every answer closes the popup.
      if (ClientNetworkManager::Instance()->GetPendingCallBack(ePacketMessageType::EXCHANGE_ITEM) ||
          ShownUI(eUIType::Pf_Ui_Exchange_Popup)) {
        return true;
      }
      // The row is found by the key noted at the press. HeldExchangeRow would not do here, since
      // the exchange may have used up the item and it would name another row.
      const ExchangeTemplateData* pRow =
          ExchangeTemplateManager::Instance()->GetExchangeData(eExchangePageType::ITEM, m_strExchangeKey);
      const double dNow = pItems ? pItems->GetItemCount(m_strExchangeKey) : 0;
      ++m_nExchanges;
      // The step is changed before the report, and the screen is left at the next turn.
      fnNext(eExchangeStep::Leave);
      Report("exchange: " + NumberText(m_fExchangeUnits) + " x " + m_strExchangeKey + " for " +
             (pRow ? pRow->ITEM_REWARD_TKEY : std::string("?")) + ", " + NumberText(m_dExchangeHeld) +
             " held before, " + NumberText(dNow) + " after");
      return true;
    }
    case eExchangeStep::Leave:
      fnEnd("");
      return true;
  }
  return false;
}

// Within a hero visit, levels the equipped weapon of each owned hero until its button is off or
// refuses. The sequence per hero is: select the cell, open the weapon's popup, press level-up turn
// after turn, close. It is done once m_nWeaponVisit equals the number of the visit.
bool HeadlessPlayer::LevelWeapons() {
  if (!m_bHeroVisiting || m_nWeaponVisit == m_nHeroVisits || !ClientNetworkManager::HasInstance()) return false;
  ClientNetworkManager* pNet = ClientNetworkManager::Instance();
  if (m_pWeaponListening != pNet) {
    m_pWeaponListening = pNet;
    std::shared_ptr<stHeroAnswers> pAnswers = m_pWeaponAnswers;
    pNet->PACKET_COMPLETE_CB.Add([pAnswers](ePacketMessageType eType, ePacketResult eResult, const json::NodePtr&) {
      if (eType != ePacketMessageType::WEAPON_LEVELUP) return;
      pAnswers->m_bAnswered = true;
      pAnswers->m_eResult = eResult;
    });
  }
  // The hero visit waits for the screen and reads it first.
  engine::GameObject* pScreen = ShownUI(eUIType::Pf_Ui_Equipment);
  auto* pMain = pScreen ? pScreen->GetComponent<UI_Equipment_Main>() : nullptr;
  // False hands the turn on to VisitHeroes, which waits for the same screen and gives the visit up
  // if it does not come. Answering true here would keep it from doing so.
  if (!pMain || !HasRead(pScreen)) return false;
  engine::GameObject* pPageObject = ui::FindInChildren(*pScreen, "Pages/Page_Weapon");
  auto* pPage = pPageObject ? pPageObject->GetComponent<UI_Equipment_Page_Weapon>() : nullptr;
  UI_Equipment_WeaponPopup* pPopup = pPage ? pPage->m_WeaponPopup.Get() : nullptr;
  if (pPopup && pPopup->GetGameObject()->ActiveInHierarchy() && pPopup->ITEM_INSTANCE_DATA()) {
    m_pWeaponOpening = nullptr;
    engine::GameObject* pView = pPopup->GetGameObject();
    const ItemInstanceData* pWeapon = pPopup->ITEM_INSTANCE_DATA();
    const ui::Toggle* pMultiple = pPopup->m_MultipleToggle.Get();
    // The switch for several levels at once is turned off first, so one press stands for one level
    // and the report fits it.
    if (pMultiple && pMultiple->IsOn()) {
      PressIn(pView, UI_Equipment_WeaponPopup::kMultipleToggle);
      return true;
    }
    engine::GameObject* pButton = ui::FindInChildren(*pView, UI_Equipment_WeaponPopup::kLevelUpButton);
    const auto* pSelectable = pButton ? pButton->GetComponent<ui::Button>() : nullptr;
    if (pSelectable && pSelectable->Interactable() && pButton->ActiveInHierarchy()) {
      m_pWeaponAnswers->m_bAnswered = false;
      // Taken before the click, for the report is written after the answer.
      const std::string strWeapon = pWeapon->TEMPLATE_KEY();
      if (ui::EventSystem::Click(*pButton)) {
        // The local game server answers within the press.
        stWeaponPress press;
        press.m_strWeapon = strWeapon;
        press.m_nLevel = pWeapon->ITEM_LEVEL();
        press.m_eResult = m_pWeaponAnswers->m_bAnswered ? m_pWeaponAnswers->m_eResult : ePacketResult::UNSERVED_REQUEST;
        m_listWeaponPress.push_back(press);
        Report("weapon " + press.m_strWeapon + " levelled: level " + std::to_string(press.m_nLevel) + ", " +
               GetPacketResultName(press.m_eResult));
        // A refused press leaves the button as it was: pressing again would be refused again.
        if (!IsPacketSuccess(press.m_eResult)) PressIn(pView, UI_Equipment_WeaponPopup::kCloseButton);
        return true;
      }
    }
    // Reached when the button is off or did not take the click: nothing more can be done for this
    // weapon now, and the popup is closed.
    PressIn(pView, UI_Equipment_WeaponPopup::kCloseButton);
    return true;
  }
  // A newly selected hero's preview rebuilds the page when it is made, which closes a popup
  // opened before: the weapon is opened again, a few times at most.
  if (pPage && m_pWeaponOpening && m_nWeaponOpenTries < kWeaponOpenTries) {
    ++m_nWeaponOpenTries;
    if (!pPage->GetGameObject()->ActiveInHierarchy()) PressIn(pScreen, "Tabs/Btn_Tab_3");
    // The weapon is recognised by its record and not by its place in the grid, as a rebuilt page
    // may put it in another cell. Three things end this: the popup opens, the tries run out, or
    // the page is gone.
    for (const auto& hWeaponCell : pPage->CELLS()) {
      UI_Equipment_WeaponGridItem* pWeaponCell = hWeaponCell.Get();
      if (pWeaponCell && pWeaponCell->ITEM_INSTANCE_DATA() == m_pWeaponOpening) {
        ui::EventSystem::Click(*pWeaponCell->GetGameObject());
        break;
      }
    }
    return true;
  }
  m_pWeaponOpening = nullptr;
  const ItemInstanceManager* pItems = SelfManager<ItemInstanceManager>();
  while (pPage && pItems && m_nWeaponCell < pMain->m_arrCharGridItem.size()) {
    UI_Equipment_CharGridItem* pCell = pMain->m_arrCharGridItem[m_nWeaponCell].Get();
    const CharacterInstanceData* pRecord = pCell ? pCell->CHAR_INSTANCE_DATA() : nullptr;
    // The weapon is the one equipped in the storage the screen has selected. Heroes that are not
    // owned, are hidden or carry no weapon there have none, and are skipped.
    const ItemInstanceData* pWeapon = pRecord && !pRecord->IS_DUMMY() && pCell->GetGameObject()->ActiveInHierarchy()
                                          ? pItems->GetEquipWeapon(pRecord->UNIQUE_ID(), pMain->SELECT_STORAGE_TYPE())
                                          : nullptr;
    const eHeroSelect eSelect = pWeapon ? SelectHeroCell(*pMain, *pCell, m_nWeaponSelectTries) : eHeroSelect::GaveUp;
    if (eSelect == eHeroSelect::Trying) return true;
    ++m_nWeaponCell;
    if (eSelect == eHeroSelect::GaveUp) continue;
    // Names the weapon to open. The opening itself happens in the branch above, from the next turn
    // on, with a fresh count of tries.
    m_pWeaponOpening = pWeapon;
    m_nWeaponOpenTries = 0;
    return true;
  }
  // Back on the hero tab for the heroes' own presses.
  PressIn(pScreen, "Tabs/Btn_Tab_0");
  // This weapon round is finished for the current hero visit. The next visit raises m_nHeroVisits
  // and the round starts again at the first cell.
  m_nWeaponVisit = m_nHeroVisits;
  m_nWeaponCell = 0;
  return true;
}

// Within a hero visit, gives each owned hero one skill upgrade and then works through its soul
// stones as far as they go. It presses once per turn and remembers the hero, whether the skill had
// its turn, and the stone in members.
bool HeadlessPlayer::GrowSkillsAndSouls() {
  if (!m_bHeroVisiting || m_nSkillSoulVisit == m_nHeroVisits || !ClientNetworkManager::HasInstance()) return false;
  ClientNetworkManager* pNet = ClientNetworkManager::Instance();
  if (m_pSkillSoulListening != pNet) {
    m_pSkillSoulListening = pNet;
    std::shared_ptr<stSkillSoulAnswer> pAnswer = m_pSkillSoulAnswer;
    pNet->PACKET_COMPLETE_CB.Add([pAnswer](ePacketMessageType eType, ePacketResult eResult, const json::NodePtr&) {
      if (eType != ePacketMessageType::SKILL_LEVEL_UP && eType != ePacketMessageType::SOUL_STONE_LEVELUP) return;
      pAnswer->m_bAnswered = true;
      pAnswer->m_eResult = eResult;
    });
  }
  engine::GameObject* pScreen = ShownUI(eUIType::Pf_Ui_Equipment);
  auto* pMain = pScreen ? pScreen->GetComponent<UI_Equipment_Main>() : nullptr;
  // The hero visit waits for the screen, or gives it up.
  if (!pMain || !HasRead(pScreen)) return false;
  while (m_nSkillSoulCell < pMain->m_arrCharGridItem.size()) {
    UI_Equipment_CharGridItem* pCell = pMain->m_arrCharGridItem[m_nSkillSoulCell].Get();
    const CharacterInstanceData* pRecord = pCell ? pCell->CHAR_INSTANCE_DATA() : nullptr;
    if (pRecord && !pRecord->IS_DUMMY() && pCell->GetGameObject()->ActiveInHierarchy()) {
      const eHeroSelect eSelect = SelectHeroCell(*pMain, *pCell, m_nSkillSoulSelectTries);
      if (eSelect == eHeroSelect::Trying) return true;
      if (eSelect == eHeroSelect::Selected) {
        // The mark is set before the attempt, so the skill is tried once per hero even when no
        // skill could be upgraded. Later turns on the same hero go straight to the soul stones.
        if (!m_bSkillPressed) {
          m_bSkillPressed = true;
          if (_PressSkill(*pScreen, *pRecord)) return true;
        }
        // True keeps the loop on this hero for the next turn. False means that no stone is left to
        // press, and the next hero follows.
        if (_PressSoulStone(*pScreen, *pRecord)) return true;
      }
    }
    // The next hero starts with its skill not yet tried and at its first stone.
    ++m_nSkillSoulCell;
    m_bSkillPressed = false;
    m_nSoulStone = 0;
  }
  // Back on the hero tab, where VisitHeroes finds its buttons. The result is false, so the
  // following steps may still use this turn.
  PressIn(pScreen, "Tabs/Btn_Tab_0");
  m_nSkillSoulVisit = m_nHeroVisits;
  m_nSkillSoulCell = 0;
  return false;
}

// Presses the first skill of the selected hero that can be upgraded and reports the level reached.
// False means that nothing was pressed, and the caller goes on to the soul stones in the same
// turn.
bool HeadlessPlayer::_PressSkill(engine::GameObject& screen, const CharacterInstanceData& hero) {
  PressIn(&screen, "Tabs/Btn_Tab_1");
  engine::GameObject* pPage = ui::FindInChildren(screen, "Pages/Page_Skill");
  const auto* pSkills = pPage ? pPage->GetComponent<UI_Equipment_Page_Skill>() : nullptr;
  if (!pSkills || !pPage->ActiveInHierarchy()) return false;
  for (const auto& hCell : pSkills->CELLS()) {
    UI_Equipment_SkillGridItem* pCell = hCell.Get();
    ui::Button* pButton = pCell ? pCell->m_SkillUpgradeButton.Get() : nullptr;
    if (!pButton || !pButton->Interactable() || !pButton->GetGameObject()->ActiveInHierarchy()) continue;
    // The key is taken before the click; the level is looked up with it in the records afterwards.
    const std::string strSkill = pCell->SKILL_DATA() ? pCell->SKILL_DATA()->KEY() : std::string();
    m_pSkillSoulAnswer->m_bAnswered = false;
    if (!ui::EventSystem::Click(*pButton->GetGameObject())) continue;
    const SkillInstanceManager* pRecords = SelfManager<SkillInstanceManager>();
    const SkillInstanceData* pSkill = pRecords ? pRecords->GetSkill(hero.UNIQUE_ID(), strSkill) : nullptr;
    const ePacketResult eResult =
        m_pSkillSoulAnswer->m_bAnswered ? m_pSkillSoulAnswer->m_eResult : ePacketResult::UNSERVED_REQUEST;
    m_listSkillSoulPress.push_back("skill " + strSkill + " of " + hero.TEMPLATE_KEY() + " upgraded: level " +
                                   std::to_string(pSkill ? pSkill->SKILL_LEVEL() : 0) + ", " +
                                   std::string(GetPacketResultName(eResult)));
    Report(m_listSkillSoulPress.back());
    return true;
  }
  return false;
}

// Presses the next soul stone that can be opened or enhanced. A success leaves m_nSoulStone where
// it is, so the same stone is pressed again next turn until its button goes off or a step is
// refused; then the following one is looked at.
bool HeadlessPlayer::_PressSoulStone(engine::GameObject& screen, const CharacterInstanceData& hero) {
  PressIn(&screen, "Tabs/Btn_Tab_2");
  engine::GameObject* pPage = ui::FindInChildren(screen, "Pages/Page_SoulStone");
  auto* pSouls = pPage ? pPage->GetComponent<UI_Equipment_Page_SoulStone>() : nullptr;
  UI_Equipment_SoulStone_DetailHandler* pDetail = pSouls ? pSouls->m_DetailHandler.Get() : nullptr;
  if (!pDetail || !pPage->ActiveInHierarchy()) return false;
  for (; m_nSoulStone < pSouls->m_arrGridItem.size(); ++m_nSoulStone) {
    UI_Equipment_SoulStoneGridItem* pCell = pSouls->m_arrGridItem[m_nSoulStone].Get();
    // Cells that still belong to another hero, have no stone or are locked are passed over.
    if (!pCell || pCell->CHAR_INSTANCE_DATA() != pSouls->CHAR_INSTANCE_DATA() || !pCell->ITEM_TEMPLATE_DATA() ||
        pCell->STATUS() == eSoulStoneStatus::LOCK) {
      continue;
    }
    // The stone's detail panel, from its cell.
    if (!pDetail->GetGameObject()->ActiveSelf() || pDetail->ITEM_TEMPLATE_DATA() != pCell->ITEM_TEMPLATE_DATA())
      ui::EventSystem::Click(*pCell->GetGameObject());
    ui::Button* pButton = pDetail->m_EnhanceButton.Get();
    if (!pDetail->GetGameObject()->ActiveSelf() || !pButton || !pButton->Interactable()) continue;
    // Read before the click, as an opened stone no longer has this status and the line could not
    // tell opening from enhancing.
    const bool bOpening = pCell->STATUS() == eSoulStoneStatus::OPEN_POSSIBLE;
    m_pSkillSoulAnswer->m_bAnswered = false;
    if (!ui::EventSystem::Click(*pButton->GetGameObject())) continue;
    const stSoulStoneState state = stSoulStoneState::Of(pCell->ITEM_TEMPLATE_DATA());
    const ePacketResult eResult =
        m_pSkillSoulAnswer->m_bAnswered ? m_pSkillSoulAnswer->m_eResult : ePacketResult::UNSERVED_REQUEST;
    m_listSkillSoulPress.push_back("soul stone " + pCell->ITEM_TEMPLATE_DATA()->KEY() + " of " + hero.TEMPLATE_KEY() +
                                   (bOpening ? " opened" : " enhanced") + ": +" + std::to_string(state.ENHANCE) +
                                   ", rank " + std::to_string(state.RANK) + ", " +
                                   std::string(GetPacketResultName(eResult)));
    Report(m_listSkillSoulPress.back());
    // A refused step leaves the button as it was: the next stone's turn.
    if (eResult != ePacketResult::SUCCESS) ++m_nSoulStone;
    return true;
  }
  return false;
}

// Within a hero visit, buys heroes that are not owned from their panel, except those priced in the
// premium currency. A purchase has a confirmation box that Step answers, so it stretches over
// several turns; m_strBuyHeroKey names the hero while one is open.
bool HeadlessPlayer::BuyNotOwnedHeroes() {
  if (!m_bHeroVisiting || m_nBuyHeroVisit == m_nHeroVisits || !ClientNetworkManager::HasInstance()) return false;
  ClientNetworkManager* pNet = ClientNetworkManager::Instance();
  if (m_pBuyHeroListening != pNet) {
    m_pBuyHeroListening = pNet;
    std::shared_ptr<stHeroAnswers> pAnswers = m_pBuyHeroAnswers;
    pNet->PACKET_COMPLETE_CB.Add([pAnswers](ePacketMessageType eType, ePacketResult eResult, const json::NodePtr&) {
      if (eType != ePacketMessageType::CHARACTER_GET) return;
      pAnswers->m_bAnswered = true;
      pAnswers->m_eResult = eResult;
    });
  }
  engine::GameObject* pScreen = ShownUI(eUIType::Pf_Ui_Equipment);
  auto* pMain = pScreen ? pScreen->GetComponent<UI_Equipment_Main>() : nullptr;
  if (!pMain || !HasRead(pScreen)) return false;
  // While a key is set, the function either waits for the answer or ends this purchase; no other
  // hero is looked at meanwhile.
  if (!m_strBuyHeroKey.empty()) {
    // The confirmation is answered by the box step; the purchase is reported at its answer.
    if (!m_pBuyHeroAnswers->m_bAnswered && m_lFrame - m_lBuyHeroSince <= 20 * 30) return true;
    Report("hero " + m_strBuyHeroKey + " bought from its panel: " +
           (m_pBuyHeroAnswers->m_bAnswered ? GetPacketResultName(m_pBuyHeroAnswers->m_eResult)
                                           : std::string("no answer")));
    m_strBuyHeroKey.clear();
    // The position moves on after the report, so a refused purchase is not repeated within this
    // visit.
    ++m_nBuyHeroCell;
    return true;
  }
  while (m_nBuyHeroCell < pMain->m_arrCharGridItem.size()) {
    UI_Equipment_CharGridItem* pCell = pMain->m_arrCharGridItem[m_nBuyHeroCell].Get();
    const CharacterInstanceData* pRecord = pCell ? pCell->CHAR_INSTANCE_DATA() : nullptr;
    // A hero priced in the premium currency is the stage offer's, which its own step takes.
    const ContentsConditionData* pOffer =
        pRecord && ContentsConditionManager::HasInstance()
            ? ContentsConditionManager::Instance()->ContentsCharacterGetData(pRecord->TEMPLATE_KEY())
            : nullptr;
    const bool bNotOwned = pRecord && pRecord->IS_DUMMY() && pCell->GetGameObject()->ActiveInHierarchy() && pOffer &&
                           pOffer->PURCHASE_ITEM_TKEY() != "CASH";
    const eHeroSelect eSelect = bNotOwned ? SelectHeroCell(*pMain, *pCell, m_nBuyHeroSelectTries) : eHeroSelect::GaveUp;
    if (eSelect == eHeroSelect::Trying) return true;
    // The panel for heroes not owned is on the screen at one place and shows the selected hero, so
    // its button counts only when the selection succeeded.
    auto* pPanel = dynamic_cast<UI_Equipment_NotHaveCharacter*>(pMain->m_NotHaveView.Get());
    ui::Button* pBuy = pPanel && eSelect == eHeroSelect::Selected ? pPanel->m_PurchaseButton.Get() : nullptr;
    if (pBuy && pBuy->Interactable() && pBuy->GetGameObject()->ActiveInHierarchy()) {
      // Key, mark and frame are set before the click, because an answer could arrive within it. If
      // the click is not taken, the key is cleared again, as no purchase is open then.
      m_strBuyHeroKey = pRecord->TEMPLATE_KEY();
      m_pBuyHeroAnswers->m_bAnswered = false;
      m_lBuyHeroSince = m_lFrame;
      if (ui::EventSystem::Click(*pBuy->GetGameObject())) return true;
      m_strBuyHeroKey.clear();
    }
    ++m_nBuyHeroCell;
  }
  m_nBuyHeroVisit = m_nHeroVisits;
  m_nBuyHeroCell = 0;
  return false;
}

namespace {

// The hero's first costume it does not own that it may obtain now for nothing: its condition met,
// and either not limited or on sale.
const CostumeTemplateData* FreeCostumeOf(const CharacterInstanceData& hero) {
  const UserData* pSelf = SelfUser();
  const ItemInstanceManager* pItems = SelfManager<ItemInstanceManager>();
  if (!pSelf || !pItems) return nullptr;
  for (const CostumeTemplateData* pCostume :
       CostumeTemplateManager::Instance()->GetCharacterCostume(hero.TEMPLATE_KEY(), *pSelf)) {
    // A costume of the normal kind can be obtained at any time; the other kinds must be available
    // at present. Owned costumes and those whose condition is not met are passed over.
    const bool bObtainable =
        pCostume->COSTUME_TYPE() == eCostumeType::NORMAL || CostumeTemplateManager::IsAvailableCostume(*pCostume);
    if (bObtainable && !pItems->GetItem(std::string_view(pCostume->KEY())) &&
        CostumeTemplateManager::IsConditionComplete(*pCostume, *pSelf))
      return pCostume;
  }
  return nullptr;
}

}  // namespace

// Within a hero visit, obtains the free costumes of each owned hero and puts on the one just
// obtained. The two presses fall on different turns, linked by m_strCostumeToWear.
bool HeadlessPlayer::WearCostumes() {
  if (!m_bHeroVisiting || m_nCostumeVisit == m_nHeroVisits || !ClientNetworkManager::HasInstance()) return false;
  ClientNetworkManager* pNet = ClientNetworkManager::Instance();
  if (m_pCostumeListening != pNet) {
    m_pCostumeListening = pNet;
    std::shared_ptr<stSkillSoulAnswer> pAnswer = m_pCostumeAnswer;
    pNet->PACKET_COMPLETE_CB.Add([pAnswer](ePacketMessageType eType, ePacketResult eResult, const json::NodePtr&) {
      if (eType != ePacketMessageType::COSTUME_BUY && eType != ePacketMessageType::WEAPON_EQUIP) return;
      pAnswer->m_bAnswered = true;
      pAnswer->m_eResult = eResult;
    });
  }
  engine::GameObject* pScreen = ShownUI(eUIType::Pf_Ui_Equipment);
  auto* pMain = pScreen ? pScreen->GetComponent<UI_Equipment_Main>() : nullptr;
  if (!pMain || !HasRead(pScreen)) return false;
  const ItemInstanceManager* pItems = SelfManager<ItemInstanceManager>();
  // Each hero gets a few presses at most: a costume that cannot be obtained or worn is left.
  constexpr int kCostumePressesPerHero = 6;
  while (pItems && m_nCostumeCell < pMain->m_arrCharGridItem.size()) {
    UI_Equipment_CharGridItem* pCell = pMain->m_arrCharGridItem[m_nCostumeCell].Get();
    const CharacterInstanceData* pRecord = pCell ? pCell->CHAR_INSTANCE_DATA() : nullptr;
    const bool bOwned = pRecord && !pRecord->IS_DUMMY() && pCell->GetGameObject()->ActiveInHierarchy();
    const CostumeTemplateData* pFree = bOwned ? FreeCostumeOf(*pRecord) : nullptr;
    // The costume this hero obtained just now, not yet worn.
    const ItemInstanceData* pObtained =
        bOwned && !m_strCostumeToWear.empty() ? pItems->GetItem(std::string_view(m_strCostumeToWear)) : nullptr;
    // Worn costumes are compared with the record in the costume storage, so a costume that the
    // hero has on already is not pressed again.
    const bool bToWear =
        pObtained && pItems->GetEquipWeapon(pRecord->UNIQUE_ID(), eItemStorageType::COSTUME) != pObtained;
    // Nothing to obtain or wear, or the six presses used up, counts as GaveUp, and the next hero
    // follows within the same turn.
    const eHeroSelect eSelect = (pFree || bToWear) && m_nCostumePresses < kCostumePressesPerHero
                                    ? SelectHeroCell(*pMain, *pCell, m_nCostumeSelectTries)
                                    : eHeroSelect::GaveUp;
    if (eSelect == eHeroSelect::Trying) return true;
    if (eSelect == eHeroSelect::GaveUp) {
      ++m_nCostumeCell;
      m_nCostumePresses = 0;
      m_strCostumeToWear.clear();
      continue;
    }
    // Counted before the costume tab is opened, so opening the tab uses up one of the hero's
    // presses as well.
    ++m_nCostumePresses;
    engine::GameObject* pPageObject = ui::FindInChildren(*pScreen, "Pages/Page_Costume");
    auto* pPage = pPageObject ? pPageObject->GetComponent<UI_Equipment_Page_Costume>() : nullptr;
    if (!pPage || !pPageObject->ActiveInHierarchy()) {
      PressIn(pScreen, "Tabs/Btn_Tab_4");
      return true;
    }
    // Wearing comes before obtaining the next one, so a costume is tried on before another takes
    // its place in m_strCostumeToWear.
    const std::string strKey = bToWear ? pObtained->TEMPLATE_KEY() : pFree->KEY();
    for (const auto& hCostume : pPage->CELLS()) {
      UI_Equipment_CostumeGridItem* pCostume = hCostume.Get();
      if (!pCostume || !pCostume->COSTUME_TEMPLATE() || pCostume->COSTUME_TEMPLATE()->KEY() != strKey) continue;
      ui::Button* pButton = bToWear ? pCostume->m_EquipButton.Get() : pCostume->m_ObtainButton.Get();
      if (!pButton || !pButton->Interactable() || !pButton->GetGameObject()->ActiveInHierarchy()) break;
      m_pCostumeAnswer->m_bAnswered = false;
      if (!ui::EventSystem::Click(*pButton->GetGameObject())) break;
      // The local game server answers within the press.
      const ePacketResult eResult =
          m_pCostumeAnswer->m_bAnswered ? m_pCostumeAnswer->m_eResult : ePacketResult::UNSERVED_REQUEST;
      m_listCostumePress.push_back("costume " + strKey + (bToWear ? " worn by " : " obtained for ") +
                                   pRecord->TEMPLATE_KEY() + ": " + std::string(GetPacketResultName(eResult)));
      Report(m_listCostumePress.back());
      // Remembered after a successful purchase alone. After wearing, or after a refusal, the text
      // is emptied, which leaves the next free costume, if there is one, as the work for this
      // hero.
      m_strCostumeToWear = !bToWear && eResult == ePacketResult::SUCCESS ? strKey : std::string();
      return true;
    }
    // The cell or its button is not there: this hero's costumes are left.
    ++m_nCostumeCell;
    m_nCostumePresses = 0;
    m_strCostumeToWear.clear();
    return true;
  }
  // The hero tab is brought back to the front and the state is cleared for the next visit.
  PressIn(pScreen, "Tabs/Btn_Tab_0");
  m_nCostumeVisit = m_nHeroVisits;
  m_nCostumeCell = 0;
  m_nCostumePresses = 0;
  m_strCostumeToWear.clear();
  return false;
}

namespace {

double HeldPetItem(const std::string& strKey) {
  const auto* pItems = SelfManager<ItemInstanceManager>();
  // An empty key, as a slot without an incubator has, counts as nothing held and is not looked up.
  return pItems && !strKey.empty() ? pItems->GetItemCount(strKey) : 0;
}

// The first held egg an incubator of that kind takes; null when none is held.
const PetEggInfo* HeldEggFor(ePetType eType) {
  for (const auto& egg : PetTemplateManager::Instance()->DIC_EGG_INFO()) {
    if (egg.second->PET_TYPE() == eType && HeldPetItem(egg.second->ITEM_TKEY()) >= 1) return egg.second.get();
  }
  return nullptr;
}

// The first held incubator for which an egg is held too; null when there is none.
const PetIncubatorInfo* HeldIncubatorWithEgg() {
  for (const auto& incubator : PetTemplateManager::Instance()->DIC_INCUBATOR_INFO()) {
    if (HeldPetItem(incubator.second->ITEM_TKEY()) >= 1 && HeldEggFor(incubator.second->PET_TYPE()))
      return incubator.second.get();
  }
  return nullptr;
}

// The incubator the slot shows as chosen: its key while one is held.
const PetIncubatorInfo* ChosenIncubator(const PetIncubatorInstanceData& slot) {
  return HeldPetItem(slot.INCUBATOR_TKEY()) >= 1 ? slot.INCUBATOR_INFO() : nullptr;
}

// A slot's egg to collect, or what is held to put in it.
bool PetSlotHasWork(const PetIncubatorInstanceData& slot) {
  // A finished egg is work, a running one is not. In a slot that is free, a chosen incubator needs
  // an egg of its kind; without one, an incubator and a matching egg must both be held. An
  // incubator for which there is no egg is therefore not put in.
  if (slot.IsComplete()) return true;
  if (slot.IsRunning()) return false;
  const PetIncubatorInfo* pChosen = ChosenIncubator(slot);
  return pChosen ? HeldEggFor(pChosen->PET_TYPE()) != nullptr : HeldIncubatorWithEgg() != nullptr;
}

// The pets the player owns, in table order.
std::vector<std::string> OwnedPets() {
  // Used twice around a collected egg: the list from before and the list from after show which
  // pets are new.
  std::vector<std::string> listOwned;
  for (const auto& pet : PetTemplateManager::Instance()->DIC_PET_ITEM_INFO()) {
    if (pet_screen::FindPet(pet.second.PET_CHAR_TKEY)) listOwned.push_back(pet.second.PET_CHAR_TKEY);
  }
  return listOwned;
}

bool PetButtonOn(engine::GameObject& root, const char* szPath) {
  const auto* pButton = ui::FindWidget<ui::Button>(root, szPath);
  return pButton && pButton->Interactable() && pButton->GetGameObject()->ActiveInHierarchy();
}

}  // namespace

// Makes two kinds of visit: one to the incubators when a slot has work, and one to the pet screen
// after it when a pet was hatched or the first look is over. m_ePetVisit says which is open and
// which helper gets the turn. The first look at the incubators takes place even without work.
bool HeadlessPlayer::FollowPets() {
  if (!ClientNetworkManager::HasInstance()) return false;
  ClientNetworkManager* pNet = ClientNetworkManager::Instance();
  if (m_pPetListening != pNet) {
    m_pPetListening = pNet;
    std::shared_ptr<stPetAnswer> pAnswer = m_pPetAnswer;
    pNet->PACKET_COMPLETE_CB.Add([pAnswer](ePacketMessageType eType, ePacketResult eResult, const json::NodePtr&) {
      // Just the kind of packet that _PressPet announced is taken as the answer, so traffic from
      // other activities does not end the wait.
      if (eType != pAnswer->m_eWaited) return;
      pAnswer->m_bAnswered = true;
      pAnswer->m_eResult = eResult;
    });
  }
  // m_lPetSince is renewed at each press and answer, so the limit measures a standstill and not
  // the length of the visit.
  if (m_ePetVisit != ePetVisit::NONE && m_lFrame - m_lPetSince > kPetPatienceFrames) {
    // Left by their exits, the topmost first, so the stage comes back as it does for a player.
    const std::pair<eUIType, const char*> arrExit[] = {
        {eUIType::Pf_Ui_Pet_Inventory_Egg_Detail_Popup, UI_Pet_Inventory_DetailBase::kExitButton},
        {eUIType::Pf_Ui_Pet_Inventory_Incubator_Detail_Popup, UI_Pet_Inventory_DetailBase::kExitButton},
        {eUIType::Pf_Ui_Pet_Inventory, UI_Pet_Inventory_Main::kExitButton},
        {eUIType::Pf_Ui_Pet_Incubator, UI_Pet_Incubator_Main::kExitButton},
        {eUIType::Pf_Ui_Pet, UI_Pet_Character_Main::kExitButton}};
    for (const auto& [eType, szExit] : arrExit) PressIn(ShownUI(eType), szExit);
    // The open press is dropped with the visit; otherwise the next one would begin by waiting for
    // an answer that did not come.
    m_strPetPending.clear();
    _EndPetVisit("pet visit given up: no screen or answer came");
    return true;
  }
  if (m_ePetVisit == ePetVisit::INCUBATORS) return _FollowIncubators();
  if (m_ePetVisit == ePetVisit::PETS) return _FollowPetScreen();
  UI_Stage_EventHandler* pStage = UI_Stage_EventHandler::Instance();
  if (!pStage || UIManager::Instance()->GetStackPopupCount() > 0) return false;
  if (m_bPetScreenDue) {
    if (!PressIn(pStage->SelfObject(), "BottomMenu/Btn_Pet")) return false;
    // The wish is taken back when the screen's button was pressed, so one hatched pet leads to one
    // visit.
    m_bPetScreenDue = false;
    m_ePetVisit = ePetVisit::PETS;
    m_lPetSince = m_lFrame;
    m_setPetAsked.clear();
    m_bPetEnhanceStopped = false;
    return true;
  }
  if (m_lFrame < m_lPetNext) return false;
  const auto* pSlots = SelfManager<PetIncubatorInstanceManager>();
  bool bWork = !m_bPetsLooked;
  for (const BaseInstanceData* pData : pSlots ? pSlots->GetInstanceDataList() : std::vector<BaseInstanceData*>()) {
    bWork = bWork || PetSlotHasWork(*static_cast<const PetIncubatorInstanceData*>(pData));
  }
  if (!bWork || !PressIn(pStage->SelfObject(), "Btn_Contents")) return false;
  // The menu is made at once; its incubator button is pressed in the same step, before the other
  // steps' menu visits can take the menu for theirs.
  engine::GameObject* pMenu = ShownUI(eUIType::Pf_Ui_Stage_Contents);
  // The visit counts as begun before the button is pressed, so that a menu without the button can
  // be ended through _EndPetVisit, which also sets the date of the next visit.
  m_ePetVisit = ePetVisit::INCUBATORS;
  m_lPetSince = m_lFrame;
  m_setPetAsked.clear();
  if (!PressIn(pMenu, "Grid_Buttons/Btn_PetIncubator")) {
    PressIn(pMenu, "Btn_Exit");
    _EndPetVisit("incubators: the quick menu has no incubator button");
  }
  return true;
}

// Presses a button whose answer is to be reported. What is expected is written down first: the
// packet kind, the cleared mark and the line's beginning, all of which an answer that comes within
// the press needs. A press that is not taken removes the line again.
void HeadlessPlayer::_PressPet(engine::GameObject* pObject, const char* szPath, const std::string& strLine,
                               ePacketMessageType eType) {
  m_pPetAnswer->m_eWaited = eType;
  m_pPetAnswer->m_bAnswered = false;
  m_strPetPending = strLine;
  m_lPetSince = m_lFrame;
  if (!PressIn(pObject, szPath)) {
    m_strPetPending.clear();
    return;
  }
  // The local game server mostly answers within the press: its line comes before the popups the
  // answer opens.
  _ReportPetAnswer();
}

// True means that no answer is outstanding, either because none was expected or because it was
// reported just now. False tells the helpers to wait; they do nothing else until then.
bool HeadlessPlayer::_ReportPetAnswer() {
  if (m_strPetPending.empty()) return true;
  if (!m_pPetAnswer->m_bAnswered) return false;
  const ePacketResult eResult = m_pPetAnswer->m_eResult;
  std::string strLine = m_strPetPending + ": " + GetPacketResultName(eResult);
  const auto* pSlots = SelfManager<PetIncubatorInstanceManager>();
  const PetIncubatorInstanceData* pSlot = pSlots ? pSlots->GetInstanceData(std::string_view(m_strPetSlot)) : nullptr;
  switch (m_pPetAnswer->m_eWaited) {
    case ePacketMessageType::PET_EGG_SELECT:
      if (pSlot && pSlot->IsRunning())
        strLine += ", " + NumberText(pet_incubator_screen::RestStages(*pSlot)) + " stages to go";
      break;
    case ePacketMessageType::PET_INCUBATOR_END: {
      std::string strNew;
      // Compares the pets owned now with the list taken before collecting. Pets that were grown
      // rather than hatched are not in the difference, so the line may say "none".
      for (const std::string& strPet : OwnedPets()) {
        if (std::find(m_listPetsBefore.begin(), m_listPetsBefore.end(), strPet) == m_listPetsBefore.end())
          strNew += " " + strPet;
      }
      strLine += ", new pets:" + (strNew.empty() ? std::string(" none") : strNew);
      // The new pet, or a pet grown by the rewards, is looked at on the pet screen.
      if (IsPacketSuccess(eResult)) m_bPetScreenDue = true;
      break;
    }
    case ePacketMessageType::DEATH_ENHANCE_AND_RANKUP:
      // A refusal ends the enhancing for this visit. Without the mark the still enabled button
      // would be pressed again at each turn.
      if (!IsPacketSuccess(eResult)) m_bPetEnhanceStopped = true;
      break;
    default:
      break;
  }
  m_strPetPending.clear();
  m_lPetSince = m_lFrame;
  m_listPetPress.push_back(strLine);
  Report(strLine);
  return true;
}

void HeadlessPlayer::_EndPetVisit(const std::string& strLine) {
  // The mark for the first look is set when an incubator visit ends, also when it ends by its
  // limit, so the unconditional first look happens once.
  if (m_ePetVisit == ePetVisit::INCUBATORS && !m_bPetsLooked) {
    m_bPetsLooked = true;
    // Once a run the pet screen follows the first look at the incubators.
    m_bPetScreenDue = true;
  }
  m_ePetVisit = ePetVisit::NONE;
  m_lPetNext = m_lFrame + kPetVisitFrames;
  Report(strLine);
}

// Works through the incubator slots: open a free one, choose an incubator, choose an egg, collect
// a finished pet. The popups are looked for before the screens beneath them. m_setPetAsked holds
// what was tried in this visit, one entry per slot and action, which keeps a refused action from
// being repeated.
bool HeadlessPlayer::_FollowIncubators() {
  if (!_ReportPetAnswer()) return true;
  const auto* pSlots = SelfManager<PetIncubatorInstanceManager>();
  const PetIncubatorInstanceData* pSlot = pSlots ? pSlots->GetInstanceData(std::string_view(m_strPetSlot)) : nullptr;
  if (engine::GameObject* pPopup = ShownUI(eUIType::Pf_Ui_Pet_Inventory_Egg_Detail_Popup)) {
    if (!HasRead(pPopup)) return true;
    const auto* pEgg = pPopup->GetComponent<UI_Pet_Inventory_EggDetail_Popup>();
    const std::string strEgg = pEgg && pEgg->EGG_ITEM_TEMPLATE ? pEgg->EGG_ITEM_TEMPLATE->KEY() : std::string("?");
    using P = UI_Pet_Inventory_EggDetail_Popup;
    // The ad is watched once; when it fails the egg goes in as it is.
    if (PetButtonOn(*pPopup, P::kAdsButton) && m_setPetAsked.insert(m_strPetSlot + " ad").second) {
      _PressPet(pPopup, P::kAdsButton, "egg " + strEgg + " put in " + m_strPetSlot + " after the ad",
                ePacketMessageType::PET_EGG_SELECT);
    } else if (PetButtonOn(*pPopup, P::kSelectButton) && m_setPetAsked.insert(m_strPetSlot + " select").second) {
      _PressPet(pPopup, P::kSelectButton, "egg " + strEgg + " put in " + m_strPetSlot,
                ePacketMessageType::PET_EGG_SELECT);
    } else {
      PressIn(pPopup, P::kExitButton);
    }
    return true;
  }
  if (engine::GameObject* pPopup = ShownUI(eUIType::Pf_Ui_Pet_Inventory_Incubator_Detail_Popup)) {
    if (!HasRead(pPopup)) return true;
    const auto* pDetail = pPopup->GetComponent<UI_Pet_Inventory_IncubatorDetail_Popup>();
    const std::string strIncubator =
        pDetail && pDetail->INCUBATOR_ITEM_TEMPLATE ? pDetail->INCUBATOR_ITEM_TEMPLATE->KEY() : std::string("?");
    using P = UI_Pet_Inventory_IncubatorDetail_Popup;
    // An incubator is confirmed once per slot. If its button is off or it was tried before, the
    // popup is left and the inventory shows again.
    if (PetButtonOn(*pPopup, P::kSelectButton) && m_setPetAsked.insert(m_strPetSlot + " incubator select").second) {
      _PressPet(pPopup, P::kSelectButton, "incubator " + strIncubator + " put in " + m_strPetSlot,
                ePacketMessageType::PET_INCUBATOR_SELECT);
    } else {
      PressIn(pPopup, P::kExitButton);
    }
    return true;
  }
  if (engine::GameObject* pScreen = ShownUI(eUIType::Pf_Ui_Pet_Inventory)) {
    if (!HasRead(pScreen)) return true;
    const auto* pInventory = pScreen->GetComponent<UI_Pet_Inventory_Main>();
    // The incubator the slot takes, or the egg its incubator takes.
    std::string strWanted;
    // The inventory is the same screen for two purposes, and its mode tells which: choosing an
    // incubator for the slot, or an egg for the incubator already there. In other modes nothing is
    // wanted and the screen is closed.
    if (pInventory && pSlot && pInventory->MODE() == ePetInventoryMode::INCUBATOR_SELECT) {
      if (const PetIncubatorInfo* pIncubator = HeldIncubatorWithEgg()) strWanted = pIncubator->ITEM_TKEY();
    } else if (pInventory && pSlot && pInventory->MODE() == ePetInventoryMode::EGG_SELECT && ChosenIncubator(*pSlot)) {
      if (const PetEggInfo* pEgg = HeldEggFor(ChosenIncubator(*pSlot)->PET_TYPE())) strWanted = pEgg->ITEM_TKEY();
    }
    for (const auto& hEntry :
         pInventory ? pInventory->LIST_GRID_ITEM() : std::vector<engine::Handle<UI_Pet_Inventory_GridItem>>()) {
      UI_Pet_Inventory_GridItem* pEntry = hEntry.Get();
      // The set is asked last, so an entry is marked as tried just when the wanted item was found.
      if (!pEntry || strWanted.empty() || pEntry->ITEM_TKEY != strWanted ||
          !m_setPetAsked.insert(m_strPetSlot + " entry " + strWanted).second)
        continue;
      m_lPetSince = m_lFrame;
      if (ui::EventSystem::Click(*pEntry->GetGameObject())) return true;
    }
    PressIn(pScreen, UI_Pet_Inventory_Main::kExitButton);
    return true;
  }
  engine::GameObject* pScreen = ShownUI(eUIType::Pf_Ui_Pet_Incubator);
  auto* pMain = pScreen ? pScreen->GetComponent<UI_Pet_Incubator_Main>() : nullptr;
  if (!pMain) return true;  // the screen is on its way, or the patience ends the visit
  if (!HasRead(pScreen)) return true;
  if (!m_setPetAsked.contains("opened")) {
    m_setPetAsked.insert("opened");
    Report("incubators opened");
  }
  for (const auto& hItem : pMain->m_arrSlotItem) {
    UI_Pet_Incubator_GridItem* pItem = hItem.Get();
    if (!pItem) continue;
    // The page a player reads is the one of the records now.
    pItem->Refresh();
    const std::string& strSlot = pItem->m_PetSlotTemplateKey;
    const PetIncubatorInstanceData* pRecord = pSlots ? pSlots->GetInstanceData(std::string_view(strSlot)) : nullptr;
    engine::GameObject* pObject = pItem->GetGameObject();
    const auto Ask = [&](const char* szStep) { return m_setPetAsked.insert(strSlot + " " + szStep).second; };
    // Kept in a member because the popups opened from here are handled in later turns, which need
    // to know the slot they belong to.
    m_strPetSlot = strSlot;
    switch (pItem->STATUS()) {
      case ePetIncubatorStatus::LOCK:
        // Only a free slot is opened: buying one costs premium currency.
        if (PetButtonOn(*pObject, UI_Pet_Incubator_GridItem::kFreeOpenButton) && Ask("open")) {
          _PressPet(pObject, UI_Pet_Incubator_GridItem::kFreeOpenButton, "incubator slot " + strSlot + " opened",
                    ePacketMessageType::PET_INCUBATOR_OPEN);
          return true;
        }
        break;
      case ePetIncubatorStatus::WAIT:
        if (HeldIncubatorWithEgg() && Ask("incubator")) {
          m_lPetSince = m_lFrame;
          PressIn(pObject, "Page_Wait/Btn_Incubator");
          return true;
        }
        break;
      case ePetIncubatorStatus::INCUBATOR_SELECTED:
        // With an incubator in place, PetSlotHasWork comes down to whether a fitting egg is held.
        // Without one the slot is left as it is.
        if (pRecord && PetSlotHasWork(*pRecord) && Ask("egg")) {
          m_lPetSince = m_lFrame;
          PressIn(pObject, "Page_Incubator/Btn_Egg");
          return true;
        }
        break;
      case ePetIncubatorStatus::SUCCESS:
        if (Ask("collect")) {
          // The list from before has to be taken ahead of the press, as the answer may add the new
          // pet within it.
          m_listPetsBefore = OwnedPets();
          _PressPet(pObject, "Page_Success/Btn_Collect", "incubator slot " + strSlot + " collected",
                    ePacketMessageType::PET_INCUBATOR_END);
          return true;
        }
        break;
      case ePetIncubatorStatus::EGG_SELECTED:
        break;
    }
  }
  // No slot gave anything to do, so the visit ends and the date for the next one is set.
  PressIn(pScreen, UI_Pet_Incubator_Main::kExitButton);
  _EndPetVisit("incubators closed");
  return true;
}

// On the pet screen, selects the first owned pet, equips it if that is offered and enhances it for
// as long as the button stays on and the answers are successes. One press is made per turn, and
// then the screen is closed.
bool HeadlessPlayer::_FollowPetScreen() {
  if (!_ReportPetAnswer()) return true;
  engine::GameObject* pScreen = ShownUI(eUIType::Pf_Ui_Pet);
  auto* pMain = pScreen ? pScreen->GetComponent<UI_Pet_Character_Main>() : nullptr;
  if (!pMain || !pMain->LEFT()) return true;  // the screen is on its way, or the patience ends the visit
  if (!HasRead(pScreen)) return true;
  // The first owned pet in the list, selected first unless it is.
  UI_Pet_Character_Left_GridItem* pFirst = nullptr;
  for (const auto& hItem : pMain->LEFT()->GRID_ITEMS()) {
    UI_Pet_Character_Left_GridItem* pItem = hItem.Get();
    if (pItem && pet_screen::FindPet(pItem->PET_ITEM_INFO().PET_CHAR_TKEY)) {
      pFirst = pItem;
      break;
    }
  }
  if (!pFirst) {
    PressIn(pScreen, UI_Pet_Character_Main::kExitButton);
    _EndPetVisit("pet screen closed: no pet owned");
    return true;
  }
  const std::string strPet = pFirst->PET_ITEM_INFO().PET_CHAR_TKEY;
  // The selection is tried once. If the pet is still not selected at the next turn, the set holds
  // the entry already and the visit ends.
  if (!pFirst->SELECTED()) {
    if (!m_setPetAsked.insert(strPet + " select").second ||
        !PressIn(pFirst->GetGameObject(), UI_Pet_Character_Left_GridItem::kSelectButton)) {
      PressIn(pScreen, UI_Pet_Character_Main::kExitButton);
      _EndPetVisit("pet screen closed: " + strPet + " could not be selected");
    }
    m_lPetSince = m_lFrame;
    return true;
  }
  engine::GameObject* pHave = ui::FindInChildren(
      *pScreen, std::string(UI_Pet_Character_Main::kRight) + "/" + UI_Pet_Character_Right_Handler::kHave);
  using H = UI_Pet_Character_Right_Have;
  // The storage type is a single bit, and its position gives the preset's number: 1 is preset 1, 2
  // is preset 2 and 4 is preset 3.
  const int nPreset = std::countr_zero(static_cast<uint32_t>(pMain->STORAGE_TYPE())) + 1;
  if (pHave && PetButtonOn(*pHave, H::kEquipButton) && m_setPetAsked.insert(strPet + " equip").second) {
    _PressPet(pHave, H::kEquipButton, "pet " + strPet + " equipped in preset " + std::to_string(nPreset),
              ePacketMessageType::PET_EQUIP);
    return true;
  }
  // No entry in the set here: enhancing may be repeated, and a refusal or a button that is off
  // brings it to an end.
  if (pHave && !m_bPetEnhanceStopped && PetButtonOn(*pHave, H::kEnhanceButton)) {
    // The level is read before the answer: the line names the step asked for.
    const CharacterInstanceData* pRecord = pet_screen::FindPet(strPet);
    const int32_t nEnhance = pet_screen::EnhanceOf(pRecord);
    _PressPet(pHave, H::kEnhanceButton, "pet " + strPet + " enhanced from +" + std::to_string(nEnhance),
              ePacketMessageType::DEATH_ENHANCE_AND_RANKUP);
    return true;
  }
  PressIn(pScreen, UI_Pet_Character_Main::kExitButton);
  _EndPetVisit("pet screen closed");
  return true;
}

// Visits the tomb screen at intervals of engine time: takes free pillagers, looks at one running
// pillage and collects finished tombs, one press per turn. The tomb manager and the storage, which
// are opened from this screen, have their own functions that come before this one.
bool HeadlessPlayer::FollowTombs() {
  if (!m_bTombVisit) {
    if (CampaignStageNow() < 3 || engine::Engine::Instance().Time() < m_dTombNext) return false;
    UI_Stage_EventHandler* pStage = UI_Stage_EventHandler::Instance();
    if (!pStage || !PressIn(pStage->SelfObject(), "Btn_Contents")) return false;
    // Set when the menu was opened, so a visit that finds no tomb button waits the full interval
    // too.
    m_dTombNext = engine::Engine::Instance().Time() + kTombVisitSeconds;
    // The menu is made at once; its tomb button is pressed in the same step, before the other
    // steps' menu visits can take the menu for theirs.
    engine::GameObject* pMenu = ShownUI(eUIType::Pf_Ui_Stage_Contents);
    m_bTombVisit = PressIn(pMenu, "Grid_Buttons/Btn_Tomb");
    if (!m_bTombVisit) PressIn(pMenu, "Btn_Exit");
    m_bTombInspected = false;
    return true;
  }
  // The progress popup of a working slot: looked at, then closed.
  if (engine::GameObject* pProgress = ShownUI(eUIType::Pf_Ui_TombPillage_Progress_Popup)) {
    if (!HasRead(pProgress)) return true;
    // A popup without its own exit is taken off the screen stack, or else destroyed.
    if (!PressIn(pProgress, "Btn_Exit") && UIManager::HasInstance()) {
      UIManager* pUI = UIManager::Instance();
      // The stack is popped if the popup is part of it. If the popup is still on show after that,
      // it is destroyed, which covers one that was not on the stack.
      if (pUI->HasStackPopupUI(pProgress)) pUI->CloseStackPopupUI();
      if (ShownUI(eUIType::Pf_Ui_TombPillage_Progress_Popup) == pProgress) pUI->DestroyUI(pProgress);
    }
    Report("tomb progress looked at");
    return true;
  }
  engine::GameObject* pScreen = ShownUI(eUIType::Pf_Ui_Tomb);
  if (!pScreen) {
    // The reveal and the reward popups are closed by the steps before; the screen is gone.
    m_bTombVisit = false;
    return false;
  }
  if (!HasRead(pScreen)) return true;
  // A path has to exist and be active, since the slots keep their panels for other states as
  // hidden objects.
  const auto Shows = [pScreen](const std::string& strPath) {
    engine::GameObject* pObject = ui::FindInChildren(*pScreen, strPath);
    return pObject && pObject->ActiveInHierarchy();
  };
  auto* pMain = pScreen->GetComponent<UI_Tomb_Main>();
  for (const auto& hSlot : pMain ? pMain->m_arrGridItem : std::vector<engine::Handle<UI_Tomb_PillageGridItem>>{}) {
    UI_Tomb_PillageGridItem* pSlot = hSlot.Get();
    if (!pSlot) continue;
    const std::string strSlot = "Slots/" + pSlot->GetGameObject()->Name() + "/";
    const std::string strLock = strSlot + UI_Tomb_PillageGridItem::kLockPanel;
    const std::string strGet = strLock + "/" + UI_Tomb_PillageGridItem_Lock::kGetButton;
    const auto* pGet = ui::FindWidget<ui::Button>(*pScreen, strGet);
    // A locked slot is opened when its button is enabled and carries the text for a free one, so
    // no slot is paid for here.
    if (Shows(strLock) && pGet && pGet->Interactable() &&
        Shows(strLock + "/" + UI_Tomb_PillageGridItem_Lock::kFreeGetTextObject)) {
      if (!PressIn(pScreen, strGet.c_str())) continue;
      // The answer comes within the press.
      const bool bOwned = pSlot->CHAR_INSTANCE_DATA() != nullptr;
      if (bOwned) ++m_nTombGets;
      Report("tomb pillager " + std::string(bOwned ? "taken: " : "not taken: ") + pSlot->CHAR_TKEY());
      return true;
    }
    const std::string strWork = strSlot + UI_Tomb_PillageGridItem::kWorkPanel;
    // One working slot per visit is looked into. The mark is set before the press, so a button
    // that is not taken does not bring the loop back here.
    if (!m_bTombInspected && Shows(strWork)) {
      m_bTombInspected = true;
      if (PressIn(pScreen, (strWork + "/" + UI_Tomb_PillageGridItem_Work::kWorkingInfoButton).c_str())) return true;
    }
    const std::string strReward = strSlot + UI_Tomb_PillageGridItem::kReserveRewardObject;
    const TombInstanceData* pTomb = pSlot->CollectTomb();
    if (pTomb && Shows(strReward)) {
      const std::string strTomb = pTomb->TOMB_TEMPLATE_KEY();
      // Key and id are copied ahead of the press: once collected, the tomb's record is gone and
      // must not be read any more.
      const int64_t lTomb = pTomb->UNIQUE_ID();
      if (!PressIn(pScreen, strReward.c_str())) continue;
      // The answer comes within the press: a collected tomb is gone from the storage.
      const auto* pTombs = SelfManager<TombInstanceManager>();
      if (pTombs && pTombs->GetInstanceData(lTomb)) {
        // A tomb that is still in the storage was refused. The visit ends here, because the slot
        // would offer the same tomb again at the next turn.
        Report("tomb not collected: " + pSlot->CHAR_TKEY() + ", " + strTomb);
        m_bTombVisit = false;
        PressIn(pScreen, UI_Tomb_Main::kExitButton);
        return true;
      }
      std::string strLine = "tomb collected: " + pSlot->CHAR_TKEY() + ", " + strTomb + ", rewards";
      const json::NodePtr arrReward = pSlot->ARR_REWARD_ITEM();
      const size_t nRewards = arrReward && arrReward->IsArray() ? arrReward->Size() : 0;
      for (size_t n = 0; n < nRewards; ++n) {
        const json::NodePtr entry = arrReward->At(n);
        if (!entry || !entry->IsObject()) continue;
        strLine +=
            " " + NumberText(VornaGlobal::GetDouble(entry, "COUNT")) + " " + VornaGlobal::GetString(entry, "TEMPLATE");
      }
      if (nRewards == 0) strLine += " none";
      ++m_nTombCollects;
      Report(strLine);
      return true;
    }
  }
  PressIn(pScreen, UI_Tomb_Main::kExitButton);
  m_bTombVisit = false;
  Report("tomb screen closed");
  return true;
}

// Fills waiting pillager slots from the tomb storage, and sells one tomb per visit when the
// storage is full. It works inside the visit of FollowTombs: a press on a waiting slot opens the
// storage, a cell there opens the select popup, and that leads to the start or to the sale.
bool HeadlessPlayer::FollowTombStorage() {
  if (!m_bTombVisit) {
    // Outside a visit the state is cleared, so each visit may try every slot and the sale once
    // more.
    m_setTombStorageAsked.clear();
    m_bTombStorageSell = false;
    return false;
  }
  if (engine::GameObject* pSale = ShownUI(eUIType::Pf_Ui_Tomb_Sale_Popup)) {
    if (!HasRead(pSale)) return true;
    const auto* pSell = pSale->GetComponent<UI_TombArea_Sell_Main>();
    const TombInstanceData* pTomb = pSell ? pSell->TOMB_INSTANCE_DATA() : nullptr;
    // Key and price are read before the sale is confirmed, as the popup and the tomb are gone
    // after it.
    const std::string strTomb = pTomb ? pTomb->TOMB_TEMPLATE_KEY() : std::string("?");
    const auto* pPrice = ui::FindWidget<ui::Label>(*pSale, UI_TombArea_Sell_Main::kRewardCountLabel);
    const std::string strPrice = pPrice ? pPrice->Text() : std::string();
    m_bTombStorageSell = false;
    // The answer comes within the press: a sold tomb's popups are closed.
    PressIn(pSale, UI_TombArea_Sell_Main::kSellButton);
    // The same popup still on show means that the sale was refused. It is then closed by its exit,
    // and the tomb stays in the storage.
    if (ShownUI(eUIType::Pf_Ui_Tomb_Sale_Popup) == pSale) {
      PressIn(pSale, UI_TombArea_Sell_Main::kExitButton);
      Report("tomb not sold: " + strTomb);
    } else {
      ++m_nTombSales;
      Report("tomb sold: " + strTomb + ", " + strPrice);
    }
    return true;
  }
  if (engine::GameObject* pPopup = ShownUI(eUIType::Pf_Ui_TombArea_Select_Popup)) {
    if (!HasRead(pPopup)) return true;
    const auto* pSelect = pPopup->GetComponent<UI_TombArea_Select_Popup>();
    const TombInstanceData* pTomb = pSelect ? pSelect->TOMB_INSTANCE_DATA() : nullptr;
    const CharacterInstanceData* pPillager = pSelect ? pSelect->CHAR_INSTANCE_DATA() : nullptr;
    if (m_bTombStorageSell) {
      // The delete button has to bring up the sale popup. If it does not, the sale is given up and
      // the select popup closed, since starting this tomb was not what it was opened for.
      if (!PressIn(pPopup, UI_TombArea_Select_Popup::kDeleteButton) || !ShownUI(eUIType::Pf_Ui_Tomb_Sale_Popup)) {
        m_bTombStorageSell = false;
        PressIn(pPopup, UI_TombArea_Select_Popup::kExitButton);
      }
      return true;
    }
    if (!pTomb || !pPillager) {
      PressIn(pPopup, UI_TombArea_Select_Popup::kExitButton);
      return true;
    }
    // Copied before the start, as the popup with its pointers closes within the press.
    const int64_t lTomb = pTomb->UNIQUE_ID();
    const std::string strTomb = pTomb->TOMB_TEMPLATE_KEY();
    const std::string strPillager = pPillager->TEMPLATE_KEY();
    if (!PressIn(pPopup, UI_TombArea_Select_Popup::kTombStartButton)) {
      PressIn(pPopup, UI_TombArea_Select_Popup::kExitButton);
      return true;
    }
    // The answer comes within the press and closes the popup and the storage either way.
    const auto* pTombs = SelfManager<TombInstanceManager>();
    const TombInstanceData* pAfter = pTombs ? pTombs->GetInstanceData(lTomb) : nullptr;
    // Success is read from the record: the tomb must still exist and now name this pillager as its
    // target.
    const bool bStarted = pAfter && pAfter->TARGET_PILLAGER() == strPillager;
    if (bStarted) ++m_nTombStarts;
    Report(std::string(bStarted ? "tomb started: " : "tomb not started: ") + strPillager + ", " + strTomb);
    return true;
  }
  if (engine::GameObject* pStorageObject = ShownUI(eUIType::Pf_Ui_TombArea_Management)) {
    if (!HasRead(pStorageObject)) return true;
    UI_TombArea_Main* pStorage = pStorageObject->GetComponent<UI_TombArea_Main>();
    if (!pStorage || !pStorage->CHAR_INSTANCE_DATA()) {
      PressIn(pStorageObject, UI_TombArea_Main::kExitButton);
      return true;
    }
    // The lowest rank groups come first: the first tab that lists a tomb.
    if (pStorage->m_listTombInstanceData.empty()) {
      // An empty tab leads to the next, one per turn. After the last one, or if its button cannot
      // be pressed, the storage is closed.
      const int32_t nNext = pStorage->m_nSelectTabButtonIndex + 1;
      if (nNext > UI_TombArea_Main::kTabCount || !PressIn(pStorageObject, UI_TombArea_Main::TabPath(nNext).c_str()))
        PressIn(pStorageObject, UI_TombArea_Main::kExitButton);
      return true;
    }
    const std::vector<TombInstanceData*> listTomb = pStorage->LIST_TOMB();
    size_t nPick = 0;
    // A full storage turns the pick into a sale, once per visit. The entry in the set is made
    // after the comparison, so a storage that is not full does not use up the attempt.
    m_bTombStorageSell =
        UI_TombArea_Main::WaitingCount() >= UI_TombArea_Main::Capacity() && m_setTombStorageAsked.insert("sell").second;
    if (m_bTombStorageSell) {
      const auto Rank = [](const TombInstanceData* pTomb) {
        const TombTemplateData* pKind = pTomb->TOMB_TEMPLATE_DATA();
        return pKind ? pKind->RANK() : 0;
      };
      // Finds the tomb of the lowest rank. Ranks 3, 1, 1 give the second entry, as an equal rank
      // does not replace the one found first. Without a sale nPick stays 0, the first tomb of the
      // list.
      for (size_t n = 1; n < listTomb.size(); ++n) {
        if (Rank(listTomb[n]) < Rank(listTomb[nPick])) nPick = n;
      }
    }
    ui::RecyclingList* pList = pStorage->m_ScrollRect.Get();
    // The list reuses its cells for the rows in view, so the row is scrolled to before its cell is
    // asked for.
    if (pList) pList->ScrollToRow(static_cast<int>(nPick));
    engine::GameObject* pCell = pList ? pList->CellForIndex(static_cast<int>(nPick)) : nullptr;
    if (!pCell || !ui::EventSystem::Click(*pCell)) {
      m_bTombStorageSell = false;
      PressIn(pStorageObject, UI_TombArea_Main::kExitButton);
    }
    return true;
  }
  // The tomb screen was read by the visit; a popup over it is the visit's own.
  engine::GameObject* pScreen = ShownUI(eUIType::Pf_Ui_Tomb);
  auto* pMain =
      pScreen && !ShownUI(eUIType::Pf_Ui_TombPillage_Progress_Popup) ? pScreen->GetComponent<UI_Tomb_Main>() : nullptr;
  for (const auto& hSlot : pMain ? pMain->m_arrGridItem : std::vector<engine::Handle<UI_Tomb_PillageGridItem>>{}) {
    UI_Tomb_PillageGridItem* pSlot = hSlot.Get();
    if (!pSlot || !pSlot->CHAR_INSTANCE_DATA()) continue;
    const std::string strWait =
        "Slots/" + pSlot->GetGameObject()->Name() + "/" + UI_Tomb_PillageGridItem::kReserveWaitObject;
    engine::GameObject* pWait = ui::FindInChildren(*pScreen, strWait);
    // A slot is opened once per visit. If no tomb could be started for its pillager, the slot is
    // still waiting afterwards and would otherwise open the storage again and again.
    if (!pWait || !pWait->ActiveInHierarchy() || !m_setTombStorageAsked.insert(pSlot->CHAR_TKEY()).second) continue;
    if (PressIn(pScreen, strWait.c_str())) return true;
  }
  return false;
}

// Uses the tomb manager within a tomb visit: collects the finished tombs, starts the waiting ones
// and closes the manager, each in its own turn. If the manager is not open yet, a free opening is
// accepted from its popup first.
bool HeadlessPlayer::FollowTombManager() {
  // The four marks hold for one visit, and the next one starts without them.
  if (!m_bTombVisit) {
    m_bTombManagerOffered = false;
    m_bTombManagerStarted = false;
    m_bTombManagerCollected = false;
    m_bTombManagerDone = false;
    return false;
  }
  if (engine::GameObject* pOffer = ShownUI(eUIType::Pf_Ui_TombArea_Manager_Open_Condition_Popup)) {
    if (!HasRead(pOffer)) return true;
    m_bTombManagerOffered = true;
    // The answer comes within the press and closes the popup.
    if (PressIn(pOffer, UI_TombArea_Manager_Open_Main::kFreeOpenButton)) {
      const auto* pTombs = SelfManager<TombInstanceManager>();
      Report(std::string("tomb manager ") + (pTombs && pTombs->MANAGER_OPEN() != 0 ? "opened free" : "not opened"));
    } else {
      PressIn(pOffer, UI_TombArea_Manager_Open_Main::kExitButton);
    }
    return true;
  }
  if (engine::GameObject* pScreen = ShownUI(eUIType::Pf_Ui_TombArea_Manager)) {
    if (!HasRead(pScreen)) return true;
    // Set as soon as the manager is seen, and it takes effect after the manager is closed: the
    // tomb screen then does not open it a second time.
    m_bTombManagerDone = true;
    const auto On = [pScreen](const char* szButton) {
      const auto* pButton = ui::FindWidget<ui::Button>(*pScreen, szButton);
      return pButton && pButton->Interactable() && pButton->GetGameObject()->ActiveInHierarchy();
    };
    TombInstanceManager* pTombs = SelfManager<TombInstanceManager>();
    if (pTombs && !m_bTombManagerCollected && On(UI_TombArea_Manager_Main::kRecvButton)) {
      m_bTombManagerCollected = true;
      // The result is worked out from the number of finished tombs before and after the press: 4
      // before and 1 after means 3 collected. The smaller number is subtracted, so the difference
      // of the unsigned sizes cannot wrap.
      const size_t nBefore = pTombs->GetCompleteList().size();
      // The answer comes within the press; its reward popup is closed by the reward step.
      PressIn(pScreen, UI_TombArea_Manager_Main::kRecvButton);
      const size_t nAfter = pTombs->GetCompleteList().size();
      if (nAfter < nBefore) ++m_nTombManagerCollects;
      Report("tomb manager collected: " + std::to_string(nBefore - std::min(nBefore, nAfter)) + " of " +
             std::to_string(nBefore) + " finished tombs");
      return true;
    }
    if (pTombs && !m_bTombManagerStarted && On(UI_TombArea_Manager_Main::kStartButton)) {
      m_bTombManagerStarted = true;
      // Counted anew at each call, with the manager's own sort mode, so the same function gives
      // the number before and after the start.
      const auto Waiting = [pTombs] {
        return pTombs->GetWaitTombInstanceDataList(UI_TombArea_Manager_Main::MANAGER_TOMB_SORT_MODE()).size();
      };
      const size_t nBefore = Waiting();
      PressIn(pScreen, UI_TombArea_Manager_Main::kStartButton);
      const size_t nStarted = nBefore - std::min(nBefore, Waiting());
      if (nStarted > 0) ++m_nTombManagerStarts;
      Report("tomb manager started: " + std::to_string(nStarted) + " of " + std::to_string(nBefore) + " waiting tombs");
      return true;
    }
    PressIn(pScreen, UI_TombArea_Manager_Main::kExitButton);
    return true;
  }
  if (m_bTombManagerDone) return false;
  // Only from the tomb screen itself, with none of the visit's popups over it; it is read last, as
  // reading another screen meanwhile would start the other steps' reading afresh.
  engine::GameObject* pTombScreen = ShownUI(eUIType::Pf_Ui_Tomb);
  // With one of these popups over the tomb screen the turn goes on to the functions that handle
  // them.
  if (!pTombScreen || ShownUI(eUIType::Pf_Ui_TombPillage_Progress_Popup) ||
      ShownUI(eUIType::Pf_Ui_TombArea_Management) || ShownUI(eUIType::Pf_Ui_TombArea_Select_Popup) ||
      ShownUI(eUIType::Pf_Ui_Tomb_Sale_Popup)) {
    return false;
  }
  const auto* pTombs = SelfManager<TombInstanceManager>();
  const bool bOpen = pTombs && pTombs->MANAGER_OPEN() != 0;
  // A manager that is not open is asked for when it can be opened free and the offer was not seen
  // in this visit. This keeps the step from paying for it.
  if (!bOpen && (m_bTombManagerOffered || !UI_TombArea_Manager_Open_Main::OpensFree())) return false;
  if (!HasRead(pTombScreen)) return true;
  // Pressed once a visit: the manager or its purchase popup answers it.
  m_bTombManagerDone = bOpen;
  return PressIn(pTombScreen, UI_Tomb_Main::kTombManagerButton);
}

// For a player in a guild: looks at the guild home, takes the attendance rewards that are open and
// chooses one weapon chest. It runs once a run. The requests go to the community server, so the
// steps wait while the small loading screen is up, and the limit takes account of answers that are
// still pending.
bool HeadlessPlayer::RunGuild() {
  constexpr int64_t kGuildRunPatienceFrames = 20 * 30;
  using Step = eGuildRunStep;
  const auto fnNext = [this](Step eStep) {
    m_eGuildRunStep = eStep;
    m_GuildRunWait.Start(m_lFrame);
  };
  if (m_eGuildRunStep == Step::Done) return false;
  const UserData* pSelf = UserManager::HasInstance() ? UserManager::Instance()->GetSelf() : nullptr;
  const auto* pMember = pSelf ? dynamic_cast<const GuildMemberInstanceData*>(pSelf->GetMyGuildMemberData()) : nullptr;
  const auto* pGuild = pSelf ? dynamic_cast<const GuildInstanceData*>(pSelf->GetMyGuildData()) : nullptr;
  // Without a guild the step stays in Idle and costs nothing, so it can start later in the run
  // when a guild has been founded.
  if (!pMember || !pGuild || !UIManager::HasInstance()) return false;
  UIManager* pUI = UIManager::Instance();
  UI_MiniLoading_Main* pLoading = UI_MiniLoading_Main::Instance();
  const bool bWaiting = pLoading && pLoading->SelfObject()->ActiveInHierarchy();
  engine::GameObject* pAttend = ShownUI(eUIType::Pf_Ui_Guild_Attendance_Popup);
  engine::GameObject* pWeapon = ShownUI(eUIType::Pf_Ui_Guild_Weapon_Popup);
  engine::GameObject* pHome = ShownUI(eUIType::Pf_Ui_Guild_Subscription_After);
  // The two popups are closed before the guild home beneath them. Those that are not on show are
  // passed over by PressIn.
  const auto fnEnd = [&](const std::string& strLine) {
    if (!strLine.empty()) Report(strLine);
    PressIn(pAttend, "Btn_Exit");
    PressIn(pWeapon, "Btn_Exit");
    PressIn(pHome, "Btn_Exit");
    m_eGuildRunStep = Step::Done;
  };
  // The weapon popup from the home's button while the home is up.
  const auto fnOpenWeapon = [&] {
    if (!PressIn(pHome, "Buttons/Btn_GuildWeapon"))
      pUI->MakeUI(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Guild_Weapon_Popup, nullptr, false);
  };
  if (m_eGuildRunStep != Step::Idle &&
      m_GuildRunWait.Over(m_lFrame, kGuildRunPatienceFrames, CommunityAnswerPending())) {
    fnEnd("guild run given up: no answer");
    return true;
  }
  switch (m_eGuildRunStep) {
    case Step::Idle: {
      UI_Stage_EventHandler* pStage = UI_Stage_EventHandler::Instance();
      if (!pStage || !PressIn(pStage->SelfObject(), "Btn_Contents")) return false;
      // The step is set to HomeMenu first and moves on at once if the menu is already up. If it is
      // not, HomeMenu presses the button on a later turn.
      fnNext(Step::HomeMenu);
      if (PressIn(ShownUI(eUIType::Pf_Ui_Stage_Contents), "Grid_Buttons/Btn_Guild")) fnNext(Step::Home);
      return true;
    }
    case Step::HomeMenu:
      if (PressIn(ShownUI(eUIType::Pf_Ui_Stage_Contents), "Grid_Buttons/Btn_Guild")) fnNext(Step::Home);
      return true;
    case Step::Home: {
      if (!pHome || !HasRead(pHome) || bWaiting) return true;
      const auto* pMain = pHome->GetComponent<UI_Guild_Management_Main>();
      const UI_Guild_Management_LeftInfo* pLeft = pMain ? pMain->m_LeftInfoHandler.Get() : nullptr;
      Report("guild home: " + (pLeft && pLeft->m_LevelLabel ? pLeft->m_LevelLabel->Text() : std::string()) + " " +
             (pLeft && pLeft->m_ExpLabel ? pLeft->m_ExpLabel->Text() : std::string()));
      if (!PressIn(pHome, "Buttons/Btn_Attend"))
        pUI->MakeUI(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Guild_Attendance_Popup, nullptr, false);
      fnNext(Step::Attend);
      return true;
    }
    case Step::Attend: {
      if (!pAttend || !HasRead(pAttend) || bWaiting) return true;
      const auto* pMain = pAttend->GetComponent<UI_Guild_Attend_Main>();
      m_nGuildAttend = -1;
      // Takes the first window whose button is enabled and whose bit is not set in the mask. With
      // windows 0 and 1 tried, the mask is 3 and window 2 is next. -1 means that none is left, and
      // the weapon chest follows.
      for (int n = 0; pMain && n < UI_Guild_Attend_Main::kAttendCount && m_nGuildAttend < 0; ++n) {
        const ui::Button* pButton = pMain->m_arrAttendButton[static_cast<size_t>(n)].Get();
        if (pButton && pButton->IsInteractable() && (m_nGuildAttendTried & (1 << n)) == 0) m_nGuildAttend = n;
      }
      if (m_nGuildAttend < 0) {
        PressIn(pAttend, "Btn_Exit");
        fnOpenWeapon();
        fnNext(Step::Weapon);
        return true;
      }
      const std::string strButton = "Attend_" + std::to_string(m_nGuildAttend) + "/Btn_Attend";
      if (PressIn(pAttend, strButton.c_str())) fnNext(Step::AttendAnswer);
      return true;
    }
    case Step::AttendAnswer: {
      if (bWaiting) return true;
      // The window is marked as tried whatever the answer was, which is what ends the round
      // between these steps.
      m_nGuildAttendTried |= 1 << m_nGuildAttend;
      // The answer's member record is applied before the popup's callback: a success marks the
      // window, and the reward popup follows.
      if (pMember->IsCompleteAttend(static_cast<eGuildFunctionType>(m_nGuildAttend))) {
        // The success is followed by a reward popup, which has a step of its own; a refusal goes
        // straight back to the list of windows.
        fnNext(Step::AttendReward);
      } else {
        // A refusal only refreshes the popup; the window is not tried again this run.
        Report("guild attendance " + std::to_string(m_nGuildAttend + 1) + ": refused");
        fnNext(Step::Attend);
      }
      return true;
    }
    case Step::AttendReward: {
      engine::GameObject* pReward = ShownUI(eUIType::Pf_Ui_Guild_Attendance_Reward_Popup);
      const auto* pPopup = pReward ? pReward->GetComponent<UI_Guild_Attend_Reward_Main>() : nullptr;
      if (!pPopup || !HasRead(pReward)) return true;
      std::string strLine = "guild attendance " + std::to_string(m_nGuildAttend + 1) + ":";
      const json::NodePtr& arrReward = pPopup->ARR_REWARD();
      if (arrReward && arrReward->IsArray()) {
        for (const json::NodePtr& entry : arrReward->Elements()) {
          const stItemPackageInstance reward = stItemPackageInstance::Parse(entry);
          strLine += " " + reward.DATA_KEY() + " x" + NumberText(reward.COUNT());
        }
      }
      Report(strLine);
      PressIn(pReward, "Btn_Exit");
      fnNext(Step::Attend);
      return true;
    }
    case Step::Weapon: {
      if (!pWeapon || !HasRead(pWeapon) || bWaiting) return true;
      const auto* pMain = pWeapon->GetComponent<UI_Guild_Weapon_Main>();
      const UI_Guild_Weapon_Page* pPage = pMain ? pMain->PAGE(UI_Guild_Weapon_Main::kRequestTab) : nullptr;
      // The rows belong to the request tab. If another tab is in front, its button is pressed and
      // the rows are read at the next turn.
      if (!pPage || !pPage->GetGameObject()->ActiveInHierarchy()) {
        if (pMain) PressIn(pWeapon, "Btn_Tab_0");
        return true;
      }
      for (const auto& hRow : pPage->LIST_GRID_ITEM()) {
        UI_Guild_Weapon_GridItem* pRow = hRow.Get();
        if (!pRow || pRow->GRID_STATUS() != eGuildWeaponGridStatus::SELECT) continue;
        // A selectable row whose button is off ends the search, and the visit closes with the line
        // that no weapon is offered.
        if (!pRow->m_SelectButton || !pRow->m_SelectButton->IsInteractable()) break;
        if (PressIn(pRow->SelfObject(), "Btn_Select")) fnNext(Step::WeaponAnswer);
        return true;
      }
      fnEnd("guild weapon chest: no weapon offered to select now");
      return true;
    }
    case Step::WeaponAnswer: {
      if (bWaiting) return true;
      // The player's newest chest is the one just made.
      const GuildChestInstanceData* pNewest = nullptr;
      // The guild's chests belong to several members. Among the player's own, the one with the
      // latest end is taken as the one just made; without an own chest the request did not
      // succeed.
      for (const auto& [lChestID, pChest] : pGuild->DIC_GUILD_CHEST()) {
        if (pChest && pChest->USER_ID() == pMember->UNIQUE_ID() &&
            (!pNewest || pChest->END_TICKS() > pNewest->END_TICKS()))
          pNewest = pChest.get();
      }
      if (!pNewest) {
        fnEnd("guild weapon chest: not made");
        return true;
      }
      const stItemPackageInfo* pWeaponInfo = UI_Guild_Weapon_Page::OfferedWeapon(pNewest->SELECT_INDEX());
      const DateTime end(pNewest->END_TICKS());
      char szEnd[40];
      std::snprintf(szEnd, sizeof(szEnd), "%04d-%02d-%02d %02d:%02d:%02d UTC", end.Year() % 10000, end.Month() % 100,
                    end.Day() % 100, end.Hour() % 100, end.Minute() % 100, end.Second() % 100);
      Report(std::string("guild weapon chest: ") + (pWeaponInfo ? pWeaponInfo->DATA_KEY : std::string("?")) +
             ", ends " + szEnd);
      fnNext(Step::WeaponReward);
      return true;
    }
    case Step::WeaponReward: {
      // The reward popup comes from the deferred queue; it is closed once read.
      engine::GameObject* pReward = ShownUI(eUIType::Pf_Ui_Guild_Weapon_Reward_Popup);
      if (!pReward || !HasRead(pReward)) return true;
      PressIn(pReward, "Btn_Exit");
      fnNext(Step::WeaponClose);
      return true;
    }
    case Step::WeaponClose:
      // The weapon popup shows again once the reward popup above it is gone.
      if (!pWeapon) return true;
      fnEnd("");
      return true;
    case Step::Done:
      return false;
  }
  return false;
}

// Tells whether a request to the community server is still open, either waiting for its packet or
// for its completion to be handled. The guild and ladder steps pass this to their waits, as such
// answers take longer than those of the local game server.
bool HeadlessPlayer::CommunityAnswerPending() {
  if (!ClientNetworkManager::HasInstance()) return false;
  const VirtualServerCommunity& link = ClientNetworkManager::Instance()->VIRTUAL_SERVER()->COMMUNITY();
  return link.WAITING_PACKET_COUNT() > 0 || link.WAITING_COMPLETION_COUNT() > 0;
}

// Opens the guild list for a player without a guild and founds one when the cost is held. If it is
// not, the list is looked at once and the function returns to Idle until the campaign has earned
// enough. Being in a guild already ends it at once.
bool HeadlessPlayer::VisitGuild() {
  constexpr int64_t kGuildPatienceFrames = 20 * 30;
  const auto fnNext = [this](eGuildStep eStep) {
    m_eGuildStep = eStep;
    m_GuildWait.Start(m_lFrame);
  };
  const auto fnEnd = [&](const std::string& strLine) {
    if (!strLine.empty()) Report(strLine);
    m_eGuildStep = eGuildStep::Done;
    if (engine::GameObject* pScreen = ShownUI(eUIType::Pf_Ui_Guild)) PressIn(pScreen, "Btn_Exit");
  };
  if (m_eGuildStep == eGuildStep::Done) return false;
  if (m_eGuildStep != eGuildStep::Idle && m_GuildWait.Over(m_lFrame, kGuildPatienceFrames, CommunityAnswerPending())) {
    // The number of the step picks its name, so the texts must stand in the order of the steps,
    // beginning with Idle.
    static constexpr const char* kStepNames[] = {"", "the menu", "the guild list", "the make page", "the founding"};
    fnEnd(std::string("guild visit given up: no answer from ") + kStepNames[static_cast<int>(m_eGuildStep)]);
    return true;
  }
  const UserData* pSelf = UserManager::HasInstance() ? UserManager::Instance()->GetSelf() : nullptr;
  const auto* pMember = pSelf ? dynamic_cast<const GuildMemberInstanceData*>(pSelf->GetMyGuildMemberData()) : nullptr;
  const GuildMakeCondition& cost = GuildTemplateManager::Instance()->GetGuildMakeCondition();
  const auto* pItems = SelfManager<ItemInstanceManager>();
  const bool bCostHeld = pItems && pItems->GetItemCount(cost.REQUIRE_TKEY_1) >= cost.REQUIRE_COUNT_1;
  switch (m_eGuildStep) {
    case eGuildStep::Idle: {
      UI_Stage_EventHandler* pStage = UI_Stage_EventHandler::Instance();
      // Guild requests go to the community server: without its login they would wait unanswered.
      const ClientNetworkManager* pClient =
          ClientNetworkManager::HasInstance() ? ClientNetworkManager::Instance() : nullptr;
      if (!pStage || !pSelf || !pClient ||
          pClient->VIRTUAL_SERVER()->COMMUNITY().CONNECT_PROCESS() != eConnectProcess::LOGIN_COMPLETE)
        return false;
      // Reached as well when the guild was joined in an earlier run: there is nothing to found
      // then, and RunGuild takes over.
      if (pMember && pMember->HasGuild()) {
        m_eGuildStep = eGuildStep::Done;
        return false;
      }
      // Once listed, the list is opened again only to found, when the cost is held.
      if ((m_bGuildListed && !bCostHeld) || !PressIn(pStage->SelfObject(), "Btn_Contents")) return false;
      // Set before the press on the menu's button, so the Menu step can try again if the menu is
      // not up yet.
      fnNext(eGuildStep::Menu);
      // The menu's button at once where the menu is up: the other visits take a shown menu as theirs.
      if (PressIn(ShownUI(eUIType::Pf_Ui_Stage_Contents), "Grid_Buttons/Btn_Guild")) fnNext(eGuildStep::List);
      return true;
    }
    case eGuildStep::Menu: {
      engine::GameObject* pMenu = ShownUI(eUIType::Pf_Ui_Stage_Contents);
      if (pMenu && PressIn(pMenu, "Grid_Buttons/Btn_Guild")) fnNext(eGuildStep::List);
      return true;
    }
    case eGuildStep::List: {
      engine::GameObject* pScreen = ShownUI(eUIType::Pf_Ui_Guild);
      UI_MiniLoading_Main* pLoading = UI_MiniLoading_Main::Instance();
      if (!pScreen || !HasRead(pScreen) || (pLoading && pLoading->SelfObject()->ActiveInHierarchy())) return true;
      const auto* pMain = pScreen->GetComponent<UI_Guild_Main>();
      const UI_Guild_RecommendPage* pPage = pMain ? pMain->RECOMMEND_PAGE() : nullptr;
      // The number of recommended guilds is reported at the first look, and later openings for the
      // founding do not repeat it.
      if (!m_bGuildListed) {
        Report("guild list: " + std::to_string(pPage ? pPage->LIST_GRID_ITEM().size() : 0) + " recommended guilds");
        m_bGuildListed = true;
      }
      if (!bCostHeld) {
        // Back to the stage; the founding waits until the campaign has earned the cost.
        PressIn(pScreen, "Btn_Exit");
        // Goes back without fnNext, as Idle has no time limit to start.
        m_eGuildStep = eGuildStep::Idle;
        return true;
      }
      if (PressIn(pScreen, "Btn_Tab_Make")) fnNext(eGuildStep::Make);
      return true;
    }
    case eGuildStep::Make: {
      engine::GameObject* pScreen = ShownUI(eUIType::Pf_Ui_Guild);
      const auto* pMain = pScreen ? pScreen->GetComponent<UI_Guild_Main>() : nullptr;
      UI_Guild_MakePage* pPage = pMain ? pMain->MAKE_PAGE() : nullptr;
      ui::InputField* pName = pPage ? pPage->m_GuildNameInput.Get() : nullptr;
      if (!pName) {
        fnEnd("guild not founded: the make page has no name input");
        return true;
      }
      // "Head" and the last four digits of the user id, so two players of one machine differ.
      const std::string strID = std::to_string(pSelf->USER_INSTANCE().USER_ID());
      // Id 123456789 gives "Head6789", and an id with four digits or fewer is used whole.
      m_strGuildName = "Head" + strID.substr(strID.size() > 4 ? strID.size() - 4 : 0);
      pName->SetText(m_strGuildName);
      pName->EndEdit();
      if (ui::Toggle* pConfirm = pPage->m_JoinConditionToggle.Get()) pConfirm->SetIsOn(false);
      if (PressIn(pScreen, "MakePage/Btn_Make")) fnNext(eGuildStep::Answer);
      return true;
    }
    case eGuildStep::Answer: {
      // Two signs together count as success: the member record names a guild, and the guild screen
      // is gone.
      if (pMember && pMember->HasGuild() && !ShownUI(eUIType::Pf_Ui_Guild)) {
        fnEnd("guild founded: " + m_strGuildName);
        return true;
      }
      // A refusal queues its warning box, which the step answers on a later frame: read it here,
      // every frame, before it is made.
      const auto& listBox = UIManager::Instance()->MESSAGE_BOX_DATA();
      // A message box in the queue at this point is taken as the refusal of the founding, and its
      // text gives the reason for the report.
      if (!listBox.empty()) {
        fnEnd("guild not founded: " + m_strGuildName + ", " +
              StringTableManager::Instance()->GetString(listBox.back().DESC));
        return true;
      }
      // Answers false while waiting, so the rest of the play goes on, although the founding step
      // is still open.
      return false;
    }
    case eGuildStep::Done:
      return false;
  }
  return false;
}

// Takes the guild that this run founded through one raid: start it, let the campaign count kills
// for its mission, join the fight and read the result. During the mission the answer is mostly
// false, so the other activities go on and earn what the join costs. In the fight's own state
// FollowTitle calls this function.
bool HeadlessPlayer::FollowGuildRaid() {
  constexpr int32_t kRaidIndex = 1;
  constexpr int64_t kMissionPollFrames = 10 * 30;
  constexpr int64_t kRaidPatienceFrames = 60 * 30;
  if (m_eGuildRaidStep == eGuildRaidStep::Done) return false;
  // Only the guild this run founded, once it is founded and its screen closed.
  if (m_strGuildName.empty() || m_eGuildStep != eGuildStep::Done) return false;
  const UserData* pSelf = UserManager::HasInstance() ? UserManager::Instance()->GetSelf() : nullptr;
  const auto* pGuild = pSelf ? dynamic_cast<const GuildInstanceData*>(pSelf->GetMyGuildData()) : nullptr;
  if (!pGuild || !ClientNetworkManager::HasInstance()) return false;
  // Looked up at each turn, since the raid's record appears and changes with the community
  // server's answers.
  const GuildRaidInstanceData* pRaid = pGuild->GetRaidByIndex(kRaidIndex);
  engine::GameObject* pScreen = ShownUI(eUIType::Pf_Ui_Guild_Raid);
  const auto fnNext = [this](eGuildRaidStep eStep) {
    m_eGuildRaidStep = eStep;
    m_lGuildRaidSince = m_lFrame;
    m_GuildRaidWait.Start(m_lFrame);
  };
  // Reads the raid screen's phase text for the reports. Without the screen the text is empty.
  const auto fnPhase = [&] {
    const ui::Label* pPhase = pScreen ? ui::FindWidget<ui::Label>(*pScreen, "CenterInfo/Label_Phase") : nullptr;
    return pPhase ? pPhase->Text() : std::string();
  };
  const auto fnEnd = [&](const std::string& strLine) {
    Report(strLine);
    m_eGuildRaidStep = eGuildRaidStep::Done;
    if (pScreen) PressIn(pScreen, "Btn_Exit");
  };
  switch (m_eGuildRaidStep) {
    case eGuildRaidStep::Idle:
      // From the guild home the founding left open, or from the stage.
      if (ShownUI(eUIType::Pf_Ui_Guild) ||
          (!ShownUI(eUIType::Pf_Ui_Guild_Subscription_After) && UIManager::Instance()->GetStackCount() > 0))
        return false;
      // The guild home's button is preferred. Without the home, which the test above has allowed
      // only with an empty screen stack, the raid screen is made by its id.
      if (!PressIn(ShownUI(eUIType::Pf_Ui_Guild_Subscription_After), "Buttons/Btn_Raid"))
        UIManager::Instance()->MakeUI(eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Guild_Raid, nullptr, false);
      fnNext(eGuildRaidStep::Start);
      return true;
    case eGuildRaidStep::Start:
      if (!pScreen || !HasRead(pScreen)) return true;
      if (!PressIn(pScreen, "RightInfo/Btn_Start")) {
        fnEnd("guild raid not started: " + fnPhase());
        return true;
      }
      fnNext(eGuildRaidStep::Started);
      return true;
    case eGuildRaidStep::Started:
      // The start shows in the raid's record and not in the press. Until the record exists, the
      // step waits for up to 1800 frames, with pending community answers taken into account.
      if (!pRaid) {
        if (m_GuildRaidWait.Over(m_lFrame, kRaidPatienceFrames, CommunityAnswerPending()))
          fnEnd("guild raid not started: no answer");
        return true;
      }
      Report("guild raid started: raid " + std::to_string(kRaidIndex) + ", " + fnPhase());
      // The campaign goes on while the raid's mission counts its kills.
      if (pScreen) PressIn(pScreen, "Btn_Exit");
      fnNext(eGuildRaidStep::Mission);
      return true;
    case eGuildRaidStep::Mission:
      if (engine::GameObject* pHome = ShownUI(eUIType::Pf_Ui_Guild_Subscription_After))
        return PressIn(pHome, "Btn_Exit");
      // A raid that is gone or over before the fight began ends this step without a report.
      if (!pRaid || pRaid->RAID_END()) {
        m_eGuildRaidStep = eGuildRaidStep::Done;
        return false;
      }
      // The mission is fulfilled once the status is RAID. The raid screen is then opened, but only
      // over an empty screen stack, so it does not break into another visit.
      if (pRaid->RAID_STATUS() == eGuildRaidStatus::RAID) {
        if (UIManager::Instance()->GetStackCount() > 0) return false;
        UIManager::Instance()->MakeUI(eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Guild_Raid, nullptr, false);
        fnNext(eGuildRaidStep::Join);
        return true;
      }
      // As the guild home does, the raid is asked for now and then while its mission runs.
      if (m_lFrame - m_lGuildRaidSince < kMissionPollFrames) return false;
      // Restarts the interval of 300 frames between two requests. The answer changes the raid's
      // record, which the next turns read, so no callback is needed here.
      m_lGuildRaidSince = m_lFrame;
      ClientNetworkManager::Instance()->SendGuildRaidRefresh(pRaid->UNIQUE_ID(), OnPacketComplete{});
      return false;
    case eGuildRaidStep::Join: {
      if (!pScreen || !HasRead(pScreen)) return true;
      auto* pTeams = SelfManager<TeamInstanceManager>();
      const TeamInstanceData* pCampaign =
          pTeams ? pTeams->GetInstanceData(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_1) : nullptr;
      // The raid has a team of its own. If it does not exist yet, it is made from the members of
      // the campaign team, and the raid screen is refreshed so that it shows them. A raid team
      // that is already there is left as it is.
      if (pTeams && pCampaign && !pTeams->GetInstanceData(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_RAID_1)) {
        auto pRaidTeam = TeamInstanceManager::CreateInstanceData(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_RAID_1);
        for (const int64_t lMember : pCampaign->LIST_CHARACTER()) pRaidTeam->AddCharacter(lMember);
        (void)pTeams->AddInstanceData(std::move(pRaidTeam));
        if (auto* pMain = pScreen->GetComponent<UI_Guild_Raid_Main>()) pMain->Refresh();
      }
      // The join waits on the screen until the campaign has earned its cost.
      if (PressIn(pScreen, "BottomInfo/Btn_Join")) {
        Report("guild raid joined: " + fnPhase());
        // The fight follows in its own game state, and the step is what links the two.
        fnNext(eGuildRaidStep::Fight);
      } else if (m_GuildRaidWait.Over(m_lFrame, kRaidPatienceFrames, CommunityAnswerPending())) {
        fnEnd("guild raid not joined: " + fnPhase());
      }
      return true;
    }
    case eGuildRaidStep::Fight: {
      engine::GameObject* pResult = ShownUI(eUIType::Pf_Ui_Guild_Raid_Stage_Result);
      // Answers false until the result is up and read, as there is nothing to press during the
      // fight.
      if (!pResult || !HasRead(pResult)) return false;
      const auto fnText = [pResult](const char* szPath) {
        const ui::Label* pLabel = ui::FindWidget<ui::Label>(*pResult, szPath);
        return pLabel ? pLabel->Text() : std::string();
      };
      Report("guild raid fought: damage " + fnText(UI_Guild_Raid_Result::kDamageLabel) + ", boss HP " +
             fnText(UI_Guild_Raid_Result::kBossHPLabel));
      // Marked as done before the button that leads back to the campaign is pressed, so the raid
      // is not entered a second time in this run.
      m_eGuildRaidStep = eGuildRaidStep::Done;
      PressIn(pResult, UI_Guild_Raid_Result::kNormalStageButton);
      return true;
    }
    case eGuildRaidStep::Done:
      return false;
  }
  return false;
}
