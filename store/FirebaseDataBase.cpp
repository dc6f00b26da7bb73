#include "store/FirebaseDataBase.h"

#include <algorithm>
#include <charconv>
#include <system_error>
#include <utility>

#include "core/VornaGlobal.h"
#include "core/VornaLogManager.h"
#include "core/WaitForSecondsRealTimeOptimized.h"
#include "core/ui/UIManager.h"
#include "data/BaseInstanceData.h"
#include "data/CharacterInstanceData.h"
#include "data/CharacterInstanceManager.h"
#include "platform/Services.h"
#include "platform/device/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/json/Json.h"

namespace {

constexpr double kTicksPerSecond = 10'000'000.0;

int64_t NowTicks() { return engine::Engine::Instance().UtcNowTicks(); }

BaseInstanceManager* FindManager(const UserData& user, eInstanceDataType eRecordKind) {
  for (BaseInstanceManager* pManager : user.GetManagerData()) {
    if (pManager && pManager->INSTANCE_DATA_TYPE() == eRecordKind) return pManager;
  }
  return nullptr;
}

json::NodePtr ToJson(const AnyValue& value) {
  struct Visitor {
    json::NodePtr operator()(std::monostate) const { return json::Node::MakeNull(); }
    json::NodePtr operator()(const std::string& str) const { return json::Node::MakeString(str); }
    json::NodePtr operator()(int64_t l) const { return json::Node::MakeInt(l); }
    json::NodePtr operator()(int32_t n) const { return json::Node::MakeInt(n); }
    json::NodePtr operator()(float f) const { return json::Node::MakeDouble(f); }
    json::NodePtr operator()(double d) const { return json::Node::MakeDouble(d); }
    json::NodePtr operator()(bool b) const { return json::Node::MakeBool(b); }
  };
  return std::visit(Visitor{}, value);
}

template <class T>
const T* FindComponent(const CharacterInstanceData& data, eInstanceComponentType eType) {
  return static_cast<const T*>(data.GetComponent(eType));
}

// -1, 0 or 1 for A below, equal to or above B; 0 when either lacks the component.
template <class T, class F>
int CompareComponent(const CharacterInstanceData& a, const CharacterInstanceData& b, eInstanceComponentType eType,
                     F fnValue) {
  const T* pA = FindComponent<T>(a, eType);
  const T* pB = FindComponent<T>(b, eType);
  if (!pA || !pB) return 0;
  return fnValue(*pA) < fnValue(*pB) ? -1 : (fnValue(*pB) < fnValue(*pA) ? 1 : 0);
}

int CompareRank(const CharacterInstanceData& a, const CharacterInstanceData& b) {
  return CompareComponent<CharacterRankComponent>(a, b, eInstanceComponentType::CHARACTER_RANK,
                                                  [](const CharacterRankComponent& c) { return c.RANK(); });
}
int CompareEnhance(const CharacterInstanceData& a, const CharacterInstanceData& b) {
  return CompareComponent<CharacterEnhanceComponent>(a, b, eInstanceComponentType::CHARACTER_ENHANCE,
                                                     [](const CharacterEnhanceComponent& c) { return c.ENHANCE(); });
}
int CompareLevel(const CharacterInstanceData& a, const CharacterInstanceData& b) {
  return CompareComponent<CharacterLevelComponent>(a, b, eInstanceComponentType::CHARACTER_LEVEL,
                                                   [](const CharacterLevelComponent& c) { return c.LEVEL(); });
}

}  // namespace

// The reads of one load phase. Continuations run on the database's worker: they only file their
// answer here and count down; the load routine parses on the main thread once the count is 0.
struct FirebaseDataBase::stLoadState {
  struct stRead {
    cloud::DatabaseReference m_ref;
    std::function<void(const cloud::DataSnapshot&)> m_fnParse;
    int m_nAttempts = 0;
    bool m_bDone = false;
    bool m_bOk = false;
    cloud::DataSnapshot m_snapshot;
  };
  std::mutex m_mutex;
  std::vector<std::shared_ptr<stRead>> m_listReads;
  std::atomic<int> m_nOutstanding{0};
};

const std::vector<FirebaseDataBase::stStoreStep>& FirebaseDataBase::STORE_STEPS() {
  using D = eInstanceDataType;
  using M = eInstanceManagerType;
  static const std::vector<stStoreStep> s_list = {
      {D::ITEM_DATA, M::ITEM_MANAGER, false},
      {D::STAGE_DATA, M::STAGE_MANAGER, false},
      {D::SKILL_DATA, M::NONE, false},
      {D::TEAM_DATA, M::NONE, false},
      {D::MISSION_DATA, M::MISSION_MANAGER, false},
      {D::POSTBOX_DATA, M::NONE, true},
      {D::WRAITH_DATA, M::WRAITH_MANAGER, false},
      {D::SPEED_DATA, M::NONE, false},
      {D::ALTAR_DATA, M::ALTAR_MANAGER, false},
      {D::TOMB_DATA, M::TOMB_MANAGER, false},
      {D::INFO_DATA, M::NONE, false},
      {D::SHOP_DATA, M::NONE, false},
      {D::DAILY_PASS_DATA, M::NONE, false},
      {D::AUTO_DATA, M::NONE, false},
      {D::REFINERY_DATA, M::REFINERY_MANAGER, false},
      {D::SECRET_SHOP_DATA, M::SECRET_SHOP_MANAGER, false},
      {D::ATTENDANCE_DATA, M::NONE, false},
      {D::PET_INCUBATOR_DATA, M::NONE, false},
      {D::QUIZ_DATA, M::NONE, false},
      {D::WRAITH_TOWER_DATA, M::WRAITH_TOWER_MANAGER, false},
      {D::EXCHANGE_DATA, M::NONE, false},
      {D::DAILY_DUNGEON_DATA, M::DAILY_DUNGEON_MANAGER, false},
      {D::BATTLE_SOUL_DATA, M::NONE, false},
  };
  return s_list;
}

