// The stage screen's hero strip played as a player would: slots found by name, the level-up button
// pressed and held on stepped real time, the automatic passes against a recording game server,
// the bone-mimic and warp counters, and the dark mage's gauge and cast.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "account/ui/UI_AutoLevelUP_Main.h"
#include "battle/BaseAI.h"
#include "battle/CharacterManager.h"
#include "battle/DarkSpellManager.h"
#include "battle/GameCharacter.h"
#include "battle/Observer_Component.h"
#include "battle/SkillManager.h"
#include "core/GameObjectPoolManager.h"
#include "core/VornaTimeManager.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/UIManager.h"
#include "core/ui/eUIType.h"
#include "data/CharacterInstanceManager.h"
#include "data/DataFixture.h"
#include "data/FactorTable.h"
#include "data/InstanceComponent.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/StatType.h"
#include "data/UpgradeCostManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "growth/GrowthRegistration.h"
#include "growth/TeamInstanceData.h"
#include "growth/TeamInstanceManager.h"
#include "platform/Services.h"
#include "platform/assets/Assets.h"
#include "platform/device/Preferences.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Animator.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "screens/stage/StageHeroStrip.h"
#include "server/ClientNetworkManager.h"
#include "server/PacketHandler.h"
#include "server/ServerDataSet.h"
#include "server/VirtualServerHandlerTable.h"
#include "stage/AutoInstanceData.h"
#include "stage/AutoInstanceManager.h"
#include "stage/BaseGameRunning.h"
#include "stage/GameManager.h"
#include "stage/StageInstanceManager.h"
#include "stage/StageManager.h"
#include "stage/StageRegistration.h"

namespace {

using Msg = ePacketMessageType;
using Body = ePacketBodyType;
using engine::GameObject;

// The fixed clock of these tests, in ticks. Subscriptions are set relative to it, so their end
// does not depend on the machine's time.
constexpr int64_t kNow = 638'400'000'000'000'000;
// 864,000,000,000 ticks over 86,400 seconds are 10,000,000 ticks a second, the unit END_TICKS is
// given in.
constexpr int64_t kTicksPerDay = 864'000'000'000;
constexpr int64_t kSelfID = 7;

// Shared by the heroes that can level up. CHAR_DM goes without it on purpose: its record then has
// no level component, a case the tests for missing parts use.
constexpr const char* kHeroComponents =
    R"("COMPONENT":["CHARACTER_LEVEL#UC_LEVEL","CHARACTER_ENHANCE#UC_ENHANCE","CHARACTER_RANK#UC_RANK"])";
// PRIORITY decides the slot order: CHAR_B with 3, CHAR_C with 2, CHAR_A with 1. The warp and mimic
// heroes have none, so a test that uses both has to look up which slot each one got.
const std::string kHeroStripTemplates = std::string(R"({"HERO":{
  "CHAR_A":{"SHEET":"S","CHARACTER_TYPE":2,"PRIORITY":1,)") +
                                        kHeroComponents + R"(},
  "CHAR_B":{"SHEET":"S","CHARACTER_TYPE":3,"PRIORITY":3,)" +
                                        kHeroComponents + R"(},
  "CHAR_C":{"SHEET":"S","CHARACTER_TYPE":4,"PRIORITY":2,)" +
                                        kHeroComponents + R"(},
  "CHAR_GOD_G":{"SHEET":"S_WARP","CHARACTER_TYPE":8,"SKILL":["SK_WARP"],)" +
                                        kHeroComponents + R"(},
  "CHAR_ZG":{"SHEET":"S_MIMIC","CHARACTER_TYPE":9,)" +
                                        kHeroComponents + R"(},
  "CHAR_DM":{"SHEET":"S_DM","CHARACTER_TYPE":1}}})";
// The cool times are the heroes' own share, to which the team's stat is added. For the dark mage,
// DARKSPELL_MAX 99 makes a gauge of 100, as 50 mana is expected to fill exactly half of it.
constexpr const char* kSheets = R"({"S":[{"STAT_NAME":"HP","STAT":100}],
  "S_WARP":[{"STAT_NAME":"HP","STAT":100},{"STAT_NAME":"CONTENT_WARP_COOL_TIME","STAT":2.5}],
  "S_MIMIC":[{"STAT_NAME":"HP","STAT":100},{"STAT_NAME":"CONTENT_BONE_MIMIC_COOL_TIME","STAT":3}],
  "S_DM":[{"STAT_NAME":"HP","STAT":100},{"STAT_NAME":"DARKSPELL_MAX","STAT":99}]})";
constexpr const char* kSkills = R"({"SKILL_DATA":{"SK_WARP":{"TYPE":1}}})";
// A level from k costs ceil(100 x 1.08^k) gold: 216 from level 10.
constexpr const char* kHeroStripUpgradeCost = R"({"CHARACTER":{
  "UC_LEVEL":{"MAX":100,"REQUIRE_ITEM_ID":"GOLD","REQUIRE_ITEM_SEED":100,"PER":0.08}}})";
// The upgrade cost row names GOLD as its price, so without this item no hero could pay for a
// level.
constexpr const char* kHeroStripItems = R"({"S":{"GOLD":{"TYPE":1001,"ICON":"Icon_Gold"}}})";
constexpr const char* kHeroStripStrings = R"([{"KEY":"STRING_MAIN_LEVEL_UP","ENGLISH":"Level Up"}])";
// Episode 7000 carries team type 700, for which the strip is expected to show the daily dungeon
// team. Episode 1 has no team type and uses the player's chosen campaign team.
constexpr const char* kStages = R"({"S":[{"EPISODE_ID":1,"ACT_ID":1,"LEVEL_MIN":1,"LEVEL_MAX":500},
  {"EPISODE_ID":7000,"ACT_ID":1,"LEVEL_MIN":1,"LEVEL_MAX":500,"TEAM_INSTANCE_TYPE":700}]})";

