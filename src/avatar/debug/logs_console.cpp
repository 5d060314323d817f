#include "avatar/debug/logs_console.h"

#include <fmt/format.h>

#include "platform/core/date_time.h"
#include "platform/core/enum_names.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/time.h"
#include "platform/device/device.h"
#include "platform/render/debug_gui.h"
#include "platform/render/render_hooks.h"

namespace orvessa::avatar {
namespace {

struct LiveManager {
  Ref<LogsManager> manager;
};

LogType TypeOf(LogLevel level) {
  switch (level) {
    case LogLevel::Error:
      return LogType::Error;
    case LogLevel::Warning:
      return LogType::Warning;
    default:
      return LogType::Log;
  }
}

std::string Cut(const std::string& text) {
  return text.size() > LogEntry::maxMessageLength ? text.substr(0, LogEntry::maxMessageLength) : text;
}

}  // namespace

LogEntry::Time::Time(std::int64_t timestamp) : Timestamp(timestamp) {
  const std::int64_t day = ((timestamp % 86'400'000) + 86'400'000) % 86'400'000;
  ReadableTime =
      fmt::format("[{:02}:{:02}:{:02}.{:03}]", day / 3'600'000, day / 60'000 % 60, day / 1000 % 60, day % 1000);
}

std::string LogEntry::GetTruncatedMessage() const {
  if (message.empty()) return message;
  return Cut(time.ReadableTime + " " + message);
}

std::string LogEntry::GetStacktraceTruncated() const { return Cut(stackTrace); }

LogsManager* LogsManager::Instance() {
  const LiveManager* live = ExistingProcessState<LiveManager>();
  return live && live->manager ? live->manager.Get() : nullptr;
}

void LogsManager::OnCreate() {
  if (Instance() && Instance() != this) {
    Destroy();
    return;
  }
  ProcessState<LiveManager>().manager = *this;
  listener_ = Log::AddSink([queue = queuedLogs_](LogLevel level, std::string_view line) {
    LogEntry entry{LogEntry::Time(Time::UtcNow().UnixMicroseconds() / 1000), 1, std::string(line), {}, TypeOf(level)};
    const std::lock_guard lock(queue->mutex);
    queue->entries.push_back(std::move(entry));
  });
}

void LogsManager::OnDestroy() { listener_ = {}; }

void LogsManager::HandleLogThreaded(std::string message, std::string stackTrace, LogType type) {
  LogEntry entry{LogEntry::Time(Time::UtcNow().UnixMicroseconds() / 1000), 1, std::move(message), std::move(stackTrace),
                 type};
  const std::lock_guard lock(queuedLogs_->mutex);
  queuedLogs_->entries.push_back(std::move(entry));
}

void LogsManager::UpdateQueuedLogs() {
  std::vector<LogEntry> arrived;
  {
    const std::lock_guard lock(queuedLogs_->mutex);
    arrived.swap(queuedLogs_->entries);
  }
  for (LogEntry& entry : arrived) logs.push_back(std::move(entry));
  if (maxLogs > 0 && logs.size() > maxLogs) logs.erase(logs.begin(), logs.end() - static_cast<std::ptrdiff_t>(maxLogs));
}

std::string LogsManager::GenerateLogFile() const {
  std::string text;
  for (const LogEntry& entry : logs) text += entry.GetTruncatedMessage() + "\n" + entry.GetStacktraceTruncated() + "\n";
  const std::filesystem::path path = Device::DataFolder() / "Documents" / "Log.txt";
  WriteFileAtomically(path, text);
  return path.string();
}

Color LogsConsoleViewer::ColorOf(LogType type) {
  switch (type) {
    case LogType::Error:
    case LogType::Exception:
      return {1, 0, 0, 1};
    case LogType::Warning:
      return {1, 235.0f / 255, 4.0f / 255, 1};
    default:
      return {1, 1, 1, 1};
  }
}

void LogsConsoleViewer::OnFirstFrame() {
  if (openOnStart) isVisible = true;
  panel_ = RenderHooks::Get().debugGui.Add([this](DebugGui& gui) { Draw(gui); });
}

void LogsConsoleViewer::Toggle() {
  isVisible = !isVisible;
  ScrollToBottom();
}

void LogsConsoleViewer::OnFrame() {
  if (Input::WentDown(toggleKey)) {
    Toggle();
  } else if (shakeToOpen && Input::Acceleration().SqrLength() > shakeAcceleration) {
    const auto now = static_cast<float>(Time::Unscaled());
    const auto fingers = std::ranges::count_if(
        Input::Pointers(), [](const Pointer& pointer) { return pointer.id != Pointer::kMouseId && pointer.isHeld; });
    if (now - lastToggleTime >= toggleThresholdSeconds && (!shakeRequiresTouch || fingers >= 3)) {
      lastToggleTime = now;
      Toggle();
    }
  }
  // The manager keeps the newest entries only, as many as the console is asked to show.
  if (LogsManager* manager = LogsManager::Instance()) {
    manager->maxLogs = restrictLogCount && maxLogCount > 0 ? static_cast<std::size_t>(maxLogCount) : 0;
    manager->UpdateQueuedLogs();
  }
}

std::vector<const LogEntry*> LogsConsoleViewer::Shown() const {
  std::vector<const LogEntry*> shown;
  const LogsManager* manager = LogsManager::Instance();
  if (!manager) return shown;
  for (const LogEntry& entry : manager->logs) {
    const auto filter = logTypeFilters.find(entry.type);
    if (filter == logTypeFilters.end() || filter->second) shown.push_back(&entry);
  }
  if (onlyLastMessage && shown.size() > 1) shown.erase(shown.begin(), shown.end() - 1);
  return shown;
}

void LogsConsoleViewer::Draw(DebugGui& gui) {
  LogsManager* manager = LogsManager::Instance();
  if (!isVisible || !manager || !IsActiveAndEnabled()) return;
  const Vector2 screen{static_cast<float>(Device::ScreenSize().x), static_cast<float>(Device::ScreenSize().y)};
  const float scale = scaleFactor > 0 ? scaleFactor : 1;
  const Vector2 size = screen / scale - Vector2{2 * margin, 2 * margin};
  Vector2 position{windowX, windowY};
  const auto contents = [&] {
    // The list follows new lines while it is at its end, and stays where the reader scrolled it otherwise.
    const bool atEnd = gui.ScrollArea(3, scrollPosition, [&] {
      gui.FontSize(static_cast<float>(logFontSize));
      for (const LogEntry* entry : Shown()) {
        const Color color = ColorOf(entry->type);
        if (isCollapsed) {
          gui.TextWithBadge(entry->GetTruncatedMessage(), std::to_string(entry->count), color);
          continue;
        }
        for (int i = 0; i < entry->count; ++i) gui.Text(entry->GetTruncatedMessage(), color);
        if (withStackTrace && !entry->stackTrace.empty()) gui.Text(entry->GetStacktraceTruncated(), color);
      }
    });
    if (atEnd) ScrollToBottom();
    if (gui.Button(clearLabel.text, clearLabel.tooltip)) manager->logs.clear();
    gui.Toggle(collapseLabel.text, isCollapsed, collapseLabel.tooltip);
    gui.SameLine();
    gui.Toggle(stackTraceLabel.text, withStackTrace, stackTraceLabel.tooltip);
    gui.SameLine();
    gui.Toggle(onlyLastLogLabel.text, onlyLastMessage, onlyLastLogLabel.tooltip);
    for (LogType type : {LogType::Error, LogType::Assert, LogType::Warning, LogType::Log, LogType::Exception}) {
      gui.Toggle(std::string(EnumName(type)), logTypeFilters[type]);
      if (type != LogType::Exception) gui.SameLine(10 * scale);
    }
  };
  gui.Panel(windowTitle, position, size, scale, contents, titleBarRect);
  windowX = position.x;
  windowY = position.y;
}

}  // namespace orvessa::avatar
