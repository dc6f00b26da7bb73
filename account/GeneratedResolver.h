#pragma once
// The registry of the partner protocol's formatters: the protocol records, the partner data
// records with their lists and wrappers, and the parameter map, 28 rows in all.

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "account/MessagePackSerializer.h"

class GeneratedResolverGetFormatterHelper {
 public:
  GeneratedResolverGetFormatterHelper() = delete;

  static constexpr int kRowCount = 28;

  // The row number of each type that has its formatter, built on first use.
  static const std::unordered_map<std::type_index, int>& lookup();
  // A new formatter of the type's row; nullptr for a type outside the rows.
  static std::unique_ptr<IMessagePackFormatter> GetFormatter(std::type_index type);
  // The type a row stands for, as the protocol names it ("RequestMessage", "array of RewardInfo").
  static const char* RowTypeName(int nRow);
};

class GeneratedResolver final : public IFormatterResolver {
 public:
  static const GeneratedResolver& Instance();
  // Made on first request, then kept.
  const IMessagePackFormatter* GetFormatter(std::type_index type) const override;

 private:
  GeneratedResolver() = default;
  mutable std::unordered_map<std::type_index, std::unique_ptr<IMessagePackFormatter>> m_dicFormatters;
};
