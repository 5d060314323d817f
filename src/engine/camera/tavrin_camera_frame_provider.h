#pragma once

#include <memory>

#include "platform/core/runtime_only.h"
#include "platform/scene/component.h"

namespace orvessa {
class Camera;
class Image;
class Texture;
}  // namespace orvessa

namespace orvessa::engine {

/// Opens the engine's camera session once the camera is permitted, and shows its picture on a UI image. The image
/// becomes a square that covers its parent, stretched by the picture's aspect and turned upright: mask the parent.
class TavrinCameraFrameProvider : public Component {
 public:
  bool useFrontFacingCamera = false;  ///< Read when the session is set up.
  int sideLength = 1280;              ///< Pixels.
  bool isHeight = true;               ///< Whether sideLength is the height or the width.
  Ref<orvessa::Image> image;          ///< Later on, use SetImage.
  Ref<Camera> screenCamera;           ///< Its aspect shapes the request. The main camera when empty.

  /// Whether the session has been requested.
  bool CameraAvailable() const { return live_->requested; }
  /// Null until the engine has a picture, and after StopCamera.
  const std::shared_ptr<Texture>& CameraTexture() const { return live_->texture; }
  int CameraTextureWidth() const { return live_->textureSize.x; }
  int CameraTextureHeight() const { return live_->textureSize.y; }
  /// Before they are snapped to a size that cameras offer.
  int CameraRequestedWidth() const;
  int CameraRequestedHeight() const;
  bool IsFrontFacingCamera() const { return useFrontFacingCamera; }
  bool DidUpdateThisFrame() const { return true; }
  bool IsVerticallyMirrored() const { return false; }

  Ref<orvessa::Image> Image() const { return image; }
  /// The previous image keeps its picture.
  void SetImage(Ref<orvessa::Image> target);

  /// Final: a new session needs a new provider.
  void StopCamera();

 private:
  struct Live {
    float aspect = 1;
    bool requested = false, shutDown = false;
    std::shared_ptr<Texture> texture;
    Vector2Int textureSize;
  };

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override { StopCamera(); }

  void StartCameraIfPermitted();
  void TakeTexture();

  RuntimeOnly<Live> live_;
};

}  // namespace orvessa::engine
