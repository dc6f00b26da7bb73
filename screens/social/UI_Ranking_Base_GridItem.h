#pragma once
// The base of every leaderboard row: the week's boards here and the wraith tower's board, so a
// list can redraw any of its rows alike.

#include "core/CacheObject.h"

class UI_Ranking_Base_GridItem : public CacheObject {
 public:
  // Redraws the row from the data it was last given.
  virtual void Refresh() = 0;
};
