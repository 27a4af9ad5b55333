// EndGamePopupController: the popup of a won game. It counts up the words found for the first
// time, reveals them one by one, and shows this game's speed beside the averages.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "libs/ui/LuAnimatedCounter.h"
#include "libs/ui/LuDialog.h"
#include "platform/display/TextField.h"

namespace wordSearch {

class GameState;
class WordsState;

/// The three speed figures, in seconds per word, that the popup shows (the board screen).
class GameSpeeds {
public:
    virtual ~GameSpeeds() = default;
    /// This game's length divided by its number of words.
    virtual double getCurrentGameSpeed() const = 0;
    /// The running average before this game.
    virtual double getPreviousSpeed() const = 0;
    /// The running average with this game counted.
    virtual double getNewSpeed() const = 0;
};

class EndGamePopupController : public lu::LuDialog {
public:
    /// Raised when the player closes the popup (instead of EVENT_DIALOG_CLOSED).
    static constexpr const char* END_GAME_POPUP_CLOSED = "END_GAME_POPUP_CLOSED";
    /// Frame ticks between two revealed words.
    static constexpr int32_t FRAME_DELAY = 5;
    /// The children the popup writes.
    static constexpr const char* NEW_WORDS_COUNT = "textField_numberOfNewWordsUncovered";
    static constexpr const char* WORDS = "textField_words";
    static constexpr const char* TOTAL_WORDS = "textField_numberOfTotalWordsUncovered";
    static constexpr const char* SPEEDS = "textField_bottom";

    /// The dialog over `clip` (its parent is its home); "win" and "bing" play through
    /// `soundManager`; the speeds come from `speeds`.
    EndGamePopupController(std::shared_ptr<platform::MovieClip> clip, GameState& settings, WordsState& wordsHistory,
                           platform::SoundManager* soundManager, const GameSpeeds& speeds);
    ~EndGamePopupController() override;

    /// Shows (filling the texts and starting the count and the reveal) or hides the popup; any
    /// reveal under way stops first. The new words, the total and the speeds are taken as they
    /// stand at the opening: the board screen counts the game right after.
    void show(bool flag) override;
    /// Writes the board's code into `textField_boardCode` (empty for a board without one), and
    /// what Ctrl+C tells of a board without one.
    void setBoardCode(const std::string& text, const std::string& noCodeText = "");
    /// Ctrl+C (Cmd+C) while the popup is open: the code on the clipboard, "copied" after it; on a
    /// board without a code, why it has none, in the code's place.
    void copyBoardCode();
    static constexpr const char* CODE_COPIED_SUFFIX = "  \xC2\xB7  copied";
    /// True while words are still being revealed.
    bool isRevealing() const;
    /// A speed as the popup writes it: the shortest decimal text, cut (not rounded) two digits
    /// after the point.
    static std::string speedText(double secondsPerWord);
    /// Drops the speeds, stops the reveal, cleans up the counter, then the dialog.
    void cleanup() override;

protected:
    /// Hides the popup and raises END_GAME_POPUP_CLOSED.
    void onCloseButtonClicked(lu::GameEvent& event) override;

private:
    std::string mBoardCode;
    std::string mNoCodeText;
    void onRevealFrame(platform::Event& event);
    void stopReveal();
    std::shared_ptr<platform::TextField> field(const char* name) const;
    static void setVAlign(platform::TextField& words, platform::TextFormat::VAlign valign);

    /// A text box's gutters, top and bottom together.
    static constexpr double TEXT_GUTTERS = 4;

    GameState& mSettings;
    WordsState& mWordsHistory;
    /// This game's new words as the opening found them, revealed one by one.
    std::vector<std::string> mNewWords;
    int32_t mCurrentlyDisplayedNewWordIndex = 0;
    std::unique_ptr<lu::LuAnimatedCounter> mNumberOfNewWordsUncoveredCounter;
    int32_t mNumberOfNewWordsUncovered = 0;
    int32_t mFrameDelay = 0;
    const GameSpeeds* mSpeeds;
    /// The word box's own vertical placement, kept while the revealed words fit in it.
    platform::TextFormat::VAlign mWordsVAlign = platform::TextFormat::VAlign::Top;
};

}  // namespace wordSearch
