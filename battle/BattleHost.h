#pragma once
// What the battle asks of the game above it: the device's eco mode and whether the running game
// (the arena's, or the stage's) has ended. The game registers one host; the runtime reset clears
// it, and without one the eco mode is off and no game has ended.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/CharacterTypes.h"
#include "data/FactorTable.h"

class GameCharacter;

// Where the running stage is: its stage number, act and episode.
struct stStageLevel {
  int32_t STAGE = 0;
  int32_t ACT = 0;
  int32_t EPISODE = 0;
};

class IBattleHost {
 public:
  virtual ~IBattleHost() = default;
  virtual bool IsEcoMode() const = 0;
  // bArena: the arena game manager's end flag, else the stage game manager's.
  virtual bool IsGameEnd(bool bArena) const = 0;
  // bRaid: the selected raid stage, else the running stage record; none when there is none.
  virtual std::optional<stStageLevel> GetStageLevel(bool bRaid) const {
    (void)bRaid;
    return std::nullopt;
  }
  // A weapon set's bonus for nCount pieces of those item levels; null when the set has no
  // template (then the set adds nothing).
  virtual std::unique_ptr<FactorTable> MakeSetFactorTable(std::string_view strSetKey, int32_t nCount,
                                                          const std::vector<int32_t>& listLevels) const {
    (void)strSetKey;
    (void)nCount;
    (void)listLevels;
    return nullptr;
  }
  // The player's guild artifacts as (artifact item key, level); none without a guild.
  virtual std::optional<std::vector<std::pair<std::string, int32_t>>> GetGuildArtifacts() const { return std::nullopt; }
  // While the running mode warps over stages.
  virtual bool IsJump() const { return false; }
  // The running mode is the campaign's (not a side mode's, not the arena's).
  virtual bool IsCampaignRunning() const { return false; }
  // Counts one use of the skill in the run's play data; nothing without a run.
  virtual void AddSkillUse(std::string_view strSkillKey) { (void)strSkillKey; }
  // The player switched skill presentations off.
  virtual bool IsSkillActionOff() const { return false; }
  // The dark samurai's skill backdrop of the running mode; nothing without one.
  virtual void ShowSamuraiBackground() {}
  virtual void HideSamuraiBackground() {}
  // The extra game speed a skill adds on top of the chosen speed (0 takes it away).
  virtual void SetOffsetSpeed(float fOffset) { (void)fOffset; }

  // ---- hits, kills and looks ----
  // A hit in a raid: the raid total (bAccumulation: the attacker is a hero) and the attacker's
  // damage meter.
  virtual void AddDamage(double dDamage, const GameCharacter* pAttacker, bool bAccumulation) {
    (void)dDamage;
    (void)pAttacker;
    (void)bAccumulation;
  }
  // A character died (any side); the running mode pays and counts it.
  virtual void MonsterDieReward(const GameCharacter* pCharacter) { (void)pCharacter; }
  // The HP fraction a raid boss of that template starts at (its guild raid record's rest); none
  // when the template is not the selected raid's boss or the player has no guild.
  virtual std::optional<double> GetRaidBossRestHP(std::string_view strTemplateKey) const {
    (void)strTemplateKey;
    return std::nullopt;
  }
  // The logged-in partner account carries the partner badge.
  virtual bool IsPelluxBuff() const { return false; }
  // The skin of a costume template; none when there is no such costume.
  virtual std::optional<std::string> GetCostumeSkin(std::string_view strCostumeKey) const {
    (void)strCostumeKey;
    return std::nullopt;
  }
  // The arena screen has been made (its effects play the arena sounds).
  virtual bool IsArenaScreenMade() const { return false; }
};

namespace battle_host {
void Register(IBattleHost* pHost);
IBattleHost* Get();
bool IsEcoMode();
// The arena's flag for the arena sides, the stage's for every other side.
bool IsGameEnd(eTeamType eTeam);
std::optional<stStageLevel> GetStageLevel(bool bRaid);
std::unique_ptr<FactorTable> MakeSetFactorTable(std::string_view strSetKey, int32_t nCount,
                                                const std::vector<int32_t>& listLevels);
std::optional<std::vector<std::pair<std::string, int32_t>>> GetGuildArtifacts();
bool IsJump();
bool IsCampaignRunning();
void AddSkillUse(std::string_view strSkillKey);
bool IsSkillActionOff();
void ShowSamuraiBackground();
void HideSamuraiBackground();
void SetOffsetSpeed(float fOffset);
void AddDamage(double dDamage, const GameCharacter* pAttacker, bool bAccumulation);
void MonsterDieReward(const GameCharacter* pCharacter);
std::optional<double> GetRaidBossRestHP(std::string_view strTemplateKey);
bool IsPelluxBuff();
std::optional<std::string> GetCostumeSkin(std::string_view strCostumeKey);
bool IsArenaScreenMade();
}  // namespace battle_host
