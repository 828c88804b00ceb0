#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderGeometry.h"
#include "platform/physics/Collision.h"
#include "platform/physics/HeightFieldCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace platform {

namespace {

// Manifold points closer than this count as touching. Bullet keeps points a little apart
// (up to its breaking threshold) to warm-start the solver; those are not contacts yet.
constexpr float kTouchDistance = 0.005f;
// Rays of unlimited length stop here; a hit found far away is measured again with a short ray
// for precision.
constexpr float kMaxRayLength = 100000.0f;
constexpr float kPreciseRayLength = 1000.0f;
constexpr size_t kMaxContactsPerPair = 16;
// A body slower than this (units and radians per second) for two seconds falls asleep.
constexpr float kSleepSpeed = 0.05f;
constexpr float kSleepSpin = 0.05f;

btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
btTransform PoseOf(const Transform& t) {
  return btTransform(ToBt(t.rotation()), ToBt(t.position()));
}

int ClampLayer(int layer) { return std::clamp(layer, 0, Layers::kCount - 1); }
bool InMask(int layer, int mask) {
  return (static_cast<uint32_t>(mask) & (uint32_t{1} << ClampLayer(layer))) != 0;
}

// Bullet multiplies the velocity by (1 - damping)^step; this gives the usual engines' drag,
// a factor of 1 / (1 + drag * step) per step.
btScalar DampingFor(float drag, float step) {
  if (!(drag > 0.0f) || !(step > 0.0f)) return 0;
  double keep = std::pow(1.0 / (1.0 + static_cast<double>(drag) * step), 1.0 / step);
  return static_cast<btScalar>(std::clamp(1.0 - keep, 0.0, 1.0));
}

// Two touching surfaces share the average of their values, as the usual engines do by default.
btScalar AverageCombine(const btCollisionObject* a, const btCollisionObject* b, bool friction) {
  return friction ? (a->getFriction() + b->getFriction()) * btScalar(0.5)
                  : (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}
btScalar CombineFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return AverageCombine(a, b, true);
}
btScalar CombineRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return AverageCombine(a, b, false);
}

// A body frozen along an axis cannot be pressed along it, so a contact whose normal lies along
// frozen axes must not brake the free ones: without this a body flying with its height frozen
// sticks to a roof it touches. Runs for bodies flagged with CF_CUSTOM_MATERIAL_CALLBACK.
bool AdjustFrozenContact(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                         const btCollisionObjectWrapper* w1, int, int) {
  btScalar keep = 1;
  for (const btCollisionObjectWrapper* w : {w0, w1}) {
    const btRigidBody* body = btRigidBody::upcast(w->getCollisionObject());
    if (!body || body->isStaticOrKinematicObject()) continue;
    btVector3 free = cp.m_normalWorldOnB * body->getLinearFactor();
    keep = std::min(keep, free.length());
  }
  cp.m_combinedFriction *= keep;
  cp.m_combinedRestitution *= keep;
  return true;
}

}  // namespace

enum class ProxyKind { kStatic, kMover, kKinematic, kDynamic };

struct PhysicsObjectRecord;
struct PhysicsColliderRecord;

// What the pair filter and the queries know of a Bullet object; its user pointer points here.
struct PhysicsProxyInfo {
  PhysicsObjectRecord* object = nullptr;
  PhysicsColliderRecord* collider = nullptr;  // none for a body: the children of its compound
  ProxyKind kind = ProxyKind::kStatic;
  bool trigger = false;
  int layer = 0;
  uint64_t group = 0;  // the body object this belongs to (own or an ancestor's); 0: none
};

struct PhysicsColliderRecord {
  Collider* collider = nullptr;
  Handle<Collider> handle;
  uint64_t id = 0;
  PhysicsObjectRecord* owner = nullptr;
  bool active = false;  // between OnEnable and OnDisable

  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleMesh> mesh;             // data of a mesh shape
  std::vector<float> heights;                       // data of a height-field shape
  btTransform offset = btTransform::getIdentity();  // shape pose relative to the object pose
  Vector3 shapeScale{0.0f};
  bool shapeDirty = true;

  std::unique_ptr<btCollisionObject> object;  // when it stands alone
  bool inWorld = false;
  bool inBody = false;  // a child of its object's body compound
  PhysicsProxyInfo info;
};

// One object with colliders or a body. It listens to its transform, so a move (its own or an
// ancestor's) puts it on the list of records to bring up to date, once.
struct PhysicsObjectRecord : TransformChangeListener {
  void TransformChanged(Transform&) override;

  PhysicsWorld::Impl* impl = nullptr;
  GameObject* go = nullptr;
  uint64_t id = 0;
  bool listed = false;   // on the list of records to bring up to date
  bool pending = false;  // needs bringing up to date (its transform moved or dirty is set)
  bool inMoves = false;  // on the list of queued MovePosition/MoveRotation calls
  uint64_t bornStep = 0;

  Rigidbody* rigidbody = nullptr;
  bool bodyActive = false;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  bool bodyInWorld = false;
  bool everBuilt = false;
  bool builtKinematic = false;
  PhysicsProxyInfo bodyInfo;

  std::vector<PhysicsColliderRecord*> colliders;  // in the order they were added
  bool dirty = true;                              // to be built again from its components
  bool mover = false;  // a static collider whose transform moved after it settled
  int layer = 0;
  Vector3 scale{1.0f};
  uint64_t group = 0;

  Vector3 stepVelocity{0.0f};  // the body's velocity before the step velocityStep
  uint64_t velocityStep = ~uint64_t{0};
  bool hasMovePosition = false;
  bool hasMoveRotation = false;
  Vector3 movePosition{0.0f};
  Quaternion moveRotation{1, 0, 0, 0};
  bool movedThisStep = false;
};

namespace {

PhysicsProxyInfo* InfoOf(const btCollisionObject* o) {
  return o ? static_cast<PhysicsProxyInfo*>(o->getUserPointer()) : nullptr;
}

PhysicsColliderRecord* ChildCollider(const PhysicsObjectRecord& o, int index) {
  if (!o.compound || index < 0 || index >= o.compound->getNumChildShapes()) return nullptr;
  return static_cast<PhysicsColliderRecord*>(o.compound->getChildShape(index)->getUserPointer());
}

// The collider behind a Bullet object and (for a body's compound) the child index.
PhysicsColliderRecord* Resolve(const btCollisionObject* o, int index) {
  PhysicsProxyInfo* info = InfoOf(o);
  if (!info) return nullptr;
  if (info->collider) return info->collider;
  return ChildCollider(*info->object, index);
}

int LiveLayer(const PhysicsProxyInfo& info);

bool QueryAccepts(const btBroadphaseProxy* proxy, int layerMask, bool hitTriggers) {
  PhysicsProxyInfo* info = InfoOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  if (!info) return false;
  if (!InMask(LiveLayer(*info), layerMask)) return false;
  return hitTriggers || !info->trigger;
}

struct RawRayHit {
  btScalar fraction;
  btVector3 normal;
  PhysicsColliderRecord* collider;
};

class RayCollector : public btCollisionWorld::RayResultCallback {
 public:
  RayCollector(std::vector<RawRayHit>& hits, const Vector3& origin, int layerMask, bool hitTriggers,
               bool closestOnly)
      : hits(hits),
        origin_(origin),
        layerMask_(layerMask),
        hitTriggers_(hitTriggers),
        closestOnly_(closestOnly) {
    hits.clear();
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return QueryAccepts(proxy, layerMask_, hitTriggers_);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    PhysicsColliderRecord* c = Resolve(r.m_collisionObject, index);
    if (!c || !c->collider) return m_closestHitFraction;
    // A ray that starts inside a solid shape leaves it without hitting it.
    if (c->collider->ContainsPoint(origin_)) return m_closestHitFraction;
    btVector3 n = normalInWorldSpace
                      ? r.m_hitNormalLocal
                      : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    hits.push_back({r.m_hitFraction, n, c});
    m_collisionObject = r.m_collisionObject;
    if (closestOnly_ && r.m_hitFraction < m_closestHitFraction)
      m_closestHitFraction = r.m_hitFraction;
    return m_closestHitFraction;
  }

