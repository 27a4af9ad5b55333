// The keyboard navigation over small scopes: which scope takes the keys, the focus order and
// which buttons it visits, pressing from the keyboard, and the keys that do nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../support/HeadlessFixture.h"
#include "WidgetTemplates.h"
#include "libs/ui/KeyboardNavigation.h"
#include "libs/ui/LuButton.h"
#include "libs/ui/LuDialog.h"
#include "libs/utils/ClipUtil.h"
#include "platform/display/Graphics.h"
#include "platform/display/TextField.h"

namespace {

using lu::KeyScope;

/// A stop over a plain sprite that keeps the keys it is given and takes only `takes`.
class RecordingStop : public lu::FocusStop {
public:
    RecordingStop(std::shared_ptr<platform::Sprite> sprite, std::vector<std::string> keysTaken)
        : node(std::move(sprite)), takes(std::move(keysTaken)) {}
    std::shared_ptr<platform::DisplayObject> focusNode() const override { return node; }
    platform::Rectangle focusArea() const override { return area; }
    bool canFocus() const override { return focusable; }
    bool focusKey(const std::string& key, bool) override {
        if (std::find(takes.begin(), takes.end(), key) == takes.end()) return false;
        keys.push_back(key);
        return true;
    }
    std::shared_ptr<platform::Sprite> node;
    std::vector<std::string> takes;
    std::vector<std::string> keys;
    platform::Rectangle area{310, 310, 20, 20};
    bool focusable = true;
};
using lu::LuButton;
using platform::KeyModifiers;

/// A screen with four buttons in two rows (given out of reading order) and a dialog over it.
class KeyboardTest : public luTest::HeadlessTest {
protected:
    KeyboardTest() {
        loadLibrary(luTest::WIDGET_LIBRARY);
        screen = place("TestScreen", 0, 0);
        // Rows at y 300 and y 100 (a little uneven, as templates are); added bottom row first.
        for (auto [name, x, y] : {std::tuple{"btn_c", 500, 300}, std::tuple{"btn_d", 100, 306},
                                  std::tuple{"btn_b", 500, 104}, std::tuple{"btn_a", 100, 100}}) {
            auto clip = make("TestButton");
            clip->setName(name);
            clip->setX(x);
            clip->setY(y);
            screen->addChild(clip);
            auto button = std::make_unique<LuButton>(clip, &sounds());
            recorder.watch(*button, LuButton::EVENT_BUTTON_CLICKED);
            buttons.push_back(std::move(button));
        }
        screenKeys.setRoot(screen);
        screenKeys.setBack([this] { log.push_back("back"); });
        screenKeys.setPrimary([this] { log.push_back("primary"); });
        screenKeys.setKey("Left", [this] { log.push_back("left"); });
    }
    void key(const std::string& name, KeyModifiers held = {}, bool repeat = false) {
        stage().handleKeyDown(name, held, repeat);
        stage().handleKeyUp(name, held);
    }
    std::vector<std::string> order() const {
        std::vector<std::string> names;
        if (auto* scope = navigation.topScope())
            for (const auto& node : navigation.focusables(*scope)) names.push_back(node->name());
        return names;
    }
    std::string focused() const { return navigation.focused() ? navigation.focused()->name() : "(none)"; }
    LuButton& button(const std::string& name) {
        for (auto& b : buttons)
            if (b->getName() == name) return *b;
        throw std::runtime_error("no button " + name);
    }

