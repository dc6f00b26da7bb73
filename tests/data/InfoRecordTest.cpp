/*
 * Checks the player's info records: how a reported value merges with the stored one, how records
 * are added, removed and looked up, and how they are written and read back. The merge rule for a
 * kind comes from the USER_INFO table, so the fixture loads that table before a record is touched.
 * Values travel as text in both the JSON form and the database row, and the tests require the same
 * double to come back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "data/DataFixture.h"
#include "data/InfoInstanceManager.h"
#include "data/InfoManager.h"

namespace {

class InfoRecordTest : public DataFixture {
 protected:
  // INFO_USE_COUNT and INFO_GET_COUNT have no row here, so tests can use them as kinds without a
  // rule.
  void SetUp() override {
    DataFixture::SetUp();
    LoadTables({{"USER_INFO", R"({"USER_INFO": [
        {"DATA_TYPE": "INFO_MAX_STAGE", "VALUE_TYPE": "MAX"},
        {"DATA_TYPE": "INFO_TOTAL_GOLD", "VALUE_TYPE": "ADD"},
        {"DATA_TYPE": "INFO_JOIN_TIME", "VALUE_TYPE": "NONE"}]})"}});
    // The result is dropped; the call is made so that the manager exists with these rules before
    // the tests report values.
    InfoManager::Instance();
  }
  InfoInstanceManager m_manager;
};

TEST_F(InfoRecordTest, AReportedValueFollowsItsKindsRule) {
  struct stCase {
    eInfoDataType m_eType;
    double m_dStored;
    double m_dReported;
    double m_dExpected;
  };
  // With 150 stored, MAX keeps it against 120 but takes 151, and ADD gives 150 + 120 = 270. NONE
  // and a kind without a rule both keep the stored 150.
  for (const stCase& row : {stCase{eInfoDataType::INFO_MAX_STAGE, 150, 120, 150},
                            {eInfoDataType::INFO_MAX_STAGE, 150, 151, 151},
                            {eInfoDataType::INFO_TOTAL_GOLD, 150, 120, 270},
                            {eInfoDataType::INFO_JOIN_TIME, 150, 120, 150},
                            {eInfoDataType::INFO_USE_COUNT, 150, 120, 150}}) {
    // A new manager for each case, so the first report below is stored as it is and only the
    // second one meets the rule.
    InfoInstanceManager manager;
    manager.SetInstanceDataValue(row.m_eType, row.m_dStored);
    EXPECT_EQ(manager.SetInstanceDataValue(row.m_eType, row.m_dReported), row.m_dExpected)
        << static_cast<int>(row.m_eType);
    EXPECT_EQ(manager.GetInstanceDataValue(row.m_eType), row.m_dExpected);
  }
}

TEST_F(InfoRecordTest, AFirstReportIsStoredAsItIs) {
  // The rule for this kind is MAX, so comparing with an assumed 0 would give 0; a first report
  // must skip the comparison.
  EXPECT_EQ(m_manager.SetInstanceDataValue(eInfoDataType::INFO_MAX_STAGE, -4), -4);
  const InfoInstanceData* pData = m_manager.GetInstanceData(eInfoDataType::INFO_MAX_STAGE);
  ASSERT_NE(pData, nullptr);
  EXPECT_TRUE(pData->MODIFIER());
  EXPECT_EQ(m_manager.GetInstanceData(pData->UNIQUE_ID()), pData);
  // A value that could not be written as a number changes nothing.
  EXPECT_EQ(m_manager.SetInstanceDataValue(eInfoDataType::INFO_MAX_STAGE, NAN), -4);
  // A refused value returns what is stored, which is 0 for a kind without a record, and creates no
  // record.
  EXPECT_EQ(m_manager.SetInstanceDataValue(eInfoDataType::INFO_TOTAL_GOLD, INFINITY), 0);
  EXPECT_EQ(m_manager.GetInstanceData(eInfoDataType::INFO_TOTAL_GOLD), nullptr);
}

TEST_F(InfoRecordTest, AskingForAMissingKindMakesNothing) {
  EXPECT_EQ(m_manager.GetInstanceDataValue(eInfoDataType::INFO_GET_COUNT), 0);
  // Reading must not insert a default record for the kind asked about.
  EXPECT_TRUE(m_manager.DIC_INFO_INSTANCE_DATA().empty());
}

TEST_F(InfoRecordTest, OnlyAHeldIdIsRemovedAndOwedAsDeleted) {
  m_manager.SetInstanceDataValue(eInfoDataType::INFO_TOTAL_GOLD, 1);
  // The id is copied out first, because the record is looked up again only by id once removal
  // starts.
  const int64_t lUniqueID = m_manager.GetInstanceData(eInfoDataType::INFO_TOTAL_GOLD)->UNIQUE_ID();
  m_manager.RemoveInstanceData(lUniqueID + 1);
  EXPECT_EQ(m_manager.DIC_INFO_INSTANCE_DATA().size(), 1u);
  EXPECT_TRUE(m_manager.DIC_DELETE_DATA().empty());
  m_manager.RemoveInstanceData(lUniqueID);
  EXPECT_TRUE(m_manager.DIC_INFO_INSTANCE_DATA().empty());
  ASSERT_EQ(m_manager.DIC_DELETE_DATA().size(), 1u);
  EXPECT_EQ(m_manager.DIC_DELETE_DATA()[0].first, lUniqueID);
}

TEST_F(InfoRecordTest, ASecondRecordOfOneKindIsRefused) {
  auto pFirst = InfoInstanceManager::CreateInstanceData(1);
  pFirst->INFO_DATA_TYPE(eInfoDataType::INFO_GET_COUNT);
  pFirst->INFO_VALUE(3);
  // The record is handed over by move, so it has to be filled in before this call; afterwards only
  // the returned pointer or a lookup reaches it.
  ASSERT_NE(m_manager.AddInstanceData(std::move(pFirst)), nullptr);
  auto pSecond = InfoInstanceManager::CreateInstanceData(2);
  pSecond->INFO_DATA_TYPE(eInfoDataType::INFO_GET_COUNT);
  EXPECT_EQ(m_manager.AddInstanceData(std::move(pSecond)), nullptr);
  EXPECT_EQ(m_manager.AddInstanceData(nullptr), nullptr);
  EXPECT_EQ(m_manager.GetInstanceDataValue(eInfoDataType::INFO_GET_COUNT), 3);
  // Adding a ready-made record does not by itself mark the manager as changed.
  EXPECT_FALSE(m_manager.MODIFIER());
}

TEST_F(InfoRecordTest, TheValueTextReadsBackAsTheSameDouble) {
  struct stCase {
    double m_dValue;
    const char* m_pText;
  };
  // The exponent form appears at 1e15 and 1e-5, with a sign and at least two digits, while 0.0001
  // stays plain. Doubles near the last value are 128 apart, so the literal is held as
  // 638412345678901248, and 17 digits give the text shown.
  for (const stCase& row : {stCase{150, "150"},
                            {0.0001, "0.0001"},
                            {1e15, "1E+15"},
                            {1e-5, "1E-05"},
                            {0.1 + 0.2, "0.30000000000000004"},
                            {638412345678901234.0, "6.3841234567890125E+17"}}) {
    InfoInstanceData data(5);
    data.INFO_DATA_TYPE(eInfoDataType::INFO_JOIN_TIME);
    data.INFO_VALUE(row.m_dValue);
    EXPECT_EQ(data.ToString(), std::string(R"({"ID":"5","INFO_TYPE":2,"INFO_VALUE":")") + row.m_pText + "\"}");
    InfoInstanceData read;
    ASSERT_TRUE(read.Parse(data.ToString()));
    // Compared without a tolerance: the text must carry enough digits to restore the exact double.
    EXPECT_EQ(read.INFO_VALUE(), row.m_dValue) << row.m_pText;
    EXPECT_EQ(read.INFO_DATA_TYPE(), eInfoDataType::INFO_JOIN_TIME);
  }
}

TEST_F(InfoRecordTest, AStoredValueThatIsNoNumberIsNotLoaded) {
  EXPECT_EQ(m_manager.ReadData(R"({"ID": "3", "INFO_TYPE": 1, "INFO_VALUE": "abc"})"), nullptr);
  EXPECT_EQ(m_manager.ReadData(R"({"ID": "3", "INFO_TYPE": 1})"), nullptr);
  // A comma is not accepted as a decimal mark, and the value is refused whole instead of being
  // read as 1.
  EXPECT_EQ(m_manager.ReadData(4, eInfoDataType::INFO_MAX_STAGE, "1,5"), nullptr);
  EXPECT_TRUE(m_manager.DIC_INFO_INSTANCE_DATA().empty());
  EXPECT_TRUE(LoggedContaining("not loaded"));

  // The id is a plain number here, although ToString writes it as text; both forms are read.
  InfoInstanceData* pData = m_manager.ReadData(R"({"ID": 3, "INFO_TYPE": 1, "INFO_VALUE": "250.5"})");
  ASSERT_NE(pData, nullptr);
  EXPECT_EQ(pData->UNIQUE_ID(), 3);
  EXPECT_EQ(pData->INFO_VALUE(), 250.5);
  EXPECT_FALSE(pData->FRESH_DATA());
  // A record loaded from JSON is not fresh but does count as modified.
  EXPECT_TRUE(pData->MODIFIER());
}

TEST_F(InfoRecordTest, TheLocalFileRowBindsItsValuesAndReadsBack) {
  InfoInstanceData data(7);
  data.INFO_DATA_TYPE(eInfoDataType::INFO_TOTAL_GOLD);
  data.INFO_VALUE(1e20);
  const stDBStatement statement = data.GetSaveQuery(99);
  // The statement is split in two: the fixed opening and the placeholder group for one row. The
  // four marks must match the four parameters checked next.
  EXPECT_EQ(data.GetSaveQueryFirst() + statement.QUERY, "INSERT OR REPLACE INTO INFO_DATA VALUES (?,?,?,?)");
  ASSERT_EQ(statement.PARAMS.size(), 4u);
  // std::get throws if the variant holds another type, so these lines check the bound types as
  // well as the values.
  EXPECT_EQ(std::get<int64_t>(statement.PARAMS[0]), 99);
  EXPECT_EQ(std::get<int32_t>(statement.PARAMS[2]), 3);
  EXPECT_EQ(std::get<std::string>(statement.PARAMS[3]), "1E+20");
  const InfoInstanceData* pRead = m_manager.ReadData(7, eInfoDataType::INFO_TOTAL_GOLD, "1E+20");
  ASSERT_NE(pRead, nullptr);
  EXPECT_EQ(pRead->INFO_VALUE(), 1e20);
}

}  // namespace
