// The battle-soul ladder played by clicks against answers the test gives: the quick menu's way in,
// the tiles' looks and what each opens, the reward preview, the stage popups' opponent, rewards,
// heroes standing and team, and the start up to the change to the ladder's fight; then the care
// of the run between fights (heal, revive, horns, the return to stage 1) and the opponent re-roll.

#include <gtest/gtest.h>

#include <any>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/CharacterManager.h"
#include "core/StateManager.h"
#include "core/VornaGlobal.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/UIManager.h"
#include "core/ui/eUIType.h"
#include "data/CharacterInstanceData.h"
#include "data/CharacterInstanceManager.h"
#include "data/DataFixture.h"
#include "data/ItemInstanceData.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/RewardPackageManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "growth/GrowthRegistration.h"
#include "growth/TeamInstanceData.h"
#include "growth/TeamInstanceManager.h"
#include "modes/BattleSoulInstanceData.h"
#include "modes/BattleSoulInstanceManager.h"
#include "modes/BattleSoulTemplateManager.h"
#include "modes/ModesRegistration.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Transform.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Selectable.h"
#include "screens/growth/UI_TeamSetting.h"
#include "screens/modes/UI_BattleSoul_Character_Management_Popup.h"
#include "screens/modes/UI_BattleSoul_Main.h"
#include "screens/modes/UI_BattleSoul_Stage_EnemyRefresh_Popup.h"
#include "screens/modes/UI_BattleSoul_Stage_Popup.h"
#include "screens/stage/UI_Stage_QuickMenu.h"
#include "server/ClientNetworkManager.h"
#include "server/VirtualServerManager.h"
#include "stage/StageRegistration.h"

namespace {

using engine::GameObject;
using Msg = ePacketMessageType;

// A fragment without outer braces, since LadderHeroes pastes it into a hero object that it has
// already opened.
constexpr const char* kLadderComponents =
    R"("COMPONENT":["CHARACTER_LEVEL#UC_LEVEL","CHARACTER_ENHANCE#UC_ENHANCE","CHARACTER_RANK#UC_RANK"])";
// Three heroes (the knight ranks first) and six opponent heroes, one more than the slots.
std::string LadderHeroes() {
  std::string strTable = R"({"HERO":{)";
  const std::vector<std::pair<const char*, int>> listHero = {{"BS_KNIGHT", 9}, {"BS_ARCHER", 5}, {"BS_MAGE", 1},
                                                             {"BS_E1", 1},     {"BS_E2", 1},     {"BS_E3", 1},
                                                             {"BS_E4", 1},     {"BS_E5", 1},     {"BS_E6", 1}};
  // Types run from 2 to 10, one for each hero. The priorities 9, 5 and 1 fix the order in which a
  // team is shown, whatever order its members were added in; the opponents share priority 1 and
  // appear in the order of their profile.
  for (size_t i = 0; i < listHero.size(); ++i) {
    // For i = 0 this adds "BS_KNIGHT":{"CHARACTER_TYPE":2,"PRIORITY":9, and then the components;
    // later rows begin with a comma. The quote is wrapped in std::string so that the pluses join
    // strings and not bare pointers.
    strTable += (i ? "," : "") + std::string("\"") + listHero[i].first + R"(":{"CHARACTER_TYPE":)" +
                std::to_string(2 + i) + R"(,"PRIORITY":)" + std::to_string(listHero[i].second) + "," +
                kLadderComponents + "}";
  }
  return strTable + "}}";
}
// NO_ITEM is missing from this table and must stay so: the packages and the BS_ODD template use it
// as a key that finds nothing.
constexpr const char* kLadderItems = R"({"S":{"GOLD":{"TYPE":1001,"ICON":"icon_gold"},
  "CASH":{"TYPE":1002,"ICON":"icon_cash"},"HORN":{"TYPE":1602,"ICON":"icon_dragon_horn"}}})";
// Stage 2 pays gold, an entry that is no item, cash, and a bonus of cash; stage 3 has five
// entries for four slots.
constexpr const char* kLadderPackages = R"({
  "IP_BS_CLEAR":[{"TYPE":1,"GROUP_ID":0,"DATA_ID":"GOLD","MIN":300,"MAX":300,"UNIT":1,"RATE":100},
                 {"TYPE":1,"GROUP_ID":0,"DATA_ID":"NO_ITEM","MIN":1,"MAX":1,"UNIT":1,"RATE":100},
                 {"TYPE":1,"GROUP_ID":0,"DATA_ID":"CASH","MIN":20,"MAX":20,"UNIT":1,"RATE":100}],
  "IP_BS_BONUS":[{"TYPE":1,"GROUP_ID":0,"DATA_ID":"CASH","MIN":5,"MAX":5,"UNIT":1,"RATE":100}],
  "IP_BS_WIDE":[{"TYPE":1,"GROUP_ID":0,"DATA_ID":"GOLD","MIN":1,"MAX":1,"UNIT":1,"RATE":100},
                {"TYPE":1,"GROUP_ID":0,"DATA_ID":"GOLD","MIN":2,"MAX":2,"UNIT":1,"RATE":100},
                {"TYPE":1,"GROUP_ID":0,"DATA_ID":"GOLD","MIN":3,"MAX":3,"UNIT":1,"RATE":100},
                {"TYPE":1,"GROUP_ID":0,"DATA_ID":"GOLD","MIN":4,"MAX":4,"UNIT":1,"RATE":100},
                {"TYPE":1,"GROUP_ID":0,"DATA_ID":"GOLD","MIN":5,"MAX":5,"UNIT":1,"RATE":100}]})";
// Both templates share a ladder of three stages, so STAGE_NUMBER(4) means a finished run. BS_1 has
// the usual limits and costs in items that exist. BS_ODD allows no free re-rolls and names NO_ITEM
// for what it sells and charges. Stage 3 names a bonus package that does not exist, which must add
// nothing to its rewards.
constexpr const char* kLadderTemplate = R"({
  "BATTLE_SOUL_INFO":[{"TEMPLATE_KEY":"BS_1","BATTLE_SOUL_STAGE_LIST_KEY":"BS_LADDER",
      "BATTLE_SOUL_RETURN_ITEM_TKEY":"CASH","BATTLE_SOUL_RETURN_ITEM_COUNT":100,
      "CHAR_RECOVERY_ITEM_TKEY":"GOLD","CHAR_RECOVERY_ITEM_COUNT":2.5,
      "CHAR_REVIVE_ITEM_TKEY":"HORN","CHAR_REVIVE_ITEM_COUNT":1,
      "HORN_BUY_COUNT":3,"HORN_COST_TKEY":"CASH","HORN_COST_COUNT":50,"HORN_REWARD_TKEY":"HORN","HORN_REWARD_COUNT":1,
      "BATTLE_SOUL_REFRESH_COUNT":3,"BATTLE_SOUL_REFRESH_BUY_COUNT":2,
      "BATTLE_SOUL_REFRESH_COST_TKEY":"CASH","BATTLE_SOUL_REFRESH_COST_COUNT":30},
    {"TEMPLATE_KEY":"BS_ODD","BATTLE_SOUL_STAGE_LIST_KEY":"BS_LADDER",
      "HORN_BUY_COUNT":1,"HORN_COST_TKEY":"NO_ITEM","HORN_COST_COUNT":5,"HORN_REWARD_TKEY":"NO_ITEM","HORN_REWARD_COUNT":2,
      "BATTLE_SOUL_REFRESH_COUNT":0,"BATTLE_SOUL_REFRESH_BUY_COUNT":1,
      "BATTLE_SOUL_REFRESH_COST_TKEY":"NO_ITEM","BATTLE_SOUL_REFRESH_COST_COUNT":30}],
  "BS_LADDER":[{"STAGE":1,"CLEAR_PACKAGE":"IP_BS_BONUS"},
               {"STAGE":2,"CLEAR_PACKAGE":"IP_BS_CLEAR","BONUS_PACKAGE":"IP_BS_BONUS"},
               {"STAGE":3,"CLEAR_PACKAGE":"IP_BS_WIDE","BONUS_PACKAGE":"NO_PACKAGE"}]})";
// The {0} in the two care texts takes the cost, so 2.5 gives "Heal for 2.5." These are also the
// only places where the heal and revive popups show what they charge.
constexpr const char* kLadderStrings = R"({"STRING":[{"KEY":"STRING_RANKING_STAGE","ENGLISH":"Stage {0}"},
  {"KEY":"STRING_DESC_HP_RECOVERY","ENGLISH":"Heal for {0}."},{"KEY":"STRING_DESC_RISE_AGAIN_1","ENGLISH":"Revive for {0}."},
  {"KEY":"STRING_MSG_TITLE_DRAGON_LAIR_REFRESH_CHANGE","ENGLISH":"More searches"},
  {"KEY":"STRING_MSG_DESC_DRAGON_LAIR_REFRESH_CHANGE_1","ENGLISH":"Pay for them?"}]})";

// Collects requests and leaves them unanswered. What a successful answer would change in the run
// is written by the test itself before it calls Answer.
class LadderKeepingServer final : public VirtualServerManager {
 public:
  void ReceivedMessage(ePacketMessageType eType, const json::NodePtr& body) override {
    m_listSent.emplace_back(eType, body);
  }
  std::vector<std::pair<ePacketMessageType, json::NodePtr>> m_listSent;
};

// StateManager makes the fight state through a factory and the tests hold no pointer to it, so the
// parameters are kept outside it. SetUp empties the list, as a global would carry entries from one
// test to the next.
std::vector<StateParams> g_listLadderFightParams;
// Stands in for the real fight. A recorded SetParam is the proof that a change to the fight was
// asked for, and with which run.
class LadderFightState final : public BaseState {
 public:
  eStateType STATE_TYPE() const override { return eStateType::STATE_TYPE_BATTLE_SOUL; }
  void SetParam(const StateParams& data) override { g_listLadderFightParams.push_back(data); }
};
// Where the test stands: a change asked of it is kept, never carried out, so no scene is loaded.
class LadderLogoState final : public BaseState {
 public:
  eStateType STATE_TYPE() const override { return eStateType::STATE_TYPE_LOGO; }
  // Drops the change that the state holds. It has to run before the next frame, which could
  // otherwise carry the change out.
  void ForgetChange() { m_NextState = nullptr; }
};

