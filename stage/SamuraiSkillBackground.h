#pragma once
// The scene the samurai's stage skill shows: its backdrop and moon behind the battle. The
// device option "SKILL_ACTION_OFF" keeps the scene from showing for as long as it is on.

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"

struct stSamuraiSkillBackground {
  engine::Handle<engine::GameObject> BACKGROUND;
  engine::Handle<engine::GameObject> MOON;
  // Set once both are shown.
  bool SHOWN = false;
};

class SamuraiSkillBackground {
 public:
  SamuraiSkillBackground() = delete;

  static constexpr const char* kSkillActionOffKey = "SKILL_ACTION_OFF";
  // The option is on: "SKILL_ACTION_OFF" is 1.
  static bool IsSkillActionOff();

  // Requests both backgrounds and waits, a frame at a time, while either is loading or while
  // the option is on; then takes one of each from the pool: the moon under the anchor, the
  // backdrop at the anchor's position with its parallax reset and switched on. Ends without
  // showing anything when either background is missing from the catalogue or its load failed.
  // The caller keeps *pOut alive while the routine runs.
  static engine::Routine Show(engine::Transform* pAnchor, stSamuraiSkillBackground* pOut);
};
