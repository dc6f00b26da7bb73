// The growth screens played as a player would: the campaign team list, preset renaming, the
// new-hero reveal over a paused battle, artifacts, the stat rows and the weapon detail.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "battle/CharacterManager.h"
#include "battle/GameCharacter.h"
#include "battle/ObserverManager.h"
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
#include "data/UpgradeCostManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "growth/ArtifactTableManager.h"
#include "growth/GrowthRegistration.h"
#include "growth/TeamInstanceManager.h"
#include "missions/MissionTemplateManager.h"
#include "platform/assets/Assets.h"
#include "platform/device/Application.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Selectable.h"
#include "screens/growth/UI_Artifact.h"
#include "screens/growth/UI_CampaignTeam.h"
#include "screens/growth/UI_CharacterGet.h"
#include "screens/growth/UI_Equipment.h"
#include "screens/growth/UI_TeamSetting.h"
#include "screens/growth/UI_WeaponDetail.h"
#include "server/ClientNetworkManager.h"
#include "server/VirtualServerManager.h"
#include "stage/GameManager.h"
#include "stage/StageInstanceManager.h"
#include "stage/StageRegistration.h"

namespace {

using engine::GameObject;
using Msg = ePacketMessageType;
using Kind = eTeamInstanceType;

constexpr const char* kComponents =
    R"("COMPONENT":["CHARACTER_LEVEL#UC_LEVEL","CHARACTER_ENHANCE#UC_ENHANCE","CHARACTER_RANK#UC_RANK"])";
std::string Hero(const char* szKey, int nType, int nPriority) {
  return std::string("\"") + szKey + R"(":{"CHARACTER_TYPE":)" + std::to_string(nType) + R"(,"PRIORITY":)" +
         std::to_string(nPriority) + R"(,"NAME":"NAME_)" + szKey + R"(","NICK_NAME":"NICK_)" + szKey + "\"," +
         kComponents + "}";
}
const std::string kTemplates = "{\"HERO\":{" + Hero("MAGE", 1, 0) + "," + Hero("RACHEL", 2, 5) + "," +
                               Hero("RAUL", 3, 4) + "," + Hero("HARACE", 4, 3) + "," + Hero("EMILY", 5, 2) + "," +
                               Hero("JULIA", 6, 1) + "," + Hero("DINGA", 7, 1) + "," + Hero("GODG", 8, 1) + "," +
                               Hero("TOLVANE", 14, 1) + "," + Hero("PILLAGER", 1000, 1) + "}}";
constexpr const char* kGrowthScreensItems = R"({"S":{
  "GEM":{"TYPE":1005,"NAME":"NAME_GEM"},"CASH":{"TYPE":1002},"REBIRTH_STONE":{"TYPE":1004},
  "ART_FREE":{"TYPE":3000,"NAME":"NAME_ART_FREE","UPGRADE_COST":"UC_ART"},
  "ART_PRICED":{"TYPE":3000,"NAME":"NAME_ART_PRICED","UPGRADE_COST":"UC_ART"},
  "ART_OWNED":{"TYPE":3000,"NAME":"NAME_ART_OWNED","UPGRADE_COST":"UC_ART"},
  "GART_1":{"TYPE":3001,"NAME":"NAME_GART_1"},
  "W_SET":{"TYPE":2201,"RANK":2,"NAME":"NAME_W_SET"}}})";
constexpr const char* kArtifacts = R"({"ARTIFACT_TABLE":[
  {"ITEM_TKEY":"ART_FREE","PURCHASE_ITEM_TKEY":"GEM","PURCHASE_ITEM_COST":100},
  {"ITEM_TKEY":"ART_PRICED","PURCHASE_ITEM_TKEY":"GEM","PURCHASE_ITEM_COST":100,"MISSION_CONDITION_KEY":"MC_SHUT"},
  {"ITEM_TKEY":"ART_OWNED","PURCHASE_ITEM_TKEY":"GEM","PURCHASE_ITEM_COST":100,"MISSION_CONDITION_KEY":"MC_SHUT"}],
  "GUILD_ARTIFACT_TABLE":[{"ITEM_TKEY":"GART_1","PURCHASE_ITEM_TKEY":"GEM","PURCHASE_ITEM_COST":100,
                           "MISSION_CONDITION_KEY":"MC_SHUT"}]})";
constexpr const char* kConditions = R"({"CONDITION":{"MC_SHUT":{"TYPE":200,"COUNT":5}}})";
constexpr const char* kUpgradeCost = R"({"ITEM":{
  "UC_ART":{"MAX":3,"REQUIRE_ITEM_ID":"GEM","REQUIRE_ITEM_SEED":10,"PER":0}}})";
constexpr const char* kStrings = R"([{"KEY":"STRING_BUY_ARTIFACT","ENGLISH":"Buy {0} for {2} {1}?"},
  {"KEY":"NAME_ART_PRICED","ENGLISH":"Hourglass"},{"KEY":"NAME_GEM","ENGLISH":"gems"},
  {"KEY":"CRITICAL_RATE_PER","ENGLISH":"Critical rate"},{"KEY":"NAME_RACHEL","ENGLISH":"Rachel"},
  {"KEY":"URL_VEVAVU_CLAIM_NFT","ENGLISH":"https://claim.example/hero"}])";

