// The pet inventory played as a player would: which tab a mode opens on and what each tab lists,
// the entry and popup texts (with the battle team's pet bonus), the select buttons and the ad
// offer for browsing, matching and mismatched slots, and the requests and closing that follow.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "account/OrvelADSManager.h"
#include "buildings/BuildingsRegistration.h"
#include "buildings/PetIncubatorInstanceManager.h"
#include "buildings/PetTemplateManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/UIManager.h"
#include "core/ui/eUIType.h"
#include "data/DataFixture.h"
#include "data/FactorTable.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/RewardPackageManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "platform/assets/Assets.h"
#include "platform/ui/Animator.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Selectable.h"
#include "screens/buildings/UI_Pet_Inventory.h"
#include "server/ClientNetworkManager.h"
#include "server/VirtualServerManager.h"

namespace {

using engine::GameObject;
using Msg = ePacketMessageType;

// A fixed record id, so that tests can remove the slot by it and recognise it in the request that
// is sent.
constexpr int64_t kSlotID = 41;

// GOLD has no icon on purpose of the reward check, which expects its image hidden while its count
// is shown. The other icon names match the sprites in SetUp's "icon" bundle.
constexpr const char* kInventoryItems = R"({"S":{
  "EGG_N":{"TYPE":1014,"ICON":"icon_egg","NAME":"NAME_EGG_N"},"EGG_H":{"TYPE":1014,"ICON":"icon_egg"},
  "INC_N":{"TYPE":1016,"ICON":"icon_inc","NAME":"NAME_INC_N"},"INC_N3":{"TYPE":1016,"ICON":"icon_inc"},
  "INC_H":{"TYPE":1016},"PET_ITEM_A":{"TYPE":1301,"ICON":"icon_pet"},"GOLD":{"TYPE":1001}}})";
// Eggs and incubators in table order; INC_H is never owned here.
constexpr const char* kInventoryPets = R"({
  "EGG_INFO": [{"ITEM_TKEY": "EGG_N", "TYPE": "NORMAL", "PACKAGE_NAME": "IP_EGG", "STAGE_CONDITION": 50},
               {"ITEM_TKEY": "EGG_H", "TYPE": "HALLOWEEN", "STAGE_CONDITION": 100}],
  "INCUBATOR_INFO": [{"ITEM_TKEY": "INC_N", "TYPE": "NORMAL", "LOOP_COUNT": 1, "DECREASE_STAGE_CONDITION": 0.25},
                     {"ITEM_TKEY": "INC_H", "TYPE": "HALLOWEEN", "LOOP_COUNT": 1},
                     {"ITEM_TKEY": "INC_N3", "TYPE": "NORMAL", "LOOP_COUNT": 3, "DECREASE_STAGE_CONDITION": 0.25}],
  "SLOT_TEMPLATE": [{"TEMPLATE_KEY": "SLOT_1"}]})";
// Two entries, so the egg popup fills two reward places and hides the third. GOLD's MIN and MAX
// differ, which shows that the popup prints the larger one, 2500.
constexpr const char* kInventoryPackages = R"({
  "IP_EGG": [{"TYPE": 1, "GROUP_ID": 0, "DATA_ID": "PET_ITEM_A", "MIN": 1, "MAX": 1},
             {"TYPE": 0, "GROUP_ID": 0, "DATA_ID": "GOLD", "MIN": 100, "MAX": 2500}]})";
// Names for EGG_N and INC_N only; the tests that read a name label use EGG_N.
constexpr const char* kInventoryStrings = R"({"STRING":[{"KEY":"NAME_EGG_N","ENGLISH":"Plain egg"},
  {"KEY":"NAME_INC_N","ENGLISH":"Plain incubator"}]})";

// The battle team's pet bonus under EQUIP_1.
class InventoryPetBonus final : public ITeamStatSource {
 public:
  // No plain team table is offered, so the bonus in these tests can come only from the simulation
  // call below.
  const FactorTable* GetTeamStat(eTeamType) const override { return nullptr; }
  // Gives the same table for any team, storage type or number, so a test sets the bonus without
  // building a team.
  const FactorTable* GetTeamStatSimulation(eTeamType, eItemStorageType, double) const override { return &s_Table; }
  // Static, so tests can still reach it after the source object has been handed to TeamStats. It
  // outlives a single test, which is why SetUp empties it.
  static inline FactorTable s_Table;
};

