// The arena records as the community server sends them: which fields a profile keeps when a key
// is missing, the number widths, what the JSON forms leave out, and a saved hero turned back into
// a character record.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/BattleRegistration.h"
#include "core/VornaTimeManager.h"
#include "data/CharacterInstanceData.h"
#include "data/DataFixture.h"
#include "data/FactorTable.h"
#include "data/InstanceComponent.h"
#include "social/ArenaInstanceData.h"
#include "social/ArenaInstanceManager.h"

namespace {

class ArenaRecordsTest : public DataFixture {};

// A failed parse is recorded with EXPECT, because the ASSERT macros return without a value and so
// cannot be used in a function that returns one. The test goes on with whatever node the parser
// gave.
json::NodePtr ArenaJson(const std::string& strText) {
  const json::stParseResult parsed = json::Parse(strText);
  EXPECT_TRUE(parsed.Ok()) << strText;
  return parsed.m_Node;
}

// The id needs more than 32 bits, and the match ids come both as text and as a number. Only one of
// the three CHAR elements is usable, and one of the two skills is null. 0.25 is exact in binary,
// so it can be compared with plain equality.
constexpr const char* kProfile = R"({"ID":"9000000000","LEAGUE":1,"SCORE":1200,"RANKING":3,"SEASON":7,
  "PREV_RANKING":5,"PREV_SEASON":6,"PREV_LEAGUE":0,"PREV_SCORE":980,"T_W":4,"T_D":1,"T_L":2,"W_W":3,"W_D":0,
  "W_L":1,"PER":0.25,"MATCH_LIST":["11",12],
  "CHAR":[{"CHAR_TKEY":"","RANK":9},{"CHAR_TKEY":"CHAR_A","ENHANCE":2,"RANK":3,"EQUIP_TKEY":"SWORD",
          "WEAPON_LEVEL":4,"WEAPON_SUPER_LEVEL":1,"COSTUME_TKEY":"","STAT":{"HP":10.5,"ATTACK":2},
          "SKILL":[{"ID":"1","SKILL_DATA":"S1"},null]},null],
  "PET":{"CHAR_TKEY":"PET_A","RANK":2},
  "ACCOUNT_DATA":{"NICK_NAME":"Rival","ACCOUNT_LEVEL":12,"TOTAL_COMBAT":500}})";

TEST_F(ArenaRecordsTest, AProfileKeepsWhatAnAnswerLeavesOutAndEmptiesWhatItSendsEmpty) {
  // The id given here is a placeholder that the parsed one replaces.
  ArenaInstanceData profile(1);
  ASSERT_TRUE(profile.Parse(ArenaJson(kProfile)));
  EXPECT_EQ(profile.UNIQUE_ID(), 9000000000);
  EXPECT_EQ(profile.SCORE(), 1200);
  EXPECT_EQ(profile.PER(), 0.25);
  EXPECT_EQ(profile.LIST_MATCH_LIST(), (std::vector<int64_t>{11, 12}));
  // The element with an empty key and the null one are dropped.
  ASSERT_EQ(profile.DIC_ARENA_CHARACTER_DATA().Size(), 1u);
  // Find yields a pointer to the stored pointer, hence the two dereferences. The size check above
  // stops the test first if no hero was kept.
  const ArenaCharacterData& hero = **profile.DIC_ARENA_CHARACTER_DATA().Find("CHAR_A");
  EXPECT_EQ(hero.RANK(), 3);
  EXPECT_EQ(hero.WEAPON_TKEY(), "SWORD");
  EXPECT_EQ(*hero.DIC_STAT_VALUE().Find("HP"), 10.5);
  // Two skills were sent, but the null one is not stored.
  EXPECT_EQ(hero.LIST_SKILL().size(), 1u);
  EXPECT_EQ(profile.PET_DATA().CHAR_TEMPLATE_KEY(), "PET_A");
  EXPECT_EQ(profile.ACCOUNT_DATA().NICKNAME(), "Rival");

  // Without "CHAR", "PET", "MATCH_LIST" and "ACCOUNT_DATA" those stay; every number is read again.
  ASSERT_TRUE(profile.Parse(ArenaJson(R"({"ID":"5","SCORE":7})")));
  EXPECT_EQ(profile.DIC_ARENA_CHARACTER_DATA().Size(), 1u);
  EXPECT_EQ(profile.LIST_MATCH_LIST().size(), 2u);
  EXPECT_EQ(profile.PET_DATA().CHAR_TEMPLATE_KEY(), "PET_A");
  EXPECT_EQ(profile.ACCOUNT_DATA().NICKNAME(), "Rival");
  // Plain numbers do not follow the rule for the nested parts: RANKING was 3 and PER 0.25, and
  // both fall to 0 because the second answer does not name them. A partial answer therefore wipes
  // scores while it keeps heroes.
  EXPECT_EQ(profile.RANKING(), 0);
  EXPECT_EQ(profile.PER(), 0);
  // An array that is present but empty clears its list, unlike a missing one.
  ASSERT_TRUE(profile.Parse(ArenaJson(R"({"CHAR":[],"MATCH_LIST":[]})")));
  EXPECT_EQ(profile.DIC_ARENA_CHARACTER_DATA().Size(), 0u);
  EXPECT_TRUE(profile.LIST_MATCH_LIST().empty());
}