// The heroes the growth screen has cells for: Harace has none.
constexpr const char* kPrefabs = R"({"CHAR_LIST":{
  "MAGE":{"CHARACTER_TEMPLATE":"MAGE","PREFAB_NAME":"Pf_Mage","BUNDLE_NAME":"character"},
  "RACHEL":{"CHARACTER_TEMPLATE":"RACHEL","PREFAB_NAME":"Pf_Rachel","BUNDLE_NAME":"character"},
  "RAUL":{"CHARACTER_TEMPLATE":"RAUL","PREFAB_NAME":"Pf_Raul","BUNDLE_NAME":"character"}}})";

// Keeps every request; the test answers them through the client layer.
class KeepingServer final : public VirtualServerManager {
 public:
  void ReceivedMessage(ePacketMessageType eType, const json::NodePtr& body) override {
    m_listSent.emplace_back(eType, body);
  }
  std::vector<std::pair<ePacketMessageType, json::NodePtr>> m_listSent;
};

class GrowthScreensTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    ui::Screen::SetSize(1080, 1920);
    RegisterStageInstanceTypes();
    RegisterGrowthInstanceTypes();
    RegisterTeamSettingTemplates();
    RegisterCampaignTeamTemplates();
    RegisterCharacterGetTemplates();
    RegisterArtifactTemplates();
    RegisterWeaponDetailTemplates();
    RegisterEquipmentTemplates();
    LoadTables({{"CHARACTER_TEMPLATE", kTemplates},
                {"ITEM_TEMPLATE", kGrowthScreensItems},
                {"ARTIFACT_TABLE", kArtifacts},
                {"MISSION_CONDITION", kConditions},
                {"UPGRADE_COST", kUpgradeCost},
                {"STRING_TABLE", kStrings},
                {"CHARACTER_PREFAB_LIST", kPrefabs}});
    ItemTemplateManager::Instance();
    ArtifactTableManager::Instance();
    MissionTemplateManager::Instance();
    UpgradeCostManager::Instance();
    StringTableManager::Instance();
    std::vector<assets::stAssetEntry> listUI{{"ui", assets::eAssetType::Text},
                                             {UI_Artifact_GridItem::kTemplateName, assets::eAssetType::Template},
                                             {UI_Artifact_GridItem::kGuildTemplateName, assets::eAssetType::Template}};
    for (int n = 1; n < static_cast<int>(eUIType::eUIType_COUNT); ++n) {
      const std::string_view strName = ToString(static_cast<eUIType>(n));
      if (!strName.empty()) listUI.push_back({std::string(strName), assets::eAssetType::Template});
    }
    assets::AssetBundleManager::SetManifest({"ui"});
    assets::AssetBundleManager::AddBundle("ui", listUI);
    m_pUI = UIManager::Instance();
    UserManager::Instance()->SELF_USER_ID(7);
    m_pNet = ClientNetworkManager::Instance();
    auto pServer = std::make_unique<KeepingServer>();
    m_pServer = pServer.get();
    m_pNet->m_VirtualServerManager = std::move(pServer);
    m_pNet->NETWORK_MODE(eNetworkMode::VIRTUAL);
    Frames(3);
  }

  void Frames(int nCount) {
    for (int n = 0; n < nCount; ++n) world.Tick(0.05);
  }
  static UserData* Self() { return UserManager::Instance()->GetSelf(); }
  static CharacterInstanceData* AddHero(const char* szKey) {
    auto pData = CharacterInstanceManager::CreateInstanceData(CharacterManager::Instance()->GetTemplate(szKey));
    return Self()->GetManager<CharacterInstanceManager>()->AddCharacter(std::move(pData));
  }
  static TeamInstanceData* Stored(Kind eKind, const std::vector<int64_t>& listID) {
    auto pTeam = TeamInstanceManager::CreateInstanceData(eKind);
    for (const int64_t lID : listID) pTeam->AddCharacter(lID);
    TeamInstanceData* pRecord = pTeam.get();
    Self()->GetManager<TeamInstanceManager>()->AddInstanceData(std::move(pTeam));
    return pRecord;
  }
  static void CampaignTeam(int32_t nKind) {
    Self()->GetManager<StageInstanceManager>()->CAMPAIGN_TEAM_INSTANCE_TYPE(nKind);
  }
  static ItemInstanceManager* Items() { return Self()->GetManager<ItemInstanceManager>(); }
  GameObject* Open(eUIType eType) {
    GameObject* pMade = nullptr;
    m_pUI->MakeUI(
        eUIType::Pf_Ui_Priority_2, eType, [&](eUIType, eUIType, GameObject* p) { pMade = p; }, false);
    m_hScreen = pMade;
    return pMade;
  }
  GameObject* Find(const std::string& strPath) const {
    return m_hScreen ? ui::FindInChildren(*m_hScreen.Get(), strPath) : nullptr;
  }
  bool Click(const std::string& strPath) const {
    GameObject* pButton = Find(strPath);
    return pButton && ui::EventSystem::Click(*pButton);
  }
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
  std::vector<json::NodePtr> Sent(Msg eType) const {
    std::vector<json::NodePtr> listBody;
    for (const auto& [eSent, body] : m_pServer->m_listSent) {
      if (eSent == eType) listBody.push_back(body);
    }
    return listBody;
  }
  void Reply(Msg eType, int nResult) {
    m_pNet->OnReceived(eType, json::Parse(R"({"PACKET_RESULT":{"RESULT":)" + std::to_string(nResult) + "}}").m_Node);
  }

  UIManager* m_pUI = nullptr;
  ClientNetworkManager* m_pNet = nullptr;
  KeepingServer* m_pServer = nullptr;
  engine::Handle<GameObject> m_hScreen;
};

