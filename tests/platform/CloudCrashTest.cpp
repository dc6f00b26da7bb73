// The embedded database killed at random points while it saves: it reopens every time, and each
// save it acknowledged is there in full. Kept out of the thread-sanitizer run, which forks badly.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <future>
#include <random>
#include <string>

#include "platform/cloud/Database.h"
#include "platform/engine/Engine.h"
#include "support/TempFolder.h"

namespace {

constexpr int kRecordsPerSave = 40;

cloud::DatabaseReference Ref(const std::string& path) { return cloud::Database::DefaultInstance().GetReference(path); }

std::string Record(int nSave, int nId) {
  return R"({"ID":")" + std::to_string(nId) + R"(","TEMPLATE":"ITEM_WEAPON_1","COUNT":")" + std::to_string(nSave) +
         R"(","LEVEL":)" + std::to_string(nSave % 50) + "}";
}

// One save of a played session as the store makes it: changed records, a removal, the account
// row, all in one batch; the last completion tells the parent the save was acknowledged.
[[noreturn]] void PlayAndSave(const std::string& strFile, int nFirstSave, int nAckFd) {
  cloud::Open(strFile, "");
  for (int nSave = nFirstSave;; ++nSave) {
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
    if (!acknowledged.get_future().get()) ::_exit(3);
    const int32_t nAcked = nSave;
    if (::write(nAckFd, &nAcked, sizeof(nAcked)) != sizeof(nAcked)) ::_exit(4);
  }
}

int64_t ReadLong(const std::string& path) {
  std::promise<cloud::stGetResult> done;
  Ref(path).GetValueAsync([&done](const cloud::stGetResult& r) { done.set_value(r); });
  const cloud::stGetResult result = done.get_future().get();
  const json::NodePtr value = result.m_Snapshot.Value();
  return value && value->IsInt() ? value->AsLong() : -1;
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
    const int nSpin = std::uniform_int_distribution<int>(0, 400000)(random);
    std::atomic<int> nSpun{0};
    while (nSpun.fetch_add(1, std::memory_order_relaxed) < nSpin) {
    }
    ::kill(pid, SIGKILL);
    int nStatus = 0;
    ::waitpid(pid, &nStatus, 0);
    // Acknowledgements that were already in the pipe count too.
    int32_t nAcked = 0;
    while (::read(arrFds[0], &nAcked, sizeof(nAcked)) == static_cast<ssize_t>(sizeof(nAcked))) nLastAcked = nAcked;
    ::close(arrFds[0]);
    ASSERT_TRUE(WIFSIGNALED(nStatus)) << "the saving process ended by itself: " << nStatus;

    cloud::Open(strFile, "");
    const int64_t lStored = ReadLong("USER_DATA/a-b/LAST_SAVE");
    ASSERT_GE(lStored, nLastAcked) << "round " << nRound;
    // A save is all there or not at all: the last one stored has its records and its removal.
    for (int64_t lSave = 1; lSave <= lStored; ++lSave) {
      ASSERT_EQ(ReadLong("SAVES/" + std::to_string(lSave)), lSave) << "round " << nRound;
    }
    EXPECT_EQ(ReadLong("SAVES/" + std::to_string(lStored + 1)), -1);
    const int nLastId = static_cast<int>((lStored * 7 + kRecordsPerSave - 1) % 300);
    std::promise<std::string> record;
    Ref("ITEM_DATA/77/" + std::to_string(nLastId)).GetValueAsync([&record](const cloud::stGetResult& r) {
      record.set_value(r.m_Snapshot.GetRawJsonValue());
    });
    const std::string strRecord = record.get_future().get();
    if (nLastId != static_cast<int>((lStored * 13) % 300)) {
      EXPECT_NE(strRecord.find(R"("COUNT":")" + std::to_string(lStored) + "\""), std::string::npos) << strRecord;
    }
    nNextSave = static_cast<int>(lStored) + 1;
  }
  cloud::Shutdown();
  engine::ResetRuntime();
}

}  // namespace
