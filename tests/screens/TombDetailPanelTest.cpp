// The tomb detail panel: its texts, the estimated time and the expected rewards in their order,
// with the counts the collection pays at the level the tomb was stamped with (else the player's).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/CharacterManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/UIManager.h"
#include "data/CharacterInstanceManager.h"
#include "data/DataFixture.h"
#include "data/ItemTemplateManager.h"
#include "data/UserManager.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Prefab.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Screen.h"
#include "screens/tombs/UI_Tomb_DetailInfoBase.h"
#include "tombs/TombFormula.h"
#include "tombs/TombInstanceData.h"
#include "tombs/TombTemplateManager.h"
#include "tombs/TombsRegistration.h"

namespace {

using engine::GameObject;

// BONE and FEED are the items shown for the seed's BONE and PET_BONE counts. FEED has no icon on
// purpose, so that one reward entry has to keep its image off.
constexpr const char* kPanelItems = R"({"S": {
  "BONE": {"TYPE": 1008, "ICON": "icon_bone"}, "FEED": {"TYPE": 1013},
  "W_D": {"TYPE": 2201, "ICON": "icon_wd"}, "W_C": {"TYPE": 2201}, "W_SSS": {"TYPE": 2201}}})";

// T_RARE digs 90 minutes; T_ANCIENT is of the rank group with texts of its own; T_BARREN pays
// no grade.
constexpr const char* kPanelKinds = R"({"S": {
  "T_RARE": {"RANK": 3, "RANK_GROUP": 2, "TIME": 90, "REWARD_SEED": "SEED", "NAME": "NAME_RARE",
             "DESC": "DESC_RARE", "BACK_GROUND_WAIT_NAME": "bg_wait"},
  "T_ANCIENT": {"RANK": 3, "RANK_GROUP": 6, "TIME": 30, "REWARD_SEED": "SEED"},
  "T_BARREN": {"RANK": 3, "RANK_GROUP": 1, "TIME": 30, "REWARD_SEED": "NONE"}}})";

// Counts grow 10 % a level. Rank 3 pays SSS, C and D (B below one whole unit does not pay), rank
// 5 (rank 3 reinforced twice) only D.
constexpr const char* kPanelPublic = R"({"TOMB_PUBLIC": [
    {"TYPE": "REWARD_WEAPON_D", "VALUE": "W_D", "DATA_TYPE": "STRING"},
    {"TYPE": "REWARD_WEAPON_C", "VALUE": "W_C", "DATA_TYPE": "STRING"},
    {"TYPE": "REWARD_WEAPON_B", "VALUE": "W_C", "DATA_TYPE": "STRING"},
    {"TYPE": "REWARD_WEAPON_SSS", "VALUE": "W_SSS", "DATA_TYPE": "STRING"},
    {"TYPE": "L_PER", "VALUE": "0.1", "DATA_TYPE": "DOUBLE"}],
  "SEED": [{"RANK": 3, "D": 20, "C": 30, "B": 0.5, "SSS": 0.01, "BONE": 10, "PET_BONE": 40},
           {"RANK": 5, "D": 50, "BONE": 0}]})";

// Both rank texts are for rank 3 and differ only in the "A" of the key, so the text drawn tells
// which key was built. There are no texts for ranks 4 or 5.
constexpr const char* kPanelStrings = R"({"STRING":[{"KEY":"NAME_RARE","ENGLISH":"Sunken Crypt"},
  {"KEY":"DESC_RARE","ENGLISH":"Damp and deep."},{"KEY":"STRING_TOMB_RANK_3","ENGLISH":"Rare"},
  {"KEY":"STRING_TOMB_RANK_A_3","ENGLISH":"Ancient"},{"KEY":"STRING_ESTIMATED_TIME","ENGLISH":"Estimated time"},
  {"KEY":"STRING_REWARD_INFO","ENGLISH":"Rewards"}]})";

