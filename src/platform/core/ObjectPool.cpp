#include "platform/core/ObjectPool.h"

#include "platform/core/Log.h"

namespace platform {

namespace {

void CancelWork(GameObject* o) {
  for (const auto& c : o->components()) {
    if (!c->IsAlive()) continue;
    c->CancelInvoke();
    c->StopAllCoroutines();
  }
  for (Transform* t : o->transform()->children()) CancelWork(t->gameObject());
}

void RaiseTaken(GameObject* o) {
  // Creation order: a component before those added after it, parents before children.
  const auto& comps = o->components();
  for (size_t i = 0; i < comps.size(); ++i) {
    if (comps[i]->IsAlive()) comps[i]->OnTakenFromPool();
  }
  const auto& kids = o->transform()->children();
  for (size_t i = 0; i < kids.size(); ++i) RaiseTaken(kids[i]->gameObject());
}

}  // namespace

ObjectPool::~ObjectPool() {
  // A live copy means its world is still there.
  for (auto& h : idle_) {
    if (GameObject* copy = h.Get()) GameObject::Destroy(copy);
  }
}

GameObject* ObjectPool::Make() {
  // The mark goes on after the builder, before anything wakes: the root's place is the one
  // the template built.
  World::BuildScope scope(World::Current());
  GameObject* copy = source_.Instantiate();
  if (!copy) return nullptr;
  auto* mark = copy->AddComponent<PooledCopy>();
  mark->pool_ = Handle<ObjectPool>(this);
  Transform* t = copy->transform();
  mark->builtPosition_ = t->localPosition();
  mark->builtRotation_ = t->localRotation();
  mark->builtScale_ = t->localScale();
  ++made_;
  return copy;
}

void ObjectPool::Prewarm(int count) {
  while (idleCount() < count) {
    GameObject* copy = Make();
    if (!copy) return;
    Park(copy);
  }
}

GameObject* ObjectPool::Take(GameObject* parent) { return TakeAt(parent, nullptr, nullptr); }

GameObject* ObjectPool::Take(const Vector3& position, const Quaternion& rotation,
                             GameObject* parent) {
  return TakeAt(parent, &position, &rotation);
}

GameObject* ObjectPool::TakeAt(GameObject* parent, const Vector3* position,
                               const Quaternion* rotation) {
  while (!idle_.empty()) {
    GameObject* copy = idle_.back().Get();
    idle_.pop_back();
    if (!copy || copy->isBeingDestroyed()) continue;  // destroyed while it waited
    auto* mark = copy->GetComponent<PooledCopy>();
    mark->idle_ = false;
    Transform* t = copy->transform();
    if (parent) t->SetParent(parent->transform(), false);
    if (position) t->SetPositionAndRotation(*position, *rotation);
    copy->SetActive(true);
    RaiseTaken(copy);
    return copy;
  }
  // A fresh copy wakes where it is put, as an instantiated one does.
  World::BuildScope scope(World::Current());
  GameObject* copy = Make();
  if (!copy) return nullptr;
  if (parent) copy->transform()->SetParent(parent->transform(), false);
  if (position) copy->transform()->SetPositionAndRotation(*position, *rotation);
  return copy;
}

bool ObjectPool::GiveBack(GameObject* copy) {
  if (!copy || !copy->IsAlive() || copy->isBeingDestroyed()) return false;
  auto* mark = copy->GetComponent<PooledCopy>();
  if (!mark || mark->pool() != this) {
    Log::Line("Object \"" + copy->name() + "\" was given back to the pool of \"" + source_.name() +
              "\", which did not make it; it was left as it is.");
    return false;
  }
  if (mark->idle_) return false;
  Park(copy);
  return true;
}

void ObjectPool::Park(GameObject* copy) {
  auto* mark = copy->GetComponent<PooledCopy>();
  mark->idle_ = true;
  CancelWork(copy);
  copy->SetActive(false);
  Transform* t = copy->transform();
  // Off its parent, so destroying that parent does not take an idle copy along.
  t->SetParent(nullptr, false);
  t->SetLocalPosition(mark->builtPosition_);
  t->SetLocalRotation(mark->builtRotation_);
  t->SetLocalScale(mark->builtScale_);
  idle_.emplace_back(copy);
}

int ObjectPool::idleCount() const {
  int n = 0;
  for (const auto& h : idle_) {
    if (h && !h->isBeingDestroyed()) ++n;
  }
  return n;
}

}  // namespace platform
