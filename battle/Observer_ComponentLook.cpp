// The look half of the scene character hub: skins, weapons, shadow, badge, aura, sorting data,
// and the effects that skills and animation events place on the character's bones.

#include <vector>

#include "battle/BattleHost.h"
#include "battle/CharacterEffectData.h"
#include "battle/CharacterManager.h"
#include "battle/EffectLayer.h"
#include "battle/GameCharacter.h"
#include "battle/Observer_Component.h"
#include "battle/SkillClientData.h"
#include "battle/SkillManager.h"
#include "core/GameObjectPoolManager.h"
#include "core/SoundComponents.h"
#include "data/CharacterInstanceData.h"
#include "data/InstanceComponent.h"
#include "data/ItemInstanceData.h"
#include "data/ItemTemplateManager.h"
#include "data/WeaponTableData.h"
#include "platform/anim/Skeleton.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Prefab.h"

namespace {

// Handed to new region attachments; a mesh attachment keeps its own geometry and just swaps its
// region.
constexpr float kRegionScale = 0.01f;

// Removes each "(Clone)" mark, seven characters long, so "Shadow(Clone)(Clone)" becomes "Shadow".
// The search restarts after each cut because the positions have shifted.
void StripClone(engine::GameObject& object) {
  std::string strName = object.Name();
  for (size_t n = strName.find("(Clone)"); n != std::string::npos; n = strName.find("(Clone)")) strName.erase(n, 7);
  object.SetName(std::move(strName));
}

// Gives the whole tree one order, so any layering among its own renderers by order is lost. A null
// object is accepted, which lets callers pass an empty handle's content.
void SortRenderers(engine::GameObject* pObject, int32_t nOrder) {
  if (!pObject) return;
  std::vector<render::Renderer*> listRenderer;
  pObject->GetComponentsInChildren(listRenderer, true);
  for (render::Renderer* pRenderer : listRenderer) pRenderer->SetSortingOrder(nOrder);
}

engine::Vector3 DivideByScale(engine::Vector3 vSize, engine::Vector3 vScale) {
  auto divide = [](float f, float fBy) { return fBy != 0 ? f / fBy : f; };
  return {divide(vSize.x, vScale.x), divide(vSize.y, vScale.y), divide(vSize.z, vScale.z)};
}

// Plays the first animation of an effect's skeleton once; its duration, or nothing without one.
std::optional<float> PlayEffectSkeleton(engine::GameObject& effect) {
  auto* pSkeleton = effect.GetComponentInChildren<anim::SkeletonAnimation>(true);
  const auto& pData = pSkeleton ? pSkeleton->GetSkeletonData() : nullptr;
  anim::AnimationState* pState = pSkeleton ? pSkeleton->GetAnimationState() : nullptr;
  // Without a playable animation the caller keeps the life time it was given.
  if (!pData || !pState || !pData->FirstAnimation()) return std::nullopt;
  const anim::Animation* pFirst = pData->FirstAnimation();
  pState->SetAnimation(0, pFirst->Name(), false);
  pState->SetTimeScale(1);
  pSkeleton->SetLoop(true);
  return pFirst->Duration();
}

}  // namespace

// ---- skins ----

void Observer_Component::_SetSkin(const std::string& strSkin) {
  anim::SkeletonComponent* pSkeleton = SKELETON_COMPONENT();
  // An empty skin name leaves the current look alone, so callers can pass on a table lookup
  // without testing it.
  if (strSkin.empty() || !pSkeleton) return;
  pSkeleton->SetSkin(strSkin);
  // Has to follow SetSkin: the slots are then filled from the new skin instead of keeping what the
  // old one showed.
  pSkeleton->SetSlotsToSetupPose();
}

void Observer_Component::LookRefresh(const ItemInstanceData* pCostume) {
  if (!m_InstanceData) return;
  if (pCostume) {
    const std::optional<std::string> strSkin = battle_host::GetCostumeSkin(pCostume->TEMPLATE_KEY());
    // An unknown costume keeps the present look; it does not fall back to the rank's skin.
    if (!strSkin) return;
    if (!pCostume->TEMPLATE_KEY().empty()) m_strCostumeName = pCostume->TEMPLATE_KEY();
    _SetSkin(*strSkin);
    return;
  }
  // Reached without a costume only. The cast gives null for a record without a rank component, and
  // then, or without an info table for this template, the look stays as it is.
  const auto* pRank =
      dynamic_cast<const CharacterRankComponent*>(m_InstanceData->GetComponent(eInstanceComponentType::CHARACTER_RANK));
  const CharacterInfoTable* pInfo = CharacterManager::Instance()->GetCharacterInfoTable(m_strTemplateKey);
  if (!pRank || !pInfo) return;
  _SetSkin(pInfo->GetSkinName(pRank->RANK()));
}

