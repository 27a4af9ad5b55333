/*
 * Writes time-stamped step names to a file chosen by an environment variable; the file is opened
 * at the first mark and stays open, and without it marks return at once.
 */
#include "platform/services/StartupTrace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace platform {
namespace {

std::FILE* traceFile() {
    static std::FILE* file = [] {
        const char* path = std::getenv("WORDSEARCH_STARTUP_TRACE");
        // An unset or empty variable and a failed open all give null, which turns tracing off for
        // the whole run.
        return path && *path ? std::fopen(path, "w") : nullptr;
    }();
    return file;
}

}  // namespace

void markStartup(const char* step) {
    std::FILE* file = traceFile();
    if (!file) return;
    static std::mutex lock;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const long long us = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
    std::lock_guard<std::mutex> hold(lock);
    std::fprintf(file, "%lld %s\n", us, step);
    // Flushed at every mark, so the lines written so far survive a run that ends abruptly.
    std::fflush(file);
}

}  // namespace platform
