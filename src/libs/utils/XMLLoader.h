// XMLLoader: loads one XML file of the application's folder and reports the parsed document.
#pragma once

#include <memory>
#include <string>

#include "libs/events/ControlledEventDispatcher.h"
#include "libs/events/GameEvent.h"

namespace platform {
class FileLoader;
}

namespace lu {

/// Starts loading at construction. On success raises EVENT_COMPLETE with { xml } and cleans
/// itself up; when the file cannot be read, or its text is not XML, raises EVENT_ERROR and
/// stays as it is.
class XMLLoader : public ControlledEventDispatcher {
public:
    static constexpr const char* EVENT_COMPLETE = "XMLLoader_EVENT_COMPLETE";
    static constexpr const char* EVENT_ERROR = "XMLLoader_EVENT_ERROR";

    /// Loads `path`, relative to the application's own files.
    explicit XMLLoader(std::string path);
    ~XMLLoader() override;

    /// The path given at construction.
    const std::string& getPath() const { return mPath; }
    /// Why the last EVENT_ERROR was raised: "cannot be read", or the XML error and where.
    const std::string& getError() const { return mError; }
    /// Drops every subscriber, then the platform loader. Harmless to repeat, also from a
    /// handler of EVENT_COMPLETE.
    void cleanup() override;

private:
    void onLoadComplete(platform::Event& event);
    void onLoadError(platform::Event& event);
    void releaseLoader();

    std::string mPath;
    std::string mError;
    std::shared_ptr<platform::FileLoader> mLoader;
};

}  // namespace lu
