#pragma once
// Plays the game without a screen: each frame it answers what a player would be asked on the way
// in (the welcome box, the language, the terms, the push choices) with the defaults, logs in as
// this device's guest once the title shows the login choices, and reports what it did, so the
// headless run and the whole-game tests go the same way. When the content cannot be fetched it
// retries a few times, then leaves the game.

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
  // The local game server answered the login.
  bool LOGGED_IN() const { return m_bLoggedIn; }
  // The guest's user id of this device: made once and kept in the preferences.
  static std::string GuestUserID();

 private:
  bool Press(const char* szScreen, const char* szButton);
  // True when a content error was on screen and got its answer.
  bool AnswerContentError();
  void Report(const std::string& strLine) {
    if (m_fnReport) m_fnReport(strLine);
  }

  void SendLogin();

  Reporter m_fnReport;
  bool m_bLoginChoice = false;
  bool m_bLoginSent = false;
  bool m_bLoggedIn = false;
  int m_nContentRetries = 0;
};
