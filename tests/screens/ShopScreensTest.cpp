// The shop played as a player would: each product cell's limit, reset time, badge, bonus and
// price; the tabs and pages; the buy and reset popups and what their answers do; the package
// countdowns on the stepped clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "account/OrvelADSManager.h"
#include "battle/CharacterManager.h"
#include "core/GameObjectPoolManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "core/VornaTimeManager.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/UIManager.h"
#include "core/ui/eUIType.h"
#include "data/CharacterInstanceManager.h"
#include "data/DataFixture.h"
#include "data/InfoManager.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/RewardPackageManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "missions/DailyPassInstanceData.h"
#include "missions/DailyPassInstanceManager.h"
#include "missions/DailyPassTemplateManager.h"
#include "missions/MissionsRegistration.h"
#include "platform/Services.h"
#include "platform/anim/Skeleton.h"
#include "platform/assets/Assets.h"
#include "platform/common/DateTime.h"
#include "platform/device/Preferences.h"
#include "platform/engine/Engine.h"
#include "platform/services/StorePurchases.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Selectable.h"
#include "screens/UI_Reward_Wealth_GridItem.h"
#include "screens/shop/UI_Package.h"
#include "screens/shop/UI_Shop_Main.h"
#include "screens/shop/UI_Shop_Popups.h"
#include "screens/shop/UI_Speed_Package.h"
#include "server/ClientNetworkManager.h"
#include "shop/SecretShopInstanceManager.h"
#include "shop/SecretShopTemplateManager.h"
#include "shop/ShopInstanceManager.h"
#include "shop/ShopRegistration.h"
#include "shop/ShopTemplateManager.h"
#include "tombs/TombTemplateManager.h"

namespace {

using engine::GameObject;
using Msg = ePacketMessageType;

// The item table behind the prices, rewards and bonuses below. Each item has its own icon name, so
// the buy popup test can tell from a cell's sprite which item it shows. NO_SUCH_ITEM, named in the
// package table, is left out here on purpose of the test: it must give no cell.
constexpr const char* kShopScreensItems =
    R"({"S":{"GOLD":{"TYPE":1001,"ICON":"icon_gold"},"CASH":{"TYPE":1002,"ICON":"icon_cash"},
  "CHALICE":{"TYPE":1005,"ICON":"icon_chalice"},"SOUL_RAUL":{"TYPE":2001,"ICON":"icon_soul"}}})";
// Entries with TYPE 1 name items and those with TYPE 2 name tombs. MIN and MAX give the shown
// amount: CASH 1 to 3 reads "x1~3", while CHALICE 5 to 5 reads "x5". IP_BOX mixes in one unknown
// item and one unknown tomb, which have to be skipped without losing the entries after them.
constexpr const char* kPackages = R"({
  "IP_BOX":[{"TYPE":1,"GROUP_ID":0,"DATA_ID":"CASH","MIN":1,"MAX":3,"UNIT":1},
            {"TYPE":2,"GROUP_ID":0,"DATA_ID":"TOMB_1","MIN":1,"MAX":1,"UNIT":1},
            {"TYPE":1,"GROUP_ID":0,"DATA_ID":"NO_SUCH_ITEM","MIN":1,"MAX":1,"UNIT":1},
            {"TYPE":2,"GROUP_ID":0,"DATA_ID":"NO_SUCH_TOMB","MIN":1,"MAX":1,"UNIT":1},
            {"TYPE":1,"GROUP_ID":0,"DATA_ID":"CHALICE","MIN":5,"MAX":5,"UNIT":1}],
  "IP_DAILY":[{"TYPE":1,"GROUP_ID":0,"DATA_ID":"CASH","MIN":10,"MAX":10,"UNIT":1}]})";
// PASS_VIP has two icons and a daily package, and blocks its product while it runs; PASS_SPEED has
// DOUBLE_SPEED set and does not block. PASS_30 has nothing but its length, which is what the daily
// package screen counts down.
constexpr const char* kPasses = R"({"S":{
  "PASS_VIP":{"DAYS":7,"DOUBLE_SPEED":0,"TRIPLE_SPEED":0,"DAILY_ITEM_PACKAGE_NAME":"IP_DAILY","ICON":["icon_vip_a","icon_vip_b"]},
  "PASS_SPEED":{"DAYS":7,"DOUBLE_SPEED":1,"TRIPLE_SPEED":0,"ICON":["icon_speed"]},
  "PASS_30":{"DAYS":30}}})";
// How the tests read a row: BUY_TYPE 1, 2 and 3 reset daily, weekly and monthly, 4 is a secret
// shop product and 0 has no reset time. COST_TYPE 0 is paid with the item COST_ID, 1 with a video
// and 2 through the store. BUY_COUNT 0 means no limit, except for a secret product, where it
// disables the button. Changing a count or price here changes the literals expected in many tests.
constexpr const char* kProducts = R"({"S":{
  "DAILY_3":{"BUY_TYPE":1,"BUY_COUNT":3,"COST_TYPE":0,"COST_ID":"CASH","COST_COUNT":50,"INIT_COUNT":2,
             "INIT_REQUIRE_TKEY":"GOLD","INIT_REQUIRE_COUNT":100,"NAME":"NAME_DAILY","ICON":"icon_gold","DESC":"DESC_DAILY","BADGE":2},
  "FREE_ADS":{"BUY_TYPE":0,"BUY_COUNT":0,"COST_TYPE":1,"NAME":"NAME_ADS","ICON":"icon_gold"},
  "NO_LIMIT_RESET":{"BUY_TYPE":0,"BUY_COUNT":0,"COST_TYPE":0,"COST_ID":"CASH","COST_COUNT":10,"INIT_COUNT":2},
  "SECRET_0":{"BUY_TYPE":4,"BUY_COUNT":0,"COST_TYPE":0,"COST_ID":"CASH","COST_COUNT":1},
  "SECRET_ITEM":{"BUY_TYPE":4,"BUY_COUNT":1,"COST_TYPE":0,"COST_ID":"CASH","COST_COUNT":1},
  "SECRET_ADS":{"BUY_TYPE":4,"BUY_COUNT":1,"COST_TYPE":1},
  "SECRET_STORE":{"BUY_TYPE":4,"BUY_COUNT":1,"COST_TYPE":2},
  "VIP":{"BUY_TYPE":0,"COST_TYPE":0,"COST_ID":"CASH","COST_COUNT":10,"DAILY_PASS_TKEY":["PASS_VIP"],"SIZE":1},
  "SPEED":{"BUY_TYPE":0,"COST_TYPE":0,"COST_ID":"CASH","COST_COUNT":10,"DAILY_PASS_TKEY":["PASS_SPEED"]},
  "BOX":{"BUY_TYPE":0,"COST_TYPE":2,"PACKAGE_NAME":"IP_BOX","PACKAGE_COUNT":1,"CHAR_TKEY":["CHAR_RAUL","CHAR_RACHEL","CHAR_NONE"],
         "CHAR_REWARD_TKEY":"SOUL_RAUL","CHAR_REWARD_COUNT":10,"DAILY_PASS_TKEY":["PASS_VIP","NO_PASS"]},
  "HIGH_LEVEL":{"BUY_TYPE":0,"COST_TYPE":0,"COST_ID":"CASH","COST_COUNT":1,"ACCOUNT_LEVEL":50},
  "LOW_LEVEL_ONLY":{"BUY_TYPE":0,"COST_TYPE":0,"COST_ID":"CASH","COST_COUNT":1,"MAX_ACCOUNT_LEVEL":0},
  "PKG_WEEKLY":{"BUY_TYPE":2,"BUY_COUNT":3,"COST_TYPE":0,"COST_ID":"CASH","COST_COUNT":120.4,"NAME":"NAME_DAILY"},
  "PKG_DAILY":{"BUY_TYPE":1,"BUY_COUNT":1,"COST_TYPE":0,"COST_ID":"CASH","COST_COUNT":30},
  "PKG_MONTHLY":{"BUY_TYPE":3,"BUY_COUNT":1,"COST_TYPE":2},
  "PKG_ONCE":{"BUY_TYPE":0,"BUY_COUNT":1,"COST_TYPE":2},
  "PKG_FREE":{"BUY_TYPE":0,"BUY_COUNT":0,"COST_TYPE":2},
  "PKG_NEGATIVE":{"BUY_TYPE":0,"BUY_COUNT":-2,"COST_TYPE":2},
  "PKG_PASS_30":{"BUY_TYPE":1,"BUY_COUNT":1,"COST_TYPE":2,"DAILY_PASS_TKEY":["PASS_30"]},
  "PKG_PASS_FREE":{"BUY_TYPE":0,"BUY_COUNT":0,"COST_TYPE":2,"DAILY_PASS_TKEY":["PASS_30"]}}})";
// SHOP_DATE maps each tab to the key of its list, and the other keys are those lists.
// SHOP_TAB_CASH points to a list that does not exist and SHOP_TAB_PACKAGE_1 has no key at all, so
// both kinds of empty tab are covered. The second SHOP_DATE row takes effect at the start of 2030
// and swaps the three-entry L_PKG_2 for a single entry, which the shrinking layout test relies on.
constexpr const char* kLists = R"({
  "SHOP_DATE":[{"START_DATE":"","START_TIME":"","END_DATE":"","END_TIME":"","SHOP_TAB_GOLD":"L_GOLD",
                "SHOP_TAB_CASH":"L_MISSING","SHOP_TAB_CRYSTAL":"L_CRYSTAL","SHOP_TAB_EVENT":"L_EVENT",
                "SHOP_TAB_EVENT_2":"L_EVENT_2","SHOP_TAB_PACKAGE":"L_PKG_0","SHOP_TAB_PACKAGE_2":"L_PKG_2",
                "SHOP_TAB_PACKAGE_3":"L_PKG_3"},
               {"START_DATE":"2030-01-01","END_DATE":"2030-01-02","SHOP_TAB_PACKAGE_2":"L_PKG_SHORT"}],
  "L_PKG_SHORT":[{"TAB_KEY":"SHOP_TAB_PACKAGE_2","EVENT_PREFAB":"Pf_Ui_Package_NormalPage","TEMPLATE_KEY":"PKG_FREE","TYPE":1}],
  "L_PKG_0":[{"TAB_KEY":"SHOP_TAB_PACKAGE","EVENT_PREFAB":"Pf_Ui_Package_NormalPage","TEMPLATE_KEY":"PKG_WEEKLY",
              "TEMPLATE_KEY_2":"PKG_ONCE","TEMPLATE_KEY_3":"PKG_FREE","TYPE":1},
             {"TAB_KEY":"SHOP_TAB_PACKAGE","EVENT_PREFAB":"Pf_Ui_Daily_Package_Main","TEMPLATE_KEY":"PKG_PASS_30",
              "TEMPLATE_KEY_2":"PKG_PASS_FREE","TEMPLATE_KEY_3":"PKG_ONCE","TYPE":1}],
  "L_PKG_2":[{"TAB_KEY":"SHOP_TAB_PACKAGE_2","EVENT_PREFAB":"Pf_Ui_Package_NormalPage","TEMPLATE_KEY":"PKG_DAILY","TYPE":1},
             {"TAB_KEY":"SHOP_TAB_PACKAGE_2","EVENT_PREFAB":"Pf_Ui_Package_DailyPage","TEMPLATE_KEY":"PKG_MONTHLY",
              "TEMPLATE_KEY_3":"PKG_NEGATIVE","TYPE":1},
             {"TAB_KEY":"SHOP_TAB_PACKAGE_2","EVENT_PREFAB":"Pf_Ui_Package_NormalPage","TEMPLATE_KEY":"PKG_ONCE","TYPE":1}],
  "L_PKG_3":[{"TAB_KEY":"SHOP_TAB_PACKAGE_3","EVENT_PREFAB":"","TEMPLATE_KEY":"PKG_DAILY","TYPE":1},
             {"TAB_KEY":"SHOP_TAB_PACKAGE_3","EVENT_PREFAB":"Pf_Ui_Package_NormalPage"},
             {"TAB_KEY":"SHOP_TAB_PACKAGE_3","EVENT_PREFAB":"Pf_No_Such_Page","TEMPLATE_KEY":"PKG_ONCE","TYPE":1},
             {"TAB_KEY":"SHOP_TAB_PACKAGE_3","EVENT_PREFAB":"Pf_Ui_Package_Main","TEMPLATE_KEY":"PKG_WEEKLY",
              "TEMPLATE_KEY_2":"NO_SUCH_PRODUCT","TEMPLATE_KEY_3":"PKG_FREE","TYPE":1}],
  "L_GOLD":[{"TAB_KEY":"SHOP_TAB_GOLD","TEMPLATE_KEY":"DAILY_3","TYPE":0},{"TAB_KEY":"SHOP_TAB_GOLD","TEMPLATE_KEY":"UNKNOWN","TYPE":0},
            {"TAB_KEY":"SHOP_TAB_GOLD","TEMPLATE_KEY":"VIP","TYPE":0},{"TAB_KEY":"SHOP_TAB_GOLD","TEMPLATE_KEY":"FREE_ADS","TYPE":0}],
  "L_CRYSTAL":[{"TAB_KEY":"SHOP_TAB_CRYSTAL","TEMPLATE_KEY":"BOX","TYPE":0}],
  "L_EVENT":[{"TAB_KEY":"SHOP_TAB_EVENT","EVENT_PREFAB":"Pf_Test_Event_Page","TEMPLATE_KEY":"E1","TYPE":1},
             {"TAB_KEY":"SHOP_TAB_EVENT","EVENT_PREFAB":"Pf_No_Such_Page","TEMPLATE_KEY":"E2","TYPE":1},
             {"TAB_KEY":"SHOP_TAB_EVENT","EVENT_PREFAB":"Pf_Test_Event_Page","TEMPLATE_KEY":"E3","TYPE":1}],
  "L_EVENT_2":[{"TAB_KEY":"SHOP_TAB_EVENT_2","TEMPLATE_KEY":"FREE_ADS","TYPE":0},
               {"TAB_KEY":"SHOP_TAB_EVENT_2","TEMPLATE_KEY":"DAILY_3","TYPE":0}]})";
