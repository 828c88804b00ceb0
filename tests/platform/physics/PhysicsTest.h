/*
 * Supplies the scene builders and the fixture that the physics tests share. The builders create
 * objects in the current world, so they are called once the fixture's TestWorld exists; a derived
 * fixture may already use them in its constructor. Steps then drives that world, and log lines are
 * gathered for tests that check messages.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/HeightFieldCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/TestWorld.h"

namespace physics_test {

// Used as the frame time in Steps, so that one frame runs one physics step.
constexpr float kStep = 0.02f;

inline platform::GameObject* Make(const std::string& name, const platform::Vector3& position,
                                  const std::string& tag = "Untagged",
                                  platform::GameObject* parent = nullptr) {
  platform::GameObject* go = platform::GameObject::Create(name, parent);
  go->SetTag(tag);
  go->transform()->SetPosition(position);
  return go;
}

// A static box whose top face is at `top`, centred over (x, z).
inline platform::GameObject* Floor(float top = 0.0f, const std::string& tag = "Ground",
                                   const platform::Vector3& size = {20.0f, 1.0f, 20.0f},
                                   float x = 0.0f, float z = 0.0f) {
  // The box is placed by its centre: with top 0 and height 1 that is y = -0.5.
  platform::GameObject* go = Make("floor", {x, top - size.y * 0.5f, z}, tag);
  go->AddComponent<platform::BoxCollider>(size);
  return go;
}

inline platform::GameObject* Ball(const platform::Vector3& position, float radius = 0.5f,
                                  const std::string& tag = "Ball") {
  platform::GameObject* go = Make("ball", position, tag);
  go->AddComponent<platform::SphereCollider>(radius);
  go->AddComponent<platform::Rigidbody>();
  return go;
}

// A height field of res x res points over size x size units, its corner at `corner`, following
// a height function given in world coordinates.
inline platform::GameObject* Terrain(const platform::Vector3& corner, int res, float size,
                                     const std::function<float(float x, float z)>& height,
                                     const std::string& tag = "Terrain") {
  // Rows follow each other along z, so the point (x, z) is stored at z * res + x.
  std::vector<float> heights(static_cast<size_t>(res) * res);
  for (int z = 0; z < res; ++z) {
    for (int x = 0; x < res; ++x) {
      // There are res - 1 gaps between res points, so res must be at least 2. With 21 points over
      // 20 units they lie 1 apart.
      float wx = corner.x + size * x / (res - 1);
      float wz = corner.z + size * z / (res - 1);
      // Stored heights are relative to the object, which stands at corner.y.
      heights[static_cast<size_t>(z) * res + x] = height(wx, wz) - corner.y;
    }
  }
  platform::GameObject* go = Make("terrain", corner, tag);
  go->AddComponent<platform::HeightFieldCollider>(res, std::move(heights),
                                                  platform::Vector2(size, size));
  return go;
}

// A fresh world stepped one physics step per frame; console lines are collected.
class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() {
    platform::Log::SetSink([this](const std::string& line) { logLines.push_back(line); });
  }
  // The sink captures this fixture, so it is removed before the members it writes to are
  // destroyed.
  ~PhysicsTest() override { platform::Log::SetSink(nullptr); }

  void Steps(int n) { tw.StepFrames(n, kStep); }

  testing_support::TestWorld tw;
  // Bound to tw, which must therefore be declared before it.
  platform::World& world = tw.world();
  std::vector<std::string> logLines;
};

}  // namespace physics_test
