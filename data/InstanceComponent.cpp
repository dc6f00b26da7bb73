/*
 * Binds the level, enhance and rank parts of a record to JSON. Reading runs from text to node to
 * the component's field table, which stores each value through the public setter, so the setter's
 * own marking rule also applies to loaded data. Writing goes through the same table, either as the
 * stored JSON object or as a plain map. A setter reports its change to the owning record through
 * SetModifier, which has an effect only once a parent is set.
 */
#include "data/InstanceComponent.h"

#include "core/VornaGlobal.h"
#include "data/BaseInstanceData.h"
#include "data/RecordFields.h"

bool InstanceComponent::Parse(const std::string& strText) {
  json::stParseResult parsed = json::Parse(strText);
  // Text that fails to parse, or whose root is not an object, reaches the node overload as null,
  // so the derived class's field table decides the result. Ok() is tested first because the node
  // is dereferenced right after it.
  return Parse(parsed.Ok() && parsed.m_Node->IsObject() ? parsed.m_Node : nullptr);
}

std::string InstanceComponent::ToString() const {
  // A null node still gives valid JSON text, an empty object.
  const json::NodePtr node = ToDictionary();
  return node ? node->ToString() : std::string("{}");
}

void InstanceComponent::SetModifier(bool bFlag) {
  // A component not yet taken by a record changes silently; values set before that leave no mark.
  if (!m_ParentInstanceData) return;
  // The old flag is ORed in, so passing false writes back the flag the record already had and a
  // pending change survives.
  m_ParentInstanceData->MODIFIER(m_ParentInstanceData->MODIFIER() || bFlag);
}

// ---- Level ----

void CharacterLevelComponent::LEVEL(int32_t nLevel) {
  m_nLevel = nLevel;
  SetModifier(true);
}

const RecordSchema<CharacterLevelComponent>& CharacterLevelComponent::FIELDS() {
  using Record = CharacterLevelComponent;
  // Built on the first call and shared by all level components. The accessors are captureless and
  // get the record as an argument, so the table holds no state of any one component. The closing 0
  // is the value for a missing member: reading {} turns the initial level 1 into 0.
  static const RecordSchema<Record> s_schema({
      RecordField<Record>(
          "LEVEL", eFieldKind::INT,
          [](const Record& record) -> FieldValue { return static_cast<int64_t>(record.m_nLevel); },
          [](Record& record, FieldValue value) { record.LEVEL(static_cast<int32_t>(record_fields::AsLong(value))); },
          int64_t{0}),
  });
  return s_schema;
}

json::NodePtr CharacterLevelComponent::ToDictionary() const { return FIELDS().WriteObject(*this, eRecordForm::STORE); }

AnyDictionary CharacterLevelComponent::ToNewDictionary() const { return FIELDS().WriteMap(*this); }

bool CharacterLevelComponent::Parse(const json::NodePtr& nodeData) {
  // Goes through LEVEL(), so loading into a component with a parent marks that record even when
  // the stored level equals the current one.
  return FIELDS().ReadObject(*this, nodeData, eRecordForm::STORE);
}

// ---- Enhance ----

void CharacterEnhanceComponent::ENHANCE(int32_t nEnhance) {
  // Returning early keeps the record unmarked: reading a stored 0 into a new component, which
  // starts at 0, flags nothing.
  if (m_nEnhance == nEnhance) return;
  m_nEnhance = nEnhance;
  SetModifier(true);
}

const RecordSchema<CharacterEnhanceComponent>& CharacterEnhanceComponent::FIELDS() {
  using Record = CharacterEnhanceComponent;
  static const RecordSchema<Record> s_schema({
      RecordField<Record>(
          "ENHANCE", eFieldKind::INT,
          [](const Record& record) -> FieldValue { return static_cast<int64_t>(record.m_nEnhance); },
          [](Record& record, FieldValue value) { record.ENHANCE(static_cast<int32_t>(record_fields::AsLong(value))); },
          int64_t{0}),
  });
  return s_schema;
}

json::NodePtr CharacterEnhanceComponent::ToDictionary() const {
  return FIELDS().WriteObject(*this, eRecordForm::STORE);
}

AnyDictionary CharacterEnhanceComponent::ToNewDictionary() const { return FIELDS().WriteMap(*this); }

bool CharacterEnhanceComponent::Parse(const json::NodePtr& nodeData) {
  return FIELDS().ReadObject(*this, nodeData, eRecordForm::STORE);
}

// ---- Rank ----

void CharacterRankComponent::RANK(int32_t nRank) {
  if (m_nRank == nRank) return;
  m_nRank = nRank;
  SetModifier(true);
}

const RecordSchema<CharacterRankComponent>& CharacterRankComponent::FIELDS() {
  using Record = CharacterRankComponent;
  // The value for a missing member is 0, as in the level table, although a new component starts at
  // rank 1.
  static const RecordSchema<Record> s_schema({
      RecordField<Record>(
          "RANK", eFieldKind::INT,
          [](const Record& record) -> FieldValue { return static_cast<int64_t>(record.m_nRank); },
          [](Record& record, FieldValue value) { record.RANK(static_cast<int32_t>(record_fields::AsLong(value))); },
          int64_t{0}),
  });
  return s_schema;
}

json::NodePtr CharacterRankComponent::ToDictionary() const { return FIELDS().WriteObject(*this, eRecordForm::STORE); }

AnyDictionary CharacterRankComponent::ToNewDictionary() const { return FIELDS().WriteMap(*this); }

bool CharacterRankComponent::Parse(const json::NodePtr& nodeData) {
  return FIELDS().ReadObject(*this, nodeData, eRecordForm::STORE);
}
