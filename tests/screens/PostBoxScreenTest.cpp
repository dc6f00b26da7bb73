// The mailbox screen, its rows and badge, read from the player's mailbox; the answers of a
// receive; the coupon popup's sends and its answers; the referral popup's input.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "account/UserDataGlobal.h"
#include "core/VornaTimeManager.h"
#include "core/ui/UIManager.h"
#include "data/DataFixture.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "missions/MissionsRegistration.h"
#include "missions/PostBoxInstanceData.h"
#include "missions/PostBoxInstanceManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "screens/missions/UI_PostBox_Main.h"
#include "server/BaseDataBase.h"
#include "server/ClientNetworkManager.h"
#include "server/GrantLinks.h"
#include "server/VirtualServerManager.h"
#include "support/TempFolder.h"

namespace {

// Builds the mailbox screen and the coupon and referral popups straight onto a root object and
// calls their handlers by hand, without opening them through the UI manager. Mail goes into the
// player's own mailbox with expiry times set around a fixed clock, and the screen reads it when it
// refreshes. Outcomes are read from the rows and labels, and from the message boxes and screens
// queued in the shared UI manager. Mail added after a refresh stays out of the rows until the next
// one, which the tests use to tell whether a refresh took place.
constexpr int64_t kPostBoxNow = 639'000'000'000'000'000LL;
// One tick is 100 nanoseconds, so 600,000,000 ticks make 60 seconds.
constexpr int64_t kPostBoxMinute = 600'000'000LL;

class PostBoxScreenTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    RegisterMissionsInstanceTypes();
    // REFERRAL_REWARD's CASH and SEED of 100 return in the referral test as the reward key and
    // count of the posted mail.
    LoadTables(
        {{"ITEM_TEMPLATE", R"({"S":{"GOLD":{"TYPE":1001,"NAME":"Gold","ICON":"icon_gold"},"CASH":{"TYPE":1002}}})"},
         {"REWARD_PACKAGE", R"({"REFERRAL":{"REFERRAL_REWARD":{"TYPE":5,"ITEM_TKEY":"CASH","SEED":100}}})"},
         {"TOMB_TEMPLATE", R"({"TOMB":{"TOMB_A":{"GROUP":1,"NAME":"Old tomb","ICON":"icon_tomb"}}})"},
         {"CONTENTS_ON_OFF", R"({"CONTENTS_ON_OFF":[{"TYPE":"COUPON","ENABLED":0}]})"}});
    VornaTimeManager::Instance()->_RefreshTime(kPostBoxNow);
    UserManager::Instance()->SELF_USER_ID(7);
  }
  void TearDown() override {
    // The root goes before the base class tears down. Only the latest root is held here, so a test
    // that builds a second screen destroys the first one itself.
    if (m_pRoot) engine::World().Destroy(m_pRoot);
    DataFixture::TearDown();
  }

  static PostBoxInstanceManager& Mails() {
    return *UserManager::Instance()->GetSelf()->GetManager<PostBoxInstanceManager>();
  }
  // lDelete is the absolute tick at which the mail expires, not a duration.
  static void Mail(ePostRewardType eType, const char* szKey, double dCount, int64_t lDelete) {
    Mails().AddInstanceData("T", "D", static_cast<int32_t>(eType), szKey, dCount, lDelete);
  }
  // The row prefab is set before Refresh, which needs it to make the rows. Each call overwrites
  // m_pRoot.
  UI_PostBox_Main* Screen() {
    m_pRoot = engine::GameObject::Create("PostBox");
    m_pRoot->AddComponent<ui::RectTransform>();
    UI_PostBox_Main::BuildTemplate(*m_pRoot);
    auto* pScreen = m_pRoot->GetComponent<UI_PostBox_Main>();
    pScreen->m_prefabGridItem = &m_Row;
    pScreen->Refresh();
    return pScreen;
  }
  // Each row's full reward text.
  static std::vector<std::string> Rows(const UI_PostBox_Main& screen) {
    std::vector<std::string> listText;
    for (const auto& hRow : screen.m_listGridItem) listText.push_back(hRow->m_RewardLabel->Text());
    return listText;
  }
  // The object is kept inactive while the badge is added and given its marker, and then the check
  // is begun by hand. No frame is ticked, so the marker must be set within Begin for the result to
  // count. It is read before the object is destroyed.
  static bool BadgeLit() {
    engine::GameObject* pObject = engine::GameObject::Create("Badge");
    pObject->SetActive(false);
    auto* pBadge = pObject->AddComponent<UI_RedPoint_PostBox>();
    pBadge->m_RedPointObject = engine::GameObject::Create("Marker", pObject->GetTransform());
    engine::Routine check = pBadge->CheckRedPoint();
    check.Begin();
    const bool bLit = pBadge->m_RedPointObject->ActiveSelf();
    engine::World().Destroy(pObject);
    return bLit;
  }

  engine::Prefab m_Row{UI_PostBox_GridItem::kTemplateName, &UI_PostBox_GridItem::BuildTemplate};
  engine::GameObject* m_pRoot = nullptr;
};

