#pragma once

#include <memory>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "platform/render/cameras/lens.h"
#include "platform/scene/component.h"

namespace orvessa {

class RenderTexture;

/// Draws the scene as seen along its object's forward axis. The object's scale is ignored.
/// Screen points are pixels from the bottom left, viewport points run 0..1; z is metres ahead of the camera.
class Camera : public Component {
 public:
  Lens lens;
  bool showsSky = true;          ///< Otherwise, or when the environment has no sky, `background` shows.
  Color background{0, 0, 0, 1};  ///< With alpha below 1, what lies under the camera's picture shows through.
  LayerMask cullingMask = LayerMask::All();
  int depth = 0;                                 ///< Cameras are drawn from low to high.
  Rect viewport{0, 0, 1, 1};                     ///< Its share of the screen.
  bool postProcessing = true;                    ///< Whether a PostProcessVolume applies.
  std::shared_ptr<RenderTexture> targetTexture;  ///< When set, it draws over all of this instead of on the screen.

  /// The screen's lowest enabled camera (the newest among equals); empty when there is none.
  static Ref<Camera> Main();
  /// The enabled cameras, in drawing order.
  static std::vector<Ref<Camera>> All();

  /// The pixels that it covers on the screen or its texture.
  Rect PixelRect() const;
  float Aspect() const;
  Matrix4x4 ViewMatrix() const;
  Matrix4x4 ProjectionMatrix() const { return lens.Projection(Aspect()); }

  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 point) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 point) const;
  /// Starts on the near plane.
  Ray ScreenPointToRay(Vector2 point) const;

 private:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace orvessa
