// Listener bookkeeping on both ends of a subscription.
#include "libs/events/ControlledEventDispatcher.h"

#include <algorithm>

namespace lu {

// Keeps two lists: subscriptions made on this object, and those it made on a source through
// listenToEvent(). Adding and removing keep the lists in step with the registrations in
// platform::EventDispatcher, and detachAll() undoes what both still hold. An outside record pairs
// a bare pointer with a weak lifetime token, and the pointer is followed only while the token
// lives. Outside records leave their list before the source is called, since that call may lead
// back here. When the source is itself of this class, one listenToEvent() leaves a record at both
// ends.
ControlledEventDispatcher::ControlledEventDispatcher() = default;

// Calls detachAll() and not cleanup(), which is virtual: an override in a derived class is already
// out of reach here.
ControlledEventDispatcher::~ControlledEventDispatcher() {
    // Owners normally call cleanup(); undoing what is left keeps live sources from holding
    // records of a listener that no longer exists.
    detachAll();
}

bool ControlledEventDispatcher::ListenedObject::isSource(const platform::EventDispatcher* source) const {
    // An address is only unique while its object lives: a dead record never matches.
    return object == source && !alive.expired();
}

void ControlledEventDispatcher::addEventListener(const std::string& type, const platform::Listener& listener) {
    // The list stays once made, even when emptied, so ownSubscriptionCount() then gives 0; only
    // detachAll() brings back nullopt.
    if (!mVectorsOfListenedEvents) mVectorsOfListenedEvents.emplace();
    if (isListening(type, listener)) return;
    platform::EventDispatcher::addEventListener(type, listener);
    mVectorsOfListenedEvents->push_back({type, listener});
}

void ControlledEventDispatcher::removeEventListener(const std::string& type, const platform::Listener& listener) {
    // Runs even when nothing is recorded, so a registration made through the base class directly
    // is removed as well.
    platform::EventDispatcher::removeEventListener(type, listener);
    if (!mVectorsOfListenedEvents) return;
    std::erase_if(*mVectorsOfListenedEvents,
                  [&](const ListenedEvent& r) { return r.type == type && r.listener == listener; });
}

bool ControlledEventDispatcher::isListening(const std::string& type, const platform::Listener& listener) const {
    if (!mVectorsOfListenedEvents) return false;
    return std::any_of(mVectorsOfListenedEvents->begin(), mVectorsOfListenedEvents->end(),
                       [&](const ListenedEvent& r) { return r.type == type && r.listener == listener; });
}

void ControlledEventDispatcher::listenToEvent(platform::EventDispatcher& source, const std::string& type,
                                              const platform::Listener& listener) {
    // isSource() already passes over dead records; erasing them here also keeps the list from
    // growing with sources that died while listened to.
    dropDeadSources();
    if (isListeningToObject(&source, type, listener)) return;
    if (!mVectorsOfListenedObjects) mVectorsOfListenedObjects.emplace();
    // The record goes in before the source is called, so code reached from there already finds it.
    // Its token is weak and does not keep the source alive.
    mVectorsOfListenedObjects->push_back({&source, source.lifetimeToken(), type, listener});
    source.addEventListener(type, listener);
}

void ControlledEventDispatcher::listenToEvent(platform::EventDispatcher* source, const std::string& type,
                                              const platform::Listener& listener) {
    if (source) listenToEvent(*source, type, listener);
}

void ControlledEventDispatcher::unlistenToEvent(platform::EventDispatcher& source, const std::string& type,
                                                const platform::Listener& listener) {
    // An unrecorded triple may have been registered on the source by someone else, so it stays.
    // Passing this test also proves that the list exists for the erase below.
    if (!isListeningToObject(&source, type, listener)) return;
    std::erase_if(*mVectorsOfListenedObjects, [&](const ListenedObject& r) {
        return r.isSource(&source) && r.type == type && r.listener == listener;
    });
    source.removeEventListener(type, listener);
}

void ControlledEventDispatcher::unlistenToEvent(platform::EventDispatcher* source, const std::string& type,
                                                const platform::Listener& listener) {
    if (source) unlistenToEvent(*source, type, listener);
}

// Can be called again with the same `on`: a recorded triple is not added twice, and an absent one
// is not removed.
void ControlledEventDispatcher::listenWhile(bool on, platform::EventDispatcher& source, const std::string& type,
                                            const platform::Listener& listener) {
    if (on) listenToEvent(source, type, listener);
    else unlistenToEvent(source, type, listener);
}

void ControlledEventDispatcher::unlistenToObject(const platform::EventDispatcher* source) {
    if (!source || !mVectorsOfListenedObjects) return;
    // Take the matching records out first, so a removal that re-enters this object sees a
    // consistent list.
    std::vector<ListenedObject> removed;
    auto& list = *mVectorsOfListenedObjects;
    for (auto it = list.begin(); it != list.end();) {
        if (it->isSource(source)) {
            // The emptied record is erased at once, and erase gives the next position. For sources
            // A, B, A, taking out A moves two records and leaves B.
            removed.push_back(std::move(*it));
            it = list.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& r : removed) {
        // The token is tested for each record, as an earlier removal in this loop may have ended
        // the source's life.
        if (!r.alive.expired()) r.object->removeEventListener(r.type, r.listener);
    }
}

bool ControlledEventDispatcher::isListeningToObject(const platform::EventDispatcher* source,
                                                    const std::string& type,
                                                    const platform::Listener& listener) const {
    if (!source || !mVectorsOfListenedObjects) return false;
    return std::any_of(mVectorsOfListenedObjects->begin(), mVectorsOfListenedObjects->end(),
                       [&](const ListenedObject& r) {
                           return r.isSource(source) && r.type == type && r.listener == listener;
                       });
}

// An override must call this version too, or the subscriptions stay in place until the destructor.
void ControlledEventDispatcher::cleanup() { detachAll(); }

void ControlledEventDispatcher::detachAll() {
    if (mVectorsOfListenedEvents) {
        // Moved out and reset first, so a call that comes back during the loop finds no list. A
        // subscription added meanwhile goes into a new list, which this loop does not touch.
        auto own = std::move(*mVectorsOfListenedEvents);
        mVectorsOfListenedEvents.reset();
        // Names the base version, since the override would only search for records that are
        // already taken away.
        for (auto& r : own) platform::EventDispatcher::removeEventListener(r.type, r.listener);
    }
    if (mVectorsOfListenedObjects) {
        auto outside = std::move(*mVectorsOfListenedObjects);
        mVectorsOfListenedObjects.reset();
        for (auto& r : outside) {
            // Never touch a source that has died.
            if (!r.alive.expired()) r.object->removeEventListener(r.type, r.listener);
        }
    }
}

void ControlledEventDispatcher::dropDeadSources() {
    if (!mVectorsOfListenedObjects) return;
    std::erase_if(*mVectorsOfListenedObjects, [](const ListenedObject& r) { return r.alive.expired(); });
}

std::optional<size_t> ControlledEventDispatcher::ownSubscriptionCount() const {
    if (!mVectorsOfListenedEvents) return std::nullopt;
    return mVectorsOfListenedEvents->size();
}

// Records of dead sources still count until the next listenToEvent() on a source erases them, so
// the number can exceed the live subscriptions.
std::optional<size_t> ControlledEventDispatcher::outsideSubscriptionCount() const {
    if (!mVectorsOfListenedObjects) return std::nullopt;
    return mVectorsOfListenedObjects->size();
}

}  // namespace lu
