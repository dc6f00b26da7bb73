/*
 * Answers text-translation requests by echoing the text behind its target code. HttpServer calls
 * Handle for each request; Handle checks route, method and key in that order, chooses the JSON or
 * the form reader by whether the query carries a key, and passes the result to Answer, which
 * builds the reply. The only state that changes what a request gets is the atomic fault, which
 * Answer reads last, so a switched fault never replaces a 403, 404, 405 or 400. Port and Address
 * have a port to report only once Start has created the server.
 */
#include "local/translate/TranslateService.h"

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "local/partner/Form.h"
#include "platform/json/Json.h"

namespace translate {

namespace {

// A chat line is a few hundred bytes; a body near this is no request of the game.
constexpr size_t kMaxBodyBytes = 64 * 1024;

// Both readers reduce their body to this pair, so everything after them is the same for either
// kind of post.
struct stTextAsk {
  std::string m_strText;
  std::string m_strTarget;
};

// {"q": text, "target": code, "format": "text"}: the text and a code are needed, a format given
// must be a text.
std::optional<stTextAsk> ReadJsonAsk(std::string_view strBody) {
  const json::stParseResult parsed = json::Parse(strBody);
  if (!parsed.Ok() || !parsed.m_Node->IsObject()) return std::nullopt;
  const json::NodePtr text = parsed.m_Node->Get("q");
  const json::NodePtr target = parsed.m_Node->Get("target");
  const json::NodePtr format = parsed.m_Node->Get("format");
  // An empty q is accepted and only the target must be non-empty: q "" with target "en" is
  // answered with "[en] " and nothing after it.
  if (!text || !text->IsString() || !target || !target->IsString() || target->StringView().empty()) {
    return std::nullopt;
  }
  // A missing format passes, and a given one is checked for its type only, not for its value.
  if (format && !format->IsString()) return std::nullopt;
  return stTextAsk{text->AsString(), target->AsString()};
}

// q=…&source=…&target=…&format=text, form-encoded.
std::optional<stTextAsk> ReadFormAsk(std::string_view strBody) {
  // Fields other than q and target, source and format among them, are ignored here, so their
  // values cannot fail the request.
  const auto listFields = partner::ParseForm(strBody);
  if (!listFields) return std::nullopt;
  const auto strText = partner::FormField(*listFields, "q");
  const auto strTarget = partner::FormField(*listFields, "target");
  if (!strText || !strTarget || strTarget->empty()) return std::nullopt;
  return stTextAsk{*strText, *strTarget};
}

partner::stHttpReply Status(int nStatus, const char* szWhy) { return {nStatus, szWhy, false}; }

}  // namespace

TranslateService::TranslateService(stTranslateConfig config) : m_Config(std::move(config)) {}

// The server's handler holds this object's address, so serving ends before the members are torn
// down.
TranslateService::~TranslateService() { Stop(); }

bool TranslateService::Start(std::string& strError) {
  // The server object is created once and kept through Stop, so a later Start reuses it with the
  // same handler and body limit.
  if (!m_pServer) {
    m_pServer = std::make_unique<partner::HttpServer>([this](const partner::stHttpAsk& ask) { return Handle(ask); },
                                                      kMaxBodyBytes);
  }
  return m_pServer->Start(strError);
}

void TranslateService::Stop() {
  if (m_pServer) m_pServer->Stop();
}

int TranslateService::Port() const { return m_pServer ? m_pServer->Port() : 0; }

std::string TranslateService::Address() const { return std::string(kAddress) + ":" + std::to_string(Port()); }

partner::stHttpReply TranslateService::Handle(const partner::stHttpAsk& ask) const {
  const std::string_view strTarget = ask.m_strTarget;
  // Without a '?' this is npos, and substr(0, npos) is the whole target, so one comparison covers
  // targets with and without a query.
  const size_t nQuery = strTarget.find('?');
  if (strTarget.substr(0, nQuery) != kRoute) return Status(404, "not found");
  if (ask.m_strMethod != "POST") return Status(405, "method not allowed");
  std::optional<std::string> strKey;
  if (nQuery != std::string_view::npos) {
    const auto listQuery = partner::ParseForm(strTarget.substr(nQuery + 1));
    if (!listQuery) return Status(400, "malformed query");
    strKey = partner::FormField(*listQuery, "key");
  }
  // A query key makes a JSON post; without one it is the form post, which shows its key as a
  // bearer instead.
  std::optional<stTextAsk> textAsk;
  if (strKey) {
    // The empty setting is tested first, because a bare "key=" would otherwise equal it. A wrong
    // query key ends here; the bearer key is not tried as a second chance.
    if (m_Config.m_strApiKey.empty() || *strKey != m_Config.m_strApiKey) return Status(403, "forbidden");
    textAsk = ReadJsonAsk(ask.m_strBody);
  } else {
    if (m_Config.m_strWordKey.empty() || ask.m_strAuthorization != "Bearer " + m_Config.m_strWordKey) {
      return Status(403, "forbidden");
    }
    textAsk = ReadFormAsk(ask.m_strBody);
  }
  if (!textAsk) return Status(400, "malformed request");
  return Answer(textAsk->m_strText, textAsk->m_strTarget);
}

partner::stHttpReply TranslateService::Answer(const std::string& strText, const std::string& strTarget) const {
  json::NodePtr translation = json::Node::MakeObject();
  switch (m_eFault.load()) {
    case eTranslateFault::ERROR_STATUS:
      return Status(500, "backend error");
    case eTranslateFault::DROP_ANSWER:
      return {200, "", true};
    case eTranslateFault::GARBLED_JSON:
      return {200, R"({"data": {"translations": [{"translatedText": )", false};
    case eTranslateFault::NO_TRANSLATED_TEXT:
      translation->Set("detectedSourceLanguage", json::Node::MakeString("auto"));
      break;
    case eTranslateFault::NONE:
      translation->Set("translatedText", json::Node::MakeString("[" + strTarget + "] " + strText));
      break;
    // A null node is left out of the array below, giving "translations": []. NO_TRANSLATED_TEXT
    // differs in that its array still holds one object.
    case eTranslateFault::EMPTY_TRANSLATIONS:
      translation = nullptr;
      break;
  }
  json::NodePtr listTranslations = json::Node::MakeArray();
  if (translation) listTranslations->Add(translation);
  json::NodePtr data = json::Node::MakeObject();
  data->Set("translations", listTranslations);
  json::NodePtr root = json::Node::MakeObject();
  root->Set("data", data);
  return {200, root->ToString(), false};
}

}  // namespace translate
