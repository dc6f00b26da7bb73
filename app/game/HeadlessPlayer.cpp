#include "app/game/HeadlessPlayer.h"

#include <string>

#include "account/ui/UI_FirstRun.h"
#include "account/ui/UI_NickName_Change.h"
#include "account/ui/UI_Prologue.h"
#include "account/ui/UI_Title_EventHandler.h"
#include "core/CacheObject.h"
#include "core/StateManager.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_MessageBox_Main.h"
#include "core/ui/UI_NetworkError_Main.h"
#include "data/BaseItemTemplate.h"
#include "data/ItemTemplateManager.h"
#include "data/ItemTypes.h"
#include "data/RewardPackageManager.h"
#include "data/UserData.h"
#include "data/UserInstance.h"
#include "data/UserManager.h"
#include "growth/RebirthFactory.h"
#include "missions/BreezeMissionInstanceManager.h"
#include "platform/Services.h"
#include "platform/device/Preferences.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Input.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"
#include "screens/UI_Chest_ResultPopup.h"
#include "screens/growth/UI_Rebirth.h"
#include "screens/missions/UI_BreezeMission_Main.h"
#include "screens/missions/UI_GuideMission_Popups.h"
#include "screens/missions/UI_Mission_Main.h"
#include "screens/shop/UI_Shop_Main.h"
#include "screens/stage/StageHeroStrip.h"
#include "screens/stage/UI_ComeBack.h"
#include "screens/stage/UI_Stage_EventHandler.h"
#include "server/BaseDataBase.h"
#include "server/ClientBodyProcess.h"
#include "server/ClientNetworkManager.h"
#include "server/VirtualServerManager.h"
#include "shop/ShopTemplateManager.h"
#include "stage/GameManager.h"
#include "stage/OffLineProcessInfo.h"
#include "stage/StageInstanceData.h"
#include "stage/StageManager.h"

namespace {

bool PressIn(engine::GameObject* pScreen, const char* szButton) {
  engine::GameObject* pButton = pScreen ? ui::FindInChildren(*pScreen, szButton, false) : nullptr;
  return pButton && ui::EventSystem::Click(*pButton);
}

// The screen of that id while it is on show, else null.
engine::GameObject* ShownUI(eUIType eType) {
  if (!UIManager::HasInstance()) return nullptr;
  stUIStatus status;
  engine::GameObject* pScreen = UIManager::Instance()->GetLoadUI(eType, status) ? status.UI_OBJECT.Get() : nullptr;
  return engine::IsAlive(pScreen) && pScreen->ActiveInHierarchy() ? pScreen : nullptr;
}

std::string NumberText(double dValue) {
  char arrBuffer[48];
  std::snprintf(arrBuffer, sizeof(arrBuffer), "%.0f", dValue);
  return arrBuffer;
}

}  // namespace

bool HeadlessPlayer::Press(const char* szScreen, const char* szButton) {
  return PressIn(engine::GameObject::Find(std::string(szScreen) + "(Clone)"), szButton);
}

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
  pInput->Type("Hero" + strID.substr(strID.size() > 6 ? strID.size() - 6 : 0));
  pInput->EndEdit();
  if (PressIn(pEntry, UI_NickName_Change_Main::kSubmitButton)) Report("nickname typed: " + pInput->Text());
  return true;
}

