/*
 * Works the interface as a hand would: finds objects by name or by shown text, pushes pointer,
 * wheel and text events, and steps frames so that the app handles them. A tap takes the longest
 * path: Candidates lists the matches, TakesTap tests them, ScrollTowards brings hidden ones into
 * view, and WorldTapPoint serves solid objects in the scene. Failures go through Fail, which adds
 * the texts on screen to the message.
 */
#include <algorithm>
#include <cstdio>
#include <ranges>

#include "catalog/localization/localization_manager.h"
#include "main/drive/steps.h"
#include "platform/core/strings.h"
#include "platform/device/device.h"
#include "platform/device/input.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls/scroll_view.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/events/event_router.h"
#include "platform/ui/ui.h"
#include "platform/ui/visible_texts.h"

namespace orvessa::main {
namespace {

constexpr double kPatienceSeconds = 10;

/// "@key" stands for that key's text in the app's language.
std::string Wording(const std::string& argument) {
  if (!argument.starts_with('@')) return argument;
  return ReplaceAll(StripTags(catalog::LocalizationManager::GetLocalizedStringForKey(argument.substr(1))), "\n", " ");
}

[[noreturn]] void Fail(std::string_view problem) {
  throw std::runtime_error(fmt::format("{}. On screen: {}", problem, Join(VisibleTexts(), " | ")));
}

/// "Row/Play" names an object Play anywhere below an object Row.
bool HasName(const SceneObject& object, std::string_view path) {
  if (object.name == path) return true;
  // Splits at the last slash: for "List/Row/Play" the object must be called Play and some object
  // above it must match "List/Row" in turn. Other objects may lie between.
  const size_t slash = path.rfind('/');
  if (slash == path.npos || object.name != path.substr(slash + 1)) return false;
  for (const SceneObject* above = object.Parent(); above; above = above->Parent())
    if (HasName(*above, path.substr(0, slash))) return true;
  return false;
}

/// What a tap's argument may mean, in drawing order; texts that merely contain it count only when none equals it.
std::vector<Ref<SceneObject>> Candidates(const std::string& target) {
  std::vector<Ref<SceneObject>> exact, partial;
  Ui::Walk([&](SceneObject& object, const UiContext& context) {
    // Fully transparent objects are passed over, since a user could not see them.
    if (context.alpha <= 0 || !object.Find<RectTransform>()) return;
    if (target.starts_with('#')) {
      if (HasName(object, std::string_view(target).substr(1))) exact.push_back(object);
    } else if (const auto text = object.Find<Text>()) {
      const std::string readable = ReadableText(*text);
      if (Contains(readable, target)) (readable == target ? exact : partial).push_back(object);
    }
  });
  return exact.empty() ? partial : exact;
}

Vector2 CenterOf(SceneObject& object) { return RectOf(object).ScreenRect().Center(); }

// Tests the middle of the list, because that is where ScrollTowards and PlaceToScroll point the
// wheel. A dialog lying over it makes the list unreachable.
bool IsReachable(const ScrollView& view) {
  const Ref<SceneObject> hit = Ui::HitTest(CenterOf(view.Object()));
  return hit && hit->IsDescendantOf(view.Object());
}

void TurnWheel(Vector2 at, Vector2 contentShift) {
  // The wheel event carries no position, so the pointer has to be moved over the list first.
  Input::Push(PointerEvent{PointerEvent::Kind::Move, at});
  Input::Push(WheelEvent{-contentShift / ScrollView::kUnitsPerNotch});
}

/// Turns the wheel over the outermost list that hides the object, if that list can be reached.
bool ScrollTowards(SceneObject& object) {
  const std::vector<Ref<ScrollView>> lists = object.FindAllInParents<ScrollView>();
  // The lists come innermost first, so the reversed walk starts with the outermost, and
  // lists.front() is the innermost.
  for (const Ref<ScrollView>& list : lists | std::views::reverse) {
    const RectTransform& view = list->Viewport();
    const std::optional<Vector2> point = view.ScreenToLocal(CenterOf(object));
    if (!point || !IsReachable(*list)) return false;
    // How far the content must move to bring the object to the middle of the view. An object 300
    // units below the middle gives +300, which moves the content up.
    const Vector2 off = view.LocalRect().Center() - *point;
    const Vector2 shift{list->horizontal ? off.x : 0, list->vertical ? off.y : 0};
    const Vector2 position = list->NormalizedPosition();
    // A shift of one unit or less does not count, and the list must have room left in that
    // direction. Without this check a list already at its end would be turned again and again
    // while the inner ones waited.
    const bool canMove = (shift.x > 1 && position.x > 0) ||
                         (shift.x < -1 && position.x < 1 && list->Overflow().x > 0) ||
                         (shift.y > 1 && position.y > 0) || (shift.y < -1 && position.y < 1 && list->Overflow().y > 0);
    // The innermost list is left alone once it shows the object's middle; outer lists still move
    // it towards their own middle.
    if (!canMove || (view.LocalRect().Contains(*point) && list == lists.front())) continue;
    TurnWheel(CenterOf(list->Object()), shift);
    return true;
  }
  return false;
}

/// Whether a touch on the object's middle would work a control that it is part of, or that is part of it.
bool TakesTap(SceneObject& object) {
  const Ref<SceneObject> receiver = PointerReceiver(Ui::HitTest(CenterOf(object)));
  if (!receiver || !(object.IsDescendantOf(*receiver) || receiver->IsDescendantOf(object))) return false;
  const auto control = receiver->Find<Selectable>();
  // A receiver that is no Selectable counts as taking the tap; a Selectable must also accept input
  // at the moment.
  return !control || control->AcceptsInput();
}

/// Where a touch would reach a solid 3D object of this name, or one below it, through the main camera: the middle of
/// its collider's object, on the screen and under no control.
std::optional<Vector2> WorldTapPoint(std::string_view path) {
  const Ref<Camera> camera = Camera::Main();
  if (!camera) return std::nullopt;
  const Vector2 screen = Device::ScreenSize().ToFloat();
  for (const Ref<Collider>& collider : Scene::FindAll<Collider>()) {
    bool named = false;
    // Climbs from the collider, so a name given to a parent also finds colliders on its children.
    for (const SceneObject* object = &collider->Object(); object && !named; object = object->Parent())
      named = HasName(*object, path);
    if (!named) continue;
    const Vector3 point = camera->WorldToScreenPoint(collider->Object().Position());
    const Vector2 at{point.x, point.y};
    // A depth of 0 or less lies behind the camera, where the screen position means nothing.
    if (point.z <= 0 || at.x < 0 || at.y < 0 || at.x > screen.x || at.y > screen.y) continue;
    if (!PointerReceiver(Ui::HitTest(at))) return at;
  }
  return std::nullopt;
}

// Waits until the target can be tapped and has stopped moving, then presses and releases at the
// point last seen. Throws if that takes longer than the patience allows.
void Tap(Driver& driver, const std::string& target) {
  std::optional<Vector2> lastSeen;
  // The scene is tried only when no interface object has the name and a solid one can be touched
  // right now. The choice is made once, before any waiting.
  if (target.starts_with('#') && Candidates(target).empty() && WorldTapPoint(std::string_view(target).substr(1))) {
    const auto standsStill = [&] {
      // Compares this check's point with the previous one, so the first check can never succeed. A
      // move from 100 to 100.3 counts as still, one to 104 does not.
      const std::optional<Vector2> before = std::exchange(lastSeen, WorldTapPoint(std::string_view(target).substr(1)));
      return before && lastSeen && Distance(*before, *lastSeen) < 0.5f;
    };
    if (!driver.RunUntil(standsStill, kPatienceSeconds)) Fail("It does not stand still in view");
    for (PointerEvent::Kind kind : {PointerEvent::Kind::Down, PointerEvent::Kind::Up}) {
      Input::Push(PointerEvent{kind, *lastSeen});
      driver.StepFrame();
    }
    return;
  }
  const auto standsStill = [&] {
    // Clearing the last point means that a target which was covered for one check must prove again
    // that it stands still.
    const std::optional<Vector2> before = std::exchange(lastSeen, std::nullopt);
    for (const Ref<SceneObject>& candidate : Candidates(target)) {
      if (TakesTap(*candidate)) {
        lastSeen = CenterOf(*candidate);
        return before && Distance(*before, *lastSeen) < 0.5f;
      }
      // Only something that handles touches is worth scrolling to; a plain label that happens to
      // match is not. After one turn of the wheel the search ends, since the positions are about
      // to change.
      if (PointerReceiver(candidate) || candidate->FindInChildren<IPointerHandler>()) {
        if (ScrollTowards(*candidate)) break;
      }
    }
    return false;
  };
  if (!driver.RunUntil(standsStill, kPatienceSeconds))
    Fail(Candidates(target).empty() ? "There is no such thing to tap" : "It is covered, disabled or no control");

  // Press and release go into separate frames, so the app handles the one before the other
  // arrives.
  for (PointerEvent::Kind kind : {PointerEvent::Kind::Down, PointerEvent::Kind::Up}) {
    Input::Push(PointerEvent{kind, *lastSeen});
    driver.StepFrame();
  }
}

/// The middle of the frontmost list that can scroll, else of the screen.
Vector2 PlaceToScroll() {
  std::vector<Ref<ScrollView>> lists;
  Ui::Walk([&](SceneObject& object, const UiContext&) {
    if (const auto list = object.Find<ScrollView>(); list && list->vertical && list->content) lists.push_back(list);
  });
  // The lists were gathered in drawing order, so the last one is in front.
  for (const Ref<ScrollView>& list : lists | std::views::reverse)
    if (list->Overflow().y > 0 && IsReachable(*list)) return CenterOf(list->Object());
  return Device::ScreenSize().ToFloat() / 2;
}

bool IsShown(const std::string& textOrKey) {
  const std::string wanted = Wording(textOrKey);
  return std::ranges::any_of(VisibleTexts(), [&](const std::string& text) { return Contains(text, wanted); });
}

}  // namespace

void AddUiSteps(Driver& driver) {
  driver.AddStep("tap", [&](const ScriptStep& step) { Tap(driver, Wording(step.Text(0))); });

  // Presses on the object's middle, moves through the offsets from there (canvas units, y up) at a hand's pace, and
  // lets go: `drag #Brush 0 -400 300 -400`.
  driver.AddStep("drag", [&](const ScriptStep& step) {
    // Uses the first match as it is, without waiting or scrolling, so the object should already be
    // in view and at rest.
    const std::vector<Ref<SceneObject>> found = Candidates(Wording(step.Text(0)));
    if (found.empty()) Fail("There is no such thing to drag");
    const Ref<Canvas> canvas = found.front()->FindInParents<Canvas>();
    const float scale = canvas ? canvas->ScaleFactor() : 1;
    const Vector2 start = CenterOf(*found.front());
    Input::Push(PointerEvent{PointerEvent::Kind::Down, start});
    driver.StepFrame();
    Vector2 at = start;
    constexpr float kUnitsPerSecond = 500;
    for (int i = 1; i + 1 <= step.ArgumentCount() - 1; i += 2) {
      // Offsets count from the starting point, not from the previous one: 0 -400 300 -400 goes
      // down 400 and then 300 to the right.
      const Vector2 to = start + Vector2{float(step.Number(i)), float(step.Number(i + 1))} * scale;
      // Dividing by the scale turns the distance back into canvas units, so the pace does not
      // depend on the screen. At 30 frames a second, 400 units take 400 / 500 * 30 = 24 frames.
      // The minimum of 1 still sends a move for a zero offset.
      const int frames = std::max(1, static_cast<int>(Distance(at, to) / scale / kUnitsPerSecond * 30));
      for (int frame = 1; frame <= frames; ++frame) {
        Input::Push(PointerEvent{PointerEvent::Kind::Move, LerpUnclamped(at, to, float(frame) / float(frames))});
        driver.StepFrame();
      }
      at = to;
    }
    Input::Push(PointerEvent{PointerEvent::Kind::Up, at});
    driver.StepFrame();
  });

  driver.AddStep("type", [&](const ScriptStep& step) {
    if (!Ui::IsTyping()) Fail("No field has the keyboard");
    Input::Push(TextEvent{Wording(step.Text(0))});
    driver.StepFrame();
  });

  driver.AddStep("scroll", [&](const ScriptStep& step) {
    // A positive number moves the content up and so shows what lies further down.
    TurnWheel(PlaceToScroll(), {0, static_cast<float>(step.Number(0))});
    driver.StepFrame();
  });

  driver.AddStep("texts", [](const ScriptStep&) {
    for (const std::string& text : VisibleTexts()) fmt::print("{}\n", text);
    // Output to a pipe is buffered; without the flush a later "kill" step would lose these lines.
    std::fflush(stdout);
  });

  driver.AddStep("wait-for", [&](const ScriptStep& step) {
    const auto appears = [&] { return IsShown(step.Text(0)); };
    if (!driver.RunUntil(appears, step.NumberOr(1, kPatienceSeconds))) Fail("The text did not appear");
  });

  // Looks once and does not wait, so a text that is about to appear does not fail the step.
  driver.AddStep("expect-no-text", [](const ScriptStep& step) {
    if (IsShown(step.Text(0))) Fail("The text is shown");
  });
}

}  // namespace orvessa::main
