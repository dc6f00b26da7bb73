// One fixed step of the battle's skill objects on a crowded field: 100 melee boxes and 20 box
// missiles of one side against 30 characters of the other, each object updated and every trigger
// box tested against every character. The objects are cast again (outside the timing) before
// the boxes run out, so every timed step sees the full set.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/CharacterManager.h"
#include "battle/GameCharacter.h"
#include "battle/Observer_Component.h"
#include "battle/SkillManager.h"
#include "core/GameDataManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/json/Json.h"

namespace {

constexpr int kEnemies = 30;
constexpr int kMelee = 100;
constexpr int kMissiles = 20;

void LoadTables() {
  const std::vector<std::pair<std::string, std::string>> listTables = {
      {"STAT_SHEET", R"({"S":[{"STAT_NAME":"HP","STAT":1000}]})"},
      {"CHARACTER_TEMPLATE",
       R"({"HERO":{"HERO":{"SHEET":"S","CHARACTER_TYPE":2}},"MONSTER":{"MON":{"SHEET":"S","CHARACTER_TYPE":100}}})"},
      {"SKILL_DATA", R"({"SKILL_DATA":{"SWING":{"RANGE":3}}})"},
      {"SKILL_TEMPLATE", R"({"SKILL_TEMPLATE":{
         "T_AREA":{"SKILL_TYPE":3,"RANGE_TYPE":1,"RANGE_LENGTH":30,"RANGE_CENTER":15},
         "T_ARROW":{"SKILL_TYPE":2,"RANGE_TYPE":1,"RANGE_LENGTH":1000}}})"}};
  std::string strFile = "{";
  for (const auto& [strKey, strText] : listTables) {
    if (strFile.size() > 1) strFile += ',';
    strFile.append("\"").append(GameDataManager::PackText(strKey)).append("\":\"");
    strFile.append(GameDataManager::PackText(strText)).append("\"");
  }
  strFile += '}';
  GameDataManager::Instance()->_LoadData(strFile);
}

GameCharacter* Place(const char* pKey, eTeamType eTeam, float fX) {
  GameCharacter* pCharacter = CharacterManager::Instance()->AddCharacter(nullptr, pKey, eTeam, 1);
  engine::GameObject* pObject = engine::GameObject::Create(pKey);
  pObject->GetTransform()->SetPosition({fX, 0, 0});
  pObject->AddComponent<engine::CharacterController>();
  pObject->AddComponent<Observer_Component>()->SetCharacter(pCharacter);
  return pCharacter;
}

void Cast(SkillManager* pSkills, GameCharacter* pHero, GameCharacterSkillData* pSkill) {
  pSkills->AllClearSkill();
  for (int n = 0; n < kMelee; ++n) pSkills->RunSkill(pHero, pSkill, "T_AREA");
  for (int n = 0; n < kMissiles; ++n) pSkills->RunSkill(pHero, pSkill, "T_ARROW");
}

void BM_SkillFixedStep(benchmark::State& state) {
  engine::ResetRuntime();
  engine::SetLogSink([](std::string_view) {});
  LoadTables();
  SkillManager* pSkills = SkillManager::Instance();
  SkillClientData clientData(json::Parse(R"({"m_strKey":"SWING"})").m_Node);
  pSkills->AddClientData(std::move(clientData));
  GameCharacter* pHero = Place("HERO", eTeamType::TEAM_1, 0);
  for (int n = 0; n < kEnemies; ++n) Place("MON", eTeamType::TEAM_2, 1 + static_cast<float>(n) * 0.9f);
  GameCharacterSkillData skill;
  skill.SKILL_DATA = pSkills->GetSkillData("SWING");
  Cast(pSkills, pHero, &skill);
  int nStep = 0;
  for (auto _ : state) {
    // A box lives six updates: cast again before the fifth.
    if (++nStep == 5) {
      state.PauseTiming();
      Cast(pSkills, pHero, &skill);
      nStep = 0;
      state.ResumeTiming();
    }
    engine::World().Tick(engine::World().FixedDeltaTime());
  }
  state.counters["objects"] = kMelee + kMissiles;
  state.counters["characters"] = kEnemies + 1;
  engine::ResetRuntime();
  engine::SetLogSink({});
}
BENCHMARK(BM_SkillFixedStep);

}  // namespace