void HeadlessPlayer::Step() {
  ++m_lFrame;
  ReportOfflineReward();
  if (AnswerContentError()) return;
  UIManager* pUI = UIManager::Instance();
  if (pUI->IsShowingMessageBox()) {
    stUIStatus status;
    engine::GameObject* pBox = pUI->GetLoadUI(eUIType::Pf_Ui_MessageBox, status) ? status.UI_OBJECT.Get() : nullptr;
    const ui::Label* pText = pBox ? ui::FindWidget<ui::Label>(*pBox, UI_MessageBox_Main::kDescLabel) : nullptr;
    const std::string strText = pText ? pText->Text() : std::string();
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
  if (AnswerNickName()) return;
  FollowTitle();
}

bool HeadlessPlayer::HasRead(const engine::GameObject* pPopup) {
  if (pPopup != m_pReading) {
    m_pReading = pPopup;
    m_lReadSince = m_lFrame;
  }
  return m_lFrame - m_lReadSince >= kReadFrames;
}

void HeadlessPlayer::ReportOfflineReward() {
  const GameManager* pGame = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
  const std::shared_ptr<OffLineProcessInfo>& pInfo = pGame ? pGame->OFFLINE_PROCESS_INFO() : m_pLastOffline;
  if (!pInfo || pInfo == m_pLastOffline) return;
  m_pLastOffline = pInfo;
  std::string strRewards;
  const json::NodePtr& pRewards = pInfo->ARR_REWARD();
  if (pRewards && pRewards->IsArray()) {
    for (const json::NodePtr& pEntry : pRewards->Elements()) {
      const json::Node* pKey = pEntry && pEntry->IsObject() ? pEntry->Find("TKEY") : nullptr;
      const json::Node* pCount = pEntry && pEntry->IsObject() ? pEntry->Find("COUNT") : nullptr;
      if (!pKey || !pCount || !pCount->IsNumber()) continue;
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

void HeadlessPlayer::FollowStage() {
  // A held level-up button goes up on the frame after it went down: one tap, one level.
  if (engine::GameObject* pHeld = m_hHeldButton.Get()) {
    ui::EventSystem::PointerUp(*pHeld);
    m_hHeldButton = {};
  }
  if (m_lFrame < m_lNextTap) return;
  if (AnswerComeback() || AnswerRebirth() || CloseRewardPopup() || (m_Choices.m_bShop && VisitShop()) ||
      (m_Choices.m_bGuide && ClaimGuide()) || (m_Choices.m_bMissions && ClaimMissions()) ||
      (m_Choices.m_bCompetition && ViewCompetition()) || (m_Choices.m_bOffers && TakeHeroOffer()) ||
      (m_Choices.m_bRebirth && StartRebirth()) || (m_Choices.m_bLevelUp && LevelUpCheapest())) {
    m_lNextTap = m_lFrame + kTapFrames;
  }
}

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
  if (m_Choices.m_bComebackVideo && PressIn(pScreen, UI_ComeBack_Main::kADSButton)) {
    Report("comeback: a video claims the offline gold again");
  } else if (PressIn(pScreen, UI_ComeBack_Main::kCloseButton)) {
    Report("comeback: closed");
  }
  return true;
}

bool HeadlessPlayer::AnswerRebirth() {
  if (engine::GameObject* pPopup = ShownUI(eUIType::Pf_Ui_Rebirth_Success_Popup)) {
    if (!HasRead(pPopup)) return true;
    const auto* pMain = pPopup->GetComponent<UI_Rebirth_Success_Main>();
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

bool HeadlessPlayer::StartRebirth() {
  if (!ClientNetworkManager::HasInstance()) return false;
  ClientNetworkManager* pNet = ClientNetworkManager::Instance();
  if (m_pListening != pNet) {
    m_pListening = pNet;
    std::shared_ptr<stStageResults> pResults = m_pStageResults;
    pNet->PACKET_COMPLETE_CB.Add([pResults](ePacketMessageType eType, ePacketResult, const json::NodePtr&) {
      if (eType != ePacketMessageType::STAGE_END && eType != ePacketMessageType::STAGE_FAILED) return;
      const StageInstanceData* pRecord =
          GameManager::HasInstance() ? GameManager::Instance()->STAGE_INSTANCE_DATA() : nullptr;
      const int32_t nStage = pRecord ? pRecord->CURRENT_STAGE() : 0;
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
  if (!PressIn(pStage->SelfObject(), "Btn_Rebirth")) return false;
  // The next climb is counted from the stage the rebirth starts on.
  m_pStageResults->m_nFlat = 0;
  m_pStageResults->m_nBest = 0;
  m_bRebirthAsked = false;
  m_nRebirthFrom = pRecord->CURRENT_STAGE();
  Report("rebirth button pressed on stage " + std::to_string(m_nRebirthFrom));
  return true;
}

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
  engine::GameObject* pGet = ShownUI(eUIType::Pf_Ui_Character_Get);
  if (!pGet) return false;
  if (!HasRead(pGet)) return true;
  // The hero's welcome has no button of its own. The back key closes it when it is on the screen
  // stack; off the stack the back key would ask to quit the game, so it is closed directly.
  if (UIManager::Instance()->IsOpenStackUI()) {
    ui::Input::PressKey(ui::eKeyCode::Escape);
    Report("the new hero's popup closed with the back key");
  } else {
    UIManager::Instance()->DestroyUI(eUIType::Pf_Ui_Character_Get);
    Report("the new hero's popup closed");
  }
  return true;
}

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

bool HeadlessPlayer::ClaimMissions() {
  if (FollowMissionScreen(ShownUI(eUIType::Pf_Ui_Mission), true) ||
      FollowMissionScreen(ShownUI(eUIType::Pf_Ui_Mission_Event_Soul_Stone_2019), false)) {
    return true;
  }
  UI_Stage_EventHandler* pStage = UI_Stage_EventHandler::Instance();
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

bool HeadlessPlayer::ViewCompetition() {
  if (m_bCompetitionDone) return false;
  if (engine::GameObject* pScreen = ShownUI(eUIType::Pf_Ui_Pve)) {
    if (!HasRead(pScreen)) return true;
    const auto* pMain = pScreen->GetComponent<UI_BreezeMission_Main>();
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
  if (!pBreeze || pBreeze->GetBreezeMissionCalcInfos().empty() || !pIcon || !pIcon->ActiveInHierarchy()) return false;
  if (!ui::EventSystem::Click(*pIcon)) return false;
  m_bCompetitionOpened = true;
  m_lCompetitionSince = m_lFrame;
  return true;
}

bool HeadlessPlayer::FollowMissionScreen(engine::GameObject* pScreen, bool bTabs) {
  if (!pScreen) return false;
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
  const uint32_t nBit = 1u << nTab;
  if (pPage && pPage->ALL_RECV() && !(m_nMissionTabsClaimed & nBit) && PressIn(pScreen, "Btn_AllRecv")) {
    m_nMissionTabsClaimed |= nBit;
    ++m_nMissionClaims;
    static constexpr const char* kTabs[UI_Mission_Main::kTabCount] = {"daily", "weekly", "achievement"};
    Report(std::string("missions claimed: ") + (bTabs ? kTabs[nTab] : "event"));
    return true;
  }
  if (bTabs && nTab + 1 < UI_Mission_Main::kTabCount &&
      PressIn(pScreen, ("Tabs/Btn_Tab_" + std::to_string(nTab + 1)).c_str())) {
    return true;
  }
  PressIn(pScreen, "Btn_Exit");
  m_pMissionScreen = nullptr;
  m_lMissionRetry = m_lFrame + 5 * 30;
  return true;
}

bool HeadlessPlayer::TakeHeroOffer() {
  UI_Stage_EventHandler* pStage = UI_Stage_EventHandler::Instance();
  engine::GameObject* pHolder = pStage ? pStage->m_CharacterGetObject.Get() : nullptr;
  if (!pHolder || !engine::IsAlive(pStage->m_MakeCharacterGetIconObject.Get())) return false;
  const std::string& strKey = pStage->MAKE_CHARACTER_TEMPLATE_KEY();
  // A refused offer keeps its icon; the player tries it again a while later, not every frame.
  if (strKey == m_strOfferTried && m_lFrame < m_lOfferRetry) return false;
  if (!ui::EventSystem::Click(*pHolder)) return false;
  m_strOfferTried = strKey;
  m_lOfferRetry = m_lFrame + 10 * 30;
  ++m_nOffersTaken;
  Report("the hero offer taken: " + strKey);
  return true;
}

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
  if (!pButton || !ui::EventSystem::PointerDown(*pButton)) return false;
  m_hHeldButton = pButton;
  ++m_nLevelUps;
  return true;
}

namespace {

// Free of the premium currency and of real money: a video, or an item that is not the cash.
bool CostsNoPremium(const ShopTemplateData& product) {
  if (product.BUY_COST_TYPE() == eShopBuyCostType::ADS) return true;
  if (product.BUY_COST_TYPE() != eShopBuyCostType::ITEM) return false;
  const BaseItemTemplate* pItem = ItemTemplateManager::Instance()->GetItemTemplate(product.COST_ID());
  return pItem && pItem->ITEM_TYPE() != eItemType::ITEM_TYPE_CASH;
}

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

void HeadlessPlayer::_EndShopVisit(const std::string& strLine) {
  for (const eUIType eType :
       {eUIType::Pf_Ui_Shop_Popup, eUIType::Pf_Ui_Normal_Shop, eUIType::Pf_Ui_Shop, eUIType::Pf_Ui_Stage_Contents}) {
    if (engine::GameObject* pScreen = ShownUI(eType)) {
      if (!PressIn(pScreen, "Btn_Exit")) UIManager::Instance()->DestroyUI(eType);
    }
  }
  m_eShopStep = eShopStep::Idle;
  m_strShopProduct.clear();
  Report(strLine);
}

bool HeadlessPlayer::VisitShop() {
  if (!ClientNetworkManager::HasInstance()) return false;
  ClientNetworkManager* pNet = ClientNetworkManager::Instance();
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
      if (pShop->SELECT_TAB_INDEX() != 0) pShop->OnClickTab(0);
      for (const auto& hCell : pShop->GRID_ITEMS()) {
        UI_Shop_GridItem* pCell = hCell.Get();
        const ShopTemplateData* pProduct = pCell ? pCell->SHOP_TEMPLATE_DATA() : nullptr;
        ui::Button* pButton = pCell ? pCell->m_PurchaseButton.Get() : nullptr;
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
      m_pShopAnswers->m_bAnswered = false;
      if (PressIn(pPopup, "Btn_Buy")) fnNext(eShopStep::Answer);
      return true;
    }
    case eShopStep::Answer:
      // A refused purchase leaves the popup open; a granted one closes it and queues its rewards,
      // which the reward popup's own choice closes first.
      if (!m_pShopAnswers->m_bAnswered) return true;
      if (ShownUI(eUIType::Pf_Ui_Shop_Popup) == nullptr) ++m_nShopPurchases;
      fnNext(eShopStep::Leave);
      return true;
    case eShopStep::Leave:
      if (!UIManager::Instance()->ADD_MAKE_UI_DATA().empty() || ShownUI(eUIType::Pf_Ui_Reward_ResultPopup)) return true;
      _EndShopVisit("shop: bought " + m_strShopProduct + ", granted " + m_pShopAnswers->m_strGranted);
      return true;
  }
  return false;
}

void HeadlessPlayer::FollowTitle() {
  UI_Title_EventHandler* pTitle = UI_Title_EventHandler::Instance();
  if (m_bTouched) {
    const BaseState* pState = StateManager::Instance() ? StateManager::Instance()->CURRENT_STATE() : nullptr;
    if (!m_bStopped && pState && pState->STATE_TYPE() == eStateType::STATE_TYPE_PROLOGUE) FollowPrologue();
    if (!m_bStageReported && pState && pState->STATE_TYPE() == eStateType::STATE_TYPE_STAGE) {
      m_bStageReported = true;
      const StageTemplateData* pStage = GameManager::HasInstance() ? GameManager::Instance()->SELECT_STAGE() : nullptr;
      Report(pStage
                 ? "the stage state on " + std::to_string(pStage->EPISODE_ID()) + "-" + std::to_string(pStage->ACT_ID())
                 : std::string("the stage state with no stage selected"));
    }
    if (m_bStageReported && pState && pState->STATE_TYPE() == eStateType::STATE_TYPE_STAGE) FollowStage();
    return;
  }
  if (!pTitle) return;
  const bool bChoice = !pTitle->m_arrLoginSystemButtonObject.empty() && pTitle->m_arrLoginSystemButtonObject.front() &&
                       pTitle->m_arrLoginSystemButtonObject.front()->ActiveInHierarchy();
  // The login goes one frame after the choices were reported, as a player's tap would.
  if (bChoice && m_bLoginChoice && !m_bLoginPressed) PressLogin();
  if (bChoice && !m_bLoginChoice) Report("the title shows the login choices");
  m_bLoginChoice = bChoice;

  const ePacketResult eResult = pTitle->LAST_PACKET_RESULT();
  if (!m_bAnswerReported && pTitle->m_bEnd && static_cast<int>(eResult) >= 0) {
    m_bAnswerReported = true;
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
    return;
  }
  if (m_bLoggedIn && pTitle->m_LoginObject && pTitle->m_LoginObject->ActiveInHierarchy() &&
      PressIn(pTitle->GetGameObject(), "Button_TouchStart")) {
    m_bTouched = true;
    Report(eResult == ePacketResult::SUCCESS_NEW_ACCOUNT ? "touch to start: to the prologue"
                                                         : "touch to start: STAGE_START for stage 1-1");
  }
}

void HeadlessPlayer::FollowPrologue() {
  // Once the popup is shown, AnswerNickName types and confirms the name.
  if (m_bNicknameShown) return;
  engine::GameObject* pScreen = engine::GameObject::Find(std::string(UI_Prologue_Main::kTemplateName) + "(Clone)");
  UI_Prologue_Main* pPrologue = pScreen ? pScreen->GetComponent<UI_Prologue_Main>() : nullptr;
  if (!pPrologue) return;
  if (!pPrologue->NICKNAME_REQUESTED()) {
    if (PressIn(pScreen, UI_Prologue_Main::kNextButton)) ++m_nPrologueNext;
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
  m_bStopped = true;
  Report("the nickname popup is not in this game yet, so the run stops at the end of the prologue");
}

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
  m_bLoginPressed = true;
  Report(strLast.empty() ? "first start: the " + std::string(szName) + " button pressed"
                         : "the last login was " + strLast + ": its button pressed");
}
