/*
 * Reads a player from a local SQLite file into the account object and the instance managers, and
 * writes back what they report as changed. Both directions walk the KINDS list, so its order and
 * flags drive loading and saving alike. Loading goes through connection, tables and account before
 * any kind, because each step uses what the one before it set up. Saving first gathers statements
 * and follow-up callbacks, then runs the statements, and calls the callbacks only after the
 * commit. LOAD_COMPLETE links the two: Save refuses to write until a load has set it.
 */
#include "store/VirtualDataBase.h"

#include <utility>

#include "data/BaseInstanceData.h"
#include "data/ItemInstanceManager.h"
#include "platform/Services.h"
#include "platform/assets/Assets.h"
#include "platform/device/Device.h"
#include "platform/device/Files.h"
#include "platform/engine/Log.h"

namespace {

using D = eInstanceDataType;
using M = eInstanceManagerType;
using R = VirtualDataBase::eManagerRow;

// Only the shape of the text is built here; every value goes in as a bound parameter.
std::string InsertText(const std::string& strTable, size_t nValues) {
  // No column names are given, so a statement must carry a value for every column of the table, in
  // the order TABLE_SCRIPT declares them. For a table T and three values the result is INSERT OR
  // REPLACE INTO T VALUES (?,?,?). OR REPLACE lets the same text serve new and changed rows: a row
  // with the same primary key is removed and the new one takes its place whole.
  std::string strQuery = "INSERT OR REPLACE INTO " + strTable + " VALUES (";
  for (size_t n = 0; n < nValues; ++n) strQuery += n == 0 ? "?" : ",?";
  return strQuery + ")";
}

}  // namespace

// A new kind needs a row here and a table in TABLE_SCRIPT, plus a manager table if the third field
// is true, since _LoadKind fails the whole load when a table it reads is missing. The third and
// fourth fields are independent: the manager tables of CHARACTER, SKILL and TEAM are read on load
// but not written by a save.
const std::vector<VirtualDataBase::stKind>& VirtualDataBase::KINDS() {
  static const std::vector<stKind> s_list = {
      {D::CHARACTER_DATA, M::CHARACTER_MANAGER, true, R::NONE},
      {D::ITEM_DATA, M::ITEM_MANAGER, true, R::WHEN_FRESH},
      {D::STAGE_DATA, M::STAGE_MANAGER, true, R::ALWAYS},
      {D::SKILL_DATA, M::SKILL_MANAGER, true, R::NONE},
      {D::TEAM_DATA, M::TEAM_MANAGER, true, R::NONE},
      {D::MISSION_DATA, M::MISSION_MANAGER, true, R::ALWAYS},
      {D::POSTBOX_DATA, M::POSTBOX_MANAGER, false, R::NONE},
      {D::WRAITH_DATA, M::WRAITH_MANAGER, true, R::ALWAYS},
      {D::SPEED_DATA, M::SPEED_MANAGER, false, R::NONE},
      {D::ALTAR_DATA, M::ALTAR_MANAGER, true, R::WHEN_FRESH},
      {D::TOMB_DATA, M::TOMB_MANAGER, true, R::WHEN_FRESH},
      {D::INFO_DATA, M::INFO_MANAGER, false, R::NONE},
      {D::SHOP_DATA, M::SHOP_MANAGER, false, R::NONE},
      {D::DAILY_PASS_DATA, M::DAILY_PASS_MANAGER, false, R::NONE},
      {D::AUTO_DATA, M::AUTO_MANAGER, false, R::NONE},
      {D::REFINERY_DATA, M::REFINERY_MANAGER, true, R::WHEN_FRESH},
      {D::SECRET_SHOP_DATA, M::SECRET_SHOP_MANAGER, false, R::NONE},
      {D::ATTENDANCE_DATA, M::ATTENDANCE_MANAGER, false, R::NONE},
      {D::PET_INCUBATOR_DATA, M::PET_INCUBATOR_MANAGER, false, R::NONE},
      {D::QUIZ_DATA, M::QUIZ_MANAGER, false, R::NONE},
      {D::WRAITH_TOWER_DATA, M::WRAITH_TOWER_MANAGER, true, R::ALWAYS},
      {D::EXCHANGE_DATA, M::EXCHANGE_MANAGER, false, R::NONE},
      {D::DAILY_DUNGEON_DATA, M::DAILY_DUNGEON_MANAGER, true, R::ALWAYS},
      {D::BATTLE_SOUL_DATA, M::BATTLE_SOUL_MANAGER, false, R::NONE},
  };
  return s_list;
}

