/*
 * Shows the x2 and x3 speed time the player has left and turns clicks into speed purchases or a
 * switch of the boosts. Refresh reads the speed table, the banks and the passes afresh and sets
 * labels and buttons from them, so the screen keeps no copy of the balances; _RefreshTime rewrites
 * the time labels about once a second in between. The x2 path goes from a completed ad through a
 * detached routine to SendSpeedBuy, the x3 path from a confirmation box through OnSubmit to the
 * same call. Both answers end in ChangeGameSpeed, with or without a living screen.
 */
#include "screens/shop/UI_Speed.h"

#include <optional>
#include <string>

#include "account/OrvelADSManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "core/WaitForSecondsRealTimeOptimized.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_Loading.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eMessageBoxType.h"
#include "core/ui/eUIType.h"
#include "core/ui/eVornaString.h"
#include "data/BaseItemTemplate.h"
#include "data/InfoManager.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "missions/DailyPassInstanceData.h"
#include "missions/DailyPassInstanceManager.h"
#include "missions/DailyPassTemplateManager.h"
#include "platform/assets/Assets.h"
#include "platform/common/DateTime.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "server/ClientNetworkManager.h"
#include "shop/ShopTemplateManager.h"
#include "shop/SpeedInstanceData.h"
#include "shop/SpeedInstanceManager.h"
#include "stage/GameManager.h"

namespace {

using template_build::AddChild;
using template_build::AddLabel;
using widget_util::Localised;
using widget_util::SetActive;
using widget_util::SetText;

// Without an InfoManager the caller gets a default-constructed row rather than an error, so code
// using it has to cope with an empty item key or package list.
stSpeedInfo SpeedRow(eSpeedInfoKey eKey) {
  stSpeedInfo info;
  if (InfoManager::HasInstance()) InfoManager::Instance()->GetSpeedInfo(eKey, info);
  return info;
}

SpeedInstanceManager* SpeedBanks() {
  UserData* pSelf = SelfUser();
  return pSelf ? pSelf->GetManager<SpeedInstanceManager>() : nullptr;
}

// A missing user, manager or bank all read as 0 ticks. Refresh therefore treats a player who never
// had x2 time like one whose bank has run out, and offers the ad.
int64_t SpeedBankTicks(eSpeedInfoKey eKey) {
  const SpeedInstanceManager* pBanks = SpeedBanks();
  const SpeedInstanceData* pBank = pBanks ? pBanks->GetInstanceData(eKey) : nullptr;
  return pBank ? pBank->REST_TICKS() : 0;
}

// The time left of the first x3 pass the player holds among the x3 packages, running or not.
std::optional<int64_t> TriplePassRemain(const stSpeedInfo& tripleInfo) {
  const UserData* pSelf = SelfUser();
  const auto* pPasses = pSelf ? pSelf->GetManager<DailyPassInstanceManager>() : nullptr;
  if (!pPasses || !ShopTemplateManager::HasInstance() || !DailyPassTemplateManager::HasInstance()) return std::nullopt;
  // Table order decides: the search stops at the first held pass with the triple flag, and later
  // packages are not looked at.
  for (const std::string& strShopKey : tripleInfo.LIST_SPEED_PACKAGE) {
    const ShopTemplateData* pProduct = ShopTemplateManager::Instance()->GetTemplateData(strShopKey);
    if (!pProduct) continue;
    for (const std::string& strPassKey : pProduct->LIST_DAILY_PASS_TKEY()) {
      const DailyPassInstanceData* pPass = pPasses->GetInstanceData(std::string_view(strPassKey));
      const auto* pTemplate = pPass ? DailyPassTemplateManager::Instance()->GetTemplateData(strPassKey) : nullptr;
      if (!pTemplate || pTemplate->TRIPLE_SPEED() != 1) continue;
      // Counts from midnight of the start day, so that day counts in full whatever the hour. A
      // 10-day pass started on the 1st at 15:00 ends on the 11th at 00:00, which is 9 days and 9
      // hours after it began.
      const int64_t lEnd = DateTime(pPass->START_DATE_TICKS()).Date().Ticks() +
                           static_cast<int64_t>(pTemplate->DAYS()) * DateTime::kTicksPerDay;
      // Zero or negative once the pass has run out, so a value here does not mean the pass still
      // runs. Callers test for at least 1 tick as well.
      return lEnd - VornaTimeManager::Instance()->CURRENT_TICKS();
    }
  }
  return std::nullopt;
}

std::string SpeedDuration(int64_t lTicks) { return VornaGlobal::ConvertVornaTime(lTicks, 3); }

std::string RunningPassText(int64_t lRemain) {
  return Localised("STRING_PACKAGE_APPLIED") + " (" + SpeedDuration(lRemain) + " " + Localised("STRING_TIME_LEFT") +
         ")";
}

// Does nothing while no GameManager exists, so the answer handlers may call it wherever the player
// is by then.
void ChangeGameSpeed() {
  if (GameManager::HasInstance()) GameManager::Instance()->ChangeSpeed();
}

void SetSpeedInteractable(const engine::Handle<ui::Button>& hButton, bool bInteractable) {
  if (ui::Button* pButton = hButton.Get()) pButton->SetInteractable(bInteractable);
}

// The answer path for when the screen is gone: there are no labels left to redraw, but the game
// still has to pick up its speed.
void OnSpeedAnswer(ePacketMessageType, ePacketResult, const json::NodePtr&) { ChangeGameSpeed(); }

}  // namespace

