#pragma once
// The account summary is the profile form the community records share; it lives with them.
#include "social/AccountData.h"
