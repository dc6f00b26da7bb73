// The leaderboard screen: the week's stage board with the player's own place, the total combat and
// guild boards, the validity windows and the wait for an unanswered list, the week list, and the
// profile popups opened from a row. Lists come from the embedded community database and the guild
// ranking answer, as in the game.

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "core/VornaTimeManager.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/UIManager.h"
#include "data/DataFixture.h"
#include "data/InfoInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "guild/GuildTemplateManager.h"
#include "platform/assets/Assets.h"
#include "platform/cloud/Database.h"
#include "platform/common/DateTime.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollRect.h"
#include "screens/guild/UI_Guild_Account_Info_Main.h"
#include "screens/guild/UI_Guild_Info_Main.h"
#include "screens/social/UI_Ranking_Main.h"
#include "server/ClientNetworkManager.h"

namespace {

using engine::GameObject;
using Msg = ePacketMessageType;
using Row = UI_Ranking_Combat_GridItem;

// Thursdays of weeks 3, 7 and 9 of 2026.
constexpr int64_t kRankingWeek3 = DateTime::FromDate(2026, 1, 15).Ticks();
// 1 January 2026 is a Thursday, so 12 February, 42 days later, is the seventh Thursday and falls
// in week 7; 26 February, 56 days later, is the ninth. A Thursday lies mid-week, so the seconds
// the tests add to the clock never cross into another week.
constexpr int64_t kRankingWeek7 = DateTime::FromDate(2026, 2, 12).Ticks();
constexpr int64_t kRankingWeek9 = DateTime::FromDate(2026, 2, 26).Ticks();
// The tests step the clock in these units to land just inside or just outside a list's validity
// window.
constexpr int64_t kRankingSecond = DateTime::kTicksPerSecond;
// Board rows are keyed by the id as text, so this player's row, when there is one, sits under "7".
// The match with week 7 is a coincidence.
constexpr int64_t kRankingSelf = 7;

// Prepares the tables, bundles, clock and signed-in player that the leaderboard needs. A test
// normally writes a board with PutBoard, makes the screen with Open, lets the answers in with
// Settle and then reads the labels through List and Cell. The guild board is the exception: its
// rows come from a server answer that the test hands in itself.
class RankingScreenTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    // The values are picked for the expectations below: one portrait item with an icon, guild EXP
    // steps of 10 and 100, and a single back, symbol and colour row at indexes 1, 2 and 3. The
    // colour has a green of 0, so a tinted image can be told from a plain white one.
    LoadTables({{VornaString::ITEM_TEMPLATE, R"({"S":{"PORTRAIT_A":{"TYPE":1,"ICON":"icon_portrait"}}})"},
                {"GUILD_TEMPLATE", R"({"GUILD_TEMPLATE":[{"LEVEL":1,"MEMBER":20,"EXP":10},
                                                         {"LEVEL":2,"MEMBER":25,"EXP":100}],
                                       "GUILD_BACK":[{"INDEX":1,"ICON":"back_1"}],
                                       "GUILD_SYMBOL":[{"INDEX":2,"ICON":"symbol_2"}],
                                       "GUILD_COLOR":[{"INDEX":3,"R":255,"G":0,"B":51}]})"}});
    ItemTemplateManager::Instance();
    GuildTemplateManager::Instance();
    // The English text starts with a space, so the number 7 put before it reads "7 week".
    StringTableManager::Instance()->_LoadStringTable(R"([{"KEY":"STRING_WEEK_NUMBER","ENGLISH":" week"}])");
    UI_Ranking_Main::RegisterTemplate();
    UI_Guild_Account_Info_Main::RegisterTemplate();
    UI_Guild_Info_Main::RegisterTemplate();
    // A screen or row can only be made from a template listed in the bundle, so the two row
    // templates are added here beside the three screens. Something new that a test opens has to be
    // added too.
    std::vector<assets::stAssetEntry> listUI{{"ui", assets::eAssetType::Text}};
    for (const char* szRow : {Row::kTemplateName, UI_Ranking_Weekly_GridItem::kTemplateName})
      listUI.push_back({szRow, assets::eAssetType::Template});
    for (const eUIType eType :
         {eUIType::Pf_Ui_Ranking, eUIType::Pf_Ui_Guild_Account_Info_Popup, eUIType::Pf_Ui_Guild_Info_Popup})
      listUI.push_back({std::string(ToString(eType)), assets::eAssetType::Template});
    assets::AssetBundleManager::SetManifest({"ui", "icon"});
    assets::AssetBundleManager::AddBundle("ui", listUI);
    std::vector<assets::stAssetEntry> listIcon{{"icon", assets::eAssetType::Text}};
    // There are rank icons for places 1 to 3 only; the tests count on rank 4 showing none.
    for (const char* szIcon :
         {"icon_portrait", "back_1", "symbol_2", "Ui_Icon_Rack_1", "Ui_Icon_Rack_2", "Ui_Icon_Rack_3"})
      listIcon.push_back({szIcon, assets::eAssetType::Sprite, 0, 64, 64});
    assets::AssetBundleManager::AddBundle("icon", listIcon);
    // The base time of the tests: they write their boards under week 7 and state later times as an
    // offset from it, except the week list test, which sets its own weeks.
    SetClock(kRankingWeek7);
    UserManager::Instance()->SELF_USER_ID(kRankingSelf);
    UserData* pSelf = UserManager::Instance()->GetSelf();
    pSelf->USER_INSTANCE().USER_ID(kRankingSelf);
    // The nickname carries markup on purpose, so that a label showing it raw would fail the
    // own-row test.
    pSelf->USER_INSTANCE().NICK_NAME("<b>Me</b>");
    pSelf->USER_INSTANCE().SELECT_PORTRAIT_TKEY("PORTRAIT_A");
    // This is the score the own row falls back to when the board holds no row for the player. It
    // differs from the scores in the lists, so the tests can tell which source was used.
    pSelf->GetManager<InfoInstanceManager>()->SetInstanceDataValue(eInfoDataType::INFO_MAX_STAGE, 345);
    ClientNetworkManager::Instance();
    // The boards' caches exist from the player's own-row request at the campaign's start.
    for (const eRankingType eType : {eRankingType::MAX_STAGE, eRankingType::GUILD, eRankingType::TOTAL_COMBAT})
      RankingSystemManager::Instance()->_GetOrMakeRankingSystemData(eType);
    m_pUI = UIManager::Instance();
    Frames(2);
  }

  // Each tick is 0.05 s of game time, so the two frames of Settle take 0.1 s and stay well inside
  // a one-second window.
  void Frames(int nCount) {
    for (int n = 0; n < nCount; ++n) world.Tick(0.05);
  }
  // The database's answers land, then the screen's wait sees them.
  void Settle() {
    // The order matters: the worker has to finish before the frames run, or the screen could look
    // too early. Release a WorkerHold before this call, because the worker cannot become idle
    // while the hold's callback is still waiting.
    cloud::WaitIdle();
    Frames(2);
  }
  static void SetClock(int64_t lTicks) { VornaTimeManager::Instance()->_RefreshTime(lTicks); }
  // The board key has no zero padding: week 7 gives "2026_7".
  static std::string Week(int32_t nWeek) { return "2026_" + std::to_string(nWeek); }
  // One board's rows of a week as the players' devices write them: id → {"NICK", score, "DATA"}.
  static void PutBoard(const char* szBoard, int32_t nWeek, const std::string& strRows) {
    // The write replaces the whole week, so a test that adds a row must write the earlier rows
    // again, and "null" leaves the week empty. Waiting for the worker makes sure that a screen
    // opened next reads the new rows.
    VornaGlobal::GetFirebaseCommunityRoot()
        .Child("COMMUNITY")
        .Child("RANKING")
        .Child(szBoard)
        .Child(Week(nWeek))
        .SetRawJsonValueAsync(strRows);
    cloud::WaitIdle();
  }
  // Holds the cloud worker on a read of the board until released (or gone), so a screen can be
  // looked at before any answer can have come.
  class WorkerHold {
   public:
    // The callback blocks the worker thread on the future, so reads queued later have to wait. The
    // future is shared because a lambda that holds a plain one could not be copied, and it is
    // captured by value so that it does not depend on this object's lifetime.
    WorkerHold() {
      std::shared_future<void> released = m_Release.get_future().share();
      VornaGlobal::GetFirebaseCommunityRoot()
          .Child("COMMUNITY")
          .Child("RANKING")
          .GetValueAsync([released](const cloud::stGetResult&) { released.wait(); });
    }
    // A failed ASSERT leaves the test early; releasing here keeps the worker from staying blocked
    // for the tests that follow.
    ~WorkerHold() { Release(); }
    WorkerHold(const WorkerHold&) = delete;
    WorkerHold& operator=(const WorkerHold&) = delete;
    void Release() {
      // Setting a promise twice throws, and the destructor calls this again after an explicit
      // release, so the second call must do nothing.
      if (m_bReleased) return;
      m_bReleased = true;
      m_Release.set_value();
    }

   private:
    std::promise<void> m_Release;
    bool m_bReleased = false;
  };
  // Builds one member of the board object; the caller adds the braces and the commas between rows.
  // strData ends up inside a JSON string, so its quotes must arrive already escaped.
  // StageRow("1001", "Ann", 500) gives "1001":{"NICK":"Ann","STAGE_SCORE":500,"DATA":"..."}.
  static std::string StageRow(const std::string& strID, const std::string& strNick, int nScore,
                              const std::string& strData = R"({\"LEVEL\":3,\"PORTRAIT\":\"PORTRAIT_A\"})") {
    return "\"" + strID + "\":{\"NICK\":\"" + strNick + "\",\"STAGE_SCORE\":" + std::to_string(nScore) +
           ",\"DATA\":\"" + strData + "\"}";
  }
  // The callback writes to a local variable, so it has to run within MakeUI or the single frame
  // after it. The result is null when no screen was made, which the tests check before going on.
  UI_Ranking_Main* Open() {
    GameObject* pMade = nullptr;
    m_pUI->MakeUI(
        eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Ranking, [&](eUIType, eUIType, GameObject* p) { pMade = p; }, false);
    Frames(1);
    return pMade ? pMade->GetComponent<UI_Ranking_Main>() : nullptr;
  }
  // False means either that no child has this path or that the event system did not take the
  // click, so a renamed button fails the test instead of being skipped.
  static bool Click(UI_Ranking_Main& screen, const char* szPath) {
    GameObject* pButton = ui::FindInChildren(*screen.SelfObject(), szPath);
    return pButton && ui::EventSystem::Click(*pButton);
  }
  static ui::RecyclingList& List(UI_Ranking_Main& screen) { return *screen.m_ScrollRect.Get(); }
  // Null when the recycling list has no cell for the index, so the tests assert the row count
  // before they dereference a cell.
  static Row* Cell(UI_Ranking_Main& screen, int nIndex) {
    GameObject* pCell = List(screen).CellForIndex(nIndex);
    return pCell ? pCell->GetComponent<Row>() : nullptr;
  }
  // A request counts as pending for as long as its callback is registered with the network
  // manager.
  static bool Pending(Msg eType) { return ClientNetworkManager::Instance()->GetPendingCallBack(eType) != nullptr; }
  template <class T>
  T* Made(eUIType eType) {
    // The status is read only after the lookup succeeded; a popup that is not loaded, or has no
    // object, gives null.
    stUIStatus status;
    return m_pUI->GetLoadUI(eType, status) && status.UI_OBJECT ? status.UI_OBJECT->GetComponent<T>() : nullptr;
  }

  UIManager* m_pUI = nullptr;
};