// ---- campaign teams ----

TEST_F(GrowthScreensTest, TheCampaignListMarksTheTeamInUseAndCountsOwnedMembersOverSix) {
  std::vector<int64_t> listSeven;
  for (const char* szKey : {"RACHEL", "RAUL", "HARACE", "EMILY", "JULIA", "DINGA", "GODG"}) {
    listSeven.push_back(AddHero(szKey)->UNIQUE_ID());
  }
  Stored(Kind::E_TEAM_INSTANCE_TYPE_1, listSeven);
  Stored(Kind::E_TEAM_INSTANCE_TYPE_2, {listSeven[0], listSeven[1], 999, listSeven[2], listSeven[3]});
  CampaignTeam(1);
  ASSERT_TRUE(Open(eUIType::Pf_Ui_Campaign_Team));
  const std::vector<std::tuple<int, const char*, bool>> listCase = {
      {1, "7/6", false}, {2, "4/6", true}, {3, "0/6", false}};
  for (const auto& [nTeam, szCount, bInUse] : listCase) {
    const std::string strTeam = "Teams/Team_" + std::to_string(nTeam) + "/";
    EXPECT_EQ(Text(strTeam + "Label_TeamNumber"), std::to_string(nTeam));
    EXPECT_EQ(Text(strTeam + "Label_Count"), szCount) << "an id without a hero is not counted";
    EXPECT_EQ(Shown(strTeam + "Selected"), bInUse) << nTeam;
    EXPECT_EQ(Interactable(strTeam + "Btn_Apply"), !bInUse) << nTeam;
  }
  // Members by priority, highest first; the dark mage's slot stays empty without one.
  const auto* pSlot = Find("Teams/Team_2/Slot_1")->GetComponent<UI_Team_DeathKnight_EventHandler>();
  EXPECT_EQ(pSlot->CHAR_INSTANCE_DATA()->TEMPLATE_KEY(), "RACHEL");
  EXPECT_FALSE(Find("Teams/Team_2/Slot_5")->GetComponent<UI_Team_DeathKnight_EventHandler>()->CHAR_INSTANCE_DATA());
}

TEST_F(GrowthScreensTest, ApplyingSendsOnlyAFilledTeamAndAnyAnswerRedrawsTheList) {
  const int64_t lRaul = AddHero("RAUL")->UNIQUE_ID();
  Stored(Kind::E_TEAM_INSTANCE_TYPE_1, {lRaul});
  Stored(Kind::E_TEAM_INSTANCE_TYPE_3, {});
  CampaignTeam(1);
  ASSERT_TRUE(Open(eUIType::Pf_Ui_Campaign_Team));
  ASSERT_TRUE(Click("Teams/Team_3/Btn_Apply"));
  EXPECT_TRUE(Sent(Msg::TEAM_CAMPAIGN_SELECT).empty()) << "a team without members";
  ASSERT_TRUE(Click("Teams/Team_1/Btn_Apply"));
  ASSERT_EQ(Sent(Msg::TEAM_CAMPAIGN_SELECT).size(), 1u);
  EXPECT_EQ(Sent(Msg::TEAM_CAMPAIGN_SELECT)[0]->Get("INT_DATA_1")->Get("INT")->AsInt(), 0);
  Reply(Msg::TEAM_CAMPAIGN_SELECT, static_cast<int>(ePacketResult::UNKNOWN_TEAM));
  EXPECT_TRUE(Shown("Teams/Team_2/Selected")) << "a failure keeps the marker";
  ASSERT_TRUE(Click("Teams/Team_1/Btn_Apply"));
  CampaignTeam(0);
  Reply(Msg::TEAM_CAMPAIGN_SELECT, 0);
  EXPECT_TRUE(Shown("Teams/Team_1/Selected"));
  EXPECT_FALSE(Shown("Teams/Team_2/Selected"));
  EXPECT_FALSE(Interactable("Teams/Team_1/Btn_Apply"));
}

TEST_F(GrowthScreensTest, TheTeamButtonOpensTheTeamScreenOnThatKindAndTheListFollowsItsSave) {
  const int64_t lRaul = AddHero("RAUL")->UNIQUE_ID();
  AddHero("HARACE");
  Stored(Kind::E_TEAM_INSTANCE_TYPE_3, {lRaul});
  ASSERT_TRUE(Open(eUIType::Pf_Ui_Campaign_Team));
  engine::Handle<GameObject> hList = m_hScreen;
  ASSERT_TRUE(Click("Teams/Team_3/Btn_TeamSetting"));
  stUIStatus status;
  ASSERT_TRUE(m_pUI->GetLoadUI(eUIType::Pf_Ui_TeamSetting, status));
  auto* pTeamSetting = status.UI_OBJECT->GetComponent<UI_TeamSetting_Main>();
  ASSERT_TRUE(pTeamSetting);
  EXPECT_EQ(pTeamSetting->TEAM_INSTANCE_TYPE(), Kind::E_TEAM_INSTANCE_TYPE_3);
  EXPECT_FALSE(pTeamSetting->EXIT_ACTION());
  EXPECT_FALSE(pTeamSetting->STACK_EXIT());
  // What the team screen saved is stored; the list, on top again when it closes, shows it.
  Self()
      ->GetManager<TeamInstanceManager>()
      ->GetInstanceData(Kind::E_TEAM_INSTANCE_TYPE_3)
      ->AddCharacter(Self()->GetManager<CharacterInstanceManager>()->GetCharacter(eCharacterType::HARACE)->UNIQUE_ID());
  pTeamSetting->OnClickExit();
  // What the popup stack does when the screen above closes.
  hList->SetActive(false);
  hList->SetActive(true);
  EXPECT_EQ(Text("Teams/Team_3/Label_Count"), "2/6");
}

