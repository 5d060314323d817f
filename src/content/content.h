#pragma once

namespace orvessa::content {

/// Registers every scene, template, asset and catalog entry. Nothing is built until it is asked for.
void RegisterContent();

}  // namespace orvessa::content
