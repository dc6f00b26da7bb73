// The chat screen played by its buttons: lines come through the embedded cloud database's
// listeners, newest on top; the row's three looks and its bubble; writing a line (filtered,
// refused during a block); a sender's details with report, block and profile; the black list.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "core/VornaTimeManager.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/UIManager.h"
#include "data/DataFixture.h"
#include "data/ItemTemplateManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "guild/GuildInstanceManager.h"
#include "platform/Services.h"
#include "platform/assets/Assets.h"
#include "platform/cloud/Database.h"
#include "platform/common/DateTime.h"
#include "platform/device/Preferences.h"
#include "platform/json/Json.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "screens/guild/UI_Guild_Account_Info_Main.h"
#include "screens/social/UI_BlackList_Main.h"
#include "screens/social/UI_Chat_DetailInfo_Main.h"
#include "screens/social/UI_Chat_Main.h"
#include "server/ClientNetworkManager.h"
#include "social/ArenaTemplateManager.h"
#include "social/ChatInfoInstanceManager.h"
#include "social/ChatInfoManager.h"
#include "social/ChatMessageManager.h"

namespace {

using engine::GameObject;

constexpr int64_t kChatSelf = 4242;
constexpr int64_t kChatNow = 639'000'000'000'000'000;
// One hour in ticks of 100 ns: 3600 seconds times ten million.
constexpr int64_t kChatHour = 36'000'000'000;

// The tests compare finished sentences, so the numbered placeholders here decide the expected
// texts: "{0} blocked for {1}" takes the name first, then the remaining time.
constexpr const char* kChatStrings = R"js([
  {"KEY":"VORNA_POLICE","ENGLISH":"Game Guard"},
  {"KEY":"STRING_REQUIRE_NICKNAME","ENGLISH":"Set a nickname"},
  {"KEY":"STRING_CHAT_NO_CHAT_MESSAGE","ENGLISH":"{0} blocked for {1}"},
  {"KEY":"STRING_CHAT_REPORT_COUNT_EXCEED","ENGLISH":"only {0} a day"},
  {"KEY":"STRING_CHAT_REPORT_MESSAGE","ENGLISH":"report {0}? {1} left"},
  {"KEY":"STRING_CHAT_ALREADY_REPORT_MESSAGE","ENGLISH":"again in {0}"}])js";

