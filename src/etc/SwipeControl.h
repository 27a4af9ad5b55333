// Vertical swipe scrolling of a tall clip inside a fixed visible area, with glide and auto-scroll.
#pragma once

#include <memory>

#include "libs/events/ControlledEventDispatcher.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/events/Event.h"

namespace lu {

class SwipeControl : public ControlledEventDispatcher {
public:
    /// How far the clip's bottom may rise above the bottom of the visible area (negative).
    static constexpr int CONTAINER_BOTTOM_PADDING = -40;
    /// Share of the remaining distance covered by the auto-scroll per frame tick.
    static constexpr double AUTO_SCROLL_DIVISOR = 5;
    /// Velocity kept per frame tick while gliding.
    static constexpr double GLIDE_DECAY = 0.99;
    /// Raised (no parameters) whenever the control has moved the clip.
    static constexpr const char* EVENT_SCROLLED = "EVENT_SCROLLED";

    /// Scrolls `clip` (not owned) inside a visible area `visibleHeight` tall, following touch
    /// points when `useTouch`, the mouse otherwise. The clip's y now is its resting position.
    SwipeControl(std::shared_ptr<platform::DisplayObjectContainer> clip, double visibleHeight, bool useTouch);
    ~SwipeControl() override;

    /// Eases the clip until its own point at height v stands where its top stands at rest.
    /// Ignored while a press is held.
    void scrollToY(double v);
    /// Stops both ticks and puts the clip back at its resting position.
    void restart();
    /// Stops gliding and easing and puts the clip at `y` at once (the caller keeps it within
    /// its bounds). Ignored while a press is held.
    void jumpToY(double y);
    /// Drops the listeners on the clip and all others.
    void cleanup() override;

    /// A press is held.
    bool isMouseDown() const { return mIsMouseDown; }
    /// The velocity in whole units per frame tick (positive: the clip moves up).
    int velocity() const { return mousePosDiff; }
    /// True while the drag or glide tick runs.
    bool isDragging() const { return mIsDragTickRunning; }
    /// True while the auto-scroll tick runs.
    bool isAutoScrolling() const { return mIsAutoScrollRunning; }
    /// The clip's y at rest (the top bound).
    double restingY() const { return mOriginalY; }
    /// Where the clip ends up: the auto-scroll's target while it runs, else where it is.
    double destinationY() const;

private:
    void onTouchBegin(platform::TouchEvent& e);
    void onTouchEnd(platform::TouchEvent& e);
    void onTouchMove(platform::TouchEvent& e);
    void onMouseDown(platform::MouseEvent& e);
    void onMouseUp(platform::MouseEvent& e);
    void onMouseMove(platform::MouseEvent& e);
    void onMouseOut(platform::MouseEvent& e);
    void onDragFrame(platform::Event& e);
    void onAutoScrollFrame(platform::Event& e);
    void press();
    void release();
    void startDragTick();
    void stopDragTick();
    void startAutoScroll();
    void stopAutoScroll();
    /// Applies the bounds; true when one of them moved the clip.
    bool applyBounds();
    /// The lowest y the clip may take: its bottom at the container's bottom and padding.
    double lowestY() const;
    void announceScroll();
    double pointerY() const;

    bool mIsMouseDown = false;
    std::shared_ptr<platform::DisplayObjectContainer> mClip;
    int mContainerHeight;
    double mOriginalY;
    bool mIsUsingTouch;
    int mTouchId = -1;
    int mContainerBottomPadding = CONTAINER_BOTTOM_PADDING;
    double mTargetScrollYPos;
    double mouseOriPosY = 0;
    double mouseLastPos = 0;
    int mousePosDiff = 0;
    platform::Point mTouchStagePoint;
    bool mIsDragTickRunning = false;
    bool mIsAutoScrollRunning = false;
};

}  // namespace lu
