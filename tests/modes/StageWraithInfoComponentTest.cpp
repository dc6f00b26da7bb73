#include <gtest/gtest.h>

#include <string>

#include "data/BaseInstanceData.h"
#include "data/ComponentFactory.h"
#include "modes/ModesRegistration.h"
#include "modes/StageWraithInfoComponent.h"
#include "support/CoreFixture.h"

namespace {

// A stage record as far as its components go: none of its own, read from its stored object.
class StageLikeRecord : public BaseInstanceData {
 public:
  json::NodePtr ToDictionary() const override { return json::Node::MakeObject(); }
  using BaseInstanceData::Parse;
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
  const auto* pInfo =
      static_cast<const StageWraithInfoComponent*>(record.GetComponent(eInstanceComponentType::STAGE_WRAITH_INFO));
  ASSERT_NE(pInfo, nullptr);
  EXPECT_EQ(pInfo->INIT_COUNT(), 2);
  EXPECT_EQ(pInfo->JOIN_COUNT(), 5);
  // Reading marks the record, so it is written back with its component.
  EXPECT_TRUE(record.MODIFIER());
  EXPECT_EQ(record.ToComponentString(), R"({"STAGE_WRAITH_INFO":{"INIT_COUNT":2,"JOIN_COUNT":5}})");
}

}  // namespace
