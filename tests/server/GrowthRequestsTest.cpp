// The character growth requests of the local game server: levels, enhance and rank steps, skill
// levels, soul-stone steps and obtaining characters; each a table of starting records, request,
// result and changed records.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/BattleRegistration.h"
#include "battle/SkillInstanceManager.h"
#include "core/VornaString.h"
#include "data/CharacterInstanceManager.h"
#include "data/CharacterTemplateData.h"
#include "data/FactorTable.h"
#include "data/InstanceComponent.h"
#include "data/ItemInstanceManager.h"
#include "data/UserData.h"
#include "growth/CharacterPacketHandlers.h"
#include "server/GrantLinks.h"
#include "server/PacketTableFixture.h"
#include "server/VirtualServerHandlerTable.h"

namespace {

using Msg = ePacketMessageType;
using Body = ePacketBodyType;
using Result = ePacketResult;

// Level curves with PER 1: n levels from level L cost SEED x 2^L x (2^n - 1).
constexpr const char* kCurves = R"({"CHAR": {
  "UC_LEVEL": {"MAX": 10, "REQUIRE_ITEM_ID": "GOLD", "REQUIRE_ITEM_SEED": 1, "PER": 1},
  "UC_SKILL": {"MAX": 99, "REQUIRE_ITEM_ID": "GOLD", "REQUIRE_ITEM_SEED": 1, "PER": 1}}})";

// Rank 1 runs to enhance 2, whose next step is rank 2 at the same enhance; rank 2 ends there.
constexpr const char* kSteps = R"({"CUC_HERO": [
  {"RANK": 1, "ENHANCE": 1, "REQUIRE_ITEM_ID": "MAT", "REQUIRE_ITEM_COUNT": 1},
  {"RANK": 1, "ENHANCE": 2, "REQUIRE_ITEM_ID": "MAT", "REQUIRE_ITEM_COUNT": 2, "REQUIRE_ITEM_ID_2": "GOLD",
   "REQUIRE_ITEM_SEED_2": 5},
  {"RANK": 2, "ENHANCE": 2, "REQUIRE_ITEM_ID": "MAT", "REQUIRE_ITEM_COUNT": 3}],
 "CUC_SOUL": [
  {"RANK": 0, "ENHANCE": 1, "REQUIRE_ITEM_ID": "MAT", "REQUIRE_ITEM_COUNT": 2},
  {"RANK": 0, "ENHANCE": 2, "REQUIRE_ITEM_ID": "MAT", "REQUIRE_ITEM_COUNT": 3},
  {"RANK": 1, "ENHANCE": 2, "REQUIRE_ITEM_ID": "MAT", "REQUIRE_ITEM_COUNT": 4}]})";

// The hero's stones: one open, one behind an incomplete condition, one without a step table.
constexpr const char* kSouls = R"({"CHAR_HERO": [
  {"ITEM_TKEY": "SOUL_A", "MISSION_CONDITION": "MC_DONE", "CONSTANT_UPGRADE_COST": "CUC_SOUL"},
  {"ITEM_TKEY": "SOUL_LOCKED", "MISSION_CONDITION": "MC_OPEN", "CONSTANT_UPGRADE_COST": "CUC_SOUL"},
  {"ITEM_TKEY": "SOUL_NOCOST", "CONSTANT_UPGRADE_COST": "CUC_NONE"}]})";

// Heroes obtained by condition: free when met, else for their price, else not at all.
constexpr const char* kCharacterGet = R"({"S": [
  {"CONDITION_TYPE": "CHARACTER_GET", "MISSION_CONDITION_KEY": "MC_DONE", "TEMPLATE_KEY": "CHAR_NEW",
   "PURCHASE_ITEM_TKEY": "GOLD", "PURCHASE_ITEM_COST": 100},
  {"CONDITION_TYPE": "CHARACTER_GET", "MISSION_CONDITION_KEY": "MC_OPEN", "TEMPLATE_KEY": "CHAR_BUY",
   "PURCHASE_ITEM_TKEY": "GOLD", "PURCHASE_ITEM_COST": 10},
  {"CONDITION_TYPE": "CHARACTER_GET", "MISSION_CONDITION_KEY": "MC_OPEN", "TEMPLATE_KEY": "CHAR_LOCKED"},
  {"CONDITION_TYPE": "CHARACTER_GET", "MISSION_CONDITION_KEY": "MC_TYPO", "TEMPLATE_KEY": "CHAR_TYPO"},
  {"CONDITION_TYPE": "CHARACTER_GET", "MISSION_CONDITION_KEY": "MC_TYPO", "TEMPLATE_KEY": "CHAR_HERO"}]})";

// CHAR_NEW lists its unmarked weapon first on purpose: code that took the first row instead of the
// one with EQUIP 1 would hand out WPN_OTHER, and the obtaining test would notice.
constexpr const char* kWeapons = R"({
  "CHAR_NEW": [{"ITEM_TID": "WPN_OTHER"}, {"ITEM_TID": "WPN_NEW", "EQUIP": 1}],
  "CHAR_BUY": [{"ITEM_TID": "WPN_BUY", "EQUIP": 1}]})";

// SK_A is priced by UC_SKILL and needs rank 2. SK_NOCOST names a curve that kCurves does not hold,
// which gives the case of a known skill whose price cannot be found.
constexpr const char* kSkills = R"({"SKILL_DATA": {
  "SK_A": {"UPGRADE_COST": "UC_SKILL", "CONDITION_RANK": 2},
  "SK_NOCOST": {"UPGRADE_COST": "UC_NONE"}}})";

