#pragma once
// Formations: per user, the dark mage and the summoned characters of one side, and the scene
// templates of the formation kinds ("FORMATION_TEMPLATE"). Where the fighters stand is decided by
// the combat start and the spawn areas; the start-up makes no formation manager, so this model and
// its table stay unread until a mode asks for them.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/ManagerBase.h"
#include "data/CharacterTypes.h"
#include "platform/engine/Prefab.h"

class GameCharacter;

enum class eFormationType : int32_t {
  STORY_DEFAULT = 0,
};

// The kind a table key names, or none.
std::optional<eFormationType> ParseFormationType(std::string_view strKey);

struct FormationTemplate {
  std::string KEY;
  eFormationType FORMATION_TYPE = eFormationType::STORY_DEFAULT;
  std::string PREFAB_NAME;
  std::string BUNDLE_NAME;
  // The loaded scene template; the table loader leaves it empty. Not owned.
  engine::Prefab* PREFAB_FORMATION_OBJECT = nullptr;
};

class BaseFormation {
 public:
  explicit BaseFormation(std::string strUserId) : m_strUserId(std::move(strUserId)) {}

  const std::string& USER_ID() const { return m_strUserId; }
  GameCharacter* DARK_MAGE_CHARACTER() const { return m_pDarkMage; }
  const std::map<eCharacterType, GameCharacter*>& DIC_SUMMON_CHARACTER() const { return m_dicSummonCharacter; }

  // Characters are not owned.
  void SetDarkMageCharacter(GameCharacter* pCharacter) { m_pDarkMage = pCharacter; }
  // Ignored for a null character or a type that already has one.
  void AddSummonCharacter(eCharacterType eType, GameCharacter* pCharacter);
  // True when the type had a character.
  bool RemoveSummonCharacter(eCharacterType eType) { return m_dicSummonCharacter.erase(eType) > 0; }

 private:
  std::string m_strUserId;
  GameCharacter* m_pDarkMage = nullptr;
  std::map<eCharacterType, GameCharacter*> m_dicSummonCharacter;
};

class FormationManager : public BaseManager<FormationManager> {
 public:
  void InitData() override;

  // Null for an empty id; the id's formation, made on first request. The kind is not used.
  BaseFormation* AddFormation(const std::string& strUserId, eFormationType eType);
  // Null for an empty or unknown id.
  BaseFormation* GetFormation(std::string_view strUserId) const;
  // Null for a kind the table did not give.
  const FormationTemplate* GetFormationTemplate(eFormationType eType) const;
  size_t TEMPLATE_COUNT() const { return m_dicTemplate.size(); }

  void _LoadFormationTemplate(const std::string& textAsset);

 private:
  std::map<eFormationType, FormationTemplate> m_dicTemplate;
  std::map<std::string, std::unique_ptr<BaseFormation>, std::less<>> m_dicFormation;
};
