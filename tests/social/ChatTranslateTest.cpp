#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/VornaString.h"
#include "core/ui/StringTableManager.h"
#include "social/ChatMessageManager.h"
#include "social/GoogleTranslateManager.h"
#include "support/CoreFixture.h"

namespace {

constexpr const char* kTranslation = R"({"data": {"translations": [{"translatedText": "[en] hello"}]}})";

class ChatTranslateTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    VornaString::TRANSLATE_SERVER_URL = "https://translate.example/";
    VornaString::TRANSLATE_API_KEY = "k&y 1";
    VornaString::TRANSLATE_WORD_API_KEY = "word-key";
  }
  void TearDown() override {
    VornaString::ResetSettings();
    CoreFixture::TearDown();
  }

  static stChatMessageData Line(int64_t lTicks, const std::string& strMessage) {
    stChatMessageData line;
    line.SENDER = "Sender" + std::to_string(lTicks);
    line.MESSAGE = strMessage;
    line.TICKS = lTicks;
    return line;
  }

  // Records the result, then the refresh, in the order they come.
  struct stCalls {
    std::vector<std::string> m_listOrder;
    stChatMessageData m_Line;
    std::string m_strTarget;
  };
  void Start(const stChatMessageData& line, stCalls& calls) {
    GoogleTranslateManager::Instance()->Translate(
        line, "en",
        [&calls](stChatMessageData got, std::string strTarget, std::string strText) {
          calls.m_Line = std::move(got);
          calls.m_strTarget = std::move(strTarget);
          calls.m_listOrder.push_back("result:" + strText);
        },
        [&calls] { calls.m_listOrder.push_back("refresh"); });
  }
};

// The request is the service's text-translation post: the route under the configured base, the
// key as an encoded query value, a JSON type and the body's keys in their order.
TEST_F(ChatTranslateTest, TheRequestIsTheJsonPostWithTheKeyInTheQuery) {
  stCalls calls;
  Start(Line(1, "hé \"there\""), calls);
  ASSERT_EQ(m_pHttp->m_listSent.size(), 1u);
  const FakeHttpClient::stSent& sent = m_pHttp->m_listSent[0];
  EXPECT_EQ(sent.m_strMethod, "POST");
  EXPECT_EQ(sent.m_strUrl, "https://translate.example/language/translate/v2?key=k%26y%201");
  ASSERT_EQ(sent.m_listHeaders.size(), 1u);
  EXPECT_EQ(sent.m_listHeaders[0].m_strName, "Content-Type");
  EXPECT_EQ(sent.m_listHeaders[0].m_strValue, "application/json");
  EXPECT_EQ(sent.m_strBody, R"({"q":"hé \"there\"","target":"en","format":"text"})");
  // It returns at once; nothing is called before the answer.
  EXPECT_TRUE(calls.m_listOrder.empty());
  // A failure is logged without the address, which holds the key.
  m_pHttp->Answer(0, 0, "");
  world.Tick(1.0 / 30);
  EXPECT_EQ(calls.m_listOrder, (std::vector<std::string>{"result:", "refresh"}));
  ASSERT_FALSE(m_listLog.empty());
  for (const std::string& strLine : m_listLog) {
    EXPECT_EQ(strLine.find("key="), std::string::npos) << strLine;
    EXPECT_EQ(strLine.find("k%26y"), std::string::npos) << strLine;
  }
}

// Only the first translation's "translatedText" is a result; every other outcome is "", and the
// result always comes before the refresh, with the line as it was passed.
TEST_F(ChatTranslateTest, AnswersOtherThanATranslationGiveAnEmptyText) {
  struct stCase {
    const char* m_szName;
    long m_lStatus;
    const char* m_szBody;
    const char* m_szText;
  };
  const stCase cases[] = {
      {"translation", 200, kTranslation, "[en] hello"},
      {"empty translations", 200, R"({"data": {"translations": []}})", ""},
      {"no translatedText", 200, R"({"data": {"translations": [{"detectedSourceLanguage": "ko"}]}})", ""},
      {"second element only", 200, R"({"data": {"translations": [{}, {"translatedText": "x"}]}})", ""},
      {"text not a string", 200, R"({"data": {"translations": [{"translatedText": 5}]}})", ""},
      {"translations not an array", 200, R"({"data": {"translations": {"translatedText": "x"}}})", ""},
      {"empty data", 200, R"({"data": {}})", ""},
      {"empty object", 200, "{}", ""},
      {"garbled", 200, R"({"data": {"translations": [{"translatedText": )", ""},
      {"empty body", 200, "", ""},
      {"error status with a translation", 403, kTranslation, ""},
      {"no answer", 0, "", ""},
  };
  for (const stCase& c : cases) {
    m_pHttp->m_listSent.clear();
    stCalls calls;
    const stChatMessageData line = Line(7, "hello");
    Start(line, calls);
    ASSERT_EQ(m_pHttp->m_listSent.size(), 1u) << c.m_szName;
    m_pHttp->Answer(0, c.m_lStatus, c.m_szBody);
    world.Tick(1.0 / 30);
    EXPECT_EQ(calls.m_listOrder, (std::vector<std::string>{std::string("result:") + c.m_szText, "refresh"}))
        << c.m_szName;
    EXPECT_EQ(calls.m_strTarget, "en") << c.m_szName;
    EXPECT_EQ(calls.m_Line.SENDER, line.SENDER) << c.m_szName;
    EXPECT_EQ(calls.m_Line.MESSAGE, line.MESSAGE) << c.m_szName;
    EXPECT_EQ(calls.m_Line.TICKS, line.TICKS) << c.m_szName;
  }
}

