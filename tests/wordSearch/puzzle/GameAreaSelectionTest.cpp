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
    // A word that reads the same both ways, or whose mirror is also listed, is passed over:
    // "LEVEL" reversed finds itself in the list. The first word without such a twin is returned,
    // so tests that drag backwards can expect a miss.
    for (const auto& word : f.words()) {
        std::string reversed = word->getWord();
        std::reverse(reversed.begin(), reversed.end());
        if (!f.board->getWordList().getWordController(reversed)) return *word;
    }
    // Reached when every listed word has its reversal in the list; the caller then gets a word
    // whose backwards drag may be a find. The list must not be empty here, or front() is
    // undefined.
    return *f.words().front();
}

// Desktop input on a 10 by 10 board. Tests send pointer events through the stage or call the
// board's handlers directly, then read the outcome from the board, its highlighter and the
// recorded sounds.
class MouseSelection : public ::testing::Test {
protected:
    void SetUp() override {
        f.configure(10, 10, {"E", "S", "NE", "SE"});
        f.buildBoard();
        // Several tests take words by index or need a word besides the chosen one. A fatal failure
        // here keeps the test body from running, so those indexes never reach past the list.
        ASSERT_GT(f.words().size(), 3u);
    }
    BoardFixture f{21};
};

/// Checks that `word` was found, the first find of the board: ticked, counted, its tiles used,
/// offered to the history, with the sounds of a find.
void expectFirstFind(const BoardFixture& f, const WordController& word) {
    EXPECT_TRUE(word.isSolved());
    // The exact count of 1 is why this helper fits only the first find of a test; the history and
    // sound checks below rest on the same condition.
    EXPECT_EQ(f.board->getWordList().getSolvedNumberOfWords(), 1);
    auto counter = std::dynamic_pointer_cast<platform::TextField>(f.screen->getChildByName("textField_numberOfWordsSolved"));
    EXPECT_EQ(counter->text(), "1/" + std::to_string(f.words().size()));
    for (const TileController* tile : word.getTileControllersArray()) EXPECT_FALSE(tile->isFree());
    // A find clears the run at once. A run still shown here would mean that the release was taken
    // for a miss, which keeps its pieces for the release wait.
    EXPECT_EQ(f.board->getHighlighter()->tilesShown(), 0);
    EXPECT_FALSE(f.board->isDragging());
    EXPECT_EQ(f.history->getArrayOfNewlyFoundWords(), std::vector<std::string>{word.getWord()});
    // The whole play log is compared, in order, so an extra "badClick" or a second "match" fails
    // the check just as a missing sound does.
    std::vector<std::string> played;
    for (const auto& r : f.world.device->headlessAudio().records()) {
        if (r.kind == platform::SoundRecord::Kind::Play) played.push_back(r.label);
    }
    EXPECT_EQ(played, (std::vector<std::string>{"clickGrid", "match"}));
}

TEST_F(MouseSelection, DraggingFromTheFirstLetterToTheLastFindsTheWord) {
    const WordController& word = plainWord(f);
    f.find(word);
    expectFirstFind(f, word);
}

TEST_F(MouseSelection, WithWordsFromEitherEndADragFromTheLastLetterToTheFirstIsAFindLikeAnother) {
    // The state changes after SetUp has built the board, so the judging has to respect a setting
    // switched on during play. Without it the same drag is a miss, as the reversed drag test below
    // shows.
    f.settings->setState(GameState::STATE_WORDS_FROM_EITHER_END, true);
    const WordController& word = plainWord(f);
    f.drag(f.centre(word.getEndingTile()), f.centre(word.getStartingTile()));
    expectFirstFind(f, word);
    EXPECT_FALSE(f.board->isReleasePending()) << "no miss is shown";
}

TEST_F(MouseSelection, TheLinerReachesTheTilesImageWhenTheLastSparkleEnds) {
    const WordController& word = plainWord(f);
    // The second letter is sampled because it lies inside the run, where the liner must pass over
    // the centre of the tile.
    const TileController& middle = *word.getTileControllersArray()[1];
    const auto& image = *f.board->getLayers().tilesImage();
    auto centrePixel = [&] {
        return image.getPixel32(static_cast<int>(middle.getXPosition() + middle.getWidth() / 2),
                                static_cast<int>(middle.getYPosition() + middle.getHeight() / 2));
    };
    // Taken before the find, so that the later checks compare the pixel with itself and need not
    // know the tile's colours.
    const uint32_t bare = centrePixel();
    f.find(word);
    EXPECT_EQ(centrePixel(), bare);
    // The last letter's clip sets the moment, since its sparkle is the last to end. With a clip of
    // 20 frames the image must be unchanged after 18 ticks and changed after 20.
    const int sparkleFrames = word.getEndingTile()->getMatchedSparkleClip()->totalFrames();
    f.world.ticks(sparkleFrames - 2);
    EXPECT_EQ(centrePixel(), bare);
    f.world.ticks(2);
    EXPECT_NE(centrePixel(), bare);
    // It stays through later redraws.
    f.board->enableDim(true);
    // Dimming on and off again has to bring the liner back with the tiles. A liner drawn once onto
    // the image and not kept for redraws would vanish here.
    f.board->enableDim(false);
    EXPECT_NE(centrePixel(), bare);
}

