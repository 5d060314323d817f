#pragma once

#include <memory>
#include <string>

#include "platform/core/notification.h"
#include "platform/math/quaternion.h"
#include "platform/render/texture.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace orvessa {
class Image;
}

namespace orvessa::devlink {

class CameraSource;

/// The pairing screen: shows the camera's picture, and on the first QR code that holds a "wss://" address keeps its
/// host, port and certificate fingerprint as the connection settings and opens `sceneName`.
class QrReader : public Component {
 public:
  Ref<Image> cameraImage;
  std::string sceneName;

 private:
  void OnFirstFrame() override;
  void OnFrame() override;

  std::shared_ptr<CameraSource> camera_;
  std::shared_ptr<ImageTexture> picture_;
  Quaternion baseRotation_;
  int deviceRotation_ = -1, screenRotation_ = -1;
};

/// Reads every new picture of the back camera, cropped to the image's size from its vertical centre, and tells each
/// code that it finds.
class QrCodeReader : public Component {
 public:
  Ref<Image> cameraImage;
  /// On the main thread, for every picture in which a code was found.
  Notification<const std::string&> onQrCodeResult;

 private:
  void OnFrame() override;
  bool Setup();

  std::shared_ptr<CameraSource> camera_;
  std::shared_ptr<ImageTexture> cropped_;
  int requestedWidth_ = 0, requestedHeight_ = 0;
  Quaternion baseRotation_;
  int deviceRotation_ = -1, screenRotation_ = -1;
  bool initialized_ = false;
};

}  // namespace orvessa::devlink
