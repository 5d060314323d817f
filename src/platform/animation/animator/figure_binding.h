#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/animation/animator/animator_layer.h"
#include "platform/scene/scene_object.h"

namespace orvessa {

/// Ties the joint names of an animator's clips to scene objects, and writes the mixed pose to them.
class FigureBinding {
 public:
  /// Writes everything that any state drives, each frame, so late hooks can bend a joint from a known pose.
  /// A joint's rest pose is the one it has on the first call.
  void Apply(SceneObject& root, std::span<const AnimatorLayer> layers, const AnimatorParameters& parameters);
  /// Puts the joints back to rest and forgets them.
  void Release();

 private:
  struct Transform {
    Quaternion rotation;
    Vector3 position;
    Vector3 scale = Vector3::One();
  };
  struct Joint {
    std::string name;
    Ref<SceneObject> object;
    Transform rest;
    /// Differences from rest: by the layers so far, by the state being sampled, and by this layer's states so far.
    Transform below, sampled, mixed;
    bool rotates = false, moves = false, scales = false;
  };

  Joint& Bind(SceneObject& root, const std::string& name);
  void Sample(SceneObject& root, const AnimationClip& clip, const ClipTime& time);
  void MixLayer(SceneObject& root, const AnimatorLayer& layer, const AnimatorParameters& parameters);
  static void Write(const Joint& joint, const Transform& difference);

  std::vector<Joint> joints_;
  FigurePose sample_, numbers_;  ///< Kept between frames for their memory.
  bool bound_ = false;
};

}  // namespace orvessa
