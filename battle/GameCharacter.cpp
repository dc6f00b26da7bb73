#include "battle/GameCharacter.h"

#include "battle/CharacterManager.h"
#include "battle/SkillBuffManager.h"
#include "battle/SkillManager.h"
#include "data/CharacterInstanceData.h"
#include "data/StatSheetTable.h"
#include "data/UserManager.h"
#include "platform/engine/Engine.h"

GameCharacter::GameCharacter() { m_CharacterFactorTable.TARGET_CHARACTER(this); }

void GameCharacter::SetTemplate(const CharacterTemplateData* pTemplate) {
  m_TemplateData = pTemplate;
  if (!pTemplate) return;
  const std::shared_ptr<FactorTable>& pTable = pTemplate->FACTOR_TABLE();
  if (!pTable->IsSheet(FactorTable::CHAR_SHEET)) {
    pTable->AddSheet(FactorTable::CHAR_SHEET, StatSheetTable::Instance()->GetStatSheet(pTemplate->SHEET_NAME()));
    pTable->InitData();
  }
  m_CharacterFactorTable.SetCharacterFactorTable(pTable);
}

stCharacterGrowth GameCharacter::_ReadGrowth() const {
  stCharacterGrowth growth;
  if (!m_charInstanceData) return growth;
  if (const auto* pLevel = static_cast<const CharacterLevelComponent*>(
          m_charInstanceData->GetComponent(eInstanceComponentType::CHARACTER_LEVEL))) {
    growth.LEVEL = pLevel->LEVEL();
  }
  if (const auto* pEnhance = static_cast<const CharacterEnhanceComponent*>(
          m_charInstanceData->GetComponent(eInstanceComponentType::CHARACTER_ENHANCE))) {
    growth.ENHANCE = pEnhance->ENHANCE();
  }
  if (const auto* pRank = static_cast<const CharacterRankComponent*>(
          m_charInstanceData->GetComponent(eInstanceComponentType::CHARACTER_RANK))) {
    growth.RANK = pRank->RANK();
  }
  return growth;
}

void GameCharacter::Refresh(int32_t nLevelAdd) {
  if (!m_charInstanceData) return;
  RefreshLevels(_ReadGrowth(), nLevelAdd);
}

void GameCharacter::RefreshLevels(const stCharacterGrowth& growth, int32_t nLevelAdd) {
  const eCharacterType eType = m_TemplateData ? m_TemplateData->CHARACTER_TYPE() : eCharacterType::NONE;
  int32_t nLevel = m_CharacterFactorTable.LEVEL();
  if (m_bForceLevelOne) {
    nLevel = IsPetType(eType) ? 0 : 1;
  } else if (growth.LEVEL) {
    nLevel = *growth.LEVEL + nLevelAdd;
  } else if (IsPetType(eType)) {
    nLevel = 0;
  } else if (eType == eCharacterType::DARK_MAGE) {
    // Without a level component the dark mage fights at the player's dark-mage level; with no
    // player user yet it keeps the stat table's level, as every other kind does.
    if (UserData* pSelf = UserManager::Instance()->GetSelf()) nLevel = pSelf->GetDarkMageLevel();
  }
  const int32_t nEnhance = growth.ENHANCE.value_or(m_CharacterFactorTable.ENHANCE());
  const int32_t nRank = growth.RANK.value_or(m_CharacterFactorTable.RANK());
  m_CharacterFactorTable.SetChange(nLevel, nEnhance, nRank);
}

void GameCharacter::RefreshTeamStat() {
  if (CharacterManager::HasInstance()) CharacterManager::Instance()->RefreshTeamStat(m_TeamType);
}

FactorTable* GameCharacter::GetTeamStat() {
  return CharacterManager::HasInstance() ? CharacterManager::Instance()->GetTeamStat(m_TeamType) : nullptr;
}

std::shared_ptr<FactorTable> GameCharacter::GetBuffFactorTable() {
  if (!SkillBuffManager::HasInstance()) return nullptr;
  return SkillBuffManager::Instance()->GetBuffFactorTable(m_charInstanceData);
}

FactorTable* GameCharacter::GetTeamStatSimulation(eItemStorageType eStorageType, double dCacheSeconds) {
  if (!CharacterManager::HasInstance()) return nullptr;
  return CharacterManager::Instance()->GetTeamStatSimulation(m_TeamType, eStorageType, dCacheSeconds);
}

bool GameCharacterSkillData::IsAvailable(double dNow) const {
  if (!m_bLearned || m_bBlock || !SKILL_DATA) return false;
  return m_dLastUseTime < 0 || m_dLastUseTime + SKILL_DATA->COOLTIME() < dNow;
}

void GameCharacter::InitSkills() {
  m_pSelectSkill = nullptr;
  m_listNormalAttack.clear();
  m_listActiveSkill.clear();
  if (!m_TemplateData) return;
  auto fill = [](const std::vector<std::string>& listKey, std::vector<GameCharacterSkillData>& listOut) {
    for (const std::string& strKey : listKey) {
      GameCharacterSkillData skill;
      skill.SKILL_DATA = SkillManager::Instance()->GetSkillData(strKey);
      skill.m_nSkillIndex = static_cast<int32_t>(listOut.size());
      listOut.push_back(skill);
    }
  };
  fill(m_TemplateData->LIST_NORMAL_ATTACK(), m_listNormalAttack);
  fill(m_TemplateData->LIST_SKILL(), m_listActiveSkill);
}

const GameCharacterSkillData* GameCharacter::GetNormalAttack(int32_t nIndex) const {
  if (nIndex < 0 || nIndex >= static_cast<int32_t>(m_listNormalAttack.size())) return nullptr;
  return &m_listNormalAttack[static_cast<size_t>(nIndex)];
}

void GameCharacter::SelectSkill(int32_t nValue) {
  std::vector<GameCharacterSkillData>& list = nValue < 1000 ? m_listNormalAttack : m_listActiveSkill;
  const int32_t nIndex = nValue < 1000 ? nValue : nValue - 1000;
  m_pSelectSkill =
      (nIndex >= 0 && nIndex < static_cast<int32_t>(list.size())) ? &list[static_cast<size_t>(nIndex)] : nullptr;
}

GameCharacterSkillData* GameCharacter::GetAvailableSkill() {
  const double dNow = engine::World().Time();
  for (GameCharacterSkillData& skill : m_listActiveSkill) {
    if (skill.IsAvailable(dNow)) return &skill;
  }
  return nullptr;
}

float GameCharacter::ATTACK_SPEED() {
  return static_cast<float>(m_CharacterFactorTable.GetCalcFactorData(eCalcStatType::ATTACK_SPEED, true));
}

float GameCharacter::MOVE_SPEED() {
  return static_cast<float>(m_CharacterFactorTable.GetCalcFactorData(eCalcStatType::MOVE_SPEED, true));
}

std::any GameCharacter::GetData(std::string_view strKey, const ObjectArgs& args) {
  return m_Observer ? m_Observer->GetData(strKey, args) : std::any();
}

void GameCharacter::ThrowEventObject(std::string_view strKey, const ObjectArgs& args) {
  if (m_Observer) m_Observer->ThrowEventObject(strKey, args);
}

void GameCharacter::ThrowEventInt(std::string_view strKey, int32_t nValue) {
  if (m_Observer) m_Observer->ThrowEventInt(strKey, nValue);
}
