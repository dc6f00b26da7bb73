#pragma once
// One field table per record type. Each row names a member once: its key, how it is written in
// each form the record has (the store object, the client object, the text pairs, the local file
// store's row), how to get and set it, and the value a reader takes when the key is absent. Every
// form is written and read from the table alone, so the forms of a record cannot drift apart.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "data/BaseInstanceData.h"
#include "data/InstanceTypes.h"
#include "platform/common/AnyValue.h"
#include "platform/json/Json.h"

// How one member is written in one form.
enum class eFieldKind : int32_t {
  NONE,           // not part of the form
  INT,            // a 32-bit number
  LONG,           // a 64-bit number
  BOOL,           // true or false
  TEXT,           // text as it is
  INT_TEXT,       // a 32-bit number as decimal text
  LONG_TEXT,      // a 64-bit number as decimal text
  COUNT_EXACT,    // a count as every digit of its exact value
  COUNT_GENERAL,  // a count with 15 significant digits
  COUNT_PLAIN,    // a count as the shortest text that reads back the same, never with an exponent
  TOTAL,          // a finite total as text that reads back the same; anything else fails the read
  NUMBER,         // a real number as a JSON number
  SPAN_TICKS,     // clock ticks in span units (ticks past the span epoch)
  STORAGE_TEXT,   // placement bits as their names joined by ", "
  LONG_LIST,      // a list of 64-bit numbers
  COMPONENTS,     // the record's components: an object, or its compact text in a row ("" for none)
  JSON_OBJECT,    // a JSON object, held as its compact text: the object itself in the objects, its text in
                  // a row; a member that is no object reads as "" (the setter decides what that means)
};

// The forms a record is written in.
enum class eRecordForm : int32_t { STORE = 0, CLIENT = 1, TEXT = 2, ROW = 3 };
inline constexpr int32_t RECORD_FORM_COUNT = 4;

// A member's value between a record and a form; numbers of every width travel as int64_t.
using FieldValue = std::variant<std::monostate, int64_t, double, bool, std::string, std::vector<int64_t>>;

namespace record_fields {

int64_t AsLong(const FieldValue& value);
// Span units back to ticks. A value whose ticks would not fit 64 bits cannot come from our own
// writer; it is read as a stopped recharge (0) instead of overflowing.
int64_t SafeFromSpanTicks(int64_t lValue);
double AsDouble(const FieldValue& value);
bool AsBool(const FieldValue& value);
std::string AsText(const FieldValue& value);
std::vector<int64_t> AsList(const FieldValue& value);
// lLater - lEarlier, held at the 64-bit ends: a stored or answered instant can be anything.
int64_t TicksBetween(int64_t lLater, int64_t lEarlier);

// The codecs of the plain kinds (every kind but NONE and COMPONENTS).
json::NodePtr ToJson(eFieldKind eKind, const FieldValue& value);
// Reads a key the object holds; false when the kind refuses what is there.
bool FromJson(eFieldKind eKind, const json::NodePtr& nodeData, std::string_view strKey, FieldValue& value);
AnyValue ToRow(eFieldKind eKind, const FieldValue& value);
// A row column back to the member, for a column of any stored kind: what a kind cannot read
// (text that is no number, a list that is no JSON array of integers) reads as the kind's zero.
FieldValue FromRow(eFieldKind eKind, const AnyValue& value);
std::string ToText(eFieldKind eKind, const FieldValue& value);
// The name-to-value map: numbers keep their width, everything written as text stays text.
AnyValue ToMap(eFieldKind eKind, const FieldValue& value);

}  // namespace record_fields

template <class R>
class RecordField {
 public:
  using Getter = FieldValue (*)(const R&);
  using Setter = void (*)(R&, FieldValue);

  // The client form writes what the store form writes unless told otherwise; the text and row
  // forms leave the member out unless told. A monostate default makes the key required.
  RecordField(const char* pName, eFieldKind eStore, Getter fnGet, Setter fnSet, FieldValue defaultValue)
      : m_pName(pName), m_fnGet(fnGet), m_fnSet(fnSet), m_Default(std::move(defaultValue)) {
    m_arrKind[static_cast<int32_t>(eRecordForm::STORE)] = eStore;
    m_arrKind[static_cast<int32_t>(eRecordForm::CLIENT)] = eStore;
  }
  RecordField& Client(eFieldKind eKind) { return _Set(eRecordForm::CLIENT, eKind); }
  RecordField& Text(eFieldKind eKind) { return _Set(eRecordForm::TEXT, eKind); }
  RecordField& Row(eFieldKind eKind) { return _Set(eRecordForm::ROW, eKind); }