// Column names beyond UserID and UniqueID are ours; the order is the rows' order. Columns that
// hold a number declare it, so SQLite keeps a real a real instead of turning it into text.
const std::string& VirtualDataBase::TABLE_SCRIPT() {
  // Rows are read by index and inserted without column names, so moving a column here breaks both.
  // USER_DATA starts with UniqueID and has UserID second, while the record tables have them the
  // other way round; _LoadAccount and the skip message in _LoadKind rely on these positions. The
  // script runs only on a file that has no USER_DATA table, so an edit here does not alter the
  // tables of an existing file.
  static const std::string s_strScript = R"SQL(
CREATE TABLE USER_DATA (UniqueID TEXT PRIMARY KEY NOT NULL, UserID INTEGER, PortraitKey TEXT, NickName TEXT,
  NickNameChangeCount INTEGER, LastRequestTicks INTEGER);
CREATE TABLE CHARACTER_DATA (UserID INTEGER, UniqueID INTEGER PRIMARY KEY, TemplateKey TEXT, StorageType TEXT,
  Component TEXT);
CREATE TABLE ITEM_DATA (UserID INTEGER, UniqueID INTEGER PRIMARY KEY, TemplateKey TEXT, ItemLevel INTEGER,
  LastChargeTicks INTEGER, StorageType TEXT, TargetUniqueID INTEGER, ItemCount TEXT, Component TEXT,
  SuperLevel INTEGER);
CREATE TABLE STAGE_DATA (UserID INTEGER, UniqueID INTEGER PRIMARY KEY, EpisodeID INTEGER, ActID INTEGER,
  CurrentStage INTEGER, ClearCount INTEGER, StartTicks INTEGER, Component TEXT);
CREATE TABLE SKILL_DATA (UserID INTEGER, UniqueID INTEGER PRIMARY KEY, CharacterID INTEGER, SkillKey TEXT,
  SkillLevel INTEGER);
CREATE TABLE TEAM_DATA (UserID INTEGER, UniqueID INTEGER PRIMARY KEY, TeamType INTEGER, EquipPreset INTEGER,
  Members TEXT);
CREATE TABLE MISSION_DATA (UserID INTEGER, UniqueID INTEGER PRIMARY KEY, MissionType INTEGER, MissionLevel INTEGER,
  SpecialLevel INTEGER, TemplateKey TEXT, MissionValue TEXT);
CREATE TABLE POSTBOX_DATA (UserID INTEGER, UniqueID INTEGER PRIMARY KEY, SenderName TEXT, Title TEXT, Descript TEXT,
  RewardType INTEGER, RewardKey TEXT, RewardCount REAL, DeleteTicks INTEGER, RecvComplete INTEGER);
CREATE TABLE WRAITH_DATA (UserID INTEGER, UniqueID INTEGER PRIMARY KEY, Episode INTEGER, InitCount INTEGER,
  JoinCount INTEGER);
CREATE TABLE SPEED_DATA (UserID INTEGER, UniqueID INTEGER PRIMARY KEY, SpeedKey TEXT, RestTicks INTEGER);
CREATE TABLE ALTAR_DATA (UserID INTEGER, UniqueID INTEGER PRIMARY KEY, AltarKey TEXT, StorageLevel INTEGER,
  MakeLevel INTEGER, RunTime INTEGER);
CREATE TABLE TOMB_DATA (UserID INTEGER, UniqueID INTEGER PRIMARY KEY, TombKey TEXT, EndTicks INTEGER,
  ReinforceCount INTEGER, TimeCutCount INTEGER, Pillager TEXT, AccountLevel INTEGER, StartTicks INTEGER,
  ItemKeys TEXT);
CREATE TABLE INFO_DATA (UserID INTEGER, UniqueID INTEGER PRIMARY KEY, InfoType INTEGER, InfoValue TEXT);
CREATE TABLE SHOP_DATA (UserID INTEGER, UniqueID INTEGER PRIMARY KEY, TemplateKey TEXT, BuyCount INTEGER,
  LastBuyTicks INTEGER, RewardStep INTEGER, TotalBuyCount INTEGER, InitCount INTEGER);
CREATE TABLE DAILY_PASS_DATA (UserID INTEGER, UniqueID INTEGER PRIMARY KEY, TemplateKey TEXT,
  LastReceiveTicks INTEGER, StartTicks INTEGER, ReceiveCount INTEGER);
CREATE TABLE AUTO_DATA (UserID INTEGER, UniqueID INTEGER PRIMARY KEY, EndTicks INTEGER, AutoType INTEGER);
CREATE TABLE REFINERY_DATA (UserID INTEGER, UniqueID INTEGER PRIMARY KEY, RefineryKey TEXT, RefineKey TEXT,
  RefineryLevel INTEGER, BoostMode INTEGER, RunTime INTEGER, RunCount REAL, MaterialKey TEXT, MaterialCount REAL);
CREATE TABLE SECRET_SHOP_DATA (UserID INTEGER, UniqueID INTEGER PRIMARY KEY, SecretShopType INTEGER,
  ConditionValue INTEGER, RedPoint INTEGER, CurrentOffers TEXT, NextOffers TEXT, AfterNextOffers TEXT,
  PackageName TEXT);
CREATE TABLE ATTENDANCE_DATA (UserID INTEGER, UniqueID INTEGER PRIMARY KEY, AttendValue INTEGER, TemplateKey TEXT,
  LastAttendTicks INTEGER);
CREATE TABLE PET_INCUBATOR_DATA (UserID INTEGER, UniqueID INTEGER PRIMARY KEY, SlotKey TEXT, EggKey TEXT,
  IncubatorKey TEXT, StartTicks INTEGER, ConditionValue INTEGER, ViewAdsCount INTEGER, PackageItems TEXT);
CREATE TABLE QUIZ_DATA (UserID INTEGER, UniqueID INTEGER PRIMARY KEY, ProcessCount INTEGER, LastQuizIndex INTEGER,
  LastQuizTicks INTEGER, TemplateKey TEXT);
CREATE TABLE WRAITH_TOWER_DATA (UserID INTEGER, UniqueID INTEGER PRIMARY KEY, Episode INTEGER,
  SequentialCount INTEGER);
CREATE TABLE EXCHANGE_DATA (UserID INTEGER, UniqueID INTEGER PRIMARY KEY, ExchangeKey TEXT, ExchangeCount REAL,
  LastExchangeTicks INTEGER);
CREATE TABLE DAILY_DUNGEON_DATA (UserID INTEGER, UniqueID INTEGER PRIMARY KEY, Episode INTEGER, InitCount INTEGER,
  JoinCount INTEGER, LimitClearAct INTEGER);
CREATE TABLE BATTLE_SOUL_DATA (UserID INTEGER, UniqueID INTEGER PRIMARY KEY, TemplateKey TEXT, DateTicks INTEGER,
  StageNumber INTEGER, BuyCount INTEGER, RefreshCount INTEGER, ResetCount INTEGER, LastEnemyInfo TEXT, RestHP TEXT,
  RestEnemyHP TEXT, ClearData TEXT);
CREATE TABLE ITEM_MANAGER (UserID INTEGER PRIMARY KEY, Equip1 TEXT, Equip2 TEXT, Equip3 TEXT, Equip4 TEXT,
  Equip5 TEXT, Equip6 TEXT, Equip7 TEXT, Equip8 TEXT, Equip9 TEXT, Equip10 TEXT, Costume TEXT);
CREATE TABLE CHARACTER_MANAGER (UserID INTEGER PRIMARY KEY);
CREATE TABLE STAGE_MANAGER (UserID INTEGER PRIMARY KEY, CampaignTeamType INTEGER);
CREATE TABLE SKILL_MANAGER (UserID INTEGER PRIMARY KEY);
CREATE TABLE TEAM_MANAGER (UserID INTEGER PRIMARY KEY);
CREATE TABLE MISSION_MANAGER (UserID INTEGER PRIMARY KEY, DailyInitDate INTEGER, WeekInitDate INTEGER);
CREATE TABLE WRAITH_MANAGER (UserID INTEGER PRIMARY KEY, InitDate INTEGER);
CREATE TABLE ALTAR_MANAGER (UserID INTEGER PRIMARY KEY, EquipPreset INTEGER);
CREATE TABLE TOMB_MANAGER (UserID INTEGER PRIMARY KEY, EquipPreset INTEGER, StorageLevel INTEGER,
  ManagerOpen INTEGER);
CREATE TABLE REFINERY_MANAGER (UserID INTEGER PRIMARY KEY, EquipPreset INTEGER);
CREATE TABLE WRAITH_TOWER_MANAGER (UserID INTEGER PRIMARY KEY, InitDate INTEGER);
CREATE TABLE DAILY_DUNGEON_MANAGER (UserID INTEGER PRIMARY KEY, InitDate INTEGER);
)SQL";
  return s_strScript;
}