// Records every level-up request; grants the asked levels on the client's record unless told to
// refuse, as the real handler does when the gold pays for them.
class LevelUpServer : public IPacketHandler {
 public:
  // One level-up request: which hero, and how many levels at once. The defaulted comparison lets a
  // test check the whole list of requests with a single EXPECT_EQ.
  struct stRequest {
    int64_t m_lCharacter = 0;
    int32_t m_nAddLevel = 0;
    bool operator==(const stRequest&) const = default;
  };
  // Expects an owned hero with a level component, since neither is checked. No gold is taken, so
  // the amount a test sets stays the same however many levels are granted.
  ePacketResult Run(const stPacketRequest& request, PacketChangeSet& changes) const override {
    const stRequest entry{request.m_Data.GetLong(Body::LONG_DATA_1), request.m_Data.GetInteger(Body::INT_DATA_1)};
    // Recorded before the refusal below, so refused requests count as sent too.
    m_listRequest.push_back(entry);
    // Returns before the level and ADD_LEVEL are touched, so the client gets an answer that has
    // nothing to show.
    if (m_bRefuse) return ePacketResult::NOT_ENOUGH_ITEM;
    CharacterInstanceData* pRecord =
        UserManager::Instance()->GetSelf()->GetManager<CharacterInstanceManager>()->GetCharacter(entry.m_lCharacter);
    auto* pLevel =
        static_cast<CharacterLevelComponent*>(pRecord->GetComponent(eInstanceComponentType::CHARACTER_LEVEL));
    pLevel->LEVEL(pLevel->LEVEL() + entry.m_nAddLevel);
    // This is the field the slot reads for its text: an ADD_LEVEL of 1 becomes "Level Up +1".
    changes.EXTRA()->Set("ADD_LEVEL", json::Node::MakeInt(entry.m_nAddLevel));
    return ePacketResult::SUCCESS;
  }
  // Mutable because the interface makes Run const, and recording has to change the list.
  mutable std::vector<stRequest> m_listRequest;
  bool m_bRefuse = false;
};

// A run whose warp and bone-mimic stage counts are set by the test.
class CountRunning : public BaseGameRunning {
 public:
  eGameRunningType RUNNING_TYPE() const override { return eGameRunningType::NORMAL_RUNNING; }
  int32_t GetTeamType() const override { return 0; }
  void SetStageData(const StageTemplateData*, StageInstanceData*) override {}
  void InitGame() override {}
  void UpdateGame(float) override {}
  void ClearGame() override {}
  void DestroyData() override {}
  // The warp counter subtracts this value from the hero's cool time. The bone-mimic counter has
  // its own value below, so a test can move one without the other.
  int32_t GetConditionValue() const override { return m_nWarp; }
  int32_t GetBoneMimicConditionValue() const override { return m_nMimic; }
  int32_t m_nWarp = 0;
  int32_t m_nMimic = 0;
};

// Stands in for the dark mage's AI: it notes which states are asked for and carries none of them
// out, so a cast can be seen without running a fight.
class RecordingAI final : public BaseAI {
 public:
  RecordingAI() : BaseAI(eAIType::NONE) {}
  void AddNextAI(eAIStateType eState, GameCharacter*, engine::Vector3) override { m_listState.push_back(eState); }
  std::vector<eAIStateType> m_listState;
};

