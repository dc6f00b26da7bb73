/*
 * Builds the arena screen from code and keeps its three panels current: the league view on the
 * left, the ranking list on the right and the team bar below. BuildTemplate creates the widgets
 * and collects the panels in m_arrHandler, through which Awake hands them their parent and
 * RefreshAll redraws them. While the screen is enabled it listens for community answers and
 * redraws on each one, so panels read the shared arena records afresh instead of being passed
 * data. The ranking list sends its own request when those records hold no valid ranking, and the
 * team bar starts fights through ArenaGameManager.
 */
#include "screens/arena/UI_Arena_Main.h"

#include <string>
#include <utility>

#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eUIType.h"
#include "data/BaseItemTemplate.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "growth/TeamInstanceData.h"
#include "growth/TeamInstanceManager.h"
#include "platform/assets/Assets.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "screens/arena/UI_Arena_LeftInfo.h"
#include "screens/arena/UI_Arena_Popups.h"
#include "screens/growth/UI_TeamSetting.h"
#include "screens/modes/UI_DailyDungeon_Main.h"
#include "server/AnswerWhileAlive.h"
#include "social/ArenaInstanceManager.h"
#include "stage/ArenaGameManager.h"
#include "stage/StageManager.h"

namespace {

using template_build::AddButton;
using template_build::AddChild;
using template_build::AddImage;
using template_build::AddLabel;
using widget_util::SetActive;
using widget_util::SetText;

constexpr int kArenaTeamSlots = 5;
constexpr int kArenaVisibleRows = 5;
// Height and spacing together give the distance from one row's top to the next: 120 + 8 = 128
// units.
constexpr float kArenaRowHeight = 120;
constexpr float kArenaRowSpacing = 8;

ArenaGameManager* MainArena() { return ArenaGameManager::HasInstance() ? ArenaGameManager::Instance() : nullptr; }

ArenaInstanceManager* MainArenaRecords() { return UI_Arena_BaseInfo_EventHandler::RECORDS(); }

const ArenaInstanceData* MainOwnProfile() { return UI_Arena_BaseInfo_EventHandler::OWN_PROFILE(); }

void ArenaButtonOn(const engine::Handle<ui::Button>& hButton, bool bOn) {
  if (ui::Button* pButton = hButton.Get()) pButton->SetInteractable(bOn);
}

// Entry in m_arrHandler is what gives a panel its parent in Awake and its redraws from RefreshAll;
// a panel created without this helper would get neither. Panels are refreshed in the order they
// are added here.
template <class T>
T* AddArenaPanel(engine::GameObject& root, const char* szName, UI_Arena_Main& main) {
  engine::GameObject* pPanel = AddImage(root, szName);
  T* pHandler = pPanel->AddComponent<T>();
  main.m_arrHandler.emplace_back(pHandler);
  return pHandler;
}

}  // namespace

UI_Arena_Main* UI_Arena_BaseInfo_EventHandler::PARENT_HANDLER() const { return m_ParentHandler.Get(); }

void UI_Arena_BaseInfo_EventHandler::PARENT_HANDLER(UI_Arena_Main* pParent) { m_ParentHandler = pParent; }

// Null until both the user manager and the own user exist, so callers test the result before using
// it.
ArenaInstanceManager* UI_Arena_BaseInfo_EventHandler::RECORDS() {
  UserData* pSelf = UserManager::HasInstance() ? UserManager::Instance()->GetSelf() : nullptr;
  return pSelf ? pSelf->GetManager<ArenaInstanceManager>() : nullptr;
}

const ArenaInstanceData* UI_Arena_BaseInfo_EventHandler::OWN_PROFILE() {
  const ArenaInstanceManager* pArena = RECORDS();
  // UserManager::Instance() needs no test of its own here: RECORDS() gives a non-null result only
  // when the user manager exists.
  return pArena ? pArena->GetArenaInstanceData(UserManager::Instance()->SELF_USER_ID()) : nullptr;
}

