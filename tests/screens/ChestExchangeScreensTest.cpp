// The chest screen and the exchange screens played as a player would: chest cells and their one
// opening request, the chest's animation and skip before the rewards; the exchange shop tab, the
// magic-stone dialog's slider and totals and its answer, the weapon cell in a list and in the
// quantity popup, and the exchange tab's pet, weapon and item pages with their grades and sort.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/CharacterManager.h"
#include "battle/ObserverManager.h"
#include "battle/Observer_Component.h"
#include "core/GameObjectPoolManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/UIManager.h"
#include "core/ui/eUIType.h"
#include "data/CharacterInstanceManager.h"
#include "data/DataFixture.h"
#include "data/InstanceComponent.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/RewardPackageManager.h"
#include "data/UpgradeCostManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "platform/Services.h"
#include "platform/anim/Skeleton.h"
#include "platform/assets/Assets.h"
#include "platform/device/Preferences.h"
#include "platform/engine/Engine.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Selectable.h"
#include "screens/UI_Chest_ResultPopup.h"
#include "screens/UI_Reward_Wealth_GridItem.h"
#include "screens/growth/UI_WeaponDetail.h"
#include "screens/shop/UI_Chest.h"
#include "screens/shop/UI_Exchange.h"
#include "server/BaseDataBase.h"
#include "server/ClientNetworkManager.h"
#include "server/VirtualServerManager.h"
#include "shop/ExchangeTemplateManager.h"
#include "shop/ShopRegistration.h"
#include "shop/ShopTemplateManager.h"
#include "support/TempFolder.h"

namespace {

using engine::GameObject;
using Msg = ePacketMessageType;

// CHEST_NORMAL and CHEST_BONE are the two items the chest screen makes cells for. SOUL_RAUL has no
// NAME, which the item page test relies on to see an untouched title. Three weapons share rank 1
// and one has rank 2, so a grade filter has something to leave out.
constexpr const char* kChestScreenItems = R"({"S":{
  "CHEST_NORMAL":{"TYPE":1000,"RANK":2,"ICON":"icon_chest_normal","NAME":"NAME_CHEST","PACKAGE_NAME":"IP_GOLD"},
  "CHEST_BONE":{"TYPE":5000,"RANK":1,"ICON":"icon_chest_bone","NAME":"NAME_BONE","PACKAGE_NAME":"IP_GOLD"},
  "GOLD":{"TYPE":1001,"ICON":"icon_gold"},
  "SUPER_STONE":{"TYPE":1010,"ICON":"icon_super_stone"},
  "SOUL_RAUL":{"TYPE":1703,"ICON":"icon_soul_raul"},
  "WEAPON_1":{"TYPE":2201,"RANK":1,"ICON":"icon_weapon_1"},
  "WEAPON_1B":{"TYPE":2201,"RANK":1},"WEAPON_1C":{"TYPE":2201,"RANK":1},"WEAPON_2":{"TYPE":2201,"RANK":2},
  "PET_A":{"TYPE":1701},"PET_B":{"TYPE":1701},"PET_C":{"TYPE":1701},"PET_D":{"TYPE":1701}}})";
// IP_MAGIC leads to the product SHOP_SOUL, and SHOP_SOUL pays out IP_SOUL. The first IP_SOUL entry
// names an item the item table lacks, with a count of 9, so a dialog that read the wrong entry
// would show 9 instead of 5.
constexpr const char* kExchangeScreenPackages = R"({"IP_GOLD":[{"TYPE":1,"DATA_ID":"GOLD","MIN":1,"MAX":1}],
  "IP_MAGIC":[{"TYPE":6,"DATA_ID":"SHOP_SOUL","MIN":1,"MAX":1}],
  "IP_SOUL":[{"TYPE":1,"DATA_ID":"NO_SUCH_ITEM","MIN":9,"MAX":9},{"TYPE":1,"DATA_ID":"SOUL_RAUL","MIN":5,"MAX":5}]})";
// One unit costs 100 SUPER_STONE and yields IP_SOUL once, which is 5 SOUL_RAUL. The slider totals
// in the magic-stone tests come from these two numbers.
constexpr const char* kExchangeScreenProducts =
    R"({"S":{"SHOP_SOUL":{"BUY_TYPE":0,"COST_TYPE":0,"COST_ID":"SUPER_STONE",
  "COST_COUNT":100,"PACKAGE_NAME":"IP_SOUL","PACKAGE_COUNT":1,"NAME":"NAME_SOUL","ICON":"icon_soul_raul"}}})";
// Row order matters here: WEAPON_1 stands before WEAPON_1C, which is how the sort test checks
// ties. In the item rows CHEST_BONE costs 0 and CHEST_NORMAL gives 0, the two rows that must
// refuse a trade, while SOUL_RAUL is a normal row at 10 for 3. PET_B alone sits in rank tab 2.
constexpr const char* kExchangeScreenRows = R"({"EXCHANGE_TEMPLATE_WEAPON":[{"ITEM_TKEY":"WEAPON_1","ITEM_COUNT":3,
  "ITEM_REWARD_TKEY":"GOLD","ITEM_REWARD_COUNT":1},
  {"ITEM_TKEY":"WEAPON_2","ITEM_COUNT":3,"ITEM_REWARD_TKEY":"GOLD","ITEM_REWARD_COUNT":1},
  {"ITEM_TKEY":"WEAPON_1B","ITEM_COUNT":3,"ITEM_REWARD_TKEY":"GOLD","ITEM_REWARD_COUNT":1},
  {"ITEM_TKEY":"WEAPON_1C","ITEM_COUNT":3,"ITEM_REWARD_TKEY":"GOLD","ITEM_REWARD_COUNT":1}],
  "EXCHANGE_TEMPLATE_PET":[
  {"ITEM_TKEY":"PET_A","ITEM_COUNT":20,"ITEM_RANK_TAB_TYPE":1,"ITEM_REWARD_TKEY":"GOLD","ITEM_REWARD_COUNT":1},
  {"ITEM_TKEY":"PET_B","ITEM_COUNT":20,"ITEM_RANK_TAB_TYPE":2,"ITEM_REWARD_TKEY":"GOLD","ITEM_REWARD_COUNT":1},
  {"ITEM_TKEY":"PET_C","ITEM_COUNT":20,"ITEM_RANK_TAB_TYPE":1,"ITEM_REWARD_TKEY":"GOLD","ITEM_REWARD_COUNT":1},
  {"ITEM_TKEY":"PET_D","ITEM_COUNT":20,"ITEM_RANK_TAB_TYPE":1,"ITEM_REWARD_TKEY":"GOLD","ITEM_REWARD_COUNT":1}],
  "EXCHANGE_TEMPLATE_ITEM":[
  {"ITEM_TKEY":"SOUL_RAUL","ITEM_COUNT":10,"ITEM_REWARD_TKEY":"SUPER_STONE","ITEM_REWARD_COUNT":3},
  {"ITEM_TKEY":"CHEST_BONE","ITEM_COUNT":0,"ITEM_REWARD_TKEY":"SUPER_STONE","ITEM_REWARD_COUNT":3},
  {"ITEM_TKEY":"CHEST_NORMAL","ITEM_COUNT":1,"ITEM_REWARD_TKEY":"SUPER_STONE","ITEM_REWARD_COUNT":0}],
  "EXCHANGE_SHOP_TEMPLATE":[{"DATA_TYPE":1,"PACKAGE_NAME":"IP_MAGIC"}]})";
// NAME_SOUL belongs to the shop product and not to the item SOUL_RAUL, so the same soul has a
// title in the shop tab and none on the item page.
constexpr const char* kChestScreenStrings = R"({"STRING":[{"KEY":"NAME_CHEST","ENGLISH":"Chest"},
  {"KEY":"NAME_BONE","ENGLISH":"Bone Chest"},{"KEY":"NAME_SOUL","ENGLISH":"Raul's Soul"}]})";
// CHEST_BONE has no entry on purpose. Opening it takes the path without animation, and running the
// popup with it shows what happens when no chest can be loaded.
constexpr const char* kChestPrefabs = R"({"CHEST":{
  "CHEST_NORMAL":{"CHARACTER_TEMPLATE":"MIMIC","PREFAB_NAME":"Pf_Test_Chest","BUNDLE_NAME":"character"}}})";
// Pet A and B have growth costs, pet C has none.
constexpr const char* kChestCharacters = R"({"MONSTER":{"MIMIC":{"CHARACTER_TYPE":100}},"PET":{
  "PET_A":{"CHARACTER_TYPE":500,"DEFAULT_RANK":2,"CONSTANT_UPGRADE_COST":"CUC_EXCHANGE_PET",
           "COMPONENT":["CHARACTER_ENHANCE#UC_ENHANCE","CHARACTER_RANK#UC_RANK"]},
  "PET_B":{"CHARACTER_TYPE":501,"CONSTANT_UPGRADE_COST":"CUC_EXCHANGE_PET"},
  "PET_C":{"CHARACTER_TYPE":502,"COMPONENT":["CHARACTER_ENHANCE#UC_ENHANCE","CHARACTER_RANK#UC_RANK"]}}})";
// The last step, rank 3 with enhance 10, is the one marked AWAKE. The pet page test raises pet A
// to exactly these values to make the awake frame appear.
constexpr const char* kExchangePetCosts = R"({"CUC_EXCHANGE_PET":[
  {"RANK":1,"ENHANCE":1,"REQUIRE_ITEM_ID":"GOLD","REQUIRE_ITEM_COUNT":1},
  {"RANK":3,"ENHANCE":10,"AWAKE":1,"REQUIRE_ITEM_ID":"GOLD","REQUIRE_ITEM_COUNT":1}]})";