// Keeps every request; the test answers them through the client layer.
class InventoryKeepingServer final : public VirtualServerManager {
 public:
  void ReceivedMessage(ePacketMessageType eType, const json::NodePtr& body) override {
    m_listSent.emplace_back(eType, body);
  }
  // Pairs of type and body in order of arrival. Sent picks out the bodies of one type.
  std::vector<std::pair<ePacketMessageType, json::NodePtr>> m_listSent;
};

class PetInventoryScreenTest : public DataFixture {
 protected:
  // Registration, tables and bundles come before the first Instance() calls in this method. The
  // owned items are added last, once the user id is set and the bonus source is registered.
  void SetUp() override {
    DataFixture::SetUp();
    ui::Screen::SetSize(1080, 1920);
    RegisterBuildingsInstanceTypes();
    RegisterPetInventoryTemplates();
    LoadTables({{VornaString::ITEM_TEMPLATE, kInventoryItems},
                {VornaString::PET_TEMPLATE, kInventoryPets},
                {VornaString::ITEM_PACKAGE_TEMPLATE, kInventoryPackages},
                {"STRING_TABLE", kInventoryStrings}});
    // The list entries are built from a template of their own, so its name goes into the bundle
    // next to the screen and the two popups.
    std::vector<assets::stAssetEntry> listUI{{"ui", assets::eAssetType::Text},
                                             {UI_Pet_Inventory_GridItem::kTemplateName, assets::eAssetType::Template}};
    for (const eUIType eType : {eUIType::Pf_Ui_Pet_Inventory, eUIType::Pf_Ui_Pet_Inventory_Egg_Detail_Popup,
                                eUIType::Pf_Ui_Pet_Inventory_Incubator_Detail_Popup})
      listUI.push_back({std::string(ToString(eType)), assets::eAssetType::Template});
    assets::AssetBundleManager::SetManifest({"ui", "icon"});
    assets::AssetBundleManager::AddBundle("ui", listUI);
    assets::AssetBundleManager::AddBundle("icon", {{"icon", assets::eAssetType::Text},
                                                   {"icon_egg", assets::eAssetType::Sprite},
                                                   {"icon_inc", assets::eAssetType::Sprite},
                                                   {"icon_pet", assets::eAssetType::Sprite}});
    ItemTemplateManager::Instance();
    StringTableManager::Instance();
    PetTemplateManager::Instance();
    RewardPackageManager::Instance();
    OrvelADSManager::Instance();
    ClientNetworkManager* pNet = ClientNetworkManager::Instance();
    auto pServer = std::make_unique<InventoryKeepingServer>();
    // Taken before the move that empties pServer. The network manager owns the server from then
    // on.
    m_pServer = pServer.get();
    pNet->m_VirtualServerManager = std::move(pServer);
    pNet->NETWORK_MODE(eNetworkMode::VIRTUAL);
    m_pUI = UIManager::Instance();
    UserManager::Instance()->SELF_USER_ID(7);
    // Clears a bonus that an earlier test may have left in the static table; otherwise the 25.0%
    // figures would depend on the order of the tests.
    InventoryPetBonus::s_Table = FactorTable();
    UserData::TeamStats::Register(std::make_unique<InventoryPetBonus>());
    // INC_H is left out so that the incubator tab has a table row it must not list. The first pair
    // sets the element type, and the braces after it rely on that.
    for (const auto& [szKey, dCount] : {std::pair{"EGG_N", 2.0}, {"EGG_H", 1.0}, {"INC_N", 3.0}, {"INC_N3", 1.0}})
      EXPECT_TRUE(SelfManager<ItemInstanceManager>()->IncreaseItem(szKey, dCount));
    Frames(3);
  }
  // Each frame is 0.05 seconds of world time.
  void Frames(int nCount) {
    for (int i = 0; i < nCount; ++i) world.Tick(0.05);
  }

