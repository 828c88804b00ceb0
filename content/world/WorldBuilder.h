#pragma once

#include <vector>

#include "content/world/WorldLayout.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

// What BuildWorld made, for the scene builder to wire into the game's components.
struct BuiltWorld {
  platform::Handle<platform::GameObject> root;
  platform::Handle<platform::GameObject> terrain;  // tag and layer "Terrain"
  platform::Handle<platform::GameObject> lake;     // water tiles below it, tag and layer "Water"
  platform::Handle<platform::GameObject> river;
  platform::Handle<platform::GameObject> cave;
  // The cave's trigger volume (tag "CaveArea", layer "Ignore Raycast", with its CaveArea): a
  // curtain just inside the mouth, passed through on the way in and on the way out; and the fog
  // inside the cave, which starts switched off and is for the cave's trigger to switch.
  platform::Handle<platform::GameObject> caveArea;
  std::vector<platform::Handle<platform::GameObject>> caveFog;
  platform::Handle<platform::GameObject> roof;  // the slab, tag "Roof"
  platform::Handle<platform::GameObject> sun;
  int rendererCount = 0;  // every renderer the world made
  int colliderCount = 0;
};

// Names the physics layers the world and its creatures use: "Terrain", "Water", "Player",
// "Enemy", "EnemyDead" and "Props". Safe to call again.
void DefineWorldLayers();

// Creates the open world in the current scene, under one object named "World": the terrain,
// the lake and the river, the cave, the roofed rock, the scattered props, the invisible walls at
// the edge (tag "BoundaryCollider"), the sun and the daytime sky, fog and ambient light
// (RenderSettings). Call it from a scene builder, inside the scene's build.
BuiltWorld BuildWorld(const WorldLayout& layout);
