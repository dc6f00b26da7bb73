// One request through the local game server: body reading, the handler's checks and changes, and
// the answer. "Echo" is the cheapest served request; "TenRecords" changes ten item stacks and
// answers them all. "RoundTripEcho" makes the echo request as a screen does, through the client
// request layer, and ends in its completion: beside "Echo" it shows the layer's own cost. Each
// reports the median and the 99th percentile of single requests.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "core/GameDataManager.h"
#include "core/VornaString.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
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

}  // namespace
