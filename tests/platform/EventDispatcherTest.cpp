// Listener identity, subscription order, the snapshot rule of a dispatch and dead owners.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/events/EventDispatcher.h"

namespace platform {
namespace {

// Subscribes small named handlers to one dispatcher, sends events through it and compares this
// shared log with the calls expected. Every handler method writes its name, its method and the
// event type or position, so a wrong order, a double call or a missing call all show in one
// comparison. The log is global and outlives a test, which is why the fixture clears it before
// each one. Several tests change the listeners from inside a running dispatch, through the action
// a handler runs after logging.
std::vector<std::string> gLog;

// Serves as the owner in a Listener built from an object and one of its member functions. Being an
// EventDispatcher itself, it is the kind of owner whose death a dispatch can notice.
class Handler : public EventDispatcher {
public:
    explicit Handler(std::string name) : mName(std::move(name)) {}
    // Logs before running the action, so the entry is there whatever the action does to the
    // listeners or to other handlers.
    void onA(Event& e) { gLog.push_back(mName + ".a:" + e.type()); if (action) action(e); }
    void onB(Event& e) { gLog.push_back(mName + ".b:" + e.type()); }
    void onMouse(MouseEvent& e) { gLog.push_back(mName + ".mouse:" + std::to_string(int(e.stageX))); }
    std::function<void(Event&)> action;

private:
    std::string mName;
};

class EventDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override { gLog.clear(); }
    EventDispatcher source;
};

TEST_F(EventDispatcherTest, ListenersRunInSubscriptionOrderWithTargetSet) {
    Handler h1("h1"), h2("h2");
    // h2 subscribes first although h1 was created first, so the expected log can come from
    // subscription order alone. The "y" listener is there to show that another type stays silent.
    source.addEventListener("x", Listener(&h2, &Handler::onB));
    source.addEventListener("x", Listener(&h1, &Handler::onA));
    source.addEventListener("y", Listener(&h1, &Handler::onB));
    EventDispatcher* seenTarget = nullptr;
    h1.action = [&](Event& e) { seenTarget = e.target(); };
    source.dispatchEvent(Event("x"));
    EXPECT_EQ(gLog, (std::vector<std::string>{"h2.b:x", "h1.a:x"}));
    EXPECT_EQ(seenTarget, &source);
}

TEST_F(EventDispatcherTest, SamePairRegistersOnceAndOneRemovalEndsIt) {
    Handler h("h");
    source.addEventListener("x", Listener(&h, &Handler::onA));
    // An equal listener under the same type is already registered, so this adds nothing and the
    // dispatch logs one line, not two.
    source.addEventListener("x", Listener(&h, &Handler::onA));
    source.dispatchEvent(Event("x"));
    EXPECT_EQ(gLog.size(), 1u);
    // The listener passed for removal is a new object. It is matched by value, so callers needn't
    // keep the one they subscribed with.
    source.removeEventListener("x", Listener(&h, &Handler::onA));
    EXPECT_FALSE(source.hasEventListener("x"));
    source.dispatchEvent(Event("x"));
    EXPECT_EQ(gLog.size(), 1u);
}

TEST_F(EventDispatcherTest, IdentityIsOwnerAndMemberFunction) {
    Handler h1("h1"), h2("h2");
    EXPECT_EQ(Listener(&h1, &Handler::onA), Listener(&h1, &Handler::onA));
    EXPECT_FALSE(Listener(&h1, &Handler::onA) == Listener(&h1, &Handler::onB));
    EXPECT_FALSE(Listener(&h1, &Handler::onA) == Listener(&h2, &Handler::onA));
    // A free function can't be compared with another, so these listeners carry a key. Owner and
    // key decide equality, and the two lambdas with key "k" count as the same listener though they
    // are different objects.
    auto f1 = Listener::function(&h1, "k", [](Event&) {});
    EXPECT_EQ(f1, Listener::function(&h1, "k", [](Event&) {}));
    EXPECT_FALSE(f1 == Listener::function(&h1, "other", [](Event&) {}));
    EXPECT_FALSE(f1 == Listener(&h1, &Handler::onA));
    // Removing one of them leaves the other registered.
    source.addEventListener("x", Listener(&h1, &Handler::onA));
    source.addEventListener("x", Listener(&h1, &Handler::onB));
    // Both listeners have the same owner, so a removal that compared owners alone would take onA
    // away too.
    source.removeEventListener("x", Listener(&h1, &Handler::onB));
    source.dispatchEvent(Event("x"));
    EXPECT_EQ(gLog, (std::vector<std::string>{"h1.a:x"}));
}

TEST_F(EventDispatcherTest, SnapshotRuleDuringDispatch) {
    // h1 adds h3 and removes h2 while the event is under way: h2 still runs this time, h3 not
    // yet; on the next dispatch it is the other way round.
    Handler h1("h1"), h2("h2"), h3("h3");
    source.addEventListener("x", Listener(&h1, &Handler::onA));
    source.addEventListener("x", Listener(&h2, &Handler::onB));
    h1.action = [&](Event&) {
        source.addEventListener("x", Listener(&h3, &Handler::onB));
        source.removeEventListener("x", Listener(&h2, &Handler::onB));
        h1.action = nullptr;
    };
    source.dispatchEvent(Event("x"));
    EXPECT_EQ(gLog, (std::vector<std::string>{"h1.a:x", "h2.b:x"}));
    gLog.clear();
    source.dispatchEvent(Event("x"));
    EXPECT_EQ(gLog, (std::vector<std::string>{"h1.a:x", "h3.b:x"}));
}

TEST_F(EventDispatcherTest, OneShotListenerRemovingItselfRunsOnce) {
    Handler h("h");
    // Removes the listener while it is being called. The dispatch under way must cope with that,
    // and the two later dispatches find nobody to call.
    h.action = [&](Event&) { source.removeEventListener("x", Listener(&h, &Handler::onA)); };
    source.addEventListener("x", Listener(&h, &Handler::onA));
    for (int i = 0; i < 3; ++i) source.dispatchEvent(Event("x"));
    EXPECT_EQ(gLog.size(), 1u);
}

TEST_F(EventDispatcherTest, ListenerOfDestroyedOwnerIsSkipped) {
    auto doomed = std::make_unique<Handler>("doomed");
    Handler killer("killer"), after("after");
    // The killer runs first and destroys the owner of the next listener in the same dispatch.
    killer.action = [&](Event&) { doomed.reset(); };
    source.addEventListener("x", Listener(&killer, &Handler::onA));
    // The listener gets a plain pointer and doesn't own the handler, so the reset in the killer's
    // action really destroys it. The dispatch must notice this before the call and still go on to
    // the listener after it.
    source.addEventListener("x", Listener(doomed.get(), &Handler::onB));
    source.addEventListener("x", Listener(&after, &Handler::onB));
    source.dispatchEvent(Event("x"));
    EXPECT_EQ(gLog, (std::vector<std::string>{"killer.a:x", "after.b:x"}));
}

TEST_F(EventDispatcherTest, TypedHandlerOnlyGetsItsEventClass) {
    Handler h("h");
    source.addEventListener("m", Listener(&h, &Handler::onMouse));
    // The type name matches but the object is a plain Event. Passing it to onMouse would read a
    // stageX it doesn't have, so the call is left out.
    source.dispatchEvent(Event("m"));
    EXPECT_TRUE(gLog.empty());
    MouseEvent e("m", 12, 3, false);
    source.dispatchEvent(e);
    EXPECT_EQ(gLog, (std::vector<std::string>{"h.mouse:12"}));
}

TEST_F(EventDispatcherTest, DispatchReportsPreventedDefaultOfCancelableEvents) {
    source.addEventListener("c", Listener::function(this, "prevent", [](Event& e) { e.preventDefault(); }));
    // The same listener prevents the default both times. For the cancelable event dispatchEvent
    // returns false; for the other one preventDefault has no effect and the result stays true.
    EXPECT_FALSE(source.dispatchEvent(Event("c", false, true)));
    EXPECT_TRUE(source.dispatchEvent(Event("c", false, false)));
}

}  // namespace
}  // namespace platform
