/*
 * Counts the body and hand results that contain poses and turns them into one rate. The clock runs
 * while the latest result of either kind has a pose, so time out of view does not lower the rate.
 * Once durationUntilWarning is reached, Conclude() stores and reports the rate and ends the
 * measurement.
 */
#include "input/framing/pose_fps_validator.h"

#include <algorithm>

#include "app/access/app_access_manager.h"
#include "app/users/user_audit_log.h"
#include "engine/messages/hand_pose_result.h"
#include "engine/messages/key_point_pose2d_result.h"
#include "input/framing/companion_phone.h"
#include "level/status/level_status_controller.h"

namespace orvessa::input {
namespace {

struct Registered {
  Ref<PoseFPSValidator> instance;
};

bool RoleAsksForCheck() {
  return app::AppAccessManager::HasAppAccess() && app::AppAccessManager::Instance()->AppAccess().EnableMinFpsCheck();
}

}  // namespace

Ref<PoseFPSValidator> PoseFPSValidator::Instance() { return ProcessState<Registered>().instance; }

void PoseFPSValidator::DoOnAwake() {
  if (Instance()) return DestroyNow();
  ProcessState<Registered>().instance = this;
  // A skipped check is done at once and isOk_ keeps its initial true, so IsDoneAndOk() holds.
  isDone_ = RunsWithoutCamera() || !RoleAsksForCheck();
}

std::vector<engine::MessageType> PoseFPSValidator::RequestedEvents() {
  return engine::TypesOf<engine::KeyPointPose2dResult, engine::HandPoseResult>();
}

void PoseFPSValidator::OnPublicEvent(const engine::PublicEvent& event) {
  if (const auto* bodies = event.As<engine::KeyPointPose2dResult>()) {
    isPoseVisible_ = bodies->HasPoses();
    bodyResults_ += isPoseVisible_;
  } else if (const auto* hands = event.As<engine::HandPoseResult>()) {
    isPoseVisible_ = hands->HasPoses();
    handResults_ += isPoseVisible_;
  }
}

void PoseFPSValidator::OnFrame() {
  if (isDone_ || !isPoseVisible_) return;
  timeElapsed_ += Time::Delta();
  if (timeElapsed_ >= static_cast<float>(durationUntilWarning)) Conclude();
}

void PoseFPSValidator::Conclude() {
  // The larger count is used, not the sum of both kinds. Integer division rounds down: over 4
  // seconds, 23 results give 5, which fails a minFPS of 5, and 24 give 6, which passes.
  fpsOnStartup_ = durationUntilWarning == 0 ? 0 : std::max(bodyResults_, handResults_) / durationUntilWarning;
  if (const auto status = level::LevelStatusController::Instance()) {
    status->SetFpsOnStartup(static_cast<float>(fpsOnStartup_));
  }
  if (fpsOnStartup_ < minFPSAuditLogWarning) {
    app::UserAuditLog::InitSaveOneOffLog("min_fps", app::AuditLogStatus::Warning, {}, {{"fps", fpsOnStartup_}});
  }
  isDone_ = true;
  isOk_ = fpsOnStartup_ > minFPS;
}

}  // namespace orvessa::input
