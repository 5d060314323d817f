/*
 * Queues engine results as they arrive and hands them to the registered providers once per frame.
 * DoOnAwake builds the process-wide registry from the assigned inputs, OnPublicEvent fills its
 * queue, and OnLateFrame updates the providers before draining that queue through the route table.
 * The static queries only look up a key and read what its providers hold, so they need no
 * instance.
 */
#include "input/motion/motion_input.h"

#include <algorithm>
#include <bitset>
#include <deque>
#include <map>
#include <span>

#include "engine/messages/action_detection.h"
#include "engine/messages/hand_match_result.h"
#include "engine/messages/hand_pose_result.h"
#include "engine/messages/holistic_pose3d_result.h"
#include "engine/messages/key_point_pose2d_result.h"
#include "engine/messages/key_point_pose3d_result.h"
#include "engine/messages/motion_metric_result.h"
#include "engine/messages/pose_match_result.h"
#include "platform/core/process_state.h"
#include "util/list_extensions.h"

namespace orvessa::input {
namespace {

using Providers = std::vector<std::shared_ptr<MotionInputProvider>>;

// Keys map to indices rather than pointers, because `entries` may reallocate while it grows. The
// transparent comparator lets a string view be looked up without building a string.
struct Registry {
  std::vector<Providers> entries;
  std::map<std::string, std::size_t, std::less<>> entryOfKey;
  std::deque<engine::PublicEventPtr> unprocessedEvents;
  bool isLive = false;
};

struct Route {
  engine::MessageType type;
  bool isPose;
  void (*deliver)(MotionInputProvider&, const engine::PublicEvent&);
};

// The lambda captures nothing, so it converts to a plain function pointer and the table can be
// constexpr. Its cast is unchecked: it holds only because OnLateFrame picks the route by the
// event's own descriptor.
template <class Result, void (MotionInputProvider::*Process)(const Result&)>
constexpr Route RouteOf(bool isPose) {
  return {engine::TypeOf<Result>(), isPose, [](MotionInputProvider& provider, const engine::PublicEvent& event) {
            (provider.*Process)(static_cast<const Result&>(event));
          }};
}

constexpr std::array kRoutes{
    RouteOf<engine::KeyPointPose2dResult, &MotionInputProvider::ProcessPose2dResult>(true),
    RouteOf<engine::KeyPointPose3dResult, &MotionInputProvider::ProcessPose3dResult>(true),
    RouteOf<engine::HolisticPose3DResult, &MotionInputProvider::ProcessHolisticPose3dResult>(true),
    RouteOf<engine::HandPoseResult, &MotionInputProvider::ProcessHandPoseResult>(true),
    RouteOf<engine::HandMatchResult, &MotionInputProvider::ProcessHandMatchResult>(false),
    RouteOf<engine::ActionDetection, &MotionInputProvider::ProcessActionDetection>(false),
    RouteOf<engine::MotionMetricResult, &MotionInputProvider::ProcessMetricsResult>(false),
    RouteOf<engine::PoseMatchResult, &MotionInputProvider::ProcessPoseMatchResult>(false),
};

// The span points into the registry, so it must not be kept past the next DoOnAwake, which clears
// the entries. An unknown key gives an empty span, which spares callers a separate check.
std::span<const std::shared_ptr<MotionInputProvider>> ProvidersOf(std::string_view key) {
  const auto& registry = ProcessState<Registry>();
  const auto found = registry.entryOfKey.find(key);
  if (found == registry.entryOfKey.end()) return {};
  return registry.entries[found->second];
}

bool AnyAnswers(std::string_view key, bool (MotionInputProvider::*query)() const) {
  return std::ranges::any_of(ProvidersOf(key), query);
}

}  // namespace

bool MotionInput::IsLive() { return ProcessState<Registry>().isLive; }
bool MotionInput::GetStart(std::string_view key) { return AnyAnswers(key, &MotionInputProvider::GetStart); }
bool MotionInput::GetOnGoing(std::string_view key) { return AnyAnswers(key, &MotionInputProvider::GetOnGoing); }
bool MotionInput::GetPulse(std::string_view key) { return AnyAnswers(key, &MotionInputProvider::GetPulse); }
bool MotionInput::GetEnd(std::string_view key) { return AnyAnswers(key, &MotionInputProvider::GetEnd); }

const MotionInputProvider* MotionInput::FirstProvider(std::string_view key) {
  const auto providers = ProvidersOf(key);
  return providers.empty() ? nullptr : providers.front().get();
}

float MotionInput::GetValue(std::string_view key) {
  const MotionInputProvider* provider = FirstProvider(key);
  return provider ? provider->GetValue() : 0;
}

Vector3 MotionInput::GetVectorValue(std::string_view key) {
  const MotionInputProvider* provider = FirstProvider(key);
  return provider ? provider->GetVectorValue() : Vector3{};
}

void MotionInput::Setup(std::string_view key, const std::any& value) {
  // With no provider registered for the key, the value is dropped silently; it is not kept for a
  // later registry.
  for (const auto& provider : ProvidersOf(key)) provider->Setup(value);
}

std::vector<engine::MessageType> MotionInput::RequestedEvents() {
  std::vector<engine::MessageType> types;
  for (const InputEntry& entry : assignedInputs) {
    for (const auto& provider : entry.inputs) {
      // Several providers may want the same type, and it is listed once.
      for (engine::MessageType type : provider->RequestedEvents()) util::ListExtensions::AddIfNotExists(types, type);
    }
  }
  return types;
}

void MotionInput::OnPublicEvent(const engine::PublicEvent& event) {
  auto& registry = ProcessState<Registry>();
  // The event is used only in the late hook, after this call has returned, so the queue needs a
  // handle of its own.
  registry.unprocessedEvents.push_back(engine::Retain(event));
  registry.isLive = true;
}

void MotionInput::DoOnAwake() {
  // Checked before the registry is touched, so a throw leaves the former one intact. Disabled
  // entries are checked too, since RequestedEvents dereferences their providers as well.
  for (const InputEntry& entry : assignedInputs) {
    if (std::ranges::count(entry.inputs, nullptr) > 0) {
      throw MissingReferenceError(fmt::format("Motion input \"{}\" lacks a provider", entry.key));
    }
  }

  auto& registry = ProcessState<Registry>();
  registry.isLive = false;
  registry.entries.clear();
  registry.entryOfKey.clear();
  for (const InputEntry& entry : assignedInputs) {
    if (!entry.enabled) continue;
    // For the keys A, B, A the places are 0, 1 and again 0: the third entry replaces the providers
    // at 0, and `entries` ends with two elements.
    const auto [place, isNew] = registry.entryOfKey.try_emplace(entry.key, registry.entries.size());
    if (isNew) registry.entries.emplace_back();
    registry.entries[place->second] = entry.inputs;
  }
}

void MotionInput::OnLateFrame() {
  auto& registry = ProcessState<Registry>();
  // Update comes before delivery, so it works on what earlier frames left and not on the results
  // about to be handed over.
  for (const Providers& providers : registry.entries) {
    for (const auto& provider : providers) provider->Update();
  }

  std::bitset<kRoutes.size()> seen;
  while (!registry.unprocessedEvents.empty()) {
    // Taken off the queue before delivery; the local handle keeps the event alive until every
    // provider has had it.
    const engine::PublicEventPtr event = std::move(registry.unprocessedEvents.front());
    registry.unprocessedEvents.pop_front();
    const auto route = std::ranges::find(kRoutes, &event->Descriptor(), &Route::type);
    if (route == kRoutes.end()) continue;
    // Counted per route, not for poses as a whole: of two 2D results and one 3D result, the first
    // 2D and the 3D are delivered and the second 2D is dropped. Results that are not poses all
    // pass.
    if (processOnePosePerFrame && route->isPose) {
      if (seen[route - kRoutes.begin()]) continue;
      seen.set(route - kRoutes.begin());
    }
    // Delivery does not consult RequestedEvents, so a provider can receive types that only another
    // one asked for.
    for (const Providers& providers : registry.entries) {
      for (const auto& provider : providers) route->deliver(*provider, *event);
    }
  }
}

}  // namespace orvessa::input
