// A learned skill's stored record (its JSON text, read twice to meet a held id) and a skill's
// client data asset as the bundle hands it over: never a crash; a refused record leaves the held
// one as it was; a well-formed asset files under its own non-empty key.

#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "battle/SkillClientData.h"
#include "battle/SkillInstanceManager.h"
#include "platform/engine/Log.h"
#include "platform/json/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  static const bool bQuiet = [] {
    engine::SetLogSink([](std::string_view) {});
    return true;
  }();
  (void)bQuiet;
  const std::vector<std::string_view> listParts = fuzz::SplitParts(fuzz::AsText(pData, nSize), 2);
  const std::string strRecord(listParts.empty() ? std::string_view() : listParts[0]);

  SkillInstanceManager manager;
  SkillInstanceData* pFirst = manager.ReadData(strRecord);
  FUZZ_CHECK(pFirst != nullptr);
  const std::string strHeld = pFirst->ToString();
  // Text without an id leaves each read its own new id; one naming an id already held is refused.
  const SkillInstanceData* pSecond = manager.ReadData(strRecord);
  FUZZ_CHECK(pSecond == nullptr || pSecond->UNIQUE_ID() != pFirst->UNIQUE_ID());
  FUZZ_CHECK(manager.GetSkill(pFirst->UNIQUE_ID()) == pFirst);
  FUZZ_CHECK(pFirst->ToString() == strHeld);
  (void)pFirst->GetSaveQuery(1);
  manager.RemoveInstanceData(pFirst->UNIQUE_ID());

  if (listParts.size() > 1) {
    const json::stParseResult parsed = json::Parse(listParts[1]);
    std::string strWhy;
    if (SkillClientData::IsWellFormed(parsed.m_Node, strWhy)) {
      const SkillClientData clientData(parsed.m_Node);
      FUZZ_CHECK(!clientData.KEY().empty());
    } else {
      FUZZ_CHECK(!strWhy.empty());
    }
  }
  return 0;
}
