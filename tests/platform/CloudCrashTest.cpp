// The embedded database killed at random points while it saves: it reopens every time, and each
// save it acknowledged is there in full. The same for the PostgreSQL server killed under a saving
// process, whose listeners in another process then resume. Kept out of the thread-sanitizer run,
// which forks badly.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <future>
#include <random>
#include <string>
#include <thread>

#include "platform/cloud/Database.h"
#include "platform/engine/Engine.h"
#include "support/PostgresServer.h"
#include "support/TempFolder.h"

namespace {

constexpr int kRecordsPerSave = 40;

cloud::DatabaseReference Ref(const std::string& path) { return cloud::Database::DefaultInstance().GetReference(path); }

std::string Record(int nSave, int nId) {
  return R"({"ID":")" + std::to_string(nId) + R"(","TEMPLATE":"ITEM_WEAPON_1","COUNT":")" + std::to_string(nSave) +
         R"(","LEVEL":)" + std::to_string(nSave % 50) + "}";
}

// One save of a played session as the store makes it: changed records, a removal, the account
// row, all in one batch; true when its last completion says it was acknowledged.
bool SaveOnce(int nSave) {
  std::promise<bool> acknowledged;
  {
    cloud::WriteBatch batch;
    for (int i = 0; i < kRecordsPerSave; ++i) {
      const int nId = (nSave * 7 + i) % 300;
      Ref("ITEM_DATA/77/" + std::to_string(nId)).SetRawJsonValueAsync(Record(nSave, nId));
    }
    Ref("ITEM_DATA/77/" + std::to_string((nSave * 13) % 300)).RemoveValueAsync();
    Ref("SAVES/" + std::to_string(nSave)).SetValueAsync(int64_t{nSave});
    Ref("USER_DATA/a-b")
        .SetRawJsonValueAsync(
            R"({"LAST_SAVE":)" + std::to_string(nSave) + "}",
            [&acknowledged](const cloud::stWriteResult& r) { acknowledged.set_value(r.m_bCompleted); });
  }
  return acknowledged.get_future().get();
}

void TellAcknowledged(int nAckFd, int32_t nSave) {
  if (::write(nAckFd, &nSave, sizeof(nSave)) != sizeof(nSave)) ::_exit(4);
}

// Saves one after another; each acknowledged one goes down the pipe.
[[noreturn]] void PlayAndSave(const std::string& strFile, int nFirstSave, int nAckFd) {
  cloud::Open(strFile, "");
  for (int nSave = nFirstSave;; ++nSave) {
    if (!SaveOnce(nSave)) ::_exit(3);
    TellAcknowledged(nAckFd, nSave);
  }
}

int64_t ReadLong(const std::string& path) {
  std::promise<cloud::stGetResult> done;
  Ref(path).GetValueAsync([&done](const cloud::stGetResult& r) { done.set_value(r); });
  const cloud::stGetResult result = done.get_future().get();
  const json::NodePtr value = result.m_Snapshot.Value();
  return value && value->IsInt() ? value->AsLong() : -1;
}

// What a reopened database holds is every acknowledged save, each one whole: the saves' marks up
// to the last stored one, none after it, and its last record with its count.
void ExpectWholeSavesUpTo(int32_t nLastAcked, int& nStored, const std::string& strWhere) {
  const int64_t lStored = ReadLong("USER_DATA/a-b/LAST_SAVE");
  ASSERT_GE(lStored, nLastAcked) << strWhere;
  for (int64_t lSave = 1; lSave <= lStored; ++lSave) {
    ASSERT_EQ(ReadLong("SAVES/" + std::to_string(lSave)), lSave) << strWhere;
  }
  EXPECT_EQ(ReadLong("SAVES/" + std::to_string(lStored + 1)), -1) << strWhere;
  const int nLastId = static_cast<int>((lStored * 7 + kRecordsPerSave - 1) % 300);
  std::promise<std::string> record;
  Ref("ITEM_DATA/77/" + std::to_string(nLastId)).GetValueAsync([&record](const cloud::stGetResult& r) {
    record.set_value(r.m_Snapshot.GetRawJsonValue());
  });
  const std::string strRecord = record.get_future().get();
  if (nLastId != static_cast<int>((lStored * 13) % 300)) {
    EXPECT_NE(strRecord.find(R"("COUNT":")" + std::to_string(lStored) + "\""), std::string::npos) << strRecord;
  }
  nStored = static_cast<int>(lStored);
}

