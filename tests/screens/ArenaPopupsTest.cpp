// The arena screen's popups played as a player would: another player's profile with its win rates
// and saved team, revenge from the history with its ticket check and every answer, the history
// newest first, and the league's reward table on both tabs. The community answers are handed to
// the client layer as the server would send them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/BattleRegistration.h"
#include "battle/CharacterManager.h"
#include "core/GameObjectPoolManager.h"
#include "core/VornaGlobal.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/UIManager.h"
#include "core/ui/eUIType.h"
#include "data/CharacterInstanceData.h"
#include "data/DataFixture.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/RewardPackageManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "platform/assets/Assets.h"
#include "platform/common/DateTime.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Sprite.h"
#include "screens/arena/UI_Arena_Popups.h"
#include "screens/growth/UI_TeamSetting.h"
#include "server/ClientNetworkManager.h"
#include "server/VirtualServerManager.h"
#include "social/ArenaInstanceManager.h"
#include "social/SocialRegistration.h"
#include "stage/ArenaGameManager.h"
#include "stage/StageManager.h"
#include "stage/StageRegistration.h"

namespace {

using engine::GameObject;
using Msg = ePacketMessageType;

// Must differ from 9, the rival used throughout. The reward test also files the player's own arena
// record under this id.
constexpr int64_t kArenaPopupsSelfID = 7;
// Six heroes of priorities 10 to 60 and a pet.
constexpr const char* kArenaPopupsHeroes = R"({"ALL":{
  "H10":{"CHARACTER_TYPE":2,"PRIORITY":10},"H20":{"CHARACTER_TYPE":3,"PRIORITY":20},
  "H30":{"CHARACTER_TYPE":4,"PRIORITY":30},"H40":{"CHARACTER_TYPE":5,"PRIORITY":40},
  "H50":{"CHARACTER_TYPE":6,"PRIORITY":50},"H60":{"CHARACTER_TYPE":7,"PRIORITY":60},
  "PET":{"CHARACTER_TYPE":50,"PRIORITY":99}}})";
// TICKET_PVP is what the arena stage charges, PORTRAIT_A is the rival's portrait and GOLD fills
// the reward slots. Their icons have to be in the icon bundle as well.
constexpr const char* kArenaPopupsItems = R"({"S":{
  "TICKET_PVP":{"TYPE":1402,"ICON":"icon_ticket"},"PORTRAIT_A":{"TYPE":1,"ICON":"portrait_a"},
  "GOLD":{"TYPE":1001,"ICON":"icon_gold"}}})";
// An arena fight costs two tickets. The revenge button's "x2" and the limit between one and two
// tickets both come from this row.
constexpr const char* kArenaPopupsStage = R"({"ARENA":[{"EPISODE_ID":5000,"ACT_ID":1,"COST_ITEM_TKEY":"TICKET_PVP",
  "COST_ITEM_COUNT":2,"TEAM_INSTANCE_TYPE":1000}]})";
// League 0 has an icon, league 1 a row without one; five rows of league 0 in mixed order.
constexpr const char* kArenaPopupsRules = R"({
  "LEAGUE_TYPE":[{"LEAGUE_TYPE":0,"MIN_ACCOUNT_LEVEL":1,"MAX_ACCOUNT_LEVEL":99,"LEAGUE_NAME":"LEAGUE_A","ICON":"icon_league_a"},
                 {"LEAGUE_TYPE":1,"MIN_ACCOUNT_LEVEL":100,"MAX_ACCOUNT_LEVEL":200,"LEAGUE_NAME":"LEAGUE_B","ICON":"icon_none"}],
  "RANKING_REWARD":[
    {"ARENA_REWARD_TYPE":0,"RANKING":1,"REWARD_PACKAGE":"IP_FOUR","REWARD_PACKAGE_COUNT":3,"LEAGUE_TYPE":0},
    {"ARENA_REWARD_TYPE":2,"MIN_SCORE":1000,"MAX_SCORE":1999,"REWARD_PACKAGE":"IP_GONE","REWARD_PACKAGE_COUNT":1,"LEAGUE_TYPE":0},
    {"ARENA_REWARD_TYPE":0,"RANKING":4,"REWARD_PACKAGE":"IP_FOUR","REWARD_PACKAGE_COUNT":1,"LEAGUE_TYPE":0},
    {"ARENA_REWARD_TYPE":1,"MIN_PER":0.1,"MAX_PER":0.3,"REWARD_PACKAGE":"IP_FOUR","REWARD_PACKAGE_COUNT":1,"LEAGUE_TYPE":0},
    {"ARENA_REWARD_TYPE":0,"RANKING":1,"REWARD_PACKAGE":"IP_FOUR","REWARD_PACKAGE_COUNT":1,"LEAGUE_TYPE":1}]})";
