// The team setting screen played as a player would: working copies of the stored teams, members
// toggled in the candidate grid, the preset dropdown, and one save that sends every edited team.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "battle/CharacterManager.h"
#include "core/ui/UIManager.h"
#include "core/ui/eUIType.h"
#include "data/CharacterInstanceData.h"
#include "data/CharacterInstanceManager.h"
#include "data/DataFixture.h"
#include "data/InstanceComponent.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "growth/GrowthRegistration.h"
#include "growth/TeamInstanceManager.h"
#include "platform/assets/Assets.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Sprite.h"
#include "screens/growth/UI_TeamSetting.h"
#include "server/ClientNetworkManager.h"
#include "server/VirtualServerManager.h"
#include "stage/StageRegistration.h"

namespace {

using engine::GameObject;
using Msg = ePacketMessageType;
using Kind = eTeamInstanceType;

// A bare member with no braces of its own, spliced in after the comma that ends each hero's
// opening piece, so the braces and commas around it must stay in step. The dark mage gets it too,
// and the slot test at the end needs that for its CHARACTER_LEVEL component.
constexpr const char* kComponents =
    R"("COMPONENT":["CHARACTER_LEVEL#UC_LEVEL","CHARACTER_ENHANCE#UC_ENHANCE","CHARACTER_RANK#UC_RANK"])";
// Two heroes of type 2 (RACHEL_A ranks above RACHEL_B), one each of types 3 and 4, the dark mage.
const std::string kTemplates = std::string(R"({"HERO":{
  "RACHEL_A":{"CHARACTER_TYPE":2,"PRIORITY":1,)") +
                               kComponents + R"(},
  "RACHEL_B":{"CHARACTER_TYPE":2,"PRIORITY":1,)" +
                               kComponents + R"(},
  "RAUL":{"CHARACTER_TYPE":3,"PRIORITY":5,)" +
                               kComponents + R"(},
  "HARACE":{"CHARACTER_TYPE":4,"PRIORITY":3,)" +
                               kComponents + R"(},
  "MAGE":{"CHARACTER_TYPE":1,"PRIORITY":0,)" +
                               kComponents + R"(}}})";
// The two items differ only in key and icon, so the name of a drawn sprite tells which one the
// screen picked. The icon names must match the sprites that SetUp puts in the "icon" bundle.
constexpr const char* kTeamSettingScreenItems =
    R"({"W":{"W_ONE":{"TYPE":2200,"ICON":"icon_w_one"},"W_FOUR":{"TYPE":2200,"ICON":"icon_w_four"}}})";

// Keeps every request; the test answers them through the client layer.
class KeepingServer final : public VirtualServerManager {
 public:
  // Nothing is answered here, so a save stays pending until the test calls AnswerTeamUpdate. That
  // lets a test look at the request before the screen reacts to the reply.
  void ReceivedMessage(ePacketMessageType eType, const json::NodePtr& body) override {
    m_listSent.emplace_back(eType, body);
  }
  // Kept in order of arrival; SentTeams relies on that to let the last update win.
  std::vector<std::pair<ePacketMessageType, json::NodePtr>> m_listSent;
};

// Runs the real screen, managers and client network layer against a server that only records.
// SetUp loads the tables and bundles, installs the server and gives the player five heroes; a test
// then adds teams with Stored, opens the screen with Open and drives it by widget path. Widgets
// are looked up under m_hScreen, so Open has to come before Click, Find, Shown or Text, and a
// second Open redirects them to the new screen. What was saved is read back from the recorded
// requests.
class TeamSettingScreenTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    ui::Screen::SetSize(1080, 1920);
    RegisterStageInstanceTypes();
    RegisterGrowthInstanceTypes();
    RegisterTeamSettingTemplates();
    LoadTables({{"CHARACTER_TEMPLATE", kTemplates}, {"ITEM_TEMPLATE", kTeamSettingScreenItems}});
    ItemTemplateManager::Instance();
    std::vector<assets::stAssetEntry> listUI{{"ui", assets::eAssetType::Text}};
    // Value 0 is left out, and values whose ToString is empty get no entry. Listing the rest means
    // that the screen and whatever named UI it opens can be found in the bundle.
    for (int n = 1; n < static_cast<int>(eUIType::eUIType_COUNT); ++n) {
      const std::string_view strName = ToString(static_cast<eUIType>(n));
      if (!strName.empty()) listUI.push_back({std::string(strName), assets::eAssetType::Template});
    }
    assets::AssetBundleManager::SetManifest({"ui", "icon"});
    assets::AssetBundleManager::AddBundle("ui", listUI);
    assets::AssetBundleManager::AddBundle("icon", {{"icon", assets::eAssetType::Text},
                                                   {"icon_w_one", assets::eAssetType::Sprite},
                                                   {"icon_w_four", assets::eAssetType::Sprite}});
    m_pUI = UIManager::Instance();
    // Must come before the Hero calls below, which reach the player's character manager through
    // GetSelf.
    UserManager::Instance()->SELF_USER_ID(7);
    m_pNet = ClientNetworkManager::Instance();
    auto pServer = std::make_unique<KeepingServer>();
    // The raw pointer is taken before the move, because the unique_ptr is empty afterwards. The
    // network manager owns the server from then on.
    m_pServer = pServer.get();
    m_pNet->m_VirtualServerManager = std::move(pServer);
    m_pNet->NETWORK_MODE(eNetworkMode::VIRTUAL);
    m_pRachelA = Hero("RACHEL_A");
    m_pRachelB = Hero("RACHEL_B");
    m_pRaul = Hero("RAUL");
    m_pHarace = Hero("HARACE");
    m_pMage = Hero("MAGE");
    for (int n = 0; n < 3; ++n) world.Tick(0.05);
  }

