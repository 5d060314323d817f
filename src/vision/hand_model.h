#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/messages/enums.h"
#include "vision/pose_model.h"

namespace orvessa::vision {

inline constexpr std::size_t kHandPointCount = 21;

/// Our names of the hand model's points, in its order, for the left or the right hand: the wrist, then each digit
/// from the palm outward, the thumb first.
std::span<const engine::LandmarkDefinition, kHandPointCount> HandPointNames(bool left);

/// All that the hand model found in one region of one picture.
struct HandLandmarks {
  /// Metres about the middle of the hand; each point's visibility is the presence of the hand.
  std::array<BodyPoint, kHandPointCount> points;
  float presence = 0;  ///< 0 to 1: how likely a hand fills the region.
  /// 0 to 1: how likely it is the person's right hand, in a picture that is not mirrored.
  float rightness = 0;
  Region region;

  /// The square around these joints, turned so that the fingers point up: where to look for the hand in the next
  /// frame.
  Region Next() const;
};

/// The palm detector, which finds hands anywhere in a picture, and the hand landmark model, which gives the 21 joints
/// of one hand within a square around it. Not for two threads at once.
class HandModel {
 public:
  static std::filesystem::path File(const std::filesystem::path& folder);
  static std::filesystem::path PalmFile(const std::filesystem::path& folder);

  /// Throws `ModelError` when a model is missing, damaged or unreadable.
  explicit HandModel(const std::filesystem::path& folder = PoseModel::DefaultFolder());
  ~HandModel();
  HandModel(HandModel&&) noexcept;
  HandModel& operator=(HandModel&&) noexcept;

  /// The square around the person's left or right hand, from the wrist and the two knuckles that the body's landmark
  /// model gives, turned so that the fingers point up; none while those points are hidden or too small to make out.
  static std::optional<Region> RegionOf(const BodyLandmarks& body, bool left);

  /// The square around each hand that the palm detector finds, turned so that the fingers point up, best first.
  std::vector<Region> FindHands(const Picture& picture);
  HandLandmarks Landmarks(const Picture& picture, const Region& region);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace orvessa::vision