TEST_F(MouseSelection, AReversedDragIsNotAFindAndStaysForTenTicks) {
    const WordController& word = plainWord(f);
    // Start and end are swapped, so the run covers the right tiles but spells the word backwards.
    f.drag(f.centre(word.getEndingTile()), f.centre(word.getStartingTile()));
    EXPECT_FALSE(word.isSolved());
    // The word bar is emptied at the release, while the run's pieces stay for the whole wait.
    EXPECT_EQ(f.board->getWordBar().getWord(), "");
    const int pieces = static_cast<int>(word.getTileControllersArray().size());
    EXPECT_EQ(f.board->getHighlighter()->tilesShown(), pieces);
    // Stopping one tick short and then adding one pins the exact tick: the pieces are still there
    // after nine ticks and gone after the tenth.
    f.world.ticks(GameAreaController::RELEASE_WAIT_TICKS - 1);
    EXPECT_EQ(f.board->getHighlighter()->tilesShown(), pieces);
    f.world.ticks(1);
    EXPECT_EQ(f.board->getHighlighter()->tilesShown(), 0);
    EXPECT_FALSE(word.isSolved());
    EXPECT_EQ(f.board->getWordList().getSolvedNumberOfWords(), 0);
}

/// How often a sound has played so far.
int played(const BoardFixture& f, const std::string& label) {
    // Counts from the start of the device's record, not from the last call, so callers compare
    // running totals: 1 after the first match, 2 after the next.
    int n = 0;
    for (const auto& r : f.world.device->headlessAudio().records()) {
        // Only records of kind Play count; other kinds of record with the same label are passed
        // over.
        if (r.kind == platform::SoundRecord::Kind::Play && r.label == label) ++n;
    }
    return n;
}

/// A listed word other than `not`.
const WordController& otherWord(const BoardFixture& f, const WordController& not_) {
    // Words are compared by address, not by text.
    for (const auto& w : f.words()) {
        if (w.get() != &not_) return *w;
    }
    // With a single listed word there is no other, and the caller gets back the one it passed in.
    return not_;
}

TEST_F(MouseSelection, ADragBegunFiveTicksAfterAMissIsJudgedOnlyAtItsOwnRelease) {
    const WordController& failed = plainWord(f);
    const WordController& other = otherWord(f, failed);
    // Makes a miss, which starts the release wait that the rest of the test must see cancelled.
    f.drag(f.centre(failed.getEndingTile()), f.centre(failed.getStartingTile()));
    f.world.ticks(5);
    // A new drag, still held when the failed run's wait would have ended: the old run goes at
    // once, the new one stays open.
    auto& stage = f.world.stage();
    const auto first = f.centre(other.getStartingTile()), last = f.centre(other.getEndingTile());
    stage.handlePointerMove(first.x, first.y);
    stage.handlePointerDown(first.x, first.y);
    // The press drops the failed run and its wait together. If only the pieces went, the old wait
    // would still be running and could end the new drag.
    EXPECT_EQ(f.board->getHighlightLength(), 1);
    EXPECT_FALSE(f.board->isReleasePending());
    stage.handlePointerMove(last.x, last.y);
    // Twice the wait, with the button held: a countdown left over from the miss would run out here
    // and judge or clear the new run before its release.
    f.world.ticks(GameAreaController::RELEASE_WAIT_TICKS * 2);
    EXPECT_FALSE(other.isSolved());
    EXPECT_TRUE(f.board->isDragging());
    EXPECT_EQ(f.board->getHighlightLength(), static_cast<int>(other.getTileControllersArray().size()));
    stage.handlePointerUp(last.x, last.y);
    // No ticks pass after the release: a mouse drag is judged in the release event itself, unlike
    // a touch drag, which waits.
    EXPECT_TRUE(other.isSolved());
    EXPECT_FALSE(f.board->isDragging());
}

