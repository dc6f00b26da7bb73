/*
 * Runs the mailbox with its rows, the coupon entry and its reward popup, and the referral popup.
 * The mailbox rebuilds its rows from the client's mail records each time it is enabled or an
 * answer calls for it, and a row's click goes through the mailbox, which sends the request and
 * handles the answer. Coupon and referral codes go out from their own popups and come back through
 * callbacks that first check that the popup still exists. Popups put themselves on the UI
 * manager's stack in Awake, and their exit buttons close the top one. A row borrows its mail from
 * the records, so rows must be rebuilt when those change.
 */
#include "screens/missions/UI_PostBox_Main.h"

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "account/NetworkingController.h"
#include "account/PartnerServices.h"
#include "account/UserDataGlobal.h"
#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_PopupComponents.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eUIType.h"
#include "core/ui/eVornaString.h"
#include "data/BaseItemTemplate.h"
#include "data/InfoManager.h"
#include "data/ItemTemplateManager.h"
#include "data/RewardPackageManager.h"
#include "data/UserManager.h"
#include "missions/PostBoxInstanceData.h"
#include "missions/PostBoxInstanceManager.h"
#include "platform/assets/Assets.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "server/ClientBodyProcess.h"
#include "server/ClientNetworkManager.h"
#include "server/GrantLinks.h"
#include "server/PacketHandler.h"
#include "server/ServerGrants.h"
#include "server/VirtualServerManager.h"
#include "shop/ShopTemplateManager.h"
#include "stage/GameManager.h"
#include "tombs/TombTemplateManager.h"

namespace {

using template_build::AddButton;
using template_build::AddChild;
using template_build::AddImage;
using template_build::AddLabel;
using widget_util::CloseTopPopup;
using widget_util::Localised;
using widget_util::SetActive;
using widget_util::SetText;

// The gap between two rows, added to a row's height to get the step from one to the next.
constexpr float kPostBoxRowSpacing = 12;
constexpr const char* kReferralReward = "REFERRAL_REWARD";

const PostBoxInstanceManager* PostBoxRecords() { return SelfManager<PostBoxInstanceManager>(); }

// Name and icon as the template tables give them; the name still has to go through Localised
// before it is shown.
struct stPostBoxReward {
  std::string m_strName;
  std::string m_strIcon;
};

// The mail's reward as the player reads it: a product, a tomb or an item; "" for a key no table holds.
stPostBoxReward PostBoxRewardOf(const PostBoxInstanceData& mail) {
  // The type decides which table the key is looked up in. A failed lookup leaves the switch and
  // ends, like an unlisted type, in the empty result, so callers need no null check.
  switch (static_cast<ePostRewardType>(mail.REWARD_TYPE())) {
    case ePostRewardType::SHOP:
      if (const ShopTemplateData* pShop = ShopTemplateManager::Instance()->GetTemplateData(mail.REWARD_TKEY()))
        return {pShop->NAME(), pShop->ICON()};
      break;
    case ePostRewardType::TOMB:
      if (const TombTemplateData* pTomb = TombTemplateManager::Instance()->GetTemplateData(mail.REWARD_TKEY()))
        return {pTomb->NAME(), pTomb->ICON()};
      break;
    case ePostRewardType::ITEM:
      if (const BaseItemTemplate* pItem = ItemTemplateManager::Instance()->GetItemTemplate(mail.REWARD_TKEY()))
        return {pItem->ITEM_NAME(), pItem->ICON_NAME()};
      break;
  }
  return {};
}

void OpenPostBoxPopup(eUIType eType) {
  if (UIManager::HasInstance()) widget_util::OpenScreen(eType, eUIType::Pf_Ui_Priority_2);
}

}  // namespace

// ---- UI_PostBox_GridItem ----

