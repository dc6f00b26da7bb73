/*
 * Declares the screen and the cell that together show artifacts and let them be bought and
 * levelled, with one pair of classes serving the personal and the guild form. The screen owns the
 * shared state and creates the cells; each cell keeps plain pointers back to the screen, to its
 * table row and to its guild record. A cell needs these set before its first Refresh, and its
 * requests end in a redraw of the whole grid.
 */
#pragma once
// The artifact screens: the player's own artifacts (bought once, free when their mission
// condition is complete, then levelled like weapons) and a guild's artifacts, which only the
// guild's master and sub-master buy and level with the guild's ancient tablets.

#include <map>
#include <string>
#include <vector>

#include "core/CacheObject.h"
#include "core/PacketTypes.h"
#include "guild/GuildArtifactInstanceData.h"
#include "guild/GuildInstanceData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/json/Json.h"

// Forward declarations do for types used here through pointers and handles, while the guild record
// needs its full header because the map below stores it by value.
class ArtifactTableData;
class UI_Artifact_Main;

namespace ui {
class Button;
class Image;
class Label;
}  // namespace ui

// Gives Pf_Ui_Artifact, Pf_Ui_Guild_Artifact and their cells their trees.
void RegisterArtifactTemplates();

// One artifact in the grid. It keeps no copy of level, price or ownership: Refresh reads them from
// the row, the player's items or the guild record each time.
class UI_Artifact_GridItem : public CacheObject {
 public:
  static constexpr const char* kTemplateName = "Pf_Ui_Artifact_GridItem";
  static constexpr const char* kGuildTemplateName = "Pf_Ui_Guild_Artifact_GridItem";
  static constexpr const char* kBuyButton = "Btn_Buy";
  static constexpr const char* kFreeButton = "Btn_Free";
  static constexpr const char* kUpgradeButton = "Btn_Upgrade";
  static constexpr const char* kCost = "Cost";
  static constexpr const char* kCountLabel = "Cost/Label_Count";
  static constexpr const char* kStatLabel = "Label_Stat";
  // How long a pooled effect object stays out before the pool takes it back.
  static constexpr float kEffectSeconds = 2.0f;

  static void BuildTemplate(engine::GameObject& root, bool bGuild);

  const ArtifactTableData* ARTIFACT_TABLE_DATA() const { return m_ArtifactTableData; }
  // The cell does not own the row, which must outlive it. Setting it redraws nothing until Refresh
  // is called, as with the other setters here.
  void ARTIFACT_TABLE_DATA(const ArtifactTableData* pRow) { m_ArtifactTableData = pRow; }
  UI_Artifact_Main* PARENT_HANDLER() const { return m_parentHandler; }
  void PARENT_HANDLER(UI_Artifact_Main* pParent) { m_parentHandler = pParent; }
  const GuildArtifactInstanceData* GUILD_ARTIFACT() const { return m_guildArtifactInstanceData; }
  // Points into the screen's GUILD_ARTIFACTS map; null means the guild does not own the artifact.
  void GUILD_ARTIFACT(const GuildArtifactInstanceData* pRecord) { m_guildArtifactInstanceData = pRecord; }
  bool OTHER_GUILD() const { return m_bOtherGuild; }
  void OTHER_GUILD(bool bOther) { m_bOtherGuild = bOther; }

  void Refresh();
  void OnClickBuy();
  void OnSubmit();
  void OnClickLevelUP();
  void OnReceivedBuy(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& body);
  void OnReceivedLevelUP(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& body);
  void OnClickGuildBuy();
  void OnGuildSubmit();
  void OnClickGuildLevelUP();
  void OnReceivedGuildArtifact(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& body);

  // The stats of the artifact's sub sheets at a level, e.g. "ATTACK_PER +12.5%, HP -5"; zeros
  // are left out, so "" when every stat is 0.
  static std::string StatText(const std::string& strItemKey, int32_t nLevel);

