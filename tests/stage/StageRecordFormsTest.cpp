/*
 * Pins the exact text of a stage record and a subscription record in each of their forms, then
 * checks that the forms read back. BaseForms joins the store, client, map and string forms into
 * one text, so a renamed key, a changed key order or another number type shows up as a difference
 * from the golden string.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/RecordForms.h"
#include "stage/AutoInstanceData.h"
#include "stage/StageInstanceData.h"
#include "support/CoreFixture.h"

namespace {

using record_forms::BaseForms;

class StageRecordFormsTest : public CoreFixture {
 protected:
  static std::string Stage() {
    StageInstanceData stage(-7);
    stage.EPISODE_ID(2);
    stage.ACT_ID(3);
    stage.CURRENT_STAGE(140);
    stage.CLEAR_COUNT(6);
    // The final 1 shows that ticks stay 64-bit integers all the way: near this size doubles lie
    // 128 apart, so a detour through one would give 638000000000000000.
    stage.START_TICKS(638000000000000001);
    return BaseForms(stage);
  }
  static std::string Auto() {
    // Above INT32_MAX (2147483647), so an id narrowed to a signed 32-bit number would print
    // differently.
    AutoInstanceData data(4000000000);
    data.END_TICKS(-1);
    data.AUTO_INSTANCE_TYPE(eAutoInstanceType::LEVEL_UP);
    return BaseForms(data);
  }
};

TEST_F(StageRecordFormsTest, GoldenForms) {
  // The id is quoted in JSON and typed as a string in the map, while the other numbers are i64.
  // The map form lists its keys alphabetically, unlike the JSON forms.
  EXPECT_EQ(Stage(),
            "store "
            "{\"ID\":\"-7\",\"EPISODE\":2,\"ACT\":3,\"STAGE\":140,\"CLEAR_COUNT\":6,\"START_TIME\":638000000000000001,"
            "\"COMPONENT\":{}}\nclient "
            "{\"ID\":\"-7\",\"EPISODE\":2,\"ACT\":3,\"STAGE\":140,\"CLEAR_COUNT\":6,\"START_TIME\":638000000000000001,"
            "\"COMPONENT\":{}}\nmap "
            "{ACT=i64:3;CLEAR_COUNT=i64:6;COMPONENT=s:{};EPISODE=i64:2;ID=s:-7;STAGE=i64:140;START_TIME=i64:"
            "638000000000000001;}\nstring "
            "{\"ID\":\"-7\",\"EPISODE\":2,\"ACT\":3,\"STAGE\":140,\"CLEAR_COUNT\":6,\"START_TIME\":638000000000000001,"
            "\"COMPONENT\":{}}");
  EXPECT_EQ(Auto(),
            "store {\"ID\":\"4000000000\",\"END_TIME\":-1,\"AUTO_TYPE\":0}\nclient "
            "{\"ID\":\"4000000000\",\"END_TIME\":-1,\"AUTO_TYPE\":0}\nmap "
            "{AUTO_TYPE=i64:0;END_TIME=i64:-1;ID=s:4000000000;}\nstring "
            "{\"ID\":\"4000000000\",\"END_TIME\":-1,\"AUTO_TYPE\":0}");
}

TEST_F(StageRecordFormsTest, RecordsReadBackFromEachForm) {
  StageInstanceData stage(-7);
  stage.EPISODE_ID(2);
  stage.ACT_ID(3);
  stage.CURRENT_STAGE(140);
  stage.CLEAR_COUNT(6);
  stage.START_TICKS(638000000000000001);
  record_forms::ExpectReadsBack(stage);
  AutoInstanceData data(4000000000);
  data.END_TICKS(-1);
  record_forms::ExpectReadsBack(data);
}

}  // namespace
