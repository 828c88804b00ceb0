#pragma once

#include "app/AppOptions.h"

namespace platform {
class World;
}

// The frame loop in a window: real devices in, pictures and sound out. Returns the exit status
// (non-zero when no window can be opened). `frames` receives the number of frames run.
int RunDesktop(const AppOptions& options, platform::World& world, long long* frames);
