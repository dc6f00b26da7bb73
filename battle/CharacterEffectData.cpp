/*
 * Turns the JSON of one effect set into its template key and a list of rows in file order, with
 * defaults standing in for values that cannot be used.
 */
#include "battle/CharacterEffectData.h"

#include "core/VornaGlobal.h"

namespace {

engine::Vector3 ReadVector(const json::NodePtr& nodeData, std::string_view strKey, engine::Vector3 vDefault) {
  const json::NodePtr node = VornaGlobal::GetArray(nodeData, strKey);
  if (!node || node->Size() != 3) return vDefault;
  float arr[3] = {};
  for (size_t i = 0; i < 3; ++i) {
    const json::NodePtr value = node->At(i);
    // One bad element rejects the whole vector: [1, "a", 3] gives the default, not a mix of read
    // and default parts.
    if (!value || !value->IsNumber()) return vDefault;
    arr[i] = static_cast<float>(value->AsDouble());
  }
  return {arr[0], arr[1], arr[2]};
}

}  // namespace

CharacterEffectDataSet::CharacterEffectDataSet(const json::NodePtr& nodeData) {
  m_CharacterTemplateKey = VornaGlobal::GetString(nodeData, "CHARACTER_TEMPLATE_KEY");
  const json::NodePtr rows = VornaGlobal::GetArray(nodeData, "VALUE_SET");
  if (!rows) return;
  for (size_t i = 0; i < rows->Size(); ++i) {
    const json::NodePtr row = rows->At(i);
    if (!row || !row->IsObject()) continue;
    stAnimationEffectData data;
    data.m_AnimationName = VornaGlobal::GetString(row, "ANIMATION");
    const int32_t nType = VornaGlobal::GetInteger(row, "TYPE");
    // The enum has only the values 0 to 4, so a TYPE of 7 or -1 becomes EFFECT_1 and never reaches
    // the cast.
    data.m_Type = nType >= 0 && nType <= 4 ? static_cast<eAnimationEffectType>(nType) : eAnimationEffectType::EFFECT_1;
    data.m_AttachBoneName = VornaGlobal::GetString(row, "BONE");
    // Read only when present, so that a row without it keeps the default of true.
    if (row->Has("FOLLOW_BONE")) data.m_FollowBone = VornaGlobal::GetBool(row, "FOLLOW_BONE");
    data.m_prefabObject = VornaGlobal::GetString(row, "PREFAB");
    data.m_EffectPositionOffset = ReadVector(row, "OFFSET", data.m_EffectPositionOffset);
    data.m_EffectRotation = ReadVector(row, "ROTATION", data.m_EffectRotation);
    data.m_EffectSize = ReadVector(row, "SIZE", data.m_EffectSize);
    data.m_Time = VornaGlobal::GetFloat(row, "TIME");
    data.m_bBackOrder = VornaGlobal::GetBool(row, "BACK_ORDER");
    m_listValueSet.push_back(std::move(data));
  }
}
