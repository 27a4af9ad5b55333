// Listeners with (owner, member function) identity, and the event dispatcher.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/events/Event.h"

namespace platform {

class EventDispatcher;

/// A listener is an operation bound to its owner. Two listeners are equal when they are the same
/// member function of the same object, so the same pair registers once. A listener whose owner
/// is an EventDispatcher that has been destroyed is skipped instead of called.
class Listener {
public:
    /// Binds a member function taking Event or any subclass of it. An event of another class
    /// than the handler expects is not delivered to it.
    template <class T, class E>
    Listener(T* owner, void (T::*fn)(E&))
        : mOwner(static_cast<const void*>(owner)), mFnType(typeid(fn)) {
        static_assert(std::is_base_of_v<Event, E>, "listeners take an Event");
        static_assert(sizeof(fn) <= sizeof(mFnBytes), "member function pointer too large");
        std::memcpy(mFnBytes.data(), &fn, sizeof(fn));
        mCall = [owner, fn](Event& e) {
            if constexpr (std::is_same_v<E, Event>) {
                (owner->*fn)(e);
            } else if (auto* typed = dynamic_cast<E*>(&e)) {
                (owner->*fn)(*typed);
            }
        };
        if constexpr (std::is_base_of_v<EventDispatcher, T>) {
            mAlive = lifetimeOf(owner);
            mTracksLifetime = true;
        }
    }

    /// A free-standing listener (glue code, tests). Its identity is (owner, key).
    static Listener function(const void* owner, std::string key, std::function<void(Event&)> fn);

    bool operator==(const Listener& o) const {
        return mOwner == o.mOwner && mFnType == o.mFnType && mFnBytes == o.mFnBytes && mKey == o.mKey;
    }

    /// Calls the operation unless its owner has gone.
    void operator()(Event& e) const {
        if (mTracksLifetime && mAlive.expired()) return;
        if (mCall) mCall(e);
    }

    const void* owner() const { return mOwner; }

private:
    Listener() : mFnType(typeid(void)) {}
    static std::weak_ptr<const void> lifetimeOf(const EventDispatcher* d);

    const void* mOwner = nullptr;
    std::type_index mFnType;
    std::array<unsigned char, 2 * sizeof(void*)> mFnBytes{};
    std::string mKey;
    std::function<void(Event&)> mCall;
    std::weak_ptr<const void> mAlive;
    bool mTracksLifetime = false;
};

/// Subscribe, unsubscribe, dispatch. Listeners run in subscription order; the set of listeners of
/// one dispatch is fixed when it begins (added ones first run on the next dispatch, removed ones
/// still run on this one).
class EventDispatcher {
public:
    EventDispatcher();
    virtual ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    /// Appends the listener unless the same (type, listener) is already registered.
    virtual void addEventListener(const std::string& type, const Listener& listener);
    /// Removes the registration, if any.
    virtual void removeEventListener(const std::string& type, const Listener& listener);
    bool hasEventListener(const std::string& type) const;
    /// Sets the target and calls the listeners of this object (display objects also bubble).
    /// Returns false when a cancelable event had its default prevented.
    virtual bool dispatchEvent(Event& event);
    bool dispatchEvent(Event&& event) { return dispatchEvent(event); }

    /// Expires when this object is destroyed; listeners use it to skip dead owners.
    std::weak_ptr<const void> lifetimeToken() const { return mAlive; }

protected:
    /// Calls this object's own listeners for `event` with currentTarget = this.
    void invokeListeners(Event& event);
    /// Hook for subclasses that track who listens to what (the frame tick registry).
    virtual void onListenersChanged(const std::string& /*type*/) {}
    static void setTarget(Event& e, EventDispatcher* t) { e.mTarget = t; }
    static void setCurrentTarget(Event& e, EventDispatcher* t) { e.mCurrentTarget = t; }

private:
    friend class Listener;
    struct Registration {
        std::string type;
        Listener listener;
    };
    std::vector<Registration> mListeners;
    std::shared_ptr<const void> mAlive;
};

}  // namespace platform
