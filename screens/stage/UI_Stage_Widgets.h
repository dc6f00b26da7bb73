#pragma once
// The smaller parts of the stage screen: the stage-progress widget (stage number, the position in
// the current block of ten stages, the boss's health while a boss is up), the hint of the next
// locked feature, the bottom menu, the pet holder and the stage-list item. Every widget may be
// missing from the template and is then skipped.

#include <array>
#include <cstdint>

#include "core/CacheObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace ui {
class Image;
class Label;
}  // namespace ui

class GameCharacter;
class StageInstanceData;
class StageTemplateData;

class UI_Stage_StagePoint_EventHandler : public CacheObject {
 public:
  static constexpr int32_t kPointCount = 10;
  static constexpr const char* kObjectName = "StagePoint";

  // Builds the widget's tree under parent and returns its handler.
  static UI_Stage_StagePoint_EventHandler* Build(engine::GameObject& parent);

  // The record of the selected stage, or null (stage 1, the label left as it is).
  void Refresh(const StageInstanceData* pRecord);
  // The watched boss's bar and label; a boss that left the field shows nothing new.
  void RefreshBossHP();
  // The boss being watched, or null.
  const GameCharacter* BOSS_OBSERVER() const { return m_BossObserver; }

  engine::Handle<ui::Label> m_StageNumberLabel;
  engine::Handle<ui::Image> m_SymbolImage;
  engine::Handle<engine::GameObject> m_BossHPObject;
  engine::Handle<engine::GameObject> m_NormalStageObject;
  engine::Handle<ui::Image> m_BossHPBar;
  engine::Handle<ui::Label> m_BossHPLabel;
  engine::Handle<ui::Image> m_BossIconImage;
  std::array<engine::Handle<engine::GameObject>, kPointCount> m_arrPoint;
  engine::Handle<engine::GameObject> m_CursorObject;

 protected:
  void OnDestroy() override;

 private:
  // Removes the listener from the watched boss while it is still on the field.
  void _StopWatching();

  GameCharacter* m_BossObserver = nullptr;
};

// Shows the hint of the next locked feature, asked every 2 s of real time while enabled.
class UI_Stage_Hint_EventHandler : public CacheObject {
 public:
  static constexpr double kHintSeconds = 2;
  static constexpr const char* kObjectName = "Hint";

  static UI_Stage_Hint_EventHandler* Build(engine::GameObject& parent);
  void RefreshHint();

  engine::Handle<ui::Label> m_HintMessageLabel;
  engine::Handle<engine::GameObject> m_DisableObject;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine _UpdateHint();
  engine::RoutineHandle m_HintRoutine;
};

class UI_Stage_BottomMenu_EventHandler : public CacheObject {
 public:
  static constexpr const char* kObjectName = "BottomMenu";

  static UI_Stage_BottomMenu_EventHandler* Build(engine::GameObject& parent);
  void OnClickEquipment();
  void OnClickPet();
  // Opens the artifacts once they are unlocked; before, says what unlocks them.
  void OnClickArtifact();
};

// The pet's place on the stage screen; it has no behaviour of its own.
class UI_Stage_Pet_EventHandler : public CacheObject {};

// One stage of a stage list: its number, and a start button that runs that stage.
class UI_StageGrid_EventHandler : public CacheObject {
 public:
  static constexpr const char* kNumberLabel = "StageNumberLabel";
  static constexpr const char* kStartButton = "Btn_StageStart";

  static void BuildTemplate(engine::GameObject& root);

  const StageTemplateData* STAGE_TEMPLATE() const { return m_StageTemplateData; }
  void STAGE_TEMPLATE(const StageTemplateData* pTemplate) {
    m_StageTemplateData = pTemplate;
    Refresh();
  }
  void Refresh();
  void OnClickStageStart();

  engine::Handle<ui::Label> m_StageNumberLabel;

 private:
  const StageTemplateData* m_StageTemplateData = nullptr;
};