TEST_F(PostBoxScreenTest, RowsFollowTheTableSkipExpiredMailAndNameEachReward) {
  EXPECT_FALSE(BadgeLit());
  UI_PostBox_Main* pEmpty = Screen();
  EXPECT_FALSE(pEmpty->m_PostBoxPageObject->ActiveSelf());
  EXPECT_TRUE(pEmpty->m_EmptyPageObject->ActiveSelf());
  EXPECT_FALSE(pEmpty->m_AllRecvButton->IsInteractable());
  EXPECT_FALSE(pEmpty->m_CouponObject->ActiveSelf()) << "the coupon switch is off";
  // The next Screen() call replaces m_pRoot, which would put this first screen out of TearDown's
  // reach.
  engine::World().Destroy(m_pRoot);

  Mail(ePostRewardType::TOMB, "TOMB_A", 1, kPostBoxNow + 60 * kPostBoxMinute);
  // This mail expired a minute ago and otherwise equals the next one, so its expiry is the sole
  // reason it gets no row: four mails, three rows.
  Mail(ePostRewardType::ITEM, "GOLD", 2.5, kPostBoxNow - kPostBoxMinute);
  Mail(ePostRewardType::ITEM, "GOLD", 2.5, kPostBoxNow + kPostBoxMinute);
  Mail(ePostRewardType::SHOP, "NO_PRODUCT", 0, kPostBoxNow + kPostBoxMinute);
  UI_PostBox_Main* pScreen = Screen();
  ASSERT_EQ(pScreen->m_listGridItem.size(), 3u);
  // The text is the name, " x" and the count. A missing product has an empty name, which leaves "
  // x0", and 2.5 keeps its fraction while 1 prints without one.
  EXPECT_EQ(Rows(*pScreen), (std::vector<std::string>{"Old tomb x1", "Gold x2.5", " x0"}));
  const UI_PostBox_GridItem& gold = *pScreen->m_listGridItem[1];
  EXPECT_EQ(gold.m_CountLabel->Text(), "x2.5");
  EXPECT_EQ(gold.PARENT_HANDLER(), pScreen);
  EXPECT_EQ(pScreen->m_listGridItem[2]->m_CountLabel->Text(), "") << "a count of 0 shows none";
  EXPECT_FALSE(pScreen->m_listGridItem[2]->m_RewardIcon->Enabled()) << "a missing product has no icon";
  EXPECT_FALSE(pScreen->m_listGridItem[2]->m_TimeLabel->Text().empty());
  // Rows stack from the top, one under another.
  const float fFirst =
      pScreen->m_listGridItem[0]->GetGameObject()->GetComponent<ui::RectTransform>()->AnchoredPosition().y;
  const float fSecond =
      pScreen->m_listGridItem[1]->GetGameObject()->GetComponent<ui::RectTransform>()->AnchoredPosition().y;
  // Anchored y grows upwards, so a lower row has the smaller value.
  EXPECT_LT(fSecond, fFirst);

  // A refresh rebuilds the rows rather than adding to them.
  pScreen->Refresh();
  // Rows added on top of the old ones would make six.
  EXPECT_EQ(pScreen->m_listGridItem.size(), 3u);
}

// The choice of page, the receive-all button and the badge go by whether the mailbox holds mail,
// expired or not, whereas the rows leave expired mail out. One expired mail is therefore enough to
// show the page with an empty list.
TEST_F(PostBoxScreenTest, AMailboxHoldingOnlyExpiredMailShowsThePageWithoutRowsAndLightsTheBadge) {
  Mail(ePostRewardType::ITEM, "GOLD", 1, kPostBoxNow - kPostBoxMinute);
  UI_PostBox_Main* pScreen = Screen();
  EXPECT_TRUE(pScreen->m_PostBoxPageObject->ActiveSelf());
  EXPECT_FALSE(pScreen->m_EmptyPageObject->ActiveSelf());
  EXPECT_TRUE(pScreen->m_AllRecvButton->IsInteractable());
  EXPECT_TRUE(pScreen->m_listGridItem.empty());
  EXPECT_TRUE(BadgeLit());
}

