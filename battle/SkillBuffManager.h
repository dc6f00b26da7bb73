#pragma once
// The passive buffs of the player's characters: each owned passive skill adds its templates' stat
// sheets, at the skill's current level, to its character's skill totals for as long as the game
// runs. The stat tables ask for them each time they recompute.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/ManagerBase.h"
#include "data/FactorTable.h"
#include "platform/engine/Routine.h"

class CharacterInstanceData;
class SkillInstanceData;

// One passive skill record on one character; the record is the user data's own.
class SkillPassiveData {
 public:
  SkillPassiveData(const CharacterInstanceData* pOwner, const SkillInstanceData* pSkill)
      : m_Owner(pOwner), m_SkillInstanceData(pSkill) {}

  const CharacterInstanceData* OWNER() const { return m_Owner; }
  const SkillInstanceData* SKILL_INSTANCE_DATA() const { return m_SkillInstanceData; }

  void InitPassiveData() {}
  // Adds the skill's sheets, at the record's level, into the target.
  void Apply(FactorTable* pTarget);
  // Counts the frame; false once the buff has outlived a positive BUFF_TIME or lost its skill.
  bool UpdatePassiveData();

 private:
  const CharacterInstanceData* m_Owner;
  const SkillInstanceData* m_SkillInstanceData;
  FactorTable m_FactorTable{eFactorTableType::SKILL};
  float m_ElapsedTime = 0;
};

class SkillBuffManager : public BaseManager<SkillBuffManager> {
 public:
  using BuffList = std::vector<std::unique_ptr<SkillPassiveData>>;

  // Only NORMAL skills; the record given again replaces its buff, which moves to the end.
  void AddBuff(const CharacterInstanceData* pCharacter, const SkillInstanceData* pSkill);
  bool HasBuff(const CharacterInstanceData* pCharacter, const SkillInstanceData* pSkill) const;
  void Remove(const CharacterInstanceData* pCharacter, const SkillInstanceData* pSkill);
  // Drops every buff of the skill record, on whichever character holds it (a record re-read for
  // another character leaves its first buff behind); the characters that lost one.
  std::vector<const CharacterInstanceData*> RemoveSkill(const SkillInstanceData* pSkill);
  const BuffList* GetBuffList(const CharacterInstanceData* pCharacter) const;
  // A new table holding every passive buff of that character; empty, never null, without one.
  std::shared_ptr<FactorTable> GetBuffFactorTable(const CharacterInstanceData* pCharacter) const;
  std::shared_ptr<FactorTable> GetAllBuffFactorTable() const;
  void Clear() { m_dicPassiveData.clear(); }
  void Clear(const CharacterInstanceData* pCharacter);
  const BuffList& GetPublicBuffList() const { return m_listPublicPassive; }

  // Drops the buffs that have run out, once a second of real time. Nothing starts it in play, so
  // passive buffs last the whole game.
  engine::Routine _UpdateBuff();

 private:
  int64_t _CharacterID(const CharacterInstanceData* pCharacter) const;

  std::map<int64_t, BuffList> m_dicPassiveData;
  BuffList m_listPublicPassive;
};
