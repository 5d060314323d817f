#include "content/guidelines/outline_pictures.h"

#include <algorithm>
#include <cmath>

#include "content/kit/theme.h"
#include "input/guidelines/outline_placement.h"
#include "platform/render/texture.h"

namespace orvessa::content {
namespace {

using input::CameraGuidelineType;

constexpr int kTextureSize = 768;
constexpr float kLineWidth = 11;  ///< Canvas units, like every length here.
constexpr float kHaloWidth = 20;  ///< Beyond the line.
constexpr float kFillet = 14;     ///< Where two bones meet.
constexpr int kCells = kTextureSize / 4;
constexpr Color kFramedColor = Color::Hex(0x2BE8A8);

/// A stroke with round ends.
struct Bone {
  Vector2 from, to;
  float radius;

  float DistanceTo(Vector2 point) const {
    const Vector2 along = to - from;
    const float share = Clamp01(Dot(point - from, along) / std::max(Dot(along, along), 1e-6f));
    return Distance(point, from + along * share) - radius;
  }
};

/// A shape around the middle of the outline box.
struct Silhouette {
  std::vector<Bone> bones;
  float fadesOutAt = -kOutlineBoxSize;  ///< Nothing shows below this height.

  /// Negative inside.
  float DistanceTo(Vector2 point) const {
    float nearest = kOutlineBoxSize;
    for (const Bone& bone : bones) {
      const float distance = bone.DistanceTo(point);
      const float overlap = std::max(kFillet - std::abs(nearest - distance), 0.0f);
      nearest = std::min(nearest, distance) - overlap * overlap / (4 * kFillet);
    }
    return nearest;
  }
};

/// With some room around a grown-up who stands 2.8 m away; `zoom` enlarges it about the chest.
Silhouette Person(float zoom, float fadesOutAt, bool armsWide = false) {
  const Vector2 shoulder{78, 152};
  const Vector2 elbow = armsWide ? Vector2{200, 160} : Vector2{116, 40};
  const Vector2 hand = armsWide ? Vector2{365, 164} : Vector2{138, -110};
  Silhouette person{{{{0, 272}, {0, 258}, 56}, {{0, 230}, {0, 170}, 30}}, fadesOutAt};
  for (const float side : {-1.0f, 1.0f}) {
    const auto add = [&](Vector2 from, Vector2 to, float radius) {
      person.bones.push_back({{side * from.x, from.y}, {side * to.x, to.y}, radius});
    };
    add({20, 160}, shoulder, 36);
    add({30, 130}, {30, -40}, 56);
    add(shoulder, elbow, 33);
    add(elbow, hand, 30);
    add({44, -50}, {52, -230}, 46);
    add({52, -230}, {56, -400}, 40);
  }
  const Vector2 chest{0, 150};
  for (Bone& bone : person.bones) {
    bone = {chest + (bone.from - chest) * zoom, chest + (bone.to - chest) * zoom, bone.radius * zoom};
  }
  return person;
}

/// The right one, as a mirror shows it.
Silhouette OpenHand() {
  return {{{{45, -125}, {55, -50}, 104},
           {{45, -180}, {45, -420}, 74},
           {{-10, 0}, {-44, 205}, 33},
           {{48, 10}, {46, 240}, 33},
           {{100, 0}, {132, 208}, 32},
           {{138, -25}, {208, 132}, 30},
           {{-20, -150}, {-160, 0}, 36}},
          -420};
}

Silhouette SilhouetteFor(CameraGuidelineType type) {
  switch (type) {
    case CameraGuidelineType::FullBody:
      return Person(1, -kOutlineBoxSize);
    case CameraGuidelineType::UpperBodyWithHips:
      return Person(1.15f, -300);
    case CameraGuidelineType::ShouldersArmsStretchedWide:
      return Person(1.1f, -230, true);
    case CameraGuidelineType::UpperBodyHalf:
      return Person(1.35f, -200);
    case CameraGuidelineType::ShouldersOnly:
      return Person(1.5f, -80);
    case CameraGuidelineType::Hand:
      return OpenHand();
    default:
      return Person(1.3f, -160);
  }
}

/// A line with a dark halo, so that it shows against any room. Being framed also fills the shape.
Color Shade(float distance, float texel, bool framed) {
  const float fromLine = std::abs(distance) - kLineWidth / 2;
  const float line = Clamp01(0.5f - fromLine / (1.5f * texel));
  const float halo = Clamp01(1 - fromLine / kHaloWidth);
  const Color ink = framed ? kFramedColor : Color::White();
  const Color ground = distance < 0 ? ink.WithAlpha(framed ? 0.16f : 0.1f) : Theme::kInk.WithAlpha(0.8f * halo * halo);
  return Lerp(ground, ink, line);
}

/// Where the picture of an outline lies among the silhouette's lengths: it covers the rectangle that its style gives
/// it, so that the shape comes out undistorted.
struct PictureFrame {
  Vector2 size, centre;

