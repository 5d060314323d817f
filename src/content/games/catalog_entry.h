#pragma once

#include <initializer_list>
#include <string>

#include "catalog/data/game_experience.h"
#include "platform/scene/templates.h"

/// How a game enters itself, its modes and its levels in the catalog.
namespace orvessa::content {

/// Gives a game or a mode the texts "<name>_title", "_subtitle" and "_description", and the picture "pictures/<name>".
catalog::GameExperience& Describe(catalog::GameExperience& entry, const std::string& name);

/// Lets the therapist set these parameters.
void Offer(catalog::GameExperience& entry, std::initializer_list<const char*> keys);

/// A landscape level of three stars, with the text "<id>_name".
catalog::GameExperienceLevel& AddLevel(catalog::GameExperience& mode, const std::string& id, Template build);

/// Makes the mode its game's tutorial, with this level of one star.
catalog::GameExperienceLevel& AddTutorial(catalog::GameExperience& mode, const std::string& id, Template build);

}  // namespace orvessa::content
