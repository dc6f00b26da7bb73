#pragma once
// The scene character: the event hub every other part of a battle character talks to. It links
// the scene object to its runtime character and AI, shows the HP board, resolves every hit it
// receives (damage, kill report, boards, flash, knock-back), and gives the character its look
// (skin, weapons, shadow, badge, aura, sorting) and the effects of skills and animations.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "battle/BaseObject.h"
#include "battle/CharacterDieEffectSet.h"
#include "battle/SkillClientData.h"
#include "data/CharacterTypes.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Math.h"
#include "platform/render/Renderers.h"

class BaseAI;
class CharacterEffectDataSet;
class CharacterInstanceData;
class GameCharacter;
class GameCharacterSkillData;
class ItemInstanceData;
struct stAnimationEffectData;
namespace anim {
class SkeletonAnimation;
class SkeletonComponent;
class SkeletonGraphic;
class AnimationState;
}  // namespace anim

// A drop event a monster carries: what is thrown out when it dies.
struct stCharacterEventDrop {
  std::string m_strRewardObjectTemplate;
  double m_dRewardCount = 0;
};

// The sorting of one renderer as it was before the character load changed it.
struct stObjectOriginalLayerInfo {
  int32_t m_nSortingLayerID = 0;
  int32_t m_nSortingOrder = 0;
  int32_t m_nLayer = 0;
};

using ReleaseDataDelegate = engine::MulticastDelegate<void()>;

class Observer_Component : public BaseObject {
 public:
  static constexpr int kHitFlashFrames = 3;
  static constexpr float kKnockBackSeconds = 0.2f;
  static constexpr float kBadgeScale = 0.4f;
  static constexpr int32_t kSavedSortingOrder = 100;
  static constexpr const char* SHADOW_BONE = "Shadow";

  ~Observer_Component() override;

  // Makes this (new or pooled) object the live scene character of the record on a side. aiType
  // NONE takes the template's kind; pCharacter links that runtime character (nothing is made),
  // else bAddCharacter makes one that this hub owns and removes again.
  void InitObserver(CharacterInstanceData* pRecord, eTeamType eTeam, eAIType eAI, bool bAddCharacter,
                    GameCharacter* pCharacter);
  // ClearData, RELEASE_DATA_CB, then back to the object pool.
  void ReleaseObserver();
  // Running skills, boards, the team list entry and an added character go; every link drops.
  void ClearData();

  // Links both ways: the character forwards to this hub and this hub answers for it.
  void SetCharacter(GameCharacter* pCharacter);
  GameCharacter* SELF_CHARACTER() const { return m_pCharacter; }
  // The hub forgets a target that has been destroyed or has left the registry.
  GameCharacter* CURRENT_TARGET() const;
  const stCharacterEventDrop* EVENT_DROP() const { return m_bHasEventDrop ? &m_eventDrop : nullptr; }
  void EVENT_DROP(const stCharacterEventDrop* pDrop);
  static CharacterDieEffectSet* DIE_EFFECT_SET();
  static void DIE_EFFECT_SET(CharacterDieEffectSet* pSet);

  eTeamType TEAM_TYPE() const { return m_TeamType; }
  void TEAM_TYPE(eTeamType eTeam) { m_TeamType = eTeam; }
  CharacterInstanceData* CHAR_INSTANCE_DATA() const { return m_InstanceData; }
  // A record made for this scene character alone (a monster's) lives as long as the hub shows it:
  // its runtime character reads it until the hub clears its data.
  void OWNED_INSTANCE_DATA(std::shared_ptr<CharacterInstanceData> pRecord) {
    m_pOwnedInstanceData = std::move(pRecord);
  }
  void CHAR_INSTANCE_DATA(CharacterInstanceData* pRecord) { m_InstanceData = pRecord; }
  const std::string& TEMPLATE_KEY() const { return m_strTemplateKey; }
  const std::string& COSTUME_NAME() const { return m_strCostumeName; }
  void COSTUME_NAME(std::string strName) { m_strCostumeName = std::move(strName); }
  BaseAI* AI() const;
  // Shows (true, with a runtime character) or clears the character's HP board.
  bool ENABLE_BOARD() const { return m_bEnableBoard; }
  void ENABLE_BOARD(bool bEnable);
  GameCharacterSkillData* SELECT_GC_SKILL_DATA() const { return m_selectGCSkillData; }
  bool ADD_CHARACTER() const { return m_bAddCharacter; }

  // The parts the scene template sets: the world or screen skeleton, the drawn root, the capsule
  // and the aura object.
  void SKELETON(anim::SkeletonAnimation* pAnimation, anim::SkeletonGraphic* pGraphic);
  anim::SkeletonComponent* SKELETON_COMPONENT() const;
  anim::AnimationState* SKELETON_ANIMATION_STATE() const;
  void GRAPHICS_ROOT(engine::Transform* pRoot) { m_GraphicsRoot = pRoot; }
  void CHAR_CONTROLLER(engine::CharacterController* pController) { m_CharController = pController; }
  void AURA_OBJECT(engine::GameObject* pAura) { m_AuraObject = pAura; }
  engine::GameObject* SHADOW_OBJECT() const { return m_ShadowObject.Get(); }
  engine::GameObject* PELLUX_BUFF_OBJECT() const { return m_objPelluxBuff.Get(); }
  // The template's animation effect set, fetched from the character manager on first need.
  const CharacterEffectDataSet* CHAR_EFFECT_DATA_SET();

