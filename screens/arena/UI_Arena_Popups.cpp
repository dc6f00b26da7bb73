/*
 * Builds and runs three arena popups: a player's profile, the history of fights and the league's
 * rewards. Each BuildTemplate assembles the objects and stores handles to them, and the component
 * later fills those handles from a server answer (profile, history) or from the loaded reward
 * rules (rewards). Control runs from a history row to the profile popup, which gets the row's
 * record and target id before it requests its data, and from there a revenge is sent and its
 * answer handed to ArenaGameManager. Network callbacks hold an engine handle instead of a bare
 * pointer, because the popup may be gone when the answer comes. The history and reward lists take
 * their rows from a pool and must give them back before they are rebuilt.
 */
#include "screens/arena/UI_Arena_Popups.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/GameObjectPoolManager.h"
#include "core/VornaGlobal.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eMessageBoxType.h"
#include "core/ui/eUIType.h"
#include "core/ui/eVornaString.h"
#include "data/RewardPackageManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "platform/assets/Assets.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "screens/growth/UI_TeamSetting.h"
#include "screens/guild/UI_Guild_Account_Info_Main.h"
#include "screens/guild/UI_Guild_Raid_Popups.h"
#include "server/ClientNetworkManager.h"
#include "social/ArenaInstanceManager.h"
#include "stage/ArenaGameManager.h"
#include "stage/StageManager.h"

namespace {

using template_build::AddButton;
using template_build::AddChild;
using template_build::AddImage;
using template_build::AddLabel;
using template_build::BindButton;
using widget_util::Localised;
using widget_util::SetActive;
using widget_util::SetText;

// The icon of the item a key names, as a portrait key's is found.
std::string ItemIcon(const std::string& strItemKey) { return UI_Guild_Account_Info_Main::PortraitIcon(strItemKey); }

// One fraction drives both the bar and the text, so the two can't disagree. It is expected in the
// range 0 to 1, as WinRate returns it: 0.25 fills a quarter of the image.
void ShowRate(const engine::Handle<ui::Image>& hImage, const engine::Handle<ui::Label>& hLabel, double dRate) {
  if (ui::Image* pImage = hImage.Get()) pImage->SetFillAmount(static_cast<float>(dRate));
  SetText(hLabel, arena_view::PercentText(dRate));
}

// Only the object of that index is shown.
void ShowOnly(const std::vector<engine::Handle<engine::GameObject>>& listObject, int64_t nIndex) {
  // The comparison is done in int64_t, so a negative index matches nothing instead of wrapping to
  // a huge size_t. An index outside the list therefore hides every object: with two objects, 5 or
  // -1 shows neither.
  for (size_t n = 0; n < listObject.size(); ++n) SetActive(listObject[n], static_cast<int64_t>(n) == nIndex);
}

// The position in listText becomes both the number in the object's name and its index in the
// result. "CombatType_" with {"Attack", "Defence"} gives CombatType_0 and CombatType_1. ShowOnly
// later picks by that index, so the order of the texts must match the numbers in the record.
std::vector<engine::Handle<engine::GameObject>> AddNamedObjects(engine::GameObject& parent, const char* szPrefix,
                                                                const std::vector<const char*>& listText) {
  std::vector<engine::Handle<engine::GameObject>> listObject;
  for (size_t n = 0; n < listText.size(); ++n) {
    engine::GameObject* pObject = AddChild(parent, (std::string(szPrefix) + std::to_string(n)).c_str());
    AddLabel(*pObject, "Label", listText[n]);
    listObject.emplace_back(pObject);
  }
  return listObject;
}

// Gives the rows of a list back to the pool and leaves the list empty. Rows whose component is
// already gone are skipped, since their handle yields null.
template <class T>
void ReleaseArenaRows(std::vector<engine::Handle<T>>& listItem) {
  // The objects are gathered first and the handles dropped before anything is released, so the
  // list no longer refers to a row once the pool has it back. Without a pool manager the list is
  // still emptied.
  std::vector<engine::GameObject*> listObject;
  for (const auto& hItem : listItem) {
    if (T* pItem = hItem.Get()) listObject.push_back(pItem->GetGameObject());
  }
  listItem.clear();
  if (!GameObjectPoolManager::HasInstance()) return;
  for (engine::GameObject* pObject : listObject) GameObjectPoolManager::Instance()->ForceReleasePoolData(pObject);
}

// Takes a pooled row for position nSlot of the grid and returns its component of type T. The
// result is null when no row was handed out or the row has no such component, so callers have to
// test it before use.
template <class T>
T* TakeArenaRow(const char* szTemplate, const engine::Handle<engine::GameObject>& hGrid, size_t nSlot,
                float fRowHeight) {
  engine::GameObject* pRow = guild_raid_screen::TakeRow(szTemplate, hGrid.Get(), nSlot, fRowHeight);
  return pRow ? pRow->GetComponent<T>() : nullptr;
}

const UserData* ArenaSelfUser() { return UserManager::HasInstance() ? UserManager::Instance()->GetSelf() : nullptr; }

// Walks from the player's own user to the arena manager and on to the player's own record. Each
// step may be missing, for instance before the data is loaded, and any gap gives null.
const ArenaInstanceData* OwnArenaProfile() {
  const UserData* pSelf = ArenaSelfUser();
  const auto* pArena = pSelf ? pSelf->GetManager<ArenaInstanceManager>() : nullptr;
  // Instance() needs no test of its own here: pArena can be set only if ArenaSelfUser found a
  // UserManager.
  return pArena ? pArena->GetArenaInstanceData(UserManager::Instance()->SELF_USER_ID()) : nullptr;
}

// Shows a warning with a single OK button and no callbacks. Without a UIManager nothing is shown
// and the caller simply goes on.
void OpenWarning(eMessageBoxDescType eDesc) {
  if (!UIManager::HasInstance()) return;
  UIManager::Instance()->OpenMessageBox(eMessageBoxTitleType::STRING_MSG_TITLE_WARNING, eDesc, eMessageBoxType::OK,
                                        nullptr, nullptr, eUIType::Pf_Ui_Priority_2);
}

}  // namespace