// The event lies halfway through a one second animation, so a test can stop between the event and
// the end. It is written "Effect_Open" here and is expected at the observer as "EFFECT_OPEN".
constexpr const char* kChestSkeleton =
    R"({"animations":[{"name":"Idle","duration":1.0,"events":[{"name":"Effect_Open","time":0.5}]}]})";
// Three entries of the same item with different counts: a list of 3 proves that entries are not
// merged, and a second reveal would show up as more than 3. One test also splices this text after
// an ITEM_UPDATE, so it must stay a plain object that starts with its brace.
constexpr const char* kChestRewards = R"({"ARRAY_DATA_1":[{"TYPE":1,"TEMPLATE":"GOLD","COUNT":10},
  {"TYPE":1,"TEMPLATE":"GOLD","COUNT":20},{"TYPE":1,"TEMPLATE":"GOLD","COUNT":30}]})";

// The chest's scene character, which keeps the integer events thrown at it.
class ChestEventsObserver : public Observer_Component {
 public:
  // The key is copied into a string because the view owns nothing and the list is read frames
  // later.
  void ThrowEventInt(std::string_view strKey, int32_t nValue) override {
    m_listEvent.emplace_back(std::string(strKey), nValue);
  }
  std::vector<std::pair<std::string, int32_t>> m_listEvent;
};

// Gives each test the screens' templates, tables and asset bundles, a player with id 7 and small
// helpers that look up, read and click parts of a screen by path. Server answers are fed in by
// hand through Answer, except in the last test, which runs the local server. The asset registry is
// reached through static calls and outlives a test, so SetUp notes the entries it replaces and
// TearDown puts them back.
class ChestExchangeScreensTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    ui::Screen::SetSize(1080, 1920);
    RegisterShopInstanceTypes();
    // Runs before the Register calls below, since it must note the factories that were there
    // first. A name left out of this list would keep this fixture's template after the test ends.
    for (const char* szName :
         {"Pf_Ui_Chest_Inventory", "Pf_Ui_Chest_Inventory_Open_Popup", "Pf_Ui_Reward_ResultPopup",
          "Pf_Ui_Reward_Big_ResultPopup", UI_Reward_Wealth_GridItem::kTemplateName, "Pf_Test_Chest",
          "Pf_Ui_Exchange_Shop", "Pf_Ui_Exchange_Popup", "Pf_Ui_Exchange_Soul_Popup", "Pf_Ui_Weapon_Detail_Popup",
          UI_Exchange_Shop_Magic_Stone_GridItem::kTemplateName, UI_Exchange_Weapon_GridItem::kTemplateName,
          UI_Exchange_Pet_GridItem::kTemplateName, UI_Exchange_Item_GridItem::kTemplateName}) {
      bool bActive = true;
      const engine::Prefab::Factory* pBuild = assets::AssetRegistry::FindTemplate(szName, &bActive);
      // An empty optional records that the name had no factory, which TearDown answers by
      // unregistering it instead of restoring it.
      m_listRegistered.push_back({szName, pBuild ? std::optional(*pBuild) : std::nullopt, bActive});
    }
    RegisterChestTemplates();
    RegisterExchangeTemplates();
    RegisterWeaponDetailTemplates();
    UI_Chest_ResultPopup::RegisterTemplate();
    assets::AssetRegistry::RegisterTemplate("Pf_Test_Chest", [](GameObject& root) {
      auto* pSkeleton = root.AddComponent<anim::SkeletonAnimation>();
      pSkeleton->SetSkeletonData(anim::SkeletonData::Parse(kChestSkeleton));
      root.AddComponent<ChestEventsObserver>()->SKELETON(pSkeleton, nullptr);
    });
    // Tables and bundles are put in place before the manager instances are asked for further down,
    // so a manager first created there finds its data.
    LoadTables({{VornaString::ITEM_TEMPLATE, kChestScreenItems},
                {"ITEM_PACKAGE_TEMPLATE", kExchangeScreenPackages},
                {"SHOP_TEMPLATE", kExchangeScreenProducts},
                {"EXCHANGE_TEMPLATE", kExchangeScreenRows},
                {"STRING_TABLE", kChestScreenStrings},
                {VornaString::CHARACTER_TEMPLATE, kChestCharacters},
                {"CONSTANT_UPGRADE_COST", kExchangePetCosts},
                {"CHARACTER_PREFAB_LIST", kChestPrefabs}});
    std::vector<assets::stAssetEntry> listUI{
        {"ui", assets::eAssetType::Text},
        {UI_Reward_Wealth_GridItem::kTemplateName, assets::eAssetType::Template},
        {UI_Exchange_Shop_Magic_Stone_GridItem::kTemplateName, assets::eAssetType::Template},
        {UI_Exchange_Weapon_GridItem::kTemplateName, assets::eAssetType::Template},
        {UI_Exchange_Pet_GridItem::kTemplateName, assets::eAssetType::Template},
        {UI_Exchange_Item_GridItem::kTemplateName, assets::eAssetType::Template}};
    // Lists a template for each UI type that has a name, so a screen can open another one without
    // the test naming it. The count starts at 1, which leaves out the value 0, and a type whose
    // name is empty is skipped.
    for (int n = 1; n < static_cast<int>(eUIType::eUIType_COUNT); ++n) {
      const std::string_view strName = ToString(static_cast<eUIType>(n));
      if (!strName.empty()) listUI.push_back({std::string(strName), assets::eAssetType::Template});
    }
    assets::AssetBundleManager::SetManifest({"ui", "icon", "character"});
    assets::AssetBundleManager::AddBundle("ui", listUI);
    // icon_chest_bone and icon_gold are missing here although the item table names them. The bone
    // chest's cell is thereby the case of an icon that cannot be found, and its image must end up
    // disabled.
    assets::AssetBundleManager::AddBundle("icon", {{"icon", assets::eAssetType::Text},
                                                   {"icon_chest_normal", assets::eAssetType::Sprite},
                                                   {"icon_super_stone", assets::eAssetType::Sprite},
                                                   {"icon_soul_raul", assets::eAssetType::Sprite},
                                                   {"icon_weapon_1", assets::eAssetType::Sprite}});
    assets::AssetBundleManager::AddBundle("character", {{"Pf_Test_Chest", assets::eAssetType::Template}});
    ItemTemplateManager::Instance();
    RewardPackageManager::Instance();
    ShopTemplateManager::Instance();
    ExchangeTemplateManager::Instance();
    StringTableManager::Instance();
    CharacterManager::Instance();
    UpgradeCostManager::Instance();
    ObserverManager::Instance();
    ClientNetworkManager::Instance();
    GameObjectPoolManager::Instance();
    m_pUI = UIManager::Instance();
    // Self() depends on this id, so it has to be set before a test calls Own.
    UserManager::Instance()->SELF_USER_ID(7);
    Frames(3);
  }

  // The base fixture goes first, so the world is taken down while this test's templates are still
  // registered. Then the registry returns to the state noted in SetUp, including the active flag
  // of each restored template.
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

  static UserData* Self() { return UserManager::Instance()->GetSelf(); }
  // Sets the held count to an exact number, not by adding to it. A missing record is first created
  // through IncreaseItem and then overwritten, so Own("PET_D", 0) leaves a record with count 0,
  // which is a different case from holding no record at all.
  static ItemInstanceData* Own(const char* szItem, double dCount) {
    ItemInstanceManager* pItems = Self()->GetManager<ItemInstanceManager>();
    if (!pItems->GetItem(std::string_view(szItem))) pItems->IncreaseItem(szItem, 1);
    ItemInstanceData* pItem = pItems->GetItem(std::string_view(szItem));
    pItem->COUNT(dCount);
    return pItem;
  }
  // The total time is nCount times dSeconds: Frames(2) is 0.1 seconds and Frames(6, 0.1) is 0.6.
  // Tests that depend on the animation count on these sums.
  void Frames(int nCount, double dSeconds = 0.05) {
    for (int i = 0; i < nCount; ++i) world.Tick(dSeconds);
  }
  // A request counts as sent while its callback is registered with the network manager. This is
  // how the tests tell a click that sent something from one that was refused.
  static bool Pending(Msg eType) { return ClientNetworkManager::Instance()->GetPendingCallBack(eType) != nullptr; }
  // Hands the body to the client as if the server had sent it. No server state changes, so a test
  // that needs new counts must put them in an ITEM_UPDATE or set them with Own beforehand.
  static void Answer(Msg eType, const std::string& strBody) {
    ClientNetworkManager::Instance()->OnReceived(eType, json::Parse(strBody).m_Node);
  }
  // Works only when MakeUI calls back before it returns: the callback writes to a local through a
  // reference, and that local is what gets returned. Null means that nothing was made.
  GameObject* Make(eUIType eType) {
    GameObject* pMade = nullptr;
    m_pUI->MakeUI(
        eUIType::Pf_Ui_Priority_2, eType, [&](eUIType, eUIType, GameObject* p) { pMade = p; }, false);
    return pMade;
  }
  // Needs both an entry in the UI manager and a living object, so a popup that has been destroyed
  // counts as gone even if its entry were still there.
  bool Made(eUIType eType) const {
    stUIStatus status;
    return m_pUI->GetLoadUI(eType, status) && engine::IsAlive(status.UI_OBJECT.Get());
  }
  static GameObject* Find(engine::Component* pComponent, const char* szPath) {
    return ui::FindInChildren(*pComponent->GetGameObject(), szPath);
  }
  // False for a hidden object, for one under a hidden parent and also for a path that finds
  // nothing.
  static bool Shown(engine::Component* pComponent, const char* szPath) {
    GameObject* pObject = Find(pComponent, szPath);
    return pObject && pObject->ActiveInHierarchy();
  }
  static std::string Text(engine::Component* pComponent, const char* szPath) {
    GameObject* pObject = Find(pComponent, szPath);
    ui::Label* pLabel = pObject ? pObject->GetComponent<ui::Label>() : nullptr;
    return pLabel ? pLabel->Text() : "<none>";
  }
  // Plants a known text so that a later refresh can be shown to have left the label alone. The
  // path must lead to an object with a Label.
  static void SetTextOf(engine::Component* pComponent, const char* szPath, const char* szText) {
    Find(pComponent, szPath)->GetComponent<ui::Label>()->SetText(szText);
  }
  static bool Interactable(engine::Component* pComponent, const char* szPath) {
    GameObject* pObject = Find(pComponent, szPath);
    ui::Button* pButton = pObject ? pObject->GetComponent<ui::Button>() : nullptr;
    return pButton && pButton->Interactable();
  }
  // Goes through the event system as a tap does, and returns false if the path finds nothing.
  // Where a test wants to reach a handler despite a disabled button, it calls the OnClick method
  // directly instead.
  static bool Click(engine::Component* pComponent, const char* szPath) {
    GameObject* pButton = Find(pComponent, szPath);
    return pButton && ui::EventSystem::Click(*pButton);
  }
  UI_Chest_Main* ChestScreen() {
    GameObject* pMade = Make(eUIType::Pf_Ui_Chest_Inventory);
    return pMade ? pMade->GetComponent<UI_Chest_Main>() : nullptr;
  }
  // Looks the popup up instead of making it, because here the cell's answer opens it. Null means
  // that no popup was opened.
  UI_Chest_OpenPopup* OpenPopup() {
    stUIStatus status;
    if (!m_pUI->GetLoadUI(eUIType::Pf_Ui_Chest_Inventory_Open_Popup, status)) return nullptr;
    GameObject* pObject = status.UI_OBJECT.Get();
    return pObject ? pObject->GetComponent<UI_Chest_OpenPopup>() : nullptr;
  }

  UIManager* m_pUI = nullptr;
  // A template as it was before SetUp replaced it. An empty m_Build stands for a name that was not
  // registered.
  struct stRegistered {
    std::string m_strName;
    std::optional<engine::Prefab::Factory> m_Build;
    bool m_bActive = true;
  };
  std::vector<stRegistered> m_listRegistered;
};

