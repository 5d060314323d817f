#include "platform/scene/ref.h"

#include <vector>

#include "platform/core/errors.h"
#include "platform/scene/scene_runtime.h"

namespace orvessa {
namespace {

// The table outlives process resets, so that a Ref from before one stays empty.
constinit detail::EntitySlot emptySlot;
constinit std::vector<detail::EntitySlot> slots;
constinit std::vector<uint32_t> freeSlots;

}  // namespace

namespace detail {

constinit EntitySlot* entitySlots = &emptySlot;
constinit thread_local const CloneMap* activeClone = nullptr;

EntityId ReserveEntityId() {
  if (freeSlots.empty()) {
    if (slots.empty()) slots.emplace_back();
    freeSlots.push_back(static_cast<uint32_t>(slots.size()));
    slots.push_back({nullptr, 1});
    entitySlots = slots.data();
  }
  const uint32_t slot = freeSlots.back();
  freeSlots.pop_back();
  return {slot, slots[slot].generation};
}

void ReleaseEntityId(EntityId id) {
  if (slots[id.slot].generation != id.generation) return;
  slots[id.slot] = {nullptr, id.generation + 1};
  freeSlots.push_back(id.slot);
}

int EntityIdsInUse() { return slots.empty() ? 0 : static_cast<int>(slots.size() - 1 - freeSlots.size()); }

EntityId RemapForClone(EntityId id) {
  const auto found = activeClone->ids.find(id);
  return found == activeClone->ids.end() ? id : found->second;
}

void ThrowEmptyRef(const std::type_info& refType) {
  throw MissingReferenceError("Followed an empty " + TypeName(refType));
}

}  // namespace detail

Entity::Entity() : id_(detail::ReserveEntityId()) { slots[id_.slot].entity = this; }

Entity::Entity(const Entity& original)
    : enable_shared_from_this(), id_(detail::activeClone ? detail::RemapForClone(original.id_) : original.id_) {
  if (id_ == original.id_) id_ = detail::ReserveEntityId();
  slots[id_.slot].entity = this;
}

Entity::~Entity() { Retire(); }

void Entity::Retire() { detail::ReleaseEntityId(id_); }

}  // namespace orvessa
