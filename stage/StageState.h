#pragma once
// The campaign's state: the stage screen with the top bar and the event messages, the campaign
// run it starts (or the one already running, which it keeps), and the dark mage's automatic
// level-up buff kept in step with the player's subscription.

#include "core/StateManager.h"

class StageTemplateData;

class StageState : public BaseState {
 public:
  static constexpr const char* kAutoBuffKey = "AUTO_BUFF";
  static constexpr double kUserDataSeconds = 3;

  eStateType STATE_TYPE() const override { return eStateType::STATE_TYPE_STAGE; }
  // [0]: the stage to run (a const StageTemplateData*; anything else is no stage); [1]: open the
  // community page's home.
  void SetParam(const StateParams& data) override;
  void StartState() override;
  void UpdateState() override;
  void EndState() override;
  engine::Routine SceneLoadComplete() override;

  const StageTemplateData* STAGE_TEMPLATE() const { return m_StageTemplate; }
  bool UPDATE_USER_DATA() const { return m_bUpdateUserData; }

  // Starts the campaign run on the stage given (or keeps the one running) and ends once it is ready.
  engine::Routine _RunCampaign();
  // One pass of the buff check: false when the player's record is not there yet.
  static bool _ApplyAutoBuff();

 private:
  engine::Routine _UpdateUserData();

  const StageTemplateData* m_StageTemplate = nullptr;
  bool m_bUpdateUserData = false;
};
