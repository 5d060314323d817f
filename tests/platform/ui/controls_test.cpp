/*
 * Drives the controls with made-up taps, drags, keys and wheel events and compares what they
 * report and where they come to rest. A test builds its controls under the fixture's root with the
 * Add helpers, sends input, and then reads the shared click count, the recorded notification
 * values or the control's own state. Heights count upwards, so the content of a vertical list
 * starts out hanging below the view and rises as it is scrolled. Where a control coasts or snaps,
 * time has to run before its resting place is read.
 */
#include "canvas_test.h"
#include "platform/device/clipboard.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/input_field.h"
#include "platform/ui/controls/pager.h"
#include "platform/ui/controls/scroll_view.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/controls/toggle.h"

namespace orvessa::test {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

class ControlsTest : public CanvasTest {
 protected:
  // The handler owns the vector through a shared pointer, so the returned reference is good only
  // while the subscription that the owner keeps still holds that handler. The decayed type makes
  // the list store plain copies even when a notification passes references.
  template <class T>
  static std::vector<std::decay_t<T>>& Record(Component& owner, Notification<T>& notification) {
    const auto values = std::make_shared<std::vector<std::decay_t<T>>>();
    owner.Keep(notification.Add([values](T value) { values->push_back(value); }));
    return *values;
  }

  // Buttons made here all add to the one count of the fixture, so a test with several of them
  // learns how many clicks there were, not whose.
  Button& AddCountedButton(SceneObject& parent, Rect place) {
    Button& button = AddAt(parent, place).Add<Button>();
    button.onClick.Add([this] { ++clicks; }).Detach();
    return button;
  }

  /// Its content starts at the top left.
  static ScrollView& AddList(SceneObject& parent, Rect place, Vector2 contentSize) {
    // Just one axis is switched on: content wider than the place scrolls sideways, anything else
    // up and down. Content 1000 wide in a place 400 wide is horizontal, while an equal width of
    // 400 makes the list vertical.
    SceneObject& object = AddAt(parent, place);
    object.Add<Mask>();
    ScrollView& view = object.Add<ScrollView>();
    view.content = RectOf(AddUiChild(object, "Content")).Pin(Alignment::TopLeft).SetSizeDelta(contentSize);
    view.horizontal = contentSize.x > place.width;
    view.vertical = !view.horizontal;
    return view;
  }

  // The field gets only its label. A test that looks at the caret or the selection highlight has
  // to add that image itself.
  InputField& AddField(Rect place) {
    InputField& field = AddAt(root, place).Add<InputField>();
    field.label = RectOf(AddUiChild(field.Object(), "Text")).Fill().Object().Add<Text>();
    return field;
  }

