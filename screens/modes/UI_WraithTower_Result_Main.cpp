/*
 * Fills the screen shown after a tower floor and takes the player on from it: to another fight, to
 * the tower screen or to the campaign. Refresh must come first, because it stores the stage that
 * every button handler checks for before acting. It fills the shared parts, then the clear or the
 * failed page, and starts the countdown when the sequential flag is on. That flag is held by
 * GameManager, so it does not end with the screen. Requests to the server are answered through a
 * handle, and the answer destroys the screen before the game moves on.
 */
#include "screens/modes/UI_WraithTower_Result_Main.h"

#include <algorithm>
#include <string>
#include <utility>

#include "battle/ObserverManager.h"
#include "core/VornaGlobal.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eUIType.h"
#include "core/ui/eVornaString.h"
#include "data/BaseItemTemplate.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "modes/WraithTowerInstanceManager.h"
#include "modes/WraithTowerTemplateManager.h"
#include "platform/assets/Assets.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "screens/modes/UI_WraithTower_Ranking_Main.h"
#include "server/ClientNetworkManager.h"
#include "stage/CampaignReturn.h"
#include "stage/GameManager.h"
#include "stage/StageInstanceData.h"
#include "stage/StageInstanceManager.h"
#include "stage/StageManager.h"
#include "tombs/TombTemplateManager.h"

namespace {

using template_build::AddButton;
using template_build::AddChild;
using template_build::AddLabel;
using widget_util::SetActive;
using widget_util::SetIcon;
using widget_util::SetText;

// Null without a user manager; Refresh then stops right after storing the stage.
UserData* TowerResultUser() { return UserManager::HasInstance() ? UserManager::Instance()->GetSelf() : nullptr; }

std::string TowerResultText(const std::string& strKey) { return StringTableManager::Instance()->GetString(strKey); }

std::string TowerResultFloorText(int32_t nFloor) {
  return widget_util::FormatText(StringTableManager::Instance()->GetString(eVornaString::STRING_WRAITH_TOWER_STAGE),
                                 {std::to_string(nFloor)});
}

// Callers treat null as a floor without a row and leave the symbol as it was, so a floor number
// past the table is no error.
const WraithTowerTemplateData* TowerResultFloorRow(int32_t nFloor) {
  return WraithTowerTemplateManager::Instance()->GetWraithTowerTemplateData(nFloor);
}

// An empty key is not looked up: a stage without a price item gives an empty icon name, the same
// as a key without a template.
std::string TowerResultItemIcon(const std::string& strItemKey) {
  const BaseItemTemplate* pItem =
      strItemKey.empty() ? nullptr : ItemTemplateManager::Instance()->GetItemTemplate(strItemKey);
  return pItem ? pItem->ICON_NAME() : std::string();
}

// The slot's icon of a reward; false when its kind names a template that does not exist, so the
// reward takes no slot.
bool TowerResultRewardIcon(const std::string& strKey, eInstanceDataType eType, std::string& strIcon) {
  // The caller reuses one string for all its rewards, so it is emptied first. A reward that is
  // neither a tomb nor an item returns true with an empty name and still takes a slot, instead of
  // passing on the previous reward's icon.
  strIcon.clear();
  if (eType == eInstanceDataType::TOMB_DATA) {
    const TombTemplateData* pTomb = TombTemplateManager::Instance()->GetTemplateData(strKey);
    if (!pTomb) return false;
    strIcon = pTomb->ICON();
  } else if (eType == eInstanceDataType::ITEM_DATA) {
    const BaseItemTemplate* pItem = ItemTemplateManager::Instance()->GetItemTemplate(strKey);
    if (!pItem) return false;
    strIcon = pItem->ICON_NAME();
  }
  return true;
}

void TowerResultSequential(bool bOn) { GameManager::Instance()->WRAITH_SEQUENTIAL(bOn); }

// The floor buff of the live first-team heroes is taken back.
void TowerResultReleaseBuff() {
  if (ObserverManager::HasInstance())
    GameManager::Instance()->CharacterBuffRelease(ObserverManager::Instance()->GetTeamObservers(eTeamType::TEAM_1));
}

std::string TowerResultSlotName(int32_t nSlot) { return "Reward_" + std::to_string(nSlot); }

// Reward slots of a page: an icon and a count each.
void TowerResultSlots(engine::GameObject& page, int32_t nCount, std::vector<engine::Handle<ui::Image>>& arrIcon,
                      std::vector<engine::Handle<ui::Label>>& arrCount) {
  // Names count from 1 while the vectors count from 0: with nCount 4, Reward_1 is index 0 and
  // Reward_4 is index 3. Each pass adds to both vectors, so an icon and its count share an index,
  // which _RefreshRewards relies on.
  for (int32_t nSlot = 1; nSlot <= nCount; ++nSlot) {
    engine::GameObject* pSlot = AddChild(page, TowerResultSlotName(nSlot).c_str());
    arrIcon.emplace_back(AddChild(*pSlot, "Icon")->AddComponent<ui::Image>());
    arrCount.emplace_back(AddLabel(*pSlot, "Count", ""));
  }
}

}  // namespace

