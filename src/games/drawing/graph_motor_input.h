#pragma once

#include <memory>
#include <string>

#include "platform/math/vector.h"

namespace orvessa::games {

/// Where the drawing game's pointer is: on the first touch in touch mode, else on the hand once the engine's results
/// come, else on the mouse. Screen pixels from the bottom left.
class GraphMotorInput {
 public:
  struct Result {
    struct Button {
      bool start = false, ongoing = false, end = false;
    };
    Vector2 pointerPosition;
    Button action1;
  };

  bool useRightHand = true;
  bool useTouchInput = false;

  virtual ~GraphMotorInput() = default;

  /// The motion input's key.
  virtual std::string GetDeclaration() const = 0;
  virtual Vector2 GetPositionFromInput() const = 0;
  /// Whether the input can end a stroke by itself; otherwise the game ends strokes where the shape breaks.
  virtual bool CanRelease() const = 0;

  /// The button counts as held at all times: resting on a cell starts a stroke.
  Result GetInput() const;
  Vector2 GetPointerPosition() const;

  static bool GetButtonStart() { return false; }
  static bool GetButtonPressed() { return true; }
  static bool GetButtonEnd() { return false; }
  static bool GetInputStart(const std::string& name);
  static bool GetInputOnGoing(const std::string& name);
  static bool GetInputEnd(const std::string& name);
};

/// A pinching hand; the pointer is that of the pinch provider.
class GraphMotorInputPinch final : public GraphMotorInput {
 public:
  std::string GetDeclaration() const override;
  Vector2 GetPositionFromInput() const override;
  bool CanRelease() const override { return true; }
};

/// A pointing finger.
class GraphMotorInputFinger final : public GraphMotorInput {
 public:
  std::string GetDeclaration() const override;
  Vector2 GetPositionFromInput() const override;
  bool CanRelease() const override { return false; }
};

/// The wrist.
class GraphMotorInputWrist final : public GraphMotorInput {
 public:
  std::string GetDeclaration() const override;
  Vector2 GetPositionFromInput() const override;
  bool CanRelease() const override { return false; }
};

}  // namespace orvessa::games
