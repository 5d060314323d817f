#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "platform/math/vector.h"
#include "vision/region.h"

namespace orvessa::vision {

/// A person or a palm that a detector found. Pixels of the picture, with y down.
struct Detection {
  static constexpr std::size_t kMostKeypoints = 7;

  float score = 0;  ///< 0 to 1.
  Vector2 boxCenter;
  Vector2 boxSize;
  /// A person's: the middle of the hips, a point above the head, the middle of the shoulders, and a point above that.
  /// A palm's: the wrist, then the base knuckles of the index, middle, ring and little fingers, then two of the thumb.
  std::array<Vector2, kMostKeypoints> keypoints;

  /// The square that frames the whole body for the landmark model.
  Region BodyRegion() const { return Region::Aligned(keypoints[0], keypoints[1], 1.25f); }
};

/// How the detector's input square lies on the picture: the picture is scaled to fit and centred, with bars.
struct Letterbox {
  int side = 224;
  float scale = 1;  ///< Input pixels for a picture pixel.
  Vector2 offset;   ///< The picture's corner in input pixels.

  static Letterbox Fit(int width, int height, int side);
  /// A point of the input, each coordinate from 0 to 1, on the picture.
  Vector2 ToPicture(Vector2 unit) const;
};

/// How a detector's anchors lie on its square input: grids of cells of a stride in pixels, each with some anchors
/// at its centre; and how many keypoints it gives for each anchor.
struct DetectorLayout {
  struct Grid {
    int stride;
    int anchorsPerCell;
  };
  int side = 224;
  std::vector<Grid> grids;
  int keypoints = 4;

  /// The person detector: 224 pixels, 2,254 anchors, four keypoints.
  static DetectorLayout Person();
  /// The palm detector: 192 pixels, 2,016 anchors, seven keypoints.
  static DetectorLayout Palm();
  int ValuesPerAnchor() const { return 4 + 2 * keypoints; }
};

/// Decodes a detector's raw outputs: for each of its anchors, the box's centre and size, then its keypoints, in input
/// pixels about the anchor, and a score before the logistic. Keeps those above `minScore`, then merges the boxes that
/// overlap by more than `maxOverlap` into one, weighted by their scores.
class DetectionDecoder {
 public:
  static constexpr int kAnchorCount = 2254;  ///< Of the person detector.
  static constexpr int kValuesPerAnchor = 12;

  explicit DetectionDecoder(DetectorLayout layout = DetectorLayout::Person());

  std::vector<Detection> Decode(std::span<const float> boxes, std::span<const float> scores, const Letterbox& box,
                                float minScore = 0.5f, float maxOverlap = 0.3f) const;

  /// Anchor centres, each coordinate from 0 to 1 of the input.
  std::span<const Vector2> Anchors() const { return anchors_; }

 private:
  DetectorLayout layout_;
  std::vector<Vector2> anchors_;
};

}  // namespace orvessa::vision
