#pragma once
// Our stand-in for the cloud translation service: an HTTP server on 127.0.0.1 (ephemeral port,
// its own thread) answering the text-translation route. A JSON post with the right query key, or
// a form post with the right bearer key, gets {"data": {"translations": [{"translatedText": …}]}}
// with the text marked by its target code ("[en] hello"); a wrong or missing key gets 403. It keeps
// nothing: every answer is worked out from its request alone.

#include <atomic>
#include <memory>
#include <string>

#include "local/partner/HttpServer.h"

namespace translate {

// Faults a test switches on; they shape the answer of every request that passed the key check.
enum class eTranslateFault {
  NONE,
  ERROR_STATUS,        // 500 with a plain-text body
  DROP_ANSWER,         // the answer broken off after its head
  GARBLED_JSON,        // a 200 whose body is no JSON
  EMPTY_TRANSLATIONS,  // {"data": {"translations": []}}
  NO_TRANSLATED_TEXT,  // a first translation without "translatedText"
};

struct stTranslateConfig {
  // The query key a JSON post must carry, and the bearer key of a form post; an empty key admits
  // nobody by that road.
  std::string m_strApiKey;
  std::string m_strWordKey;
};

class TranslateService {
 public:
  static constexpr const char* kAddress = "http://127.0.0.1";
  static constexpr const char* kRoute = "/language/translate/v2";

  explicit TranslateService(stTranslateConfig config);
  ~TranslateService();
  TranslateService(const TranslateService&) = delete;
  TranslateService& operator=(const TranslateService&) = delete;

  bool Start(std::string& strError);
  void Stop();
  int Port() const;
  // "http://127.0.0.1:<port>", the base address the client appends the route to.
  std::string Address() const;

  // One request, as the server thread hands it over; also called directly by the fuzz target.
  partner::stHttpReply Handle(const partner::stHttpAsk& ask) const;

  void SetFault(eTranslateFault eFault) { m_eFault.store(eFault); }

 private:
  partner::stHttpReply Answer(const std::string& strText, const std::string& strTarget) const;

  const stTranslateConfig m_Config;
  std::atomic<eTranslateFault> m_eFault{eTranslateFault::NONE};
  std::unique_ptr<partner::HttpServer> m_pServer;
};

}  // namespace translate
