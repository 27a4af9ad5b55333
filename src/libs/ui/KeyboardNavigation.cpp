// KeyboardNavigation: key routing to the top scope, the focus order and the focus ring.
#include "libs/ui/KeyboardNavigation.h"

#include <algorithm>

#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/runtime/Runtime.h"

namespace lu {

using platform::DisplayObject;
using platform::KeyboardEvent;
using platform::Listener;

namespace {

constexpr const char* BACK_KEY = "Back";

#if defined(__APPLE__)
constexpr bool QUIT_WITH_COMMAND = true;
#else
constexpr bool QUIT_WITH_COMMAND = false;
#endif

bool isEnter(const std::string& key) { return key == "Return" || key == "Keypad Enter"; }

/// Escape, or the device's Back key (Android's back button, as SDL names it for the stage).
bool isBack(const std::string& key) { return key == "Escape" || key == BACK_KEY; }

/// The child indices from the stage down to `node`: comparing two of them tells which node is
/// drawn later (above), an ancestor coming before everything inside it.
std::vector<size_t> paintPath(const DisplayObject& node) {
    std::vector<size_t> path;
    for (const DisplayObject* n = &node; n->parent(); n = n->parent()) {
        const auto& siblings = n->parent()->children();
        auto it = std::find_if(siblings.begin(), siblings.end(), [n](const auto& c) { return c.get() == n; });
        path.push_back(static_cast<size_t>(it - siblings.begin()));
    }
    std::reverse(path.begin(), path.end());
    return path;
}

/// Two rows of buttons are one when they overlap by at least half of the lower button.
bool sameRow(const platform::Rectangle& a, const platform::Rectangle& b) {
    const double overlap = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
    return overlap >= std::min(a.height, b.height) / 2;
}

}  // namespace

KeyboardNavigation::KeyboardNavigation(platform::Stage& stage)
    : mStage(&stage), mRing(std::make_shared<FocusRing>()) {
    mRing->setVisible(false);
    listenToEvent(stage, KeyboardEvent::KEY_DOWN, Listener(this, &KeyboardNavigation::onKeyDown));
    listenToEvent(stage, platform::MouseEvent::POINTER_PRESSED, Listener(this, &KeyboardNavigation::onPointerPressed));
}

KeyboardNavigation::~KeyboardNavigation() { cleanup(); }

void KeyboardNavigation::cleanup() {
    ControlledEventDispatcher::cleanup();
    if (mRing && mRing->parent()) mRing->parent()->removeChild(mRing.get());
    mKeyboardMode = false;
}

KeyScope* KeyboardNavigation::topScope() const {
    KeyScope* top = nullptr;
    std::vector<size_t> topPath;
    for (KeyScope* scope : KeyScope::all()) {
        auto root = scope->root();
        if (!root || root->stage() != mStage || !scope->isActive()) continue;
        auto path = paintPath(*root);
        if (!top || path > topPath) {
            top = scope;
            topPath = std::move(path);
        }
    }
    return top;
}

std::vector<std::shared_ptr<DisplayObject>> KeyboardNavigation::focusables(const KeyScope& scope) const {
    std::vector<std::shared_ptr<DisplayObject>> found;
    auto root = scope.root();
    if (!root || !KeyScope::isShown(*root)) return found;
    std::vector<const DisplayObject*> otherRoots;
    for (KeyScope* other : KeyScope::all()) {
        auto r = other->root();
        if (r && r != root && other->isActive()) otherRoots.push_back(r.get());
    }
    const platform::Rectangle visibleArea = shownArea();
    // A dimmed button refuses; one outside what the window shows cannot be seen.
    auto visit = [&](const std::shared_ptr<DisplayObject>& node) {
        const platform::Rectangle b = node->getBounds(mStage);
        if (node->alpha() >= 1 && !b.isEmpty() && visibleArea.contains(b.x + b.width / 2, b.y + b.height / 2))
            found.push_back(node);
    };
    auto insideOtherScope = [&](const DisplayObject* node) {
        for (const DisplayObject* n = node; n && n != root.get(); n = n->parent())
            if (std::find(otherRoots.begin(), otherRoots.end(), n) != otherRoots.end()) return true;
        return false;
    };
    auto walk = [&](auto& self, const std::shared_ptr<DisplayObject>& node) -> void {
        if (!node->visible()) return;
        if (node != root && std::find(otherRoots.begin(), otherRoots.end(), node.get()) != otherRoots.end()) return;
        auto* container = dynamic_cast<platform::DisplayObjectContainer*>(node.get());
        if (!container) return;
        auto* sprite = dynamic_cast<platform::Sprite*>(node.get());
        if (sprite && sprite->buttonMode() && sprite->mouseEnabled() &&
            sprite->hasEventListener(platform::MouseEvent::CLICK)) {
            if (!scope.isLeftOut(*node)) visit(node);
            return;
        }
        if (!container->mouseChildren()) return;
        for (const auto& child : container->children()) self(self, child);
    };
    walk(walk, root);
    for (FocusStop* stop : scope.stops()) {
        auto node = stop->focusNode();
        auto* container = dynamic_cast<const platform::DisplayObjectContainer*>(root.get());
        if (!node || !stop->canFocus() || !KeyScope::isShown(*node) || insideOtherScope(node.get())) continue;
        if (node != root && !(container && container->contains(node.get()))) continue;
        visit(node);
    }
    return inTabOrder(scope, found);
}

std::vector<std::shared_ptr<DisplayObject>> KeyboardNavigation::inTabOrder(
    const KeyScope& scope, const std::vector<std::shared_ptr<DisplayObject>>& nodes) const {
    // Each node's panel: the first whose bounds hold its centre, else one past the last.
    std::vector<platform::Rectangle> panels;
    for (const auto& weak : scope.panels())
        if (auto panel = weak.lock(); panel && KeyScope::isShown(*panel)) panels.push_back(panel->getBounds(mStage));
    struct Item {
        platform::Rectangle box;
        size_t panel;
        std::shared_ptr<DisplayObject> node;
    };
    std::vector<Item> items;
    for (const auto& node : nodes) {
        const platform::Rectangle box = node->getBounds(mStage);
        size_t panel = 0;
        while (panel < panels.size() && !panels[panel].contains(box.x + box.width / 2, box.y + box.height / 2)) ++panel;
        items.push_back({box, panel, node});
    }
    // Reading order within a panel: rows from the top, each from the left.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.panel != b.panel ? a.panel < b.panel : a.box.top() < b.box.top();
    });
    std::vector<size_t> row(items.size());
    for (size_t i = 0, rowStart = 0; i < items.size(); ++i) {
        if (i > 0 && (items[i].panel != items[rowStart].panel || !sameRow(items[rowStart].box, items[i].box)))
            rowStart = i;
        row[i] = rowStart;
    }
    std::vector<size_t> order(items.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (row[a] != row[b]) return row[a] < row[b];
        return items[a].box.x < items[b].box.x;
    });
    std::vector<std::shared_ptr<DisplayObject>> sorted;
    for (size_t i : order) sorted.push_back(items[i].node);
    // The order starts at the scope's first stop, and wraps round to what came before it.
    for (const auto& weak : scope.first()) {
        auto it = std::find(sorted.begin(), sorted.end(), weak.lock());
        if (it == sorted.end() || !*it) continue;
        std::rotate(sorted.begin(), it, sorted.end());
        break;
    }
    return sorted;
}

