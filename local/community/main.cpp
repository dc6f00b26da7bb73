// vorna-community: our community server as a program of its own, for a world of several games.
// Every game names it with COMMUNITY_SERVER_IP=ws://127.0.0.1:<port>/Community. On loopback
// without a partner key it trusts the user id a login names, as the in-process server does; given
// the partner service's public key it takes a login only with a token that service signed, and it
// listens elsewhere than loopback only with that and TLS (wss://).

#include <pthread.h>
#include <signal.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "local/community/CommunityServer.h"
#include "local/partner/Cipher.h"
#include "platform/cloud/Database.h"
#include "platform/device/Files.h"
#include "platform/text/SettingLines.h"

namespace {

// The starting values hold for options not given. An empty string means not set: main then skips
// TLS, the partner key or the settings file, and keeps the store in memory.
struct stCommunityOptions {
  int m_nPort = community::CommunityServer::kDeployedPort;
  std::string m_strData;
  std::string m_strContent = VORNA_DEFAULT_CONTENT;
  uint64_t m_uSeed = 5489;
  std::string m_strListen = "127.0.0.1";
  std::string m_strTlsCert;
  std::string m_strTlsKey;
  std::string m_strPartnerKey;
  std::string m_strSettings;
};

// Goes to stderr, so that stdout carries only the serving and stopped lines. The port and content
// defaults are passed as arguments and follow the constants; the listen address and seed are
// written out in the text and must be changed by hand together with stCommunityOptions.
void PrintCommunityUsage() {
  std::fprintf(stderr,
               "usage: vorna-community [--port N] [--listen ADDR] [--tls-cert FILE --tls-key FILE]\n"
               "                       [--partner-key FILE] [--data DIR] [--content DIR] [--seed N]\n"
               "  --port N       the port to listen on (default %d; 0 takes a free one)\n"
               "  --listen ADDR  the address to listen on (default 127.0.0.1); any other needs TLS and\n"
               "                 --partner-key\n"
               "  --tls-cert FILE, --tls-key FILE\n"
               "                 the PEM certificate chain and key: it then serves wss:// only\n"
               "  --partner-key FILE\n"
               "                 the partner service's public key (partner_service.pub): a login is taken\n"
               "                 only with a community token that service signed for its user id\n"
               "  --data DIR     the folder of its store, DIR/community.db (default: kept in memory, lost at exit)\n"
               "  --content DIR  the packed content the games get: the folder of GAME_DATA.json, or the\n"
               "                 game's content folder (default %s)\n"
               "  --seed N       starts the generator rewards are drawn with (default 5489)\n"
               "  --settings FILE\n"
               "                 a game's settings file: its CLOUD_DATABASE server (password from\n"
               "                 VORNA_CLOUD_PASSWORD) is the cloud database, FIREBASE_COMMUNITY_URL its instance\n",
               community::CommunityServer::kDeployedPort, VORNA_DEFAULT_CONTENT);
}

// strtoull takes a leading minus and wraps the value, and it stops quietly at the first character
// that is no digit, so both ends of the text are checked. "8080" gives 8080, while "", "-1" and
// "80x" are refused. uValue is written even when the result is false.
bool ReadWhole(const char* pText, uint64_t uMax, uint64_t& uValue) {
  char* pEnd = nullptr;
  uValue = std::strtoull(pText, &pEnd, 10);
  return *pText != '\0' && *pText != '-' && *pEnd == '\0' && uValue <= uMax;
}

// Walks the arguments once. An option takes its value by moving i forward, so a value is not read
// again as an option, and an option given twice keeps the last value. Each failure prints its
// reason before the false.
bool ParseCommunityOptions(int argc, char** argv, stCommunityOptions& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view strArg = argv[i];
    // An option at the very end has no value: it fails every test below and reaches the last
    // branch together with the unknown ones.
    const bool bHasValue = i + 1 < argc;
    uint64_t uValue = 0;
    if (strArg == "--port" && bHasValue) {
      if (!ReadWhole(argv[++i], 65535, uValue)) {
        // i has already moved, so argv[i] is the refused value here and not the option's name.
        std::fprintf(stderr, "--port takes a port number 0 to 65535: %s\n", argv[i]);
        return false;
      }
      options.m_nPort = static_cast<int>(uValue);
    } else if (strArg == "--listen" && bHasValue) {
      options.m_strListen = argv[++i];
    } else if (strArg == "--tls-cert" && bHasValue) {
      options.m_strTlsCert = argv[++i];
    } else if (strArg == "--tls-key" && bHasValue) {
      options.m_strTlsKey = argv[++i];
    } else if (strArg == "--partner-key" && bHasValue) {
      options.m_strPartnerKey = argv[++i];
    } else if (strArg == "--data" && bHasValue) {
      options.m_strData = argv[++i];
    } else if (strArg == "--settings" && bHasValue) {
      options.m_strSettings = argv[++i];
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
  // The two sides differ exactly when one file is given without the other; both or neither pass.
  if (options.m_strTlsCert.empty() != options.m_strTlsKey.empty()) {
    std::fprintf(stderr, "--tls-cert and --tls-key go together\n");
    return false;
  }
  return true;
}

// Of a game's settings file only the cloud database's two lines; the others are the game's.
bool ReadCloudSettings(const std::string& strFile, std::string& strDatabase, std::string& strUrl) {
  // False only when the file cannot be read. A name the file lacks leaves its output as the caller
  // set it, so main starts with empty strings to mean not set.
  const auto fileText = device::ReadText(strFile);
  if (!fileText) return false;
  text::ForEachSettingLine(*fileText, [&](std::string_view strName, std::string_view strValue) {
    if (strName == "CLOUD_DATABASE") strDatabase = strValue;
    if (strName == "FIREBASE_COMMUNITY_URL") strUrl = strValue;
    return true;
  });
  return true;
}

}  // namespace

// Exits with 2 for bad arguments, 1 when a part of the setup fails and 0 after a stop by signal.
// The server gets its address, keys, content, cloud database and store before Start, so no client
// is served by a half-configured one.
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
  // A new thread inherits the signal mask of the one that makes it, hence the place before Start.
  // sigwait needs its signals blocked as well: otherwise their default action would end the
  // process without the orderly stop at the end.
  pthread_sigmask(SIG_BLOCK, &setStop, nullptr);

