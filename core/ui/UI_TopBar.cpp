/*
 * Fills the bar from table rows: a row's four item keys and events go into the counter slots, and
 * each slot draws its icon, count, shop button and recharge countdown from data fetched through
 * one shared set of service callbacks. A contents screen that becomes enabled stacks itself and
 * applies its own row; once the exit button finds the screen stack empty, the default row returns.
 * Packet answers redraw the active counters and the account panel, while each countdown runs as a
 * routine on the managers' host. Awake has to publish the instance before contents screens can
 * reach the bar.
 */
#include "core/ui/UI_TopBar.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string_view>

#include "core/ContentsConditionManager.h"
#include "core/ManagerBase.h"
#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "core/WaitForSecondsRealTimeOptimized.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "platform/assets/Assets.h"
#include "platform/common/DateTime.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace {

constexpr const char* kShopTitleKey = "STRING_SHOP";

// Item kinds whose counts are shown whole, with grouped thousands.
constexpr int32_t kItemTypeCash = 1002;
constexpr int32_t kItemTypeChalice = 1005;
constexpr int32_t kItemTypeWhiteDayEvent = 4001;
constexpr int32_t kItemTypeGuildAncientTablet = 3200;

// The shop tabs a counter can open, by their eShopTabType values: the first three are the normal
// shop's, the others the material shop's. Other tab names open nothing from the bar.
constexpr std::string_view kShopTabNames[] = {"SHOP_TAB_GOLD",    "SHOP_TAB_TICKET",          "SHOP_TAB_CASH",
                                              "SHOP_TAB_CRYSTAL", "SHOP_TAB_SCROLL_OF_HONOR", "SHOP_TAB_COIN_OF_FAME",
                                              "SHOP_TAB_CHALICE"};
// Index of the last normal-shop name above. SHOP_TAB_CASH at 2 still opens the normal shop,
// SHOP_TAB_CRYSTAL at 3 the material shop. A name inserted in the middle of the array would shift
// both this border and the tab numbers sent to the shops.
constexpr int32_t kLastNormalShopTab = 2;

constexpr int kHelpClicksForPanel = 3;

const stTopBarServices& Services() { return UI_Top_Wealth_EventHandler::_Services(); }

// Without a string table the key itself is returned, so a text shows its key instead of staying
// blank.
std::string TextOf(std::string_view strKey) {
  if (!StringTableManager::HasInstance()) return std::string(strKey);
  return StringTableManager::Instance()->GetString(strKey);
}

std::shared_ptr<ui::Sprite> IconOf(const std::string& strName) {
  if (!UIManager::HasInstance()) return nullptr;
  return UIManager::Instance()->GetIconSprite(strName);
}

// An empty key counts as not found without asking the service, and an unset service gives the same
// answer. Read the item only after a true result.
bool FindItem(const std::string& strKey, stTopBarItem& item) {
  return !strKey.empty() && Services().GetItemTemplate && Services().GetItemTemplate(strKey, item);
}

bool FindCharge(const std::string& strKey, stTopBarCharge& charge) {
  return Services().GetChargeInfo && Services().GetChargeInfo(strKey, charge);
}

bool FindRecord(const std::string& strKey, stTopBarItemRecord& record) {
  return Services().GetItemRecord && Services().GetItemRecord(strKey, record);
}

void SetActive(const engine::Handle<engine::GameObject>& hObject, bool bActive) {
  if (engine::GameObject* pObject = hObject.Get()) pObject->SetActive(bActive);
}

// A null sprite also hides the image's whole object, and a later sprite shows it again, so no
// empty picture stays on the bar.
void SetSprite(ui::Image* pImage, std::shared_ptr<ui::Sprite> pSprite) {
  if (!pImage) return;
  const bool bFound = pSprite != nullptr;
  pImage->SetSprite(std::move(pSprite));
  pImage->GetGameObject()->SetActive(bFound);
}

// Whole count, halves to even, with ',' between groups of three digits.
std::string GroupedWholeCount(double dCount) {
  // In the default rounding mode 1234.5 becomes 1234 and 1235.5 becomes 1236. NaN and infinity
  // pass through the rounding and are caught by the next test, which shows 0.
  const double dWhole = std::nearbyint(dCount);
  if (!std::isfinite(dWhole)) return "0";
  return text::FormatNumber(dWhole, 0);
}

}  // namespace