  std::vector<RawRayHit>& hits;

 private:
  Vector3 origin_;
  int layerMask_;
  bool hitTriggers_;
  bool closestOnly_;
};

class OverlapCollector : public btCollisionWorld::ContactResultCallback {
 public:
  OverlapCollector(std::vector<PhysicsColliderRecord*>& found, const btCollisionObject* probe,
                   int layerMask, bool hitTriggers)
      : found(found), probe_(probe), layerMask_(layerMask), hitTriggers_(hitTriggers) {
    found.clear();
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return QueryAccepts(proxy, layerMask_, hitTriggers_);
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                           const btCollisionObjectWrapper* w1, int, int i1) override {
    if (cp.getDistance() > 0) return 0;
    bool probeFirst = w0->getCollisionObject() == probe_;
    const btCollisionObjectWrapper* other = probeFirst ? w1 : w0;
    // A compound's child arrives with its own shape, which names its collider; a triangle of a
    // surface arrives as a temporary shape, so fall back to the object.
    auto* c = static_cast<PhysicsColliderRecord*>(other->getCollisionShape()->getUserPointer());
    if (!c) c = Resolve(other->getCollisionObject(), probeFirst ? i1 : i0);
    if (c && c->collider) found.push_back(c);
    return 0;
  }

  std::vector<PhysicsColliderRecord*>& found;  // may hold a collider more than once

 private:
  const btCollisionObject* probe_;
  int layerMask_;
  bool hitTriggers_;
};

// Whether a sphere touches a box, sphere or capsule, measured exactly; other kinds of shape are
// left to Bullet's contact test. Asking Bullet for these simple shapes would build a collision
// algorithm per shape per query, which is most of a crowded frame.
// The gravity every world and every scene starts with.
const Vector3 kStandardGravity(0.0f, -9.81f, 0.0f);

enum class SphereTouch { kMiss, kTouch, kAskBullet };

SphereTouch SphereTouchesShape(const btCollisionShape* shape, const btTransform& pose,
                               const btVector3& center, btScalar radius) {
  switch (shape->getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE: {
      btScalar reach = radius + static_cast<const btSphereShape*>(shape)->getRadius();
      return (center - pose.getOrigin()).length2() <= reach * reach ? SphereTouch::kTouch
                                                                    : SphereTouch::kMiss;
    }
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
      const btVector3 local = pose.invXform(center);
      btVector3 nearest = local;
      for (int axis = 0; axis < 3; ++axis)
        nearest[axis] = std::clamp(local[axis], -half[axis], half[axis]);
      return (local - nearest).length2() <= radius * radius ? SphereTouch::kTouch
                                                            : SphereTouch::kMiss;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto* capsule = static_cast<const btCapsuleShape*>(shape);
      const int up = capsule->getUpAxis();
      const btScalar halfSegment = capsule->getHalfHeight();
      btVector3 local = pose.invXform(center);
      local[up] -= std::clamp(local[up], -halfSegment, halfSegment);
      btScalar reach = radius + capsule->getRadius();
      return local.length2() <= reach * reach ? SphereTouch::kTouch : SphereTouch::kMiss;
    }
    case EMPTY_SHAPE_PROXYTYPE:
      return SphereTouch::kMiss;
    default:
      return SphereTouch::kAskBullet;
  }
}

class SphereCandidates : public btBroadphaseAabbCallback {
 public:
  template <class F>
  explicit SphereCandidates(F& visit)
      : visit_(&visit),
        call_([](void* v, const btBroadphaseProxy* p) { (*static_cast<F*>(v))(p); }) {}
  bool process(const btBroadphaseProxy* proxy) override {
    call_(visit_, proxy);
    return true;
  }

 private:
  void* visit_;
  void (*call_)(void*, const btBroadphaseProxy*);
};

}  // namespace

// ---- The implementation ---------------------------------------------------------------------

struct PhysicsWorld::Impl {
  using PairKey = std::pair<uint64_t, uint64_t>;  // collider ids, lower first

  struct PairState {
    Handle<Collider> a, b;
    bool trigger = false;
    bool entered[2] = {false, false};  // whether each side has had its enter notice
  };

  enum class Phase { kEnter, kStay, kExit };

  struct ContactEvent {
    Phase phase;
    PairKey key;
    bool trigger;
    Handle<Collider> a, b;
    size_t firstPoint = 0, pointCount = 0;  // in eventPoints, seen from a
    Vector3 velocityA{0.0f}, velocityB{0.0f};
    bool entered[2] = {false, false};  // exits go only to sides that entered
  };

