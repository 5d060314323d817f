#pragma once

#include <memory>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"

namespace orvessa::world {

/// The kit of pieces that a straight climbing wall is built from.
struct ClimbWallConfiguration {
  enum class WallType { Basic };
  enum class WallBlockType { Basic };
  enum class MarkType {
    StraightWhite1,
    StraightOrange1,
    StraightWhite2,
    StraightOrange2,
    SideWhite1,
    SideOrange1,
    SideWhite2,
    SideOrange2
  };

  struct WallEntry {
    WallType type = WallType::Basic;
    Vector3 size;
    Template prefab;
  };
  struct BlockEntry {
    WallBlockType type = WallBlockType::Basic;
    Template prefab;
  };
  struct MarkEntry {
    MarkType type = MarkType::StraightWhite1;
    Template prefab;
  };

  std::vector<WallEntry> wallEntries;
  std::vector<BlockEntry> blockEntries;
  std::vector<MarkEntry> markingEntries;

  /// The first of the type; null when there is none.
  const WallEntry* GetWallEntry(WallType type) const;
  const BlockEntry* GetBlockEntry(WallBlockType type) const;
  const MarkEntry* GetMarkEntry(MarkType type) const;
};

/// Stacks wall sections with their holds and route marks. Whatever the kit lacks is skipped.
class ClimbingWallConstructor : public Component {
 public:
  /// In its section's space.
  template <class Type>
  struct PieceInfo {
    Type type{};
    Vector3 position;
    Vector3 rotation;  ///< Euler degrees.
    Vector3 scale = Vector3::One();
  };
  using WallBlockEntryInfo = PieceInfo<ClimbWallConfiguration::WallBlockType>;
  using WallMarkingsEntryInfo = PieceInfo<ClimbWallConfiguration::MarkType>;

  struct WallEntryInfo {
    ClimbWallConfiguration::WallType type = ClimbWallConfiguration::WallType::Basic;
    Vector3 offset;  ///< From the section before.
    std::vector<WallBlockEntryInfo> blocks;
    std::vector<WallMarkingsEntryInfo> markingEntries;
  };

  std::shared_ptr<const ClimbWallConfiguration> configuration;
  std::vector<WallEntryInfo> wallEntries;
  std::vector<Ref<SceneObject>> wallParts;

  /// Builds the wall anew; a level's template calls this.
  void Generate();
  void Clear();
  /// Adds to what is there.
  void GenerateInRunTime();
  /// The sum of the upward offsets.
  float GetTotalHeight() const;
};

}  // namespace orvessa::world