// Builds the object tree and stores handles to the parts Refresh changes later. The child names
// are repeated in the BindButton calls at the end, so a renamed button has to be changed in both
// places.
void UI_Speed_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  auto* pScreen = root.AddComponent<UI_Speed_Main>();
  AddLabel(root, "Label_Title", "Game Speed");
  engine::GameObject* pDouble = template_build::AddImage(root, "Double");
  AddLabel(*pDouble, "Label_Name", "x2");
  pScreen->m_DoubleDescLabel = AddLabel(*pDouble, "Label_Desc", "");
  pScreen->m_DoubleRestTimeLabel = AddLabel(*pDouble, "Label_RestTime", "");
  engine::GameObject* pAds = template_build::AddButton(*pDouble, "Btn_Ads", "Label", "Watch");
  pScreen->m_ADSButton = pAds->GetComponent<ui::Button>();
  pScreen->m_ADSButtonRestTimeLabel = AddLabel(*pAds, "Label_Time", "");
  pScreen->m_ADSPlayIconImage = template_build::AddImage(*pAds, "PlayIcon")->GetComponent<ui::Image>();
  engine::GameObject* pTriple = template_build::AddImage(root, "Triple");
  AddLabel(*pTriple, "Label_Name", "x3");
  pScreen->m_TripleDescLabel = AddLabel(*pTriple, "Label_Desc", "");
  pScreen->m_TripleRestTimeLabel = AddLabel(*pTriple, "Label_RestTime", "");
  engine::GameObject* pItem = template_build::AddImage(*pTriple, "Btn_Item");
  pScreen->m_ItemPurchaseButton = pItem->AddComponent<ui::Button>();
  pScreen->m_TripleCostIconImage = template_build::AddImage(*pItem, "Icon")->GetComponent<ui::Image>();
  AddLabel(*pItem, "Label", "Buy");
  pScreen->m_TripleCostCountLabel = AddLabel(*pItem, "Label_Count", "");
  engine::GameObject* pPackage = template_build::AddButton(*pTriple, "Btn_Package", "Label", "Packages");
  pScreen->m_PackageButton = pPackage->GetComponent<ui::Button>();
  engine::GameObject* pPlay = template_build::AddImage(root, "Btn_Play");
  pScreen->m_PlayButton = pPlay->AddComponent<ui::Button>();
  // Both captions sit on the one play button; Refresh keeps exactly one of them active.
  pScreen->m_GoObject = AddLabel(*pPlay, "Go", "Boost on")->GetGameObject();
  pScreen->m_StopObject = AddLabel(*pPlay, "Stop", "Boost off")->GetGameObject();
  template_build::AddButton(root, "Btn_Exit", "Label", "X");
  template_build::BindButton(*pDouble, "Btn_Ads", pScreen, &UI_Speed_Main::OnClickDoubleSpeed);
  template_build::BindButton(*pTriple, "Btn_Item", pScreen, &UI_Speed_Main::OnClickTripleSpeed);
  template_build::BindButton(*pTriple, "Btn_Package", pScreen, &UI_Speed_Main::OnClickPackage);
  template_build::BindButton(root, "Btn_Play", pScreen, &UI_Speed_Main::OnClickGoStop);
  template_build::BindButton(root, "Btn_Exit", pScreen, &UI_Speed_Main::OnClickExit);
}

