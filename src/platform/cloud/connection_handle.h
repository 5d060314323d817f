#pragma once

#include <memory>

namespace orvessa::cloud {

class Connection;

/// How the client's handles reach it without keeping it alive.
using ConnectionHandle = std::weak_ptr<Connection>;

}  // namespace orvessa::cloud
