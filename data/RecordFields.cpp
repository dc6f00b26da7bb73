/*
 * Converts one member's value between FieldValue and the forms a record is written in, choosing
 * the conversion by eFieldKind. RecordSchema drives it: the writers take what a getter returned,
 * and the readers produce what a setter receives. Writers go through the As functions, which give
 * zero or empty for a type they do not take, so a getter must return the type its kind expects.
 * FromRow turns unreadable columns into zero values, while FromJson can refuse a member and so end
 * the read.
 */
#include "data/RecordFields.h"

#include <cmath>
#include <limits>

#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "data/ComponentFactory.h"
#include "data/InfoInstanceData.h"
#include "data/ItemInstanceData.h"
#include "data/ItemTypes.h"
#include "platform/text/NumberFormat.h"

namespace {

// A total is a finite number or a text that reads as one; nothing else.
bool ReadTotal(const json::NodePtr& member, double& dValue) {
  // An infinite or NaN number is stored in dValue before it is refused, so dValue counts only when
  // the result is true.
  if (member && member->IsNumber()) {
    dValue = member->AsDouble();
    return std::isfinite(dValue);
  }
  return member && member->IsString() && InfoInstanceData::TextToValue(member->AsString(), dValue);
}

// Row columns as the file hands them back: any kind of value, read the way the column's member
// needs it; nothing readable is 0 or empty text.
int64_t RowLong(const AnyValue& value) {
  if (const auto* p = std::get_if<int64_t>(&value)) return *p;
  if (const auto* p = std::get_if<int32_t>(&value)) return *p;
  if (const auto* p = std::get_if<bool>(&value)) return *p ? 1 : 0;
  if (const auto* p = std::get_if<std::string>(&value)) {
    int64_t lValue = 0;
    return text::TryParseLong(*p, lValue) ? lValue : 0;
  }
  double dValue = 0;
  if (const auto* p = std::get_if<double>(&value)) dValue = *p;
  if (const auto* p = std::get_if<float>(&value)) dValue = *p;
  // The cast of a double outside the range is undefined.
  if (!std::isfinite(dValue) || std::fabs(dValue) >= 9.2e18) return 0;
  // Below 9.2e18 the value fits, as 2^63 is about 9.223e18. The cast drops the fraction, so 2.9
  // gives 2 and -2.9 gives -2.
  return static_cast<int64_t>(dValue);
}

// Doubles, floats and texts are read here so that fractions survive ("2.5" gives 2.5); RowLong
// takes the rest. An infinite or NaN result becomes 0 at the end.
double RowDouble(const AnyValue& value) {
  double dValue = 0;
  if (const auto* pDouble = std::get_if<double>(&value)) {
    dValue = *pDouble;
  } else if (const auto* pFloat = std::get_if<float>(&value)) {
    dValue = *pFloat;
  } else if (const auto* pText = std::get_if<std::string>(&value)) {
    if (!text::TryParseDouble(*pText, dValue)) dValue = 0;
  } else {
    dValue = static_cast<double>(RowLong(value));
  }
  return std::isfinite(dValue) ? dValue : 0;
}

std::string RowText(const AnyValue& value) {
  if (const auto* p = std::get_if<std::string>(&value)) return *p;
  // Ahead of the number branches, as RowLong would turn an empty column into "0".
  if (std::holds_alternative<std::monostate>(value)) return {};
  if (std::holds_alternative<double>(value) || std::holds_alternative<float>(value)) {
    return text::FormatGeneral(RowDouble(value));
  }
  return std::to_string(RowLong(value));
}

}  // namespace