TEST_F(MouseSelection, AMissPlaysBadClickAndShakesTheRunBeforeItGoes) {
    const WordController& word = plainWord(f);
    f.drag(f.centre(word.getEndingTile()), f.centre(word.getStartingTile()));
    // The sound belongs to the release, before any tick has passed.
    EXPECT_EQ(played(f, "badClick"), 1);
    const HighlightController& h = *f.board->getHighlighter();
    EXPECT_TRUE(h.isShowingMiss());
    std::vector<double> offsets;
    // Samples the band after each of the first nine ticks. The tenth is left out because it takes
    // the run away, and the miss look with it.
    for (int i = 0; i < GameAreaController::RELEASE_WAIT_TICKS - 1; ++i) {
        f.world.ticks(1);
        offsets.push_back(h.selectionBand()->x());
        EXPECT_TRUE(h.isShowingMiss()) << i;
    }
    // It swings both ways, at least the shake's least reach, and comes to rest.
    EXPECT_GE(*std::max_element(offsets.begin(), offsets.end()), HighlightController::SHAKE_MIN_UNITS);
    EXPECT_LE(*std::min_element(offsets.begin(), offsets.end()), -HighlightController::SHAKE_MIN_UNITS);
    // The shake must be back at zero on the last tick before the run goes, so that the pieces do
    // not vanish while off their tiles.
    EXPECT_EQ(offsets.back(), 0);
    f.world.ticks(1);
    EXPECT_EQ(h.tilesShown(), 0);
    EXPECT_FALSE(h.isShowingMiss());
    // Still one: the end of the wait clears the run without sounding the miss again.
    EXPECT_EQ(played(f, "badClick"), 1);
    // The next selection has the live look again.
    const auto start = f.centre(word.getEndingTile());
    f.world.stage().handlePointerDown(start.x, start.y);
    EXPECT_EQ(h.tilesShown(), 1);
    EXPECT_FALSE(h.isShowingMiss());
    // A band left shifted by the shake would draw the new selection beside its tiles.
    EXPECT_EQ(h.selectionBand()->x(), 0);
}

TEST_F(MouseSelection, ADragAtASlightlyWrongAngleSnapsToTheStraightRun) {
    const WordController& word = plainWord(f);
    const TileController& start = *word.getStartingTile();
    const TileController& end = *word.getEndingTile();
    // Aim past the last letter and a third of a tile off the line, across it: a bent run
    // without snapping.
    const auto first = f.centre(&start), last = f.centre(&end);
    // A third of a tile stays inside the last letter's own width but is far enough off the line to
    // tell snapping from plain tile picking.
    const double across = start.getWidth() / 3;
    const double dx = word.getDirectionX(), dy = word.getDirectionY();
    // Turning the direction (dx, dy) into (-dy, dx) gives a shift at right angles to the word. For
    // a word running right, (1, 0), the aim moves straight down by a third of a tile.
    const platform::Point aim{last.x - dy * across, last.y + dx * across};
    f.drag(first, aim, 12);
    EXPECT_TRUE(word.isSolved());
}

TEST_F(MouseSelection, TheRunFollowsTheProjectionAndStopsAtTheEdge) {
    auto& stage = f.world.stage();
    const auto p = f.centre(2, 2);
    // The offsets in the table are in tiles; this width turns them into stage distances on both
    // axes.
    const double w = f.board->getTileControllerAtRowAndColumn(2, 2)->getWidth();
    stage.handlePointerMove(p.x, p.y);
    stage.handlePointerDown(p.x, p.y);
    // Each case is an offset from the centre of tile (2, 2) and the tile where the run must end.
    // The aim goes to the nearest of the eight directions, its projected length is rounded, and
    // the grid's edge cuts it. For {2.0, 2.3} the projection is (2.0 + 2.3) / 2 = 2.15 steps, so
    // the run ends at (4, 4); {-2.8, 0.4} rounds to 3 steps, but only two columns lie to the left.
    const struct {
        double dx, dy;
        int endRow, endColumn;
    } cases[] = {
        {0.3, 0.2, 2, 2},      // inside the start tile
        {2.4, 0.9, 2, 4},      // mostly right: along the row, 2.4 tiles -> 2
        {2.6, 0.9, 2, 5},      // 2.6 -> 3
        {2.0, 2.3, 4, 4},      // down-right diagonal, projection 2.15 -> 2
        {-1.1, 3.0, 5, 2},     // mostly down: column
        {-2.8, 0.4, 2, 0},     // off the grid to the left: the edge
        {2.7, -2.7, 0, 4},     // up-right: two tiles to the top edge
    };
    for (const auto& c : cases) {
        // The button stays down through all the cases, so each move must turn, lengthen or shorten
        // the same run with nothing left from the aim before.
        stage.handlePointerMove(p.x + c.dx * w, p.y + c.dy * w);
        const auto& tiles = f.board->getHighlighter()->getHighlighterTileControllersArray();
        // Stops the test before back() is called on an empty run, which would be undefined.
        ASSERT_FALSE(tiles.empty());
        EXPECT_EQ(tiles.back()->getRowIndex(), c.endRow) << c.dx << "," << c.dy;
        EXPECT_EQ(tiles.back()->getColumnIndex(), c.endColumn) << c.dx << "," << c.dy;
        // Holds for the first case too: a run of a single tile counts as a valid highlight.
        EXPECT_TRUE(f.board->getHighlighter()->isValidHighlight());
    }
}