// ---- Chests ----

TEST_F(ChestExchangeScreensTest, AChestCellShowsItsCountAndOpensEveryChestOfItsKindInOneRequest) {
  ItemInstanceData* pChests = Own("CHEST_NORMAL", 3);
  UI_Chest_Main* pScreen = ChestScreen();
  ASSERT_TRUE(pScreen);
  // Of the items in the table, just the two chests get cells. CHEST_BONE gets one although the
  // player holds none, shown below with count 0 and a disabled button.
  ASSERT_EQ(pScreen->m_arrGridItem.size(), 2u);
  UI_Chest_GridItem* pCell = pScreen->m_arrGridItem[0].Get();
  EXPECT_EQ(pCell->PARENT_HANDLER(), pScreen);
  EXPECT_EQ(Text(pCell, "Label_Name"), "Chest");
  EXPECT_EQ(Text(pCell, "Label_Count"), "3");
  EXPECT_EQ(VornaGlobal::GetColorToHexString(Find(pCell, "Label_Name")->GetComponent<ui::Label>()->GetColor()),
            VornaGlobal::GetColorToHexString(VornaGlobal::GetRankColor(2)));
  EXPECT_TRUE(Find(pCell, "Icon")->GetComponent<ui::Image>()->Enabled());
  EXPECT_TRUE(Interactable(pCell, "Btn_Open"));
  UI_Chest_GridItem* pBone = pScreen->m_arrGridItem[1].Get();
  EXPECT_EQ(Text(pBone, "Label_Count"), "0");
  EXPECT_FALSE(Interactable(pBone, "Btn_Open"));
  EXPECT_FALSE(Find(pBone, "Icon")->GetComponent<ui::Image>()->Enabled()) << "no such sprite";

  ASSERT_TRUE(Click(pCell, "Btn_Open"));
  ASSERT_TRUE(Pending(Msg::CHEST_OPEN));
  // A failed answer opens nothing.
  Answer(Msg::CHEST_OPEN, R"({"PACKET_RESULT":{"RESULT":63}})");
  Frames(2);
  EXPECT_FALSE(Made(eUIType::Pf_Ui_Chest_Inventory_Open_Popup));

  // The same button must work again after the failure, which also shows that the failed answer did
  // not leave the cell blocked.
  ASSERT_TRUE(Click(pCell, "Btn_Open"));
  // The update is keyed by the record's own unique id, so it reaches the chests the player already
  // holds and sets them to 0. The text ends in a comma on purpose: the next line drops the opening
  // brace of kChestRewards, and the two halves join into one JSON object.
  const std::string strItems = R"({"ITEM_UPDATE":{"UPDATE":{")" + pChests->UNIQUE_ID_STRING() + R"(":{"ID":")" +
                               pChests->UNIQUE_ID_STRING() + R"(","TEMPLATE":"CHEST_NORMAL","COUNT":"0"}}},)";
  Answer(Msg::CHEST_OPEN, strItems + std::string(kChestRewards).substr(1));
  Frames(2);
  UI_Chest_OpenPopup* pPopup = OpenPopup();
  ASSERT_TRUE(pPopup);
  ASSERT_TRUE(pPopup->ARR_REWARD_ITEM());
  EXPECT_EQ(pPopup->ARR_REWARD_ITEM()->Size(), 3u);
  // Compares the arrays themselves, not their contents: the cell and the popup have to share the
  // one that came with the answer.
  EXPECT_EQ(pCell->ARR_REWARD_ITEM(), pPopup->ARR_REWARD_ITEM());
  // Leaving the popup shows the screen again, redrawn.
  pPopup->OnClickExit();
  Frames(2);
  EXPECT_TRUE(pScreen->GetGameObject()->ActiveInHierarchy());
  EXPECT_EQ(Text(pCell, "Label_Count"), "0");
  EXPECT_FALSE(Interactable(pCell, "Btn_Open"));
}

TEST_F(ChestExchangeScreensTest, ACellWithoutAnimationQueuesTheRewardsAndAnUnknownChestDoesNothing) {
  // CHEST_BONE has no prefab entry, so there is no animation to show and the rewards go straight
  // into the UI manager's queue as a result popup.
  Own("CHEST_BONE", 2);
  UI_Chest_Main* pScreen = ChestScreen();
  ASSERT_TRUE(pScreen);
  UI_Chest_GridItem* pBone = pScreen->m_arrGridItem[1].Get();
  ASSERT_TRUE(Click(pBone, "Btn_Open"));
  Answer(Msg::CHEST_OPEN, kChestRewards);
  // Stops the test here if the queue is empty, since back() on an empty container is undefined.
  ASSERT_FALSE(m_pUI->ADD_MAKE_UI_DATA().empty());
  EXPECT_EQ(m_pUI->ADD_MAKE_UI_DATA().back().UI_TYPE, eUIType::Pf_Ui_Reward_ResultPopup);
  EXPECT_FALSE(Made(eUIType::Pf_Ui_Chest_Inventory_Open_Popup));

  // A key that names no item: the cell keeps its template texts and its button sends nothing.
  pBone->CHEST_TKEY("NO_SUCH_CHEST");
  SetTextOf(pBone, "Label_Count", "template");
  pBone->Refresh();
  EXPECT_EQ(Text(pBone, "Label_Count"), "template");
  // Calls the handler directly, so that the missing template is what stops the request and not the
  // state of the button.
  pBone->OnClickOpen();
  EXPECT_FALSE(Pending(Msg::CHEST_OPEN));
}

TEST_F(ChestExchangeScreensTest, TheChestPlaysItsEffectThenRevealsTheRewardsOnceAndGoes) {
  // Both ways out must end in the same state. The checks after the branch are therefore shared,
  // and the loop builds a new popup for each way.
  for (const bool bSkip : {false, true}) {
    SCOPED_TRACE(bSkip ? "skipped" : "played to its end");
    GameObject* pMade = Make(eUIType::Pf_Ui_Chest_Inventory_Open_Popup);
    auto* pPopup = pMade ? pMade->GetComponent<UI_Chest_OpenPopup>() : nullptr;
    ASSERT_TRUE(pPopup);
    pPopup->ARR_REWARD_ITEM(json::Parse(kChestRewards).m_Node->Get("ARRAY_DATA_1"));
    EXPECT_FALSE(Shown(pPopup, "Result"));
    pPopup->Run("CHEST_NORMAL");
    Frames(2);
    // The cast succeeds only for the observer added by the Pf_Test_Chest factory, so it also
    // proves that the chest's own prefab was loaded.
    auto* pChest = dynamic_cast<ChestEventsObserver*>(pPopup->CHEST_OBSERVER());
    ASSERT_TRUE(pChest);
    EXPECT_EQ(pChest->GetGameObject()->GetTransform()->Parent(), pPopup->m_ChestPosition.Get());
    EXPECT_TRUE(Shown(pPopup, "Btn_Skip"));
    // pChest dangles once the chest is destroyed. The handle can still be asked afterwards and
    // then gives null.
    engine::Handle<GameObject> hChest(pChest->GetGameObject());
    if (bSkip) {
      ASSERT_TRUE(Click(pPopup, "Btn_Skip"));
    } else {
      // Six frames of 0.1 on top of the two of 0.05 make at most 0.7 seconds of play: past the
      // event at 0.5 and short of the end at 1.0.
      Frames(6, 0.1);
      // Compares the whole list, so an event sent twice or an extra one would fail as well.
      EXPECT_EQ(pChest->m_listEvent, (std::vector<std::pair<std::string, int32_t>>{{"EFFECT_OPEN", 0}}));
      // Another 0.6 seconds carries the animation past its one second end, and from there the
      // popup has to go on by itself without a click.
      Frames(6, 0.1);
    }
    Frames(1);
    EXPECT_FALSE(hChest.Get()) << "the chest goes";
    EXPECT_EQ(pPopup->CHEST_OBSERVER(), nullptr);
    EXPECT_FALSE(Shown(pPopup, "Btn_Skip"));
    EXPECT_TRUE(Shown(pPopup, "Result"));
    UI_Chest_ResultPopup* pResult = pPopup->m_resultHandler.Get();
    ASSERT_TRUE(pResult);
    EXPECT_EQ(pResult->ARR_REWARD_ITEM(), pPopup->ARR_REWARD_ITEM());
    // Four seconds give the result list time to show its three entries and would also bring out a
    // second reveal, which would make the list longer than 3.
    Frames(40, 0.1);
    EXPECT_EQ(pResult->LIST_WEALTH().size(), 3u) << "revealed once";
    // Called directly because the skip button is hidden by now. A late skip must not start the
    // reveal again.
    pPopup->OnClickSkip();
    EXPECT_EQ(pResult->LIST_WEALTH().size(), 3u);
    pPopup->OnClickExit();
    Frames(1);
    EXPECT_FALSE(Made(eUIType::Pf_Ui_Chest_Inventory_Open_Popup));
  }
}

