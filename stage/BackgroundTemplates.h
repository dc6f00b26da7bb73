#pragma once
// The background tiles the "background" bundle lists and the parallax layer of each, which the
// game carries as built-in templates so a tile can name its layer after its bundle is unloaded.
// Registered before the first built-in resource is used.

void RegisterBackgroundTemplates();
