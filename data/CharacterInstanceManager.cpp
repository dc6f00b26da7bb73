/*
 * Keeps a user's character records in one dictionary that owns them and hands out raw pointers to
 * them. Every reader, whether for stored JSON, partner records, local rows or answers, builds a
 * complete record first and then passes it to AddCharacter, which refuses an id already held.
 * Lookups walk the dictionary in order and return the first match, so order matters when several
 * records fit. Records without a template may be held, and the lookups by kind or template pass
 * over them.
 */
#include "data/CharacterInstanceManager.h"

#include <algorithm>

#include "core/VornaGlobal.h"
#include "data/CharacterTemplateData.h"
#include "data/ComponentFactory.h"
#include "platform/engine/Log.h"

namespace {

// Asks for all the bits, not just one: held 6 with asked 2 is true, held 2 with asked 6 is false.
// Asking for 0 is true for every record.
bool HoldsAllBits(eItemStorageType eHeld, eItemStorageType eBits) { return (eHeld & eBits) == eBits; }

}  // namespace

std::unique_ptr<CharacterInstanceData> CharacterInstanceManager::CreateInstanceData(
    const CharacterTemplateData* pTemplate) {
  auto pInstanceData = std::make_unique<CharacterInstanceData>();
  // The order matters: the template picks the components, and SetDefaultRank needs both the
  // template and an existing rank component. A null template is accepted and leaves the rank
  // untouched.
  pInstanceData->TEMPLATE_DATA(pTemplate);
  pInstanceData->InitComponentData();
  pInstanceData->SetDefaultRank();
  return pInstanceData;
}

std::unique_ptr<CharacterInstanceData> CharacterInstanceManager::CreateInstanceData(
    int64_t lUniqueID, const CharacterTemplateData* pTemplate) {
  auto pInstanceData = std::make_unique<CharacterInstanceData>(lUniqueID);
  pInstanceData->TEMPLATE_DATA(pTemplate);
  pInstanceData->InitComponentData();
  pInstanceData->SetDefaultRank();
  return pInstanceData;
}

CharacterInstanceData* CharacterInstanceManager::AddCharacter(std::unique_ptr<CharacterInstanceData> pInstanceData) {
  if (!pInstanceData) return nullptr;
  // The id and the raw pointer are read before the move, which leaves pInstanceData empty.
  const int64_t lUniqueID = pInstanceData->UNIQUE_ID();
  CharacterInstanceData* pAdded = pInstanceData.get();
  if (!m_dicCharacterInstanceData.Add(lUniqueID, std::move(pInstanceData))) {
    engine::Log("Character " + std::to_string(lUniqueID) + " is held already; the new record is dropped");
    return nullptr;
  }
  MODIFIER(true);
  return pAdded;
}

CharacterInstanceData* CharacterInstanceManager::ReplaceCharacter(
    int64_t lReplacedUniqueID, std::unique_ptr<CharacterInstanceData> pInstanceData) {
  if (!pInstanceData) return nullptr;
  // Both ids are cleared so that the Add below cannot meet a duplicate: replacing 7 with a record
  // of id 9 removes 7 and any earlier 9. When the two ids are equal, the second Remove finds
  // nothing.
  m_dicCharacterInstanceData.Remove(lReplacedUniqueID);
  const int64_t lUniqueID = pInstanceData->UNIQUE_ID();
  m_dicCharacterInstanceData.Remove(lUniqueID);
  CharacterInstanceData* pAdded = pInstanceData.get();
  m_dicCharacterInstanceData.Add(lUniqueID, std::move(pInstanceData));
  MODIFIER(true);
  return pAdded;
}

void CharacterInstanceManager::RemoveCharacter(int64_t lUniqueID) {
  if (m_dicCharacterInstanceData.Remove(lUniqueID)) MODIFIER(true);
}

CharacterInstanceData* CharacterInstanceManager::GetCharacter(eCharacterType eType) const {
  for (const auto& [lUniqueID, pInstanceData] : m_dicCharacterInstanceData) {
    const CharacterTemplateData* pTemplate = pInstanceData->TEMPLATE_DATA();
    if (pTemplate && pTemplate->CHARACTER_TYPE() == eType) return pInstanceData.get();
  }
  return nullptr;
}

CharacterInstanceData* CharacterInstanceManager::GetCharacter(std::string_view strCharacterTemplateKey) const {
  if (strCharacterTemplateKey.empty()) return nullptr;
  for (const auto& [lUniqueID, pInstanceData] : m_dicCharacterInstanceData) {
    // The template must be present as well, so a record that only kept its key is not found here,
    // though GetHaveCharacterTemplateList still lists that key.
    if (pInstanceData->TEMPLATE_DATA() && pInstanceData->TEMPLATE_KEY() == strCharacterTemplateKey) {
      return pInstanceData.get();
    }
  }
  return nullptr;
}

const std::vector<std::string>& CharacterInstanceManager::GetHaveCharacterTemplateList() {
  // Callers get a reference to this member, so the next call changes the list they hold; copy it
  // to keep it. Two records of one template give the key twice.
  listTemplateKey.clear();
  for (const auto& [lUniqueID, pInstanceData] : m_dicCharacterInstanceData) {
    listTemplateKey.push_back(pInstanceData->TEMPLATE_KEY());
  }
  return listTemplateKey;
}

std::vector<CharacterInstanceData*> CharacterInstanceManager::GetDeathKnightList() const {
  std::vector<CharacterInstanceData*> listHero;
  for (const auto& [lUniqueID, pInstanceData] : m_dicCharacterInstanceData) {
    const CharacterTemplateData* pTemplate = pInstanceData->TEMPLATE_DATA();
    if (!pTemplate) continue;
    const int32_t nType = static_cast<int32_t>(pTemplate->CHARACTER_TYPE());
    // Both ends count: kinds 2 and 49 are listed, 1 and 50 are not.
    if (nType >= 2 && nType <= 49) listHero.push_back(pInstanceData.get());
  }
  return listHero;
}

