#pragma once
// The stage screen's hero buttons: the strip of hero slots (level, cost, gold bar, level-up by
// tap, hold or automatic passes, the warp and bone-mimic counters), the "+n" level-up text and
// the dark mage's gauge and cast.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/CacheObject.h"
#include "core/PacketTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Routine.h"
#include "platform/json/Json.h"
#include "server/ClientNetworkManager.h"

class CharacterInstanceData;
class GameCharacter;
struct stUpgradeCost;
class UI_Stage_Death_EventHandler;

namespace ui {
class Animator;
class Image;
class Label;
}  // namespace ui

// Which portrait a slot shows: the costume the character wears, or the one named by COSTUME_KEY
// (the arena's enemy team, whose items this device does not hold).
enum class eIconType : int32_t { NORMAL = 0, ARENA = 1 };

// Hold time in seconds to a factor of the largest step; straight lines between the keys, the end
// keys' values outside them, 0 without keys.
struct stLevelUpCurve {
  std::vector<std::pair<float, float>> m_listKey;
  float Evaluate(float fTime) const;
};

// A work row of the automatic level-up pass.
struct stLevelUpData {
  int32_t LEVEL = 0;
  CharacterInstanceData* CHAR_INSTANCE_DATA = nullptr;
  class UI_Stage_DeathKnight_EventHandler* HANDLER = nullptr;
};

class UI_Stage_LevelUpText_EventHandler : public CacheObject {
 public:
  static constexpr const char* kTemplateName = "Pf_Ui_Stage_LevelUpText";
  static constexpr const char* kText = "Label_LevelUp";
  // How long a text stays before it goes back to its pool, in game seconds.
  static constexpr float kShowSeconds = 2.f;

  static void BuildTemplate(engine::GameObject& root);

  void SetAddLevel(int32_t nAddLevel);

  engine::Handle<ui::Label> m_LevelUpText;

 protected:
  void Awake() override;
};

class UI_Stage_DeathKnight_EventHandler : public CacheObject {
 public:
  // Names of the slot's parts.
  static constexpr const char* kLevelLabel = "Label_Level";
  static constexpr const char* kEnhanceLabel = "Label_Enhance";
  static constexpr const char* kCostLabel = "Label_Cost";
  static constexpr const char* kProgressBar = "Image_GoldBar";
  static constexpr const char* kCharacterIcon = "Image_Character";
  static constexpr const char* kBackGlow = "Image_BackGlow";
  static constexpr const char* kLevelUpPosition = "LevelUpPosition";
  static constexpr const char* kValidObject = "Valid";
  static constexpr const char* kInvalidObject = "Invalid";
  static constexpr const char* kWarpObject = "Warp";
  static constexpr const char* kWarpRestLabel = "Label_WarpRest";
  static constexpr const char* kWarpIcon = "Image_WarpIcon";
  static constexpr const char* kUpgradeButton = "Btn_LevelUp";
  // The step of a held button and the hold-time step along the curve, in real seconds.
  static constexpr float kHoldSeconds = 0.2f;
  static constexpr int32_t kHoldMaxStep = 50;

  static void BuildTemplate(engine::GameObject& root);

  void Refresh();
  void OnClickUpgrade();
  void OnCompleteLevelUP(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& body);
  void OnPointerDown();
  void OnPointerUp();
  void OnPointerExit() { OnPointerUp(); }

  CharacterInstanceData* CHAR_INSTANCE_DATA() const { return m_charInstanceData; }
  void CHAR_INSTANCE_DATA(CharacterInstanceData* pRecord);
  const std::string& COSTUME_KEY() const { return m_strCostumeKey; }
  void COSTUME_KEY(std::string strKey);
  // The gold bar's fill as the last refresh set it; 1 without a bar, so the automatic pass does
  // not wait on a widget that is not there.
  float GAUGE() const;
  // The next level's price as the last refresh showed it; below 0 at the cap or without a cost
  // row. A player reads it off the cost label to pick the cheapest level-up.
  double NEXT_COST() const { return m_dNextCost; }
  int32_t UPGRADE_LEVEL() const { return m_nUpgradeLevel; }
  bool IS_DOWN_BUTTON() const { return m_bIsDownButton; }

  eIconType m_IconType = eIconType::NORMAL;
  engine::Handle<ui::Label> m_LevelLabel;
  engine::Handle<ui::Label> m_EnhanceLabel;
  engine::Handle<ui::Label> m_UpgradeRequireGoldLabel;
  engine::Handle<ui::Image> m_ProgressBar;
  engine::Handle<ui::Image> m_CharacterIcon;
  engine::Handle<ui::Image> m_CharacterBackGlow;
  engine::Handle<ui::Animator> m_Animator;
  engine::Handle<engine::GameObject> m_LevelUpPositionTransform;
  engine::Handle<engine::GameObject> m_ValidObject;
  engine::Handle<engine::GameObject> m_InvalidObject;
  engine::Handle<engine::GameObject> m_warpObject;
  engine::Handle<ui::Label> m_WarpRestLabel;
  engine::Handle<ui::Image> m_warpIconImage;
  engine::Handle<UI_Stage_Death_EventHandler> m_ParentHandler;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationPause(bool bPause) override;

