// The secret shop played as a player would: the rolled list, the clears still needed, the red
// point cleared on opening, and the refresh popup's price and its answer.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/GameObjectPoolManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "core/ui/UIManager.h"
#include "core/ui/eUIType.h"
#include "data/DataFixture.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Selectable.h"
#include "screens/shop/UI_SecretShop.h"
#include "screens/shop/UI_Shop_Main.h"
#include "server/ClientNetworkManager.h"
#include "server/VirtualServerManager.h"
#include "shop/SecretShopInstanceManager.h"
#include "shop/SecretShopTemplateManager.h"
#include "shop/ShopRegistration.h"
#include "shop/ShopTemplateManager.h"

namespace {

using engine::GameObject;
using Msg = ePacketMessageType;

// CASH has two roles here, as the price of the products and as the fallback price of a refresh.
// TICKET_RESET is the ticket the refresh popup takes first, and the differing icon names let a
// test see which of the two is asked for.
constexpr const char* kSecretScreenItems =
    R"({"S":{"CASH":{"TYPE":1002,"ICON":"icon_cash"},"TICKET_RESET":{"TYPE":6002,"ICON":"icon_ticket_reset"}}})";
// Just these two keys exist, so a record that lists any other key refers to a product the shop
// does not know.
constexpr const char* kSecretScreenProducts = R"({"S":{
  "SECRET_A":{"BUY_TYPE":4,"BUY_COUNT":1,"COST_TYPE":0,"COST_ID":"CASH","COST_COUNT":1,"ICON":"icon_cash"},
  "SECRET_B":{"BUY_TYPE":4,"BUY_COUNT":1,"COST_TYPE":0,"COST_ID":"CASH","COST_COUNT":2,"ICON":"icon_cash"}}})";
// Two numbers drive the expected texts: 20 clears are required, so 5 counted leave 15, and a
// refresh without a ticket costs 20 CASH.
constexpr const char* kSecretScreenTemplate =
    R"({"SECRET_SHOP_TEMPLATE":[{"PACKAGE_NAME":"IP_SECRET","PACKAGE_COUNT":2,"REQUIRE_CONDITION_VALUE":20}],
  "PUBLIC":[{"REFRESH_ITEM_TKEY":"CASH","REFRESH_ITEM_COUNT":20}]})";

// Keeps every request; the test answers them through the client layer.
class SecretShopKeepingServer final : public VirtualServerManager {
 public:
  // Recording without replying keeps each request open until the test calls Answer(), so the popup
  // can be examined while it waits.
  void ReceivedMessage(ePacketMessageType eType, const json::NodePtr& body) override {
    m_listSent.emplace_back(eType, body);
  }
  std::vector<std::pair<ePacketMessageType, json::NodePtr>> m_listSent;
};