// The tests share one cycle: click, read the request with Sent, write into the run what the server
// would have changed, then Answer. The order matters because the screens redraw from the run when
// the answer comes, so a run changed afterwards would not be seen.
class BattleSoulLadderScreenTest : public DataFixture {
 protected:
  // Registrations, tables and bundles come first, then the managers, then the player's heroes,
  // whose records are made from the loaded character templates. A step moved up would run without
  // the data that it needs.
  void SetUp() override {
    DataFixture::SetUp();
    ui::Screen::SetSize(1080, 1920);
    RegisterStageInstanceTypes();
    RegisterGrowthInstanceTypes();
    RegisterModesInstanceTypes();
    RegisterTeamSettingTemplates();
    UI_BattleSoul_Main::RegisterTemplate();
    UI_BattleSoul_Stage_Popup::RegisterTemplate();
    UI_BattleSoul_Stage_EnemyRefresh_Popup::RegisterTemplate();
    RegisterBattleSoulCareTemplates();
    // Stands in for the top bar, whose presence puts popups on the popup stack.
    assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Top_Wealth)),
                                            [](GameObject& root) { root.AddComponent<ui::RectTransform>(); });
    // LoadTables has to come before the Instance calls and the hero loop below, since the items,
    // packages, stages and heroes that the tests look up come from these tables.
    LoadTables({{"CHARACTER_TEMPLATE", LadderHeroes()},
                {"ITEM_TEMPLATE", kLadderItems},
                {"ITEM_PACKAGE_TEMPLATE", kLadderPackages},
                {"BATTLE_SOUL_TEMPLATE", kLadderTemplate},
                {"STRING_TABLE", kLadderStrings}});
    std::vector<assets::stAssetEntry> listUI{{"ui", assets::eAssetType::Text}};
    for (const eUIType eType :
         {eUIType::Pf_Ui_Dragon_Lair, eUIType::Pf_Ui_Dragon_Lair_Stage_Info_Popup,
          eUIType::Pf_Ui_Dragon_Lair_Stage_Clear_Info_Popup, eUIType::Pf_Ui_TeamSetting,
          eUIType::Pf_Ui_Dragon_Lair_Stage_Refresh_Enemy_Popup, eUIType::Pf_Ui_Dragon_Lair_Return_Popup,
          eUIType::Pf_Ui_Dragon_Lair_Revive_Popup, eUIType::Pf_Ui_Dragon_Lair_Recovery_Popup,
          eUIType::Pf_Ui_Dragon_Lair_Character_Management_Popup, eUIType::Pf_Ui_Dragon_Lair_Dragon_Horn_Shop_Popup,
          eUIType::Pf_Ui_Top_Wealth}) {
      listUI.push_back({std::string(ToString(eType)), assets::eAssetType::Template});
    }
    // The grid item is a template that the list makes for its entries and not a screen with an
    // eUIType, so it is added under its own name.
    listUI.push_back({UI_BattleSoul_Character_Management_GridItem::kTemplateName, assets::eAssetType::Template});
    assets::AssetBundleManager::SetManifest({"ui", "icon"});
    assets::AssetBundleManager::AddBundle("ui", listUI);
    // The sprite names repeat the ICON values of the item table. With this bundle HasIcon is true
    // for a known item, which gives meaning to the cases where an unknown key shows none.
    assets::AssetBundleManager::AddBundle("icon", {{"icon", assets::eAssetType::Text},
                                                   {"icon_gold", assets::eAssetType::Sprite},
                                                   {"icon_cash", assets::eAssetType::Sprite},
                                                   {"icon_dragon_horn", assets::eAssetType::Sprite}});
    g_listLadderFightParams.clear();
    StateManager::RegisterStateClass(eStateType::STATE_TYPE_LOGO, [](GameObject& owner) -> BaseState* {
      return owner.AddComponent<LadderLogoState>();
    });
    StateManager::RegisterStateClass(eStateType::STATE_TYPE_BATTLE_SOUL, [](GameObject& owner) -> BaseState* {
      return owner.AddComponent<LadderFightState>();
    });
    GameObject::Create("StateManager")->AddComponent<StateManager>();
    // Links the state the test stands in to the fight state, the one change that a successful
    // start asks for.
    StateManager::Instance()->RegisterChild(eStateType::STATE_TYPE_LOGO, eStateType::STATE_TYPE_BATTLE_SOUL);
    ItemTemplateManager::Instance();
    RewardPackageManager::Instance();
    BattleSoulTemplateManager::Instance();
    StringTableManager::Instance();
    CharacterManager::Instance();
    m_pNet = ClientNetworkManager::Instance();
    auto pServer = std::make_unique<LadderKeepingServer>();
    // Taken before the move, after which the network manager owns the server and pServer is empty.
    m_pServer = pServer.get();
    m_pNet->m_VirtualServerManager = std::move(pServer);
    m_pNet->NETWORK_MODE(eNetworkMode::VIRTUAL);
    m_pUI = UIManager::Instance();
    UserManager::Instance()->SELF_USER_ID(7);
    // The player owns only these three. The BS_E heroes exist as templates and appear in
    // opponents, but there is no owned record of them.
    for (const char* szHero : {"BS_KNIGHT", "BS_ARCHER", "BS_MAGE"}) {
      auto pData = CharacterInstanceManager::CreateInstanceData(CharacterManager::Instance()->GetTemplate(szHero));
      m_mapHero[szHero] = Self()->GetManager<CharacterInstanceManager>()->AddCharacter(std::move(pData));
    }
    Frames(2);
  }

  static UserData* Self() { return UserManager::Instance()->GetSelf(); }
  // Adds a run and returns the manager's own record, which tests then change in place. A second
  // call adds another run and does not replace the first, so a test that needs a fresh one must
  // remove the old.
  static BattleSoulInstanceData* Run(int32_t nStage, const char* szTemplate = "BS_1") {
    auto* pRuns = Self()->GetManager<BattleSoulInstanceManager>();
    BattleSoulInstanceData* pRun = pRuns->AddInstanceData(BattleSoulInstanceManager::CreateInstanceData(
        BattleSoulTemplateManager::Instance()->GetBattleSoulTemplateData(szTemplate)));
    pRun->STAGE_NUMBER(nStage);
    return pRun;
  }
  // An opponent with the heroes of these keys, named and levelled.
  static json::NodePtr Opponent(const std::vector<std::string>& listHero, const std::string& strNick = "Rival") {
    // An empty list still gives a full profile with an account and an empty CHAR array. The quick
    // menu test depends on that: such an opponent counts as none.
    json::NodePtr arrChar = json::Node::MakeArray();
    for (const std::string& strKey : listHero) {
      json::NodePtr dicChar = json::Node::MakeObject();
      dicChar->Set("CHAR_TKEY", json::Node::MakeString(strKey));
      dicChar->Set("RANK", json::Node::MakeInt(2));
      arrChar->Add(dicChar);
    }
    json::NodePtr dicAccount = json::Node::MakeObject();
    dicAccount->Set("NICK_NAME", json::Node::MakeString(strNick));
    // This level is the 7 in the "(Lv.7)" that the popups put after the name.
    dicAccount->Set("ACCOUNT_LEVEL", json::Node::MakeInt(7));
    json::NodePtr dicProfile = json::Node::MakeObject();
    dicProfile->Set("ID", json::Node::MakeString("9000000000000001"));
    dicProfile->Set("CHAR", arrChar);
    dicProfile->Set("ACCOUNT_DATA", dicAccount);
    return dicProfile;
  }
  // Team({}) saves a team with no members, which is a different case from having no team at all.
  // The assertion ends this helper only; the calling test goes on after it.
  void Team(const std::vector<const char*>& listHero) {
    auto pTeam = TeamInstanceManager::CreateInstanceData(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_BATTLE_SOUL);
    for (const char* szHero : listHero) pTeam->AddCharacter(m_mapHero[szHero]->UNIQUE_ID());
    ASSERT_TRUE(Self()->GetManager<TeamInstanceManager>()->AddInstanceData(std::move(pTeam)));
  }
  void Frames(int nCount) {
    for (int i = 0; i < nCount; ++i) world.Tick(0.05);
  }
  // The screen is remembered in m_pMain, the root that the tile clicks and label checks start
  // from, and a later call replaces it. One frame runs before it is returned.
  GameObject* Main() {
    m_pUI->MakeUI(
        eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Dragon_Lair, [&](eUIType, eUIType, GameObject* p) { m_pMain = p; },
        false);
    Frames(1);
    return m_pMain;
  }
  // Null means that the screen is not loaded or that its object has gone, which is how the tests
  // see that a popup closed.
  static GameObject* Loaded(eUIType eType) {
    stUIStatus status;
    return UIManager::Instance()->GetLoadUI(eType, status) ? status.UI_OBJECT.Get() : nullptr;
  }
  // The popup a tile opens, once made.
  UI_BattleSoul_Stage_Popup* Touch(int nStage, eUIType eType) {
    // Null comes back both when the click fails and when no popup of that type is loaded. A test
    // that expects null therefore needs a second sign that the tile was really pressed.
    if (!Click("Stages/Stage_" + std::to_string(nStage), m_pMain)) return nullptr;
    Frames(1);
    GameObject* pPopup = Loaded(eType);
    return pPopup ? pPopup->GetComponent<UI_BattleSoul_Stage_Popup>() : nullptr;
  }
  // Accepts a null root and returns false. Text, Shown and the other readers below use the root at
  // once and need a real one.
  static bool Click(const std::string& strPath, GameObject* pRoot) {
    GameObject* pButton = pRoot ? ui::FindInChildren(*pRoot, strPath) : nullptr;
    return pButton && ui::EventSystem::Click(*pButton);
  }
  // A missing label gives a question mark and so cannot pass for an empty one.
  static std::string Text(const std::string& strPath, GameObject* pRoot) {
    const ui::Label* pLabel = ui::FindWidget<ui::Label>(*pRoot, strPath);
    return pLabel ? pLabel->Text() : "?";
  }
  // Looks at the object's own flag, so a reward slot counts as shown even under a hidden panel.
  static bool Shown(const std::string& strPath, GameObject* pRoot) {
    GameObject* pObject = ui::FindInChildren(*pRoot, strPath);
    return pObject && pObject->ActiveSelf();
  }
  // Each slot as "KEY hp" ("-" for an empty slot).
  static std::vector<std::string> SlotsOf(const std::vector<engine::Handle<UI_Team_DeathKnight_EventHandler>>& arr) {
    std::vector<std::string> listSlot;
    for (const auto& hSlot : arr) {
      const UI_Team_DeathKnight_EventHandler* pSlot = hSlot.Get();
      const CharacterInstanceData* pRecord = pSlot ? pSlot->CHAR_INSTANCE_DATA() : nullptr;
      // -9 marks a handle that leads to no slot, apart from the -1 of a slot without an HP bar.
      // The %g format drops trailing zeros and float noise: 1.0 prints as 1, and 0.001f as 0.001.
      char szHP[16];
      std::snprintf(szHP, sizeof(szHP), "%g", pSlot ? pSlot->REST_HP() : -9.0);
      listSlot.push_back(pRecord ? pRecord->TEMPLATE_KEY() + " " + szHP : std::string("- ") + szHP);
    }
    return listSlot;
  }
  // The list has one entry for each slot, empty when the slot is hidden. A gap so keeps its place:
  // gold, a gap, cash and the bonus read as "300", "", "20", "5".
  static std::vector<std::string> RewardsOf(GameObject& root, const std::string& strPanel) {
    std::vector<std::string> listReward;
    for (int i = 1; i <= UI_BattleSoul_Main::kRewardSlots; ++i) {
      const std::string strSlot = strPanel + "/Reward_" + std::to_string(i);
      listReward.push_back(Shown(strSlot, &root) ? Text(strSlot + "/Count", &root) : "");
    }
    return listReward;
  }
  // The player's stock of an item, its first stack made when there is none.
  static void Stock(const char* szItem, double dCount) {
    // Sets the count and does not add to it, so a test can go from enough to short and back. A new
    // stack gets its count before AddItem takes over the record, as pItem is empty after the move.
    auto* pItems = Self()->GetManager<ItemInstanceManager>();
    if (ItemInstanceData* pItem = pItems->GetItem(std::string_view(szItem))) {
      pItem->COUNT(dCount);
      return;
    }
    auto pItem = ItemInstanceManager::CreateInstanceData(ItemTemplateManager::Instance()->GetItemTemplate(szItem));
    pItem->COUNT(dCount);
    ASSERT_TRUE(pItems->AddItem(std::move(pItem), false, false));
  }
  // The screen a click made, once made, with its component.
  template <class T>
  T* Opened(eUIType eType) {
    // The frame runs before the lookup, so a popup that needs a frame to appear is found. Null
    // also covers an object without the component T, which makes one ASSERT_NE check both the
    // screen and its kind.
    Frames(1);
    GameObject* pObject = Loaded(eType);
    return pObject ? pObject->GetComponent<T>() : nullptr;
  }
  // A missing button also gives false, so a check for false says something only where the same
  // path is found usable in another case.
  static bool Interactable(const std::string& strPath, GameObject* pRoot) {
    const ui::Button* pButton = ui::FindWidget<ui::Button>(*pRoot, strPath);
    return pButton && pButton->IsInteractable();
  }
  // Red means the failed colour that the game uses for a price the player cannot pay.
  static bool IsRed(const std::string& strPath, GameObject* pRoot) {
    const ui::Label* pLabel = ui::FindWidget<ui::Label>(*pRoot, strPath);
    return pLabel && pLabel->GetColor() == VornaGlobal::GetFailedColor();
  }
  static bool HasIcon(const std::string& strPath, GameObject* pRoot) {
    const ui::Image* pImage = ui::FindWidget<ui::Image>(*pRoot, strPath);
    return pImage && pImage->GetSprite() != nullptr;
  }
  // Hands over the requests so far and leaves the list empty. Called for its effect alone, it
  // drops what came before, so that the next count covers one click.
  std::vector<std::pair<Msg, json::NodePtr>> Sent() { return std::exchange(m_pServer->m_listSent, {}); }
  // Builds the smallest body an answer needs, the result number, where 0 is success. The
  // dictionary is added only if given, and is how a re-roll's candidate reaches the popup.
  void Answer(Msg eType, int nResult, const json::NodePtr& dicData = nullptr) {
    json::NodePtr body = json::Parse(R"({"PACKET_RESULT":{"RESULT":)" + std::to_string(nResult) + "}}").m_Node;
    if (dicData) body->Set("DICTIONARY_DATA_1", dicData);
    m_pNet->OnReceived(eType, body);
    // The answer may have asked the logo state for a change to the fight. It is forgotten here,
    // before the frame below, so the request stays recorded but no scene is loaded. The cast gives
    // null for any other state, which is then left alone.
    if (auto* pState = dynamic_cast<LadderLogoState*>(StateManager::Instance()->CURRENT_STATE()))
      pState->ForgetChange();
    Frames(1);
  }

  UIManager* m_pUI = nullptr;
  ClientNetworkManager* m_pNet = nullptr;
  LadderKeepingServer* m_pServer = nullptr;
  GameObject* m_pMain = nullptr;
  // Points to the records that the character manager owns; Team takes their ids from here, and the
  // care tests compare popups against them.
  std::map<std::string, CharacterInstanceData*> m_mapHero;
};

