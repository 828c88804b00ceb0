#pragma once

// A small gameplay scene for the family and the home base, loaded as the game loads its scene
// (so that a second load rebuilds it from the same store): flat ground tagged "Terrain", the
// creature, the gameplay controller with its display and sound manager, a camera, the home
// base's yard built as the game builds it around a middle 40 units ahead of the creature, the
// family members each test asks for (each waiting where the test says, its home where the yard
// has it) and the family panel over the display.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/models/FamilyModels.h"
#include "content/scenes/FamilyBuilder.h"
#include "content/scenes/HomeBaseBuilder.h"
#include "content/world/HomeBasePlacements.h"
#include "enemies/EnemyFixture.h"
#include "family/BonfireController.h"
#include "family/FamilyMember.h"
#include "family/FamilyPanel.h"
#include "family/FamilyPanelSwitch.h"
#include "family/Log.h"
#include "platform/anim/Animation.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"

namespace family_test {

using platform::GameObject;
using platform::Vector3;

// The wall clock the tests start on: 2027-01-15.
constexpr double kT = 1'800'000'000.0;
const Vector3 kYard{0.0f, 0.0f, 40.0f};
// The yard's front faces the creature at the origin.
constexpr float kYardYaw = 180.0f;

// One member of the test family: where it waits (nothing: at home, as if found long ago).
struct MemberSetup {
  int number = 1;
  Vector3 at{0.0f};
};

class FamilyTest : public enemy_test::EnemyTest {
 protected:
  FamilyTest() {
    platform::Clock::SetWallSeconds(kT);
    tw.world().RegisterScene("GamePlayScene", [this] { Build(); });
    platform::Log::SetSink([this](const std::string& line) { console.push_back(line); });
  }
  ~FamilyTest() override { platform::Log::SetSink(nullptr); }

  // Loads the scene with these members and plays until the run has begun.
  void Load(std::vector<MemberSetup> members = {}) {
    setups = std::move(members);
    tw.world().LoadSceneNow("GamePlayScene");
    tw.Step(6.0);
    ASSERT_TRUE(controller->CanInteract());
  }
  // A second load of the same scene: a fresh world of objects over the same store.
  void Reload() { Load(setups); }

  // The six members, each waiting `apart` units out from the yard in its own direction.
  static std::vector<MemberSetup> WholeFamily(float apart = 60.0f) {
    std::vector<MemberSetup> m;
    for (int n = 1; n <= 6; ++n) {
      const float a = static_cast<float>(n) * 1.0f;
      m.push_back({n, kYard + Vector3(std::sin(a), 0.0f, std::cos(a)) * apart});
    }
    return m;
  }

  FamilyMember* Member(int number) const {
    for (FamilyMember* m : members)
      if (m && m->familyNumber == number) return m;
    return nullptr;
  }
  Log* FindLog(Constants::LogOwner owner, int mate, int number) const {
    for (const auto& l : base.logs)
      if (l && l->owner == owner && l->mateNumber == mate && l->logNumber == number) return l.Get();
    return nullptr;
  }
  Log* PlayerLog(int number) const {
    return FindLog(Constants::LogOwner::kOwnerPlayer, -1, number);
  }
  Log* MateLog(int mate, int number) const {
    return FindLog(Constants::LogOwner::kOwnerPlayerMate, mate, number);
  }
  // The fence that stands where the log lay.
  GameObject* FenceOf(const Log* log) const {
    for (size_t i = 0; i < base.logs.size(); ++i)
      if (base.logs[i].Get() == log) return base.fences[i].Get();
    return nullptr;
  }
  GameObject* Bonfire(int mate) const { return base.bonfires[mate - 1].Get(); }