// Follows one board from the empty screen to the filled list. Scores 120 down to 21 make the
// hundred rows, so 1 to 20 are cut off. The player's own place is 120 - 84 + 1 = 37.
TEST_F(RankingScreenTest, TheWeeksStageBoardShowsTheTopHundredBestFirstAndTheOwnRowFromTheList) {
  // 120 players with stages 1 to 120; the player's 84 is the 37th best.
  std::string strRows;
  for (int nScore = 1; nScore <= 120; ++nScore) {
    // Ids are 1000 plus the score, so a row can be traced back to its player: the best row is
    // 1120, the id the profile popup has to show at the end. The player's own id takes the place
    // of 1084.
    const std::string strID = nScore == 84 ? std::to_string(kRankingSelf) : std::to_string(1000 + nScore);
    std::string strNick = "P" + std::to_string(nScore);
    std::string strData = R"({\"LEVEL\":3,\"PORTRAIT\":\"PORTRAIT_A\"})";
    // The three special rows have the best scores, so they land in cells 0, 1 and 2, where they
    // are sure to be looked at.
    if (nScore == 120) strNick = "<b>Bo</b>";
    if (nScore == 119) strData = "[1]";  // JSON, but no object
    if (nScore == 118) strData = R"({\"LEVEL\":4,\"PORTRAIT\":\"NO_SUCH_ITEM\"})";
    strRows += (strRows.empty() ? "" : ",") + StageRow(strID, strNick, nScore, strData);
  }
  PutBoard("MAX_STAGE", 7, "{" + strRows + "}");

  // The hold comes after PutBoard, which itself waits for the worker, and before Open, so that the
  // screen's read queues up behind it. Taken later, the answer might already be there when the
  // empty list is checked.
  WorkerHold hold;
  UI_Ranking_Main* pScreen = Open();
  ASSERT_NE(pScreen, nullptr);
  EXPECT_EQ(pScreen->m_SeasonLabel->Text(), "7 week");
  EXPECT_EQ(pScreen->CURRENT_RANKING_TYPE(), eRankingType::MAX_STAGE);
  // Each tab has an object for the selected look and one for the unselected look, and exactly one
  // of the pair may be active. Index 0 is the stage tab and index 2 the combat tab.
  EXPECT_TRUE(pScreen->m_arrOn[0]->ActiveSelf());
  EXPECT_FALSE(pScreen->m_arrOff[0]->ActiveSelf());
  EXPECT_FALSE(pScreen->m_arrOn[1]->ActiveSelf());
  EXPECT_TRUE(pScreen->m_arrOff[2]->ActiveSelf());
  EXPECT_EQ(List(*pScreen).Count(), 0) << "nothing cached: the list is asked for and waited on";
  hold.Release();
  Settle();
  ASSERT_EQ(List(*pScreen).Count(), 100);

  Row& first = *Cell(*pScreen, 0);
  EXPECT_EQ(first.m_RankingLabel->Text(), "1");
  EXPECT_EQ(first.m_ScoreLabel->Text(), "120");
  EXPECT_TRUE(first.m_RankImage->Enabled());
  EXPECT_EQ(first.m_RankImage->GetSprite()->m_strName, "Ui_Icon_Rack_1");
  // Shown as typed, none of it read as markup.
  EXPECT_EQ(first.m_NameLabel->Text(), VornaGlobal::MarkupSafeName("<b>Bo</b>"));
  // Without this line the check above would also pass if MarkupSafeName returned its input
  // unchanged.
  EXPECT_NE(first.m_NameLabel->Text(), "<b>Bo</b>");
  EXPECT_EQ(first.m_LevelLabel->Text(), "3");
  EXPECT_TRUE(first.m_IconImage->Enabled());
  EXPECT_TRUE(first.m_StageIconObject->ActiveSelf());
  EXPECT_FALSE(first.m_CombatIconObject->ActiveSelf());
  EXPECT_FALSE(first.m_GuildRankingObject->ActiveSelf());
  // Bad row data draws a level of 0 and no portrait.
  EXPECT_EQ(Cell(*pScreen, 1)->m_LevelLabel->Text(), "0");
  EXPECT_FALSE(Cell(*pScreen, 1)->m_IconImage->Enabled());
  // The level still comes from the row's data even though its portrait is unknown: a bad portrait
  // does not discard the rest of the data.
  EXPECT_EQ(Cell(*pScreen, 2)->m_LevelLabel->Text(), "4");
  EXPECT_FALSE(Cell(*pScreen, 2)->m_IconImage->Enabled()) << "an unknown portrait";
  EXPECT_EQ(Cell(*pScreen, 2)->m_RankImage->GetSprite()->m_strName, "Ui_Icon_Rack_3");
  EXPECT_FALSE(Cell(*pScreen, 3)->m_RankImage->Enabled()) << "rank 4 has no icon";
  EXPECT_EQ(Cell(*pScreen, 3)->m_RankImage->GetSprite(), nullptr);
  // The hundredth entry counting down from 120 is 120 - 99 = 21.
  EXPECT_EQ(pScreen->LIST_RANK_DATA().back().RANK_DATA.SCORE, 21) << "the lowest of the top hundred";

  Row* pOwn = pScreen->OwnRowItem();
  ASSERT_NE(pOwn, nullptr);
  EXPECT_TRUE(pOwn->GetGameObject()->ActiveSelf());
  EXPECT_EQ(pOwn->m_RankingLabel->Text(), "37");
  // Both sources are available here: the account has the nickname with markup and stage 345, the
  // list has P84 and 84. The list wins whenever it holds the player's row.
  EXPECT_EQ(pOwn->m_NameLabel->Text(), "P84") << "the list's row, not the account";
  EXPECT_EQ(pOwn->m_ScoreLabel->Text(), "84");

  // A player row opens that player's profile, view only.
  ASSERT_TRUE(ui::EventSystem::Click(*ui::FindInChildren(*first.GetGameObject(), "StageRanking/Btn_Info")));
  Frames(1);
  const auto* pInfo = Made<UI_Guild_Account_Info_Main>(eUIType::Pf_Ui_Guild_Account_Info_Popup);
  ASSERT_NE(pInfo, nullptr);
  EXPECT_EQ(pInfo->USER_UNIQUE_ID(), 1120);
  EXPECT_EQ(pInfo->MODE(), eGuildAccountInfoMode::NONE);
  EXPECT_TRUE(Pending(Msg::GUILD_MEMBER_DETAIL_INFO));
  // The whole text has to be a number: "12x" gives 0 rather than 12, and 0 stands for no user.
  EXPECT_EQ(ranking_row::ParseUserID("12x"), 0);
  EXPECT_EQ(ranking_row::ParseUserID(""), 0);
}

