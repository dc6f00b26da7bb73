#pragma once
// What the title state asks of the title screen's handler. The handler belongs to the account
// screens; the state only knows this face of it.

#include "core/TitleDownloadPopup.h"

class ITitleHandler : public ITitleDownloadPopup {
 public:
  // The live title screen's handler, or null.
  static ITitleHandler* Instance() { return s_Instance; }

  // The intro video is due until a login has succeeded once.
  virtual bool HasIntroVideo() = 0;
  // Shows the video and hides the rest of the title, or the other way round.
  virtual void SetVisibleVideoIntro(bool bVisible) = 0;
  virtual void PlayIntroVideo() = 0;
  // The video reached its end, or its watchdog gave up on it.
  virtual bool IsCompleteVideoIntro() const = 0;
  // A remembered provider logs in at once; otherwise the login choices are shown.
  virtual void LoginStart() = 0;

 protected:
  static inline ITitleHandler* s_Instance = nullptr;
};