// ---- presets ----

TEST_F(GrowthScreensTest, ARenameRowNamesItsPresetAndAnUnreadableRowTheFirst) {
  const std::vector<std::pair<const char*, eItemStorageType>> listCase = {
      {"Item 0: PRESET_1", eItemStorageType::EQUIP_1},
      {"Item 3: Boss team", eItemStorageType::EQUIP_4},
      {"Item 9: PRESET_10", eItemStorageType::EQUIP_10},
      {"Item -1: x", eItemStorageType::EQUIP_1},
      {"Item 10: x", eItemStorageType::EQUIP_1},
      {"Item 40: x", eItemStorageType::EQUIP_1},
      {"Item 3 4: x", eItemStorageType::EQUIP_1},
      {"Item x: y", eItemStorageType::EQUIP_1},
      {"Row", eItemStorageType::EQUIP_1},
      {"Item 99999999999: x", eItemStorageType::EQUIP_1}};
  for (const auto& [szRow, ePreset] : listCase) {
    EXPECT_EQ(UI_Preset_Button_Handler::PresetOfRow(UI_Preset_Button_Handler::RowPosition(szRow)), ePreset) << szRow;
  }
}

TEST_F(GrowthScreensTest, TheRenamePopupSendsTheTextAsTypedAndClosesOnAnyAnswer) {
  engine::Handle<GameObject> pPopup = Open(eUIType::Pf_Ui_Preset_name_Change_Popup);
  ASSERT_TRUE(pPopup);
  auto* pMain = pPopup->GetComponent<UI_Preset_NameChange_Main>();
  pMain->TARGET_STORAGE_TYPE(eItemStorageType::EQUIP_4);
  ASSERT_TRUE(Click(UI_Preset_NameChange_Main::kChangeButton));
  EXPECT_TRUE(Sent(Msg::PRESET_NAME_CHANGE).empty()) << "an empty field sends nothing";
  EXPECT_FALSE(pPopup.IsDestroyed());
  Find(UI_Preset_NameChange_Main::kInput)->GetComponent<ui::InputField>()->SetText("   ");
  ASSERT_TRUE(Click(UI_Preset_NameChange_Main::kChangeButton));
  const std::vector<json::NodePtr> listSent = Sent(Msg::PRESET_NAME_CHANGE);
  ASSERT_EQ(listSent.size(), 1u);
  EXPECT_EQ(listSent[0]->Get("STRING_DATA_1")->Get("STRING")->AsString(), "   ");
  EXPECT_EQ(listSent[0]->Get("INT_DATA_1")->Get("INT")->AsInt(), 8);
  Reply(Msg::PRESET_NAME_CHANGE, static_cast<int>(ePacketResult::UNKNOWN_ITEM));
  Frames(1);
  EXPECT_FALSE(engine::IsAlive(m_hScreen.Get()));
}

// ---- the reveal ----

TEST_F(GrowthScreensTest, TheRevealHoldsTheBattleStillThroughSpeedChangesAndGivesTheSpeedBack) {
  AddHero("RAUL");
  GameManager::Instance();
  world.SetTimeScale(2);
  engine::Handle<GameObject> pReveal = Open(eUIType::Pf_Ui_Character_Get);
  ASSERT_TRUE(pReveal);
  auto* pMain = pReveal->GetComponent<UI_CharacterGet_Reveal>();
  ASSERT_TRUE(pMain);
  EXPECT_EQ(world.TimeScale(), 0);
  GameManager::Instance()->ChangeSpeed();
  EXPECT_EQ(world.TimeScale(), 0) << "a speed change while the reveal is up";
  pMain->CHAR_TEMPLATE_DATA(CharacterManager::Instance()->GetTemplate("RAUL"));
  pMain->Run();
  EXPECT_EQ(Text(UI_CharacterGet_Reveal::kName), "NAME_RAUL");
  EXPECT_EQ(Text(UI_CharacterGet_Reveal::kNickName), "NICK_RAUL");
  EXPECT_TRUE(Shown(UI_CharacterGet_Reveal::kTeamSetting));
  ASSERT_TRUE(Click(UI_CharacterGet_Reveal::kExitButton));
  Frames(1);
  EXPECT_TRUE(pReveal.IsDestroyed()) << "destroyed, so the next reveal starts fresh";
  EXPECT_EQ(world.TimeScale(), 2);
}

TEST_F(GrowthScreensTest, ClosingTheRevealNeverLiftsAFreezeOfADuplicateLogin) {
  GameManager::Instance();
  ASSERT_TRUE(Open(eUIType::Pf_Ui_Character_Get));
  m_pNet->OnReceived(Msg::DUPLICATE_LOGIN, json::Parse(R"({"PACKET_RESULT":{"RESULT":0}})").m_Node);
  m_hScreen->GetComponent<UI_CharacterGet_Reveal>()->OnClickExit();
  EXPECT_EQ(world.TimeScale(), 0);
}

