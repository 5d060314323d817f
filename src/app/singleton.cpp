#include "app/singleton.h"

#include <boost/core/demangle.hpp>

namespace orvessa::app::singleton_detail {

void WarnOfSecondInstance(const std::type_info& type) {
  Log::Warn("SingletonAppManager<{}> instance created already.", boost::core::demangle(type.name()));
}

}  // namespace orvessa::app::singleton_detail
