/*
 * Serves the simulated camera's picture as a texture that is repainted lazily. `Show` only stores
 * the people and marks the picture stale; the next `Bind` copies the room over the image, draws
 * the people on top and binds the result. Until a session is set up there is no texture, and
 * people who are shown are dropped.
 */
#include "simulator/picture/picture_camera.h"

#include <utility>

#include "platform/render/texture.h"
#include "simulator/picture/picture.h"

namespace orvessa::simulator {

class PictureCamera::LiveTexture final : public Texture {
 public:
  LiveTexture(const Lens& lens, std::shared_ptr<const PaintedTexture> room) : lens_(lens), room_(std::move(room)) {}

  void Show(const std::vector<Skeleton>& people) {
    people_ = people;
    stale_ = true;
  }

  int Width() const override { return kSize; }
  int Height() const override { return kSize; }
  void Bind(gl::Context& context, int unit) const override {
    // The flag is cleared as it is read, so several binds after one `Show` paint once. Copying the
    // room first wipes out the people of the last picture.
    if (std::exchange(stale_, false)) DrawPeople(image_.EditPixels() = room_->Pixels(), lens_, people_);
    image_.Bind(context, unit);
  }

 private:
  Lens lens_;
  std::shared_ptr<const PaintedTexture> room_;
  std::vector<Skeleton> people_;
  mutable bool stale_ = true;
  mutable ImageTexture image_{Bitmap(1, 1)};
};

void PictureCamera::Show(const std::vector<Skeleton>& people) {
  if (texture_) texture_->Show(people);
}

void PictureCamera::SetupCameraSession(bool frontFacing, int, int) {
  frontFacing_ = frontFacing;
  paused_ = false;
  const Lens lens{.width = kSize, .height = kSize, .frontFacing = frontFacing};
  // The room takes a while to draw: it is begun on the pool at once, while the level's first frame draws, and kept.
  std::shared_ptr<const PaintedTexture>& room = rooms_[frontFacing ? 0 : 1];
  // The lens is captured by value because the painting may run after this call has returned.
  if (!room) room = std::make_shared<PaintedTexture>(kSize, kSize, [lens] { return DrawRoom(lens); });
  room->Prepare();
  texture_ = std::make_shared<LiveTexture>(lens, room);
}

void PictureCamera::DestroyCameraSession() {
  texture_.reset();
  frontFacing_ = true;
  paused_ = false;
}

std::shared_ptr<Texture> PictureCamera::GetOutputTexture() { return texture_; }

}  // namespace orvessa::simulator
