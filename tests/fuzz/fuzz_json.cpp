// The JSON reader and its typed getters on any bytes: a failure is a result, never a crash; a
// parsed document survives every getter; what the writer makes of it reads back to the same text.

#include <cmath>
#include <string>

#include "FuzzSupport.h"
#include "platform/json/Json.h"

namespace {

void ReadEverything(const json::Node& node, int nDepth) {
  // Every getter on every node: the forgiving conversions must hold for any kind.
  (void)node.AsString();
  (void)node.StringView();
  (void)node.AsInt();
  (void)node.AsLong();
  (void)node.AsFloat();
  (void)node.AsBool();
  const double dValue = node.AsDouble();
  if (node.IsNumber()) FUZZ_CHECK(std::isfinite(dValue));  // no infinity or NaN is ever read from text
  (void)node.Size();
  (void)node.At(0);
  (void)node.Get("");
  if (nDepth > 64) return;  // deep enough: the recursion here is the fuzzer's, not the reader's
  for (const auto& [strKey, value] : node.Members()) {
    FUZZ_CHECK(value != nullptr);
    FUZZ_CHECK(node.Has(strKey) == (node.Get(strKey) != nullptr));
    ReadEverything(*value, nDepth + 1);
  }
  for (const json::NodePtr& element : node.Elements()) {
    FUZZ_CHECK(element != nullptr);
    ReadEverything(*element, nDepth + 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  const std::string_view strText = fuzz::AsText(pData, nSize);
  const json::stParseResult parsed = json::Parse(strText);
  if (!parsed.Ok()) {
    FUZZ_CHECK(!parsed.m_strError.empty());
    FUZZ_CHECK(parsed.m_nOffset <= nSize);
    return 0;
  }
  ReadEverything(*parsed.m_Node, 0);
  // The writer never writes what the reader refuses, and one round is enough to settle the text.
  const std::string strWritten = parsed.m_Node->ToString();
  const json::stParseResult reread = json::Parse(strWritten);
  FUZZ_CHECK(reread.Ok());
  FUZZ_CHECK(reread.m_Node->ToString() == strWritten);
  FUZZ_CHECK(json::Parse(parsed.m_Node->ToIndentedString()).Ok());
  return 0;
}
