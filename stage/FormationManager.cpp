/*
 * Reads the formation table into one template per kind and keeps one formation per user id. A row
 * has to pass three checks, in order: its key names a kind, its value is an object, and its kind
 * is not taken yet. Formations are made on demand by AddFormation and found by GetFormation; they
 * do not depend on the templates.
 */
#include "stage/FormationManager.h"

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "data/TableLog.h"

// Exact, case-sensitive match, so a new enum value stays unreadable from the table until it gets a
// line here.
std::optional<eFormationType> ParseFormationType(std::string_view strKey) {
  if (strKey == "STORY_DEFAULT") return eFormationType::STORY_DEFAULT;
  return std::nullopt;
}

void BaseFormation::AddSummonCharacter(eCharacterType eType, GameCharacter* pCharacter) {
  if (!pCharacter) return;
  // emplace leaves an existing entry alone, so replacing a character takes RemoveSummonCharacter
  // first.
  m_dicSummonCharacter.emplace(eType, pCharacter);
}

void FormationManager::InitData() {
  LoadDataFile(VornaString::FORMATION_TEMPLATE,
               DataFileLoaderFunc::Bind(this, &FormationManager::_LoadFormationTemplate));
}

void FormationManager::_LoadFormationTemplate(const std::string& textAsset) {
  const json::NodePtr root = ParseTableRoot(textAsset, VornaString::FORMATION_TEMPLATE);
  if (!root) return;
  for (const auto& [strGroup, group] : root->Members()) {
    if (!group || !group->IsObject()) continue;
    for (const auto& [strKey, node] : group->Members()) {
      const std::optional<eFormationType> eType = ParseFormationType(strKey);
      if (!eType) {
        LogTableError(VornaString::FORMATION_TEMPLATE, strKey, "names no formation kind; skipped");
        continue;
      }
      if (!node || !node->IsObject()) {
        LogTableError(VornaString::FORMATION_TEMPLATE, strKey, "not an object; skipped");
        continue;
      }
      if (m_dicTemplate.contains(*eType)) {
        LogTableError(VornaString::FORMATION_TEMPLATE, strKey, "a second template of its kind; the first is kept");
        continue;
      }
      FormationTemplate data;
      data.KEY = strKey;
      data.FORMATION_TYPE = *eType;
      data.PREFAB_NAME = VornaGlobal::GetString(node, "PREFAB_NAME");
      data.BUNDLE_NAME = VornaGlobal::GetString(node, "BUNDLE_NAME");
      m_dicTemplate.emplace(*eType, std::move(data));
    }
  }
}

BaseFormation* FormationManager::AddFormation(const std::string& strUserId, eFormationType /*eType*/) {
  if (strUserId.empty()) return nullptr;
  auto it = m_dicFormation.find(strUserId);
  if (it == m_dicFormation.end())
    it = m_dicFormation.emplace(strUserId, std::make_unique<BaseFormation>(strUserId)).first;
  // The map owns the formation through a unique_ptr, so this pointer stays valid when other users
  // are added.
  return it->second.get();
}

BaseFormation* FormationManager::GetFormation(std::string_view strUserId) const {
  if (strUserId.empty()) return nullptr;
  const auto it = m_dicFormation.find(strUserId);
  return it == m_dicFormation.end() ? nullptr : it->second.get();
}

const FormationTemplate* FormationManager::GetFormationTemplate(eFormationType eType) const {
  const auto it = m_dicTemplate.find(eType);
  // Points into the map, whose nodes do not move when further kinds are added.
  return it == m_dicTemplate.end() ? nullptr : &it->second;
}
