/*
 * Supplies the companion's camera pictures from a picture file or from a Video4Linux device.
 * OpenCamera picks the source: the factory set through UseCamera, or else the first device that
 * opens. A caller then polls Update and reads Picture once it answers true. The device's frames
 * arrive in mapped buffers that go back and forth between the driver and Update, which converts
 * each one to RGBA.
 */
#include "devlink/companion/camera_source.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/process_state.h"

namespace orvessa::devlink {

bool FileCamera::Update() {
  // With an error code a missing file gives an error here, not an exception.
  std::error_code error;
  const auto changed = std::filesystem::last_write_time(file_, error);
  if (error || (readAt_ && *readAt_ == changed)) return false;
  try {
    picture_ = Bitmap::Load(file_);
  } catch (const std::exception& failure) {
    Log::Warn("FileCamera: {}", failure.what());
  }
  // Noted even when loading failed, so a broken file is tried and logged once per change and not
  // at each call. The earlier picture then stays.
  readAt_ = changed;
  return picture_.Width() > 0;
}

namespace {

// Repeats a call that a signal interrupted. Other errors, such as EAGAIN when no frame is ready,
// go back to the caller.
int Retry(int descriptor, unsigned long request, void* argument) {
  int result;
  do {
    result = ioctl(descriptor, request, argument);
  } while (result == -1 && errno == EINTR);
  return result;
}

std::uint8_t Clamp8(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }

/// Streams through two mapped buffers, without blocking the frame.
class V4l2Camera final : public CameraSource {
 public:
  V4l2Camera(const std::string& device, int width, int height) {
    descriptor_ = open(device.c_str(), O_RDWR | O_NONBLOCK);
    if (descriptor_ < 0) throw std::runtime_error(fmt::format("Cannot open the camera {}", device));
    v4l2_format format{};
    format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    format.fmt.pix.width = static_cast<unsigned>(width);
    format.fmt.pix.height = static_cast<unsigned>(height);
    format.fmt.pix.pixelformat = V4L2_PIX_FMT_YUYV;
    format.fmt.pix.field = V4L2_FIELD_NONE;
    // A driver may answer with another format or size instead of failing, so the pixel format is
    // checked again and the sizes below are read back from its answer.
    if (Retry(descriptor_, VIDIOC_S_FMT, &format) < 0 || format.fmt.pix.pixelformat != V4L2_PIX_FMT_YUYV) {
      // Needed before each throw: the destructor does not run for an object whose constructor
      // throws.
      Close();
      throw std::runtime_error(fmt::format("The camera {} films no YUYV", device));
    }
    width_ = static_cast<int>(format.fmt.pix.width);
    height_ = static_cast<int>(format.fmt.pix.height);
    stride_ = static_cast<int>(format.fmt.pix.bytesperline);
    v4l2_requestbuffers request{.count = 2, .type = V4L2_BUF_TYPE_VIDEO_CAPTURE, .memory = V4L2_MEMORY_MMAP};
    if (Retry(descriptor_, VIDIOC_REQBUFS, &request) < 0 || request.count < 1) {
      Close();
      throw std::runtime_error(fmt::format("The camera {} lends no buffers", device));
    }
    for (unsigned i = 0; i < request.count; ++i) {
      v4l2_buffer buffer{.index = i, .type = V4L2_BUF_TYPE_VIDEO_CAPTURE, .memory = V4L2_MEMORY_MMAP};
      if (Retry(descriptor_, VIDIOC_QUERYBUF, &buffer) < 0) break;
      void* start = mmap(nullptr, buffer.length, PROT_READ | PROT_WRITE, MAP_SHARED, descriptor_, buffer.m.offset);
      if (start == MAP_FAILED) break;
      // The loop stops at the first failure, so a buffer's place in the list equals the driver's
      // index, by which Update looks it up.
      buffers_.push_back({start, buffer.length});
      Retry(descriptor_, VIDIOC_QBUF, &buffer);
    }
    v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (buffers_.empty() || Retry(descriptor_, VIDIOC_STREAMON, &type) < 0) {
      Close();
      throw std::runtime_error(fmt::format("The camera {} does not stream", device));
    }
  }
  ~V4l2Camera() override { Close(); }

