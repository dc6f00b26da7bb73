// The hero growth screen's soul stone tab on its own: the cells of a hero's soul table, the detail
// panel's next step and the rank-up popup, each against the player's item records.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/BattleRegistration.h"
#include "battle/CharacterManager.h"
#include "core/VornaGlobal.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/UIManager.h"
#include "core/ui/eUIType.h"
#include "data/CharacterInstanceData.h"
#include "data/CharacterInstanceManager.h"
#include "data/DataFixture.h"
#include "data/InstanceComponent.h"
#include "data/ItemInstanceData.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/StatSheetTable.h"
#include "data/UpgradeCostManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "growth/GrowthRegistration.h"
#include "missions/MissionTemplateManager.h"
#include "platform/assets/Assets.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Selectable.h"
#include "screens/growth/GrowthScreenParts.h"
#include "screens/growth/UI_EquipmentCharacter.h"
#include "screens/growth/UI_EquipmentSoulStone.h"
#include "server/ClientNetworkManager.h"
#include "server/VirtualServerManager.h"

namespace {

using engine::GameObject;
using StoneCell = UI_Equipment_SoulStoneGridItem;
using StoneDetail = UI_Equipment_SoulStone_DetailHandler;
using StonePopup = UI_Equipment_Page_SoulStone_RankUp_Main;

// CHAR_RAUL has no entry in the soul table below, which is the case of a hero without soul stones.
constexpr const char* kSoulTabHeroes = R"({"HERO":{
  "CHAR_RACHEL":{"CHARACTER_TYPE":2,"NAME":"NAME_RACHEL",
            "COMPONENT":["CHARACTER_LEVEL#UC_LEVEL","CHARACTER_ENHANCE#UC_ENHANCE","CHARACTER_RANK#UC_RANK"]},
  "CHAR_RAUL":{"CHARACTER_TYPE":3,
          "COMPONENT":["CHARACTER_LEVEL#UC_LEVEL","CHARACTER_ENHANCE#UC_ENHANCE","CHARACTER_RANK#UC_RANK"]}}})";
// Seven rows for six cells: the third names no item, the fourth no known condition.
constexpr const char* kSoulTabTable = R"({"CHAR_RACHEL":[
  {"ITEM_TKEY":"SOUL_A","MISSION_CONDITION":"MC_LV10","CONSTANT_UPGRADE_COST":"CUC_LONG"},
  {"ITEM_TKEY":"SOUL_B","MISSION_CONDITION":"MC_LV30","CONSTANT_UPGRADE_COST":"CUC_LONG"},
  {"ITEM_TKEY":"SOUL_NONE","MISSION_CONDITION":"MC_LV10","CONSTANT_UPGRADE_COST":"CUC_LONG"},
  {"ITEM_TKEY":"SOUL_C","MISSION_CONDITION":"MC_UNKNOWN","CONSTANT_UPGRADE_COST":"CUC_LONG"},
  {"ITEM_TKEY":"SOUL_D","MISSION_CONDITION":"MC_LV10","CONSTANT_UPGRADE_COST":"CUC_SHORT"},
  {"ITEM_TKEY":"SOUL_E","MISSION_CONDITION":"MC_LV10","CONSTANT_UPGRADE_COST":"CUC_LONG"},
  {"ITEM_TKEY":"SOUL_F","MISSION_CONDITION":"MC_LV10","CONSTANT_UPGRADE_COST":"CUC_LONG"}]})";
// The fixture hero starts at level 10, so MC_LV10 is just met and MC_LV30 is not. MC_UNKNOWN is
// left out on purpose of the rows that use it.
constexpr const char* kSoulTabConditions = R"({"CONDITION":{
  "MC_LV10":{"TYPE":100,"CHAR_TKEY":"CHAR_RACHEL","LEVEL":10},
  "MC_LV30":{"TYPE":100,"CHAR_TKEY":"CHAR_RACHEL","LEVEL":30}}})";
// SOUL_NONE, named by the third soul row, is absent here, so that row resolves to no item
// template. The six real stones share one stat sheet, which makes their numbers comparable across
// cases.
constexpr const char* kSoulTabItems = R"({"S":{"GOLD":{"TYPE":1001,"ICON":"icon_gold"},
  "STONE":{"TYPE":1004,"ICON":"icon_stone"},"DUST":{"TYPE":1010,"ICON":"icon_dust"},"THIRD":{"TYPE":1008}},
  "SOUL_STONE":{
    "SOUL_A":{"TYPE":1701,"NAME":"NAME_SOUL_A","ICON":"icon_soul","SUB_SHEET":["SH_SOUL"]},
    "SOUL_B":{"TYPE":1701,"ICON":"icon_soul","SUB_SHEET":["SH_SOUL"]},
    "SOUL_C":{"TYPE":1701,"ICON":"icon_soul","SUB_SHEET":["SH_SOUL"]},
    "SOUL_D":{"TYPE":1701,"ICON":"icon_soul","SUB_SHEET":["SH_SOUL"]},
    "SOUL_E":{"TYPE":1701,"ICON":"icon_soul","SUB_SHEET":["SH_SOUL"]},
    "SOUL_F":{"TYPE":1701,"ICON":"icon_soul","SUB_SHEET":["SH_SOUL"]}}})";