// An empty key, an unknown item or a missing template manager all end in an empty icon name, so a
// reused image doesn't keep the icon of the item it showed before.
void UI_Arena_BaseInfo_EventHandler::ShowItemIcon(ui::Image* pImage, const std::string& strItemKey) {
  const ItemTemplateManager* pItems = ItemTemplateManager::HasInstance() ? ItemTemplateManager::Instance() : nullptr;
  const BaseItemTemplate* pItem = pItems && !strItemKey.empty() ? pItems->GetItemTemplate(strItemKey) : nullptr;
  widget_util::SetIcon(pImage, pItem ? pItem->ICON_NAME() : std::string());
}

// ---- Team bar ----

void UI_Arena_Bottom_EventHandler::Refresh() {
  const TeamInstanceManager* pTeams = SelfManager<TeamInstanceManager>();
  ShowTeamMembers(m_arrDeathKnightHandler,
                  pTeams ? pTeams->GetInstanceData(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_ARENA_1) : nullptr);

  const StageTemplateData* pStage =
      StageManager::HasInstance()
          ? StageManager::Instance()->GetStage(ArenaGameManager::kArenaEpisode, ArenaGameManager::kArenaAct)
          : nullptr;
  // The price comes from the arena stage's join cost. Without that stage the icon, the count and
  // their colour stay as they were.
  if (pStage) {
    const std::string& strTicket = pStage->JOIN_COST_ITEM_TKEY();
    const int32_t nCost = pStage->JOIN_COST_ITEM_COUNT();
    ShowItemIcon(m_RequireItemIconImage.Get(), strTicket);
    SetText(m_RequireItemCountLabel, "x" + std::to_string(nCost));
    const ItemInstanceManager* pHeld = SelfManager<ItemInstanceManager>();
    // An empty ticket key counts as none held, so only a cost of zero passes then. With 3 tickets
    // held and a cost of 5 the label takes the failed colour and the start button is disabled.
    const bool bAffordable = (pHeld && !strTicket.empty() ? pHeld->GetItemCount(strTicket) : 0) >= nCost;
    if (ui::Label* pLabel = m_RequireItemCountLabel.Get())
      pLabel->SetColor(bAffordable ? VornaGlobal::GetSuccessColor() : VornaGlobal::GetFailedColor());
    ArenaButtonOn(m_StartButton, bAffordable);
  }
  const ArenaGameManager* pArena = MainArena();
  const bool bAuto = pArena && pArena->ARENA_AUTO();
  // Has to follow the ticket check, which may just have enabled the button: while auto runs, a
  // manual start stays off even if the ticket is affordable.
  if (bAuto) ArenaButtonOn(m_StartButton, false);
  // Set without notifying, because a notification would run OnToggleAuto, which calls StartAuto or
  // StopAuto and then comes back into this method.
  if (ui::Toggle* pToggle = m_AutoToggle.Get(); pToggle && pToggle->IsOn() != bAuto)
    pToggle->SetIsOnWithoutNotify(bAuto);
  SetActive(m_AutoOnObject, bAuto);
}

void UI_Arena_Bottom_EventHandler::OnToggleAuto(bool bOn) {
  if (ArenaGameManager* pArena = MainArena()) {
    if (bOn) {
      pArena->StartAuto();
    } else {
      pArena->StopAuto();
    }
  }
  // Redraws from ARENA_AUTO() and not from bOn, so the toggle ends up showing the manager's real
  // state. Without an arena manager, for instance, a toggle switched on goes straight back to off.
  Refresh();
}

void UI_Arena_Bottom_EventHandler::OnClickStart() {
  // A search while a fight is on its way would pay a ticket for a start the loop then ignores.
  ArenaGameManager* pArena = MainArena();
  if (!pArena || !pArena->CanStartArena() || !ClientNetworkManager::HasInstance()) return;
  // The answer is bound to the arena manager and not to this panel, so the fight's next step
  // doesn't run through the screen.
  ClientNetworkManager::Instance()->SendArenaGetEnemys(
      OnPacketComplete::Bind(pArena, &ArenaGameManager::OnReceivedGetEnemys));
}