// ---- UI_Top_Wealth_Data ----

void UI_Top_Wealth_Data::TARGET_ITEM_TEMPLATE(const stTopBarItem* pItem) {
  // The template is copied, because SetWealth passes a local variable. Null clears the copy too,
  // and the flag then stops Refresh and ends a running countdown at its next round.
  m_bHasTarget = pItem != nullptr;
  m_TargetItemTemplate = pItem ? *pItem : stTopBarItem{};
}

// Redraws the slot for the target and event set beforehand, and does nothing without a target. It
// may be called as often as needed, since it replaces the countdown routine instead of adding one.
void UI_Top_Wealth_Data::Refresh() {
  if (!m_bHasTarget) return;
  const std::string& strKey = m_TargetItemTemplate.TKEY;
  stTopBarCharge charge;
  const bool bCharge = FindCharge(strKey, charge);

  double dCount = 0;
  // The tablet amount belongs to the guild, so it comes from its own service instead of the user's
  // item counts. If the chosen service is unset, the count stays 0.
  if (m_TargetItemTemplate.ITEM_TYPE == kItemTypeGuildAncientTablet) {
    if (Services().GetGuildAncientTablet) dCount = Services().GetGuildAncientTablet();
  } else if (Services().GetItemCount) {
    dCount = Services().GetItemCount(strKey);
  }

  SetSprite(m_IconImage.Get(), IconOf(m_TargetItemTemplate.ICON));

  if (ui::Label* pCount = m_CountLabel.Get()) {
    const int32_t nType = m_TargetItemTemplate.ITEM_TYPE;
    if (nType == kItemTypeCash || nType == kItemTypeChalice || nType == kItemTypeWhiteDayEvent) {
      pCount->SetText(GroupedWholeCount(dCount));
    } else {
      std::string strText = VornaGlobal::ConvertVornaNumber(dCount, 0);
      // The maximum follows the count after a slash, as in 12 held against a limit of 30. The
      // three kinds handled above show no maximum, even when they have a recharge rule.
      if (bCharge) strText += "/" + text::FormatGeneral(charge.MAX_COUNT);
      pCount->SetText(std::move(strText));
    }
  }

  const bool bShop = !m_ItemEvent.empty();
  if (ui::Button* pButton = m_EventButton.Get()) pButton->SetEnabled(bShop);
  SetActive(m_EventButtonObject, bShop);

  // The old routine must stop before a new one starts. Refresh runs on every packet answer, and
  // each would otherwise leave one more routine writing to the same label.
  _StopCharge();
  if (bCharge) {
    m_ChargeRoutine = manager_host::StartRoutine(_UpdateCharge(this));
  } else {
    SetActive(m_restTimeObject, false);
  }
}

void UI_Top_Wealth_Data::_StopCharge() {
  if (m_ChargeRoutine) manager_host::StopRoutine(m_ChargeRoutine);
  // Clearing the handle makes a repeated stop harmless, for example when OnDestroy follows a
  // Refresh that started no countdown.
  m_ChargeRoutine = {};
}

// The routine belongs to the managers' host and not to this counter, so it is ended here
// explicitly instead of running on until its own alive test.
void UI_Top_Wealth_Data::OnDestroy() { _StopCharge(); }

// Draws the countdown once from freshly read data. A missing target, rule or record reaches the
// drawing step as null, which hides the rest time.
void UI_Top_Wealth_Data::RefreshUpdateCharge() {
  stTopBarCharge charge;
  stTopBarItemRecord record;
  const bool bCharge = m_bHasTarget && FindCharge(m_TargetItemTemplate.TKEY, charge);
  const bool bRecord = m_bHasTarget && FindRecord(m_TargetItemTemplate.TKEY, record);
  _RefreshChargeTime(bCharge ? &charge : nullptr, bRecord ? &record : nullptr);
}