void UI_PostBox_GridItem::BuildTemplate(engine::GameObject& root) {
  if (!root.GetComponent<ui::RectTransform>()) root.AddComponent<ui::RectTransform>();
  root.AddComponent<ui::Image>();
  // The row component is added before the widgets so that its handles can be filled as each one is
  // made; Refresh writes through those handles.
  auto* pItem = root.AddComponent<UI_PostBox_GridItem>();
  pItem->m_RewardIcon = AddImage(root, "Icon")->GetComponent<ui::Image>();
  pItem->m_CountLabel = AddLabel(root, "Label_Count", "");
  pItem->m_TitleLabel = AddLabel(root, "Label_Title", "");
  pItem->m_DescLabel = AddLabel(root, "Label_Desc", "");
  pItem->m_RewardLabel = AddLabel(root, "Label_Reward", "");
  pItem->m_TimeLabel = AddLabel(root, "Label_Time", "");
  AddButton(root, kReceiveButton, "Label", "Receive");
  template_build::BindButton(root, kReceiveButton, pItem, &UI_PostBox_GridItem::OnClickReceive);
}

// Only stores the two links. The mail still belongs to the records and the row draws nothing until
// Refresh is called, so the mailbox calls the two in that order.
void UI_PostBox_GridItem::Set(UI_PostBox_Main* pParent, const PostBoxInstanceData* pPostBox) {
  m_hParent = engine::Handle<UI_PostBox_Main>(pParent);
  m_pPostBox = pPostBox;
}

void UI_PostBox_GridItem::Refresh() {
  const PostBoxInstanceData* pMail = m_pPostBox;
  // A row that was never set, or whose link OnDestroy has cleared, keeps the text it has.
  if (!pMail) return;
  SetText(m_TitleLabel, Localised(pMail->TITLE()));
  SetText(m_DescLabel, Localised(pMail->DESC()));
  const stPostBoxReward reward = PostBoxRewardOf(*pMail);
  widget_util::SetIcon(m_RewardIcon.Get(), reward.m_strIcon);
  const std::string strCount = text::FormatGeneral(pMail->REWARD_COUNT());
  // The label by the icon shows a count only above zero, while the reward line below always
  // carries it. A count of 5 gives "x5" here and the name followed by " x5" there.
  SetText(m_CountLabel, pMail->REWARD_COUNT() > 0 ? "x" + strCount : std::string());
  SetText(m_RewardLabel, Localised(reward.m_strName) + " x" + strCount);
  // Time left is the deletion time less the current time, both in ticks. It is worked out once per
  // refresh and does not count down by itself.
  SetText(m_TimeLabel,
          VornaGlobal::ConvertVornaTime(pMail->DATE_TO_DELETE() - VornaTimeManager::Instance()->CURRENT_TICKS(), 4));
}

void UI_PostBox_GridItem::OnClickReceive() {
  // The mailbox sends the request, not the row, because its answer rebuilds the list and destroys
  // this row. The answer then lands on an object that outlives the rows.
  if (UI_PostBox_Main* pParent = m_hParent.Get()) pParent->SendReceive(m_pPostBox);
}

void UI_PostBox_GridItem::OnDestroy() {
  // Dropping both links means a destroyed row no longer points at a mail that the records may
  // remove.
  m_hParent = {};
  m_pPostBox = nullptr;
}

// ---- UI_PostBox_Main ----

void UI_PostBox_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  AddLabel(root, "Label_Title", "Mailbox");
  // The component comes before the pages and buttons, which are stored in it as they are made.
  // Refresh later switches between the mail page and the empty page.
  auto* pMain = root.AddComponent<UI_PostBox_Main>();
  engine::GameObject* pPage = AddChild(root, "PostBoxPage");
  pMain->m_PostBoxPageObject = pPage;
  pMain->m_layout = AddChild(*pPage, "Layout");
  engine::GameObject* pEmpty = AddChild(root, "EmptyPage");
  AddLabel(*pEmpty, "Label_Empty", "No mail");
  pMain->m_EmptyPageObject = pEmpty;
  pMain->m_AllRecvButton = AddButton(root, kAllReceiveButton, "Label", "Receive all")->GetComponent<ui::Button>();
  pMain->m_CouponObject = AddButton(root, kCouponButton, "Label", "Coupon");
  AddButton(root, kExitButton, "Label", "X");
  template_build::BindButton(root, kAllReceiveButton, pMain, &UI_PostBox_Main::OnClickAllReceive);
  template_build::BindButton(root, kCouponButton, pMain, &UI_PostBox_Main::OnClickCoupon);
  template_build::BindButton(root, kExitButton, pMain, &UI_PostBox_Main::OnClickExit);
}

