#pragma once
// One statistics value of a player (highest stage, join time, totals, counters), one record per
// kind.

#include <cstdint>
#include <string>

#include "data/BaseInstanceData.h"
#include "data/InfoTypes.h"

template <class R>
class RecordSchema;

class InfoInstanceData : public BaseInstanceData {
 public:
  InfoInstanceData() = default;
  explicit InfoInstanceData(int64_t lUniqueID) : BaseInstanceData(lUniqueID) {}

  eInstanceDataType DATA_TYPE() const override { return eInstanceDataType::INFO_DATA; }

  // Both setters mark the record only when the value changes.
  eInfoDataType INFO_DATA_TYPE() const { return m_InfoDataType; }
  void INFO_DATA_TYPE(eInfoDataType eType);
  double INFO_VALUE() const { return m_Value; }
  void INFO_VALUE(double dValue);

  // The one table every form below is written and read from.
  static const RecordSchema<InfoInstanceData>& FIELDS();

  // {"ID": id text, "INFO_TYPE": kind number, "INFO_VALUE": value text}; the client form alike.
  json::NodePtr ToDictionary() const override;
  using BaseInstanceData::Parse;
  // False, the value left as it was, when "INFO_VALUE" is not a finite number.
  bool Parse(const json::NodePtr& nodeData) override;

  // The "INFO_DATA" row of the local file store, its four values bound as parameters.
  stDBStatement GetSaveQuery(int64_t lUserID) const override;

  // The general text with at most 15 significant digits, or 17 where 15 would not read back as
  // the same double, so a stored total never drifts.
  static std::string ValueToText(double dValue);
  // Invariant decimal text (a point, an optional exponent); false for anything else or a value
  // that is not finite.
  static bool TextToValue(const std::string& strText, double& dValue);

 private:
  eInfoDataType m_InfoDataType = eInfoDataType::NONE;
  double m_Value = 0;
};