    std::shared_ptr<platform::MovieClip> screen;
    std::vector<std::unique_ptr<LuButton>> buttons;
    luTest::EventRecorder recorder;
    std::vector<std::string> log;
    KeyScope screenKeys;
    lu::KeyboardNavigation navigation{stage()};
};

TEST_F(KeyboardTest, TabVisitsButtonsInReadingOrderSkippingHiddenAndDimmedOnes) {
    EXPECT_EQ(order(), (std::vector<std::string>{"btn_a", "btn_b", "btn_d", "btn_c"}));
    button("btn_b").setEnabled(false);
    button("btn_d").setVisible(false);
    EXPECT_EQ(order(), (std::vector<std::string>{"btn_a", "btn_c"}));
    key("Tab");
    EXPECT_EQ(focused(), "btn_a");
    key("Tab", {}, true);
    EXPECT_EQ(focused(), "btn_c") << "held Tab repeats";
    key("Tab", {.shift = true});
    key("Tab", {.shift = true});
    EXPECT_EQ(focused(), "btn_c") << "Shift+Tab goes back and wraps";
}

TEST_F(KeyboardTest, SpaceOrReturnPressesTheFocusedButtonAsAClickWithoutBubbling) {
    int pressesAtTheScreen = 0;
    screen->addEventListener(platform::MouseEvent::MOUSE_DOWN,
                             platform::Listener::function(this, "down", [&](platform::Event&) { ++pressesAtTheScreen; }));
    key("Tab");
    key("Tab");
    key("Space");
    ASSERT_EQ(recorder.count(LuButton::EVENT_BUTTON_CLICKED), 1u);
    EXPECT_EQ(recorder.events[0].params->button, &button("btn_b"));
    EXPECT_EQ(playedSounds(), (std::vector<std::string>{"clickButton"}));
    key("Return");
    EXPECT_EQ(recorder.count(LuButton::EVENT_BUTTON_CLICKED), 2u);
    EXPECT_TRUE(log.empty()) << "with the ring up, Return is the focused button, not the primary";
    EXPECT_EQ(pressesAtTheScreen, 0);
    EXPECT_EQ(button("btn_b").getClip()->currentLabel(), "up");
}

TEST_F(KeyboardTest, APointerPressTakesTheRingAwayAndReturnIsThePrimaryAgain) {
    key("Tab");
    ASSERT_TRUE(navigation.ringShown());
    EXPECT_TRUE(navigation.ring()->stage());
    press(1000, 700);
    release(1000, 700);
    EXPECT_FALSE(navigation.ringShown());
    EXPECT_FALSE(navigation.ring()->stage());
    key("Space");
    EXPECT_EQ(recorder.count(LuButton::EVENT_BUTTON_CLICKED), 0u) << "Space without the ring does nothing";
    key("Return");
    key("Escape");
    key("Left");
    EXPECT_EQ(log, (std::vector<std::string>{"primary", "back", "left"}));
    // A touch is a press too.
    key("Tab");
    stage().handleTouch("begin", 1, 1000, 700);
    EXPECT_FALSE(navigation.ringShown());
}

TEST_F(KeyboardTest, ModifiedRepeatedAndTypedKeysDoNothing) {
    key("Escape", {.ctrl = true});
    key("Return", {.command = true});
    key("Escape", {}, true);
    key("Return", {}, true);
    EXPECT_TRUE(log.empty());
    key("Left", {}, true);
    EXPECT_EQ(log, (std::vector<std::string>{"left"})) << "a scope's own keys repeat";

    auto field = std::make_shared<platform::TextField>();
    field->setType(platform::TextField::Type::Input);
    field->setWidth(200);
    field->setHeight(30);
    field->setX(700);
    field->setY(600);
    stage().addChild(field);
    click(750, 610);
    ASSERT_EQ(stage().focus(), field.get());
    key("Escape");
    EXPECT_EQ(log.size(), 1u) << "keys typed into a text field stay there";
}

// Android's Back key is Escape wherever the scope has no Back of its own; where it has one (the
// title's Quit) it presses that button, only while it shows, and Escape stays the back action.
TEST_F(KeyboardTest, TheBackKeyIsEscapeUnlessTheScopeHasABackOfItsOwn) {
    key("Back");
    key("Back", {}, true);
    key("Back", {.ctrl = true});
    EXPECT_EQ(log, (std::vector<std::string>{"back"})) << "once: neither a repeat nor a chord goes back";
    log.clear();
    screenKeys.setDeviceBack(button("btn_c"));
    key("Back");
    ASSERT_EQ(recorder.count(LuButton::EVENT_BUTTON_CLICKED), 1u);
    EXPECT_EQ(recorder.events[0].params->button, &button("btn_c"));
    key("Escape");
    EXPECT_EQ(log, (std::vector<std::string>{"back"}));
    button("btn_c").setVisible(false);
    key("Back");
    EXPECT_EQ(recorder.count(LuButton::EVENT_BUTTON_CLICKED), 1u) << "a hidden button is not pressed";
    EXPECT_EQ(log, (std::vector<std::string>{"back"})) << "and the Back key does not fall back to Escape's action";
}

// A text field of the top scope (a popup's code field) keeps its typing keys and lends the scope
// Escape, Return (when it is one line) and Tab, which leaves the field for the ring.
TEST_F(KeyboardTest, AFieldOfTheTopScopeLendsItEscapeReturnAndTab) {
    struct Case {
        const char* key;
        bool multiline;
        std::vector<std::string> log;
        bool keepsTyping;
    };
    const Case cases[] = {
        {"Escape", false, {"back"}, true},  {"Back", false, {"back"}, true},
        {"Return", false, {"primary"}, true},
        {"Keypad Enter", false, {"primary"}, true},
        {"Return", true, {}, true},  // a new line in the field
        {"Tab", false, {}, false},          {"Space", false, {}, true},
        {"Left", false, {}, true},  // the screen's own Left would move nothing in the field
        {"Backspace", false, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.multiline ? " (multiline)" : ""));
        auto field = std::make_shared<platform::TextField>();
        field->setType(platform::TextField::Type::Input);
        field->setMultiline(c.multiline);
        field->setWidth(200);
        field->setHeight(30);
        field->setX(700);
        field->setY(600);
        screen->addChild(field);
        click(750, 610);
        ASSERT_EQ(stage().focus(), field.get());
        log.clear();
        key(c.key);
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(stage().focus() == field.get(), c.keepsTyping);
        EXPECT_EQ(navigation.ringShown(), !c.keepsTyping) << "only Tab brings the ring";
        if (!c.keepsTyping) {
            EXPECT_EQ(focused(), "btn_a") << "Tab from the field goes to the first button";
        }
        EXPECT_EQ(recorder.count(LuButton::EVENT_BUTTON_CLICKED), 0u);
        screen->removeChild(field.get());
        click(1000, 700);
    }
}

