// The formation table ("FORMATION_TEMPLATE") on any text. The start-up never makes the formation
// manager, so the table fuzz target never reaches this loader: here it reads the text as the one
// table of the game-data file. Never a crash, at most one template per kind, each under its kind's
// own key.

#include <string>

#include "FuzzSupport.h"
#include "core/GameDataManager.h"
#include "core/VornaString.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "stage/FormationManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::SetLogSink([](std::string_view) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  engine::ResetRuntime();
  const std::string strFile = "{\"" + GameDataManager::PackText(VornaString::FORMATION_TEMPLATE) + "\":\"" +
                              GameDataManager::PackText(std::string(fuzz::AsText(pData, nSize))) + "\"}";
  FUZZ_CHECK(GameDataManager::Instance()->_LoadData(strFile));
  FormationManager* pManager = FormationManager::Instance();
  FUZZ_CHECK(pManager->TEMPLATE_COUNT() <= 1);
  if (const FormationTemplate* pTemplate = pManager->GetFormationTemplate(eFormationType::STORY_DEFAULT)) {
    FUZZ_CHECK(pTemplate->KEY == "STORY_DEFAULT");
    FUZZ_CHECK(pTemplate->PREFAB_FORMATION_OBJECT == nullptr);
  }
  FUZZ_CHECK(pManager->AddFormation("", eFormationType::STORY_DEFAULT) == nullptr);
  engine::ResetRuntime();
  return 0;
}
