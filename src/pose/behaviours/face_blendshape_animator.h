#pragma once

#include "engine/consumers/tavrin_behaviour.h"

namespace orvessa {
class MeshRenderer;
}

namespace orvessa::pose {

/// Drives blend shapes from distances between vertices of the player's face mesh.
class FaceBlendshapeAnimator : public engine::TavrinBehaviour {
 public:
  /// Which signs of the difference count, axis by axis.
  enum class BlendShapeControlMode { Absolute, Negative, Positive };

  struct BlendShapeControlInfo {
    std::string name;
    Ref<MeshRenderer> renderer;
    int blendShapeIndex = 0;
    int vertx1 = 0, vertx2 = 0;              ///< Slots of the face mesh.
    float minDistance = 0, maxDistance = 0;  ///< Give the weights 0 and 100; they must differ.
    bool invert = false;
    Vector3 effectorMultiplier;  ///< Scales the difference, axis by axis.
    float targetValue = 0;       ///< 0..100; each face rewrites it.
    float updateSpeed = 0;       ///< Per second; 0 or less sets the weight at once.
    BlendShapeControlMode mode = BlendShapeControlMode::Absolute;

    /// The weight for the vector from the first vertex to the second.
    float WeightFor(Vector3 delta) const;
  };

  std::vector<BlendShapeControlInfo> controllers;

  std::vector<engine::MessageType> RequestedEvents() override;
  void OnPublicEvent(const engine::PublicEvent& event) override;

 private:
  void OnFrame() override;
};

}  // namespace orvessa::pose
