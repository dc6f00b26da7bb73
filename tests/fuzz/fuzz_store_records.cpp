// Stored records of every kind as the cloud store hands them back at login, damaged or foreign:
// each goes through its manager's store reader and its manager-row reader the way the login load
// does (only JSON objects reach them). Never a crash, and a read never drops a record the player
// already held.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FuzzSupport.h"
#include "core/GameDataManager.h"
#include "data/BaseInstanceData.h"
#include "data/BaseInstanceManager.h"
#include "platform/engine/Log.h"
#include "platform/json/Json.h"
#include "server/BaseDataBase.h"
#include "store/StoreFixtures.h"

namespace {

void _RegisterOnce() {
  static const bool bDone = [] {
    RegisterStoredRecordKinds();
    // Items are filed only with a known template.
    GameDataManager::Instance()->_LoadData(R"({"ITEM_TEMPLATE": {"S": {"WEAPON": {"TYPE": 2201}}}})");
    return true;
  }();
  (void)bDone;
}

std::set<std::pair<const BaseInstanceManager*, int64_t>> _Held(const BaseDataBase& user) {
  std::set<std::pair<const BaseInstanceManager*, int64_t>> setHeld;
  for (const BaseInstanceManager* pManager : user.GetManagerData()) {
    for (const BaseInstanceData* pData : pManager->GetInstanceDataList()) setHeld.emplace(pManager, pData->UNIQUE_ID());
  }
  return setHeld;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::SetLogSink([](std::string_view) {});
  return 0;
}

// The input is one byte choosing the record kind (by the manager's place in the user), then up to
// three stored records' JSON texts cut at NUL bytes, read in order into a fresh user, each also as
// the kind's manager row.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  if (nSize < 1) return 0;
  _RegisterOnce();
  BaseDataBase user("fuzz-user");
  user.InitData();
  const std::vector<BaseInstanceManager*> listManager = user.GetManagerData();
  if (listManager.empty()) return 0;
  BaseInstanceManager* pManager = listManager[pData[0] % listManager.size()];
  for (const std::string_view strRecord : fuzz::SplitParts(fuzz::AsText(pData + 1, nSize - 1), 3)) {
    const json::NodePtr value = json::Parse(strRecord).m_Node;
    if (!value || !value->IsObject()) continue;
    const auto setBefore = _Held(user);
    pManager->ReadStoreRecord(std::string(strRecord));
    // The same object as the kind's manager row, which the login load reads the same way.
    pManager->Parse(std::string(strRecord));
    const auto setAfter = _Held(user);
    for (const auto& held : setBefore) FUZZ_CHECK(setAfter.count(held) > 0);
  }
  return 0;
}
