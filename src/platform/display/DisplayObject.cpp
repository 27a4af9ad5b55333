// Transform, opacity, visibility, tint and scroll rectangle of a node; coordinate conversion, hit tests, bubbling.
#include "platform/display/DisplayObject.h"

#include <algorithm>
#include <vector>

#include "platform/display/DisplayHost.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"

namespace platform {

namespace {
// One counter for the whole process: the back end compares it with the value of its last frame.
uint64_t gDisplayRevision = 1;

// Sets a field and marks the node changed only when the value really moves, so that code
// which rewrites the same value every tick does not keep the screen awake. The node is marked
// before the change, so that the area it covered is redrawn too.
template <class T>
void assign(DisplayObject& node, T& field, const T& value) {
    if (field == value) return;
    node.invalidate();
    field = value;
}

void setLocalPointer(Event& e, const DisplayObject& node) {
    if (auto* m = dynamic_cast<MouseEvent*>(&e)) {
        Point p = node.globalToLocal({m->stageX, m->stageY});
        m->localX = p.x;
        m->localY = p.y;
    } else if (auto* t = dynamic_cast<TouchEvent*>(&e)) {
        Point p = node.globalToLocal({t->stageX, t->stageY});
        t->localX = p.x;
        t->localY = p.y;
    }
}

// The stage whose pointer a node reads: its own, or the running application's while it is off
// the display.
const Stage* pointerStage(const DisplayObject& node) {
    if (const Stage* s = node.stage()) return s;
    DisplayHost* host = DisplayHost::current();
    return host ? &host->stage() : nullptr;
}
}  // namespace

DisplayObject::DisplayObject() = default;

DisplayObject::~DisplayObject() {
    DisplayHost* host = DisplayHost::current();
    if (host && hasEventListener(Event::ENTER_FRAME)) host->unregisterEnterFrame(this);
}

uint64_t DisplayObject::displayRevision() { return gDisplayRevision; }

void DisplayObject::invalidate() {
    // Every cached image that holds this node is stale, whether it shows now or not.
    for (const DisplayObject* n = this; n; n = n->mParent) {
        if (n->mRenderCache) n->mRenderCache.reset();
    }
    Stage* s = showingStage();
    if (!s) return;
    ++gDisplayRevision;
    s->noteChange(*this);
}

void DisplayObject::invalidateWithin(const Rectangle& local) {
    for (const DisplayObject* n = this; n; n = n->mParent) {
        if (n->mRenderCache) n->mRenderCache.reset();
    }
    Stage* s = showingStage();
    if (!s || local.isEmpty()) return;
    ++gDisplayRevision;
    s->noteChangedRect(concatenatedMatrix().transformRect(local));
}

Stage* DisplayObject::showingStage() const {
    const DisplayObject* n = this;
    for (; n->mParent; n = n->mParent) {
        if (!n->mVisible) return nullptr;
    }
    if (!n->mVisible) return nullptr;
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(n));
}

void DisplayObject::setX(double v) { assign(*this, mX, v); }
void DisplayObject::setY(double v) { assign(*this, mY, v); }
void DisplayObject::setScaleX(double v) { assign(*this, mScaleX, v); }
void DisplayObject::setScaleY(double v) { assign(*this, mScaleY, v); }
void DisplayObject::setRotation(double v) { assign(*this, mRotation, v); }
void DisplayObject::setAlpha(double v) { assign(*this, mAlpha, v); }
void DisplayObject::setVisible(bool v) {
    assign(*this, mVisible, v);
    // A node that became visible shows only now.
    if (v) invalidate();
}
void DisplayObject::setCacheAsBitmap(bool v) {
    if (v == mCacheAsBitmap) return;
    mCacheAsBitmap = v;
    mRenderCache.reset();
}
void DisplayObject::setTint(Tint t) { assign(*this, mTint, t); }
void DisplayObject::setScrollRect(std::optional<Rectangle> r) { assign(*this, mScrollRect, r); }

double DisplayObject::width() const { return localMatrix().transformRect(localBounds()).width; }
double DisplayObject::height() const { return localMatrix().transformRect(localBounds()).height; }

