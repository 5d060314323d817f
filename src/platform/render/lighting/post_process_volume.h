#pragma once

#include "platform/scene/component.h"

namespace orvessa {

/// Effects over the picture of every screen camera that has `postProcessing` on. The newest enabled one applies.
class PostProcessVolume : public Component {
 public:
  bool bloom = true;  ///< Glowing and emissive surfaces spill light.
  float bloomIntensity = 1;
  float vignette = 0.15f;  ///< 0..1: how much the corners darken.

  static Ref<PostProcessVolume> Current();

 private:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace orvessa
