/*
 * Builds the top bar's widget tree and keeps its counters, account panel and contents menu in step
 * with the user's data. Awake stores the live bar and puts it in normal mode; a contents screen's
 * UI_TopMenu_ExitRequest finds that bar when enabled, stacks its screen and applies its table row,
 * and the exit button walks the stack back until normal mode returns. Rows reach the counters
 * through SetWealth, which stores an item key and a shop tab name and then redraws. Server answers
 * trigger Refresh while the bar is enabled, and a rechargeable item also runs a countdown routine.
 */
#include "screens/UI_TopBar.h"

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
#include "core/ui/WidgetUtil.h"
#include "data/BaseItemTemplate.h"
#include "data/InfoManager.h"
#include "data/ItemChargeManager.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "platform/assets/Assets.h"
#include "platform/common/DateTime.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "screens/missions/UI_Advice_Main.h"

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
// An index into kShopTabNames, whose order therefore has to follow the enum: SHOP_TAB_CASH at 2 is
// the last normal tab, SHOP_TAB_CRYSTAL at 3 the first material one. A name inserted in the middle
// would shift both the tab numbers and this limit.
constexpr int32_t kLastNormalShopTab = 2;

// Compared with UIManager's m_HelpClicks, which OnClickHelp raises on each press.
constexpr int kHelpClicksForPanel = 3;

ITopBarLinks* Links() { return TopBarLinks::Get(); }

// Without a string table the key itself is returned, so a title or message still has some text.
std::string TextOf(std::string_view strKey) {
  if (!StringTableManager::HasInstance()) return std::string(strKey);
  return StringTableManager::Instance()->GetString(strKey);
}

// A null result is an accepted answer: SetSprite hides the image for it, and
// UI_Top_RightContents_EventHandler::Set keeps the symbol it already has.
std::shared_ptr<ui::Sprite> IconOf(const std::string& strName) {
  if (!UIManager::HasInstance()) return nullptr;
  return UIManager::Instance()->GetIconSprite(strName);
}

// An empty key stands for "no item" and gives null, so callers can pass an unset key without
// testing it first.
const BaseItemTemplate* FindItem(const std::string& strKey) {
  if (strKey.empty() || !ItemTemplateManager::HasInstance()) return nullptr;
  return ItemTemplateManager::Instance()->GetItemTemplate(strKey);
}

// Null means that the item has no recharge rule; Refresh then shows neither a maximum nor a
// countdown.
const ItemChargeInfo* FindCharge(const std::string& strKey) {
  if (strKey.empty() || !ItemChargeManager::HasInstance()) return nullptr;
  return ItemChargeManager::Instance()->GetChargeInfo(strKey);
}

const UserData* Self() { return UserManager::HasInstance() ? UserManager::Instance()->GetSelf() : nullptr; }

const ItemInstanceManager* SelfItems() {
  const UserData* pSelf = Self();
  return pSelf ? pSelf->GetManager<ItemInstanceManager>() : nullptr;
}

// The own user's stack of that item, or null.
const ItemInstanceData* FindRecord(const std::string& strKey) {
  const ItemInstanceManager* pItems = SelfItems();
  return pItems ? pItems->GetItem(std::string_view(strKey)) : nullptr;
}

using widget_util::SetActive;

void SetSprite(ui::Image* pImage, std::shared_ptr<ui::Sprite> pSprite) {
  if (!pImage) return;
  // Has to be read before the move below, which leaves pSprite empty; testing it afterwards would
  // hide every image.
  const bool bFound = pSprite != nullptr;
  pImage->SetSprite(std::move(pSprite));
  pImage->GetGameObject()->SetActive(bFound);
}

