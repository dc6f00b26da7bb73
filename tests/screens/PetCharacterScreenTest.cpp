// The pet screen played as a player would: the list by grade tab and sort, the owned pet's
// enhance block and stat rows at the rank boundaries, the preset and the equip request, the
// display remade only when needed, the panel of a pet not owned, and the evolution and awakening
// popups it opens.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/BattleRegistration.h"
#include "battle/CharacterManager.h"
#include "buildings/BuildingsRegistration.h"
#include "buildings/PetTemplateManager.h"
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
#include "data/UpgradeCostManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "growth/GrowthRegistration.h"
#include "growth/TeamInstanceManager.h"
#include "platform/Services.h"
#include "platform/assets/Assets.h"
#include "platform/device/Preferences.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Selectable.h"
#include "screens/UI_TopBar.h"
#include "screens/buildings/UI_Pet_Character.h"
#include "screens/buildings/UI_Pet_RankUp.h"
#include "server/ClientNetworkManager.h"
#include "server/VirtualServerManager.h"
#include "stage/StageInstanceManager.h"
#include "stage/StageRegistration.h"

namespace {

using engine::GameObject;
using Msg = ePacketMessageType;

// FEED, STONE and PET_A are the items the cost rows below ask for. PET_A is an item key here and a
// pet key in the next table, so owning the pet and holding its item are set up separately, with
// Own and Hold.
constexpr const char* kPetScreenItems = R"({"S":{"FEED":{"TYPE":2001,"ICON":"icon_feed"},
  "STONE":{"TYPE":2001,"ICON":"icon_feed"},"PET_A":{"TYPE":2001,"ICON":"icon_feed"}}})";
// PET_A and PET_B are normal, PET_C a Halloween pet of tab 2, PET_HIDE hidden, PET_LOST has no
// character template.
constexpr const char* kPetScreenPets = R"({"PET_TEMPLATE":[
  {"TYPE":"NORMAL","TAB_TYPE":1,"CHAR_TKEY":"PET_A","DEPENDENCY_ITEM_TKEY":"I_A"},
  {"TYPE":"NORMAL","TAB_TYPE":2,"CHAR_TKEY":"PET_B","DEPENDENCY_ITEM_TKEY":"I_B"},
  {"TYPE":"HALLOWEEN","TAB_TYPE":2,"CHAR_TKEY":"PET_C","DEPENDENCY_ITEM_TKEY":"I_C"},
  {"TYPE":"NORMAL","TAB_TYPE":2,"CHAR_TKEY":"PET_HIDE","DEPENDENCY_ITEM_TKEY":"I_H","HIDE":1},
  {"TYPE":"NORMAL","TAB_TYPE":3,"CHAR_TKEY":"PET_LOST","DEPENDENCY_ITEM_TKEY":"I_L"}]})";
// Builds one character template entry. SHEET and HAVE_SHEET name the same stat sheet, so the equip
// rows and the have rows draw on the same stats. COMPONENT gives the record the rank and enhance
// components that SetGrowth casts to without a check. szCosts names a cost set and need not exist
// in the cost table.
std::string PetTemplate(const char* szKey, const char* szCosts) {
  return std::string("\"") + szKey +
         R"(":{"CHARACTER_TYPE":50,"DEFAULT_RANK":1,"NAME":"NAME_PET","NICK_NAME":"NICK_PET","DESC_1":"DESC_PET",
         "SHEET":"SHEET_PET","HAVE_SHEET":"SHEET_PET","SYMBOL":"icon_feed","CONSTANT_UPGRADE_COST":")" +
         szCosts + R"(","COMPONENT":["CHARACTER_ENHANCE","CHARACTER_RANK"]})";
}
// PET_HIDE points at CUC_NONE, a set PetScreenCosts never writes, which gives the last popup test
// a pet with a template but no cost rows.
const std::string kPetScreenTemplates = "{\"PET\":{" + PetTemplate("PET_A", "CUC_PET") + "," +
                                        PetTemplate("PET_B", "CUC_PET") + "," + PetTemplate("PET_C", "CUC_PET") + "," +
                                        PetTemplate("PET_HIDE", "CUC_NONE") + "}}";
// Each pet has an info row for rank 1 alone, although the tests raise PET_A to ranks 2 and 3.
constexpr const char* kPetScreenInfo =
    R"({"PET_A":[{"RANK":1,"ICON":"icon_feed"}],"PET_B":[{"RANK":1,"ICON":"icon_feed"}],
  "PET_C":[{"RANK":1,"ICON":"icon_feed"}],"PET_HIDE":[{"RANK":1,"ICON":"icon_feed"}]})";
