// The tomb storage played against the local game server: its tabs, counts and sort, the sell
// selection across tabs and the multi-sale, a tomb's popup starting it for a pillager or selling
// it, and how the screens stack and close.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/CharacterManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "core/VornaTimeManager.h"
#include "core/ui/StringLanguageConverter.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_RedPoint.h"
#include "core/ui/eUIType.h"
#include "data/CharacterInstanceManager.h"
#include "data/DataFixture.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/UserManager.h"
#include "platform/Services.h"
#include "platform/assets/Assets.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollRect.h"
#include "screens/tombs/UI_TombArea_Main.h"
#include "screens/tombs/UI_TombPillage_Popups.h"
#include "screens/tombs/UI_Tomb_DetailInfoBase.h"
#include "server/BaseDataBase.h"
#include "server/ClientNetworkManager.h"
#include "server/VirtualServerManager.h"
#include "support/TempFolder.h"
#include "tombs/TombFormula.h"
#include "tombs/TombInstanceManager.h"
#include "tombs/TombTemplateManager.h"
#include "tombs/TombsRegistration.h"

namespace {

using engine::GameObject;

// The digger has this one instance ID in both stores, so Digger() returns the client's copy of the
// character that the server also holds.
constexpr int64_t kStorageDiggerID = 31;

// A sale credits a seed's BONE as the item BONE and its PET_BONE as FEED, which the multi-sale
// test reads back as 12 and 3. The single-sale popup draws the ICON of the item it pays, so both
// names must also be sprites in the icon bundle.
constexpr const char* kStorageItems = R"({"S": {
  "BONE": {"TYPE": 1008, "ICON": "icon_bone"}, "FEED": {"TYPE": 1013, "ICON": "icon_feed"}}})";

// Group 1 holds ranks 3, 1 for an hour and 1 for half an hour; group 2 one tomb. T_PET pays only
// pet bones, T_TINY bones worth less than half a bone once sold.
constexpr const char* kStorageKinds = R"({"S": {
  "T_HIGH": {"RANK": 3, "RANK_GROUP": 1, "TIME": 60, "REWARD_SEED": "SEED", "NAME": "NAME_HIGH"},
  "T_LONG": {"RANK": 1, "RANK_GROUP": 1, "TIME": 60, "REWARD_SEED": "SEED", "NAME": "NAME_LONG"},
  "T_SHORT": {"RANK": 1, "RANK_GROUP": 1, "TIME": 30, "REWARD_SEED": "SEED", "NAME": "NAME_SHORT"},
  "T_TWO": {"RANK": 1, "RANK_GROUP": 2, "TIME": 60, "REWARD_SEED": "SEED", "NAME": "NAME_TWO"},
  "T_PET": {"RANK": 1, "RANK_GROUP": 2, "TIME": 60, "REWARD_SEED": "PET"},
  "T_TINY": {"RANK": 1, "RANK_GROUP": 3, "TIME": 60, "REWARD_SEED": "TINY"}}})";

// A tomb names its pillager by template key, not by instance ID: "DIGGER" in TARGET_PILLAGER
// refers to this entry.
constexpr const char* kStorageCharacters = R"({"P": {"DIGGER": {"CHARACTER_TYPE": 1000, "NAME": "NAME_DIGGER"}}})";

// Only the texts that the tests compare are given: the name of rank 3, the description of the
// first tab and the title of the single sale. A test that checks another text needs its key added
// here.
constexpr const char* kStorageStrings = R"({"STRING":[{"KEY":"NAME_HIGH","ENGLISH":"High"},
  {"KEY":"STRING_RANK_STORAGE_CLASS1","ENGLISH":"Common tombs"},
  {"KEY":"STRING_MSG_TITLE_TOMB_SALE","ENGLISH":"Sell Tomb"}]})";

// No level growth: a count is its seed. Rank 1 sells 4 bones at 1.5 (6), rank 3 12 at 0.5 (6).
constexpr const char* kStoragePublic = R"({"TOMB_PUBLIC": [
    {"TYPE": "MAX_TOMB_COUNT", "VALUE": "20", "DATA_TYPE": "INT"},
    {"TYPE": "MAX_TOMB_COUNT_MAX", "VALUE": "2", "DATA_TYPE": "INT"},
    {"TYPE": "MAX_TOMB_COUNT_ADD", "VALUE": "5", "DATA_TYPE": "INT"}],
  "SEED": [{"RANK": 1, "BONE": 4, "PET_BONE": 2, "SELL": 1.5}, {"RANK": 3, "BONE": 12, "SELL": 0.5}],
  "PET": [{"RANK": 1, "PET_BONE": 3, "SELL": 2}],
  "TINY": [{"RANK": 1, "BONE": 1, "SELL": 0.4}]})";

