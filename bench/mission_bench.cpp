// The cost of one item change to the mission counters: ApplyItemGet walks every record of the six
// mission sets (300 each), resolves its step and condition, and counts the tenth whose step wants
// that item. Every item gained or spent runs it, several times per request.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/GameDataManager.h"
#include "core/VornaString.h"
#include "missions/MissionInstanceManager.h"
#include "missions/MissionsGrantLinks.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/json/Json.h"
#include "server/BaseDataBase.h"
#include "server/PacketHandler.h"

namespace {

constexpr int kPerSet = 300;
// One mission in ten wants the counted item; the others want other items or other kinds.
constexpr int kMatchEvery = 10;
constexpr int kOtherConditions = 9;

void LoadTables() {
  json::NodePtr conditions = json::Node::MakeObject();
  json::NodePtr templates = json::Node::MakeObject();
  const auto add = [&](const std::string& strKey, const std::string& strCondition) {
    conditions->Set(strKey, json::Parse(strCondition).m_Node);
    templates->Set("M_" + strKey, json::Parse(R"([{"CONDITION_KEY": ")" + strKey + R"("}])").m_Node);
  };
  add("GOLD", R"({"TYPE": 1, "ITEM_TKEY": "GOLD", "COUNT": 1000000})");
  for (int n = 0; n < kOtherConditions; ++n) {
    // Items of the same kind, and kills, which the item change never counts.
    add("OTHER_" + std::to_string(n),
        n % 2 == 0 ? R"({"TYPE": 1, "ITEM_TKEY": "ITEM_)" + std::to_string(n) + R"(", "COUNT": 1000000})"
                   : R"({"TYPE": 202, "COUNT": 1000000})");
  }
  json::NodePtr conditionTable = json::Node::MakeObject();
  conditionTable->Set("A", conditions);
  const auto pack = [](const char* szKey, const json::NodePtr& table) {
    return "\"" + GameDataManager::PackText(szKey) + "\":\"" + GameDataManager::PackText(table->ToString()) + "\"";
  };
  GameDataManager::Instance()->_LoadData("{" + pack(VornaString::MISSION_CONDITION, conditionTable) + "," +
                                         pack(VornaString::MISSION_TEMPLATE, templates) + "}");
}

void BM_ApplyItemGetSixSets(benchmark::State& state) {
  engine::ResetRuntime();
  engine::SetLogSink([](std::string_view) {});
  LoadTables();
  BaseDataBase store("bench-user");
  auto* pMissions = store.AddManager<MissionInstanceManager>(eInstanceManagerUseTarget::SERVER);
  for (const eMissionInfoType eSet :
       {eMissionInfoType::DAILY, eMissionInfoType::WEEKLY, eMissionInfoType::ACHIEVEMENT, eMissionInfoType::PORTRAIT,
        eMissionInfoType::EVENT_MISSION, eMissionInfoType::GUIDE}) {
    for (int n = 0; n < kPerSet; ++n) {
      const std::string strKey = n % kMatchEvery == 0 ? "M_GOLD" : "M_OTHER_" + std::to_string(n % kMatchEvery - 1);
      std::unique_ptr<MissionInstanceData> pMission = MissionInstanceManager::CreateInstanceData(strKey);
      pMission->MISSION_TYPE(eSet);
      pMissions->AddMission(std::move(pMission));
    }
  }
  MissionProgressCounter counter;
  for (auto _ : state) {
    // A request's own change set, as each handler has.
    PacketChangeSet changes(store);
    counter.ApplyItemGet(changes, "GOLD", 1);
    benchmark::ClobberMemory();
  }
  state.counters["missions"] = static_cast<double>(pMissions->GetInstanceDataList().size());
}
BENCHMARK(BM_ApplyItemGetSixSets);

}  // namespace
