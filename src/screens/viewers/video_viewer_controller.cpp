/*
 * Adds video to the draggable viewer: an output image copies the picture's place and scale, so the
 * inherited drag and flights move the video too. The variant with its own player also loads the
 * clip and pauses it during a drag.
 */
#include "screens/viewers/video_viewer_controller.h"

#include "app/device/build_settings.h"
#include "platform/ui/ui_tweens.h"
#include "screens/stack/stack_of.h"

namespace orvessa::screens {

void VideoViewerController::OnLateFrame() {
  // Done late in the frame, after OnFrame has applied the drag.
  playerOutput->Object().SetLocalPosition(img->Object().LocalPosition()).SetLocalScale(img->Object().LocalScale());
}

void VideoViewerController::CloseScreen() {
  DraggableViewerController::CloseScreen();
  StackOf(*this).CloseVideoViewer(false);
}

void VideoViewerControllerSingle::Setup(const std::string& clip) {
  // Stays transparent until the player has a picture to show. The handlers are attached before
  // Load, so that they miss none of its events.
  playerOutput->SetAlpha(0);
  Keep(player->onLoaded.Add([this] {
    playerOutput->sprite = Sprite::FromTexture(player->Picture());
    TweenAlpha(*playerOutput, 1, 0.6f);
  }));
  Keep(player->onError.Add(
      [](const std::string& response) { Log::Error("Failed to play video, response={}", response); }));
  player->accessToken = app::BuildSettings::Get().videoHostToken;
  player->Load(clip);
  player->Play();
}

void VideoViewerControllerSingle::OnDraggingStarted(Vector2 position) {
  // The base call sets the dragging flag, so it is still false here in a drag's first frame alone,
  // and the player is paused once.
  if (!IsDragging()) player->Pause();
  VideoViewerController::OnDraggingStarted(position);
}

bool VideoViewerControllerSingle::OnDraggingStopped() {
  // Read before the base call clears it. Playback resumes only if the picture springs back; a
  // closing viewer stays paused.
  const bool wasDragging = IsDragging();
  const bool closes = VideoViewerController::OnDraggingStopped();
  if (wasDragging && !closes) player->Play();
  return closes;
}

}  // namespace orvessa::screens