// Popups are registered under the text of their eUIType, rows under their own kTemplateName, the
// same constant that TakeArenaRow is given when a list is filled. A new popup or row type needs
// its entry here as well as its BuildTemplate.
void RegisterArenaPopupTemplates() {
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Pvp_Account_Info_Popup)),
                                          &UI_Arena_Account_Main::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Pvp_History_Popup)),
                                          &UI_Arena_History_Main::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(UI_Arena_History_GridItem::kTemplateName,
                                          &UI_Arena_History_GridItem::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Pvp_Reward_Popup)),
                                          &UI_Arena_Reward_Main::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(UI_Arena_Reward_GridItem::kTemplateName,
                                          &UI_Arena_Reward_GridItem::BuildTemplate);
}

// ---- Profile ----

void UI_Arena_Account_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  auto* pMain = root.AddComponent<UI_Arena_Account_Main>();
  pMain->m_TitleNameLabel = AddLabel(root, "Label_Title", "");
  engine::GameObject* pInfo = AddChild(root, "Info");
  // Objects in m_arrObject are hidden while a request runs and shown again by Refresh. The revenge
  // block stays out of this list because it has a condition of its own, decided in
  // _RefreshRevenge.
  pMain->m_arrObject.emplace_back(pInfo);
  pMain->m_PortraitImage = AddImage(*pInfo, "Image_Portrait")->GetComponent<ui::Image>();
  pMain->m_AccountLevelLabel = AddLabel(*pInfo, "Label_AccountLevel", "");
  pMain->m_NickNameLabel = AddLabel(*pInfo, "Label_NickName", "");
  pMain->m_GuildNameLabel = AddLabel(*pInfo, "Label_GuildName", "");
  pMain->m_ScoreLabel = AddLabel(*pInfo, "Label_Score", "");
  pMain->m_RankingLabel = AddLabel(*pInfo, "Label_Ranking", "");
  pMain->m_WeekRecordLabel = AddLabel(*pInfo, "Label_WeekRecord", "");
  // Fills the caller's two handles through references, so the total and the weekly rate get the
  // same layout: a caption, a fill image and a percent label.
  auto addRate = [&](const char* szName, const char* szCaption, engine::Handle<ui::Image>& hImage,
                     engine::Handle<ui::Label>& hLabel) {
    engine::GameObject* pRate = AddImage(*pInfo, szName);
    AddLabel(*pRate, "Label_Caption", szCaption);
    hImage = AddImage(*pRate, "Image_Fill")->GetComponent<ui::Image>();
    hLabel = AddLabel(*pRate, "Label_Per", "");
  };
  addRate("TotalPer", "Total", pMain->m_TotalPerImage, pMain->m_TotalPerLabel);
  addRate("WeekPer", "Week", pMain->m_WeekPerImage, pMain->m_WeekPerLabel);
  engine::GameObject* pTeam = AddChild(*pInfo, "Team");
  // Slot names count from 1, while m_arrDeathKnight counts from 0: Slot_1 is element 0.
  // _RefreshTeam relies on the slots being added in this order.
  for (int nSlot = 1; nSlot <= kHeroSlots; ++nSlot) {
    engine::GameObject* pSlot =
        UI_Team_DeathKnight_EventHandler::Build(*pTeam, ("Slot_" + std::to_string(nSlot)).c_str(), eIconType::ARENA);
    pMain->m_arrDeathKnight.emplace_back(pSlot->GetComponent<UI_Team_DeathKnight_EventHandler>());
  }

  engine::GameObject* pRevenge = AddChild(root, "Revenge");
  pMain->m_RevengeObject = pRevenge;
  engine::GameObject* pButton = AddButton(*pRevenge, "Btn_Revenge", "Label", "Revenge");
  pMain->m_RevengeButton = pButton->GetComponent<ui::Button>();
  BindButton(root, kRevengeButton, pMain, &UI_Arena_Account_Main::OnClickRevenge);
  pMain->m_RequireItemIconImage = AddImage(*pRevenge, "Image_RequireItem")->GetComponent<ui::Image>();
  pMain->m_RequireItemCountLabel = AddLabel(*pRevenge, "Label_RequireCount", "");
  // Starts hidden, so that a profile opened without a history record doesn't offer a revenge.
  pRevenge->SetActive(false);

  AddButton(root, "Btn_Exit", "Label", "X");
  BindButton(root, "Btn_Exit", pMain, &UI_Arena_Account_Main::OnClickExit);
}