// Sets up a virtual server in the same process, a stepped clock and a run with adjustable counts.
// A test first creates heroes, a team and gold, then calls MakeStrip, then plays with pointer
// events and frames.
class HeroStripTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    RegisterStageInstanceTypes();
    RegisterGrowthInstanceTypes();
    LoadTables({{"CHARACTER_TEMPLATE", kHeroStripTemplates},
                {"STAT_SHEET", kSheets},
                {"SKILL_DATA", kSkills},
                {"UPGRADE_COST", kHeroStripUpgradeCost},
                {"ITEM_TEMPLATE", kHeroStripItems},
                {"STRING_TABLE", kHeroStripStrings},
                {"STAGE_TEMPLATE", kStages}});
    // The clock has to stand before a test calls Subscribe, which adds its ticks to the current
    // time.
    VornaTimeManager::Instance()->_RefreshTime(kNow);
    ItemTemplateManager::Instance();
    UpgradeCostManager::Instance();
    StringTableManager::Instance();
    SkillManager::Instance();
    GameObjectPoolManager::Instance();
    UserManager::Instance()->SELF_USER_ID(kSelfID);
    m_pServer = std::make_shared<LevelUpServer>();
    PacketHandlerRegistry::AddList({{Msg::CHARACTER_LEVEL_UP, m_pServer}});
    // In this mode requests go to the handlers registered just above, so an answer comes from
    // LevelUpServer and not over a connection.
    ClientNetworkManager::Instance()->NETWORK_MODE(eNetworkMode::VIRTUAL);
    auto pRunning = std::make_unique<CountRunning>();
    // The plain pointer is taken before the move, as the unique_ptr is empty afterwards.
    // GameManager owns the run; m_pRunning only serves to set the counts.
    m_pRunning = pRunning.get();
    GameManager::Instance()->GAME_RUNNING(std::move(pRunning));
  }

  static UserData* Self() { return UserManager::Instance()->GetSelf(); }
  // An owned hero at that level fighting on the player's side.
  static CharacterInstanceData* Hero(const char* szKey, int32_t nLevel) {
    auto pData = CharacterInstanceManager::CreateInstanceData(CharacterManager::Instance()->GetTemplate(szKey));
    CharacterInstanceData* pRecord = Self()->GetManager<CharacterInstanceManager>()->AddCharacter(std::move(pData));
    // Null for CHAR_DM, which has no level component; nLevel then has no effect.
    if (auto* pLevel =
            static_cast<CharacterLevelComponent*>(pRecord->GetComponent(eInstanceComponentType::CHARACTER_LEVEL))) {
      pLevel->LEVEL(nLevel);
    }
    // Owning the hero is not enough: the team stats, the skills and the dark mage's cast work on
    // the fighting character that this call adds for the record.
    CharacterManager::Instance()->AddCharacter(pRecord, szKey, eTeamType::TEAM_1, 1.0);
    return pRecord;
  }
  // The team holds unique ids, not pointers, so the heroes have to be in the player's
  // CharacterInstanceManager. The order given here is not the slot order, which follows PRIORITY.
  static void Team(eTeamInstanceType eType, const std::vector<CharacterInstanceData*>& listMember) {
    auto pTeam = TeamInstanceManager::CreateInstanceData(eType);
    for (const CharacterInstanceData* pMember : listMember) pTeam->AddCharacter(pMember->UNIQUE_ID());
    Self()->GetManager<TeamInstanceManager>()->AddInstanceData(std::move(pTeam));
  }
  static void Gold(double dCount) {
    ItemInstanceManager* pItems = Self()->GetManager<ItemInstanceManager>();
    // Sets the amount and does not add to it: Gold(1000) after Gold(100) leaves 1000. The item is
    // created on the first call only. The slots do not notice by themselves; they need a Refresh
    // or a server answer.
    if (ItemInstanceData* pGold = pItems->GetItem(std::string_view("GOLD"))) {
      pGold->COUNT(dCount);
    } else {
      pItems->IncreaseItem("GOLD", dCount);
    }
  }
  // The auto level-up subscription, ending that many ticks from the clock's now.
  static AutoInstanceData* Subscribe(int64_t lTicksLeft) {
    // A negative lTicksLeft gives a subscription that has already ended.
    auto pAuto = AutoInstanceManager::CreateInstanceData(eAutoInstanceType::LEVEL_UP);
    pAuto->END_TICKS(VornaTimeManager::Instance()->CURRENT_TICKS() + lTicksLeft);
    return Self()->GetManager<AutoInstanceManager>()->AddInstanceData(std::move(pAuto));
  }
  static LevelUpServer::stRequest Asked(const CharacterInstanceData* pRecord, int32_t nLevels) {
    return {pRecord->UNIQUE_ID(), nLevels};
  }
  // Only for heroes with a level component; the result of GetComponent is used without a check.
  static int32_t LevelOf(const CharacterInstanceData* pRecord) {
    return static_cast<CharacterLevelComponent*>(pRecord->GetComponent(eInstanceComponentType::CHARACTER_LEVEL))
        ->LEVEL();
  }

  // Call it after the team is made: the refresh here fills the slots from the team of that moment.
  // The parent is kept in m_pParent, where the other helpers look up the widgets.
  UI_Stage_Death_EventHandler* MakeStrip() {
    m_pParent = GameObject::Create("StageRoot");
    UI_Stage_Death_EventHandler* pStrip = MakeStageHeroStrip(*m_pParent);
    pStrip->RefreshCharacterUI();
    return pStrip;
  }
  // Slots are named from 1. The result is dereferenced at once, so a strip must have been made and
  // nSlot must be one of its slots.
  GameObject& SlotObject(int nSlot) const { return *ui::FindInChildren(*m_pParent, "Slot_" + std::to_string(nSlot)); }
  UI_Stage_DeathKnight_EventHandler* Slot(int nSlot) const {
    return SlotObject(nSlot).GetComponent<UI_Stage_DeathKnight_EventHandler>();
  }
  std::string Text(int nSlot, const char* szLabel) const {
    return ui::FindWidget<ui::Label>(SlotObject(nSlot), szLabel)->Text();
  }
  float Bar(int nSlot) const {
    return ui::FindWidget<ui::Image>(SlotObject(nSlot), UI_Stage_DeathKnight_EventHandler::kProgressBar)->FillAmount();
  }
  // The button's animation state: the tests expect 1 while the bar is full and 2 while it is not,
  // the level cap included.
  int State(int nSlot) const { return SlotObject(nSlot).GetComponent<ui::Animator>()->GetInteger("State"); }
  // Asks for activity in the hierarchy, so a widget under a hidden parent counts as not shown. A
  // name that is not found gives false as well.
  bool Shown(GameObject& root, const char* szName) const {
    GameObject* pObject = ui::FindInChildren(root, szName);
    return pObject && pObject->ActiveInHierarchy();
  }
  GameObject& Button(int nSlot) const {
    return *ui::FindInChildren(SlotObject(nSlot), UI_Stage_DeathKnight_EventHandler::kUpgradeButton);
  }
  // At the default step five frames make 0.1 s and 50 make one second; the frame counts in the
  // tests are chosen around such limits.
  static void Frames(int nCount, double dSeconds = 0.02) {
    for (int i = 0; i < nCount; ++i) engine::World().Tick(dSeconds);
  }
  const std::vector<LevelUpServer::stRequest>& Requests() const { return m_pServer->m_listRequest; }

  std::shared_ptr<LevelUpServer> m_pServer;
  CountRunning* m_pRunning = nullptr;
  GameObject* m_pParent = nullptr;
};

