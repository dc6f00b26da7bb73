// One request through the local game server: body reading, the handler's checks and changes, and
// the answer. "Echo" is the cheapest served request; "TenRecords" changes ten item stacks and
// answers them all. "RoundTripEcho" makes the echo request as a screen does, through the client
// request layer, and ends in its completion: beside "Echo" it shows the layer's own cost.
// "StageEnd" clears the first campaign stage again and again, on the game's own tables and
// handlers, for a logged-in player holding the given number of item records (a played game adds
// a stack per clear, so a long session holds thousands). "ChestOpen" and "RouletteAtOnce" draw once
// or 10,000 times in one request. Each reports the median and the 99th percentile of single
// requests.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/game/GameInstall.h"
#include "core/GameDataManager.h"
#include "core/VornaString.h"
#include "data/BaseInstanceData.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "platform/device/Files.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/json/Json.h"
#include "server/ClientBodyMaker.h"
#include "server/ClientNetworkManager.h"
#include "server/VirtualServerHandlerTable.h"
#include "server/VirtualServerManager.h"

namespace {

constexpr int kRecords = 10;

std::string ItemKey(int n) { return "ITEM_" + std::to_string(n); }

// Adds one of each of the ten items: ten records flagged and answered.
struct stTenRecords {
  struct stPlan {};
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    (void)plan;
    return request.m_User.GetManager<ItemInstanceManager>() ? ePacketResult::SUCCESS : ePacketResult::UNKNOWN_MANAGER;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    (void)request;
    (void)plan;
    auto* pItems = changes.Edit<ItemInstanceManager>(ePacketBodyType::ITEM_UPDATE);
    for (int n = 0; n < kRecords; ++n) pItems->IncreaseItem(ItemKey(n), 1);
  }
};

class BenchServer final : public VirtualServerManager {
 public:
  BenchServer() {
    m_Database = std::make_unique<BaseDataBase>("bench-user");
    m_Database->InitData();
    _RegisterHandlers(true);
    Register(ePacketMessageType::NONE,
             [this](ePacketMessageType, const json::NodePtr& body) { m_nAnswerSize += body->Size(); });
  }
  size_t m_nAnswerSize = 0;
};

void SetUpWorld() {
  engine::ResetRuntime();
  engine::SetLogSink([](std::string_view) {});
  json::NodePtr items = json::Node::MakeObject();
  for (int n = 0; n < kRecords; ++n) {
    json::NodePtr item = json::Node::MakeObject();
    item->Set("TYPE", json::Node::MakeInt(1001 + n));
    items->Set(ItemKey(n), item);
  }
  json::NodePtr table = json::Node::MakeObject();
  table->Set("S", items);
  GameDataManager::Instance()->_LoadData("{\"" + GameDataManager::PackText(VornaString::ITEM_TEMPLATE) + "\":\"" +
                                         GameDataManager::PackText(table->ToString()) + "\"}");
  ItemTemplateManager::Instance();
  PacketHandlerRegistry::AddList({{ePacketMessageType::NICK_NAME_CHANGE, MakePacketHandler<stTenRecords>()}});
}

void ReportPercentiles(benchmark::State& state, std::vector<double>& listNanos) {
  if (listNanos.empty()) return;
  std::sort(listNanos.begin(), listNanos.end());
  state.counters["median_ns"] = listNanos[listNanos.size() / 2];
  state.counters["p99_ns"] = listNanos[std::min(listNanos.size() - 1, listNanos.size() * 99 / 100)];
}

void RunRequests(benchmark::State& state, ePacketMessageType eType, const json::NodePtr& body) {
  SetUpWorld();
  BenchServer server;
  std::vector<double> listNanos;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    server.ReceivedMessage(eType, body);
    const auto end = std::chrono::steady_clock::now();
    listNanos.push_back(std::chrono::duration<double, std::nano>(end - start).count());
    // Merged stacks leave deletions for the store; the game's save every few seconds takes them.
    for (BaseInstanceManager* pManager : server.m_Database->GetManagerData()) pManager->CompleteDBDelivery();
  }
  benchmark::DoNotOptimize(server.m_nAnswerSize);
  ReportPercentiles(state, listNanos);
}