void VirtualDataBase::RegisterBuiltInScript() {
  // A script already registered under this name stays, so a second call changes nothing.
  if (assets::AssetRegistry::FindBuiltIn(kTableScript)) return;
  assets::AssetRegistry::RegisterBuiltIn({kTableScript, assets::eAssetType::Text, 0, 0, 0, TABLE_SCRIPT()});
}

// The device service is asked for its folder during construction, so it has to be in place before
// a store is made this way.
VirtualDataBase::VirtualDataBase() : VirtualDataBase(platform::Services::Device().PersistentDataPath()) {}

VirtualDataBase::VirtualDataBase(std::string strFolder) : m_strFolder(std::move(strFolder)) {}

VirtualDataBase::~VirtualDataBase() {
  // Closing in the destructor body, ahead of the member destructors, means that a state change
  // raised by it still finds the fields that the handler writes alive.
  if (m_Connection && DB_CONNECT()) m_Connection->Close();
}

// Returns false in every case, so a failing step can record its reason, log it and leave in one
// return statement.
bool VirtualDataBase::_Fail(std::string strError) {
  m_strLastError = std::move(strError);
  engine::Log("local store: " + m_strLastError);
  return false;
}

// Takes the first manager of the wanted type and skips empty slots. A null result is normal, and
// both Load and Save pass over such a kind.
BaseInstanceManager* VirtualDataBase::_FindManager(eInstanceManagerType eKind) const {
  for (BaseInstanceManager* pManager : GetManagerData()) {
    if (pManager && pManager->MANAGER_TYPE() == eKind) return pManager;
  }
  return nullptr;
}

