#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/device/input.h"
#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "platform/scene/component.h"

namespace orvessa {
class DebugGui;
}

namespace orvessa::avatar {

enum class LogType { Error, Assert, Warning, Log, Exception };

/// One captured message.
struct LogEntry {
  static constexpr std::size_t maxMessageLength = 16382;

  struct Time {
    explicit Time(std::int64_t timestamp);
    std::int64_t Timestamp;    ///< Milliseconds since 1970, UTC.
    std::string ReadableTime;  ///< "[hh:mm:ss.mmm]", UTC.
  };

  Time time;
  int count = 1;
  std::string message;
  std::string stackTrace;
  LogType type = LogType::Log;

  /// The readable time, a blank and the message, cut to `maxMessageLength`; an empty message stays empty.
  std::string GetTruncatedMessage() const;
  std::string GetStacktraceTruncated() const;
  /// Message, stack trace and type; not the time or the count.
  bool Equals(const LogEntry& other) const {
    return message == other.message && stackTrace == other.stackTrace && type == other.type;
  }
};

/// Captures every message of the program's log, from any thread, in order. One at a time: a second one removes itself.
class LogsManager : public Component {
 public:
  static LogsManager* Instance();

  std::vector<LogEntry> logs;  ///< Main thread only.
  /// The most entries kept, the newest; 0 keeps all.
  std::size_t maxLogs = 0;

  /// Writes the entries to "Documents/Log.txt" in the data folder; gives its path.
  std::string GenerateLogFile() const;

  /// What the log's listener does, on the thread that logged.
  void HandleLogThreaded(std::string message, std::string stackTrace, LogType type);
  /// Moves what the other threads captured into `logs`; each frame does it.
  void UpdateQueuedLogs();

 private:
  void OnCreate() override;
  void OnFrame() override { UpdateQueuedLogs(); }
  void OnDestroy() override;

  struct Queue {
    std::mutex mutex;
    std::vector<LogEntry> entries;
  };
  std::shared_ptr<Queue> queuedLogs_ = std::make_shared<Queue>();
  Subscription listener_;
};

/// Draws the captured log in a window, with filters by type, a collapsed mode, stack traces and a clear button. A key
/// or a shake of the device shows and hides it.
class LogsConsoleViewer : public Component {
 public:
  Key toggleKey = Key::Tab;
  bool openOnStart = false;
  bool shakeToOpen = true;
  bool onlyLastMessage = false;
  bool shakeRequiresTouch = false;      ///< A shake counts only while at least 3 fingers touch the screen.
  float shakeAcceleration = 3;          ///< g²: the squared acceleration that a shake must exceed.
  float toggleThresholdSeconds = 0.5f;  ///< The least time between two shakes that toggle.
  float lastToggleTime = 0;             ///< Unscaled seconds since the start, of the last shake that toggled.
  bool restrictLogCount = true;
  int maxLogCount = 1000;  ///< The newest kept while `restrictLogCount` is set.
  int logFontSize = 14;
  float scaleFactor = 1;
  bool isCollapsed = false;
  bool withStackTrace = false;
  bool isVisible = false;
  /// Where the list stands, from the top of its lines; where the reader scrolls it, and at its end while it follows.
  Vector2 scrollPosition{0, 0};
  /// Where the window is dragged from, in its own units from its top left: its top strip, across the whole width.
  Rect titleBarRect{0, 0, 10000, 20};
  float windowX = 14, windowY = 14;  ///< Where the window stands, and where a drag leaves it.
  std::map<LogType, bool> logTypeFilters{{LogType::Error, true},
                                         {LogType::Assert, true},
                                         {LogType::Warning, true},
                                         {LogType::Log, true},
                                         {LogType::Exception, true}};

  static constexpr float margin = 14;
  static constexpr const char* windowTitle = "Logs Console";
  /// The toolbar's labels and their tooltips.
  struct Label {
    const char* text;
    const char* tooltip;
  };
  static constexpr Label clearLabel{"Clear", "Clear the contents of the console."},
      onlyLastLogLabel{"Show Only Last Message", "Show only last messages."},
      collapseLabel{"Collapse", "Hide repeated messages."}, stackTraceLabel{"StackTrace", "Show StackTraces"};
  static Color ColorOf(LogType type);
  /// The entries shown now, in order.
  std::vector<const LogEntry*> Shown() const;
  /// Takes the list to its newest line when it is next drawn: a place beyond any end, which the list stops at.
  void ScrollToBottom() { scrollPosition = {0, 2147483648.0f}; }

 private:
  void Toggle();
  void OnFirstFrame() override;
  void OnFrame() override;
  void Draw(DebugGui& gui);

  Subscription panel_;
};

}  // namespace orvessa::avatar
