#pragma once
// A throw-away PostgreSQL server for tests: a fresh cluster in a temporary folder, listening on a
// free loopback port with a random password, run as an unprivileged user (the "postgres" system
// user when the tests run as root, else the caller). One server serves a whole test binary:
// PostgresServer::Shared() starts it at its first use and stops it when the binary exits.
// A test forking a child must leave the child with _exit, so the child does not stop it.

#include <fcntl.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <vector>

extern char** environ;

class PostgresServer {
 public:
  static constexpr const char* kUser = "cloud_test";

  // The binary's server, started at the first call; nullptr when it cannot run here, with the
  // reason in strSkip (one line for GTEST_SKIP).
  static PostgresServer* Shared(std::string& strSkip) {
    static std::string s_strSkip;
    static std::unique_ptr<PostgresServer> s_pServer = [] {
      auto pServer = std::make_unique<PostgresServer>();
      if (!pServer->Start(s_strSkip)) {
        pServer->Stop();
        pServer->m_bKeepFolder = true;  // its logs say why
        pServer.reset();
      }
      return pServer;
    }();
    strSkip = s_strSkip;
    return s_pServer.get();
  }

  PostgresServer() = default;
  ~PostgresServer() {
    if (getpid() != m_nOwnerPid) return;  // a forked child leaves the server alone
    Stop();
    std::error_code ec;
    if (!m_strFolder.empty() && !m_bKeepFolder) std::filesystem::remove_all(m_strFolder, ec);
  }
  PostgresServer(const PostgresServer&) = delete;
  PostgresServer& operator=(const PostgresServer&) = delete;

  // The folder of initdb and pg_ctl: pg_config's, else the PATH's; "" when there are none.
  static std::string BinDir() {
    std::string strDir;
    if (FILE* pPipe = popen("pg_config --bindir 2>/dev/null", "r")) {
      char sz[512] = {};
      if (std::fgets(sz, sizeof sz, pPipe)) strDir = sz;
      pclose(pPipe);
    }
    while (!strDir.empty() && (strDir.back() == '\n' || strDir.back() == '\r')) strDir.pop_back();
    auto has = [](const std::string& strFolder) {
      return !strFolder.empty() && access((strFolder + "/initdb").c_str(), X_OK) == 0 &&
             access((strFolder + "/pg_ctl").c_str(), X_OK) == 0 && access((strFolder + "/psql").c_str(), X_OK) == 0;
    };
    if (has(strDir)) return strDir;
    for (const char* szFolder : {"/usr/local/bin", "/usr/bin"}) {
      if (has(szFolder)) return szFolder;
    }
    return "";
  }

  // Makes the cluster and starts the server; false with one line on why not.
  bool Start(std::string& strError) {
    m_strBin = BinDir();
    if (m_strBin.empty()) {
      strError = "no PostgreSQL server binaries (initdb, pg_ctl: package postgresql): the server backend is not tested";
      return false;
    }
    if (getuid() == 0) {
      const passwd* pUser = getpwnam("postgres");
      if (!pUser) {
        strError = "running as root without a \"postgres\" user to run the server as: the server backend is not tested";
        return false;
      }
      m_nUid = pUser->pw_uid;
      m_nGid = pUser->pw_gid;
    }
    std::error_code ec;
    std::string strPattern = (std::filesystem::temp_directory_path(ec) / "vorna-pg-XXXXXX").string();
    if (!mkdtemp(strPattern.data())) {
      strError = "no temporary folder for the PostgreSQL server";
      return false;
    }
    m_strFolder = strPattern;
    std::random_device device;
    for (int i = 0; i < 24; ++i) m_strPassword += "abcdefghijklmnopqrstuvwxyz0123456789"[device() % 36];
    {
      std::ofstream pw(m_strFolder + "/pw");
      pw << m_strPassword << "\n";
    }
    if (m_nUid >= 0) {
      for (const std::string& strPath : {m_strFolder, m_strFolder + "/pw"}) {
        if (chown(strPath.c_str(), static_cast<uid_t>(m_nUid), static_cast<gid_t>(m_nGid)) != 0) {
          strError = "cannot hand the temporary folder to the postgres user";
          return false;
        }
      }
    }
    chmod((m_strFolder + "/pw").c_str(), 0600);
    if (Run({m_strBin + "/initdb", "-D", m_strFolder + "/data", "-U", kUser, "--pwfile=" + m_strFolder + "/pw",
             "--auth-local=trust", "--auth-host=scram-sha-256", "-E", "UTF8", "--no-locale", "--no-sync"},
            true) != 0) {
      strError = "initdb failed (see " + m_strFolder + "/initdb.log)";
      return false;
    }
    m_nPort = FreePort();
    if (!StartServer()) {
      strError = "the PostgreSQL server did not start (see " + m_strFolder + "/server.log)";
      return false;
    }
    if (!Exec("CREATE DATABASE cloud", "postgres")) {
      strError = "the test database cannot be made (see " + m_strFolder + "/psql.log)";
      return false;
    }
    return true;
  }

  // pg_ctl start on the cluster made by Start (again after Kill).
  bool StartServer() {
    const std::string strOptions = "-c listen_addresses=127.0.0.1 -p " + std::to_string(m_nPort) + " -k " +
                                   m_strFolder + " -c fsync=off -c max_connections=200";
    // A server just killed may leave its shared memory for a moment.
    for (int nTry = 0; nTry < 5; ++nTry) {
      if (Run({m_strBin + "/pg_ctl", "-D", m_strFolder + "/data", "-l", m_strFolder + "/server.log", "-w", "-t", "30",
               "-o", strOptions, "start"},
              true) == 0) {
        m_bRunning = true;
        return true;
      }
    }
    return false;
  }