// Tests write the shop's state straight into the user's data with Record() and Own(), open a
// screen, click, and push replies in through Answer(). Replies here carry no shop data, so what
// the screen shows comes from the record. Template registrations changed by SetUp() are put back
// by TearDown().
class SecretShopScreenTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    ui::Screen::SetSize(1080, 1920);
    RegisterShopInstanceTypes();
    // The screens registered here leave with the test: the programme's other tests open these
    // screen ids as the placeholders their bundles made.
    for (const char* szName : {UI_Shop_GridItem::kSmallTemplate, UI_Shop_GridItem::kMediumTemplate,
                               "Pf_Ui_Shop_Zoziz_Secret_Store", "Pf_Ui_SecretShop_Refresh_Popup"}) {
      bool bActive = true;
      // The factory is copied out of the registry now, because the registrations below may replace
      // what the pointer refers to. An empty optional notes that the name had no template before.
      const engine::Prefab::Factory* pBuild = assets::AssetRegistry::FindTemplate(szName, &bActive);
      m_listRegistered.push_back({szName, pBuild ? std::optional(*pBuild) : std::nullopt, bActive});
    }
    // Must come after the loop above, or the saved entries would already be the ones made for this
    // test.
    assets::AssetRegistry::RegisterTemplate(UI_Shop_GridItem::kSmallTemplate, &UI_Shop_GridItem::BuildSmall);
    assets::AssetRegistry::RegisterTemplate(UI_Shop_GridItem::kMediumTemplate, &UI_Shop_GridItem::BuildMedium);
    RegisterSecretShopTemplates();
    LoadTables({{VornaString::ITEM_TEMPLATE, kSecretScreenItems},
                {"SHOP_TEMPLATE", kSecretScreenProducts},
                {"SECRET_SHOP_TEMPLATE", kSecretScreenTemplate}});
    // Screens and cells need both a registered template and a bundle entry under the same name, so
    // these lists follow the names registered above.
    std::vector<assets::stAssetEntry> listUI{{"ui", assets::eAssetType::Text},
                                             {UI_Shop_GridItem::kSmallTemplate, assets::eAssetType::Template},
                                             {UI_Shop_GridItem::kMediumTemplate, assets::eAssetType::Template}};
    for (const eUIType eType : {eUIType::Pf_Ui_Shop_Zoziz_Secret_Store, eUIType::Pf_Ui_SecretShop_Refresh_Popup})
      listUI.push_back({std::string(ToString(eType)), assets::eAssetType::Template});
    assets::AssetBundleManager::SetManifest({"ui", "icon"});
    assets::AssetBundleManager::AddBundle("ui", listUI);
    assets::AssetBundleManager::AddBundle("icon", {{"icon", assets::eAssetType::Text},
                                                   {"icon_cash", assets::eAssetType::Sprite},
                                                   {"icon_ticket_reset", assets::eAssetType::Sprite}});
    // Called for their effect once the tables and bundles are ready; the results are not needed.
    ItemTemplateManager::Instance();
    ShopTemplateManager::Instance();
    SecretShopTemplateManager::Instance();
    GameObjectPoolManager::Instance();
    ClientNetworkManager* pNet = ClientNetworkManager::Instance();
    auto pServer = std::make_unique<SecretShopKeepingServer>();
    // Taken while the unique_ptr still holds the server. The client manager becomes the owner on
    // the next line, so this pointer must not be deleted here.
    m_pServer = pServer.get();
    pNet->m_VirtualServerManager = std::move(pServer);
    pNet->NETWORK_MODE(eNetworkMode::VIRTUAL);
    m_pUI = UIManager::Instance();
    // Shop() and Own() reach their managers through the current user, so this comes before any
    // test body runs.
    UserManager::Instance()->SELF_USER_ID(7);
    Frames(3);
  }

  // The base fixture is torn down first, while the test's templates are still registered, and the
  // registry is restored after that. A name with a saved factory gets it back along with its
  // active flag; a name that had none is removed.
  void TearDown() override {
    DataFixture::TearDown();
    for (const stRegistered& entry : m_listRegistered) {
      if (entry.m_Build) {
        assets::AssetRegistry::RegisterTemplate(entry.m_strName, *entry.m_Build, entry.m_bActive);
      } else {
        assets::AssetRegistry::UnregisterTemplate(entry.m_strName);
      }
    }
  }

  // Returns the user's secret shop and adds one on first use. The new object is moved into the
  // manager, so the pointer is looked up again from there. Later calls find the same shop, which
  // lets a test change it while the screen is open.
  static SecretShopInstanceData* Shop() {
    auto* pShops = SelfManager<SecretShopInstanceManager>();
    SecretShopInstanceData* pShop = pShops->GetInstanceData(eSecretShopDataType::ZOZIZ_SECRET);
    if (pShop) return pShop;
    pShops->AddInstanceData(std::make_unique<SecretShopInstanceData>(9));
    return pShops->GetInstanceData(eSecretShopDataType::ZOZIZ_SECRET);
  }
  // The shop's record as the store form has it: clears counted, red point and current list.
  static void Record(int64_t lClears, eRedPointType eRedPoint, const std::string& strList) {
    SecretShopInstanceData* pShop = Shop();
    // A failed ASSERT returns from this helper alone, not from the test that called it.
    ASSERT_NE(pShop, nullptr);
    // strList is pasted in unquoted, so it must already be a JSON array such as [] or a list of
    // SHOP_TKEY objects. The enum goes in as its number, and the whole text is parsed as one
    // record.
    ASSERT_TRUE(
        pShop->Parse(json::Parse(R"({"ID":"9","TYPE":0,"CON_V":)" + std::to_string(lClears) + R"(,"REDPOINT_TYPE":)" +
                                 std::to_string(static_cast<int>(eRedPoint)) + R"(,"SHOP_DATA":)" + strList + "}")
                         .m_Node));
  }
  // An existing item is set to the exact count, zero included; a missing one is created only for a
  // count above zero. Across the popup cases CASH goes from absent to 19 by an increase, then to
  // 20 by being set.
  static void Own(const char* szItem, double dCount) {
    auto* pItems = SelfManager<ItemInstanceManager>();
    if (ItemInstanceData* pItem = pItems->GetItem(std::string_view(szItem))) {
      pItem->COUNT(dCount);
    } else if (dCount > 0) {
      pItems->IncreaseItem(szItem, dCount);
    }
  }
  void Frames(int nCount, double dSeconds = 0.05) {
    for (int i = 0; i < nCount; ++i) world.Tick(dSeconds);
  }
  // Counts since SetUp(), as the list is never emptied. Tests compare with a running total or take
  // a count beforehand.
  size_t Sent(Msg eType) const {
    size_t nSent = 0;
    for (const auto& entry : m_pServer->m_listSent) nSent += entry.first == eType ? 1 : 0;
    return nSent;
  }
  static void Answer(Msg eType, const std::string& strBody) {
    ClientNetworkManager::Instance()->OnReceived(eType, json::Parse(strBody).m_Node);
  }
  // The two frames let the new screen settle before the test reads it. The callback may fire at
  // any point up to the return, and null comes back if no screen was made.
  GameObject* Open(eUIType eType) {
    GameObject* pMade = nullptr;
    m_pUI->MakeUI(
        eUIType::Pf_Ui_Priority_2, eType, [&](eUIType, eUIType, GameObject* p) { pMade = p; }, false);
    Frames(2);
    return pMade;
  }
  // Looks the popup up afresh on each call, because the object from an earlier opening may be gone
  // by now.
  GameObject* RefreshPopup() const {
    stUIStatus status;
    GameObject* pPopup =
        m_pUI->GetLoadUI(eUIType::Pf_Ui_SecretShop_Refresh_Popup, status) ? status.UI_OBJECT.Get() : nullptr;
    return engine::IsAlive(pPopup) ? pPopup : nullptr;
  }
  // A screen covered by the popup can still be alive, so being active in the hierarchy is checked
  // as well.
  static bool Showing(GameObject* pScreen) { return engine::IsAlive(pScreen) && pScreen->ActiveInHierarchy(); }
  // Accepts a null screen and returns false, so Click(RefreshPopup(), ...) fails its assertion
  // when there is no popup instead of reading through null.
  static bool Click(GameObject* pScreen, const std::string& strPath) {
    GameObject* pButton = pScreen ? ui::FindInChildren(*pScreen, strPath) : nullptr;
    return pButton && ui::EventSystem::Click(*pButton);
  }
  // Unlike Click(), this needs a screen that exists, so tests assert Showing() before reading a
  // label.
  static std::string Text(GameObject* pScreen, const std::string& strPath) {
    const auto* pLabel = ui::FindWidget<ui::Label>(*pScreen, strPath);
    return pLabel ? pLabel->Text() : "<none>";
  }
  static std::vector<std::string> Listed(GameObject* pScreen) {
    std::vector<std::string> listKey;
    for (const auto& hCell : pScreen->GetComponent<UI_SecretShop_Main>()->GRID_ITEMS()) {
      const UI_Shop_GridItem* pCell = hCell.Get();
      listKey.push_back(pCell && pCell->SHOP_TEMPLATE_DATA() ? pCell->SHOP_TEMPLATE_DATA()->KEY() : "<none>");
    }
    return listKey;
  }

  UIManager* m_pUI = nullptr;
  SecretShopKeepingServer* m_pServer = nullptr;
  // What the registry held for one name before the test. The factory is empty when the name was
  // not registered.
  struct stRegistered {
    std::string m_strName;
    std::optional<engine::Prefab::Factory> m_Build;
    bool m_bActive = true;
  };
  std::vector<stRegistered> m_listRegistered;
};

}  // namespace