// ---- Template ----

void UI_WraithTower_Result_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  auto* pScreen = root.AddComponent<UI_WraithTower_Result_Main>();
  pScreen->m_ResultAnimator = root.AddComponent<ui::Animator>();
  pScreen->m_SymbolImage = AddChild(root, "Symbol")->AddComponent<ui::Image>();
  pScreen->m_CurrentFloorLabel = AddLabel(root, "Label_Floor", "");

  engine::GameObject* pClear = AddChild(root, "Clear");
  pScreen->m_ClearObject = pClear;
  AddLabel(*pClear, "Label_Title", "Floor cleared");
  TowerResultSlots(*pClear, kRewardSlots, pScreen->m_arrRewardItemIconImage, pScreen->m_arrRewardItemCountLabel);
  engine::GameObject* pBonus = AddChild(*pClear, "Bonus");
  AddLabel(*pBonus, "Label", "Floor reward found!");
  pScreen->m_HaveBonusItemObject = pBonus;
  engine::GameObject* pNoBonus = AddChild(*pClear, "NoBonus");
  AddLabel(*pNoBonus, "Label", "No floor reward this time");
  pScreen->m_NotHaveBounsItemObject = pNoBonus;
  engine::GameObject* pNext = AddChild(*pClear, "Next");
  AddLabel(*pNext, "Label_Title", "Next");
  pScreen->m_NextSymbolImage = AddChild(*pNext, "Symbol")->AddComponent<ui::Image>();
  pScreen->m_NextFloorLabel = AddLabel(*pNext, "Label_Floor", "");
  pScreen->m_NextDescLabel = AddLabel(*pNext, "Label_Desc", "");

  engine::GameObject* pFailed = AddChild(root, "Failed");
  pScreen->m_FailedObject = pFailed;
  AddLabel(*pFailed, "Label_Title", "Defeated");
  TowerResultSlots(*pFailed, kFailedSlots, pScreen->m_arrFailedItemIconImage, pScreen->m_arrFailedItemCountLabel);

  engine::GameObject* pPrice = AddChild(root, "Price");
  pScreen->m_RequireItemIconImage = AddChild(*pPrice, "Icon")->AddComponent<ui::Image>();
  pScreen->m_RequireItemCountLabel = AddLabel(*pPrice, "Label_Count", "");
  AddButton(root, "Btn_Start", "Label", "Start");
  // The button is found again by its name, here and in the BindButton calls below, so a renamed
  // child must be renamed in each place.
  pScreen->m_StartButton = ui::FindWidget<ui::Button>(root, "Btn_Start");
  AddButton(root, "Btn_Tower", "Label", "Tower");
  AddButton(root, "Btn_Campaign", "Label", "Campaign");

  engine::GameObject* pSequential = AddChild(root, "Sequential");
  // Refresh switches every object in this vector, so a further part of the sequential view only
  // has to be added to it.
  pScreen->m_arrSequentialObject.emplace_back(pSequential);
  AddLabel(*pSequential, "Label_Next", "Next start in");
  pScreen->m_TimeLabel = AddLabel(*pSequential, "Label_Time", "");
  pScreen->m_SequentialCountLabel = AddLabel(*pSequential, "Label_Count", "");
  AddButton(*pSequential, "Btn_End", "Label", "Stop");
  pScreen->m_SequentialEndButton = ui::FindWidget<ui::Button>(*pSequential, "Btn_End");
  // Hidden until a Refresh finds the sequential flag on.
  pSequential->SetActive(false);

  template_build::BindButton(root, "Btn_Start", pScreen, &UI_WraithTower_Result_Main::OnClickStart);
  template_build::BindButton(root, "Btn_Tower", pScreen, &UI_WraithTower_Result_Main::OnClickWraithMain);
  template_build::BindButton(root, "Btn_Campaign", pScreen, &UI_WraithTower_Result_Main::OnClickCampaign);
  // Stopping a sequential run leaves it for the tower screen, where a new run can begin.
  template_build::BindButton(root, "Sequential/Btn_End", pScreen, &UI_WraithTower_Result_Main::OnClickWraithMain);
}