// Two heroes exist; CHAR_NONE, the third hero of the product BOX, is in neither character table
// and so must give no cell.
constexpr const char* kCharacters = R"({"HERO":{"CHAR_RAUL":{"CHARACTER_TYPE":2},"CHAR_RACHEL":{"CHARACTER_TYPE":1}}})";
// The icon names are what the buy popup test compares to see which hero a cell stands for.
constexpr const char* kCharacterInfo = R"({"CHAR_RAUL":[{"RANK":1,"ICON":"icon_raul"}],
  "CHAR_RACHEL":[{"RANK":1,"ICON":"icon_rachel"}]})";
// Texts missing from this table are expected to show as their keys, as the message box test does
// with STRING_MSG_TITLE_BUY. STRING_DAY is the "d" in "29d" on the daily package screen.
constexpr const char* kShopScreensStrings = R"({"STRING":[{"KEY":"NAME_DAILY","ENGLISH":"Daily gold"},
  {"KEY":"DESC_DAILY","ENGLISH":"Best value"},{"KEY":"STRING_ADS_VIEW","ENGLISH":"Watch a video"},
  {"KEY":"STRING_BUTTON_CAN_NOT_BUY","ENGLISH":"Unavailable"},{"KEY":"STRING_DAY","ENGLISH":"d"}]})";
// The secret shop needs a template for the secret products to be sold: the cell test expects
// SECRET_ITEM to be enabled with this shop in force.
constexpr const char* kSecret = R"({"SECRET_SHOP_TEMPLATE":[{"PACKAGE_NAME":"IP_BOX","PACKAGE_COUNT":1}],
  "PUBLIC":[{"REFRESH_ITEM_TKEY":"CASH","REFRESH_ITEM_COUNT":20}]})";

// The x3 row's packages: the first a known product, the second none.
constexpr const char* kShopScreensSpeedInfo =
    R"({"SPEED_INFO":{"DEFAULT":{"SPEED":1},"TRIPLE":{"SPEED":3,"PACKAGE":["DAILY_3","NO_SUCH_PACKAGE"]}}})";

// A bare page registered by the fixture itself. The list L_EVENT names it twice and puts a page
// without a template between the two.
constexpr const char* kEventPage = "Pf_Test_Event_Page";

// Fixture for the shop screens. SetUp registers the screen templates, loads the tables above, puts
// the templates and icons into two bundles and sets the clock to Wednesday 23 December 2026,
// 15:00. Tests then put the player into a state with Own and Bought, build a screen with Make,
// Cell or BuyPopup, and read it through object paths with Shown, Text and Click. Server answers
// are fed in by hand through Answer.
class ShopScreensTest : public DataFixture {
 protected:
  // The order matters: the old templates are recorded before the new ones replace them, and the
  // user is set before any test asks for Self().
  void SetUp() override {
    DataFixture::SetUp();
    ui::Screen::SetSize(1080, 1920);
    RegisterShopInstanceTypes();
    RegisterMissionsInstanceTypes();
    // The screens registered here leave with the test: the programme's other tests open these
    // screen ids as the placeholders their bundles made.
    for (const char* szName :
         {UI_Shop_GridItem::kSmallTemplate, UI_Shop_GridItem::kMediumTemplate, "Pf_Ui_Normal_Shop",
          "Pf_Ui_Material_Shop", "Pf_Ui_Shop", "Pf_Ui_Event_Shop", "Pf_Ui_Shop_Event_White_Day_2018",
          "Pf_Ui_Shop_Popup", "Pf_Ui_Shop_Init_Popup", UI_ShopEvent_Main::kEventPageTemplate,
          UI_Reward_Wealth_GridItem::kTemplateName, kEventPage, "Pf_Ui_Stage_Speed_Package",
          UI_ShopEvent_Main::kTemplate, UI_Package_Shop_Main::kDotTemplate, UI_Package_NormalPage::kTemplate,
          UI_Package_DailyPage::kTemplate, UI_Package_Main::kTemplate, UI_Daily_Package_Main::kTemplate}) {
      // FindTemplate gives null for a name that is not registered. That case is kept as an empty
      // optional, so TearDown can tell "put the old factory back" from "remove the name". The
      // factory is copied, because the registrations below replace the entry it points to.
      bool bActive = true;
      const engine::Prefab::Factory* pBuild = assets::AssetRegistry::FindTemplate(szName, &bActive);
      m_listRegistered.push_back({szName, pBuild ? std::optional(*pBuild) : std::nullopt, bActive});
    }
    // From here on the registry holds the real shop screens. A template newly registered by one of
    // these calls also has to be added to the list of names above, or it stays registered after
    // the test.
    RegisterShopTemplates();
    RegisterPackageTemplates();
    RegisterSpeedPackageTemplates();
    UI_Reward_Wealth_GridItem::RegisterTemplate();
    assets::AssetRegistry::RegisterTemplate(kEventPage,
                                            [](GameObject& root) { root.AddComponent<ui::RectTransform>(); });
    // The tables are in place before the managers are first asked for further down, so each lookup
    // by key in the tests finds these rows.
    LoadTables({{VornaString::ITEM_TEMPLATE, kShopScreensItems},
                {VornaString::TOMB_TEMPLATE, R"({"S":{"TOMB_1":{"ICON":"icon_tomb"}}})"},
                {"ITEM_PACKAGE_TEMPLATE", kPackages},
                {VornaString::DAILY_PASS_TEMPLATE, kPasses},
                {"SHOP_TEMPLATE", kProducts},
                {"SHOP_LIST", kLists},
                {"SECRET_SHOP_TEMPLATE", kSecret},
                {VornaString::CHARACTER_TEMPLATE, kCharacters},
                {VornaString::CHARACTER_INFO_TABLE, kCharacterInfo},
                {"STRING_TABLE", kShopScreensStrings},
                {"SPEED_INFO", kShopScreensSpeedInfo}});
    // The bundle lists say which names can be loaded, whereas the registry holds the factories
    // that build them. A screen needs both: a name missing here is not found by GetUIPrefab even
    // though its factory is registered.
    std::vector<assets::stAssetEntry> listUI{{"ui", assets::eAssetType::Text},
                                             {UI_Reward_Wealth_GridItem::kTemplateName, assets::eAssetType::Template},
                                             {UI_Shop_GridItem::kSmallTemplate, assets::eAssetType::Template},
                                             {UI_Shop_GridItem::kMediumTemplate, assets::eAssetType::Template},
                                             {kEventPage, assets::eAssetType::Template}};
    for (const char* szName :
         {UI_ShopEvent_Main::kTemplate, UI_Package_Shop_Main::kDotTemplate, UI_Package_NormalPage::kTemplate,
          UI_Package_DailyPage::kTemplate, UI_Package_Main::kTemplate, UI_Daily_Package_Main::kTemplate})
      listUI.push_back({szName, assets::eAssetType::Template});
    // Every named screen id becomes a template asset in the "ui" bundle, so a screen opened by its
    // id resolves through the same path as in the game. Ids without a name are skipped, and the
    // count begins at 1, which leaves out the value 0.
    for (int n = 1; n < static_cast<int>(eUIType::eUIType_COUNT); ++n) {
      const std::string_view strName = ToString(static_cast<eUIType>(n));
      if (!strName.empty()) listUI.push_back({std::string(strName), assets::eAssetType::Template});
    }
    std::vector<assets::stAssetEntry> listIcon{{"icon", assets::eAssetType::Text}};
    // One sprite for each icon named in the tables. The popup test reads these names back from the
    // cells, so an icon used in a table but not listed here would show as "-" there.
    for (const char* szIcon : {"icon_gold", "icon_cash", "icon_chalice", "icon_soul", "icon_tomb", "icon_raul",
                               "icon_rachel", "icon_vip_a", "icon_vip_b", "icon_speed"})
      listIcon.push_back({szIcon, assets::eAssetType::Sprite});
    assets::AssetBundleManager::SetManifest({"ui", "icon"});
    assets::AssetBundleManager::AddBundle("ui", listUI);
    assets::AssetBundleManager::AddBundle("icon", listIcon);
    // Asking for each manager brings it up now, after the tables and bundles, instead of halfway
    // through a test at its first use.
    ItemTemplateManager::Instance();
    TombTemplateManager::Instance();
    RewardPackageManager::Instance();
    DailyPassTemplateManager::Instance();
    ShopTemplateManager::Instance();
    SecretShopTemplateManager::Instance();
    CharacterManager::Instance();
    StringTableManager::Instance();
    InfoManager::Instance();
    ClientNetworkManager::Instance();
    OrvelADSManager::Instance();
    GameObjectPoolManager::Instance();
    m_pUI = UIManager::Instance();
    // With an own user id set, Self() has a user whose managers can hold items, purchases and
    // passes. One test sets the id to 0 later to play the shop without a user.
    UserManager::Instance()->SELF_USER_ID(7);
    auto pStore = std::make_unique<services::LocalStorePurchases>();
    // The raw pointer is taken before the move, since the unique_ptr is empty afterwards. The
    // services own the store from then on; m_pStore just lets a test choose the outcome and read
    // the purchases.
    m_pStore = pStore.get();
    platform::Services::SetStorePurchases(std::move(pStore));
    // A Wednesday afternoon near the end of both month and year: the next day is 9 hours off, the
    // next Monday 4 days 9 hours and the next month 8 days 9 hours, so the three reset types give
    // three different rest times.
    SetNow(DateTime::FromDate(2026, 12, 23, 15));
    Frames(3);
  }

  // The base fixture is torn down first, and the templates go back afterwards. A name that had a
  // factory gets it back with its active flag, and the others are removed.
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

  // Moves the game clock to the given moment, forwards or backwards. It runs no frames, so a
  // screen that is already open keeps its old text until it is refreshed or its countdown comes
  // round.
  static void SetNow(const DateTime& now) { VornaTimeManager::Instance()->_RefreshTime(now.Ticks()); }
  static UserData* Self() { return UserManager::Instance()->GetSelf(); }
  // Sets the owned amount to exactly dCount. An item the player already has gets its count
  // overwritten, while a missing one is created through IncreaseItem; calling that for an owned
  // item would add to the old amount. So Own("CASH", 9) followed by Own("CASH", 10) leaves 10, not
  // 19.
  static void Own(const char* szItem, double dCount) {
    ItemInstanceManager* pItems = Self()->GetManager<ItemInstanceManager>();
    if (ItemInstanceData* pItem = pItems->GetItem(std::string_view(szItem))) {
      pItem->COUNT(dCount);
    } else {
      pItems->IncreaseItem(szItem, dCount);
    }
  }
  // Puts the purchase record of a product into a known state, creating it on first use. nBuy is
  // the number bought in this period and nInit the number of resets used, both as totals. Leaving
  // nInit out sets the resets back to 0. The key has to exist in the shop table, as the new record
  // is made from its template.
  static void Bought(const char* szKey, int nBuy, int nInit = 0) {
    auto* pShops = Self()->GetManager<ShopInstanceManager>();
    ShopInstanceData* pState = pShops->GetInstanceData(std::string_view(szKey));
    if (!pState)
      pState = pShops->AddInstanceData(
          ShopInstanceManager::CreateInstanceData(ShopTemplateManager::Instance()->GetTemplateData(szKey)));
    // Both counters are written on every call, so a case in a table of cases does not inherit a
    // count from the case before it.
    pState->BUY_COUNT(nBuy);
    pState->INIT_COUNT(nInit);
  }
  // The template pointer is the identity the tests compare: two lookups of one key are expected to
  // give the same address. An unknown key gives null.
  static const ShopTemplateData* Product(const char* szKey) {
    return ShopTemplateManager::Instance()->GetTemplateData(szKey);
  }
  // Runs the whole world in fixed steps. With the default step of 0.05 s, 22 frames are 1.1 s,
  // just enough for a countdown of one second to fire.
  void Frames(int nCount, double dSeconds = 0.05) {
    for (int i = 0; i < nCount; ++i) world.Tick(dSeconds);
  }
  // A request counts as sent while its callback waits for the server. Since answering clears the
  // callback, the tests answer one request before they check for the next of the same type.
  static bool Pending(Msg eType) { return ClientNetworkManager::Instance()->GetPendingCallBack(eType) != nullptr; }
  // Delivers a body as if it had come from the server, which runs the waiting callback of that
  // message type within this call.
  static void Answer(Msg eType, const std::string& strBody) {
    ClientNetworkManager::Instance()->OnReceived(eType, json::Parse(strBody).m_Node);
  }

