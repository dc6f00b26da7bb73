// The whole game headless, as `vorna --headless` runs it but without waiting for the wall clock:
// a fresh account on a temporary data folder starts from the logo, fetches its content from the
// build's content folder, logs in as a guest at the local partner service, plays the prologue and
// then the campaign (battles, rewards, saves) for N game seconds, and quits with its last save.
// Frames are 1/30 s of game time, one after the other. The process is held to one core, so the
// worker threads (cloud store, partner service, community server) share it with the game.
//
// The argument is game seconds as the executable's --seconds counts them, with the new player's
// speed boost; the rates count the game clock before the boost, as the executable's last line
// does, since the boost is the game's own and no work of the machine.
//
// Counters: game_x is game-clock seconds (before the boost) per real second over the whole run,
// start-up included; cpu_x the same per CPU second of all the process's threads, which a busy
// machine disturbs less; play_x game-clock seconds per real second from the first stage on;
// clock_s the game-clock seconds of a run; startup_s the real seconds to the first stage; stage
// the campaign stage reached; peak_MB the resident set's high-water mark of the run (VmHWM), reset
// before each benchmark so that each reports its own.
#include <benchmark/benchmark.h>
#include <sched.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

#include "account/NetworkingController.h"
#include "account/SecuritySystem.h"
#include "app/game/GameInstall.h"
#include "app/game/HeadlessPlayer.h"
#include "core/GameDataManager.h"
#include "core/StateManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "local/community/CommunityServer.h"
#include "local/partner/Cipher.h"
#include "local/partner/PartnerService.h"
#include "platform/Services.h"
#include "platform/assets/Assets.h"
#include "platform/cloud/Database.h"
#include "platform/device/Application.h"
#include "platform/device/Files.h"
#include "platform/device/RsaKey.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/net/Http.h"
#include "stage/StageInstanceData.h"
#include "stage/StageInstanceManager.h"

namespace {

constexpr double kFrame = 1.0 / 30.0;
constexpr int64_t kStartTicks = 638'773'686'000'000'000;  // a fixed instant, so every run plays the same days
constexpr uint64_t kSeed = 44;

// The partner service's thread reads UTC now from here, never from the engine's clock.
std::atomic<int64_t> g_lPartnerNow{kStartTicks};

// VmHWM of /proc/self/status in MB; 0 when it cannot be read.
double PeakResidentMB() {
  std::ifstream status("/proc/self/status");
  std::string strLine;
  while (std::getline(status, strLine)) {
    if (strLine.rfind("VmHWM:", 0) == 0) return std::strtod(strLine.c_str() + 6, nullptr) / 1024.0;
  }
  return 0;
}

// Writing 5 to clear_refs starts the high-water mark again from the current resident set.
void ResetPeakResident() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
}

// Everything the benchmark runs on one core: the one the main thread is on now.
bool PinToOneCore() {
  const int nCpu = sched_getcpu();
  if (nCpu < 0) return false;
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(nCpu, &set);
  return sched_setaffinity(0, sizeof(set), &set) == 0;
}

// CPU seconds of every thread of the process: on one core, the work the run cost that core.
double ProcessCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

int CampaignStage() {
  if (!UserManager::HasInstance() || UserManager::Instance()->SELF_USER_ID() == 0) return 0;
  const UserData* pUser = UserManager::Instance()->GetSelf();
  const auto* pStages = pUser ? pUser->GetManager<StageInstanceManager>() : nullptr;
  const StageInstanceData* pCampaign = pStages ? pStages->GetStageInstanceData(1, 1) : nullptr;
  return pCampaign ? pCampaign->CURRENT_STAGE() : 0;
}

bool InStage() {
  const BaseState* pState = StateManager::Instance() ? StateManager::Instance()->CURRENT_STATE() : nullptr;
  return pState && pState->STATE_TYPE() == eStateType::STATE_TYPE_STAGE;
}

// The device's and the partner service's RSA key pairs, made once for the whole program: a new
// pair takes OpenSSL anywhere from a tenth to half a second, which would drown the game's own
// figure in noise. Each run still starts a new account; only the machine's keys are kept.
struct stKeys {
  std::string m_strDevice;
  std::string m_strPartner;
};
const stKeys& MachineKeys() {
  static const stKeys keys = [] {
    stKeys made;
    device::RsaKey device;
    if (device::RsaKey::Generate(device, 2048) == device::eCryptoResult::Ok) made.m_strDevice = device.ToXml(true);
    if (auto partnerKey = partner::RsaKey::Generate()) made.m_strPartner = partnerKey->PrivateXml();
    return made;
  }();
  return keys;
}

struct stRunResult {
  bool m_bStarted = false;            // every local service came up
  double m_dStartUpSeconds = -1;      // real seconds to the first stage; -1 when it was never reached
  double m_dStartUpClockSeconds = 0;  // game-clock seconds (before the boost) to the first stage
  double m_dGameSeconds = 0;          // game seconds played: less than asked when the game quit early
  double m_dClockSeconds = 0;         // the same before the boost
  int m_nStage = 0;
  std::string m_strError;
};

