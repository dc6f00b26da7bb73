/*
 * Holds JSON as a tree in which a node is either a leaf with a scalar or an inner node with named
 * children, and nothing stored is a null TreePtr. Trees come from JSON values or from stored rows,
 * are changed in place by path, and go back out as JSON or as a walk over leaves. Key order
 * decides both how children are walked and how index keys turn back into arrays. Subtrees are
 * shared by pointer, so a frozen node is replaced by a copy along the written path and is not
 * changed itself.
 */
#include "platform/cloud/Tree.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/text/Utf8.h"

namespace cloud::detail {
namespace {

// Counted in bytes: a key of three-byte UTF-8 characters ends at 256 of them.
constexpr size_t kMaxKeyBytes = 768;

// Accepts just the canonical decimal form of a 32-bit integer and leaves lOut alone on false. One
// accepted spelling per value matters to KeyLess: if "7" and "007" both read as 7, they would be
// one key to a map.
bool ParseIntKey(const std::string& str, int64_t& lOut) {
  // The longest accepted text, "-2147483648", has 11 characters.
  if (str.empty() || str.size() > 11) return false;
  const char* p = str.data();
  const char* pEnd = p + str.size();
  const bool bNegative = *p == '-';
  const char* pDigits = bNegative ? p + 1 : p;
  if (pDigits == pEnd) return false;
  // "007" and "-0" are texts, not numbers.
  if (*pDigits == '0' && (pEnd - pDigits > 1 || bNegative)) return false;
  int64_t lValue = 0;
  auto [pStop, ec] = std::from_chars(p, pEnd, lValue);
  // A partial parse such as "12a" stops early and is refused.
  if (ec != std::errc() || pStop != pEnd) return false;
  // "2147483648" passes the length test but not this one, so it sorts as text.
  if (lValue < std::numeric_limits<int32_t>::min() || lValue > std::numeric_limits<int32_t>::max()) return false;
  lOut = lValue;
  return true;
}

// Rebuilds the scalar from its value instead of sharing the node passed in; a kind that is not a
// scalar gives nullptr.
json::NodePtr CopyLeaf(const json::Node& node) {
  switch (node.Kind()) {
    case json::eKind::Bool:
      return json::Node::MakeBool(node.AsBool());
    case json::eKind::Int:
      return json::Node::MakeInt(node.AsLong());
    case json::eKind::Double:
      return json::Node::MakeDouble(node.AsDouble());
    case json::eKind::String:
      return json::Node::MakeString(node.AsString());
    default:
      return nullptr;
  }
}

// Numbers compare by value across kinds, so the integer 1 equals the double 1.0.
bool LeafEqual(const json::Node& a, const json::Node& b) {
  if (a.IsNumber() && b.IsNumber()) {
    if (a.IsInt() && b.IsInt()) return a.AsLong() == b.AsLong();
    return a.AsDouble() == b.AsDouble();
  }
  if (a.Kind() != b.Kind()) return false;
  return a.AsString() == b.AsString();
}

// strPath is one buffer reused for the whole walk, so fn must copy the path if it keeps it. A leaf
// at the root is reported with the path "".
void ForEachLeafAt(const TreePtr& pNode, std::string& strPath,
                   const std::function<void(const std::string&, const json::NodePtr&)>& fn) {
  if (!pNode) return;
  if (pNode->m_leaf) {
    fn(strPath, pNode->m_leaf);
    return;
  }
  const size_t nLength = strPath.size();
  for (const auto& [strKey, pChild] : pNode->m_mapChildren) {
    // No slash before the first segment: paths read "a/b", the form AddRow accepts.
    if (nLength) strPath += '/';
    strPath += strKey;
    ForEachLeafAt(pChild, strPath, fn);
    // Cuts the buffer back to this node's path before the next sibling is appended.
    strPath.resize(nLength);
  }
}

}  // namespace

// Integer keys come first, by value, then the texts by their bytes: "2", "10", "007", "a". Code
// that walks two child maps in step, or takes the last index key as the highest, relies on this
// order.
bool KeyLess::operator()(const std::string& a, const std::string& b) const {
  int64_t la = 0;
  int64_t lb = 0;
  const bool bIntA = ParseIntKey(a, la);
  const bool bIntB = ParseIntKey(b, lb);
  if (bIntA && bIntB) return la < lb;
  if (bIntA != bIntB) return bIntA;
  return a < b;
}

bool IsValidKey(std::string_view strKey) {
  if (strKey.empty() || strKey.size() > kMaxKeyBytes) return false;
  for (const char c : strKey) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed and UTF-8 keys
    // would fail the control character test.
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) return false;
    switch (c) {
      case '.':
      case '#':
      case '$':
      case '[':
      case ']':
      case '/':
        return false;
      default:
        break;
    }
  }
  return true;
}

