/*
 * Shows the frames of the pose model as a texture for the camera session. `Show` takes a frame
 * only while a session is open and copies it into a texture made at the first one; ending the
 * session drops both.
 */
#include "camera/frame_camera.h"

#include "platform/render/texture.h"

namespace orvessa::camera {
namespace {

/// The frame's rows from the top become the bitmap's from the bottom, each pixel opaque.
void CopyInto(const vision::Picture& frame, Bitmap& bitmap) {
  if (bitmap.Width() != frame.width || bitmap.Height() != frame.height) bitmap = Bitmap(frame.width, frame.height);
  const std::span<std::uint8_t> bytes = bitmap.Bytes();
  for (int row = 0; row < frame.height; ++row) {
    const std::uint8_t* from = frame.rgb.data() + std::size_t(row) * frame.width * 3;
    // Of 480 rows, row 0 goes to row 479, and 3 bytes a pixel become 4.
    std::uint8_t* to = bytes.data() + std::size_t(frame.height - 1 - row) * frame.width * 4;
    for (int x = 0; x < frame.width; ++x, from += 3, to += 4) {
      to[0] = from[0];
      to[1] = from[1];
      to[2] = from[2];
      to[3] = 255;
    }
  }
}

}  // namespace

FrameCamera::FrameCamera() = default;
FrameCamera::~FrameCamera() = default;

void FrameCamera::Show(std::shared_ptr<const vision::Picture> frame) {
  // The same picture may come on many draws, so it is copied once; a null one leaves the last
  // frame standing.
  if (!open_ || !frame || frame->IsEmpty() || frame == shown_) return;
  shown_ = std::move(frame);
  if (!texture_) {
    texture_ = std::make_shared<ImageTexture>(Bitmap(shown_->width, shown_->height));
  }
  CopyInto(*shown_, texture_->EditPixels());
}

void FrameCamera::SetupCameraSession(bool, int, int) {
  open_ = true;
  paused_ = false;
}

void FrameCamera::DestroyCameraSession() {
  open_ = false;
  paused_ = false;
  texture_.reset();
  // Forgotten along with the texture, or the same picture would be skipped in the next session and
  // leave it without one.
  shown_.reset();
}

std::shared_ptr<Texture> FrameCamera::GetOutputTexture() { return texture_; }

int FrameCamera::GetCameraWidth() { return texture_ ? texture_->Width() : 0; }

int FrameCamera::GetCameraHeight() { return texture_ ? texture_->Height() : 0; }

}  // namespace orvessa::camera