// ---- Refresh ----

void UI_WraithTower_Result_Main::Refresh(const StageTemplateData* pStage, bool bClear, int32_t nClearStage) {
  // Stored before the early returns, so the buttons still act when the user or the stage record is
  // missing: they need only the stage template.
  m_StageTemplateData = pStage;
  if (!pStage) return;
  UserData* pUser = TowerResultUser();
  const auto* pStages = pUser ? pUser->GetManager<StageInstanceManager>() : nullptr;
  m_StageInstanceData = pStages ? pStages->GetStageInstanceData(pStage) : nullptr;
  if (!m_StageInstanceData) return;

  // After a win nClearStage is already the next floor, so the floor just fought is one less: 13
  // shows floor 12. After a defeat the record still stands on the lost floor, and its number is
  // used as it is.
  const int32_t nShownFloor = bClear ? nClearStage - 1 : m_StageInstanceData->CURRENT_STAGE();
  if (const WraithTowerTemplateData* pRow = TowerResultFloorRow(nShownFloor))
    SetIcon(m_SymbolImage.Get(), pRow->CHARACTER_SYMBOL_IMAGE);
  SetText(m_CurrentFloorLabel, TowerResultFloorText(nShownFloor));

  const std::string& strPriceKey = pStage->JOIN_COST_ITEM_TKEY();
  SetIcon(m_RequireItemIconImage.Get(), TowerResultItemIcon(strPriceKey));
  const auto* pItems = pUser->GetManager<ItemInstanceManager>();
  // pUser cannot be null here, since the stage record was reached through it. A missing item
  // manager or an empty price key counts as owning 0, which is enough only for a price of 0.
  const double dOwned = pItems && !strPriceKey.empty() ? pItems->GetItemCount(strPriceKey) : 0;
  bool bCanGoOn = true;
  if (ui::Label* pPrice = m_RequireItemCountLabel.Get()) {
    pPrice->SetText("x" + VornaGlobal::ConvertVornaNumber(pStage->JOIN_COST_ITEM_COUNT(), 0));
    // Owning 2 against a price of 3 gives false: the price takes the failed colour, Start is
    // locked, and in a sequential run the countdown ends at the tower screen instead of in a
    // fight.
    bCanGoOn = dOwned >= pStage->JOIN_COST_ITEM_COUNT();
    pPrice->SetColor(bCanGoOn ? VornaGlobal::GetSuccessColor() : VornaGlobal::GetFailedColor());
  }

  const auto* pTowers = pUser->GetManager<WraithTowerInstanceManager>();
  const WraithTowerInstanceData* pTower =
      pTowers ? pTowers->GetInstanceData(WraithTowerTemplateManager::kWraithTowerEpisode) : nullptr;
  // A user without a tower record counts as having used no starts. With a maximum of 10 and 3
  // used, the label below reads (7 / 10); with 10 used it reads (0 / 10), bStartsRemain is false
  // and the countdown leaves the tower.
  const int32_t nUsed = pTower ? pTower->SEQUENTIAL_COUNT() : 0;
  const int32_t nMax = WraithTowerTemplateManager::Instance()->WRAITH_TOWER_PUBLIC().MAX_SEQUENTIAL_COUNT;
  const bool bStartsRemain = nUsed < nMax;

  const bool bSequential = GameManager::Instance()->WRAITH_SEQUENTIAL();
  if (ui::Button* pStart = m_StartButton.Get()) {
    // Start and the sequential objects exclude each other: during a run the countdown sends the
    // start, so the manual button is hidden.
    pStart->GetGameObject()->SetActive(!bSequential);
    if (!bSequential) pStart->SetInteractable(bCanGoOn);
  }
  for (const auto& hObject : m_arrSequentialObject) SetActive(hObject, bSequential);
  if (bSequential) {
    if (ui::Button* pEnd = m_SequentialEndButton.Get()) pEnd->SetInteractable(true);
    SetText(m_SequentialCountLabel, "(" + std::to_string(nMax - nUsed) + " / " + std::to_string(nMax) + ")");
    // One countdown per screen: a second refresh starts it over.
    _StopCountdown();
    // Both flags are copied into the routine, so the countdown acts on the stock and the starts as
    // counted now, not as they are when it reaches 0.
    m_CountdownRoutine = StartRoutine(_SequentialTimeRefresh(bCanGoOn, bStartsRemain));
  }

  // Both pages are set every time, so a second refresh with the other outcome does not leave the
  // old page on.
  SetActive(m_ClearObject, bClear);
  SetActive(m_FailedObject, !bClear);
  if (bClear) {
    _RefreshClearPage(nClearStage);
  } else {
    _RefreshFailedPage();
  }
  StartRoutine(_AnimationCoroutine());
}