// Four entries for three slots; the second names an item without a template.
constexpr const char* kArenaPopupsPackages = R"({"IP_FOUR":[
  {"TYPE":1,"GROUP_ID":0,"DATA_ID":"GOLD","MIN":5,"MAX":5},
  {"TYPE":1,"GROUP_ID":0,"DATA_ID":"NOT_AN_ITEM","MIN":2,"MAX":2},
  {"TYPE":1,"GROUP_ID":0,"DATA_ID":"GOLD","MIN":7,"MAX":7},
  {"TYPE":1,"GROUP_ID":0,"DATA_ID":"GOLD","MIN":9,"MAX":9}]})";
// The weekly record takes rank, fights, wins and losses, in that order. LEAGUE_B has no entry on
// purpose: its label then shows the key itself.
constexpr const char* kArenaPopupsStrings = R"({"STRING":[
  {"KEY":"STRING_ARENA_NUMBER_RANK","ENGLISH":"th"},
  {"KEY":"STRING_ARENA_RANKING_WEEKLY_RECORD","ENGLISH":"#{0} fights {1} wins {2} losses {3}"},
  {"KEY":"LEAGUE_A","ENGLISH":"Bronze"}]})";
// A profile with 3 wins, 1 draw and no loss in all, 2 of 3 this week, six saved heroes and one
// whose template is gone.
constexpr const char* kArenaPopupsProfile = R"({"PACKET_RESULT":{"RESULT":0},"GUILD_NAME":"<b>Ace</b>",
  "ARENA_INFO":{"ID":"9","SCORE":1234,"RANKING":4,"T_W":3,"T_D":1,"T_L":0,"W_W":2,"W_L":1,"W_D":0,
  "CHAR":[{"CHAR_TKEY":"H10"},{"CHAR_TKEY":"H_GONE"},{"CHAR_TKEY":"H40","COSTUME_TKEY":"COSTUME_X"},{"CHAR_TKEY":"H20"},
          {"CHAR_TKEY":"H60","ENHANCE":3},{"CHAR_TKEY":"H30"},{"CHAR_TKEY":"H50"}],
  "PET":{"CHAR_TKEY":"PET"},
  "ACCOUNT_DATA":{"NICK_NAME":"<color=red>Rival","ACCOUNT_LEVEL":8,"PORTRAIT":"PORTRAIT_A"}}})";

class ArenaPopupsServer final : public VirtualServerManager {
 public:
  // Stores the request and gives no reply; each test supplies the answer itself through Answer().
  void ReceivedMessage(ePacketMessageType eType, const json::NodePtr& body) override {
    m_listSent.emplace_back(eType, body);
  }
  // Kept in sending order and not emptied between the cases of a loop, so those tests compare
  // against an earlier count or expect none at all.
  std::vector<std::pair<ePacketMessageType, json::NodePtr>> m_listSent;
};

// Sets up the tables, managers and bundles the popups draw from, with a server that only records.
// A test opens a popup, inspects the request it sent, hands back a body as text and then reads the
// widgets by path.
class ArenaPopupsTest : public DataFixture {
 protected:
  // The tables are loaded before the managers that read them are made, and the bundles are ready
  // before a popup is opened.
  void SetUp() override {
    DataFixture::SetUp();
    RegisterStageInstanceTypes();
    RegisterBattleInstanceTypes();
    RegisterSocialInstanceTypes();
    RegisterArenaPopupTemplates();
    LoadTables({{"CHARACTER_TEMPLATE", kArenaPopupsHeroes},
                {"ITEM_TEMPLATE", kArenaPopupsItems},
                {"STAGE_TEMPLATE", kArenaPopupsStage},
                {"ARENA_TEMPLATE", kArenaPopupsRules},
                {"ITEM_PACKAGE_TEMPLATE", kArenaPopupsPackages},
                {"STRING_TABLE", kArenaPopupsStrings}});
    // Made as the game makes them when its data loads.
    StringTableManager::Instance();
    ItemTemplateManager::Instance();
    StageManager::Instance();
    ArenaTemplateManager::Instance();
    RewardPackageManager::Instance();
    CharacterManager::Instance();
    GameObjectPoolManager::Instance();
    std::vector<assets::stAssetEntry> listUI{{"ui", assets::eAssetType::Text}};
    for (const eUIType eType : {eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Pvp_History_Popup,
                                eUIType::Pf_Ui_Pvp_Reward_Popup, eUIType::Pf_Ui_Pvp_Account_Info_Popup}) {
      listUI.push_back({std::string(ToString(eType)), assets::eAssetType::Template});
    }
    // The lists build their rows from templates of their own, so the row templates must be in the
    // bundle beside the popups.
    listUI.push_back({UI_Arena_History_GridItem::kTemplateName, assets::eAssetType::Template});
    listUI.push_back({UI_Arena_Reward_GridItem::kTemplateName, assets::eAssetType::Template});
    assets::AssetBundleManager::SetManifest({"ui", "icon"});
    assets::AssetBundleManager::AddBundle("ui", listUI);
    std::vector<assets::stAssetEntry> listIcon{{"icon", assets::eAssetType::Text}};
    // Absences count here: league 1's icon_none and a rank sprite for place 4 are not listed, and
    // the reward test expects both images to stay empty.
    for (const char* szSprite : {"icon_ticket", "portrait_a", "icon_gold", "icon_league_a", "Ui_Icon_Rack_1"}) {
      listIcon.push_back({szSprite, assets::eAssetType::Sprite, 0, 64, 64});
    }
    assets::AssetBundleManager::AddBundle("icon", listIcon);
    m_pUI = UIManager::Instance();
    UserManager::Instance()->SELF_USER_ID(kArenaPopupsSelfID);
    m_pNet = ClientNetworkManager::Instance();
    auto pServer = std::make_unique<ArenaPopupsServer>();
    // Taken before ownership passes to the network manager; the pointer only observes the server
    // after that.
    m_pServer = pServer.get();
    m_pNet->m_VirtualServerManager = std::move(pServer);
    m_pNet->NETWORK_MODE(eNetworkMode::VIRTUAL);
    Frames(3);
  }