// Holds two copies of the game's data: the client's, reached through SelfManager, and the
// server's, reached through m_pStore. The screens list the client's copy, while a sale or a start
// is decided on the server's, so a tomb normally has to be in both. Tests break that rule on
// purpose to get a refusal.
class TombStorageTest : public DataFixture {
 protected:
  // The order matters: types, handlers and templates are registered and the tables and bundles
  // filled before the managers are first asked for, and the network is put in virtual mode before
  // its server's database is fetched.
  void SetUp() override {
    DataFixture::SetUp();
    ui::Screen::SetSize(1080, 1920);
    m_pDevice->m_strDataPath = m_Folder.Path();  // the local game server logs its grants here
    RegisterTombsInstanceTypes();
    RegisterTombFormula();
    RegisterTombsPacketHandlers();
    UI_Tomb_Reward_GridItem::RegisterTemplate();
    RegisterTombPillagePopupTemplates();
    RegisterTombAreaTemplates();
    LoadTables({{VornaString::ITEM_TEMPLATE, kStorageItems},
                {"TOMB_TEMPLATE", kStorageKinds},
                {"TOMB_PUBLIC", kStoragePublic},
                {"STRING_TABLE", kStorageStrings},
                {VornaString::CHARACTER_TEMPLATE, kStorageCharacters}});
    // The bundle must name each template the tests open: the two grid cells here and the five
    // screens added by the loop below. A new screen in a test needs its eUIType in that loop.
    std::vector<assets::stAssetEntry> listUI{{"ui", assets::eAssetType::Text},
                                             {UI_Tomb_Reward_GridItem::kTemplateName, assets::eAssetType::Template},
                                             {UI_TombArea_Main::kCellTemplate, assets::eAssetType::Template}};
    for (const eUIType eType :
         {eUIType::Pf_Ui_TombArea_Management, eUIType::Pf_Ui_TombArea_Select_Popup, eUIType::Pf_Ui_Tomb_Sale_Popup,
          eUIType::Pf_Ui_Tomb_All_Sale_Popup, eUIType::Pf_Ui_TombPillage_StorageLevel_Popup})
      listUI.push_back({std::string(ToString(eType)), assets::eAssetType::Template});
    assets::AssetBundleManager::SetManifest({"ui", "icon"});
    assets::AssetBundleManager::AddBundle("ui", listUI);
    assets::AssetBundleManager::AddBundle("icon", {{"icon", assets::eAssetType::Text},
                                                   {"icon_bone", assets::eAssetType::Sprite},
                                                   {"icon_feed", assets::eAssetType::Sprite}});
    ItemTemplateManager::Instance();
    StringTableManager::Instance();
    CharacterManager::Instance();
    TombTemplateManager::Instance();
    m_pUI = UIManager::Instance();
    UserManager::Instance()->SELF_USER_ID(7);
    m_pNet = ClientNetworkManager::Instance();
    m_pNet->NETWORK_MODE(eNetworkMode::VIRTUAL);
    m_pStore = m_pNet->VIRTUAL_SERVER()->DATABASE();
    ASSERT_NE(m_pStore, nullptr);
    // The database may already hold its managers. They are made only when the tomb manager is
    // missing, so an existing set is not made a second time.
    if (!m_pStore->GetManager<TombInstanceManager>()) m_pStore->MakeManager(eInstanceManagerUseTarget::SERVER);
    VornaTimeManager::Instance()->_RefreshTime(m_lNow);
    Frames(3);
    // CreateInstanceData runs once for each store, so client and server get separate objects with
    // the same ID, and a change to one doesn't show in the other.
    for (CharacterInstanceManager* pCharacters : Both<CharacterInstanceManager>()) {
      ASSERT_TRUE(pCharacters->AddCharacter(CharacterInstanceManager::CreateInstanceData(
          kStorageDiggerID, CharacterManager::Instance()->GetTemplate("DIGGER"))));
    }
  }

