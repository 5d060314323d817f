#pragma once

#include <optional>
#include <vector>

#include "platform/ui/graphics/image.h"
#include "util/countdown_controller.h"
#include "world/objects/landing/gliding_game_collectable_target.h"

namespace orvessa {
class Animator;
}

namespace orvessa::level {

/// One coloured shape of the sequence card. It darkens as it fades.
class ShapeSequenceImage : public Component {
 public:
  using Shape = world::GlidingGameCollectableTarget::Shape;
  using ColorType = world::GlidingGameCollectableTarget::Color;
  struct ShapeOption {
    Shape shape;
    Sprite sprite;
  };
  struct ColorOption {
    ColorType colorType;
    Color color;
  };

  Color color;
  std::vector<ShapeOption> shapeOptions;
  std::vector<ColorOption> colorOptions;
  Ref<Image> backgroundImage, frontImage;
  Ref<Animator> shapeAnimator;  ///< Has the flag "Hide".
  /// Shows on a shape that the player has reached, so that done and to do differ by more than brightness.
  Ref<SceneObject> doneMark;

  /// Throws for a shape or a colour without an option.
  void Setup(Shape shape, ColorType colorType);
  /// The fade starts at once; the shape is turned up, or away, after so many seconds.
  void Show(float alpha, float delay);
  void Hide(float delay);
  bool IsShown() const { return isShown_; }
  void SetDone(bool done);

 private:
  void OnFrame() override;

  std::optional<util::CountdownController> delay_;
  bool showAfterDelay_ = false;
  float targetAlpha_ = 0;
  bool isShown_ = false;
};

}  // namespace orvessa::level