TEST_F(PostBoxScreenTest, AReceiveAnswerRefreshesAndQueuesTheRewardScreensUnlessTheTombStoreIsFull) {
  UI_PostBox_Main* pScreen = Screen();
  UIManager* pUI = UIManager::Instance();
  // Added after the screen was drawn, so the row count stays 0 until an answer causes a refresh
  // and then becomes 1.
  Mail(ePostRewardType::ITEM, "GOLD", 1, kPostBoxNow + kPostBoxMinute);
  // No room for a tomb: the list stays as it was, and nothing is queued.
  pScreen->OnReceivedPostBoxRecv(ePacketResult::TOMB_STORAGE_NOT_REST, json::Parse("{}").m_Node);
  EXPECT_TRUE(pScreen->m_listGridItem.empty());
  // The refusal is told in a message box, which is separate from the queue of screens to make.
  EXPECT_EQ(pUI->MESSAGE_BOX_DATA().size(), 1u);
  EXPECT_TRUE(pUI->ADD_MAKE_UI_DATA().empty());
  // A plain item: refreshed, no popup.
  pScreen->OnReceivedPostBoxRecv(ePacketResult::SUCCESS, json::Parse("{}").m_Node);
  EXPECT_EQ(pScreen->m_listGridItem.size(), 1u);
  EXPECT_TRUE(pUI->ADD_MAKE_UI_DATA().empty());
  // A product that adds a character: its reveal comes before the reward popup.
  pScreen->OnReceivedPostBoxRecv(
      ePacketResult::SUCCESS,
      json::Parse(
          R"({"ARRAY_DATA_1":[{"TYPE":5,"TEMPLATE":"HERO_A","COUNT":1},{"TYPE":1,"TEMPLATE":"GOLD","COUNT":10}]})")
          .m_Node);
  std::vector<eUIType> listQueued;
  for (const auto& queued : pUI->ADD_MAKE_UI_DATA()) listQueued.push_back(queued.UI_TYPE);
  // The order matters as well as the content, so the vectors are compared whole.
  EXPECT_EQ(listQueued, (std::vector<eUIType>{eUIType::Pf_Ui_Character_Get, eUIType::Pf_Ui_Reward_ResultPopup}));
}

TEST_F(PostBoxScreenTest, TheCouponPopupSendsATypedCodeAtMostOnceInTwoSecondsAndNamesEachRefusal) {
  UIManager* pUI = UIManager::Instance();
  ClientNetworkManager* pNetwork = ClientNetworkManager::Instance();
  // A stored callback means that a request is waiting for its answer. Answer() uses it up, so each
  // sent code is answered before the next check; otherwise the old callback would still count as
  // pending.
  auto Pending = [pNetwork] { return pNetwork->GetPendingCallBack(ePacketMessageType::COUPON_NUMBER) != nullptr; };
  auto Answer = [pNetwork](int nResult) {
    pNetwork->OnReceived(ePacketMessageType::COUPON_NUMBER,
                         json::Parse(R"({"PACKET_RESULT":{"RESULT":)" + std::to_string(nResult) + "}}").m_Node);
  };
  m_pRoot = engine::GameObject::Create("Coupon");
  m_pRoot->AddComponent<ui::RectTransform>();
  UI_Coupon_Main::BuildTemplate(*m_pRoot);
  auto* pPopup = m_pRoot->GetComponent<UI_Coupon_Main>();
  pPopup->OnClickSend();
  EXPECT_FALSE(Pending()) << "an empty input sends nothing";
  pPopup->m_InputField->SetText("WELCOME");
  // The clock has not moved since the empty press, so that press did not start the two-second
  // wait.
  pPopup->OnClickSend();
  ASSERT_TRUE(Pending());
  Answer(31);
  // One tick short of the spacing is still too early, while exactly the full spacing, tried next,
  // is enough. The refused press in between does not restart the wait, which runs from the last
  // code really sent.
  VornaTimeManager::Instance()->_RefreshTime(kPostBoxNow + UI_Coupon_Main::kSendSpacingTicks - 1);
  pPopup->OnClickSend();
  EXPECT_FALSE(Pending()) << "a second press within two seconds";
  VornaTimeManager::Instance()->_RefreshTime(kPostBoxNow + UI_Coupon_Main::kSendSpacingTicks);
  pPopup->OnClickSend();
  ASSERT_TRUE(Pending());
  Answer(46);
  // Calls the handler directly with a null body, as a lost connection has no answer to read.
  pPopup->OnReceivedCoupon(ePacketResult::NETWORK_DISCONNECTED, nullptr);
  std::vector<std::pair<std::string, std::string>> listBox;
  for (const auto& box : pUI->MESSAGE_BOX_DATA()) listBox.emplace_back(box.TITLE, box.DESC);
  const std::string strFail = "STRING_MSG_TITLE_COUPON_FAIL";
  // The boxes come in the order of the answers: 31 gives the used text, 46 the wrong text, and a
  // result without a text of its own shows its name. The empty and the early press added no box.
  EXPECT_EQ(listBox, (std::vector<std::pair<std::string, std::string>>{{strFail, "STRING_MSG_DESC_USED_COUPON"},
                                                                       {strFail, "STRING_MSG_DESC_WRONG_COUPON"},
                                                                       {strFail, "NETWORK_DISCONNECTED"}}));
}