TEST_F(MouseSelection, AReleaseAnywhereEndsAndJudgesTheDrag) {
    // Over the word list, outside the game area, and outside the window's stage. Outside the
    // game area the pointer no longer aims the run: what it last showed is judged.
    const platform::Point releases[] = {{800, 300}, {1060, 710}, {-40, 900}};
    // One word for each release point, because a solved word's tiles are used and cannot be found
    // a second time. SetUp has made sure there are enough words.
    const WordController* words[] = {f.words()[0].get(), f.words()[1].get(), f.words()[2].get()};
    auto& stage = f.world.stage();
    for (size_t i = 0; i < std::size(releases); ++i) {
        const WordController& word = *words[i];
        const auto first = f.centre(word.getStartingTile()), last = f.centre(word.getEndingTile());
        stage.handlePointerMove(first.x, first.y);
        stage.handlePointerDown(first.x, first.y);
        // The run is aimed at the last letter first; the next move carries the pointer away with
        // the button still held, and the release there must still find the word.
        stage.handlePointerMove(last.x, last.y);
        stage.handlePointerMove(releases[i].x, releases[i].y);
        stage.handlePointerUp(releases[i].x, releases[i].y);
        EXPECT_TRUE(word.isSolved()) << i;
        EXPECT_FALSE(f.board->isDragging()) << i;
        // With no button held, moving over the grid changes nothing.
        stage.handlePointerMove(first.x, first.y);
        // Movement extends a run only while a selection is open; the release has closed this one.
        EXPECT_EQ(f.board->getHighlighter()->tilesShown(), 0);
    }
}

TEST_F(MouseSelection, ABentRunThatSpellsAWordIsNotAFind) {
    // Spell a listed word along a bent run: one row down over the whole length. Input always
    // aims straight, so the run is laid by hand. A word that every such run crosses (one
    // spanning the grid) cannot be copied this way: the next word is tried.
    for (const auto& listed : f.words()) {
        const std::string text = listed->getWord();
        const int length = static_cast<int>(text.size());
        // The run ends one row further down, so the last row cannot start one.
        for (int row = 0; row + 1 < f.board->getNumberOfRows(); ++row) {
            std::vector<TileController*> run;
            // The traced cells go from the first column of one row to the next row, as many
            // columns across as the word has letters, so the line has to bend on the way.
            for (const Cell& c : traceSelection({row, 0}, {row + 1, length - 1})) {
                run.push_back(f.board->getTileControllerAtRowAndColumn(c.row, c.column));
            }
            // Writing over the word's own tiles would change the listed word itself, so such a row
            // is skipped.
            if (std::any_of(run.begin(), run.end(), [&](const TileController* t) { return listed->isUsing(t); }))
                continue;  // the bend crosses the word itself
            // Lays one letter on each traced tile, so the run reads exactly like the listed word.
            for (int i = 0; i < length; ++i) run[static_cast<size_t>(i)]->setValue(text.substr(static_cast<size_t>(i), 1));
            // The precondition that gives the test its meaning: the text alone matches the list,
            // so only the run's shape can make the release fail.
            ASSERT_TRUE(f.board->getWordList().isOnWordsList(run));
            // Goes straight to the highlighter, past the board's input handling, which would snap
            // the aim to a straight line.
            f.board->getHighlighter()->startHighlighting(run.front());
            f.board->getHighlighter()->highlightTo(run.back());
            EXPECT_FALSE(f.board->getHighlighter()->isValidHighlight());
            EXPECT_FALSE(f.board->handleTileControllerReleased());
            EXPECT_EQ(f.board->getWordList().getSolvedNumberOfWords(), 0);
            // One bent copy is enough; the outer loops exist only to find a place for it.
            return;
        }
    }
    // Without a usable row nothing has been checked, so the test fails instead of passing empty.
    FAIL() << "no row for a bent copy";
}

