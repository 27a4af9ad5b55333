// BoardTips: the two tooltips that explain a board: how to find a word, shown on the player's
// first board, and how to scroll the word list, shown once, on the first list that needs it.
#pragma once

#include <functional>
#include <memory>

#include "libs/events/ControlledEventDispatcher.h"
#include "platform/display/MovieClip.h"

namespace platform {
class SoundManager;
}
namespace lu {
class LuTooltip;
}

namespace wordSearch {

class GameState;

class BoardTips : public lu::ControlledEventDispatcher {
public:
    /// The tooltips `mc_tooltip` and `mc_tooltipWordListScroll` of the board screen `screen`,
    /// hidden until a board is ready; `listScrolls` tells whether the board's word list is longer
    /// than its panel. "isFirstTime" and "hasShownScrollTooltipHelp" in `settings` remember them.
    BoardTips(platform::DisplayObjectContainer* screen, platform::SoundManager* sounds, GameState& settings,
              std::function<bool()> listScrolls);
    ~BoardTips() override;

    /// A board is ready: the first board's tip (its demonstration playing), and once it is
    /// closed the scroll tip; on a later board, the scroll tip alone when still owed.
    void showForReadyBoard();
    /// Both hidden (a new board is being started).
    void hide();
    lu::LuTooltip& firstGameTip() const { return *mFirstGame; }
    lu::LuTooltip& scrollTip() const { return *mScroll; }
    void cleanup() override;

private:
    void onFirstGameTipClosed(platform::Event& event);
    void checkWordListScroll();
    /// The first board's tip's demonstration, or null.
    platform::MovieClipPtr demo() const;

    GameState& mSettings;
    std::function<bool()> mListScrolls;
    std::unique_ptr<lu::LuTooltip> mFirstGame;
    std::unique_ptr<lu::LuTooltip> mScroll;
};

}  // namespace wordSearch