// Several run at once, each answered on its own and with its own line.
TEST_F(ChatTranslateTest, SeveralTranslationsRunAtOnce) {
  stCalls first;
  stCalls second;
  Start(Line(1, "one"), first);
  Start(Line(2, "two"), second);
  ASSERT_EQ(m_pHttp->m_listSent.size(), 2u);
  m_pHttp->Answer(1, 200, R"({"data": {"translations": [{"translatedText": "[en] two"}]}})");
  world.Tick(1.0 / 30);
  EXPECT_TRUE(first.m_listOrder.empty());
  EXPECT_EQ(second.m_listOrder, (std::vector<std::string>{"result:[en] two", "refresh"}));
  EXPECT_EQ(second.m_Line.MESSAGE, "two");
  m_pHttp->Answer(0, 200, R"({"data": {"translations": [{"translatedText": "[en] one"}]}})");
  world.Tick(1.0 / 30);
  EXPECT_EQ(first.m_listOrder, (std::vector<std::string>{"result:[en] one", "refresh"}));
  EXPECT_EQ(first.m_Line.MESSAGE, "one");
}

// The keys go only to https or to this machine: a plain address elsewhere sends nothing, and the
// result is still called; absent actions are skipped.
TEST_F(ChatTranslateTest, AnAddressThatWouldCarryTheKeyInTheClearSendsNothing) {
  for (const char* szBase : {"http://translate.example", ""}) {
    VornaString::TRANSLATE_SERVER_URL = szBase;
    stCalls calls;
    Start(Line(1, "hello"), calls);
    world.Tick(1.0 / 30);
    EXPECT_TRUE(m_pHttp->m_listSent.empty()) << szBase;
    EXPECT_EQ(calls.m_listOrder, (std::vector<std::string>{"result:", "refresh"})) << szBase;
    GoogleTranslateManager::Instance()->TranslateWord("word", "ko");
    EXPECT_TRUE(m_pHttp->m_listSent.empty()) << szBase;
  }
  VornaString::TRANSLATE_SERVER_URL = "http://127.0.0.1:9";
  GoogleTranslateManager::Instance()->Translate(Line(1, "hello"), "en", {}, {});
  ASSERT_EQ(m_pHttp->m_listSent.size(), 1u);
  m_pHttp->Answer(0, 200, kTranslation);
  world.Tick(1.0 / 30);
}

// The one-word request is a form post without the query key, the second key as a bearer.
TEST_F(ChatTranslateTest, TranslateWordPostsTheFormWithTheBearerKey) {
  GoogleTranslateManager::Instance()->TranslateWord("bonjour", GoogleLanguage::Korean);
  ASSERT_EQ(m_pHttp->m_listSent.size(), 1u);
  const FakeHttpClient::stSent& sent = m_pHttp->m_listSent[0];
  EXPECT_EQ(sent.m_strMethod, "POST");
  EXPECT_EQ(sent.m_strUrl, "https://translate.example/language/translate/v2");
  EXPECT_EQ(sent.m_strBody, "q=bonjour&source=auto&target=ko&format=text");
  ASSERT_EQ(sent.m_listHeaders.size(), 2u);
  EXPECT_EQ(sent.m_listHeaders[0].m_strName, "Content-Type");
  EXPECT_EQ(sent.m_listHeaders[0].m_strValue, "application/text");
  EXPECT_EQ(sent.m_listHeaders[1].m_strName, "Authorization");
  EXPECT_EQ(sent.m_listHeaders[1].m_strValue, "Bearer word-key");
}

