#pragma once

#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/scene/templates.h"

namespace orvessa::world {

/// The kit from which side-scroller courses and grid levels are laid out: platform kinds, decoration sets of
/// collectables, hazards and props, and background pieces. Read-only once a level runs.
struct SideScrollerConfiguration {
  struct Platform {
    std::string name;
    Template prefab;  ///< Its top lies at its origin.
    Vector3 size;     ///< Its box, for layouts.
    /// How a layout tool marks the kind's cells.
    Color topLayoutColor{0.4f, 0.4f, 0.4f, 0.5f}, bottomLayoutColor{0.4f, 0.4f, 0.4f, 0.5f};
  };
  struct Configuration {
    struct Entry {
      Template prefab;
      Vector3 position;  ///< In the cell's frame.
      Vector3 rotation;  ///< Euler degrees, in the cell's frame.
      float scale = 1;
    };
    std::string name;
    std::vector<Entry> entries;
    Color layoutColor{0.4f, 0.4f, 0.4f, 0.5f};  ///< How a layout tool marks the set's cells.
  };

  std::vector<Platform> platforms;
  std::vector<Configuration> configurations;
  std::vector<Platform> backgroundComponents;

  /// Null for an index past the end; negative ones, which layouts use for none, too.
  const Platform* GetPlatformAtIndex(int index) const { return At(platforms, index); }
  const Configuration* GetConfigurationAtIndex(int index) const { return At(configurations, index); }
  const Platform* GetBackgroundComponentAtIndex(int index) const { return At(backgroundComponents, index); }

 private:
  template <class T>
  static const T* At(const std::vector<T>& list, int index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? &list[static_cast<size_t>(index)] : nullptr;
  }
};

/// One shape of a layout's preview: what a cell would generate, as a box for its platform and a sphere for each entry
/// of its decoration set, in the layout's own frame.
struct LayoutPreviewShape {
  enum class Kind { Box, Sphere };
  static constexpr Color kPlatform{0.3f, 0.4f, 0.8f, 0.5f};
  static constexpr Color kCollectable{0.3f, 0.8f, 0.3f, 0.5f};
  static constexpr Color kHazard{0.6f, 0.1f, 0.1f, 0.5f};
  static constexpr Color kOther{0.8f, 0.8f, 0.8f, 0.5f};

  Kind kind = Kind::Box;
  Vector3 centre;
  Vector3 size;  ///< The box; a sphere's diameter on each axis.
  Color color;
};

/// Adds the preview of one cell whose point (the platform's top) is `localPoint`. An entry is coloured by what its
/// template makes: a collectable, else something that deals damage, else anything else.
void PreviewCell(std::vector<LayoutPreviewShape>& shapes, const SideScrollerConfiguration& configuration, int platform,
                 int decoration, Vector3 localPoint);

/// What a layout made of one cell.
struct GeneratedCell {
  Ref<SceneObject> platform;  ///< Empty for a cell without a platform kind.
  std::vector<Ref<SceneObject>> decorations;
  int score = 0;  ///< What its collectables are worth.
};

/// Lays out one cell under `parent`, as a layout shows it: the platform kind with its top at `localPoint`, each
/// entry of the decoration set at its place in the cell's frame, which has the parent's axes.
GeneratedCell GenerateCell(SceneObject& parent, const SideScrollerConfiguration& configuration, int platform,
                           int decoration, Vector3 localPoint);

}  // namespace orvessa::world
