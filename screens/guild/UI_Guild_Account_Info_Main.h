#pragma once
// A player's profile popup (Pf_Ui_Guild_Account_Info_Popup), in its smallest form: it asks the
// community server for the player's details and shows nothing of them yet.

#include <cstdint>

#include "core/CacheObject.h"

class UI_Guild_Account_Info_Main : public CacheObject {
 public:
  // NONE only views; the guild's own modes come with the guild screens.
  enum class eMode : int32_t { NONE = 0 };

  static void BuildTemplate(engine::GameObject& root);
  static void RegisterTemplate();

  eMode MODE() const { return m_eMode; }
  void MODE(eMode eNewMode) { m_eMode = eNewMode; }
  int64_t USER_ID() const { return m_lUserID; }
  void USER_ID(int64_t lUserID) { m_lUserID = lUserID; }
  // Sends GUILD_MEMBER_DETAIL_INFO for the user id.
  void RequestData();
  void OnClickExit();

 protected:
  void Awake() override;

 private:
  eMode m_eMode = eMode::NONE;
  int64_t m_lUserID = 0;
};
