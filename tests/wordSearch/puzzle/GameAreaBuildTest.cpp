// The board built frame by frame: progress reports, completion, restarts, layout and caching.
#include <gtest/gtest.h>

#include <algorithm>

#include "BoardFixture.h"
#include <functional>

#include "libs/utils/ClipUtil.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/render/StageFrame.h"

namespace wordSearch {
namespace {

using testing::BoardFixture;

int percentOf(const std::string& message) { return std::stoi(message); }

TEST(GameAreaBuild, ReportsGenerationUpToSeventyFiveThenTheCheckToOneHundred) {
    BoardFixture f(3);
    f.board->setBuildBudget(0);  // one step a tick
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

/// The board as the player gets it: letters, and the words with their runs in list order.
std::vector<std::string> boardReadout(const BoardFixture& f) {
    std::vector<std::string> out = testing::gridRows(f.board->getGrid());
    for (const auto& word : f.words()) {
        const TileController* first = word->getStartingTile();
        out.push_back(word->getWord() + " " + std::to_string(first->getRowIndex()) + " " +
                      std::to_string(first->getColumnIndex()) + " " + std::to_string(word->getDirectionX()) + " " +
                      std::to_string(word->getDirectionY()));
    }
    return out;
}

TEST(GameAreaBuild, ABudgetOfManyStepsATickDealsTheBoardOfOneStepATick) {
    struct Case { uint64_t seed; int size; int density; std::vector<std::string> directions; };
    const Case cases[] = {
        {1, 12, 12, {"E", "S", "NE", "SE"}}, {2, 20, 15, {"E", "W", "N", "S", "NE", "SE", "SW", "NW"}},
        {3, 5, 4, {"E"}}, {4, 9, 10, {"N", "SW"}}, {5, 15, 7, {"S", "E"}},
    };
    struct Built { std::vector<std::string> board; int ticks; int readyEvents; };
    // One runtime at a time: each board is built in its own world.
    auto build = [](const Case& c, double budget, std::function<double()> clock) {
        BoardFixture f(c.seed);
        f.board->setBuildBudget(budget, std::move(clock));
        f.configure(c.size, c.density, c.directions);
        const int ticks = f.buildBoard();
        return Built{boardReadout(f), ticks, f.readyEvents};
    };
    for (const Case& c : cases) {
        // One step a tick: the reference board and its tick count.
        const Built single = build(c, 0, {});
        // A clock that moves 1 ms at every reading: the 4 ms budget takes a few steps a tick.
        double now = 0;
        const Built budgeted = build(c, GameAreaController::BUILD_BUDGET_MS, [&now] { return now += 1; });
        // A clock that never moves inside a tick (the headless one): the whole board in one tick.
        const Built whole = build(c, GameAreaController::BUILD_BUDGET_MS, {});

        EXPECT_EQ(budgeted.board, single.board) << "seed " << c.seed;
        EXPECT_EQ(whole.board, single.board) << "seed " << c.seed;
        EXPECT_EQ(whole.ticks, 1) << "seed " << c.seed;
        EXPECT_LT(budgeted.ticks, single.ticks) << "seed " << c.seed;
        EXPECT_GT(budgeted.ticks, 1) << "seed " << c.seed;
        for (const Built* b : {&single, &budgeted, &whole}) EXPECT_EQ(b->readyEvents, 1);
    }
}

TEST(GameAreaBuild, ABoardLongerThanATickShowsItsProgressEveryTick) {
    BoardFixture f(7);
    double now = 0;
    f.board->setBuildBudget(GameAreaController::BUILD_BUDGET_MS, [&now] { return now += 1; });
    f.configure(12, 12, {"E", "S", "NE", "SE"});
    const int ticks = f.buildBoard();
    // One report a tick, the last step's, rising to 100 when the board is ready.
    ASSERT_EQ(f.owner.messages.size(), static_cast<size_t>(ticks));
    ASSERT_GT(ticks, 10);
    for (size_t i = 1; i < f.owner.messages.size(); ++i) {
        EXPECT_GE(percentOf(f.owner.messages[i]), percentOf(f.owner.messages[i - 1]));
    }
    EXPECT_LT(percentOf(f.owner.messages.front()), 75);
    EXPECT_EQ(f.owner.messages.back(), "100% GENERATED");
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
    f.board->setBuildBudget(0);  // one step a tick
    f.configure(12, 12, {"E", "S", "NE", "SE"});
    f.board->restart();
    f.world.ticks(5);
    EXPECT_EQ(f.board->getBuild().wordsAttempted(), 5);
    EXPECT_EQ(f.board->getBuild().words().count(), 5);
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

// ---- Tiles kept across restarts ----

/// The tile clips, held so that none is freed and its address taken by a new one.
std::vector<platform::MovieClipPtr> tileClips(const BoardFixture& f) {
    std::vector<platform::MovieClipPtr> clips;
    for (const auto& tile : f.board->getGrid().tiles()) clips.push_back(tile->getContainerDisplayObject());
    return clips;
}

TEST(GameAreaTileReuse, TheSameSizeAndLookKeepTheTileClipsAndAnyChangeMakesNewOnes) {
    BoardFixture f(21);
    f.configure(8, 8, {"E", "S"});
    f.buildBoard();
    const auto first = tileClips(f);
    f.buildBoard();
    EXPECT_EQ(tileClips(f), first) << "same size and look";
    struct Change { const char* what; std::function<void()> apply; };
    const Change changes[] = {
        {"size", [&] { f.configure(9, 8, {"E", "S"}); }},
        {"tile set", [&] { f.settings->setState(GameState::STATE_TILE_SET_NAME, "TileSky"); }},
        {"grid colour", [&] { f.settings->setState(GameState::STATE_GRID_COLOR, "8ECAE6"); }},
    };
    for (const Change& c : changes) {
        const auto before = tileClips(f);
        c.apply();
        f.buildBoard();
        const auto after = tileClips(f);
        for (const auto& clip : after) {
            EXPECT_EQ(std::find(before.begin(), before.end(), clip), before.end()) << c.what;
        }
    }
}

TEST(GameAreaTileReuse, KeptTilesAreDrawnAgainOnlyAfterTheyChanged) {
    BoardFixture f(23);
    f.configure(8, 8, {"E", "S"});
    f.buildBoard();
    const auto draws = [&] { return f.board->getLayers().bareTileDraws(); };
    EXPECT_EQ(draws(), 1);
    f.find(*f.words()[0]);
    f.world.ticks(40);
    f.buildBoard();
    EXPECT_EQ(draws(), 1) << "kept tiles, found liners gone: the bare tiles serve again";
    f.board->enableDim(true);
    EXPECT_EQ(draws(), 2);
    f.buildBoard();
    EXPECT_EQ(draws(), 3) << "the dimmed tiles were undimmed for the new board";
    f.buildBoard();
    EXPECT_EQ(draws(), 3);
    f.configure(9, 9, {"E", "S"});
    f.buildBoard();
    EXPECT_EQ(draws(), 4) << "new tiles";
}

TEST(GameAreaTileReuse, AKeptTileStartsTheNextBoardAsANewOneWould) {
    // Two worlds deal the same two boards; between them one plays the first board (finds with
    // their sparkles still running, dim) and keeps its tiles, the other changes its tile set and
    // back, making new tiles.
    auto secondBoard = [](bool play) {
        BoardFixture f(22);
        f.configure(8, 8, {"E", "S", "SE"});
        if (!play) f.settings->setState(GameState::STATE_TILE_SET_NAME, "TileSky");
        f.buildBoard();
        if (play) {
            f.find(*f.words()[0]);
            f.find(*f.words()[1]);
            f.board->enableDim(true);
            f.world.ticks(3);
        }
        f.settings->setState(GameState::STATE_TILE_SET_NAME, "Tile");
        f.buildBoard();
        f.world.ticks(2);
        for (const auto& tile : f.board->getGrid().tiles()) {
            EXPECT_TRUE(tile->isFree());
            EXPECT_EQ(tile->getContainerDisplayObject()->alpha(), 1);
            EXPECT_FALSE(tile->getSparkleClip() && tile->getSparkleClip()->parent());
        }
        EXPECT_TRUE(f.board->getHighlighter()->marks().shapes().empty());
        EXPECT_EQ(f.board->getLayers().permanentHighlightLayer()->numChildren(), 0);
        const auto image = platform::renderStage(f.world.stage());
        std::vector<uint32_t> pixels;
        for (int y = 0; y < image->height(); y += 2) {
            for (int x = 0; x < image->width(); x += 2) pixels.push_back(image->getPixel32(x, y));
        }
        return std::make_pair(testing::gridRows(f.board->getGrid()), pixels);
    };
    const auto played = secondBoard(true);
    const auto fresh = secondBoard(false);
    EXPECT_EQ(played.first, fresh.first);
    EXPECT_TRUE(played.second == fresh.second) << "the kept tiles draw as new ones";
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


// ---- The images at the window's pixel scale ----

/// The board's two image nodes on the game area: tiles, then letters.
std::vector<platform::Bitmap*> imageNodes(const BoardFixture& f) {
    std::vector<platform::Bitmap*> nodes;
    for (const auto& child : lu::ClipUtil::getClip(f.screen.get(), "mc_gameArea")->children()) {
        if (auto* bitmap = dynamic_cast<platform::Bitmap*>(child.get())) nodes.push_back(bitmap);
    }
    return nodes;
}

/// The largest difference of a colour channel between a frame and an image, over a square of pixels.
int largestDifference(const platform::StageFrame& frame, const platform::BitmapData& image, int x0, int y0, int side) {
    int largest = 0;
    for (int y = y0; y < y0 + side; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(frame.pixels() + static_cast<ptrdiff_t>(y) * frame.stride());
        for (int x = x0; x < x0 + side; ++x) {
            const uint32_t p = row[x], q = image.getPixel32(x, y);
            for (int shift : {0, 8, 16}) {
                const int a = static_cast<int>((p >> shift) & 0xFF), b = static_cast<int>((q >> shift) & 0xFF);
                largest = std::max(largest, std::abs(a - b));
            }
        }
    }
    return largest;
}

TEST(GameAreaPixelScale, AtTheWindowsScaleTheImagesAreCopiedAsADirectDrawWouldShowTheBoard) {
    BoardFixture f(12);
    f.configure(8, 8, {"E", "S"});
    f.buildBoard();
    f.find(*f.words()[0]);
    f.world.ticks(60);  // the find's sparkles are over: nothing live over the tiles
    ASSERT_EQ(f.piecesShown(), 0);
    const BoardLayers& layers = f.board->getLayers();
    const int unitWidth = layers.tilesImage()->width();

    // A window of 1601 x 1080 shows the 1067 x 720 design at 1.5; its frame sets the scale.
    platform::Stage& stage = f.world.stage();
    platform::StageFrame frame;
    ASSERT_TRUE(frame.resize(1601, 1080));
    frame.draw(stage, true);
    ASSERT_EQ(stage.contentsScaleFactor(), 1.5);
    for (const auto& image : {layers.tilesImage(), layers.lettersImage()}) {
        EXPECT_EQ(image->pixelScale(), 1.5);
        EXPECT_EQ(image->width(), unitWidth * 3 / 2);
    }

    // The frame against the board drawn directly at that scale, without its images.
    const auto nodes = imageNodes(f);
    ASSERT_EQ(nodes.size(), 2u);
    const platform::Matrix toPixels = frame.stageToPixels(stage) * nodes[0]->concatenatedMatrix();
    const int x0 = static_cast<int>(toPixels.tx), y0 = static_cast<int>(toPixels.ty);
    ASSERT_EQ(toPixels.tx, x0) << "the board lies on whole pixels at this scale";
    const int side = layers.tilesImage()->width();
    platform::BitmapData direct(frame.width(), frame.height(), false, 0);
    direct.fillRect({double(x0), double(y0), double(side), double(side)}, 0xFF000000);
    for (const auto& layer : {layers.tilesLayer(), layers.permanentHighlightLayer(), layers.contentLayer()})
        direct.draw(*layer, toPixels);
    EXPECT_LE(largestDifference(frame, direct, x0, y0, side), 2);
}

TEST(GameAreaPixelScale, AnotherScaleMakesTheImagesAgainOnceAndScaleOneGivesTheSamePicture) {
    BoardFixture f(13);
    f.configure(8, 8, {"E", "S"});
    f.buildBoard();
    f.find(*f.words()[0]);
    f.board->enableDim(true);
    platform::Stage& stage = f.world.stage();
    const auto before = platform::renderStage(stage);
    const BoardLayers& layers = f.board->getLayers();
    const int draws = layers.bareTileDraws();

    platform::StageFrame frame;
    struct Step { int w, h; double scale; int newDraws; };
    // A window resized: each new scale draws the tiles once more; the same scale again draws nothing.
    const Step steps[] = {{1601, 1080, 1.5, 1}, {1700, 1080, 1.5, 0}, {2134, 1440, 2, 1}, {1067, 720, 1, 1}};
    int expected = draws;
    for (const Step& s : steps) {
        ASSERT_TRUE(frame.resize(s.w, s.h));
        frame.draw(stage);
        frame.draw(stage);
        expected += s.newDraws;
        EXPECT_EQ(stage.contentsScaleFactor(), s.scale) << s.w << "x" << s.h;
        EXPECT_EQ(layers.bareTileDraws(), expected) << s.w << "x" << s.h;
        EXPECT_EQ(layers.lettersImage()->pixelScale(), s.scale);
        EXPECT_EQ(layers.tilesImage()->pixelScale(), s.scale);
    }
    const auto after = platform::renderStage(stage);
    EXPECT_EQ(imageChecksum(*before), imageChecksum(*after)) << "back at scale 1: the dimmed board with its liner";

    // A board being built makes its images at the scale of its completion.
    stage.setContentsScaleFactor(2);
    f.board->restart(false, -1);
    stage.setContentsScaleFactor(1.5);
    EXPECT_NE(layers.lettersImage()->pixelScale(), 1.5) << "not made again while the board is built";
    const int ready = f.readyEvents;
    for (int i = 0; i < 2000 && f.readyEvents == ready; ++i) f.world.ticks(1);
    EXPECT_EQ(layers.lettersImage()->pixelScale(), 1.5);
    EXPECT_EQ(layers.tilesImage()->pixelScale(), 1.5);
}

}  // namespace
}  // namespace wordSearch