// Spins a random while: the kill lands anywhere in a save.
void SpinRandomly(std::mt19937& random) {
  const int nSpin = std::uniform_int_distribution<int>(0, 400000)(random);
  std::atomic<int> nSpun{0};
  while (nSpun.fetch_add(1, std::memory_order_relaxed) < nSpin) {
  }
}

TEST(CloudCrashTest, KilledDuringSavesReopensWithEveryAcknowledgedSave) {
  engine::ResetRuntime();
  TempFolder folder;
  const std::string strFile = folder / "cloud.db";
  std::mt19937 random(20261227);
  int nNextSave = 1;
  for (int nRound = 0; nRound < 8; ++nRound) {
    cloud::Shutdown();  // no worker thread across the fork
    int arrFds[2];
    ASSERT_EQ(::pipe(arrFds), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(arrFds[0]);
      PlayAndSave(strFile, nNextSave, arrFds[1]);
    }
    ::close(arrFds[1]);
    // Kill after a random number of acknowledged saves, a random while into the next one.
    const int nAcksBeforeKill = std::uniform_int_distribution<int>(1, 6)(random);
    int32_t nLastAcked = nNextSave - 1;
    for (int i = 0; i < nAcksBeforeKill; ++i) {
      int32_t nAcked = 0;
      ASSERT_EQ(::read(arrFds[0], &nAcked, sizeof(nAcked)), static_cast<ssize_t>(sizeof(nAcked)));
      nLastAcked = nAcked;
    }
    SpinRandomly(random);
    ::kill(pid, SIGKILL);
    int nStatus = 0;
    ::waitpid(pid, &nStatus, 0);
    // Acknowledgements that were already in the pipe count too.
    int32_t nAcked = 0;
    while (::read(arrFds[0], &nAcked, sizeof(nAcked)) == static_cast<ssize_t>(sizeof(nAcked))) nLastAcked = nAcked;
    ::close(arrFds[0]);
    ASSERT_TRUE(WIFSIGNALED(nStatus)) << "the saving process ended by itself: " << nStatus;

    cloud::Open(strFile, "");
    int nStored = 0;
    ExpectWholeSavesUpTo(nLastAcked, nStored, "round " + std::to_string(nRound));
    nNextSave = nStored + 1;
  }
  cloud::Shutdown();
  engine::ResetRuntime();
}

// The server side: a saving process makes the saves it is asked for, one budget at a time, and
// retries a save the dead server failed until it is acknowledged, as the store retries its writes.
[[noreturn]] void SaveToServer(const PostgresServer& server, int nBudgetFd, int nAckFd) {
  cloud::OpenServer(server.Connection(), server.Password(), "");
  int32_t nSave = 0;
  for (int32_t nBudget = 0; ::read(nBudgetFd, &nBudget, sizeof(nBudget)) == sizeof(nBudget);) {
    for (int32_t i = 0; i < nBudget; ++i) {
      ++nSave;
      while (!SaveOnce(nSave)) std::this_thread::sleep_for(std::chrono::milliseconds(100));
      TellAcknowledged(nAckFd, nSave);
    }
  }
  ::_exit(0);
}

