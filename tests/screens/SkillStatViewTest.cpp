// What the hero detail view's skill block lists for each kind of hero, over fixture heroes.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "account/ui/UI_Account.h"
#include "core/VornaGlobal.h"
#include "screens/growth/UI_EquipmentDetail.h"
#include "support/CoreFixture.h"

namespace {

using SkillRows = std::vector<std::pair<std::string, std::string>>;
using Skill = stSkillStatSource::stSkill;

StatDictionary SkillViewStats(std::initializer_list<std::pair<eStatType, double>> listStat) {
  StatDictionary dicStat;
  for (const auto& [eStat, dValue] : listStat) dicStat.Set(eStat, dValue);
  return dicStat;
}

// bRecord is separate from nLevel, so a test can build a skill that has a level but no record, as
// well as a record at level 0. Both must read as unlearned.
Skill SkillViewSkill(int32_t nLevel, std::vector<StatDictionary> listTable, bool bRecord = true) {
  return Skill{bRecord, nLevel, std::move(listTable)};
}

// Expected rows take their name and value text from the same account helpers a reader can look up,
// so a failure points at a missing, misplaced or wrongly summed row and not at number formatting.
std::pair<std::string, std::string> SkillViewRow(eStatType eStat, double dValue) {
  return {std::string(GetStatTypeName(eStat)), AccountStatText(eStat, dValue)};
}

// A hero of the kind: a learned first skill adding attack in two templates, an unlearned second
// skill, and two dependency skills, one of which repeats a stat; the team table has every stat a
// variant adds, one Samurai source below 0.
stSkillStatSource SkillViewHero(eCharacterType eType) {
  stSkillStatSource source;
  source.m_eType = eType;
  // Both templates add ATTACK_PER, 10 and 5, and the second dependency below adds 1, so a correct
  // sum over all sources is 16.
  source.m_listActive.push_back(
      SkillViewSkill(3, {SkillViewStats({{eStatType::ATTACK_PER, 10}}),
                         SkillViewStats({{eStatType::ATTACK_PER, 5}, {eStatType::CRITICAL_RATE_PER, 2}})}));
  // No expected list contains HP_PER, so counting this level 0 skill by mistake shows up as an
  // extra row.
  source.m_listActive.push_back(SkillViewSkill(0, {SkillViewStats({{eStatType::HP_PER, 100}})}));
  source.m_listDependency.push_back(SkillViewSkill(1, {SkillViewStats({{eStatType::CRITICAL_DAMAGE_PER, 30}})}));
  source.m_listDependency.push_back(SkillViewSkill(1, {SkillViewStats({{eStatType::ATTACK_PER, 1}})}));
  source.m_dWarpCoolTime = 12;
  source.m_dWarpMin = 0;
  source.m_dWarpMax = 4;
  // The team's CONTENT_WARP_MAX of 2 raises the hero's own 4 to 6. For the Samurai the 7 raises
  // attack from 16 to 23, the -3 must leave the critical rate at 2, and the 4 makes a row of its
  // own.
  source.m_oTeamStat = SkillViewStats({{eStatType::CONTENT_GAME_SPEED_ADD, 0.5},
                                       {eStatType::CONTENT_WARP_MAX, 2},
                                       {eStatType::DSMR_S_2_ATTACK_PER, 7},
                                       {eStatType::DSMR_S_2_CRITICAL_RATE_PER, -3},
                                       {eStatType::MONSTER_DECREASE_EVADE_PER, 4}});
  // 100 at 4 a second lasts 25 seconds. The zero recharge rate has no time to show, so that row's
  // text is empty.
  source.m_dDarkSpellMax = 100;
  source.m_dDarkSpellConsume = 4;
  source.m_dDarkSpellRps = 0;
  return source;
}

class SkillStatViewTest : public CoreFixture {};

TEST_F(SkillStatViewTest, EachKindOfHeroListsItsOwnSums) {
  // Rows stand in the order in which a stat is first met: the first skill gives attack and
  // critical rate, the dependencies then add critical damage and raise the attack row already
  // there.
  const SkillRows kGeneric = {SkillViewRow(eStatType::ATTACK_PER, 16), SkillViewRow(eStatType::CRITICAL_RATE_PER, 2),
                              SkillViewRow(eStatType::CRITICAL_DAMAGE_PER, 30)};
  SkillRows kDinga = kGeneric;
  kDinga.push_back(SkillViewRow(eStatType::CONTENT_GAME_SPEED_ADD, 0.5));
  // The warp rows lead and the skill sums follow, unlike the Dinga's extra row, which comes last.
  SkillRows kGodG = {SkillViewRow(eStatType::CONTENT_WARP_COOL_TIME, 12), SkillViewRow(eStatType::CONTENT_WARP_MIN, 0),
                     SkillViewRow(eStatType::CONTENT_WARP_MAX, 6)};
  kGodG.insert(kGodG.end(), kGeneric.begin(), kGeneric.end());
  // The second skill is unlearned, so only its first skill, the dependencies and the positive
  // team sources count.
  const SkillRows kSamurai = {SkillViewRow(eStatType::ATTACK_PER, 23), SkillViewRow(eStatType::CRITICAL_RATE_PER, 2),
                              SkillViewRow(eStatType::CRITICAL_DAMAGE_PER, 30),
                              SkillViewRow(eStatType::MONSTER_DECREASE_EVADE_PER, 4)};
  const SkillRows kDarkMage = {{"STRING_DARKSPELL_TIME", VornaGlobal::ConvertVornaTime(25.0, 4)},
                               {"STRING_DARKSPELL_RECHARGE_TIME", ""}};
  struct stKind {
    int32_t m_nType;
    SkillRows m_listRow;
  };
  // Kinds are raw numbers so that values such as 40 can be cast too. An empty list means that kind
  // shows no rows, even though the fixture hero has learned skills.
  for (const stKind& kind : {stKind{0, {}}, stKind{1, kDarkMage}, stKind{2, kGeneric}, stKind{7, kDinga},
                             stKind{8, kGodG}, stKind{11, kGeneric}, stKind{12, kSamurai}, stKind{13, kGeneric},
                             stKind{14, {}}, stKind{15, kGeneric}, stKind{16, {}}, stKind{40, {}}}) {
    EXPECT_EQ(SkillStatRows(SkillViewHero(static_cast<eCharacterType>(kind.m_nType))), kind.m_listRow)
        << "kind " << kind.m_nType;
  }
}

TEST_F(SkillStatViewTest, AnUnlearnedFirstSkillStopsEveryKindButTheSamurai) {
  // The two passes cover both forms of unlearned: no record despite level 5, then a record at
  // level 0.
  for (const bool bRecord : {false, true}) {
    for (const int32_t nType : {2, 7, 8, 12}) {
      stSkillStatSource source = SkillViewHero(static_cast<eCharacterType>(nType));
      source.m_listActive[0] =
          SkillViewSkill(bRecord ? 0 : 5, {SkillViewStats({{eStatType::ATTACK_PER, 10}})}, bRecord);
      const SkillRows listRow = SkillStatRows(source);
      // For the Samurai, attack is 1 from the dependency plus 7 from the team, so 8. It now
      // follows critical damage because the first skill no longer introduces it.
      if (nType != 12) {
        EXPECT_TRUE(listRow.empty()) << "kind " << nType;
        continue;
      }
      // The Samurai still shows its dependencies and its positive team sources.
      const SkillRows kShown = {SkillViewRow(eStatType::CRITICAL_DAMAGE_PER, 30),
                                SkillViewRow(eStatType::ATTACK_PER, 8),
                                SkillViewRow(eStatType::MONSTER_DECREASE_EVADE_PER, 4)};
      EXPECT_EQ(listRow, kShown);
    }
  }
  stSkillStatSource source = SkillViewHero(eCharacterType::DINGA);
  // An empty list differs from an unlearned entry: there is no element 0 to read at all.
  source.m_listActive.clear();
  EXPECT_TRUE(SkillStatRows(source).empty()) << "no first skill at all";
}

TEST_F(SkillStatViewTest, TeamAdditionsNeedATeamTableAndTheDingaEntryIsMadeAtZero) {
  stSkillStatSource source = SkillViewHero(eCharacterType::DINGA);
  // A table that is present but empty still yields the Dinga row, at 0, after the three skill
  // sums. Resetting the optional removes the row, leaving 3.
  source.m_oTeamStat = StatDictionary();
  SkillRows listRow = SkillStatRows(source);
  ASSERT_EQ(listRow.size(), 4u);
  EXPECT_EQ(listRow.back(), SkillViewRow(eStatType::CONTENT_GAME_SPEED_ADD, 0));
  source.m_oTeamStat.reset();
  EXPECT_EQ(SkillStatRows(source).size(), 3u);

  source = SkillViewHero(eCharacterType::DARK_MAGE);
  // Swapping the rates turns the blank around: a zero consumption gives no duration, while 100 at
  // 5 a second recharges in 20 seconds.
  source.m_dDarkSpellConsume = 0;
  source.m_dDarkSpellRps = 5;
  listRow = SkillStatRows(source);
  EXPECT_EQ(listRow[0].second, "") << "a gauge that is never used has no time";
  EXPECT_EQ(listRow[1].second, VornaGlobal::ConvertVornaTime(20.0, 4));
}

}  // namespace
