// The battle-soul ladder played by clicks against answers the test gives: the quick menu's way in,
// the tiles' looks and what each opens, the reward preview, the stage popups' opponent, rewards,
// heroes standing and team, and the start up to the change to the ladder's fight.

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
#include "screens/growth/UI_TeamSetting.h"
#include "screens/modes/UI_BattleSoul_Main.h"
#include "screens/modes/UI_BattleSoul_Stage_Popup.h"
#include "screens/stage/UI_Stage_QuickMenu.h"
#include "server/ClientNetworkManager.h"
#include "server/VirtualServerManager.h"
#include "stage/StageRegistration.h"

namespace {

using engine::GameObject;
using Msg = ePacketMessageType;

constexpr const char* kLadderComponents =
    R"("COMPONENT":["CHARACTER_LEVEL#UC_LEVEL","CHARACTER_ENHANCE#UC_ENHANCE","CHARACTER_RANK#UC_RANK"])";
// Three heroes (the knight ranks first) and six opponent heroes, one more than the slots.
std::string LadderHeroes() {
  std::string strTable = R"({"HERO":{)";
  const std::vector<std::pair<const char*, int>> listHero = {{"BS_KNIGHT", 9}, {"BS_ARCHER", 5}, {"BS_MAGE", 1},
                                                             {"BS_E1", 1},     {"BS_E2", 1},     {"BS_E3", 1},
                                                             {"BS_E4", 1},     {"BS_E5", 1},     {"BS_E6", 1}};
  for (size_t i = 0; i < listHero.size(); ++i) {
    strTable += (i ? "," : "") + std::string("\"") + listHero[i].first + R"(":{"CHARACTER_TYPE":)" +
                std::to_string(2 + i) + R"(,"PRIORITY":)" + std::to_string(listHero[i].second) + "," +
                kLadderComponents + "}";
  }
  return strTable + "}}";
}
constexpr const char* kLadderItems =
    R"({"S":{"GOLD":{"TYPE":1001,"ICON":"icon_gold"},"CASH":{"TYPE":1002,"ICON":"icon_cash"}}})";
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
constexpr const char* kLadderTemplate = R"({
  "BATTLE_SOUL_INFO":[{"TEMPLATE_KEY":"BS_1","BATTLE_SOUL_STAGE_LIST_KEY":"BS_LADDER"}],
  "BS_LADDER":[{"STAGE":1,"CLEAR_PACKAGE":"IP_BS_BONUS"},
               {"STAGE":2,"CLEAR_PACKAGE":"IP_BS_CLEAR","BONUS_PACKAGE":"IP_BS_BONUS"},
               {"STAGE":3,"CLEAR_PACKAGE":"IP_BS_WIDE","BONUS_PACKAGE":"NO_PACKAGE"}]})";
constexpr const char* kLadderStrings = R"({"STRING":[{"KEY":"STRING_RANKING_STAGE","ENGLISH":"Stage {0}"}]})";

class LadderKeepingServer final : public VirtualServerManager {
 public:
  void ReceivedMessage(ePacketMessageType eType, const json::NodePtr& body) override {
    m_listSent.emplace_back(eType, body);
  }
  std::vector<std::pair<ePacketMessageType, json::NodePtr>> m_listSent;
};

std::vector<StateParams> g_listLadderFightParams;
class LadderFightState final : public BaseState {
 public:
  eStateType STATE_TYPE() const override { return eStateType::STATE_TYPE_BATTLE_SOUL; }
  void SetParam(const StateParams& data) override { g_listLadderFightParams.push_back(data); }
};
// Where the test stands: a change asked of it is kept, never carried out, so no scene is loaded.
class LadderLogoState final : public BaseState {
 public:
  eStateType STATE_TYPE() const override { return eStateType::STATE_TYPE_LOGO; }
  void ForgetChange() { m_NextState = nullptr; }
};

class BattleSoulLadderScreenTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    ui::Screen::SetSize(1080, 1920);
    RegisterStageInstanceTypes();
    RegisterGrowthInstanceTypes();
    RegisterModesInstanceTypes();
    RegisterTeamSettingTemplates();
    UI_BattleSoul_Main::RegisterTemplate();
    UI_BattleSoul_Stage_Popup::RegisterTemplate();
    LoadTables({{"CHARACTER_TEMPLATE", LadderHeroes()},
                {"ITEM_TEMPLATE", kLadderItems},
                {"ITEM_PACKAGE_TEMPLATE", kLadderPackages},
                {"BATTLE_SOUL_TEMPLATE", kLadderTemplate},
                {"STRING_TABLE", kLadderStrings}});
    std::vector<assets::stAssetEntry> listUI{{"ui", assets::eAssetType::Text}};
    for (const eUIType eType : {eUIType::Pf_Ui_Dragon_Lair, eUIType::Pf_Ui_Dragon_Lair_Stage_Info_Popup,
                                eUIType::Pf_Ui_Dragon_Lair_Stage_Clear_Info_Popup, eUIType::Pf_Ui_TeamSetting}) {
      listUI.push_back({std::string(ToString(eType)), assets::eAssetType::Template});
    }
    assets::AssetBundleManager::SetManifest({"ui"});
    assets::AssetBundleManager::AddBundle("ui", listUI);
    g_listLadderFightParams.clear();
    StateManager::RegisterStateClass(eStateType::STATE_TYPE_LOGO, [](GameObject& owner) -> BaseState* {
      return owner.AddComponent<LadderLogoState>();
    });
    StateManager::RegisterStateClass(eStateType::STATE_TYPE_BATTLE_SOUL, [](GameObject& owner) -> BaseState* {
      return owner.AddComponent<LadderFightState>();
    });
    GameObject::Create("StateManager")->AddComponent<StateManager>();
    StateManager::Instance()->RegisterChild(eStateType::STATE_TYPE_LOGO, eStateType::STATE_TYPE_BATTLE_SOUL);
    ItemTemplateManager::Instance();
    RewardPackageManager::Instance();
    BattleSoulTemplateManager::Instance();
    StringTableManager::Instance();
    CharacterManager::Instance();
    m_pNet = ClientNetworkManager::Instance();
    auto pServer = std::make_unique<LadderKeepingServer>();
    m_pServer = pServer.get();
    m_pNet->m_VirtualServerManager = std::move(pServer);
    m_pNet->NETWORK_MODE(eNetworkMode::VIRTUAL);
    m_pUI = UIManager::Instance();
    UserManager::Instance()->SELF_USER_ID(7);
    for (const char* szHero : {"BS_KNIGHT", "BS_ARCHER", "BS_MAGE"}) {
      auto pData = CharacterInstanceManager::CreateInstanceData(CharacterManager::Instance()->GetTemplate(szHero));
      m_mapHero[szHero] = Self()->GetManager<CharacterInstanceManager>()->AddCharacter(std::move(pData));
    }
    Frames(2);
  }

  static UserData* Self() { return UserManager::Instance()->GetSelf(); }
  static BattleSoulInstanceData* Run(int32_t nStage) {
    auto* pRuns = Self()->GetManager<BattleSoulInstanceManager>();
    BattleSoulInstanceData* pRun = pRuns->AddInstanceData(
        BattleSoulInstanceManager::CreateInstanceData(BattleSoulTemplateManager::Instance()->GetDefaultTemplateData()));
    pRun->STAGE_NUMBER(nStage);
    return pRun;
  }
  // An opponent with the heroes of these keys, named and levelled.
  static json::NodePtr Opponent(const std::vector<std::string>& listHero, const std::string& strNick = "Rival") {
    json::NodePtr arrChar = json::Node::MakeArray();
    for (const std::string& strKey : listHero) {
      json::NodePtr dicChar = json::Node::MakeObject();
      dicChar->Set("CHAR_TKEY", json::Node::MakeString(strKey));
      dicChar->Set("RANK", json::Node::MakeInt(2));
      arrChar->Add(dicChar);
    }
    json::NodePtr dicAccount = json::Node::MakeObject();
    dicAccount->Set("NICK_NAME", json::Node::MakeString(strNick));
    dicAccount->Set("ACCOUNT_LEVEL", json::Node::MakeInt(7));
    json::NodePtr dicProfile = json::Node::MakeObject();
    dicProfile->Set("ID", json::Node::MakeString("9000000000000001"));
    dicProfile->Set("CHAR", arrChar);
    dicProfile->Set("ACCOUNT_DATA", dicAccount);
    return dicProfile;
  }
  void Team(const std::vector<const char*>& listHero) {
    auto pTeam = TeamInstanceManager::CreateInstanceData(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_BATTLE_SOUL);
    for (const char* szHero : listHero) pTeam->AddCharacter(m_mapHero[szHero]->UNIQUE_ID());
    ASSERT_TRUE(Self()->GetManager<TeamInstanceManager>()->AddInstanceData(std::move(pTeam)));
  }
  void Frames(int nCount) {
    for (int i = 0; i < nCount; ++i) world.Tick(0.05);
  }
  GameObject* Main() {
    m_pUI->MakeUI(
        eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Dragon_Lair, [&](eUIType, eUIType, GameObject* p) { m_pMain = p; },
        false);
    Frames(1);
    return m_pMain;
  }
  static GameObject* Loaded(eUIType eType) {
    stUIStatus status;
    return UIManager::Instance()->GetLoadUI(eType, status) ? status.UI_OBJECT.Get() : nullptr;
  }
  // The popup a tile opens, once made.
  UI_BattleSoul_Stage_Popup* Touch(int nStage, eUIType eType) {
    if (!Click("Stages/Stage_" + std::to_string(nStage), m_pMain)) return nullptr;
    Frames(1);
    GameObject* pPopup = Loaded(eType);
    return pPopup ? pPopup->GetComponent<UI_BattleSoul_Stage_Popup>() : nullptr;
  }
  static bool Click(const std::string& strPath, GameObject* pRoot) {
    GameObject* pButton = pRoot ? ui::FindInChildren(*pRoot, strPath) : nullptr;
    return pButton && ui::EventSystem::Click(*pButton);
  }
  static std::string Text(const std::string& strPath, GameObject* pRoot) {
    const ui::Label* pLabel = ui::FindWidget<ui::Label>(*pRoot, strPath);
    return pLabel ? pLabel->Text() : "?";
  }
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
      char szHP[16];
      std::snprintf(szHP, sizeof(szHP), "%g", pSlot ? pSlot->REST_HP() : -9.0);
      listSlot.push_back(pRecord ? pRecord->TEMPLATE_KEY() + " " + szHP : std::string("- ") + szHP);
    }
    return listSlot;
  }
  static std::vector<std::string> RewardsOf(GameObject& root, const std::string& strPanel) {
    std::vector<std::string> listReward;
    for (int i = 1; i <= UI_BattleSoul_Main::kRewardSlots; ++i) {
      const std::string strSlot = strPanel + "/Reward_" + std::to_string(i);
      listReward.push_back(Shown(strSlot, &root) ? Text(strSlot + "/Count", &root) : "");
    }
    return listReward;
  }
  std::vector<std::pair<Msg, json::NodePtr>> Sent() { return std::exchange(m_pServer->m_listSent, {}); }
  void Answer(Msg eType, int nResult) {
    m_pNet->OnReceived(eType, json::Parse(R"({"PACKET_RESULT":{"RESULT":)" + std::to_string(nResult) + "}}").m_Node);
    if (auto* pState = dynamic_cast<LadderLogoState*>(StateManager::Instance()->CURRENT_STATE()))
      pState->ForgetChange();
    Frames(1);
  }

  UIManager* m_pUI = nullptr;
  ClientNetworkManager* m_pNet = nullptr;
  LadderKeepingServer* m_pServer = nullptr;
  GameObject* m_pMain = nullptr;
  std::map<std::string, CharacterInstanceData*> m_mapHero;
};