// Gives each test a signed-in player called Me, a chat with its tables and strings, and a database
// that the helpers drain by hand. The cached guild and chat info managers belong to the player's
// user data, and the fixture only borrows them.
class ChatScreenTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    UI_Chat_Main::RegisterTemplate();
    UI_Guild_Account_Info_Main::RegisterTemplate();
    // The numbers matter later: league 2 covers scores 0 to 999, a player may report 5 times, and
    // the same sender can be reported again after 24 hours.
    LoadTables({{VornaString::ITEM_TEMPLATE, R"({"S":{"FACE_1":{"TYPE":1007,"ICON":"icon_face"}}})"},
                {VornaString::ARENA_TEMPLATE,
                 R"({"CHATTING":[{"LEAGUE_TYPE":2,"MIN_SCORE":0,"MAX_SCORE":999,"ICON":"icon_league"}]})"},
                {"CHAT_INFO", R"({"CHAT_INFO":[{"MAX_REPORT_COUNT":5,"RETRY_REPORT_HOUR":24}]})"}});
    StringTableManager::Instance()->_LoadStringTable(kChatStrings);
    // One banned word of four letters, which the submit test expects to see masked.
    StringTableManager::Instance()->_LoadFilterTable(R"({"WORDS":[{"FILTER":"darn"}]})");
    ItemTemplateManager::Instance();
    ArenaTemplateManager::Instance();
    ChatInfoManager::Instance();
    VornaTimeManager::Instance()->_RefreshTime(kChatNow);
    UserManager::Instance()->SELF_USER_ID(kChatSelf);
    UserData* pSelf = UserManager::Instance()->GetSelf();
    pSelf->USER_INSTANCE().USER_ID(kChatSelf);
    // The nickname is more than a label: the rows compare it with a line's sender to decide which
    // look to draw.
    pSelf->USER_INSTANCE().NICK_NAME("Me");
    pSelf->USER_INSTANCE().SELECT_PORTRAIT_TKEY("FACE_1");
    m_pGuild = pSelf->GetManager<GuildInstanceManager>();
    // The manager is added only if the user has none yet, so one that is already there is reused
    // and not doubled.
    if (!m_pGuild) m_pGuild = pSelf->AddManager<GuildInstanceManager>(eInstanceManagerUseTarget::CLIENT);
    m_pChatInfo = pSelf->GetManager<ChatInfoInstanceManager>();
    if (!m_pChatInfo) m_pChatInfo = pSelf->AddManager<ChatInfoInstanceManager>(eInstanceManagerUseTarget::CLIENT);

    std::vector<assets::stAssetEntry> listUI{{"ui", assets::eAssetType::Text}};
    for (const char* szName : {"Pf_Ui_Chat", UI_Chat_GridItem::kTemplateName, UI_BlackList_GridItem::kTemplateName,
                               "Pf_Ui_Guild_Account_Info_Popup"})
      listUI.push_back({szName, assets::eAssetType::Template});
    assets::AssetBundleManager::SetManifest({"ui", "icon"});
    assets::AssetBundleManager::AddBundle("ui", listUI);
    assets::AssetBundleManager::AddBundle("icon", {{"icon", assets::eAssetType::Text},
                                                   {"icon_face", assets::eAssetType::Sprite, 0, 64, 64},
                                                   {"icon_league", assets::eAssetType::Sprite, 0, 64, 64}});
    m_pUI = UIManager::Instance();
    // The message manager is brought up before any test writes a line, so it is there to receive
    // what PutLine stores.
    ChatMessageManager::Instance();
    Frames(3);
  }
  void Frames(int nCount) {
    for (int n = 0; n < nCount; ++n) world.Tick(0.1);
  }
  static ChatMessageManager& Chat() { return *ChatMessageManager::Instance(); }
  // The order matters: the first call waits until the database has finished its work, the second
  // runs the resulting callbacks on this thread. Polling first could miss callbacks that are not
  // queued yet.
  static void Settle() {
    cloud::WaitIdle();
    cloud::PollMainThread();
  }
  // A line another device wrote into the world chat under that key.
  static void PutLine(int64_t lTicks, const std::string& strSender, const std::string& strMessage,
                      const std::string& strID = "9") {
    // The tick value is the database key and comes back as the line's TICKS. Sender, message and
    // id are pasted into the JSON unescaped, so test texts must not contain quotes or backslashes.
    VornaGlobal::GetFirebaseCommunityRoot()
        .Child("COMMUNITY/CHAT/NORMAL/" + std::to_string(lTicks))
        .SetRawJsonValueAsync(R"({"SENDER":")" + strSender + R"(","ID":")" + strID + R"(","MESSAGE":")" + strMessage +
                              R"("})");
    // Settling here means the line has gone through the listeners when the helper returns.
    Settle();
  }
  // Opens the chat and runs two frames for it to appear; null if it was not made in that time. The
  // callback writes to a local, so it must not fire after the return.
  UI_Chat_Main* Open() {
    GameObject* pMade = nullptr;
    m_pUI->MakeUI(
        eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Chat, [&](eUIType, eUIType, GameObject* p) { pMade = p; }, false);
    Frames(2);
    return pMade ? pMade->GetComponent<UI_Chat_Main>() : nullptr;
  }
  // The row drawn for that index of the list.
  static UI_Chat_GridItem* Row(UI_Chat_Main& screen, int nIndex) {
    // An index without a drawn cell gives null, so callers that use the row directly must first
    // have scrolled it into view.
    GameObject* pCell = screen.m_listView->CellForIndex(nIndex);
    return pCell ? pCell->GetComponent<UI_Chat_GridItem>() : nullptr;
  }
  // The placeholder text turns an absent row into a readable comparison failure instead of a null
  // access.
  static std::string RowMessage(UI_Chat_Main& screen, int nIndex) {
    const UI_Chat_GridItem* pRow = Row(screen, nIndex);
    return pRow ? pRow->MESSAGE_DATA().MESSAGE : "<no row>";
  }
  // A row made from the template on its own, showing the line.
  UI_Chat_GridItem* MakeRow(const stChatMessageData& line) {
    GameObject* pObject = engine::Instantiate(*m_pUI->GetUIPrefab(UI_Chat_GridItem::kTemplateName));
    auto* pRow = pObject->GetComponent<UI_Chat_GridItem>();
    pRow->MESSAGE_DATA(line);
    pRow->Refresh();
    return pRow;
  }
  // The newest box is the last in the list. An empty string means that no box is there.
  std::string LastBox() const {
    return m_pUI->MESSAGE_BOX_DATA().empty() ? std::string() : m_pUI->MESSAGE_BOX_DATA().back().DESC;
  }
  // False covers both a path without a button and a button that refused the click.
  static bool Click(GameObject& root, const char* szPath) {
    ui::Button* pButton = ui::FindWidget<ui::Button>(root, szPath);
    return pButton && pButton->Click();
  }
  // The tests call this again and again for the same id and rely on getting the same record back,
  // since a block time set through it has to be seen by the screen.
  ChatInfoInstanceData& OwnChatInfo() { return *m_pChatInfo->AddNewUser(kChatSelf); }
  // The clock runs on with the frames.
  static int64_t Now() { return VornaTimeManager::Instance()->CURRENT_TICKS(); }

  UIManager* m_pUI = nullptr;
  GuildInstanceManager* m_pGuild = nullptr;
  ChatInfoInstanceManager* m_pChatInfo = nullptr;
};