TEST_F(KeyboardTest, TheRingHidesWhileAFieldOfTheTopScopeTypes) {
    auto field = std::make_shared<platform::TextField>();
    field->setType(platform::TextField::Type::Input);
    screen->addChild(field);
    key("Tab");
    ASSERT_TRUE(navigation.ringShown());
    stage().setFocus(field);  // a popup opened by the keyboard puts its field in focus
    runtime->tick();
    EXPECT_FALSE(navigation.ringShown()) << "the keys go to the field, not to a ringed button";
    key("Return");
    EXPECT_EQ(recorder.count(LuButton::EVENT_BUTTON_CLICKED), 0u);
    EXPECT_EQ(log, (std::vector<std::string>{"primary"}));
    key("Tab");
    EXPECT_TRUE(navigation.ringShown());
    EXPECT_EQ(focused(), "btn_a");
}

// The scope drawn last takes the keys; one that is not active (a closed popup) does not, and
// then its buttons are the screen's.
TEST_F(KeyboardTest, TheTopActiveScopeTakesTheKeysAndItsButtonsAlone) {
    auto dialogClip = make("TestPopupDialog");
    screen->addChild(dialogClip);
    lu::LuDialog dialog(dialogClip, &sounds());
    luTest::EventRecorder closed;
    closed.watch(dialog, lu::LuDialog::EVENT_DIALOG_CLOSED);
    EXPECT_EQ(order(), (std::vector<std::string>{"btn_close"}))
        << "the dialog's one working button (its others have no button over them), none of the screen's";
    EXPECT_EQ(navigation.topScope()->root(), dialogClip);
    key("Escape");
    EXPECT_EQ(closed.count(lu::LuDialog::EVENT_DIALOG_CLOSED), 1u) << "Escape presses the close button";
    EXPECT_FALSE(dialogClip->stage());
    EXPECT_EQ(navigation.topScope(), &screenKeys);
    EXPECT_TRUE(log.empty());

    bool open = false;
    KeyScope popupKeys(screen->getChildByName("btn_c"));
    popupKeys.setActiveWhen([&] { return open; });
    popupKeys.setBack([this] { log.push_back("popup back"); });
    EXPECT_EQ(order().size(), 4u) << "a closed popup's button belongs to the screen";
    open = true;
    EXPECT_EQ(navigation.topScope(), &popupKeys);
    EXPECT_EQ(order(), (std::vector<std::string>{"btn_c"}));
    key("Escape");
    EXPECT_EQ(log, (std::vector<std::string>{"popup back"}));
}

