/*
 * Takes scene objects and components from creation through activation to destruction. After a
 * change of flags, SpreadActivity works out the effective activity of a subtree and gathers the
 * components concerned, which are then refreshed in execution order, each running the hooks its
 * own state calls for. Destruction marks entities as dying, runs the closing hooks, then moves
 * ownership from live_ to destroyed_, so plain pointers hold until FreeDestroyed. Hooks may
 * re-enter this code, so state is set before a hook is called and read again after it.
 */
#include "platform/scene/scene_runtime.h"

#include <algorithm>

namespace orvessa {
namespace {

/// Parents before children.
void CollectSubtree(const SceneObject& object, std::vector<SceneObject*>& subtree) {
  subtree.push_back(const_cast<SceneObject*>(&object));
  for (const SceneObject* child : object.ChildList()) CollectSubtree(*child, subtree);
}

std::vector<SceneObject*> Subtree(const SceneObject& object) {
  std::vector<SceneObject*> subtree;
  CollectSubtree(object, subtree);
  return subtree;
}

/// Classes are numbered for the life of the process, as the look-ups' caches are.
constinit int componentTypeCount = 0;

}  // namespace

SceneRuntime::~SceneRuntime() {
  routines_.clear();
  live_.clear();
  destroyed_.clear();
}

void SceneRuntime::ReportError(const Component& component, std::string_view where, const std::exception_ptr& error) {
  const std::string place = component.object_ ? component.object_->Path() : "a destroyed object";
  Log::Exception(fmt::format("{}.{} on {}", component.ClassName(), where, place), error);
}

void SceneRuntime::CallAll(SceneObject& object, const char* hookName, const std::function<void(Component&)>& hook) {
  // Components are in creation order, which finds the next one however the list changes meanwhile.
  const auto& components = object.components_;
  // `end` keeps out components that the hooks add. With orders 3, 7 and 9 and a counter of 12, the
  // search from 0 finds 3, then from 4 finds 7, or 9 if the first hook destroyed 7; a component
  // added meanwhile gets 12 and ends the loop.
  for (uint64_t next = 0, end = Get().nextCreationOrder_;;) {
    const auto found = std::ranges::lower_bound(components, next, {}, &Component::creationOrder_);
    if (found == components.end() || (*found)->creationOrder_ >= end) return;
    Component& component = **found;
    next = component.creationOrder_ + 1;
    if (component.created_ && !component.dying_) Call(component, hookName, hook);
  }
}

void SceneRuntime::CallEveryActive(const char* hookName, const std::function<void(Component&)>& hook) {
  std::vector<SceneObject*> objects;
  for (const SceneObject* root : roots) CollectSubtree(*root, objects);
  for (SceneObject* object : objects) {
    if (object->active_) CallAll(*object, hookName, hook);
  }
}

void SceneRuntime::NotifyPause(bool paused) {
  CallEveryActive("OnApplicationPause", [paused](Component& c) { c.OnApplicationPause(paused); });
}

void SceneRuntime::NotifyQuit() { CallEveryActive("OnApplicationQuit", &Component::OnApplicationQuit); }

void SceneRuntime::NotifyChildrenChanged(SceneObject* parent) {
  if (parent) CallAll(*parent, "OnChildrenChanged", &Component::OnChildrenChanged);
}

void SceneRuntime::NotifyParentChanged(SceneObject& object) {
  for (SceneObject* moved : Subtree(object)) CallAll(*moved, "OnParentChanged", &Component::OnParentChanged);
}

void SceneRuntime::NotifyTransformChanged(SceneObject& object) {
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& component = *object.components_[i];
    if (component.created_ && !(component.type_->absentHooks & Bit(OptionalHook::TransformChanged))) {
      Call(component, "OnTransformChanged", std::mem_fn(&Component::OnTransformChanged));
    }
  }
}

void SceneRuntime::NoteAbsentHook(Component& component, OptionalHook hook) {
  component.type_->absentHooks |= Bit(hook);
  // The bit is shared by the whole class, while the removal concerns this one component.
  // OnTransformChanged has no hook list, as NotifyTransformChanged calls it directly.
  if (hook != OptionalHook::TransformChanged) hookLists_[static_cast<int>(hook)].Remove(component);
}