  // The creature comes up against the thing, overlapping its edge a little, and stands there a
  // few steps: a log across its length, a member from its side, anything else from the side
  // of the origin.
  void Bump(GameObject* target) {
    const Vector3 at = target->transform()->position();
    Vector3 dir;
    float edge = 0.0f;
    if (target->GetComponent<Log>()) {
      dir = glm::normalize(Flat(target->transform()->forward()));
      edge = FamilyModels::kLogRadius;
    } else if (auto* capsule = target->GetComponent<platform::CapsuleCollider>()) {
      // A member, from its side: its body lies along its heading.
      dir = glm::normalize(Flat(target->transform()->right()));
      edge = capsule->radius();
    } else {
      dir = glm::length(Flat(at)) > 1e-3f ? glm::normalize(Flat(at)) : Vector3(0, 0, 1);
      if (auto* c = target->GetComponent<platform::Collider>()) {
        const platform::Bounds b = c->bounds();
        edge = glm::dot(Flat(b.center - at), dir) + std::abs(dir.x) * b.extents.x +
               std::abs(dir.z) * b.extents.z;
      }
    }
    Vector3 start = at - dir * (edge + 0.4f);
    start.y = 0.05f;
    player->transform()->SetPositionAndRotation(start, platform::math::LookRotation(dir));
    tw.StepFrames(4);
  }
  // The creature leaves the yard behind, far off to the side.
  void StepAway() {
    player->transform()->SetPosition({-60.0f, 0.05f, -20.0f});
    tw.StepFrames(2);
  }

  int Said(const std::string& text) const {
    int n = 0;
    for (const std::string& line : console)
      if (line == text) ++n;
    return n;
  }
  static int Markers(const FamilyMember* m) {
    int n = 0;
    for (auto* item : platform::MiniMap::items())
      if (item->gameObject() == m->gameObject()) ++n;
    return n;
  }
  static Vector3 Flat(Vector3 v) {
    v.y = 0.0f;
    return v;
  }
  static float FlatDistance(const Vector3& a, const Vector3& b) {
    return platform::math::Distance(Flat(a), Flat(b));
  }
  static bool Active(const GameObject* o) { return o && o->activeSelf(); }

  std::vector<MemberSetup> setups;
  // The way the creature faces when the scene opens.
  float creatureYaw = 0.0f;
  std::vector<FamilyMember*> members;
  HomeBasePlacements yard;
  BuiltHomeBase base;
  BuiltFamilyPanel panel;
  Hud display;
  std::vector<std::string> console;

 private:
  void Build() {
    using namespace platform;
    members.clear();
    DefineWorldLayers();
    terrainLayer = Layers::NameToLayer("Terrain");
    enemyLayer = Layers::NameToLayer("Enemy");
    ground = MakeBox("Ground", "Terrain", terrainLayer, {0, -0.5f, 0}, {400, 1, 400});

    auto* root = GameObject::Create("Player");
    root->transform()->SetRotation(platform::math::Euler(0.0f, creatureYaw, 0.0f));
    player = BuildCreature(root, {.graph = player_test::CreatureGraph(),
                                  .modelHeight = player_test::kModelY,
                                  .moonpixyFigures = false,
                                  .capsule = {0.5f, 2.0f, 1, Vector3(0, 1, 0)},
                                  .sounds = false});
    sound = BuildSoundManager(GameObject::Create("Sound"), {.clips = false});
    for (AudioClipPtr SoundManager::*clip :
         {&SoundManager::clanFoundClip, &SoundManager::logTouchClip,
          &SoundManager::homeCompleteClip, &SoundManager::levelUpClip})
      sound->*clip = AudioClip::Silent("effect", 2.0f);
    controller = BuildGameController(GameObject::Create("GameController"),
                                     {.player = player, .soundManager = sound, .music = false});
    display = BuildHud(controller);
    hud = display.ui;

    cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0, 40, -60});
    cameraObject->transform()->LookAt({0, 0, 20});
    cameraObject->AddComponent<Camera>();

    yard = HomeBasePlacements::AroundYard(kYard, kYardYaw, [](float, float) { return 0.0f; });
    base = BuildHomeBase(yard);
    controller->bonfireController = base.controller;
    GameObject* family = GameObject::Create("Family");
    for (const MemberSetup& s : setups) {
      const HomeBasePlacements::Member& m = yard.members[s.number - 1];
      GameObject* go = GameObject::Create(m.name, family);
      go->transform()->SetPosition(s.at + Vector3(0.0f, 0.05f, 0.0f));
      FamilyMember* member = BuildFamilyMember(go, s.number, {.voice = false});
      auto* voice = go->AddComponent<AudioSource>();
      voice->SetClip(AudioClip::Silent("voice", 4.0f));
      member->speakSource = voice;
      GameObject* home = GameObject::Create("Home." + m.name, family);
      home->transform()->SetPosition(m.home);
      member->homeTransform = home->transform();
      members.push_back(member);
    }
    panel = BuildFamilyPanel(display.gameUI, display.canvas);
    display.familyButton->onClick.Add(panel.panelSwitch, &FamilyPanelSwitch::Toggle);
  }
};

}  // namespace family_test
