// ControlledEventDispatcher: an event dispatcher that records the subscriptions made on it and by
// it, so that one cleanup() detaches the object from everything.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/events/EventDispatcher.h"

namespace lu {

/// The base of nearly every controller, screen, store and widget.
///
/// Frame jobs: work that runs once per frame tick is started with
/// `listenToEvent(*clip, platform::Event::ENTER_FRAME, platform::Listener(this, &T::onFrame))`
/// and stopped with `unlistenToEvent` and the same triple. Starting a running job again changes
/// nothing, and cleanup() stops every job. A one-shot job unsubscribes itself first thing.
class ControlledEventDispatcher : public platform::EventDispatcher {
public:
    ControlledEventDispatcher();
    /// Detaches the subscriptions still recorded (sources that have died are left alone).
    ~ControlledEventDispatcher() override;

    /// Subscribes `listener` to this object's events named `type`, once per pair, and records it.
    void addEventListener(const std::string& type, const platform::Listener& listener) override;
    /// Removes the registration and every matching record; no effect when there is none.
    void removeEventListener(const std::string& type, const platform::Listener& listener) override;
    /// True when the own-subscription list holds (type, listener).
    bool isListening(const std::string& type, const platform::Listener& listener) const;

    /// Subscribes `listener` to `source`'s events named `type` and records the triple; a triple
    /// already recorded is ignored.
    void listenToEvent(platform::EventDispatcher& source, const std::string& type,
                       const platform::Listener& listener);
    /// As above; a null source is ignored (an absent template child).
    void listenToEvent(platform::EventDispatcher* source, const std::string& type,
                       const platform::Listener& listener);
    /// Removes a recorded triple and its registration; an unrecorded one is left alone.
    void unlistenToEvent(platform::EventDispatcher& source, const std::string& type,
                         const platform::Listener& listener);
    /// As above; a null source is ignored.
    void unlistenToEvent(platform::EventDispatcher* source, const std::string& type,
                         const platform::Listener& listener);
    /// listenToEvent when `on`, else unlistenToEvent: for what listens only while something is open.
    void listenWhile(bool on, platform::EventDispatcher& source, const std::string& type,
                     const platform::Listener& listener);
    /// Removes every recorded subscription on `source`, whatever its type and listener.
    void unlistenToObject(const platform::EventDispatcher* source);
    /// True when the outside-subscription list holds the triple (with a live source).
    bool isListeningToObject(const platform::EventDispatcher* source, const std::string& type,
                             const platform::Listener& listener) const;

    /// Removes every own subscription, then every outside subscription, in list order, and drops
    /// both lists. The object stays usable; a second call finds nothing.
    virtual void cleanup();

    /// Number of own-subscription records; nullopt while the list does not exist.
    std::optional<size_t> ownSubscriptionCount() const;
    /// Number of outside-subscription records; nullopt while the list does not exist.
    std::optional<size_t> outsideSubscriptionCount() const;

    using platform::EventDispatcher::dispatchEvent;

private:
    struct ListenedEvent {
        std::string type;
        platform::Listener listener;
    };
    struct ListenedObject {
        platform::EventDispatcher* object;     ///< not owned; only touched while `alive`
        std::weak_ptr<const void> alive;       ///< the source's lifetime token
        std::string type;
        platform::Listener listener;
        bool isSource(const platform::EventDispatcher* source) const;
    };
    /// Takes both lists away and undoes their registrations (cleanup and destructor).
    void detachAll();
    /// Forgets records whose source has died, so a new object at the same address is not
    /// mistaken for it.
    void dropDeadSources();

    std::optional<std::vector<ListenedEvent>> mVectorsOfListenedEvents;
    std::optional<std::vector<ListenedObject>> mVectorsOfListenedObjects;
};

}  // namespace lu
