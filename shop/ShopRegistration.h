#pragma once
// Makes the shop feature's record managers known to the data model, so users can be given them.

void RegisterShopInstanceTypes();
