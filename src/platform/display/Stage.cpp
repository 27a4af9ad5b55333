// The stage: pointer, touch and key routing to the display tree, and the stage notices.
//
// Pointer rules: the target is the topmost visible, mouse-enabled node under the pointer.
// Shapes and bitmaps are not targets of their own: a hit on one counts for its parent. A node
// with mouseEnabled = false is transparent (the search goes on below it), while its children
// still take hits unless mouseChildren is false too. A container with mouseChildren = false is
// one target for its whole subtree. With no target, the stage receives the event.
// A click is raised at the press target when the release target is that node or inside it.
#include "platform/display/Stage.h"

#include <algorithm>
#include <cmath>

#include "platform/display/DisplayHost.h"
#include "platform/display/Graphics.h"
#include "platform/display/TextField.h"

namespace platform {

namespace {
struct Pick {
    DisplayObject* target = nullptr;
    bool passUp = false;  ///< a non-interactive node was hit: its parent decides
};

// Searches `node`'s subtree for the target; `parentToStage` maps the parent's coordinates to
// the stage's.
Pick pick(DisplayObject& node, const Matrix& parentToStage, Point stagePoint) {
    if (!node.visible()) return {};
    Matrix toStage = parentToStage * node.localMatrix();
    // A node flattened to nothing covers no point (its inverse would send every point to its origin).
    if (!toStage.invertible()) return {};
    Point local = toStage.inverted().apply(stagePoint);
    // Nothing outside a scroll rectangle takes a hit, however far the subtree reaches.
    if (!node.insideScrollRect(local)) return {};
    auto* container = dynamic_cast<DisplayObjectContainer*>(&node);
    if (!container) {
        if (!node.hitTestLocal(local)) return {};
        if (!node.isInteractive()) return {nullptr, true};
        return node.mouseEnabled() ? Pick{&node, false} : Pick{};
    }
    if (!container->mouseChildren()) {
        return container->mouseEnabled() && container->hitTestLocal(local) ? Pick{container, false}
                                                                          : Pick{};
    }
    const auto& kids = container->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        Pick p = pick(**it, toStage, stagePoint);
        if (p.target) return p;
        if (p.passUp && container->mouseEnabled()) return {container, false};
    }
    auto* sprite = dynamic_cast<Sprite*>(container);
    if (sprite && container->mouseEnabled() && sprite->graphicsOrNull() &&
        sprite->graphicsOrNull()->hitTest(local)) {
        return {container, false};
    }
    return {};
}

std::shared_ptr<DisplayObject> hold(DisplayObject* node) {
    return node ? node->weak_from_this().lock() : nullptr;
}
}  // namespace

Stage::Stage(int designWidth, int designHeight)
    : mDesignW(designWidth), mDesignH(designHeight), mDeviceW(designWidth), mDeviceH(designHeight) {}

Stage::~Stage() = default;

double Stage::stageWidth() const { return mScaleMode == ScaleMode::ShowAll ? mDesignW : mDeviceW; }
double Stage::stageHeight() const { return mScaleMode == ScaleMode::ShowAll ? mDesignH : mDeviceH; }

void Stage::setQuality(Quality q) {
    if (q == mQuality) return;
    mQuality = q;
    invalidate();
}

void Stage::noteChange(DisplayObject& node) {
    // The stage's own settings (quality, scale mode, size) change how everything is drawn: the
    // picture compares them with what it drew last, so that a setting changed and changed back
    // before the next frame costs nothing.
    if (&node != this) mChanged.note(node);
}

void Stage::setScaleMode(ScaleMode m) {
    if (m == mScaleMode) return;
    mScaleMode = m;
    invalidate();
}

void Stage::setFrameRate(double fps) {
    if (!(fps > 0)) return;
    mFrameRate = fps;
    if (onFrameRateChanged) onFrameRateChanged(fps);
}

DisplayObject* Stage::hitTarget(double x, double y) const {
    Matrix toStage = localMatrix();
    const auto& kids = children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        Pick p = pick(**it, toStage, {x, y});
        if (p.target) return p.target;
        if (p.passUp) return nullptr;  // a shape right on the stage: the stage takes the event
    }
    return nullptr;
}

void Stage::dispatchMouse(DisplayObject* target, const char* type, double x, double y) {
    MouseEvent e(type, x, y, mPointerDown);
    e.fromTouch = mPointerFromTouch;
    (target ? target : this)->dispatchEvent(e);
}

