// The phase editing tool's writer against the "PHASE_TEMPLATE" loader, on any table text: what the
// loader kept, written by the tool, loads back to the same templates (the writer's text of the
// reloaded templates is the same text; a number JSON cannot hold is written once as null and
// stays 0 from then on). Entries of the wrong kind are skipped; never a crash.

#include <cmath>
#include <string>

#include "FuzzSupport.h"
#include "core/GameDataManager.h"
#include "core/VornaString.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/json/Json.h"
#include "stage/PhaseTemplateManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::SetLogSink([](std::string_view) {});
  return 0;
}

namespace {

// JSON holds no infinity or NaN: the writer puts null there, which reads back as 0.
bool AllFinite(const PhaseTemplateData& data) {
  for (int32_t nPhase = 0; nPhase < data.GetPhaseCount(); ++nPhase) {
    const PhaseDataInfo& phase = *data.GetPhase(nPhase);
    if (!std::isfinite(phase.PHASE_FLOAT_DATA_1)) return false;
    for (const stPhaseInfo& info : phase.LIST_PHASE_INFO) {
      if (!std::isfinite(info.POSITION_X)) return false;
    }
  }
  return true;
}

// The writer's text, and the template the loader makes of it.
std::string Written(const PhaseTemplateData& data) { return data.MakeJSONData()->ToIndentedString(); }
PhaseTemplateData Reloaded(const std::string& strKey, const std::string& strWritten) {
  const json::NodePtr node = json::Parse(strWritten).m_Node;
  FUZZ_CHECK(node && node->IsObject());
  return PhaseTemplateData(strKey, node);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  engine::ResetRuntime();
  const std::string strFile = "{\"" + GameDataManager::PackText(VornaString::PHASE_TEMPLATE) + "\":\"" +
                              GameDataManager::PackText(std::string(fuzz::AsText(pData, nSize))) + "\"}";
  FUZZ_CHECK(GameDataManager::Instance()->_LoadData(strFile));
  PhaseTemplateManager* pManager = PhaseTemplateManager::Instance();
  const json::NodePtr input = json::Parse(fuzz::AsText(pData, nSize)).m_Node;
  if (input && input->IsObject()) {
    for (const auto& [strKey, node] : input->Members()) {
      const PhaseTemplateData* pTemplate = pManager->GetPhaseTemplate(strKey);
      if (!pTemplate) continue;
      const std::string strFirst = Written(*pTemplate);
      const PhaseTemplateData reloaded = Reloaded(strKey, strFirst);
      FUZZ_CHECK(reloaded.GROUP_NAME() == pTemplate->GROUP_NAME());
      FUZZ_CHECK(reloaded.BACKGROUND_TEMPLATE() == pTemplate->BACKGROUND_TEMPLATE());
      FUZZ_CHECK(reloaded.GetPhaseCount() == pTemplate->GetPhaseCount());
      for (int32_t nPhase = 0; nPhase < pTemplate->GetPhaseCount(); ++nPhase) {
        FUZZ_CHECK(reloaded.GetPhaseInfoCount(nPhase) == pTemplate->GetPhaseInfoCount(nPhase));
      }
      const std::string strSecond = Written(reloaded);
      if (AllFinite(*pTemplate)) FUZZ_CHECK(strSecond == strFirst);
      FUZZ_CHECK(Written(Reloaded(strKey, strSecond)) == strSecond);
    }
  }
  engine::ResetRuntime();
  return 0;
}