// Three entries are recorded and two remain, in recorded order. SECRET_A is still listed although
// its BUY_COUNT of 1 has reached the limit in the product table.
TEST_F(SecretShopScreenTest, TheScreenListsTheKnownProductsAndClearsItsRedPointOncePerOpening) {
  Record(5, eRedPointType::YES,
         R"([{"SHOP_TKEY":"SECRET_B"},{"SHOP_TKEY":"GONE"},{"SHOP_TKEY":"SECRET_A","BUY_COUNT":1}])");
  Own("TICKET_RESET", 3);
  GameObject* pScreen = Open(eUIType::Pf_Ui_Shop_Zoziz_Secret_Store);
  ASSERT_TRUE(Showing(pScreen));
  EXPECT_EQ(Listed(pScreen), (std::vector<std::string>{"SECRET_B", "SECRET_A"})) << "a missing product is left out";
  // 20 clears required less the 5 recorded.
  EXPECT_EQ(Text(pScreen, "Label_Condition"), "15");
  EXPECT_EQ(Text(pScreen, "Ticket/Label_Count"), "3");
  // The record says YES, so this opening sends the request. The server only stores it and the
  // record keeps its YES, which is why the second opening sends again.
  EXPECT_EQ(Sent(Msg::SECRET_REDPOINT_REFRESH), 1u);

  // The refresh popup hides the screen; closing it shows the screen again, a second opening.
  ASSERT_TRUE(Click(pScreen, "Btn_Refresh"));
  Frames(2);
  EXPECT_FALSE(Showing(pScreen));
  ASSERT_TRUE(Click(RefreshPopup(), "Btn_Exit"));
  Frames(2);
  EXPECT_TRUE(Showing(pScreen));
  EXPECT_EQ(Sent(Msg::SECRET_REDPOINT_REFRESH), 2u);
  EXPECT_EQ(Listed(pScreen).size(), 2u) << "the list is rebuilt, not added to";

  // Clears the red point in the data by hand, in place of a reply. The next opening then has
  // nothing to report and the total stays at 2.
  Shop()->RefreshRedPointCondition(eRedPointType::NO);
  ASSERT_TRUE(Click(pScreen, "Btn_Refresh"));
  Frames(2);
  ASSERT_TRUE(Click(RefreshPopup(), "Btn_Exit"));
  Frames(2);
  EXPECT_EQ(Sent(Msg::SECRET_REDPOINT_REFRESH), 2u) << "no red point, no request";
}