  const char* NAME() const { return m_pName; }
  eFieldKind KIND(eRecordForm eForm) const { return m_arrKind[static_cast<int32_t>(eForm)]; }
  const FieldValue& DEFAULT() const { return m_Default; }
  FieldValue Get(const R& record) const { return m_fnGet ? m_fnGet(record) : FieldValue{}; }
  void Set(R& record, FieldValue value) const {
    if (m_fnSet) m_fnSet(record, std::move(value));
  }

 private:
  RecordField& _Set(eRecordForm eForm, eFieldKind eKind) {
    m_arrKind[static_cast<int32_t>(eForm)] = eKind;
    return *this;
  }

  const char* m_pName;
  Getter m_fnGet;
  Setter m_fnSet;
  FieldValue m_Default;
  eFieldKind m_arrKind[RECORD_FORM_COUNT] = {eFieldKind::NONE, eFieldKind::NONE, eFieldKind::NONE, eFieldKind::NONE};
};

// A record type's field table, in the store form's order; a form whose members come in another
// order (kept because peers and stored files have it) names them.
template <class R>
class RecordSchema {
 public:
  RecordSchema(std::initializer_list<RecordField<R>> listFields) : m_listFields(listFields) {}
  RecordSchema& Order(eRecordForm eForm, std::initializer_list<std::string_view> listNames) {
    std::vector<size_t>& listOrder = m_arrOrder[static_cast<int32_t>(eForm)];
    listOrder.clear();
    for (const std::string_view strName : listNames) {
      for (size_t n = 0; n < m_listFields.size(); ++n) {
        if (m_listFields[n].NAME() == strName) listOrder.push_back(n);
      }
    }
    return *this;
  }

  // Every member without a row kind of its own joins the row as the store form writes it: for
  // records whose file columns are their store members.
  RecordSchema& RowLikeStore() {
    for (RecordField<R>& field : m_listFields) {
      if (field.KIND(eRecordForm::ROW) == eFieldKind::NONE) field.Row(field.KIND(eRecordForm::STORE));
    }
    return *this;
  }

  const std::vector<RecordField<R>>& FIELDS() const { return m_listFields; }

  json::NodePtr WriteObject(const R& record, eRecordForm eForm) const {
    json::NodePtr node = json::Node::MakeObject();
    _Each(eForm, [&](const RecordField<R>& field, eFieldKind eKind) {
      node->Set(field.NAME(), eKind == eFieldKind::COMPONENTS ? _Components(record)
                                                              : record_fields::ToJson(eKind, field.Get(record)));
    });
    return node;
  }

  // Every member of the form but the components, in table order. False at the first member the
  // form refuses; the members before it are set.
  bool ReadObject(R& record, const json::NodePtr& nodeData, eRecordForm eForm) const {
    for (const RecordField<R>& field : m_listFields) {
      const eFieldKind eKind = field.KIND(eForm);
      if (eKind == eFieldKind::NONE || eKind == eFieldKind::COMPONENTS) continue;
      FieldValue value = field.DEFAULT();
      if (nodeData && nodeData->Has(field.NAME())) {
        if (!record_fields::FromJson(eKind, nodeData, field.NAME(), value)) return false;
      } else if (std::holds_alternative<std::monostate>(value)) {
        return false;
      }
      field.Set(record, std::move(value));
    }
    return true;
  }

  // The components after the members that choose them: the stored ones when the object has the
  // key, else those the record's template lists.
  void ReadComponents(R& record, const json::NodePtr& nodeData) const {
    if constexpr (std::is_base_of_v<BaseInstanceData, R>) {
      for (const RecordField<R>& field : m_listFields) {
        if (field.KIND(eRecordForm::STORE) != eFieldKind::COMPONENTS) continue;
        if (nodeData && nodeData->Has(field.NAME())) {
          _ParseComponents(record, nodeData->Get(field.NAME()));
        } else {
          record.InitComponentData();
        }
      }
    }
  }

  std::vector<AnyValue> WriteRow(const R& record) const {
    std::vector<AnyValue> listValues;
    _Each(eRecordForm::ROW, [&](const RecordField<R>& field, eFieldKind eKind) {
      if (eKind == eFieldKind::COMPONENTS) {
        if constexpr (std::is_base_of_v<BaseInstanceData, R>) listValues.emplace_back(record.ToComponentString());
      } else {
        listValues.push_back(record_fields::ToRow(eKind, field.Get(record)));
      }
    });
    return listValues;
  }