TEST_F(BattleSoulLadderScreenTest, TilesMarkTheCurrentStageAndClearedOnesUpToTheLaddersEnd) {
  struct stCase {
    const char* m_szName;
    int32_t m_nStage;  // 0: no run
  };
  // Stage 4 lies past the last stage of the ladder, the state that a run has after winning stage
  // 3.
  for (const stCase& testCase :
       {stCase{"no run", 0}, stCase{"a fresh run", 1}, stCase{"stage 2", 2}, stCase{"after the last stage", 4}}) {
    SCOPED_TRACE(testCase.m_szName);
    if (testCase.m_nStage > 0) Run(testCase.m_nStage);
    ASSERT_NE(Main(), nullptr);
    // Without a run the ladder looks the same as one that stands at stage 1.
    const int32_t nCurrent = testCase.m_nStage > 0 ? testCase.m_nStage : 1;
    for (int n = 1; n <= UI_BattleSoul_Main::kStages; ++n) {
      const std::string strTile = "Stages/Stage_" + std::to_string(n);
      // The current tile has both Select and Off, since it is not cleared yet. At stage 2 that
      // gives tile 1 On, tile 2 Off with Select, and tile 3 Off. At stage 4 the tiles are On and
      // no tile has Select.
      EXPECT_EQ(Shown(strTile + "/Select", m_pMain), n == nCurrent) << n;
      EXPECT_EQ(Shown(strTile + "/On", m_pMain), n < nCurrent) << n;
      EXPECT_EQ(Shown(strTile + "/Off", m_pMain), n >= nCurrent) << n;
      EXPECT_EQ(Text(strTile + "/On/Label_Number", m_pMain), std::to_string(n));
      EXPECT_EQ(Text(strTile + "/Off/Label_Number", m_pMain), std::to_string(n));
    }
    // The screen and the run are both removed, because the next case must find neither; Run would
    // otherwise put its new run beside the old one.
    m_pUI->DestroyUI(eUIType::Pf_Ui_Dragon_Lair);
    for (const auto& pRun : Self()->GetManager<BattleSoulInstanceManager>()->GetInstanceDataList())
      Self()->GetManager<BattleSoulInstanceManager>()->RemoveInstanceData(pRun->UNIQUE_ID());
    Frames(1);
  }
}

TEST_F(BattleSoulLadderScreenTest, ATileAboveTheCurrentOneOpensThePreviewUnderItsAnchor) {
  BattleSoulInstanceData* pRun = Run(1);
  ASSERT_NE(Main(), nullptr);
  auto* pMain = m_pMain->GetComponent<UI_BattleSoul_Main>();
  // There is one preview object, placed under the first anchor and moved to the anchor of the
  // stage touched. The pointer stays good while the path to it changes, so later lookups go
  // through Anchor_2 and then Anchor_3.
  GameObject* pPreview = ui::FindInChildren(*m_pMain, "Anchors/Anchor_1/Preview");
  ASSERT_NE(pPreview, nullptr);
  EXPECT_FALSE(pPreview->ActiveSelf());
  auto* pRect = pPreview->GetComponent<ui::RectTransform>();
  // An offset other than zero, so that a move which kept the world position, or reset the local
  // one, would change these numbers.
  pRect->SetAnchoredPosition({40, -60});

  // Null alone could also mean a click that missed. The preview turning active below shows that
  // the tile was pressed and took the other way.
  ASSERT_EQ(Touch(2, eUIType::Pf_Ui_Dragon_Lair_Stage_Info_Popup), nullptr) << "no popup for a later stage";
  EXPECT_EQ(Loaded(eUIType::Pf_Ui_Dragon_Lair_Stage_Clear_Info_Popup), nullptr);
  EXPECT_TRUE(pPreview->ActiveSelf());
  // The anchors are counted from 0 and the stages from 1, so stage 2 belongs to index 1.
  EXPECT_EQ(pPreview->GetTransform()->Parent(), pMain->m_arrPreviewRewardPosition[1]->GetTransform());
  EXPECT_EQ(pRect->AnchoredPosition().x, 40) << "the local placement is kept";
  EXPECT_EQ(pRect->AnchoredPosition().y, -60);
  auto* pHandler = pPreview->GetComponent<UI_BattleSoul_Stage_Preview_Reward>();
  EXPECT_EQ(pHandler->SELECT_STAGE(), 2);
  EXPECT_EQ(pHandler->BATTLE_SOUL_INSTANCE_DATA(), pRun);
  // Gold, a gap for the entry that is no item, cash, then the bonus's cash.
  EXPECT_EQ(RewardsOf(*m_pMain, "Anchors/Anchor_2/Preview"), (std::vector<std::string>{"300", "", "20", "5"}));

  // Five entries for four slots show the first four; anchors past the ladder do nothing.
  pMain->OnClickPreviewReward(3);
  EXPECT_EQ(RewardsOf(*m_pMain, "Anchors/Anchor_3/Preview"), (std::vector<std::string>{"1", "2", "3", "4"}));
  for (const int32_t nStage : {0, 4, -1}) {
    pMain->OnClickPreviewReward(nStage);
    EXPECT_EQ(pHandler->SELECT_STAGE(), 3) << nStage;
  }
  // The exit only hides the preview; the object stays where it is for the next touch.
  ASSERT_TRUE(Click("Anchors/Anchor_3/Preview/Btn_Exit", m_pMain));
  EXPECT_FALSE(pPreview->ActiveSelf());
}

