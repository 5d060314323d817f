#include "app/singleton.h"

namespace orvessa::app::singleton_detail {

void WarnOfSecondInstance(const std::type_info& type) {
  Log::Warn("SingletonAppManager<{}> instance created already.", FullTypeName(type));
}

}  // namespace orvessa::app::singleton_detail
