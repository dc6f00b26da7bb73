/*
 * Feeds small inline JSON texts to the character template, info and soul tables and checks what
 * their getters answer. Parse turns each text into a node, which goes either to a template's
 * constructor or to a table's load call. The cases share no state, so each can run alone and in
 * any order. Most of the expectations concern input that is missing, of the wrong type, null or
 * repeated.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/CharacterTemplateData.h"
#include "platform/json/Json.h"

namespace {

// EXPECT_TRUE records a bad text with the parser's message but does not stop, so the node is still
// returned and the case runs on with it.
json::NodePtr Parse(std::string_view strText) {
  json::stParseResult parsed = json::Parse(strText);
  EXPECT_TRUE(parsed.Ok()) << parsed.m_strError;
  return parsed.m_Node;
}

TEST(CharacterTemplateTest, ReadsEveryFieldAndDefaultsWhatIsMissing) {
  // The odd values are deliberate: the empty string inside NORMAL_ATTACK must stay as an element,
  // while PASSIVE, a string where a list belongs, must read as an empty list.
  const CharacterTemplateData full("CHAR_RACHEL", Parse(R"({
      "SHEET":"S","HAVE_SHEET":"H","LEVEL_BONUS":"LB","CONSTANT_UPGRADE_COST":"C","SYMBOL":"sy","COLOR_SYMBOL":"cs",
      "NICK_NAME":"n","DESC_1":"d1","DESC_2":"d2","NAME":"NM","GROUP":"G","PRIORITY":9,"DEFAULT_RANK":2,
      "CHARACTER_TYPE":2,"CHARACTER_SIZE":5,"AI":"DEATH_KNIGHT_AI","NORMAL_ATTACK":["A","","B"],"SKILL":["S1"],
      "PASSIVE":"not a list","COMPONENT":["CHARACTER_LEVEL#UC","CHARACTER_RANK"]})"));
  EXPECT_EQ(full.KEY(), "CHAR_RACHEL");
  EXPECT_EQ(full.SHEET_NAME(), "S");
  EXPECT_EQ(full.EQUIP_SHEET_NAME(), "H");
  EXPECT_EQ(full.LEVEL_BONUS_SHEET_NAME(), "LB");
  EXPECT_EQ(full.CONSTANT_UPGRADE_COST(), "C");
  EXPECT_EQ(full.SYMBOL(), "sy");
  EXPECT_EQ(full.COLOR_SYMBOL(), "cs");
  EXPECT_EQ(full.NICK_NAME(), "n");
  EXPECT_EQ(full.DESC_1(), "d1");
  EXPECT_EQ(full.DESC_2(), "d2");
  EXPECT_EQ(full.NAME(), "NM");
  EXPECT_EQ(full.GROUP(), "G");
  EXPECT_EQ(full.PRIORITY(), 9);
  EXPECT_EQ(full.DEFAULT_RANK(), 2);
  EXPECT_EQ(full.CHARACTER_TYPE(), eCharacterType::RACHEL);
  EXPECT_EQ(full.CHARACTER_SIZE(), eCharacterSizeType::BIG_1);
  EXPECT_EQ(full.AI_TYPE(), eAIType::DEATH_KNIGHT_AI);
  EXPECT_EQ(full.LIST_NORMAL_ATTACK(), (std::vector<std::string>{"A", "", "B"}));
  EXPECT_EQ(full.LIST_SKILL(), std::vector<std::string>{"S1"});
  EXPECT_TRUE(full.LIST_PASSIVE().empty());
  EXPECT_EQ(full.LIST_COMPONENT(), (std::vector<std::string>{"CHARACTER_LEVEL#UC", "CHARACTER_RANK"}));
  // The factor table exists from construction on but holds no sheets, even though the JSON names
  // some.
  ASSERT_NE(full.FACTOR_TABLE(), nullptr);
  EXPECT_EQ(full.FACTOR_TABLE()->GetSheetCount(), 0);

  const CharacterTemplateData bare("MON", Parse("{}"));
  EXPECT_EQ(bare.DEFAULT_RANK(), 0);
  EXPECT_EQ(bare.CHARACTER_TYPE(), eCharacterType::NONE);
  EXPECT_EQ(bare.AI_TYPE(), eAIType::NONE);
  EXPECT_EQ(bare.SHEET_NAME(), "");
  EXPECT_TRUE(bare.LIST_NORMAL_ATTACK().empty());
  EXPECT_TRUE(bare.LIST_COMPONENT().empty());
}

TEST(CharacterTemplateTest, AIKindIsReadOnlyFromItsExactName) {
  struct stCase {
    const char* m_pText;
    eAIType m_eExpected;
  };
  // Besides two exact names, the list tries other case, a number as text, a real number and a
  // leading space. Each of those must give NONE, with no trimming or conversion.
  for (const stCase& c : std::vector<stCase>{{R"({"AI":"PET_AI"})", eAIType::PET_AI},
                                             {R"({"AI":"COMBAT_TOOL_AI"})", eAIType::COMBAT_TOOL_AI},
                                             {R"({"AI":"pet_ai"})", eAIType::NONE},
                                             {R"({"AI":"22"})", eAIType::NONE},
                                             {R"({"AI":22})", eAIType::NONE},
                                             {R"({"AI":" PET_AI"})", eAIType::NONE}}) {
    EXPECT_EQ(CharacterTemplateData("K", Parse(c.m_pText)).AI_TYPE(), c.m_eExpected) << c.m_pText;
  }
}

TEST(CharacterTemplateTest, InfoRowsOfARankReplaceEarlierOnesAndTheLastNamesWin) {
  CharacterInfoTable info;
  // Rank 1 comes twice with a null row between, which is skipped. The later row's empty
  // PREFAB_CHARACTER_GET does not displace P1, while its K2 does displace K1.
  info.Parse("CHAR_RACHEL", Parse(R"([
      {"RANK":1,"ICON":"i1","SKIN":"s1","PREFAB_CHARACTER_GET":"P1","ICON_SKILL_COOL_TIME":"K1"},
      null,
      {"RANK":1,"ICON":"i1b","SKIN":"s1b","PREFAB_CHARACTER_GET":"","ICON_SKILL_COOL_TIME":"K2"},
      {"RANK":3,"ICON":"i3"}])"));
  EXPECT_EQ(info.CHARACTER_TID(), "CHAR_RACHEL");
  EXPECT_EQ(info.GetIconName(1), "i1b");
  EXPECT_EQ(info.GetSkinName(1), "s1b");
  EXPECT_EQ(info.GetIconName(2), "");
  EXPECT_EQ(info.GetIconName(3), "i3");
  // Rank 3 has a row without SKIN and rank 2 has no row; both answer with an empty string.
  EXPECT_EQ(info.GetSkinName(3), "");
  EXPECT_EQ(info.GetPrefabCharacterGet(), "P1");
  EXPECT_EQ(info.GetSkillIcon(), "K2");
}

TEST(CharacterTemplateTest, SoulRowsKeepTheirArrayPositions) {
  CharacterSoulTable soul;
  soul.LoadData("CHAR_RAUL", Parse(R"([
      {"ITEM_TKEY":"SOUL_0","MISSION_CONDITION":"M0","CONSTANT_UPGRADE_COST":"C0"},
      null,
      {"ITEM_TKEY":"SOUL_2"}])"));
  EXPECT_EQ(soul.CHAR_TKEY(), "CHAR_RAUL");
  // The null row is not stored, so three array elements give two entries, yet SOUL_2 keeps index
  // 2.
  ASSERT_EQ(soul.LIST_INFO().size(), 2u);
  stCharacterSoulInfo info;
  EXPECT_TRUE(soul.GetSoulInfo(0, info));
  EXPECT_EQ(info.MISSION_CONDITION_TKEY, "M0");
  EXPECT_EQ(info.CONSTANT_UPGRADE_COST, "C0");
  // info still holds SOUL_0 from the lookup above, so the empty key that follows shows that a
  // failed lookup resets the output.
  EXPECT_FALSE(soul.GetSoulInfo(1, info));
  EXPECT_EQ(info.ITEM_TKEY, "");
  EXPECT_TRUE(soul.GetSoulInfo(2, info));
  EXPECT_EQ(info.INDEX, 2);
  EXPECT_TRUE(soul.GetSoulInfo(std::string_view("SOUL_2"), info));
  EXPECT_EQ(info.INDEX, 2);
  EXPECT_FALSE(soul.GetSoulInfo(std::string_view(""), info));
  EXPECT_FALSE(soul.GetSoulInfo(std::string_view("SOUL_9"), info));
  EXPECT_TRUE(info.ITEM_TKEY.empty());
}

}  // namespace
