#pragma once
// What the top bar and the bottom bar reach of the battle and of the request layer: the battle
// camera, the answers' listeners and the campaign's stage start. The guild's ancient tablets, the
// shop screens' tabs and the help screen come with their subsystems.

void RegisterGameScreenLinks();
