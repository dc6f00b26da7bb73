#include "platform/Services.h"

#include <cstdlib>
#include <filesystem>
#include <utility>

#include "platform/device/Files.h"
#include "platform/engine/Engine.h"

namespace platform {
namespace {

struct stServices {
  std::string m_strDataFolder;
  std::unique_ptr<device::IDevice> m_pDevice;
  std::unique_ptr<device::IPreferences> m_pPrefs;
  std::unique_ptr<net::IHttpClient> m_pHttp;
};

stServices& State() {
  static stServices s_state;
  return s_state;
}

// Transfers advance once per frame with the engine's loop, whoever started them.
void PollEveryFrame() {
  engine::Engine::Instance().SetServicePoll([] {
    if (State().m_pHttp) State().m_pHttp->Poll();
  });
}

}  // namespace

std::string Services::DataFolder() {
  const std::string& folder = State().m_strDataFolder;
  if (!folder.empty()) return folder;
  const char* szEnv = std::getenv("VORNA_DATA_DIR");
  return szEnv && *szEnv ? szEnv : "./vorna-data";
}

device::IDevice& Services::Device() {
  auto& pDevice = State().m_pDevice;
  if (!pDevice) pDevice = std::make_unique<device::LocalDevice>(DataFolder());
  return *pDevice;
}

device::IPreferences& Services::Prefs() {
  auto& pPrefs = State().m_pPrefs;
  if (!pPrefs) {
    std::string folder = DataFolder();
    device::CreateDirectories(folder);  // the preferences may be used before the device
    pPrefs = std::make_unique<device::FilePreferences>((std::filesystem::path(folder) / "preferences.txt").string());
  }
  return *pPrefs;
}

net::IHttpClient& Services::Http() {
  auto& pHttp = State().m_pHttp;
  if (!pHttp) {
    pHttp = std::make_unique<net::CurlHttpClient>();
    PollEveryFrame();
  }
  return *pHttp;
}

void Services::SetDevice(std::unique_ptr<device::IDevice> pDevice) { State().m_pDevice = std::move(pDevice); }
void Services::SetPrefs(std::unique_ptr<device::IPreferences> pPrefs) { State().m_pPrefs = std::move(pPrefs); }
void Services::SetHttp(std::unique_ptr<net::IHttpClient> pHttp) {
  State().m_pHttp = std::move(pHttp);
  PollEveryFrame();
}
void Services::SetDataFolder(std::string folder) { State().m_strDataFolder = std::move(folder); }

void Services::Reset() { State() = stServices{}; }

}  // namespace platform