FocusStop* KeyboardNavigation::stopOf(const KeyScope& scope, const std::shared_ptr<DisplayObject>& node) const {
    if (!node) return nullptr;
    for (FocusStop* stop : scope.stops())
        if (stop->focusNode() == node) return stop;
    return nullptr;
}

bool KeyboardNavigation::typesFor(const platform::TextField& field, const KeyScope& scope) const {
    auto root = scope.root();
    auto* container = dynamic_cast<const platform::DisplayObjectContainer*>(root.get());
    return container && KeyScope::isShown(field) && container->contains(&field);
}

platform::Rectangle KeyboardNavigation::shownArea() const {
    platform::Rectangle area{0, 0, mStage->stageWidth(), mStage->stageHeight()};
    if (mStage->scaleMode() != platform::ScaleMode::ShowAll || !platform::Runtime::exists()) return area;
    // The window shows the design space fitted and centred, and around it as much more of the
    // stage as its shape leaves room for.
    const auto window = platform::Runtime::current().device().windowSize();
    if (!window || window->x <= 0 || window->y <= 0) return area;
    const double scale = std::min(window->x / area.width, window->y / area.height);
    const double w = window->x / scale, h = window->y / scale;
    return {(area.width - w) / 2, (area.height - h) / 2, w, h};
}

void KeyboardNavigation::onKeyDown(KeyboardEvent& event) {
    if (handleWindowKeys(event)) return;
    const auto& held = event.modifiers;
    const bool inField = dynamic_cast<platform::TextField*>(event.target()) != nullptr;
    if ((held.ctrl || held.command) && !held.alt && event.key == "C" && !inField) {
        if (KeyScope* scope = topScope(); scope && !event.repeat) scope->key(KeyScope::COPY);
        return;
    }
    if (held.ctrl || held.alt || held.command) return;
    KeyScope* scope = topScope();
    const std::string& key = event.key;
    if (auto* field = dynamic_cast<platform::TextField*>(event.target())) {
        // Typing into a text field keeps its keys, but one of the top scope (a popup's code
        // field) lends it Escape, Tab, which leaves the field, and Return when it is one line.
        if (!scope || !typesFor(*field, *scope)) return;
        if (key == "Tab") {
            mStage->setFocus(nullptr);
            mFocus.reset();
        } else if (isEnter(key) && !field->multiline()) {
            if (!event.repeat) scope->primary();
            return;
        } else if (!isBack(key)) {
            return;
        }
    }
    if (!scope) return;
    if (key == "Tab") {
        moveFocus(held.shift ? -1 : 1);
        return;
    }
    if (isBack(key)) {
        if (event.repeat) return;
        if (key == BACK_KEY) scope->deviceBack();
        else scope->back();
        return;
    }
    // A focused stop (a slider, the grid) has the first say over every other key.
    auto focus = ringShown() ? mFocus.lock() : nullptr;
    auto buttons = focus ? focusables(*scope) : decltype(focusables(*scope)){};
    const bool focusShown = focus && std::find(buttons.begin(), buttons.end(), focus) != buttons.end();
    if (FocusStop* stop = focusShown ? stopOf(*scope, focus) : nullptr) {
        if (stop->focusKey(key, event.repeat)) {
            refreshRing();
            return;
        }
    }
    if (key != "Left" && key != "Right" && key != "Up" && key != "Down" && event.repeat) return;
    if (key == "Space" || isEnter(key)) {
        // Only a button the ring is seen around: one that left the top scope (a popup came over
        // it since the last frame) is not pressed, and the ring moves on instead.
        if (focusShown && !stopOf(*scope, focus)) {
            KeyScope::press(*focus);
            return;
        }
        refreshRing();
        if (!giveToDefaultStop(*scope, key, event.repeat) && isEnter(key)) scope->primary();
        return;
    }
    if (!scope->key(key)) giveToDefaultStop(*scope, key, event.repeat);
}

