/*
 * Turns a camera, a file or a caller's function into one stream of RGB `Picture`s, pulled one at a
 * time. Each factory fills a different part of `State`, and `Next` looks at which part is filled
 * to decide where the frame comes from. Frames that OpenCV reads pass through `ToPicture`; those
 * of a caller's function are handed on as they come. Failures on opening throw `SourceError`,
 * while a failed read later ends the stream.
 */
#include "vision/frame_source.h"

#include <fmt/format.h>

#include <unistd.h>
#include <algorithm>
#include <cctype>

#include <cerrno>
#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>
#include <system_error>
#include <utility>

namespace orvessa::vision {
namespace {

Picture ToPicture(const cv::Mat& frame) {
  cv::Mat rgb;
  if (frame.channels() == 1) {
    cv::cvtColor(frame, rgb, cv::COLOR_GRAY2RGB);
  } else if (frame.channels() == 4) {
    cv::cvtColor(frame, rgb, cv::COLOR_BGRA2RGB);
  } else {
    cv::cvtColor(frame, rgb, cv::COLOR_BGR2RGB);
  }
  if (rgb.depth() != CV_8U) rgb.convertTo(rgb, CV_8U);
  Picture picture{.width = rgb.cols, .height = rgb.rows};
  picture.rgb.resize(rgb.total() * 3);
  // Copied row by row because a `cv::Mat` may pad its rows and a `Picture` has no gaps. With 640
  // columns, row 2 starts at byte 2 * 640 * 3 = 3840.
  for (int row = 0; row < rgb.rows; ++row) {
    std::copy_n(rgb.ptr<std::uint8_t>(row), rgb.cols * 3, picture.rgb.data() + std::size_t(row) * rgb.cols * 3);
  }
  return picture;
}

/// File names that are pictures, whatever their bytes hold.
bool IsPictureName(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  // The parameter is `unsigned char` because `std::tolower` is undefined for the negative values
  // that bytes of a non-ASCII name can have.
  std::ranges::transform(extension, extension.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  for (const char* known : {".png", ".jpg", ".jpeg", ".bmp", ".webp", ".tif", ".tiff", ".ppm", ".pgm"}) {
    if (extension == known) return true;
  }
  return false;
}

}  // namespace

// One of `still`, `video` and `made` serves a source, chosen by its factory; `first` goes with
// `video` alone.
struct FrameSource::State {
  std::optional<Picture> still;
  cv::VideoCapture video;
  bool stillTaken = false;
  /// A video's first frame, read on opening to be sure it can be read.
  std::optional<Picture> first;
  std::function<std::optional<Picture>()> made;
};

FrameSource::FrameSource(std::string name, std::unique_ptr<State> state)
    : name_(std::move(name)), state_(std::move(state)) {}

FrameSource::~FrameSource() = default;

std::unique_ptr<FrameSource> FrameSource::OpenFile(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) {
    throw SourceError(SourceError::Fault::Unreadable, fmt::format("{}: no such file", file.string()));
  }
  auto state = std::make_unique<State>();
  // The name decides first, so a damaged .png is reported as a damaged picture and not tried as a
  // video. The content check lets in pictures with other extensions.
  if (IsPictureName(file) || cv::haveImageReader(file.string())) {
    const cv::Mat image = cv::imread(file.string(), cv::IMREAD_COLOR);
    if (image.empty())
      throw SourceError(SourceError::Fault::Unreadable,
                        fmt::format("{}: the picture is damaged or of an unknown kind", file.string()));
    state->still = ToPicture(image);
  } else {
    // Only FFmpeg's reader, on the absolute path: the file is read as a local video, never taken for a camera, a
    // pattern of file names or a protocol such as a network address.
    cv::Mat frame;
    if (!state->video.open(std::filesystem::absolute(file).string(), cv::CAP_FFMPEG) || !state->video.isOpened() ||
        !state->video.read(frame) || frame.empty()) {
      throw SourceError(SourceError::Fault::Unreadable,
                        fmt::format("{}: neither a picture nor a video that can be read", file.string()));
    }
    state->first = ToPicture(frame);
  }
  return std::unique_ptr<FrameSource>(new FrameSource(file.string(), std::move(state)));
}

std::unique_ptr<FrameSource> FrameSource::OpenCamera(const std::string& device, int width, int height) {
  auto state = std::make_unique<State>();
  // The system's access rights refuse before any program can be using it: saying "busy" would send the user after
  // another program.
  if (::access(device.c_str(), R_OK | W_OK) != 0 && errno == EACCES) {
    throw SourceError(
        SourceError::Fault::NotAllowed,
        fmt::format("{}: this user may not open the camera; a member of its group (often video) may", device));
  }
  std::error_code error;
  // A missing device also fails the access check above, but with another `errno` than EACCES, so
  // it gets here and is reported as absent.
  if (!std::filesystem::exists(device, error))
    throw SourceError(SourceError::Fault::NoCamera, fmt::format("{}: no such camera", device));
  if (!state->video.open(device, cv::CAP_V4L2) || !state->video.isOpened()) {
    throw SourceError(SourceError::Fault::CameraBusy,
                      fmt::format("{}: the camera cannot be opened (is another program using it?)", device));
  }
  // Only a request: the driver may settle on another size, so callers must go by each frame's own
  // width and height.
  state->video.set(cv::CAP_PROP_FRAME_WIDTH, width);
  state->video.set(cv::CAP_PROP_FRAME_HEIGHT, height);
  return std::unique_ptr<FrameSource>(new FrameSource(device, std::move(state)));
}

std::unique_ptr<FrameSource> FrameSource::FromFunction(std::string name, std::function<std::optional<Picture>()> next) {
  auto state = std::make_unique<State>();
  state->made = std::move(next);
  return std::unique_ptr<FrameSource>(new FrameSource(std::move(name), std::move(state)));
}

std::vector<std::string> FrameSource::Cameras() {
  std::vector<std::pair<int, std::string>> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev", error)) {
    const std::string name = entry.path().filename().string();
    // A bare "video" has no number, and `std::stoi` would throw on the empty rest. The limit of
    // four digits below keeps the number within an `int`.
    if (!name.starts_with("video") || name.size() == 5) continue;
    const std::string number = name.substr(5);
    if (!std::ranges::all_of(number, [](char c) { return c >= '0' && c <= '9'; }) || number.size() > 4) continue;
    found.emplace_back(std::stoi(number), entry.path().string());
  }
  // Sorted by number, not by text, so that video2 comes before video10.
  std::ranges::sort(found);
  std::vector<std::string> cameras;
  for (auto& [number, path] : found) cameras.push_back(std::move(path));
  return cameras;
}

std::optional<Picture> FrameSource::Next() {
  if (state_->still) {
    if (state_->stillTaken) return std::nullopt;
    state_->stillTaken = true;
    // Returns a copy and leaves `still` set, since `IsStill` and `FramesPerSecond` go on asking
    // for it after the frame is taken.
    return state_->still;
  }
  // Opening already consumed this frame from the video, so it must go out before the next read or
  // the stream would start at the second frame.
  if (state_->first) return std::exchange(state_->first, std::nullopt);
  if (state_->made) return state_->made();
  cv::Mat frame;
  try {
    if (!state_->video.read(frame) || frame.empty()) return std::nullopt;
  } catch (const cv::Exception&) {
    return std::nullopt;
  }
  return ToPicture(frame);
}

bool FrameSource::IsStill() const { return state_->still.has_value(); }

double FrameSource::FramesPerSecond() const {
  if (state_->still || state_->made) return 30;
  const double rate = state_->video.get(cv::CAP_PROP_FPS);
  // A rate of 0, a NaN or an absurd value fails these comparisons and becomes 30; 29.97 passes
  // unchanged.
  return rate > 1 && rate < 1000 ? rate : 30;
}

}  // namespace orvessa::vision
