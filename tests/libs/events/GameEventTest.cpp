// GameEvent: names, parameters records and the target set by the dispatch.
#include <gtest/gtest.h>

#include "libs/events/ControlledEventDispatcher.h"
#include "libs/events/GameEvent.h"

namespace {

using lu::GameEvent;
using lu::GameEventParameters;

// Checks that a game event hands out the parameters record it was built with, or null if it was
// given none, and that cleanup drops the record. The listener class keeps what it saw in its
// fields. The last test sends an event through a dispatcher and compares those fields after the
// call returns.
TEST(GameEvent, WithoutParametersGivesNone) {
    GameEvent e("EVENT_WON_GAME");
    EXPECT_EQ(e.type(), "EVENT_WON_GAME");
    EXPECT_EQ(e.getParameters(), nullptr);
    EXPECT_FALSE(e.bubbles());
}

TEST(GameEvent, CarriesItsRecordUntilCleanup) {
    GameEvent e("EVENT_SAVE_GAME_SLOT_SELECTED", GameEventParameters{.slotNumber = 3, .data = "btn_quit"});
    ASSERT_NE(e.getParameters(), nullptr);
    EXPECT_EQ(e.getParameters()->slotNumber, 3);
    EXPECT_EQ(e.getParameters()->data, "btn_quit");
    // Keys the sender did not set stay unset.
    EXPECT_FALSE(e.getParameters()->value.has_value());
    EXPECT_FALSE(e.getParameters()->command.has_value());
    EXPECT_EQ(e.getParameters()->button, nullptr);
    e.cleanup();
    EXPECT_EQ(e.getParameters(), nullptr);
}

// A record of zero is a value, not an absent key.
TEST(GameEvent, ZeroValueIsPresent) {
    // The optional must be engaged even for 0.0; testing the number for truth would mistake it for
    // an unset key.
    GameEvent e("LuSlider_EVENT_VALUE_CHANGED", GameEventParameters{.value = 0.0});
    ASSERT_TRUE(e.getParameters()->value.has_value());
    EXPECT_EQ(*e.getParameters()->value, 0.0);
}

class Listening : public lu::ControlledEventDispatcher {
public:
    void onEvent(platform::Event& e) {
        lastTarget = e.target();
        auto* g = dynamic_cast<GameEvent*>(&e);
        // Other event types and game events without a record both end as nullopt. The command is
        // copied because the event sent below is a temporary that is gone when the assertions run.
        lastCommand = g && g->getParameters() ? g->getParameters()->command : std::nullopt;
    }
    const platform::EventDispatcher* lastTarget = nullptr;
    std::optional<std::string> lastCommand;
};

TEST(GameEvent, DispatchSetsTheTargetAndDeliversTheRecord) {
    lu::ControlledEventDispatcher source;
    Listening l;
    source.addEventListener("EVENT_DEBUG_COMMAND", platform::Listener(&l, &Listening::onEvent));
    source.dispatchEvent(GameEvent("EVENT_DEBUG_COMMAND", GameEventParameters{.command = "adc"}));
    EXPECT_EQ(l.lastTarget, &source);
    EXPECT_EQ(l.lastCommand, "adc");
}

}  // namespace
