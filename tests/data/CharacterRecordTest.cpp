/*
 * Exercises character records and the manager that holds them: creation from a template, the JSON
 * store form, the partner form, the local file row, and lookups by id, template, type and
 * placement. The fixture owns the templates and registers a lookup over them, which the readers
 * use to turn a stored key into a template pointer. The manager takes ownership of added records
 * and hands back raw pointers, which the tests use while the record stays in it. Two marks recur:
 * FRESH_DATA says the store is still owed the record, MODIFIER that the client is.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/CharacterInstanceManager.h"
#include "data/CharacterTemplateData.h"
#include "data/CharacterTemplateSource.h"
#include "support/CoreFixture.h"

namespace {

// Character templates made inline; the records reach them through the template lookup.
class CharacterRecordTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    AddTemplate("CHAR_MAGE", R"({"CHARACTER_TYPE": 1, "DEFAULT_RANK": 1})");
    // The text after # in a COMPONENT entry is the upgrade cost key of that component.
    // DEFAULT_RANK is 0 here, so a rank of 1 on a new hero shows the lower limit at work.
    AddTemplate("CHAR_HERO", R"({"CHARACTER_TYPE": 2, "DEFAULT_RANK": 0, "PRIORITY": 3,
                                 "COMPONENT": ["CHARACTER_LEVEL#UC_LEVEL", "CHARACTER_ENHANCE", "CHARACTER_RANK"]})");
    AddTemplate("CHAR_PET", R"({"CHARACTER_TYPE": 50, "COMPONENT": ["CHARACTER_RANK"]})");
    // The lookup captures the fixture and answers null for an unknown key. It must not stay
    // registered once the fixture is gone, which is why TearDown replaces it with null.
    RegisterCharacterTemplates([this](std::string_view strKey) -> const CharacterTemplateData* {
      const auto it = m_dicTemplate.find(std::string(strKey));
      return it == m_dicTemplate.end() ? nullptr : it->second.get();
    });
  }
  void TearDown() override {
    RegisterCharacterTemplates(nullptr);
    CoreFixture::TearDown();
  }
  const CharacterTemplateData* AddTemplate(const std::string& strKey, const std::string& strNode) {
    auto pTemplate = std::make_unique<CharacterTemplateData>(strKey, json::Parse(strNode).m_Node);
    // Storing under a key already in use destroys the earlier template, so no record pointing at
    // it may still be in use. In the rank test each pass's record ends with the loop body, before
    // the next pass replaces CHAR_R.
    return (m_dicTemplate[strKey] = std::move(pTemplate)).get();
  }
  const CharacterTemplateData* Template(const std::string& strKey) const { return m_dicTemplate.at(strKey).get(); }
  static int32_t Level(const CharacterInstanceData& data) {
    // The result is used without a null check, so the record must have a level component; a pet
    // made from its template alone has none.
    return static_cast<CharacterLevelComponent*>(data.GetComponent(eInstanceComponentType::CHARACTER_LEVEL))->LEVEL();
  }
  static int32_t Rank(const CharacterInstanceData& data) {
    return static_cast<CharacterRankComponent*>(data.GetComponent(eInstanceComponentType::CHARACTER_RANK))->RANK();
  }
  // A hero added with the given placement and its record kept clean, so marks show.
  CharacterInstanceData* AddHero(eItemStorageType eStorage, const char* pKey = "CHAR_HERO") {
    auto pData = CharacterInstanceManager::CreateInstanceData(Template(pKey));
    pData->STORAGE_TYPE(eStorage);
    // Both marks are cleared after the placement is set and before the hand-over. Adding does not
    // raise MODIFIER again, so a mark seen later comes from the test's own calls.
    pData->MODIFIER(false);
    pData->FRESH_DATA(false);
    return m_manager.AddCharacter(std::move(pData));
  }

  // The records hold plain pointers to these templates. Members are destroyed in reverse order, so
  // standing before m_manager keeps the templates alive until the records are gone.
  std::map<std::string, std::unique_ptr<CharacterTemplateData>> m_dicTemplate;
  CharacterInstanceManager m_manager;
};

TEST_F(CharacterRecordTest, ANewCopyStartsAtTheTemplatesRankButNeverBelowOne) {
  struct stCase {
    int32_t m_nDefaultRank;
    int32_t m_nExpected;
  };
  // Ranks 0 and -2 are raised to 1, while 1 and 3 are kept as they are.
  for (const stCase& row : {stCase{0, 1}, {-2, 1}, {1, 1}, {3, 3}}) {
    const CharacterTemplateData* pTemplate =
        AddTemplate("CHAR_R", R"({"CHARACTER_TYPE": 3, "COMPONENT": ["CHARACTER_RANK"], "DEFAULT_RANK": )" +
                                  std::to_string(row.m_nDefaultRank) + "}");
    const auto pData = CharacterInstanceManager::CreateInstanceData(77, pTemplate);
    EXPECT_EQ(pData->UNIQUE_ID(), 77);
    EXPECT_EQ(pData->TEMPLATE_KEY(), "CHAR_R");
    EXPECT_EQ(Rank(*pData), row.m_nExpected) << row.m_nDefaultRank;
  }
  const auto pHero = CharacterInstanceManager::CreateInstanceData(Template("CHAR_HERO"));
  EXPECT_EQ(Level(*pHero), 1);
  EXPECT_EQ(pHero->GetComponent(eInstanceComponentType::CHARACTER_LEVEL)->UPGRADE_COST_KEY(), "UC_LEVEL");
  EXPECT_EQ(pHero->STORAGE_TYPE(), eItemStorageType::INVENTORY);
  EXPECT_FALSE(pHero->IS_DUMMY());
  EXPECT_FALSE(pHero->IS_AURA());
}

TEST_F(CharacterRecordTest, TheStoreFormReadsBackWithEveryField) {
  auto pData = CharacterInstanceManager::CreateInstanceData(-5, Template("CHAR_HERO"));
  static_cast<CharacterLevelComponent*>(pData->GetComponent(eInstanceComponentType::CHARACTER_LEVEL))->LEVEL(12);
  pData->SetInventory(eItemStorageType::EQUIP_1 | eItemStorageType::EQUIP_3);
  pData->IS_AURA(true);
  // Placement is a set of bits: EQUIP_1 is 1 and EQUIP_3 is 4, written as 5. The id is written as
  // text and may be negative. Comparing the whole string also fixes the order of the fields, with
  // the components in the order the template lists them.
  EXPECT_EQ(pData->ToString(),
            R"({"ID":"-5","TEMPLATE":"CHAR_HERO","COMPONENT":{"CHARACTER_LEVEL":{"LEVEL":12},)"
            R"("CHARACTER_ENHANCE":{"ENHANCE":0},"CHARACTER_RANK":{"RANK":1}},"INVEN_TYPE":5,"IS_AURA":true})");

  CharacterInstanceData read;
  ASSERT_TRUE(read.Parse(pData->ToString()));
  EXPECT_EQ(read.ToString(), pData->ToString());
  EXPECT_EQ(read.TEMPLATE_DATA(), Template("CHAR_HERO"));
  // Parse alone leaves both marks set; it is the manager's ReadData that clears FRESH_DATA for a
  // record coming from the store.
  EXPECT_TRUE(read.FRESH_DATA());
  EXPECT_TRUE(read.MODIFIER());

  // The clone is an equal record, dummy flag included.
  pData->IS_DUMMY(true);
  const auto pClone = pData->CloneData();
  EXPECT_EQ(pClone->ToString(), pData->ToString());
  EXPECT_TRUE(pClone->IS_DUMMY());
  // The clone has components of its own, so a level set on one record does not show in the other.
  EXPECT_NE(pClone->GetComponent(eInstanceComponentType::CHARACTER_LEVEL),
            pData->GetComponent(eInstanceComponentType::CHARACTER_LEVEL));
}

TEST_F(CharacterRecordTest, ReadingWithoutComponentsGivesTheTemplatesDefaults) {
  CharacterInstanceData data;
  // The id may be a number here, while other records give it as text.
  data.Parse(R"({"ID": 9, "TEMPLATE": "CHAR_HERO"})");
  EXPECT_EQ(data.UNIQUE_ID(), 9);
  EXPECT_EQ(Level(data), 1);
  EXPECT_EQ(Rank(data), 1);
  EXPECT_EQ(data.STORAGE_TYPE(), eItemStorageType::INVENTORY);
  EXPECT_FALSE(data.IS_AURA());

  // Only the level is given: enhance and rank keep their defaults.
  CharacterInstanceData partial;
  partial.Parse(R"({"ID": "10", "TEMPLATE": "CHAR_HERO", "COMPONENT": {"CHARACTER_LEVEL": {"LEVEL": 7}, "X": 1}})");
  EXPECT_EQ(Level(partial), 7);
  EXPECT_EQ(Rank(partial), 1);
  // The unknown name X adds no component, so only the template's three are there.
  EXPECT_EQ(partial.DIC_INSTANCE_COMPONENT().size(), 3u);
}

TEST_F(CharacterRecordTest, AnUnknownTemplateKeepsItsKeyAndIsSkippedByTemplateLookups) {
  // With no template there is no component list to build from, yet the record is still kept under
  // its id so that its key is not lost.
  CharacterInstanceData* pLost = m_manager.ReadData(R"({"ID": "1", "TEMPLATE": "CHAR_GONE", "INVEN_TYPE": 1})");
  ASSERT_NE(pLost, nullptr);
  EXPECT_EQ(pLost->TEMPLATE_KEY(), "CHAR_GONE");
  EXPECT_EQ(pLost->TEMPLATE_DATA(), nullptr);
  EXPECT_TRUE(pLost->DIC_INSTANCE_COMPONENT().empty());
  // Without a template there is no default rank to take, and the call must not create a rank
  // component either.
  pLost->SetDefaultRank();
  EXPECT_TRUE(pLost->DIC_INSTANCE_COMPONENT().empty());

  // The lookup by key finds nothing although a record with that very key is held, because it needs
  // a resolved template. The placement lookup and the key list go by the record's own fields, so
  // they still report it.
  EXPECT_EQ(m_manager.GetCharacter("CHAR_GONE"), nullptr);
  EXPECT_TRUE(m_manager.GetDeathKnightList().empty());
  EXPECT_EQ(m_manager.GetEquipCharacter(eItemStorageType::EQUIP_1), pLost);
  EXPECT_EQ(m_manager.GetHaveCharacterTemplateList(), std::vector<std::string>{"CHAR_GONE"});
}

TEST_F(CharacterRecordTest, AStoredRecordIsOwedToTheClientOnly) {
  CharacterInstanceData* pData = m_manager.ReadData(R"({"ID": "42", "TEMPLATE": "CHAR_HERO"})");
  ASSERT_NE(pData, nullptr);
  // The text came from the store, so nothing is owed there. The client has not seen the record
  // yet, and the manager's own mark rises along with the record's.
  EXPECT_FALSE(pData->FRESH_DATA());
  EXPECT_TRUE(pData->MODIFIER());
  EXPECT_TRUE(m_manager.MODIFIER());
  EXPECT_TRUE(Logged("Added:CHAR_HERO"));
}

TEST_F(CharacterRecordTest, ASecondRecordOfOneIdIsRefusedAndTheFirstKept) {
  CharacterInstanceData* pFirst = AddHero(eItemStorageType::EQUIP_1);
  ASSERT_NE(pFirst, nullptr);
  // The newcomer has a different template, so the id alone causes the refusal. The caller gets
  // null and must not expect the new record to be in the manager.
  EXPECT_EQ(
      m_manager.AddCharacter(CharacterInstanceManager::CreateInstanceData(pFirst->UNIQUE_ID(), Template("CHAR_PET"))),
      nullptr);
  EXPECT_EQ(m_manager.DIC_CHARACTER_INSTANCE_DATA().Size(), 1u);
  EXPECT_EQ(m_manager.GetCharacter(pFirst->UNIQUE_ID())->TEMPLATE_KEY(), "CHAR_HERO");
  EXPECT_FALSE(m_listLog.empty());
}

TEST_F(CharacterRecordTest, LookupsAnswerTheFirstMatchInAddingOrder) {
  m_manager.AddCharacter(CharacterInstanceManager::CreateInstanceData(Template("CHAR_MAGE")));
  CharacterInstanceData* pFirst = AddHero(eItemStorageType::INVENTORY);
  AddHero(eItemStorageType::INVENTORY);
  m_manager.AddCharacter(CharacterInstanceManager::CreateInstanceData(Template("CHAR_PET")));

  // Two heroes match and the earlier one is answered.
  EXPECT_EQ(m_manager.GetCharacter("CHAR_HERO"), pFirst);
  EXPECT_EQ(m_manager.GetCharacter(""), nullptr);
  EXPECT_EQ(m_manager.GetCharacter(eCharacterType::RACHEL), pFirst);
  EXPECT_EQ(m_manager.GetCharacter(eCharacterType::RAUL), nullptr);
  // One entry for each record, not for each template, so CHAR_HERO appears twice.
  EXPECT_EQ(m_manager.GetHaveCharacterTemplateList(),
            (std::vector<std::string>{"CHAR_MAGE", "CHAR_HERO", "CHAR_HERO", "CHAR_PET"}));
  // Picks the two records of type 2; the mage (1) and the pet (50) are left out.
  const std::vector<CharacterInstanceData*> listHero = m_manager.GetDeathKnightList();
  ASSERT_EQ(listHero.size(), 2u);
  EXPECT_EQ(listHero[0], pFirst);
}

TEST_F(CharacterRecordTest, PillagersComeHighestPriorityFirst) {
  // Added as 5, 9, 7, so neither the adding order nor its reverse would pass for a sorted list.
  for (int32_t nPriority : {5, 9, 7}) {
    const std::string strKey = "PILLAGER_" + std::to_string(nPriority);
    m_manager.AddCharacter(CharacterInstanceManager::CreateInstanceData(
        AddTemplate(strKey, R"({"CHARACTER_TYPE": 1000, "PRIORITY": )" + std::to_string(nPriority) + "}")));
  }
  // This record has another type and priority 3; if it slipped through the type filter, a 3 would
  // end the list.
  AddHero(eItemStorageType::INVENTORY);
  std::vector<int32_t> listPriority;
  for (const CharacterInstanceData* pData : m_manager.GetPillagerList()) {
    listPriority.push_back(pData->TEMPLATE_DATA()->PRIORITY());
  }
  EXPECT_EQ(listPriority, (std::vector<int32_t>{9, 7, 5}));
}

TEST_F(CharacterRecordTest, EquipLookupsNeedEveryGivenBit) {
  CharacterInstanceData* pFirst = AddHero(eItemStorageType::EQUIP_1);
  CharacterInstanceData* pBoth = AddHero(eItemStorageType::EQUIP_1 | eItemStorageType::EQUIP_2);

  // INVENTORY has no bits set, so any record satisfies it and the first one added is answered,
  // although it is equipped.
  EXPECT_EQ(m_manager.GetEquipCharacter(eItemStorageType::INVENTORY), pFirst);
  EXPECT_EQ(m_manager.GetEquipCharacter(eItemStorageType::EQUIP_2), pBoth);
  // pFirst comes earlier but has only one of the two bits, so it is passed over.
  EXPECT_EQ(m_manager.GetEquipCharacter(eItemStorageType::EQUIP_1 | eItemStorageType::EQUIP_2), pBoth);
  EXPECT_EQ(m_manager.GetEquipCharacter(eItemStorageType::EQUIP_3), nullptr);

  // Clears just the given bit, and marks only the record that had it: pBoth keeps EQUIP_1 and is
  // marked, pFirst is untouched.
  m_manager.UnEquipCharacter(eItemStorageType::EQUIP_2);
  EXPECT_EQ(pBoth->STORAGE_TYPE(), eItemStorageType::EQUIP_1);
  EXPECT_TRUE(pBoth->MODIFIER());
  EXPECT_FALSE(pFirst->MODIFIER());
  // With its last bit gone the placement is zero, which is INVENTORY.
  pBoth->RemoveInventoryType(eItemStorageType::EQUIP_1);
  EXPECT_EQ(pBoth->STORAGE_TYPE(), eItemStorageType::INVENTORY);
}

TEST_F(CharacterRecordTest, ReplacingAndRemovingKeepNoDeletedIds) {
  CharacterInstanceData* pStored = AddHero(eItemStorageType::INVENTORY);
  // Copied out first, since pStored must not be used once its record has been replaced.
  const int64_t lStoredID = pStored->UNIQUE_ID();
  CharacterInstanceData* pPartner =
      m_manager.ReplaceCharacter(lStoredID, CharacterInstanceManager::CreateInstanceData(900, Template("CHAR_HERO")));
  ASSERT_NE(pPartner, nullptr);
  EXPECT_EQ(m_manager.GetCharacter(lStoredID), nullptr);
  EXPECT_EQ(m_manager.GetCharacter(900), pPartner);
  EXPECT_EQ(m_manager.DIC_CHARACTER_INSTANCE_DATA().Size(), 1u);

  // An id that is not held is ignored.
  m_manager.RemoveCharacter(12345);
  m_manager.RemoveCharacter(900);
  EXPECT_TRUE(m_manager.DIC_CHARACTER_INSTANCE_DATA().Empty());
  // Neither the replacement nor the removals leave an entry in the list of deleted ids.
  EXPECT_TRUE(m_manager.DIC_DELETE_DATA().empty());
}

TEST_F(CharacterRecordTest, APartnerRecordIsReadOnlyForAKnownTemplateAndOwedToTheStore) {
  CharacterDataClient partner;
  partner.UNIQUE_ID = 31;
  partner.TEMPLATE_DATA = "CHAR_UNKNOWN";
  // A stored record with an unknown template is kept, but a partner record is refused: null comes
  // back and nothing is added.
  EXPECT_EQ(m_manager.ReadData(partner, 0), nullptr);
  EXPECT_TRUE(m_manager.DIC_CHARACTER_INSTANCE_DATA().Empty());

  partner.TEMPLATE_DATA = "CHAR_HERO";
  partner.CHARACTER_LEVEL = 40;
  partner.CHARACTER_ENHANCE = 2;
  partner.CHARACTER_RANK = 4;
  partner.STORAGE_TYPE = 3;
  partner.IS_AURA = true;
  CharacterInstanceData* pData = m_manager.ReadData(partner, 0);
  ASSERT_NE(pData, nullptr);
  EXPECT_EQ(pData->UNIQUE_ID(), 31);
  // Fresh, unlike a record read from the store, because these values came from the partner and
  // still have to be written.
  EXPECT_TRUE(pData->FRESH_DATA());
  EXPECT_TRUE(pData->IS_AURA());
  EXPECT_EQ(static_cast<int32_t>(pData->STORAGE_TYPE()), 3);
  EXPECT_EQ(Level(*pData), 40);
  EXPECT_EQ(Rank(*pData), 4);
  EXPECT_EQ(static_cast<CharacterEnhanceComponent*>(pData->GetComponent(eInstanceComponentType::CHARACTER_ENHANCE))
                ->ENHANCE(),
            2);

  // A pet's template lists only a rank; the partner's level and enhance still get components.
  partner.UNIQUE_ID = 32;
  partner.TEMPLATE_DATA = "CHAR_PET";
  CharacterInstanceData* pPet = m_manager.ReadData(partner, 0);
  ASSERT_NE(pPet, nullptr);
  EXPECT_EQ(Level(*pPet), 40);
  // The rank comes from the template's list; level and enhance are added to hold the partner's
  // values, which would otherwise have no place in the record.
  EXPECT_EQ(pPet->DIC_INSTANCE_COMPONENT().size(), 3u);
}

TEST_F(CharacterRecordTest, TheLocalFileRowBindsItsValuesAndReadsBack) {
  auto pData = CharacterInstanceManager::CreateInstanceData(8, Template("CHAR_HERO"));
  pData->STORAGE_TYPE(eItemStorageType::EQUIP_1 | eItemStorageType::EQUIP_2);
  const stDBStatement statement = pData->GetSaveQuery(1234);
  // The statement is split into a fixed head and the row's own placeholders, so the two have to be
  // joined. The number of question marks must match the five bound values checked below.
  EXPECT_EQ(pData->GetSaveQueryFirst() + statement.QUERY, "INSERT OR REPLACE INTO CHARACTER_DATA VALUES (?,?,?,?,?)");
  ASSERT_EQ(statement.PARAMS.size(), 5u);
  EXPECT_EQ(std::get<int64_t>(statement.PARAMS[0]), 1234);
  EXPECT_EQ(std::get<int64_t>(statement.PARAMS[1]), 8);
  EXPECT_EQ(std::get<std::string>(statement.PARAMS[2]), "CHAR_HERO");
  // The row stores placement as names joined by a comma and a space, where the JSON form stores a
  // number.
  EXPECT_EQ(std::get<std::string>(statement.PARAMS[3]), "EQUIP_1, EQUIP_2");
  const std::string strComponent = std::get<std::string>(statement.PARAMS[4]);

  // Two presets come back as both, not as the inventory.
  CharacterInstanceData* pRead = m_manager.ReadData(8, "CHAR_HERO", "EQUIP_1, EQUIP_2", strComponent);
  ASSERT_NE(pRead, nullptr);
  EXPECT_EQ(pRead->STORAGE_TYPE(), eItemStorageType::EQUIP_1 | eItemStorageType::EQUIP_2);
  // Equal store text shows that the id, placement and components all survived the trip through the
  // row.
  EXPECT_EQ(pRead->ToString(), pData->ToString());
  EXPECT_TRUE(pRead->MODIFIER());

  // SOMEWHERE names no placement and falls back to INVENTORY. The template is unknown, but the
  // record is kept with its key.
  CharacterInstanceData* pOdd = m_manager.ReadData(9, "CHAR_O'NEIL", "SOMEWHERE", "");
  ASSERT_NE(pOdd, nullptr);
  EXPECT_EQ(pOdd->STORAGE_TYPE(), eItemStorageType::INVENTORY);
  EXPECT_EQ(pOdd->TEMPLATE_KEY(), "CHAR_O'NEIL");
  // The key is a bound value and not part of the query text, so its quote needs no escaping and
  // comes through unchanged.
  EXPECT_EQ(std::get<std::string>(pOdd->GetSaveQuery(1).PARAMS[2]), "CHAR_O'NEIL");
  EXPECT_EQ(std::get<std::string>(pOdd->GetSaveQuery(1).PARAMS[4]), "");
}

// Setting a key is a plain store: only the explicit resolve step (which every reader calls) may
// reach the character templates, so no setter builds a manager or loads tables.
TEST_F(CharacterRecordTest, SettingATemplateKeyLooksNothingUpOnlyResolvingDoes) {
  int nLookups = 0;
  // Replaces the fixture's lookup with one that also counts its calls; TearDown clears whichever
  // is registered.
  RegisterCharacterTemplates([&](std::string_view strKey) -> const CharacterTemplateData* {
    ++nLookups;
    const auto it = m_dicTemplate.find(std::string(strKey));
    return it == m_dicTemplate.end() ? nullptr : it->second.get();
  });
  CharacterInstanceData data(5);
  data.TEMPLATE_DATA(Template("CHAR_HERO"));
  data.TEMPLATE_KEY("CHAR_HERO");
  EXPECT_EQ(data.TEMPLATE_DATA(), Template("CHAR_HERO")) << "the same key keeps its template";
  data.TEMPLATE_KEY("CHAR_PET");
  EXPECT_EQ(nLookups, 0);
  EXPECT_EQ(data.TEMPLATE_DATA(), nullptr) << "a template of another key is let go";
  EXPECT_TRUE(data.ResolveTemplate());
  EXPECT_EQ(data.TEMPLATE_DATA(), Template("CHAR_PET"));
  EXPECT_EQ(nLookups, 1);
  data.TEMPLATE_KEY("CHAR_GONE");
  // A failed resolve reports false and still counts as a lookup. The key stays, so the record can
  // be written back under the same name.
  EXPECT_FALSE(data.ResolveTemplate());
  EXPECT_EQ(data.TEMPLATE_KEY(), "CHAR_GONE");

  // Reading a stored record resolves its template.
  CharacterInstanceData read;
  read.Parse(R"({"ID":"9","TEMPLATE":"CHAR_MAGE","INVEN_TYPE":0,"IS_AURA":false})");
  EXPECT_EQ(read.TEMPLATE_DATA(), Template("CHAR_MAGE"));
  // One lookup for CHAR_PET, one for the failed CHAR_GONE and one made inside Parse.
  EXPECT_EQ(nLookups, 3);
}

}  // namespace
