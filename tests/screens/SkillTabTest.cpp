// The hero growth screen's skill tab on its own: the cells a hero's skills make, what a cell
// previews of its next level, and the press and its answer.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/BattleRegistration.h"
#include "battle/CharacterManager.h"
#include "battle/SkillInstanceData.h"
#include "battle/SkillInstanceManager.h"
#include "battle/SkillManager.h"
#include "core/VornaGlobal.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/UIManager.h"
#include "data/CharacterInstanceData.h"
#include "data/CharacterInstanceManager.h"
#include "data/DataFixture.h"
#include "data/InstanceComponent.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/StatSheetTable.h"
#include "data/UpgradeCostManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "growth/GrowthRegistration.h"
#include "platform/assets/Assets.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "screens/growth/GrowthScreenParts.h"
#include "screens/growth/UI_EquipmentCharacter.h"
#include "screens/growth/UI_EquipmentSkill.h"
#include "server/ClientNetworkManager.h"
#include "server/VirtualServerManager.h"

namespace {

using engine::GameObject;
using SkillCell = UI_Equipment_SkillGridItem;

// SK_UNKNOWN has no entry in the skill table and must make no cell. SK_NOROW has an entry whose
// cost key matches no cost row, so it does make one. RAUL names no skills, which gives the empty
// list.
constexpr const char* kSkillTabHeroes = R"({"HERO":{
  "RACHEL":{"CHARACTER_TYPE":2,"NAME":"NAME_RACHEL","SKILL":["SK_A","SK_UNKNOWN","SK_B"],
            "PASSIVE":["SK_P","SK_NOROW"],
            "COMPONENT":["CHARACTER_LEVEL#UC_LEVEL","CHARACTER_ENHANCE#UC_ENHANCE","CHARACTER_RANK#UC_RANK"]},
  "RAUL":{"CHARACTER_TYPE":3,"NAME":"NAME_RAUL",
          "COMPONENT":["CHARACTER_LEVEL#UC_LEVEL","CHARACTER_ENHANCE#UC_ENHANCE","CHARACTER_RANK#UC_RANK"]}}})";
// SK_A spreads its templates over three combos so that the stat line has to gather them all: a
// growing stat, a negative one, a template without a sheet and a stat of 0. SK_B carries the two
// special values, a negative buff time and a rank condition of 3.
constexpr const char* kSkillTabSkills = R"({"SKILL_DATA":{
  "SK_A":{"UPGRADE_COST":"UC_SK","COOLTIME":1.5,"BUFF_TIME":0.5,"NAME":"SKN_A","DESC":"SKD_A","ICON":"icon_sk",
          "COMBO_A":["T_RATE"],"COMBO_B":["T_LOSS","T_NOSHEET"],"COMBO_C":["T_ZERO"]},
  "SK_B":{"UPGRADE_COST":"UC_SK","COOLTIME":2,"BUFF_TIME":-1,"CONDITION_RANK":3,"NAME":"SKN_B","COMBO_A":["T_RATE"]},
  "SK_P":{"UPGRADE_COST":"UC_SK","COOLTIME":0.5,"NAME":"SKN_P"},
  "SK_NOROW":{"UPGRADE_COST":"UC_MISSING","NAME":"SKN_NOROW"}}})";
constexpr const char* kSkillTabSkillTemplates = R"({"SKILL_TEMPLATE":{
  "T_RATE":{"SHEET":"SH_RATE"},"T_LOSS":{"SHEET":"SH_LOSS"},"T_NOSHEET":{"SHEET":""},"T_ZERO":{"SHEET":"SH_ZERO"}}})";
// ATTACK_PER is 10 plus 2.5 a level, so 12.5 at level 1 and 15 at level 2. The other two sheets
// have no growth and give the same number at each level.
constexpr const char* kSkillTabSheets = R"({
  "SH_RATE":[{"STAT_NAME":"ATTACK_PER","STAT":10,"E_STAT_PER":2.5}],
  "SH_LOSS":[{"STAT_NAME":"HP","STAT":-5}],
  "SH_ZERO":[{"STAT_NAME":"DEFENSE","STAT":0}]})";
// Level n costs ceil(10 * 2^n) gold, up to level 5.
constexpr const char* kSkillTabCosts =
    R"({"SKILL":{"UC_SK":{"MAX":5,"REQUIRE_ITEM_ID":"GOLD","REQUIRE_ITEM_SEED":10,"PER":1}}})";
