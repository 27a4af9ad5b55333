// A board on the headless platform: a stand-in screen template and owner, the two stores and a
// dictionary, with helpers that drive it through pointer and touch input and frame ticks.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "libs/events/GameEvent.h"
#include "platform/services/Audio.h"
#include "PuzzleTestSupport.h"
#include "wordSearch/model/persistence/GameState.h"
#include "wordSearch/model/persistence/SavedGameState.h"
#include "wordSearch/model/persistence/WordsState.h"
#include "wordSearch/model/services/Random.h"
#include "wordSearch/model/words/WordsDictionary.h"
#include "wordSearch/puzzle/BoardLayers.h"
#include "wordSearch/puzzle/BoardOwner.h"
#include "wordSearch/puzzle/GameAreaController.h"
#include "wordSearch/puzzle/HighlightController.h"
#include "wordSearch/puzzle/WordController.h"
#include "wordSearch/puzzle/WordListPanelController.h"

namespace wordSearch::testing {

/// Stands in for the board screen: records what the board tells it.
class RecordingOwner : public BoardOwner {
public:
    void updateLoaderProgressMessage(const std::string& text) override { messages.push_back(text); }
    bool isGameOver() const override { return gameOver; }
    void showEndGamePopup() override {
        ++popups;
        gameOver = true;
    }
    bool isInGameMenuVisible() const override { return menuVisible; }
    void updateInGameMenuDimState() override { ++dimStateUpdates; }
    double getElapsedTimeMiliseconds() const override { return elapsedMs; }

    std::vector<std::string> messages;
    bool gameOver = false;
    bool menuVisible = false;
    int popups = 0;
    int dimStateUpdates = 0;
    double elapsedMs = 0;
};

/// The screen's parts that the board uses, in the layout of the board screen.
inline const char* TEST_SCREEN_XML = R"(<library>
  <template name="TestBoardScreen">
    <clip name="mc_gameArea" x="20" y="20">
      <shape name="mc_surround"><rect x="0" y="0" w="680" h="680" fill="#12263F"/></shape>
    </clip>
    <instance name="mc_wordBar" template="WordBar" x="720" y="40"/>
    <instance name="mc_wordListPanel" template="WordListPanel" x="720" y="120"/>
    <text name="textField_numberOfWordsSolved" x="720" y="10" w="200" h="30" text="0"/>
  </template>
</library>)";

class BoardFixture {
public:
    explicit BoardFixture(uint64_t seed = 1, platform::HeadlessConfig config = {}, std::string words = "")
        : world(seed, config), random(seed) {
        world.library().loadText(TEST_SCREEN_XML, "test-screen.xml");
        screen = world.library().instantiate("TestBoardScreen");
        world.stage().addChild(screen);
        settings = std::make_unique<GameState>(world.runtime->storage(), nullptr, nullptr);
        history = std::make_unique<WordsState>(world.runtime->storage());
        savedGames = std::make_unique<SavedGameState>(world.runtime->storage());
        sounds = std::make_unique<platform::SoundManager>();
        sounds->addLibrarySound("ClickSound", "clickGrid");
        sounds->addLibrarySound("MatchSound", "match");
        sounds->addLibrarySound("BadClickSound", "badClick");
        dictionary =
            std::make_unique<WordsDictionary>(words.empty() ? syntheticDictionary(seed, 3000) : words, random);
        board = std::make_unique<GameAreaController>(screen, *settings, *history, sounds.get(), *dictionary, random,
                                                     owner, savedGames.get());
        board->addEventListener(GameAreaController::EVENT_BOARD_GENERATION_COMPLETE,
                                platform::Listener::function(this, "ready", [this](platform::Event&) { ++readyEvents; }));
    }
    ~BoardFixture() {
        board->cleanup();
        board.reset();
    }

    /// Sets the grid size, density and directions of the next board.
    void configure(int size, int density, const std::vector<std::string>& directions) {
        settings->setState(GameState::STATE_NUMBER_OF_ROWS, size);
        settings->setState(GameState::STATE_NUMBER_OF_COLUMNS, size);
        settings->setState(GameState::STATE_WORD_DENSITY, density);
        settings->setState(GameState::STATE_WORD_DIRECTIONS_ARRAY, amf3::Value::strings(directions));
    }
    /// Restarts the board and ticks until it is ready; returns the ticks it took.
    int buildBoard(bool continuing = false, int slot = -1) {
        const int before = readyEvents;
        board->restart(continuing, slot);
        int ticks = 0;
        while (readyEvents == before && ticks < 2000) {
            world.ticks(1);
            ++ticks;
        }
        return ticks;
    }
    /// The stage point at the centre of the tile of a cell.
    platform::Point centre(int row, int column) const {
        return board->tileCentreOnStage(*board->getTileControllerAtRowAndColumn(row, column));
    }
    platform::Point centre(const TileController* tile) const { return board->tileCentreOnStage(*tile); }
    /// A mouse drag: press at `from`, moves along the way, release at `to`.
    void drag(platform::Point from, platform::Point to, int steps = 8) {
        world.stage().handlePointerMove(from.x, from.y);
        world.stage().handlePointerDown(from.x, from.y);
        for (int i = 1; i <= steps; ++i) {
            const double t = static_cast<double>(i) / steps;
            world.stage().handlePointerMove(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
        }
        world.stage().handlePointerUp(to.x, to.y);
    }
    void touch(const char* type, platform::Point p, int id = 1) { world.stage().handleTouch(type, id, p.x, p.y); }
    /// Drags over a listed word from its first letter to its last.
    void find(const WordController& word) { drag(centre(word.getStartingTile()), centre(word.getEndingTile())); }
    const std::vector<std::unique_ptr<WordController>>& words() const { return board->getWordList().getWordControllers(); }
    int piecesShown() const { return board->getLayers().highlightLayer()->numChildren(); }

    HeadlessWorld world;
    platform::MovieClipPtr screen;
    RecordingOwner owner;
    std::unique_ptr<GameState> settings;
    std::unique_ptr<WordsState> history;
    std::unique_ptr<SavedGameState> savedGames;
    std::unique_ptr<platform::SoundManager> sounds;
    /// The game's one random source, seeded as the runtime is.
    Random random;
    std::unique_ptr<WordsDictionary> dictionary;
    std::unique_ptr<GameAreaController> board;
    int readyEvents = 0;
};

}  // namespace wordSearch::testing