TEST_F(MouseSelection, OnlyTheTextCountsButAWordIsCountedOnceAndUsedTilesFindNothing) {
    // The shortest such word, so that a row or a column clear of it is left for a copy.
    const WordController* shortest = &plainWord(f);
    // The same condition as in plainWord, with a strict comparison on length, so the earlier of
    // two equally short words is kept.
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
    // Sets the base for the counts that follow: 1 after this find, still 1 after the repeat, 2
    // after the copy.
    ASSERT_EQ(played(f, "match"), 1);

    // The same tiles again: every one is used, so nothing is found and the run waits to go.
    f.find(word);
    EXPECT_EQ(played(f, "match"), 1);
    // The repeat goes the way of a miss: the run stays shown until the wait is over.
    EXPECT_EQ(f.board->getHighlighter()->tilesShown(), length);
    f.world.ticks(GameAreaController::RELEASE_WAIT_TICKS);
    EXPECT_EQ(f.board->getHighlighter()->tilesShown(), 0);

    // A copy of the text elsewhere, along a row or a column of free tiles clear of the word.
    std::vector<TileController*> copy;
    // Tries each tile as a start in both directions. An empty `copy` means no place yet, which is
    // why every rejected candidate is cleared.
    for (int index = 0; index < f.board->getGrid().size() && copy.empty(); ++index) {
        for (const Step step : {Step{1, 0}, Step{0, 1}}) {
            // The ray runs on to the grid's edge, so it may be too short for the word or longer
            // than it; the first is dropped, the second cut to length.
            copy = f.board->getGrid().ray(index, step);
            if (static_cast<int>(copy.size()) < length) {
                copy.clear();
                continue;
            }
            copy.resize(static_cast<size_t>(length));
            // Free tiles are required because a used one would make the drag find nothing, and
            // tiles of the word itself would not be a copy elsewhere.
            if (std::none_of(copy.begin(), copy.end(),
                             [&](const TileController* t) { return word.isUsing(t) || !t->isFree(); })) {
                // Leaves only the inner loop; the outer one stops because `copy` is no longer
                // empty.
                break;
            }
            copy.clear();
        }
    }
    // Fails here if no stretch was clear, before the letters are written.
    ASSERT_EQ(static_cast<int>(copy.size()), length);
    for (int i = 0; i < length; ++i) copy[static_cast<size_t>(i)]->setValue(text.substr(static_cast<size_t>(i), 1));
    f.drag(f.centre(copy.front()), f.centre(copy.back()));
    // The copy is treated as a find, with its sound and its tiles used, since the judging goes by
    // the text and not by where the word was placed.
    EXPECT_EQ(played(f, "match"), 2);
    for (const TileController* tile : copy) EXPECT_FALSE(tile->isFree());
    EXPECT_EQ(f.board->getHighlighter()->tilesShown(), 0);
    // The word was already solved, so the second find adds nothing to the count or to the
    // counter's text.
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
    // No button is held: while a selection is open, plain movement aims the run.
    EXPECT_EQ(f.board->getHighlightLength(), static_cast<int>(word.getTileControllersArray().size()));
    // The second press judges the run; no release is sent.
    stage.handlePointerDown(last.x, last.y);
    EXPECT_TRUE(word.isSolved());
}

TEST_F(MouseSelection, ASecondClickOnTheSameTileClosesTheSelectionCleanly) {
    const auto p = f.centre(2, 2);
    auto& stage = f.world.stage();
    for (int i = 0; i < 2; ++i) {
        stage.handlePointerMove(p.x, p.y);
        stage.handlePointerDown(p.x, p.y);
        stage.handlePointerUp(p.x, p.y);
        // The first click leaves the selection open and the second closes it, so isDragging() is
        // true only after round 0.
        EXPECT_EQ(f.board->isDragging(), i == 0);
    }
    EXPECT_EQ(f.board->getHighlighter()->tilesShown(), 0);
    EXPECT_EQ(f.piecesShown(), 0);
    EXPECT_EQ(f.board->getWordBar().getWord(), "");
    // Closing a one-tile selection is not a miss and must stay silent.
    EXPECT_EQ(played(f, "badClick"), 0);
}

TEST_F(MouseSelection, NoSelectionBeginsUnderTheMenuOrAfterTheGame) {
    f.owner.menuVisible = true;
    // The handler is called directly; its result tells whether a selection began.
    EXPECT_FALSE(f.board->handleTileControllerClicked(f.centre(0, 0)));
    f.owner.menuVisible = false;
    f.owner.gameOver = true;
    EXPECT_FALSE(f.board->handleTileControllerClicked(f.centre(0, 0)));
    f.owner.gameOver = false;
    // The same point is accepted once both flags are off, which shows that the refusals came from
    // the flags and not from the place clicked.
    EXPECT_TRUE(f.board->handleTileControllerClicked(f.centre(0, 0)));
}

TEST_F(MouseSelection, TheEndPopupComesOnTheSixtyFirstTickAfterTheLastWord) {
    for (const auto& word : f.words()) f.find(*word);
    ASSERT_TRUE(f.board->getWordList().areAllSolved());
    // The popup does not come on the tick that completes the wait but on the one after it: none
    // after 60 ticks, one after 61.
    f.world.ticks(GameAreaController::END_GAME_WAIT_TICKS);
    EXPECT_EQ(f.owner.popups, 0);
    f.world.ticks(1);
    EXPECT_EQ(f.owner.popups, 1);
    f.world.ticks(100);
    // A wait that was not stopped after firing would raise the popup again within these ticks.
    EXPECT_EQ(f.owner.popups, 1);
    // The game is over: no new selection.
    EXPECT_FALSE(f.board->handleTileControllerClicked(f.centre(0, 0)));
}