// 2^level plus 1000 a rank.
constexpr const char* kSoulTabSheets =
    R"({"SH_SOUL":[{"STAT_NAME":"ATTACK","STAT":1,"L_STAT_PER":1,"S_STAT_PER":1000}]})";
// The panel's kind label comes from ITEM_TYPE_RACHEL_SOUL_STONE, which holds the hero's key
// without its CHAR_ prefix. ENHANCE_HIGHER serves the locked cell's text as well, after the level
// it asks for.
constexpr const char* kSoulTabStrings = R"([{"KEY":"NAME_SOUL_A","ENGLISH":"Rachel's stone"},
  {"KEY":"ITEM_TYPE_RACHEL_SOUL_STONE","ENGLISH":"Soul stone"},{"KEY":"ATTACK","ENGLISH":"Attack"},
  {"KEY":"RANK_HIGHER","ENGLISH":"rank first"},{"KEY":"ENHANCE_HIGHER","ENGLISH":"enhance first"},
  {"KEY":"ENHANCE","ENGLISH":"Enhance"},{"KEY":"NOT_ENOUGH_MATERIAL","ENGLISH":"Too few"}])";

// CUC_LONG: rank 0 enhance 1-10 (gold 10e, stones e, one THIRD), the rank-up row (10, rank 1) in
// dust, rank 1 enhance 11-20. CUC_SHORT: rank 0 enhance 1-3 only.
std::string SoulTabCosts() {
  // Writes one cost row. The first item's amount is a count and the other two are seeds, and each
  // row asks for one THIRD, which the tests never give the player.
  const auto Row = [](int nRank, int nEnhance, const char* szItem, int nCount, int nStones) {
    return R"({"RANK":)" + std::to_string(nRank) + R"(,"ENHANCE":)" + std::to_string(nEnhance) +
           R"(,"REQUIRE_ITEM_ID":")" + szItem + R"(","REQUIRE_ITEM_COUNT":)" + std::to_string(nCount) +
           R"(,"REQUIRE_ITEM_ID_2":"STONE","REQUIRE_ITEM_SEED_2":)" + std::to_string(nStones) +
           R"(,"REQUIRE_ITEM_ID_3":"THIRD","REQUIRE_ITEM_SEED_3":1})";
  };
  std::string strLong;
  for (int n = 1; n <= 10; ++n) strLong += Row(0, n, "GOLD", 10 * n, n) + ",";
  // Enhance 10 occurs twice in this table, once as the last step of rank 0 and once as the rank-up
  // itself. Only the rank tells them apart, so a lookup by enhance alone would confuse gold with
  // dust.
  strLong += Row(1, 10, "DUST", 5, 0);
  for (int n = 11; n <= 20; ++n) strLong += "," + Row(1, n, "GOLD", 10 * n, n);
  // With no rank 1 row, a stone on this table can neither go past enhance 3 nor rank up.
  std::string strShort = Row(0, 1, "GOLD", 10, 1) + "," + Row(0, 2, "GOLD", 20, 2) + "," + Row(0, 3, "GOLD", 30, 3);
  return R"({"CUC_LONG":[)" + strLong + R"(],"CUC_SHORT":[)" + strShort + "]}";
}

// Records the messages and leaves them unanswered, so records can be changed between a press and
// its Reply.
class SoulTabKeepingServer final : public VirtualServerManager {
 public:
  void ReceivedMessage(ePacketMessageType eType, const json::NodePtr& body) override {
    m_listSent.emplace_back(eType, body);
  }
  std::vector<std::pair<ePacketMessageType, json::NodePtr>> m_listSent;
};

