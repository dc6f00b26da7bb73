#pragma once
// The refinery's popups over its screen: choosing a recipe and a number of runs and starting them
// (with the boost switch), enhancing a line, and what a receipt paid and refunded.

#include <cstdint>
#include <string>
#include <vector>

#include "buildings/RefineryTemplateManager.h"
#include "core/CacheObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/json/Json.h"

class RefineryInstanceData;
class UI_Refine_Main;

namespace ui {
class Button;
class Image;
class Label;
}  // namespace ui

// Gives the three popups their trees.
void RegisterRefineryPopupTemplates();

// One recipe cell of the recipe popup.
class UI_Refine_Cell : public CacheObject {
 public:
  int32_t m_nIndex = 0;
  engine::Handle<UI_Refine_Main> m_Popup;
  void OnClick();
};

// Pf_Ui_Refinery_Popup.
class UI_Refine_Main : public CacheObject {
 public:
  static constexpr const char* kSelectIndexKey = "REFINE_SELECT_INDEX";
  static constexpr int32_t kCellCount = 4;
  static constexpr const char* kNameLabel = "Label_Name";
  static constexpr const char* kLevelLabel = "Label_Level";
  static constexpr const char* kDarkStoneLabel = "Label_DarkStone";
  static constexpr const char* kBoostButton = "Btn_Boost";
  static constexpr const char* kBoostOn = "Btn_Boost/Boost_On";
  static constexpr const char* kBoostOff = "Btn_Boost/Boost_Off";
  static constexpr const char* kRunCountLabel = "Label_RunCount";
  static constexpr const char* kTotalLabel = "Label_Total";
  static constexpr const char* kCostIcon = "Image_Cost";
  static constexpr const char* kCostLabel = "Label_Cost";
  static constexpr const char* kStartButton = "Btn_Start";
  static constexpr const char* kExitButton = "Btn_Exit";
  // Cell n is "Cells/Cell_n" with "Select", "Image_Icon" and "Label_Count".
  static std::string CellPath(int32_t nIndex, const char* szPart = nullptr);

  static void BuildTemplate(engine::GameObject& root);

  const std::string& REFINERY_TKEY() const { return m_strRefineryTKey; }
  void REFINERY_TKEY(std::string strKey);
  int64_t RUN_COUNT() const { return m_lRunCount; }
  int32_t SELECT_INDEX() const { return m_nSelectIndex; }
  void SELECT_INDEX(int32_t nIndex);
  void Refresh();

  void OnClickMinus1() { _AddRuns(-1); }
  void OnClickMinus10() { _AddRuns(-10); }
  void OnClickMinus100() { _AddRuns(-100); }
  void OnClickPlus1() { _AddRuns(1); }
  void OnClickPlus10() { _AddRuns(10); }
  void OnClickPlus100() { _AddRuns(100); }
  // Asks for the other mode; any answer refreshes the popup.
  void OnClickBoost();
  // Sends the start; any answer closes the popup.
  void OnClickStart();
  void OnClickExit();

 protected:
  void Awake() override;

 private:
  void _AddRuns(int64_t lRuns);

  std::string m_strRefineryTKey;
  eBoostMode m_eMode = eBoostMode::OFF;
  int64_t m_lRunCount = 0;
  int32_t m_nSelectIndex = 0;
};

// Pf_Ui_Refinery_Reinforcement_Popup.
class UI_Refinery_Enhance_Main : public CacheObject {
 public:
  static constexpr const char* kContent = "Content";
  static constexpr const char* kNameLabel = "Content/Label_Name";
  static constexpr const char* kLevelLabel = "Content/Label_Level";
  static constexpr const char* kCostLabel = "Content/Label_Cost";
  static constexpr const char* kNextCostLabel = "Content/Label_NextCost";
  static constexpr const char* kTimeLabel = "Content/Label_Time";
  static constexpr const char* kNextTimeLabel = "Content/Label_NextTime";
  static constexpr const char* kRequireIcon = "Content/Image_Require";
  static constexpr const char* kRequireLabel = "Content/Label_Require";
  static constexpr const char* kEnhanceButton = "Btn_Enhance";
  static constexpr const char* kExitButton = "Btn_Exit";
  static constexpr const char* kMax = "MAX";

  static void BuildTemplate(engine::GameObject& root);

  void REFINERY_TKEY(std::string strKey);
  void Refresh();
  // Any answer refreshes the popup.
  void OnClickEnhance();
  void OnClickExit();

 private:
  std::string m_strRefineryTKey;
};

// Pf_Ui_Refinery_Receive_Popup.
class UI_Refinery_ReceivedItem : public CacheObject {
 public:
  static constexpr const char* kRewardIcon = "Image_Reward";
  static constexpr const char* kRewardLabel = "Label_Reward";
  static constexpr const char* kRestoreObject = "Restore";
  static constexpr const char* kRestoreIcon = "Restore/Image_Restore";
  static constexpr const char* kRestoreLabel = "Restore/Label_Restore";
  static constexpr const char* kExitButton = "Btn_Exit";

  static void BuildTemplate(engine::GameObject& root);

  // The receipt's product and refund result objects ({"TYPE", "TEMPLATE", "COUNT"}); either may
  // be null.
  void SetData(json::NodePtr reward, json::NodePtr restore);
  const json::NodePtr& DIC_REWARD() const { return m_DicReward; }
  const json::NodePtr& DIC_RESTORE() const { return m_DicRestore; }
  void OnClickExit();

 private:
  json::NodePtr m_DicReward;
  json::NodePtr m_DicRestore;
};