// Stands in for the character table. Keys added in the constructor resolve to a template; another
// key, such as CHAR_NONE, gives nullptr and so makes the unknown-template case.
class Templates final : public ICharacterTemplateSource {
 public:
  Templates() {
    // The text after # in a component ties it to a curve in kCurves, here the one with MAX 10.
    // CUC_HERO ties the enhance and rank steps to kSteps.
    Add("CHAR_HERO", R"({"CHARACTER_TYPE": 2, "CONSTANT_UPGRADE_COST": "CUC_HERO",
                        "COMPONENT": ["CHARACTER_LEVEL#UC_LEVEL", "CHARACTER_ENHANCE", "CHARACTER_RANK"]})");
    // The pet has neither a level nor an enhance component and names no step table. The same
    // record therefore serves the refusals for a missing component and, having no entry in kSouls,
    // for a missing soul table.
    Add("CHAR_PET", R"({"CHARACTER_TYPE": 50, "COMPONENT": ["CHARACTER_RANK"]})");
    // These differ only in their key, so the outcome of obtaining one depends on its rows in
    // kCharacterGet. CHAR_NOROW has none there. DEFAULT_RANK 2 differs from rank 1, so the test
    // can see that a new character takes its rank from the template.
    for (const char* szKey : {"CHAR_NEW", "CHAR_BUY", "CHAR_LOCKED", "CHAR_TYPO", "CHAR_NOROW"}) {
      Add(szKey, R"({"CHARACTER_TYPE": 2, "DEFAULT_RANK": 2,
                     "COMPONENT": ["CHARACTER_LEVEL#UC_LEVEL", "CHARACTER_ENHANCE", "CHARACTER_RANK"]})");
    }
  }
  // The returned pointer stays owned by the map and is valid as long as this source lives and the
  // key is not added again.
  const CharacterTemplateData* GetTemplate(std::string_view strKey) const override {
    const auto it = m_dicTemplate.find(std::string(strKey));
    return it == m_dicTemplate.end() ? nullptr : it->second.get();
  }

 private:
  void Add(const std::string& strKey, const char* szNode) {
    // Adding a key a second time replaces the template and destroys the earlier one, so pointers
    // handed out for it would dangle. The constructor adds each key once.
    m_dicTemplate[strKey] = std::make_unique<CharacterTemplateData>(strKey, json::Parse(szNode).m_Node);
  }
  std::map<std::string, std::unique_ptr<CharacterTemplateData>> m_dicTemplate;
};

// Supplies the team-wide bonuses for TEAM_1 alone; another team gets nullptr, meaning no table at
// all rather than a table of zeros.
class TeamBonus final : public ITeamStatSource {
 public:
  const FactorTable* GetTeamStat(eTeamType eTeam) const override {
    return eTeam == eTeamType::TEAM_1 ? &s_Table : nullptr;
  }
  // Static because the registered object is moved into the registry and the tests keep no pointer
  // to it. The values therefore outlast a row and a test, so a row that depends on them has to set
  // them itself through Bonus.
  static inline FactorTable s_Table;
};

// The mission table holds MC_DONE (complete) and MC_OPEN (not yet).
class Conditions final : public IGrantMissionCondition {
 public:
  // Tells a condition that is not yet complete from one that does not exist. MC_TYPO is in
  // kCharacterGet but unknown here.
  bool HasMissionCondition(const std::string& strKey) const override {
    return strKey == "MC_DONE" || strKey == "MC_OPEN";
  }
  // Answers true for whatever is not MC_OPEN, so MC_TYPO counts as complete here. The CHAR_TYPO
  // row is refused only if the handler asks HasMissionCondition as well; relying on this answer
  // alone would give the character away.
  bool IsMissionConditionComplete(const BaseDataBase&, const std::string& strKey) const override {
    return strKey != "MC_OPEN";
  }
};