TEST_F(ChatScreenTest, RowsShowTheNewestLineFirstAndEveryChangeKeepsTheScrollPosition) {
  // Keys 1000 to 1011 carry m0 to m11, so row i must show m(11 - i).
  for (int i = 0; i < 12; ++i) PutLine(1000 + i, "Ann", "m" + std::to_string(i));
  UI_Chat_Main* pScreen = Open();
  ASSERT_NE(pScreen, nullptr);
  EXPECT_EQ(UI_Chat_Main::Instance(), pScreen);
  ui::RecyclingList& list = *pScreen->m_listView;
  EXPECT_EQ(list.Count(), 12);
  EXPECT_EQ(RowMessage(*pScreen, 0), "m11");
  EXPECT_EQ(RowMessage(*pScreen, 1), "m10");
  // Rows of different heights stack under each other.
  const auto* pFirst = list.CellForIndex(0)->GetComponent<ui::RectTransform>();
  const auto* pSecond = list.CellForIndex(1)->GetComponent<ui::RectTransform>();
  // Positions fall as rows go down, so the signs are flipped: the second row's top lies at the
  // first row's top plus its height.
  EXPECT_FLOAT_EQ(-pSecond->AnchoredPosition().y, -pFirst->AnchoredPosition().y + pFirst->SizeDelta().y);

  list.ScrollToRow(3);
  PutLine(1100, "Bob", "new");
  EXPECT_EQ(list.Count(), 13);
  EXPECT_EQ(list.FirstVisibleRow(), 3) << "a new line keeps the scroll position";
  // Row 3 showed m8 before. The new line pushed every row down by one, so the same position now
  // holds m9: the scroll offset is kept, not the line under it.
  EXPECT_EQ(RowMessage(*pScreen, 3), "m9");

  // A guild line while the world tab is shown redraws the world rows: a renamed player sees its
  // old lines in the other look.
  PutLine(1101, "Me", "mine");
  list.ScrollToRow(0);
  // PutLine gave this line id 9, not the player's own id, so the own look here comes from the
  // matching nickname.
  ASSERT_TRUE(Row(*pScreen, 0)->m_SelfLayout.m_Object->ActiveSelf());
  UserManager::Instance()->GetSelf()->USER_INSTANCE().NICK_NAME("Renamed");
  // Guild lines are handed straight to the manager, without passing through the database.
  Chat().AddGuildMessage({.SENDER = "Guildie", .MESSAGE = "hi", .TICKS = 5});
  // Twelve lines plus those of Bob and Me make 14; the guild line must not be counted on the world
  // tab.
  EXPECT_EQ(list.Count(), 14);
  EXPECT_TRUE(Row(*pScreen, 0)->m_OtherLayout.m_Object->ActiveSelf());

  // The guild tab: its own lines, and the notice while the player has no guild.
  pScreen->OnClickTab(UI_Chat_Main::kGuildTab);
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(RowMessage(*pScreen, 0), "hi");
  EXPECT_TRUE(pScreen->m_arrGuildObject[0]->ActiveSelf());
  EXPECT_TRUE(pScreen->m_arrTabOn[1]->ActiveSelf());
  EXPECT_FALSE(pScreen->m_arrTabOn[0]->ActiveSelf());
  EXPECT_TRUE(pScreen->m_arrTabOff[0]->ActiveSelf());
  pScreen->OnClickTab(UI_Chat_Main::kWorldTab);
  EXPECT_FALSE(pScreen->m_arrGuildObject[0]->ActiveSelf());
  // The parsed member id equals the player's own, which makes the player a member of guild 8.
  m_pGuild->ParseSelfMember(json::Parse(R"({"ID":4242,"STATUS":2,"GUILD_ID":8})").m_Node);
  pScreen->OnClickTab(UI_Chat_Main::kGuildTab);
  EXPECT_FALSE(pScreen->m_arrGuildObject[0]->ActiveSelf()) << "a member sees no notice";

  // Closed, the screen stops listening and is no longer the live one.
  ASSERT_TRUE(Click(*pScreen->GetGameObject(), "Btn_Exit"));
  Frames(2);
  EXPECT_EQ(UI_Chat_Main::Instance(), nullptr);
  PutLine(1102, "Bob", "after");
  // The manager goes on collecting without a screen: the 14 world lines and this one make 15. The
  // guild line is kept apart.
  EXPECT_EQ(Chat().LIST_MESSAGE_DATA().size(), 15u);
}

