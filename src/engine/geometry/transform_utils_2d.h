#pragma once

#include "engine/messages/enums.h"
#include "engine/messages/fwd.h"
#include "platform/math/matrix.h"

/// From camera space to the camera's image, and from there to the screen. A region of interest is (left, bottom,
/// width, height), each within 0..1.
namespace orvessa::engine::TransformUtils2d {

/// (x, y, z, w) becomes (x, y, z, z).
inline constexpr Matrix4x4 DivideByZTransform{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0}};

/// After the divide by w, a point (x, y, z) lands on (cx - fx * x / z, cy + fy * y / z, 1).
Matrix4x4 CameraToImageCoordinates(const DeviceCamera& camera);
/// The same for one point, which must not lie in the plane of the lens.
Vector3 CameraToImageCoordinates(Vector3 location, const DeviceCamera& camera);

/// The centred part of the rotated source that stays visible when it fills the target without distortion.
Vector4 CreateRegionOfInterest(int srcWidth, int srcHeight, int dstWidth, int dstHeight, Rotation srcToDstRotation);

/// Takes source pixels (y down) to target pixels (y up, z 0), so that the region fills the target.
Matrix4x4 CreateTransform2d(int srcWidth, int srcHeight, int dstWidth, int dstHeight, Rotation srcToDstRotation,
                            Vector4 regionOfInterestInTarget, bool flipHorizontally);
/// Through the region of `CreateRegionOfInterest`.
Matrix4x4 CreateTransform2d(int srcWidth, int srcHeight, int dstWidth, int dstHeight, Rotation srcToDstRotation,
                            bool flipHorizontally);

}  // namespace orvessa::engine::TransformUtils2d