  // Opens a screen through the UI manager and returns its object. The callback writes to a local
  // variable, so this depends on MakeUI calling back before it returns; if the callback has not
  // run by then, the result is null. Callers check the result or the component they take from it.
  GameObject* Make(eUIType eType, eUIType ePriority = eUIType::Pf_Ui_Priority_2) {
    GameObject* pMade = nullptr;
    m_pUI->MakeUI(
        ePriority, eType, [&](eUIType, eUIType, GameObject* p) { pMade = p; }, false);
    return pMade;
  }
  // A lone cell of the product, refreshed.
  UI_Shop_GridItem* Cell(const char* szKey) {
    // The small template is used for each product, also for one like VIP with SIZE 1. Choosing the
    // template by size is the work of the shop screens, not of the cell.
    engine::Prefab* pPrefab = m_pUI->GetUIPrefab(UI_Shop_GridItem::kSmallTemplate);
    GameObject* pMade = pPrefab ? engine::Instantiate(*pPrefab) : nullptr;
    auto* pCell = pMade ? pMade->GetComponent<UI_Shop_GridItem>() : nullptr;
    if (!pCell) return nullptr;
    // The product goes in before Refresh, which draws from it. Product gives null for an unknown
    // key, and the cell has to cope with that, as the test with NO_SUCH_PRODUCT checks.
    pCell->SHOP_TEMPLATE_DATA(Product(szKey));
    pCell->Refresh();
    return pCell;
  }
  // Opens the buy popup the way a cell does: product, then the action to run after a purchase,
  // then the first drawing. The action here counts its calls in m_nRefreshes, so a test can see
  // that a granting answer redraws the caller exactly once.
  UI_Shop_ItemBuy_Popup* BuyPopup(const char* szKey) {
    GameObject* pMade = Make(eUIType::Pf_Ui_Shop_Popup);
    auto* pPopup = pMade ? pMade->GetComponent<UI_Shop_ItemBuy_Popup>() : nullptr;
    if (!pPopup) return nullptr;
    pPopup->SHOP_TEMPLATE_DATA(Product(szKey));
    pPopup->REFRESH_ACTION([this] { ++m_nRefreshes; });
    pPopup->Refresh();
    return pPopup;
  }
  static GameObject* Find(engine::Component* pComponent, const char* szPath) {
    return ui::FindInChildren(*pComponent->GetGameObject(), szPath);
  }
  // True if the object exists and its own active flag is set. A wrong path also gives false, so an
  // expectation that something is hidden would pass on a misspelt path; it is worth more where
  // another case shows the same path as visible.
  static bool Shown(engine::Component* pComponent, const char* szPath) {
    GameObject* pObject = Find(pComponent, szPath);
    return pObject && pObject->ActiveSelf();
  }
  static std::string Text(engine::Component* pComponent, const char* szPath) {
    GameObject* pObject = Find(pComponent, szPath);
    ui::Label* pLabel = pObject ? pObject->GetComponent<ui::Label>() : nullptr;
    return pLabel ? pLabel->Text() : "<none>";
  }
  // Reads the label without checking that it exists, so the path must be right. The colour is
  // compared as a hex string, which prints readably when a test fails.
  static std::string Colour(engine::Component* pComponent, const char* szPath) {
    return VornaGlobal::GetColorToHexString(Find(pComponent, szPath)->GetComponent<ui::Label>()->GetColor());
  }
  // The purchase button of a shop cell; the component passed in must have a child Btn_Purchase
  // with a button on it. Package pages name their button differently and are read through their
  // slot instead.
  static bool Interactable(engine::Component* pComponent) {
    return Find(pComponent, "Btn_Purchase")->GetComponent<ui::Button>()->Interactable();
  }
  // Clicks through the event system instead of calling the handler, so it also covers the wiring
  // of the button. False means there was no such object or the click was not taken.
  static bool Click(engine::Component* pComponent, const char* szPath) {
    GameObject* pButton = Find(pComponent, szPath);
    return pButton && ui::EventSystem::Click(*pButton);
  }
  // The manager's record alone is not enough: the object behind it must also still be alive.
  // Closing a screen destroys it with the frame, so the tests run a frame before they expect false
  // here.
  bool Made(eUIType eType) const {
    stUIStatus status;
    return m_pUI->GetLoadUI(eType, status) && engine::IsAlive(status.UI_OBJECT.Get());
  }

  UIManager* m_pUI = nullptr;
  // Not owned; it points into the store held by the services.
  services::LocalStorePurchases* m_pStore = nullptr;
  int m_nRefreshes = 0;
  // What the registry held under one name before the test: the factory, empty if there was none,
  // and the active flag that goes with it.
  struct stRegistered {
    std::string m_strName;
    std::optional<engine::Prefab::Factory> m_Build;
    bool m_bActive = true;
  };
  std::vector<stRegistered> m_listRegistered;
};

// ---- Rest time ----