std::vector<CharacterInstanceData*> CharacterInstanceManager::GetPillagerList() const {
  std::vector<CharacterInstanceData*> listPillager;
  for (const auto& [lUniqueID, pInstanceData] : m_dicCharacterInstanceData) {
    const CharacterTemplateData* pTemplate = pInstanceData->TEMPLATE_DATA();
    if (pTemplate && pTemplate->CHARACTER_TYPE() == eCharacterType::TOMB_PILLAGER) {
      listPillager.push_back(pInstanceData.get());
    }
  }
  // The stable sort keeps dictionary order among equal priorities: 5, 9, 5 becomes 9, then the
  // first 5, then the second. The comparator reads the template without a null check because the
  // loop above admitted only records that have one.
  std::stable_sort(listPillager.begin(), listPillager.end(),
                   [](const CharacterInstanceData* pLeft, const CharacterInstanceData* pRight) {
                     return pLeft->TEMPLATE_DATA()->PRIORITY() > pRight->TEMPLATE_DATA()->PRIORITY();
                   });
  return listPillager;
}

CharacterInstanceData* CharacterInstanceManager::GetEquipCharacter(eItemStorageType eStorageType) const {
  for (const auto& [lUniqueID, pInstanceData] : m_dicCharacterInstanceData) {
    if (HoldsAllBits(pInstanceData->STORAGE_TYPE(), eStorageType)) return pInstanceData.get();
  }
  return nullptr;
}

void CharacterInstanceManager::UnEquipCharacter(eItemStorageType eStorageType) {
  for (const auto& [lUniqueID, pInstanceData] : m_dicCharacterInstanceData) {
    // A record holding only part of the asked bits is left alone: asked 6, a held 2 stays 2, while
    // a held 7 becomes 1. All matching records are changed, not just the first.
    if (HoldsAllBits(pInstanceData->STORAGE_TYPE(), eStorageType)) pInstanceData->RemoveInventoryType(eStorageType);
  }
}

CharacterInstanceData* CharacterInstanceManager::ReadData(const std::string& strJsonData) {
  auto pInstanceData = std::make_unique<CharacterInstanceData>();
  pInstanceData->Parse(strJsonData);
  pInstanceData->FRESH_DATA(false);
  engine::Log("Added:" + pInstanceData->TEMPLATE_KEY());
  return AddCharacter(std::move(pInstanceData));
}

CharacterInstanceData* CharacterInstanceManager::ReadData(const CharacterDataClient& characterDataClient,
                                                          int32_t nIndex) {
  // Checked up front because ParseDbData carries on when the key names no template.
  if (!CharacterInstanceData::FindTemplate(characterDataClient.TEMPLATE_DATA)) return nullptr;
  auto pInstanceData = std::make_unique<CharacterInstanceData>();
  pInstanceData->ParseDbData(characterDataClient, nIndex);
  pInstanceData->FRESH_DATA(true);
  pInstanceData->IS_AURA(characterDataClient.IS_AURA);
  return AddCharacter(std::move(pInstanceData));
}

CharacterInstanceData* CharacterInstanceManager::ReadData(int64_t lDataID, const std::string& strTemplateID,
                                                          const std::string& strStorageType,
                                                          const std::string& strComponentData) {
  const CharacterTemplateData* pTemplate = CharacterInstanceData::FindTemplate(strTemplateID);
  // A null pTemplate still gives a record, so the row is not lost. The defaults are set up here
  // first and the stored component text is applied to them afterwards.
  std::unique_ptr<CharacterInstanceData> pInstanceData = CreateInstanceData(lDataID, pTemplate);
  // A record without a template still keeps the key it was stored with.
  if (!pTemplate) pInstanceData->TEMPLATE_KEY(strTemplateID);
  // Several presets are written as their names joined by ", "; they read back as all of them.
  pInstanceData->STORAGE_TYPE(ItemStorageTypeFromText(strStorageType));
  ComponentFactory::ParseComponentToInstanceData(pInstanceData.get(), strComponentData);
  return AddCharacter(std::move(pInstanceData));
}

BaseInstanceData* CharacterInstanceManager::GetAnswerRecord(int64_t lUniqueID) const { return GetCharacter(lUniqueID); }

BaseInstanceData* CharacterInstanceManager::AddAnswerRecord(int64_t lUniqueID, const json::NodePtr& value) {
  auto pData = std::make_unique<CharacterInstanceData>(lUniqueID);
  (void)pData->Parse(value);
  // Parse can read an id from the answer itself, so this step comes after it, and before
  // AddCharacter, which files the record under the id it then carries.
  KeepAnswerID(*pData, lUniqueID);
  return AddCharacter(std::move(pData));
}

void CharacterInstanceManager::RemoveAnswerRecord(int64_t lUniqueID) { RemoveCharacter(lUniqueID); }

bool CharacterInstanceManager::ReadRowRecord(const std::vector<AnyValue>& listRow) {
  using G = VornaGlobal;
  // Columns 1 to 4 hold id, template key, placement text and component text; column 0 is not read.
  // A row whose id is already held also gives false, since AddCharacter then returns null.
  if (listRow.size() < 5) return false;
  return ReadData(G::GetLong(_RowColumn(listRow, 1)), G::GetString(_RowColumn(listRow, 2)),
                  G::GetString(_RowColumn(listRow, 3)), G::GetString(_RowColumn(listRow, 4))) != nullptr;
}