TEST_F(SecretShopScreenTest, TheClearsLabelCountsDownOnEveryAnswerWhileTheScreenIsOpen) {
  Record(5, eRedPointType::NO, "[]");
  GameObject* pScreen = Open(eUIType::Pf_Ui_Shop_Zoziz_Secret_Store);
  ASSERT_TRUE(Showing(pScreen));
  // The count changes before the answer arrives, because the label is redrawn from the data when
  // the answer is handled: 20 - 6 = 14. No frame runs in between, so the redraw happens within the
  // Answer() call itself.
  Shop()->CONDITION_VALUE(6);
  Answer(Msg::STAGE_END, "{}");
  EXPECT_EQ(Text(pScreen, "Label_Condition"), "14") << "a stage cleared under the screen";
  Shop()->CONDITION_VALUE(7);
  // A different message type and a failing result, yet the label still moves on to 20 - 7 = 13.
  Answer(Msg::SECRET_BUY, R"({"PACKET_RESULT":{"RESULT":40}})");
  EXPECT_EQ(Text(pScreen, "Label_Condition"), "13") << "a failed answer counts too";
}

TEST_F(SecretShopScreenTest, TheRefreshPopupAsksForATicketFirstThenTheRefreshItem) {
  struct stCase {
    double m_dTickets;
    double m_dCash;
    const char* m_szRequired;
    bool m_bAffordable;
  };
  // One ticket pays for the refresh even with no CASH. Without tickets the price is 20 CASH, tried
  // just below at 19 and exactly at 20, which must be enough.
  for (const stCase& test : {stCase{1, 0, "1", true}, stCase{0, 19, "20", false}, stCase{0, 20, "20", true}}) {
    SCOPED_TRACE(std::to_string(test.m_dTickets) + " tickets, " + std::to_string(test.m_dCash) + " cash");
    Own("TICKET_RESET", test.m_dTickets);
    Own("CASH", test.m_dCash);
    GameObject* pPopup = Open(eUIType::Pf_Ui_SecretShop_Refresh_Popup);
    ASSERT_TRUE(Showing(pPopup));
    auto* pMain = pPopup->GetComponent<UI_SecretShop_Refresh_Main>();
    // Draws the popup from the counts set just above before its widgets are read.
    pMain->Refresh();
    const ui::Image* pIcon = pMain->m_RefreshRequireIconImage.Get();
    // Both pointers are checked here because the next line reads the sprite's name through them.
    ASSERT_TRUE(pIcon && pIcon->GetSprite());
    EXPECT_EQ(pIcon->GetSprite()->m_strName, test.m_dTickets > 0 ? "icon_ticket_reset" : "icon_cash");
    EXPECT_EQ(Text(pPopup, "Require/Label_Count"), test.m_szRequired);
    // The label colour is compared as hex text, so a mismatch prints two readable values.
    EXPECT_EQ(VornaGlobal::GetColorToHexString(pMain->m_RefreshRequireCountLabel->GetColor()),
              VornaGlobal::GetColorToHexString(test.m_bAffordable ? VornaGlobal::GetSuccessColor()
                                                                  : VornaGlobal::GetFailedColor()));
    EXPECT_EQ(pMain->m_BuyButton->Interactable(), test.m_bAffordable);
    // This label shows the tickets held, not the price, so it reads 0 in the cases paid with CASH.
    EXPECT_EQ(Text(pPopup, "Ticket/Label_Count"), test.m_dTickets > 0 ? "1" : "0");
    // Each case closes its popup, so the next one opens it again with new counts.
    ASSERT_TRUE(Click(pPopup, "Btn_Exit"));
    Frames(2);
  }
}