  community::CommunityServer server(options.m_nPort, options.m_uSeed);
  std::string strError;
  server.SetListenAddress(options.m_strListen);
  // Testing the certificate alone is enough, because parsing has refused one file without the
  // other.
  if (!options.m_strTlsCert.empty() && !server.SetTls(options.m_strTlsCert, options.m_strTlsKey, strError)) {
    std::fprintf(stderr, "vorna-community: %s\n", strError.c_str());
    return 1;
  }
  if (!options.m_strPartnerKey.empty()) {
    const auto keyText = device::ReadText(options.m_strPartnerKey);
    // A file that cannot be read and a text that makes no key both end as nullopt, so they share
    // one message.
    auto key = keyText ? partner::RsaKey::FromXml(*keyText) : std::nullopt;
    if (!key) {
      std::fprintf(stderr, "vorna-community: %s holds no partner service key\n", options.m_strPartnerKey.c_str());
      return 1;
    }
    server.SetPartnerKey(std::move(*key));
  }
  // Refused before anything is opened or read.
  if (const std::string strRefusal = community::CommunityServer::ListenRefusal(
          options.m_strListen, !options.m_strTlsCert.empty(), !options.m_strPartnerKey.empty());
      !strRefusal.empty()) {
    std::fprintf(stderr, "vorna-community: cannot start: %s\n", strRefusal.c_str());
    return 1;
  }
  bool bContent = false;
  // The folder itself is tried first, then the place inside a game's content folder; the first
  // file that can be read is used. One that is read but does not load ends the program instead of
  // falling through to the second.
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
  // Stays empty without --data, the path CommunityStore takes for a store in memory.
  std::string strStore;
  if (!options.m_strData.empty()) {
    // The folder has to be there first, since CommunityStore makes only the file in it.
    if (!device::CreateDirectories(options.m_strData)) {
      std::fprintf(stderr, "vorna-community: cannot make the data folder %s\n", options.m_strData.c_str());
      return 1;
    }
    strStore = options.m_strData + "/community.db";
  }
  // The community server's cloud client writes where the games read: their database server.
  std::string strCloudDatabase;
  std::string strCloudUrl;
  if (!options.m_strSettings.empty() && !ReadCloudSettings(options.m_strSettings, strCloudDatabase, strCloudUrl)) {
    std::fprintf(stderr, "vorna-community: cannot read the settings file %s\n", options.m_strSettings.c_str());
    return 1;
  }
  server.SetCloudUrl(strCloudUrl);
  if (!strCloudDatabase.empty()) {
    // getenv gives null for a variable that is not set; that case passes an empty password.
    const char* szPassword = std::getenv("VORNA_CLOUD_PASSWORD");
    const cloud::stOpenReport report = cloud::OpenServer(strCloudDatabase, szPassword ? szPassword : "", "");
    if (report.IsClosed()) {
      std::fprintf(stderr, "vorna-community: cannot start: %s\n", report.m_strProblem.c_str());
      return 1;
    }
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
  // Output to a pipe or file is buffered, so without the flush a program waiting for this line
  // would see it only at exit.
  std::fflush(stdout);
  int nSignal = 0;
  // Holds the main thread until SIGINT or SIGTERM comes. One sent during setup is still pending
  // and ends the wait at once.
  sigwait(&setStop, &nSignal);
  // The server stops first, so that it no longer runs when the cloud client is shut down.
  server.Stop();
  cloud::Shutdown();
  std::printf("vorna-community: stopped\n");
  return 0;
}