TEST_F(ArenaRecordsTest, DamagedProfilesReadAsDefaultsAndNeverFail) {
  ArenaInstanceData profile(1);
  EXPECT_FALSE(profile.Parse(json::NodePtr()));
  EXPECT_FALSE(profile.Parse(ArenaJson("[1]")));
  // Parse refuses input that is not an object before it touches any field, so the id from the
  // constructor survives both calls.
  EXPECT_EQ(profile.UNIQUE_ID(), 1);
  // Members of the wrong kind are skipped or read as 0.
  ASSERT_TRUE(profile.Parse(ArenaJson(
      R"({"ID":{},"SCORE":"x","CHAR":[1,"a",{"CHAR_TKEY":"C","STAT":[1],"SKILL":{"a":1}}],"PET":7,
          "MATCH_LIST":{"a":1},"ACCOUNT_DATA":[]})")));
  // Here the root is an object, so Parse succeeds and the unreadable id overwrites the 1 with 0.
  EXPECT_EQ(profile.UNIQUE_ID(), 0);
  EXPECT_EQ(profile.SCORE(), 0);
  // The number and the text are skipped, but the third element has a key and is kept even though
  // its STAT and SKILL are of the wrong kind.
  EXPECT_EQ(profile.DIC_ARENA_CHARACTER_DATA().Size(), 1u);
  EXPECT_EQ(profile.PET_DATA().CHAR_TEMPLATE_KEY(), "");
}

TEST_F(ArenaRecordsTest, ScoresAndRanksAreReadAs32BitNumbers) {
  ArenaInstanceData profile;
  ASSERT_TRUE(profile.Parse(ArenaJson(R"({"SCORE":5000000000,"RANKING":-5000000000,"PREV_SCORE":2.9})")));
  // Values out of range are clamped, not cut to their low 32 bits, which would turn 5000000000
  // into 705032704.
  EXPECT_EQ(profile.SCORE(), INT32_MAX);
  EXPECT_EQ(profile.RANKING(), INT32_MIN);
  // Fractions are cut toward zero, so 2.9 gives 2 and not 3.
  EXPECT_EQ(profile.PREV_SCORE(), 2);
}

TEST_F(ArenaRecordsTest, TheJSONFormWritesNoFractionAndClearDataKeepsTheSeasonSide) {
  ArenaInstanceData profile;
  ASSERT_TRUE(profile.Parse(ArenaJson(kProfile)));
  const json::NodePtr dic = profile.ToDictionary();
  // PER was read as 0.25 but is left out of the dictionary, so the copy below reads 0. Both texts
  // still match, since neither holds the fraction. Code that needs PER cannot take it from this
  // form.
  EXPECT_EQ(dic->Get("PER"), nullptr);
  EXPECT_EQ(dic->Get("ID")->AsString(), "9000000000");
  ArenaInstanceData copy;
  ASSERT_TRUE(copy.Parse(dic));
  EXPECT_EQ(copy.PER(), 0);
  EXPECT_EQ(copy.ToDictionary()->ToString(), dic->ToString());
  // The simple form still has an account part, but that part carries no STAT member.
  const json::NodePtr simple = profile.ToSimpleDictionary()->Get("ACCOUNT_DATA");
  EXPECT_EQ(simple->Get("STAT"), nullptr);

  // Clearing is partial: id, score, rank, league, heroes and account go back to defaults, while
  // the season, the previous score, the week's wins, the match list and the pet stay. A record
  // used again for another profile keeps those until a later Parse replaces them, and the pet and
  // match list only if the answer holds them.
  profile.ClearData();
  EXPECT_EQ(profile.UNIQUE_ID(), 0);
  EXPECT_EQ(profile.SCORE(), 0);
  EXPECT_EQ(profile.RANKING(), 0);
  EXPECT_EQ(profile.LEAGUE_TYPE(), 0);
  EXPECT_EQ(profile.DIC_ARENA_CHARACTER_DATA().Size(), 0u);
  EXPECT_EQ(profile.ACCOUNT_DATA().NICKNAME(), "");
  EXPECT_EQ(profile.SEASON(), 7);
  EXPECT_EQ(profile.PREV_SCORE(), 980);
  EXPECT_EQ(profile.WEEK_WIN(), 3);
  EXPECT_EQ(profile.LIST_MATCH_LIST().size(), 2u);
  EXPECT_EQ(profile.PET_DATA().CHAR_TEMPLATE_KEY(), "PET_A");
}

TEST_F(ArenaRecordsTest, ASavedHeroBecomesALevelOneCharacterWithItsRankAndEnhance) {
  // The template row names the three components looked up below, so the table has to be loaded
  // before the hero is converted.
  LoadTables(
      {{"CHARACTER_TEMPLATE",
        R"({"ALL":{"CHAR_A":{"CHARACTER_TYPE":2,"COMPONENT":["CHARACTER_LEVEL","CHARACTER_ENHANCE","CHARACTER_RANK"]}}})"}});
  RegisterBattleInstanceTypes();
  ArenaCharacterData hero;
  hero.Parse(ArenaJson(R"({"CHAR_TKEY":"CHAR_A","RANK":3,"ENHANCE":7})"));
  const std::unique_ptr<CharacterInstanceData> pFirst = hero.ToCharacterInstanceData();
  // Each conversion makes a separate record with its own id, so one saved hero can appear twice
  // without the two sharing an id.
  const std::unique_ptr<CharacterInstanceData> pSecond = hero.ToCharacterInstanceData();
  EXPECT_NE(pFirst->UNIQUE_ID(), pSecond->UNIQUE_ID());
  EXPECT_EQ(pFirst->TEMPLATE_KEY(), "CHAR_A");
  const auto* pLevel =
      dynamic_cast<const CharacterLevelComponent*>(pFirst->GetComponent(eInstanceComponentType::CHARACTER_LEVEL));
  const auto* pRank =
      dynamic_cast<const CharacterRankComponent*>(pFirst->GetComponent(eInstanceComponentType::CHARACTER_RANK));
  const auto* pEnhance =
      dynamic_cast<const CharacterEnhanceComponent*>(pFirst->GetComponent(eInstanceComponentType::CHARACTER_ENHANCE));
  // A missing component or one of another type gives null here, and the test stops before it is
  // dereferenced.
  ASSERT_TRUE(pLevel && pRank && pEnhance);
  // The saved hero holds no level, so the character starts at 1, while rank 3 and enhance 7 are
  // carried over.
  EXPECT_EQ(pLevel->LEVEL(), 1);
  EXPECT_EQ(pRank->RANK(), 3);
  EXPECT_EQ(pEnhance->ENHANCE(), 7);
}

TEST_F(ArenaRecordsTest, AStatTableKeepsOnlyItsNonZeroStatsAndSkillsRoundTrip) {
  ArenaCharacterData hero;
  hero.Parse(ArenaJson(R"({"CHAR_TKEY":"C","STAT":{"HP":4}})"));
  // A null table is ignored and the parsed HP stays. The table of zeros that follows is a real
  // one: it replaces the stats and leaves none.
  hero.SetFactorTable(nullptr);
  EXPECT_EQ(hero.DIC_STAT_VALUE().Size(), 1u);
  FactorTable zeros;
  zeros.SetData(eStatType::HP, 0);
  hero.SetFactorTable(&zeros);
  EXPECT_EQ(hero.DIC_STAT_VALUE().Size(), 0u);
  FactorTable table;
  table.SetData(eStatType::ATTACK, 12);
  table.SetData(eStatType::HP, 0);
  // Stats are replaced, not merged, and are stored under the name of the stat type. Of ATTACK 12
  // and HP 0 only ATTACK is written.
  hero.SetFactorTable(&table);
  ASSERT_EQ(hero.DIC_STAT_VALUE().Size(), 1u);
  EXPECT_EQ(*hero.DIC_STAT_VALUE().Find("ATTACK"), 12);

  hero.AddSkill(ArenaJson(R"({"ID":"3","SKILL_DATA":"S"})"));
  // A null skill adds no entry, so the written array holds just the one skill and no null.
  hero.AddSkill(nullptr);
  const json::NodePtr dic = hero.ToDictionary();
  EXPECT_EQ(dic->Get("SKILL")->ToString(), R"([{"ID":"3","SKILL_DATA":"S"}])");
  EXPECT_EQ(dic->Get("STAT")->ToString(), R"({"ATTACK":12})");
  hero.ClearSkill();
  EXPECT_TRUE(hero.LIST_SKILL().empty());
}

TEST_F(ArenaRecordsTest, RankingRowsWriteOnlyTheirRankingFields) {
  stArenaRankingData row;
  ASSERT_TRUE(row.Parse(ArenaJson(R"({"ID":"42","SEASON":7,"LEAGUE_TYPE":1,"SCORE":1300,"RANKING":2,
      "PREV_RANKING":4,"PORTRAIT":"P","A_L":30,"NICKNAME":"Nick","GUILD_NAME":"G"})")));
  EXPECT_EQ(row.NICK_NAME, "Nick");
  EXPECT_EQ(row.ACCOUNT_LEVEL, 30);
  // Portrait, account level, nickname and guild name are read from the row but not written, so a
  // row rebuilt from this text lacks them.
  EXPECT_EQ(row.ToString(), R"({"ID":"42","SEASON":7,"LEAGUE_TYPE":1,"SCORE":1300,"RANKING":2,"PREV_RANKING":4})");
  // A refused parse leaves the row as it was, still with user 42.
  EXPECT_FALSE(row.Parse(ArenaJson("[]")));
  EXPECT_EQ(row.USER_ID, 42);

  stArenaResultData result;
  // The array is set beforehand because the answer below brings no rewards; parsing must not reset
  // it to null.
  result.ARR_REWARD_ITEM = json::Node::MakeArray();
  ASSERT_TRUE(result.Parse(ArenaJson(R"({"PREV_SCORE":1000,"NEXT_SCORE":1020,"NEXT_RANKING":3,"RESULT_DATA":1})")));
  EXPECT_EQ(result.NEXT_SCORE, 1020);
  EXPECT_EQ(result.RESULT_DATA, 1);
  EXPECT_NE(result.ARR_REWARD_ITEM, nullptr);
}

TEST_F(ArenaRecordsTest, HistoryRowsRoundTripWithTheirIdsAsText) {
  ArenaHistoryData history;
  ASSERT_TRUE(history.Parse(ArenaJson(R"({"ID":"77","SELF_ID":"1","TARGET_ID":"9000000000","RESULT":1,
      "COMBAT":1,"TIME":638000000000000000,"T_N":"Rival","REVENGE":0})")));
  EXPECT_EQ(history.UNIQUE_ID(), 77);
  EXPECT_EQ(history.TARGET_USER_ID(), 9000000000);
  EXPECT_EQ(history.TIME_TICKS(), 638000000000000000);
  const json::NodePtr dic = history.ToDictionary();
  // Ids are written as text and read back from it, so the 64-bit target id survives the round
  // trip.
  EXPECT_EQ(dic->Get("TARGET_ID")->AsString(), "9000000000");
  ArenaHistoryData copy;
  ASSERT_TRUE(copy.Parse(dic));
  EXPECT_EQ(copy.ToDictionary()->ToString(), dic->ToString());
}

// Each (league, season) list is fresh for 30 s of the server clock from when it was stored, and
// never while it holds no row.
TEST_F(ArenaRecordsTest, RankingListsExpireAfter30SecondsEachOnItsOwn) {
  constexpr int64_t kStart = 638000000000000000;
  constexpr int64_t kSecond = 10'000'000;
  // The tests share one clock instance and set it by hand. It must be set before a list is stored,
  // because the list's age counts from that moment.
  VornaTimeManager::Instance()->_RefreshTime(kStart);
  ArenaInstanceManager arena;
  const json::NodePtr arrRows = ArenaJson(R"([{"ID":"8","SCORE":1000},{"ID":"9","SCORE":990},{"ID":"8","SCORE":5}])");
  // Three rows are sent, but id 8 comes twice, so two remain.
  arena.SetRankingData(1, 7, arrRows);
  ASSERT_NE(arena.GetRankingData(1, 7), nullptr);
  EXPECT_EQ(arena.GetRankingData(1, 7)->size(), 2u);
  EXPECT_EQ(arena.GetRankingData(0, 7), nullptr);
  VornaTimeManager::Instance()->_RefreshTime(kStart + 10 * kSecond);
  // League 0 is stored 10 s after league 1, so at 30 s it is only 20 s old and still valid while
  // league 1 has just run out.
  arena.SetRankingData(0, 7, arrRows);
  VornaTimeManager::Instance()->_RefreshTime(kStart + 29 * kSecond);
  EXPECT_TRUE(arena.IsValidRankingData(1, 7));
  // The limit is exclusive: 29 s is still fresh, exactly 30 s is not.
  VornaTimeManager::Instance()->_RefreshTime(kStart + 30 * kSecond);
  EXPECT_FALSE(arena.IsValidRankingData(1, 7));
  EXPECT_TRUE(arena.IsValidRankingData(0, 7));
  EXPECT_NE(arena.GetRankingData(1, 7), nullptr) << "a stale list is still returned";
  // Null rows replace the list with an empty one. The lookup then returns a list of size 0, not
  // null, and it counts as not valid although it was stored just now.
  arena.SetRankingData(0, 7, nullptr);
  EXPECT_FALSE(arena.IsValidRankingData(0, 7));
  EXPECT_EQ(arena.GetRankingData(0, 7)->size(), 0u);
  // The ranking lists are not part of the manager's own dictionary form, which shows only the
  // season fields at their defaults.
  EXPECT_EQ(arena.ToDictionary()->ToString(), R"({"ID":"ARENA_SEASON","SEASON":0,"CHECK_TICKS":0,"STATE":0})");
}

}  // namespace
