#pragma once
// Typed parts a record can carry (a character's level, enhance and rank; a stage's wraith
// counters). A component belongs to one record and marks it changed through SetModifier.

#include <cstdint>
#include <string>

#include "data/IDataParse.h"
#include "data/InstanceTypes.h"

class BaseInstanceData;
template <class R>
class RecordSchema;

class InstanceComponent : public IDataParse {
 public:
  InstanceComponent() = default;
  InstanceComponent(const InstanceComponent&) = delete;
  InstanceComponent& operator=(const InstanceComponent&) = delete;

  virtual eInstanceComponentType COMPONENT_TYPE() const { return eInstanceComponentType::NONE; }
  bool Parse(const std::string& strText) override;
  using IDataParse::Parse;
  std::string ToString() const;

  // Not owned; set once, by the record that takes the component.
  BaseInstanceData* PARENT_INSTANCE_DATA() const { return m_ParentInstanceData; }
  void PARENT_INSTANCE_DATA(BaseInstanceData* pParent) { m_ParentInstanceData = pParent; }
  // The cost row that prices this component's growth; part of no JSON form.
  const std::string& UPGRADE_COST_KEY() const { return m_UpgradeCostKey; }
  void UPGRADE_COST_KEY(std::string strKey) { m_UpgradeCostKey = std::move(strKey); }

  // A true flag marks the parent (MODIFIER, and so FRESH_DATA); false never clears it.
  void SetModifier(bool bFlag);

 protected:
  BaseInstanceData* m_ParentInstanceData = nullptr;
  std::string m_UpgradeCostKey;
};

class CharacterLevelComponent : public InstanceComponent {
 public:
  eInstanceComponentType COMPONENT_TYPE() const override { return eInstanceComponentType::CHARACTER_LEVEL; }
  int32_t LEVEL() const { return m_nLevel; }
  // Marks the parent even when the value is unchanged: level-up handlers rely on the record
  // being sent after every level request.
  void LEVEL(int32_t nLevel);

  static const RecordSchema<CharacterLevelComponent>& FIELDS();
  json::NodePtr ToDictionary() const override;
  AnyDictionary ToNewDictionary() const override;
  using InstanceComponent::Parse;
  // A missing member reads 0, not the default.
  bool Parse(const json::NodePtr& nodeData) override;

 private:
  int32_t m_nLevel = 1;
};

class CharacterEnhanceComponent : public InstanceComponent {
 public:
  eInstanceComponentType COMPONENT_TYPE() const override { return eInstanceComponentType::CHARACTER_ENHANCE; }
  int32_t ENHANCE() const { return m_nEnhance; }
  // Marks the parent only when the value changes.
  void ENHANCE(int32_t nEnhance);

  static const RecordSchema<CharacterEnhanceComponent>& FIELDS();
  json::NodePtr ToDictionary() const override;
  AnyDictionary ToNewDictionary() const override;
  using InstanceComponent::Parse;
  bool Parse(const json::NodePtr& nodeData) override;

 private:
  int32_t m_nEnhance = 0;
};

class CharacterRankComponent : public InstanceComponent {
 public:
  eInstanceComponentType COMPONENT_TYPE() const override { return eInstanceComponentType::CHARACTER_RANK; }
  int32_t RANK() const { return m_nRank; }
  // Marks the parent only when the value changes.
  void RANK(int32_t nRank);

  static const RecordSchema<CharacterRankComponent>& FIELDS();
  json::NodePtr ToDictionary() const override;
  AnyDictionary ToNewDictionary() const override;
  using InstanceComponent::Parse;
  bool Parse(const json::NodePtr& nodeData) override;

 private:
  int32_t m_nRank = 1;
};
