#pragma once
// The battle scene ("StageScene"): the die-effect set, the battlefield's lanes and the battle camera
// with its follow camera, rails and transitions.

namespace stage_scene {

// Lane anchors, top of the screen first; lower lanes draw in front.
constexpr float kLaneY[] = {3.0f, 2.6f, 1.2f, 0.6f, 0.0f, -0.6f, -1.2f, -1.6f};

// Builds the scene's objects (the scene manager calls it on load).
void Build();
// Registers the scene and the battle camera's position for the background layers.
void Register();

}  // namespace stage_scene