// Holds the helpers the rows share. Each growth row works on one character with id 5: Hero stores
// it, the body builders name it in LONG_DATA_1, and Stored reads it back after the request.
class GrowthRequestsTest : public PacketTableFixture {
 protected:
  // The base fixture is set up first, then the tables, the registered sources and the handlers,
  // and the server is made last, when all it may consult is in place.
  void SetUp() override {
    PacketTableFixture::SetUp();
    LoadTables({{"ITEM_TEMPLATE", R"({"S": {"GOLD": {"TYPE": 1001}, "MAT": {"TYPE": 1007},
                      "SOUL_A": {"TYPE": 1701}, "SOUL_LOCKED": {"TYPE": 1701}, "SOUL_NOCOST": {"TYPE": 1701},
                      "WPN_NEW": {"TYPE": 2201}, "WPN_OTHER": {"TYPE": 2201}, "WPN_BUY": {"TYPE": 2201}}})"},
                {"UPGRADE_COST", kCurves},
                {"CONSTANT_UPGRADE_COST", kSteps},
                {"SKILL_DATA", kSkills},
                {VornaString::CHARACTER_SOUL_TABLE, kSouls},
                {VornaString::CONTENTS_CONDITION, kCharacterGet},
                {VornaString::WEAPON_TABLE, kWeapons}});
    RegisterBattleInstanceTypes();
    CharacterInstanceData::TemplateSource::Register(std::make_unique<Templates>());
    UserData::TeamStats::Register(std::make_unique<TeamBonus>());
    GrantMissionCondition::Register(std::make_unique<Conditions>());
    PacketHandlerRegistry::AddList(GetCharacterPacketHandlers());
    MakeServer(true);
  }

  // Writes both values on each call, since s_Table is shared: after a row with Bonus(20, 0), a
  // following row that left the decrease out would still buy at the reduced price.
  static void Bonus(double dDecrease, double dLimit) {
    TeamBonus::s_Table.SetData(eStatType::CONTENT_TEAM_LEVEL_COST_DECREASE_PER, dDecrease);
    TeamBonus::s_Table.SetData(eStatType::TEAM_LEVEL_LIMIT_ADD, dLimit);
  }
  // Character 5 of the template at that level, enhance and rank.
  static CharacterInstanceData& Hero(BaseDataBase& store, const char* szTemplate, int32_t nLevel, int32_t nEnhance,
                                     int32_t nRank) {
    // Id 5 is the one that LevelUp, SkillUp and the other bodies send. Changing it here alone
    // would turn the rows into UNKNOWN_CHARACTER.
    auto pNew = CharacterInstanceManager::CreateInstanceData(5, CharacterInstanceData::FindTemplate(szTemplate));
    // The manager takes ownership of the new record, so from here on it is reached through the
    // returned pointer and no longer through pNew.
    CharacterInstanceData& hero = *store.GetManager<CharacterInstanceManager>()->AddCharacter(std::move(pNew));
    // Components the template does not have are skipped, and the matching argument is ignored. For
    // CHAR_PET only the rank is set, whatever level and enhance the caller passes.
    if (auto* pLevel = Level(hero)) pLevel->LEVEL(nLevel);
    if (auto* pEnhance = Enhance(hero)) pEnhance->ENHANCE(nEnhance);
    if (auto* pRank = Rank(hero)) pRank->RANK(nRank);
    // Done after the setters, so that the record enters the request with this flag down and the
    // preparation is not mistaken for a change made by the handler.
    hero.MODIFIER(false);
    return hero;
  }
  // Gives nullptr when the character lacks the component. Hero tests for that; the expectations
  // dereference the result directly and so must be used on templates that have it. Enhance and
  // Rank follow the same rule.
  static CharacterLevelComponent* Level(const CharacterInstanceData& hero) {
    return dynamic_cast<CharacterLevelComponent*>(hero.GetComponent(eInstanceComponentType::CHARACTER_LEVEL));
  }
  static CharacterEnhanceComponent* Enhance(const CharacterInstanceData& hero) {
    return dynamic_cast<CharacterEnhanceComponent*>(hero.GetComponent(eInstanceComponentType::CHARACTER_ENHANCE));
  }
  static CharacterRankComponent* Rank(const CharacterInstanceData& hero) {
    return dynamic_cast<CharacterRankComponent*>(hero.GetComponent(eInstanceComponentType::CHARACTER_RANK));
  }
  // Dereferences without a check, so it is for rows in which Hero has stored the character. The
  // int64_t chooses the lookup by id; the overload taking a string_view looks up by template key.
  static CharacterInstanceData& Stored(BaseDataBase& store) {
    return *store.GetManager<CharacterInstanceManager>()->GetCharacter(int64_t{5});
  }
  // Returns void because ASSERT_TRUE can only be used in such a function. A failed grant ends this
  // helper but not the set-up that called it, which goes on with the item missing.
  static void Grant(BaseDataBase& store, const char* szKey, double dCount) {
    ASSERT_TRUE(store.GetManager<ItemInstanceManager>()->IncreaseItem(szKey, dCount));
  }
  // The count is a double because amounts need not be whole: after a discounted level-up the purse
  // holds a fraction.
  static double Count(BaseDataBase& store, const char* szKey) {
    return store.GetManager<ItemInstanceManager>()->GetItemCount(szKey);
  }
  // LevelUp(3) gives {"LONG_DATA_1":{"LONG":5},"INT_DATA_1":{"INT":3}}. Zero and negative numbers
  // are written as they are, which the refusal rows need.
  static std::string LevelUp(int32_t nLevels) {
    return R"({"LONG_DATA_1":{"LONG":5},"INT_DATA_1":{"INT":)" + std::to_string(nLevels) + "}}";
  }
  // The skill key is pasted in unescaped, so it must not contain quotes or backslashes.
  static std::string SkillUp(const char* szSkill, int32_t nLevels) {
    return R"({"LONG_DATA_1":{"LONG":5},"STRING_DATA_1":{"STRING":")" + std::string(szSkill) +
           R"("},"INT_DATA_1":{"INT":)" + std::to_string(nLevels) + "}}";
  }
};