TEST_F(BattleSoulLadderScreenTest, TheCurrentStagesPopupShowsTheOpponentsKeptHPTheRewardsAndTheTeam) {
  BattleSoulInstanceData* pRun = Run(2);
  // The name holds markup so that the label has to make it harmless. The check further down that
  // MarkupSafeName really changes this name keeps the comparison from passing on the raw text.
  const std::string strNick = "<color=red>Rival</color>";
  // Six heroes for five slots: BS_E6 finds no place and must simply be left out.
  pRun->DIC_LAST_ENEMY_INFO(Opponent({"BS_E1", "BS_E2", "BS_E3", "BS_E4", "BS_E5", "BS_E6"}, strNick));
  // Only heroes that were hurt have an entry. BS_E2 shows 0.25 and BS_E3 shows 0, while those
  // without an entry, such as BS_E1, count as full and show 1.
  pRun->DIC_REST_ENEMY_HP({{"BS_E2", 0.25f}, {"BS_E3", 0.0f}});
  // An exact 0 has fallen; 0.001 still stands.
  pRun->DIC_REST_HP({{"BS_ARCHER", 0.0f}, {"BS_MAGE", 0.001f}});
  // Added as mage, knight, archer but shown as knight, archer, mage, which follows the priorities
  // 9, 5 and 1.
  Team({"BS_MAGE", "BS_KNIGHT", "BS_ARCHER"});
  ASSERT_NE(Main(), nullptr);
  UI_BattleSoul_Stage_Popup* pPopup = Touch(2, eUIType::Pf_Ui_Dragon_Lair_Stage_Info_Popup);
  ASSERT_NE(pPopup, nullptr);
  GameObject* pObject = pPopup->SelfObject();
  EXPECT_EQ(pPopup->SELECT_STAGE(), 2);
  EXPECT_EQ(pPopup->BATTLE_SOUL_INSTANCE_DATA(), pRun);
  EXPECT_TRUE(m_pUI->IsTopStackUI(pObject));
  EXPECT_TRUE(m_pMain->ActiveSelf()) << "the ladder stays in sight";

  EXPECT_EQ(Text("Label_Title", pObject), "Stage 2");
  // Three members, of whom the archer at exactly 0 does not count. The mage at 0.001 does, so the
  // test for standing must be above 0 and may not round.
  EXPECT_EQ(Text("Label_ValidCharacter", pObject), "2/3");
  EXPECT_EQ(RewardsOf(*pObject, "Rewards"), (std::vector<std::string>{"300", "", "20", "5"}));
  EXPECT_EQ(SlotsOf(pPopup->m_arrEnemyHandler),
            (std::vector<std::string>{"BS_E1 1", "BS_E2 0.25", "BS_E3 0", "BS_E4 1", "BS_E5 1"}));
  EXPECT_EQ(Text("Enemy/Label_UserInfo", pObject), VornaGlobal::MarkupSafeName(strNick) + "(Lv.7)");
  EXPECT_NE(VornaGlobal::MarkupSafeName(strNick), strNick);
  EXPECT_EQ(SlotsOf(pPopup->m_selfCharacterHandler->m_arrDeathHandler),
            (std::vector<std::string>{"BS_KNIGHT 1", "BS_ARCHER 0", "BS_MAGE 0.001", "- -1", "- -1"}));

  // Without a run the team shows without bars, and the rest keeps what it showed.
  pPopup->BATTLE_SOUL_INSTANCE_DATA(nullptr);
  // The team's handler is refreshed by itself, because the popup's own Refresh stops without a run
  // and would not reach it. The HP of -1 is the value for a slot without a bar.
  pPopup->m_selfCharacterHandler->Refresh();
  EXPECT_EQ(SlotsOf(pPopup->m_selfCharacterHandler->m_arrDeathHandler),
            (std::vector<std::string>{"BS_KNIGHT -1", "BS_ARCHER -1", "BS_MAGE -1", "- -1", "- -1"}));
  pPopup->Refresh();
  EXPECT_EQ(Text("Label_Title", pObject), "Stage 2");

  // An opponent that does not parse is an empty profile; a stage past the ladder pays nothing.
  pPopup->BATTLE_SOUL_INSTANCE_DATA(pRun);
  // A string in place of the profile object must clear the five slots and not leave the last
  // opponent standing in them.
  pRun->DIC_LAST_ENEMY_INFO(json::Node::MakeString("not a profile"));
  // Stage 9 has no row in the ladder, so the four reward slots empty as well.
  pPopup->SELECT_STAGE(9);
  pPopup->Refresh();
  EXPECT_EQ(SlotsOf(pPopup->m_arrEnemyHandler), (std::vector<std::string>(5, "- -1")));
  EXPECT_EQ(RewardsOf(*pObject, "Rewards"), (std::vector<std::string>(4, "")));
}

TEST_F(BattleSoulLadderScreenTest, AClearedStagesPopupShowsTheBeatenOpponentOrStaysEmptyWithoutARecord) {
  // With three stages in the ladder a run at 4 has cleared them, so a touch on any tile can only
  // lead to the popup for cleared stages.
  BattleSoulInstanceData* pRun = Run(4);
  // A clear record names its fields differently from an opponent's profile: NICK, CHAR_LIST and
  // TEMPLATE_KEY against NICK_NAME, CHAR and CHAR_TKEY. The second hero has no RANK or ENHANCE and
  // must still take its slot.
  pRun->SetClearData(json::Parse(R"({"S_1":{"NICK":"Old<b>Foe","ACCOUNT_LEVEL":12,
      "CHAR_LIST":[{"TEMPLATE_KEY":"BS_E1","RANK":3,"ENHANCE":4},{"TEMPLATE_KEY":"BS_E2"}]}})")
                         .m_Node);
  ASSERT_NE(Main(), nullptr);
  UI_BattleSoul_Stage_Popup* pPopup = Touch(1, eUIType::Pf_Ui_Dragon_Lair_Stage_Clear_Info_Popup);
  ASSERT_NE(pPopup, nullptr);
  GameObject* pObject = pPopup->SelfObject();
  EXPECT_EQ(pPopup->m_popupMode, eBattleSoulStagePopupMode::COMPLETE);
  EXPECT_EQ(Text("Label_Title", pObject), "Stage 1");
  // Beaten heroes show an HP of 0, and the slots without a hero show -1, so the two remain apart.
  EXPECT_EQ(SlotsOf(pPopup->m_arrEnemyHandler),
            (std::vector<std::string>{"BS_E1 0", "BS_E2 0", "- -1", "- -1", "- -1"}));
  EXPECT_EQ(Text("Enemy/Label_UserInfo", pObject), VornaGlobal::MarkupSafeName("Old<b>Foe") + "(Lv.12)");
  EXPECT_EQ(Loaded(eUIType::Pf_Ui_Dragon_Lair_Stage_Info_Popup), nullptr) << "every tile is cleared";
  // A cleared stage cannot be fought again from here, and its popup has no start button at all.
  EXPECT_EQ(ui::FindInChildren(*pObject, UI_BattleSoul_Stage_Popup::kStartButton), nullptr);

  // Stage 3 has no record: the slots stay empty and the name keeps its text.
  pPopup->SELECT_STAGE(3);
  pPopup->Refresh();
  EXPECT_EQ(SlotsOf(pPopup->m_arrEnemyHandler), (std::vector<std::string>(5, "- -1")));
  EXPECT_EQ(Text("Enemy/Label_UserInfo", pObject), VornaGlobal::MarkupSafeName("Old<b>Foe") + "(Lv.12)");
}

TEST_F(BattleSoulLadderScreenTest, StartNeedsATeamMemberAndOnlyItsSuccessEntersTheFight) {
  BattleSoulInstanceData* pRun = Run(1);
  pRun->DIC_LAST_ENEMY_INFO(Opponent({"BS_E1"}));
  ASSERT_NE(Main(), nullptr);
  UI_BattleSoul_Stage_Popup* pPopup = Touch(1, eUIType::Pf_Ui_Dragon_Lair_Stage_Info_Popup);
  ASSERT_NE(pPopup, nullptr);
  GameObject* pObject = pPopup->SelfObject();
  // Drops whatever opening the ladder and its popup sent, so the list below holds the start
  // button's requests alone.
  Sent();
  const size_t nBoxes = m_pUI->MESSAGE_BOX_DATA().size();
  ASSERT_TRUE(Click(UI_BattleSoul_Stage_Popup::kStartButton, pObject));
  // The first click ran without any team record and this one is followed by a click with an empty
  // team. Both have to be stopped on the client, without a request and without a message.
  Team({});
  ASSERT_TRUE(Click(UI_BattleSoul_Stage_Popup::kStartButton, pObject));
  EXPECT_TRUE(Sent().empty()) << "no team, then an empty one";
  EXPECT_EQ(m_pUI->MESSAGE_BOX_DATA().size(), nBoxes) << "and no message";

  Self()
      ->GetManager<TeamInstanceManager>()
      ->GetInstanceData(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_BATTLE_SOUL)
      ->AddCharacter(m_mapHero["BS_KNIGHT"]->UNIQUE_ID());
  // Two refusals in a row also show that the button works again after each one: every pass presses
  // it anew and must find exactly one request.
  for (const int nRefusal : {83, 84}) {
    ASSERT_TRUE(Click(UI_BattleSoul_Stage_Popup::kStartButton, pObject));
    const auto listSent = Sent();
    ASSERT_EQ(listSent.size(), 1u);
    EXPECT_EQ(listSent[0].first, Msg::BATTLE_SOUL_STAGE_START);
    EXPECT_EQ(listSent[0].second->Get("LONG_DATA_1")->Get("LONG")->AsLong(), pRun->UNIQUE_ID());
    Answer(Msg::BATTLE_SOUL_STAGE_START, nRefusal);
    EXPECT_EQ(Loaded(eUIType::Pf_Ui_Dragon_Lair_Stage_Info_Popup), pObject) << nRefusal << ": the popup stays";
    EXPECT_TRUE(g_listLadderFightParams.empty());
  }

  ASSERT_TRUE(Click(UI_BattleSoul_Stage_Popup::kStartButton, pObject));
  // Success closes the popup and asks for the fight. Answer forgets the change at once, so only
  // the recorded parameters are left to look at.
  Answer(Msg::BATTLE_SOUL_STAGE_START, 0);
  EXPECT_EQ(Loaded(eUIType::Pf_Ui_Dragon_Lair_Stage_Info_Popup), nullptr) << "the popup closed";
  ASSERT_EQ(g_listLadderFightParams.size(), 1u);
  ASSERT_EQ(g_listLadderFightParams[0].size(), 1u);
  // any_cast needs the exact type that was stored, so the screen must pass a plain
  // BattleSoulInstanceData pointer; a const or derived one would throw. The pointer is the run
  // itself, which the fight then works on.
  EXPECT_EQ(std::any_cast<BattleSoulInstanceData*>(g_listLadderFightParams[0][0]), pRun);
  EXPECT_FALSE(m_pMain->ActiveSelf()) << "the ladder is hidden under the fight";
}

TEST_F(BattleSoulLadderScreenTest, TheTeamButtonEditsTeam400InRestHPModeAndItsExitRefreshesThePopup) {
  BattleSoulInstanceData* pRun = Run(1);
  pRun->DIC_REST_HP({{"BS_ARCHER", 0.5f}});
  ASSERT_NE(Main(), nullptr);
  UI_BattleSoul_Stage_Popup* pPopup = Touch(1, eUIType::Pf_Ui_Dragon_Lair_Stage_Info_Popup);
  ASSERT_NE(pPopup, nullptr);
  ASSERT_TRUE(Click("Team/Btn_Team", pPopup->SelfObject()));
  Frames(1);
  GameObject* pTeamScreen = Loaded(eUIType::Pf_Ui_TeamSetting);
  ASSERT_NE(pTeamScreen, nullptr);
  auto* pTeamMain = pTeamScreen->GetComponent<UI_TeamSetting_Main>();
  EXPECT_EQ(pTeamMain->TEAM_INSTANCE_TYPE(), eTeamInstanceType::E_TEAM_INSTANCE_TYPE_BATTLE_SOUL);
  ASSERT_NE(pTeamMain->BATTLE_SOUL_INSTANCE_DATA(), nullptr);
  // The team screen holds the rest HP as double while the test gave a float. 0.5 is exact in both,
  // so the maps can be compared for equality.
  EXPECT_EQ(pTeamMain->BATTLE_SOUL_INSTANCE_DATA()->m_dicRestHP, (std::map<std::string, double>{{"BS_ARCHER", 0.5}}));
  EXPECT_TRUE(pTeamMain->STACK_EXIT());
  EXPECT_TRUE(m_pUI->IsTopStackUI(pTeamScreen));

  // The team saved elsewhere: the exit action shows it.
  Team({"BS_ARCHER"});
  // The stored action is called directly, without leaving the team screen, so the change in the
  // slots comes from this action and from nothing else that closing might do.
  pTeamMain->EXIT_ACTION()();
  EXPECT_EQ(SlotsOf(pPopup->m_selfCharacterHandler->m_arrDeathHandler),
            (std::vector<std::string>{"BS_ARCHER 0.5", "- -1", "- -1", "- -1", "- -1"}));
}

