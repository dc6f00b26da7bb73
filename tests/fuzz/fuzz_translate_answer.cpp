// The translation service's answer body on any input: never a crash, and a text read from it is
// the first translation's "translatedText", which an answer written around it gives back.

#include <string>

#include "FuzzSupport.h"
#include "platform/json/Json.h"
#include "platform/text/Utf8.h"
#include "social/GoogleTranslateManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  const std::string strText = GoogleTranslateManager::ReadTranslateAnswer(fuzz::AsText(pData, nSize));
  if (strText.empty() || !text::IsValidUtf8(strText)) return 0;
  json::NodePtr translation = json::Node::MakeObject();
  translation->Set("translatedText", json::Node::MakeString(strText));
  json::NodePtr listTranslations = json::Node::MakeArray();
  listTranslations->Add(translation);
  json::NodePtr data = json::Node::MakeObject();
  data->Set("translations", listTranslations);
  json::NodePtr root = json::Node::MakeObject();
  root->Set("data", data);
  FUZZ_CHECK(GoogleTranslateManager::ReadTranslateAnswer(root->ToString()) == strText);
  return 0;
}