// Covers the own row when the list cannot supply it, once with another player's row present and
// once with no rows at all. In both cases it is filled from the account.
TEST_F(RankingScreenTest, WithoutItsRowInTheListTheOwnPlaceShowsOutsideTheTopWithTheAccountsBestStage) {
  struct stCase {
    const char* m_szWhat;
    std::string m_strRows;
    int m_nRows;
  };
  int64_t lNow = kRankingWeek7;
  for (const stCase& c :
       {stCase{"others only", "{" + StageRow("1001", "Ann", 500) + "}", 1}, stCase{"an empty week", "null", 0}}) {
    PutBoard("MAX_STAGE", 7, c.m_strRows);
    // Past the last list's window.
    lNow += 2 * kRankingSecond;
    // The cases run at 2 s and 4 s after the base time. Without the step the second case would
    // fall in the first one's window and show its cached row.
    SetClock(lNow);
    UI_Ranking_Main* pScreen = Open();
    ASSERT_NE(pScreen, nullptr) << c.m_szWhat;
    Settle();
    EXPECT_EQ(List(*pScreen).Count(), c.m_nRows) << c.m_szWhat;
    Row& own = *pScreen->OwnRowItem();
    EXPECT_TRUE(own.GetGameObject()->ActiveSelf()) << c.m_szWhat;
    EXPECT_EQ(own.m_RankingLabel->Text(), "> 100") << c.m_szWhat;
    EXPECT_EQ(own.m_NameLabel->Text(), VornaGlobal::MarkupSafeName("<b>Me</b>")) << c.m_szWhat;
    EXPECT_EQ(own.m_ScoreLabel->Text(), "345") << c.m_szWhat;
    EXPECT_EQ(own.m_LevelLabel->Text(), "3") << "the account level of stage 345";
    EXPECT_TRUE(own.m_IconImage->Enabled()) << c.m_szWhat;
    EXPECT_FALSE(own.m_RankImage->Enabled()) << c.m_szWhat;
    EXPECT_EQ(own.RANK_DATA().RANK_DATA.USER_ID, "7");
    // The screen must be closed before the next case, so that Open starts a new one and asks for
    // the list again.
    m_pUI->CloseStackPopupUI();
    Frames(1);
  }
}