TEST_F(BattleSoulLadderScreenTest, TheQuickMenuAsksAHeldRunsOpponentOrOpensTheLadderAtOnce) {
  GameObject* pHost = GameObject::Create("QuickMenu");
  // The menu needs no layout for this test, so the component sits on a bare object and its click
  // handler is called directly.
  auto* pMenu = pHost->AddComponent<UI_Stage_QuickMenu>();
  BattleSoulInstanceData* pRun = Run(1);
  // The run has an opponent on record but one without heroes. That has to count as no opponent, or
  // the ladder would open with nobody to fight.
  pRun->DIC_LAST_ENEMY_INFO(Opponent({}));
  Sent();
  pMenu->OnClickBattleSoul();
  auto listSent = Sent();
  ASSERT_EQ(listSent.size(), 1u);
  EXPECT_EQ(listSent[0].first, Msg::GET_BATTLE_SOUL_ENEMY) << "an opponent without heroes, and no paid restart";
  // The ladder opens only after this answer. It carries no data, so opening depends on the result
  // and not on a profile inside it.
  Answer(Msg::GET_BATTLE_SOUL_ENEMY, 0);
  EXPECT_NE(Loaded(eUIType::Pf_Ui_Dragon_Lair), nullptr);
  // Removed so that the ladder found at the end is the one that the second click made.
  m_pUI->DestroyUI(eUIType::Pf_Ui_Dragon_Lair);
  Frames(1);

  // With one hero on record there is nothing to ask for, and the ladder opens without a request.
  pRun->DIC_LAST_ENEMY_INFO(Opponent({"BS_E1"}));
  pMenu->OnClickBattleSoul();
  Frames(1);
  EXPECT_TRUE(Sent().empty());
  EXPECT_NE(Loaded(eUIType::Pf_Ui_Dragon_Lair), nullptr);
}

// ---- care of the run ----

class BattleSoulCareScreenTest : public BattleSoulLadderScreenTest {
 protected:
  // The main screen's hero care popup, made and filled by it.
  UI_BattleSoul_Character_Management_Popup* Management() {
    // Goes through the ladder's own button, so the popup gets its run the way it does in the game.
    // Any step that fails gives null.
    if (!Main() || !Click("Btn_CharacterManagement", m_pMain)) return nullptr;
    return Opened<UI_BattleSoul_Character_Management_Popup>(eUIType::Pf_Ui_Dragon_Lair_Character_Management_Popup);
  }
  // Reads the entries as the player sees them: the fill of the HP bar, then the wounded and fallen
  // marks. BS_KNIGHT at half HP gives "BS_KNIGHT 0.5 wounded".
  static std::vector<std::string> EntriesOf(const UI_BattleSoul_Character_Management_Popup& popup) {
    std::vector<std::string> listEntry;
    for (const auto& hItem : popup.ENTRIES()) {
      const UI_BattleSoul_Character_Management_GridItem* pItem = hItem.Get();
      if (!pItem) continue;
      char szHP[16];
      std::snprintf(szHP, sizeof(szHP), "%g", pItem->m_hpBarImage->FillAmount());
      listEntry.push_back(pItem->CHAR_INSTANCE_DATA()->TEMPLATE_KEY() + " " + szHP +
                          (pItem->m_RecoveryObject->ActiveSelf() ? " wounded" : "") +
                          (pItem->m_ReviveObject->ActiveSelf() ? " fallen" : ""));
    }
    return listEntry;
  }
  // This Touch hides the base fixture's Touch for tiles, as a name declared in a derived class
  // does in C++, whatever its parameters. A care test that wanted a tile would have to name the
  // base class.
  bool Touch(const UI_BattleSoul_Character_Management_Popup& popup, const std::string& strHero) {
    for (const auto& hItem : popup.ENTRIES()) {
      UI_BattleSoul_Character_Management_GridItem* pItem = hItem.Get();
      if (pItem && pItem->CHAR_INSTANCE_DATA()->TEMPLATE_KEY() == strHero)
        return Click(UI_BattleSoul_Character_Management_GridItem::kTouchButton, pItem->SelfObject());
    }
    return false;
  }
};

TEST_F(BattleSoulCareScreenTest, TheListHoldsTheOwnedHeroesWithRestHPAndATouchOpensTheirCare) {
  BattleSoulInstanceData* pRun = Run(2);
  // A key of no owned hero is left out; 1 is listed as wounded at a full bar.
  pRun->DIC_REST_HP({{"BS_ARCHER", 0.0f}, {"BS_GHOST", 0.3f}, {"BS_KNIGHT", 0.5f}, {"BS_MAGE", 1.0f}});
  Stock("HORN", 4);
  UI_BattleSoul_Character_Management_Popup* pPopup = Management();
  ASSERT_NE(pPopup, nullptr);
  GameObject* pObject = pPopup->SelfObject();
  EXPECT_EQ(pPopup->BATTLE_SOUL_INSTANCE_DATA(), pRun);
  // The entries follow the order of the keys and not the priorities, by which the knight with 9
  // would come before the archer with 5.
  EXPECT_EQ(EntriesOf(*pPopup),
            (std::vector<std::string>{"BS_ARCHER 0 fallen", "BS_KNIGHT 0.5 wounded", "BS_MAGE 1 wounded"}));
  EXPECT_EQ(Text("Horn/Label_Count", pObject), "4");
  UI_BattleSoul_Character_Management_GridItem* pFirst = pPopup->ENTRIES()[0].Get();
  EXPECT_EQ(pFirst->SelfTransform()->Parent(), pPopup->m_layoutTransform->GetTransform());
  EXPECT_EQ(pFirst->m_LevelLabel->Text(), "1");
  EXPECT_EQ(pFirst->m_reinforceLabel->Text(), "+0");
  // The entries take the list's cells in turn, so none hides another.
  std::vector<std::pair<float, float>> listCell;
  for (const auto& hItem : pPopup->ENTRIES()) {
    const auto vAt = hItem->SelfObject()->GetComponent<ui::RectTransform>()->AnchoredPosition();
    listCell.emplace_back(vAt.x, vAt.y);
  }
  // Three cells of 180 side by side in one row, beginning at 0.
  EXPECT_EQ(listCell, (std::vector<std::pair<float, float>>{{0, 0}, {180, 0}, {360, 0}}));

  // A refresh gives the entries back to the pool and takes them again: no entry is left over.
  pRun->DIC_REST_HP().erase("BS_ARCHER");
  // The run's map was changed directly, and the popup shows it only after this call. The child
  // count then proves that the archer's entry left the layout and was not merely emptied.
  pPopup->Refresh();
  EXPECT_EQ(EntriesOf(*pPopup), (std::vector<std::string>{"BS_KNIGHT 0.5 wounded", "BS_MAGE 1 wounded"}));
  EXPECT_EQ(pPopup->m_layoutTransform->GetTransform()->ChildCount(), 2);
  // Put back because the touches below need a fallen archer, and drawn again so that it has an
  // entry to touch.
  pRun->DIC_REST_HP()["BS_ARCHER"] = 0.0f;
  pPopup->Refresh();

  // The mage is listed with the wounded mark but has an HP of 1. The touch itself is taken; what
  // must not follow is the popup.
  ASSERT_TRUE(Touch(*pPopup, "BS_MAGE"));
  Frames(1);
  EXPECT_EQ(Loaded(eUIType::Pf_Ui_Dragon_Lair_Recovery_Popup), nullptr) << "nothing to heal at full HP";
  // An HP of 0 leads to the revive popup, and one between 0 and 1, as for the knight below, to the
  // recovery popup.
  ASSERT_TRUE(Touch(*pPopup, "BS_ARCHER"));
  auto* pRevive = Opened<UI_BattleSoul_Revive_Popup>(eUIType::Pf_Ui_Dragon_Lair_Revive_Popup);
  ASSERT_NE(pRevive, nullptr);
  EXPECT_EQ(pRevive->CHAR_INSTANCE_DATA(), m_mapHero["BS_ARCHER"]);
  EXPECT_TRUE(m_pUI->IsTopStackUI(pRevive->SelfObject()));
  EXPECT_TRUE(pObject->ActiveSelf()) << "the list stays in sight";
  ASSERT_TRUE(Click(UI_BattleSoul_Revive_Popup::kExitButton, pRevive->SelfObject()));
  Frames(1);
  EXPECT_EQ(Loaded(eUIType::Pf_Ui_Dragon_Lair_Revive_Popup), nullptr);
  ASSERT_TRUE(Touch(*pPopup, "BS_KNIGHT"));
  auto* pRecovery = Opened<UI_BattleSoul_Recovery_Popup>(eUIType::Pf_Ui_Dragon_Lair_Recovery_Popup);
  ASSERT_NE(pRecovery, nullptr);
  EXPECT_EQ(pRecovery->CHAR_INSTANCE_DATA(), m_mapHero["BS_KNIGHT"]);
  EXPECT_EQ(pRecovery->PARENT_HANDLER(), pPopup);

  ASSERT_TRUE(Click(UI_BattleSoul_Character_Management_Popup::kExitButton, pObject));
  Frames(1);
  EXPECT_EQ(Loaded(eUIType::Pf_Ui_Dragon_Lair_Character_Management_Popup), nullptr);
}

