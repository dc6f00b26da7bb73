#pragma once
// The battle scene ("StageScene"): the die-effect set, the battlefield's lanes and the battle camera
// with its follow camera, rails and transitions.

namespace stage_scene {

// Lane anchors, top of the screen first; lower lanes draw in front.
constexpr float kLaneY[] = {3.0f, 2.6f, 1.2f, 0.6f, 0.0f, -0.6f, -1.2f, -1.6f};

// The battle camera's view. It centres the front hero and the team trails behind it, up to about
// seven units when the slower members fall back on the march, while the monsters walk in from
// ahead: so the view keeps this many units across, and a portrait screen gets a taller view
// rather than a narrower one.
constexpr float kBattleViewWidth = 16.f;
// The screen's battle area is its upper part, between the top bar and the hero strip: the
// camera's position shows at this share of the view's height from the bottom, which puts the
// lanes in the middle of that area.
constexpr float kBattleViewCentreY = 0.6f;

// The arena's second battlefield, far from the campaign's so neither camera sees the other: its
// lanes start here, and its camera looks at the middle of the two sides.
constexpr float kArenaFieldX = 90000.f;
constexpr float kArenaViewCentreX = kArenaFieldX + 17.5f;
// The arena camera draws into a texture the arena screens show.
constexpr int kArenaTextureWidth = 720;
constexpr int kArenaTextureHeight = 405;
constexpr const char* kArenaFieldTemplate = "Pf_Arena_SpawnArea";
constexpr const char* kArenaCameraTemplate = "Pf_Arena_Camera";

// Builds the scene's objects (the scene manager calls it on load).
void Build();
// Registers the scene, the arena's templates and the battle cameras' positions for the background
// layers.
void Register();

}  // namespace stage_scene