namespace record_fields {

// Undoes ToRow for the plain kinds but takes any column type: a LONG_TEXT column holding the
// integer 42 and one holding "42" both give 42. It has no way to report failure.
FieldValue FromRow(eFieldKind eKind, const AnyValue& value) {
  switch (eKind) {
    case eFieldKind::INT: {
      const int64_t lValue = RowLong(value);
      // Out-of-range numbers become 0 instead of wrapping: 3000000000 gives 0, where a plain cast
      // to 32 bits would give -1294967296.
      return lValue < std::numeric_limits<int32_t>::min() || lValue > std::numeric_limits<int32_t>::max() ? int64_t{0}
                                                                                                          : lValue;
    }
    case eFieldKind::LONG:
    case eFieldKind::INT_TEXT:
    case eFieldKind::LONG_TEXT:
      return RowLong(value);
    case eFieldKind::BOOL:
      return RowLong(value) != 0;
    case eFieldKind::TEXT:
    case eFieldKind::JSON_OBJECT:
      return RowText(value);
    case eFieldKind::COUNT_EXACT:
    case eFieldKind::COUNT_GENERAL:
    case eFieldKind::COUNT_PLAIN:
    case eFieldKind::NUMBER:
      return RowDouble(value);
    case eFieldKind::TOTAL: {
      double dValue = 0;
      if (const auto* p = std::get_if<std::string>(&value)) {
        // ValueToText wrote this text, so its counterpart reads it. FromJson refuses a total it
        // cannot read; here it becomes 0.
        if (!InfoInstanceData::TextToValue(*p, dValue)) dValue = 0;
      } else {
        dValue = RowDouble(value);
      }
      return dValue;
    }
    case eFieldKind::SPAN_TICKS:
      return SafeFromSpanTicks(RowLong(value));
    case eFieldKind::STORAGE_TEXT:
      return static_cast<int64_t>(ItemStorageTypeFromText(RowText(value)));
    case eFieldKind::LONG_LIST: {
      std::vector<int64_t> listValues;
      const json::stParseResult parsed = json::Parse(RowText(value));
      if (parsed.Ok() && parsed.m_Node->IsArray()) {
        for (const json::NodePtr& element : parsed.m_Node->Elements()) {
          // Elements that are not numbers are left out, so the list can be shorter than the array
          // and later entries move up.
          if (element && element->IsNumber()) listValues.push_back(element->AsLong());
        }
      }
      return listValues;
    }
    case eFieldKind::NONE:
    case eFieldKind::COMPONENTS:
      break;
  }
  return FieldValue();
}

int64_t SafeFromSpanTicks(int64_t lValue) {
  constexpr int64_t kUnit = 1'000'000'000;
  constexpr int64_t kEpoch = VornaTimeManager::EpochOffsetTicks;
  // Values above kEpoch come back unchanged; the rest are range-checked and converted.
  if (lValue > kEpoch) return lValue;
  // Asks whether lValue * kUnit, moved by kEpoch, still fits in 64 bits. The limits are divided
  // instead of lValue being multiplied, so the test itself cannot overflow.
  if (lValue > (std::numeric_limits<int64_t>::max() - kEpoch) / kUnit ||
      lValue < (std::numeric_limits<int64_t>::min() + kEpoch) / kUnit) {
    return 0;
  }
  return VornaTimeManager::FromSpanTicks(lValue);
}

int64_t TicksBetween(int64_t lLater, int64_t lEarlier) {
  int64_t lResult = 0;
  if (!__builtin_sub_overflow(lLater, lEarlier, &lResult)) return lResult;
  // The subtraction overflows upwards only when lEarlier is negative: the largest int64_t minus -1
  // is held at the largest, the smallest minus 1 at the smallest.
  return lEarlier < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

// A double is not converted but gives 0, so a getter for a whole-number kind has to return an
// int64_t or a bool.
int64_t AsLong(const FieldValue& value) {
  if (const int64_t* pValue = std::get_if<int64_t>(&value)) return *pValue;
  if (const bool* pValue = std::get_if<bool>(&value)) return *pValue ? 1 : 0;
  return 0;
}

// Whole numbers convert, exactly up to 2^53; a bool gives 0.
double AsDouble(const FieldValue& value) {
  if (const double* pValue = std::get_if<double>(&value)) return *pValue;
  if (const int64_t* pValue = std::get_if<int64_t>(&value)) return static_cast<double>(*pValue);
  return 0;
}

bool AsBool(const FieldValue& value) {
  if (const bool* pValue = std::get_if<bool>(&value)) return *pValue;
  return AsLong(value) != 0;
}

std::string AsText(const FieldValue& value) {
  if (const std::string* pValue = std::get_if<std::string>(&value)) return *pValue;
  return std::string();
}

std::vector<int64_t> AsList(const FieldValue& value) {
  if (const auto* pValue = std::get_if<std::vector<int64_t>>(&value)) return *pValue;
  return {};
}

json::NodePtr ToJson(eFieldKind eKind, const FieldValue& value) {
  switch (eKind) {
    case eFieldKind::INT:
    case eFieldKind::LONG:
      return json::Node::MakeInt(AsLong(value));
    case eFieldKind::BOOL:
      return json::Node::MakeBool(AsBool(value));
    case eFieldKind::SPAN_TICKS:
      return json::Node::MakeInt(VornaTimeManager::ToSpanTicks(AsLong(value)));
    case eFieldKind::NUMBER:
      return json::Node::MakeDouble(AsDouble(value));
    case eFieldKind::LONG_LIST:
      return VornaGlobal::ConvertJSONArray(AsList(value));
    case eFieldKind::JSON_OBJECT: {
      json::stParseResult parsed = json::Parse(AsText(value));
      // Text that is empty or no object is written as {}, so a reader finds an object under the
      // key.
      return parsed.Ok() && parsed.m_Node->IsObject() ? parsed.m_Node : json::Node::MakeObject();
    }
    case eFieldKind::NONE:
    case eFieldKind::COMPONENTS:
      return json::Node::MakeNull();
    default:
      // The kinds written as text share ToText, so the object and text forms agree. A new kind
      // without its own case lands here and becomes a string.
      return json::Node::MakeString(ToText(eKind, value));
  }
}

// ReadObject calls this only when the key is present and takes the default otherwise. TOTAL is the
// one plain kind that can refuse; value is then left as it was.
bool FromJson(eFieldKind eKind, const json::NodePtr& nodeData, std::string_view strKey, FieldValue& value) {
  switch (eKind) {
    case eFieldKind::INT:
    case eFieldKind::INT_TEXT:
      value = static_cast<int64_t>(VornaGlobal::GetInteger(nodeData, strKey));
      return true;
    case eFieldKind::LONG:
    case eFieldKind::LONG_TEXT:
      value = VornaGlobal::GetLong(nodeData, strKey);
      return true;
    case eFieldKind::BOOL:
      value = VornaGlobal::GetBool(nodeData, strKey);
      return true;
    case eFieldKind::TEXT:
      value = VornaGlobal::GetString(nodeData, strKey);
      return true;
    case eFieldKind::COUNT_EXACT:
    case eFieldKind::COUNT_GENERAL:
    case eFieldKind::COUNT_PLAIN:
      value = ItemInstanceData::ReadCount(nodeData, strKey);
      return true;
    case eFieldKind::TOTAL: {
      double dValue = 0;
      if (!ReadTotal(nodeData ? nodeData->Get(strKey) : nullptr, dValue)) return false;
      value = dValue;
      return true;
    }
    case eFieldKind::NUMBER:
      value = VornaGlobal::GetDouble(nodeData, strKey);
      return true;
    case eFieldKind::SPAN_TICKS:
      value = record_fields::SafeFromSpanTicks(VornaGlobal::GetLong(nodeData, strKey));
      return true;
    case eFieldKind::STORAGE_TEXT:
      value = static_cast<int64_t>(ItemStorageTypeFromText(VornaGlobal::GetString(nodeData, strKey)));
      return true;
    case eFieldKind::LONG_LIST: {
      std::vector<int64_t> listValues;
      if (const json::NodePtr arrList = VornaGlobal::GetArray(nodeData, strKey)) {
        // One entry per element, a null pointer counting as 0, so positions match the array;
        // FromRow skips elements instead.
        for (const json::NodePtr& element : arrList->Elements()) listValues.push_back(element ? element->AsLong() : 0);
      }
      value = std::move(listValues);
      return true;
    }
    case eFieldKind::JSON_OBJECT: {
      const json::NodePtr member = nodeData ? nodeData->Get(strKey) : nullptr;
      value = member && member->IsObject() ? member->ToString() : std::string();
      return true;
    }
    case eFieldKind::NONE:
    case eFieldKind::COMPONENTS:
      break;
  }
  return false;
}

AnyValue ToRow(eFieldKind eKind, const FieldValue& value) {
  switch (eKind) {
    case eFieldKind::INT:
      return AnyValue(static_cast<int32_t>(AsLong(value)));
    case eFieldKind::LONG:
      return AnyValue(AsLong(value));
    case eFieldKind::SPAN_TICKS:
      return AnyValue(VornaTimeManager::ToSpanTicks(AsLong(value)));
    case eFieldKind::BOOL:
      return AnyValue(AsBool(value));
    case eFieldKind::NUMBER:
      return AnyValue(AsDouble(value));
    case eFieldKind::NONE:
    case eFieldKind::COMPONENTS:
      return AnyValue();
    default:
      // Lists, JSON objects, counts and totals go into the row as text. FromRow parses them back,
      // so a change to what ToText writes must suit it too.
      return AnyValue(ToText(eKind, value));
  }
}

std::string ToText(eFieldKind eKind, const FieldValue& value) {
  switch (eKind) {
    case eFieldKind::INT:
    case eFieldKind::LONG:
    case eFieldKind::INT_TEXT:
    case eFieldKind::LONG_TEXT:
      return std::to_string(AsLong(value));
    case eFieldKind::BOOL:
      return AsBool(value) ? "true" : "false";
    case eFieldKind::TEXT:
    case eFieldKind::JSON_OBJECT:
      return AsText(value);
    case eFieldKind::COUNT_EXACT:
      return ItemInstanceData::DoubleToExactString(AsDouble(value));
    case eFieldKind::COUNT_GENERAL:
    case eFieldKind::NUMBER:
      return text::FormatGeneral(AsDouble(value));
    case eFieldKind::COUNT_PLAIN:
      return ItemInstanceData::DoubleToString(AsDouble(value));
    case eFieldKind::TOTAL:
      return InfoInstanceData::ValueToText(AsDouble(value));
    case eFieldKind::SPAN_TICKS:
      return std::to_string(VornaTimeManager::ToSpanTicks(AsLong(value)));
    case eFieldKind::STORAGE_TEXT:
      return ItemStorageTypeToText(static_cast<eItemStorageType>(AsLong(value)));
    case eFieldKind::LONG_LIST:
      return VornaGlobal::ConvertJSONArray(AsList(value))->ToString();
    case eFieldKind::NONE:
    case eFieldKind::COMPONENTS:
      break;
  }
  return std::string();
}

AnyValue ToMap(eFieldKind eKind, const FieldValue& value) {
  switch (eKind) {
    case eFieldKind::INT:
      return AnyValue(static_cast<int32_t>(AsLong(value)));
    case eFieldKind::LONG:
    case eFieldKind::SPAN_TICKS:
      // Shares ToRow's result, so a change to how the row holds these two kinds also changes the
      // map.
      return ToRow(eKind, value);
    case eFieldKind::BOOL:
      return AnyValue(AsBool(value));
    case eFieldKind::NUMBER:
      return AnyValue(AsDouble(value));
    case eFieldKind::NONE:
    case eFieldKind::COMPONENTS:
      // WriteMap does pass COMPONENTS here, so the map has the key with an empty value.
      return AnyValue();
    default:
      return AnyValue(ToText(eKind, value));
  }
}

// Reached from ReadComponents with whatever the key holds and from ReadRow with a parsed object
// only, so the node need not be an object.
void ParseComponents(BaseInstanceData& record, const json::NodePtr& nodeComponents) {
  ComponentFactory::ParseComponentToInstanceData(&record, nodeComponents);
}

}  // namespace record_fields