TEST_F(GrowthScreensTest, TheShortcutClosesTheRevealAndOpensTheCampaignTeamInUse) {
  CampaignTeam(2);
  world.SetTimeScale(1);
  GameManager::Instance();
  ASSERT_TRUE(Open(eUIType::Pf_Ui_Character_Get));
  auto* pMain = m_hScreen->GetComponent<UI_CharacterGet_Reveal>();
  pMain->CHAR_TEMPLATE_DATA(CharacterManager::Instance()->GetTemplate("RAUL"));
  pMain->ENABLE_TEAM_SETTING(false);
  pMain->Refresh();
  EXPECT_FALSE(Shown(UI_CharacterGet_Reveal::kTeamSetting));
  EXPECT_FALSE(pMain->CHARACTER()) << "no record of the hero: texts only";
  pMain->ENABLE_TEAM_SETTING(true);
  pMain->Refresh();
  ASSERT_TRUE(Click(UI_CharacterGet_Reveal::kTeamSetting));
  Frames(1);
  EXPECT_FALSE(engine::IsAlive(m_hScreen.Get()));
  EXPECT_EQ(world.TimeScale(), 1);
  stUIStatus status;
  ASSERT_TRUE(m_pUI->GetLoadUI(eUIType::Pf_Ui_TeamSetting, status));
  auto* pTeamSetting = status.UI_OBJECT->GetComponent<UI_TeamSetting_Main>();
  ASSERT_TRUE(pTeamSetting);
  EXPECT_EQ(pTeamSetting->TEAM_INSTANCE_TYPE(), Kind::E_TEAM_INSTANCE_TYPE_3);
  EXPECT_FALSE(pTeamSetting->EXIT_ACTION());
}

// ---- artifacts ----

class ArtifactScreenTest : public GrowthScreensTest {
 protected:
  UI_Artifact_GridItem* Cell(size_t nIndex) const {
    const auto& listCell = m_hScreen->GetComponent<UI_Artifact_Main>()->GRID_ITEMS();
    return nIndex < listCell.size() ? listCell[nIndex].Get() : nullptr;
  }
  static bool Active(UI_Artifact_GridItem* pCell, const char* szPath) {
    GameObject* pObject = ui::FindInChildren(*pCell->GetGameObject(), szPath);
    return pObject && pObject->ActiveInHierarchy();
  }
  static bool CanPress(UI_Artifact_GridItem* pCell, const char* szPath) {
    GameObject* pObject = ui::FindInChildren(*pCell->GetGameObject(), szPath);
    return pObject && pObject->GetComponent<ui::Button>()->Interactable();
  }
  static std::string CellText(UI_Artifact_GridItem* pCell, const char* szPath) {
    return ui::FindInChildren(*pCell->GetGameObject(), szPath)->GetComponent<ui::Label>()->Text();
  }
  static void Own(const char* szKey, int32_t nLevel) {
    Items()->IncreaseItem(szKey, 1);
    Items()->GetItem(std::string_view(szKey))->ITEM_LEVEL(nLevel);
  }
};

TEST_F(ArtifactScreenTest, ACellDrawsFreeLockedOrOwnedAndAPriceAgainstTheCountOwned) {
  Own("ART_OWNED", 3);
  Items()->IncreaseItem("GEM", 99);
  ASSERT_TRUE(Open(eUIType::Pf_Ui_Artifact));
  ASSERT_TRUE(Cell(2));
  // A row naming no condition is free, as the buy button and the server treat it.
  EXPECT_TRUE(Active(Cell(0), UI_Artifact_GridItem::kFreeButton));
  EXPECT_FALSE(Active(Cell(0), UI_Artifact_GridItem::kBuyButton));
  EXPECT_FALSE(Active(Cell(0), UI_Artifact_GridItem::kCost));
  // Locked: the price, short by one.
  EXPECT_TRUE(Active(Cell(1), UI_Artifact_GridItem::kBuyButton));
  EXPECT_EQ(CellText(Cell(1), UI_Artifact_GridItem::kCountLabel), "100");
  EXPECT_FALSE(CanPress(Cell(1), UI_Artifact_GridItem::kBuyButton));
  EXPECT_EQ(ui::FindInChildren(*Cell(1)->GetGameObject(), UI_Artifact_GridItem::kCountLabel)
                ->GetComponent<ui::Label>()
                ->GetColor()
                .g,
            0);
  // Owned at the last level.
  EXPECT_TRUE(Active(Cell(2), UI_Artifact_GridItem::kUpgradeButton));
  EXPECT_EQ(CellText(Cell(2), UI_Artifact_GridItem::kCountLabel), "MAX");
  EXPECT_FALSE(CanPress(Cell(2), UI_Artifact_GridItem::kUpgradeButton));

  Items()->IncreaseItem("GEM", 1);
  m_hScreen->GetComponent<UI_Artifact_Main>()->RefreshGridData();
  EXPECT_TRUE(CanPress(Cell(1), UI_Artifact_GridItem::kBuyButton)) << "exactly the price";
}