TEST_F(ChestExchangeScreensTest, AChestThatDoesNotLoadLeavesOnlyTheExit) {
  GameObject* pMade = Make(eUIType::Pf_Ui_Chest_Inventory_Open_Popup);
  auto* pPopup = pMade ? pMade->GetComponent<UI_Chest_OpenPopup>() : nullptr;
  ASSERT_TRUE(pPopup);
  pPopup->ARR_REWARD_ITEM(json::Parse(kChestRewards).m_Node->Get("ARRAY_DATA_1"));
  // No prefab entry exists for this key, so the chest never appears and neither the skip button
  // nor the result is offered. The exit must still work, or the player would be stuck in the
  // popup.
  pPopup->Run("CHEST_BONE");
  Frames(5);
  EXPECT_FALSE(Shown(pPopup, "Btn_Skip"));
  EXPECT_FALSE(Shown(pPopup, "Result"));
  ASSERT_TRUE(Click(pPopup, "Btn_Exit"));
  Frames(1);
  EXPECT_FALSE(Made(eUIType::Pf_Ui_Chest_Inventory_Open_Popup));
}

// ---- Exchanges ----

TEST_F(ChestExchangeScreensTest, TheShopTabAlwaysOpensOnTheMagicStonePage) {
  // Index 1 stands for the magic-stone page and the other indexes tried, -1 included, fall back to
  // SHOP. The way back from a type follows the same rule: a type the shop tab has no page for,
  // such as WEAPON, gives index 0.
  EXPECT_EQ(UI_Exchange_Shop_Main::_GetTabType(1), eExchangePageType::MAGIC_STONE);
  for (const int32_t nIndex : {0, 2, -1})
    EXPECT_EQ(UI_Exchange_Shop_Main::_GetTabType(nIndex), eExchangePageType::SHOP);
  EXPECT_EQ(UI_Exchange_Shop_Main::_GetTabType(eExchangePageType::MAGIC_STONE), 1);
  EXPECT_EQ(UI_Exchange_Shop_Main::_GetTabType(eExchangePageType::WEAPON), 0);

  GameObject* pMade = Make(eUIType::Pf_Ui_Exchange_Shop);
  auto* pScreen = pMade ? pMade->GetComponent<UI_Exchange_Main>() : nullptr;
  ASSERT_TRUE(pScreen);
  EXPECT_EQ(pScreen->SELECT_TAB_INDEX(), 0);
  EXPECT_TRUE(Shown(pScreen, "Page_Exchange"));
  EXPECT_FALSE(Shown(pScreen, "Page_Shop"));
  auto* pShop = Find(pScreen, "Page_Shop")->GetComponent<UI_Exchange_Shop_Main>();
  auto* pMagic = Find(pScreen, "Page_Shop/Page_Magic_Stone")->GetComponent<UI_Exchange_Page_Magic_Stone_Shop>();
  // The second round matters most. The first one leaves the normal page selected, and coming back
  // through Tab_1 must still land on the magic-stone page rather than on the page last seen.
  for (int nRound = 0; nRound < 2; ++nRound) {
    SCOPED_TRACE(nRound == 0 ? "first visit" : "after the normal page was shown");
    ASSERT_TRUE(Click(pScreen, "Tabs/Tab_1"));
    EXPECT_FALSE(Shown(pScreen, "Page_Exchange"));
    EXPECT_EQ(pShop->SELECT_TAB_INDEX(), 1);
    EXPECT_TRUE(Shown(pScreen, "Page_Shop/Page_Magic_Stone"));
    EXPECT_FALSE(Shown(pScreen, "Page_Shop/Page_Normal"));
    EXPECT_TRUE(Shown(pScreen, "Tabs/Tab_1/On"));
    EXPECT_FALSE(Shown(pScreen, "Tabs/Tab_1/Off"));
    EXPECT_TRUE(Shown(pScreen, "Page_Shop/SubTabs/Tab_0/Off"));
    EXPECT_EQ(pMagic->PARENT_HANDLER(), pShop);
    // One row in EXCHANGE_SHOP_TEMPLATE gives one cell. Its title is followed from IP_MAGIC to the
    // product SHOP_SOUL and from there to the string NAME_SOUL.
    ASSERT_EQ(pMagic->GRID_ITEMS().size(), 1u);
    UI_Exchange_Shop_Magic_Stone_GridItem* pCell = pMagic->GRID_ITEMS()[0].Get();
    EXPECT_EQ(Text(pCell, "Label_Title"), "Raul's Soul");
    EXPECT_EQ(pCell->PARENT_HANDLER(), pMagic);
    ASSERT_TRUE(Click(pScreen, "Page_Shop/SubTabs/Tab_0"));
    EXPECT_TRUE(Shown(pScreen, "Page_Shop/Page_Normal"));
    EXPECT_TRUE(pMagic->GRID_ITEMS().empty()) << "a page left is cleared";
    // Returns to the exchange tab so that the next round enters the shop tab afresh.
    ASSERT_TRUE(Click(pScreen, "Tabs/Tab_0"));
  }
}

TEST_F(ChestExchangeScreensTest, TheMagicStoneDialogLetsThePlayerPayOnlyWhatTheyHold) {
  const std::string strFailed = VornaGlobal::GetColorToHexString(VornaGlobal::GetFailedColor());
  const std::string strYellow = VornaGlobal::GetColorToHexString(VornaGlobal::GetSuccessYellowColor());
  // One held amount and what the dialog must show with the slider at its top: the maximum, how
  // many steps lead there, both totals and whether the trade is allowed.
  struct stCase {
    double m_dOwned;
    float m_fMax;
    float m_fMoveTo;
    const char* m_szCost;
    const char* m_szReceive;
    bool m_bAffordable;
  };
  // With 250 held at 100 a unit the maximum is 2, for a cost of 200 and 2 x 5 = 10 received. With
  // 50 held not even one unit can be paid, yet the slider still goes to 1; the cost then shows the
  // 50 held, nothing is received and the button stays off.
  for (const stCase& c : {stCase{250, 2, 2, "200", "10", true}, {50, 1, 1, "50", "0", false}}) {
    SCOPED_TRACE(std::to_string(c.m_dOwned) + " held");
    Own("SUPER_STONE", c.m_dOwned);
    GameObject* pMade = Make(eUIType::Pf_Ui_Exchange_Shop);
    ASSERT_TRUE(pMade);
    ASSERT_TRUE(Click(pMade->GetComponent<UI_Exchange_Main>(), "Tabs/Tab_1"));
    auto* pMagic =
        ui::FindInChildren(*pMade, "Page_Shop/Page_Magic_Stone")->GetComponent<UI_Exchange_Page_Magic_Stone_Shop>();
    ASSERT_EQ(pMagic->GRID_ITEMS().size(), 1u);
    ASSERT_TRUE(Click(pMagic->GRID_ITEMS()[0].Get(), "Btn_Exchange"));
    stUIStatus status;
    ASSERT_TRUE(m_pUI->GetLoadUI(eUIType::Pf_Ui_Exchange_Soul_Popup, status));
    auto* pPopup = status.UI_OBJECT.Get()->GetComponent<UI_Exchange_Soul_Popup>();
    ASSERT_TRUE(pPopup);
    EXPECT_EQ(pPopup->PARENT_HANDLER(), pMagic);
    EXPECT_EQ(pPopup->SHOP_TEMPLATE_DATA(), ShopTemplateManager::Instance()->GetTemplateData("SHOP_SOUL"));
    EXPECT_EQ(Text(pPopup, "Cost/Label_Unit"), "100");
    EXPECT_EQ(Text(pPopup, "Receive/Label_Unit"), "5") << "the last item entry of the loot table";
    EXPECT_EQ(Text(pPopup, "Label_CostTotal"), "0");
    EXPECT_EQ(Text(pPopup, "Label_ReceiveTotal"), "0");
    EXPECT_FALSE(Interactable(pPopup, "Btn_Exchange"));
    ui::Slider* pSlider = pPopup->m_Slider.Get();
    EXPECT_EQ(pSlider->MaxValue(), c.m_fMax);

    // Clicks up to the expected maximum, and the extra click after the loop must not move the
    // slider any further.
    for (float f = 0; f < c.m_fMoveTo; ++f) ASSERT_TRUE(Click(pPopup, "Btn_Right"));
    ASSERT_TRUE(Click(pPopup, "Btn_Right"));
    EXPECT_EQ(pSlider->Value(), c.m_fMoveTo) << "held at the maximum";
    EXPECT_EQ(Text(pPopup, "Label_CostTotal"), c.m_szCost);
    EXPECT_EQ(Text(pPopup, "Label_ReceiveTotal"), c.m_szReceive);
    const std::string strColour = c.m_bAffordable ? strYellow : strFailed;
    EXPECT_EQ(VornaGlobal::GetColorToHexString(Find(pPopup, "Label_CostTotal")->GetComponent<ui::Label>()->GetColor()),
              strColour);
    EXPECT_EQ(
        VornaGlobal::GetColorToHexString(Find(pPopup, "Label_ReceiveTotal")->GetComponent<ui::Label>()->GetColor()),
        strColour);
    EXPECT_EQ(Interactable(pPopup, "Btn_Exchange"), c.m_bAffordable);
    // The popup and the screen are both closed, so the next case builds them anew with the new
    // held amount.
    pPopup->OnClickExit();
    pMade->GetComponent<UI_Exchange_Main>()->OnClickExit();
    Frames(1);
  }
}