// Whole count, halves to even, with ',' between groups of three digits.
std::string GroupedWholeCount(double dCount) {
  // With the default rounding mode 2.5 becomes 2 and 3.5 becomes 4. Infinity and NaN pass through
  // the rounding unchanged, so the next line catches them and shows "0".
  const double dWhole = std::nearbyint(dCount);
  if (!std::isfinite(dWhole)) return "0";
  return text::FormatNumber(dWhole, 0);
}

}  // namespace

// ---- UI_Top_Wealth_Data ----

const BaseItemTemplate* UI_Top_Wealth_Data::TARGET_ITEM_TEMPLATE() const { return FindItem(m_strTargetKey); }

// Keeps the key and not the pointer; null clears it, which also makes a running countdown end at
// its next round, because its own copy of the key no longer matches.
void UI_Top_Wealth_Data::TARGET_ITEM_TEMPLATE(const BaseItemTemplate* pItem) {
  m_strTargetKey = pItem ? pItem->KEY() : std::string();
}

// Redraws icon, count and shop button from the stored key and restarts the countdown. Without a
// known item it returns early and leaves the widgets as they are.
void UI_Top_Wealth_Data::Refresh() {
  const BaseItemTemplate* pItem = TARGET_ITEM_TEMPLATE();
  if (!pItem) return;
  const std::string& strKey = m_strTargetKey;
  const ItemChargeInfo* pCharge = FindCharge(strKey);
  const bool bCharge = pCharge != nullptr;
  const int32_t nType = static_cast<int32_t>(pItem->ITEM_TYPE());

  double dCount = 0;
  // This kind is not counted from the user's own stacks: the amount comes from the guild through
  // the links, and stays 0 when none are registered.
  if (nType == kItemTypeGuildAncientTablet) {
    if (ITopBarLinks* pLinks = Links()) dCount = pLinks->GuildAncientTablet();
  } else if (const ItemInstanceManager* pItems = SelfItems()) {
    dCount = pItems->GetItemCount(std::string_view(strKey));
  }

  SetSprite(m_IconImage.Get(), IconOf(pItem->ICON_NAME()));

  if (ui::Label* pCount = m_CountLabel.Get()) {
    // These kinds show every digit, so 1234567 reads "1,234,567". Others go through
    // ConvertVornaNumber, and an item with a recharge rule gets its maximum appended after a
    // slash, as in "3/5".
    if (nType == kItemTypeCash || nType == kItemTypeChalice || nType == kItemTypeWhiteDayEvent) {
      pCount->SetText(GroupedWholeCount(dCount));
    } else {
      std::string strText = VornaGlobal::ConvertVornaNumber(dCount, 0);
      if (bCharge) strText += "/" + text::FormatGeneral(pCharge->MAX_COUNT);
      pCount->SetText(std::move(strText));
    }
  }

  // A counter without a tab name has nothing to open, so its button is both disabled and hidden.
  const bool bShop = !m_ItemEvent.empty();
  if (ui::Button* pButton = m_EventButton.Get()) pButton->SetEnabled(bShop);
  SetActive(m_EventButtonObject, bShop);

  // Refresh runs again on every server answer, so the earlier countdown is stopped first;
  // otherwise each answer would add one more routine writing to the same label.
  _StopCharge();
  if (bCharge) {
    m_ChargeRoutine = manager_host::StartRoutine(_UpdateCharge(this));
  } else {
    SetActive(m_restTimeObject, false);
  }
}

// Clearing the handle makes a second call harmless, which matters because both Refresh and
// OnDestroy come through here.
void UI_Top_Wealth_Data::_StopCharge() {
  if (m_ChargeRoutine) manager_host::StopRoutine(m_ChargeRoutine);
  m_ChargeRoutine = {};
}

// The countdown was started on the managers' host, so it has to be stopped here explicitly.
void UI_Top_Wealth_Data::OnDestroy() { _StopCharge(); }