TEST_F(MouseSelection, HintsAndTheFinderFindNothing) {
    const auto solvedBefore = f.board->getWordList().getSolvedNumberOfWords();
    f.board->showHint();
    f.board->showFinder();
    // Long enough for a whole finder sweep: at seven ticks a letter, a word across this grid has
    // at most ten letters and takes 70 ticks.
    f.world.ticks(100);
    EXPECT_EQ(f.board->getWordList().getSolvedNumberOfWords(), solvedBefore);
    for (const auto& word : f.words()) EXPECT_FALSE(word->isSolved());
}

TEST_F(MouseSelection, AHintSparklesThenKeepsARingUntilTheWordIsFound) {
    // Find every word but one: the hint can only pick that one.
    for (size_t i = 1; i < f.words().size(); ++i) f.find(*f.words()[i]);
    f.world.ticks(40);
    const WordController& left = *f.words()[0];
    const auto& tiles = left.getTileControllersArray();
    const auto& layer = f.board->getLayers().highlightLayer();
    f.board->showHint();
    const auto& sparkle = tiles[0]->getSparkleClip();
    // The clip hangs on the highlight layer only while it plays; its parent tells whether it is
    // showing.
    EXPECT_EQ(sparkle->parent(), layer.get());
    EXPECT_EQ(sparkle->currentFrame(), 1);
    f.world.ticks(sparkle->totalFrames());
    EXPECT_EQ(sparkle->parent(), nullptr);
    // The sparkle has gone; the ring stays.
    EXPECT_EQ(tiles[0]->getHintRingClip()->parent(), layer.get());
    // One hint reveals one letter, so the second tile has no ring yet.
    EXPECT_FALSE(tiles[1]->isShowingHintRing());
    // A second hint on the same word: its second letter sparkles and gets a ring too.
    f.world.ticks(100);
    f.board->showHint();
    EXPECT_EQ(tiles[1]->getSparkleClip()->currentFrame(), 1);
    EXPECT_TRUE(tiles[0]->isShowingHintRing());
    EXPECT_TRUE(tiles[1]->isShowingHintRing());
    EXPECT_FALSE(tiles[2]->isShowingHintRing());
    f.find(left);
    // The rings go with the find, on every tile of the word.
    for (const TileController* tile : tiles) EXPECT_FALSE(tile->isShowingHintRing());
}

TEST_F(MouseSelection, AHintOnAnotherWordTakesTheRingsOfTheFirstAway) {
    // Two words left; hints until both have been picked.
    for (size_t i = 2; i < f.words().size(); ++i) f.find(*f.words()[i]);
    const WordController* a = f.words()[0].get();
    const WordController* b = f.words()[1].get();
    const WordController* last = nullptr;
    // Either of the two words may be picked, so hints are repeated until the pick changes.
    for (int i = 0; i < 50; ++i) {
        f.board->showHint();
        const WordController* hinted = f.board->getWordList().getHintedWord();
        const WordController* other = hinted == a ? b : a;
        EXPECT_TRUE(hinted->getStartingTile()->isShowingHintRing());
        // Rings of the other word only where the two share a tile.
        for (const TileController* tile : other->getTileControllersArray()) {
            // A shared tile may rightly carry a ring for the hinted word, so only tiles outside
            // that word are checked.
            if (!hinted->isUsing(tile)) {
                EXPECT_FALSE(tile->isShowingHintRing());
            }
        }
        // Returns only after the ring checks above have run on the very hint that changed words,
        // so the move itself has been tested.
        if (last && last != hinted) return;
        last = hinted;
    }
    FAIL() << "the hint never moved to the other word";
}

