/*
 * Fills one character record from a JSON tree, a partner-service record or another character, and
 * writes it back through the single field table in FIELDS. The template key and the template
 * pointer are held apart: the key is what gets stored, the pointer is looked up from it and may be
 * null. Reading goes key first, then template, then components, because the template decides the
 * default components.
 */
#include "data/CharacterInstanceData.h"

#include "core/VornaGlobal.h"
#include "data/CharacterTemplateData.h"
#include "data/ComponentFactory.h"
#include "data/RecordFields.h"
#include "platform/engine/Log.h"

namespace {

// The component of that type, made and added when the record has none; null only when no
// component can be made for the type.
template <class T>
T* TakeComponent(BaseInstanceData& instanceData, eInstanceComponentType eType) {
  if (InstanceComponent* pHeld = instanceData.GetComponent(eType)) return static_cast<T*>(pHeld);
  std::unique_ptr<InstanceComponent> pNew = ComponentFactory::CreateComponent(eType);
  // The raw pointer is taken before the move, since pNew is empty afterwards. The cast is
  // unchecked, so T has to be the class the factory makes for eType.
  T* pComponent = static_cast<T*>(pNew.get());
  if (!pNew || !instanceData.AddComponent(std::move(pNew))) return nullptr;
  return pComponent;
}

}  // namespace

const CharacterTemplateData* CharacterInstanceData::FindTemplate(std::string_view strTemplateKey) {
  const ICharacterTemplateSource* pSource = TemplateSource::Get();
  return strTemplateKey.empty() || !pSource ? nullptr : pSource->GetTemplate(strTemplateKey);
}

void CharacterInstanceData::TEMPLATE_KEY(std::string strKey) {
  m_templateKey = std::move(strKey);
  // Keeps pointer and key in agreement: with template "A" held, setting "B" leaves null until
  // ResolveTemplate runs, while setting "A" again keeps the pointer.
  if (m_TemplateData && m_TemplateData->KEY() != m_templateKey) m_TemplateData = nullptr;
}

bool CharacterInstanceData::ResolveTemplate() {
  m_TemplateData = FindTemplate(m_templateKey);
  return m_TemplateData != nullptr;
}

void CharacterInstanceData::TEMPLATE_DATA(const CharacterTemplateData* pTemplate) {
  m_TemplateData = pTemplate;
  // Null clears the pointer alone; the key stays, so the record can still be written with it.
  if (pTemplate) m_templateKey = pTemplate->KEY();
}

void CharacterInstanceData::SetInventory(eItemStorageType eBits) {
  m_StorageType = m_StorageType | eBits;
  MODIFIER(true);
}

void CharacterInstanceData::RemoveInventoryType(eItemStorageType eBits) {
  m_StorageType = m_StorageType & ~eBits;
  MODIFIER(true);
}

void CharacterInstanceData::SetDefaultRank() {
  if (!m_TemplateData) return;
  // A template rank of 0 or -3 becomes 1, and 4 stays 4. The value goes only into a rank component
  // that already exists, so InitComponentData has to run first.
  const int32_t nRank = m_TemplateData->DEFAULT_RANK() >= 1 ? m_TemplateData->DEFAULT_RANK() : 1;
  if (auto* pRank = static_cast<CharacterRankComponent*>(GetComponent(eInstanceComponentType::CHARACTER_RANK))) {
    pRank->RANK(nRank);
  }
}

const std::vector<std::string>* CharacterInstanceData::_GetComponentString() const {
  return m_TemplateData ? &m_TemplateData->LIST_COMPONENT() : nullptr;
}

