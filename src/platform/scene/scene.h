#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"

namespace orvessa {

/// The tree of all live objects.
class Scene {
 public:
  /// A new root object.
  static SceneObject& Create(std::string name, bool active = true);
  static const std::vector<SceneObject*>& Roots();
  /// The object's root outlives scene loads.
  static void KeepAcrossLoads(SceneObject& object);
  /// Destroys every object now, but for those kept across loads.
  static void Clear();

  /// These walk the whole scene in hierarchy order: keep the answer rather than asking each frame.
  template <class T>
  static Ref<T> Find(Inactive inactive = Inactive::Skip) {
    return static_cast<T*>(Search(detail::typeQuery<T>, inactive, nullptr));
  }
  template <class T>
  static std::vector<Ref<T>> FindAll(Inactive inactive = Inactive::Skip) {
    std::vector<void*> found;
    Search(detail::typeQuery<T>, inactive, &found);
    return SceneObject::ToRefs<T>(found);
  }
  static Ref<SceneObject> FindObject(std::string_view name, Inactive inactive = Inactive::Skip);

  /// Objects and components alive now, for leak checks.
  static int LiveEntityCount();

 private:
  static void* Search(detail::TypeQuery& query, Inactive inactive, std::vector<void*>* all);
};

}  // namespace orvessa
