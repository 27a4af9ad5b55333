// HelpScreenController: the help overlay, a strip of pages leafed through with previous and next
// buttons, a demonstration that plays while it is on display, and the version number.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "libs/events/GameEvent.h"
#include "libs/ui/ScreenController.h"
#include "platform/display/TextField.h"
#include "platform/services/Tween.h"

namespace platform {
class SoundManager;
}
namespace lu {
class LuButton;
}

namespace wordSearch {

/// Wraps a clip of the `HelpScreen` template. Its child `mc_help` holds every page side by side,
/// one design width each; the current page survives between showings. Escape goes back, Left
/// and Right press the page buttons, the wheel turns one page per notch (not while one slides).
class HelpScreenController : public lu::ScreenController {
public:
    static constexpr const char* EVENT_BACK_BUTTON_CLICKED = "EVENT_BACK_BUTTON_CLICKED";

    /// Template children used by the screen.
    static constexpr const char* BACK_BUTTON = "btn_back";
    static constexpr const char* LINK_BUTTON = "btn_link";
    static constexpr const char* PREVIOUS_BUTTON = "btn_previous";
    static constexpr const char* NEXT_BUTTON = "btn_next";
    static constexpr const char* PAGES = "mc_help";
    static constexpr const char* DEMO = "mc_demo";
    static constexpr const char* MORE_GAMES_HEADER = "mc_moreGamesHeader";
    /// The four buttons to other applications inside the pages: "btn_moreGames1" to "btn_moreGames4".
    static constexpr const char* MORE_GAMES_BUTTON = "btn_moreGames";
    static constexpr int MORE_GAMES_BUTTON_COUNT = 4;
    /// Name of the version text the screen adds.
    static constexpr const char* VERSION_TEXT = "textField_version";

    /// Seconds a page change takes.
    static constexpr double PAGE_SECONDS = 0.7;
    /// The version text: width, size, and its gap above the visible bottom edge.
    static constexpr double VERSION_WIDTH = 100;
    static constexpr double VERSION_SIZE = 12;
    static constexpr double VERSION_BOTTOM_GAP = 5;
    static constexpr uint32_t VERSION_COLOR = 0xC9D6E3;

    /// Makes the version text, stops and hides the demonstration, makes the four buttons (clicks
    /// through `soundManager`), counts the pages and shows the first.
    HelpScreenController(std::shared_ptr<platform::MovieClip> clip, platform::SoundManager* soundManager);
    ~HelpScreenController() override;

    /// Slides the strip to the current page and shows the page buttons that lead somewhere.
    void showCurrentPage();
    /// One page back / on, when there is one; then shows the current page.
    void showPreviousPage();
    void showNextPage();

    /// The page on show, from 1.
    int32_t currentPageNumber() const { return mCurrentPageNumber; }
    /// The strip's width when the screen was made, in whole design widths.
    int32_t totalNumberOfPages() const { return mTotalNumberOfPages; }
    /// The strip of pages (null when the template lacks it).
    const std::shared_ptr<platform::MovieClip>& pagesClip() const { return mPagesClip; }
    /// The running page motion, or null.
    const platform::TweenPtr& pageMotion() const { return mPagesClipTween; }
    /// The version text.
    const std::shared_ptr<platform::TextField>& versionTextField() const { return mVersionTextField; }

    /// Removes the version text, stops a page motion, cleans up the buttons and the screen base.
    void cleanup() override;

protected:
    void onTransitionInFinished(platform::Event& event) override;
    void onTransitionOutFinished(platform::Event& event) override;

private:
    void makeVersionText();
    void onAddedToStage(platform::Event& event);
    void onRemovedFromStage(platform::Event& event);
    void startDemo();
    void stopDemo();
    void onButtonClicked(lu::GameEvent& event);
    void stopPageMotion();
    void onWheel(platform::MouseEvent& event);
    /// Shows again what hideBesidePage hid: a page change slides the neighbour in.
    void showAllPages();
    /// Hides the strip's content beside the current page, which a window wider than the design
    /// would otherwise show next to it; a demonstration hidden so is paused until then.
    void hideBesidePage();
    void onPageMotionFinished(platform::Event& event);

    std::unique_ptr<lu::LuButton> mBackButton;
    std::unique_ptr<lu::LuButton> mLinkButton;
    std::unique_ptr<lu::LuButton> mPreviousPageButton;
    std::unique_ptr<lu::LuButton> mNextPageButton;
    std::vector<std::unique_ptr<lu::LuButton>> mMoreGamesButtons;
    std::shared_ptr<platform::MovieClip> mPagesClip;
    std::shared_ptr<platform::MovieClip> mDemo;
    /// The demonstration was stopped because its page is out of view; it goes on when the pages
    /// slide again.
    bool mDemoPausedBesidePage = false;
    int32_t mCurrentPageNumber = 1;
    int32_t mTotalNumberOfPages = 0;
    platform::TweenPtr mPagesClipTween;
    std::vector<std::weak_ptr<platform::DisplayObject>> mHiddenBesidePage;
    std::shared_ptr<platform::TextField> mVersionTextField;
    /// Wheel notches not yet turned into a page.
    double mWheelTravel = 0;
};

}  // namespace wordSearch
