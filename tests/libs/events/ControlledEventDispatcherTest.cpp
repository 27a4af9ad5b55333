// ControlledEventDispatcher: records on both ends, cleanup, re-entrant dispatch and frame jobs.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "../support/HeadlessFixture.h"
#include "libs/events/ControlledEventDispatcher.h"
#include "libs/events/GameEvent.h"
#include "platform/display/DisplayObjectContainer.h"

namespace {

using lu::ControlledEventDispatcher;
using lu::GameEvent;
using platform::Listener;

// Checks how a dispatcher keeps records of subscriptions on both ends: the source knows who
// listens to it, and the listener knows what it listens to. Probes append to a shared log, so the
// tests compare the exact order of calls after duplicate subscriptions, removals, cleanup,
// destruction of either end and changes made in the middle of a dispatch. The last group drives
// the same subscriptions from the frame tick, with a worker that counts its runs.
constexpr const char* PING = "EVENT_PING";
constexpr const char* PONG = "EVENT_PONG";

/// A controller with two handlers that log their calls and may run a hook inside the call.
class Probe : public ControlledEventDispatcher {
public:
    Probe(std::string name, std::vector<std::string>& log) : mName(std::move(name)), mLog(log) {}
    // Logs before running the hook, so calls caused by the hook appear after this one in the log.
    void onA(platform::Event&) {
        mLog.push_back(mName + ".a");
        if (hookA) hookA();
    }
    void onB(platform::Event&) {
        mLog.push_back(mName + ".b");
        if (hookB) hookB();
    }
    // Builds a new Listener on each call. Tests subscribe with one and remove with another, which
    // works only because listeners compare by owner and method, not by instance.
    Listener a() { return Listener(this, &Probe::onA); }
    Listener b() { return Listener(this, &Probe::onB); }
    std::function<void()> hookA;
    std::function<void()> hookB;

private:
    std::string mName;
    // A reference to the fixture's log, which must outlive the probe.
    std::vector<std::string>& mLog;
};

class BookkeepingTest : public ::testing::Test {
protected:
    void ping(platform::EventDispatcher& d) { d.dispatchEvent(GameEvent(PING)); }
    // Declaration order matters: members are destroyed in reverse, so both probes go before the
    // source they may listen to, and the log they refer to goes last.
    std::vector<std::string> log;
    ControlledEventDispatcher source;
    Probe p{"p", log};
    Probe q{"q", log};
};

// ---- Subscribing once ----

TEST_F(BookkeepingTest, OwnSubscriptionTwiceRegistersOnceAndOneRemovalEndsIt) {
    source.addEventListener(PING, p.a());
    source.addEventListener(PING, p.a());
    // The count is an optional, so this comparison fails for a missing list as well as for a
    // duplicate entry.
    EXPECT_EQ(source.ownSubscriptionCount(), 1u);
    ping(source);
    EXPECT_EQ(log, (std::vector<std::string>{"p.a"}));
    source.removeEventListener(PING, p.a());
    EXPECT_FALSE(source.isListening(PING, p.a()));
    EXPECT_FALSE(source.hasEventListener(PING));
    ping(source);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(BookkeepingTest, OutsideSubscriptionTwiceRegistersOnce) {
    p.listenToEvent(source, PING, p.a());
    p.listenToEvent(source, PING, p.a());
    EXPECT_EQ(p.outsideSubscriptionCount(), 1u);
    // The source keeps its own record of the same subscription.
    EXPECT_TRUE(source.isListening(PING, p.a()));
    ping(source);
    EXPECT_EQ(log, (std::vector<std::string>{"p.a"}));
    p.unlistenToEvent(source, PING, p.a());
    EXPECT_FALSE(p.isListeningToObject(&source, PING, p.a()));
    EXPECT_FALSE(source.isListening(PING, p.a()));
    ping(source);
    EXPECT_EQ(log.size(), 1u);
}

// Sharing only the owner (p.a and p.b) or only the method (p.a and q.a) makes a different
// listener, so three subscriptions remain, called in the order they were added.
TEST_F(BookkeepingTest, ListenerIdentityIsOwnerAndOperation) {
    source.addEventListener(PING, p.a());
    source.addEventListener(PING, p.b());
    source.addEventListener(PING, q.a());
    EXPECT_EQ(source.ownSubscriptionCount(), 3u);
    ping(source);
    EXPECT_EQ(log, (std::vector<std::string>{"p.a", "p.b", "q.a"}));
}

TEST_F(BookkeepingTest, ListsStartAsNone) {
    // No value means that no list has been created yet, which differs from a list holding zero
    // entries.
    EXPECT_FALSE(source.ownSubscriptionCount().has_value());
    EXPECT_FALSE(source.outsideSubscriptionCount().has_value());
    // A removal that finds nothing creates nothing and reports nothing.
    source.removeEventListener(PING, p.a());
    p.unlistenToEvent(source, PING, p.a());
    p.unlistenToObject(&source);
    EXPECT_FALSE(p.outsideSubscriptionCount().has_value());
}

// ---- Removing by source ----

TEST_F(BookkeepingTest, UnlistenToObjectRemovesEverythingOnThatSourceOnly) {
    // This local dispatcher dies before the fixture's probe, so p still holds a record of it when
    // p itself is destroyed.
    ControlledEventDispatcher other;
    p.listenToEvent(source, PING, p.a());
    p.listenToEvent(source, PONG, p.b());
    p.listenToEvent(source, PING, p.b());
    p.listenToEvent(other, PING, p.a());
    p.unlistenToObject(&source);
    // Three of the four subscriptions were on the source, across two events and two handlers; the
    // one on the other dispatcher stays.
    EXPECT_EQ(p.outsideSubscriptionCount(), 1u);
    ping(source);
    source.dispatchEvent(GameEvent(PONG));
    EXPECT_TRUE(log.empty());
    ping(other);
    EXPECT_EQ(log, (std::vector<std::string>{"p.a"}));
}

TEST_F(BookkeepingTest, UnlistenToEventLeavesARegistrationMadeByOtherMeans) {
    platform::EventDispatcher plain;
    // Registered directly on a plain dispatcher, so p has no record of it. Both removals work from
    // p's own records and therefore must leave it in place.
    plain.addEventListener(PING, p.a());
    p.unlistenToEvent(plain, PING, p.a());
    p.unlistenToObject(&plain);
    ping(plain);
    EXPECT_EQ(log, (std::vector<std::string>{"p.a"}));
}

// ---- Cleanup ----

TEST_F(BookkeepingTest, CleanupDetachesBothEndsAndCanBeRepeated) {
    ControlledEventDispatcher other;
    source.addEventListener(PING, q.a());   // someone listens to `source`
    // The subscribing object and the handler's owner may differ: the record belongs to the source,
    // while the call goes to p. Cleaning up the source must therefore end p's registration on the
    // other dispatcher.
    source.listenToEvent(other, PING, p.a());  // `source` subscribed p to `other`
    source.cleanup();
    ping(source);
    ping(other);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(source.ownSubscriptionCount().has_value());
    EXPECT_FALSE(source.outsideSubscriptionCount().has_value());
    EXPECT_FALSE(other.isListening(PING, p.a()));

    source.cleanup();  // finds nothing
    EXPECT_FALSE(source.ownSubscriptionCount().has_value());

    // Still usable: new subscriptions create the lists anew.
    source.addEventListener(PING, q.a());
    source.listenToEvent(other, PING, p.a());
    ping(source);
    ping(other);
    EXPECT_EQ(log, (std::vector<std::string>{"q.a", "p.a"}));
    EXPECT_EQ(source.ownSubscriptionCount(), 1u);
    EXPECT_EQ(source.outsideSubscriptionCount(), 1u);
}

TEST_F(BookkeepingTest, CleanupOfTheListenerSideDetachesFromTheSource) {
    // Only the listener is cleaned up here, yet the source's own record must go too, not just the
    // platform registration.
    p.listenToEvent(source, PING, p.a());
    p.cleanup();
    EXPECT_FALSE(source.isListening(PING, p.a()));
    EXPECT_FALSE(source.hasEventListener(PING));
}

TEST_F(BookkeepingTest, CleanupOfTheSourceFirstLeavesTheListenerHarmless) {
    p.listenToEvent(source, PING, p.a());
    // Removes the source's end while p still has its record, so p's later cleanup works from an
    // entry whose registration is already gone.
    source.cleanup();
    ping(source);
    EXPECT_TRUE(log.empty());
    p.cleanup();  // the platform removal finds nothing and reports nothing
    EXPECT_FALSE(p.outsideSubscriptionCount().has_value());
}

TEST_F(BookkeepingTest, ADeadSourceIsNeverTouched) {
    auto doomed = std::make_unique<ControlledEventDispatcher>();
    // Kept only to be compared as an address after the object dies; it must not be dereferenced.
    const platform::EventDispatcher* address = doomed.get();
    p.listenToEvent(*doomed, PING, p.a());
    doomed.reset();
    EXPECT_FALSE(p.isListeningToObject(address, PING, p.a()));
    p.unlistenToObject(address);
    p.cleanup();  // AddressSanitizer reports any touch of the dead source
}

TEST_F(BookkeepingTest, ANewSourceAtADeadSourcesAddressIsANewSource) {
    // Two sources built one after the other in the same storage share an address.
    alignas(ControlledEventDispatcher) unsigned char storage[sizeof(ControlledEventDispatcher)];
    // Placement new fixes the address, which the heap would not guarantee. The destructors must
    // then be called by hand, since nothing else ends these objects' lifetimes.
    auto* first = new (storage) ControlledEventDispatcher;
    p.listenToEvent(*first, PING, p.a());
    first->~ControlledEventDispatcher();
    auto* second = new (storage) ControlledEventDispatcher;
    ASSERT_EQ(static_cast<void*>(first), static_cast<void*>(second));
    // A record matched by address alone would wrongly report the old subscription as belonging to
    // the new source, and the next listenToEvent would then be dropped as a duplicate.
    EXPECT_FALSE(p.isListeningToObject(second, PING, p.a()));
    p.listenToEvent(*second, PING, p.a());
    ping(*second);
    EXPECT_EQ(log, (std::vector<std::string>{"p.a"}));
    // Must come before the second source is destroyed, so that its listeners can still be
    // inspected.
    p.cleanup();
    EXPECT_FALSE(second->hasEventListener(PING));
    second->~ControlledEventDispatcher();
}

TEST_F(BookkeepingTest, ADestroyedListenerLeavesNoRegistrationBehind) {
    {
        Probe temporary("t", log);
        temporary.listenToEvent(source, PING, temporary.a());
    }
    EXPECT_FALSE(source.hasEventListener(PING));
    // Zero rather than no value: the list was created by the subscription and stays, empty, after
    // the probe's destructor removes the entry.
    EXPECT_EQ(source.ownSubscriptionCount(), 0u);
    ping(source);
    EXPECT_TRUE(log.empty());
}

// ---- Re-entrant dispatch: the snapshot rule ----

TEST_F(BookkeepingTest, AListenerThatRemovesItselfRunsOnceMore) {
    // The removal happens while the source is calling its listeners. It must neither skip q in
    // this dispatch nor let p run in the second one.
    p.hookA = [&] { p.unlistenToEvent(source, PING, p.a()); };
    p.listenToEvent(source, PING, p.a());
    q.listenToEvent(source, PING, q.a());
    ping(source);
    ping(source);
    EXPECT_EQ(log, (std::vector<std::string>{"p.a", "q.a", "q.a"}));
}

TEST_F(BookkeepingTest, AListenerRemovedByAnEarlierOneStillRunsInThisDispatch) {
    p.hookA = [&] { q.unlistenToEvent(source, PING, q.a()); };
    p.listenToEvent(source, PING, p.a());
    q.listenToEvent(source, PING, q.a());
    ping(source);
    ping(source);
    // The first dispatch gives p.a and q.a although q was already removed when its turn came; the
    // second gives only p.a.
    EXPECT_EQ(log, (std::vector<std::string>{"p.a", "q.a", "p.a"}));
}

TEST_F(BookkeepingTest, AListenerAddedDuringADispatchFirstRunsOnTheNextOne) {
    p.hookA = [&] { q.listenToEvent(source, PING, q.a()); };
    p.listenToEvent(source, PING, p.a());
    ping(source);
    EXPECT_EQ(log, (std::vector<std::string>{"p.a"}));
    ping(source);
    // The hook runs again in the second dispatch, but q is already subscribed by then, so q.a
    // appears once.
    EXPECT_EQ(log, (std::vector<std::string>{"p.a", "p.a", "q.a"}));
}

TEST_F(BookkeepingTest, CleanupDuringItsOwnDispatchStopsTheNextOne) {
    p.hookA = [&] { source.cleanup(); };
    source.addEventListener(PING, p.a());
    source.addEventListener(PING, q.a());
    ping(source);
    ping(source);
    // q still runs after p's hook has emptied the source's lists, because the dispatch under way
    // keeps its listeners. The second ping reaches nobody.
    EXPECT_EQ(log, (std::vector<std::string>{"p.a", "q.a"}));
}

TEST_F(BookkeepingTest, NestedDispatchRunsSynchronously) {
    p.hookA = [&] { source.dispatchEvent(GameEvent(PONG)); };
    p.listenToEvent(source, PING, p.a());
    q.listenToEvent(source, PONG, q.a());
    q.listenToEvent(source, PING, q.b());
    ping(source);
    // The inner event's q.a falls between p.a and q.b, so the nested dispatch finishes before the
    // outer one moves on to its next listener.
    EXPECT_EQ(log, (std::vector<std::string>{"p.a", "q.a", "q.b"}));
}

// ---- Frame jobs on the platform's frame tick ----

/// A controller with a clip whose frame tick drives its jobs.
class Worker : public ControlledEventDispatcher {
public:
    Worker() : clip(std::make_shared<platform::Sprite>()) {}
    // Start calls build an equal Listener each time, so starting a running job again is recognised
    // as a duplicate and adds no second run per tick.
    void startJob() { listenToEvent(*clip, platform::Event::ENTER_FRAME, Listener(this, &Worker::onJob)); }
    void startOneShot() { listenToEvent(*clip, platform::Event::ENTER_FRAME, Listener(this, &Worker::onOneShot)); }
    void onJob(platform::Event&) { ++jobRuns; }
    void onOneShot(platform::Event&) {
        // One-shot jobs stop themselves first thing.
        unlistenToEvent(*clip, platform::Event::ENTER_FRAME, Listener(this, &Worker::onOneShot));
        ++oneShotRuns;
        // Restarting works only after the removal above: done earlier, the new subscription would
        // count as a duplicate and then be removed with the old one.
        if (restartInside) startOneShot();
    }
    // Shared ownership keeps the clip alive as long as the worker, so the dereferences in the
    // start methods stay valid.
    std::shared_ptr<platform::Sprite> clip;
    int jobRuns = 0;
    int oneShotRuns = 0;
    bool restartInside = false;
};

using FrameJobTest = luTest::HeadlessTest;

TEST_F(FrameJobTest, AJobStartedTwiceRunsOncePerTick) {
    Worker w;
    w.startJob();
    w.startJob();
    ticks(3);
    EXPECT_EQ(w.jobRuns, 3);
}

TEST_F(FrameJobTest, AJobThatStopsItselfAtItsFirstCallRunsExactlyOnce) {
    Worker w;
    w.startOneShot();
    ticks(5);
    EXPECT_EQ(w.oneShotRuns, 1);
}

TEST_F(FrameJobTest, AOneShotRestartedInsideItsCallRunsAgainOnTheNextTick) {
    Worker w;
    w.restartInside = true;
    w.startOneShot();
    ticks(3);
    // Each run subscribes anew for the following tick, so three ticks give three runs. A restart
    // that took effect within the same tick would give more.
    EXPECT_EQ(w.oneShotRuns, 3);
}

TEST_F(FrameJobTest, JobsRunOnClipsOffTheDisplayAndStopAtCleanup) {
    Worker w;
    // A clip without a stage must still receive the frame tick, so jobs do not depend on being
    // displayed.
    ASSERT_EQ(w.clip->stage(), nullptr);
    w.startJob();
    ticks(2);
    w.cleanup();
    ticks(2);
    // Two ticks before cleanup count and the two after it do not.
    EXPECT_EQ(w.jobRuns, 2);
}

TEST_F(FrameJobTest, NothingRunsBeforeTheFirstTick) {
    Worker w;
    w.startJob();
    // Subscribing must not call the handler by itself; the first run comes with the first tick.
    EXPECT_EQ(w.jobRuns, 0);
    ticks(1);
    EXPECT_EQ(w.jobRuns, 1);
}

}  // namespace
