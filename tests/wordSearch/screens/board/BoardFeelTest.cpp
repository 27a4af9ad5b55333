// How the board feels through the real game: a release over the word list, found words that
// keep their shade, the many-colour highlighter on the list, the hint's ring and the finder on
// the largest board, and a loader with nothing behind it.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "support/Showing.h"
#include "platform/display/TextField.h"
#include "platform/headless/HeadlessDevice.h"
#include "PlaySupport.h"
#include "wordSearch/shell/LeavingGuard.h"
#include "wordSearch/model/persistence/GameState.h"
#include "wordSearch/puzzle/BoardLayers.h"
#include "wordSearch/puzzle/GameAreaController.h"
#include "wordSearch/puzzle/HighlightController.h"
#include "wordSearch/puzzle/WordController.h"
#include "wordSearch/puzzle/WordListPanelController.h"
#include "wordSearch/screens/BoardScreenController.h"

namespace wordSearch::testing {
namespace {

using testSupport::showing;

class BoardFeel : public GameFixture {
protected:
    // Neither accessor checks for null, so they are for use once openBoard() has gone past the
    // setup screen.
    BoardScreenController& screen() { return *mGame->boardScreen(); }
    GameAreaController& board() { return *screen().board(); }

    /// A new game of `size` × `size` in the highlighter pair given, up to its ready board.
    void openBoard(int size = 12, const char* highlighter = "Highlighter", const char* liner = "Highlighter",
                   platform::HeadlessConfig config = {}) {
        startGame(config);
        activate();
        ticks(2);
        GameState& settings = *mGame->gameState();
        settings.setState(GameState::STATE_NUMBER_OF_ROWS, size);
        settings.setState(GameState::STATE_NUMBER_OF_COLUMNS, size);
        settings.setState(GameState::STATE_HIGHLIGHTER_NAME, highlighter);
        settings.setState(GameState::STATE_HIGHLIGHT_LINER_NAME, liner);
        click("TitleScreen/btn_start");
        click("PreGameScreen/btn_continue");
        waitForBoard();
    }
    void waitForBoard() {
        ticks(1);
        for (int i = 0; i < 3000 && !screen().isDoneGeneratingBoard(); ++i) ticks(1);
        ASSERT_TRUE(screen().isDoneGeneratingBoard());
        for (const char* tooltip : {"BoardScreen/mc_tooltip", "BoardScreen/mc_tooltipWordListScroll"})
            if (showing(node(tooltip))) click(std::string(tooltip) + "/btn_close");
        ticks(1);
    }
    /// Where the listed word lies: its first and last tile centres.
    std::pair<platform::Point, platform::Point> ends(const WordController& word) {
        return {board().tileCentreOnStage(*word.getStartingTile()), board().tileCentreOnStage(*word.getEndingTile())};
    }
    void find(const WordController& word) {
        const auto [a, b] = ends(word);
        dragOnStage(mRuntime->stage(), a, b);
    }
    const std::vector<std::unique_ptr<WordController>>& words() { return board().getWordList().getWordControllers(); }
    /// The tiles image's pixel at the centre of a word's second letter: on its liner (the
    /// letters are drawn apart).
    /// The liner's pixel at the centre of a letter of the word that no other listed word crosses
    /// (the second letter when every one is crossed).
    uint32_t linerPixel(const WordController& word) {
        const TileController* own = word.getTileControllersArray()[1];
        for (const TileController* tile : word.getTileControllersArray()) {
            const bool crossed = std::any_of(words().begin(), words().end(), [&](const auto& other) {
                return other.get() != &word && other->isUsing(tile);
            });
            if (!crossed) {
                own = tile;
                break;
            }
        }
        const TileController& t = *own;
        return board().getLayers().tilesImage()->getPixel32(static_cast<int>(t.getXPosition() + t.getWidth() / 2),
                                                            static_cast<int>(t.getYPosition() + t.getHeight() / 2));
    }
};

TEST_F(BoardFeel, AReleaseOverTheWordListFindsTheWord) {
    openBoard();
    const WordController& word = *words().front();
    const auto [first, last] = ends(word);
    auto& stage = mRuntime->stage();
    const auto list = node("BoardScreen/mc_wordListPanel");
    ASSERT_TRUE(list);
    // Bounds are taken in stage coordinates, the ones the pointer calls use.
    const auto bounds = list->getBounds(&stage);
    stage.handlePointerMove(first.x, first.y);
    stage.handlePointerDown(first.x, first.y);
    // The drag reaches the last tile first, so the word is fully selected before the pointer
    // leaves the letters for the list.
    stage.handlePointerMove(last.x, last.y);
    const platform::Point over{bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
    stage.handlePointerMove(over.x, over.y);
    stage.handlePointerUp(over.x, over.y);
    // No tick has passed since the release: a correct word is judged at once, without the wait
    // that follows a miss.
    EXPECT_TRUE(word.isSolved());
    EXPECT_FALSE(board().isDragging());
}

TEST_F(BoardFeel, APressTwelveUnitsBelowATilesCentrePicksThatTile) {
    openBoard();
    const TileController& sample = *words().front()->getStartingTile();
    // The lower limit also keeps the shifted point inside its tile: at a height of 40 the edge is
    // 20 below the centre, and 12 stays within it.
    ASSERT_GE(sample.getHeight(), 40);  // 12 units is more than a quarter of the tile
    for (size_t i = 0; i < 3; ++i) {
        const WordController& word = *words()[i];
        const auto [first, last] = ends(word);
        // Both ends move by the same amount, so the drag stays parallel to the word and only the
        // choice of tile is tested.
        dragOnStage(mRuntime->stage(), {first.x, first.y + 12}, {last.x, last.y + 12});
        EXPECT_TRUE(word.isSolved()) << word.getWord();
    }
}

TEST_F(BoardFeel, ABentDragSnapsToTheStraightRun) {
    openBoard();
    for (size_t i = 0; i < 3; ++i) {
        const WordController& word = *words()[i];
        const auto [first, last] = ends(word);
        // A third of a tile off the line, across it, at the far end.
        const double across = word.getStartingTile()->getWidth() / 3;
        // Turning the direction (x, y) into (-y, x) gives the one across it. For a word running
        // east, (1, 0), on tiles 45 wide, the aim is 15 below the last centre; on a diagonal both
        // coordinates move by 15.
        const platform::Point aim{last.x - word.getDirectionY() * across, last.y + word.getDirectionX() * across};
        dragOnStage(mRuntime->stage(), first, aim, 12);
        EXPECT_TRUE(word.isSolved()) << word.getWord();
    }
}

TEST_F(BoardFeel, ADragStartedFiveTicksAfterAMissIsJudgedAtItsOwnRelease) {
    openBoard();
    const WordController& missed = *words()[0];
    const WordController& word = *words()[1];
    const auto [mFirst, mLast] = ends(missed);
    dragOnStage(mRuntime->stage(), mLast, mFirst);  // backwards: a miss
    // The test needs a miss still waiting for its judgement; without one the new drag would have
    // nothing to collide with.
    ASSERT_TRUE(board().isReleasePending());
    ticks(5);
    const auto [first, last] = ends(word);
    auto& stage = mRuntime->stage();
    stage.handlePointerMove(first.x, first.y);
    stage.handlePointerDown(first.x, first.y);
    // Stops halfway, so the second word is not complete while the first release's wait runs out.
    stage.handlePointerMove((first.x + last.x) / 2, (first.y + last.y) / 2);
    // Five ticks of the wait had already passed, so a full wait more surely takes it past its end
    // in the middle of the new drag. The drag must survive that and count only when its own
    // pointer goes up.
    ticks(GameAreaController::RELEASE_WAIT_TICKS);
    EXPECT_TRUE(board().isDragging());
    stage.handlePointerMove(last.x, last.y);
    stage.handlePointerUp(last.x, last.y);
    EXPECT_TRUE(word.isSolved());
    EXPECT_FALSE(missed.isSolved());
}

TEST_F(BoardFeel, ADoubleTapOnATileClosesTheSelectionCleanly) {
    openBoard(12, "Highlighter", "Highlighter", platform::HeadlessConfig::phone());
    ASSERT_TRUE(board().isTouchMode());
    const auto p = board().tileCentreOnStage(*words()[0]->getStartingTile());
    auto& stage = mRuntime->stage();
    for (int i = 0; i < 2; ++i) {
        stage.handleTouch("begin", 1, p.x, p.y);
        stage.handleTouch("end", 1, p.x, p.y);
        ticks(3);
    }
    EXPECT_FALSE(board().isDragging());
    EXPECT_EQ(board().getHighlighter()->tilesShown(), 0);
    EXPECT_EQ(board().getWordBar().getWord(), "");
}

TEST_F(BoardFeel, LinersKeepOneShadeHoweverFastWordsAreFound) {
    openBoard();
    // The default highlighter: every liner has the one colour, so all shades must match.
    std::vector<const WordController*> three;
    for (const auto& w : words()) {
        if (three.size() < 3) three.push_back(w.get());
    }
    ASSERT_EQ(three.size(), 3u);
    for (const WordController* word : three) {
        // Two ticks apart, the next word is found long before the 40 ticks allowed below for a
        // liner to settle, so their drawing overlaps.
        find(*word);
        ticks(2);
    }
    ticks(40);
    const uint32_t first = linerPixel(*three[0]);
    for (const WordController* word : three) EXPECT_EQ(linerPixel(*word), first) << word->getWord();
    // Dimming and undimming must bring back the very same shade, not one slightly lighter or
    // darker.
    board().enableDim(true);
    board().enableDim(false);
    for (const WordController* word : three) EXPECT_EQ(linerPixel(*word), first) << word->getWord();
    // A fourth word found slowly, alone, has the same shade.
    const WordController& slow = *words()[3];
    // The long pause leaves the fourth word to be drawn with no other in progress. Its shade is
    // the measure of whether the quick ones came out right.
    ticks(100);
    find(slow);
    ticks(40);
    EXPECT_EQ(linerPixel(slow), first);
}

TEST_F(BoardFeel, TheManyColourHighlighterGivesEachFoundWordItsOwnColourAlsoOnTheList) {
    openBoard(20, "HighlighterMulti", "LinerMulti");
    const auto& palette = board().getHighlighter()->linerPalette();
    // Ten words are found below, one for each colour, so no colour has to be used twice.
    ASSERT_EQ(palette.size(), 10u);
    std::set<uint32_t> shades;
    for (int i = 0; i < 10; ++i) {
        find(*words()[static_cast<size_t>(i)]);
        ticks(2);
    }
    ticks(40);
    for (int i = 0; i < 10; ++i) {
        const WordController& word = *words()[static_cast<size_t>(i)];
        ASSERT_TRUE(word.isSolved());
        // Slots are given in the order of finding, which here is the order of the list.
        EXPECT_EQ(word.getFoundSlot(), i);
        // The liner shows the slot's colour, the list entry's band is tinted in it.
        EXPECT_EQ(linerPixel(word) & 0xFFFFFF, palette[static_cast<size_t>(i)]) << word.getWord();
        const auto band = word.getSolvedMarker()->getChildByName("mc_colour");
        ASSERT_TRUE(band);
        EXPECT_EQ(band->tint().color, palette[static_cast<size_t>(i)]);
        shades.insert(linerPixel(word));
    }
    // Matching the palette would also pass if two of its colours were equal; the set proves that
    // all ten differ.
    EXPECT_EQ(shades.size(), 10u);
}

TEST_F(BoardFeel, TheLiveSelectionLooksUnlikeAFoundWord) {
    openBoard();
    const WordController& found = *words()[0];
    find(found);
    ticks(40);
    // Hold a drag over another word: the live pieces are not the found word's liner pieces.
    const WordController& other = *words()[1];
    const auto [a, b] = ends(other);
    auto& stage = mRuntime->stage();
    stage.handlePointerMove(a.x, a.y);
    stage.handlePointerDown(a.x, a.y);
    // The pointer is not released, so the selection is still live when the picture is taken.
    stage.handlePointerMove(b.x, b.y);
    const auto shot = platform::renderStage(stage);
    const TileController& t0 = *other.getTileControllersArray()[0];
    const TileController& t1 = *other.getTileControllersArray()[1];
    const auto& layer = *board().getLayers().highlightLayer();
    // The middle between the centres of the first two tiles. With tiles 40 wide at x 0 and 40 it
    // is (0 + 40 + 40) / 2 = 40, their common edge, which keeps the sample away from the letters.
    const auto live = layer.localToGlobal({(t0.getXPosition() + t1.getXPosition() + t0.getWidth()) / 2,
                                           (t0.getYPosition() + t1.getYPosition() + t0.getHeight()) / 2});
    const TileController& f0 = *found.getTileControllersArray()[0];
    const TileController& f1 = *found.getTileControllersArray()[1];
    // The same spot on the found word, so the two pixels differ by highlight and not by place.
    const auto done = layer.localToGlobal({(f0.getXPosition() + f1.getXPosition() + f0.getWidth()) / 2,
                                           (f0.getYPosition() + f1.getYPosition() + f0.getHeight()) / 2});
    const uint32_t livePixel = shot->getPixel32(static_cast<int>(live.x), static_cast<int>(live.y));
    const uint32_t donePixel = shot->getPixel32(static_cast<int>(done.x), static_cast<int>(done.y));
    auto distance = [](uint32_t p, uint32_t q) {
        double d = 0;
        // Adds the differences of red, green and blue and leaves alpha out. The sum runs from 0 to
        // 765; a shift of 20 in all three gives 60, which is not yet enough.
        for (int shift : {16, 8, 0}) d += std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF));
        return d;
    };
    EXPECT_GT(distance(livePixel, donePixel), 60) << std::hex << livePixel << " " << donePixel;
}

/// Pixels that differ plainly (sum of channel differences over 90) between two pictures, in a
/// box three tiles wide around a tile.
int plainlyChanged(const platform::BitmapData& a, const platform::BitmapData& b, const GameAreaController& board,
                   const TileController& tile) {
    const auto& layer = *board.getLayers().highlightLayer();
    // The box starts one tile left of and above the tile, so the tile is its middle third both
    // ways.
    const auto corner = layer.localToGlobal({tile.getXPosition() - tile.getWidth(), tile.getYPosition() - tile.getHeight()});
    const int side = static_cast<int>(tile.getWidth() * 3);
    int n = 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const int px = static_cast<int>(corner.x) + x, py = static_cast<int>(corner.y) + y;
            // For a tile at the border, part of the box lies outside the picture and is left out.
            // Only the first picture's size is checked, so both must be equally large.
            if (px < 0 || py < 0 || px >= a.width() || py >= a.height()) continue;
            const uint32_t p = a.getPixel32(px, py), q = b.getPixel32(px, py);
            int d = 0;
            for (int shift : {16, 8, 0})
                d += std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF));
            // A change of 30 in all three channels adds up to 90 and does not count; 91 does.
            if (d > 90) ++n;
        }
    return n;
}

