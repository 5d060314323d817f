/*
 * Keeps the shipped games, categories and parameters in one Shipped object held by ProcessState,
 * which the static methods share. Categories only point to games, while the deque owns them.
 */
#include "catalog/data/catalog_assets.h"

#include <deque>

#include "platform/core/errors.h"
#include "platform/core/process_state.h"

namespace orvessa::catalog {
namespace {

struct Shipped {
  // A deque, because adding at its end leaves existing games where they are. With a vector, growth
  // would break the categories' pointers and the references that AddGame has returned.
  std::deque<GameExperience> games;
  std::vector<GameCategory> categories;
  std::map<std::string, ParamConfigurationPtr, std::less<>> parameters;
};

}  // namespace

GameExperience& CatalogAssets::AddGame(std::string_view categoryName, std::string gameId) {
  auto& [games, categories, parameters] = ProcessState<Shipped>();
  auto category = std::ranges::find(categories, categoryName, &GameCategory::categoryName);
  if (category == categories.end()) category = categories.insert(category, {std::string(categoryName), {}});
  return *category->experiencesList.emplace_back(&games.emplace_back(std::move(gameId)));
}

const std::vector<GameCategory>& CatalogAssets::Categories() { return ProcessState<Shipped>().categories; }

void CatalogAssets::AddParameter(GameExperienceParamConfiguration parameter) {
  const auto shared = std::make_shared<const GameExperienceParamConfiguration>(std::move(parameter));
  // A repeated key replaces the entry; whoever already holds the earlier parameter keeps it alive
  // through the shared pointer.
  ProcessState<Shipped>().parameters[shared->persistenceKey] = shared;
}

ParamConfigurationPtr CatalogAssets::Parameter(std::string_view persistenceKey) {
  const auto& parameters = ProcessState<Shipped>().parameters;
  const auto found = parameters.find(persistenceKey);
  if (found == parameters.end()) throw MissingReferenceError("No parameter has the key " + std::string(persistenceKey));
  return found->second;
}

}  // namespace orvessa::catalog