  void Frames(int nCount) {
    for (int n = 0; n < nCount; ++n) world.Tick(0.05);
  }
  // Returns the popup's component, or null if nothing was made or the object lacks a T. The
  // callback must run inside MakeUI, because pMade is read straight after it.
  template <class T>
  T* Open(eUIType eType) {
    GameObject* pMade = nullptr;
    m_pUI->MakeUI(
        eUIType::Pf_Ui_Priority_2, eType, [&](eUIType, eUIType, GameObject* p) { pMade = p; }, false);
    return pMade ? pMade->GetComponent<T>() : nullptr;
  }
  static UserData* Self() { return UserManager::Instance()->GetSelf(); }
  // Sets the count exactly: it takes away all that is held and then adds dCount, so cases do not
  // build on each other. At 0 nothing is added. A failed ASSERT leaves only this helper, and the
  // test goes on.
  static void Tickets(double dCount) {
    auto* pItems = Self()->GetManager<ItemInstanceManager>();
    pItems->DecreaseItemCount("TICKET_PVP", pItems->GetItemCount("TICKET_PVP"));
    if (dCount > 0) {
      ASSERT_TRUE(pItems->IncreaseItem("TICKET_PVP", dCount));
    }
  }
  // Takes the whole body as text, since these answers carry profiles and histories besides a
  // result code.
  void Answer(Msg eType, const std::string& strBody) { m_pNet->OnReceived(eType, json::Parse(strBody).m_Node); }
  std::vector<json::NodePtr> Sent(Msg eType) const {
    std::vector<json::NodePtr> listBody;
    for (const auto& [eSent, body] : m_pServer->m_listSent) {
      if (eSent == eType) listBody.push_back(body);
    }
    return listBody;
  }
  // A request's number in a body slot.
  static int64_t SentLong(const json::NodePtr& body, const char* szSlot) {
    // Numbers travel one level down, as {"LONG_DATA_1": {"LONG": 9}}, so the slot is opened before
    // the value is read.
    return VornaGlobal::GetLong(VornaGlobal::GetObject(body, szSlot), "LONG");
  }
  // The path is part of the fallback text, so a failed comparison names the widget that was not
  // found.
  static std::string Text(GameObject& root, const std::string& strPath) {
    ui::Label* pLabel = ui::FindWidget<ui::Label>(root, strPath);
    return pLabel ? pLabel->Text() : "<missing " + strPath + ">";
  }
  // False for a hidden object and for a missing one, so a false result alone does not prove that
  // the path exists.
  static bool Shown(GameObject& root, const std::string& strPath) {
    GameObject* pObject = ui::FindInChildren(root, strPath);
    return pObject && pObject->ActiveInHierarchy();
  }
  // An empty string covers three cases: no image, a disabled one, or one without a sprite. All of
  // them mean that the player sees no picture.
  static std::string Sprite(GameObject& root, const std::string& strPath) {
    ui::Image* pImage = ui::FindWidget<ui::Image>(root, strPath);
    if (!pImage || !pImage->Enabled() || !pImage->GetSprite()) return "";
    return pImage->GetSprite()->m_strName;
  }
  // A combat type of 1 marks a fight in which the player was attacked, the kind that can be
  // avenged; 0 marks the player's own attack.
  static std::shared_ptr<ArenaHistoryData> History(int64_t lID, int64_t lTarget, int32_t nCombatType) {
    auto pHistory = std::make_shared<ArenaHistoryData>(lID);
    pHistory->TARGET_USER_ID(lTarget);
    pHistory->COMBAT_TYPE(nCombatType);
    return pHistory;
  }
  // The profile popup opened from a history row of that record, its profile answered.
  UI_Arena_Account_Main* OpenForRevenge(std::shared_ptr<ArenaHistoryData> pHistory) {
    auto* pPopup = Open<UI_Arena_Account_Main>(eUIType::Pf_Ui_Pvp_Account_Info_Popup);
    if (!pPopup) return nullptr;
    // Set before the profile is requested, because the record is what makes the popup offer
    // revenge once the answer is drawn.
    pPopup->HISTORY_DATA(std::move(pHistory));
    // Always the profile of 9, even when the record names another target. A test can thus give a
    // record against user 0 and still get a filled popup.
    pPopup->TARGET_USER_ID(9);
    pPopup->RequestTargetUserID();
    Answer(Msg::ARENA_GET_INFO, kArenaPopupsProfile);
    return pPopup;
  }