const RecordSchema<CharacterInstanceData>& CharacterInstanceData::FIELDS() {
  using Record = CharacterInstanceData;
  using Field = RecordField<Record>;
  static const RecordSchema<Record> s_schema =
      RecordSchema<Record>(
          {
              IdField<Record>(),
              Field(
                  "TEMPLATE", eFieldKind::TEXT, [](const Record& record) -> FieldValue { return record.m_templateKey; },
                  [](Record& record, FieldValue value) { record.TEMPLATE_KEY(record_fields::AsText(value)); },
                  std::string())
                  .Row(eFieldKind::TEXT),
              Field("COMPONENT", eFieldKind::COMPONENTS, nullptr, nullptr, FieldValue()).Row(eFieldKind::COMPONENTS),
              Field(
                  "INVEN_TYPE", eFieldKind::INT,
                  [](const Record& record) -> FieldValue { return static_cast<int64_t>(record.m_StorageType); },
                  [](Record& record, FieldValue value) {
                    // Goes through the setter, so reading this field also marks the record.
                    record.STORAGE_TYPE(static_cast<eItemStorageType>(record_fields::AsLong(value)));
                  },
                  int64_t{0})
                  .Row(eFieldKind::STORAGE_TEXT),
              Field(
                  "IS_AURA", eFieldKind::BOOL, [](const Record& record) -> FieldValue { return record.m_bAura; },
                  [](Record& record, FieldValue value) { record.m_bAura = record_fields::AsBool(value); }, false),
          })
          .Order(eRecordForm::ROW, {"ID", "TEMPLATE", "INVEN_TYPE", "COMPONENT"});
  return s_schema;
}

json::NodePtr CharacterInstanceData::ToDictionary() const { return FIELDS().WriteObject(*this, eRecordForm::STORE); }

bool CharacterInstanceData::Parse(const json::NodePtr& nodeData) {
  FIELDS().ReadObject(*this, nodeData, eRecordForm::STORE);
  // The template picks the components a record without stored ones gets.
  ResolveTemplate();
  FIELDS().ReadComponents(*this, nodeData);
  return true;
}

bool CharacterInstanceData::ParseDbData(const CharacterDataClient& charDb, int32_t nIndex) {
  (void)nIndex;
  UNIQUE_ID(charDb.UNIQUE_ID);
  // An unknown key leaves the record's earlier key and template as they were. This has to come
  // before InitComponentData, which needs the template to pick the components.
  if (const CharacterTemplateData* pTemplate = FindTemplate(charDb.TEMPLATE_DATA)) TEMPLATE_DATA(pTemplate);
  m_bAura = charDb.IS_AURA;
  STORAGE_TYPE(static_cast<eItemStorageType>(charDb.STORAGE_TYPE));
  InitComponentData();
  // Each step needs the one before; a failing step leaves what was read so far.
  const auto fail = [this] {
    engine::Log("Error:" + UNIQUE_ID_STRING() + " - " + m_templateKey);
    return true;
  };
  auto* pLevel = TakeComponent<CharacterLevelComponent>(*this, eInstanceComponentType::CHARACTER_LEVEL);
  if (!pLevel) return fail();
  pLevel->LEVEL(charDb.CHARACTER_LEVEL);
  auto* pRank = TakeComponent<CharacterRankComponent>(*this, eInstanceComponentType::CHARACTER_RANK);
  if (!pRank) return fail();
  pRank->RANK(charDb.CHARACTER_RANK);
  auto* pEnhance = TakeComponent<CharacterEnhanceComponent>(*this, eInstanceComponentType::CHARACTER_ENHANCE);
  if (!pEnhance) return fail();
  pEnhance->ENHANCE(charDb.CHARACTER_ENHANCE);
  return true;
}

stDBStatement CharacterInstanceData::GetSaveQuery(int64_t lUserID) const {
  // The user id joins the four ROW fields to make five values; IS_AURA has no row form and is left
  // out.
  return FIELDS().WriteRowStatement(*this, "", {AnyValue(lUserID)});
}

std::unique_ptr<CharacterInstanceData> CharacterInstanceData::CloneData() const {
  auto pClone = std::make_unique<CharacterInstanceData>();
  // Going through the store form gives the copy its own components and looks its template up again
  // by key. The dummy flag is not in the field table, so it is carried over by hand, as any other
  // member kept out of FIELDS would have to be.
  pClone->Parse(ToDictionary());
  pClone->m_bDummy = m_bDummy;
  return pClone;
}
