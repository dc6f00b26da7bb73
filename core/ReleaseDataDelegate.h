#pragma once
// Raised by a character just before its scene object goes back to the pool, so listeners can let
// go of it while it is still theirs.

#include "platform/engine/Delegate.h"

using ReleaseDataDelegate = engine::Delegate<void()>;