// Holds the soul stone page, its detail panel and the rank-up popup over one CHAR_RACHEL. Stone
// and Own set the player's items, OpenDetail redraws the page and opens the panel, and Reply
// stands in for the server. None of the item helpers redraws anything by itself.
class SoulStoneTabTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    ui::Screen::SetSize(1080, 1920);
    RegisterGrowthInstanceTypes();
    RegisterBattleInstanceTypes();
    RegisterEquipmentSoulStoneTemplates();
    RegisterEquipmentCharacterTemplates();
    LoadTables({{"CHARACTER_TEMPLATE", kSoulTabHeroes},
                {"CHARACTER_SOUL_TABLE", kSoulTabTable},
                {"MISSION_CONDITION", kSoulTabConditions},
                {"ITEM_TEMPLATE", kSoulTabItems},
                {"STAT_SHEET", kSoulTabSheets},
                {"CONSTANT_UPGRADE_COST", SoulTabCosts()},
                {"STRING_TABLE", kSoulTabStrings}});
    // The plus sign turns each captureless lambda into a plain function pointer. Without it the
    // lambdas would have different types and the braced list could not be deduced.
    for (auto* pInit : {+[] { CharacterManager::Instance(); }, +[] { StatSheetTable::Instance(); },
                        +[] { UpgradeCostManager::Instance(); }, +[] { ItemTemplateManager::Instance(); },
                        +[] { StringTableManager::Instance(); }, +[] { MissionTemplateManager::Instance(); }}) {
      pInit();
    }
    std::vector<assets::stAssetEntry> listUI{{"ui", assets::eAssetType::Text},
                                             {growth_screen::kLevelUpEffect, assets::eAssetType::Template}};
    // Offers a template under the name of each named UI type, so the popup can be opened by its
    // type. The loop starts at 1 and skips types whose name is empty.
    for (int n = 1; n < static_cast<int>(eUIType::eUIType_COUNT); ++n) {
      const std::string_view strName = ToString(static_cast<eUIType>(n));
      if (!strName.empty()) listUI.push_back({std::string(strName), assets::eAssetType::Template});
    }
    assets::AssetBundleManager::SetManifest({"ui", "icon"});
    assets::AssetBundleManager::AddBundle("ui", listUI);
    assets::AssetBundleManager::AddBundle("icon", {{"icon", assets::eAssetType::Text},
                                                   {"icon_gold", assets::eAssetType::Sprite},
                                                   {"icon_stone", assets::eAssetType::Sprite},
                                                   {"icon_dust", assets::eAssetType::Sprite},
                                                   {"icon_soul", assets::eAssetType::Sprite}});
    m_pUI = UIManager::Instance();
    UserManager::Instance()->SELF_USER_ID(7);
    m_pNet = ClientNetworkManager::Instance();
    auto pServer = std::make_unique<SoulTabKeepingServer>();
    // Taken before the move below hands the server to the network manager.
    m_pServer = pServer.get();
    m_pNet->m_VirtualServerManager = std::move(pServer);
    m_pNet->NETWORK_MODE(eNetworkMode::VIRTUAL);
    Ticks(3);
    GameObject* pRoot = GameObject::Create("Root");
    m_pPage = UI_Equipment_Page_SoulStone::Build(*pRoot, "Page_SoulStone")->GetComponent<UI_Equipment_Page_SoulStone>();
    m_pHero = Self()->GetManager<CharacterInstanceManager>()->AddCharacter(
        CharacterInstanceManager::CreateInstanceData(CharacterManager::Instance()->GetTemplate("CHAR_RACHEL")));
    // Level 10 is the lowest that meets MC_LV10, so the first cell can be opened while the second,
    // at 30, stays locked.
    HeroLevel(10);
  }

  void Ticks(int nCount) {
    for (int n = 0; n < nCount; ++n) world.Tick(0.05);
  }
  static UserData* Self() { return UserManager::Instance()->GetSelf(); }
  static ItemInstanceManager* Items() { return Self()->GetManager<ItemInstanceManager>(); }
  void HeroLevel(int32_t nLevel) {
    static_cast<CharacterLevelComponent*>(m_pHero->GetComponent(eInstanceComponentType::CHARACTER_LEVEL))
        ->LEVEL(nLevel);
  }
  // nEnhance < 0 removes the stone.
  static void Stone(const char* szKey, int32_t nEnhance, int32_t nRank) {
    // Drops any old stone and makes a new one, so nothing carries over from an earlier case. A
    // pointer to the previous item must not be used after this call. ITEM_LEVEL holds the enhance
    // and SUPER_LEVEL the rank.
    if (ItemInstanceData* pOld = Items()->GetItem(std::string_view(szKey))) Items()->RemoveItem(pOld);
    if (nEnhance < 0) return;
    Items()->IncreaseItem(szKey, 1);
    ItemInstanceData* pItem = Items()->GetItem(std::string_view(szKey));
    pItem->ITEM_LEVEL(nEnhance);
    pItem->SUPER_LEVEL(nRank);
  }
  // Sets the total of an item to dCount exactly, by adding or taking the difference to what is
  // held.
  static void Own(const char* szItem, double dCount) {
    const double dHave = Items()->GetItemCount(szItem);
    if (dCount > dHave) Items()->IncreaseItem(szItem, dCount - dHave);
    if (dCount < dHave) Items()->DecreaseItemCount(szItem, dHave - dCount);
  }
  // n is the row's place in the soul table, from 0 to 5; the seventh row has no cell to ask for.
  StoneCell* Cell(int n) const { return m_pPage->m_arrGridItem[static_cast<size_t>(n)].Get(); }
  StoneDetail* Detail() const { return m_pPage->m_DetailHandler.Get(); }
  static std::string TextIn(GameObject& root, const std::string& strPath) {
    GameObject* pObject = ui::FindInChildren(root, strPath);
    ui::Label* pLabel = pObject ? pObject->GetComponent<ui::Label>() : nullptr;
    return pLabel ? pLabel->Text() : "<none>";
  }
  // A missing graphic gives a default colour, so the comparison in the test decides and nothing is
  // dereferenced.
  static engine::Color ColorIn(GameObject& root, const std::string& strPath) {
    GameObject* pObject = ui::FindInChildren(root, strPath);
    const ui::Graphic* pGraphic = pObject ? pObject->GetComponent<ui::Graphic>() : nullptr;
    return pGraphic ? pGraphic->GetColor() : engine::Color{};
  }
  static bool ShownIn(GameObject& root, const std::string& strPath) {
    GameObject* pObject = ui::FindInChildren(root, strPath);
    return pObject && pObject->ActiveSelf();
  }
  // Reads the row straight from the table, whether or not a cell shows it.
  static stCharacterSoulInfo Row(int nIndex) {
    stCharacterSoulInfo info;
    CharacterManager::Instance()->GetCharacterSoulTable("CHAR_RACHEL")->GetSoulInfo(nIndex, info);
    return info;
  }
  // Refreshes the page first so that its cells match the current records, then opens the panel
  // directly. This skips the cell's toggle, so the panel can be tested without first selecting a
  // cell.
  void OpenDetail(int nIndex) {
    m_pPage->SetCharacterInstanceData(m_pHero);
    m_pPage->RefreshPage();
    const stCharacterSoulInfo info = Row(nIndex);
    m_pPage->OpenDetailHandler(ItemTemplateManager::Instance()->GetItemTemplate(info.ITEM_TKEY), m_pHero, info);
  }
  // Other kinds of message may be recorded too, so only soul stone steps are picked out. The list
  // is a new one on each call; its nodes are shared with the server's.
  std::vector<json::NodePtr> SentSteps() const {
    std::vector<json::NodePtr> listBody;
    for (const auto& [eType, body] : m_pServer->m_listSent) {
      if (eType == ePacketMessageType::SOUL_STONE_LEVELUP) listBody.push_back(body);
    }
    return listBody;
  }
  // Enhancing and ranking up share this message type, so the same answer serves the panel and the
  // popup.
  void Reply(int nResult) {
    m_pNet->OnReceived(ePacketMessageType::SOUL_STONE_LEVELUP,
                       json::Parse(R"({"PACKET_RESULT":{"RESULT":)" + std::to_string(nResult) + "}}").m_Node);
  }
  // Null covers both a popup that was never loaded and one whose object has since been destroyed.
  GameObject* PopupObject() const {
    stUIStatus status;
    if (!m_pUI->GetLoadUI(eUIType::Pf_Ui_Soul_Stone_Evolution_Popup, status)) return nullptr;
    GameObject* pObject = status.UI_OBJECT.Get();
    return engine::IsAlive(pObject) ? pObject : nullptr;
  }
  static std::string Number(double dValue) { return VornaGlobal::ConvertVornaNumber(dValue, 0); }

  UIManager* m_pUI = nullptr;
  ClientNetworkManager* m_pNet = nullptr;
  SoulTabKeepingServer* m_pServer = nullptr;
  UI_Equipment_Page_SoulStone* m_pPage = nullptr;
  CharacterInstanceData* m_pHero = nullptr;
};