namespace {

// A chat line: made once, whole, by a signed-in player in its own name and never changed; lines
// of the police (user 0) are the community server's, and a player under a chat block writes none.
cloud::stAccessRule ChatLineRule(std::string strPattern) {
  using Kind = cloud::eAccessKind;
  cloud::stAccessRule rule(std::move(strPattern), cloud::eAccessWho::ANYONE, cloud::eAccessWho::SIGNED_IN,
                           {{"SENDER", Kind::TEXT},
                            {"ID", Kind::TEXT},
                            {"MESSAGE", Kind::TEXT},
                            {"PORTRAIT", Kind::TEXT},
                            {"GUILD_NAME", Kind::TEXT},
                            {"LEAGUE_TYPE", Kind::NUMBER},
                            {"SCORE", Kind::NUMBER}});
  rule.m_bCreateOnly = true;
  rule.m_strWriterKey = "ID";
  rule.m_listReservedTexts = {{"SENDER", "VORNA_POLICE"}, {"ID", "0"}};
  rule.m_strBlockPath = "COMMUNITY/CHAT/BLOCK/$writer";
  return rule;
}

}  // namespace

const std::vector<cloud::stAccessRule>& FirebaseDataBase::COMMUNITY_ACCESS_RULES() {
  using Who = cloud::eAccessWho;
  using Kind = cloud::eAccessKind;
  static const std::vector<cloud::stAccessRule> s_list = {
      {"PUSH/EVENT", Who::SIGNED_IN, Who::NOBODY},
      {"PUSH/EVENT_RECEIVED_DATA/$uid", Who::OWNER, Who::OWNER},
      // A leaderboard row of any board and season: everyone reads it, only its player writes it,
      // and only the row's own fields.
      {"COMMUNITY/RANKING/$type/$season/$uid",
       Who::ANYONE,
       Who::OWNER,
       {{"NICK", Kind::TEXT},
        {"STAGE_SCORE", Kind::NUMBER},
        {"COMBAT_SCORE", Kind::NUMBER},
        {"GUILD_NAME", Kind::TEXT},
        {"DATA", Kind::TEXT}}},
      ChatLineRule("COMMUNITY/CHAT/NORMAL/$ticks"),
      ChatLineRule("COMMUNITY/CHAT/GUILD/$guild/$ticks"),
      // Chat blocks are the community server's alone; a player's black list is its own.
      {"COMMUNITY/CHAT/BLOCK/$uid", Who::ANYONE, Who::NOBODY},
      {"COMMUNITY/CHAT/BLACK_LIST/$uid", Who::OWNER, Who::OWNER},
      {"COMMUNITY/CHAT/BAD_USER/$bad/$uid", Who::SIGNED_IN, Who::OWNER},
  };
  return s_list;
}

FirebaseDataBase::FirebaseDataBase()
    : m_lLastSaveTicks(NowTicks()), m_pAlive(std::make_shared<std::atomic<bool>>(true)) {}

FirebaseDataBase::~FirebaseDataBase() {
  m_pAlive->store(false);
  if (m_nClaimListener) _ClaimRef().RemoveValueListener(m_nClaimListener);
  if (m_nEventListener) {
    VornaGlobal::GetFirebaseCommunityRoot().Child("PUSH").Child("EVENT").RemoveValueListener(m_nEventListener);
  }
  if (m_nPostBoxListener) {
    VornaGlobal::GetFirebaseCommunityRoot()
        .Child(GetInstanceDataTypeName(eInstanceDataType::POSTBOX_DATA))
        .Child(m_strPostBoxUserID)
        .RemoveChildListener(m_nPostBoxListener);
  }
}

bool FirebaseDataBase::IsStorableLoginID(const std::string& strLoginID) {
  if (strLoginID.empty()) return false;
  for (const char c : strLoginID) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F || c == '/' || c == '#' || c == '$' || c == '[' || c == ']') return false;
  }
  return true;
}

std::string FirebaseDataBase::ToAccountKey(const std::string& strLoginID) {
  std::string strKey = strLoginID;
  for (char& c : strKey) {
    if (c == '.') c = '-';
  }
  return strKey;
}

std::string FirebaseDataBase::SyncErrorText(double dElapsed) {
  char arrBuffer[64];
  const auto [pEnd, ec] = std::to_chars(arrBuffer, arrBuffer + sizeof(arrBuffer), dElapsed);
  const std::string strSeconds = ec == std::errc() ? std::string(arrBuffer, pEnd) : std::to_string(dElapsed);
  return "Data sync error. Please relogin the game. Last synced " + strSeconds + " seconds ago.";
}

void FirebaseDataBase::InitData() {
  BaseDataBase::InitData();
  VornaGlobal::GetFirebase().PurgeOutstandingWrites();
}

void FirebaseDataBase::_ApplyRefreshes() {
  std::vector<std::function<void()>> list;
  {
    std::lock_guard lock(m_pRefresh->m_mutex);
    list.swap(m_pRefresh->m_list);
  }
  if (list.empty()) return;
  engine::Log("[store] " + std::to_string(list.size()) + " write(s) were not accepted; they go again now");
  for (const auto& fn : list) fn();
}

cloud::WriteCallback FirebaseDataBase::_RefreshOnFailure(std::function<void()> fnRefresh) const {
  return [pQueue = m_pRefresh, fnRefresh = std::move(fnRefresh)](const cloud::stWriteResult& r) {
    if (r.m_bCompleted || !fnRefresh) return;
    std::lock_guard lock(pQueue->m_mutex);
    pQueue->m_list.push_back(fnRefresh);
  };
}

void FirebaseDataBase::_Write(const cloud::DatabaseReference& ref, const json::NodePtr& record,
                              std::function<void()> fnRefresh) {
  // The record's store form goes over as a tree: the database stores what its compact text would
  // hold, without the text being written and read back.
  ref.SetJsonValueAsync(record, _RefreshOnFailure(std::move(fnRefresh)));
}

