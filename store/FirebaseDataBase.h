#pragma once
// The store behind the local game server that keeps the player in the cloud database. A save
// writes exactly what changed (records and managers whose FRESH_DATA is set, pending deletions)
// in one batch that the database commits together; a load reads it all back at login; a claim
// under LAST_LOGIN_CHECK stops this device from saving once another device has loaded the
// player; a watchdog stops the game when saves keep not happening.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/InstanceTypes.h"
#include "platform/cloud/Database.h"
#include "platform/services/CloudAuth.h"
#include "server/BaseDataBase.h"

class CharacterInstanceData;

// One of the partner's NFT heroes: its id (also its record id in the game) and character template.
struct stNftHero {
  int64_t m_lUniqueID = 0;
  std::string m_strTemplateKey;
};

// What the store tells the partner account service (nothing of it is awaited) and the NFT hero
// list it asks for at login.
class IStorePartnerLink {
 public:
  virtual ~IStorePartnerLink() = default;
  // fnDone gets the list, or nothing when the service sent none; a dropped request never calls it.
  // Without a partner there are no NFT heroes.
  virtual void GetNFTCharacters(std::function<void(std::optional<std::vector<stNftHero>>)> fnDone) {
    fnDone(std::nullopt);
  }
  virtual void SavePlayerData(const std::vector<std::pair<std::string, std::string>>& listRow) = 0;
  virtual void SaveCharacterSync(const std::string& strCharactersJson, const std::string& strNftJson) = 0;
  virtual void Ping() = 0;
  // The partner's NFT hero ids; an id in it is saved apart from the user's own heroes.
  virtual bool IsNFT(int64_t lUniqueID) const = 0;
  // Every load, on the main thread, before the heroes join the owned ones: the best record per
  // template (empty when the partner has none for the player). The records stay the store's.
  virtual void SetNFTHeroes(const std::vector<std::pair<std::string, const CharacterInstanceData*>>& listHeroes) {
    (void)listHeroes;
  }
  // Once per store, at the end of its first complete load, with the loaded player.
  virtual void TrackLogin(const UserData& storeUser) { (void)storeUser; }
  // The user id the session's community token names, 0 without a token. A new account takes it as
  // its USER_ID, so that a community server checking tokens accepts the player's own id.
  virtual int64_t CommunityUserId() const { return 0; }
};

// The live-event lists the store fills and follows (the community's "PUSH"/"EVENT" node) and the
// player's completion dates it saves. Called on the main thread only.
class IStoreLiveEvents {
 public:
  virtual ~IStoreLiveEvents() = default;
  virtual void ClearData() = 0;
  // One live event: its key and its stored record as JSON text.
  virtual void ReadData(const std::string& strKey, const std::string& strJsonData) = 0;
  // A completion date read back at login; the first date read for a key stays.
  virtual void ReadCompleteEvent(const std::string& strKey, int64_t lTicks) = 0;
  // Completions not yet saved, event key with its date in ticks, in the order they happened.
  virtual std::vector<std::pair<std::string, int64_t>> PendingDeliveries() const = 0;
  // The write of that key's delivery of that date succeeded: it is pending no more (a later
  // completion of the key stays pending).
  virtual void CompleteDelivery(const std::string& strKey, int64_t lTicks) = 0;
};

class FirebaseDataBase : public BaseDataBase {
 public:
  // Who may read and write the community paths the game uses: the live events are the
  // operators' (players read them); a player's receipts and leaderboard rows are written by that
  // player alone.
  static const std::vector<cloud::stAccessRule>& COMMUNITY_ACCESS_RULES();
  // One step of a save and of a load: a record kind with its manager kind when the manager has
  // fields of its own.
  struct stStoreStep {
    eInstanceDataType m_eRecordKind = eInstanceDataType::NONE;
    eInstanceManagerType m_eManagerKind = eInstanceManagerType::NONE;
    bool m_bCommunity = false;
  };
  // Steps 3 to 26 of a save, in order (the account, the characters and the live-event dates are
  // steps of their own).
  static const std::vector<stStoreStep>& STORE_STEPS();

  static constexpr double PING_INTERVAL_SECONDS = 5.0;
  static constexpr double WATCH_INTERVAL_SECONDS = 30.0;
  static constexpr double OVERDUE_SECONDS = 60.0;
  static constexpr int32_t GIVE_UP_TRIES = 4;
  static constexpr int32_t LOAD_READ_ATTEMPTS = 3;
  // The partner's NFT list that has not come by then fails the login load.
  static constexpr double NFT_LIST_WAIT_SECONDS = 30.0;

  // B is better than A: a higher rank, else a higher enhance, else a higher level, each compared
  // only when both records have it; equal values never make B better.
  static bool IsBetterCharacter(const CharacterInstanceData& a, const CharacterInstanceData& b);

  FirebaseDataBase();
  ~FirebaseDataBase() override;

  // The base initialisation, then the main instance's pending writes are dropped: nothing a
  // previous run of the store queued is sent for this one.
  void InitData() override;
  // Writes what changed; false when a skip refused it (another device took over, maintenance,
  // the load not completed). Never waits for the database.
  bool Save() override;
  // Reads the player; the completion gets false, and LOAD_COMPLETE stays unset so nothing is
  // saved over the stored player, when a read still failed after its retries or the login id
  // would address another path.
  engine::Routine Load(std::string strLoginID, std::function<void(bool)> fnComplete, bool bIsMigrated) override;
  engine::Routine HandleSaveData() override;
  // Held for the next save that writes (in its transaction); dropped once another device took over.
  void WriteWithNextSave(std::function<void()> fnWrite) override;
  size_t PENDING_NEXT_SAVE_WRITES() const { return m_listNextSaveWrites.size(); }
  void SaveTracking(const std::string& strUserID, const AnyDictionary& dicData) override;

