#include "platform/scene/assets.h"

#include <map>

#include "platform/core/errors.h"
#include "platform/core/files.h"
#include "platform/core/process_state.h"
#include "platform/scene/component_type.h"

namespace orvessa {
namespace {

struct Registry {
  struct Entry {
    const std::type_info* type;
    std::function<std::shared_ptr<void>()> make;
    std::shared_ptr<void> asset;
  };
  std::map<std::string, Entry, std::less<>> entries;
};

auto& Entries() { return ProcessState<Registry>().entries; }

}  // namespace

void Assets::RegisterUntyped(std::string address, const std::type_info& type,
                             std::function<std::shared_ptr<void>()> make) {
  if (Exists(address)) throw std::logic_error("Two assets have the address " + address);
  Entries()[std::move(address)] = {&type, std::move(make), nullptr};
}

bool Assets::Exists(std::string_view address) { return Entries().contains(address); }

std::shared_ptr<void> Assets::GetUntyped(std::string_view address, const std::type_info& type) {
  const auto found = Entries().find(address);
  if (found == Entries().end() || *found->second.type != type) {
    throw MissingReferenceError("No " + TypeName(type) + " has the address " + std::string(address));
  }
  Registry::Entry& entry = found->second;
  if (!entry.asset) entry.asset = entry.make();
  return entry.asset;
}

void Assets::Release(std::string_view address) {
  if (const auto found = Entries().find(address); found != Entries().end()) found->second.asset.reset();
}

void Assets::ReleaseUnused() {
  for (auto& [address, entry] : Entries()) {
    if (entry.asset.use_count() == 1) entry.asset.reset();
  }
}

std::optional<std::string> LoadTextResource(std::string_view name) {
  if (!IsPlainFileName(name)) return std::nullopt;
  for (const char* extension : {".txt", ".json", ".csv"}) {
    if (auto text = ReadFile(ResourceFolder() / "text" / (std::string(name) + extension))) return text;
  }
  return std::nullopt;
}

}  // namespace orvessa