TEST_F(PostBoxScreenTest, TheReferralPopupShowsTheOwnCodeAndTakesACodeOnlyWhileNoneInvitedThePlayer) {
  UserDataModel account;
  account.referral_code = "MINE01";
  // The account is shared global state, so it is set before Populate reads it and reset at the end
  // of the test.
  UserDataGlobal::userData = account;
  m_pRoot = engine::GameObject::Create("Referral");
  m_pRoot->AddComponent<ui::RectTransform>();
  UI_Referral_Handler::BuildTemplate(*m_pRoot);
  auto* pPopup = m_pRoot->GetComponent<UI_Referral_Handler>();
  pPopup->Populate();
  EXPECT_EQ(pPopup->m_OwnCodeLabel->Text(), "MINE01");
  EXPECT_TRUE(pPopup->m_InputField->Interactable());
  EXPECT_TRUE(pPopup->m_SubmitButton->Interactable());
  // A refused code leaves the player uninvited.
  pPopup->OnReferralAnswer("");
  EXPECT_EQ(UIManager::Instance()->MESSAGE_BOX_DATA().back().DESC, "STRING_REFERRAL_CODE_INCORRECT");
  // An unset inviter and an empty one are treated alike here.
  EXPECT_FALSE(UserDataGlobal::userData->invited_by.value_or("").size());
  // The server's copy of the player takes the reward's mail, and the client's mailbox hears of it.
  TempFolder folder;  // a mail posted is also logged in the data folder
  m_pDevice->m_strDataPath = folder.Path();
  // Virtual mode comes first because the server's store is reached through the virtual server.
  ClientNetworkManager::Instance()->NETWORK_MODE(eNetworkMode::VIRTUAL);
  BaseDataBase* pStore = ClientNetworkManager::Instance()->VIRTUAL_SERVER()->DATABASE();
  ASSERT_NE(pStore, nullptr);
  // A mailbox manager is made only when the store has none, so an existing one is kept.
  if (!pStore->GetManager<PostBoxInstanceManager>()) pStore->MakeManager(eInstanceManagerUseTarget::SERVER);
  pPopup->OnReferralAnswer("FRIEND");
  for (const PostBoxInstanceManager* pBox : {pStore->GetManager<PostBoxInstanceManager>(), &Mails()}) {
    // Exactly one mail in each mailbox also shows that the refused code posted nothing. The size
    // is asserted before begin() is dereferenced.
    ASSERT_EQ(pBox->DIC_POSTBOX_INSTANCE_DATA().Size(), 1u);
    const PostBoxInstanceData& mail = *pBox->DIC_POSTBOX_INSTANCE_DATA().begin()->second;
    EXPECT_EQ(std::make_tuple(mail.TITLE(), mail.REWARD_TKEY(), mail.REWARD_COUNT()),
              std::make_tuple(std::string("Referral reward"), std::string("CASH"), 100.0));
  }
  EXPECT_EQ(UserDataGlobal::userData->invited_by, "FRIEND");
  EXPECT_EQ(UIManager::Instance()->MESSAGE_BOX_DATA().back().DESC, "STRING_REFERRAL_CODE_CORRECT");
  EXPECT_FALSE(pPopup->m_InputField->Interactable());
  EXPECT_FALSE(pPopup->m_SubmitButton->Interactable());
  // The accepted code stays visible in the input, which is now locked.
  EXPECT_EQ(pPopup->m_InputField->Text(), "FRIEND");
  UserDataGlobal::userData.reset();
}

}  // namespace