  // The renderer the hit flash tints and the block it applies; without a block no flash runs.
  void SetHitFlashTarget(render::Renderer* pRenderer, render::MaterialPropertyBlock* pBlock);

  // Raised when the scene character goes back to the pool.
  ReleaseDataDelegate RELEASE_DATA_CB;

  eBaseObjectState OBJECT_STATE() override { return m_objectState; }
  // STATE_DIE also takes the HP board, the shadow and the aura away.
  void OBJECT_STATE(eBaseObjectState eState) override;
  // "EVENT", "TEAM", "CHARACTER", "TARGET".
  std::any GetData(std::string_view strKey, const ObjectArgs& args) override;
  // "SELECT_SKILL", "SKILL_START", "SKILL_END", "COMBO", "COMBO_BEGIN", "COMBO_END", "EFFECT_1".."EFFECT_5".
  void ThrowEventInt(std::string_view strKey, int32_t nValue) override;
  // "SET_TARGET" [target], "SET_SKILL" [skill record], "HIT" [attacker, skill record, skill
  // template, skill object].
  void ThrowEventObject(std::string_view strKey, const ObjectArgs& args) override;

  // A new flash stops the running one first.
  void StartHitFlash();
  // vDirection horizontal and normalised; a hit pushes for 0.2 s.
  void StartKnockBack(engine::Vector3 vDirection, float fDistance, float fDuration);
  engine::Routine _HitFlash();
  engine::Routine _KnockBack(engine::Vector3 vDirection, float fDistance, float fDuration);

  // ---- look ----
  // The costume's skin and key, else the rank's skin; then the slots' setup pose.
  void LookRefresh(const ItemInstanceData* pCostume);
  void CostumeRefresh(std::string_view strCostumeKey);
  // Draws the weapon pieces of the item's row in the character's weapon table.
  void EquipItemRefresh(const ItemInstanceData* pWeapon);
  // nType 0: a new region attachment of the region in the bone's slot; else the slot's mesh
  // takes the region.
  void EquipWeapon(int32_t nType, const std::string& strWeaponName, const std::string& strBone, float fX, float fY,
                   float fRotation, float fScaleX);
  void EquipMeshWeapon(const std::string& strBone, const std::string& strWeaponName);
  // Shadow and partner badge under the "Shadow" bone, once per scene object.
  void CheckShadow();
  void SetActiveAura(bool bActive);
  void SortingOrderAura(int32_t nOrder);
  void SaveOriginalLayer();
  void LoadOriginalLayer();
  const std::map<const render::Renderer*, stObjectOriginalLayerInfo>& ORIGINAL_LAYER() const {
    return m_dicObjectOriginalLayer;
  }

  // ---- effects ----
  void _SkillEffect(eSkillEffectType eType, const GameCharacterSkillData* pSkill, int32_t nComboStep);
  engine::GameObject* _MakeEffect(engine::Transform* pBone, const stSkillClientData& entry, float fLifeTime);
  void AnimationEffect(int32_t nIndex);
  engine::GameObject* _MakeAnimationEffect(engine::Transform* pBone, const stAnimationEffectData& entry,
                                           float fLifeTime);

 protected:
  void Awake() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  bool _IsLiveCharacter() const;
  void _ShowHPBoard();
  void _ClearHPBoard();
  void _SkillStep(std::string_view strKey);
  void _Hit(const ObjectArgs& args);
  engine::Transform* _EffectBone(const std::string& strBone);
  void _SetSkin(const std::string& strSkin);

  bool m_bEnableBoard = true;
  eTeamType m_TeamType = eTeamType::TEAM_1;
  std::string m_strTemplateKey;
  engine::Handle<anim::SkeletonAnimation> m_skeletonAnimation;
  engine::Handle<anim::SkeletonGraphic> m_skeletonGraphic;
  engine::Transform* m_GraphicsRoot = nullptr;
  engine::CharacterController* m_CharController = nullptr;
  engine::Handle<engine::GameObject> m_AuraObject;
  CharacterInstanceData* m_InstanceData = nullptr;
  std::shared_ptr<CharacterInstanceData> m_pOwnedInstanceData;
  GameCharacter* m_pCharacter = nullptr;
  GameCharacter* m_pTarget = nullptr;
  GameCharacterSkillData* m_selectGCSkillData = nullptr;
  std::string m_strCostumeName;
  engine::Handle<engine::GameObject> m_ShadowObject;
  engine::Handle<engine::GameObject> m_objPelluxBuff;
  const CharacterEffectDataSet* m_charEffectDataSet = nullptr;
  engine::Handle<BaseAI> m_AI;
  stCharacterEventDrop m_eventDrop;
  bool m_bHasEventDrop = false;
  bool m_bAddCharacter = false;
  render::Renderer* m_pCharacterRenderer = nullptr;
  render::MaterialPropertyBlock* m_pPropertyBlock = nullptr;
  std::unique_ptr<render::MaterialPropertyBlock> m_pOwnPropertyBlock;
  engine::RoutineHandle m_hitFlash;
  std::map<const render::Renderer*, stObjectOriginalLayerInfo> m_dicObjectOriginalLayer;
};