// Walks through the cache rules of the database boards: a stale board is asked for, a fresh one is
// shown from memory, and the rows in view stay until the new ones arrive.
TEST_F(RankingScreenTest, TabsAskOnlyOutsideTheirWindowAndAnUnansweredListIsWaitedForWithTheOldRowsKept) {
  PutBoard("MAX_STAGE", 7, "{" + StageRow("1001", "Ann", 50) + "," + StageRow("1002", "Cy", 40) + "}");
  // This board stores its score under COMBAT_SCORE instead of STAGE_SCORE. It has three rows
  // against the stage board's two, so the row count alone tells which board is showing.
  PutBoard("TOTAL_COMBAT", 7,
           R"({"1003":{"NICK":"Di","COMBAT_SCORE":1234567,"DATA":""},"1004":{"NICK":"Ed","COMBAT_SCORE":999,"DATA":""},
               "1005":{"NICK":"Fa","COMBAT_SCORE":5,"DATA":""}})");
  UI_Ranking_Main* pScreen = Open();
  ASSERT_NE(pScreen, nullptr);
  Settle();
  ASSERT_EQ(List(*pScreen).Count(), 2);

  // The combat board is asked for; until it lands the stage rows stay in view.
  ASSERT_TRUE(Click(*pScreen, "Tabs/Btn_Combat"));
  // No frame runs between the click and these checks, so even an answer that has already landed
  // cannot have reached the screen yet.
  EXPECT_TRUE(pScreen->m_arrOn[2]->ActiveSelf());
  EXPECT_TRUE(pScreen->m_arrOff[0]->ActiveSelf());
  EXPECT_EQ(List(*pScreen).Count(), 2);
  EXPECT_EQ(Cell(*pScreen, 0)->m_NameLabel->Text(), "Ann");
  Settle();
  ASSERT_EQ(List(*pScreen).Count(), 3);
  Row& top = *Cell(*pScreen, 0);
  EXPECT_EQ(top.m_ScoreLabel->Text(), VornaGlobal::ConvertVornaNumber(1234567, 0));
  // Makes sure that the conversion really shortens the number and that the line above does not
  // just compare equal plain digits.
  EXPECT_NE(top.m_ScoreLabel->Text(), "1234567");
  EXPECT_TRUE(top.m_CombatIconObject->ActiveSelf());
  EXPECT_FALSE(top.m_StageIconObject->ActiveSelf());
  EXPECT_EQ(top.m_LevelLabel->Text(), "0") << "empty row data";
  EXPECT_EQ(pScreen->OwnRowItem()->m_RankingLabel->Text(), "> 100") << "the own row stays the stage board's";

  // Back inside the stage board's second nothing is asked: a row written meanwhile is not seen.
  PutBoard(
      "MAX_STAGE", 7,
      "{" + StageRow("1001", "Ann", 50) + "," + StageRow("1002", "Cy", 40) + "," + StageRow("1006", "Gus", 30) + "}");
  // Only five frames, 0.25 s, have run since the screen was opened, so the stage list is still
  // within its second and the third row goes unnoticed.
  ASSERT_TRUE(Click(*pScreen, "Tabs/Btn_Stage"));
  EXPECT_EQ(List(*pScreen).Count(), 2) << "shown at once from the cache";
  Settle();
  EXPECT_EQ(List(*pScreen).Count(), 2);
  ASSERT_TRUE(Click(*pScreen, "Tabs/Btn_Stage")) << "the shown tab does nothing";
  SetClock(kRankingWeek7 + 2 * kRankingSecond);
  // The two clicks follow each other without a frame, so both boards are asked for before either
  // is shown. Only the last tab may fill the list, and only once: a list added twice would hold
  // six entries instead of three.
  ASSERT_TRUE(Click(*pScreen, "Tabs/Btn_Combat"));
  ASSERT_TRUE(Click(*pScreen, "Tabs/Btn_Stage"));
  Settle();
  EXPECT_EQ(List(*pScreen).Count(), 3) << "outside the window the board is asked again";
  EXPECT_EQ(pScreen->LIST_RANK_DATA().size(), 3u) << "one wait shows the list once";
}