  bool IsPlaying() const override { return descriptor_ >= 0; }
  const Bitmap& Picture() const override { return picture_; }

  bool Update() override {
    v4l2_buffer buffer{.type = V4L2_BUF_TYPE_VIDEO_CAPTURE, .memory = V4L2_MEMORY_MMAP};
    // The device is open without blocking, so this fails at once while no frame is ready, and the
    // last picture stays.
    if (Retry(descriptor_, VIDIOC_DQBUF, &buffer) < 0) return false;
    const auto* yuyv = static_cast<const std::uint8_t*>(buffers_.at(buffer.index).start);
    if (picture_.Width() != width_ || picture_.Height() != height_) picture_ = Bitmap(width_, height_);
    std::uint8_t* out = picture_.Bytes().data();
    for (int y = 0; y < height_; ++y) {
      // Steps by the driver's stride, since rows may carry padding beyond two bytes a pixel.
      const std::uint8_t* row = yuyv + static_cast<std::size_t>(y) * stride_;
      // With a height of 720, the camera's row 0 lands in row 719.
      std::uint8_t* target = out + static_cast<std::size_t>(height_ - 1 - y) * width_ * 4;  // Bottom-up rows.
      for (int x = 0; x < width_; ++x) {
        // Two neighbouring pixels share one U and one V, in the byte order Y U Y V. For x = 5 the
        // luma is byte 10, while U and V are bytes 9 and 11, the same as for x = 4.
        const int luma = row[x * 2], u = row[(x & ~1) * 2 + 1] - 128, v = row[(x & ~1) * 2 + 3] - 128;
        // Integer arithmetic with factors in thousandths. The sum can leave the byte's range: luma
        // 200 with v = 100 gives 340, which is clamped to 255.
        target[x * 4 + 0] = Clamp8(luma + (1402 * v) / 1000);
        target[x * 4 + 1] = Clamp8(luma - (344 * u + 714 * v) / 1000);
        target[x * 4 + 2] = Clamp8(luma + (1772 * u) / 1000);
        target[x * 4 + 3] = 255;
      }
    }
    // Handed back only after the copy, as the driver may then overwrite it. Without this the
    // driver would run out of buffers.
    Retry(descriptor_, VIDIOC_QBUF, &buffer);
    return true;
  }

 private:
  struct Mapped {
    void* start;
    std::size_t length;
  };

  // Stops the stream before its memory is unmapped. The descriptor of -1 makes a second call do
  // nothing and is what IsPlaying looks at.
  void Close() {
    if (descriptor_ < 0) return;
    v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    Retry(descriptor_, VIDIOC_STREAMOFF, &type);
    for (const Mapped& mapped : buffers_) munmap(mapped.start, mapped.length);
    buffers_.clear();
    close(descriptor_);
    descriptor_ = -1;
  }

  int descriptor_ = -1;
  int width_ = 0, height_ = 0, stride_ = 0;
  std::vector<Mapped> buffers_;
  Bitmap picture_;
};

struct ChosenCamera {
  CameraFactory factory;
};

}  // namespace

std::unique_ptr<CameraSource> OpenV4l2Camera(const std::string& device, int width, int height) {
  return std::make_unique<V4l2Camera>(device, width, height);
}

void UseCamera(CameraFactory factory) { ProcessState<ChosenCamera>().factory = std::move(factory); }

std::unique_ptr<CameraSource> OpenCamera(bool frontFacing) {
  // A chosen factory replaces the search entirely, even when it returns null.
  if (const auto& factory = ProcessState<ChosenCamera>().factory) return factory(frontFacing);
  for (int index = 0; index < 4; ++index) {
    const std::string device = fmt::format("/dev/video{}", index);
    if (!std::filesystem::exists(device)) continue;
    try {
      return OpenV4l2Camera(device, 1280, 720);
    } catch (const std::exception& error) {
      // A device that cannot be used is logged, and the next number gets its turn.
      Log::Warn("{}", error.what());
    }
  }
  return nullptr;
}

}  // namespace orvessa::devlink
