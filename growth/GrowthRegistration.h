#pragma once
// Makes the growth feature's record managers known to the data model, so users can be given them.

void RegisterGrowthInstanceTypes();
