#include "platform/cloud/functions.h"

#include "platform/cloud/sync/connection.h"

namespace orvessa::cloud {

Task<Value> Functions::Call(std::string name, Value argument) const {
  return RunOn(connection_,
               [request = protocol::CallFunction{region_, std::move(name), std::move(argument)}](SyncEngine& engine) {
                 engine.Flush();
                 return engine.Send(request);
               });
}

}  // namespace orvessa::cloud