template <class T>
T& SceneRuntime::Own(T* entity) {
  live_.emplace(entity, std::shared_ptr<Entity>(entity));
  return *entity;
}

void SceneRuntime::Link(SceneObject& object, SceneObject* parent) {
  // The parent must be set first, as SiblingsOf picks the list by it.
  object.parent_ = parent;
  SiblingsOf(object).push_back(&object);
}

SceneObject& SceneRuntime::Create(std::string name, SceneObject* parent, bool active) {
  // DestroyNow works through a subtree collected at its start, so a child added to a dying parent
  // would be left out.
  if (parent && parent->dying_) throw MissingReferenceError("Cannot add a child to the destroyed " + parent->name);
  SceneObject& object = Own(new SceneObject);
  object.name = std::move(name);
  object.layer_ = parent ? parent->layer_ : 0;
  object.activeSelf_ = active;
  object.active_ = active && (!parent || parent->active_);
  Link(object, parent);
  NotifyChildrenChanged(parent);
  return object;
}

void SceneRuntime::Build(SceneObject& root, const std::function<void()>& build) {
  {
    beingBuilt_.push_back(&root);
    // Also takes the root off when `build` throws. It has to be off before Refresh, or
    // SpreadActivity would still hold it back.
    const Subscription release([this] { beingBuilt_.pop_back(); });
    root.activeSelf_ = true;
    build();
  }
  Refresh(root);
  NotifyChildrenChanged(root.parent_);
}

void SceneRuntime::Adopt(SceneObject& object, Component* component, detail::ComponentType& type) {
  if (type.index < 0) type.index = componentTypeCount++;
  Own(component);
  component->object_ = object;
  component->type_ = &type;
  // Numbers only grow and components are appended, so each list stays sorted, which the binary
  // search in CallAll relies on.
  component->creationOrder_ = nextCreationOrder_++;
  object.components_.push_back(component);
}

void SceneRuntime::Attach(SceneObject& object, Component* component, detail::ComponentType& type) {
  if (object.dying_) {
    delete component;
    throw MissingReferenceError("Cannot add a component to the destroyed " + object.name);
  }
  Adopt(object, component, type);
  Refresh(*component);
}

SceneObject& SceneRuntime::Clone(const SceneObject& original, SceneObject* parent) {
  if (parent && parent->dying_) throw MissingReferenceError("Cannot add a child to the destroyed " + parent->name);
  // Collected before anything is linked, so cloning an object into its own subtree does not copy
  // the copy.
  const std::vector<SceneObject*> originals = Subtree(original);
  for (const SceneObject* object : originals) {
    for (const Component* component : object->components_) {
      if (!component->type_->clone) throw std::logic_error(component->ClassName() + " cannot be cloned");
    }
  }

  // With all ids reserved first, a Ref can be remapped before its new target exists.
  detail::CloneMap map;
  for (const SceneObject* object : originals) {
    map.ids[object->id_] = detail::ReserveEntityId();
    for (const Component* component : object->components_) map.ids[component->id_] = detail::ReserveEntityId();
  }

  std::unordered_map<const SceneObject*, SceneObject*> copies;
  detail::activeClone = &map;
  try {
    for (const SceneObject* object : originals) {
      SceneObject& copy = Own(new SceneObject(*object));
      copies[object] = &copy;
      // Parents come first in the list, so the copy of a child's parent is already in `copies`.
      Link(copy, object == &original ? parent : copies.at(object->parent_));
      for (const Component* source : object->components_) Adopt(copy, source->type_->clone(*source), *source->type_);
    }
  } catch (...) {
    detail::activeClone = nullptr;
    if (!copies.empty()) DestroyNow(*copies.at(&original));
    for (const auto& reserved : map.ids) detail::ReleaseEntityId(reserved.second);
    throw;
  }
  detail::activeClone = nullptr;

  SceneObject& root = *copies.at(&original);
  Refresh(root);
  NotifyChildrenChanged(parent);
  return root;
}

