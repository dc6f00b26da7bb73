#pragma once
// The damage meter (Pf_Ui_Combat_Info_Popup): how much each character dealt in the current run,
// largest first, with each row's share of its side's total, on an own-side and an enemy-side tab.
// In a guild raid every raid member is listed, also those that dealt nothing.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/CacheObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"

namespace ui {
class Image;
class Label;
}  // namespace ui

class GameCharacter;
class GuildRaidInstanceData;
class UI_Combat_Main;

struct stCombatDamage {
  // Compared by address only: the character may have left the field.
  const GameCharacter* TARGET_CHARACTER = nullptr;
  double DAMAGE = 0;
};

class UI_Combat_GridItem : public CacheObject {
 public:
  static constexpr const char* kTemplateName = "Pf_Ui_Combat_GridItem";
  static void BuildTemplate(engine::GameObject& root);

  void Refresh();

  const stCombatDamage& COMBAT_DAMAGE() const { return m_combatDamage; }
  void COMBAT_DAMAGE(const stCombatDamage& damage) { m_combatDamage = damage; }
  double TOTAL_DAMAGE() const { return m_totalDamage; }
  void TOTAL_DAMAGE(double dTotal) { m_totalDamage = dTotal; }
  UI_Combat_Main* PARENT_HANDLER() const { return m_ParentHandler.Get(); }
  void PARENT_HANDLER(UI_Combat_Main* pParent) { m_ParentHandler = pParent; }

  engine::Handle<ui::Image> m_CharacterIconImage;
  engine::Handle<ui::Label> m_NameLabel;
  engine::Handle<ui::Label> m_DamageLabel;
  engine::Handle<ui::Label> m_DamageProgressLabel;
  engine::Handle<ui::Image> m_ProgressBarImage;

 protected:
  void Awake() override;

 private:
  stCombatDamage m_combatDamage;
  double m_totalDamage = 0;
  engine::Handle<UI_Combat_Main> m_ParentHandler;
};

class UI_Combat_Main : public CacheObject {
 public:
  static constexpr int32_t kTabCount = 2;
  static constexpr const char* kGrid = "Grid_Damage";

  // Gives Pf_Ui_Combat_Info_Popup and its row their trees.
  static void RegisterTemplate();
  static void BuildTemplate(engine::GameObject& root);

  void Refresh();
  void OnClickTab(int32_t nTabIndex);
  void OnClickExit();

  const GuildRaidInstanceData* GUILD_RAID_INSTANCE_DATA() const { return m_raidInstanceData; }
  void GUILD_RAID_INSTANCE_DATA(const GuildRaidInstanceData* pRaid) { m_raidInstanceData = pRaid; }
  int32_t CURRENT_TAB_INDEX() const { return m_nCurrentTabIndex; }
  const std::vector<engine::Handle<UI_Combat_GridItem>>& GRID_ITEMS() const { return m_listGridItem; }

  engine::Handle<engine::GameObject> m_gridLayoutTransform;
  engine::Handle<engine::Prefab> m_prefabObject;
  std::array<engine::Handle<engine::GameObject>, kTabCount> m_arrTabOn;
  std::array<engine::Handle<engine::GameObject>, kTabCount> m_arrTabOff;

 private:
  void _RemoveRows();
  std::vector<stCombatDamage> _BuildEntries(double& dTotal) const;

  std::vector<engine::Handle<UI_Combat_GridItem>> m_listGridItem;
  int32_t m_nCurrentTabIndex = 0;
  const GuildRaidInstanceData* m_raidInstanceData = nullptr;
};
