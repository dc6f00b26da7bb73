#pragma once
// The skill objects that change stats for a while instead of hitting: a caster's own buff (with
// the dark samurai's monster-HP cut), the party buff, the Dinga's time buff that also speeds the
// game up, and the dark mage's party buff that lasts while its mana gauge drains.

#include <map>
#include <vector>

#include "battle/BaseSkill.h"
#include "data/CharacterTypes.h"
#include "platform/engine/Object.h"

class BaseCharacter;

// Adds the buff, damage-over-time and party-buff components to their skill-object templates.
void RegisterSkillKinds();

class BuffSkill : public BaseSkill {
 public:
  static constexpr const char* kSamuraiSkillKey = "DSMR_S_1";

  void InitSkill() override;
  void UpdateSkill() override;
  void ClearSkill() override;
  // Game time the buff ends at; -1 never.
  float END_TIME() const { return m_fEndTime; }
  int32_t APPLY_LEVEL() const { return m_nApplyLevel; }

 private:
  bool _IsSamuraiSkill() const;
  // The active use on the owner and, for the samurai's skill, its monster-HP table and backdrop.
  void _Apply();
  void _Remove(bool bHideBackground);

  float m_fEndTime = 0;
  int32_t m_nApplyLevel = 1;
};

class PartyBuffSkill : public BaseSkill {
 public:
  void InitSkill() override;
  void UpdateSkill() override;
  void ClearSkill() override;
  const std::vector<GameCharacter*>& APPLIED() const { return m_listApplied; }

 protected:
  // Pushes the owner's skill onto every living member of its side and makes the buff effects
  // (on the owner only with m_bSelfEffect); the effects hide while their member is dead.
  void _ApplyTeamList();
  // Takes the skill off every member it was put on.
  void _RestoreTeamList();
  void _OnMemberStateChange(BaseCharacter* pCharacter, eBaseObjectState eState);
  void _RemoveListeners();
  void _ReleaseEffects();

  float m_fEndTime = 0;
  bool m_bSelfEffect = false;
  std::map<GameCharacter*, std::vector<engine::Handle<engine::GameObject>>> m_dicEffect;
  std::vector<GameCharacter*> m_listListened;
  std::vector<GameCharacter*> m_listApplied;
};

// Speeds the game up by the skill's, its partner skills' and the team's speed add for the buff
// time; the skill stays blocked meanwhile and its cool-down starts when the buff ends.
class DingaTimeBuffSkill final : public PartyBuffSkill {
 public:
  void InitSkill() override;
  void UpdateSkill() override;
  void ClearSkill() override;
  float SPEED_OFFSET() const { return m_fSpeedOffset; }

 private:
  void _EndTimeBuff();
  float m_fSpeedOffset = 0;
};

// Lasts while the mana gauge drains; nothing is applied when the gauge refuses the cast.
class DarkMagePartyBuffSkill final : public PartyBuffSkill {
 public:
  void InitSkill() override;
  void UpdateSkill() override;
  void ClearSkill() override;
};
