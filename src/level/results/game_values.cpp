/*
 * Converts each value by the kind its variant currently holds and stores it under its label key.
 */
#include "level/results/game_values.h"

#include "platform/cloud/record.h"

namespace orvessa::level {

cloud::Map ToDocumentFields(const GameValues& values) {
  cloud::Map fields;
  for (const auto& [key, value] : values) {
    fields.emplace(key, std::visit([](const auto& content) { return cloud::ToValue(content); }, value));
  }
  return fields;
}

}  // namespace orvessa::level