constexpr const char* kSkillTabItems = R"({"S":{"GOLD":{"TYPE":1001,"ICON":"icon_gold"}}})";
// The BUFF_TIME text holds the placeholder CHARACTER_NAME, which the stat line must replace with
// the hero's translated name, giving "Rachel's rage".
constexpr const char* kSkillTabStrings = R"([{"KEY":"SKN_A","ENGLISH":"Cleave"},{"KEY":"SKD_A","ENGLISH":"Hits twice"},
  {"KEY":"ATTACK_PER","ENGLISH":"Attack"},{"KEY":"HP","ENGLISH":"Health"},
  {"KEY":"BUFF_TIME","ENGLISH":"CHARACTER_NAME's rage"},{"KEY":"NAME_RACHEL","ENGLISH":"Rachel"},
  {"KEY":"RANK_HIGHER","ENGLISH":"rank first"},{"KEY":"ENHANCE_HIGHER","ENGLISH":"enhance first"},
  {"KEY":"ENHANCE","ENGLISH":"Enhance"},{"KEY":"NOT_ENOUGH_MATERIAL","ENGLISH":"Too few"}])";

// Keeps each message and answers none, so a test can look at the screen between the press and the
// answer, and then choose the answer itself through Reply.
class SkillTabKeepingServer final : public VirtualServerManager {
 public:
  void ReceivedMessage(ePacketMessageType eType, const json::NodePtr& body) override {
    m_listSent.emplace_back(eType, body);
  }
  std::vector<std::pair<ePacketMessageType, json::NodePtr>> m_listSent;
};