// The answer's EXP values run 150, 5, 500, 900, so sorting by them in either direction would
// change the order and fail the test.
TEST_F(RankingScreenTest, GuildRowsKeepTheServersOrderWithEmblemMasterNameAndLevel) {
  UI_Ranking_Main* pScreen = Open();
  ASSERT_NE(pScreen, nullptr);
  ASSERT_TRUE(Click(*pScreen, "Tabs/Btn_Guild"));
  ASSERT_TRUE(Pending(Msg::GUILD_RANKING_ALL));
  // Each guild is a JSON text inside the array, not a nested object, hence the escaped quotes. The
  // last two leave out emblem and master, and such records must still get their row.
  const std::string strGuilds = R"({"GUILD_RANKING":[
      "{\"ID\":31,\"NAME\":\"<i>Ace</i>\",\"EXP\":150,\"F_I\":1,\"S_I\":2,\"C_I\":3,\"MASTER\":\"<b>Boss</b>\"}",
      "{\"ID\":32,\"NAME\":\"Owls\",\"EXP\":5,\"F_I\":9,\"S_I\":9,\"C_I\":9,\"MASTER\":\"Hoo\"}",
      "{\"ID\":33,\"NAME\":\"Bees\",\"EXP\":500}", "{\"ID\":34,\"NAME\":\"Ants\",\"EXP\":900}"]})";
  // Hands the answer to the network manager as if the server had sent it; the frames after it let
  // the waiting screen pick it up.
  ClientNetworkManager::Instance()->OnReceived(Msg::GUILD_RANKING_ALL, json::Parse(strGuilds).m_Node);
  Frames(2);
  ASSERT_EQ(List(*pScreen).Count(), 4);
  Row& ace = *Cell(*pScreen, 0);
  EXPECT_TRUE(ace.m_GuildRankingObject->ActiveSelf());
  EXPECT_FALSE(ace.m_StageRankingObject->ActiveSelf());
  EXPECT_EQ(ace.m_RankingLabel->Text(), "1");
  EXPECT_EQ(ace.m_GuildName->Text(), VornaGlobal::MarkupSafeName("<i>Ace</i>"));
  EXPECT_EQ(ace.m_GuildMasterName->Text(), VornaGlobal::MarkupSafeName("<b>Boss</b>"));
  // An EXP of 150 is above both steps of the table and gives level 2. The Owls' 5 is below both
  // and still gives level 1, never 0.
  EXPECT_EQ(ace.m_GuildLevel->Text(), "2");
  EXPECT_EQ(ace.m_GuildFrame->GetSprite()->m_strName, "back_1");
  EXPECT_EQ(ace.m_GuildSymbol->GetSprite()->m_strName, "symbol_2");
  EXPECT_EQ(ace.m_GuildFrame->GetColor().g, 0.0f) << "tinted with the colour row";
  Row& owls = *Cell(*pScreen, 1);
  EXPECT_EQ(owls.m_RankingLabel->Text(), "2");
  EXPECT_EQ(owls.m_RankImage->GetSprite()->m_strName, "Ui_Icon_Rack_2");
  EXPECT_EQ(owls.m_GuildLevel->Text(), "1") << "below every level row";
  EXPECT_EQ(owls.m_GuildFrame->GetSprite(), nullptr) << "an emblem index without a row";
  EXPECT_EQ(Cell(*pScreen, 3)->m_GuildName->Text(), "Ants");
  EXPECT_FALSE(Cell(*pScreen, 3)->m_RankImage->Enabled());
  // A record that does not parse draws no emblem and the first level; the next good one draws again.
  Row& own = *pScreen->OwnRowItem();
  // The record has rank 5, id 35 and null data. Using the same row object for a bad record and
  // then a good one imitates a recycled cell: what the first one hides, the second has to switch
  // on again.
  own.RANK_DATA({5, {}, {"35", 0, nullptr}, eRankingType::GUILD});
  EXPECT_FALSE(own.m_GuildFrame->Enabled());
  EXPECT_FALSE(own.m_GuildSymbol->Enabled());
  EXPECT_EQ(own.m_GuildLevel->Text(), "1");
  EXPECT_EQ(own.m_GuildName->Text(), "");
  own.RANK_DATA(ace.RANK_DATA());
  EXPECT_TRUE(own.m_GuildFrame->Enabled());

  // Inside the guild list's minute nothing is asked again.
  ASSERT_TRUE(Click(*pScreen, "Tabs/Btn_Stage"));
  // 59 s is the last full second inside the guild list's minute. The stage tab was opened in
  // between because a click on the shown tab does nothing and would prove nothing here.
  SetClock(kRankingWeek7 + 59 * kRankingSecond);
  ASSERT_TRUE(Click(*pScreen, "Tabs/Btn_Guild"));
  EXPECT_FALSE(Pending(Msg::GUILD_RANKING_ALL));
  EXPECT_EQ(List(*pScreen).Count(), 4);

  // A guild row opens that guild's profile over the screen.
  ASSERT_TRUE(
      ui::EventSystem::Click(*ui::FindInChildren(*Cell(*pScreen, 0)->GetGameObject(), "GuildRanking/Btn_GuildInfo")));
  Frames(1);
  const auto* pGuild = Made<UI_Guild_Info_Main>(eUIType::Pf_Ui_Guild_Info_Popup);
  ASSERT_NE(pGuild, nullptr);
  ASSERT_NE(pGuild->GUILD_INFO(), nullptr);
  EXPECT_EQ(pGuild->GUILD_INFO()->UNIQUE_ID, 31);
  // The data keeps the name as the server sent it; only the row's label makes the markup harmless.
  EXPECT_EQ(pGuild->GUILD_INFO()->GUILD_NAME, "<i>Ace</i>");
}