  static UserData* Self() { return UserManager::Instance()->GetSelf(); }
  // The player's character manager takes the record over and the returned pointer only borrows it,
  // so tests must not delete it.
  static CharacterInstanceData* Hero(const char* szKey) {
    auto pData = CharacterInstanceManager::CreateInstanceData(CharacterManager::Instance()->GetTemplate(szKey));
    return Self()->GetManager<CharacterInstanceManager>()->AddCharacter(std::move(pData));
  }
  // Puts a team into the player's records as if it had been there before the screen opened. The
  // ids are not checked here, which lets a test store one that no hero has.
  static TeamInstanceData* Stored(Kind eKind, const std::vector<int64_t>& listID) {
    auto pTeam = TeamInstanceManager::CreateInstanceData(eKind);
    for (const int64_t lID : listID) pTeam->AddCharacter(lID);
    // Cleared after the members are added, so that the record starts out unedited. A flag left set
    // could make a plain save look like an edit.
    pTeam->MODIFIER(false);
    // Read before the move for the same reason as the server pointer: get() on the moved-from
    // pointer would give null.
    TeamInstanceData* pRecord = pTeam.get();
    Self()->GetManager<TeamInstanceManager>()->AddInstanceData(std::move(pTeam));
    return pRecord;
  }
  // Returns null when no screen was made. The callback's object is used as soon as MakeUI returns,
  // so this relies on the screen being made within the call. Setting the kind comes last and
  // selects the team to show; a test that must hand the screen something before that opens it by
  // itself, as the battle soul test does.
  UI_TeamSetting_Main* Open(Kind eKind) {
    GameObject* pMade = nullptr;
    m_pUI->MakeUI(
        eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_TeamSetting, [&](eUIType, eUIType, GameObject* p) { pMade = p; },
        true);
    // Assigned even when nothing was made, so a failed open cannot leave the helpers pointing at
    // the previous screen.
    m_hScreen = pMade;
    UI_TeamSetting_Main* pMain = pMade ? pMade->GetComponent<UI_TeamSetting_Main>() : nullptr;
    if (pMain) pMain->TEAM_INSTANCE_TYPE(eKind);
    return pMain;
  }
  // False when there is no screen, no widget of that name, or the event system does not deliver
  // the click. True says only that the click arrived, not that it changed the team.
  bool Click(const std::string& strName) const {
    GameObject* pButton = m_hScreen ? ui::FindInChildren(*m_hScreen.Get(), strName) : nullptr;
    return pButton && ui::EventSystem::Click(*pButton);
  }
  // Cells are named by character type and not by hero, so both heroes of type 2 share
  // "MyCharacters/Cell_2".
  static std::string Cell(eCharacterType eType) {
    return "MyCharacters/Cell_" + std::to_string(static_cast<int32_t>(eType));
  }
  // Needs an open screen, since the handle is dereferenced unchecked. The result is null when no
  // widget matches.
  GameObject* Find(const std::string& strName) const { return ui::FindInChildren(*m_hScreen.Get(), strName); }
  // Asks for the whole chain of parents, so an active widget inside a hidden group counts as not
  // shown. A name that matches nothing gives false as well.
  bool Shown(const std::string& strName) const {
    GameObject* pObject = Find(strName);
    return pObject && pObject->ActiveInHierarchy();
  }
  std::string Text(const std::string& strName) const { return Find(strName)->GetComponent<ui::Label>()->Text(); }
  // The last TEAM_UPDATE's teams: id text to member count.
  std::map<std::string, size_t> SentTeams() const {
    std::map<std::string, size_t> dicTeam;
    for (const auto& [eType, body] : m_pServer->m_listSent) {
      if (eType != Msg::TEAM_UPDATE) continue;
      // Each later update starts afresh, so teams of an earlier save are not mixed into the
      // result.
      dicTeam.clear();
      const json::NodePtr teams = body ? body->Get("TO_DICTIONARY_1") : nullptr;
      const json::NodePtr value = teams ? teams->Get("DICTIONARY") : nullptr;
      // Takes the teams either wrapped in a "DICTIONARY" node or directly under "TO_DICTIONARY_1".
      // With neither, the map stays empty, just as when no update was sent; SentCount tells these
      // two apart.
      const json::NodePtr object = value ? value : teams;
      if (!object) continue;
      for (const auto& [strKey, team] : object->Members()) {
        const json::NodePtr list = team ? team->Get("CHAR_LIST") : nullptr;
        // A team whose CHAR_LIST is absent or not an array still gets its entry, with a count of
        // 0.
        dicTeam[strKey] = list && list->IsArray() ? list->Size() : 0;
      }
    }
    return dicTeam;
  }
  size_t SentCount() const {
    size_t nCount = 0;
    for (const auto& [eType, body] : m_pServer->m_listSent) nCount += eType == Msg::TEAM_UPDATE ? 1 : 0;
    return nCount;
  }
  // Feeds the reply in through the client layer, so the screen's own response handling runs.
  // Without this call a save has been sent but not completed.
  void AnswerTeamUpdate() {
    m_pNet->OnReceived(Msg::TEAM_UPDATE, json::Parse(R"({"PACKET_RESULT":{"RESULT":0}})").m_Node);
  }

