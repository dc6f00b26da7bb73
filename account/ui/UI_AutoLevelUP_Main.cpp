/*
 * Builds and runs the screen that sells the day and week level-up passes and holds two on/off
 * switches kept in device preferences. BuildTemplate lays out the widgets and wires the buttons,
 * Awake finds those widgets again by path, and OnEnable fills them and starts the one-second
 * countdown. A switch press writes the preference, saves, redraws and tells the opener. A purchase
 * goes from a confirm box to a server request, and the answer redraws the prices. The widgets hold
 * no state of their own: each redraw reads preferences, info rows, held items and the pass record
 * afresh.
 */
#include "account/ui/UI_AutoLevelUP_Main.h"

#include <algorithm>
#include <string>

#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "core/WaitForSecondsRealTimeOptimized.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eMessageBoxType.h"
#include "core/ui/eUIType.h"
#include "core/ui/eVornaString.h"
#include "data/BaseItemTemplate.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "platform/Services.h"
#include "platform/assets/Assets.h"
#include "platform/device/Preferences.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "server/ClientNetworkManager.h"
#include "stage/AutoInstanceManager.h"

namespace {

using template_build::AddChild;
using template_build::AddLabel;
using widget_util::Localised;
using widget_util::SetText;

// Starts from a default row, so without an InfoManager the callers still get a usable value with
// empty keys instead of a null to check.
stAutoInfo AutoRow(eAutoInfoKey eKey) {
  stAutoInfo info;
  if (InfoManager::HasInstance()) InfoManager::Instance()->GetAutoInfo(eKey, info);
  return info;
}

// An empty cost key gives null without a lookup, and callers then show no item name or icon.
const BaseItemTemplate* CostTemplate(const stAutoInfo& info) {
  return info.COST_ITEM_TKEY.empty() || !ItemTemplateManager::HasInstance()
             ? nullptr
             : ItemTemplateManager::Instance()->GetItemTemplate(info.COST_ITEM_TKEY);
}

double HeldCount(const std::string& strItemKey) {
  const UserData* pSelf = SelfUser();
  const auto* pItems = pSelf ? pSelf->GetManager<ItemInstanceManager>() : nullptr;
  return pItems ? pItems->GetItemCount(strItemKey) : 0;
}

// One product's panel: its texts, its price with the icon, and its buy button.
void AddProductPanel(engine::GameObject& root, const char* szName) {
  // Both products use the same child names, so a child is only unique by its path below the panel.
  // The icon and price sit inside the buy button, which makes the price of the day pass
  // "Day/Btn_Buy/Label_Cost"; Awake searches by exactly these paths.
  engine::GameObject* pPanel = template_build::AddImage(root, szName);
  AddLabel(*pPanel, UI_AutoLevelUP_Main::kTitleLabel, "");
  AddLabel(*pPanel, UI_AutoLevelUP_Main::kDescLabel, "");
  engine::GameObject* pBuy = template_build::AddButton(*pPanel, UI_AutoLevelUP_Main::kBuyButton, "Label", "Buy");
  template_build::AddImage(*pBuy, UI_AutoLevelUP_Main::kCostIcon);
  AddLabel(*pBuy, UI_AutoLevelUP_Main::kCostLabel, "");
}

std::string PanelPath(const char* szPanel, const char* szChild) { return std::string(szPanel) + "/" + szChild; }

}  // namespace

