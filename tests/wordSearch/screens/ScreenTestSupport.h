// Test support for the setup and statistics screens: a headless runtime with the game's real
// asset library and stores on a temporary storage folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "../../libs/support/HeadlessFixture.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "support/Showing.h"
#include "wordSearch/Globals.h"
#include "wordSearch/model/persistence/GameState.h"

namespace wordSearch::testing {

/// The real templates, a settings store, pointer input on named nodes of one screen clip.
class ScreenTest : public luTest::HeadlessTest {
protected:
    ScreenTest() {
        library().loadFolder(std::filesystem::path(WS_TEST_ASSET_DIR) / "library");
        gameState = std::make_unique<GameState>(runtime->storage(), nullptr, nullptr);
    }
    ~ScreenTest() override { Globals::reset(); }

    /// A fresh clip of `templateName`, put on the stage at the origin.
    std::shared_ptr<platform::MovieClip> placeScreen(const std::string& templateName) {
        screenClip = library().require(templateName);
        stage().addChild(screenClip);
        return screenClip;
    }
    /// The node at `path` below the screen clip; fails the test when there is none.
    std::shared_ptr<platform::DisplayObject> at(const std::string& path) const {
        auto node = platform::findByPath(*screenClip, path);
        EXPECT_TRUE(node) << "no node at " << path;
        return node;
    }
    std::shared_ptr<platform::MovieClip> clipAt(const std::string& path) const {
        return std::dynamic_pointer_cast<platform::MovieClip>(at(path));
    }
    std::string textAt(const std::string& path) const {
        auto field = std::dynamic_pointer_cast<platform::TextField>(at(path));
        return field ? field->text() : "<no text field at " + path + ">";
    }
    /// Whether the node is drawn: on the stage and visible through all its ancestors.
    static bool shown(const std::shared_ptr<platform::DisplayObject>& node) { return testSupport::showing(node); }
    bool shownAt(const std::string& path) const {
        auto node = platform::findByPath(*screenClip, path);
        return shown(node);
    }
    /// Presses and releases the pointer at the centre of the node at `path`, as a player would:
    /// whatever is on top there gets the click.
    void clickAt(const std::string& path) {
        auto node = at(path);
        ASSERT_TRUE(node);
        auto c = centreOf(*node);
        move(c.x, c.y);
        click(c.x, c.y);
    }
    /// Whether the button at `path` shows its selection marker.
    bool marked(const std::string& path) const {
        auto marker = platform::findByPath(*screenClip, path + "/mc_selected");
        return marker && marker->visible();
    }

    std::unique_ptr<GameState> gameState;
    std::shared_ptr<platform::MovieClip> screenClip;
};

}  // namespace wordSearch::testing
