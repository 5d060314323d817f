#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "catalog/data/game_experience.h"
#include "level/focus/focus_level_config.h"
#include "platform/scene/templates.h"

/// How a game enters itself, its modes and its levels in the catalog.
namespace orvessa::content {

/// Gives a game or a mode the texts "<name>_title", "_subtitle" and "_description", and the picture "pictures/<name>".
catalog::GameExperience& Describe(catalog::GameExperience& entry, const std::string& name);

/// A mode of the game, described under `name`, that offers these ways to play with the focus on one metric.
catalog::GameExperience& AddMode(catalog::GameExperience& game, std::string id, const std::string& name,
                                 std::vector<catalog::FocusConfiguration> focusConfigurations = {});

/// Lets the therapist set these parameters.
void Offer(catalog::GameExperience& entry, std::initializer_list<const char*> keys);

/// A landscape level of three stars, with the text "<id>_name".
catalog::GameExperienceLevel& AddLevel(catalog::GameExperience& mode, const std::string& id, Template build);

/// Makes the mode its game's tutorial, with this level of one star.
catalog::GameExperienceLevel& AddTutorial(catalog::GameExperience& mode, const std::string& id, Template build);

/// Ships a way to play levels with the focus on one metric. A mode offers it by listing the result in its
/// `focusConfigurations`.
catalog::FocusConfiguration AddFocus(level::FocusLevelConfig config);

/// A focus that opens with a card of this figure, titled "<game>_focus_title". The card says the voice-over
/// "<game>/focus_<metricId>", which is repeated when the player does poorly; `praise` is said when they do well.
level::FocusLevelConfig FocusWithTaskCard(const std::string& game, const std::string& metricId,
                                          input::GuidelineType figure, const std::string& praise);

}  // namespace orvessa::content