void UI_PostBox_Main::Awake() {
  // The row template is loaded only if none is set. If the UI bundle is not loaded the handle
  // stays empty, and Refresh then stops before it touches the list.
  if (!m_prefabGridItem) {
    if (assets::AssetBundle* pBundle = assets::AssetBundleManager::GetLoadedBundle(VornaGlobal::ASSET_BUNDLE_UI))
      m_prefabGridItem = pBundle->LoadTemplate(UI_PostBox_GridItem::kTemplateName);
  }
  if (UIManager::HasInstance()) UIManager::Instance()->AddStackPopupUI(SelfObject());
}

// Showing the screen again rebuilds the list, so mail that came or went while it was hidden is
// picked up. Rows need the template that Awake loads.
void UI_PostBox_Main::OnEnable() { Refresh(); }

void UI_PostBox_Main::Refresh() {
  // This comes ahead of the early return below, so the coupon button follows its content switch
  // even when no list can be built.
  SetActive(m_CouponObject,
            InfoManager::HasInstance() && InfoManager::Instance()->IsContentsOn(eContentsOnOffType::COUPON));
  engine::GameObject* pLayout = m_layout.Get();
  engine::Prefab* pPrefab = m_prefabGridItem.Get();
  const PostBoxInstanceManager* pRecords = PostBoxRecords();
  if (!pLayout || !pPrefab || !pRecords) return;
  // The old rows go before new ones are made. The handles are cleared as well, since the list's
  // size also sets the position of the next row.
  for (const auto& hRow : m_listGridItem) {
    if (UI_PostBox_GridItem* pRow = hRow.Get()) engine::Destroy(pRow->SelfObject());
  }
  m_listGridItem.clear();
  const bool bHasMail = pRecords->DIC_POSTBOX_INSTANCE_DATA().Size() > 0;
  SetActive(m_PostBoxPageObject, bHasMail);
  SetActive(m_EmptyPageObject, !bHasMail);
  if (ui::Button* pAll = m_AllRecvButton.Get()) pAll->SetInteractable(bHasMail);
  const int64_t lNow = VornaTimeManager::Instance()->CURRENT_TICKS();
  for (const auto& [lID, pMail] : pRecords->DIC_POSTBOX_INSTANCE_DATA()) {
    // An expired mail stays in the mailbox until the expiry pass removes it, but shows no row.
    if (pMail->DATE_TO_DELETE() < lNow) continue;
    // The template is created under the layout. If it fails or carries no row component it is
    // skipped, and since nothing joins the list the next row takes the same place.
    engine::GameObject* pObject = engine::Instantiate(*pPrefab, pLayout->GetTransform());
    auto* pRow = pObject ? pObject->GetComponent<UI_PostBox_GridItem>() : nullptr;
    if (!pRow) continue;
    // Rows stack downwards from the top of the list, each below the one before.
    if (auto* pRect = pObject->GetComponent<ui::RectTransform>()) {
      // The list's size is the number of rows already placed, so this must run before the row is
      // added to it. With a height of 100 the step is 112, and the first three rows sit at 0, -112
      // and -224. Skipped mails leave no gap because they are never counted.
      const float fStep = pRect->SizeDelta().y + kPostBoxRowSpacing;
      pRect->SetAnchoredPosition({pRect->AnchoredPosition().x, -fStep * static_cast<float>(m_listGridItem.size())});
    }
    // The row gets a bare pointer to a mail the records own, which holds only as long as the mail
    // stays there.
    pRow->Set(this, pMail.get());
    pRow->Refresh();
    m_listGridItem.emplace_back(pRow);
  }
}

