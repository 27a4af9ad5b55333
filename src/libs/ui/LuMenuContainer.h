// LuMenuContainer: a bar of buttons in a container clip, with an optional button that shows and
// hides the bar.
#pragma once

#include <memory>

#include "libs/events/ControlledEventDispatcher.h"
#include "libs/ui/LuButton.h"
#include "platform/display/MovieClip.h"

namespace platform {
class Stage;
}

namespace lu {

/// Works on a container clip whose child `mc_bar` holds the bar's buttons (made and handled by
/// the owner) and whose child `btn_openMenu` shows and hides the bar, silently.
class LuMenuContainer : public ControlledEventDispatcher {
public:
    static constexpr const char* BAR = "mc_bar";
    static constexpr const char* OPEN_MENU_BUTTON = "btn_openMenu";

    /// Makes the open/close button, takes the bar and stops the container's own animation.
    LuMenuContainer(std::shared_ptr<platform::MovieClip> container, platform::Stage* stage);
    ~LuMenuContainer() override;

    /// Hides the open/close button.
    void hideOpenOrCloseMenuButton();
    /// true: the bar back in the container, on top, visible; false: off the display, invisible.
    void showMenu(bool show = true);
    /// Whether the bar is visible.
    bool isMenuShown() const;
    double getX() const;
    double getY() const;
    void setPosition(double x, double y);
    /// The container clip (null once cleaned up).
    const std::shared_ptr<platform::MovieClip>& getClip() const { return mContainer; }
    /// The bar clip (null when the container lacks it or once cleaned up).
    const std::shared_ptr<platform::MovieClip>& getBar() const { return mBar; }
    /// The open/close button (inert when the container lacks it).
    LuButton& getOpenOrCloseMenuButton() const { return *mOpenOrCloseButton; }
    /// Drops the open/close button and every reference and listener.
    void cleanup() override;

private:
    void onOpenOrCloseMenuClicked(platform::Event& event);

    std::shared_ptr<platform::MovieClip> mContainer;
    std::shared_ptr<platform::MovieClip> mBar;
    std::unique_ptr<LuButton> mOpenOrCloseButton;
    platform::Stage* mStage;  ///< not owned
    std::weak_ptr<platform::DisplayObjectContainer> mParent;
};

}  // namespace lu