TEST_F(ChestExchangeScreensTest, TheMagicStoneAnswerClosesTheDialogAndRewardsOnlyASuccess) {
  Own("SUPER_STONE", 250);
  GameObject* pMade = Make(eUIType::Pf_Ui_Exchange_Shop);
  ASSERT_TRUE(Click(pMade->GetComponent<UI_Exchange_Main>(), "Tabs/Tab_1"));
  auto* pMagic =
      ui::FindInChildren(*pMade, "Page_Shop/Page_Magic_Stone")->GetComponent<UI_Exchange_Page_Magic_Stone_Shop>();
  // The failure has to come first. After a success the queue may still end with a reward popup,
  // and the check on the last queued entry would then take the failed round for a rewarded one.
  for (const int nResult : {40, 0}) {
    SCOPED_TRACE(nResult);
    // Taken before the trade, because the page must refresh exactly once whichever way the answer
    // goes.
    const int32_t nRefreshes = pMagic->REFRESH_COUNT();
    const size_t nQueued = m_pUI->ADD_MAKE_UI_DATA().size();
    ASSERT_FALSE(pMagic->GRID_ITEMS().empty());
    ASSERT_TRUE(Click(pMagic->GRID_ITEMS()[0].Get(), "Btn_Exchange"));
    stUIStatus status;
    ASSERT_TRUE(m_pUI->GetLoadUI(eUIType::Pf_Ui_Exchange_Soul_Popup, status));
    auto* pPopup = status.UI_OBJECT.Get()->GetComponent<UI_Exchange_Soul_Popup>();
    // The slider still stands at 0. Calling the handler directly gets past the disabled button and
    // shows that the handler refuses zero units on its own.
    pPopup->OnClickExchange();
    EXPECT_FALSE(Pending(Msg::EXCHANGE_SOUL)) << "no units chosen";
    ASSERT_TRUE(Click(pPopup, "Btn_Right"));
    ASSERT_TRUE(Click(pPopup, "Btn_Exchange"));
    ASSERT_TRUE(Pending(Msg::EXCHANGE_SOUL));
    // The success body carries no PACKET_RESULT at all, so a missing result has to be read as
    // success.
    Answer(Msg::EXCHANGE_SOUL, nResult == 0 ? R"({"ARRAY_DATA_1":[{"TYPE":1,"TEMPLATE":"SOUL_RAUL","COUNT":5}]})"
                                            : R"({"PACKET_RESULT":{"RESULT":40}})");
    Frames(1);
    EXPECT_FALSE(Made(eUIType::Pf_Ui_Exchange_Soul_Popup));
    EXPECT_EQ(pMagic->REFRESH_COUNT(), nRefreshes + 1);
    // Two signs are accepted: a queue that has grown, or one that ends with a reward popup, which
    // also covers a queue that was emptied and filled again in between.
    const bool bQueued = m_pUI->ADD_MAKE_UI_DATA().size() > nQueued ||
                         (!m_pUI->ADD_MAKE_UI_DATA().empty() &&
                          m_pUI->ADD_MAKE_UI_DATA().back().UI_TYPE == eUIType::Pf_Ui_Reward_ResultPopup);
    EXPECT_EQ(bQueued, nResult == 0);
  }
}

TEST_F(ChestExchangeScreensTest, AWeaponCellShowsWhatItsModeNeedsAndOpensThePopupAndDetail) {
  // The cell is made straight from its prefab without a page around it, so what it shows comes
  // from the item info and the mode set here.
  engine::Prefab* pPrefab = m_pUI->GetUIPrefab(UI_Exchange_Weapon_GridItem::kTemplateName);
  ASSERT_TRUE(pPrefab);
  auto* pCell = engine::Instantiate(*pPrefab)->GetComponent<UI_Exchange_Weapon_GridItem>();
  ASSERT_TRUE(pCell);
  // In this list 7 is the held count, 4 the level shown as "Lv.4", and the final true turns on the
  // frame line.
  pCell->EXCHANGE_ITEM_INFO({"WEAPON_1", 7, 0, 1, 4, true});
  pCell->Refresh();
  EXPECT_EQ(Text(pCell, "Label_Count"), "7") << "the owned count";
  EXPECT_EQ(Text(pCell, "Label_Level"), "Lv.4");
  EXPECT_TRUE(Shown(pCell, "SuperFrameLine"));
  EXPECT_FALSE(Shown(pCell, "Btn_Detail"));
  EXPECT_TRUE(Interactable(pCell, "Btn_Icon"));
  pCell->MODE(eGridMode::POPUP_MODE);
  pCell->Refresh();
  // The label changes its meaning with the mode. The held count is still 7, but in the popup the
  // cell shows ITEM_COUNT from its exchange row, which is 3.
  EXPECT_EQ(Text(pCell, "Label_Count"), "3") << "the price of one unit";
  EXPECT_TRUE(Shown(pCell, "Btn_Detail"));
  EXPECT_FALSE(Interactable(pCell, "Btn_Icon"));
  pCell->EXCHANGE_ITEM_INFO({"GOLD", 7});
  pCell->_RefreshGridMode();
  EXPECT_EQ(Text(pCell, "Label_Count"), "3") << "no weapon row: left as it was";

  // Puts a valid weapon and the grid mode back, since the icon button can be clicked only in grid
  // mode.
  pCell->EXCHANGE_ITEM_INFO({"WEAPON_1", 7, 0, 1, 4, false});
  pCell->MODE(eGridMode::GRID_MODE);
  pCell->Refresh();
  ASSERT_TRUE(Click(pCell, "Btn_Icon"));
  stUIStatus status;
  ASSERT_TRUE(m_pUI->GetLoadUI(eUIType::Pf_Ui_Exchange_Popup, status));
  auto* pPopup = status.UI_OBJECT.Get()->GetComponent<UI_Exchange_Popup>();
  ASSERT_TRUE(pPopup);
  EXPECT_EQ(pPopup->PAGE_TYPE(), eExchangePageType::WEAPON);
  EXPECT_EQ(pPopup->EXCHANGE_ITEM_INFO().ITEM_TKEY, "WEAPON_1");
  ASSERT_TRUE(pPopup->GRID_OBJECT());
  // The popup shows a cell of its own in POPUP_MODE, while the cell that was clicked stays in grid
  // mode.
  auto* pShown = pPopup->GRID_OBJECT()->GetComponent<UI_Exchange_Weapon_GridItem>();
  EXPECT_EQ(pShown->MODE(), eGridMode::POPUP_MODE);
  EXPECT_EQ(Text(pShown, "Label_Count"), "3");

  pShown->OnClickDetailView();
  ASSERT_TRUE(m_pUI->GetLoadUI(eUIType::Pf_Ui_Weapon_Detail_Popup, status));
  auto* pDetail = status.UI_OBJECT.Get()->GetComponent<UI_Weapon_Detail_Main>();
  ASSERT_TRUE(pDetail);
  EXPECT_EQ(pDetail->ITEM_TEMPLATE(), ItemTemplateManager::Instance()->GetItemTemplate("WEAPON_1"));
}

// Counts the rebuilds the quantity popup asks of its page.
class ExchangeCountingPage : public UI_Exchange_Page_BasePage {
 public:
  // The overrides build nothing and just note their names, so a test can compare both which calls
  // came and in what order.
  void MakeGrid() override { m_listCalls.push_back("MakeGrid"); }
  void RefreshPage() override { m_listCalls.push_back("RefreshPage"); }
  void ClearPage() override { m_listCalls.push_back("ClearPage"); }
  std::vector<std::string> m_listCalls;
};

// Opens the quantity popup the way a cell would. SetItem comes last because the page type and the
// item must be known by then. The info carries a count of 0 and the slider still reaches 7 for 79
// held, so the limit comes from the player's record. pPage may be null when the test sends no
// trade.
UI_Exchange_Popup* ExchangeItemPopup(UIManager* pUI, UI_Exchange_Page_BasePage* pPage, const char* szKey) {
  GameObject* pMade = nullptr;
  pUI->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Exchange_Popup, [&](eUIType, eUIType, GameObject* p) { pMade = p; },
      false);
  auto* pPopup = pMade ? pMade->GetComponent<UI_Exchange_Popup>() : nullptr;
  if (!pPopup) return nullptr;
  pPopup->PARENT_HANDLER(pPage);
  pPopup->EXCHANGE_ITEM_INFO({szKey, 0});
  pPopup->PAGE_TYPE(eExchangePageType::ITEM);
  pPopup->SetItem();
  return pPopup;
}

