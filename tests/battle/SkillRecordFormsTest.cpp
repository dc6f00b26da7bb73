/*
 * Pins the exact text a skill record gives in its store, client, map and string forms, and checks
 * that a record with the same values reads back.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/SkillInstanceData.h"
#include "data/RecordForms.h"
#include "support/CoreFixture.h"

namespace {

using record_forms::BaseForms;

class SkillRecordFormsTest : public CoreFixture {
 protected:
  static std::string Skill() {
    SkillInstanceData skill(-1);
    skill.SKILL_DATA_KEY("SKILL_FIRE");
    // 2^53 + 1 has no exact double, so a form that passed the id through floating point would give
    // 9007199254740992 and fail.
    skill.TARGET_CHARACTER_ID(9007199254740993);
    skill.SKILL_LEVEL(15);
    return BaseForms(skill);
  }
};

TEST_F(SkillRecordFormsTest, GoldenForms) {
  // ID and LEVEL are written as text, while TARGET_CHARACTER stays a number.
  EXPECT_EQ(
      Skill(),
      "store "
      "{\"ID\":\"-1\",\"TARGET_CHARACTER\":9007199254740993,\"SKILL_DATA\":\"SKILL_FIRE\",\"LEVEL\":\"15\"}\nclient "
      "{\"ID\":\"-1\",\"TARGET_CHARACTER\":9007199254740993,\"SKILL_DATA\":\"SKILL_FIRE\",\"LEVEL\":\"15\"}\nmap "
      "{ID=s:-1;LEVEL=s:15;SKILL_DATA=s:SKILL_FIRE;TARGET_CHARACTER=i64:9007199254740993;}\nstring "
      "{\"ID\":\"-1\",\"TARGET_CHARACTER\":9007199254740993,\"SKILL_DATA\":\"SKILL_FIRE\",\"LEVEL\":\"15\"}");
}

TEST_F(SkillRecordFormsTest, RecordsReadBackFromEachForm) {
  SkillInstanceData skill(-1);
  skill.SKILL_DATA_KEY("SKILL_FIRE");
  skill.TARGET_CHARACTER_ID(9007199254740993);
  skill.SKILL_LEVEL(15);
  record_forms::ExpectReadsBack(skill);
}

}  // namespace
