// LuMenuContainer: the bar is shown and hidden as a whole, by the owner or by its own button.
#include "libs/ui/LuMenuContainer.h"

#include "libs/utils/ClipUtil.h"

namespace lu {

// Shows and hides a bar clip by moving it in and out of its container. A click on the open/close
// button reaches onOpenOrCloseMenuClicked, which reads the bar's visible flag and calls showMenu
// with the opposite, so owner and button work on the same state. Without a bar, showMenu does
// nothing and isMenuShown stays false.
LuMenuContainer::LuMenuContainer(std::shared_ptr<platform::MovieClip> container, platform::Stage* stage)
    : mContainer(std::move(container)),
      mBar(ClipUtil::getClip(mContainer.get(), BAR)),
      // No sound handler: the open/close button is silent.
      mOpenOrCloseButton(std::make_unique<LuButton>(ClipUtil::getClip(mContainer.get(), OPEN_MENU_BUTTON))),
      mStage(stage),
      mParent(ClipUtil::parentOf(mContainer.get())) {
    listenToEvent(*mOpenOrCloseButton, LuButton::EVENT_BUTTON_CLICKED,
                  platform::Listener(this, &LuMenuContainer::onOpenOrCloseMenuClicked));
    if (mContainer) mContainer->stop();
}

LuMenuContainer::~LuMenuContainer() = default;

void LuMenuContainer::hideOpenOrCloseMenuButton() { mOpenOrCloseButton->setVisible(false); }

void LuMenuContainer::showMenu(bool show) {
    if (!mBar) return;
    if (show) {
        if (mContainer) mContainer->addChild(mBar);
        mBar->setVisible(true);
    } else {
        // mBar still owns the bar while it has no parent, so a later showMenu(true) can add the
        // same clip again.
        ClipUtil::removeFromParent(mBar);
        mBar->setVisible(false);
    }
}

// Reads only the bar's own flag: it can be true while the container itself is hidden.
bool LuMenuContainer::isMenuShown() const { return mBar && mBar->visible(); }

double LuMenuContainer::getX() const { return mContainer ? mContainer->x() : 0; }

double LuMenuContainer::getY() const { return mContainer ? mContainer->y() : 0; }

void LuMenuContainer::setPosition(double x, double y) {
    if (!mContainer) return;
    mContainer->setX(x);
    mContainer->setY(y);
}

void LuMenuContainer::onOpenOrCloseMenuClicked(platform::Event&) { showMenu(!isMenuShown()); }

void LuMenuContainer::cleanup() {
    ControlledEventDispatcher::cleanup();
    // The button is made inert but not freed, so getOpenOrCloseMenuButton still has an object to
    // return.
    if (mOpenOrCloseButton) mOpenOrCloseButton->cleanup();
    mBar.reset();
    mContainer.reset();
    mParent.reset();
    mStage = nullptr;
}

}  // namespace lu