TEST_F(ChestExchangeScreensTest, TheQuantityPopupOffersWhatTheHeldUnitsPayFor) {
  struct stCase {
    double m_dOwned;
    // The slider's top is the held count divided by the price, rounded down but never below 1. 79
    // at 10 gives 7 units, costing 70 for 21. 5 at 10 still gives a top of 1, but the cost shows
    // the 5 held, nothing is received and the trade stays off.
    float m_fMax;
    const char* m_szCost;
    const char* m_szReceive;
    bool m_bEnabled;
  };
  // At the slider's top: 10 a unit, 3 received a unit.
  const stCase kExchangeQuantityCases[] = {
      {79, 7, "70", "21", true},
      {10, 1, "10", "3", true},
      {5, 1, "5", "0", false},
  };
  for (const stCase& c : kExchangeQuantityCases) {
    Own("SOUL_RAUL", c.m_dOwned);
    UI_Exchange_Popup* pPopup = ExchangeItemPopup(m_pUI, nullptr, "SOUL_RAUL");
    ASSERT_TRUE(pPopup);
    EXPECT_TRUE(Shown(pPopup, "Cost"));
    EXPECT_EQ(Text(pPopup, "Cost/Label_Unit"), "10");
    EXPECT_EQ(Text(pPopup, "Receive/Label_Unit"), "3");
    EXPECT_FALSE(Interactable(pPopup, "Btn_Exchange")) << "the quantity starts at 0";
    ui::Slider* pSlider = pPopup->m_Slider.Get();
    EXPECT_FLOAT_EQ(pSlider->MaxValue(), c.m_fMax) << c.m_dOwned;
    // Twelve clicks are more than the largest top of 7, so each case runs into its limit from
    // below and, further down, into 0 from above.
    for (int i = 0; i < 12; ++i) ASSERT_TRUE(Click(pPopup, "Btn_Right"));
    EXPECT_FLOAT_EQ(pSlider->Value(), c.m_fMax) << "right stops at the top";
    EXPECT_EQ(Text(pPopup, "Label_CostTotal"), c.m_szCost) << c.m_dOwned;
    EXPECT_EQ(Text(pPopup, "Label_ReceiveTotal"), c.m_szReceive) << c.m_dOwned;
    EXPECT_EQ(Interactable(pPopup, "Btn_Exchange"), c.m_bEnabled) << c.m_dOwned;
    const engine::Color colour = c.m_bEnabled ? VornaGlobal::GetSuccessYellowColor() : VornaGlobal::GetFailedColor();
    EXPECT_EQ(VornaGlobal::GetColorToHexString(Find(pPopup, "Label_CostTotal")->GetComponent<ui::Label>()->GetColor()),
              VornaGlobal::GetColorToHexString(colour));
    for (int i = 0; i < 12; ++i) ASSERT_TRUE(Click(pPopup, "Btn_Left"));
    EXPECT_FLOAT_EQ(pSlider->Value(), 0) << "left stops at the bottom";
    ASSERT_TRUE(Click(pPopup, "Btn_Exit"));
    Frames(1);
  }
  EXPECT_FALSE(Pending(Msg::EXCHANGE_ITEM)) << "closing without a trade sends nothing";
}

TEST_F(ChestExchangeScreensTest, ARowThatCostsOrGivesNothingCannotBeTraded) {
  // CHEST_BONE is the row with a price of 0 and CHEST_NORMAL the row with a reward of 0.
  for (const char* szKey : {"CHEST_BONE", "CHEST_NORMAL"}) {
    // Holding 40 rules out a lack of items as the reason for the refusal, and the slider set to 1
    // below rules out a quantity of 0.
    Own(szKey, 40);
    UI_Exchange_Popup* pPopup = ExchangeItemPopup(m_pUI, nullptr, szKey);
    ASSERT_TRUE(pPopup);
    pPopup->m_Slider.Get()->SetValue(1);
    EXPECT_FALSE(Interactable(pPopup, "Btn_Exchange")) << szKey;
    // Gets past the disabled button, so that the handler itself has to refuse the row.
    pPopup->OnClickExchange();
    EXPECT_FALSE(Pending(Msg::EXCHANGE_ITEM)) << szKey;
    ASSERT_TRUE(Click(pPopup, "Btn_Exit"));
    Frames(1);
  }
}

TEST_F(ChestExchangeScreensTest, AnExchangeAnswerClosesThePopupRebuildsThePageAndRewardsOnlyASuccess) {
  auto* pPage = GameObject::Create("Page")->AddComponent<ExchangeCountingPage>();
  // 25 held at 10 a unit allow the two units clicked below, and 2 x 3 gives the 6 SUPER_STONE in
  // the answer.
  Own("SOUL_RAUL", 25);
  // The failure runs first, so a reward popup left from the success cannot spoil its check that
  // none was made.
  for (const ePacketResult eResult : {ePacketResult::NOT_ENOUGH_ITEM, ePacketResult::SUCCESS}) {
    UI_Exchange_Popup* pPopup = ExchangeItemPopup(m_pUI, pPage, "SOUL_RAUL");
    ASSERT_TRUE(pPopup);
    ASSERT_TRUE(Click(pPopup, "Btn_Right"));
    ASSERT_TRUE(Click(pPopup, "Btn_Right"));
    ASSERT_TRUE(Click(pPopup, "Btn_Exchange"));
    ASSERT_TRUE(Pending(Msg::EXCHANGE_ITEM));
    const size_t nQueued = m_pUI->ADD_MAKE_UI_DATA().size();
    // Both rounds send the same reward array and differ only in the result code. It is the code
    // that must decide about the reward popup, not the presence of the array.
    Answer(Msg::EXCHANGE_ITEM, R"({"PACKET_RESULT":{"RESULT":)" + std::to_string(static_cast<int>(eResult)) +
                                   R"(},"ARRAY_DATA_1":[{"TYPE":1,"TEMPLATE":"SUPER_STONE","COUNT":6}]})");
    Frames(2);
    EXPECT_FALSE(Made(eUIType::Pf_Ui_Exchange_Popup));
    // The page is rebuilt after a failure too. Comparing the full list also shows that ClearPage
    // was not called and that neither call came twice.
    EXPECT_EQ(pPage->m_listCalls, (std::vector<std::string>{"MakeGrid", "RefreshPage"}));
    pPage->m_listCalls.clear();
    if (eResult == ePacketResult::SUCCESS) {
      EXPECT_TRUE(Made(eUIType::Pf_Ui_Reward_ResultPopup) || m_pUI->ADD_MAKE_UI_DATA().size() > nQueued);
    } else {
      EXPECT_FALSE(Made(eUIType::Pf_Ui_Reward_ResultPopup));
    }
  }
}

// ---- The exchange tab's pages ----

// The cells' source keys in list order.
template <class Cell>
std::vector<std::string> ExchangeCellKeys(const UI_Exchange_Page_GradePage* pPage) {
  std::vector<std::string> listKey;
  for (const auto& hCell : pPage->GRID_OBJECTS()) {
    GameObject* pObject = hCell.Get();
    const Cell* pCell = pObject ? pObject->GetComponent<Cell>() : nullptr;
    listKey.push_back(pCell ? pCell->EXCHANGE_ITEM_INFO().ITEM_TKEY : "<none>");
  }
  return listKey;
}