TEST_F(ArtifactScreenTest, AFreeArtifactBuysAtOnceAPricedOneAsksFirstAndLevelUpSendsOneLevel) {
  Own("ART_OWNED", 1);
  Items()->IncreaseItem("GEM", 500);
  ASSERT_TRUE(Open(eUIType::Pf_Ui_Artifact));
  ASSERT_TRUE(
      ui::EventSystem::Click(*ui::FindInChildren(*Cell(0)->GetGameObject(), UI_Artifact_GridItem::kFreeButton)));
  ASSERT_EQ(Sent(Msg::ARTIFACT_BUY).size(), 1u);
  EXPECT_EQ(Sent(Msg::ARTIFACT_BUY)[0]->Get("STRING_DATA_1")->Get("STRING")->AsString(), "ART_FREE");
  EXPECT_TRUE(m_pUI->MESSAGE_BOX_DATA().empty());

  ASSERT_TRUE(ui::EventSystem::Click(*ui::FindInChildren(*Cell(1)->GetGameObject(), UI_Artifact_GridItem::kBuyButton)));
  EXPECT_EQ(Sent(Msg::ARTIFACT_BUY).size(), 1u) << "asked first";
  ASSERT_EQ(m_pUI->MESSAGE_BOX_DATA().size(), 1u);
  EXPECT_EQ(m_pUI->MESSAGE_BOX_DATA()[0].DESC, "Buy Hourglass for 100 gems?");
  m_pUI->MESSAGE_BOX_DATA()[0].ON_SUBMIT();
  ASSERT_EQ(Sent(Msg::ARTIFACT_BUY).size(), 2u);
  EXPECT_EQ(Sent(Msg::ARTIFACT_BUY)[1]->Get("STRING_DATA_1")->Get("STRING")->AsString(), "ART_PRICED");

  EXPECT_EQ(CellText(Cell(2), UI_Artifact_GridItem::kCountLabel), "10");
  ASSERT_TRUE(
      ui::EventSystem::Click(*ui::FindInChildren(*Cell(2)->GetGameObject(), UI_Artifact_GridItem::kUpgradeButton)));
  const std::vector<json::NodePtr> listLevelUp = Sent(Msg::WEAPON_LEVELUP);
  ASSERT_EQ(listLevelUp.size(), 1u);
  EXPECT_EQ(listLevelUp[0]->Get("INT_DATA_1")->Get("INT")->AsInt(), 1);
  EXPECT_EQ(listLevelUp[0]->Get("LONG_DATA_1")->Get("LONG")->AsLong(),
            Items()->GetItem(std::string_view("ART_OWNED"))->UNIQUE_ID());
  // The answer redraws from the records: one level more.
  Items()->GetItem(std::string_view("ART_OWNED"))->ITEM_LEVEL(2);
  Reply(Msg::WEAPON_LEVELUP, 0);
  EXPECT_EQ(CellText(Cell(2), "Label_Level"), "2");
}

TEST_F(ArtifactScreenTest, GuildButtonsAreForTheMasterAndSubMasterOfTheOwnGuildOnly) {
  GameObject* pScreen = Open(eUIType::Pf_Ui_Guild_Artifact);
  ASSERT_TRUE(pScreen);
  auto* pMain = pScreen->GetComponent<UI_Artifact_Main>();
  pMain->GUILD_ANCIENT_TABLET(500);
  const std::vector<std::pair<eGuildMemberStatus, bool>> listCase = {{eGuildMemberStatus::NONE, false},
                                                                     {static_cast<eGuildMemberStatus>(10), false},
                                                                     {eGuildMemberStatus::SUB_MASTER, true},
                                                                     {eGuildMemberStatus::MASTER, true}};
  for (const auto& [eStatus, bEnabled] : listCase) {
    pMain->MY_GUILD_MEMBER_STATUS(eStatus);
    pMain->RequestGuildArtifact();
    ASSERT_TRUE(Cell(0));
    EXPECT_EQ(CanPress(Cell(0), UI_Artifact_GridItem::kBuyButton), bEnabled) << static_cast<int>(eStatus);
  }
  // Another guild: its list is asked for, and nothing is pressable even for a master.
  GuildSimpleInstanceData other;
  other.UNIQUE_ID = 77;
  pMain->GUILD_INFO(&other);
  pMain->RequestGuildArtifact();
  ASSERT_EQ(Sent(Msg::GUILD_ARTIFACT_LIST).size(), 1u);
  EXPECT_EQ(Sent(Msg::GUILD_ARTIFACT_LIST)[0]->Get("LONG_DATA_1")->Get("LONG")->AsLong(), 77);
  m_pNet->OnReceived(Msg::GUILD_ARTIFACT_LIST, json::Parse(R"({"PACKET_RESULT":{"RESULT":0},"GUILD_ARTIFACT_MANY":[
                       {"ID":"1","GUILD_ID":77,"ITEM_TKEY":"GART_1","LEVEL":4},7]})")
                                                   .m_Node);
  ASSERT_TRUE(Cell(0));
  ASSERT_TRUE(Cell(0)->GUILD_ARTIFACT());
  EXPECT_EQ(CellText(Cell(0), "Label_Level"), "4");
  EXPECT_FALSE(CanPress(Cell(0), UI_Artifact_GridItem::kUpgradeButton));
}

TEST_F(ArtifactScreenTest, AGuildListWithoutItsArrayShowsEveryArtifactNotOwned) {
  GameObject* pScreen = Open(eUIType::Pf_Ui_Guild_Artifact);
  auto* pMain = pScreen->GetComponent<UI_Artifact_Main>();
  GuildSimpleInstanceData other;
  other.UNIQUE_ID = 77;
  pMain->GUILD_INFO(&other);
  pMain->RequestGuildArtifact();
  Reply(Msg::GUILD_ARTIFACT_LIST, static_cast<int>(ePacketResult::UNSERVED_REQUEST));
  EXPECT_TRUE(pMain->GUILD_ARTIFACTS().empty());
  ASSERT_TRUE(Cell(0));
  EXPECT_FALSE(Cell(0)->GUILD_ARTIFACT());
  EXPECT_TRUE(Active(Cell(0), UI_Artifact_GridItem::kBuyButton));
  EXPECT_FALSE(CanPress(Cell(0), UI_Artifact_GridItem::kBuyButton));
}

