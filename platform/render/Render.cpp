#include "platform/render/Render.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Screen.h"

namespace render {

namespace {

// More free scratch textures than this are dropped rather than kept for reuse.
constexpr size_t kMaxFreeTemporaries = 8;

struct stGraphicsState {
  std::unique_ptr<IRenderBackend> m_pBackend;
  std::shared_ptr<RenderTexture> m_pActiveTarget;
  std::vector<std::shared_ptr<RenderTexture>> m_listTemporaryInUse;
  std::vector<std::shared_ptr<RenderTexture>> m_listTemporaryFree;
};

stGraphicsState& State() {
  static stGraphicsState s_state;
  return s_state;
}

RenderTexture& ScreenTexture() {
  static RenderTexture s_screen(0, 0, 24, "Screen");
  return s_screen;
}

const engine::ResetHook s_reset([] {
  State() = {};
  ScreenTexture().Release();
});

}  // namespace

Texture::Texture(std::string strName, int nWidth, int nHeight)
    : m_strName(std::move(strName)), m_nWidth(std::max(0, nWidth)), m_nHeight(std::max(0, nHeight)) {}

RenderTexture::RenderTexture(int nWidth, int nHeight, int nDepthBits, std::string strName)
    : Texture(std::move(strName), nWidth, nHeight), m_nDepthBits(std::max(0, nDepthBits)) {}

void RenderTexture::Release() {
  m_bCreated = false;
  m_bDepthCleared = false;
  m_clearedColor = {0, 0, 0, 0};
  SetContent({});
}

Shader::Shader(std::string strName, int nPassCount, bool bSupported)
    : m_strName(std::move(strName)), m_nPassCount(std::max(1, nPassCount)), m_bSupported(bSupported) {}

int Shader::PropertyToID(std::string_view strName) {
  // Ids outlive runtime resets: effects cache them in statics for the whole run.
  static std::unordered_map<std::string, int> s_dicId;
  const std::string strKey(strName);
  if (const auto it = s_dicId.find(strKey); it != s_dicId.end()) return it->second;
  const int nId = static_cast<int>(s_dicId.size()) + 1;
  s_dicId.emplace(strKey, nId);
  return nId;
}

Material::Material(std::shared_ptr<Shader> pShader) : m_pShader(std::move(pShader)) {}

float Material::GetFloat(int nId) const {
  const auto it = m_dicFloat.find(nId);
  return it == m_dicFloat.end() ? 0.f : it->second;
}

int Material::GetInt(int nId) const {
  const auto it = m_dicInt.find(nId);
  return it == m_dicInt.end() ? 0 : it->second;
}

Vector4 Material::GetVector(int nId) const {
  const auto it = m_dicVector.find(nId);
  return it == m_dicVector.end() ? Vector4{} : it->second;
}

std::shared_ptr<Texture> Material::GetTexture(int nId) const {
  const auto it = m_dicTexture.find(nId);
  return it == m_dicTexture.end() ? nullptr : it->second;
}

stImage NullRenderBackend::ReadScreen() {
  stImage image;
  image.m_nWidth = std::max(0, ui::Screen::Width());
  image.m_nHeight = std::max(0, ui::Screen::Height());
  image.m_arrPixels.assign(static_cast<size_t>(image.m_nWidth) * static_cast<size_t>(image.m_nHeight) * 3, 0);
  return image;
}

void NullRenderBackend::RenderScene(const Camera& camera, RenderTexture& target) {
  const engine::GameObject* pObject = camera.GetGameObject();
  target.Create();
  target.SetDepthCleared(false);
  target.SetContent(pObject ? pObject->Name() : std::string("Camera"));
}

void NullRenderBackend::Blit(const Texture& source, RenderTexture& destination, const Material* /*pMaterial*/,
                             int /*nPass*/) {
  if (&source == &destination) return;
  destination.Create();
  destination.SetDepthCleared(false);
  destination.SetContent(source.Content());
}

void NullRenderBackend::Clear(RenderTexture& target, bool bDepth, bool bColor, engine::Color color) {
  target.Create();
  if (bDepth) target.SetDepthCleared(true);
  if (bColor) {
    target.SetClearedColor(color);
    target.SetContent({});
  }
}

IRenderBackend& Graphics::Backend() {
  stGraphicsState& state = State();
  if (!state.m_pBackend) state.m_pBackend = std::make_unique<NullRenderBackend>();
  return *state.m_pBackend;
}

void Graphics::SetBackend(std::unique_ptr<IRenderBackend> pBackend) { State().m_pBackend = std::move(pBackend); }

RenderTexture& Graphics::ScreenTarget() { return ScreenTexture(); }

void Graphics::Blit(const Texture& source, RenderTexture* pDestination, const Material* pMaterial, int nPass) {
  Backend().Blit(source, pDestination ? *pDestination : ScreenTexture(), pMaterial, nPass);
}

const std::shared_ptr<RenderTexture>& Graphics::ActiveTarget() { return State().m_pActiveTarget; }

void Graphics::SetActiveTarget(std::shared_ptr<RenderTexture> pTarget) { State().m_pActiveTarget = std::move(pTarget); }

void Graphics::ClearActiveTarget(bool bDepth, bool bColor, engine::Color color) {
  RenderTexture* pTarget = State().m_pActiveTarget.get();
  Backend().Clear(pTarget ? *pTarget : ScreenTexture(), bDepth, bColor, color);
}

std::shared_ptr<RenderTexture> Graphics::GetTemporary(int nWidth, int nHeight, int nDepthBits) {
  stGraphicsState& state = State();
  nWidth = std::max(0, nWidth);
  nHeight = std::max(0, nHeight);
  nDepthBits = std::max(0, nDepthBits);
  auto& listFree = state.m_listTemporaryFree;
  const auto it = std::find_if(listFree.begin(), listFree.end(), [&](const std::shared_ptr<RenderTexture>& p) {
    return p->Width() == nWidth && p->Height() == nHeight && p->DepthBits() == nDepthBits;
  });
  std::shared_ptr<RenderTexture> pTexture;
  if (it != listFree.end()) {
    pTexture = std::move(*it);
    listFree.erase(it);
  } else {
    pTexture = std::make_shared<RenderTexture>(nWidth, nHeight, nDepthBits, "TempBuffer");
  }
  // A reused texture must not show the picture of its last use.
  pTexture->SetContent({});
  pTexture->SetFilterMode(eFilterMode::Bilinear);
  pTexture->Create();
  state.m_listTemporaryInUse.push_back(pTexture);
  return pTexture;
}

void Graphics::ReleaseTemporary(const std::shared_ptr<RenderTexture>& pTexture) {
  if (!pTexture) return;
  stGraphicsState& state = State();
  auto& listInUse = state.m_listTemporaryInUse;
  const auto it = std::find(listInUse.begin(), listInUse.end(), pTexture);
  if (it == listInUse.end()) return;
  std::shared_ptr<RenderTexture> pFree = std::move(*it);
  listInUse.erase(it);
  if (state.m_listTemporaryFree.size() < kMaxFreeTemporaries) state.m_listTemporaryFree.push_back(std::move(pFree));
}

size_t Graphics::TemporaryInUseCount() { return State().m_listTemporaryInUse.size(); }

}  // namespace render
