#pragma once
// Makes the tomb feature's record managers known to the data model, so users can be given them.

void RegisterTombsInstanceTypes();