// Searching a vector keeps the order of first meeting, which a std::map would lose by sorting its
// keys. A view with A 5 and B 1 followed by one with A 3 gives A 8, B 1.
std::vector<std::pair<std::string, stWraithRewardData>> UI_WraithTower_Result_Main::MergedRewards() {
  std::vector<std::pair<std::string, stWraithRewardData>> listMerged;
  for (const auto& [nStage, view] : GameManager::Instance()->DIC_GAME_REWARD_ITEM()) {
    (void)nStage;
    for (const stGameRewardItem& item : view.LIST_GAME_REWARD_ITEM()) {
      auto it = std::find_if(listMerged.begin(), listMerged.end(),
                             [&](const auto& entry) { return entry.first == item.ITEM_TKEY; });
      if (it == listMerged.end()) {
        listMerged.push_back({item.ITEM_TKEY, stWraithRewardData{item.TYPE, item.ITEM_COUNT}});
      } else {
        it->second.COUNT += item.ITEM_COUNT;
      }
    }
  }
  return listMerged;
}

int32_t UI_WraithTower_Result_Main::_RefreshRewards(const std::vector<engine::Handle<ui::Image>>& arrIcon,
                                                    const std::vector<engine::Handle<ui::Label>>& arrCount) {
  // All slots are blanked first, so a refresh with fewer rewards than the last one leaves no old
  // counts behind.
  for (const auto& hIcon : arrIcon) {
    if (ui::Image* pIcon = hIcon.Get()) pIcon->SetEnabled(false);
  }
  for (const auto& hLabel : arrCount) {
    if (ui::Label* pLabel = hLabel.Get()) pLabel->SetEnabled(false);
  }
  size_t nSlot = 0;
  std::string strIcon;
  for (const auto& [strKey, reward] : MergedRewards()) {
    if (nSlot >= arrIcon.size()) break;
    // A reward without a template is passed over before nSlot moves, so the next one takes its
    // place and no gap appears. With 3 slots and rewards A to E, of which B has no template, the
    // page shows A, C and D, drops E and returns 3.
    if (!TowerResultRewardIcon(strKey, reward.TYPE, strIcon)) continue;
    SetIcon(arrIcon[nSlot].Get(), strIcon);
    if (nSlot < arrCount.size()) {
      if (ui::Label* pLabel = arrCount[nSlot].Get()) {
        pLabel->SetText(VornaGlobal::ConvertVornaNumber(reward.COUNT, 0));
        pLabel->SetEnabled(true);
      }
    }
    ++nSlot;
  }
  return static_cast<int32_t>(nSlot);
}