// Empty segments are dropped, so "/a//b/" gives a and b, and "" or "/" gives the empty list, which
// is the root. On false listOut may hold the segments before the bad one.
bool SplitPath(std::string_view strPath, PathSegments& listOut) {
  listOut.clear();
  size_t nStart = 0;
  while (nStart <= strPath.size()) {
    size_t nEnd = strPath.find('/', nStart);
    if (nEnd == std::string_view::npos) nEnd = strPath.size();
    const std::string_view segment = strPath.substr(nStart, nEnd - nStart);
    if (!segment.empty()) {
      if (!IsValidKey(segment)) return false;
      listOut.emplace_back(segment);
    }
    nStart = nEnd + 1;
  }
  return true;
}

// Joins the first nCount segments; 0 gives "", the root, and a count past the end takes them all.
std::string JoinPath(const PathSegments& listSegments, size_t nCount) {
  std::string str;
  for (size_t i = 0; i < nCount && i < listSegments.size(); ++i) {
    if (i) str += '/';
    str += listSegments[i];
  }
  return str;
}

// An empty list finds the root itself. A path that runs on below a leaf finds nothing.
TreePtr Find(const TreePtr& pRoot, const PathSegments& listSegments) {
  const stTree* pNode = pRoot.get();
  TreePtr pFound = pRoot;
  for (const std::string& strKey : listSegments) {
    if (!pNode || pNode->m_leaf) return nullptr;
    auto it = pNode->m_mapChildren.find(strKey);
    if (it == pNode->m_mapChildren.end()) return nullptr;
    pFound = it->second;
    pNode = pFound.get();
  }
  return pFound;
}

namespace {

// Walks down one segment per call and repairs each slot on the way back up. A leaf or an empty
// slot met on the way becomes an inner node.
void AssignAt(TreePtr& slot, const PathSegments& listSegments, size_t nIndex, const TreePtr& pValue,
              std::vector<TreePtr>* pReplaced) {
  if (nIndex >= listSegments.size()) {
    // The old subtree is handed to the caller rather than released here.
    if (pReplaced && slot) pReplaced->push_back(std::move(slot));
    slot = pValue;
    return;
  }
  const bool bInner = slot && !slot->m_leaf;
  stTree* pMutable = nullptr;
  if (bInner && !slot->m_bFrozen) {
    // Made by make_shared<stTree> and reachable only from the live tree.
    pMutable = const_cast<stTree*>(slot.get());
  } else {
    auto pCopy = std::make_shared<stTree>();
    if (bInner) {
      // Copies the child pointers, not the subtrees, so both nodes now share every child. Freezing
      // those makes the next level down copy itself too before it is changed.
      pCopy->m_mapChildren = slot->m_mapChildren;
      // The frozen original still reaches them.
      for (const auto& entry : pCopy->m_mapChildren) Freeze(entry.second);
    }
    pMutable = pCopy.get();
    slot = std::move(pCopy);
  }
  auto& mapChildren = pMutable->m_mapChildren;
  auto it = mapChildren.find(listSegments[nIndex]);
  if (it == mapChildren.end()) {
    // The new map entry starts as a null slot, which the call fills. A removal must not create it.
    if (pValue) AssignAt(mapChildren[listSegments[nIndex]], listSegments, nIndex + 1, pValue, pReplaced);
  } else {
    AssignAt(it->second, listSegments, nIndex + 1, pValue, pReplaced);
    if (!it->second) mapChildren.erase(it);
  }
  // Emptied nodes vanish upwards: removing a/b/c when it is the one leaf clears b, then a, then
  // the root.
  if (mapChildren.empty()) slot = nullptr;
}

}  // namespace

