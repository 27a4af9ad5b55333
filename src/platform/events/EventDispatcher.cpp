// Subscription lists in subscription order and synchronous dispatch with a snapshot per dispatch.
#include "platform/events/EventDispatcher.h"

#include <algorithm>

namespace platform {

// The token only needs an identity and a lifetime; its value is never read.
EventDispatcher::EventDispatcher() : mAlive(std::make_shared<char>(0)) {}

EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::addEventListener(const std::string& type, const Listener& listener) {
    for (const auto& r : mListeners) {
        if (r.type == type && r.listener == listener) return;
    }
    mListeners.push_back({type, listener});
    onListenersChanged(type);
}

void EventDispatcher::removeEventListener(const std::string& type, const Listener& listener) {
    auto it = std::find_if(mListeners.begin(), mListeners.end(), [&](const Registration& r) {
        return r.type == type && r.listener == listener;
    });
    if (it == mListeners.end()) return;
    mListeners.erase(it);
    onListenersChanged(type);
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    return std::any_of(mListeners.begin(), mListeners.end(),
                       [&](const Registration& r) { return r.type == type; });
}

bool EventDispatcher::dispatchEvent(Event& event) {
    setTarget(event, this);
    invokeListeners(event);
    return !(event.cancelable() && event.isDefaultPrevented());
}

void EventDispatcher::invokeListeners(Event& event) {
    setCurrentTarget(event, this);
    // The snapshot fixes who runs in this dispatch; it is a local copy, so a listener may also
    // destroy this dispatcher without breaking the loop (members are not touched afterwards).
    std::vector<Listener> snapshot;
    for (const auto& r : mListeners) {
        if (r.type == event.type()) snapshot.push_back(r.listener);
    }
    for (const auto& l : snapshot) l(event);
}

}  // namespace platform