// Rank 1 spans enhance 0-10 in FEED (with 1 PET_A each from 5), the rank-up to 2 at 10 in STONE,
// rank 2 enhance 11-20, the awakening rank-up to 3 at 20 (STONE, FEED and PET_A), and rank 3's
// one enhance row to 21.
std::string PetScreenCosts() {
  // An enhance row is keyed by the enhance it leads to, a rank-up row by the rank it leads to and
  // the enhance it waits for. A pet at rank 2, enhance 14 therefore pays row 2/15, while the step
  // from rank 1 to 2 reads row 2/10.
  std::string strRows;
  // Appends to strRows by reference, so the order of the calls is the order of the rows. szMore
  // takes raw JSON that must begin with a comma, since it is pasted before the closing brace.
  const auto Row = [&](int nRank, int nEnhance, const char* szItem, int nCount, int nAwake = 0,
                       const char* szMore = "") {
    // The comma goes before a row and is left out for the first, which keeps the array valid. Rank
    // 1 rows from enhance 5 gain a second cost of 2 PET_A. The rank test keeps that text off the
    // later rows; the awakening row would otherwise carry REQUIRE_ITEM_ID_2 twice.
    strRows += std::string(strRows.empty() ? "" : ",") + R"({"RANK":)" + std::to_string(nRank) + R"(,"ENHANCE":)" +
               std::to_string(nEnhance) + R"(,"AWAKE":)" + std::to_string(nAwake) + R"(,"REQUIRE_ITEM_ID":")" + szItem +
               R"(","REQUIRE_ITEM_COUNT":)" + std::to_string(nCount) +
               (nEnhance >= 5 && nRank == 1 ? R"(,"REQUIRE_ITEM_ID_2":"PET_A","REQUIRE_ITEM_SEED_2":2)" : "") + szMore +
               "}";
  };
  // The count equals the enhance of the row, so a cost label tells which row was picked: "15" can
  // only be the row to enhance 15.
  for (int n = 1; n <= 10; ++n) Row(1, n, "FEED", n);
  // Shares enhance 10 with the last rank 1 row and differs from it by rank, so a lookup by enhance
  // alone would be ambiguous.
  Row(2, 10, "STONE", 5);
  for (int n = 11; n <= 20; ++n) Row(2, n, "FEED", n);
  // The one row with AWAKE 1 and the one with three costs: 9 STONE, 3 FEED and 1 PET_A.
  Row(3, 20, "STONE", 9, 1, R"(,"REQUIRE_ITEM_ID_2":"FEED","REQUIRE_ITEM_SEED_2":3,"REQUIRE_ITEM_ID_3":"PET_A",
                             "REQUIRE_ITEM_SEED_3":1)");
  // Nothing follows this row, so a pet at rank 3, enhance 21 has neither an enhance nor a rank-up
  // left and reads as MAX.
  Row(3, 21, "FEED", 21);
  return R"({"CUC_PET":[)" + strRows + "]}";
}
// A rate and a capacity; the capacity needs rank 2.
constexpr const char* kPetScreenSheets = R"({"SHEET_PET":[
  {"STAT_NAME":"TEAM_HP_PER","STAT":1,"E_STAT_PER":1},
  {"STAT_NAME":"CONTENT_WARP_MAX","STAT":2,"E_STAT_PER":1,"REQUIRE_RANK":2}]})";
// The label tests compare with these English values, not with the keys. All pets share NAME_PET
// and NICK_PET, so a name on screen does not tell which pet is shown; the tests read PET_CHAR_TKEY
// for that.
constexpr const char* kPetScreenStrings = R"({"STRING":[{"KEY":"NAME_PET","ENGLISH":"Phoenix"},
  {"KEY":"NICK_PET","ENGLISH":"Little flame"},{"KEY":"DESC_PET","ENGLISH":"Warm"},
  {"KEY":"RANK_HIGHER","ENGLISH":"Rank up first"},{"KEY":"ENHANCE","ENGLISH":"Enhance"},
  {"KEY":"NOT_ENOUGH_MATERIAL","ENGLISH":"Too few"}]})";

// Takes the place of the virtual server and records what the client sends. It never answers, so a
// reply arrives just when a test calls OnReceived itself, and the test decides what the pet looks
// like by then.
class PetKeepingServer final : public VirtualServerManager {
 public:
  // Keeps the messages in the order sent, of whatever type; Sent filters them afterwards.
  void ReceivedMessage(ePacketMessageType eType, const json::NodePtr& body) override {
    m_listSent.emplace_back(eType, body);
  }
  std::vector<std::pair<ePacketMessageType, json::NodePtr>> m_listSent;
};

