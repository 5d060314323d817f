// What takes more than one process to show: runs that agree, also on a busy machine, and a run that finds what a killed
// one left.

#include <gmock/gmock.h>
#include <pthread.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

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
    Wait(Start(script), howItEnds, script);
  }

  /// The process inherits this one's processors.
  pid_t Start(const std::string& script) const {
    const std::filesystem::path file = folder_.Path() / "run.drive";
    WriteFileAtomically(file, script);
    const char* arguments[]{ORVESSA_DRIVE, "--data-dir", folder_.Path().c_str(), file.c_str(), nullptr};
    pid_t child = 0;
    EXPECT_EQ(posix_spawn(&child, ORVESSA_DRIVE, nullptr, nullptr, const_cast<char**>(arguments), environ), 0);
    return child;
  }

  static void Wait(pid_t child, const std::function<bool(int)>& howItEnds, const std::string& script) {
    int status = 0;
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

/// Threads that keep some processors busy for as long as they live, each processor twice over.
class BusyProcessors {
 public:
  explicit BusyProcessors(const std::vector<int>& processors) {
    for (const int processor : processors) {
      for (int i = 0; i < 2; ++i) {
        threads_.emplace_back([this] {
          while (!stop_) {
          }
        });
        cpu_set_t only;
        CPU_ZERO(&only);
        CPU_SET(processor, &only);
        pthread_setaffinity_np(threads_.back().native_handle(), sizeof only, &only);
      }
    }
  }
  ~BusyProcessors() {
    stop_ = true;
    for (auto& thread : threads_) thread.join();
  }

 private:
  std::atomic<bool> stop_ = false;
  std::vector<std::thread> threads_;
};

/// The last `count` processors that this process may use, fewer if it has fewer.
std::vector<int> SomeProcessors(int count) {
  cpu_set_t mine;
  sched_getaffinity(0, sizeof mine, &mine);
  std::vector<int> processors;
  for (int cpu = CPU_SETSIZE - 1; cpu >= 0 && std::ssize(processors) < count; --cpu) {
    if (CPU_ISSET(cpu, &mine)) processors.push_back(cpu);
  }
  return processors;
}

/// Starts the script on one processor, which the children and the threads of the caller then share.
pid_t StartOn(int processor, const Installation& device, const std::string& script) {
  cpu_set_t all, only;
  sched_getaffinity(0, sizeof all, &all);
  CPU_ZERO(&only);
  CPU_SET(processor, &only);
  sched_setaffinity(0, sizeof only, &only);
  const pid_t child = device.Start(script);
  sched_setaffinity(0, sizeof all, &all);
  return child;
}

TEST(WholeRun, TheSameSeedAndScriptStoreTheSameResults) {
  std::string script = kFirstStart;
  // The drawing game's card that asks for a still arm, and the finger games' paces, keep time by the app's real-time
  // clock, which moves with the frames as the game's own does.
  const std::vector<std::string> levels = {"climbing_bombs1", "gliding_numbers1", "hover_reef_run", "drawing_shapes1",
                                           "puzzle_crystal_floes"};
  for (const std::string& level : levels) {
    script += "start " + level + "\n play weak 35\n tap #Pause\n tap #Quit\n";
  }
  script += "wait 1";
  const Installation calm;
  calm.Run(script);

  // The same, each run held to one processor beside busy threads: pool jobs, the engine's analysis, sound and
  // drawing then fall far behind the frames, and must not change what the game does.
  const std::vector<int> processors = SomeProcessors(3);
  std::vector<Installation> loaded(processors.size());
  {
    const BusyProcessors busy(processors);
    std::vector<pid_t> children;
    for (size_t i = 0; i < loaded.size(); ++i) children.push_back(StartOn(processors[i], loaded[i], script));
    for (const pid_t child : children) Installation::Wait(child, ExitedWithCode(0), script);
  }

  const std::vector<json> results = calm.Results();
  ASSERT_EQ(results.size(), levels.size());
  for (const json& result : results) {
    EXPECT_GT(result.at("playtime"), 10);
    EXPECT_FALSE(result.at("metrics").empty());
  }
  for (const Installation& device : loaded) EXPECT_EQ(json::diff(results, device.Results()), json::array());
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
