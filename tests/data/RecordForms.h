#pragma once
// Every form a record writes, as one text: golden tests compare it byte for byte, round-trip tests
// compare a record's text with that of a record read back from one of its forms. Value types show
// in the text ("i32:", "i64:", ...), so a row parameter that changes width is caught too.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "data/BaseInstanceData.h"
#include "data/InstanceTypes.h"
#include "platform/common/AnyValue.h"
#include "platform/json/Json.h"

namespace record_forms {

inline std::string ValueText(const AnyValue& value) {
  struct stVisit {
    std::string operator()(std::monostate) const { return "none"; }
    std::string operator()(const std::string& str) const { return "s:" + str; }
    std::string operator()(int64_t l) const { return "i64:" + std::to_string(l); }
    std::string operator()(int32_t n) const { return "i32:" + std::to_string(n); }
    std::string operator()(float f) const { return "f:" + std::to_string(f); }
    std::string operator()(double d) const { return "d:" + std::to_string(d); }
    std::string operator()(bool b) const { return b ? "b:true" : "b:false"; }
  };
  return std::visit(stVisit{}, value);
}

inline std::string Text(const json::NodePtr& node) { return node ? node->ToString() : "null"; }

inline std::string Text(const AnyDictionary& dic) {
  std::string str = "{";
  for (const auto& [strKey, value] : dic) str += strKey + "=" + ValueText(value) + ";";
  return str + "}";
}

inline std::string Text(const stDBStatement& statement) {
  std::string str = statement.QUERY + " [";
  for (const AnyValue& value : statement.PARAMS) str += ValueText(value) + ",";
  return str + "]";
}

inline std::string Text(const std::vector<std::pair<std::string, std::string>>& list) {
  std::string str = "[";
  for (const auto& [strKey, strValue] : list) str += strKey + "=" + strValue + ";";
  return str + "]";
}

// Store form, client form and the name-to-value map every record has.
inline std::string BaseForms(const BaseInstanceData& data) {
  return "store " + Text(data.ToDictionary()) + "\nclient " + Text(data.ToClientDictionary()) + "\nmap " +
         Text(data.ToNewDictionary()) + "\nstring " + data.ToString();
}

// A record read back from its store form and from its client form writes every form as it did.
template <class R>
void ExpectReadsBack(const R& record) {
  for (const json::NodePtr& node : {record.ToDictionary(), record.ToClientDictionary()}) {
    R read;
    EXPECT_TRUE(read.Parse(node)) << Text(node);
    EXPECT_EQ(BaseForms(read), BaseForms(record));
  }
}

}  // namespace record_forms