  // Assigned in SetUp and not owned here; the server belongs to the network manager.
  UIManager* m_pUI = nullptr;
  ClientNetworkManager* m_pNet = nullptr;
  ArenaPopupsServer* m_pServer = nullptr;
};

TEST_F(ArenaPopupsTest, ARankingProfileShowsRatesRecordAndTheHighestHeroesWithoutRevenge) {
  auto* pPopup = Open<UI_Arena_Account_Main>(eUIType::Pf_Ui_Pvp_Account_Info_Popup);
  ASSERT_NE(pPopup, nullptr);
  GameObject& root = *pPopup->GetGameObject();
  // No history record is given, which is how a popup opened from the ranking differs from one
  // opened for revenge.
  pPopup->TARGET_USER_ID(9);
  pPopup->RequestTargetUserID();
  EXPECT_FALSE(Shown(root, "Info")) << "hidden while fetched";
  ASSERT_EQ(Sent(Msg::ARENA_GET_INFO).size(), 1u);
  EXPECT_EQ(SentLong(Sent(Msg::ARENA_GET_INFO)[0], "LONG_DATA_1"), 9);

  Answer(Msg::ARENA_GET_INFO, kArenaPopupsProfile);
  EXPECT_TRUE(Shown(root, "Info"));
  EXPECT_FALSE(Shown(root, "Revenge")) << "opened from the ranking";
  // Three wins out of 3 + 1 + 0 fights are 0.75: a draw counts as a fight but not as a win.
  EXPECT_EQ(Text(root, "Info/TotalPer/Label_Per"), "75%");
  EXPECT_FLOAT_EQ(ui::FindWidget<ui::Image>(root, "Info/TotalPer/Image_Fill")->FillAmount(), 0.75f);
  // Two of three is 0.667, rounded to the nearest percent and not cut to 66.
  EXPECT_EQ(Text(root, "Info/WeekPer/Label_Per"), "67%");
  // Fights are the sum 2 + 1 + 0 of the weekly wins, losses and draws; the leading 4 is the
  // ranking.
  EXPECT_EQ(Text(root, "Info/Label_WeekRecord"), "#4 fights 3 wins 2 losses 1");
  EXPECT_EQ(Text(root, "Info/Label_Ranking"), "4th");
  EXPECT_EQ(Text(root, "Info/Label_Score"), "1234");
  EXPECT_EQ(Text(root, "Info/Label_AccountLevel"), "8");
  EXPECT_EQ(Sprite(root, "Info/Image_Portrait"), "portrait_a");
  // Another player's names are shown as typed, never read as markup.
  EXPECT_EQ(Text(root, "Info/Label_NickName"), VornaGlobal::MarkupSafeName("<color=red>Rival"));
  // Guards the comparison above, which would also hold if MarkupSafeName returned its input
  // unchanged.
  EXPECT_NE(Text(root, "Info/Label_NickName"), "<color=red>Rival");
  EXPECT_EQ(Text(root, "Label_Title"), Text(root, "Info/Label_NickName"));
  EXPECT_EQ(Text(root, "Info/Label_GuildName"), VornaGlobal::MarkupSafeName("<b>Ace</b>"));

  // Five slots: the five highest priorities, highest first, with their saved costume; no pet, and
  // no hero that cannot be drawn.
  std::vector<std::string> listShown;
  for (const auto& hSlot : pPopup->m_arrDeathKnight) {
    const CharacterInstanceData* pRecord = hSlot->CHAR_INSTANCE_DATA();
    // A slot without a record adds an empty string, so the comparison covers how many slots there
    // are and which of them are filled.
    listShown.push_back(pRecord ? pRecord->TEMPLATE_KEY() : "");
  }
  // The saved order is mixed, so the popup has to sort. H10 is sixth and falls off, H_GONE has no
  // template, and the pet would come first with its 99 if it were not kept apart.
  EXPECT_EQ(listShown, (std::vector<std::string>{"H60", "H50", "H40", "H30", "H20"}));
  // Slot 2 is H40, the one saved with a costume, so the costume moved with its hero through the
  // sort.
  EXPECT_EQ(pPopup->m_arrDeathKnight[2]->COSTUME_KEY(), "COSTUME_X");

  // A failed answer has no profile: an empty one is shown, and nothing more is asked.
  pPopup->RequestTargetUserID();
  // The body has no profile at all. The popup must clear what the first answer drew instead of
  // leaving the old rival on show.
  Answer(Msg::ARENA_GET_INFO, R"({"PACKET_RESULT":{"RESULT":1003}})");
  EXPECT_TRUE(Shown(root, "Info"));
  EXPECT_EQ(Text(root, "Info/TotalPer/Label_Per"), "0%");
  EXPECT_EQ(Text(root, "Info/Label_NickName"), "");
  EXPECT_EQ(Text(root, "Info/Label_GuildName"), "");
  EXPECT_EQ(Sprite(root, "Info/Image_Portrait"), "");
  EXPECT_EQ(pPopup->m_arrDeathKnight[0]->CHAR_INSTANCE_DATA(), nullptr);
  // One request for each of the two explicit calls; the failure did not trigger a third.
  EXPECT_EQ(Sent(Msg::ARENA_GET_INFO).size(), 2u);
}

