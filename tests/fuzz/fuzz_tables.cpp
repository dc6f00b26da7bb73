// The table loaders on any table text: the input names a table key, a NUL, then the table's text.
// The game-data file holds that table only, and the managers of the start-up that read it are made,
// in their order. Which managers read which table is found once, at start: every manager of the
// start-up is made over a game-data file whose content tables all fail to unpack, and each logs
// the tables it asked for. Making only those per input (not the whole start-up) keeps each run
// small, so a run of a few seconds tries many tables; a key no manager reads is not worth keeping.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "app/game/GameInstall.h"
#include "core/GameDataManager.h"
#include "core/states/TitleState.h"
#include "fakes/FakeDevice.h"
#include "fakes/FakeHttpClient.h"
#include "platform/Services.h"
#include "platform/device/Preferences.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

// Each table key and the start-up steps that read it: indices into the managers, the manager
// count standing for the work right after them.
std::map<std::string, std::vector<size_t>, std::less<>> s_mapReaders;

void FreshGame() {
  engine::ResetRuntime();
  platform::Services::Reset();
  platform::Services::SetDevice(std::make_unique<FakeDevice>());
  platform::Services::SetPrefs(std::make_unique<device::MemoryPreferences>());
  platform::Services::SetHttp(std::make_unique<FakeHttpClient>());
  InstallGame();
}

void RunStep(size_t nStep) {
  const TitleState::stStartUp& startUp = TitleState::START_UP();
  if (nStep < startUp.m_listManagers.size()) {
    startUp.m_listManagers[nStep].m_fnCreate();
  } else if (startUp.m_fnAfterManagers) {
    startUp.m_fnAfterManagers();
  }
}

void FindReaders() {
  FreshGame();
  // Not Base64: the read fails and is logged with the table's key.
  std::string strFile = "{";
  for (const auto& entry : std::filesystem::directory_iterator(VORNA_CONTENT_TABLES_DIR)) {
    if (entry.path().extension() != ".json") continue;
    if (strFile.size() > 1) strFile += ',';
    strFile.append("\"").append(GameDataManager::PackText(entry.path().stem().string())).append("\":\"!\"");
  }
  strFile += '}';
  FUZZ_CHECK(GameDataManager::Instance()->_LoadData(strFile));
  size_t nStep = 0;
  engine::SetLogSink([&nStep](std::string_view strLine) {
    constexpr std::string_view kBefore = "Game data: table ";
    constexpr std::string_view kAfter = " cannot be read";
    const size_t nEnd = strLine.find(kAfter);
    if (strLine.rfind(kBefore, 0) != 0 || nEnd == std::string_view::npos) return;
    std::vector<size_t>& listSteps = s_mapReaders[std::string(strLine.substr(kBefore.size(), nEnd - kBefore.size()))];
    if (listSteps.empty() || listSteps.back() != nStep) listSteps.push_back(nStep);
  });
  for (; nStep <= TitleState::START_UP().m_listManagers.size(); ++nStep) RunStep(nStep);
  engine::SetLogSink([](std::string_view) {});
  FUZZ_CHECK(!s_mapReaders.empty());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::SetLogSink([](std::string_view) {});
  FindReaders();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  const auto listParts = fuzz::SplitParts(fuzz::AsText(pData, nSize), 2);
  const auto itReaders = s_mapReaders.find(listParts[0]);
  if (itReaders == s_mapReaders.end()) return -1;  // a table no manager reads: not worth keeping

  FreshGame();
  const std::string strFile =
      "{\"" + GameDataManager::PackText(listParts[0]) + "\":\"" + GameDataManager::PackText(listParts[1]) + "\"}";
  FUZZ_CHECK(GameDataManager::Instance()->_LoadData(strFile));
  for (const size_t nStep : itReaders->second) RunStep(nStep);
  engine::World().Tick(1.0 / 30);
  return 0;
}
