// A real Game on the headless back end, with its own storage folder and asset folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/headless/HeadlessDevice.h"
#include "platform/runtime/Runtime.h"
#include "wordSearch/Game.h"

namespace wordSearch::testing {

/// Starts the application root as the program does and drives it tick by tick.
class GameFixture : public ::testing::Test {
protected:
    GameFixture();
    ~GameFixture() override;

    /// Makes the runtime on a copy of the build's asset folder; `editAssets` may change the
    /// copy first (remove game.xml, say). Does not add the Game yet.
    void makeRuntime(platform::HeadlessConfig config = {},
                     const std::function<void(const std::filesystem::path&)>& editAssets = {});
    /// Creates the Game and puts it on the stage (start-up begins).
    void addGame();
    /// makeRuntime + addGame + enough ticks for every file to arrive.
    void startGame(platform::HeadlessConfig config = {},
                   const std::function<void(const std::filesystem::path&)>& editAssets = {});
    void ticks(int n);
    /// Ticks until the board screen's board is ready, at most `most` ticks; a player who then
    /// leaves is asked nothing (no word found, hardly any time on the clock).
    void ticksUntilBoardIsReady(int most = 600);
    /// Closes the board screen's first-game tooltips that show.
    void closeBoardTooltips();
    /// Answers the question asked before leaving a game (or starting it again) with the answer
    /// labelled `label` (LeavingGuard's texts), as a click would; fails the test without one.
    void answerLeaving(const std::string& label);
    /// Sends the application's activate / deactivate notices (the stage's follow from them).
    void activate();
    void deactivate();

    /// The first-level node at `path` below the Game ("TitleScreen/btn_start"), or null.
    std::shared_ptr<platform::DisplayObject> node(const std::string& path) const;
    /// Presses and releases the pointer over the centre of the node at `path`.
    void click(const std::string& path);
    /// Whether the storage folder holds `name`.
    bool stored(const std::string& name) const;

    std::filesystem::path mRoot;
    std::filesystem::path mAssets;
    std::filesystem::path mStorage;
    std::unique_ptr<platform::Runtime> mRuntime;
    platform::HeadlessDevice* mDevice = nullptr;
    std::shared_ptr<Game> mGame;
};

}  // namespace wordSearch::testing