// The levels gained are the smallest of three numbers: those asked for, those left below the cap
// and those the gold pays for. Having no room left gives UPGRADE_MAX, while zero affordable
// levels, or a request for none or fewer, gives NOT_ENOUGH_ITEM. An empty body names no character
// and ends like an unknown id.
TEST_F(GrowthRequestsTest, ALevelUpBuysWhatThePurseAndTheCapAllow) {
  const std::vector<Body> kAnswer = {Body::CHARACTER_UPDATE, Body::ITEM_UPDATE};
  // Returns -1 when the answer has no ADD_LEVEL, a value no row expects, so a missing field fails
  // the comparison instead of crashing it.
  const auto addLevel = [](const json::NodePtr& answer) {
    const json::NodePtr value = answer->Get("ADD_LEVEL");
    return value ? value->AsLong() : -1;
  };
  RunRows(Msg::CHARACTER_LEVEL_UP,
          {
              {"10 asked, money for 3 (2 + 4 + 8)",
               [](BaseDataBase& store) {
                 Bonus(0, 0);
                 Hero(store, "CHAR_HERO", 1, 0, 1);
                 // From level 1 the next three levels cost 2 + 4 + 8 = 14 and the fourth 16 more,
                 // so 15 gold stops the purchase at level 4 and leaves 1. The request for ten is
                 // shortened, not refused.
                 Grant(store, "GOLD", 15);
               },
               LevelUp(10), Result::SUCCESS, kAnswer,
               [addLevel](const json::NodePtr& answer, BaseDataBase& store) {
                 EXPECT_EQ(addLevel(answer), 3);
                 EXPECT_EQ(Level(Stored(store))->LEVEL(), 4);
                 EXPECT_EQ(Count(store, "GOLD"), 1);
               }},
              {"two below the cap gains two",
               [](BaseDataBase& store) {
                 Bonus(0, 0);
                 Hero(store, "CHAR_HERO", 8, 0, 1);
                 // Levels 9 and 10 cost 256 + 512 = 768, far below this purse, so it can only be
                 // the cap of 10 that cuts five levels to two.
                 Grant(store, "GOLD", 1e9);
               },
               LevelUp(5), Result::SUCCESS, kAnswer,
               [addLevel](const json::NodePtr& answer, BaseDataBase& store) {
                 EXPECT_EQ(addLevel(answer), 2);
                 EXPECT_EQ(Level(Stored(store))->LEVEL(), 10);
               }},
              {"a 20 % decrease divides the rounded cost by 1 + 20 x 0.01f, not rounded again",
               [](BaseDataBase& store) {
                 // One level from level 1 costs 2. Divided by about 1.2 it becomes about 1.667,
                 // which leaves about 8.333 of the 10 gold; rounding the discounted price would
                 // leave a whole number.
                 Bonus(20, 0);
                 Hero(store, "CHAR_HERO", 1, 0, 1);
                 Grant(store, "GOLD", 10);
               },
               LevelUp(1), Result::SUCCESS, kAnswer,
               [](const json::NodePtr&, BaseDataBase& store) {
                 // The factor is the float 0.01f widened to double, which is slightly less than
                 // the double 0.01. EXPECT_DOUBLE_EQ is strict enough to tell the two apart, so
                 // the literal must keep its f and its cast.
                 EXPECT_DOUBLE_EQ(Count(store, "GOLD"), 10 - 2 / (1 + 20 * static_cast<double>(0.01f)));
               }},
              {"the limit bonus 2.5 rounds to 2: level 12 is the cap",
               [](BaseDataBase& store) {
                 // 10 + 2 = 12 is the cap, so a hero at 11 gains one level. Rounding 2.5 up would
                 // make the cap 13 and the gain 2.
                 Bonus(0, 2.5);
                 Hero(store, "CHAR_HERO", 11, 0, 1);
                 Grant(store, "GOLD", 1e9);
               },
               LevelUp(5), Result::SUCCESS, kAnswer,
               [addLevel](const json::NodePtr& answer, BaseDataBase&) { EXPECT_EQ(addLevel(answer), 1); }},
              {"at the cap with a full purse",
               [](BaseDataBase& store) {
                 // Level 12 equals the raised cap. The next level would cost 4096 and the purse
                 // could pay it, so the refusal must come from the cap and be UPGRADE_MAX, not
                 // NOT_ENOUGH_ITEM.
                 Bonus(0, 2.5);
                 Hero(store, "CHAR_HERO", 12, 0, 1);
                 Grant(store, "GOLD", 1e9);
               },
               LevelUp(1),
               Result::UPGRADE_MAX,
               {},
               nullptr},
              {"not even one level",
               [](BaseDataBase& store) {
                 Bonus(0, 0);
                 Hero(store, "CHAR_HERO", 1, 0, 1);
                 // The first level costs 2, one more than is held. With no level affordable, the
                 // request is refused instead of succeeding with a gain of 0.
                 Grant(store, "GOLD", 1);
               },
               LevelUp(3),
               Result::NOT_ENOUGH_ITEM,
               {},
               nullptr},
              {"zero levels",
               [](BaseDataBase& store) {
                 Bonus(0, 0);
                 Hero(store, "CHAR_HERO", 1, 0, 1);
                 // The gold would pay for several levels, so the refusal comes from the count of
                 // zero itself.
                 Grant(store, "GOLD", 100);
               },
               LevelUp(0),
               Result::NOT_ENOUGH_ITEM,
               {},
               nullptr},
              {"negative levels would pay the player",
               [](BaseDataBase& store) {
                 // For n = -3 at level 5 the cost formula gives 32 x (1/8 - 1) = -28. Taking a
                 // negative cost would add 28 gold, so the count must be refused before any
                 // payment.
                 Bonus(0, 0);
                 Hero(store, "CHAR_HERO", 5, 0, 1);
               },
               LevelUp(-3),
               Result::NOT_ENOUGH_ITEM,
               {},
               nullptr},
              {"no level component",
               [](BaseDataBase& store) { Hero(store, "CHAR_PET", 1, 0, 1); },
               LevelUp(1),
               Result::UNKNOWN_COMPONENT,
               {},
               nullptr},
              {"no such character", nullptr, LevelUp(1), Result::UNKNOWN_CHARACTER, {}, nullptr},
              {"no body", nullptr, "", Result::UNKNOWN_CHARACTER, {}, nullptr},
          });
}