// Works from a key alone, so unlike LookRefresh it needs no instance record. The name is stored
// after the skin has been found, so an unknown key does not replace the last valid costume.
void Observer_Component::CostumeRefresh(std::string_view strCostumeKey) {
  if (strCostumeKey.empty()) return;
  const std::optional<std::string> strSkin = battle_host::GetCostumeSkin(strCostumeKey);
  if (!strSkin) return;
  m_strCostumeName = std::string(strCostumeKey);
  _SetSkin(*strSkin);
}

// ---- weapons ----

void Observer_Component::EquipItemRefresh(const ItemInstanceData* pWeapon) {
  if (!pWeapon || !m_InstanceData) return;
  const WeaponTableData* pTable = ItemTemplateManager::Instance()->GetWeaponTableData(m_strTemplateKey);
  // The row is chosen by both sides: the character's template picks the table and the weapon's
  // template picks the row. A weapon without a row for this character leaves the drawn weapon as
  // it was.
  const stWeaponData* pRow = pTable ? pTable->GetWeaponData(pWeapon->TEMPLATE_KEY()) : nullptr;
  if (!pRow) return;
  // One index reads the same piece from the row's parallel arrays. Type and x scale come in
  // separately because later pieces borrow their type and the earlier ones ignore the table's
  // scale.
  auto piece = [&](size_t n, int32_t nType, float fScaleX) {
    EquipWeapon(nType, pRow->WEAPON[n], pRow->BONE[n], pRow->X[n], pRow->Y[n], pRow->ROTATION[n], fScaleX);
  };
  // The table's x scales of the first six pieces are not drawn: those pieces face as authored.
  for (size_t n = 0; n < static_cast<size_t>(stWeaponData::kTypeCount); ++n) piece(n, pRow->TYPE[n], 1);
  const bool bSixPieces = m_strTemplateKey == "CORVIK" || m_strTemplateKey == "QUESSA" || m_strTemplateKey == "FENWYN";
  if (!bSixPieces) return;
  // TYPE is read below kTypeCount only, so the further pieces share the type of its last entry.
  const int32_t nLastType = pRow->TYPE[stWeaponData::kTypeCount - 1];
  piece(4, nLastType, 1);
  piece(5, nLastType, 1);
  if (m_strTemplateKey != "FENWYN") return;
  // From piece 6 on, the table's x scale is applied, so a negative value there can mirror a piece.
  for (size_t n = 6; n < static_cast<size_t>(stWeaponData::kPieceCount); ++n) piece(n, nLastType, pRow->SCALE_X[n]);
}

void Observer_Component::EquipWeapon(int32_t nType, const std::string& strWeaponName, const std::string& strBone,
                                     float fX, float fY, float fRotation, float fScaleX) {
  anim::SkeletonComponent* pSkeleton = SKELETON_COMPONENT();
  // Unused pieces of a row have an empty name or bone and drop out here, so the caller can run
  // through the row without testing each one.
  if (strWeaponName.empty() || strBone.empty() || !pSkeleton || !pSkeleton->GetSkeletonData()) return;
  anim::Slot* pSlot = pSkeleton->FindSlot(strBone);
  const auto& listAtlas = pSkeleton->GetSkeletonData()->Atlases();
  if (!pSlot || listAtlas.empty() || !listAtlas.front()) return;
  // The region is looked up in the skeleton's first atlas; a weapon image placed in a later atlas
  // is not found and the slot stays unchanged.
  const anim::AtlasRegion* pRegion = listAtlas.front()->FindRegion(strWeaponName);
  if (!pRegion) return;
  if (nType == 0) {
    // A new attachment is made rather than the present one edited, so the slot may have held
    // anything, or nothing, before.
    auto pAttachment = std::make_shared<anim::RegionAttachment>(strWeaponName, *pRegion, kRegionScale);
    pAttachment->m_fX = fX;
    pAttachment->m_fY = fY;
    pAttachment->m_fRotation = fRotation;
    pAttachment->m_fScaleX = fScaleX;
    // Must come after the fields above, since the offsets are worked out from them.
    pAttachment->UpdateOffset();
    pSlot->SetAttachment(std::move(pAttachment));
    return;
  }
  // Position, rotation and scale are ignored on this path. A slot that is empty or holds another
  // kind of attachment is left alone.
  if (auto* pMesh = dynamic_cast<anim::MeshAttachment*>(pSlot->GetAttachment())) pMesh->SetRegion(*pRegion);
}