  template <class T>
  std::vector<T*> Both() const {
    // The client's manager comes first, the server's second. It reads m_pStore, so it can be used
    // only after SetUp has fetched the database.
    return {SelfManager<T>(), m_pStore->GetManager<T>()};
  }
  // One frame is 0.05 s. Tests run a frame after an action before they look for a new screen or
  // check that an old one is gone.
  void Frames(int nCount) {
    for (int i = 0; i < nCount; ++i) world.Tick(0.05);
  }
  // A waiting tomb (or one the pillager digs) in the server's store and the client's copy.
  void Add(int64_t lID, const char* szKind, const char* szPillager = "",
           const std::vector<TombInstanceManager*>& listTo = {}) {
    // An empty listTo means both stores; naming one manager puts the tomb there alone, as the
    // single sale does to give the server its tomb back. The data is built inside the loop because
    // each manager takes ownership of its own object. A failed ASSERT leaves only this helper, and
    // the calling test goes on.
    for (TombInstanceManager* pTombs : listTo.empty() ? Both<TombInstanceManager>() : listTo) {
      auto pTomb = std::make_unique<TombInstanceData>(lID);
      pTomb->TOMB_TEMPLATE_KEY(szKind);
      pTomb->ACCOUNT_LEVEL(1);
      pTomb->TARGET_PILLAGER(szPillager);
      ASSERT_TRUE(pTombs->AddInstanceData(std::move(pTomb)));
    }
    // Adding leaves change marks on the records. They are cleared through the whole server store,
    // not just for the new tomb, so that what a test does next starts from unmarked data. The
    // client's managers are not touched.
    for (BaseInstanceManager* pManager : m_pStore->GetManagerData()) {
      pManager->MODIFIER(false);
      for (BaseInstanceData* pData : pManager->GetInstanceDataList()) {
        pData->MODIFIER(false);
        pData->FRESH_DATA(false);
      }
    }
  }
  static CharacterInstanceData* Digger() {
    return SelfManager<CharacterInstanceManager>()->GetCharacter(kStorageDiggerID);
  }
  // Gives nullptr both when the screen isn't loaded and when its object is no longer alive, so
  // comparing with nullptr is the way to check that a popup has closed.
  template <class T>
  T* Made(eUIType eType) const {
    stUIStatus status;
    GameObject* pObject = m_pUI->GetLoadUI(eType, status) ? status.UI_OBJECT.Get() : nullptr;
    return engine::IsAlive(pObject) ? pObject->GetComponent<T>() : nullptr;
  }
  // A null pPillager opens the storage for browsing, where a tomb's popup has no start button;
  // with a character it opens to pick a tomb for that character. The result is null if the screen
  // was not made, so callers assert it first.
  UI_TombArea_Main* OpenStorage(const CharacterInstanceData* pPillager) {
    UI_TombArea_Main::Open(pPillager, nullptr);
    Frames(1);
    return Made<UI_TombArea_Main>(eUIType::Pf_Ui_TombArea_Management);
  }
  static std::string Text(const engine::Component* pScreen, const std::string& strPath) {
    const auto* pLabel = pScreen ? ui::FindWidget<ui::Label>(*pScreen->GetGameObject(), strPath) : nullptr;
    return pLabel ? pLabel->Text() : "<none>";
  }
  // An object under an inactive parent counts as hidden. So does a path that finds nothing, which
  // means that an EXPECT_FALSE on a mistyped path passes. Unlike Text and Click, it needs a
  // non-null screen.
  static bool Shown(const engine::Component* pScreen, const std::string& strPath) {
    const GameObject* pObject = ui::FindInChildren(*pScreen->GetGameObject(), strPath);
    return pObject && pObject->ActiveInHierarchy();
  }
  // The press goes through the event system rather than straight to the handler, and false means
  // that the button wasn't found or didn't take the click. Tests that need a handler regardless of
  // its button call OnClick... directly.
  static bool Click(const engine::Component* pScreen, const std::string& strPath) {
    GameObject* pButton = pScreen ? ui::FindInChildren(*pScreen->GetGameObject(), strPath) : nullptr;
    return pButton && ui::EventSystem::Click(*pButton);
  }
  // These are the IDs behind the list in sorted order, whether or not their cells are drawn;
  // Cells() below returns only the cells that the scroll view shows.
  static std::vector<int64_t> Listed(const UI_TombArea_Main* pStorage) { return pStorage->m_listTombInstanceData; }
  // The drawn cells' tombs, in list order.
  static std::vector<UI_TombArea_GridItem*> Cells(const UI_TombArea_Main* pStorage) {
    std::vector<UI_TombArea_GridItem*> listCell;
    for (GameObject* pCell : pStorage->m_ScrollRect.Get()->VisibleCells())
      listCell.push_back(pCell->GetComponent<UI_TombArea_GridItem>());
    return listCell;
  }
  // Five tombs are stored and four of them wait: 1, 2 and 3 in group 1 and 4 in group 2. By
  // default tab 1 lists them as 2, 3, 1, and the cell indexes used in the tests rely on that
  // order.
  void Groups1And2() {
    Add(1, "T_LONG");
    Add(2, "T_HIGH");
    Add(3, "T_SHORT");
    Add(4, "T_TWO");
    Add(5, "T_HIGH", "DIGGER");  // taken: neither listed nor counted as waiting
  }

