#pragma once
// The start-up state: the title screen and its intro video, the content update, every manager
// made in a fixed order, the waits for the clock and the loads, the version check, the welcome
// message and the first-run screens or the login.

#include <functional>
#include <string>
#include <vector>

#include "core/StateManager.h"

class ITitleHandler;

class TitleState : public BaseState {
 public:
  using AssetManagerInitFunc = std::function<engine::Routine()>;

  // One manager of the creation order: its name (for the log and the tests) and its creation.
  struct stManagerCreation {
    std::string m_strName;
    std::function<void()> m_fnCreate;
  };
  // What the title makes that lives above the core: the managers in their order, the work right
  // after them (the AI table) and the managers made once every load is complete.
  struct stStartUp {
    std::vector<stManagerCreation> m_listManagers;
    std::function<void()> m_fnAfterManagers;
    std::vector<stManagerCreation> m_listAfterLoads;
  };
  static void SetStartUp(stStartUp startUp);
  static const stStartUp& START_UP();
  // Why the start-up stopped for good and asked the application to quit (a data folder it cannot
  // use, content it cannot fetch and the player gave up on, a damaged saved game); "" while it
  // goes on. The host reports it and ends with a failure.
  static const std::string& START_UP_FAILURE();
  // The one line for a saved game that is damaged or cannot be used; nothing is played over it.
  static std::string DamagedSaveText(const std::string& strProblem);
  // Stops the start-up for good with that reason and asks the application to quit (a login that
  // found the saved game damaged).
  void StopStartUp(const std::string& strReason);

  eStateType STATE_TYPE() const override { return eStateType::STATE_TYPE_TITLE; }
  bool COMPLETE() const { return m_bComplete; }
  bool CLIENT_UPDATE() const { return bClientUpdate; }
  int INCREASE_COUNT() const { return m_nIncreaseCount; }

  void StartState() override;

  engine::Routine Initialize(AssetManagerInitFunc initFunc);
  engine::Routine _InitComplete();
  void _UpdateURL();

  // True when the white list's raw JSON names the version exactly: as the whole text, as one of
  // its comma- or space-separated entries, or as one text of an array.
  static bool IsListedVersion(const std::string& strWhiteList, const std::string& strVersion);

  static constexpr const char* kTitleTemplate = "Title/Pf_Ui_Title";
  static constexpr const char* kWelcomeShownKey = "WELCOME_POPUP_SHOWN";
  static constexpr const char* kTermsKey = "TERMS";
  static constexpr const char* kPushAgreeKey = "PUSH_AGREE";
  // The first-run screens are made one after the other at the same place; a missing template is
  // logged and ends the chain.
  static void _MakeFirstRunScreen(const char* strTemplate);

 private:
  void _OnVersionRead(bool bFaulted, bool bExists, std::string strWhiteList);
  void _StopStartUp(const std::string& strReason);
  // Shows the network-error screen for missing content; the answer lands in m_eContentAnswer.
  void _ShowContentError();

  enum class eContentAnswer { None, Retry, Quit };

  bool m_bComplete = false;
  int m_nIncreaseCount = 0;
  bool bClientUpdate = false;
  bool m_bWelcomeConfirmed = false;
  bool m_bStopped = false;
  eContentAnswer m_eContentAnswer = eContentAnswer::None;
  std::string m_strBundleFolder;
  ITitleHandler* m_TitleHandler = nullptr;
  engine::Handle<engine::GameObject> m_TitleObject;
};
