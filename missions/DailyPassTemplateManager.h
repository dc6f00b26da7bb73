/*
 * Declares the record of one daily-pass template and the manager that loads such records. The
 * record starts with zeros and empty strings, is filled by LoadData and is then read through const
 * getters. The manager adds the choice of file and leaves building its dictionary to the base
 * class.
 */
#pragma once
// The daily passes a shop product can grant ("DAILY_PASS_TEMPLATE"): length, first and daily
// packages, speed flags and the icons that show a pass in reward lists.

#include <cstdint>
#include <string>
#include <vector>

#include "data/BaseTemplateManager.h"

// LoadData puts no range check on the numbers, so a reader that needs positive days or counts has
// to test for that itself.
class DailyPassTemplateData : public BaseTemplateData {
 public:
  void LoadData(const std::string& strKey, const json::NodePtr& nodeData) override;

  int32_t DAYS() const { return m_nDays; }
  const std::string& FIRST_ITEM_PACKAGE_NAME() const { return m_strFirstItemPackageName; }
  int32_t FIRST_ITEM_PACKAGE_COUNT() const { return m_nFirstItemPackageCount; }
  const std::string& DAILY_ITEM_PACKAGE_NAME() const { return m_strDailyItemPackageName; }
  int32_t DAILY_ITEM_PACKAGE_COUNT() const { return m_nDailyItemPackageCount; }
  const std::string& DAILY_TITLE_NAME() const { return m_strDailyTitleName; }
  // Read from the column "DAILY_DESC", which lacks the ending of this getter's name.
  const std::string& DAILY_DESC_NAME() const { return m_strDailyDescName; }
  // This and the next four values stay integers, unlike DAILY_DATA, so a number other than 0 or 1
  // reaches the caller.
  int32_t AUTO_TOMB() const { return m_nAutoTomb; }
  int32_t AUTO_DARK_SPELL() const { return m_nAutoDarkSpell; }
  int32_t AUTO_LEVEL_UP() const { return m_nAutoLevelUp; }
  int32_t DOUBLE_SPEED() const { return m_nDoubleSpeed; }
  int32_t TRIPLE_SPEED() const { return m_nTripleSpeed; }
  bool DAILY_DATA() const { return m_bDailyData; }
  // A reference into the template: LoadData refills the same list, so iterators into it do not
  // survive a reload.
  const std::vector<std::string>& LIST_ICON() const { return m_listIcon; }

 private:
  int32_t m_nDays = 0;
  std::string m_strFirstItemPackageName;
  int32_t m_nFirstItemPackageCount = 0;
  std::string m_strDailyItemPackageName;
  int32_t m_nDailyItemPackageCount = 0;
  std::string m_strDailyTitleName;
  std::string m_strDailyDescName;
  int32_t m_nAutoTomb = 0;
  int32_t m_nAutoDarkSpell = 0;
  int32_t m_nAutoLevelUp = 0;
  int32_t m_nDoubleSpeed = 0;
  int32_t m_nTripleSpeed = 0;
  bool m_bDailyData = false;
  std::vector<std::string> m_listIcon;
};

class DailyPassTemplateManager : public BaseTemplateManager<DailyPassTemplateManager, DailyPassTemplateData> {
 public:
  void InitData() override;
  void _LoadTextAsset(const std::string& strText) { _LoadDefaultDictionary(strText); }
};