  // Lives as long as the fixture, so the path given to the device in SetUp stays usable for the
  // whole test.
  TempFolder m_Folder;
  const int64_t m_lNow = VornaGlobal::StringDateToTicks("2026-05-01");
  UIManager* m_pUI = nullptr;
  ClientNetworkManager* m_pNet = nullptr;
  // Borrowed from the virtual server in SetUp and not freed here.
  BaseDataBase* m_pStore = nullptr;
};

TEST_F(TombStorageTest, TabsListTheirGroupsWaitingTombsSortedByTheDevicesChoice) {
  Groups1And2();
  // The level raises the maximum: 20 from MAX_TOMB_COUNT plus 1 x 5 from MAX_TOMB_COUNT_ADD gives
  // the 25 read below. Without a level it stays 20, as at the end of the multi-sale test.
  SelfManager<TombInstanceManager>()->STORAGE_LEVEL(1);
  UI_TombArea_Main* pStorage = OpenStorage(nullptr);
  ASSERT_NE(pStorage, nullptr);
  EXPECT_EQ(UI_TombArea_Main::Instance(), pStorage);
  // Four tombs wait over all tabs and three of them in the open tab 1; tomb 5 is in neither
  // number. Both labels show the same maximum, since the limit is for the whole storage and not
  // for a tab.
  EXPECT_EQ(Text(pStorage, UI_TombArea_Main::kTotalCountLabel), "4/25");
  EXPECT_EQ(Text(pStorage, UI_TombArea_Main::kTabCountLabel), "3/25");
  EXPECT_EQ(Text(pStorage, UI_TombArea_Main::kTabDescLabel), "Common tombs");
  const auto* pConverter =
      ui::FindWidget<StringLanguageConverter>(*pStorage->GetGameObject(), UI_TombArea_Main::kTabDescLabel);
  ASSERT_NE(pConverter, nullptr);
  EXPECT_EQ(pConverter->STRING_KEY(), "STRING_RANK_STORAGE_CLASS1");
  EXPECT_TRUE(Shown(pStorage, UI_TombArea_Main::TabPath(1) + "/Image_On"));
  EXPECT_FALSE(Shown(pStorage, UI_TombArea_Main::TabPath(2) + "/Image_On"));
  // No choice stored: rank down, the shorter of equal ranks first.
  EXPECT_EQ(Listed(pStorage), (std::vector<int64_t>{2, 3, 1}));
  EXPECT_TRUE(Shown(pStorage, UI_TombArea_Main::kSortDescendingObject));
  // The first cell must belong to the first listed tomb, 2, whose kind T_HIGH is named "High".
  const std::vector<UI_TombArea_GridItem*> listCell = Cells(pStorage);
  ASSERT_EQ(listCell.size(), 3u);
  EXPECT_EQ(Text(listCell[0], UI_Tomb_DetailInfoBase::kNameLabel), "High");

  ASSERT_TRUE(Click(pStorage, UI_TombArea_Main::kSortButton));
  // Ascending is the exact reverse of 2, 3, 1: the tie between the two rank 1 tombs turns round as
  // well, so the hour-long tomb 1 now comes before the half-hour tomb 3.
  EXPECT_EQ(Listed(pStorage), (std::vector<int64_t>{1, 3, 2}));
  EXPECT_TRUE(Shown(pStorage, UI_TombArea_Main::kSortAscendingObject));
  EXPECT_FALSE(Shown(pStorage, UI_TombArea_Main::kSortDescendingObject));
  // The stored value is 0 for ascending and 1 for descending. The fallback of -1 is neither, so a
  // press that stored nothing would fail here.
  EXPECT_EQ(platform::Services::Prefs().GetInt(UI_TombArea_Main::kSortModeKey, -1), 0) << "kept across restarts";
  ASSERT_TRUE(Click(pStorage, UI_TombArea_Main::kSortButton));
  EXPECT_EQ(platform::Services::Prefs().GetInt(UI_TombArea_Main::kSortModeKey, -1), 1);

  ASSERT_TRUE(Click(pStorage, UI_TombArea_Main::TabPath(2)));
  EXPECT_EQ(Listed(pStorage), (std::vector<int64_t>{4}));
  EXPECT_TRUE(Shown(pStorage, UI_TombArea_Main::TabPath(2) + "/Image_On"));
  EXPECT_TRUE(Shown(pStorage, UI_TombArea_Main::TabPath(1) + "/Image_Off"));
  // No tomb belongs to group 4. The tab still opens, with an empty list, no cells and a count of 0
  // against the unchanged maximum.
  ASSERT_TRUE(Click(pStorage, UI_TombArea_Main::TabPath(4)));
  EXPECT_TRUE(Listed(pStorage).empty());
  EXPECT_EQ(Text(pStorage, UI_TombArea_Main::kTabCountLabel), "0/25");
  EXPECT_TRUE(Cells(pStorage).empty());
}

