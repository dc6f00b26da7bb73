// The offline computation for an hour, a week and a year away. The stage gain is a division, so
// the three should take the same time; the reward formulas are replaced by constant ones so the
// figure is the computation's own, not the reward tables'.
#include <benchmark/benchmark.h>

#include <memory>

#include "data/BaseFormula.h"
#include "data/FormulaManager.h"
#include "data/UserData.h"
#include "platform/engine/Engine.h"
#include "stage/OffLineManager.h"
#include "stage/StageInstanceManager.h"
#include "stage/StageRegistration.h"

namespace {

class FlatFormula final : public BaseFormula {
 public:
  bool GetCalc(const stFormulaCalcData&, eFormulaCalcType eCalcType, stFormulaReturnValue& outResult) override {
    outResult.VALUE = eCalcType == eFormulaCalcType::REWARD_CALC_OFFLINE_STAGE ? 5000 : 10;
    return true;
  }
};

void BM_GetOffLineStage(benchmark::State& state) {
  engine::ResetRuntime();
  RegisterStageInstanceTypes();
  FormulaManager::SetFormulaFactory(eFormulaType::REWARD_FORMULA, [] { return std::make_unique<FlatFormula>(); });
  FormulaManager::SetFormulaFactory(eFormulaType::TOMB_FORMULA, [] { return std::make_unique<FlatFormula>(); });
  OffLineManager offline;
  offline._LoadOffLinePublic(R"({"S": [{"TYPE": "TIME_PER_STAGE", "DATA_TYPE": "INT", "VALUE": 30}]})");
  UserData user;
  user.MakeManager(eInstanceManagerUseTarget::SERVER);
  user.GetManager<StageInstanceManager>()->ReadData(R"({"ID": 1, "EPISODE": 1, "ACT": 1, "STAGE": 100})");
  const double dSeconds = static_cast<double>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(offline.GetOffLineStage(&user, dSeconds));
  FormulaManager::SetFormulaFactory(eFormulaType::REWARD_FORMULA, nullptr);
  FormulaManager::SetFormulaFactory(eFormulaType::TOMB_FORMULA, nullptr);
  engine::ResetRuntime();
}
BENCHMARK(BM_GetOffLineStage)->Arg(3600)->Arg(7 * 86400)->Arg(365 * 86400);

}  // namespace
