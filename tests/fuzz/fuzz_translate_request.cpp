// The local translation service's request reader on any input: never a crash, every answer an
// error status or a translation. The input is cut at NUL bytes into the method, the target (path
// and query), the "Authorization" header and the body; the service's keys are "fuzz-key" and
// "fuzz-word", so seeds can reach both the JSON post and the form post.

#include <string>

#include "FuzzSupport.h"
#include "local/translate/TranslateService.h"
#include "platform/json/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  static const translate::TranslateService s_service(translate::stTranslateConfig{"fuzz-key", "fuzz-word"});
  const auto listParts = fuzz::SplitParts(fuzz::AsText(pData, nSize), 4);
  partner::stHttpAsk ask{std::string(listParts[0]), std::string(listParts[1]), "", false,
                         std::string(listParts[3]), std::string(listParts[2])};
  const partner::stHttpReply reply = s_service.Handle(ask);
  FUZZ_CHECK(!reply.m_bDrop);
  FUZZ_CHECK(reply.m_nStatus == 200 || reply.m_nStatus == 400 || reply.m_nStatus == 403 || reply.m_nStatus == 404 ||
             reply.m_nStatus == 405);
  if (reply.m_nStatus != 200) return 0;
  // A translation is the answer's one shape, marked with its target code.
  const json::stParseResult parsed = json::Parse(reply.m_strBody);
  FUZZ_CHECK(parsed.Ok() && parsed.m_Node->IsObject());
  const json::NodePtr data = parsed.m_Node->Get("data");
  const json::NodePtr listTranslations = data ? data->Get("translations") : nullptr;
  FUZZ_CHECK(listTranslations && listTranslations->Size() == 1);
  const json::NodePtr text = listTranslations->At(0)->Get("translatedText");
  FUZZ_CHECK(text && text->IsString() && text->StringView().starts_with("["));
  return 0;
}
