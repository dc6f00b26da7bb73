// JSON layer speed on a table the size of a large game data table (~1 MB: 5000 rows of 10 members).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/VornaGlobal.h"
#include "platform/json/Json.h"

namespace {

// Generates one table text in memory and times three uses of it: parsing it whole, reading its
// rows through the JSON nodes, and reading them through the VornaGlobal getters. The text is built
// on first use and shared, so the three figures refer to the same rows. Both read benchmarks parse
// the table and collect their keys before the timed loop, which leaves only lookups and
// conversions in the measurement.
constexpr int kJsonRows = 5000;

// The offset keeps all keys at six digits, "100000" for row 0 up to "104999" for row 4999, so key
// length does not vary between lookups.
std::string JsonRowKey(int nRow) { return std::to_string(100000 + nRow); }

// Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) on "literal" + std::string.
const std::string& JsonTableText() {
  static const std::string strText = [] {
    std::string str = "{";
    for (int i = 0; i < kJsonRows; ++i) {
      const std::string strRow = std::to_string(i);
      const std::string strKey = JsonRowKey(i);
      if (i > 0) str += ',';
      str.append("\"").append(strKey).append("\":{\"id\":").append(strKey);
      str.append(",\"name\":\"Row name number ").append(strRow).append("\"");
      str.append(",\"type\":").append(std::to_string(i % 7));
      str.append(",\"level\":").append(std::to_string(i % 100));
      str.append(",\"hp\":").append(std::to_string(i * 13));
      str.append(",\"attack\":").append(strRow).append(".25");
      str.append(",\"rate\":0.05");
      str.append(",\"icon\":\"ui_icon_item_").append(strRow).append("\"");
      // A number written as quoted text, "15" for row 5, so reading it as an integer starts from a
      // string, unlike id and hp.
      str.append(",\"unlock\":\"").append(std::to_string(i * 3)).append("\"");
      str.append(",\"desc\":\"A description line long enough to look like real table text ").append(strRow);
      str.append(".\"}");
    }
    str += "}";
    return str;
  }();
  return strText;
}

void BM_JsonParse(benchmark::State& state) {
  const std::string& strText = JsonTableText();
  for (auto _ : state) {
    // Declared inside the loop, so releasing the parsed result is timed along with the parse.
    json::stParseResult result = json::Parse(strText);
    if (!result.Ok()) state.SkipWithError(result.m_strError.c_str());
    benchmark::DoNotOptimize(result.m_Node);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(strText.size()));
  state.counters["bytes"] = static_cast<double>(strText.size());
}
BENCHMARK(BM_JsonParse)->Unit(benchmark::kMillisecond);

// Every row looked up by key in the 5000-member table, then a few members read with conversions.
void BM_JsonLookup(benchmark::State& state) {
  const json::NodePtr table = json::Parse(JsonTableText()).m_Node;
  std::vector<std::string> listKeys;
  for (int i = 0; i < kJsonRows; ++i) listKeys.push_back(JsonRowKey(i));
  for (auto _ : state) {
    int64_t lSum = 0;
    double dSum = 0;
    size_t nChars = 0;
    for (const std::string& strKey : listKeys) {
      const json::NodePtr row = table->Get(strKey);
      // Row 2 adds 100002 + 26 + 6 = 100034, the 6 coming from text.
      lSum += row->Get("id")->AsInt() + row->Get("hp")->AsInt() + row->Get("unlock")->AsInt();
      dSum += row->Get("attack")->AsDouble() + row->Get("rate")->AsDouble();
      nChars += row->Get("name")->AsString().size() + row->Get("desc")->AsString().size();
    }
    // Without these uses the compiler could drop the sums, and with them the reads being timed.
    benchmark::DoNotOptimize(lSum);
    benchmark::DoNotOptimize(dSum);
    benchmark::DoNotOptimize(nChars);
  }
  // An item is a whole row: one key lookup plus seven member reads.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kJsonRows);
}
BENCHMARK(BM_JsonLookup)->Unit(benchmark::kMicrosecond);

// The same pass through the game's typed getters, as the table loaders read rows.
void BM_VornaGlobalGetters(benchmark::State& state) {
  const json::NodePtr table = json::Parse(JsonTableText()).m_Node;
  std::vector<std::string> listKeys;
  for (int i = 0; i < kJsonRows; ++i) listKeys.push_back(JsonRowKey(i));
  for (auto _ : state) {
    int64_t lSum = 0;
    double dSum = 0;
    size_t nChars = 0;
    for (const std::string& strKey : listKeys) {
      const json::NodePtr row = VornaGlobal::GetObject(table, strKey);
      lSum +=
          VornaGlobal::GetLong(row, "id") + VornaGlobal::GetInteger(row, "hp") + VornaGlobal::GetInteger(row, "unlock");
      dSum += VornaGlobal::GetDouble(row, "attack") + VornaGlobal::GetFloat(row, "rate");
      nChars += VornaGlobal::GetString(row, "name").size() + VornaGlobal::GetString(row, "icon").size();
      // No row has this member, so this times the getter's path for an absent key. It is the
      // eighth read per row against seven in BM_JsonLookup, and icon is read in place of the
      // longer desc, so allow for both when comparing the two.
      lSum += VornaGlobal::GetInteger(row, "missing");
    }
    benchmark::DoNotOptimize(lSum);
    benchmark::DoNotOptimize(dSum);
    benchmark::DoNotOptimize(nChars);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kJsonRows);
}
BENCHMARK(BM_VornaGlobalGetters)->Unit(benchmark::kMicrosecond);

}  // namespace
