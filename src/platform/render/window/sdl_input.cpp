/*
 * Turns one SDL event into at most one input event, keeping no state between calls. Keys pass
 * through KeyOf, which tries the letter, then the runs of neighbouring keys, then a table. Mouse
 * and finger positions are first made shares of the window and then pixels counted from its
 * bottom-left corner.
 */
#include "platform/render/window/sdl_input.h"

#include <SDL.h>

#include <utility>

namespace orvessa {
namespace {

// Keys outside the runs that KeyOf computes. Digit0 is here because SDL places its scancode after
// that of 9, not before 1.
constexpr std::pair<SDL_Scancode, Key> kSingleKeys[] = {
    {SDL_SCANCODE_0, Key::Digit0},
    {SDL_SCANCODE_LEFT, Key::Left},
    {SDL_SCANCODE_RIGHT, Key::Right},
    {SDL_SCANCODE_UP, Key::Up},
    {SDL_SCANCODE_DOWN, Key::Down},
    {SDL_SCANCODE_HOME, Key::Home},
    {SDL_SCANCODE_END, Key::End},
    {SDL_SCANCODE_PAGEUP, Key::PageUp},
    {SDL_SCANCODE_PAGEDOWN, Key::PageDown},
    {SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_RETURN, Key::Enter},
    {SDL_SCANCODE_KP_ENTER, Key::Enter},
    {SDL_SCANCODE_ESCAPE, Key::Escape},
    {SDL_SCANCODE_AC_BACK, Key::Escape},
    {SDL_SCANCODE_TAB, Key::Tab},
    {SDL_SCANCODE_BACKSPACE, Key::Backspace},
    {SDL_SCANCODE_DELETE, Key::Delete},
    {SDL_SCANCODE_LSHIFT, Key::LeftShift},
    {SDL_SCANCODE_RSHIFT, Key::RightShift},
    {SDL_SCANCODE_LCTRL, Key::LeftControl},
    {SDL_SCANCODE_RCTRL, Key::RightControl},
    {SDL_SCANCODE_LALT, Key::LeftAlt},
    {SDL_SCANCODE_RALT, Key::RightAlt},
    {SDL_SCANCODE_MINUS, Key::Minus},
    {SDL_SCANCODE_EQUALS, Key::Equals},
    {SDL_SCANCODE_COMMA, Key::Comma},
    {SDL_SCANCODE_PERIOD, Key::Period},
    {SDL_SCANCODE_SLASH, Key::Slash},
    {SDL_SCANCODE_SEMICOLON, Key::Semicolon},
    {SDL_SCANCODE_APOSTROPHE, Key::Quote},
    {SDL_SCANCODE_GRAVE, Key::BackQuote},
    {SDL_SCANCODE_LEFTBRACKET, Key::LeftBracket},
    {SDL_SCANCODE_RIGHTBRACKET, Key::RightBracket},
};

// Relies on Key listing its letters, Digit1 to Digit9 and F1 to F12 consecutively and in order.
Key After(Key first, int steps) { return static_cast<Key>(static_cast<int>(first) + steps); }

/// A Latin letter is the one printed on the key. Everything else goes by the key's place, so that the letter keys
/// also work under a Hebrew or Arabic layout.
Key KeyOf(const SDL_Keysym& key) {
  const SDL_Scancode place = key.scancode;
  // On a French layout the key in the Q position has the symbol a, and so gives Key::A. This test
  // must precede the one by place, which would give Key::Q.
  if (key.sym >= SDLK_a && key.sym <= SDLK_z) return After(Key::A, key.sym - SDLK_a);
  if (place >= SDL_SCANCODE_A && place <= SDL_SCANCODE_Z) return After(Key::A, place - SDL_SCANCODE_A);
  if (place >= SDL_SCANCODE_1 && place <= SDL_SCANCODE_9) return After(Key::Digit1, place - SDL_SCANCODE_1);
  if (place >= SDL_SCANCODE_F1 && place <= SDL_SCANCODE_F12) return After(Key::F1, place - SDL_SCANCODE_F1);
  for (const auto& [scancode, known] : kSingleKeys) {
    if (scancode == place) return known;
  }
  return Key::None;
}

}  // namespace

std::optional<InputEvent> TranslateSdlEvent(const SDL_Event& event, Vector2 windowSize, Vector2 pixelSize) {
  using Kind = PointerEvent::Kind;
  // SDL counts y downwards from the top, hence the flip: a share of 0.25 in 800 pixels becomes
  // 600.
  const auto fromShares = [&](float x, float y) { return Vector2{x * pixelSize.x, (1 - y) * pixelSize.y}; };
  // The half aims at the middle of a desktop unit: x = 0 in a window 400 units and 800 pixels wide
  // gives pixel 1.
  const auto mouse = [&](int x, int y) { return fromShares((x + 0.5f) / windowSize.x, (y + 0.5f) / windowSize.y); };
  const auto finger = [&](Kind kind) {
    // SDL's finger ids have 64 bits. The low 31 fit an int without turning negative, and stay the
    // same from a finger's press to its release.
    constexpr SDL_FingerID kIdBits = 0x7FFFFFFF;
    return PointerEvent{kind, fromShares(event.tfinger.x, event.tfinger.y),
                        static_cast<int>(event.tfinger.fingerId & kIdBits)};
  };

  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat arrives as further SDL_KEYDOWN events, so a held key gives several presses
      // before its release.
      if (const Key key = KeyOf(event.key.keysym); key != Key::None) return KeyEvent{key, event.type == SDL_KEYDOWN};
      break;
    case SDL_TEXTINPUT:
      return TextEvent{event.text.text};
    case SDL_MOUSEMOTION:
      return PointerEvent{Kind::Move, mouse(event.motion.x, event.motion.y)};
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) break;
      return PointerEvent{event.type == SDL_MOUSEBUTTONDOWN ? Kind::Down : Kind::Up,
                          mouse(event.button.x, event.button.y)};
    case SDL_MOUSEWHEEL:
      return WheelEvent{{event.wheel.preciseX, event.wheel.preciseY}};
    case SDL_FINGERDOWN:
      return finger(Kind::Down);
    case SDL_FINGERMOTION:
      return finger(Kind::Move);
    case SDL_FINGERUP:
      return finger(Kind::Up);
    default:
      break;
  }
  return std::nullopt;
}

}  // namespace orvessa
