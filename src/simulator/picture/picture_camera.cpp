#include "simulator/picture/picture_camera.h"

#include <future>
#include <optional>
#include <utility>

#include "platform/core/main_thread.h"
#include "platform/render/texture.h"
#include "simulator/picture/picture.h"

namespace orvessa::simulator {

class PictureCamera::LiveTexture final : public Texture {
 public:
  // The room takes a while to draw, and is drawn on the pool from the start, while the level is still loading.
  explicit LiveTexture(bool frontFacing)
      : lens_{.width = kSize, .height = kSize, .frontFacing = frontFacing},
        drawingRoom_(StartOnPool([lens = lens_] { return DrawRoom(lens); })) {}

  void Show(const std::vector<Skeleton>& people) {
    people_ = people;
    stale_ = true;
  }

  int Width() const override { return kSize; }
  int Height() const override { return kSize; }
  void Bind(gl::Context& context, int unit) const override {
    if (std::exchange(stale_, false)) {
      if (!room_) room_ = drawingRoom_.get();
      DrawPeople(image_.EditPixels() = *room_, lens_, people_);
    }
    image_.Bind(context, unit);
  }

 private:
  Lens lens_;
  std::vector<Skeleton> people_;
  mutable bool stale_ = true;
  mutable std::future<Bitmap> drawingRoom_;
  mutable std::optional<Bitmap> room_;
  mutable ImageTexture image_{Bitmap(1, 1)};
};

void PictureCamera::Show(const std::vector<Skeleton>& people) {
  if (texture_) texture_->Show(people);
}

void PictureCamera::SetupCameraSession(bool frontFacing, int, int) {
  frontFacing_ = frontFacing;
  paused_ = false;
  texture_ = std::make_shared<LiveTexture>(frontFacing);
}

void PictureCamera::DestroyCameraSession() {
  texture_.reset();
  frontFacing_ = true;
  paused_ = false;
}

std::shared_ptr<Texture> PictureCamera::GetOutputTexture() { return texture_; }

}  // namespace orvessa::simulator