TEST_F(KeyboardTest, TheRingSurroundsTheFocusAndFollowsItsScope) {
    key("Tab");
    const auto a = button("btn_a").getClip()->getBounds(&stage());
    const auto r = navigation.ring()->getBounds(&stage());
    const double reach = lu::FocusRing::GAP + lu::FocusRing::BAND + lu::FocusRing::EDGE;
    EXPECT_NEAR(r.x, a.x - reach, 0.5);
    EXPECT_NEAR(r.right(), a.right() + reach, 0.5);
    EXPECT_EQ(stage().children().back(), navigation.ring());

    // A popup comes over the screen: at the next frame the ring is on its first button.
    auto dialogClip = make("TestPopupDialog");
    stage().addChild(dialogClip);
    lu::LuDialog dialog(dialogClip, &sounds());
    runtime->tick();
    ASSERT_NE(navigation.focused(), nullptr);
    EXPECT_TRUE(dialogClip->contains(navigation.focused().get())) << focused();
    EXPECT_EQ(stage().children().back(), navigation.ring()) << "the ring stays on top";
}

// Only what the window shows can take the focus: left of the design space is seen in a wide window.
TEST_F(KeyboardTest, AButtonBesideTheDesignSpaceTakesTheFocusOnlyWhereTheWindowShowsIt) {
    button("btn_a").setX(-150);
    EXPECT_EQ(order(), (std::vector<std::string>{"btn_b", "btn_d", "btn_c"})) << "a 1067 x 720 window";
    device->config().windowSize = platform::Point{2134, 720};
    EXPECT_EQ(order(), (std::vector<std::string>{"btn_a", "btn_b", "btn_d", "btn_c"})) << "a window twice as wide";
}

// A popup that comes over the focused button before the ring has moved: Return does not press the
// button it can no longer see, but is the popup's primary action, and the ring moves onto the popup.
TEST_F(KeyboardTest, ReturnNeverPressesAButtonThatAPopupHasJustCovered) {
    key("Tab");
    ASSERT_EQ(focused(), "btn_a");
    auto dialogClip = make("TestPopupDialog");
    stage().addChild(dialogClip);
    lu::LuDialog dialog(dialogClip, &sounds());
    luTest::EventRecorder closed;
    closed.watch(dialog, lu::LuDialog::EVENT_DIALOG_CLOSED);
    key("Return");
    EXPECT_EQ(recorder.count(LuButton::EVENT_BUTTON_CLICKED), 0u);
    EXPECT_EQ(closed.count(lu::LuDialog::EVENT_DIALOG_CLOSED), 1u) << "Return was the dialog's own";
}

// ---- Stops that are not buttons, panels, the first stop and the default stop ----

