// The seam between the program's start-up and what it shows: the application root.
#pragma once

#include <memory>

namespace platform {
class Runtime;
class ScriptRunner;
}  // namespace platform

namespace app {

/// Builds the application root on the runtime's stage (the runtime and its asset library are
/// ready). The returned object keeps the root alive while the program runs. `runner` is the
/// headless script runner, or null in a window: the root may add its own runner commands to it.
std::shared_ptr<void> createApplicationRoot(platform::Runtime& runtime, platform::ScriptRunner* runner);

}  // namespace app