TEST_F(BattleSoulLadderScreenTest, TilesMarkTheCurrentStageAndClearedOnesUpToTheLaddersEnd) {
  struct stCase {
    const char* m_szName;
    int32_t m_nStage;  // 0: no run
  };
  for (const stCase& testCase :
       {stCase{"no run", 0}, stCase{"a fresh run", 1}, stCase{"stage 2", 2}, stCase{"after the last stage", 4}}) {
    SCOPED_TRACE(testCase.m_szName);
    if (testCase.m_nStage > 0) Run(testCase.m_nStage);
    ASSERT_NE(Main(), nullptr);
    const int32_t nCurrent = testCase.m_nStage > 0 ? testCase.m_nStage : 1;
    for (int n = 1; n <= UI_BattleSoul_Main::kStages; ++n) {
      const std::string strTile = "Stages/Stage_" + std::to_string(n);
      EXPECT_EQ(Shown(strTile + "/Select", m_pMain), n == nCurrent) << n;
      EXPECT_EQ(Shown(strTile + "/On", m_pMain), n < nCurrent) << n;
      EXPECT_EQ(Shown(strTile + "/Off", m_pMain), n >= nCurrent) << n;
      EXPECT_EQ(Text(strTile + "/On/Label_Number", m_pMain), std::to_string(n));
      EXPECT_EQ(Text(strTile + "/Off/Label_Number", m_pMain), std::to_string(n));
    }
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
  GameObject* pPreview = ui::FindInChildren(*m_pMain, "Anchors/Anchor_1/Preview");
  ASSERT_NE(pPreview, nullptr);
  EXPECT_FALSE(pPreview->ActiveSelf());
  auto* pRect = pPreview->GetComponent<ui::RectTransform>();
  pRect->SetAnchoredPosition({40, -60});

  ASSERT_EQ(Touch(2, eUIType::Pf_Ui_Dragon_Lair_Stage_Info_Popup), nullptr) << "no popup for a later stage";
  EXPECT_EQ(Loaded(eUIType::Pf_Ui_Dragon_Lair_Stage_Clear_Info_Popup), nullptr);
  EXPECT_TRUE(pPreview->ActiveSelf());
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
  ASSERT_TRUE(Click("Anchors/Anchor_3/Preview/Btn_Exit", m_pMain));
  EXPECT_FALSE(pPreview->ActiveSelf());
}

TEST_F(BattleSoulLadderScreenTest, TheCurrentStagesPopupShowsTheOpponentsKeptHPTheRewardsAndTheTeam) {
  BattleSoulInstanceData* pRun = Run(2);
  const std::string strNick = "<color=red>Rival</color>";
  pRun->DIC_LAST_ENEMY_INFO(Opponent({"BS_E1", "BS_E2", "BS_E3", "BS_E4", "BS_E5", "BS_E6"}, strNick));
  pRun->DIC_REST_ENEMY_HP({{"BS_E2", 0.25f}, {"BS_E3", 0.0f}});
  // An exact 0 has fallen; 0.001 still stands.
  pRun->DIC_REST_HP({{"BS_ARCHER", 0.0f}, {"BS_MAGE", 0.001f}});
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
  pPopup->m_selfCharacterHandler->Refresh();
  EXPECT_EQ(SlotsOf(pPopup->m_selfCharacterHandler->m_arrDeathHandler),
            (std::vector<std::string>{"BS_KNIGHT -1", "BS_ARCHER -1", "BS_MAGE -1", "- -1", "- -1"}));
  pPopup->Refresh();
  EXPECT_EQ(Text("Label_Title", pObject), "Stage 2");

  // An opponent that does not parse is an empty profile; a stage past the ladder pays nothing.
  pPopup->BATTLE_SOUL_INSTANCE_DATA(pRun);
  pRun->DIC_LAST_ENEMY_INFO(json::Node::MakeString("not a profile"));
  pPopup->SELECT_STAGE(9);
  pPopup->Refresh();
  EXPECT_EQ(SlotsOf(pPopup->m_arrEnemyHandler), (std::vector<std::string>(5, "- -1")));
  EXPECT_EQ(RewardsOf(*pObject, "Rewards"), (std::vector<std::string>(4, "")));
}

TEST_F(BattleSoulLadderScreenTest, AClearedStagesPopupShowsTheBeatenOpponentOrStaysEmptyWithoutARecord) {
  BattleSoulInstanceData* pRun = Run(4);
  pRun->SetClearData(json::Parse(R"({"S_1":{"NICK":"Old<b>Foe","ACCOUNT_LEVEL":12,
      "CHAR_LIST":[{"TEMPLATE_KEY":"BS_E1","RANK":3,"ENHANCE":4},{"TEMPLATE_KEY":"BS_E2"}]}})")
                         .m_Node);
  ASSERT_NE(Main(), nullptr);
  UI_BattleSoul_Stage_Popup* pPopup = Touch(1, eUIType::Pf_Ui_Dragon_Lair_Stage_Clear_Info_Popup);
  ASSERT_NE(pPopup, nullptr);
  GameObject* pObject = pPopup->SelfObject();
  EXPECT_EQ(pPopup->m_popupMode, eBattleSoulStagePopupMode::COMPLETE);
  EXPECT_EQ(Text("Label_Title", pObject), "Stage 1");
  EXPECT_EQ(SlotsOf(pPopup->m_arrEnemyHandler),
            (std::vector<std::string>{"BS_E1 0", "BS_E2 0", "- -1", "- -1", "- -1"}));
  EXPECT_EQ(Text("Enemy/Label_UserInfo", pObject), VornaGlobal::MarkupSafeName("Old<b>Foe") + "(Lv.12)");
  EXPECT_EQ(Loaded(eUIType::Pf_Ui_Dragon_Lair_Stage_Info_Popup), nullptr) << "every tile is cleared";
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
  Sent();
  const size_t nBoxes = m_pUI->MESSAGE_BOX_DATA().size();
  ASSERT_TRUE(Click(UI_BattleSoul_Stage_Popup::kStartButton, pObject));
  Team({});
  ASSERT_TRUE(Click(UI_BattleSoul_Stage_Popup::kStartButton, pObject));
  EXPECT_TRUE(Sent().empty()) << "no team, then an empty one";
  EXPECT_EQ(m_pUI->MESSAGE_BOX_DATA().size(), nBoxes) << "and no message";

  Self()
      ->GetManager<TeamInstanceManager>()
      ->GetInstanceData(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_BATTLE_SOUL)
      ->AddCharacter(m_mapHero["BS_KNIGHT"]->UNIQUE_ID());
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
  Answer(Msg::BATTLE_SOUL_STAGE_START, 0);
  EXPECT_EQ(Loaded(eUIType::Pf_Ui_Dragon_Lair_Stage_Info_Popup), nullptr) << "the popup closed";
  ASSERT_EQ(g_listLadderFightParams.size(), 1u);
  ASSERT_EQ(g_listLadderFightParams[0].size(), 1u);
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
  EXPECT_EQ(pTeamMain->BATTLE_SOUL_INSTANCE_DATA()->m_dicRestHP, (std::map<std::string, double>{{"BS_ARCHER", 0.5}}));
  EXPECT_TRUE(pTeamMain->STACK_EXIT());
  EXPECT_TRUE(m_pUI->IsTopStackUI(pTeamScreen));

  // The team saved elsewhere: the exit action shows it.
  Team({"BS_ARCHER"});
  pTeamMain->EXIT_ACTION()();
  EXPECT_EQ(SlotsOf(pPopup->m_selfCharacterHandler->m_arrDeathHandler),
            (std::vector<std::string>{"BS_ARCHER 0.5", "- -1", "- -1", "- -1", "- -1"}));
}

