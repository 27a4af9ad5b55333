// The events each screen leads to, one table per screen: these tables are all of the screens'
// wiring (the save-slot popup alone is subscribed only while it is open, by SlotContinuer and
// BoardSlotSaver). The handlers are Game's, in Game.cpp.
#include "libs/utils/DebugConsole.h"
#include "wordSearch/Game.h"
#include "wordSearch/Globals.h"
#include "wordSearch/screens/BoardScreenController.h"
#include "wordSearch/screens/HelpScreenController.h"
#include "wordSearch/screens/OptionsScreenController.h"
#include "wordSearch/screens/PreGameScreenController.h"
#include "wordSearch/screens/StatScreenController.h"
#include "wordSearch/screens/TitleScreenController.h"

namespace wordSearch {

// Each row pairs an event name with a private member function of Game, which a static member's
// initializer may name. A handler needs the exact signature void(platform::Event&) to fit in
// Route. The vectors are filled during static initialization, so a Game built by another file's
// static initializer could find them still empty.
const std::vector<Game::Route> Game::TITLE_ROUTES = {
    {TitleScreenController::EVENT_START_BUTTON_CLICKED, &Game::onStartClicked},
    {TitleScreenController::EVENT_DAILY_BUTTON_CLICKED, &Game::onDailyClicked},
    {TitleScreenController::EVENT_CONTINUE_BUTTON_CLICKED, &Game::onContinueClicked},
    {TitleScreenController::EVENT_STAT_BUTTON_CLICKED, &Game::onStatClicked},
    {TitleScreenController::EVENT_OPTIONS_BUTTON_CLICKED, &Game::onOptionsClicked},
    {TitleScreenController::EVENT_SHOW_HELP_SCREEN, &Game::onShowHelp},
    {Globals::EVENT_QUIT_BUTTON_CLICKED, &Game::onQuitClicked},
    {Globals::EVENT_LINK_BUTTON_CLICKED, &Game::onLinkClicked},
    {Globals::EVENT_SAVE_DICTIONARY_BUTTON_CLICKED, &Game::onSaveDictionaryClicked},
};

// The in-game options event shares onOptionsClicked with the title screen's button, so that
// handler must work both with and without a board in play.
const std::vector<Game::Route> Game::BOARD_ROUTES = {
    {BoardScreenController::EVENT_RESTART_GAME_BUTTON_CLICKED, &Game::onBoardRestartClicked},
    {BoardScreenController::EVENT_SHOW_IN_GAME_OPTIONS, &Game::onOptionsClicked},
    {BoardScreenController::EVENT_SHOW_HELP_SCREEN, &Game::onShowHelp},
    {Globals::EVENT_SOUND_STATE_CHANGED, &Game::onSoundStateChanged},
    {Globals::EVENT_GOTO_MAIN_MENU_BUTTON_CLICKED, &Game::onGotoMainMenu},
    {Globals::EVENT_WON_GAME, &Game::onWonGame},
};

// Continue here means going on from the setup screen, and has its own handler, apart from the
// title screen's onContinueClicked, which leads to saved games.
const std::vector<Game::Route> Game::PREGAME_ROUTES = {
    {PreGameScreenController::EVENT_BACK_BUTTON_CLICKED, &Game::onPreGameBack},
    {PreGameScreenController::EVENT_CONTINUE_BUTTON_CLICKED, &Game::onPreGameContinue},
};

// The sound switch reaches the same handler from the board, statistics and options tables, so a
// change to onSoundStateChanged affects all three screens.
const std::vector<Game::Route> Game::STAT_ROUTES = {
    {StatScreenController::EVENT_CLOSE_BUTTON_CLICKED, &Game::onStatClose},
    {Globals::EVENT_SOUND_STATE_CHANGED, &Game::onSoundStateChanged},
};

// The two volume events are routed from this table only. Restart goes to onOptionsRestart rather
// than the board's onBoardRestartClicked, while the main menu event shares the board's handler.
const std::vector<Game::Route> Game::OPTIONS_ROUTES = {
    {OptionsScreenController::EVENT_BACK_BUTTON_CLICKED, &Game::onOptionsBack},
    {OptionsScreenController::EVENT_RESTART_GAME_BUTTON_CLICKED, &Game::onOptionsRestart},
    {Globals::EVENT_GOTO_MAIN_MENU_BUTTON_CLICKED, &Game::onGotoMainMenu},
    {OptionsScreenController::EVENT_SHOW_HELP_SCREEN, &Game::onShowHelp},
    {Globals::EVENT_SOUND_STATE_CHANGED, &Game::onSoundStateChanged},
    {OptionsScreenController::EVENT_SOUND_VOLUME_CHANGED, &Game::onSoundVolumeChanged},
    {OptionsScreenController::EVENT_MUSIC_VOLUME_CHANGED, &Game::onMusicVolumeChanged},
    {lu::DebugConsole::EVENT_ADD_DEBUG_CONSOLE_TO_SCREEN, &Game::onAddDebugConsole},
    {Globals::EVENT_LINK_BUTTON_CLICKED, &Game::onLinkClicked},
};

// Help can be opened from the title, board and options tables, so the one onHelpBack has to serve
// all three origins.
const std::vector<Game::Route> Game::HELP_ROUTES = {
    {HelpScreenController::EVENT_BACK_BUTTON_CLICKED, &Game::onHelpBack},
    {Globals::EVENT_LINK_BUTTON_CLICKED, &Game::onLinkClicked},
};

}  // namespace wordSearch
