// Loading the game data at start-up from a file of about 20 MB of table text, made from every
// table of the content by multiplying its rows: the game's path (file parse, Base64 decode,
// inflate, table parse and every start-up manager's table loaders) against inflate plus parse of
// the same compressed tables with zlib and RapidJSON directly, holding every table as the game
// does, both in one benchmark, alternating; each half reports the process's peak resident memory.
//
// VORNA_BENCH_PROFILE=1 prints each table's size and each start-up manager's time to stderr;
// VORNA_BENCH_LOG=1 prints what the loaders log (a synthetic row they reject shows there, and
// the log_lines counter should stay at the content's own few lines).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <rapidjson/document.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "PairedRuns.h"
#include "app/game/GameInstall.h"
#include "core/GameDataManager.h"
#include "core/states/TitleState.h"
#include "platform/Services.h"
#include "platform/device/Files.h"
#include "platform/device/Preferences.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/json/Json.h"
#include "platform/text/Base64.h"

namespace {

constexpr size_t kTargetTextBytes = size_t{20} << 20;

struct stGameData {
  std::string m_strFile;                      // the packed game-data file
  std::vector<std::string> m_listCompressed;  // each table's zlib stream
  size_t m_nTextBytes = 0;                    // table text in all
  int m_nTables = 0;
};

std::string Suffix(int n) { return n == 0 ? std::string() : std::string("_").append(std::to_string(n)); }

// The copy n of a row kept in a list: its own key (the first text member named like a key) gets
// the copy's suffix, as keyed rows do, so the copies are rows of their own and not repeats. A row
// without such a key comes back as it is.
json::NodePtr CopyRow(const json::NodePtr& row, int n) {
  if (n == 0 || !row->IsObject()) return row;
  json::NodePtr result = json::Node::MakeObject();
  bool bKeyed = false;
  for (const auto& [strKey, value] : row->Members()) {
    if (!bKeyed && value->IsString() && strKey.find("KEY") != std::string::npos) {
      result->Set(std::string(strKey), json::Node::MakeString(value->AsString().append(Suffix(n))));
      bKeyed = true;
    } else {
      result->Set(std::string(strKey), value);
    }
  }
  return bKeyed ? result : row;
}

// Multiplies the rows of one sheet nCopies times: keyed rows under new keys ("<key>_<n>"), listed
// rows by CopyRow.
json::NodePtr MultiplySheet(const json::NodePtr& sheet, int nCopies) {
  if (sheet->IsArray()) {
    // Lists whose rows have no key of their own (levels, ranks, days) are settings of fixed size.
    if (sheet->Elements().empty() || CopyRow(sheet->Elements().front(), 1) == sheet->Elements().front()) return sheet;
    json::NodePtr result = json::Node::MakeArray();
    for (int n = 0; n < nCopies; ++n) {
      for (const json::NodePtr& row : sheet->Elements()) result->Add(CopyRow(row, n));
    }
    return result;
  }
  if (!sheet->IsObject()) return sheet;
  json::NodePtr result = json::Node::MakeObject();
  for (int n = 0; n < nCopies; ++n) {
    // Appended rather than "a" + b: GCC 12 at -O3 warns falsely (-Wrestrict) on the latter.
    for (const auto& [strKey, value] : sheet->Members()) result->Set(std::string(strKey).append(Suffix(n)), value);
  }
  return result;
}

// Tables whose top-level members are one entity each (a character's sheet, a package's list):
// they grow by more entities. The others keep their sheets, whose rows grow; the formula table is
// a fixed set of formulas.
json::NodePtr Scale(const std::string& strTable, const json::NodePtr& root, int nCopies) {
  static const std::vector<std::string> s_listByEntity = {
      "CHARACTER_INFO_TABLE",  "CHARACTER_SOUL_TABLE", "STAT_SHEET",           "LEVEL_BONUS_SHEET",
      "CONSTANT_UPGRADE_COST", "SET_ITEM_TEMPLATE",    "ITEM_PACKAGE_TEMPLATE"};
  // Tables and sheets of settings whose rows are told apart by a number or a type, not a key.
  static const std::vector<std::string> s_listFixed = {
      "STAT_FORMULA", "WRAITH_TOWER_TEMPLATE", "REBIRTH_FACTORY",    "ATTENDANCE_TEMPLATE",
      "WRAITH_INFO",  "GUILD_TEMPLATE",        "DAILY_DUNGEON_INFO", "UI_TOP_CONTENTS",
      "PET_TEMPLATE", "WEAPON_TABLE",          "SUPER_PUBLIC"};
  auto fnIn = [](const std::vector<std::string>& list, const std::string& str) {
    return std::find(list.begin(), list.end(), str) != list.end();
  };
  if (fnIn(s_listFixed, strTable) || !root->IsObject()) return root;
  if (fnIn(s_listByEntity, strTable)) {
    json::NodePtr result = json::Node::MakeObject();
    for (int n = 0; n < nCopies; ++n) {
      for (const auto& [strKey, value] : root->Members()) result->Set(std::string(strKey).append(Suffix(n)), value);
    }
    return result;
  }
  json::NodePtr result = json::Node::MakeObject();
  for (const auto& [strSheet, sheet] : root->Members()) {
    json::NodePtr scaled = sheet;
    if (fnIn(s_listFixed, std::string(strSheet))) {
      // kept as it is
    } else if (strTable == "CHARACTER_TEMPLATE" && sheet->IsObject()) {
      // Sheets of sheets: the characters inside each grow.
      scaled = json::Node::MakeObject();
      for (const auto& [strInner, inner] : sheet->Members())
        scaled->Set(std::string(strInner), MultiplySheet(inner, nCopies));
    } else {
      scaled = MultiplySheet(sheet, nCopies);
    }
    result->Set(std::string(strSheet), scaled);
  }
  return result;
}

const stGameData& GameData() {
  static const stGameData s_data = [] {
    std::vector<std::pair<std::string, json::NodePtr>> listTables;
    std::vector<std::filesystem::path> listFiles;
    for (const auto& entry : std::filesystem::directory_iterator(VORNA_CONTENT_TABLES_DIR)) {
      if (entry.path().extension() == ".json") listFiles.push_back(entry.path());
    }
    std::sort(listFiles.begin(), listFiles.end());
    for (const std::filesystem::path& file : listFiles) {
      const auto text = device::ReadText(file.string());
      json::NodePtr root = text ? json::Parse(*text).m_Node : nullptr;
      if (!root) continue;
      listTables.emplace_back(file.stem().string(), std::move(root));
    }
    // Settings tables keep their size, so the copies are counted from how much one more adds.
    size_t nOneCopy = 0;
    size_t nTwoCopies = 0;
    for (const auto& [strTable, root] : listTables) {
      nOneCopy += Scale(strTable, root, 1)->ToString().size();
      nTwoCopies += Scale(strTable, root, 2)->ToString().size();
    }
    const size_t nPerCopy = std::max<size_t>(nTwoCopies - nOneCopy, 1);
    const int nCopies =
        static_cast<int>((kTargetTextBytes - std::min(kTargetTextBytes, nOneCopy - nPerCopy)) / nPerCopy) + 1;
    stGameData data;
    data.m_strFile.push_back('{');
    for (const auto& [strTable, root] : listTables) {
      const std::string strText = Scale(strTable, root, nCopies)->ToString();
      data.m_nTextBytes += strText.size();
      if (std::getenv("VORNA_BENCH_PROFILE"))
        std::fprintf(stderr, "table %s %zu bytes, %d copies\n", strTable.c_str(), strText.size(), nCopies);
      ++data.m_nTables;
      const std::string strPacked = GameDataManager::PackText(strText);
      std::string strCompressed;
      text::Base64Decode(strPacked, strCompressed);
      data.m_listCompressed.push_back(std::move(strCompressed));
      if (data.m_strFile.size() > 1) data.m_strFile += ',';
      data.m_strFile.append("\"")
          .append(GameDataManager::PackText(strTable))
          .append("\":\"")
          .append(strPacked)
          .append("\"");
    }
    data.m_strFile += '}';
    return data;
  }();
  return s_data;
}

// The process's resident high-water mark, in MB; ResetPeakMemory starts it anew from what is
// resident now.
double PeakMemoryMB() {
  std::ifstream status("/proc/self/status");
  std::string strLine;
  while (std::getline(status, strLine)) {
    if (strLine.rfind("VmHWM:", 0) == 0) return std::stod(strLine.substr(6)) / 1024.0;
  }
  return 0;
}

void ResetPeakMemory() {
  ::malloc_trim(0);  // what the last benchmark freed is no longer resident
  std::ofstream("/proc/self/clear_refs") << "5";
}

void Report(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(GameData().m_nTextBytes));
  state.counters["text_MB"] = static_cast<double>(GameData().m_nTextBytes) / (1 << 20);
  state.counters["file_MB"] = static_cast<double>(GameData().m_strFile.size()) / (1 << 20);
  state.counters["tables"] = GameData().m_nTables;
  state.counters["peak_MB"] = PeakMemoryMB();
}