// Draws the remaining time once, without touching the routine. With no known target both arguments
// are null and the time object is hidden.
void UI_Top_Wealth_Data::RefreshUpdateCharge() {
  const bool bTarget = TARGET_ITEM_TEMPLATE() != nullptr;
  _RefreshChargeTime(bTarget ? FindCharge(m_strTargetKey) : nullptr, bTarget ? FindRecord(m_strTargetKey) : nullptr);
}

// Static and given a handle, because the routine can outlast the counter: the handle is resolved
// again after each wait, where a kept pointer could dangle.
engine::Routine UI_Top_Wealth_Data::_UpdateCharge(engine::Handle<UI_Top_Wealth_Data> hSelf) {
  UI_Top_Wealth_Data* pSelf = hSelf.Get();
  if (!pSelf || pSelf->m_strTargetKey.empty()) co_return;
  // A copy on purpose: a reference to the member would follow its changes, and the comparison in
  // the loop could not notice that the counter now shows another item.
  const std::string strKey = pSelf->m_strTargetKey;
  if (!FindCharge(strKey)) co_return;
  WaitForSecondsRealTimeOptimized wait(kChargeSeconds);
  for (;;) {
    // The counter runs on the managers' host: it may be gone, or show another item by now.
    pSelf = hSelf.Get();
    if (!engine::IsAlive(pSelf) || pSelf->m_strTargetKey != strKey) co_return;
    // The rule and the stack are read every round: refills and purchases replace the stack's
    // count and instant, and a reloaded table replaces the rule.
    const ItemChargeInfo* pCharge = FindCharge(strKey);
    if (!pCharge) co_return;
    pSelf->_RefreshChargeTime(pCharge, FindRecord(strKey));
    // One wait object serves all rounds, so it is refreshed before each co_await.
    wait.RefreshTime();
    co_await wait;
  }
}

void UI_Top_Wealth_Data::_RefreshChargeTime(const ItemChargeInfo* pCharge, const ItemInstanceData* pRecord) {
  // Nothing is left to wait for when the item has no rule, the user has no stack, or the stack is
  // full. Counts above the maximum, such as 7 of 5, are treated as full too.
  if (!pCharge || !pRecord || pRecord->COUNT() >= pCharge->MAX_COUNT) {
    SetActive(m_restTimeObject, false);
    return;
  }
  SetActive(m_restTimeObject, true);
  const int64_t lNow = VornaTimeManager::Instance()->CURRENT_TICKS();
  int64_t lNext = 0;
  // Daily items refill at the next midnight: the date part of the current instant plus one day. At
  // 15:30 that leaves 8 hours 30 minutes, whatever the stack's last charge was.
  if (pCharge->CHARGE_TYPE == eItemChargeType::DAY) {
    lNext = DateTime(lNow).Date().Ticks() + DateTime::kTicksPerDay;
  } else {
    // The interval comes from a table and the instant from a stored record: out-of-range values
    // saturate instead of overflowing.
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    int64_t lInterval = 0;
    // CHARGE_TIME is in minutes. With a last charge at 10:00 and a value of 30, the next one falls
    // at 10:30, and at 10:12 the label shows 18 minutes. The builtin returns true on overflow, and
    // the sign of CHARGE_TIME then picks the end to saturate to.
    if (__builtin_mul_overflow(pCharge->CHARGE_TIME, DateTime::kTicksPerMinute, &lInterval)) {
      lInterval = pCharge->CHARGE_TIME < 0 ? kMin : kMax;
    }
    // A sum can overflow only when both parts have the same sign, so the sign of the interval is
    // enough to tell the direction.
    if (__builtin_add_overflow(pRecord->LAST_CHARGE_TICKS(), lInterval, &lNext)) lNext = lInterval < 0 ? kMin : kMax;
  }
  int64_t lRemain = 0;
  // The difference can overflow as well: a negative lNext lies far in the past and gives 0, a
  // positive one gives the largest wait.
  if (__builtin_sub_overflow(lNext, lNow, &lRemain)) lRemain = lNext < 0 ? 0 : std::numeric_limits<int64_t>::max();
  // An instant already passed would give a negative time, so it is shown as zero.
  lRemain = std::max<int64_t>(0, lRemain);
  if (ui::Label* pLabel = m_restTimeLabel.Get()) pLabel->SetText(VornaGlobal::ConvertVornaTime(lRemain, 2));
}