void UI_Speed_Main::Awake() {
  if (UIManager::HasInstance()) UIManager::Instance()->AddStackPopupUI(SelfObject());
}

// Refresh sets the whole screen, buttons included; the routine started after it touches nothing
// but the time labels.
void UI_Speed_Main::OnEnable() {
  Refresh();
  StartRoutine(_RefreshTime());
}

// Runs on enable, after a purchase answer and after the boost switch. It sets each button in both
// directions, so it can be repeated at any time without a reset first.
void UI_Speed_Main::Refresh() {
  const stSpeedInfo doubleInfo = SpeedRow(eSpeedInfoKey::DOUBLE);
  const stSpeedInfo tripleInfo = SpeedRow(eSpeedInfoKey::TRIPLE);
  SetText(m_DoubleDescLabel, Localised(doubleInfo.DESC));
  SetText(m_TripleDescLabel, Localised(tripleInfo.DESC));

  const BaseItemTemplate* pCost = tripleInfo.COST_ITEM_TKEY.empty() || !ItemTemplateManager::HasInstance()
                                      ? nullptr
                                      : ItemTemplateManager::Instance()->GetItemTemplate(tripleInfo.COST_ITEM_TKEY);
  widget_util::SetIcon(m_TripleCostIconImage.Get(), pCost ? pCost->ICON_NAME() : std::string());
  const UserData* pSelf = SelfUser();
  const auto* pItems = pSelf ? pSelf->GetManager<ItemInstanceManager>() : nullptr;
  // Without an item manager the price counts as not affordable, which colours the count as failed
  // and disables the button.
  const bool bAffordable = pItems && pItems->GetItemCount(tripleInfo.COST_ITEM_TKEY) >= tripleInfo.COST_ITEM_COUNT;
  SetText(m_TripleCostCountLabel, std::to_string(static_cast<int64_t>(tripleInfo.COST_ITEM_COUNT)));
  if (ui::Label* pCount = m_TripleCostCountLabel.Get())
    pCount->SetColor(bAffordable ? VornaGlobal::GetSuccessColor() : VornaGlobal::GetFailedColor());
  SetSpeedInteractable(m_ItemPurchaseButton, bAffordable);

  const int64_t lDouble = SpeedBankTicks(eSpeedInfoKey::DOUBLE);
  const int64_t lTriple = SpeedBankTicks(eSpeedInfoKey::TRIPLE);
  const std::optional<int64_t> lPass = TriplePassRemain(tripleInfo);
  // Has to come after the affordability step, because a running pass overrides it: the item button
  // goes off even for a player who could pay. With no pass, or one at 0 ticks or below, the label
  // shows the x3 bank and the button keeps its state.
  if (lPass && *lPass >= 1) {
    SetText(m_TripleRestTimeLabel, RunningPassText(*lPass));
    SetSpeedInteractable(m_ItemPurchaseButton, false);
  } else {
    SetText(m_TripleRestTimeLabel, SpeedDuration(lTriple));
  }
  SetText(m_DoubleRestTimeLabel, SpeedDuration(lDouble));

  // The limit itself still counts as offered. At exactly 40 minutes the button works and shows the
  // play icon; at 41 minutes, 24,600,000,000 ticks, it is disabled and shows the remaining x2 time
  // instead.
  const bool bAdsOffered = lDouble <= kAdsLimitTicks;
  if (ui::Label* pTime = m_ADSButtonRestTimeLabel.Get()) {
    pTime->GetGameObject()->SetActive(!bAdsOffered);
    pTime->SetText(SpeedDuration(lDouble));
  }
  if (ui::Image* pPlay = m_ADSPlayIconImage.Get()) pPlay->GetGameObject()->SetActive(bAdsOffered);
  SetSpeedInteractable(m_ADSButton, bAdsOffered);

  const SpeedInstanceManager* pBanks = SpeedBanks();
  // With no bank to run, the play button is disabled and shows the Go caption. bBank is tested
  // first in the lines below because pBanks may be null.
  const bool bBank = pBanks && pBanks->GetFastInstanceData() != nullptr;
  SetSpeedInteractable(m_PlayButton, bBank);
  SetActive(m_GoObject, !bBank || !pBanks->USE());
  SetActive(m_StopObject, bBank && pBanks->USE());
}

