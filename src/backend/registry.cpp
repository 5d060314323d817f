/*
 * Builds the table of callable functions, of the jobs that follow a written document, and of what
 * those jobs will read. The skill index is loaded once and shared by the statistics job and the
 * recount.
 */
#include "backend/registry.h"

#include "backend/functions/patients.h"
#include "backend/jobs/basic_progress.h"
#include "backend/jobs/result_statistics.h"
#include "backend/missions/mission_functions.h"
#include "platform/core/files.h"

namespace orvessa::backend {

Registry StandardRegistry() {
  // Without a skills file the index is loaded from "{}", an empty JSON object.
  auto skills = std::make_shared<const SkillIndex>(
      SkillIndex::Load(ReadFile(ResourceFolder() / "text" / "skills_db.json").value_or("{}")));
  // Jobs and reads are matched by collection name, so a new job needs an entry in both lists to
  // have its documents fetched ahead. The lambda's copy of `skills` keeps the index alive after
  // this returns.
  return {
      .functions = {{"ping", [](Workspace&, const std::string&, const cloud::Value&) { return cloud::Value("pong"); }},
                    {"update_patient", UpdatePatient},
                    {"delete_patient", DeletePatient},
                    {"redeem_referral_code", RedeemReferralCode},
                    {"check_for_user_missions", CheckForUserMissions},
                    {"user_missions_archive_all", ArchiveAllUserMissions},
                    {"test_patient_training_plan", TestPatientTrainingPlan}},
      .jobs = {{"LevelResultLogs", AddResultToProgress},
               {"LevelResultLogs", AddResultToMission},
               {"LevelResultLogs", UpdateStatisticsJob(skills)},
               {"LevelResultLogs", ShareResultWithTherapist}},
      .reads = {{"LevelResultLogs", ProgressReads},
                {"LevelResultLogs", MissionReads},
                {"LevelResultLogs", StatisticsReads},
                {"LevelResultLogs", ShareReads}},
      .recountStatistics = [skills](Workspace& workspace,
                                    std::string_view player) { RecountStatistics(workspace, player, *skills); },
  };
}

}  // namespace orvessa::backend