// Returns the share of wins among all fights as a fraction, with draws counted as fights. 6 wins,
// 3 losses and 1 draw give 6 / 10 = 0.6.
double UI_Arena_Account_Main::WinRate(int32_t nWin, int32_t nLose, int32_t nDraw) {
  // The first operand is made a double so that the whole sum is done in floating point: large
  // counts can't overflow an int, and the division below isn't cut to a whole number.
  const double dFights = static_cast<double>(nWin) + nLose + nDraw;
  // No fights at all would mean a division by zero, so that case counts as a rate of 0.
  if (dFights <= 0 || nWin <= 0) return 0;
  return nWin / dFights;
}

void UI_Arena_Account_Main::Awake() {
  if (UIManager::HasInstance()) UIManager::Instance()->AddStackPopupUI(SelfObject());
}

// Asks the server for the profile of m_lTargetUserID, which the opener must set beforehand.
// HISTORY_DATA has to be set by then too if a revenge is to be offered, because the answer leads
// straight to Refresh.
void UI_Arena_Account_Main::RequestTargetUserID() {
  // Everything is hidden first, so neither empty labels nor an earlier target's values show while
  // the answer is awaited.
  for (const auto& hObject : m_arrObject) SetActive(hObject, false);
  SetActive(m_RevengeObject, false);
  // Tested before the loading sign is shown: without a network manager no answer would come to
  // take the sign away again.
  if (!ClientNetworkManager::HasInstance()) return;
  if (UIManager::HasInstance()) UIManager::Instance()->ShowMiniLoading();
  ClientNetworkManager::Instance()->SendArenaGetInfo(
      m_lTargetUserID, [hSelf = engine::Handle<UI_Arena_Account_Main>(this)](ePacketMessageType, ePacketResult,
                                                                             const json::NodePtr& body) {
        // Done before the popup is looked up, so the loading sign goes away even if the popup was
        // closed in the meantime.
        if (UIManager::HasInstance()) UIManager::Instance()->HideMiniLoading();
        if (UI_Arena_Account_Main* pSelf = hSelf.Get()) pSelf->OnReceivedGetInfo(body);
      });
}

void UI_Arena_Account_Main::OnReceivedGetInfo(const json::NodePtr& body) {
  // A fresh record is made for each answer, so no field of a previously shown player can linger.
  // The guild name comes from beside ARENA_INFO in the body, not from inside it, and is therefore
  // kept in a member of its own.
  m_arenaInstanceData = std::make_unique<ArenaInstanceData>(m_lTargetUserID);
  (void)m_arenaInstanceData->Parse(VornaGlobal::GetObject(body, "ARENA_INFO"));
  m_strGuildName = VornaGlobal::GetString(body, "GUILD_NAME");
  Refresh();
}

// Has no effect until the first answer has created the record. After that it can be called again
// at any time, as it rewrites each label from the stored record and sends nothing.
void UI_Arena_Account_Main::Refresh() {
  const ArenaInstanceData* pProfile = m_arenaInstanceData.get();
  if (!pProfile) return;
  for (const auto& hObject : m_arrObject) SetActive(hObject, true);
  const AccountData& account = pProfile->ACCOUNT_DATA();
  widget_util::SetIcon(m_PortraitImage.Get(), UI_Guild_Account_Info_Main::PortraitIcon(account.PORTRAIT()));
  SetText(m_AccountLevelLabel, std::to_string(account.ACCOUNT_LEVEL()));
  const std::string strNickName = VornaGlobal::MarkupSafeName(account.NICKNAME());
  SetText(m_NickNameLabel, strNickName);
  SetText(m_TitleNameLabel, strNickName);
  SetText(m_GuildNameLabel, VornaGlobal::MarkupSafeName(m_strGuildName));

  ShowRate(m_TotalPerImage, m_TotalPerLabel,
           WinRate(pProfile->TOTAL_WIN(), pProfile->TOTAL_LOSE(), pProfile->TOTAL_DRAW()));
  ShowRate(m_WeekPerImage, m_WeekPerLabel, WinRate(pProfile->WEEK_WIN(), pProfile->WEEK_LOSE(), pProfile->WEEK_DRAW()));
  SetText(m_ScoreLabel, std::to_string(pProfile->SCORE()));
  SetText(m_RankingLabel, arena_view::RankLabel(pProfile->RANKING()));
  SetText(m_WeekRecordLabel, arena_view::WeeklyRecordText(*pProfile));
  _RefreshTeam();
  _RefreshRevenge();
}

