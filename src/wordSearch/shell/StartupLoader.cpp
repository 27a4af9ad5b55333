// StartupLoader: the files start-up cannot do without, loaded one after another, told in the order they arrive.
#include "wordSearch/shell/StartupLoader.h"

#include <pugixml.hpp>

#include <cstdio>

#include "libs/events/GameEvent.h"
#include "libs/ui/StartupErrorScreen.h"
#include "libs/utils/XMLLoader.h"
#include "platform/assets/AssetFolder.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/Files.h"
#include "platform/services/StartupTrace.h"
#include "wordSearch/Globals.h"
#include "wordSearch/model/themes/ThemeLibrary.h"
#include "wordSearch/model/words/WordsDictionary.h"

namespace wordSearch {

using platform::Event;
using platform::Listener;

StartupLoader::StartupLoader(Random& random) : mRandom(random) {}

StartupLoader::~StartupLoader() = default;

void StartupLoader::start() {
    auto& rt = platform::Runtime::current();
    // Checked before any loading: the first template not found ends start-up, and no loader is
    // made.
    for (const char* name : REQUIRED_TEMPLATES) {
        if (!rt.library().has(name)) {
            fail((rt.assetDir() / "library").string(), std::string("has no template ") + name);
            return;
        }
    }
    mXmlLoader = loadConfiguration(GAME_XML_PATH);
    mXmlLoader->addEventListener(lu::XMLLoader::EVENT_ERROR, Listener(this, &StartupLoader::onConfigurationError));
}

// Only the completion listener is shared. Each caller adds its own error listener, since a first
// failure leads to the retry and a second one to the error screen.
std::unique_ptr<lu::XMLLoader> StartupLoader::loadConfiguration(const std::string& path) {
    auto loader = std::make_unique<lu::XMLLoader>(path);
    loader->addEventListener(lu::XMLLoader::EVENT_COMPLETE, Listener(this, &StartupLoader::onConfigurationLoaded));
    return loader;
}

// The first loader is kept beside the new one, because its error text is still needed if the retry
// fails too.
void StartupLoader::onConfigurationError(Event&) {
    // One retry at the fallback path; when it fails too, the game cannot start.
    mXmlFallbackLoader = loadConfiguration(GAME_XML_FALLBACK_PATH);
    mXmlFallbackLoader->addEventListener(lu::XMLLoader::EVENT_ERROR,
                                         Listener(this, &StartupLoader::onFallbackConfigurationError));
}

void StartupLoader::onFallbackConfigurationError(Event&) {
    // Both reasons go into one message: the main path is named as the file, with its error first
    // and the fallback path with its error in brackets.
    fail(GAME_XML_PATH, mXmlLoader->getError() + " (and " + GAME_XML_FALLBACK_PATH + " " +
                            mXmlFallbackLoader->getError() + ")");
}

void StartupLoader::onConfigurationLoaded(Event& event) {
    const auto* parameters = lu::parametersOf(event);
    // An event without parameters gives a null document, which is handled like one without the
    // root element.
    mConfiguration = parameters ? parameters->xml : nullptr;
    // The XML loader has cleaned itself up after raising this; it stays as an inert object.
    if (!mConfiguration || !mConfiguration->child("game")) {
        // The fallback loader exists only after the first path failed, so its presence tells which
        // file this document came from. A document that loads but lacks the root is not retried.
        fail(mXmlFallbackLoader ? GAME_XML_FALLBACK_PATH : GAME_XML_PATH, "has no <game> root element");
        return;
    }
    platform::markStartup("game-xml");
    // Listeners run inside this call, so they have finished with the configuration before the
    // dictionary starts to load.
    dispatchEvent(Event(EVENT_CONFIGURATION_LOADED));
    loadDictionary();
}

void StartupLoader::loadDictionary() {
    // Through the asset folder, as the dictionary is: inside a phone's package there is no path.
    mThemesWork = std::async(std::launch::async, [&assets = platform::Runtime::current().assets()] {
        return ThemeLibrary::read([&assets](const std::string& name) {
            return assets.read(std::string(ThemeLibrary::FOLDER) + "/" + name);
        });
    });
    // A local reference lets the preparing function capture the generator without capturing
    // `this`, as it runs on a worker thread.
    Random& random = mRandom;
    mDictionaryLoader = std::make_shared<platform::PreparingFileLoader<WordsDictionary>>(
        DICTIONARY_PATH,
        [&random](const std::string& text) { return std::make_unique<WordsDictionary>(text, random); });
    // Both listeners are in place before load() is called, so neither outcome can go unheard.
    mDictionaryLoader->addEventListener(Event::COMPLETE, Listener(this, &StartupLoader::onDictionaryLoaded));
    mDictionaryLoader->addEventListener(Event::IO_ERROR, Listener(this, &StartupLoader::onDictionaryError));
    mDictionaryLoader->load();
}

void StartupLoader::onDictionaryError(Event&) { fail(DICTIONARY_PATH, "is missing or cannot be read"); }

void StartupLoader::onDictionaryLoaded(Event&) {
    platform::markStartup("dictionary");
    // Ownership moves from the loader to mDictionary, which dictionary() hands out from here on.
    mDictionary = mDictionaryLoader->takePrepared();
    mDictionaryLoader->removeEventListener(Event::COMPLETE, Listener(this, &StartupLoader::onDictionaryLoaded));
    // get() waits if the themes are still being read, rethrows what the task threw, and can be
    // called only once per future. It comes before the word count check, so themes() is set even
    // when that check fails.
    mThemes = std::make_unique<ThemeLibrary>(mThemesWork.get());
    // Problems with themes are only printed; start-up goes on with whatever could be read.
    for (const std::string& problem : mThemes->problems()) std::fprintf(stderr, "themes: %s\n", problem.c_str());
    if (!mDictionary->hasEnoughWords()) {
        fail(DICTIONARY_PATH, "holds " + std::to_string(mDictionary->getNumberOfWords()) + " usable words (lines of " +
                                  std::to_string(WordsDictionary::SHORTEST_WORD_LENGTH) + " to " +
                                  std::to_string(WordsDictionary::LONGEST_WORD_LENGTH) +
                                  " letters A to Z); a board needs " +
                                  std::to_string(WordsDictionary::MINIMUM_NUMBER_OF_WORDS));
        return;
    }
    // Dictionary and themes are both in place by now, so a listener can use either.
    dispatchEvent(Event(EVENT_DICTIONARY_LOADED));
    // The developer export's bad-word list comes after the game has started.
    if (Globals::GENERATE_DICIONARY_TO_FILTER_BAD_WORDS) {
        // Started after the notice, so the game does not wait for this list; it reaches the
        // dictionary already in use.
        mFilterLoader = std::make_shared<platform::FileLoader>(FILTER_PATH);
        mFilterLoader->addEventListener(Event::COMPLETE, Listener(this, &StartupLoader::onFilterLoaded));
        mFilterLoader->load();
    }
}

void StartupLoader::onFilterLoaded(Event&) {
    mFilterLoader->removeEventListener(Event::COMPLETE, Listener(this, &StartupLoader::onFilterLoaded));
    mDictionary->setBadWordsFilterData(mFilterLoader->data());
}

// mError doubles as the flag that start-up has ended: only the first failure is shown, printed and
// announced. It is set before the event is raised, so listeners find the screen in error().
void StartupLoader::fail(const std::string& file, const std::string& reason) {
    if (mError) return;
    mError = std::make_unique<lu::StartupErrorScreen>(file, reason);
    std::fprintf(stderr, "%s: %s\n", lu::StartupErrorScreen::TITLE, mError->text().c_str());
    dispatchEvent(Event(EVENT_FAILED));
}

}  // namespace wordSearch
