// The seam between the program's start-up and what it shows: the application root.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace platform {
class Runtime;
class ScriptRunner;
}  // namespace platform

namespace app {

/// What the command line asks the game to start with.
struct StartRequest {
    std::string code;                      ///< a board code to play at once
    std::string wordsName;                 ///< a player's word list: its name
    std::optional<std::string> wordsText;  ///< and its text
    bool daily = false;                    ///< today's board of the day to play at once
    std::string theme;                     ///< a theme's name to choose (empty: none)
};

/// Builds the application root on the runtime's stage (the runtime and its asset library are
/// ready). The returned object keeps the root alive while the program runs. `runner` is the
/// headless script runner, or null in a window: the root may add its own runner commands to it.
/// In a headless run (`runner` given) a start-up the game cannot complete ends the run with
/// the error screen's status.
std::shared_ptr<void> createApplicationRoot(platform::Runtime& runtime, platform::ScriptRunner* runner,
                                            const StartRequest& start = {});

/// Puts the start-up error screen for `file` and `reason` on the runtime's stage instead of
/// the game (the asset folder cannot serve it). The returned object keeps it alive.
std::shared_ptr<void> createStartupErrorRoot(platform::Runtime& runtime, const std::string& file,
                                             const std::string& reason);

}  // namespace app