TEST_F(BoardFeel, TheHintAndTheFinderShowOnTheLargestBoard) {
    openBoard(20);
    auto& stage = mRuntime->stage();
    // Taken before the hint, so that what differs later comes from the hint.
    const auto before = platform::renderStage(stage);
    board().showHint();
    const WordController* hinted = board().getWordList().getHintedWord();
    ASSERT_TRUE(hinted);
    const TileController& tile = *hinted->getStartingTile();
    const double tileArea = tile.getWidth() * tile.getHeight();
    // Few enough ticks to catch the burst while it is under way.
    ticks(4);
    // The burst covers more than the tile itself, in strong contrast.
    EXPECT_GT(plainlyChanged(*before, *platform::renderStage(stage), board(), tile), tileArea * 1.2);
    ticks(40);
    // The burst is over; the ring stays, plainly.
    const auto ringed = platform::renderStage(stage);
    // The limits scale with the tile. One of 30 by 30 has 900 pixels, so the burst must change
    // more than 1080 of them, which cannot fit inside the tile, and the ring more than 270.
    EXPECT_GT(plainlyChanged(*before, *ringed, board(), tile), tileArea * 0.3);
    EXPECT_TRUE(tile.isShowingHintRing());
    // The finder: each letter it reaches bursts as plainly as the hint's letter did.
    board().showFinder();
    const WordController* swept = nullptr;
    // The finder picks its word itself, so the test has to ask the words which one it is.
    for (const auto& w : words()) {
        if (w->isShowingFinder()) swept = w.get();
    }
    ASSERT_TRUE(swept);
    const auto& letters = swept->getTileControllersArray();
    for (size_t i = 0; i < 3; ++i) {
        // The first letter is looked at after 4 ticks and the next ones a full letter's time
        // later, so all three are caught at the same point of their burst. The picture with the
        // ring is the base, since the ring is already there and must not count as a change.
        ticks(i == 0 ? 4 : WordController::FINDER_TICKS_PER_LETTER);
        EXPECT_GT(plainlyChanged(*ringed, *platform::renderStage(stage), board(), *letters[i]), tileArea * 1.2)
            << "letter " << i;
    }
}