void UI_Arena_Account_Main::_RefreshTeam() {
  // The slots let go of the old records before the list holding them is replaced.
  for (const auto& hSlot : m_arrDeathKnight) {
    if (UI_Team_DeathKnight_EventHandler* pSlot = hSlot.Get()) {
      pSlot->CHAR_INSTANCE_DATA(nullptr);
      pSlot->COSTUME_KEY("");
    }
  }
  // The list owns the character records, while the slots get bare pointers into them. It must
  // therefore stay unchanged as long as the slots show it; whoever replaces it has to clear the
  // slots first, as above.
  m_listCharacter = arena_view::MakeCharacterList(*m_arenaInstanceData);
  // Stops at the shorter of the two lists. With three characters the remaining slots keep the null
  // record and empty costume set above and so don't show a hero of the previous team.
  for (size_t n = 0; n < m_listCharacter.size() && n < m_arrDeathKnight.size(); ++n) {
    if (UI_Team_DeathKnight_EventHandler* pSlot = m_arrDeathKnight[n].Get()) {
      pSlot->CHAR_INSTANCE_DATA(m_listCharacter[n].ARENA_CHARACTER.get());
      pSlot->COSTUME_KEY(m_listCharacter[n].COSTUME_KEY);
    }
  }
}

// Decides whether the revenge block is shown, what price it names and whether its button can be
// pressed. Without a history record the popup is a plain profile and the block stays hidden.
void UI_Arena_Account_Main::_RefreshRevenge() {
  if (!m_HistoryData) {
    SetActive(m_RevengeObject, false);
    return;
  }
  SetActive(m_RevengeObject, true);
  // The price is the join cost of the arena stage, the same item and count for each opponent. If
  // the stage can't be found, icon and count are blanked instead of keeping old values.
  const StageTemplateData* pStage =
      StageManager::HasInstance()
          ? StageManager::Instance()->GetStage(ArenaGameManager::kArenaEpisode, ArenaGameManager::kArenaAct)
          : nullptr;
  const ArenaGameManager* pArena = ArenaGameManager::HasInstance() ? ArenaGameManager::Instance() : nullptr;
  // True only when the arena manager exists, which is why the button line below can call pArena
  // without another null test: the && stops before it.
  const bool bHasTicket = pArena && pArena->HasTicket();
  if (pStage) {
    widget_util::SetIcon(m_RequireItemIconImage.Get(), ItemIcon(pStage->JOIN_COST_ITEM_TKEY()));
    SetText(m_RequireItemCountLabel, "x" + VornaGlobal::ConvertVornaNumber(pStage->JOIN_COST_ITEM_COUNT(), 0));
    if (ui::Label* pLabel = m_RequireItemCountLabel.Get()) {
      pLabel->SetColor(bHasTicket ? VornaGlobal::GetSuccessColor() : VornaGlobal::GetFailedColor());
    }
  } else {
    widget_util::SetIcon(m_RequireItemIconImage.Get(), "");
    SetText(m_RequireItemCountLabel, "");
  }
  // A start the arena loop would ignore is never paid for: the button waits until it could start.
  if (ui::Button* pButton = m_RevengeButton.Get()) pButton->SetInteractable(bHasTicket && pArena->CanStartArena());
}

// Checks again what the button state already reflected, since that state dates from the last
// Refresh and the arena loop may have moved on. The ticket isn't checked again here; the server's
// NOT_ENOUGH_ITEM answer covers that case.
void UI_Arena_Account_Main::OnClickRevenge() {
  if (!m_HistoryData || m_HistoryData->TARGET_USER_ID() == 0 || !ClientNetworkManager::HasInstance()) return;
  if (!ArenaGameManager::HasInstance() || !ArenaGameManager::Instance()->CanStartArena()) return;
  // The record's UNIQUE_ID goes along with the target's id, because the same opponent can appear
  // in several history entries.
  ClientNetworkManager::Instance()->SendArenaRevenge(
      m_HistoryData->TARGET_USER_ID(), m_HistoryData->UNIQUE_ID(),
      [hSelf = engine::Handle<UI_Arena_Account_Main>(this)](ePacketMessageType eType, ePacketResult eResult,
                                                            const json::NodePtr& body) {
        // A paid revenge still fights when the popup was closed before the answer came.
        if (UI_Arena_Account_Main* pSelf = hSelf.Get()) {
          pSelf->OnReceivedArenaStart(eType, eResult, body);
        } else {
          StartRevenge(eResult, body);
        }
      });
}

// Closes two popups, this profile and the history list it was opened from, whatever the result
// was. This comes before StartRevenge so that a warning opened there isn't on top when the popups
// are closed.
void UI_Arena_Account_Main::OnReceivedArenaStart(ePacketMessageType, ePacketResult eResult, const json::NodePtr& body) {
  widget_util::CloseTopPopup();
  widget_util::CloseTopPopup();
  StartRevenge(eResult, body);
}