TEST_F(ShopScreensTest, TheRestTimeRunsToTheNextDailyWeeklyAndMonthlyReset) {
  // One row per moment and reset type, with the expected rest time in ticks of 100 nanoseconds.
  struct stCase {
    DateTime m_Now;
    eShopBuyType m_eType;
    int64_t m_lTicks;
  };
  const DateTime wednesday = DateTime::FromDate(2026, 12, 23, 15);
  // From Wednesday 15:00 it is 9 hours to midnight, which is 324,000,000,000 ticks. Monday 00:00
  // is 105 hours away, and 1 January 201 hours. On Sunday at 15:00 the week has 9 hours left, and
  // a day later it has 6 days 9 hours, so the week turns on Monday at midnight. The types without
  // a period give 0.
  for (const stCase& c : std::vector<stCase>{
           {wednesday, eShopBuyType::DAILY_COUNT, 324'000'000'000},
           {wednesday, eShopBuyType::WEEKLY_COUNT, 3'780'000'000'000},
           {wednesday, eShopBuyType::MONTHLY_COUNT, 7'236'000'000'000},
           {DateTime::FromDate(2026, 12, 27, 15), eShopBuyType::WEEKLY_COUNT, 9 * DateTime::kTicksPerHour},
           {DateTime::FromDate(2026, 12, 28, 15), eShopBuyType::WEEKLY_COUNT,
            6 * DateTime::kTicksPerDay + 9 * DateTime::kTicksPerHour},
           {wednesday, eShopBuyType::NONE, 0},
           {wednesday, eShopBuyType::SECRET_SHOP_COUNT, 0},
       }) {
    EXPECT_EQ(UI_Shop_GridItem::_CalcRestTime(c.m_eType, c.m_Now), c.m_lTicks)
        << static_cast<int>(c.m_eType) << " at " << c.m_Now.Ticks();
  }
}

TEST_F(ShopScreensTest, AcrossTheYearEndTheCellShowsMondayWhileTheServerResetsOnTheFirst) {
  // Bought on Monday 28 December: the cell counts to the next Monday ...
  SetNow(DateTime::FromDate(2026, 12, 28, 15));
  // The record manager is asked at two moments by hand, because RefreshShop compares the purchase
  // time of each record with the current clock.
  auto* pShops = Self()->GetManager<ShopInstanceManager>();
  EXPECT_EQ(UI_Shop_GridItem::_CalcRestTime(eShopBuyType::WEEKLY_COUNT, VornaTimeManager::Instance()->NOW()),
            6 * DateTime::kTicksPerDay + 9 * DateTime::kTicksPerHour);
  // ... while a weekly record bought then starts a new period on 1 January.
  ShopTemplateManager::Instance()->_LoadShopTemplate(
      R"({"S":{"WEEKLY":{"BUY_TYPE":2,"BUY_COUNT":1,"COST_TYPE":0,"COST_ID":"CASH","COST_COUNT":1}}})");
  // The product was added to the table by the lines above, so a record can be made for it. The
  // test sets count and purchase time directly instead of sending a purchase.
  ShopInstanceData* pWeekly = pShops->AddInstanceData(ShopInstanceManager::CreateInstanceData(Product("WEEKLY")));
  ASSERT_TRUE(pWeekly);
  pWeekly->BUY_COUNT(1);
  // The time of the purchase decides to which period the count belongs. Without it the record
  // would have no purchase on 28 December to compare with.
  pWeekly->LAST_BUY_TICKS(VornaTimeManager::Instance()->CURRENT_TICKS());
  SetNow(DateTime::FromDate(2026, 12, 31, 23, 59));
  // One minute before midnight on 31 December nothing resets; a minute later the count is back at
  // 0, although that Friday is in the middle of the week which the cell counts down.
  EXPECT_FALSE(pShops->RefreshShop());
  SetNow(DateTime::FromDate(2027, 1, 1));
  EXPECT_TRUE(pShops->RefreshShop());
  EXPECT_EQ(pWeekly->BUY_COUNT(), 0);
}

// ---- The cell ----

TEST_F(ShopScreensTest, ADailyCellCountsItsLimitThenOffersItsResets) {
  // The player has exactly the price of one purchase and exactly the price of one reset. No button
  // is disabled for lack of items, so the last row is off through its counts alone.
  Own("CASH", 50);
  Own("GOLD", 100);
  struct stCase {
    int m_nBuy;
    int m_nInit;
    const char* m_szLimit;  // "" hidden
    const char* m_szInit;   // "" hidden
    const char* m_szPrice;
    bool m_bInteractable;
  };
  // With a limit of 3 and 2 resets, 2 bought leaves "(1/3)". At 3 bought the limit gives way to
  // the resets left, "(2/2)", and the price changes from 50 CASH to 100 GOLD. One reset used shows
  // "(1/2)". With both used there is nothing left to sell: the cell goes back to "(0/3)" and the
  // price of 50, with the button off.
  for (const stCase& c : std::vector<stCase>{
           {0, 0, "(3/3)", "", "50", true},
           {2, 0, "(1/3)", "", "50", true},
           {3, 0, "", "(2/2)", "100", true},
           {3, 1, "", "(1/2)", "100", true},
           {3, 2, "(0/3)", "", "50", false},
       }) {
    SCOPED_TRACE(std::to_string(c.m_nBuy) + " bought, " + std::to_string(c.m_nInit) + " resets");
    Bought("DAILY_3", c.m_nBuy, c.m_nInit);
    UI_Shop_GridItem* pCell = Cell("DAILY_3");
    ASSERT_TRUE(pCell);
    // The first character of the expected text tells whether the object should be visible, so one
    // column covers both visibility and text.
    EXPECT_EQ(Shown(pCell, "Limit"), *c.m_szLimit != 0);
    if (*c.m_szLimit) {
      EXPECT_EQ(Text(pCell, "Limit/Label_Count"), c.m_szLimit);
    }
    EXPECT_EQ(Shown(pCell, "InitCount"), *c.m_szInit != 0);
    if (*c.m_szInit) {
      EXPECT_EQ(Text(pCell, "InitCount/Label_Count"), c.m_szInit);
    }
    EXPECT_EQ(Text(pCell, "Btn_Purchase/Purchase/Label_Count"), c.m_szPrice);
    EXPECT_EQ(Interactable(pCell), c.m_bInteractable);
    // The expected text comes from the same two functions, with two time parts. This checks that
    // the cell uses the daily reset and the current clock; the tick values themselves are checked
    // in the rest time test.
    EXPECT_EQ(Text(pCell, "RestTime/Label_RestTime"),
              VornaGlobal::ConvertVornaTime(
                  UI_Shop_GridItem::_CalcRestTime(eShopBuyType::DAILY_COUNT, VornaTimeManager::Instance()->NOW()), 2));
    EXPECT_EQ(Text(pCell, "Label_Name"), "Daily gold");
    EXPECT_EQ(Text(pCell, "Ribbon/Label_Desc"), "Best value");
    // Badge 2 is the second badge object only.
    EXPECT_FALSE(Shown(pCell, "Badge_1"));
    EXPECT_TRUE(Shown(pCell, "Badge_2"));
    EXPECT_FALSE(Shown(pCell, "Badge_3"));
    EXPECT_FALSE(Shown(pCell, "Chalice")) << "no chalice in its package";
  }
}

TEST_F(ShopScreensTest, LimitsPricesAndPassesDecideWhetherTheButtonWorks) {
  // No limit: hidden, never disabled; no buy type: no rest time, no ribbon, no badge.
  Own("CASH", 9);
  // Forty purchases without a limit must not count against the product. The product also allows
  // resets, but InitCount stays hidden here.
  Bought("NO_LIMIT_RESET", 40);
  UI_Shop_GridItem* pCell = Cell("NO_LIMIT_RESET");
  ASSERT_TRUE(pCell);
  EXPECT_FALSE(Shown(pCell, "Limit"));
  EXPECT_FALSE(Shown(pCell, "RestTime"));
  EXPECT_FALSE(Shown(pCell, "Ribbon"));
  EXPECT_FALSE(Shown(pCell, "Badge_1"));
  EXPECT_FALSE(Shown(pCell, "InitCount"));
  const std::string strFailed = VornaGlobal::GetColorToHexString(VornaGlobal::GetFailedColor());
  const std::string strSuccess = VornaGlobal::GetColorToHexString(VornaGlobal::GetSuccessColor());
  // The price is 10 CASH and the player has 9: the number turns to the failed colour and the
  // button is off. With 10, which is exactly enough, both change on the next Refresh.
  EXPECT_EQ(Colour(pCell, "Btn_Purchase/Purchase/Label_Count"), strFailed) << "one short";
  EXPECT_FALSE(Interactable(pCell));
  Own("CASH", 10);
  pCell->Refresh();
  EXPECT_EQ(Colour(pCell, "Btn_Purchase/Purchase/Label_Count"), strSuccess);
  EXPECT_TRUE(Interactable(pCell));

  // A video product shows the ads object instead of a price.
  UI_Shop_GridItem* pAds = Cell("FREE_ADS");
  EXPECT_TRUE(Shown(pAds, "Btn_Purchase/Ads"));
  EXPECT_FALSE(Shown(pAds, "Btn_Purchase/Purchase"));
  EXPECT_TRUE(Interactable(pAds));

  // A secret product of limit 0 is disabled (with a secret shop in force).
  EXPECT_FALSE(Interactable(Cell("SECRET_0")));
  EXPECT_TRUE(Interactable(Cell("SECRET_ITEM")));

  // A running non-speed pass blocks its product and shows its time left in one part.
  auto* pPasses = Self()->GetManager<DailyPassInstanceManager>();
  const int64_t lNow = VornaTimeManager::Instance()->CURRENT_TICKS();
  // The VIP pass started a day ago and lasts 7 days, so 6 days are left. The speed pass starts
  // now, so it is running while its product is checked.
  pPasses->ReadData(R"({"ID":"1","TEMPLATE":"PASS_VIP","START_DATE_TICKS":)" +
                    std::to_string(lNow - DateTime::kTicksPerDay) + "}");
  pPasses->ReadData(R"({"ID":"2","TEMPLATE":"PASS_SPEED","START_DATE_TICKS":)" + std::to_string(lNow) + "}");
  UI_Shop_GridItem* pVip = Cell("VIP");
  EXPECT_EQ(Text(pVip, "Btn_Purchase/Label_PassRest"), VornaGlobal::ConvertVornaTime(6 * DateTime::kTicksPerDay, 1));
  // The rest time of the pass takes the place of the price and of the ads object, and the button
  // is off even though the player has the 10 CASH.
  EXPECT_FALSE(Shown(pVip, "Btn_Purchase/Purchase"));
  EXPECT_FALSE(Shown(pVip, "Btn_Purchase/Ads"));
  EXPECT_FALSE(Interactable(pVip));
  UI_Shop_GridItem* pSpeed = Cell("SPEED");
  EXPECT_TRUE(Interactable(pSpeed)) << "a speed pass never blocks";
  EXPECT_EQ(Text(pSpeed, "Btn_Purchase/Label_PassRest"), "");
  // Once the pass has ended the product sells again.
  SetNow(DateTime(lNow + 6 * DateTime::kTicksPerDay));
  pVip->Refresh();
  EXPECT_TRUE(Interactable(pVip));
}

// The bonus is read from the product's package: BOX gives IP_BOX, whose CHALICE entry is 5 to 5
// and shows as a plain "5". The daily cell test checks the other side, a product without a
// package.
TEST_F(ShopScreensTest, TheChaliceBonusShowsItsPackageEntryAndNothingWithoutOne) {
  UI_Shop_GridItem* pBox = Cell("BOX");
  ASSERT_TRUE(pBox);
  EXPECT_TRUE(Shown(pBox, "Chalice"));
  EXPECT_EQ(Text(pBox, "Chalice/Label_Count"), "5");
  // A cell without a product or without the own user draws nothing and does not fail.
  UI_Shop_GridItem* pEmpty = Cell("NO_SUCH_PRODUCT");
  ASSERT_TRUE(pEmpty);
  EXPECT_EQ(Text(pEmpty, "Label_Name"), "");
  // Without an own user there are no records to draw from. The two calls that follow have no
  // expectations: getting through them without a crash is the test.
  UserManager::Instance()->SELF_USER_ID(0);
  pBox->Refresh();
  pBox->OnClickPurchase();
}

// Which popup opens depends on the purchases left, and not on whether the button is enabled: the
// handler is called directly, so the case with both resets used still reaches it.
TEST_F(ShopScreensTest, ATapOpensTheBuyPopupWhileALimitIsLeftElseTheResetPopup) {
  struct stCase {
    const char* m_szKey;
    int m_nBuy;
    int m_nInit;
    eUIType m_eOpens;
  };
  // NO_LIMIT_RESET has no limit but allows 2 resets, and after one purchase its tap leads to the
  // reset popup. FREE_ADS also has no limit but allows no resets, so it opens the buy popup even
  // after nine purchases.
  for (const stCase& c : std::vector<stCase>{
           {"DAILY_3", 2, 0, eUIType::Pf_Ui_Shop_Popup},
           {"DAILY_3", 3, 0, eUIType::Pf_Ui_Shop_Init_Popup},
           {"DAILY_3", 3, 2, eUIType::Pf_Ui_Shop_Init_Popup},
           {"NO_LIMIT_RESET", 1, 0, eUIType::Pf_Ui_Shop_Init_Popup},
           {"FREE_ADS", 9, 0, eUIType::Pf_Ui_Shop_Popup},
       }) {
    SCOPED_TRACE(c.m_szKey + std::string(" bought ") + std::to_string(c.m_nBuy));
    Bought(c.m_szKey, c.m_nBuy, c.m_nInit);
    UI_Shop_GridItem* pCell = Cell(c.m_szKey);
    pCell->OnClickPurchase();
    stUIStatus status;
    ASSERT_TRUE(m_pUI->GetLoadUI(c.m_eOpens, status));
    EXPECT_EQ(status.PriorityUI, eUIType::Pf_Ui_Priority_2);
    // The popup is closed and a frame run before the next case. Otherwise a popup left over from
    // this case could be found under the same id and make the next one pass.
    m_pUI->DestroyUI(c.m_eOpens);
    Frames(1);
  }
}

// ---- Tabs and pages ----

TEST_F(ShopScreensTest, TheTabsShowTheirListsInOrderAndRebuildOnEveryChange) {
  GameObject* pMade = Make(eUIType::Pf_Ui_Normal_Shop);
  auto* pShop = pMade ? pMade->GetComponent<UI_ShopNormal_Main>() : nullptr;
  ASSERT_TRUE(pShop);
  // L_GOLD has four entries, one of them with the key UNKNOWN. The other three keep their order,
  // so the cells are DAILY_3, VIP and FREE_ADS.
  ASSERT_EQ(pShop->GRID_ITEMS().size(), 3u) << "the unknown key gets no cell";
  EXPECT_EQ(pShop->GRID_ITEMS()[0].Get()->SHOP_TEMPLATE_DATA()->KEY(), "DAILY_3");
  EXPECT_EQ(pShop->GRID_ITEMS()[1].Get()->SHOP_TEMPLATE_DATA()->KEY(), "VIP");
  // VIP has SIZE 1 and gets the medium template; FREE_ADS has no SIZE and gets the small one. The
  // object's name shows which prefab was cloned.
  EXPECT_EQ(pShop->GRID_ITEMS()[1].Get()->GetGameObject()->Name(),
            std::string(UI_Shop_GridItem::kMediumTemplate) + "(Clone)");
  EXPECT_EQ(pShop->GRID_ITEMS()[2].Get()->GetGameObject()->Name(),
            std::string(UI_Shop_GridItem::kSmallTemplate) + "(Clone)");
  EXPECT_TRUE(Shown(pShop, "Tabs/Tab_0/On"));
  EXPECT_FALSE(Shown(pShop, "Tabs/Tab_0/Off"));
  EXPECT_TRUE(Shown(pShop, "Tabs/Tab_2/Off"));

  // A handle is kept instead of a pointer: it turns null once its object is destroyed, so asking
  // it later is valid and tells whether the old cell is gone.
  engine::Handle<UI_Shop_GridItem> hFirst = pShop->GRID_ITEMS()[0];
  ASSERT_TRUE(Click(pShop, "Tabs/Tab_2"));
  // The destruction of the old cells takes effect with the frame, so hFirst is checked after it.
  Frames(1);
  EXPECT_EQ(pShop->SELECT_TAB_INDEX(), 2);
  EXPECT_TRUE(pShop->GRID_ITEMS().empty()) << "a missing list shows nothing";
  EXPECT_FALSE(hFirst.Get()) << "the old cells are destroyed";
  EXPECT_TRUE(Shown(pShop, "Tabs/Tab_2/On"));
  EXPECT_FALSE(Shown(pShop, "Tabs/Tab_2/Event"));
  // Selecting by type goes through the tab order of this shop: TICKET is its tab 1. CRYSTAL
  // belongs to the material shop and falls back to tab 0, which rebuilds the three cells.
  pShop->SELECT_TAB_TYPE(eShopTabType::SHOP_TAB_TICKET);
  EXPECT_EQ(pShop->SELECT_TAB_INDEX(), 1);
  pShop->SELECT_TAB_TYPE(eShopTabType::SHOP_TAB_CRYSTAL);
  EXPECT_EQ(pShop->SELECT_TAB_INDEX(), 0) << "a type of another shop selects the first tab";
  EXPECT_EQ(pShop->GRID_ITEMS().size(), 3u);

  // The same base behaviour with another set of tabs: here CHALICE is tab 3, and EVENT is the type
  // that does not belong and falls back to tab 0, the list with BOX.
  GameObject* pMaterial = Make(eUIType::Pf_Ui_Material_Shop, eUIType::Pf_Ui_Priority_1);
  auto* pMaterialShop = pMaterial ? pMaterial->GetComponent<UI_ShopMaterial_Main>() : nullptr;
  ASSERT_TRUE(pMaterialShop);
  pMaterialShop->SELECT_TAB_TYPE(eShopTabType::SHOP_TAB_CHALICE);
  EXPECT_EQ(pMaterialShop->SELECT_TAB_INDEX(), 3);
  pMaterialShop->SELECT_TAB_TYPE(eShopTabType::SHOP_TAB_EVENT);
  EXPECT_EQ(pMaterialShop->SELECT_TAB_INDEX(), 0);
  ASSERT_EQ(pMaterialShop->GRID_ITEMS().size(), 1u);
  EXPECT_EQ(pMaterialShop->GRID_ITEMS()[0].Get()->SHOP_TEMPLATE_DATA()->KEY(), "BOX");
  pMaterialShop->OnClickMoni();  // no skeleton data: nothing
}

// The tap handler starts Buy and waits for its completion to go back to Idle. The test supplies
// small animation data with just these two names and counts how often an animation starts.
TEST_F(ShopScreensTest, TheShopkeeperPlaysBuyOncePerTapThenLoopsIdle) {
  GameObject* pMade = Make(eUIType::Pf_Ui_Material_Shop, eUIType::Pf_Ui_Priority_1);
  auto* pShop = pMade ? pMade->GetComponent<UI_ShopMaterial_Main>() : nullptr;
  ASSERT_TRUE(pShop);
  anim::SkeletonGraphic* pSkeleton = pShop->m_Skeleton.Get();
  ASSERT_TRUE(pSkeleton);
  pSkeleton->SetSkeletonData(
      anim::SkeletonData::Parse(R"({"animations":[{"name":"Idle","duration":1},{"name":"Buy","duration":0.5}]})"));
  anim::AnimationState* pState = pSkeleton->GetAnimationState();
  // Idle is started before the counter is attached, so this first start is not counted.
  pState->SetAnimation(0, "Idle", true);
  int nStarts = 0;
  pState->Start.Add([&](anim::TrackEntry*) { ++nStarts; });
  const auto fnPlaying = [&] { return pState->GetCurrent(0)->AnimationName(); };

  pShop->OnClickMoni();
  EXPECT_EQ(fnPlaying(), "Buy");
  // Buy lasts 0.5 s. After 0.2 s it is still playing and the second tap must not start it again;
  // after 0.6 s more it has ended and Idle has taken over.
  Frames(2, 0.1);
  pShop->OnClickMoni();
  EXPECT_EQ(nStarts, 1) << "a tap while Buy plays is ignored";
  Frames(6, 0.1);
  EXPECT_EQ(fnPlaying(), "Idle");
  EXPECT_TRUE(pState->GetCurrent(0)->Loop());
  // A handler left attached would pile up with each tap and also run when the looping Idle
  // completes.
  EXPECT_EQ(pState->Complete.Count(), 0u) << "the completion handler is detached";
  pShop->OnClickMoni();
  EXPECT_EQ(fnPlaying(), "Buy");
  // The three starts are the first Buy, the Idle after it and the second Buy.
  EXPECT_EQ(nStarts, 3);
}

TEST_F(ShopScreensTest, TheChooserOpensTheNormalShopOnTheSecondLayerAndTheMaterialShopOnTheFirst) {
  // The chooser is made anew for each button, since using one closes it. The layer differs by
  // shop, so the priority is part of the expectation.
  for (const auto& [szButton, eShop, ePriority] : std::vector<std::tuple<const char*, eUIType, eUIType>>{
           {"Btn_NormalShop", eUIType::Pf_Ui_Normal_Shop, eUIType::Pf_Ui_Priority_2},
           {"Btn_MaterialShop", eUIType::Pf_Ui_Material_Shop, eUIType::Pf_Ui_Priority_1}}) {
    GameObject* pChooser = Make(eUIType::Pf_Ui_Shop);
    ASSERT_TRUE(pChooser);
    ASSERT_TRUE(Click(pChooser->GetComponent<UI_ShopSelect_Main>(), szButton));
    Frames(1);
    EXPECT_FALSE(Made(eUIType::Pf_Ui_Shop)) << szButton << ": the chooser closes";
    stUIStatus status;
    ASSERT_TRUE(m_pUI->GetLoadUI(eShop, status)) << szButton;
    EXPECT_EQ(status.PriorityUI, ePriority);
    m_pUI->DestroyUI(eShop);
    Frames(1);
  }
}

// Pages are made the first time they are shown and kept under the entry's template key. The list
// has three entries, E1, E2 and E3, and the page template of E2 does not exist.
TEST_F(ShopScreensTest, EventPagesStepWithinTheListAndGoWithTheScreen) {
  engine::Prefab* pPrefab = m_pUI->GetUIPrefab(UI_ShopEvent_Main::kTemplate);
  GameObject* pMade = pPrefab ? engine::Instantiate(*pPrefab) : nullptr;
  auto* pEvent = pMade ? pMade->GetComponent<UI_ShopEvent_Main>() : nullptr;
  ASSERT_TRUE(pEvent);
  pEvent->Refresh();
  ASSERT_EQ(pEvent->PAGES().size(), 1u);
  // Taken while E1 is the sole page, to follow it through being hidden, shown again and destroyed.
  engine::Handle<GameObject> hFirst = pEvent->PAGES().at("E1");
  pEvent->OnClickLeft();
  EXPECT_EQ(pEvent->SELECT_INDEX(), 0) << "left on the first page";
  pEvent->OnClickRight();
  EXPECT_EQ(pEvent->SELECT_INDEX(), 1);
  // The index still moves to 1, so a broken entry does not stop the player from reaching the third
  // page. With no page to show for E2, E1 stays on the screen.
  EXPECT_EQ(pEvent->PAGES().count("E2"), 0u) << "a missing page template makes nothing";
  EXPECT_TRUE(hFirst.Get()->ActiveSelf()) << "no page of its own hides none";
  pEvent->OnClickRight();
  EXPECT_EQ(pEvent->SELECT_INDEX(), 2);
  EXPECT_FALSE(hFirst.Get()->ActiveSelf());
  pEvent->OnClickRight();
  EXPECT_EQ(pEvent->SELECT_INDEX(), 2) << "right on the last page";
  // Selecting by key jumps from page 2 back to the cached first page, which is shown again and not
  // built anew. An unknown key leaves the index where it was.
  pEvent->SelectPackage("E1");
  EXPECT_EQ(pEvent->SELECT_INDEX(), 0);
  EXPECT_TRUE(hFirst.Get()->ActiveSelf());
  pEvent->SelectPackage("NO_SUCH");
  EXPECT_EQ(pEvent->SELECT_INDEX(), 0);
  engine::Handle<GameObject> hThird = pEvent->PAGES().at("E3");
  // Hiding the screen clears its pages. The handles are asked after a frame, when the destruction
  // has taken effect.
  pMade->SetActive(false);
  Frames(1);
  EXPECT_FALSE(hFirst.Get());
  EXPECT_FALSE(hThird.Get());
  EXPECT_TRUE(pEvent->PAGES().empty());
}

TEST_F(ShopScreensTest, TheSecondEventShopTakesItsCellsFromThePool) {
  GameObject* pMade = Make(eUIType::Pf_Ui_Shop_Event_White_Day_2018, eUIType::Pf_Ui_Priority_1);
  auto* pShop = pMade ? pMade->GetComponent<UI_WhiteDay_Shop_Main>() : nullptr;
  ASSERT_TRUE(pShop);
  ASSERT_EQ(pShop->GRID_ITEMS().size(), 2u);
  EXPECT_EQ(pShop->GRID_ITEMS()[1].Get()->SHOP_TEMPLATE_DATA()->KEY(), "DAILY_3");
  // The handle tells the two ways of rebuilding apart: after the same kind of refresh the normal
  // shop's old cells are gone, while here the object lives on in the pool.
  engine::Handle<UI_Shop_GridItem> hFirst = pShop->GRID_ITEMS()[0];
  pShop->Refresh();
  ASSERT_EQ(pShop->GRID_ITEMS().size(), 2u);
  EXPECT_TRUE(hFirst.Get()) << "released to the pool and taken again, not destroyed";
  // A cell that comes back from the pool was switched off there, so the shop has to switch it on
  // again.
  EXPECT_TRUE(pShop->GRID_ITEMS()[0].Get()->GetGameObject()->ActiveSelf());
}

// ---- Package countdowns ----

class CountingPackage : public UI_Package_Main {
 public:
  void Refresh() override { ++m_arrCount[0]; }
  void Refresh2() override { ++m_arrCount[1]; }
  void Refresh3() override { ++m_arrCount[2]; }
  int m_arrCount[3] = {0, 0, 0};
};
// The same counters on the daily screen, which treats the third sell mode differently.
class CountingDailyPackage : public UI_Daily_Package_Main {
 public:
  void Refresh() override { ++m_arrCount[0]; }
  void Refresh2() override { ++m_arrCount[1]; }
  void Refresh3() override { ++m_arrCount[2]; }
  int m_arrCount[3] = {0, 0, 0};
};

TEST_F(ShopScreensTest, PackageCountdownsRedrawAtOnceAndEachSecondOfRealTime) {
  struct stCase {
    bool m_bDaily;
    ePackageSellMode m_eMode;
    std::vector<int> m_listCounts;
  };
  // Game time stands still for the whole test, so a countdown that ran on game time would redraw
  // once and then stop. The loop uses expectations that do not abort, so the last line is reached
  // and sets the scale back to 1 for the tests after it.
  engine::Engine::Instance().SetTimeScale(0);
  // Each 4 is one redraw at once plus one for each of the 3 seconds. The sell mode says how many
  // slots count down. The daily screen has two slots with a countdown, and in the mode THREE it
  // starts none.
  for (const stCase& c : std::vector<stCase>{
           {false, ePackageSellMode::ONE, {4, 0, 0}},
           {false, ePackageSellMode::TWO, {4, 4, 0}},
           {false, ePackageSellMode::THREE, {4, 4, 4}},
           {true, ePackageSellMode::ONE, {4, 0, 0}},
           {true, ePackageSellMode::TWO, {4, 4, 0}},
           {true, ePackageSellMode::THREE, {0, 0, 0}},
       }) {
    SCOPED_TRACE(std::to_string(c.m_bDaily) + " mode " + std::to_string(static_cast<int>(c.m_eMode)));
    GameObject* pObject = GameObject::Create("Package");
    // The object is created inactive so the sell mode is set before activation. The countdowns
    // start when the object is switched on and follow the mode they find then.
    pObject->SetActive(false);
    UI_Package_Main* pPackage = nullptr;
    int* pCounts = nullptr;
    if (c.m_bDaily) {
      auto* p = pObject->AddComponent<CountingDailyPackage>();
      pPackage = p;
      pCounts = p->m_arrCount;
    } else {
      auto* p = pObject->AddComponent<CountingPackage>();
      pPackage = p;
      pCounts = p->m_arrCount;
    }
    pPackage->SELL_MODE(c.m_eMode);
    pObject->SetActive(true);
    for (int i = 0; i < 30; ++i) world.Tick(0.1);  // 3 s of real time, game time frozen
    EXPECT_EQ(std::vector<int>(pCounts, pCounts + 3), c.m_listCounts);
    // Two more seconds with the object off must add nothing: the counts stay the same as before.
    pObject->SetActive(false);
    for (int i = 0; i < 20; ++i) world.Tick(0.1);
    EXPECT_EQ(std::vector<int>(pCounts, pCounts + 3), c.m_listCounts) << "stopped with the screen";
    engine::Destroy(pObject);
  }
  engine::Engine::Instance().SetTimeScale(1);
}

// Counts its redraws in place of drawing, so the page can be tested without a slot or product of
// its own.
class CountingOffer : public UI_Package_NormalPage_Handler {
 public:
  void Refresh() override { ++m_nCount; }
  int m_nCount = 0;
};

TEST_F(ShopScreensTest, PackagePagesRedrawEachSetProductsHandlerEverySecond) {
  GameObject* pObject = GameObject::Create("Page");
  pObject->SetActive(false);
  auto* pPage = pObject->AddComponent<UI_Package_NormalPage>();
  std::vector<CountingOffer*> listOffer;
  // The offers are separate objects, not children of the page, so switching the page off leaves
  // them active. That no redraws arrive then is the page's doing.
  for (int i = 0; i < 3; ++i) {
    listOffer.push_back(GameObject::Create("Offer")->AddComponent<CountingOffer>());
    pPage->m_listHandler.emplace_back(listOffer.back());
  }
  // The second product is not set; the fourth has no handler.
  pPage->m_listProduct = {Product("DAILY_3"), nullptr, Product("VIP"), Product("BOX")};
  pObject->SetActive(true);
  for (int i = 0; i < 30; ++i) world.Tick(0.1);
  EXPECT_EQ(listOffer[0]->m_nCount, 4);
  EXPECT_EQ(listOffer[1]->m_nCount, 0);
  EXPECT_EQ(listOffer[2]->m_nCount, 4);
  // The third handler is destroyed while the page still holds its handle, so the restart has to
  // check each handle before using it.
  engine::Destroy(listOffer[2]->GetGameObject());
  pObject->SetActive(false);
  for (int i = 0; i < 20; ++i) world.Tick(0.1);
  pObject->SetActive(true);
  // Four redraws from before, none in the two hidden seconds and one on switching on again make 5.
  EXPECT_EQ(listOffer[0]->m_nCount, 5) << "restarted at once; a destroyed handler is skipped";
}

// ---- Package screens ----

TEST_F(ShopScreensTest, PackageTabsMapTheirIndexesToThePackageTabsBothWays) {
  // The indexes 4 and -1 lie outside the four tabs and give the first one, so a bad index cannot
  // select a tab that does not exist.
  const std::vector<std::pair<int32_t, eShopTabType>> listCase = {
      {0, eShopTabType::SHOP_TAB_PACKAGE},   {1, eShopTabType::SHOP_TAB_PACKAGE_1},
      {2, eShopTabType::SHOP_TAB_PACKAGE_2}, {3, eShopTabType::SHOP_TAB_PACKAGE_3},
      {4, eShopTabType::SHOP_TAB_PACKAGE},   {-1, eShopTabType::SHOP_TAB_PACKAGE}};
  for (const auto& [nIndex, eType] : listCase) EXPECT_EQ(UI_Package_Shop_Main::TabType(nIndex), eType) << nIndex;
  // Going from index to type and back must give the same index for each of the tabs. A type of
  // another shop, such as GOLD, gives index 0.
  for (int32_t nIndex = 0; nIndex < UI_Package_Shop_Main::kTabCount; ++nIndex)
    EXPECT_EQ(UI_Package_Shop_Main::TabIndex(UI_Package_Shop_Main::TabType(nIndex)), nIndex);
  EXPECT_EQ(UI_Package_Shop_Main::TabIndex(eShopTabType::SHOP_TAB_GOLD), 0);
}

// Adds to the shop fixture what the package screens need: the carousel with its pages, dots and
// arrows, a single page cell, the standalone screens, and Shows, which puts a slot into one line
// of text.
class PackageScreensTest : public ShopScreensTest {
 protected:
  UI_Package_Shop_Main* Carousel() {
    GameObject* pMade = Make(eUIType::Pf_Ui_Event_Shop, eUIType::Pf_Ui_Priority_1);
    return pMade ? pMade->GetComponent<UI_Package_Shop_Main>() : nullptr;
  }
  // The carousel caches the pages it has made, and the shown one is the cached page that is
  // active. Null means that no page is shown, as on a tab without a list.
  static UI_Package_Page* ShownPage(UI_Package_Shop_Main* pCarousel) {
    for (const auto& [strKey, hPage] : pCarousel->PAGES())
      if (hPage.Get() && hPage.Get()->ActiveSelf()) return hPage.Get()->GetComponent<UI_Package_Page>();
    return nullptr;
  }
  // One value per dot, true where its lit object is active, so the size gives the number of
  // entries and the true value the selected one.
  static std::vector<bool> Dots(UI_Package_Shop_Main* pCarousel) {
    std::vector<bool> listOn;
    for (const auto& hDot : pCarousel->DOTS()) listOn.push_back(hDot.Get()->m_OnObject.Get()->ActiveSelf());
    return listOn;
  }
  static std::pair<bool, bool> Arrows(UI_Package_Shop_Main* pCarousel) {
    return {pCarousel->m_LeftArrow.Get()->ActiveSelf(), pCarousel->m_RightArrow.Get()->ActiveSelf()};
  }
  // A lone page cell of the product, drawn.
  UI_Package_NormalPage_Handler* PackageCell(const char* szKey) {
    engine::Prefab* pPrefab = m_pUI->GetUIPrefab(UI_Package_NormalPage::kTemplate);
    GameObject* pMade = pPrefab ? engine::Instantiate(*pPrefab) : nullptr;
    auto* pPage = pMade ? pMade->GetComponent<UI_Package_Page>() : nullptr;
    UI_Package_NormalPage_Handler* pCell = pPage ? pPage->m_listHandler.at(0).Get() : nullptr;
    if (!pCell) return nullptr;
    pCell->SHOP_TEMPLATE_DATA(Product(szKey));
    pCell->Refresh();
    return pCell;
  }
  template <class TScreen>
  TScreen* Standalone(const char* szTemplate) {
    engine::Prefab* pPrefab = m_pUI->GetUIPrefab(szTemplate);
    GameObject* pMade = pPrefab ? engine::Instantiate(*pPrefab) : nullptr;
    return pMade ? pMade->GetComponent<TScreen>() : nullptr;
  }
  // Gives a slot as "remaining on/off price rest", with "-" for a part that is hidden. For example
  // "(0/1) off - 29d" means none left, button off, price hidden and 29 days to wait. The button is
  // read directly, so the two words also appear when the price is hidden.
  static std::string Shows(const stPackageSlot& slot) {
    std::string strShown = slot.m_RemainObject.Get()->ActiveSelf() ? slot.m_RemainLabel.Get()->Text() : "-";
    strShown += slot.m_BuyButton.Get()->Interactable() ? " on " : " off ";
    strShown += slot.m_PriceObject.Get()->ActiveSelf() ? slot.m_PriceLabel.Get()->Text() : "-";
    strShown += " ";
    strShown += slot.m_RestTimeObject.Get()->ActiveSelf() ? slot.m_RestTimeLabel.Get()->Text() : "-";
    return strShown;
  }
  // Gives the player a PASS_30 that started at midnight nDaysAgo days back. Counting from midnight
  // keeps the days left whole, whatever the time of day. The assertion ends just this helper, not
  // the test that calls it.
  static void HoldPass(int nDaysAgo) {
    auto pPass = std::make_unique<DailyPassInstanceData>();
    pPass->TEMPLATE_KEY("PASS_30");
    pPass->START_DATE_TICKS(VornaTimeManager::Instance()->TODAY_DATE_TICKS() - nDaysAgo * DateTime::kTicksPerDay);
    ASSERT_NE(Self()->GetManager<DailyPassInstanceManager>()->AddInstanceData(std::move(pPass)), nullptr);
  }
};

TEST_F(PackageScreensTest, TheCarouselShowsOnePageOfTheTabWithItsDotsAndArrows) {
  UI_Package_Shop_Main* pCarousel = Carousel();
  ASSERT_TRUE(pCarousel);
  UI_Package_Page* pPage = ShownPage(pCarousel);
  ASSERT_TRUE(pPage);
  EXPECT_EQ(pPage->TAB_TYPE(), "SHOP_TAB_PACKAGE");
  EXPECT_EQ(pPage->PACKAGE_TYPE(), ePackageType::PACKAGE);
  // The page takes the products of its list entry in the order of the three template keys.
  EXPECT_EQ(pPage->m_listProduct,
            (std::vector<const ShopTemplateData*>{Product("PKG_WEEKLY"), Product("PKG_ONCE"), Product("PKG_FREE")}));
  // L_PKG_0 has two entries, so there are two dots, and on the first page just the right arrow is
  // shown.
  EXPECT_EQ(Dots(pCarousel), (std::vector<bool>{true, false}));
  EXPECT_EQ(Arrows(pCarousel), std::make_pair(false, true));
  EXPECT_TRUE(pCarousel->m_listTabOn[0].Get()->ActiveSelf());
  EXPECT_FALSE(pCarousel->m_listTabOff[0].Get()->ActiveSelf());
  EXPECT_TRUE(pCarousel->m_listTabOff[1].Get()->ActiveSelf());

  // No list key: no page, one dot, no arrows; the arrows have nothing to step through.
  GameObject* pFirstPage = pPage->SelfObject();
  pCarousel->OnClickTab(1);
  EXPECT_TRUE(pCarousel->PAGES().empty());
  EXPECT_FALSE(pFirstPage->ActiveSelf()) << "back in the pool";
  EXPECT_EQ(Dots(pCarousel), (std::vector<bool>{true}));
  EXPECT_EQ(Arrows(pCarousel), std::make_pair(false, false));
  pCarousel->OnClickRight();
  EXPECT_EQ(pCarousel->SELECT_INDEX(), 0);

  struct stStep {
    int32_t m_nIndex;
    std::pair<bool, bool> m_Arrows;
    int32_t m_nState;
  };
  // Tab 2 has three entries. The arrow state for a count of 3 is 1 on the first page, 2 between
  // and 3 on the last, and with a count of 1 it is 0, for no arrows.
  pCarousel->OnClickTab(2);
  for (const stStep& step : std::vector<stStep>{{0, {false, true}, 1}, {1, {true, true}, 2}, {2, {true, false}, 3}}) {
    SCOPED_TRACE(step.m_nIndex);
    // The first step checks the page as the tab opened it; the later ones move on by one first.
    if (step.m_nIndex > 0) pCarousel->OnClickRight();
    EXPECT_EQ(pCarousel->SELECT_INDEX(), step.m_nIndex);
    EXPECT_EQ(pCarousel->_GetArrowState(3), step.m_nState);
    EXPECT_EQ(Arrows(pCarousel), step.m_Arrows);
  }
  EXPECT_EQ(pCarousel->_GetArrowState(1), 0);
  pCarousel->OnClickRight();
  EXPECT_EQ(pCarousel->SELECT_INDEX(), 2) << "right on the last page";
  EXPECT_EQ(pCarousel->PAGES().size(), 3u) << "one cached page per entry seen";
  // One more click than there are pages to go back: from 2 to 1 to 0, and the third has no effect.
  pCarousel->OnClickLeft();
  pCarousel->OnClickLeft();
  pCarousel->OnClickLeft();
  EXPECT_EQ(pCarousel->SELECT_INDEX(), 0);
  EXPECT_EQ(ShownPage(pCarousel)->m_listProduct, (std::vector<const ShopTemplateData*>{Product("PKG_DAILY")}));

  // An entry without a page template ends the refresh; an entry without products shows none.
  pCarousel->OnClickTab(3);
  EXPECT_TRUE(pCarousel->PAGES().empty());
  // The second entry of L_PKG_3 has a page but no template keys, so the page is shown with its
  // product list empty and each of its cells hidden.
  pCarousel->OnClickRight();
  pPage = ShownPage(pCarousel);
  ASSERT_TRUE(pPage);
  EXPECT_TRUE(pPage->m_listProduct.empty());
  for (const auto& hCell : pPage->m_listHandler) EXPECT_FALSE(hCell.Get()->GetGameObject()->ActiveSelf());
  // A missing page template ends the refresh too, leaving the page before.
  pCarousel->OnClickRight();
  // The index has moved on although no page could be made, so the player can step past such an
  // entry. The cache still holds the one page from the entry before.
  EXPECT_EQ(pCarousel->SELECT_INDEX(), 2);
  EXPECT_EQ(pCarousel->PAGES().size(), 1u);
  EXPECT_EQ(ShownPage(pCarousel), pPage);

  GameObject* pShown = pPage->SelfObject();
  pCarousel->SelfObject()->SetActive(false);
  EXPECT_TRUE(pCarousel->PAGES().empty()) << "hiding returns the pages";
  EXPECT_FALSE(pShown->ActiveSelf());
}

TEST_F(PackageScreensTest, SelectingAProductOpensTheFirstEntryThatListsItInAnyOfItsThreeKeys) {
  UI_Package_Shop_Main* pCarousel = Carousel();
  ASSERT_TRUE(pCarousel);
  struct stCase {
    const char* m_szKey;
    int32_t m_nTab;
    int32_t m_nIndex;
  };
  // Products may be listed more than once, and the first match in tab and entry order wins:
  // PKG_ONCE is the second key of the very first entry and also appears on later pages.
  // PKG_NEGATIVE is found through a third key. A key that is not listed opens the first page of
  // the first tab.
  for (const stCase& c : std::vector<stCase>{{"PKG_NEGATIVE", 2, 1},
                                             {"PKG_PASS_FREE", 0, 1},
                                             {"PKG_ONCE", 0, 0},
                                             {"PKG_DAILY", 2, 0},
                                             {"NO_SUCH", 0, 0},
                                             {"", 0, 0}}) {
    SCOPED_TRACE(c.m_szKey);
    // Each case starts from tab 2, page 1, with two pages in the cache. The single page left
    // afterwards shows that the selection rebuilt the view even where it ends on the same page.
    pCarousel->OnClickTab(2);
    pCarousel->OnClickRight();
    pCarousel->SelectPackage(c.m_szKey);
    EXPECT_EQ(pCarousel->SELECT_TAB_INDEX(), c.m_nTab);
    EXPECT_EQ(pCarousel->SELECT_INDEX(), c.m_nIndex);
    EXPECT_EQ(pCarousel->PAGES().size(), 1u) << "the cache was emptied";
  }
}

TEST_F(PackageScreensTest, ALayoutThatShrankUnderTheOpenScreenLeavesThePageUntilTheIndexIsBackInside) {
  UI_Package_Shop_Main* pCarousel = Carousel();
  ASSERT_TRUE(pCarousel);
  // Goes to the last of the three pages, the one whose index will not exist after the change.
  pCarousel->OnClickTab(2);
  pCarousel->OnClickRight();
  pCarousel->OnClickRight();
  UI_Package_Page* pPage = ShownPage(pCarousel);
  ASSERT_TRUE(pPage);
  // On 1 January 2030 the second SHOP_DATE row applies and the tab has one entry. With the index
  // at 2 the refresh has nothing to draw and leaves the page and its dots alone.
  SetNow(DateTime::FromDate(2030, 1, 1, 12));
  pCarousel->Refresh();
  EXPECT_EQ(pCarousel->SELECT_INDEX(), 2);
  EXPECT_EQ(ShownPage(pCarousel), pPage);
  EXPECT_EQ(pCarousel->DOTS().size(), 3u) << "the dots of before";
  // The first step goes from 2 to 1, which is still outside the new list; the second reaches 0,
  // where the page, dots and arrows are drawn from the new layout.
  pCarousel->OnClickLeft();
  pCarousel->OnClickLeft();
  EXPECT_EQ(pCarousel->SELECT_INDEX(), 0);
  ASSERT_TRUE(ShownPage(pCarousel));
  EXPECT_EQ(ShownPage(pCarousel)->m_listProduct, (std::vector<const ShopTemplateData*>{Product("PKG_FREE")}));
  EXPECT_EQ(pCarousel->DOTS().size(), 1u);
  EXPECT_EQ(Arrows(pCarousel), std::make_pair(false, false));
}

TEST_F(PackageScreensTest, ACellShowsItsCountPriceAndTimeToTheNextReset) {
  struct stCase {
    const char* m_szKey;
    int m_nBought;
    DateTime m_Now;
    std::string m_strShown;  // remaining, button, price, rest time
  };
  // Package cells show their rest time with three parts, where the shop cells use two.
  const auto time = [](int64_t lTicks) { return VornaGlobal::ConvertVornaTime(lTicks, 3); };
  const DateTime sunday = DateTime::FromDate(2026, 12, 27, 23);
  // A price of 120.4 shows as 120. On Sunday at 23:00 a sold-out weekly product has an hour to
  // wait, and at Monday 00:00 a full 7 days. Five bought of 3 shows 0 left, not -2. A sold-out
  // product with a period hides its price and shows the time; one without a period shows
  // "Unavailable". The limit of -2 is shown as (0/0) and sells nothing, unlike 0, which is
  // unlimited.
  for (const stCase& c : std::vector<stCase>{
           {"PKG_WEEKLY", 0, sunday, "(3/3) on 120 -"},
           {"PKG_WEEKLY", 3, sunday, "(0/3) off - " + time(DateTime::kTicksPerHour)},
           {"PKG_WEEKLY", 3, DateTime::FromDate(2026, 12, 28), "(0/3) off - " + time(7 * DateTime::kTicksPerDay)},
           {"PKG_WEEKLY", 5, sunday, "(0/3) off - " + time(DateTime::kTicksPerHour)},
           {"PKG_DAILY", 1, DateTime::FromDate(2026, 12, 23, 23, 30),
            "(0/1) off - " + time(30 * DateTime::kTicksPerMinute)},
           {"PKG_MONTHLY", 1, DateTime::FromDate(2027, 1, 31, 12), "(0/1) off - " + time(12 * DateTime::kTicksPerHour)},
           {"PKG_ONCE", 1, sunday, "(0/1) off Unavailable -"},
           {"PKG_ONCE", 0, sunday, "(1/1) on Buy -"},
           {"PKG_FREE", 4, sunday, "- on Buy -"},
           {"PKG_NEGATIVE", 0, sunday, "(0/0) off Unavailable -"},
       }) {
    SCOPED_TRACE(std::string(c.m_szKey) + " x" + std::to_string(c.m_nBought));
    // Clock and record are set before the cell is made, as it draws once in PackageCell. The cases
    // jump back and forth in time, so each needs a cell of its own.
    SetNow(c.m_Now);
    Bought(c.m_szKey, c.m_nBought);
    UI_Package_NormalPage_Handler* pCell = PackageCell(c.m_szKey);
    ASSERT_TRUE(pCell);
    EXPECT_EQ(Shows(pCell->m_Slot), c.m_strShown);
    // The sold-out flag and the button must agree, so the expected value is read from the same
    // text.
    EXPECT_EQ(pCell->SOLD_OUT(), c.m_strShown.find(" off ") != std::string::npos);
  }
}

TEST_F(PackageScreensTest, ACellRedrawsWithinASecondAndItsPurchaseRedrawsItOnce) {
  // The record is set before the carousel opens, so the first drawing already shows the product as
  // sold out.
  Bought("PKG_WEEKLY", 3);
  UI_Package_Shop_Main* pCarousel = Carousel();
  ASSERT_TRUE(pCarousel);
  UI_Package_NormalPage_Handler* pCell = ShownPage(pCarousel)->m_listHandler.at(0).Get();
  EXPECT_EQ(pCell->m_Slot.m_RemainLabel.Get()->Text(), "(0/3)");
  Bought("PKG_WEEKLY", 0);  // a limit reset pushed by the server
  // 22 frames of 0.05 s are 1.1 s, long enough for one redraw by the page's countdown.
  Frames(22);
  EXPECT_EQ(pCell->m_Slot.m_RemainLabel.Get()->Text(), "(3/3)");
  EXPECT_TRUE(pCell->m_Slot.m_BuyButton.Get()->Interactable());

  ASSERT_TRUE(Click(pCell, "Btn_Buy"));
  stUIStatus status;
  ASSERT_TRUE(m_pUI->GetLoadUI(eUIType::Pf_Ui_Shop_Popup, status));
  EXPECT_EQ(status.PriorityUI, eUIType::Pf_Ui_Priority_2);
  auto* pPopup = status.UI_OBJECT.Get()->GetComponent<UI_Shop_ItemBuy_Popup>();
  EXPECT_EQ(pPopup->SHOP_TEMPLATE_DATA(), Product("PKG_WEEKLY"));
  Bought("PKG_WEEKLY", 1);
  // The answer is handed straight to the popup and no frame runs before the label is read. So the
  // "(2/3)" can come just from the refresh action that the cell gave to the popup.
  pPopup->OnReceivedShopItemBuy(Msg::SHOP_BUY, ePacketResult::SUCCESS,
                                json::Parse(R"({"ARRAY_DATA_1":[{"TYPE":3,"TEMPLATE":"GOLD","COUNT":5}]})").m_Node);
  EXPECT_EQ(pCell->m_Slot.m_RemainLabel.Get()->Text(), "(2/3)") << "redrawn by the answer, not the second";
}

TEST_F(PackageScreensTest, TheStandaloneScreensFillTheirSlotsFromTheEntryNamingThem) {
  // A standalone screen looks for the list entry whose page template is its own name. That entry
  // is the last one in L_PKG_3, which explains the tab type.
  auto* pMain = Standalone<UI_Package_Main>(UI_Package_Main::kTemplate);
  ASSERT_TRUE(pMain);
  EXPECT_EQ(pMain->TAB_TYPE(), "SHOP_TAB_PACKAGE_3");
  // The second key names no product: the slot empties, and the third still decides the mode.
  EXPECT_EQ(pMain->SLOT(0).m_pProduct, Product("PKG_WEEKLY"));
  EXPECT_EQ(pMain->SLOT(1).m_pProduct, nullptr);
  EXPECT_EQ(pMain->SLOT(2).m_pProduct, Product("PKG_FREE"));
  // The sell mode follows the position of the last product and not the number of products: slots 0
  // and 2 are filled, and the mode is THREE. Counting products would give TWO and leave the third
  // slot without a countdown.
  EXPECT_EQ(pMain->SELL_MODE(), ePackageSellMode::THREE);
  EXPECT_FALSE(pMain->SLOT(1).m_SlotObject.Get()->ActiveSelf());
  EXPECT_EQ(Shows(pMain->SLOT(0)), "(3/3) on 120 -");

  // The entry for this screen also names PKG_ONCE as its third product, and the screen must ignore
  // it: it has two slots to fill and stays in mode TWO.
  auto* pDaily = Standalone<UI_Daily_Package_Main>(UI_Daily_Package_Main::kTemplate);
  ASSERT_TRUE(pDaily);
  EXPECT_EQ(pDaily->SLOT(0).m_pProduct, Product("PKG_PASS_30"));
  EXPECT_EQ(pDaily->SLOT(1).m_pProduct, Product("PKG_PASS_FREE"));
  EXPECT_EQ(pDaily->SLOT(2).m_pProduct, nullptr) << "the third key is not the daily screen's";
  EXPECT_EQ(pDaily->SELL_MODE(), ePackageSellMode::TWO);
  // The screen destroys itself on exit, so it is held by a handle; the plain pointer must not be
  // used after the click.
  engine::Handle<UI_Daily_Package_Main> hDaily(pDaily);
  ASSERT_TRUE(Click(pDaily, "Btn_Exit"));
  Frames(1);
  EXPECT_FALSE(hDaily.Get());
}

TEST_F(PackageScreensTest, TheDailyScreenWaitsForAHeldPassOfALimitedProduct) {
  SetNow(DateTime::FromDate(2026, 12, 23, 15));
  auto* pDaily = Standalone<UI_Daily_Package_Main>(UI_Daily_Package_Main::kTemplate);
  ASSERT_TRUE(pDaily);
  struct stCase {
    const char* m_szLabel;
    int m_nBought;
    int m_nPassDaysAgo;  // -1: no pass
    std::string m_strLimited;
    std::string m_strUnlimited;
  };
  // The days left are 30 less the days since the start, less the current day: started today gives
  // 29, three days ago 26, and 29 days ago 0, which shows no time. While days are left the limited
  // product waits, even when its count is reset. The product without a limit can be bought in each
  // case, pass or not.
  const std::vector<stCase> listCase = {
      {"bought today", 1, 0, "(0/1) off - 29d", "- on Buy -"},
      {"last day", 1, 29, "(0/1) off Unavailable -", "- on Buy -"},
      {"reset, pass held", 0, 3, "(1/1) off - 26d", "- on Buy -"},
      {"pass ended", 0, 30, "(1/1) on Buy -", "- on Buy -"},
      {"bought, no pass", 1, -1, "(0/1) off Unavailable -", "- on Buy -"},
      {"no pass", 0, -1, "(1/1) on Buy -", "- on Buy -"},
  };
  for (const stCase& c : listCase) {
    SCOPED_TRACE(c.m_szLabel);
    auto* pPasses = Self()->GetManager<DailyPassInstanceManager>();
    // Clears the passes of the case before. The lookup is by template key and the removal by
    // unique id, so the loop goes on until the key finds nothing.
    while (DailyPassInstanceData* pPass = pPasses->GetInstanceData(std::string_view("PASS_30")))
      pPasses->RemoveInstanceData(pPass->UNIQUE_ID());
    if (c.m_nPassDaysAgo >= 0) HoldPass(c.m_nPassDaysAgo);
    Bought("PKG_PASS_30", c.m_nBought);
    Bought("PKG_PASS_FREE", c.m_nBought);
    // The two slots are drawn by separate methods, so both are called before the slots are
    // compared.
    pDaily->Refresh();
    pDaily->Refresh2();
    EXPECT_EQ(Shows(pDaily->SLOT(0)), c.m_strLimited);
    EXPECT_EQ(Shows(pDaily->SLOT(1)), c.m_strUnlimited);
  }
  // The last case held no pass, and the slot marks that with -1. This is different from 0, the
  // last day of a pass that is still held.
  EXPECT_EQ(pDaily->SLOT(0).m_lPassDays, -1);

  // A once-only product bought once and without a pass cannot be bought again.
  pDaily->m_arrSlot[0].m_pProduct = Product("PKG_ONCE");
  Bought("PKG_ONCE", 1);
  pDaily->Refresh();
  EXPECT_EQ(Shows(pDaily->SLOT(0)), "(0/1) off Unavailable -");
}

TEST_F(PackageScreensTest, NotTodayMarksTodayOnceAndAnOtherValueCountsAsNoMark) {
  auto* pMain = Standalone<UI_Package_Main>(UI_Package_Main::kTemplate);
  ASSERT_TRUE(pMain);
  device::IPreferences& prefs = platform::Services::Prefs();
  // The mark is the tick value of today's midnight, stored as text under the name of the screen's
  // template.
  const std::string strToday = std::to_string(VornaTimeManager::Instance()->TODAY_DATE_TICKS());
  ASSERT_TRUE(Click(pMain, "Btn_NotToday"));
  EXPECT_EQ(prefs.GetString(UI_Package_Main::kTemplate), strToday);
  EXPECT_TRUE(pMain->m_NotTodayCheckImage.Get()->ActiveSelf());
  ASSERT_TRUE(Click(pMain, "Btn_NotToday"));
  EXPECT_FALSE(prefs.HasKey(UI_Package_Main::kTemplate)) << "twice on one day leaves nothing";
  EXPECT_FALSE(pMain->m_NotTodayCheckImage.Get()->ActiveSelf());

  // A stored text that is not today's value counts as no mark, so the click sets the mark and does
  // not remove it. None of these texts may stop the screen from working.
  for (const char* szStored : {"yesterday", "", "12x", "-1"}) {
    SCOPED_TRACE(szStored);
    prefs.SetString(UI_Package_Main::kTemplate, szStored);
    EXPECT_FALSE(pMain->IsNotToday());
    pMain->OnClickNotTodayView();
    EXPECT_EQ(prefs.GetString(UI_Package_Main::kTemplate), strToday);
  }
  // The day after, yesterday's mark is no mark.
  SetNow(DateTime(VornaTimeManager::Instance()->TODAY_DATE_TICKS() + DateTime::kTicksPerDay));
  EXPECT_FALSE(pMain->IsNotToday());

  ASSERT_TRUE(Click(pMain, "Btn_Policy"));
  EXPECT_TRUE(m_pUI->ADD_MAKE_UI_DATA().empty()) << "the policy page opens no screen";
}

// ---- The buy popup ----

TEST_F(ShopScreensTest, TheBuyPopupListsExactlyWhatTheProductGives) {
  // Rachel is owned, Raul is new; an unknown hero gets no cell.
  auto* pCharacters = Self()->GetManager<CharacterInstanceManager>();
  // Owning Rachel decides between two kinds of cell: a hero the player lacks is listed as the
  // hero, and an owned one as the substitute reward, here 10 SOUL_RAUL.
  pCharacters->AddCharacter(
      CharacterInstanceManager::CreateInstanceData(CharacterManager::Instance()->GetTemplate("CHAR_RACHEL")));
  UI_Shop_ItemBuy_Popup* pPopup = BuyPopup("BOX");
  ASSERT_TRUE(pPopup);
  std::vector<std::string> listCells;
  for (const auto& hCell : pPopup->GRID_ITEMS()) {
    UI_Reward_Wealth_GridItem* pCell = hCell.Get();
    ui::Image* pIcon = pCell->m_ItemIcon.Get();
    // A cell without an icon or sprite reads "-", so a missing picture shows up in the comparison
    // and does not crash the test.
    const std::string strIcon = pIcon && pIcon->GetSprite() ? pIcon->GetSprite()->m_strName : "-";
    listCells.push_back(strIcon + " " + pCell->m_ItemCountLabel.Get()->Text());
  }
  // The order is heroes, then the package, then the passes. Raul is new and Rachel is replaced by
  // souls. From the five package entries the two with unknown ids are dropped. PASS_VIP fills two
  // cells, one per icon: x10, the amount in its daily package, and x1. NO_PASS adds nothing.
  EXPECT_EQ(listCells, (std::vector<std::string>{"icon_raul x1", "icon_soul x10", "icon_cash x1~3", "icon_tomb x1",
                                                 "icon_chalice x5", "icon_vip_a x10", "icon_vip_b x1"}));
  EXPECT_FALSE(Shown(pPopup, "Remain")) << "no limit";
  EXPECT_TRUE(Shown(pPopup, "Consumer"));
  // BOX is sold through the store and has no item as its price, so the popup shows neither an
  // amount nor an item icon.
  EXPECT_EQ(Text(pPopup, "Btn_Buy/Price/Label_Count"), "");
  EXPECT_FALSE(Find(pPopup, "Btn_Buy/Price/Icon")->GetComponent<ui::Image>()->Enabled());

  // An item price: its icon and count; a video: its text.
  Bought("DAILY_3", 2);
  UI_Shop_ItemBuy_Popup* pDaily = BuyPopup("DAILY_3");
  // Two of three bought leaves "1/3"; the popup writes it without the brackets that the cell uses.
  EXPECT_EQ(Text(pDaily, "Remain/Label_Remain"), "1/3");
  EXPECT_EQ(Text(pDaily, "Btn_Buy/Price/Label_Count"), "50");
  EXPECT_TRUE(Find(pDaily, "Btn_Buy/Price/Icon")->GetComponent<ui::Image>()->Enabled());
  EXPECT_FALSE(Shown(pDaily, "Consumer"));
  EXPECT_EQ(Text(BuyPopup("FREE_ADS"), "Btn_Buy/Price/Label_Count"), "Watch a video");
}

TEST_F(ShopScreensTest, EachPriceKindSendsItsRequestOnlyOnceThePlayerHasAgreedOrPaid) {
  // An item price asks first; OK sends SHOP_BUY, or SECRET_BUY for a secret product.
  for (const auto& [szKey, eMsg] :
       std::vector<std::pair<const char*, Msg>>{{"DAILY_3", Msg::SHOP_BUY}, {"SECRET_ITEM", Msg::SECRET_BUY}}) {
    SCOPED_TRACE(szKey);
    UI_Shop_ItemBuy_Popup* pPopup = BuyPopup(szKey);
    ASSERT_TRUE(Click(pPopup, "Btn_Buy"));
    ASSERT_FALSE(m_pUI->MESSAGE_BOX_DATA().empty());
    // The data is copied, so the callback can still be run whatever happens to the manager's list
    // in between. Running ON_SUBMIT plays the player's tap on OK.
    const UIManager::stMessageBoxData box = m_pUI->MESSAGE_BOX_DATA().back();
    EXPECT_EQ(box.TITLE, "STRING_MSG_TITLE_BUY");
    EXPECT_EQ(box.DESC, "STRING_MSG_DESC_WANT_TO_BUY");
    EXPECT_EQ(box.MESSAGE_BOX_TYPE, eMessageBoxType::OK_CANCEL);
    // Up to the agreement nothing may have been sent. This is checked between the click and the
    // submit, as afterwards it could not be told when the request went out.
    EXPECT_FALSE(Pending(eMsg));
    box.ON_SUBMIT();
    EXPECT_TRUE(Pending(eMsg));
    // This answer grants nothing, so the popup does not close by itself and is destroyed by hand.
    // It also clears the waiting request, which the video cases below need, as they start by
    // expecting no SHOP_BUY.
    Answer(eMsg, R"({"PACKET_RESULT":{"RESULT":40}})");
    m_pUI->DestroyUI(eUIType::Pf_Ui_Shop_Popup);
    Frames(8);
  }

  // A video sends SHOP_BUY only when it was watched, also for a secret product.
  for (const char* szKey : {"FREE_ADS", "SECRET_ADS"}) {
    SCOPED_TRACE(szKey);
    BuyPopup(szKey)->OnClickBuy();
    // Reports the end of the video in place of the ads service: false for one that was not watched
    // to its reward, true for one that was.
    OrvelADSManager::Instance()->CompleteMethod(false, "");
    EXPECT_FALSE(Pending(Msg::SHOP_BUY));
    BuyPopup(szKey)->OnClickBuy();
    OrvelADSManager::Instance()->CompleteMethod(true, "");
    EXPECT_TRUE(Pending(Msg::SHOP_BUY));
    EXPECT_FALSE(Pending(Msg::SECRET_BUY));
    Answer(Msg::SHOP_BUY, R"({"PACKET_RESULT":{"RESULT":40}})");
    m_pUI->DestroyUI(eUIType::Pf_Ui_Shop_Popup);
    Frames(1);
  }

  // A store product asks the store; only a completed purchase sends, with its receipt.
  const size_t nBoxes = m_pUI->MESSAGE_BOX_DATA().size();
  for (const auto eOutcome : {services::ePurchaseOutcome::Cancelled, services::ePurchaseOutcome::Failed}) {
    m_pStore->SetOutcome(eOutcome);
    UI_Shop_ItemBuy_Popup* pPopup = BuyPopup("SECRET_STORE");
    pPopup->OnClickBuy();
    // The store answers some frames later and not within the call, so the frames are needed for
    // the outcome to arrive at all.
    Frames(3);
    EXPECT_FALSE(Pending(Msg::SHOP_BUY));
    EXPECT_TRUE(Made(eUIType::Pf_Ui_Shop_Popup)) << "the popup stays open";
    m_pUI->DestroyUI(eUIType::Pf_Ui_Shop_Popup);
    Frames(1);
  }
  m_pStore->SetOutcome(services::ePurchaseOutcome::Done);
  BuyPopup("SECRET_STORE")->OnClickBuy();
  EXPECT_FALSE(Pending(Msg::SHOP_BUY)) << "nothing before the store answers";
  Frames(3);
  EXPECT_TRUE(Pending(Msg::SHOP_BUY));
  // One purchase each for the cancelled, failed and completed outcome: the store was asked three
  // times for the same product, and one request went to the server.
  EXPECT_EQ(m_pStore->PURCHASES(), std::vector<std::string>(3, "SECRET_STORE"));
  EXPECT_EQ(m_pUI->MESSAGE_BOX_DATA().size(), nBoxes) << "no question before a store purchase";
}

TEST_F(ShopScreensTest, AtTheLimitOrOutsideTheLevelsTheBuyButtonDoesNothing) {
  Bought("DAILY_3", 3);
  const size_t nBoxes = m_pUI->MESSAGE_BOX_DATA().size();
  // DAILY_3 is at its limit of 3, and HIGH_LEVEL asks for account level 50, which this player does
  // not have. An item price asks with a message box first, so an unchanged number of boxes shows
  // that the button stopped before the question.
  for (const char* szKey : {"DAILY_3", "HIGH_LEVEL"}) {
    UI_Shop_ItemBuy_Popup* pPopup = BuyPopup(szKey);
    ASSERT_TRUE(pPopup) << szKey;
    pPopup->OnClickBuy();
    EXPECT_EQ(m_pUI->MESSAGE_BOX_DATA().size(), nBoxes) << szKey;
    m_pUI->DestroyUI(eUIType::Pf_Ui_Shop_Popup);
    Frames(1);
  }
  // MAX_ACCOUNT_LEVEL is 0 in this row. Read as a real bound it would shut out everyone, so the
  // popup must go on to its question.
  BuyPopup("LOW_LEVEL_ONLY")->OnClickBuy();
  EXPECT_EQ(m_pUI->MESSAGE_BOX_DATA().size(), nBoxes + 1) << "a maximum level of 0 is no bound";
}

TEST_F(ShopScreensTest, AGrantingAnswerQueuesTheHeroesAndRewardsRefreshesOnceAndCloses) {
  UI_Shop_ItemBuy_Popup* pPopup = BuyPopup("DAILY_3");
  ASSERT_TRUE(pPopup);
  // Any answer without rewards leaves the popup as it was.
  pPopup->OnReceivedShopItemBuy(Msg::SHOP_BUY, ePacketResult::NOT_ENOUGH_ITEM,
                                json::Parse(R"({"PACKET_RESULT":{"RESULT":40}})").m_Node);
  pPopup->OnReceivedShopItemBuy(Msg::SHOP_BUY, ePacketResult::SUCCESS, json::Parse("[1]").m_Node);
  EXPECT_TRUE(m_pUI->ADD_MAKE_UI_DATA().empty());
  EXPECT_EQ(m_nRefreshes, 0);
  EXPECT_TRUE(Made(eUIType::Pf_Ui_Shop_Popup));

  const json::NodePtr dicBody = json::Parse(R"({"ARRAY_DATA_1":[{"TYPE":5,"TEMPLATE":"CHAR_RAUL","COUNT":1},
      {"TYPE":3,"TEMPLATE":"GOLD","COUNT":5},{"TYPE":5,"TEMPLATE":"","COUNT":1},{"TYPE":5,"TEMPLATE":"CHAR_RACHEL","COUNT":1}]})")
                                    .m_Node;
  pPopup->OnReceivedShopItemBuy(Msg::SHOP_BUY, ePacketResult::SUCCESS, dicBody);
  // A reference to the manager's own list, read before any frame runs that could start opening the
  // queued screens.
  const std::vector<UIManager::stAddMakeUIData>& listQueued = m_pUI->ADD_MAKE_UI_DATA();
  ASSERT_EQ(listQueued.size(), 3u);
  std::vector<std::string> listHeroes;
  // The first two queued screens are the heroes, in the order of the answer. The stored values
  // must have exactly these types, as any_cast throws on any other type.
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(listQueued[i].UI_TYPE, eUIType::Pf_Ui_Character_Get);
    EXPECT_EQ(listQueued[i].PRIORITY, eUIType::Pf_Ui_Priority_2);
    listHeroes.push_back(std::any_cast<std::string>(listQueued[i].ARR_DATA.at(0)));
    EXPECT_FALSE(std::any_cast<bool>(listQueued[i].ARR_DATA.at(1)));
  }
  EXPECT_EQ(listHeroes, (std::vector<std::string>{"CHAR_RAUL", "CHAR_RACHEL"}));
  // The result popup comes after the heroes and gets the whole array of four entries, heroes
  // included.
  EXPECT_EQ(listQueued[2].UI_TYPE, eUIType::Pf_Ui_Reward_ResultPopup);
  EXPECT_EQ(std::any_cast<json::NodePtr>(listQueued[2].ARR_DATA.at(0))->Size(), 4u);
  EXPECT_EQ(m_nRefreshes, 1);
  // The queue and the refresh are done within the answer; the popup itself is gone after the next
  // frame.
  Frames(1);
  EXPECT_FALSE(Made(eUIType::Pf_Ui_Shop_Popup)) << "the popup closes";
}

