// The battle's per-frame queries on a full field: 40 registered characters, 20 on each side with
// scene objects spread along x, as the AIs' enemy search sees them from idle, run and skill
// routines; and the player's team table read right after a mark (a member changed) against a
// read with nothing marked.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "battle/CharacterManager.h"
#include "battle/GameCharacter.h"
#include "battle/Observer_Component.h"
#include "core/GameDataManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

constexpr int kCharacters = 40;

// Builds one JSON object whose keys and values both go through PackText, then hands it to
// _LoadData. MakeField calls this before adding characters, since they are added by the template
// names defined here.
void LoadTables() {
  // CHAR_HERO points to S_HERO and MON_A to S_MON through SHEET, so a renamed sheet or template
  // must be changed at each place that uses it.
  const std::vector<std::pair<std::string, std::string>> listTables = {
      {"STAT_SHEET",
       R"({"S_HERO":[{"STAT_NAME":"HP","STAT":1000},{"STAT_NAME":"TEAM_ATTACK_PER","STAT":10}],
           "S_MON":[{"STAT_NAME":"HP","STAT":500},{"STAT_NAME":"TEAM_HP_PER","STAT":3}]})"},
      {"CHARACTER_TEMPLATE",
       R"({"HERO":{"CHAR_HERO":{"SHEET":"S_HERO","CHARACTER_TYPE":2}},
           "MONSTER":{"MON_A":{"SHEET":"S_MON","CHARACTER_TYPE":100}}})"}};
  std::string strFile = "{";
  for (const auto& [strKey, strText] : listTables) {
    // The text is just "{" on the first pass (size 1), so no comma precedes the first entry.
    if (strFile.size() > 1) strFile += ',';
    strFile.append("\"").append(GameDataManager::PackText(strKey)).append("\":\"");
    strFile.append(GameDataManager::PackText(strText)).append("\"");
  }
  strFile += '}';
  GameDataManager::Instance()->_LoadData(strFile);
}

// Returns the first hero, the searcher.
GameCharacter* MakeField() {
  // The library may call a benchmark function several times while settling its iteration count, so
  // each call starts from an empty runtime.
  engine::ResetRuntime();
  engine::SetLogSink([](std::string_view) {});
  LoadTables();
  CharacterManager* pManager = CharacterManager::Instance();
  GameCharacter* pSelf = nullptr;
  for (int n = 0; n < kCharacters; ++n) {
    // Even n are heroes and odd n monsters, which interleaves the sides along the row.
    const bool bHero = n % 2 == 0;
    GameCharacter* pCharacter = pManager->AddCharacter(nullptr, bHero ? "CHAR_HERO" : "MON_A",
                                                       bHero ? eTeamType::TEAM_1 : eTeamType::TEAM_2, 1);
    engine::GameObject* pObject = engine::GameObject::Create("c" + std::to_string(n));
    // Places run from x = -10 for n = 0 to 39 * 0.7 - 10 = 17.3 for n = 39, so the searcher stands
    // at the left end.
    pObject->GetTransform()->SetPosition({static_cast<float>(n) * 0.7f - 10.f, 0, 0});
    pObject->AddComponent<engine::CharacterController>()->m_fRadius = 0.5f;
    pObject->AddComponent<Observer_Component>()->SetCharacter(pCharacter);
    if (!pSelf) pSelf = pCharacter;
  }
  return pSelf;
}

// Resets the runtime while the log is still muted, then restores the sink. Pointers from MakeField
// must not be used afterwards.
void Done() {
  engine::ResetRuntime();
  engine::SetLogSink({});
}

void BM_GetSearchEnemy40(benchmark::State& state) {
  GameCharacter* pSelf = MakeField();
  CharacterManager* pManager = CharacterManager::Instance();
  for (auto _ : state) benchmark::DoNotOptimize(pManager->GetSearchEnemy(pSelf, 8.f));
  state.counters["characters"] = kCharacters;
  Done();
}
BENCHMARK(BM_GetSearchEnemy40)->Unit(benchmark::kNanosecond);

// The mark is set inside the timed loop, so the figure covers RefreshTeamStat plus the read.
void BM_TeamTableReadAfterMark(benchmark::State& state) {
  MakeField();
  CharacterManager* pManager = CharacterManager::Instance();
  for (auto _ : state) {
    pManager->RefreshTeamStat(eTeamType::TEAM_1);
    benchmark::DoNotOptimize(pManager->GetTeamStat(eTeamType::TEAM_1));
  }
  Done();
}
BENCHMARK(BM_TeamTableReadAfterMark)->Unit(benchmark::kNanosecond);

void BM_TeamTableReadUnmarked(benchmark::State& state) {
  MakeField();
  CharacterManager* pManager = CharacterManager::Instance();
  // An untimed first read takes any rebuild still due after MakeField out of the measurement.
  benchmark::DoNotOptimize(pManager->GetTeamStat(eTeamType::TEAM_1));
  for (auto _ : state) benchmark::DoNotOptimize(pManager->GetTeamStat(eTeamType::TEAM_1));
  Done();
}
BENCHMARK(BM_TeamTableReadUnmarked)->Unit(benchmark::kNanosecond);

}  // namespace