TEST_F(ArenaPopupsTest, AWinRateNeedsAFightAndAWin) {
  struct stCase {
    // The order is win, lose, draw, which is also the argument order of WinRate.
    int32_t m_nWin, m_nLose, m_nDraw;
    double m_dRate;
  };
  // The cases cover draws in the total, a repeating fraction, losses and draws without a win, no
  // fights at all, where a plain division would be by zero, and wins alone.
  for (const stCase& c :
       {stCase{3, 0, 1, 0.75}, stCase{2, 1, 0, 2.0 / 3}, stCase{0, 4, 2, 0}, stCase{0, 0, 0, 0}, stCase{5, 0, 0, 1}}) {
    EXPECT_DOUBLE_EQ(UI_Arena_Account_Main::WinRate(c.m_nWin, c.m_nLose, c.m_nDraw), c.m_dRate)
        << c.m_nWin << "/" << c.m_nLose << "/" << c.m_nDraw;
  }
}

// Two conditions have to hold together: enough tickets and an idle arena. The loop breaks one at a
// time and checks the button, then the colour of the price, and finally that a direct call sends
// nothing either.
TEST_F(ArenaPopupsTest, RevengeIsOfferedOnlyWithTheTicketsAndWhileTheArenaCouldStart) {
  ArenaGameManager* pArena = ArenaGameManager::Instance();
  struct stCase {
    double m_dTickets;
    eArenaGameState m_eState;
    // Whether the button is usable; the price and its icon are expected in every case.
    bool m_bUsable;
  };
  // One ticket is too few for the price of two, exactly two is enough, and five do not help while
  // a battle runs.
  for (const stCase& c : {stCase{1, eArenaGameState::NONE, false}, stCase{2, eArenaGameState::NONE, true},
                          stCase{5, eArenaGameState::BATTLE, false}}) {
    // Tickets and state are set before the popup opens, since it decides on the button while it
    // draws.
    Tickets(c.m_dTickets);
    pArena->ARENA_GAME_STATE(c.m_eState);
    UI_Arena_Account_Main* pPopup = OpenForRevenge(History(77, 9, 1));
    ASSERT_NE(pPopup, nullptr);
    GameObject& root = *pPopup->GetGameObject();
    ASSERT_TRUE(Shown(root, "Revenge"));
    EXPECT_EQ(Text(root, "Revenge/Label_RequireCount"), "x2");
    EXPECT_EQ(Sprite(root, "Revenge/Image_RequireItem"), "icon_ticket");
    const engine::Color color = ui::FindWidget<ui::Label>(root, "Revenge/Label_RequireCount")->GetColor();
    // The colour follows the tickets alone: with five tickets in a running battle the price looks
    // affordable although the button is off.
    const engine::Color expected = c.m_dTickets >= 2 ? VornaGlobal::GetSuccessColor() : VornaGlobal::GetFailedColor();
    EXPECT_EQ(color.g, expected.g) << c.m_dTickets << " tickets";
    EXPECT_EQ(pPopup->m_RevengeButton->Interactable(), c.m_bUsable) << c.m_dTickets << " tickets";
    // A start the loop would ignore is never sent: a fight is already under way.
    if (c.m_eState != eArenaGameState::NONE) {
      // Calls the handler directly, past the disabled button, to show that the handler checks the
      // state itself.
      pPopup->OnClickRevenge();
      EXPECT_TRUE(Sent(Msg::ARENA_REVENGE_START).empty());
    }
    // Removes this case's popup so the next one is drawn from its own tickets and state.
    m_pUI->AllCloseStackPopupUI();
    Frames(1);
  }
  // Back to an idle arena, with five tickets left from the last case. Nothing but the target 0 can
  // now keep the request from being sent.
  pArena->ARENA_GAME_STATE(eArenaGameState::NONE);
  // Without a record to avenge, or against user 0, nothing is sent either.
  UI_Arena_Account_Main* pPopup = OpenForRevenge(History(77, 0, 1));
  ASSERT_NE(pPopup, nullptr);
  pPopup->OnClickRevenge();
  EXPECT_TRUE(Sent(Msg::ARENA_REVENGE_START).empty());
}