TEST_F(ShopScreensTest, TheResetPopupSellsOneResetAndAnyAnswerClosesIt) {
  Own("GOLD", 500);
  // The daily limit is used up and one of the two resets is spent, so the tap on the cell opens
  // the reset popup with "(1/2)" left.
  Bought("DAILY_3", 3, 1);
  UI_Shop_GridItem* pCell = Cell("DAILY_3");
  pCell->OnClickPurchase();
  stUIStatus status;
  ASSERT_TRUE(m_pUI->GetLoadUI(eUIType::Pf_Ui_Shop_Init_Popup, status));
  auto* pPopup = status.UI_OBJECT.Get()->GetComponent<UI_Shop_ItemInit_Popup>();
  EXPECT_EQ(Text(pPopup, "Label_InitCount"), "(1/2)");
  // Before and after are the purchases left: 0 now, and the full limit of 3 once the reset is
  // bought.
  EXPECT_EQ(Text(pPopup, "Label_Before"), "0");
  EXPECT_EQ(Text(pPopup, "Label_After"), "3");
  EXPECT_EQ(Text(pPopup, "Label_Name"), "Daily gold");
  EXPECT_EQ(Text(pPopup, "Btn_Init/Price/Label_Count"), "100");
  ASSERT_TRUE(Click(pPopup, "Btn_Init"));
  ASSERT_TRUE(Pending(Msg::SHOP_INIT));
  // The answer's records arrive first; the cell then redraws through the popup's action.
  Bought("DAILY_3", 0, 2);
  // The same body that leaves the buy popup open closes this one. The cell shows "(3/3)" again,
  // which proves that the action it gave to the popup was run.
  Answer(Msg::SHOP_INIT, R"({"PACKET_RESULT":{"RESULT":40}})");
  Frames(1);
  EXPECT_FALSE(Made(eUIType::Pf_Ui_Shop_Init_Popup));
  EXPECT_EQ(Text(pCell, "Limit/Label_Count"), "(3/3)");

  // Without a state the popup draws nothing and sends nothing.
  GameObject* pMade = Make(eUIType::Pf_Ui_Shop_Init_Popup);
  auto* pEmpty = pMade->GetComponent<UI_Shop_ItemInit_Popup>();
  pEmpty->Refresh();
  pEmpty->OnClickInit();
  EXPECT_FALSE(Pending(Msg::SHOP_INIT));
  EXPECT_EQ(Text(pEmpty, "Label_InitCount"), "");
}

}  // namespace