void FirebaseDataBase::_Remove(const cloud::DatabaseReference& ref, std::function<void()> fnRefresh) {
  ref.RemoveValueAsync(_RefreshOnFailure(std::move(fnRefresh)));
}

bool FirebaseDataBase::Save() {
  if (DUPLICATE_LOGIN() || m_bSyncGivenUp) {
    engine::Log("[error] Not Save");
    return false;
  }
  if (VornaGlobal::isMaintenance || !LOAD_COMPLETE()) return false;
  _ApplyRefreshes();
  UserInstance& user = USER_INSTANCE();
  const std::string strUserID = std::to_string(user.USER_ID());
  if (user.UNIQUE_STRING_ID().empty()) {
    DUPLICATE_LOGIN(true);
    return false;
  }
  {
    // One transaction for the whole save: the database acknowledges none of it before all of it
    // is on the disk.
    cloud::WriteBatch batch;
    _SaveAccount();
    _SaveCharacter(strUserID);
    for (const stStoreStep& step : STORE_STEPS()) {
      _SaveManagerStep(step, strUserID);
      // The completion dates go between the daily pass and the auto records.
      if (step.m_eRecordKind == eInstanceDataType::DAILY_PASS_DATA) _SaveEventData(strUserID);
    }
    for (const std::function<void()>& fnWrite : std::exchange(m_listNextSaveWrites, {})) fnWrite();
  }
  _SaveCharactersSync();
  const int64_t lNow = NowTicks();
  m_lLastSaveTicks = lNow;
  if (m_pPartner && (m_lLastPingTicks == INT64_MIN ||
                     static_cast<double>(lNow - m_lLastPingTicks) / kTicksPerSecond >= PING_INTERVAL_SECONDS)) {
    m_lLastPingTicks = lNow;
    m_pPartner->Ping();
  }
  return true;
}

void FirebaseDataBase::_SaveAccount() {
  UserInstance& user = USER_INSTANCE();
  if (!user.FRESH_DATA() || user.UNIQUE_STRING_ID().empty() || user.SELECT_PORTRAIT_TKEY().empty()) return;
  const cloud::DatabaseReference ref =
      VornaGlobal::GetFirebaseRoot().Child("USER_DATA").Child(ToAccountKey(user.UNIQUE_STRING_ID()));
  _Write(ref, user.ToDictionary(), [pUser = &user] { pUser->FRESH_DATA(true); });
  user.FRESH_DATA(false);
  if (m_pPartner) m_pPartner->SavePlayerData(user.ToStrDictionary());
}

void FirebaseDataBase::_SaveCharacter(const std::string& strUserID) {
  BaseInstanceManager* pManager = FindManager(*this, eInstanceDataType::CHARACTER_DATA);
  if (!pManager) return;
  const std::string strKind = GetInstanceDataTypeName(eInstanceDataType::CHARACTER_DATA);
  const cloud::DatabaseReference own = VornaGlobal::GetFirebaseRoot().Child(strKind).Child(strUserID);
  const cloud::DatabaseReference nft = VornaGlobal::GetFirebaseRoot().Child(strKind + "_NFT");
  for (BaseInstanceData* pData : pManager->GetInstanceDataList()) {
    if (!pData || !pData->FRESH_DATA()) continue;
    const bool bNft = m_pPartner && m_pPartner->IsNFT(pData->UNIQUE_ID());
    const int64_t lID = pData->UNIQUE_ID();
    // The flag stays set: the character sync clears it at the end of the save.
    _Write((bNft ? nft : own).Child(pData->UNIQUE_ID_STRING()), pData->ToDictionary(), [pManager, lID] {
      if (BaseInstanceData* pFound = pManager->GetAnswerRecord(lID)) pFound->FRESH_DATA(true);
    });
  }
}

void FirebaseDataBase::_SaveManagerStep(const stStoreStep& step, const std::string& strUserID) {
  BaseInstanceManager* pManager = FindManager(*this, step.m_eRecordKind);
  if (!pManager) return;
  const cloud::DatabaseReference root =
      step.m_bCommunity ? VornaGlobal::GetFirebaseCommunityRoot() : VornaGlobal::GetFirebaseRoot();
  if (step.m_eManagerKind != eInstanceManagerType::NONE && pManager->FRESH_DATA()) {
    _Write(root.Child(GetInstanceManagerTypeName(step.m_eManagerKind)).Child(strUserID), pManager->ToDictionary(),
           [pManager] { pManager->FRESH_DATA(true); });
    pManager->FRESH_DATA(false);
  }
  const cloud::DatabaseReference records = root.Child(GetInstanceDataTypeName(step.m_eRecordKind)).Child(strUserID);
  const bool bStage = step.m_eRecordKind == eInstanceDataType::STAGE_DATA;
  for (BaseInstanceData* pData : pManager->GetInstanceDataList()) {
    if (!pData || !pData->FRESH_DATA()) continue;
    pData->FRESH_DATA(false);
    // A stage record not given an id yet has no place to go.
    if (bStage && pData->UNIQUE_ID() == 0) continue;
    const int64_t lID = pData->UNIQUE_ID();
    _Write(records.Child(pData->UNIQUE_ID_STRING()), pData->ToDictionary(), [pManager, lID] {
      if (BaseInstanceData* pFound = pManager->GetAnswerRecord(lID)) pFound->FRESH_DATA(true);
    });
  }
  if (bStage) return;  // stage records are never deleted
  for (const int64_t lID : pManager->DBDeleteDataEnumerable()) {
    _Remove(records.Child(std::to_string(lID)), [pManager, lID] { pManager->ReopenDBDelivery(lID); });
  }
  pManager->CompleteDBDelivery();
}

