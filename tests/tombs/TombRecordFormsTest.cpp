#include <gtest/gtest.h>

#include <string>

#include "data/RecordForms.h"
#include "support/CoreFixture.h"
#include "tombs/TombInstanceData.h"

namespace {

using record_forms::BaseForms;

class TombRecordFormsTest : public CoreFixture {
 protected:
  static std::string Tomb() {
    TombInstanceData tomb(3);
    tomb.TOMB_TEMPLATE_KEY("TOMB_\"A\"");
    tomb.TARGET_PILLAGER("CHAR_DIGGER");
    tomb.START_TIME_TICKS(638000000000000000);
    tomb.END_TIME_TICKS(638000000000000999);
    tomb.ACCOUNT_LEVEL(7);
    return BaseForms(tomb);
  }
};

TEST_F(TombRecordFormsTest, GoldenForms) {
  EXPECT_EQ(Tomb(),
            "store "
            "{\"ID\":\"3\",\"TOMB_TKEY\":\"TOMB_\\\"A\\\"\",\"TARGET_PILLAGER\":\"CHAR_DIGGER\",\"ACCOUNT_LEVEL\":7,"
            "\"END_TIME\":"
            "638000000000000999,\"START_TIME\":638000000000000000}\nclient "
            "{\"ID\":\"3\",\"TOMB_TKEY\":\"TOMB_\\\"A\\\"\",\"TARGET_PILLAGER\":\"CHAR_DIGGER\",\"ACCOUNT_LEVEL\":7,"
            "\"END_TIME\":"
            "638000000000000999,\"START_TIME\":638000000000000000}\nmap "
            "{ACCOUNT_LEVEL=i64:7;END_TIME=i64:638000000000000999;ID=s:3;START_TIME=i64:638000000000000000;TARGET_"
            "PILLAGER=s:CHAR_DIGGER;"
            "TOMB_TKEY=s:TOMB_\"A\";}\nstring "
            "{\"ID\":\"3\",\"TOMB_TKEY\":\"TOMB_\\\"A\\\"\",\"TARGET_PILLAGER\":\"CHAR_DIGGER\",\"ACCOUNT_LEVEL\":7,"
            "\"END_TIME\":"
            "638000000000000999,\"START_TIME\":638000000000000000}");
}

TEST_F(TombRecordFormsTest, RecordsReadBackFromEachForm) {
  TombInstanceData tomb(3);
  tomb.TOMB_TEMPLATE_KEY("TOMB_\"A\"");
  tomb.TARGET_PILLAGER("CHAR_DIGGER");
  tomb.START_TIME_TICKS(638000000000000000);
  tomb.END_TIME_TICKS(638000000000000999);
  tomb.ACCOUNT_LEVEL(7);
  record_forms::ExpectReadsBack(tomb);
}

}  // namespace