engine::Routine UI_Top_Wealth_Data::_UpdateCharge(engine::Handle<UI_Top_Wealth_Data> hSelf) {
  UI_Top_Wealth_Data* pSelf = hSelf.Get();
  if (!pSelf || !pSelf->m_bHasTarget) co_return;
  stTopBarCharge charge;
  // The rule is read once and kept for the life of the routine; a changed rule takes effect when
  // Refresh starts a new one.
  if (!FindCharge(pSelf->m_TargetItemTemplate.TKEY, charge)) co_return;
  WaitForSecondsRealTimeOptimized wait(kChargeSeconds);
  for (;;) {
    // The counter runs on the managers' host: it may be gone, or show another item by now.
    pSelf = hSelf.Get();
    // The comparison uses the key inside the rule, so the charge service has to fill ITEM_TKEY
    // with the key it was asked for; otherwise the countdown ends in its first round.
    if (!engine::IsAlive(pSelf) || !pSelf->m_bHasTarget || pSelf->m_TargetItemTemplate.TKEY != charge.ITEM_TKEY) {
      co_return;
    }
    // The stack is read every round: refills and purchases replace its count and instant.
    stTopBarItemRecord record;
    const bool bRecord = FindRecord(charge.ITEM_TKEY, record);
    pSelf->_RefreshChargeTime(&charge, bRecord ? &record : nullptr);
    wait.RefreshTime();
    co_await wait;
  }
}

void UI_Top_Wealth_Data::_RefreshChargeTime(const stTopBarCharge* pCharge, const stTopBarItemRecord* pRecord) {
  // A full or overfull stack has nothing to wait for: with a maximum of 30, counts of 30 and 35
  // hide the countdown and 29 shows it.
  if (!pCharge || !pRecord || pRecord->COUNT >= pCharge->MAX_COUNT) {
    SetActive(m_restTimeObject, false);
    return;
  }
  SetActive(m_restTimeObject, true);
  const int64_t lNow = VornaTimeManager::Instance()->CURRENT_TICKS();
  int64_t lNext = 0;
  if (pCharge->CHARGE_TYPE == stTopBarCharge::kChargeDay) {
    // Takes the start of today and adds one day, without using the last refill. At 18:30 this
    // leaves 5 hours 30 minutes; exactly at midnight it leaves a full day.
    lNext = DateTime(lNow).Date().Ticks() + DateTime::kTicksPerDay;
  } else {
    // The interval comes from a table and the instant from a stored record: out-of-range values
    // saturate instead of overflowing.
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    int64_t lInterval = 0;
    // Minutes are turned into clock ticks. When the product does not fit, the sign of CHARGE_TIME
    // tells which end of the range it passed.
    if (__builtin_mul_overflow(pCharge->CHARGE_TIME, DateTime::kTicksPerMinute, &lInterval)) {
      lInterval = pCharge->CHARGE_TIME < 0 ? kMin : kMax;
    }
    // A refill at 12:00 with a 10-minute interval is next due at 12:10, so at 12:04 six minutes
    // remain. A sum overflows only when both operands have the same sign, so the interval's sign
    // is enough to pick the bound.
    if (__builtin_add_overflow(pRecord->LAST_CHARGE_TICKS, lInterval, &lNext)) lNext = lInterval < 0 ? kMin : kMax;
  }
  int64_t lRemain = 0;
  // A difference overflows only when the operands differ in sign. A negative lNext therefore lies
  // far in the past and leaves 0; otherwise it lies far in the future and the remainder is capped
  // at the maximum.
  if (__builtin_sub_overflow(lNext, lNow, &lRemain)) lRemain = lNext < 0 ? 0 : std::numeric_limits<int64_t>::max();
  // A refill can be due before the record is updated; the label then stays at zero instead of
  // going negative.
  lRemain = std::max<int64_t>(0, lRemain);
  if (ui::Label* pLabel = m_restTimeLabel.Get()) pLabel->SetText(VornaGlobal::ConvertVornaTime(lRemain, 2));
}

