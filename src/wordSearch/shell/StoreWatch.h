// StoreWatch: tells the player of the stores' troubles: damaged files once, failed saves in a fading message.
#pragma once

#include <span>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class DisplayObjectContainer;
}
namespace lu {
class LuPopupFadeMessage;
}

namespace wordSearch {

class GameState;

/// Made once the stores have read their files. Each damaged file is told on standard error at
/// once and collected into one notice for the first title screen; a failed save is told in a
/// fading message over whatever is shown, at most once a minute (standard error has each one).
/// The stores call it until they are destroyed, so it must outlive them.
class StoreWatch {
public:
    /// A failed save is told at most this often, for this long, this far above the bottom edge.
    static constexpr double SAVE_FAILURE_NOTICE_INTERVAL_MILISECONDS = 60 * 1000;
    static constexpr double SAVE_FAILURE_NOTICE_SECONDS = 5;
    static constexpr double SAVE_FAILURE_NOTICE_MARGIN = 24;
    static constexpr const char* SAVE_FAILURE_TEXT = "Could not save: ";
    /// The title of the notice of damaged store files.
    static constexpr const char* DAMAGED_FILES_TITLE = "Saved data could not be read";

    /// Puts the fading message (template FadeMessage) on `home`, so that it can come over any
    /// screen, and takes each store's save failures and damage.
    StoreWatch(platform::DisplayObjectContainer& home, std::span<GameState* const> stores);
    ~StoreWatch();
    StoreWatch(const StoreWatch&) = delete;
    StoreWatch& operator=(const StoreWatch&) = delete;

    /// The notice of damaged files, one line a file, the first time it is asked for; empty
    /// after that and when no file was damaged.
    std::string takeDamagedFilesNotice();
    /// The message that tells of a failed save (null when its template is missing).
    lu::LuPopupFadeMessage* saveFailureMessage() const { return mSaveFailureMessage.get(); }

private:
    void onSaveFailed(const std::string& reason);

    std::shared_ptr<lu::LuPopupFadeMessage> mSaveFailureMessage;
    std::optional<double> mLastSaveFailureNotice;
    std::string mDamagedFilesNotice;
};

}  // namespace wordSearch