void VirtualDataBase::_StateChangeEventHandler(device::SqlConnection::eState eState) {
  // Only this handler changes the flag after construction, so DB_CONNECT follows what the
  // connection reports and not the return value of Open. A state other than these two leaves it as
  // it was.
  if (eState == device::SqlConnection::eState::Closed) m_bConnectDB = false;
  if (eState == device::SqlConnection::eState::Open) m_bConnectDB = true;
}

// ---- Load ----

engine::Routine VirtualDataBase::Load(std::string strUniqueID, std::function<void(bool)> fnComplete, bool bIsMigrated) {
  (void)bIsMigrated;
  // The whole load happens in this call, without suspending, so the callback sees LOAD_COMPLETE
  // and LAST_ERROR already settled.
  const bool bLoaded = _Load(strUniqueID);
  if (fnComplete) fnComplete(bLoaded);
  co_return;
}

bool VirtualDataBase::_Load(const std::string& strUniqueID) {
  // Cleared before anything can fail, so that every early return below leaves Save blocked, even
  // when an earlier load had succeeded.
  LOAD_COMPLETE(false);
  m_strLastError.clear();
  m_nSkippedRows = 0;
  // The order matters: _TableCheck and _LoadAccount use m_Connection without checking it, and
  // _LoadAccount needs the USER_DATA table to exist.
  if (!_ConnectDB() || !_TableCheck() || !_LoadAccount(strUniqueID)) return false;
  // Taken only after _LoadAccount, which hands the stored user id to the account when a row
  // exists. Read earlier, it could select the records of another id.
  const int64_t lUserID = USER_INSTANCE().USER_ID();
  for (const stKind& kind : KINDS()) {
    // A kind whose manager no folder has registered yet has nothing to fill.
    BaseInstanceManager* pManager = _FindManager(kind.m_eManagerKind);
    // The first kind that cannot be read ends the load. Managers filled before it keep what they
    // got, which is why completion is marked only after the loop.
    if (pManager && !_LoadKind(kind, *pManager, lUserID)) return false;
  }
  LOAD_COMPLETE(true);
  return true;
}