const engine::Color kSoulRed = VornaGlobal::GetFailedColor();
const engine::Color kSoulWhite = VornaGlobal::GetSuccessColor();

TEST_F(SoulStoneTabTest, CellsShowLockedOpenableAndOwnedStonesInTableOrderAndLeaveTheRestAlone) {
  Stone("SOUL_E", 3, 1);
  // Marks the cell of the row without an item. If the refresh touched that cell, the text would
  // change.
  widget_util::SetText(Cell(2)->m_EnhanceLabel, "kept");
  m_pPage->SetCharacterInstanceData(m_pHero);
  m_pPage->RefreshPage();

  EXPECT_EQ(Cell(0)->STATUS(), eSoulStoneStatus::OPEN_POSSIBLE);
  EXPECT_EQ(Cell(1)->STATUS(), eSoulStoneStatus::LOCK) << "Rachel is below level 30";
  EXPECT_EQ(Cell(3)->STATUS(), eSoulStoneStatus::LOCK) << "an unknown condition locks";
  EXPECT_EQ(Cell(5)->STATUS(), eSoulStoneStatus::OPEN);
  EXPECT_FALSE(Cell(2)->ITEM_TEMPLATE_DATA()) << "a row without an item template leaves its cell";
  EXPECT_EQ(Cell(2)->m_EnhanceLabel->Text(), "kept");
  // Cell 5 shows the sixth row because the unusable third row keeps its place; later stones don't
  // move up to fill it.
  EXPECT_EQ(Cell(5)->SOUL_INFO().ITEM_TKEY, "SOUL_E") << "the seventh row has no cell";

  GameObject& locked = *Cell(1)->GetGameObject();
  EXPECT_TRUE(ShownIn(locked, StoneCell::kLock));
  EXPECT_FALSE(ShownIn(locked, StoneCell::kOpenPossible));
  EXPECT_FALSE(ShownIn(locked, StoneCell::kEnhanceLabel));
  // The number is the LEVEL of the unmet condition, 30, not the hero's current 10.
  EXPECT_EQ(TextIn(locked, StoneCell::kLockLabel), "30 enhance first");
  EXPECT_FALSE(Cell(1)->m_Toggle->Interactable());
  GameObject& openable = *Cell(0)->GetGameObject();
  EXPECT_TRUE(ShownIn(openable, StoneCell::kOpenPossible));
  EXPECT_FALSE(ShownIn(openable, StoneCell::kLock));
  EXPECT_FALSE(ShownIn(openable, StoneCell::kOpen));
  EXPECT_FALSE(ShownIn(openable, StoneCell::kEnhanceLabel));
  EXPECT_TRUE(Cell(0)->m_Toggle->Interactable());
  // Rank colours count from 1 while a stone's rank counts from 0, so a stone not yet owned uses
  // colour 1 and SOUL_E at rank 1 uses colour 2.
  EXPECT_EQ(ColorIn(openable, StoneCell::kFrame), VornaGlobal::GetRankColor(1));
  GameObject& owned = *Cell(5)->GetGameObject();
  EXPECT_TRUE(ShownIn(owned, StoneCell::kOpen));
  EXPECT_EQ(TextIn(owned, StoneCell::kEnhanceLabel), "+3");
  EXPECT_EQ(ColorIn(owned, StoneCell::kFrame), VornaGlobal::GetRankColor(2));

  // Touching a cell opens the panel on its stone; a hero without a soul table hides it and keeps
  // every cell.
  Cell(5)->OnClickDetail(true);
  ASSERT_TRUE(Detail()->GetGameObject()->ActiveSelf());
  EXPECT_EQ(Detail()->SOUL_INFO().ITEM_TKEY, "SOUL_E");
  auto* pRaul = Self()->GetManager<CharacterInstanceManager>()->AddCharacter(
      CharacterInstanceManager::CreateInstanceData(CharacterManager::Instance()->GetTemplate("CHAR_RAUL")));
  // With no table to draw, the page leaves the cells as the previous hero filled them and only
  // closes the panel.
  m_pPage->SetCharacterInstanceData(pRaul);
  m_pPage->RefreshPage();
  EXPECT_FALSE(Detail()->GetGameObject()->ActiveSelf());
  EXPECT_EQ(Cell(5)->SOUL_INFO().ITEM_TKEY, "SOUL_E");
  EXPECT_EQ(TextIn(owned, StoneCell::kEnhanceLabel), "+3");
}

