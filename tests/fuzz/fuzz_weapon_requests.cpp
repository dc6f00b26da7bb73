// The weapon requests on any body against a stocked player (two heroes, weapons, a costume, the
// cost items): never a crash, every request answers once, a refused one changes no record or
// change flag, and no request lowers a level or a super level or leaves a second super level.

#include <charconv>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "core/GameDataManager.h"
#include "core/VornaString.h"
#include "data/BaseInstanceData.h"
#include "data/BaseInstanceManager.h"
#include "data/CharacterInstanceManager.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/UpgradeCostManager.h"
#include "growth/WeaponPacketHandlers.h"
#include "platform/engine/Log.h"
#include "platform/json/Json.h"
#include "server/VirtualServerHandlerTable.h"
#include "server/VirtualServerManager.h"

namespace {

// Each input sends one weapon request to a server that lives as long as the process, and the
// player's state is compared from just before to just after it. The tables below are packed into a
// game-data file and loaded first, then the managers that read them are made, then the server,
// which stocks its player from the templates. Its answers collect in a list that is cleared before
// each request. Upgrades and spent items carry over to later inputs, so the checks compare with
// the state before the request and not with fixed amounts.
constexpr const char* kItems = R"({
  "WEAPON": {
    "W_A": {"TYPE": 2200, "RANK": 1, "UPGRADE_COST": "W_NORMAL", "UPGRADE_COST_S": "W_SUPER"},
    "W_B": {"TYPE": 2200, "RANK": 1, "UPGRADE_COST": "W_NORMAL", "UPGRADE_COST_S": "W_SUPER"},
    "CO_A": {"TYPE": 2400}
  },
  "GOODS": {"GOLD": {"TYPE": 1001}, "ORE": {"TYPE": 1003}, "STONE": {"TYPE": 1004}},
  "SUPER_PUBLIC": [{"RANK": 1, "UPGRADE_S_ITEM_TKEY": "STONE", "UPGRADE_S_ITEM_COUNT": 3}]
})";
constexpr const char* kWeapons = R"({"HERO_A": [{"ITEM_TID": "W_A", "EQUIP": 1}, {"ITEM_TID": "W_B"}]})";
// The two cost keys are the ones both weapons name in kItems, and the items they require, GOLD and
// ORE, are stocked at 50 each by _Stock.
constexpr const char* kCosts = R"({"WEAPON": {
  "W_NORMAL": {"MAX": 5, "REQUIRE_ITEM_ID": "GOLD", "REQUIRE_ITEM_SEED": 1, "PER": 0.1,
               "REQUIRE_ITEM_ID_2": "ORE", "REQUIRE_ITEM_SEED_2": 1, "PER_2": 0.0},
  "W_SUPER": {"MAX": 8, "REQUIRE_ITEM_ID": "GOLD", "REQUIRE_ITEM_SEED": 2, "PER": 0.0}
}})";

class FuzzServer final : public VirtualServerManager {
 public:
  FuzzServer() {
    // The database and its managers must exist before _Stock, which fetches managers from it and
    // uses them unchecked.
    m_Database = std::make_unique<BaseDataBase>("fuzz-user");
    m_Database->InitData();
    _RegisterHandlers(true);
    // This handler is filed under NONE but keeps only bodies that arrive with another type, which
    // is how a request's answer gets into the list.
    Register(ePacketMessageType::NONE, [this](ePacketMessageType eType, const json::NodePtr& body) {
      if (eType != ePacketMessageType::NONE) m_listAnswer.push_back(body);
    });
    _Stock();
  }
  std::vector<json::NodePtr> m_listAnswer;

 private:
  void _Stock() {
    auto* pCharacters = m_Database->GetManager<CharacterInstanceManager>();
    auto* pItems = m_Database->GetManager<ItemInstanceManager>();
    for (const int64_t lID : {1, 2}) {
      // The hero is made without a template, so its key is set by hand on the next line.
      auto pHero = CharacterInstanceManager::CreateInstanceData(lID, nullptr);
      pHero->TEMPLATE_KEY(lID == 1 ? "HERO_A" : "HERO_B");
      pCharacters->AddCharacter(std::move(pHero));
    }
    // Instance id to template key and count: 11 to 13 are the equipment, 20 to 22 the items that
    // costs are paid with.
    const std::map<int64_t, std::pair<const char*, double>> dicItem = {{11, {"W_A", 1}},  {12, {"W_B", 1}},
                                                                       {13, {"CO_A", 1}}, {20, {"GOLD", 50}},
                                                                       {21, {"ORE", 50}}, {22, {"STONE", 7}}};
    for (const auto& [lID, item] : dicItem) {
      auto pItem =
          ItemInstanceManager::CreateInstanceData(lID, ItemTemplateManager::Instance()->GetItemTemplate(item.first));
      if (!pItem) continue;
      pItem->COUNT(item.second);
      if (lID == 11) pItem->SetInventory(eItemStorageType::EQUIP_1, 1);
      pItems->AddItem(std::move(pItem), false, false);
      // The pointer was moved into the manager on the line above, so the item is looked up again
      // by its id.
      pItems->CheckAndAddEquipItem(pItems->GetItem(lID));
    }
  }
};

