/*
 * Finds and clears objects by walking the runtime's roots and their children. The walks visit a
 * parent before its children, so the first match is the first in hierarchy order.
 */
#include "platform/scene/scene.h"

#include "platform/scene/scene_runtime.h"

namespace orvessa {
namespace {

void CollectNamed(const std::vector<SceneObject*>& objects, Inactive inactive, std::string_view name,
                  std::vector<Ref<SceneObject>>& found) {
  for (SceneObject* object : objects) {
    // An inactive object makes all below it inactive, so the whole branch is skipped.
    if (inactive == Inactive::Skip && !object->IsActive()) continue;
    if (object->name == name) found.push_back(object);
    CollectNamed(object->ChildList(), inactive, name, found);
  }
}

}  // namespace

SceneObject& Scene::Create(std::string name, bool active) {
  return SceneRuntime::Get().Create(std::move(name), nullptr, active);
}

const std::vector<SceneObject*>& Scene::Roots() { return SceneRuntime::Get().roots; }

void Scene::KeepAcrossLoads(SceneObject& object) { object.Root().survivesLoads_ = true; }

void Scene::Clear() {
  // The hooks may make new roots, which go too.
  for (bool found = true; found;) {
    found = false;
    // Walks a copy, since DestroyNow and the hooks can change the list of roots.
    for (SceneObject* root : std::vector(Roots())) {
      // Without the dying_ test, a destroyed root that is still listed would set found on each
      // pass.
      if (root->survivesLoads_ || root->dying_) continue;
      root->DestroyNow();
      found = true;
    }
  }
}

Ref<SceneObject> Scene::FindObject(std::string_view name, Inactive inactive) {
  std::vector<Ref<SceneObject>> found;
  CollectNamed(Roots(), inactive, name, found);
  return found.empty() ? nullptr : found.front();
}

int Scene::LiveEntityCount() { return detail::EntityIdsInUse(); }

void* Scene::Search(detail::TypeQuery& query, Inactive inactive, std::vector<void*>* all) {
  for (const SceneObject* root : Roots()) {
    if (inactive == Inactive::Skip && !root->IsActive()) continue;
    // When all is given, the object's Search collects and returns null, so the loop goes on to the
    // next root.
    if (void* const match = root->Search(query, SceneObject::Scope::Children, inactive, all)) return match;
  }
  return nullptr;
}

}  // namespace orvessa
