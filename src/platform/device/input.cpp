#include "platform/device/input.h"

#include <algorithm>
#include <bitset>
#include <vector>

#include "platform/core/process_state.h"

namespace orvessa {
namespace {

struct InputState {
  std::bitset<256> wentDown, held, wentUp;
  std::vector<Pointer> pointers{Pointer{}};
  std::vector<InputEvent> events, queued;
  Vector3 acceleration;

  void Apply(const KeyEvent& event) {
    const auto key = static_cast<size_t>(event.key);
    if (event.key == Key::None || held[key] == event.down) return;
    held[key] = event.down;
    (event.down ? wentDown : wentUp).set(key);
  }

  void Apply(const PointerEvent& event) {
    auto pointer = std::ranges::find(pointers, event.id, &Pointer::id);
    if (pointer == pointers.end()) pointer = pointers.insert(pointer, {.id = event.id, .position = event.position});
    pointer->delta += event.position - pointer->position;
    pointer->position = event.position;
    if (event.kind == PointerEvent::Kind::Move) return;
    pointer->isHeld = event.kind == PointerEvent::Kind::Down;
    (pointer->isHeld ? pointer->wentDown : pointer->wentUp) = true;
  }

  /// The wheel and typing leave no state behind.
  void Apply(const auto&) {}
};

InputState& State() { return ProcessState<InputState>(); }

}  // namespace

bool Input::WentDown(Key key) { return State().wentDown.test(static_cast<size_t>(key)); }
bool Input::IsHeld(Key key) { return State().held.test(static_cast<size_t>(key)); }
bool Input::WentUp(Key key) { return State().wentUp.test(static_cast<size_t>(key)); }
Vector3 Input::Acceleration() { return State().acceleration; }
void Input::SetAcceleration(Vector3 acceleration) { State().acceleration = acceleration; }

std::span<const Pointer> Input::Pointers() { return State().pointers; }
std::span<const InputEvent> Input::Events() { return State().events; }
void Input::Push(InputEvent event) { State().queued.push_back(std::move(event)); }

void Input::BeginFrame() {
  InputState& state = State();
  state.wentDown.reset();
  state.wentUp.reset();
  std::erase_if(state.pointers, [](const Pointer& p) { return p.id != Pointer::kMouseId && !p.isHeld; });
  for (Pointer& pointer : state.pointers) {
    pointer.delta = {};
    pointer.wentDown = pointer.wentUp = false;
  }

  state.events.clear();
  std::swap(state.events, state.queued);
  for (const InputEvent& event : state.events) std::visit([&](const auto& e) { state.Apply(e); }, event);
}

}  // namespace orvessa
