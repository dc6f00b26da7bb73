// The growth screens played as a player would: the campaign team list, preset renaming, the
// new-hero reveal over a paused battle, artifacts, the stat rows and the weapon detail.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "account/OptionManager.h"
#include "account/ui/UI_Account.h"
#include "battle/BattleRegistration.h"
#include "battle/CharacterManager.h"
#include "battle/GameCharacter.h"
#include "battle/ObserverManager.h"
#include "core/ContentsConditionManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "core/VornaTimeManager.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/eMessageBoxType.h"
#include "core/ui/eUIType.h"
#include "data/CharacterInstanceData.h"
#include "data/CharacterInstanceManager.h"
#include "data/DataFixture.h"
#include "data/InstanceComponent.h"
#include "data/ItemInstanceData.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/SetItemInfo.h"
#include "data/UpgradeCostManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "growth/ArtifactTableManager.h"
#include "growth/GrowthRegistration.h"
#include "growth/SetItemTemplateManager.h"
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
#include "screens/growth/GrowthScreenParts.h"
#include "screens/growth/UI_Artifact.h"
#include "screens/growth/UI_CampaignTeam.h"
#include "screens/growth/UI_CharacterGet.h"
#include "screens/growth/UI_Equipment.h"
#include "screens/growth/UI_EquipmentCharacter.h"
#include "screens/growth/UI_EquipmentCostume.h"
#include "screens/growth/UI_EquipmentDetail.h"
#include "screens/growth/UI_EquipmentWeapon.h"
#include "screens/growth/UI_TeamSetting.h"
#include "screens/growth/UI_WeaponDetail.h"
#include "screens/growth/UI_WeaponEnhance.h"
#include "screens/shop/UI_CostumeBuy_Popup.h"
#include "server/ClientNetworkManager.h"
#include "server/VirtualServerManager.h"
#include "shop/CostumeTemplateManager.h"
#include "shop/ui/UI_Package_Shop_Main.h"
#include "stage/GameManager.h"
#include "stage/StageInstanceManager.h"
#include "stage/StageRegistration.h"

namespace {

using engine::GameObject;
using Msg = ePacketMessageType;
using Kind = eTeamInstanceType;

// Each hero row gets these three components. The tests cast the rank and enhance components
// without a null check, so a hero row lacking them would crash the helpers that set growth.
constexpr const char* kComponents =
    R"("COMPONENT":["CHARACTER_LEVEL#UC_LEVEL","CHARACTER_ENHANCE#UC_ENHANCE","CHARACTER_RANK#UC_RANK"])";
// Builds one hero row in which everything but type and priority follows from the key: RAUL gets
// NAME_RAUL, NICK_RAUL and sym_RAUL. All heroes share one stat sheet and one cost table, so a cost
// or stat expected for one of them holds for the others at the same rank and enhance.
std::string Hero(const char* szKey, int nType, int nPriority) {
  return std::string("\"") + szKey + R"(":{"CHARACTER_TYPE":)" + std::to_string(nType) + R"(,"PRIORITY":)" +
         std::to_string(nPriority) + R"(,"NAME":"NAME_)" + szKey + R"(","NICK_NAME":"NICK_)" + szKey +
         R"(","SHEET":"SHEET_HERO","CONSTANT_UPGRADE_COST":"CUC_HERO","SYMBOL":"sym_)" + szKey + "\"," + kComponents +
         "}";
}
// The type numbers matter beyond this table: the growth screen names its cells after them, so
// Rachel is Cell_2 and Raul Cell_3. The priorities fall from Rachel's 5 to the mage's 0, which
// gives the team slots a definite order for the first four heroes.
const std::string kTemplates = "{\"HERO\":{" + Hero("MAGE", 1, 0) + "," + Hero("RACHEL", 2, 5) + "," +
                               Hero("RAUL", 3, 4) + "," + Hero("HARACE", 4, 3) + "," + Hero("EMILY", 5, 2) + "," +
                               Hero("JULIA", 6, 1) + "," + Hero("DINGA", 7, 1) + "," + Hero("GODG", 8, 1) + "," +
                               Hero("TOLVANE", 14, 1) + "," + Hero("PILLAGER", 1000, 1) + "}}";
// UPGRADE_COST names a weapon's normal cost row and UPGRADE_COST_S the one used after a super
// upgrade. W_RANKLESS has a rank beyond the cell templates and W_B has rank 0, which are the two
// edges of the cell choice. SUPER_PUBLIC prices the super upgrade of a rank 2 weapon at 25
// SUPER_STONE.
constexpr const char* kGrowthScreensItems = R"({"S":{
  "GEM":{"TYPE":1005,"NAME":"NAME_GEM"},"CASH":{"TYPE":1002},"REBIRTH_STONE":{"TYPE":1004},
  "ART_FREE":{"TYPE":3000,"NAME":"NAME_ART_FREE","UPGRADE_COST":"UC_ART"},
  "ART_PRICED":{"TYPE":3000,"NAME":"NAME_ART_PRICED","UPGRADE_COST":"UC_ART"},
  "ART_OWNED":{"TYPE":3000,"NAME":"NAME_ART_OWNED","UPGRADE_COST":"UC_ART"},
  "GART_1":{"TYPE":3001,"NAME":"NAME_GART_1"},
  "W_SET":{"TYPE":2201,"RANK":2,"NAME":"NAME_W_SET"},
  "FEED":{"TYPE":2001,"ICON":"icon_feed"},"STONE":{"TYPE":2001,"ICON":"icon_stone"}},
  "WEAPON":{
    "W_A":{"TYPE":2201,"RANK":2,"ICON":"icon_feed","UPGRADE_COST":"UC_W","UPGRADE_COST_S":"UC_WS",
           "MAIN_SHEET":["SHEET_WEAPON"]},
    "W_B":{"TYPE":2201,"RANK":0,"UPGRADE_COST":"UC_W","UPGRADE_COST_S":"UC_WS"},
    "W_C":{"TYPE":2201,"RANK":3,"UPGRADE_COST":"UC_W","UPGRADE_COST_S":"UC_WS"},
    "W_NONE":{"TYPE":2201,"RANK":1,"UPGRADE_COST":"UC_W","UPGRADE_COST_S":"UC_WS"},
    "W_RANKLESS":{"TYPE":2201,"RANK":9,"UPGRADE_COST":"UC_W"},
    "W_LONG":{"TYPE":2201,"RANK":1,"UPGRADE_COST":"UC_WLONG"}},
  "COSTUME":{
    "CO_WORN":{"TYPE":2400,"ICON":"icon_feed","NAME":"NAME_CO_WORN","DESC":"DESC_CO_WORN","SUB_SHEET":["SHEET_CO"]},
    "CO_OWNED":{"TYPE":2400,"ICON":"icon_feed","NAME":"NAME_CO_OWNED","DESC":"DESC_CO_OWNED"},
    "CO_LOCKED":{"TYPE":2400,"ICON":"icon_feed","NAME":"NAME_CO_LOCKED"},
    "CO_OVER":{"TYPE":2400,"ICON":"icon_feed","NAME":"NAME_CO_OVER"},
    "CO_PRICED":{"TYPE":2400,"ICON":"icon_feed","NAME":"NAME_CO_PRICED"}},
  "DARK":{"DARK_STONE":{"TYPE":1007},"ENHANCE_DARK_STONE":{"TYPE":1011},
          "SUPER_STONE":{"TYPE":1010,"ICON":"icon_stone"}},
  "SUPER_PUBLIC":[{"RANK":2,"UPGRADE_S_ITEM_TKEY":"SUPER_STONE","UPGRADE_S_ITEM_COUNT":25}]})";
// Rachel's weapons in table order, one without an item template; Raul has no table.
constexpr const char* kGrowthScreensWeapons = R"({"RACHEL":[{"ITEM_TID":"W_C"},{"ITEM_TID":"W_MISSING"},
  {"ITEM_TID":"W_A","EQUIP":1},{"ITEM_TID":"W_NONE"},{"ITEM_TID":"W_B"},{"ITEM_TID":"W_RANKLESS"}]})";
// The prices are all 100 gems, so the cells differ by their condition and by what is owned:
// ART_FREE names no condition, while the others share one that stays unmet.
constexpr const char* kArtifacts = R"({"ARTIFACT_TABLE":[
  {"ITEM_TKEY":"ART_FREE","PURCHASE_ITEM_TKEY":"GEM","PURCHASE_ITEM_COST":100},
  {"ITEM_TKEY":"ART_PRICED","PURCHASE_ITEM_TKEY":"GEM","PURCHASE_ITEM_COST":100,"MISSION_CONDITION_KEY":"MC_SHUT"},
  {"ITEM_TKEY":"ART_OWNED","PURCHASE_ITEM_TKEY":"GEM","PURCHASE_ITEM_COST":100,"MISSION_CONDITION_KEY":"MC_SHUT"}],
  "GUILD_ARTIFACT_TABLE":[{"ITEM_TKEY":"GART_1","PURCHASE_ITEM_TKEY":"GEM","PURCHASE_ITEM_COST":100,
                           "MISSION_CONDITION_KEY":"MC_SHUT"}]})";
// MC_SHUT stays unmet throughout these tests and so keeps things locked. MC_FEED is met as soon as
// one FEED is held, which lets a costume test unlock CO_LOCKED by adding a single item.
constexpr const char* kConditions =
    R"({"CONDITION":{"MC_SHUT":{"TYPE":200,"COUNT":5},"MC_FEED":{"TYPE":3,"ITEM_TKEY":"FEED","LEVEL":0}}})";
// Rachel's costumes in table order; CO_OVER's window closed long ago. CO_GONE has no item.
constexpr const char* kCostumes = R"({"C":{
  "CO_WORN":{"CHAR_TKEY":"RACHEL","BADGE":0,"SKIN":"3"},
  "CO_OWNED":{"CHAR_TKEY":"RACHEL","BADGE":1,"SKIN":"rachel_b"},
  "CO_LOCKED":{"CHAR_TKEY":"RACHEL","BADGE":2,"SKIN":"rachel_c","MISSION_CONDITION_KEY":"MC_FEED",
               "DESC_CONDITION":"HOW_CO_LOCKED"},
  "CO_OVER":{"CHAR_TKEY":"RACHEL","COSTUME_TYPE":1,"START_DATE":"2020-01-01","END_DATE":"2020-01-31",
             "MISSION_CONDITION_KEY":"MC_SHUT","REQUIRE_ITEM":"CASH","REQUIRE_ITEM_COUNT":300},
  "CO_PRICED":{"CHAR_TKEY":"RACHEL","MISSION_CONDITION_KEY":"MC_SHUT","REQUIRE_ITEM":"CASH","REQUIRE_ITEM_COUNT":300,
               "SHOP_TKEY":"PKG_RACHEL"},
  "CO_GONE":{"CHAR_TKEY":"RACHEL"}}})";
// With PER 1 the copies double at each level: going up from level L costs 10 x 2^L, so 20 copies
// from level 1, 80 from level 3 and 320 from level 5. With PER 0 the second item stays at 20 for
// each level. MAX is the level at which the row ends: 5 on the normal weapon row, 8 on the super
// row, 100 on the long one.
constexpr const char* kUpgradeCost = R"({"ITEM":{
  "UC_ART":{"MAX":3,"REQUIRE_ITEM_ID":"GEM","REQUIRE_ITEM_SEED":10,"PER":0}},
  "WEAPON":{"UC_W":{"MAX":5,"REQUIRE_ITEM_ID":"W_A","REQUIRE_ITEM_SEED":10,"PER":1,
                    "REQUIRE_ITEM_ID_2":"DARK_STONE","REQUIRE_ITEM_SEED_2":20,"PER_2":0},
            "UC_WLONG":{"MAX":100,"REQUIRE_ITEM_ID":"W_LONG","REQUIRE_ITEM_SEED":10,"PER":1,
                        "REQUIRE_ITEM_ID_2":"DARK_STONE","REQUIRE_ITEM_SEED_2":20,"PER_2":0},
            "UC_WS":{"MAX":8,"REQUIRE_ITEM_ID":"W_A","REQUIRE_ITEM_SEED":10,"PER":1,
                     "REQUIRE_ITEM_ID_2":"ENHANCE_DARK_STONE","REQUIRE_ITEM_SEED_2":20,"PER_2":0}}})";
// Raul sells for the premium currency and in a package, Harace for gems; Emily has no offer.
constexpr const char* kGrowthScreensConditions = R"({"CONDITION":[
  {"CONDITION_TYPE":"CHARACTER_GET","MISSION_CONDITION_KEY":"MC_NONE","TEMPLATE_KEY":"RAUL",
   "CONDITION_DESC":"HOW_RAUL","SHOP_TKEY":"PKG_RAUL","PURCHASE_ITEM_TKEY":"CASH","PURCHASE_ITEM_COST":3000},
  {"CONDITION_TYPE":"CHARACTER_GET","MISSION_CONDITION_KEY":"MC_NONE","TEMPLATE_KEY":"HARACE",
   "CONDITION_DESC":"HOW_HARACE","SHOP_TKEY":"","PURCHASE_ITEM_TKEY":"GEM","PURCHASE_ITEM_COST":25000}]})";
// A key without a row is shown as the key itself, and several checks count on that, such as
// NAME_RAUL or PRESET_3. The purchase texts take the bought thing as {0}, the paying item as {1}
// and the price as {2}, so the order in the sentence differs from the order of the arguments.
constexpr const char* kStrings = R"([{"KEY":"STRING_BUY_ARTIFACT","ENGLISH":"Buy {0} for {2} {1}?"},
  {"KEY":"STRING_BUY_CHARACTER","ENGLISH":"Recruit {0} for {2} {1}?"},
  {"KEY":"HOW_RAUL","ENGLISH":"Level Rachel to 10"},
  {"KEY":"NAME_ART_PRICED","ENGLISH":"Hourglass"},{"KEY":"NAME_GEM","ENGLISH":"gems"},
  {"KEY":"CRITICAL_RATE_PER","ENGLISH":"Critical rate"},{"KEY":"NAME_RACHEL","ENGLISH":"Rachel"},
  {"KEY":"URL_VEVAVU_CLAIM_NFT","ENGLISH":"https://claim.example/hero"},
  {"KEY":"RANK_HIGHER","ENGLISH":"rank first"},{"KEY":"ENHANCE_HIGHER","ENGLISH":"enhance first"},
  {"KEY":"ENHANCE","ENGLISH":"Enhance"},{"KEY":"RANKUP","ENGLISH":"Rank up"},
  {"KEY":"NOT_ENOUGH_MATERIAL","ENGLISH":"Too few"},{"KEY":"HP","ENGLISH":"Health"},
  {"KEY":"DARKSPELL_MAX","ENGLISH":"Spell capacity"},
  {"KEY":"STRING_SET_ITEM_STAT_NAME","ENGLISH":"{0} set: {1}"},
  {"KEY":"STRING_BUTTON_REINFORCE","ENGLISH":"Reinforce"},
  {"KEY":"NAME_CO_WORN","ENGLISH":"Scarlet"},{"KEY":"DESC_CO_WORN","ENGLISH":"Worn by the bold"},
  {"KEY":"HOW_CO_LOCKED","ENGLISH":"Hold a feed"},{"KEY":"NAME_CO_PRICED","ENGLISH":"Velvet"},
  {"KEY":"STRING_PURCHASE_COSTUME_TITLE","ENGLISH":"Buy Costume"},{"KEY":"STRING_PURCHASE_COSTUME_DESC","ENGLISH":"Buy {0}?"}])";
// The weapon sheet gives 1, plus 1 for each item level, plus 100 for each super level, so the two
// kinds of growth can be told apart in one number. The costume sheet mixes a percentage, a
// negative value and a zero, to show how each of them is written in the bonus text.
constexpr const char* kHeroTabSheets = R"({"SHEET_HERO":[{"STAT_NAME":"HP","STAT":100,"L_STAT_PER":0.1,
  "E_STAT_PER":1,"R_STAT_PER":2}],
  "SHEET_WEAPON":[{"STAT_NAME":"HP","TYPE":1,"STAT":1,"E_STAT_PER":1,"S_STAT_PER":100}],
  "SHEET_CO":[{"STAT_NAME":"ATTACK_PER","STAT":3},{"STAT_NAME":"HP","STAT":-20},{"STAT_NAME":"ATTACK","STAT":0}]})";
// Rank R spans enhance 10(R - 1) to 10R: rank 1 rows 1-10 in feed, each rank-up row (10(R - 1), R)
// in stones, then the rank's enhance rows; rank 3 stops at 21.
std::string HeroTabCosts() {
  std::string strRows;
  const auto Row = [&](int nRank, int nEnhance, const char* szItem, int nCount) {
    // The comma goes in front of every row but the first, so the joined text stays valid JSON.
    strRows += std::string(strRows.empty() ? "" : ",") + R"({"RANK":)" + std::to_string(nRank) + R"(,"ENHANCE":)" +
               std::to_string(nEnhance) + R"(,"REQUIRE_ITEM_ID":")" + szItem + R"(","REQUIRE_ITEM_COUNT":)" +
               std::to_string(nCount) + "}";
  };
  // Reaching enhance n costs n feed. A hero at enhance 5 therefore needs 6, and the count on a
  // panel tells which row it was read from.
  for (int n = 1; n <= 10; ++n) Row(1, n, "FEED", n);
  // This row has the same enhance as the last row of rank 1, and only the rank tells them apart.
  // The step from enhance 10 is thus a rank-up in stones and not another enhance in feed.
  Row(2, 10, "STONE", 50);
  for (int n = 11; n <= 20; ++n) Row(2, n, "FEED", n);
  Row(3, 20, "STONE", 80);
  Row(3, 21, "FEED", 21);
  return R"({"CUC_HERO":[)" + strRows + "]}";
}

