#include "platform/render/texture.h"

#include <GLES3/gl3.h>

#include <fmt/format.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/main_thread.h"
#include "platform/render/gl/framebuffer.h"

namespace orvessa {
namespace {

struct Level {
  std::vector<std::uint8_t> bytes;
  int width = 0;
  int height = 0;
};

/// The next smaller level of a mipmap chain: each pixel the mean of the two by two (at an odd edge, fewer) that it
/// covers. Made here, it spares a software GL the programs that it would compile to make it.
Level HalveLevel(std::span<const std::uint8_t> bytes, int width, int height, int channels) {
  Level half{.width = std::max(width / 2, 1), .height = std::max(height / 2, 1)};
  half.bytes.resize(static_cast<std::size_t>(half.width) * half.height * channels);
  const auto at = [&](int x, int y, int channel) {
    return bytes[(static_cast<std::size_t>(std::min(y, height - 1)) * width + std::min(x, width - 1)) * channels +
                 channel];
  };
  std::uint8_t* out = half.bytes.data();
  for (int y = 0; y < half.height; ++y) {
    for (int x = 0; x < half.width; ++x) {
      for (int c = 0; c < channels; ++c) {
        const int sum =
            at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + at(2 * x, 2 * y + 1, c) + at(2 * x + 1, 2 * y + 1, c);
        *out++ = static_cast<std::uint8_t>((sum + 2) / 4);
      }
    }
  }
  return half;
}

}  // namespace

ImageTexture::ImageTexture(Bitmap pixels, Sampling sampling) : pixels_(std::move(pixels)), sampling_(sampling) {}

Bitmap& ImageTexture::EditPixels() {
  stale_ = true;
  return pixels_;
}

void ImageTexture::Bind(gl::Context& context, int unit) const {
  glActiveTexture(GL_TEXTURE0 + unit);
  if (texture_.LivesIn(context) && !stale_) {
    glBindTexture(GL_TEXTURE_2D, texture_.Id());
    return;
  }
  stale_ = false;
  // A new name, so that the upload need not wait for draws that still read the old pixels.
  texture_ = gl::Object(context, gl::ObjectKind::Texture);
  glBindTexture(GL_TEXTURE_2D, texture_.Id());
  const bool isAlpha = pixels_.Format() == PixelFormat::Alpha8;
  const GLenum internalFormat = isAlpha ? GL_R8 : GL_RGBA8, format = isAlpha ? GL_RED : GL_RGBA;
  glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, Width(), Height(), 0, format, GL_UNSIGNED_BYTE,
               pixels_.Bytes().data());
  if (sampling_.mipmaps && Width() > 0 && Height() > 0 && (Width() > 1 || Height() > 1)) {
    const int channels = static_cast<int>(pixels_.Format());
    Level level = HalveLevel(pixels_.Bytes(), Width(), Height(), channels);
    for (GLint index = 1;; ++index) {
      glTexImage2D(GL_TEXTURE_2D, index, internalFormat, level.width, level.height, 0, format, GL_UNSIGNED_BYTE,
                   level.bytes.data());
      if (level.width == 1 && level.height == 1) break;
      level = HalveLevel(level.bytes, level.width, level.height, channels);
    }
  }
  if (isAlpha) gl::ReadRedAsAlpha();
  const GLint filter = sampling_.smooth ? GL_LINEAR : GL_NEAREST;
  const GLint wrap = sampling_.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, sampling_.mipmaps ? GL_LINEAR_MIPMAP_NEAREST : filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

/// A painting, and the outcome that its pool thread leaves for the main thread.
struct PaintedTexture::Painting {
  enum class State { Asked, Queued, Running, Done };

  /// Paints here unless the pool is at it already, in which case it waits.
  void Finish() {
    std::unique_lock lock(mutex);
    if (state == State::Running) {
      done.wait(lock, [this] { return state == State::Done; });
    } else if (state != State::Done) {
      state = State::Running;
      lock.unlock();
      Paint();
    }
  }
  /// For the pool: paints one that nobody has painted since it was queued.
  void PaintIfQueued() {
    {
      const std::scoped_lock lock(mutex);
      if (state != State::Queued) return;
      state = State::Running;
    }
    Paint();
  }

