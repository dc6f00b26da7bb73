// Any community answer fed to the local game server's completions: never a crash, every request
// is answered exactly once under its answer type, and an answer that is no JSON object (read as
// unreadable) or one whose result is not a success changes no record of the player.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FuzzSupport.h"
#include "core/GameDataManager.h"
#include "core/VornaString.h"
#include "data/BaseInstanceData.h"
#include "data/BaseInstanceManager.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/RewardPackageManager.h"
#include "guild/GuildRegistration.h"
#include "guild/GuildTemplateManager.h"
#include "platform/Services.h"
#include "platform/engine/Log.h"
#include "platform/json/Json.h"
#include "server/VirtualServerHandlerTable.h"
#include "server/VirtualServerManager.h"
#include "social/ArenaPacketHandlers.h"
#include "social/ArenaTemplateManager.h"
#include "stage/StageManager.h"
#include "stage/StageRegistration.h"

namespace {

// Keeps each community request until the input answers it.
class AnswerServer final : public VirtualServerManager {
 public:
  // Handlers are registered before the listener. The listener sits under NONE yet receives the
  // type of what is sent, so one registration collects answers of differing types in the order
  // they come.
  AnswerServer() {
    m_Database = std::make_unique<BaseDataBase>("fuzz-user");
    m_Database->InitData();
    _RegisterHandlers(true);
    Register(ePacketMessageType::NONE, [this](ePacketMessageType eType, const json::NodePtr& body) {
      // An echo is a push ahead of the frame, not an answer.
      if (eType != ePacketMessageType::NONE && eType != ePacketMessageType::ECHO)
        m_listAnswer.emplace_back(eType, body);
    });
  }
  // Nothing is sent and the request body is dropped. Keeping the type and the wait lets the fuzz
  // entry run the completion itself, with the input as the answer. A further request overwrites
  // both.
  void SendCommunityRequest(eCommunityPacketType eType, const json::NodePtr&, stCommunityWait wait) override {
    m_eSent = eType;
    m_Wait = std::move(wait);
  }
  eCommunityPacketType m_eSent = eCommunityPacketType::NONE;
  stCommunityWait m_Wait;
  std::vector<std::pair<ePacketMessageType, json::NodePtr>> m_listAnswer;
};

// Joins the texts of the user, the managers and their records, with M or - for each modifier flag.
// Two snapshots therefore differ even when a value was written back unchanged but its record went
// from - to M.
std::string _Snapshot(const BaseDataBase& store) {
  std::string strText = store.USER_INSTANCE().ToString();
  for (const BaseInstanceManager* pManager : store.GetManagerData()) {
    strText += pManager->ToString() + (pManager->MODIFIER() ? "M" : "-");
    for (const BaseInstanceData* pData : pManager->GetInstanceDataList())
      strText += pData->ToString() + (pData->MODIFIER() ? "M" : "-");
  }
  return strText;
}

// Built on the first call and kept until the process ends, so the player's records carry over from
// one input to the next. The tables are loaded before the template managers are first asked for
// here, and the guild and arena handlers are registered before the server's constructor runs
// _RegisterHandlers.
AnswerServer& _Server() {
  static AnswerServer* pServer = [] {
    const std::string strItems = R"({"S": {"COIN": {"TYPE": 1001}, "WEAPON_A": {"TYPE": 1001},
        "TABLET": {"TYPE": 3200}, "SCROLL": {"TYPE": 3201}, "G_EXP": {"TYPE": 3202}, "POINT": {"TYPE": 3203}}})";
    // Each cost in these tables is a single COIN, the item the fuzz entry tops up; a cost in
    // another item would need its own top-up. The raid row's EPISODE_ID 8000 and ACT_ID 1 match
    // the GUILD_RAID stage below.
    const std::string strGuild = R"({
        "GUILD_MAKE": [{"TYPE": "REQUIRE_TKEY_1", "VALUE": "COIN"}, {"TYPE": "REQUIRE_COUNT_1", "VALUE": 1}],
        "GUILD_PUBLIC": [{"KEY": "CHANGE_ITEM_TKEY", "VALUE": "COIN"}, {"KEY": "CHANGE_ITEM_COUNT", "VALUE": 1}],
        "GUILD_CHEST_PUBLIC": [{"KEY": "FORCE_REFRESH_REQUIRE_TKEY", "VALUE": "COIN"},
                               {"KEY": "FORCE_REFRESH_REQUIRE_COUNT", "VALUE": 1},
                               {"KEY": "ITEM_LIST_PACKAGE", "VALUE": "IP_GUILD_WEAPON"}],
        "GUILD_FUNCTION_EXP": [{"TYPE": "ATTEND_1", "HONOR": 5},
                               {"TYPE": "ATTEND_2", "HONOR": 7, "REQUIRE_ITEM_TKEY": "COIN", "REQUIRE_ITEM_COUNT": 1}],
        "GUILD_RAID": [{"INDEX": 1, "EPISODE_ID": 8000, "ACT_ID": 1}]})";
    const std::string strPackages = R"({"IP_GUILD_WEAPON": [
        {"TYPE": 1, "GROUP_ID": 0, "DATA_ID": "WEAPON_A", "MIN": 1, "MAX": 3},
        {"TYPE": 100, "GROUP_ID": 0, "DATA_ID": "", "MIN": 0, "MAX": 0}]})";
    // The raid costs a coin and pays scrolls, drawn with a spread, and guild EXP; an arena fight
    // costs a coin too.
    const std::string strStages = R"({"GUILD_RAID": [{"EPISODE_ID": 8000, "ACT_ID": 1, "COST_ITEM_TKEY": "COIN",
        "COST_ITEM_COUNT": 1, "REWARD_PACKAGE": ["P_SCROLL", "P_G_EXP"]}],
        "ARENA": [{"EPISODE_ID": 5000, "ACT_ID": 1, "COST_ITEM_TKEY": "COIN", "COST_ITEM_COUNT": 1}]})";
    // A won or drawn fight draws weapons.
    const std::string strArena = R"({"JOIN_REWARD": [{"REWARD_TYPE": 1, "REWARD_PACKAGE": "IP_GUILD_WEAPON",
        "REWARD_PACKAGE_COUNT": 2}, {"REWARD_TYPE": 2, "REWARD_PACKAGE": "IP_NONE", "REWARD_PACKAGE_COUNT": 1}]})";
    // The keys must match the REWARD_PACKAGE names of the raid stage, and each ITEM_TKEY must be
    // in the item table above.
    const std::string strRewards =
        R"({"S": {"P_SCROLL": {"TYPE": 3, "ITEM_TKEY": "SCROLL", "SEED": 5, "RANDOM_PER": 0.2},
        "P_G_EXP": {"TYPE": 3, "ITEM_TKEY": "G_EXP", "SEED": 10}}})";
    std::string strFile = "{";
    // The first entry spells out its pair type because the list's element type is deduced from it;
    // the bare braces after it convert to that type.
    for (const auto& [strKey, strText] : {std::pair<std::string, std::string>{VornaString::ITEM_TEMPLATE, strItems},
                                          {VornaString::GUILD_TEMPLATE, strGuild},
                                          {VornaString::ITEM_PACKAGE_TEMPLATE, strPackages},
                                          {VornaString::STAGE_TEMPLATE, strStages},
                                          {VornaString::REWARD_PACKAGE, strRewards},
                                          {VornaString::ARENA_TEMPLATE, strArena}}) {
      // A size of 1 means only the opening brace is there, so the first entry gets no comma. The
      // closing brace is added in the load call.
      if (strFile.size() > 1) strFile += ',';
      strFile += "\"" + GameDataManager::PackText(strKey) + "\":\"" + GameDataManager::PackText(strText) + "\"";
    }
    GameDataManager::Instance()->_LoadData(strFile + "}");
    ItemTemplateManager::Instance();
    GuildTemplateManager::Instance();
    StageManager::Instance();
    RewardPackageManager::Instance();
    ArenaTemplateManager::Instance();
    RegisterGuildPacketHandlers();
    PacketHandlerRegistry::AddList(GetArenaPacketHandlers());
    RegisterArenaStageCost();
    return new AnswerServer();
  }();
  return *pServer;
}