bool VirtualDataBase::_ConnectDB() {
  // A repeated load reuses the open connection; a new one is made only when there is none or it is
  // no longer open.
  if (m_Connection && DB_CONNECT()) return true;
  const std::string strPath = FILE_PATH();
  // SQLite accepts a zero-length file as an empty database, so a newly created file opens normally
  // and gets its tables in _TableCheck.
  if (!device::Exists(strPath) && !device::CreateEmptyFile(strPath)) return _Fail("cannot create " + strPath);
  m_Connection = std::make_unique<device::SqlConnection>();
  // Must be set before Open. Otherwise the change to Open would go unseen, DB_CONNECT would stay
  // false and every Save would be refused.
  m_Connection->SetStateChanged([this](device::SqlConnection::eState eState) { _StateChangeEventHandler(eState); });
  std::string strError;
  if (!m_Connection->Open("URI=file:" + strPath, strError)) return _Fail("cannot open " + strPath + ": " + strError);
  return true;
}

bool VirtualDataBase::_TableCheck() {
  std::vector<device::SqlRow> listRows;
  std::string strError;
  // SQLite does not read a file's header until it is first needed, so a file that is no database
  // can open without an error and fail only at this query.
  if (!m_Connection->Query("SELECT count(*) FROM sqlite_master WHERE name ='USER_DATA' and type='table';", {}, listRows,
                           strError)) {
    return _Fail("not a readable database: " + strError);
  }
  // USER_DATA stands for the whole set: if it exists, the other tables are taken to exist too and
  // are not checked.
  if (!listRows.empty() && device::SqlLong(listRows.front(), 0) > 0) return true;
  // Without the script nothing is made, and the first read of a missing table fails the load.
  const std::shared_ptr<assets::TextAsset> pScript = assets::Resources::LoadText(kTableScript);
  if (!pScript) return true;
  if (!m_Connection->ExecuteScript(pScript->m_strText, strError)) return _Fail("cannot create the tables: " + strError);
  return true;
}

bool VirtualDataBase::_LoadAccount(const std::string& strUniqueID) {
  std::vector<device::SqlRow> listRows;
  std::string strError;
  if (!m_Connection->Query("SELECT * FROM USER_DATA WHERE UniqueID = ?", {AnyValue(strUniqueID)}, listRows, strError)) {
    return _Fail("cannot read USER_DATA: " + strError);
  }
  UserInstance& account = USER_INSTANCE();
  // No row is not an error: the load goes on with the account's current user id, and ACCOUNT_VALID
  // is not set on this path.
  if (listRows.empty()) {
    // A new account keeps the user id drawn when its row was made.
    account.UNIQUE_STRING_ID(strUniqueID);
    account.MODIFIER(true);
    return true;
  }
  // UniqueID is the primary key, so there is at most one row. Column 0 is the id just searched
  // for; 1 to 5 are user id, portrait, nickname, nickname change count and last request ticks.
  const device::SqlRow& row = listRows.front();
  account.ReadData(strUniqueID, device::SqlLong(row, 1), device::SqlText(row, 2), device::SqlText(row, 3),
                   device::SqlInt(row, 4), device::SqlLong(row, 5));
  ACCOUNT_VALID(true);
  return true;
}