// As in Flash, the size is set through the scale; rotation is not taken into account.
void DisplayObject::setWidth(double w) {
    double base = localBounds().width;
    if (base > 0) setScaleX(w / base);
}
void DisplayObject::setHeight(double h) {
    double base = localBounds().height;
    if (base > 0) setScaleY(h / base);
}

Stage* DisplayObject::stage() const {
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(root()));
}

const DisplayObject* DisplayObject::root() const {
    const DisplayObject* n = this;
    while (n->mParent) n = n->mParent;
    return n;
}

Matrix DisplayObject::localMatrix() const {
    Matrix m = Matrix::compose(mX, mY, mScaleX, mScaleY, mRotation);
    // The scroll rectangle's corner stands at the node's position, so its offset moves the content.
    return mScrollRect ? m * Matrix::translation(-mScrollRect->x, -mScrollRect->y) : m;
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = localMatrix();
    for (const DisplayObject* p = mParent; p; p = p->mParent) m = p->localMatrix() * m;
    return m;
}

Point DisplayObject::localToGlobal(Point p) const { return concatenatedMatrix().apply(p); }
Point DisplayObject::globalToLocal(Point p) const { return concatenatedMatrix().inverted().apply(p); }

Rectangle DisplayObject::getBounds(const DisplayObject* space) const {
    Matrix m = concatenatedMatrix();
    if (space) m = space->concatenatedMatrix().inverted() * m;
    return m.transformRect(localBounds());
}

Rectangle DisplayObject::localBounds() const {
    Rectangle r = contentBounds();
    if (!mScrollRect || r.isEmpty()) return r;
    const Rectangle& c = *mScrollRect;
    const double l = std::max(r.x, c.x), t = std::max(r.y, c.y);
    const double rt = std::min(r.right(), c.right()), b = std::min(r.bottom(), c.bottom());
    if (rt <= l || b <= t) return {};
    return {l, t, rt - l, b - t};
}

Rectangle DisplayObject::contentBounds() const { return {}; }

void DisplayObject::onStageChanged(bool onStage) {
    if (!onStage && !mKeepsCacheOffStage) mRenderCache.reset();
}

double DisplayObject::mouseX() const {
    const Stage* s = pointerStage(*this);
    return s ? globalToLocal(s->pointer()).x : 0;
}
double DisplayObject::mouseY() const {
    const Stage* s = pointerStage(*this);
    return s ? globalToLocal(s->pointer()).y : 0;
}

bool DisplayObject::hitTestPoint(double stageX, double stageY) const {
    return mVisible && concatenatedMatrix().invertible() && hitTestLocal(globalToLocal({stageX, stageY}));
}

bool DisplayObject::hitTestLocal(Point local) const { return insideScrollRect(local) && hitTestContent(local); }

bool DisplayObject::hitTestContent(Point) const { return false; }

bool DisplayObject::dispatchEvent(Event& event) {
    setTarget(event, this);
    // Keep this node and the bubbling path alive: a listener may take nodes off the display or
    // drop the last reference to them. The path is fixed when the dispatch begins, as in Flash.
    auto self = weak_from_this().lock();
    std::vector<DisplayObject*> path;
    std::vector<std::shared_ptr<DisplayObject>> holds;
    if (event.bubbles()) {
        for (DisplayObject* p = mParent; p; p = p->mParent) {
            path.push_back(p);
            if (auto held = p->weak_from_this().lock()) holds.push_back(std::move(held));
        }
    }
    setLocalPointer(event, *this);
    invokeListeners(event);
    for (DisplayObject* node : path) {
        if (event.isPropagationStopped()) break;
        setLocalPointer(event, *node);
        node->invokeListeners(event);
    }
    return !(event.cancelable() && event.isDefaultPrevented());
}

void DisplayObject::onListenersChanged(const std::string& type) {
    DisplayHost* host = DisplayHost::current();
    if (type != Event::ENTER_FRAME || !host) return;
    if (hasEventListener(Event::ENTER_FRAME)) {
        host->registerEnterFrame(this);
    } else {
        host->unregisterEnterFrame(this);
    }
}

}  // namespace platform
