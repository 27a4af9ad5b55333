// Free-standing listeners and the lifetime link from a listener to its owning dispatcher.
#include "platform/events/EventDispatcher.h"

namespace platform {

Listener Listener::function(const void* owner, std::string key, std::function<void(Event&)> fn) {
    Listener l;
    l.mOwner = owner;
    l.mKey = std::move(key);
    l.mCall = std::move(fn);
    return l;
}

std::weak_ptr<const void> Listener::lifetimeOf(const EventDispatcher* d) {
    return d ? std::weak_ptr<const void>(d->mAlive) : std::weak_ptr<const void>();
}

}  // namespace platform
