#include "camera/landmark_skeleton.h"

#include <algorithm>

namespace orvessa::camera {
namespace {

using simulator::Joint;

constexpr std::size_t kMiddleBase = 9;  ///< The hand model's base knuckle of the middle finger.

/// Metres from the camera to the hips: the lens's focal length over the body's pixels for a metre, fitted to the
/// visible points by least squares.
float HipDistance(const vision::BodyLandmarks& landmarks, const simulator::Lens& lens) {
  Vector2 meanPixel, meanMetres;
  int count = 0;
  for (const vision::BodyPoint& point : landmarks.points) {
    if (point.visibility < kMinVisibility) continue;
    meanPixel += point.pixel;
    meanMetres += Vector2{point.metres.x, point.metres.y};
    ++count;
  }
  if (count < 2) return 2.5f;
  meanPixel = meanPixel / float(count);
  meanMetres = meanMetres / float(count);
  float across = 0, spread = 0;
  for (const vision::BodyPoint& point : landmarks.points) {
    if (point.visibility < kMinVisibility) continue;
    const Vector2 metres = Vector2{point.metres.x, point.metres.y} - meanMetres;
    const Vector2 pixel = point.pixel - meanPixel;
    across += pixel.x * metres.x + pixel.y * metres.y;
    spread += metres.SqrLength();
  }
  const float pixelsPerMetre = spread > 1e-6f ? across / spread : 0;
  // A body nearer than 0.3 m or farther than 15 m is a bad fit: a person in the picture stands between.
  return std::clamp(pixelsPerMetre > 0 ? lens.FocalLength() / pixelsPerMetre : 2.5f, 0.3f, 15.0f);
}

}  // namespace

simulator::Skeleton ToSkeleton(const vision::BodyLandmarks& landmarks, const simulator::Lens& lens) {
  const float hips = HipDistance(landmarks, lens);
  const float focal = lens.FocalLength();
  simulator::Skeleton skeleton;
  const auto names = vision::BodyPointNames();
  for (std::size_t i = 0; i < vision::kBodyPointCount; ++i) {
    const vision::BodyPoint& point = landmarks.points[i];
    if (point.visibility < kMinVisibility) continue;
    const float distance = std::max(hips + point.metres.z, 0.1f);
    skeleton.Set(names[i], {(point.pixel.x - float(lens.width) / 2) * distance / focal,
                            -(point.pixel.y - float(lens.height) / 2) * distance / focal, -distance});
  }
  const auto between = [&](Joint joint, Joint left) {
    if (skeleton.Has(left) && skeleton.Has(simulator::OnSide(left, simulator::Side::Right))) {
      skeleton.Set(joint, skeleton.Between(left));
    }
  };
  between(Joint::Head, Joint::LeftEar);
  between(Joint::Neck, Joint::LeftShoulder);
  between(Joint::Hip, Joint::LeftHip);
  return skeleton;
}

void AddHand(simulator::Skeleton& skeleton, const vision::HandLandmarks& hand, bool left, const simulator::Lens& lens) {
  const auto names = vision::HandPointNames(left);
  const Joint wrist = names[0];
  const float focal = lens.FocalLength();
  float distance = 0;
  if (skeleton.Has(wrist)) {
    distance = -skeleton[wrist].z;
  } else {
    // A hand alone is as far as its palm's length in metres against its length in pixels puts it.
    const vision::BodyPoint &from = hand.points[0], &to = hand.points[kMiddleBase];
    const float pixels = Distance(from.pixel, to.pixel);
    distance = pixels > 1 ? std::clamp(focal * Distance(from.metres, to.metres) / pixels, 0.1f, 5.0f) : 0.5f;
  }
  for (std::size_t i = 0; i < vision::kHandPointCount; ++i) {
    const vision::BodyPoint& point = hand.points[i];
    const float depth = std::max(distance + point.metres.z - hand.points[0].metres.z, 0.1f);
    skeleton.Set(names[i], {(point.pixel.x - float(lens.width) / 2) * depth / focal,
                            -(point.pixel.y - float(lens.height) / 2) * depth / focal, -depth});
  }
}

}  // namespace orvessa::camera