TEST_F(SecretShopScreenTest, AnyRefreshAnswerClosesThePopupAndTheScreenShowsTheNewList) {
  Record(0, eRedPointType::NO, R"([{"SHOP_TKEY":"SECRET_A"}])");
  Own("TICKET_RESET", 1);
  GameObject* pScreen = Open(eUIType::Pf_Ui_Shop_Zoziz_Secret_Store);
  ASSERT_TRUE(Click(pScreen, "Btn_Refresh"));
  Frames(2);
  // A failed reply and then a successful one; both have to close the popup. Neither takes the
  // ticket away, so the single ticket set above keeps the buy button usable in both rounds.
  for (const char* szAnswer : {R"({"PACKET_RESULT":{"RESULT":40}})", R"({"PACKET_RESULT":{"RESULT":0}})"}) {
    SCOPED_TRACE(szAnswer);
    // In the first round the popup is already open from the click above. The first reply closes
    // it, so the second round has to open it again.
    if (!Showing(RefreshPopup())) {
      ASSERT_TRUE(Click(pScreen, "Btn_Refresh"));
      Frames(2);
    }
    GameObject* pPopup = RefreshPopup();
    ASSERT_TRUE(Showing(pPopup));
    // Requests add up over the rounds, so the check is for one more than before this click.
    const size_t nBefore = Sent(Msg::SECRET_REFRESH);
    ASSERT_TRUE(Click(pPopup, "Btn_Buy"));
    EXPECT_EQ(Sent(Msg::SECRET_REFRESH), nBefore + 1);
    // The new list is written before the reply, since the reply holds nothing but a result code.
    // In the first round this takes the data from SECRET_A alone to SECRET_B, SECRET_A, and the
    // screen must pick it up when it shows again.
    Record(0, eRedPointType::NO, R"([{"SHOP_TKEY":"SECRET_B"},{"SHOP_TKEY":"SECRET_A"}])");
    Answer(Msg::SECRET_REFRESH, szAnswer);
    Frames(2);
    EXPECT_FALSE(Showing(RefreshPopup()));
    EXPECT_TRUE(Showing(pScreen));
    EXPECT_EQ(Listed(pScreen), (std::vector<std::string>{"SECRET_B", "SECRET_A"}));
  }
}
