/*
 * Drives the reward popups, a single reward cell and an event line against small tables and
 * made-up asset bundles. Entry and Results build a result list, which a popup takes through
 * ARR_REWARD_ITEM or as an argument when it is opened; RunAnimation then sorts it, and cells are
 * placed as game time passes. Time moves only when the world is ticked, so a test steps a measured
 * time or runs to COMPLETE, then reads lists, pages, labels and layout children. The list has to
 * be set before RunAnimation, which without one starts no reveal.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/UIManager.h"
#include "data/DataFixture.h"
#include "data/ItemTemplateManager.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Selectable.h"
#include "screens/RewardScreens.h"
#include "screens/UI_Chest_ResultPopup.h"
#include "screens/UI_EventMessage.h"
#include "screens/UI_Reward_Wealth_GridItem.h"

namespace {

using engine::GameObject;
using ObjectHandle = engine::Handle<GameObject>;

// RANK chooses the weapon cell template: 2 for SWORD, 0 for BOW, while RELIC's 9 has none.
// icon_missing and icon_relic must stay out of the icon bundle in SetUp.
constexpr const char* kRewardPopupItems = R"({"ITEMS": {
  "GOLD": {"TYPE": 1001, "ICON": "icon_gold"},
  "POTION": {"TYPE": 1100, "ICON": "icon_potion"},
  "BLANK_ICON": {"TYPE": 1100, "ICON": "icon_missing"},
  "SWORD": {"TYPE": 2200, "RANK": 2, "ICON": "icon_sword"},
  "BOW": {"TYPE": 2220, "RANK": 0, "ICON": "icon_bow"},
  "RELIC": {"TYPE": 2210, "RANK": 9, "ICON": "icon_relic"}}})";

// Joins plain text without escaping, so a key must hold no quote or backslash.
std::string Entry(int nType, const std::string& strKey, int nCount) {
  return R"({"TYPE":)" + std::to_string(nType) + R"(,"TEMPLATE":")" + strKey + R"(","COUNT":)" +
         std::to_string(nCount) + "}";
}

json::NodePtr Results(const std::vector<std::string>& listEntry) {
  std::string strText = "[";
  // A length above 1 means something already follows the opening bracket, so a comma goes before
  // each entry but the first. An empty list parses as an empty array.
  for (const std::string& str : listEntry) strText += (strText.size() > 1 ? "," : "") + str;
  return json::Parse(strText + "]").m_Node;
}

std::vector<std::string> Repeat(const std::string& strEntry, int nCount) { return std::vector(nCount, strEntry); }

class RewardPopupTest : public DataFixture {
 protected:
  // Screens are registered and tables and bundles filled before the UI manager is first fetched;
  // the last step gives it three frames of 0.1 s before a test begins.
  void SetUp() override {
    DataFixture::SetUp();
    RegisterRewardScreens();
    UI_EventMessage_Main::RegisterTemplate();
    // The daily pass has a list of icons where the other templates have one, so a single pass
    // result turns into three cells.
    LoadTables({{VornaString::ITEM_TEMPLATE, kRewardPopupItems},
                {VornaString::TOMB_TEMPLATE, R"({"S": {"TOMB_1": {"ICON": "icon_tomb"}}})"},
                {VornaString::DAILY_PASS_TEMPLATE,
                 R"({"S": {"PASS_1": {"ICON": ["icon_pass_a", "icon_pass_b", "icon_pass_c"]}}})"},
                {VornaString::STRING_TABLE, R"([{"KEY":"STRING_EVENT_MESSAGE_ITEM_GET","ENGLISH":"obtained"}])"}});

    std::vector<assets::stAssetEntry> listUI{{"ui", assets::eAssetType::Text},
                                             {UI_Reward_Wealth_GridItem::kTemplateName, assets::eAssetType::Template},
                                             {UI_EventMessage_GridItem::kTemplateName, assets::eAssetType::Template}};
    for (int nRank = 1; nRank <= stRewardPopupParts::kWeaponRankCount; ++nRank) {
      listUI.push_back({stRewardPopupParts::kWeaponCellTemplate + std::to_string(nRank), assets::eAssetType::Template});
    }
    // Takes the enum values from 1 up and skips those without a name, so a newly added screen gets
    // its template here by itself.
    for (int n = 1; n < static_cast<int>(eUIType::eUIType_COUNT); ++n) {
      const std::string_view strName = ToString(static_cast<eUIType>(n));
      if (!strName.empty()) listUI.push_back({std::string(strName), assets::eAssetType::Template});
    }
    std::vector<assets::stAssetEntry> listIcon{{"icon", assets::eAssetType::Text}};
    for (const char* szIcon : {"icon_gold", "icon_potion", "icon_sword", "icon_bow", "icon_tomb", "icon_pass_a",
                               "icon_pass_b", "icon_pass_c"}) {
      listIcon.push_back({szIcon, assets::eAssetType::Sprite});
    }
    assets::AssetBundleManager::SetManifest({"ui", "icon"});
    assets::AssetBundleManager::AddBundle("ui", listUI);
    assets::AssetBundleManager::AddBundle("icon", listIcon);
    m_pUI = UIManager::Instance();
    StringTableManager::Instance();
    Step(0.3);
  }

  // Runs whole frames until the time is covered, so Step(0.15) is two frames of 0.1 s. The 1e-9
  // absorbs rounding: ten additions of 0.1 give 0.9999999999999999, which would otherwise add an
  // eleventh frame to one second.
  void Step(double dSeconds, double dFrame = 0.1) {
    for (double d = 0; d < dSeconds - 1e-9; d += dFrame) world.Tick(dFrame);
  }

  template <class T>
  T* Make(eUIType uiType) {
    GameObject* pMade = nullptr;
    m_pUI->MakeUI(
        eUIType::Pf_Ui_Priority_2, uiType, [&](eUIType, eUIType, GameObject* pObject) { pMade = pObject; }, false);
    // Null if the callback has not run by the time MakeUI returns, or if the object has no T.
    return pMade ? pMade->GetComponent<T>() : nullptr;
  }

  template <class T>
  bool StepUntilComplete(T& popup, double dMaxSeconds = 10) {
    // The cap is in game time, so a reveal that never ends fails the test instead of hanging it.
    for (double d = 0; d < dMaxSeconds && !popup.COMPLETE(); d += 0.1) world.Tick(0.1);
    return popup.COMPLETE();
  }

  static std::string Text(GameObject& root, const char* szPath) {
    ui::Label* pLabel = ui::FindWidget<ui::Label>(root, szPath);
    return pLabel ? pLabel->Text() : "<none>";
  }
  static bool Shown(GameObject& root, const char* szPath) {
    GameObject* pObject = ui::FindInChildren(root, szPath);
    return pObject && pObject->ActiveSelf();
  }
  // Calls the button directly and not through the event system, so even a hidden arrow can be
  // pressed. A failed ASSERT leaves only this helper, and the test goes on.
  static void Click(GameObject& root, const char* szPath) {
    ui::Button* pButton = ui::FindWidget<ui::Button>(root, szPath);
    ASSERT_NE(pButton, nullptr) << szPath;
    pButton->Click();
  }
  // Live cells under a layout, in order.
  static std::vector<GameObject*> Cells(GameObject& root, const char* szLayout) {
    std::vector<GameObject*> listCell;
    GameObject* pLayout = ui::FindInChildren(root, szLayout);
    if (!pLayout) return listCell;
    for (engine::Transform* pChild : pLayout->GetTransform()->Children()) {
      // Destroyed objects can still hang under the layout until the frame ends, hence the filter.
      // Inactive cells are counted, and a missing layout looks the same as an empty one.
      if (!pChild->GetGameObject()->IsDestroying()) listCell.push_back(pChild->GetGameObject());
    }
    return listCell;
  }
  static std::vector<std::string> CountLabels(const std::vector<GameObject*>& listCell) {
    std::vector<std::string> listText;
    for (GameObject* pCell : listCell) listText.push_back(Text(*pCell, UI_Reward_Wealth_GridItem::kCountLabel));
    return listText;
  }
  static std::vector<std::string> IconNames(const std::vector<GameObject*>& listCell) {
    std::vector<std::string> listName;
    for (GameObject* pCell : listCell) {
      auto* pIcon = ui::FindWidget<ui::Image>(*pCell, UI_Reward_Wealth_GridItem::kIconImage);
      // A cell without an image or sprite adds an empty name, so names and cells stay in step.
      listName.push_back(pIcon && pIcon->GetSprite() ? pIcon->GetSprite()->m_strName : "");
    }
    return listName;
  }

  UIManager* m_pUI = nullptr;
};

// ---- Cells ----

TEST_F(RewardPopupTest, AWealthCellShowsItsIconWhenFoundAndTheCountOrRange) {
  engine::Prefab* pPrefab = m_pUI->GetUIPrefab(UI_Reward_Wealth_GridItem::kTemplateName);
  ASSERT_NE(pPrefab, nullptr);
  auto* pCell = engine::Instantiate(*pPrefab)->GetComponent<UI_Reward_Wealth_GridItem>();
  const BaseItemTemplate* pPotion = ItemTemplateManager::Instance()->GetItemTemplate("POTION");
  ui::Image* pIcon = pCell->m_ItemIcon.Get();
  ui::Label* pLabel = pCell->m_ItemCountLabel.Get();

  pCell->Refresh("icon_gold", 1500);
  EXPECT_EQ(pLabel->Text(), "x" + VornaGlobal::ConvertVornaNumber(1500, 0));
  EXPECT_EQ(pIcon->GetSprite()->m_strName, "icon_gold");
  EXPECT_TRUE(pIcon->GetGameObject()->ActiveSelf());

  // An icon name that no bundle has hides the image but still updates the count.
  pCell->Refresh("icon_missing", 7);
  EXPECT_EQ(pLabel->Text(), "x7");
  EXPECT_FALSE(pIcon->GetGameObject()->ActiveSelf());

  pCell->Refresh(pPotion, 10, 20);
  EXPECT_EQ(pLabel->Text(), "x10~20");
  EXPECT_EQ(pIcon->GetSprite()->m_strName, "icon_potion");
  EXPECT_TRUE(pIcon->GetGameObject()->ActiveSelf());

  // The casts name the template overload; given null, neither the count form nor the range form
  // may touch the label.
  pCell->Refresh(static_cast<const BaseItemTemplate*>(nullptr), 99);
  pCell->Refresh(static_cast<const BaseItemTemplate*>(nullptr), 1, 2);
  EXPECT_EQ(pLabel->Text(), "x10~20") << "a missing template leaves the cell as it was";
}

TEST_F(RewardPopupTest, AnItemEventLineShowsTheBigNumberCountAndTheObtainedText) {
  m_pUI->MakePreLoadUI(eUIType::Pf_Ui_Priority_3, eUIType::Pf_Ui_EventMessage, nullptr, false);
  UI_EventMessage_Main::AddEventMessage(ItemTemplateManager::Instance()->GetItemTemplate("POTION"), 1234567);
  stUIStatus status;
  ASSERT_TRUE(m_pUI->GetLoadUI(eUIType::Pf_Ui_EventMessage, status));
  auto* pLine = status.UI_OBJECT->GetComponentInChildren<UI_EventMessage_GridItem>();
  ASSERT_NE(pLine, nullptr);
  EXPECT_EQ(pLine->m_ItemMessageLabel->Text(), "x" + VornaGlobal::ConvertVornaNumber(1234567, 0) + " obtained");
  EXPECT_EQ(pLine->m_ItemIconImage->GetSprite()->m_strName, "icon_potion");
}

// ---- Sorting ----

TEST_F(RewardPopupTest, ResultsAreSortedIntoPanelsAndEachShowsItsIcons) {
  const json::NodePtr arrResults =
      Results({Entry(1, "SWORD", 1), Entry(3, "", 500), Entry(2, "TOMB_1", 1), Entry(4, "PASS_1", 2),
               Entry(5, "HERO", 1), Entry(1, "POTION", 3), Entry(1, "NO_SUCH_ITEM", 1), "7", Entry(6, "POTION", 4),
               Entry(2, "NO_SUCH_TOMB", 1), Entry(4, "NO_SUCH_PASS", 1)});
  using Kinds = std::vector<eItemPackageType>;
  const auto KindsOf = [](const std::vector<stItemPackageInstance>& list) {
    Kinds listKind;
    for (const auto& result : list) listKind.push_back(result.ITEM_PACKAGE_TYPE);
    return listKind;
  };
  // The order of arrival is kept. SWORD goes to the weapon list; HERO, the unknown item and the
  // bare 7 are dropped; the unknown tomb and pass stay in the list, though they show no icon.
  const Kinds listWealthKinds{eItemPackageType::E_ITEM_PACKAGE_GOLD,        eItemPackageType::E_ITEM_PACKAGE_TOMB,
                              eItemPackageType::E_ITEM_PACKAGE_DAILY_PASS,  eItemPackageType::E_ITEM_PACKAGE_ITEM,
                              eItemPackageType::E_ITEM_PACKAGE_SECRET_SHOP, eItemPackageType::E_ITEM_PACKAGE_TOMB,
                              eItemPackageType::E_ITEM_PACKAGE_DAILY_PASS};
  // Every result with a template shows its icons with its own count; a kind without icons shows nothing.
  const std::vector<std::string> listIcons{"icon_gold",   "icon_tomb",   "icon_pass_a",
                                           "icon_pass_b", "icon_pass_c", "icon_potion"};
  // One count for each icon above: the pass's 2 stands on each of its three cells, and the POTION
  // of kind 6 gives no cell, so its 4 is absent.
  const std::vector<std::string> listCounts{"x500", "x1", "x2", "x2", "x2", "x3"};

  auto* pChest = Make<UI_Chest_ResultPopup>(eUIType::Pf_Ui_Reward_ResultPopup);
  ASSERT_NE(pChest, nullptr);
  pChest->ARR_REWARD_ITEM(arrResults);
  pChest->RunAnimation();
  // The lists are full as soon as RunAnimation returns, before a single frame; cells come with the
  // ticks below.
  ASSERT_EQ(pChest->LIST_WEAPON().size(), 1u);
  EXPECT_EQ(pChest->LIST_WEAPON()[0].DATA_KEY(), "SWORD");
  EXPECT_EQ(KindsOf(pChest->LIST_WEALTH()), listWealthKinds);
  ASSERT_TRUE(StepUntilComplete(*pChest));
  GameObject& chest = *pChest->GetGameObject();
  EXPECT_EQ(IconNames(Cells(chest, stRewardPopupParts::kWealthLayout)), listIcons);
  EXPECT_EQ(CountLabels(Cells(chest, stRewardPopupParts::kWealthLayout)), listCounts);
  EXPECT_EQ(Cells(chest, stRewardPopupParts::kWeaponLayout).size(), 1u);
  EXPECT_TRUE(Shown(chest, stRewardPopupParts::kWeaponPanel));
  EXPECT_FALSE(LoggedContaining("ITEM NOT FOUND: NO_SUCH_ITEM")) << "an unknown key never reaches a panel";

  // The same results through the item popup: SWORD is left out rather than turned into a wealth
  // cell.
  auto* pItem = Make<UI_Chest_Item_ResultPopup>(eUIType::Pf_Ui_Reward_Big_ItemPopup);
  ASSERT_NE(pItem, nullptr);
  pItem->ARR_REWARD_ITEM(arrResults);
  pItem->RunAnimation();
  EXPECT_EQ(KindsOf(pItem->LIST_WEALTH()), listWealthKinds) << "no weapons and no characters";
  ASSERT_TRUE(StepUntilComplete(*pItem));
  EXPECT_EQ(IconNames(Cells(*pItem->GetGameObject(), stRewardPopupParts::kWealthLayout)), listIcons);
}

TEST_F(RewardPopupTest, PanelsWithoutResultsAreHiddenAndNoListStartsNothing) {
  auto* pChest = Make<UI_Chest_ResultPopup>(eUIType::Pf_Ui_Reward_ResultPopup);
  ASSERT_NE(pChest, nullptr);
  GameObject& chest = *pChest->GetGameObject();
  pChest->RunAnimation();
  Step(0.5);
  EXPECT_FALSE(pChest->COMPLETE()) << "no result list: no reveal";

  // HERO belongs to neither panel, so there is an entry but nothing to place, and the reveal must
  // still end, on page 1 of 1.
  pChest->ARR_REWARD_ITEM(Results({Entry(5, "HERO", 1)}));
  pChest->RunAnimation();
  ASSERT_TRUE(StepUntilComplete(*pChest));
  EXPECT_FALSE(Shown(chest, stRewardPopupParts::kWeaponPanel));
  EXPECT_FALSE(Shown(chest, stRewardPopupParts::kWealthPanel));
  EXPECT_EQ(Text(chest, stRewardPopupParts::kPageCountLabel), "1 / 1");
}

// ---- Paging, skip and exit ----

TEST_F(RewardPopupTest, ThirtyItemsFillPagesOf27And3AndExitWaitsForTheEnd) {
  // Here the results travel as the opening argument, and the test calls neither ARR_REWARD_ITEM
  // nor RunAnimation. Make below then fetches this popup instead of building a second one.
  m_pUI->AddMakeUI(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Reward_Big_ItemPopup,
                   {Results(Repeat(Entry(1, "POTION", 2), 30))});
  Step(0.2);
  auto* pPopup = Make<UI_Chest_Item_ResultPopup>(eUIType::Pf_Ui_Reward_Big_ItemPopup);
  ASSERT_NE(pPopup, nullptr);
  GameObject& popup = *pPopup->GetGameObject();
  m_pUI->AddStackPopupUI(&popup);
  // A handle turns false once its object is destroyed, where the raw pointer would dangle; the
  // last check needs it.
  const ObjectHandle hPopup = &popup;
  EXPECT_EQ(Text(popup, stRewardPopupParts::kPageCountLabel), "1 / 1");
  EXPECT_FALSE(Shown(popup, stRewardPopupParts::kLeftButton));
  EXPECT_FALSE(Shown(popup, stRewardPopupParts::kRightButton));

  size_t nPlaced = 0;
  for (int nFrame = 0; nFrame < 200 && !pPopup->COMPLETE(); ++nFrame) {
    world.Tick(0.1);
    size_t nNow = 0;
    for (const auto& [nPage, listCell] : pPopup->WEALTH_PAGES()) nNow += listCell.size();
    // Page and exit are checked only on frames that placed something new.
    if (nNow == nPlaced) continue;
    nPlaced = nNow;
    // The 27th cell still belongs to page 1; the 28th opens page 2 and the view follows it.
    EXPECT_EQ(pPopup->CURRENT_PAGE(), nPlaced <= 27 ? 1 : 2) << nPlaced;
    Click(popup, stRewardPopupParts::kExitButton);
    EXPECT_EQ(m_pUI->GetStackPopupCount(), 1) << "exit is ignored while revealing";
  }
  ASSERT_TRUE(pPopup->COMPLETE());
  ASSERT_EQ(pPopup->WEALTH_PAGES().size(), 2u);
  EXPECT_EQ(pPopup->WEALTH_PAGES().at(1).size(), 27u);
  EXPECT_EQ(pPopup->WEALTH_PAGES().at(2).size(), 3u);
  // Cells counts inactive children too, so 3 means that page 1's cells no longer hang under the
  // layout, though WEALTH_PAGES still holds all 27.
  EXPECT_EQ(Cells(popup, stRewardPopupParts::kWealthLayout).size(), 3u);
  EXPECT_EQ(Text(popup, stRewardPopupParts::kPageCountLabel), "2 / 2");
  EXPECT_TRUE(Shown(popup, stRewardPopupParts::kLeftButton));
  EXPECT_FALSE(Shown(popup, stRewardPopupParts::kRightButton));

  Click(popup, stRewardPopupParts::kRightButton);  // hidden arrow, no page 3: nothing
  EXPECT_EQ(pPopup->CURRENT_PAGE(), 2);
  Click(popup, stRewardPopupParts::kLeftButton);
  EXPECT_EQ(Text(popup, stRewardPopupParts::kPageCountLabel), "1 / 2");
  const std::vector<GameObject*> listPage1 = Cells(popup, stRewardPopupParts::kWealthLayout);
  ASSERT_EQ(listPage1.size(), 27u);
  for (GameObject* pCell : listPage1) EXPECT_TRUE(pCell->ActiveSelf());
  EXPECT_FALSE(Shown(popup, stRewardPopupParts::kLeftButton));
  EXPECT_TRUE(Shown(popup, stRewardPopupParts::kRightButton));

  Click(popup, stRewardPopupParts::kExitButton);
  EXPECT_EQ(m_pUI->GetStackPopupCount(), 0);
  // The popup leaves the stack at once, but its object needs a frame to go.
  world.Tick(0.1);
  EXPECT_FALSE(hPopup);
}

TEST_F(RewardPopupTest, WeaponsArePagedByFourteen) {
  // weapons, pages, last page's size, label
  for (const auto& [nWeapons, nPages, nLast, szLabel] :
       {std::tuple{15, 2u, 1u, "2 / 2"}, std::tuple{14, 1u, 14u, "1 / 1"}}) {
    SCOPED_TRACE(nWeapons);
    // Without this the second round would get the first round's popup back, with its pages filled.
    m_pUI->DestroyUI(eUIType::Pf_Ui_Reward_ResultPopup);
    auto* pPopup = Make<UI_Chest_ResultPopup>(eUIType::Pf_Ui_Reward_ResultPopup);
    ASSERT_NE(pPopup, nullptr);
    GameObject& popup = *pPopup->GetGameObject();
    m_pUI->AddStackPopupUI(&popup);
    pPopup->ARR_REWARD_ITEM(Results(Repeat(Entry(1, "SWORD", 1), nWeapons)));
    pPopup->RunAnimation();
    Click(popup, stRewardPopupParts::kExitButton);
    EXPECT_EQ(m_pUI->GetStackPopupCount(), 1) << "exit is ignored while revealing";
    ASSERT_TRUE(StepUntilComplete(*pPopup));
    ASSERT_EQ(pPopup->WEAPON_PAGES().size(), nPages);
    EXPECT_EQ(pPopup->WEAPON_PAGES().at(1).size(), 14u);
    // Pages are ordered by number, so the last entry is the last page: 15 weapons leave 1 on page
    // 2, while 14 fill page 1 exactly and must not open an empty second page.
    EXPECT_EQ(pPopup->WEAPON_PAGES().rbegin()->second.size(), nLast);
    EXPECT_EQ(Cells(popup, stRewardPopupParts::kWeaponLayout).size(), nLast);
    EXPECT_EQ(Text(popup, stRewardPopupParts::kPageCountLabel), szLabel);
    EXPECT_EQ(Shown(popup, stRewardPopupParts::kLeftButton), nPages == 2);
    EXPECT_FALSE(Shown(popup, stRewardPopupParts::kRightButton));
    Click(popup, stRewardPopupParts::kExitButton);
    EXPECT_EQ(m_pUI->GetStackPopupCount(), 0);
  }
}

TEST_F(RewardPopupTest, SkipSpeedsUpWeaponsButNotTheChestsWealthCells) {
  auto* pPopup = Make<UI_Chest_ResultPopup>(eUIType::Pf_Ui_Reward_ResultPopup);
  ASSERT_NE(pPopup, nullptr);
  GameObject& popup = *pPopup->GetGameObject();
  std::vector<std::string> listEntry = Repeat(Entry(1, "SWORD", 1), 15);
  for (int n = 0; n < 3; ++n) listEntry.push_back(Entry(3, "", 10));
  pPopup->ARR_REWARD_ITEM(Results(listEntry));
  // Pressed before the reveal starts, so RunAnimation has to respect a skip that was already asked
  // for.
  Click(popup, stRewardPopupParts::kSkipButton);
  EXPECT_FALSE(Shown(popup, stRewardPopupParts::kSkipButton));
  pPopup->RunAnimation();

  // 25 frames of 0.01 s are enough for 15 weapons at one a frame. Wealth cells come at about 0 and
  // 0.2 s, so 2 of 3 are there at 0.25 s.
  Step(0.25, 0.01);
  size_t nWeapons = 0;
  for (const auto& [nPage, listCell] : pPopup->WEAPON_PAGES()) nWeapons += listCell.size();
  EXPECT_EQ(nWeapons, 15u) << "one weapon a frame once skipped";
  EXPECT_EQ(pPopup->WEALTH_CELLS().size(), 2u) << "wealth cells keep 0.2 s of game time each";
  EXPECT_FALSE(pPopup->COMPLETE());
  Step(0.5, 0.01);
  EXPECT_TRUE(pPopup->COMPLETE());
  EXPECT_EQ(pPopup->WEALTH_CELLS().size(), 3u);
}

TEST_F(RewardPopupTest, TheItemPopupOffersSkipAfterAMomentAndSkipRevealsTheRestAtOnce) {
  auto* pPopup = Make<UI_Chest_Item_ResultPopup>(eUIType::Pf_Ui_Reward_Big_ItemPopup);
  ASSERT_NE(pPopup, nullptr);
  GameObject& popup = *pPopup->GetGameObject();
  pPopup->ARR_REWARD_ITEM(Results(Repeat(Entry(1, "POTION", 1), 20)));
  pPopup->RunAnimation();
  EXPECT_FALSE(Shown(popup, stRewardPopupParts::kSkipButton));
  Step(0.4);
  EXPECT_TRUE(Shown(popup, stRewardPopupParts::kSkipButton));
  const size_t nBefore = Cells(popup, stRewardPopupParts::kWealthLayout).size();
  // Fewer than 6 in 0.4 s shows the normal pace, at which the 15 or more still to come could not
  // appear in the 0.5 s given after the skip.
  EXPECT_LT(nBefore, 6u);

  Click(popup, stRewardPopupParts::kSkipButton);
  EXPECT_FALSE(Shown(popup, stRewardPopupParts::kSkipButton));
  Step(0.5, 0.01);
  EXPECT_TRUE(pPopup->COMPLETE());
  EXPECT_EQ(Cells(popup, stRewardPopupParts::kWealthLayout).size(), 20u);
}

// ---- Weapon cells and lifecycle ----

TEST_F(RewardPopupTest, WeaponCellsComeFromTheirRanksTemplateAndAreBoundWithTheCount) {
  using Bound = std::vector<std::tuple<std::string, std::string, double>>;
  // The growth screens' weapon cell, which records what it was bound to.
  struct stBinder : IRewardWeaponCellBinder {
    // The binder itself is handed to the registry, so it writes to a list that the test owns and
    // can still read.
    explicit stBinder(Bound& list) : m_list(list) {}
    void BindWeaponCell(GameObject& cell, const BaseItemTemplate& weapon, double dAddCount) override {
      m_list.emplace_back(cell.Name(), weapon.KEY(), dAddCount);
    }
    Bound& m_list;
  };
  Bound listBound;
  RegisteredInterface<IRewardWeaponCellBinder>::Register(std::make_unique<stBinder>(listBound));
  auto* pPopup = Make<UI_Chest_ResultPopup>(eUIType::Pf_Ui_Reward_ResultPopup);
  ASSERT_NE(pPopup, nullptr);
  pPopup->ARR_REWARD_ITEM(Results({Entry(1, "SWORD", 3), Entry(1, "RELIC", 1), Entry(1, "BOW", 5)}));
  pPopup->RunAnimation();
  ASSERT_TRUE(StepUntilComplete(*pPopup));
  const std::string strCell = stRewardPopupParts::kWeaponCellTemplate;
  // SWORD's rank 2 picks template 2 and BOW's rank 0 is raised to 1; the names end as Instantiate
  // names a copy. RELIC, sent between the two, is absent, yet the reveal reached its end.
  EXPECT_EQ(listBound, (Bound{{strCell + "2(Clone)", "SWORD", 3}, {strCell + "1(Clone)", "BOW", 5}}))
      << "rank 0 uses the first template";
  EXPECT_TRUE(LoggedContaining("WEAPON CELL NOT FOUND: RELIC")) << "a rank without a template is left out";
}

TEST_F(RewardPopupTest, TheItemPopupDropsItsCellsWhenHiddenAndRevealsAgainWhenShown) {
  auto* pPopup = Make<UI_Chest_Item_ResultPopup>(eUIType::Pf_Ui_Reward_Big_ItemPopup);
  ASSERT_NE(pPopup, nullptr);
  GameObject& popup = *pPopup->GetGameObject();
  pPopup->ARR_REWARD_ITEM(Results(Repeat(Entry(1, "POTION", 1), 5)));
  pPopup->RunAnimation();
  // Two frames, so that some cells are placed when the popup is hidden.
  Step(0.2);
  ASSERT_FALSE(pPopup->WEALTH_PAGES().empty());

  popup.SetActive(false);
  EXPECT_TRUE(pPopup->WEALTH_PAGES().empty());
  EXPECT_TRUE(pPopup->LIST_WEALTH().empty());
  // The page list empties as the popup is hidden; the cell objects need a frame to go.
  world.Tick(0.1);
  EXPECT_TRUE(Cells(popup, stRewardPopupParts::kWealthLayout).empty());

  // No RunAnimation here: showing the popup starts the reveal again from the results it kept.
  popup.SetActive(true);
  ASSERT_TRUE(StepUntilComplete(*pPopup));
  EXPECT_EQ(Cells(popup, stRewardPopupParts::kWealthLayout).size(), 5u);
}

TEST_F(RewardPopupTest, AChestRevealCutShortLeavesNoCellsBehindWhenItStartsAgain) {
  auto* pPopup = Make<UI_Chest_ResultPopup>(eUIType::Pf_Ui_Reward_ResultPopup);
  ASSERT_NE(pPopup, nullptr);
  GameObject& popup = *pPopup->GetGameObject();
  pPopup->ARR_REWARD_ITEM(
      Results({Entry(1, "SWORD", 1), Entry(1, "SWORD", 1), Entry(1, "SWORD", 1), Entry(3, "", 10), Entry(3, "", 10)}));
  pPopup->RunAnimation();
  // Runs as two frames of 0.1 s, enough for both panels to have a first cell.
  Step(0.15);
  ASSERT_FALSE(pPopup->WEAPON_PAGES().empty());
  ASSERT_FALSE(pPopup->WEALTH_CELLS().empty());

  // Off and on with no frame between, so cells due to be destroyed may still be there when the new
  // reveal begins.
  popup.SetActive(false);
  popup.SetActive(true);
  ASSERT_TRUE(StepUntilComplete(*pPopup));
  ASSERT_EQ(pPopup->WEAPON_PAGES().size(), 1u);
  // Exactly the three swords sent, and two gold entries below: leftovers of the first run would
  // raise these counts, in the page lists or under the layouts.
  EXPECT_EQ(pPopup->WEAPON_PAGES().at(1).size(), 3u);
  EXPECT_EQ(Cells(popup, stRewardPopupParts::kWeaponLayout).size(), 3u);
  EXPECT_EQ(pPopup->WEALTH_CELLS().size(), 2u);
  EXPECT_EQ(Cells(popup, stRewardPopupParts::kWealthLayout).size(), 2u);
}

}  // namespace
