// vorna-community: our community server as a program of its own, for a world of several games on
// one machine. Every game names it with COMMUNITY_SERVER_IP=ws://127.0.0.1:<port>/Community. It
// listens on 127.0.0.1 only and trusts the user id a login names, as the in-process server does:
// serving other machines needs TLS and a checked login first.

#include <pthread.h>
#include <signal.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "local/community/CommunityServer.h"
#include "platform/device/Files.h"

namespace {

struct stCommunityOptions {
  int m_nPort = community::CommunityServer::kDeployedPort;
  std::string m_strData;
  std::string m_strContent = VORNA_DEFAULT_CONTENT;
  uint64_t m_uSeed = 5489;
};

void PrintCommunityUsage() {
  std::fprintf(stderr,
               "usage: vorna-community [--port N] [--data DIR] [--content DIR] [--seed N]\n"
               "  --port N       the loopback port to listen on (default %d; 0 takes a free one)\n"
               "  --data DIR     the folder of its store, DIR/community.db (default: kept in memory, lost at exit)\n"
               "  --content DIR  the packed content the games get: the folder of GAME_DATA.json, or the\n"
               "                 game's content folder (default %s)\n"
               "  --seed N       starts the generator rewards are drawn with (default 5489)\n",
               community::CommunityServer::kDeployedPort, VORNA_DEFAULT_CONTENT);
}

bool ReadWhole(const char* pText, uint64_t uMax, uint64_t& uValue) {
  char* pEnd = nullptr;
  uValue = std::strtoull(pText, &pEnd, 10);
  return *pText != '\0' && *pText != '-' && *pEnd == '\0' && uValue <= uMax;
}

bool ParseCommunityOptions(int argc, char** argv, stCommunityOptions& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view strArg = argv[i];
    const bool bHasValue = i + 1 < argc;
    uint64_t uValue = 0;
    if (strArg == "--port" && bHasValue) {
      if (!ReadWhole(argv[++i], 65535, uValue)) {
        std::fprintf(stderr, "--port takes a port number 0 to 65535: %s\n", argv[i]);
        return false;
      }
      options.m_nPort = static_cast<int>(uValue);
    } else if (strArg == "--data" && bHasValue) {
      options.m_strData = argv[++i];
    } else if (strArg == "--content" && bHasValue) {
      options.m_strContent = argv[++i];
    } else if (strArg == "--seed" && bHasValue) {
      if (!ReadWhole(argv[++i], UINT64_MAX, uValue)) {
        std::fprintf(stderr, "--seed takes a whole number 0 or more: %s\n", argv[i]);
        return false;
      }
      options.m_uSeed = uValue;
    } else {
      std::fprintf(stderr, "unknown or incomplete option: %s\n", argv[i]);
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  stCommunityOptions options;
  if (!ParseCommunityOptions(argc, argv, options)) {
    PrintCommunityUsage();
    return 2;
  }
  // Blocked before the server's thread starts, so that only the wait below takes them.
  sigset_t setStop;
  sigemptyset(&setStop);
  sigaddset(&setStop, SIGINT);
  sigaddset(&setStop, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &setStop, nullptr);

  community::CommunityServer server(options.m_nPort, options.m_uSeed);
  std::string strError;
  bool bContent = false;
  for (const std::string& strFile : {options.m_strContent + "/GAME_DATA.json",
                                     options.m_strContent + "/quellmarch_assest_bundle/1.0.0/GAME_DATA.json"}) {
    const auto gameData = device::ReadText(strFile);
    if (!gameData) continue;
    bContent = true;
    if (!server.LoadGameData(*gameData, strError)) {
      std::fprintf(stderr, "vorna-community: cannot read the content %s: %s\n", strFile.c_str(), strError.c_str());
      return 1;
    }
    break;
  }
  if (!bContent)
    std::fprintf(stderr, "vorna-community: no content in %s: it runs no competitions\n", options.m_strContent.c_str());
  std::string strStore;
  if (!options.m_strData.empty()) {
    if (!device::CreateDirectories(options.m_strData)) {
      std::fprintf(stderr, "vorna-community: cannot make the data folder %s\n", options.m_strData.c_str());
      return 1;
    }
    strStore = options.m_strData + "/community.db";
  }
  if (!server.OpenStore(strStore, strError)) {
    std::fprintf(stderr, "vorna-community: cannot open the store: %s\n", strError.c_str());
    return 1;
  }
  if (!server.Start(strError)) {
    std::fprintf(stderr, "vorna-community: cannot start: %s\n", strError.c_str());
    return 1;
  }
  std::printf("vorna-community: serving %s\n", server.Address().c_str());
  std::fflush(stdout);
  int nSignal = 0;
  sigwait(&setStop, &nSignal);
  server.Stop();
  std::printf("vorna-community: stopped\n");
  return 0;
}
