// XML loading over the platform's application-file loader, parsed with pugixml.
#include "libs/utils/XMLLoader.h"

#include <pugixml.hpp>

#include "platform/runtime/Runtime.h"
#include "platform/services/Files.h"

namespace lu {

XMLLoader::XMLLoader(std::string path) : mPath(std::move(path)) {
    mLoader = std::make_shared<platform::FileLoader>(mPath);
    listenToEvent(*mLoader, platform::Event::COMPLETE, platform::Listener(this, &XMLLoader::onLoadComplete));
    listenToEvent(*mLoader, platform::Event::IO_ERROR, platform::Listener(this, &XMLLoader::onLoadError));
    mLoader->load();
}

XMLLoader::~XMLLoader() { releaseLoader(); }

void XMLLoader::onLoadComplete(platform::Event&) {
    if (!mLoader) return;
    auto doc = std::make_shared<pugi::xml_document>();
    if (const auto parsed = doc->load_buffer(mLoader->data().data(), mLoader->data().size()); !parsed) {
        // Text that is not XML is reported like an unreadable file, so the caller can fall back
        // instead of waiting for a notice that never comes.
        mError = std::string("is not well-formed XML (") + parsed.description() + " at byte " +
                 std::to_string(parsed.offset) + ")";
        dispatchEvent(GameEvent(EVENT_ERROR));
        return;
    }
    auto alive = lifetimeToken();
    dispatchEvent(GameEvent(EVENT_COMPLETE, GameEventParameters{.xml = std::move(doc)}));
    // A handler may have destroyed this loader.
    if (alive.expired()) return;
    cleanup();
}

void XMLLoader::onLoadError(platform::Event&) {
    mError = "is missing or cannot be read";
    dispatchEvent(GameEvent(EVENT_ERROR));
}

void XMLLoader::cleanup() {
    ControlledEventDispatcher::cleanup();
    releaseLoader();
}

void XMLLoader::releaseLoader() {
    if (!mLoader) return;
    mLoader->close();
    // The platform loader may be dispatching its notice right now (cleanup from a completion
    // handler), so it is released on the next tick rather than under its own feet.
    if (platform::Runtime::exists()) {
        platform::Runtime::current().post([loader = std::move(mLoader)] {});
    }
    mLoader.reset();
}

}  // namespace lu
