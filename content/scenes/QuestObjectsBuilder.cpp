/*
 * Builds the quest's objects under one root from a table of positions: the message table first,
 * then food, campfires, trunks, books, wise ones, task stones and the instruction enemies. Each
 * maker sets up one object with its looks, colliders and gameplay component, and BuildQuestObjects
 * collects the results as handles in table order. Two rules recur: volumes that only listen for
 * the creature share the alarm layer, and bodies that nobody has touched or seen yet are
 * kinematic. The layers must be named beforehand, because several makers look them up by name.
 */
#include "content/scenes/QuestObjectsBuilder.h"

#include <string>

#include "content/models/Props.h"
#include "content/models/QuestModels.h"
#include "content/scenes/EnemyBuilder.h"
#include "content/scenes/PopulationBuilder.h"
#include "content/sounds/SoundLibrary.h"
#include "content/text/InstructionTable.h"
#include "enemies/Enemy.h"
#include "gameplay/Book.h"
#include "gameplay/MessageController.h"
#include "gameplay/Task.h"
#include "gameplay/WiseObject.h"
#include "gameplay/WiseRenderer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Layers.h"
#include "platform/core/Transform.h"
#include "platform/kits/MiniMap.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "player/Fire.h"
#include "player/Food.h"
#include "player/Trunk.h"
#include "progress/Controller.h"

using platform::GameObject;
using platform::Layers;
using platform::Vector3;
using platform::Vector4;
using BookType = Constants::BookType;
using Kind = Constants::EnemyType;
using Stage = QuillMessageType;
namespace math = platform::math;

namespace {

const Vector4 kFoodMarker{1.0f, 0.75f, 0.1f, 1.0f};
const Vector4 kWiseMarker{0.7f, 0.4f, 1.0f, 1.0f};

// The reach in which the creature can eat or pick up a food item.
constexpr float kFoodReach = 2.5f;

// Food rests on the ground and meets the creature; enemies and the creature's own wide volumes
// pass through it, so a mushroom on the meadow costs nothing while nobody comes near.
int DefineFoodLayer() {
  const int food = Layers::Define(kFoodLayer);
  for (const char* other : {"Ignore Raycast", "Enemy", "EnemyDead", kAlarmLayer}) {
    // A name without a layer yet is skipped, and that layer would then go on meeting the food once
    // it is defined. The alarm layer, which BuildPopulation defines, therefore has to exist before
    // this runs.
    const int layer = Layers::NameToLayer(other);
    if (food >= 0 && layer >= 0) platform::Physics::IgnoreLayerCollision(food, layer);
  }
  return food;
}

// The layer of volumes that only listen for the creature (books, wise ones, tasks, fires).
int ListeningLayer() {
  const int alarms = Layers::NameToLayer(kAlarmLayer);
  // Without an alarm layer the volumes fall back to Ignore Raycast, which does not have the
  // player-only filter that DefineAlarmLayer sets up.
  return alarms >= 0 ? alarms : Layers::kIgnoreRaycast;
}

GameObject* Visual(const std::string& name, GameObject* parent,
                   std::shared_ptr<const platform::Mesh> mesh, const Vector3& at = Vector3(0.0f),
                   float scale = 1.0f) {
  GameObject* go = GameObject::Create(name, parent);
  // The position is an offset from the parent, unlike in Placed, which takes a pose straight from
  // the table.
  go->transform()->SetLocalPosition(at);
  go->transform()->SetLocalScale(Vector3(scale));
  go->AddComponent<platform::MeshRenderer>(std::move(mesh));
  return go;
}

GameObject* Placed(const std::string& name, GameObject* parent, const Vector3& at, float yaw) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetPositionAndRotation(at, math::Euler(0.0f, yaw, 0.0f));
  return go;
}

