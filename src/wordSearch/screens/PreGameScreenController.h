// PreGameScreenController: the setup screen between the title screen and every new game, where the
// player chooses grid size, word density, directions, whether words count from either end,
// letter colour, grid colour and highlighter.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "libs/ui/ScreenController.h"

namespace platform {
class SoundManager;
class MouseEvent;
}  // namespace platform
namespace lu {
class GameEvent;
class LuButton;
class LuDialog;
class LuSlider;
}  // namespace lu

namespace wordSearch {

class BoardDealer;
class BoardSourceController;
class GameState;

/// Wraps a clip of the `PreGameScreen` template. Every choice goes into the settings store the
/// moment it is made; the screen raises events for Back and Continue and the root acts on them.
class PreGameScreenController : public lu::ScreenController {
public:
    static constexpr const char* EVENT_BACK_BUTTON_CLICKED = "TileSetScreenController.EVENT_BACK_BUTTON_CLICKED";
    static constexpr const char* EVENT_CONTINUE_BUTTON_CLICKED =
        "TileSetScreenController.EVENT_CONTINUE_BUTTON_CLICKED";
    static constexpr const char* EVENT_TILE_SET_SELECTED = "TileSetScreenController.EVENT_TILE_SET_SELECTED";
    /// Raised with { value: the new grid size } on every move of the grid-size slider.
    static constexpr const char* EVENT_GRID_DENSITY_CHANGED = "EVENT_GRID_DENSITY_CHANGED";

    /// The direction that stays allowed when the player turns the last one off.
    static constexpr const char* FALLBACK_DIRECTION = "E";
    /// The highlighter and liner used when none is stored.
    static constexpr const char* DEFAULT_HIGHLIGHTER = "Highlighter";

    /// Template children.
    static constexpr const char* BACK_BUTTON = "btn_back";
    static constexpr const char* CONTINUE_BUTTON = "btn_continue";
    static constexpr const char* GRID_SIZE_SLIDER = "mc_gridDensitySlider";
    static constexpr const char* WORD_DENSITY_SLIDER = "mc_wordDensitySlider";
    static constexpr const char* TEXT_COLOR_POPUP = "mc_textColorPopup";
    static constexpr const char* GRID_COLOR_POPUP = "mc_gridColorPopup";
    static constexpr const char* GRID_COLOR_POPUP_LITE = "mc_gridColorPopupUnderground";
    static constexpr const char* HIGHLIGHTER_POPUP = "mc_highlighterPopup";
    /// The switch of words from either end.
    static constexpr const char* EITHER_END_SWITCH = "btn_wordsFromEitherEnd";
    /// The panels, in the order Tab visits them (the buttons below them come after).
    static constexpr const char* TAB_PANELS[] = {"mc_gridPanel", "mc_lookPanel", "mc_directionsPanel"};
    /// Children of a choice popup.
    static constexpr const char* POPUP_OPEN_BUTTON = "btn_open";
    static constexpr const char* POPUP_CLOSE_BUTTON = "btn_close";
    static constexpr const char* POPUP_PREVIEW = "mc_selected";
    static constexpr const char* POPUP_BACKGROUND = "mc_bgr";
    /// The loader's text field, emptied while the board is being prepared.
    static constexpr const char* LOADER_MESSAGE = "textField_message";

    /// The three choice popups.
    enum class Popup { TextColor, GridColor, Highlighter };

    /// Builds every control over `clip`. `loaderClip` (the board screen's loader, may be null)
    /// is shown over the screen between Continue and the start of the game; clicks play through
    /// `soundManager`. The grid-colour popup of the other edition is taken off the screen.
    /// `dealer` (may be null) backs the word-source and "Play a code" controls.
    PreGameScreenController(std::shared_ptr<platform::MovieClip> clip, GameState& gameState,
                            std::shared_ptr<platform::MovieClip> loaderClip, platform::SoundManager* soundManager,
                            BoardDealer* dealer = nullptr);
    ~PreGameScreenController() override;

    /// Brings every control into line with the stored settings, closes every popup and cancels a
    /// pending start.
    void update();
    /// Stops every subscription and frame wait, takes the loader off the screen, cleans up every
    /// control, then the screen base.
    void cleanup() override;

