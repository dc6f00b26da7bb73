#pragma once
// The soul stone tab of the hero growth screen: a fixed row of cells for the hero's soul stones
// (locked, openable or owned), the detail panel of one stone with its next step, and the rank-up
// popup comparing the stone before and after. Every step is one SOUL_STONE_LEVELUP request; the
// server applies the stone's next cost row.

#include <string>
#include <vector>

#include "core/CacheObject.h"
#include "core/PacketTypes.h"
#include "core/ui/eUIType.h"
#include "data/CharacterTemplateData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/json/Json.h"
#include "screens/growth/UI_Equipment.h"

class BaseItemTemplate;
class CharacterInstanceData;
class ConstantUpgradeCost;
struct stConstantUpgradeCost;

namespace ui {
class Button;
class Image;
class Label;
class Toggle;
}  // namespace ui

// Gives the rank-up popup its template.
void RegisterEquipmentSoulStoneTemplates();

enum class eSoulStoneStatus : int32_t { LOCK = 0, OPEN_POSSIBLE = 1, OPEN = 2 };

class UI_Equipment_Page_SoulStone;

// A soul stone's enhance level and rank as the player's item record holds them.
struct stSoulStoneState {
  int32_t ENHANCE = 0;
  int32_t RANK = 0;
  bool OWNED = false;
  static stSoulStoneState Of(const BaseItemTemplate* pTemplate);
};

// One soul stone: its state object, enhance level, rank frame and an affordable marker.
class UI_Equipment_SoulStoneGridItem : public CacheObject {
 public:
  static constexpr const char* kIcon = "Image_Icon";
  static constexpr const char* kFrame = "Image_Frame";
  static constexpr const char* kEnhanceLabel = "Label_Enhance";
  static constexpr const char* kUpgradeMark = "Mark_Upgrade";
  static constexpr const char* kLock = "Lock";
  static constexpr const char* kLockLabel = "Lock/Label_Condition";
  static constexpr const char* kOpenPossible = "OpenPossible";
  static constexpr const char* kOpen = "Open";

  static engine::GameObject* Build(engine::GameObject& parent, const char* szName);

  UI_Equipment_Page_SoulStone* PARENT_HANDLER() const { return m_ParentHandler; }
  void PARENT_HANDLER(UI_Equipment_Page_SoulStone* pPage) { m_ParentHandler = pPage; }
  const BaseItemTemplate* ITEM_TEMPLATE_DATA() const { return m_ItemTemplateData; }
  CharacterInstanceData* CHAR_INSTANCE_DATA() const { return m_CharInstanceData; }
  const stCharacterSoulInfo& SOUL_INFO() const { return m_SoulInfo; }
  eSoulStoneStatus STATUS() const { return m_Status; }

  void Set(const BaseItemTemplate* pTemplate, CharacterInstanceData* pHero, const stCharacterSoulInfo& soulInfo,
           eSoulStoneStatus eStatus);
  void Refresh();
  void _RefreshLock();
  void _RefreshNotOpen();
  void _RefreshOpen();
  void OnClickDetail(bool bOn);

  engine::Handle<ui::Image> m_IconImage;
  engine::Handle<ui::Image> m_RankFrameLine;
  engine::Handle<ui::Label> m_EnhanceLabel;
  engine::Handle<engine::GameObject> m_UpgradePossibleObject;
  engine::Handle<ui::Toggle> m_Toggle;
  engine::Handle<engine::GameObject> m_LockObject;
  engine::Handle<ui::Label> m_LockConditionLabel;
  engine::Handle<engine::GameObject> m_OpenPossibleObject;
  engine::Handle<engine::GameObject> m_OpenObject;

 protected:
  void Awake() override;
  // Awake may come after the page first sets the cell.
  void _BindWidgets();

 private:
  UI_Equipment_Page_SoulStone* m_ParentHandler = nullptr;
  const BaseItemTemplate* m_ItemTemplateData = nullptr;
  CharacterInstanceData* m_CharInstanceData = nullptr;
  stCharacterSoulInfo m_SoulInfo;
  eSoulStoneStatus m_Status = eSoulStoneStatus::LOCK;
};