Food* MakeFood(GameObject* parent, const Vector3& at, int i, int layer) {
  // The small lift keeps the base just clear of the ground. Each item is turned 37 degrees further
  // than the one before, so neighbours do not line up: item 2 stands at 74 degrees, item 10 at
  // 370, which is 10.
  GameObject* go = Placed("Mushroom " + std::to_string(i + 1), parent, at + Vector3(0, 0.02f, 0),
                          37.0f * i);
  go->SetTag("Mushroom");
  if (layer >= 0) go->SetLayer(layer);
  const float scale = 1.1f;
  go->AddComponent<platform::MeshRenderer>(QuestModels::FoodMushroom(i))->castShadows = false;
  go->transform()->SetLocalScale(Vector3(scale));
  // Lengths below are before the object's scale.
  // A mushroom where it grew lets the creature through, as the meadow's own do, and is held in
  // place, so the mushrooms of the whole map cost the physics nothing; once carried and
  // dropped, its box and its weight are its own again and it falls and lies like any thing.
  go->AddComponent<platform::BoxCollider>(Vector3(0.8f, 0.8f, 0.8f), Vector3(0, 0.4f, 0))
      ->SetEnabled(false);
  // The object's scale multiplies the collider, so the reach is divided by it first: 2.5 / 1.1 is
  // about 2.27, and scaled by 1.1 that is 2.5 again. Changing the scale alone leaves the reach as
  // it is, but resizes the box above.
  go->AddComponent<platform::SphereCollider>(kFoodReach / scale, Vector3(0, 0.4f, 0))
      ->SetIsTrigger(true);
  auto* body = go->AddComponent<platform::Rigidbody>();
  body->SetMass(0.4f);
  // Once the body is no longer kinematic, the mushroom falls without tipping over.
  body->SetConstraints(platform::RigidbodyConstraints::kFreezeRotation);
  body->SetIsKinematic(true);
  auto* food = go->AddComponent<Food>();
  platform::MiniMap::AddItem(go, "diamond", kFoodMarker);
  return food;
}

platform::ParticleSystem* Flames(GameObject* on) {
  auto* fire = on->AddComponent<platform::ParticleSystem>();
  // At 45 particles a second living 0.7 seconds, about 32 are alive at once, well under the cap of
  // 90. A longer life or a higher rate needs the cap checked again. The negative gravity makes
  // them rise, and the end colour's zero alpha fades them out.
  fire->emissionRate = 45.0f;
  fire->maxParticles = 90;
  fire->startLifetime = 0.7f;
  fire->startSpeed = 1.1f;
  fire->startSize = 0.45f;
  fire->startColor = {1.0f, 0.85f, 0.25f, 1.0f};
  fire->endColor = {0.95f, 0.2f, 0.02f, 0.0f};
  fire->gravityModifier = -0.3f;
  fire->shape = platform::ParticleShape::kSphere;
  fire->shapeRadius = 0.3f;
  return fire;
}

Fire* MakeFire(GameObject* parent, const Vector3& at, int i) {
  GameObject* go = Placed("Campfire " + std::to_string(i + 1), parent, at, 25.0f * i);
  go->SetLayer(ListeningLayer());
  Visual("Stones", go, QuestModels::Campfire());
  GameObject* flames = GameObject::Create("Flames", go);
  flames->transform()->SetLocalPosition(Vector3(0, 0.3f, 0));
  flames->transform()->SetLocalRotation(math::Euler(-90.0f, 0.0f, 0.0f));
  Flames(flames);
  // Raising the box by half its height puts its bottom at the level of the fire's position, so it
  // covers the space from there up to 1.6.
  go->AddComponent<platform::BoxCollider>(Vector3(1.6f, 1.6f, 1.6f), Vector3(0, 0.8f, 0))
      ->SetIsTrigger(true);
  return go->AddComponent<Fire>();
}

