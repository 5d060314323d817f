#pragma once

#include <span>
#include <string>
#include <variant>

#include "platform/math/vector.h"

/// Keys and pointers as they stand in this frame. Positions are screen pixels from the bottom left.
namespace orvessa {

// clang-format off
enum class Key {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Left, Right, Up, Down, Home, End, PageUp, PageDown,
  Space, Enter, Escape, Tab, Backspace, Delete,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  Minus, Equals, Comma, Period, Slash, Semicolon, Quote, BackQuote, LeftBracket, RightBracket,
};
// clang-format on

/// A finger, or the mouse with its primary button.
struct Pointer {
  static constexpr int kMouseId = -1;

  int id = kMouseId;
  Vector2 position;
  Vector2 delta;  ///< Since the last frame.
  bool wentDown = false, isHeld = false, wentUp = false;
};

struct KeyEvent {
  Key key;
  bool down;  ///< Repeated while the key is held.
};
struct PointerEvent {
  enum class Kind { Down, Move, Up };
  Kind kind;
  Vector2 position;
  int id = Pointer::kMouseId;
};
struct WheelEvent {
  Vector2 notches;  ///< Positive y is away from the user.
};
struct TextEvent {
  std::string text;
};
using InputEvent = std::variant<KeyEvent, PointerEvent, WheelEvent, TextEvent>;

class Input {
 public:
  /// WentDown and WentUp are true for one frame.
  static bool WentDown(Key key);
  static bool IsHeld(Key key);
  static bool WentUp(Key key);

  /// The mouse, which is always there and always first, and the fingers on the screen.
  static std::span<const Pointer> Pointers();
  /// This frame's events in their order, for readers that must miss none.
  static std::span<const InputEvent> Events();

  /// The device's acceleration in g (9.81 m/s²), gravity included, as its accelerometer last read it; zero on a device
  /// without one.
  static Vector3 Acceleration();
  /// For the window's sensor and for tests; it holds until the next reading.
  static void SetAcceleration(Vector3 acceleration);

  /// For the window and for scripts: the event takes effect with the next frame.
  static void Push(InputEvent event);
  /// For the frame loop.
  static void BeginFrame();
};

}  // namespace orvessa
