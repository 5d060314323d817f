#pragma once

#include <optional>
#include <vector>

#include "platform/ui/alignment.h"
#include "platform/ui/controls/slider.h"

namespace orvessa::catalog {

/// The base of components that follow the reading direction while they are enabled.
class DirectionFollower : public Component {
 protected:
  virtual void ApplyDirection(bool rightToLeft) = 0;

 private:
  void OnEnable() override;
};

/// Switches objects on and off with the direction.
class RTLEnable final : public DirectionFollower {
 public:
  bool EnableOnRTLLanguage = true;
  bool EnableOnNoneRTLLanguage = false;
  std::vector<Ref<SceneObject>> Targets;
  std::vector<Ref<SceneObject>> InvertedTargets;

 private:
  void ApplyDirection(bool rightToLeft) override;
};

/// Reverses the horizontal layout group beside it. Not for a group that is mirrorable already.
class RTLHorizontalLayoutGroup final : public DirectionFollower {
 public:
  bool overrideChildAlignment = false;
  Alignment RTLChildAlignment = Alignment::Right;

 private:
  void ApplyDirection(bool rightToLeft) override;

  std::optional<bool> originalReverse_;
  Alignment originalChildAlignment_ = Alignment::TopLeft;
};

/// Mirrors its object.
class RTLIcon final : public DirectionFollower {
 public:
  Vector3 orgScale;  ///< Zero takes the object's scale at creation.

 private:
  void OnCreate() override;
  void ApplyDirection(bool rightToLeft) override;
};

/// Turns the slider beside it.
class RTLSlider final : public DirectionFollower {
 public:
  SliderDirection rtlDirection = SliderDirection::RightToLeft;

 private:
  void ApplyDirection(bool rightToLeft) override;

  std::optional<SliderDirection> originalDirection_;
};

}  // namespace orvessa::catalog
