/*
 * Holds the render state shared by the whole runtime and hands each draw to the backend in use.
 * Graphics calls turn a null target into the screen texture and go through Backend(), which makes
 * the null backend on demand; that one only updates flags, clear colour and content name. Scratch
 * textures move between an in-use and a free list, so a GetTemporary needs a matching
 * ReleaseTemporary. Screenshots run the other way: the backend's pixels are clipped into a pixel
 * texture, then flipped and packed as PNG.
 */
#include "platform/render/Render.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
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

// Everything the runtime reset throws away at once. The two lists own their textures, and a
// scratch texture is in one of them at most.
struct stGraphicsState {
  std::unique_ptr<IRenderBackend> m_pBackend;
  std::shared_ptr<RenderTexture> m_pActiveTarget;
  std::vector<std::shared_ptr<RenderTexture>> m_listTemporaryInUse;
  std::vector<std::shared_ptr<RenderTexture>> m_listTemporaryFree;
};

// Built on the first call, so code running during static initialisation can use it whatever the
// order of the source files.
stGraphicsState& State() {
  static stGraphicsState s_state;
  return s_state;
}

// Kept apart from the resettable state: callers hold references to it, so a reset releases it in
// place and never replaces it. Its size stays 0 by 0; the real screen size comes from ui::Screen.
RenderTexture& ScreenTexture() {
  static RenderTexture s_screen(0, 0, 24, "Screen");
  return s_screen;
}

std::atomic<size_t> s_nLivePixelTextures{0};

uint8_t ColorByte(float fValue) { return static_cast<uint8_t>(std::lround(std::clamp(fValue, 0.f, 1.f) * 255.f)); }

// Highest byte first, as PNG stores its numbers: 258 becomes 0, 0, 1, 2.
void PutBigEndian(std::vector<uint8_t>& arrOut, uint32_t nValue) {
  for (int nShift = 24; nShift >= 0; nShift -= 8) arrOut.push_back(static_cast<uint8_t>(nValue >> nShift));
}

void PutPngChunk(std::vector<uint8_t>& arrOut, const char* szType, const std::vector<uint8_t>& arrData) {
  PutBigEndian(arrOut, static_cast<uint32_t>(arrData.size()));
  // Taken after the length is written, because the checksum covers the type and the data but not
  // the length.
  const size_t nTypeAt = arrOut.size();
  arrOut.insert(arrOut.end(), szType, szType + 4);
  arrOut.insert(arrOut.end(), arrData.begin(), arrData.end());
  const uLong nCrc = crc32(0L, arrOut.data() + nTypeAt, static_cast<uInt>(arrOut.size() - nTypeAt));
  PutBigEndian(arrOut, static_cast<uint32_t>(nCrc));
}