// The heroes the growth screen has cells for: Harace has none.
constexpr const char* kPrefabs = R"({"CHAR_LIST":{
  "MAGE":{"CHARACTER_TEMPLATE":"MAGE","PREFAB_NAME":"Pf_Mage","BUNDLE_NAME":"character"},
  "RACHEL":{"CHARACTER_TEMPLATE":"RACHEL","PREFAB_NAME":"Pf_Rachel","BUNDLE_NAME":"character"},
  "RAUL":{"CHARACTER_TEMPLATE":"RAUL","PREFAB_NAME":"Pf_Raul","BUNDLE_NAME":"character"}}})";

// Keeps every request; the test answers them through the client layer.
class KeepingServer final : public VirtualServerManager {
 public:
  // Nothing is answered here, so a request stays open until the test calls Reply. That lets a test
  // look at the screen between the press and the answer, and choose success or failure itself.
  void ReceivedMessage(ePacketMessageType eType, const json::NodePtr& body) override {
    m_listSent.emplace_back(eType, body);
  }
  std::vector<std::pair<ePacketMessageType, json::NodePtr>> m_listSent;
};

// Sets up one player with the growth tables, the screen templates and a server that merely
// records. The helpers work on the screen that was opened last: Open stores it, and Find, Click,
// Shown, Text and Interactable take paths below it. A usual test adds heroes and items, opens a
// screen, presses something, checks Sent, changes the records as the server would and then calls
// Reply.
class GrowthScreensTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    // A fixed portrait size keeps the layout the same for every test.
    ui::Screen::SetSize(1080, 1920);
    // The instance types and screen templates are registered before any table is loaded or any
    // screen is made, since records and screens are built from these registrations.
    RegisterStageInstanceTypes();
    RegisterGrowthInstanceTypes();
    RegisterBattleInstanceTypes();
    RegisterTeamSettingTemplates();
    RegisterCampaignTeamTemplates();
    RegisterCharacterGetTemplates();
    RegisterArtifactTemplates();
    RegisterWeaponDetailTemplates();
    RegisterEquipmentTemplates();
    RegisterCostumeBuyTemplates();
    LoadTables({{"CHARACTER_TEMPLATE", kTemplates},
                {"ITEM_TEMPLATE", kGrowthScreensItems},
                {"ARTIFACT_TABLE", kArtifacts},
                {"MISSION_CONDITION", kConditions},
                {"UPGRADE_COST", kUpgradeCost},
                {"STRING_TABLE", kStrings},
                {"CHARACTER_PREFAB_LIST", kPrefabs},
                {"STAT_SHEET", kHeroTabSheets},
                {"CONSTANT_UPGRADE_COST", HeroTabCosts()},
                {"WEAPON_TABLE", kGrowthScreensWeapons},
                {"CONTENTS_CONDITION", kGrowthScreensConditions},
                {"COSTUME_TEMPLATE", kCostumes}});
    // The managers are first asked for here, after LoadTables, so that they find the rows above
    // when they read their tables.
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
    // Effects are templates as well. They are not screens, so the loop over the screen types does
    // not bring them in and they have to be listed by hand.
    for (const char* szEffect :
         {UI_Equipment_Character_Enhance::kEffectTemplate, UI_Equipment_Character_RankUP::kEffectTemplate,
          UI_Equipment_WeaponPopup::kEffectTemplate}) {
      listUI.push_back({szEffect, assets::eAssetType::Template});
    }
    // There is one weapon cell template for each rank from 1 up to kRankCount. A weapon whose rank
    // lies above that range has no template to be built from, which is the case W_RANKLESS covers.
    for (int nRank = 1; nRank <= UI_Equipment_WeaponGridItem::kRankCount; ++nRank) {
      listUI.push_back({UI_Equipment_WeaponGridItem::TemplateName(nRank), assets::eAssetType::Template});
    }
    for (const char* szCell :
         {UI_Equipment_CostumeGridItem::kTemplateName, UI_Equipment_Costume_IconGridItem::kTemplateName}) {
      listUI.push_back({szCell, assets::eAssetType::Template});
    }
    std::vector<assets::stAssetEntry> listIcon{{"icon", assets::eAssetType::Text}};
    // Just these three sprites exist. A hero other than Rachel has a symbol name in the table but
    // no sprite behind it, and one test relies on Raul's symbol being empty.
    for (const char* szIcon : {"icon_feed", "icon_stone", "sym_RACHEL"}) {
      listIcon.push_back({szIcon, assets::eAssetType::Sprite});
    }
    assets::AssetBundleManager::SetManifest({"ui", "icon"});
    assets::AssetBundleManager::AddBundle("ui", listUI);
    assets::AssetBundleManager::AddBundle("icon", listIcon);
    m_pUI = UIManager::Instance();
    UserManager::Instance()->SELF_USER_ID(7);
    m_pNet = ClientNetworkManager::Instance();
    auto pServer = std::make_unique<KeepingServer>();
    // The plain pointer is taken before the move, because the network manager owns the server from
    // then on. It stays usable for as long as that manager keeps this server.
    m_pServer = pServer.get();
    m_pNet->m_VirtualServerManager = std::move(pServer);
    // In virtual mode the client hands its requests to the server object set above instead of a
    // connection.
    m_pNet->NETWORK_MODE(eNetworkMode::VIRTUAL);
    Frames(3);
  }

  // One frame is 0.05 s, so 20 frames make a second. Waits in the tests are chosen from that: 5
  // frames are 0.25 s and 30 frames 1.5 s.
  void Frames(int nCount) {
    for (int n = 0; n < nCount; ++n) world.Tick(0.05);
  }
  static UserData* Self() { return UserManager::Instance()->GetSelf(); }
  // The manager takes ownership of the new record, and the returned pointer refers to the record
  // it keeps. The hero is owned by the player but has no character in the scene yet.
  static CharacterInstanceData* AddHero(const char* szKey) {
    auto pData = CharacterInstanceManager::CreateInstanceData(CharacterManager::Instance()->GetTemplate(szKey));
    return Self()->GetManager<CharacterInstanceManager>()->AddCharacter(std::move(pData));
  }
  // Stores a team with the given ids in the given order. The ids are not checked against the
  // heroes owned, so a test can put in an id that belongs to nobody. The returned pointer is taken
  // before the move and refers to the record the manager now owns, so it can be changed
  // afterwards.
  static TeamInstanceData* Stored(Kind eKind, const std::vector<int64_t>& listID) {
    auto pTeam = TeamInstanceManager::CreateInstanceData(eKind);
    for (const int64_t lID : listID) pTeam->AddCharacter(lID);
    TeamInstanceData* pRecord = pTeam.get();
    Self()->GetManager<TeamInstanceManager>()->AddInstanceData(std::move(pTeam));
    return pRecord;
  }
  // The number counts from 0 while the screen counts from 1: CampaignTeam(1) puts Team_2 in use,
  // and CampaignTeam(2) stands for E_TEAM_INSTANCE_TYPE_3.
  static void CampaignTeam(int32_t nKind) {
    Self()->GetManager<StageInstanceManager>()->CAMPAIGN_TEAM_INSTANCE_TYPE(nKind);
  }
  static ItemInstanceManager* Items() { return Self()->GetManager<ItemInstanceManager>(); }
  // The callback fills pMade while MakeUI is running, so the screen is known on return. m_hScreen
  // is set even when nothing was made, in which case the path helpers find nothing instead of
  // still looking at an earlier screen.
  GameObject* Open(eUIType eType) {
    GameObject* pMade = nullptr;
    m_pUI->MakeUI(
        eUIType::Pf_Ui_Priority_2, eType, [&](eUIType, eUIType, GameObject* p) { pMade = p; }, false);
    m_hScreen = pMade;
    return pMade;
  }
  // The handle is tested first, because the screen may have been destroyed since it was opened.
  // The path helpers below all go through here and so give their fallback value for a closed
  // screen.
  GameObject* Find(const std::string& strPath) const {
    return m_hScreen ? ui::FindInChildren(*m_hScreen.Get(), strPath) : nullptr;
  }
  // Goes through the event system as a real press would, not straight to the button's callback.
  // False means that the object is missing or that nothing took the press.
  bool Click(const std::string& strPath) const {
    GameObject* pButton = Find(strPath);
    return pButton && ui::EventSystem::Click(*pButton);
  }
  // Looks at the whole chain of parents, so an active object below a hidden page is not shown. A
  // path that does not exist counts as not shown too.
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
  // Picks the bodies of one message type in the order they were sent. Nothing is removed from the
  // record, so the counts add up over a whole test and a second press is expected to give 2.
  std::vector<json::NodePtr> Sent(Msg eType) const {
    std::vector<json::NodePtr> listBody;
    for (const auto& [eSent, body] : m_pServer->m_listSent) {
      if (eSent == eType) listBody.push_back(body);
    }
    return listBody;
  }
  // Builds an answer that carries a result code and nothing else, and passes it to the client as
  // if it had arrived. The records do not change by it, so a test that plays a success has to edit
  // them before calling this. A code of 0 is the success case.
  void Reply(Msg eType, int nResult) {
    m_pNet->OnReceived(eType, json::Parse(R"({"PACKET_RESULT":{"RESULT":)" + std::to_string(nResult) + "}}").m_Node);
  }

  UIManager* m_pUI = nullptr;
  ClientNetworkManager* m_pNet = nullptr;
  KeepingServer* m_pServer = nullptr;
  // A handle and not a pointer, since many tests close the screen and then ask whether it is still
  // alive.
  engine::Handle<GameObject> m_hScreen;
};

// ---- campaign teams ----

TEST_F(GrowthScreensTest, TheCampaignListMarksTheTeamInUseAndCountsOwnedMembersOverSix) {
  std::vector<int64_t> listSeven;
  for (const char* szKey : {"RACHEL", "RAUL", "HARACE", "EMILY", "JULIA", "DINGA", "GODG"}) {
    listSeven.push_back(AddHero(szKey)->UNIQUE_ID());
  }
  Stored(Kind::E_TEAM_INSTANCE_TYPE_1, listSeven);
  // Five ids, of which 999 belongs to no hero, so four are counted. Team 1 has seven real members
  // and shows 7/6, which means the count is not cut to the maximum. Team 3 has no record at all
  // and still shows 0/6.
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
    // The team in use cannot be applied again, so its button is the one that is off.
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
  // The press itself arrives, because the button of an empty team is enabled. The refusal happens
  // in the handler, which sends nothing.
  ASSERT_TRUE(Click("Teams/Team_3/Btn_Apply"));
  EXPECT_TRUE(Sent(Msg::TEAM_CAMPAIGN_SELECT).empty()) << "a team without members";
  ASSERT_TRUE(Click("Teams/Team_1/Btn_Apply"));
  ASSERT_EQ(Sent(Msg::TEAM_CAMPAIGN_SELECT).size(), 1u);
  // The request counts teams from 0, so Team_1 goes out as 0.
  EXPECT_EQ(Sent(Msg::TEAM_CAMPAIGN_SELECT)[0]->Get("INT_DATA_1")->Get("INT")->AsInt(), 0);
  Reply(Msg::TEAM_CAMPAIGN_SELECT, static_cast<int>(ePacketResult::UNKNOWN_TEAM));
  EXPECT_TRUE(Shown("Teams/Team_2/Selected")) << "a failure keeps the marker";
  ASSERT_TRUE(Click("Teams/Team_1/Btn_Apply"));
  // The record is changed before the answer arrives, as the list reads the team in use from there
  // when it redraws. With the failure above the record still says Team_2, and so does the marker.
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
  // Kept apart because the test goes back to the list after the team screen has closed.
  engine::Handle<GameObject> hList = m_hScreen;
  ASSERT_TRUE(Click("Teams/Team_3/Btn_TeamSetting"));
  stUIStatus status;
  ASSERT_TRUE(m_pUI->GetLoadUI(eUIType::Pf_Ui_TeamSetting, status));
  auto* pTeamSetting = status.UI_OBJECT->GetComponent<UI_TeamSetting_Main>();
  ASSERT_TRUE(pTeamSetting);
  EXPECT_EQ(pTeamSetting->TEAM_INSTANCE_TYPE(), Kind::E_TEAM_INSTANCE_TYPE_3);
  // Opened from this list, the team screen carries neither an exit action nor a stacked exit, so
  // closing it starts nothing further.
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
  // Switching the list on again is what makes it read the records afresh. Raul was stored first
  // and Harace was added meanwhile, so the count goes from 1 to 2 without any answer from the
  // server.
  hList->SetActive(true);
  EXPECT_EQ(Text("Teams/Team_3/Label_Count"), "2/6");
}

// ---- presets ----

TEST_F(GrowthScreensTest, ARenameRowNamesItsPresetAndAnUnreadableRowTheFirst) {
  // A row is named "Item N: text" with N counted from 0, so "Item 3" is the fourth preset.
  // Positions 0 to 9 are valid. A negative number, 10 and above, two numbers, letters, a missing
  // number and a value too large for an int all fall back to the first preset, so that an odd row
  // name does not lead to a preset that does not exist.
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
  // Has to be set before the press, since the popup itself does not know which preset it was
  // opened for.
  pMain->TARGET_STORAGE_TYPE(eItemStorageType::EQUIP_4);
  ASSERT_TRUE(Click(UI_Preset_NameChange_Main::kChangeButton));
  EXPECT_TRUE(Sent(Msg::PRESET_NAME_CHANGE).empty()) << "an empty field sends nothing";
  EXPECT_FALSE(pPopup.IsDestroyed());
  // Three blanks are not an empty field, so they are sent, and they are sent as they are, without
  // trimming.
  Find(UI_Preset_NameChange_Main::kInput)->GetComponent<ui::InputField>()->SetText("   ");
  ASSERT_TRUE(Click(UI_Preset_NameChange_Main::kChangeButton));
  const std::vector<json::NodePtr> listSent = Sent(Msg::PRESET_NAME_CHANGE);
  ASSERT_EQ(listSent.size(), 1u);
  EXPECT_EQ(listSent[0]->Get("STRING_DATA_1")->Get("STRING")->AsString(), "   ");
  // The preset travels as the value of its enum constant, which is 8 for EQUIP_4, not as its
  // number 4.
  EXPECT_EQ(listSent[0]->Get("INT_DATA_1")->Get("INT")->AsInt(), 8);
  Reply(Msg::PRESET_NAME_CHANGE, static_cast<int>(ePacketResult::UNKNOWN_ITEM));
  // Destruction takes effect at the end of the frame, so one frame has to pass before the popup
  // counts as gone.
  Frames(1);
  EXPECT_FALSE(engine::IsAlive(m_hScreen.Get()));
}

// ---- the reveal ----

TEST_F(GrowthScreensTest, TheRevealHoldsTheBattleStillThroughSpeedChangesAndGivesTheSpeedBack) {
  AddHero("RAUL");
  GameManager::Instance();
  // A speed other than 1 is used on purpose: if closing merely set the time scale to 1 instead of
  // giving the old one back, the last check would notice.
  world.SetTimeScale(2);
  engine::Handle<GameObject> pReveal = Open(eUIType::Pf_Ui_Character_Get);
  ASSERT_TRUE(pReveal);
  auto* pMain = pReveal->GetComponent<UI_CharacterGet_Reveal>();
  ASSERT_TRUE(pMain);
  EXPECT_EQ(world.TimeScale(), 0);
  // A speed change normally writes the time scale. While the reveal holds it at 0 the change must
  // not reach the world, or the battle would run on behind the picture.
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
  // A duplicate login freezes the game for its own reason while the reveal also holds it. Closing
  // the reveal gives up its own hold, and the scale has to stay at 0 because the other one is
  // still there.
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
  // Raul is shown from his template although the player does not own him here. The texts need no
  // record, but there is no character to put on the stage.
  pMain->CHAR_TEMPLATE_DATA(CharacterManager::Instance()->GetTemplate("RAUL"));
  pMain->ENABLE_TEAM_SETTING(false);
  pMain->Refresh();
  EXPECT_FALSE(Shown(UI_CharacterGet_Reveal::kTeamSetting));
  EXPECT_FALSE(pMain->CHARACTER()) << "no record of the hero: texts only";
  // The flag takes effect on the next Refresh, which is why each change is followed by one.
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
  // The shortcut takes the campaign team in use, and CampaignTeam(2) counted from 0 is the third
  // one.
  EXPECT_EQ(pTeamSetting->TEAM_INSTANCE_TYPE(), Kind::E_TEAM_INSTANCE_TYPE_3);
  EXPECT_FALSE(pTeamSetting->EXIT_ACTION());
}

// ---- artifacts ----

class ArtifactScreenTest : public GrowthScreensTest {
 protected:
  // Cells follow the order of the artifact table: 0 is ART_FREE, 1 ART_PRICED and 2 ART_OWNED, or
  // GART_1 as cell 0 on the guild screen. An index past the end gives null, which the tests assert
  // on before they use a cell.
  UI_Artifact_GridItem* Cell(size_t nIndex) const {
    const auto& listCell = m_hScreen->GetComponent<UI_Artifact_Main>()->GRID_ITEMS();
    return nIndex < listCell.size() ? listCell[nIndex].Get() : nullptr;
  }
  // The lookups here start at one cell and not at the screen, because all cells are built from the
  // same template and share their inner paths.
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
  // Adds one piece and then sets its level, since the item record exists only after the first
  // piece was added.
  static void Own(const char* szKey, int32_t nLevel) {
    Items()->IncreaseItem(szKey, 1);
    Items()->GetItem(std::string_view(szKey))->ITEM_LEVEL(nLevel);
  }
};

