#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/matrix.h"
#include "platform/scene/component_type.h"
#include "platform/scene/layers.h"
#include "platform/scene/ref.h"

namespace orvessa {

class Collider;
struct Collision;

/// Whether a look-up also visits inactive objects. The object that is asked is always visited.
enum class Inactive { Skip, Include };
/// What stays as it is when an object gets another parent.
enum class KeepPose { World, Local };
enum class Space { Self, World };
enum class ContactPhase { Enter, Stay, Exit };

/// A node of the scene: a name, a transform, children and components. The scene owns it; hold a Ref to it.
class SceneObject final : public Entity {
 public:
  /// Need not be unique. FindChild and FindDescendant look objects up by it, and Path joins it with its ancestors'.
  std::string name;

  ~SceneObject() override;

  int Layer() const { return layer_; }
  /// 0..31. A new child starts on its parent's layer.
  void SetLayer(int layer);
  void SetLayerRecursively(int layer);

  // Activity and life.

  bool IsActiveSelf() const { return activeSelf_; }
  /// Active itself, like all its ancestors.
  bool IsActive() const { return active_; }
  /// The hooks that follow from it run before this returns: by execution order, then parents before children.
  void SetActive(bool active);
  /// With all below it: at the end of the frame, or of the one in which the game-time delay has passed.
  void Destroy(float delay = 0);
  /// Refs read as empty at once. The memory lasts until the frame ends, so a hook may destroy its own object.
  void DestroyNow();
  /// Destroys every child now.
  void DestroyChildren();
  /// A copy of this subtree under `parent` (null: the root), with the same local pose and active flag. Refs into the
  /// subtree point into the copy.
  SceneObject& Clone(SceneObject* parent) const;

  // Hierarchy.

  SceneObject& AddChild(std::string name, Vector3 localPosition = {});
  /// Null for a root.
  SceneObject* Parent() const { return parent_; }
  SceneObject& Root();
  /// The object becomes the last child. Throws std::logic_error for a parent within its own subtree.
  void SetParent(SceneObject* parent, KeepPose keep = KeepPose::World);
  /// True for the object itself too.
  bool IsDescendantOf(const SceneObject& ancestor) const;
  int ChildCount() const { return static_cast<int>(children_.size()); }
  /// Throws for a bad index.
  SceneObject& Child(int index) const;
  /// The live list: use Children where the loop can add, move or destroy children.
  const std::vector<SceneObject*>& ChildList() const { return children_; }
  /// A snapshot.
  std::vector<Ref<SceneObject>> Children() const;
  /// By a path of names, such as "Body/Head".
  Ref<SceneObject> FindChild(std::string_view path) const;
  /// The first of this name at any depth, active or not.
  Ref<SceneObject> FindDescendant(std::string_view name) const;
  int SiblingIndex() const;
  /// Clamped to the siblings there are.
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  /// "Root/Child/Name", for messages.
  std::string Path() const;

  // Transform. Setters return the object, so that they chain.

  Vector3 LocalPosition() const { return localPosition_; }
  Quaternion LocalRotation() const { return localRotation_; }
  Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  Vector3 LocalScale() const { return localScale_; }
  SceneObject& SetLocalPosition(Vector3 position);
  SceneObject& SetLocalRotation(Quaternion rotation);
  SceneObject& SetLocalEulerAngles(Vector3 angles) { return SetLocalRotation(Quaternion::Euler(angles)); }
  SceneObject& SetLocalScale(Vector3 scale);
  SceneObject& SetLocalScale(float scale) { return SetLocalScale(Vector3::One() * scale); }

  Vector3 Position() const { return World().matrix.Position(); }
  Quaternion Rotation() const { return World().rotation; }
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  /// The scale in the world, as far as three numbers can tell it under a rotated, stretched parent.
  Vector3 LossyScale() const;
  SceneObject& SetPosition(Vector3 position);
  SceneObject& SetRotation(Quaternion rotation);
  SceneObject& SetEulerAngles(Vector3 angles) { return SetRotation(Quaternion::Euler(angles)); }

  Vector3 Right() const { return Rotation() * Vector3::Right(); }
  Vector3 Up() const { return Rotation() * Vector3::Up(); }
  Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
  void Translate(Vector3 offset, Space space = Space::Self);
  void Rotate(Quaternion turn, Space space = Space::Self);
  void RotateAround(Vector3 point, Vector3 axis, float degrees);
  /// Keeps the rotation when the target is where the object stands.
  void LookAt(Vector3 target, Vector3 up = Vector3::Up());