TEST_F(BattleSoulCareScreenTest, HealAndReviveShowTheStockSendOnceAndLeaveTheListOnlyOnSuccess) {
  BattleSoulInstanceData* pRun = Run(2);
  pRun->DIC_REST_HP({{"BS_ARCHER", 0.0f}, {"BS_KNIGHT", 0.5f}});
  UI_BattleSoul_Character_Management_Popup* pPopup = Management();
  ASSERT_NE(pPopup, nullptr);
  // m_dShort is a stock just below the cost in the template and m_dEnough is the cost itself: 2
  // and 2.5 GOLD for healing, 0 and 1 HORN for reviving.
  struct stCase {
    const char* m_szHero;
    eUIType m_eType;
    Msg m_eMsg;
    const char* m_szItem;
    double m_dShort, m_dEnough;
    const char* m_szDesc;
  };
  for (const stCase& testCase : {stCase{"BS_KNIGHT", eUIType::Pf_Ui_Dragon_Lair_Recovery_Popup,
                                        Msg::BATTLE_SOUL_CHARACTER_RECOVERY, "GOLD", 2, 2.5, "Heal for 2.5."},
                                 stCase{"BS_ARCHER", eUIType::Pf_Ui_Dragon_Lair_Revive_Popup,
                                        Msg::BATTLE_SOUL_CHARACTER_REVIVE, "HORN", 0, 1, "Revive for 1."}}) {
    SCOPED_TRACE(testCase.m_szHero);
    // The short stock is set before the popup opens, so its first draw must already have the
    // button shut.
    Stock(testCase.m_szItem, testCase.m_dShort);
    ASSERT_TRUE(Touch(*pPopup, testCase.m_szHero));
    Frames(1);
    GameObject* pCare = Loaded(testCase.m_eType);
    ASSERT_NE(pCare, nullptr);
    EXPECT_EQ(Text("Label_Desc", pCare), testCase.m_szDesc) << "the cost lives in the text only";
    EXPECT_EQ(Text("Stock/Label_Count", pCare), VornaGlobal::ConvertVornaNumber(testCase.m_dShort, 0));
    EXPECT_TRUE(HasIcon("Stock/Image_Icon", pCare));
    EXPECT_FALSE(Interactable(UI_BattleSoul_HeroCare_Popup::kActionButton, pCare));
    // The stock is read again on a refresh: exactly the cost is enough.
    Stock(testCase.m_szItem, testCase.m_dEnough);
    // Asked for by the common base component, which lets one loop drive both the recovery and the
    // revive popup.
    pCare->GetComponent<UI_BattleSoul_HeroCare_Popup>()->Refresh();
    EXPECT_EQ(Text("Stock/Label_Count", pCare), VornaGlobal::ConvertVornaNumber(testCase.m_dEnough, 0));
    ASSERT_TRUE(Interactable(UI_BattleSoul_HeroCare_Popup::kActionButton, pCare));

    Sent();
    const size_t nBoxes = m_pUI->MESSAGE_BOX_DATA().size();
    // After a refusal the popup must stay and its button must send again, once for each click. The
    // list behind it must keep as many entries as the run has, since nothing was healed.
    for (const int nRefusal : {83, 40}) {
      ASSERT_TRUE(Click(UI_BattleSoul_HeroCare_Popup::kActionButton, pCare));
      const auto listSent = Sent();
      ASSERT_EQ(listSent.size(), 1u);
      EXPECT_EQ(listSent[0].first, testCase.m_eMsg);
      EXPECT_EQ(listSent[0].second->Get("LONG_DATA_1")->Get("LONG")->AsLong(), pRun->UNIQUE_ID());
      EXPECT_EQ(listSent[0].second->Get("STRING_DATA_1")->Get("STRING")->AsString(), testCase.m_szHero);
      Answer(testCase.m_eMsg, nRefusal);
      EXPECT_EQ(Loaded(testCase.m_eType), pCare) << nRefusal;
      EXPECT_EQ(pPopup->ENTRIES().size(), pRun->DIC_REST_HP().size()) << nRefusal;
    }
    EXPECT_EQ(m_pUI->MESSAGE_BOX_DATA().size(), nBoxes) << "a refusal shows no message";

    // The server's answer has already taken the hero's entry out of the run.
    ASSERT_TRUE(Click(UI_BattleSoul_HeroCare_Popup::kActionButton, pCare));
    // The entry is taken out before the success arrives, because the list is drawn from the run at
    // that moment. In the other order the healed hero would still be listed.
    pRun->DIC_REST_HP().erase(testCase.m_szHero);
    Answer(testCase.m_eMsg, 0);
    EXPECT_EQ(Loaded(testCase.m_eType), nullptr) << "the popup closed";
    for (const std::string& strEntry : EntriesOf(*pPopup))
      EXPECT_EQ(strEntry.find(testCase.m_szHero), std::string::npos);
  }
  // Each of the two passes cured one of the two heroes, so nobody is left to care for.
  EXPECT_TRUE(pPopup->ENTRIES().empty());
}

TEST_F(BattleSoulCareScreenTest, TheHornShopSellsUpToTheRunsLimitWhileTheStockCoversTheCost) {
  BattleSoulInstanceData* pRun = Run(1);
  UI_BattleSoul_Character_Management_Popup* pPopup = Management();
  ASSERT_NE(pPopup, nullptr);
  ASSERT_TRUE(Click(UI_BattleSoul_Character_Management_Popup::kBuyButton, pPopup->SelfObject()));
  auto* pShop = Opened<UI_BattleSoul_Horn_Buy_Popup>(eUIType::Pf_Ui_Dragon_Lair_Dragon_Horn_Shop_Popup);
  ASSERT_NE(pShop, nullptr);
  GameObject* pObject = pShop->SelfObject();
  EXPECT_EQ(pShop->BATTLE_SOUL_INSTANCE_DATA(), pRun);
  EXPECT_TRUE(m_pUI->IsTopStackUI(pObject));
  // m_bRed and m_bBuy are separate because they answer different questions: the colour depends on
  // the stock, the button on the stock and the limit.
  struct stCase {
    int32_t m_nBought;
    double m_dCash;
    const char* m_szLeft;
    bool m_bRed, m_bBuy;
  };
  // The limit is 3 and the cost 50. Stock equal to the cost will do; 49 is short, so the price is
  // red and the button shut although one purchase is left. With 500 the price is not red, yet 3 of
  // 3 are bought and the button is shut.
  for (const stCase& testCase :
       {stCase{0, 50, "3/3", false, true}, stCase{2, 49, "1/3", true, false}, stCase{3, 500, "0/3", false, false}}) {
    SCOPED_TRACE(testCase.m_szLeft);
    pRun->BUY_COUNT(testCase.m_nBought);
    Stock("CASH", testCase.m_dCash);
    pShop->Refresh();
    EXPECT_EQ(Text("Label_BuyCount", pObject), testCase.m_szLeft);
    EXPECT_EQ(Text("Btn_Buy/Label_Cost", pObject), "50");
    EXPECT_EQ(IsRed("Btn_Buy/Label_Cost", pObject), testCase.m_bRed);
    EXPECT_EQ(Text("Reward/Label_Count", pObject), "1");
    EXPECT_TRUE(HasIcon("Reward/Image_Icon", pObject));
    EXPECT_EQ(Interactable(UI_BattleSoul_Horn_Buy_Popup::kBuyButton, pObject), testCase.m_bBuy);
  }

  // Gives the purchases back while the 500 CASH of the last case are still held, so that the
  // button can be pressed.
  pRun->BUY_COUNT(0);
  pShop->Refresh();
  Sent();
  ASSERT_TRUE(Click(UI_BattleSoul_Horn_Buy_Popup::kBuyButton, pObject));
  auto listSent = Sent();
  ASSERT_EQ(listSent.size(), 1u);
  EXPECT_EQ(listSent[0].first, Msg::BATTLE_SOUL_HORN_BUY);
  // The shop sends the template's key, while healing and reviving send the run's id.
  EXPECT_EQ(listSent[0].second->Get("STRING_DATA_1")->Get("STRING")->AsString(), "BS_1");
  // Each pass answers the request sent before it and then clicks again: click, 85, click, 40,
  // click. The last click leaves one request open, and the success below answers that one.
  for (const int nRefusal : {85, 40}) {
    Answer(Msg::BATTLE_SOUL_HORN_BUY, nRefusal);
    EXPECT_EQ(Loaded(eUIType::Pf_Ui_Dragon_Lair_Dragon_Horn_Shop_Popup), pObject) << nRefusal;
    ASSERT_TRUE(Click(UI_BattleSoul_Horn_Buy_Popup::kBuyButton, pObject));
  }
  // Stands for the horn that the server would have given. It must be in the stock before the
  // answer, as the list popup reads the count again then.
  Stock("HORN", 1);
  Answer(Msg::BATTLE_SOUL_HORN_BUY, 0);
  EXPECT_EQ(Loaded(eUIType::Pf_Ui_Dragon_Lair_Dragon_Horn_Shop_Popup), nullptr);
  EXPECT_EQ(Text("Horn/Label_Count", pPopup->SelfObject()), "1") << "the horn count is read again";
}

TEST_F(BattleSoulCareScreenTest, CostKeysOfNoItemShowNoIconButKeepTheAmountAndTheRule) {
  BattleSoulInstanceData* pRun = Run(1, "BS_ODD");
  // Opened directly and not from the list popup, so nobody has given it a run yet.
  m_pUI->MakeUI(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Dragon_Lair_Dragon_Horn_Shop_Popup, nullptr, false);
  auto* pShop = Opened<UI_BattleSoul_Horn_Buy_Popup>(eUIType::Pf_Ui_Dragon_Lair_Dragon_Horn_Shop_Popup);
  ASSERT_NE(pShop, nullptr);
  GameObject* pObject = pShop->SelfObject();
  // Without its run the shop draws nothing and sends nothing.
  Sent();
  // The click is taken, so the button can be pressed in this state, and the missing run has to be
  // caught in the handler.
  ASSERT_TRUE(Click(UI_BattleSoul_Horn_Buy_Popup::kBuyButton, pObject));
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(Text("Label_BuyCount", pObject), "");

  pShop->BATTLE_SOUL_INSTANCE_DATA(pRun);
  pShop->Refresh();
  // BS_ODD allows one purchase and none is made yet.
  EXPECT_EQ(Text("Label_BuyCount", pObject), "1/1");
  // An unknown item takes away only the picture. The amounts 5 and 2 come from the template and
  // are still written.
  EXPECT_FALSE(HasIcon("Btn_Buy/Image_Cost", pObject));
  EXPECT_FALSE(HasIcon("Reward/Image_Icon", pObject));
  EXPECT_EQ(Text("Btn_Buy/Label_Cost", pObject), "5");
  EXPECT_EQ(Text("Reward/Label_Count", pObject), "2");
  EXPECT_TRUE(IsRed("Btn_Buy/Label_Cost", pObject)) << "no one holds an item that does not exist";
  EXPECT_FALSE(Interactable(UI_BattleSoul_Horn_Buy_Popup::kBuyButton, pObject));
}

TEST_F(BattleSoulCareScreenTest, TheReturnPopupRestartsTheLadderOnlyOnSuccessAndWaitsForTheAnswer) {
  BattleSoulInstanceData* pRun = Run(3);
  ASSERT_NE(Main(), nullptr);
  // One below the return cost of 100, so the popup opens with its button shut and the next Stock
  // meets the cost exactly.
  Stock("CASH", 99);
  ASSERT_TRUE(Click("Btn_InitStage", m_pMain));
  auto* pReturn = Opened<UI_BattleSoul_Return_Popup>(eUIType::Pf_Ui_Dragon_Lair_Return_Popup);
  ASSERT_NE(pReturn, nullptr);
  GameObject* pObject = pReturn->SelfObject();
  EXPECT_EQ(pReturn->BATTLE_SOUL_TEMPLATE_DATA(), pRun->TEMPLATE_DATA());
  EXPECT_EQ(Text("Stock/Label_Count", pObject), "99");
  EXPECT_TRUE(HasIcon("Stock/Image_Icon", pObject));
  EXPECT_FALSE(Interactable(UI_BattleSoul_Return_Popup::kReturnButton, pObject));
  Stock("CASH", 100);
  pReturn->Refresh();
  ASSERT_TRUE(Interactable(UI_BattleSoul_Return_Popup::kReturnButton, pObject));

  Sent();
  ASSERT_TRUE(Click(UI_BattleSoul_Return_Popup::kReturnButton, pObject));
  const auto listSent = Sent();
  ASSERT_EQ(listSent.size(), 1u);
  EXPECT_EQ(listSent[0].first, Msg::BATTLE_SOUL_INIT);
  EXPECT_EQ(listSent[0].second->Get("STRING_DATA_1")->Get("STRING")->AsString(), "BS_1");
  // Twenty frames are a full second without an answer. The popup may neither close by itself nor
  // restart the ladder in that time.
  Frames(20);
  EXPECT_EQ(Loaded(eUIType::Pf_Ui_Dragon_Lair_Return_Popup), pObject) << "the opponent is still being found";
  // After a refusal the run still stands at 3, and the tile behind the popup must still say so.
  Answer(Msg::BATTLE_SOUL_INIT, 83);
  EXPECT_EQ(Loaded(eUIType::Pf_Ui_Dragon_Lair_Return_Popup), pObject);
  EXPECT_TRUE(Shown("Stages/Stage_3/Select", m_pMain));

  ASSERT_TRUE(Click(UI_BattleSoul_Return_Popup::kReturnButton, pObject));
  // Writes the restart into the run before the answer, since success makes the ladder redraw its
  // tiles from it.
  pRun->STAGE_NUMBER(1);
  Answer(Msg::BATTLE_SOUL_INIT, 0);
  EXPECT_EQ(Loaded(eUIType::Pf_Ui_Dragon_Lair_Return_Popup), nullptr);
  EXPECT_TRUE(Shown("Stages/Stage_1/Select", m_pMain)) << "the tiles are refreshed";
  EXPECT_FALSE(Shown("Stages/Stage_3/Select", m_pMain));
}

