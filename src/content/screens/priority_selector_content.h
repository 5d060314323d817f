#pragma once

#include <string_view>

#include "content/kit/kit.h"

namespace orvessa::screens {
class PrioritySelector;
}

namespace orvessa::content {

/// A priority's row: lower, a button that names the priority and cycles it, raise. Its four names are the keys
/// `keyPrefix` followed by "off", "low", "mid" and "high".
screens::PrioritySelector& AddPrioritySelector(Element parent, std::string_view keyPrefix, ButtonKind cycleKind);

}  // namespace orvessa::content
