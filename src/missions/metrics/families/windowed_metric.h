#pragma once

#include "missions/metrics/base/base_metric.h"
#include "platform/math/vector.h"

namespace orvessa::missions {

/// The lists of recorded windows run in parallel, in the order of recording.
template <class D, class T, class A>
struct WindowedMetricData : MetricData<WindowedMetricData<D, T, A>> {
  std::vector<D> currentWindow;
  float timeCurrentWindowOpen = 0;
  float timeMatchingInCurrentWindow = 0;  ///< While the latest data point matched.
  int currentWindowCheckpoint = -1;       ///< The last data point that a close at the checkpoint keeps.
  int currentWindowOpenCheckpoint = -1;   ///< The same, not yet committed.
  int checkpointCount = 0;

  std::vector<std::vector<D>> windows;  ///< Only with `KeepWindows`.
  std::vector<T> aggregates;
  std::vector<float> windowLengths, windowTimeMatches;
  std::vector<DateTime> windowClosedAt;
  A addData;
  int windowCount = 0;

  float timeNotMatchingInCurrentWindow() const { return timeCurrentWindowOpen - timeMatchingInCurrentWindow; }
};

/// Cuts a stream of data points `D` into windows, such as the repetitions of a movement. Each closed window is judged,
/// reduced to one aggregate `T` and recorded. `B` is the class that the options return, `A` holds its extra fields.
template <class D, class T, class B, class A = EmptyAdditionalMetricData>
class WindowedMetric : public BaseMetric<WindowedMetricData<D, T, A>>,
                       public IMetricHasWindows,
                       public IMetricHasRollbackWindows {
 public:
  using Data = WindowedMetricData<D, T, A>;
  using Window = std::vector<D>;

  /// An empty window is recorded with that verdict, or not at all.
  enum class EmptyWindowMode { Match, NoMatch, Discard };
  /// By default a discarded window is kept up to its checkpoint, if it has one.
  enum class DiscardMode { Default, ForceDiscard, ForceClose };

  B& KeepWindows(bool keep = true) { return Set(keepWindows_, keep); }
  B& WithDiscardMode(DiscardMode mode) { return Set(discardMode_, mode); }
  /// A window that is always open: closing records the points since the last close, with the times since the start.
  B& WithGlobalWindow(bool globalWindow = true) { return Set(hasGlobalWindow_, globalWindow); }
  /// The verdict until the first window is recorded.
  B& MatchingByDefault(bool matching = true) { return Set(lastWindowIsMatching_, matching); }
  /// A window that was open, or matched, for fewer seconds is dropped.
  B& WithMinWindowLength(float seconds) { return Set(minWindowLength_, seconds); }
  B& WithMinWindowTimeMatchingLength(float seconds) { return Set(minWindowTimeMatchingLength_, seconds); }
  B& WithEmptyWindowMode(EmptyWindowMode mode) { return Set(emptyWindowMode_, mode); }
  /// Is also given empty windows.
  B& WithAggregationFunction(std::function<T(const Window&)> aggregate) { return Set(aggregate_, aggregate); }
  /// Judges each data point.
  B& WithWithinWindowThresholdPredicate(std::function<bool(const D&)> matches) { return Set(pointMatches_, matches); }
  /// Judges a closed window that is not empty.
  B& WithThresholdPredicate(std::function<bool(const Window&)> matches) { return Set(windowMatches_, matches); }

  bool SupportsCustomBuckets() const final { return false; }

  void AddDataPointToCurrentWindow(const D& value) {
    lastValue_ = value;
    lastValueIsMatching_ = pointMatches_ && pointMatches_(value);
    AppendToWindow(value);
  }

  void OpenWindow() final {
    if (hasGlobalWindow_) return;
    CloseWindow();
    Record().timeCurrentWindowOpen = Record().timeMatchingInCurrentWindow = 0;
    SetWindowOpen(true);
  }
  void OpenWindowIfClosed() {
    if (!IsWindowOpen()) OpenWindow();
  }
  void CloseWindow() final {
    if (!IsWindowOpen()) return;
    SetWindowOpen(false);
    if (IsWorthRecording(Record())) RecordWindow(Record());
    Record().currentWindow.clear();
  }
  void DiscardWindow() final {
    if (discardMode_ == DiscardMode::ForceClose) return CloseWindow();
    if (discardMode_ == DiscardMode::Default) {
      if (hasGlobalWindow_) return CloseWindow();
      if (IsWindowOpen() && HasCheckpoint()) return CloseWindowAtCheckpoint();
    }
    Record().currentWindow.clear();
    SetWindowOpen(false);
  }
  /// Keeps the points up to the committed checkpoint, but the whole time. Without any checkpoint it discards.
  void CloseWindowAtCheckpoint() {
    if (!HasCheckpoint()) return DiscardWindow();
    Window& window = Record().currentWindow;
    window.resize(std::min<size_t>(window.size(), Record().currentWindowCheckpoint + 1));
    CloseWindow();
  }
  void RollbackLastWindow() final {
    Data& data = Record();
    if (data.windowCount == 0) return;
    --data.windowCount;
    data.aggregates.pop_back();
    data.windowLengths.pop_back();
    data.windowTimeMatches.pop_back();
    data.windowClosedAt.pop_back();
    if (!data.windows.empty()) data.windows.pop_back();
    RollbackLastWindowAggregates(data);
  }

  /// Marks the latest data point; it counts once it is committed. Opening or closing a window clears all checkpoints.
  void OpenCheckpoint() {
    Record().currentWindowOpenCheckpoint = static_cast<int>(Record().currentWindow.size()) - 1;
    ++Record().checkpointCount;
  }
  void CommitCheckpoint() { Record().currentWindowCheckpoint = Record().currentWindowOpenCheckpoint; }
  void CommitAndOpenCheckpoint() {
    CommitCheckpoint();
    OpenCheckpoint();
  }
  void ResetCheckpoint() {
    Record().currentWindowCheckpoint = Record().currentWindowOpenCheckpoint = -1;
    Record().checkpointCount = 0;
  }
  int CheckpointCount() const { return this->global().checkpointCount; }
  bool HasCheckpoint() const { return CheckpointCount() > 0; }

  bool IsWindowOpen() const { return isWindowOpen_ || hasGlobalWindow_; }
  int TotalWindowCount() const { return this->global().windowCount; }
  /// Of the open window; 0 while there is none.
  float TimeWindowIsOpen() const { return IsWindowOpen() ? this->global().timeCurrentWindowOpen : 0; }
  float TimeWindowIsMatching() const { return IsWindowOpen() ? this->global().timeMatchingInCurrentWindow : 0; }
  float TimeWindowIsNotMatching() const { return TimeWindowIsOpen() - TimeWindowIsMatching(); }
  bool LastWindowIsMatching() const { return lastWindowIsMatching_; }
  bool LastValueIsMatching() const { return lastValueIsMatching_; }
  const D& LastValue() const { return lastValue_; }

 protected:
  /// After a window with data points was recorded; `currentWindow` still holds them.
  virtual void ComputeDefaultWindowAggregates(Data& data) {}
  /// After any window was undone; `windowCount` is now that window's position.
  virtual void RollbackLastWindowAggregates(Data& data) {}

  /// Adds a point to the open window without judging it.
  void AppendToWindow(const D& value) {
    if (IsWindowOpen()) this->UpdateData([&](Data& data) { data.currentWindow.push_back(value); });
  }

  void OnUpdate() override {
    if (!IsWindowOpen()) return;
    this->UpdateData([this](Data& data) {
      data.timeCurrentWindowOpen += Time::Delta();
      if (lastValueIsMatching_) data.timeMatchingInCurrentWindow += Time::Delta();
    });
  }
  void OnStateChange() override {
    if (!this->IsGatheringData()) DiscardWindow();
  }

 private:
  Data& Record() { return this->MutableGlobal(); }
  template <class Option>
  B& Set(Option& option, std::type_identity_t<Option> value) {
    option = std::move(value);
    return static_cast<B&>(*this);
  }

  void SetWindowOpen(bool open) {
    if (hasGlobalWindow_) return;
    ResetCheckpoint();
    isWindowOpen_ = open;
  }

  bool IsWorthRecording(const Data& data) const {
    if (data.currentWindow.empty() && emptyWindowMode_ == EmptyWindowMode::Discard) return false;
    return data.timeCurrentWindowOpen >= minWindowLength_ &&
           data.timeMatchingInCurrentWindow >= minWindowTimeMatchingLength_;
  }

  void RecordWindow(Data& data) {
    ++data.windowCount;
    data.aggregates.push_back(aggregate_ ? aggregate_(data.currentWindow) : T());
    data.windowClosedAt.push_back(Time::UtcNow());
    data.windowTimeMatches.push_back(data.timeMatchingInCurrentWindow);
    data.windowLengths.push_back(data.timeCurrentWindowOpen);
    if (keepWindows_) data.windows.push_back(data.currentWindow);
    if (data.currentWindow.empty()) {
      lastWindowIsMatching_ = emptyWindowMode_ == EmptyWindowMode::Match;
    } else {
      lastWindowIsMatching_ = windowMatches_ && windowMatches_(data.currentWindow);
      ComputeDefaultWindowAggregates(data);
    }
  }

  EmptyWindowMode emptyWindowMode_ = EmptyWindowMode::Match;
  DiscardMode discardMode_ = DiscardMode::Default;
  float minWindowLength_ = 0, minWindowTimeMatchingLength_ = 0;
  std::function<bool(const Window&)> windowMatches_ = [](const Window&) { return true; };
  std::function<bool(const D&)> pointMatches_ = [](const D&) { return true; };
  std::function<T(const Window&)> aggregate_;
  bool keepWindows_ = false, hasGlobalWindow_ = false;

  D lastValue_{};
  bool isWindowOpen_ = false, lastWindowIsMatching_ = false, lastValueIsMatching_ = false;
};

class WindowedVec3Metric : public WindowedMetric<Vector3, float, WindowedVec3Metric> {};
class WindowedIntMetric : public WindowedMetric<int, float, WindowedIntMetric> {};

}  // namespace orvessa::missions