class PetCharacterScreenTest : public DataFixture {
 protected:
  // The order matters: instance types and screen templates are registered first, then the tables
  // are loaded, then the managers are asked for, then the bundles are listed, and last the network
  // is switched to the recording server.
  void SetUp() override {
    DataFixture::SetUp();
    ui::Screen::SetSize(1080, 1920);
    RegisterStageInstanceTypes();
    RegisterGrowthInstanceTypes();
    RegisterBattleInstanceTypes();
    RegisterBuildingsInstanceTypes();
    RegisterPetCharacterTemplates();
    LoadTables({{"CHARACTER_TEMPLATE", kPetScreenTemplates},
                {VornaString::CHARACTER_INFO_TABLE, kPetScreenInfo},
                {VornaString::ITEM_TEMPLATE, kPetScreenItems},
                {VornaString::PET_TEMPLATE, kPetScreenPets},
                {"STAT_SHEET", kPetScreenSheets},
                {"CONSTANT_UPGRADE_COST", PetScreenCosts()},
                {"STRING_TABLE", kPetScreenStrings}});
    // These calls are made for their side effect and the results are dropped. They come after
    // LoadTables, so a manager created here finds its rows already loaded.
    ItemTemplateManager::Instance();
    UpgradeCostManager::Instance();
    StringTableManager::Instance();
    PetTemplateManager::Instance();
    CharacterManager::Instance();
    std::vector<assets::stAssetEntry> listUI{{"ui", assets::eAssetType::Text}};
    // The bundle lists each screen under ToString of its type. RegisterTemplate builds its key the
    // same way, so a screen added to a test needs its type here and a template under the same
    // name.
    for (const eUIType eType : {eUIType::Pf_Ui_Pet, eUIType::Pf_Ui_Event_Shop, eUIType::Pf_Ui_Pet_Evolution_Popup,
                                eUIType::Pf_Ui_Pet_WakeUp_Popup, eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Priority_3,
                                eUIType::Pf_Ui_Stage, eUIType::Pf_Ui_Top_Wealth}) {
      listUI.push_back({std::string(ToString(eType)), assets::eAssetType::Template});
    }
    // The shop gets a builder that does nothing, because the test that opens it checks just that
    // it was made.
    assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Event_Shop)), [](GameObject&) {});
    assets::AssetBundleManager::SetManifest({"ui", "icon"});
    assets::AssetBundleManager::AddBundle("ui", listUI);
    // icon_feed is the single sprite the tables above refer to, for items, pets and symbols alike.
    assets::AssetBundleManager::AddBundle(
        "icon", {{"icon", assets::eAssetType::Text}, {"icon_feed", assets::eAssetType::Sprite}});
    m_pUI = UIManager::Instance();
    UserManager::Instance()->SELF_USER_ID(7);
    m_pNet = ClientNetworkManager::Instance();
    auto pServer = std::make_unique<PetKeepingServer>();
    // The plain pointer is taken before the move, since pServer is empty afterwards. The network
    // manager owns the server from then on, and m_pServer must not be used once that manager lets
    // it go.
    m_pServer = pServer.get();
    m_pNet->m_VirtualServerManager = std::move(pServer);
    m_pNet->NETWORK_MODE(eNetworkMode::VIRTUAL);
    Frames(3);
  }

  // Steps the world by 0.05 seconds a frame, so Frames(3) is 0.15 seconds. Work that runs over
  // frames, such as the display routine or closing a screen, needs this before it can be checked.
  void Frames(int nCount) {
    for (int n = 0; n < nCount; ++n) world.Tick(0.05);
  }
  static UserData* Self() { return UserManager::Instance()->GetSelf(); }
  // An owned pet at that rank and enhance, with its live game character.
  static CharacterInstanceData* Own(const char* szKey, int nRank = 1, int nEnhance = 0) {
    // The record goes to the user's character manager, which takes ownership, and the returned
    // pointer only borrows it. Rank and enhance are set before the live character is added, so
    // that character is made from a record already at its final growth.
    auto pData = CharacterInstanceManager::CreateInstanceData(CharacterManager::Instance()->GetTemplate(szKey));
    CharacterInstanceData* pRecord = Self()->GetManager<CharacterInstanceManager>()->AddCharacter(std::move(pData));
    SetGrowth(pRecord, nRank, nEnhance);
    CharacterManager::Instance()->AddCharacter(pRecord, szKey, eTeamType::TEAM_1, 1);
    return pRecord;
  }
  // Writes the two components directly, with no request sent and no cost paid. Tests that change
  // the pet of an open screen follow this with a Refresh or a server answer before they read the
  // labels.
  static void SetGrowth(CharacterInstanceData* pRecord, int nRank, int nEnhance) {
    static_cast<CharacterRankComponent*>(pRecord->GetComponent(eInstanceComponentType::CHARACTER_RANK))->RANK(nRank);
    static_cast<CharacterEnhanceComponent*>(pRecord->GetComponent(eInstanceComponentType::CHARACTER_ENHANCE))
        ->ENHANCE(nEnhance);
  }
  // Adds to the count instead of setting it, so a second call for the same item raises what is
  // held.
  static void Hold(const char* szItem, double dCount) {
    Self()->GetManager<ItemInstanceManager>()->IncreaseItem(std::string_view(szItem), dCount);
  }
  // Makes the screen and gives back its main component, or null when none was made. Pets and items
  // that the first drawing should show must be added before this call.
  UI_Pet_Character_Main* Open() {
    GameObject* pMade = nullptr;
    // The callback writes a local by reference and pMade is read right after, so this relies on
    // MakeUI calling back before it returns.
    m_pUI->MakeUI(
        eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Pet, [&](eUIType, eUIType, GameObject* p) { pMade = p; }, false);
    m_hScreen = pMade;
    Frames(2);
    return pMade ? pMade->GetComponent<UI_Pet_Character_Main>() : nullptr;
  }
  GameObject* Find(const std::string& strPath) const {
    return m_hScreen ? ui::FindInChildren(*m_hScreen.Get(), strPath) : nullptr;
  }
  bool Click(const std::string& strPath) const {
    GameObject* pButton = Find(strPath);
    return pButton && ui::EventSystem::Click(*pButton);
  }
  // Asks for the whole hierarchy, so an active child of a hidden parent counts as not shown. A
  // path that does not exist also gives false, the same as a hidden object.
  bool Shown(const std::string& strPath) const {
    GameObject* pObject = Find(strPath);
    return pObject && pObject->ActiveInHierarchy();
  }
  std::string Text(const std::string& strPath) const {
    GameObject* pObject = Find(strPath);
    ui::Label* pLabel = pObject ? pObject->GetComponent<ui::Label>() : nullptr;
    return pLabel ? pLabel->Text() : "<none>";
  }
  bool Interactable(const std::string& strPath) const {
    GameObject* pObject = Find(strPath);
    const ui::Button* pButton = pObject ? pObject->GetComponent<ui::Button>() : nullptr;
    return pButton && pButton->Interactable();
  }
  // Collects the bodies of one message type, oldest first, from everything the server recorded
  // since SetUp.
  std::vector<json::NodePtr> Sent(Msg eType) const {
    std::vector<json::NodePtr> listBody;
    for (const auto& [eSent, body] : m_pServer->m_listSent) {
      if (eSent == eType) listBody.push_back(body);
    }
    return listBody;
  }
  // The pet keys in grid order; slots whose handle is empty are skipped.
  static std::vector<std::string> Listed(const UI_Pet_Character_Main& screen) {
    std::vector<std::string> listKey;
    for (const auto& hItem : screen.LEFT()->GRID_ITEMS()) {
      if (hItem) listKey.push_back(hItem->PET_ITEM_INFO().PET_CHAR_TKEY);
    }
    return listKey;
  }
  // Selects through the list's own handler, as a picked item would. A key that is not in the
  // current list changes nothing.
  void Select(UI_Pet_Character_Main& screen, const std::string& strKey) {
    for (const auto& hItem : screen.LEFT()->GRID_ITEMS()) {
      if (hItem && hItem->PET_ITEM_INFO().PET_CHAR_TKEY == strKey) screen.LEFT()->SelectGridItem(hItem.Get());
    }
  }
  static constexpr const char* kHave = "Right/Have/";

  UIManager* m_pUI = nullptr;
  ClientNetworkManager* m_pNet = nullptr;
  PetKeepingServer* m_pServer = nullptr;
  // A handle and not a pointer, so a test can see that the exit destroyed the screen.
  engine::Handle<GameObject> m_hScreen;
};

