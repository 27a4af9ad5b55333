// Ordered children with Flash's move-on-add rule, stage membership notices, and Sprite.
#include "platform/display/DisplayObjectContainer.h"

#include <algorithm>
#include <stdexcept>

#include "platform/display/Graphics.h"
#include "platform/display/Stage.h"

namespace platform {

namespace {
// The whole subtree, collected before any listener runs, so that listeners which change the
// tree do not disturb the walk.
void collectSubtree(const DisplayObjectPtr& node, std::vector<DisplayObjectPtr>& out) {
    // Pre-order, so a parent comes before its children and siblings run from bottom to top. The
    // list holds shared pointers, so a node that a listener drops stays alive until the walk is
    // over.
    out.push_back(node);
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(node.get())) {
        for (const auto& child : c->children()) collectSubtree(child, out);
    }
}

void dispatchToSubtree(const DisplayObjectPtr& node, const char* type) {
    std::vector<DisplayObjectPtr> nodes;
    collectSubtree(node, nodes);
    // Each node gets an Event of its own, so a target or stop flag set at one node does not carry
    // over to the next. A node taken away by an earlier listener still gets its notice, as the
    // list is already fixed.
    for (const auto& n : nodes) n->dispatchEvent(Event(type));
}
}  // namespace

DisplayObjectContainer::~DisplayObjectContainer() {
    // Children held elsewhere outlive this container; their parent link must not dangle.
    for (auto& c : mChildren) c->mParent = nullptr;
}

DisplayObjectPtr DisplayObjectContainer::addChild(DisplayObjectPtr child) {
    return addChildAt(std::move(child), numChildren());
}

DisplayObjectPtr DisplayObjectContainer::addChildAt(DisplayObjectPtr child, int index) {
    if (!child) return nullptr;
    if (dynamic_cast<Stage*>(child.get())) throw std::invalid_argument("the stage cannot be a child");
    if (child.get() == this) throw std::invalid_argument("a node cannot be its own child");
    // A cycle of parent links would make loops such as root() run forever. All these checks come
    // before the first change, so a throw leaves both trees as they were.
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(child.get()); c && c->contains(this)) {
        throw std::invalid_argument("a node cannot be added inside its own subtree");
    }
    if (child->mParent == this) {
        // Already ours: only the order changes, no added/removed notices (as setChildIndex).
        setChildIndex(child.get(), index);
        // An index past the end is clamped there: with three children, addChild on one of them
        // passes 3, which becomes 2, the top.
        return child;
    }
    if (child->mParent) child->mParent->removeChild(child.get());
    // Clamped only now, because the listeners that ran during the removal may have changed the
    // number of children here.
    attach(child, std::clamp(index, 0, numChildren()));
    return child;
}

void DisplayObjectContainer::attach(const DisplayObjectPtr& child, int index) {
    mChildren.insert(mChildren.begin() + index, child);
    // The link must be set before invalidate(), which climbs it to find the stage.
    child->mParent = this;
    child->invalidate();
    child->dispatchEvent(Event(Event::ADDED, true));
    // A listener of the added event may have moved the child away again; then the stage notices
    // are not for this container to send.
    if (child->mParent == this && stage()) {
        child->onStageChanged(true);
        dispatchToSubtree(child, Event::ADDED_TO_STAGE);
    }
}

DisplayObjectPtr DisplayObjectContainer::removeChild(const DisplayObject* child) {
    int index = getChildIndex(child);
    return index < 0 ? nullptr : removeChildAt(index);
}

