#pragma once
// Makes the social feature's record managers known to the data model, so users can be given them,
// and its request handlers known to the local game server.

void RegisterSocialInstanceTypes();
// Hands the profile and arena requests to the local game server.
void RegisterSocialPacketHandlers();
