/*
 * Exercises the base classes for records, components and managers through two small stand-alone
 * subclasses, so no item or character table is needed. A record builds its components from
 * "TYPE#COST_KEY" entries, and a change in a component marks its parent record through the
 * MODIFIER and FRESH_DATA flags. ComponentFactory moves component values between records and JSON
 * text. A manager keeps deleted ids until both the client and the database have taken them, so the
 * delete tests depend on the order in which the two deliveries are completed. Name lookups and the
 * registry are checked last.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/BaseInstanceData.h"
#include "data/BaseInstanceManager.h"
#include "data/ComponentFactory.h"
#include "data/DataFixture.h"
#include "data/InstanceManagerRegistry.h"
#include "data/ItemInstanceManager.h"

namespace {

// A record that carries the components of a list, as a character carries its template's.
class ComponentRecord : public BaseInstanceData {
 public:
  explicit ComponentRecord(std::vector<std::string> listComponent) : m_listComponent(std::move(listComponent)) {}
  json::NodePtr ToDictionary() const override { return json::Node::MakeObject(); }
  using BaseInstanceData::Parse;
  // Reports success even for null, so the tests look at m_bParsedObject and not at the result.
  bool Parse(const json::NodePtr& nodeData) override {
    m_bParsedObject = nodeData != nullptr;
    return true;
  }
  // Outcome of the latest object read; it is overwritten each time, so one record can serve
  // several inputs.
  bool m_bParsedObject = false;

 protected:
  // Points at the record's own list, so it is valid only while the record lives.
  const std::vector<std::string>* _GetComponentString() const override { return &m_listComponent; }

 private:
  std::vector<std::string> m_listComponent;
};

// Makes _AddDeleteData reachable through Drop. The kind it reports supplies the table name in the
// delete statement.
class DeleteTrackingManager : public BaseInstanceManager {
 public:
  eInstanceDataType INSTANCE_DATA_TYPE() const override { return eInstanceDataType::TEAM_DATA; }
  void Drop(int64_t lUniqueID) { _AddDeleteData(lUniqueID); }
};

const std::vector<std::string> kHeroComponents = {"CHARACTER_LEVEL#UC_LEVEL", "CHARACTER_ENHANCE#UC_ENHANCE#IGNORED",
                                                  "CHARACTER_RANK"};

class InstanceFrameworkTest : public DataFixture {};

TEST_F(InstanceFrameworkTest, ModifierSetsFreshDataAndNeverClearsIt) {
  ComponentRecord record({});
  EXPECT_FALSE(record.FRESH_DATA());
  EXPECT_FALSE(record.MODIFIER());
  // One true write sets both flags, but a false write clears MODIFIER alone. FRESH_DATA has to be
  // cleared through its own setter.
  record.MODIFIER(true);
  EXPECT_TRUE(record.FRESH_DATA());
  record.MODIFIER(false);
  EXPECT_FALSE(record.MODIFIER());
  EXPECT_TRUE(record.FRESH_DATA());

  ComponentRecord other({});
  // Setting the id counts as a change of the record, so both flags follow.
  other.UNIQUE_ID(-42);
  EXPECT_EQ(other.UNIQUE_ID_STRING(), "-42");
  EXPECT_TRUE(other.MODIFIER());
  EXPECT_TRUE(other.FRESH_DATA());

  DeleteTrackingManager manager;
  manager.MODIFIER(true);
  manager.MODIFIER(false);
  EXPECT_TRUE(manager.FRESH_DATA());
}

TEST_F(InstanceFrameworkTest, TextThatIsNotAnObjectHandsNullToTheObjectReader) {
  ComponentRecord record({});
  record.Parse(std::string("[1,2]"));
  EXPECT_FALSE(record.m_bParsedObject);
  record.Parse(std::string("not json"));
  EXPECT_FALSE(record.m_bParsedObject);
  // An empty object is still an object, so the reader receives a node and the flag turns true.
  record.Parse(std::string("{}"));
  EXPECT_TRUE(record.m_bParsedObject);
}

TEST_F(InstanceFrameworkTest, ComponentEntriesNameTheTypeAndTheCostKey) {
  ComponentRecord record({"CHARACTER_LEVEL#UC_LEVEL", "CHARACTER_ENHANCE#UC_ENHANCE#IGNORED", "CHARACTER_RANK", "NONE",
                          "character_level", "UNKNOWN#X", "", "#UC_ONLY", "CHARACTER_LEVEL#UC_SECOND"});
  record.InitComponentData();
  // Nine entries leave three components. NONE, the lower-case name, the unknown name, the empty
  // entry and the entry with only a cost key create nothing, and the second CHARACTER_LEVEL is
  // refused because that type is already held.
  ASSERT_EQ(record.DIC_INSTANCE_COMPONENT().size(), 3u);
  // The first entry of a type wins, so UC_SECOND never replaces UC_LEVEL.
  EXPECT_EQ(record.GetComponent(eInstanceComponentType::CHARACTER_LEVEL)->UPGRADE_COST_KEY(), "UC_LEVEL");
  EXPECT_EQ(record.GetComponent(eInstanceComponentType::CHARACTER_ENHANCE)->UPGRADE_COST_KEY(), "UC_ENHANCE");
  // An entry without '#' still makes a component, with an empty cost key.
  EXPECT_EQ(record.GetComponent(eInstanceComponentType::CHARACTER_RANK)->UPGRADE_COST_KEY(), "");
  EXPECT_EQ(record.GetComponent(eInstanceComponentType::CHARACTER_LEVEL)->PARENT_INSTANCE_DATA(), &record);
  // Adding components is not a change of the record.
  EXPECT_FALSE(record.MODIFIER());
  EXPECT_TRUE(record.HasComponent("CHARACTER_RANK"));
  EXPECT_FALSE(record.HasComponent("character_rank"));
  EXPECT_FALSE(record.HasComponent(""));
  // The type is already present from the list, so the newcomer is refused and the existing
  // component stays.
  EXPECT_FALSE(record.AddComponent(ComponentFactory::CreateComponent(eInstanceComponentType::CHARACTER_RANK)));
  EXPECT_FALSE(record.AddComponent(nullptr));
}

TEST_F(InstanceFrameworkTest, LevelMarksAlwaysEnhanceAndRankOnlyOnAChange) {
  ComponentRecord record(kHeroComponents);
  record.InitComponentData();
  // The casts are unchecked. They hold because components are looked up by type and
  // kHeroComponents lists all three types.
  auto* pLevel = static_cast<CharacterLevelComponent*>(record.GetComponent(eInstanceComponentType::CHARACTER_LEVEL));
  auto* pEnhance =
      static_cast<CharacterEnhanceComponent*>(record.GetComponent(eInstanceComponentType::CHARACTER_ENHANCE));
  auto* pRank = static_cast<CharacterRankComponent*>(record.GetComponent(eInstanceComponentType::CHARACTER_RANK));
  // A new component starts at level 1, enhance 0 and rank 1.
  EXPECT_EQ(pLevel->LEVEL(), 1);
  EXPECT_EQ(pEnhance->ENHANCE(), 0);
  EXPECT_EQ(pRank->RANK(), 1);

  // Both writes repeat the value already held, so the record stays unmarked. The level write below
  // also repeats its value, yet it marks.
  pEnhance->ENHANCE(0);
  pRank->RANK(1);
  EXPECT_FALSE(record.MODIFIER());
  pLevel->LEVEL(1);
  EXPECT_TRUE(record.MODIFIER());
  EXPECT_TRUE(record.FRESH_DATA());

  // Both flags are reset by hand; otherwise the level write above would hide whether the rank
  // change sets them.
  record.MODIFIER(false);
  record.FRESH_DATA(false);
  pRank->RANK(2);
  EXPECT_TRUE(record.MODIFIER());
  EXPECT_TRUE(record.FRESH_DATA());

  // Without a parent a component marks nothing and does not fail.
  CharacterLevelComponent loose;
  loose.LEVEL(5);
  EXPECT_EQ(loose.LEVEL(), 5);
}

TEST_F(InstanceFrameworkTest, ComponentObjectsReadIntoTheRecordsComponents) {
  ComponentRecord record(kHeroComponents);
  record.InitComponentData();
  // Enhance and rank get values other than their defaults, so a read that reset members missing
  // from the text would show.
  static_cast<CharacterEnhanceComponent*>(record.GetComponent(eInstanceComponentType::CHARACTER_ENHANCE))->ENHANCE(3);
  static_cast<CharacterRankComponent*>(record.GetComponent(eInstanceComponentType::CHARACTER_RANK))->RANK(4);

  // Only the level is taken over. OTHER names no component type, so the RANK of 9 inside it
  // reaches nothing.
  ComponentFactory::ParseComponentToInstanceData(&record,
                                                 std::string(R"({"CHARACTER_LEVEL":{"LEVEL":7},"OTHER":{"RANK":9}})"));
  EXPECT_EQ(
      static_cast<CharacterLevelComponent*>(record.GetComponent(eInstanceComponentType::CHARACTER_LEVEL))->LEVEL(), 7);
  EXPECT_EQ(static_cast<CharacterEnhanceComponent*>(record.GetComponent(eInstanceComponentType::CHARACTER_ENHANCE))
                ->ENHANCE(),
            3);
  EXPECT_EQ(static_cast<CharacterRankComponent*>(record.GetComponent(eInstanceComponentType::CHARACTER_RANK))->RANK(),
            4);

  // A member without its value reads 0, not the default.
  ComponentFactory::ParseComponentToInstanceData(&record, std::string(R"({"CHARACTER_LEVEL":{}})"));
  EXPECT_EQ(
      static_cast<CharacterLevelComponent*>(record.GetComponent(eInstanceComponentType::CHARACTER_LEVEL))->LEVEL(), 0);

  // A record without a list still gets a component for every known member; the text form
  // round-trips through the record's own writer.
  ComponentRecord bare({});
  ComponentFactory::ParseComponentToInstanceData(&bare, record.ToComponentString());
  EXPECT_EQ(bare.ToComponentString(), record.ToComponentString());
  EXPECT_EQ(record.ToComponentString(),
            R"({"CHARACTER_LEVEL":{"LEVEL":0},"CHARACTER_ENHANCE":{"ENHANCE":3},"CHARACTER_RANK":{"RANK":4}})");
  // A record without components writes an empty text, not "{}".
  EXPECT_EQ(ComponentRecord({}).ToComponentString(), "");

  // A null record and an empty text are both accepted; the calls only have to return.
  ComponentFactory::ParseComponentToInstanceData(nullptr, std::string("{}"));
  ComponentFactory::ParseComponentToInstanceData(&bare, std::string());
}

TEST_F(InstanceFrameworkTest, FactoryMakesOnlyTypesWithAClass) {
  EXPECT_EQ(ComponentFactory::CreateComponent("NONE"), nullptr);
  // LEVEL is a value inside a component, not the name of a component type, so it makes nothing.
  EXPECT_EQ(ComponentFactory::CreateComponent("LEVEL"), nullptr);
  EXPECT_EQ(ComponentFactory::CreateComponent(static_cast<eInstanceComponentType>(99)), nullptr);
  const auto pRank = ComponentFactory::CreateComponent("CHARACTER_RANK");
  ASSERT_NE(pRank, nullptr);
  EXPECT_EQ(pRank->COMPONENT_TYPE(), eInstanceComponentType::CHARACTER_RANK);
  // The factory sets no parent. The link exists once a record has taken the component in, as after
  // InitComponentData.
  EXPECT_EQ(pRank->PARENT_INSTANCE_DATA(), nullptr);

  const auto listComponent =
      ComponentFactory::ParseComponent(std::string(R"({"CHARACTER_RANK":{"RANK":5},"X":{},"CHARACTER_LEVEL":3})"));
  // The result follows the order of the text and skips X, so rank is at index 0 and level at index
  // 1. The list owns the components, so the raw pointers below are good only while it lives.
  ASSERT_EQ(listComponent.size(), 2u);
  EXPECT_EQ(static_cast<CharacterRankComponent*>(listComponent[0].get())->RANK(), 5);
  // A member value that is not an object reads as null: level 0.
  EXPECT_EQ(static_cast<CharacterLevelComponent*>(listComponent[1].get())->LEVEL(), 0);
}

TEST_F(InstanceFrameworkTest, ADeletedIdReachesEachSideOnceAndIsForgottenAfterBoth) {
  DeleteTrackingManager manager;
  manager.Drop(11);
  // Dropping an id a second time adds no second entry.
  manager.Drop(11);
  manager.Drop(-12);

  json::NodePtr section = json::Node::MakeObject();
  // Passing true also marks the ids as delivered to the client, which is why the next call has
  // nothing to write.
  manager.ClientDeleteDataToArray(section, true);
  EXPECT_EQ(section->ToString(), R"({"DELETE":[11,-12]})");
  json::NodePtr secondSection = json::Node::MakeObject();
  manager.ClientDeleteDataToArray(secondSection, true);
  EXPECT_FALSE(secondSection->Has(BaseInstanceManager::DELETE_DATA));
  // The database has not confirmed yet, so both ids are still kept.
  ASSERT_EQ(manager.DIC_DELETE_DATA().size(), 2u);

  EXPECT_EQ(manager.DBDeleteDataEnumerable(), (std::vector<int64_t>{11, -12}));
  // Listing the ids for the database confirms nothing; this call does. The client side was already
  // completed above, so the ids are now forgotten.
  manager.CompleteDBDelivery();
  EXPECT_TRUE(manager.DIC_DELETE_DATA().empty());
}

TEST_F(InstanceFrameworkTest, WithoutCompleteDeliveryTheIdIsSentAgain) {
  DeleteTrackingManager manager;
  manager.Drop(5);
  json::NodePtr section = json::Node::MakeObject();
  // Passing false writes the ids but leaves them pending, so the next call writes them again. The
  // shared section still ends with a single 5.
  manager.ClientDeleteDataToArray(section, false);
  manager.ClientDeleteDataToArray(section, true);
  EXPECT_EQ(section->ToString(), R"({"DELETE":[5]})");
  json::NodePtr empty = json::Node::MakeObject();
  manager.ClientDeleteDataToArray(empty, true);
  // With nothing pending the section gets no DELETE member, not an empty array.
  EXPECT_EQ(empty->ToString(), "{}");
}

TEST_F(InstanceFrameworkTest, LocalFileDeleteBindsTheIdsAndMarksOnlyWhenAsked) {
  DeleteTrackingManager manager;
  stDBStatement statement;
  // With no deleted ids there is nothing to run: the result is false and the statement stays
  // empty.
  EXPECT_FALSE(manager.DBDeleteDataToArray(statement, true));
  EXPECT_TRUE(statement.QUERY.empty());

  manager.Drop(7);
  manager.Drop(8);
  // Built without marking, so the same ids come back in the next call. That one marks them, and
  // the third call finds nothing left.
  ASSERT_TRUE(manager.DBDeleteDataToArray(statement, false));
  // One placeholder is written for each id, and the ids travel as bound 64-bit values in the order
  // they were dropped.
  EXPECT_EQ(statement.QUERY, "DELETE FROM TEAM_DATA WHERE UniqueID IN (?,?)");
  EXPECT_EQ(statement.PARAMS, (std::vector<AnyValue>{int64_t{7}, int64_t{8}}));
  ASSERT_TRUE(manager.DBDeleteDataToArray(statement, true));
  EXPECT_FALSE(manager.DBDeleteDataToArray(statement, true));
  // The store has applied both; the client still has to be told.
  EXPECT_EQ(manager.DIC_DELETE_DATA().size(), 2u);
  // Second half of the handshake: the store took the ids first here, the client takes them now.
  manager.CompleteClientDelivery();
  EXPECT_TRUE(manager.DIC_DELETE_DATA().empty());
}

TEST_F(InstanceFrameworkTest, KindNamesAreThePathSegments) {
  EXPECT_EQ(GetInstanceDataTypeName(eInstanceDataType::ITEM_DATA), "ITEM_DATA");
  EXPECT_EQ(GetInstanceDataTypeName(eInstanceDataType::BATTLE_SOUL_DATA), "BATTLE_SOUL_DATA");
  EXPECT_EQ(GetInstanceManagerTypeName(eInstanceManagerType::ITEM_MANAGER), "ITEM_MANAGER");
  EXPECT_EQ(GetInstanceManagerTypeName(eInstanceManagerType::BATTLE_SOUL_MANAGER), "BATTLE_SOUL_MANAGER");
  EXPECT_EQ(static_cast<int>(eInstanceManagerType::BATTLE_SOUL_MANAGER), 27);
  // A value without a name falls back to its number as text.
  EXPECT_EQ(GetInstanceDataTypeName(static_cast<eInstanceDataType>(40)), "40");
  // ComponentRecord sets no kind of its own, so the base kind's name NONE ends up as the table
  // name.
  EXPECT_EQ(ComponentRecord({}).GetSaveQueryFirst(), "INSERT OR REPLACE INTO NONE VALUES ");
}

TEST_F(InstanceFrameworkTest, TheRegistryMakesTheDataModelsOwnManagers) {
  // Managers are created from their class name as text; an unknown name gives null, as the last
  // check shows.
  const auto pManager = InstanceManagerRegistry::Create("ItemInstanceManager");
  ASSERT_NE(pManager, nullptr);
  EXPECT_EQ(pManager->MANAGER_TYPE(), eInstanceManagerType::ITEM_MANAGER);
  EXPECT_EQ(pManager->INSTANCE_DATA_TYPE(), eInstanceDataType::ITEM_DATA);
  EXPECT_EQ(pManager->USE_TARGET(), eInstanceManagerUseTarget::NONE);
  EXPECT_EQ(InstanceManagerRegistry::Create("NoSuchManager"), nullptr);
}

}  // namespace
