// The state machine's part in the application going to the background, coming back and quitting:
// the store is saved before the system may end the process, the tombs that finish while the game
// is closed are announced, and on return another device's login is detected. Preferences are
// kept in memory until saved, so both pause and quit store them first.

#include <string>
#include <utility>
#include <vector>

#include "core/MainThreadDispatcher.h"
#include "core/StateManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "core/ui/StringTableManager.h"
#include "platform/Services.h"
#include "platform/cloud/Cloud.h"
#include "platform/engine/Engine.h"

namespace {

std::unique_ptr<IApplicationPauseLink>& PauseLink() {
  static std::unique_ptr<IApplicationPauseLink> s_pLink;
  return s_pLink;
}
const engine::ResetHook s_resetPauseLink{[] { PauseLink().reset(); }};

constexpr const char* kSmallIcon = "notify_icon_small";

}  // namespace

void StateManager::SetPauseLink(std::unique_ptr<IApplicationPauseLink> pLink) { PauseLink() = std::move(pLink); }

void StateManager::OnApplicationPause(bool bPause) {
  if (bPause) {
    // Now, not in the routine: the system may end the process before the next frame.
    platform::Services::Prefs().Save();
    StartRoutine(_OnPause());
  } else {
    _OnResume();
  }
}

engine::Routine StateManager::_OnPause() {
  VornaTimeManager::Instance()->LAST_REQUEST_TICKS(0);
  UIManager::Instance()->NETWORK_CHECK_SKIP_COUNT(3);
  IApplicationPauseLink* pLink = PauseLink().get();
  if (!pLink || !pLink->HasLocalServer() || !pLink->HasStore() || pLink->IsDuplicateLogin()) co_return;
  pLink->SaveStore();
  if (pLink->HasSelfUser()) _Notification();
  co_await engine::WaitRealSeconds{1.0};
}

void StateManager::_OnResume() {
  VornaTimeManager::Instance()->VornaTimeRefresh();
  ClearNotification();
  IApplicationPauseLink* pLink = PauseLink().get();
  if (!pLink || !pLink->HasLocalServer()) return;
  pLink->SetUpdateSkipCount(5);
  if (!pLink->HasStore() || !pLink->IsLoadComplete()) return;
  if (!pLink->IsSameLocalIP()) pLink->DisconnectServer();
  pLink->SetSaveWait(true);

  const std::string strDevice = platform::Services::Device().DeviceUniqueId();
  const std::string strUserId = std::to_string(pLink->StoreUserId());
  // The answer comes on the database's worker thread; the flags are set back on the main thread,
  // where the save requests read them.
  VornaGlobal::GetFirebaseRoot()
      .Child(kLastLoginCheck)
      .Child(strUserId)
      .GetValueAsync([strDevice](const cloud::stGetResult& result) {
        bool bDuplicate = false;
        if (result.m_bCompleted && !result.m_bFaulted && !result.m_bCanceled && result.m_Snapshot.Exists()) {
          const cloud::DataSnapshot device = result.m_Snapshot.Child("DEVICE");
          if (device.Exists()) {
            const json::NodePtr value = device.Value();
            bDuplicate = value && value->AsString() != strDevice;
          }
        }
        MainThreadDispatcher::Post([bDuplicate] {
          IApplicationPauseLink* pMainLink = PauseLink().get();
          if (!pMainLink) return;
          if (bDuplicate) {
            pMainLink->SetDuplicateLogin();
          } else {
            pMainLink->SetSaveWait(false);
          }
        });
      });
}

void StateManager::OnApplicationQuit() {
  platform::Services::Prefs().Save();
  IApplicationPauseLink* pLink = PauseLink().get();
  if (!pLink || !pLink->HasLocalServer()) return;
  pLink->CloseCommunitySocket();
  if (pLink->HasStore() && !pLink->IsDuplicateLogin()) pLink->SaveStore();
}

void StateManager::ClearNotification() {
  services::ILocalNotifications& notifications = platform::Services::Notifications();
  notifications.CancelAllScheduled();
  notifications.CancelAll();
  notifications.CancelAllDisplayed();
}

void StateManager::_Notification() {
  IApplicationPauseLink* pLink = PauseLink().get();
  if (!pLink) return;
  if (!pLink->ContentsAlarm()) {
    ClearNotification();
    return;
  }
  const std::vector<stTombPushData> listTombs = pLink->GetSelfTombs();
  const VornaTimeManager* pClock = VornaTimeManager::Instance();
  const StringTableManager* pTexts = StringTableManager::Instance();
  static constexpr float kWhite[4] = {1, 1, 1, 1};
  for (const stTombPushData& tomb : listTombs) {
    if (tomb.m_strTargetPillager.empty()) continue;
    // Only tombs whose digging starts now or later are announced.
    if (tomb.m_lStartTimeTicks < pClock->CURRENT_TICKS()) continue;
    if (tomb.m_lEndTimeTicks - pClock->NOW().Ticks() < 1) continue;
    const std::string strName =
        tomb.m_strPillagerName.empty() ? std::string() : pTexts->GetString(tomb.m_strPillagerName);
    _SendAndroidPush(pTexts->GetString(eVornaString::STRING_TITLE_TOMB_COMPLETE),
                     strName + pTexts->GetString(eVornaString::STRING_DESC_TOMB_COMPLETE), kWhite,
                     tomb.m_lEndTimeTicks);
  }
}

void StateManager::_SendAndroidPush(const std::string& strTitle, const std::string& strDesc, const float (&arrColor)[4],
                                    int64_t lEndTicks) {
  services::ILocalNotifications& notifications = platform::Services::Notifications();
  notifications.RegisterChannel(kTombPushChannel, kTombPushChannel);
  services::stLocalNotification notification;
  notification.m_strChannel = kTombPushChannel;
  notification.m_strTitle = strTitle;
  notification.m_strText = strDesc;
  notification.m_arrColor = {arrColor[0], arrColor[1], arrColor[2], arrColor[3]};
  notification.m_strSmallIcon = kSmallIcon;
  notification.m_lFireTicks = lEndTicks;
  notifications.Send(std::move(notification));
}
