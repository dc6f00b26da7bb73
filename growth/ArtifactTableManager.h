#pragma once
// The artifacts ("ARTIFACT_TABLE"): unique items obtained once, free when their mission condition
// is complete or for a price, in a personal and a guild section.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "data/BaseTemplateManager.h"

class ArtifactTableData : public BaseTemplateData {
 public:
  void LoadData(const std::string& strKey, const json::NodePtr& nodeData) override;

  const std::string& ITEM_TKEY() const { return m_strItemTKey; }
  const std::string& MISSION_CONDITION_KEY() const { return m_strMissionConditionKey; }
  const std::string& PURCHASE_ITEM_TKEY() const { return m_strPurchaseItemTKey; }
  int64_t PURCHASE_ITEM_COUNT() const { return m_lPurchaseItemCount; }
  const std::string& DESC_CONDITION() const { return m_strDescCondition; }
  // What a duplicate is exchanged for.
  const std::string& ITEM_REWARD_TKEY() const { return m_strItemRewardTKey; }
  double ITEM_REWARD_COUNT() const { return m_dItemRewardCount; }

 private:
  std::string m_strItemTKey;
  std::string m_strMissionConditionKey;
  std::string m_strPurchaseItemTKey;
  int64_t m_lPurchaseItemCount = 0;
  std::string m_strDescCondition;
  std::string m_strItemRewardTKey;
  double m_dItemRewardCount = 0;
};

class ArtifactTableManager : public BaseTemplateManager<ArtifactTableManager, ArtifactTableData> {
 public:
  using ArtifactDictionary = OrderedDictionary<std::unique_ptr<ArtifactTableData>>;

  void InitData() override;

  const ArtifactDictionary& DIC_ARTIFACT_TABLE_DATA() const { return m_dicArtifactTableData; }
  const ArtifactDictionary& DIC_GUILD_ARTIFACT_TABLE_DATA() const { return m_dicGuildArtifactTableData; }
  // Null for "" and item keys without a row of that section.
  const ArtifactTableData* GetTableData(std::string_view strItemKey) const;
  const ArtifactTableData* GetGuildTableData(std::string_view strItemKey) const;

  void _LoadArtifactTable(const std::string& textAsset);

 private:
  void _LoadSection(const json::NodePtr& section, ArtifactDictionary& dicData);

  ArtifactDictionary m_dicArtifactTableData;
  ArtifactDictionary m_dicGuildArtifactTableData;
};
