// The table loaders on any table text: the input names a table key, a NUL, then the table's text.
// The game-data file holds that table only, and every manager of the start-up is made in its
// order, so the manager that reads the table loads whatever it holds, the others find nothing.

#include <memory>
#include <string>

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

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::SetLogSink([](std::string_view) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  const auto listParts = fuzz::SplitParts(fuzz::AsText(pData, nSize), 2);
  if (listParts[0].empty() || listParts[0].size() > 64) return -1;  // not a table key: not worth keeping

  engine::ResetRuntime();
  platform::Services::Reset();
  platform::Services::SetDevice(std::make_unique<FakeDevice>());
  platform::Services::SetPrefs(std::make_unique<device::MemoryPreferences>());
  platform::Services::SetHttp(std::make_unique<FakeHttpClient>());
  InstallGame();
  const std::string strFile =
      "{\"" + GameDataManager::PackText(listParts[0]) + "\":\"" + GameDataManager::PackText(listParts[1]) + "\"}";
  FUZZ_CHECK(GameDataManager::Instance()->_LoadData(strFile));
  for (const TitleState::stManagerCreation& creation : TitleState::START_UP().m_listManagers) creation.m_fnCreate();
  if (TitleState::START_UP().m_fnAfterManagers) TitleState::START_UP().m_fnAfterManagers();
  engine::World().Tick(1.0 / 30);
  return 0;
}
