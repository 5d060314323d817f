/*
 * Moves its object, and the Camera on it, to the view of the leading virtual camera in each late
 * frame. A change of leader records the old camera with its last view in outgoing_, and the views
 * are then mixed from the oldest to the live one until the blends have run out. Shake is added
 * only to the final pose, not to the stored views. live_ must be set before BlendedView, which
 * dereferences it.
 */
#include "platform/render/cameras/camera_brain.h"

#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/meshes/noise.h"

namespace orvessa {
namespace {

/// Clipping distances of two views may be orders of magnitude apart, such as a cockpit's millimetre and an orbit's
/// metre: they blend by ratio, so that the near plane does not leap ahead and cut away what the first view shows.
float MixDistance(float from, float to, float weight) {
  if (!(from > 0 && to > 0)) return Lerp(from, to, weight);
  // From 0.001 to 1 at weight 0.5 this gives about 0.03, where Lerp would give 0.5.
  return from * std::pow(to / from, weight);
}

Lens Mix(const Lens& from, const Lens& to, float weight) {
  return {Lerp(from.fieldOfView, to.fieldOfView, weight), MixDistance(from.nearClip, to.nearClip, weight),
          MixDistance(from.farClip, to.farClip, weight), (weight < 0.5f ? from : to).orthographic,
          Lerp(from.orthographicSize, to.orthographicSize, weight)};
}

}  // namespace

float CameraBlend::Weight(float elapsed) const {
  // Written as a negation so that zero-length blends and NaN count as finished and do not reach
  // the division.
  if (!(elapsed < seconds)) return 1;
  const float t = Clamp01(elapsed / seconds);
  const float rest = 1 - t;
  switch (style) {
    case BlendStyle::Cut:
      return 1;
    case BlendStyle::EaseInOut:
      return SmoothStep(0, 1, t);
    case BlendStyle::EaseIn:
      // Starts at Linear's pace and comes to rest at the end: 0.625 at half time. EaseOut is its
      // mirror, with 0.375.
      return 1 - rest * rest * (1 + t);
    case BlendStyle::EaseOut:
      return t * t * (1 + rest);
    case BlendStyle::HardIn:
      return t * t * t;
    case BlendStyle::HardOut:
      return 1 - rest * rest * rest;
    case BlendStyle::Linear:
      return t;
    case BlendStyle::Custom:
      return customCurve.Keys().empty() ? t : Clamp01(customCurve.Evaluate(t));
  }
  return 1;
}

void CameraBrain::Shake(float metres, float seconds) {
  shakeMetres_ = metres;
  shakeSeconds_ = shakeLeft_ = seconds;
}

void CameraBrain::OnDisable() {
  live_ = nullptr;
  liveView_.reset();
  outgoing_.clear();
}

void CameraBrain::OnLateFrame() {
  const Ref<VirtualCamera> leader = VirtualCamera::Leader();
  if (!leader) {
    OnDisable();
    return;
  }
  if (leader != live_) SwitchTo(leader);

  const View view = BlendedView(Time::Delta());
  Object().SetPosition(view.position + view.rotation * ShakeOffset(Time::Delta())).SetRotation(view.rotation);
  if (const Ref<Camera> camera = Object().Find<Camera>()) camera->lens = view.lens;
}

void CameraBrain::SwitchTo(Ref<VirtualCamera> next) {
  if (liveView_ && defaultBlend.style != BlendStyle::Cut && defaultBlend.seconds > 0) {
    outgoing_.push_back({live_, *liveView_, defaultBlend});
  } else {
    // A cut, or a first camera with no earlier view, also ends the blends still running.
    outgoing_.clear();
  }
  live_ = next;
}

CameraBrain::View CameraBrain::BlendedView(float seconds) {
  const auto track = [&](VirtualCamera& camera) {
    camera.Track(seconds);
    return View{camera.Object().Position(), camera.Object().Rotation(), camera.lens};
  };
  liveView_ = track(*live_);

  // A finished blend hides all that came before it.
  auto hidden = outgoing_.begin();
  for (auto step = outgoing_.begin(); step != outgoing_.end(); ++step) {
    step->elapsed += seconds;
    if (step->elapsed >= step->blend.seconds) hidden = step + 1;
  }
  outgoing_.erase(outgoing_.begin(), hidden);
  if (outgoing_.empty()) return *liveView_;

  for (Outgoing& step : outgoing_) {
    // Track runs once per frame, so a camera that occurs twice in the chain moves only once.
    if (step.camera) step.view = track(*step.camera);
  }
  View view = outgoing_.front().view;
  for (std::size_t i = 0; i < outgoing_.size(); ++i) {
    const View& next = i + 1 < outgoing_.size() ? outgoing_[i + 1].view : *liveView_;
    const float weight = outgoing_[i].blend.Weight(outgoing_[i].elapsed);
    // With A left for B and B for C, this mixes A towards B, then that result towards C.
    view = {Lerp(view.position, next.position, weight), Slerp(view.rotation, next.rotation, weight),
            Mix(view.lens, next.lens, weight)};
  }
  return view;
}

Vector3 CameraBrain::ShakeOffset(float seconds) {
  constexpr float kJoltsPerSecond = 25;
  shakeLeft_ = std::max(0.0f, shakeLeft_ - seconds);
  // Also guards the division below: shakeSeconds_ is 0 until the first Shake.
  if (shakeLeft_ == 0) return {};
  const Vector3 phase{shakeLeft_ * kJoltsPerSecond, 0, 0};
  return Vector3{Noise3D(phase, 1), Noise3D(phase, 2), 0} * (shakeMetres_ * shakeLeft_ / shakeSeconds_);
}

Camera& AddMainCamera(SceneObject& parent) {
  SceneObject& object = parent.AddChild("Main Camera");
  object.Add<CameraBrain>();
  return object.Add<Camera>();
}

}  // namespace orvessa