  const Matrix4x4& LocalToWorld() const { return World().matrix; }
  Vector3 TransformPoint(Vector3 local) const { return LocalToWorld().MultiplyPoint3x4(local); }
  /// An axis with scale 0 gives 0.
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return Rotation().Inverse() * world; }

  // Components. A look-up takes a class, a base class or an interface, and goes in hierarchy order.

  /// On an active object, OnCreate and OnEnable run before this returns.
  template <class T, class... Args>
  T& Add(Args&&... args) {
    T* component = new T(std::forward<Args>(args)...);
    Attach(component, detail::componentType<T>);
    return *component;
  }
  /// For a class that is constructed from its Settings: `Add<SphereCollider>({.radius = 2})`.
  template <class T>
  T& Add(const typename T::Settings& settings) {
    return Add<T, const typename T::Settings&>(settings);
  }
  template <class T>
  T& GetOrAdd() {
    const Ref<T> found = Find<T>();
    return found ? *found : Add<T>();
  }

  /// Throws MissingReferenceError when there is none.
  template <class T>
  T& Get() const {
    return *static_cast<T*>(Require(detail::typeQuery<T>));
  }
  template <class T>
  Ref<T> Find() const {
    return First<T>(Scope::Self, Inactive::Include);
  }
  /// On this object or below it.
  template <class T>
  Ref<T> FindInChildren(Inactive inactive = Inactive::Skip) const {
    return First<T>(Scope::Children, inactive);
  }
  /// On this object or above it.
  template <class T>
  Ref<T> FindInParents(Inactive inactive = Inactive::Skip) const {
    return First<T>(Scope::Parents, inactive);
  }
  template <class T>
  std::vector<Ref<T>> FindAll() const {
    return All<T>(Scope::Self, Inactive::Include);
  }
  template <class T>
  std::vector<Ref<T>> FindAllInChildren(Inactive inactive = Inactive::Skip) const {
    return All<T>(Scope::Children, inactive);
  }
  template <class T>
  std::vector<Ref<T>> FindAllInParents(Inactive inactive = Inactive::Skip) const {
    return All<T>(Scope::Parents, inactive);
  }

  /// These three call the matching hook of this object's components, if it is active.
  void SendMessage(std::string_view message);
  void NotifyTrigger(ContactPhase phase, Collider& other);
  void NotifyCollision(ContactPhase phase, const Collision& collision);

 private:
  friend class Scene;
  friend class SceneRuntime;

  enum class Scope { Self, Children, Parents };
  struct WorldPose {
    Matrix4x4 matrix;
    Quaternion rotation;
  };

  SceneObject() = default;
  SceneObject(const SceneObject& original);

  const WorldPose& World() const {
    if (worldIsStale_) UpdateWorld();
    return world_;
  }
  void UpdateWorld() const;
  void InvalidateWorld();
  Vector3 ParentPointFromWorld(Vector3 world) const;

  /// Takes ownership.
  void Attach(Component* component, detail::ComponentType& type);
  /// Gives the first match, or collects all of them when `all` is given.
  void* Search(detail::TypeQuery& query, Scope scope, Inactive inactive, std::vector<void*>* all) const;
  void* Require(detail::TypeQuery& query) const;

  template <class T>
  Ref<T> First(Scope scope, Inactive inactive) const {
    return static_cast<T*>(Search(detail::typeQuery<T>, scope, inactive, nullptr));
  }
  template <class T>
  std::vector<Ref<T>> All(Scope scope, Inactive inactive) const {
    std::vector<void*> found;
    Search(detail::typeQuery<T>, scope, inactive, &found);
    return ToRefs<T>(found);
  }
  template <class T>
  static std::vector<Ref<T>> ToRefs(const std::vector<void*>& found) {
    std::vector<Ref<T>> refs(found.size());
    for (size_t i = 0; i < found.size(); ++i) refs[i] = static_cast<T*>(found[i]);
    return refs;
  }

  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<Component*> components_;
  Vector3 localPosition_, localScale_ = Vector3::One();
  Quaternion localRotation_;
  mutable WorldPose world_;
  mutable bool worldIsStale_ = true;
  int layer_ = 0;
  bool activeSelf_ = true, active_ = false, dying_ = false, survivesLoads_ = false;
};

}  // namespace orvessa
