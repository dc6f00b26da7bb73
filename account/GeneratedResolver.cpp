#include "account/GeneratedResolver.h"

#include <array>
#include <optional>

#include "account/RpcMessages.h"

namespace {

using MakeFormatter = std::unique_ptr<IMessagePackFormatter> (*)();

template <class F>
std::unique_ptr<IMessagePackFormatter> Make() {
  return std::make_unique<F>();
}

struct stRow {
  const char* m_pszType;
  // Empty while the row's record is not built: its type has no formatter yet.
  std::optional<std::type_index> m_type;
  MakeFormatter m_fnMake;
};

template <class T, class F>
stRow Row(const char* pszType) {
  return {pszType, std::type_index(typeid(T)), &Make<F>};
}
stRow Pending(const char* pszType) { return {pszType, std::nullopt, nullptr}; }

// In the protocol's row order; the partner data records fill their rows when they are built.
const std::array<stRow, GeneratedResolverGetFormatterHelper::kRowCount>& Rows() {
  static const std::array<stRow, GeneratedResolverGetFormatterHelper::kRowCount> s_arrRows = {
      Pending("array of CharacterDataClient"),
      Pending("array of CharacterNFTData"),
      Pending("array of ItemDataModel"),
      Pending("array of RewardInfo"),
      Pending("array of SkillDataModel"),
      Pending("array of StageDataModel"),
      Row<ParameterMap, ParameterMapFormatter>("map of text to value"),
      Pending("CharacterDataClient"),
      Pending("CharacterDataClientArray"),
      Pending("CharacterNFTData"),
      Pending("CharacterNFTDataArray"),
      Pending("ItemDataModel"),
      Pending("ItemDataModelArray"),
      Pending("PlayerDataModel"),
      Pending("RewardInfo"),
      Pending("RewardInfoModelArray"),
      Pending("SkillDataClientArray"),
      Pending("SkillDataModel"),
      Pending("StageDataModel"),
      Pending("StageDataModelArray"),
      Row<AckMessage, AckMessageFormatter>("AckMessage"),
      Row<BaseMessage, BaseMessageFormatter>("BaseMessage"),
      Row<HandShakeMessage, HandShakeMessageFormatter>("HandShakeMessage"),
      Row<PingMessage, PingMessageFormatter>("PingMessage"),
      Row<RequestMessage, RequestMessageFormatter>("RequestMessage"),
      Row<ResponseMessage, ResponseMessageFormatter>("ResponseMessage"),
      Pending("UserDataModel"),
      Pending("UserInfo"),
  };
  return s_arrRows;
}

}  // namespace

const std::unordered_map<std::type_index, int>& GeneratedResolverGetFormatterHelper::lookup() {
  static const std::unordered_map<std::type_index, int> s_dicLookup = [] {
    std::unordered_map<std::type_index, int> dic;
    dic.reserve(kRowCount);
    for (int i = 0; i < kRowCount; ++i) {
      if (Rows()[static_cast<size_t>(i)].m_type) dic.emplace(*Rows()[static_cast<size_t>(i)].m_type, i);
    }
    return dic;
  }();
  return s_dicLookup;
}

std::unique_ptr<IMessagePackFormatter> GeneratedResolverGetFormatterHelper::GetFormatter(std::type_index type) {
  const auto it = lookup().find(type);
  if (it == lookup().end()) return nullptr;
  const stRow& row = Rows()[static_cast<size_t>(it->second)];
  return row.m_fnMake ? row.m_fnMake() : nullptr;
}

const char* GeneratedResolverGetFormatterHelper::RowTypeName(int nRow) {
  if (nRow < 0 || nRow >= kRowCount) return "";
  return Rows()[static_cast<size_t>(nRow)].m_pszType;
}

const GeneratedResolver& GeneratedResolver::Instance() {
  static const GeneratedResolver s_resolver;
  return s_resolver;
}

const IMessagePackFormatter* GeneratedResolver::GetFormatter(std::type_index type) const {
  const auto it = m_dicFormatters.find(type);
  if (it != m_dicFormatters.end()) return it->second.get();
  std::unique_ptr<IMessagePackFormatter> pMade = GeneratedResolverGetFormatterHelper::GetFormatter(type);
  if (!pMade) return nullptr;
  return m_dicFormatters.emplace(type, std::move(pMade)).first->second.get();
}