// Builds the skill page alone under a bare root, over small tables and a server that only records.
// Tests set up the player's data with Hero, Learn and Gold, draw it with ShowHero, and read the
// cells by skill key.
class SkillTabTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    ui::Screen::SetSize(1080, 1920);
    RegisterGrowthInstanceTypes();
    RegisterBattleInstanceTypes();
    RegisterEquipmentSkillTemplates();
    RegisterEquipmentCharacterTemplates();
    LoadTables({{"CHARACTER_TEMPLATE", kSkillTabHeroes},
                {"SKILL_DATA", kSkillTabSkills},
                {"SKILL_TEMPLATE", kSkillTabSkillTemplates},
                {"STAT_SHEET", kSkillTabSheets},
                {"UPGRADE_COST", kSkillTabCosts},
                {"ITEM_TEMPLATE", kSkillTabItems},
                {"STRING_TABLE", kSkillTabStrings}});
    assets::AssetBundleManager::SetManifest({"ui", "icon"});
    assets::AssetBundleManager::AddBundle("ui", {{"ui", assets::eAssetType::Text},
                                                 {SkillCell::kActiveTemplate, assets::eAssetType::Template},
                                                 {SkillCell::kPassiveTemplate, assets::eAssetType::Template},
                                                 {growth_screen::kLevelUpEffect, assets::eAssetType::Template}});
    assets::AssetBundleManager::AddBundle("icon", {{"icon", assets::eAssetType::Text},
                                                   {"icon_gold", assets::eAssetType::Sprite},
                                                   {"icon_sk", assets::eAssetType::Sprite}});
    SkillManager::Instance();
    StatSheetTable::Instance();
    UpgradeCostManager::Instance();
    ItemTemplateManager::Instance();
    StringTableManager::Instance();
    UIManager::Instance();
    UserManager::Instance()->SELF_USER_ID(7);
    m_pNet = ClientNetworkManager::Instance();
    auto pServer = std::make_unique<SkillTabKeepingServer>();
    // The raw pointer is taken before the move, since ownership passes to the network manager on
    // the next line. It stays usable for as long as the manager keeps this server.
    m_pServer = pServer.get();
    m_pNet->m_VirtualServerManager = std::move(pServer);
    m_pNet->NETWORK_MODE(eNetworkMode::VIRTUAL);
    for (int n = 0; n < 3; ++n) world.Tick(0.05);
    GameObject* pRoot = GameObject::Create("Root");
    m_pPage = UI_Equipment_Page_Skill::Build(*pRoot, "Page_Skill")->GetComponent<UI_Equipment_Page_Skill>();
  }

  static UserData* Self() { return UserManager::Instance()->GetSelf(); }
  // Returns the hero's existing record if there is one, so its unique id, and the skills stored
  // under that id, carry over between cases; only rank and enhance are overwritten.
  static CharacterInstanceData* Hero(const char* szKey, int32_t nRank, int32_t nEnhance) {
    auto* pHeroes = Self()->GetManager<CharacterInstanceManager>();
    CharacterInstanceData* pHero = pHeroes->GetCharacter(std::string_view(szKey));
    if (!pHero) {
      pHero = pHeroes->AddCharacter(
          CharacterInstanceManager::CreateInstanceData(CharacterManager::Instance()->GetTemplate(szKey)));
    }
    // The casts rely on the component lists in kSkillTabHeroes: a hero added there without
    // CHARACTER_RANK or CHARACTER_ENHANCE would break this helper.
    static_cast<CharacterRankComponent*>(pHero->GetComponent(eInstanceComponentType::CHARACTER_RANK))->RANK(nRank);
    static_cast<CharacterEnhanceComponent*>(pHero->GetComponent(eInstanceComponentType::CHARACTER_ENHANCE))
        ->ENHANCE(nEnhance);
    return pHero;
  }
  // Makes the skill record on the first call and only changes its level afterwards. Not calling it
  // at all leaves the skill never upgraded, which the tests treat apart from a stored level. It
  // also plays the server's part when an answer should have changed the record.
  static SkillInstanceData* Learn(const CharacterInstanceData* pHero, const char* szSkill, int32_t nLevel) {
    auto* pSkills = Self()->GetManager<SkillInstanceManager>();
    SkillInstanceData* pSkill = pSkills->GetSkill(pHero->UNIQUE_ID(), szSkill);
    if (!pSkill) {
      pSkill =
          pSkills->AddSkill(pHero->UNIQUE_ID(), SkillInstanceManager::CreateInstanceData(pHero->UNIQUE_ID(), szSkill));
    }
    pSkill->SKILL_LEVEL(nLevel);
    return pSkill;
  }
  // Brings the gold to exactly dCount by adding or taking the difference. With 99 held and 5
  // wanted it takes 94; an equal count changes nothing.
  static void Gold(double dCount) {
    auto* pItems = Self()->GetManager<ItemInstanceManager>();
    const double dHave = pItems->GetItemCount("GOLD");
    if (dCount > dHave) pItems->IncreaseItem("GOLD", dCount - dHave);
    if (dCount < dHave) pItems->DecreaseItemCount("GOLD", dHave - dCount);
  }
  // The hero has to be set before the refresh, which builds the list from it. Cells from an
  // earlier call are replaced, so a cell pointer must be looked up again afterwards.
  void ShowHero(CharacterInstanceData* pHero) {
    m_pPage->SetCharacterInstanceData(pHero);
    m_pPage->RefreshPage();
  }
  SkillCell* CellOf(const char* szSkill) const {
    for (const auto& hCell : m_pPage->CELLS()) {
      if (hCell->SKILL_DATA() && hCell->SKILL_DATA()->KEY() == szSkill) return hCell.Get();
    }
    return nullptr;
  }
  static ui::Label* LabelOf(SkillCell* pCell, const char* szPath) {
    GameObject* pObject = ui::FindInChildren(*pCell->GetGameObject(), szPath);
    return pObject ? pObject->GetComponent<ui::Label>() : nullptr;
  }
  static std::string TextOf(SkillCell* pCell, const char* szPath) {
    const ui::Label* pLabel = LabelOf(pCell, szPath);
    return pLabel ? pLabel->Text() : "<none>";
  }
  static bool ShownIn(SkillCell* pCell, const char* szPath) {
    GameObject* pObject = ui::FindInChildren(*pCell->GetGameObject(), szPath);
    return pObject && pObject->ActiveSelf();
  }
  // Counts only active children, because a played effect may stay under the cell switched off once
  // it is back in its pool.
  size_t Effects(SkillCell* pCell) const {
    engine::Transform* pAt = ui::FindInChildren(*pCell->GetGameObject(), SkillCell::kEffectPosition)->GetTransform();
    size_t nShown = 0;
    for (int n = 0; n < pAt->ChildCount(); ++n) nShown += pAt->GetChild(n)->GetGameObject()->ActiveSelf() ? 1 : 0;
    return nShown;
  }
  // The packet carries a result code and no skill data. Whatever the redraw should show must
  // therefore be written to the player's records before this call.
  void Reply(int nResult) {
    m_pNet->OnReceived(ePacketMessageType::SKILL_LEVEL_UP,
                       json::Parse(R"({"PACKET_RESULT":{"RESULT":)" + std::to_string(nResult) + "}}").m_Node);
  }

  UI_Equipment_Page_Skill* m_pPage = nullptr;
  ClientNetworkManager* m_pNet = nullptr;
  SkillTabKeepingServer* m_pServer = nullptr;
};