void FirebaseDataBase::_SaveCharactersSync() {
  BaseInstanceManager* pManager = FindManager(*this, eInstanceDataType::CHARACTER_DATA);
  if (!pManager) return;
  json::NodePtr own = json::Node::MakeArray();
  json::NodePtr nft = json::Node::MakeArray();
  for (BaseInstanceData* pData : pManager->GetInstanceDataList()) {
    if (!pData || !pData->FRESH_DATA()) continue;
    json::NodePtr entry = json::Node::MakeObject();
    entry->Set("unique_id", json::Node::MakeString(pData->UNIQUE_ID_STRING()));
    if (const auto* pCharacter = dynamic_cast<const CharacterInstanceData*>(pData)) {
      entry->Set("template_key", json::Node::MakeString(pCharacter->TEMPLATE_KEY()));
      const auto* pLevel = FindComponent<CharacterLevelComponent>(*pCharacter, eInstanceComponentType::CHARACTER_LEVEL);
      const auto* pRank = FindComponent<CharacterRankComponent>(*pCharacter, eInstanceComponentType::CHARACTER_RANK);
      const auto* pEnhance =
          FindComponent<CharacterEnhanceComponent>(*pCharacter, eInstanceComponentType::CHARACTER_ENHANCE);
      // A character tells only the parts it has.
      if (pLevel) entry->Set("level", json::Node::MakeString(std::to_string(pLevel->LEVEL())));
      if (pRank) entry->Set("rank", json::Node::MakeString(std::to_string(pRank->RANK())));
      if (pEnhance) entry->Set("enhance", json::Node::MakeString(std::to_string(pEnhance->ENHANCE())));
    }
    (m_pPartner && m_pPartner->IsNFT(pData->UNIQUE_ID()) ? nft : own)->Add(entry);
    pData->FRESH_DATA(false);
  }
  if (own->Elements().empty() && nft->Elements().empty()) return;
  if (m_pPartner) m_pPartner->SaveCharacterSync(own->ToString(), nft->ToString());
}

void FirebaseDataBase::_SaveEventData(const std::string& strUserID) {
  if (!m_pEvents) return;
  _ApplyStoredDeliveries();
  const auto listPending = m_pEvents->PendingDeliveries();
  if (listPending.empty()) return;
  const cloud::DatabaseReference root =
      VornaGlobal::GetFirebaseCommunityRoot().Child("PUSH").Child("EVENT_RECEIVED_DATA").Child(strUserID);
  for (const auto& pending : listPending) {
    const std::string& strKey = pending.first;
    const int64_t lTicks = pending.second;
    json::NodePtr entry = json::Node::MakeObject();
    // A string of digits, as the readers of this node expect.
    entry->Set("LAST_DATE", json::Node::MakeString(std::to_string(lTicks)));
    // Dropped only once the write is stored; a failed one is written again at the next save, so
    // the next login does not pay the event again. Completions run on the database's worker.
    root.Child(strKey).SetJsonValueAsync(
        entry, [pQueue = m_pDelivered, pEvents = m_pEvents, strKey, lTicks](const cloud::stWriteResult& result) {
          if (!result.m_bCompleted) return;
          std::lock_guard lock(pQueue->m_mutex);
          pQueue->m_list.push_back([pEvents, strKey, lTicks] { pEvents->CompleteDelivery(strKey, lTicks); });
        });
  }
}

void FirebaseDataBase::_ApplyStoredDeliveries() {
  std::vector<std::function<void()>> list;
  {
    std::lock_guard lock(m_pDelivered->m_mutex);
    list.swap(m_pDelivered->m_list);
  }
  for (const auto& fn : list) fn();
}

void FirebaseDataBase::_ReadEvents(const cloud::DataSnapshot& snapshot) {
  for (const cloud::DataSnapshot& child : snapshot.Children()) {
    if (!child.Exists()) continue;
    const json::NodePtr value = child.Value();
    if (!value || value->IsNull()) continue;
    m_pEvents->ReadData(child.Key(), child.GetRawJsonValue());
  }
}

void FirebaseDataBase::_LoadEventData(const std::shared_ptr<stLoadState>& pState, const std::string& strUserID) {
  if (!m_pEvents) return;
  m_pEvents->ClearData();
  const cloud::DatabaseReference push = VornaGlobal::GetFirebaseCommunityRoot().Child("PUSH");
  _IssueRead(pState, push.Child("EVENT"), [this](const cloud::DataSnapshot& snapshot) { _ReadEvents(snapshot); });
  _IssueRead(pState, push.Child("EVENT_RECEIVED_DATA").Child(strUserID), [this](const cloud::DataSnapshot& snapshot) {
    for (const cloud::DataSnapshot& child : snapshot.Children()) {
      if (!child.Exists()) continue;
      const json::NodePtr value = child.Value();
      if (!value || value->IsNull()) continue;
      int64_t lTicks = 0;
      const json::NodePtr date = value->IsObject() ? value->Get("LAST_DATE") : nullptr;
      // A date that is neither a number nor decimal text records nothing: read as 0 it would
      // complete a dated event for good.
      if (date && date->IsString()) {
        const std::string& str = date->AsString();
        const auto [pEnd, ec] = std::from_chars(str.data(), str.data() + str.size(), lTicks);
        if (str.empty() || ec != std::errc() || pEnd != str.data() + str.size()) continue;
      } else if (date && date->IsNumber()) {
        lTicks = date->AsLong();
      } else {
        continue;
      }
      m_pEvents->ReadCompleteEvent(child.Key(), lTicks);
    }
  });
}

