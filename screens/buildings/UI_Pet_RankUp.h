#pragma once
// The two popups over the pet screen that take an owned pet over a rank boundary: the evolution
// popup for an ordinary rank-up and the awakening popup for the rank-up that awakens it. Each
// shows the pet before and after the step, what the step costs against what the player holds,
// and sends the step; every answer redraws the popup and remakes the pet on the pet screen.

#include <cstdint>
#include <string>
#include <vector>

#include "core/CacheObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

class CharacterInstanceData;
class UI_Pet_Character_Main;
class UI_Pet_Character_Stat_Handler;

namespace ui {
class Button;
class Image;
class Label;
}  // namespace ui

// Gives both popups their templates.
void RegisterPetRankUpTemplates();

// What both popups share: the pet they were given, the pet before and after the step, the step
// request and the exit.
class UI_Pet_StepPopup : public CacheObject {
 public:
  static constexpr const char* kCurrentIcon = "Current/Image_Icon";
  static constexpr const char* kCurrentEnhance = "Current/Label_Enhance";
  static constexpr const char* kCurrentFrameLine = "Current/Image_FrameLine";
  static constexpr const char* kCurrentMaxEnhance = "Current/Label_MaxEnhance";
  static constexpr const char* kNextIcon = "Next/Image_Icon";
  static constexpr const char* kNextEnhance = "Next/Label_Enhance";
  static constexpr const char* kNextFrameLine = "Next/Image_FrameLine";
  static constexpr const char* kNextMaxEnhance = "Next/Label_MaxEnhance";
  static constexpr const char* kExitButton = "Btn_Exit";

  UI_Pet_Character_Main* PARENT_HANDLER() const;
  void PARENT_HANDLER(UI_Pet_Character_Main* pParent);
  // The record is looked up again by its id each time, so a record the client dropped reads as none.
  CharacterInstanceData* CHAR_INSTANCE_DATA() const;
  void CHAR_INSTANCE_DATA(const CharacterInstanceData* pRecord);

  virtual void Refresh() = 0;
  // Sends the step for the pet; any answer redraws.
  void OnClickRankUp();
  void OnReceivedRankUP();
  void OnClickExit();

 protected:
  // The pet's growth as the refresh reads it; bRow when the cost set has a row of the next rank.
  struct stStepView {
    CharacterInstanceData* m_pRecord = nullptr;
    int32_t m_nEnhance = 0;
    int32_t m_nRank = 0;
    int32_t m_nNextRank = 0;
    bool m_bRow = false;
    int32_t m_nRowEnhance = 0;
    std::string m_strItem[3];
    double m_dCount[3] = {0, 0, 0};
  };
  // Fills the two sides; false (and nothing drawn) without a record or a cost set.
  bool _RefreshSides(stStepView& view);
  // The template's common widgets; the popup's own are added by the caller.
  static void _BuildSides(engine::GameObject& root, bool bAwakeFrame);
  void _FindSides();

  engine::Handle<ui::Image> m_CurrentIcon;
  engine::Handle<ui::Label> m_CurrentEnhanceLabel;
  engine::Handle<ui::Image> m_CurrentFrameLine;
  engine::Handle<ui::Label> m_CurrentMaxEnhanceLabel;
  engine::Handle<ui::Image> m_NextIcon;
  engine::Handle<ui::Label> m_NextEnhanceLabel;
  engine::Handle<ui::Image> m_NextFrameLine;
  engine::Handle<ui::Label> m_NextMaxEnhanceLabel;
  engine::Handle<ui::Button> m_StepButton;

 private:
  engine::Handle<UI_Pet_Character_Main> m_Parent;
  int64_t m_lUniqueID = 0;
};

// Pf_Ui_Pet_Evolution_Popup.
class UI_Pet_RankUp_Main : public UI_Pet_StepPopup {
 public:
  static constexpr int kStatRows = 4;
  static constexpr const char* kOwnedLabel = "Label_Owned";
  static constexpr const char* kCostLabel = "Label_Cost";
  static constexpr const char* kRankUpButton = "Btn_RankUp";
  // Each block holds the rows Stat_0 … Stat_3.
  static constexpr const char* kStatBlocks[4] = {"CurrentStats", "NextStats", "CurrentEquipStats", "NextEquipStats"};

  static void BuildTemplate(engine::GameObject& root);
  void Refresh() override;

 protected:
  void Awake() override;

 private:
  engine::Handle<ui::Label> m_OwnedLabel;
  engine::Handle<ui::Label> m_CostLabel;
  std::vector<engine::Handle<UI_Pet_Character_Stat_Handler>> m_arrStatHandler[4];
};

// Pf_Ui_Pet_WakeUp_Popup.
class UI_Pet_WakeUp_Main : public UI_Pet_StepPopup {
 public:
  static constexpr int kCostCount = 3;
  static constexpr const char* kNextAwakeFrameLine = "Next/Image_AwakeFrameLine";
  static constexpr const char* kWakeUpButton = "Btn_WakeUp";
  // Cost n (1 to 3) is "Cost_n" with "Image_Icon" and "Label_Cost".
  static std::string CostPath(int nCost, const char* szPart);

  static void BuildTemplate(engine::GameObject& root);
  void Refresh() override;

 protected:
  void Awake() override;

 private:
  engine::Handle<ui::Image> m_NextAwakeFrameLine;
  engine::Handle<ui::Image> m_arrCostIcon[kCostCount];
  engine::Handle<ui::Label> m_arrCostLabel[kCostCount];
};
