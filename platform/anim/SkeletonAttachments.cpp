/*
 * Works out where attachments sit and which part of the texture they show, from atlas regions
 * looked up by name.
 */
#include "platform/anim/SkeletonAttachments.h"

#include <cmath>

namespace anim {

const AtlasRegion* Atlas::FindRegion(std::string_view strName) const {
  for (const AtlasRegion& region : m_listRegion) {
    if (region.m_strName == strName) return &region;
  }
  return nullptr;
}

RegionAttachment::RegionAttachment(std::string strName, const AtlasRegion& region, float fScale)
    : Attachment(std::move(strName)),
      m_region(region),
      m_fWidth(region.m_fWidth * fScale),
      m_fHeight(region.m_fHeight * fScale) {}

void RegionAttachment::UpdateOffset() {
  const float fHalfW = m_fWidth * m_fScaleX * 0.5f;
  const float fHalfH = m_fHeight * m_fScaleY * 0.5f;
  const float fRadians = m_fRotation * 3.14159265358979f / 180.f;
  const float fCos = std::cos(fRadians), fSin = std::sin(fRadians);
  const float arrCorner[4][2] = {{-fHalfW, -fHalfH}, {-fHalfW, fHalfH}, {fHalfW, fHalfH}, {fHalfW, -fHalfH}};
  for (int i = 0; i < 4; ++i) {
    // Rotates each corner about the quad's centre, then moves it by the placement. Unrotated at
    // the origin, a 0.64 by 0.32 quad has its first corner at (-0.32, -0.16).
    m_arrOffset[static_cast<size_t>(i * 2)] = m_fX + arrCorner[i][0] * fCos - arrCorner[i][1] * fSin;
    m_arrOffset[static_cast<size_t>(i * 2 + 1)] = m_fY + arrCorner[i][0] * fSin + arrCorner[i][1] * fCos;
  }
}

MeshAttachment::MeshAttachment(std::string strName, std::vector<float> listRegionUVs)
    : Attachment(std::move(strName)), m_listRegionUV(std::move(listRegionUVs)) {
  // Coordinates come in u, v pairs, so an odd last value is dropped.
  if (m_listRegionUV.size() % 2) m_listRegionUV.pop_back();
  m_listUV = m_listRegionUV;
}

// Always maps from the untouched region coordinates, so repeated swaps do not add up. For a region
// with u from 0.5 to 1, 0.5 becomes 0.75.
void MeshAttachment::SetRegion(const AtlasRegion& region) {
  m_pRegion = std::make_shared<AtlasRegion>(region);
  m_listUV.resize(m_listRegionUV.size());
  for (size_t i = 0; i + 1 < m_listRegionUV.size(); i += 2) {
    m_listUV[i] = region.m_fU + m_listRegionUV[i] * (region.m_fU2 - region.m_fU);
    m_listUV[i + 1] = region.m_fV + m_listRegionUV[i + 1] * (region.m_fV2 - region.m_fV);
  }
}

}  // namespace anim