void UI_Top_Wealth_Data::OnClickShop() {
  UIManager* pUI = UIManager::Instance();
  stUIStatus status;
  // A normal shop that is already loaded ends the click, whichever shop the event names.
  if (pUI->GetLoadUI(eUIType::Pf_Ui_Normal_Shop, status)) return;

  const ContentsConditionData* pCondition = nullptr;
  const auto& fnGetSelf = ContentsConditionManager::_Services().GetSelf;
  // The condition is checked before the tab name, so a locked shop answers with its hint whatever
  // the event is. Without a condition row the message body is empty.
  if (!ContentsConditionManager::Instance()->ContentsConditionCheck(eContentsConditionType::SHOP,
                                                                    fnGetSelf ? fnGetSelf() : nullptr, pCondition)) {
    pUI->OpenMessageBox(TextOf(kShopTitleKey), pCondition ? TextOf(pCondition->HINT()) : "", eMessageBoxType::OK,
                        nullptr, nullptr, eUIType::Pf_Ui_Priority_2);
    return;
  }

  const auto* pName = std::find(std::begin(kShopTabNames), std::end(kShopTabNames), m_ItemEvent);
  if (pName == std::end(kShopTabNames)) return;
  // The position in the array is the tab number: SHOP_TAB_SCROLL_OF_HONOR gives 4. It is kept in a
  // member because the load callbacks read it once the screen has been made.
  m_shopTabType = static_cast<int32_t>(pName - std::begin(kShopTabNames));
  if (m_shopTabType <= kLastNormalShopTab) {
    pUI->MakeUI(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Normal_Shop,
                std::bind_front(&UI_Top_Wealth_Data::_LoadCompleteNormalShop, this), false);
  } else {
    pUI->MakeUI(eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Material_Shop,
                std::bind_front(&UI_Top_Wealth_Data::_LoadCompleteMaterialShop, this), false);
  }
}

void UI_Top_Wealth_Data::_LoadCompleteNormalShop(eUIType, eUIType, engine::GameObject* makeUI) {
  if (engine::IsAlive(makeUI) && Services().SetNormalShopTab) Services().SetNormalShopTab(*makeUI, m_shopTabType);
}

void UI_Top_Wealth_Data::_LoadCompleteMaterialShop(eUIType, eUIType, engine::GameObject* makeUI) {
  if (engine::IsAlive(makeUI) && Services().SetMaterialShopTab) Services().SetMaterialShopTab(*makeUI, m_shopTabType);
}

// ---- UI_Top_RightContents_EventHandler ----

void UI_Top_RightContents_EventHandler::Set(std::shared_ptr<ui::Sprite> pSymbol, const std::string& strContentsName) {
  // A null symbol leaves the previous picture in place, unlike SetSprite, which hides the image.
  if (ui::Image* pImage = m_SymbolSprite.Get(); pImage && pSymbol) pImage->SetSprite(std::move(pSymbol));
  if (ui::Label* pLabel = m_ContentsNameLabel.Get()) {
    pLabel->SetText(strContentsName);
    if (auto* pRect = pLabel->GetComponent<ui::RectTransform>()) {
      // The width follows the text and the height stays. This has to come after SetText, because
      // the preferred width is that of the new title.
      pRect->SetSizeDelta({pLabel->PreferredWidth(), pRect->SizeDelta().y});
    }
  }
}

// Closes the top screen first, then a popup if any remain. A closed object that is also on the
// popup stack takes the whole screen stack with it. The bar returns to normal mode and the root UI
// is enabled only when no stacked screen is left, so leaving an inner screen keeps the contents
// menu.
void UI_Top_RightContents_EventHandler::OnClickExit() {
  UIManager* pUI = UIManager::Instance();
  engine::GameObject* pClosed = pUI->CloseStackUI();
  if (pClosed && pUI->HasStackPopupUI(pClosed)) pUI->AllCloseStackUI();
  if (pUI->GetStackPopupCount() > 0) pUI->CloseStackPopupUI();
  if (pUI->GetStackCount() > 0) return;
  if (UI_Top_Wealth_EventHandler* pParent = m_ParentHandler.Get()) pParent->SetNormalMode();
  pUI->RootUIEnable();
}

// ---- UI_Top_Account_Handler ----

void UI_Top_Account_Handler::Refresh() {
  stTopBarAccount account;
  // Without an account, as before login, the panel keeps what it shows.
  if (!Services().GetAccount || !Services().GetAccount(account)) return;
  if (ui::Label* pLevel = m_LevelLabel.Get()) pLevel->SetText(std::to_string(account.ACCOUNT_LEVEL));
  if (ui::Label* pName = m_NameLabel.Get()) {
    pName->SetText(account.NICK_NAME.empty() ? VornaGlobal::DummyNickName() : account.NICK_NAME);
  }
  if (ui::Image* pImage = m_AccountImage.Get()) {
    stTopBarItem portrait;
    SetSprite(pImage, IconOf(FindItem(account.SELECT_PORTRAIT_TKEY, portrait) ? portrait.ICON : ""));
  }
}