  std::function<Bitmap()> paint;
  int width, height;
  std::mutex mutex;
  std::condition_variable done;
  State state = State::Asked;
  Bitmap pixels;
  std::string error;

 private:
  void Paint() {
    Bitmap result;
    std::string failure;
    try {
      result = paint();
      if (result.Width() != width || result.Height() != height)
        failure = fmt::format("it came out {} x {}", result.Width(), result.Height());
    } catch (const std::exception& thrown) {
      failure = thrown.what();
    } catch (...) {
      failure = "an unknown error";
    }
    paint = nullptr;  // With whatever it holds.
    const std::scoped_lock lock(mutex);
    pixels = failure.empty() ? std::move(result) : Bitmap(width, height);
    error = std::move(failure);
    state = State::Done;
    done.notify_all();
  }
};

namespace {

/// Paintings asked for ahead, made in turn by one pool job at a time.
class PaintingQueue {
 public:
  /// Never destroyed: the pool may still be draining it as the process ends.
  static PaintingQueue& Get() {
    static auto* queue = new PaintingQueue;
    return *queue;
  }

  void Add(std::weak_ptr<PaintedTexture::Painting> painting);

 private:
  void Drain();

  std::mutex mutex_;
  std::deque<std::weak_ptr<PaintedTexture::Painting>> waiting_;
  bool draining_ = false;
};

}  // namespace

PaintedTexture::PaintedTexture(int width, int height, std::function<Bitmap()> paint, Sampling sampling)
    : width_(width), height_(height), sampling_(sampling), painting_(std::make_shared<Painting>()) {
  painting_->paint = std::move(paint);
  painting_->width = width;
  painting_->height = height;
}

PaintedTexture::~PaintedTexture() = default;

void PaintedTexture::Prepare() const {
  {
    const std::scoped_lock lock(painting_->mutex);
    if (painting_->state != Painting::State::Asked) return;
    painting_->state = Painting::State::Queued;
  }
  PaintingQueue::Get().Add(painting_);
}

const Bitmap& PaintedTexture::Pixels() const {
  if (painted_) return painted_->Pixels();
  painting_->Finish();
  if (!painting_->error.empty()) {
    Log::Error("A texture of {} x {} could not be painted: {}", width_, height_, std::exchange(painting_->error, {}));
  }
  return painting_->pixels;
}

void PaintedTexture::Bind(gl::Context& context, int unit) const {
  if (!painted_) {
    Pixels();
    painted_.emplace(std::move(painting_->pixels), sampling_);  // Which holds them from then on.
  }
  painted_->Bind(context, unit);
}

void PaintingQueue::Add(std::weak_ptr<PaintedTexture::Painting> painting) {
  const std::scoped_lock lock(mutex_);
  waiting_.push_back(std::move(painting));
  if (!std::exchange(draining_, true)) PostToPool([this] { Drain(); });
}

void PaintingQueue::Drain() {
  while (true) {
    std::shared_ptr<PaintedTexture::Painting> next;
    {
      const std::scoped_lock lock(mutex_);
      if (waiting_.empty()) {
        draining_ = false;
        return;
      }
      next = waiting_.front().lock();
      waiting_.pop_front();
    }
    if (next) next->PaintIfQueued();
  }
}

Bitmap PaintBitmap(int width, int height, const std::function<Color(Vector2)>& paint) {
  Bitmap pixels(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixels.SetPixel(x, y, paint({(x + 0.5f) / width, (y + 0.5f) / height}));
  }
  return pixels;
}

std::shared_ptr<ImageTexture> PaintTexture(int width, int height, const std::function<Color(Vector2)>& paint,
                                           Sampling sampling) {
  return std::make_shared<ImageTexture>(PaintBitmap(width, height, paint), sampling);
}

}  // namespace orvessa