  UIManager* m_pUI = nullptr;
  ClientNetworkManager* m_pNet = nullptr;
  KeepingServer* m_pServer = nullptr;
  // A handle and not a pointer, so a test can still ask whether the screen is alive after it has
  // closed itself.
  engine::Handle<GameObject> m_hScreen;
  CharacterInstanceData* m_pRachelA = nullptr;
  CharacterInstanceData* m_pRachelB = nullptr;
  CharacterInstanceData* m_pRaul = nullptr;
  CharacterInstanceData* m_pHarace = nullptr;
  CharacterInstanceData* m_pMage = nullptr;
};

// No team of this kind is stored, yet the screen must offer an empty one with the first preset
// selected. Saving it still sends a request, one that names no team, and the reply to it closes
// the screen.
TEST_F(TeamSettingScreenTest, AnEmptyCampaignTeamSavedUnchangedSendsNothingEditedAndCloses) {
  UI_TeamSetting_Main* pMain = Open(Kind::E_TEAM_INSTANCE_TYPE_2);
  ASSERT_TRUE(pMain);
  ASSERT_TRUE(pMain->TEAM_INSTANCE_DATA());
  EXPECT_EQ(pMain->TEAM_INSTANCE_DATA()->SELECT_EQUIP_INSTANCE_TYPE(), eItemStorageType::EQUIP_1);
  EXPECT_EQ(Text("JoinCharacters/Label_Count"), "0/6");
  EXPECT_TRUE(Shown("Group_Campaign/Btn_Tab_2/On"));
  EXPECT_FALSE(Shown("Group_Campaign/Btn_Tab_1/On"));
  EXPECT_EQ(Text("JoinCharacters/Dropdown_Preset/Label"), "PRESET_1");
  ASSERT_TRUE(Click(UI_TeamSetting_Main::kSaveButton));
  ASSERT_EQ(SentCount(), 1u);
  EXPECT_TRUE(SentTeams().empty());
  AnswerTeamUpdate();
  EXPECT_FALSE(engine::IsAlive(m_hScreen.Get()));
}