TEST_F(SoulStoneTabTest, TheMarkerNeedsANextStepAndBothFirstItemsInFull) {
  struct stCase {
    const char* szLabel;
    int32_t nEnhance, nRank;
    double dGold, dStones;
    bool bMarker;
  };
  // Enhance 3 at rank 0 needs 40 gold and 4 stones; the third item is never owned.
  const std::vector<stCase> listCase = {
      {"both in full", 3, 0, 40, 4, true},
      {"short in the second", 3, 0, 40, 3, false},
      {"short in the first", 3, 0, 39, 4, false},
      {"the last step", 20, 1, 999, 999, false},
  };
  // The last case holds far more than any step costs, so only the lack of a row after enhance 20
  // can hide its marker. Each case replaces the stone and both amounts before the refresh.
  for (const stCase& test : listCase) {
    SCOPED_TRACE(test.szLabel);
    Stone("SOUL_A", test.nEnhance, test.nRank);
    Own("GOLD", test.dGold);
    Own("STONE", test.dStones);
    m_pPage->SetCharacterInstanceData(m_pHero);
    m_pPage->RefreshPage();
    EXPECT_EQ(ShownIn(*Cell(0)->GetGameObject(), StoneCell::kUpgradeMark), test.bMarker);
  }
}

TEST_F(SoulStoneTabTest, ThePanelPreviewsTheNextStepAndEnablesOnlyTheButtonWhoseStepItIs) {
  // The label names the rank to reach. A stone at rank 0 is shown as rank 1, so the top of rank 0
  // asks for rank 2, in that rank's colour.
  const std::string strRankUp = "<color=" + VornaGlobal::GetColorToHexString(VornaGlobal::GetRankColor(2)) + ">" +
                                VornaGlobal::ConvertVornaRank(2) + "</color> rank first";
  // The two marks bound the enhance bar for the current rank, and fEnhanceBar is the share of
  // those ten steps done. strCount reads owned/needed for the first item, while strStones gives
  // only the need. bEnhance and bRankUp are never both true, since a stone has one kind of next
  // step at a time.
  struct stCase {
    const char* szLabel;
    int nRow;
    int32_t nEnhance, nRank;  // nEnhance < 0: not owned
    double dGold, dStones, dDust;
    std::string strFirstMark, strLastMark;
    float fEnhanceBar;
    std::string strCount, strStones;
    bool bCountRed, bStonesRed;
    std::string strButton;
    bool bEnhance, bRankUp;
    float fCostBar;
    std::string strStatNow, strStatNext;
  };
  // At enhance 13 and rank 1 the bar runs from 10 to 20, so 3 of 10 steps give 0.3, and the next
  // step costs 140 gold and 14 stones. The cost bar is owned over needed: 20 of 40 gives 0.5, and
  // 200 of 140 stops at 1. At enhance 10 and rank 0 the panel already prices step 11 but leaves
  // enhancing off until the rank-up. A stone not owned counts as enhance 0 with a stat of 0, and
  // previews 2 to the power of 1.
  const std::vector<stCase> listCase = {
      {"enhance 13 at rank 1",
       0,
       13,
       1,
       140,
       14,
       0,
       "10",
       "20",
       0.3f,
       "140/140",
       "14",
       false,
       false,
       "Enhance",
       true,
       false,
       1.0f,
       Number(8192 + 1000),
       Number(16384 + 1000)},
      {"short only in the second",
       0,
       13,
       1,
       200,
       13,
       0,
       "10",
       "20",
       0.3f,
       "200/140",
       "14",
       false,
       true,
       "Too few",
       false,
       false,
       1.0f,
       Number(8192 + 1000),
       Number(16384 + 1000)},
      {"half the gold", 0,   3,    0,     20,        4,     0,     "0",  "10",      0.3f,
       "20/40",         "4", true, false, "Too few", false, false, 0.5f, Number(8), Number(16)},
      {"the top of rank 0",
       0,
       10,
       0,
       0,
       0,
       5,
       "0",
       "10",
       1.0f,
       "0/110",
       "11",
       true,
       true,
       strRankUp,
       false,
       true,
       0.0f,
       Number(1024),
       "MAX"},
      {"the last step",
       0,
       20,
       1,
       999,
       999,
       0,
       "10",
       "20",
       1.0f,
       "<kept>",
       "<kept>",
       false,
       false,
       "MAX",
       false,
       false,
       0.0f,
       Number(1048576 + 1000),
       "MAX"},
      {"not owned yet", 0,   -1,    0,     10,        1,    0,     "0",  "10",      0.0f,
       "10/10",         "1", false, false, "Enhance", true, false, 1.0f, Number(0), Number(2)},
      // A rank-0 stone at its table's last step previews no level past it.
      {"the last step of rank 0",
       4,
       3,
       0,
       0,
       0,
       0,
       "0",
       "10",
       0.3f,
       "<kept>",
       "<kept>",
       false,
       false,
       "MAX",
       false,
       false,
       0.0f,
       Number(8),
       "MAX"},
  };
  for (const stCase& test : listCase) {
    SCOPED_TRACE(test.szLabel);
    // Row 4 is SOUL_D, the stone on the short cost table; the other cases use SOUL_A on the long
    // one.
    const char* szStone = test.nRow == 4 ? "SOUL_D" : "SOUL_A";
    Stone(szStone, test.nEnhance, test.nRank);
    Own("GOLD", test.dGold);
    Own("STONE", test.dStones);
    Own("DUST", test.dDust);
    OpenDetail(test.nRow);
    StoneDetail* pDetail = Detail();
    GameObject& panel = *pDetail->GetGameObject();
    // With no next step the panel leaves both cost labels as they are. They would still show the
    // previous case's text, so a marker is written and a second refresh must not replace it.
    if (test.strCount == "<kept>") {
      widget_util::SetText(pDetail->m_RequireItemCountLabel, "<kept>");
      widget_util::SetText(pDetail->m_RebirthStoneCountLabel, "<kept>");
      pDetail->Refresh();
    }
    EXPECT_EQ(TextIn(panel, "Marks/Label_0"), test.strFirstMark);
    EXPECT_EQ(TextIn(panel, "Marks/Label_10"), test.strLastMark);
    EXPECT_FLOAT_EQ(pDetail->m_EnhanceCountBar->FillAmount(), test.fEnhanceBar);
    EXPECT_EQ(TextIn(panel, StoneDetail::kRequireCount), test.strCount);
    EXPECT_EQ(TextIn(panel, StoneDetail::kRebirthStoneCount), test.strStones);
    if (test.strCount != "<kept>") {
      EXPECT_EQ(ColorIn(panel, StoneDetail::kRequireCount), test.bCountRed ? kSoulRed : kSoulWhite);
      EXPECT_EQ(ColorIn(panel, StoneDetail::kRebirthStoneCount), test.bStonesRed ? kSoulRed : kSoulWhite);
    }
    EXPECT_EQ(TextIn(panel, StoneDetail::kEnhanceButtonLabel), test.strButton);
    // MAX stays white although the button is off, while a reason that blocks the step is red.
    EXPECT_EQ(ColorIn(panel, StoneDetail::kEnhanceButtonLabel),
              test.bEnhance || test.strButton == "MAX" ? kSoulWhite : kSoulRed);
    // The two buttons are checked in each case, so a change that enabled both, or the wrong one,
    // would fail here.
    EXPECT_EQ(pDetail->m_EnhanceButton->Interactable(), test.bEnhance);
    EXPECT_EQ(pDetail->m_SoulOpeningButton->Interactable(), test.bRankUp);
    EXPECT_FLOAT_EQ(pDetail->m_RequireItemCountBar->FillAmount(), test.fCostBar);
    EXPECT_EQ(TextIn(panel, "StoneStat/Label_Current"), test.strStatNow);
    EXPECT_EQ(TextIn(panel, "StoneStat/Label_Next"), test.strStatNext);
  }
}