// Over/out go to the nodes themselves and bubble; roll events go to every node that the
// pointer entered or left, ancestors included, and do not bubble. The stage takes none.
void Stage::updateHover(DisplayObject* target, double x, double y) {
    std::vector<std::shared_ptr<DisplayObject>> now;
    for (DisplayObject* n = target; n && n != this; n = n->parent()) {
        if (auto h = hold(n)) now.push_back(std::move(h));
    }
    std::vector<std::shared_ptr<DisplayObject>> before;
    for (const auto& w : mHoverChain) {
        if (auto h = w.lock()) before.push_back(std::move(h));
    }
    DisplayObject* oldTarget = mHoverChain.empty() ? nullptr : mHoverChain.front().lock().get();
    // Unchanged, unless the old target has died and its ancestors still need their roll-outs.
    if (oldTarget == target && (target || mHoverChain.empty())) return;
    mHoverChain.clear();
    for (const auto& n : now) mHoverChain.push_back(n);

    auto has = [](const std::vector<std::shared_ptr<DisplayObject>>& v, const DisplayObject* n) {
        return std::any_of(v.begin(), v.end(), [n](const auto& p) { return p.get() == n; });
    };
    if (oldTarget) dispatchMouse(oldTarget, MouseEvent::MOUSE_OUT, x, y);
    for (const auto& n : before) {
        if (has(now, n.get())) continue;
        MouseEvent e(MouseEvent::ROLL_OUT, x, y, mPointerDown, false);
        e.fromTouch = mPointerFromTouch;
        n->dispatchEvent(e);
    }
    for (auto it = now.rbegin(); it != now.rend(); ++it) {
        if (has(before, it->get())) continue;
        MouseEvent e(MouseEvent::ROLL_OVER, x, y, mPointerDown, false);
        e.fromTouch = mPointerFromTouch;
        (*it)->dispatchEvent(e);
    }
    if (target) dispatchMouse(target, MouseEvent::MOUSE_OVER, x, y);

    // The pointing hand over a button-mode sprite or anything inside one (desktop back ends).
    bool hand = std::any_of(now.begin(), now.end(), [](const auto& n) {
        auto* s = dynamic_cast<const Sprite*>(n.get());
        return s && s->buttonMode();
    });
    if (DisplayHost* host = DisplayHost::current()) host->setHandCursor(hand);
}

void Stage::handlePointerDown(double x, double y) {
    mPointer = {x, y};
    mPointerDown = true;
    dispatchEvent(Event(MouseEvent::POINTER_PRESSED));
    DisplayObject* target = hitTarget(x, y);
    auto held = hold(target);
    updateHover(target, x, y);
    auto* field = dynamic_cast<TextField*>(target);
    setFocus(field && field->type() == TextField::Type::Input ? std::static_pointer_cast<TextField>(held) : nullptr);
    DisplayObject* effective = target ? target : this;
    mPressTarget = effective->weak_from_this();
    dispatchMouse(effective, MouseEvent::MOUSE_DOWN, x, y);
}

void Stage::handlePointerMove(double x, double y) {
    mPointer = {x, y};
    DisplayObject* target = hitTarget(x, y);
    auto held = hold(target);
    updateHover(target, x, y);
    dispatchMouse(target, MouseEvent::MOUSE_MOVE, x, y);
}

void Stage::handlePointerUp(double x, double y) {
    mPointer = {x, y};
    mPointerDown = false;
    DisplayObject* target = hitTarget(x, y);
    auto held = hold(target);
    updateHover(target, x, y);
    DisplayObject* effective = target ? target : this;
    dispatchMouse(effective, MouseEvent::MOUSE_UP, x, y);
    auto press = mPressTarget.lock();
    mPressTarget.reset();
    if (!press) return;
    auto* pressContainer = dynamic_cast<DisplayObjectContainer*>(press.get());
    if (press.get() == effective || (pressContainer && pressContainer->contains(effective))) {
        dispatchMouse(press.get(), MouseEvent::CLICK, x, y);
    }
}

void Stage::handlePointerLeave() {
    // While the button is held the back end keeps reporting the pointer outside the window.
    if (mPointerDown) return;
    updateHover(nullptr, mPointer.x, mPointer.y);
    dispatchEvent(MouseEvent(MouseEvent::MOUSE_LEAVE, mPointer.x, mPointer.y, false, false));
}

