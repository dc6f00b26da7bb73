#pragma once
// One piece of a player's changeable state, held by the manager of its kind. Two flags tell the
// two readers of a change what is still owed to them: FRESH_DATA the store, MODIFIER the client.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/IDataParse.h"
#include "data/InstanceChangeLog.h"
#include "data/InstanceComponent.h"
#include "data/InstanceTypes.h"

class BaseInstanceData : public IDataParse {
 public:
  using ComponentTable = std::vector<std::pair<eInstanceComponentType, std::unique_ptr<InstanceComponent>>>;

  // A new id from VornaGlobal::GenerateID; ids can be negative.
  BaseInstanceData();
  explicit BaseInstanceData(int64_t lUniqueID);
  ~BaseInstanceData() override;
  BaseInstanceData(const BaseInstanceData&) = delete;
  BaseInstanceData& operator=(const BaseInstanceData&) = delete;

  virtual eInstanceDataType DATA_TYPE() const { return eInstanceDataType::NONE; }
  bool Parse(const std::string& strText) override;
  using IDataParse::Parse;
  AnyDictionary ToNewDictionary() const override;
  virtual json::NodePtr ToClientDictionary() const { return ToDictionary(); }
  // The compact text of the store form; the cloud store writes exactly this.
  std::string ToString() const;

  int64_t UNIQUE_ID() const { return m_UniqueID; }
  // Sets both flags: a record that changes id must be written and sent again.
  void UNIQUE_ID(int64_t lUniqueID);
  std::string UNIQUE_ID_STRING() const { return std::to_string(m_UniqueID); }
  bool FRESH_DATA() const { return m_bFreshData; }
  void FRESH_DATA(bool bFresh) { m_bFreshData = bFresh; }
  bool MODIFIER() const { return m_bModifier; }
  // True also sets FRESH_DATA; false never clears it, so the answer writer cannot cancel a save.
  // An open change log hears every call.
  void MODIFIER(bool bModifier) {
    if (InstanceChangeLog::IsAnyOpen()) InstanceChangeLog::Note(*this, m_bModifier, false);
    m_bModifier = bModifier;
    m_bFreshData = m_bFreshData || bModifier;
  }
  const ComponentTable& DIC_INSTANCE_COMPONENT() const { return m_dicInstanceComponent; }

  // Creates the components the record's list names and it does not hold yet.
  void InitComponentData();
  bool HasComponent(std::string_view strName) const;
  bool HasComponent(eInstanceComponentType eType) const;
  // False (and the component is dropped) for null or a type already held. Touches no flag.
  bool AddComponent(std::unique_ptr<InstanceComponent> pComponent);
  InstanceComponent* GetComponent(eInstanceComponentType eType) const;
  json::NodePtr ToComponentDictionary() const;
  // "" for a record without components, never "{}".
  std::string ToComponentString() const;
  // "INSERT OR REPLACE INTO <record kind name> VALUES "; each record type adds its rows.
  std::string GetSaveQueryFirst() const;
  // The record's row in the local file store's table of its kind: the values of its columns in
  // order, the owner's user id first. No values for a kind the file keeps no rows of.
  virtual stDBStatement GetSaveQuery(int64_t lUserID) const {
    (void)lUserID;
    return {};
  }

 protected:
  // Entries "<component type name>[#<upgrade-cost key>]"; null when the record carries none.
  virtual const std::vector<std::string>* _GetComponentString() const { return nullptr; }

  int64_t m_UniqueID = 0;
  bool m_bFreshData = false;
  bool m_bModifier = false;
  ComponentTable m_dicInstanceComponent;
};