// Each tab keeps its own working copy while the screen is open. The first half leaves with edits
// on tabs 1 and 2, the second half edits tabs 1 and 3 and saves.
TEST_F(TeamSettingScreenTest, EditsOfTwoTabsGoOutInOneSaveAndExitDropsThem) {
  TeamInstanceData* pStored = Stored(Kind::E_TEAM_INSTANCE_TYPE_1, {m_pRaul->UNIQUE_ID()});
  ASSERT_TRUE(Open(Kind::E_TEAM_INSTANCE_TYPE_1));
  EXPECT_EQ(Text("JoinCharacters/Label_Count"), "1/6");
  ASSERT_TRUE(Click(Cell(eCharacterType::HARACE)));
  EXPECT_TRUE(Shown(Cell(eCharacterType::HARACE) + "/Owned/Check"));
  EXPECT_EQ(Text("JoinCharacters/Label_Count"), "2/6");
  // Higher priority first: Raul (5) before Harace (3).
  EXPECT_EQ(Find("JoinCharacters/Slot_1")->GetComponent<UI_Team_DeathKnight_EventHandler>()->CHAR_INSTANCE_DATA(),
            m_pRaul);
  ASSERT_TRUE(Click("Group_Campaign/Btn_Tab_2"));
  EXPECT_EQ(Text("JoinCharacters/Label_Count"), "0/6");
  ASSERT_TRUE(Click(Cell(eCharacterType::RACHEL)));
  ASSERT_TRUE(Click("Group_Campaign/Btn_Tab_1"));
  EXPECT_EQ(Text("JoinCharacters/Label_Count"), "2/6") << "the first tab's edit is kept";
  EXPECT_EQ(pStored->CHARACTER_COUNT(), 1) << "only the copy changed";

  // Exit drops every edit; reopening shows the stored team.
  ASSERT_TRUE(Click(UI_TeamSetting_Main::kExitButton));
  EXPECT_EQ(SentCount(), 0u);
  ASSERT_TRUE(Open(Kind::E_TEAM_INSTANCE_TYPE_1));
  EXPECT_EQ(Text("JoinCharacters/Label_Count"), "1/6");
  ASSERT_TRUE(Click(Cell(eCharacterType::HARACE)));
  ASSERT_TRUE(Click("Group_Campaign/Btn_Tab_3"));
  ASSERT_TRUE(Click(Cell(eCharacterType::RACHEL)));
  ASSERT_TRUE(Click(UI_TeamSetting_Main::kSaveButton));
  const std::map<std::string, size_t> dicSent = SentTeams();
  // Tab 1 goes out with Raul and Harace, tab 3 with the one hero of type 2. Tab 3 had no stored
  // record, so its id is not known here and only the number of teams covers it.
  ASSERT_EQ(dicSent.size(), 2u);
  EXPECT_EQ(dicSent.at(std::to_string(pStored->UNIQUE_ID())), 2u);
}

