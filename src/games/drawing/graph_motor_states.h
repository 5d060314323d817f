#pragma once

#include <vector>

#include "games/drawing/graph_motor_controller.h"

/// The steps of the drawing game. Each `Update` of a visible step first moves the pointer.
namespace orvessa::games {

/// Holds the game, with the pointer dimmed, until the mission moves it on.
class GraphMotorPauseState final : public GraphMotorState {
 public:
  void Start(GraphMotorController& controller) override;
  void Update() override {}
  void End() override {}
};

/// Draws the challenges, when the level asks for a random draw, and prepares the first in the next frame.
class GraphMotorStartState final : public GraphMotorState {
 public:
  void Start(GraphMotorController& controller) override;
  void Update() override;
  void End() override;

 private:
  GraphMotorController* controller_ = nullptr;
};

/// Sets one challenge up and fades its board in.
class GraphMotorPrepareEntryState final : public GraphMotorState {
 public:
  bool createNewGrid = true;
  float duration = 1;
  float elapsedTime = 0;

  GraphMotorPrepareEntryState(bool createNewGrid = true, float duration = 1)
      : createNewGrid(createNewGrid), duration(duration) {}
  void Start(GraphMotorController& controller) override;
  void Update() override;
  void End() override {}

 private:
  GraphMotorController* controller_ = nullptr;
};

/// Judges the attempt and scores it.
class GraphMotorEvaluationState final : public GraphMotorState {
 public:
  void Start(GraphMotorController& controller) override;
  void Update() override {}
  void End() override {}
};

/// Fades the board out and moves to the next challenge, once the feedback is done.
class GraphMotorSwitchEntryState final : public GraphMotorState {
 public:
  float duration = 2;
  float waitAfterAnimationDuration = 0.5f;
  float elapsedTime = 0, elapsedWaitAfterAnimation = 0;

  GraphMotorSwitchEntryState(float duration = 2, float waitAfterAnimationDuration = 0.5f)
      : duration(duration), waitAfterAnimationDuration(waitAfterAnimationDuration) {}
  void Start(GraphMotorController& controller) override;
  void Update() override;
  void End() override {}

 private:
  GraphMotorController* controller_ = nullptr;
};

/// Fades the board out for another try at the same challenge.
class GraphMotorResetEntryState final : public GraphMotorState {
 public:
  float animationDuration = 2;
  float waitAfterAnimationTime = 0;
  float elapsedTime = 0, elapsedWaitTime = 0;

  explicit GraphMotorResetEntryState(float animationDuration = 2) : animationDuration(animationDuration) {}
  void Start(GraphMotorController& controller) override { controller_ = &controller; }
  void Update() override;
  void End() override {}

 private:
  GraphMotorController* controller_ = nullptr;
};

/// Tags the level finished and fades the board out over a second.
class GraphMotorFinishedState final : public GraphMotorState {
 public:
  void Start(GraphMotorController& controller) override;
  void Update() override;
  void End() override {}

 private:
  GraphMotorController* controller_ = nullptr;
};

/// Draws the whole shape once, link after link, holds it, and fades it.
class GraphMotorPresentHintState final : public GraphMotorState {
 public:
  struct HintSegment {
    Ref<UILineRenderer> line;
    float speed = 1000;  ///< Board units per second.
    Vector2 start, end;
    bool isDone = false;
  };
  enum class Phase { In, Wait, Out };

  float inDuration = 0.5f;
  float waitDuration = 1;
  float outDuration = 0.5f;
  float elapsedTime = 0;
  std::vector<HintSegment> lines;
  Phase state = Phase::In;

  void Start(GraphMotorController& controller) override;
  void Update() override;
  void End() override;

 private:
  GraphMotorController* controller_ = nullptr;
};

/// Shows the pointer and waits for it to rest on a cell where a stroke may begin. A stroke that a pause left open goes
/// on where it was.
class GraphMotorWaitToDrawState final : public GraphMotorState {
 public:
  void Start(GraphMotorController& controller) override;
  void Update() override;
  void End() override {}

 private:
  GraphMotorController* controller_ = nullptr;
};

/// Follows one stroke.
class GraphMotorDrawState final : public GraphMotorState {
 public:
  Vector2Int startCell;
  Vector2Int lastCell;  ///< (0, 0) until one is connected.
  bool resetOnUnconnectedLink = false;
  bool resumes = false;  ///< Goes on with the challenge's open stroke.

  explicit GraphMotorDrawState(Vector2Int startCell, bool resumes = false) : startCell(startCell), resumes(resumes) {}
  void Start(GraphMotorController& controller) override;
  void Update() override;
  void End() override;

 private:
  void StopCurrentDrawing(GraphMotorModel& model);
  /// To the judging, or back to waiting for the next stroke.
  void AfterRelease(GraphMotorModel& model);

  GraphMotorController* controller_ = nullptr;
};

}  // namespace orvessa::games
