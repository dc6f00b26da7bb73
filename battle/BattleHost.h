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
}  // namespace battle_host