void BM_DispatchEcho(benchmark::State& state) {
  RunRequests(state, ePacketMessageType::ECHO, json::Parse(R"({"STRING_DATA_1": {"STRING": "x"}})").m_Node);
}
BENCHMARK(BM_DispatchEcho);

// The body written as a Send… writes it, the completion stored, the server's dispatch, the answer
// read, the completion and one screen's listener called.
void BM_RoundTripEcho(benchmark::State& state) {
  SetUpWorld();
  ClientNetworkManager* pNet = ClientNetworkManager::Instance();
  pNet->m_VirtualServerManager = std::make_unique<BenchServer>();
  pNet->NETWORK_MODE(eNetworkMode::VIRTUAL);
  int64_t nCompleted = 0;
  int64_t nHeard = 0;
  pNet->PACKET_COMPLETE_CB.Add([&nHeard](ePacketMessageType, ePacketResult, const json::NodePtr&) { ++nHeard; });
  const OnPacketComplete complete = [&nCompleted](ePacketMessageType, ePacketResult eResult, const json::NodePtr&) {
    nCompleted += IsPacketSuccess(eResult);
  };
  std::vector<double> listNanos;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    json::NodePtr body = json::Node::MakeObject();
    ClientBodyMaker::SetStringData_1(body, "x");
    pNet->_SendPacket(ePacketMessageType::ECHO, body, complete);
    const auto end = std::chrono::steady_clock::now();
    listNanos.push_back(std::chrono::duration<double, std::nano>(end - start).count());
  }
  if (nCompleted != static_cast<int64_t>(listNanos.size()) || nHeard != nCompleted) {
    state.SkipWithError("an echo did not come back to its completion");
  }
  ReportPercentiles(state, listNanos);
}
BENCHMARK(BM_RoundTripEcho);

void BM_DispatchTenRecords(benchmark::State& state) {
  RunRequests(state, ePacketMessageType::NICK_NAME_CHANGE, json::Parse("{}").m_Node);
}
BENCHMARK(BM_DispatchTenRecords);

json::NodePtr StageBody() {
  return json::Parse(R"({"INT_DATA_1": {"INT": 1}, "INT_DATA_2": {"INT": 1}, "INT_DATA_3": {"INT": 0}})").m_Node;
}

// Full stacks of a stackable material, so that none merges, until the player holds that many
// item records; none is owed to the client or the store any more, as after the answers and saves
// of a long session.
bool FillItemRecords(ItemInstanceManager& items, size_t nRecords) {
  const BaseItemTemplate* pStacked = ItemTemplateManager::Instance()->GetItemTemplate("MATERIAL_FEED");
  if (!pStacked || pStacked->STACK_SIZE() < 1) return false;
  while (items.DIC_ITEM_INSTANCE_DATA().Size() < nRecords) {
    std::unique_ptr<ItemInstanceData> pItem = ItemInstanceManager::CreateInstanceData(pStacked);
    pItem->COUNT(pStacked->STACK_SIZE());
    if (!items.AddItem(std::move(pItem), false, false)) return false;
  }
  for (BaseInstanceData* pData : items.GetInstanceDataList()) {
    pData->MODIFIER(false);
    pData->FRESH_DATA(false);
  }
  return true;
}

// The game's own tables and handlers; false (the run skipped) without the packed game data.
bool InstallPackedGame(benchmark::State& state) {
  engine::ResetRuntime();
  engine::SetLogSink([](std::string_view) {});
  const auto text = device::ReadText(std::string(VORNA_PACKED_CONTENT_DIR) + "/GAME_DATA.json");
  if (!text || !GameDataManager::Instance()->_LoadData(*text)) {
    state.SkipWithError("the packed game data is missing or unreadable");
    return false;
  }
  InstallGame();
  return true;
}

// A logged-in player's item records; null (the run skipped) when the login did not complete.
ItemInstanceManager* LogIn(benchmark::State& state, BenchServer& server) {
  server.ReceivedMessage(ePacketMessageType::LOGIN, json::Parse(R"({"STRING_DATA_1": {"STRING": "42"}})").m_Node);
  // The login's load runs as a routine of the engine's frame.
  engine::World().Tick(1.0 / 30);
  auto* pItems = server.m_Database->GetManager<ItemInstanceManager>();
  if (!server.LOAD_COMPLETE() || !pItems) {
    state.SkipWithError("the login did not complete");
    return nullptr;
  }
  return pItems;
}