// The next step is the row with the same rank and enhance + 1; if there is none, the row of rank +
// 1 at the same enhance; if that is missing too, the table is exhausted. Traced through kSteps,
// (rank 1, enhance 1) goes to (1, 2), then to (2, 2), then to UPGRADE_ERROR. The price is read
// from the row being entered, not the one being left.
TEST_F(GrowthRequestsTest, AnEnhanceTakesTheNextRowAndPaysOnlyWhenEveryItemIsThere) {
  const std::string strBody = R"({"LONG_DATA_1":{"LONG":5}})";
  const std::vector<Body> kAnswer = {Body::CHARACTER_UPDATE, Body::ITEM_UPDATE};
  RunRows(Msg::DEATH_ENHANCE_AND_RANKUP,
          {
              {"the next enhance of the rank, both items paid",
               [](BaseDataBase& store) {
                 // The row entered is rank 1, enhance 2, which asks for 2 MAT and 5 GOLD. Of the 5
                 // MAT 3 remain, and the gold is used up exactly, which shows that holding just
                 // the price is enough.
                 Hero(store, "CHAR_HERO", 1, 1, 1);
                 Grant(store, "MAT", 5);
                 Grant(store, "GOLD", 5);
               },
               strBody, Result::SUCCESS, kAnswer,
               [](const json::NodePtr&, BaseDataBase& store) {
                 EXPECT_EQ(Enhance(Stored(store))->ENHANCE(), 2);
                 EXPECT_EQ(Rank(Stored(store))->RANK(), 1);
                 EXPECT_EQ(Count(store, "MAT"), 3);
                 EXPECT_EQ(Count(store, "GOLD"), 0);
               }},
              {"the rank's last enhance moves to the next rank and keeps the enhance",
               [](BaseDataBase& store) {
                 // No row exists for rank 1, enhance 3, so the step enters rank 2, enhance 2 for 3
                 // MAT. The enhance is not reset by the change of rank.
                 Hero(store, "CHAR_HERO", 1, 2, 1);
                 Grant(store, "MAT", 3);
               },
               strBody, Result::SUCCESS, kAnswer,
               [](const json::NodePtr&, BaseDataBase& store) {
                 EXPECT_EQ(Enhance(Stored(store))->ENHANCE(), 2);
                 EXPECT_EQ(Rank(Stored(store))->RANK(), 2);
                 EXPECT_EQ(Count(store, "MAT"), 0);
               }},
              {"a short second item leaves the first unpaid",
               [](BaseDataBase& store) {
                 // The 2 MAT are covered but only 4 of the 5 GOLD are held. Every required item
                 // has to be checked before the first one is taken, or this refusal would still
                 // cost the MAT.
                 Hero(store, "CHAR_HERO", 1, 1, 1);
                 Grant(store, "MAT", 5);
                 Grant(store, "GOLD", 4);
               },
               strBody,
               Result::NOT_ENOUGH_ITEM,
               {},
               nullptr},
              {"the table is exhausted",
               [](BaseDataBase& store) {
                 // Neither (2, 3) nor (3, 2) is in the table. The 99 MAT rule out a shortage as
                 // the reason for the refusal.
                 Hero(store, "CHAR_HERO", 1, 2, 2);
                 Grant(store, "MAT", 99);
               },
               strBody,
               Result::UPGRADE_ERROR,
               {},
               nullptr},
              {"no enhance component",
               [](BaseDataBase& store) { Hero(store, "CHAR_PET", 1, 0, 1); },
               strBody,
               Result::UPGRADE_ERROR,
               {},
               nullptr},
              {"no such character", nullptr, strBody, Result::UNKNOWN_CHARACTER, {}, nullptr},
          });
}