// One stone in detail: progress in its rank, its stat now and after the next step, the next
// step's materials, and the enhance and rank-up buttons.
class UI_Equipment_SoulStone_DetailHandler : public CacheObject {
 public:
  static constexpr const char* kEnhanceButton = "Btn_Enhance";
  static constexpr const char* kEnhanceButtonLabel = "Btn_Enhance/Label";
  static constexpr const char* kRankUpButton = "Btn_RankUp";
  static constexpr const char* kCell = "Cell";
  static constexpr const char* kTitleLabel = "Label_StoneName";
  static constexpr const char* kKindLabel = "Label_Kind";
  static constexpr const char* kEnhanceBar = "EnhanceBar/Fill";
  static constexpr const char* kRequireIcon = "Image_RequireItem";
  static constexpr const char* kRequireCount = "Label_RequireCount";
  static constexpr const char* kRequireBar = "RequireBar/Fill";
  static constexpr const char* kRebirthStoneIcon = "Image_RebirthStone";
  static constexpr const char* kRebirthStoneCount = "Label_RebirthStoneCount";
  static constexpr const char* kMarks = "Marks";
  static constexpr int kMarkCount = 11;
  static constexpr const char* kStat = "StoneStat";
  static constexpr const char* kEffectPosition = "EffectPosition";
  static constexpr const char* kExitButton = "Btn_Close";
  static constexpr float kEffectSeconds = 2.0f;

  static engine::GameObject* Build(engine::GameObject& parent, const char* szName);

  UI_Equipment_Page_SoulStone* PARENT_HANDLER() const { return m_ParentHandler; }
  void PARENT_HANDLER(UI_Equipment_Page_SoulStone* pPage) { m_ParentHandler = pPage; }
  CharacterInstanceData* CHAR_INSTANCE_DATA() const { return m_CharInstanceData; }
  const BaseItemTemplate* ITEM_TEMPLATE_DATA() const { return m_ItemTemplateData; }
  const stCharacterSoulInfo& SOUL_INFO() const { return m_SoulInfo; }

  void Set(const BaseItemTemplate* pTemplate, CharacterInstanceData* pHero, const stCharacterSoulInfo& soulInfo);
  void Refresh();
  void _RefreshStat();
  void _RefreshItemCountInfo();
  void OnClickEnhance();
  void OnReceivedLevelUp(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& body);
  void RunEffect();
  void OnClickSoulOpening();
  void _LoadRankUp(eUIType ePriority, eUIType eType, engine::GameObject* pMade);
  void OnClickExit();

  engine::Handle<ui::Button> m_EnhanceButton;
  engine::Handle<ui::Label> m_EnhanceButtonLabel;
  engine::Handle<ui::Button> m_SoulOpeningButton;
  engine::Handle<UI_Equipment_SoulStoneGridItem> m_GridItem;
  engine::Handle<ui::Label> m_TitleLabel;
  engine::Handle<ui::Label> m_ItemKindLabel;
  engine::Handle<ui::Image> m_EnhanceCountBar;
  engine::Handle<ui::Image> m_RequireItemIcon;
  engine::Handle<ui::Label> m_RequireItemCountLabel;
  engine::Handle<ui::Image> m_RequireItemCountBar;
  engine::Handle<ui::Image> m_RebirthStoneIcon;
  engine::Handle<ui::Label> m_RebirthStoneCountLabel;
  std::vector<engine::Handle<ui::Label>> m_arrLevelText;
  engine::Handle<UI_Stat_EventHandler> m_StatHandler;
  engine::Handle<engine::Transform> m_EffectPosition;
  engine::Handle<engine::Prefab> m_EnhanceEffectObject;

 protected:
  void Awake() override;
  // Awake may come after the page first sets the panel.
  void _BindWidgets();

 private:
  const ConstantUpgradeCost* _CostRows() const;

  UI_Equipment_Page_SoulStone* m_ParentHandler = nullptr;
  CharacterInstanceData* m_CharInstanceData = nullptr;
  const BaseItemTemplate* m_ItemTemplateData = nullptr;
  stCharacterSoulInfo m_SoulInfo;
};

// The soul stone tab: cell i shows soul row i of the hero's soul table.
class UI_Equipment_Page_SoulStone : public UI_Equipment_BasePage {
 public:
  static constexpr const char* kCells = "Cells";
  static constexpr int kCellCount = 6;
  static constexpr const char* kDetail = "Detail";

  static engine::GameObject* Build(engine::GameObject& parent, const char* szName);

  void RefreshPage() override;
  void ClearPage() override;
  eSoulStoneStatus GetStatus(const stCharacterSoulInfo& soulInfo) const;
  void RefreshTarget(int32_t nIndex);
  void OpenDetailHandler(const BaseItemTemplate* pTemplate, CharacterInstanceData* pHero,
                         const stCharacterSoulInfo& soulInfo);

