#pragma once
// The background catalogue ("BACKGROUND_TEMPLATE"): which scene template and bundle show each
// background key, and which keys are the warp and samurai-skill backgrounds.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ManagerBase.h"
#include "data/OrderedDictionary.h"

struct stBackgroundTemplateData {
  std::string PREFAB_NAME;
  std::string BUNDLE_NAME;
  int32_t TYPE = 0;  // 1 warp, 2 samurai skill, 3 samurai-skill moon, other: a stage background
};

class BackgroundTemplateManager : public BaseManager<BackgroundTemplateManager> {
 public:
  void InitData() override;

  // Null for a key not in the catalogue.
  const stBackgroundTemplateData* GetBackgroundTemplateData(std::string_view strKey) const;
  // The last key read of type 1, 2 and 3; "" when none.
  const std::string& WARP_BACKGROUND_KEY() const { return m_warpBackgroundTemplateKey; }
  const std::string& SAMURAI_SKILL_BACKGROUND_KEY() const { return m_samuraiSkillBackgroundTemplateKey; }
  const std::string& SAMURAI_SKILL_MOON_KEY() const { return m_samuraiSkillMoonTemplateKey; }
  // Every key in catalogue order; absent when the catalogue is empty.
  const std::optional<std::vector<std::string>>& ARR_BACKGROUND_KEY() const { return m_arrBackgroundKey; }

  void _LoadBackgroundTemplate(const std::string& textAsset);

 private:
  OrderedDictionary<stBackgroundTemplateData> m_dicBackgroundTemplateData;
  std::string m_warpBackgroundTemplateKey;
  std::string m_samuraiSkillBackgroundTemplateKey;
  std::string m_samuraiSkillMoonTemplateKey;
  std::optional<std::vector<std::string>> m_arrBackgroundKey;
};