TEST_F(ChatScreenTest, EachLineTakesExactlyOneLookWithItsSenderTimeIconsAndBubble) {
  // Five past one in the afternoon, chosen so that the 12-hour text differs from the 24-hour one:
  // 13:05 becomes PM 01:05.
  const int64_t lOneFivePM = DateTime::FromDate(2026, 12, 29, 13, 5).Ticks();
  struct stCase {
    stChatMessageData m_line;
    const char* m_szLook;
    std::string m_strSender;
  };
  const std::vector<stCase> listCases = {
      {{.SENDER = "Me", .MESSAGE = "own", .PORTRAIT = "FACE_1", .USER_ID = 77}, "Self", "Me"},
      {{.SENDER = ChatMessageManager::VORNA_POLICE, .MESSAGE = "Troll is blocked"}, "Police", "Game Guard"},
      {{.SENDER = "Name", .MESSAGE = "hey", .GUILD_NAME = "Ace", .LEAGUE_TYPE = 2, .SCORE = 500},
       "Other",
       "Name <color=#FFD95E> <Ace></color>"},
      // Typed markup is shown, never read: neither the name nor the guild can restyle the row.
      {{.SENDER = "<color=red>X", .MESSAGE = "<b>loud</b>", .GUILD_NAME = "A>B"},
       "Other",
       "<noparse><</noparse><noparse>color=red>X</noparse> <color=#FFD95E> <<noparse>A>B</noparse>></color>"},
      // A line with empty fields and an unknown portrait still draws.
      {{}, "Other", ""},
      {{.SENDER = "Ghost", .PORTRAIT = "NO_SUCH_ITEM", .LEAGUE_TYPE = 7, .SCORE = -1}, "Other", "Ghost"},
  };
  for (const stCase& c : listCases) {
    SCOPED_TRACE(c.m_line.SENDER);
    // The case is constant, so a copy receives the common time.
    stChatMessageData line = c.m_line;
    line.TICKS = lOneFivePM;
    UI_Chat_GridItem* pRow = MakeRow(line);
    const stChatLayout* arrLayout[] = {&pRow->m_SelfLayout, &pRow->m_PoliceLayout, &pRow->m_OtherLayout};
    const stChatLayout* pShown = nullptr;
    // Finds the active look and fails on a second one. The null check after the loop catches a row
    // that shows none.
    for (const stChatLayout* pLayout : arrLayout) {
      if (!pLayout->m_Object->ActiveSelf()) continue;
      EXPECT_EQ(pShown, nullptr) << "one look only";
      pShown = pLayout;
    }
    ASSERT_NE(pShown, nullptr);
    EXPECT_EQ(pShown->m_Object->Name(), c.m_szLook);
    EXPECT_EQ(pShown->m_SenderLabel->Text(), c.m_strSender);
    EXPECT_EQ(pShown->m_TimeLabel->Text(), "PM 01:05");
    // The message goes into its label unchanged, even with tags in it, whereas typed angle
    // brackets in names are wrapped in noparse.
    EXPECT_EQ(pShown->m_MessageLabel->Text(), line.MESSAGE);
    // A look may come without a portrait image, and then neither icon is checked.
    if (pShown->m_PortraitImage) {
      // Only FACE_1 exists in the item table. An empty or unknown portrait key must leave the
      // image off.
      EXPECT_EQ(pShown->m_PortraitImage->Enabled(), line.PORTRAIT == "FACE_1");
      // League 2 with score 500 falls into the loaded range of 0 to 999 and gets its icon. League
      // 7 matches no row, so the icon stays hidden.
      EXPECT_EQ(pShown->m_ArenaRankImage->Enabled(), line.LEAGUE_TYPE == 2);
    }
  }
  // The edges of the 12-hour clock: half past midnight is AM 12:30, not 00:30, and noon already
  // counts as PM.
  EXPECT_EQ(UI_Chat_GridItem::FormatTime(DateTime::FromDate(2026, 1, 1, 0, 30).Ticks()), "AM 12:30");
  EXPECT_EQ(UI_Chat_GridItem::FormatTime(DateTime::FromDate(2026, 1, 1, 12, 0).Ticks()), "PM 12:00");

  // The bubble: a short line keeps its width, a long one wraps at 500 and grows by its lines.
  for (const size_t nLetters : {size_t{10}, size_t{100}}) {
    UI_Chat_GridItem* pRow = MakeRow({.SENDER = "Bob", .MESSAGE = std::string(nLetters, 'w')});
    const stChatLayout& layout = pRow->m_OtherLayout;
    const engine::Vector2 vLabel =
        layout.m_MessageLabel->GetGameObject()->GetComponent<ui::RectTransform>()->SizeDelta();
    const float fPreferred = layout.m_MessageLabel->PreferredWidth();
    EXPECT_FLOAT_EQ(vLabel.x, fPreferred > 500 ? 500.f : fPreferred);
    EXPECT_GT(vLabel.y, 0.f);
    if (fPreferred > 500) {
      // A height above 1.25 font sizes is taken as proof of more than one line.
      EXPECT_GT(vLabel.y, layout.m_MessageLabel->FontSize() * 1.25f);
    }
    // The background adds 20 to the label in both directions, so a label wrapped at 500 gets a
    // bubble 520 wide.
    EXPECT_FLOAT_EQ(layout.m_MessageBackground->SizeDelta().x, vLabel.x + 20);
    EXPECT_FLOAT_EQ(layout.m_MessageBackground->SizeDelta().y, vLabel.y + 20);
    const engine::Vector2 vRow = pRow->GetGameObject()->GetComponent<ui::RectTransform>()->SizeDelta();
    EXPECT_FLOAT_EQ(vRow.x, 757.f);
    // The row is 50 taller than its label, which leaves 30 beyond the bubble's height. The list
    // stacks rows by this height.
    EXPECT_FLOAT_EQ(vRow.y, vLabel.y + 50);
  }
}