TEST_F(HeroStripTest, SlotsShowTheTeamByPriorityWithTheDiscountedCostAndTheGoldBar) {
  // CHAR_C starts at 100, the MAX of its cost row, to show a slot at the cap beside two that can
  // still rise.
  CharacterInstanceData* pA = Hero("CHAR_A", 10);
  CharacterInstanceData* pB = Hero("CHAR_B", 10);
  CharacterInstanceData* pC = Hero("CHAR_C", 100);
  Team(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_1, {pA, pB, pC});
  // The discount divides: 216 / 1.08 = 200. Taking 8 % off the price instead would give 198.72 and
  // not the 200 expected below.
  CharacterManager::Instance()
      ->GetTeamStat(eTeamType::TEAM_1)
      ->SetData(eStatType::CONTENT_TEAM_LEVEL_COST_DECREASE_PER, 8);
  Gold(100);
  MakeStrip();

  // Highest priority first; the slots beyond the team show their empty look.
  EXPECT_EQ(Slot(1)->CHAR_INSTANCE_DATA(), pB);
  EXPECT_EQ(Slot(2)->CHAR_INSTANCE_DATA(), pC);
  EXPECT_EQ(Slot(3)->CHAR_INSTANCE_DATA(), pA);
  EXPECT_EQ(Slot(4)->CHAR_INSTANCE_DATA(), nullptr);
  EXPECT_TRUE(Shown(SlotObject(4), UI_Stage_DeathKnight_EventHandler::kInvalidObject));
  EXPECT_FALSE(Shown(SlotObject(4), UI_Stage_DeathKnight_EventHandler::kValidObject));

  // 216 gold less 8 %: 200; half of it owned.
  EXPECT_EQ(Text(1, UI_Stage_DeathKnight_EventHandler::kLevelLabel), "10");
  EXPECT_EQ(Text(1, UI_Stage_DeathKnight_EventHandler::kEnhanceLabel), "+0");
  EXPECT_EQ(Text(1, UI_Stage_DeathKnight_EventHandler::kCostLabel), "200");
  EXPECT_FLOAT_EQ(Bar(1), 0.5f);
  EXPECT_EQ(State(1), 2);
  // At the cap: no price, an empty bar however much gold there is.
  EXPECT_EQ(Text(2, UI_Stage_DeathKnight_EventHandler::kCostLabel), "-");
  EXPECT_FLOAT_EQ(Bar(2), 0.f);

  // Every answer refreshes every slot: now the bar is full.
  Gold(1000);
  // PING has nothing to do with levels or gold. It is used to show that the type of the answer
  // does not matter for the refresh.
  ClientNetworkManager::Instance()->OnReceived(Msg::PING, json::Parse(R"({"RESULT":0})").m_Node);
  // 1000 of 200 gold would be 5, so the fill stops at 1.
  EXPECT_FLOAT_EQ(Bar(1), 1.f);
  EXPECT_EQ(State(1), 1);
  EXPECT_FLOAT_EQ(Bar(2), 0.f);
  EXPECT_EQ(State(2), 2);

  // A press at the cap sends nothing; the cap raise of the team makes it a level-up again.
  ui::EventSystem::PointerDown(Button(2));
  Frames(3);
  ui::EventSystem::PointerUp(Button(2));
  EXPECT_TRUE(Requests().empty());
  // Raises the cap from 100 to 105, which makes CHAR_C, at 100, able to level up again.
  CharacterManager::Instance()->GetTeamStat(eTeamType::TEAM_1)->SetData(eStatType::TEAM_LEVEL_LIMIT_ADD, 5);
  // From level 100 a single level costs about 220,000 before the discount, far more than the 1000
  // gold set earlier.
  Gold(1e9);
  // Neither the stat nor the gold was changed through a server answer, so the slot has to be
  // refreshed by hand.
  Slot(2)->Refresh();
  EXPECT_NE(Text(2, UI_Stage_DeathKnight_EventHandler::kCostLabel), "-");
  ui::EventSystem::PointerDown(Button(2));
  // One long frame while the button is held gives just one request, and the first of a press asks
  // for one level.
  Frames(1, 0.21);
  ui::EventSystem::PointerUp(Button(2));
  EXPECT_EQ(Requests(), (std::vector{Asked(pC, 1)}));
}

TEST_F(HeroStripTest, TheStripShowsTheSelectedStagesTeamElseTheCampaignTeam) {
  CharacterInstanceData* pA = Hero("CHAR_A", 1);
  CharacterInstanceData* pB = Hero("CHAR_B", 1);
  CharacterInstanceData* pC = Hero("CHAR_C", 1);
  // Each team has a different single hero, so the hero in slot 1 tells which team the strip has
  // picked.
  Team(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_1, {pA});
  Team(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_2, {pB});
  Team(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_DAILY_DUNGEON, {pC});
  // The value counts from 0: 1 means E_TEAM_INSTANCE_TYPE_2, the team of CHAR_B. It must have no
  // effect until a campaign stage is selected.
  Self()->GetManager<StageInstanceManager>()->CAMPAIGN_TEAM_INSTANCE_TYPE(1);
  UI_Stage_Death_EventHandler* pStrip = MakeStrip();
  EXPECT_EQ(Slot(1)->CHAR_INSTANCE_DATA(), pA) << "no stage selected: team kind 0";

  GameManager::Instance()->SELECT_STAGE(StageManager::Instance()->GetNormalStage());
  pStrip->RefreshCharacterUI();
  EXPECT_EQ(Slot(1)->CHAR_INSTANCE_DATA(), pB) << "a campaign stage fights with the chosen campaign team";

  // This stage's own team type wins over the chosen campaign team, which is still set to 1.
  GameManager::Instance()->SELECT_STAGE(StageManager::Instance()->GetStage(7000, 1));
  pStrip->RefreshCharacterUI();
  EXPECT_EQ(Slot(1)->CHAR_INSTANCE_DATA(), pC);

  // Without a team record of that kind the slots keep what they show.
  Self()->GetManager<StageInstanceManager>()->CAMPAIGN_TEAM_INSTANCE_TYPE(2);
  // The campaign team is now the third kind, for which no record was made, so the daily dungeon
  // hero from before has to stay in the slot.
  GameManager::Instance()->SELECT_STAGE(StageManager::Instance()->GetNormalStage());
  pStrip->RefreshCharacterUI();
  EXPECT_EQ(Slot(1)->CHAR_INSTANCE_DATA(), pC);
}