TEST_F(TombStorageTest, EachTabsBadgeMarksItsGroupsWaitingTombs) {
  // The red point manager is created before the storage opens, so it is already there when the
  // tabs and their badges are made.
  RedPointManager::Instance();
  Groups1And2();
  UI_TombArea_Main* pStorage = OpenStorage(nullptr);
  ASSERT_NE(pStorage, nullptr);
  Frames(2);
  std::string strMarked;
  // The marked tabs are collected into one text, so a failure shows at once which tabs are wrong.
  // Groups 1 and 2 have waiting tombs and give "12"; tabs 3 to 6 must add nothing.
  for (int32_t nTab = 1; nTab <= 6; ++nTab)
    if (Shown(pStorage, UI_TombArea_Main::TabPath(nTab) + "/RedPoint_TombArea/Image_RedPoint"))
      strMarked += std::to_string(nTab);
  EXPECT_EQ(strMarked, "12");
}

TEST_F(TombStorageTest, UnselectAllKeepsOtherTabsChoicesAndTheMultiSaleSellsTheRest) {
  Groups1And2();
  UI_TombArea_Main* pStorage = OpenStorage(nullptr);
  ASSERT_NE(pStorage, nullptr);
  EXPECT_FALSE(Shown(pStorage, UI_TombArea_Main::kSellOnObject));
  ASSERT_TRUE(Click(pStorage, UI_TombArea_Main::kSellModeButton));
  EXPECT_TRUE(Shown(pStorage, UI_TombArea_Main::kSellOnObject));
  EXPECT_FALSE(Shown(pStorage, UI_TombArea_Main::kSellOffObject));
  std::vector<UI_TombArea_GridItem*> listCell = Cells(pStorage);
  ASSERT_EQ(listCell.size(), 3u);
  // With the order 2, 3, 1, cells 0 and 2 choose tombs 2 and 1. In sell mode a click on a cell
  // marks it, where it would otherwise open the tomb's popup.
  ASSERT_TRUE(ui::EventSystem::Click(*listCell[0]->GetGameObject()));
  ASSERT_TRUE(ui::EventSystem::Click(*listCell[2]->GetGameObject()));
  EXPECT_TRUE(Shown(listCell[0], UI_TombArea_GridItem::kSelectObject));
  EXPECT_FALSE(Shown(listCell[1], UI_TombArea_GridItem::kSelectObject));
  EXPECT_EQ(Made<UI_TombArea_Select_Popup>(eUIType::Pf_Ui_TombArea_Select_Popup), nullptr) << "no popup in sell mode";
  ASSERT_TRUE(Click(pStorage, UI_TombArea_Main::TabPath(2)));
  // Select-all works on the open tab: tomb 4 joins the two chosen in tab 1, which makes 3.
  // Unselect-all then takes only tomb 4 away and leaves 2 and 1 in the order in which they were
  // clicked.
  ASSERT_TRUE(Click(pStorage, UI_TombArea_Main::kAllSelectButton));
  EXPECT_EQ(Text(pStorage, UI_TombArea_Main::kSelectCountLabel), "3");
  ASSERT_TRUE(Click(pStorage, UI_TombArea_Main::kAllUnSelectButton));
  EXPECT_EQ(pStorage->m_listDeleteTombInstanceData, (std::vector<int64_t>{2, 1}));
  EXPECT_EQ(Text(pStorage, UI_TombArea_Main::kSelectCountLabel), "2");

  ASSERT_TRUE(Click(pStorage, UI_TombArea_Main::kSellButton));
  Frames(1);
  auto* pSale = Made<UI_TombArea_All_Sell_Main>(eUIType::Pf_Ui_Tomb_All_Sale_Popup);
  ASSERT_NE(pSale, nullptr);
  // The path index starts at 0 while the groups start at 1, so index 0 is group 1 with its two
  // chosen tombs and index 1 is group 2 with none.
  EXPECT_EQ(Text(pSale, UI_TombArea_All_Sell_Main::GroupCountPath(0)), "2");
  EXPECT_EQ(Text(pSale, UI_TombArea_All_Sell_Main::GroupCountPath(1)), "0");
  // Rank 3: 12 x 0.5; rank 1: 4 x 1.5 bones and 2 x 1.5 pet bones.
  EXPECT_EQ(Text(pSale, UI_TombArea_All_Sell_Main::kBoneCountLabel), VornaGlobal::ConvertVornaNumber(12, 0));
  // Only tomb 1 pays pet bones, 2 x 1.5 = 3, because the seed for rank 3 has no PET_BONE. The
  // bones of both tombs add up to 6 + 6 = 12.
  EXPECT_EQ(Text(pSale, UI_TombArea_All_Sell_Main::kPetBoneCountLabel), VornaGlobal::ConvertVornaNumber(3, 0));
  // The sale destroys the popup, after which pSale must not be used. The handle is taken
  // beforehand because it can still be asked whether the object lives.
  const engine::Handle<GameObject> hSale(pSale->GetGameObject());
  ASSERT_TRUE(Click(pSale, UI_TombArea_All_Sell_Main::kSellButton));
  Frames(1);
  // The result is checked in the server's store: the two chosen tombs are gone, the unchosen 3
  // remains, and the items hold the same 12 and 3 that the popup promised.
  const TombInstanceManager* pServer = m_pStore->GetManager<TombInstanceManager>();
  EXPECT_EQ(pServer->GetInstanceData(1), nullptr);
  EXPECT_EQ(pServer->GetInstanceData(2), nullptr);
  EXPECT_NE(pServer->GetInstanceData(3), nullptr);
  EXPECT_EQ(m_pStore->GetManager<ItemInstanceManager>()->GetItemCount("BONE"), 12);
  EXPECT_EQ(m_pStore->GetManager<ItemInstanceManager>()->GetItemCount("FEED"), 3);
  EXPECT_FALSE(engine::IsAlive(hSale.Get()));
  EXPECT_FALSE(pStorage->SELL_MODE());
  EXPECT_TRUE(pStorage->m_listDeleteTombInstanceData.empty());
  EXPECT_EQ(Text(pStorage, UI_TombArea_Main::kTotalCountLabel), "2/20") << "the storage lists what is left";
}

