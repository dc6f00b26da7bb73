/*
 * Exercises the ui widgets by calls alone: clicks go through ui::EventSystem, key presses through
 * ui::Input, and typing straight into the fields. The fixtures share a base that resets the engine
 * runtime around a test, since the engine, the input and the event system are reached through
 * static calls and would otherwise carry state over. Many tests hang a listener on a widget that
 * appends to a vector, act, and compare that vector, which checks the number and order of events
 * as well as their values. Frames run only when a test calls Tick, which it does where the outcome
 * is due in a frame, such as the end of a destroyed object or a key going down.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Prefab.h"
#include "platform/ui/Ui.h"

using engine::GameObject;

namespace {

// A fixture that overrides SetUp must call this one first: objects created before the reset would
// be lost to it.
class UiTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::ResetRuntime(); }
  void TearDown() override { engine::ResetRuntime(); }
  // Runs one frame by hand. Object pointers may go stale here, because objects given to
  // engine::Destroy are gone once it returns.
  static void Tick() { engine::Engine::Instance().Tick(0.016); }
};

// Root (Canvas) / Panel / OkButton, the shape of every screen.
class UiClickTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Zeroed here and not only by the member initializer, because ABlockedButtonIsNotClicked calls
    // SetUp again and again on the same fixture object.
    m_nClicks = 0;
    m_pRoot = GameObject::Create("Root");
    m_pRoot->AddComponent<ui::Canvas>();
    m_pPanel = GameObject::Create("Panel", m_pRoot->GetTransform());
    m_pButtonObject = GameObject::Create("OkButton", m_pPanel->GetTransform());
    m_pButton = m_pButtonObject->AddComponent<ui::Button>();
    // The listener holds the fixture through this. The reset in TearDown runs while the fixture is
    // still alive, so the count is there for as long as the button is.
    m_pButton->OnClick().Add([this] { ++m_nClicks; });
  }

 public:  // the blocking cases below reach in through a reference
  // These point to objects the runtime owns, so a reset leaves them stale until SetUp assigns them
  // again. Protected access would not do for the lambdas in the test: a derived class may not
  // reach protected members through a reference to its base.
  GameObject* m_pRoot = nullptr;
  GameObject* m_pPanel = nullptr;
  GameObject* m_pButtonObject = nullptr;
  ui::Button* m_pButton = nullptr;
  int m_nClicks = 0;
};

TEST_F(UiClickTest, ClickByPathReachesTheButtonListeners) {
  EXPECT_TRUE(ui::EventSystem::ClickPath("Root/Panel/OkButton"));
  // A bare name finds the same button as the full path, which is why two clicks are counted below.
  EXPECT_TRUE(ui::EventSystem::ClickPath("OkButton"));
  EXPECT_EQ(m_nClicks, 2);

  // The path is relative to the object passed in, so "Root" is left out here, while ClickPath
  // above starts with it.
  EXPECT_EQ(ui::FindWidget<ui::Button>(*m_pRoot, "OkButton"), m_pButton);
  EXPECT_EQ(ui::FindWidget<ui::Button>(*m_pRoot, "Panel/OkButton"), m_pButton);

  EXPECT_FALSE(ui::EventSystem::ClickPath("Root/Panel/Missing"));
  EXPECT_FALSE(ui::EventSystem::ClickPath("Root/Panel"));  // no widget on it
  EXPECT_FALSE(ui::EventSystem::ClickPath(""));
  // Still 2: the three refused paths have not run the listener.
  EXPECT_EQ(m_nClicks, 2);
}

TEST_F(UiClickTest, ABlockedButtonIsNotClicked) {
  // Code may still click past a group that only stops the pointer.
  struct stCase {
    const char* m_szWhat;
    // Takes the fixture as an argument instead of capturing objects, because the table is built
    // before the loop makes the objects the case will act on.
    std::function<void(UiClickTest&)> m_fnBlock;
    // What Button::Click called directly should return; true only for the raycast case.
    bool m_bCodeClickWorks;
  };
  const std::vector<stCase> listCases = {
      {"group above not interactable",
       [](UiClickTest& t) { t.m_pRoot->AddComponent<ui::CanvasGroup>()->SetInteractable(false); }, false},
      {"group above lets no raycast through",
       [](UiClickTest& t) { t.m_pPanel->AddComponent<ui::CanvasGroup>()->SetBlocksRaycasts(false); }, true},
      {"parent inactive", [](UiClickTest& t) { t.m_pPanel->SetActive(false); }, false},
      {"button not interactable", [](UiClickTest& t) { t.m_pButton->SetInteractable(false); }, false},
      {"button component disabled", [](UiClickTest& t) { t.m_pButton->SetEnabled(false); }, false},
  };
  for (const stCase& testCase : listCases) {
    SCOPED_TRACE(testCase.m_szWhat);
    // Rebuilds the tree for the next case, so that the block of one does not add to that of
    // another.
    TearDown();
    SetUp();
    testCase.m_fnBlock(*this);
    // Both pointer routes, by object and by path, have to refuse.
    EXPECT_FALSE(ui::EventSystem::Click(*m_pButtonObject));
    EXPECT_FALSE(ui::EventSystem::ClickPath("Root/Panel/OkButton"));
    // Has to come before the direct click below, which in the raycast case does run the listener
    // and would make the count 1.
    EXPECT_EQ(m_nClicks, 0);
    EXPECT_EQ(m_pButton->Click(), testCase.m_bCodeClickWorks);
  }

  // A disabled group no longer counts, and the inactive button is still found for binding.
  TearDown();
  SetUp();
  auto* pGroup = m_pPanel->AddComponent<ui::CanvasGroup>();
  pGroup->SetInteractable(false);
  // The group still says not interactable; being disabled is what takes it out of the decision.
  pGroup->SetEnabled(false);
  EXPECT_TRUE(ui::EventSystem::Click(*m_pButtonObject));
  m_pPanel->SetActive(false);
  // Inactive objects are included by default. With false as the third argument the button is left
  // out although only its parent was switched off, so the state of the ancestors counts too.
  EXPECT_EQ(ui::FindInChildren(*m_pRoot, "OkButton"), m_pButtonObject);
  EXPECT_EQ(ui::FindInChildren(*m_pRoot, "OkButton", false), nullptr);
}

TEST_F(UiTest, ToggleGroupKeepsOneOnAndRaisesOnlyOnChange) {
  GameObject* pRoot = GameObject::Create("Tabs");
  auto* pGroup = pRoot->AddComponent<ui::ToggleGroup>();
  std::vector<std::string> listEvents;
  std::vector<ui::Toggle*> listToggles;
  for (const char* szName : {"A", "B", "C"}) {
    auto* pToggle = GameObject::Create(szName, pRoot->GetTransform())->AddComponent<ui::Toggle>();
    pToggle->SetGroup(pGroup);
    // szName is captured by value and points to a string literal, so it stays valid after the
    // loop; listEvents is captured by reference and collects from all three toggles in one order.
    pToggle->OnValueChanged().Add(
        [&listEvents, szName](bool bOn) { listEvents.push_back(std::string(szName) + (bOn ? "+" : "-")); });
    listToggles.push_back(pToggle);
  }
  ui::Toggle& a = *listToggles[0];
  ui::Toggle& b = *listToggles[1];
  ui::Toggle& c = *listToggles[2];

  a.SetIsOn(true);
  // Setting the value it already has raises nothing, hence a single "A+".
  a.SetIsOn(true);
  EXPECT_EQ(listEvents, (std::vector<std::string>{"A+"}));

  // The one that was on goes off before the new one hears it is on.
  listEvents.clear();
  // A click flips the toggle, here from off to on, and the group then turns A off.
  EXPECT_TRUE(ui::EventSystem::ClickPath("Tabs/B"));
  EXPECT_EQ(listEvents, (std::vector<std::string>{"A-", "B+"}));
  EXPECT_EQ(pGroup->ActiveToggle(), &b);

  // Without switch-off the only toggle that is on stays on, by code and by click.
  listEvents.clear();
  b.SetIsOn(false);
  // True says that the click reached a usable toggle, not that its value changed.
  EXPECT_TRUE(ui::EventSystem::ClickPath("Tabs/B"));
  EXPECT_TRUE(b.IsOn());
  EXPECT_TRUE(listEvents.empty());

  // Silent changes still keep the group consistent.
  c.SetIsOnWithoutNotify(true);
  EXPECT_TRUE(listEvents.empty());
  // C coming on turned B off as well, and neither of them raised an event.
  EXPECT_FALSE(b.IsOn());
  EXPECT_EQ(pGroup->ActiveToggle(), &c);

  // From here on the group may have no toggle on, so switching C off is no longer refused as it
  // was for B.
  pGroup->SetAllowSwitchOff(true);
  c.SetIsOn(false);
  EXPECT_EQ(listEvents, (std::vector<std::string>{"C-"}));
  EXPECT_FALSE(pGroup->AnyTogglesOn());

  // Joining while on switches the group's other toggle off; a destroyed member leaves the group.
  a.SetIsOnWithoutNotify(true);
  auto* pLate = GameObject::Create("D", pRoot->GetTransform())->AddComponent<ui::Toggle>();
  // Switched on before it has a group, so it is the joining itself that turns A off.
  pLate->SetIsOnWithoutNotify(true);
  pLate->SetGroup(pGroup);
  EXPECT_FALSE(a.IsOn());
  engine::Destroy(pLate->GetGameObject());
  // The destroyed toggle leaves the group in this frame. It was the one that was on, and A does
  // not come back on in its place, so three members remain with none on.
  Tick();
  EXPECT_EQ(pGroup->Toggles().size(), 3u);
  EXPECT_FALSE(pGroup->AnyTogglesOn());
}

TEST_F(UiTest, SliderClampsRoundsAndRaisesOnlyOnChange) {
  struct stCase {
    float m_fMin, m_fMax;
    bool m_bWhole;
    float m_fStart, m_fSet, m_fExpected;
    // When true, exactly one event with m_fExpected must arrive; when false, none.
    bool m_bRaised;
  };
  // With whole numbers the comparison is made after rounding: from 4, setting 6.6 gives 7 and an
  // event, while 4.2 rounds back to 4 and gives none. 12.4 ends at the maximum of 10. A NaN is
  // ignored, so the 5 stays.
  const std::vector<stCase> listCases = {
      {0, 1, false, 0.5f, 0.25f, 0.25f, true}, {0, 1, false, 0.5f, 2.f, 1.f, true},
      {0, 1, false, 0.5f, -3.f, 0.f, true},    {0, 1, false, 1.f, 5.f, 1.f, false},  // clamped to what it already was
      {0, 10, true, 4.f, 6.6f, 7.f, true},     {0, 10, true, 4.f, 4.2f, 4.f, false},
      {0, 10, true, 4.f, 12.4f, 10.f, true},   {2, 8, false, 5.f, std::nanf(""), 5.f, false},
  };
  for (const stCase& c : listCases) {
    SCOPED_TRACE(::testing::Message() << "[" << c.m_fMin << "," << c.m_fMax << "] whole " << c.m_bWhole << " set "
                                      << c.m_fSet);
    auto* pSlider = GameObject::Create("Slider")->AddComponent<ui::Slider>();
    // The maximum goes first, so that in the last case the minimum of 2 is set with 8 already in
    // place.
    pSlider->SetMaxValue(c.m_fMax);
    pSlider->SetMinValue(c.m_fMin);
    pSlider->SetWholeNumbers(c.m_bWhole);
    // The start value is set silently and before the listener is added, so the list holds only
    // what SetValue raises.
    pSlider->SetValueWithoutNotify(c.m_fStart);
    std::vector<float> listEvents;
    pSlider->OnValueChanged().Add([&listEvents](float f) { listEvents.push_back(f); });
    pSlider->SetValue(c.m_fSet);
    EXPECT_FLOAT_EQ(pSlider->Value(), c.m_fExpected);
    EXPECT_EQ(listEvents, c.m_bRaised ? std::vector<float>{c.m_fExpected} : std::vector<float>{});
  }

  // Narrowing the range moves the value and says so.
  auto* pSlider = GameObject::Create("Volume")->AddComponent<ui::Slider>();
  pSlider->SetValue(0.9f);
  std::vector<float> listEvents;
  pSlider->OnValueChanged().Add([&listEvents](float f) { listEvents.push_back(f); });
  // 0.9 lies above the new maximum and is pulled down to 0.5. That is the top of the range, so the
  // normalized value is 1.
  pSlider->SetMaxValue(0.5f);
  EXPECT_EQ(listEvents, (std::vector<float>{0.5f}));
  EXPECT_FLOAT_EQ(pSlider->NormalizedValue(), 1.f);
}

class UiDropdownTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    m_pCanvas = GameObject::Create("Canvas");
    // The drop-down needs a canvas above it, because its blocker is attached there when the list
    // opens.
    m_pCanvas->AddComponent<ui::Canvas>();
    GameObject* pObject = GameObject::Create("Preset", m_pCanvas->GetTransform());
    m_pDropdown = pObject->AddComponent<ui::Dropdown>();
    m_pCaption = GameObject::Create("Caption", pObject->GetTransform())->AddComponent<ui::Label>();
    m_pDropdown->SetCaptionLabel(m_pCaption);
    m_pDropdown->AddOptions({"P1", "P2", "P3"});
    // Added after the options, so nothing that filling the list might raise is recorded.
    m_pDropdown->OnValueChanged().Add([this](int n) { m_listEvents.push_back(n); });
  }

  GameObject* m_pCanvas = nullptr;
  ui::Dropdown* m_pDropdown = nullptr;
  ui::Label* m_pCaption = nullptr;
  // Not cleared within a test, so a size that stays at 1 means no further event since the first.
  std::vector<int> m_listEvents;
};

TEST_F(UiDropdownTest, ChangeEventOnlyForADifferentValue) {
  EXPECT_EQ(m_pCaption->Text(), "P1");
  // Index 0 is selected from the start, so this is no change.
  m_pDropdown->SetValue(0);
  EXPECT_TRUE(m_listEvents.empty());

  m_pDropdown->SetValue(2);
  m_pDropdown->SetValue(2);
  EXPECT_EQ(m_listEvents, (std::vector<int>{2}));
  EXPECT_EQ(m_pCaption->Text(), "P3");

  // Past the last option is the last option, which it already shows.
  m_pDropdown->SetValue(10);
  // Three options end at index 2, so 10 becomes 2, the current value, and no event follows.
  EXPECT_EQ(m_pDropdown->Value(), 2);
  EXPECT_EQ(m_listEvents.size(), 1u);

  m_pDropdown->SetValueWithoutNotify(1);
  EXPECT_EQ(m_pCaption->Text(), "P2");
  EXPECT_EQ(m_listEvents.size(), 1u);

  // Renamed options show after a refresh; clearing goes back to the first without an event.
  m_pDropdown->Options()[1] = "Renamed";
  m_pDropdown->RefreshShownValue();
  EXPECT_EQ(m_pCaption->Text(), "Renamed");
  // The value was 1 and falls to 0 silently. Without options there is no index to select, so
  // SetValue(1) leaves it at 0 and the caption empty.
  m_pDropdown->ClearOptions();
  m_pDropdown->SetValue(1);
  EXPECT_EQ(m_pDropdown->Value(), 0);
  EXPECT_EQ(m_pCaption->Text(), "");
  EXPECT_EQ(m_listEvents.size(), 1u);
}

TEST_F(UiDropdownTest, OpenListRowsSelectAndTheBlockerCloses) {
  m_pDropdown->Show();
  ASSERT_TRUE(m_pDropdown->IsShown());
  GameObject* pBlocker = m_pDropdown->Blocker();
  ASSERT_NE(pBlocker, nullptr);
  // The blocker sits beside the drop-down in the tree, not beneath it, which matters when the
  // drop-down is hidden at the end of this test.
  EXPECT_EQ(pBlocker->GetTransform()->Parent(), m_pCanvas->GetTransform());
  // Rows are named after their index and option text, so renaming an option changes the path to
  // its row.
  ui::Toggle* pRow = ui::FindWidget<ui::Toggle>(*m_pCanvas, "Preset/Dropdown List/Item 0: P1");
  ASSERT_NE(pRow, nullptr);
  // The row of the current value, 0, is shown as on.
  EXPECT_TRUE(pRow->IsOn());

  EXPECT_TRUE(ui::EventSystem::ClickPath("Canvas/Preset/Dropdown List/Item 2: P3"));
  EXPECT_EQ(m_listEvents, (std::vector<int>{2}));
  EXPECT_FALSE(m_pDropdown->IsShown());
  // The drop-down forgets its blocker at once, but the object itself lasts until the next frame.
  // The handle is taken in between because it can still be asked after the object is gone, which
  // the raw pointer cannot.
  EXPECT_EQ(m_pDropdown->Blocker(), nullptr);
  engine::Handle<GameObject> blocker(pBlocker);
  Tick();
  EXPECT_TRUE(blocker.IsDestroyed());

  // Clicking beside the list closes it without a choice.
  EXPECT_TRUE(ui::EventSystem::ClickPath("Canvas/Preset"));
  // The click on the drop-down itself opened the list again.
  ASSERT_NE(m_pDropdown->Blocker(), nullptr);
  EXPECT_TRUE(ui::EventSystem::Click(*m_pDropdown->Blocker()));
  EXPECT_FALSE(m_pDropdown->IsShown());
  EXPECT_EQ(m_listEvents.size(), 1u);

  // Hiding with the drop-down takes the blocker along.
  m_pDropdown->Show();
  blocker = m_pDropdown->Blocker();
  // Deactivating the drop-down does not reach the blocker through the tree, as the canvas is its
  // parent, so the drop-down has to destroy it.
  m_pDropdown->GetGameObject()->SetActive(false);
  Tick();
  EXPECT_TRUE(blocker.IsDestroyed());
}

// Records what Input reports in each frame it runs.
class KeyProbe : public engine::Component {
 public:
  std::vector<bool> m_listEscape;
  std::vector<bool> m_listPointer;
  // Makes the probe press Escape in the frame that adds the first entry to m_listEscape. Clearing
  // that list starts the count again.
  bool m_bPressInFirstFrame = false;

 protected:
  void Update() override {
    // Read before the press below, so an entry shows what the frame began with.
    m_listEscape.push_back(ui::Input::GetKeyDown(ui::eKeyCode::Escape));
    m_listPointer.push_back(ui::Input::GetPointerDown());
    if (m_bPressInFirstFrame && m_listEscape.size() == 1) ui::Input::PressKey(ui::eKeyCode::Escape);
  }
};

TEST_F(UiTest, AKeyPressIsDownForExactlyTheNextFrame) {
  auto* pProbe = GameObject::Create("Probe")->AddComponent<KeyProbe>();
  ui::Input::PressKey(ui::eKeyCode::Escape);
  ui::Input::PressPointer({10, 20});
  // A press made between frames is not reported until a frame has begun.
  EXPECT_FALSE(ui::Input::GetKeyDown(ui::eKeyCode::Escape));
  for (int i = 0; i < 3; ++i) Tick();
  EXPECT_EQ(pProbe->m_listEscape, (std::vector<bool>{true, false, false}));
  EXPECT_EQ(pProbe->m_listPointer, (std::vector<bool>{true, false, false}));
  // The pointer's press lasts one frame, but its position stays.
  EXPECT_EQ(ui::Input::PointerPosition(), (engine::Vector2{10, 20}));
  EXPECT_FALSE(ui::Input::GetKeyDown(ui::eKeyCode::Return));

  // Pressed during a frame, it is seen in the one after; a reset forgets a pending press.
  pProbe->m_listEscape.clear();
  pProbe->m_bPressInFirstFrame = true;
  for (int i = 0; i < 3; ++i) Tick();
  // The first frame reads false and then presses, the second sees the press, and the third no
  // longer does.
  EXPECT_EQ(pProbe->m_listEscape, (std::vector<bool>{false, true, false}));

  ui::Input::PressKey(ui::eKeyCode::Escape);
  engine::ResetRuntime();
  // The reset took the old probe with it, so the pointer has to be replaced before it is used
  // again.
  pProbe = GameObject::Create("Probe")->AddComponent<KeyProbe>();
  // Six frames ran before this press, so it was meant for the seventh. Eight ticks go past that
  // number even if counting starts over after the reset.
  for (int i = 0; i < 8; ++i) Tick();  // past the frame number the press was meant for
  EXPECT_EQ(pProbe->m_listEscape, std::vector<bool>(8, false));
}

class UiRecyclingListTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    m_pList = GameObject::Create("List")->AddComponent<ui::RecyclingList>();
    m_pList->SetCellTemplate(&m_template);
    m_pList->SetVisibleRows(5);
  }
  // The callback notes the index in m_listDrawn, which gives the order of drawing, and writes it
  // on the cell, which ChildTexts reads back. It relies on the Label that the template adds.
  ui::RecyclingList::CellFn Recorder() {
    return [this](GameObject& cell, int nIndex) {
      m_listDrawn.push_back(nIndex);
      cell.GetComponent<ui::Label>()->SetText(std::to_string(nIndex));
    };
  }
  std::vector<std::string> ChildTexts() const {
    std::vector<std::string> list;
    for (engine::Transform* pChild : m_pList->GetTransform()->Children()) {
      // Spare cells stay in the tree as inactive children, so they are skipped.
      if (pChild->GetGameObject()->ActiveSelf())
        list.push_back(pChild->GetGameObject()->GetComponent<ui::Label>()->Text());
    }
    return list;
  }

  // The list is given this object's address, so it must live as long as the list does. As a member
  // it outlasts the reset in TearDown.
  engine::Prefab m_template{"Row", [](GameObject& root) { root.AddComponent<ui::Label>(); }};
  ui::RecyclingList* m_pList = nullptr;
  std::vector<int> m_listDrawn;
};

TEST_F(UiRecyclingListTest, DrawsTheVisibleIndexesAndKeepsPositionOnSetCount) {
  m_pList->Init(20, Recorder());
  EXPECT_EQ(m_listDrawn, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_FLOAT_EQ(m_pList->VerticalNormalizedPosition(), 1.f);

  m_listDrawn.clear();
  // Position 1 is the top and 0 the end: with 20 rows and 5 visible the first row becomes 20 - 5 =
  // 15.
  m_pList->SetVerticalNormalizedPosition(0);
  EXPECT_EQ(m_listDrawn, (std::vector<int>{15, 16, 17, 18, 19}));

  // More rows: the view stays where it was and is drawn again.
  m_listDrawn.clear();
  // The row is kept, not the normalized position: with 30 rows the end would start at row 25, yet
  // 15 stays first.
  m_pList->SetCount(30);
  EXPECT_EQ(m_listDrawn, (std::vector<int>{15, 16, 17, 18, 19}));
  EXPECT_EQ(m_pList->FirstVisibleRow(), 15);

  // Fewer rows than the position: pulled back to the end; short lists draw only what exists.
  m_listDrawn.clear();
  // The last possible first row is now 8 - 5 = 3. With 2 rows, fewer than are visible, it is 0.
  m_pList->SetCount(8);
  EXPECT_EQ(m_listDrawn, (std::vector<int>{3, 4, 5, 6, 7}));
  m_listDrawn.clear();
  m_pList->SetCount(2);
  EXPECT_EQ(m_listDrawn, (std::vector<int>{0, 1}));
  EXPECT_EQ(ChildTexts(), (std::vector<std::string>{"0", "1"}));
  EXPECT_EQ(m_pList->GetTransform()->ChildCount(), 5);  // cells are kept for reuse

  m_listDrawn.clear();
  // Calls the callback again for the visible indexes although nothing has changed.
  m_pList->RedrawVisible();
  EXPECT_EQ(m_listDrawn, (std::vector<int>{0, 1}));

  m_pList->Clear();
  Tick();
  EXPECT_EQ(m_pList->GetTransform()->ChildCount(), 0);
  EXPECT_TRUE(m_pList->VisibleCells().empty());
  m_listDrawn.clear();
  // Clear removed the cells but kept the callback and the template, so a new count draws without
  // another Init.
  m_pList->SetCount(3);
  EXPECT_EQ(m_listDrawn, (std::vector<int>{0, 1, 2}));
}

TEST_F(UiRecyclingListTest, RowsOfSeveralItemsAndReversedOrder) {
  m_pList->SetVisibleRows(2);
  m_pList->SetItemsPerRow(3);
  // Ten items at three a row make four rows, and two visible rows show six items.
  m_pList->Init(10, Recorder());
  EXPECT_EQ(m_listDrawn, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  m_listDrawn.clear();
  // Row 99 is limited to 4 - 2 = 2, the last row that can be first, whose first item is 2 * 3 = 6.
  m_pList->ScrollToRow(99);
  EXPECT_EQ(m_listDrawn, (std::vector<int>{6, 7, 8, 9}));  // rows 2 and 3; the last row has one item

  // Reversed: index 0 is the bottom cell, and the start of the list is the bottom.
  m_pList->SetItemsPerRow(1);
  m_pList->SetReversed(true);
  m_pList->SetVerticalNormalizedPosition(0);
  EXPECT_EQ(m_pList->VisibleIndexes(), (std::vector<int>{0, 1}));
  // The children run from top to bottom, so index 1 comes first; CellForIndex goes by the index
  // and not by this order.
  EXPECT_EQ(ChildTexts(), (std::vector<std::string>{"1", "0"}));
  EXPECT_EQ(m_pList->CellForIndex(1)->GetComponent<ui::Label>()->Text(), "1");

  // Without a template there is nothing to draw into.
  m_pList->SetCellTemplate(nullptr);
  // The cells kept for reuse have to go as well, or there would still be some to draw into.
  m_pList->Clear();
  m_listDrawn.clear();
  m_pList->SetCount(4);
  EXPECT_TRUE(m_listDrawn.empty());
}

TEST_F(UiTest, RectFollowsAnchorsPivotAndParentSize) {
  GameObject* pRoot = GameObject::Create("Root");
  auto* pRootRect = pRoot->AddComponent<ui::RectTransform>();
  pRootRect->SetAnchorMin({0, 0});
  pRootRect->SetAnchorMax({1, 1});
  pRootRect->SetSizeDelta({0, 0});
  // Without a parent rect the box is the screen. Anchors from 0 to 1 with no size delta fill it.
  EXPECT_EQ(pRootRect->Rect(), (ui::stRect{0, 0, 1080, 1920}));

  // A non-rect object between them passes the root's box through.
  GameObject* pMiddle = GameObject::Create("Middle", pRoot->GetTransform());
  auto* pRect = GameObject::Create("Child", pMiddle->GetTransform())->AddComponent<ui::RectTransform>();
  pRect->SetAnchorMin({0, 0.5f});
  pRect->SetAnchorMax({1, 0.5f});
  pRect->SetPivot({0, 1});
  pRect->SetSizeDelta({-80, 200});
  pRect->SetAnchoredPosition({40, -10});
  // The width is the anchor span plus the delta, 1080 - 80 = 1000, and the height 0 + 200. The
  // left edge is 0 + 40, as the pivot is at the left. The pivot at the top lies at 1920 * 0.5 - 10
  // = 950, so the bottom edge is 950 - 200 = 750.
  EXPECT_EQ(pRect->Rect(), (ui::stRect{40, 750, 1000, 200}));

  ui::Screen::SetSize(720, 1280);
  // The rect follows the new screen size without a frame in between.
  EXPECT_EQ(pRootRect->Size(), (engine::Vector2{720, 1280}));
  EXPECT_EQ(ui::Screen::SafeArea(), (ui::stRect{0, 0, 720, 1280}));
}

TEST_F(UiTest, InputFieldEventsNeedAUsableField) {
  auto* pField = GameObject::Create("Name")->AddComponent<ui::InputField>();
  std::vector<std::string> listEvents;
  pField->OnValueChanged().Add([&](const std::string& s) { listEvents.push_back("changed " + s); });
  pField->OnSubmit().Add([&](const std::string& s) { listEvents.push_back("submit " + s); });
  pField->OnEndEdit().Add([&](const std::string& s) { listEvents.push_back("end " + s); });

  EXPECT_TRUE(pField->Type("abc"));
  // The same text again is no change, so only one "changed" is recorded. Submit then raises its
  // own event before the end of the edit.
  pField->SetText("abc");
  EXPECT_TRUE(pField->Submit());
  EXPECT_EQ(listEvents, (std::vector<std::string>{"changed abc", "submit abc", "end abc"}));

  listEvents.clear();
  pField->SetInteractable(false);
  EXPECT_FALSE(pField->Type("x"));
  EXPECT_FALSE(pField->Submit());
  EXPECT_EQ(pField->Text(), "abc");
  EXPECT_TRUE(listEvents.empty());
}

// One step of typing into a field: typed text, or an editing key when the text is empty.
struct stEditStep {
  // Empty text selects the key, so Typed("") would act as a press of End.
  std::string m_strTyped;
  ui::eEditKey m_eKey = ui::eEditKey::End;
};
stEditStep Typed(std::string strText) { return {std::move(strText)}; }
stEditStep Key(ui::eEditKey eKey) { return {"", eKey}; }

TEST_F(UiTest, InputFieldEditsAtItsCaretOneCodePointAtATime) {
  using enum ui::eEditKey;
  struct stCase {
    const char* m_szName;
    std::vector<stEditStep> m_listSteps;
    std::string m_strText;
    // A byte offset, not a count of characters: one Hangul syllable puts it at 3, and "a" followed
    // by U+FFFD at 1 + 3 = 4.
    size_t m_nCaret;
  };
  // In the first case "ab" leaves the caret at 2, Left moves it to 1, and "X" goes in there and
  // takes it back to 2. The euro sign's literal is split before "b" because b is a hex digit and
  // would be read as part of the escape.
  const std::vector<stCase> listCases = {
      {"typed at the caret", {Typed("ab"), Key(Left), Typed("X")}, "aXb", 2},
      {"home and end", {Typed("ab"), Key(Home), Typed("c"), Key(End), Typed("d")}, "cabd", 4},
      {"backspace takes a whole Hangul syllable",
       {Typed("\xED\x95\x9C\xEA\xB8\x80"), Key(Backspace)},
       "\xED\x95\x9C",
       3},
      {"delete takes a whole euro sign",
       {Typed("a\xE2\x82\xAC"
              "b"),
        Key(Home), Key(Right), Key(Delete)},
       "ab",
       1},
      {"arrows step over a four-byte emoji",
       {Typed("x\xF0\x9F\x98\x80"), Key(Left), Key(Left), Key(Right)},
       "x\xF0\x9F\x98\x80",
       1},
      {"backspace at the start and delete at the end do nothing",
       {Typed("ab"), Key(Home), Key(Backspace), Key(End), Key(Delete)},
       "ab",
       2},
      {"bytes that are no UTF-8 go in as U+FFFD", {Typed("a\xFF")}, "a\xEF\xBF\xBD", 4},
  };
  for (const stCase& c : listCases) {
    engine::ResetRuntime();
    auto* pField = GameObject::Create("Name")->AddComponent<ui::InputField>();
    for (const stEditStep& step : c.m_listSteps) {
      // Edit returns true for a key that changes nothing too, such as Backspace at the start.
      EXPECT_TRUE(step.m_strTyped.empty() ? pField->Edit(step.m_eKey) : pField->Insert(step.m_strTyped)) << c.m_szName;
    }
    EXPECT_EQ(pField->Text(), c.m_strText) << c.m_szName;
    EXPECT_EQ(pField->Caret(), c.m_nCaret) << c.m_szName;
  }
}

TEST_F(UiTest, InputFieldRulesApplyToTypedTextAndTheCaretFollows) {
  // Rules as a name field has them: no spaces, at most five bytes.
  auto* pField = GameObject::Create("Name")->AddComponent<ui::InputField>();
  pField->OnValueChanged().Add([pField](const std::string& strText) {
    std::string strKept;
    for (char c : strText) {
      if (c != ' ') strKept += c;
    }
    // Sets the text from within its own change event. That comes to rest because filtering a
    // second time gives the same text, and setting an equal text raises no event.
    pField->SetText(strKept.substr(0, 5));
  });
  pField->Insert("ab");
  pField->Edit(ui::eEditKey::Left);
  // "a b" is filtered back to "ab" and the caret returns to 1. Limiting it to the text's length
  // would have left it at 2, behind the b.
  pField->Insert(" ");
  EXPECT_EQ(pField->Text(), "ab");
  EXPECT_EQ(pField->Caret(), 1u);
  // Goes in at 1 and gives "acdefgb", which is cut to "acdef". The caret, which would be at 6,
  // ends at 5.
  pField->Insert("cdefg");
  EXPECT_EQ(pField->Text(), "acdef");
  EXPECT_EQ(pField->Caret(), 5u);
  pField->Edit(ui::eEditKey::End);
  pField->Insert("z");
  EXPECT_EQ(pField->Text(), "acdef");
  EXPECT_EQ(pField->Caret(), 5u);
}

TEST_F(UiTest, AClickFocusesOneFieldAndEnterSubmitsIt) {
  auto* pName = GameObject::Create("Name")->AddComponent<ui::InputField>();
  auto* pCode = GameObject::Create("Code")->AddComponent<ui::InputField>();
  std::vector<std::string> listEvents;
  pName->OnEndEdit().Add([&](const std::string& s) { listEvents.push_back("name end " + s); });
  pName->OnSubmit().Add([&](const std::string& s) { listEvents.push_back("name submit " + s); });
  pCode->OnEndEdit().Add([&](const std::string& s) { listEvents.push_back("code end " + s); });

  EXPECT_TRUE(ui::EventSystem::Click(*pName->GetGameObject()));
  EXPECT_TRUE(pName->IsFocused());
  pName->Insert("ab");
  // Text still being composed is drawn at the caret but is not part of the field's text, which is
  // why the edit later ends with "ab".
  pName->SetComposition("c");
  size_t nCaret = 0;
  EXPECT_EQ(pName->DisplayText(nCaret), "abc");
  EXPECT_EQ(nCaret, 3u);
  // A secret field draws a star a code point, the caret among them.
  pName->IS_SECRET(true);
  pName->SetCaret(1);
  pName->SetComposition("\xc3\xa4");
  // The text "ab" with one composed code point of two bytes after the a makes three stars. The
  // caret is behind the composed one, at 2, counted in what is drawn.
  EXPECT_EQ(pName->DisplayText(nCaret), "***");
  EXPECT_EQ(nCaret, 2u);
  pName->IS_SECRET(false);
  pName->SetComposition("c");
  // Back to the open composition "c" at the end of "ab", so that the next click has something to
  // discard.
  pName->SetCaret(2);
  // Another field's click ends the first one's edit; Enter submits once, without a second end.
  EXPECT_TRUE(ui::EventSystem::Click(*pCode->GetGameObject()));
  EXPECT_EQ(ui::EventSystem::FocusedField(), pCode);
  EXPECT_TRUE(pName->Composition().empty());
  pCode->Insert("1");
  // Submitting gives up the focus as well, yet only one "code end 1" is raised. The name field was
  // left, not submitted, so it has no "name submit".
  EXPECT_TRUE(pCode->Edit(ui::eEditKey::Submit));
  EXPECT_EQ(ui::EventSystem::FocusedField(), nullptr);
  EXPECT_EQ(listEvents, (std::vector<std::string>{"name end ab", "code end 1"}));

  // A field that went away holds no focus, and a field that cannot be used takes no keys.
  ui::EventSystem::Click(*pName->GetGameObject());
  pName->GetGameObject()->SetActive(false);
  // Holds at once, without a frame in between.
  EXPECT_EQ(ui::EventSystem::FocusedField(), nullptr);
  pCode->SetInteractable(false);
  EXPECT_FALSE(pCode->Insert("x"));
  EXPECT_FALSE(pCode->Edit(ui::eEditKey::Backspace));
  EXPECT_EQ(pCode->Text(), "1");
}

}  // namespace