  // The opened slot, with that incubator put in (none for "").
  static PetIncubatorInstanceData* Slot(const char* szIncubator) {
    // The id is always kSlotID, so a test that needs a second slot must remove the first record
    // before calling this again.
    auto pSlot = PetIncubatorInstanceManager::CreateInstanceData(kSlotID);
    pSlot->SLOT_TKEY("SLOT_1");
    pSlot->INCUBATOR_TKEY(szIncubator);
    return SelfManager<PetIncubatorInstanceManager>()->AddInstanceData(std::move(pSlot));
  }
  // Gives the object the callback received, after one frame, or null if the callback has not run.
  GameObject* Make(eUIType eType) {
    GameObject* pMade = nullptr;
    m_pUI->MakeUI(
        eUIType::Pf_Ui_Priority_2, eType, [&](eUIType, eUIType, GameObject* p) { pMade = p; }, false);
    Frames(1);
    return pMade;
  }
  // The mode is set after the screen has had its first frame. A null record means browsing: the
  // popups then open but offer no selection.
  UI_Pet_Inventory_Main* OpenInventory(ePetInventoryMode eMode, PetIncubatorInstanceData* pRecord) {
    GameObject* pScreen = Make(eUIType::Pf_Ui_Pet_Inventory);
    auto* pMain = pScreen ? pScreen->GetComponent<UI_Pet_Inventory_Main>() : nullptr;
    if (pMain) pMain->SetMode(eMode, pRecord);
    return pMain;
  }
  // Gives the keys in the order of the grid, skipping handles whose entry is gone. An empty result
  // can therefore also mean dead entries, which is why one test checks the list's size as well.
  static std::vector<std::string> Listed(const UI_Pet_Inventory_Main& main) {
    std::vector<std::string> listKey;
    for (const auto& entry : main.LIST_GRID_ITEM())
      if (const UI_Pet_Inventory_GridItem* pEntry = entry.Get()) listKey.push_back(pEntry->ITEM_TKEY);
    return listKey;
  }
  // Null when the key is not on the current tab. Look the entry up again after a tab click, since
  // the click rebuilds the list.
  static UI_Pet_Inventory_GridItem* Entry(const UI_Pet_Inventory_Main& main, const std::string& strKey) {
    for (const auto& entry : main.LIST_GRID_ITEM())
      if (UI_Pet_Inventory_GridItem* pEntry = entry.Get(); pEntry && pEntry->ITEM_TKEY == strKey) return pEntry;
    return nullptr;
  }
  // Clicks the entry and gives back the popup it opened.
  GameObject* ClickEntry(const UI_Pet_Inventory_Main& main, const std::string& strKey, eUIType ePopup) {
    UI_Pet_Inventory_GridItem* pEntry = Entry(main, strKey);
    // A missing entry and a click that nothing accepts both end in null, so callers need just one
    // check before using the popup.
    if (!pEntry || !ui::EventSystem::Click(*pEntry->GetGameObject())) return nullptr;
    Frames(1);
    return Loaded(ePopup);
  }
  // Asks the manager instead of keeping a pointer, so it also shows that a screen has closed: not
  // loaded, an empty handle and a destroyed object all give null.
  static GameObject* Loaded(eUIType eType) {
    stUIStatus status;
    GameObject* pScreen = UIManager::Instance()->GetLoadUI(eType, status) ? status.UI_OBJECT.Get() : nullptr;
    return engine::IsAlive(pScreen) ? pScreen : nullptr;
  }
  static std::string Text(GameObject& root, const std::string& strPath) {
    const auto* pLabel = ui::FindWidget<ui::Label>(root, strPath);
    return pLabel ? pLabel->Text() : "<none>";
  }
  static bool Enabled(GameObject& root, const char* szPath) {
    const auto* pButton = ui::FindWidget<ui::Button>(root, szPath);
    return pButton && pButton->Interactable();
  }
  static bool Active(GameObject& root, const std::string& strPath) {
    const GameObject* pObject = ui::FindInChildren(root, strPath);
    return pObject && pObject->ActiveSelf();
  }
  // Expects the ad object and its animator to exist and does not check for them, so call it only
  // on an egg popup.
  static int StartParameter(GameObject& popup) {
    return ui::FindInChildren(popup, UI_Pet_Inventory_EggDetail_Popup::kAdsObject)
        ->GetComponent<ui::Animator>()
        ->GetInteger(UI_Pet_Inventory_EggDetail_Popup::kStartParameter);
  }
  // Returns copies of the body pointers in sending order. Check the size before indexing, as the
  // tests do with ASSERT_EQ.
  std::vector<json::NodePtr> Sent(Msg eType) const {
    std::vector<json::NodePtr> listBody;
    for (const auto& [eSent, body] : m_pServer->m_listSent)
      if (eSent == eType) listBody.push_back(body);
    return listBody;
  }
  // Plays the server's part with an answer that carries a result and no data, so no slot or item
  // values arrive with it.
  static void Answer(Msg eType) {
    ClientNetworkManager::Instance()->OnReceived(eType, json::Parse(R"({"PACKET_RESULT":{"RESULT":40}})").m_Node);
  }

