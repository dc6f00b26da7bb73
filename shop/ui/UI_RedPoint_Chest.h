#pragma once
// The chest badges: lit while the player holds a chest to open.

#include "core/ui/UI_RedPoint.h"

// Any chest of the chest inventory's kind, whatever its key.
class UI_RedPoint_ChestBox : public UI_RedPoint_Base {
 public:
  engine::Routine CheckRedPoint() override;
};

// Only the chest of the chest event in force; off while none is.
class UI_RedPoint_EventChest : public UI_RedPoint_Base {
 public:
  engine::Routine CheckRedPoint() override;
};
