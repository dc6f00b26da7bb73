#pragma once
// The database's tree. A node handed out in a snapshot is frozen and never changes again; the
// live tree changes its unfrozen nodes in place, so a write costs the depth of its path and not
// the number of siblings along it. A write through a frozen node copies that node once.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/json/Json.h"

namespace cloud::detail {

// Keys that read as 32-bit integers first, by number; then the rest by bytes.
struct KeyLess {
  bool operator()(const std::string& a, const std::string& b) const;
};

struct stTree;
using TreePtr = std::shared_ptr<const stTree>;

// A leaf holds a text, number or bool node; an inner node at least one child. Empty nodes do
// not exist: they are nullptr.
struct stTree {
  json::NodePtr m_leaf;
  std::map<std::string, TreePtr, KeyLess> m_mapChildren;
  // Set (by the owner of the live tree only) once the node may be seen outside it.
  mutable bool m_bFrozen = false;
};

// Marks a node as shared with a reader: the live tree will copy it before changing it.
inline const TreePtr& Freeze(const TreePtr& pNode) {
  if (pNode) pNode->m_bFrozen = true;
  return pNode;
}

using PathSegments = std::vector<std::string>;

bool IsValidKey(std::string_view strKey);
// Splits on "/", ignoring empty segments; false when a segment is not a valid key.
bool SplitPath(std::string_view strPath, PathSegments& listOut);
std::string JoinPath(const PathSegments& listSegments, size_t nCount);

TreePtr Find(const TreePtr& pRoot, const PathSegments& listSegments);
// Replaces the value at the path (nullptr removes it, and every parent left empty), in place (frozen nodes on the way
// are copied); false when nothing changes (removing what is not there).
// pReplaced, when given, keeps the replaced subtrees so the caller chooses when they are freed.
bool Assign(TreePtr& pRoot, const PathSegments& listSegments, const TreePtr& pValue,
            std::vector<TreePtr>* pReplaced = nullptr);
bool Equal(const TreePtr& a, const TreePtr& b);

// A query's children in its order.
struct stOrderedChildren {
  std::vector<std::pair<std::string, TreePtr>> m_list;
};
// What a query by key holds of pNode: the node itself when nLimit is 0 or holds every child, else
// a node with its last nLimit children. Reads only the held ones.
TreePtr SelectLastByKey(const TreePtr& pNode, size_t nLimit);

// Where a child stands in an order by one of its values: missing (or no value at the path),
// false, true, numbers ascending, texts by bytes, objects; ties go by key.
struct stOrderValue {
  enum eRank { MISSING, FALSE_VALUE, TRUE_VALUE, NUMBER, TEXT, OBJECT };
  eRank m_eRank = MISSING;
  json::NodePtr m_leaf;  // NUMBER and TEXT; leaves are never changed once made
};
stOrderValue OrderValueOf(const TreePtr& pChild, const PathSegments& listOrderPath);
bool OrderLess(const stOrderValue& a, const std::string& strKeyA, const stOrderValue& b, const std::string& strKeyB);

// False with an error text for a refused key or a number that is not finite. Null, empty objects
// and empty arrays give nullptr; arrays become objects keyed by index. bAsText reads the value as
// its compact text would read back: a number that is not finite is null, and ill-formed UTF-8 in
// names and texts is U+FFFD.
bool FromJson(const json::NodePtr& value, TreePtr& pOut, std::string& strError, bool bAsText = false);
json::NodePtr ToJson(const TreePtr& pNode);
// Every leaf with its path relative to pNode ("" for pNode itself).
void ForEachLeaf(const TreePtr& pNode, const std::function<void(const std::string&, const json::NodePtr&)>& fn);

// A tree from (path, leaf) rows; a leaf and a deeper row at the same place keep the deeper one.
class TreeBuilder {
 public:
  // False when a leaf was dropped for a deeper row: this one, or one added before.
  bool Add(const PathSegments& listSegments, json::NodePtr leaf);
  // A row as a store reads it back, (path, compact JSON of one leaf): Unreadable, with nothing
  // added, when the path is not in its one written form or the value is no leaf; Hidden as Add's
  // false.
  enum class eRow { Added, Unreadable, Hidden };
  eRow AddRow(std::string_view strPath, std::string_view strValue);
  TreePtr Build() const;

 private:
  struct stNode {
    json::NodePtr m_leaf;
    std::map<std::string, stNode, KeyLess> m_mapChildren;
  };
  static TreePtr Freeze(const stNode& node);
  stNode m_root;
};

}  // namespace cloud::detail