// Each case opens the history with the profile above it, clicks revenge and answers with another
// result. Both popups must go whatever the result is; a message box or the start of the fight
// depends on the code.
TEST_F(ArenaPopupsTest, TheRevengeAnswerClosesBothPopupsThenFightsOrExplains) {
  // Given once for all the cases, since the button has to be usable each time and the recording
  // server charges nothing.
  Tickets(2);
  ArenaGameManager* pArena = ArenaGameManager::Instance();
  struct stCase {
    int m_nResult;
    // Null means that no box may appear: success needs none, and neither does a failure without a
    // text of its own, here 1003.
    const char* m_szMessage;
  };
  // Success has to come last. It moves the arena to BATTLE_WAIT, and every failing case expects to
  // find it at NONE.
  for (const stCase& c : {stCase{40, "STRING_MSG_PVP_NOT_ENOUGH_TICKET"}, stCase{1019, "STRING_MSG_PVP_NOW_PROCESSING"},
                          stCase{1024, "STRING_MSG_PVP_AREADY_PROCESSED"}, stCase{1003, nullptr}, stCase{0, nullptr}}) {
    auto* pHistory = Open<UI_Arena_History_Main>(eUIType::Pf_Ui_Pvp_History_Popup);
    ASSERT_NE(pHistory, nullptr);
    // Handles, because both objects are meant to be destroyed before they are checked again.
    const engine::Handle<GameObject> hHistory(pHistory->GetGameObject());
    UI_Arena_Account_Main* pPopup = OpenForRevenge(History(77, 9, 1));
    ASSERT_NE(pPopup, nullptr);
    const engine::Handle<GameObject> hPopup(pPopup->GetGameObject());
    // Boxes and requests pile up over the loop, so each case compares with the counts taken just
    // before its click.
    const size_t nBoxes = m_pUI->MESSAGE_BOX_DATA().size();
    const size_t nSent = Sent(Msg::ARENA_REVENGE_START).size();
    // A real click this time, so it also depends on the button being interactable with exactly two
    // tickets.
    ASSERT_TRUE(ui::EventSystem::Click(*ui::FindInChildren(*hPopup.Get(), UI_Arena_Account_Main::kRevengeButton)));
    ASSERT_EQ(Sent(Msg::ARENA_REVENGE_START).size(), nSent + 1);
    const json::NodePtr sent = Sent(Msg::ARENA_REVENGE_START).back();
    // The first number is the rival to fight and the second the history record being avenged.
    EXPECT_EQ(SentLong(sent, "LONG_DATA_1"), 9);
    EXPECT_EQ(SentLong(sent, "LONG_DATA_2"), 77);

    // The brace added here closes PACKET_RESULT; the outer one follows when the body is sent.
    // Between the two, a success gets the rival's team, without which there would be no one to
    // fight.
    std::string strAnswer = R"({"PACKET_RESULT":{"RESULT":)" + std::to_string(c.m_nResult) + "}";
    if (c.m_nResult == 0) strAnswer += R"(,"DICTIONARY_DATA_1":{"ID":"9","CHAR":[{"CHAR_TKEY":"H10"}]})";
    Answer(Msg::ARENA_REVENGE_START, strAnswer + "}");
    // Checked before any tick: the box is raised while the answer is being handled and not on a
    // later frame.
    ASSERT_EQ(m_pUI->MESSAGE_BOX_DATA().size(), nBoxes + (c.m_szMessage ? 1 : 0)) << c.m_nResult;
    if (c.m_szMessage) {
      EXPECT_EQ(m_pUI->MESSAGE_BOX_DATA().back().DESC, c.m_szMessage);
      EXPECT_EQ(m_pUI->MESSAGE_BOX_DATA().back().PRIORITY, eUIType::Pf_Ui_Priority_2);
    }
    // The popups are destroyed with the next tick, so they are looked at only after it.
    Frames(1);
    EXPECT_FALSE(engine::IsAlive(hPopup.Get())) << c.m_nResult;
    EXPECT_FALSE(engine::IsAlive(hHistory.Get())) << c.m_nResult;
    if (c.m_nResult == 0) {
      EXPECT_EQ(pArena->ARENA_GAME_STATE(), eArenaGameState::BATTLE_WAIT);
      EXPECT_EQ(pArena->REVENGE_MODE(), 1);
      // The enemy's id comes from the answer's "ID", sent as text and read as a number.
      EXPECT_EQ(pArena->ENEMY_CHARACTER_INFO().UNIQUE_ID(), 9);
    } else {
      EXPECT_EQ(pArena->ARENA_GAME_STATE(), eArenaGameState::NONE);
    }
  }
}

