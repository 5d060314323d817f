/*
 * Starts the engine on creation and passes the news to listeners through process-wide state, which
 * lets the static functions work without an instance.
 */
#include "engine/tavrin_engine_initializer.h"

#include "platform/core/process_state.h"

namespace orvessa::engine {
namespace {

struct DoneNotice {
  bool done = false;
  Notification<> listeners;
};

}  // namespace

bool TavrinEngineInitializer::InitializeDone() { return ProcessState<DoneNotice>().done; }

Subscription TavrinEngineInitializer::SubscribeToInitializeDoneEvent(std::function<void()> callback) {
  if (!InitializeDone()) return ProcessState<DoneNotice>().listeners.Add(std::move(callback));
  callback();
  return {};
}

void TavrinEngineInitializer::OnCreate() {
  ProcessState<DoneNotice>().done = false;
  // Set before Initialize, which calls it immediately when no models are listed; listeners are
  // then notified twice in a row.
  settings.modelPreloadDoneCallback = [](const std::string&) { InitializeDoneCallback(); };
  if (TavrinEngine::Initialize(settings)) InitializeDoneCallback();
}

void TavrinEngineInitializer::InitializeDoneCallback() {
  auto& notice = ProcessState<DoneNotice>();
  notice.done = true;
  notice.listeners.Notify();
}

}  // namespace orvessa::engine
