#pragma once

#include <optional>
#include <vector>

#include "level/ui/shapes/shape_sequence_image.h"
#include "platform/scene/templates.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls/button.h"

namespace orvessa::level {

/// The order in which the gliding game's shapes must be collected. Where the player has to remember it, the shapes
/// hide after a while and a hint button brings them back for ten seconds.
class ShapeSequenceCardView : public Component {
 public:
  Template imagePrefab;
  Ref<CanvasGroup> group;
  Ref<Button> showSequenceButton;  ///< Optional.
  float dimShapeAlpha = 0.75f;
  float animationFraction = 1;  ///< Hidden shapes appear at this many a second.

  void Clear();
  void AddImage(ShapeSequenceImage::Shape shape, ShapeSequenceImage::ColorType color);
  const std::vector<Ref<ShapeSequenceImage>>& Images() const { return images_; }

  /// Fades the card in; a sequence to be remembered hides after so many seconds.
  void Show(float time);
  /// Hides the shapes; the card stays.
  void Hide();
  /// These three also close the hint. An index of -1 stands for "none yet".
  void ShowAll();
  void ShowUpToIndex(int index);
  /// Dims the shapes after the index.
  void ShowAllHighlightUpToIndex(int index);
  void ShowIndex(int index);
  void HideIndex(int index);

  /// Opens or closes the hint.
  void Toggle();
  void RemoveHint();

 private:
  static constexpr float kHintSeconds = 10;

  void OnCreate() override;
  void OnFrame() override;

  void MarkRevealed(int index);
  /// Shows the shapes up to the index. The others are dimmed to `restAlpha`, or without one hidden.
  void Reveal(int index, std::optional<float> restAlpha);

  std::vector<Ref<ShapeSequenceImage>> images_;
  std::optional<util::CountdownController> showTimer_{kHintSeconds}, hintTimer_;  ///< The hint's runs while it shows.
  std::optional<int> furthestRevealed_;
  bool showSequence_ = true;
};

}  // namespace orvessa::level
