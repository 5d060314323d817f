/*
 * Turns a detector's raw outputs into detections in picture pixels. The constructor lays out the
 * anchors once; Decode pairs each with its score and values by index, drops weak ones, maps the
 * rest back through the Letterbox and merges those that overlap. The order of the anchors must
 * therefore match the order of the model's outputs.
 */
#include "vision/detection.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace orvessa::vision {
namespace {

float Logistic(float x) { return 1 / (1 + std::exp(-std::clamp(x, -100.0f, 100.0f))); }

// Shared area over joint area: two 10 x 10 boxes set 5 apart in x share 50 of 150, which gives a
// third.
float Overlap(const Detection& a, const Detection& b) {
  const Vector2 aLow = a.boxCenter - a.boxSize * 0.5f, aHigh = a.boxCenter + a.boxSize * 0.5f;
  const Vector2 bLow = b.boxCenter - b.boxSize * 0.5f, bHigh = b.boxCenter + b.boxSize * 0.5f;
  const float width = std::min(aHigh.x, bHigh.x) - std::max(aLow.x, bLow.x);
  const float height = std::min(aHigh.y, bHigh.y) - std::max(aLow.y, bLow.y);
  if (width <= 0 || height <= 0) return 0;
  const float shared = width * height;
  return shared / (a.boxSize.x * a.boxSize.y + b.boxSize.x * b.boxSize.y - shared);
}

}  // namespace

// Scales the longer side to `side` and centres the shorter: 640 x 480 into 224 gives a scale of
// 0.35, a height of 168 and an offset of 28 above and below.
Letterbox Letterbox::Fit(int width, int height, int side) {
  const float scale = float(side) / float(std::max(width, height));
  return {.side = side,
          .scale = scale,
          .offset = {(float(side) - float(width) * scale) / 2, (float(side) - float(height) * scale) / 2}};
}

// Undoes Fit: in that example the unit point (0.5, 0.5) is pixel (112, 112), which leads back to
// (320, 240), the picture's centre.
Vector2 Letterbox::ToPicture(Vector2 unit) const { return (unit * float(side) - offset) / scale; }

// The person detector's grids: 28 x 28 cells of 8 pixels with two anchors each, 14 x 14 of 16 with two, and 7 x 7 of
// 32 with six. The palm detector's: 24 x 24 of 8 with two, and 12 x 12 of 16 with six. All anchors of a cell share its
// centre.
DetectorLayout DetectorLayout::Person() { return {.side = 224, .grids = {{8, 2}, {16, 2}, {32, 6}}, .keypoints = 4}; }

DetectorLayout DetectorLayout::Palm() { return {.side = 192, .grids = {{8, 2}, {16, 6}}, .keypoints = 7}; }

DetectionDecoder::DetectionDecoder(DetectorLayout layout) : layout_(std::move(layout)) {
  // Decode writes this many keypoints into each detection's fixed room without a further check.
  if (layout_.keypoints < 0 || std::size_t(layout_.keypoints) > Detection::kMostKeypoints) {
    throw std::invalid_argument("A detection holds at most seven keypoints");
  }
  for (const DetectorLayout::Grid& grid : layout_.grids) {
    // Rounds up, so that a partly covered cell at the edge still counts.
    const int cells = (layout_.side + grid.stride - 1) / grid.stride;
    for (int y = 0; y < cells; ++y) {
      for (int x = 0; x < cells; ++x) {
        const Vector2 center{(float(x) + 0.5f) / float(cells), (float(y) + 0.5f) / float(cells)};
        // One copy per anchor keeps the index in step with the outputs; the person layout comes to
        // 1568 + 392 + 294 = 2254 anchors.
        anchors_.insert(anchors_.end(), grid.anchorsPerCell, center);
      }
    }
  }
}

std::vector<Detection> DetectionDecoder::Decode(std::span<const float> boxes, std::span<const float> scores,
                                                const Letterbox& box, float minScore, float maxOverlap) const {
  const std::size_t values = std::size_t(layout_.ValuesPerAnchor());
  // The loop below indexes both spans by anchor without further checks, so the sizes must agree
  // exactly.
  if (boxes.size() != anchors_.size() * values || scores.size() != anchors_.size()) {
    throw std::invalid_argument("The detector's outputs do not match its anchors");
  }
  const float side = float(layout_.side);
  const int keypoints = layout_.keypoints;
  std::vector<Detection> found;
  for (std::size_t i = 0; i < anchors_.size(); ++i) {
    const float score = Logistic(scores[i]);
    if (score < minScore) continue;
    const float* raw = &boxes[i * values];
    const Vector2 anchor = anchors_[i];
    // Here `k` is an index into the raw values: the centre is at 0, the size at 2, and the
    // keypoints follow in pairs from 4. Points are pixel offsets from the anchor.
    const auto point = [&](int k) { return box.ToPicture(anchor + Vector2{raw[k], raw[k + 1]} / side); };
    // A size is only scaled, since the letterbox's offset moves points but not lengths.
    Detection detection{
        .score = score, .boxCenter = point(0), .boxSize = Vector2{raw[2], raw[3]} / side * float(box.side) / box.scale};
    for (int k = 0; k < keypoints; ++k) detection.keypoints[k] = point(4 + 2 * k);
    found.push_back(detection);
  }
  // The best of each cluster leads it; the cluster's members pull its box and keypoints toward them by their scores.
  std::stable_sort(found.begin(), found.end(),
                   [](const Detection& a, const Detection& b) { return a.score > b.score; });
  std::vector<Detection> merged;
  std::vector<bool> taken(found.size(), false);
  for (std::size_t i = 0; i < found.size(); ++i) {
    if (taken[i]) continue;
    // The merged detection keeps its leader's score; only the box and keypoints are averaged.
    Detection sum{.score = found[i].score};
    float weight = 0;
    for (std::size_t j = i; j < found.size(); ++j) {
      // Overlap is measured against the leader, not the growing average, so a cluster cannot creep
      // along a chain of boxes. The leader always joins its own cluster, even when `maxOverlap` is
      // 1.
      if (taken[j] || (j != i && Overlap(found[i], found[j]) <= maxOverlap)) continue;
      taken[j] = true;
      const float w = found[j].score;
      weight += w;
      sum.boxCenter += found[j].boxCenter * w;
      sum.boxSize += found[j].boxSize * w;
      for (int k = 0; k < keypoints; ++k) sum.keypoints[k] += found[j].keypoints[k] * w;
    }
    // Scores of 0.9 and 0.6 with centres at x = 100 and 110 give (90 + 66) / 1.5 = 104.
    sum.boxCenter = sum.boxCenter / weight;
    sum.boxSize = sum.boxSize / weight;
    for (Vector2& keypoint : sum.keypoints) keypoint = keypoint / weight;
    merged.push_back(sum);
  }
  return merged;
}

}  // namespace orvessa::vision
