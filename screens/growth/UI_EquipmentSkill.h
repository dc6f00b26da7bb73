#pragma once
// The skill tab of the hero growth screen: one cell per skill of the selected hero, active skills
// first, each previewing its next level with the rules the server applies.

#include <string>
#include <vector>

#include "core/CacheObject.h"
#include "core/PacketTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/json/Json.h"
#include "screens/growth/UI_Equipment.h"

class CharacterInstanceData;
class FactorTable;
class SkillData;
class SkillInstanceData;
struct stUpgradeCost;

namespace ui {
class Button;
class GridLayoutGroup;
class Image;
class Label;
class ScrollRect;
}  // namespace ui

// Gives the skill cells their templates.
void RegisterEquipmentSkillTemplates();

class UI_Equipment_Page_Skill;

// One skill: icon, texts, its stats at the current level, cooldown, level or lock and the next
// level's cost behind a button that says why it is blocked.
class UI_Equipment_SkillGridItem : public CacheObject {
 public:
  static constexpr const char* kActiveTemplate = "Pf_Ui_Equipment_SkillGridItem_Active";
  static constexpr const char* kPassiveTemplate = "Pf_Ui_Equipment_SkillGridItem_Passive";
  static constexpr const char* kIcon = "Image_Icon";
  static constexpr const char* kLevel = "Level";
  static constexpr const char* kLevelLabel = "Level/Label_Level";
  static constexpr const char* kCooltime = "Cooltime";
  static constexpr const char* kCooltimeLabel = "Cooltime/Label_Cooltime";
  static constexpr const char* kNameLabel = "Label_Name";
  static constexpr const char* kDescLabel = "Label_Desc";
  static constexpr const char* kStatLabel = "Label_Stat";
  static constexpr const char* kRequireIcon = "Image_RequireItem";
  static constexpr const char* kRequireCount = "Label_RequireCount";
  static constexpr const char* kUpgradeButton = "Btn_Upgrade";
  static constexpr const char* kButtonLabel = "Btn_Upgrade/Label";
  static constexpr const char* kLock = "Lock";
  static constexpr const char* kEffectPosition = "EffectPosition";
  static constexpr float kEffectSeconds = 2.0f;

  static void BuildTemplate(engine::GameObject& root, bool bActive);
  // "#.#" then "s": 1.5s, 2s, .5s, and a bare s for 0.
  static std::string SecondsText(double dSeconds);

  UI_Equipment_Page_Skill* PARENT_HANDLER() const { return m_ParentHandler; }
  void PARENT_HANDLER(UI_Equipment_Page_Skill* pPage) { m_ParentHandler = pPage; }
  CharacterInstanceData* CHAR_INSTANCE_DATA() const { return m_charInstanceData; }
  void CHAR_INSTANCE_DATA(CharacterInstanceData* pRecord) { m_charInstanceData = pRecord; }
  const SkillInstanceData* SKILL_INSTANCE_DATA() const { return m_skillInstanceData; }
  void SKILL_INSTANCE_DATA(const SkillInstanceData* pRecord) { m_skillInstanceData = pRecord; }
  const SkillData* SKILL_DATA() const { return m_skillData; }
  void SKILL_DATA(const SkillData* pData) { m_skillData = pData; }

  void Refresh();
  void OnClickUpgrade();
  void OnReceivedSkillLevelUP(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& body);

  void _RefreshCooltime();
  void _RefreshIcon();
  void _RefreshNameAndDesc();
  void _RefreshButton(bool bRankFailed, bool bEnhanceFailed, int32_t nSkillLevel, const stUpgradeCost& row);
  void _RefreshLevelAndLock(bool bRankFailed, int32_t nSkillLevel);
  // Adds the stat sheet of every skill template of the list that has one.
  static void _CalcSheet(const std::vector<std::string>& listTemplateKey, FactorTable& table);

  bool m_bActive = true;
  engine::Handle<ui::Image> m_SkillIcon;
  engine::Handle<ui::Label> m_SkillLevelLabel;
  engine::Handle<engine::GameObject> m_lvGameObject;
  engine::Handle<engine::GameObject> m_cooltimeGameObject;
  engine::Handle<ui::Label> m_SkillNameLabel;
  engine::Handle<ui::Label> m_SkillDescLabel;
  engine::Handle<ui::Label> m_SkillStatLabel;
  engine::Handle<ui::Button> m_SkillUpgradeButton;
  engine::Handle<ui::Image> m_RequireItemIcon;
  engine::Handle<ui::Label> m_ButtonLabel;
  engine::Handle<ui::Label> m_RequireItemCount;
  engine::Handle<ui::Label> m_CooltimeLabel;
  std::vector<engine::Handle<engine::GameObject>> m_arrLockObject;
  engine::Handle<engine::Prefab> m_prefabLevelUpEffectObject;
  engine::Handle<engine::Transform> m_LevelUpEffectPosition;

 protected:
  void Awake() override;
  // Awake may come after the page first refreshes the cell.
  void _BindWidgets();

 private:
  UI_Equipment_Page_Skill* m_ParentHandler = nullptr;
  CharacterInstanceData* m_charInstanceData = nullptr;
  const SkillInstanceData* m_skillInstanceData = nullptr;
  const SkillData* m_skillData = nullptr;
};

// The skill tab: the hero's active then passive skills as cells in one scrolled list.
class UI_Equipment_Page_Skill : public UI_Equipment_BasePage {
 public:
  static constexpr const char* kScroll = "Scroll";
  static constexpr const char* kGrid = "Scroll/Grid";

  static engine::GameObject* Build(engine::GameObject& parent, const char* szName);

  void RefreshPage() override;
  void ClearPage() override;
  // Redraws the live cells after an answer, picking up records the answer made.
  void RefreshGridItem();
  void _AddSkillList(const std::vector<std::string>& listSkill, const engine::Prefab* pTemplate,
                     engine::Transform* pParent);
  void _RefreshSkillList(const std::vector<std::string>& listSkill);

  const std::vector<engine::Handle<UI_Equipment_SkillGridItem>>& CELLS() const { return m_listSkillGridItem; }

  engine::Handle<engine::Prefab> m_SkillGridItemActive;
  engine::Handle<engine::Prefab> m_SkillGridItemPassive;
  engine::Handle<ui::GridLayoutGroup> m_LayoutGroup;
  engine::Handle<ui::ScrollRect> m_ScrollRect;

 protected:
  void Awake() override;
  // Awake may come after the screen first refreshes the page.
  void _BindWidgets();

 private:
  std::vector<engine::Handle<UI_Equipment_SkillGridItem>> m_listSkillGridItem;
};