TEST_F(MouseSelection, TheFinderStartsALetterEverySeventhTick) {
    for (size_t i = 1; i < f.words().size(); ++i) f.find(*f.words()[i]);
    f.world.ticks(40);
    const WordController& left = *f.words()[0];
    const auto& tiles = left.getTileControllersArray();
    f.board->showFinder();
    std::vector<int> starts;
    // Notes which letters have just begun, packing tick and letter index into one number: the
    // third letter starting on tick 14 gives 14 * 100 + 2 = 1402. A clip that is attached and on
    // frame 1 counts as just begun.
    auto started = [&](int tick) {
        for (size_t j = 0; j < tiles.size(); ++j) {
            const auto& s = tiles[j]->getSparkleClip();
            if (s->parent() && s->currentFrame() == 1) starts.push_back(tick * 100 + static_cast<int>(j));
        }
    };
    // Letter 0 starts inside showFinder() itself, so it is recorded before the first tick.
    started(0);
    // Seven ticks for each letter: 35 for a word of five. The loop goes ten ticks further to catch
    // a late or repeated start, which would make the lists differ.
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
        // Everything in this fixture depends on the phone configuration putting the board into
        // touch mode, so the tests stop here if it has not.
        ASSERT_TRUE(f.board->isTouchMode());
        EXPECT_EQ(f.board->getWordBar().getWord(), GameAreaController::PROMPT_TOUCH);
    }
    /// A touch drag past the tap window from `first` to `last`, the finger still down.
    void touchDrag(platform::Point first, platform::Point last) {
        f.touch("begin", first);
        // Puts the clock past the 300 ms tap window, so that the following move extends the run
        // instead of being taken as part of a tap.
        f.world.device->advance(400);
        f.touch("move", last);
    }
    BoardFixture f{22, platform::HeadlessConfig::phone()};
};

TEST_F(TouchSelection, PhonesDrawAtMediumQualityBetweenRedraws) {
    EXPECT_EQ(f.world.stage().quality(), platform::Quality::Medium);
    f.board->recacheBitmaps();
    // Whatever quality the redraw itself uses, it must be back at Medium when the call returns.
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
    // Lifting the finger from a one-tile selection neither closes nor judges it; that is what
    // makes tapping two letters possible.
    EXPECT_TRUE(f.board->isDragging());
    EXPECT_EQ(f.board->getHighlightLength(), 1);
    // Twice the release wait: the open one-tile selection must not time out.
    f.world.ticks(20);
    f.touch("begin", last);
    // The second tap is judged when the finger lands, with no "end" sent and no ticks passed.
    EXPECT_TRUE(word.isSolved());
    EXPECT_FALSE(f.board->isDragging());
    EXPECT_EQ(f.board->getHighlighter()->tilesShown(), 0);
}

TEST_F(TouchSelection, MovesInTheFirstThreeHundredMillisecondsDoNotExtend) {
    const WordController& word = plainWord(f);
    const auto first = f.centre(word.getStartingTile()), last = f.centre(word.getEndingTile());
    f.touch("begin", first);
    // The same move is sent at 0, 299 and 300 ms after the touch began. Only the last one extends
    // the run, so the window is already over at exactly 300.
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
    // Even a correct run is not a find while the wait lasts, because the finger may still come
    // back.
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
    // Lifts the finger on the second letter, which starts the wait with the run incomplete.
    f.touch("end", f.centre(word.getTileControllersArray()[1]));
    f.world.ticks(5);
    // The move arrives halfway through the wait and has to cancel it; the 30 ticks that follow
    // would otherwise judge the run with the finger still down.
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
    // An "end" with no "begin" before it must not start a wait or leave anything to judge.
    f.touch("end", first);
    f.world.ticks(GameAreaController::RELEASE_WAIT_TICKS + 1);
    EXPECT_FALSE(f.board->isDragging());
    EXPECT_EQ(f.board->getHighlighter()->tilesShown(), 0);

    touchDrag(first, last);
    const int length = static_cast<int>(word.getTileControllersArray().size());
    ASSERT_EQ(f.board->getHighlightLength(), length);
    // The last argument marks a second finger. It lands on a tile of the run, where a new
    // selection or an early judgement would show in the length or in the solved flag.
    f.touch("begin", f.centre(word.getTileControllersArray()[1]), 2);
    EXPECT_EQ(f.board->getHighlightLength(), length);
    EXPECT_FALSE(word.isSolved());
}

TEST_F(TouchSelection, AFingerThatLeavesTheGridEndsTheDragAfterTheWait) {
    const WordController& word = plainWord(f);
    const auto first = f.centre(word.getStartingTile()), last = f.centre(word.getEndingTile());
    touchDrag(first, last);
    // Off the game area (its right edge is at 700): the area hears the finger leave.
    f.touch("move", {710, last.y});
    f.world.ticks(GameAreaController::RELEASE_WAIT_TICKS - 1);
    EXPECT_FALSE(word.isSolved());
    f.world.ticks(1);
    EXPECT_TRUE(word.isSolved());
    EXPECT_FALSE(f.board->isDragging());
}