// ---- UI_TopMenu_ExitRequest ----

void UI_TopMenu_ExitRequest::OnEnable() {
  UI_Top_Wealth_EventHandler* pTop = UI_Top_Wealth_EventHandler::Instance();
  if (!pTop) return;
  // Stacking comes before the row lookup, so a screen without a table row is still on the stack
  // for the exit button. Without a live bar it is not stacked at all.
  UIManager::Instance()->AddStackUI(SelfObject(), true);
  stTopBarContents row;
  if (!Services().GetTopContents || !Services().GetTopContents(m_strContentsType, row)) return;
  // Any other BACK_MODE changes just the counters and keeps the mode the bar is in.
  if (row.BACK_MODE == 1) pTop->SetContentsMode(IconOf(row.ICON), TextOf(row.TITLE));
  pTop->SetWealth(row);
}

// ---- UI_Top_Wealth_EventHandler ----

stTopBarServices& UI_Top_Wealth_EventHandler::_Services() {
  // Built on first use, so the callbacks can be filled before a bar exists and without depending
  // on the initialization order of other source files.
  static stTopBarServices services;
  return services;
}

bool& UI_Top_Wealth_EventHandler::DEVELOPER_PANEL() {
#ifdef VORNA_DEVELOPER_BUILD
  static bool bPanel = true;
#else
  static bool bPanel = false;
#endif
  return bPanel;
}

void UI_Top_Wealth_EventHandler::RegisterTemplate() {
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Top_Wealth)), &BuildTemplate);
}

void UI_Top_Wealth_EventHandler::BuildTemplate(engine::GameObject& root) {
  using template_build::AddChild;
  using template_build::AddLabel;
  root.AddComponent<ui::RectTransform>();

  engine::GameObject* pAccountObject = AddChild(root, kAccount);
  pAccountObject->AddComponent<ui::Button>();
  auto* pAccount = pAccountObject->AddComponent<UI_Top_Account_Handler>();
  pAccount->m_AccountImage = AddChild(*pAccountObject, "Img_Portrait")->AddComponent<ui::Image>();
  pAccount->m_LevelLabel = AddLabel(*pAccountObject, "Label_Level", "");
  pAccount->m_NameLabel = AddLabel(*pAccountObject, "Label_Name", "");

  engine::GameObject* pRightObject = AddChild(root, kRightContents);
  auto* pRight = pRightObject->AddComponent<UI_Top_RightContents_EventHandler>();
  pRight->m_SymbolSprite = AddChild(*pRightObject, "Img_Symbol")->AddComponent<ui::Image>();
  pRight->m_ContentsNameLabel = AddLabel(*pRightObject, "Label_ContentsName", "");
  auto* pExit = AddChild(*pRightObject, "Btn_Exit")->AddComponent<ui::Button>();
  pExit->OnClick().Add(engine::Action::Bind(pRight, &UI_Top_RightContents_EventHandler::OnClickExit));
  pRightObject->SetActive(false);

  auto* pHandler = root.AddComponent<UI_Top_Wealth_EventHandler>();
  pHandler->m_AccountHandler = pAccount;
  pHandler->m_RightContentsMenuHandler = pRight;
  // Bound only now because the click goes to the root handler, which did not exist when the
  // account button was made.
  pAccountObject->GetComponent<ui::Button>()->OnClick().Add(
      engine::Action::Bind(pHandler, &UI_Top_Wealth_EventHandler::OnClickAccountInfo));

  for (int n = 0; n < kWealthCount; ++n) {
    // Names count from 1 and indexes from 0: Wealth_1 is m_arrWealthData[0] and takes
    // ITEM_TKEY[0].
    const std::string strName = kWealthPrefix + std::to_string(n + 1);
    engine::GameObject* pSlot = AddChild(root, strName.c_str());
    auto* pData = pSlot->AddComponent<UI_Top_Wealth_Data>();
    pData->m_IconImage = AddChild(*pSlot, "Img_Icon")->AddComponent<ui::Image>();
    pData->m_CountLabel = AddLabel(*pSlot, "Label_Count", "");
    engine::GameObject* pShop = AddChild(*pSlot, "Btn_Shop");
    pData->m_EventButtonObject = pShop;
    pData->m_EventButton = pShop->AddComponent<ui::Button>();
    pData->m_EventButton->OnClick().Add(engine::Action::Bind(pData, &UI_Top_Wealth_Data::OnClickShop));
    engine::GameObject* pRest = AddChild(*pSlot, "RestTime");
    pData->m_restTimeObject = pRest;
    pData->m_restTimeLabel = AddLabel(*pRest, "Label_RestTime", "");
    pRest->SetActive(false);
    // Slots start hidden; SetWealth shows those whose row entry has a key.
    pSlot->SetActive(false);
    pHandler->m_arrWealthData.emplace_back(pData);
  }

  template_build::AddChild(root, kHelpButton)
      ->AddComponent<ui::Button>()
      ->OnClick()
      .Add(engine::Action::Bind(pHandler, &UI_Top_Wealth_EventHandler::OnClickHelp));
  template_build::AddChild(root, kReferralButton)
      ->AddComponent<ui::Button>()
      ->OnClick()
      .Add(engine::Action::Bind(pHandler, &UI_Top_Wealth_EventHandler::OnClickReferral));
  template_build::AddChild(root, kOptionButton)
      ->AddComponent<ui::Button>()
      ->OnClick()
      .Add(engine::Action::Bind(pHandler, &UI_Top_Wealth_EventHandler::OnClickOption));
}

