// Loading a game-data file of about 20 MB of table text, made from the content by multiplying
// its rows: the game's path (file parse, Base64 decode, inflate, table parse and the table
// managers' loaders) against inflate plus parse of the same compressed bytes with zlib and
// RapidJSON directly.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <zlib.h>

#include <string>
#include <utility>
#include <vector>

#include "battle/CharacterManager.h"
#include "core/GameDataManager.h"
#include "data/LevelBonusTable.h"
#include "data/StatSheetTable.h"
#include "platform/device/Files.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/json/Json.h"
#include "platform/text/Base64.h"

namespace {

constexpr size_t kTargetTextBytes = size_t{20} << 20;

// The tables whose loaders run here; the content holds others, read by other managers.
const std::vector<std::string>& TableKeys() {
  static const std::vector<std::string> s_listKeys = {"CHARACTER_TEMPLATE",   "CHARACTER_INFO_TABLE",
                                                      "CHARACTER_SOUL_TABLE", "STAT_SHEET",
                                                      "STAT_FORMULA",         "LEVEL_BONUS_SHEET"};
  return s_listKeys;
}

struct stGameData {
  std::string m_strFile;                      // the packed game-data file
  std::vector<std::string> m_listCompressed;  // each table's zlib stream
  size_t m_nTextBytes = 0;                    // table text in all
};

// Copies every row of a keyed object nCopies times under new keys ("<key>_<n>").
json::NodePtr Multiply(const json::NodePtr& object, int nCopies) {
  json::NodePtr result = json::Node::MakeObject();
  for (int n = 0; n < nCopies; ++n) {
    const std::string strSuffix = n == 0 ? std::string() : std::string("_").append(std::to_string(n));
    // Appended rather than "a" + b: GCC 12 at -O3 warns falsely (-Wrestrict) on the latter.
    for (const auto& [strKey, value] : object->Members()) result->Set(std::string(strKey).append(strSuffix), value);
  }
  return result;
}

// Sheet tables keep their sheets and multiply the rows inside; the others multiply their rows.
json::NodePtr Scale(const std::string& strTable, const json::NodePtr& root, int nCopies) {
  if (strTable == "STAT_FORMULA") return root;
  if (strTable != "CHARACTER_TEMPLATE") return Multiply(root, nCopies);
  json::NodePtr result = json::Node::MakeObject();
  for (const auto& [strSheet, sheet] : root->Members()) result->Set(strSheet, Multiply(sheet, nCopies));
  return result;
}

const stGameData& GameData() {
  static const stGameData s_data = [] {
    std::vector<std::pair<std::string, json::NodePtr>> listTables;
    size_t nBaseBytes = 0;
    for (const std::string& strTable : TableKeys()) {
      const auto text = device::ReadText(std::string(VORNA_CONTENT_TABLES_DIR) + "/" + strTable + ".json");
      json::NodePtr root = text ? json::Parse(*text).m_Node : nullptr;
      if (!root) continue;
      nBaseBytes += root->ToString().size();
      listTables.emplace_back(strTable, std::move(root));
    }
    const int nCopies = static_cast<int>(kTargetTextBytes / std::max<size_t>(nBaseBytes, 1)) + 1;
    stGameData data;
    data.m_strFile.push_back('{');
    for (const auto& [strTable, root] : listTables) {
      const std::string strText = Scale(strTable, root, nCopies)->ToString();
      data.m_nTextBytes += strText.size();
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

void Report(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(GameData().m_nTextBytes));
  state.counters["text_MB"] = static_cast<double>(GameData().m_nTextBytes) / (1 << 20);
  state.counters["file_MB"] = static_cast<double>(GameData().m_strFile.size()) / (1 << 20);
}

void BM_GameDataLoad(benchmark::State& state) {
  const stGameData& data = GameData();
  engine::SetLogSink([](std::string_view) {});
  for (auto _ : state) {
    // Fresh managers, so each pass reads every table anew; dropping the last pass's is not loading.
    state.PauseTiming();
    engine::ResetRuntime();
    state.ResumeTiming();
    GameDataManager::Instance()->_LoadData(data.m_strFile);
    StatSheetTable::Instance();
    LevelBonusTable::Instance();
    const CharacterManager* pCharacters = CharacterManager::Instance();
    benchmark::DoNotOptimize(pCharacters->GetTemplate("CHAR_RACHEL"));
  }
  engine::ResetRuntime();
  engine::SetLogSink({});
  Report(state);
}
BENCHMARK(BM_GameDataLoad)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The game's unpacking and JSON layer without the table loaders: where the rest of the time goes.
void BM_UnpackAndParse(benchmark::State& state) {
  const stGameData& data = GameData();
  GameDataManager* pData = GameDataManager::Instance();
  pData->_LoadData(data.m_strFile);
  for (auto _ : state) {
    for (const std::string& strKey : TableKeys()) {
      const json::stParseResult parsed = json::Parse(pData->GetData(strKey));
      benchmark::DoNotOptimize(parsed.m_Node);
    }
  }
  engine::ResetRuntime();
  Report(state);
}
BENCHMARK(BM_UnpackAndParse)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Unpack(benchmark::State& state) {
  const stGameData& data = GameData();
  GameDataManager* pData = GameDataManager::Instance();
  pData->_LoadData(data.m_strFile);
  for (auto _ : state) {
    for (const std::string& strKey : TableKeys()) benchmark::DoNotOptimize(pData->GetData(strKey));
  }
  engine::ResetRuntime();
  Report(state);
}
BENCHMARK(BM_Unpack)->Unit(benchmark::kMillisecond)->MinTime(2.0);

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

void BM_BareInflateAndParse(benchmark::State& state) {
  const stGameData& data = GameData();
  for (auto _ : state) {
    for (const std::string& strCompressed : data.m_listCompressed) {
      const std::string strText = InflateBare(strCompressed);
      // The flags the game's reader needs: exact doubles, UTF-8 checked, no recursion on hostile nesting.
      constexpr unsigned kFlags =
          rapidjson::kParseFullPrecisionFlag | rapidjson::kParseValidateEncodingFlag | rapidjson::kParseIterativeFlag;
      rapidjson::Document document;
      document.Parse<kFlags>(strText.data(), strText.size());
      benchmark::DoNotOptimize(document.HasParseError());
    }
  }
  Report(state);
}
BENCHMARK(BM_BareInflateAndParse)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