TEST_F(TouchSelection, ADoubleTapOnOneTileClosesTheSelectionCleanly) {
    const auto p = f.centre(3, 3);
    f.touch("begin", p);
    f.touch("end", p);
    // The second tap comes well inside the length of a release wait, when a countdown wrongly
    // started by the first would still be running.
    f.world.ticks(4);
    f.touch("begin", p);
    f.touch("end", p);
    EXPECT_FALSE(f.board->isDragging());
    EXPECT_EQ(f.piecesShown(), 0);
    EXPECT_EQ(f.board->getWordBar().getWord(), "");
    // Outlasts any wait the two taps could have started, so pieces shown again late would be
    // caught.
    f.world.ticks(GameAreaController::RELEASE_WAIT_TICKS * 2);
    EXPECT_EQ(f.piecesShown(), 0);
}

TEST_F(TouchSelection, ASecondTapOffTheLineStillJudgesTheStraightRun) {
    const WordController& word = plainWord(f);
    const auto first = f.centre(word.getStartingTile()), last = f.centre(word.getEndingTile());
    const double across = word.getStartingTile()->getWidth() / 3;
    f.touch("begin", first);
    f.touch("end", first);
    // The tap lands a third of a tile to the side of the last letter, at right angles to the word.
    // No move comes before it, so the touch itself has to aim the run, snap it and judge it.
    f.touch("begin", {last.x - word.getDirectionY() * across, last.y + word.getDirectionX() * across});
    EXPECT_TRUE(word.isSolved());
}

TEST_F(TouchSelection, ANewTouchJudgesTheLiftedDragAtOnce) {
    const WordController& word = plainWord(f);
    const auto first = f.centre(word.getStartingTile()), last = f.centre(word.getEndingTile());
    touchDrag(first, last);
    f.touch("end", last);
    // Only three of the wait's ten ticks have passed, so the lifted run is still unjudged when the
    // next finger lands.
    f.world.ticks(3);
    f.touch("begin", f.centre(0, 0));
    // The order matters: the old run is judged first and only then replaced. Starting the new
    // selection first would lose the find.
    EXPECT_TRUE(word.isSolved());
    EXPECT_TRUE(f.board->isDragging());
    EXPECT_EQ(f.board->getHighlightLength(), 1);
}

// ---- The tile under the pointer ----

TEST(TileUnderPointer, ThePressedSquareIsTheTileAndJustOutsideTheNearest) {
    BoardFixture f(23);
    f.configure(12, 4, {"E"});
    f.buildBoard();
    const auto& layer = *f.board->getLayers().highlightLayer();
    // Tile positions are in the highlight layer's coordinates while the board expects a stage
    // point, so each probe is converted first.
    auto tileAt = [&](double x, double y) { return f.board->getClosestTileController(layer.localToGlobal({x, y})); };
    const TileController* t = f.board->getTileControllerAtRowAndColumn(5, 5);
    const double w = t->getWidth(), h = t->getHeight();
    // The fixed offsets below rely on this size: with tiles of at least 40 units, 12 from the
    // centre is still inside the square and 10 outside the corner is within the half-tile limit.
    ASSERT_GE(w, 40);
    const double cx = t->getXPosition() + w / 2, cy = t->getYPosition() + h / 2;
    // Anywhere in the square, 12 units below the centre included.
    const struct {
        // Offsets from the tile's centre. The left and top edges belong to the tile, so -w / 2 and
        // -h / 2 are used exactly; on the right and bottom the probes stop one unit short.
        double dx, dy;
    } inside[] = {{0, 12}, {0, -12}, {0, h / 2 - 1}, {0, -h / 2}, {-w / 2, 0}, {w / 2 - 1, h / 2 - 1}, {-w / 2, -h / 2}};
    for (const auto& c : inside) EXPECT_EQ(tileAt(cx + c.dx, cy + c.dy), t) << c.dx << "," << c.dy;
    // One unit past the bottom edge belongs to the tile in the next row.
    EXPECT_EQ(tileAt(cx, cy + h / 2 + 1), f.board->getTileControllerAtRowAndColumn(6, 5));
    // Just outside the grid: the nearest tile; half a tile out is the limit.
    const TileController* corner = f.board->getTileControllerAtRowAndColumn(0, 0);
    const TileController* last = f.board->getTileControllerAtRowAndColumn(11, 11);
    EXPECT_EQ(tileAt(corner->getXPosition() - 10, corner->getYPosition() - 10), corner);
    // A third of a tile beyond the right edge: with a width of 48 that is 16 units out, under the
    // limit of 24, so the edge tile is still picked.
    EXPECT_EQ(tileAt(last->getXPosition() + w + w / 3, last->getYPosition() + h / 2), last);
    // A full tile out is beyond the limit, and the answer is null instead of the nearest tile; the
    // next check does the same below the grid.
    EXPECT_EQ(tileAt(corner->getXPosition() - w, corner->getYPosition() + h / 2), nullptr);
    EXPECT_EQ(tileAt(last->getXPosition() + h / 2, last->getYPosition() + h + w), nullptr);
}

}  // namespace
}  // namespace wordSearch
