#pragma once
// The "Refresh" message of a language change: a component of a screen's own object takes it by
// deriving from IRefreshMessageReceiver, whose Refresh runs when the message comes.

class IRefreshMessageReceiver {
 public:
  virtual ~IRefreshMessageReceiver() = default;
  virtual void Refresh() = 0;
};

// Sends "Refresh" to every receiver on the object of each screen the screen manager has made,
// then re-texts every string-table label shown in the scene.
void BroadcastRefreshMessage();
