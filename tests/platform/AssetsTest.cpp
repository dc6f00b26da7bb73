#include <gtest/gtest.h>

#include "platform/assets/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"

namespace {

// Features register their built-in templates when their managers start, which can be after the
// first built-in read.
TEST(BuiltInResourcesTest, ATemplateRegisteredAfterTheFirstReadIsStillFound) {
  engine::ResetRuntime();
  assets::AssetRegistry::RegisterBuiltIn({"Pf_Test_Early", assets::eAssetType::Template});
  assets::AssetRegistry::RegisterTemplate("Pf_Test_Early", [](engine::GameObject&) {});
  engine::Prefab* pEarly = assets::Resources::LoadTemplate("Pf_Test_Early");
  ASSERT_NE(pEarly, nullptr);
  EXPECT_EQ(assets::Resources::LoadTemplate("Pf_Test_Late"), nullptr);

  assets::AssetRegistry::RegisterBuiltIn({"Pf_Test_Late", assets::eAssetType::Template});
  assets::AssetRegistry::RegisterTemplate(
      "Pf_Test_Late", [](engine::GameObject& root) { engine::GameObject::Create("Part", root.GetTransform()); });
  engine::Prefab* pLate = assets::Resources::LoadTemplate("Pf_Test_Late");
  ASSERT_NE(pLate, nullptr);
  EXPECT_EQ(engine::Instantiate(*pLate)->GetTransform()->ChildCount(), 1);
  // What was read before keeps its object.
  EXPECT_EQ(assets::Resources::LoadTemplate("Pf_Test_Early"), pEarly);
  engine::ResetRuntime();
}

}  // namespace
