/*
 * Clicks through a bottom bar built from its own template and checks which page, toggle and arrow
 * objects are active afterwards. The fixture finds pages through the bar's handler array and
 * toggles by their path under the root, so the tests act on widgets as a player would. The first
 * test follows opening, switching and closing; the second steps the world clock to interrupt a
 * page's size animation.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/ui/Find.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "screens/UI_BottomBar.h"
#include "support/CoreFixture.h"

namespace {

using engine::GameObject;

class BottomBarTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    m_pRoot = GameObject::Create("Screen");
    // The root stays inactive while the template is built, so activation reaches a complete tree.
    m_pRoot->SetActive(false);
    UI_BottomAlways_EventHandler::BuildTemplate(*m_pRoot);
    m_pRoot->SetActive(true);
    m_pBar = m_pRoot->GetComponentInChildren<UI_BottomAlways_EventHandler>(true);
  }
  GameObject* Page(int n) const { return m_pBar->m_arrPageHandler[static_cast<size_t>(n)]->GetGameObject(); }
  ui::Toggle* Toggle(int n) const {
    return ui::FindWidget<ui::Toggle>(*m_pRoot, ("BottomAlways/Toggle_" + std::to_string(n)).c_str());
  }
  int OpenPages() const {
    int nOpen = 0;
    for (int n = 0; n < UI_BottomAlways_EventHandler::kPageCount; ++n) nOpen += Page(n)->ActiveSelf() ? 1 : 0;
    return nOpen;
  }

  GameObject* m_pRoot = nullptr;
  UI_BottomAlways_EventHandler* m_pBar = nullptr;
};

TEST_F(BottomBarTest, OneToggleOpensItsPageAloneAndClosingResetsEveryToggle) {
  EXPECT_EQ(OpenPages(), 0);
  EXPECT_FALSE(m_pBar->m_arrToggleUIObject[0]->ActiveSelf());

  ASSERT_TRUE(Toggle(2)->Click());
  EXPECT_TRUE(Page(2)->ActiveSelf());
  ASSERT_TRUE(Toggle(4)->Click());
  EXPECT_TRUE(Page(4)->ActiveSelf());
  // Counting one open page proves that choosing toggle 4 also closed page 2.
  EXPECT_EQ(OpenPages(), 1);

  ASSERT_TRUE(m_pBar->m_ToggleButton->Click());
  EXPECT_TRUE(m_pBar->m_arrToggleUIObject[1]->ActiveSelf());
  EXPECT_TRUE(m_pBar->m_DownImageObject->ActiveSelf());
  EXPECT_FALSE(m_pBar->m_UpImageObject->ActiveSelf());

  auto* pClose = ui::FindWidget<ui::Button>(*Page(4), "Btn_Close");
  ASSERT_TRUE(pClose->Click());
  EXPECT_EQ(OpenPages(), 0);
  EXPECT_FALSE(Toggle(4)->IsOn());
  EXPECT_FALSE(m_pBar->m_ToggleButton->IsOn());
  EXPECT_FALSE(m_pBar->m_arrToggleUIObject[1]->ActiveSelf());
  EXPECT_TRUE(m_pBar->m_UpImageObject->ActiveSelf());
}

TEST_F(BottomBarTest, ASizeToggledTwiceWithinTheAnimationEndsAtTheSecondTarget) {
  ASSERT_TRUE(Toggle(0)->Click());
  UI_Bottom_BasePage_EventHandler* pPage = m_pBar->m_arrPageHandler[0].Get();
  // The asserts below read the pair as height, then anchored y: {100, 0} ends at height 100 and y
  // 0, while the width of 50 is left alone.
  pPage->m_Min = {100, 0};
  pPage->m_Max = {400, 150};
  auto* pRect = pPage->GetComponent<ui::RectTransform>();
  pRect->SetSizeDelta({50, 100});
  for (int n = 0; n < 3; ++n) world.Tick(0.05);

  auto* pSize = ui::FindWidget<ui::Button>(*Page(0), "Btn_Size");
  ASSERT_TRUE(pSize->Click());
  EXPECT_TRUE(pPage->SIZE_UP());
  world.Tick(0.05);
  EXPECT_GT(pRect->SizeDelta().y, 100);
  ASSERT_TRUE(pSize->Click());
  EXPECT_FALSE(pPage->SIZE_UP());
  // Ten ticks of 0.05 s give the reversed animation half a second to finish.
  for (int n = 0; n < 10; ++n) world.Tick(0.05);
  EXPECT_FLOAT_EQ(pRect->SizeDelta().y, 100);
  EXPECT_FLOAT_EQ(pRect->AnchoredPosition().y, 0);
  EXPECT_FLOAT_EQ(pRect->SizeDelta().x, 50);
}

}  // namespace