TEST_F(HeroStripTest, HoldingAsksOneLevelThenFollowsTheCurveAndAReleaseStartsOver) {
  CharacterInstanceData* pA = Hero("CHAR_A", 10);
  Team(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_1, {pA});
  // So much that gold does not limit any step; the sizes asked below then come from the holding
  // alone.
  Gold(1e15);
  UI_Stage_Death_EventHandler* pStrip = MakeStrip();
  // Replaces the strip's curve with two keys, so the step sizes do not hang on the default one.
  // The counts 5 and 25 below belong to these keys and change with them.
  pStrip->m_LevelUpCurve.m_listKey = {{0.f, 0.1f}, {0.2f, 0.5f}};

  ui::EventSystem::PointerDown(Button(1));
  Frames(1);
  EXPECT_EQ(Requests(), (std::vector{Asked(pA, 1)})) << "the first repetition asks one level";
  // Three separate frames and not one of 0.63 s: each of them brings one further request.
  Frames(1, 0.21);
  Frames(1, 0.21);
  Frames(1, 0.21);
  EXPECT_EQ(Requests(), (std::vector{Asked(pA, 1), Asked(pA, 5), Asked(pA, 25), Asked(pA, 25)}));
  // 10 + 1 + 5 + 25 + 25 = 66, which shows that every step was granted in full.
  EXPECT_EQ(LevelOf(pA), 66);

  // Sliding off the button counts as a release, just as lifting the pointer does: the step size
  // falls back to 1.
  ui::EventSystem::PointerExit(Button(1));
  EXPECT_EQ(Slot(1)->UPGRADE_LEVEL(), 1);
  Frames(5, 0.21);
  EXPECT_EQ(Requests().size(), 4u) << "nothing while released";
  ui::EventSystem::PointerDown(Button(1));
  Frames(1);
  EXPECT_EQ(Requests().back(), Asked(pA, 1));

  // The gold cuts a step before it is sent: near level 73 a level costs over 25 000.
  ui::EventSystem::PointerUp(Button(1));
  // Now gold is the limit. From level 73 one level costs about 27,500 and 25 levels about two
  // million, so 200,000 pays for only a few of them.
  Gold(2e5);
  ui::EventSystem::PointerDown(Button(1));
  Frames(1);
  Frames(1, 0.21);
  Frames(1, 0.21);
  Frames(1, 0.21);
  ui::EventSystem::PointerUp(Button(1));
  // Five requests came before this press. Index 6 is its step of five, which the gold still
  // covers; the last one is the step that gets cut, so it lies between 1 and 25.
  ASSERT_EQ(Requests().size(), 8u);
  EXPECT_EQ(Requests()[6], Asked(pA, 5));
  EXPECT_GT(Requests().back().m_nAddLevel, 1);
  EXPECT_LT(Requests().back().m_nAddLevel, 25);
}

TEST_F(HeroStripTest, AGrantedLevelUpShowsItsTextForTwoSecondsAndARefusalShowsNone) {
  CharacterInstanceData* pA = Hero("CHAR_A", 10);
  Team(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_1, {pA});
  Gold(1e6);
  MakeStrip();
  GameObject& anchor = *ui::FindInChildren(SlotObject(1), UI_Stage_DeathKnight_EventHandler::kLevelUpPosition);

  ui::EventSystem::PointerDown(Button(1));
  Frames(1);
  ui::EventSystem::PointerUp(Button(1));
  // The text is placed under the slot's anchor, and a single child means that one answer made one
  // text.
  ASSERT_EQ(anchor.GetTransform()->Children().size(), 1u);
  // The pool may hide the text or destroy it later. The handle covers both, while pText may be
  // used only as long as the text is known to live.
  engine::Handle<GameObject> hText(anchor.GetTransform()->Children().front()->GetGameObject());
  GameObject* pText = hText.Get();
  EXPECT_TRUE(pText->ActiveInHierarchy());
  EXPECT_EQ(ui::FindWidget<ui::Label>(*pText, UI_Stage_LevelUpText_EventHandler::kText)->Text(), "Level Up +1");
  EXPECT_EQ(Text(1, UI_Stage_DeathKnight_EventHandler::kLevelLabel), "11");
  // 95 x 0.02 s = 1.9 s, just short of the 2 s the text stays.
  Frames(95);
  EXPECT_TRUE(pText->ActiveInHierarchy()) << "1.9 s of game time";
  // The pool takes it back on its next round after the 2 s.
  Frames(40);
  EXPECT_FALSE(hText && hText->ActiveInHierarchy()) << "back in its pool";

  // A refused answer has no ADD_LEVEL: no text.
  m_pServer->m_bRefuse = true;
  // Counted anew because a text that went back to its pool may still hang under the anchor,
  // hidden. Only a change in the number or an active child would mean a new text.
  const size_t nChildren = anchor.GetTransform()->Children().size();
  ui::EventSystem::PointerDown(Button(1));
  Frames(1);
  ui::EventSystem::PointerUp(Button(1));
  // The request did go out, so the missing text is due to the refusal and not to a press that was
  // ignored.
  EXPECT_EQ(Requests().size(), 2u);
  EXPECT_EQ(anchor.GetTransform()->Children().size(), nChildren);
  for (engine::Transform* pChild : anchor.GetTransform()->Children()) {
    EXPECT_FALSE(pChild->GetGameObject()->ActiveSelf());
  }
  // An answer body that is not an object shows nothing either.
  Slot(1)->OnCompleteLevelUP(Msg::CHARACTER_LEVEL_UP, ePacketResult::SUCCESS, json::Node::MakeInt(3));
  Slot(1)->OnCompleteLevelUP(Msg::CHARACTER_LEVEL_UP, ePacketResult::SUCCESS, nullptr);
  EXPECT_EQ(anchor.GetTransform()->Children().size(), nChildren);
}