TEST_F(PetCharacterScreenTest, TheExitBringsBackTheStageTheScreenHidWithOrWithoutTheTopBar) {
  // Empty builders are enough here: the test looks at whether the stage is active and how deep the
  // stack is, never at what they contain.
  for (const eUIType eType : {eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Priority_3, eUIType::Pf_Ui_Stage})
    assets::AssetRegistry::RegisterTemplate(std::string(ToString(eType)), [](GameObject&) {});
  UI_Top_Wealth_EventHandler::RegisterTemplate();
  // The two layers are made first because the stage, the pet screen and the top bar are placed
  // under them.
  for (const eUIType eType : {eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Priority_3})
    m_pUI->MakeUI(eUIType::None, eType, nullptr, false);
  GameObject* pStage = nullptr;
  m_pUI->MakeUI(
      eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Stage, [&](eUIType, eUIType, GameObject* p) { pStage = p; }, true);
  ASSERT_NE(pStage, nullptr);
  // The pass without the top bar has to come first, since the bar stays up once it is made.
  for (const bool bTopBar : {false, true}) {
    if (bTopBar) m_pUI->MakePreLoadUI(eUIType::Pf_Ui_Priority_3, eUIType::Pf_Ui_Top_Wealth, nullptr, false);
    ASSERT_EQ(UI_Top_Wealth_EventHandler::Instance() != nullptr, bTopBar);
    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(pStage->ActiveSelf()) << bTopBar;
    EXPECT_EQ(m_pUI->GetStackCount(), bTopBar ? 1 : 0) << "the top bar stacks the screen";
    ASSERT_TRUE(Click(UI_Pet_Character_Main::kExitButton));
    Frames(1);
    // The handle is empty, so the screen was destroyed and not merely hidden; the next pass opens
    // a new one.
    EXPECT_FALSE(m_hScreen) << bTopBar;
    EXPECT_TRUE(pStage->ActiveSelf()) << bTopBar;
    EXPECT_EQ(m_pUI->GetStackCount(), 0) << bTopBar;
  }
}

TEST_F(PetCharacterScreenTest, ListsByGradeOwnedFirstAndSortsOnlyWhenDrawnOut) {
  UI_Pet_Character_Main* pScreen = Open();
  ASSERT_NE(pScreen, nullptr);
  EXPECT_EQ(Listed(*pScreen), (std::vector<std::string>{"PET_A", "PET_B", "PET_C", "PET_LOST"}))
      << "a hidden pet not owned is left out";
  // The pets are added in the reverse of their table order, so a list that followed the order of
  // ownership would fail the next check. PET_HIDE appears now because it is owned.
  Own("PET_HIDE");
  Own("PET_C", 1, 3);
  Own("PET_B", 1, 7);
  // Changing the tab rebuilds the list. Tab 2 drops PET_A (tab 1) and PET_LOST (tab 3) and leaves
  // enhance 7, 3 and 0.
  pScreen->LEFT()->OnClickGrade(2);
  EXPECT_EQ(Listed(*pScreen), (std::vector<std::string>{"PET_B", "PET_C", "PET_HIDE"})) << "IN keeps table order";
  EXPECT_TRUE(Shown("Left/Grades/Btn_Grade_2/In"));
  EXPECT_FALSE(Shown("Left/Grades/Btn_Grade_0/In"));
  pScreen->LEFT()->OnClickOutPage();
  // One longer step of 0.25 seconds carries the page slide to its end; the status is expected to
  // read OUT only after it.
  world.Tick(0.25);
  Frames(1);
  EXPECT_EQ(pScreen->LEFT()->PET_UI_STATUS(), eStageUIStatus::OUT);
  EXPECT_EQ(Listed(*pScreen), (std::vector<std::string>{"PET_B", "PET_C", "PET_HIDE"})) << "descending by enhance";
  EXPECT_TRUE(Shown("Left/Btn_Arrow/Arrow_Left"));
  // Descending by 7, 3, 0 happens to equal the table order, so it is this flip to 0, 3, 7 that
  // proves the sort by enhance.
  pScreen->LEFT()->OnClickSort();
  EXPECT_EQ(Listed(*pScreen), (std::vector<std::string>{"PET_HIDE", "PET_C", "PET_B"}));
  EXPECT_TRUE(Shown("Left/Btn_Sort/Asc"));
  device::IPreferences& prefs = platform::Services::Prefs();
  // The fallback of -1 is neither a mode nor a tab, so these checks fail if the screen never
  // stored its choice. Mode 0 is ascending.
  EXPECT_EQ(prefs.GetInt("PET_ENHANCED_MODE", -1), 0);
  EXPECT_EQ(prefs.GetInt("SELECT_GRADE_INDEX", -1), 2);
  // PET_B moved from the first place to the last, so a selection kept by index would now name
  // PET_HIDE.
  EXPECT_EQ(pScreen->SELECT_PET_ITEM_INFO().PET_CHAR_TKEY, "PET_B") << "the selection follows its pet";
}

TEST_F(PetCharacterScreenTest, StoredPreferencesOutsideTheirRangeReadAsDefaults) {
  device::IPreferences& prefs = platform::Services::Prefs();
  // Values on both sides of the tab range: -1 is just below tab 0 and 4 just above tab 3. The
  // getters are static, so no screen is needed.
  for (const int nStored : {-1, 4, 99}) {
    prefs.SetInt("SELECT_GRADE_INDEX", nStored);
    EXPECT_EQ(UI_Pet_Character_Left_Handler::SELECT_GRADE_INDEX(), 0) << nStored;
  }
  // 2 and -5 fall back to the default of 1, and a stored 1 reads as itself. 0 is left out because
  // it is a valid mode.
  for (const int nStored : {2, -5, 1}) {
    prefs.SetInt("PET_ENHANCED_MODE", nStored);
    EXPECT_EQ(UI_Pet_Character_Left_Handler::PET_ENHANCED_MODE(), 1) << nStored;
  }
  prefs.DeleteKey("PET_ENHANCED_MODE");
  prefs.DeleteKey("SELECT_GRADE_INDEX");
  EXPECT_EQ(UI_Pet_Character_Left_Handler::PET_ENHANCED_MODE(), 1);
  EXPECT_EQ(UI_Pet_Character_Left_Handler::SELECT_GRADE_INDEX(), 0);
}

