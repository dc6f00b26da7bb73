#include "battle/BaseSkill.h"

#include <map>
#include <utility>

#include "battle/SkillManager.h"

namespace {

std::map<std::string, SkillObjectRegistry::AddComponentFunc, std::less<>>& Registry() {
  static std::map<std::string, SkillObjectRegistry::AddComponentFunc, std::less<>> s_dicRegistry;
  return s_dicRegistry;
}

}  // namespace

void SkillObjectRegistry::Register(std::string strTemplateName, AddComponentFunc fnAdd) {
  Registry()[std::move(strTemplateName)] = std::move(fnAdd);
}

const SkillObjectRegistry::AddComponentFunc* SkillObjectRegistry::Find(std::string_view strTemplateName) {
  const auto it = Registry().find(strTemplateName);
  return it == Registry().end() ? nullptr : &it->second;
}

void BaseSkill::Awake() {}

void BaseSkill::OnDestroy() {
  if (SkillManager::HasInstance()) SkillManager::Instance()->_ForgetSkill(this);
}

engine::BoxCollider* BaseSkill::BOX_COLLIDER() { return m_BoxCollider; }

void BaseSkill::InitSkill() {}

void BaseSkill::ClearSkill() {
  m_listEffect.clear();
  m_pOwner = nullptr;
  m_pTarget = nullptr;
  m_pSkillData = nullptr;
  m_pSkillTemplate = nullptr;
  m_bEnd = false;
  m_RunType = eSkillRunType::NORMAL;
  m_bRunning = true;
  m_ParentTransform.Reset();
  m_SkillClientData = nullptr;
}

engine::GameObject* BaseSkill::_MakeEffect(engine::Transform*, const stSkillClientData*, float, int32_t, bool) {
  return nullptr;
}

engine::GameObject* BaseSkill::_MakeEffect(engine::Transform*, const stSkillClientData*, float, GameCharacter*, bool) {
  return nullptr;
}