TEST_F(HeroStripTest, AutomaticPassesBringTheLaggardUpThenPushEveryoneTowardsTheCap) {
  CharacterInstanceData* pA = Hero("CHAR_A", 12);
  CharacterInstanceData* pB = Hero("CHAR_B", 10);
  CharacterInstanceData* pC = Hero("CHAR_C", 12);
  Team(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_1, {pA, pB, pC});
  // Gold must not cut the steps here, so that the numbers asked show the pass's own choice.
  Gold(1e15);
  Subscribe(kTicksPerDay);
  MakeStrip();
  // The setting is absent: the routine levels up, and the button says so.
  EXPECT_TRUE(Shown(*m_pParent, UI_Stage_Death_EventHandler::kAutoOn));
  EXPECT_FALSE(Shown(*m_pParent, UI_Stage_Death_EventHandler::kAutoOff));

  // Four frames are 0.08 s. The two that follow bring it to 0.12 s, past the first pass at 0.1 s.
  Frames(4);
  EXPECT_TRUE(Requests().empty()) << "the first pass comes 0.1 s after the strip is enabled";
  Frames(2);
  // CHAR_B stands at 10 and the others at 12, so the first pass asks exactly the two levels it
  // lacks and leaves the rest of the team alone.
  EXPECT_EQ(Requests(), (std::vector{Asked(pB, 2)}));
  Frames(16);
  // With all three at 12 each asks 100 - 12 = 88. One hero is asked for at a time, in slot order:
  // CHAR_B, CHAR_C, CHAR_A.
  EXPECT_EQ(Requests(), (std::vector{Asked(pB, 2), Asked(pB, 88), Asked(pC, 88), Asked(pA, 88)}))
      << "all at 12: each asks the rest up to the cap of 100";
  Frames(30);
  EXPECT_EQ(Requests().size(), 4u) << "all at the cap";
}

TEST_F(HeroStripTest, AutomaticPassesNeedTheSettingTheSubscriptionAndAFullBar) {
  CharacterInstanceData* pA = Hero("CHAR_A", 10);
  CharacterInstanceData* pB = Hero("CHAR_B", 20);
  Team(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_1, {pA, pB});
  Gold(1e15);
  // Ended one tick before the clock's now. The setting is absent, which counts as on, and gold is
  // plentiful, so only the subscription can hold the passes back.
  AutoInstanceData* pAuto = Subscribe(-1);
  MakeStrip();
  Frames(100, 0.05);
  EXPECT_TRUE(Requests().empty()) << "the subscription has ended";

  pAuto->END_TICKS(VornaTimeManager::Instance()->CURRENT_TICKS() + kTicksPerDay);
  // The subscription is running again from here on, so the silence that follows comes from the
  // setting.
  platform::Services::Prefs().SetInt("AUTO_LEVELUP", 0);
  UI_Stage_Death_EventHandler* pStrip = m_pParent->GetComponentInChildren<UI_Stage_Death_EventHandler>();
  // The setting is written directly and not through the auto screen, so the strip has to be told
  // to redraw its button.
  pStrip->_RefreshAutoButton();
  EXPECT_TRUE(Shown(*m_pParent, UI_Stage_Death_EventHandler::kAutoOff));
  Frames(60, 0.05);
  EXPECT_TRUE(Requests().empty()) << "switched off";

  platform::Services::Prefs().SetInt("AUTO_LEVELUP", 1);
  // 10 gold against a price of 216 for CHAR_A, the cheaper of the two, so neither bar can be full.
  // The slots need the refresh below, as the pass goes by what the bars show.
  Gold(10);
  Slot(1)->Refresh();
  Slot(2)->Refresh();
  Frames(30, 0.05);
  EXPECT_TRUE(Requests().empty()) << "no bar is full";
  Gold(1e15);
  Slot(1)->Refresh();
  Slot(2)->Refresh();
  Frames(30, 0.05);
  // CHAR_A at 10 is the laggard and asks for the ten levels up to CHAR_B at 20.
  EXPECT_EQ(Requests().front(), Asked(pA, 10));
}

TEST_F(HeroStripTest, TheWarpCounterMayGoBelowZeroTheBoneMimicCounterNever) {
  CharacterInstanceData* pGodG = Hero("CHAR_GOD_G", 1);
  CharacterInstanceData* pZombie = Hero("CHAR_ZG", 1);
  // Gives the warp hero its SK_WARP skill. Its counter shows only while it has an active skill,
  // which the end of this test takes away.
  CharacterManager::Instance()->GetGameCharacter(pGodG)->InitSkills();
  Team(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_1, {pGodG, pZombie});
  FactorTable* pTeam = CharacterManager::Instance()->GetTeamStat(eTeamType::TEAM_1);
  pTeam->SetData(eStatType::CONTENT_WARP_COOL_TIME, 1);
  pTeam->SetData(eStatType::CONTENT_BONE_MIMIC_COOL_TIME, 1);
  m_pRunning->m_nWarp = 5;
  m_pRunning->m_nMimic = 6;
  MakeStrip();
  // Neither hero has a PRIORITY, so the test asks which slot holds which. The slot numbers add up
  // to 3, which gives the other one.
  const int nGodG = Slot(1)->CHAR_INSTANCE_DATA() == pGodG ? 1 : 2;
  const int nZombie = 3 - nGodG;

  // 2.5 + 1 rounds to 4 (halves to even) - 5; 3 + 1 - 6 stops at 0.
  EXPECT_TRUE(Shown(SlotObject(nGodG), UI_Stage_DeathKnight_EventHandler::kWarpObject));
  EXPECT_EQ(Text(nGodG, UI_Stage_DeathKnight_EventHandler::kWarpRestLabel), "-1");
  EXPECT_TRUE(Shown(SlotObject(nZombie), UI_Stage_DeathKnight_EventHandler::kWarpObject));
  EXPECT_EQ(Text(nZombie, UI_Stage_DeathKnight_EventHandler::kWarpRestLabel), "0");
  // 3 + 1 - 2 = 2: above zero the bone-mimic counter is a plain difference, so the earlier 0 was
  // the lower limit at work.
  m_pRunning->m_nMimic = 2;
  Slot(nZombie)->Refresh();
  EXPECT_EQ(Text(nZombie, UI_Stage_DeathKnight_EventHandler::kWarpRestLabel), "2");

  // A warp hero without an available skill hides its counter; other heroes never show one.
  CharacterManager::Instance()->GetGameCharacter(pGodG)->LIST_ACTIVE_SKILL().clear();
  Slot(nGodG)->Refresh();
  EXPECT_FALSE(Shown(SlotObject(nGodG), UI_Stage_DeathKnight_EventHandler::kWarpObject));
  // Putting another hero into the slot redraws it without a call to Refresh, so no counter is left
  // over from the hero before.
  Slot(nGodG)->CHAR_INSTANCE_DATA(Hero("CHAR_A", 1));
  EXPECT_FALSE(Shown(SlotObject(nGodG), UI_Stage_DeathKnight_EventHandler::kWarpObject));
}