bool Assign(TreePtr& pRoot, const PathSegments& listSegments, const TreePtr& pValue, std::vector<TreePtr>* pReplaced) {
  const TreePtr pOld = Find(pRoot, listSegments);
  // This check also guards AssignAt: a removal below a leaf would otherwise turn that leaf into an
  // empty node and drop it.
  if (!pValue && !pOld) return false;
  // Compares pointers only; an equal tree at another address is still assigned and reported as a
  // change.
  if (pValue && pOld && pOld == pValue) return false;
  AssignAt(pRoot, listSegments, 0, pValue, pReplaced);
  return true;
}

bool Equal(const TreePtr& a, const TreePtr& b) {
  // Shared subtrees are settled here without being walked.
  if (a == b) return true;
  if (!a || !b) return false;
  if (a->m_leaf || b->m_leaf) return a->m_leaf && b->m_leaf && LeafEqual(*a->m_leaf, *b->m_leaf);
  // Equal sizes keep itB from running past its end in the loop.
  if (a->m_mapChildren.size() != b->m_mapChildren.size()) return false;
  auto itB = b->m_mapChildren.begin();
  for (const auto& [strKey, pChild] : a->m_mapChildren) {
    if (strKey != itB->first || !Equal(pChild, itB->second)) return false;
    ++itB;
  }
  return true;
}

namespace {

// -1, 0 or 1 as lValue is below, equal to or above dValue, exactly (a double does not hold every
// 64-bit integer, and an integer does not hold every double).
int CompareIntDouble(int64_t lValue, double dValue) {
  constexpr double kTwo63 = 9223372036854775808.0;
  // From 2^63 up a double is above every int64_t, while -2^63 itself is one. These two tests keep
  // the cast below within range.
  if (dValue >= kTwo63) return -1;
  if (dValue < -kTwo63) return 1;
  const double dWhole = std::trunc(dValue);
  const auto lWhole = static_cast<int64_t>(dWhole);
  if (lValue != lWhole) return lValue < lWhole ? -1 : 1;
  // The whole parts are equal, so the fraction decides: 3 against 3.5 gives -1, and -3 against
  // -3.5 gives 1.
  const double dFraction = dValue - dWhole;
  return dFraction > 0 ? -1 : (dFraction < 0 ? 1 : 0);
}

int CompareNumbers(const json::Node& a, const json::Node& b) {
  if (a.IsInt() && b.IsInt()) return a.AsLong() < b.AsLong() ? -1 : (a.AsLong() > b.AsLong() ? 1 : 0);
  if (a.IsInt()) return CompareIntDouble(a.AsLong(), b.AsDouble());
  // The arguments are swapped, so the sign is turned back.
  if (b.IsInt()) return -CompareIntDouble(b.AsLong(), a.AsDouble());
  return a.AsDouble() < b.AsDouble() ? -1 : (a.AsDouble() > b.AsDouble() ? 1 : 0);
}

}  // namespace

// A limit of 0 means no limit. When nothing is cut the node itself is returned, otherwise a new
// node sharing the kept children: of five with limit 2, the last two.
TreePtr SelectLastByKey(const TreePtr& pNode, size_t nLimit) {
  if (!pNode || pNode->m_leaf) return nullptr;
  const auto& mapChildren = pNode->m_mapChildren;
  if (nLimit == 0 || nLimit >= mapChildren.size()) return pNode;
  auto pHeld = std::make_shared<stTree>();
  auto it = mapChildren.end();
  for (size_t n = nLimit; n > 0; --n) --it;
  pHeld->m_mapChildren.insert(it, mapChildren.end());
  return pHeld;
}