void UI_Arena_Bottom_EventHandler::OnClickTeamSetting() {
  if (!UIManager::HasInstance()) return;
  // The callback resolves this handle again when the screen has been made, as the team bar may
  // have gone by then; in that case the new screen is left without the arena setup below.
  engine::Handle<UI_Arena_Bottom_EventHandler> hSelf(this);
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_TeamSetting,
      [hSelf](eUIType, eUIType, engine::GameObject* pMade) {
        UI_Arena_Bottom_EventHandler* pSelf = hSelf.Get();
        auto* pScreen = pMade ? pMade->GetComponent<UI_TeamSetting_Main>() : nullptr;
        if (!pSelf || !pScreen) return;
        // The shared team screen is switched to the arena team before its toggles are refreshed,
        // and its exit action is bound before it goes on the stack, so that leaving it leads back
        // to _RefreshTeamSettingExit.
        pScreen->TEAM_INSTANCE_TYPE(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_ARENA_1);
        pScreen->RefreshToggle();
        pScreen->STACK_EXIT(true);
        pScreen->EXIT_ACTION(engine::Action::Bind(pSelf, &UI_Arena_Bottom_EventHandler::_RefreshTeamSettingExit),
                             pSelf);
        UIManager::Instance()->AddStackUI(pMade, false);
      },
      false);
}

void UI_Arena_Bottom_EventHandler::_RefreshTeamSettingExit() {
  // The bar can be redrawn without waiting for the server, since Refresh reads the team from the
  // local TeamInstanceManager. The request after it concerns the arena's own team record.
  Refresh();
  if (ClientNetworkManager::HasInstance()) ClientNetworkManager::Instance()->SendArenaMyTeamCharacter();
}

// ---- Ranking row ----

int32_t UI_Arena_RankingGrid_EventHandler::ChangeIndex(int64_t lRanking, int64_t lPrevRanking) {
  // The result is an index into m_arrRankingChangeObject: 0 unchanged, 1 down, 2 up. A previous
  // rank of 0 counts as no earlier rank and shows as unchanged. A smaller number is a better rank,
  // so going from 5 to 3 gives 2 and going from 3 to 5 gives 1.
  if (lPrevRanking == 0 || lPrevRanking == lRanking) return 0;
  return lRanking < lPrevRanking ? 2 : 1;
}

void UI_Arena_RankingGrid_EventHandler::BuildTemplate(engine::GameObject& root) {
  if (!root.GetComponent<ui::RectTransform>()) root.AddComponent<ui::RectTransform>();
  root.AddComponent<ui::Image>();
  auto* pRow = root.AddComponent<UI_Arena_RankingGrid_EventHandler>();
  root.AddComponent<ui::Button>()->OnClick().Add(
      engine::Action::Bind(pRow, &UI_Arena_RankingGrid_EventHandler::OnClickDetail));
  pRow->m_RankingImage = AddImage(root, "Icon_Rank")->GetComponent<ui::Image>();
  pRow->m_RankingLabel = AddLabel(root, "Label_Rank", "");
  pRow->m_PortraitImage = AddImage(root, "Icon_Portrait")->GetComponent<ui::Image>();
  pRow->m_AccountLevelLabel = AddLabel(root, "Label_Level", "");
  pRow->m_NickNameLabel = AddLabel(root, "Label_NickName", "");
  pRow->m_ScoreLabel = AddLabel(root, "Label_Score", "");
  engine::GameObject* pChange = AddChild(root, "Change");
  // The order must match ChangeIndex: "-" for 0, "v" for 1 and "^" for 2.
  const char* const kChangeText[] = {"-", "v", "^"};
  for (int n = 0; n < 3; ++n)
    pRow->m_arrRankingChangeObject.emplace_back(
        AddLabel(*pChange, ("Change_" + std::to_string(n)).c_str(), kChangeText[n])->GetGameObject());
}