// ---- stat rows ----

TEST_F(GrowthScreensTest, StatRowsShowRatesTimesAndMax) {
  GameObject* pRoot = GameObject::Create("Rows");
  auto* pCalc =
      UI_Stat_EnhanceRankUP_EventHandler::Build(*pRoot, "Calc")->GetComponent<UI_Stat_EnhanceRankUP_EventHandler>();
  auto* pStat = UI_Stat_EventHandler::Build(*pRoot, "Stat")->GetComponent<UI_Stat_EventHandler>();
  const auto Label = [](engine::Component* pRow, const char* szName) {
    return ui::FindWidget<ui::Label>(*pRow->GetGameObject(), szName)->Text();
  };
  pCalc->Refresh(eCalcStatType::CRITICAL_RATE_PER, 12.5, 13, 0, true);
  EXPECT_EQ(Label(pCalc, "Label_Name"), "Critical rate");
  EXPECT_EQ(Label(pCalc, "Label_Current"), "12.50 %");
  EXPECT_EQ(Label(pCalc, "Label_Next"), "13.00 %");
  pCalc->Refresh(eCalcStatType::DARKSPELL_RPS_TIME, 2.5, 3, 0, false);
  EXPECT_EQ(Label(pCalc, "Label_Current"), "2.5s");
  EXPECT_EQ(Label(pCalc, "Label_Next"), "MAX");
  pStat->GetGameObject()->SetActive(false);
  pStat->Refresh(eStatType::ATTACK_PER, 12.5, 13, true);
  EXPECT_TRUE(pStat->GetGameObject()->ActiveSelf());
  EXPECT_EQ(Label(pStat, "Label_Current").back(), '%');
}

// ---- the claim box after a rank-up ----

TEST_F(GrowthScreensTest, TheClaimBoxIsForALiveHeroOfRankThreeThatIsNeitherAPartnerHeroNorTheDarkMage) {
  const std::vector<std::tuple<const char*, int32_t, bool, bool>> listCase = {{"RAUL", 3, true, true},
                                                                              {"RAUL", 2, true, false},
                                                                              {"RAUL", 5, false, false},
                                                                              {"TOLVANE", 4, true, false},
                                                                              {"MAGE", 4, true, false}};
  for (const auto& [szKey, nRank, bLive, bBox] : listCase) {
    CharacterInstanceData* pRecord = AddHero(szKey);
    static_cast<CharacterRankComponent*>(pRecord->GetComponent(eInstanceComponentType::CHARACTER_RANK))->RANK(nRank);
    if (bLive) CharacterManager::Instance()->AddCharacter(pRecord, szKey, eTeamType::TEAM_1, 1);
    const size_t nBefore = m_pUI->MESSAGE_BOX_DATA().size();
    UI_Equipment_Main::ShowMessageEvolveSuccess(pRecord);
    EXPECT_EQ(m_pUI->MESSAGE_BOX_DATA().size(), nBefore + (bBox ? 1 : 0)) << szKey << " rank " << nRank;
  }
  ASSERT_FALSE(m_pUI->MESSAGE_BOX_DATA().empty());
  const auto& box = m_pUI->MESSAGE_BOX_DATA().front();
  EXPECT_EQ(box.DESC, "STRING_ASK_CLAIM_NFT");
  EXPECT_EQ(box.SUBMIT_BUTTON_TEXT, "STRING_BUTTON_CLAIM");
  EXPECT_EQ(box.CANCEL_BUTTON_TEXT, "STRING_BUTTON_CLOSE");
  box.ON_CANCEL();
  EXPECT_TRUE(device::Application::OpenedURLs().empty());
  box.ON_SUBMIT();
  EXPECT_EQ(device::Application::OpenedURLs(), std::vector<std::string>{"https://claim.example/hero"});
}

// ---- the weapon detail ----

TEST_F(GrowthScreensTest, TheWeaponDetailShowsTheOwnedItemOrTheBareTemplateAndNoSetRowsWithoutASet) {
  engine::Handle<GameObject> pPopup = Open(eUIType::Pf_Ui_Weapon_Detail_Popup);
  ASSERT_TRUE(pPopup);
  auto* pMain = pPopup->GetComponent<UI_Weapon_Detail_Main>();
  const BaseItemTemplate* pWeapon = ItemTemplateManager::Instance()->GetItemTemplate("W_SET");
  pMain->ITEM_TEMPLATE(pWeapon);
  UI_Equipment_WeaponPopup* pView = pMain->m_WeaponHandler.Get();
  ASSERT_TRUE(pView);
  EXPECT_EQ(pView->ITEM_TEMPLATE_DATA(), pWeapon);
  EXPECT_FALSE(pView->ITEM_INSTANCE_DATA());
  EXPECT_EQ(pView->ShownPreset(), eItemStorageType::EQUIP_1) << "no campaign team";
  Items()->IncreaseItem("W_SET", 1);
  Items()->GetItem(std::string_view("W_SET"))->ITEM_LEVEL(30);
  pMain->ITEM_TEMPLATE(pWeapon);
  ASSERT_TRUE(pView->ITEM_INSTANCE_DATA());
  EXPECT_EQ(Text("WeaponView/Label_ItemLevel"), "Lv.30");
  // A weapon without a set row: rows blank, the set name as it was.
  Find("WeaponView/SetInfo/Label_SetName")->GetComponent<ui::Label>()->SetText("kept");
  Find("WeaponView/SetInfo/Row_1/Label_Avg")->GetComponent<ui::Label>()->SetText("9");
  ASSERT_TRUE(Click("WeaponView/Btn_DetailInfo"));
  EXPECT_TRUE(Shown("WeaponView/SetInfo"));
  EXPECT_EQ(Text("WeaponView/SetInfo/Row_1/Label_Avg"), "");
  EXPECT_EQ(Text("WeaponView/SetInfo/Label_SetName"), "kept");
  EXPECT_EQ(pMain->CellTemplateOf(2), nullptr) << "no cell templates: the view gets none";
  pMain->ITEM_TEMPLATE(nullptr);
  Frames(1);
  EXPECT_TRUE(pPopup.IsDestroyed()) << "no weapon: the popup closes";
}