TEST_F(BoardFeel, ANewGameShowsOnlyTheLoaderUntilItsBoardIsReady) {
    openBoard();
    find(*words()[0]);
    ticks(40);
    // A new game from the menu: while it is built nothing of the board or the lists shows.
    click("BoardScreen/mc_menuContainer/mc_bar/btn_options");
    // One build step a tick, so that the build spans ticks as a large board's does in a window
    // (the headless clock would let the whole board be built within a tick).
    board().setBuildBudget(0);
    click("BoardScreen/mc_options/mc_options/btn_restart");
    answerLeaving(LeavingGuard::RESTART);
    ticks(2);
    ASSERT_FALSE(screen().isDoneGeneratingBoard());
    for (const char* part : {"mc_gameArea", "mc_wordBar", "mc_wordListPanel", "textField_numberOfWordsSolved",
                             "btn_sortByLength", "btn_sortByAlphabet"}) {
        EXPECT_FALSE(showing(node(std::string("BoardScreen/") + part))) << part;
    }
    waitForBoard();
    for (const char* part : {"mc_gameArea", "mc_wordBar", "mc_wordListPanel", "textField_numberOfWordsSolved",
                             "btn_sortByLength"}) {
        EXPECT_TRUE(showing(node(std::string("BoardScreen/") + part))) << part;
    }
    EXPECT_FALSE(showing(node("BoardScreen/btn_sortByAlphabet")));
}

}  // namespace
}  // namespace wordSearch::testing
