/*
 * Builds the matrices from camera space to image pixels and from source pixels to target pixels.
 * Products act from right to left, so the last factor written is the first to touch a point.
 * CreateTransform2d flips, turns, crops and mirrors within a unit square, which keeps those steps
 * free of pixel sizes, and scales up to the target last.
 */
#include "engine/geometry/transform_utils_2d.h"

#include "engine/geometry/rotation_helpers.h"
#include "engine/geometry/transform_utils.h"
#include "engine/messages/device_camera.h"

namespace orvessa::engine::TransformUtils2d {
namespace {

Matrix4x4 Move(float x, float y) { return Matrix4x4::Translate({x, y, 0}); }
// The z scale of 0 flattens points, which puts the target pixels at z 0.
Matrix4x4 Stretch(float x, float y) { return Matrix4x4::Scale({x, y, 0}); }
// Converts before dividing, since an integer 1 / srcWidth would be 0 for a width above 1.
float Ratio(int a, int b) { return static_cast<float>(a) / static_cast<float>(b); }

}  // namespace

Matrix4x4 CameraToImageCoordinates(const DeviceCamera& camera) {
  return DivideByZTransform * camera.IntrinsicsMatrix()->ToMatrix4x4() * TransformUtils::FlipYTransform *
         TransformUtils::FlipZTransform;
}

Vector3 CameraToImageCoordinates(Vector3 location, const DeviceCamera& camera) {
  // Negating y and z does the work of the two flip matrices above. With fx 500, cx 320, x 1 and z
  // -2, x becomes (500 + 640) / 2 = 570.
  const Vector4 projected = *camera.IntrinsicsMatrix() * Vector4{location.x, -location.y, -location.z, 1};
  return {projected.x / projected.z, projected.y / projected.z, 1};
}

Vector4 CreateRegionOfInterest(int srcWidth, int srcHeight, int dstWidth, int dstHeight, Rotation srcToDstRotation) {
  const bool sideways = srcToDstRotation == Rotation::Rotate90Degree || srcToDstRotation == Rotation::Rotate270Degree;
  const float sourceAspect = sideways ? Ratio(srcHeight, srcWidth) : Ratio(srcWidth, srcHeight);
  const float targetAspect = Ratio(dstWidth, dstHeight);
  // The axis with too much source is cut and the other kept whole. A 200x100 source on a 100x100
  // target has aspects 2 and 1, so the size is (0.5, 1) and the region (0.25, 0, 0.5, 1).
  const Vector2 size =
      targetAspect < sourceAspect ? Vector2{targetAspect / sourceAspect, 1} : Vector2{1, sourceAspect / targetAspect};
  return {(1 - size.x) * 0.5f, (1 - size.y) * 0.5f, size.x, size.y};
}

Matrix4x4 CreateTransform2d(int srcWidth, int srcHeight, int dstWidth, int dstHeight, Rotation srcToDstRotation,
                            Vector4 regionOfInterestInTarget, bool flipHorizontally) {
  const Vector4& region = regionOfInterestInTarget;
  const auto degrees = static_cast<float>(RotationHelpers::ToDegrees(srcToDstRotation));

  // The half pixel makes whole coordinates pixel centres: pixel 0 of 4 lands on 0.125. toPixels
  // takes the half off again.
  const Matrix4x4 toUnitSquare = Stretch(Ratio(1, srcWidth), Ratio(1, srcHeight)) * Move(0.5f, 0.5f);
  const Matrix4x4 flipVertically = Move(0, 1) * Stretch(1, -1);
  // Rotate turns about the origin, so the centre of the square is moved there and back.
  const Matrix4x4 rotate = Move(0.5f, 0.5f) * Matrix4x4::Rotate(Quaternion::Euler(0, 0, -degrees)) * Move(-0.5f, -0.5f);
  // Stretches the region to the whole square: with left 0.25 and width 0.5, 0.25 goes to 0 and
  // 0.75 to 1. A width or height of 0 would divide by zero.
  const Matrix4x4 crop = Stretch(1 / region.z, 1 / region.w) * Move(-region.x, -region.y);
  const Matrix4x4 mirror = flipHorizontally ? Move(1, 0) * Stretch(-1, 1) : Matrix4x4::Identity();
  const Matrix4x4 toPixels = Move(-0.5f, -0.5f) * Stretch(static_cast<float>(dstWidth), static_cast<float>(dstHeight));
  return toPixels * mirror * crop * rotate * flipVertically * toUnitSquare;
}

Matrix4x4 CreateTransform2d(int srcWidth, int srcHeight, int dstWidth, int dstHeight, Rotation srcToDstRotation,
                            bool flipHorizontally) {
  const Vector4 region = CreateRegionOfInterest(srcWidth, srcHeight, dstWidth, dstHeight, srcToDstRotation);
  return CreateTransform2d(srcWidth, srcHeight, dstWidth, dstHeight, srcToDstRotation, region, flipHorizontally);
}

}  // namespace orvessa::engine::TransformUtils2d
