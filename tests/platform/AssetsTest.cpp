/*
 * Covers how templates are found and how a layout changes the widgets their code builds. A builder
 * registered by name makes the tree, and a layout of the same name, from a bundle or the built-in
 * registry, overrides values by widget path. The registry is global state, so tests reset the
 * runtime before and after. Font size tells the sources apart: 30 comes from the builder, 50 from
 * the layout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefab.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace {

// Features register their built-in templates when their managers start, which can be after the
// first built-in read.
TEST(BuiltInResourcesTest, ATemplateRegisteredAfterTheFirstReadIsStillFound) {
  engine::ResetRuntime();
  assets::AssetRegistry::RegisterBuiltIn({"Pf_Test_Early", assets::eAssetType::Template});
  assets::AssetRegistry::RegisterTemplate("Pf_Test_Early", [](engine::GameObject&) {});
  engine::Prefab* pEarly = assets::Resources::LoadTemplate("Pf_Test_Early");
  ASSERT_NE(pEarly, nullptr);
  // This miss is the point of the test: the name is looked up before it is registered, and the
  // failure must not stick.
  EXPECT_EQ(assets::Resources::LoadTemplate("Pf_Test_Late"), nullptr);

  assets::AssetRegistry::RegisterBuiltIn({"Pf_Test_Late", assets::eAssetType::Template});
  assets::AssetRegistry::RegisterTemplate(
      "Pf_Test_Late", [](engine::GameObject& root) { engine::GameObject::Create("Part", root.GetTransform()); });
  engine::Prefab* pLate = assets::Resources::LoadTemplate("Pf_Test_Late");
  ASSERT_NE(pLate, nullptr);
  // The single child is the builder's "Part", so the late builder really ran.
  EXPECT_EQ(engine::Instantiate(*pLate)->GetTransform()->ChildCount(), 1);
  // What was read before keeps its object.
  EXPECT_EQ(assets::Resources::LoadTemplate("Pf_Test_Early"), pEarly);
  // This test has no fixture, so it clears its own registrations.
  engine::ResetRuntime();
}

// Root / Title (a label), as a template; its layout travels in the bundle beside it.
class LaidOutTemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ResetRuntime();
    // The sink captures this fixture, so TearDown must replace it before the object is destroyed.
    engine::SetLogSink([this](std::string_view strLine) { m_listLog.emplace_back(strLine); });
    assets::AssetRegistry::RegisterTemplate("Pf_Test_Laid", [](engine::GameObject& root) {
      root.AddComponent<ui::RectTransform>();
      engine::GameObject* pTitle = engine::GameObject::Create("Title", root.GetTransform());
      pTitle->AddComponent<ui::RectTransform>();
      pTitle->AddComponent<ui::Label>()->SetFontSize(30);
    });
  }
  void TearDown() override {
    engine::SetLogSink({});
    engine::ResetRuntime();
  }

  static ui::Label* Title(engine::Prefab& prefab) {
    engine::GameObject* pRoot = engine::Instantiate(prefab);
    // Title is the root's only child, hence index 0. Each call instantiates the prefab anew, so
    // two calls give two separate labels.
    return pRoot->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<ui::Label>();
  }
  static std::string LayoutText(const std::string& strTemplate, const std::string& strPath) {
    // For "Pf_Test_Laid" and "Title" this gives
    // {"template":"Pf_Test_Laid","widgets":{"Title":{"fontSize":50}}}. Nothing is escaped, so
    // arguments must not contain quotes or backslashes.
    return R"({"template":")" + strTemplate + R"(","widgets":{")" + strPath + R"(":{"fontSize":50}}})";
  }

  std::vector<std::string> m_listLog;
};

TEST_F(LaidOutTemplateTest, ABundleTemplateIsBuiltWithItsLayout) {
  // Both entries share one name and differ in type, which is what pairs the layout with its
  // template.
  assets::AssetBundle bundle(
      "ui", {{"Pf_Test_Laid", assets::eAssetType::Template},
             {"Pf_Test_Laid", assets::eAssetType::Layout, 0, 0, 0, LayoutText("Pf_Test_Laid", "Title")}});
  ui::Label* pTitle = Title(*bundle.LoadTemplate("Pf_Test_Laid"));
  EXPECT_EQ(pTitle->FontSize(), 50);
  EXPECT_TRUE(pTitle->GetComponent<ui::RectTransform>()->LaidOut());
  EXPECT_TRUE(m_listLog.empty());
}

// What the packer refuses can still arrive in a stored bundle: one line, and the tree as the code builds it.
TEST_F(LaidOutTemplateTest, ABadLayoutIsRefusedWithOneLineAndTheCodeDefaultsStay) {
  // Three kinds of bad layout: JSON cut off, a layout naming another template, and a path with no
  // widget in the tree.
  const std::string listBad[] = {"{\"template\":", LayoutText("Pf_Test_Other", "Title"),
                                 LayoutText("Pf_Test_Laid", "Missing")};
  for (const std::string& strBad : listBad) {
    // Cleared each round, so the count below belongs to one bad layout.
    m_listLog.clear();
    assets::AssetBundle bundle("ui", {{"Pf_Test_Laid", assets::eAssetType::Template},
                                      {"Pf_Test_Laid", assets::eAssetType::Layout, 0, 0, 0, strBad}});
    engine::Prefab* pPrefab = bundle.LoadTemplate("Pf_Test_Laid");
    ASSERT_NE(pPrefab, nullptr) << strBad;
    EXPECT_EQ(Title(*pPrefab)->FontSize(), 30) << strBad;
    // A second instance shows that the refusal holds for later copies and, with the log count
    // below, that it is not reported again.
    ui::Label* pSecond = Title(*pPrefab);
    EXPECT_EQ(pSecond->FontSize(), 30) << strBad;
    EXPECT_FALSE(pSecond->GetComponent<ui::RectTransform>()->LaidOut()) << strBad;
    ASSERT_EQ(m_listLog.size(), 1u) << strBad;
    EXPECT_NE(m_listLog[0].find("Layout of Pf_Test_Laid refused"), std::string::npos) << m_listLog[0];
  }
}

TEST_F(LaidOutTemplateTest, ABuiltInTemplateIsBuiltWithItsBuiltInLayout) {
  // No bundle here: template and layout both come from the registry, and Resources must join them
  // the same way.
  assets::AssetRegistry::RegisterBuiltIn({"Pf_Test_Laid", assets::eAssetType::Template});
  assets::AssetRegistry::RegisterBuiltInLayout("Pf_Test_Laid", LayoutText("Pf_Test_Laid", "Title"));
  EXPECT_EQ(Title(*assets::Resources::LoadTemplate("Pf_Test_Laid"))->FontSize(), 50);
}

}  // namespace