void UI_Arena_RankingGrid_EventHandler::Refresh() {
  UI_Arena_BaseInfo_EventHandler::ShowItemIcon(m_PortraitImage.Get(), m_rankingData.PORTRAIT);
  SetText(m_RankingLabel, std::to_string(m_rankingData.RANKING));
  SetText(m_AccountLevelLabel, std::to_string(m_rankingData.ACCOUNT_LEVEL));
  SetText(m_ScoreLabel, std::to_string(m_rankingData.SCORE));
  SetText(m_NickNameLabel, VornaGlobal::NameWithGuild(m_rankingData.NICK_NAME, m_rankingData.GUILD_NAME));
  const int32_t nChange = ChangeIndex(m_rankingData.RANKING, m_rankingData.PREV_RANKING);
  // Sets each marker on or off, not just the matching one, because a recycled row still carries
  // the state of the record it showed before.
  for (size_t i = 0; i < m_arrRankingChangeObject.size(); ++i)
    SetActive(m_arrRankingChangeObject[i], static_cast<int32_t>(i) == nChange);
  if (ui::Image* pRankImage = m_RankingImage.Get()) {
    // Only ranks 1 to 3 have an icon, so rank 2 loads Ui_Icon_Rack_2 while rank 4 hides the image.
    // The number label is filled in either case.
    const bool bIcon = m_rankingData.RANKING > 0 && m_rankingData.RANKING < 4;
    widget_util::SetIcon(pRankImage, bIcon ? "Ui_Icon_Rack_" + std::to_string(m_rankingData.RANKING) : std::string());
    pRankImage->GetGameObject()->SetActive(bIcon);
  }
}

void UI_Arena_RankingGrid_EventHandler::OnClickDetail() {
  if (m_rankingData.USER_ID == 0 || !UIManager::HasInstance()) return;
  // Copied out of the row because the list may give this row another record before the popup is
  // made; the popup must open for the user who was clicked.
  const int64_t lUserID = m_rankingData.USER_ID;
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Pvp_Account_Info_Popup,
      [lUserID](eUIType, eUIType, engine::GameObject* pMade) {
        auto* pPopup = pMade ? pMade->GetComponent<UI_Arena_Account_Main>() : nullptr;
        if (!pPopup) return;
        pPopup->TARGET_USER_ID(lUserID);
        pPopup->RequestTargetUserID();
      },
      false);
}

// ---- Ranking list ----

void UI_Arena_Right_Ranking_EventHandler::Refresh() {
  const ArenaInstanceData* pOwn = MainOwnProfile();
  ArenaInstanceManager* pArena = MainArenaRecords();
  // Without a profile or records there is no league and season to look up. The next community
  // answer brings another Refresh, which tries again.
  if (!pOwn || !pArena) return;
  // A valid cached ranking for the player's league and season is shown without a request. The rows
  // are rebuilt now and the list widget follows one frame later.
  if (pArena->IsValidRankingData(pOwn->LEAGUE_TYPE(), pOwn->SEASON())) {
    _BuildList();
    StartRoutine(_UpdateListViewNextFrame());
    return;
  }
  // Every community answer redraws the screen, this list's own answer included: an empty or
  // failed answer would otherwise ask again at once, one request per round trip.
  if (pArena->RankingAskedWithin(pOwn->LEAGUE_TYPE(), pOwn->SEASON(), kAskAgainTicks)) return;
  _SendRanking(*pOwn);
}

void UI_Arena_Right_Ranking_EventHandler::OnClickRefreshRanking() {
  const ArenaInstanceData* pOwn = MainOwnProfile();
  if (!pOwn) return;
  // Skips both the cache check and the ask-again limit in Refresh, so a click fetches anew even
  // when the cache is valid. The button lock below is what spaces out repeated clicks.
  _SendRanking(*pOwn);
  ArenaButtonOn(m_RefreshButton, false);
  StartRoutine(_UnlockRefresh());
}

void UI_Arena_Right_Ranking_EventHandler::_SendRanking(const ArenaInstanceData& profile) {
  if (!ClientNetworkManager::HasInstance()) return;
  // Marked for automatic and manual requests alike, and before sending, so the RankingAskedWithin
  // test in Refresh already counts a request whose answer is still on its way.
  if (ArenaInstanceManager* pArena = MainArenaRecords())
    pArena->MarkRankingAsked(profile.LEAGUE_TYPE(), profile.SEASON());
  ClientNetworkManager::Instance()->SendArenaRanking(
      profile.LEAGUE_TYPE(), profile.SEASON(),
      AnswerWhileAlive(this, &UI_Arena_Right_Ranking_EventHandler::OnReceivedArenaRanking));
}

