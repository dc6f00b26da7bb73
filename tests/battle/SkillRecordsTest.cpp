#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "battle/SkillInstanceManager.h"
#include "battle/SkillManager.h"
#include "data/DataFixture.h"
#include "data/InstanceTypes.h"

namespace {

constexpr const char* kSkills = R"({"SKILL_DATA":{"FIRE":{"RANGE":1}}})";

class SkillRecordsTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    LoadTables({{"SKILL_DATA", kSkills}, {"SKILL_TEMPLATE", R"({"SKILL_TEMPLATE":{}})"}});
    SkillManager::Instance();
  }
  SkillInstanceManager m_manager;
};

TEST_F(SkillRecordsTest, StoredRecordsReadEveryFieldLeniently) {
  struct stCase {
    const char* m_pText;
    int64_t m_lId;
    int64_t m_lCharacter;
    const char* m_pKey;
    int32_t m_nLevel;
    bool m_bStatic;
  };
  const stCase arrCase[] = {
      {R"({"ID":"5","TARGET_CHARACTER":7,"SKILL_DATA":"FIRE","LEVEL":"3"})", 5, 7, "FIRE", 3, true},
      // Numbers written as text are read; a key without a static record is kept.
      {R"({"ID":6,"TARGET_CHARACTER":"8","SKILL_DATA":"GONE","LEVEL":4})", 6, 8, "GONE", 4, false},
      // Missing keys give 0 and "": the record files under character 0.
      {R"({"ID":"9"})", 9, 0, "", 0, false},
  };
  for (const stCase& test : arrCase) {
    SkillInstanceData* pRecord = m_manager.ReadData(test.m_pText);
    ASSERT_NE(pRecord, nullptr) << test.m_pText;
    EXPECT_EQ(pRecord->UNIQUE_ID(), test.m_lId);
    EXPECT_EQ(pRecord->TARGET_CHARACTER_ID(), test.m_lCharacter);
    EXPECT_EQ(pRecord->SKILL_DATA_KEY(), test.m_pKey);
    EXPECT_EQ(pRecord->SKILL_LEVEL(), test.m_nLevel);
    EXPECT_EQ(pRecord->SKILL_DATA() != nullptr, test.m_bStatic) << test.m_pText;
    // Read from the store: owed to the client, not to the store.
    EXPECT_TRUE(pRecord->MODIFIER());
    EXPECT_FALSE(pRecord->FRESH_DATA());
    EXPECT_EQ(m_manager.GetSkill(test.m_lCharacter, test.m_pKey), pRecord);
  }
  EXPECT_EQ(m_manager.GetSkill(7, "FIRE")->SKILL_DATA(), SkillManager::Instance()->GetSkillData("FIRE"));
}

TEST_F(SkillRecordsTest, AnIdHeldAlreadyIsRefusedAndTheFirstKept) {
  SkillInstanceData* pFirst = m_manager.ReadData(R"({"ID":"5","TARGET_CHARACTER":7,"SKILL_DATA":"FIRE","LEVEL":"3"})");
  EXPECT_EQ(m_manager.ReadData(R"({"ID":"5","TARGET_CHARACTER":8,"SKILL_DATA":"FIRE","LEVEL":"9"})"), nullptr);
  EXPECT_EQ(m_manager.ReadData(5, 9, "FIRE", 1), nullptr);
  EXPECT_EQ(m_manager.GetSkill(5), pFirst);
  EXPECT_EQ(pFirst->SKILL_LEVEL(), 3);
  EXPECT_EQ(m_manager.GetSkillList(8), nullptr);
  EXPECT_EQ(m_manager.GetSkillList(7)->size(), 1u);

  // Removing 0 or an id not held changes nothing; a held one leaves both indices.
  m_manager.RemoveInstanceData(0);
  m_manager.RemoveInstanceData(77);
  EXPECT_EQ(m_manager.DIC_SKILL_INSTANCE_DATA().Size(), 1u);
  m_manager.RemoveInstanceData(5);
  EXPECT_EQ(m_manager.GetSkill(5), nullptr);
  EXPECT_TRUE(m_manager.GetSkillList(7)->empty());
}

TEST_F(SkillRecordsTest, PartnerModelsAreOwedToTheStoreAndRowsReadBack) {
  SkillInstanceData* pPartner = m_manager.ReadData(stPartnerSkillModel{11, 3, "FIRE", 2});
  ASSERT_NE(pPartner, nullptr);
  EXPECT_TRUE(pPartner->FRESH_DATA());
  EXPECT_TRUE(pPartner->MODIFIER());
  EXPECT_NE(pPartner->SKILL_DATA(), nullptr);

  // The key goes in as a bound value, quote and all.
  SkillInstanceData* pQuoted = m_manager.ReadData(12, 3, "O'FIRE", 4);
  ASSERT_NE(pQuoted, nullptr);
  const stDBStatement row = pQuoted->GetSaveQuery(1234);
  EXPECT_EQ(row.QUERY, "INSERT OR REPLACE INTO SKILL_DATA VALUES (?,?,?,?,?)");
  ASSERT_EQ(row.PARAMS.size(), 5u);
  EXPECT_EQ(std::get<int64_t>(row.PARAMS[0]), 1234);
  EXPECT_EQ(std::get<int64_t>(row.PARAMS[1]), 12);
  EXPECT_EQ(std::get<int64_t>(row.PARAMS[2]), 3);
  EXPECT_EQ(std::get<std::string>(row.PARAMS[3]), "O'FIRE");
  EXPECT_EQ(std::get<int32_t>(row.PARAMS[4]), 4);
  // Two records of one key under one character: the first is found.
  SkillInstanceData* pSecond = m_manager.ReadData(13, 3, "FIRE", 1);
  ASSERT_NE(pSecond, nullptr);
  EXPECT_EQ(m_manager.GetSkill(3, "FIRE"), pPartner);
}

}  // namespace