// The same region swap as EquipWeapon's mesh path, for callers without a table row. The bone comes
// first here but the weapon name comes first there; both are strings, so swapped arguments compile
// and simply find nothing.
void Observer_Component::EquipMeshWeapon(const std::string& strBone, const std::string& strWeaponName) {
  anim::SkeletonComponent* pSkeleton = SKELETON_COMPONENT();
  if (!pSkeleton || !pSkeleton->GetSkeletonData()) return;
  anim::Slot* pSlot = pSkeleton->FindSlot(strBone);
  const auto& listAtlas = pSkeleton->GetSkeletonData()->Atlases();
  if (!pSlot || listAtlas.empty() || !listAtlas.front()) return;
  const anim::AtlasRegion* pRegion = listAtlas.front()->FindRegion(strWeaponName);
  auto* pMesh = dynamic_cast<anim::MeshAttachment*>(pSlot->GetAttachment());
  if (pRegion && pMesh) pMesh->SetRegion(*pRegion);
}

// ---- shadow, badge, aura, sorting ----

void Observer_Component::CheckShadow() {
  engine::Transform* pBone = GetChild(SHADOW_BONE);
  CharacterDieEffectSet* pSet = CharacterDieEffectSet::Instance();
  // An existing shadow ends the whole check, badge included. Without the bone or the effect set
  // nothing is made, and a later call can try again.
  if (m_ShadowObject || !pBone || !pSet) return;
  // The badge has its own handle because it outlives the shadow: death removes the shadow, so a
  // reused object gets here again, and without this test it would gain a second badge.
  if (!m_objPelluxBuff && m_TeamType == eTeamType::TEAM_1 && battle_host::IsPelluxBuff() && pSet->GetPelluxyBuff()) {
    engine::GameObject* pBadge = engine::Instantiate(*pSet->GetPelluxyBuff(), pBone);
    pBadge->GetTransform()->SetLocalScale({kBadgeScale, kBadgeScale, kBadgeScale});
    m_objPelluxBuff = pBadge;
  }
  if (engine::Prefab* pShadowTemplate = pSet->GetCharacterShadow()) {
    engine::GameObject* pShadow = engine::Instantiate(*pShadowTemplate);
    StripClone(*pShadow);
    // Attached after creation, unlike the badge, which is created directly under the bone.
    pShadow->GetTransform()->SetParent(pBone, false);
    m_ShadowObject = pShadow;
  }
}

void Observer_Component::SetActiveAura(bool bActive) {
  // A character without an aura object passes silently, so callers need not ask first.
  if (engine::GameObject* pAura = m_AuraObject.Get()) pAura->SetActive(bActive);
}

void Observer_Component::SortingOrderAura(int32_t nOrder) {
  // Both sit behind the character, the shadow lowest: an order of 10 puts the aura at 9 and the
  // shadow at 8.
  SortRenderers(m_AuraObject.Get(), nOrder - 1);
  SortRenderers(m_ShadowObject.Get(), nOrder - 2);
}

void Observer_Component::SaveOriginalLayer() {
  // Starting empty keeps renderers that have since been destroyed from lingering as keys.
  m_dicObjectOriginalLayer.clear();
  engine::GameObject* pObject = GetGameObject();
  if (!pObject) return;
  std::vector<render::Renderer*> listRenderer;
  pObject->GetComponentsInChildren(listRenderer, true);
  for (render::Renderer* pRenderer : listRenderer) {
    // Saving also changes the scene: the renderers are set to kSavedSortingOrder and that same
    // value is recorded. One that stood at 7 moves to 100 now, and LoadOriginalLayer brings back
    // 100. Layer and sorting layer are recorded as found.
    pRenderer->SetSortingOrder(kSavedSortingOrder);
    m_dicObjectOriginalLayer[pRenderer] = {pRenderer->SortingLayerID(), kSavedSortingOrder,
                                           pRenderer->GetGameObject()->Layer()};
  }
}

