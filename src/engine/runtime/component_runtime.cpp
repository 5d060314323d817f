/*
 * Passes calls to the SDK's runtime and its reports to the callbacks. Subscribe gives the SDK one
 * buffer per event id, and OnEvent finds it by id and hands on a view of the bytes in use.
 * buffersMutex_ guards the map alone and is released before the SDK or a callback is called.
 */
#include "engine/runtime/component_runtime.h"

#include <fmt/format.h>

#include <utility>

#include "platform/core/log.h"

namespace orvessa::engine {

ComponentRuntime::ComponentRuntime(std::shared_ptr<TavrinSdk> sdk, IComponentRuntimeCallbacks& callbacks)
    : sdk_(std::move(sdk)), callbacks_(callbacks) {
  Log::Info("Starting ComponentRuntime");
  // Created in the body, when the members that a callback uses are ready.
  runtime_ = sdk_->CreateComponentRuntime(*this);
}

ComponentRuntime::~ComponentRuntime() {
  Guarded("ComponentRuntime", [this] { Stop(); });
}

void ComponentRuntime::Load(const ComponentRequest& component) {
  runtime_->Load(component.componentId, component.componentName, ToJson(component.parameters));
}

void ComponentRuntime::Configure(const ComponentRequest& component) {
  runtime_->Reconfigure(component.componentId, component.componentName, ToJson(component.parameters));
}

void ComponentRuntime::Stop() {
  // Moving the pointer out leaves null behind, so the destructor does nothing after an earlier
  // Stop.
  if (const auto runtime = std::move(runtime_)) runtime->Dispose();
}

Task<std::int64_t> ComponentRuntime::Subscribe(const std::string& eventId) {
  // The first event may arrive before the SDK answers, so the buffer is known beforehand.
  std::unique_lock lock(buffersMutex_);
  // A repeated subscription gets the existing buffer, so the address that the SDK already has
  // stays valid.
  const auto [entry, isNew] = buffers_.try_emplace(eventId, std::make_shared<Buffer>());
  lock.unlock();
  const std::int64_t answer = runtime_->Subscribe(eventId, *entry->second);
  // A refused repeat must not remove the buffer of the earlier subscription. The iterator is still
  // good, as other insertions into a map do not disturb it.
  if (answer < 1 && isNew) {
    lock.lock();
    buffers_.erase(entry);
  }
  return CompletedTask(answer);
}

void ComponentRuntime::OnEvent(const std::string& eventId, int length) {
  std::unique_lock lock(buffersMutex_);
  const auto entry = buffers_.find(eventId);
  if (entry == buffers_.end()) throw std::invalid_argument("No buffer for event " + eventId);
  // This copy keeps the buffer alive after the unlock, even if Subscribe erases the entry.
  const auto buffer = entry->second;
  lock.unlock();
  if (length < 0 || std::cmp_greater(length, buffer->size())) {
    throw std::out_of_range(fmt::format("Event {} cannot be {} bytes long", eventId, length));
  }
  callbacks_.OnEvent(std::span(*buffer).first(length), eventId);
}

}  // namespace orvessa::engine