    // ---- What tests may look at ----
    /// Whether a choice popup is open.
    bool isPopupOpen(Popup popup) const;
    /// The word-source and "Play a code" controls.
    BoardSourceController& boardSource() const { return *mBoardSource; }
    /// Whether Continue is waiting for the next frame tick.
    bool isStartPending() const { return mIsStartPending; }
    /// The number of buttons of a family as found in the template.
    size_t directionButtonCount() const { return mDirectionButtons.size(); }
    size_t tileSetButtonCount() const { return mTileSetButtons.size(); }

private:
    /// One choice popup and its controls.
    struct ChoicePopup {
        std::shared_ptr<platform::MovieClip> clip;
        std::unique_ptr<lu::LuButton> openButton;
        std::unique_ptr<lu::LuButton> closeButton;
        std::shared_ptr<platform::MovieClip> preview;
        std::shared_ptr<platform::DisplayObject> background;
        std::vector<std::unique_ptr<lu::LuButton>> choices;
        bool open = false;
        /// Takes the keys while open: Escape closes it.
        std::unique_ptr<lu::KeyScope> keys;
    };
    /// One help button and the popup it opens.
    struct Help {
        std::unique_ptr<lu::LuButton> button;
        std::unique_ptr<lu::LuDialog> popup;
    };
    using ButtonHandler = void (PreGameScreenController::*)(lu::GameEvent&);

    std::unique_ptr<lu::LuButton> makeButton(std::shared_ptr<platform::MovieClip> clip, ButtonHandler handler);
    /// Buttons over the direct children of `container` whose names contain `fragment`, in child order.
    std::vector<std::unique_ptr<lu::LuButton>> makeButtons(const platform::DisplayObjectContainer* container,
                                                           const char* fragment, ButtonHandler handler);
    void makeChoicePopup(ChoicePopup& popup, std::shared_ptr<platform::MovieClip> clip, const char* fragment,
                         ButtonHandler choiceHandler);
    ChoicePopup& popup(Popup which);
    const ChoicePopup& popup(Popup which) const;
    /// The popup that owns `button` as its open, close or choice button, or null.
    ChoicePopup* popupOf(const lu::LuButton* button);

    // Bringing controls into line with the settings.
    void updateTileSets();
    void updateTextColors();
    void updateGridColors();
    void updateHighlighters();
    void updateDirections();
    /// Marks the buttons for which `matches` holds and turns the preview to the last of them.
    template <class Matches>
    void markChoices(ChoicePopup& popup, Matches matches);

    // Popups.
    void showPopup(ChoicePopup& popup, bool open);
    void showTextColorPopup(bool open) { showPopup(popup(Popup::TextColor), open); }
    void showGridColorPopup(bool open) { showPopup(popup(Popup::GridColor), open); }
    void showHighlighterPopup(bool open) { showPopup(popup(Popup::Highlighter), open); }
    void closeAllGridPopups();
    void closeAllHelp();
    void openPopup(ChoicePopup& popup);

    // Starting a game.
    void cancelPendingStart();
    void takeLoaderOffScreen();

    // Handlers.
    void onBackButtonClicked(lu::GameEvent& event);
    void onContinueButtonClicked(lu::GameEvent& event);
    void onEnterFrameBeforeStartingGame(platform::Event& event);
    void onGridDensityChanged(lu::GameEvent& event);
    void onWordDensityChanged(lu::GameEvent& event);
    void onTileSetButtonClicked(lu::GameEvent& event);
    void onDirectionColorButtonClicked(lu::GameEvent& event);
    void onEitherEndClicked(lu::GameEvent& event);
    void onTextColorButtonClicked(lu::GameEvent& event);
    void onGridColorButtonClicked(lu::GameEvent& event);
    void onHighlighterButtonClicked(lu::GameEvent& event);
    void onOpenButtonClicked(lu::GameEvent& event);
    void onCloseButtonClicked(lu::GameEvent& event);
    void onPreviewClicked(platform::MouseEvent& event);
    void onHelpButtonClicked(lu::GameEvent& event);

    GameState* mGameState;
    std::shared_ptr<platform::MovieClip> mLoaderClip;
    platform::SoundManager* mSoundManager;
    std::unique_ptr<lu::LuButton> mBackButton;
    std::unique_ptr<lu::LuButton> mContinueButton;
    std::unique_ptr<lu::LuSlider> mGridSizeSlider;
    std::unique_ptr<lu::LuSlider> mWordDensitySlider;
    std::vector<std::unique_ptr<lu::LuButton>> mTileSetButtons;
    std::vector<std::unique_ptr<lu::LuButton>> mDirectionButtons;
    std::unique_ptr<lu::LuButton> mEitherEndSwitch;
    ChoicePopup mPopups[3];
    std::vector<Help> mHelps;
    bool mIsStartPending = false;
    std::unique_ptr<BoardSourceController> mBoardSource;
};

}  // namespace wordSearch