void Observer_Component::LoadOriginalLayer() {
  engine::GameObject* pObject = GetGameObject();
  if (!pObject) return;
  std::vector<render::Renderer*> listRenderer;
  // Walks the present children rather than the map, so a stored renderer that no longer exists is
  // not touched. The map is kept, and loading can be repeated.
  pObject->GetComponentsInChildren(listRenderer, true);
  for (render::Renderer* pRenderer : listRenderer) {
    const auto it = m_dicObjectOriginalLayer.find(pRenderer);
    // Renderers added since the save, such as an effect attached to a bone, have no entry and keep
    // their current sorting.
    if (it == m_dicObjectOriginalLayer.end()) continue;
    pRenderer->SetSortingLayerID(it->second.m_nSortingLayerID);
    pRenderer->SetSortingOrder(it->second.m_nSortingOrder);
    pRenderer->GetGameObject()->SetLayer(it->second.m_nLayer);
  }
}

// ---- effects ----

engine::Transform* Observer_Component::_EffectBone(const std::string& strBone) {
  // A bone name the object does not have falls back to the object itself, so the effect still
  // appears on the character.
  if (engine::Transform* pBone = GetChild(strBone)) return pBone;
  return SelfTransform();
}

void Observer_Component::_SkillEffect(eSkillEffectType eType, const GameCharacterSkillData* pSkill,
                                      int32_t nComboStep) {
  if (battle_host::IsEcoMode() || !pSkill || !pSkill->SKILL_DATA) return;
  SkillManager* pSkills = SkillManager::Instance();
  const std::string& strKey = pSkill->SKILL_DATA->KEY();
  const SkillClientData* pClient = pSkills->GetLoadedClientData(strKey);
  if (!pClient) {
    // The first use of a skill may find its data not loaded. The load is requested and this effect
    // is skipped, not queued; later calls show it once the data is there.
    pSkills->LoadSkillClientData(strKey);
    return;
  }
  // Copied: placing an effect may load more client data.
  const std::vector<stSkillClientData> listEntry = pClient->LIST_EFFECT_DATA();
  for (const stSkillClientData& entry : listEntry) {
    // Combo index 0 fits any step, while an entry with 2 plays on the second step alone. Start,
    // end and hit effects pass step 0, so they match just the entries with index 0.
    if (entry.m_Type != eType || (entry.m_nComboIndex != 0 && entry.m_nComboIndex != nComboStep)) continue;
    engine::GameObject* pEffect = _MakeEffect(_EffectBone(entry.m_AttachBoneName), entry, entry.m_Time);
    const bool bArenaSide = m_TeamType == eTeamType::ARENA_SELF || m_TeamType == eTeamType::ARENA_ENEMY;
    // The rest concerns arena sides with their screen made; elsewhere the effect is placed and
    // nothing more is done with its sounds.
    if (!pEffect || !bArenaSide || !battle_host::IsArenaScreenMade()) continue;
    std::vector<PlayEffectSound*> listSound;
    pEffect->GetComponentsInChildren(listSound, true);
    for (PlayEffectSound* pSound : listSound) pSound->StartArenaSound();
  }
}

