/*
 * Drives the render layer by its visible results: a texture's picture is held as a string, so each
 * draw, effect and clear can be compared as text. The camera test starts with an object's name as
 * the picture and lets each effect append its tag, which makes the path through temporaries to the
 * target readable in the final string. Other tests cover temporary textures, material properties,
 * clearing, and the screen's size and pixels. Textures in use, the active target and the screen
 * are shared global state, so the fixture resets the runtime around every test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fakes/FakeDevice.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Render.h"
#include "platform/ui/Screen.h"

using engine::GameObject;

namespace {

class RenderTest : public ::testing::Test {
 protected:
  // Resetting before and after keeps a test independent of what ran earlier, and leaves nothing
  // behind for a test outside this fixture.
  void SetUp() override { engine::ResetRuntime(); }
  void TearDown() override { engine::ResetRuntime(); }
};

// Writes what it received, tagged, so the order of a camera's effects shows in the output.
class TagEffect : public render::ImageEffect {
 public:
  explicit TagEffect(std::string strTag) : m_strTag(std::move(strTag)) {}
  void OnRenderImage(render::RenderTexture& source, render::RenderTexture& destination) override {
    m_listSeen.push_back(source.Content());
    destination.SetContent(source.Content() + "+" + m_strTag);
    // Kept as a bare address for comparison only. The destination may be a temporary that goes
    // back to the pool, so it must not be read later.
    m_pLastDestination = &destination;
  }
  std::string m_strTag;
  std::vector<std::string> m_listSeen;
  render::RenderTexture* m_pLastDestination = nullptr;
};

TEST_F(RenderTest, TemporaryTexturesAreReusedClearedAndReleasedOnce) {
  auto pFirst = render::Graphics::GetTemporary(64, 32);
  pFirst->SetContent("old picture");
  EXPECT_EQ(render::Graphics::TemporaryInUseCount(), 1u);
  render::Graphics::ReleaseTemporary(pFirst);
  render::Graphics::ReleaseTemporary(pFirst);  // a second release is ignored
  render::Graphics::ReleaseTemporary(std::make_shared<render::RenderTexture>(64, 32, 0));  // not a temporary
  // Two releases and one foreign texture still give exactly 0, so neither extra call was counted.
  EXPECT_EQ(render::Graphics::TemporaryInUseCount(), 0u);

  auto pSame = render::Graphics::GetTemporary(64, 32);
  EXPECT_EQ(pSame, pFirst);
  EXPECT_EQ(pSame->Content(), "");
  // The first 64x32 texture is in use again, so a request of the same size has to produce another
  // one.
  auto pOther = render::Graphics::GetTemporary(64, 32);
  EXPECT_NE(pOther, pSame);
  // A negative width is clamped to 0 and a texture is still returned, not null.
  EXPECT_EQ(render::Graphics::GetTemporary(-5, 8)->Width(), 0);
}

TEST_F(RenderTest, MaterialPropertiesByNameAndIdWithStableIds) {
  const int nId = render::Shader::PropertyToID("_Spread");
  EXPECT_NE(nId, 0);
  EXPECT_EQ(render::Shader::PropertyToID("_Spread"), nId);
  EXPECT_NE(render::Shader::PropertyToID("_Other"), nId);

  render::Material material(std::make_shared<render::Shader>("Blur", 5));
  EXPECT_EQ(material.GetShader()->PassCount(), 5);
  // A property that was never set reads as 0, and an unset texture reads as null.
  EXPECT_EQ(material.GetFloat(nId), 0.f);
  EXPECT_EQ(material.GetTexture("_MainTex"), nullptr);
  material.SetFloat("_Spread", 1.5f);
  // The same property now holds a float, an int and a vector. Each type keeps its own value, so
  // the float below is still 1.5 after the int 7 was set.
  material.SetInt(nId, 7);
  material.SetVector(nId, {1, -1, 0, 0});
  auto pTexture = std::make_shared<render::RenderTexture>(4, 4, 0);
  material.SetTexture("_MainTex", pTexture);
  EXPECT_EQ(material.GetFloat(nId), 1.5f);
  EXPECT_EQ(material.GetInt("_Spread"), 7);
  EXPECT_EQ(material.GetVector("_Spread"), (render::Vector4{1, -1, 0, 0}));
  EXPECT_EQ(material.GetTexture("_MainTex"), pTexture);
  // Property ids outlive a runtime reset, so statics that cache them stay right.
  engine::ResetRuntime();
  EXPECT_EQ(render::Shader::PropertyToID("_Spread"), nId);
}

TEST_F(RenderTest, CameraHandsThePictureThroughEnabledEffectsInOrder) {
  GameObject* pObject = GameObject::Create("LayerCamera");
  auto* pCamera = pObject->AddComponent<render::Camera>();
  auto pTarget = std::make_shared<render::RenderTexture>(100, 50, 24);
  pCamera->SetTargetTexture(pTarget);

  ASSERT_TRUE(pCamera->Render());
  EXPECT_EQ(pTarget->Content(), "LayerCamera");  // no effects: drawn straight to the target

  auto* pFirst = pObject->AddComponent<TagEffect>("a");
  // Sits between the two active effects, so a disabled effect that broke the chain or still ran
  // would change what "b" receives.
  auto* pOff = pObject->AddComponent<TagEffect>("off");
  auto* pSecond = pObject->AddComponent<TagEffect>("b");
  pOff->SetEnabled(false);
  ASSERT_TRUE(pCamera->Render());
  EXPECT_EQ(pFirst->m_listSeen, std::vector<std::string>{"LayerCamera"});
  EXPECT_TRUE(pOff->m_listSeen.empty());
  EXPECT_EQ(pSecond->m_listSeen, std::vector<std::string>{"LayerCamera+a"});
  // The last enabled effect writes into the camera's target itself. Only the steps between effects
  // need a temporary, and the count of 0 below shows it was given back.
  EXPECT_EQ(pSecond->m_pLastDestination, pTarget.get());
  EXPECT_EQ(pTarget->Content(), "LayerCamera+a+b");
  EXPECT_EQ(render::Graphics::TemporaryInUseCount(), 0u);

  pCamera->SetEnabled(false);
  // Put there by hand so that any drawing would overwrite it. A disabled camera must leave it
  // alone both when asked directly and through RenderAll.
  pTarget->SetContent("kept");
  EXPECT_FALSE(pCamera->Render());
  render::Camera::RenderAll();
  EXPECT_EQ(pTarget->Content(), "kept");
}

TEST_F(RenderTest, ClearGoesToTheActiveTargetOrTheScreen) {
  auto pTarget = std::make_shared<render::RenderTexture>(8, 8, 24);
  pTarget->SetContent("picture");
  render::Graphics::ScreenTarget().SetContent("screen");
  render::Graphics::SetActiveTarget(pTarget);
  render::Graphics::ClearActiveTarget(true, true, {0, 0, 0, 0});
  EXPECT_EQ(pTarget->Content(), "");
  EXPECT_TRUE(pTarget->DepthCleared());
  EXPECT_EQ(pTarget->ClearedColor(), (engine::Color{0, 0, 0, 0}));
  EXPECT_EQ(render::Graphics::ScreenTarget().Content(), "screen");

  render::Graphics::SetActiveTarget(nullptr);
  // With no active target the clear falls on the screen. The second flag alone is enough to empty
  // the picture.
  render::Graphics::ClearActiveTarget(false, true, {0, 0, 0, 1});
  EXPECT_EQ(render::Graphics::ScreenTarget().Content(), "");
}

TEST_F(RenderTest, DeviceScreenAndSafeAreaDefaultToTheUiScreen) {
  FakeDevice device;
  ui::Screen::SetSize(1125, 2436);
  EXPECT_EQ(device.ScreenWidth(), 1125);
  EXPECT_EQ(device.ScreenHeight(), 2436);
  // Until a safe area is set, it covers the whole screen from 0, 0.
  EXPECT_EQ(device.SafeArea(), (device::stPixelRect{0, 0, 1125, 2436}));
  // Starts 102 pixels in and is 2202 high, so 2436 - 102 - 2202 = 132 pixels stay outside at the
  // other end.
  ui::Screen::SetSafeArea({0, 102, 1125, 2202});
  EXPECT_EQ(device.SafeArea(), (device::stPixelRect{0, 102, 1125, 2202}));
}

}  // namespace

namespace {

TEST_F(RenderTest, HeadlessTheScreenReadsAsABlackPictureOfTheScreensSize) {
  ui::Screen::SetSize(4, 3);
  const render::stImage image = render::Graphics::ReadScreen();
  EXPECT_EQ(image.m_nWidth, 4);
  EXPECT_EQ(image.m_nHeight, 3);
  // Three bytes for each pixel with no padding between rows: 4 * 3 * 3 = 36 zeros.
  EXPECT_EQ(image.m_arrPixels, std::vector<uint8_t>(4 * 3 * 3, 0));
}

}  // namespace
