/*
 * Moves by frame time but measures its age on the real clock; when both run alike it covers about
 * 0.8 * 2 = 1.6 units.
 */
#include "player/Bullet.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

void Bullet::Start() { startTime_ = platform::Time::realtimeSinceStartup(); }

void Bullet::Update() {
  platform::Transform* self = transform();
  self->SetPosition(self->position() + self->forward() * (kSpeed * platform::Time::deltaTime()));
  if (platform::Time::realtimeSinceStartup() - startTime_ >= kRealLifetime) {
    platform::GameObject::Destroy(gameObject());
  }
}
