// StartupErrorScreen: what the player sees when the game cannot start. It is drawn from plain
// shapes and text, without templates, so that it shows also when the asset library is the
// file that failed.
#pragma once

#include <memory>
#include <string>

#include "platform/display/DisplayObjectContainer.h"

namespace platform {
class MouseEvent;
class TextField;
}  // namespace platform

namespace lu {

class StartupErrorScreen {
public:
    static constexpr const char* TITLE = "Word Search cannot start";
    /// Instance names, for tests and the runner.
    static constexpr const char* CLIP_NAME = "StartupErrorScreen";
    static constexpr const char* MESSAGE_FIELD = "textField_message";
    static constexpr const char* QUIT_BUTTON = "btn_quit";
    /// The status the program ends with.
    static constexpr int EXIT_STATUS = 1;

    /// "FILE: REASON", the text the screen and standard error show.
    static std::string message(const std::string& file, const std::string& reason);

    /// Builds the screen for this failure; Quit ends the application with EXIT_STATUS.
    StartupErrorScreen(const std::string& file, const std::string& reason);
    ~StartupErrorScreen();

    /// The screen, 1067 by 720 design units, to be put on top of everything.
    const std::shared_ptr<platform::Sprite>& getClip() const { return mClip; }
    const std::string& text() const { return mText; }

private:
    void onQuitClicked(platform::MouseEvent& event);

    std::string mText;
    std::shared_ptr<platform::Sprite> mClip;
    std::shared_ptr<platform::Sprite> mQuitButton;
};

}  // namespace lu
