// OptionsMenuController: every press is reported by name, then the menu closes and saves.
#include "wordSearch/screens/OptionsMenuController.h"

#include "libs/events/GameEvent.h"
#include "libs/utils/ClipUtil.h"
#include "wordSearch/model/persistence/GameState.h"

namespace wordSearch {

namespace {

// Turns the buttons of the in-game menu into one event that carries the pressed button's name. The
// constructor makes one button for each name in this table, in table order, and subscribes them
// all to onButtonClicked. That handler raises the event first, then closes the menu, which saves
// the settings. The dim and sound pairs are set from the stored settings on construction and on
// each opening, so one button of a pair shows at a time. After cleanup the button list is empty,
// and lookups by name answer null.
constexpr const char* BUTTON_NAMES[] = {
    OptionsMenuController::HINT,         OptionsMenuController::FINDER,   OptionsMenuController::DIM_ON,
    OptionsMenuController::DIM_OFF,      OptionsMenuController::SOUND_ON, OptionsMenuController::SOUND_OFF,
    OptionsMenuController::SAVE,         OptionsMenuController::RESTART,  OptionsMenuController::HELP,
    OptionsMenuController::MORE_OPTIONS, OptionsMenuController::QUIT,     OptionsMenuController::CLOSE,
    OptionsMenuController::SCRAMBLE,     OptionsMenuController::REVEAL_PICTURE, OptionsMenuController::BEVEL,
    OptionsMenuController::PRINT,
};

}  // namespace

// Members are initialised in declaration order, so mClip already holds the moved clip when mKeys
// and mParent read it. Keep mClip declared before both.
OptionsMenuController::OptionsMenuController(std::shared_ptr<platform::MovieClip> menuClip, GameState& settings,
                                             platform::SoundManager* soundManager)
    : mClip(std::move(menuClip)), mKeys(mClip), mParent(lu::ClipUtil::parentOf(mClip.get())), mSettings(settings) {
    const auto buttons = lu::ClipUtil::getClip(mClip.get(), BUTTONS_CLIP);
    mCloseArrow = buttons ? buttons->getChildByName(CLOSE_ARROW) : nullptr;
    for (const char* name : BUTTON_NAMES) {
        auto button = std::make_unique<lu::LuButton>(lu::ClipUtil::getClip(buttons.get(), name), soundManager);
        listenToEvent(*button, lu::LuButton::EVENT_BUTTON_CLICKED,
                      platform::Listener(this, &OptionsMenuController::onButtonClicked));
        mButtons.push_back(std::move(button));
    }
    mIsOpen = false;
    button(BEVEL)->setVisible(false);
    if (mClip) mClip->stop();
    updateSoundState();
    updateDimState();
    // Escape and Return both resume the game, as the close button does.
    auto resume = [this] {
        // The menu is closed directly when pressFirstShown answers false, and then no option event
        // is raised from here.
        if (!lu::KeyScope::pressFirstShown({button(CLOSE)})) closeMenu();
    };
    mKeys.setBack(resume);
    mKeys.setPrimary(resume);
}

OptionsMenuController::~OptionsMenuController() = default;

lu::LuButton* OptionsMenuController::button(const std::string& name) const {
    // One index serves both lists because the constructor fills mButtons in table order:
    // "btn_dimOff" is entry 3 of the names, so its button is mButtons[3]. Adding to one list
    // without the other would shift the pairing.
    for (size_t i = 0; i < mButtons.size(); ++i)
        if (name == BUTTON_NAMES[i]) return mButtons[i].get();
    return nullptr;
}

void OptionsMenuController::show(bool flag) {
    if (!mClip) return;
    mClip->setVisible(flag);
    if (!flag) {
        // Hiding also detaches the clip, so the way back goes through mParent, taken at
        // construction. It is a weak pointer: once the parent is gone, show(true) sets the clip
        // visible but attaches it nowhere.
        lu::ClipUtil::removeFromParent(mClip);
    } else if (auto parent = mParent.lock()) {
        parent->addChild(mClip);
    }
}

void OptionsMenuController::openMenu() {
    show(true);
    mIsOpen = true;
    hideCloseArrow();
    updateSoundState();
    updateDimState();
}

void OptionsMenuController::closeMenu() {
    show(false);
    mIsOpen = false;
    hideCloseArrow();
    mSettings.save();
}

bool OptionsMenuController::isVisible() const { return mClip && mClip->visible(); }

void OptionsMenuController::offer(const char* shown, const char* hidden) {
    if (mButtons.empty()) return;  // cleaned up
    button(shown)->setVisible(true);
    button(shown)->setEnabled(true);
    button(hidden)->setVisible(false);
    button(hidden)->setEnabled(false);
}

void OptionsMenuController::updateDimState() {
    if (mSettings.getState(GameState::STATE_DIM_IS_ON).asBool())
        offer(DIM_OFF, DIM_ON);
    else
        offer(DIM_ON, DIM_OFF);
}

void OptionsMenuController::updateSoundState() {
    if (mSettings.getState(GameState::SOUND_IS_ON).asBool())
        offer(SOUND_OFF, SOUND_ON);
    else
        offer(SOUND_ON, SOUND_OFF);
}

void OptionsMenuController::hideCloseArrow() {
    if (mCloseArrow) mCloseArrow->setVisible(false);
}

void OptionsMenuController::onButtonClicked(platform::Event& event) {
    event.stopPropagation();
    // A target that is not a LuButton gives null here, and then neither the event nor the closing
    // follows.
    auto* pressed = dynamic_cast<lu::LuButton*>(event.target());
    if (!pressed) return;
    lu::GameEvent::Parameters parameters;
    parameters.data = pressed->getName();
    // Raised while the menu is still shown: the board screen acts first, then the menu closes.
    lu::GameEvent clicked(EVENT_OPTION_BUTTON_CLICKED, parameters);
    dispatchEvent(clicked);
    closeMenu();
}

void OptionsMenuController::cleanup() {
    lu::ControlledEventDispatcher::cleanup();
    for (auto& b : mButtons) b->cleanup();
    mButtons.clear();
    mCloseArrow.reset();
}

}  // namespace wordSearch
