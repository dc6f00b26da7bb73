#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/VornaGlobal.h"
#include "data/DataFixture.h"
#include "data/TableRows.h"

namespace {

class TableRowsTest : public DataFixture {};

// Damaged sheets and rows cost only themselves: the loop steps over them in order and reports a
// row that is not an object only when the loader names the problem, and never a null row.
TEST_F(TableRowsTest, ObjectRowsOfArraySheetsAreVisitedAndTheRestSteppedOver) {
  const json::NodePtr root =
      json::Parse(R"({"A":[{"K":"a1"},7,null,{"K":"a2"}],"NOT_ROWS":{"K":"x"},"B":[[1],{"K":"b1"}],"EMPTY":[]})")
          .m_Node;
  std::vector<std::string> listSeen;
  ForEachSheetRow(root, [&](const std::string& strSheet, const json::NodePtr& row) {
    listSeen.push_back(strSheet + ":" + VornaGlobal::GetString(row, "K"));
  });
  EXPECT_EQ(listSeen, (std::vector<std::string>{"A:a1", "A:a2", "B:b1"}));
  EXPECT_FALSE(LoggedContaining("skipped")) << "a loader that names no problem skips silently";

  m_listLog.clear();
  int nRows = 0;
  ForEachSheetRow(
      root, [&](const std::string&, const json::NodePtr&) { ++nRows; }, "T_TABLE", "a row was skipped");
  EXPECT_EQ(nRows, 3);
  EXPECT_TRUE(LoggedContaining("T_TABLE"));
  size_t nReports = 0;
  for (const std::string& strLine : m_listLog) nReports += strLine.find("a row was skipped") != std::string::npos;
  EXPECT_EQ(nReports, 2u) << "7 and [1]; the null row is an empty line";

  nRows = 0;
  ForEachSheetRow(nullptr, [&](const std::string&, const json::NodePtr&) { ++nRows; });
  ForEachRow(root->Get("NOT_ROWS"), [&](const json::NodePtr&) { ++nRows; });
  ForEachRow(nullptr, [&](const json::NodePtr&) { ++nRows; });
  EXPECT_EQ(nRows, 0);
}

}  // namespace