TEST_F(SkillTabTest, ThePageListsActiveThenPassiveSkillsWithDataAndScrollsToTheTop) {
  ui::ScrollRect* pScroll = m_pPage->m_ScrollRect.Get();
  ASSERT_TRUE(pScroll);
  // Scrolled to the bottom first, so the 1 expected below proves that the refresh moved the view
  // and isn't just its starting position.
  pScroll->SetVerticalNormalizedPosition(0);
  ShowHero(Hero("RACHEL", 1, 5));
  std::vector<std::string> listKey;
  for (const auto& hCell : m_pPage->CELLS()) listKey.push_back(hCell->SKILL_DATA()->KEY());
  // SK_UNKNOWN drops out without leaving a gap, and the passive skills follow the active ones in
  // the hero's own order.
  EXPECT_EQ(listKey, (std::vector<std::string>{"SK_A", "SK_B", "SK_P", "SK_NOROW"}));
  EXPECT_FLOAT_EQ(pScroll->VerticalNormalizedPosition(), 1);
  EXPECT_TRUE(ShownIn(CellOf("SK_A"), SkillCell::kCooltime));
  EXPECT_FALSE(ShownIn(CellOf("SK_P"), SkillCell::kCooltime)) << "a passive cell shows no cooldown";

  // A handle reads as empty once its object is destroyed, where a plain pointer would dangle. The
  // tick further down gives the destruction time to take effect before the check.
  engine::Handle<SkillCell> hFirst(CellOf("SK_A"));
  pScroll->SetVerticalNormalizedPosition(0);
  ShowHero(Hero("RAUL", 1, 5));
  EXPECT_TRUE(m_pPage->CELLS().empty()) << "a hero without skills shows an empty list";
  EXPECT_FLOAT_EQ(pScroll->VerticalNormalizedPosition(), 1);
  world.Tick(0.05);
  EXPECT_FALSE(hFirst.Get()) << "the old cells are destroyed";
}

// At most one decimal is kept, so 12.25 reads 12.3s. A zero before the point is dropped too, which
// turns 0.5 into .5s and leaves nothing but the unit for 0.
TEST(SkillTabSecondsTest, CooldownsReadWithoutLeadingOrTrailingZeros) {
  const std::vector<std::pair<double, std::string>> listCase = {
      {1.5, "1.5s"}, {2, "2s"}, {0.5, ".5s"}, {0, "s"}, {12.25, "12.3s"}};
  for (const auto& [dSeconds, strText] : listCase) EXPECT_EQ(SkillCell::SecondsText(dSeconds), strText) << dSeconds;
}

TEST_F(SkillTabTest, TheStatLineSumsTheComboSheetsAtTheSkillLevelAndNamesTheHero) {
  CharacterInstanceData* pHero = Hero("RACHEL", 1, 5);
  Learn(pHero, "SK_A", 2);
  ShowHero(pHero);
  SkillCell* pCell = CellOf("SK_A");
  EXPECT_EQ(TextOf(pCell, SkillCell::kNameLabel), "Cleave");
  EXPECT_EQ(TextOf(pCell, SkillCell::kDescLabel), "Hits twice");
  EXPECT_EQ(TextOf(pCell, SkillCell::kCooltimeLabel), "1.5s");
  // Attack 10 + 2.5 a level at level 2; the zero defence leaves no entry.
  EXPECT_EQ(TextOf(pCell, SkillCell::kStatLabel),
            "Attack +" + VornaGlobal::ConvertVornaNumber(15, VornaGlobal::GetDecimalPoint(eStatType::ATTACK_PER)) +
                "%, Health " + VornaGlobal::ConvertVornaNumber(-5, VornaGlobal::GetDecimalPoint(eStatType::HP)) +
                ", Rachel's rage +.5s");
  EXPECT_TRUE(pCell->m_SkillIcon->Enabled());
  // Never upgraded: the line at level 1, and a permanent buff adds nothing.
  EXPECT_EQ(
      TextOf(CellOf("SK_B"), SkillCell::kStatLabel),
      "Attack +" + VornaGlobal::ConvertVornaNumber(12.5, VornaGlobal::GetDecimalPoint(eStatType::ATTACK_PER)) + "%");
  EXPECT_EQ(TextOf(CellOf("SK_B"), SkillCell::kCooltimeLabel), "2s");
  EXPECT_FALSE(CellOf("SK_B")->m_SkillIcon->Enabled()) << "no icon named";
}

