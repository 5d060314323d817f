#include "content/content.h"

namespace orvessa::content {

void RegisterContent() {}

}  // namespace orvessa::content