// Checks which weeks are offered, then picks an older one and follows it to the board, and last
// makes sure that nothing of that choice is left when the screen is opened again.
TEST_F(RankingScreenTest, TheWeekListOffersThisWeekAndUpToFiveBeforeAndAnotherWeekShowsOnTheCurrentTab) {
  struct stCase {
    int64_t m_lNow;
    std::vector<int32_t> m_listWeek;
  };
  // Week 3 stops at 1 because there is no week 0, while week 9 gives the full six entries, 9 down
  // to 4. The order matters: the last case leaves the clock in week 9, which the rest of the test
  // needs.
  for (const stCase& c : {stCase{kRankingWeek3, {3, 2, 1}}, stCase{kRankingWeek9, {9, 8, 7, 6, 5, 4}}}) {
    SetClock(c.m_lNow);
    UI_Ranking_Main* pScreen = Open();
    ASSERT_NE(pScreen, nullptr);
    ASSERT_TRUE(Click(*pScreen, "Btn_Weekly"));
    std::vector<int32_t> listWeek;
    for (const auto& hItem : pScreen->LIST_SEASON()) listWeek.push_back(hItem->WEEKLY());
    EXPECT_EQ(listWeek, c.m_listWeek);
    ASSERT_TRUE(Click(*pScreen, "Btn_Weekly")) << "a second press closes the list";
    EXPECT_TRUE(pScreen->LIST_SEASON().empty());
    m_pUI->CloseStackPopupUI();
    Frames(1);
  }

  // Only week 8 has a combat row, so a list with one entry shows that the older week was really
  // loaded.
  PutBoard("TOTAL_COMBAT", 8, R"({"1003":{"NICK":"Di","COMBAT_SCORE":77,"DATA":""}})");
  UI_Ranking_Main* pScreen = Open();
  ASSERT_NE(pScreen, nullptr);
  ASSERT_TRUE(Click(*pScreen, "Tabs/Btn_Combat"));
  Settle();
  ASSERT_TRUE(Click(*pScreen, "Btn_Weekly"));
  ASSERT_EQ(pScreen->LIST_SEASON().size(), 6u);
  // The newest week comes first, so index 0 is week 9 and index 1 is week 8. The second reference
  // is still used after its click, which works because the item goes back to the pool and is not
  // destroyed.
  UI_Ranking_Weekly_GridItem& shown = *pScreen->LIST_SEASON()[0].Get();
  UI_Ranking_Weekly_GridItem& last = *pScreen->LIST_SEASON()[1].Get();
  EXPECT_EQ(shown.m_WeeklyLabel->Text(), "9 week");
  EXPECT_TRUE(shown.m_SelectObject->ActiveSelf());
  EXPECT_FALSE(last.m_SelectObject->ActiveSelf());
  EXPECT_EQ(last.GetGameObject()->GetTransform()->Parent(), pScreen->m_WeeklyLayoutTransform.Get());
  ASSERT_TRUE(ui::EventSystem::Click(*shown.GetGameObject()));
  EXPECT_EQ(pScreen->LIST_SEASON().size(), 6u) << "the week shown: nothing happens";

  ASSERT_TRUE(ui::EventSystem::Click(*last.GetGameObject()));
  EXPECT_TRUE(pScreen->LIST_SEASON().empty());
  EXPECT_EQ(last.PARENT_HANDLER(), nullptr) << "back in the pool, no longer the screen's";
  EXPECT_EQ(pScreen->CURRENT_SEASON(), 8);
  EXPECT_EQ(pScreen->m_SeasonLabel->Text(), "8 week");
  EXPECT_EQ(pScreen->CURRENT_RANKING_TYPE(), eRankingType::TOTAL_COMBAT);
  // Week 8 has not been loaded before, so its board has to be asked for and waited on even though
  // the combat tab was already open.
  Settle();
  ASSERT_EQ(List(*pScreen).Count(), 1);
  EXPECT_EQ(Cell(*pScreen, 0)->m_NameLabel->Text(), "Di");

  // Each opening starts again on the stage board of the current week; week items left open when
  // the screen closed come back from the pool for the next one.
  ASSERT_TRUE(Click(*pScreen, "Btn_Weekly"));
  // Closes the screen with the week list still open on purpose, so that its items have to be
  // returned by the closing itself. The old screen pointer must not be used after this.
  m_pUI->CloseStackPopupUI();
  Frames(2);
  pScreen = Open();
  ASSERT_NE(pScreen, nullptr);
  EXPECT_EQ(pScreen->CURRENT_RANKING_TYPE(), eRankingType::MAX_STAGE);
  EXPECT_EQ(pScreen->CURRENT_SEASON(), 9);
  ASSERT_TRUE(Click(*pScreen, "Btn_Weekly"));
  ASSERT_EQ(pScreen->LIST_SEASON().size(), 6u);
  EXPECT_TRUE(pScreen->LIST_SEASON()[5]->GetGameObject()->ActiveInHierarchy());
  EXPECT_EQ(pScreen->LIST_SEASON()[5]->m_WeeklyLabel->Text(), "4 week");
}