  void Stop() {
    if (!m_bRunning) return;
    Run({m_strBin + "/pg_ctl", "-D", m_strFolder + "/data", "-m", "immediate", "-w", "stop"}, true);
    m_bRunning = false;
  }

  // The postmaster dies at once, as in a crash; StartServer brings it back.
  void Kill() {
    std::ifstream pid(m_strFolder + "/data/postmaster.pid");
    long nPid = 0;
    if (pid >> nPid && nPid > 0) {
      kill(static_cast<pid_t>(nPid), SIGKILL);
      int nWait = 0;
      while (kill(static_cast<pid_t>(nPid), 0) == 0 && nWait++ < 1000) usleep(1000);
    }
    m_bRunning = false;
  }

  int Port() const { return m_nPort; }
  const std::string& Password() const { return m_strPassword; }
  // The libpq address of a database on this server (without the password).
  std::string Connection(const std::string& strDatabase = "cloud") const {
    return "postgresql://" + std::string(kUser) + "@127.0.0.1:" + std::to_string(m_nPort) + "/" + strDatabase;
  }

  // Runs SQL through psql; the rows of the last statement, "|" between columns, one per line.
  std::optional<std::string> Query(const std::string& strSql, const std::string& strDatabase = "cloud") {
    std::string strOut;
    if (Run({m_strBin + "/psql", "-X", "-q", "-t", "-A", "-v", "ON_ERROR_STOP=1", "-h", "127.0.0.1", "-p",
             std::to_string(m_nPort), "-U", kUser, "-d", strDatabase, "-c", strSql},
            false, &strOut) != 0) {
      return std::nullopt;
    }
    return strOut;
  }
  bool Exec(const std::string& strSql, const std::string& strDatabase = "cloud") {
    return Query(strSql, strDatabase).has_value();
  }
  // Drops every table and sequence of the database, for a test that starts from nothing.
  bool EmptyDatabase(const std::string& strDatabase = "cloud") {
    return Exec("DROP SCHEMA public CASCADE; CREATE SCHEMA public", strDatabase);
  }

 private:
  static int FreePort() {
    const int nSocket = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t nLength = sizeof addr;
    int nPort = 0;
    if (bind(nSocket, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        getsockname(nSocket, reinterpret_cast<sockaddr*>(&addr), &nLength) == 0) {
      nPort = ntohs(addr.sin_port);
    }
    close(nSocket);
    return nPort;
  }

  // Runs the program (as the server's user when bAsServer), its output to a log in the folder or
  // into pOut; the exit code, -1 when it did not run.
  int Run(const std::vector<std::string>& listArgs, bool bAsServer, std::string* pOut = nullptr) {
    std::vector<char*> listArgv;
    for (const std::string& str : listArgs) listArgv.push_back(const_cast<char*>(str.c_str()));
    listArgv.push_back(nullptr);
    std::vector<std::string> listEnv;
    for (char** p = environ; *p; ++p) {
      if (std::string_view(*p).rfind("PGPASSWORD=", 0) != 0) listEnv.emplace_back(*p);
    }
    listEnv.push_back("PGPASSWORD=" + m_strPassword);
    std::vector<char*> listEnvp;
    for (std::string& str : listEnv) listEnvp.push_back(str.data());
    listEnvp.push_back(nullptr);
    const std::string strLog = m_strFolder + "/" + std::filesystem::path(listArgs[0]).filename().string() + ".log";
    int aPipe[2] = {-1, -1};
    if (pOut && pipe(aPipe) != 0) return -1;
    const int nLog = open(strLog.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    const bool bSwitch = bAsServer && m_nUid >= 0;
    const pid_t nChild = fork();
    if (nChild == 0) {
      // Only async-signal-safe calls until exec.
      if (pOut)
        dup2(aPipe[1], 1);
      else if (nLog >= 0)
        dup2(nLog, 1);
      if (nLog >= 0) dup2(nLog, 2);
      if (bSwitch && (setgroups(0, nullptr) != 0 || setgid(static_cast<gid_t>(m_nGid)) != 0 ||
                      setuid(static_cast<uid_t>(m_nUid)) != 0)) {
        _exit(126);
      }
      if (bSwitch && chdir(m_strFolder.c_str()) != 0) _exit(126);
      execve(listArgv[0], listArgv.data(), listEnvp.data());
      _exit(127);
    }
    if (nLog >= 0) close(nLog);
    if (pOut) {
      close(aPipe[1]);
      char sz[4096];
      for (ssize_t n; (n = read(aPipe[0], sz, sizeof sz)) > 0 || (n < 0 && errno == EINTR);) {
        if (n > 0) pOut->append(sz, static_cast<size_t>(n));
      }
      close(aPipe[0]);
    }
    if (nChild < 0) return -1;
    int nStatus = 0;
    while (waitpid(nChild, &nStatus, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
  }

  std::string m_strBin;
  std::string m_strFolder;
  std::string m_strPassword;
  int m_nPort = 0;
  int m_nUid = -1;
  int m_nGid = -1;
  bool m_bRunning = false;
  bool m_bKeepFolder = false;
  pid_t m_nOwnerPid = getpid();
};
