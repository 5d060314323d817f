#pragma once

#include <span>
#include <string_view>

namespace orvessa::engine {

/// One row of the table that the generated `SchemaNames(E)` gives for each enum. EnumName gives the C++ spelling.
struct EnumValueName {
  int number;
  std::string_view schemaName;  ///< Such as "POSEPRESENCESTATUS_TOO_FAR".
};

template <class E>
concept SchemaEnum = requires(E value) { SchemaNames(value); };

}  // namespace orvessa::engine