// Drives the row component alone, without a list or a screen around it, by setting its data and
// rank and calling Refresh.
TEST_F(RankingScreenTest, TheSingleStageRowShowsItsOwnRankAndTheScoreAsItIs) {
  GameObject* pObject = GameObject::Create("StageRow");
  UI_Ranking_Stage_GridItem::BuildTemplate(*pObject);
  auto& row = *pObject->GetComponent<UI_Ranking_Stage_GridItem>();
  // The row data is passed directly here and not inside another JSON string, so its quotes are not
  // escaped as they are in StageRow.
  row.RANKING_DATA({"1001", "<b>Bo</b>", 12.5, R"({"LEVEL":9,"PORTRAIT":"PORTRAIT_A"})"});
  // Rank 2 has an icon and 999 has none; the empty name marks the second case. Even 999 is written
  // out, where the leaderboard's own row would show "> 100".
  for (const auto& [nRank, szIcon] : {std::pair{2, "Ui_Icon_Rack_2"}, std::pair{999, ""}}) {
    row.RANK(nRank);
    row.Refresh();
    EXPECT_EQ(row.m_RankingLabel->Text(), std::to_string(nRank)) << "no outside-the-top text";
    EXPECT_EQ(row.m_RankImage->Enabled(), *szIcon != 0) << nRank;
  }
  EXPECT_EQ(row.m_ScoreLabel->Text(), "12.5");
  EXPECT_EQ(row.m_LevelLabel->Text(), "9");
  EXPECT_EQ(row.m_NameLabel->Text(), VornaGlobal::MarkupSafeName("<b>Bo</b>"));
  EXPECT_TRUE(row.m_IconImage->Enabled());
  // Calls the handler directly instead of clicking a button; the popup must get the numeric id
  // parsed from "1001".
  row.OnClickInfo();
  Frames(1);
  const auto* pInfo = Made<UI_Guild_Account_Info_Main>(eUIType::Pf_Ui_Guild_Account_Info_Popup);
  ASSERT_NE(pInfo, nullptr);
  EXPECT_EQ(pInfo->USER_UNIQUE_ID(), 1001);
}

}  // namespace