TEST_F(SoulStoneTabTest, ThePanelShowsTheStoneAndItsNextStepsMaterials) {
  // Enhance 10 at rank 0 is the one state where a rank-up, paid in dust, comes before the next
  // enhance. The icons below must still show the enhance step's gold and stones, not the dust.
  Stone("SOUL_A", 10, 0);
  OpenDetail(0);
  GameObject& panel = *Detail()->GetGameObject();
  EXPECT_EQ(TextIn(panel, StoneDetail::kTitleLabel), "Rachel's stone");
  EXPECT_EQ(TextIn(panel, StoneDetail::kKindLabel), "Soul stone");
  EXPECT_EQ(Detail()->m_GridItem->STATUS(), eSoulStoneStatus::OPEN);
  // The panel holds a grid cell of its own, so the label is found through the cell's path and not
  // by its name alone.
  EXPECT_EQ(TextIn(panel, std::string(StoneDetail::kCell) + "/" + StoneCell::kEnhanceLabel), "+10");
  // Past the rank-up the first step of rank 1 costs gold and stones.
  EXPECT_EQ(Detail()->m_RequireItemIcon->GetSprite()->m_strName, "icon_gold");
  EXPECT_EQ(Detail()->m_RebirthStoneIcon->GetSprite()->m_strName, "icon_stone");
  // Taking the stone away and opening the panel again must bring back the state of a stone that
  // can be opened, with the cost of its first step.
  Stone("SOUL_A", -1, 0);
  OpenDetail(0);
  EXPECT_EQ(Detail()->m_GridItem->STATUS(), eSoulStoneStatus::OPEN_POSSIBLE);
  EXPECT_TRUE(Detail()->m_RequireItemIcon->Enabled()) << "the opening step's cost";
}