  std::vector<engine::Handle<UI_Equipment_SoulStoneGridItem>> m_arrGridItem;
  engine::Handle<UI_Equipment_SoulStone_DetailHandler> m_DetailHandler;

 protected:
  void Awake() override;
  void OnEnable() override;
  // Awake may come after the screen first refreshes the page.
  void _BindWidgets();

 private:
  void _HideDetail();
};

// The rank-up popup: the stone now and after its next rank-up, and the rank-up material.
class UI_Equipment_Page_SoulStone_RankUp_Main : public CacheObject {
 public:
  static constexpr const char* kHaveStat = "HaveStat_0";
  static constexpr const char* kCurrentIcon = "CurrentIconImage";
  static constexpr const char* kCurrentEnhance = "CurrentEnhanceLabel";
  static constexpr const char* kCurrentFrame = "CurrentFrameLineImage";
  static constexpr const char* kNextIcon = "NextIconImage";
  static constexpr const char* kNextEnhance = "NextEnhanceLabel";
  static constexpr const char* kNextFrame = "NextFrameLineImage";
  static constexpr const char* kTotalImage = "RequireItemTotalImage";
  static constexpr const char* kTotalCount = "RequireItemTotalCountLabel";
  static constexpr const char* kCostImage = "RequireItemCostImage";
  static constexpr const char* kCostCount = "RequireItemCostCountLabel";
  static constexpr const char* kCurrentMax = "CurrentMaxEnhanceLabel";
  static constexpr const char* kNextMax = "NextMaxEnhanceLabel";
  static constexpr const char* kRankUpButton = "RankUpButton";
  static constexpr const char* kExitButton = "ExitButton";

  static void BuildTemplate(engine::GameObject& root);

  // Held by handle: the popup may outlive the screen it was opened from.
  UI_Equipment_Page_SoulStone* PARENT_HANDLER() const { return m_ParentHandler.Get(); }
  void PARENT_HANDLER(UI_Equipment_Page_SoulStone* pPage) { m_ParentHandler = pPage; }
  const BaseItemTemplate* ITEM_TEMPLATE_DATA() const { return m_ItemTemplateData; }
  void ITEM_TEMPLATE_DATA(const BaseItemTemplate* pTemplate) { m_ItemTemplateData = pTemplate; }
  CharacterInstanceData* CHAR_INSTANCE_DATA() const { return m_CharInstanceData; }
  void CHAR_INSTANCE_DATA(CharacterInstanceData* pHero) { m_CharInstanceData = pHero; }
  const stCharacterSoulInfo& SOUL_INFO() const { return m_SoulInfo; }
  void SOUL_INFO(const stCharacterSoulInfo& soulInfo) { m_SoulInfo = soulInfo; }

  void Refresh();
  void OnClickRankUp();
  void OnReceivedRankUP(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& body);
  void OnClickExit();

  std::vector<engine::Handle<UI_Stat_EventHandler>> m_arrHaveStatHandler;
  engine::Handle<ui::Image> m_CurrentIconImage;
  engine::Handle<ui::Label> m_CurrentEnhanceLabel;
  engine::Handle<ui::Image> m_CurrentFrameLineImage;
  engine::Handle<ui::Image> m_NextIconImage;
  engine::Handle<ui::Label> m_NextEnhanceLabel;
  engine::Handle<ui::Image> m_NextFrameLineImage;
  engine::Handle<ui::Image> m_RequireItemTotalImage;
  engine::Handle<ui::Label> m_RequireItemTotalCountLabel;
  engine::Handle<ui::Image> m_RequireItemCostImage;
  engine::Handle<ui::Label> m_RequireItemCostCountLabel;
  engine::Handle<ui::Label> m_CurrentMaxEnhanceLabel;
  engine::Handle<ui::Label> m_NextMaxEnhanceLabel;
  engine::Handle<ui::Button> m_RankUpButton;

 protected:
  void Awake() override;
  // Awake may come after the detail panel first refreshes the popup.
  void _BindWidgets();

 private:
  engine::Handle<UI_Equipment_Page_SoulStone> m_ParentHandler;
  const BaseItemTemplate* m_ItemTemplateData = nullptr;
  CharacterInstanceData* m_CharInstanceData = nullptr;
  stCharacterSoulInfo m_SoulInfo;
};