// Of the four stored ids, 999 belongs to no hero and RACHEL_B repeats the type of RACHEL_A, who
// comes earlier in the list. That leaves RACHEL_A and Raul, in their stored order.
TEST_F(TeamSettingScreenTest, ASecondHeroOfATypeOrALostHeroIsDroppedFromTheCopy) {
  Stored(Kind::E_TEAM_INSTANCE_TYPE_1, {m_pRachelA->UNIQUE_ID(), 999, m_pRachelB->UNIQUE_ID(), m_pRaul->UNIQUE_ID()});
  UI_TeamSetting_Main* pMain = Open(Kind::E_TEAM_INSTANCE_TYPE_1);
  ASSERT_TRUE(pMain);
  EXPECT_EQ(pMain->TEAM_INSTANCE_DATA()->LIST_CHARACTER(),
            (std::vector<int64_t>{m_pRachelA->UNIQUE_ID(), m_pRaul->UNIQUE_ID()}));
  EXPECT_EQ(Text("JoinCharacters/Label_Count"), "2/6");
  // A second hero of a present type cannot join either; a full team takes no one.
  ASSERT_TRUE(Click(UI_TeamSetting_Main::kSaveButton));
  // No cell was clicked, yet the team is sent: dropping the two ids counts as an edit. Compare the
  // empty team of the first test, which is left out of its save.
  const std::map<std::string, size_t> dicSent = SentTeams();
  ASSERT_EQ(dicSent.size(), 1u);
  EXPECT_EQ(dicSent.begin()->second, 2u);
}

TEST_F(TeamSettingScreenTest, EachKindHasItsCapAndItsGroup) {
  struct stCase {
    Kind m_eKind;
    // The count label of an empty team; the number after the slash is the cap for the kind.
    const char* m_szCount;
    const char* m_szGroup;
  };
  for (const stCase& row :
       std::vector<stCase>{{Kind::E_TEAM_INSTANCE_TYPE_WRAITH_3, "0/6", UI_TeamSetting_Main::kWraithGroup},
                           {Kind::E_TEAM_INSTANCE_TYPE_WRAITH_TOWER, "0/5", UI_TeamSetting_Main::kWraithGroup},
                           {Kind::E_TEAM_INSTANCE_TYPE_BATTLE_SOUL, "0/5", UI_TeamSetting_Main::kBattleSoulGroup},
                           {Kind::E_TEAM_INSTANCE_TYPE_RAID_5, "0/7", UI_TeamSetting_Main::kRaidGroup},
                           {Kind::E_TEAM_INSTANCE_TYPE_DAILY_DUNGEON, "0/5", UI_TeamSetting_Main::kDailyDungeonGroup},
                           {Kind::E_TEAM_INSTANCE_TYPE_ARENA_1, "0/5", UI_TeamSetting_Main::kArenaGroup}}) {
    SCOPED_TRACE(static_cast<int>(row.m_eKind));
    ASSERT_TRUE(Open(row.m_eKind));
    EXPECT_EQ(Text("JoinCharacters/Label_Count"), row.m_szCount);
    EXPECT_TRUE(Shown(row.m_szGroup));
    EXPECT_FALSE(Shown(UI_TeamSetting_Main::kCampaignGroup));
    // Closes this row's screen so that the next row starts with a new one.
    ASSERT_TRUE(Click(UI_TeamSetting_Main::kExitButton));
  }
  // A value of no group leaves the groups as they were.
  UI_TeamSetting_Main* pMain = Open(Kind::E_TEAM_INSTANCE_TYPE_ARENA_1);
  pMain->TEAM_INSTANCE_TYPE(static_cast<Kind>(300));
  EXPECT_TRUE(Shown(UI_TeamSetting_Main::kArenaGroup));
}

