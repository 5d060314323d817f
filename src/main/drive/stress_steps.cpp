/*
 * Puts the app under stress: random input, a sudden kill, repeated script files, and a comparison
 * of scene entities and heap between two moments. Each action of the monkey pushes input, steps a
 * few frames, restarts the app if it is quitting and then looks at the current level. Its random
 * choices come from one seeded source, so they can be repeated as long as the app responds alike.
 * A script must mark a footprint before it can expect one.
 */
#include <malloc.h>

#include <array>
#include <csignal>

#include "level/status/level_status_controller.h"
#include "main/drive/steps.h"
#include "platform/core/enum_names.h"
#include "platform/core/random.h"
#include "platform/device/device.h"
#include "platform/device/input.h"
#include "platform/scene/application.h"
#include "platform/scene/scene.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui.h"
#include "simulator/simulator.h"

namespace orvessa::main {
namespace {

using level::LevelStatusController;

/// Does what no patient would, through the same inputs.
class Monkey {
 public:
  Monkey(Driver& driver, uint64_t seed) : driver_(driver), random_(seed) {}

  void Act() {
    // The bands give about 25% taps on controls, 20% taps or swipes anywhere, 5% wheel, 5% text,
    // 20% keys and 25% gestures.
    const int roll = random_.Range(0, 100);
    if (roll < 25) {
      const Vector2 point = AnyControl();
      Touch(point, point);
    } else if (roll < 45) {
      const Vector2 point = AnyPoint();
      Touch(point, random_.Chance(0.5f) ? point : AnyPoint());
    } else if (roll < 50) {
      Input::Push(WheelEvent{{0, random_.Range(-30.0f, 30.0f)}});
    } else if (roll < 55) {
      Input::Push(TextEvent{random_.Pick(kTyped)});
    } else if (roll < 75) {
      PressAKey();
    } else {
      Move();
    }
    for (int frames = random_.Range(1, 4); frames > 0; --frames) driver_.StepFrame();
    // Random input may well quit the app; a restart lets the remaining actions still do something.
    if (Application::IsQuitting()) Application::Restart();
    WatchLevel();
  }

  // Lets go of the held key and the patient's pose, so that neither leaks into a scripted play or
  // into the steps after the monkey.
  void Rest() {
    Input::Push(KeyEvent{heldKey_, false});
    simulator::Simulator::Installed().Patient().Rest();
    driver_.StepFrame();
  }

  int levelsEntered = 0, levelsWon = 0;

 private:
  static constexpr std::array kTyped{"a@b.org", "Secret-123", "שלום", "مرحبا", "<b>{0}", "../", "🚀", " "};
  static constexpr std::array kMovements{
      "climb",      "climb-down", "climb-sideways-left", "flap",         "spread-arms", "bank-left", "lean-left",
      "lean-right", "hands-up",   "hands-forward",       "step-forward", "shake",       "wave",      "step-out",
      "visitor"};

  Vector2 AnyPoint() { return Scale(Device::ScreenSize().ToFloat(), {random_.Value(), random_.Value()}); }

  /// Blind taps alone would seldom get past the first screen.
  Vector2 AnyControl() {
    std::vector<Vector2> points;
    Ui::Walk([&](SceneObject& object, const UiContext& context) {
      if (context.alpha <= 0 || !object.Find<Selectable>()) return;
      const Vector2 center = RectOf(object).ScreenRect().Center();
      // Keeps only controls whose middle is hit by a touch, which leaves out those covered by
      // something else.
      if (const auto hit = Ui::HitTest(center); hit && hit->IsDescendantOf(object)) points.push_back(center);
    });
    return points.empty() ? AnyPoint() : random_.Pick(points);
  }

  // The press gets a frame of its own. The move and the release stay queued for the frames that
  // Act steps afterwards. Equal points make a tap, different ones a swipe.
  void Touch(Vector2 from, Vector2 to) {
    Input::Push(PointerEvent{PointerEvent::Kind::Down, from});
    driver_.StepFrame();
    Input::Push(PointerEvent{PointerEvent::Kind::Move, to});
    Input::Push(PointerEvent{PointerEvent::Kind::Up, to});
  }

  void PressAKey() {
    // The previous key is released first, so at most one is down. The new one stays down through
    // later actions until the next key or Rest.
    Input::Push(KeyEvent{heldKey_, false});
    heldKey_ = random_.Pick(keys_);
    Input::Push(KeyEvent{heldKey_, true});
  }

