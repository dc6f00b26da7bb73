// The local file store's "UserDB.db" as another program or a damaged disk may leave it: either the
// whole file is the input, or a good file holds rows whose values are the input. The load ends
// with a clear failure or with the rows it could read, never a crash; a file it could not read is
// never written over; after a load that worked, a save of what it read is accepted by the file.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "core/GameDataManager.h"
#include "data/BaseInstanceData.h"
#include "platform/device/Files.h"
#include "platform/device/SqlDatabase.h"
#include "platform/engine/Log.h"
#include "store/StoreFixtures.h"
#include "store/VirtualDataBase.h"

namespace {

void _RegisterOnce() {
  static const bool bDone = [] {
    RegisterStoredRecordKinds();
    GameDataManager::Instance()->_LoadData(R"({"ITEM_TEMPLATE": {"S": {"WEAPON": {"TYPE": 2201}}}})");
    VirtualDataBase::RegisterBuiltInScript();
    return true;
  }();
  (void)bDone;
}

const std::string& _Folder() {
  static const std::string s_strFolder = fuzz::ScratchFolder() + "/local-store";
  static const bool bMade = device::CreateDirectories(s_strFolder);
  (void)bMade;
  return s_strFolder;
}

// The completion's answer; the load runs to its end in its first step.
bool _Load(VirtualDataBase& store) {
  bool bLoaded = false;
  engine::Routine routine = store.Load(
      "fuzz.player", [&bLoaded](bool bOk) { bLoaded = bOk; }, false);
  routine.Begin();
  FUZZ_CHECK(routine.Done());
  FUZZ_CHECK(bLoaded == store.LOAD_COMPLETE());
  return bLoaded;
}

// One column value from a part of the input: its first byte picks the kind.
AnyValue _Value(std::string_view strPart) {
  if (strPart.empty()) return AnyValue();
  const char cKind = strPart.front();
  const std::string strRest(strPart.substr(1));
  // Wraps on purpose: any 64-bit value can come out.
  uint64_t uValue = 0;
  for (const char c : strRest) uValue = uValue * 31 + static_cast<unsigned char>(c);
  const auto lValue = static_cast<int64_t>(uValue);
  switch (cKind % 4) {
    case 0:
      return AnyValue(strRest);
    case 1:
      return AnyValue(lValue);
    case 2:
      return AnyValue(static_cast<double>(lValue) / 7.0);
    default:
      return AnyValue();
  }
}

// A good file of the player's, then hostile rows: each part of the input is one row of the table
// its first byte picks, its values cut from the rest at 0x1f bytes.
void _HostileRows(std::string_view strInput, const std::string& strPath) {
  {
    VirtualDataBase store(_Folder());
    store.InitData();
    FUZZ_CHECK(_Load(store));
    FUZZ_CHECK(store.Save());
  }
  device::SqlConnection connection;
  std::string strError;
  FUZZ_CHECK(connection.Open("URI=file:" + strPath, strError));
  std::vector<device::SqlRow> listTables;
  FUZZ_CHECK(
      connection.Query("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", {}, listTables, strError));
  std::vector<device::SqlRow> listAccount;
  FUZZ_CHECK(connection.Query("SELECT UserID FROM USER_DATA", {}, listAccount, strError) && !listAccount.empty());
  const AnyValue userID = listAccount.front().front();
  for (const std::string_view strRow : fuzz::SplitParts(strInput, 8)) {
    if (strRow.empty() || listTables.empty()) continue;
    const std::string strTable =
        device::SqlText(listTables[static_cast<unsigned char>(strRow.front()) % listTables.size()], 0);
    std::vector<device::SqlRow> listColumns;
    if (!connection.Query("PRAGMA table_info(" + strTable + ")", {}, listColumns, strError)) continue;
    std::vector<AnyValue> listValues;
    std::string_view strRest = strRow.substr(1);
    for (size_t n = 0; n < listColumns.size(); ++n) {
      const size_t nCut = strRest.find('\x1f');
      listValues.push_back(_Value(strRest.substr(0, nCut)));
      strRest = nCut == std::string_view::npos ? std::string_view() : strRest.substr(nCut + 1);
    }
    // Rows of the player, so the load hands them to the readers; the key stays as the input gave it.
    const bool bAccount = strTable == "USER_DATA";
    if (!listValues.empty()) listValues[bAccount ? 1 : 0] = userID;
    if (bAccount) listValues[0] = AnyValue(std::string("fuzz.player"));
    std::string strInsert = "INSERT OR REPLACE INTO " + strTable + " VALUES (";
    for (size_t n = 0; n < listValues.size(); ++n) strInsert += n == 0 ? "?" : ",?";
    // A value the key refuses (text in an integer key) only loses that row.
    (void)connection.Execute(strInsert + ")", listValues, strError);
  }
  connection.Close();

  VirtualDataBase store(_Folder());
  store.InitData();
  FUZZ_CHECK(_Load(store));
  store.USER_INSTANCE().MODIFIER(true);
  for (BaseInstanceManager* pManager : store.GetManagerData()) {
    pManager->FRESH_DATA(true);
    for (BaseInstanceData* pData : pManager->GetInstanceDataList()) pData->FRESH_DATA(true);
  }
  FUZZ_CHECK(store.Save());
}

// The input is the whole file. A load that fails leaves the file as it was.
void _WholeFile(std::string_view strInput, const std::string& strPath) {
  FUZZ_CHECK(device::WriteText(strPath, strInput));
  VirtualDataBase store(_Folder());
  store.InitData();
  if (_Load(store)) {
    (void)store.Save();
    return;
  }
  FUZZ_CHECK(!store.Save());
  FUZZ_CHECK(device::ReadText(strPath).value_or("") == strInput);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::SetLogSink([](std::string_view) {});
  return 0;
}

// The first byte picks the form: even, the rest is the whole file; odd, the rest are hostile rows.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  if (nSize < 1) return 0;
  _RegisterOnce();
  const std::string strPath = _Folder() + "/" + VirtualDataBase::kFileName;
  device::RemoveFile(strPath);
  const std::string_view strInput = fuzz::AsText(pData + 1, nSize - 1);
  if (pData[0] % 2 == 0) {
    _WholeFile(strInput, strPath);
  } else {
    _HostileRows(strInput, strPath);
  }
  return 0;
}
