#pragma once

#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace orvessa::content {

/// Turns and bobs the visible part of a prop about where it was built.
class IdleMotion : public Component {
 public:
  struct Settings {
    float spin = 90;           ///< Degrees a second about y.
    float sway = 0;            ///< Degrees to each side about z.
    float bob = 0.1f;          ///< Metres up and down.
    float period = 2;          ///< Seconds.
    bool facesCamera = false;  ///< Upright, so that a flat shape can be told from every side.
  };

  explicit IdleMotion(const Settings& settings) : settings_(settings) {}

 private:
  void OnFirstFrame() override {
    rest_ = Object().LocalPosition();
    // Neighbours move out of step.
    time_ = Dot(Object().Position(), {0.37f, 0.23f, 0.17f});
  }
  void OnFrame() override {
    time_ += Time::Delta();
    const float wave = std::sin(2 * kPi * time_ / settings_.period);
    Object().SetLocalPosition(rest_ + Vector3::Up() * settings_.bob * wave);
    Object().SetLocalEulerAngles({0, settings_.spin * time_, settings_.sway * wave});
    if (const auto camera = settings_.facesCamera ? Camera::Main() : nullptr) {
      const Vector3 away = (Object().Position() - camera->Object().Position()).WithY(0);
      Object().SetRotation(Quaternion::LookRotation(away) * Object().LocalRotation());
    }
  }

  Settings settings_;
  Vector3 rest_;
  float time_ = 0;
};

}  // namespace orvessa::content