// The refusals are tried one after another on the same screen, and each condition is undone before
// the next, so every click is stopped by the one being tested.
TEST_F(ChatScreenTest, SubmittingSendsTheFilteredLineOnlyWhenItMayBeSent) {
  UI_Chat_Main* pScreen = Open();
  ASSERT_NE(pScreen, nullptr);
  GameObject& root = *pScreen->GetGameObject();
  ui::InputField& input = *pScreen->m_InputField;
  // The count before the first click; finding it unchanged later proves that the silent refusals
  // opened no box.
  const size_t nBoxes = m_pUI->MESSAGE_BOX_DATA().size();

  // Nothing to send, or the chat switched off: nothing happens and the text stays.
  ASSERT_TRUE(Click(root, "Btn_Submit"));
  input.SetText("hello");
  platform::Services::Prefs().SetInt("CHAT_OFF", 1);
  ASSERT_TRUE(Click(root, "Btn_Submit"));
  // Pending database work is drained first, so a line sent by mistake would have had its effect
  // before the checks.
  Settle();
  EXPECT_EQ(input.Text(), "hello");
  EXPECT_EQ(m_pUI->MESSAGE_BOX_DATA().size(), nBoxes);
  platform::Services::Prefs().SetInt("CHAT_OFF", 0);

  // Without a nickname the player is told to choose one.
  UserManager::Instance()->GetSelf()->USER_INSTANCE().NICK_NAME("");
  ASSERT_TRUE(Click(root, "Btn_Submit"));
  EXPECT_EQ(LastBox(), "Set a nickname");
  UserManager::Instance()->GetSelf()->USER_INSTANCE().NICK_NAME("Me");

  // A block that ends now still refuses; a tick later the line goes, its banned word masked.
  const int64_t lBlock = 2 * kChatHour + 61 * DateTime::kTicksPerSecond;
  // The block lasts 2 h 1 min 1 s, but the message gives only two parts, hours and minutes. The
  // extra second is dropped, so the expected text is built from 2 h and 60 s.
  OwnChatInfo().CHAT_BLOCK_TICKS(Now() + lBlock);
  ASSERT_TRUE(Click(root, "Btn_Submit"));
  EXPECT_EQ(LastBox(),
            "Me blocked for " + VornaGlobal::ConvertVornaTime(2 * kChatHour + 60 * DateTime::kTicksPerSecond, 4))
      << "two parts of the rest";
  // The block's end counts as blocked: an end equal to the current time refuses, and one tick
  // earlier lets the line go. No frame runs between the two tries, so the clock cannot blur this
  // edge.
  OwnChatInfo().CHAT_BLOCK_TICKS(Now());
  input.SetText("darn it");
  ASSERT_TRUE(Click(root, "Btn_Submit"));
  Settle();
  // A refused line stays in the field for another try; only the successful submit below empties
  // it.
  EXPECT_EQ(input.Text(), "darn it");
  EXPECT_TRUE(Chat().LIST_MESSAGE_DATA().empty());
  OwnChatInfo().CHAT_BLOCK_TICKS(Now() - 1);
  ASSERT_TRUE(Click(root, "Btn_Submit"));
  Settle();
  EXPECT_EQ(input.Text(), "");
  ASSERT_EQ(Chat().LIST_MESSAGE_DATA().size(), 1u);
  const stChatMessageData& sent = Chat().LIST_MESSAGE_DATA().back();
  // Each of the four letters of the banned word becomes an asterisk, and the rest is untouched.
  EXPECT_EQ(sent.MESSAGE, "**** it");
  EXPECT_EQ(sent.SENDER, "Me");
  EXPECT_EQ(sent.USER_ID, kChatSelf);
  EXPECT_EQ(sent.PORTRAIT, "FACE_1");
  EXPECT_EQ(RowMessage(*pScreen, 0), "**** it") << "the line came back through the listener";
}