// The request bodies that reach each completion's effects.
std::string _RequestBody(ePacketMessageType eType) {
  switch (eType) {
    case ePacketMessageType::GUILD_ATTEND:
      return R"({"INT_DATA_1":{"INT":1}})";
    case ePacketMessageType::GUILD_CHEST_REFRESH:
      return R"({"INT_DATA_1":{"INT":1}})";
    case ePacketMessageType::GUILD_RAID_JOIN:
    case ePacketMessageType::GUILD_RAID_JOIN_END:
      return R"({"INT_DATA_1":{"INT":1},"DOUBLE_DATA_1":{"DOUBLE":10}})";
    case ePacketMessageType::GUILD_MAKE:
      return R"({"TO_DICTIONARY_1":{"GUILD_NAME":"Owls"}})";
    case ePacketMessageType::ARENA_END:
      return R"({"LONG_DATA_1":{"LONG":6},"INT_DATA_1":{"INT":1},"INT_DATA_2":{"INT":0}})";
    case ePacketMessageType::ARENA_REVENGE_START:
      return R"({"LONG_DATA_1":{"LONG":6},"LONG_DATA_2":{"LONG":44}})";
    default:
      // One long, one int and one string under their first keys, for the types that need nothing
      // more specific.
      return R"({"LONG_DATA_1":{"LONG":1},"INT_DATA_1":{"INT":0},"STRING_DATA_1":{"STRING":"A"}})";
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::SetLogSink([](std::string_view) {});
  // Set before the first input builds the server, so its database already starts with the scratch
  // folder in place.
  platform::Services::SetDataFolder(fuzz::ScratchFolder());
  return 0;
}

// The input is the message type as decimal text, a NUL, then the community answer's text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  AnswerServer& server = _Server();
  const std::vector<std::string_view> listPart = fuzz::SplitParts(fuzz::AsText(pData, nSize), 2);
  if (listPart.size() < 2) return 0;
  int nType = 0;
  for (char c : listPart[0]) {
    // The limit is tested before the multiplication, so nType cannot overflow: 1000009 is still
    // read, while 1000010 stops at its last digit because 100001 is already over. An empty type
    // part leaves 0.
    if (c < '0' || c > '9' || nType > 100000) return 0;
    nType = nType * 10 + (c - '0');
  }
  const auto eType = static_cast<ePacketMessageType>(nType);
  const stHandlerTableRow* pRow = FindHandlerTableRow(eType);
  if (!pRow || pRow->m_eForward == eCommunityPacketType::NONE || VirtualServerCommunity::IsForwarded(eType)) return 0;

  // Enough of every cost, however many inputs ran before.
  auto* pItems = server.m_Database->GetManager<ItemInstanceManager>();
  // The top-up comes before the snapshot, so it never counts as a change made by the answer.
  if (pItems && pItems->GetItemCount("COIN") < 10) pItems->IncreaseItem("COIN", 100);
  // A wait left from the previous input would make a request that was refused at once look as if
  // it were pending.
  server.m_Wait = {};
  server.m_listAnswer.clear();
  server.ReceivedMessage(eType, json::Parse(_RequestBody(eType)).m_Node);
  if (!server.m_Wait.m_fnComplete) return 0;  // refused at once, or no handler yet
  // An answer sent before the community has replied would be one too many, since the completion
  // sends its own.
  FUZZ_CHECK(server.m_listAnswer.empty());

  // Taken after the request was handled, so whatever the handler changed beforehand is in it and
  // only the completion's effects are compared.
  const std::string strBefore = _Snapshot(*server.m_Database);
  const json::stParseResult parsed = json::Parse(listPart[1]);
  // Ok() is tested before the node is used. Text such as [1] parses but is no object, so it too is
  // replaced by the fixed body with RESULT 25.
  const bool bReadable = parsed.Ok() && parsed.m_Node->IsObject();
  const json::NodePtr body = bReadable ? parsed.m_Node : json::Parse(R"({"PACKET_RESULT":{"RESULT":25}})").m_Node;
  const ePacketResult eResult = VirtualServerCommunity::ResultOf(body);
  // Moved out first because the completion may send another request, which would assign m_Wait
  // while its function is still running.
  stCommunityWait wait = std::move(server.m_Wait);
  wait.m_fnComplete(server.m_eSent, body, eResult);

  FUZZ_CHECK(server.m_listAnswer.size() == 1);
  FUZZ_CHECK(server.m_listAnswer[0].first == GetCommunityAnswerType(eType));
  // After a success the records may change freely; only the count and type of the answer are
  // checked then.
  if (!IsPacketSuccess(eResult)) FUZZ_CHECK(_Snapshot(*server.m_Database) == strBefore);
  return 0;
}