void FirebaseDataBase::_EventCheck(const std::string& strUserID) {
  // Listeners report on the main thread (the database client's event pump), so a rebuild never
  // overlaps a reader of the lists.
  if (m_pEvents && !m_nEventListener) {
    m_nEventListener = VornaGlobal::GetFirebaseCommunityRoot().Child("PUSH").Child("EVENT").AddValueListener(
        [this](const cloud::stGetResult& result) { _EventValueChanged(result); });
  }
  // The mailbox's own changes need nothing here: the server's copy is the one that changes it.
  if (m_nPostBoxListener) {
    VornaGlobal::GetFirebaseCommunityRoot()
        .Child(GetInstanceDataTypeName(eInstanceDataType::POSTBOX_DATA))
        .Child(m_strPostBoxUserID)
        .RemoveChildListener(m_nPostBoxListener);
  }
  m_strPostBoxUserID = strUserID;
  m_nPostBoxListener = VornaGlobal::GetFirebaseCommunityRoot()
                           .Child(GetInstanceDataTypeName(eInstanceDataType::POSTBOX_DATA))
                           .Child(strUserID)
                           .AddChildListener([](cloud::eChildEvent, const cloud::stGetResult&) {});
}

void FirebaseDataBase::_EventValueChanged(const cloud::stGetResult& result) {
  if (!m_pEvents || !result.m_bCompleted) return;
  m_pEvents->ClearData();
  // A removed node leaves the lists empty until it comes back.
  if (!result.m_Snapshot.Exists()) return;
  _ReadEvents(result.m_Snapshot);
}

void FirebaseDataBase::WriteWithNextSave(std::function<void()> fnWrite) {
  if (fnWrite && !DUPLICATE_LOGIN()) m_listNextSaveWrites.push_back(std::move(fnWrite));
}

void FirebaseDataBase::SaveTracking(const std::string& strUserID, const AnyDictionary& dicData) {
  json::NodePtr record = json::Node::MakeObject();
  for (const auto& [strKey, value] : dicData) record->Set(strKey, ToJson(value));
  VornaGlobal::GetFirebaseRoot()
      .Child("PLAYER_LOGS")
      .Child(strUserID)
      .Child(std::to_string(NowTicks()))
      .SetJsonValueAsync(record);
}

engine::Routine FirebaseDataBase::HandleSaveData() {
  WaitForSecondsRealTimeOptimized wait(static_cast<float>(WATCH_INTERVAL_SECONDS));
  for (;;) {
    const double dElapsed = static_cast<double>(NowTicks() - m_lLastSaveTicks) / kTicksPerSecond;
    engine::Log("Last SaveTime Until Now:" + std::to_string(dElapsed));
    if (dElapsed < OVERDUE_SECONDS) {
      m_nTotalTry = 0;
    } else if (m_nTotalTry < GIVE_UP_TRIES) {
      Save();
      ++m_nTotalTry;
    } else {
      // Saving stops for good under its own flag, so the player sees this message and not the
      // one of a login on another device.
      m_bSyncGivenUp = true;
      const std::string strText = SyncErrorText(dElapsed);
      platform::Services::CrashReporter().Log(strText + std::to_string(USER_INSTANCE().USER_ID()));
      if (UIManager* pUI = UIManager::Instance()) {
        pUI->OpenMessageBox(
            " ", strText, eMessageBoxType::OK, [this] { _ForcedQuit(); }, {}, eUIType::Pf_Ui_Priority_2, "", "");
      }
      engine::Engine::Instance().SetTimeScale(0);
      co_return;
    }
    wait.RefreshTime();
    co_await wait;
  }
}

void FirebaseDataBase::_ForcedQuit() { device::Application::Quit(); }

std::string FirebaseDataBase::_DeviceID() const {
  return m_strDeviceID.empty() ? platform::Services::Device().DeviceUniqueId() : m_strDeviceID;
}

cloud::DatabaseReference FirebaseDataBase::_ClaimRef() const {
  return VornaGlobal::GetFirebaseRoot().Child("LAST_LOGIN_CHECK").Child(std::to_string(USER_INSTANCE().USER_ID()));
}

void FirebaseDataBase::_IssueRead(const std::shared_ptr<stLoadState>& pState, const cloud::DatabaseReference& ref,
                                  std::function<void(const cloud::DataSnapshot&)> fnParse) {
  auto pRead = std::make_shared<stLoadState::stRead>();
  pRead->m_ref = ref;
  pRead->m_fnParse = std::move(fnParse);
  pState->m_listReads.push_back(pRead);
}

// Each phase: issue, wait for every answer, retry the failed ones, parse on the main thread.
engine::Routine FirebaseDataBase::_RunPhase(std::shared_ptr<stLoadState> pState) {
  for (int nAttempt = 0; nAttempt < LOAD_READ_ATTEMPTS; ++nAttempt) {
    std::vector<std::shared_ptr<stLoadState::stRead>> listPending;
    for (const auto& pRead : pState->m_listReads) {
      if (!pRead->m_bOk) listPending.push_back(pRead);
    }
    if (listPending.empty()) break;
    for (const auto& pRead : listPending) {
      pRead->m_bDone = false;
      ++pRead->m_nAttempts;
      pState->m_nOutstanding.fetch_add(1);
      pRead->m_ref.GetValueAsync([pState, pRead](const cloud::stGetResult& result) {
        {
          std::lock_guard lock(pState->m_mutex);
          pRead->m_bOk = result.m_bCompleted;
          pRead->m_snapshot = result.m_Snapshot;
          pRead->m_bDone = true;
        }
        pState->m_nOutstanding.fetch_sub(1);
      });
    }
    engine::WaitUntil allAnswered{[pState] { return pState->m_nOutstanding.load() <= 0; }};
    co_await std::move(allAnswered);
  }
  std::lock_guard lock(pState->m_mutex);
  for (const auto& pRead : pState->m_listReads) {
    if (pRead->m_bOk && pRead->m_snapshot.Exists()) pRead->m_fnParse(pRead->m_snapshot);
  }
}