TEST_F(SoulStoneTabTest, AStepSendsTheStoneAndHeroAndOnlyASuccessRedrawsThePanelAndPlaysTheEffect) {
  Stone("SOUL_A", 3, 0);
  Own("GOLD", 99);
  Own("STONE", 99);
  OpenDetail(0);
  StoneDetail* pDetail = Detail();
  ASSERT_TRUE(pDetail->m_EnhanceButton->Interactable());
  // Calls the button's handler directly; the assertion before it is what ties this press to an
  // enabled button.
  pDetail->OnClickEnhance();
  ASSERT_EQ(SentSteps().size(), 1u);
  EXPECT_EQ(SentSteps()[0]->Get("STRING_DATA_1")->Get("STRING")->AsString(), "SOUL_A");
  EXPECT_EQ(SentSteps()[0]->Get("LONG_DATA_1")->Get("LONG")->AsLong(), m_pHero->UNIQUE_ID());
  engine::Transform* pAt = ui::FindInChildren(*pDetail->GetGameObject(), StoneDetail::kEffectPosition)->GetTransform();

  // Moves the stone to +4 before the refusal. The page cell and the panel can now disagree, which
  // shows which of them redraws: the cell reads +4 while the panel keeps the 40 gold of the old
  // step.
  Stone("SOUL_A", 4, 0);
  Reply(static_cast<int>(ePacketResult::NOT_ENOUGH_ITEM));
  EXPECT_EQ(TextIn(*Cell(0)->GetGameObject(), StoneCell::kEnhanceLabel), "+4") << "the page cell follows";
  EXPECT_EQ(TextIn(*pDetail->GetGameObject(), "Marks/Label_0"), "0");
  EXPECT_EQ(TextIn(*pDetail->GetGameObject(), StoneDetail::kRequireCount), "99/40") << "a refusal leaves the panel";
  EXPECT_EQ(pAt->ChildCount(), 0);

  // After the success the panel reads the stone at +4, whose next step costs 50. The 99 gold is
  // unchanged because the recording server takes no payment.
  pDetail->OnClickEnhance();
  Reply(0);
  EXPECT_EQ(TextIn(*pDetail->GetGameObject(), StoneDetail::kRequireCount), "99/50");
  ASSERT_EQ(pAt->ChildCount(), 1);
  EXPECT_TRUE(pAt->GetChild(0)->GetGameObject()->ActiveSelf());
  // 60 ticks of 0.05 make 3 seconds, longer than the effect plays. The check accepts an effect
  // that was moved away from the panel as well as one left there switched off.
  Ticks(60);
  EXPECT_FALSE(pAt->ChildCount() == 1 && pAt->GetChild(0)->GetGameObject()->ActiveSelf()) << "pooled after 2 s";
}