bool KeyboardNavigation::giveToDefaultStop(const KeyScope& scope, const std::string& key, bool repeat) {
    FocusStop* stop = scope.defaultStop();
    if (!stop || (ringShown() && mFocus.lock() == stop->focusNode())) return false;
    auto buttons = focusables(scope);
    auto node = stop->focusNode();
    if (std::find(buttons.begin(), buttons.end(), node) == buttons.end()) return false;
    if (!stop->focusKey(key, repeat)) return false;
    // The stop took the key: the focus, and the ring, are now on it.
    enterKeyboardMode();
    mFocus = node;
    refreshRing();
    return true;
}

bool KeyboardNavigation::handleWindowKeys(const KeyboardEvent& event) {
    if (!platform::Runtime::exists()) return false;
    auto& runtime = platform::Runtime::current();
    const auto& held = event.modifiers;
    if (event.key == "F11" || (held.alt && isEnter(event.key))) {
        if (!event.repeat) runtime.device().setFullscreen(!runtime.device().isFullscreen());
        return true;
    }
    const bool quitChord = QUIT_WITH_COMMAND ? held.command : held.ctrl;
    if (quitChord && event.key == "Q") {
        if (!event.repeat) runtime.application().requestClose();
        return true;
    }
    return false;
}

void KeyboardNavigation::moveFocus(int step) {
    KeyScope* scope = topScope();
    auto buttons = scope ? focusables(*scope) : decltype(focusables(*scope)){};
    enterKeyboardMode();
    if (buttons.empty()) {
        mFocus.reset();
    } else {
        auto focus = mFocus.lock();
        auto it = std::find(buttons.begin(), buttons.end(), focus);
        long n = static_cast<long>(buttons.size());
        long index = it == buttons.end() ? (step > 0 ? 0 : n - 1) : ((it - buttons.begin()) + step + n) % n;
        mFocus = buttons[static_cast<size_t>(index)];
    }
    refreshRing();
}

void KeyboardNavigation::enterKeyboardMode() {
    if (mKeyboardMode) return;
    mKeyboardMode = true;
    listenToEvent(*mRing, platform::Event::ENTER_FRAME, Listener(this, &KeyboardNavigation::onFrame));
}

void KeyboardNavigation::refreshRing() {
    if (!mKeyboardMode) return;
    KeyScope* scope = topScope();
    auto buttons = scope ? focusables(*scope) : decltype(focusables(*scope)){};
    if (const platform::TextField* typing = mStage->focus(); typing && scope && typesFor(*typing, *scope)) {
        // The keys go to a field of the top scope: a ring on a button would say otherwise.
        mRing->setVisible(false);
        return;
    }
    auto focus = mFocus.lock();
    if (std::find(buttons.begin(), buttons.end(), focus) == buttons.end()) {
        // The focused button went (a popup opened over it, a screen changed): start afresh.
        focus = buttons.empty() ? nullptr : buttons.front();
        mFocus = focus;
    }
    if (!focus) {
        mRing->setVisible(false);
        return;
    }
    FocusStop* stop = stopOf(*scope, focus);
    mRing->surround(stop ? stop->focusArea() : focus->getBounds(mStage));
    mRing->setVisible(true);
    // Always above everything else on the stage.
    const auto& kids = mStage->children();
    if (kids.empty() || kids.back() != mRing) mStage->addChild(mRing);
}

void KeyboardNavigation::onFrame(platform::Event&) { refreshRing(); }

void KeyboardNavigation::onPointerPressed(platform::Event&) { leaveKeyboardMode(); }

void KeyboardNavigation::leaveKeyboardMode() {
    if (!mKeyboardMode) return;
    mKeyboardMode = false;
    mFocus.reset();
    unlistenToEvent(*mRing, platform::Event::ENTER_FRAME, Listener(this, &KeyboardNavigation::onFrame));
    mRing->setVisible(false);
    if (mRing->parent()) mRing->parent()->removeChild(mRing.get());
}

}  // namespace lu
