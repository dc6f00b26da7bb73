#pragma once
// Rendering effects: textures, shaders, materials and the draw operations the screen effects use.
// A backend does the pixel work; the null backend (headless, tests) keeps the state and draws
// nothing, recording only what each render texture last received.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace render {

class Camera;

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr bool operator==(const Vector4&) const = default;
};

enum class eFilterMode : int { Point = 0, Bilinear = 1 };

class Texture {
 public:
  Texture(std::string strName, int nWidth, int nHeight);
  virtual ~Texture() = default;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  const std::string& Name() const { return m_strName; }
  int Width() const { return m_nWidth; }
  int Height() const { return m_nHeight; }
  eFilterMode FilterMode() const { return m_eFilterMode; }
  void SetFilterMode(eFilterMode eMode) { m_eFilterMode = eMode; }

  // What the texture shows; the null backend keeps a name in place of pixels.
  const std::string& Content() const { return m_strContent; }
  void SetContent(std::string strContent) { m_strContent = std::move(strContent); }

 private:
  std::string m_strName;
  int m_nWidth = 0;
  int m_nHeight = 0;
  eFilterMode m_eFilterMode = eFilterMode::Bilinear;
  std::string m_strContent;
};

class RenderTexture : public Texture {
 public:
  // Sizes below 0 are taken as 0.
  RenderTexture(int nWidth, int nHeight, int nDepthBits, std::string strName = {});

  int DepthBits() const { return m_nDepthBits; }
  // The backend storage exists; made on first use, dropped by Release.
  bool IsCreated() const { return m_bCreated; }
  void Create() { m_bCreated = true; }
  // Frees the storage and forgets the content; the texture stays usable and is made again on use.
  void Release();

  // The colour of the last clear, and whether the depth was cleared since the last draw.
  engine::Color ClearedColor() const { return m_clearedColor; }
  void SetClearedColor(engine::Color color) { m_clearedColor = color; }
  bool DepthCleared() const { return m_bDepthCleared; }
  void SetDepthCleared(bool bCleared) { m_bDepthCleared = bCleared; }

 private:
  int m_nDepthBits = 0;
  bool m_bCreated = false;
  bool m_bDepthCleared = false;
  engine::Color m_clearedColor{0, 0, 0, 0};
};

// A texture whose 24-bit RGB pixels live in memory (a screenshot): rows bottom-up, as the screen
// is read. Counted while alive, so a caller that must drop one can be checked for it.
class PixelTexture : public Texture {
 public:
  PixelTexture(int nWidth, int nHeight, std::string strName = {});
  ~PixelTexture() override;

  // Copies the screen's pixels of the rectangle (origin at the lower-left corner) into the
  // texture at (nDestX, nDestY); what falls outside the screen or the texture is skipped.
  void ReadPixels(int nX, int nY, int nWidth, int nHeight, int nDestX, int nDestY);
  // Three bytes per pixel, Width() * Height() pixels.
  const std::vector<uint8_t>& Pixels() const { return m_arrPixels; }
  // A PNG image of the texture (8-bit RGB, no alpha), top row first as PNG wants it.
  std::vector<uint8_t> EncodeToPNG() const;

  static size_t LiveCount();

 private:
  std::vector<uint8_t> m_arrPixels;
};

class Shader {
 public:
  explicit Shader(std::string strName, int nPassCount = 1, bool bSupported = true);

  const std::string& Name() const { return m_strName; }
  int PassCount() const { return m_nPassCount; }
  // The device can run it; an effect whose shader is not supported switches itself off.
  bool IsSupported() const { return m_bSupported; }

  // A property name's id, the same for the whole run; never 0, so callers may cache 0 as "unknown".
  static int PropertyToID(std::string_view strName);

 private:
  std::string m_strName;
  int m_nPassCount = 1;
  bool m_bSupported = true;
};

// Shader parameters by property id. An unset property reads as 0 (or null).
class Material {
 public:
  explicit Material(std::shared_ptr<Shader> pShader);

  const std::shared_ptr<Shader>& GetShader() const { return m_pShader; }

  void SetFloat(int nId, float fValue) { m_dicFloat[nId] = fValue; }
  void SetFloat(std::string_view strName, float fValue) { SetFloat(Shader::PropertyToID(strName), fValue); }
  float GetFloat(int nId) const;
  float GetFloat(std::string_view strName) const { return GetFloat(Shader::PropertyToID(strName)); }

