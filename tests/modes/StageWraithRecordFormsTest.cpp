/*
 * Pins the exact text of the component's three output forms, then checks that its string form can
 * be parsed back to equal content.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/RecordForms.h"
#include "modes/StageWraithInfoComponent.h"
#include "support/CoreFixture.h"

namespace {

using record_forms::Text;

class StageWraithRecordFormsTest : public CoreFixture {
 protected:
  // Joins the three forms with single spaces, so one comparison covers them all; the negative
  // count shows that the sign is kept.
  static std::string Wraith() {
    StageWraithInfoComponent info;
    info.INIT_COUNT(-2);
    info.JOIN_COUNT(11);
    return Text(info.ToDictionary()) + " " + Text(info.ToNewDictionary()) + " " + info.ToString();
  }
};

TEST_F(StageWraithRecordFormsTest, GoldenForms) {
  EXPECT_EQ(Wraith(),
            "{\"INIT_COUNT\":-2,\"JOIN_COUNT\":11} {INIT_COUNT=i32:-2;JOIN_COUNT=i32:11;} "
            "{\"INIT_COUNT\":-2,\"JOIN_COUNT\":11}");
}

TEST_F(StageWraithRecordFormsTest, TheComponentReadsBack) {
  StageWraithInfoComponent info;
  info.INIT_COUNT(-2);
  info.JOIN_COUNT(11);
  // Starts as a fresh object, so the matching counters can only come from the parsed string.
  StageWraithInfoComponent read;
  EXPECT_TRUE(read.Parse(info.ToString()));
  EXPECT_EQ(Text(read.ToDictionary()), Text(info.ToDictionary()));
}

}  // namespace