void SceneRuntime::SpreadActivity(SceneObject& object, std::vector<Component*>& affected) const {
  const bool active = object.activeSelf_ && !object.dying_ && (!object.parent_ || object.parent_->active_) &&
                      std::ranges::count(beingBuilt_, &object) == 0;
  // Children depend on this object only through active_, so an unchanged result ends the walk. A
  // switched-off child of an object that turns active stays inactive, and its branch is not
  // gathered.
  if (std::exchange(object.active_, active) == active) return;
  affected.insert(affected.end(), object.components_.begin(), object.components_.end());
  for (SceneObject* child : object.children_) SpreadActivity(*child, affected);
}

void SceneRuntime::Refresh(SceneObject& object) {
  std::vector<Component*> affected;
  SpreadActivity(object, affected);
  RefreshInOrder(std::move(affected));
}

void SceneRuntime::ActivateAsRoots(SceneObject& holder) {
  std::vector<Component*> affected;
  // Detached first, so that the holder's own activation does not reach them through the old
  // parent.
  const std::vector<SceneObject*> children = std::exchange(holder.children_, {});
  holder.activeSelf_ = true;
  SpreadActivity(holder, affected);
  for (SceneObject* child : children) {
    Link(*child, nullptr);
    child->InvalidateWorld();
    SpreadActivity(*child, affected);
  }
  if (holder.components_.empty()) DestroyNow(holder);
  RefreshInOrder(std::move(affected));
}

void SceneRuntime::RefreshInOrder(std::vector<Component*> components) {
  // Stable, so equal orders keep parents before children and creation order within an object:
  // orders 0, -5, 0 run as -5, the first 0, the second 0.
  std::ranges::stable_sort(components, {}, [](const Component* c) { return c->type_->executionOrder; });
  for (Component* component : components) Refresh(*component);
}

void SceneRuntime::Refresh(Component& component) {
  const auto isActive = [&] { return !component.dying_ && component.object_ && component.object_->active_; };
  // Marked before the call, so a refresh from within OnCreate does not repeat it. Only the
  // object's activity counts here, so a disabled component is created too.
  if (isActive() && !std::exchange(component.created_, true))
    Call(component, "OnCreate", std::mem_fn(&Component::OnCreate));

  const bool shouldRun = isActive() && component.enabled_;
  if (shouldRun && !component.running_) {
    Start(component);
  } else if (!shouldRun && component.running_) {
    Stop(component);
  } else if (!isActive()) {
    // A disabled component on an active object keeps the routines it has started since; they end
    // here once the object is inactive.
    component.StopAllRoutines();
  }
}

void SceneRuntime::Start(Component& component) {
  component.running_ = true;
  // A component joins the hook lists only when its first frame comes. Enabled, disabled and
  // enabled again before that, it is queued twice, and RunFirstFrameHooks skips the second entry
  // by started_.
  if (component.started_) {
    for (HookList& list : hookLists_) list.Add(component);
  } else {
    awaitingFirstFrame_.push_back(component);
  }
  Call(component, "OnEnable", std::mem_fn(&Component::OnEnable));
}

void SceneRuntime::Stop(Component& component) {
  component.running_ = false;
  for (HookList& list : hookLists_) list.Remove(component);
  component.StopAllRoutines();
  // The member is empty before the old subscriptions are released at the end of the statement, so
  // code they run finds no half-cleared list.
  if (component.attachments_) std::exchange(component.attachments_->keptWhileEnabled, {});
  Call(component, "OnDisable", std::mem_fn(&Component::OnDisable));
}

void SceneRuntime::Finish(Component& component) {
  // With dying_ set, Refresh sees the component as inactive and stops it if it runs, so OnDisable
  // comes before OnDestroy. OnDestroy goes only to components that had OnCreate called.
  if (std::exchange(component.dying_, true)) return;
  Refresh(component);
  if (component.created_) Call(component, "OnDestroy", std::mem_fn(&Component::OnDestroy));
  component.attachments_.reset();
}

void SceneRuntime::Bury(Entity& entity) {
  entity.Retire();
  if (auto owned = live_.extract(&entity)) destroyed_.push_back(std::move(owned.mapped()));
}

void SceneRuntime::DestroyLater(Entity& entity, float delay) { doomed_.push_back({entity, Time::Game() + delay}); }