  class PairFilter : public btOverlapFilterCallback {
   public:
    explicit PairFilter(const Impl* impl) : impl_(impl) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
      PhysicsProxyInfo* a = InfoOf(static_cast<btCollisionObject*>(p0->m_clientObject));
      PhysicsProxyInfo* b = InfoOf(static_cast<btCollisionObject*>(p1->m_clientObject));
      if (!a || !b) {
        return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) != 0 &&
               (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) != 0;
      }
      return impl_->Meet(*a, *b);
    }

   private:
    const Impl* impl_;
  };

  Impl() {
    dynamics =
        std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, &solver, &config);
    dynamics->setGravity(ToBt(gravity));
    dynamics->setForceUpdateAllAabbs(false);
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
  }

  ~Impl() {
    for (auto& [id, o] : objects) {
      RemoveAllFromWorld(*o);
      o->go->transform()->SetChangeListener(nullptr);
      if (o->rigidbody) {
        o->rigidbody->physics_ = nullptr;
        o->rigidbody->record_ = nullptr;
        o->rigidbody->body_ = nullptr;
      }
    }
    for (auto& [id, c] : colliders) {
      c->collider->physics_ = nullptr;
      c->collider->record_ = nullptr;
    }
    colliders.clear();
    byObject.clear();
    objects.clear();
    dynamics.reset();
  }

  // ---- Pair rules ---------------------------------------------------------------------------

  bool Meet(const PhysicsProxyInfo& a, const PhysicsProxyInfo& b) const {
    if (a.object == b.object) return false;
    if (a.group != 0 && a.group == b.group) return false;
    if (ignore[LiveLayer(a)] & (uint32_t{1} << LiveLayer(b))) return false;
    if (a.trigger || b.trigger)
      return !(a.kind == ProxyKind::kStatic && b.kind == ProxyKind::kStatic);
    return a.kind == ProxyKind::kDynamic || b.kind == ProxyKind::kDynamic;
  }

  // ---- Records ------------------------------------------------------------------------------

  PhysicsObjectRecord& OwnerFor(GameObject* go) {
    auto it = byObject.find(go);
    if (it != byObject.end()) return *it->second;
    auto rec = std::make_unique<PhysicsObjectRecord>();
    rec->impl = this;
    rec->go = go;
    rec->id = nextId++;
    rec->bornStep = stepIndex;
    PhysicsObjectRecord& ref = *rec;
    byObject[go] = &ref;
    objects.emplace(ref.id, std::move(rec));
    go->transform()->SetChangeListener(&ref);
    Enqueue(ref);
    return ref;
  }

  void EraseOwnerIfEmpty(PhysicsObjectRecord& o) {
    if (o.rigidbody || !o.colliders.empty()) return;
    RemoveAllFromWorld(o);
    Unlist(o);
    if (o.go->transform()->changeListener() == &o) o.go->transform()->SetChangeListener(nullptr);
    byObject.erase(o.go);
    objects.erase(o.id);
  }

  // Between OnEnable and OnDisable, and not halfway through a deactivation of its object.
  static bool HasLiveBody(const PhysicsObjectRecord& o) {
    return o.body && o.rigidbody && o.bodyActive && o.rigidbody->isActiveAndEnabled();
  }
  static bool IsLive(const PhysicsColliderRecord& c) {
    return c.active && c.collider->isActiveAndEnabled();
  }
  static bool HasStandaloneInWorld(const PhysicsObjectRecord& o) {
    for (const PhysicsColliderRecord* c : o.colliders)
      if (c->inWorld) return true;
    return false;
  }

  // The nearest ancestor object with a live body, which this object's colliders move with.
  uint64_t AncestorGroup(const PhysicsObjectRecord& o) const {
    for (Transform* p = o.go->transform()->parent(); p; p = p->parent()) {
      auto it = byObject.find(p->gameObject());
      if (it != byObject.end() && HasLiveBody(*it->second)) return it->second->id;
    }
    return 0;
  }

  // ---- Building the simulation --------------------------------------------------------------

  void RemoveBodyFromWorld(PhysicsObjectRecord& o) {
    if (o.bodyInWorld) {
      WakeAround(o.body.get());
      dynamics->removeRigidBody(o.body.get());
      o.bodyInWorld = false;
    }
    // The compound points at the children's shapes, which may be rebuilt or freed next.
    if (o.body) o.body->setCollisionShape(&emptyShape);
    o.compound.reset();
    for (PhysicsColliderRecord* c : o.colliders) c->inBody = false;
    MarkDirty(o);
  }

  void RemoveStandalone(PhysicsColliderRecord& c) {
    if (!c.inWorld) return;
    WakeAround(c.object.get());
    dynamics->removeCollisionObject(c.object.get());
    c.inWorld = false;
  }

  void RemoveAllFromWorld(PhysicsObjectRecord& o) {
    RemoveBodyFromWorld(o);
    for (PhysicsColliderRecord* c : o.colliders) RemoveStandalone(*c);
  }

  void RemoveColliderFromWorld(PhysicsColliderRecord& c) {
    if (c.inBody) RemoveBodyFromWorld(*c.owner);
    RemoveStandalone(c);
    MarkDirty(*c.owner);
  }

  void EnsureShape(PhysicsColliderRecord& c, const Vector3& scale) {
    if (c.shape && !c.shapeDirty && c.shapeScale == scale) return;
    c.shape.reset();
    c.mesh.reset();
    c.heights.clear();
    c.offset.setIdentity();
    c.shapeDirty = false;
    c.shapeScale = scale;
    const Vector3 s = glm::max(glm::abs(scale), Vector3(collider_geometry::kMinScale));
    const float tiny = collider_geometry::kMinScale;
    Collider* col = c.collider;
    switch (col->shape()) {
      case Collider::Shape::kBox: {
        auto* box = static_cast<BoxCollider*>(col);
        Vector3 half = glm::max(box->size() * 0.5f * s, Vector3(tiny));
        auto shape = std::make_unique<btBoxShape>(ToBt(half));
        // Bullet's margin lies inside the box; keep it small next to thin boxes.
        shape->setMargin(std::min(0.04f, 0.2f * std::min(half.x, std::min(half.y, half.z))));
        c.shape = std::move(shape);
        c.offset.setOrigin(ToBt(box->center() * scale));
        break;
      }
      case Collider::Shape::kSphere: {
        auto* sphere = static_cast<SphereCollider*>(col);
        c.shape = std::make_unique<btSphereShape>(std::max(sphere->worldRadius(), tiny));
        c.offset.setOrigin(ToBt(sphere->center() * scale));
        break;
      }
      case Collider::Shape::kCapsule: {
        auto* capsule = static_cast<CapsuleCollider*>(col);
        btScalar r = std::max(capsule->worldRadius(), tiny);
        btScalar h = 2.0f * capsule->worldHalfSegment();
        switch (capsule->direction()) {
          case 0:
            c.shape = std::make_unique<btCapsuleShapeX>(r, h);
            break;
          case 2:
            c.shape = std::make_unique<btCapsuleShapeZ>(r, h);
            break;
          default:
            c.shape = std::make_unique<btCapsuleShape>(r, h);
            break;
        }
        c.offset.setOrigin(ToBt(capsule->center() * scale));
        break;
      }
      case Collider::Shape::kHeightField: {
        auto* field = static_cast<HeightFieldCollider*>(col);
        if (!field->hasData()) return;
        const int res = field->resolution();
        c.heights = field->heights();
        const Vector2 size = field->size();
        const float lo = field->minHeight(), hi = field->maxHeight();
        auto shape = std::make_unique<btHeightfieldTerrainShape>(res, res, c.heights.data(), lo, hi,
                                                                 1, false);
        const float cells = static_cast<float>(res - 1);
        shape->setLocalScaling(btVector3(size.x / cells * s.x, s.y, size.y / cells * s.z));
        shape->buildAccelerator();
        // Bullet centres the grid on its bounding box; our grid starts at the object.
        c.offset.setOrigin(
            btVector3(size.x * 0.5f * s.x, (lo + hi) * 0.5f * s.y, size.y * 0.5f * s.z));
        c.shape = std::move(shape);
        break;
      }
      case Collider::Shape::kMesh: {
        auto* meshCollider = static_cast<MeshCollider*>(col);
        if (!meshCollider->hasData()) return;
        const auto& v = meshCollider->vertices();
        const auto& t = meshCollider->triangles();
        c.mesh = std::make_unique<btTriangleMesh>(true, false);
        for (size_t i = 0; i + 2 < t.size(); i += 3) {
          c.mesh->addTriangle(ToBt(v[t[i]] * scale), ToBt(v[t[i + 1]] * scale),
                              ToBt(v[t[i + 2]] * scale));
        }
        c.shape = std::make_unique<btBvhTriangleMeshShape>(c.mesh.get(), true, true);
        break;
      }
    }
    if (c.shape) c.shape->setUserPointer(&c);
  }

  void ApplyMass(PhysicsObjectRecord& o) {
    btRigidBody* body = o.body.get();
    int flags = body->getCollisionFlags();
    if (o.rigidbody->isKinematic()) {
      body->setMassProps(0, btVector3(0, 0, 0));
      flags =
          (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
      btScalar mass = o.rigidbody->mass();
      btVector3 inertia(0, 0, 0);
      if (o.compound) {
        o.compound->calculateLocalInertia(mass, inertia);
      } else {
        inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);  // a ball of radius 0.5
      }
      body->setMassProps(mass, inertia);
      flags &= ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    }
    body->setCollisionFlags(flags);
    body->updateInertiaTensor();
  }

  // Settings that change without taking the body out of the world.
  void ApplySettings(PhysicsObjectRecord& o) {
    btRigidBody* body = o.body.get();
    Rigidbody* rb = o.rigidbody;
    ApplyMass(o);
    RigidbodyConstraints k = rb->constraints();
    using RC = RigidbodyConstraints;
    btVector3 linear(HasAny(k, RC::kFreezePositionX) ? 0 : 1,
                     HasAny(k, RC::kFreezePositionY) ? 0 : 1,
                     HasAny(k, RC::kFreezePositionZ) ? 0 : 1);
    btVector3 angular(HasAny(k, RC::kFreezeRotationX) ? 0 : 1,
                      HasAny(k, RC::kFreezeRotationY) ? 0 : 1,
                      HasAny(k, RC::kFreezeRotationZ) ? 0 : 1);
    body->setLinearFactor(linear);
    body->setAngularFactor(angular);
    body->setLinearVelocity(body->getLinearVelocity() * linear);
    body->setAngularVelocity(body->getAngularVelocity() * angular);
    int flags = body->getCollisionFlags() & ~btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (!rb->isKinematic() && linear != btVector3(1, 1, 1))
      flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    body->setCollisionFlags(flags);
    if (rb->useGravity()) {
      body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
      body->setGravity(ToBt(gravity));
    } else {
      body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
      body->setGravity(btVector3(0, 0, 0));
    }
    body->setDamping(DampingFor(rb->drag(), lastStep), DampingFor(rb->angularDrag(), lastStep));
    body->activate();
  }

  void BuildBody(PhysicsObjectRecord& o, const std::vector<PhysicsColliderRecord*>& children,
                 const btTransform& pose) {
    btRigidBody* body = o.body.get();
    Rigidbody* rb = o.rigidbody;
    if (!children.empty()) {
      o.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(children.size()));
      for (PhysicsColliderRecord* c : children) {
        o.compound->addChildShape(c->offset, c->shape.get());
        c->inBody = true;
      }
      body->setCollisionShape(o.compound.get());
    } else {
      body->setCollisionShape(&emptyShape);
    }
    // A body has one surface; its first solid collider gives it.
    PhysicMaterial material =
        children.empty() ? PhysicMaterial{} : children[0]->collider->material();
    body->setFriction(material.friction);
    body->setRestitution(material.bounciness);

    const bool kinematic = rb->isKinematic();
    if (o.everBuilt && kinematic != o.builtKinematic) {
      body->setLinearVelocity(btVector3(0, 0, 0));
      body->setAngularVelocity(btVector3(0, 0, 0));
      body->clearForces();
    }
    o.everBuilt = true;
    o.builtKinematic = kinematic;
    ApplySettings(o);
    body->setWorldTransform(pose);
    body->setInterpolationWorldTransform(pose);

    o.bodyInfo =
        PhysicsProxyInfo{&o,    nullptr, kinematic ? ProxyKind::kKinematic : ProxyKind::kDynamic,
                         false, o.layer, o.group};
    body->setUserPointer(&o.bodyInfo);
    dynamics->addRigidBody(body, -1, -1);
    // Dynamic bodies fall asleep at rest and then cost nothing; kinematic ones follow their
    // transform and stay awake.
    body->forceActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    body->setDeactivationTime(0);
    // Fast small bodies (a thrown ball) would pass through thin ground without a swept test.
    if (!kinematic && o.compound) {
      btVector3 lo, hi;
      o.compound->getAabb(btTransform::getIdentity(), lo, hi);
      btVector3 half = (hi - lo) * btScalar(0.5);
      btScalar smallest = std::min(half.x(), std::min(half.y(), half.z()));
      body->setCcdMotionThreshold(smallest);
      body->setCcdSweptSphereRadius(smallest * btScalar(0.5));
    } else {
      body->setCcdMotionThreshold(0);
    }
    o.bodyInWorld = true;
  }

  void AddStandalone(PhysicsObjectRecord& o, PhysicsColliderRecord& c, const btTransform& pose,
                     ProxyKind kind) {
    if (!c.object) c.object = std::make_unique<btCollisionObject>();
    btCollisionObject* obj = c.object.get();
    obj->setCollisionShape(c.shape.get());
    const bool trigger = c.collider->isTrigger();
    int flags = kind == ProxyKind::kStatic ? btCollisionObject::CF_STATIC_OBJECT
                                           : btCollisionObject::CF_KINEMATIC_OBJECT;
    if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    obj->setCollisionFlags(flags);
    btTransform w = pose * c.offset;
    obj->setWorldTransform(w);
    obj->setInterpolationWorldTransform(w);
    obj->setFriction(c.collider->material().friction);
    obj->setRestitution(c.collider->material().bounciness);
    c.info = PhysicsProxyInfo{&o, &c, kind, trigger, o.layer, o.group};
    obj->setUserPointer(&c.info);
    dynamics->addCollisionObject(obj, -1, -1);
    // Colliders that never move sleep: Bullet then neither refreshes their bounds nor pairs
    // two of them.
    obj->forceActivationState(kind == ProxyKind::kStatic ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    c.inWorld = true;
    WakeAround(obj, true);
  }

  void Rebuild(PhysicsObjectRecord& o) {
    RemoveAllFromWorld(o);
    o.dirty = false;
    o.pending = false;  // taking it out listed it again; this build reads the pose
    Transform* t = o.go->transform();
    o.layer = ClampLayer(o.go->layer());
    o.scale = t->lossyScale();
    const bool hasBody = HasLiveBody(o);
    o.group = hasBody ? o.id : AncestorGroup(o);
    const btTransform pose = PoseOf(*t);

    std::vector<PhysicsColliderRecord*> children, standalone;
    for (PhysicsColliderRecord* c : o.colliders) {
      if (!IsLive(*c)) continue;
      EnsureShape(*c, o.scale);
      if (!c->shape) continue;
      if (hasBody && c->shape->isConvex() && !c->collider->isTrigger()) {
        children.push_back(c);
      } else {
        standalone.push_back(c);
      }
    }
    if (hasBody) BuildBody(o, children, pose);
    const ProxyKind kind =
        hasBody || o.group != 0 || o.mover ? ProxyKind::kMover : ProxyKind::kStatic;
    for (PhysicsColliderRecord* c : standalone) AddStandalone(o, *c, pose, kind);
  }

  // ---- Transforms ---------------------------------------------------------------------------

  void MoveStandalones(PhysicsObjectRecord& o, const btTransform& pose) {
    for (PhysicsColliderRecord* c : o.colliders) {
      if (!c->inWorld) continue;
      btTransform w = pose * c->offset;
      c->object->setWorldTransform(w);
      c->object->setInterpolationWorldTransform(w);
      dynamics->updateSingleAabb(c->object.get());
    }
  }

  // The transform was set by hand: teleport.
  void ApplyPose(PhysicsObjectRecord& o) {
    btTransform pose = PoseOf(*o.go->transform());
    if (o.bodyInWorld) {
      o.body->setWorldTransform(pose);
      o.body->setInterpolationWorldTransform(pose);
      dynamics->updateSingleAabb(o.body.get());
      o.body->activate();
    }
    for (PhysicsColliderRecord* c : o.colliders) {
      if (c->inWorld) WakeAround(c->object.get());
    }
    MoveStandalones(o, pose);
  }

  void ApplyPendingMove(PhysicsObjectRecord& o) {
    if (!o.hasMovePosition && !o.hasMoveRotation) return;
    if (o.bodyInWorld) {
      btTransform w = o.body->getWorldTransform();
      if (o.hasMovePosition) w.setOrigin(ToBt(o.movePosition));
      if (o.hasMoveRotation) w.setRotation(ToBt(o.moveRotation));
      o.body->setWorldTransform(w);
      // A kinematic body keeps its previous pose for the step, which derives its velocity.
      if (!o.builtKinematic) o.body->setInterpolationWorldTransform(w);
      dynamics->updateSingleAabb(o.body.get());
      o.body->activate();
      o.movedThisStep = true;
    }
    o.hasMovePosition = o.hasMoveRotation = false;
  }

  // Brings one object's part of the simulation up to date with its components and transform.
  // Only records that were told of a move or a change do anything.
  void SyncOne(PhysicsObjectRecord& o) {
    if (!o.dirty && !o.pending) return;
    o.pending = false;
    if (!o.dirty) {
      // Here because the transform (or an ancestor) moved.
      if (ClampLayer(o.go->layer()) != o.layer || o.go->transform()->lossyScale() != o.scale) {
        o.dirty = true;
      } else if (!HasLiveBody(o)) {
        if (AncestorGroup(o) != o.group) {
          o.dirty = true;
        } else if (!o.mover && o.group == 0 && stepIndex > o.bornStep && HasStandaloneInWorld(o)) {
          // A static collider that moves from now on follows its transform every step.
          o.mover = true;
          o.dirty = true;
        }
      }
    }
    // Both read the transform's pose, which it needs before it tells of its next move.
    if (o.dirty) {
      Rebuild(o);
    } else {
      ApplyPose(o);
    }
  }

  void Sync(bool forStep) {
    // Records may be erased (their slot cleared) or added while this runs.
    for (size_t i = 0; i < dirtyList.size(); ++i) {
      PhysicsObjectRecord* o = dirtyList[i];
      if (!o) continue;
      o->listed = false;
      SyncOne(*o);
    }
    dirtyList.clear();
    if (!forStep) return;
    for (PhysicsObjectRecord* o : moves) {
      if (!o) continue;
      o->inMoves = false;
      ApplyPendingMove(*o);
    }
    moves.clear();
    ++stepIndex;
  }

  // Bodies that the step moved write their poses; sleeping bodies are skipped.
  void WriteBack() {
    btAlignedObjectArray<btRigidBody*>& bodies = dynamics->getNonStaticRigidBodies();
    for (int i = 0; i < bodies.size(); ++i) {
      btRigidBody* body = bodies[i];
      if (!body->isActive()) continue;
      PhysicsProxyInfo* info = InfoOf(body);
      if (!info || !info->object) continue;
      PhysicsObjectRecord& o = *info->object;
      if (!o.builtKinematic || o.movedThisStep) {
        const btTransform& w = body->getWorldTransform();
        Transform* t = o.go->transform();
        writingBack = &o;
        t->SetPositionAndRotation(FromBt(w.getOrigin()), FromBt(w.getRotation()));
        writingBack = nullptr;
        // The body is where its transform says; the read lets the transform tell its next move.
        t->position();
        MoveStandalones(o, w);
      }
      o.movedThisStep = false;
    }
  }

  // ---- Dirty list ---------------------------------------------------------------------------

  void Enqueue(PhysicsObjectRecord& o) {
    o.pending = true;
    if (!o.listed) {
      o.listed = true;
      dirtyList.push_back(&o);
    }
  }

  void MarkDirty(PhysicsObjectRecord& o) {
    o.dirty = true;
    Enqueue(o);
  }

  void Unlist(PhysicsObjectRecord& o) {
    if (o.listed) std::replace(dirtyList.begin(), dirtyList.end(), &o, nullptr_record());
    if (o.inMoves) std::replace(moves.begin(), moves.end(), &o, nullptr_record());
    o.listed = o.inMoves = o.pending = false;
  }
  static PhysicsObjectRecord* nullptr_record() { return nullptr; }

  // Sleeping bodies near a solid collider that appears, moves or goes wake up: Bullet wakes
  // them only for contacts it still sees, and a collider taken away leaves none.
  class WakeCallback : public btBroadphaseAabbCallback {
   public:
    bool process(const btBroadphaseProxy* proxy) override {
      auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
      if (object && !object->isStaticOrKinematicObject() &&
          object->getActivationState() == ISLAND_SLEEPING)
        object->activate();
      return true;
    }
  };

  // A trigger holds nothing up, so only one that appears needs to wake what it covers (to
  // report it).
  void WakeAround(const btCollisionObject* object, bool appearing = false) {
    const btBroadphaseProxy* proxy = object->getBroadphaseHandle();
    if (!proxy || (!appearing && !object->hasContactResponse())) return;
    const btVector3 margin(0.1f, 0.1f, 0.1f);
    broadphase.aabbTest(proxy->m_aabbMin - margin, proxy->m_aabbMax + margin, wake);
  }

  // ---- Contacts -----------------------------------------------------------------------------

  Vector3 VelocityOf(const PhysicsColliderRecord& c, bool beforeStep) const {
    const PhysicsObjectRecord& o = *c.owner;
    if (!o.bodyInWorld) return Vector3(0.0f);
    if (!beforeStep) return FromBt(o.body->getLinearVelocity());
    // A body that slept through the step had no velocity.
    return o.velocityStep + 1 == stepIndex ? o.stepVelocity : Vector3(0.0f);
  }

  void QueueExit(const PairKey& key, const PairState& st) {
    ContactEvent ev{Phase::kExit, key, st.trigger, st.a, st.b, 0, 0, Vector3(0.0f), Vector3(0.0f)};
    if (Collider* a = st.a.Get(); a && a->record_) ev.velocityA = VelocityOf(*a->record_, false);
    if (Collider* b = st.b.Get(); b && b->record_) ev.velocityB = VelocityOf(*b->record_, false);
    ev.entered[0] = st.entered[0];
    ev.entered[1] = st.entered[1];
    queue.push_back(std::move(ev));
  }

  // The collider left the world: every contact it had ends now.
  void DropPairsOf(uint64_t id) {
    for (auto it = live.begin(); it != live.end();) {
      if (it->first.first == id || it->first.second == id) {
        QueueExit(it->first, it->second);
        it = live.erase(it);
      } else {
        ++it;
      }
    }
  }

  void DispatchContacts() {
    // One entry per touching manifold point, grouped by pair below; the buffers are kept.
    touches.clear();
    eventPoints.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
      const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      // A pair found before a layer of its objects changed ends now; the next synchronisation
      // builds the changed object again, which ends the pair in Bullet too.
      const PhysicsProxyInfo* i0 = InfoOf(m->getBody0());
      const PhysicsProxyInfo* i1 = InfoOf(m->getBody1());
      if (i0 && i1 && !Meet(*i0, *i1)) continue;
      for (int j = 0; j < m->getNumContacts(); ++j) {
        const btManifoldPoint& p = m->getContactPoint(j);
        if (p.getDistance() > kTouchDistance) continue;
        PhysicsColliderRecord* c0 = Resolve(m->getBody0(), p.m_index0);
        PhysicsColliderRecord* c1 = Resolve(m->getBody1(), p.m_index1);
        if (!c0 || !c1 || c0 == c1 || !c0->collider || !c1->collider) continue;
        const bool swapped = c0->id > c1->id;
        Touch touch;
        touch.a = swapped ? c1 : c0;
        touch.b = swapped ? c0 : c1;
        touch.key = PairKey(touch.a->id, touch.b->id);
        touch.trigger = touch.a->collider->isTrigger() || touch.b->collider->isTrigger();
        // Bullet's normal points from body 1 toward body 0; ours from b toward a.
        Vector3 normal = FromBt(p.m_normalWorldOnB);
        if (swapped) normal = -normal;
        Vector3 point = (FromBt(p.getPositionWorldOnA()) + FromBt(p.getPositionWorldOnB())) * 0.5f;
        touch.point = {point, normal, p.getDistance(), touch.a->collider, touch.b->collider};
        touch.order = touches.size();
        touches.push_back(touch);
      }
    }
    // By pair, each pair's points in the order Bullet gave them (a plain sort allocates nothing).
    std::sort(touches.begin(), touches.end(), [](const Touch& x, const Touch& y) {
      return x.key != y.key ? x.key < y.key : x.order < y.order;
    });

    // Both the live pairs and the touches are ordered by pair, so each pass is one walk.
    // First the exits of pairs that no longer touch (or changed kind), then enters and stays.
    auto pairs = live.begin();
    for (size_t i = 0; i < touches.size() || pairs != live.end();) {
      if (i < touches.size() && (pairs == live.end() || touches[i].key < pairs->first)) {
        ++i;
      } else if (i < touches.size() && touches[i].key == pairs->first &&
                 touches[i].trigger == pairs->second.trigger) {
        ++pairs;
      } else {
        QueueExit(pairs->first, pairs->second);
        pairs = live.erase(pairs);
      }
    }
    pairs = live.begin();
    for (size_t i = 0; i < touches.size();) {
      const Touch& touch = touches[i];
      size_t end = i;
      const size_t first = eventPoints.size();
      while (end < touches.size() && touches[end].key == touch.key) {
        if (!touch.trigger && eventPoints.size() - first < kMaxContactsPerPair)
          eventPoints.push_back(touches[end].point);
        ++end;
      }
      while (pairs != live.end() && pairs->first < touch.key) ++pairs;
      Phase phase = Phase::kStay;
      if (pairs == live.end() || pairs->first != touch.key) {
        PairState st;
        st.a = touch.a->collider;
        st.b = touch.b->collider;
        st.trigger = touch.trigger;
        pairs = live.emplace_hint(pairs, touch.key, st);
        phase = Phase::kEnter;
      }
      queue.push_back(
          ContactEvent{phase, touch.key, touch.trigger, Handle<Collider>(touch.a->collider),
                       Handle<Collider>(touch.b->collider), first, eventPoints.size() - first,
                       VelocityOf(*touch.a, true), VelocityOf(*touch.b, true)});
      i = end;
    }
    Flush();
  }

  // Raises queued notices in order. Handlers may disable, deactivate or destroy anything; what
  // that ends is queued behind and raised by this same loop.
  void Flush() {
    if (flushing) return;
    flushing = true;
    // Handlers may queue more behind; the event is copied out because the queue may grow.
    for (size_t i = 0; i < queue.size(); ++i) {
      ContactEvent ev = queue[i];
      Deliver(ev);
    }
    queue.clear();
    flushing = false;
  }

  static bool CanReceive(const Handle<Collider>& self) {
    Collider* c = self.Get();
    return c && !c->gameObject()->isBeingDestroyed();
  }

  // One notice goes to both sides as one: if the first side's handler ends the pair, the second
  // side still hears this notice, then the exit.
  void Deliver(const ContactEvent& ev) {
    bool to[2] = {CanReceive(ev.a), CanReceive(ev.b)};
    if (ev.phase == Phase::kExit) {
      to[0] = to[0] && ev.entered[0];
      to[1] = to[1] && ev.entered[1];
    } else {
      auto it = live.find(ev.key);
      if (it == live.end()) return;  // the pair ended while earlier notices ran
      for (int side = 0; side < 2; ++side) {
        bool& entered = it->second.entered[side];
        if (ev.phase == Phase::kEnter) {
          if (entered) to[side] = false;
          if (to[side]) entered = true;
        } else if (!entered) {
          to[side] = false;
        }
      }
    }
    for (int side = 0; side < 2; ++side) {
      if (to[side]) Notify(ev, side);
    }
  }

  void Notify(const ContactEvent& ev, int side) {
    Collider* self = side == 0 ? ev.a.Get() : ev.b.Get();
    Collider* other = side == 0 ? ev.b.Get() : ev.a.Get();
    if (!self || !other) return;
    GameObject* go = self->gameObject();
    // Resting crowds touch the ground every step: an object without a contact entry costs no
    // more than this look.
    bool heard = false;
    for (const auto& c : go->components()) heard = heard || c->handlesContacts();
    if (!heard) return;
    // Notices are raised one at a time (Flush does not nest), so one buffer serves them all.
    receivers.clear();
    for (const auto& c : go->components()) {
      if (c->handlesContacts()) receivers.emplace_back(c.get());
    }

    if (ev.trigger) {
      for (const Handle<Component>& h : receivers) {
        Component* c = h.Get();
        if (!c) continue;
        switch (ev.phase) {
          case Phase::kEnter:
            c->OnTriggerEnter(other);
            break;
          case Phase::kStay:
            c->OnTriggerStay(other);
            break;
          case Phase::kExit:
            c->OnTriggerExit(other);
            break;
        }
      }
      return;
    }

    collision.collider = other;
    collision.gameObject = other->gameObject();
    collision.transform = other->transform();
    // The record knows the body without a search through the object's components.
    collision.rigidbody =
        other->record_ ? other->record_->owner->rigidbody : other->attachedRigidbody();
    collision.contacts.assign(
        eventPoints.begin() + static_cast<std::ptrdiff_t>(ev.firstPoint),
        eventPoints.begin() + static_cast<std::ptrdiff_t>(ev.firstPoint + ev.pointCount));
    if (side == 1) {
      for (ContactPoint& p : collision.contacts) {
        p.normal = -p.normal;
        std::swap(p.thisCollider, p.otherCollider);
      }
    }
    collision.relativeVelocity =
        side == 0 ? ev.velocityA - ev.velocityB : ev.velocityB - ev.velocityA;
    for (const Handle<Component>& h : receivers) {
      Component* c = h.Get();
      if (!c) continue;
      switch (ev.phase) {
        case Phase::kEnter:
          c->OnCollisionEnter(collision);
          break;
        case Phase::kStay:
          c->OnCollisionStay(collision);
          break;
        case Phase::kExit:
          c->OnCollisionExit(collision);
          break;
      }
    }
  }

  // ---- Queries ------------------------------------------------------------------------------

  // Fills rayHits: one hit per collider, nearest first (the first created first at equal
  // distances); only the nearest when closestOnly.
  void CastRay(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
               bool closestOnly) {
    rayHits.clear();
    float len = glm::length(direction);
    if (!(len > 1e-12f) || !std::isfinite(len)) return;
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z)) return;
    if (!(maxDistance > 0.0f)) return;
    const Vector3 dir = direction / len;
    float reach = std::isfinite(maxDistance) ? std::min(maxDistance, kMaxRayLength) : kMaxRayLength;

    auto cast = [&](float length) {
      RayCollector cb(rawRayHits, origin, layerMask, queriesHitTriggers, closestOnly);
      dynamics->rayTest(ToBt(origin), ToBt(origin + dir * length), cb);
      // Nearest first; equal distances in creation order; then the first of each collider.
      for (RawRayHit& raw : rawRayHits) raw.fraction *= length;
      std::sort(rawRayHits.begin(), rawRayHits.end(), [](const RawRayHit& x, const RawRayHit& y) {
        return x.fraction != y.fraction ? x.fraction < y.fraction : x.collider->id < y.collider->id;
      });
      rayHits.clear();
      for (const RawRayHit& raw : rawRayHits) {
        bool seen = false;
        for (const RaycastHit& h : rayHits) seen = seen || h.collider == raw.collider->collider;
        if (seen) continue;
        RaycastHit hit;
        hit.distance = raw.fraction;
        hit.point = origin + dir * raw.fraction;
        Vector3 n = FromBt(raw.normal);
        float nl = glm::length(n);
        n = nl > 0 ? n / nl : -dir;
        if (glm::dot(n, dir) > 0) n = -n;
        hit.normal = n;
        hit.collider = raw.collider->collider;
        rayHits.push_back(hit);
        if (closestOnly) break;
      }
    };

    cast(reach);
    if (closestOnly && !rayHits.empty() && reach > kPreciseRayLength &&
        rayHits[0].distance + 2.0f < reach) {
      RaycastHit far = rayHits[0];
      cast(far.distance + 1.0f);
      if (rayHits.empty()) rayHits.push_back(far);
    }
  }

  // Fills found with the colliders whose exact shape touches the sphere, in creation order.
  void OverlapSphere(const Vector3& center, float radius, int layerMask,
                     std::vector<Collider*>& found) {
    found.clear();
    if (!(radius >= 0.0f) || !std::isfinite(radius)) return;
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) return;
    probeSphere.setUnscaledRadius(std::max(radius, collider_geometry::kMinScale));
    probe.setCollisionShape(&probeSphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCollector askBullet(overlapHits, &probe, layerMask, queriesHitTriggers);
    const btVector3 c = ToBt(center);
    const btScalar r = probeSphere.getRadius();
    auto visit = [&](const btBroadphaseProxy* proxy) {
      if (!QueryAccepts(proxy, layerMask, queriesHitTriggers)) return;
      auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
      const btCollisionShape* shape = object->getCollisionShape();
      const btTransform& pose = object->getWorldTransform();
      if (shape->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        for (int i = 0; i < compound->getNumChildShapes(); ++i) {
          const btCollisionShape* child = compound->getChildShape(i);
          SphereTouch touch =
              SphereTouchesShape(child, pose * compound->getChildTransform(i), c, r);
          if (touch == SphereTouch::kAskBullet) {
            dynamics->contactPairTest(&probe, object, askBullet);
            return;
          }
          auto* record = static_cast<PhysicsColliderRecord*>(child->getUserPointer());
          if (touch == SphereTouch::kTouch && record && record->collider)
            overlapHits.push_back(record);
        }
        return;
      }
      SphereTouch touch = SphereTouchesShape(shape, pose, c, r);
      if (touch == SphereTouch::kAskBullet) {
        dynamics->contactPairTest(&probe, object, askBullet);
      } else if (touch == SphereTouch::kTouch) {
        PhysicsColliderRecord* record = Resolve(object, -1);
        if (record && record->collider) overlapHits.push_back(record);
      }
    };
    SphereCandidates candidates(visit);
    broadphase.aabbTest(c - btVector3(r, r, r), c + btVector3(r, r, r), candidates);
    std::sort(overlapHits.begin(), overlapHits.end(),
              [](const PhysicsColliderRecord* x, const PhysicsColliderRecord* y) {
                return x->id < y->id;
              });
    overlapHits.erase(std::unique(overlapHits.begin(), overlapHits.end()), overlapHits.end());
    for (PhysicsColliderRecord* c : overlapHits) found.push_back(c->collider);
  }

  // ---- State --------------------------------------------------------------------------------

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics;
  btEmptyShape emptyShape;
  PairFilter filter{this};

  Vector3 gravity = kStandardGravity;
  bool queriesHitTriggers = true;
  uint32_t ignore[Layers::kCount] = {};
  float lastStep = 0.02f;

  uint64_t nextId = 1;
  std::map<uint64_t, std::unique_ptr<PhysicsObjectRecord>> objects;  // creation order
  std::unordered_map<const GameObject*, PhysicsObjectRecord*> byObject;
  std::map<uint64_t, std::unique_ptr<PhysicsColliderRecord>> colliders;

  // Query buffers, kept between queries.
  std::vector<RawRayHit> rawRayHits;
  std::vector<RaycastHit> rayHits;
  std::vector<PhysicsColliderRecord*> overlapHits;
  btSphereShape probeSphere{1.0f};
  btCollisionObject probe;

  std::vector<PhysicsObjectRecord*> dirtyList;  // records to bring up to date, once each
  std::vector<PhysicsObjectRecord*> moves;      // records with a queued move
  PhysicsObjectRecord* writingBack = nullptr;   // its own pose write tells it nothing
  uint64_t stepIndex = 0;                       // physics steps run so far
  WakeCallback wake;

  std::map<PairKey, PairState> live;
  struct Touch {
    PairKey key;
    PhysicsColliderRecord* a = nullptr;
    PhysicsColliderRecord* b = nullptr;
    bool trigger = false;
    ContactPoint point;
    size_t order = 0;
  };
  std::vector<Touch> touches;             // this step's touching points, by pair
  std::vector<ContactPoint> eventPoints;  // the points of this step's notices
  std::vector<ContactEvent> queue;
  std::vector<Handle<Component>> receivers;
  Collision collision;
  bool flushing = false;
};