void UI_Arena_Right_Ranking_EventHandler::OnReceivedArenaRanking(ePacketMessageType, ePacketResult,
                                                                 const json::NodePtr&) {
  // Neither the result code nor the body is looked at: the rows are rebuilt from the cached
  // records. After a failed answer the list therefore shows whatever the cache holds.
  if (!MainOwnProfile()) return;
  _BuildList();
  StartRoutine(_UpdateListViewNextFrame());
}

void UI_Arena_Right_Ranking_EventHandler::_BuildList() {
  const ArenaInstanceData* pOwn = MainOwnProfile();
  const ArenaInstanceManager* pArena = MainArenaRecords();
  const ArenaInstanceManager::RankingList* pRows =
      pOwn && pArena ? pArena->GetRankingData(pOwn->LEAGUE_TYPE(), pOwn->SEASON()) : nullptr;
  if (!pRows) return;  // without a cache entry the old list stays
  // A cache entry with no rows does empty the list, unlike a missing entry. The rows are copied,
  // so the list's order is independent of the cache, and equal ranks keep the cache's order
  // because the sort is stable.
  m_listRankingData.clear();
  for (const auto& [lUserID, row] : *pRows) m_listRankingData.push_back(row);
  // The cache is kept by user id; the rows are shown best rank first, as the server ranks them.
  std::stable_sort(m_listRankingData.begin(), m_listRankingData.end(),
                   [](const stArenaRankingData& a, const stArenaRankingData& b) { return a.RANKING < b.RANKING; });
}

void UI_Arena_Right_Ranking_EventHandler::_UpdateListView() {
  ui::RecyclingList* pList = m_listView.Get();
  if (!pList) return;
  const int nCount = static_cast<int>(m_listRankingData.size());
  // Init runs once, and its cell callback reads the current rows on each call. Later updates
  // therefore only pass the new count and redraw the visible cells, which is needed even for an
  // unchanged count since the records may differ.
  if (pList->IsInitialized()) {
    pList->SetCount(nCount);
    pList->RedrawVisible();
    return;
  }
  pList->Init(nCount, [hRight = engine::Handle<UI_Arena_Right_Ranking_EventHandler>(this)](engine::GameObject& cell,
                                                                                           int nIndex) {
    UI_Arena_Right_Ranking_EventHandler* pRight = hRight.Get();
    auto* pRow = cell.GetComponent<UI_Arena_RankingGrid_EventHandler>();
    if (!pRight || !pRow || nIndex < 0) return;
    const std::vector<stArenaRankingData>& listRow = pRight->LIST_RANKING_DATA();
    // The rows can be replaced by a shorter list between two updates, so the index is checked
    // against the present size and not the count given to Init.
    if (static_cast<size_t>(nIndex) >= listRow.size()) return;
    // Cells are placed by their slot in the visible window, not by their index in the whole list,
    // and hang from the top centre of their parent. With row 10 first in view, row 12 is slot 2
    // and lands at y = -2 * (120 + 8) = -256.
    if (auto* pRect = cell.GetComponent<ui::RectTransform>()) {
      const ui::RecyclingList* pOwner = pRight->m_listView.Get();
      const int nSlot = nIndex - (pOwner ? pOwner->FirstVisibleRow() : 0);
      pRect->SetAnchorMin({0.5f, 1});
      pRect->SetAnchorMax({0.5f, 1});
      pRect->SetPivot({0.5f, 1});
      pRect->SetAnchoredPosition({0, -static_cast<float>(nSlot) * (kArenaRowHeight + kArenaRowSpacing)});
    }
    pRow->RANKING_DATA(listRow[static_cast<size_t>(nIndex)]);
    pRow->Refresh();
  });
}

engine::Routine UI_Arena_Right_Ranking_EventHandler::_UpdateListViewNextFrame() {
  // The rows are read after the wait, so if they are rebuilt in the meantime the update shows the
  // newer ones.
  co_await engine::NextFrame{};
  _UpdateListView();
}