TEST_F(TeamSettingScreenTest, ThePresetDropdownSetsTheTeamsPresetAndTheWeaponIcons) {
  ItemInstanceManager* pItems = Self()->GetManager<ItemInstanceManager>();
  // Puts one weapon in Raul's first equipment slot and one in his fourth, so that presets 1 and 4
  // show different icons.
  for (const auto& [lID, szKey, eSlot] :
       {std::tuple{50, "W_ONE", eItemStorageType::EQUIP_1}, std::tuple{51, "W_FOUR", eItemStorageType::EQUIP_4}}) {
    auto pItem = ItemInstanceManager::CreateInstanceData(lID, ItemTemplateManager::Instance()->GetItemTemplate(szKey));
    pItem->SetInventory(eSlot, m_pRaul->UNIQUE_ID());
    ASSERT_TRUE(pItems->AddItem(std::move(pItem), false, false));
    // The item is fetched again by id because pItem was moved into the manager on the line before.
    pItems->CheckAndAddEquipItem(pItems->GetItem(static_cast<int64_t>(lID)));
  }
  UI_TeamSetting_Main* pMain = Open(Kind::E_TEAM_INSTANCE_TYPE_1);
  ASSERT_TRUE(pMain);
  // Looks the image up anew on each call, so it reports what is drawn now. An image without a
  // sprite gives an empty string.
  const auto weapon = [&] {
    const auto* pIcon = Find(Cell(eCharacterType::RAUL) + "/Owned/Image_Weapon")->GetComponent<ui::Image>();
    return pIcon->GetSprite() ? pIcon->GetSprite()->m_strName : std::string();
  };
  EXPECT_EQ(weapon(), "icon_w_one");
  auto* pDropdown = Find("JoinCharacters/Dropdown_Preset")->GetComponent<ui::Dropdown>();
  ASSERT_EQ(pDropdown->Options().size(), 10u);
  EXPECT_EQ(pDropdown->Options()[9], "PRESET_10");
  // Options count from 0, so value 3 is "PRESET_4" and selects EQUIP_4, where W_FOUR sits. The
  // choice also marks the team as edited, so a save would send it.
  pDropdown->SetValue(3);
  EXPECT_EQ(pMain->TEAM_INSTANCE_DATA()->SELECT_EQUIP_INSTANCE_TYPE(), eItemStorageType::EQUIP_4);
  EXPECT_TRUE(pMain->TEAM_INSTANCE_DATA()->MODIFIER());
  EXPECT_EQ(weapon(), "icon_w_four");
}

// Rest HP decides who may be toggled: Raul is in the team at 0.0 and must stay, Harace is outside
// at 0.0 and must stay out, and RACHEL_A at 0.5 may still join.
TEST_F(TeamSettingScreenTest, AFallenBattleSoulHeroNeitherJoinsNorLeaves) {
  Stored(Kind::E_TEAM_INSTANCE_TYPE_BATTLE_SOUL, {m_pRaul->UNIQUE_ID()});
  GameObject* pMade = nullptr;
  m_pUI->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_TeamSetting, [&](eUIType, eUIType, GameObject* p) { pMade = p; }, true);
  ASSERT_TRUE(pMade);
  m_hScreen = pMade;
  auto* pMain = pMade->GetComponent<UI_TeamSetting_Main>();
  auto pRun = std::make_shared<stBattleSoulRestHP>();
  pRun->m_dicRestHP = {{"RAUL", 0.0}, {"HARACE", 0.0}, {"RACHEL_A", 0.5}};
  // Set before the kind, because choosing the kind draws the slots and cells that need the rest
  // HP. Open sets the kind at once, which is why it is not used here.
  pMain->BATTLE_SOUL_INSTANCE_DATA(pRun);
  pMain->TEAM_INSTANCE_TYPE(Kind::E_TEAM_INSTANCE_TYPE_BATTLE_SOUL);
  const auto* pSlot = Find("JoinCharacters/Slot_1")->GetComponent<UI_Team_DeathKnight_EventHandler>();
  EXPECT_FLOAT_EQ(pSlot->REST_HP(), 0.0f);
  ASSERT_TRUE(Click(Cell(eCharacterType::RAUL)));
  ASSERT_TRUE(Click(Cell(eCharacterType::HARACE)));
  // One comparison covers both clicks: Raul has not left and Harace has not joined, though both
  // clicks were delivered.
  EXPECT_EQ(pMain->TEAM_INSTANCE_DATA()->LIST_CHARACTER(), std::vector<int64_t>{m_pRaul->UNIQUE_ID()});
  ASSERT_TRUE(Click(Cell(eCharacterType::RACHEL)));
  EXPECT_EQ(pMain->TEAM_INSTANCE_DATA()->CHARACTER_COUNT(), 2) << "a wounded hero joins";
  EXPECT_TRUE(Shown(Cell(eCharacterType::RACHEL) + "/Owned/HPBar"));
  ASSERT_TRUE(Click(UI_TeamSetting_Main::kExitButton));

  // Without a run there are no bars.
  ASSERT_TRUE(Open(Kind::E_TEAM_INSTANCE_TYPE_1));
  ASSERT_TRUE(Click(Cell(eCharacterType::RAUL)));
  EXPECT_FALSE(Shown(Cell(eCharacterType::RAUL) + "/Owned/HPBar"));
  // -1 stands for "no rest HP given" and must stay distinct from 0.0, which means fallen.
  EXPECT_FLOAT_EQ(Find("JoinCharacters/Slot_1")->GetComponent<UI_Team_DeathKnight_EventHandler>()->REST_HP(), -1.0f);
}