engine::Routine FirebaseDataBase::Load(std::string strLoginID, std::function<void(bool)> fnComplete, bool bIsMigrated) {
  (void)bIsMigrated;
  LOAD_COMPLETE(false);
  DAMAGED_SAVE("");
  VornaLogManager* pLog = VornaLogManager::Instance();
  if (pLog) pLog->OnLoginLoadStarted();
  // The first damage a parser met, in one line; the parsers run on the main thread.
  auto pDamage = std::make_shared<std::string>();
  auto fail = [&](const std::string& strWhy) {
    engine::Log("[store] the login load failed: " + strWhy);
    if (pLog) pLog->OnLoginLoadCompleted();
    if (UIManager* pUI = UIManager::Instance()) {
      pUI->OpenMessageBox(" ",
                          DAMAGED_SAVE().empty() ? "Network error. Please check your connection and log in again."
                                                 : "The saved game is damaged: " + DAMAGED_SAVE(),
                          eMessageBoxType::OK, {}, {}, eUIType::Pf_Ui_Priority_2, "", "");
    }
    if (fnComplete) fnComplete(false);
  };
  // Stored data of the wrong shape is never read as "nothing stored": that would start a new
  // account whose first save replaces the player's.
  auto failIfDamaged = [&] {
    if (pDamage->empty()) return false;
    DAMAGED_SAVE(*pDamage);
    fail(*pDamage);
    return true;
  };
  if (const cloud::stOpenReport report = cloud::OpenReport(); report.IsClosed()) {
    *pDamage = report.m_strProblem;
    failIfDamaged();
    co_return;
  }
  if (!IsStorableLoginID(strLoginID)) {
    fail("the login id \"" + strLoginID + "\" holds a character that would address another path");
    co_return;
  }
  // The writes of the player loaded before that are still to be retried point at managers that
  // go now; they are dropped with them.
  m_pRefresh = std::make_shared<stRefreshQueue>();
  _StartEmptyAccount();
  UserInstance& user = USER_INSTANCE();
  user.UNIQUE_STRING_ID(ToAccountKey(strLoginID));

  // The partner's NFT heroes, asked first; the callback may come on another thread, or at once.
  struct stNftList {
    std::mutex m_mutex;
    bool m_bArrived = false;
    std::optional<std::vector<stNftHero>> m_list;
  };
  auto pNft = std::make_shared<stNftList>();
  if (m_pPartner) {
    m_pPartner->GetNFTCharacters([pNft](std::optional<std::vector<stNftHero>> list) {
      std::lock_guard lock(pNft->m_mutex);
      pNft->m_list = std::move(list);
      pNft->m_bArrived = true;
    });
  } else {
    pNft->m_bArrived = true;
  }
  // The partner takes as long as it takes in real time, however fast game time runs.
  const double dNftAsked = engine::World().WallSeconds();
  engine::WaitUntil nftArrived{[pNft, dNftAsked] {
    std::lock_guard lock(pNft->m_mutex);
    return pNft->m_bArrived || engine::World().WallSeconds() - dNftAsked >= NFT_LIST_WAIT_SECONDS;
  }};
  co_await std::move(nftArrived);
  std::optional<std::vector<stNftHero>> listNft;
  {
    std::lock_guard lock(pNft->m_mutex);
    if (!pNft->m_bArrived) {
      fail("the partner's NFT heroes did not come");
      co_return;
    }
    listNft = pNft->m_list;
  }

  auto allOk = [](const std::shared_ptr<stLoadState>& pState) {
    for (const auto& pRead : pState->m_listReads) {
      if (!pRead->m_bOk) return false;
    }
    return true;
  };

  // The account.
  auto pAccount = std::make_shared<stLoadState>();
  _IssueRead(pAccount, VornaGlobal::GetFirebaseRoot().Child("USER_DATA").Child(user.UNIQUE_STRING_ID()),
             [this, &user, pDamage](const cloud::DataSnapshot& snapshot) {
               *pDamage = RowDamage(snapshot, "the stored account USER_DATA/" + snapshot.Key());
               if (!pDamage->empty()) return;
               if (!user.Parse(snapshot.Value()) || user.USER_ID() <= 0) {
                 *pDamage = "the stored account USER_DATA/" + snapshot.Key() + " has no usable USER_ID";
                 return;
               }
               user.FRESH_DATA(false);
               ACCOUNT_VALID(true);
             });
  co_await _RunPhase(pAccount);
  if (failIfDamaged()) co_return;
  if (!allOk(pAccount)) {
    fail("the account could not be read");
    co_return;
  }
  // A stored account keeps the id its records are filed under.
  if (!ACCOUNT_VALID() && m_pPartner) {
    if (const int64_t lCommunityID = m_pPartner->CommunityUserId(); lCommunityID > 0) user.USER_ID(lCommunityID);
  }
  const std::string strUserID = std::to_string(user.USER_ID());
  // From here on the reads are the player's own: the event receipts are read as their owner, and
  // the events by a signed-in player.
  VornaGlobal::SetFirebaseLoginUser(strUserID);

  // Records of a kind: every child through the manager's store reader. A set or a record that is
  // not an object damages the save; an object the manager refuses is left out and logged, the
  // rest still load.
  auto recordsReader = [pDamage](BaseInstanceManager* pManager, std::string strPath) {
    return [pManager, pDamage, strPath = std::move(strPath)](const cloud::DataSnapshot& snapshot) {
      if (std::string strDamage = RecordSetDamage(snapshot, strPath); !strDamage.empty()) {
        if (pDamage->empty()) *pDamage = std::move(strDamage);
        return;
      }
      for (const cloud::DataSnapshot& child : snapshot.Children()) {
        if (!child.Exists()) continue;
        if (!pManager->ReadStoreRecord(child.GetRawJsonValue())) {
          engine::Log("[store] a stored record was left out: " + strPath + "/" + child.Key());
        }
      }
    };
  };
  auto recordsPath = [&strUserID](eInstanceDataType eKind) { return GetInstanceDataTypeName(eKind) + "/" + strUserID; };

  // The characters, alone: the other sets may refer to them.
  auto pCharacters = std::make_shared<stLoadState>();
  if (BaseInstanceManager* pManager = FindManager(*this, eInstanceDataType::CHARACTER_DATA)) {
    _IssueRead(pCharacters,
               VornaGlobal::GetFirebaseRoot()
                   .Child(GetInstanceDataTypeName(eInstanceDataType::CHARACTER_DATA))
                   .Child(strUserID),
               recordsReader(pManager, recordsPath(eInstanceDataType::CHARACTER_DATA)));
  }
  co_await _RunPhase(pCharacters);
  if (failIfDamaged()) co_return;
  if (!allOk(pCharacters)) {
    fail("the characters could not be read");
    co_return;
  }

  // The NFT heroes' own records, one at a time; a hero whose read still failed fails the load
  // like any record set, so a hero is never reset to its first level over its stored record.
  m_listNftBest.clear();
  for (const stNftHero& hero : listNft.value_or(std::vector<stNftHero>{})) {
    engine::Log("LOAD NFT DATA:" + std::to_string(hero.m_lUniqueID) + "/" + hero.m_strTemplateKey);
    auto pHero = std::make_shared<stLoadState>();
    auto pFiled = std::make_shared<bool>(false);
    _IssueRead(pHero,
               VornaGlobal::GetFirebaseRoot()
                   .Child(GetInstanceDataTypeName(eInstanceDataType::CHARACTER_DATA) + "_NFT")
                   .Child(std::to_string(hero.m_lUniqueID)),
               [this, hero, pFiled, pDamage](const cloud::DataSnapshot& snapshot) {
                 *pFiled = true;
                 *pDamage = RowDamage(snapshot, "the stored NFT hero " +
                                                    GetInstanceDataTypeName(eInstanceDataType::CHARACTER_DATA) +
                                                    "_NFT/" + snapshot.Key());
                 if (!pDamage->empty()) return;
                 _FileNftHero(hero, &snapshot);
               });
    co_await _RunPhase(pHero);
    if (failIfDamaged()) co_return;
    if (!allOk(pHero)) {
      fail("the NFT hero " + std::to_string(hero.m_lUniqueID) + " could not be read");
      co_return;
    }
    if (!*pFiled) _FileNftHero(hero, nullptr);
    engine::Log("LOAD NFT DATA DONE:" + std::to_string(hero.m_lUniqueID) + "/" + hero.m_strTemplateKey);
  }
  if (m_pPartner) {
    std::vector<std::pair<std::string, const CharacterInstanceData*>> listHeroes;
    for (const auto& [strKey, pHero] : m_listNftBest) listHeroes.emplace_back(strKey, pHero.get());
    m_pPartner->SetNFTHeroes(listHeroes);
  }
  if (!m_listNftBest.empty()) _MergeNftHeroes();

  // Every other set at once.
  auto pSets = std::make_shared<stLoadState>();
  for (const stStoreStep& step : STORE_STEPS()) {
    BaseInstanceManager* pManager = FindManager(*this, step.m_eRecordKind);
    if (!pManager) continue;
    const cloud::DatabaseReference root =
        step.m_bCommunity ? VornaGlobal::GetFirebaseCommunityRoot() : VornaGlobal::GetFirebaseRoot();
    if (step.m_eManagerKind != eInstanceManagerType::NONE) {
      const std::string strPath = GetInstanceManagerTypeName(step.m_eManagerKind) + "/" + strUserID;
      _IssueRead(pSets, root.Child(GetInstanceManagerTypeName(step.m_eManagerKind)).Child(strUserID),
                 [pManager, pDamage, strPath](const cloud::DataSnapshot& snapshot) {
                   if (std::string strDamage = RowDamage(snapshot, "the stored manager row " + strPath);
                       !strDamage.empty()) {
                     if (pDamage->empty()) *pDamage = std::move(strDamage);
                     return;
                   }
                   if (pManager->Parse(snapshot.GetRawJsonValue())) pManager->FRESH_DATA(false);
                 });
    }
    _IssueRead(pSets, root.Child(GetInstanceDataTypeName(step.m_eRecordKind)).Child(strUserID),
               recordsReader(pManager, recordsPath(step.m_eRecordKind)));
  }
  _LoadEventData(pSets, strUserID);
  co_await _RunPhase(pSets);
  if (failIfDamaged()) co_return;
  if (!allOk(pSets)) {
    fail("a record set could not be read");
    co_return;
  }

  engine::Log("LOAD COMPLETE");
  _Login();
  _EventCheck(strUserID);
  LOAD_COMPLETE(true);
  if (!m_bLoginTracked) {
    m_bLoginTracked = true;
    if (m_pPartner) m_pPartner->TrackLogin(*this);
  }
  if (pLog) pLog->OnLoginLoadCompleted();
  if (fnComplete) fnComplete(true);
}

