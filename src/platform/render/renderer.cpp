/*
 * Manages a renderer's material slots and its place in the list of enabled renderers. A slot
 * refers to a shared material until OwnMaterial swaps in a copy, which later calls return again.
 */
#include "platform/render/renderer.h"

#include "platform/scene/enabled_list.h"

namespace orvessa {

Renderer::Slot::Slot(const Slot& other)
    : material(other.owned ? MakeMaterial(*other.material) : other.material), owned(other.owned) {}

Renderer::Renderer(MaterialPtr material) { SetMaterial(std::move(material)); }

const MaterialPtr& Renderer::SharedMaterial(int index) const { return At(slots_, index).material; }

void Renderer::SetMaterial(MaterialPtr material, int index) {
  // Only the index just past the end grows the list; At throws for one further out.
  if (index == MaterialCount()) slots_.emplace_back();
  Slot& slot = At(slots_, index);
  slot.material = material ? std::move(material) : materials::Matte();
  slot.owned = false;
}

const MaterialPtr& Renderer::OwnMaterial(int index) {
  Slot& slot = At(slots_, index);
  if (!slot.owned) slot.material = MakeMaterial(*slot.material);
  slot.owned = true;
  return slot.material;
}

void Renderer::OnEnable() {
  auto& all = EnabledList<Renderer>();
  registryIndex_ = all.size();
  all.push_back(this);
}

void Renderer::OnDisable() {
  auto& all = EnabledList<Renderer>();
  // Fills the gap with the last entry, which must then learn its new index. This costs the same
  // however long the list is, but changes its order.
  all[registryIndex_] = all.back();
  all[registryIndex_]->registryIndex_ = registryIndex_;
  all.pop_back();
}

const std::vector<Renderer*>& EnabledRenderers() { return EnabledList<Renderer>(); }

}  // namespace orvessa