void UI_WraithTower_Result_Main::_RefreshClearPage(int32_t nClearStage) {
  m_nFilledSlots = _RefreshRewards(m_arrRewardItemIconImage, m_arrRewardItemCountLabel);
  // The mark follows from the number of filled slots, not from anything on the rewards themselves.
  // With MAX_REWARD_COUNT at 4, four filled slots show it and three do not. The count cannot pass
  // the kRewardSlots slots the template builds, so a maximum above that would keep the mark hidden
  // for good.
  const bool bBonus = m_nFilledSlots >= WraithTowerTemplateManager::Instance()->WRAITH_TOWER_PUBLIC().MAX_REWARD_COUNT;
  SetActive(m_HaveBonusItemObject, bBonus);
  SetActive(m_NotHaveBounsItemObject, !bBonus);
  if (!m_StageInstanceData) return;
  // Used here without the minus one of Refresh, because this part announces the floor to come.
  SetText(m_NextFloorLabel, TowerResultFloorText(nClearStage));
  const WraithTowerTemplateData* pRow = TowerResultFloorRow(nClearStage);
  // When the next floor has no row its number is still shown, while the symbol and the description
  // keep what they had.
  if (!pRow) return;
  SetIcon(m_NextSymbolImage.Get(), pRow->CHARACTER_SYMBOL_IMAGE);
  // The description key names another key, whose text is shown.
  const std::string strFirst = TowerResultText(pRow->DESC);
  // An empty first text leaves no second key to look up, so the label is left alone.
  if (!strFirst.empty()) SetText(m_NextDescLabel, TowerResultText(strFirst));
}

void UI_WraithTower_Result_Main::_RefreshFailedPage() {
  m_nFilledSlots = _RefreshRewards(m_arrFailedItemIconImage, m_arrFailedItemCountLabel);
}

engine::Routine UI_WraithTower_Result_Main::_AnimationCoroutine() {
  // The state is set a frame after Refresh, when the chosen page is already switched on.
  co_await engine::NextFrame{};
  widget_util::SetState(m_ResultAnimator, 1);
}

// ---- Countdown ----

engine::Routine UI_WraithTower_Result_Main::_SequentialTimeRefresh(bool bCanGoOn, bool bStartsRemain) {
  // The loop lowers the count before showing it, so the extra 1 makes the configured time the
  // first number seen. With a wait time of 5 the label shows 5, 4, 3, 2, 1, 0 for a second each,
  // and the routine goes on after six seconds. A wait time of 0 still shows 0 for one second.
  int32_t nCount = WraithTowerTemplateManager::Instance()->WRAITH_TOWER_PUBLIC().SEQUENTIAL_WAIT_TIME + 1;
  while (nCount >= 1) {
    --nCount;
    SetText(m_TimeLabel, std::to_string(nCount));
    co_await engine::WaitRealSeconds{1};
  }
  co_await _EndTimeRefresh(bCanGoOn, bStartsRemain);
}

engine::Routine UI_WraithTower_Result_Main::_EndTimeRefresh(bool bCanGoOn, bool bStartsRemain) {
  // Refresh reads this flag to choose between the countdown and the Start button.
  TowerResultSequential(true);
  while (!m_StageTemplateData) co_await engine::NextFrame{};
  // The countdown is over, so its handle is dropped: a later _StopCountdown finds nothing and
  // cannot stop this routine while it is still finishing.
  m_CountdownRoutine = {};
  if (bCanGoOn && bStartsRemain) {
    // A lost floor is the record's floor still: the same start fights it again.
    _SendStart(true);
    co_return;
  }
  _LeaveToTowerScreen();
}

void UI_WraithTower_Result_Main::_StopCountdown() {
  // An empty handle is skipped, so callers need not know whether a countdown is running.
  if (m_CountdownRoutine) StopRoutine(m_CountdownRoutine);
  m_CountdownRoutine = {};
}

void UI_WraithTower_Result_Main::_LeaveToTowerScreen() {
  // After DestroyUI only singletons and free functions are used, no member of the screen; keep
  // that order when adding steps. The buff is released here because this path does not pass
  // through _SendLeave, which does it for the buttons.
  UIManager::Instance()->DestroyUI(SelfObject());
  campaign_return::ShowStackedScreenAgain();
  TowerResultReleaseBuff();
  campaign_return::ChangeToCampaign();
}

// ---- The ways on ----

