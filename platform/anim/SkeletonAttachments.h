#pragma once
// What a skeleton draws in its slots: texture atlases with named regions, region attachments
// (one placed quad) and mesh attachments (a deformed mesh over one region, whose region can be
// swapped). Nothing is drawn headless; callers and tests read the placement and texture values.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace anim {

struct AtlasRegion {
  std::string m_strName;
  // Texture coordinates of the region's corners.
  float m_fU = 0, m_fV = 0, m_fU2 = 1, m_fV2 = 1;
  // Size in pixels.
  float m_fWidth = 0, m_fHeight = 0;
};

class Atlas {
 public:
  explicit Atlas(std::string strName) : m_strName(std::move(strName)) {}
  const std::string& Name() const { return m_strName; }
  const AtlasRegion* FindRegion(std::string_view strName) const;
  void AddRegion(AtlasRegion region) { m_listRegion.push_back(std::move(region)); }
  const std::vector<AtlasRegion>& Regions() const { return m_listRegion; }

 private:
  std::string m_strName;
  std::vector<AtlasRegion> m_listRegion;
};

class Attachment {
 public:
  explicit Attachment(std::string strName) : m_strName(std::move(strName)) {}
  virtual ~Attachment() = default;
  const std::string& Name() const { return m_strName; }

 private:
  std::string m_strName;
};

class RegionAttachment : public Attachment {
 public:
  // The quad of the region at fScale world units per pixel.
  RegionAttachment(std::string strName, const AtlasRegion& region, float fScale);
  const AtlasRegion& Region() const { return m_region; }
  float m_fX = 0, m_fY = 0, m_fRotation = 0, m_fScaleX = 1, m_fScaleY = 1;
  float Width() const { return m_fWidth; }
  float Height() const { return m_fHeight; }
  // Recomputes the four corners from size, placement, rotation and scale.
  void UpdateOffset();
  // x, y of the corners: bottom-left, top-left, top-right, bottom-right.
  const std::array<float, 8>& Offsets() const { return m_arrOffset; }

 private:
  AtlasRegion m_region;
  float m_fWidth = 0, m_fHeight = 0;
  std::array<float, 8> m_arrOffset{};
};

class MeshAttachment : public Attachment {
 public:
  // Texture coordinates of the vertices inside the region, each in [0, 1].
  MeshAttachment(std::string strName, std::vector<float> listRegionUVs);
  const AtlasRegion* Region() const { return m_pRegion ? m_pRegion.get() : nullptr; }
  // Takes the region and maps the vertices into it.
  void SetRegion(const AtlasRegion& region);
  const std::vector<float>& RegionUVs() const { return m_listRegionUV; }
  const std::vector<float>& UVs() const { return m_listUV; }

 private:
  std::shared_ptr<AtlasRegion> m_pRegion;
  std::vector<float> m_listRegionUV;
  std::vector<float> m_listUV;
};

// A slot of a skeleton: what it draws now and what its setup pose draws.
class Slot {
 public:
  Slot(std::string strName, std::shared_ptr<Attachment> pSetup)
      : m_strName(std::move(strName)), m_pSetup(pSetup), m_pAttachment(std::move(pSetup)) {}
  const std::string& Name() const { return m_strName; }
  Attachment* GetAttachment() const { return m_pAttachment.get(); }
  void SetAttachment(std::shared_ptr<Attachment> pAttachment) { m_pAttachment = std::move(pAttachment); }
  void SetToSetupPose() { m_pAttachment = m_pSetup; }

 private:
  std::string m_strName;
  std::shared_ptr<Attachment> m_pSetup;
  std::shared_ptr<Attachment> m_pAttachment;
};

}  // namespace anim
