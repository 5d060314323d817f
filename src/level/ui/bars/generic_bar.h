#pragma once

#include <vector>

#include "platform/ui/canvas.h"
#include "platform/ui/graphics/image.h"

namespace orvessa::level {

/// Shows a 0..1 fill, coloured by thresholds. It is invisible until its first update.
class GenericBar : public Component {
 public:
  enum class Mode {
    Scale,
    Fill,
    FillMaterial,  ///< The shape is painted shorter, with its round ends, instead of being cut off.
  };
  struct FillColor {
    float percent = 0;  ///< The level applies above this fill.
    Color color;
    Sprite backgroundImage;
  };
  static constexpr int kLevelByFill = -1;

  Mode mode = Mode::Fill;
  Ref<RectTransform> background, bar;
  std::vector<FillColor> levels;  ///< The first that applies is used.
  float currentFill = 1;
  bool hideWhenFull = false;
  bool animate = false;
  Color disabledColor = Color::Gray();  ///< For a bar that is disabled from the start.
  bool disabled = false;

  /// May be called while the bar's object is inactive.
  void UpdateFill(float fill, int forceLevel = kLevelByFill, bool immediate = false);
  /// The bar keeps its last look for good.
  void DisableBar() { disabled = true; }

 private:
  void OnCreate() override { FindParts(); }
  void OnFrame() override;

  void FindParts();
  void ShowLevel(int forceLevel);

  Ref<Image> fillImage_, backgroundImage_;
  Ref<CanvasGroup> group_;
};

struct BarVisualsConfiguration {
  Sprite icon;
  float yOffset = 0;  ///< World units.
  std::vector<GenericBar::FillColor> levels;
};

/// Dresses the bar beside it for the character being played.
class BarVisuals : public Component {
 public:
  enum class CharacterType { Astronout, Rorad };
  struct CharacterVisual {
    CharacterType characterType = CharacterType::Astronout;
    BarVisualsConfiguration visuals;
  };

  Ref<Image> image;
  std::vector<CharacterVisual> options;
  CharacterType current = CharacterType::Astronout;

 private:
  void OnCreate() override;
};

}  // namespace orvessa::level