// Builds the panel on its own, without the tomb screen, and calls Refresh directly with a tomb and
// an optional pillager. Tomb makes the input, Text and Entries read back what was drawn, and Count
// works out the expected reward text. Expected counts use the game's own formula, so these tests
// check which seed, rank and level the panel feeds into it, not the arithmetic itself.
class TombDetailPanelTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    ui::Screen::SetSize(1080, 1920);
    RegisterTombsInstanceTypes();
    RegisterTombFormula();
    UI_Tomb_Reward_GridItem::RegisterTemplate();
    LoadTables({{VornaString::ITEM_TEMPLATE, kPanelItems},
                {"TOMB_TEMPLATE", kPanelKinds},
                {"TOMB_PUBLIC", kPanelPublic},
                {"STRING_TABLE", kPanelStrings},
                {"CHARACTER_TEMPLATE", R"({"P": {"DIGGER": {"CHARACTER_TYPE": 1000, "SHEET": "DIGGER"}}})"},
                {"STAT_SHEET", R"({"DIGGER": [{"STAT_NAME": "CONTENT_TOMB_TIME_PER", "STAT": 50}]})"}});
    assets::AssetBundleManager::SetManifest({"ui", "icon"});
    assets::AssetBundleManager::AddBundle(
        "ui",
        {{"ui", assets::eAssetType::Text}, {UI_Tomb_Reward_GridItem::kTemplateName, assets::eAssetType::Template}});
    assets::AssetBundleManager::AddBundle("icon", {{"icon", assets::eAssetType::Text},
                                                   {"icon_bone", assets::eAssetType::Sprite},
                                                   {"icon_wd", assets::eAssetType::Sprite},
                                                   {"bg_wait", assets::eAssetType::Sprite}});
    ItemTemplateManager::Instance();
    TombTemplateManager::Instance();
    StringTableManager::Instance();
    UIManager::Instance();
    UserManager::Instance()->SELF_USER_ID(7);
    for (int n = 0; n < 4; ++n) world.Tick(0.25);
    // The widgets are built before the panel component is added, so they already exist when the
    // component starts.
    engine::Prefab host("Panel", [](GameObject& root) {
      root.AddComponent<ui::RectTransform>();
      UI_Tomb_DetailInfoBase::BuildWidgets(root);
      root.AddComponent<UI_Tomb_DetailInfoBase>();
    });
    m_pPanelObject = engine::Instantiate(host);
    m_pPanel = m_pPanelObject->GetComponent<UI_Tomb_DetailInfoBase>();
  }

  // Makes a tomb that belongs to the caller and is entered in no manager. A level of 0 means the
  // tomb carries no stamp, and the rewards then follow the player's level.
  static std::unique_ptr<TombInstanceData> Tomb(const char* szKind, int32_t nLevel, int32_t nReinforce = 0) {
    auto pTomb = std::make_unique<TombInstanceData>(1);
    pTomb->TOMB_TEMPLATE_KEY(szKind);
    pTomb->ACCOUNT_LEVEL(nLevel);
    pTomb->REWARD_REINFORCE_COUNT(nReinforce);
    return pTomb;
  }
  std::string Text(const char* szPath) const {
    const auto* pLabel = ui::FindWidget<ui::Label>(*m_pPanelObject, szPath);
    return pLabel ? pLabel->Text() : "<none>";
  }
  // Each entry as "<item key>:<count text>", "?" for an entry without an item.
  std::vector<std::string> Entries() const {
    std::vector<std::string> listEntry;
    for (const auto& hItem : m_pPanel->m_listGridItem) {
      GameObject* pObject = hItem.Get();
      const auto* pEntry = pObject ? pObject->GetComponent<UI_Tomb_Reward_GridItem>() : nullptr;
      // Skips handles whose object is gone, as well as objects that are not reward entries, so the
      // result can be shorter than m_listGridItem.
      if (!pEntry) continue;
      const auto* pLabel = ui::FindWidget<ui::Label>(*pObject, UI_Tomb_Reward_GridItem::kCountLabel);
      listEntry.push_back((pEntry->ITEM_TEMPLATE() ? pEntry->ITEM_TEMPLATE()->KEY() : std::string("?")) + ":" +
                          (pLabel ? pLabel->Text() : ""));
    }
    return listEntry;
  }
  // The 0.1 repeats L_PER from the public table. Change both together, or the expected counts
  // drift from what the panel pays.
  static std::string Count(double dSeed, int32_t nLevel) {
    return VornaGlobal::ConvertVornaNumber(TombFormula::_CalcCount(dSeed, 0.1, nLevel), 0);
  }

  GameObject* m_pPanelObject = nullptr;
  UI_Tomb_DetailInfoBase* m_pPanel = nullptr;
};

