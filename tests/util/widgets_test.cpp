/*
 * Tests the interface widgets through real pointer events on a small canvas: buttons, swipes,
 * scrolling, the level list, validators and the result panel. The fixture lays out a scrolling
 * list with a button, and the tests add the widget they need. Callbacks append words to one shared
 * string, so a single comparison covers what fired, how often and in which order.
 */
#include "platform/ui/canvas.h"
#include "support/math_matchers.h"
#include "support/scene_test.h"
#include "support/touch.h"
#include "util/level_selection/level_selection_controller.h"
#include "util/level_selection/result_controller.h"
#include "util/scene/transform_extensions.h"
#include "util/ui/button_extras.h"
#include "util/ui/process_spinner.h"
#include "util/ui/scroll_rect_extensions.h"
#include "util/ui/swipe_detector.h"
#include "util/ui/validators.h"

namespace orvessa::util {
namespace {

using namespace test;

/// A list of 400 x 400 pixels in the middle of the screen, over content of 400 x 1200, with a button in view.
class Widgets : public SceneTest {
 protected:
  // The button sits in the middle of the content, which sits in the middle of the view, so it can
  // be tapped without scrolling. The frame at the end lets the layout settle before a test asks
  // for positions.
  Widgets() {
    SceneObject& canvas = Scene::Create("Canvas");
    canvas.Add<Canvas>().referenceResolution = {};
    list = AddBox(canvas, {400, 400}).Add<ScrollView>();
    list->content = RectOf(AddBox(list->Object(), {400, 1200}));
    button = AddBox(list->content->Object(), {200, 200}).Add<Button>();
    Step();
  }

  static SceneObject& AddBox(SceneObject& parent, Vector2 size) {
    SceneObject& box = AddUiChild(parent, "Box");
    RectOf(box).SetSizeDelta(size);
    box.Add<Image>();
    return box;
  }
  // The word is copied into the callback because the argument is gone by the time the event fires.
  // Detached, the subscription lasts without a handle to keep.
  void Hear(Notification<>& event, std::string word) {
    event.Add([this, word] { heard += word; }).Detach();
  }

