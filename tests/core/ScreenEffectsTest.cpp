/*
 * Exercises a layer's blur and brightness effects and the fitting of cameras and canvases to the
 * safe area. MakeLayer builds a layer with its camera, effects and controller, and MakeBackdrop
 * builds the popups whose showing and hiding raise and lower that controller's count. The tests
 * then read the enabled flags, the texture contents and the camera rectangle. Where the passes
 * themselves matter, a RecordingBackend is installed before the camera renders and its lists are
 * read back. Objects are built inactive and activated last, so their components find every field
 * set when they are first enabled.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ui/Blur2RT.h"
#include "core/ui/Blur2RTController.h"
#include "core/ui/SafeAreaController.h"
#include "platform/render/Camera.h"
#include "platform/render/Render.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "support/CoreFixture.h"

namespace {

using engine::GameObject;

// The null backend's behaviour plus a trace of every blit.
class RecordingBackend : public render::NullRenderBackend {
 public:
  // Sizes and vector are copied when the blit happens, because the target may be a temporary one
  // that has been handed back by the time a test reads the list. The texture pointers serve for
  // comparing addresses only.
  struct stBlit {
    const render::Texture* m_pSource;
    const render::RenderTexture* m_pDestination;
    int m_nPass;
    int m_nWidth;
    int m_nHeight;
    render::Vector4 m_vParameter;
  };
  // Notes the blit first and then lets the null backend do its part, so tests can check texture
  // contents as well as the trace.
  void Blit(const render::Texture& source, render::RenderTexture& destination, const render::Material* pMaterial,
            int nPass) override {
    // A material keeps just the latest value of a property. Reading it now is what lets the test
    // see the offsets grow from pass to pass; read after the render, entries sharing a material
    // would all show the last value.
    const render::Vector4 vParameter = pMaterial ? pMaterial->GetVector(Blur2RT::kParameterName) : render::Vector4{};
    // A blit without a material is stored as -2 whatever pass the caller gave, so a plain copy
    // cannot be mistaken for pass 0 of a shader.
    m_listBlit.push_back(
        {&source, &destination, pMaterial ? nPass : -2, destination.Width(), destination.Height(), vParameter});
    m_listMaterial.push_back(pMaterial);
    NullRenderBackend::Blit(source, destination, pMaterial, nPass);
  }
  std::vector<stBlit> m_listBlit;
  // Runs parallel to m_listBlit, with null for plain copies. The pointers are not owned, so an
  // entry may be followed only while its material is alive.
  std::vector<const render::Material*> m_listMaterial;
};

// A priority layer as its template builds it: the controller on the layer, both effects on the
// layer's camera, the blur drawing into a texture the backdrops show.
class ScreenEffectsTest : public CoreFixture {
 protected:
  // Shortcuts into one layer's objects, none of them owned here. They must not be followed once
  // the layer has been destroyed.
  struct stLayer {
    GameObject* m_pObject = nullptr;
    Blur2RTController* m_pController = nullptr;
    render::Camera* m_pCamera = nullptr;
    Blur2RT* m_pBlur = nullptr;
    BrightnessEffect* m_pBrightness = nullptr;
  };

  // Without bWithTexture the blur has no target, which is the case where a backdrop has nothing to
  // show.
  stLayer MakeLayer(const std::string& strName, bool bWithTexture = true) {
    stLayer layer;
    layer.m_pObject = GameObject::Create(strName);
    // Nothing may wake before the handlers, shaders and texture below are assigned; the camera
    // child is created under this object and stays inactive with it.
    layer.m_pObject->SetActive(false);
    GameObject* pCameraObject = GameObject::Create("Camera", layer.m_pObject->GetTransform());
    layer.m_pCamera = pCameraObject->AddComponent<render::Camera>();
    // The blur sizes expected further down are worked out from this 1080 x 1920 output.
    layer.m_pCamera->SetTargetTexture(std::make_shared<render::RenderTexture>(1080, 1920, 24, "LayerOutput"));
    layer.m_pBlur = pCameraObject->AddComponent<Blur2RT>();
    layer.m_pBlur->blurShader = std::make_shared<render::Shader>("Blur", 5);
    if (bWithTexture) layer.m_pBlur->renderTexture = std::make_shared<render::RenderTexture>(540, 960, 0, "Backdrop");
    layer.m_pBrightness = pCameraObject->AddComponent<BrightnessEffect>();
    layer.m_pBrightness->m_Shader = std::make_shared<render::Shader>("Brightness");
    layer.m_pController = layer.m_pObject->AddComponent<Blur2RTController>();
    layer.m_pController->m_BlurHandler = layer.m_pBlur;
    layer.m_pController->m_BrightnessHandler = layer.m_pBrightness;
    // Activation is the point where the controller registers under the object's name and switches
    // both effects off, so it has to come after all assignments.
    layer.m_pObject->SetActive(true);
    return layer;
  }

  // A popup backdrop, hidden until shown.
  static GameObject* MakeBackdrop(eUIType priority, bool bWithMaterial = true) {
    GameObject* pObject = GameObject::Create("Backdrop");
    pObject->SetActive(false);
    auto* pImage = pObject->AddComponent<ui::Image>();
    // A backdrop without a material has no place to put the layer's texture, and tests use that to
    // get one that never counts.
    if (bWithMaterial) pImage->SetMaterial(std::make_shared<render::Material>(std::make_shared<render::Shader>("UI")));
    pObject->AddComponent<Blur2RTRequester>()->m_BlurPriority = priority;
    return pObject;
  }

  // Not the opposite of EffectsOff: with one effect on and the other off both helpers return
  // false, so low mode is checked flag by flag.
  static bool EffectsOn(const stLayer& layer) { return layer.m_pBlur->Enabled() && layer.m_pBrightness->Enabled(); }
  static bool EffectsOff(const stLayer& layer) { return !layer.m_pBlur->Enabled() && !layer.m_pBrightness->Enabled(); }
};

TEST_F(ScreenEffectsTest, ControllersRegisterByTheirLayerNameAndStartSwitchedOff) {
  stLayer layer = MakeLayer("Pf_Ui_Priority_2(Clone)");
  // This name matches no priority layer, so the controller cannot be looked up, yet it still has
  // to switch its effects off.
  stLayer stray = MakeLayer("Camera Rig");
  EXPECT_EQ(Blur2RTController::GetInstance(eUIType::Pf_Ui_Priority_2), layer.m_pController);
  EXPECT_EQ(Blur2RTController::GetInstance(eUIType::Pf_Ui_Priority_1), nullptr);
  EXPECT_TRUE(EffectsOff(layer));
  EXPECT_TRUE(EffectsOff(stray));
  EXPECT_EQ(layer.m_pController->GetRenderTexture(), layer.m_pBlur->renderTexture);

  // A later controller of the same layer replaces the earlier; a destroyed one is not handed out.
  stLayer later = MakeLayer("Pf_Ui_Priority_2");
  EXPECT_EQ(Blur2RTController::GetInstance(eUIType::Pf_Ui_Priority_2), later.m_pController);
  engine::Destroy(later.m_pObject);
  world.Tick(0.1);
  // The first layer is still alive here, but its entry was replaced by the later one, so the
  // lookup yields null and does not fall back to it.
  EXPECT_EQ(Blur2RTController::GetInstance(eUIType::Pf_Ui_Priority_2), nullptr);
}

TEST_F(ScreenEffectsTest, EffectsStayOnUntilEveryBackdropOfTheLayerIsHidden) {
  stLayer layer = MakeLayer("Pf_Ui_Priority_2(Clone)");
  GameObject* pFirst = MakeBackdrop(eUIType::Pf_Ui_Priority_2);
  GameObject* pSecond = MakeBackdrop(eUIType::Pf_Ui_Priority_2);

  pFirst->SetActive(true);
  pSecond->SetActive(true);
  EXPECT_EQ(layer.m_pController->REFERENCE(), 2);
  EXPECT_TRUE(EffectsOn(layer));
  // Showing a backdrop also puts the layer's blur texture into its image's material, so both
  // popups of a layer show the same picture.
  auto pMainTex = pFirst->GetComponent<ui::Image>()->GetMaterial()->GetTexture("_MainTex");
  EXPECT_EQ(pMainTex, layer.m_pBlur->renderTexture);

  pFirst->SetActive(false);
  EXPECT_EQ(layer.m_pController->REFERENCE(), 1);
  EXPECT_TRUE(EffectsOn(layer));
  pSecond->SetActive(false);
  EXPECT_EQ(layer.m_pController->REFERENCE(), 0);
  EXPECT_TRUE(EffectsOff(layer));

  // One decrease too many must stop at 0. If the count went to -1, the next increase would only
  // bring it back to 0 and the effects would stay off with a backdrop on screen.
  layer.m_pController->DecreaseEnableReference();
  EXPECT_EQ(layer.m_pController->REFERENCE(), 0);
  layer.m_pController->IncreaseEnableReference();
  EXPECT_EQ(layer.m_pController->REFERENCE(), 1);
  EXPECT_TRUE(EffectsOn(layer));
}

TEST_F(ScreenEffectsTest, BackdropsThatCouldNotShowTheTextureNeitherRaiseNorLowerTheCount) {
  stLayer layer = MakeLayer("Pf_Ui_Priority_2");
  GameObject* pShown = MakeBackdrop(eUIType::Pf_Ui_Priority_2);
  GameObject* pNoMaterial = MakeBackdrop(eUIType::Pf_Ui_Priority_2, false);
  // No controller exists for this layer yet, so the request finds nobody to count it.
  GameObject* pOtherLayer = MakeBackdrop(eUIType::Pf_Ui_Priority_3);

  pShown->SetActive(true);
  pNoMaterial->SetActive(true);
  pOtherLayer->SetActive(true);
  // Three backdrops are visible but only one got its texture, hence 1 and not 3.
  EXPECT_EQ(layer.m_pController->REFERENCE(), 1);
  // Hiding the backdrop that never counted must not take the other popup's backdrop away.
  pNoMaterial->SetActive(false);
  pOtherLayer->SetActive(false);
  // Were every hide to lower the count, the first of these two would take it from 1 to 0 and
  // switch off the effects that pShown still needs.
  EXPECT_EQ(layer.m_pController->REFERENCE(), 1);
  EXPECT_TRUE(EffectsOn(layer));
  pShown->SetActive(false);
  EXPECT_TRUE(EffectsOff(layer));

  // A layer whose blur has no texture gives backdrops nothing to show.
  stLayer bare = MakeLayer("Pf_Ui_Priority_3", false);
  // The layer now has a controller, so this time the request fails one step later, at the missing
  // texture, and the count must stay 0.
  pOtherLayer->SetActive(true);
  EXPECT_EQ(bare.m_pController->REFERENCE(), 0);
  EXPECT_TRUE(EffectsOff(bare));
}

TEST_F(ScreenEffectsTest, EveryChangeWhileShownClearsTheTextureAndRestoresTheActiveTarget) {
  stLayer layer = MakeLayer("Pf_Ui_Priority_1");
  auto pOtherTarget = std::make_shared<render::RenderTexture>(16, 16, 24);
  // Clearing a texture means drawing to it, so whatever target was active before has to be put
  // back. A distinct target makes a forgotten restore visible.
  render::Graphics::SetActiveTarget(pOtherTarget);
  layer.m_pBlur->renderTexture->SetContent("an old popup's view");

  layer.m_pController->IncreaseEnableReference();
  // Without the clear, a new popup would show the previous popup's view until the first blur is
  // drawn.
  EXPECT_EQ(layer.m_pBlur->renderTexture->Content(), "");
  EXPECT_TRUE(layer.m_pBlur->renderTexture->DepthCleared());
  EXPECT_EQ(layer.m_pBlur->renderTexture->ClearedColor(), (engine::Color{0, 0, 0, 0}));
  EXPECT_EQ(render::Graphics::ActiveTarget(), pOtherTarget);

  // Count 0 leaves the texture alone.
  layer.m_pBlur->renderTexture->SetContent("last view");
  // The count goes from 1 to 0 here, and the clear belongs to changes that leave the effects on.
  layer.m_pController->DecreaseEnableReference();
  EXPECT_EQ(layer.m_pBlur->renderTexture->Content(), "last view");
}

TEST_F(ScreenEffectsTest, LowModeKeepsTheBlurOffAndNormalModeBringsItBack) {
  stLayer layer = MakeLayer("Pf_Ui_Priority_2");
  layer.m_pController->IncreaseEnableReference();

  // Normal mode is already in force, so this call must change nothing.
  layer.m_pController->SetMode(false);
  EXPECT_TRUE(EffectsOn(layer));
  EXPECT_FALSE(layer.m_pBrightness->m_bLow);

  layer.m_pController->SetMode(true);
  EXPECT_TRUE(layer.m_pController->LOW());
  EXPECT_TRUE(layer.m_pBrightness->m_bLow);
  // Low mode drops only the blur; the brightness effect stays on and takes over with its low
  // setting.
  EXPECT_FALSE(layer.m_pBlur->Enabled());
  EXPECT_TRUE(layer.m_pBrightness->Enabled());

  layer.m_pController->SetMode(false);
  EXPECT_TRUE(EffectsOn(layer));
  EXPECT_FALSE(layer.m_pBrightness->m_bLow);

  // The mode holds while nothing is shown, and applies at the next show.
  layer.m_pController->DecreaseEnableReference();
  layer.m_pController->SetMode(true);
  // Changing the mode at count 0 must not switch the brightness on; the mode is only remembered
  // until the increase below.
  EXPECT_TRUE(EffectsOff(layer));
  layer.m_pController->IncreaseEnableReference();
  EXPECT_FALSE(layer.m_pBlur->Enabled());
  EXPECT_TRUE(layer.m_pBrightness->Enabled());
}

// m_listPasses holds the expected shader passes in order, without the plain copy that ends each
// render. Two standard iterations give 0 and then the pair 1, 2 twice; the other blur type uses
// the pair 3, 4 instead.
struct stBlurCase {
  int m_nDownsample;
  int m_nIterations;
  eBlurType m_eType;
  std::vector<int> m_listPasses;
};

class ScreenEffectsBlurTest : public ScreenEffectsTest, public ::testing::WithParamInterface<stBlurCase> {};

TEST_P(ScreenEffectsBlurTest, CameraPictureIsBlurredIntoTheBackdropTextureOnly) {
  const stBlurCase& blurCase = GetParam();
  auto pBackendOwned = std::make_unique<RecordingBackend>();
  // Ownership moves to Graphics on the next line, so this plain pointer is kept to read the trace
  // and is valid only while that backend stays installed.
  RecordingBackend* pBackend = pBackendOwned.get();
  render::Graphics::SetBackend(std::move(pBackendOwned));

  stLayer layer = MakeLayer("Pf_Ui_Priority_2");
  layer.m_pBlur->downsample = blurCase.m_nDownsample;
  layer.m_pBlur->blurIterations = blurCase.m_nIterations;
  layer.m_pBlur->blurType = blurCase.m_eType;
  layer.m_pBrightness->SetEnabled(false);  // the blur alone
  layer.m_pBlur->SetEnabled(true);
  world.Tick(0.1);
  const auto& pOutput = layer.m_pCamera->TargetTexture();
  pOutput->SetContent("last frame");

  ASSERT_TRUE(layer.m_pCamera->Render());
  EXPECT_EQ(layer.m_pBlur->renderTexture->Content(), "Camera");
  // The blurred picture goes to the backdrop texture alone; the camera's own output must keep what
  // it had.
  EXPECT_EQ(pOutput->Content(), "last frame");
  // Every temporary target taken during the passes must have been returned, or each rendered frame
  // would hold on to more of them.
  EXPECT_EQ(render::Graphics::TemporaryInUseCount(), 0u);

  const auto& listBlit = pBackend->m_listBlit;
  // One more than the listed passes, for the closing copy into the backdrop texture.
  ASSERT_EQ(listBlit.size(), blurCase.m_listPasses.size() + 1);
  // Each downsample step halves both sides: 1 gives 540 x 960, 2 gives 270 x 480, and 0 keeps 1080
  // x 1920.
  const int nWidth = 1080 >> blurCase.m_nDownsample;
  const int nHeight = 1920 >> blurCase.m_nDownsample;
  // The base offset shrinks with the picture: 3 at full size, 1.5 at downsample 1 and 0.75 at
  // downsample 2.
  const float fSpread = 3.0f / static_cast<float>(1 << blurCase.m_nDownsample);
  for (size_t i = 0; i < blurCase.m_listPasses.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(listBlit[i].m_nPass, blurCase.m_listPasses[i]);
    EXPECT_EQ(listBlit[i].m_nWidth, nWidth);
    EXPECT_EQ(listBlit[i].m_nHeight, nHeight);
    // Each vertical-horizontal pair spreads one pixel further than the one before.
    const float fStep = i == 0 ? 0.f : static_cast<float>((i - 1) / 2);
    // With downsample 1 and two iterations the five passes carry 1.5, 1.5, 1.5, 2.5, 2.5: the
    // integer division gives step 0 for indices 1 and 2 and step 1 for 3 and 4.
    EXPECT_FLOAT_EQ(listBlit[i].m_vParameter.x, fSpread + fStep);
    EXPECT_FLOAT_EQ(listBlit[i].m_vParameter.y, -fSpread - fStep);
  }
  EXPECT_EQ(listBlit.back().m_pDestination, layer.m_pBlur->renderTexture.get());
  EXPECT_EQ(listBlit.back().m_nPass, -2);  // a plain copy
}

// Counting the closing copy, the cases make 6, 4 and 2 blits. The last one has no iterations and
// shows that the first pass and the copy run regardless.
INSTANTIATE_TEST_SUITE_P(Passes, ScreenEffectsBlurTest,
                         ::testing::Values(stBlurCase{1, 2, eBlurType::StandardGauss, {0, 1, 2, 1, 2}},
                                           stBlurCase{2, 1, eBlurType::SgxGauss, {0, 3, 4}},
                                           stBlurCase{0, 0, eBlurType::StandardGauss, {0}}));

TEST_F(ScreenEffectsTest, BlurWithoutAShaderSwitchesItselfOffAndWithoutATextureDrawsNothing) {
  auto pBackendOwned = std::make_unique<RecordingBackend>();
  RecordingBackend* pBackend = pBackendOwned.get();
  render::Graphics::SetBackend(std::move(pBackendOwned));

  stLayer noTexture = MakeLayer("Pf_Ui_Priority_1", false);
  noTexture.m_pBrightness->SetEnabled(false);
  noTexture.m_pBlur->SetEnabled(true);
  world.Tick(0.1);
  ASSERT_TRUE(noTexture.m_pCamera->Render());
  // Brightness is off too, so an empty trace means the blur did not even take its first pass.
  EXPECT_TRUE(pBackend->m_listBlit.empty());

  GameObject* pObject = GameObject::Create("Unsupported");
  auto* pBlur = pObject->AddComponent<Blur2RT>();
  pBlur->blurShader = std::make_shared<render::Shader>("Blur", 5, false);
  // No shader at all, next to one that is present but unsupported; both have to end up disabled
  // after a frame.
  auto* pMissing = pObject->AddComponent<Blur2RT>();
  world.Tick(0.1);
  EXPECT_FALSE(pBlur->Enabled());
  EXPECT_FALSE(pMissing->Enabled());
}

TEST_F(ScreenEffectsTest, BrightnessPassUsesTheLowBrightnessInLowMode) {
  auto pBackendOwned = std::make_unique<RecordingBackend>();
  RecordingBackend* pBackend = pBackendOwned.get();
  render::Graphics::SetBackend(std::move(pBackendOwned));
  stLayer layer = MakeLayer("Pf_Ui_Priority_2");
  layer.m_pController->SetMode(true);
  layer.m_pController->IncreaseEnableReference();
  layer.m_pBrightness->SetBrightness(0.8f);
  layer.m_pBrightness->SetContrast(1.2f);

  ASSERT_TRUE(layer.m_pCamera->Render());
  EXPECT_EQ(layer.m_pCamera->TargetTexture()->Content(), "Camera");
  // The last blit belongs to the brightness effect. In low mode the blur is off, and in normal
  // mode it leaves the camera's output to this effect.
  const render::Material* pMaterial = pBackend->m_listMaterial.back();
  ASSERT_NE(pMaterial, nullptr);
  EXPECT_NE(BrightnessEffect::BRIGHTNESS_ID(), 0);
  // The brightness was set to 0.8 but arrives as 0.4 in low mode, while the contrast passes
  // through unchanged.
  EXPECT_FLOAT_EQ(pMaterial->GetFloat(BrightnessEffect::BRIGHTNESS_ID()), 0.4f);
  EXPECT_FLOAT_EQ(pMaterial->GetFloat(BrightnessEffect::CONTRAST_ID()), 1.2f);

  layer.m_pController->SetMode(false);
  ASSERT_TRUE(layer.m_pCamera->Render());
  // Read by name this time, which also shows that name and id reach the same property.
  EXPECT_FLOAT_EQ(pBackend->m_listMaterial.back()->GetFloat("_Brightness"), 0.8f);

  // Without its shader the pass still lets the picture through.
  layer.m_pBrightness->m_Shader.reset();
  layer.m_pBlur->SetEnabled(false);
  // Emptied first, so that the text found afterwards can only come from this render.
  layer.m_pCamera->TargetTexture()->SetContent("");
  ASSERT_TRUE(layer.m_pCamera->Render());
  EXPECT_EQ(layer.m_pCamera->TargetTexture()->Content(), "Camera");
}

// The safe area is in pixels of the 1000 x 2000 test screen, the viewport in fractions of it. The
// name becomes part of the test's name, so it must be unique and alphanumeric.
struct stSafeAreaCase {
  const char* m_szName;
  ui::stRect m_safeArea;
  ui::stRect m_viewport;
};

class SafeAreaTest : public CoreFixture, public ::testing::WithParamInterface<stSafeAreaCase> {};

TEST_P(SafeAreaTest, CameraViewportAndCanvasAnchorsFollowTheSafeArea) {
  const stSafeAreaCase& areaCase = GetParam();
  ui::Screen::SetSize(1000, 2000);
  ui::Screen::SetSafeArea(areaCase.m_safeArea);

  GameObject* pCameraRoot = GameObject::Create("UiCameraRoot");
  pCameraRoot->SetActive(false);
  GameObject* pCameraObject = GameObject::Create("UICamera", pCameraRoot->GetTransform());
  auto* pCamera = pCameraObject->AddComponent<render::Camera>();
  auto* pForCamera = pCameraRoot->AddComponent<SafeAreaController>();
  // Fitting happens when the controller is enabled, so screen size and safe area must be set
  // before this line.
  pCameraRoot->SetActive(true);
  EXPECT_EQ(pForCamera->UI_CAMERA(), pCamera);
  EXPECT_EQ(pCamera->Rect(), areaCase.m_viewport);

  GameObject* pCanvas = GameObject::Create("SafeCanvas");
  pCanvas->SetActive(false);
  auto* pRect = pCanvas->AddComponent<ui::RectTransform>();
  // The mode is chosen before activation because the fit runs at that moment; the camera half
  // above relies on the default mode.
  pCanvas->AddComponent<SafeAreaController>()->m_ModeSelect = eSafeAreaModeSelect::CANVAS;
  pCanvas->SetActive(true);
  const ui::stRect& v = areaCase.m_viewport;
  // Anchors are two corners rather than a corner and a size. For the notch case y runs from 0.05
  // to 0.05 + 0.9 = 0.95.
  EXPECT_FLOAT_EQ(pRect->AnchorMin().x, v.m_fX);
  EXPECT_FLOAT_EQ(pRect->AnchorMin().y, v.m_fY);
  EXPECT_FLOAT_EQ(pRect->AnchorMax().x, v.m_fX + v.m_fWidth);
  EXPECT_FLOAT_EQ(pRect->AnchorMax().y, v.m_fY + v.m_fHeight);
}

// For the notch, 100 / 2000 = 0.05 and 1800 / 2000 = 0.9; for the sides, 50 / 1000 = 0.05 and 900
// / 1000 = 0.9.
INSTANTIATE_TEST_SUITE_P(Areas, SafeAreaTest,
                         ::testing::Values(stSafeAreaCase{"FullScreen", {0, 0, 1000, 2000}, {0, 0, 1, 1}},
                                           stSafeAreaCase{"Notch", {0, 100, 1000, 1800}, {0, 0.05f, 1, 0.9f}},
                                           stSafeAreaCase{"Sides", {50, 0, 900, 2000}, {0.05f, 0, 0.9f, 1}}),
                         [](const auto& param) { return std::string(param.param.m_szName); });

TEST_F(ScreenEffectsTest, SafeAreaFitsOncePerShowAndLeavesThingsAloneWithoutASizeOrTarget) {
  ui::Screen::SetSize(1000, 2000);
  GameObject* pRoot = GameObject::Create("UiCameraRoot");
  pRoot->SetActive(false);
  auto* pCamera = GameObject::Create("UICamera", pRoot->GetTransform())->AddComponent<render::Camera>();
  pRoot->AddComponent<SafeAreaController>();
  pRoot->SetActive(true);

  ui::Screen::SetSafeArea({0, 100, 1000, 1800});
  EXPECT_EQ(pCamera->Rect(), (ui::stRect{0, 0, 1, 1}));  // not re-fitted while shown
  pRoot->SetActive(false);
  pRoot->SetActive(true);
  EXPECT_EQ(pCamera->Rect(), (ui::stRect{0, 0.05f, 1, 0.9f}));

  // A screen of no size would give a viewport of infinities.
  ui::Screen::SetSize(0, 0);
  pRoot->SetActive(false);
  pRoot->SetActive(true);
  // The rectangle from the previous fit is kept, not reset to the full screen.
  EXPECT_EQ(pCamera->Rect(), (ui::stRect{0, 0.05f, 1, 0.9f}));

  // No camera, no rectangle: nothing to fit, nothing breaks.
  ui::Screen::SetSize(1000, 2000);
  GameObject* pEmpty = GameObject::Create("Empty");
  pEmpty->SetActive(false);
  auto* pController = pEmpty->AddComponent<SafeAreaController>();
  pEmpty->SetActive(true);
  EXPECT_EQ(pController->UI_CAMERA(), nullptr);
  pController->m_ModeSelect = eSafeAreaModeSelect::CANVAS;
  // The mode was changed after the first fit, so the object has to be shown again for the canvas
  // branch to run.
  pEmpty->SetActive(false);
  pEmpty->SetActive(true);
  EXPECT_EQ(pEmpty->GetComponent<ui::RectTransform>(), nullptr);
}

}  // namespace
