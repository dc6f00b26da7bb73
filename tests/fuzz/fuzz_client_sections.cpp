// The client applying any answers to a logged-in player with characters, items and skills, with
// the game's wiring: never a crash or a read of a dropped record (the sanitizers watch the live
// characters that point at records), every record the player held before an answer is still held
// after it unless the answer deleted its id, and every TEAM_1 character's record is one the
// player's character manager holds.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FuzzSupport.h"
#include "app/game/GameInstall.h"
#include "battle/CharacterManager.h"
#include "battle/GameCharacter.h"
#include "core/GameDataManager.h"
#include "data/BaseInstanceData.h"
#include "data/BaseInstanceManager.h"
#include "data/CharacterInstanceManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "fakes/FakeDevice.h"
#include "fakes/FakeHttpClient.h"
#include "platform/Services.h"
#include "platform/device/Preferences.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/json/Json.h"
#include "server/ClientBodyProcess.h"

namespace {

const std::pair<const char*, const char*> kTables[] = {
    {"ITEM_TEMPLATE", R"({"S": {"GOLD": {"TYPE": 1001}, "SOUL_A": {"TYPE": 1701}, "PORTRAIT_A": {"TYPE": 2000},
                             "COAT_A": {"TYPE": 2400}, "SWORD": {"TYPE": 2201}}})"},
    {"CHARACTER_TEMPLATE", R"({"ALL": {
        "CHAR_DARK": {"CHARACTER_TYPE": 1, "NORMAL_ATTACK": ["S_N"], "PASSIVE": ["S_P"]},
        "CHAR_HERO": {"CHARACTER_TYPE": 2, "NORMAL_ATTACK": ["S_N"], "SKILL": ["S_A"], "PASSIVE": ["S_P"],
                      "COMPONENT": ["CHARACTER_LEVEL", "CHARACTER_ENHANCE", "CHARACTER_RANK"]}}})"},
    {"SKILL_DATA", R"({"SKILL_DATA": {"S_N": {"TYPE": 1}, "S_A": {"TYPE": 1}, "S_P": {"TYPE": 0}}})"},
    {"CHARACTER_SOUL_TABLE", R"({"CHAR_HERO": [{"ITEM_TKEY": "SOUL_A"}]})"},
    {"COSTUME_TEMPLATE", R"({"COSTUME_TEMPLATE": {"COAT_A": {"CHAR_TKEY": "CHAR_HERO"}}})"},
};

// The player every input starts from.
constexpr const char* kLogin = R"({"ACCOUNT_UPDATE": {"guest": {"USER_ID": 7}},
  "CHARACTER_UPDATE": {"UPDATE": {"1": {"ID": "1", "TEMPLATE": "CHAR_DARK"}, "2": {"ID": "2", "TEMPLATE": "CHAR_HERO"}}},
  "ITEM_UPDATE": {"UPDATE": {"10": {"ID": "10", "TEMPLATE": "GOLD", "COUNT": "5"},
                             "11": {"ID": "11", "TEMPLATE": "SOUL_A", "COUNT": "1"},
                             "12": {"ID": "12", "TEMPLATE": "COAT_A", "COUNT": "1", "INVEN_TYPE": 1024, "INVEN_TARGET": 2}}},
  "SKILL_UPDATE": {"UPDATE": {"20": {"ID": "20", "TARGET_CHARACTER": 2, "SKILL_DATA": "S_P", "LEVEL": "1"},
                              "21": {"ID": "21", "TARGET_CHARACTER": 2, "SKILL_DATA": "S_A", "LEVEL": "1"}}},
  "STAGE_UPDATE": {"UPDATE": {}}})";

// Every integer in a "DELETE" array of any section of the body.
std::set<int64_t> DeletedIDs(const json::NodePtr& body) {
  std::set<int64_t> setID;
  if (!body || !body->IsObject()) return setID;
  for (const auto& [strKey, section] : body->Members()) {
    const json::NodePtr listDelete = section && section->IsObject() ? section->Get("DELETE") : nullptr;
    if (!listDelete) continue;
    for (const json::NodePtr& id : listDelete->Elements()) {
      if (id && id->IsInt()) setID.insert(id->AsLong());
    }
  }
  return setID;
}

std::vector<std::pair<const BaseInstanceManager*, int64_t>> HeldRecords(const UserData& user) {
  std::vector<std::pair<const BaseInstanceManager*, int64_t>> listHeld;
  for (const BaseInstanceManager* pManager : user.GetManagerData()) {
    for (const BaseInstanceData* pData : pManager->GetInstanceDataList())
      listHeld.emplace_back(pManager, pData->UNIQUE_ID());
  }
  return listHeld;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::SetLogSink([](std::string_view) {});
  return 0;
}

// The input is up to three answers' JSON texts, cut at NUL bytes, applied in order.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  const std::vector<std::string_view> listPart = fuzz::SplitParts(fuzz::AsText(pData, nSize), 3);

  engine::ResetRuntime();
  platform::Services::Reset();
  platform::Services::SetDevice(std::make_unique<FakeDevice>());
  platform::Services::SetPrefs(std::make_unique<device::MemoryPreferences>());
  platform::Services::SetHttp(std::make_unique<FakeHttpClient>());
  InstallGame();
  std::string strFile = "{";
  for (const auto& [pKey, pText] : kTables) {
    if (strFile.size() > 1) strFile += ',';
    strFile += "\"" + GameDataManager::PackText(pKey) + "\":\"" + GameDataManager::PackText(pText) + "\"";
  }
  FUZZ_CHECK(GameDataManager::Instance()->_LoadData(strFile + "}"));
  FUZZ_CHECK(ClientBodyProcess::ProcessBody(ePacketMessageType::LOGIN, json::Parse(kLogin).m_Node) ==
             ePacketResult::SUCCESS);
  const UserData* pPlayer = UserManager::Instance()->GetSelf();
  FUZZ_CHECK(pPlayer && CharacterManager::Instance()->LIST_MY_CHARACTER().size() == 2);

  std::vector<const UserData*> listUser{pPlayer};
  for (const std::string_view strPart : listPart) {
    const json::NodePtr body = json::Parse(strPart).m_Node;
    const auto listBefore = HeldRecords(*pPlayer);
    ClientBodyProcess::ProcessBody(ePacketMessageType::NONE, body);
    const std::set<int64_t> setDeleted = DeletedIDs(body);
    for (const auto& [pManager, lID] : listBefore) {
      FUZZ_CHECK(setDeleted.contains(lID) || pManager->GetAnswerRecord(lID) != nullptr);
    }
    if (const UserData* pSelf = UserManager::Instance()->GetSelf()) listUser.push_back(pSelf);
    // The live characters point only at records one of the players seen holds.
    for (const GameCharacter* pCharacter : CharacterManager::Instance()->LIST_MY_CHARACTER()) {
      const CharacterInstanceData* pRecord = pCharacter->CHARACTER_INSTANCE_DATA();
      bool bHeld = pRecord == nullptr;
      for (const UserData* pUser : listUser) {
        bHeld = bHeld || pUser->GetManager<CharacterInstanceManager>()->GetCharacter(pRecord->UNIQUE_ID()) == pRecord;
      }
      FUZZ_CHECK(bHeld);
    }
    CharacterManager::Instance()->RefreshAllTeamStat();
    CharacterManager::Instance()->GetCalcTotalCombat();
  }
  return 0;
}
