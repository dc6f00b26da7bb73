#pragma once
// The button rows of a message box.

enum class eMessageBoxType : int {
  OK = 0,         // one button
  OK_CANCEL = 1,  // two buttons
};