// Opens the shop on the tab named by m_ItemEvent. The steps run in order: a normal shop already
// loaded ends the click, then the SHOP condition has to hold, then the name has to be a known tab.
void UI_Top_Wealth_Data::OnClickShop() {
  UIManager* pUI = UIManager::Instance();
  stUIStatus status;
  if (pUI->GetLoadUI(eUIType::Pf_Ui_Normal_Shop, status)) return;

  const ContentsConditionData* pCondition = nullptr;
  // On a refusal pCondition may name the condition that failed, and its hint becomes the message.
  // It starts as null, so a refusal without one still opens the box, with an empty text.
  if (!ContentsConditionManager::Instance()->ContentsConditionCheck(eContentsConditionType::SHOP, Self(), pCondition)) {
    pUI->OpenMessageBox(TextOf(kShopTitleKey), pCondition ? TextOf(pCondition->HINT()) : "", eMessageBoxType::OK,
                        nullptr, nullptr, eUIType::Pf_Ui_Priority_2);
    return;
  }

  const auto* pName = std::find(std::begin(kShopTabNames), std::end(kShopTabNames), m_ItemEvent);
  if (pName == std::end(kShopTabNames)) return;
  // The position in the array is the tab value: SHOP_TAB_TICKET gives 1 and opens the normal shop,
  // SHOP_TAB_COIN_OF_FAME gives 5 and opens the material shop. It is kept in a member because the
  // load callbacks read it once the screen has been made.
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
  if (ITopBarLinks* pLinks = Links(); pLinks && engine::IsAlive(makeUI))
    pLinks->SetNormalShopTab(*makeUI, m_shopTabType);
}

void UI_Top_Wealth_Data::_LoadCompleteMaterialShop(eUIType, eUIType, engine::GameObject* makeUI) {
  if (ITopBarLinks* pLinks = Links(); pLinks && engine::IsAlive(makeUI)) {
    pLinks->SetMaterialShopTab(*makeUI, m_shopTabType);
  }
}

// ---- UI_Top_RightContents_EventHandler ----

void UI_Top_RightContents_EventHandler::Set(std::shared_ptr<ui::Sprite> pSymbol, const std::string& strContentsName) {
  // A null symbol leaves the previous sprite in place; only the title is replaced then.
  if (ui::Image* pImage = m_SymbolSprite.Get(); pImage && pSymbol) pImage->SetSprite(std::move(pSymbol));
  if (ui::Label* pLabel = m_ContentsNameLabel.Get()) {
    pLabel->SetText(strContentsName);
    if (auto* pRect = pLabel->GetComponent<ui::RectTransform>()) {
      // Fits the label's width to its text and keeps the height. It has to follow SetText, since
      // the preferred width depends on the text.
      pRect->SetSizeDelta({pLabel->PreferredWidth(), pRect->SizeDelta().y});
    }
  }
}

// Takes one step back. The bar returns to normal mode, and the root UI is enabled, only when no
// stacked screen is left after the closing below.
void UI_Top_RightContents_EventHandler::OnClickExit() {
  UIManager* pUI = UIManager::Instance();
  engine::GameObject* pClosed = pUI->CloseStackUI();
  // If the screen just closed also belongs to the popup stack, the rest of the screen stack is
  // closed with it.
  if (pClosed && pUI->HasStackPopupUI(pClosed)) pUI->AllCloseStackUI();
  if (pUI->GetStackPopupCount() > 0) pUI->CloseStackPopupUI();
  // Counted after the closing: with two screens stacked and one closed, the count is 1 and the
  // contents menu stays for the screen underneath.
  if (pUI->GetStackCount() > 0) return;
  if (UI_Top_Wealth_EventHandler* pParent = m_ParentHandler.Get()) pParent->SetNormalMode();
  pUI->RootUIEnable();
}

