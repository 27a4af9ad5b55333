// KeyScope: the registry of scopes, their actions, and pressing a button from the keyboard.
#include "libs/ui/KeyScope.h"

#include <algorithm>

#include "libs/ui/LuButton.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"

namespace lu {

namespace {
// Built on the first call, so a scope constructed during static initialisation can register too.
// The pointers are not owned: each scope adds itself when constructed and takes itself out when
// destroyed.
std::vector<KeyScope*>& registry() {
    static std::vector<KeyScope*> scopes;
    return scopes;
}
}  // namespace

KeyScope::KeyScope(std::shared_ptr<platform::DisplayObject> root) : mRoot(root) { registry().push_back(this); }

KeyScope::~KeyScope() {
    // A stop may outlive its scope; clearing its back pointer keeps the stop's destructor from
    // calling into a dead scope.
    for (FocusStop* stop : mStops) stop->mScope = nullptr;
    auto& scopes = registry();
    // all() hands out this same vector, so a loop over it must not create or destroy scopes.
    scopes.erase(std::remove(scopes.begin(), scopes.end(), this), scopes.end());
}

const std::vector<KeyScope*>& KeyScope::all() { return registry(); }

void KeyScope::addStop(FocusStop& stop) {
    if (stop.mScope == this) return;
    // A stop belongs to one scope at a time, and leaving the old one also ends its role as default
    // stop there.
    if (stop.mScope) stop.mScope->removeStop(stop);
    stop.mScope = this;
    mStops.push_back(&stop);
}

void KeyScope::removeStop(FocusStop& stop) {
    if (stop.mScope != this) return;
    stop.mScope = nullptr;
    mStops.erase(std::remove(mStops.begin(), mStops.end(), &stop), mStops.end());
    if (mDefaultStop == &stop) mDefaultStop = nullptr;
}

FocusStop* KeyScope::defaultStop() const {
    // The default is only compared by address, never dereferenced here, so one that was set but is
    // not listed gives null.
    return std::find(mStops.begin(), mStops.end(), mDefaultStop) != mStops.end() ? mDefaultStop : nullptr;
}

bool KeyScope::isLeftOut(const platform::DisplayObject& node) const {
    return std::any_of(mLeftOut.begin(), mLeftOut.end(), [&node](const auto& weak) { return weak.lock().get() == &node; });
}

FocusStop::~FocusStop() {
    // Safe in a base destructor: removeStop only compares the address and calls no virtual method.
    if (mScope) mScope->removeStop(*this);
}

platform::Rectangle FocusStop::focusArea() const {
    auto node = focusNode();
    return node && node->stage() ? node->getBounds(node->stage()) : platform::Rectangle{};
}

void KeyScope::setBack(const LuButton& button) { mBack = pressIfShown(button); }

void KeyScope::setDeviceBack(const LuButton& button) { mDeviceBack = pressIfShown(button); }

void KeyScope::setPrimary(const LuButton& button) {
    mPrimary = pressIfShown(button);
    mPrimaryButton = button.getClip();
}

std::vector<std::weak_ptr<platform::DisplayObject>> KeyScope::first() const {
    // A list that was given wins even when all its nodes have expired; the primary button is not
    // tried then.
    if (!mFirst.empty()) return mFirst;
    if (!mPrimaryButton.expired()) return {mPrimaryButton};
    return {};
}

bool KeyScope::isActive() const {
    auto node = mRoot.lock();
    return node && isShown(*node) && (!mActiveWhen || mActiveWhen());
}

bool KeyScope::key(const std::string& name) const {
    auto it = mKeys.find(name);
    return it != mKeys.end() && run(it->second);
}

bool KeyScope::run(const Action& action) {
    if (!action) return false;
    action();
    // True means an action was set, not that it had an effect: a hidden device Back button still
    // counts, so deviceBack() does not fall back to back().
    return true;
}

KeyScope::Action KeyScope::pressIfShown(const LuButton& button) {
    std::weak_ptr<platform::DisplayObject> clip = button.getClip();
    // Captures the clip weakly, so the action neither keeps it alive nor needs the LuButton later.
    return [clip] {
        if (auto node = clip.lock(); node && isShown(*node)) press(*node);
    };
}

bool KeyScope::pressFirstShown(std::initializer_list<const LuButton*> buttons) {
    for (const LuButton* button : buttons) {
        if (!button || !button->getClip() || !isShown(*button->getClip())) continue;
        press(*button->getClip());
        return true;
    }
    return false;
}

bool KeyScope::isShown(const platform::DisplayObject& node) {
    if (!node.stage()) return false;
    for (const platform::DisplayObject* n = &node; n; n = n->parent())
        if (!n->visible()) return false;
    return true;
}

void KeyScope::press(platform::DisplayObject& node) {
    // Held while its own listeners run: a click may take the button off the display.
    auto held = node.weak_from_this().lock();
    const platform::Stage* stage = node.stage();
    const platform::Rectangle b = stage ? node.getBounds(stage) : platform::Rectangle{};
    // Measured once, before any listener can move the node: bounds at 10, 20 sized 100 by 40 give
    // 60, 40 for all three events.
    const double x = b.x + b.width / 2, y = b.y + b.height / 2;
    for (const char* type : {platform::MouseEvent::MOUSE_DOWN, platform::MouseEvent::MOUSE_UP,
                             platform::MouseEvent::CLICK}) {
        platform::MouseEvent e(type, x, y, type == platform::MouseEvent::MOUSE_DOWN, false);
        node.dispatchEvent(e);
    }
}

}  // namespace lu