engine::Routine UI_Arena_Right_Ranking_EventHandler::_UnlockRefresh() {
  // Measured in real time, so a change of game speed doesn't shorten or stretch the lock.
  co_await engine::WaitRealSeconds{kRefreshLockSeconds};
  ArenaButtonOn(m_RefreshButton, true);
}

// ---- Screen ----

void UI_Arena_Main::BuildTemplate(engine::GameObject& root) {
  root.AddComponent<ui::RectTransform>();
  root.AddComponent<ui::Image>();
  auto* pMain = root.AddComponent<UI_Arena_Main>();
  AddLabel(root, "Label_Title", "Arena");

  auto* pLeft = AddArenaPanel<UI_Arena_Left_Info_EventHandler>(root, "LeftInfo", *pMain);
  UI_Arena_Left_Info_EventHandler::BuildPanel(*pLeft->GetGameObject(), *pLeft);
  // Added here and not in BuildPanel, because the enlarged popup is built by BuildPanel as well
  // and is itself the result of this button.
  AddButton(*pLeft->GetGameObject(), "Btn_BlowUp", "Label", "Enlarge");
  template_build::BindButton(*pLeft->GetGameObject(), "Btn_BlowUp", pLeft,
                             &UI_Arena_Left_Info_EventHandler::OnClickBlowUp);

  auto* pRight = AddArenaPanel<UI_Arena_Right_Ranking_EventHandler>(root, "RightRanking", *pMain);
  engine::GameObject& right = *pRight->GetGameObject();
  AddLabel(right, "Label_Title", "League ranking");
  auto* pList = AddChild(right, "List")->AddComponent<ui::RecyclingList>();
  pList->SetVisibleRows(kArenaVisibleRows);
  // The UI bundle has to be loaded before the screen is built, as the list gets its row template
  // only here. The name is the one under which RegisterTemplate files the row.
  if (assets::AssetBundle* pBundle = assets::AssetBundleManager::GetLoadedBundle(VornaGlobal::ASSET_BUNDLE_UI))
    pList->SetCellTemplate(pBundle->LoadTemplate(UI_Arena_RankingGrid_EventHandler::kTemplateName));
  pRight->m_listView = pList;
  pRight->m_RefreshButton = AddButton(right, "Btn_Refresh", "Label", "Refresh")->GetComponent<ui::Button>();
  template_build::BindButton(right, "Btn_Refresh", pRight, &UI_Arena_Right_Ranking_EventHandler::OnClickRefreshRanking);

  auto* pBottom = AddArenaPanel<UI_Arena_Bottom_EventHandler>(root, "Bottom", *pMain);
  engine::GameObject& bottom = *pBottom->GetGameObject();
  engine::GameObject* pTeam = AddChild(bottom, "Team");
  for (int n = 0; n < kArenaTeamSlots; ++n) {
    engine::GameObject* pSlot =
        UI_Team_DeathKnight_EventHandler::Build(*pTeam, ("Slot_" + std::to_string(n)).c_str(), eIconType::NORMAL);
    // A slot that could not be built still takes its place as an empty handle, so the handler's
    // index stays equal to the slot number.
    pBottom->m_arrDeathKnightHandler.emplace_back(pSlot ? pSlot->GetComponent<UI_Team_DeathKnight_EventHandler>()
                                                        : nullptr);
  }
  AddButton(bottom, "Btn_TeamSetting", "Label", "Arena team");
  template_build::BindButton(bottom, "Btn_TeamSetting", pBottom, &UI_Arena_Bottom_EventHandler::OnClickTeamSetting);
  engine::GameObject* pStart = AddButton(bottom, "Btn_Start", "Label", "Fight");
  pBottom->m_StartButton = pStart->GetComponent<ui::Button>();
  // The ticket icon and count are children of the start button, so the price is shown on the
  // button that spends it.
  pBottom->m_RequireItemIconImage = AddImage(*pStart, "Image_Ticket")->GetComponent<ui::Image>();
  pBottom->m_RequireItemCountLabel = AddLabel(*pStart, "Label_Ticket", "");
  template_build::BindButton(bottom, "Btn_Start", pBottom, &UI_Arena_Bottom_EventHandler::OnClickStart);
  engine::GameObject* pAuto = AddImage(bottom, "Toggle_Auto");
  auto* pToggle = pAuto->AddComponent<ui::Toggle>();
  pBottom->m_AutoOnObject = AddImage(*pAuto, "On");
  AddLabel(*pAuto, "Label", "Auto");
  pToggle->OnValueChanged().Add(
      engine::Delegate<void(bool)>::Bind(pBottom, &UI_Arena_Bottom_EventHandler::OnToggleAuto));
  pBottom->m_AutoToggle = pToggle;

  AddButton(root, "Btn_Reward", "Label", "Rewards");
  template_build::BindButton(root, "Btn_Reward", pMain, &UI_Arena_Main::OnClickArenaReward);
  AddButton(root, "Btn_History", "Label", "History");
  template_build::BindButton(root, "Btn_History", pMain, &UI_Arena_Main::OnClickArenaHistory);
  AddButton(root, "Btn_Exit", "Label", "X");
  template_build::BindButton(root, "Btn_Exit", pMain, &UI_Arena_Main::OnClickExit);
}

