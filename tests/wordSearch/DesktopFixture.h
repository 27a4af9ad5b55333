// The fixture of the desktop input tests: a real Game driven through the headless runner's
// commands (keys, clicks, the wheel), as `wordsearch --headless --script` drives it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "libs/ui/KeyboardNavigation.h"
#include "libs/ui/LuTooltip.h"
#include "platform/headless/ScriptRunner.h"
#include "wordSearch/screens/BoardScreenController.h"

namespace wordSearch::testing {

constexpr int TRANSITION_TICKS = 15;
constexpr int BOARD_TICKS = 600;

inline bool shown(const std::shared_ptr<platform::DisplayObject>& node) { return node && lu::KeyScope::isShown(*node); }

class DesktopInput : public GameFixture {
protected:
    void SetUp() override {
        startGame();
        activate();
        ASSERT_EQ(mGame->currentScreen(), mGame->titleScreen());
    }
    /// Runs script lines through the headless runner, as `wordsearch --headless --script` does.
    void run(const std::string& script) {
        std::ostringstream out, err;
        platform::ScriptRunner runner(*mRuntime, *mDevice, out, err);
        std::istringstream in(script);
        ASSERT_EQ(runner.run(in, "keys.txt"), 0) << err.str();
    }
    lu::KeyboardNavigation& keys() const { return *mGame->keyboard(); }
    std::string focusedName() const {
        auto focus = keys().focused();
        return focus ? focus->name() : "(none)";
    }
    std::vector<std::string> focusOrder() const {
        std::vector<std::string> names;
        if (auto* scope = keys().topScope())
            for (const auto& node : keys().focusables(*scope)) names.push_back(node->name());
        return names;
    }
    /// The Tab presses that bring the ring from nowhere to the button `name` of the top scope.
    std::string tabsTo(const std::string& name) const {
        const auto order = focusOrder();
        auto at = std::find(order.begin(), order.end(), name);
        EXPECT_NE(at, order.end()) << name << " is not one of the top scope's buttons";
        std::string tabs;
        for (auto it = order.begin(); it != order.end() && it <= at; ++it) tabs += "key Tab\n";
        return tabs;
    }
    /// Title → setup → board by the keyboard's primary buttons, the board built, its tooltips
    /// closed with Escape.
    void startNewGameByKeys() {
        run("key Return\ntick " + std::to_string(TRANSITION_TICKS) + "\nkey Return\ntick " + std::to_string(BOARD_TICKS) + "\n");
        ASSERT_EQ(mGame->currentScreen(), mGame->boardScreen());
        ASSERT_TRUE(mGame->boardScreen()->isDoneGeneratingBoard());
        auto& board = *mGame->boardScreen();
        for (int i = 0; i < 2 && (shown(board.firstGameTooltip().getClip()) || shown(board.scrollTooltip().getClip())); ++i)
            run("key Escape\ntick 1\n");
        ASSERT_FALSE(shown(board.firstGameTooltip().getClip()));
        ASSERT_FALSE(shown(board.scrollTooltip().getClip()));
    }
};

}  // namespace wordSearch::testing