// ---- UI_Top_Account_Handler ----

void UI_Top_Account_Handler::Refresh() {
  const UserData* pSelf = Self();
  // Without an own user the panel keeps what it last showed.
  if (!pSelf) return;
  if (ui::Label* pLevel = m_LevelLabel.Get()) pLevel->SetText(std::to_string(pSelf->GetAccountLevel()));
  const std::string& strNickName = pSelf->USER_INSTANCE().NICK_NAME();
  if (ui::Label* pName = m_NameLabel.Get()) {
    pName->SetText(strNickName.empty() ? VornaGlobal::DummyNickName() : strNickName);
  }
  if (ui::Image* pImage = m_AccountImage.Get()) {
    const BaseItemTemplate* pPortrait = FindItem(pSelf->USER_INSTANCE().SELECT_PORTRAIT_TKEY());
    // With no portrait item the lookup runs on an empty icon name; if no sprite comes back,
    // SetSprite hides the portrait.
    SetSprite(pImage, IconOf(pPortrait ? pPortrait->ICON_NAME() : ""));
  }
}

// ---- UI_TopMenu_ExitRequest ----

void UI_TopMenu_ExitRequest::OnEnable() {
  // Without a live bar nothing happens at all: the screen is not even put on the stack.
  UI_Top_Wealth_EventHandler* pTop = UI_Top_Wealth_EventHandler::Instance();
  if (!pTop) return;
  // Stacked before the row is looked up, so the exit button can close this screen even when the
  // table has no row for it.
  UIManager::Instance()->AddStackUI(SelfObject(), true);
  stTopContents row;
  if (!InfoManager::HasInstance() || !InfoManager::Instance()->GetTopContents(m_strContentsType, row)) return;
  // Only a BACK_MODE of 1 switches to the contents menu. With other values the mode stays as it
  // is, and just the counters change.
  if (row.BACK_MODE == 1) pTop->SetContentsMode(IconOf(row.ICON), TextOf(row.TITLE));
  pTop->SetWealth(row);
}

// ---- UI_Top_Wealth_EventHandler ----

bool& UI_Top_Wealth_EventHandler::DEVELOPER_PANEL() {
#ifdef VORNA_DEVELOPER_BUILD
  static bool bPanel = true;
#else
  static bool bPanel = false;
#endif
  // Returned by reference, so the build's default can be changed while the program runs.
  return bPanel;
}

void UI_Top_Wealth_EventHandler::RegisterTemplate() {
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Top_Wealth)), &BuildTemplate);
  // The screen manager returns the live bar, if any, to normal mode when its stacks empty.
  struct stLiveBarMode : ITopBarMode {
    void SetNormalMode() override {
      // The bar is looked up on each call, so this one registered object serves whichever bar is
      // live and does nothing between two bars.
      if (UI_Top_Wealth_EventHandler* pTop = Instance()) pTop->SetNormalMode();
    }
  };
  TopBarMode::Register(std::make_unique<stLiveBarMode>());
}

namespace {

// A button drawn as its icon.
ui::Button* IconButton(engine::GameObject& parent, const char* szName) {
  engine::GameObject* pObject = template_build::AddChild(parent, szName);
  pObject->AddComponent<ui::Image>();
  return pObject->AddComponent<ui::Button>();
}

}  // namespace

