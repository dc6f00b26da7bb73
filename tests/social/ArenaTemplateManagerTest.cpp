#include <gtest/gtest.h>

#include <string>

#include "data/CalcStatSource.h"
#include "data/DataFixture.h"
#include "social/ArenaTemplateManager.h"

namespace {

class ArenaTemplateManagerTest : public DataFixture {};

TEST_F(ArenaTemplateManagerTest, TheFirstPublicRowGivesTheArenaHPFactor) {
  LoadTables({{"ARENA_TEMPLATE", R"({"LEAGUE_TYPE":[],
      "PUBLIC":[{"DEFAULT_SCORE":1000,"INCREASE_WIN_SCORE":20,"DECREASE_LOSE_SCORE":15,"INCREASE_HP_PER":1.5},
                {"INCREASE_HP_PER":9}]})"}});
  // Nothing is read until the factor is asked for.
  EXPECT_EQ(CalcStatSource::GetArenaIncreaseHPPer(), 0);
  EXPECT_FALSE(ArenaTemplateManager::HasInstance());
  EXPECT_EQ(ArenaIncreaseHPPer(), 1.5);
  const stArenaPublicData& data = ArenaTemplateManager::Instance()->PUBLIC_DATA();
  EXPECT_EQ(data.DEFAULT_SCORE, 1000);
  EXPECT_EQ(data.INCREASE_WIN_SCORE, 20);
  EXPECT_EQ(data.DECREASE_LOSE_SCORE, 15);
}

TEST_F(ArenaTemplateManagerTest, AMissingOrDamagedPublicRowReadsAsZero) {
  for (const std::string strTable : {R"({"PUBLIC":[]})", R"({"PUBLIC":[null,{"INCREASE_HP_PER":2}]})",
                                     R"({"PUBLIC":{"INCREASE_HP_PER":2}})", R"([{"INCREASE_HP_PER":2}])", "not json"}) {
    ArenaTemplateManager manager;
    manager._LoadTextAsset(strTable);
    EXPECT_EQ(manager.PUBLIC_DATA().INCREASE_HP_PER, 0) << strTable;
  }
  // No table at all: the manager is made and answers 0.
  EXPECT_EQ(ArenaIncreaseHPPer(), 0);
}

}  // namespace
