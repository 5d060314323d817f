/*
 * Finds which collider a moving convex shape meets first, and which colliders lie near a shape,
 * with the help of a Bullet tree of bounding boxes. Changes are only queued at first; each search
 * begins by refreshing the queued proxies and fitting their leaves. Both searches then walk down
 * from the root, drop branches by their boxes and ask the filter at the leaves. `Cast` goes on to
 * test the exact shape, while `Near` stops at the boxes. They share the stack, so one search must
 * end before the next begins on the same index.
 */
#include "platform/physics/internal/collider_index.h"

#include <algorithm>

namespace orvessa::physics_internal {
namespace {

/// Slack around a moved collider's box, so that small moves leave the tree alone.
constexpr btScalar kMoveSlack = 0.25;

btDbvtVolume VolumeOf(const Solid& solid, btScalar reach) {
  btVector3 min, max;
  GetBounds(solid, min, max);
  btDbvtVolume volume = btDbvtVolume::FromMM(min, max);
  volume.Expand({reach, reach, reach});
  return volume;
}

/// A box moving along a line.
struct BoxPath {
  /// The distance at which the box has left `volume` again, up to `limit`; negative if it never is in it.
  btScalar Exit(const btDbvtVolume& volume, btScalar limit) const {
    // For each axis, the distances at which the box starts and stops overlapping the volume. A box
    // from 0 to 1 moving along +x past a volume from 4 to 6 gets 3 and 6. With limit 5 the exit is
    // 5; with limit 2 it would enter too late, so the answer is -1.
    const btVector3 low = (volume.Mins() - box.Maxs()) * inverseDirection;
    const btVector3 high = (volume.Maxs() - box.Mins()) * inverseDirection;
    btScalar enter = 0, exit = limit;
    for (int axis = 0; axis < 3; ++axis) {
      // A negative direction swaps the two distances, hence the min and max.
      enter = std::max(enter, std::min(low[axis], high[axis]));
      exit = std::min(exit, std::max(low[axis], high[axis]));
    }
    return enter <= exit ? exit : -1;
  }

  btDbvtVolume box;
  btVector3 inverseDirection;
};

}  // namespace

bool Filter::Accepts(const ColliderProxy& proxy) const {
  const Collider& collider = proxy.collider;
  return (triggers || !collider.IsTrigger()) && layers.Contains(collider.Object().Layer()) &&
         (!exceptBody || collider.AttachedBody().Get() != exceptBody);
}

void ColliderIndex::MarkStale(ColliderProxy& proxy) {
  // The flag keeps a proxy from being queued twice, however often it changes between searches.
  if (!std::exchange(proxy.staleInIndex, true)) stale_.push_back(&proxy);
}

void ColliderIndex::Remove(ColliderProxy& proxy) {
  // The queue holds bare pointers, so a proxy that leaves must not stay in it.
  if (std::exchange(proxy.staleInIndex, false)) std::erase(stale_, &proxy);
  if (proxy.leaf) tree_.remove(std::exchange(proxy.leaf, nullptr));
}

void ColliderIndex::CatchUp() {
  for (ColliderProxy* proxy : stale_) {
    proxy->staleInIndex = false;
    btDbvtVolume volume = VolumeOf(proxy->Refresh(), kOverlapDepth);
    if (proxy->leaf) {
      // Does nothing while the new box still fits the leaf's old one, so a leaf's box can be
      // larger than its collider's.
      tree_.update(proxy->leaf, volume, kMoveSlack);
    } else {
      proxy->leaf = tree_.insert(volume, proxy);
      ++insertedSinceRebuild_;
    }
  }
  stale_.clear();
  // Levels are built row by row, which alone would grow a lopsided tree.
  if (insertedSinceRebuild_ > 32 + tree_.m_leaves / 2) {
    tree_.optimizeTopDown(8);
    insertedSinceRebuild_ = 0;
  }
}

std::optional<RaycastHit> ColliderIndex::Cast(const Solid& mover, Vector3 direction, float maxDistance,
                                              const Filter& filter) {
  CatchUp();
  // A zero direction has no unit vector, and a `maxDistance` that is not a number fails the
  // comparison.
  const bool isValid = IsFinite(direction) && direction != Vector3::Zero() && maxDistance >= 0 &&
                       IsFinite(FromBullet(mover.pose.getOrigin()));
  if (!isValid || !tree_.m_root) return std::nullopt;
  const btVector3 unit = ToBullet(direction) / ToBullet(direction).length();
  // A large finite value stands in for infinity, since zero times infinity would not be a number
  // when two faces just line up.
  const auto invert = [](btScalar value) { return value == 0 ? BT_LARGE_FLOAT : 1 / value; };
  const BoxPath path{VolumeOf(mover, 0), {invert(unit.x()), invert(unit.y()), invert(unit.z())}};

  std::optional<RaycastHit> first;
  btScalar limit = maxDistance;
  stack_.assign(1, tree_.m_root);
  while (!stack_.empty()) {
    const btDbvtNode* node = stack_.back();
    stack_.pop_back();
    // The limit may have shrunk since this node was pushed, so it is tested only now.
    const btScalar exit = path.Exit(node->volume, limit);
    if (exit < 0) continue;
    if (node->isinternal()) {
      // The nearer child goes first: its hit cuts the search of the other short.
      const bool secondIsNearer = (node->childs[1]->volume.Center() - node->childs[0]->volume.Center()).dot(unit) < 0;
      stack_.push_back(node->childs[secondIsNearer ? 0 : 1]);
      stack_.push_back(node->childs[secondIsNearer ? 1 : 0]);
    } else if (const auto& proxy = *static_cast<ColliderProxy*>(node->data); filter.Accepts(proxy)) {
      // Past `exit` the mover's box has left the leaf, so the sweep need not go further.
      if (const std::optional<Touch> touch = Sweep(mover, unit, exit, proxy.solid)) {
        limit = touch->distance;
        first = {proxy.collider, FromBullet(touch->point), FromBullet(touch->normal), static_cast<float>(limit)};
      }
    }
  }
  return first;
}

const std::vector<ColliderProxy*>& ColliderIndex::Near(const Solid& solid, btScalar reach, const Filter& filter) {
  CatchUp();
  found_.clear();
  if (!tree_.m_root) return found_;
  const btDbvtVolume volume = VolumeOf(solid, reach);
  stack_.assign(1, tree_.m_root);
  while (!stack_.empty()) {
    const btDbvtNode* node = stack_.back();
    stack_.pop_back();
    if (!Intersect(node->volume, volume)) continue;
    if (node->isinternal()) {
      stack_.insert(stack_.end(), node->childs, node->childs + 2);
    } else if (auto* proxy = static_cast<ColliderProxy*>(node->data); filter.Accepts(*proxy)) {
      found_.push_back(proxy);
    }
  }
  // The tree's order depends on past insertions and rebuilds; sorting by serial makes the result
  // repeatable.
  std::ranges::sort(found_, {}, &ColliderProxy::serial);
  return found_;
}

}  // namespace orvessa::physics_internal