// Follows listOrderPath down from the child; an empty path orders by the child itself. Where the
// path leads nowhere the default stOrderValue is returned.
stOrderValue OrderValueOf(const TreePtr& pChild, const PathSegments& listOrderPath) {
  stOrderValue value;
  const stTree* pValue = pChild.get();
  for (const std::string& strStep : listOrderPath) {
    if (!pValue || pValue->m_leaf) return value;
    auto it = pValue->m_mapChildren.find(strStep);
    pValue = it == pValue->m_mapChildren.end() ? nullptr : it->second.get();
  }
  if (!pValue) return value;
  if (!pValue->m_leaf) {
    value.m_eRank = stOrderValue::OBJECT;
  } else if (pValue->m_leaf->IsBool()) {
    value.m_eRank = pValue->m_leaf->AsBool() ? stOrderValue::TRUE_VALUE : stOrderValue::FALSE_VALUE;
  } else {
    value.m_eRank = pValue->m_leaf->IsNumber() ? stOrderValue::NUMBER : stOrderValue::TEXT;
    // Set for numbers and texts alone, the two ranks for which OrderLess dereferences it.
    value.m_leaf = pValue->m_leaf;
  }
  return value;
}

bool OrderLess(const stOrderValue& a, const std::string& strKeyA, const stOrderValue& b, const std::string& strKeyB) {
  if (a.m_eRank != b.m_eRank) return a.m_eRank < b.m_eRank;
  int nCompare = 0;
  if (a.m_eRank == stOrderValue::NUMBER) {
    nCompare = CompareNumbers(*a.m_leaf, *b.m_leaf);
  } else if (a.m_eRank == stOrderValue::TEXT) {
    nCompare = a.m_leaf->StringView().compare(b.m_leaf->StringView());
  }
  if (nCompare != 0) return nCompare < 0;
  // Ties fall to the key, so children with different keys have a definite order.
  return KeyLess()(strKeyA, strKeyB);
}

// With bAsText the value is taken as its JSON text would read: broken UTF-8 is repaired and a
// number that is not finite counts as null. True with a null pOut means there is nothing to store;
// on false pOut is null as well.
bool FromJson(const json::NodePtr& value, TreePtr& pOut, std::string& strError, bool bAsText) {
  pOut = nullptr;
  if (!value || value->IsNull()) return true;
  if (value->IsDouble() && !std::isfinite(value->AsDouble())) {
    if (bAsText) return true;  // the text writes it as null
    strError = "a number that is not finite cannot be stored";
    return false;
  }
  if (!value->IsObject() && !value->IsArray()) {
    auto pLeaf = std::make_shared<stTree>();
    if (bAsText && value->IsString() && !text::IsValidUtf8(value->StringView())) {
      pLeaf->m_leaf = json::Node::MakeString(text::ToValidUtf8(value->StringView()));
    } else {
      pLeaf->m_leaf = CopyLeaf(*value);
    }
    pOut = std::move(pLeaf);
    return true;
  }
  auto pNode = std::make_shared<stTree>();
  auto addChild = [&](const std::string& strKey, const json::NodePtr& child) {
    TreePtr pChild;
    if (!FromJson(child, pChild, strError, bAsText)) return false;
    if (pChild) {
      pNode->m_mapChildren[strKey] = std::move(pChild);
    } else {
      pNode->m_mapChildren.erase(strKey);  // a later null member of the same name wins too
    }
    return true;
  };
  if (value->IsObject()) {
    for (const auto& [strName, child] : value->Members()) {
      // Names are repaired before the key check, so two names may become the same key; the later
      // member then wins.
      const bool bValidText = !bAsText || text::IsValidUtf8(strName);
      const std::string strKey = bValidText ? std::string() : text::ToValidUtf8(strName);
      const std::string& strUsed = bValidText ? strName : strKey;
      if (!IsValidKey(strUsed)) {
        strError = "invalid key \"" + strUsed + "\"";
        return false;
      }
      if (!addChild(strUsed, child)) return false;
    }
  } else {
    const auto& listElements = value->Elements();
    for (size_t i = 0; i < listElements.size(); ++i) {
      // Null elements leave a gap in the keys: [null, 5] is kept as "1" alone.
      if (!addChild(std::to_string(i), listElements[i])) return false;
    }
  }
  // An empty object or array, or one holding nothing but nulls, leaves no node.
  if (!pNode->m_mapChildren.empty()) pOut = std::move(pNode);
  return true;
}