// A skill may rise to the character's enhance and no further, and the character needs the skill's
// condition rank. The price follows the same curve as a level, counted from 0 for a skill not
// owned yet, so the first levels cost 1, 2 and 4. The skill key is looked up before the character:
// an unknown skill is reported even when there is no character 5.
TEST_F(GrowthRequestsTest, ASkillLevelNeverPassesTheEnhance) {
  const std::vector<Body> kAnswer = {Body::CHARACTER_UPDATE, Body::ITEM_UPDATE, Body::SKILL_UPDATE};
  // Gives 0 for a skill without a record, the same level from which a first purchase is priced.
  const auto skillLevel = [](BaseDataBase& store) {
    const SkillInstanceData* pSkill = store.GetManager<SkillInstanceManager>()->GetSkill(int64_t{5}, "SK_A");
    return pSkill ? pSkill->SKILL_LEVEL() : 0;
  };
  // Stores SK_A for character 5 at the given level under the record id 900. The owner appears both
  // in the record and in the AddSkill call, and the two must agree.
  const auto addSkill = [](BaseDataBase& store, int32_t nLevel) {
    auto pSkill = SkillInstanceManager::CreateInstanceData(900, 5, "SK_A");
    pSkill->SKILL_LEVEL(nLevel);
    ASSERT_TRUE(store.GetManager<SkillInstanceManager>()->AddSkill(5, std::move(pSkill)));
  };
  RunRows(Msg::SKILL_LEVEL_UP,
          {
              {"a first level makes the record",
               [](BaseDataBase& store) {
                 // Rank 2 just meets the condition of SK_A and enhance 3 leaves room. One level
                 // from 0 costs 1, so the gold ends at 0 and a record must have been created.
                 Hero(store, "CHAR_HERO", 1, 3, 2);
                 Grant(store, "GOLD", 1);
               },
               SkillUp("SK_A", 1), Result::SUCCESS, kAnswer,
               [skillLevel](const json::NodePtr&, BaseDataBase& store) {
                 EXPECT_EQ(skillLevel(store), 1);
                 EXPECT_EQ(Count(store, "GOLD"), 0);
               }},
              {"a first purchase of five is cut to the enhance and stands at that level",
               [](BaseDataBase& store) {
                 // Five levels would pass enhance 3, so three are bought for 1 + 2 + 4 = 7 and 3
                 // of the 10 gold remain. The new record must stand at 3, not at 1 as after a
                 // single first level.
                 Hero(store, "CHAR_HERO", 1, 3, 2);
                 Grant(store, "GOLD", 10);
               },
               SkillUp("SK_A", 5), Result::SUCCESS, kAnswer,
               [skillLevel](const json::NodePtr&, BaseDataBase& store) {
                 EXPECT_EQ(skillLevel(store), 3);
                 EXPECT_EQ(Count(store, "GOLD"), 3) << "1 + 2 + 4";
               }},
              {"an owned skill gains levels",
               [addSkill](BaseDataBase& store) {
                 // Level 2 to 3 costs 2^2 = 4. Pricing the owned skill as if it were new would
                 // cost 1 and leave 3 gold behind.
                 Hero(store, "CHAR_HERO", 1, 3, 2);
                 addSkill(store, 2);
                 Grant(store, "GOLD", 4);
               },
               SkillUp("SK_A", 1), Result::SUCCESS, kAnswer,
               [skillLevel](const json::NodePtr&, BaseDataBase& store) {
                 EXPECT_EQ(skillLevel(store), 3);
                 EXPECT_EQ(Count(store, "GOLD"), 0);
               }},
              {"the skill at the enhance",
               [addSkill](BaseDataBase& store) {
                 // Skill level 3 equals enhance 3, so no room is left. The large purse makes sure
                 // that the refusal names the enhance and not the gold.
                 Hero(store, "CHAR_HERO", 1, 3, 2);
                 addSkill(store, 3);
                 Grant(store, "GOLD", 1e9);
               },
               SkillUp("SK_A", 1),
               Result::NOT_ENOUGH_CHARACTER_ENHANCE,
               {},
               nullptr},
              {"below the condition rank",
               [](BaseDataBase& store) {
                 // Only the rank differs from the successful rows: 1 against the required 2.
                 // Enhance and gold would both allow the purchase.
                 Hero(store, "CHAR_HERO", 1, 3, 1);
                 Grant(store, "GOLD", 1e9);
               },
               SkillUp("SK_A", 1),
               Result::NOT_ENOUGH_CHARACTER_RANK,
               {},
               nullptr},
              {"zero levels",
               [](BaseDataBase& store) {
                 // Rank, enhance and gold are all sufficient, so the count of zero is what is
                 // refused. Here that is UPGRADE_ERROR, unlike the character level-up, which
                 // answers NOT_ENOUGH_ITEM.
                 Hero(store, "CHAR_HERO", 1, 3, 2);
                 Grant(store, "GOLD", 1e9);
               },
               SkillUp("SK_A", 0),
               Result::UPGRADE_ERROR,
               {},
               nullptr},
              {"too little gold",
               [](BaseDataBase& store) { Hero(store, "CHAR_HERO", 1, 3, 2); },
               SkillUp("SK_A", 1),
               Result::NOT_ENOUGH_ITEM,
               {},
               nullptr},
              {"a skill without a cost row",
               [](BaseDataBase& store) { Hero(store, "CHAR_HERO", 1, 3, 2); },
               SkillUp("SK_NOCOST", 1),
               Result::UPGRADE_ERROR,
               {},
               nullptr},
              {"an unknown skill comes first", nullptr, SkillUp("SK_NONE", 1), Result::UNKNOWN_SKILL, {}, nullptr},
              {"no such character", nullptr, SkillUp("SK_A", 1), Result::UNKNOWN_CHARACTER, {}, nullptr},
          });
}