TEST_F(TombStorageTest, AnEmptyMultiSaleSendsNothingAndStaysOpen) {
  Groups1And2();
  UI_TombArea_Main* pStorage = OpenStorage(nullptr);
  ASSERT_NE(pStorage, nullptr);
  // Sell mode is entered and the sale opened with nothing chosen, so the popup comes up with a
  // count of 0.
  pStorage->OnClickSellMode();
  pStorage->OnClickSell();
  Frames(1);
  auto* pSale = Made<UI_TombArea_All_Sell_Main>(eUIType::Pf_Ui_Tomb_All_Sale_Popup);
  ASSERT_NE(pSale, nullptr);
  EXPECT_EQ(Text(pSale, UI_TombArea_All_Sell_Main::GroupCountPath(0)), "0");
  pSale->OnClickSell();
  Frames(1);
  // The same popup object must still be loaded, not a new one, and the storage must still be in
  // sell mode. All five tombs stay on the server, the taken one included.
  EXPECT_EQ(Made<UI_TombArea_All_Sell_Main>(eUIType::Pf_Ui_Tomb_All_Sale_Popup), pSale);
  EXPECT_TRUE(pStorage->SELL_MODE());
  EXPECT_EQ(m_pStore->GetManager<TombInstanceManager>()->GetInstanceDataList().size(), 5u);
  pSale->OnClickExit();
  Frames(1);
  EXPECT_EQ(Made<UI_TombArea_All_Sell_Main>(eUIType::Pf_Ui_Tomb_All_Sale_Popup), nullptr);
  EXPECT_FALSE(pStorage->SELL_MODE()) << "the popup's exit leaves sell mode";
}

