#pragma once
// Makes the social feature's record managers known to the data model, so users can be given them.

void RegisterSocialInstanceTypes();