  void Move() {
    simulator::Body& body = simulator::Simulator::Installed().Patient();
    // In the other half of the cases the new gestures are set on a body that has not been put to
    // rest.
    if (random_.Chance(0.5f)) body.Rest();
    body.Set(simulator::ParseGestures(random_.Pick(kMovements)));
  }

  /// Left to itself the monkey would never get past a level's first card, let alone to a result.
  void LetThePatientPlay() {
    const int roll = random_.Range(0, 100);
    // Of 100 rolls about 25 lead to a play: 8 good ones and 17 weak ones.
    if (roll >= 25) return;
    Rest();
    driver_.RunScript(roll < 8 ? "play good 150" : fmt::format("play weak {}", random_.Range(5, 40)), "monkey");
  }

  void WatchLevel() {
    const auto level = LevelStatusController::Instance();
    if (!level) return;
    // Each controller instance is counted once, when it is first seen. A win is looked for only on
    // later calls with the same instance.
    if (std::exchange(lastEntered_, level) != level) {
      ++levelsEntered;
      if (level->IsActiveAndEnabled() && !level->IsPaused()) LetThePatientPlay();
    } else if (level->RecordedStatus() == level::LevelFinishStatus::Success) {
      // Success stays recorded over many actions; remembering the instance counts it once.
      if (std::exchange(lastWon_, level) != level) ++levelsWon;
    }
  }

  Driver& driver_;
  RandomSource random_;
  const std::vector<Key> keys_ = EnumValues<Key>();
  Key heldKey_ = Key::None;
  Ref<LevelStatusController> lastEntered_, lastWon_;
};

/// Each play leaves its result in caches, and the driver keeps every frame's time.
constexpr double kHeapSlackMegabytes = 4;

// The member initializers do the measuring, so merely constructing a Footprint takes a reading of
// that moment. The heap figure adds the bytes in use in malloc's arenas to those in mapped blocks,
// in units of a million bytes.
struct Footprint {
  int entities = Scene::LiveEntityCount();
  /// Reads 0 under a sanitizer, which brings its own allocator and leak check.
  double heapMegabytes = (mallinfo2().uordblks + mallinfo2().hblkhd) / 1e6;
};

}  // namespace

void AddStressSteps(Driver& driver) {
  driver.AddStep("monkey", [&](const ScriptStep& step) {
    // The arguments are the number of actions, the seed (1 by default) and the least number of
    // wins (0 by default).
    Monkey monkey(driver, static_cast<uint64_t>(step.NumberOr(1, 1)));
    for (int actions = TruncateToInt(step.Number(0)); actions > 0; --actions) monkey.Act();
    monkey.Rest();
    const std::string report = fmt::format("{} levels entered, {} won", monkey.levelsEntered, monkey.levelsWon);
    if (monkey.levelsWon < step.NumberOr(2, 0)) throw std::runtime_error(report);
    fmt::print("{}\n", report);
  });

  // SIGKILL cannot be caught, so no destructor, exit handler or buffer flush runs.
  driver.AddStep("kill", [](const ScriptStep&) { std::raise(SIGKILL); });

  driver.AddStep("repeat", [&](const ScriptStep& step) {
    for (int times = TruncateToInt(step.Number(0)); times > 0; --times) driver.RunFile(driver.Resolve(step.Text(1)));
  });

  // Shared by both steps, which outlive this function. Marking again replaces the earlier reading.
  const auto marked = std::make_shared<std::optional<Footprint>>();
  driver.AddStep("mark-footprint", [marked](const ScriptStep&) { marked->emplace(); });
  driver.AddStep("expect-footprint", [marked](const ScriptStep&) {
    if (!*marked) throw std::runtime_error("No footprint was marked");
    const Footprint before = **marked, now;
    const std::string report = fmt::format("{} objects and components (were {}), {:.1f} MB of heap (was {:.1f})",
                                           now.entities, before.entities, now.heapMegabytes, before.heapMegabytes);
    const bool hasGrown = now.heapMegabytes > before.heapMegabytes + kHeapSlackMegabytes;
    // The entity count must match exactly, but the heap has slack: from 100 MB it may reach 104
    // MB, and shrinking is fine.
    if (now.entities != before.entities || hasGrown) throw std::runtime_error(report);
    fmt::print("{}\n", report);
  });
}

}  // namespace orvessa::main