// One long session on a single chat screen, where later steps build on the data left by earlier
// ones, so the blocks cannot be reordered freely.
TEST_F(ChatScreenTest, TheDetailPanelReportsBlocksAndOpensTheProfile) {
  PutLine(2000, "Troll", "spam", "55");
  PutLine(2001, "Troll", "more spam", "55");
  PutLine(2002, ChatMessageManager::VORNA_POLICE, "notice", "0");
  UI_Chat_Main* pScreen = Open();
  ASSERT_NE(pScreen, nullptr);
  UI_Chat_DetailInfo_Main& detail = *pScreen->m_DetailInfoHandler;
  GameObject& panel = *detail.GetGameObject();
  EXPECT_FALSE(panel.ActiveSelf());
  // The manager's list runs oldest first, so index 0 is the line with key 2000, while row 1 on
  // screen is key 2001. It is a copy because blocking later removes this sender's lines from the
  // list.
  const stChatMessageData troll = Chat().LIST_MESSAGE_DATA()[0];
  ASSERT_TRUE(
      Row(*pScreen, 1)->m_OtherLayout.m_MessageBackground->GetGameObject()->GetComponent<ui::Button>()->Click());
  ASSERT_TRUE(panel.ActiveSelf());
  EXPECT_EQ(detail.CHAT_MESSAGE_DATA().TICKS, 2001);
  EXPECT_EQ(detail.m_NickNameLabel->Text(), "Troll");

  // Without the player's standing (no answer carried it yet) the whole allowance is left.
  ASSERT_TRUE(Click(panel, "Btn_BadUser"));
  EXPECT_EQ(LastBox(), "report Troll? 5 left");
  EXPECT_EQ(m_pUI->MESSAGE_BOX_DATA().back().MESSAGE_BOX_TYPE, eMessageBoxType::OK_CANCEL);
  EXPECT_EQ(Chat().TEMP_REPORT_MESSAGE_DATA.USER_ID, 55);
  // Calls the handler that the box keeps for OK, after which the report request must be waiting
  // for its answer.
  m_pUI->MESSAGE_BOX_DATA().back().ON_SUBMIT();
  EXPECT_NE(ClientNetworkManager::Instance()->GetPendingCallBack(ePacketMessageType::SEND_REPORT_USER), nullptr);

  // Reported within the retry window: the wait; none left: the limit, even for someone new.
  ChatInfoInstanceData& own = OwnChatInfo();
  own.SEND_REPORT_COUNT(1);
  // The report count is stored with today's date, so that it belongs to the current day.
  own.SEND_INIT_DATE_TICKS(VornaTimeManager::Instance()->TODAY_DATE_TICKS());
  // Reported one hour ago with a 24-hour window, so the box must announce 23 hours.
  own.SetReportUser(55, Now() - kChatHour);
  ASSERT_TRUE(Click(panel, "Btn_BadUser"));
  EXPECT_EQ(LastBox(), "again in " + VornaGlobal::ConvertVornaTime(23 * kChatHour, 4));
  own.SEND_REPORT_COUNT(5);
  // Sender 66 has no earlier report, so the refusal that follows can only come from the used-up
  // allowance of 5.
  detail.CHAT_MESSAGE_DATA({.SENDER = "Newcomer", .USER_ID = 66});
  ASSERT_TRUE(Click(panel, "Btn_BadUser"));
  EXPECT_EQ(LastBox(), "only 5 a day");

  // A marked sender cannot be reported; the profile opens for players only.
  Chat().SendBadUserReport("4242", "Newcomer");
  // The mark was set behind the panel's back, so the panel must be redrawn before its button shows
  // it.
  detail.Refresh();
  EXPECT_FALSE(detail.m_BadUserButton->IsInteractable());
  // Index 2 is the police line with key 2002, written last.
  detail.CHAT_MESSAGE_DATA(Chat().LIST_MESSAGE_DATA()[2]);
  ASSERT_TRUE(Click(panel, "Btn_Info"));
  Frames(2);
  // The one entry on the stack is the chat screen itself.
  EXPECT_EQ(m_pUI->GetStackPopupCount(), 1) << "no profile for the police";
  detail.CHAT_MESSAGE_DATA(troll);
  ASSERT_TRUE(Click(panel, "Btn_Info"));
  Frames(2);
  // Now the profile lies on top of the chat, which makes two.
  ASSERT_EQ(m_pUI->GetStackPopupCount(), 2);
  EXPECT_NE(ClientNetworkManager::Instance()->GetPendingCallBack(ePacketMessageType::GUILD_MEMBER_DETAIL_INFO),
            nullptr);
  m_pUI->CloseStackPopupUI();
  Frames(2);

  // Shown again, the screen starts without its panels.
  EXPECT_FALSE(panel.ActiveSelf());
  // The panel is opened again with the saved copy, since the blocking steps need it.
  pScreen->ShowDetailInfo(troll);

  // Blocking lists the sender in the open black list and takes its world lines away.
  ASSERT_TRUE(Click(*pScreen->GetGameObject(), "Btn_BlackList"));
  UI_BlackList_Main& black = *pScreen->m_BlackListHandler;
  EXPECT_TRUE(black.LIST_ITEM().empty());
  ASSERT_TRUE(Click(panel, "Btn_Black"));
  Settle();
  EXPECT_FALSE(detail.m_BlackButton->IsInteractable());
  ASSERT_EQ(black.LIST_ITEM().size(), 1u);
  EXPECT_EQ(black.LIST_ITEM()[0]->m_NickNameLabel->Text(), "Troll");
  // Three lines were written and two were Troll's, so only the police notice remains.
  EXPECT_EQ(Chat().LIST_MESSAGE_DATA().size(), 1u);
  EXPECT_EQ(pScreen->m_listView->Count(), 1);
  // This sender never wrote a line, which shows that blocking works from the panel's data alone.
  detail.CHAT_MESSAGE_DATA({.SENDER = "Other", .USER_ID = 3});
  ASSERT_TRUE(Click(panel, "Btn_Black"));
  Settle();
  std::vector<std::string> listShown;
  for (const auto& hRow : black.LIST_ITEM()) listShown.push_back(hRow->NICK_NAME());
  // Names appear in the order they were blocked.
  EXPECT_EQ(listShown, (std::vector<std::string>{"Troll", "Other"}));

  // Delete takes one off; hidden, the panel drops its rows.
  ASSERT_TRUE(Click(*black.LIST_ITEM()[0]->GetGameObject(), "Btn_Delete"));
  Settle();
  ASSERT_EQ(black.LIST_ITEM().size(), 1u);
  EXPECT_EQ(black.LIST_ITEM()[0]->NICK_NAME(), "Other");
  // The manager's own list must agree with the rows, so the delete reached the stored names and
  // not just the panel.
  EXPECT_EQ(Chat().LIST_BLACK_LIST(), std::vector<std::string>{"Other"});
  ASSERT_TRUE(Click(*black.GetGameObject(), "Btn_Exit"));
  EXPECT_TRUE(black.LIST_ITEM().empty());
}

}  // namespace
