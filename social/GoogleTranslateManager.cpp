/*
 * Sends chat text to the translation service over HTTP and hands the result back through
 * callbacks. Translate starts a coroutine that owns its arguments, posts the JSON built by
 * TranslateBody, waits for the response and reads it with ReadTranslateAnswer. TranslateWord takes
 * a shorter path: a form post whose response is not waited for. Both get their address from
 * TranslateAddress first, and an empty address means that nothing is sent.
 */
#include "social/GoogleTranslateManager.h"

#include <memory>
#include <utility>
#include <vector>

#include "core/VornaString.h"
#include "platform/Services.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"
#include "platform/json/Json.h"
#include "platform/net/Http.h"

namespace {

// The route's address without any key; "" when the configured base would send it (and the keys
// with it) anywhere but over https or to this machine.
std::string TranslateAddress() {
  std::string strBase = VornaString::TRANSLATE_SERVER_URL;
  while (!strBase.empty() && strBase.back() == '/') strBase.pop_back();
  std::string strUrl = strBase + GoogleTranslateManager::kRoute;
  if (strBase.empty() || !net::IsAllowedAddress(strUrl)) return {};
  return strUrl;
}

// The parameters are taken by value so that they live in the coroutine's frame and are still valid
// after the co_await, when the caller's own variables may be gone.
engine::Routine _TranslateProcess(stChatMessageData line, std::string targetLanguage,
                                  GoogleTranslateManager::ResultAction resultAction,
                                  GoogleTranslateManager::RefreshAction refreshAction) {
  std::string strResult;
  const std::string strUrl = TranslateAddress();
  std::shared_ptr<net::HttpRequest> request;
  if (strUrl.empty()) {
    engine::Log("[translate] no allowed translation service address");
  } else {
    // The key is percent-encoded because a character such as '&' in it would otherwise end the
    // query parameter early.
    request = platform::Services::Http().Post(strUrl + "?key=" + net::PercentEncode(VornaString::TRANSLATE_API_KEY),
                                              GoogleTranslateManager::TranslateBody(line.MESSAGE, targetLanguage),
                                              {{"Content-Type", "application/json"}});
    co_await request;
    const long lStatus = request->Status();
    // A transport error, a status outside 200 to 299 and an empty body all leave strResult empty,
    // which is the callback's only sign of failure.
    if (request->Error().empty() && lStatus >= 200 && lStatus < 300 && !request->Text().empty()) {
      strResult = GoogleTranslateManager::ReadTranslateAnswer(request->Text());
    } else {
      // The status alone: the address holds the key.
      engine::Log("[translate] the translation failed, status " + std::to_string(lStatus));
    }
  }
  request.reset();
  // Reached on both paths, so a caller gets its answer even when no request was sent. The line and
  // the target are moved out here and must not be used below.
  if (resultAction) resultAction(std::move(line), std::move(targetLanguage), std::move(strResult));
  if (refreshAction) refreshAction();
}

}  // namespace

void GoogleTranslateManager::Translate(stChatMessageData line, std::string targetLanguage, ResultAction resultAction,
                                       RefreshAction refreshAction) {
  StartRoutine(
      _TranslateProcess(std::move(line), std::move(targetLanguage), std::move(resultAction), std::move(refreshAction)));
}

void GoogleTranslateManager::TranslateWord(const std::string& word, const std::string& langTo) {
  const std::string strUrl = TranslateAddress();
  if (strUrl.empty()) {
    engine::Log("[translate] no allowed translation service address");
    return;
  }
  // The client keeps the transfer running after the last reference goes.
  platform::Services::Http().PostForm(
      strUrl, {{"q", word}, {"source", GoogleLanguage::Auto}, {"target", langTo}, {"format", "text"}},
      {{"Content-Type", "application/text"}, {"Authorization", "Bearer " + VornaString::TRANSLATE_WORD_API_KEY}});
}

std::string GoogleTranslateManager::TranslateBody(const std::string& strText, const std::string& strTarget) {
  json::NodePtr body = json::Node::MakeObject();
  body->Set("q", json::Node::MakeString(strText));
  body->Set("target", json::Node::MakeString(strTarget));
  body->Set("format", json::Node::MakeString("text"));
  return body->ToString();
}

std::string GoogleTranslateManager::ReadTranslateAnswer(std::string_view strBody) {
  const json::stParseResult parsed = json::Parse(strBody);
  // Each level is checked before the next is read, so an error object or an empty list ends in "".
  // The body {"data":{"translations":[{"translatedText":"Hi"}]}} gives "Hi".
  if (!parsed.Ok() || !parsed.m_Node->IsObject() || parsed.m_Node->Size() == 0) return {};
  const json::NodePtr data = parsed.m_Node->Get("data");
  if (!data || !data->IsObject() || data->Size() == 0) return {};
  const json::NodePtr listTranslations = data->Get("translations");
  if (!listTranslations || !listTranslations->IsArray() || listTranslations->Size() == 0) return {};
  const json::NodePtr first = listTranslations->At(0);
  const json::NodePtr text = first && first->IsObject() ? first->Get("translatedText") : nullptr;
  return text && text->IsString() ? text->AsString() : std::string();
}