// One run of the game from an empty data folder, as the executable wires it.
stRunResult RunFreshAccount(double dGameSeconds) {
  stRunResult result;
  std::error_code error;
  const std::filesystem::path dataFolder =
      std::filesystem::temp_directory_path() / ("vorna-campaign-bench-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dataFolder, error);
  std::filesystem::create_directories(dataFolder, error);
  const std::string strData = dataFolder.string();
  const stKeys& keys = MachineKeys();
  if (!keys.m_strDevice.empty())
    device::WriteTextPrivate((dataFolder / SecuritySystem::PrivateKeyName).string(), keys.m_strDevice);
  if (!keys.m_strPartner.empty())
    device::WriteTextPrivate((dataFolder / partner::PartnerService::kKeyFile).string(), keys.m_strPartner);

  engine::ResetRuntime();
  platform::Services::Reset();
  VornaString::ResetSettings();
  VornaGlobal::SeedRandom(kSeed);
  engine::SetLogSink([](std::string_view) {});
  platform::Services::SetDataFolder(strData);
  VornaString::CDN_ADDRESS = GameDataManager::FileAddress(std::string(VORNA_CONTENT_DIR) + "/");

  engine::Engine& world = engine::World();
  world.SetClock(std::make_unique<engine::SteppedClock>(kStartTicks));
  g_lPartnerNow = world.UtcNowTicks();
  partner::PartnerService partnerService(
      partner::stPartnerConfig{strData, VornaString::PARTNER_VERIFY_TEXT, [] { return g_lPartnerNow.load(); }, ""});
  community::CommunityServer communityServer;
  if (partnerService.Start(result.m_strError) && communityServer.Start(result.m_strError)) {
    result.m_bStarted = true;
    VornaString::COMMUNITY_SERVER_IP = communityServer.Address();
    VornaString::COMMUNITY_TEST_SERVER_IP = VornaString::COMMUNITY_SERVER_IP;
    InstallGame();
    engine::GameObject* pNetworking = engine::GameObject::Create("NetworkingController");
    auto* pController = pNetworking->AddComponent<NetworkingController>();
    pController->serverAddr = partner::PartnerService::kAddress;
    pController->svPort = partnerService.Port();
    engine::DontDestroyOnLoad(pNetworking);
    cloud::Open(strData + "/cloud.db", std::string(VORNA_CONTENT_DIR) + "/cloud_seed.json");
    HeadlessPlayer player;
    assets::SceneManager::LoadFirstScene(VornaString::BASE_SCENE);

    const auto start = std::chrono::steady_clock::now();
    while (world.Time() < dGameSeconds && !device::Application::IsQuitRequested() && !player.STOPPED()) {
      // A request in flight (the content, the login) is waited for, as a phone's frame would
      // wait for it in real time; otherwise frames follow each other at once.
      platform::Services::Http().WaitForActivity(1);
      world.Tick(kFrame);
      g_lPartnerNow = world.UtcNowTicks();
      player.Step();
      if (result.m_dStartUpSeconds < 0 && InStage()) {
        result.m_dStartUpSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        result.m_dStartUpClockSeconds = world.RealTimeSinceStartup();
      }
    }
    result.m_dGameSeconds = world.Time();
    result.m_dClockSeconds = world.RealTimeSinceStartup();
    result.m_nStage = CampaignStage();
    world.SendApplicationQuit();
  }
  // The reset lets the cloud store finish its queued writes, so the last save is part of the run.
  engine::ResetRuntime();
  partnerService.Stop();
  communityServer.Stop();
  platform::Services::Reset();
  VornaString::ResetSettings();
  engine::SetLogSink({});
  std::filesystem::remove_all(dataFolder, error);
  return result;
}

void BM_HeadlessCampaign(benchmark::State& state) {
  if (!PinToOneCore()) {
    state.SkipWithError("cannot hold the process to one core");
    return;
  }
  MachineKeys();
  ResetPeakResident();
  const double dGameSeconds = static_cast<double>(state.range(0));
  double dStartUp = 0;
  double dPlay = 0;
  double dPlayClock = 0;
  double dClock = 0;
  double dCpu = 0;
  int nStage = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const double dCpuStart = ProcessCpuSeconds();
    const stRunResult result = RunFreshAccount(dGameSeconds);
    dCpu += ProcessCpuSeconds() - dCpuStart;
    const double dReal = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!result.m_bStarted) {
      state.SkipWithError(("a local service did not start: " + result.m_strError).c_str());
      return;
    }
    if (result.m_dStartUpSeconds < 0) {
      state.SkipWithError("the run never reached the first stage");
      return;
    }
    if (result.m_dGameSeconds + 1e-6 < dGameSeconds) {
      state.SkipWithError(("the game quit after " + std::to_string(result.m_dGameSeconds) + " game seconds").c_str());
      return;
    }
    dStartUp += result.m_dStartUpSeconds;
    dPlay += dReal - result.m_dStartUpSeconds;
    dPlayClock += result.m_dClockSeconds - result.m_dStartUpClockSeconds;
    dClock += result.m_dClockSeconds;
    nStage = result.m_nStage;
  }
  const double dRuns = static_cast<double>(state.iterations());
  state.counters["game_x"] = benchmark::Counter(dClock, benchmark::Counter::kIsRate);
  state.counters["cpu_x"] = dCpu > 0 ? dClock / dCpu : 0;
  state.counters["clock_s"] = dClock / dRuns;
  state.counters["startup_s"] = dStartUp / dRuns;
  state.counters["play_x"] = dPlay > 0 ? dPlayClock / dPlay : 0;
  state.counters["stage"] = nStage;
  state.counters["peak_MB"] = PeakResidentMB();
}
// Ten game minutes for the rate; thirty for the memory the issue asks about.
BENCHMARK(BM_HeadlessCampaign)->Arg(600)->Arg(1800)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
