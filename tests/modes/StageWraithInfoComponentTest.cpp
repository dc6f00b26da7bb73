/*
 * Checks that the wraith counters survive every step between stored JSON and a record's component
 * list. One test goes through the component factory with a bare record, the other through a stage
 * manager with full stage JSON. Both compare exact text, so a change in key order or number format
 * fails them even when the values are right.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/BaseInstanceData.h"
#include "data/ComponentFactory.h"
#include "modes/ModesRegistration.h"
#include "modes/StageWraithInfoComponent.h"
#include "stage/StageInstanceData.h"
#include "stage/StageInstanceManager.h"
#include "stage/StageRegistration.h"
#include "support/CoreFixture.h"

namespace {

// A stage record as far as its components go: none of its own, read from its stored object.
class StageLikeRecord : public BaseInstanceData {
 public:
  json::NodePtr ToDictionary() const override { return json::Node::MakeObject(); }
  using BaseInstanceData::Parse;
  // Overriding one Parse overload hides the base's others by name, which is why the using line
  // stands beside it.
  bool Parse(const json::NodePtr&) override { return true; }
};

class StageWraithInfoComponentTest : public CoreFixture {};

TEST_F(StageWraithInfoComponentTest, RegisteredComponentsAreReadFromTheStoredObject) {
  RegisterModesInstanceTypes();
  const auto pMade = ComponentFactory::CreateComponent("STAGE_WRAITH_INFO");
  ASSERT_NE(pMade, nullptr);
  EXPECT_EQ(pMade->COMPONENT_TYPE(), eInstanceComponentType::STAGE_WRAITH_INFO);

  StageLikeRecord record;
  ComponentFactory::ParseComponentToInstanceData(
      &record, std::string(R"({"STAGE_WRAITH_INFO":{"INIT_COUNT":2,"JOIN_COUNT":5}})"));
  // The lookup returns the base type and the cast is unchecked; it relies on the type value
  // asserted above. A null passes through the cast unchanged, so the check after it still works.
  const auto* pInfo =
      static_cast<const StageWraithInfoComponent*>(record.GetComponent(eInstanceComponentType::STAGE_WRAITH_INFO));
  ASSERT_NE(pInfo, nullptr);
  EXPECT_EQ(pInfo->INIT_COUNT(), 2);
  EXPECT_EQ(pInfo->JOIN_COUNT(), 5);
  // Reading marks the record, so it is written back with its component.
  EXPECT_TRUE(record.MODIFIER());
  EXPECT_EQ(record.ToComponentString(), R"({"STAGE_WRAITH_INFO":{"INIT_COUNT":2,"JOIN_COUNT":5}})");
}

// Older stage records keep their counters through a load and a save; the level is in no form.
TEST_F(StageWraithInfoComponentTest, AStoredStageRecordKeepsItsComponentAndNewRecordsGetNone) {
  RegisterStageInstanceTypes();
  RegisterModesInstanceTypes();
  StageInstanceManager stages;
  const StageInstanceData* pStored = stages.ReadData(
      R"({"ID":"5","EPISODE":1,"ACT":1,"STAGE":3,"COMPONENT":{"STAGE_WRAITH_INFO":{"INIT_COUNT":2,"JOIN_COUNT":3}}})");
  ASSERT_NE(pStored, nullptr);
  EXPECT_TRUE(pStored->MODIFIER()) << "reading the component marks the record";
  EXPECT_EQ(pStored->ToComponentString(), R"({"STAGE_WRAITH_INFO":{"INIT_COUNT":2,"JOIN_COUNT":3}})");
  const json::NodePtr saved = pStored->ToDictionary();
  // The test on saved comes first, so a null node is never searched.
  ASSERT_TRUE(saved && saved->Find("COMPONENT"));
  EXPECT_EQ(saved->Find("COMPONENT")->ToString(), R"({"STAGE_WRAITH_INFO":{"INIT_COUNT":2,"JOIN_COUNT":3}})");

  // A second manager reads the saved text, so the match can't come from the record the first one
  // holds.
  StageInstanceManager reread;
  const StageInstanceData* pBack = reread.ReadData(pStored->ToString());
  ASSERT_NE(pBack, nullptr);
  EXPECT_EQ(pBack->ToComponentString(), pStored->ToComponentString());

  // The component type is registered by now, so the null shows that registration alone adds
  // nothing to a record.
  const StageInstanceData* pPlain = stages.ReadData(R"({"ID":"6","EPISODE":1,"ACT":2,"STAGE":1})");
  ASSERT_NE(pPlain, nullptr);
  EXPECT_EQ(pPlain->GetComponent(eInstanceComponentType::STAGE_WRAITH_INFO), nullptr);
  EXPECT_EQ(pPlain->ToComponentString(), "");
}

}  // namespace