void UI_Top_Wealth_EventHandler::Awake() {
  s_Instance = this;
  if (UIManager::HasInstance()) {
    // The hook looks up the live bar at each call instead of capturing this one, so it does
    // nothing when there is no bar.
    UIManager::Instance()->m_fnTopBarNormalMode = [] {
      if (UI_Top_Wealth_EventHandler* pTop = Instance()) pTop->SetNormalMode();
    };
  }
  Refresh();
  if (UI_Top_RightContents_EventHandler* pRight = m_RightContentsMenuHandler.Get()) pRight->PARENT_HANDLER(this);
  SetNormalMode();
}

void UI_Top_Wealth_EventHandler::OnEnable() {
  if (Services().AddPacketCompleteListener) {
    engine::Handle<UI_Top_Wealth_EventHandler> hSelf(this);
    // The pointer serves as the key under which OnDisable removes the listener; the callback
    // itself holds a handle and skips a bar that is gone.
    Services().AddPacketCompleteListener(this, [hSelf] {
      if (UI_Top_Wealth_EventHandler* pSelf = hSelf.Get()) pSelf->Refresh();
    });
  }
  // Answers that arrived while the bar was disabled reached no listener, so the bar catches up
  // here.
  Refresh();
}

void UI_Top_Wealth_EventHandler::OnDisable() {
  if (Services().RemovePacketCompleteListener) Services().RemovePacketCompleteListener(this);
}

void UI_Top_Wealth_EventHandler::Refresh() {
  for (const auto& hData : m_arrWealthData) {
    // Hidden counters are skipped; SetWealth redraws a slot when it gives it an item.
    if (UI_Top_Wealth_Data* pData = hData.Get(); pData && pData->IsActiveAndEnabled()) pData->Refresh();
  }
  if (UI_Top_Account_Handler* pAccount = m_AccountHandler.Get()) pAccount->Refresh();
}

void UI_Top_Wealth_EventHandler::SetNormalMode() {
  m_bContentsMode = false;
  if (UI_Top_RightContents_EventHandler* pRight = m_RightContentsMenuHandler.Get()) {
    pRight->GetGameObject()->SetActive(false);
  }
  if (UI_Top_Account_Handler* pAccount = m_AccountHandler.Get()) pAccount->GetGameObject()->SetActive(true);
  stTopBarContents row;
  // Without a default row the counters keep their present items, while the panels and the camera
  // still change.
  if (Services().GetDefaultTopContents && Services().GetDefaultTopContents(row)) SetWealth(row);
  if (Services().SetBattleCameraEnabled) Services().SetBattleCameraEnabled(true);
}