TEST_F(ArtifactScreenTest, ACellDrawsFreeLockedOrOwnedAndAPriceAgainstTheCountOwned) {
  Own("ART_OWNED", 3);
  // One gem less than the price of 100, so the test can add a single gem later and hit the
  // boundary.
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
  // A green part of 0 means the price is drawn in red. White and red both have full red, so the
  // green part is what tells them apart.
  EXPECT_EQ(ui::FindInChildren(*Cell(1)->GetGameObject(), UI_Artifact_GridItem::kCountLabel)
                ->GetComponent<ui::Label>()
                ->GetColor()
                .g,
            0);
  // Owned at the last level.
  EXPECT_TRUE(Active(Cell(2), UI_Artifact_GridItem::kUpgradeButton));
  // The level is 3, the MAX of UC_ART, so there is no next cost to show and nothing to press.
  EXPECT_EQ(CellText(Cell(2), UI_Artifact_GridItem::kCountLabel), "MAX");
  EXPECT_FALSE(CanPress(Cell(2), UI_Artifact_GridItem::kUpgradeButton));

  // With 100 gems for a price of 100 the button opens: the comparison includes equality. The cells
  // do not watch the item count, so the grid is refreshed by hand.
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
  // The arguments are name, paying item and price, and the text places them as {0}, {2} and {1}:
  // "Buy Hourglass for 100 gems?".
  EXPECT_EQ(m_pUI->MESSAGE_BOX_DATA()[0].DESC, "Buy Hourglass for 100 gems?");
  // Submitting the box is what sends the request. Until then the count of purchases stays at the
  // one made for the free artifact.
  m_pUI->MESSAGE_BOX_DATA()[0].ON_SUBMIT();
  ASSERT_EQ(Sent(Msg::ARTIFACT_BUY).size(), 2u);
  EXPECT_EQ(Sent(Msg::ARTIFACT_BUY)[1]->Get("STRING_DATA_1")->Get("STRING")->AsString(), "ART_PRICED");

  // From level 1 the next level costs 10 gems, the flat seed of UC_ART, since PER is 0 in that
  // row.
  EXPECT_EQ(CellText(Cell(2), UI_Artifact_GridItem::kCountLabel), "10");
  ASSERT_TRUE(
      ui::EventSystem::Click(*ui::FindInChildren(*Cell(2)->GetGameObject(), UI_Artifact_GridItem::kUpgradeButton)));
  const std::vector<json::NodePtr> listLevelUp = Sent(Msg::WEAPON_LEVELUP);
  ASSERT_EQ(listLevelUp.size(), 1u);
  // The amount is the number of levels to add, not the level to reach.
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
  // Plenty for the price of 100, so the member status alone decides whether the button works.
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
  // The screen keeps a pointer to this structure, which is why it lives in the test until the end.
  // An id that is not the player's own guild makes the screen ask the server for the list.
  pMain->GUILD_INFO(&other);
  pMain->RequestGuildArtifact();
  ASSERT_EQ(Sent(Msg::GUILD_ARTIFACT_LIST).size(), 1u);
  EXPECT_EQ(Sent(Msg::GUILD_ARTIFACT_LIST)[0]->Get("LONG_DATA_1")->Get("LONG")->AsLong(), 77);
  // The array holds one valid row and the bare number 7. The stray entry has to be passed over
  // without losing the row before it. The status is still MASTER from the last turn of the loop,
  // so the locked button at the end is due to the foreign guild.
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
  // The answer carries no artifact array. It is read as an empty list, so the cells are still
  // drawn from the table, as not owned, and nothing waits for data that will not come.
  Reply(Msg::GUILD_ARTIFACT_LIST, static_cast<int>(ePacketResult::UNSERVED_REQUEST));
  EXPECT_TRUE(pMain->GUILD_ARTIFACTS().empty());
  ASSERT_TRUE(Cell(0));
  EXPECT_FALSE(Cell(0)->GUILD_ARTIFACT());
  EXPECT_TRUE(Active(Cell(0), UI_Artifact_GridItem::kBuyButton));
  EXPECT_FALSE(CanPress(Cell(0), UI_Artifact_GridItem::kBuyButton));
}

// ---- stat rows ----

TEST_F(GrowthScreensTest, StatRowsShowRatesTimesAndMax) {
  // The rows are built under a bare object without any screen, so they are looked up from the row
  // itself and not through the path helpers.
  GameObject* pRoot = GameObject::Create("Rows");
  auto* pCalc =
      UI_Stat_EnhanceRankUP_EventHandler::Build(*pRoot, "Calc")->GetComponent<UI_Stat_EnhanceRankUP_EventHandler>();
  auto* pStat = UI_Stat_EventHandler::Build(*pRoot, "Stat")->GetComponent<UI_Stat_EventHandler>();
  const auto Label = [](engine::Component* pRow, const char* szName) {
    return ui::FindWidget<ui::Label>(*pRow->GetGameObject(), szName)->Text();
  };
  // The arguments are the current value and the next one, and the last flag says whether a next
  // step exists. When it is false the next column reads MAX, whatever number was passed, as the
  // following case shows with 3.
  pCalc->Refresh(eCalcStatType::CRITICAL_RATE_PER, 12.5, 13, 0, true);
  EXPECT_EQ(Label(pCalc, "Label_Name"), "Critical rate");
  EXPECT_EQ(Label(pCalc, "Label_Current"), "12.50 %");
  EXPECT_EQ(Label(pCalc, "Label_Next"), "13.00 %");
  // A time is written with one decimal and an "s", where a rate has two decimals and a percent
  // sign.
  pCalc->Refresh(eCalcStatType::DARKSPELL_RPS_TIME, 2.5, 3, 0, false);
  EXPECT_EQ(Label(pCalc, "Label_Current"), "2.5s");
  EXPECT_EQ(Label(pCalc, "Label_Next"), "MAX");
  // Hidden first, so that the next check proves Refresh brings the row back by itself.
  pStat->GetGameObject()->SetActive(false);
  pStat->Refresh(eStatType::ATTACK_PER, 12.5, 13, true);
  EXPECT_TRUE(pStat->GetGameObject()->ActiveSelf());
  EXPECT_EQ(Label(pStat, "Label_Current").back(), '%');
}

// ---- the claim box after a rank-up ----

TEST_F(GrowthScreensTest, TheClaimBoxIsForALiveHeroOfRankThreeThatIsNeitherAPartnerHeroNorTheDarkMage) {
  // The cases change one condition at a time: rank 3 with a live character asks, rank 2 is too
  // low, no live character blocks even rank 5, and the partner hero and the dark mage are left out
  // at a rank that would be enough.
  const std::vector<std::tuple<const char*, int32_t, bool, bool>> listCase = {{"RAUL", 3, true, true},
                                                                              {"RAUL", 2, true, false},
                                                                              {"RAUL", 5, false, false},
                                                                              {"TOLVANE", 4, true, false},
                                                                              {"MAGE", 4, true, false}};
  for (const auto& [szKey, nRank, bLive, bBox] : listCase) {
    CharacterInstanceData* pRecord = AddHero(szKey);
    static_cast<CharacterRankComponent*>(pRecord->GetComponent(eInstanceComponentType::CHARACTER_RANK))->RANK(nRank);
    if (bLive) CharacterManager::Instance()->AddCharacter(pRecord, szKey, eTeamType::TEAM_1, 1);
    // Boxes pile up in the list from case to case, so the growth against the count before is
    // compared, not the total.
    const size_t nBefore = m_pUI->MESSAGE_BOX_DATA().size();
    UI_Equipment_Main::ShowMessageEvolveSuccess(pRecord);
    EXPECT_EQ(m_pUI->MESSAGE_BOX_DATA().size(), nBefore + (bBox ? 1 : 0)) << szKey << " rank " << nRank;
  }
  ASSERT_FALSE(m_pUI->MESSAGE_BOX_DATA().empty());
  const auto& box = m_pUI->MESSAGE_BOX_DATA().front();
  // The box texts have no rows in the string table of this fixture, so their keys appear and show
  // which text was asked for.
  EXPECT_EQ(box.DESC, "STRING_ASK_CLAIM_NFT");
  EXPECT_EQ(box.SUBMIT_BUTTON_TEXT, "STRING_BUTTON_CLAIM");
  EXPECT_EQ(box.CANCEL_BUTTON_TEXT, "STRING_BUTTON_CLOSE");
  // Cancelling runs its own action first, which opens nothing. The address opened by submitting
  // comes from the string table.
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
  // With no campaign team stored there is no preset to follow, so the popup falls back to the
  // first.
  EXPECT_EQ(pView->ShownPreset(), eItemStorageType::EQUIP_1) << "no campaign team";
  Items()->IncreaseItem("W_SET", 1);
  Items()->GetItem(std::string_view("W_SET"))->ITEM_LEVEL(30);
  // Setting the same template a second time makes the popup look for the item again, and now it
  // finds the owned one.
  pMain->ITEM_TEMPLATE(pWeapon);
  ASSERT_TRUE(pView->ITEM_INSTANCE_DATA());
  EXPECT_EQ(Text("WeaponView/Label_ItemLevel"), "Lv.30");
  // A weapon without a set row: rows blank, the set name as it was.
  Find("WeaponView/SetInfo/Label_SetName")->GetComponent<ui::Label>()->SetText("kept");
  Find("WeaponView/SetInfo/Row_1/Label_Avg")->GetComponent<ui::Label>()->SetText("9");
  EXPECT_FALSE(Shown("WeaponView/Btn_DetailInfo")) << "no set to detail";
  EXPECT_EQ(Text("WeaponView/Label_SetItemName"), "");
  EXPECT_FALSE(Shown("WeaponView/SetStats/Row_1"));
  EXPECT_FALSE(Shown("WeaponView/Btn_Equip")) << "read-only without a weapon page";
  EXPECT_FALSE(Shown("WeaponView/Btn_LevelUp"));
  // Called directly, because the button is hidden for a weapon without a set and could not be
  // pressed.
  pView->OnClickDetailInfo();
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
  // Looks a cell up by the hero's type, because the cells are stored in the order of the grid and
  // not by type.
  const auto CellOf = [&](int nType) -> UI_Equipment_CharGridItem* {
    for (const auto& hCell : pMain->m_arrCharGridItem) {
      if (static_cast<int>(hCell->CHARACTER_TYPE()) == nType) return hCell.Get();
    }
    return nullptr;
  };
  // Harace is owned but missing from the prefab list, and that list decides which heroes get a
  // cell.
  EXPECT_FALSE(Shown("Cells_In/Cell_4")) << "no scene character for Harace";
  // Raul is not owned: a placeholder without a live character.
  ASSERT_TRUE(CellOf(3)->CHAR_INSTANCE_DATA());
  // A hero not owned still gets a record, marked as a dummy, so the cell has something to draw the
  // name and template from.
  EXPECT_TRUE(CellOf(3)->CHAR_INSTANCE_DATA()->IS_DUMMY());
  EXPECT_FALSE(CellOf(3)->CLONE_GAME_CHARACTER());
  EXPECT_EQ(Text("Cells_In/Cell_3/Label_Level"), "");
  // Owned: a copy on team OTHER, which the set count of the battle never sees.
  ASSERT_TRUE(CellOf(2)->CLONE_GAME_CHARACTER());
  EXPECT_EQ(CellOf(2)->CLONE_GAME_CHARACTER()->TEAM_TYPE(), eTeamType::OTHER);
  // The cell keeps two records: the player's own and a copy for the screen. Tests that change the
  // player's record therefore see nothing on the panels until an answer copies it over.
  EXPECT_NE(CellOf(2)->CLONE_CHAR_INSTANCE_DATA(), CellOf(2)->CHAR_INSTANCE_DATA());
  EXPECT_EQ(Text("Cells_In/Cell_2/Label_Enhance"), "+0");
  // The dark mage's level is asked from the user data and not from the hero's record.
  EXPECT_EQ(Text("Cells_In/Cell_1/Label_Level"), std::to_string(Self()->GetDarkMageLevel()));
  // Nothing selected yet: the first cell's copy.
  EXPECT_EQ(pMain->CHAR_INSTANCE_DATA(), CellOf(1)->CLONE_CHAR_INSTANCE_DATA());

  // The arrow is locked for 0.2 s of real time, then the grid is built again with new copies.
  ASSERT_TRUE(Click(UI_Equipment_Main::kArrowButton));
  EXPECT_FALSE(Interactable(UI_Equipment_Main::kArrowButton));
  // Five frames are 0.25 s, just past the lock of 0.2 s.
  Frames(5);
  EXPECT_TRUE(Interactable(UI_Equipment_Main::kArrowButton));
  EXPECT_EQ(pMain->CHARACTER_UI_STATUS(), UI_Equipment_Main::kStatusOut);
  // The old copies are gone after the rebuild. The screen has to point its selection at the new
  // copy of the same hero, or it would hold a record that no longer exists.
  EXPECT_EQ(pMain->CHAR_INSTANCE_DATA(), CellOf(1)->CLONE_CHAR_INSTANCE_DATA()) << "the selection's new copy";

  // A new hero, whatever the answer: back to the first tab, the cell owned.
  pMain->OnClickRightTabButton(3);
  AddHero("RAUL");
  // The answer is a failure, yet Raul is already in the records, and the screen goes by the
  // records. It rebuilds its cells and leaves tab 3 for the first one.
  Reply(Msg::CHARACTER_GET, static_cast<int>(ePacketResult::UNKNOWN_CHARACTER));
  EXPECT_EQ(pMain->CURRENT_TAB(), 0);
  EXPECT_FALSE(CellOf(3)->CHAR_INSTANCE_DATA()->IS_DUMMY());
  EXPECT_TRUE(CellOf(3)->CLONE_GAME_CHARACTER());
}

TEST_F(GrowthScreensTest, TheGrowthFrameOpensOnTheCampaignTeamsPreset) {
  AddHero("MAGE");
  // The team has no members but does carry a preset. The screen needs just that preset, so an
  // empty team is enough.
  Stored(Kind::E_TEAM_INSTANCE_TYPE_2, {})->SELECT_EQUIP_INSTANCE_TYPE(eItemStorageType::EQUIP_3);
  CampaignTeam(1);
  ASSERT_TRUE(Open(eUIType::Pf_Ui_Equipment));
  auto* pMain = m_hScreen->GetComponent<UI_Equipment_Main>();
  EXPECT_EQ(pMain->SELECT_STORAGE_TYPE(), eItemStorageType::EQUIP_3);
  EXPECT_EQ(Text("Dropdown_Preset/Label"), "PRESET_3");
  // The dropdown index counts from 0, so 9 is the tenth preset.
  pMain->OnValueChangedPreset(9);
  EXPECT_EQ(pMain->SELECT_STORAGE_TYPE(), eItemStorageType::EQUIP_10);
}

// ---- the hero tab ----

// A selection view of the screen: counts what it was handed.
class HeroTabFakeView final : public UI_Equipment_SelectionView {
 public:
  void Refresh() override {
    ++m_nRefreshes;
    m_pShown = CHAR_INSTANCE_DATA();
  }
  int m_nRefreshes = 0;
  const CharacterInstanceData* m_pShown = nullptr;
};

// Adds helpers that put a hero at a given rank and enhance, hold an exact number of an item, and
// read colours, bars and scales. In the screen's paths the hero tab's two growth panels lie below
// Page_Character.
class HeroTabTest : public GrowthScreensTest {
 protected:
  static CharacterInstanceData* Grown(const char* szKey, int32_t nRank, int32_t nEnhance) {
    // Takes the hero the player already has and adds one only if there is none, so a loop can call
    // this again for each case without ending up with several Rachels.
    CharacterInstanceData* pRecord =
        Self()->GetManager<CharacterInstanceManager>()->GetCharacter(std::string_view(szKey));
    if (!pRecord) pRecord = AddHero(szKey);
    SetGrowth(pRecord, nRank, nEnhance);
    return pRecord;
  }
  static void SetGrowth(CharacterInstanceData* pRecord, int32_t nRank, int32_t nEnhance) {
    // Writes straight into the components and sends nothing. The casts rely on each hero row
    // naming both components. The screen's copy is separate and keeps its old values until an
    // answer arrives.
    static_cast<CharacterRankComponent*>(pRecord->GetComponent(eInstanceComponentType::CHARACTER_RANK))->RANK(nRank);
    static_cast<CharacterEnhanceComponent*>(pRecord->GetComponent(eInstanceComponentType::CHARACTER_ENHANCE))
        ->ENHANCE(nEnhance);
  }
  // Brings the count to exactly the given number by adding or removing the difference, and does
  // nothing when it already fits. From 99 to 5, for instance, it removes 94.
  static void Own(const char* szItem, double dCount) {
    const double dHave = Items()->GetItemCount(szItem);
    if (dCount > dHave) Items()->IncreaseItem(szItem, dCount - dHave);
    if (dCount < dHave) Items()->DecreaseItemCount(szItem, dHave - dCount);
  }
  // The screen open on the hero of that type.
  UI_Equipment_Main* OpenOn(int nType) {
    ObserverManager::Instance();
    if (!Open(eUIType::Pf_Ui_Equipment)) return nullptr;
    auto* pMain = m_hScreen->GetComponent<UI_Equipment_Main>();
    // Switching the cell's toggle on is how a player selects a hero. If the hero has no cell, the
    // screen stays on its own first choice.
    if (UI_Equipment_CharGridItem* pCell = Cell(nType)) pCell->OnValueChange(true);
    return pMain;
  }
  UI_Equipment_CharGridItem* Cell(int nType) const {
    for (const auto& hCell : m_hScreen->GetComponent<UI_Equipment_Main>()->m_arrCharGridItem) {
      if (static_cast<int>(hCell->CHARACTER_TYPE()) == nType) return hCell.Get();
    }
    return nullptr;
  }
  template <class T>
  T* Panel(const char* szPath) const {
    GameObject* pObject = Find(szPath);
    return pObject ? pObject->GetComponent<T>() : nullptr;
  }
  engine::Color Color(const std::string& strPath) const { return Find(strPath)->GetComponent<ui::Label>()->GetColor(); }
  float Fill(const std::string& strPath) const { return Find(strPath)->GetComponent<ui::Image>()->FillAmount(); }
  // Reads the texts below a progress bar from left to right, starting at Label_0, so a whole scale
  // can be compared in one check.
  std::vector<std::string> Scale(const std::string& strPanel, int nCount) const {
    std::vector<std::string> listText;
    for (int n = 0; n < nCount; ++n) listText.push_back(Text(strPanel + "/Scale/Label_" + std::to_string(n)));
    return listText;
  }
  static constexpr const char* kEnhance = "Pages/Page_Character/Enhance/";
  static constexpr const char* kRankUp = "Pages/Page_Character/RankUp/";
};