void UI_PostBox_Main::SendReceive(const PostBoxInstanceData* pPostBox) {
  if (!pPostBox || !ClientNetworkManager::HasInstance()) return;
  // The mail's pointer is used for the send only. The callback keeps nothing but a handle to the
  // mailbox, so an answer that comes after it has closed is dropped.
  ClientNetworkManager::Instance()->SendPostBoxRecv(
      pPostBox, [hSelf = engine::Handle<UI_PostBox_Main>(this)](ePacketMessageType, ePacketResult eResult,
                                                                const json::NodePtr& body) {
        if (UI_PostBox_Main* pSelf = hSelf.Get()) pSelf->OnReceivedPostBoxRecv(eResult, body);
      });
}

void UI_PostBox_Main::OnReceivedPostBoxRecv(ePacketResult eResult, const json::NodePtr& body) {
  UIManager* pUI = UIManager::HasInstance() ? UIManager::Instance() : nullptr;
  // With no room for the tomb the player gets a message and the list is left as it is. Any other
  // result goes on to the refresh.
  if (eResult == ePacketResult::TOMB_STORAGE_NOT_REST) {
    if (pUI) {
      pUI->OpenMessageBox(eMessageBoxTitleType::STRING_MSG_TITLE_TOMB_EXCESS,
                          eMessageBoxDescType::STRING_MSG_DESC_TOMB_EXCESS, eMessageBoxType::OK, nullptr, nullptr,
                          eUIType::Pf_Ui_Priority_2);
    }
    return;
  }
  // The list is rebuilt before the reward check, so it is brought up to date even when the answer
  // carries no reward array or there is no UI manager.
  Refresh();
  const json::NodePtr arrReward = ClientBodyProcess::GetArrayData1(body);
  if (!arrReward || !pUI) return;
  // Each character in the reward gets a screen of its own, requested before the result popup that
  // covers the whole array. Entries that are not objects are passed over, and so are characters
  // without a key.
  for (const json::NodePtr& entry : arrReward->Elements()) {
    if (!entry || !entry->IsObject()) continue;
    const stItemPackageInstance reward = stItemPackageInstance::Parse(entry);
    if (reward.ITEM_PACKAGE_TYPE == eItemPackageType::E_ITEM_PACKAGE_CHARACTER && !reward.DATA_KEY().empty()) {
      pUI->AddMakeUI(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Character_Get,
                     {std::any(reward.DATA_KEY()), std::any(false)});
    }
  }
  pUI->AddMakeUI(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Reward_ResultPopup, {std::any(arrReward)});
  // A speed item or pass just received may change the game's speed.
  if (GameManager::HasInstance()) GameManager::Instance()->ChangeSpeed();
}

// Unlike a single receive, this looks at neither the result nor the body. It rebuilds the list
// from the records whatever came back and opens no reward popup.
void UI_PostBox_Main::OnClickAllReceive() {
  if (!ClientNetworkManager::HasInstance()) return;
  ClientNetworkManager::Instance()->SendPostBoxAllRecv(
      [hSelf = engine::Handle<UI_PostBox_Main>(this)](ePacketMessageType, ePacketResult, const json::NodePtr&) {
        if (UI_PostBox_Main* pSelf = hSelf.Get()) pSelf->Refresh();
      });
}

void UI_PostBox_Main::OnClickCoupon() { OpenPostBoxPopup(eUIType::Pf_Ui_Coupon_Popup); }

void UI_PostBox_Main::OnClickExit() { CloseTopPopup(); }

// Registers the mailbox, its row and the coupon and referral popups by name. This has to happen
// before the mailbox wakes, as Awake asks the bundle for the row by the same name that is
// registered here.
void UI_PostBox_Main::RegisterTemplates() {
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_PostBox)),
                                          &UI_PostBox_Main::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(UI_PostBox_GridItem::kTemplateName, &UI_PostBox_GridItem::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Coupon_Popup)),
                                          &UI_Coupon_Main::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Coupon_Reward_Popup)),
                                          &UI_Coupon_Reward_Main::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Referral_Popup)),
                                          &UI_Referral_Handler::BuildTemplate);
}

// ---- UI_RedPoint_PostBox ----

