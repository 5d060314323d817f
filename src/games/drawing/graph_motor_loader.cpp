/*
 * Turns level settings and parameters into the controller's list of challenges. The catalogues map
 * item numbers to parameter keys, and GetLevelEntries looks up those keys to pick entries by
 * weight. On creation the loader finds its controller, takes its source list from the catalogue or
 * its own entries, and replaces the controller's entries with fresh copies. The random-draw
 * settings are handed over as a shared object, not copied.
 */
#include "games/drawing/graph_motor_loader.h"

#include <cmath>
#include <limits>

#include "catalog/parameters/experience_configuration_controller.h"

namespace orvessa::games {
namespace {

using Config = catalog::ExperienceConfigurationController;

constexpr char kPrefix[] = "key-mgsetting-graph-motor-";

}  // namespace

float GraphMotorLevelConfiguration::GetWeight(const std::string& key) {
  const std::string text = Config::GetParamString(key);
  char* end = nullptr;
  const float value = std::strtof(text.c_str(), &end);
  // strtof returns 0 both for "0" and for text without a number, so the end pointer tells them
  // apart. Trailing text is ignored: "1.5x" gives 1.5. Not-a-number fails the `weight > 0` test in
  // GetLevelEntries, so such an item is not chosen.
  return end != text.c_str() ? value : std::numeric_limits<float>::quiet_NaN();
}

const std::map<int, std::string>& GraphMotorShapeLevelConfiguration::GetKeys() const {
  static const std::map<int, std::string> keys = [] {
    std::map<int, std::string> result;
    const char* names[] = {"vertical", "horizontal", "circle",       "plus",        "cross",
                           "square",   "triangle",   "diagonal-rtl", "diagonal-ltr"};
    // The names must stay in the order of `Type`, since the position is the key: 6 is Triangle and
    // gives "key-mgsetting-graph-motor-shape-triangle".
    for (int type = 0; type < 9; ++type) result[type] = std::string(kPrefix) + "shape-" + names[type];
    return result;
  }();
  return keys;
}

const std::map<int, std::string>& GraphMotorNumbersLevelConfiguration::GetKeys() const {
  static const std::map<int, std::string> keys = [] {
    std::map<int, std::string> result;
    for (int digit = 0; digit < 10; ++digit) result[digit] = std::string(kPrefix) + "number-" + std::to_string(digit);
    return result;
  }();
  return keys;
}

const std::vector<std::string>& GraphMotorHebrewLettersLevelConfiguration::KeySuffixes() {
  static const std::vector<std::string> suffixes = {
      "alef", "beit",  "gimel", "dalet", "hey",       "vav",       "zain",      "heit",      "tet",
      "yod",  "kaf",   "lamed", "mem",   "nun",       "samech",    "ain",       "pey",       "tsadi",
      "kof",  "reish", "shin",  "taf",   "kaf-sofit", "mem-sofit", "nun-sofit", "pey-sofit", "tsadi-sofit"};
  return suffixes;
}

const std::map<int, std::string>& GraphMotorHebrewLettersLevelConfiguration::GetKeys() const {
  static const std::map<int, std::string> keys = [] {
    std::map<int, std::string> result;
    // Needs at least kCount suffixes in the order of `Type`; number 22, KafSofit, gets
    // "kaf-sofit".
    for (int letter = 0; letter < kCount; ++letter)
      result[letter] = std::string(kPrefix) + "hebrew-letter-" + KeySuffixes()[static_cast<size_t>(letter)];
    return result;
  }();
  return keys;
}

void GraphMotorControllerLoader::OnCreate() {
  if (!controller) controller = Object().Find<GraphMotorController>();
  if (!controller) throw MissingReferenceError("GraphMotorControllerLoader has no controller");
  // Done before the early return, so the sprites are replaced even when the entries are not.
  if (anchorAssetOverride) controller->spritesAsset = anchorAssetOverride;
  if (!overrideEntries) return;
  configurationAsset ? LoadFromConfiguration() : LoadFromEntries();
}

void GraphMotorControllerLoader::LoadFromEntriesList(const std::vector<GraphMotorController::Entry>& list) {
  controller->randomParameters = randomParameters;
  // The controller already points to this same object, so it sees the new amount as well.
  if (usePreferredChallengeAmount) randomParameters->numberOfChallenges = Config::GetParamInt(kChallengeAmountKey);
  std::vector<GraphMotorController::Entry> loaded;
  for (int round = 0; round < repeat; ++round) {
    for (const GraphMotorController::Entry& source : list) {
      // Each repetition gets models of its own, because a model also records the player's attempt.
      // Three entries with repeat 2 give six, in the order 1 2 3 1 2 3; a repeat of 0 leaves the
      // controller with no entries.
      auto model = std::make_shared<GraphMotorModel>(source.Model()->Copy());
      if (guidanceOverride.overrideGuidance) {
        model->guidanceOverride = guidanceOverride;
      } else {
        // The flag stays false although both values are filled in: it marks guidance set by the
        // level, and these come from the parameters.
        model->guidanceOverride = {.overrideGuidance = false,
                                   .fadedLine = Config::GetParamBool(kFadedLineKey),
                                   .nextTargetAid = Config::GetParamBool(kNextStepAidKey)};
      }
      loaded.emplace_back(std::move(model), source.weight);
    }
  }
  controller->entries = std::move(loaded);
}

}  // namespace orvessa::games
