// The real, monotonic clock, for the tools that must bound how long a run
// takes in real time whatever the engine's own clock says.
#pragma once

#include <cstdint>

namespace zav::platform {

// Milliseconds since an arbitrary fixed point; never goes back.
uint64_t RealTimeMs();

} // namespace zav::platform
