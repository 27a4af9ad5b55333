// TitleScreenController: buttons to events, and the visibility rules of the title screen.
#include "wordSearch/screens/TitleScreenController.h"

#include "libs/events/GameEvent.h"
#include "libs/ui/LuButton.h"
#include "libs/ui/SimpleDialog.h"
#include "libs/utils/ClipUtil.h"
#include "libs/utils/Util.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/display/TextField.h"
#include "platform/runtime/Runtime.h"
#include "wordSearch/Globals.h"
#include "wordSearch/model/daily/DailyRecord.h"
#include "wordSearch/model/persistence/GameState.h"

namespace wordSearch {

namespace {

/// Each button and the event its click raises.
struct ButtonRoute {
    const char* child;
    const char* event;
};
// The one list of the screen's buttons: the constructor makes a button for each row, and the click
// handler finds its event from there. Three rows raise events declared in Globals, the others
// raise the screen's own. Lookups go by name or address, so the order of rows carries no meaning.
constexpr ButtonRoute BUTTON_ROUTES[] = {
    {TitleScreenController::START_BUTTON, TitleScreenController::EVENT_START_BUTTON_CLICKED},
    {TitleScreenController::DAILY_BUTTON, TitleScreenController::EVENT_DAILY_BUTTON_CLICKED},
    {TitleScreenController::CONTINUE_BUTTON, TitleScreenController::EVENT_CONTINUE_BUTTON_CLICKED},
    {TitleScreenController::OPTIONS_BUTTON, TitleScreenController::EVENT_OPTIONS_BUTTON_CLICKED},
    {TitleScreenController::STAT_BUTTON, TitleScreenController::EVENT_STAT_BUTTON_CLICKED},
    {TitleScreenController::HELP_BUTTON, TitleScreenController::EVENT_SHOW_HELP_SCREEN},
    {TitleScreenController::QUIT_BUTTON, Globals::EVENT_QUIT_BUTTON_CLICKED},
    {TitleScreenController::LINK_BUTTON, Globals::EVENT_LINK_BUTTON_CLICKED},
    {TitleScreenController::SAVE_DICTIONARY_BUTTON, Globals::EVENT_SAVE_DICTIONARY_BUTTON_CLICKED},
};

}  // namespace

TitleScreenController::TitleScreenController(std::shared_ptr<platform::MovieClip> clip,
                                             GameState& gameState, platform::SoundManager* soundManager)
    : lu::ScreenController(std::move(clip)), mGameState(&gameState), mSoundManager(soundManager) {
    for (const auto& route : BUTTON_ROUTES) {
        // Uses getClip() because `clip` was moved into the base.
        auto button = std::make_unique<lu::LuButton>(lu::ClipUtil::getClip(getClip().get(), route.child),
                                                     soundManager);
        listenToEvent(*button, lu::LuButton::EVENT_BUTTON_CLICKED,
                      platform::Listener(this, &TitleScreenController::onButtonClicked));
        // Moving the pointer leaves the button itself where it is, so the subscription just made
        // and pointers from button() stay good while the vector grows.
        mButtons.push_back({route.child, std::move(button), route.event});
    }

    // The rules from here on use the result of button() unchecked. That holds because the loop
    // above has made every row of BUTTON_ROUTES, so they must stay below it.
    if (!Globals::GENERATE_DICIONARY_TO_FILTER_BAD_WORDS) button(SAVE_DICTIONARY_BUTTON)->setVisible(false);
    if (Globals::isIOS()) {
        button(QUIT_BUTTON)->setVisible(false);
        button(QUIT_BUTTON)->setEnabled(false);
    }
    // Without the ribbon mLiteBadge stays null and no resize listener is added.
    if (!Globals::IS_LITE_VERSION) {
        lu::ClipUtil::removeFromParent(getClip()->getChildByName(LITE_BADGE));
    } else if (auto badge = getClip()->getChildByName(LITE_BADGE)) {
        // The template places the ribbon at the design's corner; it is moved by as much as the
        // window's visible corner lies beyond it, now and whenever the window changes size.
        mLiteBadge = badge;
        // Recorded before the first pinLiteBadge() moves the ribbon; read later, these would no
        // longer be the template's position.
        mLiteBadgeDesignX = badge->x();
        mLiteBadgeDesignY = badge->y();
        pinLiteBadge();
        if (platform::Runtime::exists())
            listenToEvent(platform::Runtime::current().stage(), platform::Event::RESIZE,
                          platform::Listener(this, &TitleScreenController::onStageResize));
    }
    mKeys.setPrimary(*button(START_BUTTON));
    // Escape does nothing on the title; a phone's Back key leaves the game as Quit does, where
    // the screen shows Quit (not on iOS).
    mKeys.setDeviceBack(*button(QUIT_BUTTON));
}

TitleScreenController::~TitleScreenController() = default;

// Counts from the template's position, not from the present one, so repeated calls do not add up.
// With RIGHT_X 50 beyond MOVIE_WIDTH and TOP_Y at -20, the ribbon sits 50 to the right of and 20
// above its design place.
void TitleScreenController::pinLiteBadge() {
    if (!mLiteBadge) return;
    mLiteBadge->setX(mLiteBadgeDesignX + Globals::RIGHT_X - Globals::MOVIE_WIDTH);
    mLiteBadge->setY(mLiteBadgeDesignY + Globals::TOP_Y);
}

void TitleScreenController::onStageResize(platform::Event&) {
    // The application root, which listened first, has set the layout bounds for the new size.
    pinLiteBadge();
}

void TitleScreenController::update() {
    auto played = mGameState->getState(GameState::STATE_TOTAL_NUMBER_OF_GAMES_PLAYED).asNumber();
    // Read from the store at each call, so the button follows a changed count only after another
    // update().
    button(STAT_BUTTON)->setVisible(played > 0);
    auto field = lu::ClipUtil::getTextField(getClip().get(), DAILY_TIME_FIELD);
    // Without a runtime there is no date to compare with, and the field keeps its text.
    if (field && platform::Runtime::exists())
        field->setText(dailyTimeText(*mGameState, platform::Runtime::current().today()));
}

std::string TitleScreenController::dailyTimeText(const GameState& settings, std::chrono::year_month_day today) {
    const DailyRecord record = DailyRecord::read(settings);
    // The empty text matters: update() writes it to the field, which clears a time left there from
    // an earlier day.
    if (!record.isDone(today)) return "";
    return "Done today in " + lu::Util::getTimeStringFromSeconds(record.lastSeconds);
}

// Compares the text of the names, not their addresses. The button stays owned by mButtons, so the
// pointer must not be kept beyond cleanup().
lu::LuButton* TitleScreenController::button(const std::string& name) const {
    // Every button exists; over an absent template child it is inert.
    for (const auto& entry : mButtons)
        if (name == entry.child) return entry.button.get();
    return nullptr;
}

// One handler serves all the buttons and recognises the clicked one by its address.
void TitleScreenController::onButtonClicked(platform::Event& event) {
    for (const auto& entry : mButtons) {
        if (entry.button.get() == event.target()) {
            dispatchEvent(lu::GameEvent(entry.event));
            // Leaves at once, because listeners have just run and may have changed mButtons, which
            // the loop would go on reading.
            return;
        }
    }
}

void TitleScreenController::showNotice(const std::string& title, const std::string& message) {
    // Made on first use and kept; later notices only change its title and message. If the template
    // gives no clip, the notice is dropped and the next call tries again.
    if (!mNotice) {
        auto clip = platform::Runtime::current().library().instantiate("PopupDialog");
        if (!clip) return;
        mNotice = std::make_unique<lu::SimpleDialog>(clip, mSoundManager);
    }
    mNotice->setContainerDisplayObject(mClip);
    mNotice->show(true, title, message, lu::SimpleDialog::OK_DIALOG);
}

void TitleScreenController::cleanup() {
    if (mNotice) mNotice->cleanup();
    mNotice.reset();
    lu::ScreenController::cleanup();
    // With the pointer gone, pinLiteBadge() does nothing.
    mLiteBadge.reset();
    mClip.reset();
    for (auto& entry : mButtons) entry.button->cleanup();
    // From here button() returns null for every name, so update(), which uses its result
    // unchecked, must not be called after cleanup().
    mButtons.clear();
}

}  // namespace wordSearch
