/*
 * Builds a wall by walking its list of sections with a running position and hanging marks and
 * blocks under each section. Pieces are looked up by type in the shared kit, and a type without an
 * entry is passed over. `Generate` clears first, while `GenerateInRunTime` only adds.
 */
#include "world/builders/climbing/climbing_wall_constructor.h"

#include "platform/core/errors.h"
#include "world/builders/authored_objects.h"

namespace orvessa::world {

namespace {

template <class Entry, class Type>
const Entry* FindEntry(const std::vector<Entry>& entries, Type type) {
  const auto found = std::ranges::find(entries, type, &Entry::type);
  return found == entries.end() ? nullptr : &*found;
}

template <class Info, class Entry>
void PlacePieces(SceneObject& section, const std::vector<Info>& pieces, const std::vector<Entry>& kit) {
  for (const Info& piece : pieces) {
    // The piece's scale replaces the template's own instead of multiplying it, as `PlaceUnder`
    // would: a template scale of 2 and a piece scale of 3 give 3, not 6.
    if (const Entry* entry = FindEntry(kit, piece.type))
      PlaceUnder(section, entry->prefab, piece.position, piece.rotation).SetLocalScale(piece.scale);
  }
}

}  // namespace

const ClimbWallConfiguration::WallEntry* ClimbWallConfiguration::GetWallEntry(WallType type) const {
  return FindEntry(wallEntries, type);
}

const ClimbWallConfiguration::BlockEntry* ClimbWallConfiguration::GetBlockEntry(WallBlockType type) const {
  return FindEntry(blockEntries, type);
}

const ClimbWallConfiguration::MarkEntry* ClimbWallConfiguration::GetMarkEntry(MarkType type) const {
  return FindEntry(markingEntries, type);
}

void ClimbingWallConstructor::Generate() {
  Clear();
  GenerateInRunTime();
}

void ClimbingWallConstructor::Clear() { DestroyAll(wallParts); }

void ClimbingWallConstructor::GenerateInRunTime() {
  if (!configuration) throw MissingReferenceError("The climbing wall " + Object().Path() + " has no configuration");
  Vector3 cursor;
  for (const WallEntryInfo& info : wallEntries) {
    const auto* wall = configuration->GetWallEntry(info.type);
    // This comes before the offset is added, so a section missing from the kit leaves no gap and
    // the next is measured from the last one built.
    if (!wall) continue;
    cursor += info.offset;
    SceneObject& section = Instantiate(wall->prefab, {.parent = &Object(), .name = "Section"}).SetLocalPosition(cursor);
    PlacePieces(section, info.markingEntries, configuration->markingEntries);
    PlacePieces(section, info.blocks, configuration->blockEntries);
    wallParts.emplace_back(section);
  }
}

float ClimbingWallConstructor::GetTotalHeight() const {
  float height = 0;
  // Downward offsets count as nothing, and sections the kit lacks still count: y offsets of 3, -1
  // and 4 give 7.
  for (const WallEntryInfo& info : wallEntries) height += std::max(info.offset.y, 0.0f);
  return height;
}

}  // namespace orvessa::world