TEST_F(SoulStoneTabTest, ThePopupComparesTheStoneBeforeAndAfterItsNextRankUp) {
  // bRow tells whether a rank-up row exists; without one the popup hides both the dust owned and
  // the dust needed. nNextColorRank is added to the stone's rank to get the colour of the
  // right-hand frame: 2 when there is a rank to reach, 1 when the frame keeps the current colour.
  struct stCase {
    const char* szLabel;
    int nRow;
    int32_t nEnhance, nRank;  // nEnhance < 0: not owned
    double dDust;
    bool bRow;
    std::string strOwned, strNeed;
    bool bNeedRed, bButton;
    std::string strNowMax, strNextMax;
    int nNextColorRank;
    std::string strStatNow, strStatNext;
  };
  // A rank-up adds 1000 and keeps the enhance, so 1024 becomes 2024, and enhance 7 goes from 128
  // to 1128. Holding 9 dust isn't enough at enhance 7, because the row asks for enhance 10; the
  // count is white there and the button still off. A stone not owned shows 0 now, but its preview
  // is worked out at enhance 0 and rank 1, giving 1 plus 1000.
  const std::vector<stCase> listCase = {
      {"ready at the top of rank 0", 0, 10, 0, 5, true, "5", "5", false, true, "10", "20", 2, Number(1024),
       Number(2024)},
      {"enough but below the row's enhance", 0, 7, 0, 9, true, "9", "5", false, false, "10", "20", 2, Number(128),
       Number(1128)},
      {"short", 0, 10, 0, 4, true, "4", "5", true, false, "10", "20", 2, Number(1024), Number(2024)},
      {"not owned", 0, -1, 0, 9, true, "9", "5", false, false, "10", "20", 2, Number(0), Number(1001)},
      {"the last rank", 0, 15, 1, 9, false, "", "", false, false, "20", "MAX", 1, Number(32768 + 1000), "MAX"},
      {"no rank to reach from rank 0", 4, 3, 0, 9, false, "", "", false, false, "10", "MAX", 1, Number(8), "MAX"},
  };
  for (const stCase& test : listCase) {
    SCOPED_TRACE(test.szLabel);
    Stone(test.nRow == 4 ? "SOUL_D" : "SOUL_A", test.nEnhance, test.nRank);
    Own("DUST", test.dDust);
    OpenDetail(test.nRow);
    // Opens the popup through the panel's handler even in cases where no rank-up is possible, so
    // that its blocked and finished looks can be checked too.
    Detail()->OnClickSoulOpening();
    GameObject* pPopupObject = PopupObject();
    ASSERT_TRUE(pPopupObject);
    StonePopup* pPopup = pPopupObject->GetComponent<StonePopup>();
    ASSERT_TRUE(pPopup);
    EXPECT_EQ(pPopup->m_RequireItemTotalImage->Enabled(), test.bRow);
    EXPECT_EQ(pPopup->m_RequireItemCostImage->Enabled(), test.bRow);
    EXPECT_EQ(ShownIn(*pPopupObject, StonePopup::kTotalCount), test.bRow);
    EXPECT_EQ(ShownIn(*pPopupObject, StonePopup::kCostCount), test.bRow);
    // The count labels are read only when they are shown, since the popup has no amounts to
    // compare without a row.
    if (test.bRow) {
      EXPECT_EQ(TextIn(*pPopupObject, StonePopup::kTotalCount), test.strOwned);
      EXPECT_EQ(TextIn(*pPopupObject, StonePopup::kCostCount), test.strNeed);
      EXPECT_EQ(ColorIn(*pPopupObject, StonePopup::kCostCount), test.bNeedRed ? kSoulRed : kSoulWhite);
    }
    EXPECT_EQ(pPopup->m_RankUpButton->Interactable(), test.bButton);
    // Both halves show the same enhance, as a rank-up changes the rank only. A stone not owned has
    // -1 in the table and reads +0.
    const std::string strEnhance = "+" + std::to_string(std::max(test.nEnhance, 0));
    EXPECT_EQ(TextIn(*pPopupObject, StonePopup::kCurrentEnhance), strEnhance);
    EXPECT_EQ(TextIn(*pPopupObject, StonePopup::kNextEnhance), strEnhance);
    EXPECT_EQ(TextIn(*pPopupObject, StonePopup::kCurrentMax), test.strNowMax);
    EXPECT_EQ(TextIn(*pPopupObject, StonePopup::kNextMax), test.strNextMax);
    // The left frame uses the rank plus 1, the same shift from stored rank to colour as in the
    // grid cells.
    EXPECT_EQ(ColorIn(*pPopupObject, StonePopup::kCurrentFrame), VornaGlobal::GetRankColor(test.nRank + 1));
    EXPECT_EQ(ColorIn(*pPopupObject, StonePopup::kNextFrame),
              VornaGlobal::GetRankColor(test.nRank + test.nNextColorRank));
    EXPECT_EQ(TextIn(*pPopupObject, std::string(StonePopup::kHaveStat) + "/Label_Current"), test.strStatNow);
    EXPECT_EQ(TextIn(*pPopupObject, std::string(StonePopup::kHaveStat) + "/Label_Next"), test.strStatNext);
    // Closes the popup and lets one tick pass, so that the next case doesn't begin with this one
    // still on screen.
    pPopup->OnClickExit();
    Ticks(1);
  }
}

// A refusal is sent on purpose: unlike the panel's enhance step, the popup redraws itself, the
// page and the panel whatever the result says.
TEST_F(SoulStoneTabTest, AnyRankUpAnswerRedrawsThePopupRebuildsThePageAndReopensThePanel) {
  Stone("SOUL_A", 10, 0);
  Own("DUST", 5);
  OpenDetail(0);
  Detail()->OnClickSoulOpening();
  GameObject* pPopupObject = PopupObject();
  ASSERT_TRUE(pPopupObject);
  StonePopup* pPopup = pPopupObject->GetComponent<StonePopup>();
  ASSERT_TRUE(pPopup->m_RankUpButton->Interactable());
  pPopup->OnClickRankUp();
  ASSERT_EQ(SentSteps().size(), 1u);
  EXPECT_EQ(SentSteps()[0]->Get("STRING_DATA_1")->Get("STRING")->AsString(), "SOUL_A");

  // Writes the state after a rank-up, though the answer below is a refusal. The changed texts can
  // then only come from a redraw that reads the records again.
  Stone("SOUL_A", 10, 1);
  Own("DUST", 0);
  Reply(static_cast<int>(ePacketResult::NOT_ENOUGH_ITEM));
  EXPECT_TRUE(engine::IsAlive(pPopupObject)) << "the popup stays open";
  // The stone had 20 to look forward to before; at rank 1 its table has no further rank, so the
  // right-hand limit becomes MAX.
  EXPECT_EQ(TextIn(*pPopupObject, StonePopup::kNextMax), "MAX");
  EXPECT_EQ(TextIn(*Cell(0)->GetGameObject(), StoneCell::kEnhanceLabel), "+10");
  ASSERT_TRUE(Detail()->GetGameObject()->ActiveSelf()) << "the panel shows the stone again";
  // At rank 1 the enhance bar starts at 10 and no longer at 0, which shows the reopened panel
  // reads the new rank.
  EXPECT_EQ(TextIn(*Detail()->GetGameObject(), "Marks/Label_0"), "10");
}

}  // namespace
