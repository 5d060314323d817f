/*
 * Adds the script steps that switch on the development link and start a companion to pair with it.
 * The companion is a separate program that gets a screenshot of the app as its camera picture, so
 * the app must already show what the companion is to read. Both sides then run in real time,
 * because the companion does not share the script's stepped clock.
 */
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "devlink/server/development_link_panel.h"
#include "main/drive/steps.h"
#include "platform/core/files.h"
#include "platform/device/device_settings.h"
#include "platform/net/websocket.h"
#include "platform/scene/application.h"

extern char** environ;

namespace orvessa::main {
namespace {

/// The companion in a process of its own, on a data folder of its own, ended with the script.
class CompanionProcess {
 public:
  // The body runs before the members are destroyed, so the companion is gone before its folder is.
  ~CompanionProcess() { End(); }

  void Start(const std::filesystem::path& screen, std::vector<std::string> arguments) {
    // At most one companion runs at a time; a second start replaces the first on the same data
    // folder.
    End();
    // The companion is looked for beside the running program, whatever the working directory is.
    const auto program = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "orvessa-companion";
    arguments.insert(arguments.begin(), {program.string(), "--headless", "--scan", "--data-dir",
                                         folder_.Path().string(), "--camera-file", screen.string()});
    // These pointers lead into the strings of arguments, which must not change from here until the
    // spawn.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    // Its log goes to its folder, apart from the script's.
    const std::string log = (folder_.Path() / "companion.log").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Comes after the opening of the log, since it copies whatever standard output is at that
    // point.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const int failed = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself and may leave the pid undefined, so it is reset
    // for End().
    if (failed != 0) {
      pid_ = -1;
      throw std::runtime_error(fmt::format("Cannot start {}", program.string()));
    }
  }

  void End() {
    // The guard matters: kill() with -1 would signal every process it may reach, and with 0 this
    // process's own group.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    // Waits for the end, which also reaps the child, so that no zombie is left and nothing writes
    // to the folder any more.
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

  const TemporaryFolder& Folder() const { return folder_; }

 private:
  TemporaryFolder folder_;
  pid_t pid_ = -1;
};

}  // namespace

void AddDevelopmentLinkSteps(Driver& driver) {
  driver.AddStep("devlink", [&](const ScriptStep& step) {
    const std::string what = step.Text(0);
    if (what != "on" && what != "port")
      throw FormatError("The development link can only be switched on or given a port");
    // A port of its own, so that scripts can run side by side.
    DeviceSettings::SetInt(devlink::kDevelopmentLinkPortSetting, net::WebSocketServer({}, {}).Port());
    // "port" only stores the port, for a script that switches the link on in some other way.
    if (what == "port") return;
    DeviceSettings::SetInt(devlink::kDevelopmentLinkSetting, 1);
    driver.KeepToRealTime();
    // The app boots again with both settings in place.
    Application::Restart();
    driver.StepFrame();
  });
  // Shared with the step's action, which keeps the process object for as long as the driver keeps
  // the step.
  auto companion = std::make_shared<CompanionProcess>();
  driver.AddStep("companion", [&driver, companion](const ScriptStep& step) {
    if (driver.InWindow()) throw std::runtime_error("The companion films a screenshot, which is taken headless");
    const auto screen = companion->Folder().Path() / "screen.png";
    // Taken once, when the step runs: later changes on the app's screen do not reach this file
    // until the next companion step.
    driver.screen.Capture().SavePng(screen);
    std::vector<std::string> arguments;
    for (int i = 0; i < step.ArgumentCount(); ++i) arguments.push_back(step.Text(i));
    companion->Start(screen, std::move(arguments));
  });
}

}  // namespace orvessa::main
