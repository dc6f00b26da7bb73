#pragma once
// Translates chat lines through the cloud translation service's text-translation route. Each
// request runs as its own routine on the managers' host, polled between frames, so several may
// run at once, each with its own copy of its line. The service's address and keys are settings
// (VornaString::TRANSLATE_*); no address that carries a key is ever logged.

#include <functional>
#include <string>
#include <string_view>

#include "core/ManagerBase.h"
#include "social/ChatMessageManager.h"

// The service's codes of the languages a caller may choose by name (the chat uses the code of the
// text language instead).
struct GoogleLanguage {
  GoogleLanguage() = delete;
  static constexpr const char* Auto = "auto";
  static constexpr const char* English = "en";
  static constexpr const char* French = "fr";
  static constexpr const char* German = "de";
  static constexpr const char* Dutch = "nl";
  static constexpr const char* Greek = "el";
  static constexpr const char* Hebrew = "iw";
  static constexpr const char* Hindi = "hi";
  static constexpr const char* Indonesian = "id";
  static constexpr const char* Italian = "it";
  static constexpr const char* Japanese = "ja";
  static constexpr const char* Korean = "ko";
  static constexpr const char* Latin = "la";
  static constexpr const char* Polish = "pl";
  static constexpr const char* Portuguese = "pt";
  static constexpr const char* Russian = "ru";
  static constexpr const char* Spanish = "es";
  static constexpr const char* Urdu = "ur";
};

class GoogleTranslateManager : public BaseManager<GoogleTranslateManager> {
 public:
  // (the line as it was passed, the target language, the translated text or "")
  using ResultAction = std::function<void(stChatMessageData, std::string, std::string)>;
  using RefreshAction = std::function<void()>;

  static constexpr const char* kRoute = "/language/translate/v2";

  void InitData() override {}

  // Starts the translation of the line's MESSAGE into targetLanguage and returns at once. When
  // the request is over, resultAction gets the line, the target and the text ("" on any failure),
  // then refreshAction runs; either may be empty.
  void Translate(stChatMessageData line, std::string targetLanguage, ResultAction resultAction,
                 RefreshAction refreshAction);
  // A one-shot form post of one word, sent with the second key as a bearer; its answer is not read.
  void TranslateWord(const std::string& word, const std::string& langTo);

  // {"q", "target", "format": "text"}, in that order.
  static std::string TranslateBody(const std::string& strText, const std::string& strTarget);
  // The first translation's "translatedText" of an answer body; "" for any other shape.
  static std::string ReadTranslateAnswer(std::string_view strBody);
};
