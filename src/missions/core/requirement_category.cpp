/*
 * Builds the menu entry of a class from its type name and heading.
 */
#include "missions/core/requirement_category.h"

#include "platform/core/enum_names.h"

namespace orvessa::missions {

// The path reads title and category, so it must stay declared after them.
RequirementTypeInfo::RequirementTypeInfo(const std::type_info& type, RequirementCategoryNames heading)
    : type(&type),
      title(TypeName(type)),
      category(heading == RequirementCategoryNames::None ? "" : EnumName(heading)),
      path(category.empty() ? title : category + "/" + title) {}

}  // namespace orvessa::missions