// The speed info table lists the packages of the x3 row by card: DAILY_3 for the first card and an
// unknown key for the second. A card takes its texts and its purchase from the product at its own
// position.
TEST_F(ShopScreensTest, EachSpeedPackageCardSellsItsOwnPackageAndACardWithoutOneNothing) {
  GameObject* pMade = Make(eUIType::Pf_Ui_Stage_Speed_Package);
  auto* pScreen = pMade ? pMade->GetComponent<UI_Speed_Package_Main>() : nullptr;
  ASSERT_TRUE(pScreen);
  EXPECT_EQ(Text(pScreen, "Card_1/Label_Title"), "Daily gold");
  EXPECT_EQ(Text(pScreen, "Card_1/Label_Desc"), "Best value");
  EXPECT_TRUE(pScreen->m_PackageButton_1->Interactable());
  // The second card's key finds no product, so its button is off from the start.
  EXPECT_FALSE(pScreen->m_PackageButton_2->Interactable());

  // The handler is called directly because the disabled button would not take a click. It has to
  // check for the missing product itself.
  pScreen->OnClickPackage30D();
  Frames(2);
  EXPECT_FALSE(Made(eUIType::Pf_Ui_Shop_Popup)) << "no package, no popup";

  ASSERT_TRUE(Click(pScreen, "Card_1/Btn_Buy"));
  Frames(2);
  stUIStatus status;
  ASSERT_TRUE(m_pUI->GetLoadUI(eUIType::Pf_Ui_Shop_Popup, status));
  auto* pPopup = status.UI_OBJECT.Get()->GetComponent<UI_Shop_ItemBuy_Popup>();
  ASSERT_TRUE(pPopup);
  EXPECT_EQ(pPopup->SHOP_TEMPLATE_DATA(), Product("DAILY_3"));
  EXPECT_EQ(Text(pPopup, "Label_Name"), "Daily gold");
  ASSERT_TRUE(Click(pPopup, "Btn_Exit"));
  // The popup must be gone before the last step, or it would be mistaken for one opened by the
  // second card.
  Frames(2);
  ASSERT_FALSE(Made(eUIType::Pf_Ui_Shop_Popup));

  // The first card was chosen before; the second still sells nothing.
  pScreen->OnClickPackage30D();
  Frames(2);
  EXPECT_FALSE(Made(eUIType::Pf_Ui_Shop_Popup));
}