// A fresh runtime with the game wired as the executable wires it, on in-memory preferences.
void FreshGame() {
  engine::ResetRuntime();
  platform::Services::Reset();
  platform::Services::SetDataFolder(std::filesystem::temp_directory_path().string());
  platform::Services::SetPrefs(std::make_unique<device::MemoryPreferences>());
  InstallGame();
}

// What the title state does with the game data: every manager of the start-up, in its order.
void RunStartUpManagers() {
  const TitleState::stStartUp& startUp = TitleState::START_UP();
  static const bool s_bProfile = std::getenv("VORNA_BENCH_PROFILE") != nullptr;
  // Read once; the clock costs nothing next to a manager's tables.
  for (const TitleState::stManagerCreation& creation : startUp.m_listManagers) {
    const auto start = std::chrono::steady_clock::now();
    creation.m_fnCreate();
    if (s_bProfile) {
      std::fprintf(stderr, "%s %.2f\n", creation.m_strName.c_str(),
                   std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
  }
  if (startUp.m_fnAfterManagers) startUp.m_fnAfterManagers();
}

// The start-up's managers on an empty game-data file: what they cost besides the tables.
void BM_StartUpWithoutTables(benchmark::State& state) {
  engine::SetLogSink([](std::string_view) {});
  for (auto _ : state) {
    state.PauseTiming();
    FreshGame();
    state.ResumeTiming();
    GameDataManager::Instance()->_LoadData("{}");
    RunStartUpManagers();
  }
  engine::ResetRuntime();
  platform::Services::Reset();
  engine::SetLogSink({});
}
BENCHMARK(BM_StartUpWithoutTables)->Unit(benchmark::kMillisecond);

// The game's unpacking and JSON layer without the table loaders: where the rest of the time goes.
void BM_UnpackAndParse(benchmark::State& state) {
  const stGameData& data = GameData();
  GameDataManager* pData = GameDataManager::Instance();
  pData->_LoadData(data.m_strFile);
  std::vector<std::string> listKeys;
  for (const auto& entry : std::filesystem::directory_iterator(VORNA_CONTENT_TABLES_DIR)) {
    listKeys.push_back(entry.path().stem().string());
  }
  ResetPeakMemory();
  for (auto _ : state) {
    std::vector<json::NodePtr> listRoots;
    for (const std::string& strKey : listKeys) listRoots.push_back(json::Parse(pData->GetData(strKey)).m_Node);
    benchmark::DoNotOptimize(listRoots.data());
  }
  Report(state);
  engine::ResetRuntime();
}
BENCHMARK(BM_UnpackAndParse)->Unit(benchmark::kMillisecond)->MinTime(2.0);

std::string InflateBare(const std::string& strCompressed) {
  std::string strOut;
  z_stream stream{};
  inflateInit(&stream);
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(strCompressed.data()));
  stream.avail_in = static_cast<uInt>(strCompressed.size());
  char arrChunk[1 << 16];
  int nCode = Z_OK;
  while (nCode == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(arrChunk);
    stream.avail_out = sizeof(arrChunk);
    nCode = inflate(&stream, Z_NO_FLUSH);
    strOut.append(arrChunk, sizeof(arrChunk) - stream.avail_out);
  }
  inflateEnd(&stream);
  return strOut;
}

// The baseline: every table inflated and parsed, all of them held at once as the game holds its
// templates.
void BareInflateAndParse(std::vector<std::unique_ptr<rapidjson::Document>>& listDocuments) {
  for (const std::string& strCompressed : GameData().m_listCompressed) {
    const std::string strText = InflateBare(strCompressed);
    // The flags the game's reader needs: exact doubles, UTF-8 checked, no recursion on hostile nesting.
    constexpr unsigned kFlags =
        rapidjson::kParseFullPrecisionFlag | rapidjson::kParseValidateEncodingFlag | rapidjson::kParseIterativeFlag;
    auto pDocument = std::make_unique<rapidjson::Document>();
    pDocument->Parse<kFlags>(strText.data(), strText.size());
    benchmark::DoNotOptimize(pDocument->HasParseError());
    listDocuments.push_back(std::move(pDocument));
  }
}

// The game's load (file parse, Base64 decode, inflate, table parse and every start-up manager's
// table loaders, on fresh managers) paired with the baseline in each iteration, in alternating
// order. Each half starts from what the runtime holds without tables and reports its own peak
// resident memory. Goals: ratio_median of time at most 1.3, peak_ratio at most 1.2.
void BM_GameDataLoad(benchmark::State& state) {
  const stGameData& data = GameData();
  int64_t nLogLines = 0;
  const bool bPrintLog = std::getenv("VORNA_BENCH_LOG") != nullptr;
  engine::SetLogSink([&nLogLines, bPrintLog](std::string_view strLine) {
    if (bPrintLog && nLogLines < 20000)
      std::fprintf(stderr, "%.*s\n", static_cast<int>(strLine.size()), strLine.data());
    ++nLogLines;
  });
  PairedRuns pairs;
  std::vector<double> listGamePeak;
  std::vector<double> listBarePeak;
  auto game = [&] {
    // Fresh managers, so each pass reads every table anew; dropping the last pass's is not loading.
    FreshGame();
    ResetPeakMemory();
    const auto start = std::chrono::steady_clock::now();
    GameDataManager::Instance()->_LoadData(data.m_strFile);
    RunStartUpManagers();
    const double dSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    listGamePeak.push_back(PeakMemoryMB());
    return dSeconds;
  };
  auto floor = [&] {
    engine::ResetRuntime();  // the game's tables go first
    ResetPeakMemory();
    std::vector<std::unique_ptr<rapidjson::Document>> listDocuments;
    const auto start = std::chrono::steady_clock::now();
    BareInflateAndParse(listDocuments);
    const double dSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    listBarePeak.push_back(PeakMemoryMB());
    return dSeconds;
  };
  for (auto _ : state) {
    double dGame = 0;
    double dFloor = 0;
    if (pairs.MeasuredFirst()) {
      dGame = game();
      dFloor = floor();
    } else {
      dFloor = floor();
      dGame = game();
    }
    pairs.Add(state, dGame, dFloor);
  }
  pairs.Report(state, 1e3, "ms");
  Report(state);
  auto median = [](std::vector<double> list) {
    std::nth_element(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(list.size() / 2), list.end());
    return list[list.size() / 2];
  };
  state.counters["peak_MB"] = median(listGamePeak);
  state.counters["floor_peak_MB"] = median(listBarePeak);
  state.counters["peak_ratio"] = median(listGamePeak) / median(listBarePeak);
  state.counters["log_lines"] = static_cast<double>(nLogLines) / static_cast<double>(state.iterations());
  engine::ResetRuntime();
  platform::Services::Reset();
  engine::SetLogSink({});
}
BENCHMARK(BM_GameDataLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(6.0);

}  // namespace