void PhysicsObjectRecord::TransformChanged(Transform&) {
  if (impl->writingBack != this) impl->Enqueue(*this);
}

namespace {
// Layers are read from the object, so a layer changed after the collider was built counts at
// once; the record is built again at the next synchronisation.
int LiveLayer(const PhysicsProxyInfo& info) {
  if (!info.object) return info.layer;
  const int live = ClampLayer(info.object->go->layer());
  if (live != info.layer) info.object->impl->Enqueue(*info.object);
  return live;
}
}  // namespace

// ---- The module -----------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() {
  // Process-wide hooks of Bullet; every world sets the same ones.
  gContactAddedCallback = &AdjustFrozenContact;
  gCalculateCombinedFrictionCallback = &CombineFriction;
  gCalculateCombinedRestitutionCallback = &CombineRestitution;
  impl_ = std::make_unique<Impl>();
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::PhysicsStep(float step) {
  Impl& m = *impl_;
  if (!(step > 0.0f)) return;
  if (step != m.lastStep) {
    m.lastStep = step;
    for (auto& [id, o] : m.objects) {
      if (o->body && o->rigidbody) {
        o->body->setDamping(DampingFor(o->rigidbody->drag(), step),
                            DampingFor(o->rigidbody->angularDrag(), step));
      }
    }
  }
  m.Sync(true);
  btAlignedObjectArray<btRigidBody*>& bodies = m.dynamics->getNonStaticRigidBodies();
  for (int i = 0; i < bodies.size(); ++i) {
    if (!bodies[i]->isActive()) continue;
    PhysicsProxyInfo* info = InfoOf(bodies[i]);
    if (!info || !info->object) continue;
    info->object->stepVelocity = FromBt(bodies[i]->getLinearVelocity());
    info->object->velocityStep = m.stepIndex - 1;  // Sync counted this step already
  }
  // maxSubSteps 0: exactly one step of exactly this length; our world keeps the fixed clock.
  m.dynamics->stepSimulation(step, 0, step);
  m.WriteBack();
  m.DispatchContacts();
}

