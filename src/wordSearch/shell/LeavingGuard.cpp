// LeavingGuard: the save question before leaving a game, the check before starting it again.
#include "wordSearch/shell/LeavingGuard.h"

#include "libs/ui/QuestionDialog.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/runtime/Runtime.h"
#include "wordSearch/screens/BoardScreenController.h"

namespace wordSearch {

// The dialog is made once from its library template and reused: leave() and restart() both ask
// through it, so at most one question can be up.
LeavingGuard::LeavingGuard(platform::DisplayObjectContainer& home, platform::SoundManager* sounds)
    : mHome(home),
      mDialog(std::make_unique<lu::QuestionDialog>(platform::Runtime::current().library().instantiate("QuestionDialog"),
                                                   sounds)) {}

LeavingGuard::~LeavingGuard() { mDialog->cleanup(); }

bool LeavingGuard::isAsking() const { return mDialog->isShown(); }

// When a question is already up, the new `exit` is dropped and the answer runs what that question
// was asked for. On false `exit` is not run either: the caller closes by itself.
bool LeavingGuard::holdClose(std::function<void()> exit) {
    // A question already up stays up: the player answers it.
    if (isAsking()) return true;
    if (!mBoard || !mBoard->hasGameWorthSaving()) return false;
    leave(std::move(exit));
    return true;
}

void LeavingGuard::leave(std::function<void()> leave) {
    if (!mBoard || !mBoard->hasGameWorthSaving()) {
        leave();
        return;
    }
    // The answers capture the board of this moment, not `this`, so a later watch() does not change
    // which game gets saved.
    BoardScreenController* board = mBoard;
    platform::DisplayObjectContainer* home = &mHome;
    // Save and Don't save both need the one callable, so they share it. Cancel has none, and
    // `leave` is then never run.
    auto go = std::make_shared<std::function<void()>>(std::move(leave));
    // The last two numbers are answer indexes: 0 is Save for Return, 2 is Cancel for Escape.
    mDialog->ask(mHome, SAVE_TITLE, SAVE_MESSAGE,
                 {{SAVE, [board, home, go] { board->openSaveSlotPopup([go] { (*go)(); }, home); }},
                  {DONT_SAVE, [go] { (*go)(); }},
                  {CANCEL, nullptr}},
                 0, 2);
}

void LeavingGuard::restart(std::function<void()> restart) {
    if (!mBoard || !mBoard->hasGameWorthSaving()) {
        restart();
        return;
    }
    // Index 1, Keep playing, serves both keys here, so neither can throw the game away.
    mDialog->ask(mHome, RESTART_TITLE, RESTART_MESSAGE, {{RESTART, std::move(restart)}, {KEEP_PLAYING, nullptr}}, 1,
                 1);
}

}  // namespace wordSearch