// The chat asks for the text language, skips a line already translated into it, and files the
// text on the kept line of the same key even after the list changed.
TEST_F(ChatTranslateTest, TheChatTranslatesIntoTheTextLanguageOnce) {
  ChatMessageManager* pChat = ChatMessageManager::Instance();
  pChat->AddMessage(Line(10, "hello"));
  int nRefreshes = 0;
  pChat->Translate(pChat->LIST_MESSAGE_DATA()[0], [&nRefreshes] { ++nRefreshes; });
  ASSERT_EQ(m_pHttp->m_listSent.size(), 1u);
  const std::string strLanguage = StringTableManager::Instance()->GetLanguage();
  EXPECT_NE(m_pHttp->m_listSent[0].m_strBody.find("\"target\":\"" + strLanguage + "\""), std::string::npos);
  pChat->AddMessage(Line(11, "later"));
  m_pHttp->Answer(0, 200, kTranslation);
  world.Tick(1.0 / 30);
  EXPECT_EQ(nRefreshes, 1);
  std::vector<stChatMessageData> listLines = pChat->LIST_MESSAGE_DATA();
  ASSERT_EQ(listLines.size(), 2u);
  EXPECT_EQ(listLines[0].TRANSLATE, "[en] hello");
  EXPECT_EQ(listLines[0].TRANSLATE_LANGUAGE, strLanguage);
  EXPECT_EQ(listLines[0].GetMessage(), "[en] hello");
  EXPECT_TRUE(listLines[1].TRANSLATE.empty());

  // Translated into this language already: no request, no refresh.
  pChat->Translate(listLines[0], [&nRefreshes] { ++nRefreshes; });
  world.Tick(1.0 / 30);
  EXPECT_EQ(m_pHttp->m_listSent.size(), 1u);
  EXPECT_EQ(nRefreshes, 1);

  // A failed translation is filed too: the line shows its own text and is not asked for again.
  pChat->Translate(listLines[1], {});
  ASSERT_EQ(m_pHttp->m_listSent.size(), 2u);
  m_pHttp->Answer(1, 500, "");
  world.Tick(1.0 / 30);
  listLines = pChat->LIST_MESSAGE_DATA();
  EXPECT_EQ(listLines[1].GetMessage(), "later");
  EXPECT_EQ(listLines[1].TRANSLATE_LANGUAGE, strLanguage);
  pChat->Translate(listLines[1], {});
  EXPECT_EQ(m_pHttp->m_listSent.size(), 2u);
}

// With a chat switched off a refresh clears what is kept and announces the empty line, and lines
// arriving meanwhile are dropped; a forced refresh, or a chat that is on, keeps the lines.
TEST_F(ChatTranslateTest, TheChatSwitchesClearAndDropLines) {
  ChatMessageManager* pChat = ChatMessageManager::Instance();
  std::vector<std::string> listWorld;
  std::vector<std::string> listGuild;
  pChat->ACTION_ADD.Add([&listWorld](const stChatMessageData& line) { listWorld.push_back(line.MESSAGE); });
  pChat->ACTION_GUILD_ADD.Add([&listGuild](const stChatMessageData& line) { listGuild.push_back(line.MESSAGE); });
  pChat->AddMessage(Line(1, "a"));
  pChat->AddGuildMessage(Line(2, "g"));
  pChat->RefreshChat(false);
  pChat->RefreshGuildChat(false);
  EXPECT_EQ(pChat->LIST_MESSAGE_DATA().size(), 1u);

  platform::Services::Prefs().SetInt("CHAT_OFF", 1);
  platform::Services::Prefs().SetInt("GUILD_CHAT_OFF", 1);
  pChat->RefreshChat(true);
  pChat->RefreshGuildChat(true);
  EXPECT_EQ(pChat->LIST_MESSAGE_DATA().size(), 1u);
  pChat->RefreshChat(false);
  pChat->RefreshGuildChat(false);
  EXPECT_TRUE(pChat->LIST_MESSAGE_DATA().empty());
  pChat->AddMessage(Line(3, "b"));
  pChat->AddGuildMessage(Line(4, "h"));
  EXPECT_TRUE(pChat->LIST_MESSAGE_DATA().empty());
  EXPECT_EQ(listWorld, (std::vector<std::string>{"a", ""}));
  EXPECT_EQ(listGuild, (std::vector<std::string>{"g", ""}));

  // Only exactly 1 switches a chat off.
  platform::Services::Prefs().SetInt("CHAT_OFF", 2);
  pChat->AddMessage(Line(5, "c"));
  EXPECT_EQ(pChat->LIST_MESSAGE_DATA().size(), 1u);
}

}  // namespace