// Covers both forms of EXIT_ACTION. Without an owner the action runs when the save is answered;
// with an owner that has been destroyed, leaving the screen must not call it.
TEST_F(TeamSettingScreenTest, TheExitActionRunsOnceAndOnlyWhileItsOwnerLives) {
  int nCalls = 0;
  struct stCounter {
    int* m_pCalls;
    void Count() { ++*m_pCalls; }
  };
  stCounter counter{&nCalls};
  UI_TeamSetting_Main* pMain = Open(Kind::E_TEAM_INSTANCE_TYPE_1);
  pMain->EXIT_ACTION(engine::Action::Bind(&counter, &stCounter::Count));
  ASSERT_TRUE(Click(UI_TeamSetting_Main::kSaveButton));
  AnswerTeamUpdate();
  EXPECT_EQ(nCalls, 1);

  GameObject* pOwner = GameObject::Create("Owner");
  pMain = Open(Kind::E_TEAM_INSTANCE_TYPE_1);
  pMain->EXIT_ACTION(engine::Action::Bind(&counter, &stCounter::Count), pOwner);
  engine::Destroy(pOwner);
  // Gives the destruction of the owner a frame to complete before the exit button is pressed.
  world.Tick(0.05);
  ASSERT_TRUE(Click(UI_TeamSetting_Main::kExitButton));
  EXPECT_EQ(nCalls, 1) << "dropped with its owner";
}

// Builds the two slot widgets under a plain root, with no team screen around them, and sets their
// data by hand.
TEST_F(TeamSettingScreenTest, SlotsShowAnotherPlayersCostumeAndTheDarkMagesOwnLevel) {
  GameObject* pRoot = GameObject::Create("Root");
  auto* pArena = UI_Team_DeathKnight_EventHandler::Build(*pRoot, "Arena", eIconType::ARENA)
                     ->GetComponent<UI_Team_DeathKnight_EventHandler>();
  auto* pMage = UI_Team_DarkMage_EventHandler::Build(*pRoot, "Mage")->GetComponent<UI_Team_DarkMage_EventHandler>();
  world.Tick(0.05);
  pArena->CHAR_INSTANCE_DATA(m_pRaul);
  pArena->COSTUME_KEY("W_FOUR");
  const ui::Image* pIcon = pArena->m_CharacterIcon.Get();
  ASSERT_TRUE(pIcon && pIcon->GetSprite());
  EXPECT_EQ(pIcon->GetSprite()->m_strName, "icon_w_four") << "the costume named by the key";
  pArena->COSTUME_KEY("NO_COSTUME");
  EXPECT_FALSE(pIcon->GetSprite()) << "the rank's picture, of which this hero has none";

  static_cast<CharacterLevelComponent*>(m_pMage->GetComponent(eInstanceComponentType::CHARACTER_LEVEL))->LEVEL(40);
  pMage->CHAR_INSTANCE_DATA(m_pMage);
  // Guards the check below: if the player's dark mage level were also 40, the label could not show
  // which of the two levels it came from.
  ASSERT_NE(Self()->GetDarkMageLevel(), 40);
  EXPECT_EQ(pMage->m_LevelLabel->Text(), std::to_string(Self()->GetDarkMageLevel()));
}

}  // namespace
