#include "platform/scene/component_type.h"

#include <cxxabi.h>

#include <cstdlib>
#include <limits>

#include "platform/core/strings.h"
#include "platform/scene/component.h"

namespace orvessa {

void* detail::TypeQuery::Match(Component& component) {
  constexpr int32_t kUnknown = std::numeric_limits<int32_t>::min(), kNoMatch = kUnknown + 1;
  const size_t type = component.type_->index;
  if (type >= offsets.size()) offsets.resize(type + 1, kUnknown);

  char* const base = reinterpret_cast<char*>(&component);
  if (offsets[type] == kUnknown) {
    const char* const target = static_cast<char*>(cast(component));
    offsets[type] = target ? static_cast<int32_t>(target - base) : kNoMatch;
  }
  return offsets[type] == kNoMatch ? nullptr : base + offsets[type];
}

std::string FullTypeName(const std::type_info& type) {
  const std::unique_ptr<char, decltype(&std::free)> full(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                         &std::free);
  return full ? full.get() : type.name();
}

std::string TypeName(const std::type_info& type) {
  // Namespaces are lower case, so enclosing classes stay.
  std::string name;
  size_t wordStart = 0;
  for (const char c : ReplaceAll(FullTypeName(type), "(anonymous namespace)::", "")) {
    name += c;
    if (name.ends_with("::")) {
      if (name[wordStart] >= 'a' && name[wordStart] <= 'z') name.resize(wordStart);
      wordStart = name.size();
    } else if (c == '<' || c == ' ') {
      wordStart = name.size();
    }
  }
  return name;
}

}  // namespace orvessa