// Several reasons can hold at once, and the label shows one of them: the level cap goes before the
// rank condition, and the rank condition before the enhance limit and the gold.
TEST_F(SkillTabTest, TheFirstBlockingReasonLabelsTheButtonAndOnlyAnUnblockedStepEnablesIt) {
  const engine::Color kRed = VornaGlobal::GetFailedColor();
  const engine::Color kWhite = VornaGlobal::GetSuccessColor();
  const std::string strRankFirst = "<color=" + VornaGlobal::GetColorToHexString(VornaGlobal::GetRankColor(3)) + ">" +
                                   VornaGlobal::ConvertVornaRank(3) + "</color> rank first";
  // bCountRed follows the gold alone, whereas strButton and bEnabled follow the first reason that
  // blocks. bBadge and bLock are opposites that depend on the rank condition.
  struct stCase {
    const char* szLabel;
    const char* szSkill;
    int32_t nRank, nEnhance, nLevel;  // nLevel < 0: never upgraded
    double dGold;
    std::string strButton, strCount;
    bool bEnabled, bCountRed, bBadge, bLock;
  };
  // Costs double from 10 at level 0: 20, 40 and so on, up to 320 at level 5, which is still shown
  // at the cap. In "rank below the condition" the enhance of 0 and the empty purse would block as
  // well, yet only the rank is named. In "level up to the hero's enhance" 99 gold covers the 40,
  // so the count stays white while the button is off.
  const std::vector<stCase> listCase = {
      {"exactly enough", "SK_A", 1, 5, 2, 40, "Enhance", "40", true, false, true, false},
      {"one short", "SK_A", 1, 5, 2, 39, "Too few", "40", false, true, true, false},
      {"never upgraded costs level 0", "SK_A", 1, 5, -1, 10, "Enhance", "10", true, false, true, false},
      {"level up to the hero's enhance", "SK_A", 1, 2, 2, 99, "3 enhance first", "40", false, false, true, false},
      {"at the cap", "SK_A", 1, 5, 5, 0, "MAX", "320", false, true, true, false},
      {"rank below the condition", "SK_B", 1, 0, -1, 0, strRankFirst, "10", false, true, false, true},
      {"the cap wins over the rank", "SK_B", 1, 0, 5, 0, "MAX", "320", false, true, false, true},
      {"rank reached", "SK_B", 3, 5, 1, 20, "Enhance", "20", true, false, true, false},
  };
  for (const stCase& test : listCase) {
    SCOPED_TRACE(test.szLabel);
    CharacterInstanceData* pHero = Hero("RACHEL", test.nRank, test.nEnhance);
    auto* pSkills = Self()->GetManager<SkillInstanceManager>();
    // The hero's records outlive a case, so the old skill record is removed first. Otherwise a
    // case with level -1 would find the level an earlier case had learned.
    if (SkillInstanceData* pOld = pSkills->GetSkill(pHero->UNIQUE_ID(), test.szSkill)) {
      pSkills->RemoveInstanceData(pOld->UNIQUE_ID());
    }
    if (test.nLevel >= 0) Learn(pHero, test.szSkill, test.nLevel);
    Gold(test.dGold);
    ShowHero(pHero);
    // Looked up after ShowHero, since the refresh has just replaced the cells.
    SkillCell* pCell = CellOf(test.szSkill);
    ASSERT_TRUE(pCell);
    EXPECT_EQ(TextOf(pCell, SkillCell::kButtonLabel), test.strButton);
    EXPECT_EQ(pCell->m_SkillUpgradeButton->Interactable(), test.bEnabled);
    // MAX is white although its button is disabled: being finished isn't shown as a failure.
    EXPECT_EQ(LabelOf(pCell, SkillCell::kButtonLabel)->GetColor(),
              test.bEnabled || test.strButton == "MAX" ? kWhite : kRed);
    EXPECT_EQ(TextOf(pCell, SkillCell::kRequireCount), test.strCount);
    EXPECT_EQ(LabelOf(pCell, SkillCell::kRequireCount)->GetColor(), test.bCountRed ? kRed : kWhite);
    EXPECT_TRUE(pCell->m_RequireItemIcon->Enabled());
    EXPECT_EQ(ShownIn(pCell, SkillCell::kLevel), test.bBadge);
    if (test.bBadge) {
      // A skill without a record has -1 in the table but must read 0 on its badge.
      EXPECT_EQ(TextOf(pCell, SkillCell::kLevelLabel), std::to_string(std::max(test.nLevel, 0)));
    }
    EXPECT_EQ(ShownIn(pCell, SkillCell::kLock), test.bLock);
  }
}