class KeyboardStopTest : public KeyboardTest {
protected:
    KeyboardStopTest() {
        // Between btn_d and btn_c in the lower row.
        auto sprite = std::make_shared<platform::Sprite>();
        sprite->setName("stop");
        sprite->graphics().beginFill(0x336699, 1);
        sprite->graphics().drawRect(0, 0, 100, 60);
        sprite->setX(300);
        sprite->setY(300);
        screen->addChild(sprite);
        stop = std::make_unique<RecordingStop>(sprite, std::vector<std::string>{"Right", "Space", "Home"});
        screenKeys.addStop(*stop);
    }
    std::unique_ptr<RecordingStop> stop;
};

TEST_F(KeyboardStopTest, AStopIsVisitedInReadingOrderAndHasTheFirstSayWhileFocused) {
    EXPECT_EQ(order(), (std::vector<std::string>{"btn_a", "btn_b", "btn_d", "stop", "btn_c"}));
    key("Tab");
    key("Tab");
    key("Tab");
    key("Tab");
    ASSERT_EQ(focused(), "stop");
    // The ring surrounds the stop's own area, not its node.
    const auto r = navigation.ring()->getBounds(&stage());
    const double reach = lu::FocusRing::GAP + lu::FocusRing::BAND + lu::FocusRing::EDGE;
    EXPECT_NEAR(r.x, stop->area.x - reach, 0.5);
    EXPECT_NEAR(r.bottom(), stop->area.bottom() + reach, 0.5);

    struct Case {
        const char* key;
        std::vector<std::string> stopKeys;  ///< what the stop has been given so far
        std::vector<std::string> log;       ///< what the scope has done so far
    };
    const Case cases[] = {
        {"Right", {"Right"}, {}},
        {"Left", {"Right"}, {"left"}},  // declined: the scope's own key
        {"Space", {"Right", "Space"}, {"left"}},  // the stop's, no button pressed
        {"Home", {"Right", "Space", "Home"}, {"left"}},
        {"Return", {"Right", "Space", "Home"}, {"left", "primary"}},  // declined: the primary
        {"Escape", {"Right", "Space", "Home"}, {"left", "primary", "back"}},  // never the stop's
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        key(c.key);
        EXPECT_EQ(stop->keys, c.stopKeys);
        EXPECT_EQ(log, c.log);
    }
    EXPECT_EQ(recorder.count(LuButton::EVENT_BUTTON_CLICKED), 0u);
    EXPECT_EQ(focused(), "stop") << "the focus stays";

    // Tab goes on past the stop; a stop that cannot take the focus, or is hidden, is skipped.
    key("Tab");
    EXPECT_EQ(focused(), "btn_c");
    stop->focusable = false;
    EXPECT_EQ(order(), (std::vector<std::string>{"btn_a", "btn_b", "btn_d", "btn_c"}));
    stop->focusable = true;
    stop->node->setVisible(false);
    EXPECT_EQ(order(), (std::vector<std::string>{"btn_a", "btn_b", "btn_d", "btn_c"}));
    stop->node->setVisible(true);
    // A stop without keys given to it while it is not focused: Right is the scope's to ignore.
    click(1000, 700);
    key("Right");
    EXPECT_EQ(stop->keys.size(), 3u) << "an unfocused stop hears nothing";
}

