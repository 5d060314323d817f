/*
 * Finds objects by a text id, first in a process-wide table that ObjectId components fill on
 * creation, then by searching the scene; a snapping component uses this to place itself at its
 * target.
 */
#include "world/scene/object_id.h"

#include <map>

#include "platform/core/process_state.h"
#include "platform/core/strings.h"
#include "platform/scene/scene.h"

namespace orvessa::world {

namespace {

struct RegisteredIds {
  std::map<std::string, Ref<SceneObject>, std::less<>> all;
};

}  // namespace

Ref<SceneObject> ObjectId::FindWithId(std::string_view objectId) {
  const auto& all = ProcessState<RegisteredIds>().all;
  if (const auto found = all.find(objectId); found != all.end() && found->second) return found->second;
  // Also reached when the table has the id but its object is gone.
  for (const Ref<ObjectId>& candidate : Scene::FindAll<ObjectId>(Inactive::Include)) {
    if (candidate->id == objectId) return candidate->Object();
  }
  return nullptr;
}

void ObjectId::OnCreate() {
  if (!IsBlank(id)) ProcessState<RegisteredIds>().all[id] = Object();
}

void ObjectId::OnDestroy() { ProcessState<RegisteredIds>().all.erase(id); }

void SnapToObjectWithId::OnFrame() {
  // Keeps what it found, so the lookup runs again only while there is no target.
  if (!target_) target_ = ObjectId::FindWithId(id);
  if (!target_) return;
  Object().SetPosition(target_->Position() + offset);
  if (updateOnce) SetEnabled(false);
}

}  // namespace orvessa::world
