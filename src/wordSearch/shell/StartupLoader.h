// StartupLoader: the files start-up cannot do without, loaded one after another, told in the order they arrive.
#pragma once

#include <future>
#include <memory>
#include <string>

#include "platform/events/EventDispatcher.h"
#include "wordSearch/model/themes/ThemeLibrary.h"

namespace pugi {
class xml_document;
}
namespace platform {
class FileLoader;
template <class T>
class PreparingFileLoader;
}  // namespace platform
namespace lu {
class StartupErrorScreen;
class XMLLoader;
}  // namespace lu

namespace wordSearch {

class Random;
class WordsDictionary;

/// Checks the asset library's required templates, then loads the configuration document (one
/// retry at its fallback path) and then the dictionary, which is bucketed on a worker thread
/// between its load and its notice, while another reads the themes (their notice is the
/// dictionary's: a folder without themes only means none are offered, told on standard error);
/// in the developer build the bad-word filter follows. Each
/// arrival is one notice, raised when the platform's completion notice arrives. A file that
/// start-up cannot do without ends it: the error screen is made, its text goes to standard
/// error, EVENT_FAILED is raised once and nothing more is loaded.
class StartupLoader : public platform::EventDispatcher {
public:
    /// The configuration document and its fallback path.
    static constexpr const char* GAME_XML_PATH = "game.xml";
    static constexpr const char* GAME_XML_FALLBACK_PATH = "bin/game.xml";
    /// The word list and the bad-word list of the developer export.
    static constexpr const char* DICTIONARY_PATH = "dictionary/dictionaryclean.txt";
    static constexpr const char* FILTER_PATH = "dictionary/filter.txt";
    /// Templates without which no game can be shown.
    static constexpr const char* REQUIRED_TEMPLATES[] = {"TitleScreen", "BoardScreen"};

    /// The configuration has arrived with its <game> root (configuration()); the dictionary
    /// starts loading when the listeners have run.
    static constexpr const char* EVENT_CONFIGURATION_LOADED = "StartupLoader.EVENT_CONFIGURATION_LOADED";
    /// The dictionary has arrived with enough words for a board (dictionary()).
    static constexpr const char* EVENT_DICTIONARY_LOADED = "StartupLoader.EVENT_DICTIONARY_LOADED";
    /// Start-up cannot go on; error() is the screen that says why.
    static constexpr const char* EVENT_FAILED = "StartupLoader.EVENT_FAILED";

    /// The dictionary draws its words with `random`, which outlives the loader.
    explicit StartupLoader(Random& random);
    ~StartupLoader() override;

    /// Checks the templates and starts loading the configuration.
    void start();

    /// The configuration document once it has arrived, else null.
    const std::shared_ptr<const pugi::xml_document>& configuration() const { return mConfiguration; }
    /// The dictionary once it has arrived (also when it has too few words), else null.
    WordsDictionary* dictionary() const { return mDictionary.get(); }
    /// The themes, from the dictionary's arrival on, else null.
    const ThemeLibrary* themes() const { return mThemes.get(); }
    /// The error screen once start-up has failed, else null.
    lu::StartupErrorScreen* error() const { return mError.get(); }

private:
    std::unique_ptr<lu::XMLLoader> loadConfiguration(const std::string& path);
    void onConfigurationLoaded(platform::Event& event);
    void onConfigurationError(platform::Event& event);
    void onFallbackConfigurationError(platform::Event& event);
    void loadDictionary();
    void onDictionaryLoaded(platform::Event& event);
    void onDictionaryError(platform::Event& event);
    void onFilterLoaded(platform::Event& event);
    void fail(const std::string& file, const std::string& reason);

    Random& mRandom;
    std::unique_ptr<lu::XMLLoader> mXmlLoader;
    std::unique_ptr<lu::XMLLoader> mXmlFallbackLoader;
    std::shared_ptr<const pugi::xml_document> mConfiguration;
    std::shared_ptr<platform::PreparingFileLoader<WordsDictionary>> mDictionaryLoader;
    std::shared_ptr<platform::FileLoader> mFilterLoader;
    std::unique_ptr<WordsDictionary> mDictionary;
    std::future<ThemeLibrary> mThemesWork;
    std::unique_ptr<ThemeLibrary> mThemes;
    std::unique_ptr<lu::StartupErrorScreen> mError;
};

}  // namespace wordSearch