// Uses no instance state, so that the answer can be handled after the popup is gone. Success hands
// the fight's data to the arena loop, three known refusals open a warning, and other results end
// without a message.
void UI_Arena_Account_Main::StartRevenge(ePacketResult eResult, const json::NodePtr& body) {
  switch (eResult) {
    case ePacketResult::SUCCESS:
      if (ArenaGameManager::HasInstance()) {
        ArenaGameManager::Instance()->StartArena(
            VornaGlobal::GetObject(body, GetPacketBodyTypeName(ePacketBodyType::DICTIONARY_DATA_1)), 1);
      }
      break;
    case ePacketResult::NOT_ENOUGH_ITEM:
      OpenWarning(eMessageBoxDescType::STRING_MSG_PVP_NOT_ENOUGH_TICKET);
      break;
    case ePacketResult::ARENA_LOCK_USER:
      OpenWarning(eMessageBoxDescType::STRING_MSG_PVP_NOW_PROCESSING);
      break;
    case ePacketResult::ALREADY_HISTORY_REVENGE:
      OpenWarning(eMessageBoxDescType::STRING_MSG_PVP_AREADY_PROCESSED);
      break;
    default:
      break;
  }
}

void UI_Arena_Account_Main::OnClickExit() { widget_util::CloseTopPopup(); }

// ---- History ----

void UI_Arena_History_GridItem::BuildTemplate(engine::GameObject& root) {
  root.AddComponent<ui::RectTransform>();
  root.AddComponent<ui::Image>();
  auto* pRow = root.AddComponent<UI_Arena_History_GridItem>();
  // The order of the texts is the numbering of the record: COMBAT_TYPE 0 is Attack and 1 is
  // Defence, RESULT 0 is Draw, 1 is Lose and 2 is Win. Swapping entries here would mislabel fights
  // without any error.
  pRow->m_arrCombatTypeObject = AddNamedObjects(root, "CombatType_", {"Attack", "Defence"});
  pRow->m_arrResultObject = AddNamedObjects(root, "Result_", {"Draw", "Lose", "Win"});
  // Both sides share one layout, and the references let the same code fill either the Self or the
  // Target handles.
  auto addSide = [&](const char* szName, engine::Handle<ui::Image>& hPortrait, engine::Handle<ui::Label>& hNick,
                     engine::Handle<ui::Label>& hLevel, engine::Handle<ui::Label>& hRank,
                     engine::Handle<ui::Label>& hScore) {
    engine::GameObject* pSide = AddChild(root, szName);
    hPortrait = AddImage(*pSide, "Image_Portrait")->GetComponent<ui::Image>();
    hNick = AddLabel(*pSide, "Label_NickName", "");
    hLevel = AddLabel(*pSide, "Label_AccountLevel", "");
    hRank = AddLabel(*pSide, "Label_Ranking", "");
    hScore = AddLabel(*pSide, "Label_Score", "");
  };
  addSide("Self", pRow->m_SelfPortrait, pRow->m_SelfNickNameLabel, pRow->m_SelfAccountLevelLabel,
          pRow->m_SelfRankingLabel, pRow->m_SelfScoreLabel);
  addSide("Target", pRow->m_TargetPortrait, pRow->m_TargetNickNameLabel, pRow->m_TargetAccountLevelLabel,
          pRow->m_TargetRankingLabel, pRow->m_TargetScoreLabel);
  pRow->m_TimeLabel = AddLabel(root, "Label_Time", "");
  pRow->m_Button = AddButton(root, "Btn_Revenge", "Label", "Revenge")->GetComponent<ui::Button>();
  BindButton(root, "Btn_Revenge", pRow, &UI_Arena_History_GridItem::OnClickRevenge);
}

// Fills the row from the record set through HISTORY_DATA, which must come first; without one the
// row is left as it was. Since rows are pooled, each part that depends on the record is written
// anew.
void UI_Arena_History_GridItem::Refresh() {
  const ArenaHistoryData* pHistory = m_HistoryData.get();
  if (!pHistory) return;
  widget_util::SetIcon(m_SelfPortrait.Get(), UI_Guild_Account_Info_Main::PortraitIcon(pHistory->SELF_PORTRAIT()));
  widget_util::SetIcon(m_TargetPortrait.Get(), UI_Guild_Account_Info_Main::PortraitIcon(pHistory->TARGET_PORTRAIT()));
  SetText(m_SelfNickNameLabel, VornaGlobal::NameWithGuild(pHistory->SELF_NICKNAME(), pHistory->SELF_GUILDNAME()));
  SetText(m_TargetNickNameLabel, VornaGlobal::NameWithGuild(pHistory->TARGET_NICKNAME(), pHistory->TARGET_GUILDNAME()));
  SetText(m_SelfAccountLevelLabel, std::to_string(pHistory->SELF_ACCOUNT_LEVEL()));
  SetText(m_TargetAccountLevelLabel, std::to_string(pHistory->TARGET_ACCOUNT_LEVEL()));
  ShowOnly(m_arrCombatTypeObject, pHistory->COMBAT_TYPE());
  ShowOnly(m_arrResultObject, pHistory->RESULT());
  // The player's own side shows the change made by the fight, from the previous to the next value.
  // The opponent's side has a single value for rank and score.
  SetText(m_SelfRankingLabel, arena_view::RankText(pHistory->PREV_RANKING(), pHistory->NEXT_RANKING()));
  SetText(m_SelfScoreLabel, arena_view::ScoreText(pHistory->PREV_SCORE(), pHistory->NEXT_SCORE()));
  SetText(m_TargetRankingLabel, std::to_string(pHistory->TARGET_RANKING()));
  SetText(m_TargetScoreLabel, std::to_string(pHistory->TARGET_SCORE()));
  SetText(m_TimeLabel, guild_raid_screen::FormatDate(pHistory->TIME_TICKS()));
  // Revenge is offered only for fights in which the player was attacked. A record with COMBAT_TYPE
  // 1 and RESULT 2 shows Defence and Win and has its button enabled; with COMBAT_TYPE 0 the button
  // is disabled. The state is set both ways, as a reused row may carry the other one.
  if (ui::Button* pButton = m_Button.Get()) pButton->SetInteractable(pHistory->COMBAT_TYPE() == 1);
}