  UIManager* m_pUI = nullptr;
  InventoryKeepingServer* m_pServer = nullptr;
};

// Opening in INCUBATOR_SELECT moves to tab 1, but a later change to EGG_SELECT does not move back.
// That is why the eggs need a tab click here, while a new screen opened for eggs starts on tab 0.
TEST_F(PetInventoryScreenTest, TheModeChoosesTheTabAndEachTabListsWhatIsOwnedInTableOrder) {
  PetIncubatorInstanceData* pSlot = Slot("");
  UI_Pet_Inventory_Main* pMain = OpenInventory(ePetInventoryMode::INCUBATOR_SELECT, pSlot);
  ASSERT_NE(pMain, nullptr);
  EXPECT_EQ(pMain->SELECT_TAB_INDEX(), 1);
  // In the table INC_H stands between these two, so the expected list shows both that it is
  // skipped and that the order is kept.
  EXPECT_EQ(Listed(*pMain), (std::vector<std::string>{"INC_N", "INC_N3"})) << "INC_H is not owned";
  GameObject& screen = *pMain->GetGameObject();
  EXPECT_TRUE(Active(screen, "Btn_Tab_1/On"));
  EXPECT_FALSE(Active(screen, "Btn_Tab_1/Off"));
  EXPECT_FALSE(Active(screen, "Btn_Tab_0/On"));
  EXPECT_TRUE(Active(screen, "Btn_Tab_0/Off"));
  pMain->SetMode(ePetInventoryMode::EGG_SELECT, pSlot);
  EXPECT_EQ(pMain->SELECT_TAB_INDEX(), 1) << "choosing an egg keeps the tab";
  pMain->OnClickTab(0);
  EXPECT_EQ(Listed(*pMain), (std::vector<std::string>{"EGG_N", "EGG_H"}));
  // Counts the handles themselves, including any that are empty, which Listed would skip. Two
  // means that no incubator entry is left behind.
  EXPECT_EQ(pMain->LIST_GRID_ITEM().size(), 2u) << "the incubator entries went back to the pool";
  // A tab number without a list must clear the grid and not keep the eggs.
  pMain->OnClickTab(5);
  EXPECT_TRUE(Listed(*pMain).empty());

  // pMain must not be used after this; the new screen gets its own pointer. Only a new screen can
  // show the starting tab, since the old one kept its choice.
  m_pUI->DestroyUI(pMain->GetGameObject());
  Frames(1);
  UI_Pet_Inventory_Main* pNew = OpenInventory(ePetInventoryMode::EGG_SELECT, pSlot);
  ASSERT_NE(pNew, nullptr);
  EXPECT_EQ(pNew->SELECT_TAB_INDEX(), 0) << "a new screen starts on the eggs";
}