void UI_AutoLevelUP_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  AddLabel(root, "Label_Name", "Auto Level-Up");
  AddLabel(root, kRestTimeLabel, "");
  AddProductPanel(root, kDayPanel);
  AddProductPanel(root, kWeekPanel);
  template_build::AddButton(root, kLevelUpButton, kLevelUpLabel, "");
  template_build::AddButton(root, kDarkSpellButton, kDarkSpellLabel, "");
  AddLabel(root, kDarkSpellDescLabel, "");
  template_build::AddButton(root, kCloseButton, "Label", "X");
  // The component comes after the widgets and before the bindings, since BindButton needs both the
  // named button and the object whose method it calls.
  auto* pMain = root.AddComponent<UI_AutoLevelUP_Main>();
  template_build::BindButton(root, kLevelUpButton, pMain, &UI_AutoLevelUP_Main::OnClickAutoLevelUp);
  template_build::BindButton(root, kDarkSpellButton, pMain, &UI_AutoLevelUP_Main::OnClickAutoDarkSpell);
  // The string made by PanelPath lives until the end of the call, so its c_str() is valid only for
  // BindButton itself and must not be kept in a pointer before it.
  template_build::BindButton(root, PanelPath(kDayPanel, kBuyButton).c_str(), pMain,
                             &UI_AutoLevelUP_Main::OnClickDayBuy);
  template_build::BindButton(root, PanelPath(kWeekPanel, kBuyButton).c_str(), pMain,
                             &UI_AutoLevelUP_Main::OnClickWeekBuy);
  template_build::BindButton(root, kCloseButton, pMain, &UI_AutoLevelUP_Main::OnClickClose);
}

void UI_AutoLevelUP_Main::RegisterTemplate() {
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Auto_LevelUP)),
                                          &UI_AutoLevelUP_Main::BuildTemplate);
}

bool UI_AutoLevelUP_Main::IsAutoLevelUpOn() { return platform::Services::Prefs().GetInt(kAutoLevelUpKey, 1) != 0; }

bool UI_AutoLevelUP_Main::IsAutoDarkSpellOn() { return platform::Services::Prefs().GetInt(kAutoDarkSpellKey, 0) != 0; }

// Looks up the level-up pass of the signed-in player and clamps the difference at zero: an end of
// 500 read at 800 gives 0, not -300. A missing user, manager, pass or clock also gives 0.
int64_t UI_AutoLevelUP_Main::RemainTicks() {
  const UserData* pSelf = SelfUser();
  const auto* pAutos = pSelf ? pSelf->GetManager<AutoInstanceManager>() : nullptr;
  const AutoInstanceData* pPass = pAutos ? pAutos->GetInstanceData(eAutoInstanceType::LEVEL_UP) : nullptr;
  if (!pPass || !VornaTimeManager::HasInstance()) return 0;
  return std::max<int64_t>(0, pPass->END_TICKS() - VornaTimeManager::Instance()->CURRENT_TICKS());
}

void UI_AutoLevelUP_Main::Awake() {
  engine::GameObject& self = *SelfObject();
  m_LevelUpLabel = ui::FindWidget<ui::Label>(self, kLevelUpLabel);
  m_DarkSpellLabel = ui::FindWidget<ui::Label>(self, kDarkSpellLabel);
  m_AutoDarkSpellDescLabel = ui::FindWidget<ui::Label>(self, kDarkSpellDescLabel);
  m_RestTimeLabel = ui::FindWidget<ui::Label>(self, kRestTimeLabel);
  // The widget type is deduced from the handle passed in, so the member's declared type decides
  // which component is searched for under the panel.
  const auto fnFind = [&self]<class T>(engine::Handle<T>& hWidget, const char* szPanel, const char* szChild) {
    hWidget = ui::FindWidget<T>(self, PanelPath(szPanel, szChild).c_str());
  };
  fnFind(m_DayAutoLevelUpTitleLabel, kDayPanel, kTitleLabel);
  fnFind(m_DayAutoLevelUpDescLabel, kDayPanel, kDescLabel);
  fnFind(m_DayAutoButton, kDayPanel, kBuyButton);
  fnFind(m_DayAutoCostLabel, kDayPanel, (std::string(kBuyButton) + "/" + kCostLabel).c_str());
  fnFind(m_DayAutoCostIconImage, kDayPanel, (std::string(kBuyButton) + "/" + kCostIcon).c_str());
  fnFind(m_WeekAutoLevelUpTitleLabel, kWeekPanel, kTitleLabel);
  fnFind(m_WeekAutoLevelUpDescLabel, kWeekPanel, kDescLabel);
  fnFind(m_WeekAutoButton, kWeekPanel, kBuyButton);
  fnFind(m_WeekAutoCostLabel, kWeekPanel, (std::string(kBuyButton) + "/" + kCostLabel).c_str());
  fnFind(m_WeekAutoCostIconImage, kWeekPanel, (std::string(kBuyButton) + "/" + kCostIcon).c_str());
  // OnClickClose closes whichever popup is on top rather than naming this screen, so the screen
  // has to put itself on the popup stack here.
  if (UIManager::HasInstance()) UIManager::Instance()->AddStackPopupUI(SelfObject());
}

