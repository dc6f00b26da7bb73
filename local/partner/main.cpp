// vorna-partner: our partner account service as a program of its own, so that every game of a
// shared world signs in at one service and takes its accounts, sessions and community tokens from
// it. Every game names it with PARTNER_SERVER_URL=http://127.0.0.1:<port>. It listens on
// 127.0.0.1 only. The community server checks its tokens with DIR/partner_service.pub.

#include <pthread.h>
#include <signal.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "local/partner/PartnerService.h"
#include "platform/device/Files.h"

namespace {

// The games' default PARTNER_VERIFY_TEXT.
constexpr const char* kPartnerVerifyText = "VornaVerify1";
constexpr int64_t kPartnerTicksPerHour = 3600LL * 10'000'000;

struct stPartnerOptions {
  int m_nPort = 0;
  std::string m_strData = ".";
  std::string m_strSeed;
  int64_t m_lTokenHours = 24;
};

void PrintPartnerUsage() {
  std::fprintf(stderr,
               "usage: vorna-partner [--port N] [--data DIR] [--seed FILE] [--token-hours N]\n"
               "  --port N         the loopback port to listen on (default 0: a free one)\n"
               "  --data DIR       the folder of its store and key pair (default: the current folder);\n"
               "                   DIR/partner_service.pub is the public key a community server checks with\n"
               "  --seed FILE      the accounts, heroes and coupons a new store starts with (JSON)\n"
               "  --token-hours N  how long a community token is good from its session's start (default 24)\n");
}

bool ReadPartnerWhole(const char* pText, uint64_t uMax, uint64_t& uValue) {
  char* pEnd = nullptr;
  uValue = std::strtoull(pText, &pEnd, 10);
  return *pText != '\0' && *pText != '-' && *pEnd == '\0' && uValue <= uMax;
}

bool ParsePartnerOptions(int argc, char** argv, stPartnerOptions& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view strArg = argv[i];
    const bool bHasValue = i + 1 < argc;
    uint64_t uValue = 0;
    if (strArg == "--port" && bHasValue) {
      if (!ReadPartnerWhole(argv[++i], 65535, uValue)) {
        std::fprintf(stderr, "--port takes a port number 0 to 65535: %s\n", argv[i]);
        return false;
      }
      options.m_nPort = static_cast<int>(uValue);
    } else if (strArg == "--data" && bHasValue) {
      options.m_strData = argv[++i];
    } else if (strArg == "--seed" && bHasValue) {
      options.m_strSeed = argv[++i];
    } else if (strArg == "--token-hours" && bHasValue) {
      // A year at most: a token good for longer is as good as a password that never changes.
      if (!ReadPartnerWhole(argv[++i], 24 * 366, uValue) || uValue == 0) {
        std::fprintf(stderr, "--token-hours takes a whole number 1 to 8784: %s\n", argv[i]);
        return false;
      }
      options.m_lTokenHours = static_cast<int64_t>(uValue);
    } else {
      std::fprintf(stderr, "unknown or incomplete option: %s\n", argv[i]);
      return false;
    }
  }
  return true;
}

int64_t PartnerSystemTicks() {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  return 621'355'968'000'000'000 + std::chrono::duration_cast<std::chrono::microseconds>(since).count() * 10;
}

}  // namespace

int main(int argc, char** argv) {
  stPartnerOptions options;
  if (!ParsePartnerOptions(argc, argv, options)) {
    PrintPartnerUsage();
    return 2;
  }
  std::string strSeed;
  if (!options.m_strSeed.empty()) {
    const auto seed = device::ReadText(options.m_strSeed);
    if (!seed) {
      std::fprintf(stderr, "vorna-partner: cannot read the seed %s\n", options.m_strSeed.c_str());
      return 1;
    }
    strSeed = *seed;
  }
  // Blocked before the server's thread starts, so that only the wait below takes them.
  sigset_t setStop;
  sigemptyset(&setStop);
  sigaddset(&setStop, SIGINT);
  sigaddset(&setStop, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &setStop, nullptr);

  partner::stPartnerConfig config{options.m_strData, kPartnerVerifyText, PartnerSystemTicks, strSeed};
  config.m_lCommunityTokenTicks = options.m_lTokenHours * kPartnerTicksPerHour;
  config.m_nPort = options.m_nPort;
  partner::PartnerService service(std::move(config));
  if (std::string strError; !service.Start(strError)) {
    std::fprintf(stderr, "vorna-partner: cannot start: %s\n", strError.c_str());
    return 1;
  }
  std::printf("vorna-partner: serving %s:%d, public key %s/%s\n", partner::PartnerService::kAddress, service.Port(),
              options.m_strData.c_str(), partner::PartnerService::kPublicKeyFile);
  std::fflush(stdout);
  int nSignal = 0;
  sigwait(&setStop, &nSignal);
  service.Stop();
  std::printf("vorna-partner: stopped\n");
  return 0;
}