void BM_DispatchStageEnd(benchmark::State& state) {
  if (!InstallPackedGame(state)) return;
  BenchServer server;
  ItemInstanceManager* pItems = LogIn(state, server);
  if (!pItems) return;
  server.ReceivedMessage(ePacketMessageType::STAGE_START, StageBody());
  const size_t nRecords = static_cast<size_t>(state.range(0));
  if (!FillItemRecords(*pItems, nRecords)) {
    state.SkipWithError("no stackable item to fill the records with");
    return;
  }
  const json::NodePtr body = StageBody();
  std::vector<double> listNanos;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    server.ReceivedMessage(ePacketMessageType::STAGE_END, body);
    const auto end = std::chrono::steady_clock::now();
    listNanos.push_back(std::chrono::duration<double, std::nano>(end - start).count());
    for (BaseInstanceManager* pManager : server.m_Database->GetManagerData()) pManager->CompleteDBDelivery();
    // A full stack makes each clear's grant a stack of its own: the newest go, to hold the count.
    while (pItems->DIC_ITEM_INSTANCE_DATA().Size() > nRecords) {
      pItems->RemoveItem(std::prev(pItems->DIC_ITEM_INSTANCE_DATA().end())->first);
    }
  }
  benchmark::DoNotOptimize(server.m_nAnswerSize);
  state.counters["records"] = static_cast<double>(pItems->DIC_ITEM_INSTANCE_DATA().Size());
  ReportPercentiles(state, listNanos);
  engine::ResetRuntime();
}
BENCHMARK(BM_DispatchStageEnd)->Arg(10)->Arg(4000);

// One request that draws n times: CHEST_OPEN of n held bone chests, or ROULETTE_ATONCE_START of n
// spins of the wheel in force with n tickets held, on the game's own tables. "per_draw_ns" is the
// median over n, to set the one request of 10,000 beside 10,000 requests of one.
void RunDraws(benchmark::State& state, ePacketMessageType eType, const char* szItem, const json::NodePtr& body) {
  if (!InstallPackedGame(state)) return;
  BenchServer server;
  ItemInstanceManager* pItems = LogIn(state, server);
  if (!pItems) return;
  const auto dDraws = static_cast<double>(state.range(0));
  std::vector<double> listNanos;
  for (auto _ : state) {
    pItems->IncreaseItem(szItem, dDraws);
    const auto start = std::chrono::steady_clock::now();
    server.ReceivedMessage(eType, body);
    const auto end = std::chrono::steady_clock::now();
    listNanos.push_back(std::chrono::duration<double, std::nano>(end - start).count());
    for (BaseInstanceManager* pManager : server.m_Database->GetManagerData()) pManager->CompleteDBDelivery();
  }
  if (pItems->GetItemCount(szItem) != 0) state.SkipWithError("a request was refused");
  benchmark::DoNotOptimize(server.m_nAnswerSize);
  ReportPercentiles(state, listNanos);
  state.counters["per_draw_ns"] = state.counters["median_ns"] / dDraws;
  engine::ResetRuntime();
}

void BM_DispatchChestOpen(benchmark::State& state) {
  RunDraws(state, ePacketMessageType::CHEST_OPEN, "CHEST_BONE",
           json::Parse(R"({"STRING_DATA_1": {"STRING": "CHEST_BONE"}})").m_Node);
}
BENCHMARK(BM_DispatchChestOpen)->Arg(1)->Arg(10000);

void BM_DispatchRouletteAtOnce(benchmark::State& state) {
  RunDraws(state, ePacketMessageType::ROULETTE_ATONCE_START, "TICKET_ROULETTE",
           json::Parse(R"({"DOUBLE_DATA_1": {"DOUBLE": )" + std::to_string(state.range(0)) + "}}").m_Node);
}
BENCHMARK(BM_DispatchRouletteAtOnce)->Arg(1)->Arg(10000);

}  // namespace