// Loops without an end of its own and reads table, pass and banks again each round, so a pass that
// runs out while the screen is open gives way to the bank time. Button states and icons stay as
// the last Refresh left them.
engine::Routine UI_Speed_Main::_RefreshTime() {
  WaitForSecondsRealTimeOptimized wait(1.f);
  while (true) {
    const stSpeedInfo tripleInfo = SpeedRow(eSpeedInfoKey::TRIPLE);
    const std::optional<int64_t> lPass = TriplePassRemain(tripleInfo);
    SetText(m_TripleRestTimeLabel,
            lPass && *lPass >= 1 ? RunningPassText(*lPass) : SpeedDuration(SpeedBankTicks(eSpeedInfoKey::TRIPLE)));
    const std::string strDouble = SpeedDuration(SpeedBankTicks(eSpeedInfoKey::DOUBLE));
    SetText(m_DoubleRestTimeLabel, strDouble);
    SetText(m_ADSButtonRestTimeLabel, strDouble);
    // Re-arms the one wait object for the next round; the inner loop then yields frame by frame
    // until the second has passed.
    wait.RefreshTime();
    while (wait.keepWaiting()) co_await engine::NextFrame{};
  }
}

void UI_Speed_Main::OnClickDoubleSpeed() {
  if (!OrvelADSManager::HasInstance()) return;
  // The ad can outlast the screen, so the callback holds a handle, which reads as null after the
  // screen is destroyed, instead of a bare this.
  OrvelADSManager::Instance()->ShowADSReward([hSelf = engine::Handle<UI_Speed_Main>(this)](bool bComplete) {
    // The purchase goes on without the screen; only the reward decides.
    if (UI_Speed_Main* pScreen = hSelf.Get()) {
      pScreen->SpeedRewardResult(bComplete);
    } else if (bComplete) {
      VornaGlobal::StartRoutine(_DoubleSpeedBuy());
    }
  });
}

// An ad broken off early ends here: no request is sent and nothing on the screen changes.
void UI_Speed_Main::SpeedRewardResult(bool bComplete) {
  if (bComplete) VornaGlobal::StartRoutine(_DoubleSpeedBuy());
}

// Shows the loading overlay, waits one second of real time, then sends the x2 purchase. Being
// static, it has no screen to lean on, and each manager is looked up again after the wait because
// it may have gone by then.
engine::Routine UI_Speed_Main::_DoubleSpeedBuy() {
  if (UI_MiniLoading_Main* pLoading = UI_MiniLoading_Main::Instance()) pLoading->Show("");
  WaitForSecondsRealTimeOptimized wait(1.f);
  while (wait.keepWaiting()) co_await engine::NextFrame{};
  if (ClientNetworkManager::HasInstance()) {
    ClientNetworkManager::Instance()->SendSpeedBuy(
        static_cast<int32_t>(eSpeedInfoKey::DOUBLE),
        [](ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody) {
          UI_Speed_Main* pScreen = nullptr;
          stUIStatus status;
          // Looks the screen up by type when the answer arrives, so a screen closed and opened
          // again since the ad is refreshed too. If none is alive, only the game speed is updated.
          if (UIManager::HasInstance() && UIManager::Instance()->GetLoadUI(eUIType::Pf_Ui_Stage_Speed, status) &&
              engine::IsAlive(status.UI_OBJECT.Get()))
            pScreen = status.UI_OBJECT.Get()->GetComponent<UI_Speed_Main>();
          if (pScreen) {
            pScreen->OnReceivedSpeed(eType, eResult, dicBody);
          } else {
            OnSpeedAnswer(eType, eResult, dicBody);
          }
        });
  }
  // Runs as soon as SendSpeedBuy returns; the overlay does not wait for the answer callback.
  if (UI_MiniLoading_Main* pLoading = UI_MiniLoading_Main::Instance()) pLoading->Hide();
}