TEST(CloudCrashTest, AServerKilledDuringSavesKeepsEveryAcknowledgedSaveAndListenersResume) {
  std::string strSkip;
  PostgresServer* pServer = PostgresServer::Shared(strSkip);
  if (!pServer) GTEST_SKIP() << strSkip;
  ASSERT_TRUE(pServer->EmptyDatabase());
  engine::ResetRuntime();
  cloud::Shutdown();  // no worker thread across the fork
  int arrBudget[2];
  int arrAcks[2];
  // Not handed on to the programs the server helper starts (the server among them): the saver
  // sees the end of its budgets when this process closes its end.
  ASSERT_EQ(::pipe2(arrBudget, O_CLOEXEC), 0);
  ASSERT_EQ(::pipe2(arrAcks, O_CLOEXEC), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::close(arrBudget[1]);
    ::close(arrAcks[0]);
    SaveToServer(*pServer, arrBudget[0], arrAcks[1]);
  }
  ::close(arrBudget[0]);
  ::close(arrAcks[1]);
  const auto ask = [&](int32_t nSaves) {
    ASSERT_EQ(::write(arrBudget[1], &nSaves, sizeof(nSaves)), static_cast<ssize_t>(sizeof(nSaves)));
  };
  const auto nextAck = [&] {
    int32_t nAcked = 0;
    return ::read(arrAcks[0], &nAcked, sizeof(nAcked)) == static_cast<ssize_t>(sizeof(nAcked)) ? nAcked : -1;
  };
  std::mt19937 random(20261229);
  int32_t nAcked = 0;
  for (int nRound = 0; nRound < 5; ++nRound) {
    const std::string strRound = "round " + std::to_string(nRound);
    // This process listens to the saver's account row through the kill.
    ASSERT_EQ(cloud::OpenServer(pServer->Connection(), pServer->Password(), "").m_eState, cloud::eOpenState::Ready);
    int64_t lHeard = 0;
    const int nListener = Ref("USER_DATA/a-b/LAST_SAVE").AddValueListener([&lHeard](const cloud::stGetResult& r) {
      const json::NodePtr value = r.m_Snapshot.Value();
      if (value && value->IsInt()) lHeard = std::max(lHeard, value->AsLong());
    });
    // A few saves acknowledged, then the kill lands a random while into the next ones.
    const int nAcksBeforeKill = std::uniform_int_distribution<int>(1, 4)(random);
    const int32_t nGoal = nAcked + nAcksBeforeKill + 3;
    ask(nAcksBeforeKill + 3);
    for (int i = 0; i < nAcksBeforeKill; ++i) ASSERT_EQ(nextAck(), ++nAcked) << strRound;
    SpinRandomly(random);
    pServer->Kill();
    // The killed server's process may linger until it is reaped, and a new one refuses to start
    // beside it.
    bool bStarted = false;
    for (int nTry = 0; nTry < 50 && !(bStarted = pServer->StartServer()); ++nTry) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    ASSERT_TRUE(bStarted) << strRound;
    while (nAcked < nGoal) ASSERT_EQ(nextAck(), ++nAcked) << strRound;
    // One more save, surely made on the new server: its event shows that the listener resumed.
    ask(1);
    ASSERT_EQ(nextAck(), ++nAcked) << strRound;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (lHeard < nAcked && std::chrono::steady_clock::now() < deadline) {
      cloud::PollMainThread();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(lHeard, nAcked) << strRound << ": the listener did not resume";
    Ref("USER_DATA/a-b/LAST_SAVE").RemoveValueListener(nListener);

    // With the saver waiting for its next budget, a fresh open reads the server as it stands.
    cloud::Shutdown();
    ASSERT_EQ(cloud::OpenServer(pServer->Connection(), pServer->Password(), "").m_eState, cloud::eOpenState::Ready);
    int nStored = 0;
    ExpectWholeSavesUpTo(nAcked, nStored, strRound);
    EXPECT_EQ(nStored, nAcked) << strRound;
    cloud::Shutdown();
  }
  ::close(arrBudget[1]);
  int nStatus = 0;
  ::waitpid(pid, &nStatus, 0);
  EXPECT_TRUE(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0) << nStatus;
  ::close(arrAcks[0]);
  engine::ResetRuntime();
}

}  // namespace
