// The developer console: press handling of its plain-clip buttons, folding and commands.
#include "libs/utils/DebugConsole.h"

#include "base/Text.h"
#include "libs/events/GameEvent.h"
#include "libs/utils/ClipUtil.h"
#include "libs/utils/Util.h"

namespace lu {

// Runs a single on-screen console whose buttons react to a press: they fold it, clear it, flip a
// pause flag or send the typed command out as an event. The constructor claims sInstance and looks
// up the parts by name, and the destructor gives the instance up. A part may be absent from the
// clip, so the code that uses the parts checks them for null. cleanup() drops the parts but keeps
// mClip and the instance.
DebugConsole* DebugConsole::sInstance = nullptr;

DebugConsole::DebugConsole(std::shared_ptr<platform::MovieClip> clip) {
    // A console that returns here keeps every pointer null, so its methods find nothing to act on.
    // A null clip does not claim the instance, which leaves it free for a later console.
    if (sInstance || !clip) return;
    sInstance = this;
    mClip = std::move(clip);
    mClip->stop();
    const auto* c = mClip.get();
    mDebugField = ClipUtil::getTextField(c, "textField_debug");
    mCommandField = ClipUtil::getTextField(c, "textField_command");
    mToggleButton = c->getChildByName("btn_toggle");
    mToggleButton2 = c->getChildByName("btn_toggle2");
    mDoCommandButton = c->getChildByName("btn_doCommand");
    mClearButton = c->getChildByName("btn_clear");
    mPauseButton = c->getChildByName("btn_pause");
    mBackground = c->getChildByName("mc_bgr");

    // The buttons act when the mouse goes down, without waiting for the release.
    const char* press = platform::MouseEvent::MOUSE_DOWN;
    listenToEvent(mToggleButton.get(), press, platform::Listener(this, &DebugConsole::onToggle));
    listenToEvent(mToggleButton2.get(), press, platform::Listener(this, &DebugConsole::onToggle));
    listenToEvent(mDoCommandButton.get(), press, platform::Listener(this, &DebugConsole::onDoCommand));
    listenToEvent(mClearButton.get(), press, platform::Listener(this, &DebugConsole::onClear));
    listenToEvent(mPauseButton.get(), press, platform::Listener(this, &DebugConsole::onPause));
    if (mCommandField) {
        // The command line is typed into: as an input field it takes the keyboard focus when
        // the stage sees a press on it.
        mCommandField->setType(platform::TextField::Type::Input);
        mCommandField->setMouseEnabled(true);
    }
    // Parts that are visible in the template are hidden by this first flip, so the console starts
    // folded.
    fold();
}

DebugConsole::~DebugConsole() {
    // An inert second console must not clear the pointer to the first one when it is destroyed.
    if (sInstance == this) sInstance = nullptr;
}

DebugConsole* DebugConsole::getInstance() { return sInstance; }

void DebugConsole::traceMe(const std::string& text) {
    if (sInstance) sInstance->traceLine("\n" + text);
}

void DebugConsole::traceLine(const std::string&) {
    // Trace text is accepted and discarded: the console shows nothing of it.
}

void DebugConsole::clear() {
    if (mDebugField) mDebugField->setText("");
}

void DebugConsole::hide() {
    if (!mClip) return;
    ClipUtil::removeFromParent(mClip.get());
    mClip->setVisible(false);
}

void DebugConsole::addTo(platform::DisplayObjectContainer& container) {
    if (mClip) container.addChild(mClip);
}

void DebugConsole::setPosition(double x, double y) {
    if (!mClip) return;
    mClip->setX(x);
    mClip->setY(y);
}

void DebugConsole::fold() {
    // Each part flips its own state, with no shared folded flag. A part that starts visible goes
    // to hidden in the constructor and back to visible on the first toggle; one that starts hidden
    // would run opposite to the rest.
    auto flip = [](platform::DisplayObject* part) {
        if (part) part->setVisible(!part->visible());
    };
    // btn_toggle itself always stays as it is, so the console can be unfolded again.
    flip(mDebugField.get());
    flip(mDoCommandButton.get());
    flip(mClearButton.get());
    flip(mToggleButton2.get());
    flip(mPauseButton.get());
    flip(mCommandField.get());
    flip(mBackground.get());
}

void DebugConsole::onToggle(platform::MouseEvent&) { fold(); }

void DebugConsole::onDoCommand(platform::MouseEvent&) {
    if (!mCommandField) return;
    std::string command(base::trim(mCommandField->text()));
    // A listener may destroy this console or call its cleanup() during the dispatch. The token,
    // taken beforehand, reveals the first case and the null check on mCommandField the second; no
    // member may be touched before both are tested.
    auto alive = lifetimeToken();
    // A blank line is dispatched as well, so listeners must cope with an empty command.
    dispatchEvent(GameEvent(EVENT_DEBUG_COMMAND, GameEventParameters{.command = command}));
    if (alive.expired() || !mCommandField) return;
    mCommandField->setText("");
}

void DebugConsole::onClear(platform::MouseEvent&) {
    clear();
    if (mCommandField) mCommandField->setText("");
}

// Only the flag changes here; code that wants to honour it has to ask isPaused().
void DebugConsole::onPause(platform::MouseEvent&) { mPaused = !mPaused; }

void DebugConsole::unlistenButtons() {
    unlistenToObject(mToggleButton.get());
    unlistenToObject(mToggleButton2.get());
    unlistenToObject(mDoCommandButton.get());
    unlistenToObject(mClearButton.get());
    unlistenToObject(mPauseButton.get());
}

void DebugConsole::cleanup() {
    // The subscriptions are removed by button pointer, so this has to run before the pointers are
    // reset below.
    unlistenButtons();
    // Needs mDebugField, so it also comes before the resets.
    clear();
    mDebugField.reset();
    mCommandField.reset();
    mToggleButton.reset();
    mToggleButton2.reset();
    mDoCommandButton.reset();
    mClearButton.reset();
    mPauseButton.reset();
    mBackground.reset();
    ControlledEventDispatcher::cleanup();
}

}  // namespace lu
