// StatScreenController: the player's lifetime figures, their reset, and a hidden restore of the
// earlier version's saved figures.
#pragma once

#include <memory>
#include <string>

#include "libs/ui/ScreenController.h"

namespace platform {
class SoundManager;
}
namespace lu {
class GameEvent;
class LuButton;
class SimpleDialog;
}  // namespace lu

namespace wordSearch {

class GameState;
class WordsBox;
class WordsDictionary;
class WordsState;

/// Wraps a clip of the `StatScreen` template. It shows the figures as they were at the last
/// update(); it does not watch the stores.
class StatScreenController : public lu::ScreenController {
public:
    static constexpr const char* EVENT_CLOSE_BUTTON_CLICKED = "EVENT_CLOSE_BUTTON_CLICKED";

    /// Template children.
    static constexpr const char* WORDS_FIELD = "textField_numberOfWordsUncovered";
    static constexpr const char* PERCENT_FIELD = "textField_numberOfWordsUncoveredPercent";
    static constexpr const char* SPEED_FIELD = "textField_bestSpeed";
    static constexpr const char* GAMES_FIELD = "textField_numberOfGamesCompleted";
    /// The boards of the day: days played, the current and the longest streak, the best time
    /// (NO_TIME_TEXT before the first).
    static constexpr const char* DAILY_DAYS_FIELD = "textField_dailyDaysPlayed";
    static constexpr const char* DAILY_STREAK_FIELD = "textField_dailyStreak";
    static constexpr const char* DAILY_LONGEST_FIELD = "textField_dailyLongestStreak";
    static constexpr const char* DAILY_BEST_FIELD = "textField_dailyBestTime";
    static constexpr const char* NO_TIME_TEXT = "\xE2\x80\x93";  // an en dash
    /// The box of the last game's new words (its field: WordsBox::FIELD).
    static constexpr const char* LAST_WORDS_BOX = "mc_lastWords";
    static constexpr const char* CLOSE_BUTTON = "btn_close";
    static constexpr const char* CLEAR_BUTTON = "btn_clear";
    static constexpr const char* T_BUTTON = "btn_t";
    static constexpr const char* B_BUTTON = "btn_b";
    static constexpr const char* E_BUTTON = "btn_e";

    /// The confirmations, made from this template.
    static constexpr const char* DIALOG_TEMPLATE = "PopupDialog";
    static constexpr const char* RESET_TITLE = "Reset Stat";
    static constexpr const char* RESTORE_TITLE = "Restore From Previous Stat";
    static constexpr const char* CONFIRM_MESSAGE = "Are you sure?  This cannot be undone.";
    /// The presses of btn_t, btn_b and btn_e that open the restore confirmation.
    static constexpr const char* RESTORE_ACCESS_SEQUENCE = "tbeb";

    /// Makes the five buttons; clicks play through `soundManager`.
    StatScreenController(std::shared_ptr<platform::MovieClip> clip, GameState& gameState, WordsState& wordsState,
                         const WordsDictionary& dictionary, platform::SoundManager* soundManager);
    ~StatScreenController() override;

    /// Fills the text fields from the stores; the current streak as it stands on the runtime's
    /// date.
    void update();
    /// The screen base cleanup, then both dialogs and every button.
    void cleanup() override;

    /// The shortest text that reads back as `value`, cut (not rounded) after the second digit
    /// behind the point: 25, 12.5, 33.33.
    static std::string shortNumberText(double value);

    // ---- What tests may look at ----
    /// The presses recorded so far ("t", "tb", ...).
    const std::string& recordedPresses() const { return mRecordedPresses; }
    /// The box of the last game's new words.
    const WordsBox& lastWordsBox() const { return *mLastWords; }

private:
    void setText(const char* field, const std::string& text);
    void showDailyFigures();
    /// Shows `dialog` (made from the template on first use) as a Yes/No question over the screen.
    void confirm(std::unique_ptr<lu::SimpleDialog>& dialog, const char* title,
                 void (StatScreenController::*answer)(lu::GameEvent&));

    void onCloseButtonClicked(lu::GameEvent& event);
    void onClearButtonClicked(lu::GameEvent& event);
    void onSequenceButtonClicked(lu::GameEvent& event);
    void onResetStatConfirmationDialogClicked(lu::GameEvent& event);
    void onReloadBaseDataStatConfirmationDialogClicked(lu::GameEvent& event);

    GameState* mGameState;
    WordsState* mWordsState;
    const WordsDictionary* mDictionary;
    platform::SoundManager* mSoundManager;
    std::unique_ptr<lu::LuButton> mCloseButton;
    std::unique_ptr<lu::LuButton> mClearButton;
    std::unique_ptr<lu::LuButton> mTButton;
    std::unique_ptr<lu::LuButton> mBButton;
    std::unique_ptr<lu::LuButton> mEButton;
    std::unique_ptr<lu::SimpleDialog> mResetDialog;
    std::unique_ptr<lu::SimpleDialog> mRestoreDialog;
    std::unique_ptr<WordsBox> mLastWords;
    std::string mRecordedPresses;
};

}  // namespace wordSearch
