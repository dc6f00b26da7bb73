/*
 * Tests the shared template manager base through a small record and manager made for the purpose.
 * The manager gives each of the three load methods its own table, so a test picks a loader by the
 * table it supplies. Dictionary and group loads file records under their key and call a hook for
 * them, while array loads append keyless records to a list. The tests also pin down how damaged,
 * repeated and absent input is handled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/VornaGlobal.h"
#include "data/BaseTemplateManager.h"
#include "data/DataFixture.h"

namespace {

// Stores what LoadData was handed, so a test can tell whether the record got a whole node or a
// part of it. A null node gives kind Null and size 0.
class TestRecord : public BaseTemplateData {
 public:
  void LoadData(const std::string& strKey, const json::NodePtr& nodeData) override {
    m_strkey = strKey;
    m_eKind = nodeData ? nodeData->Kind() : json::eKind::Null;
    m_nValue = VornaGlobal::GetInteger(nodeData, "V");
    m_nElements = nodeData ? nodeData->Size() : 0;
  }
  json::eKind m_eKind = json::eKind::Null;
  int m_nValue = 0;
  size_t m_nElements = 0;
};

// The tables are read in the order dictionary, group, array. A test can therefore check that
// trouble in an earlier table does not stop a later one.
class TestTemplateManager : public BaseTemplateManager<TestTemplateManager, TestRecord> {
 public:
  void InitData() override {
    LoadDataFile("TEST_DICT", [this](const std::string& str) { _LoadDefaultDictionary(str); });
    LoadDataFile("TEST_GROUP", [this](const std::string& str) { _LoadGroupDictionary(str); });
    LoadDataFile("TEST_ARRAY", [this](const std::string& str) { _LoadDefaultArray(str); });
  }
  std::vector<std::string> m_listHooked;
  std::vector<bool> m_listFiledAtHook;

 protected:
  void _AddTemplateData(const std::string& strKey, TestRecord* pData) override {
    m_listHooked.push_back(strKey);
    // Looking the key up from inside the hook shows that the record is filed before the hook runs,
    // so an override may already use GetTemplateData.
    m_listFiledAtHook.push_back(GetTemplateData(strKey) == pData);
  }
};

// Returns the keys in iteration order and checks on the way that each record knows the key it is
// filed under.
std::vector<std::string> DictionaryKeys(const TestTemplateManager& manager) {
  std::vector<std::string> listKeys;
  for (const auto& [strKey, pRecord] : manager.DIC_TEMPLATE_DATA()) {
    EXPECT_EQ(pRecord->KEY(), strKey);
    listKeys.push_back(strKey);
  }
  return listKeys;
}

class TemplateFrameworkTest : public DataFixture {};

TEST_F(TemplateFrameworkTest, DictionarySheetsFillOnlyTheDictionaryInLoadOrder) {
  LoadTables({{"TEST_DICT", R"({"s1":{"k1":{"V":1},"k2":{"V":2}},"s2":{"k3":{"V":3}},"s3":[1,2],"s4":null})"}});
  TestTemplateManager* pManager = TestTemplateManager::Instance();
  EXPECT_EQ(DictionaryKeys(*pManager), (std::vector<std::string>{"k1", "k2", "k3"}));
  EXPECT_EQ(pManager->GetTemplateData("k3")->m_nValue, 3);
  // The sheets s3 and s4 are not objects and are passed over without a log line; dictionary
  // records do not enter the list.
  EXPECT_TRUE(pManager->LIST_TEMPLATE_DATA().empty());
  EXPECT_EQ(pManager->m_listHooked, (std::vector<std::string>{"k1", "k2", "k3"}));
  EXPECT_EQ(pManager->m_listFiledAtHook, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(pManager->GetTemplateData(""), nullptr);
  EXPECT_EQ(pManager->GetTemplateData("k4"), nullptr);
  EXPECT_TRUE(m_listLog.empty());
}

TEST_F(TemplateFrameworkTest, AKeyFiledTwiceIsLoggedAndTheLoadGoesOn) {
  LoadTables({{"TEST_DICT", R"({"s1":{"k1":{"V":1}},"s2":{"k1":{"V":9},"k4":{"V":4}}})"},
              {"TEST_ARRAY", R"({"rows":[{"V":5}]})"}});
  TestTemplateManager* pManager = TestTemplateManager::Instance();
  EXPECT_EQ(DictionaryKeys(*pManager), (std::vector<std::string>{"k1", "k4"}));
  EXPECT_EQ(pManager->GetTemplateData("k1")->m_nValue, 1);
  // The hook runs once for k1, because the rejected second row does not reach it. Its sibling k4
  // in the same sheet is still loaded.
  EXPECT_EQ(pManager->m_listHooked, (std::vector<std::string>{"k1", "k4"}));
  EXPECT_TRUE(Logged("Data table TEST_DICT, key k1: listed twice; the first row is kept"));
  ASSERT_EQ(pManager->LIST_TEMPLATE_DATA().size(), 1u);  // the tables after it are still read
}

TEST_F(TemplateFrameworkTest, GroupRecordsReceiveTheirWholeNode) {
  LoadTables({{"TEST_GROUP", R"({"g1":[1,2,3],"g2":[],"g3":{"V":7}})"}});
  TestTemplateManager* pManager = TestTemplateManager::Instance();
  EXPECT_EQ(DictionaryKeys(*pManager), (std::vector<std::string>{"g1", "g2", "g3"}));
  // Each child of the root becomes one record, whatever its kind: the array g1 arrives whole with
  // 3 elements, and the empty g2 still gets a record.
  EXPECT_EQ(pManager->GetTemplateData("g1")->m_eKind, json::eKind::Array);
  EXPECT_EQ(pManager->GetTemplateData("g1")->m_nElements, 3u);
  EXPECT_EQ(pManager->GetTemplateData("g2")->m_nElements, 0u);
  EXPECT_EQ(pManager->GetTemplateData("g3")->m_nValue, 7);
}

TEST_F(TemplateFrameworkTest, ArraySheetsFillOnlyTheListWithEmptyKeys) {
  LoadTables({{"TEST_ARRAY", R"({"a":[{"V":1},{"V":2}],"b":{"k":{"V":3}},"c":[{"V":4}]})"}});
  TestTemplateManager* pManager = TestTemplateManager::Instance();
  const auto& list = pManager->LIST_TEMPLATE_DATA();
  // Sheet b is an object and adds nothing, so values 1, 2 and 4 remain in file order.
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0]->m_nValue, 1);
  EXPECT_EQ(list[1]->m_nValue, 2);
  EXPECT_EQ(list[2]->m_nValue, 4);
  for (const auto& pRecord : list) EXPECT_EQ(pRecord->KEY(), "");
  EXPECT_EQ(pManager->DIC_TEMPLATE_DATA().Size(), 0u);
  // Without a key there is nothing to file, and the hook is not called for list records.
  EXPECT_TRUE(pManager->m_listHooked.empty());
}

TEST_F(TemplateFrameworkTest, ARootThatIsNoObjectAddsNothingAndIsLogged) {
  // Three ways to fail: an array root, a text root and cut-off JSON. The first two parse and are
  // reported for their root, the third is reported as not JSON.
  LoadTables({{"TEST_DICT", R"([{"k1":{}}])"}, {"TEST_GROUP", R"("text")"}, {"TEST_ARRAY", R"({"a":[1],)"}});
  TestTemplateManager* pManager = TestTemplateManager::Instance();
  EXPECT_EQ(pManager->DIC_TEMPLATE_DATA().Size(), 0u);
  EXPECT_TRUE(pManager->LIST_TEMPLATE_DATA().empty());
  EXPECT_TRUE(Logged("Data table TEST_DICT: root is not an object; nothing read"));
  EXPECT_TRUE(Logged("Data table TEST_GROUP: root is not an object; nothing read"));
  EXPECT_TRUE(LoggedContaining("Data table TEST_ARRAY: not JSON"));
}

TEST_F(TemplateFrameworkTest, MissingTablesLeaveTheManagerEmpty) {
  LoadTables({});
  TestTemplateManager* pManager = TestTemplateManager::Instance();
  EXPECT_EQ(pManager->DIC_TEMPLATE_DATA().Size(), 0u);
  EXPECT_TRUE(pManager->LIST_TEMPLATE_DATA().empty());
  // An absent table is not an error and leaves no log line, unlike a damaged one.
  EXPECT_TRUE(m_listLog.empty());
}

}  // namespace
