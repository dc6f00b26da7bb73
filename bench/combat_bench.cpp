// Combat power of the player's six heroes, each with a sheet holding every own stat with its
// growth coefficients, at level 120 / enhance 15 / rank 5, twelve item tables and four skill
// tables of about forty stats each. "From scratch" marks every total and the team table before
// each pass, as an equipment change does; "cached" is the screen refresh with nothing changed.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/CharacterManager.h"
#include "battle/GameCharacter.h"
#include "core/GameDataManager.h"
#include "data/StatType.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/json/Json.h"

namespace {

// Both table builders and MakeTeam loop to this same count, so each CHAR_HERO_n that is added has
// a template row and a sheet.
constexpr int kHeroes = 6;
// Counts the weapon too: one EQUIP_WEAPON plus HAVE_ITEM_1 to HAVE_ITEM_11 makes twelve.
constexpr int kItemTables = 12;
constexpr int kSkillTables = 4;

std::string StatSheetTable() {
  json::NodePtr root = json::Node::MakeObject();
  for (int nHero = 0; nHero < kHeroes; ++nHero) {
    json::NodePtr rows = json::Node::MakeArray();
    // One row per stat below TEAM_STAT_FIRST, so the sheets carry no team stats.
    for (int32_t n = 0; n < TEAM_STAT_FIRST; ++n) {
      json::NodePtr row = json::Node::MakeObject();
      row->Set("STAT_NAME", json::Node::MakeString(std::string(GetStatTypeName(static_cast<eStatType>(n)))));
      // Cycles through 0, 1 and 2, so neighbouring stats get different types.
      row->Set("TYPE", json::Node::MakeInt(n % 3));
      // Varies by stat and by hero: stat 4 of hero 2 gets 10.5 + 4 + 2 = 16.5, and its A_STAT_PER
      // below is 0.1 + 0.04 = 0.14.
      row->Set("STAT", json::Node::MakeDouble(10.5 + n + nHero));
      row->Set("A_STAT_PER", json::Node::MakeDouble(0.1 + 0.01 * n));
      row->Set("L_STAT_PER", json::Node::MakeDouble(0.05));
      row->Set("E_STAT_PER", json::Node::MakeDouble(0.3));
      row->Set("R_STAT_PER", json::Node::MakeDouble(1.5));
      row->Set("S_STAT_PER", json::Node::MakeDouble(2));
      rows->Add(std::move(row));
    }
    // This key has to match the SHEET value written by CharacterTemplateTable, which is how a hero
    // names its sheet.
    root->Set("SHEET_HERO_" + std::to_string(nHero), std::move(rows));
  }
  return root->ToString();
}

std::string CharacterTemplateTable() {
  json::NodePtr heroes = json::Node::MakeObject();
  for (int nHero = 0; nHero < kHeroes; ++nHero) {
    json::NodePtr hero = json::Node::MakeObject();
    hero->Set("SHEET", json::Node::MakeString("SHEET_HERO_" + std::to_string(nHero)));
    hero->Set("CHARACTER_TYPE", json::Node::MakeInt(2 + nHero));
    heroes->Set("CHAR_HERO_" + std::to_string(nHero), std::move(hero));
  }
  json::NodePtr root = json::Node::MakeObject();
  root->Set("HERO", std::move(heroes));
  return root->ToString();
}

// Joins the two tables into one JSON object by hand. Keys and values both go through PackText and
// are then quoted without escaping, so the packed text must not contain a quote or a backslash.
void LoadTables() {
  std::string strFile = "{";
  for (const auto& [strKey, strText] : {std::pair<std::string, std::string>{"STAT_SHEET", StatSheetTable()},
                                        {"CHARACTER_TEMPLATE", CharacterTemplateTable()}}) {
    // A size above 1 means an entry already follows the opening brace, so a comma is due.
    if (strFile.size() > 1) strFile += ',';
    strFile.append("\"").append(GameDataManager::PackText(strKey)).append("\":\"");
    strFile.append(GameDataManager::PackText(strText)).append("\"");
  }
  strFile += '}';
  GameDataManager::Instance()->_LoadData(strFile);
}

// Own stats, team stats and the arena and raid bonuses: what weapons, owned items and skills carry.
std::shared_ptr<FactorTable> BonusTable(int nSeed) {
  auto pTable = std::make_shared<FactorTable>();
  // Values run from 1 to 7 and are never zero: with seed 3, stat 2 gets 1 + 5 % 7 = 6 and stat 4
  // gets 1 + 7 % 7 = 1.
  for (int32_t n = 2; n < TEAM_STAT_FIRST; ++n) pTable->SetData(static_cast<eStatType>(n), 1 + (n + nSeed) % 7);
  // The upper bound is inclusive here and in the next loop, and every integer between the two
  // enumerators is filled. The value depends on the seed alone: 0.5, 1.5 or 2.5.
  for (int32_t n = TEAM_STAT_FIRST; n <= static_cast<int32_t>(eStatType::TEAM_MOVE_SPEED_PER); ++n) {
    pTable->SetData(static_cast<eStatType>(n), 0.5 + nSeed % 3);
  }
  for (int32_t n = static_cast<int32_t>(eStatType::PVP_ATTACK_PER);
       n <= static_cast<int32_t>(eStatType::RAID_CRITICAL_DAMAGE_PER); ++n) {
    pTable->SetData(static_cast<eStatType>(n), 2);
  }
  return pTable;
}

// The hero pointers come from CharacterManager and are not owned here. The weapon tables are kept,
// at the same index as their hero, so that a benchmark can hand them in again.
struct stTeam {
  std::vector<GameCharacter*> m_listHeroes;
  std::vector<std::shared_ptr<FactorTable>> m_listWeapons;
};

// The order matters: the runtime is reset first, and the tables are loaded before AddCharacter
// looks for heroes by their template names.
stTeam MakeTeam() {
  engine::ResetRuntime();
  // Discards log messages so that output does not add to the measured time.
  engine::SetLogSink([](std::string_view) {});
  LoadTables();
  CharacterManager* pManager = CharacterManager::Instance();
  stTeam team;
  for (int nHero = 0; nHero < kHeroes; ++nHero) {
    GameCharacter* pHero = pManager->AddCharacter(nullptr, "CHAR_HERO_" + std::to_string(nHero), eTeamType::TEAM_1, 1);
    pHero->RefreshLevels({120, 15, 5}, 0);
    CharacterFactorTable& table = pHero->CHARACTER_FACTOR();
    team.m_listWeapons.push_back(BonusTable(nHero));
    table.AddItemFactorTable("EQUIP_WEAPON", team.m_listWeapons.back());
    // Starts at 1 because the weapon above already takes the first of the kItemTables places.
    for (int n = 1; n < kItemTables; ++n) table.AddItemFactorTable("HAVE_ITEM_" + std::to_string(n), BonusTable(n));
    for (int n = 0; n < kSkillTables; ++n)
      table.AddSkillFactorTable("ACTIVE_USE_SKILL_" + std::to_string(n), BonusTable(n + 3));
    team.m_listHeroes.push_back(pHero);
  }
  return team;
}

void BM_TeamCombatFromScratch(benchmark::State& state) {
  // Built before the loop, so loading and table creation are not timed.
  const stTeam team = MakeTeam();
  CharacterManager* pManager = CharacterManager::Instance();
  for (auto _ : state) {
    for (size_t n = 0; n < team.m_listHeroes.size(); ++n) {
      CharacterFactorTable& table = team.m_listHeroes[n]->CHARACTER_FACTOR();
      // Passes in the existing table under its existing key, so the pass does not pay for building
      // a new one.
      table.AddItemFactorTable("EQUIP_WEAPON", team.m_listWeapons[n]);
      table.RefreshSkillFactor();
    }
    // Runs once, after every hero has been touched, and before the total is read.
    pManager->RefreshAllTeamStat();
    benchmark::DoNotOptimize(pManager->GetCalcTotalCombat());
  }
  state.counters["heroes"] = kHeroes;
  // The hero pointers in team must not be used after this reset.
  engine::ResetRuntime();
  engine::SetLogSink({});
}
BENCHMARK(BM_TeamCombatFromScratch)->Unit(benchmark::kMicrosecond);

void BM_TeamCombatCached(benchmark::State& state) {
  // The returned team is dropped, since the loop reaches the heroes through the manager.
  MakeTeam();
  CharacterManager* pManager = CharacterManager::Instance();
  // One untimed call does the first full calculation, which would otherwise fall into the first
  // measured pass.
  benchmark::DoNotOptimize(pManager->GetCalcTotalCombat());
  for (auto _ : state) benchmark::DoNotOptimize(pManager->GetCalcTotalCombat());
  engine::ResetRuntime();
  engine::SetLogSink({});
}
BENCHMARK(BM_TeamCombatCached)->Unit(benchmark::kMicrosecond);

}  // namespace
