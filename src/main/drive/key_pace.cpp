/*
 * Turns the keys wanted in each frame into the keys held, by queueing what is wanted at each look
 * and acting on it `kReactionFrames` later.
 */
#include "main/drive/key_pace.h"

#include <algorithm>

namespace orvessa::main {
namespace {

bool IsArrow(Key key) { return key == Key::Left || key == Key::Right || key == Key::Up || key == Key::Down; }

void SortUnique(std::vector<Key>& keys) {
  std::ranges::sort(keys);
  keys.erase(std::ranges::unique(keys).begin(), keys.end());
}

}  // namespace

bool KeyPace::Step(std::vector<Key> wanted, bool isPointing) {
  const int frame = frame_++;
  // A pointing hand is looked at twice as often; the keys still answer what was seen a reaction time ago.
  const int period = isPointing ? kPointerFrames : kReactionFrames;
  bool changes = false;
  // Without pointing, the looks fall on frames 0, 18, 36: what is wanted at 0 is held from 18 on.
  if (frame % period == 0) {
    while (wishes_.size() > 1 && wishes_[1].first <= frame - kReactionFrames) wishes_.pop_front();
    const bool isDue = !wishes_.empty() && wishes_.front().first <= frame - kReactionFrames;
    std::vector<Key> next = isDue ? wishes_.front().second : held_;
    for (const Key key : held_) {
      // While pointing, a key pressed at frame 18 is kept at the look at 27, 9 frames later, and
      // may go at 36.
      if (!IsArrow(key) && frame - pressedAt_[key] < kReactionFrames) next.push_back(key);
    }
    SortUnique(next);
    if (framesHeld_ >= period && next != held_) {
      for (const Key key : next) {
        if (!std::ranges::binary_search(held_, key)) pressedAt_[key] = frame;
      }
      // Sorted, as the binary searches above and in `PlayByKeys` need it.
      held_ = std::move(next);
      framesHeld_ = 0;
      changes = true;
    }
    SortUnique(wanted);
    wishes_.emplace_back(frame, std::move(wanted));
  }
  ++framesHeld_;
  return changes;
}

}  // namespace orvessa::main
