/*
 * Turns a WorldLayout into live game objects: ground, water, cave, roofed rock, props, boundary
 * walls and sun, under one root. BuildWorld runs the builders in turn, and they leave the objects
 * a caller may want later in a shared BuiltWorld. A shared Counter is raised by hand beside the
 * components and copied into the result at the end, so a newly added mesh or collider needs its
 * own count. The sky step also writes the global RenderSettings, whose effect is not limited to
 * the objects built here.
 */
#include "content/world/WorldBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/models/Props.h"
#include "content/world/PropPlacer.h"
#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/HeightFieldCollider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TerrainRenderer.h"
#include "platform/render/WaterRenderer.h"
#include "player/CaveArea.h"

using platform::GameObject;
using platform::Layers;
using platform::Quaternion;
using platform::Vector2;
using platform::Vector3;
using platform::Vector4;
using Kind = Props::Kind;
namespace math = platform::math;

namespace {

// Open water is laid in square tiles: each tile that has ground under the water gets a sheet
// and a solid floor just under the surface, so the creature can land on it and swim. Tiles
// never overlap, so no patch of water is blended twice.
constexpr float kWaterTile = 50.0f;
// The swimming floor sits this far under the surface, so a swimming creature is half in it.
constexpr float kSwimDepth = 0.15f;
const Vector4 kWaterColor{0.13f, 0.42f, 0.56f, 0.72f};

// Running totals, not derived from the scene: the builders add to them as they create components,
// including the trigger collider of the cave and the fog renderers that start inactive.
struct Counter {
  int renderers = 0;
  int colliders = 0;
};

GameObject* Group(const std::string& name, GameObject* parent) {
  return GameObject::Create(name, parent);
}

void BuildTerrain(const Terrain& t, GameObject* root, BuiltWorld& out, Counter& n) {
  GameObject* go = GameObject::Create("Terrain", root);
  go->SetTag("Terrain");
  go->SetLayer(Layers::Define("Terrain"));
  // The grid runs from its first corner, so the object stands there, at (-400, 0, -400) for a size
  // of 800, and not at the middle of the world.
  go->transform()->SetPosition(t.origin());
  go->AddComponent<platform::HeightFieldCollider>(t.resolution(), t.heights(),
                                                  Vector2(t.size(), t.size()));
  auto* r = go->AddComponent<platform::TerrainRenderer>();
  r->waterLevel = t.waterLevel();
  r->sandHeight = 1.3f;
  r->snowHeight = 64.0f;
  r->rockSlope = 34.0f;
  r->grassColor = Vector4(0.38f, 0.57f, 0.25f, 1.0f);
  r->sandColor = Vector4(0.84f, 0.77f, 0.56f, 1.0f);
  r->rockColor = Vector4(0.48f, 0.45f, 0.41f, 1.0f);
  // Takes the same resolution, heights and size as the collider above, so that the ground drawn
  // and the ground stood on agree. Change both together.
  r->SetHeights(t.resolution(), t.heights(), t.size());
  out.terrain = go;
  n.renderers += 1;
  n.colliders += 1;
}

// Samples each tile at the terrain's grid spacing and lays water only where some sample lies under
// the surface. A size of 800 with tiles of 50 makes 16 x 16 tiles to try.
void BuildWater(const Terrain& t, GameObject* root, BuiltWorld& out, Counter& n) {
  GameObject* lake = Group("Lake", root);
  GameObject* river = Group("River", root);
  const Vector2 lakeAt = t.lakeCentre();
  // Moves only the group: the tiles are placed by world position further down, so this shift does
  // not carry them along.
  lake->transform()->SetPosition(Vector3(lakeAt.x, t.waterLevel(), lakeAt.y));
  for (GameObject* g : {lake, river}) {
    g->SetTag("Water");
    g->SetLayer(Layers::Define("Water"));
  }
  // The cast drops a remainder, so the terrain's size has to be a whole multiple of the tile or a
  // strip along the far edges stays without water.
  const int tiles = static_cast<int>(t.size() / kWaterTile);
  const Vector3 o = t.origin();
  const float step = t.cellSize();
  for (int tz = 0; tz < tiles; ++tz) {
    for (int tx = 0; tx < tiles; ++tx) {
      const float x0 = o.x + tx * kWaterTile, z0 = o.z + tz * kWaterTile;
      int lakeSamples = 0, riverSamples = 0;
      // Both ends are included: a step of 3.125 gives 17 samples a side. Samples on a shared edge
      // count for both neighbours, so water that only touches the edge gets a tile on either side.
      for (float z = z0; z <= z0 + kWaterTile; z += step) {
        for (float x = x0; x <= x0 + kWaterTile; x += step) {
          if (!t.IsUnderWater(x, z)) continue;
          float along = 0.0f;
          // Measured from the river's bank, not its middle, to be comparable with the lake's shore
          // measure: 9 from the centre line with a half width of 7 is 2 outside.
          float toRiver = t.DistanceToRiver(x, z, &along) - t.RiverHalfWidth(along);
          (t.LakeShoreDistance(x, z) < toRiver ? lakeSamples : riverSamples)++;
        }
      }
      if (lakeSamples + riverSamples == 0) continue;
      // A tile has one parent even when it holds both waters. The larger number of samples
      // decides, and a tie goes to the lake.
      GameObject* parent = lakeSamples >= riverSamples ? lake : river;
      GameObject* tile = GameObject::Create("Water", parent);
      tile->SetTag("Water");
      tile->SetLayer(Layers::Define("Water"));
      tile->transform()->SetPosition(
          Vector3(x0 + kWaterTile * 0.5f, t.waterLevel(), z0 + kWaterTile * 0.5f));
      tile->AddComponent<platform::WaterRenderer>(Vector2(kWaterTile), kWaterColor);
      // The box is 1 thick with its centre 0.65 down, which puts its top 0.15 under the surface.
      tile->AddComponent<platform::BoxCollider>(Vector3(kWaterTile, 1.0f, kWaterTile),
                                                Vector3(0.0f, -0.5f - kSwimDepth, 0.0f));
      n.renderers += 1;
      n.colliders += 1;
    }
  }
  out.lake = lake;
  out.river = river;
}

// A rock overhang around a hollow, its mouth toward the meadow, with glowing crystals at the
// back and a trigger volume across the mouth.
void BuildCave(const WorldLayout& l, GameObject* root, BuiltWorld& out, Counter& n) {
  GameObject* cave = Group("Cave", root);
  // The parts below are placed in local coordinates, so the layout moves and turns the whole cave
  // through this one pose.
  cave->transform()->SetPositionAndRotation(l.caveCentre, math::Euler(0.0f, l.caveYaw, 0.0f));
  // The hollow is a shell of rock; boulders frame the mouth and sit about its foot.
  const Vector3 shellSize(8.5f, 8.0f, 10.5f);
  GameObject* shell = GameObject::Create("CaveShell", cave);
  shell->SetLayer(Layers::Define("Props"));
  shell->transform()->SetLocalScale(shellSize);
  auto shellMesh = Props::CaveShellMesh();
  shell->AddComponent<platform::MeshRenderer>(shellMesh);
  // The collider is built from the same mesh that is drawn. A plain box of this size would fill
  // the hollow.
  Props::AddMeshCollider(shell, *shellMesh);
  n.renderers += 1;
  n.colliders += 1;
  struct Piece {
    int variant;
    Vector3 at, euler, scale;
  };
  // In the cave's own frame: the mouth looks along +Z.
  const Piece pieces[] = {
      {0, {-5.5f, 2.2f, 7.4f}, {0, 10, 6}, {1.8f, 4.2f, 1.9f}},
      {1, {5.6f, 2.0f, 7.2f}, {0, -25, -5}, {1.9f, 4.0f, 1.9f}},
      {2, {0.2f, 5.4f, 7.9f}, {0, 5, 0}, {5.4f, 1.5f, 2.2f}},
      {3, {-1.5f, 8.4f, 1.0f}, {0, 30, 10}, {3.0f, 2.4f, 2.8f}},
      {0, {1.8f, 7.8f, -4.5f}, {0, -40, -8}, {3.4f, 2.6f, 3.0f}},
      {1, {-3.5f, 7.0f, -2.0f}, {0, 75, 12}, {2.2f, 3.0f, 2.2f}},
      {3, {-8.5f, 0.6f, 2.5f}, {0, 40, 0}, {2.2f, 2.0f, 2.4f}},
      {0, {8.4f, 0.7f, -3.0f}, {0, -10, 0}, {2.6f, 2.2f, 2.4f}},
      {1, {-7.0f, 0.6f, -7.5f}, {0, 70, 0}, {2.8f, 2.0f, 2.6f}},
      {2, {3.5f, 6.6f, 2.0f}, {0, 20, 0}, {2.6f, 2.0f, 2.6f}},
      {3, {9.0f, 0.4f, 4.5f}, {0, 0, 0}, {1.4f, 1.2f, 1.5f}},
  };
  for (const Piece& p : pieces) {
    // Created at zero and then given a local pose, so that the table's numbers are read in the
    // cave's frame and turn with its yaw.
    GameObject* rock =
        Props::CreateRock(p.variant, cave, "CaveRock", Vector3(0.0f), Quaternion(1, 0, 0, 0),
                          p.scale, Vector4(0.92f, 0.9f, 0.88f, 1));
    rock->transform()->SetLocalPosition(p.at);
    rock->transform()->SetLocalRotation(math::Euler(p.euler));
    n.renderers += 1;
    n.colliders += 1;
  }
  const Vector3 crystals[] = {{-2.2f, 0.0f, -7.0f}, {2.4f, 0.0f, -7.2f}, {-5.0f, 0.0f, -2.5f}};
  for (int i = 0; i < 3; ++i) {
    // The three differ by index: scales 1.3, 1.1 and 0.9, and yaws of 0, 40 and 80 degrees.
    GameObject* c = Props::Create(Kind::kCrystal, i, cave, Vector3(0.0f), 0.0f, 1.3f - 0.2f * i);
    c->transform()->SetLocalPosition(crystals[i]);
    c->transform()->SetLocalRotation(math::Euler(0.0f, 40.0f * i, 0.0f));
    n.renderers += 1;
    n.colliders += 1;
  }

  // A thin curtain across the mouth: the side the creature leaves it on tells whether it is in
  // the cave or out of it, so backing out of the curtain changes nothing.
  GameObject* area = GameObject::Create("CaveArea", cave);
  area->SetTag("CaveArea");
  area->SetLayer(Layers::kIgnoreRaycast);
  area->transform()->SetLocalPosition(Vector3(0.0f, 2.5f, 5.0f));
  // Has to be a trigger: a solid box here would wall up the mouth. It is 1.5 deep about z = 5, so
  // it spans 4.25 to 5.75 in the cave's frame.
  area->AddComponent<platform::BoxCollider>(Vector3(10.0f, 5.0f, 1.5f))->SetIsTrigger(true);
  n.colliders += 1;
  out.caveArea = area;

  const Vector3 fog[] = {{0.0f, 1.2f, -1.5f}, {0.4f, 1.4f, -5.5f}, {-0.3f, 1.0f, 3.0f}};
  for (const Vector3& at : fog) {
    GameObject* f = GameObject::Create("CaveFog", cave);
    f->transform()->SetLocalPosition(at);
    f->transform()->SetLocalScale(Vector3(3.2f, 1.5f, 3.0f));
    auto* r = f->AddComponent<platform::MeshRenderer>(platform::Primitives::Sphere(1.0f),
                                                      Vector4(0.78f, 0.82f, 0.9f, 0.2f));
    r->transparent = true;
    r->castShadows = false;
    // Starts hidden. The puffs go into the list that the curtain is given below.
    f->SetActive(false);
    out.caveFog.push_back(f);
    n.renderers += 1;
  }
  auto* curtain = area->AddComponent<CaveArea>();
  // Comes after the loop, because the list is only complete then.
  curtain->innerFogEffects = out.caveFog;
  out.cave = cave;
}

// A flat slab of rock on three stone pillars, high enough to fly under; the slab is the roof
// that stops high flight.
void BuildRoofRock(const WorldLayout& l, GameObject* root, BuiltWorld& out, Counter& n) {
  GameObject* site = Group("RoofRock", root);
  site->transform()->SetPositionAndRotation(l.roofRockPosition, math::Euler(0.0f, 20.0f, 0.0f));
  const Terrain& t = *l.terrain;
  const float top = WorldLayout::kRoofClearance;
  const Vector3 feet[] = {{-10.0f, 0, -6.0f}, {10.5f, 0, -5.0f}, {0.5f, 0, 9.0f}};
  int i = 0;
  for (const Vector3& foot : feet) {
    GameObject* pillar = GameObject::Create("Pillar", site);
    pillar->SetLayer(Layers::Define("Props"));
    // Set to the bare foot first, so that the world position read back includes the site's place
    // and its turn of 20 degrees. The ground is then looked up at the spot where the pillar really
    // stands.
    pillar->transform()->SetLocalPosition(foot);
    // Sunk into the ground wherever it stands, up into the slab.
    Vector3 world = pillar->transform()->position();
    // Relative to the site, as local positions are. It is negative where the ground falls below
    // the site's own height.
    float ground = t.HeightAt(world.x, world.z) - l.roofRockPosition.y;
    pillar->transform()->SetLocalPosition(Vector3(foot.x, ground - 1.0f, foot.z));
    // Start and length add up to top + 0.8 wherever the pillar stands, because the ground cancels
    // out: (ground - 1) + (top + 1.8 - ground). A foot 2 lower gets a pillar 2 longer.
    pillar->transform()->SetLocalScale(Vector3(3.0f, top + 1.8f - ground, 3.0f));
    pillar->transform()->SetLocalRotation(math::Euler(0.0f, 50.0f * i, 0.0f));
    auto mesh = Props::PillarMesh();
    pillar->AddComponent<platform::MeshRenderer>(mesh);
    Props::AddMeshCollider(pillar, *mesh);
    // Fallen stones about each foot, so the pillars look like they grew out of the hill.
    for (int k = 0; k < 2; ++k) {
      // The second stone stands 150 degrees round from the first, and each further pillar turns
      // the pair by 70, so the third has its stones at 140 and 290 degrees.
      float a = (70.0f * i + 150.0f * k) * math::kDeg2Rad;
      Vector3 at = foot + Vector3(4.0f * std::cos(a), 0.0f, 4.0f * std::sin(a));
      // The height lookup needs world coordinates, while the stone itself is placed in the site's
      // frame.
      Vector3 w = site->transform()->TransformPoint(at);
      GameObject* boulder =
          Props::CreateRock((i + k) % 4, site, "Boulder", Vector3(0.0f),
                            math::Euler(0.0f, 40.0f * k + 25.0f * i, 0.0f),
                            Vector3(4.2f - 1.2f * k, 3.4f - 0.9f * k, 3.8f - 1.0f * k));
      boulder->transform()->SetLocalPosition(
          at + Vector3(0.0f, t.HeightAt(w.x, w.z) - l.roofRockPosition.y + 0.5f, 0.0f));
    }
    // One pillar and its two boulders.
    n.renderers += 3;
    n.colliders += 3;
    ++i;
  }
  GameObject* slab = GameObject::Create("Roof", site);
  slab->SetTag("Roof");
  slab->SetLayer(Layers::Define("Props"));
  const float thickness = 4.0f;
  // Raised by half the thickness, so that a slab centred on its origin has its underside at the
  // clearance height and the full gap stays open below.
  slab->transform()->SetLocalPosition(Vector3(0.0f, top + thickness * 0.5f, 0.0f));
  slab->transform()->SetLocalScale(Vector3(17.0f, thickness, 13.5f));
  auto mesh = Props::SlabMesh();
  slab->AddComponent<platform::MeshRenderer>(mesh);
  Props::AddMeshCollider(slab, *mesh);
  n.renderers += 1;
  n.colliders += 1;
  out.roof = slab;
  // Loose stones on the slab's back, for a rugged top.
  const Vector3 stones[] = {{-6.0f, 0.6f, -3.0f}, {5.5f, 0.5f, 4.0f}};
  for (int k = 0; k < 2; ++k) {
    GameObject* stone =
        Props::CreateRock(k + 1, site, "SlabStone", Vector3(0.0f),
                          math::Euler(0.0f, 35.0f * k, 0.0f), Vector3(3.0f, 1.2f, 2.4f));
    // The table's heights count from the slab's upper face, at top + thickness.
    stone->transform()->SetLocalPosition(stones[k] + Vector3(0.0f, top + thickness, 0.0f));
    n.renderers += 1;
    n.colliders += 1;
  }

  // A little garden on top, for whoever flies up there.
  GameObject* garden = Group("RoofGarden", site);
  // The group stands on the slab's upper face, so the plants can keep a height of 0.
  garden->transform()->SetLocalPosition(Vector3(0.0f, top + thickness, 0.0f));
  struct Plant {
    Kind kind;
    int variant;
    Vector3 at;
    float scale;
  };
  const Plant plants[] = {
      {Kind::kPine, 1, {-4.0f, 0, 2.0f}, 0.8f},   {Kind::kBush, 1, {3.0f, 0, -2.5f}, 1.1f},
      {Kind::kBush, 0, {5.5f, 0, 3.0f}, 0.9f},    {Kind::kGrass, 0, {0.0f, 0, 0.0f}, 1.0f},
      {Kind::kGrass, 1, {-1.5f, 0, -4.0f}, 1.2f}, {Kind::kFlower, 3, {1.5f, 0, 4.5f}, 1.0f}};
  for (const Plant& p : plants) {
    GameObject* g = Props::Create(p.kind, p.variant, garden, Vector3(0.0f), 0.0f, p.scale);
    g->transform()->SetLocalPosition(p.at);
    n.renderers += 1;
    // Plants that are not solid add a renderer but no collider to the totals.
    n.colliders += Props::IsSolid(p.kind) ? 1 : 0;
  }
}

// Creates one object for each placement and groups it by kind. SolidProps fills its grid from the
// same PropPlacer::Place, so a change to the placements reaches both the objects and the clearance
// queries.
void BuildProps(const WorldLayout& l, GameObject* root, Counter& n) {
  GameObject* props = Group("Props", root);
  GameObject* trees = Group("Trees", props);
  GameObject* rocks = Group("Rocks", props);
  GameObject* bushes = Group("Bushes", props);
  GameObject* grass = Group("Grass", props);
  GameObject* flowers = Group("Flowers", props);
  for (const PropPlacer::Placement& p : PropPlacer::Place(l)) {
    // Also the fallback: a kind that the switch does not name ends up among the grass.
    GameObject* parent = grass;
    switch (p.kind) {
      case Kind::kPine:
      case Kind::kBroadleaf:
      case Kind::kBirch:
        parent = trees;
        break;
      case Kind::kRock:
      case Kind::kCrystal:
        parent = rocks;
        break;
      case Kind::kBush:
        parent = bushes;
        break;
      case Kind::kFlower:
        parent = flowers;
        break;
      default:
        break;
    }
    Props::Create(p.kind, p.variant, parent, p.position, p.yaw, p.scale, p.tint);
    n.renderers += 1;
    n.colliders += Props::IsSolid(p.kind) ? 1 : 0;
  }
}

// Four walls around the play area, with colliders and no renderers, so they stop movement without
// being seen.
void BuildBoundary(const WorldLayout& l, GameObject* root, Counter& n) {
  GameObject* edge = Group("Boundary", root);
  const float thickness = 10.0f, height = 600.0f;
  const Vector3 lo = l.playAreaMin, hi = l.playAreaMax;
  // With a height of 600 the walls reach from 100 below the water level to 500 above it.
  const float midY = l.waterLevel + 200.0f;
  // Longer by one thickness at each end, so that the walls overlap at the corners and leave no gap
  // to slip through.
  const float spanX = hi.x - lo.x + 2.0f * thickness, spanZ = hi.z - lo.z + 2.0f * thickness;
  struct Wall {
    Vector3 at, size;
  };
  // Each wall is pushed out by half its thickness, which puts its inner face on the limit itself:
  // for a lo.x of -100 the centre is at -105 and the wall spans -110 to -100.
  const Wall walls[] = {
      {{lo.x - thickness * 0.5f, midY, (lo.z + hi.z) * 0.5f}, {thickness, height, spanZ}},
      {{hi.x + thickness * 0.5f, midY, (lo.z + hi.z) * 0.5f}, {thickness, height, spanZ}},
      {{(lo.x + hi.x) * 0.5f, midY, lo.z - thickness * 0.5f}, {spanX, height, thickness}},
      {{(lo.x + hi.x) * 0.5f, midY, hi.z + thickness * 0.5f}, {spanX, height, thickness}},
  };
  for (const Wall& w : walls) {
    GameObject* wall = GameObject::Create("BoundaryWall", edge);
    wall->SetTag("BoundaryCollider");
    wall->transform()->SetPosition(w.at);
    wall->AddComponent<platform::BoxCollider>(w.size);
    n.colliders += 1;
  }
}

void BuildSky(GameObject* root, BuiltWorld& out) {
  using platform::RenderSettings;
  GameObject* sun = GameObject::Create("Sun", root);
  // Late morning: the light comes from the east-south-east, high enough for short, soft
  // shadows, and from the side for the opening view, so that hills and rocks show their shape.
  const Vector3 direction = math::Normalized(Vector3(-0.6f, -0.7f, 0.3f));
  sun->transform()->SetRotation(math::LookRotation(direction));
  auto* light = sun->AddComponent<platform::Light>();
  light->color = Vector4(1.0f, 0.95f, 0.86f, 1.0f);
  light->intensity = 1.05f;
  light->shadows = platform::LightShadows::kSoft;
  light->shadowStrength = 0.65f;
  // These settings are global, so building a world replaces whatever was set before. The sun entry
  // refers to the component on the object made above, while direction and colour are set
  // separately and have to be kept in step with it.
  RenderSettings::sun = light;
  RenderSettings::sunDirection = direction;
  RenderSettings::sunColor = light->color;
  RenderSettings::ambientLight = Vector4(0.47f, 0.51f, 0.60f, 1.0f);
  RenderSettings::fog = true;
  RenderSettings::fogMode = platform::FogMode::kLinear;
  RenderSettings::fogColor = Vector4(0.73f, 0.81f, 0.89f, 1.0f);
  // Linear fog grows evenly between the two distances, so it is half thick at 430. The world is
  // 800 across, so its far side fades out when seen from the opposite edge.
  RenderSettings::fogStartDistance = 140.0f;
  RenderSettings::fogEndDistance = 720.0f;
  RenderSettings::skyTopColor = Vector4(0.25f, 0.48f, 0.85f, 1.0f);
  RenderSettings::skyHorizonColor = Vector4(0.75f, 0.84f, 0.93f, 1.0f);
  RenderSettings::skyGroundColor = Vector4(0.66f, 0.74f, 0.82f, 1.0f);
  RenderSettings::shadowDistance = 110.0f;
  out.sun = sun;
}

}  // namespace

// Names the layers up front, in one fixed order, before a builder asks for one. The builders look
// theirs up by calling Layers::Define with the same text, so a name changed here has to change
// there too.
void DefineWorldLayers() {
  for (const char* name : {"Terrain", "Water", "Player", "Enemy", "EnemyDead", "Props"})
    Layers::Define(name);
}

BuiltWorld BuildWorld(const WorldLayout& layout) {
  BuiltWorld out;
  // Without a terrain the result goes back as constructed, before a layer is defined or an object
  // made. The builders below dereference the terrain without a check and rely on this.
  if (!layout.terrain) return out;
  DefineWorldLayers();
  Counter n;
  GameObject* root = GameObject::Create("World");
  out.root = root;
  BuildTerrain(*layout.terrain, root, out, n);
  BuildWater(*layout.terrain, root, out, n);
  BuildCave(layout, root, out, n);
  BuildRoofRock(layout, root, out, n);
  BuildProps(layout, root, n);
  BuildBoundary(layout, root, n);
  BuildSky(root, out);
  // Copied only now, when the builders that count have all run. The sky adds neither a mesh nor a
  // collider and takes no counter.
  out.rendererCount = n.renderers;
  out.colliderCount = n.colliders;
  return out;
}
