/*
 * Reads each altar's template fields and computes its capacity and production rate. Both figures
 * come from Curve, an exponential in the level, and differ only in the seed and growth that
 * LoadData read.
 */
#include "buildings/AltarTemplateManager.h"

#include <cmath>

#include "core/VornaGlobal.h"
#include "core/VornaString.h"

namespace {

// The growth base is summed in single precision and the percent factor is the float 0.01, so
// capacities match the values the economy was balanced with.
double Curve(int32_t nLevel, double dAddPer, float fPer, int64_t lSeed) {
  const double dBase = static_cast<double>(1.0f + fPer);
  // fPer is a fraction while dAddPer is a percentage: seed 100, growth 0.5, level 2 and bonus 10
  // give 1.1 * 2.25 * 100, about 247.5. Level 1 already includes one growth step; level 0 would
  // give the seed with the bonus alone.
  return (1 + dAddPer * static_cast<double>(0.01f)) * std::pow(dBase, nLevel) * static_cast<double>(lSeed);
}

}  // namespace

void AltarTemplateData::LoadData(const std::string& strKey, const json::NodePtr& nodeData) {
  BaseTemplateData::LoadData(strKey, nodeData);
  m_strName = VornaGlobal::GetString(nodeData, "NAME");
  m_strPrefabAltar = VornaGlobal::GetString(nodeData, "PREFAB_ALTAR");
  m_strBundleName = VornaGlobal::GetString(nodeData, "BUNDLE_NAME");
  m_strTargetItemTKey = VornaGlobal::GetString(nodeData, "TARGET_ITEM_TKEY");
  m_strStorageUpgradeCost = VornaGlobal::GetString(nodeData, "STORAGE_UPGRADE_COST");
  m_lStorageSeed = VornaGlobal::GetLong(nodeData, "STORAGE_SEED");
  m_fStoragePer = VornaGlobal::GetFloat(nodeData, "STORAGE_PER");
  m_strMakeUpgradeCost = VornaGlobal::GetString(nodeData, "MAKE_UPGRADE_COST");
  m_lMakeSeed = VornaGlobal::GetLong(nodeData, "MAKE_SEED");
  m_fMakePer = VornaGlobal::GetFloat(nodeData, "MAKE_PER");
}

double AltarTemplateData::GetStorage(int32_t nLevel, double dAddPer) const {
  return Curve(nLevel, dAddPer, m_fStoragePer, m_lStorageSeed);
}

double AltarTemplateData::GetMakePerMin(int32_t nLevel, double dAddPer) const {
  return Curve(nLevel, dAddPer, m_fMakePer, m_lMakeSeed);
}

// The file's text arrives through _LoadTextAsset, which passes it on to fill the dictionary.
void AltarTemplateManager::InitData() {
  LoadDataFile(VornaString::ALTAR_TEMPLATE, DataFileLoaderFunc::Bind(this, &AltarTemplateManager::_LoadTextAsset));
}
