// Selections on a built board: mouse and touch input through the stage, matching, the release
// wait, the tap window, the end wait, the nearest tile, the highlighter's pieces, hints.
#include <gtest/gtest.h>

#include <algorithm>

#include "BoardFixture.h"
#include "platform/headless/HeadlessDevice.h"

namespace wordSearch {
namespace {

using testing::BoardFixture;

/// A listed word whose reversed text is not listed (dragging it backwards finds nothing).
const WordController& plainWord(const BoardFixture& f) {
    for (const auto& word : f.words()) {
        std::string reversed = word->getWord();
        std::reverse(reversed.begin(), reversed.end());
        if (!f.board->getWordList().getWordController(reversed)) return *word;
    }
    return *f.words().front();
}

class MouseSelection : public ::testing::Test {
protected:
    void SetUp() override {
        f.configure(10, 10, {"E", "S", "NE", "SE"});
        f.buildBoard();
        ASSERT_GT(f.words().size(), 3u);
    }
    BoardFixture f{21};
};

TEST_F(MouseSelection, DraggingFromTheFirstLetterToTheLastFindsTheWord) {
    const WordController& word = plainWord(f);
    f.find(word);
    EXPECT_TRUE(word.isSolved());
    EXPECT_EQ(f.board->getWordList().getSolvedNumberOfWords(), 1);
    auto counter = std::dynamic_pointer_cast<platform::TextField>(f.screen->getChildByName("textField_numberOfWordsSolved"));
    EXPECT_EQ(counter->text(), "1/" + std::to_string(f.words().size()));
    for (const TileController* tile : word.getTileControllersArray()) EXPECT_FALSE(tile->isFree());
    EXPECT_EQ(f.board->getHighlighter()->piecesInUse(), 0);
    EXPECT_FALSE(f.board->isDragging());
    EXPECT_EQ(f.history->getArrayOfNewlyFoundWords(), std::vector<std::string>{word.getWord()});
    std::vector<std::string> played;
    for (const auto& r : f.world.device->headlessAudio().records()) {
        if (r.kind == platform::SoundRecord::Kind::Play) played.push_back(r.label);
    }
    EXPECT_EQ(played, (std::vector<std::string>{"clickGrid", "match"}));
}

TEST_F(MouseSelection, TheLinerReachesTheTilesImageWhenTheLastSparkleEnds) {
    const WordController& word = plainWord(f);
    const TileController& middle = *word.getTileControllersArray()[1];
    const auto& image = *f.board->getLayers().tilesImage();
    auto centrePixel = [&] {
        return image.getPixel32(static_cast<int>(middle.getXPosition() + middle.getWidth() / 2),
                                static_cast<int>(middle.getYPosition() + middle.getHeight() / 2));
    };
    const uint32_t bare = centrePixel();
    f.find(word);
    EXPECT_EQ(centrePixel(), bare);
    const int sparkleFrames = word.getEndingTile()->getMatchedSparkleClip()->totalFrames();
    f.world.ticks(sparkleFrames - 2);
    EXPECT_EQ(centrePixel(), bare);
    f.world.ticks(2);
    EXPECT_NE(centrePixel(), bare);
    // It stays through later redraws.
    f.board->enableDim(true);
    f.board->enableDim(false);
    EXPECT_NE(centrePixel(), bare);
}

TEST_F(MouseSelection, AReversedDragIsNotAFindAndStaysForTenTicks) {
    const WordController& word = plainWord(f);
    f.drag(f.centre(word.getEndingTile()), f.centre(word.getStartingTile()));
    EXPECT_FALSE(word.isSolved());
    EXPECT_EQ(f.board->getWordBar().getWord(), "");
    const int pieces = static_cast<int>(word.getTileControllersArray().size());
    EXPECT_EQ(f.board->getHighlighter()->piecesInUse(), pieces);
    f.world.ticks(GameAreaController::RELEASE_WAIT_TICKS - 1);
    EXPECT_EQ(f.board->getHighlighter()->piecesInUse(), pieces);
    f.world.ticks(1);
    EXPECT_EQ(f.board->getHighlighter()->piecesInUse(), 0);
    EXPECT_FALSE(word.isSolved());
    EXPECT_EQ(f.board->getWordList().getSolvedNumberOfWords(), 0);
}

TEST_F(MouseSelection, ASelectionBegunDuringThePendingWaitIsJudgedWhenItEnds) {
    const WordController& failed = plainWord(f);
    const WordController* other = nullptr;
    for (const auto& w : f.words()) {
        if (w.get() != &failed) other = w.get();
    }
    ASSERT_TRUE(other);
    f.drag(f.centre(failed.getEndingTile()), f.centre(failed.getStartingTile()));
    f.world.ticks(3);
    // A new drag, still held: the wait that the failed one started acts on it.
    auto& stage = f.world.stage();
    const auto first = f.centre(other->getStartingTile()), last = f.centre(other->getEndingTile());
    stage.handlePointerMove(first.x, first.y);
    stage.handlePointerDown(first.x, first.y);
    stage.handlePointerMove(last.x, last.y);
    f.world.ticks(GameAreaController::RELEASE_WAIT_TICKS - 4);
    EXPECT_FALSE(other->isSolved());
    f.world.ticks(1);
    EXPECT_TRUE(other->isSolved());
    EXPECT_FALSE(f.board->isDragging());
}

TEST_F(MouseSelection, ABentRunThatSpellsAWordIsNotAFind) {
    // Spell a listed word along a bent run: one row down over the whole length.
    const WordController& word = plainWord(f);
    const std::string text = word.getWord();
    const int length = static_cast<int>(text.size());
    for (int row = 0; row + 1 < f.board->getNumberOfRows(); ++row) {
        std::vector<TileController*> run;
        for (const Cell& c : traceSelection({row, 0}, {row + 1, length - 1})) {
            run.push_back(f.board->getTileControllerAtRowAndColumn(c.row, c.column));
        }
        for (int i = 0; i < length; ++i) run[static_cast<size_t>(i)]->setValue(text.substr(static_cast<size_t>(i), 1));
        if (!f.board->getWordList().isOnWordsList(run)) continue;  // the bend crossed the word itself
        f.drag(f.centre(row, 0), f.centre(row + 1, length - 1));
        EXPECT_FALSE(f.board->getHighlighter()->isValidHighlight());
        for (int i = 0; i < f.board->getHighlighter()->piecesInUse(); ++i) {
            EXPECT_TRUE(f.board->getHighlighter()->pieces()[static_cast<size_t>(i)]->getChildByName("mc_start_0_0")->visible());
        }
        EXPECT_EQ(f.board->getWordList().getSolvedNumberOfWords(), 0);
        return;
    }
    FAIL() << "no row for a bent copy";
}

/// How often "match" has played so far.
int matchesPlayed(const BoardFixture& f) {
    int n = 0;
    for (const auto& r : f.world.device->headlessAudio().records()) {
        if (r.kind == platform::SoundRecord::Kind::Play && r.label == "match") ++n;
    }
    return n;
}

TEST_F(MouseSelection, OnlyTheTextCountsButAWordIsCountedOnceAndUsedTilesFindNothing) {
    // The shortest such word, so that a row or a column clear of it is left for a copy.
    const WordController* shortest = &plainWord(f);
    for (const auto& w : f.words()) {
        std::string reversed = w->getWord();
        std::reverse(reversed.begin(), reversed.end());
        if (w->getWord().size() < shortest->getWord().size() && !f.board->getWordList().getWordController(reversed)) {
            shortest = w.get();
        }
    }
    const WordController& word = *shortest;
    const std::string text = word.getWord();
    const int length = static_cast<int>(text.size());
    f.find(word);
    ASSERT_TRUE(word.isSolved());
    ASSERT_EQ(matchesPlayed(f), 1);

    // The same tiles again: every one is used, so nothing is found and the run waits to go.
    f.find(word);
    EXPECT_EQ(matchesPlayed(f), 1);
    EXPECT_EQ(f.board->getHighlighter()->piecesInUse(), length);
    f.world.ticks(GameAreaController::RELEASE_WAIT_TICKS);
    EXPECT_EQ(f.board->getHighlighter()->piecesInUse(), 0);

    // A copy of the text elsewhere, along a row or a column of free tiles clear of the word.
    std::vector<TileController*> copy;
    for (int index = 0; index < f.board->getGrid().size() && copy.empty(); ++index) {
        for (const Step step : {Step{1, 0}, Step{0, 1}}) {
            copy = f.board->getGrid().ray(index, step);
            if (static_cast<int>(copy.size()) < length) {
                copy.clear();
                continue;
            }
            copy.resize(static_cast<size_t>(length));
            if (std::none_of(copy.begin(), copy.end(),
                             [&](const TileController* t) { return word.isUsing(t) || !t->isFree(); })) {
                break;
            }
            copy.clear();
        }
    }
    ASSERT_EQ(static_cast<int>(copy.size()), length);
    for (int i = 0; i < length; ++i) copy[static_cast<size_t>(i)]->setValue(text.substr(static_cast<size_t>(i), 1));
    f.drag(f.centre(copy.front()), f.centre(copy.back()));
    EXPECT_EQ(matchesPlayed(f), 2);
    for (const TileController* tile : copy) EXPECT_FALSE(tile->isFree());
    EXPECT_EQ(f.board->getHighlighter()->piecesInUse(), 0);
    EXPECT_EQ(f.board->getWordList().getSolvedNumberOfWords(), 1);
    auto counter = std::dynamic_pointer_cast<platform::TextField>(f.screen->getChildByName("textField_numberOfWordsSolved"));
    EXPECT_EQ(counter->text(), "1/" + std::to_string(f.words().size()));
}

TEST_F(MouseSelection, ClickOnTheFirstLetterThenOnTheLast) {
    const WordController& word = plainWord(f);
    const auto first = f.centre(word.getStartingTile()), last = f.centre(word.getEndingTile());
    auto& stage = f.world.stage();
    stage.handlePointerMove(first.x, first.y);
    stage.handlePointerDown(first.x, first.y);
    stage.handlePointerUp(first.x, first.y);
    EXPECT_TRUE(f.board->isDragging());  // one tile: the selection stays open
    stage.handlePointerMove(last.x, last.y);
    EXPECT_EQ(f.board->getHighlightLength(), static_cast<int>(word.getTileControllersArray().size()));
    stage.handlePointerDown(last.x, last.y);
    EXPECT_TRUE(word.isSolved());
}

TEST_F(MouseSelection, AOneTileClickTwiceLeavesTheTileHighlighted) {
    const auto p = f.centre(2, 2);
    auto& stage = f.world.stage();
    for (int i = 0; i < 2; ++i) {
        stage.handlePointerMove(p.x, p.y);
        stage.handlePointerDown(p.x, p.y);
        stage.handlePointerUp(p.x, p.y);
    }
    f.world.ticks(GameAreaController::RELEASE_WAIT_TICKS * 2);
    EXPECT_EQ(f.board->getHighlighter()->piecesInUse(), 1);
    EXPECT_FALSE(f.board->isDragging());
}

TEST_F(MouseSelection, NoSelectionBeginsUnderTheMenuOrAfterTheGame) {
    f.owner.menuVisible = true;
    EXPECT_FALSE(f.board->handleTileControllerClicked(f.centre(0, 0)));
    f.owner.menuVisible = false;
    f.owner.gameOver = true;
    EXPECT_FALSE(f.board->handleTileControllerClicked(f.centre(0, 0)));
    f.owner.gameOver = false;
    EXPECT_TRUE(f.board->handleTileControllerClicked(f.centre(0, 0)));
}

TEST_F(MouseSelection, TheEndPopupComesOnTheSixtyFirstTickAfterTheLastWord) {
    for (const auto& word : f.words()) f.find(*word);
    ASSERT_TRUE(f.board->getWordList().areAllSolved());
    f.world.ticks(GameAreaController::END_GAME_WAIT_TICKS);
    EXPECT_EQ(f.owner.popups, 0);
    f.world.ticks(1);
    EXPECT_EQ(f.owner.popups, 1);
    f.world.ticks(100);
    EXPECT_EQ(f.owner.popups, 1);
    // The game is over: no new selection.
    EXPECT_FALSE(f.board->handleTileControllerClicked(f.centre(0, 0)));
}

TEST_F(MouseSelection, HintsAndTheFinderFindNothing) {
    const auto solvedBefore = f.board->getWordList().getSolvedNumberOfWords();
    f.board->showHint();
    f.board->showFinder();
    f.world.ticks(100);
    EXPECT_EQ(f.board->getWordList().getSolvedNumberOfWords(), solvedBefore);
    for (const auto& word : f.words()) EXPECT_FALSE(word->isSolved());
}

TEST_F(MouseSelection, AHintSparklesTheFirstLetterOfAnUnfoundWord) {
    // Find every word but one: the hint can only pick that one.
    for (size_t i = 1; i < f.words().size(); ++i) f.find(*f.words()[i]);
    f.world.ticks(40);
    const WordController& left = *f.words()[0];
    f.board->showHint();
    const auto& sparkle = left.getStartingTile()->getSparkleClip();
    EXPECT_EQ(sparkle->parent(), f.board->getLayers().highlightLayer().get());
    EXPECT_EQ(sparkle->currentFrame(), 1);
    f.world.ticks(3);
    f.board->showHint();  // asked again: plays again from the start
    EXPECT_EQ(sparkle->currentFrame(), 1);
    f.world.ticks(sparkle->totalFrames());
    EXPECT_EQ(sparkle->parent(), nullptr);
}

TEST_F(MouseSelection, TheFinderStartsALetterEverySeventhTick) {
    for (size_t i = 1; i < f.words().size(); ++i) f.find(*f.words()[i]);
    f.world.ticks(40);
    const WordController& left = *f.words()[0];
    const auto& tiles = left.getTileControllersArray();
    f.board->showFinder();
    std::vector<int> starts;
    auto started = [&](int tick) {
        for (size_t j = 0; j < tiles.size(); ++j) {
            const auto& s = tiles[j]->getSparkleClip();
            if (s->parent() && s->currentFrame() == 1) starts.push_back(tick * 100 + static_cast<int>(j));
        }
    };
    started(0);
    const int sweep = 7 * static_cast<int>(tiles.size());
    for (int tick = 1; tick <= sweep + 10; ++tick) {
        f.world.ticks(1);
        started(tick);
    }
    std::vector<int> expected;
    for (size_t j = 0; j < tiles.size(); ++j) expected.push_back(static_cast<int>(j) * 7 * 100 + static_cast<int>(j));
    EXPECT_EQ(starts, expected);
    EXPECT_FALSE(left.isShowingFinder());
}

// ---- Touch ----

class TouchSelection : public ::testing::Test {
protected:
    void SetUp() override {
        f.configure(10, 10, {"E", "S", "NE", "SE"});
        f.buildBoard();
        ASSERT_TRUE(f.board->isTouchMode());
        EXPECT_EQ(f.board->getWordBar().getWord(), GameAreaController::PROMPT_TOUCH);
    }
    BoardFixture f{22, platform::HeadlessConfig::phone()};
};

TEST_F(TouchSelection, PhonesDrawAtMediumQualityBetweenRedraws) {
    EXPECT_EQ(f.world.stage().quality(), platform::Quality::Medium);
    f.board->recacheBitmaps();
    EXPECT_EQ(f.world.stage().quality(), platform::Quality::Medium);
}

TEST_F(MouseSelection, DesktopsDrawAtBestQuality) {
    EXPECT_EQ(f.world.stage().quality(), platform::Quality::Best);
}

TEST_F(TouchSelection, ATapThenATapOnTheLastLetterFindsTheWord) {
    const WordController& word = plainWord(f);
    const auto first = f.centre(word.getStartingTile()), last = f.centre(word.getEndingTile());
    f.touch("begin", first);
    f.touch("end", first);
    EXPECT_TRUE(f.board->isDragging());
    EXPECT_EQ(f.board->getHighlightLength(), 1);
    f.world.ticks(20);
    f.touch("begin", last);
    EXPECT_TRUE(word.isSolved());
    EXPECT_FALSE(f.board->isDragging());
    EXPECT_EQ(f.board->getHighlighter()->piecesInUse(), 0);
}

TEST_F(TouchSelection, MovesInTheFirstThreeHundredMillisecondsDoNotExtend) {
    const WordController& word = plainWord(f);
    const auto first = f.centre(word.getStartingTile()), last = f.centre(word.getEndingTile());
    f.touch("begin", first);
    f.touch("move", last);
    EXPECT_EQ(f.board->getHighlightLength(), 1);
    f.world.device->advance(299);
    f.touch("move", last);
    EXPECT_EQ(f.board->getHighlightLength(), 1);
    f.world.device->advance(1);
    f.touch("move", last);
    EXPECT_EQ(f.board->getHighlightLength(), static_cast<int>(word.getTileControllersArray().size()));
    // The drag is judged when the release wait ends, ten ticks after the finger left.
    f.touch("end", last);
    f.world.ticks(GameAreaController::RELEASE_WAIT_TICKS - 1);
    EXPECT_FALSE(word.isSolved());
    f.world.ticks(1);
    EXPECT_TRUE(word.isSolved());
    EXPECT_FALSE(f.board->isDragging());
}

TEST_F(TouchSelection, AFingerThatComesBackBeforeTheWaitEndsGoesOn) {
    const WordController& word = plainWord(f);
    const auto first = f.centre(word.getStartingTile()), last = f.centre(word.getEndingTile());
    f.touch("begin", first);
    f.world.device->advance(400);
    f.touch("move", f.centre(word.getTileControllersArray()[1]));
    f.touch("end", f.centre(word.getTileControllersArray()[1]));
    f.world.ticks(5);
    f.touch("move", last);
    f.world.ticks(30);
    EXPECT_TRUE(f.board->isDragging());
    EXPECT_FALSE(word.isSolved());
    f.touch("end", last);
    f.world.ticks(GameAreaController::RELEASE_WAIT_TICKS);
    EXPECT_TRUE(word.isSolved());
}

TEST_F(TouchSelection, ALiftWithoutASelectionAndASecondFingerDuringADragAreIgnored) {
    const WordController& word = plainWord(f);
    const auto first = f.centre(word.getStartingTile()), last = f.centre(word.getEndingTile());
    f.touch("end", first);
    f.world.ticks(GameAreaController::RELEASE_WAIT_TICKS + 1);
    EXPECT_FALSE(f.board->isDragging());
    EXPECT_EQ(f.board->getHighlighter()->piecesInUse(), 0);

    f.touch("begin", first);
    f.world.device->advance(400);
    f.touch("move", last);
    const int length = static_cast<int>(word.getTileControllersArray().size());
    ASSERT_EQ(f.board->getHighlightLength(), length);
    f.touch("begin", f.centre(word.getTileControllersArray()[1]), 2);
    EXPECT_EQ(f.board->getHighlightLength(), length);
    EXPECT_FALSE(word.isSolved());
}

TEST_F(TouchSelection, AFingerThatLeavesTheGridEndsTheDragAfterTheWait) {
    const WordController& word = plainWord(f);
    const auto first = f.centre(word.getStartingTile()), last = f.centre(word.getEndingTile());
    f.touch("begin", first);
    f.world.device->advance(400);
    f.touch("move", last);
    // Off the game area (its right edge is at 700): the area hears the finger leave.
    f.touch("move", {710, last.y});
    f.world.ticks(GameAreaController::RELEASE_WAIT_TICKS - 1);
    EXPECT_FALSE(word.isSolved());
    f.world.ticks(1);
    EXPECT_TRUE(word.isSolved());
    EXPECT_FALSE(f.board->isDragging());
}

// ---- Nearest tile ----

TEST(NearestTile, TiesGoRightAndTheLimitsAboveAndLeftAreAnEighthOfATile) {
    BoardFixture f(23);
    f.configure(7, 4, {"E"});
    f.buildBoard();
    const auto& layer = *f.board->getLayers().highlightLayer();
    auto tileAt = [&](double x, double y) { return f.board->getClosestTileController(layer.localToGlobal({x, y})); };
    const TileController* t00 = f.board->getTileControllerAtRowAndColumn(0, 0);
    const TileController* t01 = f.board->getTileControllerAtRowAndColumn(0, 1);
    // 7 rows: tiles 82 units wide; the reference point is 41 right of the corner and a quarter
    // of the height below it. Half-way between two reference points the right-hand tile wins.
    ASSERT_EQ(t01->getXPosition() - t00->getXPosition(), 82);
    const double a = 41, b = 20;
    EXPECT_EQ(tileAt(t00->getXPosition() + a + 41, t00->getYPosition() + b), t01);
    EXPECT_EQ(tileAt(t00->getXPosition() + a + 40, t00->getYPosition() + b), t00);
    // The limits count from the grid's coordinate origin: -(41 / 4) on either axis.
    EXPECT_EQ(tileAt(t00->getXPosition() + a, -10), t00);
    EXPECT_EQ(tileAt(t00->getXPosition() + a, -11), nullptr);
    EXPECT_EQ(tileAt(-10, t00->getYPosition() + b), t00);
    EXPECT_EQ(tileAt(-11, t00->getYPosition() + b), nullptr);
    // Right of and below the grid only the 100-unit box limits the search.
    const TileController* last = f.board->getTileControllerAtRowAndColumn(6, 6);
    EXPECT_EQ(tileAt(last->getXPosition() + a + 99, last->getYPosition() + b + 99), last);
    EXPECT_EQ(tileAt(last->getXPosition() + a + 100, last->getYPosition() + b), nullptr);
}

}  // namespace
}  // namespace wordSearch
