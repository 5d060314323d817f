#pragma once

#include <vector>

#include "platform/math/color.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

namespace orvessa {

/// Lines for developers, in world space: kept for some seconds, or, for 0, through the frame in which they were added.
/// A `DebugLinesView` in the scene draws them; while there is none, nothing is kept.
namespace DebugLines {

struct Line {
  Vector3 from, to;
  Color color;
  double until = 0;        ///< Unscaled seconds.
  std::int64_t frame = 0;  ///< Of its adding.
};

void Add(Vector3 from, Vector3 to, Color color, float seconds = 0);
void Ray(Vector3 from, Vector3 direction, Color color, float seconds = 0);
/// Three circles about the three axes.
void WireSphere(Vector3 center, float radius, Color color, float seconds = 0);
/// The lines that are kept now.
const std::vector<Line>& Current();

}  // namespace DebugLines

/// Draws `DebugLines` as flat strips that face the camera, over everything else, in one draw call.
class DebugLinesView final : public Renderer {
 public:
  static constexpr int kExecutionOrder = 10000;  ///< After the hooks that add lines in the same phase.

  float width = 0.008f;  ///< Metres.

  DebugLinesView();
  Bounds WorldBounds() const override;
  void Submit(DrawList& list) override;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnLateFrame() override;

  Mesh strips_;
};

}  // namespace orvessa
