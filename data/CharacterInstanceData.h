#pragma once
// One character the player owns (the dark mage, a hero, a pet, a tomb pillager): a copy of a
// character template with its placement in the equipment presets, its partner aura flag and its
// level, enhance and rank components.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/RegisteredInterface.h"
#include "data/BaseInstanceData.h"
#include "data/CharacterDataClient.h"
#include "data/ItemTypes.h"

class CharacterTemplateData;
template <class R>
class RecordSchema;

// The character templates belong to the battle's character manager, above the data model; the
// battle registers it as the source at start-up. Unregistered, no key names a template.
class ICharacterTemplateSource {
 public:
  virtual ~ICharacterTemplateSource() = default;
  virtual const CharacterTemplateData* GetTemplate(std::string_view strTemplateKey) const = 0;
};

class CharacterInstanceData : public BaseInstanceData {
 public:
  using TemplateSource = RegisteredInterface<ICharacterTemplateSource>;
  // The registered source's template of the key; null for "", an unknown key or no source.
  static const CharacterTemplateData* FindTemplate(std::string_view strTemplateKey);

  CharacterInstanceData() = default;
  explicit CharacterInstanceData(int64_t lUniqueID) : BaseInstanceData(lUniqueID) {}

  eInstanceDataType DATA_TYPE() const override { return eInstanceDataType::CHARACTER_DATA; }

  const std::string& TEMPLATE_KEY() const { return m_templateKey; }
  // Stores the key only; a held template of another key is let go. No mark. ResolveTemplate
  // finds the template.
  void TEMPLATE_KEY(std::string strKey);
  // Looks the key's template up through FindTemplate (none for "" or an unknown key); called where
  // a record is read, so setting a key never reaches the character manager. True when found.
  bool ResolveTemplate();
  // Not owned; shared by every copy of the template.
  const CharacterTemplateData* TEMPLATE_DATA() const { return m_TemplateData; }
  // Stores the template and, when there is one, its key. No mark.
  void TEMPLATE_DATA(const CharacterTemplateData* pTemplate);

  eItemStorageType STORAGE_TYPE() const { return m_StorageType; }
  void STORAGE_TYPE(eItemStorageType eType) {
    m_StorageType = eType;
    MODIFIER(true);
  }
  // Placement OR bits; marks.
  void SetInventory(eItemStorageType eBits);
  // Placement AND NOT bits; marks.
  void RemoveInventoryType(eItemStorageType eBits);

  // A placeholder for a character the player does not own; never stored, never marks.
  bool IS_DUMMY() const { return m_bDummy; }
  void IS_DUMMY(bool bDummy) { m_bDummy = bDummy; }
  bool IS_AURA() const { return m_bAura; }
  void IS_AURA(bool bAura) { m_bAura = bAura; }

  // The template's starting rank (at least 1) into the rank component; nothing without a template.
  void SetDefaultRank();

  // The one table every form below is written and read from.
  static const RecordSchema<CharacterInstanceData>& FIELDS();

  // {"ID": id text, "TEMPLATE", "COMPONENT", "INVEN_TYPE", "IS_AURA"}; the client form alike.
  json::NodePtr ToDictionary() const override;
  using BaseInstanceData::Parse;
  bool Parse(const json::NodePtr& nodeData) override;
  // The partner service's record; nIndex is not read. Always true.
  bool ParseDbData(const CharacterDataClient& charDb, int32_t nIndex);

  // The "CHARACTER_DATA" row of the local file store, its five values bound as parameters.
  stDBStatement GetSaveQuery(int64_t lUserID) const override;

  // A new record read from this one's store form, with the same dummy flag.
  std::unique_ptr<CharacterInstanceData> CloneData() const;

 protected:
  const std::vector<std::string>* _GetComponentString() const override;

 private:
  std::string m_templateKey;
  const CharacterTemplateData* m_TemplateData = nullptr;
  eItemStorageType m_StorageType = eItemStorageType::INVENTORY;
  bool m_bDummy = false;
  bool m_bAura = false;
};
