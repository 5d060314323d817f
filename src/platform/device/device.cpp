#include "platform/device/device.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/core/log.h"
#include "platform/core/process_state.h"

namespace orvessa {
namespace {

std::string_view Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::filesystem::path DefaultDataFolder() {
  const std::filesystem::path xdg = Environment("XDG_DATA_HOME"), home = Environment("HOME");
  return (xdg.is_absolute() ? xdg : home / ".local/share") / "orvessa";
}

std::string LocaleLanguage() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const std::string_view locale = Environment(name);
    if (locale.empty()) continue;
    const std::string_view code = locale.substr(0, locale.find_first_of("_.@"));
    return std::string(code.size() == 2 ? code : "en");
  }
  return "en";
}

void OpenOnDesktop(const std::string& url) {
  // setsid forks the opener off, so that nothing is left to wait for while a browser stays open.
  const char* arguments[] = {"setsid", "--fork", "xdg-open", url.c_str(), nullptr};
  pid_t child = 0;
  if (const int error = posix_spawnp(&child, "setsid", nullptr, nullptr, const_cast<char**>(arguments), environ)) {
    Log::Warn("Device: Cannot open {}: {}", url, std::strerror(error));
    return;
  }
  waitpid(child, nullptr, 0);
}

struct DeviceState {
  std::filesystem::path dataFolder = DefaultDataFolder();
  bool dataFolderMade = false;
  std::string language = LocaleLanguage();
  Vector2Int screenSize{540, 960}, turnedScreenSize{1280, 720};
  Orientation orientation = Orientation::Portrait;
  int refreshRate = 60;
  Notification<> screenChanged;
  int sleepTimeout = Device::kSystemSleepTimeout;
  bool isEditor = false;
  std::function<void(const std::string&)> urlOpener = OpenOnDesktop;
};

DeviceState& State() { return ProcessState<DeviceState>(); }

}  // namespace

const std::filesystem::path& Device::DataFolder() {
  DeviceState& state = State();
  if (!state.dataFolderMade && std::filesystem::create_directories(state.dataFolder)) {
    // Recordings and reports lie here unencrypted. A folder that was there before keeps its owner's choice.
    std::error_code ignored;
    std::filesystem::permissions(state.dataFolder, std::filesystem::perms::owner_all, ignored);
  }
  state.dataFolderMade = true;
  return state.dataFolder;
}

void Device::SetDataFolder(std::filesystem::path folder) {
  State().dataFolder = std::filesystem::absolute(folder);
  State().dataFolderMade = false;
  DataFolder();
}

const std::string& Device::Language() { return State().language; }
void Device::SetLanguage(std::string language) { State().language = std::move(language); }
Vector2Int Device::ScreenSize() { return State().screenSize; }

int Device::RefreshRate() { return State().refreshRate; }

void Device::SetRefreshRate(int hertz) {
  if (hertz > 0) State().refreshRate = hertz;
}
Orientation Device::GetOrientation() { return State().orientation; }
Notification<>& Device::ScreenChanged() { return State().screenChanged; }
int Device::SleepTimeout() { return State().sleepTimeout; }
void Device::SetSleepTimeout(int seconds) { State().sleepTimeout = seconds; }
bool Device::IsEditor() { return State().isEditor; }
void Device::SetEditor(bool isEditor) { State().isEditor = isEditor; }
void Device::SetUrlOpener(std::function<void(const std::string&)> opener) { State().urlOpener = std::move(opener); }

void Device::SetScreenSize(Vector2Int size) {
  size = {std::max(size.x, 1), std::max(size.y, 1)};
  if (std::exchange(State().screenSize, size) != size) ScreenChanged().Notify();
}

bool Device::IsLandscape() {
  return GetOrientation() == Orientation::LandscapeLeft || GetOrientation() == Orientation::LandscapeRight;
}

void Device::SetOrientation(Orientation orientation) {
  DeviceState& state = State();
  const bool wasLandscape = IsLandscape();
  if (std::exchange(state.orientation, orientation) == orientation) return;
  if (IsLandscape() != wasLandscape) std::swap(state.screenSize, state.turnedScreenSize);
  state.screenChanged.Notify();
}

void Device::OpenUrl(std::string_view url) {
  constexpr std::string_view kSchemes[] = {"http://", "https://", "mailto:", "market://"};
  if (std::ranges::any_of(kSchemes, [&](std::string_view scheme) { return url.starts_with(scheme); })) {
    State().urlOpener(std::string(url));
  } else {
    Log::Warn("Device: Refusing to open \"{}\"", url);
  }
}

}  // namespace orvessa
