// The help screen over its real template and over small strips: paging with the sliding strip,
// the page buttons, the demonstration while on display, and the version text in the corner.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "../ScreenTestSupport.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/services/Tween.h"
#include "wordSearch/screens/HelpScreenController.h"

namespace wordSearch::testing {
namespace {

using Help = HelpScreenController;
// A page is as wide as the design space, so page n rests with the strip at x = -(n - 1) * PAGE:
// page 1 at 0, page 3 at -2 * PAGE.
constexpr double PAGE = Globals::MOVIE_WIDTH;

// Each test calls makeScreen, directly or through showWithDemonstration, before it uses any helper
// that reads `screen`. A test with its own strip calls loadStrip before that, so that the template
// exists when it is placed.
class HelpScreenTest : public ScreenTest {
protected:
    // The pointer is empty when a test has already cleaned up and reset the screen itself, or
    // stopped before making one.
    void TearDown() override {
        if (screen) screen->cleanup();
    }
    void makeScreen(const std::string& templateName = "HelpScreen") {
        placeScreen(templateName);
        screen = std::make_unique<Help>(screenClip, &sounds());
        recorder.watch(*screen, Help::EVENT_BACK_BUTTON_CLICKED);
        recorder.watch(*screen, Globals::EVENT_LINK_BUTTON_CLICKED);
    }
    /// Loads a template whose strip holds `pages` page widths (a fraction gives a part page).
    void loadStrip(double pages) {
        // The strip's width is what the page count comes from. The template has only the strip and
        // the two page buttons, so the controller also has to work without a demonstration, a back
        // button or a link button.
        loadLibrary(R"(<library><template name="Strip">
          <clip name="mc_help"><shape name="mc_pages"><rect x="0" y="0" w=")" +
                    std::to_string(pages * PAGE) + R"(" h="720" fill="#FFFFFF"/></shape></clip>
          <instance name="btn_previous" template="CloseButton" x="20" y="300"/>
          <instance name="btn_next" template="CloseButton" x="1000" y="300"/>
        </template></library>)");
    }
    double stripX() const { return screen->pagesClip()->x(); }
    /// Waits as long as one page change takes.
    void waitForPage() { platform::waitMs(*runtime, *device, Help::PAGE_SECONDS * 1000); }
    /// The screen on its first page, put on the display again as the root lays it over a screen:
    /// its demonstration, playing from its start.
    std::shared_ptr<platform::MovieClip> showWithDemonstration() {
        makeScreen();
        waitForPage();
        auto demo = clipAt("mc_help/mc_demo");
        // Putting the clip back is what starts the demonstration: a screen made while its clip is
        // already on the display leaves it hidden and stopped.
        stage().removeChild(screenClip.get());
        stage().addChild(screenClip);
        return demo;
    }

