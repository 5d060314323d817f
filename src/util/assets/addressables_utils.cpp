/*
 * Answers with an already completed task, trying templates and then sounds only when no asset has
 * the address.
 */
#include "util/assets/addressables_utils.h"

#include "platform/scene/templates.h"

namespace orvessa::util::AddressablesUtils {

Task<bool> AddressableExistsAsync(std::string_view address) {
  return CompletedTask(Assets::Exists(address) || Templates::Exists(address) || AudioClips::Exists(address));
}

}  // namespace orvessa::util::AddressablesUtils
