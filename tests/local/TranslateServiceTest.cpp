/*
 * Checks the local translation service at two depths. The first test hands request values straight
 * to Handle and compares status and body, with no socket involved. The fixture below starts the
 * same service on a local address, points the game's settings at it and drives
 * GoogleTranslateManager through Pump until its callbacks or requests finish. The keys handed to
 * the service must match those placed in VornaString, so both sides take them from the same two
 * constants.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/VornaString.h"
#include "local/translate/TranslateService.h"
#include "platform/Services.h"
#include "platform/net/Http.h"
#include "social/GoogleTranslateManager.h"
#include "support/CoreFixture.h"

namespace {

using translate::eTranslateFault;
using translate::TranslateService;

// The space and the plus are there to test decoding. In a query a plus stands for a space, so the
// real plus has to travel as %2B: both api%20key%2B1 and api+key%2B1 decode to this key.
constexpr const char* kApiKey = "api key+1";
constexpr const char* kWordKey = "word-key";

// The service's reader, request by request, without a socket.
TEST(TranslateServiceTest, TheKeysAndTheTwoPostsDecideTheAnswer) {
  const TranslateService service(translate::stTranslateConfig{kApiKey, kWordKey});
  const std::string strRoute = TranslateService::kRoute;
  const std::string strKeyed = strRoute + "?key=api%20key%2B1";
  const std::string strJson = R"({"q":"hello \"you\"","target":"en","format":"text"})";
  // The same sentence as a form body, without the quotes. Its %20 has to come back as a space,
  // giving "[ko] hello you".
  const std::string strForm = "q=hello%20you&source=auto&target=ko&format=text";
  // m_strAnswer is compared for status 200 alone; in the other rows it is a filler, not an
  // expected body.
  struct stCase {
    const char* m_szName;
    std::string m_strMethod;
    std::string m_strTarget;
    std::string m_strAuthorization;
    std::string m_strBody;
    int m_nStatus;
    std::string m_strAnswer;
  };
  // A JSON post is admitted by the query key and a form post by the bearer word key, and two rows
  // swap the keys to show that neither opens the other path. The rows with a bad body carry a
  // valid key, so their 400 comes from the body. A query that cannot be decoded, such as key=%z,
  // gives 400 rather than 403.
  const stCase cases[] = {
      {"json post", "POST", strKeyed, "", strJson, 200,
       R"({"data":{"translations":[{"translatedText":"[en] hello \"you\""}]}})"},
      {"key with other query fields", "POST", strRoute + "?x=1&key=api+key%2B1", "", strJson, 200,
       R"({"data":{"translations":[{"translatedText":"[en] hello \"you\""}]}})"},
      {"form post", "POST", strRoute, "Bearer word-key", strForm, 200,
       R"({"data":{"translations":[{"translatedText":"[ko] hello you"}]}})"},
      {"wrong key", "POST", strRoute + "?key=api", "", strJson, 403, ""},
      {"empty key", "POST", strRoute + "?key=", "", strJson, 403, ""},
      {"the word key as query key", "POST", strRoute + "?key=word-key", "", strJson, 403, ""},
      {"form without a bearer", "POST", strRoute, "", strForm, 403, ""},
      {"form with the query key as bearer", "POST", strRoute, "Bearer api key+1", strForm, 403, ""},
      {"json without key", "POST", strRoute, "", strJson, 403, ""},
      {"not json", "POST", strKeyed, "", "q=hello&target=en", 400, ""},
      {"no text", "POST", strKeyed, "", R"({"target":"en"})", 400, ""},
      {"text not a string", "POST", strKeyed, "", R"({"q":1,"target":"en"})", 400, ""},
      {"empty target", "POST", strKeyed, "", R"({"q":"a","target":""})", 400, ""},
      {"format not a text", "POST", strKeyed, "", R"({"q":"a","target":"en","format":1})", 400, ""},
      {"form without target", "POST", strRoute, "Bearer word-key", "q=a", 400, ""},
      {"form with a broken escape", "POST", strRoute, "Bearer word-key", "q=%zz&target=en", 400, ""},
      {"broken query", "POST", strRoute + "?key=%z", "", strJson, 400, ""},
      {"get", "GET", strKeyed, "", "", 405, ""},
      {"other route", "POST", "/language/translate/v3?key=api%20key%2B1", "", strJson, 404, ""},
  };
  for (const stCase& c : cases) {
    const partner::stHttpReply reply =
        service.Handle({c.m_strMethod, c.m_strTarget, "", false, c.m_strBody, c.m_strAuthorization});
    EXPECT_EQ(reply.m_nStatus, c.m_nStatus) << c.m_szName;
    // Refusals are also real answers: no row may end with the connection dropped, which is left to
    // the fault switch tested further down.
    EXPECT_FALSE(reply.m_bDrop) << c.m_szName;
    if (c.m_nStatus == 200) {
      EXPECT_EQ(reply.m_strBody, c.m_strAnswer) << c.m_szName;
    }
  }
  // A service given no keys admits nobody.
  const TranslateService locked(translate::stTranslateConfig{});
  EXPECT_EQ(locked.Handle({"POST", strRoute + "?key=", "", false, strJson}).m_nStatus, 403);
  EXPECT_EQ(locked.Handle({"POST", strRoute, "", false, strForm, "Bearer "}).m_nStatus, 403);
}

// Keeps every request made, so a test can read the answer of one whose caller does not.
class RecordingHttp : public net::IHttpClient {
 public:
  std::shared_ptr<net::HttpRequest> Get(std::string url, std::vector<net::stHttpHeader> headers) override {
    return Keep(m_Inner.Get(std::move(url), std::move(headers)));
  }
  std::shared_ptr<net::HttpRequest> Put(std::string url, std::string body,
                                        std::vector<net::stHttpHeader> headers) override {
    return Keep(m_Inner.Put(std::move(url), std::move(body), std::move(headers)));
  }
  std::shared_ptr<net::HttpRequest> PostForm(std::string url, std::vector<std::pair<std::string, std::string>> fields,
                                             std::vector<net::stHttpHeader> headers) override {
    return Keep(m_Inner.PostForm(std::move(url), std::move(fields), std::move(headers)));
  }
  std::shared_ptr<net::HttpRequest> Post(std::string url, std::string body,
                                         std::vector<net::stHttpHeader> headers) override {
    return Keep(m_Inner.Post(std::move(url), std::move(body), std::move(headers)));
  }
  // Requests are created by m_Inner, so polling and waiting must reach that same client for them
  // to make progress.
  void Poll() override { m_Inner.Poll(); }
  bool WaitForActivity(int timeoutMs) override { return m_Inner.WaitForActivity(timeoutMs); }

  // Requests in the order they were made, whichever verb made them. The list is not emptied, so
  // index 0 is the first request since SetUp.
  std::vector<std::shared_ptr<net::HttpRequest>> m_listRequests;

 private:
  // Stores a second shared owner before returning the request, so its status and text stay
  // readable after the caller has let go of its own pointer.
  std::shared_ptr<net::HttpRequest> Keep(std::shared_ptr<net::HttpRequest> pRequest) {
    m_listRequests.push_back(pRequest);
    return pRequest;
  }
  net::CurlHttpClient m_Inner;
};

// The game's translation client against the local service over loopback HTTP.
class TranslateLinkTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    auto pHttp = std::make_unique<RecordingHttp>();
    // The raw pointer has to be taken before the move, which leaves pHttp null.
    m_pRecording = pHttp.get();
    platform::Services::SetHttp(std::move(pHttp));
    std::string strError;
    // On failure this returns from SetUp before the settings are changed and the test body is
    // skipped. TearDown still runs, so Stop must cope with a service that did not start.
    ASSERT_TRUE(m_Service.Start(strError)) << strError;
    VornaString::TRANSLATE_SERVER_URL = m_Service.Address();
    VornaString::TRANSLATE_API_KEY = kApiKey;
    VornaString::TRANSLATE_WORD_API_KEY = kWordKey;
  }
  void TearDown() override {
    m_Service.Stop();
    // The settings are static and outlive the fixture; without the reset a later test would see
    // this service's address and keys.
    VornaString::ResetSettings();
    CoreFixture::TearDown();
  }
  // Alternates between waiting for the network and ticking the world until fnDone holds. With 3000
  // rounds of at most 2 ms, the waiting adds up to about 6 s, while world time advances by up to
  // 100 s.
  bool Pump(const std::function<bool()>& fnDone) {
    for (int i = 0; i < 3000; ++i) {
      if (fnDone()) return true;
      platform::Services::Http().WaitForActivity(2);
      world.Tick(1.0 / 30);
    }
    // One more look, because the last tick may be the one that finished the work.
    return fnDone();
  }
  struct stResult {
    bool m_bDone = false;
    stChatMessageData m_Line;
    std::string m_strText;
  };
  // Both callbacks keep a reference to result, so it must neither move nor die before the request
  // ends. The first callback stores line and text, the second marks completion; tests read the
  // text after m_bDone, so the text must have arrived by then.
  void Start(stChatMessageData line, stResult& result) {
    GoogleTranslateManager::Instance()->Translate(
        std::move(line), "ja",
        [&result](stChatMessageData got, std::string, std::string strText) {
          result.m_Line = std::move(got);
          result.m_strText = std::move(strText);
        },
        [&result] { result.m_bDone = true; });
  }

  TranslateService m_Service{translate::stTranslateConfig{kApiKey, kWordKey}};
  // Not owned: platform::Services holds the client after SetUp.
  RecordingHttp* m_pRecording = nullptr;
};

// Each test switch, and a wrong key, reach the result as an empty text; the service's own
// answer as the marked text. Lines in flight together each keep their own.
TEST_F(TranslateLinkTest, TheSwitchesAndAWrongKeyGiveAnEmptyText) {
  struct stCase {
    const char* m_szName;
    eTranslateFault m_eFault;
    const char* m_szKey;
    const char* m_szText;
  };
  for (const stCase& c : {
           stCase{"answer", eTranslateFault::NONE, kApiKey, "[ja] hello"},
           {"error status", eTranslateFault::ERROR_STATUS, kApiKey, ""},
           {"dropped answer", eTranslateFault::DROP_ANSWER, kApiKey, ""},
           {"garbled json", eTranslateFault::GARBLED_JSON, kApiKey, ""},
           {"empty translations", eTranslateFault::EMPTY_TRANSLATIONS, kApiKey, ""},
           {"no translatedText", eTranslateFault::NO_TRANSLATED_TEXT, kApiKey, ""},
           {"wrong key", eTranslateFault::NONE, "not the key", ""},
       }) {
    // Fault and key are set before the request starts, and the row is pumped to its end before the
    // next one changes them.
    m_Service.SetFault(c.m_eFault);
    VornaString::TRANSLATE_API_KEY = c.m_szKey;
    stResult result;
    stChatMessageData line;
    line.MESSAGE = "hello";
    line.TICKS = 5;
    Start(line, result);
    ASSERT_TRUE(Pump([&result] { return result.m_bDone; })) << c.m_szName;
    EXPECT_EQ(result.m_strText, c.m_szText) << c.m_szName;
    // An untouched result has an empty text as well, so the returned line is what shows that the
    // text callback ran after a failure too.
    EXPECT_EQ(result.m_Line.TICKS, 5) << c.m_szName;
  }

  // The last row left a wrong key behind, so it must be restored before the parallel lines.
  m_Service.SetFault(eTranslateFault::NONE);
  VornaString::TRANSLATE_API_KEY = kApiKey;
  // Sized before the first Start because callbacks refer to its elements; growing it later could
  // move them.
  std::vector<stResult> listResults(3);
  for (size_t i = 0; i < listResults.size(); ++i) {
    stChatMessageData line;
    line.MESSAGE = "line " + std::to_string(i);
    line.TICKS = static_cast<int64_t>(i);
    Start(line, listResults[i]);
  }
  ASSERT_TRUE(Pump([&listResults] {
    for (const stResult& result : listResults) {
      if (!result.m_bDone) return false;
    }
    return true;
  }));
  for (size_t i = 0; i < listResults.size(); ++i) {
    EXPECT_EQ(listResults[i].m_Line.MESSAGE, "line " + std::to_string(i));
    EXPECT_EQ(listResults[i].m_strText, "[ja] line " + std::to_string(i));
  }
}

// The one-word form post is answered 200 by the service, though the game does not read it.
TEST_F(TranslateLinkTest, TheWordPostIsAnswered) {
  GoogleTranslateManager::Instance()->TranslateWord("bonjour", GoogleLanguage::English);
  // The request must exist as soon as TranslateWord returns, since nothing has been pumped yet.
  ASSERT_EQ(m_pRecording->m_listRequests.size(), 1u);
  const std::shared_ptr<net::HttpRequest> pRequest = m_pRecording->m_listRequests[0];
  ASSERT_TRUE(Pump([&pRequest] { return pRequest->IsDone(); }));
  EXPECT_EQ(pRequest->Status(), 200);
  EXPECT_EQ(pRequest->Text(), R"({"data":{"translations":[{"translatedText":"[en] bonjour"}]}})");
}

}  // namespace