// Doesn't start a fight itself: it opens the opponent's profile, where the price is shown and the
// revenge confirmed.
void UI_Arena_History_GridItem::OnClickRevenge() {
  if (!m_HistoryData || !UIManager::HasInstance()) return;
  // The callback gets its own shared pointer to the record, not the row. The row may be back in
  // the pool or the history list cleared by the time the popup is made, and the record has to
  // outlive both.
  std::shared_ptr<const ArenaHistoryData> pHistory = m_HistoryData;
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Pvp_Account_Info_Popup,
      [pHistory](eUIType, eUIType, engine::GameObject* pMakeUI) {
        auto* pPopup = pMakeUI ? pMakeUI->GetComponent<UI_Arena_Account_Main>() : nullptr;
        if (!pPopup) return;
        // Both setters must run before the request: the target id is what gets sent, and the
        // history record is what makes the revenge block appear when the answer is shown.
        pPopup->HISTORY_DATA(pHistory);
        pPopup->TARGET_USER_ID(pHistory->TARGET_USER_ID());
        pPopup->RequestTargetUserID();
      },
      false);
}

void UI_Arena_History_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  auto* pMain = root.AddComponent<UI_Arena_History_Main>();
  AddLabel(root, "Label_Title", "Arena History");
  pMain->m_gridLayoutTransform = AddImage(root, "Grid");
  AddButton(root, "Btn_Exit", "Label", "X");
  BindButton(root, "Btn_Exit", pMain, &UI_Arena_History_Main::OnClickExit);
}

void UI_Arena_History_Main::Awake() {
  if (UIManager::HasInstance()) UIManager::Instance()->AddStackPopupUI(SelfObject());
}

// Asks for the history each time the popup is enabled, so fights made since the last opening are
// included. Without a network manager the list is left as it is.
void UI_Arena_History_Main::OnEnable() {
  if (!ClientNetworkManager::HasInstance()) return;
  ClientNetworkManager::Instance()->SendArenaHistory([hSelf = engine::Handle<UI_Arena_History_Main>(this)](
                                                         ePacketMessageType, ePacketResult, const json::NodePtr& body) {
    if (UI_Arena_History_Main* pSelf = hSelf.Get()) pSelf->OnReceivedArenaHistory(body);
  });
}

// Replaces the whole list with the one in the answer. A body without ARENA_HISTORY leaves it
// empty, and elements that are null or not objects are skipped so that one bad entry doesn't cost
// the rest.
void UI_Arena_History_Main::OnReceivedArenaHistory(const json::NodePtr& body) {
  _ReleaseRows();
  m_listArenaHistoryData.clear();
  const json::NodePtr arrHistory = VornaGlobal::GetArray(body, "ARENA_HISTORY");
  if (arrHistory) {
    for (const json::NodePtr& element : arrHistory->Elements()) {
      if (!element || !element->IsObject()) continue;
      auto pHistory = std::make_shared<ArenaHistoryData>();
      (void)pHistory->Parse(element);
      m_listArenaHistoryData.push_back(std::move(pHistory));
    }
  }
  // Newest first. The sort is stable, so fights with equal times keep the server's order: times
  // 10, 30, 30 become 30, 30, 10, with the two 30s in the order they arrived.
  std::stable_sort(m_listArenaHistoryData.begin(), m_listArenaHistoryData.end(),
                   [](const auto& a, const auto& b) { return a->TIME_TICKS() > b->TIME_TICKS(); });
  Refresh();
}

void UI_Arena_History_Main::Refresh() {
  // Releases again although the receiving method has just done so; on an empty list this changes
  // nothing, and it lets Refresh be called on its own without doubling the rows.
  _ReleaseRows();
  for (const auto& pHistory : m_listArenaHistoryData) {
    // The slot is the number of rows placed so far, not the index of the record. If a row can't be
    // had, the next one takes its place and the grid shows no gap.
    auto* pRow = TakeArenaRow<UI_Arena_History_GridItem>(UI_Arena_History_GridItem::kTemplateName,
                                                         m_gridLayoutTransform, m_listGridItem.size(), kRowHeight);
    if (!pRow) continue;
    pRow->HISTORY_DATA(pHistory);
    pRow->Refresh();
    m_listGridItem.emplace_back(pRow);
  }
}

