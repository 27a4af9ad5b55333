// PreGameScreenController: the setup screen's controls, the settings they write, its popups and
// the one-tick wait that lets the loader show before a new board is built.
//
// Sections: construction · update · popups · starting a game · handlers · cleanup.
#include "wordSearch/screens/PreGameScreenController.h"

#include <algorithm>

#include "libs/events/GameEvent.h"
#include "libs/ui/LuButton.h"
#include "libs/ui/LuDialog.h"
#include "libs/ui/LuSlider.h"
#include "libs/utils/ClipUtil.h"
#include "platform/display/TextField.h"
#include "wordSearch/Globals.h"
#include "wordSearch/model/persistence/GameState.h"
#include "wordSearch/screens/BoardSourceController.h"
#include "wordSearch/screens/ChoiceButtonNames.h"
#include "wordSearch/screens/TouchWords.h"

namespace wordSearch {

using platform::Event;
using platform::Listener;
using Names = ChoiceButtonNames;

namespace {

/// The help buttons and the popups they open.
struct HelpPair {
    const char* button;
    const char* popup;
};
// The constructor makes one Help entry per row, so a further help topic needs just a row here and
// the two clips in the template. Clicks are matched by button pointer, so the order of the rows
// carries no meaning.
constexpr HelpPair HELP_PAIRS[] = {
    {"btn_gridSizeHelp", "mc_gridSizeHelpPopup"},
    {"btn_gridDensityHelp", "mc_gridDensityHelpPopup"},
    {"btn_wordDirectionsHelp", "mc_wordDirectionsHelpPopup"},
    {"btn_textColorHelp", "mc_textColorHelpPopup"},
    {"btn_gridColorHelp", "mc_gridColorHelpPopup"},
    {"btn_highlighterHelp", "mc_highlighterHelpPopup"},
    {"btn_eitherEndHelp", "mc_eitherEndHelpPopup"},
};

/// The text stored under `key`, or `fallback` when the store holds no text there.
std::string storedText(const GameState& state, const char* key, const std::string& fallback = "") {
    // The type is tested before asString, so a value of another kind gives the fallback too. A
    // stored text is returned as it is, even when it is empty.
    const auto value = state.getState(key);
    return value.isString() ? value.asString() : fallback;
}

// Gives null both for an event without parameters and for parameters without a button. The
// handlers that read the button's name test for that before they touch the settings.
const lu::LuButton* buttonOf(const lu::GameEvent& event) {
    const auto* parameters = event.getParameters();
    return parameters ? parameters->button : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------------------------

PreGameScreenController::PreGameScreenController(std::shared_ptr<platform::MovieClip> clip, GameState& gameState,
                                                 std::shared_ptr<platform::MovieClip> loaderClip,
                                                 platform::SoundManager* soundManager, BoardDealer* dealer)
    : lu::ScreenController(std::move(clip)),
      mGameState(&gameState),
      mLoaderClip(std::move(loaderClip)),
      mSoundManager(soundManager) {
    const platform::MovieClip* screen = mClip.get();
    if (mClip) useTouchWords(*mClip);
    mBackButton = makeButton(lu::ClipUtil::getClip(screen, BACK_BUTTON), &PreGameScreenController::onBackButtonClicked);
    mContinueButton =
        makeButton(lu::ClipUtil::getClip(screen, CONTINUE_BUTTON), &PreGameScreenController::onContinueButtonClicked);

    mGridSizeSlider = std::make_unique<lu::LuSlider>(lu::ClipUtil::getClip(screen, GRID_SIZE_SLIDER));
    // The ranges are those the settings accept.
    const auto* gridSize = SettingsRegistry::find(GameState::STATE_NUMBER_OF_ROWS);
    // Both registry entries are dereferenced without a test, so the row count and the word density
    // must stay registered with a minimum and a maximum.
    const auto* density = SettingsRegistry::find(GameState::STATE_WORD_DENSITY);
    mGridSizeSlider->setMinMaxValue(gridSize->minimum, gridSize->maximum);
    mWordDensitySlider = std::make_unique<lu::LuSlider>(lu::ClipUtil::getClip(screen, WORD_DENSITY_SLIDER));
    mWordDensitySlider->setMinMaxValue(density->minimum, density->maximum);
    mWordDensitySlider->showValueTextField(false);
    // Subscribed after both ranges are set, so a value change raised while setting them would not
    // reach the handlers. onGridDensityChanged uses mBoardSource, which is made at the very end of
    // this constructor.
    listenToEvent(*mGridSizeSlider, lu::LuSlider::EVENT_VALUE_CHANGED,
                  Listener(this, &PreGameScreenController::onGridDensityChanged));
    listenToEvent(*mWordDensitySlider, lu::LuSlider::EVENT_VALUE_CHANGED,
                  Listener(this, &PreGameScreenController::onWordDensityChanged));

    for (const auto& pair : HELP_PAIRS) {
        Help help;
        help.button = makeButton(lu::ClipUtil::getClip(screen, pair.button), &PreGameScreenController::onHelpButtonClicked);
        help.popup = std::make_unique<lu::LuDialog>(lu::ClipUtil::getClip(screen, pair.popup), mSoundManager);
        // The entry is moved, but the button and the dialog stay at their own heap addresses. The
        // pointer comparison in onHelpButtonClicked therefore holds while the vector grows.
        mHelps.push_back(std::move(help));
    }

    mTileSetButtons = makeButtons(screen, Names::TILE_SET, &PreGameScreenController::onTileSetButtonClicked);

    makeChoicePopup(popup(Popup::TextColor), lu::ClipUtil::getClip(screen, TEXT_COLOR_POPUP), Names::TEXT_COLOR,
                    &PreGameScreenController::onTextColorButtonClicked);
    // Each edition has its own grid-colour popup; the other one leaves the screen.
    const char* gridPopupName = Globals::IS_LITE_VERSION ? GRID_COLOR_POPUP_LITE : GRID_COLOR_POPUP;
    const char* otherGridPopupName = Globals::IS_LITE_VERSION ? GRID_COLOR_POPUP : GRID_COLOR_POPUP_LITE;
    // makeChoicePopup wires just the popup of the running edition, so the other one would stay on
    // the screen with buttons that have no handler.
    lu::ClipUtil::removeFromParent(mClip->getChildByName(otherGridPopupName));
    makeChoicePopup(popup(Popup::GridColor), lu::ClipUtil::getClip(screen, gridPopupName), Names::GRID_COLOR,
                    &PreGameScreenController::onGridColorButtonClicked);
    makeChoicePopup(popup(Popup::Highlighter), lu::ClipUtil::getClip(screen, HIGHLIGHTER_POPUP), Names::HIGHLIGHTER,
                    &PreGameScreenController::onHighlighterButtonClicked);

    mDirectionButtons = makeButtons(screen, Names::DIRECTION, &PreGameScreenController::onDirectionColorButtonClicked);
    mEitherEndSwitch =
        makeButton(lu::ClipUtil::getClip(screen, EITHER_END_SWITCH), &PreGameScreenController::onEitherEndClicked);

    mKeys.setBack(*mBackButton);
    mKeys.setPrimary(*mContinueButton);
    // Tab: Play (the primary) first, then the panels down the left and the directions, then the
    // buttons below.
    mKeys.addStop(*mGridSizeSlider);
    mKeys.addStop(*mWordDensitySlider);
    // Weak pointers let the key handling know the panels without keeping their clips alive. A
    // panel name that finds no child still takes its place in the list, as an empty pointer.
    std::vector<std::weak_ptr<platform::DisplayObject>> panels;
    for (const char* name : TAB_PANELS)
        if (screen) panels.push_back(screen->getChildByName(name));
    mKeys.setPanels(std::move(panels));
    // Made last, on the same clip and settings as this screen. From here on update,
    // onGridDensityChanged and cleanup call it without a null test, so it has to exist before any
    // of them can run.
    mBoardSource = std::make_unique<BoardSourceController>(mClip, gameState, dealer, mSoundManager);
}

PreGameScreenController::~PreGameScreenController() = default;

// Wraps the clip in a button and routes its click to the given handler of this screen. The caller
// owns the result and must keep it, since the handlers later recognise a button by its address.
// Callers pass the results of getClip on unchecked, so the clip may be null.
std::unique_ptr<lu::LuButton> PreGameScreenController::makeButton(std::shared_ptr<platform::MovieClip> clip,
                                                                  ButtonHandler handler) {
    auto button = std::make_unique<lu::LuButton>(std::move(clip), mSoundManager);
    listenToEvent(*button, lu::LuButton::EVENT_BUTTON_CLICKED, Listener(this, handler));
    return button;
}

// Makes a button for each direct child that is a movie clip and has the fragment anywhere in its
// name, in child order. A new choice in the template is thus picked up without a change here, and
// an unrelated clip whose name happens to hold the fragment would be picked up as well. A null
// container gives an empty list.
std::vector<std::unique_ptr<lu::LuButton>> PreGameScreenController::makeButtons(
    const platform::DisplayObjectContainer* container, const char* fragment, ButtonHandler handler) {
    std::vector<std::unique_ptr<lu::LuButton>> buttons;
    if (!container) return buttons;
    for (const auto& child : container->children()) {
        auto clip = std::dynamic_pointer_cast<platform::MovieClip>(child);
        if (clip && clip->name().find(fragment) != std::string::npos) buttons.push_back(makeButton(clip, handler));
    }
    return buttons;
}

// Fills an entry of mPopups in place from the children of its clip: open and close buttons,
// preview, background, choices and a key scope of its own. The open and close handlers are shared
// by all popups and find their entry again through popupOf, while the choice handler differs for
// each kind of setting.
void PreGameScreenController::makeChoicePopup(ChoicePopup& popup, std::shared_ptr<platform::MovieClip> clip,
                                              const char* fragment, ButtonHandler choiceHandler) {
    popup.clip = std::move(clip);
    const platform::MovieClip* container = popup.clip.get();
    popup.openButton = makeButton(lu::ClipUtil::getClip(container, POPUP_OPEN_BUTTON),
                                  &PreGameScreenController::onOpenButtonClicked);
    popup.closeButton = makeButton(lu::ClipUtil::getClip(container, POPUP_CLOSE_BUTTON),
                                   &PreGameScreenController::onCloseButtonClicked);
    popup.preview = lu::ClipUtil::getClip(container, POPUP_PREVIEW);
    if (popup.preview) {
        // The preview stands on one frame, which markChoices picks by the name of the chosen
        // button. A running timeline would move away from it.
        popup.preview->stop();
        // The preview is one target with the pointing hand: clicking it opens the popup.
        popup.preview->setButtonMode(true);
        popup.preview->setMouseChildren(false);
        listenToEvent(*popup.preview, platform::MouseEvent::CLICK, Listener(this, &PreGameScreenController::onPreviewClicked));
        // Its "Change" button beside it does the same for the keyboard.
        mKeys.leaveOut(popup.preview);
    }
    popup.background = container ? container->getChildByName(POPUP_BACKGROUND) : nullptr;
    popup.choices = makeButtons(container, fragment, choiceHandler);
    popup.keys = std::make_unique<lu::KeyScope>(popup.clip);
    // The lambda keeps a reference to the entry, so the entry must stay at its address for as long
    // as the key scope lives. The scope reads the open flag that showPopup sets, which ties the
    // back key to the close button while this popup is open.
    popup.keys->setActiveWhen([&popup] { return popup.open; });
    popup.keys->setBack(*popup.closeButton);
}

PreGameScreenController::ChoicePopup& PreGameScreenController::popup(Popup which) {
    // The enumerator is used directly as an index, so the Popup values must stay within the size
    // of mPopups.
    return mPopups[static_cast<int>(which)];
}

const PreGameScreenController::ChoicePopup& PreGameScreenController::popup(Popup which) const {
    return mPopups[static_cast<int>(which)];
}

// Finds the popup a button belongs to by comparing addresses, over the open button, the close
// button and the choices of each entry. It answers null for a button of no popup. Null is ruled
// out first, because it would otherwise match an entry whose buttons are not made yet.
PreGameScreenController::ChoicePopup* PreGameScreenController::popupOf(const lu::LuButton* button) {
    if (!button) return nullptr;
    for (auto& candidate : mPopups) {
        if (candidate.openButton.get() == button || candidate.closeButton.get() == button) return &candidate;
        for (const auto& choice : candidate.choices)
            if (choice.get() == button) return &candidate;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// update: every control in line with the stored settings
// ---------------------------------------------------------------------------------------------

void PreGameScreenController::update() {
    // A start still waiting for its frame tick is called off first, and the loader leaves the
    // screen. Since the direction, colour and highlighter handlers call update too, such a pick
    // made during the wait also cancels the start, and Continue has to be pressed again.
    cancelPendingStart();
    mGridSizeSlider->setValue(mGameState->getState(GameState::STATE_NUMBER_OF_ROWS).asNumber());
    mWordDensitySlider->setValue(mGameState->getState(GameState::STATE_WORD_DENSITY).asNumber());
    updateTileSets();
    updateTextColors();
    updateGridColors();
    updateHighlighters();
    updateDirections();
    mEitherEndSwitch->setSelected(mGameState->getState(GameState::STATE_WORDS_FROM_EITHER_END).asBool());
    closeAllGridPopups();
    closeAllHelp();
    mBoardSource->update();
}

void PreGameScreenController::updateTileSets() {
    // No tile set is stored by default: then no button matches.
    const auto stored = mGameState->getState(GameState::STATE_HIGHLIGHT_SET_NAME);
    for (const auto& button : mTileSetButtons)
        button->setSelected(stored.isString() && Names::tileSetOf(button->getName()) == stored.asString());
}

// Selects the choices for which the test on the button name holds and deselects the rest. The
// preview goes to the frame labelled with the matching button's name, so the template needs a
// frame label for each choice. With no match the preview keeps its frame, and with several the
// last one in child order decides it.
template <class Matches>
void PreGameScreenController::markChoices(ChoicePopup& popup, Matches matches) {
    for (const auto& button : popup.choices) {
        const bool match = matches(button->getName());
        button->setSelected(match);
        if (match && popup.preview) popup.preview->gotoAndStop(button->getName());
    }
}

void PreGameScreenController::updateTextColors() {
    const std::string stored = storedText(*mGameState, GameState::STATE_TEXT_COLOR);
    markChoices(popup(Popup::TextColor), [&](const std::string& name) { return Names::textColorOf(name) == stored; });
}

void PreGameScreenController::updateGridColors() {
    // Only the colour code is compared: tint and tile template go with it.
    const std::string stored = storedText(*mGameState, GameState::STATE_GRID_COLOR);
    markChoices(popup(Popup::GridColor),
                [&](const std::string& name) { return Names::gridColorOf(name).color == stored; });
}

void PreGameScreenController::updateHighlighters() {
    // A highlighter button stands for a pair, highlighter and liner, so the full button name is
    // rebuilt from both stored texts and compared whole. Each half falls back to the default on
    // its own when nothing is stored for it. onHighlighterButtonClicked does the reverse and
    // splits a name into the two settings.
    const std::string wanted =
        Names::highlighterButtonName(storedText(*mGameState, GameState::STATE_HIGHLIGHTER_NAME, DEFAULT_HIGHLIGHTER),
                                     storedText(*mGameState, GameState::STATE_HIGHLIGHT_LINER_NAME, DEFAULT_HIGHLIGHTER));
    markChoices(popup(Popup::Highlighter), [&](const std::string& name) { return name == wanted; });
}

void PreGameScreenController::updateDirections() {
    // The store never answers an empty list.
    const auto directions = mGameState->getState(GameState::STATE_WORD_DIRECTIONS_ARRAY).asStrings();
    // All marks are cleared before the stored directions are marked, so a direction that has left
    // the list loses its mark. The order within the stored list does not matter.
    for (const auto& button : mDirectionButtons) button->setSelected(false);
    for (const auto& button : mDirectionButtons) {
        const std::string direction = Names::directionOf(button->getName());
        if (std::find(directions.begin(), directions.end(), direction) != directions.end()) button->setSelected(true);
    }
}

// ---------------------------------------------------------------------------------------------
// Popups
// ---------------------------------------------------------------------------------------------

bool PreGameScreenController::isPopupOpen(Popup which) const { return popup(which).open; }

// Brings all parts of one popup in line with the flag and closes the help popups. It leaves the
// other choice popups alone: openPopup closes those first. Choices are disabled as well as hidden
// while the popup is closed, and the open button shows exactly when the close button does not.
void PreGameScreenController::showPopup(ChoicePopup& popup, bool open) {
    closeAllHelp();
    popup.open = open;
    for (const auto& choice : popup.choices) {
        choice->setEnabled(open);
        choice->setVisible(open);
    }
    if (popup.background) popup.background->setVisible(open);
    // The open button is offered, with its normal look, while the popup is closed.
    popup.openButton->setVisible(!open);
    popup.openButton->setEnabled(true);
    popup.closeButton->setVisible(open);
    popup.closeButton->setEnabled(open);
}

void PreGameScreenController::closeAllGridPopups() {
    showTextColorPopup(false);
    showGridColorPopup(false);
    showHighlighterPopup(false);
}

void PreGameScreenController::closeAllHelp() {
    for (const auto& help : mHelps) help.popup->show(false);
}

void PreGameScreenController::openPopup(ChoicePopup& popup) {
    // Closing comes first because it covers this popup too. In the opposite order the popup would
    // be shut again at once.
    closeAllGridPopups();
    showPopup(popup, true);
}

// ---------------------------------------------------------------------------------------------
// Starting a game: the loader shows for one frame tick before the root builds the board.
// ---------------------------------------------------------------------------------------------

void PreGameScreenController::cancelPendingStart() {
    mIsStartPending = false;
    if (!mClip) return;
    // The listener must name the same object and method as the one added in
    // onContinueButtonClicked. This also runs when no start is pending, for instance on an
    // ordinary update.
    unlistenToEvent(*mClip, Event::ENTER_FRAME, Listener(this, &PreGameScreenController::onEnterFrameBeforeStartingGame));
    // A loader still lent to this screen would cover it.
    takeLoaderOffScreen();
}

void PreGameScreenController::takeLoaderOffScreen() {
    // The loader clip is handed in from outside and may sit on another parent. It is taken off and
    // stopped just when this screen is its parent, so a loader in use elsewhere keeps playing.
    if (mLoaderClip && mClip && mLoaderClip->parent() == mClip.get()) {
        mClip->removeChild(mLoaderClip.get());
        mLoaderClip->stop();
    }
}

// ---------------------------------------------------------------------------------------------
// Handlers
// ---------------------------------------------------------------------------------------------

void PreGameScreenController::onBackButtonClicked(lu::GameEvent&) { dispatchEvent(lu::GameEvent(EVENT_BACK_BUTTON_CLICKED)); }

void PreGameScreenController::onContinueButtonClicked(lu::GameEvent&) {
    // A second Continue during the wait does not start a second one.
    if (mIsStartPending) return;
    // The flag is set before the loader is shown and stays set until the frame handler or
    // cancelPendingStart clears it. Without it, a second press would restart the loader animation
    // from frame 1 and subscribe again.
    mIsStartPending = true;
    if (mLoaderClip) {
        mClip->addChild(mLoaderClip);
        mLoaderClip->setVisible(true);
        mLoaderClip->gotoAndPlay(1);
        // The loader is a shared clip, so its message is emptied in case a text from an earlier
        // use is still in it.
        if (auto message = lu::ClipUtil::getTextField(mLoaderClip.get(), LOADER_MESSAGE)) message->setText("");
    }
    listenToEvent(*mClip, Event::ENTER_FRAME, Listener(this, &PreGameScreenController::onEnterFrameBeforeStartingGame));
}

void PreGameScreenController::onEnterFrameBeforeStartingGame(Event&) {
    mIsStartPending = false;
    // Unsubscribed before the event is raised, so the start is reported once even if further
    // frames pass while the listeners work. The loader is left on the screen here. If it is still
    // on this screen at the next update, cancelPendingStart removes it.
    unlistenToEvent(*mClip, Event::ENTER_FRAME, Listener(this, &PreGameScreenController::onEnterFrameBeforeStartingGame));
    dispatchEvent(lu::GameEvent(EVENT_CONTINUE_BUTTON_CLICKED));
}

void PreGameScreenController::onGridDensityChanged(lu::GameEvent& event) {
    closeAllHelp();
    const auto* parameters = event.getParameters();
    // The test asks whether the event carries a value, not whether it is above zero, so a carried
    // 0 is used as it is. Without one, the slider itself is asked.
    const double value = parameters && parameters->value ? *parameters->value : mGridSizeSlider->getValue();
    // Grids are square.
    mGameState->setState(GameState::STATE_NUMBER_OF_ROWS, value);
    mGameState->setState(GameState::STATE_NUMBER_OF_COLUMNS, value);
    mBoardSource->refreshTexts();  // which list words fit follows the grid size
    dispatchEvent(lu::GameEvent(EVENT_GRID_DENSITY_CHANGED, lu::GameEventParameters{.value = value}));
}

void PreGameScreenController::onWordDensityChanged(lu::GameEvent& event) {
    closeAllHelp();
    const auto* parameters = event.getParameters();
    const double value = parameters && parameters->value ? *parameters->value : mWordDensitySlider->getValue();
    // The density is stored and nothing more: unlike a change of grid size, it raises no event and
    // leaves the board source texts as they are.
    mGameState->setState(GameState::STATE_WORD_DENSITY, value);
}

void PreGameScreenController::onTileSetButtonClicked(lu::GameEvent& event) {
    const auto* clicked = buttonOf(event);
    if (!clicked) return;
    mGameState->setState(GameState::STATE_HIGHLIGHT_SET_NAME, Names::tileSetOf(clicked->getName()));
    // The marks are set here instead of through update, so open popups and a pending start are
    // left as they are. The event goes out last, when both the setting and the marks are in place.
    for (const auto& button : mTileSetButtons) button->setSelected(button.get() == clicked);
    dispatchEvent(lu::GameEvent(EVENT_TILE_SET_SELECTED));
}

void PreGameScreenController::onDirectionColorButtonClicked(lu::GameEvent& event) {
    closeAllHelp();
    const auto* clicked = buttonOf(event);
    if (!clicked) return;
    const std::string direction = Names::directionOf(clicked->getName());
    // The click works as a toggle on a copy of the stored list, which is then written back whole.
    // With two directions stored, clicking one of them leaves the other, and clicking it again
    // appends it at the end.
    auto directions = mGameState->getState(GameState::STATE_WORD_DIRECTIONS_ARRAY).asStrings();
    auto at = std::find(directions.begin(), directions.end(), direction);
    if (at == directions.end())
        directions.push_back(direction);
    else
        directions.erase(at);
    // At least one direction is always allowed.
    if (directions.empty()) directions.push_back(FALLBACK_DIRECTION);
    // When the last direction is switched off, the fallback has already been put in its place. If
    // that last one was the fallback itself, the list comes out unchanged and update marks its
    // button again.
    mGameState->setState(GameState::STATE_WORD_DIRECTIONS_ARRAY, amf3::Value::strings(directions));
    update();
}

void PreGameScreenController::onEitherEndClicked(lu::GameEvent&) {
    closeAllHelp();
    // The new state is worked out from the store, not from the look of the switch, so the two
    // agree again after each click.
    const bool on = !mGameState->getState(GameState::STATE_WORDS_FROM_EITHER_END).asBool();
    mGameState->setState(GameState::STATE_WORDS_FROM_EITHER_END, on);
    mEitherEndSwitch->setSelected(on);
}

void PreGameScreenController::onTextColorButtonClicked(lu::GameEvent& event) {
    const auto* clicked = buttonOf(event);
    if (!clicked) return;
    mGameState->setState(GameState::STATE_TEXT_COLOR, Names::textColorOf(clicked->getName()));
    showTextColorPopup(false);
    update();
}

void PreGameScreenController::onGridColorButtonClicked(lu::GameEvent& event) {
    const auto* clicked = buttonOf(event);
    if (!clicked) return;
    const auto choice = Names::gridColorOf(clicked->getName());
    // One pick writes three settings that belong together: colour, tint and tile template.
    // updateGridColors later recognises the choice by its colour alone, so two buttons with the
    // same colour code would both be marked.
    mGameState->setState(GameState::STATE_GRID_COLOR, choice.color);
    mGameState->setState(GameState::STATE_GRID_TINT, choice.tint);
    mGameState->setState(GameState::STATE_TILE_SET_NAME, choice.tileTemplate);
    showGridColorPopup(false);
    update();
}

void PreGameScreenController::onHighlighterButtonClicked(lu::GameEvent& event) {
    const auto* clicked = buttonOf(event);
    if (!clicked) return;
    const auto choice = Names::highlighterOf(clicked->getName());
    mGameState->setState(GameState::STATE_HIGHLIGHTER_NAME, choice.highlighter);
    mGameState->setState(GameState::STATE_HIGHLIGHT_LINER_NAME, choice.liner);
    showHighlighterPopup(false);
    update();
}

void PreGameScreenController::onOpenButtonClicked(lu::GameEvent& event) {
    closeAllHelp();
    // An event without a button, or with one that no popup owns, leads to null and opens nothing.
    // The help popups are closed by then in either case.
    if (auto* owner = popupOf(buttonOf(event))) openPopup(*owner);
}

void PreGameScreenController::onCloseButtonClicked(lu::GameEvent& event) {
    closeAllHelp();
    if (auto* owner = popupOf(buttonOf(event))) showPopup(*owner, false);
}

void PreGameScreenController::onPreviewClicked(platform::MouseEvent& event) {
    closeAllHelp();
    for (auto& candidate : mPopups) {
        // Previews are plain clips and not buttons, so the entry is found by the clip the listener
        // sits on. popupOf does not know about them.
        if (candidate.preview && candidate.preview.get() == event.currentTarget()) {
            openPopup(candidate);
            return;
        }
    }
}

void PreGameScreenController::onHelpButtonClicked(lu::GameEvent& event) {
    // A click without a button gives null, which matches no entry, so the help popups simply stay
    // closed.
    const auto* clicked = buttonOf(event);
    closeAllHelp();
    for (const auto& help : mHelps) {
        // Closed just above, so the toggle always opens it, on top of the screen.
        if (help.button.get() == clicked) help.popup->toggleVisibility();
    }
}

// ---------------------------------------------------------------------------------------------
// Cleanup
// ---------------------------------------------------------------------------------------------

void PreGameScreenController::cleanup() {
    for (auto& candidate : mPopups) {
        // The preview listeners were added to bare clips, which have no cleanup call of their own
        // below, so they are removed here by hand.
        if (candidate.preview)
            unlistenToEvent(*candidate.preview, platform::MouseEvent::CLICK,
                            Listener(this, &PreGameScreenController::onPreviewClicked));
    }
    // Has to come before the base cleanup at the end: it needs mClip to drop the frame listener
    // and to give the loader back.
    cancelPendingStart();
    auto cleanButton = [](const std::unique_ptr<lu::LuButton>& button) {
        if (button) button->cleanup();
    };
    cleanButton(mBackButton);
    cleanButton(mContinueButton);
    for (const auto& button : mTileSetButtons) cleanButton(button);
    for (const auto& button : mDirectionButtons) cleanButton(button);
    cleanButton(mEitherEndSwitch);
    for (auto& candidate : mPopups) {
        cleanButton(candidate.openButton);
        cleanButton(candidate.closeButton);
        for (const auto& button : candidate.choices) cleanButton(button);
    }
    for (auto& help : mHelps) {
        cleanButton(help.button);
        help.popup->cleanup();
    }
    if (mGridSizeSlider) mGridSizeSlider->cleanup();
    if (mWordDensitySlider) mWordDensitySlider->cleanup();
    // The board source works on the same clip as this screen, so it is cleaned up before the base
    // class finishes with the screen.
    mBoardSource->cleanup();
    lu::ScreenController::cleanup();
}

}  // namespace wordSearch
