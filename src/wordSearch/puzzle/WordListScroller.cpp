// WordListScroller: wheel lines, arrow pages, and arrows that show where there is more.
#include "wordSearch/puzzle/WordListScroller.h"

#include <algorithm>
#include <cmath>

#include "etc/SwipeControl.h"
#include "libs/ui/LuButton.h"
#include "libs/utils/ClipUtil.h"
#include "wordSearch/Globals.h"

namespace wordSearch {

namespace {
/// Less than this from an end counts as at the end: the swipe's easing stops within a unit.
constexpr double AT_END = 1;
}  // namespace

WordListScroller::WordListScroller(const platform::MovieClipPtr& container, platform::MovieClipPtr panel,
                                   lu::SwipeControl& swipe, double visibleHeight)
    : mPanel(std::move(panel)), mSwipe(swipe), mVisibleHeight(visibleHeight) {
    mUpButton = std::make_unique<lu::LuButton>(lu::ClipUtil::getClip(container.get(), "btn_up"), Globals::SOUND_MANAGER);
    mDownButton =
        std::make_unique<lu::LuButton>(lu::ClipUtil::getClip(container.get(), "btn_down"), Globals::SOUND_MANAGER);
    for (auto* arrow : {mUpButton.get(), mDownButton.get()})
        listenToEvent(*arrow, lu::LuButton::EVENT_BUTTON_CLICKED, platform::Listener(this, &WordListScroller::onArrowClicked));
    if (container)
        listenToEvent(*container, platform::MouseEvent::MOUSE_WHEEL, platform::Listener(this, &WordListScroller::onWheel));
    listenToEvent(mSwipe, lu::SwipeControl::EVENT_SCROLLED, platform::Listener(this, &WordListScroller::onScrolled));
    updateArrows();
}

WordListScroller::~WordListScroller() = default;

double WordListScroller::scrollOffset() const { return mPanel ? mSwipe.restingY() - mPanel->y() : 0; }

double WordListScroller::maxScrollOffset() const {
    return mPanel ? std::max(0.0, mPanel->height() - mVisibleHeight) : 0;
}

bool WordListScroller::canScrollUp() const { return scrollOffset() > AT_END; }

bool WordListScroller::canScrollDown() const { return scrollOffset() < maxScrollOffset() - AT_END; }

double WordListScroller::clampedOffset(double offset) const { return std::clamp(offset, 0.0, maxScrollOffset()); }

void WordListScroller::scrollLines(double lines) {
    if (!mPanel || mSwipe.isMouseDown()) return;
    const double now = scrollOffset();
    // From where a running ease would end, so that the wheel adds to it.
    const double from = mSwipe.isAutoScrolling() ? clampedOffset(mSwipe.restingY() - mSwipe.destinationY()) : now;
    const double to = clampedOffset(from + lines * mLineHeight);
    // A list dragged into the room below its end is not pulled back by scrolling on down.
    if (lines > 0 && to <= now) return;
    mSwipe.jumpToY(mSwipe.restingY() - to);
}

void WordListScroller::scrollPages(int pages) {
    if (!mPanel) return;
    const double page = mLineHeight > 0 ? std::floor(mVisibleHeight / mLineHeight) * mLineHeight : mVisibleHeight;
    double from = clampedOffset(mSwipe.restingY() - mSwipe.destinationY());
    // From the nearest whole entry, so that pages line up however the easing ended.
    if (mLineHeight > 0) from = std::round(from / mLineHeight) * mLineHeight;
    mSwipe.scrollToY(clampedOffset(from + pages * page));
}

void WordListScroller::updateArrows() {
    mUpButton->setVisible(canScrollUp());
    mDownButton->setVisible(canScrollDown());
}

void WordListScroller::onWheel(platform::MouseEvent& event) {
    // The wheel turned toward the user (negative y) reads on down the list.
    scrollLines(-event.deltaY * WHEEL_LINES);
}

void WordListScroller::onArrowClicked(lu::GameEvent& event) {
    const auto* params = event.getParameters();
    const bool down = params && params->button == mDownButton.get();
    scrollPages(down ? 1 : -1);
}

void WordListScroller::onScrolled(platform::Event&) { updateArrows(); }

void WordListScroller::cleanup() {
    lu::ControlledEventDispatcher::cleanup();
    mUpButton->cleanup();
    mDownButton->cleanup();
    mPanel.reset();
}

}  // namespace wordSearch
