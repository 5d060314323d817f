#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "engine/messages/enums.h"
#include "vision/detection.h"
#include "vision/network.h"
#include "vision/picture.h"

namespace orvessa::vision {

enum class ModelQuality { Lite, Full, Heavy };

inline constexpr std::size_t kBodyPointCount = 33;

/// Our names of the landmark model's points, in its order.
std::span<const engine::LandmarkDefinition, kBodyPointCount> BodyPointNames();

/// One point of the body as the landmark model sees it.
struct BodyPoint {
  Vector2 pixel;         ///< In the picture, y down.
  float depth = 0;       ///< Toward the camera is less; in units of the region's side, about the hips.
  float visibility = 0;  ///< 0 to 1: how likely the point is in the picture and not hidden.
  /// Metres about the middle of the hips: x toward the picture's right, y down, z away from the camera.
  Vector3 metres;
};

/// All that the landmark model found in one region of one picture.
struct BodyLandmarks {
  std::array<BodyPoint, kBodyPointCount> points;
  float presence = 0;  ///< 0 to 1: how likely a person fills the region.
  Region region;       ///< Where the model looked.
  /// Where to look for the same person in the next frame.
  Region next;
};

/// The person detector and a landmark model. Not for two threads at once; each engine has its own.
class PoseModel {
 public:
  /// `ORVESSA_MODELS` when set, otherwise `models/` beside the folder of the executable.
  static std::filesystem::path DefaultFolder();
  static std::filesystem::path DetectorFile(const std::filesystem::path& folder);
  static std::filesystem::path LandmarkFile(const std::filesystem::path& folder, ModelQuality quality);

  /// Throws `ModelError` when a model is missing, damaged or unreadable.
  explicit PoseModel(const std::filesystem::path& folder = DefaultFolder(), ModelQuality quality = ModelQuality::Full);
  ~PoseModel();
  PoseModel(PoseModel&&) noexcept;
  PoseModel& operator=(PoseModel&&) noexcept;

  /// Every person the detector finds, best first.
  std::vector<Detection> Detect(const Picture& picture);
  /// The body's points within a region of the picture.
  BodyLandmarks Landmarks(const Picture& picture, const Region& region);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace orvessa::vision
