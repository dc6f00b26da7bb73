/*
 * Keeps passive buffs per character and turns them into stat tables on request. AddBuff files a
 * buff under the character's UNIQUE_ID, and the table getters build a new FactorTable by calling
 * Apply on the buffs concerned. A skill record is recognised by its address, not its contents.
 * Buffs hold plain pointers to the character and the record, so both must outlive them.
 */
#include "battle/SkillBuffManager.h"

#include <algorithm>
#include <atomic>
#include <string>

#include "battle/SkillInstanceData.h"
#include "battle/SkillManager.h"
#include "data/CharacterInstanceData.h"
#include "data/StatSheetTable.h"
#include "platform/engine/Engine.h"

namespace {

constexpr double kSweepRealSeconds = 1.0;

// Every template's sheet gets its own key, so one sheet named twice counts twice.
std::string FreshSheetKey() {
  // Atomic, so calls from different threads still get different keys.
  static std::atomic<int64_t> s_lNext{1};
  return std::to_string(s_lNext++);
}

const SkillData* DataOf(const SkillInstanceData* pSkill) { return pSkill ? pSkill->SKILL_DATA() : nullptr; }

}  // namespace

void SkillPassiveData::Apply(FactorTable* pTarget) {
  const SkillData* pData = DataOf(m_SkillInstanceData);
  if (!pTarget || !pData) return;
  // Starts from an empty table on each call. Because every sheet gets a fresh key, sheets left
  // from an earlier Apply would be added to, not replaced.
  m_FactorTable.Clear();
  m_FactorTable.InitData();
  const SkillManager* pSkills = SkillManager::Instance();
  for (const auto* pList : {&pData->LIST_COMBO_A(), &pData->LIST_COMBO_B(), &pData->LIST_COMBO_C()}) {
    for (const std::string& strTemplateKey : *pList) {
      const SkillTemplate* pTemplate = pSkills->GetSkillTemplate(strTemplateKey);
      const BaseStatSheet* pSheet =
          pTemplate ? StatSheetTable::Instance()->GetStatSheet(pTemplate->SHEET_NAME()) : nullptr;
      if (pSheet) m_FactorTable.AddSheet(FreshSheetKey(), pSheet);
    }
  }
  m_FactorTable.FACTOR_TABLE_TYPE(eFactorTableType::SKILL);
  // The level is read at this moment, so a raised skill counts from the next table built.
  m_FactorTable.SetChange(m_SkillInstanceData->SKILL_LEVEL(), 0, 0, 0);
  pTarget->CopyFactorData(m_FactorTable);
}

bool SkillPassiveData::UpdatePassiveData() {
  const SkillData* pData = DataOf(m_SkillInstanceData);
  if (!pData) return false;
  m_ElapsedTime += engine::World().SmoothDeltaTime();
  // A BUFF_TIME of zero or less never runs out. With 5, the buff still holds at exactly 5 seconds
  // and ends above that.
  if (pData->BUFF_TIME() <= 0) return true;
  return m_ElapsedTime <= pData->BUFF_TIME();
}

// Needs a non-null character; the callers test for null first.
int64_t SkillBuffManager::_CharacterID(const CharacterInstanceData* pCharacter) const {
  return pCharacter->UNIQUE_ID();
}

void SkillBuffManager::AddBuff(const CharacterInstanceData* pCharacter, const SkillInstanceData* pSkill) {
  const SkillData* pData = DataOf(pSkill);
  if (!pCharacter || !pData || pData->SKILL_DATA_TYPE() != eSkillDataType::NORMAL) return;
  auto pBuff = std::make_unique<SkillPassiveData>(pCharacter, pSkill);
  // Removing the old buff first keeps one buff per record and character, so its stats are not
  // counted twice. The new buff's elapsed time starts at 0.
  if (HasBuff(pCharacter, pSkill)) Remove(pCharacter, pSkill);
  m_dicPassiveData[_CharacterID(pCharacter)].push_back(std::move(pBuff));
}

bool SkillBuffManager::HasBuff(const CharacterInstanceData* pCharacter, const SkillInstanceData* pSkill) const {
  const BuffList* pList = GetBuffList(pCharacter);
  return pList && std::any_of(pList->begin(), pList->end(),
                              [pSkill](const auto& pBuff) { return pBuff->SKILL_INSTANCE_DATA() == pSkill; });
}

void SkillBuffManager::Remove(const CharacterInstanceData* pCharacter, const SkillInstanceData* pSkill) {
  if (!pCharacter) return;
  const auto itList = m_dicPassiveData.find(_CharacterID(pCharacter));
  if (itList == m_dicPassiveData.end()) return;
  BuffList& list = itList->second;
  const auto it = std::find_if(list.begin(), list.end(),
                               [pSkill](const auto& pBuff) { return pBuff->SKILL_INSTANCE_DATA() == pSkill; });
  // One erase is enough, since AddBuff allows no duplicates. The character's list stays in the map
  // even when empty, so GetBuffList then returns an empty list and not null.
  if (it != list.end()) list.erase(it);
}

std::vector<const CharacterInstanceData*> SkillBuffManager::RemoveSkill(const SkillInstanceData* pSkill) {
  std::vector<const CharacterInstanceData*> listOwner;
  if (!pSkill) return listOwner;
  // The map is keyed by character, so finding a skill's holders means walking every list. Owners
  // are noted before their buff is destroyed.
  for (auto& [lID, list] : m_dicPassiveData) {
    std::erase_if(list, [pSkill, &listOwner](const auto& pBuff) {
      if (pBuff->SKILL_INSTANCE_DATA() != pSkill) return false;
      listOwner.push_back(pBuff->OWNER());
      return true;
    });
  }
  return listOwner;
}

const SkillBuffManager::BuffList* SkillBuffManager::GetBuffList(const CharacterInstanceData* pCharacter) const {
  if (!pCharacter) return nullptr;
  const auto it = m_dicPassiveData.find(_CharacterID(pCharacter));
  // Points into the map, so it is valid only until Clear drops the entry.
  return it == m_dicPassiveData.end() ? nullptr : &it->second;
}

std::shared_ptr<FactorTable> SkillBuffManager::GetBuffFactorTable(const CharacterInstanceData* pCharacter) const {
  auto pTable = std::make_shared<FactorTable>();
  if (const BuffList* pList = GetBuffList(pCharacter)) {
    // Apply rewrites the buff's own m_FactorTable, so even this const method changes shared state.
    for (const auto& pBuff : *pList) pBuff->Apply(pTable.get());
  }
  return pTable;
}

std::shared_ptr<FactorTable> SkillBuffManager::GetAllBuffFactorTable() const {
  auto pTable = std::make_shared<FactorTable>();
  for (const auto& [lID, list] : m_dicPassiveData) {
    for (const auto& pBuff : list) pBuff->Apply(pTable.get());
  }
  return pTable;
}

void SkillBuffManager::Clear(const CharacterInstanceData* pCharacter) {
  if (pCharacter) m_dicPassiveData.erase(_CharacterID(pCharacter));
}

engine::Routine SkillBuffManager::_UpdateBuff() {
  while (true) {
    co_await engine::WaitRealSeconds{kSweepRealSeconds};
    // The sweep does not suspend between lists, so other routines on the same thread cannot change
    // the map halfway through.
    for (auto& [lID, list] : m_dicPassiveData) {
      std::erase_if(list, [](const auto& pBuff) { return !pBuff->UpdatePassiveData(); });
    }
  }
}