TEST_F(TombStorageTest, ATombsPopupStartsItForThePillagerAndClosesWithTheStorage) {
  Groups1And2();
  // Browsing: no start button.
  UI_TombArea_Main* pStorage = OpenStorage(nullptr);
  ASSERT_NE(pStorage, nullptr);
  // Cell 0 is tomb 2, the rank 3 one, hence the name "High" and the server lookup of tomb 2 below.
  ASSERT_TRUE(ui::EventSystem::Click(*Cells(pStorage)[0]->GetGameObject()));
  Frames(1);
  auto* pPopup = Made<UI_TombArea_Select_Popup>(eUIType::Pf_Ui_TombArea_Select_Popup);
  ASSERT_NE(pPopup, nullptr);
  EXPECT_FALSE(Shown(pPopup, UI_TombArea_Select_Popup::kTombStartButton));
  EXPECT_EQ(Text(pPopup, UI_Tomb_DetailInfoBase::kNameLabel), "High");
  EXPECT_EQ(pPopup->PARENT_HANDLER(), pStorage);
  // The handler is called directly, since the hidden button can't be clicked. With no pillager
  // chosen it must not start anything, so tomb 2 still has no pillager on the server.
  pPopup->OnClickTombStart();
  Frames(1);
  EXPECT_TRUE(m_pStore->GetManager<TombInstanceManager>()->GetInstanceData(2)->TARGET_PILLAGER().empty());
  // Both screens are closed so that the second half opens a new storage for the pillager; the
  // ASSERT on Instance() makes sure that none is left over.
  pPopup->OnClickExit();
  pStorage->OnClickExit();
  Frames(1);
  ASSERT_EQ(UI_TombArea_Main::Instance(), nullptr);

  // For the pillager: the start goes out, and the popup and the storage close on the answer.
  pStorage = OpenStorage(Digger());
  ASSERT_NE(pStorage, nullptr);
  EXPECT_EQ(pStorage->CHAR_INSTANCE_DATA(), Digger());
  // Cell 1 is tomb 3, the half-hour one, and it is the tomb whose pillager is read on the server
  // after the start.
  ASSERT_TRUE(ui::EventSystem::Click(*Cells(pStorage)[1]->GetGameObject()));
  Frames(1);
  pPopup = Made<UI_TombArea_Select_Popup>(eUIType::Pf_Ui_TombArea_Select_Popup);
  ASSERT_NE(pPopup, nullptr);
  EXPECT_TRUE(Shown(pPopup, UI_TombArea_Select_Popup::kTombStartButton));
  // Both screens are about to be destroyed, so handles are kept to ask about them without touching
  // the raw pointers.
  const engine::Handle<GameObject> hPopup(pPopup->GetGameObject());
  const engine::Handle<GameObject> hStorage(pStorage->GetGameObject());
  ASSERT_TRUE(Click(pPopup, UI_TombArea_Select_Popup::kTombStartButton));
  Frames(1);
  // No live character stands behind the record here, so the server refuses: whatever the answer,
  // the popup and the storage close.
  EXPECT_TRUE(m_pStore->GetManager<TombInstanceManager>()->GetInstanceData(3)->TARGET_PILLAGER().empty());
  EXPECT_FALSE(engine::IsAlive(hPopup.Get()));
  EXPECT_FALSE(engine::IsAlive(hStorage.Get()));
}