engine::Routine UI_RedPoint_PostBox::CheckRedPoint() {
  const PostBoxInstanceManager* pRecords = PostBoxRecords();
  // The badge follows the number of mails held, the same test that chooses the mailbox's page.
  // Without records it stays dark.
  SetRedpointEnable(pRecords && pRecords->DIC_POSTBOX_INSTANCE_DATA().Size() > 0);
  co_return;
}

// ---- UI_Coupon_Main ----

void UI_Coupon_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  AddLabel(root, "Label_Title", "Coupon");
  engine::GameObject* pInput = AddChild(root, kInput);
  pInput->AddComponent<ui::Image>();
  auto* pMain = root.AddComponent<UI_Coupon_Main>();
  // The input field is kept as a handle because OnClickSend reads the code from it at the time of
  // the click.
  pMain->m_InputField = pInput->AddComponent<ui::InputField>();
  AddButton(root, kSendButton, "Label", "Redeem");
  AddButton(root, kExitButton, "Label", "X");
  template_build::BindButton(root, kSendButton, pMain, &UI_Coupon_Main::OnClickSend);
  template_build::BindButton(root, kExitButton, pMain, &UI_Coupon_Main::OnClickExit);
}

void UI_Coupon_Main::Awake() {
  if (UIManager::HasInstance()) UIManager::Instance()->AddStackPopupUI(SelfObject());
}

void UI_Coupon_Main::OnClickSend() {
  const ui::InputField* pInput = m_InputField.Get();
  // An empty field sends nothing, and returning here also leaves the spacing clock untouched, so a
  // real code can follow at once.
  if (!pInput || pInput->Text().empty() || !ClientNetworkManager::HasInstance()) return;
  const int64_t lNow = VornaTimeManager::Instance()->CURRENT_TICKS();
  // The flag lets the first send through whatever the clock says, since no earlier time exists to
  // compare with. After that a click within the spacing is dropped without a message.
  if (m_bSent && lNow - m_lLastSendTicks < kSendSpacingTicks) return;
  // Flag and time are set before the request leaves, so a second click is held back even while the
  // first is still waiting, and a refused code uses up the spacing too.
  m_bSent = true;
  m_lLastSendTicks = lNow;
  ClientNetworkManager::Instance()->SendCouponNumber(
      pInput->Text(), [hSelf = engine::Handle<UI_Coupon_Main>(this)](ePacketMessageType, ePacketResult eResult,
                                                                     const json::NodePtr& body) {
        if (UI_Coupon_Main* pSelf = hSelf.Get()) pSelf->OnReceivedCoupon(eResult, body);
      });
}

void UI_Coupon_Main::OnReceivedCoupon(ePacketResult eResult, const json::NodePtr& body) {
  if (!UIManager::HasInstance()) return;
  UIManager* pUI = UIManager::Instance();
  if (eResult == ePacketResult::SUCCESS) {
    // Key and count are copied out of the answer now, because the callback that uses them may run
    // after this method has returned.
    std::string strKey = ClientBodyProcess::GetStringData1(body);
    const double dCount = ClientBodyProcess::GetDoubleData1(body);
    // The coupon popup closes before the reward popup is made. The reward popup puts itself on the
    // stack when it wakes, so closing afterwards could take the wrong one off. From here on only
    // locals are used, as this object may be on its way out.
    CloseTopPopup();
    pUI->MakeUI(
        eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Coupon_Reward_Popup,
        [strKey = std::move(strKey), dCount](eUIType, eUIType, engine::GameObject* pMade) {
          auto* pReward = pMade ? pMade->GetComponent<UI_Coupon_Reward_Main>() : nullptr;
          if (pReward) pReward->SetReward(strKey, dCount);
        },
        false);
    return;
  }
  // A lost exchange reads as the network's, not as a bad code.
  std::string strDesc;
  // Three results have a text of their own: a used code, a wrong code and a lost connection.
  // Anything else returns without a message box.
  if (eResult == ePacketResult::ALREADY_COUPON) {
    strDesc = ToString(eVornaString::STRING_MSG_DESC_USED_COUPON);
  } else if (eResult == ePacketResult::INVALID_COUPON) {
    strDesc = ToString(eVornaString::STRING_MSG_DESC_WRONG_COUPON);
  } else if (eResult == ePacketResult::NETWORK_DISCONNECTED) {
    strDesc = GetPacketResultName(ePacketResult::NETWORK_DISCONNECTED);
  } else {
    return;
  }
  pUI->OpenMessageBox(std::string(ToString(eVornaString::STRING_MSG_TITLE_COUPON_FAIL)), strDesc, eMessageBoxType::OK,
                      nullptr, nullptr, eUIType::Pf_Ui_Priority_2);
}

