/*
 * Fills daily-pass templates from the rows of their data file. InitData binds _LoadTextAsset to
 * receive the file's text, and LoadData copies one JSON node into a template's fields.
 */
#include "missions/DailyPassTemplateManager.h"

#include "core/VornaGlobal.h"
#include "core/VornaString.h"

void DailyPassTemplateData::LoadData(const std::string& strKey, const json::NodePtr& nodeData) {
  BaseTemplateData::LoadData(strKey, nodeData);
  m_nDays = VornaGlobal::GetInteger(nodeData, "DAYS");
  m_strFirstItemPackageName = VornaGlobal::GetString(nodeData, "FIRST_ITEM_PACKAGE_NAME");
  m_nFirstItemPackageCount = VornaGlobal::GetInteger(nodeData, "FIRST_ITEM_PACKAGE_COUNT");
  m_strDailyItemPackageName = VornaGlobal::GetString(nodeData, "DAILY_ITEM_PACKAGE_NAME");
  m_nDailyItemPackageCount = VornaGlobal::GetInteger(nodeData, "DAILY_ITEM_PACKAGE_COUNT");
  m_strDailyTitleName = VornaGlobal::GetString(nodeData, "DAILY_TITLE_NAME");
  m_strDailyDescName = VornaGlobal::GetString(nodeData, "DAILY_DESC");
  m_nAutoTomb = VornaGlobal::GetInteger(nodeData, "AUTO_TOMB");
  m_nAutoDarkSpell = VornaGlobal::GetInteger(nodeData, "AUTO_DARK_SPELL");
  m_nAutoLevelUp = VornaGlobal::GetInteger(nodeData, "AUTO_LEVEL_UP");
  m_nDoubleSpeed = VornaGlobal::GetInteger(nodeData, "DOUBLE_SPEED");
  m_nTripleSpeed = VornaGlobal::GetInteger(nodeData, "TRIPLE_SPEED");
  // Exactly 1 sets the flag; 0, 2 or another number reads as false.
  m_bDailyData = VornaGlobal::GetInteger(nodeData, "DAILY") == 1;
  // Emptied first, so loading the same object again replaces its icons instead of appending to
  // them.
  m_listIcon.clear();
  if (const json::NodePtr arrIcon = VornaGlobal::GetArray(nodeData, "ICON")) {
    for (const json::NodePtr& icon : arrIcon->Elements()) {
      // Elements that are not text are dropped and the rest keep their order: ["a", 5, "b"] gives
      // "a", "b".
      if (icon->IsString()) m_listIcon.push_back(icon->AsString());
    }
  }
}

void DailyPassTemplateManager::InitData() {
  LoadDataFile(VornaString::DAILY_PASS_TEMPLATE,
               DataFileLoaderFunc::Bind(this, &DailyPassTemplateManager::_LoadTextAsset));
}