// Label_Info has two meanings: an egg shows its condition, 50, and an incubator shows its decrease
// as a percentage, 0.25 as "25.0%". The captions switch along with it.
TEST_F(PetInventoryScreenTest, EntriesShowCountsAndTheDecreaseWithTheTeamsPetBonus) {
  UI_Pet_Inventory_Main* pMain = OpenInventory(ePetInventoryMode::INVENTORY, nullptr);
  ASSERT_NE(pMain, nullptr);
  GameObject& egg = *Entry(*pMain, "EGG_N")->GetGameObject();
  EXPECT_EQ(Text(egg, "Label_Name"), "Plain egg");
  EXPECT_EQ(Text(egg, "Label_Count"), "2");
  EXPECT_EQ(Text(egg, "Label_Info"), "50");
  EXPECT_TRUE(Active(egg, "Caption_Egg"));
  EXPECT_FALSE(Active(egg, "Caption_Incubator"));
  EXPECT_TRUE(Active(egg, "Image_Icon"));

  pMain->OnClickTab(1);
  GameObject& incubator = *Entry(*pMain, "INC_N")->GetGameObject();
  EXPECT_EQ(Text(incubator, "Label_Info"), "25.0%");
  EXPECT_EQ(Text(incubator, "Label_Count"), "3");
  EXPECT_FALSE(Active(incubator, "Caption_Egg"));
  EXPECT_TRUE(Active(incubator, "Caption_Incubator"));
  // The bonus is in percentage points and is added, not multiplied: 25 + 5 gives 30.0%.
  InventoryPetBonus::s_Table.SetData(eStatType::CONTENT_PET_CONDITION_DECREASE_PER, 5);
  // Clicking the tab that is already open draws the list again, which is needed for the new bonus
  // to show. The entry is looked up afresh afterwards.
  pMain->OnClickTab(1);
  EXPECT_EQ(Text(*Entry(*pMain, "INC_N")->GetGameObject(), "Label_Info"), "30.0%");
}

// The figures appear with or without a slot; only the select button depends on one.
TEST_F(PetInventoryScreenTest, TheIncubatorPopupShowsItsFiguresAndSelectsOnlyForASlot) {
  struct stCase {
    const char* m_szName;
    const char* m_szIncubator;
    bool m_bSlot;
    const char* m_szExtra;
  };
  // The extra draws are the loops beyond the first: LOOP_COUNT 1 gives "+0" and 3 gives "+2".
  for (const stCase& c :
       {stCase{"browsing, one loop", "INC_N", false, "+0"}, {"for a slot, three loops", "INC_N3", true, "+2"}}) {
    // The slot is still without an incubator, which is enough for choosing one. Without a slot the
    // record is null and the popup is for browsing.
    UI_Pet_Inventory_Main* pMain = OpenInventory(ePetInventoryMode::INCUBATOR_SELECT, c.m_bSlot ? Slot("") : nullptr);
    ASSERT_NE(pMain, nullptr) << c.m_szName;
    GameObject* pPopup = ClickEntry(*pMain, c.m_szIncubator, eUIType::Pf_Ui_Pet_Inventory_Incubator_Detail_Popup);
    ASSERT_NE(pPopup, nullptr) << c.m_szName;
    EXPECT_EQ(Text(*pPopup, "Label_Decrease"), "25.0%") << c.m_szName;
    EXPECT_EQ(Text(*pPopup, "Label_ExtraDraw"), c.m_szExtra) << c.m_szName;
    EXPECT_EQ(Enabled(*pPopup, "Btn_Select"), c.m_bSlot) << c.m_szName;
    m_pUI->DestroyUI(pPopup);
    m_pUI->DestroyUI(pMain->GetGameObject());
    // Frees the fixed id for the next round. The browsing round has added no record, so there is
    // nothing to remove then.
    SelfManager<PetIncubatorInstanceManager>()->RemoveInstanceData(kSlotID);
    Frames(1);
  }
}

