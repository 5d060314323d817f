#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "vision/picture.h"

namespace orvessa::vision {

/// A camera or file that cannot be opened or read. The message names it.
class SourceError : public std::runtime_error {
 public:
  enum class Fault {
    NoCamera,    ///< No such device.
    CameraBusy,  ///< The device is there, and will not open.
    NotAllowed,  ///< The device is there, and this user may not open it.
    Unreadable,  ///< A file that is not there, or holds no frame that can be read.
  };

  SourceError(Fault fault, const std::string& message) : std::runtime_error(message), fault_(fault) {}
  Fault GetFault() const { return fault_; }

 private:
  Fault fault_;
};

/// Frames from a camera, a video file or a picture. Frames stay in memory: nothing is written anywhere.
class FrameSource {
 public:
  /// A picture (PNG, JPEG and the like) gives one frame, a video each of its frames. Throws `SourceError`.
  static std::unique_ptr<FrameSource> OpenFile(const std::filesystem::path& file);
  /// A Video4Linux device such as /dev/video0, asked for that size. Throws `SourceError`.
  static std::unique_ptr<FrameSource> OpenCamera(const std::string& device, int width = 1280, int height = 720);
  /// Frames that a function makes, one a call, and none once its camera has gone away: a camera of the caller's own.
  static std::unique_ptr<FrameSource> FromFunction(std::string name, std::function<std::optional<Picture>()> next);
  /// The cameras that can be opened, first the lowest numbered.
  static std::vector<std::string> Cameras();

  ~FrameSource();

  /// The next frame; none once a file has ended or the camera has gone away.
  std::optional<Picture> Next();
  /// A picture, not a moving source.
  bool IsStill() const;
  /// As the file or camera says; 30 when it says nothing.
  double FramesPerSecond() const;
  const std::string& Name() const { return name_; }

 private:
  struct State;
  FrameSource(std::string name, std::unique_ptr<State> state);

  std::string name_;
  std::unique_ptr<State> state_;
};

}  // namespace orvessa::vision