// The skill table gives SK_NOROW a name, so the empty name label shows that the cell stops before
// filling anything in. The visible lock and the disabled button are simply how the template
// starts.
TEST_F(SkillTabTest, ASkillWithoutACostRowKeepsItsTemplatesLook) {
  ShowHero(Hero("RACHEL", 1, 5));
  SkillCell* pCell = CellOf("SK_NOROW");
  ASSERT_TRUE(pCell);
  EXPECT_EQ(TextOf(pCell, SkillCell::kNameLabel), "");
  EXPECT_EQ(TextOf(pCell, SkillCell::kButtonLabel), "");
  EXPECT_FALSE(pCell->m_SkillUpgradeButton->Interactable()) << "nothing to pay, so nothing to press";
  EXPECT_TRUE(ShownIn(pCell, SkillCell::kLock));
}

TEST_F(SkillTabTest, APressSendsOneLevelAndTheAnswerRedrawsWithTheNewRecordAndOnlyASuccessPlaysTheEffect) {
  CharacterInstanceData* pHero = Hero("RACHEL", 1, 5);
  // 99 gold covers the 10 that the first level costs, so the press below isn't blocked.
  Gold(99);
  ShowHero(pHero);
  SkillCell* pCell = CellOf("SK_A");
  ASSERT_TRUE(pCell);
  EXPECT_EQ(TextOf(pCell, SkillCell::kLevelLabel), "0");
  ASSERT_TRUE(pCell->m_SkillUpgradeButton->Interactable());
  pCell->OnClickUpgrade();
  ASSERT_EQ(m_pServer->m_listSent.size(), 1u);
  // These names refer into m_listSent, which a later press can grow and move in memory. They are
  // read here, before the second press.
  const auto& [eType, body] = m_pServer->m_listSent[0];
  EXPECT_EQ(eType, ePacketMessageType::SKILL_LEVEL_UP);
  EXPECT_EQ(body->Get("LONG_DATA_1")->Get("LONG")->AsLong(), pHero->UNIQUE_ID());
  EXPECT_EQ(body->Get("STRING_DATA_1")->Get("STRING")->AsString(), "SK_A");
  EXPECT_EQ(body->Get("INT_DATA_1")->Get("INT")->AsInt(), 1);

  // 5 gold is less than the 10 needed, so the label can only turn to "Too few" if the refusal made
  // the cell redraw.
  Gold(5);
  Reply(static_cast<int>(ePacketResult::NOT_ENOUGH_ITEM));
  EXPECT_EQ(TextOf(pCell, SkillCell::kButtonLabel), "Too few") << "a refusal still redraws";
  EXPECT_EQ(Effects(pCell), 0u);

  Gold(99);
  pCell->OnClickUpgrade();
  // Writes the record a real answer would bring, before Reply. The cell was drawn when no record
  // existed, so it has to look the skill up again to reach level 1 and its cost of 20.
  Learn(pHero, "SK_A", 1);
  Reply(0);
  EXPECT_EQ(TextOf(pCell, SkillCell::kLevelLabel), "1") << "the record the answer made is picked up";
  EXPECT_EQ(TextOf(pCell, SkillCell::kRequireCount), "20");
  EXPECT_EQ(Effects(pCell), 1u);
  // 30 ticks of 0.05 make 1.5 seconds, with the effect still showing; 20 more reach 2.5 seconds,
  // past its 2.
  for (int n = 0; n < 30; ++n) world.Tick(0.05);
  EXPECT_EQ(Effects(pCell), 1u);
  for (int n = 0; n < 20; ++n) world.Tick(0.05);
  EXPECT_EQ(Effects(pCell), 0u) << "back to its pool after 2 s";
}

}  // namespace
