#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Template.h"

namespace platform {

// Inactive copies of one template, for what is made and dropped often (enemies, invaders,
// fireballs, effects). Take hands out a copy, reusing an idle one when there is one; GiveBack
// parks it again. Pools hand back clean objects:
//  - on GiveBack the copy's pending calls and routines (in its whole tree) are cancelled, its
//    object is deactivated (OnDisable runs), it leaves its parent, and its root's local
//    position, rotation and scale go back to what the template built;
//  - on Take an idle copy (given back, or made by Prewarm) is placed, activated (OnEnable runs)
//    and then every component of its tree gets OnTakenFromPool, the entry where it resets what
//    its last use left. Awake and Start run once per copy, as for any object. A copy made on
//    the spot because none was idle is fresh and gets no OnTakenFromPool.
// Giving back a copy that is already idle does nothing; a copy destroyed while idle is simply
// forgotten. When the pool goes away its idle copies are destroyed with it; copies that are out
// stay as ordinary objects.
class ObjectPool : public Object {
 public:
  explicit ObjectPool(TemplateRef source) : source_(std::move(source)) {}
  ~ObjectPool() override;

  const TemplateRef& source() const { return source_; }

  // Makes idle copies until there are at least count of them.
  void Prewarm(int count);
  // nullptr (with a message) only when the template is unknown.
  GameObject* Take(GameObject* parent = nullptr);
  GameObject* Take(const Vector3& position, const Quaternion& rotation,
                   GameObject* parent = nullptr);
  template <class T>
  T* Take(const Vector3& position, const Quaternion& rotation, GameObject* parent = nullptr) {
    return Template<T>(source_).RootPart(Take(position, rotation, parent));
  }
  // Parks a copy this pool made; false (and nothing changes) for anything else: a copy of
  // another pool, an object no pool made, one already idle, one gone or being destroyed.
  bool GiveBack(GameObject* copy);

  // Idle copies that are still alive.
  int idleCount() const;
  // Copies this pool has made, ever.
  int madeCount() const { return made_; }

 private:
  GameObject* TakeAt(GameObject* parent, const Vector3* position, const Quaternion* rotation);
  GameObject* Make();
  void Park(GameObject* copy);

  TemplateRef source_;
  std::vector<Handle<GameObject>> idle_;
  int made_ = 0;
};

// Marks a pool's copy: which pool made it, whether it is idle, and its root as built.
class PooledCopy : public Component {
 public:
  bool idle() const { return idle_; }
  ObjectPool* pool() const { return pool_.Get(); }

 private:
  friend class ObjectPool;
  Handle<ObjectPool> pool_;
  bool idle_ = false;
  Vector3 builtPosition_{0.0f};
  Quaternion builtRotation_{1, 0, 0, 0};
  Vector3 builtScale_{1.0f};
};

}  // namespace platform