void UI_Arena_History_Main::_ReleaseRows() { ReleaseArenaRows(m_listGridItem); }

void UI_Arena_History_Main::OnClickExit() { widget_util::CloseTopPopup(); }

// ---- Rewards ----

void UI_Arena_Reward_GridItem::BuildTemplate(engine::GameObject& root) {
  root.AddComponent<ui::RectTransform>();
  root.AddComponent<ui::Image>();
  auto* pRow = root.AddComponent<UI_Arena_Reward_GridItem>();
  // A reward is won by rank, by score range or by percent range. Each has an object of its own,
  // and Refresh shows the one that fits, while the item slots below are common to all three.
  engine::GameObject* pRanking = AddChild(root, "Ranking");
  pRow->m_RankingObject = pRanking;
  pRow->m_RankingImage = AddImage(*pRanking, "Image_Ranking")->GetComponent<ui::Image>();
  pRow->m_RankingLabel = AddLabel(*pRanking, "Label_Ranking", "");
  engine::GameObject* pScore = AddChild(root, "Score");
  pRow->m_ScoreObject = pScore;
  pRow->m_ScoreLabel = AddLabel(*pScore, "Label_Score", "");
  engine::GameObject* pPer = AddChild(root, "Per");
  pRow->m_PerObject = pPer;
  pRow->m_PerLabel = AddLabel(*pPer, "Label_Per", "");
  for (int nSlot = 1; nSlot <= kItemSlots; ++nSlot) {
    engine::GameObject* pItem = AddChild(root, ("Item_" + std::to_string(nSlot)).c_str());
    pRow->m_arrItemIconImage.emplace_back(AddImage(*pItem, "Icon")->GetComponent<ui::Image>());
    pRow->m_arrItemCountLabel.emplace_back(AddLabel(*pItem, "Count", ""));
  }
}

// Shows the condition and the items of the reward set through RANKING_REWARD.
void UI_Arena_Reward_GridItem::Refresh() {
  // A pooled row may still show the items of an earlier reward. All slots are blanked first, since
  // the loop at the end writes only as many as the new package has.
  for (const auto& hIcon : m_arrItemIconImage) widget_util::SetIcon(hIcon.Get(), "");
  for (const auto& hCount : m_arrItemCountLabel) SetText(hCount, "");
  // Compares the addresses of the handles, not what they point to. The argument must therefore be
  // one of the three members itself; a copy of a handle would match none and hide all three.
  const auto showLook = [this](const engine::Handle<engine::GameObject>& hShown) {
    for (const auto* pLook : {&m_RankingObject, &m_ScoreObject, &m_PerObject}) SetActive(*pLook, pLook == &hShown);
  };
  switch (m_reward.ARENA_REWARD_TYPE) {
    case eArenaReward::SCORE:
      showLook(m_ScoreObject);
      SetText(m_ScoreLabel, std::to_string(m_reward.MIN_SCORE) + " ~ " + std::to_string(m_reward.MAX_SCORE));
      break;
    case eArenaReward::PER:
      showLook(m_PerObject);
      SetText(m_PerLabel,
              arena_view::PercentText(m_reward.MIN_PER) + " ~ " + arena_view::PercentText(m_reward.MAX_PER));
      break;
    case eArenaReward::RANKING:
      showLook(m_RankingObject);
      SetText(m_RankingLabel, std::to_string(m_reward.RANKING));
      widget_util::SetIcon(m_RankingImage.Get(), UI_Guild_Raid_Ranking_GridItem::RankIconName(m_reward.RANKING));
      break;
  }
  const RewardPackageManager* pPackages =
      RewardPackageManager::HasInstance() ? RewardPackageManager::Instance() : nullptr;
  const ItemPackageTemplate* pPackage =
      pPackages ? pPackages->GetItemPackageTemplate(m_reward.REWARD_PACKAGE) : nullptr;
  // An unknown package leaves the condition visible with empty item slots.
  if (!pPackage) return;
  const ItemPackageInfoList& listEntry = pPackage->LIST_TOTAL_PACKAGE_INFO();
  // Entries beyond the available slots aren't shown. A null entry is skipped but keeps its
  // position, so its slot stays blank and later items don't move up.
  for (size_t n = 0; n < listEntry.size() && n < m_arrItemIconImage.size(); ++n) {
    if (!listEntry[n]) continue;
    widget_util::SetIcon(m_arrItemIconImage[n].Get(), ItemIcon(listEntry[n]->DATA_KEY));
    if (n < m_arrItemCountLabel.size()) {
      // The count is the entry's amount times the number of packages: a MAX_COUNT of 50 with 3
      // packages is shown as 150.
      SetText(m_arrItemCountLabel[n],
              VornaGlobal::ConvertVornaNumber(listEntry[n]->MAX_COUNT * m_reward.REWARD_PACKAGE_COUNT, 0));
    }
  }
}

