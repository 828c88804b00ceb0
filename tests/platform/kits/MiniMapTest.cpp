/*
 * Checks the minimap in two halves: the list of items that all maps share, and the way one map
 * turns that list into markers on the screen. Items are added and removed through static calls on
 * MiniMap, so they belong to no single map, and the tests hold them by handles that read none once
 * the item is gone. The view tests put a player at a known place, let the map follow it, and
 * compare map and screen positions with values worked out by hand. Markers are a snapshot, so a
 * test asks for them again after it moves an object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/kits/MiniMap.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

class MiniMapTest : public ::testing::Test {
 protected:
  testing_support::TestWorld tw;
};

TEST_F(MiniMapTest, ItemsAreAddedRemovedAndSharedByEveryMap) {
  auto* enemy = GameObject::Create("enemy");
  auto* book = GameObject::Create("book");
  Handle<MiniMapItem> first = MiniMap::AddItem(enemy, "spider", Vector4(1, 0, 0, 1));
  // The same object with the same icon gets a second item of its own instead of sharing the first,
  // hence three items for two objects below.
  Handle<MiniMapItem> second =
      MiniMap::AddItem(enemy, "spider", Vector4(1, 0, 0, 1));  // a new Init
  Handle<MiniMapItem> bookItem = MiniMap::AddItem(book, "book", Vector4(1));
  ASSERT_TRUE(first && second && bookItem);
  EXPECT_EQ(first->iconName, "spider");
  EXPECT_EQ(first->gameObject(), enemy);
  EXPECT_EQ(MiniMap::items().size(), 3u);
  EXPECT_TRUE(MiniMap::HasItem(enemy));

  // Both maps see the same markers.
  auto* small = GameObject::Create("miniMap")->AddComponent<MiniMap>();
  auto* full = GameObject::Create("fullMiniMap")->AddComponent<MiniMap>();
  EXPECT_EQ(small->Markers().size(), 3u);
  EXPECT_EQ(full->Markers().size(), 3u);

  EXPECT_TRUE(MiniMap::RemoveItem(first.Get()));
  EXPECT_FALSE(first);  // the game's handle reads none at once
  // The handle is already empty here, so removing through it a second time has nothing to remove
  // and reports false.
  EXPECT_FALSE(MiniMap::RemoveItem(first.Get()));
  EXPECT_TRUE(MiniMap::HasItem(enemy));  // its second marker is still there
  // Removing by object returns how many items went. It is 1 and not 2, because the first item was
  // removed on its own above.
  EXPECT_EQ(MiniMap::RemoveItem(enemy), 1);
  EXPECT_FALSE(second);
  EXPECT_FALSE(MiniMap::HasItem(enemy));
  EXPECT_EQ(MiniMap::items(), (std::vector<MiniMapItem*>{bookItem.Get()}));
}

TEST_F(MiniMapTest, DestroyedObjectsDropOutAndTheirItemsReadNone) {
  auto* worker = GameObject::Create("worker");
  auto* child = GameObject::Create("model", worker);
  auto* king = GameObject::Create("king");
  Handle<MiniMapItem> workerItem = MiniMap::AddItem(worker, "worker");
  Handle<MiniMapItem> childItem = MiniMap::AddItem(child, "worker");
  MiniMap::AddItem(king, "king");
  // Destroying the parent takes the child's item along, so only the king's is counted from here
  // on, even though the objects themselves live until the end of the frame.
  GameObject::Destroy(worker);
  // Gone from the map in the frame of the request already.
  EXPECT_FALSE(MiniMap::HasItem(worker));
  EXPECT_EQ(MiniMap::items().size(), 1u);
  tw.StepFrames(1);  // destroyed at the end of this frame; the markers go before the next
  tw.StepFrames(1);
  EXPECT_FALSE(workerItem);
  EXPECT_FALSE(childItem);
  EXPECT_EQ(MiniMap::items().size(), 1u);
  EXPECT_TRUE(MiniMap::HasItem(king));
}

TEST_F(MiniMapTest, AddingWithoutAnObjectIsRefusedWithAMessage) {
  std::vector<std::string> lines;
  // The sink refers to the local vector, so it has to be taken out again before the test returns,
  // or a later message would write into a dead vector.
  Log::SetSink([&](const std::string& l) { lines.push_back(l); });
  EXPECT_EQ(MiniMap::AddItem(nullptr, "food"), nullptr);
  Log::SetSink(nullptr);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("food"), std::string::npos);
  EXPECT_TRUE(MiniMap::items().empty());
  // The cast picks the overload that takes an item, since a bare nullptr would fit the one for
  // objects as well.
  EXPECT_FALSE(MiniMap::RemoveItem(static_cast<MiniMapItem*>(nullptr)));
}

class MiniMapViewTest : public MiniMapTest {
 protected:
  MiniMapViewTest() {
    player = GameObject::Create("Player");
    player->transform()->SetPosition({100, 5, 200});
    map = GameObject::Create("miniMap")->AddComponent<MiniMap>();
    map->target = Handle<Transform>(player->transform());
    // 50 world units from the centre make 1 map unit, the edge of the map. The expected positions
    // below are all divided by this radius.
    map->worldRadius = 50.0f;
    map->mapRect = ScreenRect{10, 10, 200, 200};  // centre (110, 110), 100 px to the edge
  }
  GameObject* Place(const char* name, Vector3 p) {
    auto* o = GameObject::Create(name);
    o->transform()->SetPosition(p);
    return o;
  }
  GameObject* player;
  MiniMap* map;
};

void ExpectNear(const Vector2& a, const Vector2& b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
}

TEST_F(MiniMapViewTest, CentreFollowsTheTargetAndRotatesWithItsHeadingWhenAsked) {
  struct Case {
    Vector3 world;
    Vector2 northUp, headingUp;  // target turned 90 degrees to face +X
  };
  // North up is the offset from the player at (100, 200) divided by 50: x 125 gives 25 / 50 = 0.5.
  // Heading up turns that so +X points up the map, taking (x, y) to (-y, x): (0, 0.5) becomes
  // (-0.5, 0), and (-1, -1) becomes (1, -1).
  const std::vector<Case> cases = {
      {{100, 0, 225}, {0, 0.5f}, {-0.5f, 0}},  // ahead on +Z
      {{125, 9, 200}, {0.5f, 0}, {0, 0.5f}},   // on +X: straight ahead once turned; height ignored
      {{50, 0, 150}, {-1, -1}, {1, -1}},       // behind and, facing +X, on the right
  };
  for (const Case& c : cases) ExpectNear(map->WorldToMap(c.world), c.northUp, "north up");
  // The player turns before rotateWithTarget is set, so the second pass shows that the heading
  // alone does not turn the map.
  player->transform()->SetEulerAngles({0, 90, 0});
  for (const Case& c : cases) ExpectNear(map->WorldToMap(c.world), c.northUp, "still north up");
  map->rotateWithTarget = true;
  EXPECT_NEAR(map->heading(), 90.0f, 1e-3f);
  for (const Case& c : cases) ExpectNear(map->WorldToMap(c.world), c.headingUp, "heading up");

  player->transform()->SetPosition({0, 0, 0});  // the centre moves with the target
  map->rotateWithTarget = false;
  ExpectNear(map->WorldToMap({0, 0, 50}), {0, 1}, "after the move");
  // With no target left the map falls back on its own centre field, so the point that lay on the
  // edge a moment ago is now in the middle.
  map->target.Reset();
  map->centre = Vector3(0, 0, 50);
  ExpectNear(map->WorldToMap({0, 0, 50}), {0, 0}, "fixed centre");
}

TEST_F(MiniMapViewTest, MarkersKeepShownItemsAndPinOffMapOnesToTheEdgeWhenAsked) {
  auto* near = Place("food", {125, 0, 200});
  auto* far = Place("boss", {100, 0, 400});
  auto* farHidden = Place("enemy", {400, 0, 200});
  auto* inactive = Place("book", {100, 0, 210});
  auto* disabled = Place("task", {100, 0, 190});
  MiniMap::AddItem(near, "food");
  MiniMapItem* boss = MiniMap::AddItem(far, "boss");
  boss->showWhenOffMap = true;
  boss->offMapSize = 16.0f;
  MiniMap::AddItem(farHidden, "enemy");  // not shown when off the map (the enemies' setting)
  MiniMap::AddItem(inactive, "book");
  // Two ways to hide a marker without removing its item: switching off the object here, and
  // disabling the item itself on the next line.
  inactive->SetActive(false);
  MiniMap::AddItem(disabled, "task")->enabled = false;

  auto markers = map->Markers();
  ASSERT_EQ(markers.size(), 2u);
  EXPECT_EQ(markers[0].item->iconName, "food");
  EXPECT_FALSE(markers[0].offMap);
  // Map x is (125 - 100) / 50 = 0.5, and half of the 100 px from centre to edge added to 110 gives
  // 160.
  ExpectNear(markers[0].screenPosition, {160, 110}, "half way right");
  EXPECT_EQ(markers[0].size, 10.0f);
  EXPECT_EQ(markers[1].item, boss);
  EXPECT_TRUE(markers[1].offMap);
  // The boss lies 200 units ahead, 4 in map units, and is pulled back to 0.99. On the screen that
  // is 110 + 99 = 209, so screen y grows in the same direction as map y.
  ExpectNear(markers[1].mapPosition, {0, 0.99f}, "on the edge, inside the border");
  ExpectNear(markers[1].screenPosition, {110, 209}, "top edge");
  EXPECT_EQ(markers[1].size, 16.0f);

  // A square map pins along the larger axis.
  map->circular = false;
  far->transform()->SetPosition({300, 0, 250});  // (4, 1) in map units
  markers = map->Markers();
  ASSERT_EQ(markers.size(), 2u);
  // Both axes shrink by the same factor, 0.99 / 4, which keeps the direction to the boss: 1 x
  // 0.2475 is the second value.
  ExpectNear(markers[1].mapPosition, {0.99f, 0.2475f}, "square edge");
  // The point is about 1.27 from the centre, so a test by distance would reject it. The square
  // looks at each axis separately.
  EXPECT_TRUE(map->IsOnMap({0.9f, -0.9f}));  // a corner of the square, outside a circle
}

TEST_F(MiniMapViewTest, ShowingNeedsTheMapEnabledAndTheComponentActive) {
  EXPECT_TRUE(map->isShowing());
  map->SetMapEnabled(false);
  EXPECT_FALSE(map->isShowing());
  map->SetMapEnabled(true);
  // The map's own switch and the object's active state are independent. Switching off the object
  // hides the map but leaves isMapEnabled true, so the map shows again once the object is active.
  map->gameObject()->SetActive(false);  // the controller shows the map after 1 s
  EXPECT_FALSE(map->isShowing());
  EXPECT_TRUE(map->isMapEnabled());
  map->gameObject()->SetActive(true);
  EXPECT_TRUE(map->isShowing());
}

}  // namespace