TEST_F(BattleSoulCareScreenTest, WithoutARunTheCarePopupsDrawAndSendNothing) {
  // No run was added, so the ladder opens without one and has none to pass on to the popups it
  // makes.
  ASSERT_NE(Main(), nullptr);
  Sent();
  ASSERT_TRUE(Click("Btn_InitStage", m_pMain));
  auto* pReturn = Opened<UI_BattleSoul_Return_Popup>(eUIType::Pf_Ui_Dragon_Lair_Return_Popup);
  ASSERT_NE(pReturn, nullptr);
  EXPECT_EQ(pReturn->BATTLE_SOUL_TEMPLATE_DATA(), nullptr);
  // The button takes the click even without a template to pay by, so it is the handler that must
  // send nothing.
  ASSERT_TRUE(Click(UI_BattleSoul_Return_Popup::kReturnButton, pReturn->SelfObject()));
  ASSERT_TRUE(Click("Btn_CharacterManagement", m_pMain));
  auto* pPopup =
      Opened<UI_BattleSoul_Character_Management_Popup>(eUIType::Pf_Ui_Dragon_Lair_Character_Management_Popup);
  ASSERT_NE(pPopup, nullptr);
  EXPECT_TRUE(pPopup->ENTRIES().empty());
  EXPECT_EQ(Text("Horn/Label_Count", pPopup->SelfObject()), "0") << "the horn count keeps its text";
  EXPECT_TRUE(Sent().empty());
}

// ---- the opponent re-roll ----

class BattleSoulRerollScreenTest : public BattleSoulLadderScreenTest {
 protected:
  // The current stage's popup and its re-roll popup above it.
  UI_BattleSoul_Stage_EnemyRefresh_Popup* Reroll(int32_t nStage) {
    if (!Main()) return nullptr;
    // Kept in the fixture, because the tests go on to look at the stage popup that lies under the
    // re-roll.
    m_pStage = Touch(nStage, eUIType::Pf_Ui_Dragon_Lair_Stage_Info_Popup);
    if (!m_pStage || !Click("Btn_Refresh", m_pStage->SelfObject())) return nullptr;
    return Opened<UI_BattleSoul_Stage_EnemyRefresh_Popup>(eUIType::Pf_Ui_Dragon_Lair_Stage_Refresh_Enemy_Popup);
  }
  UI_BattleSoul_Stage_Popup* m_pStage = nullptr;
};

TEST_F(BattleSoulRerollScreenTest, ACandidateIsShownBesideTheOpponentUntilItIsAppliedOrCancelled) {
  BattleSoulInstanceData* pRun = Run(2);
  pRun->DIC_LAST_ENEMY_INFO(Opponent({"BS_E1", "BS_E2"}, "Now<i>"));
  // Only BS_E2 was hurt, so the left side shows 1 and 0.25. The entry also serves below to
  // recognise that the old opponent is still there.
  pRun->DIC_REST_ENEMY_HP({{"BS_E2", 0.25f}});
  UI_BattleSoul_Stage_EnemyRefresh_Popup* pPopup = Reroll(2);
  ASSERT_NE(pPopup, nullptr);
  GameObject* pObject = pPopup->SelfObject();
  EXPECT_EQ(pPopup->SELECT_STAGE(), 2);
  EXPECT_EQ(pPopup->BATTLE_SOUL_INSTANCE_DATA(), pRun);
  EXPECT_TRUE(m_pUI->IsTopStackUI(pObject));
  EXPECT_EQ(Text("Label_Title", pObject), "Stage 2");
  EXPECT_EQ(SlotsOf(pPopup->m_arrPrevEnemyHandler),
            (std::vector<std::string>{"BS_E1 1", "BS_E2 0.25", "- -1", "- -1", "- -1"}));
  EXPECT_EQ(Text("Prev/Label_UserName", pObject), VornaGlobal::MarkupSafeName("Now<i>") + "(Lv.7)");
  // Before the first re-roll the right side has empty slots and no name, and the popup offers the
  // change button without the choice to apply.
  EXPECT_EQ(SlotsOf(pPopup->m_arrNextEnemyHandler), (std::vector<std::string>(5, "- -1")));
  EXPECT_EQ(Text("Next/Label_UserName", pObject), "");
  EXPECT_TRUE(Shown(UI_BattleSoul_Stage_EnemyRefresh_Popup::kChangeButton, pObject));
  EXPECT_FALSE(Shown(UI_BattleSoul_Stage_EnemyRefresh_Popup::kResetButton, pObject));
  EXPECT_FALSE(Shown("Apply", pObject));
  EXPECT_EQ(Text("Change/Btn_Change/Label_Count", pObject), "3/3");

  // A refused re-roll carries no candidate: a community failure, then the echo check's 25.
  Sent();
  // Both answers come without a dictionary. The popup must not take up a candidate, and the change
  // button has to work again for the next pass.
  for (const int nRefusal : {87, 25}) {
    ASSERT_TRUE(Click(UI_BattleSoul_Stage_EnemyRefresh_Popup::kChangeButton, pObject));
    const auto listSent = Sent();
    ASSERT_EQ(listSent.size(), 1u);
    EXPECT_EQ(listSent[0].first, Msg::BATTLE_SOUL_ENEMY_REFRESH);
    EXPECT_EQ(listSent[0].second->Get("LONG_DATA_1")->Get("LONG")->AsLong(), pRun->UNIQUE_ID());
    Answer(Msg::BATTLE_SOUL_ENEMY_REFRESH, nRefusal);
    EXPECT_EQ(pPopup->NEXT_ENEMY_INFO(), nullptr) << nRefusal;
    EXPECT_TRUE(Shown("Change", pObject));
  }

  const size_t nBoxes = m_pUI->MESSAGE_BOX_DATA().size();
  struct stCase {
    const char* m_szName;
    const char* m_szButton;
    Msg m_eMsg;
    int m_nResult;
  };
  // Each pass fetches a candidate and gets rid of it in another way. A failed cancel, a good
  // cancel and a failed apply must end alike: the candidate gone and the opponent unchanged. The
  // successful apply differs and has its own steps further down.
  for (const stCase& testCase : {stCase{"a failed cancel", UI_BattleSoul_Stage_EnemyRefresh_Popup::kCancelButton,
                                        Msg::BATTLE_SOUL_ENEMY_REFRESH_CANCEL, 83},
                                 stCase{"a cancel", UI_BattleSoul_Stage_EnemyRefresh_Popup::kCancelButton,
                                        Msg::BATTLE_SOUL_ENEMY_REFRESH_CANCEL, 0},
                                 stCase{"a failed apply", UI_BattleSoul_Stage_EnemyRefresh_Popup::kApplyButton,
                                        Msg::BATTLE_SOUL_ENEMY_REFRESH_APPLY, 83}}) {
    SCOPED_TRACE(testCase.m_szName);
    ASSERT_TRUE(Click(UI_BattleSoul_Stage_EnemyRefresh_Popup::kChangeButton, pObject));
    // Counts the re-roll as the server would. Three passes bring the count from 0 to the 3 that
    // BS_1 allows, which is why the reset button has taken over after the loop.
    pRun->REFRESH_COUNT(pRun->REFRESH_COUNT() + 1);
    // The dictionary in the answer is the candidate's profile, of the same form as the run's
    // opponent. It has no rest HP yet, so its heroes show 1.
    Answer(Msg::BATTLE_SOUL_ENEMY_REFRESH, 0, Opponent({"BS_E3", "BS_E4", "BS_E5"}, "Next<b>"));
    ASSERT_NE(pPopup->NEXT_ENEMY_INFO(), nullptr);
    EXPECT_EQ(SlotsOf(pPopup->m_arrNextEnemyHandler),
              (std::vector<std::string>{"BS_E3 1", "BS_E4 1", "BS_E5 1", "- -1", "- -1"}));
    EXPECT_EQ(Text("Next/Label_UserName", pObject), VornaGlobal::MarkupSafeName("Next<b>") + "(Lv.7)");
    EXPECT_TRUE(Shown("Apply", pObject));
    EXPECT_FALSE(Shown("Change", pObject));
    // The click itself is taken, but while a candidate is open the popup stays until the player
    // applies or cancels it.
    ASSERT_TRUE(Click(UI_BattleSoul_Stage_EnemyRefresh_Popup::kExitButton, pObject));
    Frames(1);
    EXPECT_EQ(Loaded(eUIType::Pf_Ui_Dragon_Lair_Stage_Refresh_Enemy_Popup), pObject) << "exit waits for a choice";

    Sent();
    ASSERT_TRUE(Click(testCase.m_szButton, pObject));
    const auto listSent = Sent();
    ASSERT_EQ(listSent.size(), 1u);
    EXPECT_EQ(listSent[0].first, testCase.m_eMsg);
    Answer(testCase.m_eMsg, testCase.m_nResult);
    EXPECT_EQ(pPopup->NEXT_ENEMY_INFO(), nullptr) << "dropped whatever the answer";
    EXPECT_EQ(SlotsOf(pPopup->m_arrNextEnemyHandler), (std::vector<std::string>(5, "- -1")));
    // The kept HP of 0.25 shows that the old opponent was left alone; a newly drawn one would
    // stand at full HP.
    EXPECT_EQ(SlotsOf(pPopup->m_arrPrevEnemyHandler)[1], "BS_E2 0.25") << "the opponent stays";
  }
  EXPECT_TRUE(Shown(UI_BattleSoul_Stage_EnemyRefresh_Popup::kResetButton, pObject)) << "a cancel gives no re-roll back";
  EXPECT_EQ(m_pUI->MESSAGE_BOX_DATA().size(), nBoxes);

  // An applied candidate is the opponent, at full HP: the answer has updated the run.
  pRun->REFRESH_COUNT(1);
  pPopup->Refresh();
  ASSERT_TRUE(Click(UI_BattleSoul_Stage_EnemyRefresh_Popup::kChangeButton, pObject));
  Answer(Msg::BATTLE_SOUL_ENEMY_REFRESH, 0, Opponent({"BS_E3"}, "Next"));
  ASSERT_TRUE(Click(UI_BattleSoul_Stage_EnemyRefresh_Popup::kApplyButton, pObject));
  pRun->DIC_LAST_ENEMY_INFO(Opponent({"BS_E3"}, "Next"));
  // The old HP goes with the old opponent: with an empty map BS_E3 shows 1. Both records are
  // written before the answer, which makes the popup read them.
  pRun->DIC_REST_ENEMY_HP({});
  Answer(Msg::BATTLE_SOUL_ENEMY_REFRESH_APPLY, 0);
  EXPECT_EQ(SlotsOf(pPopup->m_arrPrevEnemyHandler),
            (std::vector<std::string>{"BS_E3 1", "- -1", "- -1", "- -1", "- -1"}));
  // This name has no markup, so it appears as it was given.
  EXPECT_EQ(Text("Prev/Label_UserName", pObject), "Next(Lv.7)");
}

