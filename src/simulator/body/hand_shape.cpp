#include "simulator/body/hand_shape.h"

#include <algorithm>
#include <cmath>

namespace orvessa::simulator {
namespace {

// Hand space: the wrist is the origin, x runs toward the thumb, y toward the fingers and z out of the palm.
using Chain = std::array<Vector3, 4>;

struct FingerBuild {
  Vector3 base;
  std::array<float, 3> bones;
};
constexpr std::array<FingerBuild, 4> kFingerBuilds{{
    {{0.022f, 0.083f, 0}, {0.037f, 0.022f, 0.018f}},
    {{0, 0.086f, 0}, {0.040f, 0.025f, 0.019f}},
    {{-0.019f, 0.081f, 0}, {0.037f, 0.023f, 0.018f}},
    {{-0.035f, 0.072f, 0}, {0.030f, 0.018f, 0.017f}},
}};

constexpr Vector3 kThumbRoot{0.02f, 0.022f, 0.008f};
constexpr float kThumbBone = 0.034f;
constexpr Vector3 kThumbSpread{0.103f, 0.078f, 0.02f};
constexpr Vector3 kThumbAcross{0, 0.074f, 0.048f};
constexpr Vector3 kPadContact{0.002f, -0.007f, 0};

/// Fingers fan out along the line from the wrist, and bend toward the palm's side.
Chain FingerChain(const FingerBuild& build, const FingerPosture& finger) {
  const Vector3 straight = build.base.Normalized();
  const std::array bends{finger.base, finger.middle, finger.middle * 2 / 3};
  Chain chain{build.base};
  float bend = 0;
  for (std::size_t bone = 0; bone < bends.size(); ++bone) {
    bend += bends[bone] * kDegToRad;
    chain[bone + 1] = chain[bone] + (straight * std::cos(bend) + Vector3{0, 0, std::sin(bend)}) * build.bones[bone];
  }
  return chain;
}

/// Three equal bones that arch away from the palm until the tip is on the target, or point at it when it is too far.
Chain ThumbChain(Vector3 target) {
  const Vector3 toward = (target - kThumbRoot).Normalized();
  const Vector3 away{1, -0.3f, 0.2f};
  const Vector3 arch = (away - toward * Dot(away, toward)).Normalized();
  const float cosine = std::clamp((Distance(target, kThumbRoot) / kThumbBone - 1) / 2, 0.0f, 1.0f);
  const Vector3 along = toward * (cosine * kThumbBone);
  const Vector3 out = arch * (std::sqrt(1 - cosine * cosine) * kThumbBone);
  const Vector3 first = kThumbRoot + along + out;
  const Vector3 second = first + toward * kThumbBone;
  return {kThumbRoot, first, second, second + along - out};
}

}  // namespace

void PlaceDigits(Skeleton& skeleton, Side side, const HandPosture& hand, Quaternion orientation) {
  const Vector3 wrist = skeleton[OnSide(Joint::LeftWrist, side)];
  const auto place = [&](Digit digit, const Chain& chain) {
    for (std::size_t i = 0; i < chain.size(); ++i) {
      const Vector3 local{-Outward(side) * chain[i].x, chain[i].y, chain[i].z};
      skeleton.Set(JointOf(side, digit, kKnucklesFromPalm[i]), wrist + orientation * local);
    }
  };

  Vector3 thumbTip = Lerp(kThumbSpread, kThumbAcross, hand.thumbAcross);
  for (std::size_t i = 0; i < kFingers.size(); ++i) {
    const Chain chain = FingerChain(kFingerBuilds[i], hand.fingers[i]);
    place(kFingers[i], chain);
    thumbTip = Lerp(thumbTip, chain.back() + kPadContact, hand.fingers[i].pinch);
  }
  place(Digit::Thumb, ThumbChain(thumbTip));
}

}  // namespace orvessa::simulator