// The ad and the select button share one condition: there must be a slot, it must have an
// incubator, and the egg's type must equal the incubator's.
TEST_F(PetInventoryScreenTest, TheEggPopupOffersTheAdAndSelectOnlyForAMatchingSlot) {
  struct stCase {
    const char* m_szName;
    const char* m_szIncubator;  // nullptr: browsing
    const char* m_szEgg;
    bool m_bOffered;
  };
  // The first three cases each break one part of that condition. EGG_H is HALLOWEEN while INC_N is
  // NORMAL, so it is refused; EGG_N and INC_N are both NORMAL and pass.
  for (const stCase& c : {stCase{"browsing", nullptr, "EGG_N", false},
                          {"a halloween egg for a normal incubator", "INC_N", "EGG_H", false},
                          {"a slot without an incubator", "", "EGG_N", false},
                          {"a normal egg for a normal incubator", "INC_N", "EGG_N", true}}) {
    // nullptr and "" are different cases here: nullptr opens the inventory with no record, "" with
    // a record whose incubator is empty.
    UI_Pet_Inventory_Main* pMain =
        OpenInventory(ePetInventoryMode::EGG_SELECT, c.m_szIncubator ? Slot(c.m_szIncubator) : nullptr);
    ASSERT_NE(pMain, nullptr) << c.m_szName;
    GameObject* pPopup = ClickEntry(*pMain, c.m_szEgg, eUIType::Pf_Ui_Pet_Inventory_Egg_Detail_Popup);
    ASSERT_NE(pPopup, nullptr) << c.m_szName;
    EXPECT_EQ(Enabled(*pPopup, "Btn_Select"), c.m_bOffered) << c.m_szName;
    EXPECT_EQ(Active(*pPopup, "ADS"), c.m_bOffered) << c.m_szName;
    if (c.m_bOffered) {
      // The value before any ad was started; the ad test below finds 1 after a try.
      EXPECT_EQ(StartParameter(*pPopup), 0);
    }
    m_pUI->DestroyUI(pPopup);
    m_pUI->DestroyUI(pMain->GetGameObject());
    SelfManager<PetIncubatorInstanceManager>()->RemoveInstanceData(kSlotID);
    Frames(1);
  }
}

// Uses browsing mode, because the condition and the rewards are shown even when nothing can be
// selected.
TEST_F(PetInventoryScreenTest, TheEggPopupShowsTheConditionAndThePackagesMostPerEntry) {
  UI_Pet_Inventory_Main* pMain = OpenInventory(ePetInventoryMode::INVENTORY, nullptr);
  ASSERT_NE(pMain, nullptr);
  GameObject* pPopup = ClickEntry(*pMain, "EGG_N", eUIType::Pf_Ui_Pet_Inventory_Egg_Detail_Popup);
  ASSERT_NE(pPopup, nullptr);
  EXPECT_EQ(Text(*pPopup, "Label_Name"), "Plain egg");
  EXPECT_EQ(Text(*pPopup, "Label_Condition"), "50");
  using Popup = UI_Pet_Inventory_EggDetail_Popup;
  EXPECT_TRUE(Active(*pPopup, Popup::RewardPath(0, "Image_Icon")));
  EXPECT_EQ(Text(*pPopup, Popup::RewardPath(0, "Label_Count")), "1");
  EXPECT_FALSE(Active(*pPopup, Popup::RewardPath(1, "Image_Icon"))) << "gold has no icon here";
  // The expected text goes through the game's own number format, so the check is about the amount,
  // 2500 and not 100, and not about how it is written.
  EXPECT_EQ(Text(*pPopup, Popup::RewardPath(1, "Label_Count")), VornaGlobal::ConvertVornaNumber(2500, 0));
  // The package has two entries, so the third place stays hidden.
  EXPECT_FALSE(Active(*pPopup, Popup::RewardPath(2, "Label_Count")));
}

