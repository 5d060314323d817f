/*
 * Implements the hierarchy, activity and component look-ups of a scene node. Links and flags live
 * in the object, while sibling lists, creation, destruction and change notices go through
 * SceneRuntime. The typed look-ups share one walk, Search, which either stops at the first match
 * or collects them all. Moving to another parent is the most delicate path, as pose, lists and
 * notices must change in order.
 */
#include "platform/scene/scene_object.h"

#include <algorithm>

#include "platform/scene/scene_runtime.h"

namespace orvessa {

// Parent, children, components and the active_, dying_ and survivesLoads_ flags are left at their
// defaults, so a fresh copy is outside the tree and inactive. Its world pose starts out stale.
SceneObject::SceneObject(const SceneObject& original)
    : Entity(original),
      name(original.name),
      localPosition_(original.localPosition_),
      localScale_(original.localScale_),
      localRotation_(original.localRotation_),
      layer_(original.layer_),
      activeSelf_(original.activeSelf_) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) ThrowBadIndex(layer, 32);
  layer_ = layer;
}

void SceneObject::SetLayerRecursively(int layer) {
  SetLayer(layer);
  for (SceneObject* child : children_) child->SetLayerRecursively(layer);
}

void SceneObject::SetActive(bool active) {
  if (std::exchange(activeSelf_, active) == active) return;
  SceneRuntime::Get().Refresh(*this);
  SceneRuntime::NotifyChildrenChanged(parent_);
}

void SceneObject::Destroy(float delay) { SceneRuntime::Get().DestroyLater(*this, delay); }

void SceneObject::DestroyNow() { SceneRuntime::Get().DestroyNow(*this); }

void SceneObject::DestroyChildren() {
  // Loops over a copy, because DestroyNow can change children_.
  for (SceneObject* child : std::vector(children_)) child->DestroyNow();
}

SceneObject& SceneObject::Clone(SceneObject* parent) const { return SceneRuntime::Get().Clone(*this, parent); }

SceneObject& SceneObject::AddChild(std::string childName, Vector3 localPosition) {
  return SceneRuntime::Get().Create(std::move(childName), this, true).SetLocalPosition(localPosition);
}

SceneObject& SceneObject::Root() { return parent_ ? parent_->Root() : *this; }

void SceneObject::SetParent(SceneObject* parent, KeepPose keep) {
  if (parent == parent_ || dying_) return;
  if (parent && parent->dying_) throw MissingReferenceError("Cannot add a child to the destroyed " + parent->name);
  // IsDescendantOf counts the object itself, so this also refuses to make it its own parent.
  if (parent && parent->IsDescendantOf(*this)) throw std::logic_error(Path() + " cannot become its own descendant");

  // Read while parent_ is still the old one; after the switch these would give the pose under the
  // new parent.
  const Vector3 position = Position(), scale = LossyScale();
  const Quaternion rotation = Rotation();
  SceneRuntime& runtime = SceneRuntime::Get();
  // SiblingsOf is asked on both sides of the change to parent_: first for the list to leave, then
  // for the one to join.
  std::erase(runtime.SiblingsOf(*this), this);
  SceneObject* const oldParent = std::exchange(parent_, parent);
  runtime.SiblingsOf(*this).push_back(this);
  // The cached world pose belongs to the old parent, and with KeepPose::Local no setter below
  // would drop it.
  InvalidateWorld();

  if (keep == KeepPose::World) {
    SetPosition(position).SetRotation(rotation);
    // Along an axis that either parent flattens, the world's scale tells nothing: the local one stays.
    const Vector3 oldLocal = localScale_, inherited = SetLocalScale(1).LossyScale();
    // inherited was measured with a local scale of 1, so it is the new parent's share. A world
    // scale of 6 under an inherited 2 gives a local 3.
    const auto fit = [&](int axis) {
      return inherited[axis] == 0 || scale[axis] == 0 ? oldLocal[axis] : scale[axis] / inherited[axis];
    };
    SetLocalScale({fit(0), fit(1), fit(2)});
  }

  SceneRuntime::NotifyParentChanged(*this);
  runtime.Refresh(*this);
  SceneRuntime::NotifyChildrenChanged(oldParent);
  SceneRuntime::NotifyChildrenChanged(parent);
}

bool SceneObject::IsDescendantOf(const SceneObject& ancestor) const {
  return this == &ancestor || (parent_ && parent_->IsDescendantOf(ancestor));
}

SceneObject& SceneObject::Child(int index) const { return *At(children_, index); }