// Must run before the screen is first made: it files the builders for the screen, its ranking row
// and the enlarged view under the names by which they are later loaded.
void UI_Arena_Main::RegisterTemplate() {
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Pvp)), &UI_Arena_Main::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(UI_Arena_RankingGrid_EventHandler::kTemplateName,
                                          &UI_Arena_RankingGrid_EventHandler::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Pvp_Blow_Up)),
                                          &UI_Arena_BlowUp_EventHandler::BuildTemplate);
}

void UI_Arena_Main::Awake() {
  for (const auto& hPanel : m_arrHandler) {
    if (UI_Arena_BaseInfo_EventHandler* pPanel = hPanel.Get()) pPanel->PARENT_HANDLER(this);
  }
  // Kept as a member so that OnDisable removes the very delegate OnEnable added.
  m_PacketListener = OnPacketComplete::Bind(this, &UI_Arena_Main::_RefreshCommunity);
  if (UIManager::HasInstance()) UIManager::Instance()->AddStackUI(SelfObject(), false);
}

void UI_Arena_Main::OnEnable() {
  if (ClientNetworkManager::HasInstance()) {
    ClientNetworkManager::Instance()->SendArenaLeagueState();
    ClientNetworkManager::Instance()->COMMUNITY_PACKET_COMPLETE_CB.Add(m_PacketListener);
  }
  // Draws at once from the records already held; the answer to the league request then redraws
  // through _RefreshCommunity.
  RefreshAll();
}

void UI_Arena_Main::OnDisable() {
  // Ends the redraws while the screen is disabled, and keeps a second OnEnable from adding the
  // listener twice.
  if (ClientNetworkManager::HasInstance())
    ClientNetworkManager::Instance()->COMMUNITY_PACKET_COMPLETE_CB.Remove(m_PacketListener);
}

// Runs for any community answer, whatever its type or result. A panel's Refresh that sends a
// request must therefore limit itself, as the ranking list does, or its own answer would trigger
// the next request.
void UI_Arena_Main::_RefreshCommunity(ePacketMessageType, ePacketResult, const json::NodePtr&) { RefreshAll(); }

void UI_Arena_Main::RefreshAll() {
  for (const auto& hPanel : m_arrHandler) {
    if (UI_Arena_BaseInfo_EventHandler* pPanel = hPanel.Get()) pPanel->Refresh();
  }
}

void UI_Arena_Main::OnClickArenaReward() {
  if (UIManager::HasInstance())
    UIManager::Instance()->MakeUI(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Pvp_Reward_Popup, nullptr, false);
}

void UI_Arena_Main::OnClickArenaHistory() {
  if (UIManager::HasInstance())
    UIManager::Instance()->MakeUI(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Pvp_History_Popup, nullptr, false);
}

void UI_Arena_Main::OnClickExit() {
  // The screen took the stage screen's layer: the last screen out brings the root screens back.
  if (UIManager::HasInstance()) UIManager::Instance()->CloseForceStackUI();
}