// Joins the text of the user, each manager and each record with two flag marks, so a record with
// only MODIFIER set ends in "M-". The flags are part of it because a refused request could mark a
// record changed without altering its values.
std::string _Snapshot(const BaseDataBase& store) {
  std::string strText = store.USER_INSTANCE().ToString();
  for (const BaseInstanceManager* pManager : store.GetManagerData()) {
    strText += pManager->ToString() + (pManager->MODIFIER() ? "M" : "-") + (pManager->FRESH_DATA() ? "F" : "-");
    for (const BaseInstanceData* pData : pManager->GetInstanceDataList()) {
      strText += pData->ToString() + (pData->MODIFIER() ? "M" : "-") + (pData->FRESH_DATA() ? "F" : "-");
    }
  }
  return strText;
}

// Makes one "key":"text" member of the game-data object. Both packed strings go between the quotes
// unescaped, so the packed form must hold no quote or backslash.
std::string _Table(const char* pKey, const char* pText) {
  return "\"" + GameDataManager::PackText(pKey) + "\":\"" + GameDataManager::PackText(pText) + "\"";
}

FuzzServer& _Server() {
  static FuzzServer* pServer = [] {
    GameDataManager::Instance()->_LoadData("{" + _Table(VornaString::ITEM_TEMPLATE, kItems) + "," +
                                           _Table(VornaString::WEAPON_TABLE, kWeapons) + "," +
                                           _Table(VornaString::UPGRADE_COST, kCosts) + "}");
    ItemTemplateManager::Instance();
    UpgradeCostManager::Instance();
    // The handlers are listed before the server is made, because its constructor is what registers
    // them.
    PacketHandlerRegistry::AddList(GetWeaponPacketHandlers());
    return new FuzzServer();
  }();
  return *pServer;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::SetLogSink([](std::string_view) {});
  return 0;
}

// The input is the message type as decimal text (18, 19 or 20; others read as 18), a NUL, then
// the body's JSON text (none when it does not parse).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  FuzzServer& server = _Server();
  const std::vector<std::string_view> listPart = fuzz::SplitParts(fuzz::AsText(pData, nSize), 2);
  int nType = 0;
  // Text that does not start with a number leaves nType at 0, which the next line turns into 18.
  // Anything after the digits is ignored, so "19x" reads as 19.
  std::from_chars(listPart[0].data(), listPart[0].data() + listPart[0].size(), nType);
  if (nType < 18 || nType > 20) nType = 18;
  const auto eType = static_cast<ePacketMessageType>(nType);
  const json::NodePtr body = json::Parse(listPart[1]).m_Node;

  const ItemInstanceManager* pItems = server.m_Database->GetManager<ItemInstanceManager>();
  std::map<int64_t, std::pair<int32_t, int32_t>> dicLevel;
  // Only the equipment is tracked, since the counts of the cost items may rightly fall.
  for (const int64_t lID : {11, 12, 13}) {
    if (const ItemInstanceData* pItem = pItems->GetItem(lID))
      dicLevel[lID] = {pItem->ITEM_LEVEL(), pItem->SUPER_LEVEL()};
  }
  const std::string strBefore = _Snapshot(*server.m_Database);
  server.m_listAnswer.clear();
  server.ReceivedMessage(eType, body);
  FUZZ_CHECK(server.m_listAnswer.size() == 1);
  const json::NodePtr& answer = server.m_listAnswer.front();
  FUZZ_CHECK(answer && answer->IsObject());
  const json::NodePtr result = answer->Get(GetPacketBodyTypeName(ePacketBodyType::PACKET_RESULT));
  // A PACKET_RESULT entry marks a refusal here, and only then must the whole state be unchanged.
  if (result) FUZZ_CHECK(_Snapshot(*server.m_Database) == strBefore);
  for (const auto& [lID, level] : dicLevel) {
    const ItemInstanceData* pItem = pItems->GetItem(lID);
    // An item held before the request must still be there, so a request that removes equipment
    // fails here too.
    FUZZ_CHECK(pItem && pItem->ITEM_LEVEL() >= level.first && pItem->SUPER_LEVEL() >= level.second);
    // The limit is one super level even though the W_SUPER cost row has a MAX of 8.
    FUZZ_CHECK(pItem->SUPER_LEVEL() <= 1);
  }
  return 0;
}
