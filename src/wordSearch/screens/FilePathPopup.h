// The field for a file's path that "Add a list…" shows where the desktop has no file dialog:
// a popup of its own template with the path, a line for what went wrong, Cancel and Add.
#pragma once

#include <memory>
#include <string>

#include "libs/ui/LuDialog.h"
#include "platform/display/TextField.h"

namespace wordSearch {

class FilePathPopup : public lu::LuDialog {
public:
    /// The graphic template, and the popup's name on the display.
    static constexpr const char* TEMPLATE = "FilePathPopup";
    static constexpr const char* NAME = "mc_filePathPopup";
    /// Raised when Add is pressed (or Return typed in the field), with { data: the typed text }.
    static constexpr const char* EVENT_PATH_CHOSEN = "EVENT_PATH_CHOSEN";

    /// Wraps a clip made from TEMPLATE (null: inert, and open() refuses).
    FilePathPopup(std::shared_ptr<platform::MovieClip> clip, platform::SoundManager* sounds);
    ~FilePathPopup() override;

    /// Puts the popup on top of `container` with the field ready for typing. The text typed
    /// last time is still there. False without a clip.
    bool open(platform::DisplayObjectContainer& container);
    /// Hides the popup; its field no longer takes the keys.
    void close();
    bool isOpen() const;
    /// Shows why the typed path gave no list; the popup stays open with the text as typed.
    void showProblem(const std::string& text);
    std::string typedText() const;
    void cleanup() override;

private:
    void onButton(lu::GameEvent& event);

    platform::TextFieldPtr mField;
    platform::TextFieldPtr mProblem;
    std::unique_ptr<lu::LuButton> mCancelButton;
    std::unique_ptr<lu::LuButton> mAddButton;
};

}  // namespace wordSearch
