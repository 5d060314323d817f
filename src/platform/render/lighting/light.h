#pragma once

#include "platform/math/color.h"
#include "platform/scene/component.h"

namespace orvessa {

/// A sun: parallel light along its object's forward axis.
class Light : public Component {
 public:
  Color color{1, 0.96f, 0.88f, 1};
  float intensity = 1;
  bool castsShadows = true;
  float shadowStrength = 1;  ///< 0..1: how much of the sunlight a shadow takes away.

  /// The light in use: the environment's sun while that is enabled, else the newest enabled light, else empty.
  static Ref<Light> Sun();

 private:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace orvessa
