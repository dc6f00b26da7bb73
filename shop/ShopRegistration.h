#pragma once
// Makes the shop feature's record managers known to the data model, so users can be given them.

void RegisterShopInstanceTypes();

// Hands the shop's request handlers to the local game server and registers the shop's product
// grant for the requests outside the shop that hand out a product.
void RegisterShopPacketHandlers();
