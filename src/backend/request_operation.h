#pragma once

#include <string>
#include <string_view>

namespace orvessa::backend {

/// The operation that `Backend::Serve` acts on for an encoded request: the text of the request map's own last "op"
/// member, as the decoder reads it (escapes, duplicated names, a "$map" wrapper), never one nested deeper or inside a
/// text. Found from the end, where the client's encoding, whose members are sorted by name, puts it just before the
/// token, so that it costs next to nothing however large the body before it. The rest of the request is not checked:
/// for a request that the backend cannot decode the result means nothing, and is usually empty; so it is for one whose
/// operation is no text.
std::string RequestOperation(std::string_view request);

}  // namespace orvessa::backend