// Covers a failed ad, a second try that succeeds, and the closing. Select is not pressed, so the
// one request found must come from the ad.
TEST_F(PetInventoryScreenTest, AWatchedAdPutsTheEggInShortenedAndAnyAnswerClosesBothPopups) {
  PetIncubatorInstanceData* pSlot = Slot("INC_N");
  UI_Pet_Inventory_Main* pMain = OpenInventory(ePetInventoryMode::EGG_SELECT, pSlot);
  ASSERT_NE(pMain, nullptr);
  GameObject* pPopup = ClickEntry(*pMain, "EGG_N", eUIType::Pf_Ui_Pet_Inventory_Egg_Detail_Popup);
  ASSERT_NE(pPopup, nullptr);
  auto* pEgg = pPopup->GetComponent<UI_Pet_Inventory_EggDetail_Popup>();

  pEgg->OnClickADS();
  // The test reports the ad's outcome itself, as no real ad is shown. False must leave the popup
  // open with the offer still there.
  OrvelADSManager::Instance()->CompleteMethod(false, "");
  EXPECT_TRUE(Sent(Msg::PET_EGG_SELECT).empty()) << "a failed ad puts nothing in";
  EXPECT_TRUE(Active(*pPopup, "ADS"));
  EXPECT_EQ(StartParameter(*pPopup), 1);

  // The offer has to work again after a failure, so the ad is started a second time on the same
  // popup.
  pEgg->OnClickADS();
  OrvelADSManager::Instance()->CompleteMethod(true, "");
  ASSERT_EQ(Sent(Msg::PET_EGG_SELECT).size(), 1u);
  // The request carries three values: the slot's record id, the egg's key and how it starts.
  // ADS_START is what sets it apart from the plain select.
  const json::NodePtr body = Sent(Msg::PET_EGG_SELECT)[0];
  EXPECT_EQ(body->Get("LONG_DATA_1")->Get("LONG")->AsLong(), kSlotID);
  EXPECT_EQ(body->Get("STRING_DATA_1")->Get("STRING")->AsString(), "EGG_N");
  EXPECT_EQ(body->Get("INT_DATA_1")->Get("INT")->AsInt(), static_cast<int>(ePetRunningType::ADS_START));

  Answer(Msg::PET_EGG_SELECT);
  // One frame passes before the check so that the closed screens are gone.
  Frames(1);
  EXPECT_EQ(Loaded(eUIType::Pf_Ui_Pet_Inventory_Egg_Detail_Popup), nullptr) << "a failed answer closes too";
  EXPECT_EQ(Loaded(eUIType::Pf_Ui_Pet_Inventory), nullptr);
}

// Sends both kinds of selection in turn. Each answer closes the popup and the inventory, so the
// second half has to open a new inventory for the same slot.
TEST_F(PetInventoryScreenTest, SelectSendsThePlainStartAndTheIncubatorsChoice) {
  PetIncubatorInstanceData* pSlot = Slot("INC_N");
  UI_Pet_Inventory_Main* pMain = OpenInventory(ePetInventoryMode::EGG_SELECT, pSlot);
  ASSERT_NE(pMain, nullptr);
  GameObject* pPopup = ClickEntry(*pMain, "EGG_N", eUIType::Pf_Ui_Pet_Inventory_Egg_Detail_Popup);
  ASSERT_NE(pPopup, nullptr);
  ASSERT_TRUE(ui::EventSystem::Click(*ui::FindInChildren(*pPopup, "Btn_Select")));
  ASSERT_EQ(Sent(Msg::PET_EGG_SELECT).size(), 1u);
  // The same message as after an ad, but with START, so the egg gets no shortening from an ad.
  EXPECT_EQ(Sent(Msg::PET_EGG_SELECT)[0]->Get("INT_DATA_1")->Get("INT")->AsInt(),
            static_cast<int>(ePetRunningType::START));
  Answer(Msg::PET_EGG_SELECT);
  Frames(1);

  // The earlier pMain and pPopup point at closed screens, so both are set again before use.
  pMain = OpenInventory(ePetInventoryMode::INCUBATOR_SELECT, pSlot);
  ASSERT_NE(pMain, nullptr);
  pPopup = ClickEntry(*pMain, "INC_N3", eUIType::Pf_Ui_Pet_Inventory_Incubator_Detail_Popup);
  ASSERT_NE(pPopup, nullptr);
  ASSERT_TRUE(ui::EventSystem::Click(*ui::FindInChildren(*pPopup, "Btn_Select")));
  ASSERT_EQ(Sent(Msg::PET_INCUBATOR_SELECT).size(), 1u);
  // INC_N3 differs from the INC_N already in the slot, so the check shows that the clicked entry's
  // key is sent and not the slot's current one.
  EXPECT_EQ(Sent(Msg::PET_INCUBATOR_SELECT)[0]->Get("STRING_DATA_1")->Get("STRING")->AsString(), "INC_N3");
  Answer(Msg::PET_INCUBATOR_SELECT);
  Frames(1);
  EXPECT_EQ(Loaded(eUIType::Pf_Ui_Pet_Inventory_Incubator_Detail_Popup), nullptr);
  EXPECT_EQ(Loaded(eUIType::Pf_Ui_Pet_Inventory), nullptr);
}

}  // namespace
