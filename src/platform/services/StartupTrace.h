// A trace of start-up's steps (and later of each press, release and board shown), for measuring
// where the time goes: with WORDSEARCH_STARTUP_TRACE
// naming a file, each mark appends one line "EPOCH_US STEP" (wall-clock microseconds, so that a
// launcher can set them against the moment it started the program). Without it a mark costs a
// flag test.
#pragma once

namespace platform {

/// Notes that start-up has reached `step` (a short name without spaces).
void markStartup(const char* step);

}  // namespace platform