void UI_WraithTower_Result_Main::OnClickStart() {
  if (!m_StageTemplateData) return;
  // A start by hand is a single one, so the run's flag is cleared before the request. The screen
  // itself stays until the answer arrives.
  TowerResultSequential(false);
  _SendStart(false);
}

// Reads the stage without a null check, so callers must make sure of it: OnClickStart returns on
// null and _EndTimeRefresh waits until it is set. Just one of the two sends runs, so the callback
// is moved from once.
void UI_WraithTower_Result_Main::_SendStart(bool bSequential) {
  // The screen may be gone by the answer (the state ended): it is reached through a handle.
  OnPacketComplete fnAnswer = [hSelf = engine::Handle<UI_WraithTower_Result_Main>(this)](
                                  ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody) {
    if (UI_WraithTower_Result_Main* pSelf = hSelf.Get()) pSelf->_OnReceivedStart(eType, eResult, dicBody);
  };
  ClientNetworkManager* pNetwork = ClientNetworkManager::Instance();
  const int32_t nEpisode = m_StageTemplateData->EPISODE_ID();
  const int32_t nAct = m_StageTemplateData->ACT_ID();
  if (bSequential) {
    pNetwork->SendSequential(nEpisode, nAct, std::move(fnAnswer));
  } else {
    pNetwork->SendStageStart(nEpisode, nAct, std::move(fnAnswer));
  }
}

void UI_WraithTower_Result_Main::_OnReceivedStart(ePacketMessageType, ePacketResult eResult, const json::NodePtr&) {
  // A refused start (the price or the day's starts) is not fought: the run leaves the tower as a
  // countdown with nothing left to start does.
  if (eResult != ePacketResult::SUCCESS) {
    _LeaveToTowerScreen();
    return;
  }
  // Only an accepted start gets here; until then the screen has stayed up, so a refusal could
  // still be handled by it.
  UIManager::Instance()->DestroyUI(SelfObject());
  GameManager::Instance()->Restart();
}

// Shared by the Tower and Campaign buttons, which differ only in the member function run at the
// answer. The countdown, the buff and the sequential flag are dealt with before the request goes
// out, so none of them depends on the answer.
void UI_WraithTower_Result_Main::_SendLeave(void (UI_WraithTower_Result_Main::*pAnswered)()) {
  if (!m_StageTemplateData) return;
  // The countdown must not start a floor while the way back is under way.
  _StopCountdown();
  TowerResultReleaseBuff();
  TowerResultSequential(false);
  engine::Handle<UI_WraithTower_Result_Main> hSelf(this);
  campaign_return::SendCampaignStart([hSelf, pAnswered] {
    // If the screen is gone by then the handle is empty and the whole answer is dropped, the
    // change to the campaign included.
    if (UI_WraithTower_Result_Main* pSelf = hSelf.Get()) (pSelf->*pAnswered)();
  });
}

void UI_WraithTower_Result_Main::OnClickWraithMain() { _SendLeave(&UI_WraithTower_Result_Main::_OnReceivedWraithMain); }

// Ends like _LeaveToTowerScreen but releases no buff, as _SendLeave did that before sending.
void UI_WraithTower_Result_Main::_OnReceivedWraithMain() {
  UIManager::Instance()->DestroyUI(SelfObject());
  campaign_return::ShowStackedScreenAgain();
  campaign_return::ChangeToCampaign();
}

void UI_WraithTower_Result_Main::OnClickCampaign() { _SendLeave(&UI_WraithTower_Result_Main::_OnReceivedExit); }

void UI_WraithTower_Result_Main::_OnReceivedExit() {
  UIManager::Instance()->DestroyUI(SelfObject());
  // The stacked screens are closed here, where the Tower button shows them again; that is the
  // difference between the two ways out, besides the speed call.
  campaign_return::CloseStackedScreens();
  GameManager::Instance()->ChangeSpeed();
  campaign_return::ChangeToCampaign();
}

void RegisterWraithTowerResultTemplates() {
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Wraith_Tower_Result)),
                                          &UI_WraithTower_Result_Main::BuildTemplate);
  // Registered along with the result screen, so one call covers both.
  RegisterWraithTowerRankingTemplates();
}