// Only asks; the purchase is sent from OnSubmit once the player confirms.
void UI_Speed_Main::OnClickTripleSpeed() {
  const stSpeedInfo tripleInfo = SpeedRow(eSpeedInfoKey::TRIPLE);
  const BaseItemTemplate* pCost = tripleInfo.COST_ITEM_TKEY.empty() || !ItemTemplateManager::HasInstance()
                                      ? nullptr
                                      : ItemTemplateManager::Instance()->GetItemTemplate(tripleInfo.COST_ITEM_TKEY);
  const std::string strFormat = StringTableManager::HasInstance()
                                    ? StringTableManager::Instance()->GetString(eVornaString::STRING_BUY_GAME_SPEED)
                                    : std::string();
  // The arguments go in as title, item name, count, and the localised format has to use them in
  // that order. An unknown cost item leaves its name blank but still opens the box.
  const std::string strText = widget_util::FormatText(
      strFormat, {Localised(tripleInfo.TITLE), pCost ? Localised(pCost->ITEM_NAME()) : std::string(),
                  std::to_string(static_cast<int64_t>(tripleInfo.COST_ITEM_COUNT))});
  UIManager::Instance()->OpenMessageBox(
      eMessageBoxTitleType::STRING_MSG_TITLE_BUY, strText, eMessageBoxType::OK_CANCEL,
      [hSelf = engine::Handle<UI_Speed_Main>(this)] {
        if (UI_Speed_Main* pScreen = hSelf.Get()) pScreen->OnSubmit();
      },
      nullptr, eUIType::Pf_Ui_Priority_2);
}

// Unlike the x2 request, this one remembers the very screen that sent it. If that screen is gone
// when the answer comes, only the game speed is updated.
void UI_Speed_Main::OnSubmit() {
  ClientNetworkManager::Instance()->SendSpeedBuy(
      static_cast<int32_t>(eSpeedInfoKey::TRIPLE),
      [hSelf = engine::Handle<UI_Speed_Main>(this)](ePacketMessageType eType, ePacketResult eResult,
                                                    const json::NodePtr& dicBody) {
        if (UI_Speed_Main* pScreen = hSelf.Get()) {
          pScreen->OnReceivedSpeed(eType, eResult, dicBody);
        } else {
          OnSpeedAnswer(eType, eResult, dicBody);
        }
      });
}

// Does not look at the result: Refresh draws whatever the banks hold now, so a refused purchase
// simply shows the unchanged times.
void UI_Speed_Main::OnReceivedSpeed(ePacketMessageType, ePacketResult, const json::NodePtr&) {
  Refresh();
  ChangeGameSpeed();
}

void UI_Speed_Main::OnClickGoStop() {
  SpeedInstanceManager* pBanks = SpeedBanks();
  if (!pBanks) return;
  // The flag has to flip before Refresh, which picks the Go or Stop caption from it. From off to
  // on, with a bank present, Stop appears.
  pBanks->USE(!pBanks->USE());
  ChangeGameSpeed();
  Refresh();
}

void UI_Speed_Main::OnClickPackage() {
  widget_util::OpenScreen(eUIType::Pf_Ui_Stage_Speed_Package, eUIType::Pf_Ui_Priority_2);
}

void UI_Speed_Main::OnClickExit() { widget_util::CloseTopPopup(); }

void RegisterSpeedTemplates() {
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Stage_Speed)),
                                          &UI_Speed_Main::BuildTemplate);
}
