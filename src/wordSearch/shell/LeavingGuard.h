// LeavingGuard: asks before a game in progress is left or started again, so that none is lost
// without a word.
#pragma once

#include <functional>
#include <memory>

namespace platform {
class DisplayObjectContainer;
class SoundManager;
}
namespace lu {
class QuestionDialog;
}

namespace wordSearch {

class BoardScreenController;

/// Leaving (the in-game menu's quit, the quit keys, the window's close) a board that has a word
/// found or more than ten seconds on its clock asks "Save this game first?": Save opens the
/// save-slot popup and leaves once saved, Don't save leaves, Cancel stays. Starting the board
/// again asks "Start this board again?". Escape is Cancel, Return the safe answer (Save; keep
/// playing). Without a game worth keeping, both go on at once.
class LeavingGuard {
public:
    static constexpr const char* SAVE_TITLE = "Save this game first?";
    static constexpr const char* SAVE_MESSAGE = "The words found and the time played so far are lost unless you save.";
    static constexpr const char* SAVE = "Save";
    static constexpr const char* DONT_SAVE = "Don't save";
    static constexpr const char* CANCEL = "Cancel";
    static constexpr const char* RESTART_TITLE = "Start this board again?";
    static constexpr const char* RESTART_MESSAGE = "The words found and the time played so far will be lost.";
    static constexpr const char* RESTART = "Start again";
    static constexpr const char* KEEP_PLAYING = "Keep playing";

    /// Questions are shown on top of `home` (the application root) from the QuestionDialog
    /// template; the board screen (which may come later) is set with watch().
    LeavingGuard(platform::DisplayObjectContainer& home, platform::SoundManager* sounds);
    ~LeavingGuard();
    LeavingGuard(const LeavingGuard&) = delete;
    LeavingGuard& operator=(const LeavingGuard&) = delete;

    void watch(BoardScreenController* board) { mBoard = board; }
    /// Runs `leave` now, or once the player has answered Save (and saved) or Don't save.
    void leave(std::function<void()> leave);
    /// Runs `restart` now, or once the player has answered Start again.
    void restart(std::function<void()> restart);
    /// The user asks to close the application: true when the close must wait, for a question
    /// already up or for the one asked now about a game worth keeping (`exit` runs once it is
    /// answered); false when nothing holds it.
    bool holdClose(std::function<void()> exit);
    /// True while a question waits for its answer.
    bool isAsking() const;
    /// The question's dialog (tests).
    lu::QuestionDialog& dialog() const { return *mDialog; }

private:
    platform::DisplayObjectContainer& mHome;
    BoardScreenController* mBoard = nullptr;
    std::unique_ptr<lu::QuestionDialog> mDialog;
};

}  // namespace wordSearch