TEST_F(PetCharacterScreenTest, EnhanceBlockAtTheRankBoundaries) {
  // Inside rank 2 and away from its ends. The scale runs from 10 to 20, so the bar is (14 - 10) /
  // (20 - 10) = 0.4, and the cost is the 15 FEED of the row to enhance 15.
  CharacterInstanceData* pPet = Own("PET_A", 2, 14);
  Hold("FEED", 100);
  UI_Pet_Character_Main* pScreen = Open();
  ASSERT_NE(pScreen, nullptr);
  ASSERT_EQ(pScreen->SELECT_PET_ITEM_INFO().PET_CHAR_TKEY, "PET_A");
  const std::string strHave = kHave;
  EXPECT_EQ(Text(strHave + "Enhance/Label_Scale_0"), "10");
  EXPECT_EQ(Text(strHave + "Enhance/Label_Scale_10"), "20");
  EXPECT_FLOAT_EQ(Find(strHave + "Enhance/Image_Bar")->GetComponent<ui::Image>()->FillAmount(), 0.4f);
  EXPECT_EQ(Text(strHave + "Label_Cost"), "15");
  EXPECT_EQ(Text(strHave + "Btn_Enhance/Label"), "Enhance");
  EXPECT_TRUE(Interactable(strHave + "Btn_Enhance"));
  EXPECT_TRUE(Shown(strHave + "RankUp"));
  // The next rank-up is the awakening, yet at enhance 14 the plain rank-up block is still shown.
  // The awakening block replaces it at enhance 20, as the second case below shows.
  EXPECT_FALSE(Shown(strHave + "WakeUp"));

  struct stCase {
    int nRank, nEnhance;
    std::string strButton;
    bool bWakeUp, bRankUpOn;
  };
  // The expected button text names the next rank in its colour, followed by the RANK_HIGHER
  // string: rank 2 for a pet at 1/10, rank 3 for one at 2/20.
  const std::string strRankTag = "<color=" + VornaGlobal::GetColorToHexString(VornaGlobal::GetRankColor(2)) + ">" +
                                 VornaGlobal::ConvertVornaRank(2) + "</color> Rank up first";
  const std::string strAwakeTag = "<color=" + VornaGlobal::GetColorToHexString(VornaGlobal::GetRankColor(3)) + ">" +
                                  VornaGlobal::ConvertVornaRank(3) + "</color> Rank up first";
  // Both rank tops and the end of the table. With 100 FEED held, the enhance button is off in all
  // three because of the pet's growth and not for want of material.
  for (const stCase& c : std::vector<stCase>{
           {1, 10, strRankTag, false, true}, {2, 20, strAwakeTag, true, true}, {3, 21, "MAX", false, false}}) {
    SetGrowth(pPet, c.nRank, c.nEnhance);
    pScreen->Refresh(false);
    const std::string strAt = std::to_string(c.nRank) + "/" + std::to_string(c.nEnhance);
    EXPECT_EQ(Text(strHave + "Btn_Enhance/Label"), c.strButton) << strAt;
    EXPECT_FALSE(Interactable(strHave + "Btn_Enhance")) << strAt;
    EXPECT_EQ(Shown(strHave + "WakeUp"), c.bWakeUp) << strAt;
    // Exactly one of the two blocks is shown in each case, even at 3/21, where the rank-up block
    // stays with its button off.
    EXPECT_EQ(Shown(strHave + "RankUp"), !c.bWakeUp) << strAt;
    EXPECT_EQ(Interactable(strHave + "RankUp/Btn_RankUp"), c.bRankUpOn) << strAt;
  }
  // These read what the last case left on the screen, so 3/21 must stay at the end of the list.
  EXPECT_EQ(Text(strHave + "HaveStats/Stat_0/Label_Next"), "MAX") << "no further row";
  EXPECT_EQ(Text(strHave + "Label_Cost"), "");
}

TEST_F(PetCharacterScreenTest, TheSecondCostAndThePetItemGateTheEnhance) {
  // The step to enhance 6 costs 6 FEED and 2 PET_A. FEED is plentiful and 1 PET_A is held, so the
  // label reads "1/2", the bar is 0.5 and the second cost alone blocks the button. The owned pet
  // itself does not count as an item.
  Own("PET_A", 1, 5);
  Hold("FEED", 100);
  Hold("PET_A", 1);
  Open();
  const std::string strHave = kHave;
  EXPECT_EQ(Text(strHave + "PetItem/Label_Count"), "1/2");
  EXPECT_FALSE(Shown(strHave + "PetItem/Enough"));
  EXPECT_FLOAT_EQ(Find(strHave + "PetItem/Image_Bar")->GetComponent<ui::Image>()->FillAmount(), 0.5f);
  EXPECT_EQ(Text(strHave + "Btn_Enhance/Label"), "Too few");
  EXPECT_FALSE(Interactable(strHave + "Btn_Enhance"));
}

TEST_F(PetCharacterScreenTest, StatRowsShowRatesAndDimRanksNotReached) {
  // Rank 1 reaches the rate in row 0 but not the capacity in row 1, which needs rank 2 and is
  // drawn at half alpha. The sheet has two stats, so the third row stays hidden.
  Own("PET_A", 1, 2);
  Open();
  const std::string strRow = std::string(kHave) + "HaveStats/";
  EXPECT_TRUE(Text(strRow + "Stat_0/Label_Current").ends_with(" %"));
  EXPECT_TRUE(Text(strRow + "Stat_0/Label_Next").ends_with(" %"));
  EXPECT_FALSE(Text(strRow + "Stat_1/Label_Current").ends_with("%"));
  EXPECT_EQ(Text(strRow + "Stat_1/Label_Rank"), VornaGlobal::ConvertVornaRank(2));
  EXPECT_FLOAT_EQ(Find(strRow + "Stat_1/Label_Name")->GetComponent<ui::Label>()->GetColor().a, 0.5f);
  EXPECT_FLOAT_EQ(Find(strRow + "Stat_0/Label_Name")->GetComponent<ui::Label>()->GetColor().a, 1.f);
  EXPECT_FALSE(Shown(strRow + "Stat_2"));
}