bool VirtualDataBase::_LoadKind(const stKind& kind, BaseInstanceManager& manager, int64_t lUserID) {
  std::vector<device::SqlRow> listRows;
  std::string strError;
  if (kind.m_bManagerTable) {
    // A table name cannot be a bound parameter in SQL, so it is joined into the text. It comes
    // from the kind's enum value, not from player data.
    const std::string strTable = GetInstanceManagerTypeName(kind.m_eManagerKind);
    if (!m_Connection->Query("SELECT * FROM " + strTable + " WHERE UserID = ?", {AnyValue(lUserID)}, listRows,
                             strError)) {
      return _Fail("cannot read " + strTable + ": " + strError);
    }
    // Without a stored row the manager simply keeps the fields it has; the load does not fail.
    if (!listRows.empty()) manager.ReadManager(listRows.front());
  }
  const std::string strTable = GetInstanceDataTypeName(kind.m_eRecordKind);
  if (!m_Connection->Query("SELECT * FROM " + strTable + " WHERE UserID = ?", {AnyValue(lUserID)}, listRows,
                           strError)) {
    return _Fail("cannot read " + strTable + ": " + strError);
  }
  for (const device::SqlRow& row : listRows) {
    // A refused row costs only itself: it is counted and logged, and the rows after it are still
    // read.
    if (manager.ReadRowRecord(row)) continue;
    ++m_nSkippedRows;
    engine::Log("local store: a row of " + strTable + " was left out (id " + device::SqlText(row, 1) + ")");
  }
  // Runs once the manager row and all item rows are in, so the check sees the complete set. For
  // any other manager the cast gives null and nothing happens.
  if (auto* pItems = dynamic_cast<ItemInstanceManager*>(&manager)) pItems->EquipItemDuplicateCheck();
  return true;
}

// ---- Save ----

bool VirtualDataBase::Save() {
  // Before a load there is no file, and after a failed one the file still holds what it held.
  if (!LOAD_COMPLETE() || !m_Connection || !DB_CONNECT()) return false;
  const int64_t lUserID = USER_INSTANCE().USER_ID();
  // Nothing touches the file or a flag while this list is being filled; statements later run in
  // the order they are added here.
  stSaveList save;
  _SaveAccount(save);
  for (const stKind& kind : KINDS()) {
    if (BaseInstanceManager* pManager = _FindManager(kind.m_eManagerKind)) _SaveKind(kind, *pManager, lUserID, save);
  }
  // With nothing owed, no transaction is opened and the save counts as successful.
  if (save.m_listStatement.empty()) return true;
  if (!_Execute(save.m_listStatement)) return false;
  m_strLastError.clear();
  // These run in the same call that collected them, so the managers and records they point to have
  // had no chance to go away in between.
  for (const std::function<void()>& fnDone : save.m_listAfterCommit) fnDone();
  return true;
}

void VirtualDataBase::_SaveAccount(stSaveList& save) {
  UserInstance& account = USER_INSTANCE();
  if (!account.FRESH_DATA()) return;
  stDBStatement statement = account.GetSaveQuery();
  // The account supplies only the values; the text is built from their count, which must match the
  // six columns of USER_DATA.
  statement.QUERY = InsertText(GetInstanceDataTypeName(eInstanceDataType::USER_DATA), statement.PARAMS.size());
  save.m_listStatement.push_back(std::move(statement));
  // Capturing the local reference by reference binds to the account object itself, so the callback
  // stays valid after this function returns.
  save.m_listAfterCommit.emplace_back([&account] { account.FRESH_DATA(false); });
}

