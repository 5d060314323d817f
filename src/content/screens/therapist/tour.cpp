/*
 * Builds the tour's visuals and registers its steps. AddTourSequence puts a sequence on a screen's
 * object, and each AddTourStep then adds a use case and appends it to that sequence, so the
 * sequence must exist first. BuildTour makes the separate canvas with the dimming, the bubble and
 * the skip button, and gives their components to the OnBoardingManager. BuildTourCard makes the
 * settings' card with the restart button.
 */
#include "content/kit/kit.h"
#include "content/screens/therapist/tour_steps.h"

namespace orvessa::content {
namespace {

constexpr int kTourOrder = 600;  // Above the screens, beneath the loader.
constexpr float kBubbleWidth = 880;
constexpr float kArrowSize = 96;
constexpr Color kDim = Color::Hex(0x0E1230);  // The dimming fades its group to 0.8 over it.

/// A strip of the bubble's width, in which the bubble moves its arrow over the element that it points at.
SceneObject& AddArrow(SceneObject& bubble, std::string_view icon) {
  SceneObject& strip = AddUiChild(bubble, "Arrow");
  LayoutOf(strip).minWidth = kBubbleWidth;
  LayoutOf(strip).minHeight = kArrowSize;
  Image& arrow = AddIcon(strip, icon, Theme::kSurface, kArrowSize);
  // Kept out of the strip's layout, which would otherwise set the arrow's place again. The strip's
  // own minimum size keeps the room for it.
  LayoutOf(arrow).ignoreLayout = true;
  return strip;
}

}  // namespace

screens::OnBoardingSequence& AddTourSequence(SceneObject& screen) { return screen.Add<screens::OnBoardingSequence>(); }

// Turns a step's description into a use case. The list keeps the order of the calls, so steps are
// to be added in the order in which the sequence should hold them.
void AddTourStep(screens::OnBoardingSequence& sequence, TourStep step) {
  // The use case lives on the element that it points at, or on the sequence's own object when it
  // points at nothing.
  SceneObject& holder = step.point ? step.point->Object() : sequence.Object();
  auto& useCase = holder.Add<screens::OnBoardingUseCaseController>();
  useCase.onBoardingUseCaseIdentifier = step.id;
  useCase.instructionKey = std::move(step.key);
  useCase.gameObjectToPoint = step.point;
  // An explicit highlight wins. With point P and no highlight the list is {P}, with P and {A, B}
  // it is {A, B}, and with neither it stays empty.
  useCase.gameObjectToHighlight = step.highlight.empty() && step.point ? std::vector{step.point} : step.highlight;
  useCase.autoUseCaseActionGameObject = step.action;
  useCase.raycast = step.touches;
  useCase.isManagedByCode = step.managed;
  useCase.preConditionUseCases = std::move(step.after);
  sequence.useCases.push_back(useCase);
}

void BuildTour(SceneObject& root) {
  MakeCanvas(root, kTourOrder);
  auto& tour = root.Add<screens::OnBoardingManager>();
  SceneObject& visuals = AddUiChild(root, "TourVisuals");
  RectOf(visuals).Fill();
  tour.visuals = visuals;

  SceneObject& dim = AddUiChild(visuals, "Dimming");
  RectOf(dim).Fill();
  auto& fade = dim.Add<screens::TutorialFadeImage>();
  // One group for the whole dimming, so that the four strips fade together.
  fade.group = dim.Add<CanvasGroup>();
  // Four images can leave an undimmed gap between them, which a single one over the whole canvas
  // could not. Their places in `sides` follow this order.
  for (const char* side : {"Above", "Below", "Before", "After"}) {
    Image& image = AddUiChild(dim, side).Add<Image>();
    image.color = kDim;
    fade.sides.push_back(image);
  }
  Image& blocker = AddUiChild(dim, "Blocker").Add<Image>();
  RectOf(blocker).Fill();
  // Fully transparent, so it covers the whole area without changing how the dimming looks.
  blocker.color = Color::White().WithAlpha(0);
  fade.blocker = blocker;
  tour.tutorialFadeImage = fade;

  SceneObject& bubble = AddColumn(visuals, {.name = "Bubble", .gap = 0, .align = Alignment::Center});
  LayoutOf(bubble).ignoreLayout = true;
  // Only the width is fixed. The size fitter below sets the height, so the bubble grows with its
  // instruction.
  FixSize(bubble, kBubbleWidth, 0);
  bubble.Add<ContentSizeFitter>().fitHeight = true;
  auto& text = bubble.Add<screens::DynamicTextBubble>();
  text.bubble = RectOf(bubble);
  // The column stacks its children as they are added: this arrow above the card, the other one
  // beneath it.
  text.arrowUp = AddArrow(bubble, "menu-up");
  SceneObject& card = AddCard(bubble, {.name = "Card"});
  MakeButton(card);  // A tap on it is a tap like any other, which moves a step on.
  text.instructionTMP = AddLabel(card, "", Theme::kBody.Centered());
  text.arrowDown = AddArrow(bubble, "menu-down");
  tour.dynamicTextBubble = text;

  SceneObject& skip = AddRow(visuals, {.name = "SkipRow"});
  Float(skip, Alignment::Top, {0, -24});
  tour.skipOnBoardingBtn =
      AddButton(skip, "tour_skip", {.kind = ButtonKind::Surface, .icon = "close", .name = "SkipTour"});
}

void BuildTourCard(SceneObject& root) {
  auto& card = MakeCard(root, {.name = "Tour", .gap = Theme::kTightGap}).Add<screens::OnBoardingRestartController>();
  AddLabel(root, "tour_settings_title", Theme::kHeading);
  AddLabel(root, "tour_settings_text", Theme::kCaption);
  card.restartBtn = AddButton(root, "tour_settings_restart",
                              {.kind = ButtonKind::Secondary, .icon = "play-circle", .name = "RestartTour"});
}

}  // namespace orvessa::content
