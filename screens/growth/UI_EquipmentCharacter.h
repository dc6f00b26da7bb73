#pragma once
// The hero tab of the growth screen and the info panel above it: the enhance and rank-up panels
// preview the step the hero's cost rows hold next and send it, the stat panel shows what that step
// changes. Every record here is the screen's copy of the owned hero.

#include <string>
#include <vector>

#include "core/CacheObject.h"
#include "core/PacketTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/json/Json.h"
#include "screens/growth/UI_Equipment.h"

class ConstantUpgradeCost;

namespace ui {
class Button;
class Image;
class Label;
}  // namespace ui

// The effects the two panels play over the preview after a successful step.
void RegisterEquipmentCharacterTemplates();

// A panel of the hero tab.
class UI_Equipment_Character_Base : public CacheObject {
 public:
  CharacterInstanceData* CHAR_INSTANCE_DATA() const { return m_CharInstanceData; }
  void CHAR_INSTANCE_DATA(CharacterInstanceData* pRecord) { m_CharInstanceData = pRecord; }
  UI_Equipment_BasePage* PARENT_HANDLER() const { return m_ParentHandler; }
  void PARENT_HANDLER(UI_Equipment_BasePage* pParent) { m_ParentHandler = pParent; }

  virtual void Refresh() = 0;

 protected:
  // The hero's cost rows, null without a template or rows.
  const ConstantUpgradeCost* CostRows() const;
  // The player's record of the hero copied into the panel's copy, whose live character then reads
  // the new levels.
  void CopyPlayerRecord();

  CharacterInstanceData* m_CharInstanceData = nullptr;
  UI_Equipment_BasePage* m_ParentHandler = nullptr;
};

class UI_Equipment_Page_Character : public UI_Equipment_BasePage {
 public:
  static constexpr float kEffectSeconds = 2.0f;

  static engine::GameObject* Build(engine::GameObject& parent, const char* szName);

  void RefreshPage() override;
  void ClearPage() override;
  void RunEffect(engine::Prefab* pEffect) override;

  std::vector<engine::Handle<UI_Equipment_Character_Base>> m_arrCharacterBase;

 protected:
  void Awake() override;
};

class UI_Equipment_Character_Enhance : public UI_Equipment_Character_Base {
 public:
  static constexpr const char* kObjectName = "Enhance";
  static constexpr const char* kButton = "Btn_Enhance";
  static constexpr const char* kCurrentLabel = "Label_Enhance";
  static constexpr const char* kItemIcon = "Image_Item";
  static constexpr const char* kCountLabel = "Label_Count";
  static constexpr const char* kBar = "Bar/Fill";
  static constexpr const char* kScale = "Scale";
  static constexpr const char* kEffectTemplate = "Pf_Fx_Hero_Enhance";
  static constexpr int kScaleCount = 11;
  // The enhance at which the player is asked once for a store review.
  static constexpr int32_t kReviewEnhance = 10;

  static void Build(engine::GameObject& parent);

  void Refresh() override;
  void OnClickEnhance();
  void OnReceivedPacket(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& body);

  engine::Handle<ui::Label> m_CurrentEnhanceLabel;
  engine::Handle<ui::Button> m_EnhanceButton;
  engine::Handle<ui::Label> m_ButtonLabel;
  engine::Handle<ui::Image> m_RequireItemIcon;
  engine::Handle<ui::Label> m_RequireItemCountLabel;
  std::vector<engine::Handle<ui::Label>> m_arrScaleLabel;
  engine::Handle<ui::Image> m_EnhanceBar;
  engine::Handle<engine::Prefab> m_EnhanceEffect;

 protected:
  void Awake() override;

 private:
  void _BindWidgets();
  static void _ShowReviewRequest();
};

class UI_Equipment_Character_RankUP : public UI_Equipment_Character_Base {
 public:
  static constexpr const char* kObjectName = "RankUp";
  static constexpr const char* kButton = "Btn_RankUp";
  static constexpr const char* kCurrentLabel = "Label_Rank";
  static constexpr const char* kNextLabel = "Label_NextRank";
  static constexpr const char* kItemIcon = "Image_Item";
  static constexpr const char* kCountLabel = "Label_Count";
  static constexpr const char* kOwnedIcon = "Image_Owned";
  static constexpr const char* kOwnedLabel = "Label_Owned";
  static constexpr const char* kBar = "Bar/Fill";
  static constexpr const char* kScale = "Scale";
  static constexpr const char* kEffectTemplate = "Pf_Fx_Hero_RankUp";
  static constexpr int kScaleCount = 8;

  static void Build(engine::GameObject& parent);

  void Refresh() override;
  void OnClickEnhance();
  void OnReceivedPacket(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& body);

  engine::Handle<ui::Label> m_CurrentRankLabel;
  engine::Handle<ui::Label> m_NextRankLabel;
  engine::Handle<ui::Button> m_RankUpButton;
  engine::Handle<ui::Label> m_ButtonLabel;
  engine::Handle<ui::Image> m_RequireItemIcon;
  engine::Handle<ui::Label> m_RequireItemCountLabel;
  engine::Handle<ui::Image> m_HaveItemIcon;
  engine::Handle<ui::Label> m_HaveItemCountLabel;
  std::vector<engine::Handle<ui::Label>> m_arrScaleLabel;
  engine::Handle<ui::Image> m_RankBar;
  engine::Handle<engine::Prefab> m_RankUpEffect;

 protected:
  void Awake() override;

 private:
  void _BindWidgets();
};

class UI_Equipment_Character_Stat : public UI_Equipment_Character_Base {
 public:
  static constexpr const char* kObjectName = "Stat";

  static void Build(engine::GameObject& parent);

  void Refresh() override;

  std::vector<engine::Handle<UI_Stat_EnhanceRankUP_EventHandler>> m_arrStat;

 protected:
  void Awake() override;
};

// Name, level, rank, enhance, combat power and the team's bonus levels of the selected hero.
class UI_Equipment_Character_Info : public CacheObject {
 public:
  static constexpr const char* kObjectName = "Info";
  static constexpr const char* kName = "Label_Name";
  static constexpr const char* kLevel = "Label_Level";
  static constexpr const char* kEnhance = "Label_Enhance";
  static constexpr const char* kRank = "Label_Rank";
  static constexpr const char* kCombat = "Label_Combat";
  static constexpr const char* kBonusLevel = "Label_BonusLevel";

  static void Build(engine::GameObject& parent);

  CharacterInstanceData* CHAR_INSTANCE_DATA() const { return m_CharInstanceData; }
  void CHAR_INSTANCE_DATA(CharacterInstanceData* pRecord) { m_CharInstanceData = pRecord; }
  void Refresh();

  engine::Handle<ui::Label> m_NameLabel;
  engine::Handle<ui::Label> m_LevelLabel;
  engine::Handle<ui::Label> m_EnhanceLabel;
  engine::Handle<ui::Label> m_RankLabel;
  engine::Handle<ui::Label> m_CombatLabel;
  engine::Handle<ui::Label> m_BonusLevelLabel;

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  void _BindWidgets();

  CharacterInstanceData* m_CharInstanceData = nullptr;
};
