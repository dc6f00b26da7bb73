#pragma once
// The data model: static game-data tables and their loaders, stat sheets and stat tables.
// This header is the template framework: a template record is one keyed row of a data table
// that reads its own fields from its JSON node; a template manager owns the records of its
// tables and offers the loaders of the three table shapes the data uses.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/ManagerBase.h"
#include "data/OrderedDictionary.h"
#include "data/TableLog.h"
#include "platform/json/Json.h"

class BaseTemplateData {
 public:
  virtual ~BaseTemplateData() = default;

  const std::string& KEY() const { return m_strkey; }

  // nodeData may be an object, an array (group records get the whole array), a plain value or
  // null; a subclass stores the key, then reads its fields with VornaGlobal's typed getters.
  virtual void LoadData(const std::string& strKey, const json::NodePtr& nodeData) {
    (void)nodeData;
    m_strkey = strKey;
  }

 protected:
  std::string m_strkey;
};

template <class T, class U>
class BaseTemplateManager : public BaseManager<T> {
  static_assert(std::is_base_of_v<BaseTemplateData, U>, "template records derive from BaseTemplateData");
  static_assert(std::is_default_constructible_v<U>, "the manager makes its records itself");

 public:
  // Records of the two dictionary loaders, by key, enumerating in load order.
  const OrderedDictionary<std::unique_ptr<U>>& DIC_TEMPLATE_DATA() const { return m_dicTemplateData; }
  // Records of the array loader, in load order. The two collections never share a record.
  const std::vector<std::unique_ptr<U>>& LIST_TEMPLATE_DATA() const { return m_listTemplateData; }

  // Makes one record, reads it, files it under strKey and calls the hook. A key filed before is
  // a data error: logged and skipped, the first record kept, so the rest of the table and the
  // tables after it still load. False when the record was not filed.
  virtual bool AddTemplateData(const std::string& strKey, const json::NodePtr& nodeData) {
    if (m_dicTemplateData.Contains(strKey)) {
      LogTableError(this->LOADING_TABLE(), strKey, "listed twice; the first row is kept");
      return false;
    }
    auto pData = std::make_unique<U>();
    pData->LoadData(strKey, nodeData);
    U* pRaw = pData.get();
    m_dicTemplateData.Add(strKey, std::move(pData));
    _AddTemplateData(strKey, pRaw);
    return true;
  }

  // Makes one list record with the empty key; no key check and no hook.
  void AddTemplateDataArray(const json::NodePtr& nodeData) {
    auto pData = std::make_unique<U>();
    pData->LoadData(std::string(), nodeData);
    m_listTemplateData.push_back(std::move(pData));
  }

  // Null for "" and for keys not filed.
  virtual U* GetTemplateData(std::string_view strKey) const {
    if (strKey.empty()) return nullptr;
    const std::unique_ptr<U>* ppData = m_dicTemplateData.Find(strKey);
    return ppData ? ppData->get() : nullptr;
  }

  // Root: sheet name -> sheet; every sheet that is an object gives record key -> record node.
  virtual void _LoadDefaultDictionary(const std::string& textAsset) {
    const json::NodePtr root = _ParseRoot(textAsset);
    if (!root) return;
    for (const auto& [strSheet, sheet] : root->Members()) {
      if (!sheet->IsObject()) continue;  // sheets of other shapes belong to other readers
      m_dicTemplateData.Reserve(m_dicTemplateData.Size() + sheet->Size());
      for (const auto& [strKey, node] : sheet->Members()) AddTemplateData(strKey, node);
    }
  }

  // Root: record key -> record node, every entry whatever its kind.
  virtual void _LoadGroupDictionary(const std::string& textAsset) {
    const json::NodePtr root = _ParseRoot(textAsset);
    if (!root) return;
    m_dicTemplateData.Reserve(m_dicTemplateData.Size() + root->Size());
    for (const auto& [strKey, node] : root->Members()) AddTemplateData(strKey, node);
  }

  // Root: sheet name -> sheet; every sheet that is an array gives its elements in index order.
  virtual void _LoadDefaultArray(const std::string& textAsset) {
    const json::NodePtr root = _ParseRoot(textAsset);
    if (!root) return;
    for (const auto& [strSheet, sheet] : root->Members()) {
      if (!sheet->IsArray()) continue;
      m_listTemplateData.reserve(m_listTemplateData.size() + sheet->Size());
      for (const json::NodePtr& element : sheet->Elements()) AddTemplateDataArray(element);
    }
  }

 protected:
  // Called after a record was filed; subclasses build their own indexes here.
  virtual void _AddTemplateData(const std::string& strKey, U* pData) {
    (void)strKey;
    (void)pData;
  }

  // The table's root object, or null (logged) when the text is not JSON or its root is not an object.
  json::NodePtr _ParseRoot(const std::string& textAsset) const {
    if (textAsset.empty()) return nullptr;
    json::stParseResult parsed = json::Parse(textAsset);
    if (!parsed.Ok()) {
      LogTableError(this->LOADING_TABLE(), {}, "not JSON (" + parsed.m_strError + "); nothing read");
      return nullptr;
    }
    if (!parsed.m_Node->IsObject()) {
      LogTableError(this->LOADING_TABLE(), {}, "root is not an object; nothing read");
      return nullptr;
    }
    return std::move(parsed.m_Node);
  }

  OrderedDictionary<std::unique_ptr<U>> m_dicTemplateData;
  std::vector<std::unique_ptr<U>> m_listTemplateData;
};