  // Starts at 0 for each test, as the fixture is built anew, but a loop over cases within one test
  // must reset it.
  int clicks = 0;
};

TEST_F(ControlsTest, WhatKeepsATapFromAButton) {
  using Change = std::function<void(SceneObject & parent, Button & button)>;
  // The number is the count of clicks that one tap should give. The last case puts its canvas in a
  // scene of its own, which is not destroyed with the parent, so a case added after it would find
  // its button covered.
  const std::tuple<const char*, Change, int> cases[] = {
      {"nothing", [](auto&, auto&) {}, 1},
      {"a picture on it", [](auto&, Button& b) { AddAt(b.Object(), {0, 0, 100, 100}).Add<Image>(); }, 1},
      {"a sibling in front", [](auto& p, auto&) { AddAt(p, {0, 0, 100, 100}).template Add<Image>(); }, 0},
      {"not interactable", [](auto&, Button& b) { b.SetInteractable(false); }, 0},
      {"scale 0", [](SceneObject& p, auto&) { p.SetLocalScale(0); }, 0},
      {"a locked group", [](SceneObject& p, auto&) { p.Add<CanvasGroup>().interactable = false; }, 0},
      {"a group that lets touches through", [](SceneObject& p, auto&) { p.Add<CanvasGroup>().blocksRaycasts = false; },
       0},
      {"a mask", [](SceneObject& p, auto&) { p.Add<Mask>(); }, 0},
      {"an inverted mask", [](SceneObject& p, auto&) { p.Add<Mask>().inverted = true; }, 1},
      {"another canvas", [](SceneObject&, auto&) { Scene::Create("Front").Add<Canvas>().Object().Add<Image>(); }, 0},
  };
  for (const auto& [name, change, expected] : cases) {
    // The parent is much smaller than its button, and the tap at (50, 50) lands outside the parent
    // but on the button. That is why a mask on the parent stops the tap and an inverted mask lets
    // it through.
    SceneObject& parent = AddAt(root, {0, 0, 20, 20});
    clicks = 0;
    change(parent, AddCountedButton(parent, {0, 0, 100, 100}));
    TapAt({50, 50});
    EXPECT_EQ(clicks, expected) << name;
    // Removes the button along with whatever the case put under the parent, so that the next tap
    // does not meet leftovers.
    parent.DestroyNow();
  }
}

TEST_F(ControlsTest, ClickNeedsReleaseOnTheButtonAndMayDestroyIt) {
  Button& button = AddCountedButton(root, {0, 0, 100, 100});
  // The finger goes down on the button and comes up at (250, 50), past its right edge at 100.
  Drag({50, 50}, {200, 0});
  EXPECT_EQ(clicks, 0);
  // The button keeps the very handler that destroys it, so button and handler go away while the
  // click is still being reported. The second tap then finds no button, and the count stays at 1.
  button.Keep(button.onClick.Add([&] { button.Object().DestroyNow(); }));
  TapAt({50, 50});
  TapAt({50, 50});
  EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, TogglesReportRealChangesAndExcludeEachOther) {
  ToggleGroup& group = root.Add<ToggleGroup>();
  Toggle& a = AddAt(root, {0, 0, 100, 100}).Add<Toggle>();
  Toggle& b = AddAt(root, {100, 0, 100, 100}).Add<Toggle>();
  a.group = b.group = group;
  // Only the first toggle is recorded. Switching it on gives true, switching it on again gives
  // nothing, and by the time the other has been tapped it has reported a single false.
  const auto& changes = Record(a, a.onValueChanged);
  a.SetOn(true);
  a.SetOn(true);
  Tap(a);
  Tap(b);
  EXPECT_EQ(group.ActiveToggle().Get(), &b);
  // Silent means that no change is reported. The group still does its work and switches the other
  // toggle off.
  a.SetOnSilently(true);
  EXPECT_FALSE(b.IsOn());
  EXPECT_THAT(changes, ElementsAre(true, false));
}

TEST_F(ControlsTest, SliderClampsRoundsAndRunsEitherWay) {
  Slider& slider = AddAt(root, {0, 0, 200, 50}).Add<Slider>();
  slider.fillRect = RectOf(AddUiChild(slider.Object(), "Fill")).Fill();
  slider.wholeNumbers = true;
  slider.SetRange(0, 10);
  const auto& changes = Record(slider, slider.onValueChanged);
  // 99 is clamped to 10 and reported. 9.7 then rounds to the same 10, which is no change and so no
  // report, and the silent change to 1 is left out as well.
  slider.SetValue(99);
  slider.SetValue(9.7f);
  slider.SetValueSilently(1);
  // The slider is 200 wide, so 62 stands for 62 / 200 * 10 = 3.1, rounded to 3.
  TapAt({62, 25});
  slider.direction = SliderDirection::RightToLeft;
  // The drag ends at x = 40. Counted from the right that is 160 of 200, so the value is 8, and the
  // fill covers the right 160 units and begins at 40.
  Drag({100, 25}, {-60, 0}, 1);
  EXPECT_THAT(changes, ElementsAre(10, 3, 8));
  EXPECT_NEAR(slider.fillRect->ScreenRect().x, 40, 1e-3);
}

TEST_F(ControlsTest, FieldEditsFiltersAndHandsOn) {
  InputField& first = AddField({0, 0, 300, 80});
  InputField& second = AddField({0, 100, 300, 80});
  // An integer field drops what cannot stand in a whole number at that place, and the limit of 4
  // applies after that.
  second.content = InputContent::Integer;
  second.characterLimit = 4;
  const auto& submitted = Record(second, second.onSubmit);

  Tap(first);
  for (const InputEvent& event :
       std::vector<InputEvent>{TextEvent{"אבד"}, KeyEvent{Key::Backspace, true}, TextEvent{"ג 12"}})
    SendInput(event);
  EXPECT_EQ(first.GetText(), "אבג 12");
  // The display text is in visual order: the Hebrew letters are turned round for drawing from left
  // to right, while the digits keep their own order.
  EXPECT_EQ(first.label->DisplayText(), "12 גבא");
  first.content = InputContent::Password;
  // Tab moves the typing on to the second field. The label of the first then shows six dots, one
  // for each character and not one for each of the nine UTF-8 bytes.
  SendInput(KeyEvent{Key::Tab, true});
  EXPECT_EQ(first.label->GetText(), "••••••");

  // "9x8-5" loses the letter and the minus, which is not at the start, and leaves 985. Home puts
  // the caret in front, where the 1 of "17" still fits and the 7 would be a fifth character.
  for (const InputEvent& event : std::vector<InputEvent>{TextEvent{"9x8-5"}, KeyEvent{Key::Home, true}, TextEvent{"17"},
                                                         KeyEvent{Key::Enter, true}})
    SendInput(event);
  EXPECT_THAT(submitted, ElementsAre("1985"));
  EXPECT_FALSE(Ui::IsTyping());
}

TEST_F(ControlsTest, FieldTakesTheUsualEditingKeys) {
  InputField& field = AddField({0, 0, 600, 80});
  field.selectionHighlight = AddUiChild(field.label->Object(), "Selection").Add<Image>();
  Tap(field);
  // The keys go down in the given order and are released only after the last one, so a modifier
  // must stand before the keys it is meant for. A key listed three times acts three times, and a
  // Home listed before Control acts as a plain Home.
  const auto press = [](std::vector<Key> keys) {
    for (Key key : keys) SendInput(KeyEvent{key, true});
    for (Key key : keys) SendInput(KeyEvent{key, false});
  };
  SendInput(TextEvent{"noa@example"});
  press({Key::LeftControl, Key::A});
  EXPECT_EQ(field.SelectedText(), "noa@example");
  EXPECT_TRUE(field.selectionHighlight->IsEnabled());
  SendInput(TextEvent{"ada@home.org"});
  EXPECT_EQ(field.GetText(), "ada@home.org");
  EXPECT_FALSE(field.selectionHighlight->IsEnabled());

  // Shift with the arrows and Home, and then copying, cutting and pasting what they selected.
  press({Key::LeftShift, Key::Left, Key::Left, Key::Left});
  EXPECT_EQ(field.SelectedText(), "org");
  press({Key::RightControl, Key::X});
  EXPECT_EQ(field.GetText(), "ada@home.");
  press({Key::LeftShift, Key::Home});
  press({Key::LeftControl, Key::C});
  EXPECT_EQ(Clipboard::Text(), "ada@home.");
  // Copying leaves the text selected. End drops that selection, so the paste is added behind the
  // text and does not replace it.
  press({Key::End});
  press({Key::LeftControl, Key::V});
  EXPECT_EQ(field.GetText(), "ada@home.ada@home.");

  // Control goes by words, and an arrow without Shift ends a selection at its side.
  field.SetText("one two  three");
  press({Key::LeftControl, Key::Backspace});
  EXPECT_EQ(field.GetText(), "one two  ");
  // Passes both trailing spaces and the word, and stops in front of "two". The selection to the
  // right then ends with the word and leaves the spaces out.
  press({Key::LeftControl, Key::Left});
  press({Key::LeftShift, Key::LeftControl, Key::Right});
  EXPECT_EQ(field.SelectedText(), "two");
  // The caret goes to the left end of the selection and no further, so the bracket lands directly
  // before "two".
  press({Key::Left});
  SendInput(TextEvent{"("});
  EXPECT_EQ(field.GetText(), "one (two  ");
  press({Key::Home, Key::LeftControl, Key::Delete});
  EXPECT_EQ(field.GetText(), " (two  ");
  // Punctuation ends a word too, as in an address, in any script.
  field.SetText("ann@example.com");
  press({Key::LeftControl, Key::Backspace});
  EXPECT_EQ(field.GetText(), "ann@example.");
  // Skips the full stop at the end and then the word, and stops behind the @.
  press({Key::LeftControl, Key::Left});
  press({Key::LeftShift, Key::LeftControl, Key::Right});
  EXPECT_EQ(field.SelectedText(), "example");
  press({Key::Home, Key::LeftShift, Key::LeftControl, Key::Right});
  EXPECT_EQ(field.SelectedText(), "ann");
  field.SetText("שלום, עולם");
  press({Key::LeftControl, Key::Backspace});
  EXPECT_EQ(field.GetText(), "שלום, ");
  field.SetText(" (two  ");

  // A quick shortcut may come whole within one frame: the modifiers count as they were at each key, not at the
  // frame's end.
  const auto inOneFrame = [](std::vector<KeyEvent> events) {
    for (const KeyEvent& event : events) Input::Push(event);
    FrameLoop::Step(1.0 / 60);
  };
  inOneFrame({{Key::LeftControl, true}, {Key::A, true}, {Key::A, false}, {Key::LeftControl, false}});
  EXPECT_EQ(field.SelectedText(), " (two  ");
  // The last Right comes after Shift is up, so it ends the one-character selection at its right
  // side, behind the first character. Shift with Left then selects that leading space. Had the
  // caret moved on a step, it would select the bracket.
  inOneFrame({{Key::Home, true},
              {Key::Home, false},
              {Key::LeftShift, true},
              {Key::Right, true},
              {Key::Right, false},
              {Key::LeftShift, false},
              {Key::Right, true},
              {Key::Right, false}});
  EXPECT_EQ(field.SelectedText(), "");
  inOneFrame({{Key::LeftShift, true}, {Key::Left, true}, {Key::Left, false}, {Key::LeftShift, false}});
  EXPECT_EQ(field.SelectedText(), " ");

  // A password may be selected and replaced, but never copied or cut.
  field.content = InputContent::Password;
  // The selection has to survive the refused copy and cut, because the Backspace at the end
  // deletes all of it. The clipboard still holds what was copied earlier in the test.
  press({Key::LeftControl, Key::A});
  press({Key::LeftControl, Key::C});
  press({Key::LeftControl, Key::X});
  EXPECT_EQ(Clipboard::Text(), "ada@home.");
  EXPECT_EQ(field.GetText(), " (two  ");
  press({Key::Backspace});
  EXPECT_EQ(field.GetText(), "");
}

TEST_F(ControlsTest, CaretStaysInViewOfALongText) {
  InputField& field = AddField({0, 0, 200, 80});
  field.caret = AddUiChild(field.label->Object(), "Caret").Add<Image>();
  Tap(field);
  SendInput(TextEvent{"a text far wider than its field"});
  // The field ends at 200, so the caret stays 6 units inside the right edge while the text is
  // pushed to the left. Home brings the start back, with the caret 6 units inside the left edge.
  EXPECT_NEAR(field.caret->Object().Position().x, 194, 1);
  SendInput(KeyEvent{Key::Home, true});
  EXPECT_NEAR(field.caret->Object().Position().x, 6, 1);
}

TEST_F(ControlsTest, ListTakesDragsFromItsControlsCoastsAndStopsAtTheEnd) {
  ScrollView& list = AddList(root, {0, 0, 400, 400}, {400, 900});
  // The content is 900 tall in a view of 400, so it starts 500 below the view and this button
  // fills the left half of what is seen. The first drag therefore begins on a button.
  AddCountedButton(list.content->Object(), {0, 500, 200, 400});
  Slider& slider = AddAt(list.content->Object(), {200, 0, 200, 900}).Add<Slider>();
  EXPECT_EQ(list.NormalizedPosition().y, 1);

  Drag({100, 100}, {0, 150});
  const float released = list.NormalizedPosition().y;
  // There are 500 units to scroll, and 150 of them bring the position from 1 to 0.7. The tolerance
  // leaves room for coasting since the release.
  EXPECT_NEAR(released, 0.7f, 0.07f);
  RunFor(3);
  EXPECT_EQ(list.NormalizedPosition().y, 0);
  EXPECT_NEAR(list.content->ScreenRect().y, 0, 0.3f);

  // Begins on the slider, which runs sideways. An upward drag is the list's, so the slider's value
  // must stay 0.
  Drag({300, 100}, {0, 200});
  EXPECT_GT(list.content->ScreenRect().y, 20) << "pulled past the end";
  RunFor(1);
  EXPECT_NEAR(list.content->ScreenRect().y, 0, 0.3f);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(slider.Value(), 0);
}

TEST_F(ControlsTest, TouchStopsAListInFlightWithoutClicking) {
  ScrollView& list = AddList(root, {0, 0, 400, 400}, {400, 5000});
  AddCountedButton(list.content->Object(), {0, 0, 400, 5000});
  // With 4600 units to scroll the list is still coasting when the next touch comes. That touch
  // only stops it, and the one after, on a resting list, is a click.
  Drag({100, 100}, {0, 150});
  TapAt({100, 100});
  EXPECT_EQ(list.Velocity(), Vector2{});
  EXPECT_EQ(clicks, 0);
  TapAt({100, 100});
  EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, SidewaysListHandsVerticalInputToTheListAbove) {
  ScrollView& page = AddList(root, {0, 0, 400, 400}, {400, 2000});
  ScrollView& strip = AddList(page.content->Object(), {0, 0, 400, 2000}, {1000, 2000});
  // Without coasting the positions follow from the distances alone and can be compared closely.
  page.inertia = strip.inertia = false;
  Drag({200, 100}, {-60, 5});
  Drag({200, 100}, {5, 160});
  SendInput(WheelEvent{{0, -1}});
  // The strip has 600 units to scroll and moved 60. The page has 1600: the drag of 160 gives 0.1
  // and the wheel the other 0.1. The 5 units across each drag must be lost, since they alone would
  // exceed the tolerance.
  EXPECT_NEAR(strip.NormalizedPosition().x, 0.1f, 1e-3);
  EXPECT_NEAR(page.NormalizedPosition().y, 0.8f, 1e-3);
}

TEST_F(ControlsTest, ScrollbarReportsTheEndAlsoWhenTheContentFits) {
  ScrollView& list = AddList(root, {0, 0, 400, 400}, {400, 800});
  Scrollbar& bar = AddAt(root, {400, 0, 40, 400}).Add<Scrollbar>();
  list.verticalScrollbar = bar;
  const auto& values = Record(bar, bar.onValueChanged);
  // Connecting the bar and letting the list set it up is not reported as a change.
  Step(2);
  EXPECT_THAT(values, ElementsAre());

  bar.SetValue(0.5f);
  Step();
  EXPECT_EQ(list.content->ScreenRect().y, -200);
  // Content of 100 in a view of 400 leaves nothing to scroll. The bar then reports 0, the value of
  // the end, although the content sits at the top, from 300 to 400.
  list.content->SetSizeDelta({400, 100});
  Step();
  EXPECT_THAT(values, ElementsAre(0.5f, 0));
  EXPECT_EQ(list.content->ScreenRect().y, 300);
}

TEST_F(ControlsTest, PagerSnapsToOnePanelInTheReadingDirection) {
  Pager& pager = AddAt(root, {0, 0, 400, 400}).Add<Pager>();
  for (int i = 0; i < 3; ++i) AddUiChild(pager.Object(), "Page");
  std::vector<std::pair<int, int>> turns;
  pager.Keep(pager.onPanelCentered.Add([&](int now, int before) { turns.emplace_back(now, before); }));
  // The first swipe is too short and the page springs back. The next two turn to pages 1 and 2,
  // and the last one pulls past the end and reports nothing.
  for (float swipe : {-20, -100, -100, -100}) {
    Drag({200, 200}, {swipe, 0});
    RunFor(1);
  }
  EXPECT_EQ(PlaceOf(pager.Object().Child(2)), (Rect{0, 0, 400, 400}));
  Ui::SetRightToLeft(true);
  // From right to left the same leftward swipe goes back, from page 2 to page 1. The turn is
  // reported without waiting for the page to settle.
  Drag({200, 200}, {-100, 0});
  EXPECT_THAT(turns, ElementsAre(Pair(1, 0), Pair(2, 1), Pair(1, 2)));

  // Without swiping only code turns the pages, and never past either end.
  turns.clear();
  pager.swipeable = false;
  Drag({200, 200}, {100, 0});
  EXPECT_FALSE(pager.OnWheel({0, -1}));
  // Also lets the turn from the swipe before finish, so that page 1 stands exactly in place.
  RunFor(1);
  EXPECT_EQ(PlaceOf(pager.Object().Child(1)), (Rect{0, 0, 400, 400}));
  // From page 1 only the first call turns, to 2. Of the three calls back, two turn, to 1 and to 0.
  // The silent jump to 2 moves the pager but adds no entry.
  for (int i = 0; i < 2; ++i) pager.GoToNextPanel();
  pager.GoToPreviousPanel();
  pager.GoToPreviousPanel();
  pager.GoToPreviousPanel();
  pager.GoToPanelSilently(2, false);
  EXPECT_EQ(pager.CenteredPanel(), 2);
  EXPECT_THAT(turns, ElementsAre(Pair(2, 1), Pair(1, 2), Pair(0, 1)));
}

}  // namespace
}  // namespace orvessa::test