void VirtualDataBase::_SaveKind(const stKind& kind, BaseInstanceManager& manager, int64_t lUserID, stSaveList& save) {
  // For example, STAGE writes its manager row on every save, ITEM only while its manager is fresh,
  // and CHARACTER not at all.
  const bool bManagerRow = kind.m_eManagerRow == eManagerRow::ALWAYS ||
                           (kind.m_eManagerRow == eManagerRow::WHEN_FRESH && manager.FRESH_DATA());
  if (bManagerRow) {
    stDBStatement statement = manager.GetSaveQuery(lUserID);
    if (!statement.PARAMS.empty()) {
      statement.QUERY = InsertText(GetInstanceManagerTypeName(kind.m_eManagerKind), statement.PARAMS.size());
      save.m_listStatement.push_back(std::move(statement));
      // An ALWAYS row is written whatever the flag says, so the flag is left alone for those
      // managers.
      if (kind.m_eManagerRow == eManagerRow::WHEN_FRESH) {
        save.m_listAfterCommit.emplace_back([&manager] { manager.FRESH_DATA(false); });
      }
    }
  }
  const std::string strTable = GetInstanceDataTypeName(kind.m_eRecordKind);
  for (BaseInstanceData* pData : manager.GetInstanceDataList()) {
    if (!pData || !pData->FRESH_DATA()) continue;
    stDBStatement statement = pData->GetSaveQuery(lUserID);
    // A record with no row form stays owed: nothing of it is in the file.
    if (statement.PARAMS.empty()) continue;
    statement.QUERY = InsertText(strTable, statement.PARAMS.size());
    save.m_listStatement.push_back(std::move(statement));
    // The pointer is captured by value because pData changes with each pass of the loop; a
    // reference to it would dangle by the time of the commit.
    save.m_listAfterCommit.emplace_back([pData] { pData->FRESH_DATA(false); });
  }
  // Deletions come after the inserts of the same kind, so an id that appears in both ends up
  // deleted.
  const std::vector<int64_t> listDeleted = manager.DBDeleteDataEnumerable();
  if (listDeleted.empty()) return;
  // With 1200 deleted ids and chunks of 500 this makes three statements of 500, 500 and 200 ids.
  // Each binds one parameter more than its ids, for the user id, so the largest has 501.
  for (size_t nFirst = 0; nFirst < listDeleted.size(); nFirst += kDeleteChunk) {
    stDBStatement statement;
    statement.QUERY = "DELETE FROM " + strTable + " WHERE UserID = ? AND UniqueID IN (";
    statement.PARAMS.emplace_back(lUserID);
    for (size_t n = nFirst; n < listDeleted.size() && n < nFirst + kDeleteChunk; ++n) {
      // Compared with nFirst and not with 0, so that every chunk starts its list without a comma.
      statement.QUERY += n == nFirst ? "?" : ",?";
      statement.PARAMS.emplace_back(listDeleted[n]);
    }
    statement.QUERY += ")";
    save.m_listStatement.push_back(std::move(statement));
  }
  // Added once for all chunks, since they succeed or fail together in one transaction.
  save.m_listAfterCommit.emplace_back([&manager] { manager.CompleteDBDelivery(); });
}

bool VirtualDataBase::_Execute(const std::vector<stDBStatement>& listStatement) {
  std::string strError;
  if (!m_Connection->Begin(strError)) return _Fail("cannot begin a save: " + strError);
  for (const stDBStatement& statement : listStatement) {
    if (!m_Connection->Execute(statement.QUERY, statement.PARAMS, strError)) {
      // Undoes the statements already run, so the file never holds part of a save, and ends the
      // transaction so that a later Begin can succeed.
      m_Connection->Rollback();
      return _Fail("save rolled back: " + strError);
    }
  }
  if (!m_Connection->Commit(strError)) {
    // SQLite can leave a transaction open when its commit fails, for instance while the file is
    // busy, so it has to be ended explicitly.
    m_Connection->Rollback();
    return _Fail("save rolled back at its commit: " + strError);
  }
  return true;
}
