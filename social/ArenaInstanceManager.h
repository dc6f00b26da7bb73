#pragma once
// Arena profiles and saved teams of other players, received from the community server; the
// client copy only. It is never stored, so it answers NONE for both kinds.

#include "data/BaseInstanceManager.h"

class ArenaInstanceManager : public BaseInstanceManager {};