TEST_F(HeroStripTest, PartsWithoutTheirWidgetsOrRecordsNeitherFailNorSend) {
  CharacterInstanceData* pA = Hero("CHAR_A", 10);
  Gold(1e9);
  // A slot with none of its widgets and no strip: shown, pressed and answered.
  GameObject* pBare = GameObject::Create("BareSlot");
  // Made without the strip's builder, so it has no labels, bar, animator or anchor, and no strip
  // above it to ask for the curve.
  auto* pSlot = pBare->AddComponent<UI_Stage_DeathKnight_EventHandler>();
  pSlot->CHAR_INSTANCE_DATA(pA);
  EXPECT_FLOAT_EQ(pSlot->GAUGE(), 1.f) << "no bar to wait on";
  pSlot->OnClickUpgrade();
  ASSERT_EQ(Requests().size(), 1u);
  // There is no anchor to hang a level-up text on. The step passes if the call simply returns.
  pSlot->OnCompleteLevelUP(Msg::CHARACTER_LEVEL_UP, ePacketResult::SUCCESS, json::Parse(R"({"ADD_LEVEL":2})").m_Node);

  // A record without a level component or cost row, and a slot without a record, send nothing.
  pSlot->CHAR_INSTANCE_DATA(Hero("CHAR_DM", 1));
  pSlot->OnClickUpgrade();
  pSlot->CHAR_INSTANCE_DATA(nullptr);
  pSlot->OnClickUpgrade();
  // Still the one request of CHAR_A: neither the dark mage's record nor the empty slot has added
  // any.
  EXPECT_EQ(Requests().size(), 1u);

  // A strip without slots or team, and a dark-mage button without its widgets or a dark mage.
  GameObject* pStripObject = GameObject::Create("BareStrip");
  auto* pStrip = pStripObject->AddComponent<UI_Stage_Death_EventHandler>();
  pStrip->RefreshCharacterUI();
  // With a running subscription the pass is not turned away early and really meets the missing
  // slots and team.
  Subscribe(kTicksPerDay);
  EXPECT_TRUE(pStrip->AutoLevelUpPass());
  auto* pDarkMage = GameObject::Create("BareDarkMage")->AddComponent<UI_Stage_DarkMage_EventHandler>();
  // Regeneration is switched on so that it is not what stops the cast; the click has to cope with
  // the missing dark mage itself.
  DarkSpellManager::Instance()->ENABLE_RPS(true);
  pDarkMage->OnClickSkill();
  // Lets the bare slot, strip and dark-mage button go through their updates as well, not only
  // through the direct calls.
  Frames(10);
  EXPECT_EQ(Requests().size(), 1u);
}

TEST_F(HeroStripTest, TheAutoScreenSwitchesTheSettingsAndTheStripsLookFollows) {
  // The screen's template and bundle entries must exist before the strip's button asks the UI
  // manager to open it.
  UI_AutoLevelUP_Main::RegisterTemplate();
  assets::AssetBundleManager::SetManifest({"ui"});
  assets::AssetBundleManager::AddBundle("ui", {{"ui", assets::eAssetType::Text},
                                               {"Pf_Ui_Priority_2", assets::eAssetType::Template},
                                               {"Pf_Ui_Auto_LevelUP", assets::eAssetType::Template}});
  UIManager::Instance();
  Frames(3);
  MakeStrip();
  ASSERT_TRUE(ui::EventSystem::Click(*ui::FindInChildren(*m_pParent, UI_Stage_Death_EventHandler::kAutoButton)));
  Frames(3);
  stUIStatus status;
  // Fails here if the click did not open the screen; the reference taken on the next line needs a
  // loaded object.
  ASSERT_TRUE(UIManager::Instance()->GetLoadUI(eUIType::Pf_Ui_Auto_LevelUP, status));
  GameObject& screen = *status.UI_OBJECT.Get();

  ASSERT_TRUE(ui::EventSystem::Click(*ui::FindInChildren(screen, UI_AutoLevelUP_Main::kLevelUpButton)));
  // The default of -1 tells a stored 0 from a missing key. The setting was absent, which counts as
  // on, so the first click has to store 0.
  EXPECT_EQ(platform::Services::Prefs().GetInt("AUTO_LEVELUP", -1), 0);
  EXPECT_TRUE(Shown(*m_pParent, UI_Stage_Death_EventHandler::kAutoOff)) << "told through its refresh callback";
  EXPECT_FALSE(Shown(*m_pParent, UI_Stage_Death_EventHandler::kAutoOn));
  ASSERT_TRUE(ui::EventSystem::Click(*ui::FindInChildren(screen, UI_AutoLevelUP_Main::kLevelUpButton)));
  EXPECT_EQ(platform::Services::Prefs().GetInt("AUTO_LEVELUP", -1), 1);
  EXPECT_TRUE(Shown(*m_pParent, UI_Stage_Death_EventHandler::kAutoOn));

  // The absent value means the opposite here: automatic levelling is on by default and automatic
  // casting is off, so the first click stores 1.
  EXPECT_FALSE(UI_AutoLevelUP_Main::IsAutoDarkSpellOn());
  ASSERT_TRUE(ui::EventSystem::Click(*ui::FindInChildren(screen, UI_AutoLevelUP_Main::kDarkSpellButton)));
  EXPECT_EQ(platform::Services::Prefs().GetInt("AUTO_DARKSPELL", -1), 1);
}

