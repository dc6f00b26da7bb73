/*
 * Turns one skill's JSON asset into typed missile and effect settings. IsWellFormed is a separate
 * check that reports why an asset is unusable; the constructor does not call it and simply leaves
 * fields at their initial values when the node is null.
 */
#include "battle/SkillClientData.h"

#include "core/VornaGlobal.h"

namespace {

// The default applies only as a whole. Once the object exists, a missing component does not fall
// back to vDefault: a size holding only x does not take 1 for y and z.
engine::Vector3 ReadVector(const json::NodePtr& node, std::string_view strKey, engine::Vector3 vDefault) {
  const json::NodePtr value = VornaGlobal::GetObject(node, strKey);
  if (!value) return vDefault;
  return {VornaGlobal::GetFloat(value, "x"), VornaGlobal::GetFloat(value, "y"), VornaGlobal::GetFloat(value, "z")};
}

}  // namespace

bool SkillClientData::IsWellFormed(const json::NodePtr& nodeAsset, std::string& strWhy) {
  if (!nodeAsset || !nodeAsset->IsObject()) {
    strWhy = "not an object";
    return false;
  }
  const json::Node* pKey = nodeAsset->Find("m_strKey");
  if (!pKey || !pKey->IsString() || pKey->AsString().empty()) {
    strWhy = "no key";
    return false;
  }
  // A missing effect list is accepted; only one of the wrong kind is refused.
  const json::Node* pEffects = nodeAsset->Find("m_listEffectData");
  if (pEffects && !pEffects->IsArray()) {
    strWhy = "its effect list is not a list";
    return false;
  }
  return true;
}

SkillClientData::SkillClientData(const json::NodePtr& nodeAsset) {
  if (!nodeAsset) return;
  m_strKey = VornaGlobal::GetString(nodeAsset, "m_strKey");
  m_strAnimationName = VornaGlobal::GetString(nodeAsset, "m_strAnimationName");
  // Testing for the key keeps the field's initial value when the asset omits it. The number is
  // cast without a range check, so renumbering the enum would change what existing assets mean.
  if (nodeAsset->Find("m_skillMoveType")) {
    m_skillMoveType = static_cast<eRangeSkillMoveType>(VornaGlobal::GetInteger(nodeAsset, "m_skillMoveType"));
  }
  if (nodeAsset->Find("m_curvedHeightType")) {
    m_curvedHeightType = static_cast<eRangeCurvedHeightType>(VornaGlobal::GetInteger(nodeAsset, "m_curvedHeightType"));
  }
  if (nodeAsset->Find("m_fMissileSpeed")) m_fMissileSpeed = VornaGlobal::GetFloat(nodeAsset, "m_fMissileSpeed");
  const json::NodePtr arrEffect = VornaGlobal::GetArray(nodeAsset, "m_listEffectData");
  if (!arrEffect) return;
  for (const json::NodePtr& item : arrEffect->Elements()) {
    // Entries that are not objects are dropped, so positions in m_listEffectData can differ from
    // those in the asset.
    if (!item || !item->IsObject()) continue;
    stSkillClientData effect;
    effect.m_Type = static_cast<eSkillEffectType>(VornaGlobal::GetInteger(item, "m_Type"));
    effect.m_AttachBoneName = VornaGlobal::GetString(item, "m_AttachBoneName");
    effect.m_nComboIndex = VornaGlobal::GetInteger(item, "m_nComboIndex");
    effect.m_FollowBone = VornaGlobal::GetBool(item, "m_FollowBone");
    effect.m_prefabObject = VornaGlobal::GetString(item, "m_prefabObject");
    effect.m_EffectPositionOffset = ReadVector(item, "m_EffectPositionOffset", {});
    effect.m_EffectRotation = ReadVector(item, "m_EffectRotation", {});
    // Size defaults to 1 on each axis, as zero would shrink the effect to nothing.
    effect.m_EffectSize = ReadVector(item, "m_EffectSize", {1, 1, 1});
    effect.m_Time = VornaGlobal::GetFloat(item, "m_Time");
    effect.m_TargetBone = VornaGlobal::GetString(item, "m_TargetBone");
    effect.m_bBackOrder = VornaGlobal::GetBool(item, "m_bBackOrder");
    effect.m_BuffEffectTargetType =
        static_cast<eBuffEffectTargetType>(VornaGlobal::GetInteger(item, "m_BuffEffectTargetType"));
    m_listEffectData.push_back(std::move(effect));
  }
}
