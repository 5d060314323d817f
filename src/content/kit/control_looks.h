#pragma once

#include <vector>

#include "content/kit/theme.h"
#include "platform/ui/controls/input_field.h"
#include "platform/ui/controls/toggle.h"
#include "platform/ui/graphics/image.h"

namespace orvessa::content {

/// Eases the parts of the toggle beside it between their off and on looks, however the toggle was set.
class ToggleLook final : public Component {
 public:
  struct Paint {
    Ref<Graphic> graphic;
    Color off, on;
  };

  std::vector<Paint> paints;
  Ref<RectTransform> knob;
  float knobTravel = 0;  ///< To either side of its rest.

 private:
  void OnEnable() override { progress_.reset(); }
  void OnLateFrame() override;

  std::optional<float> progress_;
};

/// Greys the solid button beside it while it is not interactable, keeping its white label readable.
class SolidButtonLook final : public Component {
  void OnLateFrame() override;

  bool grey_ = false;
  Color otherGround_ = Theme::kLine;  ///< Of the state that is not shown.
  Image::Shadow otherShadow_;
};

/// Outlines the field beside it while it has the keyboard.
class FieldLook final : public Component {
  void OnLateFrame() override;

  bool focused_ = false;
};

}  // namespace orvessa::content