// Swaps the account panel for the contents menu and turns the battle camera off. The counters are
// not touched here; UI_TopMenu_ExitRequest applies them right afterwards with SetWealth.
void UI_Top_Wealth_EventHandler::SetContentsMode(std::shared_ptr<ui::Sprite> pSymbol,
                                                 const std::string& strContentsName) {
  m_bContentsMode = true;
  if (UI_Top_RightContents_EventHandler* pRight = m_RightContentsMenuHandler.Get()) {
    pRight->GetGameObject()->SetActive(true);
    pRight->Set(std::move(pSymbol), strContentsName);
  }
  if (UI_Top_Account_Handler* pAccount = m_AccountHandler.Get()) pAccount->GetGameObject()->SetActive(false);
  if (Services().SetBattleCameraEnabled) Services().SetBattleCameraEnabled(false);
}

void UI_Top_Wealth_EventHandler::SetWealth(const stTopBarContents& row) {
  for (int n = 0; n < kWealthCount; ++n) SetWealth(row.ITEM_TKEY[n], row.ITEM_EVENT[n], n);
}

void UI_Top_Wealth_EventHandler::SetWealth(const std::string& strKey, const std::string& strEvent, int nIndex) {
  if (nIndex < 0 || nIndex >= static_cast<int>(m_arrWealthData.size())) return;
  UI_Top_Wealth_Data* pData = m_arrWealthData[static_cast<size_t>(nIndex)].Get();
  if (!pData) return;
  if (strKey.empty()) {
    // Clearing the target makes a countdown still running for this slot end at its next round.
    pData->TARGET_ITEM_TEMPLATE(nullptr);
    pData->ITEM_EVENT("");
    pData->GetGameObject()->SetActive(false);
    return;
  }
  pData->GetGameObject()->SetActive(true);
  stTopBarItem item;
  if (!FindItem(strKey, item)) return;
  // Target and event have to be set before Refresh, which reads the item from one and the shop
  // button's visibility from the other.
  pData->TARGET_ITEM_TEMPLATE(&item);
  pData->ITEM_EVENT(strEvent);
  pData->Refresh();
  // Draws the remaining time within this call, so the slot does not depend on when the host steps
  // the routine that Refresh started.
  pData->RefreshUpdateCharge();
}

void UI_Top_Wealth_EventHandler::OnClickHelp() {
  UIManager* pUI = UIManager::Instance();
  // Clicks count even while a help screen is open, and nothing here resets them. With the panel
  // allowed, the first click opens the tips, a second one over them only counts, and a third after
  // closing them opens the panel.
  ++pUI->m_HelpClicks;
  stUIStatus status;
  const bool bAdvice = pUI->GetLoadUI(eUIType::Pf_Ui_Advice, status);
  stUIStatus debugStatus;
  const bool bDebug = pUI->GetLoadUI(eUIType::Pf_Ui_Debug, debugStatus);
  if (bAdvice || bDebug) {
    // The panel can minimise itself to hidden; the button brings it back.
    if (engine::GameObject* pDebug = debugStatus.UI_OBJECT.Get(); bDebug && engine::IsAlive(pDebug)) {
      pDebug->SetActive(true);
    }
    return;
  }
  // Players never get the developer panel: only developer builds offer it.
  const bool bPanel = DEVELOPER_PANEL() && pUI->m_HelpClicks >= kHelpClicksForPanel;
  pUI->MakeUI(
      eUIType::Pf_Ui_Priority_2, bPanel ? eUIType::Pf_Ui_Debug : eUIType::Pf_Ui_Advice,
      [](eUIType, eUIType, engine::GameObject* pMade) {
        // The screen may be gone by the time this callback runs, so it is set up only while alive.
        if (engine::IsAlive(pMade) && Services().SetUpHelpScreen) Services().SetUpHelpScreen(*pMade);
      },
      false);
}

void UI_Top_Wealth_EventHandler::OnClickReferral() {
  UIManager* pUI = UIManager::Instance();
  stUIStatus status;
  if (!pUI->GetLoadUI(eUIType::Pf_Ui_Referral_Popup, status)) {
    pUI->MakeUI(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Referral_Popup, nullptr, false);
  }
}

void UI_Top_Wealth_EventHandler::OnClickOption() {
  UIManager* pUI = UIManager::Instance();
  stUIStatus status;
  if (!pUI->GetLoadUI(eUIType::Pf_Ui_Option, status)) {
    pUI->MakeUI(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Option, nullptr, false);
  }
}

void UI_Top_Wealth_EventHandler::OnClickAccountInfo() {
  UIManager::Instance()->MakeUI(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Account_Info_Popup, nullptr, false);
}
