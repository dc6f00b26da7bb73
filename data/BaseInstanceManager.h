#pragma once
// The manager of one kind of a user's records. Besides its own manager-level fields (with the same
// two change flags as records), it keeps the ids of dropped records until both the client and the
// store have been told: each side is told once, and the id is forgotten once both were.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/InstanceTypes.h"
#include "platform/common/AnyValue.h"
#include "platform/json/Json.h"

class BaseInstanceData;

class BaseInstanceManager {
 public:
  // Member names of an answer's update section.
  static constexpr const char* MANAGER_DATA = "MANAGER";
  static constexpr const char* UPDATE_DATA = "UPDATE";
  static constexpr const char* DELETE_DATA = "DELETE";

  struct stDeleteDataInfo {
    bool CLIENT_DELIVERY = false;
    bool DB_DELIVERY = false;
  };

  BaseInstanceManager() = default;
  virtual ~BaseInstanceManager() = default;
  BaseInstanceManager(const BaseInstanceManager&) = delete;
  BaseInstanceManager& operator=(const BaseInstanceManager&) = delete;

  virtual eInstanceManagerType MANAGER_TYPE() const { return eInstanceManagerType::NONE; }
  virtual eInstanceDataType INSTANCE_DATA_TYPE() const { return eInstanceDataType::NONE; }
  // Manager-level fields from a local-file row (column 0 is the user id); nothing in the base.
  virtual void ReadManager(const std::vector<AnyValue>& listRow) { (void)listRow; }
  // The manager's own row in the local file store (the user id first); no values for a kind
  // without one.
  virtual stDBStatement GetSaveQuery(int64_t lUserID) const {
    (void)lUserID;
    return {};
  }
  // One row of the local file's record table of the kind (column 0 the user id, 1 the record's
  // id, then its values): read and filed under that id. False, filing nothing, for a kind whose
  // manager has no such reader or a row it refuses.
  virtual bool ReadRowRecord(const std::vector<AnyValue>& listRow) {
    (void)listRow;
    return false;
  }
  // Text whose root is not a JSON object hands null to the object reader.
  virtual bool Parse(const std::string& strText);
  virtual json::NodePtr ToDictionary() const { return json::Node::MakeObject(); }
  virtual bool Parse(const json::NodePtr& nodeData) {
    (void)nodeData;
    return false;
  }
  std::string ToString() const;
  // One record as the cloud store keeps it (the record's store form as JSON text): read, not owed
  // to the store again, filed. False, filing nothing, for a kind whose manager has no such reader
  // yet or a record it refuses.
  virtual bool ReadStoreRecord(const std::string& strJsonData) {
    (void)strJsonData;
    return false;
  }
  // Every record the manager holds, in the order answers send them; a manager with several lists
  // chains them. Empty in the base: a manager without records has nothing to send.
  virtual std::vector<BaseInstanceData*> GetInstanceDataList() const { return {}; }
  // The records of the list this manager holds, in the order GetInstanceDataList() gives them,
  // each once; the records must be alive. The base walks every record; a manager that finds its
  // records by id overrides it, so that naming a request's few changes costs no walk of them all.
  virtual std::vector<BaseInstanceData*> SelectHeld(const std::vector<BaseInstanceData*>& listData) const;
  // A record's form under an answer's "UPDATE"; a manager whose answers carry more than the
  // record's client form (the time left on mail) overrides it.
  virtual json::NodePtr ToAnswerDictionary(const BaseInstanceData& data) const;

  // ---- The client's copy, filled from answers ----
  // The held record of that id; the base searches GetInstanceDataList().
  virtual BaseInstanceData* GetAnswerRecord(int64_t lUniqueID) const;
  // A new record of that id read from an answer's value (null when the value is no object) and
  // filed; null, filing nothing, when the client keeps no records of the kind or refuses it.
  virtual BaseInstanceData* AddAnswerRecord(int64_t lUniqueID, const json::NodePtr& value) {
    (void)lUniqueID;
    (void)value;
    return nullptr;
  }
  // Reads an answer's value into a held record with the kind's client reader.
  virtual void ReadAnswerRecord(BaseInstanceData& data, const json::NodePtr& value);
  // A record read from an answer stays filed under the id the answer named it by, whatever its
  // own "ID" says, so the next answer finds it and a deletion of that id drops it.
  static void KeepAnswerID(BaseInstanceData& data, int64_t lUniqueID);
  // Drops a record an answer deleted; nobody is owed the deletion. An id not held changes nothing.
  virtual void RemoveAnswerRecord(int64_t lUniqueID) { (void)lUniqueID; }

  bool FRESH_DATA() const { return m_bFreshData; }
  void FRESH_DATA(bool bFresh) { m_bFreshData = bFresh; }
  bool MODIFIER() const { return m_bModifier; }
  // True also sets FRESH_DATA; false never clears it.
  void MODIFIER(bool bModifier) {
    m_bModifier = bModifier;
    m_bFreshData = m_bFreshData || bModifier;
  }
  eInstanceManagerUseTarget USE_TARGET() const { return m_useTarget; }
  void USE_TARGET(eInstanceManagerUseTarget eTarget) { m_useTarget = eTarget; }

  // For the answer writer: adds "DELETE" (ids as bare 64-bit integers, table order) to the section
  // when some pending id has not been sent to the client; with bCompleteDelivery they count as sent.
  void ClientDeleteDataToArray(const json::NodePtr& sectionData, bool bCompleteDelivery);
  void CompleteClientDelivery();
  // The pending ids the store has not applied, in table order, taken at the call.
  std::vector<int64_t> DBDeleteDataEnumerable() const;
  // For the local file store: a delete from the table of the record kind, the ids bound as
  // parameters. False, marking nothing, when the store has nothing pending.
  bool DBDeleteDataToArray(stDBStatement& outStatement, bool bCompleteDelivery);
  void CompleteDBDelivery();
  // The store refused the deletion of that id: it is pending for the store again, and what the
  // client was sent stays sent (an id no longer pending had reached both sides).
  void ReopenDBDelivery(int64_t lUniqueID);
  // Forgets every id delivered to both sides.
  void ClearCompleteDeleteData();

  const std::vector<std::pair<int64_t, stDeleteDataInfo>>& DIC_DELETE_DATA() const { return m_dicDeleteData; }

 protected:
  // Column n of a file row; nothing when the row is shorter.
  static const AnyValue& _RowColumn(const std::vector<AnyValue>& listRow, size_t nColumn);
  // An id already pending is left as it is.
  void _AddDeleteData(int64_t lUniqueID);
  bool _HasDeleteData() const { return !m_dicDeleteData.empty(); }
  void _ClearDeleteData() { m_dicDeleteData.clear(); }

  bool m_bFreshData = false;
  bool m_bModifier = false;
  // Insertion-ordered; pending deletions are few, so a list is searched.
  std::vector<std::pair<int64_t, stDeleteDataInfo>> m_dicDeleteData;
  eInstanceManagerUseTarget m_useTarget = eInstanceManagerUseTarget::NONE;
};
