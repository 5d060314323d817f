#pragma once

#include <vector>

#include "app/singleton.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"

namespace orvessa::world {

/// Moves objects by shrinking them away and growing them again elsewhere. Enabled only while it has work.
class AnimatedTeleportationController : public app::TemporarySingleton<AnimatedTeleportationController> {
 public:
  Template effectPrefab;  ///< Shown at both ends.

  /// Shrinking and growing take `animationTime` seconds each.
  void AddTask(Ref<SceneObject> target, Vector3 position, Quaternion rotation, float animationTime = 1);

 private:
  struct TeleportTask {
    enum class State { None, Start, AnimateIn, Teleport, AnimateOut, Finished };

    void Update(float deltaTime);
    /// Begins an animated state, with the effect.
    void Enter(State next);
    bool IsFinished() const { return state == State::Finished; }

    Ref<SceneObject> target;
    Vector3 position;
    Quaternion rotation;
    float animationTime = 1;
    Template effect;
    Ref<SceneObject> oldParent, teleportContainer;
    float elapsedTime = 0;
    State state = State::Start;
  };

  void OnFrame() override;

  std::vector<TeleportTask> tasks_;
};

}  // namespace orvessa::world
