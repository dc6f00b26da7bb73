// The chat played for real: reports go from the game through its local game server and the
// community link to the local community server over the loopback WebSocket; the blocks it imposes
// come back through the embedded cloud database as its notice lines and the rules that refuse a
// blocked player's lines. Other players are raw sockets of their own.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/VornaString.h"
#include "core/VornaTimeManager.h"
#include "core/ui/StringTableManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "guild/GuildScreenFixture.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "screens/social/UI_Chat_DetailInfo_Main.h"
#include "screens/social/UI_Chat_Main.h"
#include "screens/stage/UI_Stage_EventHandler.h"
#include "server/ClientNetworkManager.h"
#include "social/ChatInfoInstanceManager.h"
#include "social/ChatMessageManager.h"

namespace {

constexpr int kReport = 61;
constexpr int64_t kFirstOther = 900'101;

class GameChatTest : public GuildScreenFixture {
 protected:
  void SetUp() override {
    GuildScreenFixture::SetUp();
    // The tests count the world chat's lines: the player writes none of its own unless asked.
    m_PlayChoices.m_bChat = false;
  }
  static ChatMessageManager& Chat() { return *ChatMessageManager::Instance(); }
  // The world lines as "sender:message".
  static std::vector<std::string> WorldTexts() {
    std::vector<std::string> listTexts;
    for (const stChatMessageData& line : Chat().LIST_MESSAGE_DATA())
      listTexts.push_back(line.SENDER + ":" + line.MESSAGE);
    return listTexts;
  }
  static size_t PoliceLines() {
    size_t nCount = 0;
    for (const stChatMessageData& line : Chat().LIST_MESSAGE_DATA())
      nCount += line.SENDER == ChatMessageManager::VORNA_POLICE && line.USER_ID == 0;
    return nCount;
  }
  static std::string Nick(int i) { return "Troll" + std::to_string(i); }
  // The report the chat screen sends for a line of that sender, its answer handled by the chat.
  ePacketResult ReportAsTheChatDoes(int64_t lTarget) {
    return Ask([lTarget](OnPacketComplete cb) {
      Chat().TEMP_REPORT_MESSAGE_DATA.USER_ID = lTarget;
      Client().SendReportUser(lTarget,
                              [cb](ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& body) {
                                Chat().OnReceivedSendReportUser(eType, eResult, body);
                                cb(eType, eResult, body);
                              });
    });
  }
  static std::string SuccessText(const std::string& strNick) {
    std::string strText = StringTableManager::Instance()->GetString(eVornaString::STRING_CHAT_REPORT_SUCCESS);
    const size_t nAt = strText.find("{0}");
    if (nAt != std::string::npos) strText.replace(nAt, 3, strNick);
    return strText;
  }
};

TEST_F(GameChatTest, FiveReportsOverTheSocketBlockTheirTargetsAndTheNoticesShowInTheWorldChat) {
  ASSERT_NO_FATAL_FAILURE(PlayToTheStage());
  // The stage state starts once its scene has loaded, and makes the chat then.
  ASSERT_TRUE(WaitFor([] { return ChatMessageManager::HasInstance(); })) << Lines();
  std::vector<std::unique_ptr<GuildRawPlayer>> listOther;
  for (int i = 0; i < 6; ++i) {
    listOther.push_back(std::make_unique<GuildRawPlayer>(m_pCommunity->Address(), kFirstOther + i,
                                                         R"({"NICK_NAME":")" + Nick(i) + R"("})"));
    ASSERT_TRUE(listOther.back()->m_bReady);
  }

  // The player's own line reaches the world chat through the listener.
  Chat().SendChatMessage(m_lSelf, "Me", "hello", "");
  ASSERT_TRUE(WaitFor([] { return !Chat().LIST_MESSAGE_DATA().empty(); }));
  EXPECT_EQ(WorldTexts(), std::vector<std::string>{"Me:hello"});

  // Five reports a day; the content's rules block a target from its first report on.
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(Nick(i));
    ASSERT_EQ(ReportAsTheChatDoes(kFirstOther + i), ePacketResult::SUCCESS);
    EXPECT_TRUE(BoxQueued(SuccessText(Nick(i))));
    ASSERT_TRUE(WaitFor([&] { return PoliceLines() == static_cast<size_t>(i + 1); })) << PoliceLines();
    const stChatMessageData& notice = Chat().LIST_MESSAGE_DATA().back();
    EXPECT_NE(notice.MESSAGE.find(Nick(i)), std::string::npos) << notice.MESSAGE;
    EXPECT_EQ(notice.SENDER, ChatMessageManager::VORNA_POLICE);
  }
  // The stage screen's last line names the police by its string-table text.
  UI_Stage_EventHandler* pStage = UI_Stage_EventHandler::Instance();
  const ui::Label* pLastLine = pStage ? pStage->m_LastChatMessage.Get() : nullptr;
  ASSERT_NE(pLastLine, nullptr);
  EXPECT_EQ(pLastLine->Text(), "Game Guard : " + Chat().LIST_MESSAGE_DATA().back().MESSAGE);
  const ChatInfoInstanceData* pOwn = SelfManager<ChatInfoInstanceManager>()->GetChatInfoInstanceData(m_lSelf);
  ASSERT_NE(pOwn, nullptr) << "the answers' sections reach the chat standing";
  EXPECT_EQ(pOwn->GetRestSendReportCount(5), 0);
  EXPECT_EQ(ReportAsTheChatDoes(kFirstOther + 5), ePacketResult::SEND_REPORT_EXCEED);
  Wait(5);
  EXPECT_FALSE(BoxQueued(SuccessText(Nick(5)))) << "a refusal shows nothing";
  EXPECT_EQ(ReceivedCount(kReport), 6u);