// Returns null when the entry names no prefab, the bone is missing or the pool has nothing to
// give. Otherwise the effect is already booked for return, so a caller should not keep the pointer
// beyond its life time.
engine::GameObject* Observer_Component::_MakeEffect(engine::Transform* pBone, const stSkillClientData& entry,
                                                    float fLifeTime) {
  if (entry.m_prefabObject.empty() || !pBone) return nullptr;
  GameObjectPoolManager* pPool = GameObjectPoolManager::Instance();
  engine::GameObject* pEffect = pPool->GetPoolData(entry.m_prefabObject, true);
  if (!pEffect) return nullptr;
  // The animation's length overrides the entry's time: with 2 seconds in the entry and a 0.8
  // second animation, the effect goes back after 0.8.
  if (const std::optional<float> fDuration = PlayEffectSkeleton(*pEffect)) fLifeTime = *fDuration;
  engine::Transform* pTransform = pEffect->GetTransform();
  const engine::Vector3 vSize = DivideByScale(entry.m_EffectSize, pBone->LossyScale());
  const engine::Quaternion qEuler =
      engine::Quaternion::Euler(entry.m_EffectRotation.x, entry.m_EffectRotation.y, entry.m_EffectRotation.z);
  engine::Quaternion qOffset;
  if (entry.m_FollowBone) {
    // Parenting comes first because the local rotation, position and scale set below are relative
    // to the parent.
    pTransform->SetParent(pBone, false);
    pTransform->SetLocalRotation(qEuler);
    qOffset = qEuler;
  } else {
    pTransform->SetPosition(pBone->Position());
    pTransform->SetRotation(pBone->Rotation());
    pTransform->SetLocalRotation(qEuler);
    qOffset = pTransform->Rotation();
  }
  // The offset is turned with the effect: a rotation of 90 degrees about z moves an offset of (1,
  // 0, 0) to (0, 1, 0).
  pTransform->SetLocalPosition(qOffset.Rotate(entry.m_EffectPositionOffset));
  pTransform->SetLocalScale(vSize);
  if (m_pCharacter) spawn_area::SetEffectLayer(pTransform, m_pCharacter->PHASE_AREA_TYPE(), entry.m_bBackOrder);
  pPool->ReleasePoolData(pEffect, fLifeTime);
  return pEffect;
}

void Observer_Component::AnimationEffect(int32_t nIndex) {
  anim::AnimationState* pState = SKELETON_ANIMATION_STATE();
  const CharacterEffectDataSet* pSet = CHAR_EFFECT_DATA_SET();
  if (!pState || !pSet) return;
  // Track 0 decides which animation the event belongs to; with nothing playing there the event is
  // dropped.
  anim::TrackEntry* pEntry = pState->GetCurrent(0);
  if (!pEntry) return;
  const std::string strAnimation = pEntry->AnimationName();
  for (const stAnimationEffectData& entry : pSet->m_listValueSet) {
    // An entry needs both the playing animation's name and the event's index, so the same event
    // can show different effects in different animations. Several matching entries all play.
    if (entry.m_AnimationName != strAnimation || static_cast<int32_t>(entry.m_Type) != nIndex) continue;
    _MakeAnimationEffect(_EffectBone(entry.m_AttachBoneName), entry, entry.m_Time);
  }
}

engine::GameObject* Observer_Component::_MakeAnimationEffect(engine::Transform* pBone,
                                                             const stAnimationEffectData& entry, float fLifeTime) {
  if (entry.m_prefabObject.empty()) return nullptr;
  GameObjectPoolManager* pPool = GameObjectPoolManager::Instance();
  engine::GameObject* pEffect = pPool->GetPoolData(entry.m_prefabObject, true);
  if (!pEffect) return nullptr;
  // A skeletal effect lives for its first animation's duration.
  if (const std::optional<float> fDuration = PlayEffectSkeleton(*pEffect)) fLifeTime = *fDuration;
  engine::Transform* pTransform = pEffect->GetTransform();
  if (entry.m_FollowBone) {
    // A missing bone is tolerated here, unlike in _MakeEffect: the effect is still shown, without
    // a parent or a starting pose taken from one.
    if (pBone) pTransform->SetParent(pBone, false);
  } else if (pBone) {
    pTransform->SetPosition(pBone->Position());
    pTransform->SetRotation(pBone->Rotation());
  }
  pTransform->SetLocalRotation(
      engine::Quaternion::Euler(entry.m_EffectRotation.x, entry.m_EffectRotation.y, entry.m_EffectRotation.z));
  pTransform->SetLocalPosition(pTransform->Rotation().Rotate(entry.m_EffectPositionOffset));
  // The size is used as written, without DivideByScale, so an effect that follows its bone takes
  // on the bone's scale: size 1 under a bone scaled 0.5 appears at half size.
  pTransform->SetLocalScale(entry.m_EffectSize);
  if (m_pCharacter) spawn_area::SetEffectLayer(pTransform, m_pCharacter->PHASE_AREA_TYPE(), entry.m_bBackOrder);
  // Comes after the placing, and the life time counts from here whether the effect follows its
  // bone or not.
  pPool->ReleasePoolData(pEffect, fLifeTime);
  return pEffect;
}
