// The help overlay: page strip motion, page buttons, the demonstration and the version text.
#include "wordSearch/screens/HelpScreenController.h"

#include <cmath>

#include "libs/events/GameEvent.h"
#include "libs/ui/LuButton.h"
#include "libs/utils/ClipUtil.h"
#include "platform/runtime/Runtime.h"
#include "wordSearch/Globals.h"

namespace wordSearch {

// Shows one page at a time of a wide strip by sliding the strip sideways under a tween. Page
// buttons, arrow keys and wheel all change mCurrentPageNumber and end in showCurrentPage(), which
// first shows what was hidden, then starts the slide; when the slide finishes, content outside the
// page is hidden again. The demonstration starts when the clip reaches the stage and again after
// the transition in, and pauses while its page is out of view. The buttons must be made before the
// first showCurrentPage(), which sets their visibility.
HelpScreenController::HelpScreenController(std::shared_ptr<platform::MovieClip> clip,
                                           platform::SoundManager* soundManager)
    : lu::ScreenController(std::move(clip)) {
    makeVersionText();
    getClip()->stop();
    const auto* root = getClip().get();
    mPagesClip = lu::ClipUtil::getClip(root, PAGES);
    mDemo = lu::ClipUtil::getClip(mPagesClip.get(), DEMO);
    stopDemo();
    listenToEvent(*getClip(), platform::Event::ADDED_TO_STAGE,
                  platform::Listener(this, &HelpScreenController::onAddedToStage));
    listenToEvent(*getClip(), platform::Event::REMOVED_FROM_STAGE,
                  platform::Listener(this, &HelpScreenController::onRemovedFromStage));

    auto makeButton = [&](const char* child) {
        auto made = std::make_unique<lu::LuButton>(lu::ClipUtil::getClip(root, child), soundManager);
        listenToEvent(*made, lu::LuButton::EVENT_BUTTON_CLICKED,
                      platform::Listener(this, &HelpScreenController::onButtonClicked));
        return made;
    };
    mBackButton = makeButton(BACK_BUTTON);
    mLinkButton = makeButton(LINK_BUTTON);
    mPreviousPageButton = makeButton(PREVIOUS_BUTTON);
    mNextPageButton = makeButton(NEXT_BUTTON);

    // There are no other applications to lead to.
    if (mPagesClip) {
        if (auto header = mPagesClip->getChildByName(MORE_GAMES_HEADER)) header->setVisible(false);
        for (int i = 1; i <= MORE_GAMES_BUTTON_COUNT; ++i) {
            auto link = std::make_unique<lu::LuButton>(
                lu::ClipUtil::getClip(mPagesClip.get(), MORE_GAMES_BUTTON + std::to_string(i)), soundManager);
            link->setVisible(false);
            // Kept in the list so that cleanup() reaches these buttons too, although they are
            // never shown.
            mMoreGamesButtons.push_back(std::move(link));
        }
    }

    // Measured in the strip's own coordinates, so its position on the screen does not change the
    // page count.
    double stripWidth = mPagesClip ? mPagesClip->getBounds(mPagesClip.get()).width : 0;
    // A part page does not count: a strip 4.3 design widths wide gives 4 pages. Without a strip
    // the total is 0, and the next button stays hidden because 1 < 0 is false.
    mTotalNumberOfPages = static_cast<int32_t>(std::floor(stripWidth / Globals::MOVIE_WIDTH));
    mCurrentPageNumber = 1;
    showCurrentPage();

    mKeys.setBack(*mBackButton);
    // The arrow keys press the page buttons, so they do nothing where the button is hidden.
    mKeys.setKey("Left", [this] { lu::KeyScope::pressFirstShown({mPreviousPageButton.get()}); });
    mKeys.setKey("Right", [this] { lu::KeyScope::pressFirstShown({mNextPageButton.get()}); });
    // The wheel and the trackpad leaf through the pages.
    listenToEvent(*getClip(), platform::MouseEvent::MOUSE_WHEEL, platform::Listener(this, &HelpScreenController::onWheel));
}

HelpScreenController::~HelpScreenController() = default;

void HelpScreenController::makeVersionText() {
    mVersionTextField = std::make_shared<platform::TextField>();
    mVersionTextField->setName(VERSION_TEXT);
    platform::TextFormat format;
    format.size = VERSION_SIZE;
    format.color = VERSION_COLOR;
    mVersionTextField->setFormat(format);
    mVersionTextField->setWordWrap(false);
    mVersionTextField->setMultiline(false);
    mVersionTextField->setMouseEnabled(false);
    std::string version = platform::Runtime::exists() ? platform::Runtime::current().application().version() : "";
    mVersionTextField->setText("v." + version);
    // The height can be measured only once format and text are set; rounding up keeps the box from
    // being lower than its text.
    double height = std::ceil(mVersionTextField->textHeight());
    mVersionTextField->setBoxSize(VERSION_WIDTH, height);
    // Pinned to the visible edges as they stand now, so it sits in the corner on any screen shape.
    mVersionTextField->setX(Globals::LEFT_X);
    mVersionTextField->setY(Globals::BOTTOM_Y - height - VERSION_BOTTOM_GAP);
    addChild(mVersionTextField);
}

// Safe to call when the page number has not changed. The slide starts from wherever the strip
// stands, so a page turned in mid-slide goes on from there without a jump.
void HelpScreenController::showCurrentPage() {
    stopPageMotion();
    showAllPages();
    if (mPagesClip) {
        // Page 1 sits at x 0 and each later page moves the strip one design width further left:
        // page 3 gives minus two widths.
        double target = -static_cast<double>(mCurrentPageNumber - 1) * Globals::MOVIE_WIDTH;
        mPagesClipTween =
            platform::Tween::start(mPagesClip, platform::Tween::Property::X, mPagesClip->x(), target, PAGE_SECONDS);
        listenToEvent(*mPagesClipTween, platform::Event::MOTION_FINISH,
                      platform::Listener(this, &HelpScreenController::onPageMotionFinished));
    }
    mPreviousPageButton->setVisible(mCurrentPageNumber > 1);
    mNextPageButton->setVisible(mCurrentPageNumber < mTotalNumberOfPages);
}

void HelpScreenController::showPreviousPage() {
    if (mCurrentPageNumber > 1) --mCurrentPageNumber;
    showCurrentPage();
}

void HelpScreenController::showNextPage() {
    if (mCurrentPageNumber < mTotalNumberOfPages) ++mCurrentPageNumber;
    showCurrentPage();
}

void HelpScreenController::onWheel(platform::MouseEvent& event) {
    // A notch turns a page; a trackpad's small steps add up to one. Down or right reads on.
    mWheelTravel += event.deltaX - event.deltaY;
    // Small steps gather until they reach a whole notch: three steps of 0.4 make 0.4, 0.8, then
    // 1.2, which turns one page. A single step of 3 also turns just one.
    if (std::abs(mWheelTravel) < 1) return;
    const bool next = mWheelTravel > 0;
    // Cleared before the check for a running slide, so a full notch made during the slide is
    // dropped and does not turn a page afterwards.
    mWheelTravel = 0;
    // One page at a time: a trackpad goes on sending while the page slides.
    if (mPagesClipTween && mPagesClipTween->isPlaying()) return;
    if (next) showNextPage();
    else showPreviousPage();
}

void HelpScreenController::showAllPages() {
    for (const auto& hidden : mHiddenBesidePage) {
        // The list holds weak pointers, so a child destroyed in the meantime is passed over.
        if (auto node = hidden.lock()) node->setVisible(true);
    }
    mHiddenBesidePage.clear();
    if (mDemoPausedBesidePage) {
        mDemoPausedBesidePage = false;
        // Goes on from the frame where it was paused, unlike startDemo(), which begins again. The
        // flag is set only when mDemo exists, so no null test is needed here.
        mDemo->play();
    }
}

void HelpScreenController::hideBesidePage() {
    if (!mPagesClip) return;
    // The page's span in the strip's coordinates: page 2 runs from one design width to two.
    const double left = static_cast<double>(mCurrentPageNumber - 1) * Globals::MOVIE_WIDTH;
    const double right = left + Globals::MOVIE_WIDTH;
    for (const auto& child : mPagesClip->children()) {
        // Children that are already invisible stay off the list; otherwise showAllPages() would
        // reveal things hidden for other reasons, such as the header hidden in the constructor.
        if (!child->visible()) continue;
        platform::Rectangle r = child->getBounds(mPagesClip.get());
        // Keeps whatever overlaps the page, even partly. A child that only touches an edge, ending
        // exactly at left or starting exactly at right, is hidden; one with empty bounds is left
        // alone.
        if (r.isEmpty() || (r.right() > left && r.x < right)) continue;
        child->setVisible(false);
        mHiddenBesidePage.push_back(child);
        // Nobody sees it play there; paused, it leaves an idle page with no frames to tick.
        if (child == mDemo && mDemo->isPlaying()) {
            mDemo->stop();
            mDemoPausedBesidePage = true;
        }
    }
}

// Hiding waits for the end of the slide, because the page being left must stay visible while it
// moves out.
void HelpScreenController::onPageMotionFinished(platform::Event&) {
    stopPageMotion();
    hideBesidePage();
}

void HelpScreenController::stopPageMotion() {
    if (mPagesClipTween) {
        // The listener goes before the stop, so a slide cut short cannot run
        // onPageMotionFinished() and hide content for a page not yet reached.
        unlistenToEvent(*mPagesClipTween, platform::Event::MOTION_FINISH,
                        platform::Listener(this, &HelpScreenController::onPageMotionFinished));
        mPagesClipTween->stop();
    }
    mPagesClipTween.reset();
}

void HelpScreenController::onButtonClicked(lu::GameEvent& event) {
    const auto* parameters = event.getParameters();
    const lu::LuButton* clicked = parameters ? parameters->button : nullptr;
    if (clicked == mPreviousPageButton.get()) {
        showPreviousPage();
    } else if (clicked == mNextPageButton.get()) {
        showNextPage();
    } else if (clicked == mBackButton.get()) {
        dispatchEvent(lu::GameEvent(EVENT_BACK_BUTTON_CLICKED));
    } else if (clicked == mLinkButton.get()) {
        // The footer pill opens the help; on the help screen, at its first page.
        if (mCurrentPageNumber != 1) {
            mCurrentPageNumber = 1;
            showCurrentPage();
        }
        dispatchEvent(lu::GameEvent(Globals::EVENT_LINK_BUTTON_CLICKED));
    }
}

// Begins at frame 1 on every call and clears the pause flag, so a later showAllPages() does not
// call play() on a demonstration that is already running.
void HelpScreenController::startDemo() {
    if (!mDemo) return;
    // The timeline loops: the demonstration plays for as long as the screen shows.
    mDemo->gotoAndPlay(1);
    mDemo->setVisible(true);
    mDemoPausedBesidePage = false;
}

void HelpScreenController::stopDemo() {
    if (!mDemo) return;
    mDemo->stop();
    mDemo->setVisible(false);
    // Without this, the next page change would set a stopped demonstration playing again.
    mDemoPausedBesidePage = false;
}

void HelpScreenController::onAddedToStage(platform::Event&) { startDemo(); }

void HelpScreenController::onRemovedFromStage(platform::Event&) { stopDemo(); }

void HelpScreenController::onTransitionInFinished(platform::Event& event) {
    // The base handles the event first; then the demonstration, already running since the clip was
    // added to the stage, starts over from its first frame.
    lu::ScreenController::onTransitionInFinished(event);
    startDemo();
}

void HelpScreenController::onTransitionOutFinished(platform::Event& event) {
    lu::ScreenController::onTransitionOutFinished(event);
    // Removal from the stage stops the demonstration as well; a second stop does no harm.
    stopDemo();
}

void HelpScreenController::cleanup() {
    // The version text was added by this class and is not part of the template, so it is taken out
    // here; a clip wrapped again would otherwise carry two.
    lu::ClipUtil::removeFromParent(mVersionTextField);
    // Ends the slide before the base is cleaned up, so no finish event arrives on a screen that is
    // being taken down.
    stopPageMotion();
    for (auto* button : {mBackButton.get(), mLinkButton.get(), mPreviousPageButton.get(), mNextPageButton.get()})
        button->cleanup();
    for (auto& link : mMoreGamesButtons) link->cleanup();
    lu::ScreenController::cleanup();
}

}  // namespace wordSearch
