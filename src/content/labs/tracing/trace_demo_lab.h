#pragma once

namespace orvessa::content {

/// The developers' scene "TraceDemo": the tracing kit on one figure of many geometries, with its fill, its slider,
/// stepping by the space key, and switches for the brush, the background and the brush's turning.
void RegisterTraceDemo();

}  // namespace orvessa::content