  void SetInt(int nId, int nValue) { m_dicInt[nId] = nValue; }
  void SetInt(std::string_view strName, int nValue) { SetInt(Shader::PropertyToID(strName), nValue); }
  int GetInt(int nId) const;
  int GetInt(std::string_view strName) const { return GetInt(Shader::PropertyToID(strName)); }

  void SetVector(int nId, Vector4 vValue) { m_dicVector[nId] = vValue; }
  void SetVector(std::string_view strName, Vector4 vValue) { SetVector(Shader::PropertyToID(strName), vValue); }
  Vector4 GetVector(int nId) const;
  Vector4 GetVector(std::string_view strName) const { return GetVector(Shader::PropertyToID(strName)); }

  void SetTexture(int nId, std::shared_ptr<Texture> pTexture) { m_dicTexture[nId] = std::move(pTexture); }
  void SetTexture(std::string_view strName, std::shared_ptr<Texture> pTexture) {
    SetTexture(Shader::PropertyToID(strName), std::move(pTexture));
  }
  std::shared_ptr<Texture> GetTexture(int nId) const;
  std::shared_ptr<Texture> GetTexture(std::string_view strName) const {
    return GetTexture(Shader::PropertyToID(strName));
  }

 private:
  std::shared_ptr<Shader> m_pShader;
  std::map<int, float> m_dicFloat;
  std::map<int, int> m_dicInt;
  std::map<int, Vector4> m_dicVector;
  std::map<int, std::shared_ptr<Texture>> m_dicTexture;
};

// A picture read back from the screen: rows from the top, three bytes (red, green, blue) a pixel.
struct stImage {
  int m_nWidth = 0;
  int m_nHeight = 0;
  std::vector<uint8_t> m_arrPixels;
};

class IRenderBackend {
 public:
  virtual ~IRenderBackend() = default;
  // What the screen shows now; for screenshots.
  virtual stImage ReadScreen() = 0;
  // Draws what the camera sees into the target.
  virtual void RenderScene(const Camera& camera, RenderTexture& target) = 0;
  // Copies the source into the destination, through the material's pass when one is given
  // (a pass of -1 runs every pass).
  virtual void Blit(const Texture& source, RenderTexture& destination, const Material* pMaterial, int nPass) = 0;
  virtual void Clear(RenderTexture& target, bool bDepth, bool bColor, engine::Color color) = 0;
  // The drawn screen's pixels of the rectangle, 24-bit RGB rows bottom-up; nWidth * nHeight
  // pixels, the parts outside the screen black. Without a picture of its own, a backend gives the
  // screen target's last clear colour.
  virtual std::vector<uint8_t> ReadScreenPixels(int nX, int nY, int nWidth, int nHeight);
};

// Draws nothing: a texture takes over its source's content name; a clear empties it.
class NullRenderBackend : public IRenderBackend {
 public:
  // A black picture of the screen's size: headless nothing is drawn.
  stImage ReadScreen() override;
  void RenderScene(const Camera& camera, RenderTexture& target) override;
  void Blit(const Texture& source, RenderTexture& destination, const Material* pMaterial, int nPass) override;
  void Clear(RenderTexture& target, bool bDepth, bool bColor, engine::Color color) override;
};

class Graphics {
 public:
  Graphics() = delete;

  // The null backend unless one was set; put back to it by the runtime reset.
  static IRenderBackend& Backend();
  static void SetBackend(std::unique_ptr<IRenderBackend> pBackend);

  static stImage ReadScreen() { return Backend().ReadScreen(); }

  // The display's own target: what cameras without a target texture draw into.
  static RenderTexture& ScreenTarget();

  // A null destination is the screen.
  static void Blit(const Texture& source, RenderTexture* pDestination, const Material* pMaterial = nullptr,
                   int nPass = -1);

  // The target that clears go to; null is the screen.
  static const std::shared_ptr<RenderTexture>& ActiveTarget();
  static void SetActiveTarget(std::shared_ptr<RenderTexture> pTarget);
  static void ClearActiveTarget(bool bDepth, bool bColor, engine::Color color);

  // A scratch texture of that size for the current draw; give it back with ReleaseTemporary.
  static std::shared_ptr<RenderTexture> GetTemporary(int nWidth, int nHeight, int nDepthBits = 0);
  // Textures that did not come from GetTemporary, or were given back already, are ignored.
  static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& pTexture);
  static size_t TemporaryInUseCount();
};

// A per-camera post-render hook: a camera hands the picture through every enabled effect on its
// object, in component order, the last one writing the camera's output.
class ImageEffect : public engine::Component {
 public:
  virtual void OnRenderImage(RenderTexture& source, RenderTexture& destination) = 0;
};

}  // namespace render
