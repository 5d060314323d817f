#pragma once

#include "engine/messages/fwd.h"
#include "platform/math/matrix.h"

namespace orvessa::engine::TransformUtils {

inline constexpr Matrix4x4 FlipXTransform{{-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
inline constexpr Matrix4x4 FlipYTransform{{1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
inline constexpr Matrix4x4 FlipZTransform{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1}};

/// Turns a camera-space vector by the camera's pose; the pose's translation does not enter.
Vector3 CameraToWorldCoordinates(Vector3 location, const DeviceCamera& camera);

/// The rotation that looks along the matrix's z column, with its y column as up.
Quaternion ExtractRotation(const Matrix4x4& matrix);

}  // namespace orvessa::engine::TransformUtils