Trunk* MakeTrunk(GameObject* parent, const QuestPlacements::Trunk& t, int i) {
  const float radius = 0.45f;
  // The trunk's origin is on its axis, so it is raised by its radius plus 0.05: it starts 0.5
  // above the placed point and does not begin sunk into the ground.
  GameObject* go = Placed("FallenTrunk " + std::to_string(i + 1), parent,
                          t.position + Vector3(0, radius + 0.05f, 0), t.yaw);
  go->SetLayer(Layers::Define("Props"));
  // The renderer sits on the trunk's own object: being seen or not is what the trunk acts on.
  go->AddComponent<platform::MeshRenderer>(QuestModels::Trunk(t.length));
  go->AddComponent<platform::CapsuleCollider>(radius, t.length, 0);
  auto* body = go->AddComponent<platform::Rigidbody>();
  body->SetMass(60.0f);
  body->SetAngularDrag(2.0f);
  // Held until a camera first sees it: the trunk lets go of it then, and holds it again once
  // nobody looks, so trunks far away cost the physics nothing.
  body->SetIsKinematic(true);
  auto* creak = go->AddComponent<platform::AudioSource>();
  creak->playOnAwake = false;
  creak->SetClip(LoadSound("trunkCreakClip"));
  // Full spatial blend makes the creak come from the trunk's place: full volume up to 3 units
  // away, then falling evenly to nothing at 40.
  creak->SetSpatialBlend(1.0f);
  creak->SetRolloffMode(platform::AudioRolloffMode::kLinear);
  creak->SetMinDistance(3.0f);
  creak->SetMaxDistance(40.0f);
  // The effects volume is read once, while the scene is being built.
  creak->SetVolume(Controller::GetSFXValue());
  return go->AddComponent<Trunk>();
}

std::string BookText(BookType type) {
  switch (type) {
    case BookType::kBookLightning:
      return "You found the Book of Lightning!";
    case BookType::kBookLight:
      return "You found the Book of Light!";
    case BookType::kBookNature:
      return "You found the Book of Nature!";
    case BookType::kBookEarth:
      return "You found the Book of Earth!";
  }
  // Reached just by a value outside the four cases, so the text is not empty even then.
  return "You found a Book!";
}

Book* MakeBook(GameObject* parent, const QuestPlacements::Book& b) {
  GameObject* go = Placed("Book " + ToString(b.type), parent, b.position, 0.0f);
  go->SetTag("Book");
  go->SetLayer(ListeningLayer());
  Visual("Pedestal", go, QuestModels::BookPedestal());
  GameObject* model = Visual("BookModel", go, QuestModels::Book(b.type), Vector3(0, 1.75f, 0));
  // The sphere spans heights from -0.4 to 2.8 around the book's position, so it reaches the
  // creature on the ground as well as one level with the book.
  go->AddComponent<platform::SphereCollider>(1.6f, Vector3(0, 1.2f, 0))->SetIsTrigger(true);
  auto* book = go->AddComponent<Book>();
  book->type = b.type;
  // The book's model and the pedestal are siblings, so moving or hiding this transform leaves the
  // pedestal standing.
  book->bookTransform = model->transform();
  book->collectionText = BookText(b.type);
  book->collectionClip = LoadSound("bookFoundClip");
  return book;
}

std::vector<std::string> WiseTips() {
  return {"Tip: Eat Mushrooms or drink from the water to keep your water bar up",
          "Tip: Every kill refills your energy. Spend your points on upgrades in the menu",
          "Tip: Call your Attack Moonpixies and they will fight the nearest enemy with you"};
}

