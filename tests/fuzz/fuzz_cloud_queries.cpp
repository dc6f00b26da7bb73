// Ordered queries and write rules of the cloud database on any writes a client may send: each
// write (a path below the board and a JSON text) is refused with nothing changed, or applied; and
// after it the board's ordered, limited query holds exactly the last children of the order worked
// out afresh from a plain read.

#include <algorithm>
#include <future>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/cloud/Database.h"
#include "platform/cloud/Tree.h"
#include "platform/engine/Log.h"
#include "platform/json/Json.h"

namespace {

namespace detail = cloud::detail;

cloud::stGetResult Read(const cloud::DatabaseReference& ref) {
  std::promise<cloud::stGetResult> done;
  ref.GetValueAsync([&done](const cloud::stGetResult& r) { done.set_value(r); });
  return done.get_future().get();
}

cloud::stGetResult Read(const cloud::Query& query) {
  std::promise<cloud::stGetResult> done;
  query.GetValueAsync([&done](const cloud::stGetResult& r) { done.set_value(r); });
  return done.get_future().get();
}

// The keys of the last nLimit children of the board in the order by listOrder.
std::vector<std::string> Expected(const cloud::DataSnapshot& board, const detail::PathSegments& listOrder,
                                  size_t nLimit) {
  detail::TreePtr pBoard;
  std::string strError;
  FUZZ_CHECK(detail::FromJson(board.Value(), pBoard, strError));
  std::vector<std::pair<detail::stOrderValue, std::string>> listRows;
  if (pBoard && !pBoard->m_leaf) {
    for (const auto& [strKey, pChild] : pBoard->m_mapChildren) {
      listRows.emplace_back(detail::OrderValueOf(pChild, listOrder), strKey);
    }
  }
  std::sort(listRows.begin(), listRows.end(),
            [](const auto& a, const auto& b) { return detail::OrderLess(a.first, a.second, b.first, b.second); });
  std::vector<std::string> listKeys;
  for (size_t i = listRows.size() > nLimit ? listRows.size() - nLimit : 0; i < listRows.size(); ++i) {
    listKeys.push_back(listRows[i].second);
  }
  return listKeys;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::SetLogSink([](std::string_view) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  const auto listParts = fuzz::SplitParts(fuzz::AsText(pData, nSize), 33);
  cloud::Open("", "");
  using Who = cloud::eAccessWho;
  using Kind = cloud::eAccessKind;
  // A row's "ROW" part holds only its fields: whole rows and the board written whole are checked
  // down to it, and refused writes must change nothing.
  cloud::SetAccessRules({{"b/$uid/ROW", Who::ANYONE, Who::SIGNED_IN, {{"S", Kind::NUMBER}, {"N", Kind::TEXT}}}});
  cloud::Database& db = cloud::Database::DefaultInstance();
  db.SetLoginUser("7");
  const cloud::DatabaseReference board = db.GetReference("b");
  detail::PathSegments listOrder;
  const bool bOrderValid = detail::SplitPath(listParts[0], listOrder) && !listOrder.empty();
  const int nLimit = listParts[1].empty() ? 3 : 1 + static_cast<unsigned char>(listParts[1][0]) % 20;
  const cloud::Query query = board.OrderByChild(std::string(listParts[0])).LimitToLast(nLimit);
  for (size_t i = 2; i + 1 < listParts.size(); i += 2) {
    const std::string strBefore = Read(board).m_Snapshot.GetRawJsonValue();
    std::promise<cloud::stWriteResult> written;
    board.Child(std::string(listParts[i]))
        .SetRawJsonValueAsync(std::string(listParts[i + 1]),
                              [&written](const cloud::stWriteResult& r) { written.set_value(r); });
    const cloud::stWriteResult result = written.get_future().get();
    FUZZ_CHECK(result.m_bCompleted != result.m_bFaulted);
    if (result.m_bFaulted) FUZZ_CHECK(Read(board).m_Snapshot.GetRawJsonValue() == strBefore);
    const cloud::stGetResult answer = Read(query);
    FUZZ_CHECK(answer.m_bCompleted == bOrderValid);
    if (!bOrderValid) continue;
    std::vector<std::string> listKeys;
    for (const auto& child : answer.m_Snapshot.Children()) listKeys.push_back(child.Key());
    FUZZ_CHECK(listKeys == Expected(Read(board).m_Snapshot, listOrder, static_cast<size_t>(nLimit)));
    FUZZ_CHECK(answer.m_Snapshot.ChildrenCount() == listKeys.size());
  }
  cloud::Shutdown();
  return 0;
}
