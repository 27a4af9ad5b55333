// WordListScroller: the word list's arrows and its mouse wheel, on top of its swipe scrolling.
#pragma once

#include <memory>

#include "libs/events/ControlledEventDispatcher.h"
#include "libs/events/GameEvent.h"
#include "platform/display/MovieClip.h"

namespace lu {
class LuButton;
class SwipeControl;
}  // namespace lu

namespace wordSearch {

/// Scrolls the list's panel within its content: the wheel or a trackpad by lines (a notch is
/// three entries), the arrows by pages (the visible area in whole entries), never past the first
/// or the last entry. The ▲ arrow shows only while the list can scroll up, the ▼ only while it
/// can scroll down; both are hidden when the whole list fits.
class WordListScroller : public lu::ControlledEventDispatcher {
public:
    /// Entries scrolled per wheel notch.
    static constexpr double WHEEL_LINES = 3;

    /// `container` holds `btn_up` and `btn_down` and takes the wheel; `panel` is the scrolled
    /// clip that `swipe` moves; `visibleHeight` is the panel's resting height.
    WordListScroller(const platform::MovieClipPtr& container, platform::MovieClipPtr panel, lu::SwipeControl& swipe,
                     double visibleHeight);
    ~WordListScroller() override;

    /// The height of one entry (0 while the list is empty).
    void setLineHeight(double height) { mLineHeight = height; }
    /// How far the list is scrolled down from its resting place, and how far it can go.
    double scrollOffset() const;
    double maxScrollOffset() const;
    bool canScrollUp() const;
    bool canScrollDown() const;
    /// Scrolls by `lines` entries at once (positive: toward the end), within the content.
    void scrollLines(double lines);
    /// Eases by `pages` pages (positive: toward the end), within the content.
    void scrollPages(int pages);
    /// Shows each arrow when the list can scroll its way.
    void updateArrows();
    /// Drops the arrows and every subscription.
    void cleanup() override;

private:
    void onWheel(platform::MouseEvent& event);
    void onArrowClicked(lu::GameEvent& event);
    void onScrolled(platform::Event& event);
    double clampedOffset(double offset) const;

    platform::MovieClipPtr mPanel;
    lu::SwipeControl& mSwipe;
    double mVisibleHeight;
    double mLineHeight = 0;
    std::unique_ptr<lu::LuButton> mUpButton;
    std::unique_ptr<lu::LuButton> mDownButton;
};

}  // namespace wordSearch