void PhysicsWorld::OnSceneUnloaded() {
  Impl& m = *impl_;
  bool anyIgnored = false;
  for (uint32_t& row : m.ignore) {
    anyIgnored = anyIgnored || row != 0;
    row = 0;
  }
  if (anyIgnored) {
    for (auto& [id, o] : m.objects) m.MarkDirty(*o);
  }
  if (m.gravity != kStandardGravity) SetGravity(kStandardGravity);
  m.queriesHitTriggers = true;
}

Vector3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::SetGravity(const Vector3& g) {
  if (!std::isfinite(g.x) || !std::isfinite(g.y) || !std::isfinite(g.z)) {
    Log::Line("Physics: gravity must be finite; it was not changed.");
    return;
  }
  Impl& m = *impl_;
  m.gravity = g;
  m.dynamics->setGravity(ToBt(g));
  // Bodies keep the gravity they were given; the new one applies to those that use it.
  for (auto& [id, o] : m.objects) {
    if (o->bodyInWorld) m.ApplySettings(*o);
  }
}

bool PhysicsWorld::queriesHitTriggers() const { return impl_->queriesHitTriggers; }
void PhysicsWorld::SetQueriesHitTriggers(bool hit) { impl_->queriesHitTriggers = hit; }

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) {
    Log::Line("Physics: layers " + std::to_string(a) + " and " + std::to_string(b) +
              " are not both between 0 and 31; the collision matrix was not changed.");
    return;
  }
  Impl& m = *impl_;
  bool before = (m.ignore[a] >> b) & 1u;
  if (before == ignore) return;
  if (ignore) {
    m.ignore[a] |= uint32_t{1} << b;
    m.ignore[b] |= uint32_t{1} << a;
  } else {
    m.ignore[a] &= ~(uint32_t{1} << b);
    m.ignore[b] &= ~(uint32_t{1} << a);
  }
  // Bullet keeps pairs it has found; putting everything in again applies the new matrix.
  for (auto& [id, o] : m.objects) m.MarkDirty(*o);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) return false;
  return (impl_->ignore[a] >> b) & 1u;
}

