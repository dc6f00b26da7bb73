/*
 * Builds small widget trees and scene shapes in memory, turns them into a draw list for a window
 * of a given size, and checks the boxes, colours, texts and pointer hits that come out. The usual
 * path is to create objects, call Build on m_list and then question the list; after changing a
 * widget a test builds again before asking about it. Two tests go further and paint the list
 * offscreen to count pixels, while others check placeholder tables and failures with a reason. The
 * runtime, the screen size and the scene shape source are set through static or free calls rather
 * than held by a test, so the fixture resets the runtime before and after its tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/device/Files.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraProjection.h"
#include "platform/render/Render.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiLayout.h"
#include "platform/window/DesktopWindow.h"
#include "platform/window/Png.h"
#include "platform/window/UiDraw.h"
#include "support/TempFolder.h"

namespace {

using engine::GameObject;

// The screen is 200 by 400 units at the start of each fixture test, so Build(200, 400) gives one
// pixel a unit and expected boxes can be read straight off the anchors.
class UiDrawTest : public ::testing::Test {
 protected:
  // The size comes after the reset, so it holds whatever the reset does to the screen.
  void SetUp() override {
    engine::ResetRuntime();
    ui::Screen::SetSize(200, 400);
  }
  // The objects go here, while m_list is destroyed later with the fixture. Tests hold plain
  // pointers and delete nothing themselves.
  void TearDown() override { engine::ResetRuntime(); }

  // Makes a root object, with no parent. It carries no graphic, so a bare canvas takes no pointer
  // hits of its own.
  static GameObject* Canvas(const char* szName, int nOrder) {
    GameObject* pObject = GameObject::Create(szName);
    pObject->AddComponent<ui::RectTransform>();
    pObject->AddComponent<ui::Canvas>()->SetSortingOrder(nOrder);
    return pObject;
  }
  // Leaves the box at its defaults. Build then decides the place: an only child fills its parent
  // and several siblings are stacked as rows, unless a template layout was applied to the tree.
  static GameObject* Child(GameObject& parent, const char* szName) {
    GameObject* pObject = GameObject::Create(szName, parent.GetTransform());
    pObject->AddComponent<ui::RectTransform>();
    return pObject;
  }
  // A widget placed by its anchors (a share of the parent box each way, lower-left origin).
  static GameObject* Placed(GameObject& parent, const char* szName, engine::Vector2 vMin, engine::Vector2 vMax,
                            engine::Color color) {
    GameObject* pObject = Child(parent, szName);
    auto* pRect = pObject->GetComponent<ui::RectTransform>();
    pRect->SetAnchorMin(vMin);
    pRect->SetAnchorMax(vMax);
    // With no size delta the box is exactly the span of its anchors: {0, 0.5} to {1, 1} on a 200
    // by 400 canvas gives 200 by 200 at the top.
    pRect->SetSizeDelta({0, 0});
    pObject->AddComponent<ui::Image>()->SetColor(color);
    return pObject;
  }
  // The text sits on a child named "Label", the first child of the button. Tests rely on both: one
  // reaches it by GetChild(0), another by the layout path "A/Label".
  static GameObject* Button(GameObject& parent, const char* szName, const char* szText) {
    GameObject* pButton = Child(parent, szName);
    pButton->AddComponent<ui::Image>();
    pButton->AddComponent<ui::Button>();
    ui::Label* pLabel = Child(*pButton, "Label")->AddComponent<ui::Label>();
    pLabel->SetText(szText);
    return pButton;
  }
  ui::stRect RectOf(const GameObject& object) const {
    ui::stRect rect;
    // EXPECT rather than ASSERT, because a googletest ASSERT cannot be used in a function that
    // returns a value. After a failure the caller goes on with the rectangle as it stands.
    EXPECT_TRUE(m_list.RectOf(object, rect)) << object.Name();
    return rect;
  }

  window::UiDrawList m_list;
};

TEST_F(UiDrawTest, AnchorsPlaceWidgetsFromTheTopOfTheWindowAndCanvasesDrawBySortOrder) {
  GameObject* pTop = Canvas("Top", 5);
  GameObject* pBottom = Canvas("Bottom", 1);
  // Upper half of the screen, and the right quarter of the lower canvas.
  GameObject* pUpper = Placed(*pTop, "Upper", {0, 0.5f}, {1, 1}, {1, 0, 0, 1});
  GameObject* pRight = Placed(*pBottom, "Right", {0.75f, 0}, {1, 1}, {0, 0, 1, 1});
  // A window twice the screen's size shows the same layout stretched.
  m_list.Build(400, 800);
  // Anchors count up from the lower left, but list boxes count down from the top left, so the
  // share 0.5 to 1 becomes y 0 with height 400 of 800.
  EXPECT_EQ(RectOf(*pUpper), (ui::stRect{0, 0, 400, 400}));
  // 0.75 of the 400 pixel width is 300, which leaves 100 for the widget.
  EXPECT_EQ(RectOf(*pRight), (ui::stRect{300, 0, 100, 800}));
  ASSERT_EQ(m_list.Items().size(), 2u);
  EXPECT_EQ(m_list.Items()[0].m_color, (engine::Color{0, 0, 1, 1}));  // the lower canvas first
  EXPECT_EQ(m_list.Items()[1].m_color, (engine::Color{1, 0, 0, 1}));
  // Drawn last, the upper canvas takes the pointer where both are.
  EXPECT_EQ(m_list.HitTest(350, 100), pUpper);
  // y 600 is below the upper widget's edge at 400, so the lower canvas gets the hit. At x 10
  // neither widget is there, and the result is null.
  EXPECT_EQ(m_list.HitTest(350, 600), pRight);
  EXPECT_EQ(m_list.HitTest(10, 600), nullptr);
}

TEST_F(UiDrawTest, UnplacedSiblingsStackAsRowsAndAnOnlyChildFillsItsParent) {
  GameObject* pCanvas = Canvas("Canvas", 0);
  GameObject* pScreen = Child(*pCanvas, "Screen");  // an only child: the whole canvas
  GameObject* pA = Button(*pScreen, "A", "Alpha");
  GameObject* pB = Button(*pScreen, "B", "Beta");
  GameObject* pHidden = Button(*pScreen, "Hidden", "Gone");
  pHidden->SetActive(false);
  m_list.Build(200, 400);
  EXPECT_EQ(RectOf(*pScreen), (ui::stRect{0, 0, 200, 400}));
  const ui::stRect a = RectOf(*pA);
  const ui::stRect b = RectOf(*pB);
  // Two rows (the inactive sibling takes none), apart, A above B.
  EXPECT_LT(a.m_fY + a.m_fHeight, b.m_fY);
  // Two rows in 400 pixels get at most 200 each and three would get at most 133, so more than 150
  // shows that the inactive button took no share.
  EXPECT_GT(a.m_fHeight, 150);
  EXPECT_EQ(a.m_fX, b.m_fX);
  ui::stRect hidden;
  // RectOf answers false for an object that Build left out, which is why this calls the list
  // directly and not the helper that expects success.
  EXPECT_FALSE(m_list.RectOf(*pHidden, hidden));
  // The label fills its button; a click on it goes to the button.
  EXPECT_EQ(RectOf(*pA->GetTransform()->GetChild(0)->GetGameObject()), a);
  GameObject* pHit = m_list.HitTest(a.m_fX + a.m_fWidth / 2, a.m_fY + a.m_fHeight / 2);
  ASSERT_NE(pHit, nullptr);
  // The hit may be the label lying over the button, so ClickTargetOf is what turns it into the
  // object that handles the click.
  EXPECT_EQ(window::ClickTargetOf(*pHit), pA);
}

// Once a template's layout placed a tree, a box left at the default is where the layout wants it.
TEST_F(UiDrawTest, ALaidOutTreeIsNeverStackedAndItsTextsKeepTheirAlignment) {
  GameObject* pCanvas = Canvas("Canvas", 0);
  GameObject* pScreen = Child(*pCanvas, "Screen");
  GameObject* pA = Button(*pScreen, "A", "Alpha");
  GameObject* pB = Button(*pScreen, "B", "Beta");
  ui::stUiLayout layout;
  std::string strError;
  ASSERT_TRUE(ui::ParseUiLayout(R"({"template":"Screen","widgets":{"A/Label":{"align":"left"}}})", layout, strError));
  // The layout names just one label, yet applying it switches off stacking and filling for the
  // whole tree, as the boxes below show.
  ASSERT_TRUE(ui::ApplyUiLayout(*pScreen, layout, strError)) << strError;
  m_list.Build(200, 400);
  // The default box is 100 by 100 and centred: (200 - 100) / 2 = 50 across and (400 - 100) / 2 =
  // 150 down.
  EXPECT_EQ(RectOf(*pScreen), (ui::stRect{50, 150, 100, 100}));
  // Both buttons keep that default box inside the same parent, so they lie on top of each other
  // where stacking would have parted them.
  EXPECT_EQ(RectOf(*pA), RectOf(*pB));
  std::vector<ui::eTextAlign> listAligns;
  for (const window::stDrawItem& item : m_list.Items()) {
    if (item.m_eKind == window::eDrawKind::Text) listAligns.push_back(item.m_eAlign);
  }
  // Texts come in sibling order: A's label with the alignment from the layout, then B's, which the
  // layout does not mention and which stays centred.
  EXPECT_EQ(listAligns, (std::vector<ui::eTextAlign>{ui::eTextAlign::Left, ui::eTextAlign::Center}));
}

TEST_F(UiDrawTest, ButtonsShowPressedAndDisabledAndHiddenGroupsDrawNothing) {
  GameObject* pCanvas = Canvas("Canvas", 0);
  GameObject* pOn = Button(*pCanvas, "On", "On");
  GameObject* pOff = Button(*pCanvas, "Off", "Off");
  pOff->GetComponent<ui::Button>()->SetInteractable(false);
  GameObject* pFaded = Button(*pCanvas, "Faded", "Faded");
  pFaded->AddComponent<ui::CanvasGroup>()->SetAlpha(0);
  // Finds the first rectangle drawn for an object. The kind has to be checked as well as the
  // target, since an object can be behind other kinds of item. A missing object fails the test but
  // still returns a colour, so the later checks run.
  const auto colourOf = [&](const GameObject& object) {
    for (const window::stDrawItem& item : m_list.Items()) {
      if (item.m_target.Get() == &object && item.m_eKind == window::eDrawKind::Rect) return item.m_color;
    }
    ADD_FAILURE() << object.Name() << " not drawn";
    return engine::Color{};
  };
  m_list.Build(200, 400);
  EXPECT_EQ(colourOf(*pOn), (engine::Color{1, 1, 1, 1}));
  EXPECT_LT(colourOf(*pOff).r, 1.f);
  EXPECT_LT(colourOf(*pOff).a, 1.f);
  // A group with alpha 0 gives no items at all, not items that are fully transparent, so its text
  // must not turn up in the list.
  for (const window::stDrawItem& item : m_list.Items()) EXPECT_NE(item.m_strText, "Faded");
  // The third argument is the widget being pressed. Its colour darkens, but less than a disabled
  // button's, so the two states can be told apart.
  m_list.Build(200, 400, pOn);
  EXPECT_LT(colourOf(*pOn).r, 1.f);
  EXPECT_GT(colourOf(*pOn).r, colourOf(*pOff).r);
}

TEST_F(UiDrawTest, AScrollViewClipsItsContentForTheEyeAndThePointer) {
  GameObject* pCanvas = Canvas("Canvas", 0);
  GameObject* pView = Placed(*pCanvas, "View", {0, 0.5f}, {1, 1}, {0, 0, 0, 1});
  // With the view itself out of hit testing, a hit can come only from the content.
  pView->GetComponent<ui::Image>()->SetRaycastTarget(false);
  pView->AddComponent<ui::ScrollRect>();
  // Content running past the bottom of the view, down the whole screen.
  GameObject* pContent = Child(*pView, "Content");
  auto* pRect = pContent->GetComponent<ui::RectTransform>();
  // Anchors are shares of the view, which is 200 high. From -1 to 1 makes the content 400 high,
  // starting at the view's top and reaching the bottom of the window.
  pRect->SetAnchorMin({0, -1});
  pRect->SetAnchorMax({1, 1});
  pRect->SetSizeDelta({0, 0});
  pContent->AddComponent<ui::Image>();
  m_list.Build(200, 400);
  EXPECT_EQ(m_list.HitTest(100, 100), pContent);
  EXPECT_EQ(m_list.HitTest(100, 300), nullptr);  // drawn below the view, so not there
  // A child is drawn after its parent, so the last item is the content. It keeps its full box and
  // carries the view's box as a separate clip.
  const window::stDrawItem& item = m_list.Items().back();
  ASSERT_TRUE(item.m_bClipped);
  EXPECT_EQ(item.m_clip, (ui::stRect{0, 0, 200, 200}));
}

// Pixels of an RGB picture.
struct stPixel {
  int r, g, b;
};
stPixel At(const render::stImage& image, int nX, int nY) {
  // Rows run from the top with three values a pixel and no padding. Pixel (3, 3) of a picture 200
  // wide starts at (3 * 200 + 3) * 3 = 1809. The caller must keep x and y inside the picture, as
  // nothing here checks them.
  const size_t n = (static_cast<size_t>(nY) * static_cast<size_t>(image.m_nWidth) + static_cast<size_t>(nX)) * 3;
  return {image.m_arrPixels[n], image.m_arrPixels[n + 1], image.m_arrPixels[n + 2]};
}

TEST_F(UiDrawTest, AScrollViewMovesItsContentByTheWheelOrADragAndStopsAtItsEnds) {
  GameObject* pCanvas = Canvas("Canvas", 0);
  GameObject* pView = Placed(*pCanvas, "View", {0, 0.5f}, {1, 1}, {0, 0, 0, 1});
  auto* pScroll = pView->AddComponent<ui::ScrollRect>();
  // Content three times the view's height, its top where the view's is.
  GameObject* pContent = Child(*pView, "Content");
  auto* pRect = pContent->GetComponent<ui::RectTransform>();
  // From -2 to 1 is three times the view's 200, so the content is 600 high and has 600 - 200 = 400
  // to scroll.
  pRect->SetAnchorMin({0, -2});
  pRect->SetAnchorMax({1, 1});
  pRect->SetSizeDelta({0, 0});
  pContent->AddComponent<ui::Image>();
  // The scroll view moves the object it is given here.
  pScroll->SetContent(pContent->GetTransform());
  m_list.Build(200, 400);
  ui::stRect view;
  float fContent = 0;
  // Besides the scroll view, the call fills in the view's box and the content's height, the two
  // numbers ScrollBy needs.
  ASSERT_EQ(m_list.ScrollViewAt(100, 100, view, fContent), pScroll);
  EXPECT_EQ(view, (ui::stRect{0, 0, 200, 200}));
  EXPECT_EQ(fContent, 600);
  // A miss must leave view and fContent as they were, because the scrolling below still uses them.
  EXPECT_EQ(m_list.ScrollViewAt(100, 300, view, fContent), nullptr);
  EXPECT_EQ(RectOf(*pContent).m_fY, 0);

  // A hundred pixels up of four hundred to scroll.
  EXPECT_TRUE(pScroll->ScrollBy(100, view.m_fHeight, fContent));
  // Position 1 is the top and 0 the bottom, so 100 of 400 scrolled is 1 - 0.25 = 0.75.
  EXPECT_FLOAT_EQ(pScroll->VerticalNormalizedPosition(), 0.75f);
  m_list.Build(200, 400);
  EXPECT_EQ(RectOf(*pContent).m_fY, -100);
  // Past the end it stays at the end; content that fits does not scroll.
  pScroll->ScrollBy(1000, view.m_fHeight, fContent);
  m_list.Build(200, 400);
  // The furthest the content's top can go is 200 - 600 = -400, where its bottom meets the view's
  // bottom.
  EXPECT_EQ(RectOf(*pContent).m_fY, -400);
  // Content of 150 in a view of 200 has nothing to scroll: the call reports false and the position
  // stays at 0 from before.
  EXPECT_FALSE(pScroll->ScrollBy(50, 200, 150));
  EXPECT_FLOAT_EQ(pScroll->VerticalNormalizedPosition(), 0);
}

TEST_F(UiDrawTest, AnInputFieldIsABoxThatTakesTheClickAndShowsItsCaretWhenFocused) {
  GameObject* pCanvas = Canvas("Canvas", 0);
  GameObject* pName = Child(*pCanvas, "Name");
  auto* pField = pName->AddComponent<ui::InputField>();
  pField->SetText("ab");
  m_list.Build(200, 400);
  // No Image was added to the object, yet the input field alone is enough to take the pointer. As
  // an only child it fills the canvas, so the centre is inside it.
  EXPECT_EQ(m_list.HitTest(100, 200), pName);
  // Returns a pointer into the list's own items, so it is called afresh after each Build and the
  // result is not kept.
  const auto textOf = [&]() -> const window::stDrawItem* {
    for (const window::stDrawItem& item : m_list.Items()) {
      if (item.m_bEditText) return &item;
    }
    return nullptr;
  };
  ASSERT_NE(textOf(), nullptr);
  EXPECT_EQ(textOf()->m_strText, "ab");
  // A caret of -1 means that the field is not focused and no caret is shown.
  EXPECT_EQ(textOf()->m_nCaret, -1);

  // The click gives the field focus. Left then moves the caret from after "ab" to between the two
  // letters, which is where the composition goes in.
  ASSERT_TRUE(ui::EventSystem::Click(*pName));
  pField->Edit(ui::eEditKey::Left);
  pField->SetComposition("\xED\x95\x9C");
  m_list.Build(200, 400);
  ASSERT_NE(textOf(), nullptr);
  // The literal is split because a hex escape takes in as many hex digits as follow, and b is one
  // of them.
  EXPECT_EQ(textOf()->m_strText,
            "a\xED\x95\x9C"
            "b");
  // The caret counts bytes, not characters: one for "a" and three for the composition text puts it
  // at 4.
  EXPECT_EQ(textOf()->m_nCaret, 4);
  // Painted, the caret is a dark bar on the light box.
  std::string strError;
  auto pTarget = window::OffscreenTarget::Create(200, 400, window::kDefaultFont, strError);
  ASSERT_TRUE(pTarget) << strError;
  pTarget->Paint(m_list);
  const render::stImage image = pTarget->Read();
  // Counts dark pixels in the hundred rows around the window's middle, where the field's line of
  // text and its caret stand. Red alone is enough to tell dark from the light box.
  int nDark = 0;
  for (int y = 150; y < 250; ++y) {
    for (int x = 0; x < 200; ++x) nDark += At(image, x, y).r < 60 ? 1 : 0;
  }
  EXPECT_GT(nDark, 30);
}

TEST_F(UiDrawTest, SpritesTakeTheTablesColourAndGlyphOrAHashedColourAndTheirName) {
  window::PlaceholderArt art;
  std::string strError;
  ASSERT_TRUE(art.Load(R"({"sprites": [
      {"name": "icon_gold", "color": "#FF0000", "glyph": "G"},
      {"prefix": "icon_", "color": "#00FF00", "glyph": "I"},
      {"prefix": "icon_speed_", "color": "#0000FF80", "glyph": ">>"}]})",
                       strError))
      << strError;
  m_list.SetPlaceholderArt(&art);
  GameObject* pCanvas = Canvas("Canvas", 0);
  // Gives each icon its own child of the canvas, named after its sprite, so that a failed lookup
  // below names the sprite.
  const auto spriteImage = [&](const char* szSprite, engine::Color tint) {
    GameObject* pIcon = Child(*pCanvas, szSprite);
    auto* pImage = pIcon->AddComponent<ui::Image>();
    pImage->SetColor(tint);
    pImage->SetSprite(std::make_shared<ui::Sprite>(ui::Sprite{szSprite, 64, 64}));
    return pIcon;
  };
  const engine::Color kWhite{1, 1, 1, 1};
  GameObject* pGold = spriteImage("icon_gold", kWhite);
  GameObject* pSpeed = spriteImage("icon_speed_2", {1, 1, 1, 0.5f});
  GameObject* pTicket = spriteImage("icon_ticket", kWhite);
  GameObject* pOther = spriteImage("frame_hero", kWhite);
  m_list.Build(200, 400);
  // Returns a copy of the first item drawn for the object, or an empty item together with a test
  // failure.
  const auto itemOf = [&](const GameObject& object) {
    for (const window::stDrawItem& item : m_list.Items()) {
      if (item.m_target.Get() == &object) return item;
    }
    ADD_FAILURE() << object.Name() << " not drawn";
    return window::stDrawItem{};
  };
  // This sprite also matches the prefix "icon_", so red shows that an exact name goes before a
  // prefix.
  EXPECT_EQ(itemOf(*pGold).m_color, (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(itemOf(*pGold).m_strGlyph, "G");
  // A listed sprite shows its glyph in place of its name. An unlisted one, further down, does the
  // opposite.
  EXPECT_EQ(itemOf(*pGold).m_strText, "");
  // The longer prefix wins, and the image's colour tints the sprite's.
  EXPECT_EQ(itemOf(*pSpeed).m_strGlyph, ">>");
  // The table's alpha 80 in hex is 128 of 255, and the tint halves it to about 0.25.
  EXPECT_NEAR(itemOf(*pSpeed).m_color.a, 0.5f * 128 / 255.f, 1e-4);
  EXPECT_EQ(itemOf(*pTicket).m_strGlyph, "I");
  EXPECT_EQ(itemOf(*pOther).m_color, window::HashedColor("frame_hero"));
  EXPECT_EQ(itemOf(*pOther).m_strText, "frame_hero");
  EXPECT_EQ(itemOf(*pOther).m_strGlyph, "");
  // One letter's difference must change the hashed colour, or similar names would look alike.
  EXPECT_NE(window::HashedColor("frame_hero"), window::HashedColor("frame_hera"));
}

TEST_F(UiDrawTest, ABadPlaceholderTableSaysWhereAndLeavesEverySpriteHashed) {
  // Pairs a bad table with words the error must contain, so that the message leads to the faulty
  // entry or member and does not merely say that loading failed.
  const std::vector<std::pair<const char*, const char*>> listCases = {
      {"[", "not JSON"},
      {R"({"sprite": []})", "\"sprites\""},
      {R"({"sprites": [3]})", "sprites[0]"},
      {R"({"sprites": [{"color": "#FFFFFF", "glyph": ""}]})", "sprites[0] needs one of"},
      {R"({"sprites": [{"name": "a", "prefix": "b", "color": "#FFFFFF", "glyph": ""}]})", "sprites[0] needs one of"},
      {R"({"sprites": [{"name": "a", "color": "#FFFFFF", "glyph": ""}, {"name": 5, "color": "#FFFFFF", "glyph": ""}]})",
       "sprites[1].name"},
      {R"({"sprites": [{"name": "a", "color": "#FFF", "glyph": ""}]})", "sprites[0].color"},
      {R"({"sprites": [{"name": "a", "color": "#GGGGGG", "glyph": ""}]})", "sprites[0].color"},
      {R"({"sprites": [{"name": "a", "color": "#FFFFFF"}]})", "sprites[0].glyph"},
      {R"({"sprites": [{"name": "a", "color": "#FFFFFF", "glyph": "a very long glyph text"}]})", "sprites[0].glyph"},
      {R"({"sprites": [{"name": "a", "color": "#FFFFFF", "glyph": "", "size": 3}]})", "unknown member \"size\""},
  };
  for (const auto& [szTable, szWhere] : listCases) {
    window::PlaceholderArt art;
    std::string strError;
    EXPECT_FALSE(art.Load(szTable, strError)) << szTable;
    EXPECT_NE(strError.find(szWhere), std::string::npos) << szTable << ": " << strError;
    // One bad entry rejects the whole table. In the case where sprites[1] is wrong, the good "a"
    // before it is not kept either, so Find falls back to the hashed colour.
    EXPECT_EQ(art.Size(), 0u) << szTable;
    EXPECT_FALSE(art.Find("a").m_bListed);
    EXPECT_EQ(art.Find("a").m_color, window::HashedColor("a"));
  }
}

TEST_F(UiDrawTest, TheShippedPlaceholderTableReadsAndTellsTheTopBarsIconsApart) {
  const auto strTable = device::ReadText(std::string(VORNA_CONTENT_DIR) + "/placeholder_art.json");
  // The read can fail, so the result is checked before it is dereferenced below.
  ASSERT_TRUE(strTable);
  window::PlaceholderArt art;
  std::string strError;
  ASSERT_TRUE(art.Load(*strTable, strError)) << strError;
  std::vector<std::string> listGlyphs;
  for (const char* szSprite :
       {"icon_gold", "icon_cash", "icon_speed_1", "icon_speed_3", "icon_rachel_1", "icon_raul_1", "icon_dark_mage"}) {
    const window::stPlaceholder placeholder = art.Find(szSprite);
    EXPECT_TRUE(placeholder.m_bListed) << szSprite;
    EXPECT_FALSE(placeholder.m_strGlyph.empty()) << szSprite;
    // Each glyph is compared with those already collected, so two icons sharing one fail at the
    // second of them.
    EXPECT_EQ(std::count(listGlyphs.begin(), listGlyphs.end(), placeholder.m_strGlyph), 0) << szSprite;
    listGlyphs.push_back(placeholder.m_strGlyph);
  }
}

TEST_F(UiDrawTest, TinyAndEmptyWindowsBuildWithoutDividingByZero) {
  GameObject* pCanvas = Canvas("Canvas", 0);
  Button(*pCanvas, "A", "Alpha");
  Button(*pCanvas, "B", "Beta");
  // A window without width gives an empty list, and a hit test on an empty list finds nothing.
  m_list.Build(0, 400);
  EXPECT_TRUE(m_list.Items().empty());
  EXPECT_EQ(m_list.HitTest(0, 0), nullptr);
  // Here the window has a size but the screen has none, so scaling from screen to window would
  // divide by zero. Items may or may not be drawn, but their numbers must be finite.
  ui::Screen::SetSize(0, 0);
  m_list.Build(1, 1);
  for (const window::stDrawItem& item : m_list.Items()) {
    EXPECT_TRUE(std::isfinite(item.m_rect.m_fX) && std::isfinite(item.m_rect.m_fWidth)) << item.m_strText;
  }
}

TEST_F(UiDrawTest, SceneFiguresStandWhereTheCameraSeesThemInTheirSidesColours) {
  // A helper camera made first, far away, does not decide what the screen shows.
  GameObject* pHelper = GameObject::Create("BoardCamera");
  pHelper->AddComponent<render::Camera>();
  pHelper->GetTransform()->SetPosition({100, 0, -10});
  GameObject* pCamera = GameObject::Create("Main Camera");
  pCamera->AddComponent<render::Camera>();
  pCamera->AddComponent<render::OrthographicLens>()->m_fOrthographicSize = 5;
  // Build takes its scene figures from this function. The lambda captures nothing, so it holds no
  // reference to locals of the test.
  window::SetSceneShapeSource([](std::vector<window::stSceneShape>& listShapes) {
    listShapes.push_back({window::eShapeKind::Hero, {-2, 0, 0}, true, 0.5f, {}, {}});
    listShapes.push_back({window::eShapeKind::Monster, {2, 0, 0}, false, -1, {}, {}});
    listShapes.push_back({window::eShapeKind::Board, {2, 1, 0}, true, -1, "123", {1, 1, 0, 1}});
  });
  m_list.Build(200, 400);
  // These pointers lead into the list's items and are good until the next Build, which is why the
  // second half of the test searches again.
  std::vector<const window::stDrawItem*> listBodies;
  const window::stDrawItem* pBoard = nullptr;
  for (const window::stDrawItem& item : m_list.Items()) {
    if (item.m_eKind == window::eDrawKind::Ellipse) listBodies.push_back(&item);
    if (item.m_eKind == window::eDrawKind::Text && item.m_strText == "123") pBoard = &item;
  }
  // Figures draw one ellipse each, in the order the source gave them, hero first. The board adds
  // its text and no ellipse.
  ASSERT_EQ(listBodies.size(), 2u);
  const float fHeroX = listBodies[0]->m_rect.m_fX + listBodies[0]->m_rect.m_fWidth / 2;
  const float fMonsterX = listBodies[1]->m_rect.m_fX + listBodies[1]->m_rect.m_fWidth / 2;
  // 10 world units high in 400 pixels: 40 pixels a unit, around the window's centre.
  EXPECT_NEAR(fHeroX, 100 - 80, 0.5f);
  EXPECT_NEAR(fMonsterX, 100 + 80, 0.5f);
  EXPECT_NEAR(listBodies[0]->m_rect.m_fY + listBodies[0]->m_rect.m_fHeight, 200, 0.5f);  // feet on y = 0
  EXPECT_NE(listBodies[0]->m_color, listBodies[1]->m_color);
  ASSERT_NE(pBoard, nullptr);
  EXPECT_LT(pBoard->m_rect.m_fY, 200);  // a unit up is higher on the window
  // The figures are scenery: the pointer passes them.
  EXPECT_EQ(m_list.HitTest(fHeroX, 190), nullptr);

  // A lens that keeps 16 units across makes this portrait view 32 units high: 12.5 pixels a
  // unit, the figures drawn to that scale, with the camera's position at 0.6 of the height.
  ui::Screen::SetSize(200, 400);
  auto* pLens = pCamera->GetComponent<render::OrthographicLens>();
  pLens->m_fMinimumWidth = 16;
  pLens->m_fCentreY = 0.6f;
  m_list.Build(200, 400);
  const auto first = std::find_if(m_list.Items().begin(), m_list.Items().end(), [](const window::stDrawItem& item) {
    return item.m_eKind == window::eDrawKind::Ellipse;
  });
  ASSERT_NE(first, m_list.Items().end());
  // At 200 / 16 = 12.5 pixels a unit the hero's 2 units are now 25 pixels.
  EXPECT_NEAR(first->m_rect.m_fX + first->m_rect.m_fWidth / 2, 100 - 25, 0.5f);
  EXPECT_NEAR(first->m_rect.m_fWidth, 0.8f * 12.5f, 0.5f);
  // The centre share counts from the bottom, so 0.6 puts the camera's height, and the feet at y 0,
  // at 400 * 0.4 = 160 pixels from the top.
  EXPECT_NEAR(first->m_rect.m_fY + first->m_rect.m_fHeight, 400 * (1 - 0.6f), 0.5f);
}

TEST_F(UiDrawTest, ARawImageShowsWhatTheCameraOfItsTextureSeesInsideItsBox) {
  // The screen's camera and a second one far off that draws into a texture.
  GameObject* pMain = GameObject::Create("Main Camera");
  pMain->AddComponent<render::Camera>();
  pMain->AddComponent<render::OrthographicLens>()->m_fOrthographicSize = 5;
  GameObject* pSecond = GameObject::Create("ArenaCamera");
  auto* pSecondCamera = pSecond->AddComponent<render::Camera>();
  pSecond->AddComponent<render::OrthographicLens>()->m_fOrthographicSize = 5;
  pSecond->GetTransform()->SetPosition({100, 0, -10});
  // The link between camera and image is the texture's name: the RawImage below asks for the same
  // one.
  pSecondCamera->SetTargetTexture(std::make_shared<render::RenderTexture>(64, 64, 24, "ArenaTexture"));
  window::SetSceneShapeSource([](std::vector<window::stSceneShape>& listShapes) {
    listShapes.push_back({window::eShapeKind::Hero, {100, 0, 0}, true, 0.5f, {}, {}});
    // The monster is 30 units right of the second camera. The picture is 200 pixels high for 10
    // units, so it lands 600 pixels right of the middle, well past the box.
    listShapes.push_back({window::eShapeKind::Monster, {130, 0, 0}, false, -1, {}, {}});
  });
  GameObject* pCanvas = Canvas("Canvas", 0);
  GameObject* pView = Placed(*pCanvas, "View", {0, 0.5f}, {1, 1}, {0, 0, 0, 1});
  GameObject* pPicture = Child(*pView, "Picture");
  auto* pPictureRect = pPicture->GetComponent<ui::RectTransform>();
  pPictureRect->SetAnchorMin({0, 0});
  pPictureRect->SetAnchorMax({1, 1});
  pPictureRect->SetSizeDelta({0, 0});
  auto* pRaw = pPicture->AddComponent<ui::RawImage>();
  pRaw->SetTextureName("ArenaTexture");
  m_list.Build(200, 400);
  ui::stRect box;
  ASSERT_TRUE(m_list.RectOf(*pRaw->GetGameObject(), box));
  std::vector<const window::stDrawItem*> listClipped;
  for (const window::stDrawItem& item : m_list.Items()) {
    // The clip marks the figures drawn inside the picture, since those drawn for the screen's own
    // camera carry none.
    if (item.m_eKind == window::eDrawKind::Ellipse && item.m_bClipped) listClipped.push_back(&item);
  }
  // The hero in the middle of the second camera's view stands in the middle of the picture; the
  // monster beyond that view is clipped away by the box.
  ASSERT_EQ(listClipped.size(), 2u);
  const window::stDrawItem& hero = *listClipped[0];
  EXPECT_NEAR(hero.m_rect.m_fX + hero.m_rect.m_fWidth / 2, box.m_fX + box.m_fWidth / 2, 0.5f);
  EXPECT_NEAR(hero.m_rect.m_fY + hero.m_rect.m_fHeight, box.m_fY + box.m_fHeight / 2, 0.5f);
  EXPECT_EQ(hero.m_clip.m_fX, box.m_fX);
  EXPECT_EQ(hero.m_clip.m_fHeight, box.m_fHeight);
  EXPECT_GT(listClipped[1]->m_rect.m_fX, box.m_fX + box.m_fWidth);

  // Without a camera of that texture the image is a plain box.
  pRaw->SetTextureName("NoSuchTexture");
  m_list.Build(200, 400);
  for (const window::stDrawItem& item : m_list.Items()) EXPECT_FALSE(item.m_bClipped) << item.m_strText;
}

TEST_F(UiDrawTest, AnOffscreenFrameShowsTheWidgetsColoursAndTextAndSurvivesAPngRoundTrip) {
  GameObject* pCanvas = Canvas("Canvas", 0);
  GameObject* pPanel = Placed(*pCanvas, "Panel", {0, 0.5f}, {1, 1}, {1, 0, 0, 1});
  ui::Label* pLabel = Child(*pPanel, "Label")->AddComponent<ui::Label>();
  pLabel->SetText("WWWW");
  // Large wide letters cover enough pixels to be counted. The label is an only child and fills the
  // panel, so its text is centred near (100, 100), the middle of the area scanned below.
  pLabel->SetFontSize(40);
  std::string strError;
  auto pTarget = window::OffscreenTarget::Create(200, 400, window::kDefaultFont, strError);
  ASSERT_TRUE(pTarget) << strError;
  m_list.Build(200, 400);
  pTarget->Paint(m_list);
  const render::stImage image = pTarget->Read();
  ASSERT_EQ(image.m_nWidth, 200);
  ASSERT_EQ(image.m_nHeight, 400);
  // A corner far from the text shows the panel's plain red, and shows that row 0 of the picture is
  // the top of the window.
  const stPixel corner = At(image, 3, 3);
  EXPECT_EQ(corner.r, 255);
  EXPECT_EQ(corner.g, 0);
  const stPixel below = At(image, 100, 300);
  EXPECT_LT(below.r, 100);  // the background
  int nText = 0;
  for (int y = 80; y < 120; ++y) {
    for (int x = 40; x < 160; ++x) {
      const stPixel p = At(image, x, y);
      nText += (p.g > 128 || p.r < 128) ? 1 : 0;  // white glyphs or their dark shadow
    }
  }
  EXPECT_GT(nText, 100);

  TempFolder folder;
  const std::string strFile = folder.Path() + "/frame.png";
  ASSERT_TRUE(window::WritePng(strFile, image, strError)) << strError;
  render::stImage back;
  ASSERT_TRUE(window::ReadPng(strFile, back, strError)) << strError;
  EXPECT_EQ(back.m_nWidth, 200);
  // PNG loses nothing, so the pixels must come back exactly. Equal data at an equal width settles
  // the height too.
  EXPECT_EQ(back.m_arrPixels, image.m_arrPixels);
}

// Uses no fixture, since nothing here touches widgets, the runtime or the screen size.
TEST(WindowFailuresTest, MissingFontsAndEmptyPicturesFailWithAReason) {
  std::string strError;
  EXPECT_FALSE(window::OffscreenTarget::Create(10, 10, "/nonexistent/font.ttf", strError));
  EXPECT_NE(strError.find("font"), std::string::npos) << strError;
  window::stWindowConfig config;
  config.m_strFontPath = "/nonexistent/font.ttf";
  // Cleared between calls, so that a message left from the call before cannot satisfy the next
  // check.
  strError.clear();
  EXPECT_FALSE(window::DesktopWindow::Open(config, strError));
  EXPECT_NE(strError.find("is missing"), std::string::npos) << strError;
  std::vector<uint8_t> arrBytes;
  strError.clear();
  // A picture of no size is refused with a reason and not written as an empty file.
  EXPECT_FALSE(window::EncodePng(render::stImage{}, arrBytes, strError));
  EXPECT_FALSE(strError.empty());
  render::stImage image;
  EXPECT_FALSE(window::ReadPng("/nonexistent/shot.png", image, strError));
}

}  // namespace
