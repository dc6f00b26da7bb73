#pragma once
// The store the local game server keeps the player in: the cloud store on the embedded cloud
// database, with this device's claim id and the live-event lists it fills.

#include <memory>

class BaseDataBase;

std::unique_ptr<BaseDataBase> MakeGameStore();
// The game's store becomes the one every new local game server makes.
void RegisterGameStore();
