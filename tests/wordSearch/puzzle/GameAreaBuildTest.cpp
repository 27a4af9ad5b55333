// The board built frame by frame: progress reports, completion, restarts, layout and caching.
#include <gtest/gtest.h>

#include <algorithm>

#include "BoardFixture.h"
#include "platform/headless/HeadlessDevice.h"

namespace wordSearch {
namespace {

using testing::BoardFixture;

int percentOf(const std::string& message) { return std::stoi(message); }

TEST(GameAreaBuild, ReportsGenerationUpToSeventyFiveThenTheCheckToOneHundred) {
    BoardFixture f(3);
    f.configure(5, 4, {"E", "S", "NE", "SE"});
    const int ticks = f.buildBoard();
    // Three generation runs, then 25 tiles examined and one more tick that completes the board.
    EXPECT_EQ(f.board->getTargetWordCount(), 3);
    EXPECT_EQ(ticks, 3 + 26);
    ASSERT_EQ(f.owner.messages.size(), 29u);
    for (const auto& m : f.owner.messages) EXPECT_NE(m.find("% GENERATED"), std::string::npos) << m;
    for (int i = 0; i < 3; ++i) EXPECT_LE(percentOf(f.owner.messages[static_cast<size_t>(i)]), 75);
    EXPECT_EQ(percentOf(f.owner.messages[3]), 75);
    EXPECT_EQ(percentOf(f.owner.messages.back()), 100);
    for (size_t i = 4; i < f.owner.messages.size(); ++i) {
        EXPECT_GE(percentOf(f.owner.messages[i]), percentOf(f.owner.messages[i - 1]));
    }
    EXPECT_EQ(f.readyEvents, 1);
    // No more reports once the board is ready.
    f.world.ticks(20);
    EXPECT_EQ(f.owner.messages.size(), 29u);
    EXPECT_EQ(f.readyEvents, 1);
}

TEST(GameAreaBuild, TheReadyEventComesAfterTheGridTakesInput) {
    BoardFixture f(4);
    f.configure(6, 6, {"E", "S"});
    auto area = std::dynamic_pointer_cast<platform::MovieClip>(f.screen->getChildByName("mc_gameArea"));
    bool inputAttached = false;
    f.board->addEventListener(GameAreaController::EVENT_BOARD_GENERATION_COMPLETE,
                              platform::Listener::function(&inputAttached, "check", [&](platform::Event&) {
                                  inputAttached = area->hasEventListener(platform::MouseEvent::MOUSE_DOWN);
                              }));
    f.buildBoard();
    EXPECT_TRUE(inputAttached);
    EXPECT_TRUE(f.board->isReady());
}

TEST(GameAreaBuild, EveryTileHoldsOneCapitalAndTheCounterShowsTheTotal) {
    BoardFixture f(5);
    f.configure(12, 12, {"E", "S", "NE", "SE"});
    f.buildBoard();
    EXPECT_EQ(f.board->getNumberOfRows(), 12);
    ASSERT_EQ(f.board->getGrid().size(), 144);
    for (const auto& tile : f.board->getGrid().tiles()) EXPECT_EQ(tile->getValue().size(), 1u);
    auto counter = std::dynamic_pointer_cast<platform::TextField>(f.screen->getChildByName("textField_numberOfWordsSolved"));
    EXPECT_EQ(counter->text(), "0/" + std::to_string(f.board->getNumberOfWords()));
    EXPECT_EQ(f.board->getWordBar().getWord(), GameAreaController::PROMPT_MOUSE);
}

TEST(GameAreaBuild, ADirectionSettingWithNoKnownNameBuildsWithTheDefaultDirections) {
    // What a damaged settings file may hold instead of the setup screen's choice.
    const std::vector<Step> defaults = {{1, 0}, {0, 1}, {1, -1}, {1, 1}};
    const std::vector<std::vector<std::string>> settings = {{}, {"X"}, {"", "up"}};
    for (const auto& directions : settings) {
        BoardFixture f(3);
        f.configure(8, 8, directions);
        f.buildBoard();
        EXPECT_TRUE(f.board->isReady());
        ASSERT_GT(f.words().size(), 0u);
        for (const auto& word : f.words()) {
            const Step step{word->getDirectionX(), word->getDirectionY()};
            EXPECT_NE(std::find(defaults.begin(), defaults.end(), step), defaults.end()) << word->getWord();
        }
    }
}

TEST(GameAreaBuild, ARestartDuringGenerationDropsTheOldJob) {
    BoardFixture f(6);
    f.configure(12, 12, {"E", "S", "NE", "SE"});
    f.board->restart();
    f.world.ticks(5);
    EXPECT_EQ(f.board->getWordList().getTotalNumberOfWords(), 5);
    f.configure(5, 4, {"E"});
    f.board->restart();
    EXPECT_EQ(f.board->getWordList().getTotalNumberOfWords(), 0);
    f.owner.messages.clear();
    int ticks = 0;
    while (f.readyEvents == 0 && ticks < 500) {
        f.world.ticks(1);
        ++ticks;
    }
    // Only the new board's jobs ran: 3 runs and 26 checks, every word going E on a 5 × 5 grid.
    EXPECT_EQ(ticks, 29);
    EXPECT_EQ(f.owner.messages.size(), 29u);
    EXPECT_EQ(f.board->getGrid().size(), 25);
    for (const auto& word : f.words()) {
        EXPECT_EQ(word->getDirectionX(), 1);
        EXPECT_EQ(word->getDirectionY(), 0);
    }
    EXPECT_EQ(f.readyEvents, 1);
}

TEST(GameAreaBuild, AnIdleReadyBoardChangesNothingOnTheDisplay) {
    BoardFixture f(12);
    f.configure(8, 8, {"E", "S"});
    f.buildBoard();
    f.world.ticks(5);
    // Nothing plays or moves once the board waits for the player: no frame needs drawing.
    uint64_t revision = platform::DisplayObject::displayRevision();
    f.world.ticks(20);
    EXPECT_EQ(platform::DisplayObject::displayRevision(), revision);
    // Nor once a find's sparkles, a hint and a finder sweep have run their course.
    f.find(*f.words()[0]);
    f.board->showHint();
    f.board->showFinder();
    f.world.ticks(150);
    revision = platform::DisplayObject::displayRevision();
    f.world.ticks(20);
    EXPECT_EQ(platform::DisplayObject::displayRevision(), revision);
}

TEST(GameAreaBuild, TheGridIsCentredAndScaledByTheAreaHeight) {
    BoardFixture f(7);
    f.configure(12, 12, {"E"});
    f.buildBoard();
    // 680 less two margins of 50, less 5, over 12 rows of 64: tiles of 47 units, centred.
    const TileController* first = f.board->getTileControllerAtRowAndColumn(0, 0);
    const TileController* second = f.board->getTileControllerAtRowAndColumn(0, 1);
    const TileController* below = f.board->getTileControllerAtRowAndColumn(1, 0);
    EXPECT_EQ(second->getXPosition() - first->getXPosition(), 47);
    EXPECT_EQ(below->getYPosition() - first->getYPosition(), 47);
    EXPECT_EQ(first->getXPosition(), 8);
    EXPECT_EQ(first->getYPosition(), 8);
    EXPECT_EQ(f.board->getTileControllerAtRowAndColumn(12, 0), nullptr);
}

TEST(GameAreaBuild, AGridColourTintsTheTilesAndAMissingTemplateFallsBackToTile) {
    BoardFixture f(8);
    f.configure(5, 4, {"E"});
    f.settings->setState(GameState::STATE_GRID_COLOR, "8ECAE6");
    f.settings->setState(GameState::STATE_GRID_TINT, "0");
    f.settings->setState(GameState::STATE_TILE_SET_NAME, "NoSuchTileSet");
    f.buildBoard();
    const auto& clip = f.board->getGrid().at(0)->getContainerDisplayObject();
    EXPECT_EQ(clip->tint(), (platform::Tint{0x8ECAE6, 0.35}));
    EXPECT_TRUE(clip->getChildByName("mc_face"));
}

// ---- Cached images ----

uint64_t imageChecksum(const platform::BitmapData& image) {
    uint64_t sum = 0;
    for (int y = 0; y < image.height(); y += 3) {
        for (int x = 0; x < image.width(); x += 3) sum = sum * 31 + image.getPixel32(x, y);
    }
    return sum;
}

TEST(GameAreaCache, AChangeToATileWithoutARedrawShowsNothingNew) {
    BoardFixture f(9);
    f.configure(8, 8, {"E", "S"});
    f.buildBoard();
    const auto before = platform::renderStage(f.world.stage());
    const TileController* tile = f.board->getGrid().at(10);
    tile->getContainerDisplayObject()->setAlpha(0.1);
    tile->getContentDisplayObject()->setText("Z");
    tile->getContentDisplayObject()->setTextColor(0xFF0000);
    const auto after = platform::renderStage(f.world.stage());
    EXPECT_EQ(imageChecksum(*before), imageChecksum(*after));
    // A redraw of the tiles picks the tile change up; the letters are drawn once per board.
    const uint64_t letters = imageChecksum(*f.board->getLayers().lettersImage());
    f.board->recacheBitmaps();
    const auto redrawn = platform::renderStage(f.world.stage());
    EXPECT_NE(imageChecksum(*before), imageChecksum(*redrawn));
    EXPECT_EQ(letters, imageChecksum(*f.board->getLayers().lettersImage()));
}

TEST(GameAreaCache, DimShowsOnlyTheWordsTilesBright) {
    BoardFixture f(10);
    f.configure(8, 8, {"E", "S"});
    f.buildBoard();
    const auto& image = *f.board->getLayers().tilesImage();
    auto brightness = [&](const TileController& t) {
        // A point of the face away from the letter and the border.
        const uint32_t p = image.getPixel32(static_cast<int>(t.getXPosition() + t.getWidth() * 0.2),
                                            static_cast<int>(t.getYPosition() + t.getHeight() * 0.3));
        return static_cast<int>((p >> 16) & 0xFF);
    };
    f.board->enableDim(true);
    int bright = 0, dim = 0;
    for (const auto& tile : f.board->getGrid().tiles()) {
        const bool used = f.board->getWordList().isUsing(tile.get());
        if (used) {
            EXPECT_GT(brightness(*tile), 200);
            ++bright;
        } else {
            EXPECT_LT(brightness(*tile), 90);
            ++dim;
        }
    }
    EXPECT_GT(bright, 0);
    EXPECT_GT(dim, 0);
    f.board->enableDim(false);
    for (const auto& tile : f.board->getGrid().tiles()) EXPECT_GT(brightness(*tile), 200);
}

TEST(GameAreaCache, EveryBoardStartsUndimmed) {
    BoardFixture f(11);
    f.configure(5, 4, {"E"});
    f.settings->setState(GameState::STATE_DIM_IS_ON, true);
    f.buildBoard();
    EXPECT_FALSE(f.settings->getState(GameState::STATE_DIM_IS_ON).asBool());
    EXPECT_EQ(f.owner.dimStateUpdates, 1);
}

}  // namespace
}  // namespace wordSearch
