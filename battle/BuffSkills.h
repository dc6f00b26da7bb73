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

// Lasts BUFF_TIME seconds of game time from the cast; without a positive BUFF_TIME it lasts until
// it is cleared.
class PartyBuffSkill : public BaseSkill {
 public:
  static constexpr float kUntilCleared = -1.f;

  void InitSkill() override;
  void UpdateSkill() override;
  void ClearSkill() override;
  const std::vector<GameCharacter*>& APPLIED() const { return m_listApplyCharacter; }
  float END_TIME() const { return m_fEndTime; }

 protected:
  // Pushes the owner's skill onto every member of its side, in list order.
  void _ApplyTeamList();
  // The stats, and the buff effects the member is shown (on the owner only with m_bSelfEffect).
  void _ApplyGameCharacter(GameCharacter* pCharacter);
  // Files the effect under its member, which is listened to once so its effects hide while it
  // is dead.
  void _AddCharacterEffect(GameCharacter* pCharacter, engine::GameObject* pEffect);
  // Takes the skill off every member it was put on.
  void _RestoreTeamList();
  void _ChangedState(BaseCharacter* pCharacter, eBaseObjectState eState);
  void _RemoveListeners();
  void _ReleaseEffects();

  float m_fEndTime = 0;
  bool m_bSelfEffect = false;
  std::map<GameCharacter*, std::vector<engine::Handle<engine::GameObject>>> m_dicListEffect;
  std::vector<GameCharacter*> m_listAddStateChange;
  std::vector<GameCharacter*> m_listApplyCharacter;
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
