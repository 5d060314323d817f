#include "level/effects/spawn_effects.h"

namespace orvessa::level {

SpawnEffects::SpawnEffects(Template effectPrefab)
    : effectPrefab_(std::move(effectPrefab)),
      effectPool_(std::make_shared<ObjectPool>(ObjectPool::Settings{
          .create = [this]() -> SceneObject& { return Create(); }, .initialCapacity = 10, .maxSize = 50})) {}

SceneObject& SpawnEffects::Create() const {
  SceneObject& effect = Instantiate(effectPrefab_);
  if (const auto pooled = effect.Find<IPooledObject>()) pooled->SetObjectPool(effectPool_);
  return effect;
}

SceneObject& SpawnEffects::MakeEffect(Vector3 position, Quaternion rotation) {
  return effectPool_->Take().SetPosition(position).SetRotation(rotation);
}

SceneObject& SpawnEffects::MakeEffect(SceneObject& attachedTransform) {
  SceneObject& effect = effectPool_->Take();
  effect.SetParent(&attachedTransform);
  return effect.SetLocalPosition({});
}

void PooledLifespan::DestroySelf() {
  if (const auto pool = pool_.lock()) {
    pool->Return(Object());
  } else {
    Lifespan::DestroySelf();
  }
}

}  // namespace orvessa::level