DisplayObjectPtr DisplayObjectContainer::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) return nullptr;
    // This reference keeps the child alive after the erase, so that it can be returned.
    DisplayObjectPtr child = mChildren[static_cast<size_t>(index)];
    // Flash order: the notices arrive while the node is still attached, so listeners can still
    // reach the stage.
    child->dispatchEvent(Event(Event::REMOVED, true));
    if (child->mParent == this && stage()) {
        child->onStageChanged(false);
        dispatchToSubtree(child, Event::REMOVED_FROM_STAGE);
    }
    // A listener may already have moved it elsewhere.
    auto it = std::find(mChildren.begin(), mChildren.end(), child);
    if (it != mChildren.end()) {
        // Marked while the parent link still leads to the stage; after the erase the area the
        // child covered could no longer be reported.
        child->invalidate();
        mChildren.erase(it);
        child->mParent = nullptr;
    }
    return child;
}

void DisplayObjectContainer::removeChildren() {
    // Listeners may change the list during the loop, so it runs over a copy. A child that is
    // already gone gets index -1 in removeChild and is passed over.
    auto snapshot = mChildren;
    for (const auto& c : snapshot) removeChild(c.get());
}

DisplayObjectPtr DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return mChildren[static_cast<size_t>(index)];
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (size_t i = 0; i < mChildren.size(); ++i) {
        if (mChildren[i].get() == child) return static_cast<int>(i);
    }
    return -1;
}

void DisplayObjectContainer::setChildIndex(const DisplayObject* child, int index) {
    int from = getChildIndex(child);
    if (from < 0) return;
    int to = std::clamp(index, 0, numChildren() - 1);
    if (from == to) return;
    DisplayObjectPtr held = mChildren[static_cast<size_t>(from)];
    // The child's area is where the order changes what shows.
    held->invalidate();
    mChildren.erase(mChildren.begin() + from);
    // `to` is the position in the finished order: moving A to 2 in A, B, C leaves B, C after the
    // erase, and the insert gives B, C, A.
    mChildren.insert(mChildren.begin() + to, std::move(held));
}

DisplayObjectPtr DisplayObjectContainer::getChildByName(const std::string& name) const {
    for (const auto& c : mChildren) {
        if (c->name() == name) return c;
    }
    return nullptr;
}

bool DisplayObjectContainer::contains(const DisplayObject* node) const {
    // Climbs from the node instead of searching the subtree, so the cost is the node's depth. Null
    // gives false.
    for (const DisplayObject* n = node; n; n = n->parent()) {
        if (n == this) return true;
    }
    return false;
}

Rectangle DisplayObjectContainer::contentBounds() const {
    Rectangle r;
    for (const auto& c : mChildren) {
        if (c->visible()) r = r.united(c->localMatrix().transformRect(c->localBounds()));
    }
    return r;
}

bool DisplayObjectContainer::hitTestContent(Point local) const {
    for (const auto& c : mChildren) {
        const Matrix m = c->localMatrix();
        // The inverse carries the point into the child's coordinates. A child scaled to zero has
        // no inverse and cannot be hit.
        if (c->visible() && m.invertible() && c->hitTestLocal(m.inverted().apply(local))) return true;
    }
    return false;
}

void DisplayObjectContainer::onStageChanged(bool onStage) {
    DisplayObject::onStageChanged(onStage);
    auto snapshot = mChildren;
    for (const auto& c : snapshot) c->onStageChanged(onStage);
}

// ---- Sprite ----

Sprite::Sprite() = default;
// Defined here, where Graphics is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
Sprite::~Sprite() = default;

Graphics& Sprite::graphics() {
    if (!mGraphics) mGraphics = std::make_unique<Graphics>();
    // The caller draws through the returned reference, and Graphics does not tell the node about
    // it. So each call counts as a change, even one that only reads; use graphicsOrNull() for
    // reading.
    invalidate();
    return *mGraphics;
}

Rectangle Sprite::contentBounds() const {
    Rectangle r = DisplayObjectContainer::contentBounds();
    return mGraphics ? mGraphics->bounds().united(r) : r;
}

bool Sprite::hitTestContent(Point local) const {
    return (mGraphics && mGraphics->hitTest(local)) || DisplayObjectContainer::hitTestContent(local);
}

}  // namespace platform