TEST_F(KeyboardStopTest, PanelsComeInTheirOrderThenTheRestAndTheFirstStopStartsTheRing) {
    auto panel = [this](double x, double y, double w, double h) {
        auto shape = std::make_shared<platform::Shape>();
        shape->graphics().beginFill(0xEEEEEE, 1);
        shape->graphics().drawRect(x, y, w, h);
        screen->addChildAt(shape, 0);
        return std::weak_ptr<platform::DisplayObject>(shape);
    };
    auto right = panel(450, 50, 300, 400), left = panel(50, 50, 300, 400);
    struct Case {
        std::vector<std::weak_ptr<platform::DisplayObject>> panels;
        std::vector<std::weak_ptr<platform::DisplayObject>> first;
        std::vector<std::string> order;
    };
    const auto d = button("btn_d").getClip(), b = button("btn_b").getClip();
    const Case cases[] = {
        {{right, left}, {}, {"btn_b", "btn_c", "btn_a", "btn_d", "stop"}},
        {{right}, {}, {"btn_b", "btn_c", "btn_a", "btn_d", "stop"}},  // the rest after, in reading order
        {{left}, {}, {"btn_a", "btn_d", "btn_b", "stop", "btn_c"}},  // the stop's centre is in no panel
        {{}, {d}, {"btn_d", "stop", "btn_c", "btn_a", "btn_b"}},
        {{right, left}, {d, b}, {"btn_d", "stop", "btn_b", "btn_c", "btn_a"}},
        {{right, left}, {stop->node}, {"stop", "btn_b", "btn_c", "btn_a", "btn_d"}},
    };
    for (const auto& c : cases) {
        screenKeys.setPanels(c.panels);
        screenKeys.setFirst(c.first);
        EXPECT_EQ(order(), c.order);
    }
    // Without a first stop named, the primary button is the first; an action is no stop.
    screenKeys.setPanels({});
    screenKeys.setFirst({});
    screenKeys.setPrimary(button("btn_c"));
    EXPECT_EQ(order(), (std::vector<std::string>{"btn_c", "btn_a", "btn_b", "btn_d", "stop"}));
    screenKeys.setFirst({b});
    EXPECT_EQ(order().front(), "btn_b") << "a first stop named wins over the primary";
    screenKeys.setFirst({});
    screenKeys.setPrimary([] {});
    EXPECT_EQ(order().front(), "btn_a");
    screenKeys.setPanels({right, left});

    // A first stop that cannot be visited gives way to the next one named.
    button("btn_d").setVisible(false);
    screenKeys.setFirst({d, b});
    EXPECT_EQ(order().front(), "btn_b");
    key("Tab");
    EXPECT_EQ(focused(), "btn_b") << "the first Tab lands on the first stop";
    click(1000, 700);
    key("Tab", {.shift = true});
    EXPECT_EQ(focused(), "stop") << "the first Shift+Tab on the one before it, round the end";
}

TEST_F(KeyboardStopTest, TheDefaultStopTakesTheKeysNothingElseUsesAndTheFocusWithThem) {
    screenKeys.setDefaultStop(stop.get());
    key("Left");
    EXPECT_EQ(log, (std::vector<std::string>{"left"})) << "the scope's own key goes first";
    EXPECT_FALSE(navigation.ringShown());
    key("Return");
    EXPECT_EQ(log, (std::vector<std::string>{"left", "primary"})) << "a key the stop declines: the primary";
    EXPECT_FALSE(navigation.ringShown());
    key("Right");
    EXPECT_EQ(stop->keys, (std::vector<std::string>{"Right"}));
    EXPECT_TRUE(navigation.ringShown()) << "the stop took a key: the ring shows on it";
    EXPECT_EQ(focused(), "stop");

    // With the ring on a button, a key only the stop uses brings the focus back to it; Space
    // still presses the button.
    key("Tab");
    ASSERT_EQ(focused(), "btn_c");
    key("Space");
    EXPECT_EQ(recorder.count(LuButton::EVENT_BUTTON_CLICKED), 1u);
    key("Home");
    EXPECT_EQ(focused(), "stop");
    EXPECT_EQ(stop->keys, (std::vector<std::string>{"Right", "Home"}));

    // After a pointer press Space goes to the stop too, and a stop that cannot be focused takes
    // nothing.
    click(1000, 700);
    key("Space");
    EXPECT_EQ(stop->keys.back(), "Space");
    EXPECT_TRUE(navigation.ringShown());
    click(1000, 700);
    stop->focusable = false;
    key("Right");
    EXPECT_EQ(stop->keys.size(), 3u);
    EXPECT_FALSE(navigation.ringShown());
    // A stop that is destroyed leaves its scope.
    stop.reset();
    EXPECT_TRUE(screenKeys.stops().empty());
    EXPECT_EQ(screenKeys.defaultStop(), nullptr);
    key("Right");
    EXPECT_FALSE(navigation.ringShown());
}

}  // namespace
