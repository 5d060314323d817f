#pragma once

#include "platform/render/lighting/environment.h"

namespace orvessa {

/// Records the surroundings for glossy surfaces to reflect. This renderer's reflections are three bands of colour,
/// so a probe keeps the sky's, and needs no size or position.
class ReflectionProbe : public Component {
 public:
  /// Records the surroundings as they are now.
  void Render() { recorded_ = Environment::Get().Surroundings(); }
  /// For `Environment::customReflection`; empty before the first Render().
  const std::optional<LightBands>& Recorded() const { return recorded_; }

 private:
  std::optional<LightBands> recorded_;
};

}  // namespace orvessa