// A stone steps through CUC_SOUL as a hero does through its own table, with ITEM_LEVEL as the
// enhance and SUPER_LEVEL as the rank: (1, 0), (2, 0), then (2, 1). A stone not held counts as (0,
// 0). The item is looked up first, so SOUL_NONE is UNKNOWN_ITEM even without a character; MAT is a
// known item but not one of the hero's stones, hence UNKNOWN_SOUL.
TEST_F(GrowthRequestsTest, ASoulStoneComesWithItsFirstStepAndStepsOnFromItsLevels) {
  const std::vector<Body> kAnswer = {Body::ITEM_UPDATE};
  const auto body = [](const char* szStone) {
    return R"({"LONG_DATA_1":{"LONG":5},"STRING_DATA_1":{"STRING":")" + std::string(szStone) + R"("}})";
  };
  // Brings SOUL_A to the given levels, granting it only if it is not held, so that calling it
  // again never raises the count. After the grant the pointer must be fetched anew, since the
  // first lookup found nothing.
  const auto stone = [](BaseDataBase& store, int32_t nLevel, int32_t nSuper) {
    ItemInstanceData* pStone = store.GetManager<ItemInstanceManager>()->GetItem("SOUL_A");
    if (!pStone) {
      Grant(store, "SOUL_A", 1);
      pStone = store.GetManager<ItemInstanceManager>()->GetItem("SOUL_A");
    }
    pStone->ITEM_LEVEL(nLevel);
    pStone->SUPER_LEVEL(nSuper);
    // Comes last because the setters run before it; the prepared stone then starts the request
    // with its flag down, like the character from Hero.
    pStone->MODIFIER(false);
  };
  // The pair is (item level, super level). A stone that is not held gives (-1, -1), which differs
  // from (0, 0) and so cannot pass for a stone without steps.
  const auto levels = [](BaseDataBase& store) {
    const ItemInstanceData* pStone = store.GetManager<ItemInstanceManager>()->GetItem("SOUL_A");
    return pStone ? std::pair{pStone->ITEM_LEVEL(), pStone->SUPER_LEVEL()} : std::pair{-1, -1};
  };
  RunRows(Msg::SOUL_STONE_LEVELUP,
          {
              {"a first step from (0, 0) grants one stone at the first row",
               [](BaseDataBase& store) {
                 Hero(store, "CHAR_HERO", 1, 0, 1);
                 // The first row costs 2 MAT, leaving 3. The same request creates the stone and
                 // puts it at (1, 0); the player needs no stone beforehand.
                 Grant(store, "MAT", 5);
               },
               body("SOUL_A"), Result::SUCCESS, kAnswer,
               [levels](const json::NodePtr&, BaseDataBase& store) {
                 EXPECT_EQ(levels(store), std::pair(1, 0));
                 EXPECT_EQ(Count(store, "SOUL_A"), 1);
                 EXPECT_EQ(Count(store, "MAT"), 3);
               }},
              {"an owned stone takes the next enhance",
               [stone](BaseDataBase& store) {
                 Hero(store, "CHAR_HERO", 1, 0, 1);
                 // From (1, 0) the next row is rank 0, enhance 2, for exactly the 3 MAT held.
                 stone(store, 1, 0);
                 Grant(store, "MAT", 3);
               },
               body("SOUL_A"), Result::SUCCESS, kAnswer,
               [levels](const json::NodePtr&, BaseDataBase& store) {
                 EXPECT_EQ(levels(store), std::pair(2, 0));
                 EXPECT_EQ(Count(store, "MAT"), 0);
               }},
              {"the rank's last enhance moves the super level on",
               [stone](BaseDataBase& store) {
                 Hero(store, "CHAR_HERO", 1, 0, 1);
                 // Rank 0 has no enhance 3, so the step enters rank 1, enhance 2 for 4 MAT: the
                 // super level becomes 1 and the item level stays 2.
                 stone(store, 2, 0);
                 Grant(store, "MAT", 4);
               },
               body("SOUL_A"), Result::SUCCESS, kAnswer,
               [levels](const json::NodePtr&, BaseDataBase& store) { EXPECT_EQ(levels(store), std::pair(2, 1)); }},
              {"too few items leave no stone behind",
               [](BaseDataBase& store) {
                 Hero(store, "CHAR_HERO", 1, 0, 1);
                 // One MAT is short of the 2 needed. The price has to be checked before the stone
                 // is granted, or a refused request would leave the player with a free one.
                 Grant(store, "MAT", 1);
               },
               body("SOUL_A"),
               Result::NOT_ENOUGH_ITEM,
               {},
               nullptr},
              {"the table is exhausted",
               [stone](BaseDataBase& store) {
                 Hero(store, "CHAR_HERO", 1, 0, 1);
                 // (2, 1) is the last row of CUC_SOUL, so there is nothing to step to, however
                 // many MAT are held.
                 stone(store, 2, 1);
                 Grant(store, "MAT", 99);
               },
               body("SOUL_A"),
               Result::UPGRADE_ERROR,
               {},
               nullptr},
              {"no step table",
               [](BaseDataBase& store) { Hero(store, "CHAR_HERO", 1, 0, 1); },
               body("SOUL_NOCOST"),
               Result::UPGRADE_ERROR,
               {},
               nullptr},
              {"the unlock condition is not complete",
               [](BaseDataBase& store) {
                 Hero(store, "CHAR_HERO", 1, 0, 1);
                 // SOUL_LOCKED hangs on MC_OPEN, which is never complete here. With 99 MAT the
                 // price could be paid, so the refusal must name the mission.
                 Grant(store, "MAT", 99);
               },
               body("SOUL_LOCKED"),
               Result::MISSION_NOT_COMPLETE,
               {},
               nullptr},
              {"an item that is not the hero's stone",
               [](BaseDataBase& store) { Hero(store, "CHAR_HERO", 1, 0, 1); },
               body("MAT"),
               Result::UNKNOWN_SOUL,
               {},
               nullptr},
              {"a pet has no soul table",
               [](BaseDataBase& store) { Hero(store, "CHAR_PET", 1, 0, 1); },
               body("SOUL_A"),
               Result::UNKNOWN_SOUL,
               {},
               nullptr},
              {"no such character", nullptr, body("SOUL_A"), Result::UNKNOWN_CHARACTER, {}, nullptr},
              {"an unknown item comes first", nullptr, body("SOUL_NONE"), Result::UNKNOWN_ITEM, {}, nullptr},
              {"no body", nullptr, "", Result::UNKNOWN_ITEM, {}, nullptr},
          });
}