TEST_F(PetCharacterScreenTest, EquipSendsTheScreensPresetAndTheDropdownSendsNothing) {
  CharacterInstanceData* pPet = Own("PET_A");
  // The team and the campaign's choice of it are stored before the screen opens, because the
  // screen takes its starting preset from them.
  auto pTeam = TeamInstanceManager::CreateInstanceData(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_2);
  pTeam->SELECT_EQUIP_INSTANCE_TYPE(eItemStorageType::EQUIP_3);
  Self()->GetManager<TeamInstanceManager>()->AddInstanceData(std::move(pTeam));
  Self()->GetManager<StageInstanceManager>()->CAMPAIGN_TEAM_INSTANCE_TYPE(
      static_cast<int32_t>(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_2));
  UI_Pet_Character_Main* pScreen = Open();
  ASSERT_NE(pScreen, nullptr);
  EXPECT_EQ(pScreen->STORAGE_TYPE(), eItemStorageType::EQUIP_3) << "the campaign team's preset";
  const std::string strEquip = std::string(kHave) + "Btn_Equip";
  EXPECT_TRUE(Interactable(strEquip));
  EXPECT_TRUE(Click(strEquip));
  ASSERT_EQ(Sent(Msg::PET_EQUIP).size(), 1u);
  EXPECT_EQ(Sent(Msg::PET_EQUIP)[0]->Get("INT_DATA_1")->Get("INT")->AsInt(), 4);
  // Marks the pet as already equipped in the preset on screen, which leaves nothing to equip and
  // turns the button off.
  pPet->STORAGE_TYPE(eItemStorageType::EQUIP_3);
  pScreen->Refresh(false);
  EXPECT_FALSE(Interactable(strEquip));
  // Counts messages of all types, so the check after the dropdown catches any request and not just
  // another equip.
  const size_t nSent = m_pServer->m_listSent.size();
  // The dropdown counts from 0, so value 3 is the fourth preset. The pet sits in EQUIP_3, which
  // makes the button available again for EQUIP_4.
  Find("Dropdown_Preset")->GetComponent<ui::Dropdown>()->SetValue(3);
  EXPECT_EQ(pScreen->STORAGE_TYPE(), eItemStorageType::EQUIP_4);
  EXPECT_EQ(m_pServer->m_listSent.size(), nSent);
  EXPECT_TRUE(Interactable(strEquip));
}

// No pet can be drawn here, so every refresh of a pet with a template queues a display again;
// the queue still holds one entry at most, and a pet without a template queues none.
TEST_F(PetCharacterScreenTest, TheDisplayQueueHoldsOneEntryAndSkipsAPetWithoutTemplate) {
  Own("PET_A");
  UI_Pet_Character_Main* pScreen = Open();
  ASSERT_NE(pScreen, nullptr);
  // Opening may queue more than one display, so later counts are compared with this one and not
  // with a fixed number.
  const int32_t nMade = pScreen->REMAKE_COUNT();
  EXPECT_GE(nMade, 1);
  // The selection queues one display and the refresh another, hence nMade + 2. No frame runs
  // between them, so the display routine cannot have emptied the queue before its size is read.
  Select(*pScreen, "PET_B");
  pScreen->Refresh(true);
  EXPECT_EQ(pScreen->REMAKE_COUNT(), nMade + 2);
  EXPECT_LE(pScreen->QUEUE_SIZE(), 1u);
  Select(*pScreen, "PET_LOST");
  EXPECT_EQ(pScreen->REMAKE_COUNT(), nMade + 2) << "no template: nothing to show";
  EXPECT_TRUE(Shown("Right/NotHave"));
  EXPECT_FALSE(Shown("Center"));
  Frames(3);
  EXPECT_EQ(pScreen->QUEUE_SIZE(), 0u) << "the display routine took the entry";
}

TEST_F(PetCharacterScreenTest, APetNotOwnedLinksToThePackageOnlyWhenNormal) {
  // No pet is owned here, so both selections lead to the panel for pets not owned, and the pet's
  // type decides whether the buy button shows.
  UI_Pet_Character_Main* pScreen = Open();
  ASSERT_NE(pScreen, nullptr);
  Select(*pScreen, "PET_C");
  EXPECT_TRUE(Shown("Right/NotHave"));
  EXPECT_FALSE(Shown("Right/Have"));
  EXPECT_EQ(Text("Right/NotHave/Label_Name"), "Phoenix");
  EXPECT_EQ(Text("Right/NotHave/Label_NickName"), "Little flame");
  EXPECT_FALSE(Shown("Right/NotHave/Btn_Buy")) << "a Halloween pet";
  Select(*pScreen, "PET_B");
  ASSERT_TRUE(Shown("Right/NotHave/Btn_Buy"));
  EXPECT_TRUE(Click("Right/NotHave/Btn_Buy"));
  Frames(2);
  EXPECT_TRUE(m_pUI->DIC_UI().count(eUIType::Pf_Ui_Event_Shop));
}

TEST_F(PetCharacterScreenTest, EnhanceSendsThePetAndAnyAnswerRefreshes) {
  CharacterInstanceData* pPet = Own("PET_A", 1, 1);
  Hold("FEED", 100);
  Open();
  const std::string strHave = kHave;
  EXPECT_TRUE(Click(strHave + "Btn_Enhance"));
  ASSERT_EQ(Sent(Msg::DEATH_ENHANCE_AND_RANKUP).size(), 1u);
  EXPECT_EQ(Sent(Msg::DEATH_ENHANCE_AND_RANKUP)[0]->Get("LONG_DATA_1")->Get("LONG")->AsLong(), pPet->UNIQUE_ID());
  // The test acts as the server: it raises the record first and then answers. The labels are read
  // with no frame in between, so the refresh has to happen while the answer is being handled.
  SetGrowth(pPet, 1, 2);
  m_pNet->OnReceived(Msg::DEATH_ENHANCE_AND_RANKUP, json::Parse(R"({"PACKET_RESULT":{"RESULT":40}})").m_Node);
  EXPECT_EQ(Text(strHave + "Label_Enhance"), "+2");
  EXPECT_EQ(Text("Center/Label_Enhance"), "+2");
}

// ---- The evolution and awakening popups ----

