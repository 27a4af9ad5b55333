// XMLLoader over the platform's application-file loader: completion, errors and cleanup.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "../support/HeadlessFixture.h"
#include "libs/utils/XMLLoader.h"

namespace {

using lu::XMLLoader;

// Tests write a file into the assets, create a loader, watch it and then run ticks, since the
// result arrives on a tick and not in the constructor. That gap is what lets a listener be added
// after construction without missing the event.
class XMLLoaderTest : public luTest::HeadlessTest {
protected:
    // Both outcomes are watched, so comparing the full list of types also shows that the other one
    // did not occur.
    void watch(XMLLoader& loader) {
        recorder.watch(loader, XMLLoader::EVENT_COMPLETE);
        recorder.watch(loader, XMLLoader::EVENT_ERROR);
    }
    luTest::EventRecorder recorder;
};

TEST_F(XMLLoaderTest, CompletesOnALaterTickWithTheParsedDocument) {
    assets.write("game.xml", "<game/>");
    XMLLoader loader("game.xml");
    watch(loader);
    EXPECT_TRUE(recorder.events.empty());  // never inside the constructor
    ticks(1);
    ASSERT_EQ(recorder.types(), (std::vector<std::string>{"XMLLoader_EVENT_COMPLETE"}));
    const auto& e = recorder.events[0];
    EXPECT_EQ(e.target, &loader);
    // Stops the test before the dereference below if the event came without a document.
    ASSERT_TRUE(e.params && e.params->xml);
    EXPECT_STREQ(e.params->xml->document_element().name(), "game");
    // It cleaned itself up: nobody listens to it any more.
    EXPECT_FALSE(loader.hasEventListener(XMLLoader::EVENT_COMPLETE));
    EXPECT_FALSE(loader.outsideSubscriptionCount().has_value());
    EXPECT_EQ(loader.getPath(), "game.xml");
}

TEST_F(XMLLoaderTest, FilesInSubfoldersLoad) {
    assets.write("bin/game.xml", "<game><level n=\"1\"/></game>");
    XMLLoader loader("bin/game.xml");
    watch(loader);
    ticks(1);
    ASSERT_EQ(recorder.count(XMLLoader::EVENT_COMPLETE), 1u);
    EXPECT_EQ(recorder.events[0].params->xml->child("game").child("level").attribute("n").as_int(), 1);
}

struct FailureCase {
    const char* name;
    // Null and malformed contents lead to the same error event.
    const char* contents;  ///< null: no file at all
    friend std::ostream& operator<<(std::ostream& os, const FailureCase& c) { return os << c.name; }
};

class XMLLoaderFailures : public XMLLoaderTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(XMLLoaderFailures, ReportsAnErrorAndStaysSubscribed) {
    // With null contents no file is written, and the loader is left to ask for one that does not
    // exist.
    if (GetParam().contents) assets.write("broken.xml", GetParam().contents);
    XMLLoader loader("broken.xml");
    watch(loader);
    ticks(1);
    ASSERT_EQ(recorder.types(), (std::vector<std::string>{"XMLLoader_EVENT_ERROR"}));
    EXPECT_FALSE(recorder.events[0].params.has_value());
    EXPECT_TRUE(loader.hasEventListener(XMLLoader::EVENT_ERROR));  // not cleaned up
    // The loader keeps its subscriptions after a failure, so further ticks check that the error is
    // not reported again.
    ticks(3);
    EXPECT_EQ(recorder.events.size(), 1u);
}

// The last argument names the tests, and GoogleTest accepts just letters, digits and underscores
// there, hence names like NotXml.
INSTANTIATE_TEST_SUITE_P(Cases, XMLLoaderFailures,
                         ::testing::Values(FailureCase{"MissingFile", nullptr},
                                           FailureCase{"NotXml", "this is not <xml"},
                                           FailureCase{"Unclosed", "<game><level></game>"}),
                         [](const auto& param) { return std::string(param.param.name); });

/// A listener that drops or cleans up the loader from inside its completion handler.
class Owner : public lu::ControlledEventDispatcher {
public:
    // Loading starts in the body, so the file has to be written before an Owner is made.
    explicit Owner(bool drop) : mDrop(drop) {
        loader = std::make_unique<XMLLoader>("game.xml");
        listenToEvent(*loader, XMLLoader::EVENT_COMPLETE, platform::Listener(this, &Owner::onComplete));
    }
    void onComplete(lu::GameEvent& e) {
        // The name points into the document's memory, so it is copied into a string before the
        // loader is dropped or cleaned up.
        root = e.getParameters()->xml->document_element().name();
        if (mDrop) {
            // The subscription is ended while the loader still exists. The reset then destroys the
            // loader in the middle of dispatching its own event.
            unlistenToObject(loader.get());
            loader.reset();
        } else {
            // The second call checks that cleaning up an already cleaned loader does no harm, here
            // while its event is still being handled.
            loader->cleanup();
            loader->cleanup();
        }
    }
    std::unique_ptr<XMLLoader> loader;
    std::string root;

private:
    bool mDrop;
};

TEST_F(XMLLoaderTest, CleanupFromTheCompletionHandlerIsHarmless) {
    assets.write("game.xml", "<game/>");
    Owner owner(false);
    // One tick delivers the completion, and the other gives anything left over a chance to run.
    ticks(2);
    EXPECT_EQ(owner.root, "game");
}

TEST_F(XMLLoaderTest, DroppingTheLoaderFromTheCompletionHandlerIsHarmless) {
    assets.write("game.xml", "<game/>");
    Owner owner(true);
    ticks(2);  // AddressSanitizer reports any use of the dropped loader
    EXPECT_EQ(owner.root, "game");
    EXPECT_EQ(owner.loader, nullptr);
}

TEST_F(XMLLoaderTest, ALoaderCleanedUpBeforeTheTickReportsNothing) {
    assets.write("game.xml", "<game/>");
    XMLLoader loader("game.xml");
    watch(loader);
    // The load is still pending here, and cleanup must keep its result from being reported.
    loader.cleanup();
    ticks(2);
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(XMLLoaderTest, ALoaderDestroyedBeforeTheTickIsForgotten) {
    assets.write("game.xml", "<game/>");
    {
        // The inner block ends the loader's life before a tick has run, while the recorder lives
        // on to show that no event arrives.
        XMLLoader loader("game.xml");
        watch(loader);
    }
    ticks(2);
    EXPECT_TRUE(recorder.events.empty());
}

}  // namespace
