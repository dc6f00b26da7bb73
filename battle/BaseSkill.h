#pragma once
// A skill object: a pooled scene object that carries out one template of a cast. The skill
// manager takes it from the pool, sets who casts it at whom, calls InitSkill, calls UpdateSkill at
// every fixed step while it runs and gives it back to the pool once it has set END.
//
// Each kind is a component on one of the skill-object templates ("Skill/Pf_Skill_*"). A kind makes
// itself known by registering, under its template's name, the function that adds its component
// to a fresh instance; a template whose kind has not registered builds without one, and the
// manager then spawns nothing for it (and logs).

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "battle/SkillClientData.h"
#include "core/CacheObject.h"
#include "platform/engine/Object.h"

class GameCharacter;
class GameCharacterSkillData;
class SkillClientData;
class SkillTemplate;
namespace engine {
class BoxCollider;
class Collider;
class GameObject;
class Transform;
}  // namespace engine

// NORMAL runs at once; BEGIN_END is made at "COMBO_BEGIN" and held still on its launch point until
// "COMBO_END" releases it.
enum class eSkillRunType : int32_t { NORMAL = 0, BEGIN_END = 1 };

class BaseSkill : public CacheObject {
 public:
  // Updated only while true; a fresh or cleared object runs.
  virtual bool RUNNING() const { return m_bRunning; }
  virtual void RUNNING(bool bRunning) { m_bRunning = bRunning; }
  // Takes the skill's client data when it has loaded (else asks for it and leaves the box as it
  // was) and sets the trigger box from the template's range and skill types.
  virtual void InitSkill();
  virtual void UpdateSkill() = 0;
  // Back to the state of a fresh object; kept effects go back to the pool.
  virtual void ClearSkill();

  GameCharacter* OWNER() const { return m_pOwner; }
  void OWNER(GameCharacter* pOwner) { m_pOwner = pOwner; }
  GameCharacter* TARGET() const { return m_pTarget; }
  void TARGET(GameCharacter* pTarget) { m_pTarget = pTarget; }
  GameCharacterSkillData* SKILL_DATA() const { return m_pSkillData; }
  void SKILL_DATA(GameCharacterSkillData* pSkillData) { m_pSkillData = pSkillData; }
  const SkillTemplate* SKILL_TEMPLATE() const { return m_pSkillTemplate; }
  void SKILL_TEMPLATE(const SkillTemplate* pTemplate) { m_pSkillTemplate = pTemplate; }
  engine::Transform* PARENT_TRANSFORM() const { return m_ParentTransform.Get(); }
  void PARENT_TRANSFORM(engine::Transform* pTransform) { m_ParentTransform = pTransform; }
  eSkillRunType SKILL_RUN_TYPE() const { return m_RunType; }
  void SKILL_RUN_TYPE(eSkillRunType eType) { m_RunType = eType; }
  // Set by the object when it is done; the manager then releases it.
  bool END() const { return m_bEnd; }
  void END(bool bEnd) { m_bEnd = bEnd; }
  // Null until InitSkill found the skill's client data loaded.
  const SkillClientData* SKILL_CLIENT_DATA() const { return m_SkillClientData; }
  // The object's trigger box, looked up on first use; null when the object has none.
  engine::BoxCollider* BOX_COLLIDER();

  // An effect from the pool placed on pBone (see the source for the placement), drawn in the
  // spawn area nAreaType, taken back after fSeconds when above 0, and kept for ClearSkill when
  // bKeepInList. Null without an entry, a template name or a pool instance.
  engine::GameObject* _MakeEffect(engine::Transform* pBone, const stSkillClientData* pEntry, float fSeconds,
                                  int32_t nAreaType, bool bKeepInList);
  // The same in pCharacter's spawn area (1000 without one); nothing in eco mode; in the arena the
  // effect's sounds play as arena sounds.
  engine::GameObject* _MakeEffect(engine::Transform* pBone, const stSkillClientData* pEntry, float fSeconds,
                                  GameCharacter* pCharacter, bool bKeepInList);

 protected:
  void Awake() override;
  void OnDestroy() override;
  // A collider entered the object's trigger box; kinds that collect victims override it.
  virtual void _OnTriggerEnter(engine::Collider* pOther) { (void)pOther; }
  // The character of the scene character whose object holds pOther (in its parent chain); null
  // for anything else and for a character no longer registered.
  static GameCharacter* _CharacterOf(const engine::Collider* pOther);
  // False for none, the dark mage, pets, the dead and anyone already in listHit.
  static bool _IsHitCandidate(const GameCharacter* pCharacter, const std::vector<GameCharacter*>& listHit);
  // The caster's "HIT" to the victim's scene character; nothing without either.
  void _SendHit(GameCharacter* pVictim);

  std::vector<engine::Handle<engine::GameObject>> m_listEffect;
  engine::BoxCollider* m_BoxCollider = nullptr;
  bool m_bGetBoxCollider = false;
  eSkillRunType m_RunType = eSkillRunType::NORMAL;
  engine::Handle<engine::Transform> m_ParentTransform;
  const SkillClientData* m_SkillClientData = nullptr;
  bool m_bRunning = true;
  bool m_bEnd = false;
  GameCharacter* m_pOwner = nullptr;
  GameCharacter* m_pTarget = nullptr;
  GameCharacterSkillData* m_pSkillData = nullptr;
  const SkillTemplate* m_pSkillTemplate = nullptr;
};

// Which component each skill-object template carries, by template name.
class SkillObjectRegistry {
 public:
  // Adds the kind's component to a fresh template instance and returns it.
  using AddComponentFunc = std::function<BaseSkill*(engine::GameObject& root)>;

  SkillObjectRegistry() = delete;
  // A later registration of the same name replaces the earlier one.
  static void Register(std::string strTemplateName, AddComponentFunc fnAdd);
  static const AddComponentFunc* Find(std::string_view strTemplateName);
  static void Unregister(std::string_view strTemplateName);

  // Registers one kind's component: SkillObjectRegistry::Register<BuffSkill>("Pf_Skill_BuffSkill").
  template <class T>
  static void Register(std::string strTemplateName) {
    Register(std::move(strTemplateName),
             [](engine::GameObject& root) -> BaseSkill* { return root.template AddComponent<T>(); });
  }
};
