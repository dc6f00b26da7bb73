// The content update at start-up against a content server that answers anything: "CRC.txt", the
// game-data file, the asset hash list and every bundle come from the input. Whatever it answers,
// the update ends, and what it leaves in the data folder is only what the game can read again.

#include <filesystem>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "core/GameDataManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "fakes/FakeDevice.h"
#include "fakes/FakeHttpClient.h"
#include "platform/Services.h"
#include "platform/device/Files.h"
#include "platform/device/Preferences.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/json/Json.h"

namespace {

engine::Routine RunMarked(engine::Routine routine, bool* pDone) {
  co_await std::move(routine);
  *pDone = true;
}

// Answers every request sent since the last call from the input's parts, by what it asks for.
void AnswerAll(FakeHttpClient& http, size_t& nAnswered, const std::vector<std::string_view>& listParts,
               const std::string& strCrc) {
  for (; nAnswered < http.m_listSent.size(); ++nAnswered) {
    const std::string& strUrl = http.m_listSent[nAnswered].m_strUrl;
    std::string_view strBody = listParts[3];
    if (strUrl.ends_with("/CRC.txt")) {
      strBody = strCrc;
    } else if (strUrl.ends_with("/GAME_DATA.json")) {
      strBody = listParts[1];
    } else if (strUrl.ends_with("/DATA_HASH.json")) {
      strBody = listParts[2];
    }
    // A server that fails now and then: an empty part is a failed transfer.
    http.Answer(nAnswered, strBody.empty() ? 0 : 200, std::string(strBody));
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::SetLogSink([](std::string_view) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  // CRC.txt, GAME_DATA.json, DATA_HASH.json, every bundle's answer.
  const auto listParts = fuzz::SplitParts(fuzz::AsText(pData, nSize), 4);
  // "=" as the whole CRC text stands for the true checksum of the game-data answer, so the
  // download is taken and stored.
  const std::string strCrc =
      listParts[0] == "=" ? VornaGlobal::CalculateStringMD5(listParts[1]) + "@" + std::to_string(listParts[1].size())
                          : std::string(listParts[0]);

  fuzz::ClearScratch();
  const std::string strData = fuzz::ScratchFolder() + "/data";
  FUZZ_CHECK(device::CreateDirectories(strData));
  engine::ResetRuntime();
  platform::Services::Reset();
  auto pDevice = std::make_unique<FakeDevice>();
  pDevice->m_strDataPath = strData;
  platform::Services::SetDevice(std::move(pDevice));
  platform::Services::SetPrefs(std::make_unique<device::MemoryPreferences>());
  auto pHttp = std::make_unique<FakeHttpClient>();
  FakeHttpClient& http = *pHttp;
  platform::Services::SetHttp(std::move(pHttp));
  VornaString::CDN_ADDRESS = "http://content.invalid/";
  GameDataManager::STREAM_ASSET_PATH(fuzz::ScratchFolder() + "/packaged");

  for (const bool bAssets : {false, true}) {
    bool bDone = false;
    GameDataManager* pManager = GameDataManager::Instance();
    GameDataManager::StartRoutine(
        RunMarked(bAssets ? pManager->CheckAssetData(nullptr) : pManager->CheckNewVersionGameData(nullptr), &bDone));
    size_t nAnswered = 0;
    for (int i = 0; i < 2000 && !bDone; ++i) {
      AnswerAll(http, nAnswered, listParts, strCrc);
      engine::World().Tick(0.25);
    }
    FUZZ_CHECK(bDone);
    http.m_listSent.clear();
  }

  // The stored game-data file reads as one; every other file is a bundle, the manifest or the list.
  if (const auto strStored = device::ReadText(strData + "/vorna.vorna")) {
    FUZZ_CHECK(GameDataManager::Instance()->_LoadData(*strStored));
  }
  if (const auto strList = device::ReadText(strData + "/hash.vorna")) {
    const json::stParseResult parsed = json::Parse(*strList);
    FUZZ_CHECK(parsed.Ok() && parsed.m_Node->IsObject());
  }
  std::error_code ec;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(strData, ec)) {
    if (entry.is_directory()) continue;
    const std::string strName = std::filesystem::relative(entry.path(), strData).string();
    FUZZ_CHECK(strName == "vorna.vorna" || strName == "hash.vorna" || strName == "Linux" ||
               GameDataManager::IsBundleFileName(strName));
  }
  VornaString::ResetSettings();
  return 0;
}
