#pragma once

#include <optional>
#include <vector>

#include "platform/math/curve.h"
#include "platform/render/cameras/virtual_camera.h"

namespace orvessa {

class Camera;

/// "In" is the arrival at the new camera and "out" the departure from the old one; an end not named is even or soft.
enum class BlendStyle { Cut, EaseInOut, EaseIn, EaseOut, HardIn, HardOut, Linear, Custom };

/// How the view travels from one virtual camera to the next.
struct CameraBlend {
  BlendStyle style = BlendStyle::EaseInOut;
  float seconds = 2;
  Curve customCurve;  ///< For Custom: 0..1 to 0..1. Linear when empty.

  /// The new camera's share after `elapsed` seconds.
  float Weight(float elapsed) const;
};

/// Sits beside a Camera and gives it the pose and lens of the live virtual camera, after all other late hooks.
class CameraBrain : public Component {
 public:
  static constexpr int kExecutionOrder = 1000;

  CameraBlend defaultBlend;  ///< Used for the next change of the live camera.

  Ref<VirtualCamera> LiveCamera() const { return live_; }
  bool IsBlending() const { return !outgoing_.empty(); }
  /// Shakes the view by up to `metres`, dying away over `seconds`.
  void Shake(float metres, float seconds);

 private:
  struct View {
    Vector3 position;
    Quaternion rotation;
    Lens lens;
  };
  /// A camera that is being left, and the blend to the one after it.
  struct Outgoing {
    Ref<VirtualCamera> camera;
    View view;  ///< Its last view, which stands in once it is gone.
    CameraBlend blend;
    float elapsed = 0;
  };

  void OnLateFrame() override;
  void OnDisable() override;
  void SwitchTo(Ref<VirtualCamera> next);
  View BlendedView(float seconds);
  Vector3 ShakeOffset(float seconds);

  Ref<VirtualCamera> live_;
  std::optional<View> liveView_;
  std::vector<Outgoing> outgoing_;  ///< Oldest first: a blend can be cut into by another.
  float shakeMetres_ = 0;
  float shakeSeconds_ = 0;
  float shakeLeft_ = 0;
};

/// Adds a child "Main Camera" with a Camera and a CameraBrain.
Camera& AddMainCamera(SceneObject& parent);

}  // namespace orvessa