TEST_F(ChestExchangeScreensTest, TheWeaponPageOpensOnRankOneLargestFirstAndTheSortAndGradesPersist) {
  // Not integers: read as the defaults.
  platform::Services::Prefs().SetString("HAVE_SORT", "down");
  // 1.5 is stored as a float where the page expects a whole number. The page must then open on its
  // default grade, the first one.
  platform::Services::Prefs().SetFloat(UI_Exchange_Page_Weapon::kGradeKey, 1.5f);
  // WEAPON_1 and WEAPON_1C tie at 5 to test the order of equal counts, and WEAPON_2 must be left
  // out by its rank although it is held.
  Own("WEAPON_1", 5);
  Own("WEAPON_2", 3);
  Own("WEAPON_1B", 9);
  Own("WEAPON_1C", 5);
  using Keys = std::vector<std::string>;
  const auto Open = [&] {
    GameObject* pMade = Make(eUIType::Pf_Ui_Exchange_Shop);
    return pMade ? pMade->GetComponent<UI_Exchange_Main>() : nullptr;
  };
  UI_Exchange_Main* pScreen = Open();
  ASSERT_TRUE(pScreen);
  auto* pMain = Find(pScreen, "Page_Exchange")->GetComponent<UI_Exchange_Page_Main>();
  auto* pWeapon = Find(pScreen, "Page_Exchange/Page_Weapon")->GetComponent<UI_Exchange_Page_Weapon>();
  ASSERT_TRUE(pMain && pWeapon);
  // Sub tab 1, the weapons, is the one selected when the screen opens; tab 0 holds the pets and
  // tab 2 the items.
  EXPECT_EQ(pMain->SELECT_TAB_INDEX(), 1);
  EXPECT_TRUE(Shown(pScreen, "Page_Exchange/Page_Weapon"));
  EXPECT_FALSE(Shown(pScreen, "Page_Exchange/Page_Pet"));
  EXPECT_TRUE(Shown(pScreen, "Page_Exchange/SubTabs/Tab_1/On"));
  EXPECT_TRUE(Shown(pScreen, "Page_Exchange/Page_Weapon/Grades/Grade_0/Select"));
  EXPECT_FALSE(Shown(pScreen, "Page_Exchange/Page_Weapon/Grades/Grade_1/Select"));
  EXPECT_TRUE(Shown(pScreen, "Page_Exchange/Page_Weapon/Btn_Sort/Desc"));
  EXPECT_FALSE(Shown(pScreen, "Page_Exchange/Page_Weapon/Btn_Sort/Asc"));
  // Rank 1 only; equal counts in table order in both directions.
  EXPECT_EQ(ExchangeCellKeys<UI_Exchange_Weapon_GridItem>(pWeapon), (Keys{"WEAPON_1B", "WEAPON_1", "WEAPON_1C"}));
  GameObject* pFirst = pWeapon->GRID_OBJECTS()[0].Get();
  EXPECT_EQ(Text(pFirst->GetComponent<UI_Exchange_Weapon_GridItem>(), "Label_Count"), "9");
  EXPECT_EQ(pFirst->GetTransform()->Parent(), Find(pWeapon, "Grid")->GetTransform());
  ASSERT_TRUE(Click(pWeapon, "Btn_Sort"));
  // Going upwards is not the first list reversed, which would put WEAPON_1C before WEAPON_1. The
  // tie keeps its order while the counts turn round.
  EXPECT_EQ(ExchangeCellKeys<UI_Exchange_Weapon_GridItem>(pWeapon), (Keys{"WEAPON_1", "WEAPON_1C", "WEAPON_1B"}));
  EXPECT_TRUE(Shown(pWeapon, "Btn_Sort/Asc"));
  ASSERT_TRUE(Click(pWeapon, "Grades/Grade_1"));
  EXPECT_EQ(ExchangeCellKeys<UI_Exchange_Weapon_GridItem>(pWeapon), (Keys{"WEAPON_2"}));
  EXPECT_TRUE(Shown(pWeapon, "Grades/Grade_1/Select"));

  // Reopened: the grade and the direction are kept.
  ASSERT_TRUE(Click(pScreen, "Btn_Exit"));
  // Gives the closed screen time to go, so that Open builds a new one and the kept settings have
  // to come from storage.
  Frames(2);
  pScreen = Open();
  ASSERT_TRUE(pScreen);
  // The old page went with its screen, so the pointer has to be fetched again before it is used.
  pWeapon = Find(pScreen, "Page_Exchange/Page_Weapon")->GetComponent<UI_Exchange_Page_Weapon>();
  EXPECT_EQ(ExchangeCellKeys<UI_Exchange_Weapon_GridItem>(pWeapon), (Keys{"WEAPON_2"}));
  ASSERT_TRUE(Click(pWeapon, "Grades/Grade_0"));
  EXPECT_EQ(ExchangeCellKeys<UI_Exchange_Weapon_GridItem>(pWeapon), (Keys{"WEAPON_1", "WEAPON_1C", "WEAPON_1B"}));

  // The pet page's sort button turns the weapon page too.
  ASSERT_TRUE(Click(pScreen, "Page_Exchange/SubTabs/Tab_0"));
  EXPECT_TRUE(pWeapon->GRID_OBJECTS().empty()) << "a page left is cleared";
  // The direction is shared between the pages: this click turns it back to largest first, and the
  // weapon list below follows without its own button being touched.
  ASSERT_TRUE(Click(pScreen, "Page_Exchange/Page_Pet/Btn_Sort"));
  ASSERT_TRUE(Click(pScreen, "Page_Exchange/SubTabs/Tab_1"));
  EXPECT_EQ(ExchangeCellKeys<UI_Exchange_Weapon_GridItem>(pWeapon), (Keys{"WEAPON_1B", "WEAPON_1", "WEAPON_1C"}));
}

TEST_F(ChestExchangeScreensTest, ThePetPageListsHeldPetsOfItsGradeAndStopsAtAPetWithoutGrowthCosts) {
  using Keys = std::vector<std::string>;
  // The counts set the order B, C, A. PET_D is held at 0 and must not be listed on any grade.
  Own("PET_A", 30);
  Own("PET_B", 50);
  Own("PET_C", 40);
  Own("PET_D", 0);
  GameObject* pMade = Make(eUIType::Pf_Ui_Exchange_Shop);
  ASSERT_TRUE(pMade);
  auto* pScreen = pMade->GetComponent<UI_Exchange_Main>();
  auto* pPet = Find(pScreen, "Page_Exchange/Page_Pet")->GetComponent<UI_Exchange_Page_Pet>();
  ASSERT_TRUE(Click(pScreen, "Page_Exchange/SubTabs/Tab_0"));
  // No grade is selected at first, so pets of both rank tabs appear together until a grade button
  // is clicked.
  EXPECT_FALSE(pPet->_GetSelectState());
  EXPECT_EQ(ExchangeCellKeys<UI_Exchange_Pet_GridItem>(pPet), (Keys{"PET_B", "PET_C", "PET_A"}));
  // No live characters: rank 0, no level, no awake frame; the template's default rank.
  auto* pCellA = pPet->GRID_OBJECTS()[2].Get()->GetComponent<UI_Exchange_Pet_GridItem>();
  EXPECT_EQ(pCellA->EXCHANGE_ITEM_INFO().NOW_RANK, 0);
  EXPECT_EQ(pCellA->EXCHANGE_ITEM_INFO().DEFAULT_RANK, 2);
  EXPECT_EQ(Text(pCellA, "Label_Level"), "+0");
  EXPECT_EQ(Text(pCellA, "Label_Count"), "30");
  EXPECT_FALSE(Shown(pCellA, "WakeFrameLine"));
  // Rank tab 1 holds pets A, C and D. D drops out because none are held, which leaves C with 40
  // before A with 30.
  ASSERT_TRUE(Click(pPet, "Grades/Grade_1"));
  EXPECT_TRUE(pPet->_GetSelectState());
  EXPECT_EQ(ExchangeCellKeys<UI_Exchange_Pet_GridItem>(pPet), (Keys{"PET_C", "PET_A"}));
  EXPECT_TRUE(Shown(pPet, "Grades/Grade_1/Select"));
  EXPECT_FALSE(Shown(pPet, "Grades/Grade_0/Select"));

  // Pet A lives at the awake rank and enhance; pet B lives without a record; pet C lives without
  // growth costs, which ends the list.
  auto* pCharacters = CharacterManager::Instance();
  auto* pInstances = Self()->GetManager<CharacterInstanceManager>();
  CharacterInstanceData* pRecordA =
      pInstances->AddCharacter(CharacterInstanceManager::CreateInstanceData(pCharacters->GetTemplate("PET_A")));
  ASSERT_TRUE(pRecordA);
  // The cast relies on the COMPONENT list in PET_A's template, which is what gives the record its
  // rank and enhance parts. Rank 3 with enhance 10 matches the AWAKE step of the cost table.
  static_cast<CharacterRankComponent*>(pRecordA->GetComponent(eInstanceComponentType::CHARACTER_RANK))->RANK(3);
  static_cast<CharacterEnhanceComponent*>(pRecordA->GetComponent(eInstanceComponentType::CHARACTER_ENHANCE))
      ->ENHANCE(10);
  ASSERT_TRUE(pCharacters->AddCharacter(pRecordA, "PET_A", eTeamType::TEAM_1, 1));
  ASSERT_TRUE(pCharacters->AddCharacter(nullptr, "PET_B", eTeamType::TEAM_1, 1));
  ASSERT_TRUE(Click(pPet, "Grades/Grade_2"));
  // PET_B is the one pet in rank tab 2, so skipping it empties the page even though 50 are held.
  EXPECT_TRUE(pPet->GRID_OBJECTS().empty()) << "pet B lives without a record";
  ASSERT_TRUE(Click(pPet, "Grades/Grade_1"));
  ASSERT_EQ(ExchangeCellKeys<UI_Exchange_Pet_GridItem>(pPet), (Keys{"PET_C", "PET_A"}));
  // The grade click rebuilt the grid, so the cell has to be fetched again, and PET_A is now at
  // index 1 of two.
  pCellA = pPet->GRID_OBJECTS()[1].Get()->GetComponent<UI_Exchange_Pet_GridItem>();
  EXPECT_EQ(Text(pCellA, "Label_Level"), "+10");
  EXPECT_TRUE(Shown(pCellA, "WakeFrameLine"));
  CharacterInstanceData* pRecordC =
      pInstances->AddCharacter(CharacterInstanceManager::CreateInstanceData(pCharacters->GetTemplate("PET_C")));
  ASSERT_TRUE(pCharacters->AddCharacter(pRecordC, "PET_C", eTeamType::TEAM_1, 1));
  // Clicking the grade that is already selected still rebuilds the list, which is how the new live
  // character gets noticed.
  ASSERT_TRUE(Click(pPet, "Grades/Grade_1"));
  // The list is walked in sorted order, so stopping at PET_C with 40 also hides PET_A with 30,
  // although A itself is in order.
  EXPECT_TRUE(pPet->GRID_OBJECTS().empty()) << "pet C comes first and has no growth costs";

  // A pet cell opens the popup with its copy at the unit price; an answer rebuilds the page, so a
  // pet whose count drops to 0 is gone.
  Own("PET_C", 0);
  ASSERT_TRUE(Click(pPet, "Grades/Grade_1"));
  ASSERT_EQ(ExchangeCellKeys<UI_Exchange_Pet_GridItem>(pPet), (Keys{"PET_A"}));
  ASSERT_TRUE(Click(pPet->GRID_OBJECTS()[0].Get()->GetComponent<UI_Exchange_Pet_GridItem>(), "Btn_Icon"));
  stUIStatus status;
  ASSERT_TRUE(m_pUI->GetLoadUI(eUIType::Pf_Ui_Exchange_Popup, status));
  auto* pPopup = status.UI_OBJECT.Get()->GetComponent<UI_Exchange_Popup>();
  EXPECT_EQ(pPopup->PAGE_TYPE(), eExchangePageType::PET);
  // For a pet the cost block stays hidden. The price is shown on the copied cell instead, as the
  // 20 in its count label.
  EXPECT_FALSE(Shown(pPopup, "Cost"));
  ASSERT_TRUE(pPopup->GRID_OBJECT());
  auto* pCopy = pPopup->GRID_OBJECT()->GetComponent<UI_Exchange_Pet_GridItem>();
  ASSERT_TRUE(pCopy);
  EXPECT_EQ(Text(pCopy, "Label_Count"), "20") << "the price of one unit";
  EXPECT_FALSE(Interactable(pCopy, "Btn_Icon"));
  // 30 held at 20 a unit pay for one unit, so a single click is enough.
  ASSERT_TRUE(Click(pPopup, "Btn_Right"));
  ASSERT_TRUE(Click(pPopup, "Btn_Exchange"));
  ASSERT_TRUE(Pending(Msg::EXCHANGE_ITEM));
  // The answer below carries no item update, so the new count is set by hand first. The rebuild it
  // causes then reads 0 and drops the pet.
  Own("PET_A", 0);
  Answer(Msg::EXCHANGE_ITEM, R"({"PACKET_RESULT":{"RESULT":0},"ARRAY_DATA_1":[]})");
  Frames(2);
  EXPECT_TRUE(pPet->GRID_OBJECTS().empty());
}

