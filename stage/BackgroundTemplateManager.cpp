#include "stage/BackgroundTemplateManager.h"

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "data/TableLog.h"

void BackgroundTemplateManager::InitData() {
  LoadDataFile(VornaString::BACKGROUND_TEMPLATE,
               DataFileLoaderFunc::Bind(this, &BackgroundTemplateManager::_LoadBackgroundTemplate));
}

void BackgroundTemplateManager::_LoadBackgroundTemplate(const std::string& textAsset) {
  const json::NodePtr root = ParseTableRoot(textAsset, VornaString::BACKGROUND_TEMPLATE);
  if (!root) return;
  for (const auto& [strGroup, group] : root->Members()) {
    if (!group || !group->IsObject()) continue;
    for (const auto& [strKey, node] : group->Members()) {
      if (!node || !node->IsObject()) {
        LogTableError(VornaString::BACKGROUND_TEMPLATE, strKey, "not an object; skipped");
        continue;
      }
      stBackgroundTemplateData data;
      data.PREFAB_NAME = VornaGlobal::GetString(node, "PREFAB_NAME");
      data.BUNDLE_NAME = VornaGlobal::GetString(node, "BUNDLE_NAME");
      data.TYPE = VornaGlobal::GetInteger(node, "TYPE");
      const int32_t nType = data.TYPE;
      if (!m_dicBackgroundTemplateData.Add(strKey, std::move(data))) {
        LogTableError(VornaString::BACKGROUND_TEMPLATE, strKey, "listed twice; the first entry is kept");
        continue;
      }
      if (nType == 1) m_warpBackgroundTemplateKey = strKey;
      if (nType == 2) m_samuraiSkillBackgroundTemplateKey = strKey;
      if (nType == 3) m_samuraiSkillMoonTemplateKey = strKey;
    }
  }
  if (m_dicBackgroundTemplateData.Empty()) return;
  m_arrBackgroundKey.emplace();
  for (const auto& [strKey, data] : m_dicBackgroundTemplateData) m_arrBackgroundKey->push_back(strKey);
}

const stBackgroundTemplateData* BackgroundTemplateManager::GetBackgroundTemplateData(std::string_view strKey) const {
  return m_dicBackgroundTemplateData.Find(strKey);
}