json::NodePtr ToJson(const TreePtr& pNode) {
  if (!pNode) return json::Node::MakeNull();
  if (pNode->m_leaf) return CopyLeaf(*pNode->m_leaf);
  // Index keys holding more than half of 0..max read back as the array they were written as.
  bool bArray = true;
  int64_t lMax = -1;
  for (const auto& entry : pNode->m_mapChildren) {
    int64_t lIndex = 0;
    if (!ParseIntKey(entry.first, lIndex) || lIndex < 0) {
      bArray = false;
      break;
    }
    lMax = lIndex;  // key order is numeric for index keys
  }
  // Keys 0, 1 and 4 make an array, as 6 > 5, with nulls at 2 and 3; keys 0 and 3 stay an object,
  // as 4 > 4 fails. This bounds the padding, so one huge index cannot produce a huge array.
  if (bArray && static_cast<int64_t>(pNode->m_mapChildren.size()) * 2 > lMax + 1) {
    json::NodePtr array = json::Node::MakeArray();
    int64_t lNext = 0;
    for (const auto& [strKey, pChild] : pNode->m_mapChildren) {
      int64_t lIndex = 0;
      ParseIntKey(strKey, lIndex);
      for (; lNext < lIndex; ++lNext) array->Add(json::Node::MakeNull());
      array->Add(ToJson(pChild));
      ++lNext;
    }
    return array;
  }
  json::NodePtr object = json::Node::MakeObject();
  for (const auto& [strKey, pChild] : pNode->m_mapChildren) object->Set(strKey, ToJson(pChild));
  return object;
}

void ForEachLeaf(const TreePtr& pNode, const std::function<void(const std::string&, const json::NodePtr&)>& fn) {
  std::string strPath;
  ForEachLeafAt(pNode, strPath, fn);
}

// A row is taken only if its path is exactly what JoinPath would write. SplitPath alone would
// accept "a//b", which is why the path is joined again and compared.
TreeBuilder::eRow TreeBuilder::AddRow(std::string_view strPath, std::string_view strValue) {
  PathSegments listSegments;
  json::stParseResult parsed = json::Parse(strValue);
  if (!SplitPath(strPath, listSegments) || JoinPath(listSegments, listSegments.size()) != strPath || !parsed.Ok() ||
      parsed.m_Node->IsObject() || parsed.m_Node->IsArray() || parsed.m_Node->IsNull())
    return eRow::Unreadable;
  return Add(listSegments, std::move(parsed.m_Node)) ? eRow::Added : eRow::Hidden;
}

// The deeper row wins whatever the order. With "a" stored, adding "a/b" drops the leaf at "a";
// with "a/b" stored, a leaf for "a" is not kept. False means that some leaf was lost, not always
// the one being added.
bool TreeBuilder::Add(const PathSegments& listSegments, json::NodePtr leaf) {
  bool bKept = true;
  stNode* pNode = &m_root;
  for (const std::string& strKey : listSegments) {
    if (pNode->m_leaf) bKept = false;
    pNode->m_leaf = nullptr;
    pNode = &pNode->m_mapChildren[strKey];
  }
  if (!pNode->m_mapChildren.empty()) return false;
  if (pNode->m_leaf) bKept = false;  // the same path twice: the last row wins
  pNode->m_leaf = std::move(leaf);
  return bKept;
}

TreePtr TreeBuilder::Build() const { return Freeze(m_root); }

// Copies the builder's nodes bottom up into stTree nodes, sharing the leaves. It does not set
// m_bFrozen.
TreePtr TreeBuilder::Freeze(const stNode& node) {
  if (node.m_leaf) {
    auto pLeaf = std::make_shared<stTree>();
    pLeaf->m_leaf = node.m_leaf;
    return pLeaf;
  }
  auto pNode = std::make_shared<stTree>();
  for (const auto& [strKey, child] : node.m_mapChildren) {
    if (TreePtr pChild = Freeze(child)) pNode->m_mapChildren.emplace(strKey, std::move(pChild));
  }
  // A builder that took no rows gives a null root.
  if (pNode->m_mapChildren.empty()) return nullptr;
  return pNode;
}

}  // namespace cloud::detail
