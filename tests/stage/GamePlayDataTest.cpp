/*
 * Checks the play record's text form, its reading of loose JSON, and the merging of reward items
 * by key. The record's cases compare the whole ToString output, so section order, entry order and
 * left-out sections are checked together with the values.
 */
#include <gtest/gtest.h>

#include <string>

#include "stage/GamePlayData.h"

namespace {

TEST(GamePlayDataTest, TheTextListsOnlyWhatWasRecordedInFirstUseOrder) {
  GamePlayData playData;
  EXPECT_TRUE(playData.IsEmpty());
  EXPECT_EQ(playData.ToString(), "{}");

  playData.ELAPSED_PLAY_TIME(5'000'000);
  EXPECT_FALSE(playData.IsEmpty());
  EXPECT_EQ(playData.ToString(), R"({"ELAPSED_TIME":5000000})");

  // The kill comes before the skill, yet SKILL prints first: sections have a fixed order, and only
  // the entries inside a list follow first use. MON_B counts 1 + 2 = 3 and keeps its place ahead
  // of MON_A.
  playData.AddKillMonster("MON_B", 1);
  playData.AddSkillUse("DARK_SPELL");
  playData.AddKillMonster("MON_A", 3);
  playData.AddKillMonster("MON_B", 2);
  playData.AddSkillUse("DARK_SPELL");
  EXPECT_EQ(playData.ToString(), R"({"SKILL":[{"SKILL_NAME":"DARK_SPELL","COUNT":2}],)"
                                 R"("MONSTER_LIST":[{"CHARACTER_TKEY":"MON_B","COUNT":3},)"
                                 R"({"CHARACTER_TKEY":"MON_A","COUNT":3}],"ELAPSED_TIME":5000000})");

  GamePlayData parsed;
  parsed.Parse(playData.ToString());
  EXPECT_EQ(parsed.ToString(), playData.ToString());

  playData.ClearData();
  EXPECT_TRUE(playData.IsEmpty());
}

TEST(GamePlayDataTest, ParsingReadsWhatItCanAndAddsRepeatedKeys) {
  struct stCase {
    const char* m_pName;
    const char* m_pText;
    const char* m_pExpected;
  };
  // Entries that are no objects are dropped one by one, while an empty object still makes an entry
  // with no name and count 0. Repeated keys add up: 2 + 5 = 7.
  const stCase arrCase[] = {
      {"not JSON", "SKILL", "{}"},
      {"an array", R"([{"SKILL_NAME":"S","COUNT":1}])", "{}"},
      {"lists of the wrong kind", R"({"SKILL":{"SKILL_NAME":"S"},"MONSTER_LIST":"M","ELAPSED_TIME":{}})", "{}"},
      {"entries that are no objects", R"({"MONSTER_LIST":[7,"M",null,{"CHARACTER_TKEY":"M","COUNT":2}]})",
       R"({"MONSTER_LIST":[{"CHARACTER_TKEY":"M","COUNT":2}]})"},
      {"missing fields", R"({"SKILL":[{}]})", R"({"SKILL":[{"SKILL_NAME":"","COUNT":0}]})"},
      {"a key listed twice", R"({"SKILL":[{"SKILL_NAME":"S","COUNT":2},{"SKILL_NAME":"S","COUNT":5}]})",
       R"({"SKILL":[{"SKILL_NAME":"S","COUNT":7}]})"},
      {"numbers as text", R"({"MONSTER_LIST":[{"CHARACTER_TKEY":"M","COUNT":"4"}],"ELAPSED_TIME":"90"})",
       R"({"MONSTER_LIST":[{"CHARACTER_TKEY":"M","COUNT":4}],"ELAPSED_TIME":90})"},
  };
  for (const stCase& testCase : arrCase) {
    GamePlayData playData;
    playData.Parse(testCase.m_pText);
    EXPECT_EQ(playData.ToString(), testCase.m_pExpected) << testCase.m_pName;
  }

  // A text that is no object leaves what was there.
  GamePlayData playData;
  playData.AddSkillUse("S");
  playData.Parse("[1]");
  EXPECT_EQ(playData.ToString(), R"({"SKILL":[{"SKILL_NAME":"S","COUNT":1}]})");
}

TEST(GamePlayDataTest, ARewardViewMergesByKeyKeepingTheFirstTypeAndPlace) {
  GameRewardItem view;
  // The key alone decides the merge: GOLD arrives again as TOMB_DATA, adds 2.5 to the 10 and
  // leaves ITEM_DATA and the first position as they were.
  view.AddItem({eInstanceDataType::ITEM_DATA, "GOLD", 10});
  view.AddItem({eInstanceDataType::TOMB_DATA, "TOMB_A", 1});
  view.AddItem({eInstanceDataType::TOMB_DATA, "GOLD", 2.5});
  const auto& listItem = view.LIST_GAME_REWARD_ITEM();
  ASSERT_EQ(listItem.size(), 2u);
  EXPECT_EQ(listItem[0].ITEM_TKEY, "GOLD");
  EXPECT_EQ(listItem[0].TYPE, eInstanceDataType::ITEM_DATA);
  EXPECT_DOUBLE_EQ(listItem[0].ITEM_COUNT, 12.5);
  EXPECT_EQ(listItem[1].ITEM_TKEY, "TOMB_A");
}

}  // namespace