 private:
  engine::Routine _UpdateHold();
  void _ReleaseButton();
  void _RefreshCounter();
  void _RefreshPortrait();
  void _OnPacketComplete(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& body);

  CharacterInstanceData* m_charInstanceData = nullptr;
  std::string m_strCostumeKey;
  bool m_bIsDownButton = false;
  int32_t m_nUpgradeLevel = 1;
  double m_dNextCost = -1;
  float m_fCalcAddLevelTime = 0;
  OnPacketComplete m_PacketListener;
  engine::RoutineHandle m_HoldRoutine;
};

class UI_Stage_Death_EventHandler : public CacheObject {
 public:
  static constexpr const char* kObjectName = "Stage_Death";
  static constexpr const char* kSlotPrefix = "Slot_";  // Slot_1 .. Slot_n
  static constexpr const char* kAutoButton = "Btn_AutoLevelUp";
  static constexpr const char* kAutoOn = "Auto_On";
  static constexpr const char* kAutoOff = "Auto_Off";
  // The automatic pass's waits, in real seconds, and its largest step.
  static constexpr float kAutoFirstSeconds = 0.1f;
  static constexpr float kAutoActiveSeconds = 0.3f;
  static constexpr float kAutoInactiveSeconds = 1.f;
  static constexpr int32_t kAutoMaxStep = 100;

  // Fills the slots from the running team; called by the stage screen's whole-screen refresh.
  void RefreshCharacterUI();
  // Shows the auto button's on or off look from the same setting the automatic pass reads.
  void _RefreshAutoButton();
  void OnClickAutoLevelUP();
  // One automatic pass; false when it was inactive (no subscription, or switched off).
  bool AutoLevelUpPass();
  // The automatic pass runs while this is on and the subscription lasts.
  static bool IsAutoLevelUpActive();

  const std::vector<engine::Handle<UI_Stage_DeathKnight_EventHandler>>& SLOTS() const {
    return m_arrDeathKnightEventHandler;
  }
  engine::Prefab* LEVEL_UP_TEXT_PREFAB() const { return m_prefabLevelUpText.get(); }

  std::vector<engine::Handle<UI_Stage_DeathKnight_EventHandler>> m_arrDeathKnightEventHandler;
  stLevelUpCurve m_LevelUpCurve;
  bool m_AutoLevelUPCoroutine = true;
  engine::Handle<engine::GameObject> m_AutoOnObject;
  engine::Handle<engine::GameObject> m_AutoOffObject;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine _AutoLevelUP();

  std::unique_ptr<engine::Prefab> m_prefabLevelUpText;
  engine::RoutineHandle m_AutoRoutine;
  // The cost row the automatic pass reads once per run of its routine.
  std::shared_ptr<stUpgradeCost> m_pAutoCost;
  bool m_bAutoCostRead = false;
};

class UI_Stage_DarkMage_EventHandler : public CacheObject {
 public:
  static constexpr const char* kObjectName = "Stage_DarkMage";
  static constexpr const char* kGaugeImage = "Image_Gauge";
  static constexpr const char* kTouchEffect = "TouchEffect";
  static constexpr const char* kSkillButton = "Btn_Skill";
  static constexpr float kTouchEffectSeconds = 2.f;
  static constexpr float kAutoFirstSeconds = 0.5f;
  static constexpr float kAutoIdleSeconds = 1.f;
  static constexpr float kAutoCastSeconds = 0.5f;

  void Refresh();
  void OnClickSkill();
  // Mana against the manager's maximum; 0 when either is 0.
  static float GaugeFill();

  engine::Handle<ui::Image> m_GaugeImage;
  engine::Handle<ui::Animator> m_SkillAnimator;
  engine::Handle<engine::GameObject> m_TouchEffectObject;
  bool m_bAutoDarkSpellCoroutine = false;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::Routine _AutoDarkSpell();
  CharacterInstanceData* _DarkMageRecord();
  GameCharacter* _DarkMageCharacter();

  CharacterInstanceData* m_charInstanceData = nullptr;
  GameCharacter* m_SelfCharacter = nullptr;
  engine::RoutineHandle m_AutoRoutine;
};

// Builds the strip, its slots, the level-up text template and the dark-mage button under parent
// and returns the strip.
UI_Stage_Death_EventHandler* MakeStageHeroStrip(engine::GameObject& parent);
