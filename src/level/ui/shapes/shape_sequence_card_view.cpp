/*
 * Decides which shapes of the card are bright, dimmed or hidden, and drives the hint. The calls
 * that show progress note the furthest index in `furthestRevealed_`, and that value is what a
 * closing hint goes back to. `Reveal` does the shared work of those calls and closes an open hint
 * first. `OnFrame` ends the first look and the hint by timer, but only where the sequence has to
 * be remembered.
 */
#include "level/ui/shapes/shape_sequence_card_view.h"

#include "catalog/parameters/experience_configuration_controller.h"
#include "platform/ui/ui_tweens.h"

namespace orvessa::level {
namespace {

constexpr float kFadeInSeconds = 2;

bool RunsOut(std::optional<util::CountdownController>& timer) {
  if (!timer) return false;
  timer->TickTime(Time::Delta());
  return timer->IsFinished();
}

}  // namespace

void ShapeSequenceCardView::OnCreate() {
  showSequence_ = catalog::ExperienceConfigurationController::ShouldShowMemorySequence();
  if (!showSequenceButton) return;
  showSequenceButton->SetInteractable(!showSequence_);
  Keep(showSequenceButton->onClick.Add([this] { Toggle(); }));
}

void ShapeSequenceCardView::OnFrame() {
  // With the sequence kept visible neither timer ticks, so an opened hint then stays until
  // `Toggle` or `RemoveHint` closes it.
  if (showSequence_) return;
  if (RunsOut(showTimer_)) {
    showTimer_.reset();
    Hide();
  }
  if (RunsOut(hintTimer_)) Toggle();
}

void ShapeSequenceCardView::Clear() {
  // The member is emptied before the images are destroyed, so it never holds destroyed ones.
  for (const auto& image : std::exchange(images_, {})) image->Object().DestroyNow();
  furthestRevealed_.reset();  // A new sequence starts with nothing reached.
}

void ShapeSequenceCardView::AddImage(ShapeSequenceImage::Shape shape, ShapeSequenceImage::ColorType color) {
  auto& image = Instantiate(imagePrefab, &Object()).Get<ShapeSequenceImage>();
  images_.push_back(image);
  image.Setup(shape, color);
}

void ShapeSequenceCardView::Show(float time) {
  showTimer_.emplace(time);
  TweenAlpha(*group, 1, kFadeInSeconds);
}

void ShapeSequenceCardView::Hide() {
  for (const auto& image : images_) image->Hide(0);
}

// At index -1 each shape counts as "the rest", here at full alpha.
void ShapeSequenceCardView::ShowAll() { Reveal(-1, 1); }

void ShapeSequenceCardView::ShowUpToIndex(int index) {
  MarkRevealed(index);
  Reveal(index, std::nullopt);
}

void ShapeSequenceCardView::ShowAllHighlightUpToIndex(int index) {
  MarkRevealed(index);
  Reveal(index, dimShapeAlpha);
}

void ShapeSequenceCardView::ShowIndex(int index) {
  At(images_, index)->Show(1, 0);
  MarkRevealed(index);
}

void ShapeSequenceCardView::HideIndex(int index) { At(images_, index)->Hide(0); }

void ShapeSequenceCardView::MarkRevealed(int index) {
  furthestRevealed_ = std::max(index, furthestRevealed_.value_or(index));
}

void ShapeSequenceCardView::Reveal(int index, std::optional<float> restAlpha) {
  RemoveHint();
  float hiddenSoFar = 0;
  const int done = furthestRevealed_.value_or(-1);
  for (int i = 0; i < std::ssize(images_); ++i) {
    ShapeSequenceImage& image = *images_[i];
    image.SetDone(i <= done);
    // Each hidden shape lengthens the delay for itself and those after it: at 2 a second, three
    // hidden shapes turn up after 0.5, 1 and 1.5 seconds.
    if (!image.IsShown()) ++hiddenSoFar;
    if (i <= index || restAlpha) {
      image.Show(i <= index ? 1 : *restAlpha, hiddenSoFar / animationFraction);
    } else {
      image.Hide(animationFraction);
    }
  }
}

void ShapeSequenceCardView::Toggle() {
  if (!hintTimer_) {
    hintTimer_.emplace(kHintSeconds);
    for (const auto& image : images_) {
      if (!image->IsShown()) image->Show(1, 0);
    }
    return;
  }
  // Must come before `Reveal`, which calls `RemoveHint`: with the timer still set, the two would
  // call each other without end.
  hintTimer_.reset();
  // Back to what the player has reached; before the first shape, that is nothing.
  if (showSequence_) {
    Reveal(furthestRevealed_.value_or(-1), dimShapeAlpha);
  } else if (furthestRevealed_) {
    Reveal(*furthestRevealed_, std::nullopt);
  } else {
    Hide();
  }
}

void ShapeSequenceCardView::RemoveHint() {
  if (hintTimer_) Toggle();
}

}  // namespace orvessa::level
