#pragma once
// JSON node tree: parse text into shared nodes, read them through forgiving typed getters, write them back.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace json {

enum class eKind { Null, Bool, Int, Double, String, Array, Object };

class Node;
using NodePtr = std::shared_ptr<Node>;

// Nodes have reference semantics: getters hand out the member node itself, so a change made
// through it is seen by every holder. Reading is safe from many threads at once as long as
// nobody mutates: getters never modify the node (an object's lookup index is built when its
// members change, never on read).
class Node {
  struct stPassKey {
    explicit stPassKey() = default;
  };

 public:
  using Member = std::pair<std::string, NodePtr>;

  static NodePtr MakeObject();
  static NodePtr MakeArray();
  static NodePtr MakeString(std::string strValue);
  static NodePtr MakeInt(int64_t lValue);
  static NodePtr MakeDouble(double dValue);
  static NodePtr MakeBool(bool bValue);
  static NodePtr MakeNull();

  // Only reachable through the Make functions.
  explicit Node(stPassKey) {}
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  eKind Kind() const { return static_cast<eKind>(m_value.index()); }
  bool IsObject() const { return Kind() == eKind::Object; }
  bool IsArray() const { return Kind() == eKind::Array; }
  bool IsString() const { return Kind() == eKind::String; }
  bool IsNumber() const { return Kind() == eKind::Int || Kind() == eKind::Double; }
  bool IsInt() const { return Kind() == eKind::Int; }
  bool IsDouble() const { return Kind() == eKind::Double; }
  bool IsBool() const { return Kind() == eKind::Bool; }
  bool IsNull() const { return Kind() == eKind::Null; }

  // Object. Members stay in document / insertion order; duplicate names read from text stay in
  // Members(), and the name lookups see the last of them.
  // Get: nullptr when the member is missing or holds null (both read as absent), or this is not an object.
  NodePtr Get(std::string_view strKey) const;
  bool Has(std::string_view strKey) const;
  // Replaces the member in place (keeping its position; with duplicate names, the last one), else
  // appends. A nullptr value is stored as null. Does nothing on a node that is not an object.
  void Set(std::string strKey, NodePtr value);
  // Removes every member of that name; false when there was none.
  bool Remove(std::string_view strKey);
  const std::vector<Member>& Members() const;

  // Array. Add stores nullptr as null and does nothing on a node that is not an array.
  size_t Size() const;              // members of an object, elements of an array, 0 otherwise
  NodePtr At(size_t nIndex) const;  // nullptr out of range or when this is not an array
  void Add(NodePtr value);
  const std::vector<NodePtr>& Elements() const;

  // Conversions never throw and fall back to 0 / "" / false. Text that reads as a number (invariant,
  // '.' decimal point, exponent and surrounding whitespace allowed) converts; other text gives 0.
  // Bool converts to 1 / 0.
  // AsString: the text itself; Int in decimal; Double in text::FormatGeneral; Bool "true" / "false";
  // Null, Object and Array give "" (use ToString for an object's JSON).
  std::string AsString() const;
  int32_t AsInt() const;   // doubles truncate toward zero; out of range saturates; NaN is 0
  int64_t AsLong() const;  // Int exact; decimal text read exactly; doubles truncate and saturate
  double AsDouble() const;
  float AsFloat() const;
  // Bool itself; a number != 0; text "true" / "false" in any case, or text reading as a number != 0.
  bool AsBool() const;

  // Compact JSON: members in order, doubles in text::FormatGeneral.
  std::string ToString() const;
  // Indented by 5 spaces; a developer tool, not a storage format.
  std::string ToIndentedString() const;

 private:
  friend struct Internal;
  struct stIndex;
  struct stIndexDeleter {
    void operator()(stIndex* pIndex) const;  // stIndex stays private to the source file
  };
  struct stObject {
    std::vector<Member> m_listMembers;
    std::unique_ptr<stIndex, stIndexDeleter> m_pIndex;  // only for objects with more than 8 members
  };

  size_t FindMember(std::string_view strKey) const;
  void RebuildIndex();

  // Alternatives in the order of eKind.
  std::variant<std::monostate, bool, int64_t, double, std::string, std::vector<NodePtr>, stObject> m_value;
};

struct stParseResult {
  NodePtr m_Node;
  std::string m_strError;
  size_t m_nOffset = 0;  // byte offset of the error in the text
  bool Ok() const { return m_Node != nullptr; }
};

// Integers that fit int64 become Int nodes (exact beyond 2^53); integers beyond int64 and numbers
// with a point or an exponent become Double. Malformed text, invalid UTF-8 and nesting deeper than
// 512 levels give a failure result with an error text, never a crash or an exception.
stParseResult Parse(std::string_view strText);

}  // namespace json
