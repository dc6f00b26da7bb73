#pragma once
// What every record, record component and the account row offer: the store form, a name-to-value
// map of it, and readers from JSON text or from a JSON object.

#include <string>

#include "platform/common/AnyValue.h"
#include "platform/json/Json.h"

class IDataParse {
 public:
  virtual ~IDataParse() = default;

  virtual json::NodePtr ToDictionary() const = 0;
  virtual AnyDictionary ToNewDictionary() const = 0;
  // Text whose root is not a JSON object hands null to the object reader.
  virtual bool Parse(const std::string& strText) = 0;
  virtual bool Parse(const json::NodePtr& nodeData) = 0;
};