// Builds the parts bottom up and stores handles to them in the handlers, which later reach their
// widgets through those handles and not by name. The contents menu, the counters and their rest
// times start hidden until a mode or a table row shows them.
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
  engine::GameObject* pExitObject = AddChild(*pRightObject, "Btn_Exit");
  pExitObject->AddComponent<ui::Image>();
  auto* pExit = pExitObject->AddComponent<ui::Button>();
  pExit->OnClick().Add(engine::Action::Bind(pRight, &UI_Top_RightContents_EventHandler::OnClickExit));
  pRightObject->SetActive(false);

  // Added after the account panel and the contents menu because it keeps handles to both; the
  // account button can be bound only now that its target exists.
  auto* pHandler = root.AddComponent<UI_Top_Wealth_EventHandler>();
  pHandler->m_AccountHandler = pAccount;
  pHandler->m_RightContentsMenuHandler = pRight;
  pAccountObject->GetComponent<ui::Button>()->OnClick().Add(
      engine::Action::Bind(pHandler, &UI_Top_Wealth_EventHandler::OnClickAccountInfo));

  for (int n = 0; n < kWealthCount; ++n) {
    const std::string strName = kWealthPrefix + std::to_string(n + 1);
    engine::GameObject* pSlot = AddChild(root, strName.c_str());
    auto* pData = pSlot->AddComponent<UI_Top_Wealth_Data>();
    pData->m_IconImage = AddChild(*pSlot, "Img_Icon")->AddComponent<ui::Image>();
    pData->m_CountLabel = AddLabel(*pSlot, "Label_Count", "");
    engine::GameObject* pShop = AddChild(*pSlot, "Btn_Shop");
    pShop->AddComponent<ui::Image>();
    pData->m_EventButtonObject = pShop;
    pData->m_EventButton = pShop->AddComponent<ui::Button>();
    pData->m_EventButton->OnClick().Add(engine::Action::Bind(pData, &UI_Top_Wealth_Data::OnClickShop));
    engine::GameObject* pRest = AddChild(*pSlot, "RestTime");
    pData->m_restTimeObject = pRest;
    pData->m_restTimeLabel = AddLabel(*pRest, "Label_RestTime", "");
    pRest->SetActive(false);
    pSlot->SetActive(false);
    // The order of adding gives the index SetWealth uses: Wealth_1 is index 0 and takes the row's
    // first item.
    pHandler->m_arrWealthData.emplace_back(pData);
  }

  IconButton(root, kHelpButton)
      ->OnClick()
      .Add(engine::Action::Bind(pHandler, &UI_Top_Wealth_EventHandler::OnClickHelp));
  IconButton(root, kReferralButton)
      ->OnClick()
      .Add(engine::Action::Bind(pHandler, &UI_Top_Wealth_EventHandler::OnClickReferral));
  IconButton(root, kOptionButton)
      ->OnClick()
      .Add(engine::Action::Bind(pHandler, &UI_Top_Wealth_EventHandler::OnClickOption));
}

void UI_Top_Wealth_EventHandler::Awake() {
  s_Instance = this;
  Refresh();
  // The contents menu needs this link for OnClickExit to bring the bar back to normal mode.
  if (UI_Top_RightContents_EventHandler* pRight = m_RightContentsMenuHandler.Get()) pRight->PARENT_HANDLER(this);
  SetNormalMode();
}

void UI_Top_Wealth_EventHandler::OnEnable() {
  if (ITopBarLinks* pLinks = Links()) {
    // The listener holds a handle and not this, so an answer that arrives after the bar is gone
    // finds null and does nothing.
    engine::Handle<UI_Top_Wealth_EventHandler> hSelf(this);
    pLinks->AddPacketCompleteListener(this, [hSelf] {
      if (UI_Top_Wealth_EventHandler* pSelf = hSelf.Get()) pSelf->Refresh();
    });
  }
  // Answers that came in while the bar was disabled reached no listener here, so the values are
  // read anew.
  Refresh();
}

void UI_Top_Wealth_EventHandler::OnDisable() {
  if (ITopBarLinks* pLinks = Links()) pLinks->RemovePacketCompleteListener(this);
}