class PetRankUpPopupTest : public PetCharacterScreenTest {
 protected:
  // Opens the pet screen on the pet and clicks the panel's button for the popup.
  GameObject* OpenPopup(eUIType eType, const char* szButton) {
    m_pScreen = Open();
    // Null means that the screen was not made or that the button could not be clicked, for
    // instance because it is off or hidden.
    if (!m_pScreen || !Click(std::string(kHave) + szButton)) return nullptr;
    Frames(2);
    // The panel makes the popup itself and passes no callback to the test, so the popup is looked
    // up by its type in the UI manager.
    const auto it = m_pUI->DIC_UI().find(eType);
    m_hPopup = it == m_pUI->DIC_UI().end() ? nullptr : it->second.UI_OBJECT.Get();
    return m_hPopup.Get();
  }
  // The popup made on its own for the record, as the panel makes it.
  GameObject* MakePopup(eUIType eType, const CharacterInstanceData* pRecord) {
    // Used where the panel's button cannot open the popup, as on the last rank, where that button
    // is off. No pet screen is made, so m_pScreen stays null in those tests.
    GameObject* pMade = nullptr;
    m_pUI->MakeUI(
        eUIType::Pf_Ui_Priority_2, eType, [&](eUIType, eUIType, GameObject* p) { pMade = p; }, false);
    Frames(2);
    m_hPopup = pMade;
    // Both popups are found through their common base, so one helper serves the evolution and the
    // awakening. The record must be set before Refresh, which draws from it.
    if (auto* pPopup = pMade ? pMade->GetComponent<UI_Pet_StepPopup>() : nullptr) {
      pPopup->CHAR_INSTANCE_DATA(pRecord);
      pPopup->Refresh();
    }
    return pMade;
  }
  GameObject* InPopup(const std::string& strPath) const {
    return m_hPopup ? ui::FindInChildren(*m_hPopup.Get(), strPath) : nullptr;
  }
  std::string PopupText(const std::string& strPath) const {
    GameObject* pObject = InPopup(strPath);
    ui::Label* pLabel = pObject ? pObject->GetComponent<ui::Label>() : nullptr;
    return pLabel ? pLabel->Text() : "<none>";
  }
  // A missing label also gives false, so a false result alone does not prove that the label was
  // found.
  bool PopupRed(const std::string& strPath) const {
    GameObject* pObject = InPopup(strPath);
    ui::Label* pLabel = pObject ? pObject->GetComponent<ui::Label>() : nullptr;
    return pLabel && pLabel->GetColor() == VornaGlobal::GetFailedColor();
  }
  bool PopupOn(const std::string& strPath) const {
    GameObject* pObject = InPopup(strPath);
    const ui::Button* pButton = pObject ? pObject->GetComponent<ui::Button>() : nullptr;
    return pButton && pButton->Interactable();
  }
  engine::Color FrameColor(const std::string& strPath) const {
    GameObject* pObject = InPopup(strPath);
    ui::Image* pImage = pObject ? pObject->GetComponent<ui::Image>() : nullptr;
    return pImage ? pImage->GetColor() : engine::Color{};
  }
  // The reply carries a result code and no pet data. A test that plays a success must raise the
  // record itself before calling this.
  void Answer(int nResult) {
    m_pNet->OnReceived(Msg::DEATH_ENHANCE_AND_RANKUP,
                       json::Parse(R"({"PACKET_RESULT":{"RESULT":)" + std::to_string(nResult) + "}}").m_Node);
  }

  UI_Pet_Character_Main* m_pScreen = nullptr;
  engine::Handle<GameObject> m_hPopup;
};

TEST_F(PetRankUpPopupTest, TheEvolutionWaitsForTheRowsEnhanceAndShowsTheNewRankAfterSuccess) {
  // One enhance short of row 2/10 with exactly its 5 STONE held, so the enhance is the only thing
  // keeping the button off.
  CharacterInstanceData* pPet = Own("PET_A", 1, 9);
  Hold("STONE", 5);
  GameObject* pPopup = OpenPopup(eUIType::Pf_Ui_Pet_Evolution_Popup, "RankUp/Btn_RankUp");
  ASSERT_NE(pPopup, nullptr);
  auto* pMain = pPopup->GetComponent<UI_Pet_RankUp_Main>();
  ASSERT_NE(pMain, nullptr);
  EXPECT_EQ(pMain->PARENT_HANDLER(), m_pScreen);
  EXPECT_EQ(pMain->CHAR_INSTANCE_DATA(), pPet);
  EXPECT_EQ(PopupText("Current/Label_Enhance"), "+9");
  EXPECT_EQ(PopupText("Next/Label_Enhance"), "+9");
  EXPECT_EQ(PopupText("Current/Label_MaxEnhance"), "10");
  EXPECT_EQ(PopupText("Next/Label_MaxEnhance"), "20");
  EXPECT_EQ(PopupText("Label_Owned"), "5");
  EXPECT_EQ(PopupText("Label_Cost"), "5");
  EXPECT_FALSE(PopupRed("Label_Cost"));
  EXPECT_FALSE(PopupOn("Btn_RankUp")) << "enhance 9 is below the row's 10, whatever is held";
  EXPECT_EQ(FrameColor("Next/Image_FrameLine"), VornaGlobal::GetRankColor(2));
  // The capacity needs rank 2: dim on the current side, lit on the next.
  EXPECT_FLOAT_EQ(InPopup("CurrentStats/Stat_1/Label_Name")->GetComponent<ui::Label>()->GetColor().a, 0.5f);
  EXPECT_FLOAT_EQ(InPopup("NextStats/Stat_1/Label_Name")->GetComponent<ui::Label>()->GetColor().a, 1.f);
  EXPECT_TRUE(InPopup("CurrentEquipStats/Stat_0")->ActiveInHierarchy());

  SetGrowth(pPet, 1, 10);
  pMain->Refresh();
  ASSERT_TRUE(PopupOn("Btn_RankUp"));
  // Taken before the click and compared after the answer, so a remake caused by the request itself
  // would show as well.
  const int32_t nRemade = m_pScreen->REMAKE_COUNT();
  EXPECT_TRUE(ui::EventSystem::Click(*InPopup("Btn_RankUp")));
  ASSERT_EQ(Sent(Msg::DEATH_ENHANCE_AND_RANKUP).size(), 1u);
  EXPECT_EQ(Sent(Msg::DEATH_ENHANCE_AND_RANKUP)[0]->Get("LONG_DATA_1")->Get("LONG")->AsLong(), pPet->UNIQUE_ID());
  // The record is raised but the 5 STONE are not taken away. The popup then reads the row to rank
  // 3, which asks for 9 and turns the cost red.
  SetGrowth(pPet, 2, 10);
  Answer(static_cast<int>(ePacketResult::SUCCESS));
  EXPECT_EQ(PopupText("Current/Label_MaxEnhance"), "20") << "the current side shows rank 2";
  EXPECT_EQ(FrameColor("Current/Image_FrameLine"), VornaGlobal::GetRankColor(2));
  EXPECT_EQ(PopupText("Next/Label_MaxEnhance"), "30");
  EXPECT_EQ(PopupText("Label_Cost"), "9");
  EXPECT_TRUE(PopupRed("Label_Cost")) << "5 stones held, 9 asked";
  EXPECT_FALSE(PopupOn("Btn_RankUp"));
  EXPECT_EQ(m_pScreen->REMAKE_COUNT(), nRemade + 1) << "an answer from a popup remakes the pet";
  EXPECT_EQ(Text("Center/Label_Enhance"), "+10");

  EXPECT_TRUE(ui::EventSystem::Click(*InPopup("Btn_Exit")));
  Frames(1);
  // Accepts either way of closing: a destroyed popup gives an empty handle, a hidden one an
  // inactive object.
  EXPECT_FALSE(m_hPopup.Get() && m_hPopup->ActiveInHierarchy());
}