void Stage::handleTouch(const std::string& touchType, int id, double x, double y) {
    // The short names are accepted too, as the runner's script spells them.
    std::string type = touchType;
    if (type == "begin") type = TouchEvent::TOUCH_BEGIN;
    if (type == "move") type = TouchEvent::TOUCH_MOVE;
    if (type == "end") type = TouchEvent::TOUCH_END;
    bool begin = type == TouchEvent::TOUCH_BEGIN, move = type == TouchEvent::TOUCH_MOVE,
         end = type == TouchEvent::TOUCH_END;
    if (!begin && !move && !end) return;

    if (begin) dispatchEvent(Event(MouseEvent::POINTER_PRESSED));
    if (begin && mPrimaryTouch < 0) mPrimaryTouch = id;
    bool primary = id == mPrimaryTouch;
    DisplayObject* target = hitTarget(x, y);
    auto held = hold(target);
    DisplayObject* effective = target ? target : this;
    auto send = [&](DisplayObject* to, const char* eventType) {
        TouchEvent e(eventType, id, primary, x, y);
        to->dispatchEvent(e);
    };

    auto previous = mTouchTargets.count(id) ? mTouchTargets[id].lock() : nullptr;
    if (previous && previous.get() != effective && !begin) send(previous.get(), TouchEvent::TOUCH_OUT);
    if (end) {
        mTouchTargets.erase(id);
    } else {
        mTouchTargets[id] = effective->weak_from_this();
    }
    send(effective, type.c_str());
    if (end && primary) mPrimaryTouch = -1;

    if (primary && mTouchPointMode) {
        mPointerFromTouch = true;
        if (begin) handlePointerDown(x, y);
        if (move) handlePointerMove(x, y);
        if (end) handlePointerUp(x, y);
        mPointerFromTouch = false;
    }
}

void Stage::handleKeyDown(const std::string& key, KeyModifiers modifiers, bool repeat) {
    auto field = mFocus.lock();
    KeyboardEvent event(KeyboardEvent::KEY_DOWN, key, {}, modifiers, repeat);
    if (field && field->stage() == this) {
        // Ctrl (Cmd on macOS) with V pastes the clipboard's text, with C copies the field's text.
        const bool shortcut = modifiers.ctrl || modifiers.command;
        DisplayHost* host = DisplayHost::current();
        if (shortcut && (key == "V" || key == "C") && field->type() == TextField::Type::Input && host) {
            if (key == "V") field->paste(host->clipboardText());
            else host->setClipboardText(field->text());
        } else {
            field->handleKey(key);
        }
        field->dispatchEvent(event);
    } else {
        dispatchEvent(event);
    }
}

void Stage::setFocus(const std::shared_ptr<TextField>& field) {
    auto before = mFocus.lock();
    if (before == field) return;
    mFocus = field;
    // The caret moves from one field to the other.
    if (before) before->invalidate();
    if (field) field->invalidate();
}

void Stage::handleKeyUp(const std::string& key, KeyModifiers modifiers) {
    auto field = mFocus.lock();
    EventDispatcher* to = field && field->stage() == this ? static_cast<EventDispatcher*>(field.get()) : this;
    to->dispatchEvent(KeyboardEvent(KeyboardEvent::KEY_UP, key, {}, modifiers));
}

void Stage::handleWheel(double dx, double dy) {
    DisplayObject* target = hitTarget(mPointer.x, mPointer.y);
    auto held = hold(target);
    MouseEvent e(MouseEvent::MOUSE_WHEEL, mPointer.x, mPointer.y, mPointerDown);
    e.deltaX = dx;
    e.deltaY = dy;
    (target ? target : this)->dispatchEvent(e);
}

void Stage::handleTextInput(const std::string& utf8) {
    auto field = mFocus.lock();
    if (field && field->stage() == this) {
        field->handleTextInput(utf8);
        field->dispatchEvent(KeyboardEvent(KeyboardEvent::TEXT_INPUT, "", utf8));
    } else {
        dispatchEvent(KeyboardEvent(KeyboardEvent::TEXT_INPUT, "", utf8));
    }
}

void Stage::setContentsScaleFactor(double scale) {
    if (!(scale > 0) || !std::isfinite(scale) || scale == mContentsScale) return;
    // Nothing changes in stage units: what draws at the new scale repaints everything anyway,
    // and images made again for it mark their own areas.
    mContentsScale = scale;
    dispatchEvent(Event(Event::CONTENTS_SCALE_CHANGE));
}

void Stage::handleResize(double deviceWidth, double deviceHeight) {
    mDeviceW = deviceWidth;
    mDeviceH = deviceHeight;
    invalidate();
    dispatchEvent(Event(Event::RESIZE));
}

bool Stage::handleOrientationChanging(const std::string& after) {
    StageOrientationEvent changing(StageOrientationEvent::ORIENTATION_CHANGING, mOrientation, after);
    dispatchEvent(changing);
    if (changing.isDefaultPrevented()) return false;
    std::string before = mOrientation;
    mOrientation = after;
    StageOrientationEvent changed(StageOrientationEvent::ORIENTATION_CHANGE, before, after);
    dispatchEvent(changed);
    return true;
}

void Stage::handleActivate() { dispatchEvent(Event(Event::ACTIVATE)); }
void Stage::handleDeactivate() { dispatchEvent(Event(Event::DEACTIVATE)); }

void Stage::onListenersChanged(const std::string& type) { DisplayObject::onListenersChanged(type); }

}  // namespace platform