std::string FirebaseDataBase::RowDamage(const cloud::DataSnapshot& snapshot, const std::string& strWhat) {
  if (!snapshot.Exists()) return "";
  const json::NodePtr value = snapshot.Value();
  return value && value->IsObject() ? "" : strWhat + " is not an object";
}

std::string FirebaseDataBase::RecordSetDamage(const cloud::DataSnapshot& snapshot, const std::string& strPath) {
  if (!snapshot.Exists()) return "";
  // A set's keys are record ids, so its value may read as an array; a leaf is never a set.
  if (snapshot.ChildrenCount() == 0) return "the stored record set " + strPath + " is not an object";
  for (const cloud::DataSnapshot& child : snapshot.Children()) {
    if (std::string strDamage = RowDamage(child, "the stored record " + strPath + "/" + child.Key());
        !strDamage.empty()) {
      return strDamage;
    }
  }
  return "";
}

bool FirebaseDataBase::IsBetterCharacter(const CharacterInstanceData& a, const CharacterInstanceData& b) {
  return CompareRank(a, b) < 0 || CompareEnhance(a, b) < 0 || CompareLevel(a, b) < 0;
}

void FirebaseDataBase::_FileNftHero(const stNftHero& hero, const cloud::DataSnapshot* pStored) {
  auto itFind = [this](const std::string& strKey) {
    return std::find_if(m_listNftBest.begin(), m_listNftBest.end(),
                        [&strKey](const auto& entry) { return entry.first == strKey; });
  };
  const json::NodePtr value = pStored ? pStored->Value() : nullptr;
  if (value && value->IsObject()) {
    // The parsed record stays owed to the store, so it is written back at the next save.
    auto pRecord = std::make_unique<CharacterInstanceData>();
    pRecord->Parse(value);
    const std::string strKey = pRecord->TEMPLATE_KEY();
    auto it = itFind(strKey);
    if (it == m_listNftBest.end()) {
      pRecord->IS_AURA(true);
      m_listNftBest.emplace_back(strKey, std::move(pRecord));
      return;
    }
    if (IsBetterCharacter(*it->second, *pRecord)) it->second = std::move(pRecord);
    it->second->IS_AURA(true);
    return;
  }
  auto it = itFind(hero.m_strTemplateKey);
  if (it != m_listNftBest.end()) {
    it->second->IS_AURA(true);
    return;
  }
  const CharacterTemplateData* pTemplate = CharacterInstanceData::FindTemplate(hero.m_strTemplateKey);
  if (!pTemplate) return;
  // A hero the game never stored starts at its first level and enhance and the template's rank.
  std::unique_ptr<CharacterInstanceData> pRecord =
      CharacterInstanceManager::CreateInstanceData(hero.m_lUniqueID, pTemplate);
  if (auto* pLevel =
          static_cast<CharacterLevelComponent*>(pRecord->GetComponent(eInstanceComponentType::CHARACTER_LEVEL))) {
    pLevel->LEVEL(1);
  }
  if (auto* pEnhance =
          static_cast<CharacterEnhanceComponent*>(pRecord->GetComponent(eInstanceComponentType::CHARACTER_ENHANCE))) {
    pEnhance->ENHANCE(1);
  }
  m_listNftBest.emplace_back(hero.m_strTemplateKey, std::move(pRecord));
}