void PhysicsWorld::SyncTransforms() { impl_->Sync(false); }

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit,
                           float maxDistance, int layerMask) {
  SyncTransforms();
  impl_->CastRay(origin, direction, maxDistance, layerMask, true);
  if (impl_->rayHits.empty()) return false;
  if (hit) *hit = impl_->rayHits[0];
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, int layerMask) {
  SyncTransforms();
  impl_->CastRay(origin, direction, maxDistance, layerMask, false);
  return impl_->rayHits;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius,
                                                   int layerMask) {
  std::vector<Collider*> out;
  OverlapSphere(center, radius, layerMask, out);
  return out;
}

int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                std::vector<Collider*>& results) {
  SyncTransforms();
  impl_->OverlapSphere(center, radius, layerMask, results);
  return static_cast<int>(results.size());
}

// ---- Component entries ----------------------------------------------------------------------

void PhysicsWorld::RegisterCollider(Collider* collider) {
  if (collider->record_) return;
  Impl& m = *impl_;
  PhysicsObjectRecord& owner = m.OwnerFor(collider->gameObject());
  auto rec = std::make_unique<PhysicsColliderRecord>();
  rec->collider = collider;
  rec->handle = collider;
  rec->id = m.nextId++;
  rec->owner = &owner;
  collider->record_ = rec.get();
  owner.colliders.push_back(rec.get());
  m.MarkDirty(owner);
  m.colliders.emplace(rec->id, std::move(rec));
}