void UI_Coupon_Main::OnClickExit() { CloseTopPopup(); }

// ---- UI_Coupon_Reward_Main ----

void UI_Coupon_Reward_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  AddLabel(root, "Label_Title", "Coupon reward");
  auto* pMain = root.AddComponent<UI_Coupon_Reward_Main>();
  pMain->m_RewardIcon = AddImage(root, "Icon")->GetComponent<ui::Image>();
  pMain->m_CountLabel = AddLabel(root, "Label_Count", "");
  AddButton(root, kExitButton, "Label", "OK");
  template_build::BindButton(root, kExitButton, pMain, &UI_Coupon_Reward_Main::OnClickExit);
}

void UI_Coupon_Reward_Main::Awake() {
  if (UIManager::HasInstance()) UIManager::Instance()->AddStackPopupUI(SelfObject());
}

// Called once the popup has been made. Key and count are stored first because Refresh reads only
// the members.
void UI_Coupon_Reward_Main::SetReward(std::string strKey, double dCount) {
  m_strRewardKey = std::move(strKey);
  m_dRewardCount = dCount;
  Refresh();
}

void UI_Coupon_Reward_Main::Refresh() {
  const BaseItemTemplate* pItem = ItemTemplateManager::Instance()->GetItemTemplate(m_strRewardKey);
  if (ui::Image* pIcon = m_RewardIcon.Get()) {
    std::shared_ptr<ui::Sprite> pSprite = pItem ? widget_util::IconSprite(pItem->ICON_NAME()) : nullptr;
    // The sprite is tested before it is moved away below. A key that no item has hides the icon,
    // while the count is still written.
    pIcon->GetGameObject()->SetActive(pSprite != nullptr);
    pIcon->SetSprite(std::move(pSprite));
  }
  SetText(m_CountLabel, "x" + VornaGlobal::ConvertVornaNumber(m_dRewardCount, 0));
}

void UI_Coupon_Reward_Main::OnClickExit() { CloseTopPopup(); }

// ---- UI_Referral_Handler ----

void UI_Referral_Handler::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  AddLabel(root, "Label_Title", "Referral");
  auto* pMain = root.AddComponent<UI_Referral_Handler>();
  pMain->m_OwnCodeLabel = AddLabel(root, kOwnCodeLabel, "");
  engine::GameObject* pInput = AddChild(root, kInput);
  pInput->AddComponent<ui::Image>();
  pMain->m_InputField = pInput->AddComponent<ui::InputField>();
  pMain->m_SubmitButton = AddButton(root, kSubmitButton, "Label", "Submit")->GetComponent<ui::Button>();
  AddButton(root, kExitButton, "Label", "X");
  template_build::BindButton(root, kSubmitButton, pMain, &UI_Referral_Handler::OnClickSubmit);
  template_build::BindButton(root, kExitButton, pMain, &UI_Referral_Handler::OnClickExit);
}

void UI_Referral_Handler::Awake() {
  if (UIManager::HasInstance()) UIManager::Instance()->AddStackPopupUI(SelfObject());
}

// The fields are filled on every showing, so a change in the account since the last one is seen.
void UI_Referral_Handler::OnEnable() { Populate(); }

