#pragma once
// The background catalogue ("BACKGROUND_TEMPLATE"): which scene template and bundle show each
// background key, and which keys are the warp and samurai-skill backgrounds.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ManagerBase.h"
#include "data/OrderedDictionary.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"

struct stBackgroundTemplateData {
  std::string PREFAB_NAME;
  std::string BUNDLE_NAME;
  int32_t TYPE = 0;  // 1 warp, 2 samurai skill, 3 samurai-skill moon, other: a stage background
};

enum class eBackGroundLoadMode : int32_t {
  OPERATION = 0,  // loading from its asset bundle
  POOL_DATA = 1,  // the object pool knew the template already
};

// One request of a background template. A routine can wait on it (co_await the shared pointer)
// until IsDone.
class stBackgroundLoadData {
 public:
  eBackGroundLoadMode loadMode = eBackGroundLoadMode::OPERATION;
  engine::Handle<engine::Prefab> poolData;
  std::shared_ptr<assets::AsyncOperation> operation;
  std::string BUNDLE_NAME;
  std::string PREFAB_NAME;

  // At once for a pooled template; once the load finished otherwise (never without a load).
  bool IsDone() const;
  // The template, or null when the load produced none. A first load registers the template with
  // the object pool, so later requests find it there, and unloads its bundle.
  engine::Prefab* GetBackgroundPrefab();
};

class BackgroundTemplateManager : public BaseManager<BackgroundTemplateManager> {
 public:
  void InitData() override;

  // Null for a key not in the catalogue.
  const stBackgroundTemplateData* GetBackgroundTemplateData(std::string_view strKey) const;
  // A new request of the key's template; null for a key not in the catalogue.
  std::shared_ptr<stBackgroundLoadData> GetBackgroundPrefabData(std::string_view strKey);
  std::shared_ptr<stBackgroundLoadData> GetWarpBackgroundPrefabData() {
    return GetBackgroundPrefabData(m_warpBackgroundTemplateKey);
  }
  std::shared_ptr<stBackgroundLoadData> GetSamuraiSkillBackgroundPrefabData() {
    return GetBackgroundPrefabData(m_samuraiSkillBackgroundTemplateKey);
  }
  std::shared_ptr<stBackgroundLoadData> GetSamuraiSkillMoonPrefabData() {
    return GetBackgroundPrefabData(m_samuraiSkillMoonTemplateKey);
  }
  // The stage's background, or the warp background for a stage without one.
  std::shared_ptr<stBackgroundLoadData> GetStageBackgroundPrefabData(std::string_view strKey) {
    return strKey.empty() ? GetWarpBackgroundPrefabData() : GetBackgroundPrefabData(strKey);
  }

  // Keeps a loaded template alive once its bundle is unloaded; the pool holds it by handle.
  engine::Prefab* _KeepPrefab(const engine::Prefab& prefab);
  // A bundle is unloaded once no request still loading from it needs it: the samurai skill
  // takes its background and moon from one bundle.
  void _AddPendingBundle(const std::string& strBundle) { ++m_dicPendingBundle[strBundle]; }
  bool _ReleasePendingBundle(const std::string& strBundle);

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
  std::map<std::string, std::unique_ptr<engine::Prefab>, std::less<>> m_dicKeptPrefab;
  std::map<std::string, int32_t, std::less<>> m_dicPendingBundle;
};
