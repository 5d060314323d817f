#pragma once

#include <memory>

#include "platform/scene/object_pool.h"
#include "platform/scene/templates.h"
#include "util/scene/lifespan.h"

namespace orvessa::level {

/// A component that returns its object to a pool by itself.
class IPooledObject {
 public:
  virtual ~IPooledObject() = default;
  virtual void SetObjectPool(std::weak_ptr<ObjectPool> pool) = 0;
};

/// Spawns an effect from a pool. The spare ones go with the spawner.
class SpawnEffects {
 public:
  explicit SpawnEffects(Template effectPrefab);
  SpawnEffects(const SpawnEffects& other) : SpawnEffects(other.effectPrefab_) {}
  SpawnEffects& operator=(const SpawnEffects&) = delete;
  ~SpawnEffects() { effectPool_->Clear(); }

  SceneObject& MakeEffect(Vector3 position, Quaternion rotation);
  SceneObject& MakeEffect(SceneObject& attachedTransform);
  void RemoveEffect(SceneObject& effect) { effectPool_->Return(effect); }

 private:
  SceneObject& Create() const;

  Template effectPrefab_;
  std::shared_ptr<ObjectPool> effectPool_;
};

/// Lives anew each time it is taken from its pool. It is destroyed if the pool has gone.
class PooledLifespan : public util::Lifespan, public IPooledObject {
 public:
  void SetObjectPool(std::weak_ptr<ObjectPool> pool) override { pool_ = std::move(pool); }

 private:
  void OnEnable() override { ResetTime(); }
  void DestroySelf() override;

  std::weak_ptr<ObjectPool> pool_;
};

}  // namespace orvessa::level