void UI_Arena_Reward_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  auto* pMain = root.AddComponent<UI_Arena_Reward_Main>();
  AddLabel(root, "Label_Title", "Arena Rewards");
  pMain->m_LeagueImage = AddImage(root, "Image_League")->GetComponent<ui::Image>();
  pMain->m_LeagueNameLabel = AddLabel(root, "Label_LeagueName", "");
  constexpr const char* kTabTexts[kTabCount] = {"Ranking", "Score"};
  for (int n = 0; n < kTabCount; ++n) {
    engine::GameObject* pTab = AddChild(root, ("Btn_Tab_" + std::to_string(n)).c_str());
    pTab->AddComponent<ui::Image>();
    // The tab number is captured by value, because the loop variable is gone when the click comes.
    // The popup is captured as a handle for the same reason.
    pTab->AddComponent<ui::Button>()->OnClick().Add(
        engine::Action([hMain = engine::Handle<UI_Arena_Reward_Main>(pMain), n] {
          if (UI_Arena_Reward_Main* pSelf = hMain.Get()) pSelf->OnClickTab(n);
        }));
    // Each tab has two looks with the same text. Refresh shows exactly one of them, so switching
    // tabs needs no change of colour or sprite.
    engine::GameObject* pOn = AddImage(*pTab, "On");
    AddLabel(*pOn, "Label", kTabTexts[n]);
    engine::GameObject* pOff = AddImage(*pTab, "Off");
    AddLabel(*pOff, "Label", kTabTexts[n]);
    pMain->m_arrTabOn[n] = pOn;
    pMain->m_arrTabOff[n] = pOff;
  }
  pMain->m_gridLayoutTransform = AddImage(root, "Grid");
  AddButton(root, "Btn_Exit", "Label", "X");
  BindButton(root, "Btn_Exit", pMain, &UI_Arena_Reward_Main::OnClickExit);
}

void UI_Arena_Reward_Main::Awake() {
  if (UIManager::HasInstance()) UIManager::Instance()->AddStackPopupUI(SelfObject());
}

void UI_Arena_Reward_Main::OnClickTab(int32_t nIndex) {
  m_nSelectTabIndex = nIndex;
  Refresh();
}

// Rebuilds the rows, the league heading and the tab looks from the selected tab and the player's
// own league. Nothing is requested from the server; all of it comes from data already loaded.
void UI_Arena_Reward_Main::Refresh() {
  _ReleaseRows();
  const ArenaInstanceData* pOwn = OwnArenaProfile();
  // Without an own arena record the league counts as 0, and the rewards listed under that number
  // are shown.
  const int32_t nLeague = pOwn ? pOwn->LEAGUE_TYPE() : 0;
  const ArenaTemplateManager* pRules = ArenaTemplateManager::HasInstance() ? ArenaTemplateManager::Instance() : nullptr;
  if (pRules) {
    for (const stArenaRankingReward& reward : pRules->LIST_ARENA_RANKING_REWARD()) {
      if (reward.LEAGUE_TYPE != nLeague) continue;
      // Tab 0 holds the rewards by rank and by percent, since both depend on the standing; tab 1
      // holds those by score. A PER reward of the player's league thus appears on tab 0 and is
      // skipped on tab 1. Rows keep the order of the rule list.
      const bool bRankTab =
          reward.ARENA_REWARD_TYPE == eArenaReward::RANKING || reward.ARENA_REWARD_TYPE == eArenaReward::PER;
      if ((m_nSelectTabIndex == 0 && !bRankTab) ||
          (m_nSelectTabIndex == 1 && reward.ARENA_REWARD_TYPE != eArenaReward::SCORE)) {
        continue;
      }
      auto* pRow = TakeArenaRow<UI_Arena_Reward_GridItem>(UI_Arena_Reward_GridItem::kTemplateName,
                                                          m_gridLayoutTransform, m_listGridItem.size(), kRowHeight);
      if (!pRow) continue;
      pRow->RANKING_REWARD(reward);
      pRow->Refresh();
      m_listGridItem.emplace_back(pRow);
    }
  }
  stArenaLeague league;
  // GetLeagueType fills league and reports whether it was found. If it wasn't, or there are no
  // rules, the icon and the name are cleared so that no earlier league stays on screen.
  const bool bLeague = pRules && pRules->GetLeagueType(static_cast<eArenaLeagueType>(nLeague), league);
  widget_util::SetIcon(m_LeagueImage.Get(), bLeague ? league.ICON_NAME : std::string());
  SetText(m_LeagueNameLabel, bLeague ? Localised(league.LEAGUE_NAME) : std::string());
  for (int n = 0; n < kTabCount; ++n) {
    SetActive(m_arrTabOn[n], n == m_nSelectTabIndex);
    SetActive(m_arrTabOff[n], n != m_nSelectTabIndex);
  }
}

void UI_Arena_Reward_Main::_ReleaseRows() { ReleaseArenaRows(m_listGridItem); }

void UI_Arena_Reward_Main::OnClickExit() { widget_util::CloseTopPopup(); }