std::vector<Ref<SceneObject>> SceneObject::Children() const { return {children_.begin(), children_.end()}; }

Ref<SceneObject> SceneObject::FindChild(std::string_view path) const {
  const size_t slash = path.find('/');
  // Body/Head looks for Body here and hands Head to that child; without a slash, the whole path is
  // the name. Only the first child of that name is entered, not a later namesake.
  const auto child = std::ranges::find(children_, path.substr(0, slash), &SceneObject::name);
  if (child == children_.end()) return nullptr;
  return slash == path.npos ? Ref(*child) : (*child)->FindChild(path.substr(slash + 1));
}

// Goes depth first: a child's whole subtree comes before its next sibling. The object itself is
// not compared.
Ref<SceneObject> SceneObject::FindDescendant(std::string_view wanted) const {
  for (SceneObject* child : children_) {
    if (child->name == wanted) return child;
    if (const auto found = child->FindDescendant(wanted)) return found;
  }
  return nullptr;
}

int SceneObject::SiblingIndex() const {
  const auto& siblings = SceneRuntime::Get().SiblingsOf(*this);
  return static_cast<int>(std::ranges::find(siblings, this) - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index) {
  auto& siblings = SceneRuntime::Get().SiblingsOf(*this);
  index = ClampInt(index, 0, static_cast<int>(siblings.size()) - 1);
  if (dying_ || siblings[index] == this) return;
  // The index counts in the finished list: in A B C, moving A to 1 leaves B C and then gives B A
  // C.
  std::erase(siblings, this);
  siblings.insert(siblings.begin() + index, this);
  SceneRuntime::NotifyChildrenChanged(parent_);
}

void SceneObject::SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

std::string SceneObject::Path() const { return parent_ ? parent_->Path() + '/' + name : name; }

void SceneObject::Attach(Component* component, detail::ComponentType& type) {
  SceneRuntime::Get().Attach(*this, component, type);
}

void* SceneObject::Search(detail::TypeQuery& query, Scope scope, Inactive inactive, std::vector<void*>* all) const {
  for (Component* component : components_) {
    // Callers cast this pointer straight to T*, so Match must give the address of the T, which can
    // differ from that of the Component.
    void* const match = query.Match(*component);
    if (match && !all) return match;
    if (match) all->push_back(match);
  }

  if (scope == Scope::Children) {
    for (const SceneObject* child : children_) {
      // Tests the child's own flag, because active_ is false everywhere below an inactive starting
      // object, whose switched-on children are still to be searched.
      if (inactive == Inactive::Skip && !child->activeSelf_) continue;
      if (void* const match = child->Search(query, scope, inactive, all)) return match;
    }
  } else if (scope == Scope::Parents) {
    // Inactive ancestors are stepped over, so an active one above them is still reached. The test
    // belongs here, since Search does not check the object it starts on.
    const SceneObject* ancestor = parent_;
    while (ancestor && inactive == Inactive::Skip && !ancestor->active_) ancestor = ancestor->parent_;
    if (ancestor) return ancestor->Search(query, scope, inactive, all);
  }
  return nullptr;
}

void* SceneObject::Require(detail::TypeQuery& query) const {
  if (void* const match = Search(query, Scope::Self, Inactive::Include, nullptr)) return match;
  throw MissingReferenceError(Path() + " has no " + TypeName(query.info));
}

void SceneObject::SendMessage(std::string_view message) {
  if (active_) SceneRuntime::CallAll(*this, "OnMessage", [&](Component& c) { c.OnMessage(message); });
}

void SceneObject::NotifyTrigger(ContactPhase phase, Collider& other) {
  // Indexed by ContactPhase, so both must keep the same order: Exit is 2 and picks OnTriggerExit.
  static constexpr std::array kHooks{&Component::OnTriggerEnter, &Component::OnTriggerStay, &Component::OnTriggerExit};
  const auto call = [&](Component& c) { (c.*kHooks[static_cast<int>(phase)])(other); };
  if (active_) SceneRuntime::CallAll(*this, "OnTrigger", call);
}

void SceneObject::NotifyCollision(ContactPhase phase, const Collision& collision) {
  static constexpr std::array kHooks{&Component::OnCollisionEnter, &Component::OnCollisionStay,
                                     &Component::OnCollisionExit};
  const auto call = [&](Component& c) { (c.*kHooks[static_cast<int>(phase)])(collision); };
  if (active_) SceneRuntime::CallAll(*this, "OnCollision", call);
}

}  // namespace orvessa
