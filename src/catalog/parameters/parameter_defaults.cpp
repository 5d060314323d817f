/*
 * Answers which text a parameter has when no other layer supplies one. The key's prefix picks one
 * of two constant tables, and a linear search then compares keys exactly. A key that is in neither
 * gives an empty view, which the getters treat like any other text.
 */
#include "catalog/parameters/parameter_defaults.h"

#include <algorithm>
#include <span>

#include "catalog/parameters/experience_param.h"

namespace orvessa::catalog {
namespace {

// Both views point at string literals, which live as long as the program, so a returned value can
// be kept without copying.
struct Default {
  std::string_view key, value;
};

// Rows hold the full key and can stand in any order; of two rows with the same key, the first
// would win. Values must be written as the getters parse them. For example, "1" for rest mode
// makes CanFallOff give false until another layer says "0".
constexpr Default kGeneral[] = {
    {ExperienceParam::KeyAppShowFeedbackCard, "1"},
    {ExperienceParam::KeyMiniGameSettingsGlidingActiveNumbers, "0"},
    {ExperienceParam::KeyMiniGameSettingAutoLand, "0"},
    {ExperienceParam::KeyMiniGameSettingRestModeOn, "1"},
    {ExperienceParam::KeyMiniGameSettingClimbSpeed, "4"},
    {ExperienceParam::KeyMiniGameDevelopDebugView, "0"},
    {ExperienceParam::KeyMiniGameSettingFlipForwardLeg, "0"},
    {ExperienceParam::KeyMiniGameSettingGlideroAllowBots, "0"},
    {ExperienceParam::KeyMiniGameSettingGlideroSpeed, "1"},
    {ExperienceParam::KeyMiniGameSettingsGlidingNumbersNumericalOrder, "0"},
    {ExperienceParam::KeyMiniGameSettingsGlidingNumbersStartFromFirstNumber, "1"},
    {ExperienceParam::KeyMiniGameSettingsGlidingDifficulty, "20"},
    {ExperienceParam::KeyMiniGameSettingGlidingAddDistractions, "0"},
    {ExperienceParam::KeyMiniGameSettingMineralSize, "2"},
    {ExperienceParam::KeyMiniGameSettingNoDamage, "1"},
    {ExperienceParam::KeyMiniGameSettingOxygenDrainRate, "90"},
    {ExperienceParam::KeyMiniGameSettingShakeOnIslandSequence, "1"},
    {ExperienceParam::KeyMiniGameSettingShowMemorySequence, "1"},
    {ExperienceParam::KeyMiniGameSpaceshipSteerMode, "1"},
    {ExperienceParam::KeyMiniGameSettingStaminaConsumption, "40"},
    {ExperienceParam::KeyMiniGameSettingTeleportOnDelivery, "1"},
    {ExperienceParam::KeyMiniGameSettingUseLeftHand, "0"},
};

// Must match the start of the drawing keys character for character, the closing hyphen included,
// since the rows below continue right after it.
constexpr std::string_view kDrawingPrefix = "key-mgsetting-graph-motor-";
// Rows leave out the prefix: "shape-plus" answers for "key-mgsetting-graph-motor-shape-plus". A
// row with its full key would never be found.
constexpr Default kDrawing[] = {
    {"general-challenge-amount", "5"},
    {"general-use-touch-input-controls", "0"},
    {"input-type", "2"},
    {"guidance-faded-line", "0"},
    {"guidance-next-step-aid", "1"},
    {"shape-circle", "0"},
    {"shape-cross", "0"},
    {"shape-diagonal-ltr", "0"},
    {"shape-diagonal-rtl", "0"},
    {"shape-horizontal", "1"},
    {"shape-plus", "1"},
    {"shape-square", "1"},
    {"shape-triangle", "0"},
    {"shape-vertical", "1"},
    {"number-0", "1"},
    {"number-1", "1"},
    {"number-2", "0"},
    {"number-3", "0"},
    {"number-4", "1"},
    {"number-5", "0"},
    {"number-6", "0"},
    {"number-7", "1"},
    {"number-8", "0"},
    {"number-9", "0"},
    {"hebrew-letter-alef", "0"},
    {"hebrew-letter-beit", "1"},
    {"hebrew-letter-gimel", "0"},
    {"hebrew-letter-dalet", "0"},
    {"hebrew-letter-hey", "1"},
    {"hebrew-letter-vav", "0"},
    {"hebrew-letter-zain", "0"},
    {"hebrew-letter-heit", "1"},
    {"hebrew-letter-tet", "0"},
    {"hebrew-letter-yod", "0"},
    {"hebrew-letter-kaf", "0"},
    {"hebrew-letter-kaf-sofit", "0"},
    {"hebrew-letter-lamed", "0"},
    {"hebrew-letter-mem", "0"},
    {"hebrew-letter-mem-sofit", "0"},
    {"hebrew-letter-nun", "0"},
    {"hebrew-letter-nun-sofit", "0"},
    {"hebrew-letter-samech", "0"},
    {"hebrew-letter-ain", "0"},
    {"hebrew-letter-pey", "0"},
    {"hebrew-letter-pey-sofit", "0"},
    {"hebrew-letter-tsadi", "0"},
    {"hebrew-letter-tsadi-sofit", "0"},
    {"hebrew-letter-kof", "1"},
    {"hebrew-letter-reish", "1"},
    {"hebrew-letter-shin", "0"},
    {"hebrew-letter-taf", "0"},
};

// The projection compares the row's key alone. An empty view stands for "not found", which stays
// unambiguous as long as no row has an empty value.
std::string_view LookUp(std::span<const Default> table, std::string_view key) {
  const auto found = std::ranges::find(table, key, &Default::key);
  return found == table.end() ? std::string_view() : found->value;
}

}  // namespace

// A key with the drawing prefix is looked up in the drawing table only, so a row for it in the
// general one would have no effect. Testing the prefix first also keeps substr within the key's
// length; a key that is just the prefix leaves an empty rest, which matches no row.
std::string_view BuiltInParameterDefault(std::string_view key) {
  return key.starts_with(kDrawingPrefix) ? LookUp(kDrawing, key.substr(kDrawingPrefix.size())) : LookUp(kGeneral, key);
}

}  // namespace orvessa::catalog
