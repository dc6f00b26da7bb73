#pragma once
// JSON node tree: parse text into shared nodes, read them through forgiving typed getters, write them back.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace json {

namespace detail {
// Memory from a parsed document's block (the parse's own allocator); aligned for pointers.
void* AllocateInBlock(void* pBlock, size_t nBytes);
}  // namespace detail

// Where an object's member list keeps its entries. A parsed object's list sits in its document's
// memory block, which goes in one piece with the document, so dropping a tree frees no lists one
// by one; a list made in code, a copy of a list, and a parsed list that grows after the parse are
// on the heap. Only the parse allocates in a block.
template <class T>
class MemberAllocator {
 public:
  using value_type = T;
  // A list that moves takes its storage with it; a copy never shares a document's block.
  using propagate_on_container_move_assignment = std::true_type;
  using propagate_on_container_swap = std::true_type;
  using is_always_equal = std::false_type;

  MemberAllocator() noexcept = default;
  explicit MemberAllocator(void* pBlock) noexcept : m_pBlock(pBlock) {}
  template <class U>
  MemberAllocator(const MemberAllocator<U>& other) noexcept : m_pBlock(other.BLOCK()) {}

  MemberAllocator select_on_container_copy_construction() const noexcept { return MemberAllocator(); }

  T* allocate(size_t nCount) {
    static_assert(alignof(T) <= alignof(void*));
    if (m_pBlock) return static_cast<T*>(detail::AllocateInBlock(m_pBlock, sizeof(T) * nCount));
    return static_cast<T*>(::operator new(sizeof(T) * nCount));
  }
  void deallocate(T* p, size_t nCount) noexcept {
    (void)nCount;
    if (!m_pBlock) ::operator delete(p);  // a block's memory goes with the block
  }

  void* BLOCK() const noexcept { return m_pBlock; }
  template <class U>
  bool operator==(const MemberAllocator<U>& other) const noexcept {
    return m_pBlock == other.BLOCK();
  }

 private:
  void* m_pBlock = nullptr;
};

enum class eKind { Null, Bool, Int, Double, String, Array, Object };

class Node;
using NodePtr = std::shared_ptr<Node>;

// Nodes have reference semantics: getters hand out the member node itself, so a change made
// through it is seen by every holder. Reading is safe from many threads at once as long as
// nobody mutates: the only thing a getter writes is a large object's lookup index, which the
// first lookup builds and publishes atomically (readers racing to build it agree on one).
// The nodes of one parsed document share one memory block with the document's text: a node kept
// after the rest is dropped keeps that block alive (a kept number or string may also keep its
// neighbours), and the block goes with its last node.
class Node {
  struct stPassKey {
    explicit stPassKey() = default;
  };

 public:
  using Member = std::pair<std::string, NodePtr>;
  using MemberList = std::vector<Member, MemberAllocator<Member>>;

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

  eKind Kind() const { return m_eKind; }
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
  // What Get finds, without taking a hold on it: for reading a member's value on the spot (a row
  // reader's fields). Valid while this object keeps the member.
  const Node* Find(std::string_view strKey) const;
  bool Has(std::string_view strKey) const;
  // Replaces the member in place (keeping its position; with duplicate names, the last one), else
  // appends. A nullptr value is stored as null. Does nothing on a node that is not an object.
  void Set(std::string strKey, NodePtr value);
  // Removes every member of that name; false when there was none.
  bool Remove(std::string_view strKey);
  const MemberList& Members() const;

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
  // A String node's text where it lies, without a copy; valid while the node lives. Other kinds
  // give "" (no conversion): for reading names that are only compared.
  std::string_view StringView() const {
    return m_eKind == eKind::String ? std::string_view(m_Text.m_pData, m_Text.m_nSize) : std::string_view();
  }
  int32_t AsInt() const;   // doubles truncate toward zero; out of range saturates; NaN is 0
  int64_t AsLong() const;  // Int exact; decimal text read exactly; doubles truncate and saturate
  double AsDouble() const;
  float AsFloat() const;
  // Bool itself; a number != 0; text "true" / "false" in any case, or text reading as a number != 0.
  bool AsBool() const;

  // Compact JSON: members in order, doubles in text::FormatGeneral; ill-formed UTF-8 in names and
  // texts is written as U+FFFD (text::ToValidUtf8), so the output always parses back.
  std::string ToString() const;
  // Indented by 5 spaces; a developer tool, not a storage format.
  std::string ToIndentedString() const;

 private:
  friend struct Internal;
  // Defined in the source file: an object's members with their lookup index, and the index.
  struct stObject;
  struct stIndex;
  struct stText {
    const char* m_pData;
    size_t m_nSize;
  };

  size_t FindMember(std::string_view strKey) const;

  // A container's members or elements sit beside the node in the same allocation; a string's
  // bytes in the parsed document's block, or beside the node when made in code.
  union {
    bool m_bValue;
    int64_t m_lValue = 0;
    double m_dValue;
    stText m_Text;
    stObject* m_pObject;
    std::vector<NodePtr>* m_pElements;
  };
  eKind m_eKind = eKind::Null;
};

struct stParseResult {
  NodePtr m_Node;
  std::string m_strError;
  size_t m_nOffset = 0;  // byte offset of the error in the text
  bool Ok() const { return m_Node != nullptr; }
};

// Integers that fit int64 become Int nodes (exact beyond 2^53); integers beyond int64 and numbers
// with a point or an exponent become Double, the double nearest to the text. A number too small
// for a double reads as 0, one up to the writer's text of the largest double (1.79769313486232E+308)
// as that double; a larger one fails the parse, as do
// malformed text, invalid UTF-8 and nesting deeper than 512 levels: a failure result with an error
// text, never a crash or an exception.
stParseResult Parse(std::string_view strText);

}  // namespace json
