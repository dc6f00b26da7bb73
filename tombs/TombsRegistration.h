#pragma once
// Makes the tomb feature's record managers known to the data model, so users can be given them,
// and its formula set the registry's tomb set; hands its requests to the server's handler registry.

void RegisterTombsInstanceTypes();
void RegisterTombsPacketHandlers();