// Dropping the state also destroys the backend, so the next Backend() call makes a null one.
// Scratch textures still held by callers stay alive through their own pointers, but giving them
// back afterwards does nothing, as the new in-use list does not know them.
const engine::ResetHook s_resetRender([] {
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

PixelTexture::PixelTexture(int nWidth, int nHeight, std::string strName)
    : Texture(std::move(strName), nWidth, nHeight),
      m_arrPixels(static_cast<size_t>(Width()) * static_cast<size_t>(Height()) * 3, 0) {
  ++s_nLivePixelTextures;
}

PixelTexture::~PixelTexture() { --s_nLivePixelTextures; }

size_t PixelTexture::LiveCount() { return s_nLivePixelTextures.load(); }

// Asks the backend for the whole rectangle, then clips each pixel against this texture. The
// backend deals with the parts outside the screen, which arrive black and do overwrite the texture
// here.
void PixelTexture::ReadPixels(int nX, int nY, int nWidth, int nHeight, int nDestX, int nDestY) {
  if (nWidth <= 0 || nHeight <= 0) return;
  const std::vector<uint8_t> arrScreen = Graphics::Backend().ReadScreenPixels(nX, nY, nWidth, nHeight);
  // A backend may return fewer bytes than asked for; the texture then keeps its old pixels instead
  // of being read past the end of the block.
  if (arrScreen.size() < static_cast<size_t>(nWidth) * static_cast<size_t>(nHeight) * 3) return;
  for (int nRow = 0; nRow < nHeight; ++nRow) {
    const int nDestRow = nDestY + nRow;
    if (nDestRow < 0 || nDestRow >= Height()) continue;
    for (int nColumn = 0; nColumn < nWidth; ++nColumn) {
      const int nDestColumn = nDestX + nColumn;
      if (nDestColumn < 0 || nDestColumn >= Width()) continue;
      // Source and destination have different row widths, so each needs its own offset: row 2,
      // column 3 of a block 10 wide starts at byte (2 * 10 + 3) * 3 = 69.
      const size_t nFrom = (static_cast<size_t>(nRow) * static_cast<size_t>(nWidth) + static_cast<size_t>(nColumn)) * 3;
      const size_t nTo =
          (static_cast<size_t>(nDestRow) * static_cast<size_t>(Width()) + static_cast<size_t>(nDestColumn)) * 3;
      std::copy_n(arrScreen.begin() + static_cast<std::ptrdiff_t>(nFrom), 3,
                  m_arrPixels.begin() + static_cast<std::ptrdiff_t>(nTo));
    }
  }
}

// Builds the whole file in memory: signature, header, one compressed data chunk, end marker. An
// empty result means that compression failed.
std::vector<uint8_t> PixelTexture::EncodeToPNG() const {
  const size_t nRowBytes = static_cast<size_t>(Width()) * 3;
  // Each row starts with its filter byte (0: none); PNG's first row is the top one.
  std::vector<uint8_t> arrRaw;
  arrRaw.reserve((nRowBytes + 1) * static_cast<size_t>(Height()));
  for (int nRow = Height() - 1; nRow >= 0; --nRow) {
    arrRaw.push_back(0);
    const auto itRow = m_arrPixels.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(nRow) * nRowBytes);
    arrRaw.insert(arrRaw.end(), itRow, itRow + static_cast<std::ptrdiff_t>(nRowBytes));
  }
  // The bound is the worst case; compress2 replaces it with the size really written, and the
  // resize below cuts the unused tail off before it can get into the chunk.
  uLongf nCompressed = compressBound(static_cast<uLong>(arrRaw.size()));
  std::vector<uint8_t> arrData(nCompressed);
  if (compress2(arrData.data(), &nCompressed, arrRaw.data(), static_cast<uLong>(arrRaw.size()), 6) != Z_OK) return {};
  arrData.resize(nCompressed);

  std::vector<uint8_t> arrOut = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> arrHeader;
  PutBigEndian(arrHeader, static_cast<uint32_t>(Width()));
  PutBigEndian(arrHeader, static_cast<uint32_t>(Height()));
  // 8 bits per sample, colour type 2 (RGB), deflate, adaptive filtering, no interlace.
  arrHeader.insert(arrHeader.end(), {8, 2, 0, 0, 0});
  PutPngChunk(arrOut, "IHDR", arrHeader);
  PutPngChunk(arrOut, "IDAT", arrData);
  PutPngChunk(arrOut, "IEND", {});
  return arrOut;
}

Shader::Shader(std::string strName, int nPassCount, bool bSupported)
    : m_strName(std::move(strName)), m_nPassCount(std::max(1, nPassCount)), m_bSupported(bSupported) {}

int Shader::PropertyToID(std::string_view strName) {
  // Ids outlive runtime resets: effects cache them in statics for the whole run.
  static std::unordered_map<std::string, int> s_dicId;
  const std::string strKey(strName);
  if (const auto it = s_dicId.find(strKey); it != s_dicId.end()) return it->second;
  // The size before insertion plus one, so ids run 1, 2, 3 in order of first use and entries must
  // never be removed, or an id would be given out twice.
  const int nId = static_cast<int>(s_dicId.size()) + 1;
  s_dicId.emplace(strKey, nId);
  return nId;
}

Material::Material(std::shared_ptr<Shader> pShader) : m_pShader(std::move(pShader)) {}

// Looks up with find, as the other getters do, so that reading an unset property does not add an
// entry.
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

// Counts as a draw, so the depth no longer passes as cleared. The camera's object name stands for
// the picture.
void NullRenderBackend::RenderScene(const Camera& camera, RenderTexture& target) {
  const engine::GameObject* pObject = camera.GetGameObject();
  target.Create();
  target.SetDepthCleared(false);
  target.SetContent(pObject ? pObject->Name() : std::string("Camera"));
}

void NullRenderBackend::Blit(const Texture& source, RenderTexture& destination, const Material* /*pMaterial*/,
                             int /*nPass*/) {
  // Copying a texture onto itself leaves everything as it was, including the depth-cleared flag.
  if (&source == &destination) return;
  destination.Create();
  destination.SetDepthCleared(false);
  destination.SetContent(source.Content());
}

// The two parts are independent: a depth-only clear keeps the content name and the last clear
// colour.
void NullRenderBackend::Clear(RenderTexture& target, bool bDepth, bool bColor, engine::Color color) {
  target.Create();
  if (bDepth) target.SetDepthCleared(true);
  if (bColor) {
    target.SetClearedColor(color);
    target.SetContent({});
  }
}

// Starts from a black block and paints only the pixels that lie on the screen. With nX = -2 and
// nWidth = 5, columns 0 and 1 stay black and column 2 is screen column 0.
std::vector<uint8_t> IRenderBackend::ReadScreenPixels(int nX, int nY, int nWidth, int nHeight) {
  if (nWidth <= 0 || nHeight <= 0) return {};
  const engine::Color color = Graphics::ScreenTarget().ClearedColor();
  const std::array<uint8_t, 3> arrColor = {ColorByte(color.r), ColorByte(color.g), ColorByte(color.b)};
  std::vector<uint8_t> arrOut(static_cast<size_t>(nWidth) * static_cast<size_t>(nHeight) * 3, 0);
  for (int nRow = 0; nRow < nHeight; ++nRow) {
    for (int nColumn = 0; nColumn < nWidth; ++nColumn) {
      const int nScreenX = nX + nColumn;
      const int nScreenY = nY + nRow;
      if (nScreenX < 0 || nScreenY < 0 || nScreenX >= ui::Screen::Width() || nScreenY >= ui::Screen::Height()) continue;
      const size_t nAt = (static_cast<size_t>(nRow) * static_cast<size_t>(nWidth) + static_cast<size_t>(nColumn)) * 3;
      std::copy(arrColor.begin(), arrColor.end(), arrOut.begin() + static_cast<std::ptrdiff_t>(nAt));
    }
  }
  return arrOut;
}

IRenderBackend& Graphics::Backend() {
  stGraphicsState& state = State();
  if (!state.m_pBackend) state.m_pBackend = std::make_unique<NullRenderBackend>();
  return *state.m_pBackend;
}

// Passing null is allowed: the next Backend() call then makes a null backend. The previous backend
// is destroyed here, so references from Backend() must not be kept across this call.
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

// Reuses a free texture only when width, height and depth bits all match. The sizes are clamped
// first because textures store clamped values; otherwise a request for -1 would never match its
// own earlier texture.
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
  // An earlier user may have switched the filter, so it goes back to the default of a new texture.
  pTexture->SetFilterMode(eFilterMode::Bilinear);
  pTexture->Create();
  // The list shares ownership, so a texture that is never given back lives until the runtime reset
  // even if the caller drops it.
  state.m_listTemporaryInUse.push_back(pTexture);
  return pTexture;
}

void Graphics::ReleaseTemporary(const std::shared_ptr<RenderTexture>& pTexture) {
  if (!pTexture) return;
  stGraphicsState& state = State();
  auto& listInUse = state.m_listTemporaryInUse;
  const auto it = std::find(listInUse.begin(), listInUse.end(), pTexture);
  if (it == listInUse.end()) return;
  // Moved out before the erase so that the list's share passes to the free list. When that is
  // full, the share ends with this function and the texture lives only as long as others hold it.
  std::shared_ptr<RenderTexture> pFree = std::move(*it);
  listInUse.erase(it);
  if (state.m_listTemporaryFree.size() < kMaxFreeTemporaries) state.m_listTemporaryFree.push_back(std::move(pFree));
}

size_t Graphics::TemporaryInUseCount() { return State().m_listTemporaryInUse.size(); }

}  // namespace render