// Goes through a full refresh at level 2. The order is bones, pet bones, then weapons from SSS
// down to D; B is left out because its seed of 0.5 does not reach one whole unit.
TEST_F(TombDetailPanelTest, ShowsTheTombWithItsRewardsBonesFirstThenGradesFromTheTop) {
  const auto pTomb = Tomb("T_RARE", 2);
  m_pPanel->Refresh(pTomb.get(), nullptr);
  EXPECT_EQ(Text(UI_Tomb_DetailInfoBase::kNameLabel), "Sunken Crypt");
  EXPECT_EQ(Text(UI_Tomb_DetailInfoBase::kDescLabel), "Damp and deep.");
  EXPECT_EQ(Text(UI_Tomb_DetailInfoBase::kTimeStaticLabel), "Estimated time");
  EXPECT_EQ(Text(UI_Tomb_DetailInfoBase::kRewardInfoLabel), "Rewards");
  EXPECT_EQ(Text(UI_Tomb_DetailInfoBase::kLevelLabel), "Lv.2");
  // The table gives minutes and the formatter takes seconds: 90 * 60 = 5400.
  EXPECT_EQ(Text(UI_Tomb_DetailInfoBase::kTimeLabel), VornaGlobal::ConvertVornaTime(90 * 60.0, 4));
  // The top grade pays its fraction as one whole weapon.
  EXPECT_EQ(Entries(), (std::vector<std::string>{"BONE:" + Count(10, 2), "FEED:" + Count(40, 2), "W_SSS:1",
                                                 "W_C:" + Count(30, 2), "W_D:" + Count(20, 2)}));
  const auto* pWait = ui::FindWidget<ui::Image>(*m_pPanelObject, UI_Tomb_DetailInfoBase::kBackgroundWaitImage);
  ASSERT_NE(pWait, nullptr);
  EXPECT_NE(pWait->GetSprite(), nullptr);

  // Only entries with an icon show their image.
  GameObject* pBone = m_pPanel->m_listGridItem.front().Get();
  GameObject* pFeed = m_pPanel->m_listGridItem[1].Get();
  ASSERT_TRUE(pBone && pFeed);
  EXPECT_TRUE(ui::FindWidget<ui::Image>(*pBone, UI_Tomb_Reward_GridItem::kIconImage)->Enabled());
  EXPECT_FALSE(ui::FindWidget<ui::Image>(*pFeed, UI_Tomb_Reward_GridItem::kIconImage)->Enabled());
}

TEST_F(TombDetailPanelTest, ReinforcedRankPaysItsOwnSeedAndARefreshReplacesTheEntries) {
  const auto pTomb = Tomb("T_RARE", 2);
  m_pPanel->Refresh(pTomb.get(), nullptr);
  // Held before the second refresh, since afterwards the front of the list is already a new entry.
  const engine::Handle<GameObject> hFirst = m_pPanel->m_listGridItem.front();
  pTomb->REWARD_REINFORCE_COUNT(2);
  m_pPanel->Refresh(pTomb.get(), nullptr);
  // The old entries are destroyed by the refresh but may live until the frame ends, so a frame is
  // run before asking whether they are gone.
  world.Tick(1.0 / 30);
  EXPECT_FALSE(engine::IsAlive(hFirst.Get()));
  // The name stays that of the template's rank 3 and the two reinforcements appear as "+2", while
  // the rewards below come from the seed of rank 3 + 2 = 5.
  EXPECT_EQ(Text(UI_Tomb_DetailInfoBase::kRankLabel), "Rare <color=#00FF00> +2</color>");
  // Rank 5 pays no bones; its pet bones come from the same formula at the new rank.
  std::vector<std::string> listEntry = Entries();
  ASSERT_FALSE(listEntry.empty());
  EXPECT_EQ(listEntry.back(), "W_D:" + Count(50, 2));
  // rfind with position 0 tests only the start of the string, so a result of 0 would mean an entry
  // for BONE.
  for (const std::string& strEntry : listEntry) EXPECT_NE(strEntry.rfind("BONE:", 0), 0U) << strEntry;
}

