#pragma once

#include <optional>

#include "platform/ui/rect_transform.h"

namespace orvessa {

/// A component whose content has a size of its own, such as a text or a layout group.
class IMeasurable {
 public:
  /// Widths are settled before any height is asked for.
  virtual SizeRequest Measure(Axis axis) = 0;

 protected:
  ~IMeasurable() = default;
};

namespace detail {
void MarkLayoutDirty(const Component& component);
}

/// The base of components whose public settings shape the layout. They may be changed at any time: the layout follows
/// within the frame.
template <class LayoutSettings>
class LayoutComponent : public Component, public LayoutSettings {
 public:
  using Settings = LayoutSettings;
  static constexpr int kExecutionOrder = 1900;

  explicit LayoutComponent(const Settings& settings = {}) : Settings(settings) {}

 protected:
  void OnEnable() override { Apply(); }
  void OnDisable() override { detail::MarkLayoutDirty(*this); }

 private:
  void OnLateFrame() override {
    if (applied_ != static_cast<const Settings&>(*this)) Apply();
  }
  void Apply() {
    applied_ = *this;
    RectOf(*this);
    detail::MarkLayoutDirty(*this);
  }

  Settings applied_;
};

struct LayoutElementSettings {
  std::optional<float> minWidth, minHeight;
  std::optional<float> preferredWidth, preferredHeight;
  std::optional<float> maxWidth, maxHeight;     ///< Also stop a group's stretching.
  float flexibleWidth = 0, flexibleHeight = 0;  ///< Weights in sharing a row's or a column's free space.
  bool ignoreLayout = false;                    ///< The rectangle keeps its own anchors within a group.

  bool operator==(const LayoutElementSettings&) const = default;
};

/// Overrides what its object asks of the layout group above it.
class LayoutElement final : public LayoutComponent<LayoutElementSettings> {
 public:
  using LayoutComponent::LayoutComponent;
};

struct ContentSizeFitterSettings {
  bool fitWidth = false, fitHeight = false;

  bool operator==(const ContentSizeFitterSettings&) const = default;
};

/// Gives a rectangle that no group places the size that its content prefers.
class ContentSizeFitter final : public LayoutComponent<ContentSizeFitterSettings> {
 public:
  using LayoutComponent::LayoutComponent;
};

}  // namespace orvessa