// ---- the hero growth frame ----

TEST_F(GrowthScreensTest, TheGrowthFrameKeepsCopiesOnTeamOtherSelectsTheFirstCellAndFollowsANewHero) {
  AddHero("MAGE");
  AddHero("RACHEL");
  AddHero("HARACE");
  ObserverManager::Instance();
  CampaignTeam(1);  // a campaign team that is not stored: the first preset
  ASSERT_TRUE(Open(eUIType::Pf_Ui_Equipment));
  auto* pMain = m_hScreen->GetComponent<UI_Equipment_Main>();
  ASSERT_TRUE(pMain);
  EXPECT_EQ(pMain->SELECT_STORAGE_TYPE(), eItemStorageType::EQUIP_1);
  const auto CellOf = [&](int nType) -> UI_Equipment_CharGridItem* {
    for (const auto& hCell : pMain->m_arrCharGridItem) {
      if (static_cast<int>(hCell->CHARACTER_TYPE()) == nType) return hCell.Get();
    }
    return nullptr;
  };
  EXPECT_FALSE(Shown("Cells_In/Cell_4")) << "no scene character for Harace";
  // Raul is not owned: a placeholder without a live character.
  ASSERT_TRUE(CellOf(3)->CHAR_INSTANCE_DATA());
  EXPECT_TRUE(CellOf(3)->CHAR_INSTANCE_DATA()->IS_DUMMY());
  EXPECT_FALSE(CellOf(3)->CLONE_GAME_CHARACTER());
  EXPECT_EQ(Text("Cells_In/Cell_3/Label_Level"), "");
  // Owned: a copy on team OTHER, which the set count of the battle never sees.
  ASSERT_TRUE(CellOf(2)->CLONE_GAME_CHARACTER());
  EXPECT_EQ(CellOf(2)->CLONE_GAME_CHARACTER()->TEAM_TYPE(), eTeamType::OTHER);
  EXPECT_NE(CellOf(2)->CLONE_CHAR_INSTANCE_DATA(), CellOf(2)->CHAR_INSTANCE_DATA());
  EXPECT_EQ(Text("Cells_In/Cell_2/Label_Enhance"), "+0");
  EXPECT_EQ(Text("Cells_In/Cell_1/Label_Level"), std::to_string(Self()->GetDarkMageLevel()));
  // Nothing selected yet: the first cell's copy.
  EXPECT_EQ(pMain->CHAR_INSTANCE_DATA(), CellOf(1)->CLONE_CHAR_INSTANCE_DATA());

  // The arrow is locked for 0.2 s of real time, then the grid is built again with new copies.
  ASSERT_TRUE(Click(UI_Equipment_Main::kArrowButton));
  EXPECT_FALSE(Interactable(UI_Equipment_Main::kArrowButton));
  Frames(5);
  EXPECT_TRUE(Interactable(UI_Equipment_Main::kArrowButton));
  EXPECT_EQ(pMain->CHARACTER_UI_STATUS(), UI_Equipment_Main::kStatusOut);
  EXPECT_EQ(pMain->CHAR_INSTANCE_DATA(), CellOf(1)->CLONE_CHAR_INSTANCE_DATA()) << "the selection's new copy";

  // A new hero, whatever the answer: back to the first tab, the cell owned.
  pMain->OnClickRightTabButton(3);
  AddHero("RAUL");
  Reply(Msg::CHARACTER_GET, static_cast<int>(ePacketResult::UNKNOWN_CHARACTER));
  EXPECT_EQ(pMain->CURRENT_TAB(), 0);
  EXPECT_FALSE(CellOf(3)->CHAR_INSTANCE_DATA()->IS_DUMMY());
  EXPECT_TRUE(CellOf(3)->CLONE_GAME_CHARACTER());
}

TEST_F(GrowthScreensTest, TheGrowthFrameOpensOnTheCampaignTeamsPreset) {
  AddHero("MAGE");
  Stored(Kind::E_TEAM_INSTANCE_TYPE_2, {})->SELECT_EQUIP_INSTANCE_TYPE(eItemStorageType::EQUIP_3);
  CampaignTeam(1);
  ASSERT_TRUE(Open(eUIType::Pf_Ui_Equipment));
  auto* pMain = m_hScreen->GetComponent<UI_Equipment_Main>();
  EXPECT_EQ(pMain->SELECT_STORAGE_TYPE(), eItemStorageType::EQUIP_3);
  EXPECT_EQ(Text("Dropdown_Preset/Label"), "PRESET_3");
  pMain->OnValueChangedPreset(9);
  EXPECT_EQ(pMain->SELECT_STORAGE_TYPE(), eItemStorageType::EQUIP_10);
}

}  // namespace