void UI_AutoLevelUP_Main::OnEnable() {
  Refresh();
  StartRoutine(_RestTimeRoutine());
}

void UI_AutoLevelUP_Main::Refresh() {
  SetText(m_LevelUpLabel, IsAutoLevelUpOn() ? "ON" : "OFF");
  SetText(m_DarkSpellLabel, IsAutoDarkSpellOn() ? "ON" : "OFF");
  SetText(m_AutoDarkSpellDescLabel, Localised("STRING_AUTO_DARKSPELL_DESC"));
  // The order in the braces must follow stProductWidgets: title, description, price, icon, button.
  // The first three are all label handles, so swapping them would still compile and put texts in
  // the wrong place.
  _RefreshProduct(eAutoInfoKey::DAY, {m_DayAutoLevelUpTitleLabel, m_DayAutoLevelUpDescLabel, m_DayAutoCostLabel,
                                      m_DayAutoCostIconImage, m_DayAutoButton});
  _RefreshProduct(eAutoInfoKey::WEEK, {m_WeekAutoLevelUpTitleLabel, m_WeekAutoLevelUpDescLabel, m_WeekAutoCostLabel,
                                       m_WeekAutoCostIconImage, m_WeekAutoButton});
  _RefreshRestTime();
}

// Fills one panel from its info row. A price equal to the held count is still affordable: 100
// asked with 100 held gives the success colour and an enabled button, while 99 held gives the
// failed colour and a disabled one.
void UI_AutoLevelUP_Main::_RefreshProduct(eAutoInfoKey eKey, const stProductWidgets& widgets) {
  const stAutoInfo info = AutoRow(eKey);
  SetText(widgets.m_hTitle, info.TITLE.empty() ? std::string() : Localised(info.TITLE));
  SetText(widgets.m_hDesc, info.DESC.empty() ? std::string() : Localised(info.DESC));
  // Only a price above the count held is out of reach.
  const bool bAffordable = !(info.COST_ITEM_COUNT > HeldCount(info.COST_ITEM_TKEY));
  SetText(widgets.m_hCost, text::FormatGeneral(info.COST_ITEM_COUNT));
  if (ui::Label* pCost = widgets.m_hCost.Get())
    pCost->SetColor(bAffordable ? VornaGlobal::GetSuccessColor() : VornaGlobal::GetFailedColor());
  if (ui::Button* pBuy = widgets.m_hBuy.Get()) pBuy->SetInteractable(bAffordable);
  const BaseItemTemplate* pCost = CostTemplate(info);
  // Without a cost template an empty icon name is passed, so both cases go through the same
  // SetIcon call.
  widget_util::SetIcon(widgets.m_hIcon.Get(), pCost ? pCost->ICON_NAME() : std::string());
}

void UI_AutoLevelUP_Main::_RefreshRestTime() {
  SetText(m_RestTimeLabel, VornaGlobal::ConvertVornaTime(RemainTicks(), 4));
}