  // A report of the player blocks it in turn: its line is refused by the database's rules.
  const json::NodePtr reported = listOther[5]->Ask(kReport, R"({"TARGET_UNIQUE_ID":)" + std::to_string(m_lSelf) + "}");
  ASSERT_EQ(GuildRawPlayer::Result(reported), 0);
  ASSERT_TRUE(WaitFor([] { return PoliceLines() == 6; }));
  const size_t nLines = Chat().LIST_MESSAGE_DATA().size();
  Wait(2);
  Chat().SendChatMessage(m_lSelf, "Me", "while blocked", "");
  Wait(30);
  EXPECT_EQ(Chat().LIST_MESSAGE_DATA().size(), nLines);
  EXPECT_NE(Chat().LIST_MESSAGE_DATA().back().SENDER, "Me");
}

TEST_F(GameChatTest, TheChatScreenSendsALineAndReportsASenderOverTheSocket) {
  ASSERT_NO_FATAL_FAILURE(PlayToTheStage());
  ASSERT_TRUE(WaitFor([] { return ChatMessageManager::HasInstance(); })) << Lines();
  const GuildRawPlayer troll(m_pCommunity->Address(), kFirstOther, R"({"NICK_NAME":")" + Nick(0) + R"("})");
  ASSERT_TRUE(troll.m_bReady);

  ASSERT_TRUE(Click(UI_Stage_EventHandler::Instance()->SelfObject(), "Btn_Chat"));
  ASSERT_TRUE(WaitFor([] { return UI_Chat_Main::Instance() != nullptr; }));
  UI_Chat_Main& chat = *UI_Chat_Main::Instance();
  engine::GameObject* pScreen = chat.GetGameObject();
  ASSERT_TRUE(chat.m_InputField->Type("good luck all"));
  ASSERT_TRUE(Click(pScreen, "Btn_Submit"));
  ASSERT_TRUE(WaitFor([&] { return chat.m_listView->Count() == 1; })) << "the line comes back through the listener";
  const auto* pTop = chat.m_listView->CellForIndex(0)->GetComponent<UI_Chat_GridItem>();
  EXPECT_EQ(pTop->MESSAGE_DATA().MESSAGE, "good luck all");
  EXPECT_TRUE(pTop->m_SelfLayout.m_Object->ActiveSelf());
  EXPECT_EQ(chat.m_InputField->Text(), "");

  // The report's confirmation is answered by the player; the community server blocks the sender
  // and its notice line tops the list in the police look.
  chat.ShowDetailInfo({.SENDER = Nick(0), .MESSAGE = "spam", .USER_ID = kFirstOther});
  ASSERT_TRUE(Click(chat.m_DetailInfoHandler->GetGameObject(), "Btn_BadUser"));
  ASSERT_TRUE(WaitFor([&] { return BoxQueued(SuccessText(Nick(0))); })) << Lines();
  EXPECT_EQ(ReceivedCount(kReport), 1u);
  ASSERT_TRUE(WaitFor([] { return PoliceLines() == 1; }));
  ASSERT_TRUE(WaitFor([&] { return chat.m_listView->Count() == 2; }));
  pTop = chat.m_listView->CellForIndex(0)->GetComponent<UI_Chat_GridItem>();
  ASSERT_TRUE(pTop->m_PoliceLayout.m_Object->ActiveSelf());
  EXPECT_EQ(pTop->m_PoliceLayout.m_SenderLabel->Text(), "Game Guard");
  EXPECT_NE(pTop->m_PoliceLayout.m_MessageLabel->Text().find(Nick(0)), std::string::npos);
}

TEST_F(GameChatTest, TheHeadlessPlayerSendsOneLineAfterItsFirstClearedStage) {
  m_PlayChoices.m_bChat = true;
  ASSERT_NO_FATAL_FAILURE(PlayToTheStage());
  ASSERT_TRUE(PlayUntil([&] { return PlayedStep("chat: "); }, 5400)) << Lines();
  const std::string strNick = UserManager::Instance()->GetSelf()->USER_INSTANCE().NICK_NAME();
  EXPECT_TRUE(Played("chat: " + strNick + ": Hello from the headless player")) << Lines();
  ASSERT_TRUE(WaitFor([] { return UI_Chat_Main::Instance() == nullptr; })) << "the chat is closed again";
  EXPECT_EQ(WorldTexts(), std::vector<std::string>{strNick + ":Hello from the headless player"});
}

}  // namespace