  engine::Handle<ui::Image> m_Icon;
  engine::Handle<ui::Label> m_LevelLabel;
  engine::Handle<ui::Label> m_NameLabel;
  engine::Handle<ui::Label> m_DescLabel;
  engine::Handle<ui::Label> m_StatLabel;
  engine::Handle<ui::Image> m_CostIcon;
  engine::Handle<ui::Label> m_CountLabel;
  engine::Handle<ui::Button> m_UpgradeButton;
  engine::Handle<ui::Button> m_BuyButton;
  // Optional: without it a successful purchase or level-up plays no effect. Awake does not look
  // for it, unlike the widgets above.
  engine::Handle<const engine::Prefab> m_EffectTemplate;
  engine::Handle<engine::Transform> m_EffectPosition;
  // Objects shown together by state. Awake fills a list only when it is empty, so a tree can name
  // more objects than the defaults.
  std::vector<engine::Handle<engine::GameObject>> m_arrNotOwned;
  std::vector<engine::Handle<engine::GameObject>> m_arrOwned;
  std::vector<engine::Handle<engine::GameObject>> m_arrFree;
  std::vector<engine::Handle<engine::GameObject>> m_arrFreeHidden;

 protected:
  void Awake() override;

 private:
  bool _Permitted() const;
  bool _IsConditionComplete() const;
  void _OpenBuyBox(bool bGuild);
  void _RefreshAll();
  void _PlayEffect();

  const ArtifactTableData* m_ArtifactTableData = nullptr;
  // Null makes the cell act as a personal one with full permission, which then refreshes itself
  // alone.
  UI_Artifact_Main* m_parentHandler = nullptr;
  const GuildArtifactInstanceData* m_guildArtifactInstanceData = nullptr;
  bool m_bOtherGuild = false;
};

// The screen around the cells. In guild form it supplies the status and tablet count by which the
// cells lock their buttons.
class UI_Artifact_Main : public CacheObject {
 public:
  static constexpr const char* kGrid = "Grid";
  static constexpr const char* kCountLabel = "Label_Count";
  static constexpr const char* kExitButton = "Btn_Exit";

  static void BuildTemplate(engine::GameObject& root, bool bGuild);

  bool IS_GUILD_ARTIFACT() const { return m_bGuildArtifact; }
  const GuildSimpleInstanceData* GUILD_INFO() const { return m_SimpleInstanceData; }
  // The pointer is kept, not the record, so the guild data has to stay alive until
  // RequestGuildArtifact has read its id.
  void GUILD_INFO(const GuildSimpleInstanceData* pGuild) { m_SimpleInstanceData = pGuild; }
  bool OTHER_GUILD() const { return m_bOtherGuild; }
  // The player's own guild as the guild screens know it: the player's status in it and its
  // ancient tablets; NONE and 0 without a guild.
  eGuildMemberStatus MY_GUILD_MEMBER_STATUS() const { return m_eMyGuildMemberStatus; }
  // Stores the value alone; cells already drawn follow at the next RefreshGridData or Refresh.
  void MY_GUILD_MEMBER_STATUS(eGuildMemberStatus eStatus) { m_eMyGuildMemberStatus = eStatus; }
  double GUILD_ANCIENT_TABLET() const { return m_dGuildAncientTablet; }
  // The label and the cells' price checks keep their old state until RefreshGuildItem and
  // RefreshGridData run.
  void GUILD_ANCIENT_TABLET(double dCount) { m_dGuildAncientTablet = dCount; }
  const std::vector<engine::Handle<UI_Artifact_GridItem>>& GRID_ITEMS() const { return m_listGridItem; }
  const std::map<std::string, GuildArtifactInstanceData>& GUILD_ARTIFACTS() const { return m_dicGuildArtifact; }

  void Refresh();
  void ClearGridItem();
  void RefreshGridData();
  void RefreshRebirthStone();
  void RefreshGuildItem();
  void RequestGuildArtifact();
  void RefreshSelfGuildArtifact();
  void OnReceivedGuildArtifactList(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& body);
  void OnClickExit();

  engine::Handle<engine::GameObject> m_GridLayout;
  engine::Handle<ui::Label> m_CountLabel;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  // Set by BuildTemplate; it picks the table, the cell prefab and the count that the screen shows.
  bool m_bGuildArtifact = false;
  const GuildSimpleInstanceData* m_SimpleInstanceData = nullptr;
  bool m_bOtherGuild = false;
  eGuildMemberStatus m_eMyGuildMemberStatus = eGuildMemberStatus::NONE;
  double m_dGuildAncientTablet = 0;
  // Handles, so a cell destroyed elsewhere reads as null here instead of dangling.
  std::vector<engine::Handle<UI_Artifact_GridItem>> m_listGridItem;
  // Keyed by item key, the same key the table rows carry, which is how Refresh matches a record to
  // its cell.
  std::map<std::string, GuildArtifactInstanceData> m_dicGuildArtifact;
};