    std::unique_ptr<Help> screen;
    luTest::EventRecorder recorder;
};

TEST_F(HelpScreenTest, LeafsThroughTheFourPagesOfTheRealTemplate) {
    makeScreen();
    ASSERT_EQ(screen->totalNumberOfPages(), 4);
    EXPECT_EQ(screen->currentPageNumber(), 1);
    EXPECT_FALSE(shownAt(Help::PREVIOUS_BUTTON)) << "no page before the first";
    EXPECT_TRUE(shownAt(Help::NEXT_BUTTON));

    for (int page = 2; page <= 4; ++page) {
        clickAt(Help::NEXT_BUTTON);
        // The page number changes with the click itself, while the strip only reaches its place
        // after the wait. For page 2 that place is -(2 - 1) * PAGE.
        EXPECT_EQ(screen->currentPageNumber(), page);
        waitForPage();
        EXPECT_DOUBLE_EQ(stripX(), -(page - 1) * PAGE);
        EXPECT_TRUE(shownAt(Help::PREVIOUS_BUTTON));
    }
    EXPECT_FALSE(shownAt(Help::NEXT_BUTTON)) << "no page after the last";

    clickAt(Help::PREVIOUS_BUTTON);
    EXPECT_EQ(screen->currentPageNumber(), 3);
    EXPECT_TRUE(shownAt(Help::NEXT_BUTTON));
    waitForPage();
    EXPECT_DOUBLE_EQ(stripX(), -2 * PAGE);
}

TEST_F(HelpScreenTest, APageSlidesAtConstantSpeedAndAPressMidwayStartsFromThere) {
    makeScreen();
    waitForPage();
    clickAt(Help::NEXT_BUTTON);
    // Keeps hold of this motion, because the next press starts another one and the test must still
    // see that the first has stopped.
    auto motion = screen->pageMotion();
    ASSERT_TRUE(motion);
    platform::waitMs(*runtime, *device, 350);
    // The tolerance accepts a strip between 0.45 and 0.55 of a page to the left. A motion that
    // eased in or out could also pass through the middle here, so this checks the midpoint only.
    EXPECT_NEAR(stripX(), -PAGE / 2, PAGE / 20) << "half the time, half the way";
    EXPECT_TRUE(motion->isPlaying());
    // Back while it moves: the new motion starts where the strip is and the old one stops.
    double midway = stripX();
    clickAt(Help::PREVIOUS_BUTTON);
    EXPECT_FALSE(motion->isPlaying());
    // The press must not make the strip jump to either page's resting place. It stays exactly
    // where it was until time passes.
    EXPECT_DOUBLE_EQ(stripX(), midway);
    waitForPage();
    EXPECT_DOUBLE_EQ(stripX(), 0);
    EXPECT_EQ(screen->currentPageNumber(), 1);
}

TEST_F(HelpScreenTest, LinksToOtherApplicationsStayHidden) {
    makeScreen();
    for (const std::string hidden : {"mc_help/mc_moreGamesHeader", "mc_help/btn_moreGames1", "mc_help/btn_moreGames4"})
        EXPECT_FALSE(shownAt(hidden)) << hidden;
    for (const char* shown : {Help::BACK_BUTTON, Help::LINK_BUTTON, Help::NEXT_BUTTON, "mc_help"})
        EXPECT_TRUE(shownAt(shown)) << shown;
}

TEST_F(HelpScreenTest, BackAndLinkRaiseTheirEvents) {
    makeScreen();
    clickAt(Help::BACK_BUTTON);
    clickAt(Help::LINK_BUTTON);
    // The recorder lists events in the order they were raised, so this also proves that each click
    // raised one event and nothing more.
    EXPECT_EQ(recorder.types(),
              (std::vector<std::string>{Help::EVENT_BACK_BUTTON_CLICKED, Globals::EVENT_LINK_BUTTON_CLICKED}));
}

TEST_F(HelpScreenTest, TheFooterPillTurnsBackToTheFirstPage) {
    makeScreen();
    clickAt(Help::NEXT_BUTTON);
    waitForPage();
    clickAt(Help::NEXT_BUTTON);
    waitForPage();
    ASSERT_EQ(screen->currentPageNumber(), 3);
    clickAt(Help::LINK_BUTTON);
    // One page change's time is enough although the strip crosses two pages, from -2 * PAGE back
    // to 0.
    waitForPage();
    EXPECT_EQ(screen->currentPageNumber(), 1);
    EXPECT_DOUBLE_EQ(stripX(), 0);
    EXPECT_FALSE(shownAt(Help::PREVIOUS_BUTTON));
}

// `pages` is the strip's width in page widths and `counted` the whole pages expected in it.
// `nextShown` holds only where `counted` is above 1.
struct StripCase {
    const char* label;
    double pages;
    int32_t counted;
    bool nextShown;
};
// GoogleTest prints a failing parameter through this operator, so the report shows the label
// instead of the struct's raw bytes.
std::ostream& operator<<(std::ostream& os, const StripCase& c) { return os << c.label; }

class HelpStrip : public HelpScreenTest, public ::testing::WithParamInterface<StripCase> {};

TEST_P(HelpStrip, CountsWholePagesOnly) {
    const auto& c = GetParam();
    // The library has to hold the template before makeScreen places it by name.
    loadStrip(c.pages);
    makeScreen("Strip");
    EXPECT_EQ(screen->totalNumberOfPages(), c.counted);
    EXPECT_FALSE(shownAt(Help::PREVIOUS_BUTTON));
    EXPECT_EQ(shownAt(Help::NEXT_BUTTON), c.nextShown);
    // Next where there is no next page changes nothing.
    screen->showNextPage();
    // The direct call above gets past the hidden button, so the controller's own limit is tested.
    // With 2.4 pages it goes from 1 to 2; with 1 or 0.6 it stays on 1, even though 0.6 counts as 0
    // pages.
    EXPECT_EQ(screen->currentPageNumber(), c.nextShown ? 2 : 1);
}

// The label becomes part of the test's name, so it must be unique and made of letters and digits
// only.
INSTANTIATE_TEST_SUITE_P(HelpScreen, HelpStrip,
                         ::testing::Values(StripCase{"narrowerThanAPage", 0.6, 0, false},
                                           StripCase{"onePage", 1, 1, false},
                                           StripCase{"twoAndABit", 2.4, 2, true}),
                         [](const auto& p) { return std::string(p.param.label); });

TEST_F(HelpScreenTest, TheDemonstrationPlaysFromItsStartWhileOnDisplay) {
    makeScreen();
    auto demo = clipAt("mc_help/mc_demo");
    ASSERT_TRUE(demo);
    // Made on the display: hidden and stopped until it is put on the display again.
    EXPECT_FALSE(demo->visible());
    EXPECT_FALSE(demo->isPlaying());
    stage().removeChild(screenClip.get());
    // The second round matters most: the first leaves the demonstration past frame 1, so finding
    // it on frame 1 again proves that it starts over instead of resuming.
    for (int showing = 0; showing < 2; ++showing) {
        stage().addChild(screenClip);
        EXPECT_TRUE(demo->visible());
        EXPECT_TRUE(demo->isPlaying());
        EXPECT_EQ(demo->currentFrame(), 1);
        ticks(20);
        EXPECT_GT(demo->currentFrame(), 1);
        stage().removeChild(screenClip.get());
        EXPECT_FALSE(demo->visible());
        EXPECT_FALSE(demo->isPlaying());
    }
}

TEST_F(HelpScreenTest, TheDemonstrationLoopsWhileTheScreenShowsAndRepaintsOnlyItsOwnArea) {
    auto demo = showWithDemonstration();
    ASSERT_TRUE(demo);
    // Measured in the stage's coordinates, the same space as the changed rectangles it is compared
    // with below.
    const platform::Rectangle own = demo->getBounds(&stage());
    // Discards what showing the screen has changed so far. Otherwise the first tick would report
    // areas far beyond the demonstration.
    stage().takeChangedArea();
    constexpr int PLAYS = 10;
    int restarts = 0, framesThatChange = 0, previous = demo->currentFrame();
    // One tick advances one frame. With N frames, starting from frame 1, tick N returns to frame
    // 1, so 10 * N ticks give 10 restarts.
    for (int tick = 0; tick < PLAYS * demo->totalFrames(); ++tick) {
        ticks(1);
        ASSERT_TRUE(demo->isPlaying()) << "it rests at tick " << tick;
        // A frame number lower than the previous one is the sign that the play has wrapped round.
        if (demo->currentFrame() < previous) ++restarts;
        previous = demo->currentFrame();
        const auto changed = stage().takeChangedArea();
        if (!changed.empty()) ++framesThatChange;
        for (const auto& r : changed.rects) {
            EXPECT_TRUE(r.x >= own.x && r.y >= own.y && r.right() <= own.right() && r.bottom() <= own.bottom())
                << "at tick " << tick << " the picture changed at " << r.x << "," << r.y << " " << r.width << "x"
                << r.height << ", beyond the demonstration's " << own.x << "," << own.y << " " << own.width << "x"
                << own.height;
        }
    }
    EXPECT_EQ(restarts, PLAYS) << "each play ends where the next begins";
    // Counting frames alone would not notice a demonstration that runs on without moving. If only
    // the first of ten plays painted anything, at most a tenth of the ticks would count here, well
    // short of half.
    EXPECT_GT(framesThatChange, PLAYS * demo->totalFrames() / 2) << "the last plays move as the first";
}

TEST_F(HelpScreenTest, TheDemonstrationsStillGridIsDrawnOnceWhileItPlays) {
    auto demo = showWithDemonstration();
    ASSERT_TRUE(demo);
    auto board = at("mc_help/mc_demo/mc_board");
    ASSERT_TRUE(board);
    EXPECT_TRUE(board->cacheAsBitmap());
    // The first render fills the cache. The loop then checks that one full play keeps that image.
    platform::renderStage(stage());
    const auto image = board->renderCache();
    ASSERT_TRUE(image) << "the grid is kept as an image";
    for (int frame = 1; frame <= demo->totalFrames(); ++frame) {
        ticks(1);
        platform::renderStage(stage());
        // This compares which image is held, not its pixels, so replacing it with an identical
        // picture fails too.
        ASSERT_EQ(board->renderCache(), image) << "the grid was drawn again at frame " << demo->currentFrame();
    }
}

TEST_F(HelpScreenTest, TheDemonstrationWaitsWhileItsPageIsOutOfViewAndGoesOnWhenItComesBack) {
    auto demo = showWithDemonstration();
    ASSERT_TRUE(demo);
    ticks(30);
    clickAt(Help::NEXT_BUTTON);
    EXPECT_TRUE(demo->isPlaying()) << "it plays while it slides out";
    waitForPage();
    EXPECT_FALSE(shown(demo));
    EXPECT_FALSE(demo->isPlaying());
    // With the slide finished and the demonstration stopped, no work per frame may remain. A
    // demonstration left running out of sight would keep the runtime ticking.
    EXPECT_FALSE(runtime->hasFrameWork()) << "an idle second page has nothing to tick";
    const int paused = demo->currentFrame();
    ticks(10);
    EXPECT_EQ(demo->currentFrame(), paused);
    clickAt(Help::PREVIOUS_BUTTON);
    EXPECT_TRUE(shown(demo));
    EXPECT_TRUE(demo->isPlaying()) << "it goes on as its page slides back in";
    waitForPage();
    EXPECT_TRUE(demo->isPlaying());
    // Tests for a different frame, not a later one, because the demonstration loops and may have
    // wrapped past its end.
    EXPECT_NE(demo->currentFrame(), paused);

    // Help laid over a screen again on the second page: the demonstration starts over and shows,
    // and waits again once the pages have slid.
    clickAt(Help::NEXT_BUTTON);
    waitForPage();
    stage().removeChild(screenClip.get());
    stage().addChild(screenClip);
    // The first page's demonstration shows here although the screen is on page 2: being put on the
    // display starts it whatever the page.
    EXPECT_TRUE(shown(demo));
    EXPECT_TRUE(demo->isPlaying());
    EXPECT_EQ(demo->currentFrame(), 1);
    // This slide goes from page 2 to page 3 and never rests on page 1, yet its end must still put
    // the demonstration to rest.
    clickAt(Help::NEXT_BUTTON);
    waitForPage();
    EXPECT_FALSE(shown(demo));
    EXPECT_FALSE(demo->isPlaying());
}

TEST_F(HelpScreenTest, AtRestOnlyTheCurrentPageShowsSoThatAWideWindowShowsNoNeighbour) {
    makeScreen();
    waitForPage();
    // Gives the numbers of the visible pages as a string, such as "2" or "1234", so that one
    // comparison checks all four pages.
    auto shownPages = [&] {
        std::string pages;
        for (int p = 1; p <= 4; ++p)
            if (shownAt("mc_help/mc_page" + std::to_string(p))) pages += char('0' + p);
        return pages;
    };
    EXPECT_EQ(shownPages(), "1");
    clickAt(Help::NEXT_BUTTON);
    // All four pages are made visible for the slide, not just the two it runs between.
    EXPECT_EQ(shownPages(), "1234") << "while the strip slides, its neighbours come into view";
    waitForPage();
    EXPECT_EQ(shownPages(), "2");
    clickAt(Help::PREVIOUS_BUTTON);
    waitForPage();
    EXPECT_EQ(shownPages(), "1");
    // Making the pages visible for a slide and hiding them afterwards must not bring back a node
    // that the screen itself hid.
    EXPECT_FALSE(at("mc_help/btn_moreGames1")->visible()) << "what the screen hides stays hidden";
    // Shown again, the first page's demonstration plays on it.
    stage().removeChild(screenClip.get());
    stage().addChild(screenClip);
    EXPECT_TRUE(shownAt("mc_help/mc_demo"));
}

TEST_F(HelpScreenTest, ThePageAndTheStripSurviveBeingTakenOffTheDisplay) {
    makeScreen();
    clickAt(Help::NEXT_BUTTON);
    waitForPage();
    clickAt(Help::NEXT_BUTTON);
    waitForPage();
    stage().removeChild(screenClip.get());
    // Time passes while the clip is off the display, to show that neither the page nor the strip's
    // place drifts or resets.
    ticks(10);
    stage().addChild(screenClip);
    EXPECT_EQ(screen->currentPageNumber(), 3);
    EXPECT_DOUBLE_EQ(stripX(), -2 * PAGE);
}

TEST_F(HelpScreenTest, TheVersionSitsInTheVisibleBottomLeftCorner) {
    // A taller screen than the design: the visible area reaches past the design space.
    Globals::LEFT_X = -40;
    // Both edges are set before the screen is made, since nothing later in the test asks it to lay
    // itself out again.
    Globals::BOTTOM_Y = 780;
    makeScreen();
    const auto& version = screen->versionTextField();
    ASSERT_TRUE(version);
    EXPECT_EQ(version->parent(), screenClip.get());
    EXPECT_EQ(version->text(), "v." + runtime->application().version());
    EXPECT_FALSE(version->wordWrap());
    EXPECT_EQ(version->boxWidth(), 100);
    EXPECT_EQ(version->format().size, 12) << "a small corner note, not a caption";
    EXPECT_EQ(version->x(), -40);
    // The box ends 5 above the visible bottom, at 775. The tolerance only absorbs rounding in the
    // sum of position and height.
    EXPECT_NEAR(version->y() + version->boxHeight(), 780 - 5, 1e-9);
    EXPECT_GE(version->boxHeight(), version->textHeight()) << "the whole line fits its box";
    screen->cleanup();
    EXPECT_EQ(version->parent(), nullptr);
    // The screen goes last because `version` is bound by reference and was read just above.
    // Emptying the pointer also keeps TearDown from cleaning up a second time.
    screen.reset();
}

}  // namespace
}  // namespace wordSearch::testing
