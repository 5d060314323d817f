#include "main/drive/key_pace.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace orvessa::main {
namespace {

using Keys = std::vector<Key>;
constexpr int kReaction = KeyPace::kReactionFrames;

/// The keys held in each of `frames` frames, for what a person wants and whether they point in each.
std::vector<Keys> Play(int frames, const std::function<Keys(int)>& wants, const std::function<bool(int)>& points) {
  KeyPace pace;
  std::vector<Keys> held;
  for (int frame = 0; frame < frames; ++frame) {
    pace.Step(wants(frame), points(frame));
    held.push_back(pace.Held());
  }
  return held;
}

TEST(KeyPace, KeysAnswerAReactionTimeLaterAndStayDownForOne) {
  const auto never = [](int) { return false; };
  struct Case {
    const char* what;
    std::function<Keys(int)> wants;
    std::function<bool(int)> points;
    std::vector<std::pair<int, Keys>> heldAt;
  };
  const Case cases[] = {
      {"a glimpse is answered late, and held for a reaction time",
       [](int frame) { return frame < 3 ? Keys{Key::Q} : Keys{}; },
       never,
       {{0, {}}, {kReaction - 1, {}}, {kReaction, {Key::Q}}, {2 * kReaction - 1, {Key::Q}}, {2 * kReaction, {}}}},
      {"arrows that lead a hand change after half of it, a pinch does not",
       [](int frame) {
         if (frame < 9) return Keys{Key::I, Key::Right};
         return frame < 18 ? Keys{Key::Left} : Keys{};
       },
       [](int) { return true; },
       {{17, {}}, {18, {Key::I, Key::Right}}, {27, {Key::I, Key::Left}}, {35, {Key::I, Key::Left}}, {36, {}}}},
      {"keys follow on when a pointing hand is put down",
       [](int frame) { return frame < 60 ? Keys{Key::B, Key::Right} : Keys{Key::T}; },
       [](int frame) { return frame < 60; },
       {{77, {Key::B, Key::Right}}, {120, {Key::T}}, {400, {Key::T}}}},
  };
  for (const Case& each : cases) {
    const std::vector<Keys> held = Play(401, each.wants, each.points);
    for (const auto& [frame, keys] : each.heldAt) {
      EXPECT_THAT(held.at(frame), testing::ElementsAreArray(keys)) << each.what << ", frame " << frame;
    }
  }
}

/// Whatever is wanted, for however short: no key goes down before the person wanted it at their last look a reaction
/// time ago (they look every half reaction time at a hand that they point, else every reaction time), and none is let
/// go sooner than a reaction time after it went down, but an arrow while a hand points, after half of one.
TEST(KeyPace, NoKeyIsFasterThanAPersonWhateverIsWanted) {
  constexpr int kFrames = 4000;
  std::mt19937 random(7);
  const Keys choice{Key::I, Key::P, Key::Q, Key::Left, Key::Right, Key::Up};
  std::vector<Keys> wishes;
  std::vector<bool> pointing;
  while (std::ssize(wishes) < kFrames) {
    Keys keys;
    for (const Key key : choice) {
      if (random() % 3 == 0) keys.push_back(key);
    }
    const bool points = random() % 2 == 0;
    for (int frames = 1 + static_cast<int>(random() % 40); frames > 0; --frames) {
      wishes.push_back(keys);
      pointing.push_back(points);
    }
  }
  const std::vector<Keys> held = Play(
      kFrames, [&](int frame) { return wishes[frame]; }, [&](int frame) { return static_cast<bool>(pointing[frame]); });

  const auto has = [](const Keys& keys, Key key) { return std::ranges::find(keys, key) != keys.end(); };
  const auto looks = [&](int frame) { return frame % (pointing[frame] ? KeyPace::kPointerFrames : kReaction) == 0; };
  int presses = 0;
  for (const Key key : choice) {
    int downAt = -1;
    for (int frame = 1; frame < kFrames; ++frame) {
      const bool isDown = has(held[frame], key), wasDown = has(held[frame - 1], key);
      if (isDown && !wasDown) {
        ++presses;
        downAt = frame;
        int look = frame - kReaction;
        while (look > 0 && !looks(look)) --look;
        ASSERT_GE(look, 0);
        EXPECT_TRUE(has(wishes[look], key)) << "frame " << frame;
      }
      if (!isDown && wasDown) {
        const bool isArrow = key == Key::Left || key == Key::Right || key == Key::Up;
        EXPECT_GE(frame - downAt, isArrow && pointing[frame] ? KeyPace::kPointerFrames : kReaction)
            << "frame " << frame;
      }
    }
  }
  EXPECT_GT(presses, 150);
}

}  // namespace
}  // namespace orvessa::main
