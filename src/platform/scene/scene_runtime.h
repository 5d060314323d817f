#pragma once

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/process_state.h"
#include "platform/scene/hook_list.h"
#include "platform/scene/routine_run.h"

namespace orvessa {
namespace detail {

/// From the ids of a subtree to those reserved for its clone.
struct CloneMap {
  std::map<EntityId, EntityId> ids;
};

EntityId ReserveEntityId();
/// Harmless for an id that was released already.
void ReleaseEntityId(EntityId id);
int EntityIdsInUse();

}  // namespace detail

/// What only some components need.
struct Component::Attachments {
  std::vector<Subscription> kept, keptWhileEnabled;
  std::vector<RoutineHandle> routines;
};

/// Owns all objects and components, and takes them through their lives. Internal to the scene module.
///
/// Hooks may do anything to the scene, so every step works on a snapshot and checks each entity's state at its turn.
/// Plain pointers in those snapshots are safe, because memory is freed only by FreeDestroyed, between frames.
class SceneRuntime {
 public:
  static SceneRuntime& Get() { return ProcessState<SceneRuntime>(); }
  ~SceneRuntime();

  /// Logs the error, naming the component and its object.
  static void ReportError(const Component& component, std::string_view where,
                          const std::exception_ptr& error = std::current_exception());
  /// Calls a hook so that its error goes no further than the log.
  template <class Hook>
  static void Call(Component& component, const char* hookName, Hook&& hook) {
    try {
      hook(component);
    } catch (...) {
      ReportError(component, hookName);
    }
  }
  /// Calls it for every created component of the object.
  static void CallAll(SceneObject& object, const char* hookName, const std::function<void(Component&)>& hook);
  void CallEveryActive(const char* hookName, const std::function<void(Component&)>& hook);
  void NotifyPause(bool paused);
  void NotifyQuit();

  std::vector<SceneObject*>& SiblingsOf(const SceneObject& object) {
    return object.parent_ ? object.parent_->children_ : roots;
  }
  SceneObject& Create(std::string name, SceneObject* parent, bool active);
  /// Runs `build` while the new root counts as active itself but is held back; then lets its activity take effect.
  void Build(SceneObject& root, const std::function<void()>& build);
  SceneObject& Clone(const SceneObject& original, SceneObject* parent);
  void Attach(SceneObject& object, Component* component, detail::ComponentType& type);
  static void NotifyChildrenChanged(SceneObject* parent);
  static void NotifyParentChanged(SceneObject& object);
  static void NotifyTransformChanged(SceneObject& object);
  void NoteAbsentHook(Component& component, OptionalHook hook);

  /// Brings the subtree's activity in line with its flags, running the hooks that follow.
  void Refresh(SceneObject& object);
  /// Makes the children of an inactive root roots themselves, all before any hook runs. The holder stays only if it
  /// has components.
  void ActivateAsRoots(SceneObject& holder);
  /// Brings one component in line.
  void Refresh(Component& component);

  void DestroyLater(Entity& entity, float delay);
  void DestroyNow(SceneObject& object);
  void DestroyNow(Component& component);

  RoutineHandle StartRoutine(Component& owner, Routine routine);

  void RunFirstFrameHooks();
  void RunHook(OptionalHook hook) { hookLists_[static_cast<int>(hook)].Run(); }
  void RunRoutines(RoutinePhase phase);
  void DestroyDue();
  void FreeDestroyed();

  std::vector<SceneObject*> roots;

 private:
  struct Doom {
    Ref<Entity> entity;
    double gameTime;
  };

  template <class T>
  T& Own(T* entity);
  void Link(SceneObject& object, SceneObject* parent);
  void Adopt(SceneObject& object, Component* component, detail::ComponentType& type);
  void SpreadActivity(SceneObject& object, std::vector<Component*>& affected) const;
  void RefreshInOrder(std::vector<Component*> components);
  void Start(Component& component);
  void Stop(Component& component);
  void Finish(Component& component);
  void Bury(Entity& entity);

  std::unordered_map<Entity*, std::shared_ptr<Entity>> live_;
  std::vector<std::shared_ptr<Entity>> destroyed_;
  std::vector<const SceneObject*> beingBuilt_;
  std::vector<Doom> doomed_;
  std::vector<Ref<Component>> awaitingFirstFrame_;
  HookList hookLists_[3] = {HookList(OptionalHook::PhysicsStep), HookList(OptionalHook::Frame),
                            HookList(OptionalHook::LateFrame)};
  std::vector<std::shared_ptr<RoutineRun>> routines_;
  uint64_t nextCreationOrder_ = 0;
};

}  // namespace orvessa
