#include "data/InfoInstanceData.h"

#include <array>
#include <charconv>
#include <cmath>

#include "core/VornaGlobal.h"
#include "platform/text/NumberFormat.h"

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

json::NodePtr InfoInstanceData::ToDictionary() const {
  json::NodePtr node = json::Node::MakeObject();
  node->Set("ID", json::Node::MakeString(UNIQUE_ID_STRING()));
  node->Set("INFO_TYPE", json::Node::MakeInt(static_cast<int32_t>(m_InfoDataType)));
  node->Set("INFO_VALUE", json::Node::MakeString(ValueToText(m_Value)));
  return node;
}

bool InfoInstanceData::Parse(const json::NodePtr& nodeData) {
  UNIQUE_ID(VornaGlobal::GetLong(nodeData, "ID"));
  INFO_DATA_TYPE(static_cast<eInfoDataType>(VornaGlobal::GetInteger(nodeData, "INFO_TYPE")));
  const json::NodePtr value = nodeData ? nodeData->Get("INFO_VALUE") : nullptr;
  double dValue = 0;
  if (value && value->IsNumber()) {
    dValue = value->AsDouble();
    if (!std::isfinite(dValue)) return false;
  } else if (!value || !value->IsString() || !TextToValue(value->AsString(), dValue)) {
    return false;
  }
  INFO_VALUE(dValue);
  return true;
}

stDBStatement InfoInstanceData::GetSaveQuery(int64_t lUserID) const {
  stDBStatement statement;
  statement.QUERY = "(?,?,?,?)";
  statement.PARAMS = {
      AnyValue(lUserID),
      AnyValue(m_UniqueID),
      AnyValue(static_cast<int32_t>(m_InfoDataType)),
      AnyValue(ValueToText(m_Value)),
  };
  return statement;
}

std::string InfoInstanceData::ValueToText(double dValue) {
  std::string strText = text::FormatGeneral(dValue);
  double dBack = 0;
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

bool InfoInstanceData::TextToValue(const std::string& strText, double& dValue) {
  double dRead = 0;
  if (!text::TryParseDouble(strText, dRead) || !std::isfinite(dRead)) return false;
  dValue = dRead;
  return true;
}
