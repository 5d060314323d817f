#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/notification.h"
#include "platform/core/time.h"
#include "platform/scene/routine.h"
#include "platform/scene/scene_object.h"

namespace orvessa {

class Collider;
struct Collision;

/// A piece of behaviour on a scene object. Values that a template sets are public members; hooks are overrides.
///
/// Life: OnCreate, at the object's first activation (even when disabled); OnEnable; OnFirstFrame, before any other
/// frame hook; then OnPhysicsStep, OnFrame and OnLateFrame while it is enabled and its object is active; OnDisable; and
/// OnDestroy if it was created. An error in a hook is logged, and everything else still runs. A hook that a class does
/// not override costs nothing. Declare a hook protected only where a subclass must call it.
///
/// A clone is made with the copy constructor and then goes through the same life. Listeners and routines stay behind.
class Component : public Entity {
 public:
  /// Redeclare to run before (lower) or after other classes within each hook. Ties go by creation order.
  static constexpr int kExecutionOrder = 0;
  /// Redeclare as false in a class whose implicit copy constructor does not compile, or see RuntimeOnly.
  static constexpr bool kCloneable = true;

  ~Component() override;

  /// Throws once the component is destroyed.
  SceneObject& Object() const { return *object_; }
  /// The class's own name, without namespaces.
  std::string ClassName() const { return TypeName(typeid(*this)); }

  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled, on an active object: true from OnEnable until OnDisable.
  bool IsActiveAndEnabled() const { return running_; }

  /// Removes this component alone: at the end of the frame, or of the one in which the game-time delay has passed.
  void Destroy(float delay = 0);
  void DestroyNow();

  /// Runs the routine's first step now. It stops for good when the component is disabled or destroyed, or its object
  /// deactivated. On an inactive object nothing starts, and a warning is logged.
  RoutineHandle StartRoutine(Routine routine);
  /// A routine that calls `action` after so much game time.
  RoutineHandle CallAfter(float seconds, std::function<void()> action);
  void StopAllRoutines();

  /// Holds a registration until the component is destroyed: `Keep(button->onClick.Add([this] { Close(); }))`.
  void Keep(Subscription subscription);
  /// Holds it until the next OnDisable.
  void KeepWhileEnabled(Subscription subscription);

  /// The float that the class exposes under this name, for tuning tools; null when there is none.
  virtual float* FloatField(std::string_view name) { return nullptr; }

 protected:
  Component() = default;
  Component(const Component& original);

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnFirstFrame() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  /// These reach every created component of an active object, enabled or not.
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerStay(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}
  virtual void OnCollisionEnter(const Collision& collision) {}
  virtual void OnCollisionStay(const Collision& collision) {}
  virtual void OnCollisionExit(const Collision& collision) {}
  virtual void OnMessage(std::string_view name) {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationQuit() {}

  /// The object or one of its ancestors got another parent. This and the next reach every created component.
  virtual void OnParentChanged() {}
  /// A child was added, removed or reordered, or its own active flag changed.
  virtual void OnChildrenChanged() {}

 private:
  friend class SceneObject;
  friend class SceneRuntime;
  friend class HookList;
  friend struct detail::TypeQuery;

  // Override these four freely. They are private because reaching the default is how the runtime learns that a class
  // does not need the hook.
  virtual void OnPhysicsStep();
  virtual void OnFrame();
  virtual void OnLateFrame();
  /// The object's world pose went stale; not called again until the pose has been read. Only take note here.
  virtual void OnTransformChanged();

  struct Attachments;
  Attachments& GetAttachments();

  Ref<SceneObject> object_;
  detail::ComponentType* type_ = nullptr;
  std::shared_ptr<Attachments> attachments_;
  uint64_t creationOrder_ = 0;
  int hookPositions_[3] = {-1, -1, -1};
  bool enabled_ = true, created_ = false, running_ = false, started_ = false, dying_ = false;
};

/// The field of this name in a table of a class's tuning values, for its `FloatField`; null when there is none.
inline float* FindFloatField(std::string_view name, std::initializer_list<std::pair<std::string_view, float*>> fields) {
  for (const auto& [fieldName, field] : fields) {
    if (fieldName == name) return field;
  }
  return nullptr;
}

}  // namespace orvessa