  Ref<ScrollView> list;
  Ref<Button> button;
  std::string heard;
};

TEST_F(Widgets, APressIsShortLongOrADrag) {
  auto& extended = button->Object().Add<ExtendedButton>();
  Hear(extended.onShortPress, "short");
  Hear(extended.onLongPress, "long");
  const Vector2 place = ScreenCenterOf(button->Object());
  // The caret marks the release, which shows whether a word came during the hold or after it: a
  // short press is known when the finger lifts, a long one while it is still down. The wait after
  // the release catches late callbacks, and the exchange empties the record for the next hold.
  const auto hold = [&](double seconds) {
    SendInput(PointerEvent{PointerEvent::Kind::Down, place});
    RunFor(seconds);
    heard += "^";
    SendInput(PointerEvent{PointerEvent::Kind::Up, place});
    RunFor(0.3);
    return std::exchange(heard, "");
  };
  EXPECT_EQ(hold(0.3), "^short");
  EXPECT_EQ(hold(0.7), "long^");
  button->SetInteractable(false);
  EXPECT_EQ(hold(0.1) + hold(0.7), "^^");

  button->SetInteractable(true);
  // The drag starts on the button, so the list must take the gesture over. The second that follows
  // would bring out a long press that was not called off.
  Drag(place, {0, 150});
  RunFor(1);
  EXPECT_EQ(heard, "");
  EXPECT_GT(list->content->AnchoredPosition().y, 50);
}

TEST_F(Widgets, ADisabledButtonFadesItsParts) {
  button->disabledTint.a = 0.25f;
  Image& image = button->Object().Get<Image>();
  button->Object().Add<DisableButton>().updateImages = {image};
  // Disabled comes first, so that the second round proves the full alpha returns.
  for (const bool interactable : {false, true}) {
    button->SetInteractable(interactable);
    Step();
    EXPECT_EQ(image.Alpha(), interactable ? 1 : 0.25f);
  }
}

TEST_F(Widgets, ASpinnerTurnsClockwiseAlsoWhileTheGameIsPaused) {
  SceneObject& spinner = Scene::Create("Spinner").Add<ProcessSpinner>().Object();
  Time::SetScale(0);
  Step();
  const Quaternion before = spinner.LocalRotation();
  Step(1, 0.25);
  // A quarter of a second turns it by 63 degrees, or 252 a second, measured in real time since the
  // game's clock stands still.
  EXPECT_THAT(spinner.LocalRotation(), Near(before * Quaternion::Euler(0, 0, -63)));
}

TEST_F(Widgets, OnlyTheLastGapOfAMultiClickCounts) {
  Hear(button->Object().Add<MultiClickHandler>().onClick, "!");
  // Three clicks fire if the gap before the third is short: taps 1 to 3 count despite the 5 s
  // between the first two. Tap 6 comes too late after 0.6 s, tap 7 only clears the count, and taps
  // 8 to 10 fire again.
  for (const double gap : {0.0, 5.0, 0.3, /* too slow */ 0.1, 0.2, 0.6, /* only resets */ 0.1, 0.1, 0.1, 0.1}) {
    RunFor(gap);
    heard += ".";
    Tap(*button);
  }
  EXPECT_EQ(heard, "...!.......!");
}

TEST_F(Widgets, SwipesAreQuickAndLongEnough) {
  auto& swipes = Scene::Create("Swipes").Add<SwipeDetector>();
  Hear(swipes.onSwipeUp, "U");
  Hear(swipes.onSwipeDown, "D");
  Hear(swipes.onSwipeLeft, "L");
  Hear(swipes.onSwipeRight, "R");
  // The larger direction decides, and a tie as in {-90, -90} goes to the vertical, here down. A
  // tap without movement and a stroke of 80 pixels are too short to count.
  for (const Vector2 stroke : {Vector2{100, 0}, {-100, 50}, {0, 100}, {0, 0}, {-90, -90}, {0, 80}})
    Drag({270, 270}, stroke);
  // Long enough, but 40 frames take about 0.67 s, too slow for a swipe, so no second R appears.
  Drag({270, 270}, {200, 0}, 40);
  EXPECT_EQ(heard, "RLUD");
}

TEST_F(Widgets, ScrollingCentresAnItemWithinTheEnds) {
  using namespace ScrollRectExtensions;
  // The content is 800 pixels taller than the view and can move 400 either way from the middle, so
  // an item 200 below the middle can be centred exactly.
  RectTransform& item = RectOf(*button).SetAnchoredPosition({0, -200});
  ScrollToItem(*list, item, 0.2f, Ease::OutQuad);
  RunFor(0.3);
  EXPECT_THAT(ScreenCenterOf(item.Object()), Near(ScreenCenterOf(list->Object()), 0.1f));
  // Centring an item at 550 would take more than those 400 pixels, so the position stops at the
  // top end, 1.
  EXPECT_EQ(GetScrollPosition(*list, item.SetAnchoredPosition({0, 550})).y, 1);

  // Despite its name this also moves the list vertically: the item is at a new height and both
  // coordinates are compared.
  ScrollToElementCenteredInHorizontal(*list, item.SetAnchoredPosition({0, 100}), 0.2f, Ease::OutQuad);
  RunFor(0.3);
  EXPECT_THAT(ScreenCenterOf(item.Object()), Near(ScreenCenterOf(list->Object()), 0.1f));
}

TEST_F(Widgets, APlaceOnScreenIsAShareOfTheScreensSize) {
  using namespace TransformExtensions;
  RectTransform& box = RectOf(list->Object());
  EXPECT_FLOAT_EQ(GetHorizontalPercentage(box), 0.5f);
  EXPECT_FLOAT_EQ(GetVerticalPercentage(box), 0.5f);
  // A quarter of the screen away from the middle, 0.5 + 0.25 = 0.75 on both axes.
  box.SetAnchoredPosition(Device::ScreenSize().ToFloat() / 4);
  Step();
  EXPECT_FLOAT_EQ(GetHorizontalPercentage(box), 0.75f);
  EXPECT_FLOAT_EQ(GetVerticalPercentage(box), 0.75f);
  EXPECT_EQ(GetHorizontalPercentage(nullptr), 0);
}

TEST_F(Widgets, ALevelListHasOneCardForEachLevelAndReportsTheChoice) {
  std::string chosen;
  const auto selection =
      Instantiate([&](SceneObject& root) {
        // This `list` hides the fixture's scroll view of the same name inside the lambda.
        auto& list = root.Add<LevelSelectionController>();
        list.Container = root;
        list.LevelsConatiner = root.AddChild("Cards");
        // A child that is already there must be cleared away before the cards are counted.
        list.LevelsConatiner->AddChild("Left over from editing");
        list.LevelCard = [](SceneObject& card) {
          auto& level = card.Add<LevelCard>();
          level.LevelName = card.Add<Text>();
          level.Button = card.Add<Button>();
        };
        for (const char* name : {"Meadow", "Cave"}) {
          list.Levels.push_back(std::make_shared<LevelDefinition>(LevelDefinition{.LevelName = name}));
        }
        list.OnLevelSelection = [&](LevelDefinitionPtr level) { chosen += level->LevelName; };
      }).Find<LevelSelectionController>();
  // Cards appear and old children vanish over frames, so neither can be checked right after
  // instantiating.
  Step(2);
  const auto cards = selection->LevelsConatiner->FindAllInChildren<LevelCard>();
  ASSERT_EQ(cards.size(), 2u);
  EXPECT_EQ(selection->LevelsConatiner->ChildCount(), 2) << "what editing left is gone";
  EXPECT_EQ(cards[1]->LevelName->GetText(), "Cave");
  cards[1]->Button->OnPointerClick({});
  EXPECT_EQ(chosen, "Cave");

  selection->Hide();
  EXPECT_FALSE(selection->Object().IsActive());
  // Made directly from the template, this card was never given a level by the controller.
  Instantiate(selection->LevelCard).Find<LevelCard>()->Button->OnPointerClick({});
  EXPECT_EQ(chosen, "Cave") << "a card without a level does nothing";
}

TEST_F(Widgets, AYearOfBirthLiesBetween1900AndNow) {
  SceneObject& object = Scene::Create("Year");
  auto& field = object.Add<InputField>();
  const auto& anyText = object.Add<TMPValidator>();
  const auto& year = object.Add<TMPDateFormatValidator>();
  // The field is still empty, which is the one state the plain validator refuses here.
  EXPECT_FALSE(anyText.IsValid());
  // Year 1 stands for text that was refused. Spaces around the number and a plus sign are
  // accepted, letters after it are not. That 2026 passes and 2027 fails rests on the current year
  // being 2026.
  const std::pair<const char*, int> cases[] = {{"1899", 1}, {"1900", 1900},    {"2026", 2026},
                                               {"2027", 1}, {" +1985 ", 1985}, {"1985a", 1}};
  for (const auto& [text, parsed] : cases) {
    field.SetText(text);
    EXPECT_EQ(year.IsValid(), parsed != 1) << text;
    EXPECT_EQ(year.ParsedDate().Calendar().year, parsed);
    EXPECT_TRUE(anyText.IsValid());
  }
}

TEST_F(Widgets, AResultShowsAsAPercentage) {
  const auto panel = Instantiate([&](SceneObject& root) {
                       auto& result = root.Add<ResultController>();
                       result.ResultText = root.AddChild("Text").Add<Text>();
                       result.Meter = root.Add<Image>();
                       // The fixture's button is used because it already has a place on screen
                       // where a tap can land.
                       result.ConfirmButton = button;
                     }).Find<ResultController>();
  panel->SetupResult(0.75f, [&] { heard += "ok"; });
  Tap(*button);
  // One decimal is shown even for a whole number, and the confirmation is heard once.
  EXPECT_EQ(panel->ResultText->GetText() + heard, "75.0%ok");
  EXPECT_EQ(panel->Meter->FillAmount(), 0.75f);
}

}  // namespace
}  // namespace orvessa::util