// Of the groups used here, 6 takes the "A" key while 1 and 2 take the plain one. The key uses the
// rank before reinforcement: the ancient tomb at +1 still reads the text for rank 3.
TEST_F(TombDetailPanelTest, RankTextKeysFollowTheRankGroup) {
  EXPECT_EQ(UI_Tomb_DetailInfoBase::RankText(*Tomb("T_ANCIENT", 1, 1)), "Ancient <color=#00FF00> +1</color>");
  EXPECT_EQ(UI_Tomb_DetailInfoBase::RankText(*Tomb("T_RARE", 1)), "Rare <color=#00FF00> +0</color>");
  EXPECT_EQ(UI_Tomb_DetailInfoBase::RankText(*Tomb("T_BARREN", 1)), "Rare <color=#00FF00> +0</color>");
}

// The label shows the stamp as it is, 0, but the rewards must not be worked out at level 0.
TEST_F(TombDetailPanelTest, LevelZeroShowsZeroButRewardsAtThePlayersLevel) {
  const auto pTomb = Tomb("T_RARE", 0);
  m_pPanel->Refresh(pTomb.get(), nullptr);
  EXPECT_EQ(Text(UI_Tomb_DetailInfoBase::kLevelLabel), "Lv.0");
  const int32_t nPlayerLevel = UserManager::Instance()->GetSelf()->GetAccountLevel();
  ASSERT_GT(nPlayerLevel, 0);
  ASSERT_FALSE(Entries().empty());
  EXPECT_EQ(Entries().front(), "BONE:" + Count(10, nPlayerLevel));
  // Makes sure the check above can tell the levels apart; with equal texts it would pass for
  // either one.
  EXPECT_NE(Count(10, nPlayerLevel), Count(10, 0));
}

// Two different gaps in the data: a tomb whose seed has no rows still draws its labels, whereas an
// unknown kind or a null tomb leaves the panel exactly as it was.
TEST_F(TombDetailPanelTest, MissingSeedShowsBonesOnlyAndAMissingKindDrawsNothing) {
  const auto pBarren = Tomb("T_BARREN", 2);
  m_pPanel->Refresh(pBarren.get(), nullptr);
  // Without a seed every count is nothing: no bone entries, and no grade pays.
  EXPECT_TRUE(Entries().empty());
  EXPECT_EQ(Text(UI_Tomb_DetailInfoBase::kLevelLabel), "Lv.2");

  const auto pRare = Tomb("T_RARE", 2);
  m_pPanel->Refresh(pRare.get(), nullptr);
  const size_t nShown = m_pPanel->m_listGridItem.size();
  // The tomb is a temporary that lives until the end of this statement, so the panel must not keep
  // the pointer. Its level is 9, so the "Lv.2" checked below shows that nothing was redrawn.
  m_pPanel->Refresh(Tomb("T_GONE", 9).get(), nullptr);
  m_pPanel->Refresh(nullptr, nullptr);
  EXPECT_EQ(m_pPanel->m_listGridItem.size(), nShown);
  EXPECT_EQ(Text(UI_Tomb_DetailInfoBase::kLevelLabel), "Lv.2");
}

// The same tomb is refreshed with and without a pillager, so that his time bonus must show up in
// the first case and be gone again in the second.
TEST_F(TombDetailPanelTest, AGivenPillagersOwnStatsCountAndBrowsingRunsWithoutOne) {
  auto pRecord = CharacterInstanceManager::CreateInstanceData(21, nullptr);
  pRecord->TEMPLATE_KEY("DIGGER");
  // Registers a character for the record so that his stats can be found. The manager is handed a
  // raw pointer, and the test keeps ownership of the record.
  ASSERT_NE(CharacterManager::Instance()->AddCharacter(pRecord.get(), "DIGGER", eTeamType::TEAM_1, 1.0), nullptr);
  const auto pTomb = Tomb("T_RARE", 2);
  m_pPanel->Refresh(pTomb.get(), pRecord.get());
  // The pillager's 50 % shortens the fixed 90 minutes.
  EXPECT_EQ(Text(UI_Tomb_DetailInfoBase::kTimeLabel),
            VornaGlobal::ConvertVornaTime(90 * 60.0 / (1 + 50 * TombFormula::kPercent), 4));
  m_pPanel->Refresh(pTomb.get(), nullptr);
  EXPECT_EQ(Text(UI_Tomb_DetailInfoBase::kTimeLabel), VornaGlobal::ConvertVornaTime(90 * 60.0, 4));
  // Taken out before pRecord is destroyed at the end of the test, so the manager is not left with
  // a character for a dead record.
  CharacterManager::Instance()->RemoveCharacter(pRecord.get());
}

}  // namespace
