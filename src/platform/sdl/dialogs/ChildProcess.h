// Running a dialog program: found on PATH, started with an argument vector (never a shell),
// its output collected while the window's events are pumped.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/dialogs/FileChooser.h"

namespace platform::dialogs {

/// The program's full path in the first absolute folder of PATH that holds it as an
/// executable, or empty. Relative entries of PATH (".", empty ones) are never searched.
std::filesystem::path findOnPath(const std::string& program);

struct ProcessResult {
    bool started = false;  ///< false: it could not be run (`output` says why)
    int exitStatus = -1;   ///< the exit code; -1 when a signal ended it
    std::string output;    ///< standard output
    std::string errors;    ///< standard error (the last few KB)
};

/// Runs `program` with `args` (args[0] is the name it sees), standard input empty, and waits for
/// it to end, calling `waiting` meanwhile. The arguments reach it as they are: nothing
/// interprets them.
ProcessResult runProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                         const WhileWaiting& waiting);

}  // namespace platform::dialogs