TEST_F(ArenaPopupsTest, TheHistoryIsNewestFirstWithRevengeOnlyForAttacksOnThePlayer) {
  // 3 May at 15:07, so that the label has to turn an afternoon hour into "PM 03:07".
  const int64_t lMay =
      VornaGlobal::StringDateToTicks("2026-05-03") + 15 * DateTime::kTicksPerHour + 7 * DateTime::kTicksPerMinute;
  // The records come in the order 1, 3, 2 with times 100 ticks, 0 and 50 ticks before lMay, so
  // showing them as received would fail. The bare string between them is not an object and has to
  // be skipped without losing the records after it.
  const std::string strBody =
      R"({"PACKET_RESULT":{"RESULT":0},"ARENA_HISTORY":[
        {"ID":"1","TIME":)" +
      std::to_string(lMay - 100) + R"(,"COMBAT":0,"RESULT":2,"TARGET_ID":"9"},
        "not a record",
        {"ID":"3","TIME":)" +
      std::to_string(lMay) + R"(,"COMBAT":1,"RESULT":1,"TARGET_ID":"9",
         "S_N":"Me","S_G":"Ace","T_N":"<b>Rival","T_G":"",
         "PREV_SCORE":1000,"NEXT_SCORE":990,"PREV_RANKING":3,"NEXT_RANKING":5,"TARGET_SCORE":1200,"TARGET_RANKING":2},
        {"ID":"2","TIME":)" +
      std::to_string(lMay - 50) + R"(,"COMBAT":1,"RESULT":0,"PREV_SCORE":1000,"NEXT_SCORE":1012,
         "PREV_RANKING":5,"NEXT_RANKING":3}]})";
  auto* pHistory = Open<UI_Arena_History_Main>(eUIType::Pf_Ui_Pvp_History_Popup);
  ASSERT_NE(pHistory, nullptr);
  ASSERT_EQ(Sent(Msg::ARENA_HISTORY).size(), 1u) << "asked when shown";
  Answer(Msg::ARENA_HISTORY, strBody);
  // Three rows from four entries. The size is checked first because rows are read by index below.
  ASSERT_EQ(pHistory->LIST_GRID_ITEM().size(), 3u);
  std::vector<int64_t> listID;
  for (const auto& hRow : pHistory->LIST_GRID_ITEM()) listID.push_back(hRow->HISTORY_DATA()->UNIQUE_ID());
  EXPECT_EQ(listID, (std::vector<int64_t>{3, 2, 1}));

  GameObject& newest = *pHistory->LIST_GRID_ITEM()[0]->GetGameObject();
  // A guild is appended in its own colour; the rival's empty guild, checked next, adds nothing to
  // the name.
  EXPECT_EQ(Text(newest, "Self/Label_NickName"), "Me <color=#FFD95E> <Ace></color>");
  EXPECT_EQ(Text(newest, "Target/Label_NickName"), VornaGlobal::MarkupSafeName("<b>Rival"));
  // The change in rank is previous minus next, since a smaller rank is better: 3 to 5 is -2 and
  // red, while 5 to 3 in the middle row is +2 and green. Scores go the other way, next minus
  // previous, so 1000 to 990 is -10.
  EXPECT_EQ(Text(newest, "Self/Label_Ranking"), "5 <color=#FF0000> (-2)</color>");
  EXPECT_EQ(Text(newest, "Self/Label_Score"), "990 <color=#FF0000> (-10)</color>");
  // The target's figures carry no change, only the values themselves.
  EXPECT_EQ(Text(newest, "Target/Label_Ranking"), "2");
  EXPECT_EQ(Text(newest, "Target/Label_Score"), "1200");
  EXPECT_EQ(Text(newest, "Label_Time"), "05/03 PM 03:07");
  // Each value has an object of its own, named by its number, and just the matching one is shown.
  EXPECT_TRUE(Shown(newest, "CombatType_1"));
  EXPECT_FALSE(Shown(newest, "CombatType_0"));
  EXPECT_TRUE(Shown(newest, "Result_1"));
  EXPECT_FALSE(Shown(newest, "Result_2"));
  GameObject& middle = *pHistory->LIST_GRID_ITEM()[1]->GetGameObject();
  EXPECT_EQ(Text(middle, "Self/Label_Ranking"), "3 <color=#00FF00> (+2)</color>");
  EXPECT_EQ(Text(middle, "Self/Label_Score"), "1012 <color=#00FF00> (+12)</color>");
  std::vector<bool> listRevenge;
  for (const auto& hRow : pHistory->LIST_GRID_ITEM()) listRevenge.push_back(hRow->m_Button->Interactable());
  // In display order the fights have COMBAT 1, 1 and 0. The last was the player's own attack, so
  // there is nothing to avenge.
  EXPECT_EQ(listRevenge, (std::vector<bool>{true, true, false}));

  // A row's revenge opens the attacker's profile with that fight to avenge.
  ASSERT_TRUE(ui::EventSystem::Click(*ui::FindInChildren(newest, "Btn_Revenge")));
  // The history asks for no profiles by itself; this single request comes from the click.
  ASSERT_EQ(Sent(Msg::ARENA_GET_INFO).size(), 1u);
  EXPECT_EQ(SentLong(Sent(Msg::ARENA_GET_INFO)[0], "LONG_DATA_1"), 9);

  // Shown again, it asks again; a failed answer empties it.
  pHistory->GetGameObject()->SetActive(false);
  pHistory->GetGameObject()->SetActive(true);
  // Counts both requests, one for each time the popup became active.
  ASSERT_EQ(Sent(Msg::ARENA_HISTORY).size(), 2u);
  Answer(Msg::ARENA_HISTORY, R"({"PACKET_RESULT":{"RESULT":1003}})");
  // The rows and the data behind them both go, so no row of the first answer remains to be
  // clicked.
  EXPECT_TRUE(pHistory->LIST_GRID_ITEM().empty());
  EXPECT_TRUE(pHistory->LIST_ARENA_HISTORY_DATA().empty());
}

