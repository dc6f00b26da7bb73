#pragma once
// What the content update shows while it runs: the title screen's download box. The title
// screen's handler implements it; the update calls it only while the title state waits for the
// update to end, so the handler outlives every call.

#include <cstdint>
#include <string>

class ITitleDownloadPopup {
 public:
  virtual ~ITitleDownloadPopup() = default;
  // Shows the box with "{0} / {1}": both byte counts as sizes (VornaGlobal::GetSize).
  virtual void SetDownLoadPopup(int64_t lSize, int64_t lTotalSize) = 0;
  // Shows the box with the text as it stands.
  virtual void SetDownLoadPopup(const std::string& strDownload) = 0;
  virtual void HideDownLoadPopup() = 0;
};