// A complete condition gives the character free; an incomplete one sells it if the row has a price
// and refuses otherwise. A condition that the mission table lacks, or no row at all, is refused as
// well. CHAR_HERO also has a row with a missing condition, yet owning it gives ALREADY_CHARACTER,
// so ownership is checked before the condition.
TEST_F(GrowthRequestsTest, ACharacterIsFreeByItsConditionBoughtByItsPriceAndArmedWithItsDefaultWeapon) {
  const std::vector<Body> kAnswer = {Body::ITEM_UPDATE, Body::CHARACTER_UPDATE};
  const auto body = [](const char* szKey) { return R"({"STRING_DATA_1":{"STRING":")" + std::string(szKey) + R"("}})"; };
  // Searches by template key, because the id of a newly obtained character is not known to the
  // test. Gives nullptr when none was added.
  const auto added = [](BaseDataBase& store, const char* szKey) {
    return store.GetManager<CharacterInstanceManager>()->GetCharacter(std::string_view(szKey));
  };
  // Reads the weapon in slot EQUIP_1 of this very character and gives an empty text when there is
  // none, so a missing weapon shows up as a failed comparison.
  const auto equipped = [](BaseDataBase& store, const CharacterInstanceData* pHero) {
    const ItemInstanceData* pWeapon =
        store.GetManager<ItemInstanceManager>()->GetEquipWeapon(pHero->UNIQUE_ID(), eItemStorageType::EQUIP_1);
    return pWeapon ? pWeapon->TEMPLATE_KEY() : std::string();
  };
  RunRows(Msg::CHARACTER_GET,
          {
              {"a complete condition is free despite a price; the default weapon is granted",
               [](BaseDataBase& store) { Grant(store, "GOLD", 100); }, body("CHAR_NEW"), Result::SUCCESS, kAnswer,
               [added, equipped](const json::NodePtr& answer, BaseDataBase& store) {
                 const CharacterInstanceData* pHero = added(store, "CHAR_NEW");
                 // An ASSERT, not an EXPECT, since the lines below dereference the pointer.
                 ASSERT_NE(pHero, nullptr);
                 EXPECT_EQ(Rank(*pHero)->RANK(), 2);
                 // The purse holds exactly the price of 100, so charging despite the complete
                 // condition would leave 0.
                 EXPECT_EQ(Count(store, "GOLD"), 100);
                 EXPECT_EQ(equipped(store, pHero), "WPN_NEW");
                 EXPECT_EQ(Count(store, "WPN_NEW"), 1);
                 EXPECT_EQ(Count(store, "WPN_OTHER"), 0);
                 // The answer also names the new character. The key is searched for as a part of
                 // the text, so this check does not fix the exact shape of that section.
                 const json::NodePtr key = answer->Get(GetPacketBodyTypeName(Body::SERVER_STRING_DATA_1));
                 ASSERT_TRUE(key);
                 EXPECT_NE(key->ToString().find("CHAR_NEW"), std::string::npos);
               }},
              {"an incomplete condition sells for its price; an owned weapon is equipped, not granted again",
               [](BaseDataBase& store) {
                 // MC_OPEN is not complete, so the price of 10 is taken from 15. The weapon is
                 // already held, and its count must still be 1 afterwards: it is put on, and a
                 // second grant would make it 2.
                 Grant(store, "GOLD", 15);
                 Grant(store, "WPN_BUY", 1);
               },
               body("CHAR_BUY"), Result::SUCCESS, kAnswer,
               [added, equipped](const json::NodePtr&, BaseDataBase& store) {
                 const CharacterInstanceData* pHero = added(store, "CHAR_BUY");
                 ASSERT_NE(pHero, nullptr);
                 EXPECT_EQ(Count(store, "GOLD"), 5);
                 EXPECT_EQ(equipped(store, pHero), "WPN_BUY");
                 EXPECT_EQ(Count(store, "WPN_BUY"), 1);
               }},
              {"short of the price",
               [](BaseDataBase& store) { Grant(store, "GOLD", 9); },
               body("CHAR_BUY"),
               Result::NOT_ENOUGH_ITEM,
               {},
               nullptr},
              {"no price and the condition unmet", nullptr, body("CHAR_LOCKED"), Result::CONDITION_FAILED, {}, nullptr},
              {"a condition missing from the mission table is not met",
               nullptr,
               body("CHAR_TYPO"),
               Result::CONDITION_FAILED,
               {},
               nullptr},
              {"no condition row", nullptr, body("CHAR_NOROW"), Result::CONDITION_FAILED, {}, nullptr},
              {"owned already",
               [](BaseDataBase& store) { Hero(store, "CHAR_HERO", 1, 0, 1); },
               body("CHAR_HERO"),
               Result::ALREADY_CHARACTER,
               {},
               nullptr},
              {"an unknown template", nullptr, body("CHAR_NONE"), Result::UNKNOWN_CHARACTER, {}, nullptr},
              {"no body", nullptr, "", Result::UNKNOWN_CHARACTER, {}, nullptr},
          });
}

}  // namespace
