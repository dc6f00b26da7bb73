/*
 * Maps a C++ type to the formatter that reads and writes it. A fixed table pairs each type with a
 * name and a factory, and a hash map built from it gives the row number for a type. The resolver
 * asks the helper for a new formatter the first time a type is requested and serves the stored one
 * from then on.
 */
#include "account/GeneratedResolver.h"

#include <array>
#include <optional>

#include "account/PartnerRecords.h"
#include "account/RpcMessages.h"

namespace {

using MakeFormatter = std::unique_ptr<IMessagePackFormatter> (*)();

// Each instantiation is a plain function with the MakeFormatter signature, so a row can hold its
// factory as a simple pointer.
template <class F>
std::unique_ptr<IMessagePackFormatter> Make() {
  return std::make_unique<F>();
}

// std::type_index has no default constructor; the optional lets a row exist without a type, and
// lookup skips such a row.
struct stRow {
  const char* m_pszType;
  std::optional<std::type_index> m_type;
  MakeFormatter m_fnMake;
};

// T is the key a caller asks for and F the formatter made for it. The compiler does not check that
// the two belong together, so a mismatched pair would hand out the wrong formatter.
template <class T, class F>
stRow Row(const char* pszType) {
  return {pszType, std::type_index(typeid(T)), &Make<F>};
}
// In the protocol's row order.
const std::array<stRow, GeneratedResolverGetFormatterHelper::kRowCount>& Rows() {
  static const std::array<stRow, GeneratedResolverGetFormatterHelper::kRowCount> s_arrRows = {
      Row<RecordList<CharacterDataClient>, CharacterDataClientListFormatter>("array of CharacterDataClient"),
      Row<RecordList<CharacterNFTData>, CharacterNFTDataListFormatter>("array of CharacterNFTData"),
      Row<RecordList<ItemDataModel>, ItemDataModelListFormatter>("array of ItemDataModel"),
      Row<RecordList<RewardInfo>, RewardInfoListFormatter>("array of RewardInfo"),
      Row<RecordList<SkillDataModel>, SkillDataModelListFormatter>("array of SkillDataModel"),
      Row<RecordList<StageDataModel>, StageDataModelListFormatter>("array of StageDataModel"),
      Row<ParameterMap, ParameterMapFormatter>("map of text to value"),
      Row<CharacterDataClient, CharacterDataClientFormatter>("CharacterDataClient"),
      Row<CharacterDataClientArray, CharacterDataClientArrayFormatter>("CharacterDataClientArray"),
      Row<CharacterNFTData, CharacterNFTDataFormatter>("CharacterNFTData"),
      Row<CharacterNFTDataArray, CharacterNFTDataArrayFormatter>("CharacterNFTDataArray"),
      Row<ItemDataModel, ItemDataModelFormatter>("ItemDataModel"),
      Row<ItemDataModelArray, ItemDataModelArrayFormatter>("ItemDataModelArray"),
      Row<PlayerDataModel, PlayerDataModelFormatter>("PlayerDataModel"),
      Row<RewardInfo, RewardInfoFormatter>("RewardInfo"),
      Row<RewardInfoModelArray, RewardInfoModelArrayFormatter>("RewardInfoModelArray"),
      Row<SkillDataClientArray, SkillDataClientArrayFormatter>("SkillDataClientArray"),
      Row<SkillDataModel, SkillDataModelFormatter>("SkillDataModel"),
      Row<StageDataModel, StageDataModelFormatter>("StageDataModel"),
      Row<StageDataModelArray, StageDataModelArrayFormatter>("StageDataModelArray"),
      Row<AckMessage, AckMessageFormatter>("AckMessage"),
      Row<BaseMessage, BaseMessageFormatter>("BaseMessage"),
      Row<HandShakeMessage, HandShakeMessageFormatter>("HandShakeMessage"),
      Row<PingMessage, PingMessageFormatter>("PingMessage"),
      Row<RequestMessage, RequestMessageFormatter>("RequestMessage"),
      Row<ResponseMessage, ResponseMessageFormatter>("ResponseMessage"),
      Row<UserDataModel, UserDataModelFormatter>("UserDataModel"),
      Row<UserInfo, UserInfoFormatter>("UserInfo"),
  };
  return s_arrRows;
}

}  // namespace

// Built once, from the table's order: the list of CharacterDataClient gets 0, ParameterMap 6 and
// UserInfo 27. Moving a row therefore changes its number.
const std::unordered_map<std::type_index, int>& GeneratedResolverGetFormatterHelper::lookup() {
  static const std::unordered_map<std::type_index, int> s_dicLookup = [] {
    std::unordered_map<std::type_index, int> dic;
    dic.reserve(kRowCount);
    for (int i = 0; i < kRowCount; ++i) {
      // emplace keeps the first entry, so a type listed twice would resolve to its earlier row.
      if (Rows()[static_cast<size_t>(i)].m_type) dic.emplace(*Rows()[static_cast<size_t>(i)].m_type, i);
    }
    return dic;
  }();
  return s_dicLookup;
}

// Each call makes a separate object that the caller owns; the sharing happens in
// GeneratedResolver.
std::unique_ptr<IMessagePackFormatter> GeneratedResolverGetFormatterHelper::GetFormatter(std::type_index type) {
  const auto it = lookup().find(type);
  if (it == lookup().end()) return nullptr;
  const stRow& row = Rows()[static_cast<size_t>(it->second)];
  return row.m_fnMake ? row.m_fnMake() : nullptr;
}

const char* GeneratedResolverGetFormatterHelper::RowTypeName(int nRow) {
  // Valid rows are 0 to 27; any other number gives an empty text.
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
  // An unknown type is not stored, so asking for it again repeats the lookup and gives null again.
  if (!pMade) return nullptr;
  // The resolver owns the formatter. The returned pointer stays valid when the map grows, because
  // a rehash does not move the object behind the unique_ptr.
  return m_dicFormatters.emplace(type, std::move(pMade)).first->second.get();
}