// Redraws only the remaining time, about once a second. The wait object is reused, so it is
// restarted before each wait and then polled once per frame.
engine::Routine UI_AutoLevelUP_Main::_RestTimeRoutine() {
  WaitForSecondsRealTimeOptimized wait(1.f);
  while (true) {
    _RefreshRestTime();
    wait.RefreshTime();
    while (wait.keepWaiting()) co_await engine::NextFrame{};
  }
}

// The click handlers must set the preference before calling this, because Refresh reads the
// switches back from the preferences. The opener is told last, when the new value is already
// saved.
void UI_AutoLevelUP_Main::_Changed() {
  platform::Services::Prefs().Save();
  Refresh();
  if (m_fnRefresh) m_fnRefresh();
}

void UI_AutoLevelUP_Main::OnClickAutoLevelUp() {
  // Flips the value as read, default included: with no stored key the switch reads as on, so the
  // first press stores 0. The dark spell switch starts from off, so its first press stores 1.
  platform::Services::Prefs().SetInt(kAutoLevelUpKey, IsAutoLevelUpOn() ? 0 : 1);
  _Changed();
}

void UI_AutoLevelUP_Main::OnClickAutoDarkSpell() {
  platform::Services::Prefs().SetInt(kAutoDarkSpellKey, IsAutoDarkSpellOn() ? 0 : 1);
  _Changed();
}

// Only asks; nothing is sent until OK is pressed. The title, cost item name and price fill the
// localised format in that order, so its placeholders depend on this argument order.
void UI_AutoLevelUP_Main::_AskBuy(eAutoInfoKey eKey) {
  if (!UIManager::HasInstance()) return;
  const stAutoInfo info = AutoRow(eKey);
  const BaseItemTemplate* pCost = CostTemplate(info);
  const std::string strFormat = StringTableManager::HasInstance()
                                    ? StringTableManager::Instance()->GetString(eVornaString::STRING_BUY_AUTO)
                                    : std::string();
  const std::string strText =
      widget_util::FormatText(strFormat, {Localised(info.TITLE), pCost ? Localised(pCost->ITEM_NAME()) : std::string(),
                                          text::FormatGeneral(info.COST_ITEM_COUNT)});
  UIManager::Instance()->OpenMessageBox(
      eMessageBoxTitleType::STRING_MSG_TITLE_BUY, strText, eMessageBoxType::OK_CANCEL,
      [hSelf = engine::Handle<UI_AutoLevelUP_Main>(this), eKey] {
        // The box can be answered after this screen is gone, so the callback keeps a handle and
        // checks it instead of holding a bare this.
        if (UI_AutoLevelUP_Main* pScreen = hSelf.Get()) pScreen->_Buy(eKey);
      },
      nullptr, eUIType::Pf_Ui_Priority_2);
}

// Sends only the product key, not the price shown. The answer redraws the screen whatever its
// result, but does not call the opener's callback; that happens on a switch or on closing.
void UI_AutoLevelUP_Main::_Buy(eAutoInfoKey eKey) {
  if (!ClientNetworkManager::HasInstance()) return;
  ClientNetworkManager::Instance()->SendAutoLevelUpBuy(
      static_cast<int32_t>(eKey),
      [hSelf = engine::Handle<UI_AutoLevelUP_Main>(this)](ePacketMessageType, ePacketResult, const json::NodePtr&) {
        // A refusal shows nothing of its own: the refreshed prices tell.
        if (UI_AutoLevelUP_Main* pScreen = hSelf.Get()) pScreen->Refresh();
      });
}

void UI_AutoLevelUP_Main::OnClickClose() {
  if (m_fnRefresh) {
    // The callback is moved out and the member cleared before the call, so a callback that leads
    // back here finds nothing to run again. The explicit nullptr matters because a moved-from
    // std::function has an unspecified value.
    const std::function<void()> fnRefresh = std::move(m_fnRefresh);
    m_fnRefresh = nullptr;
    fnRefresh();
  }
  widget_util::CloseTopPopup();
}
