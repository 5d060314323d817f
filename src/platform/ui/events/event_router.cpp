/*
 * Keeps one record for each pointer id and turns its presses, moves and releases into calls on
 * running handlers. A hit test gives an object, and a climb through its parents finds the first
 * handler that takes the event. Press sets up the state from which Move decides whether a drag
 * starts, and Release chooses between a click and the end of a drag. Keys and text go to the
 * focused input field instead.
 */
#include "platform/ui/events/event_router.h"

#include "platform/ui/controls/input_field.h"
#include "platform/ui/ui.h"

namespace orvessa {
namespace {

template <class Handler>
bool IsRunning(const Ref<Handler>& handler) {
  return handler && handler.template As<Component>()->IsActiveAndEnabled();
}

/// The first running handler at or above an object that `accepts`.
template <class Handler, class Accepts>
Ref<Handler> Bubble(Ref<SceneObject> from, Accepts accepts) {
  if (!from) return nullptr;
  for (const Ref<Handler>& handler : from->FindAllInParents<Handler>())
    if (IsRunning(handler) && accepts(*handler)) return handler;
  return nullptr;
}

void Send(Ref<SceneObject> receiver, void (IPointerHandler::*call)(const UiPointerEvent&),
          const UiPointerEvent& event) {
  if (!receiver) return;
  // The check comes right before each call, so a handler that disables the next one keeps it from
  // being called.
  for (const Ref<IPointerHandler>& handler : receiver->FindAll<IPointerHandler>())
    if (IsRunning(handler)) Guarded("Pointer handler", [&] { ((*handler).*call)(event); });
}

}  // namespace

Ref<SceneObject> PointerReceiver(Ref<SceneObject> hit) {
  const auto handler = Bubble<IPointerHandler>(hit, [](IPointerHandler&) { return true; });
  return handler ? &handler.As<Component>()->Object() : nullptr;
}

void EventRouter::Route(const InputEvent& event) {
  Guarded("UI input", [&] { std::visit([this](const auto& specific) { On(specific); }, event); });
}

void EventRouter::On(const PointerEvent& event) {
  Touch& touch = touches_[event.id];
  // Needs the old position, so it comes before the new one is stored.
  touch.event.delta = event.position - touch.event.position;
  touch.event.position = event.position;
  switch (event.kind) {
    case PointerEvent::Kind::Down:
      return Press(touch);
    case PointerEvent::Kind::Move:
      return Move(touch);
    case PointerEvent::Kind::Up:
      Release(touch);
      // The mouse record outlives the release, since hovering goes on between presses and the
      // wheel reads its position. A finger's hovered object gets its exit before the record goes.
      if (event.id == Pointer::kMouseId) return;
      Hover(touch, nullptr);
      touches_.erase(event.id);
  }
}

void EventRouter::On(const WheelEvent& event) {
  // The climb itself does the work: OnWheel is the accept test, so the first handler that returns
  // true ends it.
  Bubble<IWheelHandler>(Ui::HitTest(touches_[Pointer::kMouseId].event.position),
                        [&](IWheelHandler& handler) { return handler.OnWheel(event.notches); });
}

void EventRouter::On(const KeyEvent& event) {
  constexpr Key kModifiers[] = {Key::LeftControl, Key::RightControl, Key::LeftShift, Key::RightShift};
  for (size_t i = 0; i < modifiers_.size(); ++i)
    if (event.key == kModifiers[i]) modifiers_.set(i, event.down);
  if (const auto field = InputField::Focused(); field && event.down)
    field->Press(event.key, {.control = modifiers_[0] || modifiers_[1], .shift = modifiers_[2] || modifiers_[3]});
}

void EventRouter::On(const TextEvent& event) {
  if (const auto field = InputField::Focused()) field->Type(event.text);
}

void EventRouter::Press(Touch& touch) {
  touch.event = {.position = touch.event.position, .pressPosition = touch.event.position};
  touch.hit = Ui::HitTest(touch.event.position);
  const auto catcher = Bubble<IDragHandler>(touch.hit, [](IDragHandler& handler) { return handler.CatchPress(); });
  // A caught press gets no down, up or click, but `hit` stays set, so it can still become a drag.
  touch.pressed = catcher ? nullptr : PointerReceiver(touch.hit);
  if (const auto field = InputField::Focused(); field && touch.pressed.Get() != &field->Object()) field->Unfocus();
  Hover(touch, touch.pressed);
  Send(touch.pressed, &IPointerHandler::OnPointerDown, touch.event);
}

void EventRouter::Move(Touch& touch) {
  UiPointerEvent& event = touch.event;
  // Clearing `hit` makes this a single offer for each press; if no handler wants the drag, the
  // press can still end as a click.
  if (touch.hit && Distance(event.position, event.pressPosition) > kDragThreshold) {
    touch.dragged = Bubble<IDragHandler>(std::exchange(touch.hit, nullptr),
                                         [&](IDragHandler& handler) { return handler.WantsDrag(event); });
    if (touch.dragged) {
      event.isDragging = true;
      // The first drag event covers the whole way from the press: after moves to 6 and then 12
      // pixels from it, the delta is 12 and not 6.
      event.delta = event.position - event.pressPosition;
      if (touch.pressed.Get() != &touch.dragged.As<Component>()->Object()) {
        Send(std::exchange(touch.pressed, nullptr), &IPointerHandler::OnPointerUp, event);
        Hover(touch, nullptr);
      }
      // The calls above may have disabled the handler.
      if (IsRunning(touch.dragged)) touch.dragged->OnBeginDrag(event);
    }
  }
  if (IsRunning(touch.dragged)) touch.dragged->OnDrag(event);
  if (!event.isDragging) Hover(touch, PointerReceiver(Ui::HitTest(event.position)));
}

void EventRouter::Release(Touch& touch) {
  // Handlers get this copy, taken before the state is cleared, so they still see whether it was a
  // drag.
  const UiPointerEvent event = touch.event;
  const Ref<SceneObject> pressed = std::exchange(touch.pressed, nullptr);
  const Ref<IDragHandler> dragged = std::exchange(touch.dragged, nullptr);
  touch.hit = nullptr;
  touch.event.isDragging = false;

  // Decided before OnPointerUp, whose handlers may change what lies under the pointer.
  const bool isClick = pressed && !event.isDragging && PointerReceiver(Ui::HitTest(event.position)) == pressed;
  Send(pressed, &IPointerHandler::OnPointerUp, event);
  if (isClick) Send(pressed, &IPointerHandler::OnPointerClick, event);
  if (IsRunning(dragged)) dragged->OnEndDrag(event);
}

void EventRouter::Hover(Touch& touch, Ref<SceneObject> receiver) {
  if (receiver == touch.hovered) return;
  // The record is updated before a handler runs, and the old object's exit comes before the new
  // one's enter.
  Send(std::exchange(touch.hovered, receiver), &IPointerHandler::OnPointerExit, touch.event);
  Send(receiver, &IPointerHandler::OnPointerEnter, touch.event);
}

}  // namespace orvessa