// Adds a dark mage to the fight whose AI only records, and finds the strip's button for it. Mana
// is set through DarkSpellManager and casts are read from m_pAI.
class DarkMageTest : public HeroStripTest {
 protected:
  void SetUp() override {
    HeroStripTest::SetUp();
    CharacterInstanceData* pRecord = Hero("CHAR_DM", 1);
    GameCharacter* pDarkMage = CharacterManager::Instance()->GetGameCharacter(pRecord);
    GameObject* pObject = GameObject::Create("DarkMage");
    // The recording AI and the observer sit on the same object, and the AI is added first, so it
    // is already there when InitObserver ties the object to the fighting character.
    m_pAI = pObject->AddComponent<RecordingAI>();
    pObject->AddComponent<Observer_Component>()->InitObserver(nullptr, eTeamType::TEAM_1, eAIType::NONE, false,
                                                              pDarkMage);
    MakeStrip();
    m_pButton = ui::FindInChildren(*m_pParent, UI_Stage_DarkMage_EventHandler::kObjectName);
  }
  float Fill() const {
    return ui::FindWidget<ui::Image>(*m_pButton, UI_Stage_DarkMage_EventHandler::kGaugeImage)->FillAmount();
  }
  int SkillState() const { return m_pButton->GetComponent<ui::Animator>()->GetInteger("State"); }
  size_t Effects() const {
    size_t nCount = 0;
    for (engine::Transform* pChild : m_pButton->GetTransform()->Children()) {
      const GameObject* pObject = pChild->GetGameObject();
      // A removed effect can still be among the children for a moment, so only living objects are
      // counted. The name has "(Clone)" added because each effect is a copy of a template.
      if (engine::IsAlive(pObject) &&
          pObject->Name() == std::string(UI_Stage_DarkMage_EventHandler::kTouchEffect) + "(Clone)")
        ++nCount;
    }
    return nCount;
  }
  // Tells whether the click was taken, not whether a spell was cast. The first press in the gauge
  // test returns true and still casts nothing; look at m_pAI for the cast.
  bool Cast() {
    return ui::EventSystem::Click(*ui::FindInChildren(*m_pButton, UI_Stage_DarkMage_EventHandler::kSkillButton));
  }

  RecordingAI* m_pAI = nullptr;
  GameObject* m_pButton = nullptr;
};

TEST_F(DarkMageTest, TheGaugeFollowsTheManaEveryFrameAndACastNeedsRegenerationAndAFullGauge) {
  DarkSpellManager* pSpell = DarkSpellManager::Instance();
  pSpell->IncreaseDarkSpell(50);
  Frames(1);
  EXPECT_FLOAT_EQ(Fill(), 0.5f);
  EXPECT_EQ(SkillState(), 0);
  // Regeneration is on, so the half-full gauge is the only thing left to stop the cast. No frame
  // runs before it is switched off again, so it adds no mana in between.
  pSpell->ENABLE_RPS(true);
  ASSERT_TRUE(Cast());
  EXPECT_TRUE(m_pAI->m_listState.empty()) << "not full";

  // Now the other way round: the gauge gets full while regeneration is off, which shows that each
  // condition blocks the cast alone.
  pSpell->ENABLE_RPS(false);
  pSpell->IncreaseDarkSpell(50);
  Frames(1);
  EXPECT_FLOAT_EQ(Fill(), 1.f);
  EXPECT_EQ(SkillState(), 1);
  Cast();
  EXPECT_TRUE(m_pAI->m_listState.empty()) << "regeneration is off while a stage starts";
  EXPECT_EQ(Effects(), 0u);

  // Both conditions hold now, and no frame has run since the refused press, so the switch is the
  // only difference.
  pSpell->ENABLE_RPS(true);
  Cast();
  EXPECT_EQ(m_pAI->m_listState, (std::vector{eAIStateType::Skill}));
  EXPECT_EQ(Effects(), 1u);
  // 95 x 0.02 s = 1.9 s, and the ten frames after it make 2.1 s, so the two checks lie on either
  // side of the 2 s limit.
  Frames(95);
  EXPECT_EQ(Effects(), 1u);
  Frames(10);
  EXPECT_EQ(Effects(), 0u) << "the touch effect lasts 2 s";
}

TEST_F(DarkMageTest, TheAutomaticCastNeedsTheSettingAndATripleSpeedPass) {
  DarkSpellManager* pSpell = DarkSpellManager::Instance();
  pSpell->ENABLE_RPS(true);
  pSpell->IncreaseDarkSpell(100);
  // Ten seconds with a full gauge and regeneration on, ample time for an automatic cast if the
  // setting allowed one.
  Frames(200, 0.05);
  EXPECT_TRUE(m_pAI->m_listState.empty()) << "the setting is absent: off";
  // With the setting on, the missing pass is the one condition left, and the recorder has to stay
  // empty for another ten seconds.
  platform::Services::Prefs().SetInt("AUTO_DARKSPELL", 1);
  Frames(200, 0.05);
  EXPECT_TRUE(m_pAI->m_listState.empty()) << "no daily pass applies the triple speed";
}

}  // namespace
