// The application root of both editions: the game's own root clip on the stage.
#include <memory>

#include "apps/main/ApplicationRoot.h"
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
        if (auto* parent = game->parent()) parent->removeChild(game.get());
    }
};

}  // namespace

std::shared_ptr<void> createApplicationRoot(platform::Runtime& runtime, platform::ScriptRunner* runner,
                                            const StartRequest& start) {
    auto holder = std::make_shared<GameHolder>(GameHolder{std::make_shared<wordSearch::Game>(
        wordSearch::GameLaunch{start.code, start.wordsName, start.wordsText})});
    if (runner) {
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

}  // namespace app
