#include "platform/scene/object_pool.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace orvessa {

ObjectPool::ObjectPool(Settings settings) : settings_(std::move(settings)) {
  spares_.reserve(std::max(0, settings_.initialCapacity));
}

SceneObject& ObjectPool::Take() {
  Ref<SceneObject> spare;
  for (; !spare && !spares_.empty(); spares_.pop_back()) spare = spares_.back();
  SceneObject& object = spare ? *spare : settings_.create();
  if (settings_.onTake) settings_.onTake(object);
  return object;
}

void ObjectPool::Return(SceneObject& object) {
  if (std::ranges::count(spares_, Ref(object)) > 0) throw std::logic_error(object.Path() + " is in the pool already");
  if (settings_.onReturn) settings_.onReturn(object);
  if (SpareCount() < settings_.maxSize) {
    spares_.push_back(object);
  } else if (settings_.onDiscard) {
    settings_.onDiscard(object);
  }
}

void ObjectPool::Clear() {
  for (const Ref<SceneObject>& spare : std::exchange(spares_, {})) {
    if (spare && settings_.onDiscard) settings_.onDiscard(*spare);
  }
}

}  // namespace orvessa