TEST_F(BattleSoulLadderScreenTest, TheQuickMenuAsksAHeldRunsOpponentOrOpensTheLadderAtOnce) {
  GameObject* pHost = GameObject::Create("QuickMenu");
  auto* pMenu = pHost->AddComponent<UI_Stage_QuickMenu>();
  BattleSoulInstanceData* pRun = Run(1);
  pRun->DIC_LAST_ENEMY_INFO(Opponent({}));
  Sent();
  pMenu->OnClickBattleSoul();
  auto listSent = Sent();
  ASSERT_EQ(listSent.size(), 1u);
  EXPECT_EQ(listSent[0].first, Msg::GET_BATTLE_SOUL_ENEMY) << "an opponent without heroes, and no paid restart";
  Answer(Msg::GET_BATTLE_SOUL_ENEMY, 0);
  EXPECT_NE(Loaded(eUIType::Pf_Ui_Dragon_Lair), nullptr);
  m_pUI->DestroyUI(eUIType::Pf_Ui_Dragon_Lair);
  Frames(1);

  pRun->DIC_LAST_ENEMY_INFO(Opponent({"BS_E1"}));
  pMenu->OnClickBattleSoul();
  Frames(1);
  EXPECT_TRUE(Sent().empty());
  EXPECT_NE(Loaded(eUIType::Pf_Ui_Dragon_Lair), nullptr);
}

}  // namespace