WiseObject* MakeWiseOne(GameObject* parent, const Vector3& at, float yaw, int i) {
  GameObject* go = Placed("WiseOne " + std::to_string(i + 1), parent, at, yaw);
  go->SetTag("WiseCat");
  go->SetLayer(ListeningLayer());
  // Centred 1 unit up with a radius of 2, the sphere reaches below the ground, which keeps it wide
  // at the creature's feet on uneven terrain.
  go->AddComponent<platform::SphereCollider>(2.0f, Vector3(0, 1.0f, 0))->SetIsTrigger(true);
  auto* wise = go->AddComponent<WiseObject>();
  wise->messages = WiseTips();
  wise->disappearTimeInSeconds = 4.0f;
  wise->reappearTimeInSeconds = 90.0f;
  wise->graphicPrefab = "star";
  wise->icon = kWiseMarker;
  GameObject* figure = Visual("Sage", go, QuestModels::Sage());
  // WiseRenderer sits on the child that has the mesh, while WiseObject sits with the trigger on
  // the parent, so the child needs this link back.
  figure->AddComponent<WiseRenderer>()->parentObject = wise;
  return wise;
}

platform::ParticleSystem* Highlight(GameObject* on) {
  auto* glow = on->AddComponent<platform::ParticleSystem>();
  // Ten particles a second living 1.6 seconds keep about 16 alive, under the cap of 24.
  glow->emissionRate = 10.0f;
  glow->maxParticles = 24;
  glow->startLifetime = 1.6f;
  glow->startSpeed = 0.8f;
  glow->startSize = 0.22f;
  glow->startColor = {0.5f, 0.95f, 1.0f, 1.0f};
  glow->endColor = {0.3f, 0.6f, 1.0f, 0.0f};
  glow->gravityModifier = -0.05f;
  glow->shape = platform::ParticleShape::kSphere;
  glow->shapeRadius = 0.9f;
  return glow;
}

struct TaskWords {
  int reward;
  const char* text;
};

// The reward is written twice, as the number that is paid and inside the text, so both have to
// change together. The default serves task 3 and every number without a case of its own.
TaskWords WordsFor(int taskNumber) {
  switch (taskNumber) {
    case 1:
      return {500, "The three Standing Stones glow for you! +500"};
    case 2:
      return {250, "You reached the Lookout Stone! +250"};
    default:
      return {300, "You found the Shrine by the Lake! +300"};
  }
}

Task* MakeTaskStone(GameObject* parent, const QuestPlacements::TaskStone& s) {
  std::string name = "TaskStone " + std::to_string(s.taskNumber);
  // Stones of a task with several parts carry the part in their name: task 1, part 2 becomes
  // "TaskStone 1.2", while a stone with a part number below 1 is just "TaskStone 2".
  if (s.miniTaskNumber >= 1) name += "." + std::to_string(s.miniTaskNumber);
  GameObject* go = Placed(name, parent, s.position, s.yaw);
  go->SetLayer(ListeningLayer());
  Visual("Stone", go, QuestModels::StandingStone(s.miniTaskNumber + s.taskNumber));
  // The stone itself stands solid; the task listens in a box just around it.
  GameObject* solid = GameObject::Create("StoneBody", go);
  // The solid box needs an object of its own, because a layer belongs to the whole object: on the
  // listening layer it would not stop enemies or other things.
  solid->SetLayer(Layers::Define("Props"));
  solid->AddComponent<platform::BoxCollider>(Vector3(1.0f, 3.2f, 0.7f), Vector3(0, 1.6f, 0));
  // The trigger is wider than the solid box by 0.8 on each side and 0.75 at front and back. The
  // creature can thus enter it although the stone itself holds it off.
  go->AddComponent<platform::BoxCollider>(Vector3(2.6f, 3.4f, 2.2f), Vector3(0, 1.7f, 0))
      ->SetIsTrigger(true);
  GameObject* glow = GameObject::Create("Highlight", go);
  glow->transform()->SetLocalPosition(Vector3(0, 1.4f, 0));
  Highlight(glow);

  auto* task = go->AddComponent<Task>();
  const TaskWords words = WordsFor(s.taskNumber);
  task->particleEffect = glow;
  task->taskNumber = s.taskNumber;
  task->miniTaskNumber = s.miniTaskNumber;
  task->maxMiniTasks = s.maxMiniTasks;
  task->rewardValue = words.reward;
  task->taskText = words.text;
  task->taskClip = LoadSound("taskClip");
  task->canPlaySound = true;
  task->disableColliderWhenDone = true;
  return task;
}

