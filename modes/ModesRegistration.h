#pragma once
// Makes the side modes' record types known to the data model: the wraith-stage component, so
// stored stage records that carry it can be read, and the managers of the wraith, wraith-tower,
// daily-dungeon and battle-soul records.

void RegisterModesInstanceTypes();
