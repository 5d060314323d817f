#pragma once

#include <string>

#include "platform/audio/video_player.h"
#include "screens/viewers/draggable_viewer_controller.h"

namespace orvessa::screens {

/// A viewer for a video that something else plays into `playerOutput`.
class VideoViewerController : public DraggableViewerController {
 public:
  Ref<Image> playerOutput;  ///< A sibling of the picture, which it follows.

  virtual void Setup(const std::string& clip) {}

 private:
  void OnLateFrame() override;
  void CloseScreen() override;
};

/// A video viewer with a player of its own, which pauses during a drag.
class VideoViewerControllerSingle final : public VideoViewerController {
 public:
  Ref<VideoPlayer> player;

  /// A file or an address.
  void Setup(const std::string& clip) override;

 private:
  void OnDraggingStarted(Vector2 position) override;
  bool OnDraggingStopped() override;
};

}  // namespace orvessa::screens