Enemy* MakeInstructionEnemy(GameObject* parent, Kind kind, Stage stage, int number,
                            const Vector3& at, float yaw) {
  const std::string name =
      std::string(kind == Kind::kEnemyBee ? "QuestBee" : "QuestPlantMonster") +
      std::to_string(number);
  GameObject* go = Placed(name, parent, at, yaw);
  EnemyOptions o;
  o.selfStarting = true;
  o.provokedByVolume = true;
  Enemy* enemy = BuildEnemy(go, kind, o);
  // Stage and number together tell which instruction target this enemy is. They have to be set by
  // the time the enemy starts, when the stored stage decides whether it stays.
  enemy->isInstructionsDependent = true;
  enemy->instructionType = stage;
  enemy->instructionNumber = number;
  return enemy;
}

}  // namespace

BuiltQuestObjects BuildQuestObjects(const QuestPlacements& q) {
  BuiltQuestObjects out;
  GameObject* root = GameObject::Create("Quest");
  out.root = root;

  GameObject* table = GameObject::Create("MessageController", root);
  auto* messages = table->AddComponent<MessageController>();
  messages->messagesData = InstructionTable();
  // The row count is taken from the table just stored, so adding instructions needs no change
  // here.
  messages->totalRows = static_cast<int>(messages->messagesData.size());
  out.messageController = messages;

  // Defined once, before the first mushroom, and handed to each of them; if it is negative,
  // MakeFood leaves the item on its default layer.
  const int foodLayer = DefineFoodLayer();
  GameObject* food = GameObject::Create("Food", root);
  for (size_t i = 0; i < q.food.size(); ++i)
    out.food.emplace_back(MakeFood(food, q.food[i], static_cast<int>(i), foodLayer));

  GameObject* things = GameObject::Create("Things", root);
  for (size_t i = 0; i < q.fires.size(); ++i)
    out.fires.emplace_back(MakeFire(things, q.fires[i], static_cast<int>(i)));
  for (size_t i = 0; i < q.trunks.size(); ++i)
    out.trunks.emplace_back(MakeTrunk(things, q.trunks[i], static_cast<int>(i)));
  for (const QuestPlacements::Book& b : q.books) out.books.emplace_back(MakeBook(things, b));
  // The first wise one faces 200 degrees and the second 290.
  for (size_t i = 0; i < q.wiseOnes.size(); ++i)
    out.wiseOnes.emplace_back(
        MakeWiseOne(things, q.wiseOnes[i], 200.0f + 90.0f * i, static_cast<int>(i)));
  for (const QuestPlacements::TaskStone& s : q.taskStones)
    out.tasks.emplace_back(MakeTaskStone(things, s));

  GameObject* enemies = GameObject::Create("InstructionEnemies", root);
  // The list index counts from 0 but instruction numbers from 1, hence the + 1. The yaw sets the
  // first two back to back, at 0 and 180 degrees.
  for (size_t i = 0; i < q.plantMonsters.size(); ++i)
    out.plantMonsters.emplace_back(MakeInstructionEnemy(enemies, Kind::kEnemyPlantMonster,
                                                        Stage::kEnemyPlantMonsters,
                                                        static_cast<int>(i) + 1,
                                                        q.plantMonsters[i], 180.0f * i));
  // Numbering starts at 1 again, since these targets belong to a stage of their own.
  for (size_t i = 0; i < q.bees.size(); ++i)
    out.bees.emplace_back(MakeInstructionEnemy(enemies, Kind::kEnemyBee, Stage::kEnemyBees,
                                               static_cast<int>(i) + 1, q.bees[i], 90.0f * i));
  return out;
}
