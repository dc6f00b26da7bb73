/*
 * Holds one typed number per record and moves it between memory, the JSON store form and a save
 * statement. One shared field schema drives reading and writing, and it reads through the setters,
 * so loading marks a record as modified only where a value changes. Two helpers convert the number
 * to text and back.
 */
#include "data/InfoInstanceData.h"

#include <array>
#include <charconv>
#include <cmath>

#include "data/RecordFields.h"
#include "platform/text/NumberFormat.h"

// Setting the current type again returns early and leaves the modified mark alone.
void InfoInstanceData::INFO_DATA_TYPE(eInfoDataType eType) {
  if (m_InfoDataType == eType) return;
  m_InfoDataType = eType;
  MODIFIER(true);
}

void InfoInstanceData::INFO_VALUE(double dValue) {
  if (m_Value == dValue) return;
  m_Value = dValue;
  MODIFIER(true);
}

const RecordSchema<InfoInstanceData>& InfoInstanceData::FIELDS() {
  using Record = InfoInstanceData;
  using Field = RecordField<Record>;
  // Built on the first call and shared by all records. The lambdas capture nothing and get the
  // record as an argument, which is what makes sharing possible.
  static const RecordSchema<Record> s_schema({
      IdField<Record>(),
      Field(
          "INFO_TYPE", eFieldKind::INT,
          [](const Record& record) -> FieldValue { return static_cast<int64_t>(record.m_InfoDataType); },
          [](Record& record, FieldValue value) {
            record.INFO_DATA_TYPE(static_cast<eInfoDataType>(record_fields::AsLong(value)));
          },
          int64_t{0})
          .Row(eFieldKind::INT),
      // Required: a record without a readable total keeps the one it had.
      Field(
          "INFO_VALUE", eFieldKind::TOTAL, [](const Record& record) -> FieldValue { return record.m_Value; },
          [](Record& record, FieldValue value) { record.INFO_VALUE(record_fields::AsDouble(value)); }, FieldValue())
          .Row(eFieldKind::TOTAL),
  });
  return s_schema;
}

json::NodePtr InfoInstanceData::ToDictionary() const { return FIELDS().WriteObject(*this, eRecordForm::STORE); }

bool InfoInstanceData::Parse(const json::NodePtr& nodeData) {
  return FIELDS().ReadObject(*this, nodeData, eRecordForm::STORE);
}

// The user ID is not a field of the record, so the caller supplies it.
stDBStatement InfoInstanceData::GetSaveQuery(int64_t lUserID) const {
  return FIELDS().WriteRowStatement(*this, "", {AnyValue(lUserID)});
}

std::string InfoInstanceData::ValueToText(double dValue) {
  std::string strText = text::FormatGeneral(dValue);
  double dBack = 0;
  // Keeps the shorter text when it reads back as the same double. "0.3" would not do for 0.1 +
  // 0.2, which becomes "0.30000000000000004" below; 17 significant digits identify any finite
  // double.
  if (!std::isfinite(dValue) || (text::TryParseDouble(strText, dBack) && dBack == dValue)) return strText;
  std::array<char, 64> arrBuffer{};
  const auto result =
      std::to_chars(arrBuffer.data(), arrBuffer.data() + arrBuffer.size(), dValue, std::chars_format::general, 17);
  strText.assign(arrBuffer.data(), result.ptr);
  // The exponent in the invariant style: "E", a sign and at least two digits.
  const size_t nExponent = strText.find('e');
  if (nExponent != std::string::npos) strText[nExponent] = 'E';
  return strText;
}

// On unreadable text, infinity or NaN, dValue keeps its old value.
bool InfoInstanceData::TextToValue(const std::string& strText, double& dValue) {
  double dRead = 0;
  if (!text::TryParseDouble(strText, dRead) || !std::isfinite(dRead)) return false;
  dValue = dRead;
  return true;
}
