#pragma once
// Makes the missions feature's record managers known to the data model, so users can be given them.

void RegisterMissionsInstanceTypes();