TEST_F(BattleSoulRerollScreenTest, SpentReRollsComeBackThroughAConfirmedPaidResetWhileResetsAreLeft) {
  BattleSoulInstanceData* pRun = Run(1);
  pRun->DIC_LAST_ENEMY_INFO(Opponent({"BS_E1"}));
  // Three of the three re-rolls in BS_1 are spent, so the popup opens with the reset button in
  // place of the change button.
  pRun->REFRESH_COUNT(3);
  UI_BattleSoul_Stage_EnemyRefresh_Popup* pPopup = Reroll(1);
  ASSERT_NE(pPopup, nullptr);
  GameObject* pObject = pPopup->SelfObject();
  struct stCase {
    int32_t m_nResets;
    double m_dCash;
    const char* m_szLeft;
    bool m_bRed, m_bUsable;
  };
  // The stock only colours the cost; the server answers a short stock.
  for (const stCase& testCase :
       {stCase{0, 30, "2/2", false, true}, stCase{1, 29, "1/2", true, true}, stCase{2, 30, "0/2", false, false}}) {
    SCOPED_TRACE(testCase.m_szLeft);
    // Two resets are allowed. None used gives "2/2", one gives "1/2" and two give "0/2", and only
    // the last shuts the button. With 29 against a cost of 30 the price is red, but the button can
    // still be pressed.
    pRun->RESET_COUNT(testCase.m_nResets);
    Stock("CASH", testCase.m_dCash);
    pPopup->Refresh();
    EXPECT_FALSE(Shown(UI_BattleSoul_Stage_EnemyRefresh_Popup::kChangeButton, pObject));
    EXPECT_TRUE(Shown(UI_BattleSoul_Stage_EnemyRefresh_Popup::kResetButton, pObject));
    EXPECT_EQ(Text("Change/Btn_Reset/Label_Count", pObject), testCase.m_szLeft);
    EXPECT_EQ(Text("Change/Btn_Reset/Label_Cost", pObject), "30");
    EXPECT_EQ(IsRed("Change/Btn_Reset/Label_Cost", pObject), testCase.m_bRed);
    EXPECT_TRUE(HasIcon("Change/Btn_Reset/Image_Cost", pObject));
    EXPECT_EQ(Interactable(UI_BattleSoul_Stage_EnemyRefresh_Popup::kResetButton, pObject), testCase.m_bUsable);
  }

  // One reset is left and the cost is now covered, as the last case put the stock back to 30.
  pRun->RESET_COUNT(1);
  pPopup->Refresh();
  Sent();
  const size_t nBoxes = m_pUI->MESSAGE_BOX_DATA().size();
  ASSERT_TRUE(Click(UI_BattleSoul_Stage_EnemyRefresh_Popup::kResetButton, pObject));
  ASSERT_EQ(m_pUI->MESSAGE_BOX_DATA().size(), nBoxes + 1);
  // A copy, because its submit is called three times below, to stand for three confirmed resets.
  const auto box = m_pUI->MESSAGE_BOX_DATA().back();
  EXPECT_EQ(box.MESSAGE_BOX_TYPE, eMessageBoxType::OK_CANCEL);
  EXPECT_EQ(box.PRIORITY, eUIType::Pf_Ui_Priority_2);
  EXPECT_EQ(StringTableManager::Instance()->GetString(box.TITLE), "More searches");
  EXPECT_EQ(StringTableManager::Instance()->GetString(box.DESC), "Pay for them?");
  // The box may come without a cancel function, and calling an empty std::function would throw.
  if (box.ON_CANCEL) box.ON_CANCEL();
  EXPECT_TRUE(Sent().empty()) << "a cancelled box sends nothing";
  ASSERT_TRUE(box.ON_SUBMIT);
  box.ON_SUBMIT();
  auto listSent = Sent();
  ASSERT_EQ(listSent.size(), 1u);
  EXPECT_EQ(listSent[0].first, Msg::BATTLE_SOUL_REFRESH_RESET);
  EXPECT_EQ(listSent[0].second->Get("LONG_DATA_1")->Get("LONG")->AsLong(), pRun->UNIQUE_ID());
  // Each refusal answers the request of the submit before it, and the submit at the end of the
  // pass sends the next one. After 86 and 40 one request is still open for the success.
  for (const int nRefusal : {86, 40}) {
    Answer(Msg::BATTLE_SOUL_REFRESH_RESET, nRefusal);
    EXPECT_TRUE(Shown(UI_BattleSoul_Stage_EnemyRefresh_Popup::kResetButton, pObject)) << nRefusal;
    box.ON_SUBMIT();
  }
  EXPECT_EQ(m_pUI->MESSAGE_BOX_DATA().size(), nBoxes + 1) << "a refusal shows no message";
  // The reset uses up the second of two resets and sets the spent re-rolls to 0. Both have to be
  // in the run before the answer for the popup to show them.
  pRun->RESET_COUNT(2);
  pRun->REFRESH_COUNT(0);
  Answer(Msg::BATTLE_SOUL_REFRESH_RESET, 0);
  // With no re-roll spent the popup is back at its first state, and the count reads 3/3.
  EXPECT_TRUE(Shown(UI_BattleSoul_Stage_EnemyRefresh_Popup::kChangeButton, pObject));
  EXPECT_EQ(Text("Change/Btn_Change/Label_Count", pObject), "3/3");
}

TEST_F(BattleSoulRerollScreenTest, NoReRollsInTheTemplateOpensInTheResetStateAndACostOfNoItemKeepsItsAmount) {
  BattleSoulInstanceData* pRun = Run(1, "BS_ODD");
  // Made directly, so it has no run. The first half of the test checks that its handlers put up
  // with that.
  m_pUI->MakeUI(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Dragon_Lair_Stage_Refresh_Enemy_Popup, nullptr, false);
  auto* pPopup = Opened<UI_BattleSoul_Stage_EnemyRefresh_Popup>(eUIType::Pf_Ui_Dragon_Lair_Stage_Refresh_Enemy_Popup);
  ASSERT_NE(pPopup, nullptr);
  GameObject* pObject = pPopup->SelfObject();
  Sent();
  for (const char* szButton :
       {UI_BattleSoul_Stage_EnemyRefresh_Popup::kChangeButton, UI_BattleSoul_Stage_EnemyRefresh_Popup::kApplyButton,
        UI_BattleSoul_Stage_EnemyRefresh_Popup::kCancelButton}) {
    GameObject* pButton = ui::FindInChildren(*pObject, szButton);
    ASSERT_NE(pButton, nullptr);
    // The handlers are invoked directly, because apply and cancel belong to the part that is
    // hidden without a candidate, where a click need not reach them.
    pButton->GetComponent<ui::Button>()->OnClick().Invoke();
  }
  // Both the button's handler and the action behind it are called, so that each has to check for
  // the run by itself.
  pPopup->OnClickReset();
  pPopup->_ResetAction();
  EXPECT_TRUE(Sent().empty()) << "nothing is sent without a run";

  pPopup->BATTLE_SOUL_INSTANCE_DATA(pRun);
  pPopup->Refresh();
  // BS_ODD allows 0 re-rolls, so 0 spent already counts as spent and the reset button shows from
  // the start.
  EXPECT_TRUE(Shown(UI_BattleSoul_Stage_EnemyRefresh_Popup::kResetButton, pObject));
  EXPECT_FALSE(Shown(UI_BattleSoul_Stage_EnemyRefresh_Popup::kChangeButton, pObject));
  EXPECT_EQ(Text("Change/Btn_Reset/Label_Count", pObject), "1/1");
  // The cost names an item that does not exist: the picture is missing, the amount of 30 stays.
  // The button can be pressed, as it depends on the resets left and not on the stock.
  EXPECT_FALSE(HasIcon("Change/Btn_Reset/Image_Cost", pObject));
  EXPECT_EQ(Text("Change/Btn_Reset/Label_Cost", pObject), "30");
  EXPECT_TRUE(Interactable(UI_BattleSoul_Stage_EnemyRefresh_Popup::kResetButton, pObject));
}

TEST_F(BattleSoulRerollScreenTest, ExitClosesThePopupAndTheStagePopupBelowShowsTheCurrentOpponent) {
  // With the top bar up the popups go on the popup stack, as in the game.
  m_pUI->MakeUI(eUIType::Pf_Ui_Priority_3, eUIType::Pf_Ui_Top_Wealth, nullptr, false);
  // Lets the top bar come up before the popups are made, since its presence decides whether they
  // go on the stack.
  Frames(1);
  BattleSoulInstanceData* pRun = Run(1);
  pRun->DIC_LAST_ENEMY_INFO(Opponent({"BS_E1"}));
  UI_BattleSoul_Stage_EnemyRefresh_Popup* pPopup = Reroll(1);
  ASSERT_NE(pPopup, nullptr);
  ASSERT_TRUE(m_pUI->HasStackPopupUI(pPopup->SelfObject()));
  // On the stack the popup above hides the one below, so the stage popup has to come back when the
  // re-roll closes.
  EXPECT_FALSE(m_pStage->SelfObject()->ActiveSelf());
  // Applied meanwhile.
  pRun->DIC_LAST_ENEMY_INFO(Opponent({"BS_E4", "BS_E5"}));
  ASSERT_TRUE(Click(UI_BattleSoul_Stage_EnemyRefresh_Popup::kExitButton, pPopup->SelfObject()));
  Frames(1);
  EXPECT_EQ(Loaded(eUIType::Pf_Ui_Dragon_Lair_Stage_Refresh_Enemy_Popup), nullptr);
  // The same object as before is shown again and not a new one, so it would still hold the old
  // opponent if closing did not refresh it.
  ASSERT_EQ(Loaded(eUIType::Pf_Ui_Dragon_Lair_Stage_Info_Popup), m_pStage->SelfObject());
  EXPECT_TRUE(m_pStage->SelfObject()->ActiveSelf());
  // BS_E1 was drawn here when the popup opened. The new pair appears although only the exit was
  // pressed, so it was read again from the run.
  EXPECT_EQ(SlotsOf(m_pStage->m_arrEnemyHandler),
            (std::vector<std::string>{"BS_E4 1", "BS_E5 1", "- -1", "- -1", "- -1"}));
}

}  // namespace