void UI_Top_Wealth_EventHandler::Refresh() {
  for (const auto& hData : m_arrWealthData) {
    // Hidden counters are skipped; SetWealth redraws a counter when it gives it an item.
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
  stTopContents row;
  // Without a default row the counters keep the items of the previous mode.
  if (InfoManager::HasInstance() && InfoManager::Instance()->GetDefaultTopContents(row)) SetWealth(row);
  if (ITopBarLinks* pLinks = Links()) pLinks->SetBattleCameraEnabled(true);
}

// Switches only the menu, the account panel and the camera. The counters are left alone, so
// callers follow with SetWealth, as UI_TopMenu_ExitRequest does.
void UI_Top_Wealth_EventHandler::SetContentsMode(std::shared_ptr<ui::Sprite> pSymbol,
                                                 const std::string& strContentsName) {
  m_bContentsMode = true;
  if (UI_Top_RightContents_EventHandler* pRight = m_RightContentsMenuHandler.Get()) {
    pRight->GetGameObject()->SetActive(true);
    pRight->Set(std::move(pSymbol), strContentsName);
  }
  if (UI_Top_Account_Handler* pAccount = m_AccountHandler.Get()) pAccount->GetGameObject()->SetActive(false);
  if (ITopBarLinks* pLinks = Links()) pLinks->SetBattleCameraEnabled(false);
}

void UI_Top_Wealth_EventHandler::SetWealth(const stTopContents& row) {
  const std::string* arrKeys[kWealthCount] = {&row.ITEM_TKEY_1, &row.ITEM_TKEY_2, &row.ITEM_TKEY_3, &row.ITEM_TKEY_4};
  const std::string* arrEvents[kWealthCount] = {&row.ITEM_EVENT_1, &row.ITEM_EVENT_2, &row.ITEM_EVENT_3,
                                                &row.ITEM_EVENT_4};
  for (int n = 0; n < kWealthCount; ++n) SetWealth(*arrKeys[n], *arrEvents[n], n);
}

void UI_Top_Wealth_EventHandler::SetWealth(const std::string& strKey, const std::string& strEvent, int nIndex) {
  if (nIndex < 0 || nIndex >= static_cast<int>(m_arrWealthData.size())) return;
  UI_Top_Wealth_Data* pData = m_arrWealthData[static_cast<size_t>(nIndex)].Get();
  if (!pData) return;
  // An empty key in the row means an unused slot: its target and tab name are cleared and it is
  // hidden.
  if (strKey.empty()) {
    pData->TARGET_ITEM_TEMPLATE(nullptr);
    pData->ITEM_EVENT("");
    pData->GetGameObject()->SetActive(false);
    return;
  }
  pData->GetGameObject()->SetActive(true);
  const BaseItemTemplate* pItem = FindItem(strKey);
  if (!pItem) return;
  pData->TARGET_ITEM_TEMPLATE(pItem);
  pData->ITEM_EVENT(strEvent);
  // Comes after both setters because Refresh reads the key and the tab name. The next call draws
  // the remaining time at once, without relying on when the new routine takes its first step.
  pData->Refresh();
  pData->RefreshUpdateCharge();
}

void UI_Top_Wealth_EventHandler::OnClickHelp() {
  UIManager* pUI = UIManager::Instance();
  // Counted before the early return below, so presses made while a panel is open count too. In a
  // build that offers the developer panel, one press opens the tips, two more are merely counted,
  // and the next press after closing the tips opens the developer panel.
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
        // Opened from the bar, the tips start on the first tab with nothing highlighted.
        auto* pScreen = engine::IsAlive(pMade) ? pMade->GetComponent<UI_AdviceScreen>() : nullptr;
        // Also the way out for the developer panel, which is made with this same callback but is
        // not the tips screen.
        if (!pScreen) return;
        pScreen->ADVICE_FIND_KEY("");
        pScreen->SELECT_TAB_INDEX(0);
        pScreen->Refresh();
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