TEST_F(ChestExchangeScreensTest, TheItemPageListsEveryRowAndItsCellOpensTheItemPopup) {
  Own("SOUL_RAUL", 25);
  GameObject* pMade = Make(eUIType::Pf_Ui_Exchange_Shop);
  ASSERT_TRUE(pMade);
  auto* pScreen = pMade->GetComponent<UI_Exchange_Main>();
  auto* pItem = Find(pScreen, "Page_Exchange/Page_Item")->GetComponent<UI_Exchange_Page_Item>();
  ASSERT_TRUE(Click(pScreen, "Page_Exchange/SubTabs/Tab_2"));
  // The weapon and pet pages leave out what is not held, but this page has one cell for each of
  // the table's three item rows.
  ASSERT_EQ(pItem->GRID_ITEMS().size(), 3u) << "also rows the player holds none of";
  UI_Exchange_Item_GridItem* pSoul = pItem->GRID_ITEMS()[0].Get();
  EXPECT_EQ(Text(pSoul, "Label_Title"), "") << "an item without a name key keeps the title as it was";
  EXPECT_EQ(Text(pSoul, "Label_Count"), "25");
  EXPECT_EQ(Text(pItem->GRID_ITEMS()[1].Get(), "Label_Title"), "Bone Chest");
  EXPECT_EQ(Text(pItem->GRID_ITEMS()[1].Get(), "Label_Count"), "0");
  ASSERT_TRUE(Click(pSoul, "Btn_Exchange"));
  stUIStatus status;
  ASSERT_TRUE(m_pUI->GetLoadUI(eUIType::Pf_Ui_Exchange_Popup, status));
  auto* pPopup = status.UI_OBJECT.Get()->GetComponent<UI_Exchange_Popup>();
  EXPECT_EQ(pPopup->PAGE_TYPE(), eExchangePageType::ITEM);
  EXPECT_EQ(pPopup->PARENT_HANDLER(), pItem);
  EXPECT_TRUE(Shown(pPopup, "Cost"));
  EXPECT_EQ(Text(pPopup, "Cost/Label_Unit"), "10");
  ASSERT_TRUE(Click(pPopup, "Btn_Right"));
  ASSERT_TRUE(Click(pPopup, "Btn_Exchange"));
  // One unit of 10 off the 25 held. It has to be set before the answer, because the page reads the
  // count while it rebuilds.
  Own("SOUL_RAUL", 15);
  Answer(Msg::EXCHANGE_ITEM, R"({"PACKET_RESULT":{"RESULT":0},"ARRAY_DATA_1":[]})");
  Frames(2);
  ASSERT_EQ(pItem->GRID_ITEMS().size(), 3u);
  EXPECT_EQ(Text(pItem->GRID_ITEMS()[0].Get(), "Label_Count"), "15");
}

TEST_F(ChestExchangeScreensTest, APetAWeaponAndAnItemTradeOnTheLocalGameServer) {
  TempFolder folder;  // the local game server logs its grants in the data folder
  m_pDevice->m_strDataPath = folder.Path();
  RegisterShopPacketHandlers();
  // From here on requests go to the server inside the process, so this test never calls Answer.
  ClientNetworkManager::Instance()->NETWORK_MODE(eNetworkMode::VIRTUAL);
  BaseDataBase* pStore = ClientNetworkManager::Instance()->VIRTUAL_SERVER()->DATABASE();
  ASSERT_NE(pStore, nullptr);
  // The store may already have its managers. They are made only when absent, so existing ones are
  // not replaced.
  if (!pStore->GetManager<ItemInstanceManager>()) pStore->MakeManager(eInstanceManagerUseTarget::SERVER);
  ItemInstanceManager* pServerItems = pStore->GetManager<ItemInstanceManager>();
  for (const auto& [szKey, dCount] : {std::pair{"WEAPON_1", 6.0}, {"PET_A", 40.0}, {"SOUL_RAUL", 25.0}}) {
    ASSERT_TRUE(pServerItems->IncreaseItem(szKey, dCount));
    // The client's copy of the server's record, as the login brings it.
    const ItemInstanceData* pServerRecord = pServerItems->GetItem(std::string_view(szKey));
    // The copy takes over the server record's unique id, so both sides speak of the same item when
    // a trade names it.
    auto pCopy = ItemInstanceManager::CreateInstanceData(pServerRecord->UNIQUE_ID(), pServerRecord->ITEM_TEMPLATE());
    pCopy->COUNT(dCount);
    ASSERT_TRUE(Self()->GetManager<ItemInstanceManager>()->AddItem(std::move(pCopy), false, false));
  }
  GameObject* pMade = Make(eUIType::Pf_Ui_Exchange_Shop);
  ASSERT_TRUE(pMade);
  auto* pScreen = pMade->GetComponent<UI_Exchange_Main>();
  auto* pPet = Find(pScreen, "Page_Exchange/Page_Pet")->GetComponent<UI_Exchange_Page_Pet>();
  auto* pWeapon = Find(pScreen, "Page_Exchange/Page_Weapon")->GetComponent<UI_Exchange_Page_Weapon>();
  auto* pItem = Find(pScreen, "Page_Exchange/Page_Item")->GetComponent<UI_Exchange_Page_Item>();
  // Each source traded at the slider's top: the server takes the held units and grants the reward.
  struct stTrade {
    const char* m_szTab;
    const char* m_szSource;
    double m_dLeft;
    const char* m_szReward;
    double m_dGained;
  };
  // Two units are traded in each case. 6 weapons at 3 and 40 pets at 20 leave none and give 2
  // GOLD; 25 souls at 10 leave 5 and give 2 x 3 = 6 SUPER_STONE.
  const stTrade kExchangeTrades[] = {
      {"Page_Exchange/SubTabs/Tab_1", "WEAPON_1", 0, "GOLD", 2},
      {"Page_Exchange/SubTabs/Tab_0", "PET_A", 0, "GOLD", 2},
      {"Page_Exchange/SubTabs/Tab_2", "SOUL_RAUL", 5, "SUPER_STONE", 6},
  };
  for (const stTrade& trade : kExchangeTrades) {
    SCOPED_TRACE(trade.m_szSource);
    // Read before the trade because GOLD is granted twice: the pet trade starts from the 2 that
    // the weapon trade left.
    const double dReward = pServerItems->GetItemCount(trade.m_szReward);
    ASSERT_TRUE(Click(pScreen, trade.m_szTab));
    engine::Component* pCell = nullptr;
    const char* szButton = "Btn_Icon";
    if (std::string(trade.m_szSource) == "WEAPON_1") {
      // WEAPON_1 is the only weapon held in this test, so the page must show a single cell.
      ASSERT_EQ(pWeapon->GRID_OBJECTS().size(), 1u);
      pCell = pWeapon->GRID_OBJECTS()[0].Get()->GetComponent<UI_Exchange_Weapon_GridItem>();
    } else if (std::string(trade.m_szSource) == "PET_A") {
      ASSERT_EQ(pPet->GRID_OBJECTS().size(), 1u);
      pCell = pPet->GRID_OBJECTS()[0].Get()->GetComponent<UI_Exchange_Pet_GridItem>();
    } else {
      // The item page lists unheld rows too, so the cell is picked by position; SOUL_RAUL is the
      // first item row. Its cell opens the popup with Btn_Exchange and not through its icon.
      pCell = pItem->GRID_ITEMS()[0].Get();
      szButton = "Btn_Exchange";
    }
    ASSERT_TRUE(Click(pCell, szButton));
    stUIStatus status;
    ASSERT_TRUE(m_pUI->GetLoadUI(eUIType::Pf_Ui_Exchange_Popup, status));
    auto* pPopup = status.UI_OBJECT.Get()->GetComponent<UI_Exchange_Popup>();
    // Three clicks against a top of 2 units, so the third one must change nothing.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Click(pPopup, "Btn_Right"));
    ASSERT_TRUE(Click(pPopup, "Btn_Exchange"));
    // These frames give the local server time to answer and the client time to close the popup.
    Frames(3);
    EXPECT_FALSE(Made(eUIType::Pf_Ui_Exchange_Popup));
    // Checks the server's own records and not the client's copy, so it proves that the trade was
    // really booked there.
    EXPECT_EQ(pServerItems->GetItemCount(trade.m_szSource), trade.m_dLeft);
    EXPECT_EQ(pServerItems->GetItemCount(trade.m_szReward), dReward + trade.m_dGained);
  }
}

}  // namespace
