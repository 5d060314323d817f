#pragma once

#include "backend/workspace.h"

namespace orvessa::backend {

/// "check_for_user_missions": takes {"missionParameters":{"level_choices":N}} as JSON text. Expires the caller's
/// missions whose day is over and, when none stays active, composes one from the default pool. Calling it again
/// changes nothing. Gives the id of the new mission, or null.
cloud::Value CheckForUserMissions(Workspace& workspace, const std::string& caller, const cloud::Value& argument);

/// "user_missions_archive_all": expires every active mission of the caller.
cloud::Value ArchiveAllUserMissions(Workspace& workspace, const std::string& caller, const cloud::Value& argument);

/// "test_patient_training_plan": takes {"therapistId", "patientRefId", "trainingPlanId", "missionParameters"} as JSON
/// text. Replaces the patient's active missions of that plan with a new one composed from it. For the therapist of the
/// patient only. Gives the new mission's id.
cloud::Value TestPatientTrainingPlan(Workspace& workspace, const std::string& caller, const cloud::Value& argument);

/// Counts a newly stored level result into the mission that it names, under the same user or patient: the result is
/// appended, a proper play of the newest open position unlocks the next one, and the progress follows.
void AddResultToMission(Workspace& workspace, const DocumentChange& change);
/// What that reads.
void MissionReads(const DocumentChange& change, std::vector<std::string>& paths);

}  // namespace orvessa::backend