  static PictureFrame Of(CameraGuidelineType type) {
    const input::OutlinePlacement place = input::OutlinePlacementOf(type, false);
    return {(Vector2::One() * kOutlineBoxSize + place.offsetMax - place.offsetMin) * place.scale.y,
            (place.offsetMin + place.offsetMax) / 2};
  }
  Vector2 PointAt(Vector2 uv) const { return centre + Scale(uv - Vector2{0.5f, 0.5f}, size); }
  Vector2 UvAt(Vector2 point) const {
    return {(point.x - centre.x) / size.x + 0.5f, (point.y - centre.y) / size.y + 0.5f};
  }
};

/// The part of the picture, 0 to 1 along each side, beyond which it is wholly see-through.
Rect ContentOf(CameraGuidelineType type) {
  const PictureFrame frame = PictureFrame::Of(type);
  const Silhouette shape = SilhouetteFor(type);
  // The fillets widen the shape by a quarter of theirs at most, and the coarse grid blurs it by part of a cell.
  const float reach = kLineWidth / 2 + kHaloWidth + kFillet / 4 + 2 * frame.size.x / kCells;
  Vector2 low = Vector2::One() * 1e9f, high = -low;
  for (const Bone& bone : shape.bones) {
    low = Min(low, Min(bone.from, bone.to) - Vector2::One() * (bone.radius + reach));
    high = Max(high, Max(bone.from, bone.to) + Vector2::One() * (bone.radius + reach));
  }
  low.y = std::max(low.y, shape.fadesOutAt);
  const Vector2 from = Max(frame.UvAt(low), {}), to = Min(frame.UvAt(high), Vector2::One());
  return Rect::FromMinMax(from, Max(from, to));
}

/// The outline of one type of guideline, with or without the colour that says the patient is in it.
Bitmap PaintOutline(CameraGuidelineType type, bool framed) {
  const PictureFrame frame = PictureFrame::Of(type);
  const Vector2 size = frame.size;
  const Silhouette shape = SilhouetteFor(type);
  const auto pointAt = [&](Vector2 uv) { return frame.PointAt(uv); };

  // The distance changes smoothly, so a coarse grid gives the same line in a fraction of the time.
  std::vector<float> grid;
  for (int y = 0; y <= kCells; ++y) {
    for (int x = 0; x <= kCells; ++x) grid.push_back(shape.DistanceTo(pointAt(Vector2Int{x, y}.ToFloat() / kCells)));
  }
  const auto distanceAt = [&](Vector2 uv) {
    const Vector2 place = uv * kCells;
    const int x = static_cast<int>(place.x), y = static_cast<int>(place.y);
    const auto inRow = [&](int row) {
      return Lerp(grid[row * (kCells + 1) + x], grid[row * (kCells + 1) + x + 1], place.x - x);
    };
    return Lerp(inRow(y), inRow(y + 1), place.y - y);
  };

  return PaintBitmap(kTextureSize, kTextureSize, [&](Vector2 uv) {
    const Vector2 point = pointAt(uv);
    const float presence = Clamp01((point.y - shape.fadesOutAt) / 140);
    if (presence == 0) return Theme::kInk.WithAlpha(0);
    const Color color = Shade(distanceAt(uv), size.x / kTextureSize, framed);
    return color.WithAlpha(color.a * presence);
  });
}

}  // namespace

std::vector<input::ExperienceGuidelinesController::CameraGuidelineImageType> OutlinePictures() {
  using enum CameraGuidelineType;
  std::vector<input::ExperienceGuidelinesController::CameraGuidelineImageType> pairs;
  for (const CameraGuidelineType type :
       {Default, ShouldersOnly, ShouldersArmsStretchedWide, UpperBodyWithHips, FullBody, Hand, UpperBodyHalf}) {
    // Painted when first shown, or ahead of that while the level loads.
    const auto picture = [type](bool framed) {
      return Sprite::FromTexture(std::make_shared<PaintedTexture>(
          kTextureSize, kTextureSize, [type, framed] { return PaintOutline(type, framed); }));
    };
    Sprite outline = picture(false), framed = picture(true);
    outline.content = framed.content = ContentOf(type);
    pairs.push_back({type, std::move(outline), std::move(framed)});
  }
  return pairs;
}

}  // namespace orvessa::content
