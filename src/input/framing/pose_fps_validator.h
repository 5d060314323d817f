#pragma once

#include "engine/consumers/tavrin_behaviour.h"

namespace orvessa::input {

/// Measures once how many poses a second the engine delivers while the player is in view, and records that with the
/// level's result. A level has at most one.
class PoseFPSValidator : public engine::TavrinBehaviour {
 public:
  int minFPS = 5;                  ///< The rate must be above this.
  int durationUntilWarning = 4;    ///< Seconds of the player in view that are measured.
  int minFPSAuditLogWarning = 15;  ///< A rate below this is written to the audit log.

  /// Empty while the scene has none.
  static Ref<PoseFPSValidator> Instance();

  int FpsOnStartup() const { return fpsOnStartup_; }
  bool IsOk() const { return isOk_; }
  /// Measured, or skipped because the user's role does not ask for the check.
  bool IsDone() const { return isDone_; }
  bool IsDoneAndOk() const { return isDone_ && isOk_; }

  std::vector<engine::MessageType> RequestedEvents() override;
  void OnPublicEvent(const engine::PublicEvent& event) override;

 private:
  void DoOnAwake() override;
  void OnFrame() override;
  void Conclude();

  int fpsOnStartup_ = 0;
  bool isOk_ = true, isDone_ = false;
  int bodyResults_ = 0, handResults_ = 0;  ///< Those with poses.
  float timeElapsed_ = 0;
  bool isPoseVisible_ = false;
};

}  // namespace orvessa::input