// The player has no arena record at first, which counts as league 0. The tabs split that league's
// rows by reward type, and the end gives the player a record and moves it through leagues with
// less data.
TEST_F(ArenaPopupsTest, TheRewardTableListsTheLeaguesRowsByTab) {
  auto* pReward = Open<UI_Arena_Reward_Main>(eUIType::Pf_Ui_Pvp_Reward_Popup);
  ASSERT_NE(pReward, nullptr);
  GameObject& root = *pReward->GetGameObject();
  // No profile: league 0, its ranking and percent rows in table order.
  EXPECT_EQ(Sprite(root, "Image_League"), "icon_league_a");
  EXPECT_EQ(Text(root, "Label_LeagueName"), "Bronze");
  EXPECT_TRUE(Shown(root, "Btn_Tab_0/On"));
  EXPECT_FALSE(Shown(root, "Btn_Tab_0/Off"));
  EXPECT_TRUE(Shown(root, "Btn_Tab_1/Off"));
  // Tab 0 takes the types 0 and 1 of league 0: places 1 and 4 and the percent row. The score row
  // belongs to the other tab and the last row to league 1.
  ASSERT_EQ(pReward->LIST_GRID_ITEM().size(), 3u);
  GameObject& first = *pReward->LIST_GRID_ITEM()[0]->GetGameObject();
  EXPECT_TRUE(Shown(first, "Ranking"));
  EXPECT_FALSE(Shown(first, "Score"));
  EXPECT_EQ(Text(first, "Ranking/Label_Ranking"), "1");
  // The sprite is chosen by place, and the bundle has one for place 1 alone; place 4 below is left
  // with its number.
  EXPECT_EQ(Sprite(first, "Ranking/Image_Ranking"), "Ui_Icon_Rack_1");
  // Four entries for three slots: the first three, counted as the table's count times the row's.
  EXPECT_EQ(Sprite(first, "Item_1/Icon"), "icon_gold");
  // The row gives its package three times, so the counts are 5 × 3 = 15, 2 × 3 = 6 and 7 × 3 = 21.
  // The fourth entry has no slot.
  EXPECT_EQ(Text(first, "Item_1/Count"), "15");
  // This item has no template and thus no icon, but its count is still shown; the slot is not
  // skipped or filled by the next entry.
  EXPECT_EQ(Sprite(first, "Item_2/Icon"), "");
  EXPECT_EQ(Text(first, "Item_2/Count"), "6");
  EXPECT_EQ(Text(first, "Item_3/Count"), "21");
  GameObject& fourth = *pReward->LIST_GRID_ITEM()[1]->GetGameObject();
  EXPECT_EQ(Text(fourth, "Ranking/Label_Ranking"), "4");
  EXPECT_EQ(Sprite(fourth, "Ranking/Image_Ranking"), "");
  GameObject& per = *pReward->LIST_GRID_ITEM()[2]->GetGameObject();
  EXPECT_TRUE(Shown(per, "Per"));
  EXPECT_FALSE(Shown(per, "Ranking"));
  // The table holds fractions, so 0.1 and 0.3 become 10% and 30%.
  EXPECT_EQ(Text(per, "Per/Label_Per"), "10% ~ 30%");

  ASSERT_TRUE(ui::EventSystem::Click(*ui::FindInChildren(root, "Btn_Tab_1")));
  EXPECT_EQ(pReward->SELECT_TAB_INDEX(), 1);
  EXPECT_TRUE(Shown(root, "Btn_Tab_1/On"));
  // Only the score row is left, so the rows of the first tab were removed and not added to.
  ASSERT_EQ(pReward->LIST_GRID_ITEM().size(), 1u);
  GameObject& score = *pReward->LIST_GRID_ITEM()[0]->GetGameObject();
  EXPECT_TRUE(Shown(score, "Score"));
  EXPECT_EQ(Text(score, "Score/Label_Score"), "1000 ~ 1999");
  // Its package is missing: the slots stay empty.
  EXPECT_EQ(Sprite(score, "Item_1/Icon"), "");
  // The package key IP_GONE is not in the package table. The row itself still appears with its
  // score range.
  EXPECT_EQ(Text(score, "Item_1/Count"), "");

  // The player's own league; one without an icon sprite, then one without a row at all.
  ArenaInstanceData* pOwn = Self()->GetManager<ArenaInstanceManager>()->AddArenaInstanceData(kArenaPopupsSelfID);
  // Changing the record draws nothing; the popup reads the league the next time it refreshes.
  pOwn->LEAGUE_TYPE(1);
  // Goes back to tab 0, where league 1 has its single row, and redraws with the new league in the
  // same step.
  pReward->OnClickTab(0);
  EXPECT_EQ(pReward->LIST_GRID_ITEM().size(), 1u);
  EXPECT_EQ(Sprite(root, "Image_League"), "");
  // The name has no entry in the string table, so the key is shown as it is.
  EXPECT_EQ(Text(root, "Label_LeagueName"), "LEAGUE_B");
  // No league row has this number, so the name and the list both have to end up empty instead of
  // keeping those of league 1.
  pOwn->LEAGUE_TYPE(5);
  pReward->Refresh();
  EXPECT_TRUE(pReward->LIST_GRID_ITEM().empty());
  EXPECT_EQ(Text(root, "Label_LeagueName"), "");
}

}  // namespace