  // What is damaged in a stored value the load reads, in one line naming it; "" when its shape is
  // right (or nothing is stored). A row (the account, a manager's fields, one record) must be an
  // object; a record set an object whose every child is a row. Such damage fails the load with
  // DAMAGED_SAVE set instead of reading it as nothing stored.
  static std::string RowDamage(const cloud::DataSnapshot& snapshot, const std::string& strWhat);
  static std::string RecordSetDamage(const cloud::DataSnapshot& snapshot, const std::string& strPath);

  // "/", "#", "$", "[", "]" (and control characters) would leave the account's path.
  static bool IsStorableLoginID(const std::string& strLoginID);
  // The account key: every "." becomes "-".
  static std::string ToAccountKey(const std::string& strLoginID);

  void SetPartnerLink(std::shared_ptr<IStorePartnerLink> pLink) { m_pPartner = std::move(pLink); }
  void SetLiveEvents(std::shared_ptr<IStoreLiveEvents> pEvents) { m_pEvents = std::move(pEvents); }
  // This device's claim; the device service's id unless set.
  void SetDeviceID(std::string strDeviceID) { m_strDeviceID = std::move(strDeviceID); }
  // Who the claim takes as the signed-in cloud-account user (null: nobody); the cloud sign-in's
  // current user unless set.
  void SetSignedInUser(std::function<const services::stCloudUser*()> fnUser) { m_fnSignedInUser = std::move(fnUser); }

  int32_t TOTAL_TRY() const { return m_nTotalTry; }
  // The watchdog gave up: saving stopped for good, its own message shown.
  bool SYNC_GIVEN_UP() const { return m_bSyncGivenUp; }
  int64_t LAST_SAVE_TICKS() const { return m_lLastSaveTicks; }
  // The data-sync message of the watchdog for that many seconds.
  static std::string SyncErrorText(double dElapsed);

 private:
  struct stLoadState;
  // Filled by write completions on the database's worker, emptied by the next save.
  struct stRefreshQueue {
    std::mutex m_mutex;
    std::vector<std::function<void()>> m_list;
  };

  void _SaveAccount();
  void _SaveCharacter(const std::string& strUserID);
  void _SaveManagerStep(const stStoreStep& step, const std::string& strUserID);
  void _SaveCharactersSync();
  // Each pending completion under "PUSH"/"EVENT_RECEIVED_DATA"/user id/event key, written until a
  // write of it is stored.
  void _SaveEventData(const std::string& strUserID);
  // Drops, on the main thread, the deliveries whose writes were stored.
  void _ApplyStoredDeliveries();
  // The live events and the player's completion dates, read with the other record sets.
  void _LoadEventData(const std::shared_ptr<stLoadState>& pState, const std::string& strUserID);
  // Follows "PUSH"/"EVENT" from the end of the login load on; the mailbox child listeners too.
  void _EventCheck(const std::string& strUserID);
  void _EventValueChanged(const cloud::stGetResult& result);
  void _ReadEvents(const cloud::DataSnapshot& snapshot);
  // A write whose failure makes its item fresh again for the next save.
  void _Write(const cloud::DatabaseReference& ref, const json::NodePtr& record, std::function<void()> fnRefresh);
  // The same for a removal.
  void _Remove(const cloud::DatabaseReference& ref, std::function<void()> fnRefresh);
  cloud::WriteCallback _RefreshOnFailure(std::function<void()> fnRefresh) const;
  // Runs, on the main thread, what failed writes left to refresh.
  void _ApplyRefreshes();

  void _IssueRead(const std::shared_ptr<stLoadState>& pState, const cloud::DatabaseReference& ref,
                  std::function<void(const cloud::DataSnapshot&)> fnParse);
  static engine::Routine _RunPhase(std::shared_ptr<stLoadState> pState);
  // Files one NFT hero's stored record (null when nothing is stored) into the best-per-template
  // list of this load.
  void _FileNftHero(const stNftHero& hero, const cloud::DataSnapshot* pStored);
  // Puts each best NFT hero in place of an owned hero of its template it beats, or adds it.
  void _MergeNftHeroes();
  void _Login();
  void _LastLoginCheckChanged(const cloud::stGetResult& result);
  void _ForcedQuit();
  std::string _DeviceID() const;
  cloud::DatabaseReference _ClaimRef() const;

  std::shared_ptr<IStorePartnerLink> m_pPartner;
  std::vector<std::function<void()>> m_listNextSaveWrites;
  // The best NFT hero per template of the running load, in the order they were first filed.
  std::vector<std::pair<std::string, std::unique_ptr<CharacterInstanceData>>> m_listNftBest;
  std::string m_strDeviceID;
  std::function<const services::stCloudUser*()> m_fnSignedInUser;
  int64_t m_lLastSaveTicks = 0;
  int64_t m_lLastPingTicks = INT64_MIN;
  int32_t m_nTotalTry = 0;
  bool m_bSyncGivenUp = false;
  bool m_bLoginTracked = false;
  int m_nClaimListener = 0;
  std::shared_ptr<IStoreLiveEvents> m_pEvents;
  int m_nEventListener = 0;
  int m_nPostBoxListener = 0;
  std::string m_strPostBoxUserID;
  std::shared_ptr<stRefreshQueue> m_pRefresh = std::make_shared<stRefreshQueue>();
  // The live-event deliveries whose writes were stored, for the main thread to drop.
  std::shared_ptr<stRefreshQueue> m_pDelivered = std::make_shared<stRefreshQueue>();
  // Cleared by the destructor so late completions leave a gone store alone.
  std::shared_ptr<std::atomic<bool>> m_pAlive;
};
