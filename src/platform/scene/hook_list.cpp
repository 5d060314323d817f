#include "platform/scene/hook_list.h"

#include <algorithm>

#include "platform/scene/scene_runtime.h"

namespace orvessa {

bool HookList::RunsBefore(const Component* a, const Component* b) {
  return std::pair(a->type_->executionOrder, a->creationOrder_) <
         std::pair(b->type_->executionOrder, b->creationOrder_);
}

int& HookList::PositionOf(Component& component) const { return component.hookPositions_[static_cast<int>(hook_)]; }

void HookList::Add(Component& component) {
  if (component.type_->absentHooks & Bit(hook_) || PositionOf(component) >= 0) return;
  PositionOf(component) = static_cast<int>(components_.size());
  components_.push_back(&component);
  untidy_ = true;
}

void HookList::Remove(Component& component) {
  const int position = std::exchange(PositionOf(component), -1);
  if (position < 0) return;
  components_[position] = nullptr;
  untidy_ = true;
}

void HookList::Tidy() {
  const auto newcomers = std::count_if(components_.begin() + sortedCount_, components_.end(), std::identity());
  std::erase(components_, nullptr);
  const auto firstNew = components_.end() - newcomers;
  std::sort(firstNew, components_.end(), RunsBefore);
  std::inplace_merge(components_.begin(), firstNew, components_.end(), RunsBefore);

  sortedCount_ = components_.size();
  for (size_t i = 0; i < sortedCount_; ++i) PositionOf(*components_[i]) = static_cast<int>(i);
  untidy_ = false;
}

template <void (Component::*Hook)()>
void HookList::RunEach(const char* hookName) {
  for (size_t i = 0, count = sortedCount_; i < count; ++i) {
    Component* const component = components_[i];
    if (!component) continue;
    try {
      (component->*Hook)();
    } catch (...) {
      SceneRuntime::ReportError(*component, hookName);
    }
  }
}

void HookList::Run() {
  if (untidy_) Tidy();
  if (hook_ == OptionalHook::PhysicsStep) RunEach<&Component::OnPhysicsStep>("OnPhysicsStep");
  if (hook_ == OptionalHook::Frame) RunEach<&Component::OnFrame>("OnFrame");
  if (hook_ == OptionalHook::LateFrame) RunEach<&Component::OnLateFrame>("OnLateFrame");
}

}  // namespace orvessa