void PhysicsWorld::ColliderEnabled(Collider* collider) {
  PhysicsColliderRecord* rec = collider->record_;
  if (!rec) return;
  rec->active = true;
  impl_->MarkDirty(*rec->owner);
}

void PhysicsWorld::ColliderDisabled(Collider* collider) {
  PhysicsColliderRecord* rec = collider->record_;
  if (!rec) return;
  Impl& m = *impl_;
  rec->active = false;
  m.RemoveColliderFromWorld(*rec);
  m.DropPairsOf(rec->id);
  m.Flush();
}

void PhysicsWorld::ColliderChanged(Collider* collider) {
  PhysicsColliderRecord* rec = collider->record_;
  if (!rec) return;
  rec->shapeDirty = true;
  impl_->MarkDirty(*rec->owner);
}

void PhysicsWorld::UnregisterCollider(Collider* collider) {
  // Out of the world first, with its exits raised, as when it is switched off.
  ColliderDisabled(collider);
  // The notices may have ended this collider's record already (a handler tearing down more).
  PhysicsColliderRecord* rec = collider->record_;
  if (!rec) return;
  Impl& m = *impl_;
  PhysicsObjectRecord& owner = *rec->owner;
  owner.colliders.erase(std::remove(owner.colliders.begin(), owner.colliders.end(), rec),
                        owner.colliders.end());
  m.MarkDirty(owner);
  collider->record_ = nullptr;
  m.colliders.erase(rec->id);
  m.EraseOwnerIfEmpty(owner);
}