void FirebaseDataBase::_MergeNftHeroes() {
  auto* pCharacters = GetManager<CharacterInstanceManager>();
  if (!pCharacters) return;
  for (auto& [strKey, pNft] : m_listNftBest) {
    CharacterInstanceData* pOwned = pCharacters->GetCharacter(std::string_view(strKey));
    if (!pOwned) {
      pCharacters->AddCharacter(std::move(pNft));
    } else {
      bool bReplace = CompareRank(*pOwned, *pNft) < 0 || CompareEnhance(*pOwned, *pNft) < 0;
      const auto* pOwnedLevel =
          FindComponent<CharacterLevelComponent>(*pOwned, eInstanceComponentType::CHARACTER_LEVEL);
      const auto* pNftLevel = FindComponent<CharacterLevelComponent>(*pNft, eInstanceComponentType::CHARACTER_LEVEL);
      if (!bReplace && pOwnedLevel && pNftLevel) {
        engine::Log("Compare[" + pOwned->UNIQUE_ID_STRING() + "] - [" + pNft->UNIQUE_ID_STRING() + "] - " + strKey +
                    ":" + std::to_string(pOwnedLevel->LEVEL()) + "/" + std::to_string(pNftLevel->LEVEL()));
        bReplace = pOwnedLevel->LEVEL() < pNftLevel->LEVEL();
      }
      if (bReplace) {
        pNft->IS_AURA(true);
        // The owned record is not recorded as deleted: it stays stored and the next login's
        // merge decides again.
        pCharacters->ReplaceCharacter(pOwned->UNIQUE_ID(), std::move(pNft));
      }
    }
    pCharacters->FRESH_DATA(true);
  }
  m_listNftBest.clear();
}

void FirebaseDataBase::_Login() {
  json::NodePtr claim = json::Node::MakeObject();
  claim->Set("DEVICE", json::Node::MakeString(_DeviceID()));
  claim->Set("VERSION", json::Node::MakeString(platform::Services::Device().AppVersion()));
  // The watch starts once the claim went out, whatever came of it; listeners attach on the main
  // thread, so the completion only marks it and the next save or frame attaches.
  const cloud::DatabaseReference ref = _ClaimRef();
  ref.SetRawJsonValueAsync(claim->ToString());
  // Writes are applied in order: a listener attached now first sees this claim.
  if (m_nClaimListener) ref.RemoveValueListener(m_nClaimListener);
  m_nClaimListener = ref.AddValueListener([this](const cloud::stGetResult& result) { _LastLoginCheckChanged(result); });
  const services::stCloudUser* pUser =
      m_fnSignedInUser ? m_fnSignedInUser() : VornaGlobal::GetFirebaseAuth().CurrentUser();
  if (pUser && !pUser->m_strPhoneNumber.empty()) {
    json::NodePtr phone = json::Node::MakeObject();
    phone->Set("PHONE", json::Node::MakeString(pUser->m_strPhoneNumber));
    VornaGlobal::GetFirebaseRoot()
        .Child("PHONE")
        .Child(std::to_string(USER_INSTANCE().USER_ID()))
        .SetRawJsonValueAsync(phone->ToString());
  }
}

void FirebaseDataBase::_LastLoginCheckChanged(const cloud::stGetResult& result) {
  if (!result.m_bCompleted || !result.m_Snapshot.Exists() || DUPLICATE_LOGIN()) return;
  const json::NodePtr value = result.m_Snapshot.Value();
  if (!value || !value->IsObject() || !value->Has("DEVICE")) return;
  const json::NodePtr device = value->Get("DEVICE");
  if (device && device->IsString() && device->AsString() == _DeviceID()) return;
  DUPLICATE_LOGIN(true);
  // Nothing this device queued may reach the player another device now owns.
  VornaGlobal::PurgeOutstandingWrites();
  _ClaimRef().RemoveValueListener(m_nClaimListener);
  m_nClaimListener = 0;
}
