/*
 * Exercises UI layouts in their two stages: parsing JSON text into a list of widget entries, and
 * applying that list to an existing object tree. Parsing judges the text alone, such as member
 * names, types and ranges, while applying also checks that each path and the component it needs
 * exist in the tree. Both stages report through a bool and an error string. The fixture builds one
 * small tree that holds a fitting and an unfitting target for the tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiLayout.h"

using engine::GameObject;

namespace {

// Root / Panel / {Title (Label), Icon (Image), Bare (no Graphic)}, with a twice-named "Row" under Panel.
class UiLayoutTest : public ::testing::Test {
 protected:
  // Builds the tree from the top down, since a child takes its parent's transform when it is
  // created. The leftover tree of an earlier test goes first.
  void SetUp() override {
    engine::ResetRuntime();
    m_pRoot = GameObject::Create("Root");
    m_pRoot->AddComponent<ui::RectTransform>();
    m_pPanel = GameObject::Create("Panel", m_pRoot->GetTransform());
    m_pPanelRect = m_pPanel->AddComponent<ui::RectTransform>();
    GameObject* pTitle = GameObject::Create("Title", m_pPanel->GetTransform());
    pTitle->AddComponent<ui::RectTransform>();
    m_pTitle = pTitle->AddComponent<ui::Label>();
    GameObject* pIcon = GameObject::Create("Icon", m_pPanel->GetTransform());
    pIcon->AddComponent<ui::RectTransform>();
    m_pIcon = pIcon->AddComponent<ui::Image>();
    GameObject::Create("Bare", m_pPanel->GetTransform())->AddComponent<ui::RectTransform>();
    GameObject::Create("Row", m_pPanel->GetTransform())->AddComponent<ui::RectTransform>();
    // A second child with the same name makes the path "Panel/Row" ambiguous, which applying must
    // refuse.
    GameObject::Create("Row", m_pPanel->GetTransform())->AddComponent<ui::RectTransform>();
  }
  void TearDown() override { engine::ResetRuntime(); }

  // Takes the widget members without their outer braces and wraps them into a complete layout, so
  // a test states only the entries it is about.
  static std::string Layout(const std::string& strWidgets) {
    return R"({"template":"Pf_Test","widgets":{)" + strWidgets + "}}";
  }

  // Plain pointers into the tree, filled anew by SetUp and not to be used after the runtime is
  // reset.
  GameObject* m_pRoot = nullptr;
  GameObject* m_pPanel = nullptr;
  ui::RectTransform* m_pPanelRect = nullptr;
  ui::Label* m_pTitle = nullptr;
  ui::Image* m_pIcon = nullptr;
};

TEST_F(UiLayoutTest, AppliesEveryMemberAndLeavesWhatItDoesNotName) {
  ui::stUiLayout layout;
  std::string strError;
  // Paths are relative to the object the layout is applied to, and the empty path is that object
  // itself.
  ASSERT_TRUE(ui::ParseUiLayout(Layout(R"(
    "": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
    "Panel": {"pivot": [0.5, 1], "size": [800, 320.5], "position": [0, -240]},
    "Panel/Title": {"fontSize": 44, "align": "right", "color": "#FF8000"},
    "Panel/Icon": {"sprite": "icon_gold", "color": "#00000080"})"),
                                layout, strError))
      << strError;
  EXPECT_EQ(layout.m_strTemplate, "Pf_Test");
  ASSERT_EQ(layout.m_listWidgets.size(), 4u);
  // Entries keep the order of the text, so index 2 is the third one written.
  EXPECT_EQ(layout.m_listWidgets[2].first, "Panel/Title");

  ASSERT_TRUE(ui::ApplyUiLayout(*m_pRoot, layout, strError)) << strError;
  const auto* pRootRect = m_pRoot->GetComponent<ui::RectTransform>();
  EXPECT_EQ(pRootRect->AnchorMax(), (engine::Vector2{1, 1}));
  EXPECT_EQ(pRootRect->SizeDelta(), (engine::Vector2{100, 100}));  // not named: the code's default
  EXPECT_EQ(m_pPanelRect->Pivot(), (engine::Vector2{0.5f, 1}));
  EXPECT_EQ(m_pPanelRect->SizeDelta(), (engine::Vector2{800, 320.5f}));
  EXPECT_EQ(m_pPanelRect->AnchoredPosition(), (engine::Vector2{0, -240}));
  // The entry for "Panel" names no anchors, so the centre anchor it had before stays.
  EXPECT_EQ(m_pPanelRect->AnchorMin(), (engine::Vector2{0.5f, 0.5f}));
  EXPECT_EQ(m_pTitle->FontSize(), 44);
  EXPECT_EQ(m_pTitle->Alignment(), ui::eTextAlign::Right);
  // Six hex digits leave alpha at 1. 80 is 128 of 255, about 0.502.
  EXPECT_EQ(m_pTitle->GetColor(), (engine::Color{1, 128 / 255.f, 0, 1}));
  ASSERT_NE(m_pIcon->GetSprite(), nullptr);
  EXPECT_EQ(m_pIcon->GetSprite()->m_strName, "icon_gold");
  // With eight digits the last pair is the alpha.
  EXPECT_FLOAT_EQ(m_pIcon->GetColor().a, 128 / 255.f);
}

TEST_F(UiLayoutTest, RefusesBadTextNamingThePathAndTheMember) {
  struct stCase {
    const char* m_szText;
    const char* m_szError;  // a part of the error
  };
  // The fragments check that an error names both the widget path and the member, so that a
  // layout's author can find the spot. Duplicate paths and members are errors and do not let the
  // last one win. NaN fails as JSON, while 1e300 is valid JSON but too large for a finite float,
  // so it is caught later by the member's own check.
  const stCase listCases[] = {
      {"not json", "not valid JSON"},
      {R"({"template":"Pf_Test","widgets":{"Panel":{"size":[NaN,1]}}})", "not valid JSON"},
      {R"({"widgets":{}})", "needs \"template\""},
      {R"({"template":"Pf_Test","widgets":{},"extra":1})", "\"extra\" is not a layout member"},
      {R"({"template":"Pf_Test","widgets":[]})", "\"widgets\" must be an object"},
      {R"({"template":"Pf_Test","widgets":{"Panel":{"size":[1,1]},"Panel":{"pivot":[0,0]}}})",
       "widget \"Panel\": the path is named twice"},
      {R"({"template":"Pf_Test","widgets":{"Panel//Title":{}}})", "\"Panel//Title\": not an object path"},
      {R"({"template":"Pf_Test","widgets":{"Panel/":{}}})", "\"Panel/\": not an object path"},
      {R"({"template":"Pf_Test","widgets":{"Panel":[]}})", "widget \"Panel\": an entry must be an object"},
      {R"({"template":"Pf_Test","widgets":{"Panel":{"sise":[1,1]}}})", "\"Panel\", \"sise\": is not a layout member"},
      {R"({"template":"Pf_Test","widgets":{"Panel":{"size":[1,1],"size":[2,2]}}})", "\"size\": named twice"},
      {R"({"template":"Pf_Test","widgets":{"Panel":{"size":"big"}}})", "\"Panel\", \"size\": must be two"},
      {R"({"template":"Pf_Test","widgets":{"Panel":{"size":[1,2,3]}}})", "\"size\": must be two"},
      {R"({"template":"Pf_Test","widgets":{"Panel":{"position":["1",2]}}})", "\"position\": must be two"},
      {R"({"template":"Pf_Test","widgets":{"Panel":{"size":[-1,2]}}})", "\"size\": must not be negative"},
      {R"({"template":"Pf_Test","widgets":{"Panel":{"anchorMin":[1e300,0]}}})", "\"anchorMin\": must be two finite"},
      {R"({"template":"Pf_Test","widgets":{"Panel/Title":{"fontSize":-2}}})", "\"fontSize\": must be a finite"},
      {R"({"template":"Pf_Test","widgets":{"Panel/Title":{"fontSize":"44"}}})", "\"fontSize\": must be a finite"},
      {R"({"template":"Pf_Test","widgets":{"Panel/Title":{"align":"middle"}}})", "\"align\": must be"},
      {R"({"template":"Pf_Test","widgets":{"Panel/Title":{"color":"#FF80"}}})", "\"color\": must be"},
      {R"({"template":"Pf_Test","widgets":{"Panel/Title":{"color":"#GG8000"}}})", "\"color\": must be"},
      {R"({"template":"Pf_Test","widgets":{"Panel/Icon":{"sprite":""}}})", "\"sprite\": must be a sprite name"},
  };
  for (const stCase& item : listCases) {
    ui::stUiLayout layout;
    // Filled beforehand to prove that a failed parse empties the output and does not leave an
    // older layout in it.
    layout.m_strTemplate = "stale";
    std::string strError;
    EXPECT_FALSE(ui::ParseUiLayout(item.m_szText, layout, strError)) << item.m_szText;
    EXPECT_NE(strError.find(item.m_szError), std::string::npos) << item.m_szText << " gave: " << strError;
    EXPECT_TRUE(layout.m_strTemplate.empty() && layout.m_listWidgets.empty()) << item.m_szText;
  }
}

// A layout that does not fit the tree changes nothing, even where its first entries would fit.
TEST_F(UiLayoutTest, RefusesAPathOrComponentTheTreeLacksAndChangesNothing) {
  struct stCase {
    const char* m_szEntry;
    const char* m_szError;
  };
  // The last three rows name widgets that do exist but lack the component the member needs: "Bare"
  // has only its rectangle, "Icon" is no label and "Title" is no image.
  const stCase listCases[] = {
      {R"("Panel/Missing": {"size": [1, 1]})", "\"Panel/Missing\": names no widget"},
      {R"("Title": {"size": [1, 1]})", "\"Title\": names no widget"},  // below Panel, not the root
      {R"("Panel/Row": {"size": [1, 1]})", "\"Row\" is named twice"},
      {R"("Panel/Bare": {"color": "#FFFFFF"})", "has no Graphic"},
      {R"("Panel/Icon": {"fontSize": 30})", "has no Label"},
      {R"("Panel/Title": {"sprite": "x"})", "has no Image"},
  };
  for (const stCase& item : listCases) {
    ui::stUiLayout layout;
    std::string strError;
    // A valid entry for "Panel" always comes first. Parsing must succeed, because the text is well
    // formed and only the tree can show that the second entry does not fit.
    ASSERT_TRUE(
        ui::ParseUiLayout(Layout(std::string(R"("Panel": {"size": [5, 5]}, )") + item.m_szEntry), layout, strError))
        << strError;
    EXPECT_FALSE(ui::ApplyUiLayout(*m_pRoot, layout, strError)) << item.m_szEntry;
    EXPECT_NE(strError.find(item.m_szError), std::string::npos) << item.m_szEntry << " gave: " << strError;
    // Were entries applied one by one, the panel would already be 5 by 5 here. Its untouched
    // default of 100 by 100 shows that all entries are checked before the first change, which also
    // lets every row use the same tree.
    EXPECT_EQ(m_pPanelRect->SizeDelta(), (engine::Vector2{100, 100})) << item.m_szEntry;
  }
}

}  // namespace
