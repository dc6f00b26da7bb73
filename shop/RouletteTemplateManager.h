#pragma once
// The prize wheels ("ROULETTE_TEMPLATE"): each wheel's spin price, screen and prize table, and the
// schedule that says which wheel is active.

#include <cstdint>
#include <string>

#include "data/BaseTemplateManager.h"
#include "data/TemplateDate.h"

class RouletteTemplateData : public BaseTemplateData {
 public:
  void LoadData(const std::string& strKey, const json::NodePtr& nodeData) override;

  const std::string& REQUIRE_ITEM_TKEY() const { return m_strRequireItemTKey; }
  double REQUIRE_ITEM_COUNT() const { return m_dRequireItemCount; }
  const std::string& NAME() const { return m_strName; }
  const std::string& DESC() const { return m_strDesc; }
  const std::string& PREFAB() const { return m_strPrefab; }  // an eUIType name
  const std::string& PACKAGE_NAME() const { return m_strPackageName; }

 private:
  std::string m_strRequireItemTKey;
  double m_dRequireItemCount = 0;
  std::string m_strName;
  std::string m_strDesc;
  std::string m_strPrefab;
  std::string m_strPackageName;
};

// One schedule row: which wheel is active in a window.
struct RouletteInfo {
  int64_t START_TIME = 0;
  int64_t END_TIME = 0;
  std::string APPLY_TEMPLATE;
  bool VALID_DATE = true;  // both dates given

  // {"START_TIME": ticks, "END_TIME": ticks, "TEMPLATE": wheel key, "VALID_DATE": bool}: what the
  // wheel request answers. Parse reads it back: no object changes nothing, a missing key reads 0,
  // "" or false; text is parsed as JSON first.
  json::NodePtr ToDictionary() const;
  void Parse(const json::NodePtr& nodeData);
  void Parse(const std::string& strJson);

  // An end left out (0) makes the window empty.
  bool IsEmptyTime() const { return START_TIME == 0 || END_TIME == 0; }
  // True for an empty window, else when the ticks lie in it, both ends included.
  bool IsValidCheckTime(int64_t lTicks) const { return IsEmptyTime() || (START_TIME <= lTicks && lTicks <= END_TIME); }
};

class RouletteTemplateManager : public BaseTemplateManager<RouletteTemplateManager, RouletteTemplateData> {
 public:
  void InitData() override;
  void _LoadTextAsset(const std::string& strText);

  // The schedule row in force at the server clock's now, or null.
  const RouletteInfo* GetCurrentRouletteData() const;

 private:
  TemplateDateList<RouletteInfo> m_listRouletteInfo;
};
