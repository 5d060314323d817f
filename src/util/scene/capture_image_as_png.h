#pragma once

#include <filesystem>

#include "platform/render/camera.h"

namespace orvessa::util {

/// A development tool: saves what a camera sees in the first frame that is drawn. The camera itself is left as it is.
class CaptureImageAsPNG : public Component {
 public:
  Ref<Camera> cameraToCapture;
  std::filesystem::path savePath = "Assets/ModelPreview.png";  ///< A file that is there is replaced.
  int width = 1024, height = 1024;
  bool transparentBackground = true;
  Color bgColor{0, 0, 0, 1};  ///< Otherwise behind the scene, unless the camera shows the sky.

 private:
  void OnFirstFrame() override;

  Subscription afterDrawing_;
};

}  // namespace orvessa::util
