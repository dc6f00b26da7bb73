// Speed of what screens ask for every frame: a text by key (a map access plus the language
// preference), a big-number text, and a chat line through the slang filter.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/SlangFilter.h"
#include "core/VornaGlobal.h"
#include "core/ui/StringTableManager.h"
#include "platform/Services.h"
#include "platform/device/Preferences.h"
#include "platform/engine/Engine.h"

namespace {

constexpr int kKeys = 5000;

StringTableManager& Table() {
  static StringTableManager* s_pTable = [] {
    engine::ResetRuntime();
    platform::Services::SetPrefs(std::make_unique<device::MemoryPreferences>());
    std::string strRows = "[";
    for (int i = 0; i < kKeys; ++i) {
      if (i > 0) strRows += ',';
      strRows.append("{\"KEY\":\"KEY_").append(std::to_string(i)).append("\",\"ENGLISH\":\"Text number ");
      strRows.append(std::to_string(i)).append("\",\"KOREA\":\"text\"}");
    }
    strRows += "]";
    auto* pTable = new StringTableManager();  // lives for the whole run
    pTable->_LoadStringTable(strRows);
    return pTable;
  }();
  return *s_pTable;
}

void BM_GetString(benchmark::State& state) {
  StringTableManager& table = Table();
  const std::string strKey = "KEY_" + std::to_string(kKeys / 2);
  for (auto _ : state) benchmark::DoNotOptimize(table.GetString(strKey));
}
BENCHMARK(BM_GetString);

void BM_ConvertVornaNumber(benchmark::State& state) {
  double dValue = 1234567.891;
  for (auto _ : state) {
    benchmark::DoNotOptimize(VornaGlobal::ConvertVornaNumber(dValue, 0));
    dValue += 1;
  }
}
BENCHMARK(BM_ConvertVornaNumber);

void BM_SlangFilter(benchmark::State& state) {
  SlangFilter filter;
  for (int i = 0; i < 2000; ++i) filter.AddSlang("word" + std::to_string(i));
  const std::string strLine = "a chat line of ordinary length with a word17 in the middle of it";
  std::string strFiltered;
  for (auto _ : state) benchmark::DoNotOptimize(filter.Filter(strLine, strFiltered));
}
BENCHMARK(BM_SlangFilter);

}  // namespace