TEST_F(HeroTabTest, ThePanelsPreviewTheNextStepAndEnableOnlyTheButtonWhoseStepItIs) {
  struct stCase {
    int32_t nRank, nEnhance;
    double dFeed, dStones;
    const char* szEnhanceButton;
    const char* szEnhanceCount;
    const char* szRankButton;
    const char* szNextRank;
    const char* szRankCount;
  };
  // The enhance button of a full rank names the rank needed next in that rank's colour, so the
  // expected text has to carry the same colour tag.
  const std::string strRankC =
      "<color=" + VornaGlobal::GetColorToHexString(VornaGlobal::GetRankColor(2)) + ">C</color> rank first";
  // At rank 1, enhance 5, the next step costs 6 feed, so 6 is enough and 5 is not, and the rank-up
  // waits for enhance 10. At enhance 10 the roles change: enhancing needs rank C, and the rank-up
  // costs 50 stones, so 49 are too few. Rank 2 does the same with 20 and 80. At rank 3, enhance
  // 21, no row is left and both panels read MAX.
  const std::vector<stCase> listCase = {{1, 5, 6, 0, "Enhance", "6", "10 enhance first", "C", "50"},
                                        {1, 5, 5, 99, "Too few", "6", "10 enhance first", "C", "50"},
                                        {1, 10, 0, 50, strRankC.c_str(), "11", "Rank up", "C", "50"},
                                        {1, 10, 99, 49, strRankC.c_str(), "11", "Too few", "C", "50"},
                                        {2, 15, 99, 99, "Enhance", "16", "20 enhance first", "B", "80"},
                                        {3, 21, 99, 99, "MAX", "", "MAX", "MAX", ""}};
  AddHero("RACHEL");
  UI_Equipment_Main* pMain = OpenOn(2);
  ASSERT_TRUE(pMain);
  auto* pEnhance = Panel<UI_Equipment_Character_Enhance>("Pages/Page_Character/Enhance");
  ASSERT_TRUE(pEnhance);
  // Marks the review question as already asked. Some cases stand at enhance 10, which would
  // otherwise raise that box in the middle of the loop.
  OptionManager::Instance()->REVIEW_POPUP(true);
  for (const stCase& test : listCase) {
    SCOPED_TRACE(std::to_string(test.nRank) + "/" + std::to_string(test.nEnhance));
    Grown("RACHEL", test.nRank, test.nEnhance);
    Own("FEED", test.dFeed);
    Own("STONE", test.dStones);
    // Any answer copies the player's record into the screen's copy and redraws the page.
    pEnhance->OnReceivedPacket(Msg::DEATH_ENHANCE_AND_RANKUP, ePacketResult::NOT_ENOUGH_ITEM, nullptr);
    ASSERT_EQ(growth_screen::EnhanceOf(pMain->CHAR_INSTANCE_DATA()), test.nEnhance);
    const bool bEnhance = std::string(test.szEnhanceButton) == "Enhance";
    EXPECT_EQ(Text(std::string(kEnhance) + "Btn_Enhance/Label"), test.szEnhanceButton);
    EXPECT_EQ(Interactable(std::string(kEnhance) + "Btn_Enhance"), bEnhance);
    // The label is white when the step can be taken and also when it reads MAX, which rank 3
    // stands for here. In the other cases it is red, and its green part is 0.
    EXPECT_EQ(Color(std::string(kEnhance) + "Btn_Enhance/Label").g, bEnhance || test.nRank == 3 ? 1 : 0);
    EXPECT_EQ(Text(std::string(kEnhance) + "Label_Count"), test.szEnhanceCount);
    EXPECT_EQ(Text(std::string(kEnhance) + "Label_Enhance"), std::to_string(test.nEnhance));
    const bool bRankUp = std::string(test.szRankButton) == "Rank up";
    EXPECT_EQ(Text(std::string(kRankUp) + "Btn_RankUp/Label"), test.szRankButton);
    EXPECT_EQ(Interactable(std::string(kRankUp) + "Btn_RankUp"), bRankUp);
    EXPECT_EQ(Text(std::string(kRankUp) + "Label_NextRank"), test.szNextRank);
    EXPECT_EQ(Text(std::string(kRankUp) + "Label_Count"), test.szRankCount);
    EXPECT_EQ(Text(std::string(kRankUp) + "Label_Rank"), VornaGlobal::ConvertVornaRank(test.nRank));
    // Eight ranks leave seven steps between them: rank 1 is an empty bar, and rank 3 fills 2 / 7.
    EXPECT_FLOAT_EQ(Fill(std::string(kRankUp) + "Bar/Fill"), (test.nRank - 1) / 7.0f);
    // The stones of the first rank-up, owned, whatever the rank.
    EXPECT_EQ(Text(std::string(kRankUp) + "Label_Owned"), VornaGlobal::ConvertVornaNumber(test.dStones, 0));
  }
  Grown("RACHEL", 1, 5);
  pEnhance->OnReceivedPacket(Msg::DEATH_ENHANCE_AND_RANKUP, ePacketResult::SUCCESS, nullptr);
  // Enhance 5 stands halfway between 0 and 10, the span of rank 1.
  EXPECT_FLOAT_EQ(Fill(std::string(kEnhance) + "Bar/Fill"), 0.5f);
  EXPECT_EQ(Scale("Pages/Page_Character/Enhance", 11),
            (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
  EXPECT_EQ(Scale("Pages/Page_Character/RankUp", 8),
            (std::vector<std::string>{"D", "C", "B", "A", "S", "SS", "SSS", "R"}));
  EXPECT_EQ(Color(std::string(kRankUp) + "Btn_RankUp/Label").g, 0) << "enhance first, in red";
}

TEST_F(HeroTabTest, AHeroWithoutALiveCopyOrCostRowsLeavesThePanelsAsTheyWere) {
  AddHero("RACHEL");
  UI_Equipment_Main* pMain = OpenOn(2);
  ASSERT_TRUE(pMain);
  auto* pEnhance = Panel<UI_Equipment_Character_Enhance>("Pages/Page_Character/Enhance");
  const std::string strShown = Text(std::string(kEnhance) + "Btn_Enhance/Label");
  ASSERT_FALSE(strShown.empty());
  // Takes the screen's copy out of the scene. The record stays selected, but there is no live
  // character to work out values from, so the panels are not redrawn.
  CharacterManager::Instance()->RemoveCharacter(pMain->CHAR_INSTANCE_DATA());
  // A state that would read MAX if the panel were drawn, so any redraw would change the texts
  // compared below.
  Grown("RACHEL", 3, 21);
  pEnhance->OnReceivedPacket(Msg::DEATH_ENHANCE_AND_RANKUP, ePacketResult::SUCCESS, nullptr);
  EXPECT_EQ(Text(std::string(kEnhance) + "Btn_Enhance/Label"), strShown);
  EXPECT_EQ(Text(std::string(kRankUp) + "Label_NextRank"), "C");
  // A record whose template names no cost rows.
  auto pOther = CharacterInstanceManager::CreateInstanceData(CharacterManager::Instance()->GetTemplate("PILLAGER"));
  pEnhance->CHAR_INSTANCE_DATA(pOther.get());
  pEnhance->Refresh();
  EXPECT_EQ(Text(std::string(kEnhance) + "Btn_Enhance/Label"), strShown);
}

TEST_F(HeroTabTest, APressSendsTheHeroAndOnlyASuccessPlaysTheEffectForTwoSeconds) {
  const CharacterInstanceData* pHero = Grown("RACHEL", 1, 3);
  Own("FEED", 99);
  UI_Equipment_Main* pMain = OpenOn(2);
  ASSERT_TRUE(pMain);
  OptionManager::Instance()->REVIEW_POPUP(true);
  engine::Transform* pStand = Find(UI_Equipment_Main::kHeroStand)->GetTransform();
  // Counts the active children of the stand. The hero may stand there too, so the checks compare
  // with the number before the answer and not with zero.
  const auto Effects = [&] {
    size_t nShown = 0;
    for (int n = 0; n < pStand->ChildCount(); ++n) nShown += pStand->GetChild(n)->GetGameObject()->ActiveSelf() ? 1 : 0;
    return nShown;
  };
  ASSERT_TRUE(Click(std::string(kEnhance) + "Btn_Enhance"));
  ASSERT_EQ(Sent(Msg::DEATH_ENHANCE_AND_RANKUP).size(), 1u);
  EXPECT_EQ(Sent(Msg::DEATH_ENHANCE_AND_RANKUP)[0]->Get("LONG_DATA_1")->Get("LONG")->AsLong(), pHero->UNIQUE_ID());
  const size_t nBefore = Effects();
  Reply(Msg::DEATH_ENHANCE_AND_RANKUP, static_cast<int>(ePacketResult::NOT_ENOUGH_ITEM));
  EXPECT_EQ(Effects(), nBefore) << "no effect for a refused step";
  ASSERT_TRUE(Click(std::string(kEnhance) + "Btn_Enhance"));
  // Raises the player's record as the server would. The answer then copies it into the screen's
  // copy, and the panels read 4.
  SetGrowth(Self()->GetManager<CharacterInstanceManager>()->GetCharacter(pHero->UNIQUE_ID()), 1, 4);
  Reply(Msg::DEATH_ENHANCE_AND_RANKUP, 0);
  EXPECT_EQ(Text(std::string(kEnhance) + "Label_Enhance"), "4");
  EXPECT_EQ(Text("Have/Info/Label_Enhance"), "+4") << "the info panel follows";
  EXPECT_EQ(Effects(), nBefore + 1);
  // After 30 frames 1.5 s have passed and the effect still plays. Another 20 make it 2.5 s, past
  // its 2 s. A pooled effect is switched off and kept, which is why active children are counted.
  Frames(30);
  EXPECT_EQ(Effects(), nBefore + 1);
  Frames(20);
  EXPECT_EQ(Effects(), nBefore) << "back to its pool after 2 s";
}

TEST_F(HeroTabTest, ReachingEnhanceTenAsksOnceForAReviewThatOpensTheStorePage) {
  // The flag says that the question was already asked, and it has to be off for the box to appear.
  OptionManager::Instance()->REVIEW_POPUP(false);
  CharacterInstanceData* pHero = Grown("RACHEL", 1, 9);
  UI_Equipment_Main* pMain = OpenOn(2);
  ASSERT_TRUE(pMain);
  auto* pEnhance = Panel<UI_Equipment_Character_Enhance>("Pages/Page_Character/Enhance");
  pEnhance->OnReceivedPacket(Msg::DEATH_ENHANCE_AND_RANKUP, ePacketResult::SUCCESS, nullptr);
  EXPECT_TRUE(m_pUI->MESSAGE_BOX_DATA().empty()) << "enhance 9";
  SetGrowth(pHero, 1, 10);
  // The result is a failure, yet the box comes: what counts is the enhance of the hero when the
  // answer arrives, not whether this step worked.
  pEnhance->OnReceivedPacket(Msg::DEATH_ENHANCE_AND_RANKUP, ePacketResult::NOT_ENOUGH_ITEM, nullptr);
  ASSERT_EQ(m_pUI->MESSAGE_BOX_DATA().size(), 1u);
  const auto& box = m_pUI->MESSAGE_BOX_DATA()[0];
  EXPECT_EQ(box.MESSAGE_BOX_TYPE, eMessageBoxType::OK_CANCEL);
  EXPECT_EQ(box.PRIORITY, eUIType::Pf_Ui_Priority_2);
  // Set when the box is shown, not when it is answered, so a player who cancels is not asked
  // again.
  EXPECT_TRUE(OptionManager::Instance()->REVIEW_POPUP());
  // Without a built-in text the setting's address; with it, the built-in one.
  const std::string strSetting = VornaString::STORE_PAGE_URL;
  VornaString::STORE_PAGE_URL = "https://store.example/vorna";
  ASSERT_EQ(StringTableManager::Instance()->GetDefaultString("URL_STORE_ANDROID"), "");
  box.ON_SUBMIT();
  // Brings in the built-in texts halfway through, so the same box can be submitted once without
  // them and once with them. A built-in address takes precedence over the setting.
  RegisterDefaultStringTable();
  StringTableManager::Instance()->_LoadDefaultStringTable();
  box.ON_SUBMIT();
  VornaString::STORE_PAGE_URL = strSetting;
  ASSERT_EQ(device::Application::OpenedURLs().size(), 2u);
  EXPECT_EQ(device::Application::OpenedURLs()[0], "https://store.example/vorna");
  // Searching at position 0 and finding it there means that the address starts with this text;
  // what follows is left open.
  EXPECT_EQ(device::Application::OpenedURLs()[1].rfind("market://details?id=", 0), 0u);
  pEnhance->OnReceivedPacket(Msg::DEATH_ENHANCE_AND_RANKUP, ePacketResult::SUCCESS, nullptr);
  EXPECT_EQ(m_pUI->MESSAGE_BOX_DATA().size(), 1u) << "once per device";
}

TEST_F(HeroTabTest, EveryRankUpPressOfferstheClaimBoxAndASuccessRedrawsTheRank) {
  CharacterInstanceData* pHero = Grown("RACHEL", 3, 20);
  UI_Equipment_Main* pMain = OpenOn(2);
  ASSERT_TRUE(pMain);
  auto* pRankUp = Panel<UI_Equipment_Character_RankUP>("Pages/Page_Character/RankUp");
  // Unanswered, as a refused one: the box still follows the press.
  pRankUp->OnClickEnhance();
  EXPECT_EQ(Sent(Msg::DEATH_ENHANCE_AND_RANKUP).size(), 1u);
  EXPECT_EQ(m_pUI->MESSAGE_BOX_DATA().size(), 1u);
  // Goes down to rank 2 so that the same press no longer qualifies, and the count of boxes has to
  // stay at 1.
  SetGrowth(pHero, 2, 10);
  pRankUp->OnReceivedPacket(Msg::DEATH_ENHANCE_AND_RANKUP, ePacketResult::SUCCESS, nullptr);
  EXPECT_EQ(Text(std::string(kRankUp) + "Label_Rank"), "C");
  EXPECT_EQ(Text("Have/Info/Label_Rank"), "C");
  pRankUp->OnClickEnhance();
  EXPECT_EQ(m_pUI->MESSAGE_BOX_DATA().size(), 1u) << "rank 2";
}

TEST_F(HeroTabTest, TheStatRowsShowTheNextStepsValueAndTheDarkMageItsOwnTypes) {
  Grown("RACHEL", 1, 5);
  UI_Equipment_Main* pMain = OpenOn(2);
  ASSERT_TRUE(pMain);
  const std::string strRow = "Pages/Page_Character/Stat/Row_0/";
  // The expected number is read from the live copy's own factors, so the check follows the stat
  // formula without repeating it.
  GameCharacter* pLive = CharacterManager::Instance()->GetGameCharacter(pMain->CHAR_INSTANCE_DATA());
  ASSERT_TRUE(pLive);
  EXPECT_EQ(Text(strRow + "Label_Name"), "Health");
  EXPECT_EQ(Text(strRow + "Label_Current"),
            VornaGlobal::ConvertVornaNumber(pLive->CHARACTER_FACTOR().GetCalcFactorData(eCalcStatType::HP, true), 0));
  // Enhance 6 is open from here, so the preview must differ from the current value. At rank 3,
  // enhance 21, no step is left and the column reads MAX.
  EXPECT_NE(Text(strRow + "Label_Next"), Text(strRow + "Label_Current")) << "one enhance more";
  Grown("RACHEL", 3, 21);
  Panel<UI_Equipment_Character_Enhance>("Pages/Page_Character/Enhance")
      ->OnReceivedPacket(Msg::DEATH_ENHANCE_AND_RANKUP, ePacketResult::SUCCESS, nullptr);
  EXPECT_EQ(Text(strRow + "Label_Next"), "MAX");

  AddHero("MAGE");
  // The mage was added after the screen had been opened, so her cell still holds a placeholder. It
  // has to read the records again before it can be selected as an owned hero.
  Cell(1)->InitInstanceData();
  Cell(1)->OnValueChange(true);
  EXPECT_EQ(Text("Pages/Page_Character/Stat/Row_2/Label_Name"), "Spell capacity");
}

TEST_F(HeroTabTest, TheInfoPanelShowsTheHeroAndTheTeamsBonusLevelsButNoneForTheDarkMage) {
  AddHero("MAGE");
  Grown("RACHEL", 2, 12);
  UI_Equipment_Main* pMain = OpenOn(2);
  ASSERT_TRUE(pMain);
  // The bonus is set on team OTHER, because the copies on this screen belong to that team and the
  // panel reads the bonus of the team its hero is on.
  CharacterManager::Instance()->GetTeamStat(eTeamType::OTHER)->SetData(eStatType::CONTENT_TEAM_LEVEL_ADD, 3);
  pMain->RefreshCharacterInfo();
  EXPECT_EQ(Text("Have/Info/Label_Name"), "Rachel");
  // The level shown is the hero's own, 1; the bonus of 3 is written beside it and not added in.
  EXPECT_EQ(Text("Have/Info/Label_Level"), "1");
  EXPECT_EQ(Text("Have/Info/Label_Rank"), "C");
  EXPECT_EQ(Text("Have/Info/Label_Enhance"), "+12");
  EXPECT_EQ(Text("Have/Info/Label_BonusLevel"), "(+3)");
  GameCharacter* pLive = CharacterManager::Instance()->GetGameCharacter(pMain->CHAR_INSTANCE_DATA());
  EXPECT_EQ(
      Text("Have/Info/Label_Combat"),
      VornaGlobal::ConvertVornaNumber(pLive->CHARACTER_FACTOR().GetCalcFactorData(eCalcStatType::COMBAT, true), 0));
  Cell(1)->OnValueChange(true);
  EXPECT_EQ(Text("Have/Info/Label_Level"), std::to_string(Self()->GetDarkMageLevel()));
  EXPECT_EQ(Text("Have/Info/Label_BonusLevel"), "(+0)");
  auto* pInfo = Panel<UI_Equipment_Character_Info>("Have/Info");
  // Hiding clears the record. The copies are rebuilt from time to time, and a hidden panel that
  // kept its pointer could be left with one that is gone.
  pInfo->GetGameObject()->SetActive(false);
  EXPECT_FALSE(pInfo->CHAR_INSTANCE_DATA()) << "forgotten when hidden";
}

TEST_F(HeroTabTest, APlaceholderShowsTheNotOwnedViewAnOwnedHeroItsTabsAndPages) {
  AddHero("RACHEL");
  UI_Equipment_Main* pMain = OpenOn(2);
  ASSERT_TRUE(pMain);
  auto* pNotOwned = Find("NotHave")->AddComponent<HeroTabFakeView>();
  pMain->m_NotHaveView = pNotOwned;
  GameObject* pDetailObject = template_build::AddChild(*m_hScreen.Get(), "FakeDetail");
  auto* pDetail = pDetailObject->AddComponent<HeroTabFakeView>();
  pMain->m_DetailView = pDetail;
  // Starts hidden, as the real detail view does, so the first RefreshDetailView finds nothing to
  // refresh.
  pDetailObject->SetActive(false);
  // The symbol of the owned hero's template.
  const auto* pSymbol = Find(UI_Equipment_Main::kSymbol)->GetComponent<ui::Image>();
  ASSERT_TRUE(pSymbol->GetSprite());
  EXPECT_EQ(pSymbol->GetSprite()->m_strName, "sym_RACHEL");
  EXPECT_TRUE(Shown("Have"));
  EXPECT_FALSE(Shown("NotHave"));
  EXPECT_EQ(pMain->GetCurrentPosition(), Find(UI_Equipment_Main::kHeroStand)->GetTransform());

  Frames(10);                    // the preview is made
  Cell(3)->OnValueChange(true);  // Raul is not owned
  EXPECT_TRUE(pMain->CHAR_INSTANCE_DATA()->IS_DUMMY());
  EXPECT_FALSE(Shown("Have"));
  EXPECT_TRUE(Shown("NotHave"));
  EXPECT_EQ(pNotOwned->m_pShown, pMain->CHAR_INSTANCE_DATA());
  // Selecting Raul asks for a new preview, which is loaded over the next frames. The view for a
  // hero not owned appears at once and does not wait for it.
  EXPECT_EQ(pMain->CHARACTER_LOAD_COUNT(), 1u) << "a preview is still queued";
  EXPECT_FALSE(pSymbol->GetSprite()) << "no symbol sprite for Raul";

  // The detail view is refreshed only while it shows.
  pMain->RefreshDetailView();
  EXPECT_EQ(pDetail->m_nRefreshes, 0);
  pMain->OnClickDetailView();
  EXPECT_TRUE(pDetailObject->ActiveSelf());
  Cell(2)->OnValueChange(true);
  pMain->RefreshDetailView();
  // Opening the view, changing the hero and refreshing by hand make two refreshes together. The
  // last of them has to show the hero selected in between.
  EXPECT_EQ(pDetail->m_nRefreshes, 2);
  EXPECT_EQ(pDetail->m_pShown, pMain->CHAR_INSTANCE_DATA());

  // Tabs: one page at a time, the others cleared.
  auto* pPage = Panel<UI_Equipment_Page_Character>("Pages/Page_Character");
  auto* pEnhance = Panel<UI_Equipment_Character_Enhance>("Pages/Page_Character/Enhance");
  ASSERT_EQ(pEnhance->CHAR_INSTANCE_DATA(), pMain->CHAR_INSTANCE_DATA());
  ASSERT_TRUE(Click("Tabs/Btn_Tab_3"));
  // Each tab button carries an on and an off mark. Both are checked for all six, so a tab that
  // shows neither or both would be noticed.
  for (int n = 0; n < 6; ++n) {
    const std::string strTab = "Tabs/Btn_Tab_" + std::to_string(n);
    EXPECT_EQ(Shown(strTab + "/On"), n == 3) << n;
    EXPECT_EQ(Shown(strTab + "/Off"), n != 3) << n;
  }
  EXPECT_FALSE(pPage->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(Shown("Pages/Page_Weapon"));
  // A page that is left gives up its hero and its parent, so answers and redraws no longer reach
  // panels that nobody sees.
  EXPECT_FALSE(pEnhance->CHAR_INSTANCE_DATA());
  EXPECT_FALSE(pEnhance->PARENT_HANDLER());
  // Back on the first tab at the next opening.
  m_hScreen->SetActive(false);
  // Hiding and showing the screen again counts as a new opening: the first tab is back and the
  // detail view is closed, whatever was open before.
  m_hScreen->SetActive(true);
  EXPECT_EQ(pMain->CURRENT_TAB(), 0);
  EXPECT_TRUE(pPage->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(pDetailObject->ActiveSelf()) << "hidden at the opening";
}

TEST_F(HeroTabTest, ClosingTheScreenBringsBackTheScreenItHid) {
  // The layer has to exist before a screen can be placed on it, so it is made first and without a
  // parent.
  m_pUI->MakeUI(eUIType::None, eUIType::Pf_Ui_Priority_1, nullptr, false);
  GameObject* pRoot = nullptr;
  // The two screens share one layer. The list is there first and is hidden when the growth screen
  // opens on top; closing the growth screen has to switch it back on.
  m_pUI->MakeUI(
      eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Campaign_Team, [&](eUIType, eUIType, GameObject* p) { pRoot = p; },
      true);
  ASSERT_TRUE(pRoot);
  m_pUI->MakeUI(
      eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Equipment, [&](eUIType, eUIType, GameObject* p) { m_hScreen = p; },
      false);
  ASSERT_TRUE(m_hScreen);
  EXPECT_FALSE(pRoot->ActiveSelf());
  ASSERT_TRUE(Click(UI_Equipment_Main::kExitButton));
  EXPECT_TRUE(pRoot->ActiveSelf());
}

TEST_F(HeroTabTest, ThePagesFollowThePresetTheArrowsNewCopyAndTheDarkMagesStand) {
  AddHero("MAGE");
  Grown("RACHEL", 1, 5);
  UI_Equipment_Main* pMain = OpenOn(2);
  ASSERT_TRUE(pMain);
  EXPECT_EQ(pMain->SELECT_STORAGE_TYPE(), eItemStorageType::EQUIP_1) << "no team record of the campaign team";
  auto* pEnhance = Panel<UI_Equipment_Character_Enhance>("Pages/Page_Character/Enhance");
  auto* pInfo = Panel<UI_Equipment_Character_Info>("Have/Info");
  // The index 4 is the fifth preset. The choice is local to the screen and tells the server
  // nothing.
  pMain->OnValueChangedPreset(4);
  EXPECT_EQ(pMain->SELECT_STORAGE_TYPE(), eItemStorageType::EQUIP_5);
  EXPECT_TRUE(m_pServer->m_listSent.empty()) << "a preset is chosen without a request";
  EXPECT_EQ(pEnhance->CHAR_INSTANCE_DATA(), pMain->CHAR_INSTANCE_DATA());

  const CharacterInstanceData* pBefore = pMain->CHAR_INSTANCE_DATA();
  ASSERT_TRUE(Click(UI_Equipment_Main::kArrowButton));
  // Six frames are 0.3 s, enough for the lock of 0.2 s to pass and the grid to be built again.
  // Each panel holding the selected hero has to be given the new copy.
  Frames(6);
  ASSERT_NE(pMain->CHAR_INSTANCE_DATA(), pBefore);
  EXPECT_EQ(pEnhance->CHAR_INSTANCE_DATA(), pMain->CHAR_INSTANCE_DATA());
  EXPECT_EQ(pInfo->CHAR_INSTANCE_DATA(), pMain->CHAR_INSTANCE_DATA());
  // No feed is owned and the step from enhance 5 needs 6, so the text also shows that the panel
  // was redrawn with real costs.
  EXPECT_EQ(Text(std::string(kEnhance) + "Btn_Enhance/Label"), "Too few") << "drawn for the new copy";

  Cell(1)->OnValueChange(true);
  // The mage stands in a place of her own, so the position for effects changes together with the
  // selection.
  EXPECT_EQ(pMain->GetCurrentPosition(), Find(UI_Equipment_Main::kDarkMageStand)->GetTransform());
}

// ---- weapon tab ----

class WeaponTabTest : public HeroTabTest {
 protected:
  static ItemInstanceData* Weapon(const char* szKey, double dCount, int32_t nLevel, int32_t nSuper) {
    // The record has to exist before its levels can be set, so the pieces are added first. Calling
    // this again for the same weapon adds to the count but replaces both levels.
    Items()->IncreaseItem(szKey, dCount);
    ItemInstanceData* pItem = Items()->GetItem(std::string_view(szKey));
    pItem->ITEM_LEVEL(nLevel);
    pItem->SUPER_LEVEL(nSuper);
    return pItem;
  }
  static void Wear(ItemInstanceData* pItem, const CharacterInstanceData* pHero, eItemStorageType ePresets) {
    // Wearing takes two steps: the item notes the hero under the given preset, and the manager
    // then lists the item among those worn. The change is local and sends no request.
    pItem->SetInventory(ePresets, pHero->UNIQUE_ID());
    Items()->CheckAndAddEquipItem(pItem);
  }
  UI_Equipment_Page_Weapon* WeaponPage(UI_Equipment_Main* pMain) {
    // Tab 3 is the weapon page. It fills its cells when it opens, so heroes and weapons have to be
    // in place before this is called.
    pMain->OnClickRightTabButton(3);
    return Panel<UI_Equipment_Page_Weapon>("Pages/Page_Weapon");
  }
  static std::vector<std::string> Keys(const UI_Equipment_Page_Weapon* pPage) {
    std::vector<std::string> listKey;
    for (const auto& hCell : pPage->CELLS()) listKey.push_back(hCell->EQUIP_ITEM_TEMPLATE()->KEY());
    return listKey;
  }
  static UI_Equipment_WeaponGridItem* CellOf(const UI_Equipment_Page_Weapon* pPage, const char* szKey) {
    for (const auto& hCell : pPage->CELLS()) {
      if (hCell->EQUIP_ITEM_TEMPLATE()->KEY() == szKey) return hCell.Get();
    }
    return nullptr;
  }
  static std::string CellText(UI_Equipment_WeaponGridItem* pCell, const std::string& strPath) {
    GameObject* pObject = ui::FindInChildren(*pCell->GetGameObject(), strPath);
    ui::Label* pLabel = pObject ? pObject->GetComponent<ui::Label>() : nullptr;
    return pLabel ? pLabel->Text() : "<none>";
  }
  static bool CellShown(UI_Equipment_WeaponGridItem* pCell, const char* szPath) {
    // Looks at the object's own switch and not at its parents, so a mark inside a hidden part of
    // the cell still reports its own state.
    GameObject* pObject = ui::FindInChildren(*pCell->GetGameObject(), szPath);
    return pObject && pObject->ActiveSelf();
  }
};

TEST_F(WeaponTabTest, ACellShowsCopiesAgainstTheNextCostItsLevelAndItsMarks) {
  using Cell = UI_Equipment_WeaponGridItem;
  struct stCase {
    const char* szLabel;
    double dCount;  // < 0: not owned
    int32_t nLevel;
    int32_t nSuper;
    double dAddCount;
    std::string strCount;
    bool bReady;
    float fFill;
  };
  // From level 3 the next level costs 10 x 2^3 = 80 copies, so 40 fill half the bar. A weapon not
  // owned counts as level 0 and needs 10. Level 5 is the end of the normal row and reads MAX,
  // while with a super level the same weapon goes on along the super row at 10 x 2^5 = 320, until
  // level 8 ends that as well.
  const std::vector<stCase> listCase = {
      {"enough for one level", 80, 3, 0, 0, "80 / 80", true, 1.0f},
      {"half of one level", 40, 3, 0, 0, "40 / 80", false, 0.5f},
      {"not owned", -1, 0, 0, 0, "0 / 10", false, 0.0f},
      {"normal cap, no super", 7, 5, 0, 3, "7 / MAX", false, 1.0f},
      {"normal cap, super row", 7, 5, 1, 0, "7 / 320", false, 7.0f / 320},
      {"super cap", 7, 8, 1, 0, "7 / MAX", false, 1.0f},
  };
  UI_Equipment_Main* pMain = OpenOn(2);
  ASSERT_TRUE(pMain);
  const engine::Prefab* pPrefab =
      assets::AssetBundleManager::GetLoadedBundle("ui")->LoadTemplate(Cell::TemplateName(1));
  ASSERT_TRUE(pPrefab);
  ui::ToggleGroup* pGroup = Find("Pages/Page_Weapon/Grid")->GetComponent<ui::ToggleGroup>();
  for (const stCase& test : listCase) {
    SCOPED_TRACE(test.szLabel);
    // W_NONE is not given to the player in this test, so it stands for the case without a record.
    // The owned cases all use W_C.
    const char* szKey = test.dCount < 0 ? "W_NONE" : "W_C";
    if (test.dCount >= 0) {
      Items()->DecreaseItemCount("W_C", Items()->GetItemCount("W_C"));
      ItemInstanceData* pItem = Weapon("W_C", test.dCount, test.nLevel, test.nSuper);
      // Sets the count directly after the levels, so the case starts from exactly this number
      // whatever adding the item did with a count left from the case before.
      pItem->COUNT(test.dCount);
    }
    GameObject* pObject = engine::Instantiate(*pPrefab, Find("Pages")->GetTransform());
    auto* pCell = pObject->GetComponent<Cell>();
    pCell->ADD_COUNT(test.dAddCount);
    // The added count has to be set before this call, which draws the cell. The first flag asks
    // for the worn mark, and the marks checked below show that the detail button stays off.
    pCell->Set(ItemTemplateManager::Instance()->GetItemTemplate(szKey), true, pGroup, false, false);
    EXPECT_EQ(CellText(pCell, Cell::kCountLabel), test.strCount);
    EXPECT_EQ(CellShown(pCell, Cell::kReadyMark), test.bReady);
    EXPECT_FLOAT_EQ(pCell->m_CountBar->FillAmount(), test.fFill);
    EXPECT_EQ(CellText(pCell, "Owned/Label_ItemLevel"), "Lv. " + std::to_string(test.nLevel));
    const bool bOwned = test.dCount >= 0;
    EXPECT_EQ(pCell->m_Toggle->Interactable(), bOwned);
    // The icon of a weapon not owned is tinted black, so its shape alone is seen.
    EXPECT_EQ(pCell->m_Icon->GetColor().r, bOwned ? 1.0f : 0.0f);
    EXPECT_EQ(CellShown(pCell, Cell::kOwnedOnly), bOwned);
    EXPECT_EQ(CellShown(pCell, Cell::kNotOwnedOnly), !bOwned);
    EXPECT_EQ(CellShown(pCell, Cell::kSuperMark), test.nSuper > 0);
    EXPECT_TRUE(CellShown(pCell, Cell::kEquipMark));
    EXPECT_FALSE(CellShown(pCell, Cell::kDetailButton));
    // The small count label appears only for a number above 0, and then as "X3".
    EXPECT_EQ(CellShown(pCell, Cell::kAddCountLabel), test.dAddCount > 0);
    if (test.dAddCount > 0) {
      EXPECT_EQ(CellText(pCell, Cell::kAddCountLabel), "X3");
    }
    engine::Destroy(pObject);
  }
}

TEST_F(WeaponTabTest, ThePageListsTheTableInOrderMarksThePresetsWeaponAndOpensOnlyAnOwnedOne) {
  Items()->IncreaseItem("DARK_STONE", 120);
  Items()->IncreaseItem("ENHANCE_DARK_STONE", 7);
  CharacterInstanceData* pRachel = Grown("RACHEL", 1, 0);
  ItemInstanceData* pWeaponA = Weapon("W_A", 10, 1, 0);
  ItemInstanceData* pWeaponB = Weapon("W_B", 1, 1, 0);
  Wear(pWeaponA, pRachel, eItemStorageType::EQUIP_1);
  Grown("RAUL", 1, 0);
  UI_Equipment_Main* pMain = OpenOn(2);
  ASSERT_TRUE(pMain);
  UI_Equipment_Page_Weapon* pPage = WeaponPage(pMain);
  ASSERT_TRUE(pPage);
  // The order is that of Rachel's weapon table and not of rank or ownership; W_NONE keeps its
  // place although the player does not have it.
  EXPECT_EQ(Keys(pPage), (std::vector<std::string>{"W_C", "W_A", "W_NONE", "W_B"}))
      << "the missing template and the rank without a cell template are left out";
  EXPECT_EQ(Text("Pages/Page_Weapon/Label_DarkStone"), "120");
  EXPECT_EQ(Text("Pages/Page_Weapon/Label_EnhanceDarkStone"), "7");
  EXPECT_TRUE(CellShown(CellOf(pPage, "W_A"), UI_Equipment_WeaponGridItem::kEquipMark));
  EXPECT_FALSE(CellShown(CellOf(pPage, "W_B"), UI_Equipment_WeaponGridItem::kEquipMark));
  EXPECT_EQ(CellOf(pPage, "W_B")->GetGameObject()->Name(), UI_Equipment_WeaponGridItem::TemplateName(1) + "(Clone)")
      << "rank 0 takes the first cell template";

  ui::EventSystem::Click(*CellOf(pPage, "W_NONE")->GetGameObject());
  EXPECT_FALSE(Shown("Pages/Page_Weapon/WeaponPopup")) << "a weapon not owned opens nothing";
  // Switching on the cell of an owned weapon opens the popup and hands it the record, the page and
  // the cell template of that weapon's rank, which is 2 here.
  CellOf(pPage, "W_A")->OnValueChange(true);
  ASSERT_TRUE(Shown("Pages/Page_Weapon/WeaponPopup"));
  auto* pPopup = Panel<UI_Equipment_WeaponPopup>("Pages/Page_Weapon/WeaponPopup");
  EXPECT_EQ(pPopup->ITEM_INSTANCE_DATA(), pWeaponA);
  EXPECT_EQ(pPopup->PARENT_HANDLER(), pPage);
  EXPECT_EQ(pPopup->CELL_TEMPLATE()->Name(), UI_Equipment_WeaponGridItem::TemplateName(2));

  // W_B goes into the second preset while W_A stays in the first, so changing the preset has to
  // move the worn mark from one cell to the other.
  Wear(pWeaponB, pRachel, eItemStorageType::EQUIP_2);
  pMain->OnValueChangedPreset(1);
  EXPECT_FALSE(Shown("Pages/Page_Weapon/WeaponPopup")) << "a rebuild hides the popup";
  EXPECT_FALSE(CellShown(CellOf(pPage, "W_A"), UI_Equipment_WeaponGridItem::kEquipMark));
  EXPECT_TRUE(CellShown(CellOf(pPage, "W_B"), UI_Equipment_WeaponGridItem::kEquipMark));
  pWeaponA->COUNT(20);
  Items()->IncreaseItem("DARK_STONE", 5);
  // Redraws the cell of this one weapon and the stone counts at the top. At level 1 the next level
  // costs 20 copies, so 20 read "20 / 20".
  pPage->RefreshGridItem(pWeaponA);
  EXPECT_EQ(CellText(CellOf(pPage, "W_A"), UI_Equipment_WeaponGridItem::kCountLabel), "20 / 20");
  EXPECT_EQ(Text("Pages/Page_Weapon/Label_DarkStone"), "125");

  // Raul has no weapon table, so the old cells must go and none may follow. The stones belong to
  // the player, so they stay as they are.
  Cell(3)->OnValueChange(true);
  EXPECT_TRUE(pPage->CELLS().empty()) << "a hero without a weapon table";
  EXPECT_EQ(Text("Pages/Page_Weapon/Label_DarkStone"), "125");
}

TEST_F(GrowthScreensTest, ASetRowAveragesTheBestWornLevelsAndHidesAStepNotReached) {
  GameObject* pRoot = GameObject::Create("SetRows");
  auto* pRow = UI_Equipment_SetStat::Build(*pRoot, "Row")->GetComponent<UI_Equipment_SetStat>();
  const auto Label = [&](const char* szName) { return ui::FindWidget<ui::Label>(*pRow->GetGameObject(), szName); };
  struct stCase {
    const char* szLabel;
    int32_t nSetIndex;
    eStatType eStat;
    int32_t nCount;
    std::vector<int32_t> listLevel;
    std::string strValue;
    float fAlpha;
  };
  // The row takes the highest levels up to the step's size, averages them and multiplies by seed
  // and correction. Of 5, 10 and 8 the best two average 9, and 1.5 x 9 x 2 = 27. Levels 3 and 4
  // average 3, as the mean is a whole number, which gives 9 and not 10.5. With three pieces the
  // step of four is not reached, so the value is hidden and the row half transparent.
  const std::vector<stCase> listCase = {
      {"best two of three", 2, eStatType::CRITICAL_RATE_PER, 3, {5, 10, 8}, "27%", 1.0f},
      {"four not reached", 4, eStatType::CRITICAL_RATE_PER, 3, {5, 10, 8}, "???", 0.5f},
      {"integer mean", 2, eStatType::HP, 2, {3, 4}, "9", 1.0f},
      {"levels below one", 2, eStatType::HP, 2, {0, 0}, "0", 1.0f},
  };
  for (const stCase& test : listCase) {
    SCOPED_TRACE(test.szLabel);
    stSetItemStat stat;
    stat.SET_INDEX = test.nSetIndex;
    stat.STAT_TYPE = test.eStat;
    stat.SEED = 1.5;
    stat.CORRECTION = 2;
    stSetItemInfo info;
    info.SET_ITEM_COUNT = test.nCount;
    info.LIST_WEAPON_LEVEL = test.listLevel;
    pRow->Refresh(stat, info);
    EXPECT_EQ(Label(UI_Equipment_SetStat::kValueLabel)->Text(), test.strValue);
    EXPECT_FLOAT_EQ(Label(UI_Equipment_SetStat::kValueLabel)->GetColor().a, test.fAlpha);
    EXPECT_FLOAT_EQ(Label(UI_Equipment_SetStat::kNameLabel)->GetColor().a, test.fAlpha);
  }
  // The row still holds the last case, a step of two on HP, so the name is built from 2 and
  // "Health".
  EXPECT_EQ(Label(UI_Equipment_SetStat::kNameLabel)->Text(), "2 set: Health");
  engine::Destroy(pRoot);
}

TEST_F(WeaponTabTest, ThePopupOffersTheAffordableStepAndEquipsOnlyOutsideThePresetItIsWornIn) {
  constexpr const char* kPopup = "Pages/Page_Weapon/WeaponPopup/";
  Items()->IncreaseItem("DARK_STONE", 300);
  CharacterInstanceData* pRachel = Grown("RACHEL", 1, 0);
  // W_LONG is not in Rachel's weapon table and has no cell on the page. The popup is opened
  // straight with its record, which is enough, because it works from the item.
  ItemInstanceData* pWeapon = Weapon("W_LONG", 300, 1, 0);
  Wear(pWeapon, pRachel, eItemStorageType::EQUIP_1);
  UI_Equipment_Main* pMain = OpenOn(2);
  ASSERT_TRUE(pMain);
  UI_Equipment_Page_Weapon* pPage = WeaponPage(pMain);
  ASSERT_TRUE(pPage);
  // With this option the popup offers as many levels at once as the player can pay for.
  OptionManager::Instance()->MULTIPLE_ENHANCE(true);
  pPage->OpenWeaponPopup(pMain->CHAR_INSTANCE_DATA(), pWeapon);
  const std::string strPopup(kPopup);
  EXPECT_FALSE(Interactable(strPopup + "Btn_Equip")) << "already worn in this preset";
  EXPECT_TRUE(Interactable(strPopup + "Btn_LevelUp"));
  // 20 + 40 + 80 + 160 copies buy four levels; a fifth would need 620.
  EXPECT_EQ(Text(strPopup + "Btn_LevelUp/Label"), "+4 Reinforce");
  // Four levels at 20 stones each: the price shown is that of the whole step and not of one level.
  EXPECT_EQ(Text(strPopup + "Label_RequireCount"), "80");
  ASSERT_TRUE(Click(strPopup + "Btn_LevelUp"));
  ASSERT_EQ(Sent(Msg::WEAPON_LEVELUP).size(), 1u);
  // The request names 10 levels although 4 are shown. It is the upper limit of the step, and the
  // button's text is a preview.
  EXPECT_EQ(Sent(Msg::WEAPON_LEVELUP)[0]->Get("INT_DATA_1")->Get("INT")->AsInt(), 10) << "the server cuts the step";

  // Leaves 10 stones where one level needs 20. There are still copies enough, so it is the stones
  // that block the step and turn the price red.
  Items()->DecreaseItemCount("DARK_STONE", 290);
  OptionManager::Instance()->MULTIPLE_ENHANCE(false);
  Panel<UI_Equipment_WeaponPopup>("Pages/Page_Weapon/WeaponPopup")->Refresh();
  EXPECT_EQ(Text(strPopup + "Btn_LevelUp/Label"), "Reinforce");
  EXPECT_EQ(Text(strPopup + "Label_RequireCount"), "20");
  EXPECT_EQ(Find(strPopup + "Label_RequireCount")->GetComponent<ui::Label>()->GetColor().g, 0.0f) << "red";
  EXPECT_FALSE(Interactable(strPopup + "Btn_LevelUp"));

  // Level 100 is the MAX of UC_WLONG, so no cost row is left to read.
  pWeapon->ITEM_LEVEL(100);
  Panel<UI_Equipment_WeaponPopup>("Pages/Page_Weapon/WeaponPopup")->Refresh();
  EXPECT_EQ(Text(strPopup + "Label_RequireCount"), "MAX");
  EXPECT_FALSE(Interactable(strPopup + "Btn_LevelUp"));
  ASSERT_TRUE(Click(strPopup + "Btn_Close"));
  EXPECT_FALSE(Shown("Pages/Page_Weapon/WeaponPopup"));

  // The index 1 is EQUIP_2. The weapon is worn only in EQUIP_1, so in this preset it can be put
  // on.
  pMain->OnValueChangedPreset(1);
  pPage->OpenWeaponPopup(pMain->CHAR_INSTANCE_DATA(), pWeapon);
  ASSERT_TRUE(Interactable(strPopup + "Btn_Equip")) << "another preset";
  ASSERT_TRUE(Click(strPopup + "Btn_Equip"));
  ASSERT_EQ(Sent(Msg::WEAPON_EQUIP).size(), 1u);
  EXPECT_EQ(Sent(Msg::WEAPON_EQUIP)[0]->Get("INT_DATA_1")->Get("INT")->AsInt(),
            static_cast<int>(eItemStorageType::EQUIP_2));
  // The result is not 0, so the weapon was refused, and the popup closes all the same.
  Reply(Msg::WEAPON_EQUIP, 1);
  EXPECT_FALSE(Shown("Pages/Page_Weapon/WeaponPopup")) << "any answer closes the popup";
}

// The weapon W_A: normal cap 5, super cap 8; one level from 5 costs 320 copies and 20 stones; its
// stat is 1 + level + 100 x super level; rank 2's super upgrade costs 25 super stones.
TEST_F(WeaponTabTest, TheUpgradePopupPreviewsTheSuperStepFirstAndItsPagesFollowTheCaps) {
  // Own sets exact counts, so the three kinds of stone can be moved across their prices one at a
  // time later on.
  Own("DARK_STONE", 100);
  Own("ENHANCE_DARK_STONE", 100);
  Own("SUPER_STONE", 30);
  CharacterInstanceData* pRachel = Grown("RACHEL", 1, 0);
  ItemInstanceData* pWeapon = Weapon("W_A", 400, 5, 0);
  Wear(pWeapon, pRachel, eItemStorageType::EQUIP_1);
  UI_Equipment_Main* pMain = OpenOn(2);
  ASSERT_TRUE(pMain);
  UI_Equipment_Page_Weapon* pPage = WeaponPage(pMain);
  ASSERT_TRUE(pPage);
  pPage->OpenWeaponPopup(pMain->CHAR_INSTANCE_DATA(), pWeapon);
  ASSERT_TRUE(Click("Pages/Page_Weapon/WeaponPopup/Btn_Super"));
  stUIStatus status;
  ASSERT_TRUE(m_pUI->GetLoadUI(eUIType::Pf_Ui_Equipment_Upgrade_Popup, status));
  // The path helpers look below m_hScreen, so it is pointed at the upgrade popup from here on. The
  // weapon page behind it is reached through pPage, which was taken before.
  m_hScreen = status.UI_OBJECT.Get();
  auto* pUpgrade = m_hScreen->GetComponent<UI_Equipment_WeaponEnhance_Main>();
  ASSERT_TRUE(pUpgrade);
  EXPECT_EQ(pUpgrade->ITEM_INSTANCE_DATA(), pWeapon);
  EXPECT_EQ(pUpgrade->PARENT_HANDLER(), pPage);
  EXPECT_EQ(pUpgrade->TAB_INDEX(), 1);
  // The popup shows the weapon in a cell of its own, built from the template for rank 2 and named
  // after it.
  GameObject* pCell = Find(std::string("CellPosition/") + UI_Equipment_WeaponGridItem::TemplateName(2));
  ASSERT_TRUE(pCell);
  EXPECT_TRUE(ui::FindInChildren(*pCell, UI_Equipment_WeaponGridItem::kEquipMark)->ActiveSelf());

  const auto Stat = [&](const char* szColumn) { return Text(std::string("EquipStats/Row_1/") + szColumn); };
  // The price label is red when its green part is 0, and each page has its own.
  const auto Red = [&](const char* szPage) {
    return Find(std::string(szPage) + "/Label_RequireCount")->GetComponent<ui::Label>()->GetColor().g == 0.0f;
  };
  // The super page before the upgrade: normal cap to super cap for the rank's price.
  EXPECT_TRUE(Shown("Page_Super"));
  EXPECT_FALSE(Shown("Page_Enhance"));
  // The super page previews the cap and not a level gained: 5 is the end of the normal row and 8
  // that of the super row.
  EXPECT_EQ(Text("Page_Super/Label_PrevLevel"), "5");
  EXPECT_EQ(Text("Page_Super/Label_NextLevel"), "8");
  EXPECT_EQ(Text("Page_Super/Label_RequireCount"), "25");
  EXPECT_EQ(Text("Page_Super/Label_SuperStone"), "30");
  EXPECT_FALSE(Red("Page_Super"));
  EXPECT_TRUE(Interactable("Page_Super/Btn_Upgrade"));
  // 1 + 5 is 6 now; a super level adds 100 and leaves the item level alone, hence 106.
  EXPECT_EQ(Stat("Label_Current"), "6");
  EXPECT_EQ(Stat("Label_Next"), "106") << "one more super level at the same item level";
  // Five stones short of the 25 needed. The popup does not follow the item count by itself, so it
  // is refreshed by hand.
  Own("SUPER_STONE", 20);
  pUpgrade->Refresh();
  EXPECT_TRUE(Red("Page_Super"));
  EXPECT_FALSE(Interactable("Page_Super/Btn_Upgrade"));

  // The enhance page at the normal cap without a super level.
  pUpgrade->OnClickTab(0);
  EXPECT_TRUE(Shown("Page_Enhance"));
  EXPECT_FALSE(Shown("Page_Super"));
  EXPECT_EQ(Text("Page_Enhance/Label_PrevLevel"), "5");
  EXPECT_EQ(Text("Page_Enhance/Label_NextLevel"), "MAX");
  EXPECT_FALSE(Shown("Page_Enhance/Label_RequireCount"));
  EXPECT_FALSE(Interactable("Page_Enhance/Btn_LevelUp"));
  EXPECT_EQ(Stat("Label_Next"), "MAX");

  // Effects come from a pool and are switched off after use, so only the active ones are counted.
  const auto Effects = [&] {
    int nCount = 0;
    for (const engine::Transform* pChild : Find("EffectPosition")->GetTransform()->Children()) {
      if (pChild->GetGameObject()->ActiveSelf()) ++nCount;
    }
    return nCount;
  };
  Own("SUPER_STONE", 30);
  pUpgrade->OnClickTab(1);
  ASSERT_TRUE(Click("Page_Super/Btn_Upgrade"));
  ASSERT_EQ(Sent(Msg::WEAPON_SUPER_UPGRADE).size(), 1u);
  EXPECT_EQ(Sent(Msg::WEAPON_SUPER_UPGRADE)[0]->Get("LONG_DATA_1")->Get("LONG")->AsLong(), pWeapon->UNIQUE_ID());
  // The record gets its super level before the answer arrives, because the redraw reads it from
  // there.
  pWeapon->SUPER_LEVEL(1);
  Reply(Msg::WEAPON_SUPER_UPGRADE, 0);
  EXPECT_EQ(Effects(), 1);
  // The page now starts from the super cap and there is no second super level, so the price
  // disappears and the button is off.
  EXPECT_EQ(Text("Page_Super/Label_PrevLevel"), "8");
  EXPECT_EQ(Text("Page_Super/Label_NextLevel"), "MAX");
  EXPECT_FALSE(Shown("Page_Super/Label_RequireCount"));
  EXPECT_FALSE(Interactable("Page_Super/Btn_Upgrade"));
  EXPECT_EQ(Stat("Label_Next"), "MAX") << "no second super level";
  EXPECT_EQ(CellText(CellOf(pPage, "W_A"), UI_Equipment_WeaponGridItem::kCountLabel), "400 / 320")
      << "the tab's cell measures against the super row";

  // After it the enhance page goes on from the same level on the super row with enhanced stones.
  OptionManager::Instance()->MULTIPLE_ENHANCE(true);
  pUpgrade->OnClickTab(0);
  EXPECT_EQ(Text("Page_Enhance/Label_PrevLevel"), "5");
  EXPECT_EQ(Text("Page_Enhance/Label_NextLevel"), "6");
  EXPECT_EQ(Text("Page_Enhance/Label_RequireCount"), "20");
  EXPECT_EQ(Text("Page_Enhance/Label_EnhanceDarkStone"), "100");
  // 1 + 6 + 100: one item level more, with the super level kept.
  EXPECT_EQ(Stat("Label_Next"), "107");
  EXPECT_TRUE(Interactable("Page_Enhance/Btn_LevelUp"));
  ASSERT_TRUE(Click("Page_Enhance/Btn_LevelUp"));
  ASSERT_EQ(Sent(Msg::WEAPON_LEVELUP).size(), 1u);
  // The option for several levels is on, yet this page asks for a single level, unlike the popup
  // of the weapon page.
  EXPECT_EQ(Sent(Msg::WEAPON_LEVELUP)[0]->Get("INT_DATA_1")->Get("INT")->AsInt(), 1) << "always one level";
  Own("ENHANCE_DARK_STONE", 10);
  Reply(Msg::WEAPON_LEVELUP, static_cast<int>(ePacketResult::NOT_ENOUGH_ITEM));
  // The one effect counted is the one left from the super upgrade, still within its two seconds.
  EXPECT_EQ(Effects(), 1) << "a failure redraws but plays nothing";
  EXPECT_TRUE(Red("Page_Enhance"));
  EXPECT_FALSE(Interactable("Page_Enhance/Btn_LevelUp"));
  // 60 frames are 3 s, well past the time an effect stays.
  Frames(60);
  EXPECT_EQ(Effects(), 0) << "the effect goes back to the pool after two seconds";

  ASSERT_TRUE(Click(UI_Equipment_WeaponEnhance_Main::kExitButton));
  // Closing may either drop the popup from the loaded screens or keep it switched off; both count
  // as closed.
  EXPECT_FALSE(m_pUI->GetLoadUI(eUIType::Pf_Ui_Equipment_Upgrade_Popup, status) && status.UI_OBJECT &&
               status.UI_OBJECT->ActiveInHierarchy());
}

TEST(WeaponPopupSymbolTest, EachWeaponTypeShowsItsHerosSymbolAndOtherTypesNone) {
  // Most of the pairs are the weapon type less 2199, as 2204 gives 5 and 2213 gives 14. The
  // exceptions are 2202 and 2203, whose heroes are swapped, so a plain subtraction would show the
  // wrong symbol. The values just outside the range, 2199 and 2221, belong to no hero.
  const std::vector<std::pair<int, eCharacterType>> listCase = {
      {2200, eCharacterType::DARK_MAGE},
      {2201, eCharacterType::RACHEL},
      {2202, static_cast<eCharacterType>(4)},
      {2203, static_cast<eCharacterType>(3)},
      {2204, static_cast<eCharacterType>(5)},
      {2212, static_cast<eCharacterType>(13)},
      {2213, static_cast<eCharacterType>(14)},
      {2220, static_cast<eCharacterType>(21)},
      {2221, eCharacterType::NONE},
      {2199, eCharacterType::NONE},
  };
  for (const auto& [nType, eHero] : listCase) {
    EXPECT_EQ(UI_Equipment_WeaponPopup::HeroTypeOf(static_cast<eItemType>(nType)), eHero) << nType;
  }
}

// ---- the detail view ----

TEST_F(GrowthScreensTest, TheDetailViewTitlesTheHeroAndRefreshesOnlyTheTabThatBecomesVisible) {
  AddHero("MAGE");
  AddHero("RACHEL");
  ObserverManager::Instance();
  CampaignTeam(1);
  ASSERT_TRUE(Open(eUIType::Pf_Ui_Equipment));
  auto* pMain = m_hScreen->GetComponent<UI_Equipment_Main>();
  UI_Equipment_CharGridItem* pRachel = nullptr;
  UI_Equipment_CharGridItem* pRaul = nullptr;
  for (const auto& hCell : pMain->m_arrCharGridItem) {
    if (hCell->CHARACTER_TYPE() == eCharacterType::RACHEL) pRachel = hCell.Get();
    if (hCell->CHARACTER_TYPE() == eCharacterType::RAUL) pRaul = hCell.Get();
  }
  ASSERT_TRUE(pRachel && pRachel->CLONE_GAME_CHARACTER());
  ASSERT_TRUE(pRaul && pRaul->CHAR_INSTANCE_DATA());
  // The copy is selected and not the player's record, as the copy is the one with a live character
  // to read values from.
  pMain->Select(pRachel->CLONE_CHAR_INSTANCE_DATA());
  EXPECT_FALSE(Shown(UI_Equipment_Main::kDetailView));
  ASSERT_TRUE(Click(UI_Equipment_Main::kDetailButton));
  ASSERT_TRUE(Shown(UI_Equipment_Main::kDetailView));
  const StringTableManager* pStrings = StringTableManager::Instance();
  const std::string strEffect = pStrings->GetString(eVornaString::STRING_ITEM_AND_SKILL_EFFECT);
  EXPECT_EQ(Text("DetailView/Label_Title"),
            pStrings->GetString(pRachel->CHAR_INSTANCE_DATA()->TEMPLATE_DATA()->NAME()) + " " + strEffect);
  // Read from the same live copy that the view shows, so the check follows the real factors and
  // tests how they are written.
  const double dAttack =
      pRachel->CLONE_GAME_CHARACTER()->CHARACTER_FACTOR().GetItemAndSkillFactorData(eStatType::ATTACK_PER);
  EXPECT_EQ(Text("DetailView/Page_0/Row_Attack/Label_Value"), AccountStatText(eStatType::ATTACK_PER, dAttack));
  EXPECT_TRUE(Shown("DetailView/Btn_Tab_0/On"));
  EXPECT_FALSE(Shown("DetailView/Page_1"));

  // Writes a text no redraw would produce. If it is still there later, the row was not redrawn; if
  // it is gone, it was.
  const auto Mark = [&](const char* szPath) {
    if (ui::Label* pLabel = ui::FindWidget<ui::Label>(*m_hScreen.Get(), szPath)) pLabel->SetText("marked");
  };
  Mark("DetailView/Page_0/Row_Attack/Label_Value");
  Mark("DetailView/Page_1/Row_Combat/Label_Value");
  ASSERT_TRUE(Click("DetailView/Btn_Tab_1"));
  EXPECT_TRUE(Shown("DetailView/Page_1"));
  EXPECT_FALSE(Shown("DetailView/Page_0"));
  EXPECT_NE(Text("DetailView/Page_1/Row_Combat/Label_Value"), "marked");
  // The first page is hidden now, and its mark is still there, so changing the tab redrew the new
  // page alone.
  EXPECT_EQ(Text("DetailView/Page_0/Row_Attack/Label_Value"), "marked");
  EXPECT_TRUE(Shown("DetailView/Btn_Tab_1/On"));
  EXPECT_TRUE(Shown("DetailView/Btn_Tab_0/Off"));

  // A hero without a live character: the title and the tab marks, no row.
  Mark("DetailView/Page_1/Row_Combat/Label_Value");
  pMain->Select(pRaul->CHAR_INSTANCE_DATA());
  // Opens the view again for Raul, who has no live character. The title comes from his template,
  // but the rows have no values to show, so the mark stays.
  pMain->OnClickDetailView();
  EXPECT_EQ(Text("DetailView/Label_Title"),
            pStrings->GetString(pRaul->CHAR_INSTANCE_DATA()->TEMPLATE_DATA()->NAME()) + " " + strEffect);
  EXPECT_EQ(Text("DetailView/Page_1/Row_Combat/Label_Value"), "marked");

  ASSERT_TRUE(Click("DetailView/Btn_Exit"));
  EXPECT_FALSE(Shown(UI_Equipment_Main::kDetailView));
}

// ---- the view of a hero not owned yet ----

TEST_F(GrowthScreensTest, TheNotOwnedViewPricesTheOfferAgainstTheCountOwnedAndBuysWithCharacterGet) {
  AddHero("MAGE");
  AddHero("RACHEL");
  ObserverManager::Instance();
  ContentsConditionManager::Instance();
  CampaignTeam(1);
  // Exactly Raul's price, so that taking one away later crosses the boundary.
  Items()->IncreaseItem("CASH", 3000);
  ASSERT_TRUE(Open(eUIType::Pf_Ui_Equipment));
  auto* pMain = m_hScreen->GetComponent<UI_Equipment_Main>();
  const auto Placeholder = [&](eCharacterType eType) -> CharacterInstanceData* {
    for (const auto& hCell : pMain->m_arrCharGridItem) {
      if (hCell->CHARACTER_TYPE() == eType) return hCell->CHAR_INSTANCE_DATA();
    }
    return nullptr;
  };
  // Only Raul has a cell here: the others are handed to the view as the screen hands a placeholder.
  auto* pView = m_hScreen->GetComponentInChildren<UI_Equipment_NotHaveCharacter>(true);
  ASSERT_TRUE(pView);
  // The view keeps a plain pointer to the record it shows, so each record made here is held until
  // the end of the test.
  std::vector<std::unique_ptr<CharacterInstanceData>> listShown;
  const auto ShowHero = [&](const char* szKey) {
    listShown.push_back(CharacterInstanceManager::CreateInstanceData(CharacterManager::Instance()->GetTemplate(szKey)));
    pView->CHAR_INSTANCE_DATA(listShown.back().get());
    pView->Refresh();
  };
  const std::string kView = "NotHave/NotHaveCharacter/";
  const auto Button = [&] {
    return Find(kView + UI_Equipment_NotHaveCharacter::kPurchaseButton)->GetComponent<ui::Button>();
  };
  const auto PriceColor = [&] {
    return Find(kView + UI_Equipment_NotHaveCharacter::kPriceLabel)->GetComponent<ui::Label>()->GetColor();
  };

  // A premium price equal to the count owned: a plain number, and the button works.
  pMain->Select(Placeholder(eCharacterType::RAUL));
  EXPECT_EQ(Text(kView + "Label_Name"), "NAME_RAUL");
  EXPECT_EQ(Text(kView + "Label_HowToGet"), "Level Rachel to 10");
  EXPECT_TRUE(Shown(kView + UI_Equipment_NotHaveCharacter::kPackageObject));
  EXPECT_TRUE(Shown(kView + UI_Equipment_NotHaveCharacter::kPurchaseObject));
  EXPECT_EQ(Text(kView + UI_Equipment_NotHaveCharacter::kPriceLabel), "3000");
  EXPECT_TRUE(Button()->Interactable());
  EXPECT_EQ(PriceColor().g, 1.f);
  // 2999 against 3000: one short is enough to lock the button and turn the price red.
  Items()->DecreaseItemCount("CASH", 1);
  pMain->Select(Placeholder(eCharacterType::RAUL));
  EXPECT_FALSE(Button()->Interactable());
  EXPECT_EQ(PriceColor().g, 0.f) << "red";

  // Another item in the compact format; no package.
  Items()->IncreaseItem("GEM", 30000);
  ShowHero("HARACE");
  EXPECT_EQ(Text(kView + UI_Equipment_NotHaveCharacter::kPriceLabel), VornaGlobal::ConvertVornaNumber(25000, 0));
  EXPECT_FALSE(Shown(kView + UI_Equipment_NotHaveCharacter::kPackageObject));
  EXPECT_TRUE(Button()->Interactable());

  // No offer at all: only who the hero is.
  ShowHero("EMILY");
  EXPECT_FALSE(Shown(kView + UI_Equipment_NotHaveCharacter::kPackageObject));
  EXPECT_FALSE(Shown(kView + UI_Equipment_NotHaveCharacter::kPurchaseObject));
  EXPECT_EQ(Text(kView + "Info/Label_NickName"), "NICK_EMILY");

  // Buying asks first, then sends the hero's key; only a success queues the reveal.
  ShowHero("HARACE");
  ASSERT_TRUE(Click(kView + UI_Equipment_NotHaveCharacter::kPurchaseButton));
  EXPECT_TRUE(Sent(Msg::CHARACTER_GET).empty()) << "asked first";
  // The box may come without a cancel action, so it is looked at before it is called.
  if (const auto& fnCancel = m_pUI->MESSAGE_BOX_DATA().back().ON_CANCEL) fnCancel();
  EXPECT_TRUE(Sent(Msg::CHARACTER_GET).empty()) << "cancel sends nothing";
  // Each answer rebuilds the screen's cells, which hand the view the first placeholder again.
  const auto Buy = [&] {
    ShowHero("HARACE");
    pView->OnClickPurchaseBuy();
    ASSERT_FALSE(m_pUI->MESSAGE_BOX_DATA().empty());
    // A copy and not a reference, since submitting may change the list of boxes while the action
    // is still running.
    const auto box = m_pUI->MESSAGE_BOX_DATA().back();
    EXPECT_EQ(box.DESC, "Recruit NAME_HARACE for 25000 gems?");
    EXPECT_EQ(box.MESSAGE_BOX_TYPE, eMessageBoxType::OK_CANCEL);
    box.ON_SUBMIT();
  };
  // Taken before the first attempt, so each failure can be shown to add nothing to the queue of
  // screens.
  const size_t nQueued = m_pUI->ADD_MAKE_UI_DATA().size();
  for (const ePacketResult eFail : {ePacketResult::UNKNOWN_CHARACTER, ePacketResult::ALREADY_CHARACTER,
                                    ePacketResult::NOT_ENOUGH_ITEM, ePacketResult::CONDITION_FAILED}) {
    Buy();
    Reply(Msg::CHARACTER_GET, static_cast<int>(eFail));
    EXPECT_EQ(m_pUI->ADD_MAKE_UI_DATA().size(), nQueued) << static_cast<int>(eFail);
  }
  ASSERT_EQ(Sent(Msg::CHARACTER_GET).size(), 4u);
  EXPECT_EQ(Sent(Msg::CHARACTER_GET)[0]->Get("STRING_DATA_1")->Get("STRING")->AsString(), "HARACE");
  Buy();
  // A success answer names the hero. The reveal is queued with that key and not opened at once.
  m_pNet->OnReceived(Msg::CHARACTER_GET,
                     json::Parse(R"({"PACKET_RESULT":{"RESULT":0},"SERVER_STRING_DATA_1":"HARACE"})").m_Node);
  ASSERT_EQ(m_pUI->ADD_MAKE_UI_DATA().size(), nQueued + 1);
  const auto& queued = m_pUI->ADD_MAKE_UI_DATA().back();
  EXPECT_EQ(queued.UI_TYPE, eUIType::Pf_Ui_Character_Get);
  ASSERT_EQ(queued.ARR_DATA.size(), 2u);
  // The cast needs the exact type that was stored and throws otherwise, so this also checks that
  // the key was queued as a std::string and not as a pointer to characters.
  EXPECT_EQ(std::any_cast<std::string>(queued.ARR_DATA[0]), "HARACE");
  EXPECT_FALSE(std::any_cast<bool>(queued.ARR_DATA[1]));
}

// The event shop's stand-in: keeps the package it was asked to show.
class NotOwnedViewFakeShop final : public UI_Package_Shop_Main {
 public:
  // The shop is built by the factory registered below, so the test has no pointer to it. The key
  // goes into a static instead, which has to be cleared before use.
  void SelectPackage(const std::string& strPackageKey) override { s_strSelected = strPackageKey; }
  static inline std::string s_strSelected;
};

TEST_F(GrowthScreensTest, ThePackageButtonOpensTheEventShopOnTheHerosPackage) {
  // The registry outlives the test: what it held under the shop's name is put back at the end.
  const std::string strShop(ToString(eUIType::Pf_Ui_Event_Shop));
  bool bHeldActive = true;
  const engine::Prefab::Factory* pHeld = assets::AssetRegistry::FindTemplate(strShop, &bHeldActive);
  // The factory is copied, because registering another one under the same name would leave the
  // pointer without what it pointed at.
  const std::optional<engine::Prefab::Factory> oHeld = pHeld ? std::optional(*pHeld) : std::nullopt;
  assets::AssetRegistry::RegisterTemplate(strShop, [](GameObject& root) {
    root.AddComponent<ui::RectTransform>();
    root.AddComponent<NotOwnedViewFakeShop>();
  });
  NotOwnedViewFakeShop::s_strSelected.clear();
  AddHero("MAGE");
  ObserverManager::Instance();
  ContentsConditionManager::Instance();
  ASSERT_TRUE(Open(eUIType::Pf_Ui_Equipment));
  auto* pView = m_hScreen->GetComponentInChildren<UI_Equipment_NotHaveCharacter>(true);
  ASSERT_TRUE(pView);
  const auto pHarace =
      CharacterInstanceManager::CreateInstanceData(CharacterManager::Instance()->GetTemplate("HARACE"));
  // Harace has an offer, but his package key is empty, so the button has no shop page to open.
  pView->CHAR_INSTANCE_DATA(pHarace.get());
  pView->OnClickBuy();
  Frames(3);
  EXPECT_EQ(NotOwnedViewFakeShop::s_strSelected, "") << "no package, no shop";
  const auto pRaul = CharacterInstanceManager::CreateInstanceData(CharacterManager::Instance()->GetTemplate("RAUL"));
  pView->CHAR_INSTANCE_DATA(pRaul.get());
  pView->OnClickBuy();
  Frames(3);
  EXPECT_EQ(NotOwnedViewFakeShop::s_strSelected, "PKG_RAUL");
  m_pUI->AllCloseStackPopupUI();
  if (oHeld) {
    assets::AssetRegistry::RegisterTemplate(strShop, *oHeld, bHeldActive);
  } else {
    assets::AssetRegistry::UnregisterTemplate(strShop);
  }
}

// ---- costume tab ----

class CostumeTabTest : public WeaponTabTest {
 protected:
  using Cell = UI_Equipment_CostumeGridItem;
  // Rachel owning CO_WORN (worn) and CO_OWNED, the screen open on her costume tab.
  UI_Equipment_Page_Costume* OpenCostumes() {
    // Hero, items and the worn costume are set before the screen opens, as the page draws its
    // cells from the records when its tab is chosen.
    CharacterInstanceData* pRachel = Grown("RACHEL", 1, 0);
    Items()->IncreaseItem("CO_WORN", 1);
    Items()->IncreaseItem("CO_OWNED", 1);
    ItemInstanceData* pWorn = Items()->GetItem(std::string_view("CO_WORN"));
    // Costumes use a slot of their own, so wearing one does not depend on the chosen weapon
    // preset.
    Wear(pWorn, pRachel, eItemStorageType::COSTUME);
    UI_Equipment_Main* pMain = OpenOn(2);
    if (!pMain) return nullptr;
    pMain->OnClickRightTabButton(4);
    return Panel<UI_Equipment_Page_Costume>("Pages/Page_Costume");
  }
  // Hides the weapon page's helper of the same name, so inside the costume tests CellOf and Keys
  // mean costume cells.
  static Cell* CellOf(const UI_Equipment_Page_Costume* pPage, const char* szKey) {
    for (const auto& hCell : pPage->CELLS()) {
      if (hCell->COSTUME_TEMPLATE()->KEY() == szKey) return hCell.Get();
    }
    return nullptr;
  }
  static std::vector<std::string> Keys(const UI_Equipment_Page_Costume* pPage) {
    std::vector<std::string> listKey;
    for (const auto& hCell : pPage->CELLS()) listKey.push_back(hCell->COSTUME_TEMPLATE()->KEY());
    return listKey;
  }
  static bool Showing(const engine::Handle<ui::Button>& hButton) {
    return hButton && hButton->GetGameObject()->ActiveSelf();
  }
  static bool Showing(const engine::Handle<GameObject>& hObject) { return hObject && hObject->ActiveSelf(); }
  // Which of lock, obtain, purchase and equip show, as "LOPE" with "-" for a hidden one.
  static std::string Buttons(const Cell* pCell) {
    // One text for all four buttons lets a case state which are shown and, with it, that the
    // others are not.
    return std::string(Showing(pCell->m_LockButton) ? "L" : "-") + (Showing(pCell->m_ObtainButton) ? "O" : "-") +
           (Showing(pCell->m_PurchaseButton) ? "P" : "-") + (Showing(pCell->m_EquipButton) ? "E" : "-");
  }
};

TEST_F(CostumeTabTest, TheCellsShowTheWornTheObtainedAndWhatALockedCostumeOffers) {
  UI_Equipment_Page_Costume* pPage = OpenCostumes();
  ASSERT_TRUE(pPage);
  EXPECT_EQ(Keys(pPage), (std::vector<std::string>{"CO_WORN", "CO_OWNED", "CO_LOCKED", "CO_OVER", "CO_PRICED"}))
      << "a costume without its item has no cell";
  Cell* pWorn = CellOf(pPage, "CO_WORN");
  Cell* pOwned = CellOf(pPage, "CO_OWNED");
  // One row each, from the top: nothing else arranges the grid.
  const auto RowTop = [](const Cell* pCell) {
    return pCell->GetGameObject()->GetComponent<ui::RectTransform>()->AnchoredPosition().y;
  };
  EXPECT_EQ(RowTop(pWorn), 0);
  // The second row has to start more than 180 below the first, so that the cells do not overlap.
  // Positions go down with negative y.
  EXPECT_LT(RowTop(pOwned), RowTop(pWorn) - 180);
  EXPECT_EQ(pWorn->STATUS(), eCostumeSkinStatus::EQUIP);
  EXPECT_EQ(pOwned->STATUS(), eCostumeSkinStatus::OBTAIN);
  EXPECT_TRUE(Showing(pWorn->m_EquipObject));
  EXPECT_FALSE(Showing(pWorn->m_ObtainObject));
  // The button of the worn costume is visible but cannot be pressed, as there is nothing left to
  // change.
  EXPECT_FALSE(pWorn->m_EquipButton->Interactable());
  EXPECT_TRUE(Showing(pOwned->m_ObtainObject));
  EXPECT_FALSE(Showing(pOwned->m_EquipObject));
  EXPECT_TRUE(pOwned->m_EquipButton->Interactable());
  const std::vector<std::pair<const char*, const char*>> listCase = {
      {"CO_WORN", "---E"},
      {"CO_OWNED", "---E"},
      {"CO_LOCKED", "L---"},   // unmet and without a price: only the lock
      {"CO_OVER", "L---"},     // limited, outside its window: no purchase
      {"CO_PRICED", "--P-"}};  // unmet with a price: the purchase
  for (const auto& [szKey, szButtons] : listCase) {
    EXPECT_EQ(Buttons(CellOf(pPage, szKey)), szButtons) << szKey;
    // The lock covers each costume that is not owned, whatever its buttons offer, so it is
    // expected for all but the first two keys.
    EXPECT_EQ(Showing(CellOf(pPage, szKey)->m_LockObject),
              std::string(szKey).rfind("CO_WORN", 0) != 0 && std::string(szKey) != "CO_OWNED")
        << szKey;
  }
  // Name, the description once owned or the condition before, and the stat bonus.
  EXPECT_EQ(pWorn->m_NameLabel->Text(), "Scarlet");
  EXPECT_EQ(pWorn->m_DescLabel->Text(), "Worn by the bold");
  EXPECT_EQ(CellOf(pPage, "CO_LOCKED")->m_DescLabel->Text(), "Hold a feed");
  EXPECT_TRUE(Showing(pWorn->m_StatObject));
  // The percentage has one decimal and a sign, the plain value none, and the stat with value 0 is
  // left out. ATTACK_PER has no text in the string table and so appears as its key.
  EXPECT_EQ(pWorn->m_StatLabel->Text(), "ATTACK_PER +3.0%, Health -20");
  EXPECT_FALSE(Showing(pOwned->m_StatObject)) << "an item without sheets";
  // The icons: the lock backdrop while not owned, the badge's marker, a plain badge's rank line.
  const UI_Equipment_Costume_IconGridItem* pWornIcon = pWorn->m_IconGridItem.Get();
  ASSERT_TRUE(pWornIcon);
  EXPECT_FALSE(Showing(pWornIcon->m_LockObject));
  EXPECT_FALSE(Showing(pWornIcon->m_SpecialMark));
  EXPECT_FALSE(Showing(pWornIcon->m_LimitedMark));
  EXPECT_EQ(pWornIcon->m_IconLine->GetColor(), VornaGlobal::GetRankColor(3));
  // The three badge values tell the markers apart: CO_WORN has 0 and no marker, CO_OWNED has 1 and
  // the special one, CO_LOCKED has 2 and the limited one.
  EXPECT_TRUE(Showing(pOwned->m_IconGridItem->m_SpecialMark));
  const UI_Equipment_Costume_IconGridItem* pLockedIcon = CellOf(pPage, "CO_LOCKED")->m_IconGridItem.Get();
  EXPECT_TRUE(Showing(pLockedIcon->m_LockObject));
  EXPECT_TRUE(Showing(pLockedIcon->m_LimitedMark));
  EXPECT_FALSE(Showing(pLockedIcon->m_SpecialMark));
  // The icon is an object of its own placed into the cell. Drawing the cell again must reuse it,
  // or the icons would pile up.
  pWorn->Refresh();
  EXPECT_EQ(pWorn->m_IconPosition->ChildCount(), 1) << "a redraw keeps the one icon";
}

TEST_F(CostumeTabTest, AMetConditionObtainsAtOnceWithoutAPopupAndASuccessRedrawsTheCells) {
  UI_Equipment_Page_Costume* pPage = OpenCostumes();
  ASSERT_TRUE(pPage);
  // One FEED meets MC_FEED. The page is told to draw again, since it does not notice a change in
  // the items by itself.
  Own("FEED", 1);
  pPage->RefreshGridItem();
  Cell* pLocked = CellOf(pPage, "CO_LOCKED");
  EXPECT_EQ(Buttons(pLocked), "-O--");
  // The number of popups before the press, so the check also holds if the screen itself counts as
  // one.
  const int nPopups = m_pUI->GetStackPopupCount();
  ASSERT_TRUE(ui::EventSystem::Click(*pLocked->m_ObtainButton->GetGameObject()));
  const std::vector<json::NodePtr> listSent = Sent(Msg::COSTUME_BUY);
  ASSERT_EQ(listSent.size(), 1u);
  EXPECT_EQ(listSent[0]->Get("STRING_DATA_1")->Get("STRING")->AsString(), "CO_LOCKED");
  EXPECT_EQ(m_pUI->GetStackPopupCount(), nPopups) << "no popup";
  // The server's part is played first: the costume is in the records when the answer arrives, and
  // the redraw finds it there.
  Items()->IncreaseItem("CO_LOCKED", 1);
  Reply(Msg::COSTUME_BUY, 0);
  // The pointer to the cell is still good after the answer, because the cells are redrawn and not
  // built again.
  EXPECT_EQ(pLocked->STATUS(), eCostumeSkinStatus::OBTAIN);
  EXPECT_EQ(Buttons(pLocked), "---E");
  EXPECT_EQ(Keys(pPage).size(), 5u) << "the cells are redrawn in place";
}

TEST_F(CostumeTabTest, WearingSendsTheCostumeSlotAndOnlyASuccessMovesTheWornMark) {
  UI_Equipment_Page_Costume* pPage = OpenCostumes();
  ASSERT_TRUE(pPage);
  Cell* pOwned = CellOf(pPage, "CO_OWNED");
  ASSERT_TRUE(ui::EventSystem::Click(*pOwned->m_EquipButton->GetGameObject()));
  std::vector<json::NodePtr> listSent = Sent(Msg::WEAPON_EQUIP);
  ASSERT_EQ(listSent.size(), 1u);
  // 1024 is the value of the COSTUME slot. The request is the same one weapons use, and the slot
  // is what tells the two apart.
  EXPECT_EQ(listSent[0]->Get("INT_DATA_1")->Get("INT")->AsInt(), 1024);
  EXPECT_EQ(listSent[0]->Get("LONG_DATA_2")->Get("LONG")->AsLong(), pOwned->ITEM_INSTANCE_DATA()->UNIQUE_ID());
  // The records are untouched at this point, so the cell keeps its state and can be pressed again.
  Reply(Msg::WEAPON_EQUIP, static_cast<int>(ePacketResult::ALREADY_EQUIP_ITEM));
  EXPECT_EQ(pOwned->STATUS(), eCostumeSkinStatus::OBTAIN) << "a refusal changes nothing";
  ASSERT_TRUE(ui::EventSystem::Click(*pOwned->m_EquipButton->GetGameObject()));
  // What the server's answer does to the records: the slot changes hands.
  Items()->EquipWeapon(Grown("RACHEL", 1, 0)->UNIQUE_ID(), eItemStorageType::COSTUME,
                       Items()->GetItem(std::string_view("CO_OWNED")));
  Reply(Msg::WEAPON_EQUIP, 0);
  EXPECT_EQ(pOwned->STATUS(), eCostumeSkinStatus::EQUIP);
  // The slot holds one costume, so the one worn before falls back to merely being owned.
  EXPECT_EQ(CellOf(pPage, "CO_WORN")->STATUS(), eCostumeSkinStatus::OBTAIN);
}

// The event shop's stand-in for the costume popup: keeps the package it was asked to show.
class CostumePopupFakeShop final : public UI_Package_Shop_Main {
 public:
  void SelectPackage(const std::string& strPackageKey) override { s_strSelected = strPackageKey; }
  static inline std::string s_strSelected;
};

TEST_F(CostumeTabTest, ThePopupPricesAgainstWhatIsHeldBuysAndOffersThePackage) {
  UI_Equipment_Page_Costume* pPage = OpenCostumes();
  ASSERT_TRUE(pPage);
  // A third of the price of 300, enough to show the popup with a price that cannot be paid.
  Own("CASH", 100);
  ASSERT_TRUE(ui::EventSystem::Click(*CellOf(pPage, "CO_PRICED")->m_PurchaseButton->GetGameObject()));
  Frames(2);
  stUIStatus status;
  ASSERT_TRUE(m_pUI->GetLoadUI(eUIType::Pf_Ui_Costume_Purchase_Popup, status));
  auto* pPopup = status.UI_OBJECT->GetComponent<UI_CostumeBuy_Popup>();
  ASSERT_TRUE(pPopup);
  // The popup knows the cell that opened it, and takes the costume to sell from there.
  EXPECT_EQ(pPopup->PARENT_HANDLER(), CellOf(pPage, "CO_PRICED"));
  EXPECT_EQ(pPopup->m_TitleLabel->Text(), "Buy Costume");
  EXPECT_EQ(pPopup->m_DescLabel->Text(), "Buy Velvet?");
  EXPECT_EQ(pPopup->m_PriceLabel->Text(), "300");
  EXPECT_EQ(pPopup->m_PriceLabel->GetColor(), VornaGlobal::GetFailedColor());
  EXPECT_FALSE(pPopup->m_BuyButton->Interactable());
  EXPECT_TRUE(pPopup->m_PackageButton->GetGameObject()->ActiveSelf());
  Own("CASH", 300);
  // The popup reads the count held when it is refreshed. With exactly 300 the price turns to the
  // success colour and the button opens.
  pPopup->Refresh();
  EXPECT_EQ(pPopup->m_PriceLabel->GetColor(), VornaGlobal::GetSuccessColor());
  ASSERT_TRUE(pPopup->m_BuyButton->Interactable());
  ASSERT_TRUE(ui::EventSystem::Click(*pPopup->m_BuyButton->GetGameObject()));
  ASSERT_EQ(Sent(Msg::COSTUME_BUY).size(), 1u);
  EXPECT_EQ(Sent(Msg::COSTUME_BUY)[0]->Get("STRING_DATA_1")->Get("STRING")->AsString(), "CO_PRICED");
  Reply(Msg::COSTUME_BUY, static_cast<int>(ePacketResult::NOT_ENOUGH_ITEM));
  Frames(1);
  // The popup counts as closed if it is no longer listed, or if it is listed but its object is
  // dead.
  EXPECT_FALSE(m_pUI->GetLoadUI(eUIType::Pf_Ui_Costume_Purchase_Popup, status) &&
               engine::IsAlive(status.UI_OBJECT.Get()))
      << "any answer closes the popup";

  // The package button: the event shop on the costume's product, the popup closed.
  const std::string strShop(ToString(eUIType::Pf_Ui_Event_Shop));
  bool bHeldActive = true;
  const engine::Prefab::Factory* pHeld = assets::AssetRegistry::FindTemplate(strShop, &bHeldActive);
  const std::optional<engine::Prefab::Factory> oHeld = pHeld ? std::optional(*pHeld) : std::nullopt;
  assets::AssetRegistry::RegisterTemplate(strShop, [](GameObject& root) {
    root.AddComponent<ui::RectTransform>();
    root.AddComponent<CostumePopupFakeShop>();
  });
  CostumePopupFakeShop::s_strSelected.clear();
  // Opens the popup again through the cell's handler, since the failed purchase closed the first
  // one.
  CellOf(pPage, "CO_PRICED")->OnClickBuy();
  Frames(2);
  ASSERT_TRUE(m_pUI->GetLoadUI(eUIType::Pf_Ui_Costume_Purchase_Popup, status));
  // A handle taken before the press, so the popup can be asked for afterwards even though it
  // should be destroyed by then.
  engine::Handle<GameObject> hPopup = status.UI_OBJECT.Get();
  hPopup->GetComponent<UI_CostumeBuy_Popup>()->OnClickPackage();
  // The shop is made over the following frames, so its key is not there right after the press.
  Frames(3);
  EXPECT_EQ(CostumePopupFakeShop::s_strSelected, "PKG_RACHEL");
  EXPECT_FALSE(engine::IsAlive(hPopup.Get()));
  m_pUI->AllCloseStackPopupUI();
  if (oHeld) {
    assets::AssetRegistry::RegisterTemplate(strShop, *oHeld, bHeldActive);
  } else {
    assets::AssetRegistry::UnregisterTemplate(strShop);
  }
}

}  // namespace