TEST_F(PetRankUpPopupTest, OnTheLastRankTheNextSideReadsMaxWithTheSameRankAndNoCost) {
  CharacterInstanceData* pPet = Own("PET_A", 3, 21);
  // 50 STONE are held, yet the owned label is expected to read 0: without a further cost row there
  // is no item to count.
  Hold("STONE", 50);
  ASSERT_NE(MakePopup(eUIType::Pf_Ui_Pet_Evolution_Popup, pPet), nullptr);
  // The maximum of rank 3 reads 30 although its rows end at 21, so it does not come from the last
  // enhance row.
  EXPECT_EQ(PopupText("Current/Label_MaxEnhance"), "30");
  EXPECT_EQ(PopupText("Next/Label_MaxEnhance"), "MAX");
  EXPECT_EQ(FrameColor("Next/Image_FrameLine"), VornaGlobal::GetRankColor(3));
  EXPECT_EQ(PopupText("Label_Cost"), "");
  EXPECT_EQ(PopupText("Label_Owned"), "0");
  EXPECT_FALSE(PopupOn("Btn_RankUp"));
  EXPECT_EQ(PopupText("NextStats/Stat_0/Label_Next"), "MAX");
}

TEST_F(PetRankUpPopupTest, OneShortItemOfThreeTurnsOnlyItsCostRedAndKeepsTheAwakeningOff) {
  // The row to rank 3 asks for 9 STONE, 3 FEED and 1 PET_A. The first two are held exactly, which
  // also checks that an equal count is enough, and the third not at all.
  CharacterInstanceData* pPet = Own("PET_A", 2, 20);
  Hold("STONE", 9);
  Hold("FEED", 3);
  GameObject* pPopup = OpenPopup(eUIType::Pf_Ui_Pet_WakeUp_Popup, "WakeUp/Btn_WakeUp");
  ASSERT_NE(pPopup, nullptr);
  auto* pMain = pPopup->GetComponent<UI_Pet_WakeUp_Main>();
  ASSERT_NE(pMain, nullptr);
  EXPECT_EQ(PopupText("Cost_1/Label_Cost"), "9");
  EXPECT_EQ(PopupText("Cost_2/Label_Cost"), "3");
  EXPECT_EQ(PopupText("Cost_3/Label_Cost"), "1");
  EXPECT_FALSE(PopupRed("Cost_1/Label_Cost"));
  EXPECT_FALSE(PopupRed("Cost_2/Label_Cost"));
  EXPECT_TRUE(PopupRed("Cost_3/Label_Cost"));
  EXPECT_FALSE(PopupOn("Btn_WakeUp"));
  EXPECT_TRUE(InPopup("Cost_1/Image_Icon")->GetComponent<ui::Image>()->Enabled());
  EXPECT_EQ(FrameColor("Next/Image_AwakeFrameLine"), VornaGlobal::GetRankColor(3));
  EXPECT_EQ(PopupText("Next/Label_MaxEnhance"), "30");

  // The one missing item completes the costs, and the button turns on with nothing else changed.
  Hold("PET_A", 1);
  pMain->Refresh();
  ASSERT_TRUE(PopupOn("Btn_WakeUp"));
  EXPECT_TRUE(ui::EventSystem::Click(*InPopup("Btn_WakeUp")));
  ASSERT_EQ(Sent(Msg::DEATH_ENHANCE_AND_RANKUP).size(), 1u);
  // Taken after the click, so the difference counts only what the answer causes.
  const int32_t nRemade = m_pScreen->REMAKE_COUNT();
  Answer(static_cast<int>(ePacketResult::NOT_ENOUGH_ITEM));
  EXPECT_EQ(PopupText("Current/Label_MaxEnhance"), "20") << "a failed step leaves the pet as it was";
  // The failed step changed neither the record nor the items, so the same request can be sent
  // again.
  EXPECT_TRUE(PopupOn("Btn_WakeUp"));
  EXPECT_EQ(m_pScreen->REMAKE_COUNT(), nRemade + 1) << "any answer remakes the pet";
  EXPECT_EQ(pet_screen::RankOf(pPet, nullptr), 2);
}

// A pet whose cost set is missing, and a record the client no longer holds: nothing to show and
// nothing to send.
TEST_F(PetRankUpPopupTest, WithoutCostRowsOrRecordThePopupShowsNothingAndSendsNothing) {
  // PET_HIDE is at rank 1 and enhance 0, and its cost set has no rows, so there is neither a cost
  // to show nor a rank-up to allow.
  GameObject* pMade = MakePopup(eUIType::Pf_Ui_Pet_Evolution_Popup, Own("PET_HIDE"));
  ASSERT_NE(pMade, nullptr);
  auto* pMain = pMade->GetComponent<UI_Pet_RankUp_Main>();
  EXPECT_EQ(PopupText("Label_Cost"), "");
  EXPECT_FALSE(PopupOn("Btn_RankUp"));
  pMain->CHAR_INSTANCE_DATA(nullptr);
  pMain->Refresh();
  // Calls the handler directly because the button is off and a click would not reach it. The
  // handler itself has to stop when there is no record.
  pMain->OnClickRankUp();
  EXPECT_TRUE(Sent(Msg::DEATH_ENHANCE_AND_RANKUP).empty());
}

}  // namespace
