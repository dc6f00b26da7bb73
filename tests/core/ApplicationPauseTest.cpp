/*
 * Sends pause, resume and quit events through a test world and checks what the state machine
 * saves, announces and holds back. The machine sees the game only through FakePauseLink, which
 * answers from one shared stLinkState: a test sets its flags before an event and reads its
 * counters after it. A resume works in two steps, first the immediate effects, then the cloud's
 * answer about the last login, which arrives only after Settle(). Notifications and preferences go
 * through the platform services and are checked there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/MainThreadDispatcher.h"
#include "core/StateManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "core/ui/StringTableManager.h"
#include "platform/Services.h"
#include "platform/cloud/Database.h"
#include "platform/services/LocalNotifications.h"
#include "support/CoreFixture.h"

namespace {

// The defaults describe a loaded session that may save and announce, so a case changes just the
// one flag it is about. Assigning {} restores the flags and also sets the counters back to 0.
struct stLinkState {
  bool m_bServer = true;
  bool m_bStore = true;
  bool m_bLoadComplete = true;
  bool m_bDuplicate = false;
  bool m_bSaveWait = false;
  bool m_bSelfUser = true;
  bool m_bAlarm = true;
  bool m_bSameIP = true;
  int m_nSaves = 0;
  int m_nSkip = 0;
  int m_nDisconnects = 0;
  int m_nSocketCloses = 0;
  int64_t m_lUserId = 77;
  std::vector<stTombPushData> m_listTombs;
};

// Holds a pointer to the state and no copy, so a test can reassign m_link between cases while the
// installed link stays in place. The state must outlive each call made through the link.
class FakePauseLink final : public IApplicationPauseLink {
 public:
  explicit FakePauseLink(stLinkState* pState) : m_pState(pState) {}
  bool HasLocalServer() override { return m_pState->m_bServer; }
  bool HasStore() override { return m_pState->m_bStore; }
  bool IsLoadComplete() override { return m_pState->m_bLoadComplete; }
  bool IsDuplicateLogin() override { return m_pState->m_bDuplicate; }
  // Writes the same flag that IsDuplicateLogin reads, so a takeover found on resume also affects
  // the saves asked for later.
  void SetDuplicateLogin() override { m_pState->m_bDuplicate = true; }
  void SaveStore() override { ++m_pState->m_nSaves; }
  void SetUpdateSkipCount(int nCount) override { m_pState->m_nSkip = nCount; }
  void SetSaveWait(bool bWait) override { m_pState->m_bSaveWait = bWait; }
  bool IsSameLocalIP() override { return m_pState->m_bSameIP; }
  void DisconnectServer() override { ++m_pState->m_nDisconnects; }
  void CloseCommunitySocket() override { ++m_pState->m_nSocketCloses; }
  int64_t StoreUserId() override { return m_pState->m_lUserId; }
  bool ContentsAlarm() override { return m_pState->m_bAlarm; }
  bool HasSelfUser() override { return m_pState->m_bSelfUser; }
  std::vector<stTombPushData> GetSelfTombs() override { return m_pState->m_listTombs; }

 private:
  stLinkState* m_pState;
};

// The state machine in a scene of its own, a stepped clock set to a known time, the in-memory
// cloud database and the local notification list.
class ApplicationPauseTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    engine::GameObject* pHost = engine::GameObject::Create("StateManager");
    m_pStates = pHost->AddComponent<StateManager>();
    engine::GameObject::Create("MainThreadDispatcher")->AddComponent<MainThreadDispatcher>();
    StateManager::SetPauseLink(std::make_unique<FakePauseLink>(&m_link));
    VornaTimeManager::Instance()->_RefreshTime(kNow);
    // The id that a LAST_LOGIN_CHECK record is compared with: device-A is this device, any other
    // value is a different one.
    m_pDevice->m_strUniqueId = "device-A";
  }

  // A pause runs as a routine that the next frame advances; a resume acts at once, and its
  // cloud answer is only taken on a later frame (Settle), which the checks in between rely on.
  void Pause(bool bPause) {
    world.SendApplicationPause(bPause);
    if (bPause) world.Tick(0.02);
  }
  // Runs the worker's completions and hands their results to the main thread.
  void Settle() {
    cloud::WaitIdle();
    world.Tick(0.02);
  }
  const std::vector<services::stLocalNotification>& Scheduled() {
    // The cast to a reference throws std::bad_cast if another notification service is installed,
    // so a wrong setup cannot pass for an empty list.
    return dynamic_cast<services::LocalNotifications&>(platform::Services::Notifications()).Scheduled();
  }
  void SetLastLogin(const std::string& strJson) {
    // The 77 in the path must match m_lUserId in stLinkState, or the resume would look under
    // another user. Waiting for the worker makes sure the record is in place before the test goes
    // on.
    VornaGlobal::GetFirebaseRoot().Child("LAST_LOGIN_CHECK/77").SetRawJsonValueAsync(strJson);
    cloud::WaitIdle();
  }

  static constexpr int64_t kNow = 638'000'000'000'000'000;
  static constexpr int64_t kHour = 36'000'000'000;
  stLinkState m_link;
  StateManager* m_pStates = nullptr;
};

TEST_F(ApplicationPauseTest, PauseSavesAndAnnouncesOnlyReservedTombs) {
  // Each entry holds pillager key, name key, start and end. Only A qualifies: it has a pillager
  // and its start lies after now. B began an hour ago, the third has no pillager, and C starts
  // exactly now, which is not later than now.
  m_link.m_listTombs = {
      {"PILLAGER_A", "NAME_A", kNow + kHour, kNow + 3 * kHour},  // reserved: announced at its end
      {"PILLAGER_B", "NAME_B", kNow - kHour, kNow + 2 * kHour},  // already digging: not announced
      {"", "", kNow + kHour, kNow + 2 * kHour},                  // waiting for a pillager
      {"PILLAGER_C", "", kNow, kNow},                            // ends now
  };
  Pause(true);
  EXPECT_EQ(m_link.m_nSaves, 1);
  // With the last request time at 0 the clock no longer counts as valid, so a new answer is needed
  // after the pause.
  EXPECT_EQ(VornaTimeManager::Instance()->LAST_REQUEST_TICKS(), 0);
  EXPECT_EQ(UIManager::Instance()->NETWORK_CHECK_SKIP_COUNT(), 3);
  // Asserted and not just expected, because the next line takes element 0.
  ASSERT_EQ(Scheduled().size(), 1u);
  const services::stLocalNotification& notice = Scheduled()[0];
  EXPECT_EQ(notice.m_strChannel, "tomb_push");
  EXPECT_EQ(notice.m_strSmallIcon, "notify_icon_small");
  // The notice fires at the end of the dig, three hours on, not at its start one hour on.
  EXPECT_EQ(notice.m_lFireTicks, kNow + 3 * kHour);
  const StringTableManager* pTexts = StringTableManager::Instance();
  // The expected texts come from the same string table the code uses, so the test does not depend
  // on the wording.
  EXPECT_EQ(notice.m_strTitle, pTexts->GetString(eVornaString::STRING_TITLE_TOMB_COMPLETE));
  EXPECT_EQ(notice.m_strText, pTexts->GetString("NAME_A") + pTexts->GetString(eVornaString::STRING_DESC_TOMB_COMPLETE));
}

TEST_F(ApplicationPauseTest, PauseWithoutSavingOrAlarms) {
  struct stCase {
    const char* m_szName;
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*m_fnSet)(stLinkState&);
    int m_nSaves;
  };
  const stCase arrCases[] = {
      {"duplicate login", [](stLinkState& s) { s.m_bDuplicate = true; }, 0},
      {"no store", [](stLinkState& s) { s.m_bStore = false; }, 0},
      {"no local server", [](stLinkState& s) { s.m_bServer = false; }, 0},
      {"alarm off", [](stLinkState& s) { s.m_bAlarm = false; }, 1},
      {"no own user", [](stLinkState& s) { s.m_bSelfUser = false; }, 1},
  };
  for (const stCase& test : arrCases) {
    m_link = {};
    // A reserved tomb that would be announced under the default flags, so a missing notice can be
    // put down to the one flag changed next.
    m_link.m_listTombs = {{"PILLAGER_A", "NAME_A", kNow + kHour, kNow + 3 * kHour}};
    test.m_fnSet(m_link);
    // A notice from before the pause tells the two outcomes apart: a cleared list has 0 entries,
    // an untouched list 1, and an added announcement would make it 2.
    services::stLocalNotification earlier;
    earlier.m_strTitle = "earlier";
    platform::Services::Notifications().Send(earlier);
    Pause(true);
    EXPECT_EQ(m_link.m_nSaves, test.m_nSaves) << test.m_szName;
    // With the alarm off the list is cleared; otherwise nothing new is added to it.
    const size_t nExpected = std::string(test.m_szName) == "alarm off" ? 0u : 1u;
    EXPECT_EQ(Scheduled().size(), nExpected) << test.m_szName;
    // The notification list is not part of m_link, so it has to be emptied separately before the
    // next case.
    platform::Services::Notifications().CancelAll();
  }
}

TEST_F(ApplicationPauseTest, ResumeDetectsAnotherDevicesLogin) {
  struct stCase {
    const char* m_szName;
    const char* m_szRecord;  // null: nothing stored
    bool m_bDuplicate;
  };
  const stCase arrCases[] = {
      {"other device", R"({"DEVICE":"device-B"})", true},
      {"same device", R"({"DEVICE":"device-A"})", false},
      {"no record", nullptr, false},
      {"no DEVICE", R"({"TIME":5})", false},
  };
  for (const stCase& test : arrCases) {
    m_link = {};
    // Removes the parent node, so a record stored by one case does not reach the next one.
    VornaGlobal::GetFirebaseRoot().Child("LAST_LOGIN_CHECK").RemoveValueAsync();
    if (test.m_szRecord) SetLastLogin(test.m_szRecord);
    // Plants a notice so that the empty list checked after the resume proves that the resume
    // cleared it.
    platform::Services::Notifications().Send({});
    Pause(false);
    EXPECT_TRUE(Scheduled().empty()) << test.m_szName;
    EXPECT_EQ(m_link.m_nSkip, 5) << test.m_szName;
    EXPECT_TRUE(m_link.m_bSaveWait) << test.m_szName << ": saves wait for the check";
    // Until here the answer has not been taken, which is why the save wait is checked above and
    // the login result below.
    Settle();
    EXPECT_EQ(m_link.m_bDuplicate, test.m_bDuplicate) << test.m_szName;
    // The hold on saving is lifted only when the check finds no other device. After a takeover it
    // stays, so this device does not write over the other one's progress. A record without DEVICE
    // counts as no takeover.
    EXPECT_EQ(m_link.m_bSaveWait, test.m_bDuplicate) << test.m_szName;
  }
}

TEST_F(ApplicationPauseTest, ResumeBeforeTheLoadOnlySkipsUpdates) {
  m_link.m_bLoadComplete = false;
  // The address has changed as well, to show that an unfinished load also holds back the
  // disconnect.
  m_link.m_bSameIP = false;
  Pause(false);
  Settle();
  EXPECT_EQ(m_link.m_nSkip, 5);
  EXPECT_FALSE(m_link.m_bSaveWait);
  EXPECT_EQ(m_link.m_nDisconnects, 0);

  m_link.m_bLoadComplete = true;
  Pause(false);
  EXPECT_EQ(m_link.m_nDisconnects, 1);  // the device's address changed
  // Takes the answer of the login check that the second resume started, so that nothing is left
  // pending when the test ends.
  Settle();
}

TEST_F(ApplicationPauseTest, QuitClosesTheLinkAndSavesUnlessTakenOver) {
  world.SendApplicationQuit();
  EXPECT_EQ(m_link.m_nSocketCloses, 1);
  EXPECT_EQ(m_link.m_nSaves, 1);
  // The socket is closed on each quit, but the save depends on this flag: with the login taken
  // over, the count stays at 1.
  m_link.m_bDuplicate = true;
  world.SendApplicationQuit();
  EXPECT_EQ(m_link.m_nSocketCloses, 2);
  EXPECT_EQ(m_link.m_nSaves, 1);
}

// Preferences are kept in memory until saved: going to the background and quitting must save
// them, also before the local server exists.
class CountingPreferences final : public device::MemoryPreferences {
 public:
  // The counter lives in the test because SetPrefs takes the object over, and the test keeps no
  // pointer to ask it.
  explicit CountingPreferences(int* pSaves) : m_pSaves(pSaves) {}
  bool Save() override {
    ++*m_pSaves;
    return true;
  }

 private:
  int* m_pSaves;
};

TEST_F(ApplicationPauseTest, PauseAndQuitSavePreferencesWithOrWithoutTheServer) {
  int nSaves = 0;
  for (const bool bServer : {true, false}) {
    nSaves = 0;
    platform::Services::SetPrefs(std::make_unique<CountingPreferences>(&nSaves));
    m_link.m_bServer = bServer;
    // Calls the world directly, since Pause() would also advance a frame and hide a save that came
    // one frame late.
    world.SendApplicationPause(true);  // at once: the process may end before the next frame
    EXPECT_EQ(nSaves, 1) << bServer;
    world.Tick(0.02);
    Pause(false);
    world.SendApplicationQuit();
    // One save for the pause and one for the quit; the resume between them adds none.
    EXPECT_EQ(nSaves, 2) << bServer;
    Settle();
  }
}

}  // namespace
