/*
 * Offers the item to a collector that touches it; if the collector refuses at either step, the
 * item stays for a later touch.
 */
#include "input/character/capsule_collectable.h"

#include "platform/physics/collider.h"

namespace orvessa::input {

void CapsuleCollectable::OnTriggerEnter(Collider& other) {
  const Ref<CanCollect> collector = other.Object().Find<CanCollect>();
  if (collected_ || !collector || !collector->CanCollectItem(*this) || !collector->Collect(*this)) return;
  collected_ = true;
  if (collectEffect) Instantiate(collectEffect, Object().Position(), Quaternion::Identity());
  Object().Destroy();
}

}  // namespace orvessa::input
