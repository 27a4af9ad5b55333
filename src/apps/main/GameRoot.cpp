// The application root of both editions: the game's own root clip on the stage.
#include <memory>

#include "apps/main/ApplicationRoot.h"
#include "libs/ui/StartupErrorScreen.h"
#include "platform/headless/ScriptRunner.h"
#include "platform/runtime/Runtime.h"
#include "wordSearch/Game.h"
#include "wordSearch/screens/BoardReadout.h"
#include "wordSearch/screens/BoardScreenController.h"

namespace app {

namespace {

/// Keeps the Game on the stage while the program runs; takes it off when the program ends.
struct GameHolder {
    std::shared_ptr<wordSearch::Game> game;
    ~GameHolder() {
        game->removeEventListener(wordSearch::Game::EVENT_STARTUP_FAILED,
                                  platform::Listener(this, &GameHolder::onStartupFailed));
        if (auto* parent = game->parent()) parent->removeChild(game.get());
    }
    /// A headless run has no one to press Quit: it ends at once, failed.
    void onStartupFailed(platform::Event&) {
        platform::Runtime::current().application().exit(lu::StartupErrorScreen::EXIT_STATUS);
    }
};

/// Keeps the error screen on the stage while the program runs.
struct ErrorHolder {
    ErrorHolder(const std::string& file, const std::string& reason)
        : screen(std::make_unique<lu::StartupErrorScreen>(file, reason)) {}
    std::unique_ptr<lu::StartupErrorScreen> screen;
    ~ErrorHolder() {
        if (auto* parent = screen->getClip()->parent()) parent->removeChild(screen->getClip().get());
    }
};

}  // namespace

std::shared_ptr<void> createApplicationRoot(platform::Runtime& runtime, platform::ScriptRunner* runner,
                                            const StartRequest& start) {
    auto holder = std::make_shared<GameHolder>(GameHolder{std::make_shared<wordSearch::Game>(
        wordSearch::GameLaunch{start.code, start.wordsName, start.wordsText, start.daily, start.theme})});
    if (runner) {
        holder->game->addEventListener(wordSearch::Game::EVENT_STARTUP_FAILED,
                                       platform::Listener(holder.get(), &GameHolder::onStartupFailed));
        // `board [FILE]`: the current board as a player sees it (letters, tile centres, list).
        std::weak_ptr<wordSearch::Game> game = holder->game;
        runner->registerCommand("board", "board [FILE]", 0, 1, [game, runner](const platform::ScriptCommand& cmd) {
            auto root = game.lock();
            auto* screen = root ? root->boardScreen() : nullptr;
            if (!screen || !screen->board()) throw platform::ScriptError("no board has been started");
            runner->emit(cmd, 0, wordSearch::BoardReadout::read(*screen->board()).toJson());
        });
    }
    // Start-up begins when the root joins the stage.
    runtime.stage().addChild(holder->game);
    return holder;
}

std::shared_ptr<void> createStartupErrorRoot(platform::Runtime& runtime, const std::string& file,
                                             const std::string& reason) {
    auto holder = std::make_shared<ErrorHolder>(file, reason);
    runtime.stage().addChild(holder->screen->getClip());
    return holder;
}

}  // namespace app
