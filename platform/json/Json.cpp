#include "platform/json/Json.h"

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/reader.h>
#include <rapidjson/writer.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <new>
#include <type_traits>

#include "platform/text/NumberFormat.h"

namespace json {

namespace {

constexpr size_t kIndexThreshold = 8;  // objects with more members than this keep a hash index
constexpr size_t kMaxDepth = 512;      // open containers allowed while parsing and writing
constexpr size_t kNotFound = static_cast<size_t>(-1);

const std::vector<Node::Member> kNoMembers;
const std::vector<NodePtr> kNoElements;

int64_t DoubleToLong(double dValue) {
  if (std::isnan(dValue)) return 0;
  if (dValue >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
  if (dValue <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(dValue);
}

int32_t LongToInt(int64_t lValue) {
  if (lValue > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (lValue < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(lValue);
}

// Decimal text is read exactly as int64 first, so 2^53+1 survives; anything else numeric truncates.
int64_t TextToLong(const std::string& strText) {
  int64_t lValue = 0;
  if (text::TryParseLong(strText, lValue)) return lValue;
  double dValue = 0;
  if (text::TryParseDouble(strText, dValue)) return DoubleToLong(dValue);
  return 0;
}

double TextToDouble(const std::string& strText) {
  double dValue = 0;
  return text::TryParseDouble(strText, dValue) ? dValue : 0.0;
}

bool EqualsNoCase(std::string_view strA, std::string_view strB) {
  if (strA.size() != strB.size()) return false;
  for (size_t i = 0; i < strA.size(); ++i) {
    const char a = strA[i] >= 'A' && strA[i] <= 'Z' ? static_cast<char>(strA[i] - 'A' + 'a') : strA[i];
    if (a != strB[i]) return false;
  }
  return true;
}

std::string_view TrimSpace(std::string_view str) {
  const auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (!str.empty() && isSpace(str.front())) str.remove_prefix(1);
  while (!str.empty() && isSpace(str.back())) str.remove_suffix(1);
  return str;
}

uint64_t HashKey(std::string_view strKey) { return std::hash<std::string_view>{}(strKey); }

// RapidJSON output stream appending straight into a std::string.
struct StringOutput {
  using Ch = char;
  std::string* m_pText;
  void Put(char c) { m_pText->push_back(c); }
  void Flush() {}
};

}  // namespace

// Open addressing over member positions. A slot holds the upper 32 bits of the key's hash and the
// member position + 1 (0 marks an empty slot); positions rather than string views, so moving the
// member vector never invalidates the index. At most half the slots are used.
struct Node::stIndex {
  std::vector<uint64_t> m_listSlots;

  static uint64_t Tag(uint64_t lHash) { return lHash >> 32; }

  size_t Find(const std::vector<Member>& listMembers, std::string_view strKey) const {
    const uint64_t lHash = HashKey(strKey);
    const size_t nMask = m_listSlots.size() - 1;
    for (size_t nSlot = lHash & nMask;; nSlot = (nSlot + 1) & nMask) {
      const uint64_t lEntry = m_listSlots[nSlot];
      if (lEntry == 0) return kNotFound;
      const size_t nPos = static_cast<size_t>(lEntry & 0xffffffffu) - 1;
      if ((lEntry >> 32) == Tag(lHash) && listMembers[nPos].first == strKey) return nPos;
    }
  }

  // A later member of the same name takes over the slot, so lookups see the last duplicate.
  void Insert(const std::vector<Member>& listMembers, size_t nPos) {
    const std::string& strKey = listMembers[nPos].first;
    const uint64_t lHash = HashKey(strKey);
    const size_t nMask = m_listSlots.size() - 1;
    const uint64_t lNew = (Tag(lHash) << 32) | static_cast<uint64_t>(nPos + 1);
    for (size_t nSlot = lHash & nMask;; nSlot = (nSlot + 1) & nMask) {
      uint64_t& lEntry = m_listSlots[nSlot];
      if (lEntry == 0) {
        lEntry = lNew;
        return;
      }
      const size_t nOld = static_cast<size_t>(lEntry & 0xffffffffu) - 1;
      if ((lEntry >> 32) == Tag(lHash) && listMembers[nOld].first == strKey) {
        lEntry = lNew;
        return;
      }
    }
  }

  bool HasRoomFor(size_t nCount) const { return nCount * 2 <= m_listSlots.size(); }

  void Build(const std::vector<Member>& listMembers) {
    size_t nCapacity = 16;
    while (nCapacity < listMembers.size() * 2) nCapacity *= 2;
    m_listSlots.assign(nCapacity, 0);
    for (size_t i = 0; i < listMembers.size(); ++i) Insert(listMembers, i);
  }
};

// Parse handler and writer: they reach into the node's storage directly.
struct Internal {
  template <eKind kind>
  using Alternative = std::variant_alternative_t<static_cast<size_t>(kind), decltype(Node::m_value)>;
  static_assert(std::is_same_v<Alternative<eKind::Null>, std::monostate> &&
                    std::is_same_v<Alternative<eKind::Bool>, bool> &&
                    std::is_same_v<Alternative<eKind::Int>, int64_t> &&
                    std::is_same_v<Alternative<eKind::Double>, double> &&
                    std::is_same_v<Alternative<eKind::String>, std::string> &&
                    std::is_same_v<Alternative<eKind::Array>, std::vector<NodePtr>> &&
                    std::is_same_v<Alternative<eKind::Object>, Node::stObject>,
                "Kind() reads the variant index as eKind");

  // SAX handler building our tree. Containers are placed in their parent when they open; their
  // children gather on shared scratch stacks and move into an exactly sized vector when they close.
  struct Builder {
    struct stFrame {
      Node* m_pNode;
      size_t m_nStart;
      bool m_bObject;
    };
    std::vector<stFrame> m_listFrames;
    std::vector<Node::Member> m_listMembers;
    std::vector<NodePtr> m_listElements;
    std::string m_strKey;
    NodePtr m_root;
    bool m_bTooDeep = false;

    bool Place(NodePtr node) {
      if (m_listFrames.empty()) {
        m_root = std::move(node);
      } else if (m_listFrames.back().m_bObject) {
        m_listMembers.emplace_back(std::move(m_strKey), std::move(node));
      } else {
        m_listElements.push_back(std::move(node));
      }
      return true;
    }

    bool Open(NodePtr node, bool bObject) {
      if (m_listFrames.size() >= kMaxDepth) {
        m_bTooDeep = true;
        return false;
      }
      Node* pNode = node.get();
      Place(std::move(node));
      m_listFrames.push_back({pNode, bObject ? m_listMembers.size() : m_listElements.size(), bObject});
      return true;
    }

    bool Null() { return Place(Node::MakeNull()); }
    bool Bool(bool b) { return Place(Node::MakeBool(b)); }
    bool Int(int n) { return Place(Node::MakeInt(n)); }
    bool Uint(unsigned n) { return Place(Node::MakeInt(n)); }
    bool Int64(int64_t l) { return Place(Node::MakeInt(l)); }
    bool Uint64(uint64_t l) {
      if (l <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
        return Place(Node::MakeInt(static_cast<int64_t>(l)));
      }
      return Place(Node::MakeDouble(static_cast<double>(l)));
    }
    bool Double(double d) { return Place(Node::MakeDouble(d)); }
    bool RawNumber(const char*, rapidjson::SizeType, bool) { return false; }  // not requested by our flags
    bool String(const char* str, rapidjson::SizeType nLength, bool) {
      return Place(Node::MakeString(std::string(str, nLength)));
    }
    bool Key(const char* str, rapidjson::SizeType nLength, bool) {
      m_strKey.assign(str, nLength);
      return true;
    }
    bool StartObject() { return Open(Node::MakeObject(), true); }
    bool EndObject(rapidjson::SizeType) {
      const stFrame frame = m_listFrames.back();
      m_listFrames.pop_back();
      auto& object = std::get<Node::stObject>(frame.m_pNode->m_value);
      const auto first = m_listMembers.begin() + static_cast<std::ptrdiff_t>(frame.m_nStart);
      object.m_listMembers.assign(std::make_move_iterator(first), std::make_move_iterator(m_listMembers.end()));
      m_listMembers.erase(first, m_listMembers.end());
      if (object.m_listMembers.size() > kIndexThreshold) frame.m_pNode->RebuildIndex();
      return true;
    }
    bool StartArray() { return Open(Node::MakeArray(), false); }
    bool EndArray(rapidjson::SizeType) {
      const stFrame frame = m_listFrames.back();
      m_listFrames.pop_back();
      auto& listElements = std::get<std::vector<NodePtr>>(frame.m_pNode->m_value);
      const auto first = m_listElements.begin() + static_cast<std::ptrdiff_t>(frame.m_nStart);
      listElements.assign(std::make_move_iterator(first), std::make_move_iterator(m_listElements.end()));
      m_listElements.erase(first, m_listElements.end());
      return true;
    }
  };

  // Non-finite doubles are written as null and containers nested deeper than the parser accepts
  // (only possible in a tree built in code, e.g. one that contains itself) as null, so whatever we
  // write always parses back.
  template <class Writer>
  static void Write(Writer& writer, const Node& node, size_t nDepth) {
    switch (node.Kind()) {
      case eKind::Null:
        writer.Null();
        break;
      case eKind::Bool:
        writer.Bool(std::get<bool>(node.m_value));
        break;
      case eKind::Int:
        writer.Int64(std::get<int64_t>(node.m_value));
        break;
      case eKind::Double: {
        const double dValue = std::get<double>(node.m_value);
        if (!std::isfinite(dValue)) {
          writer.Null();
          break;
        }
        const std::string strNumber = text::FormatGeneral(dValue);
        writer.RawValue(strNumber.data(), strNumber.size(), rapidjson::kNumberType);
        break;
      }
      case eKind::String: {
        const std::string& strValue = std::get<std::string>(node.m_value);
        writer.String(strValue.data(), static_cast<rapidjson::SizeType>(strValue.size()));
        break;
      }
      case eKind::Array:
        if (nDepth >= kMaxDepth) {
          writer.Null();
          break;
        }
        writer.StartArray();
        for (const NodePtr& element : std::get<std::vector<NodePtr>>(node.m_value)) Write(writer, *element, nDepth + 1);
        writer.EndArray();
        break;
      case eKind::Object:
        if (nDepth >= kMaxDepth) {
          writer.Null();
          break;
        }
        writer.StartObject();
        for (const auto& [strKey, value] : std::get<Node::stObject>(node.m_value).m_listMembers) {
          writer.Key(strKey.data(), static_cast<rapidjson::SizeType>(strKey.size()));
          Write(writer, *value, nDepth + 1);
        }
        writer.EndObject();
        break;
    }
  }
};

Node::~Node() = default;

void Node::stIndexDeleter::operator()(stIndex* pIndex) const { delete pIndex; }

NodePtr Node::MakeObject() {
  auto node = std::make_shared<Node>(stPassKey{});
  node->m_value.emplace<stObject>();
  return node;
}

NodePtr Node::MakeArray() {
  auto node = std::make_shared<Node>(stPassKey{});
  node->m_value.emplace<std::vector<NodePtr>>();
  return node;
}

NodePtr Node::MakeString(std::string strValue) {
  auto node = std::make_shared<Node>(stPassKey{});
  node->m_value.emplace<std::string>(std::move(strValue));
  return node;
}

NodePtr Node::MakeInt(int64_t lValue) {
  auto node = std::make_shared<Node>(stPassKey{});
  node->m_value.emplace<int64_t>(lValue);
  return node;
}

NodePtr Node::MakeDouble(double dValue) {
  auto node = std::make_shared<Node>(stPassKey{});
  node->m_value.emplace<double>(dValue);
  return node;
}

NodePtr Node::MakeBool(bool bValue) {
  auto node = std::make_shared<Node>(stPassKey{});
  node->m_value.emplace<bool>(bValue);
  return node;
}

NodePtr Node::MakeNull() { return std::make_shared<Node>(stPassKey{}); }

size_t Node::FindMember(std::string_view strKey) const {
  const auto* pObject = std::get_if<stObject>(&m_value);
  if (!pObject) return kNotFound;
  const auto& listMembers = pObject->m_listMembers;
  if (pObject->m_pIndex) return pObject->m_pIndex->Find(listMembers, strKey);
  for (size_t i = listMembers.size(); i-- > 0;) {
    if (listMembers[i].first == strKey) return i;
  }
  return kNotFound;
}

void Node::RebuildIndex() {
  auto& object = std::get<stObject>(m_value);
  if (object.m_listMembers.size() <= kIndexThreshold) {
    object.m_pIndex.reset();
    return;
  }
  if (!object.m_pIndex) object.m_pIndex.reset(new stIndex);
  object.m_pIndex->Build(object.m_listMembers);
}

NodePtr Node::Get(std::string_view strKey) const {
  const size_t nPos = FindMember(strKey);
  if (nPos == kNotFound) return nullptr;
  const NodePtr& value = std::get<stObject>(m_value).m_listMembers[nPos].second;
  return value->IsNull() ? nullptr : value;
}

bool Node::Has(std::string_view strKey) const {
  const size_t nPos = FindMember(strKey);
  return nPos != kNotFound && !std::get<stObject>(m_value).m_listMembers[nPos].second->IsNull();
}

void Node::Set(std::string strKey, NodePtr value) {
  auto* pObject = std::get_if<stObject>(&m_value);
  if (!pObject) return;
  if (!value) value = MakeNull();
  const size_t nPos = FindMember(strKey);
  if (nPos != kNotFound) {
    pObject->m_listMembers[nPos].second = std::move(value);
    return;
  }
  pObject->m_listMembers.emplace_back(std::move(strKey), std::move(value));
  const size_t nCount = pObject->m_listMembers.size();
  if (pObject->m_pIndex && pObject->m_pIndex->HasRoomFor(nCount)) {
    pObject->m_pIndex->Insert(pObject->m_listMembers, nCount - 1);
  } else if (nCount > kIndexThreshold) {
    RebuildIndex();
  }
}

bool Node::Remove(std::string_view strKey) {
  auto* pObject = std::get_if<stObject>(&m_value);
  if (!pObject) return false;
  const size_t nRemoved =
      std::erase_if(pObject->m_listMembers, [strKey](const Member& member) { return member.first == strKey; });
  if (nRemoved == 0) return false;
  RebuildIndex();  // positions after the removed members have shifted
  return true;
}

const std::vector<Node::Member>& Node::Members() const {
  const auto* pObject = std::get_if<stObject>(&m_value);
  return pObject ? pObject->m_listMembers : kNoMembers;
}

size_t Node::Size() const {
  if (const auto* pObject = std::get_if<stObject>(&m_value)) return pObject->m_listMembers.size();
  if (const auto* pElements = std::get_if<std::vector<NodePtr>>(&m_value)) return pElements->size();
  return 0;
}

NodePtr Node::At(size_t nIndex) const {
  const auto* pElements = std::get_if<std::vector<NodePtr>>(&m_value);
  if (!pElements || nIndex >= pElements->size()) return nullptr;
  return (*pElements)[nIndex];
}

void Node::Add(NodePtr value) {
  auto* pElements = std::get_if<std::vector<NodePtr>>(&m_value);
  if (!pElements) return;
  pElements->push_back(value ? std::move(value) : MakeNull());
}

const std::vector<NodePtr>& Node::Elements() const {
  const auto* pElements = std::get_if<std::vector<NodePtr>>(&m_value);
  return pElements ? *pElements : kNoElements;
}

std::string Node::AsString() const {
  switch (Kind()) {
    case eKind::String:
      return std::get<std::string>(m_value);
    case eKind::Int:
      return std::to_string(std::get<int64_t>(m_value));
    case eKind::Double:
      return text::FormatGeneral(std::get<double>(m_value));
    case eKind::Bool:
      return std::get<bool>(m_value) ? "true" : "false";
    case eKind::Null:
    case eKind::Array:
    case eKind::Object:
      break;
  }
  return {};
}

int32_t Node::AsInt() const {
  if (Kind() == eKind::Double) {
    const double dValue = std::get<double>(m_value);
    if (std::isnan(dValue)) return 0;
    if (dValue >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (dValue <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(dValue);
  }
  return LongToInt(AsLong());
}

int64_t Node::AsLong() const {
  switch (Kind()) {
    case eKind::Int:
      return std::get<int64_t>(m_value);
    case eKind::Double:
      return DoubleToLong(std::get<double>(m_value));
    case eKind::String:
      return TextToLong(std::get<std::string>(m_value));
    case eKind::Bool:
      return std::get<bool>(m_value) ? 1 : 0;
    case eKind::Null:
    case eKind::Array:
    case eKind::Object:
      break;
  }
  return 0;
}

double Node::AsDouble() const {
  switch (Kind()) {
    case eKind::Int:
      return static_cast<double>(std::get<int64_t>(m_value));
    case eKind::Double:
      return std::get<double>(m_value);
    case eKind::String:
      return TextToDouble(std::get<std::string>(m_value));
    case eKind::Bool:
      return std::get<bool>(m_value) ? 1.0 : 0.0;
    case eKind::Null:
    case eKind::Array:
    case eKind::Object:
      break;
  }
  return 0.0;
}

float Node::AsFloat() const {
  // Beyond float's range becomes an infinity, as IEEE narrowing does; spelled out because the
  // C++ conversion leaves it undefined.
  const double dValue = AsDouble();
  if (dValue > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
  if (dValue < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(dValue);
}

bool Node::AsBool() const {
  switch (Kind()) {
    case eKind::Bool:
      return std::get<bool>(m_value);
    case eKind::Int:
      return std::get<int64_t>(m_value) != 0;
    case eKind::Double:
      return std::get<double>(m_value) != 0.0;
    case eKind::String: {
      const std::string_view strText = TrimSpace(std::get<std::string>(m_value));
      if (EqualsNoCase(strText, "true")) return true;
      if (EqualsNoCase(strText, "false")) return false;
      double dValue = 0;
      return text::TryParseDouble(strText, dValue) && dValue != 0.0;
    }
    case eKind::Null:
    case eKind::Array:
    case eKind::Object:
      break;
  }
  return false;
}

std::string Node::ToString() const {
  std::string strText;
  StringOutput output{&strText};
  rapidjson::Writer<StringOutput> writer(output);
  Internal::Write(writer, *this, 0);
  return strText;
}

std::string Node::ToIndentedString() const {
  std::string strText;
  StringOutput output{&strText};
  rapidjson::PrettyWriter<StringOutput> writer(output);
  writer.SetIndent(' ', 5);
  Internal::Write(writer, *this, 0);
  return strText;
}

stParseResult Parse(std::string_view strText) {
  stParseResult result;
  try {
    Internal::Builder builder;
    rapidjson::MemoryStream stream(strText.data(), strText.size());
    rapidjson::Reader reader;
    // Iterative: hostile nesting cannot exhaust the stack. Full precision: doubles read exactly.
    constexpr unsigned kFlags =
        rapidjson::kParseIterativeFlag | rapidjson::kParseFullPrecisionFlag | rapidjson::kParseValidateEncodingFlag;
    const rapidjson::ParseResult parsed = reader.Parse<kFlags>(stream, builder);
    if (parsed.IsError()) {
      result.m_strError =
          builder.m_bTooDeep ? "Nesting deeper than 512 levels." : rapidjson::GetParseError_En(parsed.Code());
      result.m_nOffset = parsed.Offset();
      return result;
    }
    // The stream reads a NUL byte as the end, so "1\0x" would otherwise pass.
    if (stream.Tell() != strText.size()) {
      result.m_strError = "Text after the document.";
      result.m_nOffset = stream.Tell();
      return result;
    }
    result.m_Node = std::move(builder.m_root);
  } catch (const std::bad_alloc&) {
    result = stParseResult{};
    result.m_strError = "Out of memory.";
  }
  return result;
}

}  // namespace json
