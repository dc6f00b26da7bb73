/*
 * Drives UIManager through a simulated world: start-up from asset bundles, making and hiding
 * screens, the screen and popup stacks, icons, the network check and the back key. The fixtures
 * build on one another: the base sets a screen size and offers Start, which registers bundles,
 * creates the manager and runs a few frames, and the derived ones add a root screen, a clock
 * server or game states. Tests then call the manager directly or advance time with Step, and read
 * results from the manager's records, its stacks and the objects themselves. Since destroyed
 * objects are freed at the end of a frame, the order of frames and checks matters throughout.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ManagerBase.h"
#include "core/NetworkingSettings.h"
#include "core/StateManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_GlobalTouch_Handler.h"
#include "core/ui/UI_NetworkError_Main.h"
#include "core/ui/WidgetUtil.h"
#include "platform/assets/Assets.h"
#include "platform/device/Application.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Find.h"
#include "platform/ui/Input.h"
#include "platform/ui/Screen.h"
#include "support/CoreFixture.h"

namespace {

// Counts the screen manager's returns of the top bar to normal mode.
struct CountingTopBar : ITopBarMode {
  explicit CountingTopBar(int& nCount) : m_nCount(nCount) {}
  void SetNormalMode() override { ++m_nCount; }
  // A reference, because the registered mode is handed over in a unique_ptr while the test goes on
  // reading the count from its fixture. The counter must outlive any call made through the mode.
  int& m_nCount;
};

using engine::GameObject;
using ObjectHandle = engine::Handle<GameObject>;

// m_pUI is null until Start, or the test itself, calls UIManager::Instance, so Make and Layer must
// not be used before that.
class UIManagerTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    // Width over height is 0.5625 here, outside the ratio band that the layer scale tests probe.
    // Those tests set their own size before Start.
    ui::Screen::SetSize(1080, 1920);
  }

  // Every screen id and the touch handler in "ui", one icon in "icon".
  static void AddDefaultBundles() {
    std::vector<assets::stAssetEntry> listUI{{"ui", assets::eAssetType::Text},
                                             {"Pf_UI_Global_Touch", assets::eAssetType::Template}};
    // Value 0 and the closing COUNT are left out, and an id that ToString turns into an empty name
    // gets no template.
    for (int n = 1; n < static_cast<int>(eUIType::eUIType_COUNT); ++n) {
      const std::string_view strName = ToString(static_cast<eUIType>(n));
      if (!strName.empty()) listUI.push_back({std::string(strName), assets::eAssetType::Template});
    }
    assets::AssetBundleManager::SetManifest({"ui", "icon"});
    assets::AssetBundleManager::AddBundle("ui", listUI);
    assets::AssetBundleManager::AddBundle(
        "icon", {{"icon", assets::eAssetType::Text}, {"Icon_Gold", assets::eAssetType::Sprite, 0, 64, 32}});
  }

  // Bundles are registered before the manager first exists, so three frames are enough for
  // start-up to finish. Pass false after registering other bundles, or none, to test an incomplete
  // set.
  void Start(bool bDefaultBundles = true) {
    if (bDefaultBundles) AddDefaultBundles();
    m_pUI = UIManager::Instance();
    Step(0.3);
  }

  void Step(double dSeconds) {
    // Runs whole ticks of 0.1 s and rounds up, so Step(0.05) is still one tick. The small margin
    // absorbs rounding: ten additions of 0.1 give slightly less than 1.0, and without it Step(1.0)
    // would run an eleventh tick.
    for (double d = 0; d < dSeconds - 1e-9; d += 0.1) world.Tick(0.1);
  }

  // Makes a screen and checks that the callback ran once, synchronously, with these ids.
  GameObject* Make(eUIType priorityUI, eUIType uiType, bool bRootUI = false) {
    int nCalls = 0;
    GameObject* pMade = nullptr;
    m_pUI->MakeUI(
        priorityUI, uiType,
        [&](eUIType layer, eUIType type, GameObject* pObject) {
          ++nCalls;
          EXPECT_EQ(layer, priorityUI);
          EXPECT_EQ(type, uiType);
          pMade = pObject;
        },
        bRootUI);
    EXPECT_EQ(nCalls, 1);
    // Null when the manager reported null, so the helper also serves makes that are expected to
    // fail. The callback is still required to run exactly once in that case.
    return pMade;
  }

  // Looks the layer up through its record, as for any screen, and gives null when there is no such
  // record.
  GameObject* Layer(eUIType layer) const {
    stUIStatus status;
    return m_pUI->GetLoadUI(layer, status) ? status.UI_OBJECT.Get() : nullptr;
  }

  int LiveCount(const std::string& strName) const {
    int nCount = 0;
    world.ForEachObject([&](const GameObject& object) {
      // An object being destroyed stays in the world until the frame ends, so it is left out.
      // Counting by name reveals a second copy that comparing pointers would miss.
      if (object.Name() == strName && !object.IsDestroying()) ++nCount;
    });
    return nCount;
  }

  UIManager* m_pUI = nullptr;
};

// Objects are freed at the end of the frame that destroys them: checks across frames use handles.
bool Gone(const ObjectHandle& hObject) { return !engine::IsAlive(hObject.Get()); }

// ---- Start-up ----

TEST_F(UIManagerTest, StartUpWaitsForTheManifestThenMakesLayersAndTouchHandler) {
  // The manager is created with no manifest set, so half a second of frames must leave start-up
  // waiting rather than failed.
  m_pUI = UIManager::Instance();
  Step(0.5);
  // Both bundles are still pending. The count falls to zero once they are dealt with, whether they
  // were loaded or, as the next test shows, turned out to be missing.
  EXPECT_EQ(m_pUI->LOAD_COUNT(), 2);
  EXPECT_FALSE(ManagerController::IsInitDataComplete());
  EXPECT_FALSE(m_pUI->IsPriorityLoadComplete());

  AddDefaultBundles();
  Step(0.3);
  EXPECT_EQ(m_pUI->LOAD_COUNT(), 0);
  EXPECT_TRUE(m_pUI->IsPriorityLoadComplete());
  // Exactly one reference per bundle: start-up keeps both loaded and does not take a second hold
  // while it makes layers from them.
  EXPECT_EQ(assets::AssetBundleManager::GetLoadedBundle("ui")->RefCount(), 1);
  EXPECT_EQ(assets::AssetBundleManager::GetLoadedBundle("icon")->RefCount(), 1);

  // The casts below take ids 1 to 3 as the layers. The id also sets the place and drawing order:
  // layer 2 sits at x = -20000 with sorting order 2.
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    stUIStatus status;
    ASSERT_TRUE(m_pUI->GetLoadUI(static_cast<eUIType>(n), status));
    GameObject* pLayer = status.UI_OBJECT.Get();
    // A layer is recorded like a screen but hangs under no other layer, hence None here and no
    // parent below.
    EXPECT_EQ(status.PriorityUI, eUIType::None);
    EXPECT_FALSE(status.IS_ROOT_UI);
    EXPECT_TRUE(pLayer->ActiveSelf());
    EXPECT_TRUE(pLayer->IsPersistent());
    EXPECT_EQ(pLayer->GetTransform()->Parent(), nullptr);
    EXPECT_EQ(pLayer->GetTransform()->Position(), engine::Vector3(-10000.f * n, 1000, 1000));
    EXPECT_EQ(pLayer->GetComponent<ui::Canvas>()->SortingOrder(), n);
  }

  // The touch handler has no record of its own to ask for, so it is found as the single child of
  // the shared dummy transform.
  engine::Transform* pHost = VornaGlobal::GetDummyTransform();
  ASSERT_EQ(pHost->ChildCount(), 1);
  EXPECT_EQ(pHost->GetChild(0)->GetGameObject()->Name(), "Pf_UI_Global_Touch(Clone)");
  EXPECT_NE(pHost->GetChild(0)->GetGameObject()->GetComponent<UI_GlobalTouch_Handler>(), nullptr);
}

TEST_F(UIManagerTest, MissingBundlesDoNotHoldStartUpAndEveryMakeReportsNull) {
  // An empty manifest differs from an absent one: start-up learns that the bundles do not exist
  // and stops waiting for them.
  assets::AssetBundleManager::SetManifest({});
  Start(false);
  EXPECT_EQ(m_pUI->LOAD_COUNT(), 0);
  // The load count reaching zero only means that nothing is pending. The priority load counts as
  // complete only when the layers could be made, which fails here.
  EXPECT_FALSE(m_pUI->IsPriorityLoadComplete());
  EXPECT_EQ(VornaGlobal::GetDummyTransform()->ChildCount(), 0);

  EXPECT_EQ(Make(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Shop), nullptr);
  int nCalls = 0;
  m_pUI->MakePreLoadUI(
      eUIType::Pf_Ui_Priority_3, eUIType::Pf_Ui_Top_Wealth,
      [&](eUIType, eUIType, GameObject* pObject) {
        ++nCalls;
        EXPECT_EQ(pObject, nullptr);
      },
      false);
  EXPECT_EQ(nCalls, 1);
  // A failed make leaves no record behind, so the id is not mistaken for a made screen later.
  EXPECT_TRUE(m_pUI->DIC_UI().empty());
  EXPECT_EQ(m_pUI->GetUIPrefab("Pf_Ui_Shop"), nullptr);
  EXPECT_EQ(m_pUI->GetIconSprite("Icon_Gold"), nullptr);
  // A null callback is allowed.
  m_pUI->MakeUI(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Shop, nullptr, false);
}

TEST_F(UIManagerTest, ScreenMissingFromTheBundleIsNotMadeAndTouchHandlerMayBeMissing) {
  assets::AssetBundleManager::SetManifest({"ui", "icon"});
  // The bundle loads but holds only the three layers. That is enough for the priority load to
  // complete, while the touch handler and the shop screen are absent from it.
  assets::AssetBundleManager::AddBundle("ui", {{"Pf_Ui_Priority_1", assets::eAssetType::Template},
                                               {"Pf_Ui_Priority_2", assets::eAssetType::Template},
                                               {"Pf_Ui_Priority_3", assets::eAssetType::Template}});
  assets::AssetBundleManager::AddBundle("icon", {});
  Start(false);
  EXPECT_EQ(m_pUI->LOAD_COUNT(), 0);
  EXPECT_TRUE(m_pUI->IsPriorityLoadComplete());
  EXPECT_EQ(VornaGlobal::GetDummyTransform()->ChildCount(), 0);
  EXPECT_EQ(Make(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Shop), nullptr);
  EXPECT_EQ(m_pUI->DIC_UI().count(eUIType::Pf_Ui_Shop), 0u);
  EXPECT_EQ(m_pUI->GetUIPrefab(""), nullptr);
}

// One screen size with the match value expected on every layer's scaler: 0 follows the width, 1
// the height.
struct stRatioCase {
  int m_nWidth;
  int m_nHeight;
  float m_fMatch;
};

class UIManagerLayerScaleTest : public UIManagerTest, public ::testing::WithParamInterface<stRatioCase> {};

TEST_P(UIManagerLayerScaleTest, LayersScaleByWidthOnlyInsideTheRatioBand) {
  // Must come before Start, because the layers are made during start-up. It replaces the portrait
  // size from SetUp.
  ui::Screen::SetSize(GetParam().m_nWidth, GetParam().m_nHeight);
  Start();
  for (eUIType layer : {eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Priority_3}) {
    EXPECT_FLOAT_EQ(Layer(layer)->GetComponent<ui::CanvasScaler>()->MatchWidthOrHeight(), GetParam().m_fMatch);
  }
}

INSTANTIATE_TEST_SUITE_P(Ratios, UIManagerLayerScaleTest,
                         ::testing::Values(stRatioCase{1080, 1920, 1}, stRatioCase{119, 100, 1},
                                           stRatioCase{120, 100, 0}, stRatioCase{2048, 1536, 0},
                                           stRatioCase{161, 100, 0}, stRatioCase{162, 100, 1}, stRatioCase{100, 0, 1}));

// ---- Making screens ----

TEST_F(UIManagerTest, MakeUIHangsTheScreenUnderItsLayerAndHidesOnlyThatLayersRootScreens) {
  Start();
  // Two root screens on different layers, so that hiding by layer can be told apart from hiding
  // all root screens.
  GameObject* pStage = Make(eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Stage, true);
  GameObject* pRaidStage = Make(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Guild_Raid_Stage, true);
  ASSERT_NE(pStage, nullptr);
  EXPECT_TRUE(pStage->ActiveSelf());

  GameObject* pEquipment = Make(eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Equipment);
  ASSERT_NE(pEquipment, nullptr);
  EXPECT_EQ(pEquipment->Name(), "Pf_Ui_Equipment(Clone)");
  EXPECT_EQ(pEquipment->GetTransform()->Parent(), Layer(eUIType::Pf_Ui_Priority_1)->GetTransform());
  EXPECT_EQ(pEquipment->GetTransform()->LocalPosition(), engine::Vector3(0, 0, 0));
  EXPECT_EQ(pEquipment->GetTransform()->LocalScale(), engine::Vector3::One());
  // Making a screen that is not a root one hid the root screen of layer 1. The one on layer 2 was
  // left alone.
  EXPECT_FALSE(pStage->ActiveSelf());
  EXPECT_TRUE(pRaidStage->ActiveSelf());

  stUIStatus status;
  ASSERT_TRUE(m_pUI->GetLoadUI(eUIType::Pf_Ui_Equipment, status));
  EXPECT_EQ(status.PriorityUI, eUIType::Pf_Ui_Priority_1);
  EXPECT_EQ(status.UI_OBJECT.Get(), pEquipment);
  EXPECT_FALSE(status.IS_ROOT_UI);
  ASSERT_TRUE(m_pUI->GetLoadUI(eUIType::Pf_Ui_Stage, status));
  EXPECT_TRUE(status.IS_ROOT_UI);

  // Enabling takes no layer, disabling takes one. The second call therefore hides the raid stage
  // and leaves the stage of layer 1 shown.
  m_pUI->RootUIEnable();
  EXPECT_TRUE(pStage->ActiveSelf());
  m_pUI->RootUIDisable(eUIType::Pf_Ui_Priority_2);
  EXPECT_TRUE(pStage->ActiveSelf());
  EXPECT_FALSE(pRaidStage->ActiveSelf());
}

TEST_F(UIManagerTest, MakeUIOfAMadeScreenReshowsTheSameObject) {
  Start();
  GameObject* pStage = Make(eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Stage, true);
  GameObject* pShop = Make(eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Shop);
  // Puts both objects into the opposite state first, shop hidden and stage shown, so the repeated
  // make has to change each of them.
  m_pUI->HideUI(eUIType::Pf_Ui_Shop);
  m_pUI->RootUIEnable();
  EXPECT_FALSE(pShop->ActiveSelf());

  EXPECT_EQ(Make(eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Shop), pShop);
  EXPECT_TRUE(pShop->ActiveSelf());
  EXPECT_FALSE(pStage->ActiveSelf());
  EXPECT_EQ(LiveCount("Pf_Ui_Shop(Clone)"), 1);

  // Re-shown as a root screen, the layer's root screens stay.
  m_pUI->RootUIEnable();
  m_pUI->HideUI(eUIType::Pf_Ui_Shop);
  EXPECT_EQ(Make(eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Shop, true), pShop);
  EXPECT_TRUE(pShop->ActiveSelf());
  EXPECT_TRUE(pStage->ActiveSelf());
}

TEST_F(UIManagerTest, LayerlessScreensSurviveSceneLoadsAndScreensWithoutAMadeLayerDoNot) {
  Start();
  // A screen made with None has no parent and must survive a scene load by itself. The shop below
  // survives because it hangs under a persistent layer.
  GameObject* pFree = Make(eUIType::None, eUIType::Pf_Ui_Debug);
  EXPECT_EQ(pFree->GetTransform()->Parent(), nullptr);
  GameObject* pUnder = Make(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Shop);

  // Layer 1 gone: a screen asked for on it stays without a parent, in the scene.
  m_pUI->DestroyUI(eUIType::Pf_Ui_Priority_1);
  // Lets the frame end so that the layer object is really freed before a screen is asked for on
  // it.
  Step(0.1);
  GameObject* pOrphan = Make(eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Equipment);
  ASSERT_NE(pOrphan, nullptr);
  EXPECT_EQ(pOrphan->GetTransform()->Parent(), nullptr);

  // Plays the part of a scene change. The orphan is the only one of the three screens that belongs
  // to the scene and dies with it.
  world.DestroySceneObjects(world.CurrentSceneId());
  EXPECT_TRUE(engine::IsAlive(pFree));
  EXPECT_TRUE(engine::IsAlive(pUnder));
  Step(0.1);

  // The dead record stays: the id reads as made, reports its dead object and makes nothing new.
  EXPECT_EQ(m_pUI->DIC_UI().count(eUIType::Pf_Ui_Equipment), 1u);
  // Destroying by id does nothing once the object is dead, so the record stays. The make that
  // follows finds this record, reports null and builds no replacement.
  m_pUI->DestroyUI(eUIType::Pf_Ui_Equipment);
  EXPECT_EQ(m_pUI->DIC_UI().count(eUIType::Pf_Ui_Equipment), 1u);
  EXPECT_EQ(Make(eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Equipment), nullptr);
  EXPECT_EQ(LiveCount("Pf_Ui_Equipment(Clone)"), 0);
}

TEST_F(UIManagerTest, MakePreLoadUIShowsOrHidesAndNeverTouchesRootScreens) {
  Start();
  // The root screen shares layer 3 with the preloaded one, so any hiding of root screens, as
  // MakeUI does it, would show up here.
  GameObject* pStage = Make(eUIType::Pf_Ui_Priority_3, eUIType::Pf_Ui_Stage, true);
  GameObject* pTop = nullptr;
  auto capture = [&](eUIType, eUIType, GameObject* pObject) { pTop = pObject; };

  m_pUI->MakePreLoadUI(eUIType::Pf_Ui_Priority_3, eUIType::Pf_Ui_Top_Wealth, capture, true);
  ASSERT_NE(pTop, nullptr);
  EXPECT_FALSE(pTop->ActiveSelf());
  EXPECT_EQ(pTop->GetTransform()->Parent(), Layer(eUIType::Pf_Ui_Priority_3)->GetTransform());
  EXPECT_TRUE(pStage->ActiveSelf());
  stUIStatus status;
  ASSERT_TRUE(m_pUI->GetLoadUI(eUIType::Pf_Ui_Top_Wealth, status));
  // Unlike MakeUI, the preload records no layer even though the object hangs under layer 3. Code
  // that reads the record cannot learn the parent from it.
  EXPECT_EQ(status.PriorityUI, eUIType::None);
  EXPECT_FALSE(status.IS_ROOT_UI);

  GameObject* pFirst = pTop;
  // The last argument means hidden. On a screen already made it only switches visibility, so the
  // same object is shown by false and hidden again by true.
  m_pUI->MakePreLoadUI(eUIType::Pf_Ui_Priority_3, eUIType::Pf_Ui_Top_Wealth, capture, false);
  EXPECT_EQ(pTop, pFirst);
  EXPECT_TRUE(pTop->ActiveSelf());
  m_pUI->MakePreLoadUI(eUIType::Pf_Ui_Priority_3, eUIType::Pf_Ui_Top_Wealth, capture, true);
  EXPECT_FALSE(pTop->ActiveSelf());
  EXPECT_TRUE(pStage->ActiveSelf());
}

TEST_F(UIManagerTest, ShowUIMakesBuiltInTemplatesOnceAndHideAndDestroyLookOnlyAtTheRecord) {
  // ShowUI takes its template from the built-in assets. This registration is why the logo can be
  // made, while the referral popup, which is not registered, gives null and no record.
  assets::AssetRegistry::RegisterBuiltIn({"Pf_Ui_Logo", assets::eAssetType::Template});
  Start();
  EXPECT_EQ(m_pUI->ShowUI(eUIType::Pf_Ui_Referral_Popup), nullptr);
  EXPECT_EQ(m_pUI->DIC_UI().count(eUIType::Pf_Ui_Referral_Popup), 0u);

  GameObject* pLogo = m_pUI->ShowUI(eUIType::Pf_Ui_Logo);
  ASSERT_NE(pLogo, nullptr);
  EXPECT_TRUE(pLogo->ActiveSelf());
  EXPECT_TRUE(pLogo->IsPersistent());
  stUIStatus status;
  ASSERT_TRUE(m_pUI->GetLoadUI(eUIType::Pf_Ui_Logo, status));
  EXPECT_EQ(status.PriorityUI, eUIType::None);

  m_pUI->HideUI(eUIType::Pf_Ui_Logo);
  EXPECT_FALSE(pLogo->ActiveSelf());
  EXPECT_EQ(m_pUI->ShowUI(eUIType::Pf_Ui_Logo), pLogo);
  EXPECT_TRUE(pLogo->ActiveSelf());
  EXPECT_EQ(LiveCount("Pf_Ui_Logo(Clone)"), 1);

  // Hiding or destroying an id that was never made has no effect and must not create a record.
  m_pUI->HideUI(eUIType::Pf_Ui_Shop);
  m_pUI->DestroyUI(eUIType::Pf_Ui_Shop);
  m_pUI->DestroyUI(eUIType::Pf_Ui_Logo);
  // A raw pointer may be passed to Gone here only because no frame has passed: the object already
  // counts as dead but its memory is not freed yet. After a Step a handle taken earlier is needed.
  EXPECT_TRUE(Gone(pLogo));
  EXPECT_FALSE(m_pUI->GetLoadUI(eUIType::Pf_Ui_Logo, status));
}

TEST_F(UIManagerTest, DestroyByObjectDestroysOnlyMadeScreens) {
  Start();
  // Carries the very name a made shop screen gets, so the check fails if DestroyUI matches by name
  // instead of by object.
  GameObject* pStranger = GameObject::Create("Pf_Ui_Shop(Clone)");
  GameObject* pShop = Make(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Shop);
  m_pUI->DestroyUI(static_cast<GameObject*>(nullptr));
  m_pUI->DestroyUI(pStranger);
  EXPECT_FALSE(Gone(pStranger));
  EXPECT_EQ(m_pUI->DIC_UI().count(eUIType::Pf_Ui_Shop), 1u);

  m_pUI->DestroyUI(pShop);
  EXPECT_TRUE(Gone(pShop));
  EXPECT_EQ(m_pUI->DIC_UI().count(eUIType::Pf_Ui_Shop), 0u);
}

// ---- Stacks ----

class UIManagerStackTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    Start();
    TopBarMode::Register(std::make_unique<CountingTopBar>(m_nNormalMode));
    // Every later make of an ordinary screen on layer 1 hides this root screen. Tests use that to
    // see whether a close brings the root screens back.
    m_pStage = Make(eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Stage, true);
  }
  int m_nNormalMode = 0;
  GameObject* m_pStage = nullptr;
};

TEST_F(UIManagerStackTest, PushingIgnoresNullAndRepeatsAndHidesWhatItCovers) {
  GameObject* pA = Make(eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Equipment);
  GameObject* pB = Make(eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Pet);
  GameObject* pC = Make(eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Guild);
  m_pUI->AddStackUI(nullptr, true);
  m_pUI->AddStackUI(pA, true);
  // The second argument says whether the screen now on top gets hidden. With false the equipment
  // screen stays visible under the pet screen; the next push passes true and hides the pet screen.
  m_pUI->AddStackUI(pB, false);
  EXPECT_TRUE(pA->ActiveSelf());
  m_pUI->AddStackUI(pC, true);
  EXPECT_FALSE(pB->ActiveSelf());
  // Already lower in the stack, so the push is dropped: the count stays 3 and the top screen is
  // not hidden.
  m_pUI->AddStackUI(pA, true);
  EXPECT_EQ(m_pUI->GetStackCount(), 3);
  EXPECT_TRUE(pC->ActiveSelf());

  GameObject* pP = Make(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Shop_Popup);
  GameObject* pQ = Make(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Coupon_Popup);
  GameObject* pR = Make(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Option);
  m_pUI->AddStackPopupUI(nullptr);
  m_pUI->AddStackPopupUI(pP);
  m_pUI->AddStackPopupUI(pQ);
  m_pUI->AddStackPopupUI(pP);
  EXPECT_EQ(m_pUI->GetStackPopupCount(), 2);
  // Shown again by hand, so the next push proves that it hides all the popups beneath it and not
  // just the previous top.
  pP->SetActive(true);
  m_pUI->AddStackPopupUI(pR);
  EXPECT_FALSE(pP->ActiveSelf());
  EXPECT_FALSE(pQ->ActiveSelf());
  EXPECT_TRUE(pR->ActiveSelf());
  EXPECT_TRUE(m_pUI->HasStackPopupUI(pR));
  // Still on the stack, yet the answer is false: HasStackPopupUI tells whether the object is the
  // top popup, not whether it is stacked at all.
  EXPECT_FALSE(m_pUI->HasStackPopupUI(pQ));
  EXPECT_FALSE(m_pUI->HasStackPopupUI(nullptr));

  // Stop and resume hide and show the top screen without popping it.
  m_pUI->StopStackUI();
  EXPECT_FALSE(pC->ActiveSelf());
  m_pUI->ResumeStackUI();
  EXPECT_TRUE(pC->ActiveSelf());
}

TEST_F(UIManagerStackTest, ClosingAScreenDestroysItAndShowsTheOneBelow) {
  EXPECT_EQ(m_pUI->CloseStackUI(), nullptr);
  GameObject* pA = Make(eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Equipment);
  GameObject* pB = Make(eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Pet);
  m_pUI->AddStackUI(pA, true);
  m_pUI->AddStackUI(pB, true);
  EXPECT_FALSE(pA->ActiveSelf());

  // The returned object is already being destroyed. Within this frame the pointer is good for
  // comparing, but it must not be kept.
  EXPECT_EQ(m_pUI->CloseStackUI(), pB);
  EXPECT_TRUE(Gone(pB));
  EXPECT_EQ(m_pUI->DIC_UI().count(eUIType::Pf_Ui_Pet), 0u);
  EXPECT_TRUE(pA->ActiveSelf());
  EXPECT_EQ(m_nNormalMode, 0);

  // Only the forced close goes back to the root screens once the stack is empty.
  m_pUI->CloseForceStackUI();
  EXPECT_TRUE(Gone(pA));
  EXPECT_EQ(m_nNormalMode, 1);
  EXPECT_TRUE(m_pStage->ActiveSelf());
  // Forcing a close on an empty stack does nothing, so the top bar is not reset a second time.
  m_pUI->CloseForceStackUI();
  EXPECT_EQ(m_nNormalMode, 1);
}

TEST_F(UIManagerStackTest, AStackedPopupClosedByItsExitTakesItsScreenStackEntryAlong) {
  GameObject* pA = Make(eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Equipment);
  GameObject* pB = Make(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Shop_Popup);
  GameObject* pC = Make(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Coupon_Popup);
  m_pUI->AddStackUI(pA, true);
  m_pUI->AddStackUI(pB, false);
  // The popup sits on the screen stack only. Its entry has to go with it, otherwise the next
  // CloseStackUI would pop a dead entry instead of closing the equipment screen.
  widget_util::CloseStackedPopup(pB);
  EXPECT_TRUE(Gone(pB));
  EXPECT_EQ(m_pUI->GetStackCount(), 1);
  // The screen beneath is what its own close then takes.
  EXPECT_EQ(m_pUI->CloseStackUI(), pA);
  // A popup on no stack is only destroyed.
  widget_util::CloseStackedPopup(pC);
  EXPECT_TRUE(Gone(pC));
  EXPECT_EQ(m_pUI->GetStackCount(), 0);
}

TEST_F(UIManagerStackTest, ClosingAPopupThatTopsTheScreenStackPopsBothAndReturnsToRootScreens) {
  GameObject* pBox = Make(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_MessageBox);
  // The message box is on layer 2 and so left the stage of layer 1 visible. It is hidden by hand
  // to make its return observable.
  m_pUI->RootUIDisable(eUIType::Pf_Ui_Priority_1);
  m_pUI->AddStackUI(pBox, false);
  // The same object is on both stacks. Because it is also the top of the screen stack, one popup
  // close must pop it from each.
  m_pUI->AddStackPopupUI(pBox);
  m_pUI->m_HelpClicks = 3;

  m_pUI->CloseStackPopupUI();
  EXPECT_EQ(m_pUI->GetStackCount(), 0);
  EXPECT_EQ(m_pUI->GetStackPopupCount(), 0);
  EXPECT_TRUE(Gone(pBox));
  EXPECT_EQ(m_pUI->DIC_UI().count(eUIType::Pf_Ui_MessageBox), 0u);
  EXPECT_EQ(m_nNormalMode, 1);
  EXPECT_TRUE(m_pStage->ActiveSelf());
  // The help clicks are cleared when the close returns to the root screens. The next test shows
  // them kept while a screen and popups remain.
  EXPECT_EQ(m_pUI->m_HelpClicks, 0u);

  m_pUI->CloseStackPopupUI();  // empty: nothing
  EXPECT_EQ(m_nNormalMode, 1);
}

TEST_F(UIManagerStackTest, ClosingAPopupShowsTheOneBelowOrDropsOneDeadEntry) {
  GameObject* pDeadLow = Make(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Shop_Popup);
  GameObject* pDeadHigh = Make(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Coupon_Popup);
  GameObject* pLive = Make(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Option);
  GameObject* pTop = Make(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Altar_Popup);
  GameObject* pScreen = Make(eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Equipment);
  m_pUI->AddStackUI(pScreen, true);
  // Pushed bottom to top: two that will be dead, the live one and the top. All four are still
  // alive at this point.
  for (GameObject* p : {pDeadLow, pDeadHigh, pLive, pTop}) m_pUI->AddStackPopupUI(p);
  m_pUI->m_HelpClicks = 2;

  m_pUI->CloseStackPopupUI();
  EXPECT_TRUE(Gone(pTop));
  EXPECT_TRUE(pLive->ActiveSelf());
  // The closed popup was not the top of the screen stack, so that stack keeps its entry.
  EXPECT_EQ(m_pUI->GetStackCount(), 1);
  EXPECT_EQ(m_pUI->m_HelpClicks, 2u);
  EXPECT_EQ(m_nNormalMode, 0);

  // Destroying a screen directly removes its record but not its stack entry, which leaves two dead
  // entries under the live popup.
  m_pUI->DestroyUI(pDeadLow);
  m_pUI->DestroyUI(pDeadHigh);
  Step(0.1);
  m_pUI->CloseStackPopupUI();
  EXPECT_TRUE(Gone(pLive));
  // Three entries went down to one: the live popup was closed and a single dead entry beneath it
  // dropped. The other dead entry stays until a later close.
  EXPECT_EQ(m_pUI->GetStackPopupCount(), 1);
  EXPECT_TRUE(pScreen->ActiveSelf());
}

TEST_F(UIManagerStackTest, ClosingAllEmptiesAStackWithoutShowingAnything) {
  GameObject* pA = Make(eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Equipment);
  GameObject* pB = Make(eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Pet);
  GameObject* pP = Make(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Shop_Popup);
  GameObject* pQ = Make(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Coupon_Popup);
  m_pUI->AddStackUI(pA, true);
  m_pUI->AddStackUI(pB, true);
  m_pUI->AddStackPopupUI(pP);
  m_pUI->AddStackPopupUI(pQ);

  m_pUI->AllCloseStackUI();
  m_pUI->AllCloseStackPopupUI();
  EXPECT_EQ(m_pUI->GetStackCount(), 0);
  EXPECT_EQ(m_pUI->GetStackPopupCount(), 0);
  for (GameObject* p : {pA, pB, pP, pQ}) EXPECT_TRUE(Gone(p));
  // Closing everything does not return to the root screens: no top bar reset happens, and the
  // stage stays hidden. A caller who wants it back must show it.
  EXPECT_EQ(m_nNormalMode, 0);
  EXPECT_FALSE(m_pStage->ActiveSelf());
}

TEST_F(UIManagerStackTest, OpenStackMeansSomeEntryIsAliveAndShown) {
  EXPECT_FALSE(m_pUI->IsOpenStackUI());
  GameObject* pA = Make(eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Equipment);
  GameObject* pP = Make(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Shop_Popup);
  m_pUI->AddStackUI(pA, true);
  m_pUI->AddStackPopupUI(pP);
  EXPECT_TRUE(m_pUI->IsOpenStackUI());
  pA->SetActive(false);
  // The hidden screen no longer counts, but the popup does: both stacks feed this one answer.
  EXPECT_TRUE(m_pUI->IsOpenStackUI());
  m_pUI->DestroyUI(pP);
  // Both stacks still hold an entry, one hidden and one destroyed. Neither counts as open, so this
  // is not the same as both counts being zero.
  EXPECT_FALSE(m_pUI->IsOpenStackUI());
}

// ---- Icons ----

TEST_F(UIManagerTest, IconsComeFromTheIconBundleByName) {
  Start();
  EXPECT_EQ(m_pUI->GetIconSprite(""), nullptr);
  EXPECT_EQ(m_pUI->GetIconSprite("Icon_Missing"), nullptr);
  // Asked twice on purpose: a failed lookup must not change what the next one returns.
  EXPECT_EQ(m_pUI->GetIconSprite("Icon_Missing"), nullptr);
  std::shared_ptr<ui::Sprite> pGold = m_pUI->GetIconSprite("Icon_Gold");
  ASSERT_NE(pGold, nullptr);
  EXPECT_EQ(pGold->m_strName, "Icon_Gold");
  EXPECT_FLOAT_EQ(pGold->m_fWidth, 64);
  // The same sprite object comes back rather than an equal copy. Its size is the one given for the
  // entry in AddDefaultBundles.
  EXPECT_EQ(m_pUI->GetIconSprite("Icon_Gold"), pGold);
}

// ---- Network check and the network-error screen ----

struct stClockSettings : INetworkingSettings {
  std::string ServerAddr() const override { return "http://clock.test"; }
  int ServerPort() const override { return 5858; }
};

class UIManagerNetworkTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    // Time requests go out and wait for the test's answer, so the clock starts invalid.
    INetworkingSettings::SetCurrent(&m_settings);
  }
  void TearDown() override {
    // The settings object is a member of this fixture, so the pointer set in SetUp is withdrawn
    // before the fixture goes away.
    INetworkingSettings::SetCurrent(nullptr);
    UIManagerTest::TearDown();
  }
  // Answers the request at this index in sending order with the world's own UTC ticks as plain
  // text. At least one more frame is stepped before tests expect the clock to be valid.
  void AnswerTime(size_t nIndex) { m_pHttp->Answer(nIndex, 200, std::to_string(world.UtcNowTicks())); }
  GameObject* ErrorScreen() const {
    stUIStatus status;
    return m_pUI->GetLoadUI(eUIType::Pf_Ui_Network_Connection_Error, status) ? status.UI_OBJECT.Get() : nullptr;
  }
  stClockSettings m_settings;
};

TEST_F(UIManagerNetworkTest, ErrorScreenRisesWhileTheClockIsInvalidAndClosesItselfOnceValid) {
  Start();
  // Start has already used 0.3 s, so this stops at 2.8 s, just before the second pass at 3 s. The
  // next step reaches 3.5 s and crosses it.
  Step(2.5);
  EXPECT_EQ(ErrorScreen(), nullptr);  // the first pass ran before the bundles were there
  Step(0.7);
  GameObject* pScreen = ErrorScreen();
  ASSERT_NE(pScreen, nullptr);
  // The screen dies several frames later, when a raw pointer could no longer be checked.
  const ObjectHandle hScreen = pScreen;
  EXPECT_EQ(pScreen->GetTransform()->Parent(), nullptr);
  EXPECT_TRUE(pScreen->IsPersistent());
  EXPECT_EQ(pScreen->GetTransform()->Position(), engine::Vector3(5000, -5000, 5000));
  ASSERT_NE(pScreen->GetComponent<UI_NetworkError_Main>(), nullptr);
  // Runs to 9.5 s, over the passes at 6 and 9 s. Both find the clock still invalid and must not
  // make a second screen.
  Step(6);
  EXPECT_EQ(LiveCount("Pf_Ui_Network_Connection_Error(Clone)"), 1);

  ASSERT_FALSE(m_pHttp->m_listSent.empty());
  AnswerTime(0);
  Step(0.2);
  ASSERT_TRUE(VornaTimeManager::Instance()->IsValidTime());
  // Ends at 10.7 s, before the pass at 12 s, so the screen goes without waiting for the manager's
  // next check.
  Step(1.0);
  EXPECT_TRUE(Gone(hScreen));
  EXPECT_EQ(m_pUI->DIC_UI().count(eUIType::Pf_Ui_Network_Connection_Error), 0u);
}

TEST_F(UIManagerNetworkTest, ErrorScreenMadeWithAValidClockGoesWithinAFrame) {
  Start();
  Step(0.5);
  ASSERT_FALSE(m_pHttp->m_listSent.empty());
  AnswerTime(0);
  Step(0.2);
  ASSERT_TRUE(VornaTimeManager::Instance()->IsValidTime());
  // Made by hand, since a valid clock gives the network check no reason to raise it. The single
  // tick that follows must be enough to remove it.
  m_pUI->MakeUI(eUIType::None, eUIType::Pf_Ui_Network_Connection_Error, nullptr, false);
  GameObject* pScreen = ErrorScreen();
  ASSERT_NE(pScreen, nullptr);
  const ObjectHandle hScreen = pScreen;
  Step(0.05);
  EXPECT_TRUE(Gone(hScreen));
  EXPECT_EQ(m_pUI->DIC_UI().count(eUIType::Pf_Ui_Network_Connection_Error), 0u);
}

TEST_F(UIManagerNetworkTest, AfterAPauseThreePassesStaySilent) {
  Start();
  m_pUI->NETWORK_CHECK_SKIP_COUNT(3);  // passes at 3, 6 and 9 s are skipped
  // Together with Start this reaches 11.8 s, just short of the pass at 12 s. Each skipped pass
  // took one from the count, so it is back at 0, and the next pass raises the screen.
  Step(11.5);
  EXPECT_EQ(ErrorScreen(), nullptr);
  EXPECT_EQ(m_pUI->NETWORK_CHECK_SKIP_COUNT(), 0);
  Step(1);
  EXPECT_NE(ErrorScreen(), nullptr);
}

TEST_F(UIManagerNetworkTest, RetryAsksTheClockAtMostOnceEveryFiveSecondsAndQuitQuits) {
  Start();
  Step(3);
  GameObject* pScreen = ErrorScreen();
  ASSERT_NE(pScreen, nullptr);
  GameObject* pRetry = ui::FindInChildren(*pScreen, "Btn_Retry");
  GameObject* pQuit = ui::FindInChildren(*pScreen, "Btn_Quit");
  ASSERT_NE(pRetry, nullptr);
  ASSERT_NE(pQuit, nullptr);

  // Earlier time requests were sent during start-up, so the clicks are measured against this count
  // rather than zero.
  const size_t nBefore = m_pHttp->m_listSent.size();
  EXPECT_TRUE(ui::EventSystem::Click(*pRetry));
  EXPECT_EQ(m_pHttp->m_listSent.size(), nBefore + 1);
  Step(4.9);
  // Falls inside the five seconds and sends nothing. It does not restart the wait either: the
  // click 0.2 s later, 5.1 s after the first one, goes through.
  ui::EventSystem::Click(*pRetry);
  EXPECT_EQ(m_pHttp->m_listSent.size(), nBefore + 1);
  Step(0.2);
  ui::EventSystem::Click(*pRetry);
  EXPECT_EQ(m_pHttp->m_listSent.size(), nBefore + 2);

  EXPECT_FALSE(device::Application::IsQuitRequested());
  EXPECT_TRUE(ui::EventSystem::Click(*pQuit));
  EXPECT_TRUE(device::Application::IsQuitRequested());
}

TEST_F(UIManagerNetworkTest, ContentErrorStaysWithAValidClockAndAnswersOnce) {
  Start();
  Step(3);
  GameObject* pScreen = ErrorScreen();
  ASSERT_NE(pScreen, nullptr);
  const ObjectHandle hScreen = pScreen;
  auto* pError = pScreen->GetComponent<UI_NetworkError_Main>();
  int nRetries = 0;
  int nQuits = 0;
  // Switches the screen from the clock error to a content error with its own message and its own
  // retry and quit actions.
  pError->SetContentError(
      "no content", [&] { ++nRetries; }, [&] { ++nQuits; });
  EXPECT_TRUE(pError->IS_CONTENT_ERROR());
  EXPECT_EQ(pError->MESSAGE(), "no content");
  // For a clock error a valid time would close the screen. In content mode it has to stay, which
  // the two seconds below confirm.
  AnswerTime(0);
  Step(0.2);
  ASSERT_TRUE(VornaTimeManager::Instance()->IsValidTime());
  Step(2);
  EXPECT_FALSE(Gone(hScreen));  // closing it is the start-up's call

  const size_t nSent = m_pHttp->m_listSent.size();
  // The first click runs the retry action and ends content mode, so the second retry and the quit
  // run neither action. No frame passes between the clicks, which keeps the screen pointer usable
  // throughout.
  for (const char* szButton : {"Btn_Retry", "Btn_Retry", "Btn_Quit"}) {
    ui::EventSystem::Click(*ui::FindInChildren(*pScreen, szButton));
  }
  EXPECT_EQ(nRetries, 1);
  EXPECT_EQ(nQuits, 0);
  EXPECT_FALSE(pError->IS_CONTENT_ERROR());
  EXPECT_EQ(m_pHttp->m_listSent.size(), nSent);  // the content retry asks no time
  EXPECT_FALSE(device::Application::IsQuitRequested());
}

// ---- Back key ----

template <eStateType T>
class PlainState : public BaseState {
 public:
  eStateType STATE_TYPE() const override { return T; }
};

// Registers a state that does nothing but report its type, so StartState can put the state machine
// into T without running a real state's work.
template <eStateType T>
void RegisterPlainState() {
  StateManager::RegisterStateClass(T,
                                   [](GameObject& owner) -> BaseState* { return owner.AddComponent<PlainState<T>>(); });
}

class UIManagerBackKeyTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    RegisterPlainState<eStateType::STATE_TYPE_LOGO>();
    RegisterPlainState<eStateType::STATE_TYPE_PROLOGUE>();
    Start();
    TopBarMode::Register(std::make_unique<CountingTopBar>(m_nNormalMode));
    m_pStage = Make(eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Stage, true);
  }
  // Kept out of SetUp because one test needs the time before any state machine exists, when the
  // back key must be ignored.
  void MakeStateMachine() { GameObject::Create("StateManager")->AddComponent<StateManager>(); }
  void PressBack() {
    // The press counts for one frame only, so each call ticks the world once, and one call stands
    // for one press.
    ui::Input::PressKey(ui::eKeyCode::Escape);
    world.Tick(0.02);
  }
  // Puts the popup on the popup stack only. Tests that need it on the screen stack as well push it
  // there themselves.
  GameObject* Popup(eUIType uiType) {
    GameObject* pPopup = Make(eUIType::Pf_Ui_Priority_2, uiType);
    m_pUI->AddStackPopupUI(pPopup);
    return pPopup;
  }
  int m_nNormalMode = 0;
  GameObject* m_pStage = nullptr;
};

TEST_F(UIManagerBackKeyTest, IsIgnoredWithoutAStateDuringThePrologueAndUnderTwoScreens) {
  const ObjectHandle pPopup = Popup(eUIType::Pf_Ui_Shop_Popup);
  PressBack();
  EXPECT_FALSE(Gone(pPopup));

  MakeStateMachine();
  StateManager::Instance()->StartState(eStateType::STATE_TYPE_PROLOGUE);
  PressBack();
  EXPECT_FALSE(Gone(pPopup));
  StateManager::Instance()->StartState(eStateType::STATE_TYPE_LOGO);

  for (eUIType blocker : {eUIType::Pf_Ui_WraithArea_Result, eUIType::Pf_Ui_Nickname_Change_Popup}) {
    SCOPED_TRACE(ToString(blocker));
    GameObject* pBlocker = Make(eUIType::Pf_Ui_Priority_2, blocker);
    // Hidden on purpose: these two screens block the key as long as they are made, whether or not
    // they are visible.
    pBlocker->SetActive(false);
    PressBack();
    EXPECT_FALSE(Gone(pPopup));
    // Removing the record lifts the block, so the next round, and the final press, see no leftover
    // from this one.
    m_pUI->DestroyUI(blocker);
  }

  // The same press now works, which shows that the earlier ones were held back by their conditions
  // and not by the setup.
  PressBack();
  EXPECT_TRUE(Gone(pPopup));
  EXPECT_TRUE(m_pUI->MESSAGE_BOX_DATA().empty());
}

TEST_F(UIManagerBackKeyTest, UnwindsPopupsThenScreensThenReturnsToTheRootScreens) {
  MakeStateMachine();
  const ObjectHandle pScreen = Make(eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Equipment);
  m_pUI->AddStackUI(pScreen.Get(), true);
  const ObjectHandle pPopup = Popup(eUIType::Pf_Ui_Shop_Popup);
  EXPECT_FALSE(m_pStage->ActiveSelf());

  PressBack();
  EXPECT_TRUE(Gone(pPopup));
  EXPECT_FALSE(Gone(pScreen));
  world.Tick(0.02);  // the key acts only in the frame it went down
  EXPECT_FALSE(Gone(pScreen));

  PressBack();
  EXPECT_TRUE(Gone(pScreen));
  // The screen stack became empty, so the key also reset the top bar and showed the root screens.
  // With a screen left below, as in the next test, neither happens.
  EXPECT_EQ(m_nNormalMode, 1);
  EXPECT_TRUE(m_pStage->ActiveSelf());
  EXPECT_TRUE(m_pUI->MESSAGE_BOX_DATA().empty());
}

TEST_F(UIManagerBackKeyTest, ClosingAScreenWithOthersBelowStopsThere) {
  MakeStateMachine();
  GameObject* pLow = Make(eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Equipment);
  const ObjectHandle pHigh = Make(eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Pet);
  m_pUI->AddStackUI(pLow, true);
  m_pUI->AddStackUI(pHigh.Get(), true);
  PressBack();
  EXPECT_TRUE(Gone(pHigh));
  EXPECT_TRUE(pLow->ActiveSelf());
  EXPECT_EQ(m_nNormalMode, 0);
  EXPECT_FALSE(m_pStage->ActiveSelf());
}

TEST_F(UIManagerBackKeyTest, WithNothingOpenClosesAWheelPopupOrQueuesTheQuitQuestion) {
  MakeStateMachine();
  // Hidden and destroyed stack entries do not count as open.
  GameObject* pHidden = Make(eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Equipment);
  m_pUI->AddStackUI(pHidden, true);
  // Hidden directly, so its entry stays on the stack. With the destroyed popup below, both stacks
  // are non-empty while nothing is open.
  pHidden->SetActive(false);
  GameObject* pDead = Popup(eUIType::Pf_Ui_Shop_Popup);
  m_pUI->DestroyUI(pDead);

  // The first wheel popup goes first, then the spring one, each bringing the root screens back.
  const ObjectHandle pWheel = Make(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Attendance_Wheel_Popup);
  const ObjectHandle pSpring = Make(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Attendance_Wheel_Spring_2019);
  PressBack();
  EXPECT_TRUE(Gone(pWheel));
  EXPECT_FALSE(Gone(pSpring));
  EXPECT_TRUE(m_pStage->ActiveSelf());
  // Hidden again so that the second press has to bring the stage back itself.
  m_pStage->SetActive(false);
  PressBack();
  EXPECT_TRUE(Gone(pSpring));
  EXPECT_TRUE(m_pStage->ActiveSelf());
  EXPECT_TRUE(m_pUI->MESSAGE_BOX_DATA().empty());
  m_pStage->SetActive(false);

  PressBack();
  ASSERT_EQ(m_pUI->MESSAGE_BOX_DATA().size(), 1u);
  // Refers to the queued entry in place, so nothing may take it off the queue while it is being
  // read.
  const UIManager::stMessageBoxData& box = m_pUI->MESSAGE_BOX_DATA().front();
  EXPECT_EQ(box.PRIORITY, eUIType::Pf_Ui_Priority_2);
  EXPECT_EQ(box.TITLE, "STRING_MSG_TITLE_FAIL");
  EXPECT_EQ(box.DESC, "STRING_MSG_AOS_QUIT");
  EXPECT_EQ(box.MESSAGE_BOX_TYPE, eMessageBoxType::OK_CANCEL);
  EXPECT_FALSE(box.ON_CANCEL);
  EXPECT_EQ(box.SUBMIT_BUTTON_TEXT, "");
  EXPECT_FALSE(m_pStage->ActiveSelf());
  // The hidden screen was not popped: asking the quit question leaves the stacks and the root
  // screens as they were.
  EXPECT_EQ(m_pUI->GetStackCount(), 1);
  ASSERT_TRUE(box.ON_SUBMIT);
  // The back key only queues the question. The quit is requested when the submit action runs, and
  // there is no cancel action to run.
  box.ON_SUBMIT();
  EXPECT_TRUE(device::Application::IsQuitRequested());
}

TEST_F(UIManagerBackKeyTest, AShowingMessageBoxIsClosedFirstWithoutRunningItsActions) {
  MakeStateMachine();
  const ObjectHandle pScreen = Make(eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Equipment);
  m_pUI->AddStackUI(pScreen.Get(), true);
  EXPECT_FALSE(m_pUI->IsShowingMessageBox());

  // With no popups stacked the box is destroyed by id; its screen-stack entry turns dead.
  ObjectHandle pBox = Make(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_MessageBox);
  m_pUI->AddStackUI(pBox.Get(), false);
  EXPECT_TRUE(m_pUI->IsShowingMessageBox());
  PressBack();
  EXPECT_TRUE(Gone(pBox));
  EXPECT_FALSE(m_pUI->IsShowingMessageBox());
  // The equipment screen plus the dead box entry. Destroying by id cleans the record but not the
  // screen stack.
  EXPECT_EQ(m_pUI->GetStackCount(), 2);
  EXPECT_FALSE(Gone(pScreen));

  // Over stacked popups the box is the top popup and leaves both stacks.
  const ObjectHandle pPopup = Popup(eUIType::Pf_Ui_Shop_Popup);
  pBox = Make(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_MessageBox);
  m_pUI->AddStackUI(pBox.Get(), false);
  // On both stacks, this one is closed as the top popup. The screen stack goes from 3 back to 2,
  // leaving the same two entries as before, and the shop popup is shown again.
  m_pUI->AddStackPopupUI(pBox.Get());
  PressBack();
  EXPECT_TRUE(Gone(pBox));
  EXPECT_TRUE(pPopup->ActiveSelf());
  EXPECT_EQ(m_pUI->GetStackPopupCount(), 1);
  EXPECT_EQ(m_pUI->GetStackCount(), 2);

  // A hidden box is not showing: the key goes to the stacks.
  pBox = Make(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_MessageBox);
  // Still made but not visible, so IsShowingMessageBox no longer holds the key back, and the press
  // closes the stacked popup instead.
  pBox->SetActive(false);
  PressBack();
  EXPECT_TRUE(Gone(pPopup));
  EXPECT_FALSE(Gone(pBox));
}

}  // namespace