  // The row form's members from the columns starting at nFirstColumn, in row order; components
  // from their text. False, setting nothing, when the row has fewer columns than the form.
  bool ReadRow(R& record, const std::vector<AnyValue>& listRow, size_t nFirstColumn) const {
    size_t nCount = 0;
    _Each(eRecordForm::ROW, [&](const RecordField<R>&, eFieldKind) { ++nCount; });
    if (listRow.size() < nFirstColumn || listRow.size() - nFirstColumn < nCount) return false;
    size_t nColumn = nFirstColumn;
    _Each(eRecordForm::ROW, [&](const RecordField<R>& field, eFieldKind eKind) {
      const AnyValue& value = listRow[nColumn++];
      if (eKind == eFieldKind::COMPONENTS) {
        if constexpr (std::is_base_of_v<BaseInstanceData, R>) {
          const std::string* pText = std::get_if<std::string>(&value);
          if (pText && !pText->empty()) {
            const json::stParseResult parsed = json::Parse(*pText);
            if (parsed.Ok() && parsed.m_Node->IsObject()) _ParseComponents(record, parsed.m_Node);
          }
        }
      } else {
        field.Set(record, record_fields::FromRow(eKind, value));
      }
    });
    return true;
  }

  // The row as a statement: strPrefix, then one parameter mark for each of listLead (values the
  // row starts with that are not the record's, such as the owner's id) and each row member.
  stDBStatement WriteRowStatement(const R& record, std::string strPrefix, std::vector<AnyValue> listLead) const {
    stDBStatement statement;
    statement.PARAMS = std::move(listLead);
    for (AnyValue& value : WriteRow(record)) statement.PARAMS.push_back(std::move(value));
    statement.QUERY = std::move(strPrefix) + "(";
    for (size_t n = 0; n < statement.PARAMS.size(); ++n) statement.QUERY += n == 0 ? "?" : ",?";
    statement.QUERY += ")";
    return statement;
  }

  std::vector<std::pair<std::string, std::string>> WriteTexts(const R& record) const {
    std::vector<std::pair<std::string, std::string>> listTexts;
    _Each(eRecordForm::TEXT, [&](const RecordField<R>& field, eFieldKind eKind) {
      listTexts.emplace_back(field.NAME(), record_fields::ToText(eKind, field.Get(record)));
    });
    return listTexts;
  }

  // The store form's members as a name-to-value map.
  AnyDictionary WriteMap(const R& record) const {
    AnyDictionary dic;
    _Each(eRecordForm::STORE, [&](const RecordField<R>& field, eFieldKind eKind) {
      dic.emplace(field.NAME(), record_fields::ToMap(eKind, field.Get(record)));
    });
    return dic;
  }

 private:
  template <class F>
  void _Each(eRecordForm eForm, F&& fnVisit) const {
    const std::vector<size_t>& listOrder = m_arrOrder[static_cast<int32_t>(eForm)];
    const auto Visit = [&](const RecordField<R>& field) {
      const eFieldKind eKind = field.KIND(eForm);
      if (eKind != eFieldKind::NONE) fnVisit(field, eKind);
    };
    if (listOrder.empty()) {
      for (const RecordField<R>& field : m_listFields) Visit(field);
    } else {
      for (const size_t n : listOrder) Visit(m_listFields[n]);
    }
  }

  static json::NodePtr _Components(const R& record) {
    if constexpr (std::is_base_of_v<BaseInstanceData, R>) {
      return record.ToComponentDictionary();
    } else {
      (void)record;
      return json::Node::MakeObject();
    }
  }
  static void _ParseComponents(BaseInstanceData& record, const json::NodePtr& nodeComponents);

  std::vector<RecordField<R>> m_listFields;
  std::vector<size_t> m_arrOrder[RECORD_FORM_COUNT];
};

// The record's id, as every record writes it: text in the objects, a number in the row.
template <class R>
RecordField<R> IdField() {
  static_assert(std::is_base_of_v<BaseInstanceData, R>);
  return RecordField<R>(
             "ID", eFieldKind::LONG_TEXT, [](const R& record) -> FieldValue { return record.UNIQUE_ID(); },
             [](R& record, FieldValue value) { record.UNIQUE_ID(record_fields::AsLong(value)); }, int64_t{0})
      .Row(eFieldKind::LONG);
}

// A whole-number member written as INT (0 when missing) and read back through the record's own
// setter, so that whatever the setter marks is marked by a read too.
template <class R, int32_t R::*pMember, void (R::*pSetter)(int32_t)>
RecordField<R> IntField(const char* pName) {
  return RecordField<R>(
      pName, eFieldKind::INT, [](const R& record) -> FieldValue { return static_cast<int64_t>(record.*pMember); },
      [](R& record, FieldValue value) { (record.*pSetter)(static_cast<int32_t>(record_fields::AsLong(value))); },
      int64_t{0});
}

namespace record_fields {
// ComponentFactory's reader, kept out of this header.
void ParseComponents(BaseInstanceData& record, const json::NodePtr& nodeComponents);
}  // namespace record_fields

template <class R>
void RecordSchema<R>::_ParseComponents(BaseInstanceData& record, const json::NodePtr& nodeComponents) {
  record_fields::ParseComponents(record, nodeComponents);
}
