/*
 * Compares the contacts of this step with those of the last one and tells the objects involved
 * what began, went on or ended. `Detect` moves the old list aside, gathers pairs from the
 * neighbours of each body's colliders and sorts them by key. `Notify` then looks each pair up in
 * the other list, so it relies on that order and should follow each `Detect`. The pairs hold
 * references to components and objects instead of proxies, because hooks can change the scene
 * between notices.
 */
#include "platform/physics/internal/contact_tracker.h"

#include <algorithm>

#include "platform/physics/rigidbody.h"

namespace orvessa::physics_internal {
namespace {

/// Solid colliders this near, in metres, are in contact; a resting body would otherwise flicker in and out of it.
constexpr btScalar kContactGap = 0.02;

Vector3 VelocityOf(const ColliderProxy& proxy) { return proxy.body ? proxy.body->body.Velocity() : Vector3::Zero(); }

bool IsInPlay(const Ref<Collider>& collider) { return collider && collider->IsActiveAndEnabled(); }

}  // namespace

void ContactTracker::Detect(std::span<BodyProxy* const> bodies, ColliderIndex& index) {
  std::swap(current_, previous_);
  current_.clear();
  for (const BodyProxy* body : bodies) {
    for (const ColliderProxy* own : body->colliders) {
      for (const ColliderProxy* other : index.Near(own->solid, kContactGap, {})) {
        // Two bodies' colliders would find each other twice. Serials 3 and 7 are recorded when 3
        // is `own` and skipped when 7 is. A collider without a body is never `own`, so its pairs
        // are not skipped by age.
        const bool isOthersTurn = other->body && other->serial < own->serial;
        if (other->body == body || isOthersTurn) continue;
        // `Test` looks at its first argument alone to see whether a trigger is involved.
        other->collider.IsTrigger() ? Test(*other, *own) : Test(*own, *other);
      }
    }
  }
  std::ranges::sort(current_, {}, &Pair::key);
}

void ContactTracker::Test(const ColliderProxy& a, const ColliderProxy& b) {
  const bool isTrigger = a.collider.IsTrigger();
  std::optional<Touch> touch;
  if (!isTrigger) {
    touch = NearestWithin(a.solid, b.solid, kContactGap);
  } else if (Overlap(a.solid, b.solid)) {
    // An overlap has no contact point, so an empty touch just marks that there is one; trigger
    // notices do not pass on the geometry.
    touch.emplace();
  }
  if (!touch) return;
  const auto side = [](const ColliderProxy& proxy) {
    return Side{proxy.collider, proxy.body ? &proxy.body->body.Object() : nullptr};
  };
  // With the trigger flag in the key, a pair whose trigger state changes exits as one kind and
  // enters as the other.
  current_.push_back({{std::min(a.serial, b.serial), std::max(a.serial, b.serial), isTrigger},
                      side(a),
                      side(b),
                      FromBullet(touch->point),
                      FromBullet(touch->normal),
                      VelocityOf(b) - VelocityOf(a)});
}

void ContactTracker::Notify() {
  const auto isIn = [](const std::vector<Pair>& pairs, const Pair& pair) {
    return std::ranges::binary_search(pairs, pair.key, {}, &Pair::key);
  };
  for (const Pair& pair : previous_) {
    if (!isIn(current_, pair)) Notify(pair, ContactPhase::Exit);
  }
  size_t kept = 0;
  for (const Pair& pair : current_) {
    const bool isNew = !isIn(previous_, pair);
    // An earlier notice of this step may have put one of the two away. A pair that never entered must not exit.
    const bool inPlay = IsInPlay(pair.first.collider) && IsInPlay(pair.second.collider);
    if (inPlay) Notify(pair, isNew ? ContactPhase::Enter : ContactPhase::Stay);
    // A new pair that is out of play is forgotten, so it can still enter later. An old one stays
    // listed, so that its exit follows once it is no longer detected. Keeping the order leaves the
    // list sorted for the next step's searches.
    if (inPlay || !isNew) current_[kept++] = pair;
  }
  current_.resize(kept);
}

void ContactTracker::Notify(const Pair& pair, ContactPhase phase) {
  const auto tell = [&](const Side& own, const Side& other, float sign) {
    if (!own.collider) return;
    const Ref<SceneObject> object = own.collider->Object();
    // The collider's object and its body's object each hear of it, but just once if they are the
    // same.
    for (const Ref<SceneObject>& receiver : {object, own.bodyObject == object ? nullptr : own.bodyObject}) {
      // Checked for each receiver, as the hook of the first may have destroyed either one.
      if (!receiver || !other.collider) continue;
      if (std::get<bool>(pair.key)) {
        receiver->NotifyTrigger(phase, *other.collider);
      } else {
        receiver->NotifyCollision(
            phase, {other.collider, own.collider, pair.point, pair.normal * sign, pair.relativeVelocity * sign});
      }
    }
  };
  tell(pair.first, pair.second, 1);
  tell(pair.second, pair.first, -1);
}

}  // namespace orvessa::physics_internal