TEST_F(TombStorageTest, TheSingleSaleShowsOnePayoutAndClosesBothPopupsOnlyOnSuccess) {
  Add(1, "T_LONG");  // bones and pet bones: bones shown
  Add(2, "T_PET");
  Add(3, "T_TINY");  // 1 x 0.4 rounds to 0
  // One row gives a tomb, the icon its sale must show and the count text with its leading "x".
  struct stCase {
    int64_t m_lID;
    const char* m_szIcon;
    std::string m_strCount;
  };
  // Tomb 1 shows 4 x 1.5 = 6 bones and leaves out its 3 pet bones; tomb 2 has no bones and shows 3
  // x 2 = 6 under the feed icon; tomb 3 keeps the bone icon although its count is 0.
  for (const stCase& test :
       {stCase{1, "icon_bone", "x" + VornaGlobal::ConvertVornaNumber(6, 0)},
        stCase{2, "icon_feed", "x" + VornaGlobal::ConvertVornaNumber(6, 0)}, stCase{3, "icon_bone", "x0"}}) {
    // The popup is made alone here, without a storage or a tomb's popup behind it. The callback
    // writes to a local of the lambda, so it has to run before the lambda returns.
    auto* pSale = [&] {
      UI_TombArea_Sell_Main* pMade = nullptr;
      m_pUI->MakeUI(
          eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Tomb_Sale_Popup,
          [&](eUIType, eUIType, GameObject* p) { pMade = p->GetComponent<UI_TombArea_Sell_Main>(); }, false);
      Frames(1);
      return pMade;
    }();
    ASSERT_NE(pSale, nullptr);
    // Made by hand, the popup has no tomb yet. It must get one before Refresh(), which fills in
    // the icon, count and title checked below.
    pSale->TOMB_INSTANCE_DATA(SelfManager<TombInstanceManager>()->GetInstanceData(test.m_lID));
    pSale->Refresh();
    EXPECT_EQ(Text(pSale, UI_TombArea_Sell_Main::kRewardCountLabel), test.m_strCount) << test.m_lID;
    EXPECT_EQ(Text(pSale, UI_TombArea_Sell_Main::kTitleLabel), "Sell Tomb");
    const auto* pIcon = ui::FindWidget<ui::Image>(*pSale->GetGameObject(), UI_TombArea_Sell_Main::kRewardIcon);
    ASSERT_TRUE(pIcon && pIcon->GetSprite());
    EXPECT_EQ(pIcon->GetSprite()->m_strName, test.m_szIcon) << test.m_lID;
    // Each round ends by destroying its popup, so the next tomb gets a new one with nothing left
    // from the last.
    m_pUI->DestroyUI(pSale->GetGameObject());
    Frames(1);
  }

  // Through the tomb's popup: a failed sale leaves both, a sold tomb closes both.
  UI_TombArea_Main* pStorage = OpenStorage(nullptr);
  ASSERT_NE(pStorage, nullptr);
  // Tab 1 lists only group 1, so cell 0 is tomb 1; tombs 2 and 3 belong to groups 2 and 3.
  ASSERT_TRUE(ui::EventSystem::Click(*Cells(pStorage)[0]->GetGameObject()));
  Frames(1);
  auto* pPopup = Made<UI_TombArea_Select_Popup>(eUIType::Pf_Ui_TombArea_Select_Popup);
  ASSERT_NE(pPopup, nullptr);
  ASSERT_TRUE(Click(pPopup, UI_TombArea_Select_Popup::kDeleteButton));
  Frames(1);
  auto* pSale = Made<UI_TombArea_Sell_Main>(eUIType::Pf_Ui_Tomb_Sale_Popup);
  ASSERT_NE(pSale, nullptr);
  const engine::Handle<GameObject> hSale(pSale->GetGameObject());
  const engine::Handle<GameObject> hPopup(pPopup->GetGameObject());
  // The server no longer holds the tomb: refused.
  TombInstanceManager* pServer = m_pStore->GetManager<TombInstanceManager>();
  // Only the server loses the tomb. The client still has its copy, so the popup can send the sale
  // and it is the server that turns it down.
  pServer->RemoveInstanceData(1);
  pSale->OnClickSell();
  Frames(1);
  EXPECT_TRUE(engine::IsAlive(hSale.Get())) << "refused: both stay";
  EXPECT_TRUE(engine::IsAlive(hPopup.Get()));
  // The tomb returns to the server alone, as the client never lost it. The popup that was refused
  // can then be used again for the sale that succeeds.
  Add(1, "T_LONG", "", {pServer});
  pSale->OnClickSell();
  Frames(1);
  EXPECT_FALSE(engine::IsAlive(hSale.Get()));
  EXPECT_FALSE(engine::IsAlive(hPopup.Get()));
  // A single sale closes its own popup and the tomb's popup, but the storage under them stays open
  // and drops the sold tomb, the only one in tab 1.
  EXPECT_TRUE(engine::IsAlive(pStorage->GetGameObject()));
  EXPECT_TRUE(Cells(pStorage).empty()) << "the sold tomb left the list";
}

}  // namespace
