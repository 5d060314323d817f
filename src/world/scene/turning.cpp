/*
 * Turns objects frame by frame: toward the main camera, at steady random rates, or to and fro like
 * a pendulum. The pendulum has no clock; it reads its tilt from the object's present rotation, so
 * what else turns the object also affects the swing.
 */
#include "world/scene/turning.h"

#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"

namespace orvessa::world {

void LookAtCamera::OnFrame() {
  const auto camera = Camera::Main();
  if (!camera) return;
  const Vector3 direction = (camera->Object().Position() - Object().Position()).Normalized();
  Object().SetRotation(Quaternion::LookRotation(direction) * Quaternion::Euler(rotationOffset));
}

void RandomRotationMovement::OnFirstFrame() {
  const auto draw = [](Vector2 range) { return Random().Range(range.x, range.y); };
  rotationPerSecond_ = {draw(xRange), draw(yRange), draw(zRange)};
}

void RandomRotationMovement::OnFrame() {
  const Vector3 turn = rotationPerSecond_ * Time::Delta();
  Object().Rotate(Quaternion::Euler(turn.x, 0, 0) * Quaternion::Euler(0, turn.y, 0) * Quaternion::Euler(0, 0, turn.z));
}

void SwingAxis::OnFrame() {
  const Vector3 localPosition = Object().LocalPosition();
  if (isActive) {
    Swing();
  } else {
    // Covers a share of the remaining angle equal to the frame's time, 2 percent at 0.02 seconds,
    // so it slows down as it nears rest.
    Object().SetLocalRotation(Slerp(Object().LocalRotation(), Quaternion::Identity(), Time::Delta()));
  }
  if (resetLocalPos) Object().SetLocalPosition(localPosition);
}

void SwingAxis::Swing() {
  const float tilt = Angle(Object().Up(), Vector3::Up());
  // Steps shrink toward the furthest tilt; the floor of 0.1 keeps the swing from stalling there.
  const float step = std::max(angle - tilt, 0.1f) * Time::Delta() * speed;
  // Turns back only while the tilt is growing. Without open_, the first frames of the way back,
  // still within about a degree of the limit, would reverse it again.
  if (open_ && angle < tilt + step + 1) direction = -direction;
  Object().RotateAround(Object().Position(), Vector3::Forward(), step * direction);
  open_ = Angle(Object().Up(), Vector3::Up()) > tilt;
}

}  // namespace orvessa::world