void PhysicsWorld::RegisterBody(Rigidbody* rb) {
  if (rb->record_) return;
  Impl& m = *impl_;
  PhysicsObjectRecord& owner = m.OwnerFor(rb->gameObject());
  if (owner.rigidbody && owner.rigidbody != rb) {
    Log::Line("Object \"" + rb->gameObject()->name() +
              "\" has a second Rigidbody; only the first one is simulated.");
    return;
  }
  owner.rigidbody = rb;
  btRigidBody::btRigidBodyConstructionInfo info(rb->mass(), nullptr, &m.emptyShape,
                                                btVector3(0, 0, 0));
  owner.body = std::make_unique<btRigidBody>(info);
  owner.body->setLinearVelocity(ToBt(rb->initialVelocity_));
  owner.body->setAngularVelocity(ToBt(rb->initialAngularVelocity_));
  owner.body->setSleepingThresholds(kSleepSpeed, kSleepSpin);
  rb->body_ = owner.body.get();
  rb->record_ = &owner;
  m.MarkDirty(owner);
}

void PhysicsWorld::BodyEnabled(Rigidbody* rb) {
  PhysicsObjectRecord* owner = rb->record_;
  if (!owner) return;
  owner->bodyActive = true;
  impl_->MarkDirty(*owner);
}

void PhysicsWorld::BodyDisabled(Rigidbody* rb) {
  PhysicsObjectRecord* owner = rb->record_;
  if (!owner) return;
  owner->bodyActive = false;
  impl_->RemoveBodyFromWorld(*owner);
  owner->body->setLinearVelocity(btVector3(0, 0, 0));
  owner->body->setAngularVelocity(btVector3(0, 0, 0));
  owner->hasMovePosition = owner->hasMoveRotation = false;
}

void PhysicsWorld::BodySettingsChanged(Rigidbody* rb) {
  PhysicsObjectRecord* owner = rb->record_;
  if (!owner) return;
  if (!owner->bodyInWorld || rb->isKinematic() != owner->builtKinematic) {
    impl_->MarkDirty(*owner);
    return;
  }
  impl_->ApplySettings(*owner);
}

void PhysicsWorld::UnregisterBody(Rigidbody* rb) {
  PhysicsObjectRecord* owner = rb->record_;
  if (!owner || owner->rigidbody != rb) return;
  Impl& m = *impl_;
  m.RemoveBodyFromWorld(*owner);
  owner->body.reset();
  owner->rigidbody = nullptr;
  owner->bodyActive = false;
  owner->everBuilt = false;
  m.MarkDirty(*owner);
  rb->body_ = nullptr;
  rb->record_ = nullptr;
  m.EraseOwnerIfEmpty(*owner);
}

void PhysicsWorld::PrepareBody(const Rigidbody* rb) {
  if (PhysicsObjectRecord* owner = rb->record_) impl_->SyncOne(*owner);
}

bool PhysicsWorld::BodyInSimulation(const Rigidbody* rb) const {
  PhysicsObjectRecord* owner = rb->record_;
  return owner && owner->bodyInWorld;
}

void PhysicsWorld::QueueMove(Rigidbody* rb, const Vector3* position, const Quaternion* rotation) {
  PhysicsObjectRecord* owner = rb->record_;
  if (!owner) return;
  if (!owner->inMoves) {
    owner->inMoves = true;
    impl_->moves.push_back(owner);
  }
  if (position) {
    owner->hasMovePosition = true;
    owner->movePosition = *position;
  }
  if (rotation) {
    owner->hasMoveRotation = true;
    owner->moveRotation = glm::normalize(*rotation);
  }
}

int PhysicsWorld::collidersInSimulation() const {
  int n = 0;
  for (auto& [id, c] : impl_->colliders) n += c->inWorld || (c->inBody && c->owner->bodyInWorld);
  return n;
}

}  // namespace platform