void SceneRuntime::DestroyNow(Component& component) {
  if (component.dying_) return;
  Finish(component);
  if (component.object_) std::erase(component.object_->components_, &component);
  Bury(component);
  component.object_ = nullptr;
}

void SceneRuntime::DestroyNow(SceneObject& object) {
  if (object.dying_) return;
  // A dying object takes no children or components and keeps its parent, so no hook can change this subtree's members.
  const std::vector<SceneObject*> subtree = Subtree(object);
  // The whole subtree is marked before any hook runs, so a hook's attempt to destroy a member
  // returns at once.
  for (SceneObject* member : subtree) member->dying_ = true;
  // Stops what is running, in execution order across the subtree, before the first OnDestroy of
  // the loop below.
  Refresh(object);
  for (SceneObject* member : subtree) {
    for (Component* component : std::vector(member->components_)) Finish(*component);
  }
  // A hook may have destroyed an ancestor, and this subtree with it.
  if (!object.IsAlive()) return;

  SceneObject* const parent = object.parent_;
  // Done while parent_ is still set, since SiblingsOf needs it.
  std::erase(SiblingsOf(object), &object);
  for (SceneObject* member : subtree) {
    for (Component* component : std::exchange(member->components_, {})) Bury(*component);
    member->children_.clear();
    member->parent_ = nullptr;
    Bury(*member);
  }
  NotifyChildrenChanged(parent);
}

void SceneRuntime::DestroyDue() {
  // An entity already gone counts as due, so its entry is dropped. The margin makes one set for
  // 2.0 due at 1.9999995.
  const auto isDue = [](const Doom& doom) { return !doom.entity || doom.gameTime <= Time::Game() + 1e-6; };
  // What the hooks destroy in their turn goes within the same frame.
  while (std::ranges::any_of(doomed_, isDue)) {
    // Taken out first, as hooks may add entries while the batch is worked through; those not yet
    // due go back.
    for (const Doom& doom : std::exchange(doomed_, {})) {
      if (!isDue(doom)) {
        doomed_.push_back(doom);
      } else if (const auto object = doom.entity.As<SceneObject>()) {
        DestroyNow(*object);
      } else if (const auto component = doom.entity.As<Component>()) {
        DestroyNow(*component);
      }
    }
  }
}

void SceneRuntime::FreeDestroyed() {
  while (!destroyed_.empty()) std::exchange(destroyed_, {});
}

RoutineHandle SceneRuntime::StartRoutine(Component& owner, Routine routine) {
  const auto run = std::make_shared<RoutineRun>(owner, std::move(routine));
  auto& handles = owner.GetAttachments().routines;
  std::erase_if(handles, [](const RoutineHandle& handle) { return !handle.IsRunning(); });
  handles.emplace_back(run);
  routines_.push_back(run);
  // Comes last, as whatever Start runs may destroy the owner and with it `handles`; the run is on
  // record by then.
  run->Start();
  return RoutineHandle(run);
}

void SceneRuntime::RunRoutines(RoutinePhase phase) {
  // The count is fixed, so routines started by a poll wait for the next call; finished ones are
  // removed only after the loop, which keeps the indices valid.
  for (size_t i = 0, count = routines_.size(); i < count; ++i) routines_[i]->Poll(phase);
  std::erase_if(routines_, [](const auto& run) { return !run->IsRunning(); });
}

void SceneRuntime::RunFirstFrameHooks() {
  while (!awaitingFirstFrame_.empty()) {
    std::vector<Component*> batch;
    for (const Ref<Component>& waiting : std::exchange(awaitingFirstFrame_, {})) {
      if (waiting) batch.push_back(waiting.Get());
    }
    std::ranges::sort(batch, HookList::RunsBefore);
    for (Component* component : batch) {
      // A component disabled meanwhile keeps started_ false, so its next Start queues it again.
      if (!component->running_ || std::exchange(component->started_, true)) continue;
      for (HookList& list : hookLists_) list.Add(*component);
      Call(*component, "OnFirstFrame", std::mem_fn(&Component::OnFirstFrame));
    }
  }
}

}  // namespace orvessa
