// The application root of both editions: the game's own root clip on the stage.
#include <memory>

#include "apps/main/ApplicationRoot.h"
#include "platform/runtime/Runtime.h"
#include "wordSearch/Game.h"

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

std::shared_ptr<void> createApplicationRoot(platform::Runtime& runtime, platform::ScriptRunner* /*runner*/) {
    auto holder = std::make_shared<GameHolder>(GameHolder{std::make_shared<wordSearch::Game>()});
    // Start-up begins when the root joins the stage.
    runtime.stage().addChild(holder->game);
    return holder;
}

}  // namespace app
