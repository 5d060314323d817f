// What takes more than one process to show: two runs that agree, and a run that finds what a killed one left.

#include <gmock/gmock.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <nlohmann/json.hpp>
#include <sstream>

#include "main/admin/admin.h"
#include "platform/core/files.h"

namespace orvessa::main {
namespace {

using nlohmann::json;
using testing::ExitedWithCode;

constexpr const char* kFirstStart = "include tests/journeys/first-start.drive\n";

/// One device's data folder, on which each script is played by a process of its own.
class Installation {
 public:
  void Run(const std::string& script, const std::function<bool(int)>& howItEnds = ExitedWithCode(0)) const {
    const std::filesystem::path file = folder_.Path() / "run.drive";
    WriteFileAtomically(file, script);
    const char* arguments[]{ORVESSA_DRIVE, "--data-dir", folder_.Path().c_str(), file.c_str(), nullptr};
    pid_t child = 0;
    int status = 0;
    ASSERT_EQ(posix_spawn(&child, ORVESSA_DRIVE, nullptr, nullptr, const_cast<char**>(arguments), environ), 0);
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(howItEnds(status)) << script;
  }

  /// As the backend holds them, oldest first and without their calendar times.
  std::vector<json> Results() const {
    std::istringstream input;
    std::stringstream dump;
    RunAdmin({"--data-dir", folder_.Path(), "dump"}, {}, input, dump);
    const json documents = json::parse(dump);

    std::vector<json> results;
    for (const auto& [path, fields] : documents.items()) {
      if (path.find("/LevelResultLogs/") != path.npos) results.push_back(fields);
    }
    std::ranges::sort(results, {}, [](const json& result) { return result.at("startedAt").get<std::string>(); });
    for (json& result : results) {
      result.erase("startedAt");
      result.erase("finishedAt");
    }
    return results;
  }

 private:
  TemporaryFolder folder_;
};

TEST(WholeRun, TheSameSeedAndScriptStoreTheSameResults) {
  std::string script = kFirstStart;
  for (const std::string level : {"climbing_bombs1", "gliding_numbers1", "hover_reef_run"}) {
    script += "start " + level + "\n play weak 35\n tap #Pause\n tap #Quit\n";
  }
  script += "wait 1";
  const Installation first, second;
  first.Run(script);
  second.Run(script);

  const std::vector<json> results = first.Results();
  ASSERT_EQ(results.size(), 3);
  for (const json& result : results) {
    EXPECT_GT(result.at("playtime"), 10);
    EXPECT_FALSE(result.at("metrics").empty());
  }
  EXPECT_EQ(json::diff(results, second.Results()), json::array());
}

TEST(WholeRun, AKillOnTheResultScreenLosesNoResultAndStoresNoneTwice) {
  const Installation device;
  const std::string winAndDie = "start climbing_tutorial\n play good\n wait-for @hud_replay\n kill";
  device.Run(kFirstStart + ("offline on\n" + winAndDie), testing::KilledBySignal(SIGKILL));
  EXPECT_THAT(device.Results(), testing::IsEmpty());

  device.Run("wait-for @home_title\n expect-results 1 Success\n" + winAndDie, testing::KilledBySignal(SIGKILL));
  device.Run("wait-for @home_title\n wait 5\n expect-results 2 Success");
  EXPECT_EQ(device.Results().size(), 2);
}

TEST(WholeRun, AResultWonWithTheConnectionCutArrivesOnceItIsBack) {
  const Installation device;
  device.Run(std::string(kFirstStart) + R"(
      start climbing_tutorial
      play good 20
      offline on
      play good
      tap #Replay
      play good 10
      offline off
      wait 30
      kill)",
             testing::KilledBySignal(SIGKILL));
  ASSERT_EQ(device.Results().size(), 1);
  EXPECT_EQ(device.Results()[0].at("stars"), 1);
}

TEST(WholeRun, AMinutesPauseIsNeitherPlayedNorMeasured) {
  const auto playWithPause = [](const std::string& seconds) {
    const Installation device;
    device.Run(std::string(kFirstStart) + "start hover_reef_run\n play good 25\n tap #Pause\n move rest\n wait " +
               seconds + "\n tap #Resume\n play good\n expect-results 1 Success 3 3");
    return device.Results().at(0);
  };
  const json brief = playWithPause("1"), minute = playWithPause("60");
  EXPECT_NEAR(minute.at("playtime").get<double>(), brief.at("playtime").get<double>(), 3);
  EXPECT_NEAR(minute.at("interference").at("timeActive").get<double>(),
              brief.at("interference").at("timeActive").get<double>(), 3);
}

}  // namespace
}  // namespace orvessa::main
