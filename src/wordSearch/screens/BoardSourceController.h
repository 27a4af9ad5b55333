// The setup screen's sharing controls: where new boards take their words from (the built-in
// words, a theme, or one of the player's kept lists, with what each list gave), and "Play a code".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "libs/events/ControlledEventDispatcher.h"
#include "libs/ui/KeyScope.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/runtime/Device.h"
#include "wordSearch/screens/FilePathPopup.h"

namespace platform {
class SoundManager;
}  // namespace platform
namespace lu {
class GameEvent;
class LuButton;
}  // namespace lu

namespace wordSearch {

class BoardDealer;
class GameState;

class BoardSourceController : public lu::ControlledEventDispatcher {
public:
    /// Raised with { data: the code } when a code that can be dealt here is to be played.
    static constexpr const char* EVENT_PLAY_CODE = "EVENT_PLAY_CODE";
    /// Template children (on the setup screen).
    static constexpr const char* SOURCE_BUTTON = "btn_wordSource";
    static constexpr const char* CODE_BUTTON = "btn_playCode";
    static constexpr const char* STATUS = "textField_wordSourceStatus";
    static constexpr const char* SOURCE_POPUP = "mc_wordSourcePopup";
    static constexpr const char* CODE_POPUP = "mc_codePopup";
    /// The open-file dialog's title.
    static constexpr const char* OPEN_TITLE = "Choose a word list (one word or phrase a line)";
    /// Said in the path popup when Add is pressed with nothing typed.
    static constexpr const char* NO_PATH_TEXT = "Type the path of a text file first";
    /// The word-source popup's theme buttons, "btn_theme1" on: the themes in their order.
    static constexpr int THEME_BUTTONS = 11;

    /// Works on the children of the setup screen's clip; without a dealer every control is inert.
    BoardSourceController(const platform::MovieClipPtr& screen, GameState& settings, BoardDealer* dealer,
                          platform::SoundManager* sounds);
    ~BoardSourceController() override;

    /// Brings the labels, the list choice and the report into line with the settings (the grid
    /// size decides which words fit); closes the popups.
    void update();
    /// Refreshes the texts only (the grid size changed).
    void refreshTexts();
    /// Opens the word-source popup with the chosen list's report.
    void showSourcePopup();
    /// Opens "Play a code" with `code` typed and `message` shown (a refused command-line code).
    void showCodePopup(const std::string& code, const std::string& message);
    /// Whether a popup is open.
    bool isSourcePopupOpen() const;
    bool isCodePopupOpen() const;
    /// The field for a list's path, shown by "Add a list…" where there is no file dialog.
    const FilePathPopup& pathPopup() const { return *mPathPopup; }
    /// The text shown about the chosen theme or list (a list's usable words and refused lines).
    std::string reportText() const;
    void cleanup() override;

private:
    std::unique_ptr<lu::LuButton> button(const platform::DisplayObjectContainer* parent, const char* name);
    void onButton(lu::GameEvent& event);
    void onCodeEdited(platform::Event& event);
    void showPopup(const platform::MovieClipPtr& popup, bool show);
    void chooseSource(int slot);
    void chooseTheme(size_t index);
    void addList();
    /// Keeps a list the player gave (the report says why when it cannot be kept).
    void keepList(const platform::OpenedFile& file);
    void onPathChosen(lu::GameEvent& event);
    void playTypedCode();
    int gridSize() const;

    platform::MovieClipPtr mScreen;
    GameState& mSettings;
    BoardDealer* mDealer;
    platform::SoundManager* mSounds;
    platform::MovieClipPtr mSourcePopup;
    platform::MovieClipPtr mCodePopup;
    platform::TextFieldPtr mStatus;
    platform::TextFieldPtr mReport;
    platform::TextFieldPtr mCodeField;
    platform::TextFieldPtr mCodeMessage;
    std::unique_ptr<lu::LuButton> mSourceButton;
    std::unique_ptr<lu::LuButton> mCodeButton;
    std::unique_ptr<lu::LuButton> mDictionaryButton;
    std::vector<std::unique_ptr<lu::LuButton>> mListButtons;
    std::vector<std::unique_ptr<lu::LuButton>> mThemeButtons;
    std::unique_ptr<lu::LuButton> mAddButton;
    std::unique_ptr<lu::LuButton> mRemoveButton;
    std::unique_ptr<lu::LuButton> mDoneButton;
    std::unique_ptr<lu::LuButton> mCodeCancelButton;
    std::unique_ptr<lu::LuButton> mCodePlayButton;
    /// While open each popup takes the keys: Escape is Done or Cancel, Return Done or Play (also
    /// from the code field), Tab rings its own buttons.
    lu::KeyScope mSourceKeys;
    lu::KeyScope mCodeKeys;
    std::unique_ptr<FilePathPopup> mPathPopup;
    std::string mAddProblem;  ///< why the last list could not be added, shown in the report
};

}  // namespace wordSearch
