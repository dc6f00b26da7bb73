#pragma once
// The cloud realtime database client: everything the game reaches it through.

#include "platform/cloud/App.h"
#include "platform/cloud/Database.h"
