#pragma once
// Plays the game without a screen: each frame it answers what a player would be asked on the way
// in (the welcome box, the language, the terms, the push choices) with the defaults, and reports
// what it did, so the headless run and the whole-game tests go the same way. At the title it
// presses the login the last start used ("LAST_LOGIN"), or the guest button on a first start, and
// touches to start once the local game server answered the login. A new account's prologue it
// steps with Next until the nickname popup opens, then types a nickname and confirms it. When the content cannot be
// fetched it retries a few times, then leaves the game.

#include <functional>
#include <string>
#include <utility>

class HeadlessPlayer {
 public:
  using Reporter = std::function<void(const std::string&)>;
  explicit HeadlessPlayer(Reporter fnReport = {}) : m_fnReport(std::move(fnReport)) {}

  static constexpr int kContentRetries = 3;

  // Call once per frame.
  void Step();
  // The title shows the login choices.
  bool LOGIN_CHOICE_SHOWN() const { return m_bLoginChoice; }
  // Retries pressed on the content error so far.
  int CONTENT_RETRIES() const { return m_nContentRetries; }
  // The local game server answered the login with success.
  bool LOGGED_IN() const { return m_bLoggedIn; }
  // The prologue was played to its end and asked for the nickname popup, but the game has no
  // screen for it: nothing more can be played, and the run should end.
  bool STOPPED() const { return m_bStopped; }
  // The prologue ended in the nickname popup.
  bool NICKNAME_SHOWN() const { return m_bNicknameShown; }

 private:
  bool Press(const char* szScreen, const char* szButton);
  // True when a content error was on screen and got its answer.
  bool AnswerContentError();
  // True when a nickname popup was on screen: a name is typed and confirmed.
  bool AnswerNickName();
  void Report(const std::string& strLine) {
    if (m_fnReport) m_fnReport(strLine);
  }

  // The login button of the last start's provider, else the guest's.
  void PressLogin();
  void FollowTitle();
  // Presses Next until the prologue asks for the nickname popup.
  void FollowPrologue();

  Reporter m_fnReport;
  bool m_bLoginChoice = false;
  bool m_bLoginPressed = false;
  bool m_bAnswerReported = false;
  bool m_bTouched = false;
  bool m_bLoggedIn = false;
  bool m_bStopped = false;
  bool m_bStageReported = false;
  bool m_bNicknameShown = false;
  int m_nContentRetries = 0;
  int m_nPrologueNext = 0;
};