void UI_Referral_Handler::Populate() {
  const std::optional<UserDataModel>& account = UserDataGlobal::userData;
  // A missing account and an account without an inviter both give an empty string, and the form
  // stays open for either.
  const std::string strInvitedBy = account ? account->invited_by.value_or("") : std::string();
  SetText(m_OwnCodeLabel, account ? account->referral_code.value_or("") : std::string());
  const bool bOpen = strInvitedBy.empty();
  if (ui::InputField* pInput = m_InputField.Get()) {
    pInput->SetInteractable(bOpen);
    // An inviter already on the account is shown in the locked field, set without raising the
    // field's change event. While the form is open the text is left alone, so a refresh does not
    // wipe what the player has typed.
    if (!bOpen) pInput->SetTextWithoutNotify(strInvitedBy);
  }
  if (ui::Button* pSubmit = m_SubmitButton.Get()) pSubmit->SetInteractable(bOpen);
}

void UI_Referral_Handler::OnClickSubmit() {
  const ui::InputField* pInput = m_InputField.Get();
  const std::string strCode = pInput ? pInput->Text() : std::string();
  // The account is checked again at the click instead of relying on the disabled button, as the
  // inviter may have been set since the form was last filled.
  const bool bInvited = UserDataGlobal::userData && !UserDataGlobal::userData->invited_by.value_or("").empty();
  if (strCode.empty() || bInvited) return;
  NetworkingController* pController = NetworkingController::Instance();
  if (!pController || !pController->clientHttp()) {
    // With no HTTP client the attempt ends through the same path as a refused code, where an empty
    // inviter means failure.
    OnReferralAnswer("");
    return;
  }
  // Shown before the request starts, so an answer that came back at once would still find it up to
  // hide.
  UIManager::Instance()->ShowMiniLoading();
  pController->Get<AccountService>().ReferralCode(
      UserDataGlobal::SessionToken(), strCode,
      [hSelf = engine::Handle<UI_Referral_Handler>(this)](bool, const std::string&, std::string strInviter) {
        if (UI_Referral_Handler* pSelf = hSelf.Get()) pSelf->OnReferralAnswer(strInviter);
      });
}

void UI_Referral_Handler::OnReferralAnswer(const std::string& strInviter) {
  UIManager* pUI = UIManager::Instance();
  pUI->HideMiniLoading();
  if (strInviter.empty()) {
    pUI->OpenMessageBox("ERROR", "STRING_REFERRAL_CODE_INCORRECT", eMessageBoxType::OK, nullptr, nullptr,
                        eUIType::Pf_Ui_Priority_2);
    return;
  }
  // The account takes the inviter before Populate runs, because Populate reads it from there to
  // lock the field and the button.
  if (UserDataGlobal::userData) UserDataGlobal::userData->invited_by = strInviter;
  Populate();
  // Mailed on the server's copy of the player outside any request. A later answer sends only
  // what its own request changed, so the mail goes to the client at once, as the server's pushes
  // do; the next save keeps it.
  const RewardPackageTemplate* pReward = RewardPackageManager::Instance()->GetPackageTemplate(kReferralReward);
  ClientNetworkManager* pNetwork = ClientNetworkManager::HasInstance() ? ClientNetworkManager::Instance() : nullptr;
  VirtualServerManager* pServer = pNetwork ? pNetwork->VIRTUAL_SERVER() : nullptr;
  // The mail needs the reward package, the network manager, its virtual server and that server's
  // database. If one is absent this step is skipped and the rest of the method still runs.
  if (pReward && pServer && pServer->DATABASE()) {
    PacketChangeSet changes(*pServer->DATABASE());
    // The order matters: the grant is recorded in the change set first, and only then is the set
    // written out, or the push would leave without the mail.
    ServerGrants(changes).AddReferralReward(pReward);
    json::NodePtr push = json::Node::MakeObject();
    changes.WriteAnswer(push);
    // The push goes in through the client's normal receive path, with type NONE because it answers
    // no request.
    pNetwork->OnReceived(ePacketMessageType::NONE, push);
  }
  pUI->OpenMessageBox("SUCCESS", "STRING_REFERRAL_CODE_CORRECT", eMessageBoxType::OK, nullptr, nullptr,
                      eUIType::Pf_Ui_Priority_2);
}

void UI_Referral_Handler::OnClickExit() { CloseTopPopup(); }
