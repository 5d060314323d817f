#include "backend/registry.h"

#include "backend/functions/patients.h"
#include "backend/jobs/basic_progress.h"

namespace orvessa::backend {

Registry StandardRegistry() {
  return {
      .functions = {{"ping", [](Workspace&, const std::string&, const cloud::Value&) { return cloud::Value("pong"); }},
                    {"update_patient", UpdatePatient},
                    {"delete_patient", DeletePatient}},
      .jobs = {{"LevelResultLogs", AddResultToProgress}},
  };
}

}  // namespace orvessa::backend
